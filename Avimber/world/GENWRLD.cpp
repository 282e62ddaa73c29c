// The standard atmosphere of Earth and Mars; the weather, wind and
// lightning at the user's aircraft; its radio receivers, flight-plan leg and
// GPS; the loaded region, its shift and its weather grid.
#include "GENWRLD.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FLTUTIL.h"
#include "FUNCT.h"
#include "INITNAV_scenery.h"
#include "KQ_BITMAP.h"
#include "KQ_FILE_metar.h"
#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MAP_PLOT.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_PARTS.h"
#include "KQ_SOUND.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "P_UTILS.h"
#include "platform.h"

namespace {

// Turns mnw.planet into an index that is 0 or 1: 1 gives 1, and any other value falls back to 0,
// so the two-entry planet tables can be indexed with the result without a further check.
inline int planet_index() { return mnw.planet == 1 ? 1 : 0; }

// Earth: altitude in feet, density in slug per cubic foot.
constexpr int k_earth_rows = 31;
// The rows must ascend, because table_rho takes the first interval that holds the height. The rows
// pair one to one with k_earth_slug, whose closing 0.0 makes the density zero from 395000 ft
// upward.
constexpr float k_earth_ft[k_earth_rows] = {
    0,      10000,  20000,  30000,  40000,  50000,  60000,  70000,  80000,  90000,  100000,
    110000, 120000, 130000, 140000, 150000, 160000, 170000, 180000, 190000, 200000, 206000,
    212000, 221000, 232500, 253000, 259000, 268000, 280000, 300000, 395000};
constexpr float k_earth_slug[k_earth_rows] = {
    0.0023769f, 0.001756f,  0.001267f,  0.0008907f, 0.0005873f, 0.0003639f, 0.0002256f, 0.0001399f,
    8.594e-05f, 5.253e-05f, 3.211e-05f, 2.001e-05f, 1.27e-05f,  8.19e-06f,  5.364e-06f, 3.564e-06f,
    2.433e-06f, 1.693e-06f, 1.2e-06f,   8.589e-07f, 6.061e-07f, 5e-07f,     4e-07f,     3e-07f,
    2e-07f,     1e-07f,     8e-08f,     6e-08f,     4e-08f,     2e-08f,     0.0f};

// Mars: metres and kg per cubic metre.
constexpr int k_mars_rows = 13;
// The first row lies below zero altitude, so low ground is interpolated like the rest. The closing
// 0.0 of k_mars_rho gives zero density from 55000 m up.
constexpr float k_mars_m[k_mars_rows] = {-25000, 0,     5000,  10000, 15000, 20000, 25000,
                                         30000,  35000, 40000, 45000, 50000, 55000};
constexpr float k_mars_rho[k_mars_rows] = {0.074f,     0.01505f,   0.009861f, 0.006319f, 0.004034f,
                                           0.002588f,  0.001603f,  0.0009217f, 0.0005215f, 0.0002699f,
                                           0.0001001f, 4.02e-05f, 0.0f};

// The first interval holding h, scaled by alt_k and rho_k into SI units.
float table_rho(const float* alt, const float* rho, int rows, float alt_k, float rho_k, float h)
{
    // Both ends of an interval count as inside, so a height exactly on a row matches the lower
    // interval and gets that row's value. For Earth at 5000 ft the first interval matches halfway:
    // 0.0023769 + (0.001756 - 0.0023769) * 0.5 = 0.00206645 slug per cubic foot, before rho_k
    // takes effect.
    for (int k = 0; k + 1 < rows; ++k) {
        const float a0 = alt[k] * alt_k, a1 = alt[k + 1] * alt_k;
        if (a0 <= h && h <= a1) {
            const float r0 = rho[k] * rho_k, r1 = rho[k + 1] * rho_k;
            return a1 > a0 ? r0 + (r1 - r0) * (h - a0) / (a1 - a0) : r0;
        }
    }
    // Outside the table the nearest end row holds: below the first row its density, above the last
    // row the closing zero. A height that is not a number fails each comparison and also ends at
    // the last row.
    return h < alt[0] * alt_k ? rho[0] * rho_k : rho[rows - 1] * rho_k;
}

}  // namespace

float find_standard_rho(float altitude)
{
    if (mnw.planet == 1) return table_rho(k_mars_m, k_mars_rho, k_mars_rows, 1.0f, 1.0f, altitude);
    return table_rho(k_earth_ft, k_earth_slug, k_earth_rows, con.fttomtrs, con.endtomed, altitude);
}

namespace {

// Temperature profiles: altitude (m), degrees Celsius.
constexpr int k_earth_temps = 6;
// Heights and temperatures pair by index and must ascend in height for profile_temp. Two equal
// neighbouring temperatures make a layer of constant temperature, as from 11019 to 25100 m.
constexpr float k_earth_temp_h[k_earth_temps] = {0.0f, 11019.0f, 25100.0f, 47350.0f, 53445.0f, 80772.0f};
constexpr float k_earth_temp_c[k_earth_temps] = {15.0f, -56.5f, -56.5f, -2.5f, -2.5f, -92.5f};
constexpr int k_mars_temps = 3;
constexpr float k_mars_temp_h[k_mars_temps] = {0.0f, 5000.0f, 40000.0f};
constexpr float k_mars_temp_c[k_mars_temps] = {-60.15f, -60.15f, -131.15f};

float profile_temp(const float* h, const float* t, int n, float alt)
{
    for (int k = 1; k < n; ++k)
        if (alt < h[k]) return interp(h[k - 1], t[k - 1], h[k], t[k], alt, 1);
    return t[n - 1];
}

}  // namespace

float find_temp_cel(float altitude)
{
    // The planet is tested before planet_Tsl is indexed with it: a planet other than 0 or 1
    // returns 0 degrees here and does not reach the table.
    float t;
    if (mnw.planet == 0)
        t = profile_temp(k_earth_temp_h, k_earth_temp_c, k_earth_temps, altitude);
    else if (mnw.planet == 1)
        t = profile_temp(k_mars_temp_h, k_mars_temp_c, k_mars_temps, altitude);
    else
        return 0.0f;
    // The whole profile is shifted by the difference between today's sea-level temperature and the
    // planet's standard one. A day 10 degrees warmer than standard at sea level is 10 degrees
    // warmer at each altitude.
    return t + atm.temp_sea_C - con.planet_Tsl[mnw.planet];
}

// Density follows pressure over absolute temperature, each taken as a ratio to the planet's
// standard. The standard pressure is 29.92 inches scaled by the planet's sea-level pressure
// relative to entry 0. With standard pressure, a standard of 15 degrees and an actual 30 degrees,
// the ratio is 1 / (303.15 / 288.15), about 0.95.
float find_current_rho_rat()
{
    const int p = mnw.planet == 1 ? 1 : 0;
    const float std_press_HG = 29.92f * per(con.planet_Psl[p], con.planet_Psl[0]);
    const float temp_rat = per(atm.temp_sea_C + 273.15f, con.planet_Tsl[p] + 273.15f);
    return per(per(atm.sea_press_HG, std_press_HG), temp_rat);
}

// Moves each layer part of the way, by rate, toward freshly drawn targets whose spread grows with
// turbulence to the power 1.5. At wind_turb_rat 0.25 the factor s is 0.125, so speeds aim at 0 to
// 11.25 kt and turbulence at 0 to 1.875. At 0 the speed, shear and turbulence targets are all 0
// and the values die away.
void assign_wind_tbl(float rate)
{
    // The floor at 0 is needed because a negative base with the exponent 1.5 has no real result
    // and would put a not-a-number into all the layers.
    const float s = std::pow(fltmax2(atm.wind_turb_rat, 0.0f), 1.5f);
    for (int i = 0; i < ATM_WND_DIM; ++i) {
        // Layer 0 is drawn around its own direction and so wanders from call to call. The layers
        // after it are drawn around the value layer 0 has just received, which keeps the layers
        // roughly aligned; the ascending loop order matters for that.
        atm.wnddir[i] = fltlim(closer_assymp(atm.wnddir[i], atm.wnddir[0] + fltrand(-1.0f, 1.0f) * s * 90.0f, rate),
                               0.0f, 360.0f);
        atm.shrdir[i] = fltlim(closer_assymp(atm.shrdir[i], fltrand(0.0f, 1.0f) * s * 150.0f, rate), 0.0f, 180.0f);
        atm.wndspd[i] = fltlim(closer_assymp(atm.wndspd[i], fltrand(0.0f, 1.0f) * s * 90.0f, rate), 0.0f, 100.0f);
        atm.shrspd[i] = fltlim(closer_assymp(atm.shrspd[i], fltrand(0.0f, 1.0f) * s * 30.0f, rate), 0.0f, 50.0f);
        atm.trblnc[i] = fltlim(closer_assymp(atm.trblnc[i], fltrand(0.0f, 1.0f) * s * 15.0f, rate), 0.0f, 9.0f);
    }
}

// ====================================================================== weather and wind at the aircraft

wx_memory wxm;

namespace {

// Must stay equal to WX_SEC further down. This one sizes the grid for the readers of the weather,
// while WX_SEC places the cells when sectors are generated or moved.
constexpr int WX_CELLS_PER_DEG = 128;  // weather cells per degree, both directions

// Truncated toward zero, as the scan squares and grid cells are taken.
inline int32_t trunc_int(float v) { return std::isfinite(v) && fastfabs(v) < 2.0e9f ? int32_t(v) : 0; }

// Copies the current weather into the easing targets once, at the first call. Without it
// wx_real_weather would pull visibility, clouds, rain and storms toward whatever the targets held
// before the first report.
void wx_start()
{
    if (wxm.started) return;
    wxm.started = 1;
    wxm.wxr_vis = atm.vis_rep;
    for (int k = 0; k < 2; ++k) {
        wxm.wxr_baseMSL[k] = atm.base_h_MSL[k];
        wxm.wxr_topsMSL[k] = atm.tops_h_MSL[k];
    }
    wxm.wxr_rain = atm.rain;
    wxm.wxr_tstm = atm.tstm;
}

// The report's wind as the three wind layers: speeds kt, directions degrees.
void wx_layers_from_report()
{
    // Layers 1 and 2 are derived from the layer below, so the assignments must run in this order
    // and the report's wnddir[0], wndspd[0] and shrspd[0] must already be in place. A 10 kt wind
    // with shrspd[0] 5 gives 20 kt and 40 kt above it, shrspd[1] 2.5, shrdir[1] 5 and trblnc[1]
    // 0.25.
    atm.wind_turb_rat = 0.0f;
    atm.shrdir[0] = 2.0f * atm.shrspd[0];
    atm.trblnc[0] = 0.2f * atm.wndspd[0];
    atm.wnddir[1] = atm.wnddir[0];
    atm.wndspd[1] = 2.0f * atm.wndspd[0];
    atm.shrspd[1] = 0.5f * atm.shrspd[0];
    atm.shrdir[1] = 2.0f * atm.shrspd[1];
    atm.trblnc[1] = 0.1f * atm.shrspd[1];
    atm.wnddir[2] = atm.wnddir[1];
    atm.wndspd[2] = 2.0f * atm.wndspd[1];
    atm.shrspd[2] = 0.0f;
    atm.shrdir[2] = 0.0f;
    atm.trblnc[2] = 0.0f;
    for (int k = 0; k < ATM_WND_DIM; ++k) atm.altwnd[k] = env.local_y_cg + 4000.0f * float(k + 1);
}

// Fetches the report for the aircraft's position. Clouds and visibility go into the wxm targets
// and are eased in later, while temperature, dew point, wind and pressure are written straight
// into atm and change at once.
void wx_rescan()
{
    const flit_struct& f = flt[0];
    // The whole-degree square and the next scan time are stored before the report is asked for, so
    // a failed request also waits for the next square or for wx_scan_int seconds instead of being
    // repeated on the next call.
    wxm.o_lat = trunc_int(f.lat);
    wxm.o_lon = trunc_int(f.lon);
    atm.metar_time = mnw.elapsed_time + set.wx_scan_int;
    // A change rate of 0 makes wx_drift return at once, so the random drift does not work against
    // the reported weather.
    atm.change_rat = 0.0f;

    float z_time = 0.0f;
    int32_t wx_class = 0, wx_level = 0;
    const int found = get_METAR(f.lat, f.lon, &z_time, atm.cld_type, wxm.wxr_baseMSL, wxm.wxr_topsMSL, &wxm.wxr_vis,
                                &wx_class, &wx_level, &atm.temp_sea_C, &atm.dewp_sea_C, &atm.wnddir[0],
                                &atm.wndspd[0], &atm.shrspd[0], &atm.sea_press_HG);
    atm.has_real_wx = found >= 0 ? 1 : 0;
    wxm.wxr_vis = fltlim(wxm.wxr_vis, 0.0f, set.wx_vis_max * con.nmtomtrs);
    // Without a report the current rain, storm, wind and runway state stay as they are, and
    // has_real_wx 0 makes wx_real_weather stop before its easing.
    if (found < 0) return;

    atm.rwy_cond = 0;
    atm.mburst_rat = 0.0f;
    wxm.wxr_tstm = 0.0f;
    wxm.wxr_rain = 0.0f;
    // Both weather targets were cleared just above, so a report of another class or level means
    // dry air. Levels 1, 2 and 3 give 0.25, 0.5 and 0.75. Class 2 with level 3 sets storm and
    // microburst to 0.75 and rwy_cond to 2, and leaves the rain target at 0. The microburst value
    // acts at once, while the storm is eased in.
    if (wx_level >= 1 && wx_level <= 3) {
        const float amount = 0.25f * float(wx_level);
        if (wx_class == 2) {
            atm.mburst_rat = wxm.wxr_tstm = amount;
            atm.rwy_cond = wx_level - 1;
        } else if (wx_class == 1) {
            wxm.wxr_rain = amount;
            atm.rwy_cond = wx_level - 1;
        }
    }
    wx_layers_from_report();
}

// A value and its target both below 0.1 leave nothing.
inline float wx_settle(float v, float target) { return (v < 0.1f && target < 0.1f) ? 0.0f : v; }

}  // namespace

