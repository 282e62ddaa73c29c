// A made-up airport for the runway builders: airport 0 of the world at
// 1 N, 1.5 E (the centre of the flat region at 0, 0), its runway records
// from 0 on, each given a geometry slot equal to its index.
#ifndef RUNWAY_FIXTURE_H
#define RUNWAY_FIXTURE_H

#include <cstdio>
#include <cstring>

#include "GENWRLD_runway.h"
#include "KQ_BITMAP.h"
#include "KQ_FILE_nav.h"
#include "KQ_GEO.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "scenery_fixture.h"

namespace runway_fixture {

inline constexpr float k_lat = 1.0f, k_lon = 1.5f, k_el = 150.0f;

struct rwy_spec {
    const char* num = "09x";
    float hdng = 90, len = 1200, width = 45;
    int tex = RWY_TEX_ASPHALT;
    int vasi[2] = {0, 0}, lights[2] = {0, 0}, appr[2] = {0, 0};
    float disp = 0, blast = 0;                 // packed feet
    float north_m = 0, east_m = 0;             // centre offset from the airport point
};

inline void airport(int n_rwy)
{
    scenery::flat_region(0, 0);
    apt_wrl_max = 0;
    rwy_wrl_max = n_rwy - 1;
    apt_h[0] = k_el;
    apt_lo_ind[0] = 0;
    apt_hi_ind[0] = n_rwy - 1;
    ram.runway_polys_used = -1;
    ram.runway_lights_used = -1;
}

inline void runway(int r, const rwy_spec& s)
{
    std::snprintf(rwy_numstr[r], RWY_NUM_LEN, "%s", s.num);
    const float m_per_deg = con.planet_rad[0] * float(kq_pi) / 180.0f;
    rwy_lat[r] = k_lat + s.north_m / m_per_deg;
    rwy_lon[r] = k_lon + s.east_m / (m_per_deg * std::cos(k_lat * float(kq_degtorad)));
    rwy_hdng[r] = s.hdng;
    rwy_len[r] = s.len;
    rwy_width[r] = s.width;
    rwy_disp[r] = s.disp;
    rwy_blast[r] = s.blast;
    int v[2] = {s.vasi[0], s.vasi[1]}, g[2] = {s.lights[0], s.lights[1]}, p[2] = {s.appr[0], s.appr[1]};
    rwy_code[r] = lgts_to_code(s.tex, v, g, p);
    rwy_geo_ind[r] = r;
}

// Geometry of every record, then the lights, as the region load does.
inline void build(int n_rwy)
{
    for (int r = 0; r < n_rwy; ++r) set_up_runway_geo(0, r, r, &ram.runway_polys_used);
    for (int r = 0; r < n_rwy; ++r) set_up_runway_lit(0, r, r, &ram.runway_lights_used);
}

// One runway alone, built.
inline void single(const rwy_spec& s)
{
    airport(1);
    runway(0, s);
    build(1);
}

// Local centre of record r at the airport elevation.
inline void centre(int r, float* x, float* z)
{
    float y;
    xyz_with_latlonel(x, &y, z, rwy_lat[r], rwy_lon[r], k_el);
}

}  // namespace runway_fixture

#endif
