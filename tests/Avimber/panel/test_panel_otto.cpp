// The autopilot panel drawn in the shell's window, its buttons going through
// the simulator's key handler with the data kit's key map: a button engages
// and releases its mode, lights in the frame of its click and only under its
// conditions; the knobs step, run at their rate once held and stop at their
// limits; every call puts the targets back on their steps; the readouts show
// the heading magnetic at offsets that do not scale; without electrics
// nothing reacts and nothing lights.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "INITGEN.h"
#include "KQ_FILE.h"
#include "KQ_NET.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UTILS.h"
#include "panel_start.h"
#include "panelkit.h"
#include "shellkit.h"

using namespace panelkit;

namespace {

const float k_ox = 400.0f, k_oy = 300.0f;

class Otto : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        MACIBM_set_paths();
        init_con_constants();
    }
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        ASSERT_EQ(init_gen_key_map(QUENMARK_PROGRAM_FOLDER "Resources/keys/Avimber.txt"), 1);
        panel_at_rest(k_ox, k_oy);
        mnw.top_win = 0;
        mnw.prd = 0.05f;
        mnw.mag_var = 0.0f;
        net.typing_message = 0;
        pln[0].num_engines = 1;
        flt[0].ENGN_bat_volt[0] = 24.0f;
        set.battery_on = 1;
        set.airspeed_mode = set.heading_mode = set.altitude_mode = 10;
        set.approach_selector = 20;
        set.backcourse_on = 0;
        set.airspeed_is_mach = 0;
        set.ap_sync_spd = set.ap_sync_hdg = set.ap_sync_alt = set.ap_sync_vvi = 0;
        set.ap_airspeed = 120.0f;
        set.ap_altitude = 3000.0f;
        set.ap_vvi = 500.0f;
        nav.ap_hdg = 90.0f;
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
        set.battery_on = 0;
    }
    // one panel call for type t; with a click at (x, y) units of the slot
    static std::vector<shape> frame(int t, bool click = false, float x = 0.0f, float y = 0.0f)
    {
        return instrument_frame(t, [] { update_otto(); }, click, x, y);
    }
    // the quads drawn from the handle sprite `state` of type t
    static int sprites(const std::vector<shape>& q, int t, int state)
    {
        const ins_handle_def h = ins_handle_of(t, state);
        int n = 0;
        for (const shape& s : q)
            if (s.c.size() >= 4 && std::fabs(s.lo(2) - (h.s - h.ds) / 512.0f) < 1e-4f &&
                std::fabs(s.lo(3) - (h.t - h.dt) / 512.0f) < 1e-4f)
                ++n;
        return n;
    }
    static bool lit(const std::vector<shape>& q, int t) { return sprites(q, t, 0) == 1 && sprites(q, t, 1) == 1; }
};

TEST_F(Otto, HeadingButtonGoesThroughTheKeyHandlerAndLightsInTheSameFrame)
{
    // the three face styles of the HDG button
    for (int t : {245, 246, 247}) {
        set.heading_mode = 10;
        auto q = frame(t, true, 11, -11);  // inside the square of half-size 12
        EXPECT_EQ(set.heading_mode, 13) << t;
        EXPECT_TRUE(lit(q, t)) << t;
        q = frame(t);
        EXPECT_TRUE(lit(q, t));
        q = frame(t, true, -5, 5);
        EXPECT_EQ(set.heading_mode, 10) << "a second click turns it off";
        EXPECT_EQ(sprites(q, t, 0), 0);
    }
    // outside the square nothing happens
    frame(245, true, 12.5f, 0);
    EXPECT_EQ(set.heading_mode, 10);
    // the key handler's sync applies: the current heading becomes the target
    set.ap_sync_hdg = 1;
    flt[0].psi = 271.0f;
    frame(245, true, 0, 0);
    EXPECT_EQ(set.heading_mode, 13);
    EXPECT_FLOAT_EQ(nav.ap_hdg, 271.0f);
    // a key of the map that the button uses, pressed by a different mode
    // button, leaves heading alone: each type sends its own slot
    const struct { int type; int32_t* field; int mode; } cases[] = {
        {242, &set.airspeed_mode, 11}, {441, &set.airspeed_mode, 12}, {248, &set.heading_mode, 14},
        {400, &set.heading_mode, 15},  {253, &set.heading_mode, 16},  {254, &set.altitude_mode, 17},
        {258, &set.altitude_mode, 18}, {262, &set.altitude_mode, 19},
    };
    for (const auto& c : cases) {
        set.airspeed_mode = set.heading_mode = set.altitude_mode = 10;
        auto q = frame(c.type, true, 0, 0);
        EXPECT_EQ(*c.field, c.mode) << c.type;
        EXPECT_TRUE(lit(q, c.type)) << c.type;
    }
}

