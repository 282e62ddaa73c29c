// The world editor's scenery reading: files of each version built here byte
// by byte (and the data kit's sample square), read from folders of the
// test's own; where a square is found, what each version fills, objects,
// texture names, the flat sea of a missing square, and damaged files that
// must open view-only with one alert instead of ending the program.
#include "KQ_FILE.h"
#include "KQ_FILE_nav.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"
#include "WRL_PROCS.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace testkit;
namespace fs = std::filesystem;

namespace {

wrl_set_struct& es = terraforge::set;
// Grid intervals, not node counts: with both edges a square has 151 x 201 = 30,351 nodes, hence
// the loops that include kI and kJ.
constexpr int kI = 150, kJ = 200;

// A scenery file put together field by field.
struct env_file {
    std::vector<unsigned char> b;
    // The mark and version take five bytes, so the nodes start at byte 5; tests that damage a file
    // in place count from there.
    explicit env_file(int32_t version)
    {
        b.push_back('i');
        i32(version);
    }
    void i32(int32_t v)
    {
        unsigned char c[4];
        std::memcpy(c, &v, 4);
        b.insert(b.end(), c, c + 4);
    }
    void f32(float v)
    {
        unsigned char c[4];
        std::memcpy(c, &v, 4);
        b.insert(b.end(), c, c + 4);
    }
    void u8(unsigned char v) { b.push_back(v); }
    void name(const std::string& s)
    {
        // The field starts as 150 zeros, so a shorter name ends in a zero; one of 150 characters
        // or more would have none.
        std::vector<unsigned char> f(150, 0);
        std::memcpy(f.data(), s.data(), std::min<size_t>(s.size(), 150));
        b.insert(b.end(), f.begin(), f.end());
    }
    // A regular mesh: node (i, j) at code row j x 9999 / 200, column
    // i x 9999 / 150, elevation elev(i, j) m, state of land use use(i, j)
    // with the whole texture unturned and body id body.
    template <class E, class U>
    void nodes(E elev, U use, int body = 0)
    {
        // Rows are the outer loop and columns the inner, ten bytes a node, so node (i, j) starts
        // at 5 + (j x 151 + i) x 10.
        for (int j = 0; j <= kJ; ++j)
            for (int i = 0; i <= kI; ++i) {
                // Both positions share one integer, the row in the upper digits: node (75, 100)
                // gives 4999.5 for each, rounded to 5000, so the code is 50005000. The largest,
                // 99999999, still fits int32_t.
                i32(int32_t(std::lround(j * 9999.0 / kJ)) * 10000 + int32_t(std::lround(i * 9999.0 / kI)));
                // Adding 10000 keeps heights below sea level positive, and the high byte goes
                // first: 100 m becomes 10100, bytes 39 and 116.
                const int e = int(elev(i, j)) + 10000;
                u8((unsigned char)(e / 256));
                u8((unsigned char)(e % 256));
                // Decimal digits hold the parts: body 2 with land use 7 is 2400007. A use of
                // 100000 or more would spill into the digits above.
                i32(body * 1000000 + 400000 + use(i, j));
            }
    }
    void flat_nodes(int use = 7) { nodes([](int, int) { return 100; }, [use](int, int) { return use; }); }
    // Version 6: positions and elevation as floats.
    void float_nodes(float lat0, float lon0)
    {
        for (int j = 0; j <= kJ; ++j)
            for (int i = 0; i <= kI; ++i) {
                f32(lat0 + float(j) / kJ);
                f32(lon0 + float(i) / kI);
                f32(float(i + j));
                i32(40000 + 1);  // the old layout: rotation at the ten-thousands
            }
    }
    // The 99 closes the list, so an empty one is only that number. A negative code marks the last
    // point of a line.
    void coded_list(const std::vector<int32_t>& codes)
    {
        for (int32_t c : codes) i32(c);
        i32(99);
    }
    // Points here are two plain floats and a letter, nine bytes each: 'c' where the line goes on,
    // 'e' at its last point. The closing record has the same shape, so an empty list takes nine
    // bytes rather than four.
    void taxi_list(const std::vector<std::pair<float, float>>& pts)
    {
        for (size_t k = 0; k < pts.size(); ++k) {
            f32(pts[k].first);
            f32(pts[k].second);
            u8(k + 1 == pts.size() ? 'e' : 'c');
        }
        f32(99);
        f32(99);
        u8('g');
    }
    // Index 4, counted from the start of this call, is the taxi list with its own layout. A call
    // for three after the roads therefore writes coded lists only, and a call for six covers the
    // lists of version 650.
    void empty_lists(int n)
    {
        for (int k = 0; k < n; ++k) {
            if (k == 4) taxi_list({});
            else coded_list({});
        }
    }
};

class WrlRead : public testing::Test {
protected:
    std::string root, earth, custom;

