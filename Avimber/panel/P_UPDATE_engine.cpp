// The panel's engine gauges, the generic needle gauge, the fixed-face airspeed law and the EFIS engine readouts.
#include "P_UPDATE_engine.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "FUNCT.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"
#include "KQ_PANEL_LAWS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "P_UTILS.h"
#include "P_UTILS_tapes.h"

eng_gauge_memory egm{};

namespace {

constexpr int k_failed = 6;
constexpr float k_texel = 1.0f / 512.0f;
constexpr float k_t1 = 98.0f / 512.0f, k_t2 = 108.0f / 512.0f;  // atlas rows of the tick sprite
constexpr int k_ticks_max = 400;
constexpr double k_pi = kq_pi;

bool in(int t, int lo, int hi) { return t >= lo && t <= hi; }
double fin(double v) { return std::isfinite(v) ? v : 0.0; }

// The kind of an engine gauge: 0 RPM, 1 N1, 2 MP, 3 EPR, 4 TRQ, 5 FF, 6 ITT;
// the two engine-and-rotor dials are RPM gauges; -1 for none.
int eng_kind(int t)
{
    if (in(t, 294, 321)) return (t - 294) % 7;
    if (t == 322 || t == 323) return 0;
    return -1;
}

// The value at v interpolated between (lo, e_lo) and (hi, e_hi), clamped
// to the ends unless extrap.
double scale_at(const eng_scale& s, double v, bool extrap)
{
    if (s.hi == s.lo) return s.e_lo;
    double e = s.e_lo + (s.e_hi - s.e_lo) * (v - s.lo) / (s.hi - s.lo);
    if (!extrap) e = std::clamp(e, std::min(s.e_lo, s.e_hi), std::max(s.e_lo, s.e_hi));
    return fin(e);
}

// The value at an angle or position (the inverse of scale_at).
double value_at(const eng_scale& s, double e)
{
    if (s.e_hi == s.e_lo) return s.lo;
    return s.lo + (s.hi - s.lo) * (e - s.e_lo) / (s.e_hi - s.e_lo);
}

// A double limited to what an int holds.
int to_int(double v) { return int(std::clamp(fin(v), -2.0e9, 2.0e9)); }

void fatal(const char* what)
{
    MACIBM_alert(0, what, "", "", "", 16);
}

// A quad strip of an arc from angle a1 to a2 (radians, clockwise from up)
// at radii r1..r2 about (cx, cy).
void arc(int col, float cx, float cy, double a1, double a2, float r1, float r2)
{
    if (!std::isfinite(a1) || !std::isfinite(a2) || a2 < a1) return;
    OGL_setstate(3, 0, 5, 7, 8, 11, 13);
    OGL_setcolorINDEX(col, 1.0f);
    glBegin(GL_QUAD_STRIP);
    int n = 0;
    for (double a = a1;; a += 0.1) {
        if (a > a2) a = a2;
        const float s = float(std::sin(a)), c = float(std::cos(a));
        glVertex2f(cx + r1 * s + mnw.win_x, cy + r1 * c + mnw.win_y);
        glVertex2f(cx + r2 * s + mnw.win_x, cy + r2 * c + mnw.win_y);
        if (a >= a2 || ++n > 200) break;
    }
    glEnd();
}

// A single glyph of a scale label.
void glyph(int col, float x, float y, char c, int font)
{
    const char s[2] = {c, 0};
    OGL_string(col, x, y, s, 9999.0f, font);
}

// A scale label's anchor for its point (lx, ly): the point rounded to whole
// units, 5 units lower, moved left by 8, 5 or 2 for three, two or one digits.
void label_anchor(int digits, float lx, float ly, float* ax, float* ay)
{
    *ax = std::round(lx) - (digits == 3 ? 8.0f : digits == 2 ? 5.0f : 2.0f);
    *ay = std::round(ly) - 5.0f;
}

// The cells a scale label covers, drawn from its anchor: glyph cells 11
// high from 2 under the anchor (the text origin) and 5 apart, each 5 wide in
// font 116 and 7 in font 117; a dotted scale's "." at (2, -2) from the anchor.
struct label_cells {
    float x1, y1, x2, y2;
};

label_cells label_cells_at(int font, int digits, bool dot, float lx, float ly)
{
    float ax = 0.0f, ay = 0.0f;
    label_anchor(digits, lx, ly, &ax, &ay);
    const float w = font == 116 ? 5.0f : 7.0f;
    label_cells c = {ax, ay - 2.0f, ax + 5.0f * float(digits - 1) + w, ay + 9.0f};
    if (dot) {
        c.y1 -= 2.0f;
        c.x2 = std::max(c.x2, ax + 2.0f + w);
    }
    return c;
}

// A scale label's point moved as little as needed, in quarter units, so that
// its glyph cells keep 1.5 units clear of the ticks: on a linear gauge right
// of the ticks; on a round gauge whose labels lie outside the tick ring,
// outward beyond the ticks' outer ends; on one whose labels lie inside it,
// along the radius within 8 units, the cells within the ring and off the
// airspeed dials' unit plate (x -10..10, y 21..29 about the centre). A label
// already clear stays at its point, and so does one that no place in reach
// clears. A dial that shares its screen with neighbours has a room (half
// widths room_x, room_y about its centre; 0 for none) whose edge its
// labels keep a unit inside, so that facing labels of two dials stay
// apart: a label moving outward stops there when the ticks are not cleared
// by then, and one whose point already lies beyond it moves inward, over
// the ticks' ends if need be, up to 8 units.
void label_clear_of_ticks(int font, int digits, bool dot, bool round, bool plate, float r_tick, float len,
                          float r_label, float sn, float cs, float dx, float dy, float u, float room_x, float room_y,
                          float* lx, float* ly)
{
    const float gap = 1.5f * u;
    constexpr int k_out_steps = 80, k_in_steps = 32;  // 20 units out, 8 either way inside the ring
    if (!round) {
        // the ticks run from 1 to 1 + len right of the centre
        for (int n = 0; n <= k_out_steps; ++n) {
            const float x = *lx + 0.25f * float(n);
            if (label_cells_at(font, digits, dot, x, *ly).x1 >= dx + 1.0f * u + len + gap) {
                *lx = x;
                return;
            }
        }
        return;
    }
    const bool outer = r_label >= r_tick;
    auto clear = [&](float r) {
        const label_cells c = label_cells_at(font, digits, dot, dx + r * sn, dy + r * cs);
        const float x1 = c.x1 - dx, x2 = c.x2 - dx, y1 = c.y1 - dy, y2 = c.y2 - dy;
        if (outer) {
            // the cells' nearest point beyond the ticks' outer ends
            const float nx = std::clamp(0.0f, x1, x2), ny = std::clamp(0.0f, y1, y2);
            const float R = r_tick + len + gap;
            return nx * nx + ny * ny >= R * R;
        }
        const float R = r_tick - gap, fx = std::max(-x1, x2), fy = std::max(-y1, y2);
        if (fx * fx + fy * fy > R * R) return false;
        return !(plate && x1 < 10.0f * u && x2 > -10.0f * u && y1 < 29.0f * u && y2 > 21.0f * u);
    };
    auto in_room = [&](float r) {
        if (room_x <= 0.0f || room_y <= 0.0f) return true;
        const label_cells c = label_cells_at(font, digits, dot, dx + r * sn, dy + r * cs);
        return std::max(dx - c.x1, c.x2 - dx) <= room_x - 1.0f && std::max(dy - c.y1, c.y2 - dy) <= room_y - 1.0f;
    };
    if (outer && !in_room(r_label)) {
        for (int n = 1; n <= k_in_steps; ++n) {
            const float r = r_label - 0.25f * float(n);
            if (r < 0.0f || !in_room(r)) continue;
            *lx = dx + r * sn;
            *ly = dy + r * cs;
            return;
        }
        return;
    }
    float last_in_room = -1.0f;
    for (int n = 0; n <= (outer ? k_out_steps : 2 * k_in_steps); ++n) {
        // outside the ring only outward; inside it nearest first, inward first
        const float step = outer ? float(n) : (n % 2 ? -float(n + 1) / 2.0f : float(n) / 2.0f);
        const float r = r_label + 0.25f * step;
        if (outer && !in_room(r)) break;  // further out leaves the room further
        if (outer) last_in_room = r;
        if (r < 0.0f || !clear(r)) continue;
        *lx = dx + r * sn;
        *ly = dy + r * cs;
        return;
    }
    if (last_in_room > r_label) {
        *lx = dx + last_in_room * sn;
        *ly = dy + last_in_room * cs;
    }
}

}  // namespace

