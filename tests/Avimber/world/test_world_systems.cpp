// The aircraft's systems and failures in the world step, with the data
// kit's trainer (one carburetted piston engine, two tanks) and variants of
// it: engines running and stopping, tank choice and fuel flow, mixture,
// carburettor ice, temperatures, afterburner, batteries and generators,
// hydraulics, vacuum, fuel dumping and transfer, cabin pressure, failure
// countdowns, triggers and the failure key, and design values of zero.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "FUNCT.h"
#include "world_fixture.h"

using namespace world_fixture;

namespace {

acft_struct trainer;

class Systems : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        quiet_world();
        load_trainer();
        trainer = pln[0];
    }
    void SetUp() override
    {
        quiet_world();
        pln[0] = trainer;
        flying_state();
        mnw.corbelle = 0;
        set.ECAM_mode = 0;
    }
    // The trainer as a twin: a second engine like the first.
    static void make_twin()
    {
        pln[0].num_engines = 2;
        pln[0].en_type[1] = pln[0].en_type[0];
    }
    static float capacity(int t) { return trainer.m_fuel_tot * trainer.tank_rat[t]; }
};

TEST_F(Systems, TrainerLoaded)
{
    ASSERT_EQ(trainer.num_engines, 1);
    ASSERT_EQ(trainer.en_type[0], 0);
    ASSERT_EQ(trainer.num_tanks, 2);
    ASSERT_NEAR(trainer.m_fuel_tot, 336.0f * 0.4535925f, 0.01f);  // 56 gal
    ASSERT_NEAR(trainer.RSC_idlespeed_eng, 650.0f * 2.0f * 3.14159265f / 60.0f, 0.01f);
    ASSERT_NEAR(trainer.RSC_mingreen_eng, 2100.0f * 2.0f * 3.14159265f / 60.0f, 0.01f);
}

TEST_F(Systems, WhatKeepsAnEngineRunning)
{
    struct row { const char* what; std::function<void()> change; int running; };
    const row rows[] = {
        {"fuel, rich mixture, magnetos", [] {}, 1},
        {"magnetos off", [] { set.magnetos[0] = 0; }, 0},
        {"left magneto only", [] { set.magnetos[0] = 1; }, 1},
        {"tanks empty", [] { flt[0].m_fuel[0] = flt[0].m_fuel[1] = 0.0f; }, 0},
        {"selector off", [] { set.fuel_tank_selector = 0; }, 0},
        {"selector on the empty third tank", [] { set.fuel_tank_selector = 3; }, 0},
        {"no power from the mixture", [] { flt[0].ENGN_mixt_pow_rat[0] = 0.0f; }, 0},
        {"carburettor ice 0.5", [] { flt[0].ENGN_crbice[0] = 0.5f; }, 0},
        {"carburettor ice 0.49", [] { flt[0].ENGN_crbice[0] = 0.49f; }, 1},
        {"oil supply 0.25", [] { rel.oil_rat[0] = 0.25f; }, 0},
        {"engine failure", [] { flt[0].fail_stat[43] = 6; }, 0},
        {"over-g engine failure", [] { flt[0].fail_stat[51] = 6; }, 0},
        {"fuel pump failed, pump off", [] { flt[0].fail_stat[67] = 6; }, 0},
        {"fuel pump failed, pump on", [] { flt[0].fail_stat[67] = 6; set.fuel_pump_on[0] = 1; }, 1},
        {"turning below 1 rad/s", [] { flt[0].ENGN_tacrad[0] = 0.9f; }, 0},
    };
    for (const row& r : rows) {
        flying_state();
        r.change();
        step(0.05f);
        EXPECT_EQ(flt[0].ENGN_running[0], r.running) << r.what;
    }
    // an electric engine runs without fuel, stopped only by its failures
    pln[0].en_type[0] = 3;
    flying_state();
    flt[0].m_fuel[0] = flt[0].m_fuel[1] = 0.0f;
    flt[0].ENGN_tacrad[0] = 0.0f;
    step(0.05f);
    EXPECT_EQ(flt[0].ENGN_running[0], 1);
    EXPECT_EQ(flt[0].ENGN_FF_[0], 0.0f);
    flt[0].fail_stat[51] = 6;
    step(0.05f);
    EXPECT_EQ(flt[0].ENGN_running[0], 0);
}

