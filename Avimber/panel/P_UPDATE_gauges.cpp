// The supplementary gauges: g-meters, stormscope, radio altimeters with the
// minimums call, total-energy variometers with their tones, suction gauge,
// stall light, clocks, stopwatches (also the joystick's and the cockpit
// hardware's stopwatch commands), fuel gauges, thermometers and the Hobbs
// meter. Each routine's memory is one copy for the run, shared by every
// slot of its kind.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"
#include "KQ_PANEL_LAWS.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "P_UPDATE_gauges.h"
#include "P_UTILS.h"
#include "P_UTILS_input.h"
#include "P_UTILS_tapes.h"

strmscope_memory strmscope_mem;
radalt_memory radalt_mem;
totenergy_memory totenergy_mem;
int timer_mode = 0;
int thermo_metric_units = 0;

namespace {

constexpr int k_snd_sink = 16;
constexpr int k_snd_climb = 17;
constexpr int k_snd_minimums = 28;

float shown(float v) { return panel_shown(v); }

}  // namespace

// ------------------------------------------------------------ g-meter
void update_Gmeter()
{
    const float g = shown(flt[0].g_nrml);
    if (ins_type == 329) plot_INS_needle(0.0f, 0.0f, gmeter_needle_angle(g), 74);
    if (ins_type == 330) plot_clear_tape(0, 7, -13.0f, 9.0f, 0.0f, 57.0f * ins_size, -999.0f, g, 0.5f, 1, 20.0f, 8, 0, 107);
}

// ------------------------------------------------------------ stormscope
void update_strmscope()
{
    if (!esys_working()) return;
    const int in_prog = atm.bolt_time > mnw.elapsed_time ? 1 : 0;
    if (in_prog && !strmscope_mem.o_inprog) {
        strmscope_mem.next_strike = intwrap(strmscope_mem.next_strike + 1, 0, STRIKE_DIM - 1);
        strmscope_mem.strike_X[strmscope_mem.next_strike] = atm.bolt_xyz[0][0][0];
        strmscope_mem.strike_Z[strmscope_mem.next_strike] = atm.bolt_xyz[0][0][2];
        strmscope_mem.strike_t_exp[strmscope_mem.next_strike] = msc.time_run + 60.0f;
    }
    strmscope_mem.o_inprog = in_prog;
    const flit_struct& f = flt[0];
    for (int k = 0; k < STRIKE_DIM; ++k) {
        if (!(strmscope_mem.strike_t_exp[k] > msc.time_run)) continue;
        const float dx = strmscope_mem.strike_X[k] - f.x, dy = f.z - strmscope_mem.strike_Z[k];
        const float dis = pythag(dx, dy) * con.mtrstonm * 2.5f * ins_size;
        if (!(dis < 44.0f)) continue;
        const float brg = (std::atan2(dx, dy) * con.radtodeg - f.psi) * con.degtorad;
        OGL_string(66, std::sin(brg) * dis - 2.0f, std::cos(brg) * dis - 2.0f, "+", 9999.0f, 104);
    }
}

// ------------------------------------------------------------ radio altimeter
void update_radalt()
{
    const int avio = avio_working();
    const float h = avio ? fltlim(shown(flt[0].y_agl * con.mtrstoft), 0.0f, 2500.0f) : 0.0f;
    float& dh = nav.radalt_dh;
    const float u = ins_size;
    switch (ins_type) {
    case 334: {
        dh = fltlim(shown(dh), 0.0f, 2500.0f);
        plot_INS_needle(0.0f, 0.0f, radalt_needle_angle(dh), 72);
        plot_INS_needle(0.0f, 0.0f, radalt_needle_angle(h), 71);
        dh += scroll_but(44.0f, -47.0f, 10.0f, 10.0f, dh < 500.0f ? 100.0f : 500.0f, 1);
        dh = fltlim(dh, 0.0f, 2500.0f);
        break;
    }
    case 335:
        plot_clear_tape(0, 7, -13.0f, 9.0f, 0.0f, 58.0f * u, -999.0f, h, 20.0f, 100, 0.25f * u, 7, 0, 107);
        plot_clear_tape_bug(7, -13.0f, 0.0f, 56.0f * u, (shown(dh) - h) * 0.25f);
        break;
    case 336:
        if (avio) {
            if (h < 2500.0f) OGL_number(61, -26.0f * u, -4.0f * u, h, 4, 0, 0, 112);
            OGL_number(61, 24.0f * u, -4.0f * u, shown(dh), 4, 0, 0, 112);
        }
        break;
    default: break;
    }
    // the minimums call once on each crossing downward
    if (avio && h < dh && !radalt_mem.below) play_buffer(k_snd_minimums, 0, 1.0f, 1.0f);
    radalt_mem.below = h < dh ? 1 : 0;
}

