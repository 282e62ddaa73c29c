// The data-output, graph, flight-path, weight, weapons and failure screens
// in the shell's window: the data-output rows and the graph and cockpit
// limits, the graph's time mapping, scan, scrolling, zoom and curves, the
// weight screen's fuel split, limits, warning colour and optional rows, the
// weapons screen's pylon buttons and its 3-D view, the failure pages'
// placement, repair and mode checks, a failure counted down by the world
// step, and the frames drawn around a screen's full picture. Screenshots
// are kept beside the test.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "KQ_BTN.h"
#include "KQ_FILE_acf.h"
#include "KQ_GRAPH.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_sim.h"
#include "WINDOWS.h"
#include "WINDOWS_out.h"
#include "WPN.h"
#include "glkit.h"
#include "screen_fixture.h"
#include "shellkit.h"
#include "testkit.h"
#include "world_fixture.h"

namespace {

using screen_fixture::picture;

// The palette colour as the window shows it (lighting factors 1).
bool near_colour(const unsigned char* p, int colour)
{
    if (!p) return false;
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(p[c]) - int(std::lround(col_rgb[colour][c] * 255.0f))) > 3) return false;
    return true;
}

class OutScreens : public screen_fixture::screens_test {
protected:
    void SetUp() override
    {
        screens_test::SetUp();
        mnw.prd = 0.05f;
        mnw.puff01 = 0;
        idle();
        BTN_reset();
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
    }
    static void drag(float x, float y)
    {
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = 0;
        mnw.now_dragging = 1;
    }
    // One frame of screen n on a green background; the mouse is let go after it.
    static void frame(int n, void (*manage)(), picture* pic = nullptr)
    {
        if (mnw.top_win != n) MACIBM_startwind(n, "test");
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        manage();
        if (pic) pic->grab();
        idle();
    }
};

void empty_history()
{
    for (int s = 0; s < SET_GRF_DIM; ++s) {
        set.grf_time[s] = 0.0f;
        for (auto& slot : set.grf_data[s])
            for (float& v : slot) v = -999.0f;
    }
}

// 10 s of history at 20 Hz (samples 0..199 at 0.05 s apart, the newest at
// 9.95 s) of one graphed item: value 0 constant at `value`, value 1 a ramp
// to 40.
void ramp_history(float value)
{
    empty_history();
    std::memset(set.dat_to_graph, 0, sizeof set.dat_to_graph);
    set.dat_to_graph[3] = 1;
    for (int s = 0; s < 200; ++s) {
        set.grf_time[s] = 0.05f * float(s);
        set.grf_data[s][0][0] = value;
        set.grf_data[s][0][1] = 0.2f * float(s);
    }
}

}  // namespace

// ---------------------------------------------------------------- sizes and screenshots

TEST_F(OutScreens, ScreensOpenAtTheTableSizeWithTheirTitles)
{
    world_fixture::load_trainer();
    ramp_history(0.25f);
    struct row { int screen; void (*manage)(); int title; float dx, dy; };
    const row rows[] = {
        {4, manage_dat, 351, 1024, 757},       {14, manage_wgt, 361, 700, 650},
        {16, manage_fail_rel, 362, 695, 153}, {17, manage_fail_eqp, 363, 420, 475},
        {18, manage_fail_eqp, 364, 1010, 715}, {19, manage_fail_eqp, 365, 1010, 756},
        {20, manage_fail_eqp, 397, 1010, 756}, {24, manage_grf, 369, 1020, 761},
        {25, manage_thr, 370, 1020, 760},  {15, manage_wpn, 398, 1020, 750},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.screen);
        picture pic;
        // leaving the data-output screen rebuilds the output, history included
        if (r.screen == 24) ramp_history(0.25f);
        frame(r.screen, r.manage, &pic);
        EXPECT_EQ(mnw.win_dx, r.dx);
        EXPECT_EQ(mnw.win_dy, r.dy);
        EXPECT_STREQ(mnw.wind_name, mnw.text[r.title]);
        EXPECT_FALSE(pic.is_clear(2, 2));
        EXPECT_FALSE(pic.is_clear(r.dx - 3, r.dy - 3));
        if (r.screen != 15 && r.screen != 25) pic.save("screen_" + std::to_string(r.screen) + ".bmp");
    }
    empty_history();
}

