// The land-use objects around KSBD in the simulator brought up in this
// process: the data kit's scatter files loaded with the region's textures and
// their objects built; by day the scatter at density 5 changes the picture
// below the horizon against density 0 (houses, trees, forests); at night
// the street, window and vehicle lights add bright pixels; the trainer set
// down over a parking deck's landable roof stands on it; an object's roof
// turns by its heading and faces up; a chimney smokes on the 2 s tick. The
// pictures are kept in the test's working folder (autogen_*.BMP).
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <string>

#include "INITNAV_scenery.h"
#include "KQ_GRAPH.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "SCN_CARS.h"
#include "SCN_CUS-SCATTER.h"
#include "glkit.h"
#include "sim_harness.h"

namespace {

constexpr int k_w = 1024, k_h = 768;

glkit::picture shot(const std::string& name)
{
    glkit::picture p = glkit::grab(k_w, k_h);
    p.save(name);
    return p;
}

// Pixels of the view through the windscreen (rows 30 to 250 from the top,
// above the panel) that differ between a and b by more than 30 in any
// channel.
int differing(const glkit::picture& a, const glkit::picture& b)
{
    int n = 0;
    for (int y = k_h - 250; y < k_h - 30; ++y)
        for (int x = 0; x < k_w; ++x) {
            const unsigned char* p = a.pixel(x, y);
            const unsigned char* q = b.pixel(x, y);
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(p[c]) - int(q[c])) > 30) {
                    ++n;
                    break;
                }
        }
    return n;
}

int bright(const glkit::picture& a)
{
    int n = 0;
    for (int y = 0; y < k_h; ++y)
        for (int x = 0; x < k_w; ++x) {
            const unsigned char* p = a.pixel(x, y);
            if (p[0] + p[1] + p[2] > 450) ++n;
        }
    return n;
}

void time_of_day(float hours_local)
{
    sim_harness::midsummer_at(hours_local);
}

class AutogenView : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sim_harness::start(); }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start());
        for (int k = 0; k < 2; ++k) atm.cld_type[k] = 0;
        set.draw_objects = 1;
        set.autogen_dist = 20;
        glDisable(GL_CULL_FACE);
    }
};

// The scatter slot of a land-use texture named `file` (its path holds it).
int slot_of(const char* file)
{
    for (int t = 0; t < SPE_TEX_DIM; ++t)
        if (std::strstr(con.tex_path_INRAM[t], file)) return t;
    return -1;
}

}  // namespace

TEST_F(AutogenView, ScatterFilesOfTheRegionsTexturesAreLoaded)
{
    const int town = slot_of(":urban0_000"), forest = slot_of(":forest0_000"), farm = slot_of(":crops0_000");
    ASSERT_GE(town, 0);
    ASSERT_GE(forest, 0);
    EXPECT_EQ(spe.obj_max[town], 13);
    EXPECT_EQ(spe.roa_max[town], 4);
    EXPECT_EQ(spe.roa_sp1[town][3], 0);
    EXPECT_EQ(spe.lit_max[town], 16);
    EXPECT_EQ(spe.car_max[town], 16);
    EXPECT_EQ(spe.for_max[forest], 8);
    EXPECT_EQ(spe.tre_max[forest], 60);
    if (farm >= 0) {
        EXPECT_EQ(spe.obj_max[farm], 3);
    }
    // the houses with their alternative, built one after the other
    const int a = spe.obj_index1[town][0], b = spe.obj_index2[town][0];
    ASSERT_GE(a, 0);
    EXPECT_EQ(b, a + 1);
    EXPECT_NE(std::strstr(obj_path[a], "house1.obj"), nullptr);
    EXPECT_NE(std::strstr(obj_path[b], "house2.obj"), nullptr);
    EXPECT_TRUE(obj_has_poly[a] && obj_has_strip[a] && obj_has_point[a]);
}

TEST_F(AutogenView, DaySceneShowsTheScatter)
{
    time_of_day(12.0f);
    set.autogen_density = 0;
    sim_harness::frames(3);
    const glkit::picture off = shot("autogen_day_0.BMP");
    set.autogen_density = 5;
    sim_harness::frames(3);
    const glkit::picture on = shot("autogen_day_5.BMP");
    EXPECT_GT(differing(on, off), 2000);
    // vehicles were offered: the parked and moving cars of the town cells
    EXPECT_GT(car_max_index, 0);
}

