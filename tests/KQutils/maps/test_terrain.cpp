// Terrain height under a point: the triangles of the region grid, the cell
// hint and the ring search, points outside the grid, and the contact surface
// (object tops, the ships' decks and the surface bumps).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "KQ_GEO.h"
#include "KQ_MAP_TEX.h"
#include "KQ_TERRAIN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;
constexpr float kCell = 100.0f;  // fixture cell size, m

// A regular grid of 100 m cells over the whole region grid of the planet,
// centred on the origin, with heights from f(x, z).
template <class F>
void regular_grid(int planet, F f)
{
    mnw.planet = planet;
    const int ni = regn_imax[planet], nj = regn_jmax[planet];
    mnw.lox = -0.5f * ni * kCell;
    mnw.hix = 0.5f * ni * kCell;
    mnw.loz = -0.5f * nj * kCell;
    mnw.hiz = 0.5f * nj * kCell;
    for (int i = 0; i <= ni; ++i)
        for (int j = 0; j <= nj; ++j) {
            const float x = mnw.lox + i * kCell, z = mnw.hiz - j * kCell;
            planexyz[i][j][0] = x;
            planexyz[i][j][1] = f(x, z);
            planexyz[i][j][2] = z;
        }
}

// x and z of node (i, j) of the fixture grid
float node_x(int i) { return mnw.lox + i * kCell; }
float node_z(int j) { return mnw.hiz - j * kCell; }

void clear_contact_flags()
{
    env.on_obj = env.on_carr = env.on_frig = 0;
    env.surf_type = 49;
}

float plain_y(float x, float z, int* i, int* j)
{
    float vx = 7, vy = 7, vz = 7;
    const float y = find_local_y(x, z, &vx, &vy, &vz, i, j, 0, "test");
    EXPECT_EQ(vx, 7.0f);  // the plain form leaves the velocity alone
    return y;
}

float plain_y(float x, float z)
{
    int i = 0, j = 0;
    return plain_y(x, z, &i, &j);
}

}  // namespace

TEST(Terrain, FlatGroundIsFlatEverywhere)
{
    regular_grid(0, [](float, float) { return 100.0f; });
    clear_contact_flags();
    const float pts[][2] = {{0, 0}, {-22499, 19999}, {22499, -19999}, {1234.5f, -777.7f}, {-50, 50}};
    for (const auto& p : pts) EXPECT_FLOAT_EQ(plain_y(p[0], p[1]), 100.0f) << p[0] << " " << p[1];
}

TEST(Terrain, SlopedGroundFollowsThePlane)
{
    auto f = [](float x, float z) { return 5.0f + 0.01f * x - 0.02f * z; };
    regular_grid(0, f);
    const float pts[][2] = {{0, 0}, {17, 83}, {83, 17}, {-12345.6f, 4321.1f}, {22000, -19000}, {-22450, 19950}};
    for (const auto& p : pts) EXPECT_NEAR(plain_y(p[0], p[1]), f(p[0], p[1]), 0.01f) << p[0] << " " << p[1];
}

TEST(Terrain, EachTriangleOfACellHasItsOwnPlane)
{
    regular_grid(0, [](float, float) { return 0.0f; });
    // one cell with its north-east corner raised: triangle A (south-west,
    // north-west, south-east) stays flat, triangle B rises to the corner
    const int i = 200, j = 150;
    planexyz[i + 1][j + 1][1] = 40.0f;
    const float x0 = node_x(i), z0 = node_z(j);  // south-west corner

    struct c { float dx, dn; float y; } cases[] = {
        {20, 20, 0.0f},    // near the south-west corner: A
        {30, 60, 0.0f},    // A, near the diagonal
        {80, 80, 24.0f},   // B: 40 x (0.8 + 0.8 - 1)
        {60, 90, 20.0f},   // B
        {52, 52, 0.0f},    // just past the diagonal, within A's margin: A comes first
    };
    for (const auto& k : cases) {
        int hi = 0, hj = 0;
        EXPECT_NEAR(plain_y(x0 + k.dx, z0 - k.dn, &hi, &hj), k.y, 1e-3f) << k.dx << " " << k.dn;
        EXPECT_EQ(hi, i);
        EXPECT_EQ(hj, j);
    }
}

