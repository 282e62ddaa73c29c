// The world editor's object, airport and navaid panels run in this process
// on the test display, the mouse state set by each test: objects selected,
// added, deleted and given another object file; the runway number clean-up,
// the packed thresholds kept frame after frame, the default tower, the
// runway order and the runway drag; navaids added, deleted and picked on
// the map, and the glide slope's packed heading.
#include "KQ_BTN.h"
#include "KQ_FILE.h"
#include "KQ_FILE_nav.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"
#include "WRL_MAP.h"
#include "WRL_PANELS.h"
#include "WRL_PROCS.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

wrl_set_struct& es = terraforge::set;
namespace tf = terraforge;
namespace fs = std::filesystem;

// The map at `zoom` with (lat, lon) in the middle of the map box.
void view(float zoom, float lat, float lon)
{
    mnw.map_zoom = zoom;
    mnw.map_scale = (mnw.map_bound_y2 - mnw.map_bound_y1) * zoom;
    const float cx = (mnw.map_bound_x1 + mnw.map_bound_x2) * 0.5f, cy = (mnw.map_bound_y1 + mnw.map_bound_y2) * 0.5f;
    mnw.map_os_z = lat - (cy - mnw.map_bound_y1) / mnw.map_scale;
    mnw.map_os_x = lon - (cx - mnw.map_bound_x1) / (mnw.map_scale * std::cos(lat * 3.14159265f / 180.0f));
}

// The editor on the square N34 W118 in edit mode `mode`, the map box of
// that mode showing the whole square, no mouse.
bool editor(int32_t mode)
{
    mnw_program = MNW_TERRAFORGE;
    tf::set_one_square_region();
    if (!testkit::open_english_shell()) return false;
    setenv("QUENMARK_AUTO_OK", "1", 1);
    MACIBM_open_streams();
    init_con_constants();
    tf::set_start_values();
    mnw.planet = 0;
    mnw.top_win = 0;
    mnw.menu_up = -1;
    es.edit_mode = mode;
    es.map_lat_file = 34.0f;
    es.map_lon_file = -118.0f;
    env.lat_ref = 34.0f;  // the map's geodesy works around the square
    env.lon_ref = -118.0f;
    mnw.map_bound_x1 = (mode == 204 || mode == 205) ? 382.0f : 285.0f;
    mnw.map_bound_y1 = mode == 204 ? 253.0f : 52.0f;
    mnw.map_bound_x2 = 982.0f;
    mnw.map_bound_y2 = 697.0f;
    view(1.0f, 34.5f, -117.5f);
    mnw.mouse_clicked = mnw.now_dragging = 0;
    mnw.mx = mnw.my = 0;
    es.map_dirty = es.apt_dirty = es.nav_dirty = 0;
    return true;
}

// The mouse over (lat, lon) of the map.
void mouse_at(float lat, float lon)
{
    mnw.my = tf::ret_y(lat);
    mnw.mx = tf::ret_x(lon, lat);
}

// One frame of a panel with a click at the mouse, then the button up.
template <typename F>
void click(F panel)
{
    mnw.mouse_clicked = 1;
    mnw.now_dragging = 1;
    panel();
    mnw.mouse_clicked = 0;
    mnw.now_dragging = 0;
}

template <typename F>
void click_at(float x, float y, F panel)
{
    mnw.mx = x;
    mnw.my = y;
    click(panel);
}

// ---------------------------------------------------------------- objects

class WrlObjects : public testing::Test {
protected:
    std::string objects;  // the custom scenery's object folder, ending in '/'
    void SetUp() override
    {
        NEED_WINDOW(editor(201));
        const fs::path root = fs::current_path() / "panel_scenery";
        fs::create_directories(root / "custom objects");
        C_to_C((root.string() + "/").c_str(), mnw.custom_scene_path);
        objects = root.string() + "/custom objects/";
        mnw.mas_max = mnw.obj_max = mnw.pol_max = -1;
        std::memset(obj_path, 0, sizeof obj_path);
        es.mas_index = 0;
        es.units = 425;
    }
    // A master of built-in type `type` placed straight through the builder.
    int place(int type, float lat, float lon, float value)
    {
        const std::string name = std::to_string(type);
        build_obs(lon, lat, value, 0.0f, name.c_str(), type, 0, 0);
        return mnw.mas_max;
    }
    int place_custom(const std::string& file, float lat, float lon, float heading)
    {
        build_obs(lon, lat, heading, 0.0f, (objects + file).c_str(), 8, 0, 0);
        return mnw.mas_max;
    }
};

