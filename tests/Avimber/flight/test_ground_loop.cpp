// Ground contact in the force loop: friction by weather and surface,
// nosewheel steering and castering, brakes and tyre locks, the on-ground
// flags, the 50 m limit and the arresting hook; the data kit's trainer
// dropped from half a metre onto a flat region settles on its gear.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "FLTCALC.h"
#include "FLTUTIL.h"
#include "KQ_FOILS.h"
#include "Kq_MNW.h"
#include "contact_fixture.h"
#include "flight_setup.h"

namespace {

// A 1000 kg aircraft on five wheels: nose 52 (steers), mains 53 left and 54
// right, and 55, 56 aft (lower by `low`), tyres of 0.2 m.
class Ground : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture_clear();
        fixture_flat_region(1);
        acft_struct& a = pln[0];
        a.m_empty = a.m_max = 1000.0f;
        a.roll_co = 0.02f;
        a.brake_co = 0.8f;
        a.nw_steerdeg1 = 40.0f;
        a.nw_steerdeg2 = 10.0f;
        a.nw_cutoff_speed = 10.0f;
        const float xs[5] = {0.0f, -1.0f, 1.0f, -0.5f, 0.5f}, zs[5] = {-2.0f, 0.5f, 0.5f, 3.0f, 3.0f};
        for (int n = 0; n < 5; ++n) {
            const int g = 52 + n;
            a.part_eq[g] = 1;
            a.gear_type[g] = 2;
            a.gear_tirrad[g] = 0.2f;
            a.gearcon[g] = 1.0e5f;
            a.geardmp[g] = 1.0e3f;
            a.gear_xnodef[g] = xs[n];
            a.gear_ynodef[g] = -1.0f;
            a.gear_znodef[g] = zs[n];
        }
        a.gear_steers[52] = 1;
        flt[0].m_total = 1000.0f;
        place(0.05f);
    }
    // Level, at rest, the wheels of 52..54 `d` metres in the ground; the
    // wheels of 55 and 56 lower by `low`.
    static void place(float d, float low = 0.0f)
    {
        acft_struct& a = pln[0];
        a.gear_ynodef[55] = a.gear_ynodef[56] = -1.0f - low;
        flight_place(0, 1.2f - d, 0, 0, 0, 0, 0, 0, 0);
    }
    static void run()
    {
        flit_struct& f = flt[0];
        f.faxil_gear = f.fside_gear = f.fnrml_gear = 0.0f;
        f.L = f.M = f.N = 0.0f;
        for (int p = 0; p < FLT_PART_DIM; ++p) f.nrml_force[p] = 0.0f;
        vel_ground_water_contact();
    }
};

}  // namespace

TEST_F(Ground, FrictionByWeatherAndSurface)
{
    struct row {
        float temp;
        int cond, surf;
        float r, b, m;
    };
    const row table[] = {
        {15, 0, 112, 0.02f, 0.8f, 0.4f},     {15, 1, 112, 0.02f, 0.6f, 0.3f},
        {15, 2, 112, 0.02f, 0.4f, 0.2f},     {0, 0, 112, 0.02f, 0.64f, 0.32f},
        {-5, 1, 112, 0.02f, 0.32f, 0.16f},   {-5, 2, 112, 0.02f, 0.16f, 0.08f},
        {-5, 2, 49, 0.08f, 0.12f, 0.16f},    {15, 0, 12, 0.08f, 0.6f, 0.8f},
        {15, 0, 114, 0.04f, 0.6f, 0.2f},     {15, 0, 119, 0.04f, 0.6f, 0.2f},
        {15, 0, 115, 0.08f, 0.6f, 0.8f},     {15, 0, 120, 0.08f, 0.6f, 0.8f},
        {15, 0, 116, 0.08f, 0.6f, 0.8f},     {15, 0, 121, 0.02f, 0.6f, 0.4f},
        {15, 0, 110, 0.02f, 0.8f, 0.4f},     {15, 0, 108, 0.02f, 0.8f, 0.4f},
        {15, 9, 112, 0.02f, 0.4f, 0.2f},  // an unknown condition counts as very wet
    };
    for (const row& t : table) {
        atm.temp_sea_C = t.temp;
        atm.rwy_cond = t.cond;
        env.surf_type = t.surf;
        float r, b, m;
        ground_friction_co(&r, &b, &m);
        EXPECT_NEAR(r, t.r, 1e-6f) << t.temp << " " << t.cond << " " << t.surf;
        EXPECT_NEAR(b, t.b, 1e-6f) << t.temp << " " << t.cond << " " << t.surf;
        EXPECT_NEAR(m, t.m, 1e-6f) << t.temp << " " << t.cond << " " << t.surf;
    }
}