TEST(Terrain, TheHintFindsTheFarCornerAndThenGoesStraightThere)
{
    auto f = [](float x, float z) { return 0.001f * x * x / 100.0f + 0.3f * z; };
    regular_grid(0, f);
    // far north-east corner, starting from the hint (1, 1)
    const float x = node_x(449) + 70.0f, z = node_z(399) - 20.0f;
    int i = 1, j = 1;
    const float y = plain_y(x, z, &i, &j);
    EXPECT_EQ(i, 449);
    EXPECT_EQ(j, 399);
    EXPECT_NEAR(y, f(x, z), 0.5f);

    // the second lookup needs that one cell only: take away every other node
    // and it still answers from the hinted cell
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int a = 0; a <= 450; ++a)
        for (int b = 0; b <= 400; ++b)
            if (a < 449 || b < 399) planexyz[a][b][0] = planexyz[a][b][2] = nan;
    int i2 = i, j2 = j;
    EXPECT_FLOAT_EQ(plain_y(x, z, &i2, &j2), y);
    EXPECT_EQ(i2, 449);
    EXPECT_EQ(j2, 399);
}

TEST(Terrain, AMovingPointFindsTheNextCellInTheFirstRing)
{
    regular_grid(0, [](float x, float z) { return 0.02f * x + 0.01f * z; });
    int i = 0, j = 0;
    plain_y(node_x(100) + 50, node_z(100) - 50, &i, &j);
    ASSERT_EQ(i, 100);
    ASSERT_EQ(j, 100);
    // only the cells around the old one can answer now
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int a = 0; a <= 450; ++a)
        for (int b = 0; b <= 400; ++b)
            if (a < 99 || a > 102 || b < 99 || b > 102) planexyz[a][b][0] = nan;
    // one cell north-east
    const float x = node_x(101) + 30, z = node_z(101) - 60;
    EXPECT_NEAR(plain_y(x, z, &i, &j), 0.02f * x + 0.01f * z, 1e-3f);
    EXPECT_EQ(i, 101);
    EXPECT_EQ(j, 101);
}

TEST(Terrain, AStaleOrWildHintStillFindsTheCell)
{
    regular_grid(0, [](float x, float) { return 0.05f * x; });
    const int hints[][2] = {{9999, 9999}, {-5, 3}, {450, 400}, {0, 7}};
    for (const auto& h : hints) {
        int i = h[0], j = h[1];
        const float x = node_x(300) + 10, z = node_z(50) - 90;
        EXPECT_NEAR(plain_y(x, z, &i, &j), 0.05f * x, 1e-3f);
        EXPECT_EQ(i, 300);
        EXPECT_EQ(j, 50);
    }
}

TEST(Terrain, PointsOutsideTheGrid)
{
    auto f = [](float x, float z) { return 50.0f + 0.01f * x + 0.02f * z; };
    // 5 m past the east edge: still the edge cell's triangle B, within the
    // margin (its north-east corner raised, so that A would give 0)
    regular_grid(0, [](float, float) { return 0.0f; });
    planexyz[450][201][1] = 100.0f;
    int i = 0, j = 0;
    float x = mnw.hix + 5.0f, z = node_z(200) - 30.0f;
    EXPECT_NEAR(plain_y(x, z, &i, &j), 35.0f, 1e-3f);  // 100 x (1.05 + 0.3 - 1)
    EXPECT_EQ(i, 449);
    EXPECT_EQ(j, 200);

    // 1 km past the east edge: the plane of triangle A of the start cell,
    // extended; the hint stays the start cell
    regular_grid(0, [](float, float) { return 0.0f; });
    planexyz[450][200][1] = 100.0f;  // south-east corner of cell (449, 200) raised
    x = mnw.hix + 1000.0f;
    z = node_z(200) - 0.5f;
    i = 449;
    j = 200;
    // A's plane rises 1 m per metre east from x = node_x(449) (south edge)
    EXPECT_NEAR(plain_y(x, z, &i, &j), 1100.0f, 1.0f);
    EXPECT_EQ(i, 449);
    EXPECT_EQ(j, 200);

    // far past the north-west corner, no hint: the corner cell's plane
    regular_grid(0, f);
    i = j = 0;
    x = mnw.lox - 3000.0f;
    z = mnw.loz - 3000.0f;
    EXPECT_NEAR(plain_y(x, z, &i, &j), f(x, z), 0.05f);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 399);
}

