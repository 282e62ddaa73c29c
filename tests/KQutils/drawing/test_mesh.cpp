// Shapes taken down as a mesh and drawn at once, against the same calls
// drawn by OpenGL itself under the test display: every primitive kind,
// nested transforms, either front face, back faces culled, lit and painted.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "KQ_GRAPH.h"
#include "KQ_MESH.h"
#include "platform.h"
#include "shellkit.h"

namespace {

constexpr int k_px = 160;

// A shape of every primitive kind, its normals and paint coordinates
// changing from point to point, in frames turned and moved within frames.
void shape()
{
    mesh_push();
    mesh_translate(-0.45f, 0.35f, 0.0f);
    mesh_rotate(35.0f, 0.2f, 1.0f, 0.1f);
    // a wavy strip
    mesh_begin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= 8; ++i) {
        const float x = -0.4f + 0.1f * float(i), z = 0.1f * std::sin(float(i));
        mesh_normal(0.3f * std::cos(float(i)), 0.9f, 0.2f);
        mesh_texcoord(float(i) / 8.0f, 0.0f);
        mesh_vertex(x, -0.15f, z);
        const float st[2] = {float(i) / 8.0f, 1.0f};
        mesh_texcoord(st);
        const float v[3] = {x, 0.15f, -z};
        mesh_vertex(v);
    }
    mesh_end();
    mesh_pop();

    mesh_push();
    mesh_translate(0.45f, 0.4f, 0.0f);
    mesh_rotate(-50.0f, 1.0f, 0.3f, 0.0f);
    // a disc, its middle first
    mesh_begin(GL_TRIANGLE_FAN);
    mesh_normal(0.0f, 0.0f, 1.0f);
    mesh_texcoord(0.5f, 0.5f);
    mesh_vertex(0.0f, 0.0f, 0.0f);
    for (int a = 0; a <= 360; a += 30) {
        const float r = float(a) * 3.14159265f / 180.0f;
        const float n[3] = {0.4f * std::cos(r), 0.4f * std::sin(r), 0.8f};
        mesh_normal(n);
        mesh_texcoord(0.5f + 0.5f * std::cos(r), 0.5f + 0.5f * std::sin(r));
        mesh_vertex(0.3f * std::cos(r), 0.3f * std::sin(r), 0.0f);
    }
    mesh_end();
    mesh_pop();

    mesh_push();
    mesh_translate(-0.4f, -0.4f, 0.0f);
    mesh_rotate(25.0f, 0.0f, 0.0f, 1.0f);
    mesh_push();
    mesh_rotate(40.0f, 1.0f, 1.0f, 0.0f);
    // a box's faces, some turned away
    static const float c[8][3] = {{-0.2f, -0.2f, -0.2f}, {0.2f, -0.2f, -0.2f}, {0.2f, 0.2f, -0.2f}, {-0.2f, 0.2f, -0.2f},
                                  {-0.2f, -0.2f, 0.2f},  {0.2f, -0.2f, 0.2f},  {0.2f, 0.2f, 0.2f},  {-0.2f, 0.2f, 0.2f}};
    static const int faces[6][4] = {{4, 5, 6, 7}, {1, 0, 3, 2}, {5, 1, 2, 6}, {0, 4, 7, 3}, {7, 6, 2, 3}, {0, 1, 5, 4}};
    static const float normals[6][3] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    mesh_begin(GL_QUADS);
    for (int f = 0; f < 6; ++f) {
        mesh_normal(normals[f]);
        for (int k = 0; k < 4; ++k) {
            mesh_texcoord(float(k & 1), float(k >> 1));
            mesh_vertex(c[faces[f][k]]);
        }
    }
    mesh_end();
    mesh_pop();
    mesh_pop();