// Scans for a report when needed, then eases the slow quantities toward the targets. wx_start runs
// before the check of use_real_wx, so the targets are seeded from the weather at the very first
// call, even when real weather is switched on much later.
void wx_real_weather()
{
    wx_start();
    if (!atm.use_real_wx) return;
    const flit_struct& f = flt[0];
    // A new report is due when the truncated latitude or longitude changes or the scan time has
    // passed. Truncation toward zero makes the square around 0 two degrees wide: -0.5 and 0.5 both
    // give 0.
    if (trunc_int(f.lat) != wxm.o_lat || trunc_int(f.lon) != wxm.o_lon || mnw.elapsed_time > atm.metar_time)
        wx_rescan();
    if (!atm.has_real_wx) return;
    const float r = 0.005f * mnw.prd;  // a time constant of 200 s
    atm.vis_rep = closer_assymp(atm.vis_rep, wxm.wxr_vis, r);
    for (int k = 0; k < 2; ++k) {
        atm.base_h_MSL[k] = closer_assymp(atm.base_h_MSL[k], wxm.wxr_baseMSL[k], r);
        atm.tops_h_MSL[k] = closer_assymp(atm.tops_h_MSL[k], wxm.wxr_topsMSL[k], r);
    }
    // Easing toward 0 comes ever closer without arriving, and a tiny remainder would still count
    // as rain or storm in tests such as tstm > 0. wx_settle cuts it to 0, but only when the target
    // is below 0.1 too, so weather that is building up from nothing is not held down.
    atm.rain = wx_settle(closer_assymp(atm.rain, wxm.wxr_rain, r), wxm.wxr_rain);
    atm.tstm = wx_settle(closer_assymp(atm.tstm, wxm.wxr_tstm, r), wxm.wxr_tstm);
}

// Drifts the weather by hand: a positive change_rat improves it, a negative one worsens it. With
// -2 and a step of 0.05 s, d is -0.1: visibility shrinks by a factor of 0.9999, rain grows by
// 0.0001, and layer 0 gets a higher top and a lower base.
void wx_drift()
{
    if (fastfabs(atm.change_rat) <= 0.01f) return;
    const float prd = mnw.prd;
    float d = atm.change_rat * prd;
    // weather that is already bad wanders instead of worsening further
    const bool bad[5] = {atm.rain > 0.8f, atm.tstm > 0.8f, atm.wind_turb_rat > 0.8f, atm.mburst_rat > 0.8f,
                         atm.vis_rep < 3000.0f};
    // Each bad item redraws d while it is negative, and a draw that comes out positive is kept by
    // the items after it. The more items are bad, the likelier an improvement. The redrawn value
    // lies within plus or minus one time step, whatever the size of change_rat.
    for (bool b : bad)
        if (b && d < 0.0f) d = fltrand(-1.0f, 1.0f) * prd;
    atm.tops_h_MSL[0] *= 1.0f - 0.001f * d;
    atm.base_h_MSL[0] *= 1.0f + 0.001f * d;
    atm.vis_rep *= 1.0f + 0.001f * d;
    atm.rain = fltlim(atm.rain - 0.001f * d, 0.0f, 1.0f);
    atm.tstm = fltlim(atm.tstm - 0.0005f * d, 0.0f, 1.0f);
    atm.wind_turb_rat = fltlim(atm.wind_turb_rat - 0.0005f * d, 0.0f, 1.0f);
    atm.mburst_rat = fltlim(atm.mburst_rat - 0.0005f * d, 0.0f, 1.0f);
    assign_wind_tbl(prd);
}

namespace {

// A wind-layer value at height h above ground: layer 0 below the first
// layer, linear (unclamped) between neighbouring layers, layer 2 above.
float wx_layer_value(const float* v, float h)
{
    // The layer heights must ascend. At a layer's own height the neighbouring branches agree, so
    // the value has no jump there: at alt[0] the first line starts at v[0], and at alt[2] the
    // second one ends at v[2].
    const float* alt = atm.altwnd;
    if (h < alt[0]) return v[0];
    if (h < alt[1]) return interp(alt[0], v[0], alt[1], v[1], h, 1);
    if (h < alt[2]) return interp(alt[1], v[1], alt[2], v[2], h, 1);
    return v[2];
}

// A whole-degree direction as an index of the 0..360 sine tables: wrapped
// once as the wind takes it, and brought into the table whatever the layers
// held.
int wx_dir_index(float d)
{
    // The remainder of a negative number is negative in C++, hence the second addition. If a were
    // still -365 here, -365 % 360 is -5, plus 360 is 355, which lies inside the table.
    int a = intwrap(trunc_int(d), 0, 359);
    if (a < 0 || a > 360) a = ((a % 360) + 360) % 360;
    return a;
}

// The terrain cell (i, j) with its east and north neighbours inside the grid.
void wx_slope_cell(int* i, int* j)
{
    // The upper limit is one below the last grid index, because the caller also reads the cells i
    // + 1 and j + 1. The smaller of the loaded size and the array size decides.
    const int p = planet_index();
    *i = intlim(flt[0].i, 0, intmin2(regn_imax[p], REGN_I_DIM - 1) - 1);
    *j = intlim(flt[0].j, 0, intmin2(regn_jmax[p], REGN_J_DIM - 1) - 1);
}

}  // namespace

// Works out the wind the aircraft should feel now and stores it in wxm.target_x, y and z. The
// gusts are drawn anew on each call, and it is wx_wind_at_acft that smooths them into atm.wind_vx,
// vy and vz. It reads atm.tstm_near, which wx_storm_near provides.
void wx_wind_target()
{
    const flit_struct& f = flt[0];
    const float h = f.y_agl;
    const float speed_kt = wx_layer_value(atm.wndspd, h);
    const float dir = wx_layer_value(atm.wnddir, h);
    const float gust = wx_layer_value(atm.shrspd, h);
    const float var = wx_layer_value(atm.shrdir, h);
    float t = wx_layer_value(atm.trblnc, h);

    // in a cumulus or broken layer the air is rough
    bool any_turb = false;
    for (int k = 0; k < ATM_WND_DIM; ++k)
        if (atm.trblnc[k] > 0.0f) any_turb = true;
    // Clouds add roughness only if some wind layer has turbulence at all, so calm settings stay
    // calm inside a cloud. The value 2 is a floor: a layer value of 3 stays 3. Cloud limits are
    // compared with the altitude f.h, not with the height above ground used for the layers.
    if (any_turb)
        for (int k = 0; k < ATM_CLD_DIM; ++k)
            if ((atm.cld_type[k] == 2 || atm.cld_type[k] == 3) && f.h >= atm.base_h_MSL[k] &&
                f.h <= atm.tops_h_MSL[k])
                t = fltmax2(t, 2.0f);

    // The gust is drawn evenly to both sides: 10 kt with a gust value of 5 gives 5 to 15 kt, then
    // converted to metres per second.
    const float speed = (fltrand(-1.0f, 1.0f) * gust + speed_kt) * con.ktstomsc;
    // the layer directions are magnetic
    const int d = wx_dir_index(fltrand(-1.0f, 1.0f) * var + dir - mnw.mag_var);

    int i, j;
    wx_slope_cell(&i, &j);
    const float* P00 = planexyz[i][j];
    const float* P10 = planexyz[i + 1][j];
    const float* P01 = planexyz[i][j + 1];
    // Rise over run from the cell to its east neighbour, and below to its north neighbour. As z
    // grows southward, a positive slope_z means ground that rises toward the south. The run passes
    // through fallout because it is a divisor, and the limit of 1 caps the slope at 45 degrees.
    const float slope_x = fltlim((P10[1] - P00[1]) / fallout(P10[0] - P00[0], -1.0f, 1.0f), -1.0f, 1.0f);
    const float slope_z = fltlim((P01[1] - P00[1]) / fallout(P01[2] - P00[2], -1.0f, 1.0f), -1.0f, 1.0f);
    // The strength is seeded with i + j, so a thermal belongs to its cell and does not flicker
    // between frames as the gusts do. It scales therm_vvi by 0.5 to 1.5.
    const float th = poly_has_thermal(i, j) ? flt_seedrand(0.5f, 1.5f, i + j) : 0.0f;

    // the air moves away from where it comes from
    const float wx = -speed * lookup_sin[d];
    // With z pointing south, wind from 0 degrees gives a positive wz, air moving south. Wind from
    // 270 has a sine of -1 and gives a positive wx, air moving east.
    const float wz = speed * lookup_cos[d];
    // Vertical air from thermals fades in over the first 100 m and fades out from 500 m below to
    // 500 m above the thermal top T. Ridge lift is strongest at the ground and gone at 1000 m.
    const float ground = interp(0.0f, 0.0f, 100.0f, 1.0f, h, 0);
    const float T = atm.therm_alt * con.fttomtrs;
    const float taper = interp(T - 500.0f, 1.0f, T + 500.0f, 0.0f, h, 0);
    const float ridge = interp(0.0f, 1.0f, 1000.0f, 0.0f, h, 0);
    // The second term is the climb of air that follows the slope. A wind of 10 m/s toward the east
    // over ground rising 0.2 eastward gives 2 m/s of lift at the ground and 1 m/s at 500 m; on the
    // far side of the hill the slope is negative and the air sinks.
    const float vy = th * atm.therm_vvi * con.fpmtomsc * taper * ground + ridge * (wx * slope_x + wz * slope_z);

    // Storms set the scale of the shaking, with t from the layers added. Near the ground the
    // sideways part keeps at least half its strength and is full from 20 m, while the vertical
    // part starts at 0 and is full from 100 m. With tstm_near 0.2 and t 2, the limits before k are
    // 14 m/s sideways and 18 m/s vertically.
    const float S = 50.0f * atm.tstm_near;
    const float f1 = fltlim(0.05f * h, 0.5f, 1.0f);
    const float f2 = fltlim(0.01f * h, 0.0f, 1.0f);
    const float top = fltmax2(atm.altwnd[2], 6000.0f) + 2000.0f;
    // Shaking is at full strength up to 1000 m below top, falls linearly from there, and keeps a
    // tenth of its strength above it.
    const float ftop = fltlim(0.001f * (top - f.h), 0.1f, 1.0f);
    // a stall speed of 0 or less (no estimate) shakes like a 35 kt one
    const float Vs = pln[0].est_Vs;
    // Aircraft with a higher stall speed are shaken less, by the square root: est_Vs 140 gives
    // sqrt(35 / 140) = 0.5. Below 35 the factor stays at 1.
    const float fm = Vs > 0.0f ? fltlim(signsqrt(35.0f / Vs), 0.1f, 1.0f) : 1.0f;
    const float k = ftop * fm;
    wxm.target_x = fltrand(-1.0f, 1.0f) * (S + 2.0f * t) * f1 * k + wx;
    wxm.target_y = fltrand(-1.0f, 1.0f) * (S + 4.0f * t) * f2 * k + vy;
    wxm.target_z = fltrand(-1.0f, 1.0f) * (S + 2.0f * t) * f1 * k + wz;
}

