// The panel's sprites drawn in the shell's window and read back: needles
// turned clockwise about their pivot with the pivot share of their table,
// scaled with the instrument; handle sprites of the current type and state,
// levers keeping their size, lifts unscaled, unknown types drawing nothing;
// glass needles in colour 61; the ECAM label and number; the data kit's
// sheets with artwork at the tables' rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "KQ_GRAPH.h"
#include "KQ_TYPES_shell.h"
#include "P_UTILS.h"
#include "panelkit.h"
#include "runkit.h"
#include "shellkit.h"

using namespace panelkit;

namespace {

const float k_ox = 100.0f, k_oy = 200.0f;  // the drawing origin of the slot
const float k_texel = 1.0f / 512.0f;

class Sprites : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        mnw.win_x = k_ox;
        mnw.win_y = k_oy;
        ins_size = 1.0f;
        ins_type = 0;
    }
    void TearDown() override { mnw.win_x = mnw.win_y = 0.0f; }
};

// The corner drawn from texel row t (texture coordinates are texels / 512).
const corner* at_t(const shape& s, float t)
{
    for (const corner& c : s.c)
        if (std::fabs(c.t - t * k_texel) < 1e-5f) return &c;
    return nullptr;
}

}  // namespace

TEST_F(Sprites, NeedlesTurnClockwiseAboutTheirPivot)
{
    // kind 44: 57 texels wide, 121 long, centred on its pivot; at 90 degrees
    // it lies flat, its tip (row 121) to the right
    auto q = capture([] { plot_INS_needle(10, 20, 90, 44); });
    ASSERT_EQ(q.size(), 1u);
    const float px = k_ox + 10, py = k_oy + 20;
    EXPECT_NEAR(q[0].lo(0), px - 60.5f, 0.01f);
    EXPECT_NEAR(q[0].hi(0), px + 60.5f, 0.01f);
    EXPECT_NEAR(q[0].lo(1), py - 28.5f, 0.01f);
    EXPECT_NEAR(q[0].hi(1), py + 28.5f, 0.01f);
    ASSERT_NE(at_t(q[0], 121), nullptr);
    EXPECT_NEAR(at_t(q[0], 121)->x, px + 60.5f, 0.01f);
    EXPECT_NEAR(q[0].lo(2), 381 * k_texel, 1e-6f);
    EXPECT_NEAR(q[0].hi(2), 438 * k_texel, 1e-6f);

    // kind 25 starts at its pivot and at 0 degrees reaches 43 units up; at
    // size 2 the pivot's offset and the needle double
    q = capture([] { plot_INS_needle(10, 20, 0, 25); });
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0].lo(1), py, 0.01f);
    EXPECT_NEAR(q[0].hi(1), py + 43, 0.01f);
    EXPECT_NEAR(q[0].hi(0) - q[0].lo(0), 11, 0.01f);
    EXPECT_NEAR(at_t(q[0], 133)->y, py + 43, 0.01f);
    ins_size = 2.0f;
    q = capture([] { plot_INS_needle(10, 20, 0, 25); });
    EXPECT_NEAR(q[0].lo(1), k_oy + 40, 0.01f);
    EXPECT_NEAR(q[0].hi(1), k_oy + 40 + 86, 0.01f);
    EXPECT_NEAR((q[0].lo(0) + q[0].hi(0)) / 2, k_ox + 20, 0.01f);

    // a quarter turn more puts the tip below; kinds outside 15..89 draw nothing
    ins_size = 1.0f;
    q = capture([] { plot_INS_needle(0, 0, 180, 25); });
    EXPECT_NEAR(at_t(q[0], 133)->y, k_oy - 43, 0.01f);
    EXPECT_TRUE(capture([] { plot_INS_needle(0, 0, 0, 14); }).empty());
    EXPECT_TRUE(capture([] { plot_INS_needle(0, 0, 0, 90); }).empty());
}