TEST_F(Systems, StarterSetsBothMagnetos)
{
    set.magnetos[0] = 0;
    set.starter_time[0] = 2.0f;
    step(0.1f);
    EXPECT_EQ(set.magnetos[0], 3);
    EXPECT_NEAR(set.starter_time[0], 1.9f, 1e-6f);
    set.magnetos[0] = 1;
    step(0.1f);
    EXPECT_EQ(set.magnetos[0], 1);
    set.starter_time[0] = 0.05f;
    step(0.1f);
    EXPECT_EQ(set.starter_time[0], 0.0f);
}

TEST_F(Systems, MixtureModel)
{
    // density ratio 1: best 0.7, peak 0.65, lean 0.5
    struct row { float mixture, power, k; };
    const row rows[] = {
        {1.0f, 1.0f - 0.3f * 0.1f, 1.0f + 5.0f * 0.03f},
        {0.7f, 1.0f, 1.0f},
        {0.6f, 1.0f - 0.1f * 0.4f, 1.04f},
        {0.4f, 0.0f, 1.12f},
    };
    const float power_w = 50000.0f;
    for (const row& r : rows) {
        flying_state();
        flt[0].ENGN_mixt[0] = r.mixture;
        flt[0].ENGN_power[0] = power_w;
        step(0.1f);
        EXPECT_NEAR(flt[0].ENGN_mixt_pow_rat[0], r.power, 1e-5f) << r.mixture;
        // the fuel flow heads for the burn at this power times k
        EXPECT_NEAR(flt[0].ENGN_FF_[0], 0.1f * fuelburn_kgpersec(power_w, 0) * r.k, 1e-7f) << r.mixture;
    }
    // below lean: no power, and the engine stops at the next step
    flying_state();
    flt[0].ENGN_mixt[0] = 0.45f;
    step(0.05f);
    EXPECT_EQ(flt[0].ENGN_mixt_pow_rat[0], 0.0f);
    EXPECT_EQ(flt[0].ENGN_running[0], 1);
    step(0.05f);
    EXPECT_EQ(flt[0].ENGN_running[0], 0);
    EXPECT_EQ(flt[0].ENGN_FF_[0], 0.0f);
    // between lean and peak the oil gets 4 x (peak - mixture) of extra heat
    flying_state();
    flt[0].ENGN_mixt[0] = 0.6f;
    step(0.1f);
    const float x = flt[0].ENGN_oil_temp[0] / (0.01f * 0.1f) - flt[0].ENGN_EGT[0];
    EXPECT_NEAR(x, 4.0f * (0.65f - 0.6f), 1e-3f);
    // a drive-by-wire engine is held at best mixture
    flying_state();
    pln[0].drive_by_wire = 1;
    flt[0].ENGN_sigma[0] = 0.8f;
    step(0.1f);
    EXPECT_NEAR(flt[0].ENGN_mixt[0], 0.5f, 1e-6f);
    EXPECT_NEAR(flt[0].ENGN_mixt_pow_rat[0], 1.0f, 1e-6f);
}

