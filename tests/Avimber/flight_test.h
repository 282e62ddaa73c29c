// Flight tests on the in-process simulator (sim_harness): a position start of
// the user's aircraft at maximum mass, flaps up, on a standard day without
// wind, flown at a chosen step by the simulator's own step and controls (the
// autopilot's holds and the test's hand on the yoke and levers), with the
// flight's own time as the frame clock so runs repeat exactly; and the static
// margin of the aircraft as it flies.
//
//     flight_test::start_flight({33.0f, -118.4f, 8000.0f, 270.0f, 115.0f}, 0.02f);
//     if (!flight_test::fly(60.0f, [] { /* the hand */ })) ...;
#ifndef FLIGHT_TEST_H
#define FLIGHT_TEST_H

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "FLTCALC.h"
#include "INITPLN.h"
#include "INTEG.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "platform.h"

namespace flight_test {

inline constexpr float k_ft = 0.3048f;

inline double g_clock = 0.0;  // the flight's own time, s
inline float g_dt = 0.02f;    // the step

// Still standard air: 15 C and 29.92 inHg at sea level, no wind, gust,
// turbulence, thermals, cloud or rain, no weather file.
inline void standard_day()
{
    atm.use_real_wx = 0;
    atm.temp_sea_C = 15.0f;
    atm.dewp_sea_C = 5.0f;
    atm.sea_press_HG = 29.92f;
    atm.wind_turb_rat = 0.0f;
    atm.mburst_rat = 0.0f;
    atm.change_rat = 0.0f;
    atm.therm_rat = 0.0f;
    atm.rain = atm.tstm = 0.0f;
    for (int k = 0; k < ATM_WND_DIM; ++k) atm.wndspd[k] = atm.shrspd[k] = atm.trblnc[k] = atm.shrdir[k] = 0.0f;
    for (int k = 0; k < ATM_CLD_DIM; ++k) atm.cld_type[k] = 0;
}

struct start_at {
    float lat, lon, alt_ft, psi, kt;
};

// The flights run westward over the data kit's sea through the centre of the
// region they start in (33 N, 118.5 W), where the region's flat frame (in
// which the aircraft flies) and the altimeter (above the curved sea) agree:
// each starts east of the centre by about the distance it flies to its
// measurement (a degree of longitude is 93 km here).
inline constexpr float k_sea_lat = 33.0f, k_centre_lon = -118.5f;

// The flight's clock started afresh with the step dt, the frame loop's
// state cleared, a still standard day, no automatic flying.
inline void fresh_clock(float dt)
{
    g_dt = dt;
    g_clock = 0.0;
    MACIBM_frame_reset();
    standard_day();
    msc.auto_fly = 0;
}

// The user's aircraft as just started: full tanks and payload up to the
// maximum mass, flaps up, carburettor heat off, no random failures, trims
// neutral, hands off, the heading hold on the present heading (altitude and
// speed modes off).
inline void at_maximum_mass_hands_off()
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    float fuel = 0.0f;
    for (int t = 0; t < FLT_TANK_DIM; ++t) {
        f.m_fuel[t] = t < a.num_tanks ? a.m_fuel_tot * a.tank_rat[t] : 0.0f;
        fuel += f.m_fuel[t];
    }
    f.m_jettison = 0.0f;
    f.m_fixed = a.m_max - a.m_empty - fuel;
    f.flaprqst = f.flaprat = 0.0f;
    for (float& h : f.ENGN_heat) h = 0.0f;
    for (int k = 0; k < 91; ++k) f.fail_stat[k] = 5;  // only the failure key fails them
    f.elv_trim = f.ail_trim = f.rud_trim = 0.0f;

    set.yoke_scale = 1.0f;
    mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
    set.autopilot_mode = 2;
    set.heading_mode = 13;
    nav.ap_hdg = f.psi;
    set.altitude_mode = 10;
    set.airspeed_mode = 10;
}

