// Linear features read from a scenery file's lists into the region's
// tables: power-line towers, roads and rivers over water, taxi-line corners,
// the split at every terrain triangle edge, ribbon edges and headings, the
// end records, the range checks and the full tables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "INITNAV_scenery.h"
#include "KQ_FILE.h"
#include "KQ_FILE_nav.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TERRAIN.h"
#include "scenery_fixture.h"

using testkit::here;

namespace {

constexpr int kLat = 34, kLon = -118;  // the square of the lists, inside the region 33..35, -119..-116

void region() { scenery::flat_region(33, -119); }

// Opens a scenery file that holds only linear lists (after its header).
void open_lists(const scenery::bin& lists)
{
    scenery::bin f;
    f.u8('i');
    f.i32(650);
    f.b.insert(f.b.end(), lists.b.begin(), lists.b.end());
    const std::string path = here("lists.env");
    f.save(path);
    char p[500];
    C_to_C(path.c_str(), p);
    inf_use = 0;
    ASSERT_EQ(inf_open(p, 19, 650, 0), 1);
}

int32_t code(int H, int L) { return H * 10000 + L; }

// Reads list `kind` holding one chain from code a to code b (its end).
void read_chain(int kind, int32_t a, int32_t b)
{
    scenery::bin l;
    l.i32(a);
    l.i32(-b);
    l.i32(99);
    open_lists(l);
    read_linear_list(kind, kLat, kLon);
    inf_close();
}

// Local position of a node given by its code.
void node_xz(int32_t c, float* x, float* z)
{
    float lat, lon, y;
    code_to_lat_lon(c, &lat, &lon, kLat, kLon);
    xyz_with_latlonel(x, &y, z, lat, lon, 0.0);
}

// The centre of entry e (between its edges) and its ground height.
struct centre {
    float x, y, z, ground;
    int i, j;
};
centre centre_of(const float* e)
{
    centre c{};
    c.x = (e[0] + e[3]) * 0.5f;
    c.z = (e[2] + e[5]) * 0.5f;
    c.y = e[1];
    float vx, vy, vz;
    c.ground = find_local_y(c.x, c.z, &vx, &vy, &vz, &c.i, &c.j, 0, "test");
    return c;
}

float lat_of(const centre& c)
{
    float lat, lon, el;
    latlonel_with_xyz(&lat, &lon, &el, c.x, c.y, c.z);
    return lat;
}

}  // namespace

TEST(Features, CrossPoints)
{
    struct cross {
        float a, b, x0, z0, e[6];
        int hit;
        float x, y, z;
    };
    const cross cases[] = {
        {0, -3, 5, 0, {0, 0, 0, 10, 10, 0}, 1, 5, 5, 0},    // x = 5 across an edge along x
        {0, -3, 5, 0, {6, 0, 0, 10, 0, 0}, 0, 0, 0, 0},     // the edge starts beyond x = 5
        {1, 10, 0, 0, {0, 0, 5, 10, 4, 5}, 1, 5, 2, 5},     // x = z meets z = 5 at x 5, halfway up the edge
        {1, 2, 0, 0, {0, 0, 5, 10, 4, 5}, 0, 0, 0, 0},      // 5 / 2 lies beyond the piece
        {1, 0.5f, 0, 0, {0, 0, 5, 10, 4, 5}, 0, 0, 0, 0},   // b pushed out to 1: 5 / 1
        {1, -0.3f, 0, 0, {0, 0, 5, 10, 4, 5}, 0, 0, 0, 0},  // pushed out to -1: -5
        {0, 1, 1, 0, {1, 0, 0, 1, 0, 10}, 0, 0, 0, 0},      // parallel to the edge
    };
    for (const cross& c : cases) {
        float x = -1, y = -1, z = -1;
        const int hit = find_cross_point(c.a, c.b, c.x0, c.z0, c.e[0], c.e[1], c.e[2], c.e[3], c.e[4], c.e[5], &x,
                                         &y, &z);
        EXPECT_EQ(hit, c.hit) << c.a << " " << c.b << " " << c.e[0];
        if (hit && c.hit) {
            EXPECT_FLOAT_EQ(x, c.x);
            EXPECT_FLOAT_EQ(y, c.y);
            EXPECT_FLOAT_EQ(z, c.z);
        }
    }
}

