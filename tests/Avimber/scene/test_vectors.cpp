// The linear features under a real OpenGL context with what they emit caught
// in feedback mode (turned back into metres): road strips, their ends at
// the cone and at chain ends, bridges, the near mode and the hard surface
// under the aircraft, rivers and taxi lines at their closing nodes, power
// towers and sagging wires; and the highway cars: their count, lanes,
// reversals, passing on and standing still with roads or cars off; plugins
// taking over the rivers and roads.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "KQ_GRAPH.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "KQ_VIEW_CONE.h"
#include "Kq_MNW.h"
#include "SCN_CARS.h"
#include "SCN_VECTORS.h"
#include "ZQPluginGlue.h"
#include "feedkit.h"
#include "scenery_fixture.h"
#include "shellkit.h"

namespace {

constexpr double k_d2r = 3.14159265358979323846 / 180.0;

// Node i of a table: at (x, 0, z), width w to the right of heading psi,
// texture advance adv, kind k.
void node(float (*tbl)[GEO_REC_LEN], int i, float x, float z, float psi, float w, float adv, float k)
{
    float* n = tbl[i];
    std::memset(n, 0, sizeof(float) * GEO_REC_LEN);
    n[0] = x, n[1] = 0.0f, n[2] = z;
    n[3] = x + w * float(std::cos(psi * k_d2r)), n[4] = 0.0f, n[5] = z + w * float(std::sin(psi * k_d2r));
    n[6] = psi, n[7] = adv, n[8] = k;
    n[9] = 0.0f, n[10] = 1.0f, n[11] = 0.0f;
}

// An eastward road chain of n nodes 100 m apart from (x0, z0), the last closing.
void east_chain(float (*tbl)[GEO_REC_LEN], int first, int n, float x0, float z0, float kind = 1.0f)
{
    for (int k = 0; k < n; ++k)
        node(tbl, first + k, x0 + 100.0f * float(k), z0, 90.0f, 18.0f, 100.0f / 18.0f * 0.25f,
             k == n - 1 ? -999.0f : kind);
}

size_t quads(const std::vector<feedkit::prim>& ps)
{
    size_t tri = 0;
    for (const auto& p : ps)
        if (p.kind >= 3) tri += size_t(p.kind) - 2;
    return tri / 2;
}

class Vectors : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        scenery::flat_region(33, -119);
        std::memset(&set, 0, sizeof set);
        std::memset(&scn, 0, sizeof scn);
        std::memset(flt, 0, sizeof flt);
        env.surf_type = 49;
        mnw.prd = 0.05f;
        con.view_xyz[0] = con.view_xyz[1] = con.view_xyz[2] = 0.0f;
        flt[0].x = 1.0e5f;  // far from every road: far mode
        flt[0].z = 1.0e5f;
        glDisable(GL_CULL_FACE);
        cone(-5000.0f, 5000.0f);
    }
    void TearDown() override { OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1); }
    // the cone as a square from lo to hi in x and z
    static void cone(float lo, float hi)
    {
        x0_cone = lo, z0_cone = hi;
        x1_cone = lo, z1_cone = lo;
        x2_cone = hi, z2_cone = lo;
        x3_cone = hi, z3_cone = hi;
    }
    template <class F>
    static std::vector<feedkit::prim> draw(F f)
    {
        feedkit::world_projection w(5000.0f);
        auto ps = feedkit::capture(f);
        w.unproject(ps);
        return ps;
    }
};

TEST_F(Vectors, EmptyTablesEmitNothing)
{
    const auto ps = draw([] {
        vectors_rivers();
        vectors_roads();
        vectors_power_lines();
        plot_vectors2();
    });
    EXPECT_TRUE(ps.empty());
    EXPECT_EQ(env.surf_type, 49);
}

TEST_F(Vectors, TwoNodeRoadIsOneQuadClosedAtItsLastNode)
{
    east_chain(geo_roads, 0, 2, 0.0f, 0.0f);
    mnw.road_max = 1;
    const auto ps = draw([] { vectors_roads(); });
    ASSERT_EQ(quads(ps), 1u);
    float max_x = -1e9f, max_z = -1e9f;
    for (const auto& p : ps)
        for (const auto& v : p.v) max_x = std::max(max_x, v.x), max_z = std::max(max_z, v.z);
    EXPECT_NEAR(max_x, 100.0f, 0.5f);  // the closing node's pair
    EXPECT_NEAR(max_z, 18.0f, 0.5f);   // the right edge, south of an eastward road
}