TEST_F(WrlObjects, WithNoObjectsADeleteDoesNothingAndABlockStartsAtHeightZero)
{
    es.obj_mode = -2;
    mouse_at(34.5f, -117.5f);
    click(handle_obs);
    EXPECT_EQ(mnw.mas_max, -1);
    EXPECT_EQ(es.map_dirty, 1);  // every click in the map marks the square

    es.obj_mode = 2;
    click(handle_obs);
    ASSERT_EQ(mnw.mas_max, 0);
    EXPECT_EQ(es.mas_index, 0);
    EXPECT_EQ(mas_xyzpsi[0][3], 0.0f);
    EXPECT_EQ(obj_typ[mas_obj[0]], 2);
    EXPECT_NEAR(mas_xyzpsi[0][2], 34.5f, 1e-4f);
    EXPECT_NEAR(mas_xyzpsi[0][0], -117.5f, 1e-4f);
}

TEST_F(WrlObjects, ANewObjectTakesTheHeightOfTheLastAndACustomOneTheLastModel)
{
    place(2, 34.4f, -117.6f, 120.0f);
    es.obj_mode = 3;  // another type: the height is still the last master's
    mouse_at(34.6f, -117.4f);
    click(handle_obs);
    ASSERT_EQ(mnw.mas_max, 1);
    EXPECT_EQ(mas_xyzpsi[1][3], 120.0f);
    EXPECT_EQ(obj_typ[mas_obj[1]], 3);

    // a custom object: no turn, the model of the last custom master, or
    // "un-selected" without one
    es.obj_mode = 8;
    click(handle_obs);
    ASSERT_EQ(mnw.mas_max, 2);
    EXPECT_STREQ(obj_path[mas_obj[2]], "un-selected");
    place_custom("hangar.obj", 34.3f, -117.3f, 45.0f);
    place(2, 34.2f, -117.2f, 80.0f);
    click(handle_obs);
    ASSERT_EQ(mnw.mas_max, 5);
    EXPECT_EQ(mas_xyzpsi[5][3], 0.0f);
    EXPECT_EQ(mas_obj[5], mas_obj[3]);
}

TEST_F(WrlObjects, SelectionMovesToTheNearestAndDeletingKeepsItInTheTable)
{
    const float lats[3] = {34.2f, 34.5f, 34.8f};
    for (int k = 0; k < 3; ++k) place(2 + k, lats[k], -117.5f, 100.0f + float(k));
    // the nearest by degrees, longitude and latitude alike
    es.obj_mode = 0;
    mouse_at(34.62f, -117.5f);
    click(handle_obs);
    EXPECT_EQ(es.mas_index, 1);
    mas_xyzpsi[2][0] = -117.37f;  // 0.107 degree away with the cosine, 0.13 without
    mas_xyzpsi[2][2] = 34.62f;
    EXPECT_EQ(tf::obs_nearest(34.62f, -117.5f), 1);
    mas_xyzpsi[2][0] = -117.5f;
    mas_xyzpsi[2][2] = 34.8f;

    // move: the held button drags the selection
    es.obj_mode = -1;
    mouse_at(34.49f, -117.49f);
    click(handle_obs);
    mnw.now_dragging = 1;
    mouse_at(34.45f, -117.45f);
    handle_obs();
    mnw.now_dragging = 0;
    EXPECT_NEAR(mas_xyzpsi[1][2], 34.45f, 1e-4f);
    EXPECT_NEAR(mas_xyzpsi[1][0], -117.45f, 1e-4f);

    // delete the middle one: the next one takes its number
    es.obj_mode = -2;
    click(handle_obs);
    ASSERT_EQ(mnw.mas_max, 1);
    EXPECT_EQ(es.mas_index, 1);
    EXPECT_EQ(mas_xyzpsi[1][2], 34.8f);
    EXPECT_EQ(mas_xyzpsi[1][3], 102.0f);
    EXPECT_EQ(obj_typ[mas_obj[1]], 4);
    // delete the last one: the selection stays inside the table
    mouse_at(34.8f, -117.5f);
    click(handle_obs);
    EXPECT_EQ(mnw.mas_max, 0);
    EXPECT_EQ(es.mas_index, 0);
    click(handle_obs);
    EXPECT_EQ(mnw.mas_max, -1);
    EXPECT_EQ(es.mas_index, -1);
}

