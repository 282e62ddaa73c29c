// The cockpit's data: the 449 instrument faces under
// "Resources/bitmaps/cockpit/<group>/", the seven stock panels under
// "Resources/bitmaps/panels/", the instrument sprites on the panel sheets,
// the shading sheet and the two compass roses; and the default panel of the
// data kit's aircraft with the faces' sizes. Each face is a plate of its
// kind's shape with the words an instrument maker prints on it (the
// instrument's name as pilots know it and its units, a switch's function, a
// selector's positions), pure magenta around it; the fixed-face dials
// (airspeed, vertical speed, altimeters, turn needles) print their scales by
// their needles' laws about the pivot, figures clear of the ticks; the
// stock panels have magenta windows.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "KQ_FILE_acf.h"
#include "KQ_GRAPH.h"
#include "KQ_PANEL_LAWS.h"
#include "KQ_TYPES_acft.h"
#include "datakit.h"
#include "dk_canvas.h"
#include "dk_panel_annun.h"
#include "dk_panel_ecam.h"
#include "dk_panel_glass.h"
#include "dk_panel_gauges.h"
#include "dk_panel_otto.h"
#include "dk_panel_radios.h"

namespace {

// ---------------------------------------------------------------- faces

enum face_shape { ROUND, PLATE, LAMP, KNOB, TRACK };

struct face_def {
    int w, h;
    face_shape shape;
};

bool in(int t, int lo, int hi) { return t >= lo && t <= hi; }

// The selector knobs' sprites lie in one row of positions 22 texels apart,
// position 0 the map-range selector's first (type 28, state 0); the starter
// keys' in a row of their own, 16 apart. A knob's pointer turns through five
// directions from left to right over the top as its place along its row
// goes on, degrees clockwise from up; a sprite off both rows has none (-1).
constexpr double k_knob_step = 22, k_key_step = 16;

int row_place(const ins_handle_def& d, const ins_handle_def& first, double step, int places)
{
    if (d.lin != first.lin || d.t != first.t || d.ds != first.ds || d.dt != first.dt) return -1;
    const double k = (d.s - first.s) / step;
    if (k < 0 || k >= places || k != std::floor(k)) return -1;
    return int(k);
}

int knob_place(const ins_handle_def& d) { return row_place(d, ins_handle_of(28, 0), k_knob_step, 7); }
int key_place(const ins_handle_def& d) { return row_place(d, ins_handle_of(34, 0), k_key_step, 5); }

// The knob row's first position points 45 degrees right, the keys' first
// straight left.
double knob_angle(int place) { return -90.0 + 45.0 * ((place + 3) % 5); }
double key_angle(int place) { return -90.0 + 45.0 * (place % 5); }

// The EFIS elements that the panel draws live: the picture gets no face.
bool live_element(int t)
{
    return t == 166 || t == 168 || t == 169 || t == 173 || t == 174 || t == 176 || t == 177 || t == 178;
}

// The size of each face, from what its routine draws around the slot's
// centre: the six-pack dials 140 pixels, the lamps 40 by 10, the switches
// about their sprites, the levers their travel.
face_def face_of(int t)
{
    if (t == 0) return {60, 14, PLATE};
    if (t == 19) return {48, 16, PLATE};
    if (t == 20) return {32, 64, PLATE};
    if (t == 21) return {40, 146, PLATE};
    if (t == 22 || t == 23) return {12, 12, LAMP};
    if (in(t, 24, 28) || t == 37 || t == 38 || in(t, 393, 396) || t == 398 || t == 403 || t == 416 ||
        in(t, 422, 433) || t == 439)
        return {48, 48, PLATE};
    if (t == 36 || t == 377 || t == 379 || in(t, 380, 385)) return {24, 24, KNOB};
    // the starter keys (their sprite 8 either side) with their positions'
    // names round them, the top one clear of the key; the turbine panel's
    // two stand 67 apart
    if (t == 34 || t == 35) return {66, 32, PLATE};
    if (in(t, 1, 33)) return {32, 32, PLATE};
    if (in(t, 39, 46) || t == 375) return {32, 32, KNOB};
    // a vernier lever travels from its knob's seat at the face's centre
    // down through ins_dely - 10 pixels: 32 with this face, its knob at the
    // bottom just below the face
    if (t == 47 || t == 49 || t == 51 || t == 53) return {24, 42, TRACK};
    if (t == 55) return {24, 100, TRACK};
    // the linear levers: the turbine panel sets its pairs 20 apart
    if (t == 48 || t == 50 || t == 52 || t == 54) return {20, 48, TRACK};
    if (t == 56 || t == 57) return {32, 60, TRACK};
    if (in(t, 58, 64)) return {32, 80, TRACK};
    if (t == 65) return {20, 60, TRACK};
    if (t == 66 || t == 72) return {20, 80, TRACK};
    if (t == 68 || t == 70) return {80, 20, TRACK};
    if (t == 67 || t == 73) return {12, 80, TRACK};
    if (t == 69 || t == 71) return {80, 12, TRACK};
    if (t == 87 || t == 88 || t == 89 || t == 100 || t == 130 || t == 330 || t == 335 || t == 445) return {40, 140, PLATE};
    if (in(t, 74, 102) || in(t, 109, 156) || in(t, 322, 323) || t == 329 || t == 332 || t == 334 || t == 440 ||
        t == 448)
        return {140, 140, ROUND};
    if (in(t, 103, 105)) return {80, 20, PLATE};
    if (in(t, 106, 108)) return {100, 60, PLATE};
    if (in(t, 157, 159)) return {200, 200, PLATE};
    if (in(t, 160, 162)) return {250, 250, PLATE};
    // the large frame's elements lie 110 either side of its centre; the
    // switches of its stock panel stand left of it
    if (in(t, 163, 165)) return {230, 300, PLATE};
    if (t == 166 || t == 169) return {200, 200, PLATE};
    if (t == 167) return {200, 30, PLATE};
    if (t == 168) return {200, 100, PLATE};
    if (t == 170 || t == 171) return {50, 160, PLATE};
    if (t == 172) return {20, 160, PLATE};
    if (t == 173) return {100, 10, PLATE};
    if (t == 174) return {10, 100, PLATE};
    if (t == 175) return {70, 40, PLATE};
    if (in(t, 176, 182)) return {60, 12, PLATE};
    if (t == 183) return {40, 50, PLATE};
    if (t == 184) return {60, 20, PLATE};
    // the maps' screens: 95 either side of the centre
    if (in(t, 185, 187)) return {200, 290, PLATE};
    if (in(t, 371, 373)) return {200, 250, PLATE};
    if (t == 191) return {260, 330, PLATE};
    if (in(t, 188, 190)) return {300, 300, PLATE};
    // the map-mode buttons (half size 7, 2 below the centre) with their
    // names over them
    if (t == 192) return {120, 24, PLATE};
    // the weather radar: its glass (-43..43, -45..44) and its name above it
    if (t == 333) return {100, 120, PLATE};
    // the ECAM screens with dials and no page buttons: two dials 72 across
    // and 65 down, their scales and labels 37 round each
    if (t == 198 || t == 200 || t == 202) return {160, 160, PLATE};
    if (in(t, 193, 205) || t == 331 || t == 374) return {200, 200, PLATE};
    // the ECAM page selectors: their buttons (half size 10) 21 apart
    if (in(t, 206, 210)) return {20, 24, PLATE};
    // the plain heads stack in a column between round dials 310 apart (the
    // dials' bezels 69 out): 168 across, the audio panel's marker lights
    // (their lit lamps 11 apart, 9 either side) within its left end
    if (t == 211) return {168, 30, PLATE};
    if (t == 212) return {200, 30, PLATE};
    if (in(t, 213, 214)) return {40, 20, PLATE};
    // the BC DME heads and transponder reach their knob, button and reply
    // light below their digits: narrower, so that they leave their
    // neighbours' controls clear
    if (t == 236 || t == 238 || t == 240) return {90, 74, PLATE};
    // the flip-flop radio heads show the active frequency 23 above the centre
    // over the standby one, their nested knob 22 below it: a single
    // receiver's head from its digits' left edge to its swap button, a
    // nav/com head across both knobs
    if (t == 216 || t == 218 || t == 220 || t == 222 || t == 228 || t == 230) return {90, 74, PLATE};
    if (t == 224 || t == 226) return {200, 74, PLATE};
    // the plain nav and com heads: their knob 15 below the centre, its outer
    // ring down to 27 below it, on a plate to 29 below (dk_plain_head_top)
    if (in(t, 215, 226)) return {168, 58, PLATE};
    // the plain ADF heads' knobs reach 18 below, the GA transponder's 20
    if (t == 227 || t == 229) return {168, 50, PLATE};
    if (t == 239) return {168, 42, PLATE};
    // the heavy transponder's keypad reaches 26 below, its reply light 25
    // above
    if (t == 241) return {128, 54, PLATE};
    if (in(t, 215, 230) || in(t, 239, 241)) return {200, 50, PLATE};
    // the GPS heads reach their buttons below and above the screen (the GA
    // head's from 77 left of its centre to 79 right, in the plain heads'
    // column)
    if (t == 232) return {168, 94, PLATE};
    if (t == 233) return {200, 104, PLATE};
    if (t == 234) return {128, 84, PLATE};  // its screen and keys 62 either side
    if (t == 231) return {200, 70, PLATE};
    if (in(t, 235, 238)) return {200, 48, PLATE};  // the GA DME heads' knob reaches 22 below
    int bw = 0, bh = 0;
    if (dk_otto_button_size(t, &bw, &bh)) return {bw, bh, PLATE};
    if (in(t, 272, 281) || t == 402 || t == 444) return {32, 10, LAMP};
    // the selector knobs (282 to 285, the knob at (-2, -2), 10 across) stand
    // 36 to 44 left of their drum readouts (286 to 289: the drums -20 to 18
    // about the centre at most, the name and unit over them)
    if (in(t, 282, 285)) return {26, 26, PLATE};
    if (t == 288) return {50, 28, PLATE};
    if (in(t, 286, 289)) return {42, 28, PLATE};
    if (in(t, 290, 293)) return {80, 24, PLATE};
    if (in(t, 294, 300) || in(t, 418, 421)) return {90, 90, ROUND};
    if (in(t, 301, 307)) return {90, 30, PLATE};
    if (in(t, 308, 314)) return {30, 120, PLATE};
    if (t == 347 || t == 352 || t == 353) return {60, 40, PLATE};
    if (t == 351) return {70, 20, PLATE};
    if (in(t, 315, 321) || in(t, 404, 410) || t == 354) return {60, 20, PLATE};
    if (in(t, 324, 328) || t == 412) return {60, 40, PLATE};
    if (t == 336 || t == 350) return {80, 24, PLATE};
    if (t == 337 || t == 397) return {112, 112, PLATE};
    if (t == 378 || in(t, 340, 342) || t == 348 || t == 349) return {100, 100, ROUND};
    if (t == 338) return {70, 70, ROUND};
    if (t == 339) return {40, 14, LAMP};
    if (t == 343 || t == 344) return {80, 40, PLATE};
    if (t == 345 || t == 346) return {100, 70, PLATE};
    if (in(t, 355, 367) || t == 376 || t == 386) return {40, 10, LAMP};
    if (t == 390) return {170, 142, PLATE};  // line-select keys at x +-76, keypad down to -70
    if (t == 391 || t == 392) return {10, 40, PLATE};
    if (t == 434) return {200, 100, PLATE};
    if (t == 435) return {200, 170, PLATE};
    if (t == 437) return {30, 60, PLATE};
    return {32, 32, PLATE};  // the other switches and selectors
}

const rgb k_plate = {0.16, 0.17, 0.19};
const rgb k_rim = {0.55, 0.57, 0.60};
const rgb k_ink = {0.92, 0.92, 0.88};
const rgb k_lamp = {0.30, 0.22, 0.10};

// Text centred on (s, t), at most `width` pixels wide (smaller type for a
// long name, or narrower letters of the same height when `narrow`),
// clipped to the canvas.
void label(canvas& cv, const char* text, double s, double t, double width, double size, rgb ink,
           bool narrow = false)
{
    cairo_text_extents_t e;
    if (narrow) {
        cv.fit_bold(text, 1e9, size, &e);
        if (e.x_advance > width && e.x_advance > 0) {
            cairo_matrix_t m;
            cairo_matrix_init_scale(&m, size * width / e.x_advance, size);
            cairo_set_font_matrix(cv.cr, &m);
            cairo_text_extents(cv.cr, text, &e);
        }
    } else {
        size = cv.fit_bold(text, width, size, &e);
    }
    // small type in grey steps, so that its letters keep their shapes
    cairo_font_options_t* keep = cairo_font_options_create();
    cairo_get_font_options(cv.cr, keep);
    if (size < 8) {
        cairo_font_options_t* fo = cairo_font_options_copy(keep);
        cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_SLIGHT);
        cairo_set_font_options(cv.cr, fo);
        cairo_font_options_destroy(fo);
    }
    cv.colour(ink);
    cairo_move_to(cv.cr, s - e.x_advance / 2.0, cv.y(t) + e.height / 2.0);
    cairo_show_text(cv.cr, text);
    cairo_set_font_options(cv.cr, keep);
    cairo_font_options_destroy(keep);
}