    // Sends the reader to a folder tree of the test's own through the global ear_path and
    // cus_path. The tree is emptied first because a square left by an earlier test could be found
    // in place of the one under test.
    void SetUp() override
    {
        terraforge::set_one_square_region();  // as the program's start-up
        MACIBM_open_streams();
        mnw.planet = 0;
        mnw.custom_scene_path[0] = 0;
        root = (fs::current_path() / "world").string() + "/";
        fs::remove_all(root);
        earth = root + "earth/";
        custom = root + "Custom Scenery/";
        fs::create_directories(earth + "+30-120");
        fs::create_directories(custom);
        C_to_C(earth.c_str(), ear_path);
        C_to_C(custom.c_str(), cus_path);
        es.map_lat_file = 33;
        es.map_lon_file = -119;
    }
    void TearDown() override { mnw.custom_scene_path[0] = 0; }

    // The folder +30-120 covers ten degrees: 33 and -119 are rounded down to 30 and -120, as 34
    // and -118 are for the sample square.
    std::string in_custom(const std::string& folder) const { return custom + folder + "/Earth nav data/+30-120/+33-119.env"; }
    std::string in_earth() const { return earth + "+30-120/+33-119.env"; }
    void put(const std::string& path, const env_file& f) const
    {
        fs::create_directories(fs::path(path).parent_path());
        write_file(path, f.b);
    }
    // A version-650 square: flat land, no objects, empty lists.
    env_file plain(int use = 7) const
    {
        // The order is fixed: nodes, objects closed by 99, then six lists. Texture names may
        // follow, so a test can append them to the result.
        env_file f(650);
        f.flat_nodes(use);
        f.i32(99);
        f.empty_lists(6);
        return f;
    }
    size_t log_size() const { return fs::exists("Error.out") ? size_t(fs::file_size("Error.out")) : 0; }
    std::string log_from(size_t at) const { return file_from("Error.out", std::streamoff(at)); }
};

}  // namespace

TEST_F(WrlRead, ACustomFolderComesBeforeThePlanetsAndTheFirstByNameWins)
{
    // Three different land uses tell which file was read. The later name is written first, so
    // order of creation cannot explain the result.
    put(in_earth(), plain(9));
    put(in_custom("b site"), plain(8));
    put(in_custom("a site"), plain(5));
    EXPECT_EQ(read_terrain(1), 1);
    EXPECT_EQ(std::string(mnw.custom_scene_path), custom + "a site/");
    EXPECT_EQ(landuse[10][10], 5);

    fs::remove_all(custom + "a site");
    fs::remove_all(custom + "b site");
    EXPECT_EQ(read_terrain(1), 1);
    // The path is emptied, not left at the deleted folder, when the square comes from the planet's
    // own files.
    EXPECT_STREQ(mnw.custom_scene_path, "");
    EXPECT_EQ(landuse[10][10], 9);
}

// The search goes on past the refused file instead of stopping there: land use 9 comes from the
// planet's folder, not 5 from the custom one.
TEST_F(WrlRead, AFileOfAnotherVersionCountsAsAbsent)
{
    env_file odd = plain(5);
    odd.b[1] = 100;  // version 100
    put(in_custom("a site"), odd);
    put(in_earth(), plain(9));
    EXPECT_EQ(read_terrain(1), 1);
    EXPECT_STREQ(mnw.custom_scene_path, "");
    EXPECT_EQ(landuse[3][3], 9);
}

