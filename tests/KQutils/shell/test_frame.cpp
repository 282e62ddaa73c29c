// The frame: clock, tick flags, time step, layers and their plugin hooks.
//
// Own test program: its recorders replace APPLICATION_update, update_scene_3d,
// update_scene_2d, update_panel and the plugin drawing hooks.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "testkit.h"

// The simulator's hooks, replaced here to watch the frame call them.
namespace {
std::vector<int> g_calls;
int g_hook_answer[16];
}  // namespace

namespace {
// the scene stand-in's picture and what it saw; the window read back when
// the panel's turn comes (scene and background drawn)
bool g_read_back = false, g_paint_scene = false, g_plugin_draws = false;
bool g_scissor_in_scene = false;
GLint g_scissor_box[4] = {};
std::vector<unsigned char> g_after_back;
// A picture different at every pixel over the whole window, margins too.
void paint_whole_window()
{
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    OGL_setstate(3, 0, 5, 7, 9, 11, 13);
    glBegin(GL_QUADS);
    glColor3f(1.0f, 0.0f, 0.2f);
    glVertex2f(-mnw.xoff, 0.0f);
    glColor3f(0.0f, 1.0f, 0.4f);
    glVertex2f(-mnw.xoff, 768.0f + mnw.yoff);
    glColor3f(0.3f, 0.2f, 1.0f);
    glVertex2f(1024.0f + mnw.xoff, 768.0f + mnw.yoff);
    glColor3f(1.0f, 1.0f, 0.0f);
    glVertex2f(1024.0f + mnw.xoff, 0.0f);
    glEnd();
}
}  // namespace

int32_t ZQPDoDrawingHook(int32_t phase)
{
    g_calls.push_back(phase);
    return (phase >= 0 && phase < 16) ? g_hook_answer[phase] : 1;
}
int32_t ZQPHasDrawingHook() { return g_plugin_draws ? 1 : 0; }
void update_panel()
{
    g_calls.push_back(112);
    if (!g_read_back) return;
    g_after_back.assign(size_t(mnw.xres) * size_t(mnw.yres) * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, GLsizei(mnw.xres), GLsizei(mnw.yres), GL_RGBA, GL_UNSIGNED_BYTE, g_after_back.data());
}
void update_scene_2d() { g_calls.push_back(114); }
void update_scene_3d()
{
    g_calls.push_back(103);
    if (!g_paint_scene) return;
    // as the real scene does once its lighting is known
    MACIBM_scene_clip();
    g_scissor_in_scene = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, g_scissor_box);
    // a picture different at every pixel over the whole window, margins too
    paint_whole_window();
    // a scissored part inside it keeps to the clip, and the clip holds after
    OGL_scissors(-mnw.win_x, -mnw.win_y, 1024.0f, 768.0f);
    OGL_fillrect(15, 1.0f, 480.0f - mnw.win_x, 0.0f - mnw.win_y, 64.0f, 768.0f);
    OGL_scissors_end();
    OGL_fillrect(15, 1.0f, 0.0f - mnw.win_x, 600.0f - mnw.win_y, 1024.0f, 16.0f);
}
void APPLICATION_update() { g_calls.push_back(200); }

namespace {

struct clock_run {
    double t = 0;
    void frame(double dt)
    {
        t += dt;
        MACIBM_frame_clock(t);
    }
};

void start_clock(int32_t top_win, float prd)
{
    MACIBM_frame_reset();
    mnw.top_win = top_win;
    mnw.prd = prd;
    mnw.cntr = 0;
    mnw.framerateOK = 0;
}

std::vector<int> raised_flags()
{
    return {mnw.puff01, mnw.puff02, mnw.puff05, mnw.puff1, mnw.puff2,
            mnw.puff5,  mnw.puff10, mnw.puff20, mnw.puff25};
}

}  // namespace

