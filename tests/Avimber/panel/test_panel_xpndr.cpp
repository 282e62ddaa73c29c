// The transponder heads drawn in the shell's window: the keypad writes digits
// at its cursor and rebuilds the code, the knob heads wrap a digit within
// 0..7, IDENT runs before the avionics test, the reply light is an unscaled
// 8 x 8 square of the atlas lit fully at once by IDENT, and a stream of
// random replies winks about once a second.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "KQ_GRAPH.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UTILS.h"
#include "panelkit.h"
#include "panel_start.h"
#include "shellkit.h"

using namespace panelkit;

namespace {

const float k_ox = 400.0f, k_oy = 300.0f;

class Xpndr : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        avionics_panel_start(k_ox, k_oy);
        mnw.prd = 0.0f;  // no random replies unless a test asks for them
        msc.time_run = 1000.0f;
        set.transponder_id = 0;
        set.xpndr_lit = 0;
        nav.trans_code = 1200;
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.mouse_clicked = mnw.now_dragging = 0;
        set.battery_on = set.avionics_on = 0;
        set.transponder_id = set.xpndr_lit = 0;
    }
    // one panel call for head type t, with a click at (x, y) units of the slot
    static std::vector<shape> frame(int t, bool click = false, float x = 0.0f, float y = 0.0f)
    {
        return instrument_frame(t, [] { update_xpndr(0); }, click, x, y);
    }
    // the lamp quad: the one drawn with the reply light's texture corner
    static const shape* lamp(const std::vector<shape>& q)
    {
        for (const shape& s : q)
            if (s.c.size() >= 4 && std::fabs(s.lo(2) - 0.3125f) < 1e-4f && std::fabs(s.lo(3) - 0.634765625f) < 1e-4f)
                return &s;
        return nullptr;
    }
};

TEST_F(Xpndr, KeypadWritesAtTheCursorAndCannotEnterEightOrNine)
{
    frame(241, true, -2, -19);  // cursor back on the first digit
    const struct { float x, y; } seven{-30, -19}, zero{-16, -19}, one{-30, 11}, six{-2, -4};
    frame(241, true, seven.x, seven.y);
    EXPECT_EQ(nav.trans_code, 7200);
    frame(241, true, seven.x, seven.y);
    frame(241, true, zero.x, zero.y);
    frame(241, true, zero.x, zero.y);
    EXPECT_EQ(nav.trans_code, 7700);
    // the cursor is back on the first digit
    frame(241, true, one.x, one.y);
    EXPECT_EQ(nav.trans_code, 1700);
    frame(241, true, six.x, six.y);
    EXPECT_EQ(nav.trans_code, 1600);
    // a key's edge is inside (half-size 7), just past it is not
    frame(241, true, -30 - 7, 11 + 7);
    EXPECT_EQ(nav.trans_code, 1610);
    frame(241, true, -16, -19 - 7.5f);
    EXPECT_EQ(nav.trans_code, 1610);
    // the code is rebuilt from its digits every frame, no key pressed
    nav.trans_code = 12345;
    frame(241);
    EXPECT_EQ(nav.trans_code, 2345);
}

TEST_F(Xpndr, KnobsStepTheirDigitAndWrapWithinZeroToSeven)
{
    // GA head: knobs of half-size 10 at x -37, -14, 9, 32, y -11
    const struct { float x, y; int from, to; } cases[] = {
        {32 + 3, -11 + 3, 1277, 1270},   // units 7 -> 0
        {32 - 3, -11 - 3, 1270, 1277},   // units 0 -> 7
        {-37 - 3, -11 - 3, 277, 7277},   // thousands 0 -> 7
        {-14 + 3, -11 + 3, 1200, 1300},  // hundreds
        {9 + 3, -11 + 3, 1270, 1200},    // tens 7 -> 0
    };
    for (const auto& c : cases) {
        nav.trans_code = c.from;
        frame(239, true, c.x, c.y);
        EXPECT_EQ(nav.trans_code, c.to) << c.from;
    }
    // nested head: the inner knob at (16, -21) steps the digit under the
    // cursor; the outer ring moves the cursor four times round to where it was
    nav.trans_code = 1200;
    frame(240, true, 16 + 3, -21 + 3);
    const int first = nav.trans_code;
    EXPECT_NE(first, 1200);
    for (int k = 0; k < 4; ++k) frame(240, true, 16 + 10, -21 + 10);
    frame(240, true, 16 - 3, -21 - 3);
    EXPECT_EQ(nav.trans_code, 1200) << "four ring clicks bring the cursor round to the same digit";
}