TEST_F(WrlRead, NodesDecodeToPositionsElevationsAndStates)
{
    env_file f(650);
    // Elevations run from -200 to 150 m, so negative ones are tried too, and the remainder keeps
    // land uses within 0 to 96.
    f.nodes([](int i, int j) { return i - j; }, [](int i, int) { return i % 97; }, 2);
    f.i32(99);
    f.empty_lists(6);
    put(in_custom("a"), f);
    ASSERT_EQ(read_terrain(1), 1);
    struct node_case { int i, j; };
    for (node_case n : {node_case{0, 0}, {75, 100}, {150, 200}, {3, 190}}) {
        // The tolerance is one code step; rounding costs up to half of that. The middle row is
        // stored as 5000 and reads as 5000 / 9999 = 0.50005 instead of 0.5.
        EXPECT_NEAR(terraforge::planelat[n.i][n.j], 33.0 + n.j / 200.0, 1.0 / 9999.0) << n.i << " " << n.j;
        EXPECT_NEAR(terraforge::planelon[n.i][n.j], -119.0 + n.i / 150.0, 1.0 / 9999.0) << n.i << " " << n.j;
        EXPECT_EQ(planexyz[n.i][n.j][1], float(n.i - n.j));
        EXPECT_EQ(landuse[n.i][n.j], n.i % 97);
        EXPECT_EQ(ter_body_id[n.i][n.j], 2);
    }
    // the border is pinned on the square's edges
    EXPECT_EQ(terraforge::planelat[40][200], 34.0f);
    EXPECT_EQ(terraforge::planelon[150][40], -118.0f);
    // the whole view of the new square
    EXPECT_EQ(mnw.map_zoom, 1.0f);
    EXPECT_EQ(mnw.map_os_z, 33.0f);
    EXPECT_EQ(mnw.map_os_x, -119.0f);
    EXPECT_EQ(es.map_tex_app, -49);
    EXPECT_EQ(es.map_dirty, 0);
}

TEST_F(WrlRead, EachVersionFillsItsOwnLists)
{
    // Same form as the node codes: the road point is at 33 + 5000 / 9999, about 33.50005, the
    // river point at about 33.20002.
    const int32_t road = 50005000, river = 20002000;
    // 650: six lists
    env_file v650(650);
    v650.flat_nodes();
    v650.i32(99);
    v650.coded_list({road, -road - 1});
    v650.empty_lists(3);  // trails, railroads, power lines
    v650.taxi_list({{33.5f, -118.5f}, {33.6f, -118.4f}});
    v650.coded_list({-river});
    put(in_custom("a"), v650);
    ASSERT_EQ(read_terrain(1), 1);
    EXPECT_NEAR(geo_roads[0][0], 33.5f, 1e-4);
    // Element 8 of a point is 1 when the line goes on, -999 at its last point and 0 where nothing
    // is stored. The sign of the code, or the taxi letter, decides between the first two.
    EXPECT_EQ(geo_roads[0][8], 1.0f);
    EXPECT_EQ(geo_roads[1][8], -999.0f);
    EXPECT_EQ(geo_taxilines[0][8], 1.0f);
    EXPECT_EQ(geo_taxilines[1][8], -999.0f);
    EXPECT_FLOAT_EQ(geo_taxilines[1][1], -118.4f);
    EXPECT_EQ(geo_rivers[0][8], -999.0f);
    EXPECT_NEAR(geo_rivers[0][0], 33.2f, 1e-4);

    // 631: five lists, the rivers stay empty
    env_file v631(631);
    v631.flat_nodes();
    v631.i32(99);
    v631.coded_list({road});
    v631.empty_lists(3);
    v631.taxi_list({{33.5f, -118.5f}});
    put(in_custom("a"), v631);
    ASSERT_EQ(read_terrain(1), 1);
    EXPECT_EQ(geo_roads[0][8], 1.0f);
    EXPECT_EQ(geo_taxilines[0][8], -999.0f);
    // The read before filled this slot, so 0 shows that a new square clears lists its file lacks.
    EXPECT_EQ(geo_rivers[0][8], 0.0f);
    EXPECT_STREQ(es.texpath[0], "Untitled");

    // 6: no lists; positions and elevations from floats
    env_file v6(6);
    v6.float_nodes(33, -119);
    v6.i32(99);
    put(in_custom("a"), v6);
    ASSERT_EQ(read_terrain(1), 1);
    EXPECT_EQ(geo_roads[0][8], 0.0f);
    EXPECT_FLOAT_EQ(terraforge::planelat[20][30], 33.0f + 30.0f / 200.0f);
    EXPECT_FLOAT_EQ(terraforge::planelon[20][30], -119.0f + 20.0f / 150.0f);
    EXPECT_EQ(planexyz[20][30][1], 50.0f);
    EXPECT_STREQ(mnw.custom_scene_path, (custom + "a/").c_str());
}

