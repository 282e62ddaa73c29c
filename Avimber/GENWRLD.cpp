// The standard atmosphere of Earth and Mars; the loaded region, its shift
// and its weather grid.
#include "GENWRLD.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FLTUTIL.h"
#include "FUNCT.h"
#include "INITNAV_scenery.h"
#include "KQ_BIG_FUN.h"
#include "KQ_BITMAP.h"
#include "KQ_MAP_PLOT.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

namespace {

// Earth: altitude in feet, density in slug per cubic foot.
constexpr int k_earth_rows = 31;
// Rows must ascend, because table_rho takes the first interval that holds the height. The spacing
// is uneven, so each density has to keep the position of its altitude.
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
constexpr float k_mars_m[k_mars_rows] = {-25000, 0,     5000,  10000, 15000, 20000, 25000,
                                         30000,  35000, 40000, 45000, 50000, 55000};
constexpr float k_mars_rho[k_mars_rows] = {0.074f,     0.01505f,   0.009861f, 0.006319f, 0.004034f,
                                           0.002588f,  0.001603f,  0.0009217f, 0.0005215f, 0.0002699f,
                                           0.0001001f, 4.02e-05f, 0.0f};

// The first interval holding h, scaled by alt_k and rho_k into SI units.
float table_rho(const float* alt, const float* rho, int rows, float alt_k, float rho_k, float h)
{
    // Both ends of an interval count as inside, so a height on a row gets that row's density.
    // Below the table the first density is held, above it the last, which is 0 in both tables. The
    // a1 > a0 test keeps two equal rows from causing a division by zero.
    for (int k = 0; k + 1 < rows; ++k) {
        const float a0 = alt[k] * alt_k, a1 = alt[k + 1] * alt_k;
        if (a0 <= h && h <= a1) {
            const float r0 = rho[k] * rho_k, r1 = rho[k + 1] * rho_k;
            return a1 > a0 ? r0 + (r1 - r0) * (h - a0) / (a1 - a0) : r0;
        }
    }
    return h < alt[0] * alt_k ? rho[0] * rho_k : rho[rows - 1] * rho_k;
}

}  // namespace

// Takes metres on either planet. The Earth rows are converted from feet and slugs during the
// search, while the Mars rows are in SI units already and get factors of 1. At 1524 m, halfway
// between 0 and 10000 ft, the result is the mean of the first two densities, about 0.002066 slug
// per cubic foot before conversion.
float find_standard_rho(float altitude)
{
    if (mnw.planet == 1) return table_rho(k_mars_m, k_mars_rho, k_mars_rows, 1.0f, 1.0f, altitude);
    return table_rho(k_earth_ft, k_earth_slug, k_earth_rows, con.fttomtrs, con.endtomed, altitude);
}

namespace {

// Temperature profiles: altitude (m), degrees Celsius.
constexpr int k_earth_temps = 6;
constexpr float k_earth_temp_h[k_earth_temps] = {0.0f, 11019.0f, 25100.0f, 47350.0f, 53445.0f, 80772.0f};
constexpr float k_earth_temp_c[k_earth_temps] = {15.0f, -56.5f, -56.5f, -2.5f, -2.5f, -92.5f};
constexpr int k_mars_temps = 3;
constexpr float k_mars_temp_h[k_mars_temps] = {0.0f, 5000.0f, 40000.0f};
constexpr float k_mars_temp_c[k_mars_temps] = {-60.15f, -60.15f, -131.15f};

float profile_temp(const float* h, const float* t, int n, float alt)
{
    // The first height above alt closes the segment used. From the last height upwards the last
    // temperature is held.
    for (int k = 1; k < n; ++k)
        if (alt < h[k]) return interp(h[k - 1], t[k - 1], h[k], t[k], alt, 1);
    return t[n - 1];
}

}  // namespace

