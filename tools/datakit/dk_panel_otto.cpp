// The data kit's faces and sprites of the autopilot panel, the panel GPS and the flight-plan head.
#include "dk_panel_otto.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>

#include "KQ_GRAPH.h"

namespace {

const rgb k_rim{0.30, 0.30, 0.32};
const rgb k_plate{0.13, 0.13, 0.14};
const rgb k_screen{0.02, 0.05, 0.03};
const rgb k_key{0.20, 0.20, 0.22};
const rgb k_key_rim{0.55, 0.55, 0.57};
const rgb k_ink{0.92, 0.92, 0.88};
const rgb k_dark_ink{0.10, 0.08, 0.05};
const rgb k_lit{1.00, 0.76, 0.22};
const rgb k_white{1.0, 1.0, 1.0};

bool in(int t, int lo, int hi) { return t >= lo && t <= hi; }

// Text centred on (s, t) in canvas pixels, shrunk to `width` when longer.
void centred_text(canvas& cv, double s, double t, const char* str, double size, double width, rgb ink)
{
    cairo_select_font_face(cv.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cv.cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cv.cr, str, &e);
    if (e.x_advance > width && e.x_advance > 0) {
        // whole sizes: tiny fractional ones can leave a stray stroke by a glyph
        cairo_set_font_size(cv.cr, std::fmax(4.0, std::floor(size * width / e.x_advance)));
        cairo_text_extents(cv.cr, str, &e);
    }
    cv.colour(ink);
    cairo_move_to(cv.cr, s - e.x_advance / 2.0, cv.y(t) - (e.y_bearing + e.height / 2.0));
    cairo_show_text(cv.cr, str);
    cairo_new_path(cv.cr);
}

// Positions in instrument units from the face's centre, y up.
struct pen {
    canvas& cv;
    double cx, cy;
    double s(double x) const { return cx + x; }
    double t(double y) const { return cy + y; }
    void box(double x, double y, double hw, double hh, rgb fill)
    {
        cv.fill_rect(s(x - hw), t(y - hh), 2 * hw, 2 * hh, fill);
    }
    void key(double x, double y, double half, const char* label)
    {
        box(x, y, half, half, k_key_rim);
        box(x, y, half - 1, half - 1, k_key);
        if (label && *label) centred_text(cv, s(x), t(y), label, half, 2 * half - 2, k_ink);
    }
    void knob(double x, double y, double r)
    {
        cairo_arc(cv.cr, s(x), cv.y(t(y)), r, 0, 2 * M_PI);
        cv.colour(k_key_rim);
        cairo_fill(cv.cr);
        cairo_arc(cv.cr, s(x), cv.y(t(y)), r - 1.5, 0, 2 * M_PI);
        cv.colour({0.08, 0.08, 0.09});
        cairo_fill(cv.cr);
        cv.line(s(x), t(y), s(x), t(y + r - 2), k_ink, 1.5);
    }
    void label(double x, double y, const char* str, double size, double width)
    {
        centred_text(cv, s(x), t(y), str, size, width, k_ink);
    }
};

void plate(canvas& cv, double w, double h)
{
    cv.fill_rect(0, 0, w, h, k_rim);
    cv.fill_rect(1, 1, w - 2, h - 2, k_plate);
}

// ---------------------------------------------------------------- autopilot

struct ap_group {
    int lo;  // first of the three button styles
    int annunciator;
    const char* label;
};

const ap_group k_groups[] = {
    {242, 272, "A/T"}, {441, 444, "SPD"}, {245, 273, "HDG"}, {248, 274, "GPS"}, {399, 402, "LVL"}, {251, 275, "NAV"},
    {254, 276, "ALT"}, {257, 277, "V/S"}, {260, 278, "APR"}, {263, 279, "B/C"}, {266, 280, "AP1"}, {269, 281, "AP2"},
};

const ap_group* group_of(int t)
{
    for (const ap_group& g : k_groups)
        if (in(t, g.lo, g.lo + 2) || t == g.annunciator) return &g;
    return nullptr;
}

// The button's body and lamp as its lit sprites place them (the sprite's
// half sizes about the slot centre, lifted by the sprite's offset), its rim
// the body sprite's edge.
void engage_button(pen& p, int t, const char* label)
{
    const ins_handle_def body = ins_handle_of(t, 0), lamp = ins_handle_of(t, 1);
    p.box(0, body.yoff, body.ds, body.dt, k_key_rim);
    p.box(0, body.yoff, body.ds - 1, body.dt - 1, k_key);
    const int style = (t - group_of(t)->lo) % 3;
    if (style == 0) {
        // the lamp bar above the button
        p.box(0, lamp.yoff, lamp.ds, lamp.dt, {0.25, 0.20, 0.08});
        p.label(0, body.yoff, label, 9, 2 * body.ds - 4);
    } else {
        p.label(0, body.yoff - (style == 2 ? 5 : 0), label, 8, 2 * body.ds - 4);
    }
}

void annunciator(canvas& cv, double w, double h, const char* label)
{
    cv.fill_rect(0, 0, w, h, {0.06, 0.06, 0.06});
    cv.fill_rect(1, 1, w - 2, h - 2, {0.22, 0.17, 0.08});
    centred_text(cv, w / 2, h / 2, label, 7, w - 4, {0.45, 0.36, 0.18});
}

const char* const k_target_names[4] = {"SPD", "HDG", "ALT", "V/S"};
const char* const k_target_units[4] = {"KT", "DEG", "FT", "FPM"};

void target_face(pen& p, int t)
{
    const int k = (t - 282) % 4;
    // a selector knob stands beside its readout: the knob alone
    if (in(t, 282, 285)) {
        p.knob(-2, -2, 10);
        return;
    }
    if (in(t, 286, 289)) {
        // the drum window: from the widest group's first drum to its last;
        // the target's name and unit over it
        static const double x0[4] = {-15, -12, -18, -13}, n[4] = {4, 3, 5, 4};
        const double left = x0[k] - (k == 3 ? 6 : 2), right = x0[k] + 7 * (n[k] - 1) + 8;
        p.box((left + right) / 2, -4, (right - left) / 2, 7, {0.01, 0.01, 0.01});
        char caption[16];
        std::snprintf(caption, sizeof caption, "%s %s", k_target_names[k], k_target_units[k]);
        p.label((left + right) / 2, 8.5, caption, 7, p.cx * 2 - 4);
        return;
    }
    // digit window of the font readout and the knob
    static const double x0[4] = {-14, -8, -20, -14}, n[4] = {4, 3, 5, 5};
    p.box(x0[k] + 3 * n[k] - 1, 2, 3 * n[k] + 3, 7, {0.01, 0.01, 0.01});
    p.knob(26, -2, 10);
    p.label(x0[k] + 3 * n[k] - 1, -8.5, k_target_names[k], 6, 30);
}

// ---------------------------------------------------------------- GPS

struct gps_layout {
    double kind[4][2], up[2], down[2], left[2], right[2];
    double page_x, page_y;
    bool bar;
};

const gps_layout k_gps[3] = {
    {{{64, 11}, {64, -4}, {64, -19}, {64, -34}}, {63, 40}, {63, 20}, {53, 30}, {73, 30}, -7, -4, true},
    {{{-64, 25}, {-64, 10}, {-64, -5}, {-64, -20}}, {-25, -45}, {-5, -45}, {15, -45}, {35, -45}, 17, -6, true},
    {{{-50, -16}, {-25, -16}, {-50, -33}, {-25, -33}}, {25, -16}, {25, -33}, {0, -16}, {50, -16}, 10, -3, false},
};

const char* const k_kind_names[4] = {"APT", "VOR", "NDB", "INT"};

void gps_face(pen& p, int t)
{
    const gps_layout& g = k_gps[t - 232];
    // the screen around the page: name line down to the deviation bar
    const double x1 = g.page_x - 70, x2 = g.page_x + 50;
    const double y1 = g.page_y + (g.bar ? -13 : -3), y2 = g.page_y + (t == 234 ? 37 : 33);
    p.box((x1 + x2) / 2, (y1 + y2) / 2, (x2 - x1) / 2 + 1, (y2 - y1) / 2 + 1, {0.35, 0.36, 0.36});
    p.box((x1 + x2) / 2, (y1 + y2) / 2, (x2 - x1) / 2, (y2 - y1) / 2, k_screen);
    for (int k = 0; k < 4; ++k) p.key(g.kind[k][0], g.kind[k][1], 8, k_kind_names[k]);
    p.key(g.up[0], g.up[1], 6, "UP");
    p.key(g.down[0], g.down[1], 6, "DN");
    p.key(g.left[0], g.left[1], 6, "<");
    p.key(g.right[0], g.right[1], 6, ">");
}

// ---------------------------------------------------------------- FMS

void fms_face(pen& p, int t)
{
    const bool small = t == 390;
    const double text_y = small ? -19 : 0, sel_y = small ? -15 : -2;
    const double plan_half = small ? 6 : 9, pad_half = small ? 5 : 7;
    const double plan_y = small ? 2 : 12, kind_y = small ? -10 : -6;
    const double col = 17, row = small ? 10 : 15, pad_x = small ? -4 : -5, pad_y = small ? 1 : 0;
    // the screen: from the distance line up to the plan segment line
    p.box(0, text_y + 53, 67, 29, {0.35, 0.36, 0.36});
    p.box(0, text_y + 53, 66, 28, k_screen);
    for (double x : {-76.0, 76.0})
        for (double y : {61.0, 51.0, 41.0}) p.key(x, y + sel_y, 5, "");
    static const char* const plan[5] = {"CLR", "PRV", "NXT", "DEL", "ACT"};
    static const char* const kinds[5] = {"APT", "VOR", "NDB", "FIX", "L/L"};
    for (int k = 0; k < 5; ++k) {
        p.key(-56 + 23 * k, plan_y, plan_half, plan[k]);
        p.key(-56 + 23 * k, kind_y, plan_half, kinds[k]);
    }
    p.key(7 * col - 55 + pad_x, -22 + row + pad_y, pad_half, "+/-");
    static const char* const keys[5][8] = {
        {"1", "2", "3", "A", "B", "C", "D", "E"}, {"4", "5", "6", "F", "G", "H", "I", "J"},
        {"7", "8", "9", "K", "L", "M", "N", "O"}, {"BK", "0", "SP", "P", "Q", "R", "S", "T"},
        {"LD", "SV", "U", "V", "W", "X", "Y", "Z"},
    };
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 8; ++i) p.key(i * col - 55 + pad_x, -26 - j * row + pad_y, pad_half, keys[j][i]);
}

