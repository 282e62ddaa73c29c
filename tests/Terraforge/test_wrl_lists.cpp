// The world editor's airport and navaid lists: lists written into a planet
// folder of the test's own, read by the editor, sorted and written back and
// read again; the record insert and delete rules; the runway designators,
// the identifier search, water flattening and the object builder's sharing.
#include "KQ_FILE.h"
#include "KQ_FILE_nav.h"
#include "KQ_GEO.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"
#include "WRL_PROCS.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace testkit;
namespace fs = std::filesystem;

namespace {

wrl_set_struct& es = terraforge::set;

struct apt_def {
    std::string id, name;
    int runways;
    float twr_lat, twr_lon;  // 0, 0: no tower line
    float sta_lat, sta_lon;  // 0, 0: no ramp line
};

// "apt.dat" of these airports: runway k of an airport is numbered
// "0k" + its letter, at the airport's latitude + k / 1000.
std::string apt_text(const std::vector<apt_def>& apts, const std::string& header = "Test airports")
{
    std::ostringstream s;
    s << "I\n600 " << header << "\n";
    float lat = 34.0f;
    for (const apt_def& a : apts) {
        s << "1 1000 1 0 " << a.id << " " << a.name << "\n";
        for (int k = 0; k < a.runways; ++k)
            s << "10 " << lat + k * 0.001f << " -117.5 0" << (k + 1) << "x  90.00 5000 0.0 0.0 100 1111111\n";
        if (a.twr_lat != 0) s << "14 " << a.twr_lat << " " << a.twr_lon << " 30.00 Tower Viewpoint Location\n";
        if (a.sta_lat != 0) s << "15 " << a.sta_lat << " " << a.sta_lon << " 45.00 Custom Starting Location\n";
        lat += 0.01f;
    }
    s << "99\n";
    return s.str();
}

const char* const k_nav_header = "I\n600 Test navaids\n";

class WrlLists : public testing::Test {
protected:
    std::string earth;

    void SetUp() override
    {
        mnw_program = MNW_TERRAFORGE;
        terraforge::set_one_square_region();  // as the program's start-up
        MACIBM_open_streams();
        mnw.planet = 0;
        mnw.custom_scene_path[0] = 0;
        earth = (fs::current_path() / "lists").string() + "/earth/";
        fs::remove_all(fs::current_path() / "lists");
        fs::create_directories(earth + "+30-120");
        C_to_C(earth.c_str(), ear_path);
        C_to_C((fs::current_path() / "lists" / "Custom Scenery").string().append("/").c_str(), cus_path);
        es.map_lat_file = 33;
        es.map_lon_file = -119;
        es.apt_dirty = es.nav_dirty = 0;
        put_nav(std::string(k_nav_header) + "99\n");
    }
    void TearDown() override { mnw_program = MNW_AVIMBER; }

