// The loaded region: the shift rule on Earth and Mars, a full load around
// KSBD from the data kit (local airports, runway menus, buildings, navaid
// objects), fixture lists with more than 100 airports, short runways and
// blanked airports, and the carrying of every local position through a
// shift west and back east.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "FUNCT.h"
#include "GENWRLD.h"
#include "INITNAV.h"
#include "INITNAV_scenery.h"
#include "KQ_BITMAP.h"
#include "KQ_FILE.h"
#include "KQ_GEO.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "testkit.h"

namespace fs = std::filesystem;
using testkit::here;

namespace {

void set_path(char (&to)[MNW_PATH_LEN], const std::string& folder)
{
    std::snprintf(to, sizeof to, "%s", folder.c_str());
}

// An empty world: no lists, no scenery files (every square is flat sea),
// object tables empty, menus 5 and 8 to 13 present.
void empty_world(int planet)
{
    static bool streams = false;
    if (!streams) {
        MACIBM_open_streams();
        streams = true;
    }
    mnw.planet = planet;
    init_con_constants();
    fs::create_directories(here("region/earth"));
    fs::create_directories(here("region/custom"));
    set_path(ear_path, here("region/earth") + "/");
    set_path(mar_path, here("region/earth") + "/");
    set_path(cus_path, here("region/custom") + "/");
    cd_path[0] = 0;
    apt_wrl_max = rwy_wrl_max = nav_wrl_max = fix_wrl_max = -1;
    apt_lcl_max = -1;
    std::memset(&scn, 0, sizeof scn);
    std::memset(&pat, 0, sizeof pat);
    std::memset(bro, 0, sizeof bro);
    std::memset(flt, 0, sizeof flt);
    std::memset(wpn, 0, sizeof wpn);
    std::memset(&env, 0, sizeof env);
    mnw.mas_max = mnw.obj_max = mnw.pol_max = -1;
    std::memset(obj_path, 0, sizeof obj_path);
    std::memset(obj_typ, 0, sizeof obj_typ);
    std::memset(pol_typ, 0, sizeof pol_typ);
    build_obs_reset_for_tests();
    for (int m : {5, 8, 9, 10, 11, 12, 13}) std::snprintf(mnw.menu_name[m], MNW_NAME_LEN, "menu %d", m);
    msc.atc_density = 0;
}

// A list file of version 600.
void put_list(const std::string& path, const std::string& body)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << "I\n600 test list\n" << body << "99\n";
}

std::string rwy_line(double lat, double lon, const char* num, double hdg, double len_ft)
{
    char line[200];
    std::snprintf(line, sizeof line, "10  %.7f %.7f %s %6.2f %5.0f    0.0000    0.0000  100 1111111\n", lat, lon, num,
                  hdg, len_ft);
    return line;
}

// What a load left in a menu item.
std::string item(int m, int i) { return mnw.item_name[m][i]; }

// Masters showing the object whose key is `name`.
std::vector<int> masters_of(const char* name)
{
    std::vector<int> out;
    for (int m = 0; m <= mnw.mas_max; ++m)
        if (std::strcmp(obj_path[mas_obj[m]], name) == 0) out.push_back(m);
    return out;
}

// Marker: a load of any kind resets the local airports.
bool loaded() { return apt_lcl_max != 77; }

}  // namespace

// ------------------------------------------------------------ the shift rule

