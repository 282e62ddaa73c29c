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

#include "FLTCALC.h"
#include "INITPLN.h"
#include "INTEG.h"
#include "KQ_BIG_FUN.h"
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

// A position start of the user's aircraft at `s` with the step dt: full
// tanks and payload up to the maximum mass, flaps up, carburettor heat off,
// no random failures, trims neutral, hands off, the heading hold on the start
// heading (altitude and speed modes off).
inline void start_flight(const start_at& s, float dt)
{
    g_dt = dt;
    g_clock = 0.0;
    MACIBM_frame_reset();
    mnw.cntr = 0;
    standard_day();
    msc.auto_fly = 0;
    msc.auto_views = 0;
    set.start_lat = s.lat;
    set.start_lon = s.lon;
    set.start_ele = s.alt_ft * k_ft;
    set.start_psi = s.psi;
    set.start_v = s.kt * con.ktstomsc;
    init_flt_0(402, 0);
    standard_day();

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

// One step after `hand` set the controls; false (with the time and the state
// printed) when the flight produced a NaN, left the region or came down to
// the surface.
inline bool step(const std::function<void()>& hand)
{
    flit_struct& f = flt[0];
    best_power_mixture();
    if (hand) hand();
    g_clock += g_dt;
    MACIBM_frame_clock(g_clock);
    mnw.prd = g_dt;
    APPLICATION_update();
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

// The static margin of the aircraft as it flies (power on), as a fraction of
// the wing's mean aerodynamic chord: the force loop run at the present
// state with the angle of attack 1 degree either side (the body-axis flow
// turned in pitch), the neutral point lying -dM / dL behind the centre of
// gravity. The state is put back afterwards.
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
        lcl_to_wrl(bx, ny, nz, &f.vx, &f.vy, &f.vz, 0);
        f.P = f.Q = f.R = f.Prad = f.Qrad = f.Rrad = 0.0f;
        integ_air_data(0);
        integ_air_data(0);
        set_vel_flight();  // once to settle the loop's carried-forward flow
        lcl_to_wrl(bx, ny, nz, &f.vx, &f.vy, &f.vz, 0);
        f.P = f.Q = f.R = f.Prad = f.Qrad = f.Rrad = 0.0f;
        integ_air_data(0);
        integ_air_data(0);
        set_vel_flight();
        M[k] = f.M;
        float lx, ly, lz;
        path_to_acf_axes(f.faxil_aero, f.fside_aero, f.fnrml_aero, &lx, &ly, &lz);
        L[k] = ly + f.fnrml_prop;
    }
    f = keep;
    set_vel_flight();
    set_vel_flight();
    f = keep;
    mnw.prd = prd;
    return -(M[1] - M[0]) / (L[1] - L[0]) / wing_mac();
}

}  // namespace flight_test

#endif