TEST_F(Systems, TankChoiceAndFuelFlow)
{
    struct row { int selector; float t0, t1; int drawn; };
    const row rows[] = {
        {4, 20.0f, 30.0f, 1}, {4, 30.0f, 20.0f, 0}, {4, 25.0f, 25.0f, 0},
        {1, 20.0f, 30.0f, 0}, {2, 30.0f, 20.0f, 1},
    };
    for (const row& r : rows) {
        flying_state();
        set.fuel_tank_selector = r.selector;
        flt[0].m_fuel[0] = r.t0;
        flt[0].m_fuel[1] = r.t1;
        flt[0].ENGN_FF_[0] = 0.02f;
        step(0.1f);
        EXPECT_NEAR(flt[0].m_fuel[r.drawn], (r.drawn ? r.t1 : r.t0) - 0.002f, 1e-5f) << r.selector;
        EXPECT_EQ(flt[0].m_fuel[1 - r.drawn], r.drawn ? r.t0 : r.t1) << r.selector;
    }
    // a selector value outside 0..4 keeps the tank drawn from before (tank 1)
    set.fuel_tank_selector = 9;
    flt[0].m_fuel[0] = 40.0f;
    const float t1 = flt[0].m_fuel[1];
    const float ff = flt[0].ENGN_FF_[0];
    step(0.1f);
    EXPECT_NEAR(flt[0].m_fuel[1], t1 - ff * 0.1f, 1e-5f);
    EXPECT_EQ(flt[0].m_fuel[0], 40.0f);

    // over a minute the tanks lose exactly what flowed
    flying_state();
    set.fuel_tank_selector = 1;
    flt[0].ENGN_power[0] = 80000.0f;
    const float start = flt[0].m_fuel[0];
    double burnt = 0.0;
    for (int k = 0; k < 600; ++k) {
        burnt += double(flt[0].ENGN_FF_[0]) * 0.1;
        step(0.1f);
    }
    EXPECT_NEAR(start - flt[0].m_fuel[0], burnt, 1e-3);
    EXPECT_NEAR(flt[0].ENGN_FF_[0], fuelburn_kgpersec(80000.0f, 0) * 1.15f, 1e-6f);
    EXPECT_GT(burnt, 0.1);
}

TEST_F(Systems, CarburettorIce)
{
    struct row { float temp_c; int on_ground; float tacrad, heat, ice0, ice1; };
    const float idle_mid = 100.0f;  // between idle (68 rad/s) and the green arc (220 rad/s)
    const row rows[] = {
        {-6.0f, 0, idle_mid, 0.0f, 0.1f, 0.1f},   {-5.0f, 0, idle_mid, 0.0f, 0.1f, 0.105f},
        {10.0f, 0, idle_mid, 0.0f, 0.1f, 0.105f}, {25.0f, 0, idle_mid, 0.0f, 0.1f, 0.105f},
        {26.0f, 0, idle_mid, 0.0f, 0.1f, 0.1f},   {10.0f, 1, idle_mid, 0.0f, 0.1f, 0.1f},
        {10.0f, 0, 250.0f, 0.0f, 0.1f, 0.09f},    {10.0f, 0, idle_mid, 1.0f, 0.3f, 0.1f},
        {10.0f, 0, idle_mid, 1.0f, 0.1f, 0.0f},   {10.0f, 0, idle_mid, 0.5f, 0.1f, 0.1f},
    };
    for (const row& r : rows) {
        flying_state();
        flt[0].y = flt[0].h = 0.0f;
        atm.temp_sea_C = r.temp_c;
        flt[0].onground_all = r.on_ground;
        flt[0].ENGN_tacrad[0] = r.tacrad;
        flt[0].ENGN_heat[0] = r.heat;
        flt[0].ENGN_crbice[0] = r.ice0;
        step(0.05f);  // no tick: no change
        EXPECT_EQ(flt[0].ENGN_crbice[0], r.ice0);
        step(0.05f, true);
        EXPECT_NEAR(flt[0].ENGN_crbice[0], r.ice1, 1e-6f) << r.temp_c << " " << r.tacrad << " " << r.heat;
    }
    // carb heat clears 0.45 at 0.2 a second
    flying_state();
    flt[0].y = flt[0].h = 0.0f;
    flt[0].ENGN_heat[0] = 1.0f;
    flt[0].ENGN_crbice[0] = 0.45f;
    run(3.0f, 0.05f);
    EXPECT_EQ(flt[0].ENGN_crbice[0], 0.0f);
}

