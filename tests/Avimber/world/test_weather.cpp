// The real weather at the aircraft: the weather file "metar.rwx" written by
// the test beside the data kit's region around KSBD, read on a new
// whole-degree square or when the scan interval has passed, and approached
// with a time constant of 200 s; the weather drifting by itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "GENWRLD.h"
#include "KQ_MATH_FUN.h"
#include "testkit.h"
#include "world_fixture.h"

using namespace testkit;
namespace wf = world_fixture;

namespace {

class Weather : public testing::Test {
protected:
    static inline int ksbd = -1;
    static void SetUpTestSuite()
    {
        wf::quiet_world();
        ksbd = wf::load_world_at_ksbd();
    }
    void SetUp() override
    {
        ASSERT_GE(ksbd, 0);
        std::snprintf(app_path, sizeof app_path, "%s/", std::filesystem::current_path().string().c_str());
        wxm = wx_memory{};
        atm.use_real_wx = 1;
        atm.has_real_wx = 0;
        atm.metar_time = 0.0f;
        atm.change_rat = 0.0f;
        atm.rain = atm.tstm = atm.mburst_rat = 0.0f;
        atm.rwy_cond = 0;
        atm.vis_rep = 20000.0f;
        set.wx_scan_int = 300.0f;
        set.wx_vis_max = 15.0f;
        mnw.elapsed_time = 1000.0f;
        mnw.prd = 0.02f;
        env.local_y_cg = 350.0f;
        flt[0].lat = 34.09f;
        flt[0].lon = -117.23f;
    }
    static void metar(const std::string& line)
    {
        std::ofstream f(here("metar.rwx"), std::ios::binary | std::ios::trunc);
        f << line << "\n";
    }
};

// ------------------------------------------------------------ the report's classes
struct report_case {
    const char* name;
    const char* weather;  // the present-weather group
    float mburst, tstm, rain;
    int rwy_cond;
};

TEST_F(Weather, TheReportsWeatherClassGivesStormRainAndRunwayCondition)
{
    const report_case cases[] = {
        {"thunderstorm with rain", "+TSRA", 0.75f, 0.75f, 0.0f, 2},
        {"drizzle", "DZ", 0.0f, 0.0f, 0.25f, 0},
        {"rain", "RA", 0.0f, 0.0f, 0.75f, 2},
        {"small hail", "GS", 0.5f, 0.5f, 0.0f, 1},
        {"nothing", "", 0.0f, 0.0f, 0.0f, 0},
    };
    for (const report_case& c : cases) {
        SetUp();
        atm.mburst_rat = 0.3f;
        atm.rwy_cond = 1;
        metar(std::string("KSBD 141200Z 24010G20KT 10SM ") + c.weather + " OVC030 20/10 A3001");
        wx_real_weather();
        EXPECT_EQ(atm.has_real_wx, 1) << c.name;
        EXPECT_FLOAT_EQ(atm.mburst_rat, c.mburst) << c.name;
        EXPECT_FLOAT_EQ(wxm.wxr_tstm, c.tstm) << c.name;
        EXPECT_FLOAT_EQ(wxm.wxr_rain, c.rain) << c.name;
        EXPECT_EQ(atm.rwy_cond, c.rwy_cond) << c.name;
        EXPECT_EQ(atm.cld_type[0], 4) << c.name;
        EXPECT_NEAR(atm.sea_press_HG, 30.01f, 1e-4f) << c.name;
        EXPECT_FLOAT_EQ(atm.metar_time, 1300.0f) << c.name;
    }
}

TEST_F(Weather, TheReportsWindMakesTheThreeLayersAndTheVisibilityIsCapped)
{
    set.wx_vis_max = 5.0f;
    atm.wind_turb_rat = 0.6f;
    metar("KSBD 141200Z 24010G20KT 10SM OVC030 20/10 A2992");
    wx_real_weather();
    ASSERT_EQ(atm.has_real_wx, 1);
    // gust 20 on 10 kt: a gust increment of 10 kt
    const float dir[3] = {240, 240, 240}, spd[3] = {10, 20, 40}, gus[3] = {10, 5, 0}, var[3] = {20, 10, 0},
                trb[3] = {2, 0.5f, 0};
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(atm.wnddir[k], dir[k]) << k;
        EXPECT_FLOAT_EQ(atm.wndspd[k], spd[k]) << k;
        EXPECT_FLOAT_EQ(atm.shrspd[k], gus[k]) << k;
        EXPECT_FLOAT_EQ(atm.shrdir[k], var[k]) << k;
        EXPECT_FLOAT_EQ(atm.trblnc[k], trb[k]) << k;
        EXPECT_FLOAT_EQ(atm.altwnd[k], 350.0f + 4000.0f * float(k + 1)) << k;
    }
    EXPECT_EQ(atm.wind_turb_rat, 0.0f);
    EXPECT_NEAR(wxm.wxr_vis, 5.0f * 1852.0f, 1.0f);
}

