// Jets and rockets on small aircraft made here: idle and full N1 of both
// jet types, lighting, ram drag, the density ratio with Mach number,
// reverse, vectoring, afterburner and oil failure; rocket thrust over air
// density; the standard atmosphere it rests on; the business jet's take-off
// thrust through the force loop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GENWRLD.h"
#include "PROPEL.h"
#include "propel_harness.h"

namespace {

class Jets : public ::testing::Test {
protected:
    void SetUp() override { propel_reset(); }
    static void make(int type)
    {
        propel_reset();
        acft_struct& a = pln[0];
        a.num_engines = a.num_thrustpoints = 1;
        a.en_type[0] = type;
        a.tmax = 10000.0f;
        a.face_jet = 1.0f;
        a.spooltime_jet = 5.0f;
        a.max_mach_eff = 2.0f;
        a.throtmax_FWD = a.throtmax_REV = 1.0f;
        flt[0].ENGN_running[0] = 1;
        flt[0].ENGN_mixt_pow_rat[0] = 1.0f;
    }
    static float settle(int steps)
    {
        for (int n = 0; n < steps; ++n) do_a_jet(0);
        return flt[0].ENGN_N1_[0];
    }
};

// Where the fuel term c n meets the demand 0.995 n^2 + 0.005.
float n1_equilibrium(float c)
{
    return 100.0f * (c + std::sqrt(c * c - 4.0f * 0.995f * 0.005f)) / (2.0f * 0.995f);
}

TEST_F(Jets, IdleAndFullN1OfBothTypes)
{
    struct Case {
        int type;
        float thro, command;
    };
    for (const Case c : {Case{4, 0, 0.5f}, Case{5, 0, 0.25f}, Case{4, 1, 1}, Case{5, 1, 1}, Case{5, 0.5f, 0.625f}}) {
        SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.thro));
        make(c.type);
        flt[0].ENGN_N1_[0] = 60.0f;
        flt[0].ENGN_thro[0] = c.thro;
        EXPECT_NEAR(settle(4000), n1_equilibrium(c.command), 0.05f);
        EXPECT_NEAR(flt[0].POINT_tacrad[0], flt[0].ENGN_N1_[0] * con.rpmtorsc, 1e-4f);
        EXPECT_NEAR(flt[0].ENGN_TRQ[0], 4.0f * flt[0].POINT_thrust[0], 1e-2f);
    }
}

TEST_F(Jets, BelowHalfIdleOnlyTheStarterTurnsIt)
{
    make(5);
    flit_struct& f = flt[0];
    f.ENGN_N1_[0] = 10.0f;  // under half of the 25 % idle command
    settle(20);
    EXPECT_LT(f.ENGN_N1_[0], 10.0f);
    set.starter_time[0] = 1.0f;
    const float before = f.ENGN_N1_[0];
    settle(20);
    EXPECT_GT(f.ENGN_N1_[0], before);
    // lit above it, it runs up to idle on its own
    set.starter_time[0] = 0.0f;
    f.ENGN_N1_[0] = 14.0f;
    EXPECT_NEAR(settle(4000), n1_equilibrium(0.25f), 0.05f);
}

TEST_F(Jets, RamDragAtZeroN1AndTheDensityRatioWithMach)
{
    make(5);
    flit_struct& f = flt[0];
    f.ENGN_running[0] = 0;
    f.Qstatic = 5000.0f;
    f.machno = 0.3f;
    do_a_jet(0);
    EXPECT_EQ(f.ENGN_N1_[0], 0.0f);
    EXPECT_NEAR(f.POINT_thrust[0], -0.3f * 5000.0f * 1.0f, 1e-2f);
    EXPECT_NEAR(f.force_XYZ[0][0][2], 1500.0f, 1e-2f);  // drag points aft

    struct Case {
        int type;
        float mach, max_eff, sigma;
    };
    const float shock = 2.4f * 1.5625f / (2.0f + 0.4f * 1.5625f);
    const Case cases[] = {
        {5, 0.8f, 2, 0.6f},                      // loses 0.4
        {4, 1.0f, 2, 1.15f},                     // gains 0.15 at Mach 1
        {4, 0.5f, 2, 1.075f},
        {4, 1.25f, 2, 1.15f * shock},            // and the shock's density rise
        {4, 1.25f, 1.0f, 1.15f * shock - 1.0f},  // each 0.25 Mach past the inlet's limit costs 1
        {5, 1.5f, 1.0f, 0.0f},                   // never below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " Mach " + std::to_string(c.mach));
        make(c.type);
        pln[0].max_mach_eff = c.max_eff;
        flt[0].machno = c.mach;
        do_a_jet(0);
        EXPECT_NEAR(flt[0].ENGN_sigma[0], c.sigma, 1e-4f);
    }
}