// Adds any wind shear in progress to the targets from wx_wind_target and eases the actual wind
// toward the sum, so the targets should be fresh when this runs. The direction kept for display is
// where the wind comes from: air moving east gives atan2(-vx, 0) = -90, wrapped to 270, before the
// magnetic variation is added.
void wx_wind_at_acft()
{
    const flit_struct& f = flt[0];
    const float prd = mnw.prd;
    atm.shear_on = 0;
    float sx = 0.0f, sy = 0.0f, sz = 0.0f;
    if (wxm.shear_type == 0) {
        // Drawing from 0 to mean and comparing with the time step gives a chance of prd / mean per
        // call, so shears come about every mean seconds whatever the frame rate. A microburst
        // ratio of 0.5 gives 180 s and 1 gives 60 s. They start below 300 m above ground, and only
        // while no other is running.
        const float mean = 300.0f - 240.0f * atm.mburst_rat;
        if (atm.mburst_rat > 0.0f && f.y_agl < 300.0f && fltrand(0.0f, mean) <= prd) {
            wxm.shear_type = intrand(1, 3);
            wxm.shear_strt_time = msc.time_run;
            wxm.shear_stop_time = msc.time_run + fltrand(10.0f, 20.0f);
            wxm.shear_speed = fltrand(30.0f, 90.0f) * con.ktstomsc;
            wxm.shear_vertv = fltrand(2000.0f, 8000.0f) * con.fpmtomsc;
            if ((pln[0].warn1EQ || pln[0].warn2EQ) && set.snd_warnings) play_buffer(29, 0, 1.0f, 1.0f);
        }
    }
    if (wxm.shear_type != 0) {
        const float span = wxm.shear_stop_time - wxm.shear_strt_time;
        // The fraction of the shear that has passed, 0 to 1. A span of zero counts as finished,
        // which avoids a division by zero.
        const float fr = span > 0.0f ? (msc.time_run - wxm.shear_strt_time) / span : 1.0f;
        const float pi = float(kq_pi);
        float a = 0.0f, b = 0.0f;
        // Type 1 is a headwind that swells and fades, and type 2 the same as a tailwind. The
        // remaining type runs a full wave, headwind first and then tailwind, with b dipping from 0
        // to -1 at the middle and back, which is the downdraft.
        if (wxm.shear_type == 1) a = std::sin(pi * fr);
        else if (wxm.shear_type == 2) a = -std::sin(pi * fr);
        else {
            a = std::sin(2.0f * pi * fr);
            b = (std::cos(2.0f * pi * fr) - 1.0f) * 0.5f;
        }
        // a positive a blows against the nose
        sx = -wxm.shear_speed * a * f.sinpsi;
        sy = wxm.shear_vertv * b;
        sz = wxm.shear_speed * a * f.cospsi;
        atm.shear_on = 1;
    }
    // The shear is ended after its last contribution was computed. Since a and b are back near 0
    // at that moment, nothing jumps.
    if (msc.time_run > wxm.shear_stop_time) wxm.shear_type = 0;

    // The step length itself is the weight, which gives a time constant of about one second: a
    // step of 0.05 s takes 5 percent of the target and 95 percent of the old wind. This holds for
    // steps of up to one second, beyond which the old wind would get a negative weight.
    atm.wind_vx = (wxm.target_x + sx) * prd + (1.0f - prd) * atm.wind_vx;
    atm.wind_vy = (wxm.target_y + sy) * prd + (1.0f - prd) * atm.wind_vy;
    atm.wind_vz = (wxm.target_z + sz) * prd + (1.0f - prd) * atm.wind_vz;
    // magnetic, and not wrapped again
    atm.wnddir_now =
        fltwrap(float(std::atan2(-atm.wind_vx, atm.wind_vz) * kq_radtodeg), 0.0f, 360.0f) + mnw.mag_var;
    atm.wndspd_now = fltlim(pythag(atm.wind_vx, atm.wind_vz) * con.msctokts, 0.0f, 999.0f);
}

namespace {

// The largest weather-grid index along x and along z of the current planet.
inline int wx_imax() { return WX_CELLS_PER_DEG * lon_secs[planet_index()]; }
// The largest index is itself a valid node: with 3 files of 128 cells the nodes run from 0 to 384.
inline int wx_jmax() { return WX_CELLS_PER_DEG * lat_secs[planet_index()]; }

}  // namespace

// Gives the storm strength at the aircraft as used for turbulence: the storm setting times a
// height factor times the mean weather around it. For a storm layer from 1000 to 9000 m the middle
// is 5000 m; at 2000 m the height factor is sqrt(0.25) = 0.5, so tstm 0.5 in full weather gives
// 0.25.
void wx_storm_near()
{
    const flit_struct& f = flt[0];
    float c = 0.0f;
    for (int k = 0; k < ATM_CLD_DIM; ++k) {
        // Only layers of type 4 are storms. Without one around the aircraft's altitude c stays 0,
        // and so does the result, however bad the grid is. If two storm layers hold the aircraft,
        // the later one decides.
        if (atm.cld_type[k] != 4) continue;
        const float base = atm.base_h_MSL[k], tops = atm.tops_h_MSL[k], mid = 0.5f * (base + tops);
        if (f.h >= base && f.h <= mid) c = std::sqrt(interp(base, 0.0f, mid, 1.0f, f.h, 0));
        else if (f.h >= mid && f.h <= tops) c = std::sqrt(interp(mid, 1.0f, tops, 0.0f, f.h, 0));
    }
    // the aircraft's cell keeps its 5 by 5 neighbourhood on the grid, also
    // outside the region before its shift
    const float ci_f = interp(mnw.lox, 2.0f, mnw.hix, float(wx_imax() - 3), f.x, 1);
    // Rows count northward while z grows southward, so hiz maps to the low end and loz to the high
    // end.
    const float cj_f = interp(mnw.hiz, 2.0f, mnw.loz, float(wx_jmax() - 3), f.z, 1);
    const int ci = intlim(trunc_int(fltlim(ci_f, 0.0f, float(wx_imax()))), 2, wx_imax() - 2);
    const int cj = intlim(trunc_int(fltlim(cj_f, 0.0f, float(wx_jmax()))), 2, wx_jmax() - 2);
    float sum = 0.0f;
    // The 25 cells weighted with 0.04 each make an average, so the sum stays within tstm * c as
    // long as the grid holds values from 0 to 1.
    for (int a = ci - 2; a <= ci + 2; ++a)
        for (int b = cj - 2; b <= cj + 2; ++b) sum += atm.tstm * wxr_at(a, b) * c * 0.04f;
    atm.tstm_near = sum;
}

// Each call tries one random point around the aircraft and makes a bolt there if the storm is
// strong enough, so the rate of lightning depends on how often this is called and on how much
// storm lies within 30 nm. It needs a sea-level temperature above freezing. bolt_dis is
// overwritten even when no bolt follows.
void wx_lightning()
{
    if (!(atm.tstm > 0.0f && atm.temp_sea_C > 0.0f)) return;
    const flit_struct& f = flt[0];
    atm.bolt_dis = fltrand(0.0f, 30.0f);
    const float a = fltrand(0.0f, 2.0f * float(kq_pi));
    const float dist = atm.bolt_dis * con.nmtomtrs;
    // The angle runs clockwise from north. Because z points south, the cosine part is subtracted.
    const float bx = f.x + std::sin(a) * dist;
    const float bz = f.z - std::cos(a) * dist;

    // a point off the grid (near the region's edge) has no storm
    const float col = interp(mnw.lox, 0.0f, mnw.hix, float(wx_imax() - 1), bx, 1);
    const float row = interp(mnw.hiz, 0.0f, mnw.loz, float(wx_jmax() - 1), bz, 1);
    float storm = 0.0f;
    // The range is tested on the float values before they are truncated; wxr_at then refuses any
    // index outside the grid. Values between -1 and 0 truncate to 0 and so read the edge.
    if (col > -1.0f && col < float(wx_imax() + 1) && row > -1.0f && row < float(wx_jmax() + 1))
        storm = wxr_at(trunc_int(col), trunc_int(row));
    if (!(atm.tstm * storm > 0.2f)) return;

    // The bolt starts halfway up layer 1 if that is the storm layer, otherwise halfway up layer 0.
    const int L = atm.cld_type[1] == 4 ? 1 : 0;
    const float m = 0.5f * (atm.base_h_MSL[L] + atm.tops_h_MSL[L]);
    for (int b = 0; b < ATM_BOLT_BRANCH_DIM; ++b) {
        float* p0 = atm.bolt_xyz[b][0];
        if (b == 0) {
            p0[0] = bx;
            p0[1] = m;
            p0[2] = bz;
        } else {
            // Each later branch springs from point 13 of the one before, so the branches must be
            // built in ascending order and each needs more than 13 points.
            for (int k = 0; k < 3; ++k) p0[k] = atm.bolt_xyz[b - 1][13][k];
        }
        // The segment size is 5 percent of the branch's starting height. From 4000 m, s is 200:
        // each point falls 100 to 300 m and moves up to 100 m to either side. After 13 steps the
        // bolt is down by about 65 percent on average, near 1400 m, and the next branch continues
        // there with smaller segments.
        const float s = 0.05f * p0[1];
        for (int k = 1; k < ATM_BOLT_POINT_DIM; ++k) {
            const float* q = atm.bolt_xyz[b][k - 1];
            float* p = atm.bolt_xyz[b][k];
            p[0] = q[0] + fltrand(-0.5f, 0.5f) * s;
            p[1] = q[1] - fltrand(0.5f, 1.5f) * s;
            p[2] = q[2] + fltrand(-0.5f, 0.5f) * s;
        }
    }
    // The bolt lasts 0.4 to 0.8 s, and wx_flash compares against this time. A new bolt before then
    // simply replaces the points and the time.
    atm.bolt_time = mnw.elapsed_time + fltrand(0.4f, 0.8f);
    const float loud = 5.0f / atm.bolt_dis;  // nearer than about 16.7 nm is heard
    // Up to 5 nm the loudness is at its limit of 1, and at 10 nm it is 0.5. A distance of exactly
    // 0 gives an infinite quotient, which the limit also brings to 1.
    if (loud > 0.3f) play_buffer(12, 0, fltlim(loud, 0.3f, 1.0f), fltlim(loud, 0.0f, 1.0f));
}

// While the bolt's time runs it is shown only in frames where puff10 is set, which makes it
// flicker instead of standing still.
void wx_flash() { atm.bolt_vis = (mnw.elapsed_time < atm.bolt_time && mnw.puff10) ? 1 : 0; }

// ====================================================================== radio receivers

radio_memory radm;

