// The data kit's faces of the system screens, the glass screens and the supplementary gauges.
#include "dk_panel_ecam.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "KQ_GRAPH.h"
#include "KQ_PANEL_LAWS.h"
#include "dk_pen.h"

namespace {

using namespace dk_face;

const rgb k_red{0.85, 0.15, 0.12};
const rgb k_yellow{0.95, 0.80, 0.20};
const rgb k_green{0.20, 0.80, 0.30};

bool in(int t, int lo, int hi) { return t >= lo && t <= hi; }

// A round dial of radius r about the face's centre on a square plate or,
// when `bare`, alone.
void dial(canvas& cv, double w, double h, double r, bool bare)
{
    if (!bare) plate(cv, w, h);
    pen p{cv, w / 2, h / 2};
    p.disc(0, 0, r, k_rim);
    p.disc(0, 0, r - 3, {0.05, 0.05, 0.06});
}

// ------------------------------------------------------------ screens
void glass_screen(canvas& cv, double w, double h)
{
    plate(cv, w, h);
    cv.fill_rect(6, 6, w - 12, h - 12, k_glass);
}

const char* const k_pages[5] = {"ENG", "FUEL", "FCON", "HYD", "FAIL"};
// the page selectors' button (types 206 to 210), half size, as they click
constexpr double k_page_button = 10;

void ecam_screen(canvas& cv, int type, double w, double h)
{
    glass_screen(cv, w, h);
    if (!in(type, 193, 196)) return;
    // the page row under the screen: buttons of half size 10 at y -70
    pen p{cv, w / 2, h / 2};
    p.box(-90, -84, 180, 28, k_plate);
    for (int k = 0; k < 5; ++k) p.button(-60.0 + 30.0 * k, -70, 10, k_pages[k]);
}

// ------------------------------------------------------------ gauges
void gmeter(canvas& cv, double w, double h, int type)
{
    if (type == 330) {
        // the tape is drawn live in a window down the plate's middle
        plate(cv, w, h);
        pen p{cv, w / 2, h / 2};
        p.box(-18, -60, 36, 120, k_window);
        p.text("G", 0, 64, 8, k_ink);
        return;
    }
    const double r = std::min(w, h) / 2 - 1;
    dial(cv, w, h, r, true);
    pen p{cv, w / 2, h / 2};
    char fig[24];
    for (int g = -5; g <= 10; ++g) {
        const bool major = g % 2 == 0;
        std::snprintf(fig, sizeof fig, "%d", g);
        p.mark(0, 0, r - 4, gmeter_needle_angle(float(g)), major ? 10 : 6, major ? 2.0 : 1.0, major ? fig : nullptr, 10);
    }
    p.arc(0, 0, gmeter_needle_angle(6.0f), gmeter_needle_angle(10.0f), r - 8, r - 4, k_red);
    p.text("G UNITS", 0, -r / 2.8, 8, k_ink);
}

void stormscope(canvas& cv, double w, double h)
{
    const double r = std::min(w, h) / 2 - 1;
    dial(cv, w, h, r, true);
    pen p{cv, w / 2, h / 2};
    // 44 units: the 17.6 nm at 2.5 units a nm; rings every 5 nm
    p.disc(0, 0, 46, k_glass);
    for (double nm : {5.0, 10.0, 15.0}) p.ring(0, 0, nm * 2.5, {0.15, 0.35, 0.18}, 1.0);
    for (int a = 0; a < 360; a += 30) p.mark(0, 0, 46, a, a % 90 == 0 ? 6 : 3, 1.0, nullptr, 0);
    // the aircraft at the centre, heading up
    p.line(0, -5, 0, 6, k_ink, 1.5);
    p.line(-5, 1, 5, 1, k_ink, 1.5);
    p.text("STORMSCOPE", 0, -r + 12, 7, k_ink);
}

void radalt(canvas& cv, double w, double h, int type)
{
    pen p{cv, w / 2, h / 2};
    if (type == 335) {
        plate(cv, w, h);
        p.box(-18, -60, 36, 120, k_window);
        p.text("RA", 0, 64, 8, k_ink);
        return;
    }
    if (type == 336) {
        // the height 4 digits at (-26, -4), the decision height at (24, -4)
        plate(cv, w, h);
        p.window(-26, -4, 4, 8, 9);
        p.window(24, -4, 4, 8, 9);
        p.text("RA", -32, 8, 6, k_ink);
        p.text("DH", 18, 8, 6, k_ink);
        return;
    }
    const double r = std::min(w, h) / 2 - 1;
    dial(cv, w, h, r, false);
    char fig[24];
    for (int ft = 0; ft <= 500; ft += 50) {
        const bool major = ft % 100 == 0;
        std::snprintf(fig, sizeof fig, "%d", ft / 100);
        p.mark(0, 0, r - 4, radalt_needle_angle(float(ft)), major ? 10 : 6, major ? 2.0 : 1.0, major ? fig : nullptr,
               9);
    }
    for (int ft = 1000; ft <= 2500; ft += 500) {
        std::snprintf(fig, sizeof fig, "%d", ft / 100);
        p.mark(0, 0, r - 4, radalt_needle_angle(float(ft)), 10, 2.0, fig, 9);
    }
    p.text("RAD ALT", 0, -r / 2.8, 7, k_ink);
    p.text("x100 FT", 0, r / 3.5, 6, k_ink);
    // the decision-height knob at (44, -47), half size 10
    p.disc(44, -47, 10, k_key_rim);
    p.disc(44, -47, 8.5, k_key);
    p.text("DH", 44, -47, 6, k_ink);
}

void variometer(canvas& cv, double w, double h, int type)
{
    const double r = std::min(w, h) / 2 - 7;
    plate(cv, w, h);
    pen p{cv, w / 2, h / 2};
    p.disc(0, 0, r, k_rim);
    p.disc(0, 0, r - 3, {0.05, 0.05, 0.06});
    char fig[24];
    for (int v = -800; v <= 800; v += 100) {
        const bool major = v % 200 == 0;
        std::snprintf(fig, sizeof fig, "%d", std::abs(v) / 100);
        p.mark(0, 0, r - 4, vario_needle_angle(float(v)), major ? 8 : 5, major ? 2.0 : 1.0, major ? fig : nullptr, 8);
    }
    p.text("UP", -16, 14, 6, k_ink);
    p.text("DN", -16, -14, 6, k_ink);
    p.text("x100 FPM", 10, 7, 6, k_ink, 36);
    p.text(type == 397 ? "TE VARIO" : "TOTAL ENERGY", 10, -7, 6, k_ink, 36);
    // the tone switch at (44, -45), half size 10
    p.button(44, -45, 10, "TONE");
}

void suction(canvas& cv, double w, double h)
{
    const double r = std::min(w, h) / 2 - 1;
    dial(cv, w, h, r, true);
    pen p{cv, w / 2, h / 2};
    char fig[24];
    for (int k = 0; k <= 14; ++k) {
        const bool major = k % 4 == 0;
        std::snprintf(fig, sizeof fig, "%d", k / 2);
        p.mark(0, 0, r - 4, suction_needle_angle(k * 0.1f), major ? 7 : 4, major ? 1.5 : 1.0, major ? fig : nullptr,
               7);
    }
    p.arc(0, 0, suction_needle_angle(0.8f), suction_needle_angle(1.2f), r - 7, r - 4, k_green);
    p.text("SUCTION", 0, -r / 2.5, 6, k_ink);
}

void stall_lamp(canvas& cv, double w, double h)
{
    cv.fill_rect(0, 0, w, h, {0.08, 0.08, 0.08});
    cv.fill_rect(1, 1, w - 2, h - 2, {0.25, 0.08, 0.07});
    pen p{cv, w / 2, h / 2};
    p.text("STALL", 0, 0, 8, {0.55, 0.35, 0.30});
}

void clock_face(canvas& cv, double w, double h, int type)
{
    const double r = std::min(w, h) / 2 - 1;
    dial(cv, w, h, r, true);
    pen p{cv, w / 2, h / 2};
    char fig[24];
    for (int m = 0; m < 60; ++m) {
        const bool hour = m % 5 == 0;
        std::snprintf(fig, sizeof fig, "%d", m == 0 ? 12 : m / 5);
        p.mark(0, 0, r - 4, m * 6.0, hour ? 7 : 3, hour ? 2.0 : 1.0, hour ? fig : nullptr, 8);
    }
    if (type != 342) return;
    // month and day above the pivot, hours and minutes below: two-digit
    // windows in font 114 cells
    for (double y : {11.0, -22.0}) {
        p.window(-12, y, 2, 7, 11);
        p.window(2, y, 2, 7, 11);
    }
    p.text("MO  DAY", -3, 27, 5, k_ink);
    p.text("HR  MIN", -3, -28, 5, k_ink);
}

void stopwatch(canvas& cv, double w, double h, int type)
{
    plate(cv, w, h);
    pen p{cv, w / 2, h / 2};
    const double y = (type == 343 || type == 344) ? -10.0 : -25.0;
    // the time "mm:ss" from (-15, 4)
    if (type == 343 || type == 345) p.box(-19, 0, 40, 15, {0.62, 0.66, 0.55});  // a light liquid-crystal window
    else p.window(-15, 4, 5, 6, 9);
    p.button(-15, y, 8, "MODE");
    p.button(15, y, 8, "ST/SP");
}

// The sector scales of update_mini_eng: the needle pivots at (0, -40) and
// shows -30..30 degrees within the window (-33, -15) .. (33, 15).
void sector_face(canvas& cv, double w, double h, int type)
{
    plate(cv, w, h);
    pen p{cv, w / 2, h / 2};
    p.box(-31, -14, 62, 28, {0.05, 0.05, 0.06});
    const char* lo = "E";
    const char* mid = "";
    const char* hi = "F";
    const char* name = "FUEL";
    if (type == 352 || type == 353) {
        lo = "-40";
        mid = "20";
        hi = "80";
        name = type == 352 ? "OAT C" : "OAT F";
    }
    for (int k = 0; k <= 6; ++k) {
        const double a = -30.0 + 10.0 * k;
        const bool major = k % 3 == 0;
        const char* fig = k == 0 ? lo : k == 3 ? mid : k == 6 ? hi : nullptr;
        p.mark(0, -40, 52, a, major ? 6 : 3, major ? 1.5 : 1.0, fig, 6);
    }
    p.text(name, 0, -10, 5, k_ink);
}

void fuel_face(canvas& cv, double w, double h, int type)
{
    if (type == 347) {
        sector_face(cv, w, h, type);
        return;
    }
    pen p{cv, w / 2, h / 2};
    if (type == 350) {
        plate(cv, w, h);
        p.window(-19, 0, 6, 7, 11);
        p.text("LB", 32, 5, 6, k_ink);
        return;
    }
    const double r = std::min(w, h) / 2 - 1;
    dial(cv, w, h, r, true);
    if (type == 348) {
        const char* figs[5] = {"E", "1/4", "1/2", "3/4", "F"};
        for (int k = 0; k <= 8; ++k)
            p.mark(0, 0, r - 4, -135.0 + 270.0 * k / 8, k % 2 ? 5 : 9, k % 2 ? 1.0 : 2.0, k % 2 ? nullptr : figs[k / 2],
                   8);
        p.text("FUEL", 0, -r / 2.5, 8, k_ink);
        return;
    }
    // 349: the left needle pivots at (-34, 0) (E at 135, F at 45 degrees), the
    // right one at (34, 0) (E at -135, F at -45); both seen in the middle strip
    p.box(-20, -40, 42, 80, {0.05, 0.05, 0.06});
    cv.clip_rect(p.s(-20), p.t(-40), 42, 80);
    for (int k = 0; k <= 4; ++k) {
        const char* fig = k == 0 ? "E" : k == 4 ? "F" : nullptr;
        p.mark(-34, 0, 30, 135.0 - 22.5 * k, k % 2 ? 4 : 7, 1.5, fig, 6);
        p.mark(34, 0, 30, -135.0 + 22.5 * k, k % 2 ? 4 : 7, 1.5, fig, 6);
    }
    cv.unclip();
    p.text("L", -30, 30, 8, k_ink);
    p.text("R", 30, 30, 8, k_ink);
    p.text("FUEL", 0, -r + 8, 6, k_ink);
}

void thermometer(canvas& cv, double w, double h, int type)
{
    if (type != 351) {
        sector_face(cv, w, h, type);
        return;
    }
    plate(cv, w, h);
    pen p{cv, w / 2, h / 2};
    // the signed reading from (-10, -3) and its unit at (10, -3), the unit
    // button at (25, 0)
    p.box(-18, -6, 36, 13, {0.62, 0.66, 0.55});
    p.button(25, 0, 8, "C/F");
    p.text("OAT", -28, 0, 5, k_ink);
}

void hobbs(canvas& cv, double w, double h)
{
    plate(cv, w, h);
    pen p{cv, w / 2, h / 2};
    // four drums 7 apart from (-15, -6)
    p.box(-20, -8, 32, 12, k_window);
    p.text("HOURS", 0, 7, 5, k_ink);
    p.box(6, -8, 6, 12, {0.85, 0.85, 0.85});  // the tenths drum's white window
}

// ------------------------------------------------------------ sprites
void clear(canvas& cv, double s0, double t0, double s1, double t1) { cv.clear_rect(s0, t0, s1 - s0, t1 - t0); }

// A needle's rectangle made empty for new art: its pivot (s, t) and length
// toward t2.
struct needle_box {
    double s0, s1, t0, t1, sm, tp;
};
needle_box needle_clear(canvas& cv, int kind)
{
    const ins_needle_def& n = *ins_needle_of(kind);
    clear(cv, n.s1, n.t1, n.s2, n.t2);
    return {double(n.s1), double(n.s2), double(n.t1), double(n.t2), (n.s1 + n.s2) / 2.0,
            n.t1 + (n.t2 - n.t1) * double(n.rat)};
}

void polygon(canvas& cv, std::initializer_list<std::pair<double, double>> pts, rgb c)
{
    cairo_new_path(cv.cr);
    bool first = true;
    for (const auto& [s, t] : pts) {
        if (first) cairo_move_to(cv.cr, s, cv.y(t));
        else cairo_line_to(cv.cr, s, cv.y(t));
        first = false;
    }
    cairo_close_path(cv.cr);
    cv.colour(c);
    cairo_fill(cv.cr);
}

}  // namespace

