// The data kit's faces and sprites of the warning lights, audio panels, marker lamps, DME heads and transponders.
#include "dk_panel_annun.h"

#include <cairo.h>

#include <cmath>
#include <cstring>

#include "KQ_GRAPH.h"
#include "dk_pen.h"

namespace {

using dk_face::k_ink;
using dk_face::k_key;
using dk_face::k_key_rim;
using dk_face::k_window;
const rgb k_knob{0.08, 0.08, 0.09};
const rgb k_black{0.0, 0.0, 0.0};
const rgb k_lens{0.14, 0.11, 0.07};     // a dark lamp's lens
const rgb k_dark_word{0.50, 0.42, 0.26};  // its word, unlit
const rgb k_amber{1.00, 0.76, 0.22};
const rgb k_red{1.00, 0.22, 0.16};
const rgb k_green{0.35, 1.00, 0.40};
const rgb k_lit_word{1.00, 1.00, 0.92};

bool in(int t, int lo, int hi) { return t >= lo && t <= hi; }

// The words of each warning light.
const char* word_of(int t)
{
    switch (t) {
    case 355: return "MASTER CAUTION";
    case 356: return "AUTOPILOT DISCONNECT";
    case 357: return "LOW VACUUM";
    case 358: return "LOW VOLTAGE";
    case 359: return "FUEL QUANTITY";
    case 360: return "FUEL PRESSURE";
    case 361: return "OIL PRESSURE";
    case 362: return "OIL TEMPERATURE";
    case 363: return "INVERTER";
    case 364: return "GENERATOR";
    case 365: return "CHIP DETECT";
    case 366: return "ENGINE FIRE";
    case 367: return "HYDRAULIC PRESSURE";
    case 376: return "MASTER ACCEPT";
    case 386: return "AUTO-IGNITION";
    default: return nullptr;
    }
}

// The glow of a lit light: the fire and the master caution red, the master
// accept green, the cautions amber.
rgb glow_of(int t)
{
    if (t == 355 || t == 366) return k_red;
    if (t == 376) return k_green;
    return k_amber;
}

// Capital words centred on (s, t) in canvas pixels within a box of `width`
// by `height`: one line, or two split at the space nearest the middle when
// that gives the taller letters. A line too long for the box is narrowed
// (down to half its width) before it is made smaller; the small type is
// drawn with grey edges so that it stays readable.
struct fitted_line {
    double size, squeeze;
};

double squeeze_for(canvas& cv, const char* line, double size, double width)
{
    cairo_set_font_size(cv.cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cv.cr, line, &e);
    return e.x_advance > width ? width / e.x_advance : 1.0;
}

fitted_line fit_line(canvas& cv, const char* line, double width, double height)
{
    // capitals stand about 0.73 of the type size
    double size = height / 0.73;
    double squeeze = squeeze_for(cv, line, size, width);
    if (squeeze < 0.5) {
        size *= squeeze / 0.5;
        squeeze = 0.5;
    }
    return {size, squeeze};
}

void show_line(canvas& cv, const char* line, fitted_line f, double s, double t, rgb ink)
{
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, f.size * f.squeeze, f.size);
    cairo_set_font_matrix(cv.cr, &m);
    cairo_text_extents_t e;
    cairo_text_extents(cv.cr, line, &e);
    cv.colour(ink);
    cairo_move_to(cv.cr, s - e.x_advance / 2.0, cv.y(t) - (e.y_bearing + e.height / 2.0));
    cairo_show_text(cv.cr, line);
    cairo_new_path(cv.cr);
}

