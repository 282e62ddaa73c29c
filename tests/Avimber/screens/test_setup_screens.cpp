// The flight set-up screens in the shell's window over the data kit's world
// around KSBD, driven by scripted mouse positions and clicks: the weather
// screen's cloud, rain, storm, wind, runway-condition, pressure and random
// weather rules; the date and time screen; the airport and quick-flight
// screens with the airport diagram and their starts; the globe's airport
// and regional starts; the flight-plan form and the filing of the plan
// when it is left. Screenshots are kept beside the test.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "KQ_BTN.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WINDOWS.h"
#include "WINDOWS_apt.h"
#include "glkit.h"
#include "shellkit.h"
#include "testkit.h"
#include "world_fixture.h"

namespace {

constexpr float ft = 0.3048f;

struct picture : glkit::picture {
    void grab()
    {
        static_cast<glkit::picture&>(*this) =
            glkit::grab(mnw.xres > 0 ? int(mnw.xres) : 1024, mnw.yres > 0 ? int(mnw.yres) : 768);
    }
    const unsigned char* at(float x, float y) const
    {
        return pixel(int((x + mnw.win_x + mnw.xoff) * mnw.xy_scale), int((y + mnw.win_y) * mnw.xy_scale));
    }
    bool is_clear(float x, float y) const
    {
        const unsigned char* p = at(x, y);
        return p && p[0] == 0 && p[1] == 255 && p[2] == 0;
    }
    // pixels of a design rectangle near palette colour c
    std::set<std::pair<int, int>> of_colour(int c, float x1, float y1, float x2, float y2) const
    {
        std::set<std::pair<int, int>> out;
        for (float y = y1; y <= y2; y += 1.0f)
            for (float x = x1; x <= x2; x += 1.0f) {
                const unsigned char* p = at(x, y);
                bool near = p != nullptr;
                for (int k = 0; near && k < 3; ++k)
                    near = std::abs(int(p[k]) - int(std::lround(col_rgb[c][k] * 255.0f))) <= 3;
                if (near) out.insert({int(x), int(y)});
            }
        return out;
    }
    int colours(float x1, float y1, float x2, float y2) const
    {
        std::set<int> seen;
        for (float y = y1; y <= y2; y += 1.0f)
            for (float x = x1; x <= x2; x += 1.0f)
                if (const unsigned char* p = at(x, y)) seen.insert(p[0] << 16 | p[1] << 8 | p[2]);
        return int(seen.size());
    }
};

// The globe's kept values as its first use sets them, facing the given
// angles, which the globe is also asked to keep.
void face_globe(float lon_ang, float lat_ang)
{
    win_wrl = {};
    win_wrl.started = true;
    win_wrl.near_clip = 1.0f;
    win_wrl.far_clip = 10.0f;
    win_wrl.fog_start = 9.0f;
    win_wrl.fog_end = 11.0f;
    win_wrl.lon_ang = lon_ang;
    win_wrl.lat_ang = lat_ang;
    con.circ_psi_rad = lon_ang * con.degtorad;
    con.circ_the_rad = lat_ang * con.degtorad;
    scn.win_zoom = 1.0f;
}

class SetupScreens : public ::testing::Test {
protected:
    static bool shell;
    static int ksbd;
    static void SetUpTestSuite()
    {
        setenv("QUENMARK_AUTO_OK", "1", 1);
        shell = testkit::open_english_shell();
        if (!shell) return;
        world_fixture::quiet_world();
        world_fixture::load_trainer();
        ksbd = world_fixture::load_world_at_ksbd();
        int dx = 0, dy = 0;
        OGL_texbmp(BMP_MAKE_TEXTURE, 205, BMP_RGB_LINEAR, "earth1", &dx, &dy);
        OGL_texbmp(BMP_MAKE_TEXTURE, 206, BMP_RGB_LINEAR, "earth2", &dx, &dy);
    }
    void SetUp() override
    {
        NEED_WINDOW(shell);
        ASSERT_GE(ksbd, 0);
        mnw.planet = 0;
        mnw.prd = 0.05f;
        msc.loc_apt_wrl = ksbd;
        idle();
        BTN_reset();
    }
    void TearDown() override
    {
        if (!shell) return;
        MACIBM_startwind(29, "test");
        MACIBM_startwind(0, "test");
        mnw.planet = 0;
    }
    static void idle()
    {
        mnw.mouse_clicked = 0;
        mnw.now_dragging = 0;
        mnw.mx = mnw.my = -100.0f;
    }
    static void click(float x, float y)
    {
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = 1;
        mnw.now_dragging = 0;
    }
    static void drag(float x, float y)
    {
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = 0;
        mnw.now_dragging = 1;
    }
    // one frame of the open screen on a green background
    static void frame(void (*manage)(), picture* pic = nullptr)
    {
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        manage();
        if (pic) pic->grab();
        idle();
    }
    static float elev_ft() { return apt_h[ksbd] / ft; }
    // A weather state with both layers of type t, low clouds and dry air.
    static void weather(int t0, int t1)
    {
        atm.cld_type[0] = t0;
        atm.cld_type[1] = t1;
        atm.base_h_MSL[0] = 3000.0f * ft;
        atm.tops_h_MSL[0] = 4000.0f * ft;
        atm.base_h_MSL[1] = 10000.0f * ft;
        atm.tops_h_MSL[1] = 11000.0f * ft;
        atm.rain = atm.tstm = 0.0f;
        atm.vis_rep = 10.0f * 1852.0f;
        con.metric_temp = con.metric_press = 0;
    }
};
bool SetupScreens::shell = false;
int SetupScreens::ksbd = -1;

// ---------------------------------------------------------------- screens and screenshots

TEST_F(SetupScreens, EachScreenDrawsItsFrameAndTitleAtTheTableSize)
{
    weather(4, 0);
    std::snprintf(fpl.arr_id_str, sizeof fpl.arr_id_str, "KSBD");
    face_globe(60.0f, 30.0f);  // faces 150 W, the data kit's airports near the left limb
    struct row { int screen; void (*manage)(); int title; float dx, dy; };
    const row rows[] = {
        {2, manage_wrl, 374, 1020, 750}, {3, manage_apt, 350, 787, 485},  {10, manage_tim, 357, 600, 280},
        {12, manage_atm, 359, 1002, 765}, {23, manage_qfl, 368, 1020, 765}, {28, manage_pln, 372, 590, 515},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.screen);
        MACIBM_startwind(r.screen, "test");
        picture pic;
        frame(r.manage, &pic);
        EXPECT_EQ(mnw.top_win, r.screen);
        EXPECT_EQ(mnw.win_dx, r.dx);
        EXPECT_EQ(mnw.win_dy, r.dy);
        EXPECT_STREQ(mnw.wind_name, mnw.text[r.title]);
        EXPECT_FALSE(pic.is_clear(2, 2));
        EXPECT_FALSE(pic.is_clear(r.dx - 3, r.dy - 3));
        if (r.dx < 1020) {
            EXPECT_TRUE(pic.is_clear(r.dx + 3, r.dy / 2));
        }
        pic.save("setup_screen_" + std::to_string(r.screen) + ".bmp");
    }
}