TEST(FrameClock, TickFlagsRiseAtTheirRatesWithoutCatchingUp)
{
    start_clock(0, 0.05f);
    MACIBM_frame_clock(100.0);  // the clock starts here
    EXPECT_FLOAT_EQ(mnw.elapsed_time, 0.0f);
    EXPECT_EQ(raised_flags(), std::vector<int>(9, 0));
    MACIBM_frame_clock(100.03);
    EXPECT_EQ(raised_flags(), std::vector<int>(9, 0)) << "nothing in the first 0.04 s";

    // frames every 0.01 s for 12 s: each flag rises one frame after its
    // period has passed, never earlier and never twice in a period
    start_clock(0, 0.05f);
    clock_run c;
    MACIBM_frame_clock(0);
    const float period[9] = {10, 5, 2, 1, 0.5f, 0.2f, 0.1f, 0.05f, 0.04f};
    float last[9] = {};
    int count[9] = {};
    for (int k = 0; k < 1200; ++k) {
        c.frame(0.01);
        auto f = raised_flags();
        for (int i = 0; i < 9; ++i) {
            if (!f[i]) continue;
            ++count[i];
            const float gap = mnw.elapsed_time - last[i];
            EXPECT_GT(gap, period[i]) << i;
            EXPECT_LT(gap, period[i] + 0.0101f) << i;
            last[i] = mnw.elapsed_time;
        }
    }
    EXPECT_EQ(count[0], 1);  // 0.1 Hz: once, just after 10 s
    EXPECT_EQ(count[1], 2);
    EXPECT_EQ(count[3], 11);
    EXPECT_GE(count[8], 200);  // 25 Hz at 100 frames per second
    EXPECT_LE(count[8], 300);

    // a late frame raises each flag once, and the next raise is counted from it
    start_clock(0, 0.05f);
    MACIBM_frame_clock(0);
    MACIBM_frame_clock(0.5);
    EXPECT_EQ(mnw.puff25, 1);
    EXPECT_EQ(mnw.puff10, 1);
    EXPECT_EQ(mnw.puff2, 0);
    MACIBM_frame_clock(0.52);
    EXPECT_EQ(mnw.puff25, 0) << "missed ticks are not made up";
    MACIBM_frame_clock(0.55);
    EXPECT_EQ(mnw.puff25, 1);
}

TEST(FrameClock, SlowFramesRaiseTheFastFlagsEveryFrame)
{
    start_clock(0, 0.05f);
    clock_run c;
    MACIBM_frame_clock(0);
    for (int k = 0; k < 50; ++k) {
        c.frame(0.125);  // 8 frames per second
        ASSERT_EQ(mnw.puff25, 1);
        ASSERT_EQ(mnw.puff10, 1);
    }
}

TEST(FrameClock, TimeStepFollowsTheFramePeriodByTheFourthRoot)
{
    // a screen first, so the first measurement covers frames flown only
    start_clock(5, 0.05f);
    clock_run c;
    MACIBM_frame_clock(0);
    for (int k = 0; k < 5; ++k) c.frame(0.05);
    mnw.top_win = 0;
    for (int k = 0; k < 100; ++k) c.frame(0.05);
    EXPECT_NEAR(mnw.prd, 0.05f, 1e-5f) << "20 frames per second keep a step of 0.05 s";
    EXPECT_NEAR(mnw.rtrat, 1.0f, 1e-3f);

    // at 10 frames per second the ratio is 2: the step grows by 2^0.25 every
    // ten frames until it reaches 0.08 s
    start_clock(5, 0.05f);
    clock_run d;
    MACIBM_frame_clock(0);
    d.frame(0.1);
    mnw.top_win = 0;
    for (int k = 0; k < 9; ++k) d.frame(0.1);
    EXPECT_FLOAT_EQ(mnw.prd, 0.05f);
    d.frame(0.1);
    EXPECT_NEAR(mnw.rtrat, 2.0f, 1e-3f);
    EXPECT_NEAR(mnw.prd, 0.05f * std::pow(2.0f, 0.25f), 1e-5f);
    for (int k = 0; k < 200; ++k) d.frame(0.1);
    EXPECT_FLOAT_EQ(mnw.prd, 0.08f);

    // very fast frames: the ratio stops at 0.2 and the step at 0.001 s
    start_clock(5, 0.05f);
    clock_run e;
    MACIBM_frame_clock(0);
    e.frame(0.0001);
    mnw.top_win = 0;
    for (int k = 0; k < 2000; ++k) e.frame(0.0001);
    EXPECT_FLOAT_EQ(mnw.prd, 0.001f);
}