// The ink box of a text set as label() sets it: width and height.
void text_box(canvas& cv, const char* text, double width, double size, double* w, double* h)
{
    cairo_text_extents_t e;
    cv.fit_bold(text, width, size, &e);
    *w = e.x_advance;
    *h = e.height;
}

// A mark of a fixed dial at angle a (degrees clockwise from twelve o'clock)
// about the pivot (cs, ct): a tick inward from radius r, `len` long, and a
// figure further in when `fig` is given (lengths and sizes for a six-pack
// dial, whose marks end at radius 65; smaller dials scale them down). The
// figure's box keeps 2 pixels clear of the tick's inner end, whatever its
// width and the mark's angle.
void dial_mark(canvas& cv, double cs, double ct, double r, double a, double len, double width, const char* fig,
               double size)
{
    len *= std::min(1.0, r / 65.0);
    size *= std::min(1.0, r / 65.0);
    const double q = a * M_PI / 180, sn = std::sin(q), c = std::cos(q);
    cv.line(cs + (r - len) * sn, ct + (r - len) * c, cs + r * sn, ct + r * c, k_ink, width);
    if (!fig || !*fig) return;
    double fw = 0, fh = 0;
    text_box(cv, fig, 3 * size, size, &fw, &fh);
    const double reach = fw / 2 * std::fabs(sn) + fh / 2 * std::fabs(c);  // the box's extent along the radius
    const double rc = r - len - 2 - reach;
    label(cv, fig, cs + rc * sn, ct + rc * c, 3 * size, size, k_ink);
}