TEST_F(WrlRead, ObjectsAfterASkippedTypeFourAreRead)
{
    env_file f(650);
    f.flat_nodes();
    // The three floats must be passed over in full; any left unread would be taken for the next
    // record's type.
    f.i32(4);  // skipped: three floats
    f.f32(33.1f);
    f.f32(-118.9f);
    f.f32(5);
    f.i32(8);
    f.f32(33.25f);
    f.f32(-118.75f);
    f.f32(90);
    f.name("sheds/red shed");
    for (float h : {120.0f, 600.0f}) {  // two blocks of different heights
        f.i32(2);
        f.f32(33.3f);
        f.f32(-118.6f);
        f.f32(h);
    }
    f.i32(99);
    f.empty_lists(6);
    put(in_custom("a"), f);
    ASSERT_EQ(read_terrain(1), 1);
    EXPECT_STREQ(mnw.custom_scene_path, (custom + "a/").c_str());
    // Both maxima are last indexes: three placements, 0 to 2, use two distinct objects, 0 and 1.
    // The type 4 record takes no slot.
    ASSERT_EQ(mnw.mas_max, 2);
    ASSERT_EQ(mnw.obj_max, 1);
    // the custom object: kept although its file is missing
    EXPECT_EQ(obj_typ[mas_obj[0]], 8);
    EXPECT_EQ(std::string(obj_path[mas_obj[0]]), custom + "a/custom objects:sheds/red shed.obj");
    // Longitude is element 0 and latitude element 2, the reverse of the file's order; element 3
    // holds the record's third float, 90 here and the height for a block.
    EXPECT_FLOAT_EQ(mas_xyzpsi[0][0], -118.75f);
    EXPECT_FLOAT_EQ(mas_xyzpsi[0][2], 33.25f);
    EXPECT_FLOAT_EQ(mas_xyzpsi[0][3], 90.0f);
    // the blocks share one object and keep their own heights
    EXPECT_EQ(mas_obj[1], mas_obj[2]);
    EXPECT_EQ(obj_typ[mas_obj[1]], 2);
    EXPECT_FLOAT_EQ(mas_xyzpsi[1][3], 120.0f);
    EXPECT_FLOAT_EQ(mas_xyzpsi[2][3], 600.0f);

    // written back, the missing object's name and place stay in the file
    write_anything(200);
    ASSERT_EQ(read_terrain(1), 1);
    ASSERT_EQ(mnw.mas_max, 2);
    EXPECT_EQ(std::string(obj_path[mas_obj[0]]), custom + "a/custom objects:sheds/red shed.obj");
    EXPECT_FLOAT_EQ(mas_xyzpsi[0][2], 33.25f);
}

TEST_F(WrlRead, TextureNamesForTheFirstSlotsLeaveTheRestUntitled)
{
    env_file f = plain();
    f.name("grass one");
    f.name("Untitled");
    f.name("rock");
    put(in_custom("a"), f);
    // Old names in the slots prove that the defaults after the third come from this read.
    for (int k = 0; k < WRL_SET_TEXPATHS; ++k) std::strcpy(es.texpath[k], "stale");
    ASSERT_EQ(read_terrain(1), 1);
    EXPECT_STREQ(es.texpath[0], "grass one");
    EXPECT_STREQ(es.texpath[1], "Untitled");
    EXPECT_STREQ(es.texpath[2], "rock");
    for (int k = 3; k < WRL_SET_TEXPATHS; ++k) ASSERT_STREQ(es.texpath[k], "Untitled") << k;
}