TEST_F(Jets, ReverseVectoringAfterburnerAndOilFailure)
{
    // full reverse: -0.5 of the forward thrust; exhaust and EPR from forward
    float fwd[3], rev[3];
    for (float r : {0.0f, 1.0f}) {
        make(4);
        flit_struct& f = flt[0];
        f.ENGN_N1_[0] = 90.0f;
        f.ENGN_thro[0] = 0.8f;
        f.ENGN_rev_rat[0] = r;
        do_a_jet(0);
        float* out = r > 0.0f ? rev : fwd;
        out[0] = f.POINT_thrust[0];
        out[1] = f.DVinc[0];
        out[2] = f.ENGN_EPR[0];
    }
    EXPECT_GT(fwd[0], 5000.0f);
    EXPECT_NEAR(rev[0], -0.5f * fwd[0], 1e-2f);
    EXPECT_EQ(rev[1], fwd[1]);
    EXPECT_EQ(rev[2], fwd[2]);
    EXPECT_GT(fwd[2], 1.0f);

    // vectored straight down the thrust lifts: force along +y, pitch from
    // the engine's arm
    make(4);
    flit_struct& f = flt[0];
    f.ENGN_N1_[0] = 90.0f;
    f.vertcant[0] = 90.0f;
    f.POINT_XYZ[0][2] = 2.0f;
    do_a_jet(0);
    const float T = f.POINT_thrust[0];
    EXPECT_NEAR(f.force_XYZ[0][0][1], T, 1e-3f * T);
    EXPECT_NEAR(f.fnrml_prop, T, 1e-3f * T);
    EXPECT_NEAR(f.faxil_prop, 0.0f, 1e-3f * T);
    EXPECT_NEAR(f.M, -2.0f * T, 1e-3f * T);

    // the afterburner adds its increment times the density ratio
    make(4);
    pln[0].burnerinc = 3000.0f;
    atm.sigma = 0.5f;
    f.ENGN_N1_[0] = 90.0f;
    do_a_jet(0);
    const float dry = f.POINT_thrust[0];
    f.ENGN_N1_[0] = 90.0f;
    f.ENGN_aburning[0] = 1;
    do_a_jet(0);
    EXPECT_NEAR(f.POINT_thrust[0] - dry, 1500.0f, 0.05f);

    // oil failure: core thrust and N1 scaled by the oil left
    make(4);
    f.ENGN_N1_[0] = 90.0f;
    do_a_jet(0);
    const float healthy = f.POINT_thrust[0], n1 = f.ENGN_N1_[0];
    f.ENGN_N1_[0] = 90.0f;
    f.fail_stat[59] = 6;
    rel.oil_rat[0] = 0.5f;
    do_a_jet(0);
    EXPECT_NEAR(f.POINT_thrust[0], 0.5f * healthy, 1e-2f);
    EXPECT_NEAR(f.ENGN_N1_[0], 0.5f * n1, 1e-4f);
}

// A jet feeding a lift fan gives no power from ram drag (no square root of
// a negative thrust).
TEST_F(Jets, LiftFanPowerStaysFiniteAtRamDrag)
{
    make(4);
    acft_struct& a = pln[0];
    a.num_engines = 2;
    a.en_type[1] = 8;
    a.vertcant[0] = 90.0f;
    a.lift_fan_rat = 0.5f;
    flit_struct& f = flt[0];
    f.ENGN_running[0] = 0;
    f.Qstatic = 8000.0f;
    do_a_jet(0);
    EXPECT_LT(f.POINT_thrust[0], 0.0f);
    EXPECT_EQ(f.lift_fan_total_power, 0.0f);
    f.ENGN_running[0] = 1;
    f.ENGN_N1_[0] = 95.0f;
    f.ENGN_thro[0] = 1.0f;
    f.Qstatic = 0.0f;
    do_a_jet(0);
    EXPECT_GT(f.lift_fan_total_power, 0.0f);
    EXPECT_TRUE(std::isfinite(f.lift_fan_total_power));
}

