// The data kit's artwork of the live gauge parts on the two panel sheets.
#include "dk_panel_gauges.h"

#include <cmath>
#include <cstdio>

#include "KQ_GRAPH.h"

namespace {

const rgb k_sky{0.20, 0.50, 0.85}, k_ground{0.55, 0.33, 0.15}, k_white{1, 1, 1}, k_black{0, 0, 0};
const rgb k_case{0.12, 0.12, 0.13}, k_symbol{1.0, 0.62, 0.10};

// A text centred on (s, t) in the sheet's sans face; with `from_foot` its
// letters stand on row t instead.
void text(canvas& cv, const char* s, double sc, double tc, double size, rgb c, bool from_foot = false)
{
    cairo_select_font_face(cv.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cv.cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cv.cr, s, &e);
    if (from_foot) tc += e.height / 2;
    cv.colour(c);
    cairo_move_to(cv.cr, sc - e.width / 2 - e.x_bearing, cv.y(tc) - e.height / 2 - e.y_bearing);
    cairo_show_text(cv.cr, s);
}

// The pitch picture: sky above row tc, ground below, a line every 10
// degrees of pitch (k texels per degree), longer every 20.
void pitch_picture(canvas& cv, double sc, double tc, double k)
{
    const double s0 = sc - 64, t_lo = tc - 122, t_hi = tc + 122;
    cv.fill_rect(s0, tc, 128, t_hi - tc, k_sky);
    cv.fill_rect(s0, t_lo, 128, tc - t_lo, k_ground);
    cv.line(s0, tc, s0 + 128, tc, k_white, 2.0);
    for (int d = -110; d <= 110; d += 10) {
        if (d == 0) continue;
        const double t = tc + d * k;
        if (t < t_lo + 2 || t > t_hi - 2) continue;
        const double half = (d % 20 == 0) ? 18 : 9;
        cv.line(sc - half, t, sc + half, t, k_white, 1.0);
    }
}

// A bank scale about (sc, tc): ticks at 0, 10, 20, 30, 45 and 60 degrees
// either side of the top, from radius r1 outward; an opaque ring when
// `ring`.
void bank_scale(canvas& cv, double sc, double tc, double r1, bool ring)
{
    if (ring) {
        cairo_new_path(cv.cr);
        cairo_arc(cv.cr, sc, cv.y(tc), 62, 0, 2 * M_PI);
        cairo_arc_negative(cv.cr, sc, cv.y(tc), 48, 2 * M_PI, 0);
        cv.colour(k_sky);
        cairo_fill(cv.cr);
        cv.clip_rect(sc - 64, tc - 64, 128, 64);
        cairo_new_path(cv.cr);
        cairo_arc(cv.cr, sc, cv.y(tc), 62, 0, 2 * M_PI);
        cairo_arc_negative(cv.cr, sc, cv.y(tc), 48, 2 * M_PI, 0);
        cv.colour(k_ground);
        cairo_fill(cv.cr);
        cv.unclip();
    }
    for (int a : {-60, -45, -30, -20, -10, 0, 10, 20, 30, 45, 60}) {
        const double r = a * M_PI / 180, len = (a % 30 == 0) ? 10 : 6;
        cv.line(sc + r1 * std::sin(r), tc + r1 * std::cos(r), sc + (r1 + len) * std::sin(r),
                tc + (r1 + len) * std::cos(r), k_white, a % 30 == 0 ? 2.0 : 1.0);
    }
}

// A square frame with a round window of radius r about (sc, tc), half
// sizes hs, ht; a fixed bank index at the top of the window.
void round_window(canvas& cv, double sc, double tc, double hs, double ht, double r, rgb c)
{
    cairo_new_path(cv.cr);
    cv.rect(sc - hs, tc - ht, 2 * hs, 2 * ht);
    cairo_arc_negative(cv.cr, sc, cv.y(tc), r, 2 * M_PI, 0);
    cv.colour(c);
    cairo_fill(cv.cr);
    cairo_move_to(cv.cr, sc, cv.y(tc + r - 8));
    cairo_line_to(cv.cr, sc - 5, cv.y(tc + r + 1));
    cairo_line_to(cv.cr, sc + 5, cv.y(tc + r + 1));
    cairo_close_path(cv.cr);
    cv.colour(k_symbol);
    cairo_fill(cv.cr);
}

// A miniature aircraft within s0..s1, its wings on row tc, a stand down to
// t_lo when t_lo < tc - 3.
void wings(canvas& cv, double s0, double s1, double tc, double t_lo, rgb c)
{
    const double sm = (s0 + s1) / 2, w = s1 - s0;
    cv.fill_rect(s0, tc - 1.5, w * 0.38, 3, c);
    cv.fill_rect(s1 - w * 0.38, tc - 1.5, w * 0.38, 3, c);
    cv.fill_rect(sm - 2, tc - 2, 4, 4, c);
    if (t_lo < tc - 3) cv.fill_rect(sm - 2, t_lo, 4, tc - 2 - t_lo, c);
}

// A delta symbol (single-cue reference) or a pair of V command bars.
void delta(canvas& cv, double s0, double s1, double t_top, double t_bot, bool bars, rgb c)
{
    const double sm = (s0 + s1) / 2;
    cairo_new_path(cv.cr);
    if (bars) {
        for (int side : {-1, 1}) {
            cairo_move_to(cv.cr, sm, cv.y(t_top));
            cairo_line_to(cv.cr, sm + side * (s1 - s0) / 2, cv.y(t_bot));
            cairo_line_to(cv.cr, sm + side * (s1 - s0) / 2, cv.y(t_bot + 3));
            cairo_line_to(cv.cr, sm, cv.y(t_top - 3 < t_bot ? t_bot : t_top - 3));
            cairo_close_path(cv.cr);
        }
    } else {
        cairo_move_to(cv.cr, sm, cv.y(t_top));
        cairo_line_to(cv.cr, s0, cv.y(t_bot));
        cairo_line_to(cv.cr, sm, cv.y(t_bot + (t_top - t_bot) / 3));
        cairo_line_to(cv.cr, s1, cv.y(t_bot));
        cairo_close_path(cv.cr);
    }
    cv.colour(c);
    cairo_fill(cv.cr);
}

// The compass mark of heading h: a letter at the cardinal points, tens of
// degrees elsewhere ("3" for 030).
const char* heading_mark(int h)
{
    static const char* const k_marks[12] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    h = ((h % 360) + 360) % 360;
    return h % 30 == 0 ? k_marks[h / 30] : "";
}

// A heading strip in the band t0..t1 from heading h_lo to h_hi, heading h at
// s = s0 + k * h (k negative for a strip that reads backwards): a tick every
// 5 degrees (every 10 when the step is narrow), long at the tens, a mark
// every 30 above the ticks.
void heading_strip(canvas& cv, double s_lo, double s_hi, double t0, double t1, double s0, double k, double size)
{
    cv.fill_rect(s_lo, t0, s_hi - s_lo, t1 - t0, k_black);
    const int step = std::fabs(k) * 5 < 3 ? 10 : 5;
    const double h_a = (s_lo - s0) / k, h_b = (s_hi - s0) / k;
    const int h_lo = int(std::floor(std::min(h_a, h_b) / step)) * step, h_hi = int(std::ceil(std::max(h_a, h_b)));
    const double tick = (t1 - t0) * 0.3;
    for (int h = h_lo; h <= h_hi; h += step) {
        const double s = std::floor(s0 + k * h) + 0.5;  // on a texel's centre: sharp
        const bool ten = h % 10 == 0;
        cv.line(s, t0, s, t0 + (ten ? tick : tick * 0.6), k_white, 1.0);
        const char* m = heading_mark(h);
        if (*m) text(cv, m, s, t0 + tick + (t1 - t0 - tick) / 2, size, k_white);
    }
}

// A heading card about (sc, tc) of radius r: north up, headings clockwise, a
// tick every 5 degrees, long at the tens, a mark every 30.
void heading_card(canvas& cv, double sc, double tc, double r, rgb face)
{
    cairo_new_path(cv.cr);
    cairo_arc(cv.cr, sc, cv.y(tc), r, 0, 2 * M_PI);
    cv.colour(face);
    cairo_fill(cv.cr);
    for (int h = 0; h < 360; h += 5) {
        const double a = h * M_PI / 180, r1 = r - (h % 10 == 0 ? 9 : 5);
        cv.line(sc + r1 * std::sin(a), tc + r1 * std::cos(a), sc + (r - 1) * std::sin(a), tc + (r - 1) * std::cos(a),
                k_white, h % 30 == 0 ? 1.6 : 1.0);
        const char* m = heading_mark(h);
        if (*m) text(cv, m, sc + (r - 17) * std::sin(a), tc + (r - 17) * std::cos(a), 10, k_white);
    }
}

}  // namespace

