// The viewing cone: the visible ground area of a level view and of a view
// straight down, the camera's heading and pitch after the head offsets, the
// terrain cells to draw, and the in-cone test with its margin.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "KQ_GEO.h"
#include "KQ_NET.h"
#include "KQ_TERRAIN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "KQ_VIEW_CONE.h"
#include "testkit.h"

using namespace testkit;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

// The Earth region at 40 N, 75 W with its grid laid out from the geodesy.
void load_test_region()
{
    static bool built = false;
    mnw.planet = 0;
    con.planet_rad[0] = 6378145.0f;
    con.planet_rad[1] = 3396200.0f;
    env.lat_ref = 40.0f;
    env.lon_ref = -75.0f;
    mnw.hix = float(1.5 * 60.15 * 1852.0 * std::cos(40.0 * kDeg));
    mnw.lox = -mnw.hix;
    mnw.hiz = float(1.0 * 61.15 * 1852.0);
    mnw.loz = -mnw.hiz;
    mnw.xoff = mnw.yoff = 0.0f;
    if (built) return;
    for (int i = 0; i <= 450; ++i)
        for (int j = 0; j <= 400; ++j)
            xyz_with_latlonel(&planexyz[i][j][0], &planexyz[i][j][1], &planexyz[i][j][2], 40.0 + j / 200.0,
                              -75.0 + i / 150.0, 100.0);
    built = true;
}

void set_camera(float x, float z, float the, float psi, float phi)
{
    con.view_xyz[0] = x;
    con.view_xyz[1] = 500.0f;
    con.view_xyz[2] = z;
    con.view_the = the;
    con.view_psi = psi;
    con.view_phi = phi;
    con.cock_the = con.cock_psi = 0.0f;
}

double angle_diff(double a, double b)
{
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

}  // namespace

TEST(Cone, LevelViewNorthIsAWedge)
{
    load_test_region();
    set_camera(1000.0f, 2000.0f, 0.0f, 0.0f, 0.0f);
    get_viewing_cone(60.0f, 0.0f, 0.0f, 10000.0f, 10000.0f, 500.0f, 1);
    EXPECT_NEAR(con.view_psi, 0.0f, 1e-4f);
    EXPECT_NEAR(con.view_the, 0.0f, 1e-4f);
    // 60 degrees across a 4:3 window is 75 along its diagonal: the far
    // corners are 10 km ahead along the headings -37.5 and +37.5
    const double half = 37.5 * kDeg, s = 10000.0 / std::cos(half);
    EXPECT_NEAR(x1_cone, 1000.0 - s * std::sin(half), 0.5);
    EXPECT_NEAR(z1_cone, 2000.0 - 10000.0, 0.5);
    EXPECT_NEAR(x2_cone, 1000.0 + s * std::sin(half), 0.5);
    EXPECT_NEAR(z2_cone, 2000.0 - 10000.0, 0.5);
    // the near corners one metre out along the same edges
    EXPECT_NEAR(x0_cone, 1000.0 - std::sin(half), 1e-3);
    EXPECT_NEAR(z0_cone, 2000.0 - std::cos(half), 1e-3);
    EXPECT_NEAR(x3_cone, 1000.0 + std::sin(half), 1e-3);
    EXPECT_NEAR(z3_cone, 2000.0 - std::cos(half), 1e-3);
}