TEST(Features, SetToAirportTakesOnlyUrban)
{
    const int before[] = {0, 1, 14, 15, 79, 80, 81, 82, 83, 84, 85, 1000};
    const int after[] = {0, 1, 14, 15, 79, 84, 84, 84, 84, 84, 85, 1000};
    for (size_t k = 0; k < std::size(before); ++k) {
        landuse[7][9] = before[k];
        set_to_airport(7, 9);
        EXPECT_EQ(landuse[7][9], after[k]) << before[k];
    }
    set_to_airport(-1, 0);  // off the grid: nothing
    set_to_airport(0, REGN_J_DIM);
}

TEST(Features, PowerLineTowers)
{
    region();
    // 131 steps of 1/9999 degree east at 34.5 N: about 1200 m, two spans,
    // the towers in three cells
    const int32_t a = code(5000, 1020), b = code(5000, 1151);
    read_chain(3, a, b);
    float ax, az, bx, bz;
    node_xz(a, &ax, &az);
    node_xz(b, &bx, &bz);
    const float len = std::hypot(bx - ax, bz - az);
    ASSERT_GT(len, 1000.0f);
    ASSERT_LT(len, 1250.0f);
    ASSERT_EQ(mnw.powerline_max, 2);
    // towers at 0, half and the whole length, on the ground, no width
    for (int k = 0; k <= 2; ++k) {
        const float* e = geo_powerlines[k];
        EXPECT_NEAR(e[0], ax + (bx - ax) * k / 2, 0.01f) << k;
        EXPECT_NEAR(e[2], az + (bz - az) * k / 2, 0.01f) << k;
        EXPECT_FLOAT_EQ(e[3], e[0]);
        EXPECT_FLOAT_EQ(e[5], e[2]);
        float vx, vy, vz;
        int i = 0, j = 0;
        EXPECT_NEAR(e[1], find_local_y(e[0], e[2], &vx, &vy, &vz, &i, &j, 0, "test"), 0.01f);
        EXPECT_NEAR(e[11], 90.0f, 1.0f) << "the bisector heading, east";
        EXPECT_FLOAT_EQ(e[7], 0.0f) << "no width, no texture length";
    }
    EXPECT_EQ(geo_powerlines[0][8], 1.0f);
    EXPECT_EQ(geo_powerlines[1][8], 1.0f);
    EXPECT_EQ(geo_powerlines[2][8], -999.0f);

    // no tower on ground flattened for a runway: the span left is over 750 m
    region();
    float vx, vy, vz;
    int mi = 0, mj = 0;
    find_local_y((ax + bx) / 2, (az + bz) / 2, &vx, &vy, &vz, &mi, &mj, 0, "test");
    is_apt[mi][mj] = 1;
    read_chain(3, a, b);
    ASSERT_EQ(mnw.powerline_max, 1);
    EXPECT_EQ(geo_powerlines[0][8], -999.0f) << "no wire over the long span";
    EXPECT_EQ(geo_powerlines[1][8], -999.0f);
}

TEST(Features, RoadOverWaterAndRiver)
{
    // a band of sea across the road's path
    float ax, az, bx, bz;
    const int32_t a = code(5000, 2000), b = code(5000, 2300);
    node_xz(a, &ax, &az);
    for (int kind : {0, 5}) {
        region();
        node_xz(a, &ax, &az);
        node_xz(b, &bx, &bz);
        for (int i = 182; i <= 183; ++i)
            for (int j = 0; j <= 400; ++j) landuse[i][j] = 15;
        read_chain(kind, a, b);
        const float(*t)[GEO_REC_LEN] = kind == 0 ? geo_roads : geo_rivers;
        const int32_t top = kind == 0 ? mnw.road_max : mnw.river_max;
        ASSERT_GT(top, 4);
        int wet = 0, bridge_starts = 0;
        for (int32_t k = 0; k <= top; ++k) {
            const centre c = centre_of(t[k]);
            const float flag = t[k][8];
            const bool raised = std::fabs(c.y - c.ground - 15.0f) < 0.05f;
            const bool on_ground = std::fabs(c.y - c.ground) < 0.05f;
            EXPECT_TRUE(raised || on_ground) << kind << " " << k;
            if (kind == 0) {
                // bridge points are raised and flagged 2; the land point before one is 3
                if (flag == 2.0f) {
                    ++wet;
                    EXPECT_TRUE(raised) << k;
                }
                if (flag == 3.0f) {
                    ++bridge_starts;
                    EXPECT_EQ(t[k + 1][8], 2.0f) << k;
                    EXPECT_TRUE(on_ground) << k;
                }
                if (flag == 1.0f && k < top) {
                    EXPECT_NE(t[k + 1][8], 2.0f) << k;
                }
            } else {
                EXPECT_TRUE(flag == 1.0f || (flag == -999.0f && k == top)) << k;
                wet += raised;
            }
        }
        EXPECT_GT(wet, 0) << kind;
        if (kind == 0) {
            EXPECT_EQ(bridge_starts, 1);
        }
        EXPECT_EQ(t[top][8], -999.0f);
        // rivers: the texture length runs on along the chain (50 m half-width)
        if (kind == 5) {
            const float whole = std::hypot(bx - ax, bz - az);
            EXPECT_NEAR(t[top][7], whole / 50.0f * 0.25f, 0.02f);
            EXPECT_FLOAT_EQ(t[0][7], 0.0f);
        }
    }
}