float find_temp_cel(float altitude)
{
    float t;
    if (mnw.planet == 0)
        t = profile_temp(k_earth_temp_h, k_earth_temp_c, k_earth_temps, altitude);
    else if (mnw.planet == 1)
        t = profile_temp(k_mars_temp_h, k_mars_temp_c, k_mars_temps, altitude);
    else
        return 0.0f;
    return t + atm.temp_sea_C - con.planet_Tsl[mnw.planet];
}

// Uses the gas law as a ratio: density rises with pressure and falls with absolute temperature,
// hence the 273.15 on both temperatures. The planet's standard pressure is first turned into
// inches of mercury as a share of Earth's 29.92. Standard pressure with 30 degrees against a
// standard of 15 gives 288.15 / 303.15, about 0.95.
float find_current_rho_rat()
{
    const int p = mnw.planet == 1 ? 1 : 0;
    const float std_press_HG = 29.92f * per(con.planet_Psl[p], con.planet_Psl[0]);
    const float temp_rat = per(atm.temp_sea_C + 273.15f, con.planet_Tsl[p] + 273.15f);
    return per(per(atm.sea_press_HG, std_press_HG), temp_rat);
}

// Moves the wind table towards fresh random targets at the given rate, so repeated calls make it
// wander. The power 1.5 keeps low settings weak: 0.25 gives s = 0.125 and speed targets of at most
// 11.25. A negative setting counts as 0, because pow cannot take a broken power of it.
void assign_wind_tbl(float rate)
{
    const float s = std::pow(fltmax2(atm.wind_turb_rat, 0.0f), 1.5f);
    for (int i = 0; i < ATM_WND_DIM; ++i) {
        // Entry 0 is updated first and the later entries scatter around its new value, by at most
        // 90 degrees times s to either side. With s = 0 they close in on entry 0.
        atm.wnddir[i] = fltlim(closer_assymp(atm.wnddir[i], atm.wnddir[0] + fltrand(-1.0f, 1.0f) * s * 90.0f, rate),
                               0.0f, 360.0f);
        atm.shrdir[i] = fltlim(closer_assymp(atm.shrdir[i], fltrand(0.0f, 1.0f) * s * 150.0f, rate), 0.0f, 180.0f);
        atm.wndspd[i] = fltlim(closer_assymp(atm.wndspd[i], fltrand(0.0f, 1.0f) * s * 90.0f, rate), 0.0f, 100.0f);
        atm.shrspd[i] = fltlim(closer_assymp(atm.shrspd[i], fltrand(0.0f, 1.0f) * s * 30.0f, rate), 0.0f, 50.0f);
        atm.trblnc[i] = fltlim(closer_assymp(atm.trblnc[i], fltrand(0.0f, 1.0f) * s * 15.0f, rate), 0.0f, 9.0f);
    }
}

// ====================================================================== the region

