// The terrain grid drawn into a real OpenGL context on a small fixture: a
// window of 8 x 8 cells laid out as map nodes 20 pixels apart, coloured
// textures made here, the picture read back at every cell's centre. Culling
// off draws every cell and leaves the culling flags alone; a land texture
// without texture memory draws nothing; a mixed cell shows its base
// texture with the borders off; the sea's phase runs once per water
// texture; a wave speed that is not a number leaves the sea still; the map
// projection; mask bitmaps of the wrong shape stop the texture load.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "KQ_BITMAP.h"
#include "KQ_GRAPH.h"
#include "KQ_MAP_TEX.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "platform.h"
#include "shellkit.h"
#include "testkit.h"

namespace {

constexpr int k_cells = 8, k_step = 20, k_origin = 20;
float plot[REGN_I_DIM][REGN_J_DIM][3];

// a solid texture of colour rgb as texture id, with its mipmaps
void solid_texture(int id, unsigned char r, unsigned char g, unsigned char b)
{
    std::vector<unsigned char> px(4 * 4 * 3);
    for (size_t k = 0; k < px.size(); k += 3) {
        px[k] = r;
        px[k + 1] = g;
        px[k + 2] = b;
    }
    OGL_load_tex("fixture", id, 0, GL_RGB, 4, 4, px.data());
    OGL_mini_me("fixture", id, BMP_RGB_MIPMAP, GL_RGB, 4, 4, px.data());
}

class TerrainDraw : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testkit::open_english_shell(); }
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        std::memset(&con, 0, sizeof con);
        con.num_land_texes = 4;
        con.tex_is_water[0] = con.tex_is_water[1] = 1;
        for (float& t : con.tex_tiles) t = 1.0f;
        con.degtorad = float(M_PI / 180.0);
        con.nmtomtrs = 1852.0f;
        solid_texture(2, 255, 0, 0);  // red
        solid_texture(3, 0, 255, 0);  // green
        for (int i = 0; i <= k_cells; ++i)
            for (int j = 0; j <= k_cells; ++j) {
                plot[i][j][0] = float(k_origin + k_step * i);
                plot[i][j][1] = float(k_origin + k_step * j);
                plot[i][j][2] = 0.0f;
                planenrml[i][j][0] = planenrml[i][j][1] = 0.0f;
                planenrml[i][j][2] = 1.0f;
                PLOT_planetex[i][j] = 2;
            }
        mnw.planet = 0;
        mnw.prd = 0.1f;
        mnw.map_bound_y1 = 0.0f;
        mnw.map_bound_y2 = 400.0f;
        mnw.map_zoom = 1.0f;
        atm.wave_dir = 30;
        atm.wave_speed = 2.0f;
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, vp[2], 0, vp[3], -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_FOG);
        // the program's default: clockwise faces are the front, backs culled
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        glEnable(GL_CULL_FACE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // red, green and blue at the centre of cell (i, j)
    static std::vector<int> centre(int i, int j)
    {
        unsigned char px[4] = {0, 0, 0, 0};
        glReadBuffer(GL_BACK);
        glReadPixels(k_origin + k_step * i + k_step / 2, k_origin + k_step * j + k_step / 2, 1, 1, GL_RGBA,
                     GL_UNSIGNED_BYTE, px);
        return {px[0], px[1], px[2]};
    }
    static bool red(const std::vector<int>& c) { return c[0] > 60 && c[1] < c[0] / 3 && c[2] < c[0] / 3; }
    static bool green(const std::vector<int>& c) { return c[1] > 60 && c[0] < c[1] / 3 && c[2] < c[1] / 3; }
    static bool black(const std::vector<int>& c) { return c[0] < 10 && c[1] < 10 && c[2] < 10; }
    static void draw(int borders = 0)
    {
        terrain_grid_2d_3d(plot, 0, 0, k_cells, k_cells, 100, 100, 2, -999.0f, borders);
        glFinish();
    }
};

}  // namespace