float ret_ff_max(int en)
{
    if (en < 0 || en >= 8) return 0.001f;
    const acft_struct& a = pln[0];
    switch (a.en_type[en]) {
    case EN_TYPE_RECIP_CARB:
    case EN_TYPE_RECIP_INJECTED:
    case EN_TYPE_TURBINE: return fuelburn_kgpersec(a.pmax, en);
    case EN_TYPE_JET:
    case EN_TYPE_FAN_JET: return fuelburn_kgpersec(a.burnerinc > 1.0f ? a.tmax * 3.0f : a.tmax, en);
    case EN_TYPE_ROCKET:
    case EN_TYPE_TIP_ROCKET: return fuelburn_kgpersec(a.fmax_opt, en);
    default: return 0.001f;
    }
}

float a_of_v(float vel)
{
    const float ang = a_of_v(ins_type, vel);
    if (std::isnan(ang)) {
        fatal("Bad a_of_v ins_type!");
        return 0.0f;
    }
    return ang;
}

void eng_tick_steps(double span, double* minor, double* major, double* divisor)
{
    struct row { double at, minor, major, div; };
    static const row k_rows[] = {
        {40000000, 2000000, 10000000, 100000}, {20000000, 1000000, 5000000, 100000},
        {8000000, 500000, 2000000, 100000},    {4000000, 200000, 1000000, 10000},
        {2000000, 100000, 500000, 10000},      {800000, 50000, 200000, 10000},
        {400000, 20000, 100000, 1000},         {200000, 10000, 50000, 1000},
        {80000, 5000, 20000, 1000},            {40000, 2000, 10000, 1000},
        {20000, 1000, 5000, 1000},             {8000, 500, 2000, 100},
        {4000, 200, 1000, 100},                {2000, 100, 500, 100},
        {800, 50, 200, 100},                   {400, 20, 100, 10},
        {200, 10, 50, 10},                     {80, 5, 20, 10},
        {40, 2, 10, 10},                       {20, 1, 5, 1},
        {8, 0.5, 2, 1},                        {4, 0.2, 1, 1},
        {2, 0.1, 0.5, 0.1},
    };
    for (const row& r : k_rows) {
        if (span >= r.at) {
            *minor = r.minor;
            *major = r.major;
            *divisor = r.div;
            return;
        }
    }
    *minor = 0.05;
    *major = 0.2;
    *divisor = 0.1;
}