TEST_F(Ground, NosewheelSteering)
{
    struct row {
        const char* what;
        int pedals, taildragger;
        float sens, hdng, roll, prev_speed, steer;
    };
    const row table[] = {
        {"pedals", 1, 0, 1, 0.5f, 0.9f, 0, 20},
        {"no pedals: the roll axis", 0, 0, 1, 0.5f, 0.25f, 0, 10},
        {"above the cut-off speed", 1, 0, 1, 0.5f, 0, 12, 5},
        {"taildragger", 1, 1, 1, 0.5f, 0, 0, -20},
        {"half sensitivity", 1, 0, 0.5f, 0.5f, 0, 0, 40},
        {"no sensitivity: held finite", 1, 0, 0, 0.01f, 0, 0, 40},
    };
    for (const row& r : table) {
        pln[0].is_taildragger = r.taildragger;
        mnw.eq_ped_nobrk = r.pedals;
        mnw.joy_sens_rat[2] = r.sens;
        mnw.YK_hdng = r.hdng;
        mnw.YK_roll = r.roll;
        flt[0].nosewheel_speed = r.prev_speed;
        flt[0].y_agl = 100.0f;
        run();
        EXPECT_NEAR(flt[0].nosewheel_steer, r.steer, 1e-4f) << r.what;
    }
}

TEST_F(Ground, CasteringNosewheelShowsNoAngleAtStandstill)
{
    pln[0].nw_steerdeg1 = 0.0f;
    flt[0].Beta = 20.0f;
    flt[0].y_agl = 100.0f;
    run();
    EXPECT_FLOAT_EQ(flt[0].nosewheel_steer, -20.0f);  // in the air it trails the sideslip
    place(0.05f);
    flt[0].Beta = 20.0f;
    run();
    EXPECT_EQ(flt[0].onground_all, 1);
    EXPECT_FLOAT_EQ(flt[0].nosewheel_steer, 0.0f);
    EXPECT_FLOAT_EQ(flt[0].nosewheel_speed, 0.0f);
}

TEST_F(Ground, OnGroundFlags)
{
    struct row {
        const char* what;
        float d, low;
        int hybrid_skids;  // 55 and 56 skids on hybrid gear
        int any, all;
    };
    const row table[] = {
        {"all five down", 0.05f, 0, 0, 1, 1},
        {"only the fourth and fifth touch", -0.5f, 1.0f, 0, 0, 0},
        {"three touch, the aft pair in the air", 0.05f, -0.5f, 0, 1, 0},
        {"the aft pair are skids of hybrid gear", 0.05f, -0.5f, 1, 1, 1},
        {"in the air", -0.5f, 0, 0, 0, 0},
    };
    for (const row& r : table) {
        SetUp();
        pln[0].hybrid_gear = char(r.hybrid_skids);
        if (r.hybrid_skids) pln[0].gear_type[55] = pln[0].gear_type[56] = 1;
        place(r.d, r.low);
        run();
        EXPECT_EQ(flt[0].onground_any, r.any) << r.what;
        EXPECT_EQ(flt[0].onground_all, r.all) << r.what;
    }
}

TEST_F(Ground, LoadedRollingWheelsNeverLockStoppedLiftedOnesDo)
{
    flit_struct& f = flt[0];
    const int right = 54, left = 53;
    f.r_brake_add = 1.0f;
    f.l_brake_add = 1.0f;
    // loaded and rolling, the toe brakes held
    f.tire_speed_now[right] = f.tire_speed_now[left] = 10.0f;
    for (int n = 0; n < 10; ++n) run();
    EXPECT_EQ(f.tire_locked[right], 0);
    EXPECT_EQ(f.tire_locked[left], 0);
    EXPECT_GT(f.nrml_force[right], 0.0f);
    // loaded and stopped: still free
    f.tire_speed_now[right] = 0.0f;
    run();
    EXPECT_EQ(f.tire_locked[right], 0);
    // lifted and stopped: locks, and stays locked while the brake is held
    place(-0.5f);
    run();
    EXPECT_EQ(f.tire_locked[right], 1);
    EXPECT_EQ(f.tire_locked[left], 0);  // still turning
    place(0.05f);
    f.tire_speed_now[right] = 10.0f;
    run();
    EXPECT_EQ(f.tire_locked[right], 1);
    // the brake let go below half frees it
    f.r_brake_add = 0.4f;
    f.tire_drag_dis[right] = 3.0f;
    run();
    EXPECT_EQ(f.tire_locked[right], 0);
    EXPECT_EQ(f.tire_drag_dis[right], 0.0f);
    // anti-skid brakes switched on never lock
    pln[0].autofbrkEQ = 1;
    set.auto_break_settings = 2;
    f.r_brake_add = 1.0f;
    f.tire_speed_now[right] = 0.0f;
    place(-0.5f);
    run();
    EXPECT_EQ(f.tire_locked[right], 0);
    // the parking brake alone locks a lifted, stopped wheel on either side or
    // on the centre line, and letting it go frees them
    pln[0].autofbrkEQ = 0;
    f.r_brake_add = f.l_brake_add = 0.0f;
    f.parkbrake = 1.0f;
    pln[0].gear_xnodef[56] = 0.0f;
    run();
    EXPECT_EQ(f.tire_locked[55], 1);
    EXPECT_EQ(f.tire_locked[56], 1);
    f.parkbrake = 0.0f;
    run();
    EXPECT_EQ(f.tire_locked[55], 0);
    EXPECT_EQ(f.tire_locked[56], 0);
    // the steering wheel never locks
    EXPECT_EQ(f.tire_locked[52], 0);
}

