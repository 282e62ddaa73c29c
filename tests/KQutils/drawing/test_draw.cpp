// Drawing: the software drawing into the work image, the primitives, the
// sky dome, trees and point lights as OpenGL receives them (feedback mode),
// and a test screen with every font, shapes and lights saved by
// OGL_screenshot and probed in the written file.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "KQ_BITMAP.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_VIEW_CONE.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "shellkit.h"
#include "testkit.h"

using namespace testkit;

namespace {

// Checks the drawing routines at three outlets: the bytes of scratch_array, the primitives OpenGL
// returns in feedback mode, and the pixels of a screenshot file. SoftDraw sets to_array to 1 and
// reads the image directly; Draw sets it to 0, and its tests run their calls through capture,
// whose primitives ext and quad_count then reduce to extents and counts. Settings live in the
// globals mnw, con, scn and set, which outlast a test, so SetUp resets the common ones and a test
// assigns the others it depends on.
std::string cwd() { return std::filesystem::current_path().string() + "/"; }

// Rows are 1024 pixels of 4 bytes, so (10, 20) starts at byte (20 * 1024 + 10) * 4 = 81960.
// Nothing is range-checked: i and j must be 0 to 1023.
const unsigned char* image_px(int i, int j) { return scratch_array + (size_t(j) * 1024 + size_t(i)) * 4; }

// Everything OpenGL received, as primitives of window-space vertices.
struct vertex { float x, y, z, r, g, b, a, s, t; };
struct prim {
    GLint token;
    std::vector<vertex> v;
};

// Runs draw in feedback mode, where OpenGL writes transformed and clipped primitives to a buffer
// instead of rasterizing them. The buffer has to be named before the mode is entered, and the
// values are complete only after the switch back to GL_RENDER. Since nothing reaches the
// framebuffer, a test that needs pixels must draw outside capture.
std::vector<prim> capture(const std::function<void()>& draw)
{
    static std::vector<GLfloat> buf(1 << 20);
    glFeedbackBuffer(GLsizei(buf.size()), GL_3D_COLOR_TEXTURE, buf.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // The count is of floats, not primitives. It is negative if the buffer overflowed, in which
    // case the loop below does not run and the result is empty.
    const GLint n = glRenderMode(GL_RENDER);
    std::vector<prim> out;
    GLint k = 0;
    auto take = [&](int count, GLint token) {
        prim p{token, {}};
        for (int c = 0; c < count; ++c) {
            const GLfloat* f = &buf[size_t(k)];
            p.v.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
            // A GL_3D_COLOR_TEXTURE vertex is 3 position, 4 colour and 4 texture values; the last
            // two texture values are stepped over without being kept.
            k += 11;
        }
        out.push_back(p);
    };
    while (k < n) {
        const GLint token = GLint(buf[size_t(k++)]);
        // A polygon token is followed by its vertex count, while lines and points have fixed
        // counts. The reset token marks a segment where the stipple pattern restarts, so it has to
        // be accepted as a line too.
        if (token == GL_POLYGON_TOKEN) {
            const int count = int(buf[size_t(k++)]);
            take(count, token);
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            take(2, token);
        } else if (token == GL_POINT_TOKEN) {
            take(1, token);
        }
    }
    return out;
}

// Axis 0 is x, 1 is y, 2 is s and anything else is t. A primitive without vertices returns the
// starting bound, 1e9 or -1e9.
float ext(const prim& p, int axis, bool hi)
{
    float v = hi ? -1e9f : 1e9f;
    for (const vertex& q : p.v) {
        const float c = axis == 0 ? q.x : axis == 1 ? q.y : axis == 2 ? q.s : q.t;
        v = hi ? std::max(v, c) : std::min(v, c);
    }
    return v;
}

// Quads may come back as one polygon or as two triangles.
int quad_count(const std::vector<prim>& ps)
{
    int tri = 0, quads = 0;
    for (const prim& p : ps) {
        if (p.token != GL_POLYGON_TOKEN) continue;
        // A quad cut by the clip volume may have five or more corners and still counts as one.
        // Triangles count in pairs, so three of them add 1.
        if (p.v.size() == 3) ++tri;
        else ++quads;
    }
    return quads + tri / 2;
}

}  // namespace

// ---------------------------------------------------------------- software drawing

class SoftDraw : public testing::Test {
protected:
    // The image is cleared because painted() scans all of it, and the window offset is zeroed
    // because it is added to the coordinates of lines and rectangles.
    void SetUp() override
    {
        OGL_init_palette();
        std::memset(scratch_array, 0, 1024 * 1024 * 4);
        to_array = 1;
        mnw.win_x = mnw.win_y = 0;
    }
    void TearDown() override { to_array = 0; }
    static int painted()
    {
        // Counting by alpha means that an opaque black pixel counts as painted too.
        int n = 0;
        for (int k = 0; k < 1024 * 1024; ++k) n += scratch_array[k * 4 + 3] != 0;
        return n;
    }
};

// Each bad point is one step outside a different edge. Without a check on x, (1024, 0) would land
// on pixel (0, 1) and (-1, 5) on (1023, 4), both inside the buffer, so the count has to cover the
// whole image.
TEST_F(SoftDraw, PointsStayInTheImage)
{
    OGL_setcolorINDEX(7, 1.0f);
    BUF_point(1024, 0);
    BUF_point(0, -1);
    BUF_point(-1, 5);
    BUF_point(3, 1024);
    EXPECT_EQ(painted(), 0);
    BUF_point(1023, 1023);
    EXPECT_EQ(std::vector<int>(image_px(1023, 1023), image_px(1023, 1023) + 4), (std::vector<int>{255, 0, 0, 255}));
}

TEST_F(SoftDraw, LinesAreSteppedInUnitLengths)
{
    OGL_line(6, 1.0f, 10, 20, 10, 20);
    EXPECT_EQ(painted(), 1) << "a zero-length line is one point";
    EXPECT_EQ(image_px(10, 20)[1], 255);
    std::memset(scratch_array, 0, 1024 * 1024 * 4);
    mnw.win_x = 100;
    mnw.win_y = 50;
    OGL_line(6, 1.0f, 0, 0, 5, 0);
    EXPECT_EQ(painted(), 6) << "both ends";
    for (int i = 100; i <= 105; ++i) EXPECT_EQ(image_px(i, 50)[3], 255) << i;
    std::memset(scratch_array, 0, 1024 * 1024 * 4);
    // With the offset of (100, 50) still set, the end point (3, 4) falls on pixel (103, 54).
    OGL_line(6, 1.0f, 0, 0, 3, 4);  // five units long: six points on the way
    EXPECT_EQ(painted(), 6);
    EXPECT_EQ(image_px(103, 54)[3], 255);
}

TEST_F(SoftDraw, FilledRectanglesRoundTheirEdges)
{
    OGL_fillrect(7, 1.0f, 10, 10, 0.4f, 5);
    EXPECT_EQ(painted(), 0) << "10.4 rounds to 10: no column";
    // The right edge 10.6 rounds to 11, leaving column 10 alone, five rows high.
    OGL_fillrect(7, 1.0f, 10, 10, 0.6f, 5);
    EXPECT_EQ(painted(), 5);
    std::memset(scratch_array, 0, 1024 * 1024 * 4);
    // The left edge 1020.5 rounds up to 1021, so columns 1021 to 1023 and rows 1020 to 1023
    // remain: 3 * 4 pixels.
    mnw.win_x = 0.5f;
    OGL_fillrect(7, 1.0f, 1020, 1020, 10, 10);
    EXPECT_EQ(painted(), 3 * 4) << "cut at the image's edge";
    EXPECT_EQ(image_px(1021, 1020)[0], 255);
}

// ---------------------------------------------------------------- OpenGL

class Draw : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // the software renderer draws on this thread alone, so that the leak
        // check at exit does not meet its worker threads
        setenv("LP_NUM_THREADS", "0", 0);
        // The thread setting above must come before this call, which brings the driver up. Its
        // last argument of 0 keeps a value already in the environment.
        if (testkit::open_bare_window()) {
            OGL_get_multitex_entry_points();
            glAlphaFunc(GL_GREATER, 0.0f);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            tex_clamp_avail = 1;
        }
    }
    // The window stays open until the process ends: closing it unloads the
    // GL driver, whose allocations at exit then cannot be told apart from
    // the program's own by the leak checker.
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_bare_window());
        OGL_init_palette();
        mnw.xres = 1024;
        mnw.yres = 768;
        MACIBM_design_space();
        mnw.win_x = mnw.win_y = 0;
        mnw.top_win = 5;
        mnw.tres = 5;
        to_array = 0;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
        rgb_gload = 1.0f;
        OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    }
    // A 3-D box of 10 x 10 x 4000 around the origin, looking down -z.
    static void box_view()
    {
        // Ends in GL_MODELVIEW so that a test's later glRotatef and glScalef act on the model and
        // not on the projection. The deep z range keeps a light 1000 units away from being
        // clipped.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-5, 5, -5, 5, -2000, 2000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // Undoes the projection of box_view for a 1024 x 768 viewport: window x 512 gives 0 and 1024
    // gives 5. Width and height have different scales, hence the separate box_y.
    static float box_x(float wx) { return wx / 1024.0f * 10.0f - 5.0f; }
    static float box_y(float wy) { return wy / 768.0f * 10.0f - 5.0f; }
};

