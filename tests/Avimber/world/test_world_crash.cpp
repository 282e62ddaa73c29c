// Structural limits and crashes in the world step, with the trainer at the
// data kit's KSBD: over-g, overspeed, gear doors and flaps beyond their
// speeds and what they fail; crash detection by sink rate and by sinking
// into land, a deck or open water; the aircraft held still with crash reset
// off; and with it on the explanations in their order and the restart on
// the runway. The crash threshold is fixed for the run (-15 m/s here, the
// build setting being off).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "world_fixture.h"

using namespace world_fixture;

namespace {

// The user's aircraft driven from the network: its location taken from data
// packets.
int32_t& from_net = net.getting_loc[0];

acft_struct trainer;
int ksbd = -1;

class Crash : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        quiet_world();
        ksbd = load_world_at_ksbd();
        load_trainer();
        trainer = pln[0];
    }
    void SetUp() override
    {
        ASSERT_GE(ksbd, 0);
        quiet_world();
        pln[0] = trainer;
        flying_state();
        from_net = 0;
        msc.loc_apt_wrl = ksbd;
        msc.loc_rwy_wrl = apt_lo_ind[ksbd];
        msc.loc_rwy_end = 0;
        env.on_carr = env.on_frig = env.on_obj = 0;
    }
    // A ground contact in cell (i, j) moving at vy with the reference point
    // `depth` metres below the surface.
    static void contact(float vy, float depth, int i, int j)
    {
        flt[0].onground_any = 1;
        flt[0].vx = 3.0f;
        flt[0].vz = -4.0f;
        flt[0].vy = vy;
        flt[0].i = i;
        flt[0].j = j;
        env.local_y_cg = 100.0f;
        flt[0].y = 100.0f - depth;
    }
    static bool held() { return flt[0].vx == 0.0f && flt[0].vy == 0.0f && flt[0].vz == 0.0f; }
};

// Land at cells (10, 10), open water at (20, 20).
void paint_cells()
{
    for (int i = 9; i <= 12; ++i)
        for (int j = 9; j <= 12; ++j) landuse[i][j] = 1;
    for (int i = 19; i <= 22; ++i)
        for (int j = 19; j <= 22; ++j) landuse[i][j] = 14;
}

TEST_F(Crash, StructuralLimits)
{
    set.shed_overg = set.shed_overspeed = 1;
    // overspeed first: the over-g flag is never set after it
    flt[0].v_ind = 1.1f * trainer.Vne + 1.0f;
    step(0.05f);
    EXPECT_EQ(flt[0].over_vne, 1);
    flt[0].g_nrml = 9.0f;
    step(0.05f);
    EXPECT_EQ(flt[0].over_g, 0);
    // the damage failures stand on every step
    for (int f : {92, 94, 96, 98}) {
        EXPECT_EQ(flt[0].fail_stat[f], 6) << f;
        flt[0].fail_stat[f] = 0;
    }
    step(0.05f);
    for (int f : {92, 94, 96, 98}) EXPECT_EQ(flt[0].fail_stat[f], 6) << f;

    // over-g first, by either limit; the negative limit is a size whatever
    // its sign in the file (the trainer's file says -2.3)
    struct row { float g; int over; };
    for (const row& r : {row{1.0f, 0}, row{5.7f, 0}, row{5.8f, 1}, row{-2.2f, 0}, row{-2.4f, 1}}) {
        flying_state();
        flt[0].g_nrml = r.g;
        step(0.05f);
        EXPECT_EQ(flt[0].over_g, r.over) << r.g;
    }
    pln[0].Gneg = 2.3f;
    flying_state();
    flt[0].g_nrml = -2.4f;
    step(0.05f);
    EXPECT_EQ(flt[0].over_g, 1);
    flt[0].v_ind = 2.0f * trainer.Vne;
    step(0.05f);
    EXPECT_EQ(flt[0].over_vne, 0);
    // switched off: nothing
    set.shed_overg = set.shed_overspeed = 0;
    flying_state();
    flt[0].g_nrml = 9.0f;
    flt[0].v_ind = 2.0f * trainer.Vne;
    step(0.05f);
    EXPECT_EQ(flt[0].over_g + flt[0].over_vne, 0);
    // what an over-g fails by aircraft type
    struct type_row { int type; int fail; };
    for (const type_row& r : {type_row{1, 51}, type_row{2, 52}}) {
        flying_state();
        pln[0].ac_type = r.type;
        flt[0].over_g = 1;
        step(0.05f);
        EXPECT_EQ(flt[0].fail_stat[r.fail], 6) << r.type;
        EXPECT_EQ(flt[0].fail_stat[92], 3) << r.type;
    }
}