TEST_F(Ground, NothingTouchesAtFiftyMetresButTheHookHolds)
{
    flit_struct& f = flt[0];
    place(0.05f);
    f.y_agl = 50.0f;  // as if the terrain under the centre were far below
    f.faxil_aero = 5.0f;
    f.sinalph = 0.1f;
    f.sinbeta = -0.2f;
    run();
    EXPECT_EQ(f.fnrml_gear, 0.0f);
    EXPECT_EQ(f.onground_any, 0);
    EXPECT_FLOAT_EQ(f.faxil_aero, 5.0f);
    set.hook_caught = 1;
    set.hook_decel = 20.0f;
    run();
    EXPECT_FLOAT_EQ(f.faxil_aero, 20000.0f);
    EXPECT_FLOAT_EQ(f.M, -3.0f * 20000.0f * 0.1f);
    EXPECT_FLOAT_EQ(f.N, 3.0f * 20000.0f * 0.2f);
    // below 50 m the gear takes the weight again
    f.y_agl = 49.0f;
    run();
    EXPECT_GT(f.fnrml_gear, 0.0f);
    EXPECT_EQ(f.onground_all, 1);
}

TEST(GroundLoop, TrainerDroppedFromHalfAMetreSettlesOnItsGear)
{
    std::snprintf(afl_path, sizeof afl_path, "%s", QUENMARK_PROGRAM_FOLDER "Airfoils/");
    fixture_clear();
    ASSERT_TRUE(flight_load(k_trainer_acf)) << k_trainer_acf;
    if (::testing::Test::HasFatalFailure()) return;
    fixture_flat_region(1);
    fixture_gear_down();
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    f.m_fuel[0] = f.m_fuel[1] = 50.0f;
    f.parkbrake = 1.0f;
    float lowest = 1.0e9f;
    int wheels = 0;
    for (int g = 52; g <= 56; ++g)
        if (have_this_part(0, g, 4)) {
            lowest = std::fmin(lowest, a.gear_ynodef[g] - a.gear_tirrad[g]);
            ++wheels;
        }
    ASSERT_GE(wheels, 3);
    flight_place(0, 0.5f - lowest, 0, 0, 0, 0, 0, 0, 0);
    f.m_total = a.m_empty + 100.0f;

    int settled_at = -1;
    for (int n = 0; n < 250; ++n) {  // 10 s at 25 frames a second
        flight_height_above_ground();
        update_with_fullsim2(0);
        float sum = 0.0f;
        for (int g = 52; g <= 56; ++g) sum += f.nrml_force[g];
        const float W = f.m_total * con.g;
        const bool settled = f.onground_all && std::fabs(sum - W) < 0.02f * W && std::fabs(f.vy) < 0.05f;
        if (!settled) settled_at = -1;
        else if (settled_at < 0) settled_at = n;
    }
    ASSERT_GE(settled_at, 0) << "still moving after 10 s";
    float sum = 0.0f;
    for (int g = 52; g <= 56; ++g) {
        if (!have_this_part(0, g, 4)) continue;
        EXPECT_GT(f.nrml_force[g], 0.0f) << "gear " << g;
        sum += f.nrml_force[g];
    }
    const float W = f.m_total * con.g;
    EXPECT_NEAR(sum, W, 0.02f * W);
    EXPECT_EQ(f.onground_any, 1);
    EXPECT_EQ(f.onground_all, 1);
    for (float v : {f.vx, f.vy, f.vz, f.P, f.Q, f.R}) EXPECT_LT(std::fabs(v), 0.05f);
    std::printf("trainer settled after %.2f s; gear carries %.1f of %.1f N\n", settled_at * mnw.prd, sum, W);
}