const dk_gauge_piece dk_gauge_pieces[] = {
    {1, 256, 262, 384, 506, "attitude pitch ball"},
    {1, 0, 384, 128, 512, "attitude bank ring"},
    {1, 384, 262, 512, 506, "glass attitude pitch scale"},
    {1, 128, 384, 256, 512, "glass attitude bank scale"},
    {1, 0, 193, 77, 224, "attitude reference symbol"},
    {1, 80, 200, 156, 211, "attitude single-cue symbol"},
    {1, 80, 212, 156, 223, "attitude command bars"},
    {1, 0, 169, 77, 185, "glass attitude reference symbol"},
    {1, 80, 169, 156, 180, "glass single-cue symbol"},
    {1, 80, 181, 156, 191, "glass command bars"},
    {1, 246, 266, 252, 366, "digit drum strip"},
    {1, 81, 124, 84, 129, "drum minus sign"},
    {1, 26, 114, 46, 130, "airspeed unit plates"},
    {1, 330, 98, 333, 108, "major scale tick"},
    {1, 338, 98, 341, 108, "minor scale tick"},
    {0, 170, 349, 338, 511, "attitude bezel"},
    {0, 342, 385, 470, 512, "glass attitude cover"},
    {0, PANEL_TAPE_BAR.s1, PANEL_TAPE_BAR.t1, PANEL_TAPE_BAR.s2, PANEL_TAPE_BAR.t2, "tape bar"},
    {1, 0, 231, 184, 241, "heading strip"},
    {1, 1, 242, 512, 256, "wide heading strip"},
    {1, 1, 258, 118, 375, "heading card"},
    {1, 122, 258, 239, 375, "second heading card"},
    // drawn with the glass and radio sprites: the map symbols (14 x 14
    // cells) and the transponder's reply light
    {0, 41, 215, 55, 229, "map VOR symbol"},
    {0, 56, 215, 70, 229, "map airport symbol"},
    {0, 41, 231, 55, 245, "map fix symbol"},
    {0, 56, 231, 70, 245, "map NDB symbol"},
    {1, 7, 91, 21, 105, "map ship symbol"},
    {0, 160, 325, 168, 333, "transponder reply light"},
};
const int dk_gauge_piece_count = int(sizeof dk_gauge_pieces / sizeof dk_gauge_pieces[0]);