void fitted_text(canvas& cv, double s, double t, const char* str, double width, double height, rgb ink)
{
    cairo_save(cv.cr);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_SLIGHT);
    cairo_set_font_options(cv.cr, fo);
    cairo_font_options_destroy(fo);
    cairo_select_font_face(cv.cr, "DejaVu Sans Condensed", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    char one[32] = {};
    std::strncpy(one, str, sizeof one - 1);
    const fitted_line single = fit_line(cv, one, width, height);
    const size_t n = std::strlen(one);
    size_t cut = 0;
    for (size_t k = 0; k < n; ++k)
        if (one[k] == ' ' && (cut == 0 || std::fabs(double(k) - n / 2.0) < std::fabs(double(cut) - n / 2.0))) cut = k;
    bool two_lines = false;
    if (cut > 0) {
        char a[32] = {}, b[32] = {};
        std::memcpy(a, one, cut);
        std::strncpy(b, one + cut + 1, sizeof b - 1);
        // a little gap between the lines
        const double line_h = (height - 1.0) / 2.0;
        const fitted_line fa = fit_line(cv, a, width, line_h), fb = fit_line(cv, b, width, line_h);
        const double size = std::fmin(fa.size, fb.size);
        if (size > single.size * 1.15) {
            show_line(cv, a, {size, squeeze_for(cv, a, size, width)}, s, t + (line_h + 1.0) / 2.0, ink);
            show_line(cv, b, {size, squeeze_for(cv, b, size, width)}, s, t - (line_h + 1.0) / 2.0, ink);
            two_lines = true;
        }
    }
    if (!two_lines) show_line(cv, one, single, s, t, ink);
    cairo_restore(cv.cr);
}

using dk_face::pen;

// A push button of half sizes hw, hh centred on (x, y) with its name.
void key(pen& p, double x, double y, double hw, double hh, const char* label)
{
    p.box(x - hw, y - hh, 2 * hw, 2 * hh, k_key_rim);
    p.box(x - hw + 1, y - hh + 1, 2 * hw - 2, 2 * hh - 2, k_key);
    if (label && *label) fitted_text(p.cv, p.s(x), p.t(y), label, 2 * hw - 3, 2 * hh - 3, k_ink);
}

void knob(pen& p, double x, double y, double r)
{
    p.disc(x, y, r, k_key_rim);
    p.disc(x, y, r - 1.5, k_knob);
    p.line(x, y, x, y + r - 2, k_ink, 1.5);
}

// the outer ring (radius 15) and the inner knob of a nested pair
void nested_knob(pen& p, double x, double y)
{
    p.disc(x, y, 14, k_key_rim);
    p.disc(x, y, 12.5, k_knob);
    p.disc(x, y, 5.5, k_key_rim);
    p.disc(x, y, 4, k_knob);
}

// the window of a text of `chars` cells `pitch` apart whose first cell's
// lower left corner is (x, y)
void window(pen& p, double x, double y, int chars, double pitch) { p.window(x, y, chars, pitch, 11); }

// a unit label's place: the sprite (16 by 8) centred at (x, y)
void unit_place(pen& p, double x, double y) { p.box(x - 8, y - 4, 16, 8, k_window); }

void label(pen& p, double x, double y, const char* str, double width, double height)
{
    fitted_text(p.cv, p.s(x), p.t(y), str, width, height, k_ink);
}

// a box of half sizes hw, hh centred on (x, y)
void centred_box(pen& p, double x, double y, double hw, double hh, rgb c) { p.box(x - hw, y - hh, 2 * hw, 2 * hh, c); }

// A warning light, dark: the lens with its word.
void dark_lamp(canvas& cv, int type, double w, double h)
{
    cv.fill_rect(0, 0, w, h, {0.06, 0.06, 0.06});
    cv.fill_rect(1, 1, w - 2, h - 2, k_lens);
    fitted_text(cv, w / 2, h / 2, word_of(type), w - 4, h - 2, k_dark_word);
}

const char* const k_audio_labels[8] = {"COM1", "COM2", "NAV1", "NAV2", "ADF1", "ADF2", "DME", "MKR"};