TEST_F(Crash, GearDoorsAndFlaps)
{
    pln[0].gear_retract = 1;
    pln[0].Vle = 100.0f;
    set.rip_gear_doors = 1;
    set.gear_handle = 0;
    flt[0].v_ind = 111.0f;
    step(0.05f);
    EXPECT_EQ(flt[0].over_vle, 0);
    set.gear_handle = 1;
    step(0.05f);
    EXPECT_EQ(flt[0].over_vle, 1);

    // a flap overspeed fails one flap or both, a third of the time each
    set.rip_flaps = 1;
    int left = 0, right = 0, both = 0;
    for (int n = 0; n < 90; ++n) {
        flying_state();
        flt[0].v_ind = 1.1f * trainer.Vfe + 1.0f;
        flt[0].flaprqst = 0.5f;
        step(0.05f);
        ASSERT_EQ(flt[0].over_vfe, 1);
        const bool l = flt[0].fail_stat[20] == 6, r = flt[0].fail_stat[21] == 6;
        ASSERT_TRUE(l || r);
        if (l && r) ++both;
        else if (l) ++left;
        else ++right;
    }
    EXPECT_GT(left, 10);
    EXPECT_GT(right, 10);
    EXPECT_GT(both, 10);
    // flaps up, or a helicopter: no flap damage
    flying_state();
    flt[0].v_ind = 2.0f * trainer.Vfe;
    step(0.05f);
    EXPECT_EQ(flt[0].over_vfe, 0);
    pln[0].ac_type = 1;
    flt[0].flaprqst = 1.0f;
    step(0.05f);
    EXPECT_EQ(flt[0].over_vfe, 0);
}

TEST_F(Crash, WhatCountsAsACrash)
{
    paint_cells();
    struct row { const char* what; float vy, depth; int cell; std::function<void()> change; bool crash; };
    const row rows[] = {
        {"-10 m/s on land", -10.0f, 0.0f, 10, [] {}, false},
        {"-15.5 m/s on land", -15.5f, 0.0f, 10, [] {}, true},
        {"-15.5 m/s on water", -15.5f, 0.0f, 20, [] {}, true},
        {"-15.5 m/s in the air", -15.5f, 0.0f, 10, [] { flt[0].onground_any = 0; }, false},
        {"-15.5 m/s from the network", -15.5f, 0.0f, 10, [] { from_net = 1; }, false},
        {"sunk into land", 0.0f, 0.5f, 10, [] {}, true},
        {"resting on land", 0.0f, 0.0f, 10, [] {}, false},
        {"settled into open water", 0.0f, 0.5f, 20, [] {}, false},
        {"below the carrier's deck", 0.0f, 0.5f, 20, [] { env.on_carr = 1; }, true},
        {"below the frigate's deck", 0.0f, 0.5f, 20, [] { env.on_frig = 1; }, true},
        {"below an object's top over water", 0.0f, 0.5f, 20, [] { env.on_obj = 1; }, true},
        {"sunk in from the network", 0.0f, 0.5f, 10, [] { from_net = 1; }, false},
    };
    for (const row& r : rows) {
        flying_state();
        from_net = 0;
        env.on_carr = env.on_frig = env.on_obj = 0;
        contact(r.vy, r.depth, r.cell, r.cell);
        r.change();
        step(0.05f);
        EXPECT_EQ(held(), r.crash) << r.what;
    }
}

