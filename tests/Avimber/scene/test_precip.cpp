// Rain and snow on the windscreen under a real OpenGL context, what is drawn
// caught in feedback mode: the intensity by the eye's place in the layer,
// the number of drops, the fall at rest, the streams of the forward and
// rear views (the pilot's views without offsets taking the forward law),
// snow at exactly 0 C, flakes of a stationary aircraft from the top edge
// only, and the fast drop's index that may pass the count.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "SCN_SKY.h"
#include "glfeed.h"
#include "shellkit.h"

namespace {

constexpr float X1 = 0.0f, Y1 = 0.0f, X2 = 1024.0f, Y2 = 768.0f;

glfeed::caught frame() { return glfeed::capture([] { plot_window_precip(X1, Y1, X2, Y2, 0); }); }

bool inside(int i) { return prec_x[i] >= X1 && prec_x[i] <= X2 && prec_y[i] >= Y1 && prec_y[i] <= Y2; }

class Precip : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        std::memset(&atm, 0, sizeof atm);
        std::memset(&flt[0], 0, sizeof flt[0]);
        std::memset(&pln[0], 0, sizeof pln[0]);
        for (int i = 0; i < PREC_DIM; ++i) prec_x[i] = prec_y[i] = prec_z[i] = -9999.0f;
        quickdrop = 0;
        con.view_type = 600;
        mnw.prd = 0.1f;
        rgb_gload = 1.0f;
        atm.base_h_MSL[0] = 1000.0f;
        atm.tops_h_MSL[0] = 2000.0f;
        atm.base_h_MSL[1] = 5000.0f;
        atm.tops_h_MSL[1] = 6000.0f;
        atm.temp_sea_C = 15.0f;
        atm.rain = 1.0f;
        con.view_xyz[1] = 500.0f;
        pln[0].HUD_cntrx = 512.0f;
        pln[0].HUD_cntry = 384.0f;
        OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    }
    // the drops' steps over one frame (the first frame places them); was_in:
    // the drop stood inside the rectangle before (it moved by its step)
    static void steps(std::vector<float>* dx, std::vector<float>* dy, std::vector<bool>* was_in = nullptr)
    {
        std::vector<float> x(prec_x, prec_x + PREC_DIM), y(prec_y, prec_y + PREC_DIM);
        if (was_in)
            for (int i = 0; i < PREC_DIM; ++i) was_in->push_back(inside(i));
        frame();
        dx->resize(PREC_DIM);
        dy->resize(PREC_DIM);
        for (int i = 0; i < PREC_DIM; ++i) {
            (*dx)[size_t(i)] = prec_x[i] - x[size_t(i)];
            (*dy)[size_t(i)] = prec_y[i] - y[size_t(i)];
        }
    }
};

TEST_F(Precip, IntensityByTheEyesPlaceInTheLayer)
{
    struct row {
        float eye, rain, tstm;
        int prim;
        float now;
    };
    const row table[] = {
        {500.0f, 1.0f, 0.0f, 0, 0.5f},     // below the base
        {1500.0f, 1.0f, 1.0f, 0, 0.5f},    // half way up: 0.5 x 2 x 0.5
        {2000.0f, 1.0f, 1.0f, 0, 0.0f},    // at the tops
        {2500.0f, 1.0f, 0.0f, 0, 0.0f},    // above
        {2500.0f, 1.0f, 0.0f, 1, 0.5f},    // below layer 1's base
    };
    for (const row& r : table) {
        con.view_xyz[1] = r.eye;
        atm.rain = r.rain;
        atm.tstm_near = r.tstm;
        atm.precip_now = -1.0f;
        glfeed::capture([&] { plot_window_precip(X1, Y1, X2, Y2, r.prim); });
        EXPECT_FLOAT_EQ(atm.precip_now, r.now) << r.eye << " " << r.prim;
    }
    // above the tops nothing moves or is drawn, however much it rains below
    for (int i = 0; i < PREC_DIM; ++i) prec_x[i] = prec_y[i] = -9999.0f;
    con.view_xyz[1] = 2500.0f;
    atm.rain = 1.0f;
    EXPECT_TRUE(frame().lines.empty());
    EXPECT_EQ(prec_x[0], -9999.0f);
}

TEST_F(Precip, RainOneBelowTheBaseMovesFiveHundredAndOneDrops)
{
    EXPECT_TRUE(frame().lines.empty());  // all outside: placed anew, none drawn
    for (int i = 0; i < PREC_DIM; ++i) EXPECT_EQ(inside(i), i <= 500) << i;
    const glfeed::caught c = frame();
    EXPECT_EQ(c.lines.size(), 501u);
    EXPECT_TRUE(c.points.empty());
}

TEST_F(Precip, AtRestDropsOnlyFall)
{
    frame();
    std::vector<float> dx, dy;
    steps(&dx, &dy);
    int fast = 0;
    for (int i = 0; i <= 500; ++i) {
        EXPECT_EQ(dx[size_t(i)], 0.0f) << i;
        if (std::fabs(dy[size_t(i)] + 12.0f) < 1e-3f) ++fast;  // the fast drop: 8 times
        else EXPECT_NEAR(dy[size_t(i)], -1.5f, 1e-4f) << i;   // 15 units a second
    }
    EXPECT_LE(fast, 1);
}