// A standard-rate turn (3 deg/s) deflects the turn needles by 3 x 8.696 x
// 0.6333 degrees.
constexpr double k_standard_rate_deg = 3.0 * 8.696 * 0.6333;

// The printed scale of a fixed-face dial whose needles pivot at the face's
// centre (cs, ct), placed by the law its routine turns the needles by; the
// dials whose scale the routine draws live, and the attitude cases, get
// none. True when marks were printed.
bool scale_marks(canvas& cv, int t, double cs, double ct, double r)
{
    char fig[16];
    if (in(t, 74, 79)) {  // airspeed, by a_of_v: a tick every 10, a figure every 20 or 50
        const float top = t == 74 ? 200 : t == 75 ? 300 : t <= 77 ? 400 : 450;
        const int every = t <= 75 ? 20 : 50;
        double last = -100;
        for (int v = 0; v <= int(top); v += 10) {
            const double a = a_of_v(t, float(v));
            if (a > 358 || a - last < 2.5) continue;  // the crowded start and the run-on past the top
            last = a;
            const bool major = v % every == 0;
            std::snprintf(fig, sizeof fig, "%d", v);
            dial_mark(cv, cs, ct, r, a, major ? 10 : 6, major ? 2.0 : 1.0, major ? fig : nullptr, 8);
        }
        return true;
    }
    if (in(t, 122, 129) || t == 421) {  // vertical speed, by vvi_needle_angle from nine o'clock
        const int top = (t == 126 || t == 129) ? 6000 : (t == 125 || t == 128) ? 5000 : t == 123 ? 3000 : 2000;
        const int step = top <= 3000 ? 100 : 500, every = top <= 2000 ? 500 : 1000;
        for (int sign : {1, -1})
            for (int v = 0; v <= top; v += step) {
                if (v == 0 && sign < 0) continue;
                const bool major = v % every == 0;
                // hundreds on the small scales, thousands on the large
                std::snprintf(fig, sizeof fig, "%d", top <= 2000 ? v / 100 : v / 1000);
                dial_mark(cv, cs, ct, r, vvi_needle_angle(t, float(sign * v)) - 90.0, major ? 10 : 5,
                          major ? 2.0 : 1.0, major ? fig : nullptr, 9);
            }
        return true;
    }
    if (in(t, 94, 99) || t == 420) {  // altimeter: the long needle turns 0.36 degrees a foot
        for (int ft = 0; ft < 1000; ft += 20) {
            const bool major = ft % 100 == 0;
            std::snprintf(fig, sizeof fig, "%d", ft / 100);
            dial_mark(cv, cs, ct, r, 0.36 * ft, major ? 10 : 5, major ? 2.0 : 1.0, major ? fig : nullptr,
                      t == 420 ? 8 : 11);
        }
        return true;
    }
    if (t == 378) {  // round angle of attack: 0 to the right, +15 up, 6 degrees of needle per degree
        for (int al = -30; al <= 30; al += 5) {
            const bool major = al % 15 == 0;
            std::snprintf(fig, sizeof fig, "%d", al);
            dial_mark(cv, cs, ct, r, 90.0 - 6.0 * al, major ? 10 : 5, major ? 2.0 : 1.0, major ? fig : nullptr, 9);
        }
        return true;
    }
    if (t == 419) {  // cabin climb rate set: 250 to 2500 ft/min over -135..135 degrees
        for (int v = 250; v <= 2500; v += 250) {
            const bool major = v % 500 == 0;
            std::snprintf(fig, sizeof fig, "%d", v / 100);
            dial_mark(cv, cs, ct, r, -135.0 + 270.0 * (v - 250) / 2250.0, major ? 8 : 5, major ? 2.0 : 1.0,
                      major ? fig : nullptr, 8);
        }
        return true;
    }
    if (t == 418) {  // cabin altitude set and the highest altitude: two windows of three drums
        for (double y : {19.0, 1.0}) {
            cv.fill_rect(cs - 19, ct + y - 6, 24, 12, {0.01, 0.01, 0.01});
            label(cv, y > 10 ? "SET" : "MAX", cs + 16, ct + y, 16, 6, k_ink);
        }
        label(cv, "x100 FT", cs, ct - 8, 40, 6, k_ink);
        return true;
    }
    if (t == 101) {  // turn coordinator: the wings level at 90 and 270, standard-rate marks below
        for (double a : {90.0, 270.0}) dial_mark(cv, cs, ct, r, a, 12, 2.5, nullptr, 0);
        dial_mark(cv, cs, ct, r, 90.0 + k_standard_rate_deg, 12, 2.5, "R", 10);
        dial_mark(cv, cs, ct, r, 270.0 - k_standard_rate_deg, 12, 2.5, "L", 10);
        return true;
    }
    if (t == 102) {  // turn needle: upright for no turn, marks a standard rate either side
        dial_mark(cv, cs, ct, r, 0.0, 12, 2.5, nullptr, 0);
        dial_mark(cv, cs, ct, r, k_standard_rate_deg, 12, 2.5, "R", 10);
        dial_mark(cv, cs, ct, r, -k_standard_rate_deg, 12, 2.5, "L", 10);
        return true;
    }
    return false;
}

// The vertical speed strip (20 pixels wide): its needle, sprite 30, pivots
// 17 pixels right of the face's centre, outside the face, and turns by the
// strip's law from nine o'clock. A mark for every 500 ft/min on the needle's
// line for that value, ending at the face's left edge or at the needle's tip,
// whichever comes first; what falls outside the face is cut off.
void vvi_strip_marks(canvas& cv, double w, double h)
{
    const ins_needle_def& n = *ins_needle_of(30);
    const double reach = (n.t2 - n.t1) * (1.0 - n.rat);
    const double ps = w / 2 + 17, pt = h / 2;
    cv.clip_rect(1, 1, w - 2, h - 2);
    for (int sign : {1, -1})
        for (int v = 0; v <= 6000; v += 500) {
            if (v == 0 && sign < 0) continue;
            const bool major = v % 1000 == 0;
            const double a = (vvi_needle_angle(172, float(sign * v)) - 90.0) * M_PI / 180;
            const double sn = std::sin(a), c = std::cos(a);  // sn < 0: the needle points into the face
            const double r1 = std::min(reach, ps / -sn), r0 = r1 - (major ? 9 : 5);
            cv.line(ps + r0 * sn, pt + r0 * c, ps + r1 * sn, pt + r1 * c, k_ink, major ? 2.0 : 1.0);
        }
    cv.unclip();
}

// The slip plate: the ball (the slip sprite, centred on the face and moved
// sideways by the slip) runs in a dark tube along the plate, between two
// wires one pixel outside the ball when it is centred.
void slip_tube(canvas& cv, double w, double h)
{
    const ins_handle_def ball = ins_handle_of(103, 0);
    const double r = h / 2 - 2, sc = w / 2, tc = h / 2;
    cairo_new_path(cv.cr);
    cairo_arc(cv.cr, 2 + r, cv.y(tc), r, M_PI / 2, 3 * M_PI / 2);
    cairo_arc(cv.cr, w - 2 - r, cv.y(tc), r, 3 * M_PI / 2, M_PI / 2);
    cairo_close_path(cv.cr);
    cv.colour({0.05, 0.07, 0.06});
    cairo_fill(cv.cr);
    for (double s : {sc - ball.ds - 0.5, sc + ball.ds + 0.5}) cv.line(s, tc - r, s, tc + r, k_ink, 1.0);
}

