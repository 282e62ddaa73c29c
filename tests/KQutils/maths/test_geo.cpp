// Geodesy and the local frame: conversions both ways on Earth and Mars and
// across the antimeridian, moving the reference, grid convergence, the region
// test, heading rotations, normals, scenery file names, runway end names and
// the identifier lookup.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "KQ_GEO.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "testkit.h"

using namespace testkit;

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;
constexpr float kRad[2] = {6378145.0f, 3396200.0f};

void use_region(int planet, float lat_ref, float lon_ref)
{
    mnw.planet = planet;
    con.planet_rad[0] = kRad[0];
    con.planet_rad[1] = kRad[1];
    env.lat_ref = lat_ref;
    env.lon_ref = lon_ref;
}

double wrap180(double a)
{
    while (a > 180.0) a -= 360.0;
    while (a < -180.0) a += 360.0;
    return a;
}

// Half the spacing of single-precision values at v.
double half_ulp(float v) { return 0.5 * (double(std::nextafter(std::fabs(v), INFINITY)) - std::fabs(v)); }

struct region_case {
    const char* name;
    int planet;
    float lat_ref, lon_ref;
};

const region_case kRegions[] = {
    {"Earth mid-latitude", 0, 40.0f, -75.0f},
    {"Earth southern", 0, -35.0f, 150.0f},
    {"Earth antimeridian", 0, -20.0f, 178.0f},  // spans 178 E to 179 W
    {"Mars", 1, -10.0f, 130.0f},
    {"Mars antimeridian", 1, 30.0f, 177.0f},    // spans 177 E to 177 W
};

}  // namespace

TEST(Geo, OriginIsTheRegionCentreOnTheSurface)
{
    for (const auto& rc : kRegions) {
        SCOPED_TRACE(rc.name);
        use_region(rc.planet, rc.lat_ref, rc.lon_ref);
        const double lat0 = rc.lat_ref + lat_secs_os[rc.planet], lon0 = rc.lon_ref + lon_secs_os[rc.planet];
        float x, y, z;
        xyz_with_latlonel(&x, &y, &z, lat0, lon0, 0.0);
        EXPECT_NEAR(x, 0.0f, 1e-3f);
        EXPECT_NEAR(y, 0.0f, 1e-3f);
        EXPECT_NEAR(z, 0.0f, 1e-3f);
        xyz_with_latlonel(&x, &y, &z, lat0, lon0, 1000.0);
        EXPECT_NEAR(x, 0.0f, 1e-3f);
        EXPECT_NEAR(y, 1000.0f, 1e-3f);
        EXPECT_NEAR(z, 0.0f, 1e-3f);
    }
}

TEST(Geo, AxesPointEastUpAndSouth)
{
    use_region(0, 40.0f, -75.0f);  // origin 41 N, 73.5 W
    const double m_per_deg = kRad[0] * kDeg;
    float x, y, z;
    // due north on the surface: straight ahead along -z, below the tangent plane
    xyz_with_latlonel(&x, &y, &z, 41.5, -73.5, 0.0);
    EXPECT_NEAR(x, 0.0f, 1e-3f);
    EXPECT_NEAR(z, -0.5 * m_per_deg, 50.0);
    EXPECT_LT(y, -100.0f);  // about d^2 / 2R: 242 m
    EXPECT_GT(y, -400.0f);
    // due east along the parallel: +x
    xyz_with_latlonel(&x, &y, &z, 41.0, -73.0, 0.0);
    EXPECT_NEAR(x, 0.5 * m_per_deg * std::cos(41.0 * kDeg), 50.0);
    // south: +z
    xyz_with_latlonel(&x, &y, &z, 40.5, -73.5, 0.0);
    EXPECT_GT(z, 0.0f);
}