TEST_F(AutogenView, NightLightsAndMovingCars)
{
    time_of_day(0.5f);
    set.autogen_density = 0;
    sim_harness::frames(3);
    const glkit::picture off = shot("autogen_night_0.BMP");
    ASSERT_GT(scn.lite_rat_on, 0.5f);
    set.autogen_density = 5;
    // the road vehicles move from frame to frame
    const int town = slot_of(":urban0_000");
    ASSERT_GE(town, 0);
    const float r0 = spe.act_ratio[town][0];
    const int a0 = spe.act_road[town][0];
    sim_harness::frames(3);
    const glkit::picture on = shot("autogen_night_5.BMP");
    EXPECT_TRUE(spe.act_ratio[town][0] != r0 || spe.act_road[town][0] != a0);
    EXPECT_GT(bright(on), bright(off) + 100);
    int moving = 0;
    for (int e = 0; e < car_max_index; ++e) moving += car_moving[e];
    EXPECT_GT(moving, 0);
}

TEST_F(AutogenView, TrainerStandsOnALandableRoof)
{
    time_of_day(12.0f);
    set.autogen_density = 0;
    const std::string path = std::string(aut_obj_path) + "garage.obj";
    const int o = build_obs(flt[0].x, flt[0].z, 0.0f, 0.0f, path.c_str(), 8, 0, 0);
    ASSERT_GE(o, 0);
    const int m = mnw.mas_max;
    const float ground = mas_xyzpsi[m][1];
    // set down 2 m over the roof, still
    flt[0].y = ground + 14.0f;
    flt[0].double_y = flt[0].y;
    flt[0].vx = flt[0].vy = flt[0].vz = 0.0f;
    sim_harness::frames(60);
    shot("autogen_roof.BMP");
    EXPECT_EQ(env.on_obj, 1);
    EXPECT_EQ(env.surf_type, 110);
    EXPECT_NEAR(env.obj_y_top, ground + 12.0f, 0.01f);
    EXPECT_GT(flt[0].y, ground + 12.0f);
    EXPECT_LT(flt[0].y, ground + 15.0f);
    EXPECT_NEAR(flt[0].vy, 0.0f, 0.5f);
    // resting on its gear on the roof
    EXPECT_NEAR(flt[0].y - env.obj_y_top, pln[0].h_eqlbm, 0.3f);
}

TEST_F(AutogenView, ObjectPolygonsTurnByTheirHeadingAndFaceUp)
{
    // a roof quadrilateral 10 to 20 m east of its object's origin, 2 m wide,
    // as a box's roof is stored (north-east, south-east, south-west,
    // north-west), drawn from straight above: screen x east, up north
    const int o = mnw.obj_max + 1, p = mnw.pol_max + 1;
    ASSERT_LT(o, OBJ_WRL_DIM);
    ASSERT_LT(p, POL_WRL_DIM);
    obj_has_poly[o] = 1;
    obj_has_strip[o] = obj_has_line[o] = obj_has_point[o] = 0;
    obj_lo_ind[o] = obj_hi_ind[o] = p;
    obj_tex1[o] = obj_tex2[o] = 0;
    pol_typ[p] = 4;
    const float v[4][3] = {{20, 0, -1}, {20, 0, 1}, {10, 0, 1}, {10, 0, -1}};
    std::memcpy(pol_xyz[p][0][0], v[0], sizeof v[0]);
    std::memcpy(pol_xyz[p][0][1], v[1], sizeof v[1]);
    std::memcpy(pol_xyz[p][1][1], v[2], sizeof v[2]);
    std::memcpy(pol_xyz[p][1][0], v[3], sizeof v[3]);
    const float up[3] = {0, 1, 0};
    std::memcpy(pol_nrm_rgb[p][0], up, sizeof up);
    const int keep_max = mnw.obj_max;
    mnw.obj_max = o;

    // 200 x 200 pixels over 100 m: 2 pixels a metre, the origin in the middle
    auto draw = [&](float psi) {
        glViewport(0, 0, 200, 200);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-50, 50, -50, 50, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);  // looking down: screen up is north (-z)
        OGL_setstate(0, 0, 5, 7, 9, 11, 13);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        lite_mapping = 0;
        plot_an_obj_polys(o, 0.0f, 0.0f, 0.0f, psi);
        glDisable(GL_CULL_FACE);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        return glkit::grab(200, 200);
    };
    auto lit = [](const glkit::picture& pic, float east, float north) {
        return pic.pixel(100 + int(2 * east), 100 + int(2 * north))[0] > 128;
    };
    const glkit::picture east = draw(0.0f), south = draw(90.0f), north = draw(-90.7f);
    mnw.obj_max = keep_max;
    // heading 0: east of the origin; 90: turned clockwise to the south;
    // -90.7: to the north; the roof faces up (clockwise from above)
    EXPECT_TRUE(lit(east, 15, 0));
    EXPECT_FALSE(lit(east, 0, -15));
    EXPECT_TRUE(lit(south, 0, -15));
    EXPECT_FALSE(lit(south, 15, 0));
    EXPECT_TRUE(lit(north, 0, 15));
    EXPECT_FALSE(lit(north, 0, -15));
}

