// The scatter of the land-use scatter files without drawing: which cells
// and entries the pass visits (stride, window, seeds, airport, border and
// custom cells), scatter light heights, road vehicles moving along their
// chains, forest quarters, the movie sheet, light colour codes, turned
// light points and the landing test on turned and wrongly wound roofs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <tuple>
#include <vector>

#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "SCN_CUS-SCATTER.h"
#include "scenery_fixture.h"

namespace {

constexpr int T = 5;      // scatter slot of the test's land use
constexpr int USE = 60;   // its land-use code
constexpr int IC = 100, JC = 100;

// A flat region with no cell in view and a window around (IC, JC).
void grid()
{
    scenery::flat_region(34, -118);
    std::memset(ter_inrange, 0, sizeof ter_inrange);
    std::memset(PLOT_planetex, 0, sizeof PLOT_planetex);
    std::memset(&spe, 0, sizeof spe);
    con.tex_of_use[USE] = T;
    mnw.ic_plot = IC;
    mnw.jc_plot = JC;
    mnw.i1_plot = IC - 30;
    mnw.i2_plot = IC + 30;
    mnw.j1_plot = JC - 30;
    mnw.j2_plot = JC + 30;
    set.autogen_density = 5;
    set.autogen_dist = 6;
}

void in_view(int i, int j, int use = USE)
{
    ter_inrange[i][j] = 1;
    landuse[i][j] = use;
    PLOT_planetex[i][j] = 1;
}

// n entries of every list, each sure to pass its chance test.
void fill(int n)
{
    spe.obj_max[T] = spe.tre_max[T] = spe.lit_max[T] = spe.car_max[T] = spe.roa_max[T] = n;
    spe.for_max[T] = std::min(n, SPE_FOR_DIM);
    for (int k = 0; k < n; ++k) {
        spe.obj_chance[T][k] = spe.tre_chance[T][k] = spe.lit_chance[T][k] = spe.car_chance[T][k] = 1.0f;
        if (k < SPE_FOR_DIM) spe.for_chance[T][k] = 1.0f;
        spe.roa_sp1[T][k] = k;
    }
}

using visit = std::tuple<int, int, int>;  // i, j, n

std::vector<visit> visits(int list)
{
    std::vector<visit> v;
    cus_visit(list, [&](int i, int j, int, int n, int, int) { v.emplace_back(i, j, n); });
    return v;
}

std::vector<int> entries(int list)
{
    std::vector<int> n;
    for (const visit& v : visits(list)) n.push_back(std::get<2>(v));
    return n;
}

}  // namespace

