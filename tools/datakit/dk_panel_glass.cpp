// The data kit's faces of the glass displays and the moving maps.
#include "dk_panel_glass.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "KQ_GRAPH.h"
#include "dk_pen.h"

namespace {

using namespace dk_face;

const rgb k_dim{0.55, 0.58, 0.60};
const rgb k_white{1.0, 1.0, 1.0};

bool in(int t, int lo, int hi) { return t >= lo && t <= hi; }

// A one-pixel outline of the box at (x, y) of the pen.
void frame(pen& p, double x, double y, double dw, double dh, rgb c)
{
    p.box(x, y, dw, 1, c);
    p.box(x, y + dh - 1, dw, 1, c);
    p.box(x, y, 1, dh, c);
    p.box(x + dw - 1, y, 1, dh, c);
}

// A dark screen with a thin rim round it.
void screen(pen& p, double x, double y, double dw, double dh)
{
    p.box(x - 2, y - 2, dw + 4, dh + 4, k_rim);
    p.box(x, y, dw, dh, k_glass);
}

// The three panel styles of the tall and short maps: general aviation,
// business and heavy metal bezels.
rgb style_rim(int type)
{
    const int k = in(type, 185, 187) ? type - 185 : type - 371;
    static const rgb k_style[3] = {{0.34, 0.34, 0.36}, {0.26, 0.30, 0.38}, {0.22, 0.22, 0.22}};
    return k_style[std::clamp(k, 0, 2)];
}

// The moving map's screen: its rectangle, with the range arc's ticks of the
// compass printed faint on the glass below the live picture.
void map_face(canvas& cv, int type, double w, double h)
{
    cv.fill_rect(0, 0, w, h, style_rim(type));
    cv.fill_rect(1, 1, w - 2, h - 2, k_plate);
    pen p{cv, w / 2, h / 2};
    const bool tall = in(type, 185, 187);
    static const double k_y0_tall[3] = {-115, -120, -135}, k_y0_short[3] = {-75, -80, -95};
    const int k = tall ? type - 185 : type - 371;
    const double y0 = tall ? k_y0_tall[k] : k_y0_short[k], dh = tall ? 230 : 160;
    screen(p, -95, y0, 190, dh);
}

void selector_face(canvas& cv, double w, double h)
{
    plate(cv, w, h);
    pen p{cv, w / 2, h / 2};
    // each button's name over it: its lit lamp fills the button
    static const char* const k_name[6] = {"WX", "TFC", "APT", "WPT", "VOR", "NDB"};
    for (int k = 0; k < 6; ++k) {
        p.button(-51 + 20 * k, -2, 7, "");
        p.text(k_name[k], -51 + 20 * k, 8.5, 6, k_ink, 18);
    }
}

void compact_map_face(canvas& cv, double w, double h)
{
    plate(cv, w, h);
    pen p{cv, w / 2, h / 2};
    screen(p, -40, -40, 63, 80);
    // layout keys under the live boxes, and the range keys
    for (double y : {29.0, 14.0, -1.0}) p.button(38, y, 7, "");
    p.button(38, -18, 7, "-");
    p.button(38, -32, 7, "+");
    p.text("RNG", 38, -44, 6, k_dim);
    p.text("MAP", -8.5, 50, 8, k_dim);
}

void radar_face(canvas& cv, double w, double h)
{
    plate(cv, w, h);
    pen p{cv, w / 2, h / 2};
    screen(p, -43, -45, 86, 89);
    // range rings on the glass around the own-aircraft point
    const double cx = p.s(0), cy = cv.y(p.t(-45 + 0.15 * 89));
    cairo_save(cv.cr);
    cairo_rectangle(cv.cr, p.s(-43), cv.y(p.t(44)), 86, 89);
    cairo_clip(cv.cr);
    for (double r : {25.0, 50.0, 75.0}) {
        cairo_new_path(cv.cr);
        cairo_arc(cv.cr, cx, cy, r, 0, 2 * M_PI);
        cv.colour({0.10, 0.22, 0.12});
        cairo_set_line_width(cv.cr, 1.0);
        cairo_stroke(cv.cr);
    }
    cairo_restore(cv.cr);
    p.text("WX RADAR", 0, 55, 8, k_dim);
}

void hits_face(canvas& cv, double w, double h)
{
    plate(cv, w, h);
    pen p{cv, w / 2, h / 2};
    // the map layer's rectangle holds the picture, the symbols and the tapes
    screen(p, -111, -118, 222, 256);
    p.button(-88, -150, 10, "SVS");
    p.button(-54, -150, 10, "MAP");
}

void tv_guide_face(canvas& cv, double w, double h)
{
    plate(cv, w, h);
    pen p{cv, w / 2, h / 2};
    screen(p, -62, -42, 124, 94);
    // the steering box: a pad with its cross
    p.box(-15, -77, 30, 30, k_key_rim);
    p.box(-14, -76, 28, 28, k_key);
    p.box(-13, -62, 26, 1, k_dim);
    p.box(0, -75, 1, 26, k_dim);
    p.text("TV GUIDE", 45, -62, 7, k_dim);
}

// An EFIS frame: a bezel with its screen and soft keys.
void frame_face(canvas& cv, double w, double h)
{
    plate(cv, w, h);
    pen p{cv, 0, 0};
    screen(p, 10, 18, w - 20, h - 28);
    for (int b = 0; b < 5; ++b) p.button(w * (b + 1) / 6.0, 9, 5, "");
}

// The elements with a printed face: a dark glass strip, the readouts' units.
void element_face(canvas& cv, int type, double w, double h)
{
    plate(cv, w, h);
    pen p{cv, w / 2, h / 2};
    p.box(-w / 2 + 2, -h / 2 + 2, w - 4, h - 4, k_glass);
    switch (type) {
    case 175:
        p.text("GS", -25, 15, 5, k_dim);
        p.text("TAS", 7, 15, 5, k_dim);
        p.text("\xc2\xb0", -8, 3, 6, k_dim);
        p.text("KT", 19, 3, 5, k_dim);
        break;
    case 179: p.text("GS", -20, 0, 6, k_dim); p.text("KT", 20, 0, 6, k_dim); break;
    case 180: p.text("M", -17, 0, 6, k_dim); break;
    case 181: p.text("VS", -22, 0, 6, k_dim); break;
    case 182: p.text("DH", -16, 0, 6, k_dim); p.text("FT", 24, 0, 6, k_dim); break;
    case 183:
        frame(p, -6, -22, 11, 37, k_dim);
        p.text("FLAP", 12, 8, 5, k_dim);
        break;
    case 184: p.text("GEAR", -20, 0, 5, k_dim); break;
    default: break;
    }
}

}  // namespace