TEST(Terrain, NotANumberAndNoRegion)
{
    regular_grid(0, [](float, float) { return 10.0f; });
    int i = 0, j = 0;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    plain_y(nan, 0.0f, &i, &j);
    EXPECT_TRUE(i >= 0 && i < 450 && j >= 0 && j < 400);

    // before a region is loaded the extent is empty: height 0, cell 0
    mnw.lox = mnw.hix = mnw.loz = mnw.hiz = 0.0f;
    i = 17;
    j = 3;
    EXPECT_EQ(plain_y(100.0f, 100.0f, &i, &j), 0.0f);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 0);
}

TEST(Terrain, ADegenerateTriangleGivesItsFirstNode)
{
    regular_grid(0, [](float, float) { return 0.0f; });
    // squash cell (10, 10) so that triangle A has almost no area
    const int i = 10, j = 10;
    planexyz[i][j][1] = 33.0f;
    planexyz[i + 1][j][0] = planexyz[i][j][0] + 0.001f;
    planexyz[i + 1][j][2] = planexyz[i][j][2];
    planexyz[i][j + 1][0] = planexyz[i][j][0];
    planexyz[i][j + 1][2] = planexyz[i][j][2] - 0.001f;
    int hi = i, hj = j;
    EXPECT_FLOAT_EQ(plain_y(planexyz[i][j][0] + 0.0005f, planexyz[i][j][2] - 0.0002f, &hi, &hj), 33.0f);
    EXPECT_EQ(hi, i);
    EXPECT_EQ(hj, j);
}

TEST(Terrain, MarsUsesItsSmallerGrid)
{
    auto f = [](float x, float z) { return -2000.0f + 0.1f * x - 0.1f * z; };
    regular_grid(1, f);
    int i = 0, j = 0;
    const float x = node_x(383) + 60, z = node_z(319) - 70;
    EXPECT_NEAR(plain_y(x, z, &i, &j), f(x, z), 0.01f);
    EXPECT_EQ(i, 383);
    EXPECT_EQ(j, 319);
    mnw.planet = 0;
}