namespace {

// Entry 4 of the receiver arrays belongs to the GPS. Entries 0, 1 and 5 are tuned by rad_tune_nav,
// and 2 and 3 by rad_tune_adf.
constexpr int k_gps = 4;
constexpr float k_far = 9.9e9f;

// Bearing (degrees, local grid, -180..180) from the user's aircraft to the
// local point (x, z): x east, z south.
inline float rad_bearing(float x, float z)
{
    return float(std::atan2(x - flt[0].x, flt[0].z - z) * kq_radtodeg);
}

// A cheap test that spares far stations the conversion to local coordinates. The real range test
// is made afterwards by check_nav.
inline bool rad_in_box(int n)
{
    return fastfabs(nav_lat[n] - flt[0].lat) <= 5.0f && fastfabs(nav_lon[n] - flt[0].lon) <= 5.0f;
}

inline int rad_last_navaid() { return intmin2(nav_wrl_max, NAV_WRL_DIM - 1); }

// The field is zeroed first and at most NAV_ID_LEN - 1 characters are copied, so the result is
// terminated even if the source fills its whole field without a terminator.
void rad_copy_id(int i, const char* id, int len)
{
    std::memset(nav.rad_id[i], 0, NAV_ID_LEN);
    for (int k = 0; k < len && k < NAV_ID_LEN - 1 && id[k]; ++k) nav.rad_id[i][k] = id[k];
}

void rad_navaid_xyz(int n, float* x, float* y, float* z) { xyz_with_latlonel(x, y, z, nav_lat[n], nav_lon[n], nav_h[n]); }

// Radios 0, 1 and 5: the nearest localizer or VOR, glide slope and DME on
// the radio's frequency, in table order.
void rad_tune_nav(int i)
{
    // Localizers and glide slopes use the shorter range A, VORs and DMEs the longer range B. Three
    // separate bests are kept, so the nearest of each kind is found in one pass and a near DME
    // does not hide a localizer.
    const float A = rad_range_A(flt[0].y_agl), B = rad_range_B(flt[0].y_agl);
    nav.rad_type[i] = 0;
    nav.has_dme[i] = 0;
    nav.dme_bias[i] = 0.0f;
    float best = B, best_gs = B, best_dme = B;
    bool front_found = false;
    const int last = rad_last_navaid();
    for (int n = 0; n <= last; ++n) {
        // The frequency and box tests come first because this loop runs over the whole world
        // table, and converting each row to local coordinates would be far more work.
        if (nav_frq[n] != nav.rad_freq[i] || !rad_in_box(n)) continue;
        const int type = nav_type[n];
        if (type != 3 && type != 4 && type != 5 && type != 6 && type != 12) continue;
        float px, py, pz;
        rad_navaid_xyz(n, &px, &py, &pz);
        if (type == 3 || type == 4 || type == 5) {
            const bool loc = type != 3;
            const float c = z_north_os(nav_lat[n], nav_lon[n]) + nav_hdng[n];
            // a localizer is heard in front of it only
            if (loc && fastfabs(fltwrap(rad_bearing(px, pz) - c, -180.0f, 180.0f)) > 90.0f) continue;
            if (!check_nav(n, &best, loc ? A : B)) continue;
            if (loc) {
                // Two localizers of one runway may share a frequency, and the one matching the
                // aircraft's heading should win. A back one taken at 0.1 degrees raises best to
                // 1.1, so a front one at 0.15 still replaces it. Once a front one is found, back
                // ones are skipped.
                const bool back = fastfabs(fltwrap(flt[0].psi - c, -180.0f, 180.0f)) > 90.0f;
                if (back && front_found) continue;
                if (back) best += 1.0f;  // a front one up to a degree farther still wins
                else front_found = true;
                // A localizer sets type 5, and a glide slope row taken later turns it into 4.
                // Since this line overwrites the type, a slope must come after its localizer in
                // the table for type 4 to stand.
                nav.rad_type[i] = 5;
                nav.rad_crs[i] = c;
            } else {
                nav.rad_type[i] = 3;
                // For a VOR the course includes the selected obs, so it changes with the pilot's
                // knob, unlike a localizer's fixed course above.
                nav.rad_crs[i] = c + nav.obs[i];
            }
            nav.rad_x[i] = px;
            nav.rad_y[i] = py;
            nav.rad_z[i] = pz;
            rad_copy_id(i, nav_id[n], NAV_WRL_ID_LEN);
        } else if (type == 6) {
            // slope in hundredths of a degree times 1000 plus the course
            const int v = intround(nav_hdng[n]);
            const float slope = float(v / 1000) * 0.01f;
            const float g = float(v - 1000 * (v / 1000));
            if (fastfabs(fltwrap(rad_bearing(px, pz) - g, -180.0f, 180.0f)) <= 90.0f && check_nav(n, &best_gs, A)) {
                nav.rad_type[i] = 4;
                nav.gs_x[i] = px;
                nav.gs_y[i] = py;
                nav.gs_z[i] = pz;
                nav.gs_h[i] = nav_h[n];
                nav.gs_slope[i] = slope;
            }
        } else if (check_nav(n, &best_dme, B)) {
            // Type 12 means that a DME is all there is so far. A VOR or localizer already found
            // keeps its type, and one found later overwrites the 12. The DME position is kept
            // apart from rad_x, y and z, so distance and bearing can come from different stations.
            if (nav.rad_type[i] == 0) nav.rad_type[i] = 12;
            nav.has_dme[i] = 1;
            nav.dme_x[i] = px;
            nav.dme_y[i] = py;
            nav.dme_z[i] = pz;
            nav.dme_bias[i] = nav_hdng[n];
            rad_copy_id(i, nav_id[n], NAV_WRL_ID_LEN);
        }
    }
}

// ADF radios 2 and 3: the nearest NDB in range on the frequency.
void rad_tune_adf(int i)
{
    // Here best starts far out and the range C does the limiting. Type and fromto are cleared
    // first, so a radio without a station in range ends with 0, which rad_bearings_dme turns into
    // a needle parked at 90 degrees.
    const float C = rad_range_C(flt[0].y_agl);
    nav.rad_type[i] = 0;
    nav.fromto[i] = 0;
    float best = k_far;
    const int last = rad_last_navaid();
    for (int n = 0; n <= last; ++n) {
        if (nav_type[n] != 2 || nav_frq[n] != nav.rad_freq[i] || !rad_in_box(n)) continue;
        if (!check_nav(n, &best, C)) continue;
        nav.rad_type[i] = 2;
        nav.fromto[i] = 1;
        rad_copy_id(i, nav_id[n], NAV_WRL_ID_LEN);
        rad_navaid_xyz(n, &nav.rad_x[i], &nav.rad_y[i], &nav.rad_z[i]);
    }
}

// Flight-plan entry k resolved in the world tables (its texts terminated
// within their fields first).
bool rad_fms_found(int k)
{
    // Entry numbers outside the plan and entries of type 0 are refused before anything is written.
    // On success fms_index[k] holds the entry's place in its world table.
    if (k < 0 || k >= NAV_FMS_DIM || nav.fms_type[k] == 0) return false;
    nav.fms_idstr[k][NAV_FMS_ID_LEN - 1] = 0;
    nav.fms_altstr[k][NAV_FMS_ALT_LEN - 1] = 0;
    return get_index_from_id(nav.fms_idstr[k], nav.fms_type[k], &nav.fms_index[k]) != 0;
}

// Steps to the next entry within 2 nm of the current one, provided the next one can be resolved,
// and hands the entry to the GPS. gps_dis still stems from the previous rad_gps call at this
// point; rad_tune runs rad_gps afterwards, which measures to the new entry and so keeps the plan
// from racing ahead.
void rad_flight_plan()
{
    nav.fms_next = intlim(nav.fms_next, 0, NAV_FMS_DIM - 1);
    int k = nav.fms_next;
    if (!rad_fms_found(k)) return;
    if (nav.gps_dis < 2.0f * con.nmtomtrs && k + 1 < NAV_FMS_DIM && rad_fms_found(k + 1)) {
        k += 1;
        nav.fms_next = nav.fms_disp = k;
    }
    rad_copy_id(k_gps, nav.fms_idstr[k], NAV_FMS_ID_LEN);
    nav.gps_dest_type = nav.fms_type[k];
    nav.gps_dest_index = nav.fms_index[k];
    if (set.heading_mode == 14) {
        // an altitude text that is no number leaves the setting
        const int alt = str_to_int(nav.fms_altstr[k]);
        if (alt >= 0) set.ap_altitude = float(alt);
    }
}

// The GPS destination's latitude and longitude; false when its index lies
// outside the used part of its table (no destination).
bool rad_gps_dest(float* lat, float* lon)
{
    // Each index is checked against both the used part and the size of its table. An airport is
    // located by its first runway, so the runway index taken from it is checked as well.
    const int ix = nav.gps_dest_index;
    *lat = *lon = 0.0f;
    switch (nav.gps_dest_type) {
    case 1: {
        if (ix < 0 || ix > intmin2(apt_wrl_max, APT_WRL_DIM - 1)) return false;
        const int r = apt_lo_ind[ix];
        if (r < 0 || r > intmin2(rwy_wrl_max, RWY_WRL_DIM - 1)) return false;
        *lat = rwy_lat[r];
        *lon = rwy_lon[r];
        return true;
    }
    case 2:
    case 3:
        if (ix < 0 || ix > rad_last_navaid()) return false;
        *lat = nav_lat[ix];
        *lon = nav_lon[ix];
        return true;
    case 11:
        if (ix < 0 || ix > intmin2(fix_wrl_max, FIX_WRL_DIM - 1)) return false;
        *lat = fix_lat[ix];
        *lon = fix_lon[ix];
        return true;
    case 13: {
        // This type reads its coordinates from the displayed plan entry itself and needs no world
        // table, so gps_dest_index plays no part.
        const int k = intlim(nav.fms_disp, 0, NAV_FMS_DIM - 1);
        *lat = nav.fms_lat[k];
        *lon = nav.fms_lon[k];
        return true;
    }
    default: return true;
    }
}

void rad_gps()
{
    const flit_struct& f = flt[0];
    float lat, lon;
    if (!rad_gps_dest(&lat, &lon)) {
        nav.fromto[k_gps] = 0;
        return;
    }
    xyz_with_latlonel(&nav.rad_x[k_gps], &nav.rad_y[k_gps], &nav.rad_z[k_gps], lat, lon, f.h);
    const int p = mnw.planet == 1 ? 1 : 0;
    const float R = con.planet_rad[p];
    // Metres per degree of latitude. Longitude differences are also multiplied by the cosine of
    // the mean latitude: at 60 degrees an east-west degree is half as long. The differences are
    // wrapped, so a destination across the 180th meridian is measured the short way.
    const float k = 2.0f * float(kq_pi) * R / 360.0f;
    const float dN = fltwrap(f.lat - lat, -180.0f, 180.0f) * k;
    const float dE = fltwrap(f.lon - lon, -180.0f, 180.0f) * k * float(std::cos(0.5 * (f.lat + lat) * kq_degtorad));
    nav.gps_dis = std::sqrt(dN * dN + dE * dE);
    nav.gps_crs = fltwrap(rad_bearing(nav.rad_x[k_gps], nav.rad_z[k_gps]), 0.0f, 360.0f);
    // obs is magnetic, while the bearings here are relative to the grid, so the variation is taken
    // off. The deviation that follows is distance in nautical miles times the sine of the course
    // error times 4: at 10 nm and 1.43 degrees that is 0.25 nm, or one dot, with a limit of 5.
    nav.rad_crs[k_gps] = nav.obs[k_gps] - mnw.mag_var;
    // one dot per quarter mile off course
    nav.hdef_deg[k_gps] = fltlim(float(std::sin((nav.gps_crs - nav.rad_crs[k_gps]) * kq_degtorad)) *
                                     (nav.gps_dis / con.nmtomtrs) * 4.0f,
                                 -5.0f, 5.0f);
    nav.hdef_dot[k_gps] = nav.hdef_deg[k_gps];
    nav.fromto[k_gps] = 1;
    // the course is set direct to a new destination once
    const int lat_ref = trunc_int(env.lat_ref), lon_ref = trunc_int(env.lon_ref);
    // The obs follows the bearing for a new destination, a moved region reference or the first two
    // seconds of a flight; otherwise it stays as set. The deviation above used the old obs, so the
    // new course shows from the next call.
    if (nav.gps_dest_type != radm.o_type || nav.gps_dest_index != radm.o_indx || lat_ref != radm.o_lat ||
        lon_ref != radm.o_lon || msc.time_flt < 2.0f) {
        nav.obs[k_gps] = nav.gps_crs + mnw.mag_var;
        radm.o_type = nav.gps_dest_type;
        radm.o_indx = nav.gps_dest_index;
        radm.o_lat = lat_ref;
        radm.o_lon = lon_ref;
    }
}

// Uses hdef_deg and vdef_deg, so rad_deviations must fill them first. Only the radio selected on
// the HSI is heard, which is why one in_the_pipe flag is enough.
void rad_glide_slope_warning(int i)
{
    const flit_struct& f = flt[0];
    if (nav.hsi_sel != i || !(pln[0].warn1EQ || pln[0].warn2EQ) || !set.snd_warnings) return;
    const float hdef = nav.hdef_deg[i], vdef = nav.vdef_deg[i];
    const float off = fastfabs(fltwrap(f.psi - nav.rad_crs[i], -180.0f, 180.0f));
    const float dist = pythag(nav.rad_x[i] - f.x, nav.rad_z[i] - f.z);
    // The warning is armed once the aircraft is established: within 2.5 degrees of both beams,
    // aligned within 10 degrees, sinking faster than 100 feet per minute and within 10 nm.
    if (fastfabs(hdef) < 2.5f && fastfabs(vdef) < 2.5f && off < 10.0f && f.vh_ind < -100.0f * con.fpmtomsc &&
        dist < 10.0f * con.nmtomtrs)
        radm.in_the_pipe = 1;
    // The limits for disarming are wider than those for arming, so a wobbling approach stays
    // armed. A climb above 1000 feet per minute, ground contact or a turn of more than 45 degrees
    // off course ends it.
    if (f.vh_ind > 1000.0f * con.fpmtomsc || f.onground_any || off > 45.0f) radm.in_the_pipe = 0;
    const float agl_ft = f.y_agl * con.mtrstoft;
    // Between 50 and 1000 ft, more than one degree below the slope sounds the warning, and at
    // least two seconds pass before it can sound again.
    if (radm.in_the_pipe && agl_ft > 50.0f && agl_ft < 1000.0f && vdef < -1.0f &&
        msc.time_run > radm.time_next_warn) {
        play_buffer(27, 0, 1.0f, 1.0f);
        radm.time_next_warn = msc.time_run + 2.0f;
    }
}

}  // namespace

// The ranges are in degrees along the ground: 5/9 is about 33 nm at the surface and 20/9 about 133
// nm at 30000 ft. At 15000 ft the result lies halfway, about 1.39 degrees. Above 30000 ft the line
// goes on rising.
float rad_range_A(float h_agl) { return interp(0.0f, 5.0f / 9.0f, 30000.0f, 20.0f / 9.0f, h_agl * con.mtrstoft, 1); }
float rad_range_B(float h_agl) { return interp(0.0f, 10.0f / 9.0f, 30000.0f, 30.0f / 9.0f, h_agl * con.mtrstoft, 1); }
float rad_range_C(float h_agl) { return interp(0.0f, 8.0f / 9.0f, 30000.0f, 24.0f / 9.0f, h_agl * con.mtrstoft, 1); }