TEST(Region, ShiftRuleOnEarthAndMars)
{
    struct step { float lat, lon; int lat_ref, lon_ref; int load; };  // load: 0 none, 1 full, 2 shift
    struct seq { int planet; int lat_ref, lon_ref; std::vector<step> steps; };
    const seq cases[] = {
        // Earth: west margin 0.95, exactly on it stays
        {0, 10, 20, {{11.0f, 20.95f, 10, 20, 0}, {11.0f, 20.949f, 10, 19, 2}}},
        {0, 10, 20, {{11.0f, 22.0f, 10, 20, 0}, {11.0f, 22.051f, 10, 21, 2}}},
        // corner margin: west in one call, south in the next
        {0, 10, 20, {{10.4f, 20.5f, 10, 19, 2}, {10.4f, 20.5f, 9, 19, 2}, {10.4f, 20.5f, 9, 19, 0}}},
        {0, 10, 20, {{11.6f, 21.5f, 11, 20, 2}}},
        // 5 degrees away: reload at lon - 1.5 and lat - 1, rounded
        {0, 10, 20, {{15.3f, 25.7f, 14, 24, 1}}},
        {0, 10, 20, {{10.0f, 18.0f, 9, 17, 1}}},
        // across 180 degrees: ordinary shifts
        {0, 10, 177, {{11.0f, 179.5f, 10, 178, 2}, {11.0f, -179.5f, 10, 179, 2}, {11.0f, -179.4f, 10, 179, 0}}},
        // towards the south pole: the region moves south of it, not to the
        // north pole; from the south pole's region to the north pole is far
        {0, -90, 20, {{-89.6f, 21.5f, -91, 20, 2}, {-89.99f, 21.5f, -91, 20, 0}}},
        {0, -91, 20, {{89.6f, 21.5f, 89, 20, 1}}},
        // within 0.05 degree of a pole any longitude keeps the region; out
        // of it the longitude counts again
        {0, 89, 20, {{89.97f, 100.0f, 89, 20, 0}, {89.97f, -40.0f, 89, 20, 0}, {89.9f, 100.0f, 89, 99, 1}}},
        // Mars: margins 2.375 and 1.9
        {1, 10, 20, {{12.5f, 22.375f, 10, 20, 0}, {12.5f, 22.374f, 10, 19, 2}}},
        {1, 10, 20, {{11.8f, 23.0f, 9, 20, 2}}},
        {1, 10, 20, {{12.5f, 23.0f, 10, 20, 0}, {12.5f, 23.626f, 10, 21, 2}}},
        {1, 10, 20, {{12.5f, 27.0f, 10, 24, 1}}},
    };
    for (const seq& c : cases) {
        empty_world(c.planet);
        env.lat_ref = float(c.lat_ref);
        env.lon_ref = float(c.lon_ref);
        int n = 0;
        for (const step& s : c.steps) {
            apt_lcl_max = 77;
            // at the region's centre: any load carries it into the new frame,
            // where it lies over the same ground
            flt[0].x = flt[0].y = flt[0].z = 0.0f;
            float lat0, lon0, h0;
            latlonel_with_xyz(&lat0, &lon0, &h0, 0.0, 0.0, 0.0);
            check_for_shift(s.lat, s.lon);
            SCOPED_TRACE("planet " + std::to_string(c.planet) + " step " + std::to_string(n++) + " at " +
                         std::to_string(s.lat) + ", " + std::to_string(s.lon));
            EXPECT_EQ(env.lat_ref, float(s.lat_ref));
            EXPECT_EQ(std::fmod(env.lon_ref + 360.0f, 360.0f), std::fmod(float(s.lon_ref) + 360.0f, 360.0f));
            EXPECT_EQ(loaded(), s.load != 0);
            float lat1, lon1, h1;
            latlonel_with_xyz(&lat1, &lon1, &h1, flt[0].x, flt[0].y, flt[0].z);
            EXPECT_NEAR(lat1, lat0, 1e-4f);
            if (std::fabs(lat0) < 89.9f) {
                EXPECT_NEAR(std::remainder(lon1 - lon0, 360.0f), 0.0f, 1e-4f);
            }
            EXPECT_NEAR(h1, h0, 0.5f);
            if (s.load == 0) {
                EXPECT_EQ(flt[0].x, 0.0f);
            } else if (std::fabs(lat0) < 89.9f) {
                EXPECT_GT(std::fabs(flt[0].x) + std::fabs(flt[0].z), 50000.0f);
            }
        }
    }
}

TEST(Region, LatLonRefCodes)
{
    struct { float lat, lon; int32_t code; } cases[] = {
        {33, -119, 2331119}, {-10, -1, 1101001}, {0, 0, 2002000}, {-90, 179, 1902179}, {45, -180, 2451180},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(latlonref_to_code(c.lat, c.lon), c.code);
        float la, lo;
        code_to_latlonref(c.code, &la, &lo);
        EXPECT_EQ(la, c.lat);
        EXPECT_EQ(lo, c.lon);
    }
}

// ------------------------------------------------------------ KSBD from the data kit