TEST_F(Vectors, RoadLeavingTheConeEndsAtTheFirstNodeOutsideAndRestartsItsTexture)
{
    // nodes 0, 1 inside, 2 outside, 3 inside again (further south), 4 closing
    cone(-3000.0f, 3000.0f);  // the roads' 750 m margin takes it to 3750
    east_chain(geo_roads, 0, 5, 3400.0f, 0.0f);
    node(geo_roads, 1, 3600.0f, 0.0f, 90.0f, 18.0f, 1.0f, 1.0f);
    node(geo_roads, 2, 4000.0f, 0.0f, 90.0f, 18.0f, 1.0f, 1.0f);
    for (int i = 3; i <= 4; ++i) node(geo_roads, i, 100.0f * float(i), 500.0f, 90.0f, 18.0f, 100.0f / 18.0f * 0.25f, i == 4 ? -999.0f : 1.0f);
    mnw.road_max = 4;
    const auto ps = draw([] { vectors_roads(); });
    EXPECT_EQ(quads(ps), 3u);  // 0-1, 1-2 (into the node outside), 3-4
    float max_x = -1e9f, t_min_south = 1e9f;
    for (const auto& p : ps)
        for (const auto& v : p.v) {
            if (v.z < 100.0f) max_x = std::max(max_x, v.x);
            if (v.z > 400.0f) t_min_south = std::min(t_min_south, v.t);
        }
    EXPECT_NEAR(max_x, 4000.0f, 0.5f);       // the segment into node 2 is drawn
    EXPECT_NEAR(t_min_south, 0.0f, 1e-3f);   // the texture restarts at node 3
}

TEST_F(Vectors, BridgeDrawsADeckAndTwoThreeMetreFaces)
{
    east_chain(geo_roads, 0, 2, 0.0f, 0.0f, 2.0f);
    mnw.road_max = 1;
    flt[0].x = 50.0f, flt[0].z = 9.0f;  // over the bridge: still no hard road surface
    const auto ps = draw([] { vectors_roads(); });
    EXPECT_EQ(quads(ps), 3u);
    float min_y = 1e9f;
    for (const auto& p : ps)
        for (const auto& v : p.v) min_y = std::min(min_y, v.y);
    EXPECT_NEAR(min_y, -3.0f, 0.05f);
    EXPECT_EQ(env.surf_type, 49);
}

TEST_F(Vectors, NearFlatRoadHasNoDepthTestAndAHardSurfaceFarOneHasDepthTest)
{
    east_chain(geo_roads, 0, 2, 0.0f, 0.0f);
    mnw.road_max = 1;
    flt[0].x = 50.0f, flt[0].z = 9.0f;
    draw([] { vectors_roads(); });
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(env.surf_type, 110);

    env.surf_type = 49;
    flt[0].x = 50.0f, flt[0].z = 30.0f;  // near but beside the road
    draw([] { vectors_roads(); });
    EXPECT_EQ(env.surf_type, 49);

    flt[0].x = 2000.0f;
    draw([] { vectors_roads(); });
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(env.surf_type, 49);
}

TEST_F(Vectors, RiverClosingNodeDrawsNothingTaxiLineClosingNodeDrawsItsPair)
{
    east_chain(geo_rivers, 0, 3, 0.0f, 0.0f);
    mnw.river_max = 2;
    EXPECT_EQ(quads(draw([] { vectors_rivers(); })), 1u);  // 0-1 only

    set.draw_taxilines = 1;
    east_chain(geo_taxilines, 0, 3, 0.0f, 0.0f);
    mnw.taxiline_max = 2;
    EXPECT_EQ(quads(draw([] { plot_vectors2(); })), 2u);  // 0-1 and 1-2
    set.draw_taxilines = 0;
    EXPECT_EQ(quads(draw([] { plot_vectors2(); })), 0u);
}

TEST_F(Vectors, NodePastTheCounterIsAChainEnd)
{
    // the last node in use is not a closing node and the table goes on
    east_chain(geo_roads, 0, 3, 0.0f, 0.0f);
    geo_roads[2][8] = 1.0f;
    mnw.road_max = 2;
    EXPECT_EQ(quads(draw([] { vectors_roads(); })), 2u);
}

