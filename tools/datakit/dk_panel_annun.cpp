#include "dk_panel_annun.h"

#include <cairo.h>

#include <cmath>
#include <cstring>

#include "KQ_GRAPH.h"

namespace {

const rgb k_rim{0.30, 0.30, 0.32};
const rgb k_plate{0.13, 0.13, 0.14};
const rgb k_window{0.02, 0.02, 0.02};
const rgb k_key{0.20, 0.20, 0.22};
const rgb k_key_rim{0.55, 0.55, 0.57};
const rgb k_ink{0.92, 0.92, 0.88};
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
    void key(double x, double y, double hw, double hh, const char* label)
    {
        box(x, y, hw, hh, k_key_rim);
        box(x, y, hw - 1, hh - 1, k_key);
        if (label && *label) fitted_text(cv, s(x), t(y), label, 2 * hw - 3, 2 * hh - 3, k_ink);
    }
    void circle(double x, double y, double r, rgb c)
    {
        cairo_arc(cv.cr, s(x), cv.y(t(y)), r, 0, 2 * M_PI);
        cv.colour(c);
        cairo_fill(cv.cr);
    }
    void knob(double x, double y, double r)
    {
        circle(x, y, r, k_key_rim);
        circle(x, y, r - 1.5, {0.08, 0.08, 0.09});
        cv.line(s(x), t(y), s(x), t(y + r - 2), k_ink, 1.5);
    }
    // the outer ring (radius 15) and the inner knob of a nested pair
    void nested_knob(double x, double y)
    {
        circle(x, y, 14, k_key_rim);
        circle(x, y, 12.5, {0.08, 0.08, 0.09});
        circle(x, y, 5.5, k_key_rim);
        circle(x, y, 4, {0.08, 0.08, 0.09});
    }
    // the window of a text of `chars` cells `pitch` apart whose first cell's
    // lower left corner is (x, y)
    void window(double x, double y, int chars, double pitch)
    {
        cv.fill_rect(s(x - 2), t(y - 2), pitch * (chars - 1) + 6 + 4, 15, k_window);
    }
    // a unit label's place: the sprite (16 by 8) centred at (x, y)
    void unit_place(double x, double y) { box(x, y, 8, 4, k_window); }
    void label(double x, double y, const char* str, double width, double height)
    {
        fitted_text(cv, s(x), t(y), str, width, height, k_ink);
    }
};

void plate(canvas& cv, double w, double h)
{
    cv.fill_rect(0, 0, w, h, k_rim);
    cv.fill_rect(1, 1, w - 2, h - 2, k_plate);
}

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
        p.key(c[0], c[1], is_ga ? 13 : 10.5, is_ga ? 5.5 : 8, k_audio_labels[k]);
    }
    if (is_ga) p.label(-62, 0, "AUDIO", 34, 9);
}

const char* const k_marker_letters[3] = {"O", "M", "I"};
const rgb k_marker_glow[3] = {{0.35, 0.55, 1.00}, {1.00, 0.76, 0.22}, {1.00, 1.00, 1.00}};

void marker_lamps(pen& p)
{
    for (int k = 0; k < 3; ++k) {
        const double x = -11 + 11 * k;
        p.box(x, 0, 5, 6, {0.06, 0.06, 0.06});
        p.box(x, 0, 4, 5, k_lens);
        p.label(x, 0, k_marker_letters[k], 7, 9);
    }
}

void dme_head(pen& p, int type)
{
    const bool ga = type == 235 || type == 237;
    switch (type) {
    case 235:
        // frequency or speed at (-76, -1), distance or time at (-22, -1)
        p.window(-76, -1, 6, 6);
        p.unit_place(-76 + 44, 2);
        p.window(-22, -1, 5, 6);
        p.unit_place(-22 + 38, 2);
        p.key(37, -1, 10, 10, "GS/T");
        p.nested_knob(63, -8);
        break;
    case 236:
        p.window(-35, 20, 6, 6);
        p.unit_place(-35 + 44, 23);
        p.window(-35, 10, 5, 6);
        p.unit_place(-35 + 38, 13);
        p.key(24, 20, 10, 10, "GS/T");
        p.nested_knob(17, -22);
        break;
    case 237:
        p.window(-76, -1, 5, 6);
        p.unit_place(-76 + 38, 2);
        p.window(-30, -1, 3, 6);
        p.unit_place(-30 + 26, 2);
        p.window(0, -1, 3, 6);
        p.unit_place(0 + 26, 2);
        p.key(60, 0, 10, 10, "N1/N2");
        break;
    default:
        p.window(-35, 20, 5, 6);
        p.unit_place(-35 + 38, 23);
        p.window(-35, 10, 3, 6);
        p.unit_place(-35 + 26, 13);
        p.window(0, 10, 3, 6);
        p.unit_place(0 + 26, 13);
        p.key(22, -20, 10, 10, "N1/N2");
        break;
    }
    if (ga) p.label(-88, 14, "DME", 20, 8);
    else p.label(-22, -22, "DME", 24, 8);
}

// The reply light's lens, dark, at its centre (8 by 8).
void reply_lens(pen& p, double x, double y)
{
    p.box(x, y, 4.5, 4.5, {0.06, 0.06, 0.06});
    p.box(x, y, 3.5, 3.5, {0.30, 0.20, 0.05});
}

void transponder(pen& p, int type)
{
    if (type == 239) {
        static const double digit_x[4] = {-38, -15, 8, 31}, knob_x[4] = {-37, -14, 9, 32};
        for (int k = 0; k < 4; ++k) {
            p.window(digit_x[k], 5, 1, 10);
            p.knob(knob_x[k], -11, 9);
        }
        p.key(-68, 8, 8, 8, "IDT");
        reply_lens(p, -66, -6);
        p.label(70, 8, "XPDR", 40, 10);
    } else if (type == 240) {
        p.window(-25, 17, 4, 10);
        p.window(-25, 15, 4, 10);  // the cursor line below the digits
        p.nested_knob(16, -21);
        p.key(-3, -12, 8, 8, "IDT");
        reply_lens(p, -34, -31);
        p.label(31, 22, "XPDR", 24, 8);
    } else {
        p.window(27, 8, 4, 8);
        struct key { double x, y; const char* label; };
        static const key keys[9] = {{-30, 11, "1"}, {-16, 11, "2"}, {-2, 11, "3"}, {-30, -4, "4"}, {-16, -4, "5"},
                                    {-2, -4, "6"},  {-30, -19, "7"}, {-16, -19, "0"}, {-2, -19, "<"}};
        for (const key& k : keys) p.key(k.x, k.y, 7, 7, k.label);
        p.key(17, -15, 8, 8, "IDT");
        reply_lens(p, -16, 21);
        p.label(80, 14, "XPDR", 30, 9);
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
        plate(cv, w, h);
        p.key(0, 0, 10, 10, "TEST");
        return true;
    }
    if (!in(type, 211, 214) && !in(type, 235, 241)) return false;
    plate(cv, w, h);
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