bool eng_gauge_scale(int t, int en, int ec_type, eng_scale* s)
{
    const acft_struct& a = pln[0];
    const float u = ins_size;
    const double uu = a.asi_kts ? 1.0 : double(con.nm_to_sm);
    const bool ecam = ec_type != 0;
    const int kind = eng_kind(t);
    s->round = (in(t, 74, 86)) || in(t, 294, 307) || t == 322 || t == 323 || t == 440;
    s->e_lo = s->round ? -135.0 : (ecam ? -40.0 * u : -48.0 * u);
    s->e_hi = s->round ? 135.0 : (ecam ? 60.0 * u : 33.0 * u);
    int cus = -1;
    double dlo = 0.0, dhi = 1.0;  // the kind's range when a design value is not a number
    if (kind >= 0) {
        switch (kind) {
        case 0:
            s->lo = 0.0;
            s->hi = double(a.RSC_redline_eng) * con.rsctorpm * 1.2;
            cus = 4;
            dhi = 3000.0;
            break;
        case 1: s->lo = 0.0; s->hi = 100.0; cus = 5; dhi = 100.0; break;
        case 2: s->lo = 0.0; s->hi = a.mpmax; cus = 7; dhi = 30.0; break;
        case 3: {
            const int planet = intlim(mnw.planet, 0, CON_PLANET_DIM - 1);
            s->lo = 1.0;
            s->hi = 1.0 + double(a.tmax) / double(a.face_jet) / double(con.planet_Psl[planet]);
            cus = 8;
            dlo = 1.0;
            dhi = 2.0;
            break;
        }
        case 4: s->lo = 0.0; s->hi = 100.0; cus = 9; dhi = 100.0; break;
        case 5:
            s->lo = 0.0;
            s->hi = double(ret_ff_max(intlim(en, 0, 7))) * con.kgstolbs * 3600.0;
            cus = 10;
            dhi = 1000.0;
            break;
        default: s->lo = 0.0; s->hi = 800.0; cus = 11; dhi = 800.0; break;
        }
    } else if (t == 86) {
        s->lo = 0.0;
        s->hi = std::round((double(a.Mmo) + 0.1) * 10.0) / 10.0;
        s->e_lo = 0.0;
        s->e_hi = 330.0;
        cus = 1;
    } else if (t == 440) {
        s->lo = -1000.0;
        s->hi = 1000.0;
        s->e_lo = 110.0;
        s->e_hi = 440.0;
        cus = 2;
        dlo = -1000.0;
        dhi = 1000.0;
    } else if (in(t, 74, 79)) {
        s->lo = 0.0;
        s->hi = 1.0;
    } else if (in(t, 80, 85)) {
        s->lo = a.vectEQ ? 0.0 : std::clamp(std::round((double(a.Vso) * uu - 20.0) / 10.0) * 10.0, 0.0, 9999.0);
        s->hi = std::clamp(std::round((double(a.Vne) * uu + 20.0) / 10.0) * 10.0, 0.0, 9999.0);
        s->e_lo = 0.0;
        s->e_hi = 330.0;
        cus = 0;
        dhi = 200.0;
    } else {
        return false;
    }
    if (!std::isfinite(s->lo) || !std::isfinite(s->hi)) {
        s->lo = dlo;
        s->hi = dhi;
    }
    if (cus >= 0 && a.cus_rnd_use[cus]) {
        const double lo = a.cus_rnd_lo_val[cus], hi = a.cus_rnd_hi_val[cus];
        const double elo = a.cus_rnd_lo_ang[cus], ehi = a.cus_rnd_hi_ang[cus];
        if (std::isfinite(lo) && std::isfinite(hi) && std::isfinite(elo) && std::isfinite(ehi)) {
            s->lo = lo;
            s->hi = hi;
            s->e_lo = s->round ? elo : elo * u;
            s->e_hi = s->round ? ehi : ehi * u;
        }
    }
    if (s->hi < s->lo + 1.0) s->hi = s->lo + 1.0;
    return true;
}