TEST_F(WrlObjects, TheHeightFieldWorksInFeetOrMetres)
{
    place(2, 34.5f, -117.5f, 100.0f);
    es.mas_index = 0;
    es.obj_mode = 0;
    // the field of 4 digits at (110, 250): a click above a digit adds one
    // in its place, below subtracts one
    const float units_x = 145.0f, tens_x = 135.0f, up = 256.0f;
    es.units = 425;
    click_at(units_x, up, handle_obs);
    EXPECT_EQ(mas_xyzpsi[0][3], 101.0f);

    // metres: 101 ft shows as 30.78 m; one metre more is stored in feet
    es.units = 426;
    click_at(units_x, up, handle_obs);
    EXPECT_NEAR(mas_xyzpsi[0][3], (101.0f * 0.3048f + 1.0f) / 0.3048f, 0.01f);
    // from 0: four clicks on the tens give 40 m, 131.2 ft
    mas_xyzpsi[0][3] = 0.0f;
    for (int k = 0; k < 4; ++k) click_at(tens_x, up, handle_obs);
    EXPECT_NEAR(mas_xyzpsi[0][3], 131.2336f, 0.001f);
    // a frame without a click leaves the stored feet exactly as they are
    mas_xyzpsi[0][3] = 100.0f;
    mnw.mx = mnw.my = 0;
    handle_obs();
    EXPECT_EQ(mas_xyzpsi[0][3], 100.0f);
}

