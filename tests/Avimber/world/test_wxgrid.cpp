// The weather grid: the fractal field on small blocks derived by hand, the
// sectors of the region (edges, range, repeatability by seed and place), and
// cells outside the grid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "GENWRLD.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"

namespace {

// A 5 x 5 block stored with 7 floats per row.
struct small_grid {
    float g[5 * 7] = {};
    float at(int i, int j) const { return g[i * 7 + j]; }
};

double checksum(int i0, int j0)
{
    double s = 0.0;
    for (int i = 0; i <= 128; ++i)
        for (int j = 0; j <= 128; ++j) s += double(wxr[i0 + i][j0 + j]) * double(1 + i + 131 * j);
    return s;
}

}  // namespace

TEST(WeatherGrid, FirstLevelIsATentUnderTheMidpoint)
{
    // lo = hi = 1: the midpoint rises by the level-0 amplitude 0.5; the row
    // and column through it are linear to the edges; inside, the mean of the
    // two interpolations times the tent (1 - 1/4)(1 - 1/4)
    small_grid s;
    fractalize(0, 0, 4, 4, s.g, 7, 1.0f, 1.0f, 0, 0, 0);
    EXPECT_FLOAT_EQ(s.at(2, 2), 0.5f);
    EXPECT_FLOAT_EQ(s.at(1, 2), 0.25f);
    EXPECT_FLOAT_EQ(s.at(3, 2), 0.25f);
    EXPECT_FLOAT_EQ(s.at(2, 1), 0.25f);
    EXPECT_FLOAT_EQ(s.at(2, 3), 0.25f);
    for (int i : {1, 3})
        for (int j : {1, 3}) EXPECT_FLOAT_EQ(s.at(i, j), 0.125f * 0.5625f) << i << " " << j;
    for (int k = 0; k <= 4; ++k) {
        EXPECT_EQ(s.at(0, k), 0.0f);
        EXPECT_EQ(s.at(4, k), 0.0f);
        EXPECT_EQ(s.at(k, 0), 0.0f);
        EXPECT_EQ(s.at(k, 4), 0.0f);
    }
    // the columns past the block's row length are never touched
    EXPECT_EQ(s.at(2, 5), 0.0f);
    EXPECT_EQ(s.at(2, 6), 0.0f);
}

TEST(WeatherGrid, SecondLevelDisplacesFourMidpoints)
{
    // level 1: 2 x 2 cells of 2, amplitude 0.5, nothing between lattice points
    small_grid s;
    fractalize(0, 0, 4, 4, s.g, 7, 1.0f, 1.0f, 1, 1, 0);
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j) {
            const bool mid = (i == 1 || i == 3) && (j == 1 || j == 3);
            EXPECT_FLOAT_EQ(s.at(i, j), mid ? 0.5f : 0.0f) << i << " " << j;
        }
}

TEST(WeatherGrid, MidpointTakesTheSeedsRatio)
{
    static float g[129 * 129];
    std::memset(g, 0, sizeof g);
    fractalize(0, 0, 128, 128, g, 129, -2.0f, 3.0f, 0, 0, 1017);
    EXPECT_FLOAT_EQ(g[64 * 129 + 64], (-2.0f + 5.0f * rand_rat[17]) * 0.5f);
}

TEST(WeatherGrid, SectorsAreRepeatableBoundedAndZeroAtTheirEdges)
{
    mnw.planet = 0;
    std::memset(wxr, 0, sizeof wxr);
    atm.weather_seed = 10;
    gen_wx_for_sec(1, 0);
    float lo = 9, hi = -9;
    for (int i = 128; i <= 256; ++i)
        for (int j = 0; j <= 128; ++j) {
            lo = std::fmin(lo, wxr[i][j]);
            hi = std::fmax(hi, wxr[i][j]);
        }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_GT(hi, 0.0f);
    for (int k = 0; k <= 128; ++k) {
        EXPECT_EQ(wxr[128][k], 0.0f);
        EXPECT_EQ(wxr[256][k], 0.0f);
        EXPECT_EQ(wxr[128 + k][0], 0.0f);
        EXPECT_EQ(wxr[128 + k][128], 0.0f);
    }
    const double sum = checksum(128, 0);

    // the same seed and place again: the same block
    gen_wx_for_sec(1, 0);
    EXPECT_EQ(checksum(128, 0), sum);
    // the sector's seed is weather seed + 90 a + b: sector (0, 0) at seed 100
    atm.weather_seed = 100;
    gen_wx_for_sec(0, 0);
    EXPECT_EQ(checksum(0, 0), sum);
    // another seed, another block
    atm.weather_seed = 11;
    gen_wx_for_sec(1, 0);
    EXPECT_NE(checksum(128, 0), sum);
    // the neighbour (0, 0) kept its shared edge at 0
    for (int j = 0; j <= 128; ++j) EXPECT_EQ(wxr[128][j], 0.0f);
}

TEST(WeatherGrid, CellsOutsideTheGridReadAsNoStorm)
{
    mnw.planet = 0;
    wxr[384][256] = 0.75f;
    wxr[385][10] = 0.5f;
    EXPECT_EQ(wxr_at(384, 256), 0.75f);
    EXPECT_EQ(wxr_at(-1, 10), 0.0f);
    EXPECT_EQ(wxr_at(10, -1), 0.0f);
    EXPECT_EQ(wxr_at(385, 10), 0.0f);  // past the Earth region's 384
    EXPECT_EQ(wxr_at(384, 257), 0.0f);
    EXPECT_EQ(wxr_at(100000, 100000), 0.0f);
    mnw.planet = 1;
    EXPECT_EQ(wxr_at(385, 10), 0.5f);  // inside the Mars region
    EXPECT_EQ(wxr_at(769, 10), 0.0f);
    mnw.planet = 0;
}
