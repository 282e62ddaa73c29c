// Smoke puffs, fires, flow trails and wakes under a real OpenGL context, with
// what they draw caught in feedback mode: the pool's slot search, the spray
// puff hidden until it reaches its floor, the floor lift and sideways
// spread, the calm-wind drift, a water load putting out fires, the fire
// animation, the trail's first cross-section after a gap, the wake cut by a
// jump, the user's wake ending off the water or on a deck, and what pausing
// stops.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PUFFS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "KQ_VIEW_CONE.h"
#include "Kq_MNW.h"
#include "SCN_PUFFS.h"
#include "glfeed.h"
#include "scenery_fixture.h"
#include "shellkit.h"

namespace {

constexpr float k_d2r = float(kq_degtorad);

void view(float psi, float the)
{
    con.view_psi = psi;
    con.view_the = the;
    con.view_phi = 0.0f;
    con.sin_view_psi = std::sin(psi * k_d2r);
    con.cos_view_psi = std::cos(psi * k_d2r);
    con.sin_view_the = std::sin(the * k_d2r);
    con.cos_view_the = std::cos(the * k_d2r);
}

// A wide cone: every ground point of the region is seen.
void wide_cone()
{
    const float L = 1.0e6f;
    x0_cone = -L, z0_cone = L;
    x1_cone = -L, z1_cone = -L;
    x2_cone = L, z2_cone = -L;
    x3_cone = L, z3_cone = L;
}

int live_count()
{
    int n = 0;
    for (int i = 0; i < SCN_PUFF_DIM; ++i) n += scn.s_age[i] > 0.0f && scn.s_age[i] < scn.s_agemax[i];
    return n;
}

class Puffs : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        scenery::flat_region(33, -119);
        std::memset(&scn, 0, sizeof scn);
        std::memset(&atm, 0, sizeof atm);
        std::memset(flt, 0, sizeof flt);
        std::memset(&pln[0], 0, sizeof pln[0]);
        std::memset(&pln[1], 0, sizeof pln[1]);
        env.on_carr = env.on_frig = env.on_obj = 0;
        env.local_y_cg = -1.0e5f;
        mnw.prd = 0.1f;
        mnw.paused = 0;
        mnw.puff05 = 0;
        mnw.mag_var = 0.0f;
        rgb_gload = 1.0f;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
        view(0.0f, 0.0f);
        con.view_xyz[0] = con.view_xyz[1] = con.view_xyz[2] = 0.0f;
        atm.vis_ter = 20000.0f;
        wide_cone();
        // the scene seen straight down the z axis, 40 km across
        glViewport(0, 0, 256, 256);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-20000.0, 20000.0, -20000.0, 20000.0, -1.0e6, 1.0e6);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void TearDown() override { OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1); }

    static int drawn_puffs()
    {
        return int(glfeed::quads(glfeed::capture([] { plot_puffs(); })));
    }
};