    mesh_push();
    mesh_translate(0.45f, -0.4f, 0.0f);
    mesh_rotate(70.0f, 1.0f, 0.0f, 0.0f);
    // a tube, open at its ends: its inside shows through
    mesh_begin(GL_QUAD_STRIP);
    for (int a = 0; a <= 360; a += 45) {
        const float r = float(a) * 3.14159265f / 180.0f;
        mesh_normal(std::cos(r), 0.0f, std::sin(r));
        mesh_texcoord(float(a) / 360.0f, 0.0f);
        mesh_vertex(0.2f * std::cos(r), -0.25f, 0.2f * std::sin(r));
        mesh_texcoord(float(a) / 360.0f, 1.0f);
        mesh_vertex(0.2f * std::cos(r), 0.25f, 0.2f * std::sin(r));
    }
    mesh_end();
    mesh_pop();
}

// A 4 x 4 texel paint of distinct colours, not filtered.
GLuint paint()
{
    unsigned char texels[4 * 4 * 3];
    for (int k = 0; k < 16; ++k) {
        texels[3 * k] = (unsigned char)(40 + 13 * k);
        texels[3 * k + 1] = (unsigned char)(255 - 11 * k);
        texels[3 * k + 2] = (unsigned char)((k % 3) * 100);
    }
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
    return t;
}

// The drawing state both ways share: a perspective eye 3 units back, the
// light from over the eye's shoulder, the paint on, back faces culled.
void begin_picture(unsigned front)
{
    glViewport(0, 0, k_px, k_px);
    glClearColor(0.0f, 0.0f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.4, 0.4, -0.4, 0.4, 1.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -3.0f);
    glRotatef(20.0f, 0.0f, 1.0f, 0.0f);
    const float pos[4] = {0.3f, 0.5f, 1.0f, 0.0f}, amb[4] = {0.2f, 0.2f, 0.2f, 1.0f}, dif[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glFrontFace(GLenum(front));
}

std::vector<unsigned char> end_picture()
{
    std::vector<unsigned char> px(size_t(k_px) * k_px * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, k_px, k_px, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    return px;
}

}  // namespace

class Mesh : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (testkit::open_bare_window()) OGL_get_multitex_entry_points();
    }
    static void TearDownTestSuite() { plat_window_close(); }
    void SetUp() override { NEED_WINDOW(testkit::open_bare_window()); }
};

// Taken as a mesh under either front face and drawn in the frame it was
// taken in, the shape shows what OpenGL draws from the same calls: the same
// faces culled, the same light and paint. Points moved by the program
// rather than by OpenGL may round apart: a pixel on an edge may differ, and
// a colour by a step.
TEST_F(Mesh, AShapeTakenDownDrawsAsOpenGLDrawsItsCalls)
{
    const GLuint tex = paint();
    for (unsigned front : {unsigned(GL_CCW), unsigned(GL_CW)}) {
        SCOPED_TRACE(front == GL_CCW ? "counter-clockwise fronts" : "clockwise fronts");
        begin_picture(front);
        shape();
        const std::vector<unsigned char> direct = end_picture();

        begin_picture(front);
        mesh_struct m;
        mesh_take_begin(1);
        EXPECT_TRUE(mesh_taking());
        shape();
        mesh_take_end(m);
        EXPECT_FALSE(mesh_taking());
        EXPECT_EQ(mesh_front_face_now(), front) << "the caller's front face is left as it was";
        mesh_draw(m);
        const std::vector<unsigned char> taken = end_picture();

        int drawn = 0, apart = 0;
        for (size_t i = 0; i < direct.size(); i += 3) {
            // the cleared ground, as in the corner
            const bool ground = direct[i] == direct[0] && direct[i + 1] == direct[1] && direct[i + 2] == direct[2];
            if (!ground) ++drawn;
            int d = 0;
            for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(direct[i + k]) - int(taken[i + k])));
            if (d > 2) ++apart;
        }
        EXPECT_GT(drawn, 1500) << "the shape is drawn";
        EXPECT_LT(drawn, 12000) << "and not over the whole picture";
        EXPECT_LT(apart, drawn / 200) << "pixels apart beyond a rounding";
    }
    glDeleteTextures(1, &tex);
}