// The pixels of the height field's box, drawn by `draw` on a cleared window.
template <typename F>
std::vector<unsigned char> field_pixels(F draw)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    draw();
    glFinish();
    std::vector<unsigned char> px(60 * 24 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(104, 240, 60, 24, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

TEST_F(WrlObjects, InMetresAHundredFeetShowAsThirty)
{
    place(2, 34.5f, -117.5f, 100.0f);
    es.mas_index = 0;
    es.obj_mode = 0;
    es.units = 426;
    mnw.mx = mnw.my = 0;
    const auto shown = field_pixels([] { handle_obs(); });
    EXPECT_EQ(mas_xyzpsi[0][3], 100.0f);
    auto field = [](float v) {
        return field_pixels([v] {
            float x = v;
            BTN_float(66, 110, 250, &x, 4, 0, 0, mnw.text[26], "");
        });
    };
    EXPECT_EQ(shown, field(30.0f));
    EXPECT_NE(shown, field(31.0f));
    EXPECT_NE(shown, field(100.0f));
}

TEST_F(WrlObjects, AnotherFileChangesOnlyThatObject)
{
    const int a = place_custom("hangar.obj", 34.3f, -117.3f, 45.0f);
    const int b = place_custom("hangar.obj", 34.4f, -117.4f, 90.0f);
    ASSERT_EQ(mas_obj[a], mas_obj[b]);
    const int before = mas_obj[b];
    ASSERT_EQ(tf::obs_set_custom_file(a, (objects + "tower.obj").c_str()), 1);
    EXPECT_EQ(std::string(obj_path[mas_obj[a]]), objects + "tower.obj");
    EXPECT_EQ(obj_typ[mas_obj[a]], 8);
    EXPECT_EQ(mas_obj[b], before);
    EXPECT_EQ(mnw.mas_max, 1);  // no new master
    EXPECT_EQ(mas_xyzpsi[a][3], 45.0f);
    EXPECT_EQ(mas_xyzpsi[a][2], 34.3f);
    // back to the first model: found by its path, no new object
    const int objects_before = mnw.obj_max;
    ASSERT_EQ(tf::obs_set_custom_file(a, (objects + "hangar.obj").c_str()), 1);
    EXPECT_EQ(mas_obj[a], before);
    EXPECT_EQ(mnw.obj_max, objects_before);
    // a file outside the custom objects folder could not be written back
    EXPECT_EQ(tf::obs_set_custom_file(a, (fs::current_path() / "elsewhere.obj").string().c_str()), 0);
    EXPECT_EQ(mas_obj[a], before);
}

TEST_F(WrlObjects, AFullTableRefusesTheAddition)
{
    place(2, 34.5f, -117.5f, 10.0f);
    mnw.mas_max = MAS_WRL_DIM - 1;
    es.obj_mode = 2;
    mouse_at(34.6f, -117.6f);
    click(handle_obs);
    EXPECT_EQ(mnw.mas_max, MAS_WRL_DIM - 1);
    EXPECT_EQ(testkit::log_tail(4)[0], "There is no room for another object in this scenery file!");
    // a new model with no object slot left is refused too
    mnw.mas_max = 0;
    mnw.obj_max = OBJ_WRL_DIM - 1;
    es.obj_mode = 3;
    click(handle_obs);
    EXPECT_EQ(mnw.mas_max, 0);
    mnw.obj_max = 0;
}

// ---------------------------------------------------------------- airports

// One airport (index 0) with the given runways, its first runway at N34.5
// W117.5, selected; o_name set so that the panel stays on this square.
void airport(const std::vector<std::string>& numbers)
{
    apt_wrl_max = 0;
    std::memset(apt_name[0], 0, APT_NAME_LEN);
    std::strcpy(apt_name[0], "Panel Field");
    std::strcpy(apt_id[0], "KPNL");
    apt_h[0] = 1000.0f;
    apt_twr_lat[0] = apt_twr_lon[0] = apt_sta_lat[0] = apt_sta_lon[0] = 0.0f;
    apt_lo_ind[0] = 0;
    apt_hi_ind[0] = int32_t(numbers.size()) - 1;
    rwy_wrl_max = apt_hi_ind[0];
    for (size_t k = 0; k < numbers.size(); ++k) {
        int v[2] = {1, 1}, l[2] = {1, 1}, a[2] = {1, 1};
        rwy_store(int32_t(k), 34.5f + 0.01f * float(k), -117.5f, numbers[k].c_str(), 90.0f, 5000.0f, 0.0f, 0.0f,
                  100.0f, lgts_to_code(RWY_TEX_ASPHALT, v, l, a));
    }
    es.apt_index = 0;
    es.rwy_index = 0;
    std::snprintf(tf::o_name, sizeof tf::o_name, "%s", apt_name[0]);
}

class WrlAirports : public testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(editor(204));
    }
};

TEST(WrlRunwayNumber, TheCleanUpMapsTheTypedCharacters)
{
    struct row {
        const char* typed;
        const char* kept;
    };
    const row rows[] = {
        {"18l", "18l"}, {"09 ", "090"}, {"18M", "18R"}, {"xxx", "xxx"}, {"1BA", "19C"},
        {"dkq", "LCL"}, {"swy", "xRx"}, {"36C", "36C"}, {"27-", "27-"},
    };
    for (const row& r : rows) {
        char num[4];
        std::memcpy(num, r.typed, 4);
        tf::rwy_clean_number(num);
        EXPECT_STREQ(num, r.kept) << r.typed;
    }
}

TEST(WrlRunwayNumber, ThresholdsPackIntoOneNumber)
{
    EXPECT_FLOAT_EQ(tf::rwy_pack(500.0f, 300.0f), 500.03f);
    EXPECT_FLOAT_EQ(tf::rwy_pack(500.7f, 300.0f), 500.03f);  // whole feet at the numbered end
    float a = 0, b = 0;
    tf::rwy_unpack(500.03f, &a, &b);
    EXPECT_EQ(a, 500.0f);
    EXPECT_EQ(b, 300.0f);
}