TEST_F(Systems, AirframeIce)
{
    flt[0].y = flt[0].h = 0.0f;
    atm.temp_sea_C = -10.0f;
    atm.cld_type[0] = atm.cld_type[1] = 4;
    atm.base_h_MSL[0] = -100.0f;
    atm.tops_h_MSL[0] = 100.0f;
    atm.base_h_MSL[1] = -50.0f;
    atm.tops_h_MSL[1] = 50.0f;
    step(0.05f, true);
    EXPECT_NEAR(flt[0].frm_ice, 0.01f - 0.001f, 1e-6f);
    // anti-ice works unless failed
    set.anti_ice_on = 1;
    step(0.05f, true);
    EXPECT_NEAR(flt[0].frm_ice, 0.009f + 0.009f - 0.01f, 1e-6f);
    flt[0].fail_stat[34] = 6;
    step(0.05f, true);
    EXPECT_NEAR(flt[0].frm_ice, 0.008f + 0.009f, 1e-6f);
    // warm and clear: melts by 0.0004 a degree, never below 0
    atm.cld_type[0] = atm.cld_type[1] = 0;
    atm.temp_sea_C = 10.0f;
    step(0.05f, true);
    EXPECT_NEAR(flt[0].frm_ice, 0.017f - 0.004f, 1e-6f);
    run(10.0f, 0.05f);
    EXPECT_EQ(flt[0].frm_ice, 0.0f);
}

TEST_F(Systems, TemperaturesAndHotStart)
{
    // oil overheat of a piston engine
    flt[0].ENGN_oil_temp[0] = 0.96f;
    step(0.05f);
    EXPECT_EQ(flt[0].fail_stat[43], 6);
    // a turboprop lit at 8 % N1 runs hot; it fails only in the Corbelle build
    for (int corbelle : {0, 1}) {
        flying_state();
        flt[0].y = flt[0].h = 0.0f;  // 15 C outside
        pln[0].en_type[0] = 2;
        flt[0].ENGN_N1_[0] = 8.0f;
        mnw.corbelle = corbelle;
        step(0.05f);
        EXPECT_NEAR(flt[0].ENGN_ITT[0], 0.5f * (12.0f / 8.0f + 15.0f * 0.001f), 1e-3f);
        EXPECT_EQ(flt[0].fail_stat[43], corbelle ? 6 : 3) << corbelle;
    }
    // at 30 % N1 it stays below 1.0
    flying_state();
    pln[0].en_type[0] = 2;
    flt[0].ENGN_N1_[0] = 30.0f;
    mnw.corbelle = 1;
    step(0.05f);
    EXPECT_EQ(flt[0].fail_stat[43], 3);
    mnw.corbelle = 0;
}

TEST_F(Systems, Afterburner)
{
    struct row { const char* what; std::function<void()> change; int lit; };
    const row rows[] = {
        {"full throttle, N1 100", [] {}, 1},
        {"throttle 0.98", [] { flt[0].ENGN_thro[0] = 0.98f; }, 0},
        {"N1 99", [] { flt[0].ENGN_N1_[0] = 99.0f; }, 0},
        {"reverse", [] { flt[0].ENGN_rev_rat[0] = 0.02f; }, 0},
        {"vectored cant and lift fan", [] { pln[0].vertcant[0] = 0.5f; pln[0].lift_fan_rat = 0.5f; }, 0},
        {"vectored cant only", [] { pln[0].vertcant[0] = 0.5f; pln[0].lift_fan_rat = 0.0f; }, 1},
        {"no afterburner", [] { pln[0].burnerinc = 1.0f; }, 0},
        {"stopped", [] { set.magnetos[0] = 0; }, 0},
    };
    for (const row& r : rows) {
        pln[0] = trainer;
        pln[0].en_type[0] = 4;
        pln[0].burnerinc = 3000.0f;
        flying_state();
        flt[0].ENGN_thro[0] = 1.0f;
        flt[0].ENGN_N1_[0] = 100.0f;
        r.change();
        step(0.05f);
        EXPECT_EQ(flt[0].ENGN_aburning[0], r.lit) << r.what;
    }
}

