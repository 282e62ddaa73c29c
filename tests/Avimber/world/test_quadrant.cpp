// Scenery squares read into the region: names and the search order over
// the custom folders, the planet folder and the disc, the four versions,
// the node checks, urban variants, levelled water, ground flattened under a
// runway, objects, custom terrain textures, the altitude gate, bad input
// (cut files, bad land uses, names that leave their folder, lists without
// their end) and the data kit's squares around KSBD.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <functional>
#include <vector>

#include "INITNAV_scenery.h"
#include "KQ_FILE_nav.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "scenery_fixture.h"
#include "shellkit.h"

using scenery::env_file;
using testkit::here;

namespace {

// Fixture folders of this test: the planet folder and the custom scenery
// folder, never the program folder.
void use_own_folders()
{
    C_to_C(scenery::folder("earth").c_str(), ear_path);
    C_to_C(scenery::folder("custom").c_str(), cus_path);
    cd_path[0] = 0;
    app_path[0] = 0;
    bmp_path[0] = 0;
}

// The region with its south-west corner at (lat, lon), with empty fixture
// folders.
void region(int lat, int lon)
{
    scenery::flat_region(lat, lon);
    std::filesystem::remove_all(here("earth"));
    std::filesystem::remove_all(here("custom"));
    use_own_folders();
    std::memset(cus_tex_name, 0, sizeof cus_tex_name);
}

std::string square_path(const std::string& base, int lat, int lon)
{
    char rel[32];
    return_latlon_str_ENV(lat, lon, rel);
    std::string r = rel;
    for (char& c : r) c = c == '\\' ? '/' : c;
    return base + r;
}

void write_square(const env_file& f, const std::string& base, int lat, int lon)
{
    f.build().save(square_path(base, lat, lon));
}

// Latitude, longitude and elevation of region node (i, j).
struct geo {
    float lat, lon, el;
};
geo node_geo(int i, int j)
{
    geo g{};
    latlonel_with_xyz(&g.lat, &g.lon, &g.el, planexyz[i][j][0], planexyz[i][j][1], planexyz[i][j][2]);
    return g;
}

std::string log_line(size_t k)
{
    const auto log = testkit::read_lines("Error.out");
    return k < log.size() ? log[k] : std::string("<none>");
}

// A state code: land use with the digits A B C and the turn R.
int32_t state(int use, int A = 0, int B = 0, int C = 0, int R = 0)
{
    return A * 100000000 + B * 10000000 + C * 1000000 + R * 100000 + use;
}

}  // namespace

TEST(Quadrant, NamesVersionsAndNodes)
{
    struct sq {
        int lat, lon;
        int32_t version;
    };
    const sq cases[] = {{0, 0, 650}, {-1, -1, 631}, {0, 0, 61}, {-1, -1, 6}};
    for (const sq& c : cases) {
        region(c.lat, c.lon);
        env_file f;
        f.version = c.version;
        f.lat = c.lat;
        f.lon = c.lon;
        // elevation ii + 2 jj; land use 3 turned (R 2), body 512 on one row
        f.node = [&c](int ii, int jj, float* e, int32_t* s) {
            *e = float(ii + 2 * jj);
            const int R = c.version == 6 ? 0 : 2;
            *s = jj == 7 ? state(3, 5, 1, 2, R) : state(3, 0, 0, 0, R);
            if (c.version == 6) *s = jj == 7 ? 512000000 + 20000 + 12 : 20000 + 12;  // old 12: today's 7
        };
        write_square(f, here("earth/"), c.lat, c.lon);
        read_quadrant(c.lat, c.lon, 0, 0, 1);
        const std::string what = std::to_string(c.version);
        const int use = c.version == 6 ? 7 : 3;
        for (int ii : {0, 17, 150}) {
            for (int jj : {0, 7, 200}) {
                const geo g = node_geo(ii, jj);
                EXPECT_NEAR(g.lat, c.lat + jj / 200.0f, 1.1e-4f) << what;
                EXPECT_NEAR(g.lon, c.lon + ii / 150.0f, 1.1e-4f) << what;
                EXPECT_NEAR(g.el, ii + 2 * jj, 0.05f) << what;
                EXPECT_EQ(landuse[ii][jj], use) << what;
                EXPECT_EQ(ter_body_id[ii][jj], jj == 7 ? 512 : 0) << what;
            }
        }
        // turn 2 of the whole texture: (1,1) (1,0) (0,0) (0,1)
        if (c.version != 6) {
            const float st[4][2] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
            for (int k = 0; k < 4; ++k) {
                EXPECT_FLOAT_EQ(planest[3][3][k][0], st[k][0]) << what;
                EXPECT_FLOAT_EQ(planest[3][3][k][1], st[k][1]) << what;
            }
        } else {
            // the old layout keeps its turn at the ten-thousands: 2
            EXPECT_FLOAT_EQ(planest[3][3][0][0], 1.0f);
            EXPECT_FLOAT_EQ(planest[3][3][2][0], 0.0f);
        }
        EXPECT_FLOAT_EQ(mnw.map_max_elev, 150 + 400);
        EXPECT_FLOAT_EQ(mnw.map_min_elev, 0);
        EXPECT_STREQ(mnw.custom_scene_path, "") << what;
    }
}