// The positions a selector's or key's face names, by state ("" none).
struct position_names {
    int type;
    const char* name[7];
};
const position_names k_positions[] = {
    {5, {"OFF", "1", "2", "3"}},         {6, {"OFF", "ARM", "ON"}},
    {24, {"1", "2"}},                    {25, {"1", "2", "GPS"}},
    {26, {"1", "2"}},                    {27, {"1", "2", "GPS"}},
    {28, {"1", "2", "3", "4", "5", "6", "7"}},
    {34, {"OFF", "R", "L", "BOTH", "START"}}, {35, {"OFF", "R", "L", "BOTH", "START"}},
    {37, {"OFF", "FD", "AP"}},           {38, {"OFF", "", "", "", "ALL"}},
    {393, {"OFF", "0", "1"}},            {394, {"OFF", "0", "1", "", "ALL"}},
    {395, {"OFF", "0", "1", "2"}},       {396, {"OFF", "0", "1", "2", "ALL"}},
    {398, {"OFF", "0", "1", "2"}},
    {403, {"OFF", "FD", "AP"}},          {416, {"OFF", "ON"}},
    {439, {"1", "2", "5", "10"}},
    // the weapons selectors: off, then what each position arms
    {422, {"OFF", "ALL"}},               {423, {"OFF", "GUN", "RKT"}},
    {424, {"OFF", "GUN", "MSL"}},        {425, {"OFF", "GUN", "BOMB"}},
    {426, {"OFF", "RKT", "MSL"}},        {427, {"OFF", "RKT", "BOMB"}},
    {428, {"OFF", "MSL", "BOMB"}},       {429, {"OFF", "GUN", "RKT", "MSL"}},
    {430, {"OFF", "GUN", "RKT", "BOMB"}}, {431, {"OFF", "GUN", "MSL", "BOMB"}},
    {432, {"OFF", "RKT", "MSL", "BOMB"}}, {433, {"OFF", "GUN", "RKT", "MSL", "BOMB"}},
};

// The names of a selector's positions around its knob, each in the
// direction the knob's pointer takes in that position; true when the type
// has them.
bool position_labels(canvas& cv, int type, double w, double h)
{
    for (const position_names& p : k_positions) {
        if (p.type != type) continue;
        const bool key = type == 34 || type == 35;
        for (int st = 0; st < 7; ++st) {
            if (!p.name[st] || !*p.name[st]) continue;
            const ins_handle_def d = ins_handle_of(type, st);
            if (d.ds <= 0) continue;
            double a = 0.0;
            if (key) a = key_angle(key_place(d));
            else if (knob_place(d) >= 0) a = knob_angle(knob_place(d));
            else a = -90.0 + 30.0 * st;  // a selector without a knob row: a fan of marks
            const double q = a * M_PI / 180, rx = key ? w / 2 - 12 : w / 2 - 11, ry = key ? h / 2 - 5 : h / 2 - 8;
            // a key's names keep their height, narrowed where long: those
            // beside the key have the room from its edge to the face's
            const bool beside = key && std::fabs(std::sin(q)) > 0.9;
            label(cv, p.name[st], w / 2 + rx * std::sin(q), h / 2 + ry * std::cos(q), beside ? 20 : 16, 7, k_ink, key);
        }
        return true;
    }
    return false;
}

// The trim wheels' -1 and +1 buttons: on the vertical wheels -1 above and
// +1 below the centre, on the horizontal ones -1 left and +1 right, 15
// pixels off it.
void trim_buttons(canvas& cv, int type, double w, double h)
{
    const bool vertical = type == 66 || type == 72;
    const double cs = w / 2, ct = h / 2;
    for (int dir : {-1, 1}) {
        const double s = vertical ? cs : cs + 15.0 * dir, t = vertical ? ct - 15.0 * dir : ct;
        cairo_arc(cv.cr, s, cv.y(t), 6.0, 0, 2 * M_PI);
        cv.colour(k_rim);
        cairo_fill(cv.cr);
        label(cv, dir < 0 ? "-" : "+", s, t, 10, 9, {0.05, 0.05, 0.05});
    }
}