TEST_F(WrlRead, ASquareWithoutAFileIsFlatSeaWithoutBodies)
{
    env_file f(650);
    // Height 300 and body 3 are loaded first, so the zeros checked later must have been set by the
    // second read.
    f.nodes([](int, int) { return 300; }, [](int, int) { return 7; }, 3);
    f.i32(99);
    f.empty_lists(6);
    put(in_custom("a"), f);
    ASSERT_EQ(read_terrain(1), 1);
    EXPECT_EQ(ter_body_id[5][5], 3);

    es.map_lat_file = 32;  // no file anywhere
    EXPECT_EQ(read_terrain(1), 0);
    EXPECT_STREQ(mnw.custom_scene_path, "");
    for (int i = 0; i <= kI; ++i)
        for (int j = 0; j <= kJ; ++j) {
            ASSERT_EQ(ter_body_id[i][j], 0);
            ASSERT_EQ(landuse[i][j], 15);
            ASSERT_EQ(planexyz[i][j][1], 0.0f);
        }
    EXPECT_FLOAT_EQ(terraforge::planelat[0][100], 32.5f);
    EXPECT_FLOAT_EQ(terraforge::planelon[75][0], -118.5f);
    EXPECT_EQ(planest[4][4][1][1], 1.0f);
}

TEST_F(WrlRead, AnOutOfOrderMeshIsRepairedWithTheBadFileAlert)
{
    env_file f(650);
    f.flat_nodes();
    f.i32(99);
    f.empty_lists(6);
    // node (10, 10) east of node (11, 10)
    const size_t at = 5 + (size_t(10) * (kI + 1) + 10) * 10;
    // Column 12's position goes into column 10's node: 800 against 733 for column 11, which puts
    // the mesh out of order. The byte offset is 5 + (10 x 151 + 10) x 10 = 15205.
    const int32_t code = int32_t(std::lround(10 * 9999.0 / kJ)) * 10000 + int32_t(std::lround(12 * 9999.0 / kI));
    std::memcpy(&f.b[at], &code, 4);
    put(in_custom("a"), f);
    const size_t before = log_size();
    ASSERT_EQ(read_terrain(1), 1);
    EXPECT_NE(log_from(before).find("Bad file!"), std::string::npos);
    EXPECT_LT(terraforge::planelon[10][10], terraforge::planelon[11][10]);
    // a repaired mesh is still editable
    EXPECT_STREQ(mnw.custom_scene_path, (custom + "a/").c_str());
}

// Damaged files: what is read is kept, one alert, the square opens view-only
// so that a partial copy never replaces the file; nothing ends the program.
TEST_F(WrlRead, DamagedFilesOpenViewOnly)
{
    const int32_t road = 50005000;
    // The file is built by make when its turn comes; logged is the phrase its damage must leave in
    // the log.
    struct damage_case {
        const char* what;
        std::function<env_file()> make;
        const char* logged;
    };
    // Keep the land use 98 case last: the two checks after the loop look at the square it leaves.
    // In the first case, 5 + 1000 x 10 + 3 bytes leave a thousand whole nodes and part of the
    // next.
    const damage_case cases[] = {
        {"cut in the nodes", [&] { env_file f = plain(); f.b.resize(5 + 1000 * 10 + 3); return f; },
         "ends before its last node"},
        {"cut in the objects", [&] { env_file f(650); f.flat_nodes(); f.i32(2); f.f32(33.5f); return f; },
         "ends before its last record"},
        {"cut in the lists", [&] { env_file f(650); f.flat_nodes(); f.i32(99); f.coded_list({}); f.i32(road); return f; },
         "ends before its last record"},
        {"a point outside", [&] { env_file f(650); f.flat_nodes(); f.i32(99); f.coded_list({road, 10005000});
                                  f.empty_lists(6); f.b.resize(f.b.size() - 4); return f; },
         "outside the square"},
        {"60,001 roads", [&] {
             env_file f(650);
             f.flat_nodes();
             f.i32(99);
             for (int k = 0; k < GEO_ROADS_DIM + 1; ++k) f.i32(road);
             f.i32(99);
             f.empty_lists(6);
             f.b.resize(f.b.size() - 4);  // the road list was written above
             return f;
         },
         "beyond their list's slots"},
        {"an unterminated object name", [&] {
             env_file f(650);
             f.flat_nodes();
             f.i32(8);
             f.f32(33.5f);
             f.f32(-118.5f);
             f.f32(0);
             // Fills the whole field with letters, leaving no zero to end the name.
             f.b.insert(f.b.end(), 150, 'a');
             f.i32(99);
             f.empty_lists(6);
             return f;
         },
         "does not end within its 150 bytes"},
        {"an object name that climbs out", [&] {
             env_file f(650);
             f.flat_nodes();
             f.i32(8);
             f.f32(33.5f);
             f.f32(-118.5f);
             f.f32(0);
             f.name("../../escape");
             f.i32(99);
             f.empty_lists(6);
             return f;
         },
         "leaves its folder"},
        {"a texture name that climbs out", [&] { env_file f = plain(); f.name("../up"); return f; }, "leaves its folder"},
        {"land use 1500", [&] { env_file f(650); f.nodes([](int, int) { return 0; }, [](int i, int) { return i == 3 ? 1500 % 100000 : 7; });
                                f.i32(99); f.empty_lists(6); return f; },
         "land use outside"},
        {"land use 98", [&] { env_file f(650); f.nodes([](int, int) { return 0; }, [](int i, int) { return i == 3 ? 98 : 7; });
                              f.i32(99); f.empty_lists(6); return f; },
         "land use outside"},
    };
    for (const damage_case& c : cases) {
        SCOPED_TRACE(c.what);
        put(in_custom("a"), c.make());
        const size_t before = log_size();
        EXPECT_EQ(read_terrain(1), 1);
        // The empty custom path marks the view-only square; the repaired mesh in the test above
        // keeps its folder and stays editable.
        EXPECT_STREQ(mnw.custom_scene_path, "");
        const std::string log = log_from(before);
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_NE(log.find("This scenery file is damaged, so it opens for viewing only."), std::string::npos);
    }
    // the land uses that cannot be drawn read as sea; the others stay
    EXPECT_EQ(landuse[3][50], 15);
    EXPECT_EQ(landuse[4][50], 7);
}