void audio_panel(pen& p, int type)
{
    // the button centres of the audio routine, in its order
    static const double ga[8][2] = {{-17, 6}, {-17, -6}, {10, 6}, {10, -6}, {37, 6}, {37, -6}, {64, 6}, {64, -6}};
    static const double bc[8][2] = {{-78, 2}, {-56, 2}, {-34, 2}, {-12, 2}, {10, 2}, {32, 2}, {54, 2}, {76, 2}};
    const bool is_ga = type == 211;
    for (int k = 0; k < 8; ++k) {
        const double* c = is_ga ? ga[k] : bc[k];
        key(p, c[0], c[1], is_ga ? 13 : 10.5, is_ga ? 5.5 : 8, k_audio_labels[k]);
    }
    if (is_ga) label(p, -62, 0, "AUDIO", 34, 9);
}

const char* const k_marker_letters[3] = {"O", "M", "I"};
const rgb k_marker_glow[3] = {{0.35, 0.55, 1.00}, {1.00, 0.76, 0.22}, {1.00, 1.00, 1.00}};

void marker_lamps(pen& p)
{
    for (int k = 0; k < 3; ++k) {
        const double x = -11 + 11 * k;
        centred_box(p, x, 0, 5, 6, {0.06, 0.06, 0.06});
        centred_box(p, x, 0, 4, 5, k_lens);
        label(p, x, 0, k_marker_letters[k], 7, 9);
    }
}

void dme_head(pen& p, int type)
{
    const bool ga = type == 235 || type == 237;
    switch (type) {
    case 235:
        // frequency or speed at (-76, -1), distance or time at (-22, -1)
        window(p, -76, -1, 6, 6);
        unit_place(p, -76 + 44, 2);
        window(p, -22, -1, 5, 6);
        unit_place(p, -22 + 38, 2);
        key(p, 37, -1, 10, 10, "GS/T");
        nested_knob(p, 63, -8);
        break;
    case 236:
        window(p, -35, 20, 6, 6);
        unit_place(p, -35 + 44, 23);
        window(p, -35, 10, 5, 6);
        unit_place(p, -35 + 38, 13);
        key(p, 24, 20, 10, 10, "GS/T");
        nested_knob(p, 17, -22);
        break;
    case 237:
        window(p, -76, -1, 5, 6);
        unit_place(p, -76 + 38, 2);
        window(p, -30, -1, 3, 6);
        unit_place(p, -30 + 26, 2);
        window(p, 0, -1, 3, 6);
        unit_place(p, 0 + 26, 2);
        key(p, 60, 0, 10, 10, "N1/N2");
        break;
    default:
        window(p, -35, 20, 5, 6);
        unit_place(p, -35 + 38, 23);
        window(p, -35, 10, 3, 6);
        unit_place(p, -35 + 26, 13);
        window(p, 0, 10, 3, 6);
        unit_place(p, 0 + 26, 13);
        key(p, 22, -20, 10, 10, "N1/N2");
        break;
    }
    if (ga) label(p, -88, 14, "DME", 20, 8);
    else label(p, -22, -22, "DME", 24, 8);
}

// The reply light's lens, dark, at its centre (8 by 8).
void reply_lens(pen& p, double x, double y)
{
    centred_box(p, x, y, 4.5, 4.5, {0.06, 0.06, 0.06});
    centred_box(p, x, y, 3.5, 3.5, {0.30, 0.20, 0.05});
}

