// The system screens (ECAM): the page selector buttons and the thirteen
// screens, which show the engines, fuel, flight controls, hydraulics or
// failures page of set.ECAM_mode; the compound gyroplane's screen has pages
// and spoken warnings of its own. Clicks scale with the slot; the pages'
// texts, lines and rectangles sit at fixed offsets, and the needle sprites
// are placed at positions divided by the slot scale to cancel the sprite
// routine's own scaling.
#include <algorithm>
#include <cmath>

#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "P_UPDATE_ecam.h"
#include "P_UPDATE_engine.h"
#include "P_UTILS.h"
#include "P_UTILS_input.h"
#include "P_UTILS_tapes.h"

// Draws the system screens and handles their page choice. update_ECAM_mode and the button row of
// some screens write set.ECAM_mode, which all the screens share, so a click on one changes the
// page of the others. update_ECAM_display sends type 204 to gyro_display, where a warning takes
// the place of the page, and the other types to generic_page. The page functions read the flight
// and aircraft data afresh in each frame; ecam_gyro_mem alone carries something over, the last
// touchdown.
ecam_gyro_memory ecam_gyro_mem;

namespace {

constexpr int k_failed = 6;
constexpr int k_font = 107;

// The range test lets -1 stand for no failure, which is how rows with a single failure fill mode2.
bool failed(int mode) { return mode >= 0 && mode < FLT_FAIL_DIM && flt[0].fail_stat[mode] == k_failed; }

int engines() { return intlim(pln[0].num_engines, 0, FLT_ENGN_DIM); }

// The same index is used for the engine and its thrust point. An engine beyond the last thrust
// point, or one whose point is a tail rotor, does not count.
bool is_prop_engine(int e)
{
    return e < intlim(pln[0].num_thrustpoints, 0, FLT_ENGN_DIM) && pln[0].prop_type[e] != PROP_TYPE_TAIL_ROTOR;
}

void text(int colour, float x, float y, const char* s) { OGL_string(colour, x, y, s, 9999.0f, k_font); }

void number(int colour, float x, float y, float v, int dig, int dec)
{
    OGL_number(colour, x, y, panel_shown(v), dig, dec, 0, k_font);
}

// A page pointer: needle sprite 53 upright at (x, y) of the page.
void pointer(float x, float y)
{
    // Dividing by the scale cancels the sprite routine's multiplication: x = 20 on a slot of size
    // 0.5 is passed as 40 and lands at 20. A size of zero or below falls back to 1 to avoid
    // dividing by zero.
    const float u = ins_size > 0.0f ? ins_size : 1.0f;
    plot_INS_needle(panel_shown(x) / u, y / u, 0.0f, 53);
}

// ------------------------------------------------------------ ENG
// The engine page's gauges of each screen type 193..203: the first and
// second gauge type (0 none), dials or tapes, whether the first is for
// propeller engines only, and the tapes' x at engine 0.
struct eng_form {
    int first, second;
    bool dial, first_prop_only;
    float x1, x2;
};
// Indexed by type minus 193, so the order of rows matters: type 196 takes row 3, dials 294 and
// 298. The last row, type 203, has its tapes further left, which leaves the right side for the
// flap and gear display.
const eng_form k_eng_forms[11] = {
    {308, 310, false, true, -40, 22}, {294, 296, true, true, 0, 0},    {308, 312, false, true, -40, 22},
    {294, 298, true, true, 0, 0},     {309, 313, false, false, -40, 22}, {295, 299, true, false, 0, 0},
    {311, 313, false, false, -40, 22}, {297, 299, true, false, 0, 0},   {313, 0, false, false, -40, 0},
    {299, 0, true, false, 0, 0},      {311, 309, false, false, -60, 0},
};

void eng_page(int t)
{
    if (t < 193 || t > 203) return;
    const eng_form& g = k_eng_forms[t - 193];
    const int n = engines();
    for (int e = 0; e < n; ++e) {
        const float fe = float(e);
        // dials: one column per engine, 72 apart; tapes: 6 apart, the last
        // engine's with its scale and caption
        const int style = g.dial ? 1 : (e == n - 1 ? 1 : 2);
        // Engine 0 sits half a pitch left of centre and engine 1 half a pitch right, so with a
        // pitch of 72 two engines are at -36 and 36.
        const float col = k_ecam_dial_pitch_x * (fe - 0.5f);
        const float x1 = g.dial ? col : 6.0f * fe + g.x1;
        const float x2 = g.dial ? col : 6.0f * fe + g.x2;
        const float y1 = g.dial ? 30.0f : -10.0f, y2 = g.dial ? 30.0f - k_ecam_dial_pitch_y : -10.0f;
        // Only the first gauge can be limited to propeller engines; the second is drawn for each
        // engine whenever the form has one.
        if (!g.first_prop_only || is_prop_engine(e)) update_eng_asi(g.first, x1, y1, e, style);
        if (g.second) update_eng_asi(g.second, x2, y2, e, style);
    }
    if (t != 203) return;
    const flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    number(62, 51.0f, 42.0f, f.flap_def[8], 2, 0);
    OGL_framerect(62, 1.0f, 52.0f, -14.0f, 8.0f, 53.0f);
    // The bar hangs from y 38 and grows downwards: a flap ratio of 0.5 gives a height of 25, from
    // 13 to 38. The limits keep it inside the frame.
    const float bar = 50.0f * fltlim(panel_shown(f.flaprat), 0.0f, 1.0f);
    OGL_fillrect(62, 1.0f, 54.0f, 38.0f - bar, 5.0f, bar);
    text(62, 45.0f, -24.0f, "FLAP");
    // All three legs must agree. While any leg is in between, or the legs differ, neither word is
    // shown.
    bool down = true, up = true;
    for (int p = 52; p <= 54; ++p) {
        down = down && a.gear_deploy[p] > 0.99f;
        up = up && a.gear_deploy[p] < 0.01f;
    }
    if (down) text(66, 45.0f, -44.0f, "DOWN");
    else if (up) text(72, 45.0f, -44.0f, " UP ");
    text(88, 45.0f, -54.0f, "GEAR");
}

// ------------------------------------------------------------ FUEL
void fuel_page()
{
    const int n = engines();
    if (n <= 0) return;
    const flit_struct& f = flt[0];
    float y = 48.0f;
    // Draws one line and moves y down 10, so the order of calls is the order on the page. The
    // blanks in the labels leave room for the number.
    auto row = [&](const char* label, float v, int dig, int dec) {
        text(89, -65.0f, y, label);
        number(89, -5.0f, y, v, dig, dec);
        y -= 10.0f;
    };
    static const char* const k_tank[3] = {"FUEL 1:          LB", "FUEL 2:          LB", "FUEL 3:          LB"};
    float fuel_kg = 0.0f;
    for (int k = 0; k < FLT_TANK_DIM; ++k) {
        row(k_tank[k], f.m_fuel[k] * con.kgstolbs, 6, 0);
        fuel_kg += f.m_fuel[k];
    }
    row("FUEL TOT:        LB", fuel_kg * con.kgstolbs, 6, 0);
    // Indexed by engine, so there must be a label for each engine that engines() can return.
    static const char* const k_ff[8] = {"FF #1:           PPH", "FF #2:           PPH", "FF #3:           PPH",
                                        "FF #4:           PPH", "FF #5:           PPH", "FF #6:           PPH",
                                        "FF #7:           PPH", "FF #8:           PPH"};
    float flow = 0.0f;
    for (int e = 0; e < n; ++e) {
        // Kilograms per second to pounds per hour: 0.05 is 180 kg per hour, shown as about 397.
        row(k_ff[e], f.ENGN_FF_[e] * con.kgstolbs * 3600.0f, 6, 0);
        flow += f.ENGN_FF_[e];
    }
    // Assumes the present flow holds: 900 kg at 0.1 kg per second is 9000 seconds, or 2.5 hours.
    // The floor under the flow avoids a division by zero with the engines stopped. The range below
    // multiplies this by the present speed.
    const float endurance = fuel_kg / fltmax2(flow, 1.0e-6f) / 3600.0f;
    row("ENDURANCE:       HR", endurance, 3, 1);
    row("RANGE:           NM", endurance * f.v * con.msctokts, 5, 0);
    row("WEIGHT:          LB", f.m_total * con.kgstolbs, 6, 0);
}

// ------------------------------------------------------------ FCON
void fcon_page()
{
    const flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    static const float k_frames[8][4] = {{-68, 27, 63, 22}, {-1, 27, 63, 22}, {-65, 43, 57, 6}, {2, 43, 57, 6},
                                         {-52, 36, 19, 6},  {27, 36, 19, 6},  {-52, 27, 47, 8}, {-1, 27, 47, 8}};
    for (const auto& r : k_frames) OGL_framerect(89, 1.0f, r[0], r[1], r[2], r[3]);
    static const char* const k_label[3] = {"AILERON ", "RUDDER  ", "ELEVATOR"};
    for (int k = 0; k < 3; ++k) {
        // Rows at 15, -7 and -29. The pointers at the end of the function use 6, -16 and -38, 9
        // below each row, so the two sets must be moved together.
        const float y = 15.0f - 22.0f * float(k);
        OGL_line(89, 1.0f, -70.0f, y, 70.0f, y);
        OGL_line(89, 1.0f, -10.0f, y - 4.0f, 50.0f, y - 4.0f);
        OGL_line(89, 1.0f, -10.0f, y - 6.0f, 50.0f, y - 6.0f);
        for (float x : {-10.0f, 19.0f, 48.0f}) OGL_fillrect(89, 1.0f, x, y - 4.0f, 3.0f, 3.0f);
        text(89, -67.0f, y - 10.0f, k_label[k]);
    }
    if (a.slatEQ && f.slatrat > 0.01f) {
        // Slats stay in colour 85 until they are almost fully out, so a partial setting never
        // turns to 66.
        const int c = f.slatrat < 0.99f ? 85 : 66;
        OGL_fillrect(c, 1.0f, -63.0f, 45.0f, 54.0f, 3.0f);
        OGL_fillrect(c, 1.0f, 4.0f, 45.0f, 54.0f, 3.0f);
    }
    if (a.flapEQ && f.flaprat > 0.01f) {
        // Flaps are compared with the requested position instead: 85 while they travel, 66 once
        // they arrive, even at a partial setting.
        const int c = std::fabs(f.flaprat - f.flaprqst) > 0.01f ? 85 : 66;
        OGL_fillrect(c, 1.0f, -50.0f, 29.0f, 44.0f, 5.0f);
        OGL_fillrect(c, 1.0f, 1.0f, 29.0f, 44.0f, 5.0f);
    }
    if (a.sbrkEQ && f.sbrkrat > 0.01f) {
        OGL_fillrect(66, 1.0f, -50.0f, 38.0f, 16.0f, 3.0f);
        OGL_fillrect(66, 1.0f, 29.0f, 38.0f, 16.0f, 3.0f);
    }
    // Full travel of -1 to 1 maps to x -10 to 50, the ends of the scale line; the limits stop the
    // pointer there.
    pointer(30.0f * fltlim(f.FC_roll, -1.0f, 1.0f) + 20.0f, 6.0f);
    pointer(30.0f * fltlim(f.FC_hdng, -1.0f, 1.0f) + 20.0f, -16.0f);
    pointer(30.0f * fltlim(f.FC_ptch, -1.0f, 1.0f) + 20.0f, -38.0f);
}

// ------------------------------------------------------------ HYD
void hyd_page()
{
    // the scales, bands and pointers are measured from x -77
    constexpr float x0 = -77.0f;
    for (int k = 0; k < 2; ++k) {
        const float y = 12.0f - 18.0f * float(k);
        OGL_line(61, 1.0f, -70.0f, y - 2.0f, 70.0f, y - 2.0f);
        OGL_line(61, 1.0f, -70.0f, y, 70.0f, y);
        // Each band lies inside the one before and is drawn over it, so the widest must come first
        // or it would cover the others.
        const struct { int c; float x1, x2; } bands[3] = {{73, 8, 68}, {85, 23, 63}, {66, 38, 58}};
        for (const auto& b : bands) {
            OGL_line(b.c, 1.0f, x0 + b.x1, y - 4.0f, x0 + b.x2, y - 4.0f);
            OGL_line(b.c, 1.0f, x0 + b.x1, y - 6.0f, x0 + b.x2, y - 6.0f);
        }
    }
    const flit_struct& f = flt[0];
    const int n = engines();
    // Without engines, or with a rocket as the first engine, both pumps show as running. With a
    // single engine, pump 2 follows pump 1.
    bool pump1 = true, pump2 = true;
    if (n > 0 && pln[0].en_type[0] != EN_TYPE_ROCKET) {
        pump1 = f.ENGN_running[0] != 0;
        pump2 = n >= 2 ? f.ENGN_running[1] != 0 : pump1;
    }
    text(pump1 ? 64 : 73, -68.0f, 40.0f, "HYDRAULIC PUMP 1");
    text(pump2 ? 64 : 73, -68.0f, 30.0f, "HYDRAULIC PUMP 2");
    text(rel.RAT_on ? 85 : 64, -68.0f, 20.0f, "RAM AIR TURBINE ON");
    // Pressure ratio 0 puts the pointer at -68 and ratio 1 at -15. Both scales show the same
    // ratio, since there is one value for the two systems.
    const float x = x0 + 53.0f * fltlim(panel_shown(rel.hyd_rat), 0.0f, 1.0f) + 9.0f;
    pointer(x, 0.0f);
    pointer(x, -18.0f);
}

// ------------------------------------------------------------ FAIL
struct fail_row {
    const char* name;
    int mode, mode2;  // the row is red when either failure is active (-1: none)
};

void fail_column(float x, const fail_row* rows, int n)
{
    float y = 48.0f;
    for (int k = 0; k < n; ++k) {
        const bool red = failed(rows[k].mode) || failed(rows[k].mode2);
        text(red ? 73 : 64, x, y, rows[k].name);
        y -= 10.0f;
    }
}

void fail_page()
{
    const acft_struct& a = pln[0];
    const bool heli = a.ac_type == 1;
    // add does not check for room. The longest list is that of an aeroplane with wheels and
    // hydraulics: 6 + 3 + 3 = 12 rows, within the 16.
    fail_row left[16];
    int nl = 0;
    auto add = [&](fail_row* list, int* n, const char* name, int m, int m2 = -1) { list[(*n)++] = {name, m, m2}; };
    if (heli) {
        add(left, &nl, "VACUUUM", 0);
    } else {
        add(left, &nl, "AILERONS", 9, 10);
        add(left, &nl, "ELEVATORS", 11, 12);
        add(left, &nl, "RUDDERS", 13, 14);
        add(left, &nl, "L FLAP", 18);
        add(left, &nl, "R FLAP", 19);
        add(left, &nl, "SLATS", 22);
    }
    if (!a.gear_is_skid) {
        add(left, &nl, "NOSE GEAR", 24);
        add(left, &nl, "LEFT GEAR", 25);
        add(left, &nl, "RIGHT GEAR", 26);
    }
    add(left, &nl, "ANTI-ICE", 34);
    if (a.ff_hydraulic) add(left, &nl, "HYD SYSTEM", 37);
    add(left, &nl, "S.A.S.", 38);
    if (heli) {
        add(left, &nl, "FADEC", 39);
        add(left, &nl, "TAIL ROTOR", 41);
    }
    fail_column(-68.0f, left, nl);

    static const char* const k_eng[4] = {"ENGINE #1", "ENGINE #2", "ENGINE #3", "ENGINE #4"};
    static const char* const k_oil[4] = {"OIL PRES #1", "OIL PRES #2", "OIL PRES #3", "OIL PRES #4"};
    static const char* const k_rev[4] = {"REVERSE #1", "REVERSE #2", "REVERSE #3", "REVERSE #4"};
    // The limit of 4 matches the label tables and fills the right column exactly: 4 engines times
    // 3 rows is 12.
    const int listed = heli ? 2 : 4;
    const int n = std::min(engines(), listed);
    fail_row right[12];
    int nr = 0;
    // Each group has its own base failure number plus the engine index, so engine 2's oil pressure
    // is failure 60. The rows are grouped by kind of failure, not by engine.
    for (int e = 0; e < n; ++e) add(right, &nr, k_eng[e], 43 + e);
    for (int e = 0; e < n; ++e) add(right, &nr, k_oil[e], 59 + e);
    for (int e = 0; e < n; ++e) add(right, &nr, k_rev[e], 75 + e);
    fail_column(2.0f, right, nr);
}

void generic_page(int t)
{
    switch (set.ECAM_mode) {
    case 0: eng_page(t); break;
    case 1: fuel_page(); break;
    case 2: fcon_page(); break;
    case 3: hyd_page(); break;
    case 4: fail_page(); break;
    default: break;  // a page outside 0..4 shows nothing
    }
}

// ------------------------------------------------------------ gyroplane
constexpr int k_rotor = 1;

float rpm_engine() { return flt[0].ENGN_tacrad[0] * con.rsctorpm; }
float rpm_rotor() { return flt[0].POINT_tacrad[k_rotor] * con.rsctorpm; }
float flapping()
{
    // Combines the sideways and fore-and-aft blade angles into one size, so 3 and 4 give 5
    // whichever way the rotor tilts.
    return pythag(flt[0].cyclic_ailn_blad_alph[k_rotor], flt[0].cyclic_elev_blad_alph[k_rotor]);
}

void gyro_page()
{
    const flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    const float oil = f.ENGN_oil_press[0];
    const float mph = f.av * con.msctokts * con.nm_to_sm;
    const float water = f.ENGN_oil_temp[0] * 200.0f;
    struct row_t { const char* label; float v; int dig, dec; };
    // Each page adds eight rows, so 12 places are enough. A page with more than 12 would need a
    // larger array, since add does not check.
    row_t rows[12];
    int n = 0;
    auto add = [&](const char* label, float v, int dig, int dec) { rows[n++] = {label, v, dig, dec}; };
    switch (set.ECAM_mode) {
    case 0:
        add("Engine RPM        ", rpm_engine(), 4, 0);
        // Several rows on these pages are scaled from one reading: both fuel pressures here and
        // the propeller pressure on page 4 also come from the oil pressure, and the water
        // temperature from the oil temperature.
        add("Oil Pressure      ", oil * 60.0f, 4, 0);
        add("Hi Pressure Fuel  ", oil * 60.0f, 4, 0);
        add("Lo Pressure Fuel  ", oil * 10.0f, 4, 0);
        add("Alternator L Amps ", f.ENGN_bat_amp[0] * 20.0f, 4, 0);
        add("Alternator R Amps ", f.ENGN_bat_amp[0] * 20.0f, 4, 0);
        add("Charging Amps     ", f.ENGN_bat_amp[0] * 40.0f, 4, 0);
        add("Battery Voltage   ", 14.0f, 4, 0);
        break;
    case 1: {
        static const char* const k_egt[8] = {"EGT #1            ", "EGT #2            ", "EGT #3            ",
                                             "EGT #4            ", "EGT #5            ", "EGT #6            ",
                                             "EGT #7            ", "EGT #8            "};
        // All eight rows show engine 0's reading, so they always agree.
        for (const char* l : k_egt) add(l, f.ENGN_EGT[0] * 1000.0f + 1000.0f, 4, 0);
        break;
    }
    case 2:
        add("Engine RPM        ", rpm_engine(), 4, 0);
        add("Rotor  RPM        ", rpm_rotor(), 4, 0);
        // The cant is measured with 90 as upright: a command of 2 on a mast canted 92 shows 4.
        add("Spindle F/A       ", f.cyclic_elev_command[k_rotor] + a.vertcant[k_rotor] - 90.0f, 4, 1);
        add("Spindle S/S       ", f.cyclic_ailn_command[k_rotor], 4, 1);
        add("Rotor Torque      ", f.ENGN_TRQ[1] * con.nmtoftlb, 4, 0);
        add("Manifold Pressure ", f.ENGN_MPR[0], 4, 1);
        add("Water Temp        ", water, 4, 0);
        add("Oil Temp          ", f.ENGN_oil_temp[0] * 210.0f, 4, 0);
        break;
    case 3: {
        float tip = f.POINT_tacrad[k_rotor] * a.semilen_SEG[k_rotor];
        // Keeps the divisor for Mu at least 0.1 away from zero while preserving its sign, so a
        // stopped rotor gives a finite result. With a speed of 40 and a tip speed of 160, Mu is
        // 0.25.
        if (tip > -0.1f && tip < 0.1f) tip = tip >= 0.0f ? 0.1f : -0.1f;
        add("Airspeed Anem     ", mph, 4, 0);
        add("Rotor Flapping    ", flapping(), 4, 1);
        add("Rotor RPM         ", rpm_rotor(), 4, 0);
        add("Spindle Trim Pos %", f.rot_trim * 100.0f, 3, 0);
        add("Rotor Pitch       ", f.POINT_pitch_deg[k_rotor], 4, 1);
        add("Mu                ", f.v / tip, 4, 3);
        add("Engine RPM        ", rpm_engine(), 4, 0);
        add("Water Temp        ", water, 4, 0);
        break;
    }
    case 4:
        add("Airspeed Anem     ", mph, 4, 0);
        add("Engine RPM        ", rpm_engine(), 4, 0);
        add("Engine Power-Trq  ", f.ENGN_power[0] * con.watttohp, 4, 0);
        add("Thrust            ", f.POINT_thrust[0] * con.ntntolbs, 4, 0);
        add("Prop Pitch        ", f.POINT_pitch_deg[0], 4, 0);
        add("Prop Eff          ", f.POINT_prop_eff[0], 4, 2);
        add("Prop Pressure     ", oil * 60.0f, 4, 0);
        add("Oil pressure      ", oil * 60.0f, 4, 0);
        break;
    // An unknown page leaves here, so the touchdown line is not drawn either.
    default: return;
    }
    float y = 40.0f;
    for (int k = 0; k < n; ++k, y -= 10.0f) plot_CC_ecam(-70.0f, y, rows[k].label, panel_shown(rows[k].v), rows[k].dig, rows[k].dec);
    plot_CC_ecam(-70.0f, y - 10.0f, "Sink Rate @ TD fps", panel_shown(ecam_gyro_mem.vvi_td * con.mtrstoft), 4, 0);
}

void gyro_display()
{
    const flit_struct& f = flt[0];
    const int on_ground = f.onground_any ? 1 : 0;
    // True only in the first frame on the ground, so the sink rate is caught once and kept until
    // the next landing. The remembered state must be updated after this test. The sign is turned
    // so that sinking is positive.
    if (on_ground && !ecam_gyro_mem.o_ongrnd) ecam_gyro_mem.vvi_td = -f.vy;
    ecam_gyro_mem.o_ongrnd = on_ground;

    // Cleared in each frame, so a warning ends as soon as its condition does or while suppression
    // runs.
    set.ECAM_warning_on = 0;
    if (mnw.elapsed_time <= set.warning_suppression_timeout) MACIBM_picture_changes_at(set.warning_suppression_timeout);
    if (mnw.elapsed_time > set.warning_suppression_timeout) {
        const float rpm = rpm_rotor(), pitch = f.POINT_pitch_deg[k_rotor], flap = flapping(), kias = f.v_ind;
        // The order sets the priority, and only one warning is held at a time. Flapping above 7
        // must be tested before flapping above 6, or the critical warning could not be reached.
        // Between 80 and 130 neither gear warning applies.
        if (pitch > 6.0f && rpm < 250.0f) set.ECAM_warning_on = 1;
        else if (flap > 7.0f && rpm > 50.0f) set.ECAM_warning_on = 2;
        else if (flap > 6.0f && rpm > 50.0f) set.ECAM_warning_on = 3;
        else if (kias >= 50.0f && kias <= 80.0f && !set.gear_handle) set.ECAM_warning_on = 4;
        else if (kias > 130.0f && set.gear_handle) set.ECAM_warning_on = 5;
    }
    if (set.ECAM_warning_on) {
        // Indexed by the warning number set above, so the texts must stay in that order.
        static const char* const k_warning[6] = {"", "Collective High", "Flapping Critical", "Flapping Warning",
                                                 "Gear Up", "Gear Down"};
        const char* w = k_warning[set.ECAM_warning_on];
        MACIBM_picture_changes_on_tick(2.0f);  // spoken again on the 0.5 Hz tick
        if (mnw.puff05) speakstring(w);
        // Renewed in each frame with a warning, which keeps the master caution running for 0.1
        // after the last one.
        set.master_caution_timeout = mnw.elapsed_time + 0.1f;
        text(61, -70.0f, 40.0f, w);
        return;
    }
    gyro_page();
}

}  // namespace

void update_ECAM_mode()
{
    if (!esys_working()) return;
    // Types 206..210 stand for pages 0..4.
    const int page = ins_type - 206;
    if (bool_but(0.0f, 0.0f, 10.0f, 0)) set.ECAM_mode = page;
    if (set.ECAM_mode == page) plot_INS_handle(0.0f, 0.0f, 0);
}

void update_ECAM_display()
{
    if (!esys_working()) return;
    const int t = ins_type;
    if (t >= 193 && t <= 196) {
        // These four screens carry their own row of five page buttons at x -60 to 60. The clicks
        // are tested before the origin moves up, because the buttons are placed from the slot's
        // own origin; slot_loop puts the origin back afterwards.
        for (int k = 0; k < 5; ++k)
            if (bool_but(-60.0f + 30.0f * float(k), -70.0f, 10.0f, 0)) set.ECAM_mode = k;
        // the page sits above the button row for the rest of this slot
        mnw.win_y += 15.0f;
    }
    if (t == 204) {
        gyro_display();
        return;
    }
    // Type 205 also comes here; it has no engine page, because eng_page accepts only types
    // 193..203.
    generic_page(t);
}