TEST_F(Draw, BlendingFollowsTheAlpha)
{
    OGL_line(0, 1.0f, 0, 0, 10, 10);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    OGL_line(0, 0.5f, 0, 0, 10, 10);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    OGL_framerect(0, 1.0f, 0, 0, 10, 10);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // The opaque frame has just turned blending off, so this shows that a filled rectangle turns
    // it on even at alpha 1.
    OGL_fillrect(0, 1.0f, 0, 0, 10, 10);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    OGL_grayrect(0, 0, 10, 10, 1.0f);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    float c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    EXPECT_EQ(c[0], 0.0f);
}

TEST_F(Draw, OutlinesSitOnPixelCentres)
{
    mnw.win_x = 100;
    mnw.win_y = 200;
    auto ps = capture([] { OGL_framecircle(0, 10, 20, 10); });
    std::vector<vertex> pts;
    for (const prim& p : ps) pts.insert(pts.end(), p.v.begin(), p.v.end());
    // 72 segments make steps of 5 degrees, so segment 17 ends at 18 * 5 = 90 degrees. The expected
    // top is 200 + 20 + 10 + 0.5 = 230.5: window offset, centre, radius and half a pixel.
    ASSERT_EQ(ps.size(), 72u);
    EXPECT_FLOAT_EQ(pts.front().x, 110.5f);
    EXPECT_FLOAT_EQ(pts.front().y, 230.5f) << "the circle starts at the top";
    EXPECT_NEAR(pts.back().x, 110.5f, 1e-4f);
    EXPECT_NEAR(pts.back().y, 230.5f, 1e-4f);
    EXPECT_NEAR(ps[17].v[1].x, 120.5f, 1e-4f) << "and turns clockwise: 90 degrees is to the right";

    ps = capture([] { OGL_framerect(0, 1.0f, 10, 20, 30, 40); });
    ASSERT_EQ(ps.size(), 4u);
    EXPECT_FLOAT_EQ(ps[0].v[0].x, 110.5f);
    EXPECT_FLOAT_EQ(ps[0].v[0].y, 220.5f);
    // The second edge starts at 200 + 20 + 40 + 0.5, which shows that the outline climbs the left
    // side first; the fourth edge ends back at the left.
    EXPECT_FLOAT_EQ(ps[1].v[0].y, 260.5f);
    EXPECT_FLOAT_EQ(ps[3].v[1].x, 110.5f);

    ps = capture([] { OGL_line(0, 1.0f, 1, 2, 3, 4); });
    ASSERT_EQ(ps.size(), 1u);
    EXPECT_FLOAT_EQ(ps[0].v[0].x, 101.5f);
    EXPECT_FLOAT_EQ(ps[0].v[1].y, 204.5f);
}

