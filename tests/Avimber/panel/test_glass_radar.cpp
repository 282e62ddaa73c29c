// The weather-radar texture built in the shell's window and read back from
// OpenGL: its levels and transparency from rain, storm and the grid, the grid
// sampling on both planets, the guard against amounts above 1, the texture's
// size and filters, and the clipped quad that draws it.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "GENWRLD.h"
#include "KQ_GRAPH.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "glkit.h"
#include "panelkit.h"
#include "shellkit.h"

namespace {

struct texel { int r, g, b, a; };

class RadarTexture : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        std::memset(wxr, 0, sizeof wxr);
        atm.rain = atm.tstm = 0.0f;
        mnw.planet = 0;
        mnw.win_x = mnw.win_y = 0.0f;
    }
    void TearDown() override { mnw.planet = 0; }
    // texture 309 as OpenGL holds it, RGBA rows from the south
    static std::vector<unsigned char> read()
    {
        std::vector<unsigned char> px(256 * 256 * 4, 7);
        glBindTexture(GL_TEXTURE_2D, 309);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    static texel at(const std::vector<unsigned char>& px, int i, int j)
    {
        const unsigned char* p = &px[(size_t(j) * 256 + size_t(i)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    static void fill(float v)
    {
        for (auto& col : wxr)
            for (float& c : col) c = v;
    }
};

void expect_texel(const texel& t, int r, int g, int b, int a, const char* what)
{
    EXPECT_EQ(t.r, r) << what;
    EXPECT_EQ(t.g, g) << what;
    EXPECT_EQ(t.b, b) << what;
    EXPECT_EQ(t.a, a) << what;
}

}  // namespace

TEST_F(RadarTexture, LevelsFromRainStormAndGrid)
{
    struct row { float rain, tstm, w; int r, g, b, a; const char* what; };
    // level colours of the start-up palette: 0 black, 1 (0, 229, 0),
    // 2 (0, 127, 0), 3 (255, 255, 0), 4 (255, 0, 0); level 0 is clear
    const row rows[] = {
        {0.0f, 0.0f, 1.0f, 0, 0, 0, 0, "no rain, no storm: transparent"},
        {1.0f, 1.0f, 1.0f, 255, 0, 0, 255, "full rain and storm over a full cell: level 4"},
        {0.5f, 0.5f, 1.0f, 0, 127, 0, 255, "half of it: level 2"},
        {1.0f, 1.0f, 0.0f, 0, 0, 0, 0, "grid value 0: transparent"},
        {0.5f, 0.0f, 1.0f, 0, 229, 0, 255, "rain 0.5 alone: level 1"},
        {3.0f, 0.0f, 1.0f, 255, 0, 0, 255, "rain 3 from a situation file: held at level 4"},
        {1e30f, 1e30f, 1e30f, 255, 0, 0, 255, "absurd amounts: level 4"},
    };
    for (const row& c : rows) {
        atm.rain = c.rain;
        atm.tstm = c.tstm;
        fill(c.w);
        update_radar_tex();
        const auto px = read();
        expect_texel(at(px, 0, 0), c.r, c.g, c.b, c.a, c.what);
        expect_texel(at(px, 128, 200), c.r, c.g, c.b, c.a, c.what);
        expect_texel(at(px, 255, 255), c.r, c.g, c.b, c.a, c.what);
    }
}

TEST_F(RadarTexture, GridSamplingOnEarthAndMars)
{
    atm.rain = atm.tstm = 1.0f;
    // Earth: 384 x 256 cells; column 255 samples 382, column 254 samples 381
    wxr[382][255] = 1.0f;
    wxr[383][255] = 1.0f;  // the last column is never sampled
    update_radar_tex();
    auto px = read();
    expect_texel(at(px, 255, 255), 255, 0, 0, 255, "Earth column 255 row 255");
    EXPECT_EQ(at(px, 254, 255).a, 0);
    EXPECT_EQ(at(px, 255, 254).a, 0);

    // Mars: 768 x 640 cells; column 255 samples 765 and row 255 samples 637
    std::memset(wxr, 0, sizeof wxr);
    mnw.planet = 1;
    wxr[765][637] = 1.0f;
    wxr[766][638] = 1.0f;
    update_radar_tex();
    px = read();
    expect_texel(at(px, 255, 255), 255, 0, 0, 255, "Mars column 255 row 255");
    EXPECT_EQ(at(px, 254, 255).a, 0) << "column 254 samples 762";
    EXPECT_EQ(at(px, 255, 254).a, 0) << "row 254 samples 635";
    // texel (i, j): column from the west, row from the south
    std::memset(wxr, 0, sizeof wxr);
    wxr[3][2] = 1.0f;  // Mars: column 1 samples 3, row 0 samples 0 and row 1 samples 2
    update_radar_tex();
    px = read();
    EXPECT_EQ(at(px, 1, 1).a, 255);
    EXPECT_EQ(at(px, 1, 0).a, 0);
}

TEST_F(RadarTexture, SizeAndFilters)
{
    update_radar_tex();
    glBindTexture(GL_TEXTURE_2D, 309);
    GLint w = 0, h = 0, mag = 0, min = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min);
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 256);
    EXPECT_EQ(mag, GL_LINEAR);
    EXPECT_EQ(min, GL_LINEAR);
}