// Runs first in this program: the cursor starts at 0 and moves before the test.
TEST_F(Puffs, FirstPuffTakesSlotOneAndFullPoolTakesTwoBeyondTheStart)
{
    spawn_puff(10.0f, 20.0f, 30.0f, 1.0f, 2.0f, 3.0f, -5.0f, 4.0f, 2.0f, 8.0f, 33, 0.7f, 1);
    EXPECT_EQ(scn.s_age[0], 0.0f);
    ASSERT_FLOAT_EQ(scn.s_age[1], 0.01f);
    EXPECT_EQ(scn.s_x[1], 10.0f);
    EXPECT_EQ(scn.s_z[1], 30.0f);
    EXPECT_EQ(scn.s_miny[1], -5.0f);
    EXPECT_EQ(scn.s_color[1], 33);
    EXPECT_EQ(scn.s_isrev[1], 1);
    EXPECT_FLOAT_EQ(scn.s_alpha[1], 0.7f);
    // one factor for the three velocity components, within 15 %
    const float r = scn.s_vx[1] / 1.0f;
    EXPECT_GE(r, 0.85f);
    EXPECT_LE(r, 1.15f);
    EXPECT_NEAR(scn.s_vy[1], 2.0f * r, 1e-5f);
    EXPECT_NEAR(scn.s_vz[1], 3.0f * r, 1e-5f);
    EXPECT_GE(scn.s_size[1], 0.85f * 4.0f);
    EXPECT_LE(scn.s_size[1], 1.15f * 4.0f);
    EXPECT_GE(scn.s_dsize[1], 0.1f * 4.0f * 2.0f);  // from the size asked for, not the drawn one
    EXPECT_LE(scn.s_dsize[1], 0.2f * 4.0f * 2.0f);
    EXPECT_GE(scn.s_agemax[1], 0.85f * 8.0f);
    EXPECT_LE(scn.s_agemax[1], 1.15f * 8.0f);

    // every slot alive: the slot two beyond the cursor's start (1) is taken
    for (int i = 0; i < SCN_PUFF_DIM; ++i) {
        scn.s_age[i] = 1.0f;
        scn.s_agemax[i] = 10.0f;
        scn.s_x[i] = -1.0f;
    }
    spawn_puff(77.0f, 0, 0, 0, 0, 0, 0, 1, 1, 5, 0, 1, 0);
    for (int i = 0; i < SCN_PUFF_DIM; ++i) EXPECT_EQ(scn.s_x[i], i == 3 ? 77.0f : -1.0f) << i;
    // a free slot further on is found from there
    scn.s_age[9] = 20.0f;
    spawn_puff(88.0f, 0, 0, 0, 0, 0, 0, 1, 1, 5, 0, 1, 0);
    EXPECT_EQ(scn.s_x[9], 88.0f);
}

TEST_F(Puffs, SprayIsHiddenUntilItTouchesItsFloor)
{
    spawn_puff(0.0f, 100.0f, 0.0f, 0, 0, 0, 0.0f, 2.0f, 0.1f, 50.0f, 35, 1.0f, 0);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(drawn_puffs(), 0);
    int i = 0;
    while (scn.s_color[i] != 35) ++i;
    // brought down below its floor: lifted, made ordinary smoke, then drawn
    scn.s_y[i] = -1.0f;
    EXPECT_EQ(drawn_puffs(), 0);
    EXPECT_EQ(scn.s_color[i], 0);
    EXPECT_NEAR(scn.s_y[i], scn.s_miny[i] + scn.s_size[i], 1e-4f);
    const glfeed::caught c = glfeed::capture([] { plot_puffs(); });
    ASSERT_EQ(glfeed::quads(c), 1u);
    EXPECT_NEAR(c.polys[0][0].r, col_rgb[0][0], 0.01f);
}

TEST_F(Puffs, APuffBelowItsFloorIsLiftedAndSpreads)
{
    atm.wind_vx = 20.0f;  // a real wind: no calm-wind drift
    spawn_puff(0.0f, 0.0f, 0.0f, 0.0f, 3.0f, 0.0f, 10.0f, 2.0f, 1.0f, 50.0f, 0, 1.0f, 0);
    int i = 0;
    while (!(scn.s_age[i] > 0.0f && scn.s_age[i] < scn.s_agemax[i])) ++i;
    const float vy_braked = scn.s_vy[i] * (1.0f - 3.0f * mnw.prd);
    plot_puffs();
    EXPECT_FLOAT_EQ(scn.s_y[i], 10.0f + scn.s_size[i]);
    // the vertical speed turned sideways in one direction, a small rise kept
    EXPECT_NEAR(pythag(scn.s_vx[i], scn.s_vz[i]), vy_braked, 2e-3f);
    EXPECT_FLOAT_EQ(scn.s_vy[i], 2.0f * scn.s_dsize[i] * mnw.prd);
}