// A position start of the user's aircraft at `s` with the step dt, as
// at_maximum_mass_hands_off leaves it.
inline void start_flight(const start_at& s, float dt)
{
    fresh_clock(dt);
    mnw.cntr = 0;
    msc.auto_views = 0;
    set.start_lat = s.lat;
    set.start_lon = s.lon;
    set.start_ele = s.alt_ft * k_ft;
    set.start_psi = s.psi;
    set.start_v = s.kt * con.ktstomsc;
    init_flt_0(402, 0);
    standard_day();
    at_maximum_mass_hands_off();
    nav.ap_pitch_cmd = 0.0f;
}

// Mixture at best power for the air at each piston engine.
inline void best_power_mixture()
{
    flit_struct& f = flt[0];
    for (int e = 0; e < pln[0].num_engines; ++e)
        if (pln[0].en_type[e] <= 1) f.ENGN_mixt[e] = fltlim(f.ENGN_sigma[e] - 0.3f, 0.0f, 1.0f);
}

inline bool state_finite(const flit_struct& f)
{
    for (float v : {f.x, f.y, f.z, f.vx, f.vy, f.vz, f.the, f.psi, f.phi, f.P, f.Q, f.R, f.v_ind, f.Alph, f.Beta})
        if (!std::isfinite(v)) return false;
    return std::isfinite(f.double_x) && std::isfinite(f.double_y) && std::isfinite(f.double_z);
}

// One frame of the simulator's step on the flight's own clock.
inline void frame_step()
{
    g_clock += g_dt;
    MACIBM_frame_clock(g_clock);
    mnw.prd = g_dt;
    APPLICATION_update();
}

// One step after `hand` set the controls, wherever the aircraft is (on the
// ground too).
inline void advance(const std::function<void()>& hand)
{
    best_power_mixture();
    if (hand) hand();
    frame_step();
}

// One step after `hand` set the controls; false (with the time and the state
// printed) when the flight produced a NaN, left the region or came down to
// the surface.
inline bool step(const std::function<void()>& hand)
{
    flit_struct& f = flt[0];
    advance(hand);
    const char* why = nullptr;
    if (!state_finite(f)) why = "not a number";
    else if (f.x < mnw.lox || f.x > mnw.hix || f.z < mnw.loz || f.z > mnw.hiz) why = "left the region";
    else if (f.onground_any || f.y_agl < 30.0f) why = "came down";
    if (!why) return true;
    std::printf("flight stopped (%s) at %.2f s: x %.1f y %.1f z %.1f, %.1f kt, pitch %.1f, bank %.1f, heading %.1f\n",
                why, g_clock, f.x, f.y, f.z, f.v_ind, f.the, f.phi, f.psi);
    return false;
}

inline bool fly(float seconds, const std::function<void()>& hand = nullptr)
{
    const int n = int(std::lround(seconds / g_dt));
    for (int k = 0; k < n; ++k)
        if (!step(hand)) return false;
    return true;
}

// The mean aerodynamic chord of the wing (part 8, a straight-tapered half), m.
inline float wing_mac()
{
    const float cr = pln[0].Croot[8], ct = pln[0].Ctip[8];
    return 2.0f / 3.0f * (cr + ct - cr * ct / (cr + ct));
}

// The calibrated airspeed of the true airflow, kt: the impact pressure of
// the aircraft's speed through the air at its Mach number, read as a
// standard sea-level airspeed indicator would read it without any error of
// its own. (The simulated indicator reads the flow along the fuselage,
// which at a stall's angle of attack is a few knots less.)
inline float kcas()
{
    const flit_struct& f = flt[0];
    const double M = atm.spd_snd > 0.0f ? f.av / atm.spd_snd : 0.0;
    const double qc_p = std::pow(1.0 + 0.2 * M * M, 3.5) - 1.0;  // impact over static pressure
    const double qc_p0 = qc_p * atm.press_HG / 29.92;
    return float(661.47 * std::sqrt(5.0 * (std::pow(qc_p0 + 1.0, 2.0 / 7.0) - 1.0)));
}