// The words printed on a face as an instrument maker prints them: the
// instrument's name as pilots know it and its units, each at an offset from
// the face's centre (pixels, up positive) in type of `size` pixels, kept
// clear of where the live scales, needles, drums and windows go. A '\n'
// starts a second line below the first. Types without a row carry no words
// (their sprites, windows and live drawing say what they are).
struct face_word {
    int lo, hi;
    const char* text;
    double dx, dy, size;
    double narrow_to = 0;  // when set, the letters narrowed to this width, not lowered
};
const face_word k_face_words[] = {
    // switches and buttons: the name, covered by the lit sprite when on
    {1, 1, "LDG\nLIGHT", 0, 0, 7},   {2, 2, "HUD", 0, 0, 8},          {3, 3, "PITOT\nHEAT", 0, 0, 7},
    {4, 4, "ANTI\nICE", 0, 0, 7},    {7, 7, "YAW\nDAMP", 0, 0, 7},   {8, 8, "PROP\nSYNC", 0, 0, 7},
    {9, 9, "FADEC", 0, 0, 7},         {10, 10, "HOOK", 0, 0, 7},       {11, 11, "JETT", 0, 0, 7},
    {12, 12, "FUEL\nDUMP", 0, 0, 7}, {13, 13, "CHUTE", 0, 0, 7},      {14, 14, "JATO", 0, 0, 7},
    {15, 15, "PRE\nROTATE", 0, 0, 6}, {16, 16, "ROTOR\nLEVEL", 0, 0, 6}, {17, 17, "RUD TRIM\nCENTER", 0, 0, 5},
    {18, 18, "AIL TRIM\nCENTER", 0, 0, 5}, {19, 19, "PARK BRK", 0, 0, 7}, {20, 20, "GEAR", 0, -25, 7},
    {21, 21, "GEAR", 0, -64, 8},      {29, 29, "BATT", 0, 0, 7},       {30, 30, "AVION", 0, 0, 7},
    {31, 31, "GEN", 0, 0, 7},         {32, 32, "INV", 0, 0, 7},        {33, 33, "FUEL\nPUMP", 0, 0, 7},
    {387, 387, "NAV\nLIGHTS", 0, 0, 6}, {388, 388, "BEACON", 0, 0, 6}, {389, 389, "STAB\nAUG", 0, 0, 7},
    {411, 411, "HIGH\nIDLE", 0, 0, 7}, {413, 413, "AMPS\nVOLTS", 0, 0, 6}, {414, 414, "OVSPD\nTEST", 0, 0, 6},
    {417, 417, "PRESS\nTEST", 0, 0, 6}, {436, 436, "STROBE", 0, 0, 6}, {446, 446, "CLUTCH", 0, 0, 6},
    {447, 447, "IGN", 0, 0, 7},       {434, 434, "WEAPONS", 0, 40, 8}, {437, 437, "AOA", 0, -24, 6},
    {438, 438, "FIRE MODE", 0, 12, 5},
    // the vernier levers: the name over the knob's seat
    {47, 47, "THR", 0, 15, 7},        {49, 49, "PROP", 0, 15, 7},      {51, 51, "MIX", 0, 15, 7},
    {53, 53, "HEAT", 0, 15, 7},
    // the six-pack dials (140 pixels): airspeed under the pivot, clear of the
    // knots plate above it and of the figures; on the fixed faces with a
    // speed drum (its digits 10 either side of 21 below the pivot, 5 high)
    // under the drum; on the adaptive faces, whose scale labels the panel
    // moves up to 8 units inward of radius 35 to clear the ticks, between
    // the needle's hub (5 round the pivot) and the drum's place, narrowed
    // to 16 either side
    {74, 76, "AIRSPEED", 0, -20, 6.5},  {78, 78, "AIRSPEED", 0, -20, 6.5},
    {77, 77, "AIRSPEED", 0, -33, 6.5},  {79, 79, "AIRSPEED", 0, -33, 6.5},
    {80, 85, "AIRSPEED", 0, -7, 6.5, 36}, {86, 86, "MACH", 0, -19, 7},
    {94, 96, "ALT", 0, 24, 9},        {94, 96, "100 FEET", 0, 13, 6},  // the pressure window is below the pivot
    {97, 99, "ALT", -24, 3, 8},       {97, 99, "FEET", 24, 3, 7},      // windows above and below the pivot
    {101, 101, "TURN COORDINATOR", 0, 30, 7}, {101, 101, "2 MIN", 0, -43, 7},
    {102, 102, "TURN", 0, -24, 8},    {102, 102, "2 MIN", 0, -36, 7},
    // vertical speed: inside the number ring, whose zero is at nine o'clock
    {122, 129, "VERTICAL\nSPEED", 2, 14, 7}, {440, 440, "VERTICAL\nSPEED", 2, 14, 7},
    {122, 122, "100 FT/MIN", 2, -15, 6}, {124, 124, "100 FT/MIN", 2, -15, 6},
    {127, 127, "100 FT/MIN", 2, -15, 6}, {440, 440, "100 FT/MIN", 2, -15, 6},
    {123, 123, "1000 FT/MIN", 2, -15, 6}, {125, 126, "1000 FT/MIN", 2, -15, 6},
    {128, 129, "1000 FT/MIN", 2, -15, 6},
    {378, 378, "AOA", -16, 12, 7},
    // the linear gauges (40 x 140): the name at the foot
    {87, 87, "IAS", 0, -63, 7},       {88, 88, "MACH", 0, -63, 7},     {89, 89, "AOA", 0, -63, 7},
    {100, 100, "ALT", 0, -63, 7},     {130, 130, "VS", 0, -63, 7},
    // the round engine dials (90 pixels): name and units in the foot of the
    // dial, where the scale (-135 to 135 degrees) leaves room
    {294, 294, "RPM\nx 100", 0, -25, 7}, {295, 295, "N1\n%", 0, -25, 7},
    {296, 296, "MAN PRESS\nIN HG", 0, -26, 5.5}, {297, 297, "EPR", 0, -25, 7},
    {298, 298, "TORQUE\n%", 0, -26, 6}, {299, 299, "FUEL FLOW\nLB/HR", 0, -26, 6},
    {300, 300, "ITT\nDEG C", 0, -25, 6},
    {322, 323, "ENGINE ROTOR\nRPM", 0, -40, 7},
    // drum dials (90 x 30), tapes (30 x 120), bare numbers (60 x 20)
    {301, 301, "RPM", -34, 0, 6}, {302, 302, "N1", -34, 0, 6}, {303, 303, "MP", -34, 0, 6},
    {304, 304, "EPR", -34, 0, 6}, {305, 305, "TRQ", -34, 0, 6}, {306, 306, "FF", -34, 0, 6},
    {307, 307, "ITT", -34, 0, 6},
    {308, 308, "RPM", 0, -54, 6}, {309, 309, "N1", 0, -54, 6}, {310, 310, "MP", 0, -54, 6},
    {311, 311, "EPR", 0, -54, 6}, {312, 312, "TRQ", 0, -54, 6}, {313, 313, "FF", 0, -54, 6},
    {314, 314, "ITT", 0, -54, 6},
    {315, 315, "RPM", -21, 0, 6}, {316, 316, "N1", -21, 0, 6}, {317, 317, "MP", -21, 0, 6},
    {318, 318, "EPR", -21, 0, 6}, {319, 319, "TRQ", -21, 0, 6}, {320, 320, "FF", -21, 0, 6},
    {321, 321, "ITT", -21, 0, 6},
    {404, 404, "RPM", -21, 0, 6}, {405, 405, "N1", -21, 0, 6}, {406, 406, "MP", -21, 0, 6},
    {407, 407, "EPR", -21, 0, 6}, {408, 408, "TRQ", -21, 0, 6}, {409, 409, "FF", -21, 0, 6},
    {410, 410, "ITT", -21, 0, 6},
    // the small engine gauges (60 x 40)
    {324, 324, "EGT", 0, 0, 7},       {325, 325, "OIL QTY", 0, 0, 7},  {326, 326, "OIL PRESS", 0, 0, 7},
    {327, 327, "OIL TEMP", 0, 0, 7},  {328, 328, "AMPS", 0, 0, 7},     {412, 412, "VOLTS", 0, 0, 7},
    // pressurisation (90 pixels)
    {418, 418, "CABIN ALT", 0, 32, 6},
    {419, 419, "CABIN CLIMB\n100 FT/MIN", 0, -18, 5},
    {420, 420, "CABIN ALT", 0, 14, 6}, {420, 420, "1000 FEET", 0, -14, 5},
    {421, 421, "CABIN", 6, 10, 6},    {421, 421, "100 FT/MIN", 6, -10, 5},
};

// Prints the face's words; true when the type has any.
bool face_words(canvas& cv, int type, double w, double h, rgb ink)
{
    bool any = false;
    for (const face_word& f : k_face_words) {
        if (type < f.lo || type > f.hi) continue;
        any = true;
        const std::string text = f.text;
        const size_t nl = text.find('\n');
        const double line = f.size * 1.25;
        if (nl == std::string::npos) {
            if (f.narrow_to > 0) label(cv, f.text, w / 2 + f.dx, h / 2 + f.dy, f.narrow_to, f.size, ink, true);
            else label(cv, f.text, w / 2 + f.dx, h / 2 + f.dy, w - 6, f.size, ink);
        } else {
            label(cv, text.substr(0, nl).c_str(), w / 2 + f.dx, h / 2 + f.dy + line / 2, w - 6, f.size, ink);
            label(cv, text.substr(nl + 1).c_str(), w / 2 + f.dx, h / 2 + f.dy - line / 2, w - 6, f.size, ink);
        }
    }
    return any;
}

// A vernier lever's face: its travel lies below the slot's centre, from the
// knob seated at the centre (the lever full forward) down past the face's
// lower edge, so the face carries the knob's seat (an escutcheon) and the
// groove that leads down from it.
void vernier_face(canvas& cv, int type, double w, double h)
{
    cv.fill_rect(0, 0, w, h, k_plate);
    cv.fill_rect(w / 2 - 2, 0, 4, h / 2 - 3, {0.02, 0.02, 0.02});
    cairo_arc(cv.cr, w / 2, cv.y(h / 2 - 5), w / 2 - 2, 0, 2 * M_PI);
    cv.colour(k_rim);
    cairo_fill(cv.cr);
    cairo_arc(cv.cr, w / 2, cv.y(h / 2 - 5), w / 2 - 5, 0, 2 * M_PI);
    cv.colour({0.02, 0.02, 0.02});
    cairo_fill(cv.cr);
    face_words(cv, type, w, h, k_ink);
}