    void put_apt(const std::string& text) const { std::ofstream(earth + "apt.dat", std::ios::trunc) << text; }
    void put_nav(const std::string& text) const { std::ofstream(earth + "nav.dat", std::ios::trunc) << text; }
    std::vector<std::string> apt_lines() const { return read_lines(earth + "apt.dat"); }
    std::vector<std::string> nav_lines() const { return read_lines(earth + "nav.dat"); }
    size_t log_size() const { return fs::exists("Error.out") ? size_t(fs::file_size("Error.out")) : 0; }
    int runways_of(int a) const { return apt_hi_ind[a] - apt_lo_ind[a] + 1; }
};

int count_prefix(const std::vector<std::string>& lines, const std::string& p)
{
    int n = 0;
    for (const std::string& l : lines) n += l.rfind(p, 0) == 0 ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(WrlLists, AirportsAreWrittenByNameWithoutRegardToCaseWithAllTheirRecords)
{
    put_apt(apt_text({{"ZULU", "Zulu Field", 3, 34.001f, -117.501f, 34.002f, -117.502f},
                      {"ALFA", "alpha strip", 1, 34.011f, -117.499f, 0, 0},
                      {"MIKE", "Mike Town", 2, 0, 0, 34.021f, -117.498f}},
                     "Our own header text"));
    init_planet();
    ASSERT_EQ(apt_wrl_max, 2);
    ASSERT_EQ(rwy_wrl_max, 5);
    es.apt_dirty = 1;
    write_anything(204);
    EXPECT_EQ(es.apt_dirty, 0);

    const std::vector<std::string> lines = apt_lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "I");
    EXPECT_EQ(lines[1], "600 Our own header text");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines.back(), "99");
    std::vector<std::string> names;
    for (const std::string& l : lines)
        if (l.rfind("1 ", 0) == 0) names.push_back(l.substr(l.size() - 10));
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "lpha strip");
    EXPECT_EQ(names[1], " Mike Town");
    EXPECT_EQ(names[2], "Zulu Field");
    EXPECT_EQ(count_prefix(lines, ""), int(lines.size()));
    EXPECT_EQ(count_prefix(lines, "10 "), 6);
    EXPECT_EQ(count_prefix(lines, "14 "), 2);
    EXPECT_EQ(count_prefix(lines, "15 "), 2);

    // read again: each airport with its own runways, tower and ramp
    init_planet();
    ASSERT_EQ(apt_wrl_max, 2);
    struct expect { const char* id; int runways; float first_lat; float twr_lat; float sta_lat; };
    const expect want[3] = {{"ALFA", 1, 34.01f, 34.011f, 0.0f}, {"MIKE", 2, 34.02f, 0.0f, 34.021f},
                            {"ZULU", 3, 34.0f, 34.001f, 34.002f}};
    for (int a = 0; a < 3; ++a) {
        SCOPED_TRACE(want[a].id);
        EXPECT_STREQ(apt_id[a], want[a].id);
        EXPECT_EQ(runways_of(a), want[a].runways);
        EXPECT_NEAR(rwy_lat[apt_lo_ind[a]], want[a].first_lat, 1e-5);
        EXPECT_NEAR(apt_twr_lat[a], want[a].twr_lat, 1e-5);
        EXPECT_NEAR(apt_sta_lat[a], want[a].sta_lat, 1e-5);
        for (int r = apt_lo_ind[a]; r <= apt_hi_ind[a]; ++r)
            EXPECT_EQ(rwy_numstr[r][1], char('1' + r - apt_lo_ind[a]));
    }
}

TEST_F(WrlLists, ATowerNearLatitudeZeroGetsNoLine)
{
    // a field by the equator whose tower sits at latitude 0.005
    put_apt("I\n600 h\n1 10 1 0 EQTR Equator\n10 0.006 10.0 09x 90.00 5000 0.0 0.0 100 1111111\n"
            "14 0.005 10.001 30.00 Tower Viewpoint Location\n99\n");
    init_planet();
    EXPECT_NEAR(apt_twr_lat[0], 0.005f, 1e-6);
    write_anything(204);
    EXPECT_EQ(count_prefix(apt_lines(), "14 "), 0);
}

TEST_F(WrlLists, TowerAndRampStayNearTheFirstRunway)
{
    put_apt("I\n600 h\n1 10 1 0 FAR1 Far\n10 34.0 -117.0 09x 90.00 5000 0.0 0.0 100 1111111\n"
            "14 34.5 -117.0 30.00 Tower Viewpoint Location\n15 34.0 -116.0 45.00 Custom Starting Location\n99\n");
    init_planet();
    EXPECT_NEAR(apt_twr_lat[0], 34.04f, 1e-5);
    EXPECT_NEAR(apt_sta_lon[0], -116.96f, 1e-5);
}

// (A record before the first airport refuses the whole list as garbled:
// the real program's run tests that.)
TEST_F(WrlLists, UnknownCodesAreLeftOutAndLogged)
{
    put_apt("I\n600 h\n"
            "1 10 1 0 ONE1 One\n10 34.0 -117.0 09x 90.00 5000 0.0 0.0 100 1111111\n"
            "17 a record of some other kind 1 2 3\n"
            "1 10 1 0 TWO2 Two\n10 34.1 -117.0 18x 180.00 5000 0.0 0.0 100 1111111\n99\n");
    const size_t before = log_size();
    init_planet();
    EXPECT_EQ(apt_wrl_max, 1);
    EXPECT_EQ(rwy_wrl_max, 1);
    EXPECT_EQ(runways_of(0), 1);
    EXPECT_STREQ(apt_id[1], "TWO2");
    const std::string log = file_from("Error.out", std::streamoff(before));
    EXPECT_NE(log.find("A record of unknown type 17 is left out:"), std::string::npos);
}

