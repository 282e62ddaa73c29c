// The paint side of load_plane_geo on the data kit's aircraft: texture
// coordinates in the fixed layout for designs of any size, the fuselage's
// two sides 252 pixels apart; under the test display the lit-paint flag,
// the shadow mask's resolution and widened half-extents, and the editor's
// outline template written beside an existing paint and read back; an
// aircraft whose file lies outside the program folder wears the paint that
// lies beside it (drawn and read back texel for texel).
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "KQ_DRPLANE.h"
#include "KQ_FILE_acf.h"
#include "KQ_PARTS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "glkit.h"
#include "runkit.h"
#include "shellkit.h"
#include "testkit.h"
#include "planekit.h"

namespace {

namespace fs = std::filesystem;

const char* const k_trainer = "Aircraft/General Aviation/Quenmark Trainer/Trainer";
const char* const k_airliner = "Aircraft/Heavy Metal/Quenmark Airliner/Airliner";

// Aircraft `stem` of the program folder into slot 0 with its path in the
// settings; folder: where the path points (a copy may stand there).
bool load(const char* stem, const std::string& folder = QUENMARK_PROGRAM_FOLDER)
{
    init_con_constants();
    std::memset(&flt[0], 0, sizeof flt[0]);
    const std::string src = std::string(QUENMARK_PROGRAM_FOLDER) + stem + ".acf";
    if (!read_acf_struct(0, src.c_str())) return false;
    // what the simulator's load works out before it builds the geometry
    planekit::as_loaded(0);
    const std::string path = folder == QUENMARK_PROGRAM_FOLDER ? src : folder + fs::path(stem).filename().string() + ".acf";
    std::snprintf(set.plane_path[0], sizeof set.plane_path[0], "%s", path.c_str());
    std::snprintf(app_path, sizeof app_path, "%s", folder.c_str());
    return true;
}

TEST(PlanePaint, WingOneFillsItsBoxAndFuselageSidesLie252PixelsApart)
{
    for (const char* stem : {k_trainer, k_airliner}) {
        SCOPED_TRACE(stem);
        ASSERT_TRUE(load(stem));
        ASSERT_TRUE(pln[0].part_eq[8] && pln[0].part_eq[9] && pln[0].part_eq[36]);
        load_plane_geo(0, 0, 0, 0);
        for (int part : {8, 9}) {
            const int s = 2 * pln[0].els[part];
            float smin = 9.0f, smax = -9.0f;
            for (int i = 0; i < s; ++i)
                for (int j = 0; j < 14; ++j) {
                    smin = std::fmin(smin, st[0][part][i][j][0]);
                    smax = std::fmax(smax, st[0][part][i][j][0]);
                }
            // the leading and trailing edge extremes (incidence moves them
            // by about a pixel)
            EXPECT_NEAR(smin, 774.0f / 1024.0f, 1.5f / 1024.0f);
            EXPECT_NEAR(smax, 1.0f, 1.5f / 1024.0f);
            EXPECT_FLOAT_EQ(st[0][part][0][0][1], 0.0f);                // root
            EXPECT_FLOAT_EQ(st[0][part][s - 1][0][1], 393.0f / 1024.0f);  // tip
        }
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 9; ++j) {
                const float* a = st[0][36][i][j];
                const float* b = st[0][36][i][17 - j];
                EXPECT_FLOAT_EQ(a[0], b[0]);
                EXPECT_NEAR(a[1] - b[1], 252.0f / 1024.0f, 1e-6f);
                EXPECT_GE(a[1], 774.0f / 1024.0f - 1e-6f);
                EXPECT_LE(a[1], 1.0f + 1e-6f);
            }
        // without a window nothing but the plan-view half-extents
        EXPECT_GT(pln[0].size_x, 1.0f);
        EXPECT_GT(pln[0].size_z, 1.0f);
    }
}

class PlanePaintGL : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        dir = testkit::here("plane_paint") + "/";
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    std::string dir;
};

TEST_F(PlanePaintGL, LitFlagShadowMaskAndWidenedHalfExtents)
{
    mnw.tres = 1;
    for (const char* stem : {k_trainer, k_airliner}) {
        SCOPED_TRACE(stem);
        ASSERT_TRUE(load(stem));
        load_plane_geo(0, 0, 0, 0);
        const float sx = pln[0].size_x, sz = pln[0].size_z;
        pln[0].has_litemap_tex = 7;
        load_plane_geo(1, 0, 0, 0);
        EXPECT_NEAR(pln[0].size_x, sx * 68.0f / 64.0f, 1e-4f * sx);
        EXPECT_NEAR(pln[0].size_z, sz * 68.0f / 64.0f, 1e-4f * sz);
        EXPECT_EQ(pln[0].has_litemap_tex, stem == k_trainer ? 1 : 0);
        // the mask of slot 0 is texture 52, 64 x 64
        OGL_bindtex(0, 1);
        OGL_bindtex(52, 1);
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 64);
        // mostly opaque (after the blur) at the middle of the right wing's planform, clear at a corner
        std::vector<unsigned char> px(size_t(w) * size_t(h) * 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        const float half = 0.5f * float(pln[0].els[9]);
        const float x = get_el_base_loc(0, 9, half, 'X');
        const float z = get_el_base_loc(0, 9, half, 'Z') + 0.25f * 0.5f * (pln[0].Croot[9] + pln[0].Ctip[9]);
        const int col = int(64.0f * (x / pln[0].size_x * 0.5f + 0.5f));
        const int row = int(64.0f * (0.5f - z / pln[0].size_z * 0.5f));
        ASSERT_TRUE(col > 32 && col < 63 && row > 0 && row < 63) << col << " " << row;
        EXPECT_GT(px[(size_t(row) * 64 + size_t(col)) * 4 + 3], 128);
        EXPECT_EQ(px[(size_t(1) * 64 + 62) * 4 + 3], 0);
        EXPECT_EQ(px[(size_t(62) * 64 + 1) * 4 + 3], 0);
    }
    mnw.tres = 0;
}