TEST_F(Puffs, CalmWindDriftsFourMetresASecondAwayFromTheWindDirection)
{
    struct row {
        float wind_vx, wind_vy, wnddir, dx, dy, dz;
    };
    const row table[] = {
        {0.0f, 0.5f, 0.0f, 0.0f, 0.05f, 0.4f},     // from the north: toward +z, wind_vy kept
        {0.0f, 0.0f, 90.0f, -0.4f, 0.0f, 0.0f},    // from the east: toward -x
        {2.0f, 0.0f, 180.0f, 0.0f, 0.0f, -0.4f},   // 2 m/s counts as calm
        {10.0f, 0.0f, 180.0f, 1.0f, 0.0f, 0.0f},   // a real wind carries it
    };
    for (const row& r : table) {
        std::memset(scn.s_age, 0, sizeof scn.s_age);
        std::memset(scn.s_agemax, 0, sizeof scn.s_agemax);
        atm.wind_vx = r.wind_vx;
        atm.wind_vy = r.wind_vy;
        atm.wnddir[0] = r.wnddir;
        spawn_puff(100.0f, 500.0f, 200.0f, 0, 0, 0, -1000.0f, 2.0f, 0.1f, 50.0f, 0, 1.0f, 0);
        int i = 0;
        while (!(scn.s_age[i] > 0.0f && scn.s_age[i] < scn.s_agemax[i])) ++i;
        plot_puffs();
        EXPECT_NEAR(scn.s_x[i] - 100.0f, r.dx, 1e-3f) << r.wnddir;
        EXPECT_NEAR(scn.s_y[i] - 500.0f, r.dy, 1e-3f) << r.wnddir;
        EXPECT_NEAR(scn.s_z[i] - 200.0f, r.dz, 1e-3f) << r.wnddir;
    }
}

TEST_F(Puffs, AWaterLoadPutsOutFireZeroAndFireNineOnIt)
{
    scn.fire_avail = 1;
    for (int f = 0; f < SCN_FIRE_DIM; ++f) scn.fire_on[f] = 1;
    scn.firexyz[0][0] = 1000.0f;
    scn.firexyz[0][2] = -2000.0f;
    atm.wnddir[0] = 0.0f;  // from the north: the line runs east
    plot_fires();
    EXPECT_EQ(scn.firexyz[9][0], scn.firexyz[0][0]);
    EXPECT_EQ(scn.firexyz[9][2], scn.firexyz[0][2]);
    for (int f = 1; f <= 8; ++f) {
        EXPECT_GE(scn.firexyz[f][0] - scn.firexyz[0][0], 10.0f - 0.01f) << f;
        EXPECT_LE(scn.firexyz[f][0] - scn.firexyz[0][0], 490.0f + 0.01f) << f;
        EXPECT_LE(std::fabs(scn.firexyz[f][2] - scn.firexyz[0][2]), 40.0f + 0.01f) << f;
    }
    EXPECT_GE(scn.firexyz[8][0] - scn.firexyz[0][0], 410.0f - 0.01f);
    // the load 95 m west of fire 0: fires 1..8 lie at least 105 m away
    mnw.prd = 0.01f;
    const float* f0 = scn.firexyz[0];
    spawn_puff(f0[0] - 95.0f, f0[1], f0[2], 0, 0, 0, -99999.0f, 1.0f, 1.0f, 10.0f, 17, 1.0f, 0);
    plot_puffs();
    for (int f = 0; f < SCN_FIRE_DIM; ++f) EXPECT_EQ(scn.fire_on[f], (f == 0 || f == 9) ? 0 : 1) << f;

    // all out: no flame drawn, smoke still every 2 s
    for (int f = 0; f < SCN_FIRE_DIM; ++f) scn.fire_on[f] = 0;
    const int before = live_count();
    mnw.puff05 = 1;
    EXPECT_TRUE(glfeed::capture([] { plot_fires(); }).polys.empty());
    EXPECT_EQ(live_count(), before + 1);
    mnw.puff05 = 0;
}

TEST_F(Puffs, FireAnimationRunsTwelveFramesAtTenASecond)
{
    struct row {
        float t;
        long frame;
    };
    for (const row& r : {row{0.0f, 0}, row{0.15f, 1}, row{1.15f, 11}, row{1.25f, 0}, row{2.0f, 8}})
        EXPECT_EQ(fire_phase(r.t), r.frame) << r.t;
    // a burning fire is one quad 70 m wide and 52.5 m high
    scn.fire_on[0] = 1;
    scn.firexyz[0][0] = 0.0f;
    scn.firexyz[0][2] = 0.0f;
    glViewport(0, 0, 400, 400);
    const glfeed::caught c = glfeed::capture([] { plot_fires(); });
    ASSERT_GE(c.polys.size(), 1u);
    float xlo = 1e9f, xhi = -1e9f, ylo = 1e9f, yhi = -1e9f;
    for (const glfeed::vertex& v : c.polys[0]) {
        xlo = std::fmin(xlo, v.x), xhi = std::fmax(xhi, v.x);
        ylo = std::fmin(ylo, v.y), yhi = std::fmax(yhi, v.y);
    }
    EXPECT_NEAR((xhi - xlo) * 40000.0f / 400.0f, 70.0f, 0.5f);
    EXPECT_NEAR((yhi - ylo) * 40000.0f / 400.0f, 52.5f, 0.5f);
}