TEST(Region, FullLoadAroundKsbd)
{
    const std::string earth = std::string(QUENMARK_PROGRAM_FOLDER) + "Resources/Earth nav data/";
    ASSERT_TRUE(fs::exists(earth + "+30-120")) << "the data kit's scenery is missing";
    empty_world(0);
    set_path(ear_path, earth);
    read_aptnavfix_dat();
    int ksbd = -1;
    for (int a = 0; a <= apt_wrl_max; ++a)
        if (std::strcmp(apt_id[a], "KSBD") == 0) ksbd = a;
    ASSERT_GE(ksbd, 0);

    // a start at KSBD from far away reloads around it: 33 N, 119 W
    env.lat_ref = -40;
    env.lon_ref = 100;
    check_for_shift(34.0954f, -117.2348f);
    ASSERT_EQ(env.lat_ref, 33.0f);
    ASSERT_EQ(env.lon_ref, -119.0f);

    // the data kit's six airports lie in the region, KSBD first, the dry
    // lake KEDW last
    ASSERT_EQ(apt_lcl_max, 5);
    EXPECT_EQ(apt_lcl_to_wrl[0], ksbd);
    EXPECT_EQ(apt_inreg[ksbd], 1);
    EXPECT_EQ(item(8, 0), "Quenmark Valley Regional");
    EXPECT_EQ(mnw.item_code[8][0], 800);
    EXPECT_EQ(mnw.item_code[5][0], 500);
    EXPECT_EQ(mnw.item_code[11][4], 1104);
    EXPECT_EQ(item(8, 5), "Quenmark Dry Lake Test Ce");  // cut to the item's 25 characters
    EXPECT_EQ(item(8, 6), "");
    // runway menus: 06/24 as items 0 and 1, the generated taxiways left out
    for (int M : {20, 120, 220}) {
        EXPECT_EQ(item(M, 0), "Rwy 06");
        EXPECT_EQ(item(M, 1), "Rwy 24");
        EXPECT_EQ(mnw.item_code[M][0], 100 * M);
        EXPECT_EQ(mnw.item_code[M][1], 100 * M + 1);
        EXPECT_EQ(item(M, 2), "");
        EXPECT_EQ(mnw.menu_prnt[M], M == 20 ? 9 : M == 120 ? 10 : 11);
    }
    // Cedar Flats (local 1): runways 08/26 and 15/33 as items 0..3 of 21, 121, 221
    EXPECT_EQ(item(121, 2), "Rwy 15");
    EXPECT_EQ(item(121, 3), "Rwy 33");
    EXPECT_EQ(mnw.item_code[221][3], 22103);
    // KSBD's five generated taxiways take blue edge lights from the lit
    // runway, and nothing else
    int taxiways = 0;
    for (int r = apt_lo_ind[ksbd]; r <= apt_hi_ind[ksbd]; ++r) {
        if (rwy_numstr[r][0] != 'x') continue;
        ++taxiways;
        const int g = rwy_geo_ind[r];
        ASSERT_GE(g, 0);
        EXPECT_LE(geo_lo_lit[g], geo_hi_lit[g]) << r;
        for (int n = geo_lo_lit[g]; n <= geo_hi_lit[g]; ++n) EXPECT_EQ(geo_litcol[n], 91) << r;
    }
    EXPECT_EQ(taxiways, 5);
    // the grass field's helipad after its strip, labelled as a pad
    int juniper = -1;
    for (int k = 0; k <= apt_lcl_max; ++k)
        if (std::strcmp(apt_id[apt_lcl_to_wrl[k]], "QM03") == 0) juniper = k;
    ASSERT_GE(juniper, 0);
    EXPECT_EQ(item(20 + juniper, 0), "Rwy 03");
    EXPECT_EQ(item(20 + juniper, 2), "Pad H1");
    // six airports and 28200 + 67800 ft of runway (KEDW's seven) and the
    // 60 ft helipad
    EXPECT_NEAR(msc.atc_density, (6.0f + 96060.0f * 0.3048f) * 5e-6f, 1e-6f);

    // navaid menus: the VOR and the NDB
    EXPECT_EQ(item(12, 0), "QUENMARK VALLEY VORTAC");
    EXPECT_EQ(mnw.item_code[12][0], 1200);
    EXPECT_EQ(nav_type[vor_to_index[0]], 3);
    EXPECT_EQ(item(13, 0), "CEDAR HILL NDB");
    EXPECT_EQ(nav_type[ndb_to_index[0]], 2);

    // four hangars and the tower beside 06/24: 4.2 x 61 m to the right,
    // 0.35 x 3048 m back, then 45 m steps (the tower two steps further)
    const int r = apt_lo_ind[ksbd];
    float cx, cy, cz;
    xyz_with_latlonel(&cx, &cy, &cz, rwy_lat[r], rwy_lon[r], 0.0);
    const float across = 4.2f * 61.0f, back = 0.35f * 3048.0f;
    std::vector<float> want = {std::hypot(across, back - 45), std::hypot(across, back - 90),
                               std::hypot(across, back - 135), std::hypot(across, back - 180)};
    std::vector<float> got;
    for (int m : masters_of("hangar")) {
        const float d = std::hypot(mas_xyzpsi[m][0] - cx, mas_xyzpsi[m][2] - cz);
        if (d < 2000.0f) got.push_back(d);
    }
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    ASSERT_EQ(got.size(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], 1.0f);
    int towers = 0;
    for (int m : masters_of("control tower"))
        if (std::fabs(std::hypot(mas_xyzpsi[m][0] - cx, mas_xyzpsi[m][2] - cz) - std::hypot(across, back - 270)) < 1.0f)
            ++towers;
    EXPECT_EQ(towers, 1);
    // 16 hangars (KSBD, Cedar Flats, Lakeview, KEDW), towers at KSBD,
    // Lakeview and KEDW
    EXPECT_EQ(masters_of("hangar").size(), 16u);
    EXPECT_EQ(masters_of("control tower").size(), 3u);

    // navaid shapes at the ILS, glide slope, markers, VOR, NDB and DMEs
    EXPECT_EQ(masters_of("NAVAID: ILS").size(), 1u);
    EXPECT_EQ(masters_of("NAVAID: SLO").size(), 1u);
    EXPECT_EQ(masters_of("NAVAID: MAR").size(), 2u);
    EXPECT_EQ(masters_of("NAVAID: VOR").size(), 1u);
    EXPECT_EQ(masters_of("NAVAID: NDB").size(), 3u);
    for (int n = 4; n <= nav_wrl_max; ++n) {
        if (nav_type[n] != 3 && nav_type[n] != 4) continue;
        float x, y, z;
        xyz_with_latlonel(&x, &y, &z, nav_lat[n], nav_lon[n], nav_h[n]);
        const int m = masters_of(nav_type[n] == 3 ? "NAVAID: VOR" : "NAVAID: ILS")[0];
        EXPECT_NEAR(mas_xyzpsi[m][0], x, 0.01f);
        EXPECT_NEAR(mas_xyzpsi[m][2], z, 0.01f);
        // the localizer's shape faces along its course
        EXPECT_EQ(mas_xyzpsi[m][3], nav_type[n] == 4 ? nav_hdng[n] : 0.0f);
    }

    // masters in texture order; heights around the valley and the mountains
    for (int m = 0; m < mnw.mas_max; ++m) EXPECT_LE(obj_tex1[mas_obj[m]], obj_tex1[mas_obj[m + 1]]);
    EXPECT_LE(env.min_h, 0.0f);
    EXPECT_GT(env.max_h, 1159.0f * 0.3048f);
    EXPECT_GE(ram.road_max_used, mnw.road_max);
    EXPECT_EQ(ram.geo_runways_used, apt_hi_ind[apt_lcl_to_wrl[apt_lcl_max]] - apt_lo_ind[ksbd]);

    // cars only on ordinary land road points
    int cars = 0;
    for (int c = 0; c < SCN_HWAY_CAR_DIM; ++c) {
        if (scn.hway_car_seg[c] < 0) continue;
        ++cars;
        ASSERT_LE(scn.hway_car_seg[c], mnw.road_max);
        EXPECT_EQ(geo_roads[scn.hway_car_seg[c]][8], 1.0f);
    }
    EXPECT_GT(cars, 0);
    // ships in the region on water
    for (int s : {0, 1, 3, 4}) EXPECT_EQ(xyz_inregion(env.boat_x[s], env.boat_y[s], env.boat_z[s], 0.0f), 1) << s;

    // the planet grid: the region's centre lies on node (i, j) of lon - 180, lat - 90
    // the planet grid: node (lon -118, lat 34) lies half a degree west of the
    // region's centre (34 N, 117.5 W) on the same parallel
    const double R = con.planet_rad[0], phi = 34.0 * kq_degtorad, dl = 0.5 * kq_degtorad;
    EXPECT_NEAR(planet_xyz[180 - 118][90 + 34][0], -R * std::cos(phi) * std::sin(dl), 1.0);
    EXPECT_NEAR(planet_xyz[180 - 118][90 + 34][1], -R * std::cos(phi) * std::cos(phi) * (1.0 - std::cos(dl)), 1.0);
    // the normal of the cell west to -117 points straight up; two cells
    // further west it leans west
    EXPECT_NEAR(planet_nrm[180 - 118][90 + 34][0], 0.0f, 1e-3f);
    EXPECT_GT(planet_nrm[180 - 118][90 + 34][1], 0.999f);
    EXPECT_NEAR(planet_nrm[180 - 120][90 + 34][0], -std::sin(2.0 * kq_degtorad) * std::cos(phi), 2e-3);
    EXPECT_FLOAT_EQ(planet_st[360][180][0], 2.0f);
}