TEST(Geo, AcrossTheAntimeridianEastStaysEast)
{
    use_region(0, 0.0f, 178.0f);  // origin on the equator at 179.5 E
    float x, y, z;
    xyz_with_latlonel(&x, &y, &z, 0.0, -179.5, 0.0);
    EXPECT_NEAR(x, kRad[0] * std::sin(1.0 * kDeg), 1.0);  // one degree east
    xyz_with_latlonel(&x, &y, &z, 0.0, 178.5, 0.0);
    EXPECT_NEAR(x, -kRad[0] * std::sin(1.0 * kDeg), 1.0);
    float lat, lon, ele;
    latlonel_with_xyz(&lat, &lon, &ele, kRad[0] * std::sin(1.0 * kDeg), 0.0, 0.0);
    EXPECT_NEAR(wrap180(lon - -179.5), 0.0, 1e-4);
}

TEST(Geo, GeographicToLocalAndBackOverAGrid)
{
    const double eles[] = {-420.0, 0.0, 2500.0, 12000.0};
    for (const auto& rc : kRegions) {
        SCOPED_TRACE(rc.name);
        use_region(rc.planet, rc.lat_ref, rc.lon_ref);
        const int p = rc.planet;
        for (int a = 0; a <= 8; ++a)
            for (int b = 0; b <= 8; ++b)
                for (double ele : eles) {
                    const double lat = rc.lat_ref + lat_secs[p] * a / 8.0;
                    const double lon = wrap180(rc.lon_ref + lon_secs[p] * b / 8.0);
                    float x, y, z;
                    xyz_with_latlonel(&x, &y, &z, lat, lon, ele);
                    float lat2, lon2, ele2;
                    latlonel_with_xyz(&lat2, &lon2, &ele2, x, y, z);
                    ASSERT_NEAR(lat2, lat, 1e-5) << a << " " << b << " " << ele;
                    ASSERT_NEAR(wrap180(lon2 - lon), 0.0, 2e-5) << a << " " << b << " " << ele;
                    ASSERT_NEAR(ele2, ele, 0.06) << a << " " << b << " " << ele;
                }
    }
}

TEST(Geo, LocalToGeographicAndBackWithinSinglePrecision)
{
    for (const auto& rc : kRegions) {
        SCOPED_TRACE(rc.name);
        use_region(rc.planet, rc.lat_ref, rc.lon_ref);
        const double m_per_deg = kRad[rc.planet] * kDeg;
        for (int a = -4; a <= 4; ++a)
            for (int b = -4; b <= 4; ++b) {
                // points across the whole region, 300 m up
                const float x = float(b * 0.25 * lon_secs_os[rc.planet] * m_per_deg * 0.8);
                const float z = float(a * 0.25 * lat_secs_os[rc.planet] * m_per_deg);
                float lat, lon, ele;
                latlonel_with_xyz(&lat, &lon, &ele, x, 300.0, z);
                float x2, y2, z2;
                xyz_with_latlonel(&x2, &y2, &z2, lat, lon, ele);
                // what rounding latitude and longitude to single precision allows
                const double tol = (half_ulp(lat) + half_ulp(lon)) * m_per_deg + 0.05;
                ASSERT_NEAR(x2, x, tol) << a << " " << b;
                ASSERT_NEAR(y2, 300.0, tol) << a << " " << b;
                ASSERT_NEAR(z2, z, tol) << a << " " << b;
            }
    }
}

TEST(Geo, LongitudeNearThePoleStaysANumber)
{
    use_region(0, 87.0f, 10.0f);  // origin 88 N
    float lat, lon, ele;
    // a point beyond the pole: the longitude formula's ratio passes 1
    latlonel_with_xyz(&lat, &lon, &ele, 200000.0, 0.0, -300000.0);
    EXPECT_FALSE(std::isnan(lat));
    EXPECT_FALSE(std::isnan(lon));
    EXPECT_FALSE(std::isnan(ele));
    latlonel_with_xyz(&lat, &lon, &ele, 0.0, -double(kRad[0]), 0.0);  // the planet's centre
    EXPECT_FALSE(std::isnan(lat));
    EXPECT_FALSE(std::isnan(lon));
}