TEST_F(Sprites, GlassNeedlesTakeColour61)
{
    const auto ref = capture([] { OGL_2dquad(0, 61, 1.0f, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 6, 9); });
    const auto plain = capture([] { OGL_2dquad(0, 0, 1.0f, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 6, 9); });
    ASSERT_FALSE(ref.empty());
    for (int kind : {30, 35, 45, 81}) {
        const auto q = capture([kind] { plot_INS_needle(0, 0, 0, kind); });
        ASSERT_EQ(q.size(), 1u);
        const corner& c = q[0].c[0];
        const bool glass = ins_needle_of(kind)->glass != 0;
        const corner& want = glass ? ref[0].c[0] : plain[0].c[0];
        EXPECT_NEAR(c.r, want.r, 1e-3f) << kind;
        EXPECT_NEAR(c.g, want.g, 1e-3f) << kind;
        EXPECT_NEAR(c.b, want.b, 1e-3f) << kind;
    }
    EXPECT_TRUE(ins_needle_of(30)->glass);
    EXPECT_FALSE(ins_needle_of(81)->glass);
}

TEST_F(Sprites, HandlesOfTheCurrentTypeAndState)
{
    // a lamp at size 2 covers 80 x 20 around the point; the position itself
    // is not scaled
    ins_size = 2.0f;
    ins_type = 355;
    auto q = capture([] { plot_INS_handle(50, 60, 0); });
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0].lo(0), k_ox + 10, 0.01f);
    EXPECT_NEAR(q[0].hi(0), k_ox + 90, 0.01f);
    EXPECT_NEAR(q[0].lo(1), k_oy + 50, 0.01f);
    EXPECT_NEAR(q[0].hi(1), k_oy + 70, 0.01f);
    // texels from the table: the lamp's 40 x 10 rectangle about its centre
    const ins_handle_def lamp = ins_handle_of(355, 0);
    EXPECT_NEAR(q[0].lo(2), (lamp.s - 20) * k_texel, 1e-6f);
    EXPECT_NEAR(q[0].hi(3), (lamp.t + 5) * k_texel, 1e-6f);
    // a throttle knob keeps its 32 x 32
    ins_type = 47;
    q = capture([] { plot_INS_handle(50, 60, 0); });
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0].hi(0) - q[0].lo(0), 32, 0.01f);
    EXPECT_NEAR(q[0].hi(1) - q[0].lo(1), 32, 0.01f);
    // the state moves the sprite on the sheet: the gear light's rule steps
    // its t by t_step for every state
    ins_size = 1.0f;
    ins_type = 22;
    q = capture([] { plot_INS_handle(0, 0, 2); });
    const ins_handle_def gear0 = ins_handle_of(22, 0);
    const ins_handle_rule* gear = nullptr;
    for (int r = 0; r < ins_handle_rule_count; ++r)
        if (ins_handle_rules[r].type_lo == 22) gear = &ins_handle_rules[r];
    ASSERT_NE(gear, nullptr);
    ASSERT_NE(gear->t_step, 0);
    EXPECT_NEAR((q[0].lo(3) + q[0].hi(3)) / 2, (gear0.t + 2 * gear->t_step) * k_texel, 1e-6f);
    // the lit bar of an engage button is lifted 10 units, whatever the size
    ins_size = 3.0f;
    ins_type = 242;
    q = capture([] { plot_INS_handle(0, 0, 1); });
    EXPECT_NEAR((q[0].lo(1) + q[0].hi(1)) / 2, k_oy + 10, 0.01f);
    EXPECT_NEAR(q[0].hi(0) - q[0].lo(0), 90, 0.01f);
    // listed states only; other states and types without an entry: nothing
    ins_type = 242;
    EXPECT_TRUE(capture([] { plot_INS_handle(0, 0, 2); }).empty());
    ins_type = 100;
    EXPECT_TRUE(capture([] { plot_INS_handle(0, 0, 0); }).empty());
    ins_type = 38;  // "other states" of the fuel selector: the knob row's second place
    q = capture([] { plot_INS_handle(0, 0, 7); });
    const ins_handle_def other = ins_handle_of(38, 7);
    EXPECT_NE(other.s, ins_handle_of(38, 0).s);
    EXPECT_NEAR((q[0].lo(2) + q[0].hi(2)) / 2, other.s * k_texel, 1e-6f);
}