TEST_F(Systems, BatteryEndurance)
{
    struct row { bool starter; float life; };
    for (const row& r : {row{false, 3600.0f}, row{true, 225.0f}}) {
        flying_state();
        set.magnetos[0] = 0;
        set.battery_on = set.avionics_on = 1;
        float t = 0.0f;
        while (t < r.life - 5.0f) {
            if (r.starter) set.starter_time[0] = 10.0f;
            step(0.5f);
            t += 0.5f;
        }
        EXPECT_GT(flt[0].ENGN_bat_volt[0], 0.0f) << r.life;
        EXPECT_NEAR(flt[0].ENGN_bat_volt[0], 5.0f / r.life, 1e-3f) << r.life;
        while (t < r.life + 5.0f) {
            if (r.starter) set.starter_time[0] = 10.0f;
            step(0.5f);
            t += 0.5f;
        }
        EXPECT_EQ(flt[0].ENGN_bat_volt[0], 0.0f) << r.life;
    }
    // every load
    flying_state();
    set.magnetos[0] = 0;
    set.battery_on = set.avionics_on = set.pitot_heat_on = set.anti_ice_on = 1;
    flt[0].nav_lite = flt[0].bea_lite = flt[0].str_lite = flt[0].lan_lite = 1;
    set.starter_time[0] = 5.0f;
    step(0.1f);
    EXPECT_NEAR(flt[0].ENGN_bat_amp[0], -(0.01f + 0.04f + 0.05f * 3 + 0.1f * 3 + 0.75f), 1e-6f);
}

TEST_F(Systems, GeneratorsChargeTheLowestBattery)
{
    make_twin();
    flying_state();
    set.generator_on[0] = set.generator_on[1] = 1;
    flt[0].ENGN_bat_volt[0] = 0.9f;
    flt[0].ENGN_bat_volt[1] = 0.6f;
    step(0.1f, true);
    EXPECT_NEAR(flt[0].ENGN_gen_amp[0], 0.75f, 1e-6f);
    EXPECT_NEAR(flt[0].ENGN_gen_amp[1], 0.75f, 1e-6f);
    EXPECT_EQ(flt[0].ENGN_bat_volt[0], 0.9f);
    EXPECT_NEAR(flt[0].ENGN_bat_volt[1], 0.6f + 1.5f * 0.1f / 180.0f, 1e-6f);
    // the lowest changes between ticks: still the last tick's battery
    flt[0].ENGN_bat_volt[0] = 0.5f;
    step(0.1f);
    EXPECT_EQ(flt[0].ENGN_bat_volt[0], 0.5f);
    EXPECT_NEAR(flt[0].ENGN_bat_volt[1], 0.6f + 3.0f * 0.1f / 180.0f, 1e-6f);
    step(0.1f, true);
    EXPECT_NEAR(flt[0].ENGN_bat_volt[0], 0.5f + 1.5f * 0.1f / 180.0f, 1e-6f);
    // nearly full batteries take a small charge; a failed, switched-off or
    // stopped generator gives none
    flt[0].ENGN_bat_volt[0] = 0.97f;
    flt[0].ENGN_bat_volt[1] = 1.0f;
    flt[0].fail_stat[84] = 6;
    step(0.1f, true);
    EXPECT_NEAR(flt[0].ENGN_gen_amp[0], 0.3f, 1e-5f);
    EXPECT_EQ(flt[0].ENGN_gen_amp[1], 0.0f);
    set.generator_on[0] = 0;
    step(0.1f);
    EXPECT_EQ(flt[0].ENGN_gen_amp[0], 0.0f);
    // an aircraft without engines always has a full battery
    pln[0].num_engines = 0;
    flt[0].ENGN_bat_volt[0] = 0.2f;
    step(0.1f);
    EXPECT_EQ(flt[0].ENGN_bat_volt[0], 1.0f);
}