TEST(FrameClock, AnOpenScreenFreezesTheCountAndRestartsTheMeasurement)
{
    start_clock(5, 0.05f);
    clock_run c;
    MACIBM_frame_clock(0);
    c.frame(0.05);
    mnw.top_win = 0;
    for (int k = 0; k < 5; ++k) c.frame(0.05);
    EXPECT_EQ(mnw.cntr, 5);
    mnw.top_win = 3;  // ten seconds in a settings screen
    for (int k = 0; k < 100; ++k) c.frame(0.1);
    EXPECT_EQ(mnw.cntr, 5);
    mnw.top_win = 0;
    for (int k = 0; k < 5; ++k) c.frame(0.05);
    EXPECT_EQ(mnw.cntr, 10);
    // only the five frames since the screen closed were measured: 0.25 s for
    // a window of 0.5 s
    EXPECT_NEAR(mnw.rtrat, 0.5f, 1e-3f);
    EXPECT_NEAR(mnw.prd, 0.05f * std::pow(0.5f, 0.25f), 1e-5f);
}

TEST(FrameClock, FrameRateFlagComesFromTheFifthAndSixthFramesFlown)
{
    start_clock(0, 0.05f);
    clock_run c;
    MACIBM_frame_clock(0);
    for (int k = 0; k < 10; ++k) c.frame(0.3);
    EXPECT_EQ(mnw.framerateOK, 1);
    start_clock(0, 0.05f);
    clock_run d;
    MACIBM_frame_clock(0);
    for (int k = 0; k < 10; ++k) d.frame(0.5);
    EXPECT_EQ(mnw.framerateOK, 0);
}

TEST(FrameLayers, ViewTypesChooseTheBackgroundAndThePanel)
{
    for (int v = 600; v <= 623; ++v) {
        const bool panel = v == 600 || v == 601 || v == 602 || v == 619;
        const bool back = panel || (v >= 604 && v <= 610);
        EXPECT_EQ(MACIBM_draws_instruments(v), panel ? 1 : 0) << v;
        EXPECT_EQ(MACIBM_draws_back_buff(v), back ? 1 : 0) << v;
    }
}

// The whole frame, in a real window under the test display.
class FrameWindow : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // with a display there, a window that cannot be had ends the
        // start-up with its serious alert, and the test program with it
        if (!testkit::have_display()) return;
        MACIBM_init();
        MACIBM_event_proc();  // handles the first paint
    }
    static void TearDownTestSuite()
    {
        if (testkit::have_display()) MACIBM_finishup();
    }
    void SetUp() override
    {
        if (!testkit::have_display()) GTEST_SKIP() << "no display (DISPLAY is not set)";
        ASSERT_TRUE(have_done_first_update) << "the start-up's window drew no first frame";
        for (int& a : g_hook_answer) a = 1;
        g_calls.clear();
    }
};

TEST_F(FrameWindow, PanelIsDrawnOnlyInCockpitViews)
{
    mnw.top_win = 0;
    for (int v = 600; v <= 623; ++v) {
        con.view_type = v;
        g_calls.clear();
        MACIBM_event_proc();
        bool panel = false;
        for (int c : g_calls) panel = panel || c == 112;
        EXPECT_EQ(panel, MACIBM_draws_instruments(v) == 1) << v;
    }
}

TEST_F(FrameWindow, AZeroHookAnswerSuppressesOnlyTheLayerAfterIt)
{
    mnw.top_win = 0;
    con.view_type = 600;
    MACIBM_event_proc();
    EXPECT_EQ(g_calls, (std::vector<int>{103, 10, 11, 12, 112, 13, 14, 114, 15, 200}));

    g_hook_answer[12] = 0;
    g_calls.clear();
    MACIBM_event_proc();
    EXPECT_EQ(g_calls, (std::vector<int>{103, 10, 11, 12, 13, 14, 114, 15, 200}));

    g_hook_answer[12] = 1;
    g_hook_answer[14] = 0;
    g_calls.clear();
    MACIBM_event_proc();
    EXPECT_EQ(g_calls, (std::vector<int>{103, 10, 11, 12, 112, 13, 14, 15, 200}));
}