TEST_F(Crash, ResetOffHoldsTheAircraft)
{
    paint_cells();
    mnw.elapsed_time = 10.0f;
    msc.sink_time = 0.0f;
    contact(0.0f, 1.0f, 10, 10);
    step(0.05f);
    EXPECT_TRUE(held());
    EXPECT_NEAR(msc.sink_time, 11.0f, 1e-4f);
    // still below the ground: held on every step; the damping renewed each second
    for (int k = 0; k < 19; ++k) {
        flt[0].vx = 1.0f;
        flt[0].vy = 0.5f;
        step(0.05f);
        EXPECT_TRUE(held()) << k;
    }
    EXPECT_NEAR(msc.sink_time, 11.0f, 1e-4f);
    mnw.elapsed_time = 10.99f;
    step(0.05f);
    EXPECT_NEAR(msc.sink_time, 11.0f, 1e-4f);
    mnw.elapsed_time = 11.01f;
    step(0.05f);
    EXPECT_NEAR(msc.sink_time, 12.01f, 1e-4f);
    // back on the surface: free again
    flt[0].y = 100.0f;
    flt[0].vx = 1.0f;
    step(0.05f);
    EXPECT_EQ(flt[0].vx, 1.0f);
}

TEST_F(Crash, ResetOnExplainsAndRestartsOnTheRunway)
{
    paint_cells();
    set.crash_reset = 1;
    flying_state();
    flt[0].frm_ice = 0.1f;
    flt[0].ENGN_crbice[5] = 0.02f;
    flt[0].fail_stat[0] = 6;
    flt[0].over_g = flt[0].over_vne = flt[0].over_vfe = 1;
    flt[0].x = 5000.0f;
    contact(-20.0f, 0.0f, 10, 10);
    const std::streamoff before = log_size();
    step(0.05f);
    const std::vector<std::string> lines = log_lines_from(before);
    ASSERT_EQ(lines.size(), 24u);
    const std::string tail =
        "(To avoid this occurrence again, you can fly more carefully or select the 'Warnings' item in the "
        "'Settings' menu).";
    const std::vector<std::string> want = {
        "The aircraft was carrying ice at time of impact.",
        "You have to keep out of the clouds between 0 and 32 deg F.",
        "There is a thermometer in the upper-right hand corner of the screen.",
        "",
        "The aircraft was carrying carb ice at time of impact.",
        "You have to use carb heat when at low power in these weather conditions.",
        "Use carb heat on carbureted engines when operating with engine RPM below the green arc.",
        "",
        "Your vacuum system had failed before impact.",
        "You have to keep a cross-check going.",
        "The rest of the airplane was in one piece until you buried it.",
        "Avimber features realistic gyro spin-down effects, including gyro sluggishness and tumble.",
        "You busted the airframe G-limit.", tail, "", "",
        "You busted the redline speed.", tail, "", "",
        "You extended the flaps above Vfe.", tail, "", "",
    };
    for (size_t k = 0; k < want.size(); ++k) EXPECT_EQ(lines[k], want[k]) << k;

    // restarted: the flight record is new and the aircraft on KSBD's runway
    const flit_struct after = flt[0];
    EXPECT_EQ(after.over_g + after.over_vne + after.over_vfe, 0);
    EXPECT_EQ(after.frm_ice, 0.0f);
    init_flt_0(208, 201);
    EXPECT_NEAR(after.x, flt[0].x, 0.01f);
    EXPECT_NEAR(after.z, flt[0].z, 0.01f);
    EXPECT_NEAR(after.psi, flt[0].psi, 0.01f);

    // a crash without a cause: no explanation, and the same restart
    flt[0].x = 5000.0f;
    contact(-20.0f, 0.0f, 10, 10);
    const std::streamoff before2 = log_size();
    step(0.05f);
    EXPECT_TRUE(log_lines_from(before2).empty());
    EXPECT_NEAR(after.x, flt[0].x, 0.01f);
}

}  // namespace