TEST_F(Systems, Hydraulics)
{
    pln[0].ff_hydraulic = 1;
    flt[0].POINT_tacrad[0] = trainer.RSC_redline_prp;
    mnw.elapsed_time = 1000.0f;
    step(0.05f);
    EXPECT_EQ(rel.hyd_rat, 1.0f);
    EXPECT_EQ(rel.RAT_on, 0);
    // failed: full at first, half after 90 s, none after 180 s
    flt[0].fail_stat[37] = 6;
    struct row { float t, rat; };
    for (const row& r : {row{1000.05f, 1.0f}, row{1090.0f, 0.5f}, row{1180.0f, 0.0f}, row{1300.0f, 0.0f}}) {
        mnw.elapsed_time = r.t;
        step(0.05f);
        EXPECT_NEAR(rel.hyd_rat, r.rat, 1e-3f) << r.t;
    }
    // the engine stopped: the ram-air turbine by airspeed
    flt[0].fail_stat[37] = 3;
    flt[0].POINT_tacrad[0] = 0.0f;
    flt[0].v_ind = 80.0f;
    step(0.05f);
    EXPECT_EQ(rel.RAT_on, 1);
    EXPECT_NEAR(rel.hyd_rat, 80.0f / 163.0f, 1e-5f);  // the trainer's never-exceed speed, 163 kt
    // a helicopter by its rotor
    pln[0].ac_type = 1;
    flt[0].POINT_tacrad[0] = 0.5f * trainer.RSC_redline_prp;
    step(0.05f);
    EXPECT_NEAR(rel.hyd_rat, 0.75f, 1e-5f);
    // without hydraulic controls the pressure stays as it was
    pln[0].ff_hydraulic = 0;
    rel.hyd_rat = 0.3f;
    step(0.05f);
    EXPECT_EQ(rel.hyd_rat, 0.3f);
}

TEST_F(Systems, VacuumTable)
{
    make_twin();
    const float red = trainer.RSC_redline_eng;
    struct row { float sigma, tac0, tac1, vacuum; };
    const row rows[] = {
        {1.0f, red, red, 1.0f},
        {0.64f, red, red, 0.8f},
        {0.64f, red, 0.0f, 0.64f},
        {0.64f, 0.0f, red, 0.8f},
        {1.0f, 0.25f * red, 0.0f, 0.5f},
    };
    for (const row& r : rows) {
        flying_state();
        flt[0].y = flt[0].h = 0.0f;
        atm.sea_press_HG = 29.92f * r.sigma;
        flt[0].ENGN_tacrad[0] = r.tac0;
        flt[0].ENGN_tacrad[1] = r.tac1;
        step(0.05f);
        EXPECT_NEAR(flt[0].vacuum, r.vacuum, 2e-3f) << r.sigma << " " << r.tac0 << " " << r.tac1;
    }
    flt[0].fail_stat[0] = 6;
    step(0.05f);
    EXPECT_EQ(flt[0].vacuum, 0.0f);
    // a jet has its vacuum whatever its engines do
    pln[0].en_type[0] = pln[0].en_type[1] = 4;
    flying_state();
    step(0.05f);
    EXPECT_EQ(flt[0].vacuum, 1.0f);
}

TEST_F(Systems, FuelDumpAndTransfer)
{
    set.fuel_tank_selector = 0;
    flt[0].ENGN_FF_[0] = 0.0f;
    flt[0].m_fuel[0] = flt[0].m_fuel[1] = 20.0f;
    flt[0].m_fuel[2] = 5.0f;  // the trainer has no third tank
    set.dumping_fuel = 1;
    step(0.1f);
    const float dumped = trainer.m_fuel_tot / 2.0f * 0.1f / 300.0f;
    EXPECT_NEAR(flt[0].m_fuel[0], 20.0f - dumped, 1e-5f);
    EXPECT_NEAR(flt[0].m_fuel[1], 20.0f - dumped, 1e-5f);
    EXPECT_EQ(flt[0].m_fuel[2], 0.0f);
    set.dumping_fuel = 0;

    // transfer into tank 0 while the electrics work
    const float moved = 0.1f * trainer.m_fuel_tot * 0.001f;
    set.fuel_tank_transfer = 1;
    flt[0].m_fuel[0] = 20.0f;
    flt[0].m_fuel[1] = 30.0f;
    step(0.1f);  // battery off: nothing moves
    EXPECT_EQ(flt[0].m_fuel[0], 20.0f);
    set.battery_on = 1;
    step(0.1f);
    EXPECT_NEAR(flt[0].m_fuel[0], 20.0f + moved, 1e-5f);
    EXPECT_NEAR(flt[0].m_fuel[1], 30.0f - moved, 1e-5f);
    // into a full tank, or into a tank the aircraft does not have: nothing
    flt[0].m_fuel[0] = capacity(0);
    step(0.1f);
    EXPECT_NEAR(flt[0].m_fuel[1], 30.0f - moved, 1e-5f);
    set.fuel_tank_transfer = 3;
    step(0.1f);
    EXPECT_NEAR(flt[0].m_fuel[1], 30.0f - moved, 1e-5f);
    // tanks are held to their capacity
    set.fuel_tank_transfer = 0;
    flt[0].m_fuel[1] = capacity(1) + 10.0f;
    step(0.1f);
    EXPECT_NEAR(flt[0].m_fuel[1], capacity(1), 1e-4f);
}

