// The data kit's faces of the heading and course instruments and the nav, com and ADF tuning heads.
#include "dk_panel_radios.h"

#include <cairo.h>

#include <cmath>

namespace {

const rgb k_rim{0.30, 0.30, 0.32};
const rgb k_plate{0.13, 0.13, 0.14};
const rgb k_window{0.02, 0.02, 0.02};
const rgb k_knob{0.08, 0.08, 0.09};
const rgb k_knob_rim{0.55, 0.55, 0.57};
const rgb k_white{0.95, 0.95, 0.92};

bool in(int t, int lo, int hi) { return t >= lo && t <= hi; }

// Positions are instrument units from the face's centre, y up.
struct face_pen {
    canvas& cv;
    double cx, cy;
    double s(double x) const { return cx + x; }
    double t(double y) const { return cy + y; }
    void circle(double x, double y, double r, rgb c)
    {
        cairo_arc(cv.cr, s(x), cv.y(t(y)), r, 0, 2 * M_PI);
        cv.colour(c);
        cairo_fill(cv.cr);
    }
    void knob(double x, double y, double r)
    {
        circle(x, y, r, k_knob_rim);
        circle(x, y, r - 1.5, k_knob);
        cv.line(s(x), t(y), s(x), t(y + r - 2), k_white, 1.5);
    }
    // a concentric pair: the outer ring (half size 15), r across, and the
    // inner knob (5)
    void nested_knob(double x, double y, double r = 14)
    {
        circle(x, y, r, k_knob_rim);
        circle(x, y, r - 1.5, k_knob);
        circle(x, y, 5.5, k_knob_rim);
        circle(x, y, 4, k_knob);
    }
    void button(double x, double y, double half)
    {
        cv.fill_rect(s(x - half), t(y - half), 2 * half, 2 * half, k_knob_rim);
        cv.fill_rect(s(x - half + 1), t(y - half + 1), 2 * half - 2, 2 * half - 2, k_knob);
    }
    // a digit window whose first cell starts at (x, y): cells digits wide
    void window(double x, double y, int cells)
    {
        cv.fill_rect(s(x - 2), t(y - 2), 8.0 * cells + 4, 12, k_window);
    }
};

void plate(canvas& cv, double w, double h)
{
    cv.fill_rect(0, 0, w, h, k_rim);
    cv.fill_rect(1, 1, w - 2, h - 2, k_plate);
}

void bezel(canvas& cv, double w, double h)
{
    const double r = std::min(w, h) / 2.0 - 1.0;
    cairo_arc(cv.cr, w / 2, cv.y(h / 2), r, 0, 2 * M_PI);
    cv.colour(k_rim);
    cairo_fill(cv.cr);
    cairo_arc(cv.cr, w / 2, cv.y(h / 2), r - 3, 0, 2 * M_PI);
    cv.colour({0.05, 0.05, 0.06});
    cairo_fill(cv.cr);
}

void radio_head(face_pen& p, int type)
{
    const bool ff = type % 2 == 0 || type == 231;
    if (type == 231) {
        const double bx[6] = {-45, -45, -18, -18, 9, 9}, by[6] = {-7, -27, -7, -27, -7, -27};
        for (int k = 0; k < 6; ++k) p.button(bx[k], by[k], 10);
        p.nested_knob(54, -18);
        p.window(-64, 15, 6);
        p.window(20, 15, 6);
        p.button(0, 18, 8);
        return;
    }
    if (in(type, 227, 230)) {
        if (!ff) {
            for (double x : {-18.0, 0.0, 18.0}) p.knob(x, -10, 8);
            p.window(-10, 2, 3);
        } else {
            p.nested_knob(16, -21);
            p.window(-15, 23, 3);
            p.window(-15, 13, 3);
            p.button(25, 18, 5);
        }
        return;
    }
    const bool both = in(type, 223, 226);
    const bool is_nav = both || in(type, 215, 218);
    const bool is_com = both || in(type, 219, 222);
    struct place { double kx, ky, dx, dy; };
    const place nav = both ? (ff ? place{56, -22, 10, 23} : place{51, -15, 25, 8})
                           : (ff ? place{15, -22, -31, 23} : place{10, -15, -16, 8});
    const place com = both ? (ff ? place{-24, -22, -70, 23} : place{-31, -15, -57, 8}) : nav;
    for (int k = 0; k < 2; ++k) {
        if ((k == 0 && !is_nav) || (k == 1 && !is_com)) continue;
        const place& q = k == 0 ? nav : com;
        // the plain heads' knobs sit 15 below the centre: a smaller ring
        // keeps a pixel of plate under it (dk_plain_head_top)
        p.nested_knob(q.kx, q.ky, ff ? 14 : 12);
        p.window(q.dx, q.dy, 6);
        if (ff) {
            p.window(q.dx, q.dy - 10, 6);
            p.button(q.kx + 9, q.ky + 42, 6);
        }
    }
}

void heading_dial(face_pen& p, int type)
{
    // the lubber mark at the top of the card
    if (in(type, 109, 121)) {
        const double top = type == 109 ? 61 : 53;
        p.cv.fill_rect(p.s(-1.5), p.t(top), 3, 8, k_white);
    }
    if (in(type, 109, 118)) {
        double x = 55, y = -59;
        if (type == 109) x = 50, y = -55;
        else if (type == 111 || type == 114 || type == 117) y = -57;
        else if (type == 112 || type == 115) y = -72;
        else if (type == 116) y = -54;
        else if (type == 118) y = -65;
        p.knob(x, y, 10);
        if (type != 109) p.knob(-x, y, 10);
    }
    const bool bc = type == 111 || type == 114 || type == 117;
    const bool hm = type == 112 || type == 115 || type == 118;
    if (bc || hm) {
        const double dx = bc ? 38 : 48, dy = bc ? 60 : type == 118 ? 73 : 67;
        p.window(-dx - 8, dy, 3);
        p.window(dx - 8, dy, 3);
    }
    if (type == 131 || type == 132) p.knob(-47, -55, 10);
    if (in(type, 133, 141)) p.knob(-55, -58, 10);  // the card knob of the conventional dials
    if (in(type, 154, 156)) {
        p.button(-55, -58, 12);
        p.button(55, -58, 12);
    }
    if (type == 156) {
        p.window(-56, 62, 3);
        p.window(44, 62, 3);
    }
}

}  // namespace

bool dk_heading_radio_face(canvas& cv, int type, double w, double h)
{
    const bool compass = in(type, 106, 108);
    const bool dial = in(type, 109, 121) || in(type, 131, 156);
    const bool radio = in(type, 215, 231);
    if (!compass && !dial && !radio) return false;
    face_pen p{cv, w / 2, h / 2};
    if (dial) {
        bezel(cv, w, h);
        heading_dial(p, type);
        return true;
    }
    // a plain nav or com head's plate ends 21 above its centre, over its
    // digit windows, the face clear above it: the head stacked above keeps
    // its knob whole
    if (in(type, 215, 226) && type % 2 == 1) plate(cv, w, h / 2 + dk_plain_head_top);
    else plate(cv, w, h);
    if (compass) {
        // the window of the heading strip
        const double x = type == 106 ? -3 : type == 107 ? -1 : 8;
        const double y = type == 106 ? 2 : type == 107 ? 7 : 4;
        cv.fill_rect(p.s(x - 22), p.t(y - 7), 44, 14, k_window);
        cv.fill_rect(p.s(x - 0.5), p.t(y - 7), 1, 14, {0.9, 0.1, 0.1});
        return true;
    }
    radio_head(p, type);
    return true;
}
