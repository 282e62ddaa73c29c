// The airfoil editor's plot: where curve vertices land in either angle range,
// which ones are left out, the cursor read-out at the plot's edges, the drag
// scale of the range switch, and the quiet read that skips foreign files.
#include "AFL_MAIN.h"
#include "KQ_FOILS.h"
#include "KQ_TYPES_acft.h"
#include "Kq_MNW.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

using namespace testkit;

namespace {

afl_set_struct& es = camberforge::set;

// The plot runs from x 422 to 973 and y 62 to 686; in the full range the 4/9
// of the width on each side hold the 160 one-degree rows beyond +-20 degrees:
// 422 + 551 * 4 / 9 = 666.888..., 973 - 551 * 4 / 9 = 728.111...
struct point_case {
    int full;
    int row;
    float value;
    bool emitted;
    float x, y;
};

TEST(AflPlot, VerticesLandOnThePlotAndOutsideOnesAreLeftOut)
{
    const point_case cases[] = {
        {0, 160, 0.0f, true, 422.0f, 374.0f},   {0, 360, 0.0f, true, 697.5f, 374.0f},
        {0, 560, 0.0f, true, 973.0f, 374.0f},   {0, 159, 0.0f, false, 0, 0},
        {0, 561, 0.0f, false, 0, 0},            {0, 0, 0.0f, false, 0, 0},
        {0, 360, -1.0f, true, 697.5f, 62.0f},   {0, 360, 1.0f, true, 697.5f, 686.0f},
        {0, 360, 1.01f, false, 0, 0},           {0, 360, -1.01f, false, 0, 0},
        {1, 0, 0.0f, true, 422.0f, 374.0f},     {1, 160, 0.0f, true, 666.889f, 374.0f},
        {1, 360, 0.0f, true, 697.5f, 374.0f},   {1, 560, 0.0f, true, 728.111f, 374.0f},
        {1, 720, 0.0f, true, 973.0f, 374.0f},   {1, 80, 1.0f, true, 544.444f, 686.0f},
        {1, 640, -1.0f, true, 850.556f, 62.0f}, {1, 720, 1.5f, false, 0, 0},
    };
    for (const point_case& c : cases) {
        es.full_range = c.full;
        float x = -1, y = -1;
        const bool in = camberforge::element_xy(c.row, c.value, &x, &y);
        EXPECT_EQ(in, c.emitted) << "range " << c.full << " row " << c.row << " value " << c.value;
        if (c.emitted && in) {
            EXPECT_NEAR(x, c.x, 0.01f) << "range " << c.full << " row " << c.row;
            EXPECT_NEAR(y, c.y, 0.01f) << "range " << c.full << " row " << c.row;
        }
    }
    EXPECT_NEAR(screen_x_n160, 666.889f, 0.01f);
    EXPECT_NEAR(screen_x_p160, 728.111f, 0.01f);
    es.full_range = 0;
}

TEST(AflPlot, ReadOutAtThePlotEdges)
{
    struct rcase {
        int full;
        float x;
        float angle;
        int row;
    } cases[] = {
        {0, 422.0f, -20.0f, 160}, {0, 0.0f, -20.0f, 160},   {0, 973.0f, 20.0f, 560},  {0, 1000.0f, 20.0f, 560},
        {0, 697.5f, 0.0f, 360},   {1, 422.0f, -180.0f, 0},  {1, 0.0f, -180.0f, 0},    {1, 973.0f, 180.0f, 720},
        {1, 697.5f, 0.0f, 360},   {1, 544.5f, -99.964f, 80},  // 422 + 122.5 of 551: row 80 is -100 degrees
    };
    for (const rcase& c : cases) {
        es.full_range = c.full;
        EXPECT_NEAR(camberforge::cursor_angle(c.x), c.angle, 0.001f) << "range " << c.full << " x " << c.x;
        EXPECT_EQ(camberforge::cursor_row(c.x), c.row) << "range " << c.full << " x " << c.x;
    }
    es.full_range = 0;
}

TEST(AflPlot, TheRangeSwitchSetsTheDragScale)
{
    es.full_range = 0;
    camberforge::cds = 50.0f;
    APPLICATION_handlemenu(200);
    EXPECT_EQ(es.full_range, 1);
    EXPECT_EQ(camberforge::cds, 0.5f);
    EXPECT_EQ(camberforge::cls, 0.5f);
    EXPECT_EQ(camberforge::cms, 1.0f);
    APPLICATION_handlemenu(200);
    EXPECT_EQ(es.full_range, 0);
    EXPECT_EQ(camberforge::cds, 50.0f);
}

TEST(AflPlot, TheQuietReadSkipsAFileThatIsNotAnAirfoil)
{
    MACIBM_open_streams();
    reset_to_default();
    es.airfoil_mod = 1;
    afl[0].Lpow = 3.0f;
    const std::string path = here("foreign.afl");
    std::ofstream(path) << "I\n650 version\n999 not an airfoil\n";
    const size_t before = log_tail(1000).size();
    EXPECT_EQ(read_in_foil_quiet(path.c_str(), 0, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(log_tail(1000).size(), before) << "no alert, no log line";
    EXPECT_EQ(afl[0].Lpow, 3.0f);
    EXPECT_EQ(es.airfoil_mod, 1);

    // a real airfoil reads the same quietly or not
    char good[500];
    std::snprintf(good, sizeof good, "%s", here("good.afl").c_str());
    reset_to_default();
    ASSERT_EQ(write_out_foil(good, 0, 0, 0, 0), 1);
    afl[0].Lpow = 3.0f;
    es.airfoil_mod = 1;
    EXPECT_EQ(read_in_foil_quiet(good, 0, 0, 0, 0, nullptr), 1);
    EXPECT_NEAR(afl[0].Lpow, 1.4f, 1e-6f);
    EXPECT_EQ(es.have_name, 1);
    EXPECT_EQ(es.airfoil_mod, 0);
}

}  // namespace