TEST_F(Systems, CabinPressure)
{
    const float ft = 0.3048f;
    // unpressurised: the cabin is at the pressure altitude
    flt[0].h = 3000.0f;
    flt[0].vh_ind = 4.0f;
    atm.sea_press_HG = 30.42f;
    step(0.1f);
    EXPECT_NEAR(set.cabin_altitude_actual_m_msl, 3000.0f - 0.5f * 1000.0f * ft, 1e-2f);
    EXPECT_EQ(set.cabin_vvi_actual_m_msec, 4.0f);
    // pressurised with bleed air: toward the set altitude at the set rate at most
    pln[0].max_press_diff = 5.0f;
    atm.sea_press_HG = 29.92f;
    set.bleed_air_on = 1;
    set.cabin_altitude_set_m_msl = 2000.0f;
    set.cabin_altitude_actual_m_msl = 0.0f;
    set.cabin_vvi_set_m_msec = 2.0f;
    set.max_allowable_altitude = 12000.0f;
    set.pressure_test_timeout = 0.0f;
    flt[0].h = 5000.0f;
    step(0.1f);
    EXPECT_NEAR(set.cabin_vvi_actual_m_msec, 2.0f, 1e-5f);
    EXPECT_NEAR(set.cabin_altitude_actual_m_msl, 0.2f, 1e-5f);
    set.cabin_altitude_actual_m_msl = 1995.0f;
    step(0.1f);
    EXPECT_NEAR(set.cabin_vvi_actual_m_msec, 0.5f, 1e-4f);
    // during the pressure test the target is 100 ft below the aircraft
    mnw.elapsed_time = 10.0f;
    set.pressure_test_timeout = 20.0f;
    set.cabin_vvi_set_m_msec = 10.0f;
    flt[0].h = 1000.0f;
    set.cabin_altitude_actual_m_msl = 1000.0f;
    step(0.1f);
    EXPECT_NEAR(set.cabin_vvi_actual_m_msec, -0.1f * 100.0f * ft, 1e-4f);
    // without bleed air the cabin leaks toward the outside
    set.pressure_test_timeout = 0.0f;
    set.bleed_air_on = 0;
    flt[0].h = 5000.0f;
    set.cabin_altitude_actual_m_msl = 1000.0f;
    step(0.1f);
    EXPECT_NEAR(set.cabin_vvi_actual_m_msec, 0.05f * 4000.0f, 1e-3f);
    // above the highest altitude the pressurisation allows
    flt[0].h = 13000.0f;
    set.cabin_altitude_actual_m_msl = 2000.0f;
    step(0.1f);
    EXPECT_NEAR(set.cabin_vvi_actual_m_msec, 0.1f * (2000.0f + 1000.0f - 2000.0f), 1e-3f);
}

TEST_F(Systems, CountdownFailsAfterItsMinutes)
{
    flt[0].fail_stat[1] = 2;
    flt[0].fail_tm_v[1] = 5.0f;
    run(299.0f, 0.05f);
    EXPECT_EQ(flt[0].fail_stat[1], 2);
    EXPECT_NEAR(flt[0].fail_tm_v[1], 5.0f - 299.0f / 60.0f, 1e-3f);
    run(2.0f, 0.05f);
    EXPECT_EQ(flt[0].fail_stat[1], 6);
}