TEST_F(TerrainDraw, WithoutCullingEveryCellIsDrawnAndTheFlagsStay)
{
    for (int i = 0; i <= k_cells; ++i)
        for (int j = 0; j <= k_cells; ++j) ter_inrange[i][j] = 0;
    draw();
    for (int i = 0; i < k_cells; ++i)
        for (int j = 0; j < k_cells; ++j) {
            EXPECT_TRUE(red(centre(i, j))) << i << " " << j;
            EXPECT_EQ(ter_inrange[i][j], 0);
        }
    // outside the window nothing
    EXPECT_TRUE(black(centre(k_cells, 0)));
    EXPECT_TRUE(black(centre(0, k_cells)));
}

TEST_F(TerrainDraw, ViewerBlockAndStripsMeetWithoutGaps)
{
    // the viewer at cell (3, 3): cells 2..5 drawn one by one, the rest in
    // strips that end at the block and start again after it
    terrain_grid_2d_3d(plot, 0, 0, k_cells, k_cells, 3, 3, 2, -999.0f, 0);
    glFinish();
    for (int i = 0; i < k_cells; ++i)
        for (int j = 0; j < k_cells; ++j) EXPECT_TRUE(red(centre(i, j))) << i << " " << j;
}

TEST_F(TerrainDraw, ALandTextureWithoutMemoryDrawsNothing)
{
    ram.vram[2] = 0;
    draw();
    for (int i = 0; i < k_cells; ++i)
        for (int j = 0; j < k_cells; ++j) EXPECT_TRUE(black(centre(i, j))) << i << " " << j;
}

TEST_F(TerrainDraw, AMixedCellShowsItsBaseWithBordersOff)
{
    PLOT_planetex[4][5] = 4000;
    BORD_planetex[4][5][0] = BORD_alphatex[4][5][0] = 3;
    BORD_planetex[4][5][1] = 2;
    BORD_alphatex[4][5][1] = 3999 + 14 * 2 + 7;
    BORD_planetex[4][5][2] = BORD_planetex[4][5][3] = 9999;
    draw(0);
    EXPECT_TRUE(green(centre(4, 5)));
    EXPECT_TRUE(red(centre(3, 5)));
    EXPECT_TRUE(red(centre(4, 4)));
}

TEST_F(TerrainDraw, BorderLayersBlendTheirTextureThroughTheMask)
{
    ASSERT_TRUE(arb::glActiveTextureARB && arb::glMultiTexCoord2fvARB) << "the GL context offers no multitexture";
    // cell (4, 5): a red base under a green layer of pattern 7 (corner a);
    // its mask opaque on the left half of the piece (s < 0.5), clear on the right
    PLOT_planetex[4][5] = 4000;
    BORD_planetex[4][5][0] = BORD_alphatex[4][5][0] = 2;
    BORD_planetex[4][5][1] = 3;
    BORD_alphatex[4][5][1] = 3999 + 14 * 3 + 7;
    BORD_planetex[4][5][2] = BORD_planetex[4][5][3] = BORD_alphatex[4][5][2] = BORD_alphatex[4][5][3] = 9999;
    std::vector<unsigned char> alpha(16 * 16);
    for (int r = 0; r < 16; ++r)
        for (int q = 0; q < 16; ++q) alpha[size_t(r * 16 + q)] = q < 8 ? 255 : 0;
    OGL_load_tex("fixture mask", BORD_alphatex[4][5][1], 0, GL_ALPHA, 16, 16, alpha.data());
    OGL_mini_me("fixture mask", BORD_alphatex[4][5][1], BMP_BRIGHT_MIPMAP, GL_ALPHA, 16, 16, alpha.data());
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    draw(1);
    auto at = [](int x, int y) {
        unsigned char px[4] = {0, 0, 0, 0};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        return std::vector<int>{px[0], px[1], px[2]};
    };
    const int x0 = k_origin + k_step * 4, y0 = k_origin + k_step * 5;
    EXPECT_TRUE(green(at(x0 + 4, y0 + 10)));   // s = 0.2: the layer
    EXPECT_TRUE(red(at(x0 + 16, y0 + 10)));    // s = 0.8: the base
    EXPECT_TRUE(red(centre(3, 5)));            // the neighbours keep their texture
    // without the borders flag the layer stays undrawn
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw(0);
    EXPECT_TRUE(red(at(x0 + 4, y0 + 10)));
}