TEST(Geo, LongitudeNearAndBeyondAPoleAndAcrossTheGlobe)
{
    struct c {
        const char* what;
        float lat_ref, lon_ref;
        double lat, lon;
    } cases[] = {
        // the region's centre on the north pole (90 N, 11.5 E)
        {"1.1 m from the pole", 89.0f, 10.0f, 89.99999, 41.5},
        {"3 m from the pole, across its frame", 89.0f, 10.0f, 89.99997, -78.5},
        {"beyond the pole, on the opposite meridian", 89.0f, 10.0f, 89.5, -168.5},
        {"half a turn round the pole", 89.0f, 10.0f, 89.9, 131.5},
        {"near the south pole", -91.0f, 10.0f, -89.99998, 101.5},
        // more than a quarter turn from the centre's meridian (41 N, 73.5 W)
        {"the far side of the globe", 40.0f, -75.0f, 20.0, 100.0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        use_region(0, k.lat_ref, k.lon_ref);
        float x, y, z;
        xyz_with_latlonel(&x, &y, &z, k.lat, k.lon, 0.0);
        float lat, lon, ele;
        latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
        EXPECT_NEAR(lat, k.lat, 2e-5);
        EXPECT_NEAR(wrap180(lon - k.lon), 0.0, 0.05);
        EXPECT_NEAR(ele, 0.0, 1.0);
    }
    // within a metre of the pole every meridian meets: the frame's own
    use_region(0, 89.0f, 10.0f);
    float lat, lon, ele;
    latlonel_with_xyz(&lat, &lon, &ele, 0.3, 0.0, -0.4);
    EXPECT_NEAR(lat, 90.0f, 1e-5f);
    EXPECT_FLOAT_EQ(lon, 11.5f);
}

TEST(Geo, RegionCornersFitTheRegionMapFrame)
{
    // the region loader's map extent: +-lon_secs_os x 60.15 nm x cos(phi) and
    // +-lat_secs_os x 61.15 nm about the origin, phi the latitude nearer the
    // equator; the region's corners in this frame lie inside it
    for (const auto& rc : kRegions) {
        SCOPED_TRACE(rc.name);
        use_region(rc.planet, rc.lat_ref, rc.lon_ref);
        const int p = rc.planet;
        const double k = double(kRad[p]) / kRad[0];
        const double phi = std::fmin(std::fabs(rc.lat_ref), std::fabs(rc.lat_ref + lat_secs[p])) * kDeg;
        const double hix = lon_secs_os[p] * 60.15 * k * 1852.0 * std::cos(phi);
        const double hiz = lat_secs_os[p] * 61.15 * k * 1852.0;
        float xs[4], zs[4];
        int n = 0;
        for (int a = 0; a <= 1; ++a)
            for (int b = 0; b <= 1; ++b) {
                float y;
                xyz_with_latlonel(&xs[n], &y, &zs[n], rc.lat_ref + a * lat_secs[p],
                                  wrap180(rc.lon_ref + b * lon_secs[p]), 0.0);
                EXPECT_LE(std::fabs(xs[n]), hix);
                EXPECT_LE(std::fabs(zs[n]), hiz);
                EXPECT_GT(std::fabs(xs[n]), 0.9 * hix * std::cos(lat_secs[p] * kDeg) - 1.0);
                EXPECT_GT(std::fabs(zs[n]), 0.95 * hiz);
                ++n;
            }
        // the origin is the centre: west and east edges mirror each other
        EXPECT_NEAR(xs[0], -xs[1], 1.0);  // south edge
        EXPECT_NEAR(xs[2], -xs[3], 1.0);  // north edge
    }
}

TEST(Geo, MovingTheReferenceKeepsPointsWhereTheyAre)
{
    use_region(0, 40.0f, -75.0f);
    float lat, lon, ele;
    float x = 12345.0f, y = 250.0f, z = -54321.0f;
    latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
    const float z_before = z;

    // one degree north: the caller moves the reference first
    env.lat_ref += 1.0f;
    shift_axis_location(1.0f, 0.0f, &x, &y, &z, 0);
    EXPECT_EQ(env.lat_ref, 41.0f);
    EXPECT_EQ(env.lon_ref, -75.0f);
    float lat2, lon2, ele2;
    latlonel_with_xyz(&lat2, &lon2, &ele2, x, y, z);
    EXPECT_NEAR(lat2, lat, 1e-5);
    EXPECT_NEAR(lon2, lon, 1e-5);
    EXPECT_NEAR(ele2, ele, 0.05);
    EXPECT_NEAR(z - z_before, kRad[0] * kDeg, 300.0);  // about 111 km further south

    // west, then east again: back where it started
    const float x0 = x, y0 = y, z0 = z;
    env.lon_ref -= 1.0f;
    shift_axis_location(0.0f, -1.0f, &x, &y, &z, 0);
    EXPECT_NEAR(x - x0, kRad[0] * kDeg * std::cos(lat * kDeg), 2000.0);
    env.lon_ref += 1.0f;
    shift_axis_location(0.0f, 1.0f, &x, &y, &z, 0);
    EXPECT_NEAR(x, x0, 0.05);
    EXPECT_NEAR(y, y0, 0.05);
    EXPECT_NEAR(z, z0, 0.05);
}

TEST(Geo, MovingTheReferenceMakesItWholeDegrees)
{
    use_region(0, 40.3f, -74.6f);
    float x = 0, y = 0, z = 0;
    env.lat_ref += 1.0f;
    shift_axis_location(1.0f, 0.0f, &x, &y, &z, 0);
    EXPECT_EQ(env.lat_ref, 41.0f);
    EXPECT_EQ(env.lon_ref, -75.0f);
}

TEST(Geo, MovingTheReferenceTurnsVelocities)
{
    use_region(0, 40.0f, -75.0f);
    // a velocity due north at the old origin (41 N, 73.5 W)
    float vx = 0.0f, vy = 0.0f, vz = -50.0f;
    env.lon_ref += 1.0f;  // the region moves one file east
    shift_axis_location(0.0f, 1.0f, &vx, &vy, &vz, 1);
    EXPECT_NEAR(std::sqrt(vx * vx + vy * vy + vz * vz), 50.0, 0.02);
    // north at the old origin, seen in the new frame, is turned by the grid
    // convergence there
    const double heading = std::atan2(vx, -vz) / kDeg;
    EXPECT_NEAR(heading, z_north_os(41.0f, -73.5f), 0.02);
    EXPECT_GT(heading, 0.5);

    // a velocity of zero stays zero
    float zx = 0, zy = 0, zz = 0;
    env.lon_ref += 1.0f;
    shift_axis_location(0.0f, 1.0f, &zx, &zy, &zz, 1);
    EXPECT_NEAR(zx, 0.0f, 0.01f);
    EXPECT_NEAR(zy, 0.0f, 0.01f);
    EXPECT_NEAR(zz, 0.0f, 0.01f);
}

TEST(Geo, GridConvergence)
{
    use_region(0, 40.0f, -75.0f);  // central meridian 73.5 W
    EXPECT_FLOAT_EQ(z_north_os(41.0f, -73.5f), 0.0f);
    EXPECT_FLOAT_EQ(z_north_os(0.0f, -72.0f), 0.0f);
    EXPECT_NEAR(z_north_os(30.0f, -74.5f), 0.5f, 1e-5f);   // west of the centre: north leans east
    EXPECT_NEAR(z_north_os(-30.0f, -74.5f), -0.5f, 1e-5f);
    // taken the short way across the antimeridian
    use_region(0, 29.0f, 178.0f);  // central meridian 179.5 E
    EXPECT_NEAR(z_north_os(30.0f, -179.5f), -0.5f, 1e-4f);
}

TEST(Geo, PointsInsideTheRegion)
{
    use_region(0, 40.0f, -75.0f);
    struct c { double lat, lon; float buffer; int in; } cases[] = {
        {41.0, -73.5, 0.0f, 1},   {40.05, -74.95, 0.0f, 1}, {40.05, -74.95, 0.1f, 0},
        {39.95, -73.5, 0.0f, 0},  {41.0, -71.9, 0.0f, 0},   {41.85, -72.2, 0.1f, 1},
        {41.95, -73.5, 0.1f, 0},
    };
    for (const auto& k : cases) {
        float x, y, z;
        xyz_with_latlonel(&x, &y, &z, k.lat, k.lon, 500.0);
        EXPECT_EQ(xyz_inregion(x, y, z, k.buffer), k.in) << k.lat << " " << k.lon << " " << k.buffer;
    }
    // across the antimeridian the region is a single block
    use_region(0, -20.0f, 178.0f);
    float x, y, z;
    xyz_with_latlonel(&x, &y, &z, -19.0, -179.5, 0.0);
    EXPECT_EQ(xyz_inregion(x, y, z, 0.0f), 1);
    xyz_with_latlonel(&x, &y, &z, -19.0, -178.5, 0.0);
    EXPECT_EQ(xyz_inregion(x, y, z, 0.0f), 0);
}

TEST(GeoDeathTest, OnlyEarthAndMars)
{
    std::remove("Error.out");
    use_region(0, 40.0f, -75.0f);
    mnw.planet = 2;
    float x, y, z;
    EXPECT_EXIT(xyz_with_latlonel(&x, &y, &z, 41.0, -73.5, 0.0), testing::ExitedWithCode(1), "");
    auto lines = read_lines("Error.out");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Bad planet type!");
    EXPECT_EQ(lines[1], "Only Earth and Mars supported now!");
    std::remove("Error.out");
    EXPECT_EXIT(latlonel_with_xyz(&x, &y, &z, 0, 0, 0), testing::ExitedWithCode(1), "");
    EXPECT_EQ(read_lines("Error.out").at(0), "Bad planet type!");
    mnw.planet = 0;
}

TEST(Geo, HeadingRotations)
{
    struct c { float x, z, h, rx, rz; } cases[] = {
        {0, -1, 90, 1, 0},    // north turned by 90 points east
        {0, -1, 180, 0, 1},   // south
        {1, 0, 90, 0, 1},     // east turned by 90 points south
        {3, 4, 0, 3, 4},
        {0, -2, -90, -2, 0},  // west, length kept
    };
    for (const auto& k : cases) {
        EXPECT_NEAR(rx3d(k.x, k.z, k.h), k.rx, 1e-6f) << k.x << " " << k.z << " " << k.h;
        EXPECT_NEAR(rz3d(k.x, k.z, k.h), k.rz, 1e-6f) << k.x << " " << k.z << " " << k.h;
    }
}

TEST(Geo, NormalOfTwoEdges)
{
    struct c { float a[3], b[3], n[3]; } cases[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{2, 0, 0}, {4, 0, 0}, {0, 1, 0}},   // parallel: straight up
        {{0, 0, 0}, {1, 2, 3}, {0, 1, 0}},   // zero edge: straight up
        {{0, 0, 3}, {5, 0, 0}, {0, 1, 0}},   // scaled to unit length
    };
    for (const auto& k : cases) {
        float n[3];
        find_normal_vects(k.a, k.b, n);
        for (int e = 0; e < 3; ++e) EXPECT_NEAR(n[e], k.n[e], 1e-6f);
    }
}