TEST(Features, RibbonEdgesHeadingsAndTextureLength)
{
    region();
    const int32_t a = code(5000, 3000), b = code(5000, 3100);
    read_chain(2, a, b);  // railroad: half-width 3
    const int32_t top = mnw.railroad_max;
    ASSERT_GE(top, 1);
    for (int32_t k = 0; k <= top; ++k) {
        const float* e = geo_railroads[k];
        // east-bound: the right edge 3 m south, the left 3 m north
        EXPECT_NEAR(e[5] - e[2], 6.0f, 0.1f) << k;
        EXPECT_NEAR(e[3] - e[0], 0.0f, 0.1f) << k;
        EXPECT_NEAR(e[4], e[1], 1e-4f);
        EXPECT_NEAR(e[6], 90.0f, 0.5f) << k;
        EXPECT_NEAR(e[10], 1.0f, 1e-3f) << k;
        if (k < top) {
            const float len = std::hypot(geo_railroads[k + 1][0] - e[0], geo_railroads[k + 1][2] - e[2]);
            EXPECT_NEAR(e[7], len / 3.0f * 0.25f, 0.01f) << k;
        }
    }
    // the chain's last point: no next point, length 1
    EXPECT_NEAR(geo_railroads[top][7], 1.0f / 3.0f * 0.25f, 1e-5f);
}

TEST(Features, NorthSouthRoadIsSplitAtEveryEdge)
{
    region();
    // column 15 of the square near its middle; rows 40.004 to 52.005
    const int32_t a = code(2000, 1033), b = code(2600, 1033);
    read_chain(0, a, b);
    float la, lo, lb;
    code_to_lat_lon(a, &la, &lo, kLat, kLon);
    code_to_lat_lon(b, &lb, &lo, kLat, kLon);
    const float fx = (lo - kLon) * 150.0f - 15.0f;  // across the column, 0..1
    ASSERT_GT(fx, 0.2f);
    ASSERT_LT(fx, 0.8f);
    // between the ends: every row line (rows 41..52) and every diagonal,
    // which crosses the column's cells at 1 - fx of their height from the north
    int inside = 0;
    float last_d = -1;
    float ax, az;
    node_xz(a, &ax, &az);
    for (int32_t k = 0; k <= mnw.road_max; ++k) {
        const centre c = centre_of(geo_roads[k]);
        const float d = std::hypot(c.x - ax, c.z - az);
        EXPECT_GE(d, last_d - 0.01f) << "in order from the first point " << k;
        last_d = d;
        const float row = (lat_of(c) - kLat) * 200.0f;
        if (lat_of(c) > la + 1e-5f && lat_of(c) < lb - 1e-5f) {
            ++inside;
            const float f = row - std::floor(row + 0.001f);
            const bool on_row_line = std::fabs(row - std::round(row)) < 0.002f;
            const bool on_diagonal = std::fabs(f - (1.0f - fx)) < 0.002f;
            EXPECT_TRUE(on_row_line || on_diagonal) << "row " << row;
        }
    }
    EXPECT_NEAR(centre_of(geo_roads[0]).z, az, 0.01f) << "the first point first";
    EXPECT_EQ(inside, 24);
    bool end_seen = false;
    for (int32_t k = 0; k <= mnw.road_max; ++k) end_seen = end_seen || geo_roads[k][8] == -999.0f;
    EXPECT_TRUE(end_seen);
}

