// Thunderstorms at the aircraft: the storm strength of the weather grid
// around it inside a storm cloud, lightning strikes where the grid has a
// storm (the bolt, the flash and the thunder heard through the sound layer)
// and strike points off the grid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "GENWRLD.h"
#include "KQ_MATH_FUN.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "plat_sound.h"

namespace {

// The region: 500 m per weather cell both ways (Earth: 384 x 256 cells).
constexpr float cell = 500.0f;
constexpr float half_x = 383.0f * cell / 2.0f, half_z = 255.0f * cell / 2.0f;

class Storm : public testing::Test {
protected:
    void SetUp() override
    {
        init_con_constants();
        mnw.planet = 0;
        mnw.lox = -half_x;
        mnw.hix = half_x;
        mnw.loz = -half_z;
        mnw.hiz = half_z;
        mnw.elapsed_time = 100.0f;
        mnw.puff10 = 0;
        std::memset(&atm, 0, sizeof atm);
        std::memset(static_cast<void*>(&flt[0]), 0, sizeof flt[0]);
        atm.temp_sea_C = 20.0f;
        atm.cld_type[0] = 4;
        atm.base_h_MSL[0] = 1000.0f;
        atm.tops_h_MSL[0] = 3000.0f;
        fill(0.0f);
    }
    static void fill(float v)
    {
        for (auto& col : wxr)
            for (float& w : col) w = v;
    }
    // One 1 Hz tick of lightning; true when it struck.
    static bool tick()
    {
        atm.bolt_time = -1.0f;
        wx_lightning();
        return atm.bolt_time > 0.0f;
    }
};

// ------------------------------------------------------------ storm strength
TEST_F(Storm, StrengthNearTheAircraftPeaksAtMidLayer)
{
    fill(0.5f);
    atm.tstm = 0.8f;
    const float full = 25.0f * 0.8f * 0.5f * 0.04f;
    struct row { float h; float share; };
    const row rows[] = {{2000.0f, 1.0f}, {1500.0f, std::sqrt(0.5f)}, {2500.0f, std::sqrt(0.5f)},
                        {1000.0f, 0.0f}, {3000.0f, 0.0f},           {900.0f, 0.0f}, {3100.0f, 0.0f}};
    for (const row& r : rows) {
        flt[0].h = r.h;
        wx_storm_near();
        EXPECT_NEAR(atm.tstm_near, full * r.share, 1e-5f) << r.h;
    }
    // a layer that is not a storm cloud adds nothing; the upper layer
    // overrides the lower
    flt[0].h = 2000.0f;
    atm.cld_type[0] = 3;
    wx_storm_near();
    EXPECT_EQ(atm.tstm_near, 0.0f);
    atm.cld_type[0] = 4;
    atm.cld_type[1] = 4;
    atm.base_h_MSL[1] = 1900.0f;
    atm.tops_h_MSL[1] = 5900.0f;
    wx_storm_near();
    EXPECT_NEAR(atm.tstm_near, full * std::sqrt(0.05f), 1e-5f);
}

TEST_F(Storm, OnlyTheFiveByFiveCellsAroundTheAircraftCount)
{
    atm.tstm = 1.0f;
    flt[0].h = 2000.0f;
    // the aircraft at the region's centre: cell (191, 127) of the mapping
    // from column 2 at the west edge to 381 at the east edge
    for (int i = 189; i <= 193; ++i)
        for (int j = 125; j <= 129; ++j) wxr[i][j] = 1.0f;
    wx_storm_near();
    EXPECT_NEAR(atm.tstm_near, 1.0f, 1e-5f);
    wxr[194][127] = 1.0f;
    wxr[191][124] = 1.0f;
    wx_storm_near();
    EXPECT_NEAR(atm.tstm_near, 1.0f, 1e-5f);
}

TEST_F(Storm, AnAircraftOutsideTheRegionReadsInsideTheGrid)
{
    fill(0.5f);
    atm.tstm = 1.0f;
    flt[0].h = 2000.0f;
    for (float x : {-1.0e7f, 1.0e7f, half_x + 40000.0f, NAN})
        for (float z : {-1.0e7f, 1.0e7f, 0.0f}) {
            flt[0].x = x;
            flt[0].z = z;
            wx_storm_near();
            EXPECT_NEAR(atm.tstm_near, 0.5f, 1e-5f) << x << " " << z;
        }
}

// ------------------------------------------------------------ strikes
TEST_F(Storm, StrikesOnlyWhereStormTimesGridExceedsAFifth)
{
    rand_reseed_for_tests(3);
    // east of column 192 a storm of 0.3, west of it 0.1
    for (int i = 0; i < WXR_I_DIM; ++i)
        for (int j = 0; j < WXR_J_DIM; ++j) wxr[i][j] = i >= 192 ? 0.3f : 0.1f;
    atm.tstm = 1.0f;
    int strikes = 0;
    for (int k = 0; k < 400; ++k) {
        if (!tick()) continue;
        ++strikes;
        EXPECT_GE(atm.bolt_xyz[0][0][0], -half_x + 192.0f * cell - 1.0f);
        EXPECT_GT(atm.bolt_dis, 0.0f);
        EXPECT_LE(atm.bolt_dis, 30.0f);
        EXPECT_NEAR(pythag(atm.bolt_xyz[0][0][0], atm.bolt_xyz[0][0][2]), atm.bolt_dis * 1852.0f, 1.0f);
    }
    EXPECT_GT(strikes, 120);
    EXPECT_LT(strikes, 280);

    // 0.5 x 0.3 is not enough; nor any storm at or below freezing
    atm.tstm = 0.5f;
    for (int k = 0; k < 100; ++k) EXPECT_FALSE(tick());
    atm.tstm = 1.0f;
    atm.temp_sea_C = 0.0f;
    for (int k = 0; k < 100; ++k) EXPECT_FALSE(tick());
}

TEST_F(Storm, TheBoltHangsFromMidCloudInFourLinkedBranches)
{
    rand_reseed_for_tests(4);
    fill(1.0f);
    atm.tstm = 1.0f;
    for (int layer : {0, 1}) {
        atm.cld_type[1] = layer == 1 ? 4 : 2;
        atm.base_h_MSL[1] = 4000.0f;
        atm.tops_h_MSL[1] = 6000.0f;
        ASSERT_TRUE(tick());
        EXPECT_FLOAT_EQ(atm.bolt_xyz[0][0][1], layer == 1 ? 5000.0f : 2000.0f);
        for (int b = 0; b < 4; ++b) {
            if (b > 0) {
                for (int c = 0; c < 3; ++c) EXPECT_EQ(atm.bolt_xyz[b][0][c], atm.bolt_xyz[b - 1][13][c]) << b;
            }
            const float s = 0.05f * atm.bolt_xyz[b][0][1];
            for (int k = 1; k < 20; ++k) {
                const float* p = atm.bolt_xyz[b][k];
                const float* q = atm.bolt_xyz[b][k - 1];
                EXPECT_LE(fastfabs(p[0] - q[0]), 0.5f * s + 1e-3f);
                EXPECT_LE(fastfabs(p[2] - q[2]), 0.5f * s + 1e-3f);
                EXPECT_GE(q[1] - p[1], 0.5f * s - 1e-2f);
                EXPECT_LE(q[1] - p[1], 1.5f * s + 1e-2f);
            }
        }
        EXPECT_GE(atm.bolt_time, 100.4f);
        EXPECT_LE(atm.bolt_time, 100.8f);
    }
}

TEST_F(Storm, StrikePointsOffTheGridStrikeNothing)
{
    rand_reseed_for_tests(5);
    fill(1.0f);
    atm.tstm = 1.0f;
    // at the region's east edge: half of the points lie off the grid
    flt[0].x = half_x;
    int strikes = 0;
    for (int k = 0; k < 400; ++k) {
        if (!tick()) continue;
        ++strikes;
        EXPECT_LT(atm.bolt_xyz[0][0][0], half_x + 2.0f * cell);
    }
    EXPECT_GT(strikes, 100);
    EXPECT_LT(strikes, 300);
    // far outside the region, or nowhere: never
    for (float x : {1.0e7f, -1.0e9f, NAN}) {
        flt[0].x = x;
        for (int k = 0; k < 50; ++k) EXPECT_FALSE(tick()) << x;
    }
}

TEST_F(Storm, TheFlashShowsOnTenHertzTicksUntilItsTime)
{
    atm.bolt_time = 100.5f;
    mnw.puff10 = 0;
    wx_flash();
    EXPECT_EQ(atm.bolt_vis, 0);
    mnw.puff10 = 1;
    wx_flash();
    EXPECT_EQ(atm.bolt_vis, 1);
    mnw.elapsed_time = 100.6f;
    wx_flash();
    EXPECT_EQ(atm.bolt_vis, 0);
}

// ------------------------------------------------------------ thunder
TEST_F(Storm, ThunderIsHeardNearerThanAboutSeventeenMiles)
{
    MACIBM_open_streams();
    std::snprintf(wav_path, sizeof wav_path, "%s", QUENMARK_PROGRAM_FOLDER "Resources:sounds:");
    mnw.sound_avail = init_sound();
    ASSERT_EQ(mnw.sound_avail, 1);
    mnw.sound_on = 1;
    con.view_is_external = 0;
    set.snd_headset = 0;
    fill_buffer(12, "thun.wav");
    ASSERT_EQ(buffer_inited[12], 1);

    rand_reseed_for_tests(6);
    fill(1.0f);
    atm.tstm = 1.0f;
    int near = 0, far = 0;
    for (int k = 0; k < 200; ++k) {
        stop_buffer(12);
        ASSERT_TRUE(tick());
        const float loud = 5.0f / atm.bolt_dis;
        if (loud > 0.3f) {
            ++near;
            EXPECT_LT(atm.bolt_dis, 16.67f);
            ASSERT_EQ(buffer_playing[12], 1);
            EXPECT_EQ(plat_sound_playing(ds_obj8, 12), 1);
            // the pitch 0.3..1 at 22050 Hz; the loudness through the
            // layer's two-thirds scale and square-root law in mB
            const float pitch = fltlim(loud, 0.3f, 1.0f);
            EXPECT_NEAR(plat_sound_pitch(ds_obj8, 12), std::floor(pitch * 22050.0f) / 22050.0f, 1e-4f);
            const float mB = std::trunc(-5000.0f + 5000.0f * std::sqrt(0.67f * fltlim(loud, 0.0f, 1.0f)));
            EXPECT_NEAR(plat_sound_gain(ds_obj8, 12), std::pow(10.0f, mB / 2000.0f), 1e-3f);
        } else {
            ++far;
            EXPECT_GE(atm.bolt_dis, 16.66f);
            EXPECT_EQ(buffer_playing[12], 0);
        }
    }
    EXPECT_GT(near, 60);
    EXPECT_GT(far, 40);
    dispose_sound();
}

}  // namespace
