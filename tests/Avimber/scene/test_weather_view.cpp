// Clouds, rain, lightning, smoke and flow trails seen from the trainer on
// KSBD's runway in the simulator brought up in this process, the pictures
// kept in the test's working folder: a broken layer 3000 ft above the field
// brightens the sky, rain streaks the windscreen, a night storm's bolt shows
// near white, a take-off roll on a wet runway in cold air leaves tyre spray
// and exhaust condensation in the puff pool, and flow trails follow the
// thrust point at visual-math level 5.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_sim.h"
#include "SIM_MAIN.h"
#include "glkit.h"
#include "puffkit.h"
#include "sim_harness.h"
#include "testkit.h"

namespace {

constexpr int k_w = 1024, k_h = 768;
constexpr float k_ft = 0.3048f;

glkit::picture shot(const std::string& keep_as)
{
    glkit::picture p = glkit::grab(k_w, k_h);
    p.save(keep_as);
    return p;
}

int grey(const glkit::picture& p, int x, int y)
{
    const unsigned char* c = p.pixel(x, y);
    return (c[0] + c[1] + c[2]) / 3;
}

// Pixels of rows y0..y1 where b is brighter than a by more than `by`.
int brighter(const glkit::picture& a, const glkit::picture& b, int y0, int y1, int by)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < k_w; ++x) n += grey(b, x, y) > grey(a, x, y) + by;
    return n;
}

// Pixels of rows y0..y1 that differ by more than `by` in grey.
int changed(const glkit::picture& a, const glkit::picture& b, int y0, int y1, int by)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < k_w; ++x) n += std::abs(grey(b, x, y) - grey(a, x, y)) > by;
    return n;
}

int near_white(const glkit::picture& p)
{
    int n = 0;
    for (int y = 0; y < k_h; ++y)
        for (int x = 0; x < k_w; ++x) {
            const unsigned char* c = p.pixel(x, y);
            n += c[0] > 215 && c[1] > 215 && c[2] > 190;
        }
    return n;
}

class WeatherView : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sim_harness::start(); }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start());
        msc.auto_views = 0;
        APPLICATION_handlemenu(600);
        atm.use_real_wx = 0;
        atm.change_rat = 0.0f;
        atm.rain = atm.tstm = 0.0f;
        atm.rwy_cond = 0;
        atm.temp_sea_C = 15.0f;
        atm.vis_rep = 25.0f * 1852.0f;
        atm.bolt_time = 0.0f;
        scn.vis_math_level = 0;
        for (int k = 0; k < 2; ++k) {
            atm.cld_type[k] = 0;
            atm.base_h_MSL[k] = 20000.0f + 5000.0f * float(k);
            atm.tops_h_MSL[k] = atm.base_h_MSL[k] + 1000.0f;
        }
        at_local(12.0f);
    }
    static void at_local(float hours)
    {
        sim_harness::midsummer_at(hours);
    }
    static float field() { return env.local_y_cg; }
};

TEST_F(WeatherView, ABrokenLayerAboveTheFieldShowsOverTheClearSky)
{
    sim_harness::frames(3);
    const glkit::picture clear = shot("clouds_clear.BMP");
    atm.cld_type[0] = 3;
    atm.base_h_MSL[0] = field() + 3000.0f * k_ft;
    atm.tops_h_MSL[0] = atm.base_h_MSL[0] + 1000.0f;
    sim_harness::frames(3);
    const glkit::picture broken = shot("clouds_broken.BMP");
    // the upper half of the view: puffs lighter than the blue sky
    EXPECT_GT(brighter(clear, broken, k_h / 2, k_h - 20, 25), 5000);
}

TEST_F(WeatherView, RainStreaksTheWindscreen)
{
    atm.cld_type[0] = 4;
    atm.base_h_MSL[0] = field() + 3000.0f * k_ft;
    atm.tops_h_MSL[0] = atm.base_h_MSL[0] + 1000.0f;
    sim_harness::frames(3);
    const glkit::picture dry = shot("rain_dry.BMP");
    atm.rain = 1.0f;
    sim_harness::frames(3);
    EXPECT_NEAR(atm.precip_now, 0.5f, 0.05f);
    const glkit::picture wet = shot("rain_wet.BMP");
    EXPECT_GT(changed(dry, wet, k_h / 2, k_h - 20, 20), 150);
}