// ---------------------------------------------------------------- data output (screen 4)

TEST_F(OutScreens, DataOutputRowsSitInFourColumnsWithTheirBlankRows)
{
    // row = items before k in its column plus the blank rows before k there
    struct row { int k; float x, y; };
    const row rows[] = {
        {0, 60, 680},   {1, 60, 662},   {2, 60, 680 - 18 * 3},  {22, 60, 680 - 18 * 29},
        {23, 300, 680}, {29, 300, 572}, {30, 300, 680 - 18 * 8}, {52, 540, 680},
        {54, 540, 626}, {81, 780, 680}, {90, 780, 680 - 18 * 10}, {102, 780, 680 - 18 * 26},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.k);
        float x = 0, y = 0;
        win_dat_row(r.k, &x, &y);
        EXPECT_EQ(x, r.x);
        EXPECT_EQ(y, r.y);
    }
    // the four switches of a row edit the item's four channels
    std::memset(set.dat_to_net, 0, sizeof set.dat_to_net);
    std::memset(set.dat_to_file, 0, sizeof set.dat_to_file);
    std::memset(set.dat_to_graph, 0, sizeof set.dat_to_graph);
    std::memset(set.dat_to_cockpit, 0, sizeof set.dat_to_cockpit);
    int32_t* channel[4] = {set.dat_to_net, set.dat_to_file, set.dat_to_graph, set.dat_to_cockpit};
    frame(4, manage_dat);
    for (int c = 0; c < 4; ++c) {
        for (int k : {0, 30, 54, 102}) {
            float x = 0, y = 0;
            win_dat_row(k, &x, &y);
            click(x + 18.0f * float(c), y + 2.0f);
            frame(4, manage_dat);
            EXPECT_EQ(channel[c][k], 1) << "channel " << c << " item " << k;
            EXPECT_EQ(channel[(c + 1) % 4][k], c == 3 ? 1 : 0);
        }
    }
    std::memset(set.dat_to_net, 0, sizeof set.dat_to_net);
    std::memset(set.dat_to_file, 0, sizeof set.dat_to_file);
    std::memset(set.dat_to_graph, 0, sizeof set.dat_to_graph);
    std::memset(set.dat_to_cockpit, 0, sizeof set.dat_to_cockpit);
}

TEST_F(OutScreens, SixthGraphItemDropsTheLowestAndCockpitItemsFallToSixteen)
{
    std::memset(set.dat_to_graph, 0, sizeof set.dat_to_graph);
    for (int k : {10, 20, 30, 40, 50}) set.dat_to_graph[k] = 1;
    frame(4, manage_dat);
    float x = 0, y = 0;
    win_dat_row(5, &x, &y);
    click(x + 36.0f, y + 2.0f);
    frame(4, manage_dat);
    EXPECT_EQ(set.dat_to_graph[5], 0) << "the item just ticked is the lowest";
    EXPECT_EQ(set.dat_to_graph[10], 1);

    win_dat_row(60, &x, &y);
    click(x + 36.0f, y + 2.0f);
    frame(4, manage_dat);
    EXPECT_EQ(set.dat_to_graph[60], 1);
    EXPECT_EQ(set.dat_to_graph[10], 0) << "the lowest goes in the same frame";
    int graphed = 0;
    for (int v : set.dat_to_graph) graphed += v;
    EXPECT_EQ(graphed, 5);

    std::memset(set.dat_to_cockpit, 0, sizeof set.dat_to_cockpit);
    for (int k = 0; k < 19; ++k) set.dat_to_cockpit[3 * k] = 1;  // 19 items
    for (int f = 1; f <= 5; ++f) {
        frame(4, manage_dat);
        int n = 0;
        for (int v : set.dat_to_cockpit) n += v;
        EXPECT_EQ(n, f <= 3 ? 19 - f : 16) << "frame " << f;
    }
    EXPECT_EQ(set.dat_to_cockpit[0] + set.dat_to_cockpit[3] + set.dat_to_cockpit[6], 0);
    EXPECT_EQ(set.dat_to_cockpit[9], 1);
    std::memset(set.dat_to_graph, 0, sizeof set.dat_to_graph);
    std::memset(set.dat_to_cockpit, 0, sizeof set.dat_to_cockpit);
}