TEST(Quadrant, NamesOfSquaresAroundZero)
{
    char rel[32];
    return_latlon_str_ENV(0, 0, rel);
    EXPECT_STREQ(rel, "+00+000\\+00+000.env");
    return_latlon_str_ENV(-1, -1, rel);
    EXPECT_STREQ(rel, "-10-010\\-01-001.env");
    // the file at that name is the one read
    region(-1, -1);
    env_file f;
    f.node = [](int, int, float* e, int32_t* s) {
        *e = 42;
        *s = 5;
    };
    f.build().save(here("earth/-10-010/-01-001.env"));
    read_quadrant(-1, -1, 0, 0, 1);
    EXPECT_NEAR(node_geo(10, 10).el, 42, 0.05f);
    EXPECT_EQ(landuse[10][10], 5);
}

TEST(Quadrant, CustomFoldersComeFirstInSortedOrder)
{
    region(0, 0);
    auto put = [](const std::string& base, float elev) {
        env_file f;
        f.node = [elev](int, int, float* e, int32_t* s) {
            *e = elev;
            *s = 5;
        };
        write_square(f, base, 0, 0);
    };
    std::filesystem::create_directories(here("custom/A scenery/Earth nav data"));  // a folder without the square
    put(here("custom/B scenery/Earth nav data/"), 20);
    put(here("custom/C scenery/Earth nav data/"), 30);
    put(here("earth/"), 40);
    read_quadrant(0, 0, 0, 0, 1);
    EXPECT_NEAR(node_geo(5, 5).el, 20, 0.05f);
    EXPECT_EQ(std::filesystem::path(mnw.custom_scene_path), std::filesystem::path(here("custom/B scenery/")));
    // the folder is forgotten at the next square
    std::filesystem::remove_all(here("custom"));
    use_own_folders();
    read_quadrant(0, 0, 0, 0, 1);
    EXPECT_STREQ(mnw.custom_scene_path, "");
    EXPECT_NEAR(node_geo(5, 5).el, 40, 0.05f);
}

TEST(Quadrant, WithoutFileOrAboveTheGateFlatSea)
{
    for (int pass = 0; pass < 3; ++pass) {
        region(0, 0);
        env_file f;
        f.node = [](int, int, float* e, int32_t* s) {
            *e = 300;
            *s = 5;
        };
        if (pass > 0) write_square(f, here("earth/"), 0, 0);
        for (int i = 0; i <= 150; ++i)
            for (int j = 0; j <= 200; ++j) ter_body_id[i][j] = 77;
        // pass 1: at 60000 m during a shift nothing is looked for; pass 2: a full load reads
        flt[0].y = pass == 0 ? 0.0f : 60000.0f;
        read_quadrant(0, 0, 0, 0, pass == 2 ? 1 : 0);
        const geo g = node_geo(30, 40);
        if (pass < 2) {
            EXPECT_NEAR(g.el, 0, 0.05f) << pass;
            EXPECT_NEAR(g.lat, 0.2f, 1e-5f);
            EXPECT_NEAR(g.lon, 0.2f, 1e-5f);
            EXPECT_EQ(landuse[30][40], 15) << pass;
            EXPECT_EQ(ter_body_id[30][40], 77) << "left as it was";
            EXPECT_FLOAT_EQ(planest[30][40][1][1], 1.0f);
            EXPECT_FLOAT_EQ(planest[30][40][3][0], 1.0f);
        } else {
            EXPECT_NEAR(g.el, 300, 0.05f);
            EXPECT_EQ(landuse[30][40], 5);
        }
    }
    flt[0].y = 0;
}

TEST(Quadrant, UrbanVariants)
{
    region(0, 0);
    env_file f;
    // an urban block of 20 x 20 nodes
    f.node = [](int ii, int jj, float* e, int32_t* s) {
        *e = 100;
        *s = (ii >= 20 && ii < 40 && jj >= 20 && jj < 40) ? 1 : 5;
    };
    write_square(f, here("earth/"), 0, 0);
    read_quadrant(0, 0, 0, 0, 1);
    for (int i = 18; i < 42; ++i) {
        for (int j = 18; j < 42; ++j) {
            int want = 5;
            if (i >= 20 && i < 40 && j >= 20 && j < 40) {
                want = 80;
                if (i >= 22 && i < 38 && j >= 22 && j < 38) want = 81;  // urban two nodes all round
                if (i % 10 <= 3 && j % 10 <= 3) want = 82;
                if (i % 8 <= 1 && j % 8 <= 1) want = 83;
            }
            EXPECT_EQ(landuse[i][j], want) << i << " " << j;
        }
    }
}

TEST(Quadrant, WaterIsLevelledToItsLowestCorner)
{
    // the square in the middle of the region, the pond near the frame's
    // centre (where the local plane leaves the ground slowly)
    region(0, -1);
    env_file f;
    // a pond node at 90 m in ground at 100 m
    f.node = [](int ii, int jj, float* e, int32_t* s) {
        const bool pond = ii == 75 && jj == 198;
        *e = pond ? 90 : 100;
        *s = pond ? 14 : 5;
    };
    write_square(f, here("earth/"), 0, 0);
    read_quadrant(0, 0, 150, 0, 1);
    // the four cells around the pond lie level (local height) at the pond
    const int pi = 150 + 75, pj = 198;
    EXPECT_NEAR(node_geo(pi, pj).el, 90, 0.05f);
    for (int i = pi - 3; i <= pi + 3; ++i) {
        for (int j = pj - 3; j <= pj + 2; ++j) {
            const bool in_wet_cell = i >= pi - 1 && i <= pi + 1 && j >= pj - 1 && j <= pj + 1;
            if (in_wet_cell) {
                EXPECT_FLOAT_EQ(planexyz[i][j][1], planexyz[pi][pj][1]) << i << " " << j;
            } else {
                EXPECT_NEAR(node_geo(i, j).el, 100, 0.05f) << i << " " << j;
            }
        }
    }
}