// ------------------------------------------------------------ total energy
void update_totenergy()
{
    const flit_struct& f = flt[0];
    const float e = 0.5f * f.v * f.v + con.g * f.y;
    // one rate per frame: a second variometer in the same frame reads the
    // first one's rate rather than no change at all
    if (!(mnw.prd > 0.0f) || !std::isfinite(e)) {
        // a frame of no time: no rate, and the history starts afresh
        totenergy_mem.vario = 0.0f;
        totenergy_mem.valid = 0;
    } else if (!(totenergy_mem.valid && mnw.elapsed_time == totenergy_mem.o_time)) {
        // a fresh history (first call, after frames without the panel) has
        // no rate yet
        totenergy_mem.vario = totenergy_mem.valid ? shown((e - totenergy_mem.e_o) / mnw.prd / con.g * con.msctofpm) : 0.0f;
        totenergy_mem.e_o = e;
        totenergy_mem.o_time = mnw.elapsed_time;
        totenergy_mem.valid = 1;
    }
    const float vario = totenergy_mem.vario;

    const acft_struct& a = pln[0];
    constexpr int k_cus = 23;
    const float ang = a.cus_rnd_use[k_cus]
                          ? interp(a.cus_rnd_lo_val[k_cus], a.cus_rnd_lo_ang[k_cus], a.cus_rnd_hi_val[k_cus],
                                   a.cus_rnd_hi_ang[k_cus], vario, 0)
                          : vario_needle_angle(vario);
    plot_INS_needle(0.0f, 0.0f, shown(ang), 73);

    if (bool_but(44.0f, -45.0f, 10.0f, 0)) totenergy_mem.audio = !totenergy_mem.audio;
    if (totenergy_mem.audio) plot_INS_handle(44.0f * ins_size, -45.0f * ins_size, 0);

    const int warn_up = (vario > 10.0f && totenergy_mem.audio) ? 1 : 0;
    const int warn_dn = (vario < -10.0f && totenergy_mem.audio) ? 1 : 0;
    if (!warn_up && totenergy_mem.o_warn_up) stop_buffer(k_snd_climb);
    if (!warn_dn && totenergy_mem.o_warn_dn) stop_buffer(k_snd_sink);
    if (warn_up && !totenergy_mem.o_warn_up) play_buffer(k_snd_climb, 1, 1.0f, 0.01f);
    if (warn_dn && !totenergy_mem.o_warn_dn) play_buffer(k_snd_sink, 1, 1.0f, 0.01f);
    if (warn_up) {
        const float r = fltlim((10.0f + vario) / 600.0f, 0.01f, 2.0f);
        set_frq_vol(r, r, k_snd_climb);
    }
    if (warn_dn) {
        const float r = ins_type == 397 ? (vario + 600.0f) / 600.0f : (10.0f - vario) / 600.0f;
        const float k = fltlim(r, 0.01f, 2.0f);
        set_frq_vol(k, k, k_snd_sink);
    }
    totenergy_mem.o_warn_up = warn_up;
    totenergy_mem.o_warn_dn = warn_dn;
}

void update_panel_hidden()
{
    // the tones loop until stopped: a frame without the panel ends them, and
    // the energy history starts afresh when the panel returns
    if (totenergy_mem.o_warn_up) stop_buffer(k_snd_climb);
    if (totenergy_mem.o_warn_dn) stop_buffer(k_snd_sink);
    totenergy_mem.o_warn_up = totenergy_mem.o_warn_dn = 0;
    totenergy_mem.valid = 0;
}

// ------------------------------------------------------------ suction, stall
void update_suction() { plot_INS_needle(0.0f, 0.0f, suction_needle_angle(shown(flt[0].vacuum)), 67); }

void update_stall()
{
    if (esys_working() && flt[0].stallwarning) plot_INS_handle(0.0f, 0.0f, 0);
}

// ------------------------------------------------------------ clocks
void update_clock()
{
    const float t = shown(msc.time_loc);
    const float H = t / 3600.0f;
    const float M = t / 60.0f - 60.0f * std::trunc(H);
    const float S = t - 3600.0f * std::trunc(H) - 60.0f * std::trunc(M);
    plot_INS_needle(0.0f, 0.0f, H * 30.0f, 50);
    plot_INS_needle(0.0f, 0.0f, M * 6.0f, 51);
    plot_INS_needle(0.0f, 0.0f, S * 6.0f, 52);
    if (ins_type != 342) return;
    // months of 30 days
    const int day = msc.day_of_year;
    const int m = day / 30;
    const int d = day - 30 * m + 1;
    OGL_number(61, -12.0f, 11.0f, float(m + 1), 2, 0, 0, 114);
    OGL_number(61, 2.0f, 11.0f, float(d) - 0.5f, 2, 0, 0, 114);
    OGL_number(61, -12.0f, -22.0f, H - 0.5f, 2, 0, 0, 114);
    OGL_number(61, 2.0f, -22.0f, M - 0.5f, 2, 0, 0, 114);
}