// ---------------------------------------------------------------- graph (screen 24)

TEST(GraphAxis, TimeMapsOntoThePlotAndBack)
{
    EXPECT_FLOAT_EQ(x_of_t(0.0f), 50.0f);
    EXPECT_FLOAT_EQ(x_of_t(5.0f), 970.0f);
    EXPECT_FLOAT_EQ(x_of_t(2.5f), 510.0f);
    EXPECT_FLOAT_EQ(x_of_t(-3.0f), 50.0f);
    EXPECT_FLOAT_EQ(x_of_t(9.0f), 970.0f);
    EXPECT_FLOAT_EQ(t_of_x(50.0f), 0.0f);
    EXPECT_FLOAT_EQ(t_of_x(970.0f), 5.0f);
    EXPECT_FLOAT_EQ(t_of_x(1000.0f), 5.0f);
    EXPECT_FLOAT_EQ(t_of_x(0.0f), 0.0f);
}

TEST_F(OutScreens, EmptyHistoryDrawsNoCurve)
{
    empty_history();
    set.dat_to_graph[3] = 1;
    win_grf_reset();
    frame(24, manage_grf);
    EXPECT_EQ(win_grf.t_min, 9.9e9f);
    EXPECT_EQ(win_grf.t_max, 0.0f);
    EXPECT_EQ(win_grf.curves, 0);
    // the mouse beside the plot cannot scroll an empty history anywhere but t_min
    mnw.mx = 1000;
    mnw.my = 400;
    frame(24, manage_grf);
    EXPECT_EQ(win_grf.t_left, 9.9e9f);
    set.dat_to_graph[3] = 0;
}

TEST_F(OutScreens, GraphScalesSmallValuesAgainstOneAndZooms)
{
    ramp_history(0.25f);
    win_grf_reset();
    picture with, without, zoomed;
    frame(24, manage_grf, &with);
    EXPECT_EQ(win_grf.t_min, 0.0f);
    EXPECT_FLOAT_EQ(win_grf.t_max, 9.95f);
    EXPECT_EQ(win_grf.mag[0][0], 1.0f) << "never above 1: scaled against 1";
    EXPECT_FLOAT_EQ(win_grf.mag[0][1], 39.8f);
    // 5 s of 20 Hz samples: about 100 pieces per shown value
    const int both = win_grf.curves;
    EXPECT_GE(both, 2 * 99);
    EXPECT_LE(both, 2 * 100);

    win_grf.show[0][0] = 0;
    frame(24, manage_grf, &without);
    EXPECT_EQ(win_grf.curves, both / 2);
    // value 0.25 against 1 lies a quarter of the way up from the centre line:
    // interp(-1, 197, 1, 690, 0.25) = 505.1
    EXPECT_GT(with.differ(without, 300, 502, 700, 508), 300);
    EXPECT_EQ(with.differ(without, 300, 512, 700, 600), 0);

    picture zoomed_without;
    win_grf.zoom = 2.0f;
    frame(24, manage_grf, &zoomed_without);
    win_grf.show[0][0] = 1;
    frame(24, manage_grf, &zoomed);
    // zoomed twice: 0.5 of the half height, interp(-1, 197, 1, 690, 0.5) = 566.75
    EXPECT_GT(zoomed.differ(zoomed_without, 300, 564, 700, 570), 300);
    EXPECT_EQ(zoomed.differ(zoomed_without, 300, 500, 700, 510), 0);
    zoomed.save("screen_24_zoom.bmp");

    // the zoom field keeps 1 .. 999
    win_grf.zoom = 5000.0f;
    frame(24, manage_grf);
    EXPECT_EQ(win_grf.zoom, 999.0f);
    win_grf.zoom = 0.0f;
    frame(24, manage_grf);
    EXPECT_EQ(win_grf.zoom, 1.0f);
    empty_history();
    set.dat_to_graph[3] = 0;
}