// ---------------------------------------------------------------- sprites

// A lamp sprite, tinted when drawn: white with its label cut out in black,
// so the lit colour fills it round the dark name.
void lamp_piece(canvas& cv, const ins_handle_def& d, const char* label)
{
    cv.fill_rect(d.s - d.ds, d.t - d.dt, 2 * d.ds, 2 * d.dt, k_white);
    if (label) centred_text(cv, d.s, d.t, label, d.dt >= 8 ? 9 : 7, 2 * d.ds - 4, {0, 0, 0});
}

void lit_button(canvas& cv, int t, const char* label)
{
    const ins_handle_def body = ins_handle_of(t, 0), lamp = ins_handle_of(t, 1);
    // the body as drawn, lit amber with its name
    cv.fill_rect(body.s - body.ds, body.t - body.dt, 2 * body.ds, 2 * body.dt, k_lit);
    centred_text(cv, body.s, body.t, label, body.dt >= 8 ? 9 : 7, 2 * body.ds - 4, k_dark_ink);
    // the lamp: a bar above the plain style's button, the name lit on the
    // other two
    const int style = (t - group_of(t)->lo) % 3;
    lamp_piece(cv, lamp, style == 0 ? nullptr : label);
}

}  // namespace

bool dk_otto_button_size(int type, int* w, int* h)
{
    const ap_group* g = group_of(type);
    if (!g || type == g->annunciator) return false;
    // the body and lamp sprites about the slot's centre, each lifted by its
    // offset
    const ins_handle_def body = ins_handle_of(type, 0), lamp = ins_handle_of(type, 1);
    const double half_w = std::fmax(body.ds, lamp.ds);
    const double half_h = std::fmax(std::fmax(std::fabs(body.yoff - body.dt), std::fabs(body.yoff + body.dt)),
                                    std::fmax(std::fabs(lamp.yoff - lamp.dt), std::fabs(lamp.yoff + lamp.dt)));
    *w = int(std::ceil(2 * half_w));
    *h = int(std::ceil(2 * half_h));
    return true;
}