// The force loop of the step run pass after pass in a flow through the
// aircraft of (bx, by, bz) in body axes, the rates held at 0, until
// `settled(pass)`, asked after each pass, says the pass's forces have come
// to rest (30 passes at most). The caller keeps the state to put back.
template <class Settled>
inline void force_loop_in_flow(float bx, float by, float bz, Settled settled)
{
    flit_struct& f = flt[0];
    for (int pass = 0; pass < 30; ++pass) {
        lcl_to_wrl(bx, by, bz, &f.vx, &f.vy, &f.vz, 0);
        f.P = f.Q = f.R = f.Prad = f.Qrad = f.Rrad = 0.0f;
        integ_air_data(0);
        integ_air_data(0);
        set_vel_flight();
        if (settled(pass)) return;
    }
}

// The static margin of the aircraft as it flies (power on), as a fraction of
// the wing's mean aerodynamic chord: the force loop run at the present
// state with the angle of attack 1 degree either side (the body-axis flow
// turned in pitch), the neutral point lying -dM / dL behind the centre of
// gravity (the loop puts the shift of the centre of gravity and the fuel
// in as moments of their masses under the load factor, which follows the
// lift). Each side runs the loop until it has settled: the first pass
// carries the step's own change of flow forward, and the tail sees the wing's
// downwash and each part its dynamic-pressure centroid of the pass before,
// so the moment moves for a few passes (two passes leave the tail in the
// downwash of an angle of attack well past the one it sees). The state is
// put back afterwards.
inline float static_margin()
{
    flit_struct& f = flt[0];
    const flit_struct keep = f;
    const float prd = mnw.prd;
    mnw.prd = 1.0e-4f;
    float M[2], L[2];
    for (int k = 0; k < 2; ++k) {
        const float d = (k == 0 ? -1.0f : 1.0f) * con.degtorad;
        f = keep;
        // the velocity turned about the body's pitch axis: the nose sees d
        // more angle of attack; world axes through the aircraft's transforms
        float bx, by, bz;
        wrl_to_lcl(f.vx, f.vy, f.vz, &bx, &by, &bz, 0);
        const float ny = by * std::cos(d) + bz * std::sin(d), nz = -by * std::sin(d) + bz * std::cos(d);
        float before = std::nanf("");
        force_loop_in_flow(bx, ny, nz, [&](int pass) {
            float lx, ly, lz;
            path_to_acf_axes(f.faxil_aero, f.fside_aero, f.fnrml_aero, &lx, &ly, &lz);
            M[k] = f.M;
            L[k] = ly + f.fnrml_prop;
            const bool settled = pass >= 2 && std::fabs(M[k] - before) <= 1.0e-5f * std::fabs(L[k]) * wing_mac();
            before = M[k];
            return settled;
        });
    }
    f = keep;
    set_vel_flight();
    set_vel_flight();
    f = keep;
    mnw.prd = prd;
    return -(M[1] - M[0]) / (L[1] - L[0]) / wing_mac();
}

// The static margins at the ends of the weight-and-balance screen's
// centre-of-gravity range, with full tanks and with empty ones, at the
// present state: the least and the most. The state is put back.
inline void margins_over_the_range(float* lo, float* hi)
{
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    const float keep_cg = f.cgz_ref_to_default;
    float fuel[FLT_TANK_DIM];
    for (int t = 0; t < FLT_TANK_DIM; ++t) fuel[t] = f.m_fuel[t];
    *lo = 9.9f;
    *hi = -9.9f;
    for (float cg : {a.cgZ_fwd, a.cgZ_aft})
        for (int full = 0; full < 2; ++full) {
            f.cgz_ref_to_default = cg;
            for (int t = 0; t < FLT_TANK_DIM; ++t) f.m_fuel[t] = full ? fuel[t] : 0.0f;
            const float m = static_margin();
            std::printf("  static margin with the centre of gravity %.3f m aft of the design's, %s tanks: %.1f %% of "
                        "the mean chord\n",
                        cg, full ? "full" : "empty", 100.0f * m);
            *lo = std::fmin(*lo, m);
            *hi = std::fmax(*hi, m);
        }
    f.cgz_ref_to_default = keep_cg;
    for (int t = 0; t < FLT_TANK_DIM; ++t) f.m_fuel[t] = fuel[t];
}