TEST_F(WrlAirports, PackedFieldsSurviveFramesOfUnpackingAndPacking)
{
    struct row {
        float first, other, tolerance;
    };
    for (const row r : {row{50, 300, 0}, row{1023, 999, 0}, row{2047, 300, 1}, row{7, 4095, 0}}) {
        SCOPED_TRACE(r.first);
        airport({"09x"});
        rwy_disp[0] = tf::rwy_pack(r.first, r.other);
        rwy_blast[0] = tf::rwy_pack(r.other, r.first);
        for (int k = 0; k < 100; ++k) handle_apt();
        float a = 0, b = 0;
        tf::rwy_unpack(rwy_disp[0], &a, &b);
        EXPECT_EQ(a, r.first);
        EXPECT_NEAR(b, r.other, r.tolerance);
        tf::rwy_unpack(rwy_blast[0], &a, &b);
        EXPECT_EQ(a, r.other);
        EXPECT_NEAR(b, r.first, r.tolerance);
    }
}

TEST_F(WrlAirports, ATaxiwayLosesVasiAndApproachLightsAndCopiesItsRunwayLights)
{
    airport({"xxx"});
    int v[2] = {2, 3}, l[2] = {1, 4}, a[2] = {3, 5};
    rwy_code[0] = lgts_to_code(113, v, l, a);
    handle_apt();
    int tex = 0;
    code_to_lgts(&tex, v, l, a, rwy_code[0]);
    EXPECT_EQ(tex, 113);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 0);
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(a[1], 0);
    EXPECT_EQ(l[0], 1);
    EXPECT_EQ(l[1], 1);

    // a turn surface the list cannot show stays as read
    rwy_code[0] = lgts_to_code(RWY_TEX_TAXI_1, v, l, a);
    for (int k = 0; k < 3; ++k) handle_apt();
    code_to_lgts(&tex, v, l, a, rwy_code[0]);
    EXPECT_EQ(tex, RWY_TEX_TAXI_1);
}

TEST_F(WrlAirports, TheTowerAtTheOriginGoesNorthOfTheFirstRunway)
{
    airport({"09x"});
    apt_sta_lat[0] = 34.6f;
    apt_sta_lon[0] = -117.6f;
    handle_apt();
    EXPECT_FLOAT_EQ(apt_twr_lat[0], 34.501f);
    EXPECT_FLOAT_EQ(apt_twr_lon[0], -117.5f);
    EXPECT_EQ(apt_sta_lat[0], 34.6f);
    EXPECT_EQ(apt_sta_lon[0], -117.6f);
}

TEST_F(WrlAirports, RunwaysComeBeforeTaxiwaysLongestFirst)
{
    airport({"xxx", "09x", "18x"});
    rwy_len[0] = 9000.0f;  // the taxiway is the longest of all
    rwy_len[1] = 4000.0f;
    rwy_len[2] = 6000.0f;
    es.rwy_index = 0;
    handle_apt();
    EXPECT_STREQ(rwy_numstr[0], "18x");
    EXPECT_STREQ(rwy_numstr[1], "09x");
    EXPECT_STREQ(rwy_numstr[2], "xxx");
    EXPECT_EQ(es.rwy_index, 2);  // the selection went with the taxiway
    EXPECT_EQ(rwy_len[2], 9000.0f);
    EXPECT_EQ(rwy_numstr[RWY_WRL_DIM - 1][0], 0);  // no copy left in the exchange slot
}

TEST_F(WrlAirports, ARunwayDraggedOnTheMapBecomesTheSelection)
{
    airport({"09x", "18x"});
    rwy_len[1] = 4000.0f;
    view(100.0f, 34.5f, -117.5f);
    handle_apt();
    // the list's second row selects the second runway
    click_at(60, 318, handle_apt);
    ASSERT_EQ(es.rwy_index, 1);
    // press on the first runway's centre on the map
    tf::dragging_twr = tf::dragging_sta = tf::dragging_rwy = 0;
    tf::x_twr_pix = tf::y_twr_pix = tf::x_sta_pix = tf::y_sta_pix = -100.0f;
    mouse_at(rwy_lat[0], rwy_lon[0]);
    mnw.now_dragging = 1;
    float lat[4], lon[4], ele[4];
    tf::plot_build_rwy(0, 0, lat, lon, ele, 0);
    tf::plot_build_rwy(0, 1, lat, lon, ele, 0);
    mnw.now_dragging = 0;
    EXPECT_EQ(es.rwy_index, 0);
    handle_apt();
    EXPECT_EQ(es.rwy_index, 0);
}