TEST_F(Xpndr, IdentRunsBeforeTheAvionicsTest)
{
    set.avionics_on = 0;
    set.xpndr_lit = 1;
    auto q = frame(239, true, -68, 8);
    EXPECT_EQ(set.transponder_id, 1);
    EXPECT_EQ(set.xpndr_lit, 1) << "kept from before";
    EXPECT_TRUE(q.empty()) << "no digits or lamp without the avionics";
    // a keyboard IDENT draws nothing and needs no head at all
    set.transponder_id = 0;
    ins_type = 0;
    q = capture([] { update_xpndr(1); });
    EXPECT_EQ(set.transponder_id, 1);
    EXPECT_TRUE(q.empty());
}

TEST_F(Xpndr, IdentLightsTheLampFullyUntilANewReplyStarts)
{
    // no reply yet: lamp dark, IDENT cleared by the drawn head
    msc.time_run = 5000.0f;
    set.transponder_id = 1;
    auto q = frame(241);
    EXPECT_EQ(lamp(q), nullptr);
    EXPECT_EQ(set.xpndr_lit, 0);
    EXPECT_EQ(set.transponder_id, 0);

    ins_size = 2.0f;
    q = frame(241, true, 17, -15);  // the keypad head's IDENT button
    EXPECT_EQ(set.transponder_id, 1);
    EXPECT_EQ(set.xpndr_lit, 1);
    const shape* s = lamp(q);
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->hi(0) - s->lo(0), 8.0f, 0.05f) << "window units, not scaled";
    EXPECT_NEAR(s->hi(1) - s->lo(1), 8.0f, 0.05f);
    EXPECT_NEAR(s->hi(2), 0.328125f, 1e-5f);
    EXPECT_NEAR(s->hi(3), 0.650390625f, 1e-5f);
    EXPECT_NEAR(s->c[0].a, 1.0f, 1e-3f) << "full at once";
    // centred on the reply-light centre (-16, 21) x ins_size of the keypad
    // head, (-66, -6) x ins_size of the GA head
    EXPECT_NEAR((s->lo(0) + s->hi(0)) / 2, k_ox - 16.0f * 2.0f, 0.05f);
    EXPECT_NEAR((s->lo(1) + s->hi(1)) / 2, k_oy + 21.0f * 2.0f, 0.05f);
    q = frame(239);
    const shape* g = lamp(q);
    ASSERT_NE(g, nullptr);
    EXPECT_NEAR((g->lo(0) + g->hi(0)) / 2, k_ox - 66.0f * 2.0f, 0.05f);
    EXPECT_NEAR((g->lo(1) + g->hi(1)) / 2, k_oy - 6.0f * 2.0f, 0.05f);
    ins_size = 1.0f;

    // still fully lit long after the 2.5 s while no new reply has started
    msc.time_run = 5010.0f;
    q = frame(241);
    ASSERT_NE(lamp(q), nullptr);
    EXPECT_NEAR(lamp(q)->c[0].a, 1.0f, 1e-3f);
    EXPECT_EQ(set.transponder_id, 1);
    // a new reply (certain with a time step above 1) starts dark: IDENT ends
    mnw.prd = 2.0f;
    q = frame(241);
    EXPECT_EQ(set.xpndr_lit, 0);
    EXPECT_EQ(set.transponder_id, 0);
    EXPECT_EQ(lamp(q), nullptr);
}

TEST_F(Xpndr, RepliesWinkAboutOnceASecond)
{
    mnw.prd = 0.02f;
    msc.time_run = 9000.0f;
    int winks = 0, was = 0;
    for (int k = 0; k < 3000; ++k) {  // 60 s of fixed steps
        msc.time_run += mnw.prd;
        ins_type = 239;
        update_xpndr(0);
        if (set.xpndr_lit && !was) ++winks;
        was = set.xpndr_lit;
    }
    // one start per second on average once the last peak has passed, each
    // wink 0..0.5 s to its peak: about 48 in 60 s
    EXPECT_GT(winks, 30);
    EXPECT_LT(winks, 65);
}

}  // namespace