TEST_F(WrlLists, NavaidsSortByTypeThenNameWithCaseAndDuplicatesAreReportedAndKept)
{
    put_nav(std::string(k_nav_header) +
            "3 34.0 -117.0 1000.0 11420 0.0 ALF  alpha\n"
            "3 34.0 -117.0 1000.0 11420 0.0 ZUL  Zulu\n"
            "2 34.1 -117.1 1000.0 350 0.0 NDB  Beacon\n"
            "3 34.2 -117.2 1000.0 11500 0.0 TWN  Twin VOR\n"
            "3 34.2 -117.2 1000.0 11500 0.0 TWN  Twin VOR\n"
            "6 34.0 -117.0 1000.0 10970 300058.00 IQSB Glide\n"
            "99\n");
    put_apt(apt_text({}));
    init_planet();
    ASSERT_EQ(nav_wrl_max, 5);
    const size_t before = log_size();
    es.nav_dirty = 1;
    write_anything(205);
    EXPECT_EQ(es.nav_dirty, 0);

    const std::vector<std::string> lines = nav_lines();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[1], "600 Test navaids");
    EXPECT_EQ(lines[2].substr(0, 2), "2 ");
    EXPECT_NE(lines[3].find("Twin VOR"), std::string::npos);
    EXPECT_NE(lines[4].find("Twin VOR"), std::string::npos);
    EXPECT_NE(lines[5].find("Zulu"), std::string::npos);  // upper case before lower
    EXPECT_NE(lines[6].find("alpha"), std::string::npos);
    EXPECT_NE(lines[7].find("300058.00"), std::string::npos);  // the glide slope's packed heading
    EXPECT_EQ(lines[8], "99");

    const std::vector<std::string> log = read_lines("Error.out");
    const std::string added = file_from("Error.out", std::streamoff(before));
    int dup = 0;
    for (size_t at = added.find("duplicate NAVAID ID TWN  found! (type=3, nav_frq=11500, nav_name=Twin VOR)");
         at != std::string::npos; at = added.find("duplicate NAVAID ID", at + 1))
        ++dup;
    EXPECT_EQ(dup, 2);
    EXPECT_NE(added.find("Found duplicate NAVAIDs!"), std::string::npos);
    EXPECT_NE(added.find("You should delete whicehver ones are the copies you do not want!"), std::string::npos);

    // the table is sorted in memory and stays packed
    EXPECT_EQ(nav_wrl_max, 5);
    EXPECT_EQ(nav_type[0], 2);
    EXPECT_STREQ(nav_name[5], "Glide");
    EXPECT_EQ(nav_type[6], 0);
}

TEST_F(WrlLists, InsertAndDeleteKeepEveryAirportsRunways)
{
    put_apt(apt_text({{"AAAA", "First", 2, 0, 0, 0, 0},
                      {"BBBB", "Second", 4, 0, 0, 0, 0},
                      {"CCCC", "Third", 3, 0, 0, 0, 0}}));
    init_planet();
    ASSERT_EQ(rwy_wrl_max, 8);

    // deleting the airport with four runways removes all four
    es.apt_index = 1;
    adddel_aptrwy(1, 0, 0);
    EXPECT_EQ(apt_wrl_max, 1);
    EXPECT_EQ(rwy_wrl_max, 4);
    EXPECT_STREQ(apt_id[1], "CCCC");
    EXPECT_EQ(runways_of(1), 3);
    EXPECT_EQ(apt_lo_ind[1], 2);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(rwy_numstr[apt_lo_ind[1] + k][1], char('1' + k));

    // inserting in front of the selected airport: one runway "xxx", 2000 by 100
    es.apt_index = 1;
    adddel_aptrwy(1, 1, 0);
    ASSERT_EQ(apt_wrl_max, 2);
    EXPECT_STREQ(apt_name[1], "Untitled");
    EXPECT_STREQ(apt_id[1], "0000");
    ASSERT_EQ(runways_of(1), 1);
    const int r = apt_lo_ind[1];
    EXPECT_STREQ(rwy_numstr[r], "xxx");
    EXPECT_EQ(rwy_len[r], 2000.0f);
    EXPECT_EQ(rwy_width[r], 100.0f);
    int one[2] = {1, 1};
    EXPECT_EQ(rwy_code[r], lgts_to_code(112, one, one, one));
    EXPECT_EQ(rwy_code[r], 1222222);
    EXPECT_STREQ(apt_id[2], "CCCC");
    EXPECT_EQ(runways_of(2), 3);
    EXPECT_EQ(apt_lo_ind[2], r + 1);
    EXPECT_EQ(rwy_numstr[apt_lo_ind[2]][1], '1');
    EXPECT_EQ(runways_of(0), 2);

    // an airport's only runway stays; a second one can go
    es.apt_index = 1;
    es.rwy_index = r;
    adddel_aptrwy(10, 0, 0);
    EXPECT_EQ(runways_of(1), 1);
    es.apt_index = 0;
    es.rwy_index = 1;
    adddel_aptrwy(10, 0, 0);
    EXPECT_EQ(runways_of(0), 1);
    EXPECT_EQ(apt_lo_ind[1], 1);
    EXPECT_EQ(rwy_wrl_max, 4);
}