TEST(Features, TaxiCorners)
{
    // north, then a turn; legs of about 110 m (or 9 m)
    struct corner {
        float turn;  // degrees, right positive
        float step;  // leg length, degrees of latitude
        int entries;
    };
    const corner cases[] = {
        {90, 0.001f, 12}, {-90, 0.001f, 12},  // nine 10-degree steps: ten arc points
        {30, 0.001f, 6},  {10.5f, 0.001f, 4},
        {9.5f, 0.001f, 3}, {-9.5f, 0.001f, 3},  // 10 degrees or less: sharp
        {90, 0.00008f, 3}, {-90, 0.00008f, 3},  // legs not over 15 sin 45 = 10.6 m: sharp
    };
    for (const corner& c : cases) {
        region();
        const float lat0 = kLat + 0.5f, lon0 = kLon + 0.5f;
        const float step = c.step;
        const float coslat = std::cos(float((lat0 + step) * kq_degtorad));
        const float h = float(c.turn * kq_degtorad);
        scenery::bin l;
        auto put = [&l](float la, float lo, char ch) {
            l.f32(la);
            l.f32(lo);
            l.u8(ch);
        };
        put(lat0, lon0, 'c');
        put(lat0 + step, lon0, 'c');
        put(lat0 + step + step * std::cos(h), lon0 + step * std::sin(h) / coslat, 'e');
        put(99.0f, 99.0f, 'g');  // the end record lies outside the square
        open_lists(l);
        read_linear_list(4, kLat, kLon);
        inf_close();
        ASSERT_EQ(mnw.taxiline_max + 1, c.entries) << c.turn;
        EXPECT_EQ(geo_taxilines[mnw.taxiline_max][8], -999.0f);
        for (int32_t k = 0; k < mnw.taxiline_max; ++k) EXPECT_EQ(geo_taxilines[k][8], 1.0f);
        if (c.entries == 12) {
            // the arc: ten points 15 m from a centre 15 m to the turning side
            // of both legs (north leg, then east or west)
            float px, pz;
            float y;
            xyz_with_latlonel(&px, &y, &pz, lat0 + step, lon0, 0.0);
            const float cx = px + (c.turn > 0 ? 15.0f : -15.0f), cz = pz + 15.0f;
            for (int k = 1; k <= 10; ++k) {
                const centre e = centre_of(geo_taxilines[k]);
                EXPECT_NEAR(std::hypot(e.x - cx, e.z - cz), 15.0f, 0.3f) << c.turn << " " << k;
            }
        }
    }
}

TEST(Features, ShortChainsAndEnds)
{
    region();
    scenery::bin l;
    l.i32(-code(5000, 1000));  // a chain of one node
    l.i32(99);
    l.i32(99);
    open_lists(l);
    read_linear_list(0, kLat, kLon);
    read_linear_list(1, kLat, kLon);  // empty
    inf_close();
    EXPECT_EQ(mnw.road_max, -1);
    EXPECT_EQ(mnw.trail_max, -1);
}

TEST(Features, OutOfRangeNodesAndFullTables)
{
    // a node beyond the square
    region();
    scenery::fresh_log();
    scenery::bin l;
    l.i32(code(10001, 0));
    l.i32(99);
    open_lists(l);
    EXPECT_EXIT(read_linear_list(0, kLat, kLon), testing::ExitedWithCode(1), "");
    inf_close();
    EXPECT_EQ(testkit::log_tail(4).front(), "Lat lon out of range for linear segment!");

    // the point that would fill each table
    struct full {
        int kind;
        int32_t* counter;
        int size;
        const char* text;
    };
    const full cases[] = {
        {0, &mnw.road_max, GEO_ROADS_DIM, "Too many road segments in this file!"},
        {1, &mnw.trail_max, GEO_TRAILS_DIM, "Too many trail segments in this file!"},
        {2, &mnw.railroad_max, GEO_RAILROADS_DIM, "Too many railroad segments in this file!"},
        {3, &mnw.powerline_max, GEO_POWERLINES_DIM, "Too many powerline segments in this file!"},
        {4, &mnw.taxiline_max, GEO_TAXILINES_DIM, "Too many taxiline segments in this file!"},
        {5, &mnw.river_max, GEO_RIVERS_DIM, "Too many river segments in this file!"},
    };
    float* tables[] = {&geo_roads[0][0], &geo_trails[0][0], &geo_railroads[0][0], &geo_powerlines[0][0],
                       &geo_taxilines[0][0], &geo_rivers[0][0]};
    for (const full& f : cases) {
        region();
        scenery::fresh_log();
        int i = 0, j = 0;
        // the last index is still stored
        *f.counter = f.size - 2;
        build_segment(f.kind, 0, 0, tables[f.kind], f.counter, f.size, &i, &j, 0);
        EXPECT_EQ(*f.counter, f.size - 1);
        EXPECT_EQ(tables[f.kind][(f.size - 1) * GEO_REC_LEN + 8], 1.0f);
        EXPECT_EXIT(build_segment(f.kind, 0, 0, tables[f.kind], f.counter, f.size, &i, &j, 0),
                    testing::ExitedWithCode(1), "")
            << f.text;
        const auto log = testkit::read_lines("Error.out");
        EXPECT_EQ(log.empty() ? "" : log[0], f.text);
    }
}