TEST_F(WeatherView, ANightStormShowsANearWhiteBolt)
{
    at_local(0.0f);
    atm.cld_type[0] = 4;  // the storm's overcast hides the stars
    atm.base_h_MSL[0] = field() + 3000.0f * k_ft;
    atm.tops_h_MSL[0] = atm.base_h_MSL[0] + 1000.0f;
    sim_harness::frames(3);
    const glkit::picture dark = shot("storm_dark.BMP");
    // a bolt 3 km ahead from 600 m down to the ground, flashing for a while
    const float s = std::sin(flt[0].psi * float(kq_degtorad)), c = std::cos(flt[0].psi * float(kq_degtorad));
    for (int b = 0; b < 4; ++b)
        for (int k = 0; k < 20; ++k) {
            atm.bolt_xyz[b][k][0] = flt[0].x + 3000.0f * s + 20.0f * float(b) * float(k % 3) + 30.0f * c * float(b);
            atm.bolt_xyz[b][k][1] = field() + 600.0f - 30.0f * float(k);
            atm.bolt_xyz[b][k][2] = flt[0].z - 3000.0f * c + 30.0f * s * float(b);
        }
    atm.bolt_time = mnw.elapsed_time + 100.0f;
    int tries = 0;
    do {
        sim_harness::frames(1);
    } while (!atm.bolt_vis && ++tries < 10);
    ASSERT_EQ(atm.bolt_vis, 1);
    sim_harness::frames(1);  // drawn with the flash of the step before
    const glkit::picture flash = shot("storm_bolt.BMP");
    EXPECT_GT(near_white(flash), near_white(dark) + 30);
    atm.bolt_time = 0.0f;
}

TEST_F(WeatherView, ATakeOffRollLeavesTyreSprayAndExhaustCondensation)
{
    atm.temp_sea_C = -40.0f;  // the exhaust condenses
    atm.rwy_cond = 1;         // a wet runway: the tyres throw spray
    puffkit::clear();
    flit_struct& f = flt[0];
    for (int k = 0; k < 160 && f.v < 15.0f; ++k) {
        f.parkbrake = 0.0f;
        for (float& t : f.ENGN_thro) t = pln[0].throtmax_FWD;
        sim_harness::frames(1);
    }
    ASSERT_GT(f.v, 10.0f);
    sim_harness::frames(4);
    int tyre = 0, exhaust = 0;
    for (const puffkit::puff& p : puffkit::live()) {
        tyre += p.kind == 33;
        exhaust += p.kind == 0;
    }
    EXPECT_GT(tyre, 0);
    EXPECT_GT(exhaust, 0);
    APPLICATION_handlemenu(617);
    sim_harness::frames(3);
    shot("takeoff_smoke.BMP");
    for (float& t : f.ENGN_thro) t = 0.0f;
    f.parkbrake = 1.0f;
    APPLICATION_handlemenu(600);
}

TEST_F(WeatherView, FlowTrailsAtVisualMathLevelFive)
{
    scn.vis_math_level = 5;
    flit_struct& f = flt[0];
    for (float& t : f.ENGN_thro) t = pln[0].throtmax_FWD;
    sim_harness::frames(30);
    int in_use = 0;
    for (int e = 0; e < SCN_CONT_PNT_DIM; ++e)
        for (int k = 0; k < SCN_CONT_RING_DIM; ++k) in_use += scn.cont_inited[0][e][k];
    EXPECT_GE(in_use, 10);
    APPLICATION_handlemenu(617);
    sim_harness::frames(3);
    shot("flow_trails.BMP");
    scn.vis_math_level = 0;
    for (float& t : f.ENGN_thro) t = 0.0f;
    APPLICATION_handlemenu(600);
}

}  // namespace