TEST(Geo, SceneryFileAndRunwayEndNames)
{
    struct file_case { int lat, lon; const char* name; } files[] = {
        {42, -74, "+40-080\\+42-074.env"},
        {-7, 0, "-10+000\\-07+000.env"},
        {0, -1, "+00-010\\+00-001.env"},
        {-90, -180, "-90-180\\-90-180.env"},
        {89, 179, "+80+170\\+89+179.env"},
        {-10, -10, "-10-010\\-10-010.env"},
        {34, -118, "+30-120\\+34-118.env"},
        {40, 181, "+40-180\\+40-179.env"},   // past the antimeridian: the square it is
        {95, -75, "+90-080\\+90-075.env"},   // past the pole: kept to the fixed width
    };
    for (const auto& f : files) {
        char name[str_dim];
        std::memset(name, '#', sizeof name);
        return_latlon_str_ENV(f.lat, f.lon, name);
        EXPECT_STREQ(name, f.name) << f.lat << " " << f.lon;
        EXPECT_EQ(std::strlen(name), 19u);
    }

    struct rwy_case { const char* num; const char* end1; const char* end2; } rwys[] = {
        {"09L", "0 9 L", "2 7 R"},
        {"27R", "2 7 R", "0 9 L"},
        {"18 ", "1 8  ", "3 6 "},
        {"36 ", "3 6  ", "1 8 "},
        {"01C", "0 1 C", "1 9 C"},
        {"22x", "2 2 x", "0 4 x"},
        {"04W", "0 4 W", "2 2 "},    // an unknown suffix is dropped
        {"xxx", "x x x", "xxx"},     // taxiway record
        {"x  ", "x    ", "xxx"},
    };
    for (int k = 0; k < int(sizeof rwys / sizeof rwys[0]); ++k) {
        const int r = 100 + k;
        std::memcpy(rwy_numstr[r], rwys[k].num, 4);
        char s1[str_dim], s2[str_dim];
        get_rway_strings(r, s1, s2);
        EXPECT_STREQ(s1, rwys[k].end1) << rwys[k].num;
        EXPECT_STREQ(s2, rwys[k].end2) << rwys[k].num;
    }
    char s1[str_dim] = "junk", s2[str_dim] = "junk";
    get_rway_strings(-1, s1, s2);
    EXPECT_STREQ(s1, "");
    EXPECT_STREQ(s2, "");
    get_rway_strings(RWY_WRL_DIM, s1, s2);
    EXPECT_STREQ(s1, "");
}