// ------------------------------------------------------------ stopwatch
void update_timer(int manual_toggle, int manual_reset)
{
    if (!esys_working()) return;
    if (manual_toggle) {
        msc.timer_on = msc.timer_on ? 0 : 1;
        return;
    }
    if (manual_reset) {
        msc.timer_time = 0.0f;
        return;
    }
    const int t = ins_type;
    const float y = (t == 343 || t == 344) ? -10.0f : -25.0f;
    const bool dark = (t == 343 || t == 345);
    const int colour = dark ? 0 : 61, font = dark ? 115 : 113;
    if (bool_but(-15.0f, y, 8.0f, 0)) timer_mode = timer_mode ? 0 : 1;
    if (bool_but(15.0f, y, 8.0f, 0) && timer_mode == 0) {
        if (msc.timer_on) msc.timer_on = 0;
        else if (msc.timer_time == 0.0f) msc.timer_on = 1;
        else msc.timer_time = 0.0f;
    }
    char text[32];
    if (timer_mode == 0) {
        const long s = long(fltlim(shown(msc.timer_time), 0.0f, 1.0e7f));
        std::snprintf(text, sizeof text, "%02ld:%02ld", s / 60, s % 60);
    } else {
        const long s = long(fltlim(shown(msc.time_loc), 0.0f, 86400.0f));
        std::snprintf(text, sizeof text, "%02ld:%02ld", s / 3600, (s / 60) % 60);
    }
    OGL_string(colour, -15.0f, 4.0f * ins_size, text, 9999.0f, font);
}

// ------------------------------------------------------------ fuel
namespace {

float tank_capacity(int n)
{
    const acft_struct& a = pln[0];
    return a.m_fuel_tot * a.tank_rat[intlim(n, 0, FLT_TANK_DIM - 1)];
}

}  // namespace

void update_fuel(int* en)
{
    int n = intwrap(*en, 0, FLT_TANK_DIM - 1);
    const flit_struct& f = flt[0];
    const float u = ins_size;
    switch (ins_type) {
    case 347: update_mini_eng(n); break;
    case 348:
        plot_INS_needle(0.0f, 0.0f, shown(interp(0.0f, -135.0f, tank_capacity(n), 135.0f, f.m_fuel[n], 0)), 66);
        break;
    case 349:
        // left needle by tank 0's capacity, right needle by tank 1's, as the
        // face is printed
        OGL_scissors(-20.0f * u, -40.0f * u, 42.0f * u, 80.0f * u);
        plot_INS_needle(-34.0f, 0.0f, shown(interp(0.0f, 135.0f, tank_capacity(0), 45.0f, f.m_fuel[n], 0)), 51);
        n = intwrap(n + 1, 0, FLT_TANK_DIM - 1);
        plot_INS_needle(34.0f, 0.0f, shown(interp(0.0f, -135.0f, tank_capacity(1), -45.0f, f.m_fuel[n], 0)), 51);
        OGL_scissors_end();
        break;
    case 350:
        if (esys_working()) OGL_number(61, -19.0f, 0.0f, shown(f.m_fuel[n] * con.kgstolbs), 6, 0, 0, 112);
        break;
    default: break;
    }
    *en = intwrap(n + 1, 0, FLT_TANK_DIM - 1);
}

// ------------------------------------------------------------ thermometers
void update_thermo()
{
    if (ins_type == 352 || ins_type == 353) {
        update_mini_eng(0);
        return;
    }
    if (ins_type != 351 || !esys_working()) return;
    if (bool_but(25.0f, 0.0f, 8.0f, 0)) thermo_metric_units = thermo_metric_units ? 0 : 1;
    const float c = shown(flt[0].temp_amb_C);
    const float v = thermo_metric_units ? c : (c + 273.15f) * con.dgktodgr - 459.67f;
    OGL_number(0, -10.0f, -3.0f, v, 3, 0, 1, 115);
    OGL_string(0, 10.0f, -3.0f, thermo_metric_units ? "C" : "F", 9999.0f, 115);
}

// ------------------------------------------------------------ Hobbs meter
void update_hobbs()
{
    const int len = int(strnlen(set.plane_path[0], sizeof set.plane_path[0]));
    // its drums roll on with the clock, the last a tenth of an hour a digit
    // (9 pixels): a fortieth of a pixel a second. A picture every five
    // seconds shows it creep an eighth of a pixel a step, as smoothly as the
    // eye can tell, where one every second woke the whole screen for nothing
    MACIBM_picture_changes_on_tick(5.0f);
    plot_solid_tape_group(-15.0f, -6.0f, flt_seedrand(0.0f, 1000.0f, len) + mnw.elapsed_time / 360.0f, 4);
}