TEST_F(SetupScreens, GlobeShowsThePlanetTexture)
{
    auto centre_patch = [&](float lon_ang, picture* pic) {
        face_globe(lon_ang, 0.0f);
        MACIBM_startwind(2, "test");
        frame(manage_wrl, pic);
    };
    picture a, b;
    centre_patch(0.0f, &a);
    centre_patch(90.0f, &b);
    const float cx = 510, cy = 365;
    // the noise of the texture, lit, not a flat fill
    EXPECT_GT(a.colours(cx - 20, cy - 20, cx + 20, cy + 20), 8);
    EXPECT_FALSE(a.is_clear(cx, cy));
    // turned a quarter, another part of the planet faces the viewer
    int differ = 0;
    for (float y = cy - 20; y <= cy + 20; ++y)
        for (float x = cx - 20; x <= cx + 20; ++x)
            if (std::memcmp(a.at(x, y), b.at(x, y), 3) != 0) ++differ;
    EXPECT_GT(differ, 800);
    // beyond the clipped globe box the panels show, not the planet
    EXPECT_EQ(a.colours(8, 300, 20, 310), b.colours(8, 300, 20, 310));
}

// ---------------------------------------------------------------- weather screen (12)

TEST_F(SetupScreens, CloudLayerEditsKeepOrMoveTheOtherHeight)
{
    struct row { int type; float base, tops; float x, y; float want_base, want_tops; };
    // layer 0's tops field at (75, 561), base at (75, 516); the thousands
    // digit is the second column, above its middle a step up
    const row rows[] = {
        {2, 7000, 8000, 90, 567, 8000, 9000},  // keeps its 1000 ft
        {4, 3000, 8000, 90, 567, 3000, 9000},  // a rain layer keeps its base
        {4, 3000, 3500, 90, 558, 1500, 2500},  // ... unless the tops come closer than 1000 ft
        {3, 5000, 6000, 90, 513, 4000, 5000},  // base down, tops follow
    };
    MACIBM_startwind(12, "test");
    for (const row& r : rows) {
        SCOPED_TRACE(r.type * 100000 + int(r.base));
        weather(r.type, 0);
        atm.base_h_MSL[0] = r.base * ft;
        atm.tops_h_MSL[0] = r.tops * ft;
        click(r.x, r.y);
        frame(manage_atm);
        EXPECT_NEAR(atm.base_h_MSL[0] / ft, r.want_base, 0.5f);
        EXPECT_NEAR(atm.tops_h_MSL[0] / ft, r.want_tops, 0.5f);
    }
    // a base cannot be entered below the airport
    weather(2, 0);
    atm.base_h_MSL[0] = (elev_ft() + 400.0f) * ft;
    atm.tops_h_MSL[0] = (elev_ft() + 1400.0f) * ft;
    click(90, 513);
    frame(manage_atm);
    EXPECT_NEAR(atm.base_h_MSL[0] / ft, elev_ft(), 0.5f);
    EXPECT_NEAR(atm.tops_h_MSL[0] / ft, elev_ft() + 1000.0f, 0.5f);
}

TEST_F(SetupScreens, RainAndStormsFollowEachOther)
{
    MACIBM_startwind(12, "test");
    // no rain layer: nothing falls, every frame
    weather(1, 2);
    for (int k = 0; k < 3; ++k) {
        atm.rain = 0.5f;
        atm.tstm = 0.3f;
        frame(manage_atm);
        EXPECT_EQ(atm.rain, 0.0f);
        EXPECT_EQ(atm.tstm, 0.0f);
    }
    // the rain scale spans x 135..291 at y 280, the storm scale at y 230;
    // their knobs drag 10 below
    weather(4, 0);
    atm.rain = 0.3f;
    atm.tstm = 0.2f;
    drag(135 + 0.8f * 156, 220);
    frame(manage_atm);
    EXPECT_NEAR(atm.tstm, 0.8f, 0.01f);
    EXPECT_NEAR(atm.rain, 0.8f, 0.01f);
    BTN_reset();
    atm.rain = 0.8f;
    atm.tstm = 0.6f;
    drag(135 + 0.2f * 156, 270);
    frame(manage_atm);
    EXPECT_NEAR(atm.rain, 0.2f, 0.01f);
    EXPECT_NEAR(atm.tstm, 0.2f, 0.01f);
}