bool dk_ecam_gauge_face(canvas& cv, int type, double w, double h)
{
    if (in(type, 188, 190)) glass_screen(cv, w, h);
    else if (in(type, 193, 205)) ecam_screen(cv, type, w, h);
    else if (in(type, 206, 210)) {
        plate(cv, w, h);
        pen p{cv, w / 2, h / 2};
        // the name above the middle row, where the lit sprite's lamp bar runs
        p.button(0, 0, k_page_button, "");
        p.text(k_pages[type - 206], 0, 5, 6, k_ink, 18);
    } else if (type == 329 || type == 330) gmeter(cv, w, h, type);
    else if (type == 332) stormscope(cv, w, h);
    else if (in(type, 334, 336)) radalt(cv, w, h, type);
    else if (type == 337 || type == 397) variometer(cv, w, h, type);
    else if (type == 338) suction(cv, w, h);
    else if (type == 339) stall_lamp(cv, w, h);
    else if (in(type, 340, 342)) clock_face(cv, w, h, type);
    else if (in(type, 343, 346)) stopwatch(cv, w, h, type);
    else if (in(type, 347, 350)) fuel_face(cv, w, h, type);
    else if (in(type, 351, 353)) thermometer(cv, w, h, type);
    else if (type == 354) hobbs(cv, w, h);
    else return false;
    return true;
}