TEST_F(Puffs, UtilBillboardCorner)
{
    struct row {
        float psi, the, a, b, s, c, x, y, z;
    };
    const row table[] = {
        {0.0f, 0.0f, 1.0f, 2.0f, 0.0f, 1.0f, 1.0f, 2.0f, 0.0f},    // facing along z: a across, b up
        {90.0f, 0.0f, 1.0f, 2.0f, 0.0f, 1.0f, 0.0f, 2.0f, 1.0f},   // turned: a along z
        {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, -1.0f, 0.0f},   // turned 90 in its plane
        {0.0f, 90.0f, 0.0f, 2.0f, 0.0f, 1.0f, 0.0f, 0.0f, 2.0f},   // looking up: b lies flat
    };
    for (const row& r : table) {
        view(r.psi, r.the);
        float x, y, z;
        util_xfrm_puff(r.a, r.b, &x, &y, &z, 10.0f, 20.0f, 30.0f, r.s, r.c);
        EXPECT_NEAR(x, 10.0f + r.x, 1e-5f);
        EXPECT_NEAR(y, 20.0f + r.y, 1e-5f);
        EXPECT_NEAR(z, 30.0f + r.z, 1e-5f);
    }
}

TEST_F(Puffs, TrailCrossSectionsFaceAlongTheirPredecessor)
{
    // too small: nothing
    spawn_contrail(0, 0, 0, 0, 0, 0, 0.005f, 1, 10, 1, 0);
    EXPECT_EQ(scn.cont_index[1][0], 0);
    // after a gap: along z
    pln[1].Xarm[0] = 4.0f;
    spawn_contrail(100.0f, 50.0f, 100.0f, 0, 0, 0, 1.0f, 0.5f, 10.0f, 1, 0);
    EXPECT_EQ(scn.cont_index[1][0], 1);
    EXPECT_EQ(scn.cont_inited[1][0][0], 1);
    EXPECT_FLOAT_EQ(scn.cont_sinpsi[1][0][0], 0.0f);
    EXPECT_FLOAT_EQ(scn.cont_cospsi[1][0][0], 1.0f);
    EXPECT_FLOAT_EQ(scn.cont_sinthe[1][0][0], 0.0f);
    EXPECT_FLOAT_EQ(scn.cont_rot_rate[1][0][0], -1.5f);  // a right-hand thrust point turns left
    // the next one 10 m east and 10 m up: heading -90, pitch -45
    spawn_contrail(110.0f, 60.0f, 100.0f, 0, 0, 0, 1.0f, 0.5f, 10.0f, 1, 0);
    EXPECT_NEAR(scn.cont_sinpsi[1][0][1], -1.0f, 1e-6f);
    EXPECT_NEAR(scn.cont_sinthe[1][0][1], -std::sqrt(0.5f), 1e-6f);
    EXPECT_EQ(scn.cont_inited[1][0][2], 0);
    // the user's propeller: its swirl over the blade length, by the turning sense
    pln[0].en_type[2] = 0;
    pln[0].semilen_SEG[2] = 1.5f;
    pln[0].prop_dir[2] = -1.0f;
    flt[0].POINT_side_wash[2] = -3.0f;
    spawn_contrail(0, 0, 0, 0, 0, 0, 1.0f, 0.5f, 10.0f, 0, 2);
    EXPECT_FLOAT_EQ(scn.cont_rot_rate[0][2][0], -2.0f);
    // the ring is always cut in front of the newest cross-section
    scn.cont_index[3][1] = 999;
    scn.cont_inited[3][1][0] = 1;
    spawn_contrail(0, 0, 0, 0, 0, 0, 1.0f, 0.5f, 10.0f, 3, 1);
    EXPECT_EQ(scn.cont_inited[3][1][999], 1);
    EXPECT_EQ(scn.cont_inited[3][1][0], 0);
    EXPECT_EQ(scn.cont_index[3][1], 0);
}

