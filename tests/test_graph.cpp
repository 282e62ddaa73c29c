// The OpenGL state layer, read back from a real context under the test
// display.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <vector>

#include "KQ_GRAPH.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "platform.h"
#include "shellkit.h"

#ifndef GL_TEXTURE0_ARB
#define GL_TEXTURE0_ARB 0x84C0
#endif

namespace {

void current_color(float c[4]) { glGetFloatv(GL_CURRENT_COLOR, c); }

// Units count from 1 here and the texture tokens run consecutively, so unit 3 is GL_TEXTURE0_ARB +
// 2. OpenGL answers for GL_TEXTURE_2D on the active unit only, so the unit is selected first and
// unit 1 made active again afterwards.
bool enabled_on_unit(int unit)
{
    arb::glActiveTextureARB(GL_TEXTURE0_ARB + unsigned(unit - 1));
    bool on = glIsEnabled(GL_TEXTURE_2D);
    arb::glActiveTextureARB(GL_TEXTURE0_ARB);
    return on;
}

}  // namespace

// One window and its context serve the whole suite, so OpenGL state, the palette and the shell's
// globals carry over from test to test. SetUp resets only the dimming factors and to_array; a test
// that changes mnw or the palette puts them back itself.
class Graph : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The entry points and the palette are set up only with a window open; without one,
        // NEED_WINDOW deals with it in each test's SetUp.
        if (testkit::open_bare_window()) {
            OGL_get_multitex_entry_points();
            OGL_init_palette();
        }
    }
    static void TearDownTestSuite() { plat_window_close(); }
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_bare_window());
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
        rgb_gload = 1.0f;
        to_array = 0;
    }
};

TEST_F(Graph, SetStateReadsTheRealStateAndSetsDepthWritesAndWhiteEveryTime)
{
    // The second argument is the number of texture units in use. The other six are codes: the even
    // ones here switch their state on, the odd ones below switch it off.
    OGL_setstate(2, 1, 4, 6, 8, 10, 12);
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_TRUE);

    // The same "off" call is made twice, with the colour and the depth mask spoiled by hand before
    // each. If the layer skipped a call that repeats the last one, the second pass would still
    // find the mask true and red at 0.1.
    for (int pass = 0; pass < 2; ++pass) {
        glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
        glDepthMask(GL_TRUE);
        OGL_setstate(3, 0, 5, 7, 9, 11, 13);
        EXPECT_FALSE(glIsEnabled(GL_FOG));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        EXPECT_EQ(mask, GL_FALSE) << pass;
        float c[4];
        current_color(c);
        EXPECT_FLOAT_EQ(c[0], 1.0f);
        EXPECT_FLOAT_EQ(c[3], 1.0f);
    }
    // a change made behind the layer's back is seen and undone
    glEnable(GL_BLEND);
    OGL_setstate(3, 0, 5, 7, 9, 11, 13);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // anything but the "on" code is off
    OGL_setstate(0, 0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(Graph, TextureUnitsFollowTheCount)
{
    // Stops the test before enabled_on_unit would call through a null pointer.
    ASSERT_NE(arb::glActiveTextureARB, nullptr) << "the GL context offers no multitexture";
    OGL_setstate(3, 2, 5, 7, 9, 11, 13);
    EXPECT_TRUE(enabled_on_unit(1));
    EXPECT_TRUE(enabled_on_unit(2));
    EXPECT_FALSE(enabled_on_unit(3));
    // Going from two units to one has to switch the second off, not merely leave it alone, or
    // later drawing would still be textured by it.
    OGL_setstate(3, 1, 5, 7, 9, 11, 13);
    EXPECT_TRUE(enabled_on_unit(1));
    EXPECT_FALSE(enabled_on_unit(2));
    GLint active = 0;
    glGetIntegerv(0x84E0 /* GL_ACTIVE_TEXTURE */, &active);
    EXPECT_EQ(active, GL_TEXTURE0_ARB);
    OGL_setstate(3, 0, 5, 7, 9, 11, 13);
    EXPECT_FALSE(enabled_on_unit(1));
    EXPECT_EQ(num_texes, 0);
}

TEST_F(Graph, ARepeatedBindIsSkipped)
{
    OGL_setstate(3, 1, 5, 7, 9, 11, 13);
    OGL_bindtex(300, 1);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 300);
    // The layer's record still says 300 while OpenGL now holds 7, so asking for 300 again changes
    // nothing. Code that binds a texture directly cannot count on OGL_bindtex to notice.
    glBindTexture(GL_TEXTURE_2D, 7);  // behind the cache's back
    OGL_bindtex(300, 1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 7) << "the second bind of the same texture is not issued";
    // A different number gets past the record, and the record and OpenGL agree again.
    OGL_bindtex(301, 1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 301);
    OGL_setstate(3, 0, 5, 7, 9, 11, 13);
}