void dk_panel_gauge_art(canvas& cv, int sheet)
{
    if (sheet == 1) {
        cv.clip_rect(256, 262, 128, 244);
        pitch_picture(cv, 320, 384, 1.05);
        cv.unclip();
        cv.clip_rect(384, 262, 128, 244);
        pitch_picture(cv, 448, 384, 1.6333);
        cv.unclip();
        bank_scale(cv, 64, 448, 48, true);
        bank_scale(cv, 192, 448, 50, false);
        wings(cv, 0, 77, 222, 193, k_symbol);
        delta(cv, 80, 156, 210, 200, false, k_symbol);
        delta(cv, 80, 156, 222, 212, true, {1.0, 0.2, 0.9});
        wings(cv, 0, 77, 180, 180, k_white);
        delta(cv, 80, 156, 179, 169, false, k_white);
        delta(cv, 80, 156, 190, 181, true, {1.0, 0.2, 0.9});
        // the drum: 0 to 9 and 0 again, a digit every 9 rows from 271
        cv.fill_rect(246, 266, 6, 100, k_black);
        for (int d = 0; d <= 10; ++d) {
            char s[2] = {char('0' + d % 10), 0};
            text(cv, s, 249, 271 + 9 * d, 8, k_white);
        }
        cv.fill_rect(81, 124, 3, 5, k_black);
        cv.fill_rect(81, 126, 3, 1.2, k_white);
        // the airspeed dials' unit plates (knots, rows 114 to 122; miles per
        // hour, 122 to 130): the dial's lowest speed label stands right above
        // a plate, so the unit keeps to the plate's foot
        cv.fill_rect(26, 114, 20, 16, k_black);
        text(cv, "KTS", 36, 114.5, 7, k_white, true);
        text(cv, "MPH", 36, 122.5, 7, k_white, true);
        cv.fill_rect(330, 98, 3, 10, k_white);
        cv.fill_rect(338, 98, 3, 10, k_white);
        // the compass strip reads backwards (heading h at 164 - 0.4 h), the
        // wide strip forwards (41 + 1.2 h); each reaches past 0 and 360 as
        // far as the routine reads
        cv.clip_rect(0, 231, 184, 10);
        heading_strip(cv, 0, 184, 231, 241, 164, -0.4, 6);
        cv.unclip();
        cv.clip_rect(1, 242, 511, 14);
        heading_strip(cv, 1, 512, 242, 256, 41, 1.2, 8);
        cv.unclip();
        heading_card(cv, 59.5, 316.5, 58.5, k_black);
        heading_card(cv, 180.5, 316.5, 58.5, k_case);
    } else {
        round_window(cv, 254, 430, 84, 81, 64, k_case);
        cv.clip_rect(342, 385, 128, 127);
        round_window(cv, 406, 449, 64, 64, 60, k_black);
        cv.unclip();
    }
}

void dk_panel_tape_bar(canvas& cv)
{
    // white for the gauge's tint
    const panel_texel_box& b = PANEL_TAPE_BAR;
    cv.fill_rect(b.s1, b.t1, b.s2 - b.s1, b.t2 - b.t1, k_white);
}
