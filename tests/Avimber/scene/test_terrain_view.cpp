// The ground around KSBD seen from the trainer at the start of runway 06 at
// local noon, in the simulator brought up in this process: the day sky
// above the horizon and the land below it in the warm tint of the regional
// folder around the field (probe pixels); the land-use textures the region
// uses came from that folder with their masks, the sea lies where the data
// kit put it, cells have border layers, and the frame drew the terrain in
// scene mode with cells ahead in the view cone. The picture is kept in the
// test's working folder ("terrain_noon.BMP").
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <string>

#include "KQ_BITMAP.h"
#include "KQ_MAP_TEX.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "glkit.h"
#include "sim_harness.h"
#include "testkit.h"

namespace {

constexpr int k_w = 1024, k_h = 768;

struct picture : glkit::picture {
    int at(int x, int y, int c) const { return pixel(x, y)[c]; }
};

picture read_picture(const std::string& keep_as)
{
    picture p{glkit::grab(k_w, k_h)};
    p.save(keep_as);
    return p;
}

class TerrainView : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sim_harness::start(); }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start());
    }
};

}  // namespace

TEST_F(TerrainView, NoonGroundAroundTheFieldFromTheRegionalFolder)
{
    for (int k = 0; k < 2; ++k) atm.cld_type[k] = 0;
    sim_harness::midsummer_at(12.0f);
    // the picture is taken with face culling off: under the start-up's
    // clockwise front face the sky dome and the panel quads are culled
    glDisable(GL_CULL_FACE);
    sim_harness::frames(3);
    const picture p = read_picture("terrain_noon.BMP");

    // above the horizon the day sky: blue over red and green
    int sky = 0, sky_n = 0;
    for (int top = 25; top < 140; ++top)
        for (int x = 0; x < k_w; x += 4) {
            const int y = k_h - 1 - top;
            ++sky_n;
            if (p.at(x, y, 2) > p.at(x, y, 0) + 40 && p.at(x, y, 2) > p.at(x, y, 1) + 20) ++sky;
        }
    EXPECT_GT(sky, sky_n * 9 / 10);
    // below it the land around the field in the regional folder's warm tint
    // (red over green over blue); the whole-world textures of the grass and
    // forest around KSBD would be green over red
    int warm = 0, green = 0;
    for (int top = 160; top < 260; ++top)
        for (int x = 0; x < k_w; x += 2) {
            const int y = k_h - 1 - top, r = p.at(x, y, 0), g = p.at(x, y, 1), b = p.at(x, y, 2);
            if (r > g + 20 && g > b) ++warm;
            if (g > r + 10 && g > b) ++green;
        }
    EXPECT_GT(warm, 1000);
    EXPECT_GT(warm, 10 * green);

    // the textures the region uses: each land texture from the folder of the
    // box around KSBD with its fourteen masks, the sea where the data kit put
    // it (south-west of the coast) drawn as water
    bool used[CON_LAND_TEX_DIM] = {};
    int cells_4000 = 0;
    for (int i = 0; i < regn_imax[0]; ++i)
        for (int j = 0; j < regn_jmax[0]; ++j) {
            const int code = PLOT_planetex[i][j];
            if (code >= 0 && code < CON_LAND_TEX_DIM) used[code] = true;
            if (code == 4000) {
                ++cells_4000;
                used[BORD_planetex[i][j][0]] = true;
            }
        }
    EXPECT_GT(cells_4000, 0);
    const int sea = con.tex_of_use[15];
    ASSERT_TRUE(used[sea]);
    EXPECT_TRUE(con.tex_is_water[sea]);
    EXPECT_EQ(con.tex_tiles[sea], 1.0f);
    EXPECT_EQ(PLOT_planetex[0][0], sea);  // the region's south-west corner lies at sea
    int land = 0;
    for (int t = 0; t < con.num_land_texes; ++t) {
        if (!used[t] || con.tex_is_water[t]) continue;
        ++land;
        EXPECT_NE(std::strstr(con.tex_path_INRAM[t], " +33+35 -118-116:"), nullptr) << con.tex_path_INRAM[t];
        EXPECT_GT(ram.vram[t], 0) << t;
        for (int p = 1; p <= 14; ++p) EXPECT_GT(ram.vram[3999 + 14 * t + p], 0) << t << " " << p;
    }
    EXPECT_GE(land, 3);

    // the scene drew the terrain: the last call was in scene mode and cells
    // ahead of the aircraft lie in the view cone
    EXPECT_EQ(map_dimensions, 3);
    int in_view = 0;
    for (int i = mnw.i1_plot; i < mnw.i2_plot; ++i)
        for (int j = mnw.j1_plot; j < mnw.j2_plot; ++j) in_view += ter_inrange[i][j] ? 1 : 0;
    EXPECT_GT(in_view, 100);
}