// ------------------------------------------------------------ fixture lists

TEST(Region, LocalAirportsMenusAndBadInput)
{
    empty_world(0);
    // region 10..12 N, 20..23 E
    std::string apt;
    // QA00: sixty 500 ft runways; QA01: one of 499 ft
    apt += "1 100 0 0 QA00 Sixty runways and a name longer than twenty-five\n";
    for (int k = 0; k < 60; ++k) apt += rwy_line(10.5 + 0.01 * k, 20.5, "09x", 90, 500);
    apt += "1 100 0 0 QA01 Short\n" + rwy_line(10.6, 20.6, "18x", 180, 499);
    // first runway outside the box, second inside
    apt += "1 100 0 0 QOUT Outside\n" + rwy_line(12.5, 21.0, "09x", 90, 3000) + rwy_line(10.5, 21.0, "27x", 270, 3000);
    for (int k = 0; k < 99; ++k) {
        char id[16];
        std::snprintf(id, sizeof id, "Q%03d", k);
        apt += "1 100 0 0 " + std::string(id) + " Field " + std::to_string(k) + "\n" +
               rwy_line(11.0 + 0.005 * k, 22.0, "36x", 360, 2000);
    }
    put_list(here("region/earth/apt.dat"), apt);
    put_list(here("region/earth/nav.dat"), "");
    put_list(here("region/earth/fix.dat"), "");
    read_aptnavfix_dat();
    ASSERT_EQ(apt_wrl_max, 101);

    env.lat_ref = 10;
    env.lon_ref = 20;
    load_region(1, "test");

    // 101 airports in the region: the first 100 are local
    EXPECT_EQ(apt_inreg[2], 0);  // QOUT
    int inreg = 0;
    for (int a = 0; a <= apt_wrl_max; ++a) inreg += apt_inreg[a];
    EXPECT_EQ(inreg, 101);
    ASSERT_EQ(apt_lcl_max, 99);
    EXPECT_EQ(apt_lcl_to_wrl[0], 0);
    EXPECT_EQ(apt_lcl_to_wrl[1], 1);
    EXPECT_EQ(apt_lcl_to_wrl[2], 3);
    EXPECT_EQ(apt_lcl_to_wrl[99], 100);
    EXPECT_EQ(item(8, 0), "Sixty runways and a name ");  // 25 characters
    EXPECT_EQ(item(9, 99), "Field 97");

    // 500 ft is a runway, 499 ft a pad
    EXPECT_EQ(item(20, 0), "Rwy 09");
    EXPECT_EQ(item(20, 1), "Rwy 27");
    EXPECT_EQ(item(121, 0), "Pad 18");
    EXPECT_EQ(item(121, 1), "Pad 36");
    EXPECT_EQ(mnw.item_code[21][1], 2101);
    // items 0..99 of QA00's menus hold its first 50 runways; the rest are left out
    EXPECT_EQ(item(220, 99), "Rwy 27");
    EXPECT_EQ(mnw.item_code[220][99], 22099);
    EXPECT_EQ(item(21, 2), "");

    // a blanked airport (empty runway range) is out: the 101st moves up
    apt_lo_ind[3] = 0;
    apt_hi_ind[3] = -1;
    load_region(1, "test");
    EXPECT_EQ(apt_inreg[3], 0);
    ASSERT_EQ(apt_lcl_max, 99);
    EXPECT_EQ(apt_lcl_to_wrl[2], 4);
    EXPECT_EQ(apt_lcl_to_wrl[99], 101);
    for (int k = 0; k <= 99; ++k) EXPECT_NE(apt_lcl_to_wrl[k], 3);
}