namespace {

inline int planet_index() { return mnw.planet == 1 ? 1 : 0; }

// Neighbouring sectors share their border points, so n sectors need n * 128 + 1 points in that
// direction.
constexpr int WX_SEC = 128;           // weather cells per scenery file, both directions
constexpr int GEO_SLOT_DIM = GEO_RWY_DIM;
constexpr float far_away = -9.9e9f;   // ships parked out of any region

void shift_point(float dlat, float dlon, float* x, float* y, float* z, int is_v)
{
    shift_axis_location(dlat, dlon, x, y, z, is_v);
}

// Step 2 and 3: everything stored in local coordinates follows the frame.
void shift_everything(int mode, int p)
{
    // Modes 2, 3, 4 and 5 mean that the reference has moved one degree west, east, north or south.
    // Whatever is held in local coordinates must be moved here, or it would keep its old numbers
    // and jump over the ground.
    const float dlat = mode == 4 ? 1.0f : (mode == 5 ? -1.0f : 0.0f);
    const float dlon = mode == 2 ? -1.0f : (mode == 3 ? 1.0f : 0.0f);

    // grid indices move by one file
    int di = 0, dj = 0;
    // When the reference moves west, the old squares lie one file further along i, so their
    // indices grow; eastwards they shrink. j does the same for south and north.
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

    for (int a = 0; a < FLT_PLN_DIM; ++a) {
        flit_struct& f = flt[a];
        shift_point(dlat, dlon, &f.x, &f.y, &f.z, 0);
        shift_point(dlat, dlon, &f.vx, &f.vy, &f.vz, 1);
        // The double copies are set again from the shifted floats, as they would otherwise still
        // hold the position in the old frame.
        f.double_x = f.x;
        f.double_y = f.y;
        f.double_z = f.z;
    }

    for (int s = 0; s < ENV_BOAT_DIM; ++s) {
        for (int k = 0; k < SCN_WAKE_PNT_DIM; ++k) {
            for (int l = 0; l < SCN_WAKE_LANE_DIM; ++l) {
                // Wake points store only x and z, so the ship's height stands in for y through a
                // temporary. That height must be the one of the old frame, which is why the ship
                // itself is shifted last.
                float* c = scn.cp[s][k][l];
                float y = env.boat_y[s];
                shift_point(dlat, dlon, &c[0], &y, &c[1], 0);
            }
        }
        float y = env.boat_y[s];
        shift_point(dlat, dlon, &scn.xlast[s], &y, &scn.zlast[s], 0);
        shift_point(dlat, dlon, &env.boat_x[s], &env.boat_y[s], &env.boat_z[s], 0);
    }

    for (int k = 0; k < SCN_PUFF_DIM; ++k) {
        if (!(scn.s_age[k] > 0.0f && scn.s_age[k] < scn.s_agemax[k])) continue;
        // s_miny is a height without x and z of its own, so it follows the puff's change in y.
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

    // Snapshots carry the code of the reference they were stored against. They are converted from
    // that one, whatever the mode, and then take the current code so that the next conversion
    // starts from the right frame.
    const int32_t code_now = latlonref_to_code(env.lat_ref, env.lon_ref);
    for (int k = 0; k < PAT_SNAP_DIM; ++k) {
        snap_struct& s = pat.snap[k];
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
            if (!have_this_wepn(a, 8 + n) || w.is_locked || !w.is_firing) continue;
            shift_point(dlat, dlon, &w.vx, &w.vy, &w.vz, 1);
            shift_point(dlat, dlon, &w.x, &w.y, &w.z, 0);
        }

    // the weather of the kept sectors stays over its ground
    const int imax = lon_secs[p] * WX_SEC, jmax = lat_secs[p] * WX_SEC;
    // Each copy loop runs so that a cell is read before it is overwritten. For mode 2, i has to
    // fall: rising, row 0 would go into row 128 and from there on into 256. The sector that came
    // in still holds old values afterwards, until load_region generates it.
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
    // Local airport k owns three runway menus, 20 + k, 120 + k and 220 + k, and one line in the
    // shared menus. All are emptied first, or lines of the former region would remain when the new
    // one has fewer airports.
    for (int k = 0; k < APT_LCL_DIM; ++k) {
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
        // apt_has_runways must stay in front: the && then prevents a read of the runway tables at
        // an index outside them.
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
    bool full = false;  // the region's geometry slots are used up
    const int amax = intlim(apt_wrl_max, -1, APT_WRL_DIM - 1);
    // apt_lcl_max is the last index in use, -1 for none, and is raised before use; the limit keeps
    // k inside the arrays. Airports beyond it stay flagged as in the region but get no geometry or
    // menu lines.
    for (int a = 0; a <= amax && apt_lcl_max < APT_LCL_DIM - 1; ++a) {
        if (!apt_inreg[a]) continue;
        const int k = ++apt_lcl_max;
        msc.atc_density += 1.0f;
        apt_lcl_to_wrl[k] = a;
        for (int r = apt_lo_ind[a]; r <= apt_hi_ind[a]; ++r) {
            // Once the geometry slots are used up, this runway and those taken after it get -1,
            // which the two loops below skip. full also limits the alert to one per load.
            if (!full && ram.geo_runways_used + 1 >= GEO_SLOT_DIM) {
                full = true;
                MACIBM_alert(0, "Too many runways in the region!", "", "", "", 15);
            }
            rwy_geo_ind[r] = full ? -1 : ++ram.geo_runways_used;
        }
        for (int r = apt_lo_ind[a]; r <= apt_hi_ind[a]; ++r)
            if (rwy_geo_ind[r] >= 0) set_up_runway_geo(a, r, rwy_geo_ind[r], &ram.runway_polys_used);
        for (int r = apt_lo_ind[a]; r <= apt_hi_ind[a]; ++r)
            if (rwy_geo_ind[r] >= 0) set_up_runway_lit(a, r, rwy_geo_ind[r], &ram.runway_lights_used);

        char name[26];
        // Names are cut to 25 characters. The item codes are 100 times the menu number plus k, and
        // runway_menus attaches its menus to the codes 900 + k, 1000 + k and 1100 + k, so the two
        // must change together.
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
    for (int k = 0; k <= apt_lcl_max; ++k) {
        const int a = apt_lcl_to_wrl[k];
        const int menus[3] = {20 + k, 120 + k, 220 + k};
        MACIBM_create_menu(menus[0], 900 + k, "");
        MACIBM_create_menu(menus[1], 1000 + k, "");
        MACIBM_create_menu(menus[2], 1100 + k, "");
        for (int r = apt_lo_ind[a]; r <= apt_hi_ind[a]; ++r) {
            if (rwy_numstr[r][0] == 'x') continue;
            // Length is added before the menu limit is tested, so a runway without a menu line
            // still counts towards the traffic density.
            msc.atc_density += rwy_len[r];
            // A runway takes two items, one for each end: the third one, n = 2, gets items 4 and
            // 5, which in menu 20 have the codes 2004 and 2005.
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
        // The menus are packed without gaps, so vor_to_index and ndb_to_index lead from a menu
        // line back to the navaid. Stations past NAV_MENU_DIM are left out.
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
    // The maxima are last-used indices, so -1 means empty. Clearing has to come before the
    // quadrants are read and objects are placed, since it wipes both the ground points and the
    // list of masters.
    mnw.mas_max = -1;
    mnw.road_max = mnw.trail_max = mnw.railroad_max = mnw.powerline_max = mnw.taxiline_max = mnw.river_max = -1;
    std::memset(is_apt, 0, sizeof is_apt);
    std::memset(mas_obj, 0, sizeof mas_obj);
    std::memset(planexyz, 0, sizeof planexyz);
    std::memset(geo_roads, 0, sizeof geo_roads);
    std::memset(geo_trails, 0, sizeof geo_trails);
    std::memset(geo_railroads, 0, sizeof geo_railroads);
    std::memset(geo_powerlines, 0, sizeof geo_powerlines);
    std::memset(geo_taxilines, 0, sizeof geo_taxilines);
    std::memset(geo_rivers, 0, sizeof geo_rivers);
    // The limits start crossed over, so the first height compared replaces both.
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
        // The row stands to the right of the runway, at least 80 m away and further for wide ones:
        // 45 m of width gives 189 m. It starts 35% of the length back from the stored runway
        // position and runs forward along the heading.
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
        // Captures px and pz by reference, so each call tests the spot reached by then. An
        // unsuitable spot stays empty while the walk goes on, which leaves the tower's place fixed
        // at 90 m past the fourth hangar spot.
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
        if (!(nav_lat[n] > lat0 && nav_lat[n] < lat1 && nav_lon[n] > lon0 && nav_lon[n] < lon1)) continue;
        const char* name = nullptr;
        int kind = 0;
        float psi = 0.0f;
        // Types 4 and 5 are turned to their course, the others face 0. The continue under default
        // goes on with the next navaid, so an unlisted type gets no object.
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
    if (mode != 1) {
        // After a shift, a fire with a point still inside the region, less a margin of 20 cells,
        // stays where it is. The corners are ordered with min and max because z falls as latitude
        // rises.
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
            if (poly_is_wet(i, j)) continue;
            // The horizontal part of the ground normal grows with the slope. A cell must beat the
            // steepest one accepted so far and then win a one-in-ten draw, so the fire tends
            // towards steep ground but varies between loads. If no cell is accepted, fire_avail
            // stays 0.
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
        // A ship still inside the region keeps its place after a shift. Mode 1 has parked ships 0,
        // 1, 3 and 4 far away, so they go on to the search.
        if (xyz_inregion(env.boat_x[s], env.boat_y[s], env.boat_z[s], 0.1f)) continue;
        for (int i = 50; i <= regn_imax[p] - 50; i += 10)
            for (int j = 50; j <= regn_jmax[p] - 50; j += 10) {
                if (!poly_is_wet(i, j)) continue;
                int dry = 0;
                // Samples 25 cells, 5 by 5 at a spacing of 2. At least 16 of them must be wet,
                // which keeps ships off narrow water and close shores.
                for (int a = i - 4; a <= i + 4; a += 2)
                    for (int b = j - 4; b <= j + 4; b += 2) dry += poly_is_wet(a, b) ? 0 : 1;
                if (dry >= 10) continue;
                const float cx = 0.5f * (planexyz[i][j][0] + planexyz[i + 1][j + 1][0]);
                const float cy = 0.5f * (planexyz[i][j][1] + planexyz[i + 1][j + 1][1]);
                const float cz = 0.5f * (planexyz[i][j][2] + planexyz[i + 1][j + 1][2]);
                bool clear = true;
                for (int o : {0, 1, 3, 4})
                    if (!(pythag(cx - env.boat_x[o], cz - env.boat_z[o]) > 20000.0f)) clear = false;
                if (!clear) continue;
                float lat, lon, ele;
                latlonel_with_xyz(&lat, &lon, &ele, cx, cy, cz);
                // Refuses water whose surface lies more than 100 m above or below sea level, such
                // as a mountain lake.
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
        // Up to 100 draws look for a segment whose entry 8 is 1. Where such segments are rare, a
        // car may find none and keeps -1.
        if (mnw.road_max > 0) {
            for (int t = 0; t < 100; ++t) {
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

// An object outside the table counts as texture 0. The sort and the order check share this key, so
// they agree on such entries and neither reads past the table.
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
    // Sorts indices instead of the masters, then gathers positions and objects through the same
    // list so that each master keeps its own pair. The gathered copies need separate buffers, as
    // writing in place would overwrite entries still to be read.
    for (int k = 0; k < n; ++k) order[k] = k;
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
            // Types 3 to 8 have two vertex pairs, a negative type has -t of them up to
            // POL_PAIR_DIM, and the rest get no normals.
            const int n = (t >= 3 && t <= 8) ? 2 : (t < 0 ? intlim(-t, 0, POL_PAIR_DIM) : 0);
            for (int v = 0; v < n; ++v) {
                int a, b;
                if (t > 0) {
                    // With n = 2, v = 0 and v = 1 both give a = 0 and b = 1, so the two pairs
                    // share one normal and the face is flat.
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
    // Reports the first fault and stops. Range tests come before the reads that depend on them: a
    // master's object index before its type, an object's polygon range before the polygon types.
    const int omax = intlim(mnw.obj_max, -1, OBJ_WRL_DIM - 1);
    const int pmax = intlim(mnw.pol_max, -1, POL_WRL_DIM - 1);
    const int mmax = intlim(mnw.mas_max, -1, MAS_WRL_DIM - 1);

    // Compares all pairs, so duplicates are found wherever they stand. The bounded compare and the
    // precision in the format allow a path that fills its field without a terminator.
    for (int a = 0; a <= omax; ++a)
        for (int b = a + 1; b <= omax; ++b)
            if (std::strncmp(obj_path[a], obj_path[b], OBJ_PATH_LEN) == 0) {
                char p1[OBJ_PATH_LEN], p2[OBJ_PATH_LEN];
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
    // Marks the polygons that lie in some object's range; one left at 0 belongs to no object.
    static char owned[POL_WRL_DIM];
    std::memset(owned, 0, sizeof owned);
    for (int o = 0; o <= omax; ++o)
        for (int q = intmax2(obj_lo_ind[o], 0); q <= intmin2(obj_hi_ind[o], pmax); ++q) owned[q] = 1;
    for (int q = 0; q <= pmax; ++q)
        if (!owned[q]) return serious("We have an inited poly that is not assigned to an object!");
}

// Step 25: the coarse grid of the whole planet in the local frame.
void planet_grid(int mode)
{
    for (int i = 0; i < PLANET_I_DIM; ++i)
        for (int j = 0; j < PLANET_J_DIM; ++j) {
            // Rows are degrees of latitude from -90, columns degrees of longitude from -180.
            // Positions depend on the region's frame and are computed on each load. Texture
            // coordinates do not, so mode 1 alone sets them and has to be the first load.
            xyz_with_latlonel(&planet_xyz[i][j][0], &planet_xyz[i][j][1], &planet_xyz[i][j][2], double(j - 90),
                              double(i - 180), 0.0);
            if (mode == 1) {
                planet_st[i][j][0] = float(i) / 180.0f;
                planet_st[i][j][1] = float(j) / 180.0f;
            }
        }
    for (int i = 0; i < PLANET_I_DIM; ++i)
        for (int j = 0; j < PLANET_J_DIM - 1; ++j) {
            // The last column is followed by column 1: where it repeats column 0 on the 180th
            // meridian, an edge to column 0 would have no length and give no normal.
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

// Packs sign and size of both angles into decimal groups, with 2 for north or east and 1 for south
// or west. 34 and -118 give 2000000 + 340000 + 1000 + 118 = 2341118. Both must be whole degrees,
// since a fraction of latitude would spill into the digits of the longitude.
int32_t latlonref_to_code(float lat_ref, float lon_ref)
{
    const double v = 1000000.0 * (lat_ref >= 0.0f ? 2 : 1) + 10000.0 * std::fabs(lat_ref) +
                     1000.0 * (lon_ref >= 0.0f ? 2 : 1) + std::fabs(lon_ref);
    return int32_t(v);
}

void code_to_latlonref(int32_t code, float* lat_ref, float* lon_ref)
{
    // Takes the groups apart again: 2341118 gives c = 2 and rest = 341118, hence latitude 34; the
    // remaining 1118 gives 1 for west and 118.
    const int c = code / 1000000;
    const int rest = code % 1000000;
    *lat_ref = float(rest / 10000) * (c == 2 ? 1.0f : -1.0f);
    const int c2 = (rest % 10000) / 1000;
    *lon_ref = float(rest % 1000) * (c2 == 2 ? 1.0f : -1.0f);
}

// Rebuilds the region at env.lat_ref and env.lon_ref, which the caller must set beforehand. Mode 1
// starts afresh; modes 2 to 5 follow a move of one degree and carry over moving things and the
// weather of the kept sectors. The steps build on one another: the region flags precede the
// airports, the airports their runway menus, and the ground points the height range, fire and
// ships.
void load_region(int32_t typeshift, const char* from_str)
{
    (void)from_str;
    const int mode = typeshift;
    const int p = planet_index();

    if (mode == 1) {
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
        // A shift generates only the sectors that came in: column 0 for west, the last column for
        // east. shift_everything has already moved the others.
        const int a = mode == 2 ? 0 : lon_secs[p] - 1;
        for (int b = 0; b < lat_secs[p]; ++b) gen_wx_for_sec(a, b);
    } else if (mode == 4 || mode == 5) {
        const int b = mode == 5 ? 0 : lat_secs[p] - 1;
        for (int a = 0; a < lon_secs[p]; ++a) gen_wx_for_sec(a, b);
    }
    update_radar_tex();

    empty_region_menus();
    flag_in_region(lat0, lat1, lon0, lon1);

    ram.geo_runways_used = -1;
    ram.runway_polys_used = -1;
    ram.runway_lights_used = -1;
    apt_lcl_max = -1;

    take_local_airports();
    runway_menus();
    // Airports count 1 each and runways their length in metres, scaled so that 200000 gives the
    // full 1. Forty runways of 2000 m come to about 0.4.
    msc.atc_density = fltlim(msc.atc_density * 5.0e-6f, 0.0f, 1.0f);
    navaid_menus();

    reset_for_reading();
    for (int b = 0; b < lat_secs[p]; ++b)
        for (int a = 0; a < lon_secs[p]; ++a) {
            // squares past the 180th meridian are named from the west
            const int lon = intwrap(intround(env.lon_ref + float(a)), -180, 179);
            read_quadrant(intround(env.lat_ref + float(b)), lon, a * file_imax[p], b * file_jmax[p],
                          mode == 1 ? 1 : 0);
        }

    // The margin keeps the range from having no width over flat land.
    mnw.map_min_elev -= 1.0f;
    mnw.map_max_elev += 1.0f;
    ram.road_max_used = intmax2(ram.road_max_used, mnw.road_max);
    ram.trail_max_used = intmax2(ram.trail_max_used, mnw.trail_max);
    ram.railroad_max_used = intmax2(ram.railroad_max_used, mnw.railroad_max);
    ram.powerline_max_used = intmax2(ram.powerline_max_used, mnw.powerline_max);
    ram.taxiline_max_used = intmax2(ram.taxiline_max_used, mnw.taxiline_max);
    ram.river_max_used = intmax2(ram.river_max_used, mnw.river_max);
    prep_border_texes();

    airport_buildings();
    navaid_objects(lat0, lat1, lon0, lon1);

    // Starting from 0 makes the range include height 0 even when the ground lies wholly above or
    // below it.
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

    // Sorting has to follow the last placed object and precede the check, which refuses masters
    // out of texture order.
    sort_masters();
    polygon_normals();
    check_object_tables();
    planet_grid(mode);
}

// Keeps the given point away from the region's edges. Up to one degree past the buffer a single
// shift is enough; further out the region is loaded afresh around the point. For a width of 3 and
// a buffer of 1, dlon 0.9 shifts west and becomes 1.9, while dlon -0.1 reloads.
void check_for_shift(float lat, float lon)
{
    const int p = planet_index();
    const float dlon = fltwrap(lon - env.lon_ref, -180.0f, 180.0f);
    const float dlat = fltwrap(lat - env.lat_ref, -90.0f, 90.0f);

    if (dlon < lon_buff[p] - 1.0f || dlon > float(lon_secs[p]) - lon_buff[p] + 1.0f || dlat < lat_buff[p] - 1.0f ||
        dlat > float(lat_secs[p]) - lat_buff[p] + 1.0f) {
        env.lon_ref = float(intround(lon - lon_secs_os[p]));
        env.lat_ref = float(intround(lat - lat_secs_os[p]));
        load_region(1, "check_for_shift");
        return;
    }
    // One shift is made per call: if both directions are past their buffers, longitude goes first
    // and latitude waits for a later call. The reference changes before load_region, which reads
    // it as the new one.
    if (dlon < lon_buff[p]) {
        env.lon_ref = fltwrap(float(intround(env.lon_ref - 1.0f)), -180.0f, 180.0f);
        load_region(2, "shift check");
    } else if (dlon > float(lon_secs[p]) - lon_buff[p]) {
        env.lon_ref = fltwrap(float(intround(env.lon_ref + 1.0f)), -180.0f, 180.0f);
        load_region(3, "shift check");
    } else if (dlat < lat_buff[p]) {
        env.lat_ref = fltwrap(float(intround(env.lat_ref - 1.0f)), -90.0f, 90.0f);
        load_region(5, "shift check");
    } else if (dlat > float(lat_secs[p]) - lat_buff[p]) {
        env.lat_ref = fltwrap(float(intround(env.lat_ref + 1.0f)), -90.0f, 90.0f);
        load_region(4, "shift check");
    }
}

// ====================================================================== weather grid

namespace {

// Linear through (x1, y1) and (x2, y2), extended past both ends; the mean of
// the two values when both abscissae are equal.
inline float wx_lerp(int x1, float y1, int x2, float y2, int x)
{
    if (x1 == x2) return 0.5f * (y1 + y2);
    return y1 + (y2 - y1) * float(x - x1) / float(x2 - x1);
}

}  // namespace

// Adds noise in levels of falling size. Level L splits the square into 2^L by 2^L cells, moves
// each centre by a random amount and stretches the surface from the cell's unchanged edges to it.
// The outer border thus keeps its values, and neighbouring squares meet without a step. The sides
// should divide evenly by 2^last_level and leave cells of at least 2: 128 at level 4 gives 8.
// Otherwise truncation leaves a strip untouched.
void fractalize(int i0, int j0, int i1, int j1, float* grid, int row_len, float lo, float hi, int first_level,
                int last_level, int seed)
{
    auto g = [grid, row_len](int i, int j) -> float& { return grid[size_t(i) * size_t(row_len) + size_t(j)]; };
    for (int L = first_level; L <= last_level; ++L) {
        const int n = intround(std::pow(2.0f, float(L)));
        const float w = 1.0f / float(n);
        // Levels 0 and 1 both get 0.5; after that the strength halves, 0.25 for level 2 and 0.125
        // for level 3.
        const float A = L == 0 ? w * 0.5f : w;
        const int si = int(float(i1 - i0) * w), sj = int(float(j1 - j0) * w);
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b) {
                const int ia = i0 + a * si, ib = ia + si;
                const int ja = j0 + b * sj, jb = ja + sj;
                const int im = (ia + ib) / 2, jm = (ja + jb) / 2;
                // The seed comes from the cell's number within its level, so a cell's value does
                // not hang on the order in which cells are visited.
                g(im, jm) += flt_seedrand(lo, hi, seed + b * n + a) * A;
                // The cross through the centre is filled first, because the interior loop
                // interpolates from it.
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
                        // Takes the mean of the interpolations along i and j. Level 0 is also
                        // tapered away from the centre lines, towards one half in each direction:
                        // 32 steps out in a cell of 128 the factor is 0.75.
                        float v = 0.5f * (vi + vj);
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
    if (i0 < 0 || j0 < 0 || i1 >= WXR_I_DIM || j1 >= WXR_J_DIM) return;
    // Clearing is needed because fractalize adds to what is there. It also sets the border to 0,
    // which fractalize leaves alone, so a sector can be generated again without a seam to its
    // neighbours.
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j) wxr[i][j] = 0.0f;
    // The seed follows the sector's place in the region, not its latitude and longitude: 90 apart
    // along a, 1 apart along b.
    const int seed = int(float(atm.weather_seed) + 90.0f * float(a) + float(b));
    fractalize(i0, j0, i1, j1, &wxr[0][0], WXR_J_DIM, -2.0f, 3.0f, 0, 4, seed);
    // The noise reaches below 0 and may exceed 1. Clipping makes the negative parts exactly 0,
    // which leaves weather in separate patches.
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j) wxr[i][j] = fltlim(wxr[i][j], 0.0f, 1.0f);
}

// The upper bounds are included, since the grid has one point more than 128 per sector. Outside
// the region the answer is 0, so a caller may ask for the neighbours of a border point.
float wxr_at(int i, int j)
{
    const int p = planet_index();
    if (i < 0 || j < 0 || i > lon_secs[p] * WX_SEC || j > lat_secs[p] * WX_SEC) return 0.0f;
    return wxr[i][j];
}