// The cruise the autopilot trims at 75 % of the engine's rated power: a
// position start at `s`, the altitude hold at its height (which moves the
// pitch trim alone, climbing or sinking at most 500 ft/min), the heading
// hold on the ailerons and rudder, the test's hand on the throttle; flown
// 150 s to steady, then the averages of 20 s more. The aircraft is left
// as those 20 s end, the autopilot still on.
struct autopilot_cruise {
    float tas_kt = std::nanf(""), power_pct = 0.0f;
    // the trims that carry what the autopilot held (the control inputs take
    // roll and yaw trim at their weights of 0.1 and 0.25)
    float elv_trim = 0.0f, ail_trim = 0.0f, rud_trim = 0.0f;
    bool ok = false;
};

inline autopilot_cruise cruise_on_autopilot(const start_at& s, float dt)
{
    autopilot_cruise c;
    start_flight(s, dt);
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    set.altitude_mode = 17;
    set.ap_altitude = s.alt_ft;
    set.ap_vvi = 500.0f;
    for (float& t : f.ENGN_thro) t = 0.8f;
    // the test's hand on the throttle: power to 75 % of the engine's rating
    auto power = [&] {
        const float err = 0.75f - f.ENGN_power[0] / a.pmax;
        const float thro = fltlim(f.ENGN_thro[0] + 0.2f * err * g_dt, 0.0f, a.throtmax_FWD);
        for (float& t : f.ENGN_thro) t = thro;
    };
    if (!fly(150.0f, power)) return c;
    // 20 s of the steady state: speed, power and what the heading hold needs
    float tas = 0.0f, pwr = 0.0f, roll = 0.0f, yaw = 0.0f, pitch_trim = 0.0f;
    const int n = int(std::lround(20.0f / dt));
    for (int k = 0; k < n; ++k) {
        if (!step(power)) return c;
        tas += f.av * con.msctokts;
        pwr += f.ENGN_power[0] / a.pmax;
        roll += mnw.YK_roll;
        yaw += mnw.YK_hdng;
        pitch_trim += f.elv_trim;
    }
    c.tas_kt = tas / float(n);
    c.power_pct = 100.0f * pwr / float(n);
    c.elv_trim = pitch_trim / float(n);
    c.ail_trim = fltlim(roll / float(n) / 0.1f, -1.0f, 1.0f);
    c.rud_trim = fltlim(yaw / float(n) / 0.25f, -1.0f, 1.0f);
    c.ok = true;
    return c;
}

// Hands off on the cruise's trims: the autopilot off, the trims where the
// cruise found them, the yoke and pedals let go.
inline void let_go_on_trims(const autopilot_cruise& c)
{
    flit_struct& f = flt[0];
    set.autopilot_mode = 0;
    set.altitude_mode = set.heading_mode = set.airspeed_mode = 10;
    f.elv_trim = c.elv_trim;
    f.ail_trim = c.ail_trim;
    f.rud_trim = c.rud_trim;
    mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
}

inline bool wing_part_stalled()
{
    for (int p = 8; p <= 15; ++p)
        if (flt[0].stalled[p]) return true;
    return false;
}

// The flaps set to `ratio` of their travel and already there.
inline void set_flaps(float ratio)
{
    flt[0].flaprqst = flt[0].flaprat = ratio;
}