TEST_F(Vectors, PowerSpanHasTowersAndWiresHangingThirtySixMetresAtMidSpan)
{
    // an eastward line: the towers' crossarms lie across it, along z
    node(geo_powerlines, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    node(geo_powerlines, 1, 500.0f, 0.0f, 0.0f, 0.0f, 0.0f, -999.0f);
    geo_powerlines[0][11] = geo_powerlines[1][11] = 90.0f;
    mnw.powerline_max = 1;
    auto ps = draw([] { vectors_power_lines(); });
    EXPECT_EQ(quads(ps), 40u);  // five beams of four faces at each tower
    const auto lines = feedkit::lines_of(ps);
    EXPECT_EQ(lines.size(), 80u);  // four wires of 20 pieces
    float mid_y = -1.0f, end_y = -1.0f;
    for (const auto& l : lines)
        for (const auto& v : l.v) {
            if (std::fabs(v.x - 250.0f) < 0.5f) mid_y = v.y;
            if (std::fabs(v.x) < 0.5f) end_y = v.y;
        }
    EXPECT_NEAR(mid_y, 36.0f, 0.1f);
    EXPECT_NEAR(end_y, 60.0f, 0.1f);

    geo_powerlines[0][8] = -999.0f;  // a span over 750 m: towers, no wires
    ps = draw([] { vectors_power_lines(); });
    EXPECT_EQ(quads(ps), 40u);
    EXPECT_TRUE(feedkit::lines_of(ps).empty());
}

TEST_F(Vectors, PluginsAnsweringZeroToPhaseSixRemoveRiversAndRoadsOnly)
{
    east_chain(geo_roads, 0, 2, 0.0f, 0.0f);
    east_chain(geo_rivers, 0, 3, 0.0f, 500.0f);  // one quad: the closing node draws nothing
    node(geo_powerlines, 0, 0.0f, -500.0f, 90.0f, 0.0f, 0.0f, -999.0f);
    mnw.road_max = 1;
    mnw.river_max = 2;
    mnw.powerline_max = 0;
    set.draw_roads = 1;
    static int asked6 = 0;
    asked6 = 0;
    zqlmDoDrawingHook = [](int32_t phase) -> int32_t {
        if (phase == 6) ++asked6;
        return phase == 6 ? 0 : 1;
    };
    const auto ps = draw([] { plot_vectors1(); });
    zqlmDoDrawingHook = nullptr;
    EXPECT_EQ(asked6, 1);
    EXPECT_EQ(quads(ps), 20u);  // the tower alone
    for (const auto& p : ps)
        for (const auto& v : p.v) EXPECT_LT(v.z, -400.0f);
    // answered 1: the river and the road too
    EXPECT_EQ(quads(draw([] { plot_vectors1(); })), 22u);
}

// ---------------------------------------------------------------- highway cars

class Highway : public Vectors {
protected:
    void SetUp() override
    {
        Vectors::SetUp();
        if (IsSkipped()) return;
        for (int k = 0; k < SCN_HWAY_CAR_DIM; ++k) scn.hway_car_seg[k] = -999;
        car_reset();
        scn.sqr_max_dis_moving = 1.0e12f;
        scn.sqr_max_dis_parked = 1.0e12f;
        // a chain 0..3 (3 closing) and enough nodes behind it for car slots
        east_chain(geo_roads, 0, 4, 0.0f, 0.0f);
        for (int i = 4; i < 30; ++i) node(geo_roads, i, 0.0f, 0.0f, 90.0f, 18.0f, 1.0f, 0.0f);
        mnw.road_max = 29;  // 29 * 40000 / 60000 - 1 = 18 slots
    }
    static void car(int k, int seg, float dir, float s)
    {
        scn.hway_car_seg[k] = seg;
        scn.hway_car_dir[k] = dir;
        scn.hway_car_s[k] = s;
    }
    float step_s() const
    {
        return con.nmtomtrs * con.sm_to_nm * 65.0f / 3600.0f * mnw.prd * 0.01389f / geo_roads[0][7];
    }
};

TEST_F(Highway, CarCountComesFromTheRoadTableInWideArithmetic)
{
    EXPECT_EQ(vectors_car_max(2), 0);
    EXPECT_EQ(vectors_car_max(-1), 0);
    EXPECT_EQ(vectors_car_max(29), 18);
    EXPECT_EQ(vectors_car_max(59999), 39998);
    mnw.road_max = 2;
    car(0, 0, 1.1f, 0.5f);
    vectors_hway_cars();
    EXPECT_EQ(scn.hway_car_s[0], 0.5f);
    EXPECT_EQ(car_max_index, 0);
}

TEST_F(Highway, CarsReverseAtChainEndsAndAtNodeZeroAndPassOnBetweenSegments)
{
    car(0, 2, 1.1f, 0.999f);   // next node closes the chain
    car(1, 0, -0.9f, 0.0001f);  // node 0 has no predecessor
    car(2, 0, 0.9f, 0.9999f);   // passes on to segment 1
    car(3, 2, -1.1f, 0.0001f);  // passes back to segment 1
    vectors_hway_cars();
    EXPECT_EQ(scn.hway_car_seg[0], 2);
    EXPECT_FLOAT_EQ(scn.hway_car_dir[0], -1.1f);
    EXPECT_EQ(scn.hway_car_s[0], 1.0f);
    EXPECT_EQ(scn.hway_car_seg[1], 0);
    EXPECT_FLOAT_EQ(scn.hway_car_dir[1], 0.9f);
    EXPECT_EQ(scn.hway_car_s[1], 0.0f);
    EXPECT_EQ(scn.hway_car_seg[2], 1);
    EXPECT_EQ(scn.hway_car_s[2], 0.0f);
    EXPECT_EQ(scn.hway_car_seg[3], 1);
    EXPECT_EQ(scn.hway_car_s[3], 1.0f);
}

TEST_F(Highway, ShuttleRepeatsItsPositionsAfterARoundTrip)
{
    car(0, 0, 1.1f, 0.25f);
    const float ds = step_s() * 1.1f;
    ASSERT_GT(ds, 0.0f);
    // three segments there and back: 6 / ds steps, each end costing the
    // remainder of a step
    const int n = int(std::ceil(6.0f / ds)) + 4;
    std::vector<float> first;
    for (int i = 0; i < n; ++i) {
        vectors_hway_cars();
        first.push_back(float(scn.hway_car_seg[0]) + scn.hway_car_s[0]);
    }
    bool came_back = false;
    for (float p : first) came_back = came_back || (p < 0.3f);
    EXPECT_TRUE(came_back);
    // the same seed gives the same run
    car(0, 0, 1.1f, 0.25f);
    for (int i = 0; i < n; ++i) {
        vectors_hway_cars();
        EXPECT_EQ(float(scn.hway_car_seg[0]) + scn.hway_car_s[0], first[size_t(i)]) << i;
    }
}

TEST_F(Highway, LanesSitAtTheirOffsetsToTheRightOfTheChain)
{
    // a chain heading 0 (north, -z): the right of travel is +x
    for (int i = 0; i < 4; ++i) node(geo_roads, i, 0.0f, -100.0f * float(i), 0.0f, 18.0f, 1.0f, i == 3 ? -999.0f : 1.0f);
    const float dirs[4] = {-0.9f, -1.1f, 1.1f, 0.9f};
    const float lane[4] = {8.5f, 11.7f, 24.3f, 27.5f};
    for (int k = 0; k < 4; ++k) car(k, 1, dirs[k], 0.5f);
    vectors_hway_cars();
    ASSERT_EQ(car_max_index, 4);
    for (int e = 0; e < 4; ++e) {
        EXPECT_NEAR(car_xyzpsidissqr[e][0], lane[e], 1e-3f) << e;
        EXPECT_NEAR(car_xyzpsidissqr[e][2], -150.0f, 1e-3f) << e;
        EXPECT_NEAR(car_xyzpsidissqr[e][3], dirs[e] < 0 ? 180.0f : 0.0f, 1e-3f) << e;
    }
}

TEST_F(Highway, RoadsOrCarsOffTheTrafficStands)
{
    car(0, 1, 1.1f, 0.5f);
    set.draw_roads = 1;
    set.draw_cars = 0;
    draw([] { plot_vectors1(); });
    EXPECT_EQ(scn.hway_car_s[0], 0.5f);
    set.draw_roads = 0;
    set.draw_cars = 1;
    draw([] { plot_vectors1(); });
    EXPECT_EQ(scn.hway_car_s[0], 0.5f);
    set.draw_roads = 1;
    draw([] { plot_vectors1(); });
    EXPECT_GT(scn.hway_car_s[0], 0.5f);
}

}  // namespace