TEST_F(Draw, TexturedQuadsTakeTheirCornersInOrder)
{
    mnw.win_x = 10;
    auto ps = capture([] {
        OGL_2dquad(0, 0, 1.0f, 0, 0, 0.1f, 0.2f, 0, 50, 0.1f, 0.9f, 40, 50, 0.8f, 0.9f, 40, 0, 0.8f, 0.2f, 1, 6, 9);
    });
    ASSERT_EQ(quad_count(ps), 1);
    // Looking at ps[0] alone is enough even if the quad came back as two triangles: three corners
    // of a rectangle reach both extremes of x, y, s and t.
    EXPECT_FLOAT_EQ(ext(ps[0], 0, false), 10.0f);
    EXPECT_FLOAT_EQ(ext(ps[0], 0, true), 50.0f);
    EXPECT_FLOAT_EQ(ext(ps[0], 2, false), 0.1f);
    EXPECT_FLOAT_EQ(ext(ps[0], 3, true), 0.9f);
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(Draw, TheBackgroundFillsTheMarginsOnlyWithAScreenOpen)
{
    EXPECT_EQ(quad_count(capture([] { OGL_plot_background(); })), 12);
    mnw.xoff = 128;
    // The viewport is set again after xoff changes, before the margin's extra quad is expected.
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    EXPECT_EQ(quad_count(capture([] { OGL_plot_background(); })), 13);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    mnw.top_win = 0;
    set.panel_see_thru = 1;
    EXPECT_EQ(quad_count(capture([] { OGL_plot_background(); })), 12);
    EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "see-through tiles";
    // Put back by hand, because SetUp does not itself assign panel_see_thru or xoff and later
    // tests would inherit them.
    set.panel_see_thru = 0;
    mnw.xoff = 0;
}

TEST_F(Draw, QuadNormalsAndTextureCoordinates)
{
    box_view();
    float p1[3] = {0, 0, 0}, p2[3] = {0, 0, 1}, p3[3] = {1, 0, 1}, p4[3] = {1, 0, 0};
    glBegin(GL_QUADS);
    OGL_3dquad(p1, p2, p3, p4);
    glEnd();
    float n[3];
    glGetFloatv(GL_CURRENT_NORMAL, n);
    // The normal is current state and can be read after glEnd, though not between glBegin and
    // glEnd. The edges p1 to p2 and p1 to p3 have the cross product (0, 1, 0), so the routine's
    // normal points the opposite way.
    EXPECT_FLOAT_EQ(n[1], -1.0f);
    float c1[3] = {0, 0, 0}, c2[3] = {1, 1, 1}, c3[3] = {2, 2, 2}, c4[3] = {3, 3, 3};
    glBegin(GL_QUADS);
    OGL_3dquad(c1, c2, c3, c4);
    glEnd();
    glGetFloatv(GL_CURRENT_NORMAL, n);
    // Collinear corners give a zero cross product, which has no direction to normalize; straight
    // up is the expected fallback.
    EXPECT_EQ(std::vector<float>(n, n + 3), (std::vector<float>{0, 1, 0})) << "collinear corners";

    float q1[3] = {-1, -1, 0}, q2[3] = {-1, 1, 0}, q3[3] = {1, 1, 0}, q4[3] = {1, -1, 0};
    auto ps = capture([&] {
        glBegin(GL_QUADS);
        OGL_3dquad_st(q1, q2, q3, q4, 0.1f, 0.2f, 0.3f, 0.4f);
        glEnd();
    });
    std::vector<vertex> v;
    for (const prim& p : ps) v.insert(v.end(), p.v.begin(), p.v.end());
    for (const vertex& q : v) {
        // Each vertex is judged by where it lies, so the check holds whatever the vertex order or
        // the split into triangles.
        const bool left = box_x(q.x) < 0, low = box_y(q.y) < 0;
        EXPECT_FLOAT_EQ(q.s, left ? 0.1f : 0.3f);
        EXPECT_FLOAT_EQ(q.t, low ? 0.2f : 0.4f);
    }
    // texture coordinates by position over a range, not limited to it
    float r1[3] = {-1, 0, -1}, r2[3] = {-1, 0, 3}, r3[3] = {1, 0, 3}, r4[3] = {1, 0, -1};
    glRotatef(90, 1, 0, 0);  // to see the ground plane from above
    ps = capture([&] {
        glBegin(GL_QUADS);
        OGL_3dquad_range(r1, r2, r3, r4, -1, -1, 2, 2, 0, 0, 1, 1);
        glEnd();
    });
    v.clear();
    for (const prim& p : ps) v.insert(v.end(), p.v.begin(), p.v.end());
    ASSERT_FALSE(v.empty());
    float tmax = 0;
    for (const vertex& q : v) tmax = std::max(tmax, q.t);
    // The range starts at -1 and is 2 long, so z = 3 gives (3 + 1) / 2 = 2, while x = 1 gives only
    // 1. A result held to the range would stop at 1.
    EXPECT_FLOAT_EQ(tmax, 2.0f);
}

TEST_F(Draw, TreesUseTheirAtlasCell)
{
    box_view();
    glRotatef(30, 0, 1, 0);  // both crossed quads seen at an angle
    // Brings the tree, placed at y = -20, to y = -2 inside the box. Clipping would otherwise
    // change the texture extents checked below.
    glScalef(0.1f, 0.1f, 0.1f);
    auto ps = capture([] {
        glBegin(GL_QUADS);
        OGL_tree(0, -20, 0, 5);
        glEnd();
    });
    ASSERT_EQ(quad_count(ps), 2);
    for (const prim& p : ps) {
        // Cell 5 is expected in column 5 % 4 = 1 and row 5 / 4 = 1 of a grid four cells wide and
        // two high: s from 0.25 to 0.5, t from 0.5 to 1.
        EXPECT_FLOAT_EQ(ext(p, 2, false), 0.25f);
        EXPECT_FLOAT_EQ(ext(p, 2, true), 0.5f);
        EXPECT_FLOAT_EQ(ext(p, 3, false), 0.5f);
        EXPECT_FLOAT_EQ(ext(p, 3, true), 1.0f);
    }
}

TEST_F(Draw, TheDomeHorizonDipsWithTheEye)
{
    box_view();
    // Depth is squeezed a thousandfold while x and y stay as they are, so heights can still be
    // read through box_y.
    glScalef(1, 1, 0.001f);
    con.cock_the = con.cock_psi = 0;
    con.vert1 = con.vert2 = 0;
    con.view_psi = 0;
    view_phi_pre_cockpit_rot = view_the_pre_cockpit_rot = view_psi_pre_cockpit_rot = 0;
    con.pi = 3.14159265f;
    con.nmtomtrs = 1852.0f;
    float amb[4] = {0.2f, 0.2f, 0.2f, 1}, dif[4] = {1, 1, 1, 1};
    for (int k = 0; k < 10; ++k) con.rgb_sky[k][0] = con.rgb_sky[k][1] = con.rgb_sky[k][2] = 0.1f * float(k);
    for (auto [ele, horizon] : {std::pair{0.0f, 0.0f}, std::pair{1e7f, -0.5f}}) {
        con.view_ele = ele;
        // The second eye height has to start from the same matrix, whatever the dome does to it.
        glPushMatrix();
        auto ps = capture([&] { OGL_dome(1.0f, 0, 0, 0, 0, amb, dif, 0, 0, 100, 1000); });
        glPopMatrix();
        std::vector<float> ys;
        // Heights are rounded to thousandths so that the exact search below can find 0, -0.5 and
        // -1 despite small projection errors.
        for (const prim& p : ps)
            for (const vertex& q : p.v) ys.push_back(std::round(box_y(q.y) * 1000.0f) / 1000.0f);
        EXPECT_NE(std::find(ys.begin(), ys.end(), horizon), ys.end()) << ele;
        EXPECT_NE(std::find(ys.begin(), ys.end(), -1.0f), ys.end()) << "straight down";
    }
    GLint depth_func = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depth_func);
    EXPECT_EQ(depth_func, GL_LEQUAL);
    float fog[4];
    glGetFloatv(GL_FOG_END, fog);
    EXPECT_EQ(fog[0], 1000.0f);
}

