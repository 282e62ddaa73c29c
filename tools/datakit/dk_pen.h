// The data kit's pen for instrument faces: drawing about a face's centre in
// instrument units (y up) with the faces' shared colours, and the plain
// plate a face starts from. Shared by the faces of the glass displays, the
// system screens and the supplementary gauges.
#ifndef QUENMARK_DK_PEN_H
#define QUENMARK_DK_PEN_H

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "dk_canvas.h"

namespace dk_face {

inline const rgb k_rim{0.30, 0.30, 0.32};
inline const rgb k_plate{0.13, 0.13, 0.14};
inline const rgb k_glass{0.03, 0.04, 0.05};
inline const rgb k_window{0.02, 0.02, 0.02};
inline const rgb k_ink{0.93, 0.93, 0.90};
inline const rgb k_key{0.20, 0.21, 0.23};
inline const rgb k_key_rim{0.55, 0.55, 0.57};

// Drawing about the face's centre (cx, cy) in instrument units, y up.
struct pen {
    canvas& cv;
    double cx, cy;
    double s(double x) const { return cx + x; }
    double t(double y) const { return cy + y; }

    // text centred on (x, y), at most `width` wide
    void text(const char* str, double x, double y, double size, rgb c, double width = 1e9)
    {
        cairo_text_extents_t e;
        cv.fit_bold(str, width, size, &e);
        cv.colour(c);
        cairo_move_to(cv.cr, s(x) - e.x_advance / 2.0, cv.y(t(y)) + e.height / 2.0);
        cairo_show_text(cv.cr, str);
    }
    void disc(double x, double y, double r, rgb c)
    {
        cairo_new_path(cv.cr);
        cairo_arc(cv.cr, s(x), cv.y(t(y)), r, 0, 2 * M_PI);
        cv.colour(c);
        cairo_fill(cv.cr);
    }
    void ring(double x, double y, double r, rgb c, double width)
    {
        cairo_new_path(cv.cr);
        cairo_arc(cv.cr, s(x), cv.y(t(y)), r, 0, 2 * M_PI);
        cv.colour(c);
        cairo_set_line_width(cv.cr, width);
        cairo_stroke(cv.cr);
    }
    void box(double x, double y, double dw, double dh, rgb c) { cv.fill_rect(s(x), t(y), dw, dh, c); }
    void line(double x1, double y1, double x2, double y2, rgb c, double width = 1.0)
    {
        cv.line(s(x1), t(y1), s(x2), t(y2), c, width);
    }
    // a push button of half size `half` at (x, y) with its name
    void button(double x, double y, double half, const char* name)
    {
        box(x - half, y - half, 2 * half, 2 * half, k_key_rim);
        box(x - half + 1, y - half + 1, 2 * half - 2, 2 * half - 2, k_key);
        if (name && *name) text(name, x, y, 6, k_ink, 2 * half - 2);
    }
    // a window for `cells` characters of about cw units, its first cell at (x, y)
    void window(double x, double y, int cells, double cw, double ch)
    {
        box(x - 2, y - 2, cw * cells + 4, ch + 4, k_window);
    }
    // a mark of a dial pivoting at (px, py) at angle a (degrees clockwise
    // from up): a tick from radius r inward, and a figure further in
    void mark(double px, double py, double r, double a, double len, double width, const char* fig, double size)
    {
        const double q = a * M_PI / 180, sn = std::sin(q), c = std::cos(q);
        line(px + (r - len) * sn, py + (r - len) * c, px + r * sn, py + r * c, k_ink, width);
        if (fig && *fig) text(fig, px + (r - len - size) * sn, py + (r - len - size) * c, size, k_ink, 3 * size);
    }
    // a coloured arc of a dial from angle a1 to a2 between radii r1 and r2
    void arc(double px, double py, double a1, double a2, double r1, double r2, rgb c)
    {
        const double q1 = (a1 - 90) * M_PI / 180, q2 = (a2 - 90) * M_PI / 180;
        cairo_new_path(cv.cr);
        cairo_arc(cv.cr, s(px), cv.y(t(py)), r2, q1, q2);
        cairo_arc_negative(cv.cr, s(px), cv.y(t(py)), r1, q2, q1);
        cairo_close_path(cv.cr);
        cv.colour(c);
        cairo_fill(cv.cr);
    }
};

inline void plate(canvas& cv, double w, double h, rgb inside = k_plate)
{
    cv.fill_rect(0, 0, w, h, k_rim);
    cv.fill_rect(1, 1, w - 2, h - 2, inside);
}

}  // namespace dk_face

#endif
