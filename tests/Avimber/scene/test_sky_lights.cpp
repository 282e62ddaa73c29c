// The lights and fog the sky step leaves in OpenGL, read back from a real
// context: the landing lights' spot cones with their beam set under the
// view's rotations alone (so the world translation does not turn it), and
// the fog range and light-0 strengths of the dome step at sea level.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "SCN_SKY.h"
#include "shellkit.h"

namespace {

constexpr float k_d2r = float(kq_degtorad);

class SkyLights : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        init_con_constants();
        std::memset(flt, 0, sizeof flt);
        std::memset(&pln[0], 0, sizeof pln[0]);
        std::memset(&atm, 0, sizeof atm);
        std::memset(&scn, 0, sizeof scn);
        std::memset(&msc, 0, sizeof msc);
        mnw.planet = 0;
        rgb_gload = 1.0f;
        vis_max_ter_mtrs[0] = vis_max_ter_nm[0] * 1852.0f;
        con.view_ele = 0.0f;
        con.view_xyz[0] = con.view_xyz[1] = con.view_xyz[2] = 0.0f;
        con.view_the = con.view_psi = con.view_phi = 0.0f;
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void TearDown() override { OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1); }
};

void spot_direction(GLenum light, float* d)
{
    GLfloat v[4] = {0, 0, 0, 0};
    glGetLightfv(light, GL_SPOT_DIRECTION, v);
    for (int k = 0; k < 3; ++k) d[k] = v[k];
}

TEST_F(SkyLights, LandingLightsAreSpotsAlongTheAircraftsAxis)
{
    flt[0].lan_lite = 1;
    flt[0].x = 10.0f;
    flt[0].y = 20.0f;
    flt[0].z = 30.0f;
    // the world matrix the dome leaves: a translation only
    glTranslatef(-100.0f, 0.0f, 0.0f);
    struct row { float view_the, view_psi, the, psi, tilt; float dx, dy, dz; };
    const float s10 = std::sin(10.0f * k_d2r), c10 = std::cos(10.0f * k_d2r);
    const row rows[] = {
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f},           // straight ahead
        {5.0f, 0.0f, 5.0f, 0.0f, -10.0f, 0.0f, -s10, -c10},          // aimed 10 degrees down
        {0.0f, 90.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f},          // looking 90 degrees right of the nose
        {20.0f, 30.0f, 20.0f, 30.0f, 0.0f, 0.0f, 0.0f, -1.0f},       // the view follows the aircraft
    };
    for (const row& r : rows) {
        con.view_the = r.view_the;
        con.view_psi = r.view_psi;
        flt[0].the = r.the;
        flt[0].psi = r.psi;
        pln[0].lanlite_the = r.tilt;
        sky_landing_lights();
        for (GLenum l : {GLenum(GL_LIGHT1), GLenum(GL_LIGHT2)}) {
            float d[3];
            spot_direction(l, d);
            EXPECT_NEAR(d[0], r.dx, 1e-4f) << r.view_psi << " " << r.tilt;
            EXPECT_NEAR(d[1], r.dy, 1e-4f) << r.view_psi << " " << r.tilt;
            EXPECT_NEAR(d[2], r.dz, 1e-4f) << r.view_psi << " " << r.tilt;
        }
    }
    // the source sits at the aircraft in world coordinates
    GLfloat pos[4];
    glGetLightfv(GL_LIGHT1, GL_POSITION, pos);
    EXPECT_NEAR(pos[0], 10.0f - 100.0f, 1e-3f);
    EXPECT_NEAR(pos[1], 20.0f, 1e-3f);
    EXPECT_NEAR(pos[2], 30.0f, 1e-3f);
    EXPECT_EQ(pos[3], 1.0f);
    GLfloat v = 0;
    glGetLightfv(GL_LIGHT1, GL_SPOT_CUTOFF, &v);
    EXPECT_EQ(v, 3.0f);
    glGetLightfv(GL_LIGHT2, GL_SPOT_CUTOFF, &v);
    EXPECT_EQ(v, 6.0f);
    glGetLightfv(GL_LIGHT2, GL_LINEAR_ATTENUATION, &v);
    EXPECT_FLOAT_EQ(v, 0.05f);
    glGetLightfv(GL_LIGHT1, GL_SPOT_EXPONENT, &v);
    EXPECT_EQ(v, 1.0f);
    // switched off: the lights are left alone
    flt[0].lan_lite = 0;
    flt[0].x = 999.0f;
    sky_landing_lights();
    glGetLightfv(GL_LIGHT1, GL_POSITION, pos);
    EXPECT_NEAR(pos[0], 10.0f - 100.0f, 1e-3f);
}

TEST_F(SkyLights, FogRangeAndSunLightAtSeaLevel)
{
    for (int p = 0; p < CON_SKY_DIM; ++p)
        for (int c = 0; c < 3; ++c) {
            con.raw_lit_color[p][0][c] = 0.5f;  // ambient
            con.raw_lit_color[p][1][c] = 1.0f;  // direct
        }
    atm.vis_rep = 20000.0f;
    atm.vis_frm_rat = 1.0f;
    for (int k = 0; k < 2; ++k) {
        atm.base_h_MSL[k] = 90000.0f;
        atm.tops_h_MSL[k] = 91000.0f;
    }
    msc.time_zulu = 12.0f * 3600.0f;  // noon at longitude 0
    msc.day_of_year = 172;
    struct row { float pitch, near, far; };
    // sea level: far = terrain visibility x cos(pitch limited to 45 degrees),
    // near = far x (0.75 - 0.25) at a far of 10 km or more
    const float c45 = std::cos(45.0f * k_d2r);
    for (const row& r : {row{0.0f, 10000.0f, 20000.0f}, row{60.0f, 10000.0f * c45, 20000.0f * c45}}) {
        con.view_the = r.pitch;
        sky_cloud_bands();
        sky_effective_visibility(0);
        sky_sun_and_colors(1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        sky_dome_light_fog(2000.0f);
        GLfloat fs = 0, fe = 0;
        glGetFloatv(GL_FOG_START, &fs);
        glGetFloatv(GL_FOG_END, &fe);
        EXPECT_NEAR(fs, r.near, 1.0f) << r.pitch;
        EXPECT_NEAR(fe, r.far, 1.0f) << r.pitch;
    }
    // light 0: ambient 0.3 and direct 0.7 of their colours at sea level
    GLfloat amb[4], dif[4];
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    EXPECT_NEAR(amb[0], 0.5f * 0.3f, 1e-4f);
    EXPECT_NEAR(dif[1], 1.0f * 0.7f, 1e-4f);
    EXPECT_EQ(amb[3], 1.0f);
}

}  // namespace
