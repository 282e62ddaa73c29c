// The picture at rest, paced as a user runs the programs: a screen on which
// nothing changes stops drawing and swapping, its frames still counted and
// its script still read; an input, drawing that follows the clock or a time
// the screen asked for draw it again; a script's picture at rest is the
// screen on show. The progress screen's pictures never wait for the
// display. The linker sends the program's swaps and still frames here to be
// counted.
//
// Link-time wrap: _Z9plat_swapv _Z17plat_swap_at_oncev _Z16plat_still_framei
// Own test program: its recorders replace APPLICATION_update and APPLICATION_handlekey.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "shellkit.h"
#include "testkit.h"

namespace {

int g_swaps = 0;           // paced swaps (plat_swap)
int g_at_once = 0;         // swaps that do not wait (plat_swap_at_once)
std::vector<int> g_still;  // each still frame's at_once argument

// The screen of the companion program under test: a filled box, in the
// pulsing colour 55 when it is told to move; it may ask for a frame at a time.
bool  g_pulsing = false;
float g_change_at = -1.0f;
std::vector<int> g_update_frames;  // script frame numbers of the screen's runs
std::vector<int> g_key_frames;     // script frame numbers of the keys it took

}  // namespace

extern "C" void __real__Z9plat_swapv();
extern "C" void __wrap__Z9plat_swapv()
{
    ++g_swaps;
    __real__Z9plat_swapv();
}
extern "C" void __real__Z17plat_swap_at_oncev();
extern "C" void __wrap__Z17plat_swap_at_oncev()
{
    ++g_at_once;
    __real__Z17plat_swap_at_oncev();
}
extern "C" void __real__Z16plat_still_framei(int at_once);
extern "C" void __wrap__Z16plat_still_framei(int at_once)
{
    g_still.push_back(at_once);
    __real__Z16plat_still_framei(at_once);
}

void APPLICATION_update()
{
    g_update_frames.push_back(plat_script_frame_number());
    OGL_fillrect(g_pulsing ? 55 : 15, 1.0f, 100.0f, 100.0f, 300.0f, 200.0f);
    if (g_change_at > mnw.elapsed_time) MACIBM_picture_changes_at(g_change_at);
}
void APPLICATION_handlekey(int32_t, int32_t) { g_key_frames.push_back(plat_script_frame_number()); }