TEST_F(RadarTexture, QuadCornersAndClip)
{
    mnw.win_x = 300.0f;
    mnw.win_y = 200.0f;
    auto q = panelkit::capture([] {
        plot_radar_tex(-50, -40, 50, 40, -200, -150, -210, 160, 190, 170, 200, -140, 0.75f);
    });
    ASSERT_EQ(q.size(), 1u);
    const auto& c = q[0].c;  // the quad, perhaps as two triangles
    ASSERT_GE(c.size(), 4u);
    // corner 1 south-west (0, 0), 2 north-west (0, 1), 3 north-east (1, 1), 4 south-east (1, 0)
    const float want[4][4] = {{100, 50, 0, 0}, {90, 360, 0, 1}, {490, 370, 1, 1}, {500, 60, 1, 0}};
    for (int k = 0; k < 4; ++k) {
        bool found = false;
        for (const auto& v : c)
            found = found || (std::fabs(v.x - (want[k][0] + mnw.xoff) * mnw.xy_scale) < 0.05f &&
                              std::fabs(v.y - want[k][1] * mnw.xy_scale) < 0.05f && std::fabs(v.s - want[k][2]) < 1e-5f &&
                              std::fabs(v.t - want[k][3]) < 1e-5f);
        EXPECT_TRUE(found) << "corner " << k + 1;
    }
    for (const auto& v : c) {
        EXPECT_NEAR(v.a, 0.75f, 0.01f);
        EXPECT_NEAR(v.r, col_rgb[61][0], 0.01f);
    }
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << "the clip is removed";

    // drawn for real, a full red picture shows only inside the clip box
    atm.rain = atm.tstm = 1.0f;
    std::memset(wxr, 0, sizeof wxr);
    for (auto& col : wxr)
        for (float& v : col) v = 1.0f;
    update_radar_tex();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    plot_radar_tex(-50, -40, 50, 40, -200, -150, -210, 160, 190, 170, 200, -140, 1.0f);
    const glkit::picture p = glkit::grab(int(mnw.xres), int(mnw.yres));
    auto px = [&](float x, float y) { return p.pixel(int((x + mnw.xoff) * mnw.xy_scale), int(y * mnw.xy_scale)); };
    const unsigned char* in = px(300, 200);
    const unsigned char* out = px(360, 200);
    const unsigned char* below = px(300, 150);
    ASSERT_TRUE(in && out && below);
    EXPECT_GT(in[0], 200);
    EXPECT_LT(in[1], 30);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(below[0], 0);
    mnw.win_x = mnw.win_y = 0.0f;
}
