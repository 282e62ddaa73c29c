// The physical ranges of values from outside, and which variables they hold.
#include "KQ_RANGE.h"

#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"

// Limits values to physical ranges, either given directly or found from the address of the
// variable to be written. range_hold_var asks range_of, which tries the flight records first and
// then single variables of the environment, weather, clocks and aircraft. Some ranges are computed
// from the aircraft's current data, so they change with it. The design masses are a separate
// baseline: design_masses_keep must have stored them before they can be restored or can narrow the
// mass range.
float range_hold(const kq_range& r, float v)
{
    // Only a NaN differs from itself; it becomes 0 and is then limited like any other value.
    if (!(v == v)) v = 0.0f;
    return fltlim(v, r.lo, r.hi);
}

kq_range range_fuel(int p, int t)
{
    if (p < 0 || p >= ACF_PLN_DIM || t < 0 || t >= ACF_TANK_DIM) return {0.0f, 0.0f};
    const acft_struct& a = pln[p];
    // A total of 1000 kg and a tank ratio of 0.25 allow 0 to 250 kg. Holding the product within
    // range_mass stops bad aircraft data from giving a bad limit.
    return {0.0f, range_hold(range_mass, a.m_fuel_tot * a.tank_rat[t])};
}

kq_range range_jettison(int p)
{
    if (p < 0 || p >= ACF_PLN_DIM) return {0.0f, 0.0f};
    return {0.0f, range_hold(range_mass, pln[p].m_jettison)};
}

kq_range range_payload(int p)
{
    if (p < 0 || p >= ACF_PLN_DIM) return {0.0f, 0.0f};
    const acft_struct& a = pln[p];
    return {0.0f, range_hold(range_mass, fltmax2(mass_scale_rat * a.m_max, a.m_displaced))};
}

kq_range range_cg(int p)
{
    if (p < 0 || p >= ACF_PLN_DIM) return {0.0f, 0.0f};
    const acft_struct& a = pln[p];
    const float fwd = range_hold(range_length, a.cgZ_fwd), aft = range_hold(range_length, a.cgZ_aft);
    // Sorting the two limits keeps lo at or below hi even when the aircraft has them the other way
    // round.
    return {fltmin2(fwd, aft), fltmax2(fwd, aft)};
}

namespace {

// The masses of each aircraft's design as its load found them, kg.
struct design_mass {
    float m_empty, m_max;
};
// Zero at program start; an m_max that is not above 0 marks a slot with no design kept.
design_mass g_design[ACF_PLN_DIM];

}  // namespace

// Copies the masses as they stand, so it belongs after the load and before anything alters them; a
// later call replaces the baseline.
void design_masses_keep(int p)
{
    if (p < 0 || p >= ACF_PLN_DIM) return;
    g_design[p] = {pln[p].m_empty, pln[p].m_max};
}

bool design_masses_back(int p)
{
    if (p < 0 || p >= ACF_PLN_DIM) return false;
    const design_mass& d = g_design[p];
    acft_struct& a = pln[p];
    // True is returned only when masses were really written back, so a caller can tell a change
    // from nothing to do.
    if (!(d.m_max > 0.0f) || (a.m_empty == d.m_empty && a.m_max == d.m_max)) return false;
    a.m_empty = d.m_empty;
    a.m_max = d.m_max;
    return true;
}

kq_range range_design_mass(int p)
{
    if (p < 0 || p >= ACF_PLN_DIM || !(g_design[p].m_max > 0.0f)) return range_mass;
    const design_mass& d = g_design[p];
    // One range serves both masses: with a ratio of 2, a design of 1000 kg empty and 3000 kg
    // maximum gives 500 to 6000 kg.
    return {range_hold(range_mass, d.m_empty / mass_scale_rat), range_hold(range_mass, d.m_max * mass_scale_rat)};
}

namespace {

// v is one of the n elements of the array at `at`; k its index.
bool in_array(const float* v, const float* at, int n, int* k)
{
    // The end is exclusive, and k is left untouched on a miss.
    if (v < at || v >= at + n) return false;
    *k = int(v - at);
    return true;
}

bool flight_range(const float* v, kq_range* r)
{
    const auto* first = reinterpret_cast<const unsigned char*>(flt);
    const auto* here = reinterpret_cast<const unsigned char*>(v);
    if (here < first || here >= first + sizeof flt) return false;
    // Whole-number division of the byte offset gives the aircraft: an address two and a half
    // records in belongs to aircraft 2. The bounds check above keeps p inside flt.
    const int p = int((here - first) / sizeof(flit_struct));
    const flit_struct& f = flt[p];
    int k = 0;
    if (v == &f.lat) *r = range_lat;
    else if (v == &f.lon) *r = range_lon;
    else if (v == &f.x || v == &f.z) *r = range_local;
    else if (v == &f.y || v == &f.h) *r = range_height;
    else if (v == &f.vx || v == &f.vy || v == &f.vz || v == &f.v || v == &f.av) *r = range_speed;
    else if (v == &f.ax || v == &f.ay || v == &f.az) *r = range_accel;
    else if (v == &f.the || v == &f.psi || v == &f.phi || v == &f.magpsi) *r = range_angle;
    else if (v == &f.Alph || v == &f.Beta || v == &f.hpath || v == &f.vpath) *r = range_angle;
    else if (v == &f.g_nrml || v == &f.g_axil || v == &f.g_side) *r = range_load;
    else if (in_array(v, f.ENGN_tacrad, FLT_ENGN_DIM, &k) || in_array(v, f.POINT_tacrad, FLT_ENGN_DIM, &k))
        *r = range_spin;
    else if (in_array(v, f.DVinc, FLT_ENGN_DIM, &k)) *r = range_speed;
    else if (v == &f.cgz_ref_to_default) *r = range_cg(p);
    else if (v == &f.P || v == &f.Q || v == &f.R) *r = range_rate;
    else if (v == &f.Pdot || v == &f.Qdot || v == &f.Rdot) *r = range_rate_dot;
    else if (v == &f.m_fixed) *r = range_payload(p);
    else if (v == &f.m_total) *r = range_mass;
    else if (in_array(v, f.m_fuel, FLT_TANK_DIM, &k)) *r = range_fuel(p, k);
    else if (v == &f.m_jettison) *r = range_jettison(p);
    else return false;
    return true;
}

}  // namespace

bool range_of(const float* var, kq_range* r)
{
    // On false, r is not filled in and must not be read.
    if (!var || !r) return false;
    if (flight_range(var, r)) return true;
    int k = 0;
    if (var == &env.lat_ref) *r = range_lat;
    else if (var == &env.lon_ref) *r = range_lon;
    else if (var == &env.local_y_cg || var == &env.local_y_vp || var == &env.obj_y_top || var == &env.min_h ||
             var == &env.max_h)
        *r = range_height;
    else if (var == &atm.sea_press_HG) *r = range_sea_press;
    else if (var == &msc.time_run || var == &msc.timer_time || var == &msc.time_loc || var == &msc.time_zulu)
        *r = range_clock;
    else if (var == &mnw.mag_var) *r = range_angle;
    else if (in_array(var, atm.wnddir, ATM_WND_DIM, &k) || in_array(var, atm.shrdir, ATM_WND_DIM, &k)) *r = range_angle;
    else if (var == &pln[0].m_empty || var == &pln[0].m_max) *r = range_mass;
    else return false;
    return true;
}

float range_hold_var(const float* var, float v)
{
    kq_range r;
    // A variable with no listed range gets v back unchanged, even a NaN.
    return range_of(var, &r) ? range_hold(r, v) : v;
}