bool dk_otto_face(canvas& cv, int type, double w, double h)
{
    const bool gps = in(type, 232, 234), fms = type == 374 || type == 390;
    const bool otto = in(type, 242, 293) || in(type, 399, 402) || in(type, 441, 444);
    if (!gps && !fms && !otto) return false;
    pen p{cv, w / 2, h / 2};
    const ap_group* g = group_of(type);
    if (g && type == g->annunciator) {
        annunciator(cv, w, h, g->label);
        return true;
    }
    plate(cv, w, h);
    if (g) engage_button(p, type, g->label);
    else if (otto) target_face(p, type);
    else if (gps) gps_face(p, type);
    else fms_face(p, type);
    return true;
}

void dk_otto_sprites(canvas& cv)
{
    for (const ap_group& g : k_groups) {
        for (int t = g.lo; t <= g.lo + 2; ++t) lit_button(cv, t, g.label);
        lamp_piece(cv, ins_handle_of(g.annunciator, 0), g.label);
    }
    // the GPS kind marks: the kind's button lit, or on the head without room
    // beside its buttons the kind's name lit on the screen
    for (int k = 0; k < 4; ++k)
        for (int t : {232, 233, 234}) lamp_piece(cv, ins_handle_of(t, k), k_kind_names[k]);
}
