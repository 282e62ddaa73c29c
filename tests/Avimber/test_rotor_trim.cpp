// The data kit's helicopter trimmed by its cyclic. A helicopter's pitch trim
// is the cyclic stick's (the pitch trim moves the longitudinal cyclic at its
// full weight): flown level at maximum mass at 2000 ft on a standard day,
// the speed held by the cyclic trim alone (the stick untouched) and the
// height by the collective, the longitudinal cyclic it needs at the class's
// cruise of 110 kt true lies inside its travel with a tenth to spare, and so
// do the lateral cyclic and pedals the heading hold needs. A rotorcraft has
// no wing whose mean chord would measure a static margin; its static
// stability in trim is with speed: flying faster takes the cyclic further
// forward (the trim at 110 kt lies ahead of the trim at 60 kt by a
// clear part of the travel), so a hand that lets go of the stick sees the
// speed come back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "cruise_trim.h"
#include "propel_harness.h"
#include "sim_harness.h"

using namespace cruise_trim;

namespace {

const design_case k_helicopter{"helicopter", k_heli_acf, cruise_by::cyclic, 2000.0f, 110.0f};

class RotorTrim : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sim_harness::start(); }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start());
        ASSERT_EQ(mnw.top_win, 0);
    }
};

}  // namespace

TEST_F(RotorTrim, HelicopterTrimsByCyclicInsideItsTravel)
{
    ASSERT_TRUE(load_design(k_helicopter.path));
    const acft_struct& a = pln[0];
    trim_result at[2];
    const float speeds[2] = {60.0f, k_helicopter.tas_kt};
    for (int k = 0; k < 2; ++k) {
        at[k] = trim_at(k_helicopter, speeds[k], 200.0f, 0.05f);
        const trim_result& r = at[k];
        std::printf("helicopter at %.0f ft: %.1f kt true, %.0f ft/min, pitch %.1f, power %.1f %%, collective %.2f "
                    "degrees; longitudinal cyclic trim %.3f (of %.0f degrees), lateral cyclic %.3f, pedals %.3f\n",
                    r.alt_ft, r.tas_kt, r.vvi_fpm, r.pitch, r.power_pct, r.lever, r.elv_trim, a.cyclic_elev, r.roll_in,
                    r.yaw_in);
        ASSERT_TRUE(std::isfinite(r.tas_kt)) << speeds[k];
        EXPECT_NEAR(r.tas_kt, speeds[k], 3.0f);
        EXPECT_NEAR(r.alt_ft, k_helicopter.alt_ft, 100.0f);
        EXPECT_LT(std::fabs(r.vvi_fpm), 100.0f);
        EXPECT_LT(r.lever, a.maxpitch[0]) << "collective to spare";
        for (float in : {r.elv_trim, r.roll_in, r.yaw_in}) EXPECT_LT(std::fabs(in), 0.9f) << speeds[k];
    }
    EXPECT_LT(at[1].elv_trim, at[0].elv_trim - 0.1f) << "more forward cyclic for more speed";
}
