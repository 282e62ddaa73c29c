// The picture at rest, paced as a user runs the programs: a screen on which
// nothing changes stops drawing and swapping, its frames still counted and
// its script still read; an input, drawing that follows the clock or a time
// the screen asked for draw it again; a script's picture at rest is the
// screen on show. A picture that follows the clock in a box alone is drawn
// alone at rest, box by box at their periods, and shows the very pixels a
// whole frame would, whether the window shows boxes alone or the whole
// picture is put back and swapped. The progress screen's pictures never
// wait for the display. At rest the sound device, nothing sounding, stops
// mixing. Between frames at rest the main loop waits for the next thing due
// (a time asked for, a box's next frame, at most a quarter of a second),
// not while a script's lines are still to come; those waits are measured
// on the program's clock held by the test. The linker sends the program's
// swaps, still frames and boxes shown here to be counted and read, and its
// clock here to be held.
//
// Link-time wrap: _Z9plat_swapv _Z17plat_swap_at_oncev _Z16plat_still_framei _Z15plat_show_boxesPA4_Kii _Z19plat_can_show_boxesv _Z13plat_time_secv
// Own test program: its recorders replace APPLICATION_update and APPLICATION_handlekey.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "Kq_MNW_internal.h"
#include "platform.h"
#include "restkit.h"
#include "shellkit.h"
#include "testkit.h"

namespace {

int g_at_once = 0;         // swaps that do not wait (plat_swap_at_once)
std::vector<int> g_still;  // each still frame's at_once argument

// The screen of the companion program under test: a filled box, in the
// pulsing colour 55 when it is told to move; it may ask for a frame at a time.
bool  g_pulsing = false;
float g_change_at = -1.0f;
std::vector<int> g_update_frames;  // script frame numbers of the screen's runs
std::vector<int> g_key_frames;     // script frame numbers of the keys it took

// Boxes the screen hands over: their design boxes (relative to the screen),
// periods, and the value their picture shows (the test's own clock).
struct test_box {
    float x1, y1, x2, y2, period;
};
std::vector<test_box> g_boxes;
int g_box_value = 0;
bool g_help = false;  // the screen gives the mouse a tool tip
bool g_part = false;  // the first box tells the part of it that changes

// The showings of boxes alone and the pictures of the swaps and showings.
restkit::recorder g_seen;
bool g_no_box_show = false;  // the window system answers that it cannot show boxes

// The program's clock: the test's while held; after, the machine's, put on
// by what the held clock ran ahead of it (the program's clock never goes
// back, so the times it asked for stay ahead).
restkit::held_clock g_clock;
double g_clock_ahead = 0.0;

}  // namespace

RESTKIT_SWAP_WRAPS(g_seen)
extern "C" double __real__Z13plat_time_secv();
extern "C" double __wrap__Z13plat_time_secv()
{
    return g_clock.held ? g_clock.now : __real__Z13plat_time_secv() + g_clock_ahead;
}
extern "C" int __real__Z19plat_can_show_boxesv();
extern "C" int __wrap__Z19plat_can_show_boxesv() { return g_no_box_show ? 0 : __real__Z19plat_can_show_boxesv(); }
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