TEST_F(Graph, PaletteColoursAreDimmedByCockpitLightAndBlackout)
{
    // Both entries get the same grey, so any difference comes from their index: 48 takes the
    // cockpit light and the blackout, 49 the blackout alone. Red is 0.5 x 0.5 x 0.8 = 0.2 for 48,
    // but 0.5 x 0.8 = 0.4 for 49.
    OGL_assigncolor(48, 0.5f, 0.5f, 0.5f);
    OGL_assigncolor(49, 0.5f, 0.5f, 0.5f);
    r_manual_lighting = 0.5f;
    g_manual_lighting = 1.0f;
    b_manual_lighting = 0.25f;
    rgb_gload = 0.8f;
    float c[4];
    OGL_setcolorINDEX(48, 1.0f);
    current_color(c);
    EXPECT_NEAR(c[0], 0.5f * 0.5f * 0.8f, 1e-5f);
    EXPECT_NEAR(c[1], 0.5f * 0.8f, 1e-5f);
    EXPECT_NEAR(c[2], 0.5f * 0.25f * 0.8f, 1e-5f);
    OGL_setcolorINDEX(49, 1.0f);
    current_color(c);
    EXPECT_NEAR(c[0], 0.4f, 1e-5f);
    EXPECT_NEAR(c[2], 0.4f, 1e-5f);
    // An alpha of 0.995 is rounded up to fully opaque while 0.99 is kept as given, so the cutoff
    // lies between them.
    OGL_setcolorINDEX(49, 0.995f);
    current_color(c);
    EXPECT_FLOAT_EQ(c[3], 1.0f);
    OGL_setcolorINDEX(49, 0.99f);
    current_color(c);
    EXPECT_NEAR(c[3], 0.99f, 1e-6f);
    // a light is not dimmed by the cockpit colour, only by the blackout
    OGL_setcolorRGBA(1, 1, 1, 0.5f, 1);
    current_color(c);
    EXPECT_NEAR(c[0], 0.8f, 1e-5f);
    EXPECT_NEAR(c[3], 0.5f, 1e-6f);
    // With the last argument 0 the cockpit colour counts too: red 0.5 x 0.8 = 0.4, blue 0.25 x 0.8
    // = 0.2. Alpha is not dimmed in the call above.
    OGL_setcolorRGBA(1, 1, 1, 0.5f, 0);
    current_color(c);
    EXPECT_NEAR(c[0], 0.4f, 1e-5f);
    EXPECT_NEAR(c[2], 0.2f, 1e-5f);
    OGL_init_palette();
}

TEST_F(Graph, SoftwareDrawingTakesTheColourWithoutTouchingOpenGL)
{
    glColor4f(0.3f, 0.3f, 0.3f, 1.0f);
    // With to_array set the colour goes to current_rgb as whole numbers up to 255 (0.8 x 255 =
    // 204, 0.2 x 255 = 51), and the 0.3 grey set in OpenGL must survive.
    to_array = 1;
    OGL_setcolorINDEX(24, 0.5f);
    EXPECT_EQ(current_rgb[0], 0);
    EXPECT_EQ(current_rgb[1], 0);
    EXPECT_EQ(current_rgb[2], 0);
    OGL_setcolorINDEX(27, 1.0f);  // 1, 0.8, 0.2
    EXPECT_EQ(current_rgb[0], 255);
    EXPECT_EQ(current_rgb[1], 204);
    EXPECT_EQ(current_rgb[2], 51);
    to_array = 0;
    float c[4];
    current_color(c);
    EXPECT_NEAR(c[0], 0.3f, 1e-5f);
}

TEST_F(Graph, SpectrumAnchors)
{
    // The ratio is held to 0..1: -1 gives the black of 0, and 2 the colour of 1.
    struct { float rat, r, g, b; } cases[] = {
        {-1, 0, 0, 0}, {0, 0, 0, 0}, {2, 0.8f, 0, 0.8f}, {1, 0.8f, 0, 0.8f}, {0.5f, 1, 1, 0},
        {1.0f / 12, 0.5f, 0, 0}, {0.75f, 0, 0.5f, 0.5f},
    };
    float c[4];
    for (auto& k : cases) {
        OGL_spectrum_rgb(k.rat);
        current_color(c);
        EXPECT_NEAR(c[0], k.r, 1e-4f) << k.rat;
        EXPECT_NEAR(c[1], k.g, 1e-4f) << k.rat;
        EXPECT_NEAR(c[2], k.b, 1e-4f) << k.rat;
        EXPECT_FLOAT_EQ(c[3], 1.0f);
    }
}