TEST_F(Otto, SourceButtonsLightOnlyWhileANavModeFliesThem)
{
    auto q = frame(269, true, 0, 0);  // AP2
    EXPECT_EQ(set.approach_selector, 21);
    EXPECT_EQ(sprites(q, 269, 0), 0) << "no nav course or glide slope engaged";
    q = frame(266, true, 0, 0);  // AP1
    EXPECT_EQ(set.approach_selector, 20);
    EXPECT_EQ(sprites(q, 266, 0), 0);
    struct { int hdg, alt; bool on; } cases[] = {{16, 10, true}, {10, 19, true}, {13, 17, false}, {14, 18, false}};
    for (const auto& c : cases) {
        set.heading_mode = c.hdg;
        set.altitude_mode = c.alt;
        EXPECT_EQ(lit(frame(266), 266), c.on) << c.hdg << " " << c.alt;
        EXPECT_FALSE(lit(frame(269), 269)) << "AP2 with source nav1";
        EXPECT_EQ(sprites(frame(280), 280, 0), 1) << "AP1 annunciator whenever nav1 is the source";
        EXPECT_EQ(sprites(frame(281), 281, 0), 0);
    }
    set.approach_selector = 21;
    set.heading_mode = 16;
    EXPECT_FALSE(lit(frame(266), 266));
    EXPECT_TRUE(lit(frame(269), 269));
    EXPECT_EQ(sprites(frame(280), 280, 0), 0);
    EXPECT_EQ(sprites(frame(281), 281, 0), 1);
    // back course: flipped by the button itself, its lamp and annunciator
    auto b = frame(264, true, 3, 3);
    EXPECT_EQ(set.backcourse_on, 1);
    EXPECT_TRUE(lit(b, 264));
    EXPECT_EQ(sprites(frame(279), 279, 0), 1);
    frame(264, true, 3, 3);
    EXPECT_EQ(set.backcourse_on, 0);
    EXPECT_EQ(sprites(frame(279), 279, 0), 0);
}

TEST_F(Otto, DeadElectricsNothingReactsOrLights)
{
    set.battery_on = 0;
    set.heading_mode = 13;
    set.backcourse_on = 0;
    nav.ap_hdg = 90.4f;
    for (int t : {245, 264, 273, 284, 291, 287}) {
        auto q = frame(t, true, 0, 0);
        EXPECT_TRUE(q.empty()) << t;
    }
    EXPECT_EQ(set.heading_mode, 13);
    EXPECT_EQ(set.backcourse_on, 0);
    EXPECT_FLOAT_EQ(nav.ap_hdg, 90.4f) << "not even the rounding";
}

TEST_F(Otto, AltitudeKnobHeldRunsAtItsRateAndRoundsOnRelease)
{
    // ALT selector: knob of half-size 10 at (-2, -2), upper right adds
    const float x = -2 + 4, y = -2 + 4, dt = 1.0f / 30.0f;
    mnw.prd = dt;
    ins_type = 284;
    mnw.mx = k_ox + x;
    mnw.my = k_oy + y;
    mnw.mouse_clicked = mnw.now_dragging = 1;
    capture([] { update_otto(); });
    EXPECT_FLOAT_EQ(set.ap_altitude, 3100.0f) << "one step for the click";
    mnw.mouse_clicked = 0;
    // held: nothing more until the drag delay has passed (0.5 s), then
    // 2000 ft/s for the last 2 s
    bool odd = false;
    for (int k = 1; k < 75; ++k) {
        mnw.delay_dragging = k >= 15 ? 1 : 0;  // 0.5 s after the click
        capture([] { update_otto(); });
        if (k == 14) {
            EXPECT_FLOAT_EQ(set.ap_altitude, 3100.0f);
        }
        if (std::fmod(set.ap_altitude, 100.0f) > 1.0f) odd = true;
    }
    EXPECT_TRUE(odd) << "the value is not rounded while held";
    EXPECT_NEAR(set.ap_altitude, 3100.0f + 2000.0f * 60 * dt, 1.0f);
    mnw.now_dragging = mnw.delay_dragging = 0;
    set.ap_altitude = 7149.0f;
    frame(284);
    EXPECT_FLOAT_EQ(set.ap_altitude, 7100.0f) << "released: nearest 100";
}