void dk_ecam_gauge_sprites(canvas& cv, int sheet)
{
    if (sheet == 0) {
        // the lit selectors (206..210): a bright frame round the page name on
        // the face's button (half size 10), clear about it: selectors stand
        // 21 apart, closer than the sprite is wide
        const ins_handle_def sel = ins_handle_of(206, 0);
        clear(cv, sel.s - sel.ds, sel.t - sel.dt, sel.s + sel.ds, sel.t + sel.dt);
        const double s0 = sel.s - k_page_button, t0 = sel.t - k_page_button;
        const double s1 = sel.s + k_page_button, t1 = sel.t + k_page_button;
        cv.frame_rect(s0, t0, s1 - s0, t1 - t0, 2, {1, 1, 1});
        cv.fill_rect(s0 + 5, sel.t - 1, s1 - s0 - 10, 2, {1, 1, 1});
        // the stall lamp lit
        const ins_handle_def st = ins_handle_of(339, 0);
        const double a0 = st.s - st.ds, b0 = st.t - st.dt;
        cv.fill_rect(a0, b0, 2 * st.ds, 2 * st.dt, {0.95, 0.25, 0.20});
        pen p{cv, st.s, st.t};
        p.text("STALL", 0, 0, 8, {1.0, 0.95, 0.85});
        // the tone switch lit (337, 397): a green lamp on the button
        const ins_handle_def tone = ins_handle_of(337, 0);
        const double c0 = tone.s - tone.ds, d0 = tone.t - tone.dt;
        cv.fill_rect(c0, d0, 2 * tone.ds, 2 * tone.dt, {0.10, 0.10, 0.10});
        cv.fill_rect(c0 + 1, d0 + 1, 2 * tone.ds - 2, 2 * tone.dt - 2, k_key_rim);
        pen q{cv, tone.s, tone.t};
        q.disc(0, 0, tone.ds - 5, k_green);
        q.text("ON", 0, 0, 7, {0.02, 0.10, 0.03});
        return;
    }
    // the screen pointer (53): a solid triangle pointing up from its pivot
    {
        const needle_box b = needle_clear(cv, 53);
        polygon(cv, {{b.s0, b.t0}, {b.s1, b.t0}, {b.sm, b.t1}}, {1, 1, 1});
    }
    // the orbiter's symbols: predicted positions (55) as rings, the trail
    // (56) as diamonds, the aircraft (57) and the orbiter (58) as plan shapes
    {
        const needle_box b = needle_clear(cv, 55);
        pen p{cv, b.sm, (b.t0 + b.t1) / 2};
        p.ring(0, 0, 5, {1, 1, 1}, 2.0);
        p.disc(0, 0, 1.5, {1, 1, 1});
    }
    {
        const needle_box b = needle_clear(cv, 56);
        const double tm = (b.t0 + b.t1) / 2;
        polygon(cv, {{b.sm, tm + 5}, {b.sm + 5, tm}, {b.sm, tm - 5}, {b.sm - 5, tm}}, {1, 1, 1});
    }
    for (int kind : {57, 58}) {
        const needle_box b = needle_clear(cv, kind);
        const double tm = (b.t0 + b.t1) / 2, sm = b.sm;
        const double span = kind == 57 ? 7 : 5;
        polygon(cv, {{sm, tm + 7}, {sm + 1.5, tm + 2}, {sm + span, tm - 3}, {sm + span, tm - 5}, {sm + 1.5, tm - 3},
                     {sm + 3, tm - 7}, {sm - 3, tm - 7}, {sm - 1.5, tm - 3}, {sm - span, tm - 5}, {sm - span, tm - 3},
                     {sm - 1.5, tm + 2}},
                {1, 1, 1});
    }
    // the decision-height bug (72): a notch at the far end of its strip
    {
        const needle_box b = needle_clear(cv, 72);
        // a dark stem to the pivot, unseen on the dial
        cv.fill_rect(b.sm - 1, b.t0, 2, b.t1 - b.t0 - 4, {0.06, 0.06, 0.07});
        polygon(cv, {{b.s0, b.t1}, {b.s1, b.t1}, {b.s1, b.t1 - 8}, {b.sm, b.t1 - 4}, {b.s0, b.t1 - 8}},
                {0.95, 0.55, 0.10});
    }
    // the hands and needles: white blades, the second hand red, the radio
    // altimeter's and the g-meter's with a bright tip
    const struct { int kind; rgb c; } k_blades[] = {
        {50, k_ink}, {51, k_ink}, {52, k_red}, {66, k_ink}, {67, k_ink}, {71, k_ink}, {73, k_ink}, {74, k_ink},
    };
    for (const auto& k : k_blades) {
        const needle_box b = needle_clear(cv, k.kind);
        const double hw = (b.s1 - b.s0) / 2;
        // tail, widest at the pivot, tapering to the tip
        polygon(cv, {{b.sm, b.t1}, {b.sm + hw * 0.9, b.tp}, {b.sm + hw * 0.3, b.t0}, {b.sm - hw * 0.3, b.t0},
                     {b.sm - hw * 0.9, b.tp}},
                k.c);
        if (k.kind == 71 || k.kind == 74) {
            const double tip = b.t1 - (b.t1 - b.tp) * 0.15;
            polygon(cv, {{b.sm, b.t1}, {b.sm + hw * 0.5, tip}, {b.sm - hw * 0.5, tip}}, k_yellow);
        }
    }
}