TEST_F(WrlRead, TheDataKitsSampleSquareReadsAndWritesBackUnchanged)
{
    const std::string sample = std::string(QUENMARK_PROGRAM_FOLDER) + "Custom Scenery/San Bernardino Example/";
    ASSERT_TRUE(fs::exists(sample + "Earth nav data/+30-120/+34-118.env"));
    // Works on a copy, so the write below does not touch the data kit's own file.
    fs::copy(sample, custom + "San Bernardino Example", fs::copy_options::recursive);
    const std::string file = custom + "San Bernardino Example/Earth nav data/+30-120/+34-118.env";
    const std::vector<unsigned char> before = read_file(file);
    es.map_lat_file = 34;
    es.map_lon_file = -118;
    ASSERT_EQ(read_terrain(1), 1);
    EXPECT_EQ(std::string(mnw.custom_scene_path), custom + "San Bernardino Example/");
    EXPECT_STREQ(es.texpath[0], "ksbd_apron");
    // the hangar is there, with the geometry of its object file
    bool hangar = false;
    for (int m = 0; m <= mnw.mas_max; ++m) {
        const int o = mas_obj[m];
        if (obj_typ[o] != 8) continue;
        hangar = true;
        EXPECT_NE(std::string(obj_path[o]).find("ksbd_hangar.obj"), std::string::npos);
        // The indexes include both ends, so a difference of 4 means five.
        EXPECT_EQ(obj_hi_ind[o] - obj_lo_ind[o], 4);  // five quads
    }
    EXPECT_TRUE(hangar);
    int textured = 0;
    for (int i = 0; i <= kI; ++i)
        for (int j = 0; j <= kJ; ++j) textured += landuse[i][j] == 1000 ? 1 : 0;
    EXPECT_GT(textured, 0);

    // Set by hand so that the 0 after the write is the writer's doing.
    es.map_dirty = 1;
    write_anything(200);
    EXPECT_EQ(es.map_dirty, 0);
    EXPECT_TRUE(read_file(file) == before);
}

TEST_F(WrlRead, OnMarsTheCustomFoldersEarthSquaresAreNotRead)
{
    const std::string mars = root + "mars/";
    // The Mars folder for this square exists but holds no file, so the only candidate is the
    // custom folder's Earth square of the same degrees.
    fs::create_directories(mars + "+30-120");
    C_to_C(mars.c_str(), mar_path);
    put(in_custom("a"), plain(5));
    mnw.planet = 1;
    EXPECT_EQ(read_terrain(1), 0);
    EXPECT_STREQ(mnw.custom_scene_path, "");
    EXPECT_EQ(landuse[10][10], 15);
    mnw.planet = 0;
    // Same file, planet back to 0: it is read now, so only the planet kept it out before.
    EXPECT_EQ(read_terrain(1), 1);
    EXPECT_EQ(landuse[10][10], 5);
}