TEST(Region, NoAirportLeavesTheMenusEmpty)
{
    empty_world(0);
    std::snprintf(mnw.item_name[8][3], MNW_NAME_LEN, "stale");
    std::snprintf(mnw.menu_name[57], MNW_NAME_LEN, "stale");
    std::snprintf(mnw.item_name[157][4], MNW_NAME_LEN, "stale");
    env.lat_ref = 10;
    env.lon_ref = 20;
    load_region(1, "test");
    EXPECT_EQ(apt_lcl_max, -1);
    EXPECT_EQ(item(8, 3), "");
    EXPECT_EQ(std::string(mnw.menu_name[57]), "");
    EXPECT_EQ(mnw.menu_prnt[57], 4095);
    EXPECT_EQ(mnw.menux1[57], -9999.0f);
    EXPECT_EQ(item(157, 4), "");
    EXPECT_EQ(ram.geo_runways_used, -1);
    // flat sea: the highest node is the centre's (local height 0), the
    // lowest a corner 198 km away, 3.07 km below the centre's horizon
    EXPECT_NEAR(env.max_h, 0.0f, 0.01f);
    EXPECT_NEAR(env.min_h, -3070.0f, 30.0f);
    // no road: every highway car without a segment (negative); all sea: no fire
    EXPECT_EQ(scn.hway_car_seg[0], -1);
    EXPECT_EQ(scn.hway_car_seg[SCN_HWAY_CAR_DIM - 1], -1);
    EXPECT_EQ(scn.fire_avail, 0);
    // the planet grid's texture coordinates on a full load
    EXPECT_FLOAT_EQ(planet_st[90][45][0], 0.5f);
    EXPECT_FLOAT_EQ(planet_st[90][45][1], 0.25f);
}

