// The joystick, equipment and null-zone screens in the shell's window with
// a virtual stick: the calibrate button's fresh calibration and its alert,
// the axis rows and the selected line's command, one console list clearing
// the other, the accuracy scale storing the damping, the sensitivities'
// range, the null zones following the stick and decaying, and the
// null-zone screen without a stick. Screenshots are kept beside the test.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KQ_BTN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_sim.h"
#include "WINDOWS.h"
#include "joykit.h"
#include "shellkit.h"
#include "testkit.h"
#include "world_fixture.h"

namespace {

// The back buffer after a frame, window pixels from the bottom left.
struct frame_pixels {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    void grab()
    {
        w = mnw.xres > 0 ? int(mnw.xres) : 1024;
        h = mnw.yres > 0 ? int(mnw.yres) : 768;
        px.assign(size_t(w) * size_t(h) * 3, 0);
        glFinish();
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    }
    // the pixels of a design rectangle of the open screen
    std::vector<unsigned char> region(float x1, float y1, float x2, float y2) const
    {
        std::vector<unsigned char> out;
        for (float y = y1; y <= y2; y += 1.0f)
            for (float x = x1; x <= x2; x += 1.0f) {
                const int i = int((x + mnw.win_x + mnw.xoff) * mnw.xy_scale);
                const int j = int((y + mnw.win_y) * mnw.xy_scale);
                if (i < 0 || j < 0 || i >= w || j >= h) continue;
                const unsigned char* p = &px[(size_t(j) * size_t(w) + size_t(i)) * 3];
                out.insert(out.end(), p, p + 3);
            }
        return out;
    }
    void keep(const std::string& name) const { plat_write_bmp24(testkit::here(name).c_str(), w, h, px.data()); }
};

class JoyScreens : public ::testing::Test {
protected:
    static bool shell, sticks;
    static void SetUpTestSuite()
    {
        setenv("QUENMARK_AUTO_OK", "1", 1);
        shell = testkit::open_english_shell();
        sticks = shell && joykit::attach();
        world_fixture::quiet_world();
    }
    void SetUp() override
    {
        NEED_WINDOW(shell);
        ASSERT_TRUE(sticks) << "SDL made no virtual joystick";
        joykit::plain_settings();
        joykit::centre_all();
        std::memset(&pln[0], 0, sizeof pln[0]);
        pln[0].RSC_mingreen_prp = 1800.0f;
        pln[0].RSC_redline_prp = 2700.0f;
        pln[0].throtmax_FWD = 1.0f;
        mnw.prd = 0.02f;
        mnw.puff1 = 0;
        idle();
    }
    void TearDown() override
    {
        if (shell) MACIBM_startwind(0, "test");
    }
    static void idle()
    {
        mnw.mouse_clicked = 0;
        mnw.now_dragging = 0;
        mnw.mx = mnw.my = -100.0f;
    }
    // One frame of screen n with the mouse as set.
    static void frame(int n, void (*manage)(), frame_pixels* pic = nullptr)
    {
        if (mnw.top_win != n) MACIBM_startwind(n, "test");
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        manage();
        if (pic) pic->grab();
    }
    static void click(float x, float y)
    {
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = 1;
    }
};
bool JoyScreens::shell = false;
bool JoyScreens::sticks = false;

std::string error_out()
{
    xer.flush();
    std::ifstream in("Error.out");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// ---------------------------------------------------------------- screen 7

TEST_F(JoyScreens, CalibrateButtonResetsEveryAxisAndExplains)
{
    mnw.joy_AXIS_use[1] = 1;
    joykit::axis(0, 1, 40000);
    frame_pixels pic;
    frame(7, manage_joy, &pic);
    pic.keep("screen_7.bmp");
    EXPECT_EQ(mnw.lo_raw_dat[1], 0.0f);

    const std::string before = error_out();
    click(290, mnw.win_dy - 73.0f);
    frame(7, manage_joy);
    idle();
    EXPECT_EQ(mnw.top_win, 7) << "the alert returns to this screen";
    const std::string after = error_out().substr(before.size());
    for (const char* line : {"After you close this alert box, wiggle each AXIS around a bit.",
                             "By watching what axis move when you do this, assign each axis to the right function "
                             "in Avimber.",
                             "After assigning each axis, wiggle it through it's FULL range of motion to calibrate it.",
                             "Then press each button you have and select what that button does on the right."})
        EXPECT_NE(after.find(line), std::string::npos) << line;
    // the first read after the reset: every axis a single point where it stands
    EXPECT_EQ(mnw.lo_raw_dat[1], 40000.0f);
    EXPECT_EQ(mnw.hi_raw_dat[1], 40000.0f);
    EXPECT_EQ(mnw.lo_raw_dat[0], 32768.0f);
    EXPECT_EQ(mnw.hi_raw_dat[0], 32768.0f);
    EXPECT_EQ(mnw.lo_raw_dat[14], 0.0f);
    EXPECT_EQ(mnw.hi_raw_dat[14], 0.0f);
    frame(7, manage_joy, &pic);
    EXPECT_EQ(mnw.lo_raw_dat[0], 32768.0f) << "showing the axis does not change its calibration";
    EXPECT_EQ(mnw.hi_raw_dat[0], 32768.0f);
    EXPECT_EQ(mnw.lo_raw_dat[1], 40000.0f);
    pic.keep("screen_7_calibrated.bmp");
}

TEST_F(JoyScreens, AxisRoleChangeResetsThatAxisAndLinesTakeCommands)
{
    joykit::axis(0, 2, 50000);
    frame(7, manage_joy);
    // the role list of axis 2: its upper half steps the role on
    click(93, mnw.win_dy - 117.0f - 80.0f + 10.0f);
    frame(7, manage_joy);
    idle();
    EXPECT_EQ(mnw.joy_AXIS_use[2], 1);
    frame(7, manage_joy);  // the next read finds the axis where it stands
    EXPECT_EQ(mnw.lo_raw_dat[2], 50000.0f);
    EXPECT_EQ(mnw.hi_raw_dat[2], 50000.0f);
    EXPECT_EQ(mnw.lo_raw_dat[3], 0.0f) << "other axes keep theirs";

    // a press of stick 1's button 0 selects line 63; command 58's radio button assigns it
    joykit::button(1, 0, 1);
    frame(7, manage_joy);
    joykit::button(1, 0, 0);
    click(545.0f + 150.0f, mnw.win_dy - 80.0f - 20.0f * 26.0f + 2.0f);
    frame(7, manage_joy);
    idle();
    EXPECT_EQ(mnw.joy_BUTN_use[63], 58);
    // clicking the push button of line 5 selects it
    click(430, mnw.win_dy - 75.0f - 100.0f);
    frame(7, manage_joy);
    click(545.0f, mnw.win_dy - 80.0f - 20.0f * 10.0f + 2.0f);
    frame(7, manage_joy);
    idle();
    EXPECT_EQ(mnw.joy_BUTN_use[5], 10);
    EXPECT_EQ(mnw.joy_BUTN_use[63], 58);
}

// ---------------------------------------------------------------- screen 8

TEST_F(JoyScreens, ConsoleListsExcludeEachOtherAndTheScalesStoreTheirValues)
{
    mnw.eq_cirrusII_fun = 0;
    mnw.eq_cirrusII_app = 3;
    set.art_damp = 0.0f;
    frame_pixels pic;
    frame(8, manage_eqp, &pic);
    pic.keep("screen_8.bmp");
    const float y_fun = 685.0f - 6.0f * 30.0f - 38.0f, y_app = y_fun - 50.0f;
    click(300, y_fun + 10.0f);
    frame(8, manage_eqp);
    idle();
    EXPECT_EQ(mnw.eq_cirrusII_fun, 1);
    EXPECT_EQ(mnw.eq_cirrusII_app, 0);
    click(300, y_app + 10.0f);
    frame(8, manage_eqp);
    idle();
    EXPECT_EQ(mnw.eq_cirrusII_app, 1);
    EXPECT_EQ(mnw.eq_cirrusII_fun, 0);
    mnw.eq_cirrusII_app = 0;

    // the accuracy scale dragged to 80 %
    mnw.now_dragging = 1;
    mnw.mx = 62.0f + 0.8f * 156.0f;
    mnw.my = 258.0f;
    frame(8, manage_eqp);
    idle();
    EXPECT_NEAR(set.art_damp, 0.2f, 1e-5f);
    // the yaw sensitivity dragged to the far left: its lowest, 50 %
    mnw.now_dragging = 1;
    mnw.mx = 62.0f - 5.0f;
    mnw.my = 108.0f;
    frame(8, manage_eqp, &pic);
    idle();
    EXPECT_NEAR(mnw.joy_sens_rat[2], 0.5f, 1e-6f);
    EXPECT_EQ(mnw.joy_sens_rat[0], 1.0f);
    EXPECT_NEAR(set.art_damp, 0.2f, 1e-5f) << "a frame without a drag keeps the damping";
    pic.keep("screen_8_set.bmp");
}

// ---------------------------------------------------------------- screen 9

TEST_F(JoyScreens, NullZoneFollowsTheStickAndDecaysWhenReleased)
{
    mnw.joy_AXIS_use[1] = 1;
    // pitch reads 0.3 on this screen: axis position v with v^1.5 = 0.3
    const float v = std::pow(0.3f, 1.0f / 1.5f);
    joykit::axis(0, 1, uint32_t(std::lround((v + 1.0f) * 0.5f * 65535.0f)));
    frame_pixels pic;
    for (int k = 0; k < 25; ++k) frame(9, manage_nul);
    EXPECT_NEAR(mnw.joy_null_rat[0], 0.3f, 1e-3f);
    frame(9, manage_nul, &pic);
    pic.keep("screen_9_held.bmp");
    EXPECT_NEAR(mnw.joy_null_rat[0], 0.3f, 1e-3f);

    joykit::axis(0, 1, 32768);
    for (int k = 0; k < 50; ++k) frame(9, manage_nul);  // one second at 0.02 s
    EXPECT_NEAR(mnw.joy_null_rat[0], 0.3f * std::pow(0.99f, 50.0f), 2e-3f);
    EXPECT_NEAR(mnw.joy_null_rat[0], 0.18f, 0.005f);
    frame(9, manage_nul, &pic);
    pic.keep("screen_9_released.bmp");
}

TEST_F(JoyScreens, NullZoneScreenWithoutAStickShowsOnlyTheFrameRateLine)
{
    mnw.has_joy = 0;
    mnw.joy_null_rat[0] = 0.25f;
    mnw.joy_null_rat[2] = 0.1f;
    mnw.framerateOK = 1;
    frame_pixels without, bare, with;
    frame(9, manage_nul, &without);
    without.keep("screen_9_no_stick.bmp");
    EXPECT_EQ(mnw.joy_null_rat[0], 0.25f) << "the zones keep their values";
    EXPECT_EQ(mnw.joy_null_rat[2], 0.1f);

    // the same screen with nothing but its frame and boxes
    MACIBM_startwind(9, "test");
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    win_frame_and_panel();
    BTN_frame2(5, 38, 48, mnw.win_dx - 76.0f, 219, "");
    bare.grab();
    EXPECT_EQ(without.region(30, 270, 440, 440), bare.region(30, 270, 440, 440)) << "no indicators";
    EXPECT_NE(without.region(45, 235, 360, 262), bare.region(45, 235, 360, 262)) << "the frame-rate line";

    mnw.has_joy = 1;
    frame(9, manage_nul, &with);
    EXPECT_NE(with.region(30, 270, 440, 440), bare.region(30, 270, 440, 440)) << "indicators with a stick";
}
