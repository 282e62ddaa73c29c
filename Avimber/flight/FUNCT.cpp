// The engine lever setters, the fuel-flow law and small world helpers.
#include "FUNCT.h"

#include <cmath>
#include <cstring>

#include "KQ_GEO.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"

// ------------------------------------------------------------ engine levers

void set_thro(int e, float v)
{
    // A reverser ratio above zero already selects the reverse limit. The limit acts when the lever
    // is set, so a stored setting is not limited again here when the reverser moves.
    const float lim = flt[0].ENGN_rev_rat[e] > 0.0f ? pln[0].throtmax_REV : pln[0].throtmax_FWD;
    flt[0].ENGN_thro[e] = fltlim(v, 0.0f, lim);
}

void set_prop(int e, float v) { flt[0].ENGN_prop[e] = fltlim(v, pln[0].RSC_mingreen_prp, pln[0].RSC_redline_prp); }

void set_mixt(int e, float v) { flt[0].ENGN_mixt[e] = fltlim(v, 0.0f, 1.0f); }

void set_pitch(int e, float v)
{
    const float lo = flt[0].ENGN_rev_rat[e] > 0.01f ? -90.0f : pln[0].minpitch[e];
    const float hi = flt[0].ENGN_feathered[e] ? pln[0].feathered_pitch : pln[0].maxpitch[e];
    flt[0].POINT_pitch_deg[e] = fltlim(v, lo, hi);
}

float fuelburn_kgpersec(float p, int e)
{
    const acft_struct& a = pln[0];
    const flit_struct& f = flt[0];
    const int t = a.en_type[e];
    const float sfc = a.SFC[e];
    // Negative p counts by its size in reverse; otherwise the engine is being driven and falls
    // back to the idle flow below.
    if (p < 0.0f) p = f.ENGN_rev_rat[e] > 0.0f ? -p : 0.0f;

    float idle = 0.0f;
    if (t == EN_TYPE_RECIP_CARB || t == EN_TYPE_RECIP_INJECTED) idle = a.pmax * sfc * 0.01f * f.ENGN_sigma[e];
    else if (t == EN_TYPE_TURBINE) idle = a.pmax * sfc * 0.05f * f.ENGN_sigma[e];
    else if (t == EN_TYPE_JET || t == EN_TYPE_FAN_JET) idle = a.tmax * sfc * 0.05f * f.ENGN_sigma[e];

    float flow = t == EN_TYPE_TURBINE_DIRECT ? 0.0f : p * sfc;
    flow = fltmax2(flow, idle);
    if (f.ENGN_aburning[e]) {
        // With tmax 60 and burnerinc 40 the factor is 0.6 + 2 * 0.4 = 1.4. It multiplies the flow
        // after the idle floor, so a burning idle flow grows too.
        const float tot = a.tmax + a.burnerinc;
        // no thrust at all: the factor of a plain engine
        if (tot != 0.0f) flow *= a.tmax / tot + 2.0f * a.burnerinc / tot;
    }
    return flow;
}

// ------------------------------------------------------------ world helpers

int check_nav(int n, float* best, float range)
{
    const float d = std::sqrt(sqr(flt[0].lat - nav_lat[n]) + sqr(flt[0].lon - nav_lon[n]));
    // Both comparisons are strict, so of two equally near navaids the first one tried stays. The
    // caller must start best at a large value.
    if (d < range && d < *best) {
        *best = d;
        return 1;
    }
    return 0;
}

int poly_has_thermal(int i, int j) { return flt_seedrand(0.0f, 1.0f, i * j) < atm.therm_rat ? 1 : 0; }

float hs_h(int i, int j, float x, float z)
{
    const float* p0;
    const float* p1;
    const float* p2;
    // The cell is split along the diagonal from (i, j + 1) to (i + 1, j); p0 becomes the corner
    // off that diagonal on the point's side.
    if (inside_cw_reg(planexyz[i][j + 1][0], planexyz[i][j + 1][2], planexyz[i + 1][j][0], planexyz[i + 1][j][2], x, z,
                      0.0f)) {
        p0 = planexyz[i][j];
        p1 = planexyz[i + 1][j];
        p2 = planexyz[i][j + 1];
    } else {
        p0 = planexyz[i + 1][j + 1];
        p1 = planexyz[i][j + 1];
        p2 = planexyz[i + 1][j];
    }
    const float d1x = p1[0] - p0[0], d1y = p1[1] - p0[1], d1z = p1[2] - p0[2];
    const float d2x = p2[0] - p0[0], d2y = p2[1] - p0[1], d2z = p2[2] - p0[2];
    const float D = d1x * d2z - d2x * d1z;
    if (D == 0.0f) return p0[1];  // a cell squeezed to a line has no plane
    // a and b are the plane's slopes along x and z. Corners (0, 10, 0), (100, 20, 0) and (0, 5,
    // 100) give 0.1 and -0.05, so the height at (50, 20) is 14.
    const float a = (d1y * d2z - d2y * d1z) / D;
    const float b = (d2y * d1x - d1y * d2x) / D;
    return p0[1] + (x - p0[0]) * a + (z - p0[2]) * b;
}

void rway_to_cs(const char* end, int pad, char* out)
{
    std::strcpy(out, pad ? "Pad " : "Rwy ");
    int n = 4;
    out[n++] = end[0] ? end[0] : ' ';
    out[n++] = end[0] && end[1] && end[2] ? end[2] : ' ';
    // The tests run left to right and stop at the terminator, so a short text is not read past its
    // end.
    const char side = end[0] && end[1] && end[2] && end[3] ? end[4] : '\0';
    if (side != '\0' && side != ' ' && side != 'x') out[n++] = side;
    out[n] = '\0';
}

void update_xyz_from_ref(float* x, float* y, float* z, float* lat_used, float* lon_used)
{
    const float dlat = fltwrap(env.lat_ref - *lat_used, -90.0f, 90.0f);
    const float dlon = fltwrap(env.lon_ref - *lon_used, -180.0f, 180.0f);
    // Below the threshold the stored reference stays as it was, so small moves add up until they
    // pass 0.1 degree.
    if (std::fabs(dlat) > 0.1f || std::fabs(dlon) > 0.1f) {
        shift_axis_location(dlat, dlon, x, y, z, 0);
        *lat_used = env.lat_ref;
        *lon_used = env.lon_ref;
    }
}