// ------------------------------------------------------------ shifts

TEST(Region, ShiftWestThenEastRestoresEverything)
{
    empty_world(0);
    env.lat_ref = 10;
    env.lon_ref = 20;
    atm.weather_seed = 321;
    load_region(1, "test");
    static float wx0[WXR_I_DIM][WXR_J_DIM];
    std::memcpy(wx0, wxr, sizeof wxr);

    // things in local coordinates, a few kilometres around the centre
    for (int p = 0; p < 8; ++p) {
        flt[p].x = 1000.0f * p - 3000.0f;
        flt[p].y = 500.0f + p;
        flt[p].z = -700.0f * p;
        flt[p].vx = 100.0f;
        flt[p].vy = -5.0f;
        flt[p].vz = 30.0f;
        flt[p].i = 200;
        flt[p].j = 150;
    }
    scn.s_age[7] = 1.0f;
    scn.s_agemax[7] = 5.0f;
    scn.s_x[7] = 1234.0f;
    scn.s_y[7] = 300.0f;
    scn.s_z[7] = -4321.0f;
    scn.s_miny[7] = 250.0f;
    scn.s_x[8] = 99.0f;  // dead puff: left alone
    pat.snap[3].net_time = 5.0f;
    pat.snap[3].latlonrefcode = latlonref_to_code(10, 20);
    pat.snap[3].pln_loc[0] = 2500.0f;
    pat.snap[3].pln_loc[1] = 800.0f;
    pat.snap[3].pln_loc[2] = 1500.0f;
    pat.snap[4] = pat.snap[3];
    pat.snap[4].net_time = 0.01f;  // at or below 0.01: stays put
    bro[9].type = 3;
    bro[9].x = -2000.0f;
    bro[9].y = 1000.0f;
    bro[9].z = 2000.0f;
    bro[9].vx = 800.0f;
    wpn[2][5].type = 8;
    wpn[2][5].is_firing = 1;
    wpn[2][5].x = 4000.0f;
    wpn[2][5].y = 1200.0f;
    wpn[2][5].z = 100.0f;
    wpn[2][5].vz = -250.0f;
    wpn[2][6] = wpn[2][5];
    wpn[2][6].is_locked = 1;  // carried: moves with its aircraft, not here
    con.spot_x = 10.0f;

    const flit_struct f0 = flt[3];
    const float puff[4] = {scn.s_x[7], scn.s_y[7], scn.s_z[7], scn.s_miny[7]};
    const snap_struct s3 = pat.snap[3], s4 = pat.snap[4];
    const buro_struct b9 = bro[9];
    const wepn_struct w5 = wpn[2][5], w6 = wpn[2][6];

    env.lon_ref = 19;
    load_region(2, "test");
    // the point moved one degree east of the new centre; grid cells by one file
    EXPECT_NEAR(flt[3].x - f0.x, 111195.0f * std::cos(11.0f * 0.0174533f), 300.0f);
    EXPECT_EQ(flt[3].i, 350);
    EXPECT_EQ(pat.snap[3].latlonrefcode, latlonref_to_code(10, 19));
    EXPECT_EQ(pat.snap[4].pln_loc[0], s4.pln_loc[0]);
    EXPECT_EQ(scn.s_x[8], 99.0f);
    EXPECT_EQ(wpn[2][6].x, w6.x);
    // kept weather columns are bit-identical: old sectors 0, 1 are now 1, 2
    for (int i = 0; i <= 256; ++i)
        for (int j = 0; j <= 256; ++j) ASSERT_EQ(wxr[i + 128][j], wx0[i][j]) << i << " " << j;

    env.lon_ref = 20;
    load_region(3, "test");
    // float positions 100 km out carry up to half a unit of 8 mm
    const float tol = 0.005f;
    EXPECT_NEAR(flt[3].x, f0.x, tol);
    EXPECT_NEAR(flt[3].y, f0.y, tol);
    EXPECT_NEAR(flt[3].z, f0.z, tol);
    EXPECT_NEAR(flt[3].vx, f0.vx, 1e-3f);
    EXPECT_NEAR(flt[3].vy, f0.vy, 1e-3f);
    EXPECT_NEAR(flt[3].vz, f0.vz, 1e-3f);
    EXPECT_EQ(flt[3].double_x, double(flt[3].x));
    EXPECT_EQ(flt[3].i, 200);
    EXPECT_NEAR(scn.s_x[7], puff[0], tol);
    EXPECT_NEAR(scn.s_y[7], puff[1], tol);
    EXPECT_NEAR(scn.s_z[7], puff[2], tol);
    EXPECT_NEAR(scn.s_miny[7], puff[3], tol);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(pat.snap[3].pln_loc[k], s3.pln_loc[k], tol);
    EXPECT_EQ(pat.snap[3].latlonrefcode, latlonref_to_code(10, 20));
    EXPECT_EQ(std::memcmp(&pat.snap[4], &s4, sizeof s4), 0);
    EXPECT_NEAR(bro[9].x, b9.x, tol);
    EXPECT_NEAR(bro[9].y, b9.y, tol);
    EXPECT_NEAR(bro[9].z, b9.z, tol);
    EXPECT_NEAR(bro[9].vx, b9.vx, 1e-3f);
    EXPECT_NEAR(wpn[2][5].x, w5.x, tol);
    EXPECT_NEAR(wpn[2][5].y, w5.y, tol);
    EXPECT_NEAR(wpn[2][5].z, w5.z, tol);
    EXPECT_NEAR(wpn[2][5].vz, w5.vz, 1e-3f);
    EXPECT_NEAR(con.spot_x, 10.0f, tol);
    // a sector's weather depends only on its place in the region: all back
    EXPECT_EQ(std::memcmp(wxr, wx0, sizeof wxr), 0);
}