namespace {

// The caption of an ECAM engine dial of a kind 0 to 5: its short name above the dial.
void eng_caption(int kind, bool round, float dx, float dy)
{
    static const char* const k_cap[6] = {"RPM", "N1", "MPR", "EPR", "TRQ", "FF"};
    const float x = dx - ((kind == 1 || kind == 5) ? 6.0f : 9.0f);
    const float y = dy - (round ? 20.0f : 49.0f) * ins_size;
    OGL_string(61, x, y, k_cap[kind], 9999.0f, 107);
}

// The unit plate of a round airspeed dial: knots or miles an hour.
void eng_asi_plate(bool kts, float dx, float dy)
{
    const float u = ins_size;
    const float t1 = (kts ? 114.0f : 122.0f) * k_texel, t2 = t1 + 8.0f * k_texel;
    const float s1 = 26.0f * k_texel, s2 = 46.0f * k_texel;
    const float x1 = dx - 10.0f * u, x2 = dx + 10.0f * u, y1 = dy + 21.0f * u, y2 = dy + 29.0f * u;
    OGL_2dquad(lin_tex(), 0, 1.0f, x1, y1, s1, t1, x1, y2, s1, t2, x2, y2, s2, t2, x2, y1, s2, t1, 1, 7, 8);
}

// How a dial's ticks lie: the value of the first tick and of the scale's
// end, the minor and major steps and the labels' divisor; the ticks' radius
// (or offset), length and half width, the labels' radius, and k the size of
// an airspeed or climb dial's ticks against an engine dial's.
struct dial_ticks {
    double v_start;
    int v_end;
    double minor, major, divisor;
    float r_tick, len, hw, r_label, k;
};

// The ticks of a dial's scale (big: an airspeed or climb dial; whole_labels:
// labels in whole units); the scale's low end moves to a major step.
dial_ticks eng_tick_layout(eng_scale& sc, bool big, bool whole_labels)
{
    const float u = ins_size;
    dial_ticks tk;
    tk.k = big ? 1.5f : 1.0f;
    const int s0 = to_int(sc.e_lo);
    const int s1 = std::clamp(to_int(sc.e_hi), s0, s0 + 360);
    const int v_start0 = to_int(value_at(sc, s0));
    tk.v_end = to_int(value_at(sc, s1));
    double span = double(tk.v_end) - double(v_start0);
    if (sc.round) {
        double sweep = std::fmod(double(s1 - s0), 360.0);
        if (sweep < 0.0) sweep += 360.0;
        span *= sweep / 330.0;
    }
    tk.minor = 0.05, tk.major = 0.2, tk.divisor = 0.1;
    eng_tick_steps(span, &tk.minor, &tk.major, &tk.divisor);
    if (whole_labels) tk.divisor = 1.0;
    sc.lo = std::round(sc.lo / tk.major) * tk.major;
    tk.v_start = double(to_int(std::round(double(v_start0) / tk.major) * tk.major));
    tk.r_tick = big ? 42.0f * u : 15.0f * u;
    tk.len = 10.0f * tk.k * u, tk.hw = tk.k * u;
    tk.r_label = big ? 35.0f * u : 27.0f * u;
    return tk;
}

// The airspeed arcs of the adaptive dials
void eng_asi_arcs(const eng_scale& sc, float dx, float dy)
{
    const acft_struct& a = pln[0];
    const float u = ins_size;
    const float uu = a.asi_kts ? 1.0f : con.nm_to_sm;
    auto ang = [&](float v) { return scale_at(sc, double(v) * uu, true) * kq_degtorad; };
    if (a.ac_type == 0) {
        arc(3, dx, dy, ang(a.Vno), ang(a.Vne), 49 * u, 52 * u);
        arc(1, dx, dy, ang(a.Vs), ang(a.Vno), 49 * u, 52 * u);
        arc(0, dx, dy, ang(a.Vso), ang(a.Vfe), 51 * u, 54 * u);
    }
    const double vne = ang(a.Vne);
    arc(7, dx, dy, vne - 0.06, vne + 0.06, 49 * u, 54 * u);
    if (a.ac_type == 0 && a.num_engines > 1) {
        arc(7, dx, dy, ang(a.Vmca) - 0.06, ang(a.Vmca) + 0.06, 49 * u, 54 * u);
        arc(4, dx, dy, ang(a.Vyse) - 0.06, ang(a.Vyse) + 0.06, 49 * u, 54 * u);
    }
}

// The engine-speed arcs of the round RPM dials
void eng_rpm_arcs(const eng_scale& sc, float dx, float dy)
{
    const acft_struct& a = pln[0];
    const float u = ins_size;
    auto ang = [&](float rsc) { return scale_at(sc, double(rsc) * con.rsctorpm, false) * kq_degtorad; };
    arc(1, dx, dy, ang(a.RSC_mingreen_eng), ang(a.RSC_maxgreen_eng), 19 * u, 22 * u);
    const double red = ang(a.RSC_redline_eng);
    arc(7, dx, dy, red - 0.1, red + 0.1, 16 * u, 22 * u);
}

// The label of the major tick of value v, at its point (lx, ly) moved clear
// of the ticks (sn, cs: the tick's direction on a round dial); big: an
// airspeed or climb dial's font; plate: a dial with the unit plate; ecam:
// a dial that shares the ECAM page.
void eng_tick_label(double v, const dial_ticks& tk, int col, bool big, bool round, bool plate, bool ecam, float dx,
                    float dy, float lx, float ly, float sn, float cs)
{
    double L = v / tk.divisor;
    const bool dot = tk.v_end < 10;
    if (dot) L *= 100.0;
    L = std::fabs(L);
    const int font = big ? 116 : 117;
    const int digits = L >= 100.0 ? 3 : L >= 10.0 ? 2 : 1;
    // the ECAM page's dials share its screen
    const float room_x = ecam ? k_ecam_dial_pitch_x / 2.0f : 0.0f;
    const float room_y = ecam ? k_ecam_dial_pitch_y / 2.0f : 0.0f;
    label_clear_of_ticks(font, digits, dot, round, plate, tk.r_tick, tk.len, tk.r_label, sn, cs, dx, dy, ins_size,
                         room_x, room_y, &lx, &ly);
    float ax = 0.0f, ay = 0.0f;
    label_anchor(digits, lx, ly, &ax, &ay);
    if (dot) glyph(col, ax + 2.0f, ay - 2.0f, '.', font);
    const int n = to_int(L + 0.0001);
    const int d[3] = {n / 100 % 10, n / 10 % 10, n % 10};
    for (int j = 3 - digits; j < 3; ++j) glyph(col, ax + 5.0f * float(j - (3 - digits)), ay, char('0' + d[j]), font);
}

// The ticks of a dial's scale, round or straight, and the major ones' labels
void eng_ticks(const eng_scale& sc, const dial_ticks& tk, int col, bool big, bool plate, bool ecam, float dx, float dy)
{
    const float u = ins_size;
    const float r_tick = tk.r_tick, len = tk.len, hw = tk.hw;
    for (int i = 0; i < k_ticks_max; ++i) {
        const double v = tk.v_start + double(i) * tk.minor;
        if (!(v < double(tk.v_end) + tk.minor)) break;
        const double q = v / tk.major;
        const double whole = std::trunc(q + 0.00001 * (v > 0 ? 1 : v < 0 ? -1 : 0));
        const bool is_major = std::fabs(q - whole) < 0.00002;
        const float ts1 = (is_major ? 330.0f : 338.0f) * k_texel, ts2 = (is_major ? 333.0f : 341.0f) * k_texel;
        const double e = scale_at(sc, v, false);
        float lx = 0.0f, ly = 0.0f, l_sn = 0.0f, l_cs = 0.0f;
        if (sc.round) {
            const float r = float(e * kq_degtorad), sn = std::sin(r), cs = std::cos(r);
            // across the radius by the half width, along it from r_tick outward
            auto P = [&](float along, float across, float* x, float* y) {
                *x = dx + along * sn + across * cs;
                *y = dy + along * cs - across * sn;
            };
            float x1, y1, x2, y2, x3, y3, x4, y4;
            P(r_tick, -hw, &x1, &y1);
            P(r_tick + len, -hw, &x2, &y2);
            P(r_tick + len, hw, &x3, &y3);
            P(r_tick, hw, &x4, &y4);
            OGL_2dquad(lin_tex(), col, 1.0f, x1, y1, ts1, k_t1, x2, y2, ts1, k_t2, x3, y3, ts2, k_t2, x4, y4, ts2,
                       k_t1, 1, 7, 8);
            lx = dx + tk.r_label * sn;
            ly = dy + tk.r_label * cs;
            l_sn = sn;
            l_cs = cs;
        } else {
            const float y = dy + float(e);
            const float x1 = dx + 1.0f * u, x2 = dx + (1.0f + 10.0f * tk.k) * u;
            OGL_2dquad(lin_tex(), col, 1.0f, x1, y - hw, ts1, k_t1, x2, y - hw, ts1, k_t2, x2, y + hw, ts2, k_t2,
                       x1, y + hw, ts2, k_t1, 1, 7, 8);
            lx = dx + 16.0f * u;
            ly = y;
        }
        if (is_major) eng_tick_label(v, tk, col, big, sc.round, plate, ecam, dx, dy, lx, ly, l_sn, l_cs);
    }
}

// The airspeed needles (and the Mach dial's) of gauge t, the maximum
// operating speed's bar and the drum of the tape dials
void eng_asi_needles(int t, const eng_scale& sc, float dx, float dy)
{
    const acft_struct& a = pln[0];
    const flit_struct& f = flt[0];
    const float uu = a.asi_kts ? 1.0f : con.nm_to_sm;
    const bool is_mach = t == 86;
    const bool pitot_failed = f.fail_stat[1] == k_failed || (f.frm_ice > 0.1f && !set.pitot_heat_on);
    if (!pitot_failed) {
        egm.n_vel_ind = float(fin(f.v_ind * uu));
        egm.n_mach_no = float(fin(f.machno));
    }
    const double vmo = std::clamp(fin(double(a.Mmo) * atm.spd_snd * std::sqrt(std::max(0.0f, atm.sigma)) *
                                      con.msctokts * (a.asi_kts ? 1.0 : con.nm_to_sm)),
                                  0.0, std::max(0.0, fin(a.Vne)));
    if (in(t, 80, 86)) {
        egm.n_ang_asi = float(scale_at(sc, is_mach ? egm.n_mach_no : egm.n_vel_ind, false));
        egm.n_ang_bar = float(scale_at(sc, is_mach ? double(a.Mmo) : vmo, false));
    } else {
        const int save = ins_type;
        ins_type = t;
        egm.n_ang_asi = a_of_v(egm.n_vel_ind);
        egm.n_ang_bar = a_of_v(float(vmo));
        ins_type = save;
    }
    if (t == 77 || t == 79 || t == 81 || t == 83 || t == 85)
        plot_solid_tape_group(dx - 10.0f, dy - 21.0f, egm.n_vel_ind, 3);
    if (sc.round && a.ac_type == 0 && a.en_type[0] >= EN_TYPE_TURBINE) plot_INS_needle(dx, dy, egm.n_ang_bar, 17);
    const bool long_needle = in(t, 76, 79) || in(t, 82, 85);
    plot_INS_needle(dx, dy, egm.n_ang_asi, long_needle ? 16 : 15);
}

// The climb dial's needle, the climb rate smoothed over a frame
void eng_vvi_needle(const eng_scale& sc, float dx, float dy)
{
    const flit_struct& f = flt[0];
    if (f.fail_stat[6] != k_failed) {
        const float prd = fltlim(mnw.prd, 0.0f, 1.0f);
        egm.vvi = float(fin(f.vh_ind * con.msctofpm * prd + egm.vvi * (1.0f - prd)));
    }
    plot_INS_needle(dx, dy, float(scale_at(sc, egm.vvi, false)), 26);
}

// An engine gauge's reading: the value, the drum's factor and the digits
// (dig in all, dec of them after the point) its counters show.
struct eng_reading {
    double value, drum;
    int dig, dec;
};

// The reading of an engine gauge of a kind (0 RPM .. 6 ITT) for engine en
eng_reading eng_value(int kind, int en)
{
    const acft_struct& a = pln[0];
    const flit_struct& f = flt[0];
    double value = 0.0, drum = 1.0;
    int dig = 4, dec = 0;
    switch (kind) {
    case 0: value = f.ENGN_tacrad[en] * con.rsctorpm; break;
    case 1: value = f.ENGN_N1_[en]; dig = 3; break;
    case 2: value = f.ENGN_MPR[en]; dig = 3; dec = 1; drum = 10.0; break;
    case 3: value = f.ENGN_EPR[en]; dig = 3; dec = 2; drum = 10.0; break;
    case 4: value = f.ENGN_TRQ[en] / std::max(a.trq_max_eng, 1.0f) * 100.0; dig = 3; break;
    case 5: value = double(f.ENGN_FF_[en]) * con.kgstolbs * 3600.0; break;
    default: value = f.ENGN_ITT[en] * 700.0; break;
    }
    return {fin(value), drum, dig, dec};
}

// An engine gauge t showing its reading r for engine en: a needle, a drum,
// a bar or a number as its form is
void eng_value_show(int t, int ec_type, int col, const eng_scale& sc, const eng_reading& r, int en, float dx,
                    float dy)
{
    const acft_struct& a = pln[0];
    const flit_struct& f = flt[0];
    const float u = ins_size;
    const bool is_ecam = ec_type != 0;
    const double value = r.value;
    const int dig = r.dig;
    const float ang = float(scale_at(sc, value, false));
    if (in(t, 294, 300)) {
        plot_INS_needle(dx, dy, ang, is_ecam ? 54 : 68);
    } else if (in(t, 301, 307)) {
        plot_solid_tape_group(dx - 3.0f * dig, dy - 22.0f, float(value * r.drum), dig);
        plot_INS_needle(dx, dy, ang, 69);
    } else if (in(t, 308, 314)) {
        if (ec_type == 0) plot_solid_tape_group(dx - 3.0f * dig, dy + 43.0f, float(value * r.drum), dig);
        const float x1 = (dx - 2.0f) * u, x2 = (dx + 2.0f) * u;
        const float y1 = dy + float(sc.e_lo), y2 = dy + ang;
        const panel_texel_box& b = PANEL_TAPE_BAR;
        const float s1 = b.s1 * k_texel, s2 = b.s2 * k_texel, t1 = b.t1 * k_texel, t2 = b.t2 * k_texel;
        OGL_2dquad(near_tex(), 61, 1.0f, x1, y1, s1, t1, x1, y2, s1, t2, x2, y2, s2, t2, x2, y1, s2, t1, 1, 7, 8);
    } else if (in(t, 315, 321)) {
        if (esys_working()) OGL_number(col, dx - 3.0f * dig + 3.0f, dy - 4.0f, float(value), dig, r.dec, 0, 115);
    } else if (t == 322) {
        plot_INS_needle(dx, dy, ang, 68);
        const float rotor = float(scale_at(sc, fin(double(f.POINT_tacrad[en]) * con.rsctorpm * a.gear_rat), false));
        const int n = intlim(a.num_engines, 0, FLT_ENGN_DIM);
        for (int e = 0; e < n; ++e) plot_INS_needle(dx, dy, rotor, 68);
    } else if (t == 323) {
        plot_INS_needle(dx, dy, ang, 69);
        plot_INS_needle(dx, dy, float(scale_at(sc, fin(double(f.POINT_tacrad[1]) * con.rsctorpm * 10.0), false)), 68);
    }
}

}  // namespace

