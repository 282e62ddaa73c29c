// Shaft engines, clutch and drive modes on small aircraft made here (discs
// without blade rings, so that only the engine side acts), then the data
// kit's trainer starting, idling and accelerating on the ground and its
// helicopter hovering with the harness holding its attitude.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FLTCALC.h"
#include "PROPEL.h"
#include "propel_harness.h"

namespace {

constexpr float k_trq = 400.0f;     // engine torque limit, N m
constexpr float k_idle = 70.0f;     // engine idle, rad/s
constexpr float k_redline = 280.0f;  // engine red line, rad/s

class Engines : public ::testing::Test {
protected:
    void SetUp() override { propel_reset(); }

    // An aircraft of `engines` shaft engines of `type` driving `points`
    // propellers that have no blades to load them.
    static void make(int ac_type, int engines, int points, int type)
    {
        propel_reset();
        acft_struct& a = pln[0];
        a.ac_type = ac_type;
        a.num_engines = engines;
        a.num_thrustpoints = points;
        a.RSC_idlespeed_eng = k_idle;
        a.RSC_redline_eng = k_redline;
        a.RSC_redline_prp = k_redline;
        a.gear_rat = 1.0f;
        a.trq_max_eng = a.trq_max_prp = k_trq;
        a.mpmax = 29.0f;
        a.throtmax_FWD = 1.0f;
        a.spooltime_prop = 1.0f;
        a.tail_or_main_omegarat = ac_type == 0 ? 1.0f : 5.0f;
        for (int e = 0; e < FLT_ENGN_DIM; ++e) {
            a.en_type[e] = type;
            a.miprop_rpm[e] = 2.0f;
            a.prop_dir[e] = 1.0f;
            flt[0].ENGN_mixt_pow_rat[e] = 1.0f;
            flt[0].ENGN_bat_volt[e] = 1.0f;
        }
        set.clutch_on = 1;
    }

