// The trainer flown by its own step in the simulator brought up in this
// process (the trainer start at KSBD's runway 06): standing on the parking
// brake, automatic flying from the runway into ten minutes of flight, and
// the autopilot holding a heading and 3000 ft. The application step runs
// alone at 0.02 s, without drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "sim_harness.h"

namespace {

constexpr float k_step = 0.02f;
constexpr float k_ft = 0.3048f;

// n application steps of k_step seconds, each after the frame clock moved
// on by the step.
void steps(int n)
{
    static double extra = 1000.0;
    for (int k = 0; k < n; ++k) {
        extra += k_step;
        MACIBM_frame_clock(plat_time_sec() + extra);
        mnw.prd = k_step;
        APPLICATION_update();
    }
}

bool state_finite(const flit_struct& f)
{
    for (float v : {f.x, f.y, f.z, f.vx, f.vy, f.vz, f.the, f.psi, f.phi, f.P, f.Q, f.R, f.v_ind, f.Alph, f.Beta})
        if (!std::isfinite(v)) return false;
    return std::isfinite(f.double_x) && std::isfinite(f.double_y) && std::isfinite(f.double_z);
}

float heading_error(float a, float b)
{
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

class TrainerFlies : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sim_harness::start(); }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start());
        ASSERT_EQ(mnw.top_win, 0);
        msc.auto_fly = 0;
        msc.auto_views = 0;
        init_flt_0(208, 201);  // the trainer start again: runway 06, engines idling
        mnw.prd = k_step;
    }
    void TearDown() override { msc.auto_fly = 0; }
};

}  // namespace

TEST_F(TrainerFlies, StandsOnTheParkingBrakeAtIdle)
{
    const flit_struct& f = flt[0];
    const double x0 = f.double_x, z0 = f.double_z;
    EXPECT_EQ(f.parkbrake, 1.0f);
    for (float t : f.ENGN_thro) EXPECT_EQ(t, 0.0f);
    steps(500);
    ASSERT_TRUE(state_finite(f));
    EXPECT_LT(std::hypot(f.double_x - x0, f.double_z - z0), 1.0) << "500 frames on the parking brake";
    EXPECT_EQ(f.onground_all, 1);
    EXPECT_GT(f.ENGN_tacrad[0], 0.5f * pln[0].RSC_idlespeed_eng) << "the engine idles";
    EXPECT_EQ(f.parkbrake, 1.0f) << "no autobrake at a start on the ground";
}

TEST_F(TrainerFlies, AutomaticFlyingTakesOffAndFliesTenMinutes)
{
    const flit_struct& f = flt[0];
    const double x0 = f.double_x, z0 = f.double_z;
    const float ground = env.local_y_cg;
    // carburettor heat on: the fixed-pitch propeller holds the engine below
    // its green arc, where the carburettor ices in this air
    flt[0].ENGN_heat[0] = 1.0f;
    msc.auto_fly = 1;
    int airborne_at = -1;
    float highest_pitch = 0.0f;  // through the roll and the first minute of the climb
    for (int k = 0; k < 3000 && airborne_at < 0; ++k) {
        steps(1);
        ASSERT_TRUE(state_finite(f)) << "step " << k;
        highest_pitch = std::fmax(highest_pitch, f.the);
        if (!f.onground_any && f.y_agl > 10.0f) airborne_at = k;
    }
    ASSERT_GE(airborne_at, 0) << "not airborne within 60 s";
    std::printf("airborne after %.1f s, %.0f m from the start\n", airborne_at * k_step,
                std::hypot(f.double_x - x0, f.double_z - z0));
    EXPECT_GT(std::hypot(f.double_x - x0, f.double_z - z0), 100.0) << "left the start";

    // the rest of ten minutes
    float highest = 0.0f;
    for (int k = airborne_at + 1; k < 30000; ++k) {
        steps(1);
        ASSERT_TRUE(state_finite(f)) << "step " << k;
        highest = std::fmax(highest, f.y - ground);
        if (k < airborne_at + int(60.0f / k_step)) highest_pitch = std::fmax(highest_pitch, f.the);
    }
    std::printf("after ten minutes: %.0f ft above the field, %.0f kt, heading %.0f; highest %.0f ft\n",
                (f.y - ground) / k_ft, f.v_ind, f.psi, highest / k_ft);
    EXPECT_GT(highest, 300.0f * k_ft) << "climbed away";
    // a trainer takes off and climbs at about 10 degrees of pitch; a yoke
    // held back regardless of the attitude over-rotates it towards the stall
    std::printf("highest pitch through the take-off and first minute: %.1f degrees\n", highest_pitch);
    EXPECT_LT(highest_pitch, 20.0f) << "pitch of the take-off and first climb";
}

TEST_F(TrainerFlies, HoldsHeadingAndThreeThousandFeet)
{
    flit_struct& f = flt[0];
    // in flight on the approach to runway 06, engines running
    init_flt_0(208, 202);
    ASSERT_GT(f.v, 1.0f);
    set.autopilot_mode = 2;
    set.heading_mode = 13;
    nav.ap_hdg = f.psi;
    set.altitude_mode = 17;
    set.ap_altitude = 3000.0f;
    set.ap_vvi = 500.0f;
    for (int e = 0; e < pln[0].num_engines; ++e) f.ENGN_thro[e] = 0.8f * pln[0].throtmax_FWD;
    f.flaprqst = 0.0f;
    set.gear_handle = 0;
    f.ENGN_heat[0] = 1.0f;  // the carburettor ices below the green arc

    // capture: about 1000 ft of climb at up to 500 ft/min
    steps(int(240.0f / k_step));
    ASSERT_TRUE(state_finite(f));
    // then hold for two minutes
    float worst_alt = 0.0f, worst_hdg = 0.0f;
    for (int k = 0; k < int(120.0f / k_step); ++k) {
        steps(1);
        ASSERT_TRUE(state_finite(f)) << "step " << k;
        worst_alt = std::fmax(worst_alt, std::fabs(f.h_ind / k_ft - 3000.0f));
        worst_hdg = std::fmax(worst_hdg, std::fabs(heading_error(f.psi, nav.ap_hdg)));
    }
    std::printf("altitude within %.1f ft, heading within %.2f degrees, %.0f kt\n", worst_alt, worst_hdg, f.v_ind);
    EXPECT_LT(worst_alt, 100.0f);
    EXPECT_LT(worst_hdg, 5.0f);
}