TEST_F(OutScreens, MouseBesideThePlotScrollsFourSecondsPerSecondToTheNewestSample)
{
    ramp_history(0.25f);
    win_grf_reset();
    mnw.prd = 0.1f;
    mnw.mx = 1000;
    mnw.my = 400;
    MACIBM_startwind(24, "test");
    manage_grf();
    EXPECT_NEAR(win_grf.t_left, 0.4f, 1e-5f);
    for (int k = 0; k < 30; ++k) {
        mnw.mx = 1000;
        mnw.my = 400;
        manage_grf();
    }
    // the right edge stops at the newest sample: 9.95 - 5
    EXPECT_NEAR(win_grf.t_left, 4.95f, 1e-4f);
    for (int k = 0; k < 3; ++k) {
        mnw.mx = 20;
        mnw.my = 400;
        manage_grf();
    }
    EXPECT_NEAR(win_grf.t_left, 4.95f - 1.2f, 1e-4f);
    // over the plot the cursor follows the mouse
    mnw.mx = 510;
    manage_grf();
    EXPECT_NEAR(win_grf.t_cursor, 2.5f, 1e-5f);
    idle();
    empty_history();
    set.dat_to_graph[3] = 0;
}

// ---------------------------------------------------------------- flight path (screen 25)

TEST_F(OutScreens, PathViewDrawsTheRingAndReaimsEveryTenSeconds)
{
    std::memset(static_cast<void*>(&pat), 0, sizeof pat);
    for (int s = 0; s < 50; ++s) {
        pat.snap[s].net_time = 1.0f + 0.1f * float(s);
        pat.snap[s].pln_loc[0] = 20.0f * float(s);
        pat.snap[s].pln_loc[1] = 500.0f;
    }
    win_thr = {};
    con.circ_the_rad = con.circ_psi_rad = 0.0f;
    scn.win_zoom = 0.3f;
    frame(25, manage_thr);
    EXPECT_EQ(win_thr.segments, 49);
    EXPECT_EQ(scn.win_zoom, 0.3f) << "no new aim between ticks";
    mnw.puff01 = 1;
    frame(25, manage_thr);
    mnw.puff01 = 0;
    EXPECT_EQ(scn.win_zoom, 1.0f);
    EXPECT_GE(con.circ_the_rad, 5.0f * con.degtorad);
    EXPECT_LE(con.circ_the_rad, 30.0f * con.degtorad);
    EXPECT_GE(con.circ_psi_rad, 0.0f);
    EXPECT_LE(con.circ_psi_rad, 2.0f * 3.1416f);
    // the spring moves the camera toward the aim: distance from 0 toward 1
    for (int k = 0; k < 100; ++k) frame(25, manage_thr);
    EXPECT_NEAR(win_thr.dis, 1.0f, 0.05f);
    EXPECT_NEAR(win_thr.the, con.circ_the_rad, 0.01f);
    std::memset(static_cast<void*>(&pat), 0, sizeof pat);
}

// The frames under a screen's full picture go through four scissor bands:
// everything outside the box is drawn, nothing more than two pixels inside
// it, and the scissor is off again afterwards.
TEST_F(OutScreens, DrawingAroundABoxCoversTheWindowOutsideItAndNotItsMiddle)
{
    MACIBM_startwind(25, "test");
    const float x1 = 45.0f, y1 = 57.0f, x2 = mnw.win_dx - 40.0f, y2 = mnw.win_dy - 67.0f;
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    static int runs;
    runs = 0;
    auto red = [] {
        ++runs;
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    win_draw_around(x1, y1, x2, y2, red);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(runs, 4);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    picture pic;
    pic.grab();
    int outside_missed = 0, inside_drawn = 0;
    for (float y = 0.0f; y < mnw.win_dy; y += 1.0f)
        for (float x = 0.0f; x < mnw.win_dx; x += 1.0f) {
            const bool out = x < x1 || x >= x2 || y < y1 || y >= y2;
            const bool deep = x >= x1 + 3.0f && x < x2 - 3.0f && y >= y1 + 3.0f && y < y2 - 3.0f;
            if (out && pic.is_clear(x, y)) ++outside_missed;
            if (deep && !pic.is_clear(x, y)) ++inside_drawn;
        }
    EXPECT_EQ(outside_missed, 0) << "a seam between the bands";
    EXPECT_EQ(inside_drawn, 0);

    // with a scissor already set, one run under it
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 10, 10);
    runs = 0;
    win_draw_around(x1, y1, x2, y2, red);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    glDisable(GL_SCISSOR_TEST);
}

// ---------------------------------------------------------------- weight (screen 14)

