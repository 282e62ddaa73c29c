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

#include "flight_test.h"
#include "propel_harness.h"
#include "sim_harness.h"

using namespace flight_test;

namespace {

enum class cruise_by {
    power,  // a piston design: the throttles at 75 % of the rated power, the speed it reaches
    speed,  // a jet: the throttles holding the true airspeed
    cyclic  // a helicopter: the cyclic trim holding the speed, the collective the height
};

struct design_case {
    const char* what;
    const char* path;
    cruise_by how;
    float alt_ft, tas_kt;  // the class's cruise (tas_kt: the start, or the speed held)
};

// The cruise of each design's class: the four-seat trainer and the six-seat
// piston twin at 75 % power at 8000 ft; the narrow-body airliner at maximum
// mass at its first cruise level, 31000 ft, at Mach 0.76 (450 kt true); the
// light business jet 400 kt true at 35000 ft.
const design_case k_designs[] = {
    {"trainer", k_trainer_acf, cruise_by::power, 8000.0f, 120.0f},
    {"twin", k_twin_acf, cruise_by::power, 8000.0f, 160.0f},
    {"airliner", k_airliner_acf, cruise_by::speed, 31000.0f, 450.0f},
    {"business jet", k_bizjet_acf, cruise_by::speed, 35000.0f, 400.0f},
};

// Loads the design into the user's slot through the aircraft load.
bool load_design(const char* path)
{
    std::snprintf(set.plane_path[0], sizeof set.plane_path[0], "%s", path);
    const char* name = std::strrchr(path, '/');
    std::snprintf(set.plane_name[0], sizeof set.plane_name[0], "%s", name ? name + 1 : path);
    load_plane(0);
    return pln[0].m_empty > 0.0f;
}

struct trim_result {
    float tas_kt = std::nanf(""), vvi_fpm = 0.0f, alt_ft = 0.0f, elv_trim = 0.0f, lever = 0.0f, power_pct = 0.0f;
    float margin = std::nanf(""), pitch = 0.0f, alpha = 0.0f;
};

// Level at the design's cruise, the heading hold on; the averages of 20 s
// once steady after `settle` seconds. An aeroplane's height is held by the
// altitude hold, which moves the pitch trim alone; a helicopter's speed by
// the speed-by-pitch mode on the cyclic trim and its height by the test's
// hand on the collective.
trim_result trim_at(const design_case& d, float tas_kt, float settle, float dt)
{
    trim_result r;
    // start east of the region's centre by half the distance flown
    const float dist_m = tas_kt * con.ktstomsc * (settle + 20.0f);
    start_flight({k_sea_lat, k_centre_lon + 0.5f * dist_m / 93000.0f, d.alt_ft, 270.0f, tas_kt}, dt);
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    if (d.how == cruise_by::cyclic) {
        set.airspeed_mode = 12;
        set.ap_airspeed = tas_kt * std::sqrt(atm.sigma);
    } else {
        set.altitude_mode = 17;
        set.ap_altitude = d.alt_ft;
        set.ap_vvi = 1000.0f;
    }
    for (float& t : f.ENGN_thro) t = d.how == cruise_by::cyclic ? a.throtmax_FWD : 0.7f * a.throtmax_FWD;
    float climb_int = 0.0f;
    auto hand = [&] {
        if (d.how == cruise_by::cyclic) {
            // collective: the height held by its climb rate
            const float want = fltlim(0.05f * (d.alt_ft * k_ft - f.h_ind), -3.0f, 3.0f);
            climb_int += (want - f.vh_ind) * g_dt;
            f.POINT_pitch_deg[0] = fltlim(f.POINT_pitch_deg[0] + (0.1f * (want - f.vh_ind) + 0.01f * climb_int) * g_dt,
                                          a.minpitch[0], a.maxpitch[0]);
            return;
        }
        float err = tas_kt - f.av * con.msctokts;
        if (d.how == cruise_by::power) err = 100.0f * (0.75f - f.ENGN_power[0] / a.pmax);
        const float thro = fltlim(f.ENGN_thro[0] + 0.01f * err * g_dt, 0.0f, a.throtmax_FWD);
        for (float& t : f.ENGN_thro) t = thro;
    };
    if (!fly(settle, hand)) return r;
    float tas = 0.0f, trim = 0.0f, lever = 0.0f, power = 0.0f;
    const float h0 = f.h_ind;  // above the curved sea (the flat frame sinks away from the centre)
    const int n = int(std::lround(20.0f / dt));
    for (int k = 0; k < n; ++k) {
        if (!step(hand)) return r;
        tas += f.av * con.msctokts;
        trim += f.elv_trim;
        lever += d.how == cruise_by::cyclic ? f.POINT_pitch_deg[0] : f.ENGN_thro[0];
        power += a.pmax > 0.0f ? f.ENGN_power[0] / a.pmax : 0.0f;
    }
    r.vvi_fpm = (f.h_ind - h0) / k_ft * 3.0f;
    r.alt_ft = f.h_ind / k_ft;
    r.tas_kt = tas / float(n);
    r.elv_trim = trim / float(n);
    r.lever = lever / float(n);
    r.power_pct = 100.0f * power / float(n);
    r.pitch = f.the;
    r.alpha = f.Alph;
    if (a.ac_type != 1) r.margin = static_margin();
    return r;
}

class DesignTrim : public ::testing::TestWithParam<design_case> {
protected:
    static void SetUpTestSuite() { sim_harness::start(); }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override
    {
        if (!sim_harness::started()) GTEST_SKIP() << "no display";
        ASSERT_EQ(mnw.top_win, 0);
    }
};

}  // namespace

TEST_P(DesignTrim, TrimsLevelInCruise)
{
    const design_case& d = GetParam();
    ASSERT_TRUE(load_design(d.path)) << d.what;
    const acft_struct& a = pln[0];
    std::printf("%s: stabiliser trim nose up %.1f, nose down %.1f degrees\n", d.what, a.hstb_trim_up, a.hstb_trim_dn);
    const trim_result r = trim_at(d, d.tas_kt, 240.0f, 0.05f);
    std::printf("%s at %.0f ft: %.1f kt true, %.0f ft/min, pitch %.1f, alpha %.1f, trim %.3f, lever %.3f, power %.1f %%, "
                "static margin %.1f %%\n",
                d.what, r.alt_ft, r.tas_kt, r.vvi_fpm, r.pitch, r.alpha, r.elv_trim, r.lever, r.power_pct,
                100.0f * r.margin);
    ASSERT_TRUE(std::isfinite(r.tas_kt));
    if (d.how == cruise_by::power) EXPECT_NEAR(r.power_pct, 75.0f, 1.0f);
    else EXPECT_NEAR(r.tas_kt, d.tas_kt, 3.0f);
    EXPECT_NEAR(r.alt_ft, d.alt_ft, 100.0f);
    EXPECT_LT(std::fabs(r.vvi_fpm), 100.0f);
    EXPECT_LT(std::fabs(r.elv_trim), 0.9f) << "the trim inside its travel";
    if (a.ac_type != 1) {
        EXPECT_GT(r.margin, 0.05f);
        EXPECT_LT(r.margin, 0.30f);
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, DesignTrim, ::testing::ValuesIn(k_designs),
                         [](const ::testing::TestParamInfo<design_case>& i) {
                             std::string n = i.param.what;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });
