// The nav, com and ADF tuning heads drawn in the shell's window: knob clicks
// step the frequencies (inner knob +-5 hundredths, outer ring +-1 MHz), a
// plain head tunes the active and a flip-flop head the standby frequency,
// the swap shows one frame later, the ADF digit cursor is shared and wraps,
// the combined head in adf2 mode, every position at twice the distance with
// ins_size 2, and nothing at all without the avionics.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "KQ_GRAPH.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UPDATE_radios.h"
#include "P_UTILS.h"
#include "panelkit.h"
#include "panel_start.h"
#include "shellkit.h"

using namespace panelkit;

namespace {

const float k_ox = 400.0f, k_oy = 300.0f;

// the arguments the panel passes per type
struct head_args { int w, is_nav, is_com, is_adf, is_ff; };
head_args args_of(int t)
{
    static const head_args a[17] = {{0, 1, 0, 0, 0}, {0, 1, 0, 0, 1}, {1, 1, 0, 0, 0}, {1, 1, 0, 0, 1},
                                    {0, 0, 1, 0, 0}, {0, 0, 1, 0, 1}, {1, 0, 1, 0, 0}, {1, 0, 1, 0, 1},
                                    {0, 1, 1, 0, 0}, {0, 1, 1, 0, 1}, {1, 1, 1, 0, 0}, {1, 1, 1, 0, 1},
                                    {2, 0, 0, 1, 0}, {2, 0, 0, 1, 1}, {3, 0, 0, 1, 0}, {3, 0, 0, 1, 1},
                                    {0, 1, 1, 1, 1}};
    return a[t - 215];
}

bool same(const std::vector<shape>& a, const std::vector<shape>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].c.size() != b[i].c.size()) return false;
        for (size_t k = 0; k < a[i].c.size(); ++k)
            if (std::fabs(a[i].c[k].x - b[i].c[k].x) > 0.02f || std::fabs(a[i].c[k].y - b[i].c[k].y) > 0.02f ||
                std::fabs(a[i].c[k].s - b[i].c[k].s) > 1e-5f)
                return false;
    }
    return true;
}

class RadioHeads : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        avionics_panel_start(k_ox, k_oy);
        mnw.prd = 0.1f;
        rhm = radio_head_memory{0, 1, 1};
        nav.rad_freq[0] = 11170;
        nav.rad_stby[0] = 11295;
        nav.rad_freq[1] = 11700;
        nav.rad_stby[1] = 10800;
        nav.com_freq[0] = 12190;
        nav.com_stby[0] = 13600;
        nav.rad_freq[2] = 210;
        nav.rad_stby[2] = 350;
        nav.rad_freq[3] = 415;
        nav.rad_stby[3] = 399;
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.mouse_clicked = mnw.now_dragging = 0;
        set.battery_on = set.avionics_on = 0;
    }
    // one frame of head type t; with a click at (x, y) units of the slot
    // (multiplied by ins_size like the head's own positions); the quads drawn
    static std::vector<shape> frame(int t, bool click = false, float x = 0.0f, float y = 0.0f)
    {
        const head_args a = args_of(t);
        return instrument_frame(t, [&] { update_navcomadf(a.w, a.is_nav, a.is_com, a.is_adf, a.is_ff); }, click, x, y);
    }
    // what the frequency digits alone look like
    static std::vector<shape> digits(const std::function<void()>& f) { return capture(f); }
};

TEST_F(RadioHeads, NestedKnobStepsHundredthsAndMegahertz)
{
    // plain nav 1 head, knob at (10, -15): inner knob up-right +5, down-left -5
    frame(215, true, 13, -12);
    EXPECT_EQ(nav.rad_freq[0], 11175);
    frame(215, true, 7, -18);
    EXPECT_EQ(nav.rad_freq[0], 11170);
    nav.rad_freq[0] = 11195;
    frame(215, true, 13, -12);
    EXPECT_EQ(nav.rad_freq[0], 11100) << "95 + 5 gives 0 of the same MHz";
    // outer ring +-1 MHz, 117 wrapping to 108 and back
    nav.rad_freq[0] = 11750;
    frame(215, true, 20, -5);
    EXPECT_EQ(nav.rad_freq[0], 10850);
    frame(215, true, 0, -25);
    EXPECT_EQ(nav.rad_freq[0], 11750);
    EXPECT_EQ(nav.rad_stby[0], 11295) << "a plain head leaves the standby alone";
    // a click on the knob's diagonal does nothing
    frame(215, true, 10, -15);
    EXPECT_EQ(nav.rad_freq[0], 11750);
    // the com knob of the plain nav/com 1 head at (-31, -15)
    frame(223, true, -28, -12);
    EXPECT_EQ(nav.com_freq[0], 12195);
    frame(223, true, -21, -5);
    EXPECT_EQ(nav.com_freq[0], 12295);
    EXPECT_EQ(nav.rad_freq[0], 11750);
}

TEST_F(RadioHeads, FlipFlopTunesStandbyAndSwapsNextFrame)
{
    // the flip-flop nav 1 head: knob (15, -22), digits (-31, 23), button (24, 20)
    auto q = frame(216, true, 18, -19);
    EXPECT_EQ(nav.rad_stby[0], 11200) << "95 + 5 on the standby";
    EXPECT_EQ(nav.rad_freq[0], 11170);
    EXPECT_TRUE(same(q, digits([] {
        OGL_number(61, -31, 23, 111.70f, 5, 2, 0, 110);
        OGL_number(61, -31, 13, 112.00f, 5, 2, 0, 110);
    })));
    // the swap frame still shows the old frequencies, the next the new ones
    q = frame(216, true, 24, 20);
    EXPECT_EQ(nav.rad_freq[0], 11200);
    EXPECT_EQ(nav.rad_stby[0], 11170);
    EXPECT_TRUE(same(q, digits([] {
        OGL_number(61, -31, 23, 111.70f, 5, 2, 0, 110);
        OGL_number(61, -31, 13, 112.00f, 5, 2, 0, 110);
    })));
    q = frame(216);
    EXPECT_TRUE(same(q, digits([] {
        OGL_number(61, -31, 23, 112.00f, 5, 2, 0, 110);
        OGL_number(61, -31, 13, 111.70f, 5, 2, 0, 110);
    })));
    // the com 1 flip-flop head swaps the com pair
    frame(220, true, 24, 20);
    EXPECT_EQ(nav.com_freq[0], 13600);
    EXPECT_EQ(nav.com_stby[0], 12190);
    // the plain head draws the active frequency alone in font 109
    q = frame(217);
    EXPECT_TRUE(same(q, digits([] { OGL_number(61, -16, 8, 117.00f, 5, 2, 0, 109); })));
}

TEST_F(RadioHeads, AdfHeads)
{
    // plain ADF 1: three knobs step hundreds, tens, units of the active
    frame(227, true, -15, -7);
    EXPECT_EQ(nav.rad_freq[2], 310);
    frame(227, true, -3, -13);
    EXPECT_EQ(nav.rad_freq[2], 300);
    frame(227, true, 21, -7);
    EXPECT_EQ(nav.rad_freq[2], 301);
    auto q = frame(227);
    EXPECT_TRUE(same(q, digits([] { OGL_number(61, -10, 2, 301.0f, 3, 0, 0, 109); })));

    // flip-flop ADF 1: the outer ring moves the cursor, wrapping 3 -> 1 and 1 -> 3
    frame(228, true, 26, -11);
    EXPECT_EQ(rhm.digit_to_change_ff, 2);
    frame(228, true, 26, -11);
    frame(228, true, 26, -11);
    EXPECT_EQ(rhm.digit_to_change_ff, 1);
    frame(228, true, 6, -31);
    EXPECT_EQ(rhm.digit_to_change_ff, 3);
    frame(228, true, 6, -31);
    EXPECT_EQ(rhm.digit_to_change_ff, 2);
    // the cursor is shared: the ADF 2 head's inner knob steps its tens digit
    frame(230, true, 19, -18);
    EXPECT_EQ(nav.rad_stby[3], 309) << "tens of 399 wrap to 0, no carry";
    EXPECT_EQ(nav.rad_freq[3], 415);
    q = frame(230);
    EXPECT_TRUE(same(q, digits([] {
        OGL_number(61, -15, 23, 415.0f, 3, 0, 0, 110);
        OGL_number(61, -15, 13, 309.0f, 3, 0, 0, 110);
        OGL_string(61, -5, 10, "_", 9999.0f, 110);
    })));
    frame(230, true, 25, 18);
    EXPECT_EQ(nav.rad_freq[3], 309);
    EXPECT_EQ(nav.rad_stby[3], 415);
}