TEST(Region, ShiftNorthAndSouthMoveRowsAndCellIndices)
{
    empty_world(0);
    env.lat_ref = 10;
    env.lon_ref = 20;
    atm.weather_seed = 5;
    load_region(1, "test");
    static float wx0[WXR_I_DIM][WXR_J_DIM];
    std::memcpy(wx0, wxr, sizeof wxr);
    flt[0].j = 10;
    flt[1].j = 390;
    env.lat_ref = 11;
    load_region(4, "test");  // north: rows move down by one file
    for (int i = 0; i <= 384; ++i) ASSERT_EQ(wxr[i][0], wx0[i][128]) << i;
    EXPECT_EQ(flt[0].j, 0);  // would be -190: kept on the grid
    EXPECT_EQ(flt[1].j, 190);
    env.lat_ref = 10;
    load_region(5, "test");
    EXPECT_EQ(std::memcmp(wxr, wx0, sizeof wxr), 0);
    EXPECT_EQ(flt[1].j, 390);
}

TEST(Region, MarsHasNoFireShipsOrCarsAndShiftsBy64Cells)
{
    empty_world(1);
    env.lat_ref = 10;
    env.lon_ref = 20;
    scn.fire_avail = 7;
    scn.hway_car_seg[0] = 1234;
    env.boat_x[2] = 55.0f;
    load_region(1, "test");
    EXPECT_EQ(scn.fire_avail, 7);
    EXPECT_EQ(scn.hway_car_seg[0], 1234);
    EXPECT_EQ(env.boat_x[2], 55.0f);
    EXPECT_EQ(env.boat_x[0], -9.9e9f);  // parked on a full load

    flt[0].i = 100;
    flt[0].j = 100;
    mnw.ic_plot = 100;
    env.lon_ref = 19;
    load_region(2, "test");
    EXPECT_EQ(flt[0].i, 164);
    EXPECT_EQ(mnw.ic_plot, 164);
    env.lat_ref = 9;
    load_region(5, "test");
    EXPECT_EQ(flt[0].j, 164);
    EXPECT_EQ(scn.fire_avail, 7);
    EXPECT_EQ(scn.hway_car_seg[0], 1234);
}