TEST(Quadrant, GroundUnderARunway)
{
    region(0, 0);
    env_file f;
    f.node = [](int, int, float* e, int32_t* s) {
        *e = 100;
        *s = 1;  // urban everywhere
    };
    write_square(f, here("earth/"), 0, 0);
    // one airport at 200 m, a 1000 by 40 m runway east-west along latitude 0.5
    apt_wrl_max = 0;
    apt_h[0] = 200;
    apt_lo_ind[0] = apt_hi_ind[0] = 0;
    rwy_wrl_max = 0;
    rwy_lat[0] = 0.5f;
    rwy_lon[0] = 0.5f;
    rwy_hdng[0] = 90;
    rwy_len[0] = 1000;
    rwy_width[0] = 40;
    rwy_blast[0] = 0;
    apt_lcl_max = 0;
    apt_lcl_to_wrl[0] = 0;
    read_quadrant(0, 0, 0, 0, 1);
    // the runway spans columns 74.33 to 75.67 on the row line 100: cells
    // 74 and 75 of rows 99 and 100 (the 20 m margins reach no further)
    for (int i = 72; i <= 77; ++i) {
        for (int j = 97; j <= 102; ++j) {
            const bool cell = i >= 74 && i <= 75 && j >= 99 && j <= 100;
            const bool corner = i >= 74 && i <= 76 && j >= 99 && j <= 101;
            EXPECT_EQ(is_apt[i][j], cell ? 1 : 0) << i << " " << j;
            EXPECT_NEAR(node_geo(i, j).el, corner ? 200 : 100, 0.05f) << i << " " << j;
            if (corner) {
                EXPECT_EQ(landuse[i][j], 84) << i << " " << j;
            } else {
                EXPECT_GE(landuse[i][j], 80);
                EXPECT_LE(landuse[i][j], 83);
            }
        }
    }
    apt_lcl_max = -1;
}

TEST(Quadrant, RunwayCornersWithOverruns)
{
    region(0, 0);
    apt_h[0] = 150;
    // at the frame's centre, where the local plane touches the ground
    rwy_lat[0] = 1.0f;
    rwy_lon[0] = 1.5f;
    rwy_hdng[0] = 0;
    rwy_len[0] = 2000;
    rwy_width[0] = 50;
    rwy_blast[0] = 1000.05f;  // 1000 ft before the first end, 500 ft past the far end
    float lat[4], lon[4], ele[4];
    plot_build_rwy(0, 0, lat, lon, ele, 0);
    // north-bound: corners 0 and 1 at the south end (left west, right east)
    const float m_per_deg = 6378145.0f * float(kq_pi) / 180.0f;
    const float south = 1.0f - (1000 + 304.8f) / m_per_deg, north = 1.0f + (1000 + 152.4f) / m_per_deg;
    const float dlon = 25.0f / (m_per_deg * std::cos(1.0f * float(kq_degtorad)));
    const float want_lat[4] = {south, south, north, north};
    const float want_lon[4] = {1.5f - dlon, 1.5f + dlon, 1.5f - dlon, 1.5f + dlon};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(lat[k], want_lat[k], 2e-6f) << k;
        EXPECT_NEAR(lon[k], want_lon[k], 2e-6f) << k;
        EXPECT_NEAR(ele[k], 150, 0.2f) << k;  // the plane leaves the sphere by d^2 / 2R
    }
}

TEST(Quadrant, MapFrame)
{
    init_con_constants();
    mnw.planet = 0;
    env.lat_ref = 33;
    env.lon_ref = -119;
    set_region_map_frame();
    const float nm = 0.3048f * 6076.1155f;
    EXPECT_NEAR(mnw.hix, 1.5f * 60.15f * nm * std::cos(33 * float(kq_degtorad)), 0.5f);
    EXPECT_FLOAT_EQ(mnw.lox, -mnw.hix);
    EXPECT_NEAR(mnw.hiz, 1.0f * 61.15f * nm, 0.5f);
    EXPECT_FLOAT_EQ(mnw.loz, -mnw.hiz);
    EXPECT_FLOAT_EQ(con.mtrtopix, std::fmin(835.0f / (2 * mnw.hix), 645.0f / (2 * mnw.hiz)));  // pixels per metre
    EXPECT_FLOAT_EQ(con.pixtomtr, 1.0f / con.mtrtopix);
    // south of the equator the smaller latitude is the northern edge's
    env.lat_ref = -40;
    set_region_map_frame();
    EXPECT_NEAR(mnw.hix, 1.5f * 60.15f * nm * std::cos(38 * float(kq_degtorad)), 0.5f);
    // Mars: scaled by its radius
    mnw.planet = 1;
    env.lat_ref = 0;
    env.lon_ref = 0;
    set_region_map_frame();
    EXPECT_NEAR(mnw.hiz, 2.5f * 61.15f * nm * 3396200.0f / 6378145.0f, 0.5f);
    mnw.planet = 0;
}