TEST_F(RadioHeads, CombinedHeadInAdf2Mode)
{
    frame(231, true, 9, -27);
    EXPECT_EQ(rhm.mode, 5);
    frame(231, true, 57, -15);
    EXPECT_EQ(nav.rad_stby[3], 499) << "inner knob +1 on the hundreds (cursor 1)";
    frame(231, true, 64, -8);
    EXPECT_EQ(rhm.digit_to_change_combined, 2);
    EXPECT_EQ(rhm.digit_to_change_ff, 1) << "the flip-flop heads keep their own cursor";
    frame(231, true, 51, -21);
    EXPECT_EQ(nav.rad_stby[3], 489);
    frame(231, true, 0, 18);
    EXPECT_EQ(nav.rad_freq[3], 489);
    EXPECT_EQ(nav.rad_stby[3], 415);
    EXPECT_EQ(nav.rad_stby[2], 350) << "adf1 untouched";
    // com1 mode: the same knob tunes the com standby by MHz and hundredths
    frame(231, true, -18, -7);
    EXPECT_EQ(rhm.mode, 2);
    frame(231, true, 57, -15);
    EXPECT_EQ(nav.com_stby[0], 13605);
    frame(231, true, 64, -8);
    EXPECT_EQ(nav.com_stby[0], 11805);
}

TEST_F(RadioHeads, DoubleSizeDoublesEveryPosition)
{
    ins_size = 2.0f;
    // frame() doubles the click offsets like the head's positions
    frame(215, true, 13, -12);
    EXPECT_EQ(nav.rad_freq[0], 11175);
    frame(215, true, 20, -5);
    EXPECT_EQ(nav.rad_freq[0], 11275);
    // the single-size place of the inner knob is on the outer ring now
    mnw.mx = k_ox + 13;
    mnw.my = k_oy - 12;
    mnw.mouse_clicked = mnw.now_dragging = 1;
    update_navcomadf(0, 1, 0, 0, 0);
    mnw.mouse_clicked = mnw.now_dragging = 0;
    EXPECT_EQ(nav.rad_freq[0], 11375);
    auto q = frame(215);
    EXPECT_TRUE(same(q, digits([] { OGL_number(61, -32, 16, 113.75f, 5, 2, 0, 109); })));
    // the ADF cursor and the swap button
    frame(228, true, 26, -11);
    q = frame(228);
    EXPECT_TRUE(same(q, digits([] {
        OGL_number(61, -30, 46, 210.0f, 3, 0, 0, 110);
        OGL_number(61, -30, 26, 350.0f, 3, 0, 0, 110);
        OGL_string(61, -10, 20, "_", 9999.0f, 110);
    })));
    frame(228, true, 25, 18);
    EXPECT_EQ(nav.rad_freq[2], 350);
}

TEST_F(RadioHeads, NoAvionicsNoDigitsDeadKnobs)
{
    for (int off = 0; off < 2; ++off) {
        set.avionics_on = off == 0 ? 0 : 1;
        set.battery_on = off == 0 ? 1 : 0;
        for (int t = 215; t <= 231; ++t) {
            EXPECT_TRUE(frame(t, true, 18, -19).empty()) << t;
            EXPECT_TRUE(frame(t, true, 24, 20).empty()) << t;
        }
        EXPECT_EQ(nav.rad_freq[0], 11170);
        EXPECT_EQ(nav.rad_stby[0], 11295);
        EXPECT_EQ(nav.rad_stby[2], 350);
    }
}

}  // namespace
