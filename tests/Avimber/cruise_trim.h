// Cruise trim flights of the data kit's designs on the in-process simulator
// (see flight_test.h): a design loaded through the aircraft load into the
// user's slot, flown level at its cruise with the trim alone, the hand on
// the power (a helicopter's on the cyclic trim and the collective).
#ifndef CRUISE_TRIM_H
#define CRUISE_TRIM_H

#include <cmath>
#include <cstdio>
#include <cstring>

#include "class_figures.h"
#include "flight_test.h"

namespace cruise_trim {

using namespace flight_test;

enum class cruise_by {
    power,  // a piston design: the throttles at 75 % of the rated power, the speed it reaches
    speed,  // a jet: the throttles holding the true airspeed
    cyclic  // a helicopter: the cyclic trim holding the speed, the collective the height
};

struct design_case {
    const char* what;
    const char* path;
    cruise_by how;
    float alt_ft, tas_kt;   // the class's cruise (tas_kt: the start, or the speed held)
    float settle_s = 240.0f;  // flown before the measurement (a jet's long-period swing dies out)
    const class_figures::figure* stall = nullptr;  // the class's clean stall, when flown
    float stall_gain = 0.0f;                        // the hand's gain in the stall (speed_by_pitch)
    bool trimmed_entry = false;                     // the stall flown from a trimmed entry (trimmed_stall)
};

// Loads the design into the user's slot through the aircraft load.
inline bool load_design(const char* path)
{
    std::snprintf(set.plane_path[0], sizeof set.plane_path[0], "%s", path);
    const char* name = std::strrchr(path, '/');
    std::snprintf(set.plane_name[0], sizeof set.plane_name[0], "%s", name ? name + 1 : path);
    load_plane(0);
    return pln[0].m_empty > 0.0f;
}

struct trim_result {
    float tas_kt = std::nanf(""), vvi_fpm = 0.0f, alt_ft = 0.0f, elv_trim = 0.0f, lever = 0.0f, power_pct = 0.0f;
    float margin = std::nanf(""), pitch = 0.0f, alpha = 0.0f;
    float roll_in = 0.0f, yaw_in = 0.0f;  // the roll and yaw inputs the heading hold needs, -1..1
};

// Level at the design's cruise, the heading hold on; the averages of 20 s
// once steady after `settle` seconds, and the static margin of an
// aeroplane. An aeroplane's height is held by the altitude hold, which moves
// the pitch trim alone, and its power by the test's hand on the throttles; a
// helicopter's speed by the test's hand on the cyclic trim (a pitch attitude
// that follows the speed error) and its height by the hand on the
// collective.
inline trim_result trim_at(const design_case& d, float tas_kt, float settle, float dt)
{
    trim_result r;
    // start east of the region's centre by half the distance flown
    const float dist_m = tas_kt * con.ktstomsc * (settle + 20.0f);
    start_flight({k_sea_lat, k_centre_lon + 0.5f * dist_m / 93000.0f, d.alt_ft, 270.0f, tas_kt}, dt);
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    if (d.how != cruise_by::cyclic) {
        set.altitude_mode = 17;
        set.ap_altitude = d.alt_ft;
        set.ap_vvi = 1000.0f;
    }
    for (float& t : f.ENGN_thro) t = d.how == cruise_by::cyclic ? a.throtmax_FWD : 0.7f * a.throtmax_FWD;
    float climb_int = 0.5f * (a.minpitch[0] + a.maxpitch[0]), theta_cmd = 0.0f, theta_int = 0.0f, cyc_int = 0.0f;
    auto hand = [&] {
        if (d.how == cruise_by::cyclic) {
            // the cyclic trim: a pitch attitude that follows the speed error,
            // held with a proportional, integral and rate term
            const float dv = f.av * con.msctokts - tas_kt;
            theta_int = fltlim(theta_int + 0.02f * dv * g_dt, -15.0f, 15.0f);
            theta_cmd = fltlim(theta_int + 0.3f * dv, -15.0f, 15.0f);
            const float e = theta_cmd - f.the;
            cyc_int = fltlim(cyc_int + 0.05f * e * g_dt, -1.0f, 1.0f);
            f.elv_trim = fltlim(cyc_int + 0.05f * e - 0.02f * f.Q, -1.0f, 1.0f);
            // the collective: the height held by its climb rate
            const float want = fltlim(0.05f * (d.alt_ft * k_ft - f.h_ind), -3.0f, 3.0f);
            const float ev = want - f.vh_ind;
            climb_int = fltlim(climb_int + 0.3f * ev * g_dt, a.minpitch[0], a.maxpitch[0]);
            f.POINT_pitch_deg[0] = fltlim(climb_int + 0.5f * ev, a.minpitch[0], a.maxpitch[0]);
            return;
        }
        float err = tas_kt - f.av * con.msctokts;
        if (d.how == cruise_by::power) err = 100.0f * (0.75f - f.ENGN_power[0] / a.pmax);
        const float thro = fltlim(f.ENGN_thro[0] + 0.01f * err * g_dt, 0.0f, a.throtmax_FWD);
        for (float& t : f.ENGN_thro) t = thro;
    };
    if (!fly(settle, hand)) return r;
    float tas = 0.0f, trim = 0.0f, lever = 0.0f, power = 0.0f, roll = 0.0f, yaw = 0.0f;
    const float h0 = f.h_ind;  // above the curved sea (the flat frame sinks away from the centre)
    const int n = int(std::lround(20.0f / dt));
    for (int k = 0; k < n; ++k) {
        if (!step(hand)) return r;
        tas += f.av * con.msctokts;
        trim += f.elv_trim;
        lever += d.how == cruise_by::cyclic ? f.POINT_pitch_deg[0] : f.ENGN_thro[0];
        power += a.pmax > 0.0f ? f.ENGN_power[0] / a.pmax : 0.0f;
        roll += f.FC_roll;
        yaw += f.FC_hdng;
    }
    r.vvi_fpm = (f.h_ind - h0) / k_ft * 3.0f;
    r.alt_ft = f.h_ind / k_ft;
    r.tas_kt = tas / float(n);
    r.elv_trim = trim / float(n);
    r.lever = lever / float(n);
    r.power_pct = 100.0f * power / float(n);
    r.roll_in = roll / float(n);
    r.yaw_in = yaw / float(n);
    r.pitch = f.the;
    r.alpha = f.Alph;
    if (a.ac_type != 1) r.margin = static_margin();
    return r;
}

}  // namespace cruise_trim

#endif