void draw_face(canvas& cv, int type, const face_def& f)
{
    const double w = f.w, h = f.h;
    if (dk_heading_radio_face(cv, type, w, h)) return;
    if (dk_otto_face(cv, type, w, h)) return;
    if (dk_ecam_gauge_face(cv, type, w, h)) return;
    if (dk_glass_face(cv, type, w, h)) return;
    if (dk_annun_face(cv, type, w, h)) return;
    switch (f.shape) {
    case ROUND: {
        const double r = std::min(w, h) / 2.0 - 1.0;
        cairo_arc(cv.cr, w / 2, cv.y(h / 2), r, 0, 2 * M_PI);
        cv.colour(k_rim);
        cairo_fill(cv.cr);
        cairo_arc(cv.cr, w / 2, cv.y(h / 2), r - 3, 0, 2 * M_PI);
        cv.colour({0.05, 0.05, 0.06});
        cairo_fill(cv.cr);
        scale_marks(cv, type, w / 2, h / 2, r - 4);
        face_words(cv, type, w, h, k_ink);
        break;
    }
    case KNOB:
        cairo_arc(cv.cr, w / 2, cv.y(h / 2), std::min(w, h) / 2.0 - 1.0, 0, 2 * M_PI);
        cv.colour(k_rim);
        cairo_fill(cv.cr);
        cairo_arc(cv.cr, w / 2, cv.y(h / 2), std::min(w, h) / 2.0 - 4.0, 0, 2 * M_PI);
        cv.colour(k_plate);
        cairo_fill(cv.cr);
        break;
    case LAMP:
        cv.fill_rect(0, 0, w, h, {0.08, 0.08, 0.08});
        cv.fill_rect(1, 1, w - 2, h - 2, k_lamp);
        if (h >= 10 && w >= 30) face_words(cv, type, w, h, {0.85, 0.70, 0.35});
        break;
    case TRACK:
        if (type == 47 || type == 49 || type == 51 || type == 53) {
            vernier_face(cv, type, w, h);
            break;
        }
        cv.fill_rect(0, 0, w, h, k_plate);
        if (w > h) cv.fill_rect(4, h / 2 - 2, w - 8, 4, {0.02, 0.02, 0.02});
        else cv.fill_rect(w / 2 - 2, 4, 4, h - 8, {0.02, 0.02, 0.02});
        if (type == 66 || type == 68 || type == 70 || type == 72) trim_buttons(cv, type, w, h);
        break;
    case PLATE:
        cv.fill_rect(0, 0, w, h, k_rim);
        cv.fill_rect(1, 1, w - 2, h - 2, k_plate);
        // the strip and the slip plates have no room for a name beside
        // their scale and tube
        if (type == 172) vvi_strip_marks(cv, w, h);
        else if (in(type, 103, 105)) slip_tube(cv, w, h);
        else if (position_labels(cv, type, w, h)) break;
        else face_words(cv, type, w, h, k_ink);
        break;
    }
}

bool faces(const std::string& dir)
{
    std::string made_group;
    for (int t = 0; t < INS_TYPE_DIM; ++t) {
        // "cockpit:<group>:<face>"
        const std::string row = ins_path[t];
        const size_t c1 = row.find(':'), c2 = row.find(':', c1 + 1);
        const std::string group = row.substr(c1 + 1, c2 - c1 - 1), name = row.substr(c2 + 1);
        const std::string folder = dir + "cockpit/" + group + "/";
        if (group != made_group && !dk_make_dir(folder)) return false;
        made_group = group;
        const face_def f = face_of(t);
        canvas cv(f.w, f.h);
        draw_face(cv, t, f);
        if (!write_bmp(cv, folder + name, 128)) return false;
    }
    return true;
}

// ---------------------------------------------------------------- stock panels

struct stock_panel {
    const char* name;
    rgb colour;
    double top;     // the panel's upper edge; window above
    double posts;   // half the spacing of the window posts from the centre, 0 for none
};

const stock_panel k_panels[7] = {
    {"Panel_General", {0.20, 0.22, 0.25}, 520, 300},  {"Panel_Airliner", {0.24, 0.27, 0.30}, 470, 260},
    {"Panel_Fighter", {0.16, 0.17, 0.16}, 420, 0},    {"Panel_Glider", {0.25, 0.24, 0.22}, 420, 0},
    {"Panel_Helo", {0.18, 0.19, 0.21}, 480, 180},     {"Panel_Autogyro", {0.22, 0.21, 0.20}, 440, 0},
    {"Panel_General_IFR", {0.17, 0.18, 0.21}, 540, 300},
};

bool panels(const std::string& dir)
{
    if (!dk_make_dir(dir + "panels")) return false;
    for (const stock_panel& p : k_panels) {
        canvas cv(1024, 750);
        // the panel with a glare shield along its top; the window stays clear
        cv.fill_rect(0, 0, 1024, p.top, p.colour);
        cv.fill_rect(0, p.top - 12, 1024, 12, {0.08, 0.08, 0.09});
        for (int k = 0; k < 32; ++k)  // rivets along the lower edge
            cv.fill_rect(16 + 32 * k, 4, 2, 2, {p.colour.r + 0.1, p.colour.g + 0.1, p.colour.b + 0.1});
        if (p.posts > 0) {
            for (double s : {512 - p.posts, 512 + p.posts}) {
                cairo_move_to(cv.cr, s - 10, cv.y(p.top));
                cairo_line_to(cv.cr, s + 10, cv.y(p.top));
                cairo_line_to(cv.cr, s + (s < 512 ? -40 : 40) + 6, cv.y(750));
                cairo_line_to(cv.cr, s + (s < 512 ? -40 : 40) - 6, cv.y(750));
                cairo_close_path(cv.cr);
                cv.colour({0.10, 0.10, 0.11});
                cairo_fill(cv.cr);
            }
        }
        if (!write_bmp(cv, dir + "panels/" + p.name, 128)) return false;
    }
    return true;
}

// ---------------------------------------------------------------- shading and roses

bool blend_sheet(const std::string& dir)
{
    // brightness becomes alpha: a soft shadow centred at (64, 64)
    canvas cv(128, 128);
    cv.fill_rect(0, 0, 128, 128, {0, 0, 0});
    cairo_pattern_t* pat = cairo_pattern_create_radial(64, cv.y(64), 0, 64, cv.y(64), 64);
    cairo_pattern_add_color_stop_rgb(pat, 0.0, 0.0, 0.0, 0.0);
    cairo_pattern_add_color_stop_rgb(pat, 0.7, 0.25, 0.25, 0.25);
    cairo_pattern_add_color_stop_rgb(pat, 1.0, 0.75, 0.75, 0.75);
    cairo_set_source(cv.cr, pat);
    cairo_pattern_destroy(pat);
    cairo_paint(cv.cr);
    return write_bmp(cv, dir + "panel_blend_linear", 0);
}