TEST(Quadrant, BadObjectsStop)
{
    struct bad {
        env_file::obj o;
        const char* first;
    };
    const bad cases[] = {
        {{2, 1.2f, 0.5f, 100, ""}, "Found an object outside of the ENV file!"},
        {{2, 0.5f, -0.11f, 100, ""}, "Found an object outside of the ENV file!"},
        {{9, 0.5f, 0.5f, 100, ""}, "Bad object type!"},
    };
    for (const bad& b : cases) {
        region(0, 0);
        scenery::fresh_log();
        env_file f;
        f.objects = {b.o};
        write_square(f, here("earth/"), 0, 0);
        EXPECT_EXIT(read_quadrant(0, 0, 0, 0, 1), testing::ExitedWithCode(1), "") << b.first;
        EXPECT_EQ(log_line(0), b.first);
    }
}

TEST(Quadrant, BadNodesAndCutFilesStop)
{
    struct bad {
        const char* what;
        int32_t version;
        int32_t code;     // position code of node (3, 3); -1: as usual
        int32_t use;      // land use of node (3, 3) (state of version 6)
        size_t cut;       // bytes kept; 0: all
        bool open_lists;  // a list without its end marker
        const char* first;
    };
    const bad cases[] = {
        {"0.002 degree north", 650, 100200000, 5, 0, false, "Terrain lat/lon out of range!"},
        {"land use 97", 650, -1, 97, 0, false, "Bad land-use type!"},
        {"land use 999", 650, -1, 999, 0, false, "Bad land-use type!"},
        {"land use 1500", 61, -1, 1500, 0, false, "Bad land-use type!"},
        {"land use 4000", 631, -1, 4000, 0, false, "Bad land-use type!"},
        {"old land use 16", 6, -1, 16, 0, false, "Bad land-use type!"},
        {"cut in the nodes", 650, -1, 5, 150000, false, "File-scanning error!"},
        {"cut in the header", 650, -1, 5, 3, false, "<none>"},  // not a scenery file: flat sea
        {"a list without its end", 650, -1, 5, 0, true, "File-scanning error!"},
    };
    for (const bad& b : cases) {
        region(0, 0);
        scenery::fresh_log();
        env_file f;
        f.version = b.version;
        f.node = [&b](int ii, int jj, float* e, int32_t* s) {
            *e = 10;
            *s = (ii == 3 && jj == 3) ? b.use : 5;
        };
        f.close_lists = !b.open_lists;
        if (b.open_lists) f.lists[0] = {5000, 5001};
        scenery::bin data = f.build();
        if (b.code >= 0) {
            // node (3, 3) is record 3 * 151 + 3, after the 5-byte header
            const size_t at = 5 + (3 * 151 + 3) * 10;
            for (int k = 0; k < 4; ++k) data.b[at + k] = uint8_t(uint32_t(b.code) >> (8 * k));
        }
        if (b.cut) data.b.resize(b.cut);
        data.save(square_path(here("earth/"), 0, 0));
        if (std::string(b.first) == "<none>") {
            read_quadrant(0, 0, 0, 0, 1);
            EXPECT_EQ(landuse[3][3], 15) << b.what;
            continue;
        }
        EXPECT_EXIT(read_quadrant(0, 0, 0, 0, 1), testing::ExitedWithCode(1), "") << b.what;
        EXPECT_EQ(log_line(0), b.first) << b.what;
        // the node checks name the file on their second line, the scanner on
        // its fourth (the old land-use classes have their own three lines)
        if (b.version != 6) {
            const size_t named = std::string(b.first) == "File-scanning error!" ? 3 : 1;
            EXPECT_NE(log_line(named).find("+00+000/+00+000.env"), std::string::npos) << b.what;
        }
    }
    // a node just inside the 0.001-degree margin is taken
    region(0, 0);
    env_file f;
    scenery::bin data = f.build();
    const int32_t near_code = 100050000;  // 1.0006 degree north
    for (int k = 0; k < 4; ++k) data.b[5 + 10 * 10 + k] = uint8_t(uint32_t(near_code) >> (8 * k));
    data.save(square_path(here("earth/"), 0, 0));
    read_quadrant(0, 0, 0, 0, 1);
    EXPECT_NEAR(node_geo(10, 0).lat, 1.0006f, 1e-4f);
}

TEST(Quadrant, CustomTextureSlotsStopAt3000)
{
    region(0, 0);
    scenery::fresh_log();
    // 3000 slots in use by nodes of other squares
    for (int s = 0; s < 3000; ++s) {
        std::snprintf(cus_tex_name[s], CUS_TEX_LEN, "t%d", s);
        landuse[200 + s % 200][s / 200] = 1000 + s;
    }
    env_file f;
    f.node = [](int, int, float* e, int32_t* s) {
        *e = 10;
        *s = 1000;
    };
    f.textures = {"new"};
    write_square(f, here("earth/"), 0, 0);
    EXPECT_EXIT(read_quadrant(0, 0, 0, 0, 1), testing::ExitedWithCode(1), "");
    EXPECT_EQ(log_line(0), "Too many custom textures!");
    EXPECT_EQ(log_line(1), "This should not have happened!");
    EXPECT_EQ(log_line(2), "Call Corvane Research at once!");
}