TEST_F(WrlLists, AfterTheSortInsertsStillFindEachAirportsRunways)
{
    put_apt(apt_text({{"ZZZZ", "zed", 2, 0, 0, 0, 0}, {"AAAA", "ay", 1, 0, 0, 0, 0}, {"MMMM", "em", 3, 0, 0, 0, 0}}));
    init_planet();
    write_anything(204);
    // runway ranges follow the airport order again
    EXPECT_EQ(apt_lo_ind[0], 0);
    for (int a = 1; a <= apt_wrl_max; ++a) EXPECT_EQ(apt_lo_ind[a], apt_hi_ind[a - 1] + 1);
    es.apt_index = 1;  // in front of "em"
    adddel_aptrwy(1, 1, 0);
    // the new airport's placeholder identifier is refused at the save:
    // the designer gives it one
    int added = -1;
    for (int a = 0; a <= apt_wrl_max; ++a)
        if (std::strcmp(apt_id[a], "0000") == 0) added = a;
    ASSERT_GE(added, 0);
    std::strcpy(apt_id[added], "NEW1");
    write_anything(204);
    init_planet();
    ASSERT_EQ(apt_wrl_max, 3);
    const char* ids[4] = {"AAAA", "MMMM", "NEW1", "ZZZZ"};
    const int counts[4] = {1, 3, 1, 2};
    for (int a = 0; a < 4; ++a) {
        EXPECT_STREQ(apt_id[a], ids[a]);
        EXPECT_EQ(runways_of(a), counts[a]) << a;
    }
}

TEST_F(WrlLists, Exactly17999AirportsRead)
{
    std::ostringstream s;
    s << "I\n600 h\n";
    for (int a = 0; a < 17999; ++a) s << "1 10 0 0 A" << a % 1000 << " Field\n";
    s << "99\n";
    put_apt(s.str());
    init_planet();
    EXPECT_EQ(apt_wrl_max, 17998);
}

TEST_F(WrlLists, OneAirportMoreEndsTheProgram)
{
    std::ostringstream s;
    s << "I\n600 h\n";
    for (int a = 0; a < 18000; ++a) s << "1 10 0 0 A" << a % 1000 << " Field\n";
    s << "99\n";
    put_apt(s.str());
    EXPECT_EXIT(init_planet(), testing::ExitedWithCode(1), "");
    EXPECT_NE(get_file("Error.out").find("Too many airports in apt.dat file!"), std::string::npos);
}

TEST_F(WrlLists, RunwayDesignatorsWithoutBlanks)
{
    struct rwy_case { const char* num; const char* end1; const char* end2; };
    const rwy_case cases[] = {{"09L", "09L", "27R"}, {"36 ", "36 ", "18"}, {"04C", "04C", "22C"},
                              {"xxx", "xxx", "xxx"}, {"18R", "18R", "36L"}, {"05x", "05x", "23x"}};
    for (const rwy_case& c : cases) {
        std::memcpy(rwy_numstr[7], c.num, 4);
        char e1[8] = {}, e2[8] = {};
        get_rway_strings(7, e1, e2);
        EXPECT_STREQ(e1, c.end1) << c.num;
        EXPECT_STREQ(e2, c.end2) << c.num;
    }
}

