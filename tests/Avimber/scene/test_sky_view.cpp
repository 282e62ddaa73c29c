// The sky seen from the trainer on KSBD's runway, in the simulator brought
// up in this process: at local noon the sky above the horizon takes the
// colours of the clear-day palette; at local midnight stars show as
// isolated bright pixels. The pictures are kept in the test's working
// folder ("sky_noon.BMP", "sky_midnight.BMP"). Then a change of the texture
// resolution reloads every aircraft once and restarts the flight.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_sim.h"
#include "glkit.h"
#include "sim_harness.h"
#include "testkit.h"

namespace {

constexpr int k_w = 1024, k_h = 768;

struct picture : glkit::picture {
    int at(int x, int y, int c) const { return pixel(x, y)[c]; }
    int grey(int x, int y) const { return (at(x, y, 0) + at(x, y, 1) + at(x, y, 2)) / 3; }
};

picture read_picture(const std::string& keep_as)
{
    picture p{glkit::grab(k_w, k_h)};
    p.save(keep_as);
    return p;
}

// Pixels of the upper fifth (sky only: the runway lights at the horizon
// stay below it) brighter by 40 than every neighbour: stars.
int isolated_points(const picture& p)
{
    int n = 0;
    for (int y = 4 * k_h / 5; y < k_h - 1; ++y)
        for (int x = 1; x < k_w - 1; ++x) {
            int around = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx || dy) around = std::max(around, p.grey(x + dx, y + dy));
            if (p.grey(x, y) >= around + 40) ++n;
        }
    return n;
}

class SkyView : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sim_harness::start(); }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start());
    }
    // Clear weather at local solar time `local` hours, a few frames flown.
    static void fly_at(float local)
    {
        for (int k = 0; k < 2; ++k) {
            atm.cld_type[k] = 0;
        }
        msc.use_sys_clock = 0;
        msc.day_of_year = 172;
        const float zulu = std::fmod(local - flt[0].lon / 15.0f + 48.0f, 24.0f);
        msc.time_zulu = zulu * 3600.0f;
        sim_harness::frames(3);
    }
};

TEST_F(SkyView, NoonSkyTakesTheDayPalette)
{
    fly_at(12.0f);
    ASSERT_GT(scn.sm_deg_off_horiz[0], 60.0f);
    const picture p = read_picture("sky_noon.BMP");
    // the top rows of the view: between the day palette's horizon and zenith
    // colours (the bands blend between them), under the g-load dimming
    int checked = 0;
    for (int x = 100; x < k_w; x += 200) {
        const int y = k_h - 40;
        for (int c = 0; c < 3; ++c) {
            float lo = 1.0f, hi = 0.0f;
            for (int i = 0; i < CON_SKY_DIM; ++i) {
                lo = std::min(lo, con.raw_sky_color[0][i][c]);
                hi = std::max(hi, con.raw_sky_color[0][i][c]);
            }
            EXPECT_GE(p.at(x, y, c), int(255.0f * lo * 0.9f) - 6) << x << " channel " << c;
            EXPECT_LE(p.at(x, y, c), int(255.0f * hi) + 6) << x << " channel " << c;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 5);
    // a blue day sky, not a night one
    EXPECT_GT(p.at(k_w / 2, k_h - 40, 2), 100);
}

TEST_F(SkyView, MidnightShowsStars)
{
    fly_at(0.0f);
    ASSERT_LT(scn.sm_deg_off_horiz[0], -30.0f);
    EXPECT_GT(isolated_points(read_picture("sky_midnight.BMP")), 50);
    // and no isolated points at noon
    fly_at(12.0f);
    EXPECT_EQ(isolated_points(read_picture("sky_noon_again.BMP")), 0);
}

TEST_F(SkyView, ResolutionChangeReloadsEveryAircraftOnce)
{
    sim_harness::frames(2);
    for (int p = 0; p < 8; ++p) pln[p].lanlite_the = 777.0f;
    flt[0].x += 500.0f;  // moved off the runway start
    const float x_start = flt[0].x - 500.0f;
    mnw.tres = mnw.tres == 4 ? 3 : 4;
    sim_harness::frames(1);
    for (int p = 0; p < 8; ++p) EXPECT_NE(pln[p].lanlite_the, 777.0f) << p;
    EXPECT_NEAR(flt[0].x, x_start, 50.0f);  // back on the runway
    EXPECT_EQ(mnw.top_win, 0);
    // once: the next frames reload nothing
    for (int p = 0; p < 8; ++p) pln[p].lanlite_the = 777.0f;
    sim_harness::frames(2);
    for (int p = 0; p < 8; ++p) EXPECT_EQ(pln[p].lanlite_the, 777.0f) << p;
}

}  // namespace