namespace {

// An aeroplane of 500 kg empty, 1000 kg maximum, 1200 kg of fuel in two
// tanks sharing 0.6 and 0.4, no JATO, nothing to jettison.
void small_plane()
{
    std::memset(static_cast<void*>(&pln[0]), 0, sizeof pln[0]);
    std::memset(static_cast<void*>(&flt[0]), 0, sizeof flt[0]);
    acft_struct& a = pln[0];
    a.m_empty = 500.0f;
    a.m_max = 1000.0f;
    a.m_fuel_tot = 1200.0f;
    a.num_tanks = 2;
    a.tank_rat[0] = 0.6f;
    a.tank_rat[1] = 0.4f;
    a.cgZ_fwd = -0.2f;
    a.cgZ_aft = 0.2f;
}

// The slider x that sets a mass scale at x 145 (312 long, 0 .. 1.5 x the
// maximum weight in lb) to kg.
float scale_x(float kg) { return 145.0f + kg / (1.5f * pln[0].m_max) * 312.0f; }

}  // namespace

TEST_F(OutScreens, TotalFuelSplitsByTheTankSharesAndTanksStopAtTheirShare)
{
    small_plane();
    frame(14, manage_wgt);
    drag(scale_x(1000.0f), 400);
    frame(14, manage_wgt);
    EXPECT_NEAR(flt[0].m_fuel[0], 600.0f, 1.0f);
    EXPECT_NEAR(flt[0].m_fuel[1], 400.0f, 1.0f);
    EXPECT_EQ(flt[0].m_fuel[2], 0.0f);

    // the total stops at the capacity
    drag(457, 400);
    frame(14, manage_wgt);
    EXPECT_NEAR(flt[0].m_fuel[0] + flt[0].m_fuel[1], 1200.0f, 0.5f);

    // tank 2's scale (y 310) stops at 0.4 x 1200 = 480 kg
    small_plane();
    drag(457, 300);
    frame(14, manage_wgt);
    EXPECT_NEAR(flt[0].m_fuel[1], 480.0f, 0.01f);
    EXPECT_EQ(flt[0].m_fuel[0], 0.0f);
    drag(scale_x(300.0f), 300);
    frame(14, manage_wgt);
    EXPECT_NEAR(flt[0].m_fuel[1], 300.0f, 1.0f);
}

TEST_F(OutScreens, WeightTurnsToTheWarningColourOverTheMaximum)
{
    small_plane();
    flt[0].m_fixed = 100.0f;
    picture under, over;
    frame(14, manage_wgt, &under);
    EXPECT_FLOAT_EQ(flt[0].m_total, 600.0f);
    EXPECT_TRUE(near_colour(under.at(150, 110), 66));
    EXPECT_TRUE(near_colour(under.at(150, 60), 66));
    flt[0].m_fixed = 600.0f;
    frame(14, manage_wgt, &over);
    EXPECT_FLOAT_EQ(flt[0].m_total, 1100.0f);
    EXPECT_TRUE(near_colour(over.at(150, 110), 73));
    EXPECT_TRUE(near_colour(over.at(150, 60), 73));
    EXPECT_TRUE(near_colour(over.at(150, 460), 66)) << "the payload row keeps its colour";
}

// The weight screen's words in every language the data kit writes: the
// labels of its scales are plain words (no '|' shown), and the total fuel's
// unit text, which stands just before the hours-of-fuel box (the fuel's
// unit) and goes on past it (the hours' unit), keeps clear of the box. The
// unit's pixels are what drawing it adds to the screen.
TEST_F(OutScreens, WeightScreenWordsKeepClearOfTheHoursBox)
{
    small_plane();
    flt[0].m_fuel[0] = 300.0f;
    for (int lang = 0; lang < 5; ++lang) {
        SCOPED_TRACE("language " + std::to_string(lang));
        mnw.lang = lang;
        MACIBM_setupforlang(0);
        ASSERT_EQ(mnw.lang, lang) << "the language's files are read";
        for (int t = 339; t <= 346; ++t) EXPECT_EQ(std::strchr(mnw.text[t], '|'), nullptr) << t << " " << mnw.text[t];
        char unit[MNW_STR_LEN];
        std::memcpy(unit, mnw.text[349], MNW_STR_LEN);
        picture with, without;
        frame(14, manage_wgt, &with);
        mnw.text[349][0] = 0;
        frame(14, manage_wgt, &without);
        std::memcpy(mnw.text[349], unit, MNW_STR_LEN);
        // the box: a frame 55 wide about x 521, the number in it at y 410
        int drawn = 0, in_box = 0, after = 0;
        for (float y = 400; y <= 426; y += 1.0f)
            for (float x = 460; x <= 600; x += 1.0f) {
                const unsigned char *a = with.at(x, y), *b = without.at(x, y);
                ASSERT_TRUE(a && b);
                if (std::memcmp(a, b, 3) == 0) continue;
                if (x < 493.0f) ++drawn;
                else if (x <= 549.0f) ++in_box;
                else ++after;
            }
        EXPECT_GT(drawn, 10) << "the unit \"" << unit << "\" is drawn";
        EXPECT_EQ(in_box, 0) << "the unit \"" << unit << "\" runs into the hours box";
        EXPECT_GT(after, 5) << "the unit \"" << unit << "\" names no unit of the hours after their box";
    }
    mnw.lang = 0;
    MACIBM_setupforlang(0);
}