    // The engine torque once the throttle lag has settled, engine 0 held
    // at speed w.
    static float settled_torque(float w)
    {
        flit_struct& f = flt[0];
        for (int n = 0; n < 60; ++n) {
            f.ENGN_tacrad[0] = f.POINT_tacrad[0] = w;
            f.L = f.N = 0.0f;
            do_all_props();
        }
        return f.ENGN_TRQ[0] / k_trq;
    }
};

TEST_F(Engines, TorqueOfEachShaftEngineType)
{
    struct Case {
        const char* what;
        int ac_type, type, running;
        float thro, w;
        int starter, magnetos, idle_high;
        float heat, torque, sigma;
    };
    const Case cases[] = {
        {"off, standing: friction alone", 0, 1, 0, 0, 0, 0, 3, 0, 0, -0.25f, 1},
        {"off, starter turning it", 0, 1, 0, 0, 0, 1, 3, 0, 0, -0.25f + 0.46f, 1},
        {"full throttle below a quarter of idle: no drive", 0, 1, 1, 1, 14, 0, 3, 0, 0,
         -(0.75f * 0.0025f + 0.25f), 1},
        {"full throttle at half red line", 0, 1, 1, 1, 140, 0, 3, 0, 0,
         1.75f * std::sqrt(0.5f) + 0.25f - 0.4375f, 1},
        {"twice the red line: only the running share", 0, 1, 1, 1, 560, 0, 3, 0, 0, 0.25f - 3.25f, 1},
        {"turbine at twice the red line: no drive", 0, 2, 1, 1, 560, 0, 3, 0, 0, -4.0f, 1},
        {"turbine, low idle", 0, 2, 1, 0, 140, 0, 3, 0, 0, 0.2f * std::sqrt(0.5f) - 0.25f, 1},
        {"turbine, high idle", 0, 2, 1, 0, 140, 0, 3, 1, 0, 0.4f * std::sqrt(0.5f) - 0.25f, 1},
        {"turbine, one magneto changes nothing", 0, 2, 1, 0, 140, 0, 1, 0, 0, 0.2f * std::sqrt(0.5f) - 0.25f, 1},
        {"throttle-only engine", 0, 3, 1, 0.25f, 200, 0, 3, 0, 0, 1.005f * 0.5f, 1},
        {"one magneto", 0, 0, 1, 1, 140, 0, 1, 0, 0, 0.85f * (1.75f * std::sqrt(0.5f) + 0.25f - 0.4375f), 0.85f},
        {"carburettor heat", 0, 0, 1, 1, 140, 0, 3, 0, 1, 0.9f * (1.75f * std::sqrt(0.5f) + 0.25f - 0.4375f),
         0.9f},
        {"helicopter turbine starter", 1, 2, 0, 0, 0, 1, 3, 0, 0, 0.08f + 0.06f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make(c.ac_type, 1, c.ac_type == 1 ? 2 : 1, c.type);
        flit_struct& f = flt[0];
        f.ENGN_running[0] = c.running;
        f.ENGN_thro[0] = c.thro;
        f.ENGN_heat[0] = c.heat;
        set.starter_time[0] = c.starter ? 5.0f : 0.0f;
        set.magnetos[0] = c.magnetos;
        set.idle_speed[0] = c.idle_high;
        EXPECT_NEAR(settled_torque(c.w), c.torque, 2e-4f);
        EXPECT_NEAR(f.ENGN_sigma[0], c.sigma, 1e-4f);
    }
}

TEST_F(Engines, DensityManifoldPressureAndThrottleLag)
{
    make(0, 1, 1, 1);
    flit_struct& f = flt[0];
    // above its critical altitude a turbocharged engine sees the density
    // ratio raised by what the critical altitude takes away, at most 1
    pln[0].critalt = 3048.0f;  // 10000 ft
    atm.sigma = 0.5f;
    f.ENGN_running[0] = 0;
    settled_torque(0);
    EXPECT_NEAR(f.ENGN_sigma[0], 0.5f + 1.0f - 0.001756f / 0.0023769f, 2e-3f);
    // a stopped engine's manifold settles to the outside pressure
    pln[0].critalt = 0.0f;
    atm.sigma = 1.0f;
    for (int n = 0; n < 400; ++n) do_all_props();
    EXPECT_NEAR(f.ENGN_MPR[0], 29.92f, 0.02f);

    // the effective throttle moves at most prd / spooltime per half step
    make(0, 1, 1, 3);
    f.ENGN_running[0] = 1;
    f.ENGN_thro[0] = 0.0f;
    settled_torque(100);
    f.ENGN_thro[0] = 1.0f;
    f.ENGN_tacrad[0] = f.POINT_tacrad[0] = 100;
    do_all_props();
    EXPECT_NEAR(f.ENGN_TRQ[0] / k_trq, 1.005f * mnw.prd / 1.0f, 1e-5f);
    // and holds its last value while the engine is off
    f.ENGN_running[0] = 0;
    do_all_props();
    f.ENGN_running[0] = 1;
    f.ENGN_thro[0] = 0.0f;
    do_all_props();
    EXPECT_NEAR(f.ENGN_TRQ[0] / k_trq, 0.0f, 1e-5f);
}

TEST_F(Engines, ClutchOffLetsTheEngineRunFree)
{
    make(0, 1, 1, 3);
    flit_struct& f = flt[0];
    f.ENGN_running[0] = 1;
    f.ENGN_thro[0] = 1.0f;
    settled_torque(100);
    set.clutch_on = 0;
    f.ENGN_tacrad[0] = f.POINT_tacrad[0] = 100.0f;
    f.L = 0.0f;
    do_all_props();
    // no torque reaches the propeller (it only loses the transmission drag
    // of its own gearbox) and none reacts on the airframe
    EXPECT_EQ(f.L, 0.0f);
    EXPECT_NEAR(f.ENGN_tacrad[0], 100.0f + 1.005f * k_trq / (0.2f * 2.0f) * mnw.prd, 1e-3f);
    EXPECT_NEAR(f.POINT_tacrad[0], 100.0f, 1e-4f);
}

// The propeller cannot drive the engine of a helicopter (nor in linked
// mode); an aeroplane's windmilling propeller turns its stopped engine.
TEST_F(Engines, OnlyAnAeroplanePropellerDragsItsEngineUp)
{
    for (int ac_type : {0, 1}) {
        SCOPED_TRACE(ac_type);
        make(ac_type, 1, ac_type == 1 ? 2 : 1, 2);
        flit_struct& f = flt[0];
        f.POINT_tacrad[0] = 100.0f;
        f.ENGN_tacrad[0] = 0.0f;
        do_all_props();
        if (ac_type == 0) {
            EXPECT_GT(f.ENGN_tacrad[0], 0.0f);
        } else {
            EXPECT_EQ(f.ENGN_tacrad[0], 0.0f);
        }
    }
}

TEST_F(Engines, HelicopterDriveModesAndTheAutomaticClutch)
{
    make(1, 1, 2, 3);
    flit_struct& f = flt[0];
    f.ENGN_running[0] = 1;
    f.ENGN_thro[0] = 1.0f;
    f.ENGN_tacrad[0] = f.POINT_tacrad[0] = 30.0f;
    f.POINT_tacrad[1] = 150.0f;
    for (int n = 0; n < 20; ++n) {
        do_all_props();
        // one rigid system: the tail rotor turns at exactly 5 times the main
        ASSERT_EQ(f.POINT_tacrad[1], 5.0f * f.POINT_tacrad[0]) << n;
    }
    EXPECT_GT(f.POINT_tacrad[0], 30.0f);

    // tail-rotor drive failed: the pre-rotator switch drops and the tail
    // rotor coasts on its own (bladeless here: it keeps its speed)
    f.fail_stat[41] = 6;
    set.pre_rotating = 1;
    const float tail = f.POINT_tacrad[1], main = f.POINT_tacrad[0];
    do_all_props();
    EXPECT_EQ(set.pre_rotating, 0);
    EXPECT_EQ(f.POINT_tacrad[1], tail);
    EXPECT_GT(f.POINT_tacrad[0], main);

    // a piston helicopter without a clutch control engages above twice idle
    make(1, 1, 2, 1);
    pln[0].has_clutch = 0;
    for (float w : {1.5f * k_idle, 2.5f * k_idle}) {
        f.ENGN_tacrad[0] = w;
        set.clutch_on = 1 - set.clutch_on;
        do_all_props();
        EXPECT_EQ(set.clutch_on, w > 2.0f * k_idle ? 1 : 0) << w;
    }
}

TEST_F(Engines, AutogyroPreRotatorAndLinkedPropellers)
{
    // autogyro: with the pre-rotator off the rotor (part 1) gets nothing
    for (int pre : {0, 1}) {
        SCOPED_TRACE(pre);
        make(2, 1, 2, 3);
        flit_struct& f = flt[0];
        f.ENGN_running[0] = 1;
        f.ENGN_thro[0] = 1.0f;
        settled_torque(50);
        set.pre_rotating = pre;
        f.ENGN_tacrad[0] = f.POINT_tacrad[0] = 50.0f;
        f.POINT_tacrad[1] = 20.0f;
        do_all_props();
        if (pre) {
            EXPECT_GT(f.POINT_tacrad[1], 20.0f);
        } else {
            EXPECT_EQ(f.POINT_tacrad[1], 20.0f);
        }
        EXPECT_GT(f.POINT_tacrad[0], 50.0f);
    }

    // linked propellers share the shaft and turn together
    make(0, 2, 2, 3);
    pln[0].props_linked = 1;
    flit_struct& f = flt[0];
    for (int e = 0; e < 2; ++e) {
        f.ENGN_running[e] = 1;
        f.ENGN_thro[e] = e == 0 ? 1.0f : 0.2f;
        f.ENGN_tacrad[e] = f.POINT_tacrad[e] = 60.0f + 10.0f * float(e);
    }
    for (int n = 0; n < 10; ++n) {
        f.L = 0.0f;
        do_all_props();
        ASSERT_EQ(f.POINT_tacrad[1], f.POINT_tacrad[0]) << n;
    }
    EXPECT_LT(f.L, 0.0f);

    // nothing turns backwards
    make(0, 1, 1, 1);
    f.POINT_tacrad[0] = -5.0f;
    f.ENGN_tacrad[3] = -1.0f;
    do_all_props();
    EXPECT_EQ(f.POINT_tacrad[0], 0.0f);
    EXPECT_EQ(f.ENGN_tacrad[3], 0.0f);
}

// ---------------------------------------------------------------- with the harness

class EnginesFlying : public ::testing::Test {
protected:
    void SetUp() override { propel_reset(); }
};

TEST_F(EnginesFlying, TrainerStartsIdlesAndAcceleratesOnTheGround)
{
    propel_load(k_trainer_acf);
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    propel_start(false, 0.0f);
    const float rest = a.h_eqlbm;
    flight_place(0, rest, 0, 0, 0, 0, 0, 0, 0);
    mnw.prd = 0.05f;

    // magnetos on, starter for two seconds, throttle closed
    f.ENGN_running[0] = 1;
    f.ENGN_thro[0] = 0.0f;
    set.starter_time[0] = 2.0f;
    float w_before = 0.0f;
    for (int n = 0; n < 800; ++n) {
        propel_frame();
        propel_hold_on_ground(rest);
        if (n == 740) w_before = f.ENGN_tacrad[0];
    }
    const float idle_w = f.ENGN_tacrad[0];
    std::printf("trainer idles at %.0f rpm (idle speed %.0f rpm)\n", idle_w * con.rsctorpm,
                a.RSC_idlespeed_eng * con.rsctorpm);
    EXPECT_GT(idle_w, 0.25f * a.RSC_idlespeed_eng);  // running on its own
    EXPECT_LT(idle_w, 2.0f * a.RSC_idlespeed_eng);
    EXPECT_NEAR(idle_w, w_before, 0.02f * idle_w);  // and steady
    EXPECT_EQ(f.fail_stat[43], 0);

    // full throttle, brakes off: it accelerates forward (north, -z)
    f.ENGN_thro[0] = 1.0f;
    float speed_at_5 = 0.0f;
    for (int n = 0; n < 200; ++n) {
        propel_frame();
        propel_hold_on_ground(rest);
        if (n == 100) speed_at_5 = -f.vz;
    }
    std::printf("trainer at full power: %.0f rpm, %.1f m/s after 10 s\n", f.ENGN_tacrad[0] * con.rsctorpm, -f.vz);
    EXPECT_GT(f.ENGN_tacrad[0], idle_w);
    EXPECT_GT(speed_at_5, 1.0f);
    EXPECT_GT(-f.vz, speed_at_5 + 1.0f);
    EXPECT_LT(f.faxil_prop, 0.0f);
}

// The helicopter held level at 300 m with its rotor speed governed by the
// throttle: it sinks at the lowest collective, climbs at the highest, and
// some collective between holds it still.
TEST_F(EnginesFlying, HelicopterHoversAtSomeCollective)
{
    auto vertical_speed = [](float collective) {
        propel_reset();
        propel_load(k_heli_acf);
        const acft_struct& a = pln[0];
        flit_struct& f = flt[0];
        propel_start(true, a.RSC_maxgreen_eng);
        flight_place(0, 300, 0, 0, 0, 0, 0, 0, 0);
        mnw.prd = 0.05f;
        const float want = a.RSC_maxgreen_eng;
        float sum = 0.0f;
        int count = 0;
        for (int n = 0; n < 160; ++n) {
            // the governor: throttle on the rotor speed error
            f.ENGN_thro[0] = fltlim(0.6f + 4.0f * (want - f.ENGN_tacrad[0]) / want, 0.0f, 1.0f);
            f.POINT_pitch_deg[0] = collective;
            f.POINT_pitch_deg[1] = 6.0f;
            propel_frame();
            propel_hold_attitude();
            if (n >= 120) {
                sum += f.vy;
                ++count;
            }
        }
        EXPECT_TRUE(std::isfinite(sum));
        return sum / float(count);
    };
    const float lo = 0.0f, hi = 16.0f;
    const float a_lo = vertical_speed(lo), a_hi = vertical_speed(hi);
    std::printf("helicopter: %.2f m/s at collective %.0f, %.2f m/s at %.0f\n", a_lo, lo, a_hi, hi);
    ASSERT_LT(a_lo, 0.0f);
    ASSERT_GT(a_hi, 0.0f);
    float c_lo = lo, c_hi = hi, c = 0.5f * (lo + hi), a_mid = 0.0f;
    for (int step = 0; step < 8; ++step) {
        c = 0.5f * (c_lo + c_hi);
        a_mid = vertical_speed(c);
        (a_mid < 0.0f ? c_lo : c_hi) = c;
    }
    std::printf("helicopter hovers at collective %.2f deg (%.3f m/s, rotor %.0f rpm)\n", c, a_mid,
                flt[0].POINT_tacrad[0] * con.rsctorpm);
    EXPECT_LT(std::fabs(a_mid), 0.5f);
    EXPECT_GT(c, lo + 1.0f);
    EXPECT_LT(c, hi - 1.0f);
    EXPECT_EQ(flt[0].fail_stat[43], 0);
    EXPECT_GT(flt[0].POINT_tacrad[0], 0.8f * pln[0].RSC_redline_prp);
}

}  // namespace