TEST(Terrain, GridBuiltFromTheGeodesyIsSearchedCorrectly)
{
    // the Earth grid as the scenery reader lays it: node (i, j) at latitude
    // lat_ref + j / 200 and longitude lon_ref + i / 150
    mnw.planet = 0;
    con.planet_rad[0] = 6378145.0f;
    env.lat_ref = 40.0f;
    env.lon_ref = -75.0f;
    mnw.hix = float(1.5 * 60.15 * 1852.0 * std::cos(40.0 * kDeg));
    mnw.lox = -mnw.hix;
    mnw.hiz = float(1.0 * 61.15 * 1852.0);
    mnw.loz = -mnw.hiz;
    auto elev = [](double lat, double lon) { return 300.0 + 200.0 * std::sin(lat * 7.0) * std::cos(lon * 5.0); };
    for (int i = 0; i <= 450; ++i)
        for (int j = 0; j <= 400; ++j) {
            const double lat = 40.0 + j / 200.0, lon = -75.0 + i / 150.0;
            xyz_with_latlonel(&planexyz[i][j][0], &planexyz[i][j][1], &planexyz[i][j][2], lat, lon,
                              elev(lat, lon));
        }
    int hi = 0, hj = 0;
    for (int n = 0; n < 200; ++n) {
        const double lat = 40.003 + 1.994 * ((n * 37) % 200) / 200.0;
        const double lon = -74.997 + 2.994 * ((n * 91) % 200) / 200.0;
        float x, y0, z;
        xyz_with_latlonel(&x, &y0, &z, lat, lon, 0.0);
        int i = 0, j = 0;
        const float h = plain_y(x, z, &i, &j);
        // the cell holding the point's latitude and longitude, or a neighbour
        // within the test margin
        EXPECT_NEAR(i, int((lon + 75.0) * 150.0), 1) << lat << " " << lon;
        EXPECT_NEAR(j, int((lat - 40.0) * 200.0), 1) << lat << " " << lon;
        // the ground there: the point at its elevation, within the planes' fit
        float gx, gy, gz;
        xyz_with_latlonel(&gx, &gy, &gz, lat, lon, elev(lat, lon));
        EXPECT_NEAR(h, gy, 0.5f) << lat << " " << lon;
        // the same ground from the previous point's cell as hint
        EXPECT_NEAR(plain_y(x, z, &hi, &hj), h, 0.05f);
        EXPECT_NEAR(hi, i, 1);
        EXPECT_NEAR(hj, j, 1);
    }
}

TEST(Terrain, SurfaceBumpsByKindOfSurface)
{
    regular_grid(0, [](float, float) { return 100.0f; });
    clear_contact_flags();
    // at x = z = 0 every cosine is 1 and every sine 0
    struct c { int surf; float bump; } cases[] = {
        {49, 0.053f}, {10, 0.053f}, {114, 0.023f}, {119, 0.023f}, {115, 0.043f}, {120, 0.043f},
        {116, 0.023f}, {121, 0.008f}, {110, 0.003f}, {112, 0.003f}, {108, 0.003f},
    };
    for (const auto& k : cases) {
        env.surf_type = k.surf;
        float vx = 9, vy = 9, vz = 9;
        int i = 0, j = 0;
        EXPECT_NEAR(find_local_y(0, 0, &vx, &vy, &vz, &i, &j, 1, "test"), 100.0f + k.bump, 2e-5f) << k.surf;
        EXPECT_EQ(vx, 0.0f);
        EXPECT_EQ(vy, 0.0f);
        EXPECT_EQ(vz, 0.0f);
    }
    // sines of x and cosines of z: at x = 0.3, z = 0.7 over open ground
    env.surf_type = 49;
    const double x = 0.3, z = 0.7;
    const double want = 100.0 + 0.003 * (std::cos(5 * z) + std::sin(5 * x)) +
                        0.025 * (std::cos(z) + std::sin(x) + std::sin(4 * x) + std::cos(4 * z));
    float vx, vy, vz;
    int i = 0, j = 0;
    EXPECT_NEAR(find_local_y(0.3f, 0.7f, &vx, &vy, &vz, &i, &j, 1, "test"), want, 2e-5);
}

TEST(Terrain, ObjectTopsReplaceTheGround)
{
    regular_grid(0, [](float, float) { return 100.0f; });
    clear_contact_flags();
    env.on_obj = 1;
    env.obj_y_top = 130.0f;
    env.surf_type = 110;
    float vx, vy, vz;
    int i = 0, j = 0;
    EXPECT_NEAR(find_local_y(0, 0, &vx, &vy, &vz, &i, &j, 1, "test"), 130.003f, 1e-4f);
    // the plain form ignores it
    EXPECT_FLOAT_EQ(plain_y(0, 0), 100.0f);
    clear_contact_flags();
}

