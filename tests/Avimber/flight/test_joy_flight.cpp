// The simulator flown with a virtual stick: the user's flight step reads
// the stick every frame (pitch through its response curve, a button's
// brake held while pressed), and the paused simulator still runs the
// buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "KQ_TYPES_sim.h"
#include "joykit.h"
#include "sim_harness.h"

namespace {

class JoyFlight : public ::testing::Test {
protected:
    static bool sticks;
    static void SetUpTestSuite()
    {
        // the sticks are there before the start-up looks for them
        sticks = joykit::attach();
        if (sticks) sim_harness::start();
    }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override
    {
        ASSERT_TRUE(sticks) << "SDL made no virtual joystick";
        NEED_WINDOW(sim_harness::start());
        joykit::plain_settings();
        joykit::centre_all();
        ASSERT_EQ(mnw.has_joy, 1) << "the start-up found the sticks";
    }
};
bool JoyFlight::sticks = false;

}  // namespace

TEST_F(JoyFlight, PitchAxisDrivesTheYoke)
{
    mnw.joy_AXIS_use[1] = 1;
    struct row { uint32_t raw; float pitch; };
    const row rows[] = {
        {65535, 1.0f},
        {0, -1.0f},
        {16384, -std::pow(1.0f - 2.0f * 16384.0f / 65535.0f, 1.5f)},
        {49151, std::pow(2.0f * 49151.0f / 65535.0f - 1.0f, 1.5f)},
    };
    for (const row& r : rows) {
        joykit::axis(0, 1, r.raw);
        sim_harness::app_steps(2);
        EXPECT_NEAR(mnw.YK_ptch, r.pitch, 1e-4f) << "raw " << r.raw;
    }
}

TEST_F(JoyFlight, BrakeButtonHeldWhilePressed)
{
    mnw.joy_BUTN_use[31] = 54;  // button 0 of stick 0
    joykit::button(0, 0, 1);
    for (int k = 0; k < 5; ++k) {
        sim_harness::app_steps(1);
        EXPECT_EQ(flt[0].l_brake_add, 0.5f) << "step " << k;
    }
    joykit::button(0, 0, 0);
    sim_harness::app_steps(1);
    EXPECT_EQ(flt[0].l_brake_add, 0.0f);
}

TEST_F(JoyFlight, ButtonsWorkWhilePaused)
{
    mnw.joy_BUTN_use[31] = 58;  // speed brake toggle
    mnw.joy_AXIS_use[1] = 1;
    const float sbrk = flt[0].sbrkrqst;
    const float pitch = mnw.YK_ptch;
    mnw.paused = 1;
    joykit::button(0, 0, 1);
    joykit::axis(0, 1, 65535);
    sim_harness::app_steps(2);
    EXPECT_EQ(flt[0].sbrkrqst, sbrk > 0.0f ? 0.0f : 1.0f) << "toggled once";
    EXPECT_EQ(mnw.YK_ptch, pitch) << "the paused read fills scratch values only";
    joykit::button(0, 0, 0);
    sim_harness::app_steps(1);
    mnw.paused = 0;
    flt[0].sbrkrqst = sbrk;
}