TEST_F(Sprites, HandleTableCornerCases)
{
    // off-by-one needles transcribed as they are
    EXPECT_EQ(ins_needle_of(41)->s1, 484);
    EXPECT_EQ(ins_needle_of(43)->s2, 512);
    EXPECT_EQ(ins_needle_of(44)->s1, 381);
    // the navcom flip-flop: states 10..19 on a row of their own in colour
    // 61, 32 texels apart like the buttons 0..9
    const ins_handle_def b0 = ins_handle_of(231, 0), l0 = ins_handle_of(231, 10);
    ins_handle_def h = ins_handle_of(231, 12);
    EXPECT_EQ(h.s, l0.s + 64.0f);
    EXPECT_EQ(h.t, l0.t);
    EXPECT_NE(l0.t, b0.t);
    EXPECT_EQ(ins_handle_of(231, 2).s, b0.s + 64.0f);
    EXPECT_EQ(h.col, 61);
    EXPECT_EQ(ins_handle_of(231, 2).col, 0);
    // the DME heads' unit lamps step down 8 texels a state
    h = ins_handle_of(235, 3);
    EXPECT_EQ(h.t, ins_handle_of(235, 1).t - 16.0f);
    h = ins_handle_of(449, 0);
    EXPECT_EQ(h.col, 21);
    EXPECT_EQ(h.ds, 0.0f);
    h = ins_handle_of(-5, 0);
    EXPECT_EQ(h.col, 21);
}

TEST_F(Sprites, EcamLabelThenTheNumberOneCharacterOn)
{
    mnw.win_x = mnw.win_y = 0.0f;
    const auto q = capture([] { plot_CC_ecam(100, 50, "ABC", 42.0f, 3, 0); });
    // three label cells, the sign cell and three digits
    std::vector<float> left;
    for (const shape& s : q) left.push_back(s.lo(0));
    std::sort(left.begin(), left.end());
    ASSERT_EQ(left.size(), 7u);
    EXPECT_NEAR(left[0], 100, 0.01f);
    EXPECT_NEAR(left[2], 112, 0.01f);
    EXPECT_NEAR(left[3], 100 + 30 - 6 + 1, 0.01f) << "the sign cell";
    EXPECT_NEAR(left[4], 130, 0.01f) << "the number starts 30 units on";
    EXPECT_NEAR(left[6], 142, 0.01f);
}

// The data kit's panel sheets carry artwork at every rectangle of the
// tables: the centre texel of each needle (linear sheet), of each handle
// sprite on its sheet and of each network handle is not the colour key.
TEST(SpriteSheets, ArtworkAtEveryRectangle)
{
    testkit::shot_image near, lin;
    ASSERT_TRUE(testkit::read_shot(QUENMARK_PROGRAM_FOLDER "Resources/bitmaps/panel_test_nearest.BMP", &near));
    ASSERT_TRUE(testkit::read_shot(QUENMARK_PROGRAM_FOLDER "Resources/bitmaps/panel_test_linear.BMP", &lin));
    auto key = [](const testkit::shot_image& im, float s, float t) {
        const std::vector<int> p = im.at(std::min(511, int(s)), std::min(511, int(t)));
        return p[0] == 255 && p[1] == 0 && p[2] == 255;
    };
    for (int k = INS_NEEDLE_FIRST; k <= INS_NEEDLE_LAST; ++k) {
        const ins_needle_def& n = *ins_needle_of(k);
        EXPECT_FALSE(key(lin, (n.s1 + n.s2) / 2.0f, (n.t1 + n.t2) / 2.0f)) << "needle " << k;
    }
    for (int r = 0; r < ins_handle_rule_count; ++r) {
        const ins_handle_rule& h = ins_handle_rules[r];
        const int state = h.state_lo < -1000 ? 0 : h.state_lo;
        const ins_handle_def d = ins_handle_of(h.type_lo, state);
        EXPECT_FALSE(key(d.lin ? lin : near, d.s, d.t)) << "handle of type " << h.type_lo << " state " << state;
    }
    for (int k = NET_HANDLE_FIRST; k <= 24; ++k) {
        const int16_t* uv = net_handle_uv[k - NET_HANDLE_FIRST];
        EXPECT_FALSE(key(near, uv[0] + 20.0f, uv[1] + 4.0f)) << "network handle " << k;
    }
}