TEST_F(WrlLists, AnIdentifierSharedByTwoAirportsFindsTheOneNearerTheOrigin)
{
    put_apt("I\n600 h\n"
            "1 10 0 0 DUPE Far\n10 40.0 40.0 09x 90.00 5000 0.0 0.0 100 1111111\n"
            "1 10 0 0 DUPE Near\n10 3.0 4.0 09x 90.00 5000 0.0 0.0 100 1111111\n"
            "1 10 0 0 DUPE Tie\n10 4.0 3.0 09x 90.00 5000 0.0 0.0 100 1111111\n"
            "1 10 0 0 SOLO Solo\n10 50.0 50.0 09x 90.00 5000 0.0 0.0 100 1111111\n99\n");
    init_planet();
    int index = -1;
    EXPECT_EQ(get_index_from_id("DUPE", 1, &index), 1);
    EXPECT_EQ(index, 1);  // 5 degrees from 0, 0; the tie at the same distance comes later
    EXPECT_EQ(get_index_from_id("SOLO", 1, &index), 1);
    EXPECT_EQ(index, 3);
    index = -1;
    EXPECT_EQ(get_index_from_id("NONE", 1, &index), 0);
    EXPECT_EQ(get_index_from_id("DUPE", 3, &index), 0);  // airports only
    EXPECT_EQ(index, -1);
}

TEST_F(WrlLists, WaterFlatteningLowersEachWetQuadToItsLowestCorner)
{
    put_apt(apt_text({}));
    init_planet();  // no square: flat sea
    for (int i = 0; i <= 150; ++i)
        for (int j = 0; j <= 200; ++j) {
            landuse[i][j] = 7;
            planexyz[i][j][1] = 20;
        }
    EXPECT_EQ(flatten_water(), 0);  // a dry square
    EXPECT_EQ(planexyz[40][60][1], 20.0f);

    // a lake quad whose corners lie at 10, 12, 11 and 15 m; a quad is wet
    // when any of its corners is water, so the four quads around the lake
    // node are levelled too
    landuse[40][60] = 14;
    planexyz[40][60][1] = 10;
    planexyz[40][61][1] = 12;
    planexyz[41][61][1] = 11;
    planexyz[41][60][1] = 15;
    EXPECT_EQ(flatten_water(), 1);
    for (int i = 39; i <= 41; ++i)
        for (int j = 59; j <= 61; ++j) EXPECT_EQ(planexyz[i][j][1], 10.0f) << i << " " << j;
    // a node of no wet quad keeps its height
    EXPECT_EQ(planexyz[38][60][1], 20.0f);
    EXPECT_EQ(planexyz[42][60][1], 20.0f);
    EXPECT_EQ(flatten_water(), 0);
}

