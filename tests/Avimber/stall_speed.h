// The clean stall speed at maximum mass of a stock aeroplane, flown in this
// process as the take-off tests judge a climb by it: a piston aeroplane's
// clean stall from an idle glide slowed by 1 kt/s, a jet's 1-g stall from a
// trimmed entry (both on a standard day, at 5000 ft over the data kit's
// sea), in calibrated airspeed of the true airflow. At a smaller mass the
// stall goes as the square root of the mass (the same lift coefficient).
// Each design is flown once per test program; the aeroplane it leaves
// loaded is the last one flown.
#ifndef STALL_SPEED_H
#define STALL_SPEED_H

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "KQ_CONTACT.h"
#include "cruise_trim.h"
#include "flight_test.h"
#include "stock_aeroplanes.h"

namespace stall_speed {

// The clean stall of the aeroplane loaded now, at its maximum mass, KCAS.
inline float clean_stall_kcas(float dt)
{
    using namespace flight_test;
    const float est = pln[0].est_Vs * con.msctokts;
    start_flight({k_sea_lat, k_centre_lon + 0.1f, 5000.0f, 270.0f, 1.3f * est}, dt);
    for (float& t : flt[0].ENGN_thro) t = 0.0f;
    if (!fly(fltmax2(10.0f, 2.0f * pln[0].spooltime_prop))) return std::nanf("");
    msc.time_run = 0.0f;
    contact_reset_for_tests();
    const bool jet = pln[0].num_engines > 0 && pln[0].en_type[0] >= 4;
    if (jet) return trimmed_stall(5000.0f, 1.3f * est, 60.0f, dt, k_centre_lon + 0.1f, 0.0f, 0.5f).kcas_1g;
    return stall_flight(5000.0f, 1.3f * est, 0.0f, 1.3f * est, 20.0f, dt, k_centre_lon + 0.1f).kcas;
}

// The clean stall at maximum mass of a design, KCAS, flown once per design.
inline float at_max(const stock_aeroplanes::design& d, float dt)
{
    static std::map<std::string, float> known;
    if (const auto it = known.find(d.path); it != known.end()) return it->second;
    if (!cruise_trim::load_design(d.path)) return std::nanf("");
    const float vs = clean_stall_kcas(dt);
    std::printf("%s: clean stall at maximum mass %.1f KCAS\n", d.what, vs);
    return known[d.path] = vs;
}

}  // namespace stall_speed

#endif