TEST(Scatter, StrideByDensity)
{
    grid();
    in_view(IC, JC);
    fill(12);
    struct row { int density; std::vector<int> want; };
    const row rows[] = {
        {5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}, {2, {0, 4, 8}}, {1, {0, 5, 10}}, {0, {}}, {9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const row& r : rows) {
        set.autogen_density = r.density;
        for (int list : {CUS_OBJ, CUS_TRE, CUS_LIT, CUS_CAR, CUS_ROA}) EXPECT_EQ(entries(list), r.want) << r.density;
    }
}

TEST(Scatter, WindowAroundTheCentre)
{
    grid();
    fill(1);
    for (int i = IC - 20; i < IC + 20; ++i)
        for (int j = JC - 20; j < JC + 20; ++j) in_view(i, j);
    std::set<int> is, js;
    for (const visit& v : visits(CUS_OBJ)) {
        is.insert(std::get<0>(v));
        js.insert(std::get<1>(v));
    }
    ASSERT_FALSE(is.empty());
    EXPECT_EQ(*is.begin(), IC - 6);
    EXPECT_EQ(*is.rbegin(), IC + 5);
    EXPECT_EQ(*js.begin(), JC - 6);
    EXPECT_EQ(*js.rbegin(), JC + 5);
    EXPECT_EQ(is.size(), 12u);
    // a drawn window smaller than the distance bounds it
    mnw.i1_plot = IC - 2;
    mnw.j2_plot = JC + 3;
    is.clear();
    js.clear();
    for (const visit& v : visits(CUS_OBJ)) {
        is.insert(std::get<0>(v));
        js.insert(std::get<1>(v));
    }
    EXPECT_EQ(*is.begin(), IC - 2);
    EXPECT_EQ(*js.rbegin(), JC + 2);
}

TEST(Scatter, SeedsRepeatAndMirrorCellsAgree)
{
    grid();
    // chances from 0 to 1 over 100 entries; objects with three alternatives
    spe.obj_max[T] = 100;
    for (int n = 0; n < 100; ++n) {
        spe.obj_chance[T][n] = float(n) / 99.0f;
        spe.obj_index1[T][n] = 10;
        spe.obj_index2[T][n] = 13;
    }
    auto shown = [](int i, int j) {
        std::vector<std::pair<int, int>> out;
        for (int n = 0; n < 100; ++n)
            if (cus_passes(spe.obj_chance[T][n], i * j + n)) out.emplace_back(n, cus_pick(T, n, i * j + n));
        return out;
    };
    const auto a = shown(2, 3);
    EXPECT_EQ(a, shown(2, 3));
    EXPECT_EQ(a, shown(3, 2));
    EXPECT_FALSE(a.empty());
    EXPECT_LT(a.size(), 100u);
    std::set<int> picks;
    for (const auto& p : a) {
        picks.insert(p.second);
        EXPECT_GE(p.second, 10);
        EXPECT_LE(p.second, 13);
    }
    EXPECT_GT(picks.size(), 2u);
    // chance 1 always passes, 0 never
    for (int P = 0; P < 1000; ++P) {
        EXPECT_TRUE(cus_passes(1.0f, P)) << P;
        EXPECT_FALSE(cus_passes(0.0f, P)) << P;
    }
    // no alternative: the object itself; an alternative built before the
    // object: only the two of them
    spe.obj_index1[T][0] = spe.obj_index2[T][0] = 7;
    spe.obj_index1[T][1] = 20;
    spe.obj_index2[T][1] = 4;
    std::set<int> two;
    for (int P = 0; P < 200; ++P) {
        EXPECT_EQ(cus_pick(T, 0, P), 7);
        two.insert(cus_pick(T, 1, P));
    }
    EXPECT_EQ(two, (std::set<int>{4, 20}));
}

TEST(Scatter, AirportBorderAndCustomCells)
{
    grid();
    fill(3);
    in_view(IC, JC);
    is_apt[IC][JC] = 1;
    EXPECT_EQ(visits(CUS_OBJ).size(), 3u);
    EXPECT_EQ(visits(CUS_LIT).size(), 3u);
    for (int list : {CUS_TRE, CUS_FOR, CUS_CAR, CUS_ROA}) EXPECT_TRUE(visits(list).empty()) << list;
    is_apt[IC][JC] = 0;
    EXPECT_EQ(visits(CUS_TRE).size(), 3u);
    PLOT_planetex[IC][JC] = 4000;
    for (int list : {CUS_OBJ, CUS_LIT, CUS_TRE, CUS_ROA}) EXPECT_TRUE(visits(list).empty()) << list;
    in_view(IC, JC, 97);
    for (int list : {CUS_OBJ, CUS_LIT, CUS_TRE, CUS_ROA}) EXPECT_TRUE(visits(list).empty()) << list;
    in_view(IC, JC);
    ter_inrange[IC][JC] = 0;
    EXPECT_TRUE(visits(CUS_OBJ).empty());
}

TEST(Scatter, PositionsAndLightLift)
{
    grid();
    float x, z;
    cus_position(IC, JC, 0.0f, 0.0f, &x, &z);
    EXPECT_FLOAT_EQ(x, planexyz[IC][JC][0]);
    EXPECT_FLOAT_EQ(z, planexyz[IC][JC][2]);
    cus_position(IC, JC, 0.5f, 1.0f, &x, &z);
    EXPECT_NEAR(x, 0.5f * (planexyz[IC][JC][0] + planexyz[IC + 1][JC + 1][0]), 0.01f);
    EXPECT_NEAR(z, planexyz[IC + 1][JC + 1][2], 0.01f);
    // eye 500 m over the ground: a light of lit_y 5 stands 16 m up; on the ground 6 m
    env.local_y_vp = 120.0f;
    con.view_xyz[1] = 620.0f;
    EXPECT_NEAR(5.0f + cus_light_lift(), 16.0f, 1e-4f);
    con.view_xyz[1] = 120.0f;
    EXPECT_NEAR(5.0f + cus_light_lift(), 6.0f, 1e-4f);
}

TEST(Scatter, RoadVehiclesMove)
{
    std::memset(&spe, 0, sizeof spe);
    // a ring of two points 0.1 apart east-west (50 m) and a point alone
    spe.roa_max[T] = 3;
    spe.roa_rat_x[T][0] = 0.2f;
    spe.roa_rat_x[T][1] = 0.3f;
    spe.roa_rat_z[T][0] = spe.roa_rat_z[T][1] = 0.5f;
    spe.roa_sp1[T][0] = 1;
    spe.roa_sp1[T][1] = 0;
    spe.roa_sp1[T][2] = 2;
    struct row { float r; float step; };
    const row rows[] = {{0.5f, 0.015f}, {0.9f, 0.015f * 0.46f}, {0.1f, 0.015f * 0.46f}};
    for (const row& w : rows) {
        spe.act_road[T][0] = 0;
        spe.act_ratio[T][0] = w.r;
        spe.act_psi[T][0] = 0.0f;
        cus_road_move(T, 0, 0.05f);
        EXPECT_NEAR(spe.act_ratio[T][0], w.r + w.step, 1e-5f) << w.r;
        // drawn where it was, heading toward east by at most 2.25 degrees
        EXPECT_NEAR(spe.act_rat_x[T][0], 0.2f + 0.1f * w.r, 1e-6f);
        EXPECT_NEAR(spe.act_psi[T][0], 2.25f, 1e-4f);
    }
    for (int k = 0; k < 60; ++k) {
        spe.act_ratio[T][0] = 0.5f;
        cus_road_move(T, 0, 0.05f);
    }
    EXPECT_NEAR(spe.act_psi[T][0], 90.0f, 1e-3f);
    // overshoot carries onto the next segment (a step of 0.02 at 0.99)
    spe.act_road[T][0] = 0;
    spe.act_ratio[T][0] = 0.99f;
    const float factor = 1.0f - 0.9f * (0.99f - 0.75f) / 0.25f;
    cus_road_move(T, 0, 0.02f * 50.0f / 15.0f / factor);
    EXPECT_NEAR(spe.act_ratio[T][0], 0.01f, 1e-4f);
    EXPECT_EQ(spe.act_road[T][0], 1);
    // a point leading to itself keeps its vehicle still
    spe.act_road[T][2] = 2;
    spe.act_ratio[T][2] = 0.5f;
    spe.act_psi[T][2] = 30.0f;
    cus_road_move(T, 2, 0.05f);
    EXPECT_FLOAT_EQ(spe.act_ratio[T][2], 0.5f);
    EXPECT_FLOAT_EQ(spe.act_psi[T][2], 30.0f);
    EXPECT_FALSE(std::isnan(spe.act_rat_x[T][2]));
    // a segment toward growing rz gives heading 0
    spe.roa_rat_x[T][1] = 0.2f;
    spe.roa_rat_z[T][1] = 0.6f;
    spe.act_road[T][0] = 0;
    spe.act_psi[T][0] = 10.0f;
    spe.act_ratio[T][0] = 0.5f;
    cus_road_move(T, 0, 0.05f);
    EXPECT_NEAR(spe.act_psi[T][0], 7.75f, 1e-4f);
}

TEST(Scatter, ForestQuartersAndMovieFrames)
{
    struct q { int typ; float s0, t0; };
    for (const q& c : {q{0, 0, 0}, q{1, 0.5f, 0}, q{2, 0, 0.5f}, q{3, 0.5f, 0.5f}, q{7, 0.5f, 0.5f}, q{-2, 0, 0}}) {
        float s0, t0;
        cus_forest_st(c.typ, &s0, &t0);
        EXPECT_FLOAT_EQ(s0, c.s0) << c.typ;
        EXPECT_FLOAT_EQ(t0, c.t0) << c.typ;
    }
    struct m { float t; float s0, t0; };
    const m frames[] = {
        {1.0f, 3 * 204 / 1024.0f, 0.0f},
        {11.2f, 0.796875f, 0.85546875f},
        {13.1f, 0.796875f, 0.85546875f},
        {13.5f, 204 / 1024.0f, 0.0f},
        {0.0f, 0.0f, 0.0f},
    };
    for (const m& f : frames) {
        float st[4];
        cus_movie_st(f.t, st);
        EXPECT_FLOAT_EQ(st[0], f.s0) << f.t;
        EXPECT_FLOAT_EQ(st[1], f.t0) << f.t;
        EXPECT_FLOAT_EQ(st[2], f.s0 + 0.19921875f) << f.t;
        EXPECT_FLOAT_EQ(st[3], f.t0 + 0.142578125f) << f.t;
    }
    // the frame shown turns over where three times the clock passes a half:
    // the same picture until then, the next one after
    struct e { float t, ends; };
    for (const e& c : {e{0.0f, 0.5f / 3.0f}, e{1.0f, 3.5f / 3.0f}, e{1.2f, 3.5f / 3.0f + 1.0f / 3.0f}, e{13.5f, 41.5f / 3.0f}}) {
        const float end = cus_movie_frame_ends(c.t);
        EXPECT_NEAR(end, c.ends, 1e-4f) << c.t;
        float now[4], before[4], after[4];
        cus_movie_st(c.t, now);
        cus_movie_st(end - 0.01f, before);
        cus_movie_st(end + 0.01f, after);
        EXPECT_EQ(now[0], before[0]) << c.t;
        EXPECT_EQ(now[1], before[1]) << c.t;
        EXPECT_TRUE(now[0] != after[0] || now[1] != after[1]) << c.t;
    }
}

TEST(Scatter, LightColourCodes)
{
    float r, g, b;
    auto code = [&](float v, float gv, float bv, float px, float pz, float t) {
        mnw.net_time = t;
        r = v;
        g = gv;
        b = bv;
        return set_rgb_from_codes(px, pz, &r, &g, &b);
    };
    // stored colour
    EXPECT_EQ(code(0.5f, 0.25f, 0.1f, 3, 4, 7.3f), 1);
    EXPECT_FLOAT_EQ(r, 0.5f);
    EXPECT_FLOAT_EQ(g, 0.25f);
    EXPECT_EQ(code(1.0f, 1.0f, 1.0f, 3, 4, 7.3f), 1);
    // strobe at x = 0: lit from 0.95 s to just under 1.05 s
    for (float t : {0.95f, 1.0f, 1.0499f}) EXPECT_EQ(code(9.8f, 9.8f, 9.8f, 0, 0, t), 1) << t;
    for (float t : {0.94f, 1.051f, 0.5f}) EXPECT_EQ(code(9.8f, 9.8f, 9.8f, 0, 0, t), 0) << t;
    EXPECT_FLOAT_EQ(g, 1.0f);
    // traffic light by t + px
    struct tl { float t; float r, g; };
    for (const tl& c : {tl{23.7f, 0, 1}, tl{24.2f, 1, 1}, tl{26.0f, 1, 0}, tl{29.9f, 1, 0}, tl{30.1f, 0, 1}}) {
        EXPECT_EQ(code(9.7f, 9.7f, 9.7f, 0, 0, c.t), 1);
        EXPECT_FLOAT_EQ(r, c.r) << c.t;
        EXPECT_FLOAT_EQ(g, c.g) << c.t;
        EXPECT_FLOAT_EQ(b, 0.0f) << c.t;
    }
    EXPECT_EQ(code(9.7f, 9.7f, 9.7f, 20.0f, 0, 3.7f), 1);  // 23.7 again through the master's x
    EXPECT_FLOAT_EQ(g, 1.0f);
    // flashing: the colour's signs turned, lit one tenth of each second by z
    EXPECT_EQ(code(-0.5f, -1.0f, 0.0f, 0, 0, 2.0f), 1);
    EXPECT_FLOAT_EQ(r, 0.5f);
    EXPECT_FLOAT_EQ(g, 1.0f);
    EXPECT_EQ(code(-0.5f, -1.0f, 0.0f, 0, 0, 2.3f), 0);
    EXPECT_EQ(code(-0.5f, -1.0f, 0.0f, 0, 3.0f, 2.3f), 0);
    EXPECT_EQ(code(-0.5f, -1.0f, 0.0f, 0, 7.0f, 2.3f), 1);
    // pulsing red
    EXPECT_EQ(code(9.9f, 9.9f, 9.9f, 1.5f, 0, 0), 1);
    EXPECT_FLOAT_EQ(r, pulse(1.5f));
    EXPECT_FLOAT_EQ(g + b, 0.0f);
}

TEST(Scatter, LightPointsTurnByWholeDegrees)
{
    float w[3];
    // a master at -90.7 degrees passes -90: the east axis turns to the north
    cus_point_xyz(1.0f, 2.0f, 0.0f, 100.0f, 10.0f, 200.0f, int(-90.7f), w);
    EXPECT_NEAR(w[0], 100.0f, 1e-5f);
    EXPECT_NEAR(w[1], 12.0f, 1e-6f);
    EXPECT_NEAR(w[2], 199.0f, 1e-5f);
    cus_point_xyz(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 90, w);
    EXPECT_NEAR(w[0], 0.0f, 1e-5f);
    EXPECT_NEAR(w[2], 1.0f, 1e-5f);
}

TEST(Scatter, LandingOnTurnedRoofs)
{
    // a roof 20 m east-west by 80 m north-south at 120 m: its corners north-
    // east, south-east, south-west, north-west as a box's roof is stored
    const int p = 0;
    auto roof = [&](bool clockwise) {
        const float ne[3] = {10, 120, -40}, se[3] = {10, 120, 40}, sw[3] = {-10, 120, 40}, nw[3] = {-10, 120, -40};
        pol_typ[p] = 5;
        std::memcpy(pol_xyz[p][0][0], ne, sizeof ne);
        std::memcpy(pol_xyz[p][0][1], clockwise ? se : nw, sizeof se);
        std::memcpy(pol_xyz[p][1][1], sw, sizeof sw);
        std::memcpy(pol_xyz[p][1][0], clockwise ? nw : se, sizeof nw);
    };
    roof(true);
    struct row { float ax, az, psi; int on; };
    const row rows[] = {
        {0, 0, 0, 1},   {0, 30, 0, 1},   {30, 0, 0, 0},  // unturned: long north-south
        {30, 0, 90, 1}, {0, 30, 90, 0},  {-35, 5, 90, 1},  // turned: long east-west
        {0, 0, -90.7f, 1},
    };
    for (const row& r : rows) {
        env.on_obj = 0;
        env.surf_type = 49;
        env.obj_y_top = 0;
        flt[0].x = 1000.0f + r.ax;
        flt[0].z = 2000.0f + r.az;
        EXPECT_EQ(cus_landing_test(p, 1000.0f, 50.0f, 2000.0f, r.psi), r.on) << r.ax << " " << r.az << " " << r.psi;
        EXPECT_EQ(env.on_obj, r.on);
        EXPECT_EQ(env.surf_type, r.on ? 110 : 49);
        EXPECT_FLOAT_EQ(env.obj_y_top, r.on ? 170.0f : 0.0f);
    }
    // wound counter-clockwise: never holds the aircraft
    roof(false);
    for (float psi : {0.0f, 90.0f}) {
        env.on_obj = 0;
        flt[0].x = 1000.0f;
        flt[0].z = 2000.0f;
        EXPECT_EQ(cus_landing_test(p, 1000.0f, 50.0f, 2000.0f, psi), 0);
        EXPECT_EQ(env.on_obj, 0);
    }
}