TEST_F(TerrainDraw, BorderLayersGatheredByTexturesGiveTheRowOrdersPicture)
{
    ASSERT_TRUE(arb::glActiveTextureARB && arb::glMultiTexCoord2fvARB && arb::glClientActiveTextureARB)
        << "the GL context offers no multitexture";
    // a red ground with two layers over some cells, blue then green over
    // some and green then blue over others, each half opaque: where they
    // meet the later one shows more, so their order within a cell matters
    solid_texture(4, 0, 0, 255);  // blue
    const int mask_green = 3999 + 14 * 3 + 7, mask_blue = 3999 + 14 * 4 + 8;
    std::vector<unsigned char> alpha(16 * 16, 128);
    for (int mask : {mask_green, mask_blue}) {
        OGL_load_tex("fixture mask", mask, 0, GL_ALPHA, 16, 16, alpha.data());
        OGL_mini_me("fixture mask", mask, BMP_BRIGHT_MIPMAP, GL_ALPHA, 16, 16, alpha.data());
    }
    for (int i = 0; i < k_cells; ++i)
        for (int j = 0; j < k_cells; ++j) {
            if ((i + 2 * j) % 3 == 0) continue;
            const bool blue_first = (i + j) % 2 == 0;
            PLOT_planetex[i][j] = 4000;
            BORD_planetex[i][j][0] = BORD_alphatex[i][j][0] = 2;
            BORD_planetex[i][j][1] = blue_first ? 4 : 3;
            BORD_alphatex[i][j][1] = blue_first ? mask_blue : mask_green;
            BORD_planetex[i][j][2] = blue_first ? 3 : 4;
            BORD_alphatex[i][j][2] = blue_first ? mask_green : mask_blue;
            BORD_planetex[i][j][3] = BORD_alphatex[i][j][3] = 9999;
        }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const int x0 = k_origin, y0 = k_origin, side = k_cells * k_step;
    auto picture = [&]() {
        std::vector<unsigned char> px(size_t(side * side) * 4);
        glReadBuffer(GL_BACK);
        glReadPixels(x0, y0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    draw(1);
    const std::vector<unsigned char> gathered = picture();
    // the same layers sent vertex by vertex along the rows
    const arb::active_texture_fn client = arb::glClientActiveTextureARB;
    arb::glClientActiveTextureARB = nullptr;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw(1);
    arb::glClientActiveTextureARB = client;
    const std::vector<unsigned char> rows = picture();
    size_t changed = 0;
    for (size_t k = 0; k < rows.size(); ++k) changed += rows[k] != gathered[k] ? 1 : 0;
    EXPECT_EQ(changed, 0u);
    // both layers show where they meet: blue over green and green over blue
    auto at = [&](const std::vector<unsigned char>& px, int i, int j) {
        const size_t k = (size_t((k_step * j + k_step / 2) * side + k_step * i + k_step / 2)) * 4;
        return std::vector<int>{px[k], px[k + 1], px[k + 2]};
    };
    const std::vector<int> bg = at(gathered, 2, 0), gb = at(gathered, 1, 0);
    EXPECT_GT(bg[1], bg[2]) << "green laid last shows more";
    EXPECT_GT(gb[2], gb[1]) << "blue laid last shows more";
}

TEST_F(TerrainDraw, TheSeaPhaseRunsOncePerWaterTexture)
{
    // one water texture: half the time step; two: twice that
    const float before = phase;
    con.num_land_texes = 1;
    con.tex_is_water[1] = 0;
    draw();
    const float one = std::fmod(phase - before + 1.0f, 1.0f);
    EXPECT_NEAR(one, 0.05f, 1e-5f);
    con.num_land_texes = 2;
    con.tex_is_water[1] = 1;
    const float before2 = phase;
    draw();
    EXPECT_NEAR(std::fmod(phase - before2 + 1.0f, 1.0f), 0.10f, 1e-5f);
    EXPECT_GE(phase, 0.0f);
    EXPECT_LE(phase, 1.0f);
}

TEST_F(TerrainDraw, TheSeaDriftsDownwindAndAWaveSpeedNotANumberLeavesItStill)
{
    // wave from 30 degrees at 2 m/s for 0.1 s: x by -sin 30 x 0.2, z by cos 30 x 0.2
    const float x0 = wave_dx, z0 = wave_dz;
    draw();
    EXPECT_NEAR(wave_dx - x0, -0.1f, 1e-4f);
    EXPECT_NEAR(wave_dz - z0, 0.2f * std::cos(float(M_PI) / 6.0f), 1e-4f);
    // the map's grid scale: 200 nodes over a 400-pixel box at zoom 1
    EXPECT_NEAR(sinwindpsi_ppm, 0.5f * 0.5f, 1e-5f);
    EXPECT_NEAR(coswindpsi_ppm, 0.5f * std::cos(float(M_PI) / 6.0f), 1e-5f);
    for (float bad : {NAN, INFINITY}) {
        atm.wave_speed = bad;
        const float x1 = wave_dx, z1 = wave_dz;
        draw();
        EXPECT_EQ(wave_dx, x1);
        EXPECT_EQ(wave_dz, z1);
        float st[2];
        ret_water_st(10.0f, 20.0f, st);
        EXPECT_TRUE(std::isfinite(st[0]) && std::isfinite(st[1]));
    }
}

TEST_F(TerrainDraw, MapProjection)
{
    mnw.map_os_x = 1000.0f;
    mnw.map_os_z = -500.0f;
    mnw.map_bound_x1 = 40.0f;
    mnw.map_bound_y1 = 60.0f;
    mnw.map_scale = 0.25f;
    EXPECT_EQ(ret_x(1000.0f), 40.0f);
    EXPECT_EQ(ret_y(-500.0f), 60.0f);
    EXPECT_EQ(ret_y(-499.0f), 60.0f - 0.25f);  // 1 m south: one scale lower
    EXPECT_EQ(ret_x(1004.0f), 41.0f);         // east is right
    EXPECT_EQ(ret_y(-504.0f), 61.0f);         // north is up
}

namespace {

// A 24-bit bitmap of w x h grey pixels.
void grey_bmp(const std::string& path, int w, int h)
{
    std::vector<unsigned char> px(size_t(w) * size_t(h) * 3, 128);
    plat_write_bmp24(path.c_str(), w, h, px.data());
}

}  // namespace

TEST_F(TerrainDraw, MaskBitmapsOfTheWrongShapeStopTheLoad)
{
    char cwd[4096];
    const std::string dir = std::string(getcwd(cwd, sizeof cwd) ? cwd : ".") + "/masks/";
    const std::string set = dir + "terrain/grass -90+90 -180+180/";
    mkdir(dir.c_str(), 0755);
    mkdir((dir + "terrain").c_str(), 0755);
    mkdir(set.c_str(), 0755);
    grey_bmp(set + "grass0_000.BMP", 32, 32);
    for (int c = 1; c <= 3; ++c) grey_bmp(set + "grass0_000_C" + std::to_string(c) + ".BMP", 32, 32);
    std::snprintf(bmp_path, sizeof bmp_path, "%s", dir.c_str());
    std::snprintf(con.tex_path[2], sizeof con.tex_path[2], "terrain:grass -90+90 -180+180:grass0_000");
    con.num_land_texes = 3;
    for (int c = 0; c < CON_LAND_USE_DIM; ++c) con.tex_of_use[c] = 2;
    for (int i = 0; i < REGN_I_DIM; ++i)
        for (int j = 0; j < REGN_J_DIM; ++j) landuse[i][j] = 0;
    mnw.tres = 4;

    // square masks and a 2:1 _C4: the texture and its 14 masks load
    grey_bmp(set + "grass0_000_C4.BMP", 64, 32);
    ram.vram[2] = 0;
    prep_border_texes();
    EXPECT_GT(ram.vram[2], 0);
    EXPECT_EQ(con.tex_tiles[2], 1.0f);
    for (int p = 1; p <= 14; ++p) EXPECT_GT(ram.vram[3999 + 14 * 2 + p], 0) << p;
    EXPECT_STREQ(con.tex_path_INRAM[2], "terrain:grass -90+90 -180+180:grass0_000");

    // a square _C4
    grey_bmp(set + "grass0_000_C4.BMP", 32, 32);
    ram.vram[2] = 0;
    setenv("QUENMARK_AUTO_OK", "1", 1);
    EXPECT_EXIT(prep_border_texes(), testing::ExitedWithCode(1), "");
    EXPECT_EQ(testkit::log_tail(4)[0], "Border-Mask texture size wrong!");
}