TEST_F(PlanePaintGL, OutlineTemplateBesideAPaintTakesTheNameWithTwo)
{
    const std::string from = std::string(QUENMARK_PROGRAM_FOLDER) + k_trainer + "_paint.BMP";
    fs::copy_file(from, dir + "Trainer_paint.BMP");
    const auto paint_before = testkit::read_file(dir + "Trainer_paint.BMP");
    ASSERT_TRUE(load(k_trainer, dir));
    load_plane_geo(0, 1, 0, 0);
    EXPECT_EQ(testkit::read_file(dir + "Trainer_paint.BMP"), paint_before);
    testkit::shot_image im;
    ASSERT_TRUE(testkit::read_shot(dir + "Trainer_paint2.BMP", &im));
    ASSERT_EQ(im.w, 1024);
    ASSERT_EQ(im.h, 1024);
    auto greys_in = [&im](int s1, int t1, int s2, int t2) {
        std::set<int> g;
        for (int y = t1; y <= t2; ++y)
            for (int x = s1; x <= s2; ++x) {
                const auto c = im.at(x, y);
                EXPECT_TRUE(c[0] == c[1] && c[1] == c[2]);
                g.insert(c[0]);
            }
        return g;
    };
    // wing 1: outline, moving surfaces and their hinge lines
    const auto wing = greys_in(774, 0, 1023, 393);
    for (int g : {255, 200, 0}) EXPECT_TRUE(wing.count(g)) << g;
    // fuselage, both sides: skin and the quad grid
    for (int t0 : {774, 522}) {
        const auto fuse = greys_in(0, t0, 772, std::min(t0 + 250, 1023));
        for (int g : {255, 220}) EXPECT_TRUE(fuse.count(g)) << g;
    }
    // outside every box: the grey ground
    EXPECT_EQ(greys_in(1000, 800, 1010, 810), std::set<int>{100});
}

TEST_F(PlanePaintGL, OutlineTemplateWithoutAPaintTakesThePaintName)
{
    ASSERT_TRUE(load(k_airliner, dir));
    load_plane_geo(0, 1, 0, 0);
    EXPECT_TRUE(fs::exists(dir + "Airliner_paint.BMP"));
    EXPECT_FALSE(fs::exists(dir + "Airliner_paint2.BMP"));
}

TEST_F(PlanePaintGL, AircraftOutsideTheProgramFolderWearsThePaintBesideIt)
{
    // the trainer's file and paints copied to a folder of the test's own,
    // which lies outside the program folder
    const std::string from = std::string(QUENMARK_PROGRAM_FOLDER) + k_trainer;
    for (const char* tail : {"_paint.BMP", "_paint_LIT.BMP"}) fs::copy_file(from + tail, dir + "Trainer" + tail);
    ASSERT_NE(dir.rfind(QUENMARK_PROGRAM_FOLDER, 0), 0u);
    ASSERT_TRUE(load(k_trainer, dir));
    std::snprintf(app_path, sizeof app_path, "%s", QUENMARK_PROGRAM_FOLDER);
    mnw.tres = 4;  // the paint at its full 1024 x 1024
    load_plane_geo(1, 0, 0, 0);
    mnw.tres = 0;
    EXPECT_EQ(pln[0].has_litemap_tex, 1);

    // the paint drawn one texel to a window pixel over the window
    const int w = 1024, h = 768;
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, double(w), 0.0, double(h), -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    OGL_setstate(3, 1, 3, 5, 7, 9, 11);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    OGL_bindtex(0, 1);
    OGL_bindtex(250, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1024.0f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1024.0f, 1024.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(0.0f, 1024.0f);
    glEnd();
    const glkit::picture pic = glkit::grab(w, h);
    pic.save("outside_paint.BMP");

    testkit::shot_image paint;
    ASSERT_TRUE(testkit::read_shot(dir + "Trainer_paint.BMP", &paint));
    ASSERT_EQ(paint.w, 1024);
    long off = 0, coloured = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::vector<int> want = paint.at(x, y);
            const unsigned char* got = pic.pixel(x, y);
            if (std::abs(want[0] - want[1]) + std::abs(want[1] - want[2]) > 30) ++coloured;
            if (std::abs(want[0] - got[0]) + std::abs(want[1] - got[1]) + std::abs(want[2] - got[2]) > 6) ++off;
        }
    // the drawn part of the paint has its colours (the trim), and the
    // picture is the paint's, not the grey checkerboard of a missing bitmap
    EXPECT_GT(coloured, 1000);
    EXPECT_LT(off, 100) << "of " << w * h << " pixels";
}

}  // namespace