TEST_F(Puffs, TrailsLeavingTheRegionAreDropped)
{
    pln[0].num_engines = 1;
    atm.wind_vx = 10.0f;
    spawn_contrail(mnw.hix - 0.5f, 100.0f, 0.0f, 0, 0, 0, 0.2f, 0.1f, 50.0f, 0, 0);
    spawn_contrail(0.0f, 100.0f, 0.0f, 0, 0, 0, 0.2f, 0.1f, 50.0f, 0, 0);
    plot_contrails();
    EXPECT_EQ(scn.cont_inited[0][0][0], 0);
    EXPECT_EQ(scn.cont_inited[0][0][1], 1);
    // the corners stand about the centre at the size
    const float* c = scn.cont_xyz[0][0][1];
    const float s = scn.cont_size[0][0][1];
    for (int q = 0; q < 4; ++q) {
        const float* v = cont_xyz_vertex[0][0][1][q];
        EXPECT_NEAR(pythag(v[0] - c[0], v[1] - c[1], v[2] - c[2]), s * std::sqrt(2.0f), 1e-3f) << q;
    }
}

TEST_F(Puffs, AWakeSourceJumpingTenSpacingsStartsAFreshRibbon)
{
    // the carrier steaming east in steps of 80 m (spacing 75)
    for (int k = 1; k <= 5; ++k) plot_wake(0, 80.0f * k, 0.0f, 0.0f, 15.0f, 90.0f);
    int joined = 0;
    for (int n = 0; n < SCN_WAKE_PNT_DIM; ++n) joined += scn.connect[0][n];
    EXPECT_EQ(joined, 5);
    const int e = scn.e_base[0];
    // the lanes: edges 22.5 m to each side (starboard is +z heading east),
    // drifting in at a quarter of 15 m/s (one step of 0.1 s taken since);
    // half-widths 30, 40, 30
    EXPECT_NEAR(scn.cp[0][e][0][1], 22.5f - 0.375f, 1e-3f);
    EXPECT_NEAR(scn.cp[0][e][0][3], -3.75f, 1e-3f);
    EXPECT_NEAR(scn.cp[0][e][2][1], -22.5f + 0.375f, 1e-3f);
    EXPECT_NEAR(scn.cp[0][e][1][1], 0.0f, 1e-3f);  // the centre line stays
    EXPECT_NEAR(scn.cp[0][e][2][3], 3.75f, 1e-3f);
    EXPECT_NEAR(scn.cp[0][e][1][4], 40.0f, 1e-3f);
    EXPECT_NEAR(scn.cp[0][e][0][4], 30.0f, 1e-3f);
    EXPECT_NEAR(scn.cp[0][e][0][5], 0.0f, 1e-3f);
    // four segments of three lanes, the newest point starting none
    EXPECT_EQ(glfeed::quads(glfeed::capture([] { plot_wake(0, 400.0f, 0.0f, 0.0f, 15.0f, 90.0f); })), 12u);
    // a jump of 800 m: the ribbon starts again at the new point
    EXPECT_TRUE(glfeed::capture([] { plot_wake(0, 1200.0f, 0.0f, 0.0f, 15.0f, 90.0f); }).polys.empty());
    joined = 0;
    for (int n = 0; n < SCN_WAKE_PNT_DIM; ++n) joined += scn.connect[0][n];
    EXPECT_EQ(joined, 1);
    EXPECT_EQ(scn.connect[0][scn.e_base[0]], 1);
    // a source outside the region does nothing
    const int base = scn.e_base[0];
    plot_wake(0, mnw.hix + 500.0f, 0.0f, 0.0f, 15.0f, 90.0f);
    EXPECT_EQ(scn.e_base[0], base);
}