TEST_F(OutScreens, JatoJettisonAndSlungRowsOnlyWhenCarried)
{
    small_plane();
    picture bare, loaded;
    frame(14, manage_wgt, &bare);

    acft_struct& a = pln[0];
    a.jato_thrust = 10000.0f;
    a.jato_sfc = 3.0f;
    a.jato_dur = 10.0f;
    a.m_jettison = 200.0f;
    a.jett_is_slung = 1;
    flt[0].jato_left = 5.0f;
    flt[0].jett_len = 1.0f;  // 3.3 ft: below the cable's shortest
    frame(14, manage_wgt, &loaded);
    // the rows appear only with what they set
    EXPECT_GT(loaded.differ(bare, 150, 206, 440, 214), 100) << "JATO row";
    EXPECT_GT(loaded.differ(bare, 150, 156, 440, 164), 100) << "jettison row";
    EXPECT_GT(loaded.differ(bare, 570, 138, 640, 150), 20) << "cable field";
    EXPECT_EQ(loaded.differ(bare, 150, 230, 440, 240), 0);
    EXPECT_NEAR(flt[0].jett_len, 5.0f * 0.3048f, 1e-3f);
    // half the JATO burn is half the full JATO mass: 10 s x 10000 x 3 / 3600 / g
    const float full = 10.0f * 10000.0f * 3.0f / 3600.0f / con.g;
    EXPECT_NEAR(flt[0].m_total, 500.0f + 0.5f * full, 0.01f);
    // the JATO scale dragged past the full mass fills the burn time
    drag(457, 200);
    frame(14, manage_wgt);
    EXPECT_NEAR(flt[0].jato_left, 10.0f, 1e-4f);
    // the jettison scale stops at the largest load
    drag(457, 150);
    frame(14, manage_wgt);
    EXPECT_NEAR(flt[0].m_jettison, 200.0f, 1e-3f);
    loaded.save("screen_14_loaded.bmp");
}

// ---------------------------------------------------------------- weapons (screen 15)