void update_eng_asi(int t, float dx, float dy, int en, int ec_type)
{
    eng_scale sc{};
    en = intlim(en, 0, FLT_ENGN_DIM - 1);
    if (!eng_gauge_scale(t, en, ec_type, &sc)) {
        fatal("Bad update_eng_asi argument!");
        return;
    }
    const bool is_asi = in(t, 74, 86), is_vvi = t == 440, is_mach = t == 86;
    const bool is_ecam = ec_type != 0;
    const int kind = eng_kind(t);
    bool draw_scale = false;
    if (ec_type == 0) draw_scale = (in(t, 80, 86) || (!is_asi && !in(t, 308, 321))) && !set.has_panel[0];
    else if (ec_type == 1) draw_scale = true;
    const int col = is_ecam ? 61 : 0;

    if (ec_type == 1 && kind >= 0 && kind <= 5) eng_caption(kind, sc.round, dx, dy);
    if (is_asi && !is_mach) eng_asi_plate(pln[0].asi_kts != 0, dx, dy);
    if (draw_scale) {
        const bool big = is_asi || is_vvi;
        const dial_ticks tk = eng_tick_layout(sc, big, is_asi || kind == 1 || kind == 2 || kind == 3 || kind == 4);
        if (in(t, 80, 85)) eng_asi_arcs(sc, dx, dy);
        if (t == 294 || t == 301 || t == 322 || t == 323) eng_rpm_arcs(sc, dx, dy);
        eng_ticks(sc, tk, col, big, is_asi && !is_mach, is_ecam, dx, dy);
    }
    if (is_asi)
        eng_asi_needles(t, sc, dx, dy);
    else if (is_vvi)
        eng_vvi_needle(sc, dx, dy);
    else
        eng_value_show(t, ec_type, col, sc, eng_value(kind, en), en, dx, dy);
}