// The test's hand holding a calibrated airspeed by pitch: a pitch attitude
// that follows the speed error, held by the yoke with a proportional,
// integral and rate term whose gains fall with the dynamic pressure (as the
// autopilot's), from the speed v_ref up.
struct speed_by_pitch {
    float v_ref, g_ref, theta_cmd, integral = 0.0f;
    float per_kt = 1.0f, per_kt_s = 0.2f;  // the pitch attitude asked per knot of the error, and per knot-second
    // g: the gain at v_ref (0: the light aircraft's, (50 kt / v_ref)^2)
    explicit speed_by_pitch(float v, float g = 0.0f)
        : v_ref(v), g_ref(g > 0.0f ? g : sqr(50.0f / v)), theta_cmd(flt[0].the)
    {
    }
    void operator()(float target_kcas)
    {
        const flit_struct& f = flt[0];
        const float dv = kcas() - target_kcas;
        theta_cmd = fltlim(theta_cmd + per_kt_s * dv * g_dt, -15.0f, 25.0f);
        const float gain = sqr(v_ref / fltmax2(kcas(), 0.8f * v_ref)) * g_ref;
        const float err = fltlim(theta_cmd + per_kt * dv, -15.0f, 25.0f) - f.the;
        integral += 0.02f * err * gain * g_dt;
        mnw.YK_ptch = fltlim(integral + 0.05f * err * gain - 0.01f * f.Q * gain, -1.0f, 1.0f);
    }
};

struct stall_result {
    float kcas = std::nanf("");       // calibrated airspeed of the true airflow at the break
    float indicated = std::nanf("");  // what the airspeed indicator read then
    float glide_ratio = std::nanf("");
    float glide_kcas = std::nanf("");
    float warning_kcas = std::nanf("");  // calibrated airspeed when the stall warning first sounded on the way down
    float warning_indicated = std::nanf("");  // what the airspeed indicator read then
};

// The break of a stall: the first wing part stalls, or the nose drops at a
// high angle of attack while the hand's integral still brings the yoke back
// (it has grown over the last second).
inline bool stall_broke(float integral, float integral_1s_ago)
{
    const flit_struct& f = flt[0];
    return wing_part_stalled() || (f.Alph > 10.0f && f.Q < -2.0f && integral > integral_1s_ago);
}

// What a stall flight that ended without a break was doing.
inline void say_no_stall()
{
    const flit_struct& f = flt[0];
    std::printf("no stall: %.1f KCAS, angle of attack %.1f, pitch %.1f, yoke %.2f\n", kcas(), f.Alph, f.the,
                mnw.YK_ptch);
}

// An idle glide into a stall from a position start at `alt_ft` at
// `entry_kcas` with the flaps at `flaps`: the wings held level by the heading
// hold, the pitch by the test's hand (a pitch attitude that follows the
// speed error, held by the yoke with a proportional, integral and rate term
// whose gains fall with the dynamic pressure as the autopilot's). With
// glide_s above zero the glide is first held at `glide_kcas` for glide_s
// seconds, its ratio taken over the last half of them; then the speed is
// brought down by 1 kt/s. cg_m moves the centre of gravity aft of the
// design's, m, as the weight-and-balance screen does; gain is the hand's
// (speed_by_pitch). The stall is where the first wing part stalls, or
// where the nose drops at a high angle of attack while the yoke still rises;
// the speed where the stall warning first sounds on the way down is kept too.
inline stall_result stall_flight(float alt_ft, float entry_kcas, float flaps, float glide_kcas, float glide_s,
                                 float dt, float lon, float cg_m = 0.0f, float gain = 0.0f)
{
    stall_result r;
    start_flight({k_sea_lat, lon, alt_ft, 270.0f, entry_kcas}, dt);
    flit_struct& f = flt[0];
    f.cgz_ref_to_default = cg_m;
    set_flaps(flaps);
    set.altitude_mode = 10;
    set.airspeed_mode = 10;
    for (float& t : f.ENGN_thro) t = 0.0f;
    speed_by_pitch hold(entry_kcas, gain);
    float& integral = hold.integral;
    float integral_1s_ago = 0.0f, target = glide_s > 0.0f ? glide_kcas : entry_kcas;
    auto hand = [&] { hold(target); };
    if (glide_s > 0.0f) {
        if (!fly(0.5f * glide_s, hand)) return r;
        const double x0 = f.x, z0 = f.z, y0 = f.y;
        float sum = 0.0f;
        int n = 0;
        if (!fly(0.5f * glide_s, [&] { hand(); sum += kcas(); ++n; })) return r;
        r.glide_ratio = float(std::hypot(f.x - x0, f.z - z0) / (y0 - f.y));
        r.glide_kcas = sum / float(fltmax2(float(n), 1.0f));
    }
    const float v0 = kcas();
    float t = 0.0f;
    int k = 0;
    const int per_s = int(std::lround(1.0f / g_dt));
    while (t < 90.0f) {
        target = v0 - t;
        if (!step(hand)) return r;
        t += g_dt;
        if (++k % per_s == 0) integral_1s_ago = integral;
        if (f.stallwarning && !std::isfinite(r.warning_kcas)) {
            r.warning_kcas = kcas();
            r.warning_indicated = f.v_ind;
        }
        if (stall_broke(integral, integral_1s_ago)) {
            r.kcas = kcas();
            r.indicated = f.v_ind;
            break;
        }
    }
    if (!std::isfinite(r.kcas)) say_no_stall();
    mnw.YK_ptch = 0.0f;
    return r;
}