bool rose(const std::string& dir, const char* name, bool hsi)
{
    const int n = 256;
    const double c = n / 2.0, r = n / 2.0 - 2;
    canvas cv(n, n);
    cairo_arc(cv.cr, c, cv.y(c), r, 0, 2 * M_PI);
    cv.colour(hsi ? rgb{0.05, 0.05, 0.06} : rgb{0.10, 0.10, 0.10});
    cairo_fill(cv.cr);
    for (int k = 0; k < 72; ++k) {
        const double a = k * M_PI / 36, r1 = (k % 6 == 0) ? r - 18 : (k % 2 == 0 ? r - 12 : r - 7);
        cv.line(c + r1 * std::sin(a), c + r1 * std::cos(a), c + r * std::sin(a), c + r * std::cos(a), k_ink,
                k % 6 == 0 ? 2.0 : 1.0);
    }
    const char* const marks[12] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    for (int k = 0; k < 12; ++k) {
        const double a = k * M_PI / 6;
        label(cv, marks[k], c + (r - 30) * std::sin(a), c + (r - 30) * std::cos(a), 24, 14, k_ink);
    }
    return write_bmp(cv, dir + name, 128);
}

// ---------------------------------------------------------------- sprites

struct piece {
    int sheet;
    double s0, t0, s1, t1;
    std::string name;
    int group;  // pieces drawn from the same rectangle, less one
    int col = 0;  // a handle's palette colour
    bool handle = false;
    int art = 0;         // a handle's marking: 1 a knob's pointer, 2 a lit button, 3 a lit name
    double angle = 0.0;  // the pointer's angle, degrees clockwise from up
};

// The marking of a handle sprite: the knobs and keys get a pointer whose
// angle follows the sprite's place along its row, so every position of a
// selector looks different; the square push-button sprites are lit; the
// parking brake's, which covers its face's name while the brake is set,
// shows that name lit.
void handle_art(const ins_handle_rule& h, const ins_handle_def& d, piece* p)
{
    if (h.type_lo == 19) {
        p->art = 3;
    } else if (knob_place(d) >= 0) {
        p->art = 1;
        p->angle = knob_angle(knob_place(d));
    } else if (key_place(d) >= 0) {
        p->art = 1;
        p->angle = key_angle(key_place(d));
    } else if (ins_handle_any_state(h) && d.ds == 15 && d.dt == 15 && d.col == 0 && h.s_step == 0 && h.t_step == 0) {
        // a switch's or push button's one sprite for every state
        p->art = 2;
    }
}

void sheet_pieces(std::vector<piece>& out)
{
    // the fonts' glyph blocks
    const struct { int font, sheet; double s, t, cw, ch; int glyphs; } k_fonts[] = {
        {106, 0, 1, 450, 6, 11, 91}, {107, 0, 1, 387, 6, 11, 91}, {108, 0, 1, 324, 6, 11, 91},
        {109, 0, 1, 178, 6, 11, 15}, {110, 0, 1, 158, 6, 11, 15}, {111, 0, 1, 261, 6, 11, 91},
        {115, 0, 1, 138, 6, 11, 14}, {116, 1, 25.5, 148, 6, 11, 11}, {117, 1, 25.5, 130, 6, 11, 11},
        {118, 0, 0, 0, 12, 22, 91},
    };
    for (const auto& f : k_fonts) {
        const int rows = (f.glyphs + 20) / 21, cols = std::min(f.glyphs, 21);
        out.push_back({f.sheet, f.s, f.t, f.s + cols * f.cw, f.t + rows * f.ch, "font " + std::to_string(f.font), 0});
    }
    for (int k = INS_NEEDLE_FIRST; k <= INS_NEEDLE_LAST; ++k) {
        const ins_needle_def& n = *ins_needle_of(k);
        out.push_back({1, double(n.s1), double(n.t1), double(n.s2), double(n.t2), "needle " + std::to_string(k), 0});
    }
    for (int r = 0; r < ins_handle_rule_count; ++r) {
        const ins_handle_rule& h = ins_handle_rules[r];
        // a rule for every state: the states the instruments' routines pass;
        // a rule of listed states: those
        const bool any = ins_handle_any_state(h);
        const int lo = any ? 0 : h.state_lo;
        const int hi = any ? h.states - 1 : h.state_hi;
        for (int st = lo; st <= hi; ++st) {
            const ins_handle_def d = ins_handle_at(h, st);
            if (d.ds <= 0 && d.dt <= 0) continue;
            char nm[48];
            std::snprintf(nm, sizeof nm, "handle %d-%d state %d", h.type_lo, h.type_hi, st);
            piece p{d.lin, d.s - d.ds, d.t - d.dt, d.s + d.ds, d.t + d.dt, nm, 0, d.col, true};
            handle_art(h, d, &p);
            out.push_back(p);
        }
    }
    for (int k = 0; k < dk_gauge_piece_count; ++k) {
        const dk_gauge_piece& g = dk_gauge_pieces[k];
        out.push_back({g.sheet, g.s0, g.t0, g.s1, g.t1, g.name, 0});
    }
    for (int k = NET_HANDLE_FIRST; k <= NET_HANDLE_LAST; ++k) {
        const double u = net_handle_uv[k - NET_HANDLE_FIRST][0], v = net_handle_uv[k - NET_HANDLE_FIRST][1];
        if (u == 0 && v == 0) continue;  // kinds 25, 26 have no artwork of their own
        out.push_back({0, u, v, u + 40, v + 9, "network handle " + std::to_string(k), 0, 61, true});
    }
}

void draw_needle(canvas& cv, const ins_needle_def& n)
{
    const double s1 = n.s1, s2 = n.s2, t1 = n.t1, t2 = n.t2, sm = (s1 + s2) / 2;
    const double tp = t1 + (t2 - t1) * n.rat;
    const rgb white = n.glass ? rgb{1, 1, 1} : rgb{0.95, 0.95, 0.92};
    if (n.rat > 0.05 && n.rat < 0.45) {
        // a gauge needle: a white pointer tapering from the pivot to its tip,
        // and behind the pivot a short dark-grey tail ending in a wider
        // counterweight, so the two ends never look alike; a dark hub over
        // the pivot (glass needles are tinted by their colour when drawn)
        const double w = s2 - s1, tail = tp - t1;
        const rgb grey = {0.36, 0.36, 0.36};
        cv.fill_rect(sm - 0.2 * w, t1 + 0.35 * tail, 0.4 * w, 0.65 * tail, grey);
        cv.fill_rect(sm - 0.4 * w, t1, 0.8 * w, 0.35 * tail, grey);
        cairo_move_to(cv.cr, sm - 0.3 * w, cv.y(tp));
        cairo_line_to(cv.cr, sm - 0.1 * w, cv.y(t2 - 0.1 * (t2 - tp)));
        cairo_line_to(cv.cr, sm, cv.y(t2));
        cairo_line_to(cv.cr, sm + 0.1 * w, cv.y(t2 - 0.1 * (t2 - tp)));
        cairo_line_to(cv.cr, sm + 0.3 * w, cv.y(tp));
        cairo_close_path(cv.cr);
        cv.colour(white);
        cairo_fill(cv.cr);
        cairo_arc(cv.cr, sm, cv.y(tp), 0.42 * w, 0, 2 * M_PI);
        cv.colour({0.22, 0.22, 0.23});
        cairo_fill(cv.cr);
        return;
    }
    // a pointer from t1 to t2, widest at the pivot, white
    cairo_move_to(cv.cr, sm, cv.y(t2));
    cairo_line_to(cv.cr, s2 - 0.5, cv.y(tp));
    cairo_line_to(cv.cr, sm + (s2 - s1) / 4, cv.y(t1));
    cairo_line_to(cv.cr, sm - (s2 - s1) / 4, cv.y(t1));
    cairo_line_to(cv.cr, s1 + 0.5, cv.y(tp));
    cairo_close_path(cv.cr);
    cv.colour(white);
    cairo_fill(cv.cr);
}

