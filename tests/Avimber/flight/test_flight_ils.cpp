// The trainer flown down the data kit's ILS to KSBD's runway 06 by the
// autopilot's approach mode, in the simulator brought up in this process:
// a 10 nm final (the flight start in the air on the start runway), NAV 1
// on 109.70, the application step alone at the harness's step, without
// drawing. The receivers see the localizer with its glide slope and the DME, and the
// deviations and the distance follow the aircraft through the first
// minute of the approach.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "sim_harness.h"

namespace {

// n application steps of the harness's frame step.
void steps(int n) { sim_harness::app_steps(n); }
constexpr float k_step = float(sim_harness::k_step);

class IlsApproach : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sim_harness::start(); }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start());
        msc.auto_fly = 0;
        msc.auto_views = 0;
    }
};

}  // namespace

TEST_F(IlsApproach, TheAutopilotFliesTheTrainerDownTheIls)
{
    flit_struct& f = flt[0];
    init_flt_0(208, 203);  // 10 nm final of runway 06, on a 3-degree path
    ASSERT_GT(f.v, 1.0f);
    atm.use_real_wx = 0;
    for (int k = 0; k < ATM_WND_DIM; ++k) atm.wndspd[k] = atm.shrspd[k] = atm.trblnc[k] = 0.0f;
    atm.mburst_rat = atm.tstm = atm.change_rat = 0.0f;
    nav.rad_freq[0] = 10970;
    nav.hsi_sel = 0;
    set.battery_on = set.avionics_on = 1;
    set.autopilot_mode = 2;
    set.approach_selector = 20;
    set.heading_mode = 16;
    set.altitude_mode = 19;
    set.airspeed_mode = 10;  // full power, the autopilot keeps the path by pitch
    for (int e = 0; e < pln[0].num_engines; ++e) f.ENGN_thro[e] = pln[0].throtmax_FWD;

    steps(int(5.0f / k_step));
    ASSERT_EQ(nav.rad_type[0], 4) << "localizer with glide slope";
    EXPECT_EQ(nav.has_dme[0], 1);
    EXPECT_STREQ(nav.rad_id[0], "IQSB");
    EXPECT_NEAR(nav.gs_slope[0], 3.0f, 1e-4f);
    EXPECT_EQ(nav.fromto[0], 1);
    EXPECT_GT(nav.dme_dist[0], 8.8f);  // 10 nm from the runway's end, the DME beside it
    EXPECT_LT(nav.dme_dist[0], 10.5f);

    // a minute down the approach (from 10 s, when the DME has grown from 0
    // to the distance): the needles near the middle, the DME counting down
    steps(int(5.0f / k_step));
    float worst_h = 0.0f, worst_v = 0.0f, last = nav.dme_dist[0];
    const float first = last;
    int rising = 0;
    for (int t = 1; t <= int(60.0f / k_step); ++t) {
        steps(1);
        ASSERT_TRUE(std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.z)) << t;
        ASSERT_EQ(nav.rad_type[0], 4) << t;
        worst_h = fltmax2(worst_h, fastfabs(nav.hdef_dot[0]));
        worst_v = fltmax2(worst_v, fastfabs(nav.vdef_dot[0]));
        if (t % 50 == 0) {
            rising += nav.dme_dist[0] > last;
            last = nav.dme_dist[0];
        }
    }
    std::printf("after a minute: DME %.2f nm, %.0f kt, %.1f min; localizer %.2f, glide slope %.2f dots (worst %.2f, "
                "%.2f); %.0f ft above the ground\n",
                nav.dme_dist[0], nav.dme_spd[0], nav.dme_time[0], nav.hdef_dot[0], nav.vdef_dot[0], worst_h, worst_v,
                f.y_agl / 0.3048f);
    EXPECT_EQ(rising, 0) << "the DME never counts up";
    // a minute at 90 to 120 kt
    EXPECT_LT(nav.dme_dist[0], first - 1.2f);
    EXPECT_GT(nav.dme_dist[0], first - 2.4f);
    EXPECT_LT(worst_h, 1.0f) << "localizer dots";
    EXPECT_LT(worst_v, 2.0f) << "glide-slope dots";
    EXPECT_GT(nav.dme_spd[0], 70.0f);
    EXPECT_NEAR(nav.dme_time[0], nav.dme_dist[0] / nav.dme_spd[0] * 60.0f, 0.05f);
}