// The flight plan runs before the GPS so that a destination chosen in this call is also measured
// in this call. With the GPS fed from the network, rad_gps is left out and does not overwrite the
// received values.
void rad_tune()
{
    for (int i : {0, 1, 5}) rad_tune_nav(i);
    for (int i : {2, 3}) rad_tune_adf(i);
    rad_flight_plan();
    if (!net.getting_nav_GPS) rad_gps();
}

// Turns the stations chosen by rad_tune into needle deflections for radios 0 and 1. h and v start
// at 0 for each radio, so without a usable signal the needles glide back to the centre. If these
// values come from the network, nothing here touches them.
void rad_deviations()
{
    if (net.getting_nav_NC) return;
    const flit_struct& f = flt[0];
    for (int i = 0; i < 2; ++i) {
        nav.hdef_deg[i] = 0.0f;
        nav.vdef_deg[i] = 0.0f;
        nav.fromto[i] = 0;
        float h = 0.0f, v = 0.0f;
        const int type = nav.rad_type[i];
        const float brg = rad_bearing(nav.rad_x[i], nav.rad_z[i]);
        if (type == 3) {
            // The obs is magnetic and the bearing is not, hence the added variation. With no
            // variation, a station at 100 degrees and obs 90, a is 10: flag 1, full deflection of
            // 5 dots. With the station at 280, a is -170: flag 2, and the deviation is -10.
            const float a = fltwrap(brg - nav.obs[i] + mnw.mag_var, -180.0f, 180.0f);
            if (a >= -90.0f && a <= 90.0f) {
                nav.fromto[i] = 1;
                nav.hdef_deg[i] = a;
            } else {
                nav.fromto[i] = 2;
                nav.hdef_deg[i] = -fltwrap(a + 180.0f, -180.0f, 180.0f);
            }
            h = fltlim(0.5f * nav.hdef_deg[i], -5.0f, 5.0f);  // 2 degrees per dot
        } else if (type == 4 || type == 5) {
            // rad_crs is already relative to the grid here, so no variation is added. A course
            // error beyond 90 degrees leaves both deviations and the flag at 0.
            const float a = fltwrap(brg - nav.rad_crs[i], -180.0f, 180.0f);
            if (a >= -90.0f && a <= 90.0f) {
                nav.fromto[i] = 1;
                nav.hdef_deg[i] = a;
                if (type == 4) {
                    const float d = pythag(nav.gs_x[i] - f.x, nav.gs_z[i] - f.z);
                    // The angle at which the aircraft is seen from the slope antenna, less the
                    // slope itself: 3.5 degrees on a 3.0 degree slope gives 0.5, and 7 dots per
                    // degree show 3.5 dots. Negative means below the slope.
                    nav.vdef_deg[i] = float(std::atan2(f.h - nav.gs_h[i], d) * kq_radtodeg) - nav.gs_slope[i];
                }
                h = fltlim(2.0f * nav.hdef_deg[i], -5.0f, 5.0f);  // half a degree per dot
                v = fltlim(7.0f * nav.vdef_deg[i], -5.0f, 5.0f);
                if (type == 4) rad_glide_slope_warning(i);
            }
        }
        // The dots follow their targets with a lag of about a second, while hdef_deg and vdef_deg
        // hold the unsmoothed values.
        nav.hdef_dot[i] = closer_assymp(nav.hdef_dot[i], h, mnw.prd);
        nav.vdef_dot[i] = closer_assymp(nav.vdef_dot[i], v, mnw.prd);
    }
}

void rad_bearings_dme()
{
    const flit_struct& f = flt[0];
    // Without working avionics the needles keep their last direction. The same holds for a radio
    // whose flag is 0, except that radios 2 and 3 without a station are parked at 90 degrees.
    if (avio_working()) {
        for (int i = 0; i <= k_gps; ++i)
            if (nav.fromto[i] != 0)
                nav.rad_dir[i] = fltwrap(rad_bearing(nav.rad_x[i], nav.rad_z[i]) - f.psi, -180.0f, 180.0f);
        for (int i : {2, 3})
            if (nav.rad_type[i] == 0) nav.rad_dir[i] = 90.0f;
    }
    const float prd = mnw.prd;
    for (int i = 0; i < NAV_RAD_DIM; ++i) {
        if (!nav.has_dme[i]) continue;
        float& o = radm.o_dmedist[i];
        // The slant distance in nautical miles less the station's bias. It is blended with the
        // previous value by prd, and speed comes from the change of the blended value, so the
        // speed shown needs a few seconds to settle after tuning.
        const float slant = pythag(f.x - nav.dme_x[i], f.y - nav.dme_y[i], f.z - nav.dme_z[i]) / con.nmtomtrs -
                            nav.dme_bias[i];
        nav.dme_dist[i] = fltlim(slant * prd + o * (1.0f - prd), 0.0f, 999.0f);
        // a step of no time keeps the last speed
        if (prd > 0.0f) nav.dme_spd[i] = fltlim(fastfabs(nav.dme_dist[i] - o) / prd * 3600.0f, 0.0f, 999.0f);
        // Minutes to the station: 30 nm at 120 kt gives 15. The floor of 1 kt keeps a standing
        // aircraft from dividing by zero.
        nav.dme_time[i] = fltlim(nav.dme_dist[i] / fltlim(nav.dme_spd[i], 1.0f, 99999.9f) * 60.0f, 0.0f, 999.0f);
        // o refers to the stored distance of this radio and must be updated last, because the
        // speed above needs the old value.
        o = nav.dme_dist[i];
    }
}

// ====================================================================== the region