void draw_handle(canvas& cv, const piece& p)
{
    const double s0 = p.s0, t0 = p.t0, s1 = p.s1, t1 = p.t1;
    cv.fill_rect(s0, t0, s1 - s0, t1 - t0, {0.10, 0.10, 0.10});
    if (s1 - s0 > 2 && t1 - t0 > 2)
        cv.fill_rect(s0 + 1, t0 + 1, s1 - s0 - 2, t1 - t0 - 2, p.col == 61 ? rgb{1.0, 1.0, 1.0} : rgb{0.70, 0.70, 0.72});
    const double cs = (s0 + s1) / 2, ct = (t0 + t1) / 2, r = (s1 - s0) / 2;
    if (p.art == 1) {
        // a dark knob with a white pointer
        cairo_arc(cv.cr, cs, cv.y(ct), r - 1.5, 0, 2 * M_PI);
        cv.colour({0.12, 0.12, 0.13});
        cairo_fill(cv.cr);
        const double a = p.angle * M_PI / 180;
        cv.line(cs, ct, cs + (r - 2) * std::sin(a), ct + (r - 2) * std::cos(a), {1.0, 1.0, 1.0}, 3.0);
    } else if (p.art == 2) {
        cv.fill_rect(s0 + 4, t0 + 4, s1 - s0 - 8, t1 - t0 - 8, {1.0, 0.78, 0.25});
    } else if (p.art == 3) {
        // the parking brake's name in red light, its letters where the
        // face prints them (the sprite and the face share their centre)
        cv.fill_rect(s0 + 1, t0 + 1, s1 - s0 - 2, t1 - t0 - 2, {0.72, 0.10, 0.06});
        for (const face_word& f : k_face_words)
            if (f.lo == 19) label(cv, f.text, cs + f.dx, ct + f.dy, face_of(19).w - 6, f.size, k_ink);
    }
}

}  // namespace

bool dk_panel_sprites(canvas& cv, int sheet)
{
    std::vector<piece> pieces;
    sheet_pieces(pieces);
    dk_panel_gauge_art(cv, sheet);
    if (sheet == 1)
        for (int k = INS_NEEDLE_FIRST; k <= INS_NEEDLE_LAST; ++k) draw_needle(cv, *ins_needle_of(k));
    for (const piece& p : pieces)
        if (p.handle && p.sheet == sheet) draw_handle(cv, p);
    if (sheet == 0) dk_otto_sprites(cv);
    dk_ecam_gauge_sprites(cv, sheet);
    dk_glass_sprites(cv, sheet);
    dk_annun_sprites(cv, sheet);
    if (sheet == 0) dk_panel_tape_bar(cv);
    // no two pieces of this sheet share a texel (a rectangle that several
    // types or states draw from is one piece): where they did, the one drawn
    // last would show in the other's place
    std::vector<piece> sheet_list;
    for (const piece& p : pieces) {
        if (p.sheet != sheet) continue;
        bool known = false;
        for (piece& q : sheet_list)
            if (p.s0 == q.s0 && p.t0 == q.t0 && p.s1 == q.s1 && p.t1 == q.t1) {
                if (q.group++ == 0) q.name += " and others";
                known = true;
                break;
            }
        if (!known) sheet_list.push_back({p.sheet, p.s0, p.t0, p.s1, p.t1, p.name, 0});
    }
    const char* const name = sheet ? "panel_test_linear" : "panel_test_nearest";
    int overlaps = 0;
    for (size_t a = 0; a < sheet_list.size(); ++a) {
        const piece& p = sheet_list[a];
        for (size_t b = a + 1; b < sheet_list.size(); ++b) {
            const piece& q = sheet_list[b];
            if (p.s0 < q.s1 && q.s0 < p.s1 && p.t0 < q.t1 && q.t0 < p.t1) {
                std::fprintf(stderr, "datakit: %s: %s overlaps %s\n", name, p.name.c_str(), q.name.c_str());
                ++overlaps;
            }
        }
    }
    if (overlaps == 0) return true;
    std::fprintf(stderr, "datakit: %d overlaps on %s\n", overlaps, name);
    return false;
}

namespace {

// Each slot's ins_delx, ins_dely from its face's size.
void panel_sizes()
{
    acft_struct& a = pln[0];
    for (int s = 0; s < ACF_INS_DIM; ++s) {
        const int t = a.ins_type[s];
        const face_def f = t >= 0 && t < INS_TYPE_DIM ? face_of(t) : face_def{0, 0, PLATE};
        a.ins_delx[s] = float(f.w);
        a.ins_dely[s] = float(f.h);
    }
}

}  // namespace

void dk_panel_slots()
{
    set_default_instruments();
    panel_sizes();
}

void dk_panel_own(const dk_slot* slots, int count)
{
    acft_struct& a = pln[0];
    for (int s = 0; s < ACF_INS_DIM; ++s) {
        const bool used = s < count;
        a.ins_type[s] = used ? slots[s].type : -1;
        a.ins_x[s] = used ? slots[s].x : 0.0f;
        a.ins_y[s] = used ? slots[s].y : 0.0f;
        a.ins_size[s] = 1.0f;
    }
    panel_sizes();
}

bool dk_panel_on_picture(const char* what)
{
    const acft_struct& a = pln[0];
    for (int s = 0; s < ACF_INS_DIM; ++s) {
        const int t = a.ins_type[s];
        if (t >= 0 && !live_element(t) && a.ins_y[s] - a.ins_dely[s] / 2 < 0) {
            std::fprintf(stderr, "datakit: %s: the face of slot %d reaches below the panel\n", what, s);
            return false;
        }
        // a vernier lever's knob (32 pixels) at the bottom of its travel
        if ((t == 47 || t == 49 || t == 51 || t == 53) && a.ins_y[s] - a.ins_dely[s] + 5 - ins_handle_of(t, 0).dt < 0) {
            std::fprintf(stderr, "datakit: %s: the lever knob of slot %d travels below the panel\n", what, s);
            return false;
        }
    }
    return true;
}

bool dk_cockpit(const std::string& root)
{
    const std::string dir = root + "Resources/bitmaps/";
    // every stock layout's faces lie on the picture (none below its bottom edge)
    for (int layout = 0; layout < 6; ++layout) {
        static const int k_cockpit[6] = {2, 2, 4, 1, 3, 0};
        static const int k_engine[6] = {EN_TYPE_RECIP_CARB, EN_TYPE_ROCKET,  EN_TYPE_RECIP_CARB,
                                        EN_TYPE_RECIP_CARB, EN_TYPE_TURBINE, EN_TYPE_RECIP_CARB};
        pln[0].cockpit_type = k_cockpit[layout];
        pln[0].en_type[0] = k_engine[layout];
        dk_panel_slots();
        char what[16];
        std::snprintf(what, sizeof what, "layout %c", 'A' + layout);
        if (!dk_panel_on_picture(what)) return false;
    }
    if (!fonts_ready()) return false;
    const bool ok = faces(dir) && panels(dir) && blend_sheet(dir) && rose(dir, "panel_compass_rose", false) &&
                    rose(dir, "panel_HSI_rose", true);
    fonts_done();
    return ok;
}
