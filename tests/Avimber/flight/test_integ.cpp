// The user's integration (update_with_fullsim2) on an aircraft of 1000 kg
// without parts: the two half steps of a frame and the clocks, the double
// position far from the region's origin, the indicated airspeed of a
// backward flow and of a vacuum, the total temperature, the turn needles'
// target and time constant at two frame lengths, and a network-driven
// aircraft whose clocks alone advance.
#include <gtest/gtest.h>

#include <cmath>

#include "FLTCALC.h"
#include "KQ_NET.h"
#include "flight_setup.h"

namespace {

// The user's aircraft driven from the network: its location taken from data
// packets.
int32_t& g_from_net = net.getting_loc[0];

class Integ : public ::testing::Test {
protected:
    void SetUp() override
    {
        flight_clear();
        g_from_net = false;
        acft_struct& a = pln[0];
        a.m_empty = 1000.0f;
        a.Jxx_unitmass = 3.0f;
        a.Jyy_unitmass = 4.0f;
        a.Jzz_unitmass = 2.0f;
        a.est_Vs = 25.0f;
        atm.grav = con.g;
        atm.spd_snd = 340.0f;
        atm.rho = 1.225f;
        atm.sigma = 1.0f;
        mnw.elapsed_time = 10.0f;
        mnw.net_time = 0.0f;
        set.battery_on = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        flt[0].displace_rat = 1.0f;
        flight_place(0, 1000, 0, 0, 0, 0, 0, 0, 0);
    }
};

}  // namespace

TEST_F(Integ, AFrameIsTwoHalfStepsAndMovesTheClocks)
{
    mnw.prd = 0.05f;
    msc.time_flt = 1.0f;
    msc.time_run = 2.0f;
    mnw.net_time = 3.0f;
    update_with_fullsim2(0);
    const flit_struct& f = flt[0];
    const float g = atm.grav;
    EXPECT_EQ(mnw.prd, 0.05f) << "the frame's step is given back";
    EXPECT_NEAR(msc.time_flt, 1.05f, 1e-6f);
    EXPECT_NEAR(msc.time_run, 2.05f, 1e-6f);
    EXPECT_NEAR(mnw.net_time, 3.05f, 1e-6f);
    EXPECT_NEAR(f.vy, -g * 0.05f, 1e-5f);
    // each half integrates 0.025 s with the velocity it ends with: not the
    // fall of one whole step (g x 0.05 x 0.05)
    EXPECT_NEAR(f.double_y, 1000.0 - g * (0.025 * 0.025 + 0.05 * 0.025), 1e-6);
    EXPECT_EQ(f.y, float(f.double_y));
    EXPECT_NEAR(f.dist, g * (0.025f * 0.025f + 0.05f * 0.025f), 1e-6f);
}

TEST_F(Integ, FarFromTheOriginTheTrackStepsSmoothly)
{
    atm.grav = 0.0f;
    flight_place(30000.0f, 1000, 0, 0, 90, 0, 1.0f, 0, 0);
    mnw.prd = 0.02f;
    const flit_struct& f = flt[0];
    float last = f.x;
    for (int n = 1; n <= 500; ++n) {
        update_with_fullsim2(0);
        // a float position adding 0.01 m per half step would stand still or
        // jump by its resolution (about 0.002 m here)
        EXPECT_NEAR(f.x - last, 0.02f, 0.0021f) << n;
        last = f.x;
    }
    EXPECT_NEAR(f.double_x, 30010.0, 1e-6);
    EXPECT_NEAR(f.x, 30010.0f, 0.002f);
    EXPECT_NEAR(f.hpath, 90.0f, 1e-3f);
}