TEST_F(SetupScreens, WindLayersAreKeptAThousandFeetApart)
{
    MACIBM_startwind(12, "test");
    weather(0, 0);
    atm.altwnd[0] = atm.altwnd[1] = atm.altwnd[2] = 0.0f;
    frame(manage_atm);
    EXPECT_NEAR(atm.altwnd[0] / ft, 1000.0f, 0.1f);
    EXPECT_NEAR(atm.altwnd[1] / ft, 2000.0f, 0.1f);
    EXPECT_NEAR(atm.altwnd[2] / ft, 3000.0f, 0.1f);
}

TEST_F(SetupScreens, RunwayConditionFollowsThePrecipitation)
{
    MACIBM_startwind(12, "test");
    weather(4, 0);
    atm.temp_sea_C = 15.0f;
    atm.rwy_cond = 0;
    atm.rain = 0.3f;
    frame(manage_atm);
    EXPECT_EQ(atm.rwy_cond, 0);
    drag(135 + 0.9f * 156, 270);
    frame(manage_atm);
    EXPECT_NEAR(atm.rain, 0.9f, 0.01f);
    EXPECT_EQ(atm.rwy_cond, 2);
    BTN_reset();
    drag(135 + 0.3f * 156, 270);
    frame(manage_atm);
    EXPECT_NEAR(atm.rain, 0.3f, 0.01f);
    EXPECT_EQ(atm.rwy_cond, 0);
}

TEST_F(SetupScreens, PressureInMillibarsAndTheUnitSwitches)
{
    MACIBM_startwind(12, "test");
    weather(0, 0);
    con.metric_press = 1;
    atm.sea_press_HG = 29.92f;  // 1013.25 mb, shown as 1013
    frame(manage_atm);
    frame(manage_atm);
    EXPECT_EQ(atm.sea_press_HG, 29.92f) << "looking at the millibars changed the pressure";
    // a click above the last of the 4 digits at (156, 415): one millibar up
    // from the 1013 shown
    click(156 + 35, 415 + 6);
    frame(manage_atm);
    EXPECT_NEAR(atm.sea_press_HG, 1014.0f * 29.92f / 1013.25f, 0.0005f);
    // either switch of a pair flips it: inHg at (215, 432), mb at (215, 412)
    click(215, 436);
    frame(manage_atm);
    EXPECT_EQ(con.metric_press, 0);
    click(215, 436);
    frame(manage_atm);
    EXPECT_EQ(con.metric_press, 1);
    // deg C at (215, 458): 20 C shown as 68 F and back
    con.metric_temp = 1;
    atm.temp_sea_C = 20.0f;
    click(215, 462);
    frame(manage_atm);
    EXPECT_EQ(con.metric_temp, 0);
    EXPECT_NEAR(atm.temp_sea_C, 20.0f, 0.01f);
}

