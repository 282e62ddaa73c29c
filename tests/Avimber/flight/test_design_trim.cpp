// The data kit's aeroplanes trimmed in cruise: each is loaded through the
// aircraft load into the in-process simulator, started at maximum mass at its
// cruise height and speed over the sea on a standard day, and flown level by
// the autopilot's altitude hold (which moves the pitch trim alone, the yoke
// untouched) with the test's hand on the power. Once steady, the trim it
// needed lies inside its travel with a tenth of it to spare, and its static
// margin lies between 5 % and 30 % of its wing's mean chord, where aircraft
// of their classes have it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "class_figures.h"
#include "cruise_trim.h"
#include "propel_harness.h"
#include "sim_harness.h"

using namespace cruise_trim;

namespace {

// The cruise of each design's class: the four-seat trainer and the six-seat
// piston twin at 75 % power at 8000 ft; the narrow-body airliner at maximum
// mass at its first cruise level, 31000 ft, at Mach 0.76 (450 kt true); the
// light business jet 400 kt true at 35000 ft.
// (The trainer's stall is flown by the fidelity test.)
const design_case k_designs[] = {
    {"trainer", k_trainer_acf, cruise_by::power, 8000.0f, 120.0f, 150.0f},
    {"twin", k_twin_acf, cruise_by::power, 8000.0f, 160.0f, 150.0f, &class_figures::k_twin_stall},
    // (the jets' stalls are flown from a trimmed entry: trimmed_stall)
    {"airliner", k_airliner_acf, cruise_by::speed, 31000.0f, 450.0f, 240.0f, &class_figures::k_airliner_stall, 0.5f,
     true},
    {"business jet", k_bizjet_acf, cruise_by::speed, 35000.0f, 400.0f, 240.0f, &class_figures::k_bizjet_stall, 0.5f,
     true},
};

class DesignTrim : public sim_harness::suite<::testing::TestWithParam<design_case>> {};

}  // namespace

TEST_P(DesignTrim, TrimsLevelInCruise)
{
    const design_case& d = GetParam();
    ASSERT_TRUE(load_design(d.path)) << d.what;
    const acft_struct& a = pln[0];
    const float mac_ft = wing_mac() / k_ft;
    const trim_result r = trim_at(d, d.tas_kt, d.settle_s, 0.05f);
    std::printf("%s at %.0f ft: %.1f kt true, %.0f ft/min, pitch %.1f, alpha %.1f, power %.1f %%, lever %.3f; pitch trim "
                "%.3f (stabiliser %.1f nose up, %.1f nose down), roll %.3f, yaw %.3f; static margin %.1f %% of the "
                "mean chord of %.2f ft\n",
                d.what, r.alt_ft, r.tas_kt, r.vvi_fpm, r.pitch, r.alpha, r.power_pct, r.lever, r.elv_trim,
                a.hstb_trim_up, a.hstb_trim_dn, r.roll_in, r.yaw_in, 100.0f * r.margin, mac_ft);
    ASSERT_TRUE(std::isfinite(r.tas_kt));
    if (d.how == cruise_by::power) EXPECT_NEAR(r.power_pct, 75.0f, 1.0f);
    else EXPECT_NEAR(r.tas_kt, d.tas_kt, 3.0f);
    EXPECT_NEAR(r.alt_ft, d.alt_ft, 100.0f);
    EXPECT_LT(std::fabs(r.vvi_fpm), 100.0f);
    EXPECT_LE(r.lever, a.throtmax_FWD);
    for (float in : {r.elv_trim, r.roll_in, r.yaw_in}) EXPECT_LT(std::fabs(in), 0.9f) << "inside the control's travel";
    EXPECT_GT(r.margin, 0.05f);
    EXPECT_LT(r.margin, 0.30f);
    // at every loading of the weight-and-balance screen's range
    float lo, hi;
    margins_over_the_range(&lo, &hi);
    std::printf("%s: static margin over the centre-of-gravity range %.1f to %.1f %% of the mean chord\n", d.what,
                100.0f * lo, 100.0f * hi);
    EXPECT_GE(lo, class_figures::k_margin_min);
    EXPECT_LE(hi, class_figures::k_margin_max);
    // the clean stall from an idle glide at 5000 ft, at the most forward
    // centre of gravity
    if (d.stall && d.trimmed_entry) {
        // trimmed at 1.3 times the class's stall for 60 s, then down by 1 kt/s
        const trimmed_stall_result s =
            trimmed_stall(5000.0f, 1.3f * d.stall->value, 60.0f, 0.05f, k_centre_lon + 0.1f, a.cgZ_fwd, d.stall_gain);
        std::printf("%s: clean stall %.1f KCAS at 1 g; the break at %.1f KCAS and %.2f g, the indicator reading %.1f kt "
                    "(class %.0f KCAS); entry trim %.2f, highest pitch %.1f degrees, slowing %.2f kt/s\n",
                    d.what, s.kcas_1g, s.kcas, s.load, s.indicated, d.stall->value, s.entry_trim, s.max_pitch, s.slowing);
        EXPECT_TRUE(class_figures::within(*d.stall, s.kcas_1g)) << s.kcas_1g;
        EXPECT_LT(s.max_pitch, 20.0f) << "a gentle entry, not a zoom";
        EXPECT_NEAR(s.slowing, 1.0f, 0.3f) << "kt/s";
    } else if (d.stall) {
        const float entry = 1.3f * d.stall->value;  // held for 20 s, then down by 1 kt/s
        const stall_result s =
            stall_flight(5000.0f, entry, 0.0f, entry, 20.0f, 0.05f, k_centre_lon + 0.1f, a.cgZ_fwd, d.stall_gain);
        std::printf("%s: clean stall %.1f KCAS, the indicator reading %.1f kt (class %.0f KCAS)\n", d.what, s.kcas,
                    s.indicated, d.stall->value);
        EXPECT_TRUE(class_figures::within(*d.stall, s.kcas)) << s.kcas;
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, DesignTrim, ::testing::ValuesIn(k_designs),
                         [](const ::testing::TestParamInfo<design_case>& i) {
                             std::string n = i.param.what;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });
