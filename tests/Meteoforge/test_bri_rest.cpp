// The briefing tool's screen at rest, paced as a user runs it, on a clock
// the test moves: once the stretch after an input has passed, its frames
// draw the search field's pulsing text cursor alone in its box thirty times a second, never the
// whole screen; the cursor's pixels change as it pulses, and they are the
// very pixels a whole frame drawn at the same time shows. A key typed into
// the search draws the whole screen again. The linker sends the program's
// clock, swaps and boxes shown here.
//
// Link-time wrap: _Z13plat_time_secv _Z9plat_swapv _Z15plat_show_boxesPA4_Kii
#include "BRI_MAIN.h"
#include "brikit.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "restkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

RESTKIT_HELD_CLOCK_TEST

namespace {

// The pixels of window box b (x, y, w, h) of picture px.
std::vector<unsigned char> box_pixels(const std::vector<unsigned char>& px, const std::vector<int>& b)
{
    int w = 0, h = 0;
    plat_window_size(&w, &h);
    std::vector<unsigned char> out;
    for (int y = b[1]; y < b[1] + b[3] && y < h; ++y) {
        const size_t at = (size_t(y) * size_t(w) + size_t(b[0])) * 3;
        if (at + size_t(b[2]) * 3 <= px.size()) out.insert(out.end(), px.begin() + long(at), px.begin() + long(at + size_t(b[2]) * 3));
    }
    return out;
}

// A letter typed as the window system gives it: the key down, its text and
// the key up.
void type_letter(char letter, SDL_Scancode code)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    t.text.text[0] = letter;
    SDL_PushEvent(&t);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

}  // namespace

TEST(BriRest, TheSearchFieldsCursorAloneIsDrawnAtRestAsAWholeFrameWould)
{
    mnw_program = MNW_METEOFORGE;
    NEED_WINDOW(testkit::open_english_shell());
    init_con_constants();
    brikit::six_airports();
    std::memset(&meteoforge::set, 0, sizeof meteoforge::set);
    std::snprintf(meteoforge::set.plane_name, sizeof meteoforge::set.plane_name, "%s", "Trainer.acf");
    meteoforge::set.alt = 5000;
    g_cs_input[0] = 0;
    mnw.mouse_clicked = 0;
    mnw.mx = mnw.my = -100.0f;
    MACIBM_startwind(0, "test");
    // the program's start-up blending: the cursor's pulse is its alpha
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    plat_set_paced(1);
    ASSERT_TRUE(plat_paced()) << "pacing is off (QUENMARK_FIXED_STEP is set)";
    g_clock.now = __real__Z13plat_time_secv();
    g_clock.held = true;
    g_seen.read = true;

    // the screen opened draws whole through the stretch after it (ten frames
    // and a second and a half), then rests
    const int opening = whole_frames_until_rest(0.05);
    ASSERT_GE(opening, 29) << "the screen rested before the stretch after its opening had passed";
    const std::vector<unsigned char> whole = g_seen.swapped;

    // two seconds at rest, a fiftieth a frame: the cursor alone thirty
    // times a second (every other frame here, the frames between kept), in
    // one small box by the departure list's name field (window pixels from
    // the bottom left, the window 1024 x 768 at the design's size), and its
    // picture pulses through several shades
    int w = 0, h = 0;
    plat_window_size(&w, &h);
    ASSERT_EQ(w, 1024);
    ASSERT_EQ(h, 768);
    std::set<std::vector<unsigned char>> pictures;
    int drawn = 0;
    for (int k = 0; k < 100; ++k) {
        const restkit::frame_kind f = frame(0.02);
        ASSERT_NE(f, WHOLE) << "frame " << k << " at rest";
        if (f == KEPT) continue;
        ++drawn;
        ASSERT_EQ(g_seen.shown.size(), 1u);
        const std::vector<int>& b = g_seen.shown[0];
        EXPECT_LE(b[2], 8) << "the cursor's box is " << b[2] << " pixels wide";
        EXPECT_LE(b[3], 14) << "the cursor's box is " << b[3] << " pixels high";
        // the name field: x 56 to 288, its line at 374 to 381 design units up
        EXPECT_GE(b[0], 56);
        EXPECT_LE(b[0], 70);
        EXPECT_GE(b[1], 368);
        EXPECT_LE(b[1] + b[3], 388);
        pictures.insert(box_pixels(g_seen.at_show, b));
    }
    EXPECT_GE(pictures.size(), 4u) << "the cursor did not pulse";
    EXPECT_GE(drawn, 45) << "the cursor was drawn less often than thirty times a second";
    EXPECT_LE(drawn, 55) << "the cursor was drawn more often than thirty times a second";

    // a frame of the cursor alone against a whole frame at its time
    const std::vector<unsigned char> shown = g_seen.shown_over(whole);
    EXPECT_GT(restkit::pixels_differing(whole, shown), 0) << "the cursor looked the same as when the screen rested";
    const int swaps = g_seen.swaps;
    plat_set_paced(0);
    frame(0.0);
    plat_set_paced(1);
    ASSERT_EQ(g_seen.swaps, swaps + 1);
    EXPECT_EQ(restkit::pixels_differing(shown, g_seen.swapped), 0) << "the cursor drawn alone differs from the whole frame";

    // a letter typed into the search: the whole screen drawn again, the
    // letter in the field, and the cursor after it once the screen rests
    type_letter('q', SDL_SCANCODE_Q);
    EXPECT_EQ(frame(0.05), WHOLE) << "the key did not draw the screen";
    EXPECT_GE(whole_frames_until_rest(0.05), 28);
    EXPECT_EQ(g_cs_input[0], 'q');
    // the cursor's next frame of its own comes within a thirtieth of a second
    restkit::frame_kind after = frame(0.02);
    if (after == KEPT) after = frame(0.02);
    ASSERT_EQ(after, BOXES);
    ASSERT_EQ(g_seen.shown.size(), 1u);
    EXPECT_GE(g_seen.shown[0][0], 62) << "the cursor stayed before the letter typed";

    g_seen.read = false;
    g_clock.held = false;
    plat_set_paced(0);
}