TEST_F(SetupScreens, RandomWeatherClosesTheScreenWithinTheLimits)
{
    for (int planet : {0, 1}) {
        SCOPED_TRACE(planet);
        mnw.planet = planet;
        MACIBM_startwind(12, "test");
        weather(0, 0);
        atm.use_real_wx = 1;
        env.local_y_cg = 500.0f;
        rand_reseed_for_tests(4242u + unsigned(planet));
        click(155, mnw.win_dy - 30.0f);
        frame(manage_atm);
        EXPECT_EQ(mnw.top_win, 0);
        for (float v : {atm.rain, atm.tstm, atm.mburst_rat, atm.wind_turb_rat}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
        EXPECT_GE(atm.change_rat, -1.0f);
        EXPECT_LE(atm.change_rat, 1.0f);
        EXPECT_GE(atm.temp_sea_C, -10.0f);
        EXPECT_LE(atm.temp_sea_C, 30.0f);
        EXPECT_GE(atm.sea_press_HG, 29.8f);
        EXPECT_LE(atm.sea_press_HG, 30.2f);
        EXPECT_LE(atm.vis_rep, vis_max_ter_nm[planet] * 1852.0f + 1.0f);
        for (int i = 0; i < 2; ++i) {
            EXPECT_GE(atm.base_h_MSL[i], 500.0f + 15.2f - 0.01f);
            EXPECT_LE(atm.tops_h_MSL[i], 30000.0f * ft + 0.01f);
        }
        if (planet == 1) {
            EXPECT_EQ(atm.cld_type[0], 0);
            EXPECT_EQ(atm.cld_type[1], 0);
            EXPECT_EQ(atm.rain, 0.0f);
            EXPECT_EQ(atm.tstm, 0.0f);
            EXPECT_EQ(atm.use_real_wx, 0);
        }
    }
    env.local_y_cg = -1000.0f;
}

// ---------------------------------------------------------------- date and time (10)

TEST_F(SetupScreens, LocalTimeFollowsTheLongitude)
{
    MACIBM_startwind(10, "test");
    const float lon = flt[0].lon;
    flt[0].lon = -122.0f;  // 8 hours behind zulu
    msc.use_sys_clock = 0;
    msc.time_zulu = 20.0f * 3600.0f;
    frame(manage_tim);
    EXPECT_NEAR(msc.time_loc, 12.0f * 3600.0f, 1.0f);
    // the slider (x 50..550 at y 180) set to 18:00 local: 02:00 zulu
    drag(50.0f + 500.0f * 18.0f / 24.0f, 180);
    frame(manage_tim);
    EXPECT_NEAR(msc.time_loc, 18.0f * 3600.0f, 60.0f);
    EXPECT_NEAR(msc.time_zulu, 2.0f * 3600.0f, 60.0f);
    flt[0].lon = lon;
}

TEST_F(SetupScreens, DateShowsMonthAndDayOfThirtyDayMonths)
{
    struct row { int day; const char* month; int mday; };
    const row rows[] = {{0, "Jan", 1}, {359, "Dec", 30}, {45, "Feb", 16}};
    MACIBM_startwind(10, "test");
    for (const row& r : rows) {
        SCOPED_TRACE(r.day);
        msc.day_of_year = r.day;
        picture shown, expected;
        frame(manage_tim, &shown);
        EXPECT_EQ(msc.day_of_year, r.day);
        // the same words drawn alone where the screen shows them
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        OGL_string(66, 50, 110, r.month, 9999.0f, 104);
        OGL_number(66, 75, 110, float(r.mday), 2, 0, 0, 104);
        expected.grab();
        const auto a = shown.of_colour(66, 45, 105, 100, 122), b = expected.of_colour(66, 45, 105, 100, 122);
        EXPECT_GT(b.size(), 20u);
        EXPECT_EQ(a, b);
    }
}

// ---------------------------------------------------------------- airport (3) and quick flight (23)

TEST_F(SetupScreens, AirportDiagramAndItsBadIndex)
{
    MACIBM_startwind(3, "test");
    picture shown;
    frame(manage_apt, &shown);
    // runway outlines in colour 66 inside the box (377, 47) .. (750, 420)
    EXPECT_GT(shown.of_colour(66, 390, 60, 737, 390).size(), 200u);
    shown.save("setup_airport_diagram.bmp");
    // the diagram alone: an index outside the table draws nothing
    for (int apt : {ksbd, APT_WRL_DIM + 5, -3, apt_wrl_max + 1}) {
        SCOPED_TRACE(apt);
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        util_any_apt_plot(apt, 377, 47, 750, 420);
        picture pic;
        pic.grab();
        EXPECT_EQ(pic.of_colour(66, 377, 47, 750, 420).size() > 200u, apt == ksbd);
    }
    // the list keeps the chosen airport within the table
    msc.loc_apt_wrl = APT_WRL_DIM + 5;
    frame(manage_apt);
    EXPECT_EQ(msc.loc_apt_wrl, apt_wrl_max);
    EXPECT_EQ(mnw.top_win, 3);
}

TEST_F(SetupScreens, AirportButtonAndQuickFlightStartAtTheChosenAirport)
{
    // another airport of the list: QM01
    int other = -1;
    for (int a = 0; a <= apt_wrl_max; ++a)
        if (std::strncmp(apt_id[a], "QM01", 4) == 0) other = a;
    ASSERT_GE(other, 0);
    for (int screen : {3, 23}) {
        SCOPED_TRACE(screen);
        msc.loc_apt_wrl = other;
        flt[0].lat = flt[0].lon = 0.0f;
        MACIBM_startwind(screen, "test");
        if (screen == 3) {
            click(563, 443);
            frame(manage_apt);
        } else {
            frame(manage_qfl);
            MACIBM_startwind(0, "MACIBM_handleclick, close the window");
        }
        EXPECT_EQ(mnw.top_win, 0);
        const int r = apt_lo_ind[other];
        EXPECT_EQ(msc.loc_rwy_wrl, r);
        EXPECT_NEAR(flt[0].lat, rwy_lat[r], 0.05f);
        EXPECT_NEAR(flt[0].lon, rwy_lon[r], 0.05f);
    }
    // the close boxes of the airport screen keep the flight
    const float lat = flt[0].lat;
    msc.loc_apt_wrl = ksbd;
    MACIBM_startwind(3, "test");
    frame(manage_apt);
    MACIBM_startwind(0, "MACIBM_handleclick, close the window");
    EXPECT_EQ(flt[0].lat, lat);
    // back home for the other tests
    MACIBM_startwind(3, "test");
    click(563, 443);
    frame(manage_apt);
}

// The quick-flight screen shows the aircraft's path under its box as the
// system writes paths: the ':' the program keeps inside its paths read as
// '/', like the program folder before them, not a mix of both.
TEST_F(SetupScreens, QuickFlightShowsTheAircraftPathWithOneKindOfSeparator)
{
    char kept[SET_PATH_LEN];
    std::memcpy(kept, set.plane_path[0], SET_PATH_LEN);
    const std::string folder = std::string(QUENMARK_PROGRAM_FOLDER);
    ASSERT_EQ(folder.back(), '/');
    const std::string inside = folder + "Aircraft:General Aviation:Quenmark Trainer:Trainer.acf";
    const std::string shown = folder + "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";
    auto drawn_with = [](const std::string& path, picture* pic) {
        std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s", path.c_str());
        mnw.elapsed_time = 3.0f;  // the turning aircraft and the alternating lines stand still
        MACIBM_startwind(23, "test");
        frame(manage_qfl, pic);
    };
    picture as_kept, as_system, empty;
    drawn_with(inside, &as_kept);
    drawn_with(shown, &as_system);
    drawn_with("", &empty);
    std::memcpy(set.plane_path[0], kept, SET_PATH_LEN);
    int text = 0, differ = 0;
    for (float y = 120; y <= 182; y += 1.0f)
        for (float x = 696; x <= 981; x += 1.0f) {
            const unsigned char *a = as_kept.at(x, y), *b = as_system.at(x, y), *c = empty.at(x, y);
            ASSERT_TRUE(a && b && c);
            differ += std::memcmp(a, b, 3) != 0 ? 1 : 0;
            text += std::memcmp(b, c, 3) != 0 ? 1 : 0;
        }
    EXPECT_GT(text, 200) << "the path is drawn";
    EXPECT_EQ(differ, 0) << "pixels where the path differs from its form with '/' only";
    as_kept.save("setup_screen_23_path.bmp");
}

// The quick-flight screen shows the aircraft's file below the program
// folder, the way a user finds it there: for the trainer in the program
// folder, the text in font 104 (interface atlas cells of 6 x 11 from (134,
// 289), 21 a row) from the box's lower left (702, 176), wrapped at 275
// units after the last separator before the word that would pass it, reads
// "Aircraft/General Aviation/Quenmark Trainer/" over "Trainer.acf", each
// cell matching its glyph; and nothing of it lies below the box's bottom
// edge (160), where the screen's button sits.
TEST_F(SetupScreens, QuickFlightShowsTheAircraftPathFromTheProgramFolder)
{
    char kept[SET_PATH_LEN], kept_app[MNW_PATH_LEN];
    std::memcpy(kept, set.plane_path[0], SET_PATH_LEN);
    std::memcpy(kept_app, app_path, MNW_PATH_LEN);
    std::snprintf(app_path, MNW_PATH_LEN, "%s", QUENMARK_PROGRAM_FOLDER);
    auto drawn_with = [](const char* path, picture* pic) {
        std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s", path);
        mnw.elapsed_time = 3.0f;  // the turning aircraft and the alternating lines stand still
        MACIBM_startwind(23, "test");
        frame(manage_qfl, pic);
    };
    picture pic, empty;
    drawn_with(QUENMARK_PROGRAM_FOLDER "Aircraft:General Aviation:Quenmark Trainer:Trainer.acf", &pic);
    drawn_with("", &empty);
    std::memcpy(set.plane_path[0], kept, SET_PATH_LEN);
    std::memcpy(app_path, kept_app, MNW_PATH_LEN);

    auto lum = [&](int x, int y) {
        const unsigned char* p = pic.at(float(x), float(y));
        return p ? (p[0] + p[1] + p[2]) / 3.0 : -1.0;
    };
    const std::string lines[2] = {"Aircraft/General Aviation/Quenmark Trainer/", "Trainer.acf"};
    for (int l = 0; l < 2; ++l) {
        const std::vector<int> unread = glkit::unread_chars(lines[l], 134, 289, 702, 176 - 10 * l - 2, lum);
        EXPECT_TRUE(unread.empty()) << "line " << l << " '" << lines[l] << "': " << unread.size()
                                    << " characters do not read, the first " << (unread.empty() ? 0 : unread[0]);
    }
    int below = 0;
    for (float y = 140; y < 161; y += 1.0f)
        for (float x = 696; x <= 981; x += 1.0f) {
            const unsigned char *a = pic.at(x, y), *b = empty.at(x, y);
            ASSERT_TRUE(a && b);
            below += std::memcmp(a, b, 3) != 0 ? 1 : 0;
        }
    EXPECT_EQ(below, 0) << "pixels of the path below the box";
    pic.save("setup_screen_23_path_shown.bmp");
}

// ---------------------------------------------------------------- the globe (2)

class GlobeClicks : public SetupScreens {
protected:
    // A click on a planet point: the globe turned to face it (the point of
    // longitude lon faces the viewer when the globe is turned by -90 - lon,
    // and latitude lat when turned by lat), the press at the middle of the
    // globe's box, where the globe's centre is seen, and let go in the
    // next frame as a click is.
    static void click_at(float lat, float lon)
    {
        face_globe(-90.0f - lon, lat);
        MACIBM_startwind(2, "test");
        const float w = mnw.win_dx, h = mnw.win_dy - 20.0f;
        click(0.5f * w, 0.5f * h);
        mnw.now_dragging = 1;
        frame(manage_wrl);
        if (mnw.top_win != 2) return;
        mnw.mx = 0.5f * w;
        mnw.my = 0.5f * h;
        mnw.mouse_lifted = 1;
        frame(manage_wrl);
        mnw.mouse_lifted = 0;
    }
};

TEST_F(GlobeClicks, NearAnAirportStartsThereFartherOutInTheAir)
{
    // KEDW, the northernmost of the data kit's airports
    int kedw = -1;
    for (int a = 0; a <= apt_wrl_max; ++a)
        if (std::strncmp(apt_id[a], "KEDW", 4) == 0) kedw = a;
    ASSERT_GE(kedw, 0);
    const int r = apt_lo_ind[kedw];
    // 3 degrees north of it: nearer than the region's diagonal
    click_at(rwy_lat[r] + 3.0f, rwy_lon[r]);
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_EQ(msc.loc_apt_wrl, kedw);
    EXPECT_NEAR(flt[0].lat, rwy_lat[r], 0.05f);
    EXPECT_NEAR(flt[0].lon, rwy_lon[r], 0.05f);
    // 4 degrees: in the air over the region at 30000 ft heading north
    click_at(rwy_lat[r] + 4.0f, rwy_lon[r]);
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_NEAR(set.start_ele, 9144.0f, 0.5f);
    EXPECT_EQ(set.start_psi, 0.0f);
    EXPECT_NEAR(set.start_v, 4.0f * pln[0].est_Vs, 0.01f);
    EXPECT_NEAR(flt[0].lat, set.start_lat, 0.05f);
    EXPECT_NEAR(flt[0].lon, set.start_lon, 0.05f);
}

TEST_F(GlobeClicks, RegionalStartAtTheCentreOfTheClickedRegion)
{
    click_at(40.3f, -75.6f);
    EXPECT_NEAR(win_wrl.mouse_lat, 40.3f, 0.01f);
    EXPECT_NEAR(win_wrl.mouse_lon, -75.6f, 0.01f);
    EXPECT_EQ(env.lat_ref, 39.0f);
    EXPECT_EQ(env.lon_ref, -77.0f);
    EXPECT_EQ(set.start_lat, 40.0f);
    EXPECT_EQ(set.start_lon, -75.5f);
    EXPECT_EQ(mnw.top_win, 0);
}

// Dragging the mouse turns the globe, as the screen's first line tells:
// the place pressed follows the mouse (once the globe has eased round, the
// place under the mouse where it was let go is the place pressed), and
// nothing starts, however far the press went.
TEST_F(GlobeClicks, ADragTurnsTheGlobeWithTheMouseAndStartsNothing)
{
    const float lat0 = flt[0].lat, lon0 = flt[0].lon;
    // facing latitude 10, longitude -100: the press at the box's middle
    face_globe(10.0f, 10.0f);
    MACIBM_startwind(2, "test");
    const float cx = 0.5f * mnw.win_dx, cy = 0.5f * (mnw.win_dy - 20.0f);
    struct step {
        float x, y;
    };
    const step path[] = {{cx, cy}, {cx + 20, cy + 10}, {cx + 50, cy + 25}, {cx + 80, cy + 40}, {cx + 100, cy + 50}};
    for (size_t k = 0; k < sizeof path / sizeof path[0]; ++k) {
        mnw.mx = path[k].x;
        mnw.my = path[k].y;
        mnw.mouse_clicked = k == 0;
        mnw.now_dragging = 1;
        manage_wrl();
        mnw.mouse_clicked = 0;
        ASSERT_EQ(mnw.top_win, 2) << "step " << k;
    }
    // let go where the drag ended, then the globe eases round (4 a second)
    mnw.mx = path[4].x;
    mnw.my = path[4].y;
    mnw.now_dragging = 0;
    mnw.mouse_lifted = 1;
    manage_wrl();
    mnw.mouse_lifted = 0;
    for (int k = 0; k < 30; ++k) manage_wrl();
    EXPECT_EQ(mnw.top_win, 2);
    EXPECT_EQ(flt[0].lat, lat0);
    EXPECT_EQ(flt[0].lon, lon0);
    ASSERT_TRUE(win_wrl.mouse_on_globe);
    EXPECT_NEAR(win_wrl.mouse_lat, 10.0f, 1.0f);
    EXPECT_NEAR(win_wrl.mouse_lon, -100.0f, 1.0f);
    // and the globe's middle has left the place pressed: to its south-west
    float lat = 0, lon = 0;
    ASSERT_TRUE(win_wrl_point(cx, cy, win_wrl.lon_ang, win_wrl.lat_ang, scn.win_zoom, &lat, &lon));
    EXPECT_LT(lat, 5.0f);
    EXPECT_LT(lon, -115.0f);
    MACIBM_startwind(0, "test");
}

TEST_F(GlobeClicks, WithNoAirportLoadedAnyClickStartsOverTheRegion)
{
    const int kept = apt_wrl_max;
    apt_wrl_max = -1;
    const int r = apt_lo_ind[ksbd];
    click_at(rwy_lat[r], rwy_lon[r]);  // right on KSBD
    apt_wrl_max = kept;
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_EQ(set.start_lat, float(std::lround(rwy_lat[r] - 1.0f)) + 1.0f);
    EXPECT_NEAR(set.start_ele, 9144.0f, 0.5f);
    // back home
    msc.loc_apt_wrl = ksbd;
    MACIBM_startwind(3, "test");
    click(563, 443);
    frame(manage_apt);
}

// ---------------------------------------------------------------- flight-plan form (28)

class PlanForm : public SetupScreens {
protected:
    int kept_apt = -1, kept_rwy = -1;
    void SetUp() override
    {
        SetupScreens::SetUp();
        if (IsSkipped()) return;
        std::memset(&fpl, 0, sizeof fpl);
        std::memset(&atc, 0, sizeof atc);
        kept_apt = apt_wrl_max;
        kept_rwy = rwy_wrl_max;
        MACIBM_startwind(28, "test");
        mnw.verbal_string[0] = 0;
        win_pln_field = -1;  // no field being typed
    }
    void TearDown() override
    {
        if (kept_apt >= 0) {
            apt_wrl_max = kept_apt;
            rwy_wrl_max = kept_rwy;
        }
        SetupScreens::TearDown();
    }
    // An airport "ZZZZ" next to KSBD with n runways: 01/19, 05/23, ...
    int add_airport(int n)
    {
        const int a = apt_wrl_max + 1, lo = rwy_wrl_max + 1;
        std::memcpy(apt_id[a], "ZZZZ", 5);
        std::snprintf(apt_name[a], APT_NAME_LEN, "Test Field");
        apt_h[a] = apt_h[ksbd];
        apt_lo_ind[a] = lo;
        apt_hi_ind[a] = lo + n - 1;
        for (int k = 0; k < n; ++k) {
            const int r = lo + k;
            const int num = 1 + 4 * k;
            rwy_numstr[r][0] = char('0' + num / 10);
            rwy_numstr[r][1] = char('0' + num % 10);
            rwy_numstr[r][2] = ' ';
            rwy_numstr[r][3] = 0;
            rwy_lat[r] = rwy_lat[apt_lo_ind[ksbd]] + 0.01f * float(k);
            rwy_lon[r] = rwy_lon[apt_lo_ind[ksbd]] + 0.2f;
            rwy_hdng[r] = float(10 + 40 * k);
            rwy_len[r] = 1000.0f;
            rwy_width[r] = 30.0f;
        }
        apt_wrl_max = a;
        rwy_wrl_max = lo + n - 1;
        return a;
    }
    static std::string call()
    {
        char text[MNW_STR_LEN];
        win_pln_call(text);
        return text;
    }
    // fuel for h hours at the engines' flow
    static void fuel_hours(float h)
    {
        flt[0].m_fuel[0] = 1000.0f;
        flt[0].m_fuel[1] = flt[0].m_fuel[2] = 0.0f;
        const float per_hour = 1000.0f / util_hours_fuel();
        flt[0].m_fuel[0] = h * per_hour;
    }
};

TEST_F(PlanForm, IdentifiersAreStoredAndShownUpperCase)
{
    for (int field : {1000, 1001}) {
        SCOPED_TRACE(field);
        win_pln_field = field;
        std::snprintf(g_cs_input, sizeof g_cs_input, "ksbdx");
        frame(manage_pln);
        EXPECT_STREQ(field == 1000 ? fpl.dep_id_str : fpl.arr_id_str, "KSBD");
        EXPECT_STREQ(g_cs_input, "KSBD");
    }
}

TEST_F(PlanForm, OpeningTheFormKeepsTheIdentifierBeingTyped)
{
    // the destination field stays selected from one opening to the next;
    // opening the form to read it must not wipe what it holds
    std::snprintf(fpl.arr_id_str, sizeof fpl.arr_id_str, "KSBD");
    std::snprintf(fpl.dep_id_str, sizeof fpl.dep_id_str, "KLAX");
    win_pln_field = 1001;
    MACIBM_startwind(0, "MACIBM_handleclick, close the window");
    MACIBM_startwind(28, "test");
    frame(manage_pln);
    EXPECT_STREQ(fpl.arr_id_str, "KSBD");
    EXPECT_STREQ(fpl.dep_id_str, "KLAX");
    EXPECT_STREQ(g_cs_input, "KSBD");
    // typing goes on from the shown text: a backspace takes its last letter
    g_cs_input[3] = 0;
    frame(manage_pln);
    EXPECT_STREQ(fpl.arr_id_str, "KSB");
    // frames after the opening leave an emptied field empty
    g_cs_input[0] = 0;
    frame(manage_pln);
    frame(manage_pln);
    EXPECT_STREQ(fpl.arr_id_str, "");
    // leaving and opening again with the known destination files no refusal
    std::snprintf(g_cs_input, sizeof g_cs_input, "KSBD");
    frame(manage_pln);
    mnw.verbal_string[0] = 0;
    MACIBM_startwind(0, "MACIBM_handleclick, close the window");
    MACIBM_startwind(28, "test");
    frame(manage_pln);
    MACIBM_startwind(0, "MACIBM_handleclick, close the window");
    EXPECT_STREQ(fpl.arr_id_str, "KSBD");
    EXPECT_EQ(std::string(mnw.verbal_string).find("unable"), std::string::npos);
    EXPECT_EQ(fpl.onfile, 1);
}

TEST_F(PlanForm, RulesAndAddressSwitchesExcludeEachOther)
{
    struct row { float x, y; int* on; int* off; };
    const row rows[] = {
        {120, 419, &fpl.vfr, &fpl.ifr}, {120, 444, &fpl.ifr, &fpl.vfr},
        {300, 419, &fpl.mrs, &fpl.mr},  {300, 444, &fpl.mr, &fpl.mrs},
    };
    fpl.ifr = fpl.mr = 1;
    for (const row& r : rows) {
        click(r.x, r.y);
        frame(manage_pln);
        EXPECT_EQ(*r.on, 1);
        EXPECT_EQ(*r.off, 0);
    }
    fpl.ifr = fpl.vfr = 0;
    EXPECT_EQ(call().find("plan please"), std::string::npos);
    fpl.ifr = 1;
    EXPECT_NE(call().find("I would like to file an IFR plan please. "), std::string::npos);
}

TEST_F(PlanForm, RunwayButtonsOnlyForAKnownDestinationInTwoColumns)
{
    std::snprintf(fpl.arr_id_str, sizeof fpl.arr_id_str, "QQQQ");
    frame(manage_pln);
    EXPECT_EQ(win_pln_buttons, 0);

    const int a = add_airport(5);
    std::snprintf(fpl.arr_id_str, sizeof fpl.arr_id_str, "zzzz");
    frame(manage_pln);
    EXPECT_EQ(atc.plan_apt_wrl, a);
    EXPECT_EQ(win_pln_buttons, 10);
    // four pairs down from 315, 20 apart; the fifth pair 100 to the right
    float x = 0, y = 0;
    win_pln_button(7, &x, &y);
    EXPECT_EQ(x, 120.0f);
    EXPECT_EQ(y, 175.0f);
    win_pln_button(8, &x, &y);
    EXPECT_EQ(x, 220.0f);
    EXPECT_EQ(y, 315.0f);
    win_pln_button(9, &x, &y);
    EXPECT_EQ(x, 220.0f);
    EXPECT_EQ(y, 295.0f);
    // the fifth runway's far end, clicked where it is drawn
    click(220, 299);
    frame(manage_pln);
    EXPECT_EQ(atc.plan_rwy_wrl, apt_lo_ind[a] + 4);
    EXPECT_EQ(atc.plan_rwy_dir, 1);
    click(120, 319);
    frame(manage_pln);
    EXPECT_EQ(atc.plan_rwy_wrl, apt_lo_ind[a]);
    EXPECT_EQ(atc.plan_rwy_dir, 0);
    // an out-of-range runway from elsewhere is not drawn as chosen nor kept
    atc.plan_apt_wrl = APT_WRL_DIM + 7;
    std::snprintf(fpl.arr_id_str, sizeof fpl.arr_id_str, "QQQQ");
    frame(manage_pln);
    EXPECT_EQ(win_pln_buttons, 0);
}

TEST_F(PlanForm, HoursOfFuelAreRoundedUp)
{
    struct row { float hours; const char* says; };
    const row rows[] = {{2.6f, "We have 3 hours fuel"}, {2.4f, "We have 3 hours fuel"}, {1.9f, "We have 2 hours fuel"}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.hours);
        fuel_hours(r.hours);
        EXPECT_NE(call().find(r.says), std::string::npos) << call();
    }
}