namespace {

constexpr int WX_SEC = 128;           // weather cells per scenery file, both directions
constexpr int GEO_SLOT_DIM = GEO_RWY_DIM;
constexpr float far_away = -9.9e9f;   // ships parked out of any region

void shift_point(float dlat, float dlon, float* x, float* y, float* z, int is_v)
{
    shift_axis_location(dlat, dlon, x, y, z, is_v);
}

// Everything stored in local coordinates re-expressed in the frame of a
// reference that has just moved by dlat, dlon whole degrees (env holds the
// new reference): each keeps its place over the ground.
void carry_local_positions(float dlat, float dlon)
{
    // The double copies of the position are rewritten from the shifted floats; left alone they
    // would still hold the place in the old frame. Velocities go through the same function with
    // is_v 1, which marks them as vectors instead of places.
    for (int a = 0; a < FLT_PLN_DIM; ++a) {
        flit_struct& f = flt[a];
        shift_point(dlat, dlon, &f.x, &f.y, &f.z, 0);
        shift_point(dlat, dlon, &f.vx, &f.vy, &f.vz, 1);
        f.double_x = f.x;
        f.double_y = f.y;
        f.double_z = f.z;
    }

    for (int s = 0; s < ENV_BOAT_DIM; ++s) {
        for (int k = 0; k < SCN_WAKE_PNT_DIM; ++k) {
            for (int l = 0; l < SCN_WAKE_LANE_DIM; ++l) {
                float* c = scn.cp[s][k][l];
                // Wake points store only x and z, so the ship's height is lent as y, in a copy for
                // each point. The ship itself is shifted last, so that all its wake points are
                // converted with its old height.
                float y = env.boat_y[s];
                shift_point(dlat, dlon, &c[0], &y, &c[1], 0);
            }
        }
        float y = env.boat_y[s];
        shift_point(dlat, dlon, &scn.xlast[s], &y, &scn.zlast[s], 0);
        shift_point(dlat, dlon, &env.boat_x[s], &env.boat_y[s], &env.boat_z[s], 0);
    }

    for (int k = 0; k < SCN_PUFF_DIM; ++k) {
        // Only living puffs are shifted. s_miny is a height without a place of its own, so it
        // moves by the same amount as the puff's y.
        if (!(scn.s_age[k] > 0.0f && scn.s_age[k] < scn.s_agemax[k])) continue;
        const float y0 = scn.s_y[k];
        shift_point(dlat, dlon, &scn.s_x[k], &scn.s_y[k], &scn.s_z[k], 0);
        scn.s_miny[k] += scn.s_y[k] - y0;
    }

    for (int k = 0; k < SCN_FIRE_DIM; ++k)
        shift_point(dlat, dlon, &scn.firexyz[k][0], &scn.firexyz[k][1], &scn.firexyz[k][2], 0);
    shift_point(dlat, dlon, &con.view_xyz[0], &con.view_xyz[1], &con.view_xyz[2], 0);
    shift_point(dlat, dlon, &con.spot_x, &con.spot_y, &con.spot_z, 0);

    for (int a = 0; a < SCN_CONT_PLN_DIM; ++a)
        for (int e = 0; e < SCN_CONT_PNT_DIM; ++e)
            for (int k = 0; k < SCN_CONT_RING_DIM; ++k) {
                if (!scn.cont_inited[a][e][k]) continue;
                float* c = scn.cont_xyz[a][e][k];
                shift_point(dlat, dlon, &c[0], &c[1], &c[2], 0);
            }

    const int32_t code_now = latlonref_to_code(env.lat_ref, env.lon_ref);
    for (int k = 0; k < PAT_SNAP_DIM; ++k) {
        snap_struct& s = pat.snap[k];
        // Snapshots carry the code of the reference they were taken in, so each is converted from
        // that one to the current reference and then marked with the current code. dlat and dlon
        // would be wrong for a snapshot taken in an older frame.
        if (!(s.net_time > 0.01f)) continue;
        float lat_used, lon_used;
        code_to_latlonref(s.latlonrefcode, &lat_used, &lon_used);
        update_xyz_from_ref(&s.pln_loc[0], &s.pln_loc[1], &s.pln_loc[2], &lat_used, &lon_used);
        s.latlonrefcode = code_now;
    }

    for (int k = 0; k < BRO_DIM; ++k) {
        buro_struct& b = bro[k];
        if (b.type == 0) continue;
        shift_point(dlat, dlon, &b.vx, &b.vy, &b.vz, 1);
        shift_point(dlat, dlon, &b.x, &b.y, &b.z, 0);
    }

    for (int a = 0; a < ACF_PLN_DIM; ++a)
        for (int n = 0; n < 24; ++n) {
            wepn_struct& w = wpn[a][n];
            // Only weapons in free flight have a place of their own to carry; the ones still held
            // take their position from the aircraft.
            if (!have_this_wepn(a, 8 + n) || w.is_locked || !w.is_firing) continue;
            shift_point(dlat, dlon, &w.vx, &w.vy, &w.vz, 1);
            shift_point(dlat, dlon, &w.x, &w.y, &w.z, 0);
        }
}

// Step 2 and 3: the region moved by one file; everything stored in local
// coordinates follows the frame.
void shift_everything(int mode, int p)
{
    // Mode 2 moves the region one degree west, 3 east, 4 north and 5 south. The caller has already
    // changed env.lat_ref or lon_ref.
    const float dlat = mode == 4 ? 1.0f : (mode == 5 ? -1.0f : 0.0f);
    const float dlon = mode == 2 ? -1.0f : (mode == 3 ? 1.0f : 0.0f);

    // grid indices move by one file
    int di = 0, dj = 0;
    // When the origin moves west, the same ground gets a higher column number, so the indices rise
    // by one file. Moving north lowers the row numbers, hence the minus for mode 4.
    if (mode == 2) di = file_imax[p];
    if (mode == 3) di = -file_imax[p];
    if (mode == 4) dj = -file_jmax[p];
    if (mode == 5) dj = file_jmax[p];
    mnw.ic_plot += di;
    mnw.i1_plot += di;
    mnw.i2_plot += di;
    mnw.jc_plot += dj;
    mnw.j1_plot += dj;
    mnw.j2_plot += dj;
    for (int a = 0; a < FLT_PLN_DIM; ++a) {
        // a cell hint that left the grid is put back on its edge
        flt[a].i = intlim(flt[a].i + di, 0, regn_imax[p] - 1);
        flt[a].j = intlim(flt[a].j + dj, 0, regn_jmax[p] - 1);
    }

    carry_local_positions(dlat, dlon);

    // the weather of the kept sectors stays over its ground
    const int imax = lon_secs[p] * WX_SEC, jmax = lat_secs[p] * WX_SEC;
    // Source and target overlap, so the copying order matters. Moving up by 128 must start at the
    // high end: with three files, going upward would write column 0 over column 128 before 128 had
    // gone to 256. The opposite modes run upward for the same reason. load_region then generates
    // the strip that came free.
    if (mode == 2) {
        for (int i = (lon_secs[p] - 1) * WX_SEC; i >= 0; --i)
            for (int j = 0; j <= jmax; ++j) wxr[i + WX_SEC][j] = wxr[i][j];
    } else if (mode == 3) {
        for (int i = WX_SEC; i <= imax; ++i)
            for (int j = 0; j <= jmax; ++j) wxr[i - WX_SEC][j] = wxr[i][j];
    } else if (mode == 5) {
        for (int i = 0; i <= imax; ++i)
            for (int j = (lat_secs[p] - 1) * WX_SEC; j >= 0; --j) wxr[i][j + WX_SEC] = wxr[i][j];
    } else if (mode == 4) {
        for (int i = 0; i <= imax; ++i)
            for (int j = WX_SEC; j <= jmax; ++j) wxr[i][j - WX_SEC] = wxr[i][j];
    }
}

// Step 7: the menus of local airports and navaids are emptied.
void empty_region_menus()
{
    for (int k = 0; k < APT_LCL_DIM; ++k) {
        // Each local airport k owns three runway menus, 20 + k, 120 + k and 220 + k, and one item
        // in each of the menus listed below. All slots are emptied, not just the used ones,
        // because the new region may have fewer airports.
        for (int m : {20 + k, 120 + k, 220 + k}) {
            mnw.menu_name[m][0] = '\0';
            mnw.menu_prnt[m] = 4095;
            mnw.menux1[m] = mnw.menuy1[m] = mnw.menux2[m] = mnw.menuy2[m] = -9999.0f;
            for (int i = 0; i < MNW_ITEM_DIM; ++i) {
                mnw.item_name[m][i][0] = '\0';
                mnw.item_code[m][i] = 0;
            }
        }
        for (int m : {5, 8, 9, 10, 11, 12, 13}) {
            mnw.item_name[m][k][0] = '\0';
            mnw.item_code[m][k] = 0;
        }
    }
}

inline bool in_box(float lat, float lon, float lat0, float lat1, float lon0, float lon1)
{
    return lat >= lat0 && lat <= lat1 && lon >= lon0 && lon <= lon1;
}

// An airport with an empty runway range (blanked by custom scenery) has no
// position and is never in the region.
inline bool apt_has_runways(int a)
{
    return apt_lo_ind[a] >= 0 && apt_lo_ind[a] <= apt_hi_ind[a] && apt_hi_ind[a] <= rwy_wrl_max &&
           apt_hi_ind[a] < RWY_WRL_DIM;
}

void flag_in_region(float lat0, float lat1, float lon0, float lon1)
{
    const int amax = intlim(apt_wrl_max, -1, APT_WRL_DIM - 1);
    for (int a = 0; a <= amax; ++a) {
        const int r = apt_lo_ind[a];
        // The runway test comes first in the condition: r may be out of range for a blanked
        // airport, and then its coordinates are not read.
        apt_inreg[a] = apt_has_runways(a) && in_box(rwy_lat[r], rwy_lon[r], lat0, lat1, lon0, lon1) ? 1 : 0;
    }
    const int nmax = intlim(nav_wrl_max, -1, NAV_WRL_DIM - 1);
    for (int n = 0; n <= nmax; ++n) nav_inreg[n] = in_box(nav_lat[n], nav_lon[n], lat0, lat1, lon0, lon1) ? 1 : 0;
    const int fmax = intlim(fix_wrl_max, -1, FIX_WRL_DIM - 1);
    for (int n = 0; n <= fmax; ++n) fix_inreg[n] = in_box(fix_lat[n], fix_lon[n], lat0, lat1, lon0, lon1) ? 1 : 0;
}

// Step 10: local airports with their runway geometry, lights and menu items.
void take_local_airports()
{
    // The number of airports is limited by the loop and the number of runways by geometry slots.
    // geo_runways_used is the last index in use and starts at -1, so the next index must stay
    // below GEO_SLOT_DIM. Once full, each further runway gets -1, the alert appears once, and the
    // airports still enter the menus.
    bool full = false;  // the region's geometry slots are used up
    const int amax = intlim(apt_wrl_max, -1, APT_WRL_DIM - 1);
    for (int a = 0; a <= amax && apt_lcl_max < APT_LCL_DIM - 1; ++a) {
        if (!apt_inreg[a]) continue;
        const int k = ++apt_lcl_max;
        msc.atc_density += 1.0f;
        apt_lcl_to_wrl[k] = a;
        for (int r = apt_lo_ind[a]; r <= apt_hi_ind[a]; ++r) {
            if (!full && ram.geo_runways_used + 1 >= GEO_SLOT_DIM) {
                full = true;
                MACIBM_alert(0, "Too many runways in the region!", "", "", "", 15);
            }
            rwy_geo_ind[r] = full ? -1 : ++ram.geo_runways_used;
        }
        // All of the airport's runways have their slots before the first geometry is built, and
        // the lights follow in a pass of their own after the surfaces.
        for (int r = apt_lo_ind[a]; r <= apt_hi_ind[a]; ++r)
            if (rwy_geo_ind[r] >= 0) set_up_runway_geo(a, r, rwy_geo_ind[r], &ram.runway_polys_used);
        for (int r = apt_lo_ind[a]; r <= apt_hi_ind[a]; ++r)
            if (rwy_geo_ind[r] >= 0) set_up_runway_lit(a, r, rwy_geo_ind[r], &ram.runway_lights_used);

        char name[26];
        std::snprintf(name, sizeof name, "%s", apt_name[a]);
        MACIBM_append_menu(8, k, 800 + k, name, 1);
        MACIBM_append_menu(9, k, 900 + k, name, 1);
        MACIBM_append_menu(10, k, 1000 + k, name, 1);
        MACIBM_append_menu(11, k, 1100 + k, name, 1);
        MACIBM_append_menu(5, k, 500 + k, name, 1);
    }
    apt_lcl_max = intlim(apt_lcl_max, -1, APT_LCL_DIM - 1);
}

// Step 12: take-off, visual and instrument approach runway menus.
void runway_menus()
{
    // Each runway fills two items, one per end, and the item code is 100 times the menu plus the
    // item. For airport 1, runway 2 in menu 21 gives items 4 and 5 with codes 2104 and 2105.
    for (int k = 0; k <= apt_lcl_max; ++k) {
        const int a = apt_lcl_to_wrl[k];
        const int menus[3] = {20 + k, 120 + k, 220 + k};
        MACIBM_create_menu(menus[0], 900 + k, "");
        MACIBM_create_menu(menus[1], 1000 + k, "");
        MACIBM_create_menu(menus[2], 1100 + k, "");
        for (int r = apt_lo_ind[a]; r <= apt_hi_ind[a]; ++r) {
            // A runway marked x is left out, but its item numbers stay unused instead of closing
            // up, so half the item number is still the runway's offset from apt_lo_ind.
            if (rwy_numstr[r][0] == 'x') continue;
            msc.atc_density += rwy_len[r];
            const int n = r - apt_lo_ind[a];
            // items past the menu's 100 would spill into the next menu's codes
            if (2 * n + 1 >= MNW_ITEM_DIM) continue;
            char end1[16], end2[16], cs1[16], cs2[16];
            get_rway_strings(r, end1, end2);
            const int pad = rwy_len[r] < 500.0f * con.fttomtrs ? 1 : 0;
            rway_to_cs(end1, pad, cs1);
            rway_to_cs(end2, pad, cs2);
            for (int M : menus) {
                MACIBM_append_menu(M, 2 * n, 100 * M + 2 * n, cs1, 1);
                MACIBM_append_menu(M, 2 * n + 1, 100 * M + 2 * n + 1, cs2, 1);
            }
        }
    }
}

void navaid_menus()
{
    int nv = 0, nn = 0;
    const int nmax = intlim(nav_wrl_max, -1, NAV_WRL_DIM - 1);
    for (int n = 0; n <= nmax; ++n) {
        if (!nav_inreg[n]) continue;
        // vor_to_index and ndb_to_index lead from a menu item back to the world table. Stations
        // beyond NAV_MENU_DIM are left out of the menu but stay flagged in the region.
        if (nav_type[n] == 3 && nv < NAV_MENU_DIM) {
            vor_to_index[nv] = n;
            MACIBM_append_menu(12, nv, 1200 + nv, nav_name[n], 1);
            ++nv;
        } else if (nav_type[n] == 2 && nn < NAV_MENU_DIM) {
            ndb_to_index[nn] = n;
            MACIBM_append_menu(13, nn, 1300 + nn, nav_name[n], 1);
            ++nn;
        }
    }
}

void reset_for_reading()
{
    mnw.mas_max = -1;
    mnw.road_max = mnw.trail_max = mnw.railroad_max = mnw.powerline_max = mnw.taxiline_max = mnw.river_max = -1;
    plat_zero_fill(is_apt, sizeof is_apt);
    plat_zero_fill(mas_obj, sizeof mas_obj);
    plat_zero_fill(planexyz, sizeof planexyz);
    plat_zero_fill(geo_roads, sizeof geo_roads);
    plat_zero_fill(geo_trails, sizeof geo_trails);
    plat_zero_fill(geo_railroads, sizeof geo_railroads);
    plat_zero_fill(geo_powerlines, sizeof geo_powerlines);
    plat_zero_fill(geo_taxilines, sizeof geo_taxilines);
    plat_zero_fill(geo_rivers, sizeof geo_rivers);
    // The limits start the wrong way round, so the first elevation read replaces both.
    mnw.map_min_elev = 9999.0f;
    mnw.map_max_elev = -9999.0f;
}

// Step 18: hangars and a tower beside each local airport's first runway.
void airport_buildings()
{
    for (int k = 0; k <= apt_lcl_max; ++k) {
        const int a = apt_lcl_to_wrl[k];
        if (!apt_bld[a]) continue;
        const int r = apt_lo_ind[a];
        // The row of hangars stands to the right of the runway, 4.2 widths away but at least 80 m:
        // a 45 m wide runway gives 189 m. It starts 0.35 runway lengths back along the heading,
        // and each building is 45 m further forward.
        const float across = fltmax2(4.2f * rwy_width[r], 80.0f);
        const float along = 0.35f * rwy_len[r];
        float cx, cy, cz;
        xyz_with_latlonel(&cx, &cy, &cz, rwy_lat[r], rwy_lon[r], 0.0);
        const float psi = (rwy_hdng[r] + z_north_os(rwy_lat[r], rwy_lon[r])) * con.degtorad;
        const float fx = std::sin(psi), fz = -std::cos(psi);  // along the heading
        const float rx = std::cos(psi), rz = std::sin(psi);   // to its right
        float px = cx + across * rx - along * fx;
        float pz = cz + across * rz - along * fz;
        const float sx = 45.0f * fx, sz = 45.0f * fz;
        // The lambda holds px and pz by reference, so it tests the current spot on each call. The
        // position advances even when a spot is refused, which leaves a gap instead of crowding
        // the next building.
        auto free_spot = [&]() { return xyz_inregion(px, cy, pz, 0.01f) && !in_runway(a, -1, 0, px, pz); };
        for (int h = 0; h < 4; ++h) {
            px += sx;
            pz += sz;
            if (free_spot()) build_obs(px, pz, 0.0f, 0.0f, "hangar", 94, 0, 0);
        }
        if (apt_twr[a]) {
            px += 2.0f * sx;
            pz += 2.0f * sz;
            if (free_spot()) build_obs(px, pz, 0.0f, 0.0f, "control tower", 1, 0, 0);
        }
    }
}

// Step 19: the shapes of the navaids (entries 0 to 3 belong to the ships).
void navaid_objects(float lat0, float lat1, float lon0, float lon1)
{
    const int nmax = intlim(nav_wrl_max, -1, NAV_WRL_DIM - 1);
    for (int n = 4; n <= nmax; ++n) {
        if (!nav_inreg[n]) continue;
        // The limits are strict here, unlike in in_box: a station exactly on the region's edge is
        // listed in the menus but gets no shape.
        if (!(nav_lat[n] > lat0 && nav_lat[n] < lat1 && nav_lon[n] > lon0 && nav_lon[n] < lon1)) continue;
        const char* name = nullptr;
        int kind = 0;
        float psi = 0.0f;
        switch (nav_type[n]) {
            case 2:
            case 12: name = "NAVAID: NDB"; kind = 9; break;
            case 3: name = "NAVAID: VOR"; kind = 10; break;
            case 4: name = "NAVAID: ILS"; kind = 11; psi = nav_hdng[n]; break;
            case 5: name = "NAVAID: LOC"; kind = 11; psi = nav_hdng[n]; break;
            case 6: name = "NAVAID: SLO"; kind = 12; break;
            case 7:
            case 8:
            case 9: name = "NAVAID: MAR"; kind = 13; break;
            default: continue;
        }
        float x, y, z;
        xyz_with_latlonel(&x, &y, &z, nav_lat[n], nav_lon[n], nav_h[n]);
        build_obs(x, z, psi, 0.0f, name, kind, 0, 0);
    }
}

// Step 21: a forest fire, ships on open water and highway cars (Earth).
void place_fire(int mode, int p)
{
    scn.fire_avail = 0;
    const int i1 = regn_imax[p] - 20, j1 = regn_jmax[p] - 20;
    // After a shift the old fire, already carried into the new frame, is kept if any of its points
    // lies at least 20 cells inside the region. A full load goes straight to choosing a new one.
    if (mode != 1) {
        const float xa = fltmin2(planexyz[20][20][0], planexyz[i1][j1][0]);
        const float xb = fltmax2(planexyz[20][20][0], planexyz[i1][j1][0]);
        const float za = fltmin2(planexyz[20][20][2], planexyz[i1][j1][2]);
        const float zb = fltmax2(planexyz[20][20][2], planexyz[i1][j1][2]);
        for (int f = 0; f < SCN_FIRE_DIM; ++f)
            if (scn.firexyz[f][0] >= xa && scn.firexyz[f][0] <= xb && scn.firexyz[f][2] >= za &&
                scn.firexyz[f][2] <= zb) {
                scn.fire_avail = 1;
                return;
            }
    }
    float best = 0.0f;
    for (int i = 20; i <= i1; i += 10)
        for (int j = 20; j <= j1; j += 10) {
            // Samples each tenth cell and favours steep dry ground. A cell steeper than the best
            // so far is taken with a chance of one in ten, so the place varies between loads and
            // later picks are steeper than earlier ones. If none is drawn, fire_avail stays 0. All
            // fire points start at the same spot.
            if (poly_is_wet(i, j)) continue;
            const float s = pythag(planenrml[i][j][0], planenrml[i][j][2]);
            if (!(s > best)) continue;
            if (!(fltrand(0.0f, 1.0f) < 0.1f)) continue;
            best = s;
            scn.fire_avail = 1;
            for (int f = 0; f < SCN_FIRE_DIM; ++f) {
                scn.firexyz[f][0] = planexyz[i][j][0];
                scn.firexyz[f][1] = planexyz[i][j][1];
                scn.firexyz[f][2] = planexyz[i][j][2];
                scn.fire_on[f] = 1;
            }
        }
}

void place_ships(int p)
{
    for (int s = 0; s < ENV_BOAT_DIM; ++s) {
        // A ship that is still inside the region keeps its place; one parked at far_away or left
        // behind by a shift gets a new one. The margin of 50 cells keeps the sampling around a
        // cell inside the grid.
        if (xyz_inregion(env.boat_x[s], env.boat_y[s], env.boat_z[s], 0.1f)) continue;
        for (int i = 50; i <= regn_imax[p] - 50; i += 10)
            for (int j = 50; j <= regn_jmax[p] - 50; j += 10) {
                if (!poly_is_wet(i, j)) continue;
                int dry = 0;
                for (int a = i - 4; a <= i + 4; a += 2)
                    for (int b = j - 4; b <= j + 4; b += 2) dry += poly_is_wet(a, b) ? 0 : 1;
                // 25 points in a square of 9 by 9 cells are sampled, and 10 or more dry ones rule
                // the cell out, so up to 9 are tolerated.
                if (dry >= 10) continue;
                const float cx = 0.5f * (planexyz[i][j][0] + planexyz[i + 1][j + 1][0]);
                const float cy = 0.5f * (planexyz[i][j][1] + planexyz[i + 1][j + 1][1]);
                const float cz = 0.5f * (planexyz[i][j][2] + planexyz[i + 1][j + 1][2]);
                bool clear = true;
                // New places must be more than 20 km from ships 0, 1, 3 and 4, the ship being
                // placed included where it is one of them. The scan goes on after a hit, so a
                // later cell that passes the tests takes over.
                for (int o : {0, 1, 3, 4})
                    if (!(pythag(cx - env.boat_x[o], cz - env.boat_z[o]) > 20000.0f)) clear = false;
                if (!clear) continue;
                float lat, lon, ele;
                latlonel_with_xyz(&lat, &lon, &ele, cx, cy, cz);
                if (std::fabs(ele) > 100.0f) continue;
                env.boat_x[s] = cx;
                env.boat_y[s] = cy;
                env.boat_z[s] = cz;
            }
    }
}

void place_cars()
{
    static constexpr float dirs[4] = {-1.1f, -0.9f, 0.9f, 1.1f};
    for (int c = 0; c < SCN_HWAY_CAR_DIM; ++c) {
        // a car without a road has no segment (negative), and is never moved
        scn.hway_car_seg[c] = -1;
        if (mnw.road_max > 0) {
            for (int t = 0; t < 100; ++t) {
                // Up to 100 random segments are tried for one whose field 8 is 1. If none turns
                // up, the car keeps -1 and has no road.
                const int k = intlim(intrand(0, mnw.road_max - 1), 0, GEO_ROADS_DIM - 1);
                if (geo_roads[k][8] == 1.0f) {
                    scn.hway_car_seg[c] = k;
                    break;
                }
            }
        }
        scn.hway_car_dir[c] = dirs[intlim(intrand(0, 3), 0, 3)];
        scn.hway_car_s[c] = fltrand(0.0f, 1.0f);
    }
}

// An object number outside the table yields key 0 instead of reading beyond it. Such a master
// sorts among the first and is reported later by check_object_tables.
inline int32_t obj_key(int o) { return (o >= 0 && o <= mnw.obj_max && o < OBJ_WRL_DIM) ? obj_tex1[o] : 0; }

// Step 22: masters in ascending order of their object's first texture; a
// stable sort keeps equal textures in their placing order, as adjacent swaps do.
void sort_masters()
{
    MACIBM_showinit("Sorting object textures to maximize framerate.");
    const int n = intlim(mnw.mas_max, -1, MAS_WRL_DIM - 1) + 1;
    static int order[MAS_WRL_DIM];
    static float xyz[MAS_WRL_DIM][4];
    static int32_t obj[MAS_WRL_DIM];
    for (int k = 0; k < n; ++k) order[k] = k;
    // Only the order is sorted, and it is then applied to positions and objects alike, so each
    // pair stays together. Textures 7, 3, 7 give the order 1, 0, 2.
    std::stable_sort(order, order + n, [](int a, int b) { return obj_key(mas_obj[a]) < obj_key(mas_obj[b]); });
    for (int k = 0; k < n; ++k) {
        std::memcpy(xyz[k], mas_xyzpsi[order[k]], sizeof xyz[k]);
        obj[k] = mas_obj[order[k]];
    }
    std::memcpy(mas_xyzpsi, xyz, sizeof(xyz[0]) * size_t(n));
    std::memcpy(mas_obj, obj, sizeof(obj[0]) * size_t(n));

    const int omax = intlim(mnw.obj_max, -1, OBJ_WRL_DIM - 1);
    for (int o = 0; o <= omax; ++o)
        if (obj_tex1[o] != 0 && obj_tex2[o] == 0) obj_tex2[o] = 310;
}

// Step 23: the normal of each vertex pair of every object polygon.
void polygon_normals()
{
    const int omax = intlim(mnw.obj_max, -1, OBJ_WRL_DIM - 1);
    for (int o = 0; o <= omax; ++o) {
        const int lo = intlim(obj_lo_ind[o], 0, POL_WRL_DIM - 1);
        const int hi = intlim(obj_hi_ind[o], -1, POL_WRL_DIM - 1);
        for (int q = lo; q <= hi; ++q) {
            const int t = pol_typ[q];
            // Types 3 to 8 have two vertex pairs, a negative type has as many pairs as its
            // absolute value, limited to the array, and other types have none.
            const int n = (t >= 3 && t <= 8) ? 2 : (t < 0 ? intlim(-t, 0, POL_PAIR_DIM) : 0);
            for (int v = 0; v < n; ++v) {
                int a, b;
                if (t > 0) {
                    // With two pairs both rounds give a = 0 and b = 1, so the two normals are
                    // equal and the polygon is shaded flat.
                    a = intmax2(0, intmin2(v, n - 2));
                    b = intmax2(0, intmin2(v + 1, n - 1));
                } else {
                    a = intmax2(0, intmin2(v - 1, n - 2));
                    b = intmax2(0, intmin2(v, n - 1));
                }
                float e1[3], e2[3];
                for (int c = 0; c < 3; ++c) {
                    e1[c] = pol_xyz[q][b][0][c] - pol_xyz[q][a][0][c];
                    e2[c] = pol_xyz[q][a][1][c] - pol_xyz[q][a][0][c];
                }
                find_normal_vects(e1, e2, pol_nrm_rgb[q][v]);
            }
        }
    }
}

void serious(const char* s1, const char* s2 = "", const char* s3 = "") { MACIBM_alert(0, s1, s2, s3, "", 16); }

// Step 24: the object tables are checked whole; any fault ends the program.
void check_object_tables()
{
    // Relies on sort_masters having run, since the order is one of the things checked. Checking
    // stops at the first fault, and the later tests build on the earlier ones: ranges are proven
    // before they are used as indices.
    const int omax = intlim(mnw.obj_max, -1, OBJ_WRL_DIM - 1);
    const int pmax = intlim(mnw.pol_max, -1, POL_WRL_DIM - 1);
    const int mmax = intlim(mnw.mas_max, -1, MAS_WRL_DIM - 1);

    for (int a = 0; a <= omax; ++a)
        for (int b = a + 1; b <= omax; ++b)
            if (std::strncmp(obj_path[a], obj_path[b], OBJ_PATH_LEN) == 0) {
                char p1[OBJ_PATH_LEN], p2[OBJ_PATH_LEN];
                // A path may fill its field without a terminator, so it is copied with a length
                // limit before it goes into the message.
                std::snprintf(p1, sizeof p1, "%.*s", OBJ_PATH_LEN - 1, obj_path[a]);
                std::snprintf(p2, sizeof p2, "%.*s", OBJ_PATH_LEN - 1, obj_path[b]);
                serious("Dup object found!", p1, p2);
                return;
            }
    for (int o = 0; o <= omax; ++o)
        if (obj_typ[o] == 0) return serious("Object in drawing range is not inited!");
    for (int q = 0; q <= pmax; ++q)
        if (pol_typ[q] == 0) return serious("Poly   in drawing range is not inited!");
    for (int m = 0; m + 1 <= mmax; ++m)
        if (obj_key(mas_obj[m]) > obj_key(mas_obj[m + 1]))
            return serious("Polys not sorted to mimimize texture-swapping!");
    for (int m = 0; m <= mmax; ++m) {
        // The range must be tested before the next line uses the number as an index into obj_typ.
        if (mas_obj[m] < 0 || mas_obj[m] > omax) return serious("A  master has an object       that is not in range!");
        if (obj_typ[mas_obj[m]] < 1 || obj_typ[mas_obj[m]] > 3)
            return serious("A  master has an object  TYPE that is not in range!");
    }
    for (int o = 0; o <= omax; ++o) {
        const int lo = obj_lo_ind[o], hi = obj_hi_ind[o];
        if (lo < 0 || lo > pmax || hi < 0 || hi > pmax)
            return serious("An object has a  polygon      that is not in range!");
        for (int q = lo; q <= hi; ++q)
            if (pol_typ[q] < -10 || pol_typ[q] > 8) return serious("An object has a  polygon TYPE that is not in range!");
        if (lo > hi) return serious("hi index < lo index!");
        // polygons accumulate over loads: the table's own capacity is the limit
        if (lo > POL_WRL_DIM - 1 || hi > POL_WRL_DIM - 1) return serious("Bad object poly range!");
    }
    static char owned[POL_WRL_DIM];
    // Marks the polygons of each object, then looks for one without a mark. Objects may share
    // polygons without complaint.
    std::memset(owned, 0, sizeof owned);
    for (int o = 0; o <= omax; ++o)
        for (int q = intmax2(obj_lo_ind[o], 0); q <= intmin2(obj_hi_ind[o], pmax); ++q) owned[q] = 1;
    for (int q = 0; q <= pmax; ++q)
        if (!owned[q]) return serious("We have an inited poly that is not assigned to an object!");
}

// Step 25: the coarse grid of the whole planet in the local frame.
void planet_grid(int mode)
{
    // Column i stands for longitude i - 180 and row j for latitude j - 90. Positions are
    // recomputed on each load because they depend on the local frame; the texture coordinates do
    // not and are set on a full load only.
    for (int i = 0; i < PLANET_I_DIM; ++i)
        for (int j = 0; j < PLANET_J_DIM; ++j) {
            xyz_with_latlonel(&planet_xyz[i][j][0], &planet_xyz[i][j][1], &planet_xyz[i][j][2], double(j - 90),
                              double(i - 180), 0.0);
            if (mode == 1) {
                planet_st[i][j][0] = float(i) / 180.0f;
                planet_st[i][j][1] = float(j) / 180.0f;
            }
        }
    for (int i = 0; i < PLANET_I_DIM; ++i)
        for (int j = 0; j < PLANET_J_DIM - 1; ++j) {
            // The last column takes column 1 as its east neighbour. Column 0 would lie on the same
            // meridian when the grid closes at 180 degrees, and the edge would have no length. The
            // topmost row gets no normal, having no row above it.
            const int i2 = i == PLANET_I_DIM - 1 ? 1 : i + 1;
            float e1[3], e2[3];
            for (int c = 0; c < 3; ++c) {
                e1[c] = planet_xyz[i2][j][c] - planet_xyz[i][j][c];
                e2[c] = planet_xyz[i][j + 1][c] - planet_xyz[i][j][c];
            }
            find_normal_vects(e1, e2, planet_nrm[i][j]);
        }
}

}  // namespace