TEST_F(Graph, ViewportsMapTheDesignSpace)
{
    // The checks below are EXPECTs, which don't leave the test on failure, so the restoring line
    // at the end is reached.
    const menu_struct keep = mnw;
    mnw.xres = 1280;
    mnw.yres = 1024;
    // 1280 / 1.25 = 1024 design units across and 1024 / 1.25 = 819.2 up, which is 51.2 more than
    // the usual 768.
    mnw.xy_scale = 1.25f;
    mnw.xoff = 0;
    mnw.yoff = 51.2f;
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    GLfloat m[16];
    // OpenGL returns the matrix column by column: m[0] and m[5] scale x and y, m[12] and m[13]
    // shift them.
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    // x 0..1024 and y 0..819.2 fill the clip space -1..1
    EXPECT_NEAR(m[0] * 0 + m[12], -1.0f, 1e-5f);
    EXPECT_NEAR(m[0] * 1024 + m[12], 1.0f, 1e-5f);
    EXPECT_NEAR(m[5] * 819.2f + m[13], 1.0f, 1e-5f);
    EXPECT_NEAR(m[13], -1.0f, 1e-5f);
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[2], 1280);
    EXPECT_EQ(vp[3], 1024);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);

    // the scene: corners in design units, scaled and truncated to pixels
    mnw.xy_scale = 1.0f;
    mnw.xoff = 10;
    // yoff is still 51.2, yet the viewport is expected to start at y 0; only xoff moves it. The
    // box is half as high as it is wide, which matches the half-height of 0.5 at the near plane.
    OGL_viewport(3, -1, -1, 1, 1, 0, 0, 500, 250, 1, 1000, 1);
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[0], 10);
    EXPECT_EQ(vp[1], 0);
    EXPECT_EQ(vp[2], 500);
    EXPECT_EQ(vp[3], 250);
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    // frustum -1..1 by -0.5..0.5 at the near plane 1
    EXPECT_NEAR(m[0], 1.0f, 1e-5f);
    EXPECT_NEAR(m[5], 2.0f, 1e-5f);
    mnw = keep;
}

TEST_F(Graph, PanelAtlasChoice)
{
    struct { int lights, tres, near, lin; } cases[] = {
        {1, 1, 302, 304}, {1, 2, 303, 305}, {0, 3, 302, 304}, {1, 5, 303, 305},
    };
    const int keep_tres = mnw.tres;
    // With the lights on, tres 2 and 5 choose 303 and 305; with them off, even tres 3 stays with
    // 302 and 304.
    for (auto& k : cases) {
        set.cockpit_lights_on = k.lights;
        mnw.tres = k.tres;
        EXPECT_EQ(near_tex(), k.near);
        EXPECT_EQ(lin_tex(), k.lin);
    }
    set.cockpit_lights_on = 0;
    mnw.tres = keep_tres;
}

// The frustum x -1..1, y -0.75..0.75 at the near plane 1, far plane 100, the
// eye at the origin looking down -z: a point shows where |x| <= -z and
// |y| <= 0.75 (-z) with -z between 1 and 100.
TEST_F(Graph, PointsMayShowUnlessAllLieToOneSideOfTheView)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1.0, 1.0, -0.75, 0.75, 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    struct row {
        const char* what;
        std::vector<std::array<float, 3>> points;
        bool shows;
    };
    // A yes means only "perhaps". Points at -30 and 30 are both out of view, but what joins them
    // crosses it. In the last row both points fail the left-edge test (for the second, -z is -5
    // and 0 < 5), yet a point behind the eye must not lead to a no.
    const row rows[] = {
        {"ahead", {{0, 0, -10}}, true},
        {"wholly right of the view", {{20, 0, -10}, {21, 0, -10}, {21, 3, -10}}, false},
        {"wholly above it", {{0, 8, -10}, {2, 9, -10}}, false},
        {"across its left edge", {{-12, 0, -10}, {-8, 0, -10}}, true},
        {"on both sides of it", {{-30, 0, -10}, {30, 0, -10}}, true},
        {"beyond the far plane", {{0, 0, -200}, {1, 1, -150}}, false},
        {"before the near plane", {{0, 0, -0.5f}}, false},
        {"one behind the eye", {{-100, 0, -10}, {0, 0, 5}}, true},
    };
    for (const row& r : rows) {
        // Room for four points; the longest row has three, and a row of more than four needs a
        // larger array.
        float xyz[4][3];
        for (size_t k = 0; k < r.points.size(); ++k)
            for (int a = 0; a < 3; ++a) xyz[k][a] = r.points[k][size_t(a)];
        EXPECT_EQ(OGL_points_may_show(xyz, int(r.points.size())), r.shows) << r.what;
    }
    // drawn where the model-view puts them: moved into view
    glTranslatef(-20.0f, 0.0f, 0.0f);
    // The shift brings x to 20 - 20 = 0, straight ahead; unshifted, this point lies right of the
    // view, as in the second row.
    const float right[1][3] = {{20, 0, -10}};
    EXPECT_TRUE(OGL_points_may_show(right, 1));
    glLoadIdentity();
}