void update_mini_eng(int en)
{
    const int t = ins_type;
    const acft_struct& a = pln[0];
    const flit_struct& f = flt[0];
    const float u = ins_size;
    if (in(t, 404, 410)) {
        en = intlim(en, 0, FLT_ENGN_DIM - 1);
        struct readout { const char* cap; int dig, dec; };
        static const readout k_read[7] = {{"RPM:", 4, 0}, {" N1:", 3, 0}, {"MPR:", 4, 2}, {"EPR:", 3, 2},
                                          {"TRQ:", 3, 0}, {" FF:", 4, 0}, {"ITT:", 4, 0}};
        double v = 0.0;
        switch (t) {
        case 404: v = f.POINT_tacrad[en] * con.rsctorpm; break;
        case 405: v = f.ENGN_N1_[en]; break;
        case 406: v = f.ENGN_MPR[en]; break;
        case 407: v = f.ENGN_EPR[en]; break;
        case 408: v = f.ENGN_TRQ[en] / std::max(a.trq_max_eng, 1.0f) * 100.0; break;
        case 409: v = double(f.ENGN_FF_[en]) * con.kgstolbs * 3600.0; break;
        default: v = f.ENGN_ITT[en] * 700.0; break;
        }
        const readout& r = k_read[t - 404];
        OGL_string(66, -24, -4, r.cap, 9999.0f, 107);
        OGL_number(66, 0, -4, float(fin(v)), r.dig, r.dec, 0, 107);
        return;
    }
    double ang = 0.0;
    const int e = intlim(en, 0, FLT_ENGN_DIM - 1);
    switch (t) {
    case 324: ang = f.ENGN_EGT[e] * 60.0 - 30.0; break;
    case 325: ang = f.ENGN_oil_quan[e] * 60.0 - 30.0; break;
    case 326: ang = f.ENGN_oil_press[e] * 60.0 - 30.0; break;
    case 327: ang = f.ENGN_oil_temp[e] * 60.0 - 30.0; break;
    case 328: ang = f.ENGN_bat_amp[e] * 30.0; break;  // the faces' labels say otherwise: kept as drawn
    case 412: ang = f.ENGN_gen_amp[e] * 30.0; break;
    case 347: {
        const int k = intlim(en, 0, FLT_TANK_DIM - 1);
        ang = interp(0.0f, -30.0f, a.m_fuel_tot * a.tank_rat[k], 30.0f, f.m_fuel[k], 0);
        break;
    }
    case 352: ang = interp(-40.0f, -30.0f, 80.0f, 30.0f, f.temp_amb_C, 0); break;
    case 353:
        ang = interp(-40.0f, -30.0f, 80.0f, 30.0f, (f.temp_amb_C + 273.15f) * con.dgktodgr - 459.67f, 0);
        break;
    default: return;
    }
    OGL_scissors(-33.0f * u, -15.0f * u, 66.0f * u, 30.0f * u);
    plot_INS_needle(0, -40, float(fin(ang)), 70);
    OGL_scissors_end();
}