TEST_F(Otto, AltitudeHoldSetsTheClimbRateWhichTheNextCallRounds)
{
    flt[0].vh_ind = 734.0f / con.msctofpm;
    set.ap_vvi = 0.0f;
    frame(256, true, 0, 0);  // ALT button, third style
    EXPECT_EQ(set.altitude_mode, 17);
    EXPECT_NEAR(set.ap_vvi, 734.0f, 0.01f) << "the key's own value while the mouse is down";
    frame(256);
    EXPECT_FLOAT_EQ(set.ap_vvi, 700.0f);
    // the rounding runs in every call of the routine, whatever the type
    set.ap_airspeed = 123.0f;
    nav.ap_hdg = 10.6f;
    set.ap_altitude = 1250.0f;
    set.ap_vvi = -149.0f;
    frame(272);  // an annunciator
    EXPECT_FLOAT_EQ(set.ap_airspeed, 125.0f);
    EXPECT_FLOAT_EQ(nav.ap_hdg, 11.0f);
    EXPECT_FLOAT_EQ(set.ap_altitude, 1300.0f);
    EXPECT_FLOAT_EQ(set.ap_vvi, -100.0f);
    set.airspeed_is_mach = 1;
    set.ap_airspeed = 0.786f;
    frame(290);
    EXPECT_NEAR(set.ap_airspeed, 0.79f, 1e-5f);
}

TEST_F(Otto, KnobsStopAtTheirLimits)
{
    const struct { int type; float x, y; float* field; float from, to; } cases[] = {
        {282, -2 - 3, -2 - 3, &set.ap_airspeed, 3.0f, 0.0f},        // speed below 0
        {290, 26 - 3, -2 - 3, &set.ap_airspeed, 0.0f, 0.0f},
        {290, 26 + 3, -2 + 3, &set.ap_airspeed, 997.0f, 999.0f},
        {285, -2 - 3, -2 - 3, &set.ap_vvi, -9950.0f, -9999.0f},     // vertical speed
        {293, 26 + 3, -2 + 3, &set.ap_vvi, 9850.0f, 9900.0f},
        {284, -2 + 3, -2 + 3, &set.ap_altitude, 99850.0f, 99900.0f},
        {291, 26 + 3, -2 + 3, &nav.ap_hdg, 359.5f, 0.5f},           // heading wraps
    };
    for (const auto& c : cases) {
        *c.field = c.from;
        frame(c.type, true, c.x, c.y);
        EXPECT_NEAR(*c.field, c.to, 1e-3f) << c.type << " from " << c.from;
    }
    // Mach: a step of 0.01 and 9.99 at most
    set.airspeed_is_mach = 1;
    set.ap_airspeed = 9.985f;
    frame(282, true, 1, 1);
    EXPECT_NEAR(set.ap_airspeed, 9.99f, 1e-4f);
    // the end values stay inside their limits after the rounding
    set.airspeed_is_mach = 0;
    set.ap_vvi = -9999.0f;
    set.ap_airspeed = 999.0f;
    frame(285);
    EXPECT_GE(set.ap_vvi, -9999.0f);
    EXPECT_LE(set.ap_airspeed, 999.0f);
}

TEST_F(Otto, HeadingReadoutsShowMagneticAtUnscaledOffsets)
{
    nav.ap_hdg = 5.0f;
    mnw.mag_var = -10.0f;
    ins_size = 2.0f;
    // drums (type 287): three digit drums of the slot's size, 7 units apart,
    // the first at (-12, -4) pixels, the units rightmost; the digit drum's
    // texel row is 271 + 9 x the digit (corners on pixel centres)
    auto q = frame(287);
    std::vector<const shape*> drums;
    for (const shape& s : q)
        if (s.c.size() >= 4 && std::fabs(s.hi(2) - s.lo(2) - 6.0f / 512.0f) < 1e-4f) drums.push_back(&s);
    ASSERT_EQ(drums.size(), 3u);
    const int want[3] = {3, 5, 5};  // 355, hundreds first
    for (int d = 0; d < 3; ++d) {
        const shape* hit = nullptr;
        for (const shape* s : drums)
            if (std::fabs(s->lo(0) - (k_ox - 12.0f + 14.0f * float(d) + 0.5f)) < 0.05f) hit = s;
        ASSERT_NE(hit, nullptr) << "digit " << d << " at an unscaled offset";
        EXPECT_NEAR((hit->lo(3) + hit->hi(3)) / 2 * 512.0f, 271.0f + 9.0f * float(want[d]), 0.05f) << d;
        EXPECT_NEAR((hit->lo(1) + hit->hi(1)) / 2, k_oy - 4.0f + 0.5f, 0.05f);
        EXPECT_NEAR(hit->hi(0) - hit->lo(0), 12.0f, 0.05f) << "drums of the slot's size";
    }
    // font digits (type 291) start at (-8, -3), not scaled
    q = frame(291);
    ASSERT_FALSE(q.empty());
    float left = 1e9f;
    for (const shape& s : q) left = std::fmin(left, s.lo(0));
    EXPECT_NEAR(left, k_ox - 8.0f, 0.6f);
}

}  // namespace