TEST_F(PlanForm, TheFilingCall)
{
    acft_struct& a = pln[0];
    char tail[sizeof a.tailnum];
    std::memcpy(tail, a.tailnum, sizeof tail);
    const float vne = a.Vne;
    const int en = a.en_type[0];
    std::snprintf(a.tailnum, sizeof a.tailnum, "N123AB");
    a.Vne = 150.0f;  // 150 x 0.67 x 1.1 = 110.55 kt
    a.en_type[0] = 0;
    fuel_hours(2.4f);
    fpl.vfr = 1;
    std::snprintf(fpl.dep_id_str, sizeof fpl.dep_id_str, "KSBD");
    std::snprintf(fpl.arr_id_str, sizeof fpl.arr_id_str, "KLAX");
    fpl.cruise_alt = 8500;
    msc.time_loc = 14.0f * 3600.0f;
    msc.time_zulu = 22.0f * 3600.0f + 5.0f * 60.0f;
    std::snprintf(set.plane_name[0], SET_PATH_LEN, "Trainer.acf");
    EXPECT_EQ(call(),
              "Good afternoon flight service! I would like to file an VFR plan please. This is N123AB, a Trainer. "
              "True airspeed 110 knots, departing KSBD. Proposed departure time is 22 5 Zulu, cruising at 8500 feet, "
              "flying direct to KLAX, no remarks. We have 3 hours fuel on board, no alternate airport filed.");
    msc.time_loc = 9.0f * 3600.0f;
    EXPECT_EQ(call().rfind("Good morning flight service! ", 0), 0u);
    msc.time_loc = 19.0f * 3600.0f;
    EXPECT_EQ(call().rfind("Good evening flight service! ", 0), 0u);
    // the cruise altitude field is kept within 0..99999 ft
    fpl.cruise_alt = 250000;
    frame(manage_pln);
    EXPECT_EQ(fpl.cruise_alt, 99999);
    std::memcpy(a.tailnum, tail, sizeof tail);
    a.Vne = vne;
    a.en_type[0] = en;
}

