// The placed objects in the simulator brought up in this process, drawn by
// the scene's object pass: objects of one texture go to the renderer
// together, each texture bound once in the pass however the objects of two
// textures alternate in the list, and every object is still drawn (read back
// from above). The picture is kept in the test's working folder
// ("object_batches.BMP").
//
// Link-time wrap: glBindTexture
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <map>

#include "KQ_GRAPH.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "KQ_VIEW_CONE.h"
#include "Kq_MNW.h"
#include "SCN_CUS-SCATTER.h"
#include "glkit.h"
#include "sim_harness.h"

namespace {

bool recording = false;
std::map<GLuint, int> binds;  // texture name: times bound while recording

}  // namespace

extern "C" void __real_glBindTexture(GLenum target, GLuint texture);
extern "C" void __wrap_glBindTexture(GLenum target, GLuint texture)
{
    if (recording) ++binds[texture];
    __real_glBindTexture(target, texture);
}

namespace {

class ObjectBatches : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sim_harness::start(); }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override { NEED_WINDOW(sim_harness::start()); }
};

}  // namespace

TEST_F(ObjectBatches, ObjectsOfOneTextureAreBoundOnceAndAllDrawn)
{
    for (int k = 0; k < 2; ++k) atm.cld_type[k] = 0;
    sim_harness::midsummer_at(12.0f);
    set.draw_objects = 1;
    set.autogen_density = 0;
    init_flt_0(208, 201);
    sim_harness::frames(2);

    // two objects of one roof quad 20 m square each, on the buildings' and
    // the surfaces' textures
    const int tex[2] = {125, 128};
    const int o0 = mnw.obj_max + 1, p0 = mnw.pol_max + 1;
    ASSERT_LT(o0 + 1, OBJ_WRL_DIM);
    ASSERT_LT(p0 + 1, POL_WRL_DIM);
    for (int k = 0; k < 2; ++k) {
        const int o = o0 + k, p = p0 + k;
        obj_has_poly[o] = 1;
        obj_has_strip[o] = obj_has_line[o] = obj_has_point[o] = 0;
        obj_lo_ind[o] = obj_hi_ind[o] = p;
        obj_tex1[o] = obj_tex2[o] = tex[k];
        pol_typ[p] = 4;
        const float v[4][3] = {{10, 0, -10}, {10, 0, 10}, {-10, 0, 10}, {-10, 0, -10}};
        std::memcpy(pol_xyz[p][0][0], v[0], sizeof v[0]);
        std::memcpy(pol_xyz[p][0][1], v[1], sizeof v[1]);
        std::memcpy(pol_xyz[p][1][1], v[2], sizeof v[2]);
        std::memcpy(pol_xyz[p][1][0], v[3], sizeof v[3]);
        const float st[4][2] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
        std::memcpy(pol_st[p][0][0], st[0], sizeof st[0]);
        std::memcpy(pol_st[p][0][1], st[1], sizeof st[1]);
        std::memcpy(pol_st[p][1][1], st[2], sizeof st[2]);
        std::memcpy(pol_st[p][1][0], st[3], sizeof st[3]);
        const float up[3] = {0, 1, 0};
        std::memcpy(pol_nrm_rgb[p][0], up, sizeof up);
    }
    // six places in view 150 m from the eye, 30 m apart, the two objects
    // taking turns
    set_cone(1000.0f);
    float spot[6][2];
    int found = 0;
    for (int a = 0; a < 360 && found < 6; a += 2) {
        const float r = float(a) * 3.14159265f / 180.0f;
        const float x = con.view_xyz[0] + 150.0f * std::sin(r), z = con.view_xyz[2] - 150.0f * std::cos(r);
        if (!in_cone(x, z)) continue;
        if (found > 0 && std::hypot(x - spot[found - 1][0], z - spot[found - 1][1]) < 30.0f) continue;
        spot[found][0] = x;
        spot[found][1] = z;
        ++found;
    }
    set_cone(0.0f);
    ASSERT_EQ(found, 6);
    const int keep_obj = mnw.obj_max, keep_mas = mnw.mas_max, m0 = mnw.mas_max + 1;
    ASSERT_LT(m0 + 5, MAS_WRL_DIM);
    const float y = flt[0].y;
    for (int k = 0; k < 6; ++k) {
        mas_obj[m0 + k] = o0 + k % 2;
        mas_xyzpsi[m0 + k][0] = spot[k][0];
        mas_xyzpsi[m0 + k][1] = y;
        mas_xyzpsi[m0 + k][2] = spot[k][1];
        mas_xyzpsi[m0 + k][3] = 0.0f;
    }
    mnw.obj_max = o0 + 1;
    mnw.mas_max = m0 + 5;

    // from straight above, 2 pixels a metre around the places' middle
    float cx = 0.0f, cz = 0.0f;
    for (const auto& s : spot) {
        cx += s[0] / 6.0f;
        cz += s[1] / 6.0f;
    }
    glViewport(0, 0, 400, 400);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-100, 100, -100, 100, -10000, 10000);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);  // looking down: screen up is north (-z)
    glTranslatef(-cx, -y, -cz);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    binds.clear();
    recording = true;
    plot_cus_spec();
    recording = false;
    glDisable(GL_FOG);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    const glkit::picture pic = glkit::grab(400, 400);
    pic.save("object_batches.BMP");
    mnw.obj_max = keep_obj;
    mnw.mas_max = keep_mas;

    EXPECT_EQ(binds[GLuint(tex[0])], 1);
    EXPECT_EQ(binds[GLuint(tex[1])], 1);
    // each roof's middle is drawn (not the cleared black)
    for (const auto& s : spot) {
        const int px = 200 + int(std::lround(2.0f * (s[0] - cx))), py = 200 - int(std::lround(2.0f * (s[1] - cz)));
        const unsigned char* c = pic.pixel(px, py);
        ASSERT_NE(c, nullptr) << px << " " << py;
        EXPECT_GT(c[0] + c[1] + c[2], 30) << "the roof at " << s[0] << " " << s[1];
    }
}