TEST_F(OutScreens, WeaponsScreenClearsLoadsAndRearmsItsPylons)
{
    world_fixture::load_trainer();
    const std::string folder = (std::filesystem::current_path() / "Weapons").string() + "/";
    std::filesystem::create_directories(folder);
    std::snprintf(wpn_path, sizeof wpn_path, "%s", folder.c_str());
    // a 500 kg store (type 4) written by the weapon writer, named on pylons 0 and 3
    setup_base_wpn(24);
    wpn[0][24].type = 4;
    wpn[0][24].cgZ = 4;
    wpn[0][24].weapon_mass = 500;
    ASSERT_EQ(wpn_write_raw(0, 24, "store.wpn"), 1);
    for (int i = 0; i < 24; ++i) pln[0].wpn_name[i][0] = 0;
    std::strcpy(pln[0].wpn_name[0], "store.wpn");
    std::strcpy(pln[0].wpn_name[3], "store.wpn");
    for (int i = 0; i < 24; ++i) wpn[0][i].type = 0;
    win_wpn = {-1, 90.0f, 0.0f, 90.0f, 0.0f, 0.0f, 0.0f};

    picture empty_view;
    frame(15, manage_wpn, &empty_view);
    EXPECT_EQ(win_wpn.pylon, -1);
    const float bx1 = 38, by1 = 383, bx2 = mnw.win_dx - 39, by2 = mnw.win_dy - 65;

    // re-arm: every named pylon read again
    click(0.5f * mnw.win_dx, 363);
    frame(15, manage_wpn);
    EXPECT_EQ(wpn[0][0].type, 4);
    EXPECT_EQ(wpn[0][3].type, 4);
    EXPECT_EQ(wpn[0][1].type, 0);
    EXPECT_EQ(win_wpn.pylon, -1) << "re-arming shows nothing";

    // pylon 3 (odd: second column, second pair): "Ready" empties it
    click(106 + 480, 333 - 25);
    frame(15, manage_wpn);
    EXPECT_EQ(wpn[0][3].type, 0);
    EXPECT_EQ(wpn[0][0].type, 4);
    // "Clear" loads it again and shows it turning
    click(106 + 480, 333 - 25);
    frame(15, manage_wpn);
    EXPECT_EQ(wpn[0][3].type, 4);
    EXPECT_EQ(win_wpn.pylon, 3);
    // (the reload's progress notice took that frame's picture; the next is whole)
    picture view;
    frame(15, manage_wpn, &view);
    EXPECT_GT(view.differ(empty_view, bx1 + 10, by1 + 10, bx2 - 10, by2 - 20), 200) << "the weapon in the view";
    view.save("screen_15.bmp");

    // the view turns by a tenth of the way, at most 30 degrees per second
    win_wpn.psi = 0.0f;
    win_wpn.psi_to = 180.0f;
    mnw.prd = 0.05f;
    frame(15, manage_wpn);
    EXPECT_NEAR(win_wpn.psi, 1.5f, 1e-4f);
    mnw.prd = 1.0f;
    frame(15, manage_wpn);
    EXPECT_NEAR(win_wpn.psi, 1.5f + 0.1f * 178.5f, 1e-3f);
    for (int i = 0; i < 24; ++i) pln[0].wpn_name[i][0] = 0;
}

// ---------------------------------------------------------------- failures (screens 16 to 20)

TEST_F(OutScreens, FailurePagesPlaceTheirItems)
{
    pln[0].num_engines = 2;
    struct row { int screen, item; bool shown; float x; int r, text, part; };
    const row rows[] = {
        {17, 0, true, 200, 0, 292, -1},   {17, 8, true, 200, 8, 300, -1},    {17, 9, false, 0, 0, 0, 0},
        {18, 9, true, 180, 0, 301, -1},   {18, 33, true, 505, 9, 325, -1},   {18, 41, true, 825, 7, 333, -1},
        {18, 42, true, 825, 8, 377, -1},  {18, 43, false, 0, 0, 0, 0},       {19, 43, true, 200, 0, 334, -1},
        {19, 44, true, 200, 1, 334, -1},  {19, 45, false, 0, 0, 0, 0},       {19, 51, true, 200, 8, 335, -1},
        {19, 52, true, 200, 9, 335, -1},  {19, 53, false, 0, 0, 0, 0},       {19, 60, true, 500, 1, 336, -1},
        {19, 68, true, 500, 9, 337, -1},  {19, 75, true, 800, 0, 338, -1},   {19, 84, true, 800, 9, 520, -1},
        {19, 85, false, 0, 0, 0, 0},      {20, 91, true, 500, 0, -1, 8},     {20, 92, true, 200, 0, -1, 9},
        {20, 118, true, 200, 13, -1, 35}, {20, 119, true, 800, 0, -1, 36},   {20, 129, true, 800, 10, -1, 46},
        {20, 90, false, 0, 0, 0, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.screen) + " item " + std::to_string(r.item));
        float x = 0;
        int rr = 0, text = 0, part = 0;
        ASSERT_EQ(win_fail_place(r.screen, r.item, &x, &rr, &text, &part), r.shown);
        if (!r.shown) continue;
        EXPECT_EQ(x, r.x);
        EXPECT_EQ(rr, r.r);
        EXPECT_EQ(text, r.text);
        EXPECT_EQ(part, r.part);
    }
    // a twin: two items in each of the six engine groups
    int engine_items = 0;
    for (int item = 43; item <= 90; ++item) {
        float x = 0;
        int rr = 0, text = 0, part = 0;
        engine_items += win_fail_place(19, item, &x, &rr, &text, &part);
    }
    EXPECT_EQ(engine_items, 12);
    EXPECT_STREQ(partname[8], "LEFT WING 1");
    EXPECT_STREQ(partname[46], "MISC BODY 2");
    // an engine count beyond 8 shows 8
    pln[0].num_engines = 40;
    engine_items = 0;
    for (int item = 43; item <= 90; ++item) {
        float x = 0;
        int rr = 0, text = 0, part = 0;
        engine_items += win_fail_place(19, item, &x, &rr, &text, &part);
    }
    EXPECT_EQ(engine_items, 48);
}

