// Stars, shooting stars, sun and moon under a real OpenGL context: the five
// brightness bands read back from the picture, no stars in a bright sky,
// the sun and moon alphas by horizon and visibility, the shooting star's
// rate per density setting with the seeded generator, and the moon picture
// by day of the year.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "INITGEN.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "SCN_SKY.h"
#include "shellkit.h"

namespace {

constexpr int k_side = 256;      // the test viewport, pixels, one pixel per metre
constexpr float k_nm = 1852.0f;  // m

// The first star of each band (and the last entry of the table) in a row
// across the middle of the picture; every other star outside the view.
const int k_firsts[6] = {0, 1000, 2000, 4000, 7000, 9999};

int column(int b) { return 28 + 40 * b; }

class Stars : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        init_con_constants();
        std::memset(&atm, 0, sizeof atm);
        std::memset(&scn, 0, sizeof scn);
        std::memset(flt, 0, sizeof flt);
        con.view_xyz[0] = con.view_xyz[1] = con.view_xyz[2] = 0.0f;
        mnw.planet = 0;
        mnw.prd = 0.05f;
        mnw.puff1 = 0;
        rgb_gload = 1.0f;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
        atm.vis_eff = 10.0f * k_nm;
        scn.sm_deg_off_horiz[0] = scn.sm_deg_off_horiz[1] = -90.0f;  // both below the horizon
        star_set_shooting({0.0f, 0.0f, 0.0f, 0.0f, 5.0f});           // none burning
        for (auto& s : star_xyz) {
            s[0] = 5000.0f;
            s[1] = 0.0f;
            s[2] = -1555.0f;
        }
        for (int b = 0; b < 6; ++b) {
            star_xyz[k_firsts[b]][0] = float(column(b)) + 0.5f - 0.5f * k_side;
            star_xyz[k_firsts[b]][1] = 0.5f;
        }
        // one pixel per metre, the eye looking north
        glViewport(0, 0, k_side, k_side);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-0.5 * k_side, 0.5 * k_side, -0.5 * k_side, 0.5 * k_side, -5000.0, 5000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    void TearDown() override { OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1); }

    // The brightest grey around each band's star.
    static std::vector<int> band_greys(float r, float g, float b)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        plot_stars(r, g, b, 0.0f, 0.0f, 1024.0f, 768.0f);
        glFinish();
        std::vector<int> out;
        for (int k = 0; k < 6; ++k) {
            unsigned char px[3 * 3 * 4];
            glReadPixels(column(k) - 1, k_side / 2 - 1, 3, 3, GL_RGBA, GL_UNSIGNED_BYTE, px);
            int best = 0;
            for (int p = 0; p < 9; ++p) best = std::max(best, int(px[4 * p]));
            out.push_back(best);
        }
        return out;
    }
};

void expect_greys(const std::vector<int>& got, const std::vector<float>& alphas)
{
    ASSERT_EQ(got.size(), alphas.size());
    for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], 255.0f * alphas[k], 3.0f) << "band " << k;
}

TEST_F(Stars, FiveBandsInABlackSkyAtTenMiles)
{
    expect_greys(band_greys(0.0f, 0.0f, 0.0f), {1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f});
    // at 5 nm every band at half its brightness
    atm.vis_eff = 5.0f * k_nm;
    expect_greys(band_greys(0.0f, 0.0f, 0.0f), {0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f});
    // a dim sky: k = 1 - 2 x 0.15 = 0.7
    atm.vis_eff = 10.0f * k_nm;
    expect_greys(band_greys(0.05f, 0.05f, 0.05f), {0.7f, 0.56f, 0.42f, 0.28f, 0.14f, 0.0f});
}

TEST_F(Stars, NoneInABrightSky)
{
    const float skies[3][3] = {{0.2f, 0.2f, 0.1f}, {0.5f, 0.0f, 0.0f}, {0.6f, 0.7f, 0.9f}};
    for (const auto& sky : skies) {
        expect_greys(band_greys(sky[0], sky[1], sky[2]), {0, 0, 0, 0, 0, 0});
        // nor a shooting star, even on a tick at the highest density
        mnw.puff1 = 1;
        atm.meteor_dens = 4;
        for (int k = 0; k < 30; ++k) {
            star_set_shooting({0.0f, 0.0f, 0.0f, 0.0f, 5.0f});
            plot_stars(sky[0], sky[1], sky[2], 0.0f, 0.0f, 1024.0f, 768.0f);
            EXPECT_EQ(star_shooting().burn_time, 5.0f);
        }
        mnw.puff1 = 0;
    }
}