TEST(Cone, AWiderWindowWidensTheDiagonalView)
{
    load_test_region();
    set_camera(0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    mnw.xoff = 128.0f;  // 1280 x 768 design units
    get_viewing_cone(60.0f, 0.0f, 0.0f, 10000.0f, 10000.0f, 500.0f, 1);
    const double F = 60.0 * std::sqrt(1280.0 * 1280.0 + 768.0 * 768.0) / 1280.0;
    EXPECT_NEAR(std::atan2(x2_cone, -z2_cone) / kDeg, F / 2.0, 1e-3);
    // and the diagonal field of view stops at 160 degrees
    get_viewing_cone(170.0f, 0.0f, 0.0f, 10000.0f, 10000.0f, 500.0f, 1);
    EXPECT_NEAR(std::atan2(x2_cone, -z2_cone) / kDeg, 80.0, 1e-3);
    mnw.xoff = 0.0f;
}

TEST(Cone, HeadOffsetsAndAttitudeTurnTheView)
{
    load_test_region();
    struct c {
        float the, psi, phi, cock_the, cock_psi, off_lat, off_vrt, want_psi, want_the;
    } cases[] = {
        {0, 0, 0, 0, 90, 0, 0, 90, 0},                        // head turned right (degrees)
        {0, 0, 0, 0, 90, float(-kPi / 2), 0, 0, 0},           // and back by the monitor offset (radians)
        {0, 0, 90, 30, 0, 0, 0, 30, 0},                       // looking up, right wing down: to the right
        {10, 200, 0, 0, 0, 0, 0, 200, 10},
        {0, 45, 0, 20, 0, 0, float(10 * kDeg), 45, 30},
        {-30, 300, 0, 0, 0, 0, 0, 300, -30},
        {0, 350, 0, 0, 20, 0, 0, 10, 0},                      // past north: wrapped into 0..360
    };
    for (const auto& k : cases) {
        set_camera(0.0f, 0.0f, k.the, k.psi, k.phi);
        con.cock_the = k.cock_the;
        con.cock_psi = k.cock_psi;
        get_viewing_cone(60.0f, k.off_lat, k.off_vrt, 10000.0f, 10000.0f, 500.0f, 1);
        EXPECT_NEAR(angle_diff(con.view_psi, k.want_psi), 0.0, 1e-3) << k.psi << " " << k.cock_psi;
        EXPECT_GE(con.view_psi, 0.0f);
        EXPECT_LE(con.view_psi, 360.0f);
        EXPECT_NEAR(con.view_the, k.want_the, 1e-3) << k.the << " " << k.cock_the;
        EXPECT_NEAR(con.sin_view_psi, std::sin(k.want_psi * kDeg), 1e-4);
        EXPECT_NEAR(con.cos_view_the, std::cos(k.want_the * kDeg), 1e-4);
        // the camera before the head offsets
        EXPECT_EQ(view_the_pre_cockpit_rot, k.the);
        EXPECT_EQ(view_psi_pre_cockpit_rot, k.psi);
        EXPECT_EQ(view_phi_pre_cockpit_rot, k.phi);
        // the wedge is centred on the new heading
        const double mid = std::atan2(x1_cone + x2_cone, -(z1_cone + z2_cone)) / kDeg;
        if (k.want_the >= 0.0f) {
            EXPECT_NEAR(angle_diff(mid, k.want_psi), 0.0, 1e-2);
        }
    }
}

TEST(Cone, ACameraFromTheNetworkKeepsItsAngles)
{
    load_test_region();
    set_camera(0.0f, 0.0f, 5.0f, 120.0f, 0.0f);
    con.cock_psi = 90.0f;
    net.getting_camera = 1;
    get_viewing_cone(60.0f, 0.0f, 0.0f, 10000.0f, 10000.0f, 500.0f, 1);
    net.getting_camera = 0;
    EXPECT_EQ(con.view_psi, 120.0f);
    EXPECT_EQ(con.view_the, 5.0f);
    EXPECT_NEAR(con.sin_view_psi, std::sin(120.0 * kDeg), 1e-6);
    EXPECT_EQ(view_psi_pre_cockpit_rot, 120.0f);
    // the cone follows the received heading
    const double mid = std::atan2(x1_cone + x2_cone, -(z1_cone + z2_cone)) / kDeg;
    EXPECT_NEAR(angle_diff(mid, 120.0), 0.0, 1e-2);
}

TEST(Cone, StraightDownIsARectangleUnderTheEye)
{
    load_test_region();
    struct c { float vis_vert, y_agl, reach; } cases[] = {
        {2000.0f, 3000.0f, 2000.0f},
        {2000.0f, 400.0f, 500.0f},   // cut to the height above ground plus 100 m
        {2000.0f, -300.0f, 0.0f},    // eye far below the ground: no reach, never negative
    };
    for (const auto& k : cases) {
        set_camera(-3000.0f, 4000.0f, -90.0f, 30.0f, 0.0f);
        get_viewing_cone(60.0f, 0.0f, 0.0f, 10000.0f, k.vis_vert, k.y_agl, 1);
        const double n = std::tan(37.5 * kDeg) * k.reach, m = n * 1024.0 / 768.0;
        const float xs[4] = {x0_cone, x1_cone, x2_cone, x3_cone}, zs[4] = {z0_cone, z1_cone, z2_cone, z3_cone};
        double cx = 0, cz = 0;
        for (int e = 0; e < 4; ++e) {
            cx += xs[e] / 4.0;
            cz += zs[e] / 4.0;
            EXPECT_NEAR(std::hypot(xs[e] + 3000.0, zs[e] - 4000.0), std::hypot(n, m), 0.5) << k.y_agl;
        }
        EXPECT_NEAR(cx, -3000.0, 0.5);
        EXPECT_NEAR(cz, 4000.0, 0.5);
        // sides: 2n along the view, 2m across it
        EXPECT_NEAR(std::hypot(x1_cone - x0_cone, z1_cone - z0_cone), 2.0 * n, 0.5);
        EXPECT_NEAR(std::hypot(x2_cone - x1_cone, z2_cone - z1_cone), 2.0 * m, 0.5);
        if (k.reach > 0.0f) {
            set_cone(0.0f);
            EXPECT_EQ(in_cone(-3000.0f, 4000.0f), 1);  // corners run clockwise
            EXPECT_EQ(in_cone(-3000.0f + 1.1f * float(m + n), 4000.0f), 0);
        }
    }
}

TEST(Cone, AViewBetweenBlendsTheWedgeAndTheRectangle)
{
    load_test_region();
    set_camera(0.0f, 0.0f, -45.0f, 0.0f, 0.0f);
    get_viewing_cone(60.0f, 0.0f, 0.0f, 10000.0f, 1000.0f, 2000.0f, 1);
    const double t = std::cos(45.0 * kDeg);
    const double s = 10000.0 / std::cos(37.5 * kDeg);
    const double n = std::tan(37.5 * kDeg) * 1000.0, m = n * 1024.0 / 768.0;
    // far left: the wedge's far-left corner and the rectangle's north-west one
    EXPECT_NEAR(x1_cone, t * -s * std::sin(37.5 * kDeg) + (1 - t) * -m, 0.5);
    EXPECT_NEAR(z1_cone, t * -s * std::cos(37.5 * kDeg) + (1 - t) * -n, 0.5);
}

TEST(Cone, TheMarginDecidesAPointJustOutside)
{
    load_test_region();
    set_camera(1000.0f, 2000.0f, 0.0f, 0.0f, 0.0f);
    get_viewing_cone(60.0f, 0.0f, 0.0f, 10000.0f, 10000.0f, 500.0f, 1);
    // 5 km ahead, 100 m outside the left edge
    const double half = 37.5 * kDeg;
    const float z = 2000.0f - 5000.0f;
    const float x_edge = 1000.0f - 5000.0f * float(std::tan(half));
    const float x_out = x_edge - 100.0f / float(std::cos(half));
    set_cone(7500.0f);
    EXPECT_EQ(cone_buffer, 7500.0f);
    EXPECT_EQ(in_cone(x_out, z), 1);
    set_cone(0.0f);
    EXPECT_EQ(in_cone(x_out, z), 0);
    EXPECT_EQ(in_cone(x_edge + 100.0f, z), 1);
    EXPECT_EQ(in_cone(1000.0f, 2000.0f + 50.0f), 0);   // behind the eye
    EXPECT_EQ(in_cone(1000.0f, 2000.0f - 12000.0f), 0);  // beyond the far edge
    // the box never leaves the loaded region
    set_cone(1e7f);
    EXPECT_EQ(x_lo_cone, mnw.lox);
    EXPECT_EQ(x_hi_cone, mnw.hix);
    EXPECT_EQ(z_lo_cone, mnw.loz);
    EXPECT_EQ(z_hi_cone, mnw.hiz);
    EXPECT_EQ(in_cone(mnw.hix + 10.0f, 0.0f), 0);
}

TEST(Cone, TerrainCellsHiddenByWeather)
{
    load_test_region();
    set_camera(0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    mnw.ic_plot = 100;
    mnw.jc_plot = 50;
    get_viewing_cone(60.0f, 0.0f, 0.0f, 10000.0f, 10000.0f, 500.0f, 0);
    // the grid's middle cell, widened to the eye's cell and two more
    EXPECT_EQ(mnw.i1_plot, 98);
    EXPECT_EQ(mnw.i2_plot, 227);
    EXPECT_EQ(mnw.j1_plot, 48);
    EXPECT_EQ(mnw.j2_plot, 202);
    // near the edge of the grid the range stays on it
    mnw.ic_plot = 450;
    mnw.jc_plot = 0;
    get_viewing_cone(60.0f, 0.0f, 0.0f, 10000.0f, 10000.0f, 500.0f, 0);
    EXPECT_EQ(mnw.i2_plot, 450);
    EXPECT_EQ(mnw.j1_plot, 0);
}

TEST(Cone, TerrainCellsCoverTheCone)
{
    load_test_region();
    struct c { float x, z, psi, vis; } cases[] = {
        {0.0f, 0.0f, 0.0f, 20000.0f},
        {-50000.0f, 30000.0f, 45.0f, 15000.0f},
        {60000.0f, -60000.0f, 200.0f, 30000.0f},
        {0.0f, 0.0f, 90.0f, 900000.0f},  // far beyond the region: cut 0.05 degree inside it
    };
    for (const auto& k : cases) {
        set_camera(k.x, k.z, 0.0f, k.psi, 0.0f);
        int ei = 0, ej = 0;
        float vx, vy, vz;
        find_local_y(k.x, k.z, &vx, &vy, &vz, &ei, &ej, 0, "eye");
        mnw.ic_plot = ei;
        mnw.jc_plot = ej;
        get_viewing_cone(60.0f, 0.0f, 0.0f, k.vis, k.vis, 500.0f, 1);
        EXPECT_GE(mnw.i1_plot, 0);
        EXPECT_LE(mnw.i2_plot, 450);
        EXPECT_GE(mnw.j1_plot, 0);
        EXPECT_LE(mnw.j2_plot, 400);
        EXPECT_LE(mnw.i1_plot, ei - 2);
        EXPECT_GE(mnw.i2_plot, ei + 2);
        // every corner of the cone that lies on the grid is in the range
        const float xs[4] = {x0_cone, x1_cone, x2_cone, x3_cone}, zs[4] = {z0_cone, z1_cone, z2_cone, z3_cone};
        for (int e = 0; e < 4; ++e) {
            if (!xyz_inregion(xs[e], 0.0f, zs[e], 0.06f)) continue;
            int ci = 0, cj = 0;
            find_local_y(xs[e], zs[e], &vx, &vy, &vz, &ci, &cj, 0, "corner");
            EXPECT_GE(ci, mnw.i1_plot) << k.psi << " corner " << e;
            EXPECT_LE(ci, mnw.i2_plot) << k.psi << " corner " << e;
            EXPECT_GE(cj, mnw.j1_plot) << k.psi << " corner " << e;
            EXPECT_LE(cj, mnw.j2_plot) << k.psi << " corner " << e;
        }
    }
    // the huge view: its range stops 0.05 degree inside the east edge
    EXPECT_LT(mnw.i2_plot, 450);
    EXPECT_GT(mnw.i2_plot, 440);
}

TEST(ConeDeathTest, OnlyEarthAndMars)
{
    load_test_region();
    std::remove("Error.out");
    mnw.planet = -1;
    EXPECT_EXIT(get_viewing_cone(60.0f, 0.0f, 0.0f, 1000.0f, 1000.0f, 100.0f, 1), testing::ExitedWithCode(1), "");
    auto lines = read_lines("Error.out");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Planet out of range!");
    EXPECT_EQ(lines[1], "Must be Earth or Mars!");
    mnw.planet = 0;
}