TEST_F(FrameWindow, ScreensAndModalScreensDrawDifferentLayers)
{
    // a settings screen: background and the screen's function, no scene
    mnw.top_win = 5;
    con.view_type = 600;
    MACIBM_event_proc();
    EXPECT_EQ(g_calls, (std::vector<int>{10, 11, 200}));
    // the alert and the file browser run only time, palette and the swap
    for (int w : {996, 997, 998, 999}) {
        mnw.top_win = w;
        g_calls.clear();
        MACIBM_event_proc();
        EXPECT_TRUE(g_calls.empty()) << w;
    }
    mnw.top_win = 0;
}

TEST_F(FrameWindow, PaletteEntriesPulseWithTheClock)
{
    mnw.top_win = 5;
    MACIBM_event_proc();
    const float t = mnw.elapsed_time;
    const float a = 0.8f + 0.2f * std::sin(10.0f * t);
    const float c = 0.6f + 0.4f * std::sin(10.0f * t);
    EXPECT_FLOAT_EQ(col_rgb[54][1], a);
    EXPECT_FLOAT_EQ(col_rgb[56][0], a);
    EXPECT_FLOAT_EQ(col_rgb[59][1], 0.9f * c);
    mnw.top_win = 0;
}

TEST_F(FrameWindow, FollowingStationWaitsBrieflyForItsMaster)
{
    mnw.top_win = 0;
    net.use_ip[7] = 1;
    set.snap_rcvd = 0;
    const double t0 = time_sec();
    MACIBM_event_proc();
    const double waited = time_sec() - t0;
    net.use_ip[7] = 0;
    EXPECT_GE(waited, 0.05);
    EXPECT_LT(waited, 2.0);
    // a snapshot already in hand ends the wait at once, and is consumed
    net.use_ip[7] = 1;
    set.snap_rcvd = 1;
    MACIBM_event_proc();
    net.use_ip[7] = 0;
    EXPECT_EQ(set.snap_rcvd, 0);
}

// The forward view's cockpit picture goes over the scene: the scene is drawn
// only within the box of the picture's see-through texels (and a pixel
// around it), and the frame's picture is the very one the whole scene would
// give. A see-through panel, a plugin that may take the picture away, or a
// view without the picture leave the scene whole.
TEST_F(FrameWindow, AnOpaqueBackgroundKeptGivesThePixelsOfItsQuads)
{
    // a cockpit picture opaque everywhere, different on every row and
    // column: the kept copy drawn again (once filled, and once more) gives
    // the very pixels of the twelve quads, right way up (a scissor box of
    // the whole window keeps the background to its quads)
    std::vector<unsigned char> keep(cockpit_array[0], cockpit_array[0] + COCKPIT_IMAGE_BYTES);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            unsigned char* p = cockpit_array[0] + (size_t(y) * 1024 + size_t(x)) * 4;
            p[0] = (unsigned char)(x & 255);
            p[1] = (unsigned char)((x >> 8) * 40 + (y >> 8) * 60);
            p[2] = (unsigned char)(y & 255);
            p[3] = 255;
        }
    mnw.top_win = 0;
    set.panel_see_thru = 0;
    MACIBM_update_back_texes();
    auto background = [](bool whole_quads) {
        OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
        paint_whole_window();
        if (whole_quads) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, GLsizei(mnw.xres), GLsizei(mnw.yres));
        }
        OGL_plot_background();
        glDisable(GL_SCISSOR_TEST);
        std::vector<unsigned char> px(size_t(mnw.xres) * size_t(mnw.yres) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, GLsizei(mnw.xres), GLsizei(mnw.yres), GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    const std::vector<unsigned char> by_quads = background(true);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const std::vector<unsigned char> kept = background(false);
        ASSERT_EQ(kept.size(), by_quads.size());
        long differs = 0;
        for (size_t k = 0; k < kept.size(); k += 4) differs += std::memcmp(&kept[k], &by_quads[k], 3) != 0;
        EXPECT_EQ(differs, 0);
    }
    std::copy(keep.begin(), keep.end(), cockpit_array[0]);
    MACIBM_update_back_texes();
}