TEST_F(Stars, SunAndMoonAlphas)
{
    struct row { int body; float sky, deg, vis_nm; int planet; float alpha; };
    const row rows[] = {
        {0, 0.0f, 10.0f, 10.0f, 0, 1.0f},  {0, 0.0f, 0.0f, 10.0f, 0, 0.5f},  // half at the horizon
        {0, 0.0f, -5.0f, 10.0f, 0, 0.0f},  {0, 0.0f, 2.5f, 10.0f, 0, 0.75f},
        {0, 0.9f, 45.0f, 4.0f, 0, 0.5f},   {0, 0.0f, 45.0f, 2.9f, 0, 0.0f},  // none under 3 nm
        {1, 0.0f, 45.0f, 2.9f, 0, 0.0f},   {1, 0.0f, 45.0f, 6.5f, 0, 0.5f},
        {1, 0.5f, 45.0f, 10.0f, 0, 0.8f},  {1, 3.0f, 45.0f, 10.0f, 0, 0.0f},
        {1, 0.0f, 45.0f, 10.0f, 1, 0.0f},  {0, 0.0f, 45.0f, 10.0f, 1, 1.0f},  // no moon on Mars
    };
    for (const row& r : rows)
        EXPECT_NEAR(star_sm_alpha(r.body, r.sky / 3.0f, r.sky / 3.0f, r.sky / 3.0f, r.deg, r.vis_nm * k_nm, r.planet),
                    r.alpha, 1e-4f)
            << r.body << " " << r.sky << " " << r.deg << " " << r.vis_nm;
}

// Starts of a shooting star over n ticks of the 1 Hz flag, every tick drawn.
int starts(int dens, int n)
{
    atm.meteor_dens = dens;
    mnw.puff1 = 1;
    int count = 0;
    for (int k = 0; k < n; ++k) {
        star_set_shooting({0.0f, 0.0f, 0.0f, 0.0f, 5.0f});
        plot_stars(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1024.0f, 768.0f);
        if (star_shooting().burn_time < 2.0f) ++count;
    }
    mnw.puff1 = 0;
    return count;
}

TEST_F(Stars, ShootingStarRateByDensity)
{
    rand_reseed_for_tests(20261214u);
    // about one tick in three at density 4 (10 chances in 31)
    const int four = starts(4, 3000);
    EXPECT_GT(four, 880);
    EXPECT_LT(four, 1060);
    // densities 0, 2 and anything outside 0..4 take one in 30 (10 in 301)
    for (int dens : {0, 2, -3, 9}) {
        const int n = starts(dens, 1500);
        EXPECT_GT(n, 25) << dens;
        EXPECT_LT(n, 80) << dens;
    }
    // a started star moves by its step once per drawn frame, inside its area
    rand_reseed_for_tests(7u);
    atm.meteor_dens = 4;
    mnw.puff1 = 1;
    shooting_star s{};
    for (int k = 0; k < 100 && !(s.burn_time > 0.0f && s.burn_time < 2.0f); ++k) {
        star_set_shooting({0.0f, 0.0f, 0.0f, 0.0f, 5.0f});
        plot_stars(0.0f, 0.0f, 0.0f, 100.0f, 200.0f, 300.0f, 400.0f);
        s = star_shooting();
    }
    mnw.puff1 = 0;
    ASSERT_NEAR(s.burn_time, mnw.prd, 1e-6f);
    EXPECT_GE(s.dx, -16.0f);
    EXPECT_LE(s.dx, 16.0f);
    EXPECT_GE(s.dy, -16.0f);
    EXPECT_LE(s.dy, -4.0f);
    const float x0 = s.sx - s.dx, y0 = s.sy - s.dy;  // the start point before the first move
    EXPECT_GE(x0, 100.0f);
    EXPECT_LE(x0, 300.0f);
    EXPECT_GE(y0, 200.0f);
    EXPECT_LE(y0, 400.0f);
    plot_stars(0.0f, 0.0f, 0.0f, 100.0f, 200.0f, 300.0f, 400.0f);
    EXPECT_NEAR(star_shooting().sx, s.sx + s.dx, 1e-3f);
    EXPECT_NEAR(star_shooting().burn_time, 2.0f * mnw.prd, 1e-6f);
    // while the stars are hidden it neither moves nor ages
    const shooting_star held = star_shooting();
    plot_stars(0.5f, 0.5f, 0.5f, 100.0f, 200.0f, 300.0f, 400.0f);
    EXPECT_EQ(star_shooting().sx, held.sx);
    EXPECT_EQ(star_shooting().burn_time, held.burn_time);
}

TEST_F(Stars, MoonPictureByDay)
{
    EXPECT_EQ(star_moon_texture(22), 146);
    EXPECT_EQ(star_moon_texture(43), 167);
    EXPECT_EQ(star_moon_texture(0), 146);
    EXPECT_EQ(star_moon_texture(-1), 167);  // a day from a damaged file stays in the table
    for (int day = -1000; day <= 1000; ++day) {
        const int t = star_moon_texture(day);
        EXPECT_GE(t, 146) << day;
        EXPECT_LE(t, 167) << day;
    }
}

}  // namespace
