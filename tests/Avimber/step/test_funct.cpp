// The engine lever setters, the fuel-flow law and the small world helpers of
// the simulation module: limits, idle flows, the navaid range test, the
// thermal table, the height inside a terrain cell, runway names and the
// re-basing of stored positions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "FUNCT.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

namespace {

class Funct : public ::testing::Test {
protected:
    void SetUp() override
    {
        init_con_constants();
        std::memset(&pln[0], 0, sizeof pln[0]);
        std::memset(&flt[0], 0, sizeof flt[0]);
        acft_struct& a = pln[0];
        a.throtmax_FWD = 1.0f;
        a.throtmax_REV = 0.5f;
        a.RSC_mingreen_prp = 100.0f;
        a.RSC_redline_prp = 250.0f;
        a.minpitch[2] = 10.0f;
        a.maxpitch[2] = 40.0f;
        a.feathered_pitch = 85.0f;
        a.pmax = 200.0f;
        a.tmax = 1000.0f;
        a.SFC[1] = 0.001f;
        flt[0].ENGN_sigma[1] = 0.8f;
    }
};

TEST_F(Funct, SettersKeepEveryLeverWithinItsLimits)
{
    set_thro(0, 1.5f);
    EXPECT_FLOAT_EQ(flt[0].ENGN_thro[0], 1.0f);
    set_thro(0, -1.0f);
    EXPECT_FLOAT_EQ(flt[0].ENGN_thro[0], 0.0f);
    flt[0].ENGN_rev_rat[0] = 1.0f;
    set_thro(0, 0.8f);
    EXPECT_FLOAT_EQ(flt[0].ENGN_thro[0], 0.5f);

    set_prop(1, 50.0f);
    EXPECT_FLOAT_EQ(flt[0].ENGN_prop[1], 100.0f);
    set_prop(1, 300.0f);
    EXPECT_FLOAT_EQ(flt[0].ENGN_prop[1], 250.0f);
    set_mixt(1, 2.0f);
    EXPECT_FLOAT_EQ(flt[0].ENGN_mixt[1], 1.0f);
    set_mixt(1, -0.5f);
    EXPECT_FLOAT_EQ(flt[0].ENGN_mixt[1], 0.0f);

    // pitch: the blade's own range, -90 in reverse, the feathered pitch when feathered
    struct { float rev; int feath; float v, want; } cases[] = {
        {0.0f, 0, -100.0f, 10.0f}, {0.0f, 0, 100.0f, 40.0f},   {0.5f, 0, -100.0f, -90.0f},
        {0.005f, 0, -100.0f, 10.0f}, {0.0f, 1, 100.0f, 85.0f}, {0.5f, 1, 20.0f, 20.0f},
    };
    for (const auto& c : cases) {
        flt[0].ENGN_rev_rat[2] = c.rev;
        flt[0].ENGN_feathered[2] = c.feath;
        set_pitch(2, c.v);
        EXPECT_FLOAT_EQ(flt[0].POINT_pitch_deg[2], c.want) << c.rev << " " << c.feath << " " << c.v;
    }
}

TEST_F(Funct, FuelFlowIdleByTypeAndAfterburner)
{
    // idle: pmax 200, tmax 1000, SFC 0.001, sigma 0.8
    const float idle[8] = {0.0016f, 0.0016f, 0.008f, 0.0f, 0.04f, 0.04f, 0.0f, 0.0f};
    for (int t = 0; t < 8; ++t) {
        pln[0].en_type[1] = t;
        EXPECT_NEAR(fuelburn_kgpersec(0.0f, 1), idle[t], 1e-7f) << "type " << t;
        // negative thrust without the reverser: only the idle flow
        EXPECT_NEAR(fuelburn_kgpersec(-400.0f, 1), idle[t], 1e-7f) << "type " << t;
    }
    pln[0].en_type[1] = 4;
    EXPECT_NEAR(fuelburn_kgpersec(500.0f, 1), 0.5f, 1e-6f);
    flt[0].ENGN_rev_rat[1] = 1.0f;
    EXPECT_NEAR(fuelburn_kgpersec(-400.0f, 1), 0.4f, 1e-6f);
    pln[0].en_type[1] = 3;
    EXPECT_EQ(fuelburn_kgpersec(500.0f, 1), 0.0f);

    // afterburner: 1000 lb dry, 500 lb more: 1000/1500 + 2 x 500/1500 = 4/3
    flt[0].ENGN_rev_rat[1] = 0.0f;
    pln[0].en_type[1] = 4;
    pln[0].burnerinc = 500.0f;
    flt[0].ENGN_aburning[1] = 1;
    EXPECT_NEAR(fuelburn_kgpersec(500.0f, 1), 0.5f * 4.0f / 3.0f, 1e-6f);
    // no thrust figures at all: a finite flow, factor 1
    pln[0].tmax = 0.0f;
    pln[0].burnerinc = 0.0f;
    pln[0].en_type[1] = 6;
    const float f = fuelburn_kgpersec(10.0f, 1);
    EXPECT_TRUE(std::isfinite(f));
    EXPECT_NEAR(f, 0.01f, 1e-7f);
}

TEST_F(Funct, NavaidRangeTestIsStrict)
{
    flt[0].lat = 0.0f;
    flt[0].lon = 0.0f;
    nav_lat[7] = 3.0f;
    nav_lon[7] = 4.0f;  // 5 degrees away
    float best = 99.0f;
    EXPECT_EQ(check_nav(7, &best, 5.0f), 0);  // exactly at the range
    EXPECT_EQ(best, 99.0f);
    best = 5.0f;
    EXPECT_EQ(check_nav(7, &best, 6.0f), 0);  // exactly as far as the best
    EXPECT_EQ(best, 5.0f);
    best = 6.0f;
    EXPECT_EQ(check_nav(7, &best, 5.01f), 1);
    EXPECT_FLOAT_EQ(best, 5.0f);
}

TEST_F(Funct, ThermalOfRowOrColumnZeroUsesTheFirstRatio)
{
    atm.therm_rat = rand_rat[0];  // "below" is strict
    for (int k : {0, 7, 333}) {
        EXPECT_EQ(poly_has_thermal(0, k), 0);
        EXPECT_EQ(poly_has_thermal(k, 0), 0);
    }
    atm.therm_rat = std::nextafter(rand_rat[0], 2.0f);
    for (int k : {0, 7, 333}) {
        EXPECT_EQ(poly_has_thermal(0, k), 1);
        EXPECT_EQ(poly_has_thermal(k, 0), 1);
    }
    // another cell follows its own ratio, (i j) mod 1000
    atm.therm_rat = std::nextafter(rand_rat[(12 * 90) % 1000], 2.0f);
    EXPECT_EQ(poly_has_thermal(12, 90), 1);
    atm.therm_rat = rand_rat[(12 * 90) % 1000];
    EXPECT_EQ(poly_has_thermal(12, 90), 0);
}

TEST_F(Funct, HeightOnBothTrianglesOfATiltedCell)
{
    // cell (4, 6): x = 100 i, z = -100 j; corner heights 0, 10 (east), 20
    // (north), 100 (north-east). South-west triangle: y = 0.1 dx - 0.2 dz;
    // north-east one: y = -70 + 0.8 dx - 0.9 dz (dx, dz from the cell's corner).
    const int i = 4, j = 6;
    const float x0 = 400.0f, z0 = -600.0f;
    const float h[2][2] = {{0.0f, 20.0f}, {10.0f, 100.0f}};
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) {
            planexyz[i + a][j + b][0] = x0 + 100.0f * a;
            planexyz[i + a][j + b][1] = h[a][b];
            planexyz[i + a][j + b][2] = z0 - 100.0f * b;
        }
    struct { float dx, dz, want; } cases[] = {
        {10.0f, -10.0f, 3.0f}, {40.0f, -30.0f, 10.0f}, {0.0f, 0.0f, 0.0f},
        {90.0f, -90.0f, 83.0f}, {60.0f, -70.0f, 41.0f}, {100.0f, -100.0f, 100.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(hs_h(i, j, x0 + c.dx, z0 + c.dz), c.want, 1e-3f) << c.dx << " " << c.dz;

    // a cell squeezed to a line: the first corner's height, no NaN
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) planexyz[i + a][j + b][0] = x0;
    const float y = hs_h(i, j, x0 + 5.0f, z0 - 5.0f);
    EXPECT_TRUE(std::isfinite(y));
}

TEST_F(Funct, RunwayEndNames)
{
    struct { const char* end; int pad; const char* want; } cases[] = {
        {"3 6 L", 0, "Rwy 36L"}, {"1 8 x", 0, "Rwy 18"}, {"0 9 x", 1, "Pad 09"},
        {"2 7 R", 1, "Pad 27R"}, {"1 8  ", 0, "Rwy 18"}, {"1 8", 0, "Rwy 18"}, {"0 4 C", 0, "Rwy 04C"},
    };
    for (const auto& c : cases) {
        char out[16];
        std::memset(out, '#', sizeof out);
        rway_to_cs(c.end, c.pad, out);
        EXPECT_STREQ(out, c.want) << c.end;
    }
}

TEST_F(Funct, StoredPositionsFollowTheReference)
{
    mnw.planet = 0;
    env.lat_ref = 34.0f;
    env.lon_ref = -118.0f;
    // the region's centre, stored under a reference a little off: unchanged
    float x = 0.0f, y = 0.0f, z = 0.0f, la = 34.05f, lo = -117.95f;
    update_xyz_from_ref(&x, &y, &z, &la, &lo);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(z, 0.0f);
    EXPECT_EQ(la, 34.05f);
    EXPECT_EQ(lo, -117.95f);

    // the reference moved one degree north: the point lies one degree south
    // of the new centre, R x 1 degree away (chord 2 R sin 0.5 degree)
    la = 34.0f;
    lo = -118.0f;
    env.lat_ref = 35.0f;
    update_xyz_from_ref(&x, &y, &z, &la, &lo);
    const double R = con.planet_rad[0];
    const double chord = 2.0 * R * std::sin(0.5 * kq_degtorad);
    EXPECT_NEAR(std::sqrt(double(x) * x + double(y) * y + double(z) * z), chord, 1.0);
    EXPECT_GT(z, 0.0f);  // south
    EXPECT_NEAR(x, 0.0f, 1.0f);
    EXPECT_EQ(la, 35.0f);
    EXPECT_EQ(lo, -118.0f);

    // across 180 degrees the short way: -180 to 179 is one degree west
    env.lat_ref = 35.0f;
    env.lon_ref = 179.0f;
    x = y = z = 0.0f;
    la = 35.0f;
    lo = -180.0f;
    update_xyz_from_ref(&x, &y, &z, &la, &lo);
    EXPECT_NEAR(x, 2.0 * R * std::sin(0.5 * kq_degtorad) * std::cos(36.0 * kq_degtorad), 200.0);
    EXPECT_EQ(lo, 179.0f);
}

}  // namespace