TEST_F(Precip, ForwardAndRearStreams)
{
    frame();
    flt[0].v_ind = 101.0f;  // sfac = 5 x 10 x 0.1 = 5
    // forward: out of (512, 200)
    prec_x[3] = 512.0f, prec_y[3] = 200.0f;
    prec_x[4] = 612.0f, prec_y[4] = 400.0f;
    quickdrop = 1000;  // no drop fast this frame
    std::vector<float> dx, dy;
    steps(&dx, &dy);
    EXPECT_NEAR(dx[3], 0.0f, 1e-4f);
    EXPECT_NEAR(dy[3], -1.5f, 1e-4f);
    EXPECT_NEAR(dx[4], 5.0f, 1e-4f);
    EXPECT_NEAR(dy[4], 3.5f, 1e-4f);
    // looking back: straight down, faster with speed
    con.view_type = 610;
    quickdrop = 1000;
    std::vector<bool> was_in;
    steps(&dx, &dy, &was_in);
    for (int i = 0; i <= 500; ++i) {
        if (!was_in[size_t(i)]) continue;
        EXPECT_EQ(dx[size_t(i)], 0.0f);
        if (i != quickdrop) {
            EXPECT_NEAR(dy[size_t(i)], -21.5f, 1e-3f);
        }
    }
    EXPECT_NEAR(dy[3], -21.5f, 1e-3f);
}

TEST_F(Precip, ThePilotsViewsWithoutOffsetsTakeTheForwardLaw)
{
    frame();
    flt[0].v_ind = 150.0f;
    const std::vector<float> x0(prec_x, prec_x + PREC_DIM), y0(prec_y, prec_y + PREC_DIM);
    rand_reseed_for_tests(77);
    frame();
    const std::vector<float> x600(prec_x, prec_x + PREC_DIM), y600(prec_y, prec_y + PREC_DIM);
    for (int v : {603, 613, 616, 621}) {
        std::memcpy(prec_x, x0.data(), sizeof prec_x);
        std::memcpy(prec_y, y0.data(), sizeof prec_y);
        quickdrop = 0;
        con.view_type = v;
        rand_reseed_for_tests(77);
        frame();
        EXPECT_EQ(std::memcmp(prec_x, x600.data(), sizeof prec_x), 0) << v;
        EXPECT_EQ(std::memcmp(prec_y, y600.data(), sizeof prec_y), 0) << v;
        con.view_type = 600;
        quickdrop = 0;
    }
}

TEST_F(Precip, ExactlyZeroDegreesSnows)
{
    atm.temp_sea_C = 0.0f;
    frame();
    for (int i = 0; i <= 500; ++i) {
        EXPECT_GE(prec_z[i], 10.0f);
        EXPECT_LE(prec_z[i], 100.0f);
    }
    const glfeed::caught c = frame();
    EXPECT_TRUE(c.lines.empty());
    EXPECT_EQ(c.points.size(), 501u);
}

TEST_F(Precip, AStationaryAircraftSeesSnowFromTheTopEdgeOnly)
{
    atm.temp_sea_C = -5.0f;
    frame();
    for (int i = 0; i <= 500; ++i) {
        EXPECT_GE(prec_y[i], Y2 - 1.0f);
        EXPECT_LE(prec_y[i], Y2);
    }
    std::vector<float> z(prec_z, prec_z + PREC_DIM), dx, dy;
    steps(&dx, &dy);
    float slowest = 1e9f, fastest = 0.0f;
    for (int i = 0; i <= 500; ++i) {
        EXPECT_EQ(dx[size_t(i)], 0.0f);
        EXPECT_NEAR(dy[size_t(i)], -4000.0f * mnw.prd / z[size_t(i)], 1e-3f);
        const float speed = -dy[size_t(i)] / mnw.prd;
        slowest = std::fmin(slowest, speed);
        fastest = std::fmax(fastest, speed);
    }
    EXPECT_GE(slowest, 40.0f - 1e-3f);
    EXPECT_LE(fastest, 400.0f + 1e-3f);
    EXPECT_GT(fastest, 200.0f);
    // at 20 m/s new flakes come from the whole height
    flt[0].av = 20.0f;
    for (int i = 0; i < PREC_DIM; ++i) prec_z[i] = 0.0f;
    frame();
    int low = 0;
    for (int i = 0; i <= 500; ++i) low += prec_y[i] < 0.5f * Y2;
    EXPECT_GT(low, 150);
}

TEST_F(Precip, TheFastDropIndexMayPassTheCount)
{
    atm.rain = 2.0f;  // 999: every element
    quickdrop = 1000;
    frame();
    int k = 0;
    while (quickdrop == 1000 && k < 500) {
        frame();
        ++k;
    }
    EXPECT_EQ(quickdrop, 0);  // past the count: back to the first drop
}

}  // namespace