// The true airspeed, kt, at which a standard day's air at `alt_ft` gives the
// calibrated airspeed `kcas_kt` (the impact pressure of the calibrated
// airspeed at sea level, over the static pressure there, read back as a
// Mach number and a speed of sound).
inline float ktas_for_kcas(float kcas_kt, float alt_ft)
{
    const double T = 288.15 - 0.0019812 * alt_ft;                      // K
    const double delta = std::pow(1.0 - 6.8756e-6 * alt_ft, 5.2559);  // static pressure ratio
    const double qc_p0 = std::pow(1.0 + 0.2 * (kcas_kt / 661.47) * (kcas_kt / 661.47), 3.5) - 1.0;
    const double M = std::sqrt(5.0 * (std::pow(qc_p0 / delta + 1.0, 2.0 / 7.0) - 1.0));
    return float(M * 661.47 * std::sqrt(T / 288.15));
}

struct trimmed_stall_result {
    float kcas = std::nanf("");       // calibrated airspeed of the true airflow at the break
    float indicated = std::nanf("");  // what the airspeed indicator read then
    float load = std::nanf("");       // the load factor then, g
    float kcas_1g = std::nanf("");    // the 1-g stall speed: kcas / sqrt(load) where load / kcas^2 peaked
    float entry_trim = std::nanf(""); // the pitch trim set at the entry speed
    float max_pitch = -99.0f;         // the highest pitch attitude on the way, degrees
    float slowing = std::nanf("");    // the mean rate the speed fell at up to the greatest lift, kt/s
};