// Packs two whole-degree values with their signs into one number. Latitude 47 and longitude -122
// give 2000000 + 470000 + 1000 + 122 = 2471122. The inputs must be whole degrees: half a degree of
// latitude would add 5000 and spill into the sign digit of the longitude.
int32_t latlonref_to_code(float lat_ref, float lon_ref)
{
    const double v = 1000000.0 * (lat_ref >= 0.0f ? 2 : 1) + 10000.0 * std::fabs(lat_ref) +
                     1000.0 * (lon_ref >= 0.0f ? 2 : 1) + std::fabs(lon_ref);
    return int32_t(v);
}

void code_to_latlonref(int32_t code, float* lat_ref, float* lon_ref)
{
    // Undoes latlonref_to_code. From 2471122 the first digit 2 means a positive latitude, 471122 /
    // 10000 is 47, 1122 / 1000 is 1 for a negative longitude, and the last three digits are 122.
    const int c = code / 1000000;
    const int rest = code % 1000000;
    *lat_ref = float(rest / 10000) * (c == 2 ? 1.0f : -1.0f);
    const int c2 = (rest % 10000) / 1000;
    *lon_ref = float(rest % 1000) * (c2 == 2 ? 1.0f : -1.0f);
}

void load_region(int32_t typeshift, const char* from_str)
{
    (void)from_str;
    // Mode 1 loads everything anew, and 2 to 5 move the region by one file. In each case
    // env.lat_ref and lon_ref must already hold the new reference, because everything below is
    // placed relative to them.
    const int mode = typeshift;
    const int p = planet_index();

    if (mode == 1) {
        // Ships are parked far outside, so place_ships finds them out of the region and looks for
        // water again.
        for (int s : {0, 1, 3, 4}) {
            env.boat_x[s] = far_away;
            env.boat_z[s] = far_away;
            if (s < 2) env.boat_psi[s] = 0.0f;
        }
    } else if (mode >= 2 && mode <= 5) {
        shift_everything(mode, p);
    }

    const float lat0 = env.lat_ref, lat1 = lat0 + float(lat_secs[p]);
    const float lon0 = env.lon_ref, lon1 = lon0 + float(lon_secs[p]);

    set_region_map_frame();

    if (mode == 1) {
        for (int a = 0; a < lon_secs[p]; ++a)
            for (int b = 0; b < lat_secs[p]; ++b) gen_wx_for_sec(a, b);
    } else if (mode == 2 || mode == 3) {
        // After a shift only the strip that came into the region is generated; the rest was moved
        // by shift_everything and keeps its weather.
        const int a = mode == 2 ? 0 : lon_secs[p] - 1;
        for (int b = 0; b < lat_secs[p]; ++b) gen_wx_for_sec(a, b);
    } else if (mode == 4 || mode == 5) {
        const int b = mode == 5 ? 0 : lat_secs[p] - 1;
        for (int a = 0; a < lon_secs[p]; ++a) gen_wx_for_sec(a, b);
    }
    update_radar_tex();

    empty_region_menus();
    flag_in_region(lat0, lat1, lon0, lon1);

    // These counters hold the last index in use, so -1 means empty. They must be reset before
    // take_local_airports, which counts them up.
    ram.geo_runways_used = -1;
    ram.runway_polys_used = -1;
    ram.runway_lights_used = -1;
    apt_lcl_max = -1;

    take_local_airports();
    runway_menus();
    // Scales the sum of airports and runway lengths to a density from 0 to 1: a sum of 100000
    // gives 0.5.
    msc.atc_density = fltlim(msc.atc_density * 5.0e-6f, 0.0f, 1.0f);
    navaid_menus();

    // The tables are cleared once before all files are read, since the files fill them together.
    // Clearing also removes the objects of the old region.
    reset_for_reading();
    for (int b = 0; b < lat_secs[p]; ++b)
        for (int a = 0; a < lon_secs[p]; ++a) {
            // squares past the 180th meridian are named from the west
            const int lon = intwrap(intround(env.lon_ref + float(a)), -180, 179);
            read_quadrant(intround(env.lat_ref + float(b)), lon, a * file_imax[p], b * file_jmax[p],
                          mode == 1 ? 1 : 0);
        }

    mnw.map_min_elev -= 1.0f;
    mnw.map_max_elev += 1.0f;
    ram.road_max_used = intmax2(ram.road_max_used, mnw.road_max);
    ram.trail_max_used = intmax2(ram.trail_max_used, mnw.trail_max);
    ram.railroad_max_used = intmax2(ram.railroad_max_used, mnw.railroad_max);
    ram.powerline_max_used = intmax2(ram.powerline_max_used, mnw.powerline_max);
    ram.taxiline_max_used = intmax2(ram.taxiline_max_used, mnw.taxiline_max);
    ram.river_max_used = intmax2(ram.river_max_used, mnw.river_max);
    prep_border_texes();

    // Buildings and navaid shapes need the terrain just read, and they must be placed before
    // sort_masters, or the order tested by check_object_tables would not hold.
    airport_buildings();
    navaid_objects(lat0, lat1, lon0, lon1);

    // Both limits start at 0, so the range of terrain heights includes sea level even where all
    // ground lies above or below it.
    env.min_h = 0.0f;
    env.max_h = 0.0f;
    for (int i = 0; i <= regn_imax[p]; ++i)
        for (int j = 0; j <= regn_jmax[p]; ++j) {
            env.min_h = fltmin2(env.min_h, planexyz[i][j][1]);
            env.max_h = fltmax2(env.max_h, planexyz[i][j][1]);
        }

    if (p == 0) {
        place_fire(mode, p);
        place_ships(p);
        place_cars();
    }

    sort_masters();
    polygon_normals();
    check_object_tables();
    planet_grid(mode);
}