TEST_F(OutScreens, RepairButtonClearsEveryModeAndPagesStopTheTires)
{
    world_fixture::load_trainer();
    for (int k = 0; k < FLT_FAIL_DIM; ++k) flt[0].fail_stat[k] = k % 7;
    for (int p = 52; p <= 56; ++p) flt[0].tire_drag_dis[p] = 12.0f;
    for (int screen : {17, 18, 19, 20}) {
        SCOPED_TRACE(screen);
        picture pic;
        frame(screen, manage_fail_eqp, &pic);
        for (int p = 52; p <= 56; ++p) EXPECT_EQ(flt[0].tire_drag_dis[p], 0.0f);
        pic.save("screen_" + std::to_string(screen) + "_modes.bmp");
        for (int p = 52; p <= 56; ++p) flt[0].tire_drag_dis[p] = 12.0f;
    }
    click(0.5f * mnw.win_dx, mnw.win_dy - 29.0f);
    frame(20, manage_fail_eqp);
    for (int k = 0; k < FLT_FAIL_DIM; ++k) EXPECT_EQ(flt[0].fail_stat[k], 0) << k;
}

TEST_F(OutScreens, ModeOutsideTheListIsShownAndKeptAsZeroWithALogLine)
{
    std::memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
    flt[0].fail_stat[4] = 9;
    flt[0].fail_stat[5] = -3;
    const std::streamoff from = world_fixture::log_size();
    frame(17, manage_fail_eqp);
    xer.flush();
    EXPECT_EQ(flt[0].fail_stat[4], 0);
    EXPECT_EQ(flt[0].fail_stat[5], 0);
    std::vector<std::string> lines;
    for (const std::string& l : world_fixture::log_lines_from(from))
        if (l.find("util_setfailsit") != std::string::npos) lines.push_back(l);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("item 4 "), std::string::npos);
    EXPECT_NE(lines[1].find("item 5 "), std::string::npos);
    // shown as 0 again: no further line
    const std::streamoff again = world_fixture::log_size();
    frame(17, manage_fail_eqp);
    xer.flush();
    EXPECT_TRUE(world_fixture::log_lines_from(again).empty());
    EXPECT_EQ(mnw.top_win, 17) << "the page stays open";
}

TEST_F(OutScreens, ReliabilityFieldKeepsItsRange)
{
    rel.real_MTBF = 250000.0f;
    frame(16, manage_fail_rel);
    EXPECT_EQ(rel.real_MTBF, 99999.0f);
    rel.real_MTBF = 250.0f;
}

TEST_F(OutScreens, ItemInModeTwoFailsAfterItsMinutesOfFlight)
{
    world_fixture::load_trainer();
    world_fixture::flying_state();
    // item 9 set on page 18: mode 2 from the list, 5 minutes in the field
    flt[0].fail_stat[9] = 2;
    flt[0].fail_tm_v[9] = 5.0f;
    picture pic;
    frame(18, manage_fail_eqp, &pic);
    EXPECT_EQ(flt[0].fail_stat[9], 2);
    EXPECT_EQ(flt[0].fail_tm_v[9], 5.0f);
    MACIBM_startwind(0, "test");
    world_fixture::run(295.0f, 0.25f);
    EXPECT_EQ(flt[0].fail_stat[9], 2) << "after 4 min 55 s";
    EXPECT_NEAR(flt[0].fail_tm_v[9], 5.0f / 60.0f, 0.01f);
    world_fixture::run(10.0f, 0.25f);
    EXPECT_EQ(flt[0].fail_stat[9], 6) << "after 5 min 5 s";
}