void transponder(pen& p, int type)
{
    if (type == 239) {
        static const double digit_x[4] = {-38, -15, 8, 31}, knob_x[4] = {-37, -14, 9, 32};
        for (int k = 0; k < 4; ++k) {
            window(p, digit_x[k], 5, 1, 10);
            knob(p, knob_x[k], -11, 9);
        }
        key(p, -68, 8, 8, 8, "IDT");
        reply_lens(p, -66, -6);
        label(p, 62, 8, "XPDR", 36, 10);
    } else if (type == 240) {
        window(p, -25, 17, 4, 10);
        window(p, -25, 15, 4, 10);  // the cursor line below the digits
        nested_knob(p, 16, -21);
        key(p, -3, -12, 8, 8, "IDT");
        reply_lens(p, -34, -31);
        label(p, 31, 22, "XPDR", 24, 8);
    } else {
        window(p, 27, 8, 4, 8);
        struct pad_key { double x, y; const char* label; };
        static const pad_key keys[9] = {{-30, 11, "1"}, {-16, 11, "2"}, {-2, 11, "3"}, {-30, -4, "4"}, {-16, -4, "5"},
                                    {-2, -4, "6"},  {-30, -19, "7"}, {-16, -19, "0"}, {-2, -19, "<"}};
        for (const pad_key& k : keys) key(p, k.x, k.y, 7, 7, k.label);
        key(p, 17, -15, 8, 8, "IDT");
        reply_lens(p, -16, 21);
        label(p, 45, -13, "XPDR", 30, 9);
    }
}

// ---------------------------------------------------------------- sprites

void lit_box(canvas& cv, const ins_handle_def& d, rgb glow, const char* word, rgb ink)
{
    cv.fill_rect(d.s - d.ds, d.t - d.dt, 2 * d.ds, 2 * d.dt, glow);
    if (word) fitted_text(cv, d.s, d.t, word, 2 * d.ds - 4, 2 * d.dt - 2, ink);
}

}  // namespace

bool dk_annun_face(canvas& cv, int type, double w, double h)
{
    pen p{cv, w / 2, h / 2};
    if (word_of(type)) {
        dark_lamp(cv, type, w, h);
        return true;
    }
    if (type == 368) {
        dk_face::plate(cv, w, h);
        key(p, 0, 0, 10, 10, "TEST");
        return true;
    }
    if (!in(type, 211, 214) && !in(type, 235, 241)) return false;
    dk_face::plate(cv, w, h);
    if (type == 211 || type == 212) audio_panel(p, type);
    else if (type == 213 || type == 214) marker_lamps(p);
    else if (type <= 238) dme_head(p, type);
    else transponder(p, type);
    return true;
}

void dk_annun_sprites(canvas& cv, int sheet)
{
    if (sheet != 0) return;
    // the DME unit labels, light on black, states 1 to 4
    static const char* const units[4] = {"MHz", "NM", "KT", "MIN"};
    for (int t = 235; t <= 238; ++t)
        for (int k = 1; k <= 4; ++k) lit_box(cv, ins_handle_of(t, k), k_black, units[k - 1], k_lit_word);
    // a lit light: the lens aglow, its word brighter still
    for (int t : {355, 356, 357, 358, 359, 360, 361, 362, 363, 364, 365, 366, 367, 376, 386}) {
        const rgb g = glow_of(t);
        lit_box(cv, ins_handle_of(t, 0), {0.6 * g.r, 0.6 * g.g, 0.6 * g.b}, word_of(t), k_lit_word);
    }
    for (int t : {211, 212})
        for (int k = 0; k < 8; ++k) lit_box(cv, ins_handle_of(t, k), k_amber, k_audio_labels[k], {0.10, 0.08, 0.05});
    for (int k = 0; k < 3; ++k)  // 213 and 214 share their sprites
        lit_box(cv, ins_handle_of(213, k), k_marker_glow[k], k_marker_letters[k], {0.05, 0.05, 0.05});
    // the lit button of the DME heads' GA faces (both kinds share it)
    lit_box(cv, ins_handle_of(235, 0), k_amber, nullptr, k_black);
    // the transponder's reply light: 8 by 8 texels at s 160, t 325, brightest
    // in the middle (its brightness becomes the drawn alpha)
    cv.fill_rect(160, 325, 8, 8, {0.75, 0.75, 0.60});
    cv.fill_rect(161, 326, 6, 6, {1.0, 1.0, 0.85});
}