// ---------------------------------------------------------------- rockets and the atmosphere

TEST_F(Jets, StandardDensityOfEarthAndMars)
{
    struct Case {
        int planet;
        float h, rho;
    };
    const float slug = con.endtomed;  // slug/ft^3 to kg/m^3
    const Case cases[] = {
        {0, 0, 0.0023769f * slug},
        {0, -500, 0.0023769f * slug},  // below the table: the first row
        {0, 3048, 0.001756f * slug},
        {0, 1524, 0.5f * (0.0023769f + 0.001756f) * slug},
        {0, 395000 * 0.3048f, 0},
        {0, 200000, 0},                // above the table: the last row
        {1, -25000, 0.074f},
        {1, -30000, 0.074f},
        {1, 2500, 0.5f * (0.01505f + 0.009861f)},
        {1, 60000, 0},
    };
    for (const Case& c : cases) {
        mnw.planet = c.planet;
        EXPECT_NEAR(find_standard_rho(c.h), c.rho, 2e-5f + 1e-4f * c.rho) << c.planet << " at " << c.h;
    }
    mnw.planet = 0;
}

TEST_F(Jets, RocketThrustAtSeaLevelOptimumAndVacuum)
{
    make(6);
    acft_struct& a = pln[0];
    a.fmax_sl = 1000.0f;
    a.fmax_opt = 1200.0f;
    a.fmax_vac = 1400.0f;
    a.h_opt = 10000.0f;
    flit_struct& f = flt[0];
    f.ENGN_thro[0] = 1.0f;
    const float rho_opt = find_standard_rho(a.h_opt);
    struct Case {
        float rho, thrust;
    };
    const float dense = 1.4f;
    const Case cases[] = {
        {con.rhoSL, 1000.0f},
        {rho_opt, 1200.0f},
        {0.0f, 1400.0f},
        {0.5f * rho_opt, 1300.0f},
        {dense, 1000.0f + (dense - con.rhoSL) * (1200.0f - 1000.0f) / (rho_opt - con.rhoSL)},
    };
    for (const Case& c : cases) {
        atm.rho = c.rho;
        EXPECT_NEAR(get_rocket_thrust(0), c.thrust, 0.05f) << c.rho;
    }
    atm.rho = con.rhoSL;
    f.ENGN_thro[0] = 0.5f;
    f.ENGN_mixt_pow_rat[0] = 0.8f;
    EXPECT_NEAR(get_rocket_thrust(0), 400.0f, 0.01f);
    f.ENGN_running[0] = 0;
    EXPECT_EQ(get_rocket_thrust(0), 0.0f);
    EXPECT_EQ(get_rocket_thrust(-1), 0.0f);
    EXPECT_EQ(get_rocket_thrust(8), 0.0f);
}

TEST_F(Jets, BusinessJetPullsAtTakeOffPower)
{
    propel_load(k_bizjet_acf);
    propel_start(true, 0.0f);
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    // on level ground: the wheels carry the jet, so uneven ground under the
    // two main wheels would turn it through their rolling friction
    propel_on_runway();
    flight_place(k_level_x, a.h_eqlbm, 0, 0, 0, 0, 0, 0, 0);
    for (int e = 0; e < 2; ++e) {
        f.ENGN_N1_[e] = 22.0f;
        f.ENGN_thro[e] = 1.0f;
    }
    for (int n = 0; n < 300; ++n) {
        propel_frame();
        propel_hold_on_ground(a.h_eqlbm);
    }
    for (int e = 0; e < 2; ++e) {
        EXPECT_GT(f.ENGN_N1_[e], 95.0f) << e;
        EXPECT_NEAR(f.POINT_thrust[e], a.tmax * f.ENGN_sigma[e], 0.1f * a.tmax) << e;
    }
    EXPECT_LT(f.vz, -10.0f);  // rolling north
    ASSERT_GT(f.nrml_force[53], 0.0f);  // on its wheels, alike on both sides
    EXPECT_NEAR(f.nrml_force[54], f.nrml_force[53], 0.01f * f.nrml_force[53]);
    EXPECT_NEAR(f.N, 0.0f, 50.0f);  // symmetric engines, no yaw
}

}  // namespace