TEST_F(FrameWindow, SceneIsClippedToWhatTheCockpitPictureLetsThrough)
{
    // opaque grey, see-through (alpha 0) at x 100..899, y 500..699 and at
    // the one texel (40, 520); half-transparent texels elsewhere are opaque
    // to the alpha test
    constexpr int bx1 = 40, by1 = 500, bx2 = 900, by2 = 700;
    auto pillar_x = [](int y) { return 400 + (y - 500) / 2; };
    std::vector<unsigned char> keep(cockpit_array[0], cockpit_array[0] + COCKPIT_IMAGE_BYTES);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            unsigned char* p = cockpit_array[0] + (size_t(y) * 1024 + size_t(x)) * 4;
            p[0] = (unsigned char)(x & 255);
            p[1] = 90;
            p[2] = (unsigned char)(y & 255);
            p[3] = (y < 200) ? 1 : 255;
            if ((x >= 100 && x < bx2 && y >= by1 && y < by2) || (x == bx1 && y == 520)) p[3] = 0;
            // a slanting window post through the see-through part
            if (y >= by1 && y < by2 && x >= pillar_x(y) && x < pillar_x(y) + 20) p[3] = 255;
        }
    mnw.top_win = 0;
    con.view_type = 600;
    set.cockpit_lights_on = 0;
    set.panel_see_thru = 0;
    MACIBM_update_back_texes();
    EXPECT_EQ(back_tex_see_box[0], bx1);
    EXPECT_EQ(back_tex_see_box[1], by1);
    EXPECT_EQ(back_tex_see_box[2], bx2);
    EXPECT_EQ(back_tex_see_box[3], by2);

    g_read_back = true;
    auto frame = [](bool plugin, bool scene = true) {
        g_plugin_draws = plugin;
        g_paint_scene = scene;
        g_after_back.clear();
        g_scissor_in_scene = false;
        MACIBM_event_proc();
        g_plugin_draws = false;
        return g_after_back;
    };
    MACIBM_event_proc();  // the lit picture's state settles
    const std::vector<unsigned char> whole = frame(true);
    EXPECT_FALSE(g_scissor_in_scene) << "a plugin drawing hook may take the cockpit picture away";
    const std::vector<unsigned char> clipped = frame(false);
    EXPECT_TRUE(g_scissor_in_scene);
    if (mnw.xoff == 0.0f && mnw.yoff == 0.0f && mnw.xy_scale == 1.0f) {
        EXPECT_EQ(g_scissor_box[0], bx1 - 1);
        EXPECT_EQ(g_scissor_box[1], by1 - 1);
        EXPECT_EQ(g_scissor_box[2], bx2 - bx1 + 2);
        EXPECT_EQ(g_scissor_box[3], by2 - by1 + 2);
    }
    ASSERT_FALSE(whole.empty());
    ASSERT_EQ(whole.size(), clipped.size());
    long differ = 0;
    for (size_t k = 0; k < whole.size(); ++k) differ += whole[k] != clipped[k];
    EXPECT_EQ(differ, 0);
    // the scene shows through the see-through texels alone
    const std::vector<unsigned char> bare = frame(false, false);
    ASSERT_EQ(bare.size(), whole.size());
    long shows = 0, shows_outside = 0;
    const size_t w = size_t(mnw.xres);
    for (size_t k = 0; k < whole.size(); k += 4) {
        if (std::memcmp(&whole[k], &bare[k], 4) == 0) continue;
        ++shows;
        const int x = int((k / 4) % w), y = int((k / 4) / w);
        if (x < bx1 || x >= bx2 || y < by1 || y >= by2) ++shows_outside;
    }
    EXPECT_GT(shows, 800 * 200 * 8 / 10);
    if (mnw.xoff == 0.0f && mnw.yoff == 0.0f && mnw.xy_scale == 1.0f) {
        EXPECT_EQ(shows_outside, 0);
    }

    // the see-through panel, and a view with no cockpit picture
    set.panel_see_thru = 1;
    frame(false);
    EXPECT_FALSE(g_scissor_in_scene);
    set.panel_see_thru = 0;
    con.view_type = 620;
    frame(false);
    EXPECT_FALSE(g_scissor_in_scene);
    con.view_type = 600;
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << "the clip outlives the scene";
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 0);
    EXPECT_EQ(box[1], 0);
    EXPECT_EQ(box[2], GLint(mnw.xres)) << "the clip's box outlives the scene";
    EXPECT_EQ(box[3], GLint(mnw.yres));

    // the background over the scene: the kept copy of its opaque part and
    // the quads over the see-through box give the very pixels the quads
    // give over the whole window (a scissor box of the whole window keeps
    // the background to its quads)
    // (in the cockpit lights' tint too, which the kept copy follows)
    auto background_over_scene = [](bool whole_quads) {
        paint_whole_window();
        if (whole_quads) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, GLsizei(mnw.xres), GLsizei(mnw.yres));
        }
        OGL_plot_background();
        glDisable(GL_SCISSOR_TEST);
        std::vector<unsigned char> px(size_t(mnw.xres) * size_t(mnw.yres) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, GLsizei(mnw.xres), GLsizei(mnw.yres), GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    const float keep_red = r_manual_lighting;
    for (float red : {1.0f, 0.6f}) {
        SCOPED_TRACE(red);
        r_manual_lighting = red;
        const std::vector<unsigned char> by_quads = background_over_scene(true);
        const std::vector<unsigned char> kept = background_over_scene(false);
        ASSERT_EQ(kept.size(), by_quads.size());
        long background_differs = 0;
        for (size_t k = 0; k < kept.size(); k += 4) background_differs += std::memcmp(&kept[k], &by_quads[k], 3) != 0;
        EXPECT_EQ(background_differs, 0);
    }
    r_manual_lighting = keep_red;

    // over the see-through box the quads fill only the cells of the picture
    // that hold a texel the alpha test keeps, and the pixels around them:
    // with every texel let through, the scene stays wherever the picture's
    // cells hold see-through texels alone (those more than a cell from the
    // post and the box's edges), and the post is drawn
    if (mnw.xoff == 0.0f && mnw.yoff == 0.0f && mnw.xy_scale == 1.0f) {
        paint_whole_window();
        std::vector<unsigned char> scene(size_t(mnw.xres) * size_t(mnw.yres) * 4);
        glReadPixels(0, 0, GLsizei(mnw.xres), GLsizei(mnw.yres), GL_RGBA, GL_UNSIGNED_BYTE, scene.data());
        glAlphaFunc(GL_ALWAYS, 0.0f);
        const std::vector<unsigned char> every_texel = background_over_scene(false);
        glAlphaFunc(GL_GREATER, 0.0f);
        ASSERT_EQ(every_texel.size(), scene.size());
        long clear_cells = 0, filled = 0, post = 0, post_drawn = 0;
        for (int y = by1 + 32; y < by2 - 32; ++y)
            for (int x = 100 + 32; x < bx2 - 32; ++x) {
                const size_t k = (size_t(y) * size_t(mnw.xres) + size_t(x)) * 4;
                const bool changed = std::memcmp(&every_texel[k], &scene[k], 3) != 0;
                if (x >= pillar_x(y) && x < pillar_x(y) + 20) {
                    ++post;
                    post_drawn += changed;
                } else if (x < pillar_x(y) - 32 || x >= pillar_x(y) + 20 + 32) {
                    ++clear_cells;
                    filled += changed;
                }
            }
        EXPECT_GT(clear_cells, 600 * 100);
        EXPECT_EQ(filled, 0) << "the background's quads filled cells of see-through texels alone";
        EXPECT_EQ(post_drawn, post);
    }

    g_read_back = g_paint_scene = false;
    std::copy(keep.begin(), keep.end(), cockpit_array[0]);
    MACIBM_update_back_texes();
}
