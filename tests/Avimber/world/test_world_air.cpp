// The air around the aircraft: standard density and temperature on Earth
// and Mars, the density ratio of the set sea-level air, the re-drawn wind
// layers, the air data and gravity the world step computes, and the
// magnetic variation from its table.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GENWRLD.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "world_fixture.h"

namespace {

using world_fixture::quiet_world;
using world_fixture::step;

constexpr double k_slug_ft3 = 515.3788;  // kg/m^3 per slug/ft^3
constexpr double k_ft = 0.3048;
// The densities come through the library's slug/ft^3 factor, which is built
// on the planet's own surface gravity (9.798 m/s^2): 0.1 % below the factor
// of standard gravity.
constexpr double k_rho_tol = 2e-3;

class Air : public ::testing::Test {
protected:
    void SetUp() override
    {
        quiet_world();
        std::memset(static_cast<void*>(&pln[0]), 0, sizeof pln[0]);  // no engines
        std::memset(static_cast<void*>(&flt[0]), 0, sizeof flt[0]);
    }
    void TearDown() override { mnw.planet = 0; }
};

TEST_F(Air, StandardDensityOnBothPlanets)
{
    EXPECT_NEAR(find_standard_rho(0.0f), 0.0023769 * k_slug_ft3, k_rho_tol);
    EXPECT_NEAR(find_standard_rho(0.0f), 1.225, k_rho_tol);
    EXPECT_NEAR(find_standard_rho(float(5000 * k_ft)), 0.5 * (0.0023769 + 0.001756) * k_slug_ft3, k_rho_tol);
    EXPECT_NEAR(find_standard_rho(-500.0f), find_standard_rho(0.0f), 1e-6);  // below sea level: sea level
    EXPECT_EQ(find_standard_rho(float(396000 * k_ft)), 0.0f);
    mnw.planet = 1;
    EXPECT_NEAR(find_standard_rho(0.0f), 0.01505, 1e-6);
    EXPECT_NEAR(find_standard_rho(-30000.0f), 0.074, 1e-6);
    EXPECT_EQ(find_standard_rho(56000.0f), 0.0f);
}

TEST_F(Air, TemperatureProfiles)
{
    EXPECT_NEAR(find_temp_cel(0.0f), 15.0f, 1e-4);
    EXPECT_NEAR(find_temp_cel(11019.0f), -56.5f, 1e-3);
    EXPECT_NEAR(find_temp_cel(20000.0f), -56.5f, 1e-3);
    // below sea level the first segment's lapse continues
    EXPECT_NEAR(find_temp_cel(-1000.0f), 15.0 + 1000.0 * 71.5 / 11019.0, 1e-3);
    EXPECT_NEAR(find_temp_cel(90000.0f), -92.5f, 1e-3);
    // 10 degrees warmer at sea level: every altitude 10 degrees warmer
    const float alts[] = {-500.0f, 0.0f, 5000.0f, 11019.0f, 30000.0f, 50000.0f, 60000.0f, 90000.0f};
    float standard[8];
    for (int k = 0; k < 8; ++k) standard[k] = find_temp_cel(alts[k]);
    atm.temp_sea_C = 25.0f;
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(find_temp_cel(alts[k]) - standard[k], 10.0f, 1e-3) << alts[k];
    // Mars against its own standard of -60 C
    mnw.planet = 1;
    atm.temp_sea_C = -60.0f;
    EXPECT_NEAR(find_temp_cel(0.0f), -60.15f, 1e-3);
    EXPECT_NEAR(find_temp_cel(20000.0f), -60.15 - 15000.0 / 35000.0 * 71.0, 1e-3);
    mnw.planet = 2;
    EXPECT_EQ(find_temp_cel(1000.0f), 0.0f);
}

TEST_F(Air, DensityRatioOfTheSetAir)
{
    EXPECT_NEAR(find_current_rho_rat(), 1.0f, 1e-6);
    atm.sea_press_HG = 30.5f;
    EXPECT_NEAR(find_current_rho_rat(), 30.5 / 29.92, 1e-5);
    atm.sea_press_HG = 29.92f;
    atm.temp_sea_C = 30.0f;
    EXPECT_NEAR(find_current_rho_rat(), 288.15 / 303.15, 1e-5);
    mnw.planet = 1;
    atm.sea_press_HG = float(29.92 * 920.0 / 101325.0);
    atm.temp_sea_C = -60.0f;
    EXPECT_NEAR(find_current_rho_rat(), 1.0f, 1e-5);
}

TEST_F(Air, CalmWindLayersFollowLayerZero)
{
    atm.wind_turb_rat = 0.0f;
    for (int i = 0; i < 3; ++i) {
        atm.wnddir[i] = 40.0f * float(i + 1);
        atm.wndspd[i] = atm.shrspd[i] = atm.shrdir[i] = atm.trblnc[i] = 7.0f;
    }
    assign_wind_tbl(1.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(atm.wnddir[i], 40.0f) << i;
        EXPECT_EQ(atm.wndspd[i], 0.0f) << i;
        EXPECT_EQ(atm.shrspd[i], 0.0f) << i;
        EXPECT_EQ(atm.shrdir[i], 0.0f) << i;
        EXPECT_EQ(atm.trblnc[i], 0.0f) << i;
    }
    // full turbulence: every value inside its range
    atm.wind_turb_rat = 1.0f;
    for (int n = 0; n < 200; ++n) {
        assign_wind_tbl(1.0f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(atm.wnddir[i] >= 0.0f && atm.wnddir[i] <= 360.0f);
            EXPECT_TRUE(atm.shrdir[i] >= 0.0f && atm.shrdir[i] <= 150.0f);
            EXPECT_TRUE(atm.wndspd[i] >= 0.0f && atm.wndspd[i] <= 90.0f);
            EXPECT_TRUE(atm.shrspd[i] >= 0.0f && atm.shrspd[i] <= 30.0f);
            EXPECT_TRUE(atm.trblnc[i] >= 0.0f && atm.trblnc[i] <= 9.0f);
        }
    }
}

TEST_F(Air, AirDataAtTheAircraft)
{
    // sea level, standard day
    flt[0].y = flt[0].h = 0.0f;
    step(0.05f);
    EXPECT_NEAR(flt[0].temp_amb_C, 15.0f, 1e-4);
    EXPECT_NEAR(atm.rho, 1.225f, k_rho_tol);
    EXPECT_NEAR(atm.sigma, 1.0f, k_rho_tol);
    EXPECT_NEAR(atm.press_HG, 29.92f, 29.92 * k_rho_tol);
    EXPECT_NEAR(atm.spd_snd, std::sqrt(287.0 * 1.4 * 288.15), 0.01);
    EXPECT_NEAR(atm.grav, 3.986012e14 / (6378145.0 * 6378145.0), 1e-4);
    // the tropopause
    flt[0].y = flt[0].h = 11019.0f;
    step(0.05f);
    EXPECT_NEAR(flt[0].temp_amb_C, -56.5f, 1e-3);
    EXPECT_NEAR(atm.spd_snd, std::sqrt(287.0 * 1.4 * 216.65), 0.01);
    // 5000 ft on a high-pressure day: density by the pressure ratio,
    // pressure by the standard density ratio
    flt[0].y = flt[0].h = float(5000 * k_ft);
    atm.sea_press_HG = 30.5f;
    step(0.05f);
    const double rho_5000 = 0.5 * (0.0023769 + 0.001756) * k_slug_ft3;
    EXPECT_NEAR(atm.rho, rho_5000 * 30.5 / 29.92, k_rho_tol);
    EXPECT_NEAR(atm.press_HG, rho_5000 / 1.225 * 30.5, 30.5 * k_rho_tol);
    EXPECT_NEAR(atm.sigma, rho_5000 * 30.5 / 29.92 / 1.225, k_rho_tol);
    // Mars at its surface
    mnw.planet = 1;
    flt[0].y = flt[0].h = 0.0f;
    step(0.05f);
    EXPECT_NEAR(atm.grav, 4.2845e13 / (3396200.0 * 3396200.0), 1e-4);
}

// ------------------------------------------------------------ magnetic variation

TEST(MagVarTable, ReferenceCellsAndPoleRows)
{
    const float lons[6] = {-180, -120, -60, 0, 60, 120};
    const float at_0[6] = {-10.2f, -9.3f, 13.8f, 7.5f, 4.2f, -1.1f};
    const float at_40[6] = {-6.5f, -15.9f, 19.1f, 2.0f, -4.6f, 6.8f};
    const float at_90[6] = {-152.0f, 148.0f, 88.0f, 28.0f, -32.0f, -92.0f};
    for (int k = 0; k < 6; ++k) {
        const int c = int(lons[k] + 180) / 5;
        EXPECT_EQ(raw_mag_var[18][c], at_0[k]) << lons[k];
        EXPECT_EQ(raw_mag_var[26][c], at_40[k]) << lons[k];
        EXPECT_EQ(raw_mag_var[36][c], at_90[k]) << lons[k];
    }
    for (int r = 0; r < MAG_VAR_ROWS; ++r) {
        EXPECT_EQ(raw_mag_var[r][0], raw_mag_var[r][72]) << "180 degrees twice, row " << r;
        for (int c = 0; c < MAG_VAR_COLS; ++c)
            EXPECT_TRUE(raw_mag_var[r][c] > -180.0f && raw_mag_var[r][c] <= 180.0f) << r << " " << c;
    }
    // both pole rows change by the same step from column to column
    for (int r : {0, 36})
        for (int c = 1; c < MAG_VAR_COLS; ++c) {
            const float d = std::remainder(raw_mag_var[r][c] - raw_mag_var[r][c - 1], 360.0f);
            EXPECT_NEAR(std::fabs(d), 5.0f, 1e-3f) << r << " " << c;
        }
}

TEST_F(Air, VariationAtTheAircraft)
{
    struct cell { float lat, lon, var; };
    const cell cells[] = {
        {0, -180, -10.2f}, {0, -120, -9.3f}, {0, -60, 13.8f}, {0, 0, 7.5f},   {0, 60, 4.2f},  {0, 120, -1.1f},
        {40, -180, -6.5f}, {40, -120, -15.9f}, {40, -60, 19.1f}, {40, 0, 2.0f}, {40, 60, -4.6f}, {40, 120, 6.8f},
        // the last row and column pair
        {90, 0, 28.0f},   {90, 180, -152.0f}, {40, 180, -6.5f}, {0, 180, -10.2f},
    };
    for (const cell& c : cells) {
        flt[0].lat = c.lat;
        flt[0].lon = c.lon;
        flt[0].psi = 350.0f;
        step(0.05f);
        EXPECT_NEAR(mnw.mag_var, c.var, 1e-3f) << c.lat << " " << c.lon;
        EXPECT_NEAR(flt[0].magpsi, std::fmod(350.0f + c.var + 360.0f, 360.0f), 1e-3f) << c.lat << " " << c.lon;
    }
    // inside a cell: linear in latitude, then in longitude
    flt[0].lat = 41.0f;
    flt[0].lon = -118.0f;
    step(0.05f);
    const float a = raw_mag_var[26][12] + (raw_mag_var[27][12] - raw_mag_var[26][12]) * 0.2f;
    const float b = raw_mag_var[26][13] + (raw_mag_var[27][13] - raw_mag_var[26][13]) * 0.2f;
    EXPECT_NEAR(mnw.mag_var, a + (b - a) * 0.4f, 1e-3f);
    // a place from outside that is off the globe, or no number, is read at
    // the globe's edge (not a number as 0); no cell index overflows
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const cell off[] = {
        {1e30f, 0, 28.0f},   {inf, 0, 28.0f},       {-1e30f, 0, raw_mag_var[0][36]}, {nan, 0, 7.5f},
        {0, 1e30f, -10.2f}, {0, -inf, -10.2f},     {40, -3e9f, -6.5f},              {0, nan, 7.5f},
    };
    for (const cell& c : off) {
        flt[0].lat = c.lat;
        flt[0].lon = c.lon;
        step(0.05f);
        EXPECT_NEAR(mnw.mag_var, c.var, 1e-3f) << c.lat << " " << c.lon;
    }
    // none on Mars
    mnw.planet = 1;
    flt[0].psi = 100.0f;
    step(0.05f);
    EXPECT_EQ(mnw.mag_var, 0.0f);
    EXPECT_EQ(flt[0].magpsi, 100.0f);
}

}  // namespace