namespace {

// A box's picture: a block whose colour and place follow the value, a text
// over it, and a line that goes beyond the block, all within the box (40
// units high and 50 wide at least).
void box_picture(int k)
{
    const test_box& b = g_boxes[size_t(k)];
    const int v = g_box_value + 3 * k;
    const float dx = float(v % 7) * 3.0f;
    OGL_fillrect(20 + v % 5, 1.0f, b.x1 + 4.0f + dx, b.y1 + 4.0f, 20.0f, 12.0f);
    OGL_string(66, b.x1 + 2.0f, b.y1 + 20.0f, v % 2 ? "odd" : "even", 9999.0f, 104);
    OGL_line(61, 0.6f, b.x1 + 1.0f, b.y1 + 1.0f, b.x2 - 1.0f, b.y2 - 2.0f - float(v % 3));
}
void box_picture_0() { box_picture(0); }
void box_picture_1() { box_picture(1); }
void box_picture_2() { box_picture(2); }
void box_picture_3() { box_picture(3); }
void box_picture_4() { box_picture(4); }
void (*const k_box_pictures[5])() = {box_picture_0, box_picture_1, box_picture_2, box_picture_3, box_picture_4};

// The first box when it tells its changing part: a block that moves 8 units
// a value across the box (back to its start every twelfth), over a line
// across the whole box, and a text that changes every fourth value.
float part_block_x() { return g_boxes[0].x1 + 4.0f + float(g_box_value % 12) * 8.0f; }
void part_picture()
{
    const test_box& b = g_boxes[0];
    OGL_line(61, 0.6f, b.x1 + 1.0f, b.y1 + 9.0f, b.x2 - 1.0f, b.y1 + 9.0f);
    OGL_fillrect(20 + g_box_value % 5, 1.0f, part_block_x(), b.y1 + 4.0f, 16.0f, 10.0f);
    OGL_string(66, b.x1 + 2.0f, b.y2 - 14.0f, (g_box_value / 4) % 2 ? "odd" : "even", 9999.0f, 104);
}
// The block's pixels, and which text shows.
int part_of_picture(int px[4], bool)
{
    const float x = part_block_x() + mnw.win_x, y = g_boxes[0].y1 + 4.0f + mnw.win_y;
    OGL_window_box(x, y, x + 16.0f, y + 10.0f, px);
    return (g_box_value / 4) % 2;
}

}  // namespace