namespace {

constexpr const char* k_script = "frame_rest_script.txt";

class FrameRest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // the script is read when the window opens: a picture early on and
        // one long at rest, and a key at frame 200
        std::ofstream(k_script) << "5 shot rest_early.bmp\n150 shot rest_late.bmp\n200 key A\n";
        std::remove("rest_early.bmp");
        std::remove("rest_late.bmp");
        setenv("QUENMARK_SCRIPT", k_script, 1);
    }
    void SetUp() override
    {
        mnw_program = MNW_CAMBERFORGE;
        NEED_WINDOW(testkit::open_english_shell());
        plat_set_paced(1);
        ASSERT_TRUE(plat_paced()) << "pacing is off (QUENMARK_FIXED_STEP is set)";
        mnw.paused = 0;
        gdone = 0;
        g_pulsing = false;
        g_change_at = -1.0f;
    }
    void TearDown() override
    {
        plat_set_paced(0);
        mnw_program = MNW_AVIMBER;
    }
    // Frames of the shell up to the script's frame number `until`; for each
    // frame, whether it swapped, and (when asked) the program's clock as the
    // frame began.
    static std::vector<bool> frames_until(int until, std::vector<double>* began = nullptr)
    {
        std::vector<bool> drawn;
        for (int guard = 0; guard < 100000 && plat_script_frame_number() < until; ++guard) {
            const int before = g_swaps;
            const double t = time_sec();
            MACIBM_event_proc();
            if (plat_script_frame_number() >= 0) {
                drawn.push_back(g_swaps != before);
                if (began) began->push_back(t);
            }
        }
        return drawn;
    }
    // The frames from `from` to `to` after an input at `input_time`: those
    // within the stretch after an input (ten frames and a second and a half
    // of the program's clock) are drawn; those well past it keep the picture,
    // but for the frame `shot`. The frames within a few hundredths of a
    // second of the stretch's end may go either way. Returns the number of
    // frames found at rest.
    static int expect_rest_after_input(const std::vector<bool>& drawn, const std::vector<double>& began, size_t from,
                                       size_t to, double input_time, size_t shot)
    {
        int at_rest = 0;
        for (size_t k = from; k < to && k < drawn.size(); ++k) {
            const double since = began[k] - input_time;
            if (k - from < 10 || since < 1.45) {
                EXPECT_TRUE(drawn[k]) << "frame " << k << ", " << since << " s after an input, was not drawn";
            } else if (since > 1.55 && k != shot) {
                EXPECT_FALSE(drawn[k]) << "frame " << k << ", " << since << " s after an input, was drawn at rest";
                ++at_rest;
            }
        }
        return at_rest;
    }
    static int count(const std::vector<bool>& v, size_t from, size_t to)
    {
        int n = 0;
        for (size_t k = from; k < to && k < v.size(); ++k) n += v[k] ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(FrameRest, AScreenAtRestStopsDrawingUntilAKeyAndItsPicturesStayTheScreenOnShow)
{
    // the first test of the program: the script's frames count from here
    MACIBM_startwind(0, "test");
    const double opened = time_sec();
    g_update_frames.clear();
    g_key_frames.clear();
    const long long frames_before = plat_frame_count();
    std::vector<double> began;
    const std::vector<bool> drawn = frames_until(260, &began);
    ASSERT_GE(drawn.size(), 250u);
    EXPECT_GE(plat_frame_count() - frames_before, 250) << "frames at rest still count";

    // drawn for a second and a half after the screen opened, then at rest up
    // to the key, but for the picture asked for at 150 (paced frames take at
    // least 0.95 of a display period each: 200 of them last over 3 s, so
    // however slow the machine, the rest begins well before the key)
    EXPECT_GE(expect_rest_after_input(drawn, began, 0, 200, opened, 150), 30) << "hardly ever at rest";
    EXPECT_TRUE(drawn[150]) << "the script's picture at rest is drawn";
    // the screen runs only in drawn frames
    for (int f : g_update_frames)
        EXPECT_TRUE(f >= 0 && size_t(f) < drawn.size() && (f == 150 || drawn[size_t(f)]))
            << "the screen ran at rest, frame " << f;

    // the key at 200 is taken in its frame and the screen is drawn again
    ASSERT_EQ(g_key_frames.size(), 1u);
    EXPECT_EQ(g_key_frames[0], 200);
    expect_rest_after_input(drawn, began, 200, 260, began[200], 0);

    // the picture at rest is the screen on show
    const std::string early = testkit::get_file("rest_early.bmp"), late = testkit::get_file("rest_late.bmp");
    ASSERT_FALSE(early.empty());
    EXPECT_EQ(early, late);
}

TEST_F(FrameRest, APictureThatFollowsTheClockIsDrawnEveryFrameAndATimeAskedForIsDrawnThen)
{
    MACIBM_startwind(0, "test");  // an input: the frames after it are drawn
    g_pulsing = true;
    const int start = plat_script_frame_number();
    std::vector<bool> drawn = frames_until(start + 150);
    EXPECT_EQ(count(drawn, 0, drawn.size()), int(drawn.size())) << "a pulsing colour stopped";

    // no longer pulsing: at rest within a second and a half (at most 100
    // paced frames)
    g_pulsing = false;
    drawn = frames_until(plat_script_frame_number() + 110);
    EXPECT_FALSE(drawn.back()) << "not at rest";
    // the screen asks for a frame 3 s from now; the drawing says so, so an
    // input (a new screen) draws it: a second and a half of drawn frames,
    // rest, one frame at the time asked for, rest again
    g_change_at = mnw.elapsed_time + 3.0f;
    MACIBM_startwind(0, "test");
    drawn = frames_until(plat_script_frame_number() + 300);
    int rest_started = -1, drawn_after_rest = 0;
    for (size_t k = 1; k < drawn.size(); ++k) {
        if (rest_started < 0 && !drawn[k]) rest_started = int(k);
        if (rest_started >= 0 && drawn[k]) ++drawn_after_rest;
    }
    EXPECT_GE(rest_started, 0) << "never at rest";
    EXPECT_GE(drawn_after_rest, 1) << "the time asked for drew nothing";
    EXPECT_LE(drawn_after_rest, 2) << "drawn on after the time asked for";
    EXPECT_FALSE(drawn.back()) << "not at rest after the time asked for";
}

TEST_F(FrameRest, ProgressPicturesDoNotWaitForTheDisplay)
{
    plot_init_lights = 1;
    mnw.elapsed_time = 0;  // start-up: the clock stands still, every call lights the next lamp
    g_swaps = g_at_once = 0;
    g_still.clear();
    for (int k = 0; k < 100; ++k) MACIBM_showinit("Will read nav data.");
    EXPECT_EQ(g_at_once, 100) << "each new lamp is shown at once";
    EXPECT_EQ(g_swaps, 0) << "a progress picture waited for the display";
    // the whole row lit and the same message: the picture on show stays,
    // and the call does not wait either
    const long long frames = plat_frame_count();
    for (int k = 0; k < 50; ++k) MACIBM_showinit("Will read nav data.");
    EXPECT_EQ(plat_frame_count(), frames + 50) << "each call counts as a frame";
    EXPECT_LE(g_at_once, 101) << "an unchanged picture was drawn again";
    ASSERT_GE(g_still.size(), 49u);
    for (int a : g_still) EXPECT_EQ(a, 1) << "an unchanged progress picture waited for the display";
    EXPECT_EQ(g_swaps, 0);
}
