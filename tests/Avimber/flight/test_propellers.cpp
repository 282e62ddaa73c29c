// Propeller and rotor blade elements on the data kit's designs: static
// thrust and the growth of the slipstream, the dirty-air and
// settling-with-power factors, where a disc with and without cyclic puts its
// moment, blade strikes (none over open water), efficiency, the disc-tilt
// stops; and the force loop with propulsion in and out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "FLTCALC.h"
#include "KQ_TYPES_world.h"
#include "PROPEL.h"
#include "propel_harness.h"

namespace {

class Propellers : public ::testing::Test {
protected:
    void SetUp() override { propel_reset(); }
    // Aircraft 0 level at 1000 m with air coming at it (aircraft axes).
    static void air(float vx, float vy, float vz)
    {
        flit_struct& f = flt[0];
        f.y = 1000.0f;
        f.sinthe = f.sinpsi = f.sinphi = 0.0f;
        f.costhe = f.cospsi = f.cosphi = 1.0f;
        f.vx_air_on_acf = vx;
        f.vy_air_on_acf = vy;
        f.vz_air_on_acf = vz;
        f.av = f.v = pythag(vx, vy, vz);
    }
    static void clear_sums()
    {
        flit_struct& f = flt[0];
        f.faxil_prop = f.fside_prop = f.fnrml_prop = 0.0f;
        f.L = f.M = f.N = 0.0f;
    }
};

TEST_F(Propellers, StaticPropellerThrustsForwardAndItsSlipstreamGrowsByTheStep)
{
    propel_load(k_trainer_acf);
    propel_straight_shafts();
    propel_start(true, 2400.0f * con.rpmtorsc);
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    air(0, 0, 0);
    mnw.prd = 0.025f;
    clear_sums();
    aprop(0);
    const float T = f.POINT_thrust[0];
    EXPECT_GT(T, 100.0f);
    EXPECT_LT(f.force_XYZ[0][0][2], 0.0f);                  // forward is negative aft
    EXPECT_NEAR(f.force_XYZ[0][0][2], -T, 1e-3f * T);        // the axis is the aircraft's
    EXPECT_NEAR(f.faxil_prop, f.force_XYZ[0][0][2], 1e-3f * T);
    EXPECT_GT(f.POINT_drag_TRQ[0], 0.0f);
    // no speed yet: the first half step closes prd of the gap to T / (rho A)
    EXPECT_NEAR(f.DVinc[0], 0.025f * T / (a.discarea[0] * atm.rho), 1e-4f);

    // over later steps each closes prd of the gap to T / (rho A (|dv| + |v|))
    float last = f.DVinc[0];
    for (int n = 0; n < 200; ++n) {
        const float before = f.DVinc[0];
        clear_sums();
        aprop(0);
        const float target = f.POINT_thrust[0] / (a.discarea[0] * atm.rho * fltmax2(1.0f, std::fabs(before)));
        ASSERT_NEAR(f.DVinc[0], before + 0.025f * (target - before), 1e-3f * std::fabs(target) + 1e-4f) << n;
        last = f.DVinc[0];
    }
    // it settles where dv^2 = T / (rho A), the momentum-theory speed-up
    EXPECT_NEAR(last * last, f.POINT_thrust[0] / (a.discarea[0] * atm.rho), 0.05f * last * last);
    EXPECT_GT(last, 3.0f);
    for (int e = 0; e < a.els[0]; ++e) EXPECT_TRUE(std::isfinite(f.ringDVinc[0][e]));
}

// The dirty-air factor and the random share of the report, for flows at the
// trainer's disc (no cyclic) and the helicopter's main rotor (cyclic).
TEST_F(Propellers, DirtyAirAndSettlingWithPowerFactors)
{
    struct Case {
        const char* acf;
        float vx, vy, vz, dv;  // air on the aircraft (m/s), slipstream speed-up
        float D, R;
    };
    const float kt = 1.0f / 1.943844f;
    const Case cases[] = {
        {k_trainer_acf, 0, 0, 0, 0, 1.5f, 0},                // standing air
        {k_trainer_acf, 0, 0, 10 * kt, 0, 1.5f, 0},           // up to 15 kt
        {k_trainer_acf, 0, 0, 20 * kt, 0, 1.25f, 0},
        {k_trainer_acf, 0, 0, 37.5f * kt, 0, 1.125f, 0},
        {k_trainer_acf, 0, 0, 55 * kt, 0, 1.0f, 0},
        {k_trainer_acf, 0, 0, 90 * kt, 0, 1.0f, 0},
        {k_trainer_acf, 0, 20 * kt, 0, 0, 0.5f * 1.25f, 0},  // edgewise flow halves it
        // the main rotor (axis down) sinking into its own wake, w = 0.6 x 10
        {k_heli_acf, 0, 4.0f, 0, 10, 1.5f, 0},        // 0.67 w: not yet
        {k_heli_acf, 0, 5.4f, 0, 10, 1.5f, 0},        // 0.9 w: strength 0
        {k_heli_acf, 0, 6.0f, 0, 10, 1.5f * 2, 1},    // 1.0 w: half
        {k_heli_acf, 0, 9.0f, 0, 10, 1.5f * 3, 2},    // 1.5 w: full
        {k_heli_acf, 0, 12.0f, 0, 10, 0.0f, 1},       // 2.0 w: half again, the wake turned
        {k_heli_acf, 0, 13.2f, 0, 10, 0.0f, 0},       // 2.2 w: none
        {k_heli_acf, 0, 9.0f, 12 * kt, 10, -1, 0},    // above 10 kt: none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.acf) + " vy=" + std::to_string(c.vy) + " vz=" + std::to_string(c.vz));
        propel_reset();
        propel_load(c.acf);
        if (c.acf == k_trainer_acf) propel_straight_shafts();
        propel_start(true, 0.0f);
        air(c.vx, c.vy, c.vz);
        flt[0].DVinc[0] = c.dv;
        const std::streamoff from = propel_report_mark();
        set.dump_cycle = 1;
        aprop(0);
        set.dump_cycle = 0;
        const std::string rep = propel_report_from(from);
        if (c.D >= 0.0f) {
            EXPECT_NEAR(propel_value_after(rep, "   Dirty air factor="), c.D, 2e-4f);
        }
        EXPECT_NEAR(propel_value_after(rep, "   Randomization in propwash from settling with power="), c.R, 2e-4f);
    }
}

// Air from below meets a disc edgewise: the rising blade (3 o'clock on a
// clockwise disc, 9 on a counter-clockwise one) gains thrust. Without cyclic
// that thrust yaws the aircraft where the blade is; with cyclic it acts a
// quarter turn later and pitches the disc up, whichever way it turns.
TEST_F(Propellers, ClockwiseAndCounterClockwiseDiscsPutTheirMomentWhereTheirCyclicSays)
{
    struct Case {
        float dir;
        bool cyclic;
    };
    for (const Case c : {Case{1, false}, Case{-1, false}, Case{1, true}, Case{-1, true}}) {
        SCOPED_TRACE(std::to_string(c.dir) + (c.cyclic ? " with cyclic" : " without cyclic"));
        propel_reset();
        propel_load(k_trainer_acf);
        propel_straight_shafts();
        pln[0].prop_dir[0] = c.dir;
        pln[0].cyclic_elev = c.cyclic ? 1.0f : 0.0f;
        propel_start(true, 2400.0f * con.rpmtorsc);
        for (float& v : flt[0].POINT_XYZ[0]) v = 0.0f;  // the hub at the centre of gravity
        air(0, 15, 40);
        clear_sums();
        const std::streamoff from = propel_report_mark();
        set.dump_cycle = 1;
        aprop(0);
        set.dump_cycle = 0;
        const std::string rep = propel_report_from(from);
        const char* const pitch_label =
            "   pitch-moment of prop on aircraft, as seen looking along axis of prop from behind: ";
        const char* const yaw_label =
            "   yaw  -moment of prop on aircraft, as seen looking along axis of prop from behind: ";
        if (c.cyclic) {
            const float Mp = propel_value_after(rep, pitch_label), Np = propel_value_after(rep, yaw_label);
            EXPECT_GT(Mp, 10.0f);
            EXPECT_LT(std::fabs(Np), 0.05f * Mp);
        } else {
            EXPECT_EQ(rep.find(pitch_label), std::string::npos);
            const acft_struct& a = pln[0];
            // with no rates the yaw moment is the thrust lever alone
            EXPECT_GT(-c.dir * flt[0].N, 10.0f);
            EXPECT_LT(std::fabs(flt[0].M), 0.05f * std::fabs(flt[0].N));
            (void)a;
        }
    }
}

TEST_F(Propellers, BladeTipBelowTheGroundFailsTheEngineAndStopsTheDisc)
{
    // the aircraft's cell (i, j); water is put on one corner node of it
    enum Surface { land, water, water_under_carrier, water_off_the_grid };
    struct Case {
        const char* acf;
        float ground;  // terrain height below the aircraft at 1000 m
        Surface surface;
        bool strike;
    };
    const int last_i = regn_imax[0];
    for (const Case c : {Case{k_trainer_acf, 0, land, false}, Case{k_trainer_acf, 1000.5f, land, true},
                         Case{k_heli_acf, 1005.0f, land, true}, Case{k_trainer_acf, 1000.5f, water, false},
                         Case{k_heli_acf, 1005.0f, water, false},
                         Case{k_trainer_acf, 1000.5f, water_under_carrier, true},
                         Case{k_trainer_acf, 1000.5f, water_off_the_grid, true}}) {
        SCOPED_TRACE(std::string(c.acf) + " ground " + std::to_string(c.ground) + " surface " +
                     std::to_string(int(c.surface)));
        propel_reset();
        propel_load(c.acf);
        propel_start(true, 2000.0f * con.rpmtorsc);
        air(0, 0, 0);
        env.local_y_cg = c.ground;
        flit_struct& f = flt[0];
        // a cell whose far corners lie off the grid is dry whatever its own node holds
        f.i = c.surface == water_off_the_grid ? last_i : 120;
        f.j = 80;
        if (c.surface != land) landuse[f.i][f.j + 1] = 15;
        env.on_carr = c.surface == water_under_carrier;
        aprop(0);
        landuse[f.i][f.j + 1] = 0;
        const bool heli = pln[0].ac_type == 1;
        EXPECT_EQ(f.fail_stat[43] == 6, c.strike);
        EXPECT_EQ(f.fail_stat[44] == 6, c.strike && heli);
        EXPECT_EQ(f.POINT_tacrad[0] == 0.0f, c.strike);
        EXPECT_EQ(f.ENGN_tacrad[0] == 0.0f, c.strike);
    }
}

TEST_F(Propellers, EfficiencyWithoutPowerAndTheSwirlItLeaves)
{
    propel_load(k_twin_acf);
    propel_start(true, 2500.0f * con.rpmtorsc);
    flit_struct& f = flt[0];
    air(0, 0, 5);
    f.DVinc[0] = 10.0f;
    f.ENGN_power[0] = 0.0f;
    aprop(0);
    ASSERT_GT(f.POINT_thrust[0], 0.0f);
    // the power is pushed out to 0.1 W
    EXPECT_NEAR(f.POINT_prop_eff[0], f.POINT_thrust[0] * f.av / 0.1f, 1e-3f * std::fabs(f.POINT_prop_eff[0]));
    EXPECT_GE(f.POINT_prop_eff[0], 1.0f);
    EXPECT_EQ(f.POINT_side_wash[0], 0.0f);
    // a poor efficiency leaves a quarter of the speed-up as swirl
    f.ENGN_power[0] = 1.0e9f;
    aprop(0);
    EXPECT_LT(f.POINT_prop_eff[0], 0.5f);
    EXPECT_NEAR(f.POINT_side_wash[0], 0.25f * f.DVinc[0], 1e-4f);
}

// Full forward cyclic held: the disc tilts up to twice the cyclic travel and
// stays there; beyond the stop the moment reaches the airframe.
TEST_F(Propellers, DiscTiltStopsAtTwiceTheCyclicTravel)
{
    propel_load(k_heli_acf);
    propel_start(true, pln[0].RSC_redline_eng);
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    f.POINT_pitch_deg[0] = 8.0f;
    f.FC_ptch = 1.0f;
    f.FC_roll = -1.0f;
    air(0, 0, 0);
    float peak_e = 0.0f, peak_a = 0.0f;
    for (int n = 0; n < 2000; ++n) {
        propel_inputs();
        clear_sums();
        aprop(0);
        peak_e = fltmax2(peak_e, std::fabs(f.cyclic_elev_disc_tilt[0]));
        peak_a = fltmax2(peak_a, std::fabs(f.cyclic_ailn_disc_tilt[0]));
        ASSERT_TRUE(std::isfinite(f.Q_rotor_rad[0]) && std::isfinite(f.R_rotor_rad[0])) << n;
    }
    EXPECT_LE(peak_e, 2.0f * a.cyclic_elev + 1e-4f);
    EXPECT_LE(peak_a, 2.0f * a.cyclic_ailn + 1e-4f);
    EXPECT_GT(f.cyclic_elev_disc_tilt[0], 0.0f);
    EXPECT_GT(peak_e, 0.5f * a.cyclic_elev);
}

// ---------------------------------------------------------------- speed

// The force loop with the data kit's designs flying and their engines
// running: the state stays finite and the propulsion pulls forward; with the
// propulsion taken out the loop adds no propulsive force at all. (Its speed
// is measured in bench/Avimber/bench_force_loop.cpp.)
TEST_F(Propellers, ForceLoopWithPropulsionInAndOut)
{
    for (const char* path : {k_trainer_acf, k_twin_acf, k_bizjet_acf, k_heli_acf, k_airliner_acf}) {
        propel_cruise(path);
        acft_struct& a = pln[0];
        flit_struct& f = flt[0];
        for (float v : {f.vx, f.vy, f.vz, f.P, f.Q, f.R, f.faxil_prop, f.L, f.M, f.N})
            EXPECT_TRUE(std::isfinite(v)) << path;
        EXPECT_LT(f.faxil_prop, 0.0f) << path;

        a.num_engines = a.num_thrustpoints = 0;
        propel_frame();
        EXPECT_EQ(f.faxil_prop, 0.0f) << path;
        EXPECT_EQ(f.fside_prop, 0.0f) << path;
        EXPECT_EQ(f.fnrml_prop, 0.0f) << path;
        for (float v : {f.vx, f.vy, f.vz, f.P, f.Q, f.R}) EXPECT_TRUE(std::isfinite(v)) << path;
    }
}

// The trainer in steady level flight, its propeller settled at a speed where
// the shaft drives it against its drag: the airframe feels the propeller's
// torque once, so the roll moment of the propulsive section (blade elements,
// precession, shaft reaction) is the blade drag torque. Counted twice (the
// in-plane blade drag about the disc axis in the element moments and the
// shaft reaction again) it would be twice as large.
TEST_F(Propellers, AirframeFeelsThePropellerTorqueOnce)
{
    propel_cruise(k_trainer_acf);
    propel_straight_shafts();
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    // hold speed and attitude until the propeller speed has settled
    for (int n = 0; n < 600; ++n) {
        f.vx = f.vy = 0.0f;
        f.vz = -60.0f;
        propel_hold_attitude();
        propel_frame();
    }
    f.vx = f.vy = 0.0f;
    f.vz = -60.0f;
    propel_hold_attitude();
    propel_inputs();
    mnw.prd = 0.025f;
    clear_sums();
    do_all_props();
    const float drag = f.POINT_drag_TRQ[0];
    ASSERT_GT(drag, 50.0f) << "the engine drives the propeller";
    EXPECT_LT(std::fabs(f.POINT_omegadot[0]), 0.5f) << "settled";
    std::printf("propeller drag torque %.1f N m, roll moment of the propulsion %.1f N m\n", drag, f.L);
    // the reaction rolls the airframe against the propeller's turning
    EXPECT_NEAR(-a.prop_dir[0] * f.L, drag, 0.02f * drag);
}

}  // namespace