TEST(Quadrant, LinearListsByVersion)
{
    struct v {
        int32_t version;
        int roads, taxi, rivers;
    };
    const v cases[] = {{650, 1, 1, 1}, {631, 1, 1, 0}, {61, 1, 0, 0}, {6, 0, 0, 0}};
    for (const v& c : cases) {
        region(0, 0);
        env_file f;
        f.version = c.version;
        f.lat = f.lon = 0;
        f.node = [&c](int, int, float* e, int32_t* s) {
            *e = 10;
            *s = c.version == 6 ? 40005 : 5;  // old 5 is today's 1
        };
        f.lists[0] = {50005000, -50005100};
        f.lists[5] = {60005000, -60005100};
        f.taxi = {{0.3f, 0.3f, 'c'}, {0.3f, 0.31f, 'e'}};
        write_square(f, here("earth/"), 0, 0);
        read_quadrant(0, 0, 0, 0, 1);
        EXPECT_EQ(mnw.road_max >= 0, c.roads == 1) << c.version;
        EXPECT_EQ(mnw.taxiline_max >= 0, c.taxi == 1) << c.version;
        EXPECT_EQ(mnw.river_max >= 0, c.rivers == 1) << c.version;
    }
}

TEST(Quadrant, DataKitSquaresAroundKSBD)
{
    const std::string earth = std::string(QUENMARK_PROGRAM_FOLDER) + "Resources/Earth nav data/";
    ASSERT_TRUE(std::filesystem::exists(square_path(earth, 34, -118))) << "the data kit's squares are missing";
    scenery::flat_region(33, -119);
    std::memset(planexyz, 0, sizeof planexyz);
    std::memset(landuse, 0, sizeof landuse);
    C_to_C(earth.c_str(), ear_path);
    C_to_C(scenery::folder("no custom").c_str(), cus_path);
    std::memset(cus_tex_name, 0, sizeof cus_tex_name);
    // KSBD as local airport 0: 1159 ft, runway 06/24 of 3048 by 61 m
    apt_wrl_max = 0;
    apt_h[0] = 1159 * 0.3048f;
    apt_lo_ind[0] = apt_hi_ind[0] = 0;
    rwy_wrl_max = 0;
    rwy_lat[0] = 34.0954f;
    rwy_lon[0] = -117.2348f;
    rwy_hdng[0] = 58;
    rwy_len[0] = 3048;
    rwy_width[0] = 61;
    rwy_blast[0] = 0;
    apt_lcl_max = 0;
    apt_lcl_to_wrl[0] = 0;

    // what the data kit wrote, read straight from the files
    int objects = 0, chains[6] = {0};
    struct node_rec {
        float el;
        int use;
    };
    static node_rec written[451][401];
    for (int b = 0; b < 2; ++b) {
        for (int a = 0; a < 3; ++a) {
            const int lat = 33 + b, lon = -119 + a;
            const std::vector<unsigned char> d = testkit::read_file(square_path(earth, lat, lon));
            ASSERT_GT(d.size(), 303515u);
            ASSERT_EQ(d[0], 'i');
            size_t at = 5;
            auto i32 = [&d, &at]() {
                int32_t v;
                std::memcpy(&v, &d[at], 4);
                at += 4;
                return v;
            };
            auto f32 = [&i32]() {
                const int32_t v = i32();
                float f;
                std::memcpy(&f, &v, 4);
                return f;
            };
            for (int jj = 0; jj <= 200; ++jj) {
                for (int ii = 0; ii <= 150; ++ii) {
                    i32();
                    const int el = d[at] * 256 + d[at + 1] - 10000;
                    at += 2;
                    written[a * 150 + ii][b * 200 + jj] = {float(el), i32() % 100000};
                }
            }
            for (;;) {
                const int32_t t = i32();
                if (t == 99) break;
                f32();
                f32();
                f32();
                if (t == 8) at += 150;
                objects += t == 2 || t == 3 || t == 5 || t == 6;
            }
            for (int k = 0; k < 6; ++k) {
                int run = 0;
                for (;;) {
                    if (k == 4) {
                        f32();
                        f32();
                        const char c = char(d[at++]);
                        if (c == 'g') break;
                        ++run;
                        if (c == 'e') {
                            chains[k] += run >= 2;
                            run = 0;
                        }
                    } else {
                        const int32_t c = i32();
                        if (c == 99) break;
                        ++run;
                        if (c < 0) {
                            chains[k] += run >= 2;
                            run = 0;
                        }
                    }
                }
            }
        }
    }
    for (int b = 0; b < 2; ++b)
        for (int a = 0; a < 3; ++a) read_quadrant(33 + b, -119 + a, a * 150, b * 200, 1);

    // nodes as written, away from water and the field; urban made 80 to 84
    int checked = 0, urban = 0, airport_ground = 0, flattened = 0;
    for (int i = 0; i <= 450; ++i) {
        for (int j = 0; j <= 400; ++j) {
            const node_rec& w = written[i][j];
            const int got = landuse[i][j];
            if (w.use == 1) {
                EXPECT_TRUE(got >= 80 && got <= 84) << i << " " << j;
                urban += got >= 80 && got <= 83;
                airport_ground += got == 84;
            } else {
                EXPECT_EQ(got, w.use) << i << " " << j;
            }
            bool near_water = false;
            for (int di = -1; di <= 0; ++di)
                for (int dj = -1; dj <= 0; ++dj) near_water = near_water || poly_is_wet(i + di, j + dj);
            bool near_runway = false;
            for (int di = -1; di <= 0; ++di)
                for (int dj = -1; dj <= 0; ++dj)
                    near_runway = near_runway || (i + di >= 0 && j + dj >= 0 && is_apt[i + di][j + dj]);
            const float el = node_geo(i, j).el;
            if (near_runway) {
                EXPECT_NEAR(el, 1159 * 0.3048f, 0.05f) << i << " " << j;
                ++flattened;
            } else if (!near_water) {
                EXPECT_NEAR(el, w.el, 0.05f) << i << " " << j;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100000);
    EXPECT_GT(urban, 100);
    EXPECT_GT(airport_ground, 0) << "KSBD's town under its runway";
    EXPECT_GT(flattened, 8);
    EXPECT_EQ(mnw.mas_max + 1, objects);
    const float(*tables[6])[GEO_REC_LEN] = {geo_roads, geo_trails, geo_railroads, geo_powerlines, geo_taxilines,
                                            geo_rivers};
    const int32_t tops[6] = {mnw.road_max, mnw.trail_max, mnw.railroad_max, mnw.powerline_max, mnw.taxiline_max,
                             mnw.river_max};
    for (int k = 0; k < 6; ++k) {
        int ends = 0;
        for (int32_t p = 0; p <= tops[k]; ++p) ends += tables[k][p][8] == -999.0f;
        if (k == 3) {
            EXPECT_GE(ends, chains[k]) << "power lines also end a long span";
        } else {
            EXPECT_EQ(ends, chains[k]) << k;
        }
        EXPECT_GT(chains[k], 0) << k;
    }
    apt_lcl_max = -1;
}

// The tests below load textures in the test window; they come last, after
// every test whose program copy stops in an alert.
TEST(Quadrant, ObjectsOfTheSquare)
{
    NEED_WINDOW(testkit::open_english_shell());
    region(0, 0);
    scenery::fresh_log();
    env_file f;
    f.node = [](int, int, float* e, int32_t* s) {
        *e = 50;
        *s = 5;
    };
    using o = env_file::obj;
    f.objects = {
        o{2, 0.5f, 0.5f, 100, ""},      // block of 30.48 m: key block3
        o{2, 0.51f, 0.5f, 1000, ""},    // 304.8 m: a tall block, key block30
        o{3, 0.2f, 0.2f, 400, ""},      // radio tower
        o{5, 0.3f, 0.3f, 300, ""},      // cooling tower
        o{6, 0.0f, 1.0f, 200, ""},      // stacks on the square's corner
        o{1, 0.4f, 0.4f, 1, ""},        // not placed
        o{4, 0.4f, 0.4f, 1, ""},        // not placed
        o{7, 0.4f, 0.4f, 10, ""},       // written by the editor, skipped with a line
        o{2, 1.05f, 0.5f, 100, ""},     // just outside: skipped with a line
        o{8, 0.6f, 0.6f, 45, "house"},  // a custom object of this folder
        o{8, 0.6f, 0.6f, 45, "../../house"},
        o{8, 0.6f, 0.6f, 45, "/tmp/house"},
        o{8, 0.6f, 0.6f, 45, std::string(150, 'x')},  // unterminated: 149 characters, no such file
    };
    write_square(f, here("custom/Scenery/Earth nav data/"), 0, 0);
    scenery::write_obj(here("custom/Scenery/custom objects/house.obj"), "tex\n1 1 1 1\n0 0 0\n99\n");
    scenery::write_obj(here("house.obj"), "tex\n1 1 1 1\n0 0 0\n99\n");  // outside the folder
    read_quadrant(0, 0, 0, 0, 1);
    ASSERT_EQ(mnw.mas_max, 5);
    EXPECT_STREQ(obj_path[mas_obj[0]], "block3");
    EXPECT_EQ(obj_typ[mas_obj[0]], 2);
    EXPECT_STREQ(obj_path[mas_obj[1]], "block30");
    EXPECT_EQ(obj_typ[mas_obj[1]], 3);
    EXPECT_STREQ(obj_path[mas_obj[2]], "radio tower12");
    EXPECT_STREQ(obj_path[mas_obj[3]], "cooling tower9");
    EXPECT_STREQ(obj_path[mas_obj[4]], "stacks6");
    EXPECT_EQ(std::filesystem::path(obj_path[mas_obj[5]]),
              std::filesystem::path(here("custom/Scenery/") + "custom objects:house.obj"));
    EXPECT_FLOAT_EQ(mas_xyzpsi[5][3], 45.0f);
    // placed at the position written, on the ground
    float x, y, z;
    xyz_with_latlonel(&x, &y, &z, 0.2, 0.2, 0.0);
    EXPECT_NEAR(mas_xyzpsi[2][0], x, 0.01f);
    EXPECT_NEAR(mas_xyzpsi[2][2], z, 0.01f);
    xyz_with_latlonel(&x, &y, &z, 0.2, 0.2, 50.0);
    EXPECT_NEAR(mas_xyzpsi[2][1], y, 0.05f);
    const auto log = testkit::read_lines("Error.out");
    int skipped = 0;
    for (const std::string& l : log) skipped += l.find("Skipped an object") == 0;
    EXPECT_EQ(skipped, 2);
}


TEST(Quadrant, CustomTerrainTextures)
{
    NEED_WINDOW(testkit::open_english_shell());
    region(0, 0);
    scenery::fresh_log();
    env_file f;
    // field 0 "Untitled", 1 "grass", 2 a name leaving the folder, 3 "grass"
    // again, 4 unterminated; the file ends there
    f.node = [](int ii, int, float* e, int32_t* s) {
        *e = 10;
        *s = ii < 5 ? 1000 + ii : 5;
    };
    f.textures = {"Untitled", "grass", "../grass", "grass", std::string(150, 'y')};
    write_square(f, here("custom/Scenery/Earth nav data/"), 0, 0);
    // a slot in use elsewhere in the region stays; one used nowhere is freed
    std::strcpy(cus_tex_name[0], "kept");
    std::strcpy(cus_tex_name[10], "stale");
    landuse[300][100] = 1000;
    read_quadrant(0, 0, 0, 0, 1);
    EXPECT_STREQ(cus_tex_name[0], "kept");
    EXPECT_STREQ(cus_tex_name[10], "");
    EXPECT_STREQ(cus_tex_name[1], "grass");  // the first free slot
    EXPECT_EQ(std::string(cus_tex_name[2]), std::string(149, 'y'));
    EXPECT_EQ(landuse[0][50], 1000) << "Untitled: left as it was";
    EXPECT_EQ(landuse[1][50], 1001) << "grass: slot 1";
    EXPECT_EQ(landuse[2][50], 1002) << "refused name: left as it was";
    EXPECT_EQ(landuse[3][50], 1001) << "the same name: the same slot";
    EXPECT_EQ(landuse[4][50], 1002) << "slot 2";
    EXPECT_EQ(log_line(0).find("Skipped a custom texture name"), 0u);
    // read again: the nodes of the square are renumbered once
    read_quadrant(0, 0, 0, 0, 1);
    EXPECT_EQ(landuse[1][50], 1001);
    EXPECT_EQ(landuse[3][50], 1001);
}


// A damaged square in a custom scenery folder is left out with one line in
// "Error.out"; the square of the program's own data is read in its place and
// the flight goes on. What the damaged square had added (objects, linear
// features) is taken back.
TEST(Quadrant, DamagedCustomSquareIsSkipped)
{
    struct bad {
        const char* what;
        int32_t use;                       // land use of node (3, 3)
        size_t cut;                        // bytes kept; 0: all
        std::vector<env_file::obj> objects;
        std::vector<int32_t> road;         // records of the road list
        const char* check;
        int32_t version = 650;
    };
    const bad cases[] = {
        {"land use 97", 97, 0, {}, {}, "Bad land-use type!"},
        {"cut in the nodes", 5, 150000, {}, {}, "File-scanning error!"},
        {"cut in the header", 5, 7, {}, {}, "File-scanning error!", 6},
        {"old land use 16", 16, 0, {}, {}, "Bad land-use type!", 6},
        {"object outside", 5, 0, {{2, 0.5f, 0.5f, 100, ""}, {2, 1.5f, 0.5f, 100, ""}}, {},
         "Found an object outside of the ENV file!"},
        {"bad object type", 5, 0, {{9, 0.5f, 0.5f, 100, ""}}, {}, "Bad object type!"},
        {"point code INT_MIN", 5, 0, {{2, 0.5f, 0.5f, 100, ""}}, {50005000, INT32_MIN},
         "Lat lon out of range for linear segment!"},
    };
    for (const bad& b : cases) {
        region(0, 0);
        scenery::fresh_log();
        env_file own;
        own.node = [](int, int, float* e, int32_t* s) {
            *e = 10;
            *s = 5;
        };
        write_square(own, here("earth/"), 0, 0);
        env_file f;
        f.version = b.version;
        f.node = [&b](int ii, int jj, float* e, int32_t* s) {
            *e = 20;
            *s = (ii == 3 && jj == 3) ? b.use : (b.version == 6 ? 0 : 7);
        };
        f.objects = b.objects;
        f.lists[0] = b.road;
        scenery::bin data = f.build();
        if (b.cut) data.b.resize(b.cut);
        std::filesystem::create_directories(here("custom/X scenery/Earth nav data/+00+000"));
        data.save(square_path(here("custom/X scenery/Earth nav data/"), 0, 0));

        read_quadrant(0, 0, 0, 0, 1);  // returns: the flight goes on

        EXPECT_EQ(landuse[3][3], 5) << b.what;
        EXPECT_EQ(landuse[4][4], 5) << b.what;
        EXPECT_NEAR(node_geo(4, 4).el, 10.0f, 0.5f) << b.what;
        EXPECT_STREQ(mnw.custom_scene_path, "") << b.what;
        EXPECT_EQ(mnw.mas_max, -1) << b.what;
        EXPECT_EQ(mnw.road_max, -1) << b.what;
        const auto log = testkit::read_lines("Error.out");
        ASSERT_EQ(log.size(), 1u) << b.what;
        EXPECT_EQ(log[0].rfind("Skipped the custom scenery square ", 0), 0u) << log[0];
        EXPECT_NE(log[0].find(b.check), std::string::npos) << log[0];
        EXPECT_NE(log[0].find("+00+000.env"), std::string::npos) << log[0];
    }
}

// A square of a custom scenery folder that is there but is no scenery file
// of a version read here (empty, another kind, another version, its header
// cut short) is passed over with one line naming it and the reason, and
// the search goes on to the next folder, as for a folder without the
// square, which adds no line.
TEST(Quadrant, UnreadableCustomSquaresArePassedOverWithTheReason)
{
    std::vector<unsigned char> old_version = {'i'};
    for (int k = 0; k < 4; ++k) old_version.push_back(uint8_t(640 >> (8 * k)));
    old_version.resize(4000, 0);
    std::vector<unsigned char> other(4000);
    for (size_t k = 0; k < other.size(); ++k) other[k] = uint8_t(0x80 + (k * 37) % 120);  // no header letter
    struct bad {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* reason;
    };
    const bad cases[] = {
        {"empty", {}, "The file is empty."},
        {"another kind", other, "The file does not begin with the header of its kind."},
        {"version 640", old_version, "The file is of version 640, which is not read here."},
        {"header cut short", {'i', 0x8a, 0x02}, "The file ends or is garbled within its header."},
    };
    for (const bad& b : cases) {
        region(0, 0);
        scenery::fresh_log();
        std::filesystem::create_directories(here("custom/A scenery/Earth nav data/+00+000"));
        testkit::write_file(square_path(here("custom/A scenery/Earth nav data/"), 0, 0), b.bytes);
        std::filesystem::create_directories(here("custom/B scenery/Earth nav data"));  // without the square
        env_file good;
        good.node = [](int, int, float* e, int32_t* s) {
            *e = 30;
            *s = 5;
        };
        write_square(good, here("custom/C scenery/Earth nav data/"), 0, 0);

        read_quadrant(0, 0, 0, 0, 1);

        EXPECT_NEAR(node_geo(5, 5).el, 30, 0.05f) << b.what;
        EXPECT_EQ(std::filesystem::path(mnw.custom_scene_path), std::filesystem::path(here("custom/C scenery/")))
            << b.what;
        const auto log = testkit::read_lines("Error.out");
        ASSERT_EQ(log.size(), 1u) << b.what;
        EXPECT_EQ(log[0], "Skipped the custom scenery square " +
                              square_path(here("custom/A scenery/Earth nav data/"), 0, 0) + ": " + b.reason);
    }
}

// A damaged terrain texture of the custom scenery is skipped (drawn as a
// missing one) with one line in "Error.out"; the square is read and the
// flight goes on.
TEST(Quadrant, DamagedCustomTextureIsSkipped)
{
    NEED_WINDOW(testkit::open_english_shell());
    struct bad {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> damage;
    };
    const auto put32 = [](std::vector<unsigned char>& b, size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k) b[at + k] = uint8_t(v >> (8 * k));
    };
    const bad cases[] = {
        {"not a bitmap", [](std::vector<unsigned char>& b) { b[0] = 'X'; }},
        {"too wide", [put32](std::vector<unsigned char>& b) { put32(b, 18, 4096); }},
        {"32-bit colour", [](std::vector<unsigned char>& b) { b[28] = 32; }},
        {"compressed", [put32](std::vector<unsigned char>& b) { put32(b, 30, 1); }},
        {"no width", [put32](std::vector<unsigned char>& b) { put32(b, 18, 0); }},
        {"width -2^31", [put32](std::vector<unsigned char>& b) { put32(b, 18, 0x80000000u); }},
        {"a width of no power of two", [put32](std::vector<unsigned char>& b) { put32(b, 18, 12); }},
    };
    for (const bad& b : cases) {
        region(0, 0);
        scenery::fresh_log();
        // a good 16 x 16 24-bit bitmap, then its damage
        std::vector<unsigned char> bmp(54 + 16 * 16 * 3, 0x80);
        std::memset(bmp.data(), 0, 54);
        bmp[0] = 'B';
        bmp[1] = 'M';
        put32(bmp, 2, uint32_t(bmp.size()));
        put32(bmp, 10, 54);
        put32(bmp, 14, 40);
        put32(bmp, 18, 16);
        put32(bmp, 22, 16);
        bmp[26] = 1;
        bmp[28] = 24;
        b.damage(bmp);
        env_file f;
        f.node = [](int ii, int, float* e, int32_t* s) {
            *e = 10;
            *s = ii < 5 ? 1000 : 5;
        };
        f.textures = {"broken"};
        write_square(f, here("custom/Scenery/Earth nav data/"), 0, 0);
        char rel[] = "broken", abs_path[str_dim];
        C_to_C(here("custom/Scenery/").c_str(), mnw.custom_scene_path);
        ASSERT_TRUE(rel_abs_custom_file_path(14, rel, abs_path, 1)) << b.what;
        mnw.custom_scene_path[0] = 0;
        std::string target = abs_path;
        for (char& c : target) c = c == ':' ? '/' : c;
        if (target.size() < 4 || (target.substr(target.size() - 4) != ".bmp" && target.substr(target.size() - 4) != ".BMP"))
            target += ".BMP";
        std::filesystem::create_directories(std::filesystem::path(target).parent_path());
        testkit::write_file(target, bmp);

        read_quadrant(0, 0, 0, 0, 1);  // returns: the flight goes on

        EXPECT_EQ(landuse[1][50], 1000) << b.what;
        const auto log = testkit::read_lines("Error.out");
        ASSERT_EQ(log.size(), 1u) << b.what;
        EXPECT_EQ(log[0].rfind("Skipped the custom texture ", 0), 0u) << log[0];
        EXPECT_NE(log[0].find("broken"), std::string::npos) << log[0];
    }
}