void check_for_shift(float lat, float lon)
{
    const int p = planet_index();
    const int move = region_move_for(lat, lon);
    if (move == 1) {
        // The aircraft is far from the region (a start elsewhere, or a
        // place set from outside): the region is loaded anew around it.
        // Everything in local coordinates is carried into the new frame, as
        // on a shift: left in the old one, the aircraft would lie as far from
        // the new region as it did from the old one and load another region
        // on the next step, and so on every step. A flight start places its
        // aircraft itself afterwards.
        const float lat_was = env.lat_ref, lon_was = env.lon_ref;
        env.lon_ref = float(intround(lon - lon_secs_os[p]));
        env.lat_ref = float(intround(lat - lat_secs_os[p]));
        carry_local_positions(env.lat_ref - lat_was, env.lon_ref - lon_was);
        load_region(1, "check_for_shift");
        return;
    }
    // The reference is changed before load_region, which expects it so. Longitude is wrapped, so
    // one step west of -180 becomes 179. A single call moves the region by one file, so a diagonal
    // crossing takes two calls.
    if (move == 2) {
        env.lon_ref = fltwrap(float(intround(env.lon_ref - 1.0f)), -180.0f, 180.0f);
        load_region(2, "shift check");
    } else if (move == 3) {
        env.lon_ref = fltwrap(float(intround(env.lon_ref + 1.0f)), -180.0f, 180.0f);
        load_region(3, "shift check");
    } else if (move == 5) {
        env.lat_ref = float(intround(env.lat_ref - 1.0f));
        load_region(5, "shift check");
    } else if (move == 4) {
        env.lat_ref = float(intround(env.lat_ref + 1.0f));
        load_region(4, "shift check");
    }
}

// ====================================================================== weather grid

namespace {

// Linear through (x1, y1) and (x2, y2), extended past both ends; the mean of
// the two values when both abscissae are equal.
inline float wx_lerp(int x1, float y1, int x2, float y2, int x)
{
    // Equal abscissae would divide by zero; this happens when a square has shrunk to nothing in
    // one direction.
    if (x1 == x2) return 0.5f * (y1 + y2);
    return y1 + (y2 - y1) * float(x - x1) / float(x2 - x1);
}

}  // namespace

// Adds detail level by level: level L splits the area into 2^L by 2^L squares, lifts each centre
// by a random amount and redraws the inside from edges and centre. The amount is halved with each
// level. The outer border is read but not written, so it keeps the values the caller put there.
void fractalize(int i0, int j0, int i1, int j1, float* grid, int row_len, float lo, float hi, int first_level,
                int last_level, int seed)
{
    auto g = [grid, row_len](int i, int j) -> float& { return grid[size_t(i) * size_t(row_len) + size_t(j)]; };
    for (int L = first_level; L <= last_level; ++L) {
        const int n = intround(std::pow(2.0f, float(L)));
        const float w = 1.0f / float(n);
        // The first level gets half its weight. With lo -2 and hi 3 the centre moves by -1 to 1.5
        // at level 0, by the same at level 1, and by -0.5 to 0.75 at level 2.
        const float A = L == 0 ? w * 0.5f : w;
        // The square size is cut to whole cells, so a side should divide evenly by the highest n:
        // 128 cells at level 4 give squares of 8. With a remainder, a strip at the far edge would
        // stay untouched.
        const int si = int(float(i1 - i0) * w), sj = int(float(j1 - j0) * w);
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b) {
                const int ia = i0 + a * si, ib = ia + si;
                const int ja = j0 + b * sj, jb = ja + sj;
                const int im = (ia + ib) / 2, jm = (ja + jb) / 2;
                g(im, jm) += flt_seedrand(lo, hi, seed + b * n + a) * A;
                // The two middle lines are filled first, because the interior below is
                // interpolated between them and the edges. The centre itself is skipped, as it
                // holds the new random value.
                for (int k = ia + 1; k < ib; ++k) {
                    if (k == im) continue;
                    g(k, jm) = k < im ? wx_lerp(ia, g(ia, jm), im, g(im, jm), k) : wx_lerp(im, g(im, jm), ib, g(ib, jm), k);
                }
                for (int m = ja + 1; m < jb; ++m) {
                    if (m == jm) continue;
                    g(im, m) = m < jm ? wx_lerp(ja, g(im, ja), jm, g(im, jm), m) : wx_lerp(jm, g(im, jm), jb, g(im, jb), m);
                }
                for (int k = ia + 1; k < ib; ++k) {
                    if (k == im) continue;
                    for (int m = ja + 1; m < jb; ++m) {
                        if (m == jm) continue;
                        const float vi =
                            k < im ? wx_lerp(ia, g(ia, m), im, g(im, m), k) : wx_lerp(im, g(im, m), ib, g(ib, m), k);
                        const float vj =
                            m < jm ? wx_lerp(ja, g(k, ja), jm, g(k, jm), m) : wx_lerp(jm, g(k, jm), jb, g(k, jb), m);
                        // The mean of the interpolations along i and along j replaces the old
                        // value; nothing is added up inside a square except at its centre.
                        float v = 0.5f * (vi + vj);
                        // At the first level the interior also fades away from the centre: 32
                        // cells off in a square of 128 leaves 0.75, and near a corner both factors
                        // approach 0.5, together about 0.25.
                        if (L == 0)
                            v *= (1.0f - float(std::abs(m - jm)) / float(jb - ja)) *
                                 (1.0f - float(std::abs(k - im)) / float(ib - ia));
                        g(k, m) = v;
                    }
                }
            }
    }
}

void gen_wx_for_sec(int a, int b)
{
    const int i0 = WX_SEC * a, j0 = WX_SEC * b, i1 = WX_SEC * (a + 1), j1 = WX_SEC * (b + 1);
    // The end nodes i1 and j1 are written too, so they must lie inside the array themselves; a
    // sector that does not fit is left out whole.
    if (i0 < 0 || j0 < 0 || i1 >= WXR_I_DIM || j1 >= WXR_J_DIM) return;
    // Clearing includes the shared edge nodes. As fractalize does not write its outer border, each
    // sector ends with 0 along its edges, and neighbouring sectors meet without a step.
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j) wxr[i][j] = 0.0f;
    // The seed depends on the weather seed and the sector's place in the region, so generating the
    // same sector again with the same seed asks for the same random numbers.
    const int seed = int(float(atm.weather_seed) + 90.0f * float(a) + float(b));
    fractalize(i0, j0, i1, j1, &wxr[0][0], WXR_J_DIM, -2.0f, 3.0f, 0, 4, seed);
    // Limited only after the last level, because the interpolation needs the negative values: they
    // become the clear areas between the weather.
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j) wxr[i][j] = fltlim(wxr[i][j], 0.0f, 1.0f);
}

float wxr_at(int i, int j)
{
    const int p = planet_index();
    // The bounds include the last node and follow the region's current size instead of the
    // array's. Outside there is no weather, so callers near the edge may ask for any index.
    if (i < 0 || j < 0 || i > lon_secs[p] * WX_SEC || j > lat_secs[p] * WX_SEC) return 0.0f;
    return wxr[i][j];
}