// ------------------------------------------------------------ no report, rescans
TEST_F(Weather, WithoutAReportInReachTheWeatherStaysAndTheNextScanWaits)
{
    // only an airport the region does not have
    metar("KZZZ 141200Z 24010KT 10SM TSRA OVC030 20/10 A2992");
    atm.vis_rep = 7000.0f;
    atm.rain = 0.4f;
    atm.tstm = 0.3f;
    wxm.started = 1;
    wxm.wxr_vis = 1000.0f;  // an earlier report's target
    wx_real_weather();
    EXPECT_EQ(atm.has_real_wx, 0);
    for (int k = 0; k < 500; ++k) wx_real_weather();
    EXPECT_EQ(atm.vis_rep, 7000.0f);
    EXPECT_EQ(atm.rain, 0.4f);
    EXPECT_EQ(atm.tstm, 0.3f);
    EXPECT_EQ(atm.rwy_cond, 0);

    // a report arrives: read only when the interval has passed ...
    metar("KSBD 141200Z 24010KT 10SM TSRA OVC030 20/10 A2992");
    mnw.elapsed_time = 1299.0f;
    wx_real_weather();
    EXPECT_EQ(atm.has_real_wx, 0);
    mnw.elapsed_time = 1300.5f;
    wx_real_weather();
    EXPECT_EQ(atm.has_real_wx, 1);
    EXPECT_FLOAT_EQ(atm.mburst_rat, 0.75f);

    // ... or at once on a new whole-degree square
    metar("KZZZ 141200Z 24010KT 10SM OVC030 20/10 A2992");
    flt[0].lat = 35.01f;
    wx_real_weather();
    EXPECT_EQ(atm.has_real_wx, 0);
    EXPECT_FLOAT_EQ(atm.mburst_rat, 0.75f);  // kept
    metar("KSBD 141200Z 24010KT 10SM DZ OVC030 20/10 A2992");
    flt[0].lon = -116.9f;  // -117 truncated toward zero is -116
    wx_real_weather();
    EXPECT_EQ(atm.has_real_wx, 1);
    EXPECT_FLOAT_EQ(wxm.wxr_rain, 0.25f);
}

TEST_F(Weather, WithRealWeatherOffNothingIsRead)
{
    atm.use_real_wx = 0;
    metar("KSBD 141200Z 24010KT 10SM TSRA OVC030 20/10 A2992");
    wx_real_weather();
    EXPECT_EQ(atm.has_real_wx, 0);
    EXPECT_EQ(atm.mburst_rat, 0.0f);
    EXPECT_EQ(atm.metar_time, 0.0f);
}

// ------------------------------------------------------------ the approach
TEST_F(Weather, AStepChangeIsSixtyThreePercentApproachedAfter200Seconds)
{
    metar("KSBD 141200Z 24010KT 9999 TSRA OVC030 20/10 A2992");
    for (float prd : {0.02f, 0.05f}) {
        SetUp();
        mnw.prd = prd;
        atm.vis_rep = 2000.0f;
        atm.base_h_MSL[0] = 5000.0f;
        atm.tstm = 0.0f;
        wx_real_weather();  // reads the report, and its first step
        ASSERT_EQ(atm.has_real_wx, 1);
        const float vis0 = 2000.0f, vis1 = 9999.0f;  // metres after the wind group
        const float base1 = wxm.wxr_baseMSL[0];
        const long n = std::lround(200.0 / prd);
        for (long k = 1; k < n; ++k) wx_real_weather();
        const double share = 1.0 - std::exp(-1.0);
        EXPECT_NEAR((atm.vis_rep - vis0) / (vis1 - vis0), share, 0.003) << prd;
        EXPECT_NEAR((atm.base_h_MSL[0] - 5000.0f) / (base1 - 5000.0f), share, 0.003) << prd;
        EXPECT_NEAR(atm.tstm / 0.75f, share, 0.003) << prd;
    }
}

TEST_F(Weather, RainAndStormBelowATenthWithTheirTargetsAreCleared)
{
    metar("KSBD 141200Z 24010KT 9999 OVC030 20/10 A2992");
    atm.rain = 0.12f;
    atm.tstm = 0.5f;
    wx_real_weather();
    EXPECT_GT(atm.rain, 0.1f);
    for (int k = 0; k < 20000 && atm.rain > 0.0f; ++k) wx_real_weather();
    // set to 0 as it passes below 0.1, not approached further
    EXPECT_EQ(atm.rain, 0.0f);
    EXPECT_GT(atm.tstm, 0.09f);
}

// ------------------------------------------------------------ drift
TEST_F(Weather, BadWeatherWandersWhereItWouldWorsen)
{
    rand_reseed_for_tests(39);
    atm.use_real_wx = 0;
    mnw.prd = 0.05f;
    atm.change_rat = -1.0f;
    atm.rain = 0.9f;
    atm.vis_rep = 9000.0f;
    atm.tstm = atm.wind_turb_rat = atm.mburst_rat = 0.0f;
    int up = 0, down = 0;
    for (int k = 0; k < 2000; ++k) {
        const float before = atm.rain;
        wx_drift();
        up += atm.rain > before;
        down += atm.rain < before;
    }
    EXPECT_GT(up, 500);
    EXPECT_GT(down, 500);

    // rain that is not yet bad worsens steadily: 0.001 x 0.05 per step
    atm.rain = 0.5f;
    for (int k = 0; k < 1000; ++k) wx_drift();
    EXPECT_NEAR(atm.rain, 0.55f, 1e-3f);
    EXPECT_GT(atm.tstm, 0.0f);

    // a slider near zero changes nothing
    atm.change_rat = 0.01f;
    const float rain = atm.rain;
    wx_drift();
    EXPECT_EQ(atm.rain, rain);
}

}  // namespace
