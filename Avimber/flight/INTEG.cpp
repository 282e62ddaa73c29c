// The user's aircraft step. update_with_fullsim1 reads the joystick and the
// levers, runs automatic views and flying, the autopilot, the governors and
// the artificial stability, mixes the control inputs, and moves flaps,
// slats, sweep, thrust vector and gear; update_with_fullsim2 integrates the
// forces of the flight model over the frame in two half steps.
#include "INTEG.h"

#include <algorithm>
#include <cmath>

#include "FLTCALC.h"
#include "FUNCT.h"
#include "Kq_JOY.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_PARTS.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "P_UTILS.h"

namespace {

constexpr float k_r2d = float(kq_radtodeg);
constexpr float k_d2r = float(kq_degtorad);

// What the step keeps from one frame to the next, for the whole run (a new
// flight does not reset it).
struct integ_state {
    float next_view = 0.0f;                   // elapsed time of the next automatic view change
    float next_hdg = 0.0f, next_alt = 0.0f;   // run time of the next automatic heading and altitude change
    float auto_thro = 1.0f;                   // automatic flying's throttle
    float thro_01 = 0.0f, coll_01 = 0.0f;     // hardware throttle and collective levers, 0..1
    float thro_took = 0.0f, coll_took = 0.0f; // lever positions when they last took control
    int thro_has = 0, coll_has = 0;           // the hardware lever has control
    float o_speed = 0.0f;                     // speed seen by the speed autopilot last step
    float at_out = 0.5f;                      // autothrottle output
    float o_g_nrml = 0.0f;                    // normal load factor last step
    int brake_armed = 0;                      // autobrake armed by a flight without ground contact
    int o_ground_any = 1, o_ground_all = 1;   // ground contact last step
    int flap_snd = 0, starter_snd = 0;        // motion and starter sounds playing
};
integ_state is;

// A mode outside the array reads as not failed, so computed modes such as 75 + e or g - 28 need no
// check of their own at the call. State 6 is the one that counts as a failure; other values leave
// the system working.
bool failed(const flit_struct& f, int mode) { return mode >= 0 && mode < FLT_FAIL_DIM && f.fail_stat[mode] == 6; }

// fmod keeps the sign of its argument, hence the second step: -30 stays -30 and becomes 330, while
// 725 gives 5.
float wrap360(float a)
{
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

// Used on heading differences to turn the short way round: target 10 with heading 350 gives -340,
// which wraps to 20, a right turn of 20 degrees. Exactly 180 stays 180.
float wrap180(float a)
{
    a = wrap360(a);
    return a > 180.0f ? a - 360.0f : a;
}

// The counts come from the aircraft record, while the loops index arrays of FLT_ENGN_DIM entries;
// a negative count gives no passes and a larger one stops at the array's end.
int engines(const acft_struct& a) { return intlim(a.num_engines, 0, FLT_ENGN_DIM); }
int thrust_points(const acft_struct& a) { return intlim(a.num_thrustpoints, 0, FLT_ENGN_DIM); }

// The estimated stall speed, never below 1 m/s (a design without mass has 0).
float vs_ms(const acft_struct& a) { return fltmax2(a.est_Vs, 1.0f); }

// Moves *now toward target by at most step.
bool move_toward(float* now, float target, float step)
{
    const float err = target - *now;
    // Written as a negated comparison so that a NaN error also ends here and leaves *now as it
    // was. The return value tells the caller that something still moves, which surfaces() turns
    // into sound.
    if (!(fastfabs(err) > 0.0001f)) return false;
    *now += sign(err) * fltmin2(step, fastfabs(err));
    return true;
}

// ------------------------------------------------------------ 1. automatic views
void auto_views()
{
    // Nothing happens before the drawn time has passed. If the first draw leaves a view from 601
    // to 612, one more draw follows, which makes those views rarer but does not exclude them.
    if (!msc.auto_views || mnw.elapsed_time <= is.next_view) return;
    APPLICATION_handlemenu(intrand(600, 623));
    if (con.view_type >= 601 && con.view_type <= 612) APPLICATION_handlemenu(intrand(600, 623));
    is.next_view = mnw.elapsed_time + fltrand(10.0f, 30.0f);
}

// ------------------------------------------------------------ 2. automatic flying
// The pitch attitude of the automatic take-off and first climb, degrees.
constexpr float k_takeoff_pitch = 10.0f;

// Takes the place of levers() while automatic flying is on. It writes yoke, throttle, flaps and
// gear handle directly and leaves modes and targets for the autopilot steps that follow in the
// same frame. Below 10 m it holds the take-off settings, above that it wanders between random
// headings and altitudes.
void auto_fly()
{
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    const float now = msc.time_run;
    const float prd = mnw.prd;
    const float ground_ft = env.local_y_cg * con.mtrstoft;
    if (f.y_agl < 10.0f) {
        set.airspeed_mode = 10;
        set.heading_mode = 13;
        set.altitude_mode = 10;
        // the start runway's heading; without a usable runway the present one
        const int r = msc.loc_rwy_wrl;
        // The index is checked against both the number of loaded runways and the size of the
        // array. Falling back to f.psi makes the heading error zero, so the rudder below then only
        // damps the yaw rate.
        nav.ap_hdg = (r >= 0 && r <= rwy_wrl_max && r < RWY_WRL_DIM) ? rwy_hdng[r] : f.psi;
        set.ap_vvi = 2.0f * f.vh_ind * con.msctofpm;
        set.ap_altitude = ground_ft + 1000.0f;
        is.next_hdg = is.next_alt = now + 10.0f;
        // a quarter of the yoke back, eased as the nose comes up through the
        // climb attitude: a fixed quarter holds about 15 degrees of angle of
        // attack on a design of ordinary static margin, which lifts it off
        // near the stall on the ground roll and zooms it into a stall
        mnw.YK_ptch = fltlim(0.04f * (k_takeoff_pitch - f.the) - 0.01f * f.Q, -0.25f, 0.25f);
        // Half a unit of rudder for a degree of heading error, less a damping share of the yaw
        // rate: 1 degree off with no yaw gives 0.5, and beyond 2 degrees the limit of step 16
        // holds it at full travel.
        mnw.YK_hdng = wrap180(nav.ap_hdg - f.psi - 0.1f * f.R) * 0.5f;
        f.elv_trim = 0.0f;
        f.parkbrake = 0.0f;
        f.flaprqst = 0.33f;
        is.auto_thro = 1.0f;
    } else {
        if (f.onground_any) init_flt_0(208, 201);
        set.heading_mode = 13;
        set.altitude_mode = 17;
        set.airspeed_mode = 10;
        if (now > is.next_hdg) {
            nav.ap_hdg = fltrand(0.0f, 360.0f);
            is.next_hdg = now + fltrand(30.0f, 120.0f);
        }
        if (now > is.next_alt) {
            set.ap_altitude = ground_ft + fltrand(2000.0f, 5000.0f);
            is.next_alt = now + fltrand(30.0f, 120.0f);
        }
        // Applied in every frame of this phase, not just after a draw: a draw of 2400 ft above the
        // ground becomes 3000, the 1000 ft target of the take-off is lifted likewise, and the
        // target rises with the terrain below.
        set.ap_altitude = fltmax2(set.ap_altitude, ground_ft + 3000.0f);
        // The throttle grows or shrinks by about a tenth of itself per second, depending on which
        // side of Vno the speed lies. With a frame of 0.05 s the factor is 1.005 or 0.995, so it
        // hovers around the value that holds Vno.
        is.auto_thro *= f.v_ind > a.Vno ? 1.0f - 0.1f * prd : 1.0f + 0.1f * prd;
        is.auto_thro = fltlim(is.auto_thro, 0.0f, 1.0f);
        set.ap_vvi = 0.25f * f.v * con.ktstomsc * con.msctofpm;
        const float vs_kt = vs_ms(a) * con.msctokts;
        // While climbing at full throttle below twice the stall speed, the climb demand shrinks
        // with the speed in hand, so that the aircraft accelerates before it climbs. With a stall
        // speed of 50 kt, 75 kt gives a factor of 0.5 and 100 kt the full rate.
        if (f.y_agl > 50.0f && f.h_ind < set.ap_altitude * con.fttomtrs && f.v_ind < 2.0f * vs_kt &&
            is.auto_thro > 0.99f)
            set.ap_vvi *= interp(vs_kt, 0.0f, 2.0f * vs_kt, 1.0f, f.v_ind, 0);
        // levers() does not run in automatic flying, so the yoke left by the take-off would stay
        // in place; it is faded out here unless the autopilot overwrites it.
        mnw.YK_ptch *= 1.0f - 0.1f * prd;
        mnw.YK_hdng *= 1.0f - 0.2f * prd;
        set.gear_handle = 0;
        f.flaprqst = 0.0f;
    }

    for (int e = 0; e < engines(a); ++e) set_thro(e, is.auto_thro * a.throtmax_FWD);
    bool any_failed = false;
    for (int32_t s : f.fail_stat) any_failed = any_failed || s == 6;
    if (any_failed) init_flt_0(208, 201);
    float fuel = 0.0f;
    for (float m : f.m_fuel) fuel += m;
    // The engine count keeps a glider, which has no fuel to run out of, from restarting over and
    // over. A tank gets its own share, but no more than an even split of half the total: two tanks
    // with shares of 0.5 get 0.25 each, which is half the full load.
    if (a.num_engines > 0 && fuel < 0.01f) {
        const int tanks = intlim(a.num_tanks, 0, FLT_TANK_DIM);
        for (int t = 0; t < tanks; ++t) f.m_fuel[t] = fltmin2(0.5f / float(tanks), a.tank_rat[t]) * a.m_fuel_tot;
        init_flt_0(208, 201);
    }
}

// ------------------------------------------------------------ 3. levers, brakes and yoke
void levers()
{
    // Reads the hardware and decides, for throttle and collective separately, whether the lever or
    // the last setting made elsewhere is in charge. The results go straight into the flight
    // record, where the governors and the autopilot may still change them later in the frame.
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    const bool heli = a.ac_type == 1;
    bool coll_axis = false;
    for (int k = 0; k < MNW_JOY_AXIS_DIM; ++k) coll_axis = coll_axis || mnw.joy_AXIS_use[k] == 5;
    // With no engine to work, or a rocket whose fuel is gone, the throttle lever drives the speed
    // brake instead. The sense is inverted: lever at 0.25 requests 0.75 of brake, lever fully
    // forward retracts it.
    const bool sbrk_lever =
        a.num_engines == 0 || (a.en_type[0] == EN_TYPE_ROCKET && a.m_fuel_tot < 0.01f && a.sbrkEQ);
    const bool shaft0 = a.en_type[0] >= EN_TYPE_RECIP_CARB && a.en_type[0] <= EN_TYPE_TURBINE_DIRECT;
    // Without an axis assigned to the collective, a helicopter or a shaft-driven main rotor has
    // its collective moved by the throttle lever. The lever must then not set the throttle as
    // well, so the throttle branches below are skipped.
    const bool thro_is_coll = (heli || (shaft0 && a.prop_type[0] == PROP_TYPE_MAIN_ROTOR)) && !coll_axis;
    const int cp = a.ac_type == 2 ? 1 : 0;  // the propeller the collective acts on

    // Kept from before JOY_get, which is handed the addresses of these fields. The comparison
    // after the call shows whether the lever really moved.
    const float o_prop = f.ENGN_prop[0], o_mixt = f.ENGN_mixt[0], o_heat = f.ENGN_heat[0];
    const float o_brakes = f.l_brake_add + f.r_brake_add;
    float raw[MNW_JOY_AXIS_DIM] = {};
    JOY_get(&mnw.YK_ptch, &mnw.YK_roll, &mnw.YK_hdng, &is.thro_01, &is.coll_01, &f.l_brake_add, &f.r_brake_add,
            &f.ENGN_prop[0], &f.ENGN_mixt[0], &f.ENGN_heat[0], &f.vectrqst, &f.swdirqst, raw, 1);
    if (thro_is_coll) is.coll_01 = is.thro_01;

    if (!mnw.eq_cirrusII_fun && !mnw.eq_cirrusII_app) {
        // the lever and the keys take turns: a lever that moves takes over, a
        // setting changed elsewhere while the lever stands takes it back
        const float tmax = (f.ENGN_rev_rat[0] > 0.01f) ? a.throtmax_REV : a.throtmax_FWD;
        // The setting in force, expressed as the lever position that would produce it, so that it
        // can be compared with the hardware. A throttle limit of zero would divide by zero and
        // counts as lever 0.
        const float eff_thro = sbrk_lever ? 1.0f - f.sbrkrqst : (tmax > 0.0f ? f.ENGN_thro[0] / tmax : 0.0f);
        const float prange = a.maxpitch[cp] - a.minpitch[cp];
        // The inverse of the mapping used below, where lever 0 is maximum pitch: with a range from
        // 2 to 14 degrees, a pitch of 11 corresponds to lever 0.25. Equal limits give 0 instead of
        // a division by zero.
        const float eff_coll = prange != 0.0f ? (a.maxpitch[cp] - f.POINT_pitch_deg[cp]) / prange : 0.0f;
        // Movement is measured from the position at the last takeover, so jitter below 0.03 does
        // not count. Lever at 0.50 moved to 0.54 takes control; if a key then sets 0.70 while the
        // lever rests, the difference of 0.16 hands control back. A moving lever is tested first
        // and so wins.
        auto turn = [](float lever, float eff, float* took, int* has) {
            if (fastfabs(lever - *took) > 0.03f) {
                *has = 1;
                *took = lever;
            } else if (fastfabs(eff - lever) > 0.03f) {
                *has = 0;
            }
        };
        if (!thro_is_coll) turn(is.thro_01, eff_thro, &is.thro_took, &is.thro_has);
        turn(is.coll_01, eff_coll, &is.coll_took, &is.coll_has);
        if (is.thro_has && !thro_is_coll) {
            if (sbrk_lever) {
                f.sbrkrqst = 1.0f - is.thro_01;
            } else {
                for (int e = 0; e < engines(a); ++e) {
                    // rotor_governor() sets the throttle of these engines. Failure 39 switches
                    // that governor off, and the lever must then reach them again.
                    if (set.fadec_on[e] && !failed(f, 39)) continue;
                    set_thro(e, is.thro_01 * a.throtmax_FWD);
                }
            }
        }
        if (is.coll_has)
            for (int e = 0; e < thrust_points(a); ++e)
                if (a.prop_type[e] == PROP_TYPE_MAIN_ROTOR)
                    set_pitch(e, interp(0.0f, a.maxpitch[e], 1.0f, a.minpitch[e], is.coll_01, 1));
    }
    // The lever reading arrives in engine 0 and is copied to the others only when it changed, so
    // settings made for single engines survive as long as the lever stands still. Propeller levers
    // are copied for aircraft type 0 alone.
    const int n = engines(a);
    for (int e = 1; e < n; ++e) {
        if (a.ac_type == 0 && f.ENGN_prop[0] != o_prop) f.ENGN_prop[e] = f.ENGN_prop[0];
        if (f.ENGN_mixt[0] != o_mixt) f.ENGN_mixt[e] = f.ENGN_mixt[0];
        if (f.ENGN_heat[0] != o_heat) f.ENGN_heat[e] = f.ENGN_heat[0];
    }

    // brakes: letting go of both toe brakes releases the parking brake
    const float brakes = f.l_brake_add + f.r_brake_add;
    if (o_brakes > 1.0f && brakes < 1.0f) f.parkbrake = 0.0f;
    // Replaces what the pedals gave by braking on one side from the yoke: a deflection of 0.4
    // gives right brake 0.4 and left 0. Which yoke axis is used depends on whether pedals without
    // brakes are fitted.
    if (a.nw_steerdeg1 < 0.01f && !mnw.eq_ped_wibrk) {
        const float s = mnw.eq_ped_nobrk ? mnw.YK_hdng : mnw.YK_roll;
        f.l_brake_add = fltlim(-s, 0.0f, 1.0f);
        f.r_brake_add = fltlim(s, 0.0f, 1.0f);
    }
}

// ------------------------------------------------------------ 7, 8. autopilot
// Standard-rate bank limit (3 deg/s at the present speed), degrees.
float bank_limit(const flit_struct& f, const acft_struct& a)
{
    // In a level coordinated turn the tangent of the bank is speed times turn rate over gravity:
    // 60 m/s gives atan(0.32), about 18 degrees. The speed is held between Vso and Vne, and from
    // about 108 m/s the cap of 30 degrees applies.
    const float g = atm.grav > 0.0f ? atm.grav : con.g;
    const float lo = a.Vso * con.ktstomsc, hi = a.Vne * con.ktstomsc;
    const float v = fltmin2(fltmax2(f.v, lo), hi);
    return fltlim(std::atan(v * 3.0f * k_d2r / g) * k_r2d, 0.0f, 30.0f);
}

// Works in two stages: the mode yields a target heading, the heading error yields a bank for the
// flight director, and only with autopilot_mode 2 does that bank move the yoke. In a lower mode
// the pilot follows the director by hand. iq shrinks the yoke movement as dynamic pressure grows.
void lateral_autopilot(float iq)
{
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    float target;
    if (set.heading_mode == 13) {
        target = nav.ap_hdg;
    } else if (set.heading_mode == 15) {
        // Heading hold aims at the present heading, so the error is zero and only the yaw-rate
        // term is left, which levels the wings.
        target = f.psi;
    } else {
        // n picks the receiver whose course and deflection are followed: 4 for mode 14, 1 for mode
        // 16 with selector 21, otherwise 0.
        int n = 0;
        if (set.heading_mode == 16 && set.approach_selector == 21) n = 1;
        if (set.heading_mode == 14) n = 4;
        const bool bc = set.backcourse_on != 0;
        // The intercept angle is five times the deflection, up to 45 degrees: course 90 with a
        // deflection of 2 steers 100, and from 9 on it steers 135. On the back course the aircraft
        // flies the reverse direction, so the course turns by 180 and the correction changes sign,
        // here to 260.
        target = wrap360(nav.rad_crs[n] + (bc ? 180.0f : 0.0f) + fltlim(nav.hdef_deg[n] * (bc ? -5.0f : 5.0f), -45.0f, 45.0f));
    }
    const float bank = bank_limit(f, a);
    // Two degrees of bank per degree of heading error until the rate limit holds: 5 degrees off
    // asks for 10 degrees of bank. The yaw rate is subtracted so that the roll-out begins before
    // the heading is reached. A director received over the network is left alone.
    if (!net.getting_FD) nav.fd_roll = fltlim(2.0f * wrap180(target - f.psi - 1.5f * f.R), -bank, bank);
    if (set.autopilot_mode == 2) {
        mnw.YK_roll = (-0.005f * f.P + 0.015f * (nav.fd_roll - f.phi) - 0.0002f * f.Pdot) * iq;
        if (a.ac_type == 1) mnw.YK_hdng = -0.05f * (f.Beta + f.R) * iq;
    }
}

// Every altitude mode is first reduced to a wanted climb rate c in m/s. That becomes a pitch
// attitude for the flight director, and with autopilot_mode 2 the elevator trim, not the yoke,
// flies it; stability_and_mixing() later adds the trim to the controls.
void vertical_autopilot(float iq, float hf)
{
    flit_struct& f = flt[0];
    float c = set.ap_vvi * con.fpmtomsc;
    if (set.altitude_mode == 19 && (set.approach_selector == 20 || set.approach_selector == 21)) {
        const int n = set.approach_selector - 20;
        const float slope = set.backcourse_on ? -nav.gs_slope[n] : nav.gs_slope[n];
        // The climb rate that keeps the flight path on the slope, steepened or flattened by five
        // times the deflection: 70 m/s on a slope of 3 degrees without deflection gives about -3.7
        // m/s.
        c = -f.v * std::sin((slope + 5.0f * nav.vdef_deg[n]) * k_d2r);
    }
    if (set.altitude_mode == 17) {
        // Altitude mode closes 5 % of the height error per second, so the approach to the altitude
        // flattens out: 40 m low asks for 2 m/s. The selected rate serves only as a limit, and its
        // sign does not matter.
        const float lim = fastfabs(set.ap_vvi * con.fpmtomsc);
        c = fltlim(0.05f * (set.ap_altitude * con.fttomtrs - f.h_ind), -lim, lim);
    }
    // This sum removes the steady error that the geometric climb angle leaves: a climb rate 2 m/s
    // short raises the pitch by 0.2 degrees per second, damped by the vertical acceleration. The
    // limit of 10 degrees further down keeps it from winding up.
    nav.ap_pitch_cmd += (0.1f * (c - f.vh_ind) - 0.2f * f.ay) * mnw.prd;
    // at a standstill (every flight start) the climb angle would be 0 / 0
    if (!net.getting_FD)
        nav.fd_pitch = std::asin(fltlim(c / fltmax2(f.v, 1.0f), -0.99f, 0.99f)) * k_r2d + nav.ap_pitch_cmd;
    if (set.autopilot_mode == 2)
        f.elv_trim = nav.ap_trim_ref + 0.4f * (nav.fd_pitch - f.the) * hf * iq - 0.04f * f.Q * iq;
    nav.ap_pitch_cmd = fltlim(nav.ap_pitch_cmd, -10.0f, 10.0f);
    f.elv_trim = fltlim(f.elv_trim, -1.0f, 1.0f);
}

// ------------------------------------------------------------ 9. Mach switching
void mach_switch()
{
    const flit_struct& f = flt[0];
    const float a_kt = atm.spd_snd * con.msctokts;
    // Indicated knots per unit of Mach number at this height, used to carry the selected speed
    // across the change of units: with sigma 0.36 and a speed of sound of 600 kt, k is 360 and a
    // target of 270 kt becomes Mach 0.75. Going down, the product gives knots back.
    const float k = fltlim(std::sqrt(fltmax2(atm.sigma, 0.0f)), 0.01f, 1.0f) * a_kt;
    const bool high = f.y > 28000.0f * con.fttomtrs;
    if (!set.airspeed_is_mach && high && k > 0.0f) {
        set.ap_airspeed /= k;
        set.airspeed_is_mach = 1;
    } else if (set.airspeed_is_mach && !high) {
        set.ap_airspeed *= k;
        set.airspeed_is_mach = 0;
    }
}

// ------------------------------------------------------------ 10. speed autopilot
void speed_autopilot(float iq)
{
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    const float prd = mnw.prd;
    float s = f.v_ind;
    float t = set.ap_airspeed * (a.asi_kts ? 1.0f : con.sm_to_nm);
    if (set.airspeed_is_mach) {
        // Scaling both Mach values by twice the speed of sound in m/s brings the error to about
        // the size it has in knots, so the gains below serve both units: at 300 m/s an error of
        // 0.01 counts as 6.
        s = 2.0f * atm.spd_snd * f.machno;
        t = 2.0f * atm.spd_snd * set.ap_airspeed;
    }
    const float e = t - s;
    const float acc = prd > 0.0f ? (s - is.o_speed) / prd : 0.0f;
    is.o_speed = s;
    if (set.airspeed_mode == 11 && set.autopilot_mode == 2) {
        // 4 kt slow at steady speed asks for 0.7. The output may leave its last value by no more
        // than 0.1 per second, so from 0.5 a frame of 0.05 s allows 0.505. Keeping the limited
        // value in at_out carries the ramp on from there.
        float thr = 0.5f + 0.05f * e - 0.25f * acc;
        thr = fltlim(thr, is.at_out - 0.1f * prd, is.at_out + 0.1f * prd);
        thr = fltlim(thr, 0.0f, a.throtmax_FWD);
        is.at_out = thr;
        for (float& th : f.ENGN_thro) th = thr;
    }
    if (set.airspeed_mode == 12) {
        // Speed is held with pitch here: too slow lowers the nose, while a speed already rising
        // raises it. Since this runs after vertical_autopilot() and shares ap_pitch_cmd, its
        // director pitch and trim replace those of an altitude mode active at the same time.
        nav.ap_pitch_cmd -= (0.1f * e - acc) * prd;
        if (!net.getting_FD) nav.fd_pitch = nav.ap_pitch_cmd;
        if (set.autopilot_mode == 2)
            f.elv_trim = nav.ap_trim_ref + 0.4f * (nav.fd_pitch - f.the) * iq - 0.04f * f.Q * iq;
        nav.ap_pitch_cmd = fltlim(nav.ap_pitch_cmd, -10.0f, 10.0f);
        f.elv_trim = fltlim(f.elv_trim, -1.0f, 1.0f);
    }
}

// ------------------------------------------------------------ 11, 12. governors
void rotor_governor()
{
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    if (failed(f, 39)) return;
    // The governed engines all work from throttle 0 and the speed of rotor 0, so they do not pull
    // against one another. A rotor 2 rad/s below its red line and not accelerating adds 0.2 of
    // throttle per second; the acceleration term eases off before the speed is reached.
    for (int e = 0; e < engines(a); ++e) {
        const int t = a.en_type[e];
        const bool shaft = t >= EN_TYPE_RECIP_CARB && t <= EN_TYPE_TURBINE_DIRECT;
        if (!(shaft || t == EN_TYPE_TIP_ROCKET) || !set.fadec_on[e]) continue;
        if (a.prop_type[e] != PROP_TYPE_MAIN_ROTOR && a.ac_type != 1) continue;
        set_thro(e, f.ENGN_thro[0] +
                        (0.1f * (a.RSC_redline_prp - f.POINT_tacrad[0]) - 0.2f * f.POINT_omegadot[0]) * mnw.prd);
    }
}

// For each thrust point the wanted speed is settled first, with the later rules overriding the
// earlier ones, and then the blade pitch that should hold it. Speeds are in rad/s.
void propellers()
{
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    const bool heli = a.ac_type == 1;
    for (int e = 0; e < thrust_points(a); ++e) {
        if (!have_this_part(0, e, 3)) continue;
        const int type = a.prop_type[e];
        if (type == PROP_TYPE_CONST_MACH && a.semilen_SEG[e] > 0.0f) {
            const float tip = interp(0.5f * a.pmax, a.tip_mach_des_50, a.pmax, a.tip_mach_des_100, f.ENGN_power[e], 0);
            // The blade tip's speed combines rotation and flight speed at right angles, so
            // rotation gets what the flight speed leaves: tip Mach 0.8 at a sound speed of 340 m/s
            // is 272 m/s, and at 100 m/s of flight a blade of 1.5 m turns at about 169 rad/s. If
            // flight alone exceeds the tip speed, the result is 0.
            f.ENGN_prop[e] = std::sqrt(fltmax2(0.0f, sqr(tip * atm.spd_snd) - sqr(f.v))) / a.semilen_SEG[e];
        }
        if (a.auto_rpm_with_tvec)
            f.ENGN_prop[e] = interp(0.0f, a.RSC_mingreen_prp, 90.0f, a.RSC_redline_prp, a.vertcant[e], 0);
        float g = f.ENGN_prop[e];
        // Synchronised propellers follow the speed propeller 0 really has, not its lever setting;
        // propeller 0 keeps its own setting as the reference.
        if (set.prop_sync_on && e > 0) g = f.POINT_tacrad[0];
        if (mnw.elapsed_time < f.prop_ospeed_test_timeout) g *= 0.85f;

        if (type == PROP_TYPE_FIXED) {
            f.ENGN_feathered[e] = 0;
            set_pitch(e, 0.0f);
        } else if (type == PROP_TYPE_MANUAL) {
            f.ENGN_feathered[e] = 0;
            set_pitch(e, interp(a.RSC_redline_prp, a.minpitch[e], a.RSC_mingreen_prp, a.maxpitch[e], f.ENGN_prop[e], 1));
        } else if (type == PROP_TYPE_CONST_RPM || type == PROP_TYPE_CONST_MACH) {
            // The branches below run in order of priority: reverse pitch, feathering with the
            // lever at the low end of its range, automatic feathering of a stopped engine whose
            // starter is idle, and normal governing. Helicopters and designs with vectored thrust
            // skip the first three, since their rotors carry the aircraft.
            const bool governs = heli || a.vectEQ;
            if (!governs && f.ENGN_rev_rat[e] > 0.0f) {
                set_pitch(e, a.reversed_pitch[e]);
            } else if (!governs && fastfabs(f.ENGN_prop[e] - a.RSC_mingreen_prp) < 1.0f) {
                f.ENGN_feathered[e] = 1;
                set_pitch(e, a.feathered_pitch);
            } else if (!governs && a.auto_featherEQ && set.auto_feather_mode == 1 && !failed(f, 42) &&
                       !f.ENGN_running[e] && set.starter_time[e] < 0.01f) {
                f.ENGN_feathered[e] = 1;
                set_pitch(e, a.feathered_pitch);
            } else {
                f.ENGN_feathered[e] = 0;
                // The pitch is moved a little from where it stands: 5 rad/s too fast coarsens it
                // by 1 degree per second, which loads the propeller and slows it. The acceleration
                // term acts before the error has grown.
                set_pitch(e, f.POINT_pitch_deg[e] +
                                 (0.2f * (f.POINT_tacrad[e] - g) + 0.2f * f.POINT_omegadot[e]) * mnw.prd);
            }
        }
    }
}

// ------------------------------------------------------------ 14, 15. differential collective and throttle
void differential()
{
    // The mean is formed first and the offsets are laid around it, so they do not pile up from
    // frame to frame. The control inputs used are those left by the previous step, because
    // stability_and_mixing() runs later.
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    const int np = thrust_points(a);
    if ((a.diff_coll_with_roll > 0.0f || a.diff_coll_with_hdng > 0.0f || a.diff_coll_with_ptch > 0.0f) && np > 0) {
        float m = 0.0f;
        for (int e = 0; e < np; ++e) m += f.POINT_pitch_deg[e];
        m /= float(np);
        for (int e = 0; e < np; ++e) {
            // The tilt decides what a difference in thrust does: at 90 degrees thrust points up
            // and the sine terms give roll and pitch, at 0 it points forward and the cosine term
            // gives yaw.
            const float c = a.vertcant[e] * k_d2r;
            set_pitch(e, m - a.diff_coll_with_roll * f.FC_roll * std::sin(c) * sign(a.Xarm[e]) -
                             a.diff_coll_with_hdng * f.FC_hdng * std::cos(c) * sign(a.Xarm[e]) -
                             a.diff_coll_with_ptch * f.FC_ptch * std::sin(c) * sign(a.Zarm[e]));
        }
    }
    const int ne = engines(a);
    if (a.diff_thro_with_hdng > 0.0f && ne > 0) {
        float m = 0.0f;
        for (int e = 0; e < ne; ++e) m += f.ENGN_thro[e];
        m /= float(ne);
        // With a mean of 0.6, a gain of 0.2 and half rudder, engines on the positive X side get
        // 0.5 and those on the other side 0.7.
        for (int e = 0; e < ne; ++e)
            f.ENGN_thro[e] = fltlim(m - a.diff_thro_with_hdng * f.FC_hdng * sign(a.Xarm[e]), 0.0f, a.throtmax_FWD);
    }
}

// ------------------------------------------------------------ 17 to 19. stability and mixing
struct trim_weights {
    float p, y, r;
};

trim_weights weights(const acft_struct& a)
{
    // How much of the yoke's travel full trim is worth: all of it for a helicopter, otherwise half
    // in pitch, a quarter in yaw and a tenth in roll.
    return a.ac_type == 1 ? trim_weights{1.0f, 1.0f, 1.0f} : trim_weights{0.5f, 0.25f, 0.1f};
}

// Blends two control laws by speed, adds the result to the pilot's inputs, and then applies
// hydraulics, jams and trim in that order. The FC_ values it leaves are what the wing tilt uses in
// this frame and differential() in the next.
void stability_and_mixing(float iq)
{
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    const float prd = mnw.prd;
    const float gdot = prd > 0.0f ? (f.g_nrml - is.o_g_nrml) / prd : 0.0f;
    is.o_g_nrml = f.g_nrml;
    const trim_weights w = weights(a);
    const float tp = w.p * f.elv_trim, tr = w.y * f.rud_trim, ta = w.r * f.ail_trim;
    // The low-speed law fades out between ASloV and AShiV while the high-speed law fades in: with
    // 40 and 80, a speed of 60 gives each half. The high-speed law fades again below 5 kt, so it
    // does nothing at a standstill.
    const float wl = fltlim(interp(a.ASloV, 1.0f, a.AShiV, 0.0f, f.v_ind, 0), 0.0f, 1.0f);
    const float wh = fltlim(interp(a.ASloV, 0.0f, a.AShiV, 1.0f, f.v_ind, 0), 0.0f, 1.0f) *
                     fltlim(interp(0.0f, 0.0f, 5.0f, 1.0f, f.v_ind, 0), 0.0f, 1.0f);
    float alpha = f.Alph, beta = f.Beta;
    // With hardly any airflow the flow angles swing wildly, so they are faded in up to 10 kt: at 4
    // kt 40 % of them counts.
    if (f.v_ind < 10.0f) {
        alpha *= f.v_ind * 0.1f;
        beta *= f.v_ind * 0.1f;
    }
    const float yp = mnw.YK_ptch + tp, yh = mnw.YK_hdng + tr, yr = mnw.YK_roll + ta;
    // At low speed the yoke asks for a rotation rate and the law corrects the difference; at high
    // speed pitch asks for an angle of attack and a load factor, and yaw for a sideslip, with the
    // rates as damping.
    const float p_lo = (yp * a.ASmaxp_lo - f.Q) * a.ASp_lo_rate;
    float h_lo = (yh * a.ASmaxh_lo - f.R) * a.ASh_lo_rate;
    const float r_lo = (yr * a.ASmaxr_lo - f.P) * a.ASr_lo_rate;
    const float p_hi = (yp * a.ASmaxp_hi - alpha) * a.ASp_hi_pos + (yp * a.ASmaxg_hi - f.g_nrml) * a.ASg_hi_pos -
                       gdot * a.ASg_hi_rate - f.Q * a.ASp_hi_rate;
    float h_hi = (yh * a.ASmaxh_hi - fltlim(f.v_ind, 0.0f, 1.0f) * beta) * a.ASh_hi_pos - f.R * a.ASh_hi_rate;
    const float r_hi = (yr * a.ASmaxr_hi - f.P) * a.ASr_hi_rate;
    if (!set.yaw_damper_on) h_lo = h_hi = 0.0f;
    const bool on = set.art_stab_on != 0;

    // Control inputs received over the network stand in place of the local yoke. The stability
    // part below is still added to them, and may itself be received.
    if (!net.getting_flightcon) {
        f.FC_ptch = mnw.YK_ptch;
        f.FC_hdng = mnw.YK_hdng;
        f.FC_roll = mnw.YK_roll;
    }
    if (!net.getting_astab) {
        const float k = failed(f, 38) ? 0.0f : iq;
        mnw.AS_ptch = on ? (p_hi * wh + p_lo * wl) * k : 0.0f;
        mnw.AS_roll = on ? (r_hi * wh + r_lo * wl) * k : 0.0f;
        mnw.AS_hdng = on ? (h_hi * wh + h_lo * wl) * (f.onground_all ? 1.0f : k) : 0.0f;
    }
    f.FC_ptch += mnw.AS_ptch;
    f.FC_roll += mnw.AS_roll;
    f.FC_hdng += mnw.AS_hdng;

    // 18. hydraulics and jammed controls
    f.FC_ptch = fltlim(rel.hyd_rat * f.FC_ptch, -1.0f, 1.0f);
    f.FC_roll = fltlim(rel.hyd_rat * f.FC_roll, -1.0f, 1.0f);
    f.FC_hdng = fltlim(rel.hyd_rat * f.FC_hdng, -1.0f, 1.0f);
    // A jam leaves travel to one side only: with failure 9 a roll input of -0.4 becomes 0 while
    // 0.4 passes.
    if (failed(f, 9)) f.FC_roll = fltlim(f.FC_roll, 0.0f, 1.0f);
    if (failed(f, 10)) f.FC_roll = fltlim(f.FC_roll, -1.0f, 0.0f);
    if (failed(f, 11)) f.FC_ptch = fltlim(f.FC_ptch, -1.0f, 0.0f);
    if (failed(f, 12)) f.FC_ptch = fltlim(f.FC_ptch, 0.0f, 1.0f);
    if (failed(f, 13)) f.FC_hdng = fltlim(f.FC_hdng, 0.0f, 1.0f);
    if (failed(f, 14)) f.FC_hdng = fltlim(f.FC_hdng, -1.0f, 0.0f);
    if (failed(f, 15)) f.ail_trim = 0.0f;
    if (failed(f, 16)) f.elv_trim = 0.0f;
    if (failed(f, 17)) f.rud_trim = 0.0f;

    // 19. trim into the inputs
    if (a.hstb_trim_up < 0.01f && a.hstb_trim_dn < 0.01f) f.FC_ptch += w.p * f.elv_trim;
    // Trim joins after the hydraulic factor and the jam limits, so it still moves the controls
    // when these have taken the yoke away. The sums are limited once more afterwards because trim
    // can push them past full travel.
    f.FC_hdng += w.y * f.rud_trim;
    f.FC_roll += w.r * f.ail_trim;
    f.FC_ptch = fltlim(f.FC_ptch, -1.0f, 1.0f);
    f.FC_roll = fltlim(f.FC_roll, -1.0f, 1.0f);
    f.FC_hdng = fltlim(f.FC_hdng, -1.0f, 1.0f);
    // Holding the yoke shifts the trim its way, a full deflection by 0.2 per second, so the pilot
    // can slowly let go. The change counts from the next step.
    if (a.auto_trimEQ) f.elv_trim = fltlim(f.elv_trim + 0.2f * mnw.YK_ptch * prd, -1.0f, 1.0f);
}

// ------------------------------------------------------------ 20. touchdown automation
void touchdown()
{
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    // Contact is compared with the record of the previous step, so the landing actions fire once,
    // on the frame of contact. The record is therefore renewed at the very end of this function.
    const bool first_any = f.onground_any && !is.o_ground_any;
    const bool first_all = f.onground_all && !is.o_ground_all;
    if (first_any && a.autosbrkEQ && f.sbrkrqst < 0.0f) f.sbrkrqst = 1.0f;
    // a flight start clears the record (no wheel touching) before its first
    // step finds the gear on the ground: that is no landing
    if (msc.time_flt <= 0.0f)
        is.brake_armed = 0;
    else if (!f.onground_any)
        is.brake_armed = 1;
    if (first_all && is.brake_armed) {
        if (a.autofbrkEQ) {
            if (set.auto_break_settings == 1) f.parkbrake = 0.5f;
            if (set.auto_break_settings == 2) f.parkbrake = 0.75f;
            if (set.auto_break_settings == 3) f.parkbrake = 0.95f;
        }
        // Drops the autopilot modes by sending the key mapped to command 10, unless the three
        // modes already stand at 10. The cast through unsigned char keeps codes above 127 from
        // turning negative.
        if (set.airspeed_mode != 10 || set.heading_mode != 10 || set.altitude_mode != 10)
            APPLICATION_handlekey(2, int32_t((unsigned char)set.key_map[10]));
    }
    if (f.onground_all) is.brake_armed = 0;
    if (first_any && a.rev_on_touchdown && f.v_ind > 0.5f * vs_ms(a) * con.msctokts)
        for (int e = 0; e < engines(a); ++e) {
            f.ENGN_rev_rat[e] = 1.0f;
            set_thro(e, a.throtmax_REV);
        }
    // Guards against tipping over: when the nose has sunk more than 5 degrees below the resting
    // attitude and is still falling, the brake fades by a factor of 0.96 per frame of 0.02 s.
    if (a.is_taildragger && f.onground_any && f.the < a.the_eqlbm - 5.0f && f.Q < 0.0f)
        f.parkbrake *= 1.0f - 2.0f * mnw.prd;
    is.o_ground_any = f.onground_any ? 1 : 0;
    is.o_ground_all = f.onground_all ? 1 : 0;
}

// ------------------------------------------------------------ 21 to 23. surfaces and their sounds
void surfaces()
{
    flit_struct& f = flt[0];
    acft_struct& a = pln[0];
    const float prd = mnw.prd;
    // The wing sweeps forward as the flaps come out, fastest at the start: flaps at 0 give full
    // sweep, at 0.25 half, at 1 none.
    if (a.autosweepEQ) f.swdirqst = 1.0f - std::sqrt(fltmax2(f.flaprat, 0.0f));
    f.slatrqst = f.flaprqst > 0.01f ? 1.0f : 0.0f;
    if (a.flaps_with_gearEQ) f.flaprqst = set.gear_handle ? 1.0f : 0.0f;
    if (a.flaps_with_vecEQ) f.flaprqst = sqr(fltlim(a.vertcant[0] / 90.0f, 0.0f, 1.0f));

    bool moving = false;
    if (esys_working()) {
        bool sweeps = false;
        for (int part : {8, 10, 12, 14, 16, 18, 19}) sweeps = sweeps || a.varsweepEQ[part] || a.vardihedEQ[part];
        // move_toward() stands to the left of the || on purpose: the other way round, a part
        // already moving would keep the later ones from being moved at all.
        if (sweeps) moving = move_toward(&f.swdi, f.swdirqst, 0.1f * prd) || moving;
        if (a.ac_type == 0 && a.vectEQ) moving = move_toward(&a.vertcant[0], f.vectrqst, 8.0f * prd) || moving;
        if (a.flapEQ && a.flap_deftime > 0.0f) moving = move_toward(&f.flaprat, f.flaprqst, prd / a.flap_deftime) || moving;
        // Slats run four times as fast as the flaps and do not count for the motion sound. A
        // travel time of zero would divide by zero and leaves both where they are.
        if (a.slatEQ && !failed(f, 22) && a.flap_deftime > 0.0f) move_toward(&f.slatrat, f.slatrqst, 4.0f * prd / a.flap_deftime);
    }
    // The sound is touched only when the state changes, otherwise the buffer would be started anew
    // in each frame of the movement. Loss of electrical power stops the movement and with it the
    // sound.
    if (moving != (is.flap_snd != 0)) {
        if (moving)
            play_buffer(15, 1, 1.0f, 1.0f);
        else
            stop_buffer(15);
        is.flap_snd = moving ? 1 : 0;
    }
    bool starting = false;
    if (esys_working())
        for (int e = 0; e < engines(a); ++e)
            starting = starting || ((a.en_type[e] == EN_TYPE_RECIP_CARB || a.en_type[e] == EN_TYPE_RECIP_INJECTED) &&
                                    set.starter_time[e] > 0.01f);
    if (starting != (is.starter_snd != 0)) {
        if (starting)
            play_buffer(14, 1, 1.0f, 1.0f);
        else
            stop_buffer(14);
        is.starter_snd = starting ? 1 : 0;
    }
}

// ------------------------------------------------------------ 24 to 27
void thrust_points_tilt_slats_gear()
{
    flit_struct& f = flt[0];
    acft_struct& a = pln[0];
    for (int e = 0; e < FLT_ENGN_DIM; ++e) {
        const float c = a.vertcant[e] * k_d2r, s = std::sin(c), co = std::cos(c);
        f.POINT_XYZ[e][0] = a.Xarm[e];
        // Swings the offset (vectarmY, vectarmZ) around the pivot with the tilt: at 0 degrees the
        // point lies vectarmY below and vectarmZ before the pivot, at 90 degrees vectarmZ above
        // and vectarmY before it.
        f.POINT_XYZ[e][1] = a.Yarm[e] + a.vectarmZ * s - a.vectarmY * co;
        f.POINT_XYZ[e][2] = a.Zarm[e] - a.vectarmZ * co - a.vectarmY * s;
    }
    f.wing_tilt_ptch = a.wing_tilt_ptch * f.FC_ptch;
    f.wing_tilt_roll = a.wing_tilt_roll * f.FC_roll;

    // Automatic slats jump straight out once an inboard element comes within 5 degrees of its
    // stall angle. surfaces() moves them back toward the request in later frames. The speed test
    // keeps them in while the aircraft is parked.
    if (a.slatEQ && a.autoslatEQ && !failed(f, 22) && f.v_ind > 0.25f * vs_ms(a) * con.msctokts)
        for (int part = 8; part <= 15; ++part)
            if (a.part_eq[part] && f.alpha_el[part][0][0] > a.alpha_max[part] - 5.0f) f.slatrat = 1.0f;

    for (int g = FLT_GEAR_FIRST; g < FLT_GEAR_FIRST + FLT_GEAR_DIM; ++g) {
        // A failed leg is skipped altogether and so stays at the extension it had.
        if (!have_this_part(0, g, 0) || failed(f, g - 28)) continue;
        if (!a.gear_retract) {
            a.gear_deploy[g] = 1.0f;
            continue;
        }
        const float t = a.gear_cyc_time[g - FLT_GEAR_FIRST];
        // One full travel takes t seconds: 8 s and a frame of 0.04 s give steps of 0.005. A time
        // of zero moves the leg in a single step.
        const float step = t > 0.0f ? mnw.prd / t : 1.0f;
        move_toward(&a.gear_deploy[g], set.gear_handle ? 1.0f : 0.0f, step);
        a.gear_deploy[g] = fltlim(a.gear_deploy[g], 0.0f, 1.0f);
    }
}

// ------------------------------------------------------------ integration
// One half step's clocks.
void clocks()
{
    msc.time_flt += mnw.prd;
    msc.time_run += mnw.prd;
    mnw.net_time += mnw.prd;
}

// The order matters: velocity first, then attitude, then position from the new velocity, and the
// air data last, because they need both the new velocity and the new attitude and feed the next
// step.
void half_step(int p)
{
    flit_struct& f = flt[p];
    const float prd = mnw.prd;
    set_vel_flight();
    // While the aircraft hangs below aircraft 1, its attitude is taken from there before each
    // update, just as its position is further down.
    if (set.drop_ready) init_quaternion(flt[1].the, flt[1].psi, flt[1].phi, f.q);
    update_quaternion(f.Prad, f.Qrad, f.Rrad, &f.the, &f.psi, &f.phi, f.q);
    // A request of 2 gives a single kick of 1 degree and drops to 1 so that it does not repeat.
    // The quaternion must be rebuilt, since the attitude is carried on in it and the changed
    // angles would be lost at the next update.
    if (msc.stab_test_pitch == 2 || msc.stab_test_yaw == 2) {
        if (msc.stab_test_pitch == 2) {
            msc.stab_test_pitch = 1;
            f.the += 1.0f;
        }
        if (msc.stab_test_yaw == 2) {
            msc.stab_test_yaw = 1;
            f.psi += 1.0f;
        }
        init_quaternion(f.the, f.psi, f.phi, f.q);
    }
    f.v = pythag(f.vx, f.vy, f.vz);
    f.dist += prd * f.v;

    // turn coordinator and slip ball
    float t_roll = 0.0f, t_noroll = 0.0f;
    if (esys_working() && !failed(f, 4)) {
        // A turn of 3 degrees per second without roll gives about 16.5 on the dial. Without power
        // or with failure 4 the targets stay 0, and the needles sink back instead of jumping.
        t_roll = fltlim(8.696f * (0.1f * f.P + 0.6333f * f.R), -55.0f, 55.0f);
        t_noroll = fltlim(8.696f * 0.6333f * f.R, -55.0f, 55.0f);
    }
    f.turnrate_roll = closer_assymp(f.turnrate_roll, t_roll, 2.0f * prd);
    f.turnrate_noroll = closer_assymp(f.turnrate_noroll, t_noroll, 2.0f * prd);
    // The ball shows four times the angle of the apparent gravity: 2 degrees to the side read 8,
    // up to a stop at 15.
    const float s = fltlim(4.0f * std::atan2(f.g_side, f.g_nrml) * k_r2d, -15.0f, 15.0f);
    f.slip = closer_assymp(f.slip, s, 0.5f * prd);

    // position: the double is the master, the floats its copies
    if (set.drop_ready) {
        float ox, oy, oz;
        lcl_to_wrl(5.5f, -0.5f, -4.0f, &ox, &oy, &oz, 1);
        f.double_x = double(flt[1].x) + double(ox);
        f.double_y = double(flt[1].y) + double(oy);
        f.double_z = double(flt[1].z) + double(oz);
    } else {
        // At 100 km from the origin neighbouring floats lie about 8 mm apart, so a step of 0.0025
        // s at 1 m/s, 2.5 mm, would be rounded away if it were added to a float.
        f.double_x += double(f.vx) * double(prd);
        f.double_y += double(f.vy) * double(prd);
        f.double_z += double(f.vz) * double(prd);
    }
    f.x = float(f.double_x);
    f.y = float(f.double_y);
    f.z = float(f.double_z);
    integ_air_data(p);
}

void after_halves()
{
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    // The speed threshold of a third of the stall speed keeps the warning silent on the ground,
    // where the angle of attack can take any value.
    f.stallwarning = (f.v_ind > 0.33f * vs_ms(a) * con.msctokts && f.Alph > a.stall_warn_alpha) ? 1 : 0;

    const bool tow = set.tow_ready || set.tow_on;
    if (tow || set.winch_ready || set.winch_on) {
        float hx, hy, hz;
        if (tow)
            lcl_to_wrl(0.0f, a.tow_hook_Y, a.tow_hook_Z, &hx, &hy, &hz, 0);
        else
            lcl_to_wrl(0.0f, a.win_hook_Y, a.win_hook_Z, &hx, &hy, &hz, 0);
        env.tow_hook[0] = f.x + hx;
        env.tow_hook[1] = f.y + hy;
        env.tow_hook[2] = f.z + hz;
        if (tow) {
            const acft_struct& t = pln[1];
            float ax, ay, az;
            lcl_to_wrl(t.Xarm[36] + t.body_X[36][11][0], t.Yarm[36] + t.body_Y[36][11][0],
                       t.Zarm[36] + t.body_Z[36][11][0], &ax, &ay, &az, 1);
            env.tow_anchor[0] = flt[1].x + ax;
            env.tow_anchor[1] = flt[1].y + ay;
            env.tow_anchor[2] = flt[1].z + az;
        } else {
            env.tow_anchor[0] = set.winch_x;
            env.tow_anchor[1] = set.winch_y;
            env.tow_anchor[2] = set.winch_z;
        }
    }

    if (a.jett_is_slung && f.m_jettison > 0.01f) {
        float jx, jy, jz;
        lcl_to_wrl(a.jett_xyz[0], a.jett_xyz[1], a.jett_xyz[2], &jx, &jy, &jz, 0);
        env.load_hook[0] = f.x + jx;
        env.load_hook[1] = f.y + jy;
        env.load_hook[2] = f.z + jz;
        for (int k = 0; k < 3; ++k) env.load_pos[k] += env.load_vel[k] * mnw.prd;
    } else {
        // Without a slung load the record is kept below the aircraft and at its velocity, so a
        // load that appears later starts from there and not from an old place.
        env.load_pos[0] = f.x;
        env.load_pos[1] = f.y - f.jett_len;
        env.load_pos[2] = f.z;
        env.load_vel[0] = f.vx;
        env.load_vel[1] = f.vy;
        env.load_vel[2] = f.vz;
    }
}

}  // namespace

// Runs after each integration step and can also be called from elsewhere, hence the range check.
// Quantities over the ground use f.vx to f.vz, those of the air use the velocity less the wind.
void integ_air_data(int32_t p)
{
    if (p < 0 || p >= FLT_PLN_DIM) return;
    flit_struct& f = flt[p];
    f.v = pythag(f.vx, f.vy, f.vz);
    const float ax = f.vx - atm.wind_vx, ay = f.vy - atm.wind_vy, az = f.vz - atm.wind_vz;
    f.av = pythag(ax, ay, az);
    f.machno = atm.spd_snd > 0.0f ? f.av / atm.spd_snd : 0.0f;
    f.Qstatic = 0.5f * atm.rho * f.av * f.av;
    // the flow along the fuselage of the previous half step; none backwards
    const float sigma = fltmax2(atm.sigma, 0.0f);
    // The root of the density ratio turns true speed into indicated: 100 m/s at sigma 0.64 reads
    // as 80 m/s, about 155 kt. It has to stand before the flow is renewed below.
    f.v_ind = fltlim(f.vz_air_on_acf, 0.0f, 99999.9f) * std::sqrt(sigma) * con.msctokts;
    // Heating of the air brought to rest, worked in kelvin: at Mach 0.8 and -50 degrees the factor
    // is 1.128, which gives about -21 degrees.
    f.temp_tot_C = sigma > 0.0f ? (1.0f + 0.2f * f.machno * f.machno) * (f.temp_amb_C + 273.15f) - 273.15f : f.temp_amb_C;

    // The floor of 0.01 m/s keeps a purely vertical movement from dividing by zero. In the heading
    // below, north is -z and east is +x, so movement along +x gives 90.
    f.vpath = std::atan(f.vy / fltmax2(0.01f, pythag(f.vx, f.vz))) * k_r2d;
    f.hpath = wrap360(std::atan2(f.vx, -f.vz) * k_r2d);
    f.sinthe = std::sin(f.the * k_d2r);
    f.costhe = std::cos(f.the * k_d2r);
    f.sinpsi = std::sin(f.psi * k_d2r);
    f.cospsi = std::cos(f.psi * k_d2r);
    f.sinphi = std::sin(f.phi * k_d2r);
    f.cosphi = std::cos(f.phi * k_d2r);

    wrl_to_lcl(f.vx, f.vy, f.vz, &f.vx_acf_axis, &f.vy_acf_axis, &f.vz_acf_axis, p);
    // The signs are reversed because this is the air streaming over the aircraft, not the aircraft
    // moving through the air; flow from ahead comes out as positive z, which makes both flow
    // angles 0 in straight flight.
    wrl_to_lcl(-ax, -ay, -az, &f.vx_air_on_acf, &f.vy_air_on_acf, &f.vz_air_on_acf, p);
    f.Alph = std::atan2(f.vy_air_on_acf, f.vz_air_on_acf) * k_r2d;
    f.Beta = std::atan2(f.vx_air_on_acf, f.vz_air_on_acf) * k_r2d;
    f.sinalph = std::sin(f.Alph * k_d2r);
    f.cosalph = std::cos(f.Alph * k_d2r);
    f.sinbeta = std::sin(f.Beta * k_d2r);
    f.cosbeta = std::cos(f.Beta * k_d2r);
}

// Runs the control side of a frame in a fixed order: inputs, autopilots, governors, mixing, and
// finally the moving parts. A later step overrides what an earlier one wrote, so moving a step
// changes who has the last word.
void update_with_fullsim1(int32_t p)
{
    if (p != 0) return;
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    const bool heli = a.ac_type == 1;

    auto_views();  // 1
    if (msc.auto_fly)
        auto_fly();  // 2
    else
        levers();  // 3

    for (int e = 0; e < FLT_ENGN_DIM; ++e)  // 4
        if (failed(f, 75 + e)) f.ENGN_rev_rat[e] = 1.0f;

    // 5. yoke scale, dynamic-pressure ratio for the gains
    mnw.YK_ptch *= set.yoke_scale;
    mnw.YK_roll *= set.yoke_scale;
    mnw.YK_hdng *= set.yoke_scale;
    // Cleared each frame so that a mode switched off leaves no old command on the director.
    nav.fd_pitch = nav.fd_roll = 0.0f;
    const float v_ms = f.v_ind * con.ktstomsc;
    // Control power grows with the square of speed: at twice the stall speed q is 4 and the gains
    // fall to a quarter. The lower limit of 1 keeps them from growing without bound near
    // standstill.
    const float q = a.ac_type == 0 ? fltlim(sqr(v_ms / vs_ms(a)), 1.0f, 100.0f) : 1.0f;
    const float iq = 1.0f / q;
    const float hf = heli ? 0.1f : 1.0f;

    if (set.auto_coord && a.prop_type[1] == PROP_TYPE_TAIL_ROTOR) {  // 6
        // Near the hover the tail rotor damps the yaw rate, in forward flight it removes sideslip,
        // and in between both are blended: at half the stall speed the sum is 0.025 R plus 0.05
        // Beta.
        const float r = fltlim(v_ms / vs_ms(a), 0.0f, 1.0f);
        mnw.YK_hdng = -(0.05f * (1.0f - r) * f.R + 0.1f * r * f.Beta) * iq;
    }

    const bool ap_power = esys_working() && !failed(f, 40);
    if (ap_power && set.autopilot_mode > 0 && set.heading_mode != 10) lateral_autopilot(iq);         // 7
    if (ap_power && set.autopilot_mode > 0 && set.altitude_mode != 10) vertical_autopilot(iq, hf);   // 8
    // Runs whether or not the autopilot is on, and before the speed autopilot, which relies on the
    // target and the unit flag matching.
    mach_switch();                                                                                   // 9
    if (ap_power && (set.airspeed_mode == 11 || set.airspeed_mode == 12)) speed_autopilot(iq);       // 10
    rotor_governor();                                                                                // 11
    propellers();                                                                                    // 12
    // Placed after the autothrottle and the governors so that the fixed setting wins over them;
    // differential() may still spread the engines around it.
    if (failed(f, 23))                                                                               // 13
        for (float& t : f.ENGN_thro) t = 0.5f;
    differential();  // 14, 15

    // 16
    mnw.YK_ptch = fltlim(mnw.YK_ptch, -1.0f, 1.0f);
    mnw.YK_roll = fltlim(mnw.YK_roll, -1.0f, 1.0f);
    mnw.YK_hdng = fltlim(mnw.YK_hdng, -1.0f, 1.0f);
    nav.fd_pitch = fltlim(nav.fd_pitch, -10.0f, 10.0f);
    nav.fd_roll = fltlim(nav.fd_roll, -30.0f, 30.0f);

    stability_and_mixing(iq);         // 17 to 19
    touchdown();                      // 20
    surfaces();                       // 21 to 23
    thrust_points_tilt_slats_gear();  // 24 to 27
}

// The longest step of the force loop while a wheel, skid or float touches
// and the aircraft moves:
// the tyres' grip is stiff, and in longer steps their side force swings
// from one side to the other from step to step and holds the heading far
// less than it can (a trainer at full power with its controls centred
// swung 113 m off the runway in 0.025-s steps, 20 m in 0.005-s steps and
// 14 m in 0.0025-s steps, where the figures settle).
constexpr float k_contact_step = 0.0025f;
// and the most steps a frame takes for it (a frame of a fifth of a second)
constexpr int k_contact_steps_max = 80;
// the speed over the ground, m/s, from which the short steps are taken
constexpr float k_contact_rolling = 1.0f;

int integ_force_steps(float frame)
{
    // (standing still the grip has nothing to swing: two half steps)
    const bool rolling = flt[0].onground_any != 0 && flt[0].v > k_contact_rolling;
    // Frames up to 0.005 s already give steps short enough in two halves. The negated test also
    // sends a NaN frame here. Otherwise 0.016 s gives 7 steps, and 0.3 s is held at 80, whose
    // steps are then 0.00375 s long.
    if (!rolling || !(frame > 2.0f * k_contact_step)) return 2;
    return std::min(int(std::ceil(frame / k_contact_step)), k_contact_steps_max);
}

void update_with_fullsim2(int32_t p)
{
    if (p != 0) return;
    const float frame = mnw.prd;
    const int steps = integ_force_steps(frame);
    // The clocks and the integration read mnw.prd, so it holds the length of the short step during
    // the loop. The saved frame is put back before after_halves(), which moves the slung load over
    // the whole frame.
    mnw.prd = frame / float(steps);
    for (int k = 0; k < steps; ++k) {
        clocks();
        // The clocks run on even when loc_from_net() has supplied the position and the integration
        // is skipped.
        if (!loc_from_net(p)) half_step(p);
        // Cleared inside the loop, so that only the first step of the frame can see it set.
        set.dump_cycle = 0;
    }
    mnw.prd = frame;
    after_halves();
}
