// Water contact: the wave surface, one body point in the water (buoyancy,
// damping, planing, drag, the weight cap, the water rudder of floats and
// hulls), the wet-cell test with its bounds, and a float plane in the force
// loop settling on calm water with its splash sound at most every 1.5 s.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FLTCALC.h"
#include "FLTUTIL.h"
#include "KQ_MAP_TEX.h"
#include "KQ_SOUND.h"
#include "contact_fixture.h"
#include "flight_setup.h"

namespace {

struct splash {
    int en, loop;
    float frq, vol, at;
};
std::vector<splash> g_splashes;

}  // namespace

static void record_play(int en, int loop, float frq_rat, float vol_rat)
{
    g_splashes.push_back({en, loop, frq_rat, vol_rat, mnw.elapsed_time});
}

namespace {

constexpr float kRad = 0.3f;

class Water : public ::testing::Test {
protected:
    static void SetUpTestSuite() { snd_watch.play = record_play; }
    static void TearDownTestSuite() { snd_watch.play = nullptr; }
    void SetUp() override
    {
        fixture_clear();
        fixture_flat_region(15);
        g_splashes.clear();
        acft_struct& a = pln[0];
        a.m_empty = 600.0f;
        a.Jxx_unitmass = a.Jyy_unitmass = a.Jzz_unitmass = 2.0f;
        fixture_tube(45, -1.2f, -1.0f, 0.0f, kRad, -3.0f, 3.0f);
        fixture_tube(46, 1.2f, -1.0f, 0.0f, kRad, -3.0f, 3.0f);
        flt[0].m_total = 600.0f;
        flight_place(0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    // The bottom point of station 5 of part p placed d metres under the water.
    static int point(int p, float d)
    {
        flit_struct& f = flt[0];
        const acft_struct& a = pln[0];
        const float x = a.Xarm[p], y = a.Yarm[p] + a.body_Y[p][5][9], z = a.Zarm[p] + a.body_Z[p][5][9];
        f.y = -d - y;
        f.fside_gear = f.fnrml_gear = f.faxil_gear = 0.0f;
        f.L = f.M = f.N = 0.0f;
        return handle_float_point(p, 5, 9, x, y, z);
    }
    static float plan_area()
    {
        const acft_struct& a = pln[0];
        return std::fabs(0.5f * (a.body_X[45][5][8] - a.body_X[45][5][10]) * (a.body_Z[45][6][9] - a.body_Z[45][5][9]));
    }
};

}  // namespace

TEST_F(Water, WaveSurface)
{
    struct row {
        const char* what;
        float amp, len, speed, time;
        int dir;
        float x, z, h;
    };
    const row table[] = {
        {"calm: 0.1 ft or less is level", 0.03f, 100, 0, 0, 0, 3, 25, 7},
        {"crest a quarter wave south", 2, 100, 0, 0, 0, 0, 25, 8},
        {"trough three quarters south", 2, 100, 0, 0, 0, 0, 75, 6},
        {"the crest travels south", 2, 100, 5, 5, 0, 0, 50, 8},
        {"waves from the east: crest a quarter wave west", 2, 100, 0, 0, 90, -25, 0, 8},
        {"a whole number of turns in the direction", 2, 100, 0, 0, 450, -25, 0, 8},
        {"a wave without length stays level", 2, 0, 0, 0, 0, 0, 25, 7},
    };
    for (const row& r : table) {
        env.local_y_cg = 7.0f;
        atm.wave_amp = r.amp;
        atm.wave_length = r.len;
        atm.wave_speed = r.speed;
        atm.wave_dir = r.dir;
        msc.time_run = r.time;
        EXPECT_NEAR(wave_h(r.x, r.z), r.h, 1e-3f) << r.what;
    }
}

TEST_F(Water, OnePointInTheWater)
{
    const float Ap = plan_area(), rho = 1000.0f, g = con.g;
    // at rest: buoyancy only
    EXPECT_EQ(point(45, 0.2f), 1);
    EXPECT_NEAR(flt[0].fnrml_gear, 0.2f * Ap * rho * g, 1e-2f);
    EXPECT_NEAR(flt[0].fside_gear, 0.0f, 1e-4f);
    EXPECT_NEAR(flt[0].faxil_gear, 0.0f, 1e-4f);
    // above the water: nothing
    EXPECT_EQ(point(45, -0.01f), 0);
    EXPECT_EQ(flt[0].fnrml_gear, 0.0f);
    // at the surface, sinking at 1 m/s: damping but no buoyancy
    flt[0].vy = -1.0f;
    EXPECT_EQ(point(45, 0.0f), 1);
    EXPECT_NEAR(flt[0].fnrml_gear, Ap * rho, 0.05f);
    // each world component is capped at the weight
    flt[0].vy = 0.0f;
    point(45, 1000.0f);
    EXPECT_NEAR(flt[0].fnrml_gear, flt[0].m_total * g, 1e-2f);
}

TEST_F(Water, PlaningLiftGrowsWithSpeedAndSlope)
{
    acft_struct& a = pln[0];
    const float Ap = plan_area(), rho = 1000.0f, g = con.g, D = 0.1f;
    const float w = 0.5f * (a.body_X[45][5][8] - a.body_X[45][5][10]);
    const float dz = a.body_Z[45][6][9] - a.body_Z[45][5][9];
    struct row {
        const char* what;
        float rise;  // how much lower the next station aft is
        float V;
    };
    for (const row& r : {row{"flat bottom: no planing lift", 0.0f, 10}, row{"rising forward", 0.1f, 10},
                         row{"rising forward, twice as fast", 0.1f, 20}, row{"steep: slope held at 2", 5.0f, 10}}) {
        SetUp();
        flt[0].m_total = 1.0e6f;  // no cap at the weight here
        for (int k = 0; k < 18; ++k) a.body_Y[45][6][k] -= r.rise;
        flt[0].vz = -r.V;
        flight_refresh();
        point(45, D);
        const float hv = -r.rise;
        const float m = fltlim(hv / dz, -2.0f, 0.0f);
        const float lift = r.V * r.V * -m * std::fabs(w * hv) * rho;
        const float skin = 0.5f * rho * r.V * r.V * Ap * 0.0016f;
        EXPECT_NEAR(flt[0].fnrml_gear, D * Ap * rho * g + lift, 1e-3f * (D * Ap * rho * g + lift)) << r.what;
        // drag aft: skin friction and the planing drag
        EXPECT_NEAR(flt[0].faxil_gear, skin + lift * -fltlim(m, -0.05f, 0.05f), 1e-3f * (skin + lift) + 1e-3f)
            << r.what;
    }
}

TEST_F(Water, WaterRudderOfFloatsOrHull)
{
    acft_struct& a = pln[0];
    a.m_empty = 1.0e6f;  // no cap on the rudder
    a.water_rud_area = 0.1f;
    a.water_rud_maxdef = 30.0f;
    a.water_rud_longarm = 4.0f;
    mnw.eq_ped_wibrk = 1;
    mnw.YK_hdng = 1.0f;
    mnw.YK_roll = -1.0f;  // not used with pedals
    flt[0].vz = -10.0f;
    flight_refresh();
    const float F = 0.75f * 0.1f * 0.5f * 1000.0f * 100.0f;
    fixture_tube(36, 0, 0, 0, 0.5f, -3, 3);
    struct row {
        const char* what;
        int part;
        bool floats;
        float side;
    };
    for (const row& r : {row{"a float steers", 45, true, -F}, row{"the fuselage of a float plane does not", 36, true, 0},
                         row{"the hull of a flying boat does", 36, false, -F}}) {
        a.part_eq[45] = a.part_eq[46] = r.floats;
        point(r.part, 0.05f);
        EXPECT_NEAR(flt[0].fside_gear, r.side, 1e-2f * F) << r.what;
        EXPECT_NEAR(flt[0].N, -r.side * 4.0f, 0.05f * F) << r.what;
    }
    // the cap of 1 % of the empty mass
    a.m_empty = 600.0f;
    a.part_eq[45] = 1;
    point(45, 0.05f);
    EXPECT_NEAR(flt[0].fside_gear, -6.0f, 1e-3f);
}

TEST_F(Water, WetCellsAndTheGridsEdges)
{
    fixture_flat_region(1);
    landuse[100][200] = 14;
    struct row {
        int i, j;
        bool wet;
    };
    for (const row& r : {row{100, 200, true}, row{99, 200, true}, row{99, 199, true}, row{100, 199, true},
                         row{101, 200, false}, row{100, 201, false}, row{-1, 0, false}, row{0, -1, false},
                         row{449, 399, false}, row{450, 0, false}, row{0, 400, false}, row{100000, 5, false}})
        EXPECT_EQ(poly_is_wet(r.i, r.j), r.wet) << r.i << " " << r.j;
    landuse[450][400] = 15;  // the far corner of the last cell
    EXPECT_TRUE(poly_is_wet(449, 399));
    mnw.planet = 1;  // Mars: a smaller grid
    EXPECT_FALSE(poly_is_wet(449, 399));
    EXPECT_FALSE(poly_is_wet(384, 0));
    mnw.planet = 0;
}

TEST_F(Water, FloatPlaneSettlesOnCalmWaterAndSplashes)
{
    flit_struct& f = flt[0];
    flight_place(0, 1.5f, 0, 0, 0, 0, 0, 0, 0);
    float last_y = f.y;
    for (int n = 0; n < 25 * 15; ++n) {
        last_y = f.y;
        flight_height_above_ground();
        update_with_fullsim2(0);
        mnw.elapsed_time += mnw.prd;
    }
    const float W = f.m_total * con.g;
    EXPECT_NEAR(f.m_total, 600.0f, 1e-3f);
    EXPECT_EQ(f.onground_any, 1);
    EXPECT_EQ(f.onground_all, 1);
    EXPECT_NEAR(f.fnrml_gear, W, 0.02f * W);
    EXPECT_LT(std::fabs(f.vy), 0.02f);
    EXPECT_LT(std::fabs(f.y - last_y), 0.002f);
    // floating: the float bottoms (1.3 m under the centre) in the water, the
    // centre of gravity above it
    EXPECT_GT(f.y, 0.9f);
    EXPECT_LT(f.y, 1.3f);
    EXPECT_LT(std::fabs(f.the), 1.0f);
    EXPECT_LT(std::fabs(f.phi), 1.0f);

    // at most one splash every 1.5 s, the buffer 22 once, silent at rest
    ASSERT_GE(g_splashes.size(), 2u);
    for (size_t k = 0; k < g_splashes.size(); ++k) {
        EXPECT_EQ(g_splashes[k].en, 22);
        EXPECT_EQ(g_splashes[k].loop, 0);
        if (k > 0) {
            EXPECT_GT(g_splashes[k].at - g_splashes[k - 1].at, 1.5f);
        }
    }
    EXPECT_LE(g_splashes.size(), size_t(15 / 1.5 + 1));
    EXPECT_NEAR(g_splashes.back().vol, 0.0f, 1e-3f);

    // taxiing at 10 m/s: frequency 0.5, volume 0.2
    g_splashes.clear();
    mnw.elapsed_time += 2.0f;
    f.v = 10.0f;
    f.y_agl = f.y;
    vel_ground_water_contact();
    ASSERT_EQ(g_splashes.size(), 1u);
    EXPECT_NEAR(g_splashes[0].frq, 0.5f, 1e-5f);
    EXPECT_NEAR(g_splashes[0].vol, 0.2f, 1e-5f);

    // over water no wheel touches, and nothing touches at 50 m
    pln[0].part_eq[52] = 1;
    pln[0].gear_tirrad[52] = 0.3f;
    pln[0].gearcon[52] = 1.0e5f;
    f.faxil_gear = f.fside_gear = f.fnrml_gear = 0.0f;
    f.y_agl = 1.0f;
    f.y = -3.0f;  // the floats deep in the water, the wheel too
    pln[0].part_eq[45] = pln[0].part_eq[46] = 0;
    vel_ground_water_contact();
    EXPECT_EQ(f.fnrml_gear, 0.0f);
    EXPECT_EQ(f.onground_any, 0);
    pln[0].part_eq[45] = 1;
    f.y_agl = 50.0f;
    vel_ground_water_contact();
    EXPECT_EQ(f.fnrml_gear, 0.0f);
    EXPECT_EQ(f.onground_any, 0);
}