bool dk_glass_face(canvas& cv, int type, double w, double h)
{
    if (in(type, 157, 165)) frame_face(cv, w, h);
    else if (type == 167 || type == 170 || type == 171 || type == 175 || in(type, 179, 184)) element_face(cv, type, w, h);
    else if (in(type, 185, 187) || in(type, 371, 373)) map_face(cv, type, w, h);
    else if (type == 192) selector_face(cv, w, h);
    else if (type == 331) compact_map_face(cv, w, h);
    else if (type == 333) radar_face(cv, w, h);
    else if (type == 191) hits_face(cv, w, h);
    else if (type == 435) tv_guide_face(cv, w, h);
    else return false;
    return true;
}

void dk_glass_sprites(canvas& cv, int sheet)
{
    cairo_save(cv.cr);
    cairo_set_line_width(cv.cr, 1.5);
    cv.colour(k_white);
    if (sheet == 0) {
        // each symbol in its 14 x 14 cell, centred at the cell's middle
        auto centre = [&](double s, double t, double* x, double* y) {
            *x = s + 7.0;
            *y = cv.y(t + 7.0);
        };
        double x, y;
        // airport (56, 215): a ring crossed by a runway
        centre(56, 215, &x, &y);
        cairo_new_path(cv.cr);
        cairo_arc(cv.cr, x, y, 4.5, 0, 2 * M_PI);
        cairo_stroke(cv.cr);
        cairo_rectangle(cv.cr, x - 6, y - 1, 12, 2);
        cairo_fill(cv.cr);
        // NDB (56, 231): a ring of dots round a centre dot
        centre(56, 231, &x, &y);
        for (int k = 0; k < 8; ++k) {
            const double a = k * M_PI / 4;
            cairo_new_path(cv.cr);
            cairo_arc(cv.cr, x + 5 * std::cos(a), y + 5 * std::sin(a), 1.0, 0, 2 * M_PI);
            cairo_fill(cv.cr);
        }
        cairo_new_path(cv.cr);
        cairo_arc(cv.cr, x, y, 1.5, 0, 2 * M_PI);
        cairo_fill(cv.cr);
        // VOR (41, 215): a hexagon round a centre dot
        centre(41, 215, &x, &y);
        cairo_new_path(cv.cr);
        for (int k = 0; k < 6; ++k) {
            const double a = k * M_PI / 3;
            if (k == 0) cairo_move_to(cv.cr, x + 5.5 * std::cos(a), y + 5.5 * std::sin(a));
            else cairo_line_to(cv.cr, x + 5.5 * std::cos(a), y + 5.5 * std::sin(a));
        }
        cairo_close_path(cv.cr);
        cairo_stroke(cv.cr);
        cairo_new_path(cv.cr);
        cairo_arc(cv.cr, x, y, 1.2, 0, 2 * M_PI);
        cairo_fill(cv.cr);
        // fix (41, 231): a triangle
        centre(41, 231, &x, &y);
        cairo_new_path(cv.cr);
        cairo_move_to(cv.cr, x, y - 5.5);
        cairo_line_to(cv.cr, x + 5, y + 4);
        cairo_line_to(cv.cr, x - 5, y + 4);
        cairo_close_path(cv.cr);
        cairo_stroke(cv.cr);
        // the map-mode selector's lit button (192, also the HITS display's
        // mode buttons): a lamp filling the face's button it is drawn on
        // (half size 7), clear about it: the map-mode buttons stand 20
        // apart, closer than the sprite is wide
        const ins_handle_def lit = ins_handle_of(192, 0);
        cv.clear_rect(lit.s - lit.ds, lit.t - lit.dt, 2 * lit.ds, 2 * lit.dt);
        cv.fill_rect(lit.s - 7, lit.t - 7, 14, 14, k_key_rim);
        cv.fill_rect(lit.s - 6, lit.t - 6, 12, 12, {0.55, 1.0, 0.55});
    } else {
        // the ship (7, 91) .. (21, 105): a hull seen from above, bow up
        const double x = 14.0, y = cv.y(98.0);
        cairo_new_path(cv.cr);
        cairo_move_to(cv.cr, x, y - 6.5);
        cairo_line_to(cv.cr, x + 3, y - 2);
        cairo_line_to(cv.cr, x + 3, y + 6);
        cairo_line_to(cv.cr, x - 3, y + 6);
        cairo_line_to(cv.cr, x - 3, y - 2);
        cairo_close_path(cv.cr);
        cairo_fill(cv.cr);
    }
    cairo_restore(cv.cr);
}