TEST_F(WrlLists, BlocksOfTwoHeightsShareOneObjectAndKeepTheirValues)
{
    mnw.mas_max = mnw.obj_max = mnw.pol_max = -1;
    const int a = build_obs(-117.5f, 34.5f, 120.0f, 0.0f, "block", 2, 0, 0);
    const int b = build_obs(-117.4f, 34.6f, 600.0f, 0.0f, "block", 2, 0, 0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(mnw.obj_max, 0);
    EXPECT_EQ(mnw.mas_max, 1);
    EXPECT_EQ(obj_typ[a], 2);
    EXPECT_FLOAT_EQ(mas_xyzpsi[0][3], 120.0f);
    EXPECT_FLOAT_EQ(mas_xyzpsi[1][3], 600.0f);
    EXPECT_FLOAT_EQ(mas_xyzpsi[1][0], -117.4f);
    EXPECT_FLOAT_EQ(mas_xyzpsi[1][2], 34.6f);
    // with a height the key carries its tens of metres
    const int c = build_obs(-117.4f, 34.6f, 0.0f, 125.0f, "block", 2, 0, 0);
    EXPECT_NE(c, a);
    EXPECT_STREQ(obj_path[c], "block12");
    // reuse_master: the last master shows the other object
    build_obs(-117.3f, 34.7f, 45.0f, 0.0f, "missing.obj", 8, 1, 0);
    EXPECT_EQ(mnw.mas_max, 2);
    EXPECT_EQ(obj_typ[mas_obj[2]], 8);
    EXPECT_FLOAT_EQ(mas_xyzpsi[2][3], 45.0f);
}

// The map's local frame is centred on the edited square: positions worked
// out on a sphere of the planet's radius, tangent at the square's centre.
TEST_F(WrlLists, TheLocalFrameIsCentredOnTheSquare)
{
    init_con_constants();
    struct frame_case { int planet; float lat0, lon0; double radius; };
    for (frame_case c : {frame_case{0, 33, -119, 6378145.0}, frame_case{1, -3, 40, 3396200.0}}) {
        SCOPED_TRACE(c.planet);
        mnw.planet = c.planet;
        es.map_lat_file = c.lat0;
        es.map_lon_file = c.lon0;
        read_terrain(1);
        // the region is the square, named by its corner
        EXPECT_EQ(env.lat_ref, c.lat0);
        EXPECT_EQ(env.lon_ref, c.lon0);
        const double phi0 = (c.lat0 + 0.5) * kq_degtorad, d = 0.1 * kq_degtorad;
        float x, y, z;
        xyz_with_latlonel(&x, &y, &z, c.lat0 + 0.5, c.lon0 + 0.5, 0.0);
        EXPECT_NEAR(x, 0.0, 0.05);
        EXPECT_NEAR(y, 0.0, 0.05);
        EXPECT_NEAR(z, 0.0, 0.05);
        // a tenth of a degree east along the centre's parallel
        xyz_with_latlonel(&x, &y, &z, c.lat0 + 0.5, c.lon0 + 0.6, 0.0);
        EXPECT_NEAR(x, c.radius * std::cos(phi0) * std::sin(d), 0.5);
        // a tenth of a degree north along the centre's meridian: north is -z,
        // and the sphere falls away below the tangent plane
        xyz_with_latlonel(&x, &y, &z, c.lat0 + 0.6, c.lon0 + 0.5, 0.0);
        EXPECT_NEAR(x, 0.0, 0.05);
        EXPECT_NEAR(z, -c.radius * std::sin(d), 0.5);
        EXPECT_NEAR(y, -c.radius * (1.0 - std::cos(d)), 0.5);
        // and back
        float la, lo, el;
        latlonel_with_xyz(&la, &lo, &el, 1000.0, 0.0, -2000.0);
        xyz_with_latlonel(&x, &y, &z, la, lo, el);
        EXPECT_NEAR(x, 1000.0, 0.5);
        EXPECT_NEAR(z, -2000.0, 0.5);
    }
    mnw.planet = 0;
}

TEST_F(WrlLists, PickingANavaidElsewhereMovesToItsSquareOnce)
{
    put_apt(apt_text({}));
    init_planet();
    es.edit_mode = 205;
    mnw.map_bound_x1 = 382;
    mnw.map_bound_y1 = 52;
    mnw.map_bound_x2 = 982;
    mnw.map_bound_y2 = 697;
    mnw.now_dragging = 0;
    terraforge::o_name[0] = 0;
    std::strcpy(nav_name[7], "Far VOR");
    move_to_right_file(7, 35.3f, -116.2f);
    EXPECT_EQ(es.map_lat_file, 35.0f);
    EXPECT_EQ(es.map_lon_file, -117.0f);
    EXPECT_EQ(mnw.map_zoom, 20.0f);
    EXPECT_FLOAT_EQ(mnw.map_scale, 645.0f * 20.0f);
    EXPECT_FLOAT_EQ(mnw.map_os_x, -116.2f - 600.0f * 0.5f / (645.0f * 20.0f));
    EXPECT_FLOAT_EQ(mnw.map_os_z, 35.3f - 645.0f * 0.5f / (645.0f * 20.0f));
    EXPECT_STREQ(terraforge::o_name, "Far VOR");

    // the same navaid again: nothing moves
    mnw.map_zoom = 3;
    move_to_right_file(7, 35.3f, -116.2f);
    EXPECT_EQ(mnw.map_zoom, 3.0f);
    // while the mouse button is held nothing happens either
    std::strcpy(nav_name[8], "Other VOR");
    mnw.now_dragging = 1;
    move_to_right_file(8, 20.0f, 20.0f);
    EXPECT_EQ(es.map_lat_file, 35.0f);
    EXPECT_STREQ(terraforge::o_name, "Far VOR");
    mnw.now_dragging = 0;
}

// Identifiers of every length from one to the field's four, as typed in the
// editor (no trailing blanks) and as the data kit writes them: written and
// read again, each keeps all its letters (a shorter one gains the trailing
// blanks of its field) and its name keeps all of its own. The data kit's
// own airport and navaid lists run through the same round trip.
TEST_F(WrlLists, IdentifiersOfEveryLengthKeepTheirLettersAndTheirNames)
{
    struct rec { int type; std::string id, name; };
    std::vector<rec> apts, navs;
    for (const char* id : {"A", "AB", "ABC", "ABCD", "Q1  ", "X"})
        apts.push_back({1, id, std::string("Field ") + id});
    int k = 0;
    for (const char* id : {"D", "DS", "DSG", "DSGN", "QB  "})
        navs.push_back({k++ % 2 ? 3 : 2, id, std::string("DESIGNER ") + id});
    // the data kit's lists, read by the editor
    const std::string kit = std::string(QUENMARK_PROGRAM_FOLDER) + "Resources/Earth nav data/";
    fs::copy_file(kit + "apt.dat", earth + "apt.dat", fs::copy_options::overwrite_existing);
    fs::copy_file(kit + "nav.dat", earth + "nav.dat", fs::copy_options::overwrite_existing);
    init_planet();
    ASSERT_GE(apt_wrl_max, 1);
    ASSERT_GE(nav_wrl_max, 1);
    for (int a = 0; a <= apt_wrl_max; ++a) apts.push_back({1, apt_id[a], apt_name[a]});
    for (int n = 0; n <= nav_wrl_max; ++n) navs.push_back({nav_type[n], nav_id[n], nav_name[n]});

    // every one in the tables, then written and read again
    std::ostringstream apt, nav;
    apt << "I\n600 h\n";
    nav << k_nav_header;
    float lat = 33.1f;
    for (size_t a = 0; a < apts.size(); ++a) {
        apt << "1 100 0 0 ZZZZ placeholder\n10 " << lat << " -118.5 09x 90.00 5000 0.0 0.0 100 1111111\n";
        lat += 0.001f;
    }
    for (const rec& r : navs) nav << r.type << " 33.5 -118.5 1000.0 338 0.0 ZZZZ placeholder\n";
    apt << "99\n";
    nav << "99\n";
    put_apt(apt.str());
    put_nav(nav.str());
    init_planet();
    ASSERT_EQ(apt_wrl_max + 1, int(apts.size()));
    ASSERT_EQ(nav_wrl_max + 1, int(navs.size()));
    // names that sort as the table stands, so the order survives the sort
    for (size_t a = 0; a < apts.size(); ++a) {
        std::snprintf(apt_id[a], APT_ID_LEN, "%s", apts[a].id.c_str());
        std::snprintf(apt_name[a], APT_NAME_LEN, "%03d %s", int(a), apts[a].name.c_str());
    }
    for (size_t n = 0; n < navs.size(); ++n) {
        std::snprintf(nav_id[n], NAV_WRL_ID_LEN, "%s", navs[n].id.c_str());
        std::snprintf(nav_name[n], NAV_NAME_LEN, "%03d %s", int(n), navs[n].name.c_str());
    }
    write_anything(204);
    write_anything(205);
    init_planet();
    ASSERT_EQ(apt_wrl_max + 1, int(apts.size()));
    ASSERT_EQ(nav_wrl_max + 1, int(navs.size()));
    auto padded = [](std::string id) { return id.append(4 - std::min<size_t>(4, id.size()), ' '); };
    auto named = [](size_t at, const std::string& name) {
        char s[64];
        std::snprintf(s, sizeof s, "%03d %s", int(at), name.c_str());
        return std::string(s).substr(0, 38);
    };
    for (size_t a = 0; a < apts.size(); ++a) {
        SCOPED_TRACE("airport '" + apts[a].id + "'");
        EXPECT_EQ(std::string(apt_id[a]), padded(apts[a].id));
        EXPECT_EQ(std::string(apt_name[a]), named(a, apts[a].name));
    }
    std::vector<std::pair<std::string, std::string>> want, got;
    for (size_t n = 0; n < navs.size(); ++n) {
        want.emplace_back(padded(navs[n].id), named(n, navs[n].name));
        got.emplace_back(nav_id[n], nav_name[n]);
    }
    std::sort(want.begin(), want.end(), [](auto& x, auto& y) { return x.second < y.second; });
    std::sort(got.begin(), got.end(), [](auto& x, auto& y) { return x.second < y.second; });
    EXPECT_EQ(got, want);
}

// A navaid or an airport without an identifier would not come back as it
// was (the navaid with its name's first letters as one, the airport list
// not read at all): the save is refused with an alert naming it, the old
// list stays on disc and the table as it was.
TEST_F(WrlLists, ARecordWithoutAnIdentifierIsNamedAndItsListIsNotWritten)
{
    struct row {
        const char* kind;
        int32_t list;
        const char* file;
        const char* name;
    };
    const row rows[] = {{"navaid", 205, "nav.dat", "DESIGNER NDB"}, {"airport", 204, "apt.dat", "DESIGNER FIELD"}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.kind);
        put_nav(std::string(k_nav_header) + "3 34.0 -117.0 1000.0 11420 0.0 ALF  alpha\n99\n");
        put_apt(apt_text({{"ALFA", "alpha strip", 1, 0, 0, 0, 0}}));
        init_planet();
        ASSERT_EQ(nav_wrl_max, 0);
        ASSERT_EQ(apt_wrl_max, 0);
        const std::string before = get_file(earth + r.file);
        const bool navaid = r.list == 205;
        if (navaid) {
            nav_wrl_max = 1;
            nav_type[1] = 2;
            std::memcpy(nav_id[1], "    ", 5);
            std::snprintf(nav_name[1], NAV_NAME_LEN, "%s", r.name);
            es.nav_dirty = 1;
        } else {
            apt_wrl_max = 1;
            std::memcpy(apt_id[1], "    ", 5);
            std::snprintf(apt_name[1], APT_NAME_LEN, "%s", r.name);
            apt_lo_ind[1] = rwy_wrl_max + 1;
            apt_hi_ind[1] = rwy_wrl_max;
            es.apt_dirty = 1;
        }
        const size_t log_before = log_size();
        write_anything(r.list);
        const std::string added = file_from("Error.out", std::streamoff(log_before));
        EXPECT_NE(added.find(std::string("This ") + r.kind + " has no identifier:"), std::string::npos) << added;
        EXPECT_NE(added.find(r.name), std::string::npos) << added;
        EXPECT_EQ(get_file(earth + r.file), before);
        EXPECT_EQ(navaid ? es.nav_dirty : es.apt_dirty, 1);
        EXPECT_EQ(navaid ? nav_wrl_max : apt_wrl_max, 1);
        EXPECT_STREQ(navaid ? nav_name[1] : apt_name[1], r.name);
    }
}

// Saving the airport list sorts it by name: the selected airport and its
// selected runway stay selected in their new places.
TEST_F(WrlLists, SavingTheAirportListKeepsTheSelectedAirportAndRunway)
{
    put_apt(apt_text({{"ZULU", "Zulu Field", 3, 0, 0, 0, 0},
                      {"ALFA", "alpha strip", 1, 0, 0, 0, 0},
                      {"MIKE", "Mike Town", 2, 0, 0, 0, 0}}));
    init_planet();
    es.apt_index = 0;  // ZULU
    es.rwy_index = apt_lo_ind[0] + 1;
    const float rwy_lat_before = rwy_lat[es.rwy_index];
    write_anything(204);
    EXPECT_STREQ(apt_id[es.apt_index], "ZULU");
    EXPECT_EQ(es.apt_index, 2);
    EXPECT_EQ(rwy_lat[es.rwy_index], rwy_lat_before);
    EXPECT_GE(es.rwy_index, apt_lo_ind[es.apt_index]);
    EXPECT_LE(es.rwy_index, apt_hi_ind[es.apt_index]);
}