TEST_F(Draw, LightsGrowWithDistanceAndKeepTheirSeeds)
{
    box_view();
    con.view_xyz[0] = con.view_xyz[1] = con.view_xyz[2] = 0;
    con.view_psi = con.view_the = 0;
    con.zoom_act = 1;
    scn.lite_rat_on = 1;
    // Draws one light dis units down the view axis and returns its width in box units. The width
    // comes from the last primitive; the quad count goes out through the pointer.
    auto width_at = [&](float dis, int lit_type, int* quads) {
        auto ps = capture([&] {
            util_point_lite_init(1);
            util_point_lite_setref(0, 0, 0, 0, 0, 0);
            util_point_lite_draw(0, 0, -dis, 1, 1, 1, 1, 1, -1, 7, lit_type);
            util_point_lite_close();
        });
        *quads = quad_count(ps);
        return box_x(ext(ps.back(), 0, true)) - box_x(ext(ps.back(), 0, false));
    };
    int quads = 0;
    // The half width is 0.02 * distance ^ 0.7: about 0.502 at 100 and 2.518 at 1000, so ten times
    // the distance gives about five times the size.
    EXPECT_NEAR(width_at(100, 9, &quads), 2 * 0.02f * std::pow(100.0f, 0.7f), 1e-3f);
    EXPECT_NEAR(width_at(1000, 9, &quads), 2 * 2.518f, 2e-3f);
    EXPECT_EQ(quads, 1);
    width_at(380, 11, &quads);
    EXPECT_EQ(quads, 2) << "the ground glow under a near light";
    width_at(390, 11, &quads);
    EXPECT_EQ(quads, 1);

    // the second light picture is the upper right quarter
    auto ps = capture([] {
        util_point_lite_init(1);
        util_point_lite_draw(0, 0, -50, 1, 1, 1, 1, 1, -1, 7, 10);
        util_point_lite_close();
    });
    ASSERT_EQ(quad_count(ps), 1);
    EXPECT_FLOAT_EQ(ext(ps[0], 2, false), 0.5f);
    EXPECT_FLOAT_EQ(ext(ps[0], 3, true), 1.0f);

    // on and off by seed, the same every time
    auto drawn = [](float ratio) {
        scn.lite_rat_on = ratio;
        auto p = capture([] {
            util_point_lite_init(0);
            // Seeds -3 to -1 stand for lights without a seed, and 0 to 99 are seeded, 103 in all.
            // Sizes alternate between 2 and 3, which gives the point size check at the end
            // something to detect.
            for (int i = -3; i < 100; ++i) util_point_lite_draw(0, 0, 0, 1, 1, 1, 1, float(2 + (i & 1)), i, i, 9);
            util_point_lite_close();
        });
        return int(p.size());
    };
    // With this off and init given 0, each light comes back as a single primitive, so p.size()
    // counts the lights.
    set.draw_tex_lights = 0;
    auto expected = [](float ratio) {
        int n = 3;  // the lights without a seed
        // Applies the on/off rule independently: a seeded light is lit when its own random number
        // does not exceed the ratio.
        for (int i = 0; i < 100; ++i) n += flt_seedrand(0, 1, i) <= ratio;
        return n;
    };
    EXPECT_EQ(drawn(0), expected(0));
    EXPECT_LT(expected(0), 5) << "hardly a seeded light is on";
    EXPECT_EQ(drawn(1), 103);
    EXPECT_EQ(drawn(0.5f), expected(0.5f));
    // Repeated on purpose: a second pass must light the same number again.
    EXPECT_EQ(drawn(0.5f), expected(0.5f));
    EXPECT_GT(expected(0.5f), 20);
    EXPECT_LT(expected(0.5f), 86);
    GLfloat size = 0;
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(size, 1.0f);
}