TEST_F(WrlAirports, AnAirportsOnlyRunwayStays)
{
    airport({"09x"});
    click_at(250, 456, handle_apt);  // delete runway
    EXPECT_EQ(apt_hi_ind[0], 0);
    EXPECT_EQ(rwy_wrl_max, 0);
    click_at(120, 456, handle_apt);  // add runway
    EXPECT_EQ(apt_hi_ind[0], 1);
    EXPECT_EQ(es.apt_dirty, 1);
}

// ---------------------------------------------------------------- navaids

void navaid(int n, int type, float lat, float lon, const char* id, float hdng = 0.0f, int frq = 0)
{
    nav_type[n] = type;
    nav_lat[n] = lat;
    nav_lon[n] = lon;
    nav_h[n] = 100.0f;
    nav_hdng[n] = hdng;
    nav_frq[n] = frq;
    std::memset(nav_id[n], 0, NAV_WRL_ID_LEN);
    std::memset(nav_name[n], 0, NAV_NAME_LEN);
    std::snprintf(nav_id[n], NAV_WRL_ID_LEN, "%s", id);
    std::snprintf(nav_name[n], NAV_NAME_LEN, "%s navaid", id);
    nav_wrl_max = intmax2(nav_wrl_max, n);
}

class WrlNavaids : public testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(editor(205));
        std::memset(nav_type, 0, sizeof nav_type);
        nav_wrl_max = -1;
        navaid(0, 2, 34.2f, -117.2f, "NDB", 0.0f, 362);
        navaid(1, 3, 34.3f, -117.3f, "VOR1", 0.0f, 11420);
        navaid(2, 3, 34.4f, -117.4f, "VOR2");
        navaid(3, 6, 34.5f, -117.5f, "GS", 300123.0f, 10930);
        tf::nav_typ = 2;
        es.nav_index = 0;
    }
    void select(int n)
    {
        es.nav_index = n;
        tf::nav_typ = nav_type[n];
        std::snprintf(tf::o_name, sizeof tf::o_name, "%s", nav_name[n]);
    }
};

TEST(WrlGlideSlope, TheHeadingAndAngleArePackedInOneNumber)
{
    float h = 0, a = 0;
    tf::nav_gs_split(300123.0f, &h, &a);
    EXPECT_EQ(h, 123.0f);
    EXPECT_FLOAT_EQ(a, 3.0f);
    EXPECT_EQ(tf::nav_gs_pack(123.0f, 2.5f), 250123.0f);
    EXPECT_EQ(tf::nav_gs_pack(45.0f, 3.0f), 300045.0f);
}

TEST_F(WrlNavaids, TheAngleFieldRepacksTheGlideSlope)
{
    select(3);
    handle_nav();
    EXPECT_EQ(nav_hdng[3], 300123.0f);
    // the angle field of 4 digits with 2 decimals at (325, 130): the ones
    // down once, the tenths up five times
    click_at(340, 128, handle_nav);
    for (int k = 0; k < 5; ++k) click_at(350, 136, handle_nav);
    EXPECT_EQ(nav_hdng[3], 250123.0f);
    EXPECT_EQ(nav_frq[3], 10930);

    // seen through another filter the packed value is left alone
    tf::nav_typ = 4;
    for (int k = 0; k < 3; ++k) handle_nav();
    EXPECT_EQ(nav_hdng[3], 250123.0f);
}