// The clean 1-g stall as a pilot flies it in a heavy aeroplane: a position
// start at `alt_ft` at the calibrated airspeed `entry_kcas` (1.2 to 1.5
// times the stall), flaps up, power idle, the wings held level by the
// heading hold; the speed held for `trim_s` seconds by the hand
// (speed_by_pitch at the gain `gain` at the entry speed, half a degree of
// pitch a knot) while the pitch trim runs at 2 % of its travel a second to
// take over what the hand's integral holds; then the speed brought down by
// 1 kt/s, the trim left where it was. The break is where the first wing
// part stalls, or where the nose drops at a high angle of attack while the
// yoke still comes back. The 1-g stall speed comes from the greatest lift
// coefficient on the way (load factor, smoothed over half a second, over the
// calibrated airspeed squared), so the hand's small swings in load do not
// move it. cg_m moves the centre of gravity aft of the design's, m.
inline trimmed_stall_result trimmed_stall(float alt_ft, float entry_kcas, float trim_s, float dt, float lon,
                                          float cg_m, float gain)
{
    trimmed_stall_result r;
    start_flight({k_sea_lat, lon, alt_ft, 270.0f, ktas_for_kcas(entry_kcas, alt_ft)}, dt);
    flit_struct& f = flt[0];
    f.cgz_ref_to_default = cg_m;
    set_flaps(0.0f);
    for (float& t : f.ENGN_thro) t = 0.0f;
    speed_by_pitch hold(entry_kcas, gain);
    hold.per_kt = 0.5f;  // a heavy aeroplane's speed answers its pitch slowly: a gentle hand
    hold.per_kt_s = 0.05f;
    float target = entry_kcas;
    auto hand = [&] {
        hold(target);
        r.max_pitch = fltmax2(r.max_pitch, f.the);
    };
    // the speed held, the trim taking over the hand's integral
    if (!fly(trim_s, [&] {
            hand();
            const float move = fltlim(hold.integral, -0.02f * g_dt, 0.02f * g_dt);
            f.elv_trim = fltlim(f.elv_trim + move, -1.0f, 1.0f);
            hold.integral -= move;
        }))
        return r;
    r.entry_trim = f.elv_trim;
    const float v0 = kcas();
    float t = 0.0f, integral_1s_ago = hold.integral, load = f.g_nrml, most = 0.0f;
    int k = 0;
    const int per_s = int(std::lround(1.0f / g_dt));
    while (t < 120.0f) {
        target = v0 - t;
        if (!step(hand)) return r;
        t += g_dt;
        if (++k % per_s == 0) integral_1s_ago = hold.integral;
        // the lift coefficient goes as the load factor over the impact
        // pressure: its greatest value gives the 1-g stall speed
        load += (f.g_nrml - load) * fltmin2(g_dt / 0.5f, 1.0f);
        if (load / sqr(kcas()) > most) {
            most = load / sqr(kcas());
            r.slowing = (v0 - kcas()) / fltmax2(t, g_dt);
        }
        if (stall_broke(hold.integral, integral_1s_ago)) {
            r.kcas = kcas();
            r.indicated = f.v_ind;
            r.load = f.g_nrml;
            r.kcas_1g = most > 0.0f ? 1.0f / std::sqrt(most) : std::nanf("");
            break;
        }
    }
    if (!std::isfinite(r.kcas)) say_no_stall();
    mnw.YK_ptch = 0.0f;
    return r;
}

struct phugoid_result {
    float period_s = std::nanf("");
    float doubling_s = std::nanf("");  // the time the swings take to double (negative: to halve)
};

// The phugoid in a speed series sampled every dt: its extremes, each a
// sample beyond its neighbours over `window_s` either side; the period from
// their mean spacing; the time to double from the least-squares line
// through the logarithms of the swings from each extreme to the next. The
// period is NaN with fewer than three extremes, the time with fewer than
// two swings.
inline phugoid_result phugoid_of(const std::vector<float>& v, float dt, float window_s)
{
    phugoid_result r;
    const int w = int(std::lround(window_s / dt));
    std::vector<int> at;
    for (int k = w; k + w < int(v.size()); ++k) {
        bool hi = true, lo = true;
        for (int j = k - w; j <= k + w; ++j) {
            if (v[size_t(j)] > v[size_t(k)]) hi = false;
            if (v[size_t(j)] < v[size_t(k)]) lo = false;
        }
        if ((hi || lo) && (at.empty() || k - at.back() > w)) at.push_back(k);
    }
    if (at.size() < 3) return r;
    r.period_s = 2.0f * float(at.back() - at.front()) * dt / float(at.size() - 1);
    double sx = 0, sy = 0, sxx = 0, sxy = 0, n = 0;
    for (size_t k = 1; k < at.size(); ++k) {
        const double swing = std::fabs(v[size_t(at[k])] - v[size_t(at[k - 1])]);
        if (!(swing > 1e-3)) continue;
        const double t = 0.5 * (at[k] + at[k - 1]) * dt, l = std::log(swing);
        sx += t;
        sy += l;
        sxx += t * t;
        sxy += t * l;
        n += 1;
    }
    if (n < 2) return r;
    const double rate = (n * sxy - sx * sy) / (n * sxx - sx * sx);  // per second
    r.doubling_s = float(std::log(2.0) / rate);
    return r;
}

}  // namespace flight_test

#endif