TEST_F(Puffs, TheUsersWakeEndsOffTheWaterOrOnADeck)
{
    flt[0].i = flt[0].j = 10;
    landuse[10][10] = 15;  // sea
    flt[0].onground_any = 1;
    plot_wake(2, 5.0f, 0.0f, 0.0f, 5.0f, 0.0f);
    plot_wake(2, 10.0f, 0.0f, 0.0f, 5.0f, 0.0f);
    EXPECT_EQ(scn.connect[2][scn.e_base[2]], 1);
    // on the carrier's deck: the ribbon ends at its newest point
    env.on_carr = 1;
    plot_wake(2, 15.0f, 0.0f, 0.0f, 5.0f, 0.0f);
    EXPECT_EQ(scn.connect[2][scn.e_base[2]], 0);
    env.on_carr = 0;
    plot_wake(2, 20.0f, 0.0f, 0.0f, 5.0f, 0.0f);
    EXPECT_EQ(scn.connect[2][scn.e_base[2]], 1);
    // airborne: nothing emitted and the ribbon ends
    flt[0].onground_any = 0;
    const int base = scn.e_base[2];
    plot_wake(2, 25.0f, 0.0f, 0.0f, 5.0f, 0.0f);
    EXPECT_EQ(scn.e_base[2], base);
    EXPECT_EQ(scn.connect[2][base], 0);
    // on dry land: nothing emitted
    flt[0].onground_any = 1;
    landuse[10][10] = 0;
    plot_wake(2, 30.0f, 0.0f, 0.0f, 5.0f, 0.0f);
    EXPECT_EQ(scn.e_base[2], base);
}

TEST_F(Puffs, PausedTrailsAndWakesStandWhilePuffsMoveOn)
{
    pln[0].num_engines = 1;
    atm.wind_vx = 10.0f;
    spawn_contrail(0.0f, 100.0f, 0.0f, 0, 0, 0, 1.0f, 0.5f, 50.0f, 0, 0);
    spawn_contrail(5.0f, 100.0f, 0.0f, 0, 0, 0, 1.0f, 0.5f, 50.0f, 0, 0);
    plot_wake(1, 100.0f, 0.0f, 0.0f, 10.0f, 0.0f);
    spawn_puff(0.0f, 100.0f, 0.0f, 0, 0, 0, -1000.0f, 2.0f, 0.1f, 50.0f, 0, 1.0f, 0);
    int i = 0;
    while (!(scn.s_age[i] > 0.0f && scn.s_age[i] < scn.s_agemax[i])) ++i;

    mnw.paused = 1;
    const float trail_x = scn.cont_xyz[0][0][0][0], trail_age = scn.cont_age[0][0][0];
    const float wake_x = scn.cp[1][scn.e_base[1]][0][0], wake_age = scn.cp[1][scn.e_base[1]][0][6];
    const float puff_x = scn.s_x[i];
    // the trails are still drawn: one cross-section joined to the next
    EXPECT_FALSE(glfeed::capture([] { plot_contrails(); }).lines.empty());
    plot_wake(1, 100.0f, 0.0f, 0.0f, 10.0f, 0.0f);
    plot_puffs();
    EXPECT_EQ(scn.cont_xyz[0][0][0][0], trail_x);
    EXPECT_EQ(scn.cont_age[0][0][0], trail_age);
    EXPECT_EQ(scn.cp[1][scn.e_base[1]][0][0], wake_x);
    EXPECT_EQ(scn.cp[1][scn.e_base[1]][0][6], wake_age);
    EXPECT_NEAR(scn.s_x[i] - puff_x, 1.0f, 1e-4f);

    mnw.paused = 0;
    plot_contrails();
    plot_wake(1, 100.0f, 0.0f, 0.0f, 10.0f, 0.0f);
    EXPECT_NEAR(scn.cont_xyz[0][0][0][0] - trail_x, 1.0f, 1e-4f);
    EXPECT_NEAR(scn.cp[1][scn.e_base[1]][0][6] - wake_age, 0.1f, 1e-5f);
    EXPECT_NEAR(scn.cp[1][scn.e_base[1]][0][0] - wake_x, -0.25f, 1e-4f);  // drifting in at 2.5 m/s
}

}  // namespace