TEST(Terrain, TheCarrierDeck)
{
    regular_grid(0, [](float, float) { return 0.0f; });
    clear_contact_flags();
    env.on_carr = 1;
    env.on_obj = 1;  // an object flag does not matter on a deck
    env.obj_y_top = 999.0f;
    env.boat_x[0] = 1000.0f;
    env.boat_y[0] = 0.5f;
    env.boat_z[0] = -2000.0f;
    env.boat_the[0] = env.boat_psi[0] = env.boat_phi[0] = 0.0f;
    env.boat_P[0] = env.boat_Q[0] = env.boat_R[0] = 0.0f;
    env.boat_vx[0] = 0.25f;
    env.boat_vz[0] = -0.5f;
    float vx, vy, vz;
    int i = 0, j = 0;
    const float pts[][2] = {{1000, -2000}, {1030, -2100}, {960, -1850}};
    for (const auto& p : pts) {
        EXPECT_NEAR(find_local_y(p[0], p[1], &vx, &vy, &vz, &i, &j, 1, "test"), 21.5f, 1e-4f);
        EXPECT_NEAR(vx, 0.25f, 1e-5f);  // north at 15 m/s plus the correction
        EXPECT_NEAR(vy, 0.0f, 1e-5f);
        EXPECT_NEAR(vz, -15.5f, 1e-5f);
    }

    // heading east, turning right at 10 deg/s: a point 100 m ahead (east)
    // moves south with the turn
    env.boat_psi[0] = 90.0f;
    env.boat_R[0] = 10.0f;
    env.boat_vx[0] = env.boat_vz[0] = 0.0f;
    find_local_y(1100.0f, -2000.0f, &vx, &vy, &vz, &i, &j, 1, "test");
    EXPECT_NEAR(vx, 15.0f, 1e-3f);
    EXPECT_NEAR(vz, 10.0 * kDeg * 100.0, 1e-3);

    // nose up 2 degrees, heading north: the bow is higher than the stern
    env.boat_psi[0] = 0.0f;
    env.boat_R[0] = 0.0f;
    env.boat_the[0] = 2.0f;
    const float bow = find_local_y(1000.0f, -2100.0f, &vx, &vy, &vz, &i, &j, 1, "test");
    const float stern = find_local_y(1000.0f, -1900.0f, &vx, &vy, &vz, &i, &j, 1, "test");
    EXPECT_NEAR(bow - stern, 200.0 * std::tan(2.0 * kDeg), 0.01);
    // pitching up at 3 deg/s: the bow rises, the stern sinks
    env.boat_Q[0] = 3.0f;
    find_local_y(1000.0f, -2100.0f - 21.0f * float(std::sin(2.0 * kDeg)), &vx, &vy, &vz, &i, &j, 1, "test");
    EXPECT_GT(vy, 4.0f);
    clear_contact_flags();
    env.boat_the[0] = env.boat_Q[0] = 0.0f;
}

TEST(Terrain, TheFrigateDeck)
{
    regular_grid(0, [](float, float) { return 0.0f; });
    clear_contact_flags();
    env.on_frig = 1;
    env.boat_x[1] = -500.0f;
    env.boat_y[1] = 0.0f;
    env.boat_z[1] = 500.0f;
    env.boat_the[1] = env.boat_psi[1] = env.boat_phi[1] = 0.0f;
    env.boat_P[1] = env.boat_Q[1] = env.boat_R[1] = 0.0f;
    env.boat_vx[1] = env.boat_vz[1] = 0.0f;
    env.boat_psi[1] = 180.0f;  // heading south
    float vx, vy, vz;
    int i = 0, j = 0;
    EXPECT_NEAR(find_local_y(-500.0f, 520.0f, &vx, &vy, &vz, &i, &j, 1, "test"), 7.0f, 1e-4f);
    EXPECT_NEAR(vx, 0.0f, 1e-4f);
    EXPECT_NEAR(vz, 10.0f, 1e-4f);
    clear_contact_flags();
}

TEST(Terrain, WaterLandUseCodes)
{
    struct { int32_t code; bool water; } cases[] = {
        {14, true}, {15, true}, {13, false}, {16, false}, {0, false}, {-14, false}, {115, false},
    };
    for (auto& c : cases) EXPECT_EQ(landuse_is_water(c.code), c.water) << c.code;
}