TEST_F(Systems, TriggersAndTheFailureKey)
{
    // the key: every entry in state 5 of a present engine or system, once
    for (int f : {1, 37, 43, 44, 100}) flt[0].fail_stat[f] = 5;
    flt[0].fail_stat[2] = 77;  // outside 0..6: counts as 0
    rel.fail_key_hit = 1;
    step(0.05f);
    EXPECT_EQ(flt[0].fail_stat[1], 5);
    EXPECT_EQ(rel.fail_key_hit, 1);
    step(0.05f, true);
    for (int f : {1, 37, 43}) EXPECT_EQ(flt[0].fail_stat[f], 6) << f;
    EXPECT_EQ(flt[0].fail_stat[44], 5);   // engine 1: the trainer has one engine
    EXPECT_EQ(flt[0].fail_stat[100], 5);  // damage entries: not here
    EXPECT_EQ(flt[0].fail_stat[2], 77);
    EXPECT_EQ(rel.fail_key_hit, 0);
    EXPECT_EQ(set.ECAM_mode, 4);  // the hydraulics and the engine are on the ECAM page
    flt[0].fail_stat[3] = 5;
    step(0.05f, true);
    EXPECT_EQ(flt[0].fail_stat[3], 5);

    // speed and altitude triggers; entries of absent engines never trigger
    flying_state();
    set.ECAM_mode = 0;
    flt[0].v_ind = 101.0f;
    flt[0].h = 2999.0f;
    flt[0].fail_tm_v[4] = 100.0f;                             // state 3: above 100 kt
    flt[0].fail_stat[5] = 4, flt[0].fail_tm_v[5] = 3000.0f;   // above 3000 m
    for (int f : {44, 52, 60, 68, 76, 84, 90}) flt[0].fail_stat[f] = 4, flt[0].fail_tm_v[f] = -1.0f;
    flt[0].fail_stat[83] = 4, flt[0].fail_tm_v[83] = -1.0f;
    step(0.05f, true);
    EXPECT_EQ(flt[0].fail_stat[4], 6);
    EXPECT_EQ(flt[0].fail_stat[5], 4);
    for (int f : {44, 52, 60, 68, 76, 84, 90}) EXPECT_EQ(flt[0].fail_stat[f], 4) << f;
    EXPECT_EQ(flt[0].fail_stat[83], 6);
    EXPECT_EQ(set.ECAM_mode, 0);  // neither entry 4 nor the generator is on the ECAM page
}

TEST_F(Systems, DesignValuesOfZeroGiveNoNaN)
{
    acft_struct& a = pln[0];
    a.num_tanks = 0;
    a.RSC_redline_eng = a.RSC_redline_prp = a.RSC_idlespeed_eng = 0.0f;
    a.trq_max_prp = a.throtmax_FWD = a.Vne = 0.0f;
    a.ff_hydraulic = 1;
    make_twin();
    flying_state();
    set.dumping_fuel = 1;
    set.battery_on = 1;
    flt[0].ENGN_TRQ[0] = 100.0f;
    flt[0].v_ind = 50.0f;
    flt[0].POINT_tacrad[1] = 0.0f;
    run(2.0f, 0.05f);
    const flit_struct& f = flt[0];
    for (int t = 0; t < 3; ++t) EXPECT_TRUE(std::isfinite(f.m_fuel[t])) << t;
    EXPECT_TRUE(std::isfinite(rel.hyd_rat));
    EXPECT_TRUE(std::isfinite(f.vacuum));
    for (int e = 0; e < 2; ++e) {
        EXPECT_TRUE(std::isfinite(f.ENGN_EGT[e])) << e;
        EXPECT_TRUE(std::isfinite(f.ENGN_ITT[e])) << e;
        EXPECT_TRUE(std::isfinite(f.ENGN_oil_temp[e])) << e;
        EXPECT_TRUE(std::isfinite(f.ENGN_FF_[e])) << e;
        EXPECT_TRUE(std::isfinite(f.ENGN_mixt_pow_rat[e])) << e;
        EXPECT_TRUE(std::isfinite(f.ENGN_bat_volt[e])) << e;
    }
}

}  // namespace