TEST(Geo, IdentifierLookupFindsTheNearest)
{
    flt[0].lat = 40.0f;
    flt[0].lon = -75.0f;
    // three airports "KABC" (two of them) and "KAB " whose first runways are
    // at different distances
    apt_wrl_max = 2;
    std::memcpy(apt_id[0], "KABC", 5);
    std::memcpy(apt_id[1], "KAB ", 5);
    std::memcpy(apt_id[2], "KABC", 5);
    apt_lo_ind[0] = 10;
    apt_lo_ind[1] = 11;
    apt_lo_ind[2] = 12;
    rwy_lat[10] = 45.0f, rwy_lon[10] = -75.0f;  // 5 degrees away
    rwy_lat[11] = 40.0f, rwy_lon[11] = -75.1f;
    rwy_lat[12] = 41.0f, rwy_lon[12] = -76.0f;  // 1.41 degrees away

    fix_wrl_max = 1;
    std::memcpy(fix_name[0], "ALPHA", 6);
    std::memcpy(fix_name[1], "ALPHA", 6);
    fix_lat[0] = 40.5f, fix_lon[0] = -75.0f;  // equally distant: the first wins
    fix_lat[1] = 39.5f, fix_lon[1] = -75.0f;

    nav_wrl_max = 5;
    for (int n = 0; n <= 5; ++n) std::memcpy(nav_id[n], "ABC ", 5);
    nav_type[4] = 2, nav_lat[4] = 40.1f, nav_lon[4] = -75.0f;  // NDB, nearest
    nav_type[5] = 3, nav_lat[5] = 40.2f, nav_lon[5] = -75.0f;  // VOR
    for (int n = 0; n < 4; ++n) nav_type[n] = 4, nav_lat[n] = 0, nav_lon[n] = 0;

    struct c { const char* id; int type; int found; int index; } cases[] = {
        {"KABC", 1, 1, 2}, {"KAB ", 1, 1, 1}, {"KABD", 1, 0, -7}, {"kabc", 1, 0, -7},
        {"ALPHA", 11, 1, 0}, {"ALPH", 11, 0, -7},
        {"ABC ", 2, 1, 4}, {"ABC ", 3, 1, 5}, {"ABC ", 12, 0, -7},
        {"anything", 13, 1, 0},
    };
    for (const auto& k : cases) {
        int index = -7;
        EXPECT_EQ(get_index_from_id(k.id, k.type, &index), k.found) << k.id << " " << k.type;
        EXPECT_EQ(index, k.index) << k.id << " " << k.type;
    }

    // an airport whose runway index is out of the table is passed over
    apt_lo_ind[2] = -5;
    int index = -7;
    EXPECT_EQ(get_index_from_id("KABC", 1, &index), 1);
    EXPECT_EQ(index, 0);
    apt_lo_ind[2] = RWY_WRL_DIM;
    EXPECT_EQ(get_index_from_id("KABC", 1, &index), 1);
    EXPECT_EQ(index, 0);
}