// ------------------------------------------------------------ object table checks

namespace {

// Two object definitions kept from earlier loads: "a" with polygons 0..2999
// and "b" with 3000 and 3001, all triangles.
void kept_objects()
{
    mnw.obj_max = 1;
    std::snprintf(obj_path[0], OBJ_PATH_LEN, "a");
    std::snprintf(obj_path[1], OBJ_PATH_LEN, "b");
    obj_typ[0] = obj_typ[1] = 2;
    obj_lo_ind[0] = 0;
    obj_hi_ind[0] = 2999;
    obj_lo_ind[1] = 3000;
    obj_hi_ind[1] = 3001;
    mnw.pol_max = 3001;
    for (int q = 0; q <= 3001; ++q) pol_typ[q] = 3;
}

}  // namespace

TEST(Region, ObjectTablesAreCheckedAfterEveryLoad)
{
    // polygons accumulate over loads: indices past 2500 are in range
    empty_world(0);
    env.lat_ref = 10;
    env.lon_ref = 20;
    kept_objects();
    load_region(1, "test");
    EXPECT_EQ(mnw.obj_max, 1);
    EXPECT_EQ(mnw.pol_max, 3001);

    struct fault { const char* text; void (*spoil)(); };
    const fault faults[] = {
        {"Dup object found!", [] { std::snprintf(obj_path[1], OBJ_PATH_LEN, "a"); }},
        {"Object in drawing range is not inited!", [] { obj_typ[1] = 0; }},
        {"Poly   in drawing range is not inited!", [] { pol_typ[10] = 0; }},
        {"An object has a  polygon      that is not in range!", [] { obj_hi_ind[1] = 3002; }},
        {"An object has a  polygon TYPE that is not in range!", [] { pol_typ[5] = 9; }},
        {"hi index < lo index!", [] {
             obj_lo_ind[1] = 3001;
             obj_hi_ind[1] = 3000;
         }},
        {"We have an inited poly that is not assigned to an object!", [] { obj_hi_ind[0] = 2998; }},
    };
    for (const fault& f : faults) {
        empty_world(0);
        env.lat_ref = 10;
        env.lon_ref = 20;
        kept_objects();
        f.spoil();
        if (xer.is_open()) xer.close();
        std::remove("Error.out");
        MACIBM_open_streams();
        EXPECT_EXIT(load_region(1, "test"), testing::ExitedWithCode(1), "") << f.text;
        const auto tail = testkit::log_tail(4);
        ASSERT_EQ(tail.size(), 4u) << f.text;
        EXPECT_EQ(tail[0], f.text);
        if (std::string(f.text) == "Dup object found!") {
            EXPECT_EQ(tail[1], "a");
            EXPECT_EQ(tail[2], "a");
        }
    }
}