TEST_F(Draw, WheelDiscFacesAndBands)
{
    box_view();
    glRotatef(30, 0, 1, 0);
    OGL_setstate(3, 1, 5, 7, 9, 11, 13);
    auto ps = capture([] { draw_disc(0, 0, 0, 1, 0.5f, 2, 3, 0, 0); });
    // two fans of 12 triangles and three strips of 12 quads
    int tris = 0;
    float tmax = 0;
    for (const prim& p : ps) {
        tris += p.v.size() == 3;
        for (const vertex& q : p.v) tmax = std::max(tmax, q.t);
    }
    // At least, not exactly: the quads of the strips may also come back as triangles and add to
    // the 24 from the fans.
    EXPECT_GE(tris, 24);
    EXPECT_FLOAT_EQ(tmax, 130.0f / 1024.0f);
}

// A screen with every font, shapes and a light, saved and probed in the file.
TEST_F(Draw, ScreenshotOfATestScreen)
{
    C_to_C(QUENMARK_PROGRAM_FOLDER, app_path);
    C_plus_C(app_path, "Resources:bitmaps:", bmp_path);
    int dx = 0, dy = 0;
    ASSERT_EQ(OGL_texbmp(BMP_MAKE_TEXTURE, 300, BMP_KEY_LINEAR, "general_interface", &dx, &dy), 1);
    // The first load leaves its texels in scratch_array. They are copied out before the next
    // bitmaps load, to be compared with the saved glyph at the end.
    std::vector<unsigned char> atlas(scratch_array, scratch_array + 512 * 512 * 4);
    ASSERT_EQ(OGL_texbmp(BMP_MAKE_TEXTURE, 302, BMP_KEY_LINEAR, "panel_test_nearest", &dx, &dy), 1);
    ASSERT_EQ(OGL_texbmp(BMP_MAKE_TEXTURE, 304, BMP_KEY_LINEAR, "panel_test_linear", &dx, &dy), 1);
    set.cockpit_lights_on = 0;
    // Changed only after the textures are loaded, since bmp_path was built from the earlier value.
    C_to_C(cwd().c_str(), app_path);  // screenshots go to the program folder
    // Leftover files would let the existence check at the end pass without a new screenshot being
    // written.
    for (const char* old : {"screenshot_0.BMP", "screenshot_1.BMP", "screenshot_2.BMP"})
        std::filesystem::remove(cwd() + old);

    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);  // a depth clear needs depth writes on
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Nineteen fonts, one line each, 30 pixels apart from y = 740 down to 200.
    for (int f = 100; f <= 118; ++f) {
        const float y = 740 - 30.0f * float(f - 100);
        OGL_number(0, 20, y, float(f), 3, 0, 0, 100);
        OGL_string(0, 60, y, "The quick brown fox: 0123456789 (-_.) JUMPS!", 9999, f);
    }
    OGL_number(61, 600, 700, 1234567.0f, 7, 0, 0, 105);
    OGL_number(61, 600, 680, -3.25f, 4, 2, 1, 104);
    gray_string(0, 700, 650, "Grey label");
    OGL_fillrect(7, 1.0f, 600, 400, 50, 30);   // red box
    OGL_framerect(6, 1.0f, 590, 390, 70, 50);  // green frame
    OGL_framecircle(8, 800, 415, 20);          // yellow circle
    OGL_line(4, 1.0f, 600, 300, 700, 350);
    scn.lite_rat_on = 1;
    set.draw_tex_lights = 0;
    util_point_lite_init(0);
    util_point_lite_draw(900, 300, 0, 0, 1, 1, 1, 8, -1, 11, 9);
    util_point_lite_close();
    OGL_screenshot();

    const std::string shot = get_file(cwd() + "screenshot_0.BMP");
    // A 54-byte header plus 1024 * 768 * 3 bytes of pixels.
    ASSERT_EQ(shot.size(), 2359350u);
    auto px = [&](int x, int y) {
        // BMP rows run from the bottom up, as window y does, so y needs no flip. A row of 3072
        // bytes is a multiple of 4 and has no padding. Pixels are stored blue first, hence the
        // reversed order returned.
        const unsigned char* p = reinterpret_cast<const unsigned char*>(shot.data()) + 54 + (size_t(y) * 1024 + size_t(x)) * 3;
        return std::vector<int>{p[2], p[1], p[0]};
    };
    EXPECT_EQ(px(625, 415), (std::vector<int>{255, 0, 0})) << "the box";
    EXPECT_EQ(px(590, 410), (std::vector<int>{0, 255, 0})) << "the frame";
    // This pixel lies in the gap between the frame at x = 590 and the box starting at x = 600, so
    // it shows that neither spills over.
    EXPECT_EQ(px(599, 415), (std::vector<int>{0, 0, 0}));
    // The light's seed, 11, fixes its brightness between 0.35 and 1, so the expected value can be
    // computed here.
    const float light = 255.0f * flt_seedrand(0.35f, 1.0f, 11);
    const std::vector<int> lit = px(900, 300);
    EXPECT_EQ(lit[0], 0);
    EXPECT_NEAR(lit[1], light, 1.5f) << "the light";
    EXPECT_NEAR(lit[2], light, 1.5f);
    // the first glyph of font 100's line: 'T', glyph 49
    const int s0 = 134 + (49 % 21) * 6, t0 = 289 + (49 / 21) * 11;
    int inked = 0;
    for (int j = 0; j < 11; ++j)
        for (int i = 0; i < 6; ++i) {
            const unsigned char* a = &atlas[(size_t(t0 + j) * 512 + size_t(s0 + i)) * 4];
            // The cell's lowest row lands at y = 738, two pixels below the 740 passed to
            // OGL_string, and texels map one to one onto pixels.
            const std::vector<int> p = px(60 + i, 738 + j);
            if (a[3] == 0) {
                EXPECT_EQ(p, (std::vector<int>{0, 0, 0})) << i << " " << j;
            } else {
                ++inked;
                EXPECT_EQ(p, (std::vector<int>{a[0], a[1], a[2]})) << i << " " << j;
            }
        }
    // Guards against an empty cell, for which the comparisons above would pass on a black screen.
    EXPECT_GT(inked, 8);
    plat_swap();

    // These two are taken after the swap, when the back buffer's contents are no longer defined,
    // so only the numbering of the files is checked.
    OGL_screenshot();
    OGL_screenshot();
    EXPECT_TRUE(std::filesystem::exists(cwd() + "screenshot_2.BMP"));
}