TEST_F(Integ, IndicatedAirspeedAndTotalTemperature)
{
    struct row {
        const char* what;
        float vz;     // south, m/s; the nose points north
        float sigma, spd_snd;
        float kt;     // indicated after the frame
        float mach;
    };
    const float k = con.msctokts;
    const row rows[] = {
        {"forward, sea level", -100.0f, 1.0f, 300.0f, 100.0f * k, 1.0f / 3.0f},
        {"forward, thin air", -100.0f, 0.25f, 300.0f, 50.0f * k, 1.0f / 3.0f},
        {"backward", 20.0f, 1.0f, 300.0f, 0.0f, 20.0f / 300.0f},
        {"vacuum", -100.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const row& r : rows) {
        SetUp();
        atm.grav = 0.0f;
        atm.sigma = r.sigma;
        atm.spd_snd = r.spd_snd;
        atm.rho = 1.225f * r.sigma;
        flight_place(0, 1000, 0, 0, 0, 0, 0, 0, r.vz);
        flt[0].temp_amb_C = -50.0f;
        mnw.prd = 0.02f;
        update_with_fullsim2(0);
        const flit_struct& f = flt[0];
        EXPECT_NEAR(f.v_ind, r.kt, 1e-3f) << r.what;
        EXPECT_NEAR(f.machno, r.mach, 1e-5f) << r.what;
        EXPECT_NEAR(f.av, std::fabs(r.vz), 1e-4f) << r.what;
        const float tot = r.sigma > 0.0f ? (1.0f + 0.2f * r.mach * r.mach) * 223.15f - 273.15f : -50.0f;
        EXPECT_NEAR(f.temp_tot_C, tot, 1e-3f) << r.what;
        EXPECT_NEAR(f.Qstatic, 0.5f * atm.rho * r.vz * r.vz, 1e-2f) << r.what;
    }
    // the speed through the air against the speed over the ground
    SetUp();
    atm.grav = 0.0f;
    atm.wind_vz = -10.0f;  // a wind from the south: 10 m/s of tailwind
    flight_place(0, 1000, 0, 0, 0, 0, 0, 0, -50.0f);
    mnw.prd = 0.02f;
    update_with_fullsim2(0);
    EXPECT_NEAR(flt[0].v, 50.0f, 1e-4f);
    EXPECT_NEAR(flt[0].av, 40.0f, 1e-4f);
    EXPECT_NEAR(flt[0].v_ind, 40.0f * con.msctokts, 1e-3f);
}

TEST_F(Integ, TurnNeedlesTargetAndTimeConstant)
{
    atm.grav = 0.0f;
    // a pure yaw rate of 10 deg/s: 8.696 x 0.6333 x 10 = 55.07, held at 55
    for (float prd : {0.02f, 0.05f}) {
        SetUp();
        atm.grav = 0.0f;
        flit_struct& f = flt[0];
        f.R = 10.0f;
        f.Rrad = 10.0f * con.degtorad;
        mnw.prd = prd;
        const int frames = int(std::lround(0.5f / prd));
        for (int n = 0; n < frames; ++n) update_with_fullsim2(0);
        ASSERT_NEAR(f.R, 10.0f, 1e-4f);
        // half a second is one time constant: 1 - 1/e of the way
        EXPECT_NEAR(f.turnrate_noroll / 55.0f, 1.0f - std::exp(-1.0f), 0.012f) << prd;
        EXPECT_NEAR(f.turnrate_roll, f.turnrate_noroll, 1e-4f) << "no roll rate: both needles alike";
        for (int n = 0; n < 20 * frames; ++n) update_with_fullsim2(0);
        EXPECT_NEAR(f.turnrate_noroll, 55.0f, 1e-3f) << prd;
    }
    // without power the needles fall back
    SetUp();
    atm.grav = 0.0f;
    flt[0].R = 10.0f;
    flt[0].Rrad = 10.0f * con.degtorad;
    flt[0].turnrate_noroll = 30.0f;
    set.battery_on = 0;
    mnw.prd = 0.02f;
    update_with_fullsim2(0);
    EXPECT_NEAR(flt[0].turnrate_noroll, 30.0f * 0.98f * 0.98f, 1e-4f);
}

TEST_F(Integ, NetworkDrivenOnlyTheClocksAdvance)
{
    flit_struct& f = flt[0];
    flight_place(100.0f, 1000, 200.0f, 5, 45, 10, 30.0f, 2.0f, -30.0f);
    f.P = f.Q = f.R = 3.0f;
    f.Prad = f.Qrad = f.Rrad = 3.0f * con.degtorad;
    g_from_net = true;
    mnw.prd = 0.05f;
    msc.time_flt = msc.time_run = mnw.net_time = 7.0f;
    const flit_struct before = f;
    update_with_fullsim2(0);
    EXPECT_NEAR(msc.time_flt, 7.05f, 1e-5f);
    EXPECT_NEAR(msc.time_run, 7.05f, 1e-5f);
    EXPECT_NEAR(mnw.net_time, 7.05f, 1e-5f);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(f.q[k], before.q[k]);
    EXPECT_EQ(f.double_x, before.double_x);
    EXPECT_EQ(f.double_y, before.double_y);
    EXPECT_EQ(f.double_z, before.double_z);
    EXPECT_EQ(f.vx, before.vx);
    EXPECT_EQ(f.vy, before.vy);
    EXPECT_EQ(f.vz, before.vz);
    EXPECT_EQ(f.the, before.the);
    EXPECT_EQ(f.psi, before.psi);
    EXPECT_EQ(f.phi, before.phi);
    EXPECT_EQ(f.v_ind, before.v_ind);
    EXPECT_EQ(f.turnrate_noroll, before.turnrate_noroll);
    g_from_net = false;
}

TEST_F(Integ, StallWarningBySpeedAndAngleOfAttack)
{
    pln[0].stall_warn_alpha = 10.0f;  // warning above 0.33 x 25 m/s = 16 kt
    struct row {
        float speed, alpha;
        int warn;
    };
    for (const row r : {row{50, 15, 1}, row{50, 5, 0}, row{5, 15, 0}}) {
        SetUp();
        pln[0].stall_warn_alpha = 10.0f;
        atm.grav = 0.0f;
        const float a = r.alpha * con.degtorad;
        flight_place(0, 1000, 0, 0, 0, 0, 0, -r.speed * std::sin(a), -r.speed * std::cos(a));
        mnw.prd = 0.02f;
        update_with_fullsim2(0);
        EXPECT_NEAR(flt[0].Alph, r.alpha, 1e-3f);
        EXPECT_EQ(flt[0].stallwarning, r.warn) << r.speed << " " << r.alpha;
    }
}

TEST_F(Integ, LoadsLinesAndTheDropAircraft)
{
    atm.grav = 0.0f;
    mnw.prd = 0.02f;
    flit_struct& f = flt[0];
    acft_struct& a = pln[0];
    flight_place(10.0f, 1000, 20.0f, 0, 0, 0, 0, 0, -30.0f);
    // no slung load: the load hangs still below the aircraft
    f.jett_len = 12.0f;
    update_with_fullsim2(0);
    EXPECT_FLOAT_EQ(env.load_pos[0], f.x);
    EXPECT_FLOAT_EQ(env.load_pos[1], f.y - 12.0f);
    EXPECT_FLOAT_EQ(env.load_vel[2], -30.0f);
    // slung: the hook on the aircraft, the load moving on by its own speed
    a.jett_is_slung = 1;
    a.jett_xyz[1] = -1.0f;
    f.m_jettison = 100.0f;
    env.load_vel[2] = -10.0f;
    const float z0 = env.load_pos[2];
    update_with_fullsim2(0);
    EXPECT_NEAR(env.load_hook[1], f.y - 1.0f, 1e-3f);
    EXPECT_NEAR(env.load_pos[2], z0 - 10.0f * 0.02f, 1e-3f);  // (its speed as the loads section leaves it)
    // a winch line from the winch hook to the winch
    a.win_hook_Y = -0.5f;
    a.win_hook_Z = 2.0f;
    set.winch_on = 1;
    set.winch_x = 1.0f;
    set.winch_y = 2.0f;
    set.winch_z = 3.0f;
    update_with_fullsim2(0);
    EXPECT_NEAR(env.tow_hook[1], f.y - 0.5f, 1e-3f);
    EXPECT_NEAR(env.tow_hook[2], f.z + 2.0f, 1e-3f);
    EXPECT_EQ(env.tow_anchor[0], 1.0f);
    EXPECT_EQ(env.tow_anchor[2], 3.0f);
    set.winch_on = 0;

    // carried under aircraft 1: its attitude, and its position plus the
    // offset in its axes
    flit_struct& carrier = flt[1];
    carrier.x = 100.0f;
    carrier.y = 2000.0f;
    carrier.z = 50.0f;
    carrier.the = carrier.phi = 0.0f;
    carrier.psi = 90.0f;
    carrier.sinthe = carrier.sinphi = 0.0f;
    carrier.costhe = carrier.cosphi = 1.0f;
    carrier.sinpsi = 1.0f;
    carrier.cospsi = 0.0f;
    set.drop_ready = 1;
    update_with_fullsim2(0);
    float ox, oy, oz;
    lcl_to_wrl(5.5f, -0.5f, -4.0f, &ox, &oy, &oz, 1);
    EXPECT_NEAR(f.double_x, 100.0 + ox, 1e-4);
    EXPECT_NEAR(f.double_y, 2000.0 + oy, 1e-4);
    EXPECT_NEAR(f.double_z, 50.0 + oz, 1e-4);
    EXPECT_NEAR(f.psi, 90.0f, 1e-3f) << "the carrier's heading";
    set.drop_ready = 0;
}

TEST_F(Integ, StabilityTestOffsetsThePitchByOneDegree)
{
    atm.grav = 0.0f;
    mnw.prd = 0.02f;
    flight_place(0, 1000, 0, 3.0f, 0, 0, 0, 0, -50.0f);
    msc.stab_test_pitch = 2;
    update_with_fullsim2(0);
    EXPECT_NEAR(flt[0].the, 4.0f, 1e-3f);
    EXPECT_EQ(msc.stab_test_pitch, 0) << "measured in the second half step";
}

TEST_F(Integ, SlipBallTimeConstant)
{
    // a side puffer alone: a sideways load with no normal load puts the
    // ball's target at its 15 degree stop
    for (float prd : {0.02f, 0.05f}) {
        SetUp();
        atm.grav = 0.0f;
        pln[0].puffX = 1000.0f;
        flt[0].rocket_mode = 382;
        flt[0].rocket_timeout = 1.0e9f;
        mnw.prd = prd;
        const int frames = int(std::lround(2.0f / prd));
        for (int n = 0; n < frames; ++n) update_with_fullsim2(0);
        ASSERT_GT(flt[0].g_side, 0.05f);
        ASSERT_EQ(flt[0].g_nrml, 0.0f);
        // two seconds are one time constant
        EXPECT_NEAR(flt[0].slip / 15.0f, 1.0f - std::exp(-1.0f), 0.006f) << prd;
    }
}