void APPLICATION_update()
{
    g_update_frames.push_back(plat_script_frame_number());
    OGL_fillrect(g_pulsing ? 55 : 15, 1.0f, 100.0f, 100.0f, 300.0f, 200.0f);
    if (g_change_at > mnw.elapsed_time) MACIBM_picture_changes_at(g_change_at);
    for (size_t k = 0; k < g_boxes.size() && k < 5; ++k) {
        const test_box& b = g_boxes[k];
        if (k == 0 && g_part) MACIBM_picture_moves_within(b.x1, b.y1, b.x2, b.y2, b.period, part_picture, part_of_picture);
        else MACIBM_picture_moves_within(b.x1, b.y1, b.x2, b.y2, b.period, k_box_pictures[k]);
    }
    // drawn after the boxes, beside them
    OGL_string(66, 110.0f, 110.0f, "after the boxes", 9999.0f, 104);
    if (g_help) std::snprintf(mnw.help_message, MNW_STR_LEN, "%s", "A tool tip that lies over the box.");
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
        g_boxes.clear();
        g_box_value = 0;
        g_seen.read = false;
        g_no_box_show = false;
        g_help = false;
        g_part = false;
    }
    void TearDown() override
    {
        plat_set_paced(0);
        mnw_program = MNW_AVIMBER;
    }
    // Frames of the shell up to the script's frame number `until`; for each
    // frame, whether it swapped, and (when asked) the program's clock as the
    // frame began.
    static std::vector<bool> frames_until(int until, std::vector<double>* began = nullptr,
                                          std::vector<double>* waits = nullptr)
    {
        std::vector<bool> drawn;
        for (int guard = 0; guard < 100000 && plat_script_frame_number() < until; ++guard) {
            const int before = g_seen.swaps;
            const double t = time_sec();
            MACIBM_event_proc();
            if (plat_script_frame_number() >= 0) {
                drawn.push_back(g_seen.swaps != before);
                if (began) began->push_back(t);
                if (waits) waits->push_back(frame_rest_wait_time());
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
    std::vector<double> began, waits;
    const std::vector<bool> drawn = frames_until(260, &began, &waits);
    ASSERT_GE(drawn.size(), 250u);
    // the script's lines come by frames: the main loop would not wait
    // between frames at rest while any is still to come
    for (size_t k = 0; k < 200 && k < waits.size(); ++k)
        EXPECT_EQ(waits[k], 0.0) << "frame " << k << " would wait before the script's lines";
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
    g_seen.swaps = g_at_once = 0;
    g_still.clear();
    for (int k = 0; k < 100; ++k) MACIBM_showinit("Will read nav data.");
    EXPECT_EQ(g_at_once, 100) << "each new lamp is shown at once";
    EXPECT_EQ(g_seen.swaps, 0) << "a progress picture waited for the display";
    // the whole row lit and the same message: the picture on show stays,
    // and the call does not wait either
    const long long frames = plat_frame_count();
    for (int k = 0; k < 50; ++k) MACIBM_showinit("Will read nav data.");
    EXPECT_EQ(plat_frame_count(), frames + 50) << "each call counts as a frame";
    EXPECT_LE(g_at_once, 101) << "an unchanged picture was drawn again";
    ASSERT_GE(g_still.size(), 49u);
    for (int a : g_still) EXPECT_EQ(a, 1) << "an unchanged progress picture waited for the display";
    EXPECT_EQ(g_seen.swaps, 0);
}

namespace {

// The program's clock held by the test from where it is, let go when this goes.
struct clock_held {
    clock_held()
    {
        g_clock.now = __wrap__Z13plat_time_secv();
        g_clock.held = true;
    }
    ~clock_held()
    {
        g_clock_ahead = g_clock.now - __real__Z13plat_time_secv();
        g_clock.held = false;
    }
    clock_held(const clock_held&) = delete;
    clock_held& operator=(const clock_held&) = delete;
};

// What a frame at rest found: the wait the main loop takes after it, the
// program's clock then, and that of the last frame that drew anything.
struct rest_found {
    double wait = -1.0;
    float now = 0.0f, last_drawn = 0.0f;
};

}  // namespace

TEST_F(FrameRest, OnceTheScriptIsDoneTheMainLoopAtRestWaitsForTheNextThingDue)
{
    ASSERT_GT(plat_script_frame_number(), 200) << "the script's lines are still to come";
    ASSERT_EQ(plat_script_pending(), 0);
    const clock_held held;
    // frames dt apart on the held clock after a new screen, until one keeps
    // its picture: the second and a half of drawn frames after the input,
    // then the first at rest
    constexpr double dt = 0.05;
    const auto wait_at_rest = []() {
        rest_found r;
        MACIBM_startwind(0, "test");
        for (int guard = 0; guard < 200; ++guard) {
            g_clock.now += dt;
            const int swaps = g_seen.swaps, shows = g_seen.shows;
            MACIBM_event_proc();
            if (g_seen.shows != shows) r.last_drawn = mnw.elapsed_time;
            if (g_seen.swaps == swaps) {
                r.wait = frame_rest_wait_time();
                r.now = mnw.elapsed_time;
                return r;
            }
            r.last_drawn = mnw.elapsed_time;
        }
        return r;
    };
    // The wait: until a little (a thousandth of a second) past the next
    // thing due, at most a quarter of a second; none when that is within a
    // display period, which the frame waits out anyway. (The program's
    // clock counts in float seconds since it started.)
    const auto wait_for = [](double due, float now) {
        const double w = std::fmin(due - double(now) + 0.001, 0.25);
        return w > plat_refresh_period() ? w : 0.0;
    };
    constexpr double close = 1.0e-3;
    ASSERT_LT(plat_refresh_period(), 0.1);

    // nothing due: the longest wait
    rest_found r = wait_at_rest();
    ASSERT_GE(r.wait, 0.0) << "never at rest";
    EXPECT_NEAR(r.wait, 0.25, close);
    // a time asked for (as the screen is drawn) beyond the longest wait
    g_change_at = mnw.elapsed_time + 1000.0f;
    r = wait_at_rest();
    EXPECT_NEAR(r.wait, 0.25, close);
    // a time asked for a fifth of a second past the second and a half of
    // drawn frames after the input: the rest begins within a frame of the
    // second and a half, and waits till then
    g_change_at = float(g_clock.now - (__wrap__Z13plat_time_secv() - mnw.elapsed_time)) + 1.5f + 0.2f;
    r = wait_at_rest();
    ASSERT_LT(r.now, g_change_at) << "the rest began after the time asked for";
    EXPECT_NEAR(r.wait, wait_for(g_change_at, r.now), close) << "not till the time asked for";
    EXPECT_GT(r.wait, 0.1) << "no wait for the time asked for";
    EXPECT_LT(r.wait, 0.25) << "waited past the time asked for";
    g_change_at = -1.0f;
    // a box drawn alone every fifth of a second: till its next frame, a
    // fifth of a second after it was last drawn
    g_boxes = {{150.0f, 120.0f, 250.0f, 180.0f, 0.2f}};
    r = wait_at_rest();
    g_boxes.clear();
    EXPECT_NEAR(r.wait, wait_for(double(r.last_drawn) + 0.2, r.now), close) << "not till the box's next frame";
    EXPECT_GT(r.wait, 0.1) << "no wait for the box's next frame";
    EXPECT_LT(r.wait, 0.25) << "waited past the box's next frame";
    // unpaced, every frame is drawn and comes at once, long past the second
    // and a half after an input too
    plat_set_paced(0);
    MACIBM_startwind(0, "test");
    int kept = 0;
    double waited = 0.0;
    for (int k = 0; k < 60; ++k) {
        g_clock.now += dt;
        const int swaps = g_seen.swaps;
        MACIBM_event_proc();
        kept += g_seen.swaps == swaps ? 1 : 0;
        waited = std::fmax(waited, frame_rest_wait_time());
    }
    plat_set_paced(1);
    EXPECT_EQ(kept, 0) << "unpaced frames kept their picture";
    EXPECT_EQ(waited, 0.0) << "unpaced frames waited";
}

namespace {

// Frames until one draws its boxes alone (shown alone, or swapped without
// the screen running); false when none does within the bound.
bool frames_until_boxes_alone()
{
    for (int guard = 0; guard < 2000; ++guard) {
        const int shows = g_seen.shows, swaps = g_seen.swaps;
        const size_t runs = g_update_frames.size();
        MACIBM_event_proc();
        if (g_seen.shows != shows || (g_seen.swaps != swaps && g_update_frames.size() == runs)) return true;
    }
    return false;
}

// One whole frame as an unpaced run draws it.
void whole_frame()
{
    plat_set_paced(0);
    MACIBM_event_proc();
    plat_set_paced(1);
}

}  // namespace

TEST_F(FrameRest, ABoxThatFollowsTheClockIsDrawnAloneAtRestAndShowsWhatAWholeFrameWould)
{
    ASSERT_TRUE(plat_can_show_boxes()) << "the test display's GL shows no boxes alone";
    g_boxes = {{150.0f, 120.0f, 250.0f, 180.0f, 0.0f}};
    g_seen.read = true;
    MACIBM_startwind(0, "test");
    g_seen.shows = 0;
    ASSERT_TRUE(frames_until_boxes_alone()) << "the box was never drawn alone";
    const std::vector<unsigned char> whole = g_seen.swapped;  // the last whole frame

    // at rest every frame draws the box alone: neither the screen runs nor
    // the buffers swap
    const size_t runs = g_update_frames.size();
    const int swaps = g_seen.swaps, shows = g_seen.shows;
    for (int k = 0; k < 20; ++k) {
        ++g_box_value;
        MACIBM_event_proc();
    }
    EXPECT_EQ(g_update_frames.size(), runs) << "the screen ran at rest";
    EXPECT_EQ(g_seen.swaps, swaps) << "a frame at rest swapped";
    EXPECT_EQ(g_seen.shows, shows + 20) << "a frame at rest did not show its box";
    ASSERT_EQ(g_seen.shown.size(), 1u);
    const std::vector<unsigned char> shown = g_seen.shown_over(whole);
    EXPECT_GT(restkit::pixels_differing(whole, shown), 50) << "the box shows no change";

    // a whole frame with the box's value as it is now draws the same pixels
    whole_frame();
    ASSERT_EQ(g_update_frames.size(), runs + 1);
    EXPECT_EQ(restkit::pixels_differing(shown, g_seen.swapped), 0) << "the box drawn alone differs from a whole frame";

    // a key: whole frames again
    const size_t before_key = g_update_frames.size();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_B;
    e.key.keysym.sym = SDLK_b;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
    for (int k = 0; k < 5; ++k) MACIBM_event_proc();
    EXPECT_EQ(g_update_frames.size(), before_key + 5) << "the frames after a key were not whole";
}

// The box tells the part of it that changes: a frame of boxes puts back,
// draws and shows only the pixels that part covers now and covered in the
// box's frame before, the whole box when the rest of its picture changed
// too (its first frame, the text's change). Frame after frame the window
// shows what a whole frame would: after the block moved, when the text
// changed, after the block went back to its start.
TEST_F(FrameRest, ABoxThatTellsItsChangingPartShowsOnlyThatPartAndWhatAWholeFrameWould)
{
    ASSERT_TRUE(plat_can_show_boxes()) << "the test display's GL shows no boxes alone";
    g_boxes = {{150.0f, 120.0f, 290.0f, 190.0f, 0.0f}};
    g_part = true;
    g_seen.read = true;
    int box[4];
    OGL_window_box(150.0f + mnw.win_x, 120.0f + mnw.win_y, 290.0f + mnw.win_x, 190.0f + mnw.win_y, box);
    struct row {
        int start, frames;  // the value of the first frame of boxes, and the frames after it
        const char* what;
    };
    for (const row& r : {row{0, 3, "the block moved"}, row{1, 3, "the text changed"}, row{6, 9, "back to the start"}}) {
        SCOPED_TRACE(r.what);
        g_box_value = r.start;
        MACIBM_startwind(0, "test");
        ASSERT_TRUE(frames_until_boxes_alone());
        // what the window shows: the last whole frame, the showings pasted in
        std::vector<unsigned char> screen = g_seen.shown_over(g_seen.swapped);
        const size_t runs = g_update_frames.size();
        int smaller = 0;
        for (int k = 0; k < r.frames; ++k) {
            const int shows = g_seen.shows;
            ++g_box_value;
            MACIBM_event_proc();
            ASSERT_EQ(g_seen.shows, shows + 1) << "frame " << k << " showed no box";
            ASSERT_EQ(g_seen.shown.size(), 1u);
            const std::vector<int>& s = g_seen.shown[0];
            if (g_box_value % 4 != 0) {
                // the block now and before: 8 units and its width across
                EXPECT_LT(s[2] * s[3], box[2] * box[3] / 2) << "frame " << k << " showed more than its part";
                ++smaller;
            }
            screen = g_seen.shown_over(screen);
        }
        EXPECT_EQ(g_update_frames.size(), runs) << "the screen ran at rest";
        EXPECT_GT(smaller, 0);
        whole_frame();
        EXPECT_EQ(restkit::pixels_differing(screen, g_seen.swapped), 0) << "the window differs from a whole frame";
    }
}

TEST_F(FrameRest, EachBoxIsDrawnAloneAtItsOwnPeriod)
{
    ASSERT_TRUE(plat_can_show_boxes()) << "the test display's GL shows no boxes alone";
    // one box every frame, the other not again for a long time
    g_boxes = {{150.0f, 120.0f, 200.0f, 160.0f, 0.0f}, {210.0f, 150.0f, 260.0f, 190.0f, 1000.0f}};
    MACIBM_startwind(0, "test");
    ASSERT_TRUE(frames_until_boxes_alone());
    int fast[4];
    OGL_window_box(150.0f + mnw.win_x, 120.0f + mnw.win_y, 200.0f + mnw.win_x, 160.0f + mnw.win_y, fast);
    for (int k = 0; k < 10; ++k) {
        ++g_box_value;
        MACIBM_event_proc();
        ASSERT_EQ(g_seen.shown.size(), 1u) << "frame " << k;
        EXPECT_EQ(g_seen.shown[0], std::vector<int>(fast, fast + 4)) << "frame " << k;
    }
}

TEST_F(FrameRest, BoxesThatCannotBeDrawnAloneDrawTheWholeScreenAtTheirPeriod)
{
    // five boxes are more than are drawn alone; two that overlap cannot be
    const std::vector<std::vector<test_box>> cases = {
        {{110, 110, 120, 120, 0}, {130, 110, 140, 120, 0}, {150, 110, 160, 120, 0}, {170, 110, 180, 120, 0},
         {190, 110, 200, 120, 0}},
        {{150, 120, 200, 150, 0}, {190, 140, 240, 170, 0}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        g_boxes = cases[c];
        MACIBM_startwind(0, "test");
        const int start = plat_script_frame_number();
        frames_until(start + 110);  // past the stretch after the input
        const size_t runs = g_update_frames.size();
        const int shows = g_seen.shows;
        frames_until(plat_script_frame_number() + 20);
        EXPECT_EQ(g_update_frames.size(), runs + 20) << "case " << c << ": the whole screen was not drawn every period";
        EXPECT_EQ(g_seen.shows, shows) << "case " << c;
    }
}

TEST_F(FrameRest, WhereTheWindowCannotShowBoxesAloneTheWholePictureIsPutBackAndSwapped)
{
    g_no_box_show = true;
    g_boxes = {{150.0f, 120.0f, 250.0f, 180.0f, 0.0f}, {300.0f, 240.0f, 360.0f, 280.0f, 1000.0f}};
    g_seen.read = true;
    MACIBM_startwind(0, "test");
    ASSERT_TRUE(frames_until_boxes_alone()) << "the boxes were never drawn alone";
    const size_t runs = g_update_frames.size();
    const int swaps = g_seen.swaps;
    for (int k = 0; k < 10; ++k) {
        ++g_box_value;
        MACIBM_event_proc();
    }
    EXPECT_EQ(g_update_frames.size(), runs) << "the screen ran at rest";
    EXPECT_EQ(g_seen.swaps, swaps + 10) << "a frame at rest did not swap its boxes in";
    const std::vector<unsigned char> put_together = g_seen.swapped;
    // both boxes drawn anew whenever one is due: a whole frame is the same
    whole_frame();
    EXPECT_EQ(restkit::pixels_differing(put_together, g_seen.swapped), 0) << "the boxes put together differ from a whole frame";
}

TEST_F(FrameRest, AToolTipOverABoxIsDrawnOverItAsAWholeFrameDrawsIt)
{
    ASSERT_TRUE(plat_can_show_boxes()) << "the test display's GL shows no boxes alone";
    // the mouse resting where the tool tip's box (400 wide, left of it)
    // lies over the box that follows the clock
    mnw.mx = 450.0f;
    mnw.my = 130.0f;
    g_help = true;
    g_boxes = {{150.0f, 120.0f, 250.0f, 180.0f, 0.0f}};
    g_seen.read = true;
    MACIBM_startwind(0, "test");
    ASSERT_TRUE(frames_until_boxes_alone());
    const std::vector<unsigned char> whole = g_seen.swapped;
    ++g_box_value;
    MACIBM_event_proc();
    ASSERT_EQ(g_seen.shown.size(), 1u);
    const std::vector<unsigned char> shown = g_seen.shown_over(whole);
    whole_frame();
    EXPECT_EQ(restkit::pixels_differing(shown, g_seen.swapped), 0) << "the tool tip over the box differs";
    // and it is there: without it the box's pixels differ
    g_help = false;
    whole_frame();
    EXPECT_GT(restkit::pixels_differing(shown, g_seen.swapped), 100) << "no tool tip over the box";
}

namespace {

// The threads of this process: the sound library's output mixes on a
// thread of its own while the device runs.
int process_threads()
{
    int n = 0;
    for (const auto& t : std::filesystem::directory_iterator("/proc/self/task")) n += t.is_directory() ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(FrameRest, AtRestTheSoundDeviceWithNothingSoundingStopsMixing)
{
    MACIBM_open_streams();
    mnw.sound_avail = init_sound();
    ASSERT_EQ(mnw.sound_avail, 1) << "no sound device (ALSOFT_DRIVERS=null expected)";
    const int mixing = process_threads();
    MACIBM_startwind(0, "test");  // an input: drawn frames first
    std::vector<bool> drawn = frames_until(plat_script_frame_number() + 5);
    EXPECT_TRUE(drawn.back());
    // at rest within a second and a half (at most 100 paced frames)
    drawn = frames_until(plat_script_frame_number() + 110);
    EXPECT_FALSE(drawn.back()) << "not at rest";
    EXPECT_EQ(process_threads(), mixing - 1) << "the sound device mixes silence at rest";
    dispose_sound();
    mnw.sound_avail = 0;
}