TEST_F(WrlNavaids, ATypeWithoutNavaidsKeepsTheSelectedNavaidsFields)
{
    select(1);
    tf::nav_typ = 9;  // no markers
    mnw.mx = mnw.my = 0;
    handle_nav();
    EXPECT_EQ(es.nav_index, 1);  // no list pulls the selection into a run
    // the latitude field still edits the VOR: 7 digits, 5 decimals at (295,
    // 330); the first decimal up
    click_at(295 + 25, 336, handle_nav);
    EXPECT_NEAR(nav_lat[1], 34.4f, 1e-4f);
    EXPECT_EQ(nav_frq[1], 11420);
    // a filter with navaids lists its run: the selection moves into it
    tf::nav_typ = 6;
    mnw.mx = mnw.my = 0;
    handle_nav();
    EXPECT_EQ(es.nav_index, 3);
}

TEST_F(WrlNavaids, AddingPutsTheNewNavaidAfterItsType)
{
    // after the last VOR
    ASSERT_EQ(tf::nav_add(3), 3);
    EXPECT_EQ(nav_type[3], 3);
    EXPECT_STREQ(nav_name[3], "Untitled");
    EXPECT_STREQ(nav_id[3], "    ");
    EXPECT_EQ(nav_type[4], 6);
    EXPECT_EQ(nav_hdng[4], 300123.0f);
    EXPECT_EQ(nav_wrl_max, 4);
    EXPECT_EQ(es.nav_index, 3);
    // a type with none goes to slot 1
    ASSERT_EQ(tf::nav_add(7), 1);
    EXPECT_EQ(nav_type[1], 7);
    EXPECT_EQ(nav_type[0], 2);
    EXPECT_STREQ(nav_id[2], "VOR1");
    EXPECT_EQ(nav_wrl_max, 5);
    // through the button, of the filter's type
    tf::nav_typ = 2;
    click_at(110, 690, handle_nav);
    EXPECT_EQ(nav_type[1], 2);
    EXPECT_EQ(nav_wrl_max, 6);
    EXPECT_EQ(nav_type[NAV_WRL_DIM - 1], 0);
}

TEST_F(WrlNavaids, AFullTableRefusesAndADeleteLeavesNoCopy)
{
    navaid(NAV_WRL_DIM - 2, 3, 34.1f, -117.1f, "LAST");
    EXPECT_EQ(tf::nav_add(3), -1);
    EXPECT_EQ(nav_wrl_max, NAV_WRL_DIM - 2);
    EXPECT_EQ(testkit::log_tail(4)[0], "There is no room for another NAVAID!");
    nav_type[NAV_WRL_DIM - 2] = 0;
    nav_wrl_max = 3;

    select(1);
    click_at(250, 690, handle_nav);
    EXPECT_EQ(nav_wrl_max, 2);
    EXPECT_STREQ(nav_id[1], "VOR2");
    EXPECT_STREQ(nav_id[2], "GS");
    EXPECT_EQ(nav_type[3], 0);
    EXPECT_EQ(nav_name[3][0], 0);
    EXPECT_EQ(nav_type[NAV_WRL_DIM - 1], 0);
}

TEST_F(WrlNavaids, AMapClickPicksTheNearestNavaidInsideTheSquare)
{
    navaid(4, 8, 34.001f, -118.02f, "OUT");  // west of the square, nearest to the click
    select(0);
    mouse_at(34.01f, -117.99f);
    click(handle_nav);
    EXPECT_EQ(es.nav_index, 3);  // the glide slope at 34.5, -117.5 is the nearest inside
    EXPECT_EQ(tf::nav_typ, 6);   // the filter follows the pick
    select(3);
    mouse_at(34.21f, -117.21f);
    click(handle_nav);
    EXPECT_EQ(es.nav_index, 0);
    EXPECT_EQ(tf::nav_typ, 2);
    handle_nav();  // a frame of the beacon's fields keeps its frequency code
    EXPECT_EQ(nav_frq[0], 362);
    EXPECT_EQ(es.nav_dirty, 1);
    // the empty square has nothing to pick
    es.map_lat_file = 40.0f;
    EXPECT_EQ(tf::nav_pick(40.5f, -117.5f), -1);
}

}  // namespace