TEST_F(AutogenView, ChimneySmokesOnTheTwoSecondTick)
{
    // a smoke source (kind 6) at 25 m on an object at (100, 50, 200) turned
    // by 90 degrees: its drawn corners south-west (5, -2), north-west (5, -4),
    // north-east (7, -4), south-east (7, -2); the puff rises from the middle
    // of the first and third, (6, 25, -3), turned to (103, 75, 206)
    const int o = mnw.obj_max + 1, p = mnw.pol_max + 1;
    ASSERT_LT(o, OBJ_WRL_DIM);
    obj_has_poly[o] = 1;
    obj_has_strip[o] = obj_has_line[o] = obj_has_point[o] = 0;
    obj_lo_ind[o] = obj_hi_ind[o] = p;
    pol_typ[p] = 6;
    const float v[4][3] = {{7, 25, -4}, {7, 25, -2}, {5, 25, -2}, {5, 25, -4}};
    std::memcpy(pol_xyz[p][0][0], v[0], sizeof v[0]);
    std::memcpy(pol_xyz[p][0][1], v[1], sizeof v[1]);
    std::memcpy(pol_xyz[p][1][1], v[2], sizeof v[2]);
    std::memcpy(pol_xyz[p][1][0], v[3], sizeof v[3]);
    const int keep_max = mnw.obj_max;
    mnw.obj_max = o;
    auto puffs_here = [] {
        int n = 0, found = -1;
        for (int s = 0; s < SCN_PUFF_DIM; ++s)
            if (scn.s_color[s] == 21 && std::fabs(scn.s_x[s] - 103.0f) < 1e-3f && std::fabs(scn.s_z[s] - 206.0f) < 1e-3f &&
                scn.s_age[s] < scn.s_agemax[s]) {
                ++n;
                found = s;
            }
        return std::make_pair(n, found);
    };
    lite_mapping = 0;
    mnw.puff05 = 0;
    plot_an_obj_polys(o, 100.0f, 50.0f, 200.0f, 90.0f);
    EXPECT_EQ(puffs_here().first, 0);
    mnw.puff05 = 1;
    plot_an_obj_polys(o, 100.0f, 50.0f, 200.0f, 90.0f);
    mnw.puff05 = 0;
    mnw.obj_max = keep_max;
    const auto [n, s] = puffs_here();
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(scn.s_y[s], 75.0f, 1e-3f);
    EXPECT_NEAR(scn.s_miny[s], 75.0f, 1e-3f);
    // rising at a tenth of the source's height, as large, living 30 s
    EXPECT_NEAR(scn.s_vy[s], 2.5f, 2.5f * 0.15f + 1e-3f);
    EXPECT_NEAR(scn.s_size[s], 2.5f, 2.5f * 0.15f + 1e-3f);
    EXPECT_NEAR(scn.s_agemax[s], 30.0f, 30.0f * 0.15f + 1e-3f);
}