TEST_F(PlanForm, LeavingTheFormFilesThePlan)
{
    std::snprintf(atc.callsign_for_us, sizeof atc.callsign_for_us, "Cessna");
    acft_struct& a = pln[0];
    char tail[sizeof a.tailnum];
    std::memcpy(tail, a.tailnum, sizeof tail);
    std::snprintf(a.tailnum, sizeof a.tailnum, "N12");
    struct row { const char* dest; int active; int want_onfile, want_active; const char* says; };
    const row rows[] = {
        {"KSBD", 0, 1, 0, ""},
        {"KSBD", 1, 0, 1, "Cessna one two flight plan amended as requested."},
        {"QQQQ", 0, 0, 0,
         "Cessna one two I am unable to find an airport with that identifier. You will need to file to an airport "
         "that I have in my computer."},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.dest) + std::to_string(r.active));
        MACIBM_startwind(28, "fram ATC");
        std::memset(&fpl, 0, sizeof fpl);
        std::snprintf(fpl.arr_id_str, sizeof fpl.arr_id_str, "%s", r.dest);
        fpl.activated = r.active;
        atc.vectors_in_progress = 1;
        atc.plan_apt_wrl = -1;
        mnw.verbal_string[0] = 0;
        // a repaint of the open form files nothing
        MACIBM_startwind(28, "from update event");
        EXPECT_EQ(fpl.onfile, 0);
        EXPECT_EQ(atc.vectors_in_progress, 1);
        MACIBM_startwind(0, "MACIBM_handleclick, close the window");
        EXPECT_EQ(fpl.onfile, r.want_onfile);
        EXPECT_EQ(fpl.activated, r.want_active);
        EXPECT_STREQ(mnw.verbal_string, r.says);
        const bool found = std::strcmp(r.dest, "KSBD") == 0;
        EXPECT_EQ(atc.vectors_in_progress, found ? 0 : 1);
        EXPECT_EQ(atc.plan_apt_wrl, found ? ksbd : -1);
    }
    std::memcpy(a.tailnum, tail, sizeof tail);
}

}  // namespace
