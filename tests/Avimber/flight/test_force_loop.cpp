// The force and moment loop on small aircraft made here: gravity alone,
// buoyancy, the mass sum, ground effect, rate prediction, damping, the
// catapult, the drop aircraft, the yaw hold, tow bumps and the stability
// report; then the data kit's trainer and airliner flown by the simulator's
// own integration.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "FLTCALC.h"
#include "KQ_GRAPH.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "contact_fixture.h"
#include "flight_setup.h"

namespace {

// An aircraft of 1000 kg without parts, engines or air, level at 1000 m.
class ForceLoop : public ::testing::Test {
protected:
    // Several tests call this again by hand, for each row of a table or before a second scenario,
    // so that loads, rates and flags left by one case do not reach the next. The expected numbers
    // below rest on the values set here, above all the 1000 kg, the 0.04 s frame and the clock at
    // 10 s.
    void SetUp() override
    {
        flight_clear();
        acft_struct& a = pln[0];
        a.m_empty = 1000.0f;
        // Inertia is kept per kilogram and multiplied by the total mass. The x axis carries pitch
        // and the z axis roll, so the buoyancy test divides M by 3 * 1000 and L by 2 * 1000.
        a.Jxx_unitmass = 3.0f;
        a.Jyy_unitmass = 4.0f;
        a.Jzz_unitmass = 2.0f;
        atm.grav = con.g;
        atm.spd_snd = 340.0f;
        mnw.prd = 0.04f;
        // The catapult and sink tests set their times against this clock, so it must not be 0: a
        // launch 2 s ago has to lie at a positive time.
        mnw.elapsed_time = 10.0f;
        flt[0].displace_rat = 1.0f;
        flight_place(0, 1000, 0, 0, 0, 0, 0, 0, 0);
    }
    // Standing still on three wheels (nose 52, mains 53 and 54, tyres of
    // 0.2 m) 5 cm into flat ground at height 0, so that the contact section
    // finds every gear down.
    static void stand_on_gear()
    {
        fixture_flat_region(1);
        acft_struct& a = pln[0];
        // Forward is negative z, so the nosewheel sits 2 m ahead of the centre and the mains half
        // a metre behind it.
        const float xs[3] = {0.0f, -1.0f, 1.0f}, zs[3] = {-2.0f, 0.5f, 0.5f};
        for (int n = 0; n < 3; ++n) {
            const int g = ACF_GEAR_FIRST + n;
            a.part_eq[g] = 1;
            a.gear_type[g] = 2;
            a.gear_deploy[g] = 1.0f;
            a.gear_tirrad[g] = 0.2f;
            a.gearcon[g] = 1.0e5f;
            a.geardmp[g] = 1.0e3f;
            a.gear_xnodef[g] = xs[n];
            a.gear_ynodef[g] = -1.0f;
            a.gear_znodef[g] = zs[n];
        }
        // The wheel bottoms are 1.0 + 0.2 = 1.2 m below the reference point, so a height of 1.15 m
        // presses each tyre 0.05 m into the ground.
        flight_place(0, 1.15f, 0, 0, 0, 0, 0, 0, 0);
    }
    // A wing or stabiliser part with its joined semi-span.
    static void wing(int part, float semi)
    {
        acft_struct& a = pln[0];
        a.part_eq[part] = 1;
        a.semilen_JND[part] = a.semilen_SEG[part] = semi;
        // With these chords the mean is 1.5 m, and a semi-span of 5 m gives 7.5 m2 for each half.
        // The stability report's expected text depends on both numbers.
        a.Croot[part] = 2.0f;
        a.Ctip[part] = 1.0f;
        a.els[part] = 1;
    }
};

}  // namespace

TEST_F(ForceLoop, NoPartsAndNoAirGiveExactlyGravity)
{
    flt[0].vx = 3.0f;
    flt[0].vz = -40.0f;
    set_vel_flight();
    const flit_struct& f = flt[0];
    // Exact comparison is meant here: with no part, engine or air, nothing but gravity may add
    // even a rounding error to the acceleration.
    EXPECT_EQ(f.ax, 0.0f);
    EXPECT_EQ(f.ay, -atm.grav);
    EXPECT_EQ(f.az, 0.0f);
    EXPECT_EQ(f.vx, 3.0f);
    EXPECT_FLOAT_EQ(f.vy, -atm.grav * 0.04f);
    EXPECT_EQ(f.vz, -40.0f);
    for (float v : {f.Pdot, f.Qdot, f.Rdot, f.P, f.Q, f.R, f.g_nrml, f.g_axil, f.g_side, f.L, f.M, f.N})
        EXPECT_EQ(v, 0.0f);
    EXPECT_FLOAT_EQ(f.g_total, 0.0f) << "free fall";
    EXPECT_EQ(f.m_total, 1000.0f);
    EXPECT_EQ(rgb_gload, 1.0f);
    for (int p = 0; p < FLT_PART_DIM; ++p) {
        EXPECT_EQ(f.CL_grndeffect[p], 1.0f);
        EXPECT_EQ(f.CD_grndeffect[p], 1.0f);
    }

    // one frame of two half steps of the integration: the same fall
    SetUp();
    update_with_fullsim2(0);
    EXPECT_FLOAT_EQ(flt[0].vy, -atm.grav * 0.04f);
    // Each half step of 0.02 s moves the aircraft with the speed already updated in that step. The
    // first moves it at g * 0.02, the second at g * 0.04, which together is a fall of 0.0012 * g,
    // about 12 mm.
    EXPECT_NEAR(flt[0].y, 1000.0f - atm.grav * (0.02f * 0.02f + 0.04f * 0.02f), 1e-4);
}

TEST_F(ForceLoop, LighterThanAirRisesAndRightsItself)
{
    acft_struct& a = pln[0];
    a.m_displaced = 2000.0f;
    a.m_displaced_y = 0.5f;
    atm.sigma = 1.0f;
    // After the height and one more value, flight_place takes pitch, heading and roll, and the
    // velocity comes last. This is a nose-up attitude of 10 degrees with 30 degrees of roll.
    flight_place(0, 1000, 0, 10, 0, 30, 0, 0, 0);
    set_vel_flight();
    // A reference, so the checks after each later call read the new results and not a copy of the
    // first.
    const flit_struct& f = flt[0];
    const float d = 2000.0f * con.g;
    // The displaced air weighs twice the aircraft, so the net acceleration is one g upwards.
    EXPECT_NEAR(f.ay, d / 1000.0f - atm.grav, 1e-4);
    // The lift acts 0.5 m above the centre. The first 0.5 is that arm and the second is the sine
    // of the 30 degrees of roll.
    EXPECT_NEAR(f.L, -d * 0.5f * 0.5f, 0.01f) << "roll back towards level";
    EXPECT_NEAR(f.M, -d * std::sin(10.0f * con.degtorad) * 0.5f, 0.01f);
    EXPECT_NEAR(f.Pdot, f.L / (2.0f * 1000.0f) * con.radtodeg, 1e-3);
    EXPECT_NEAR(f.Qdot, f.M / (3.0f * 1000.0f) * con.radtodeg, 1e-3);
    // in thinner air less lift; without the displacement ratio none
    atm.sigma = 0.5f;
    set_vel_flight();
    EXPECT_NEAR(f.ay, 0.5f * d / 1000.0f - atm.grav, 1e-4);
    flt[0].displace_rat = 0.0f;
    set_vel_flight();
    EXPECT_EQ(f.ay, -atm.grav);
}

TEST_F(ForceLoop, TotalMass)
{
    // One kind of load per row, with the total mass expected on top of the 1000 kg empty aircraft.
    // Ice is a fraction of the empty mass, so 0.1 adds 100 kg. A slung load is left out of the
    // total, while the same load carried aboard counts.
    struct row {
        const char* what;
        float ice, fixed, fuel0, fuel2, jett;
        int slung;
        float jato_left, jato_thrust, jato_sfc, want;
    };
    // The JATO row needs g because the propellant mass is time left * thrust * consumption / (3600
    // * g). With 10, 4000 and 0.9 * g that is 36000 / 3600 = 10 kg.
    const float g = con.g;
    const row rows[] = {
        {"empty", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1000},
        {"ice on the airframe", 0.1f, 0, 0, 0, 0, 0, 0, 0, 0, 1100},
        {"payload and fuel", 0, 80, 50, 25, 0, 0, 0, 0, 0, 1155},
        {"carried load", 0, 0, 0, 0, 300, 0, 0, 0, 0, 1300},
        {"slung load", 0, 0, 0, 0, 300, 1, 0, 0, 0, 1000},
        {"JATO propellant", 0, 0, 0, 0, 0, 0, 10, 4000, 0.9f * g, 1010},
    };
    for (const row& r : rows) {
        SetUp();
        flit_struct& f = flt[0];
        f.frm_ice = r.ice;
        f.m_fixed = r.fixed;
        f.m_fuel[0] = r.fuel0;
        f.m_fuel[2] = r.fuel2;
        f.m_jettison = r.jett;
        pln[0].jett_is_slung = r.slung;
        f.jato_left = r.jato_left;
        pln[0].jato_thrust = r.jato_thrust;
        pln[0].jato_sfc = r.jato_sfc;
        set_vel_flight();
        EXPECT_NEAR(f.m_total, r.want, 1e-2) << r.what;
    }
}

TEST_F(ForceLoop, GroundEffectFactors)
{
    // The factors follow the fourth root of height over span, with that ratio held between 0 and
    // 1: lift is 1.5 - 0.5 * root and drag 0.5 + 0.5 * root. The lower limit matters, as the root
    // of a negative ratio would not be a number.
    struct row {
        const char* what;
        int part;
        float height, the, Zarm, vertcant, sidecant;
        float cl, cd;
    };
    // The root for a ratio of one half: a wing of 10 m span at 5 m. The lifting rotor reaches the
    // same value at 10 m with a radius of 5 m, so its ratio is taken over twice its diameter.
    const float mid = std::pow(0.5f, 0.25f);
    const row rows[] = {
        {"wing on the ground", 8, 0, 0, 0, 0, 0, 1.5f, 0.5f},
        {"wing below the ground", 9, -3, 0, 0, 0, 0, 1.5f, 0.5f},
        {"wing at half its span", 10, 5, 0, 0, 0, 0, 1.5f - 0.5f * mid, 0.5f + 0.5f * mid},
        {"wing at its span", 11, 10, 0, 0, 0, 0, 1, 1},
        {"wing far above", 8, 500, 0, 0, 0, 0, 1, 1},
        {"horizontal stabiliser, nose up", 16, 5, 30, 2, 0, 0, 1.5f - 0.5f * std::pow(0.4f, 0.25f),
         0.5f + 0.5f * std::pow(0.4f, 0.25f)},
        {"vertical stabiliser", 18, 0, 0, 0, 0, 0, 1, 1},
        {"lifting rotor at its span", 0, 10, 0, 0, 90, 0, 1.5f - 0.5f * mid, 0.5f + 0.5f * mid},
        {"propeller", 0, 0, 0, 0, 0, 0, 1, 1},
        {"rotor canted sideways", 0, 0, 0, 0, 90, 60, 1, 1},
    };
    for (const row& r : rows) {
        SetUp();
        acft_struct& a = pln[0];
        // Parts below 8 are propellers and rotors, which need an engine and a thrust point to
        // count as fitted. The others are set up as wings or stabilisers.
        if (r.part < 8) {
            a.num_engines = a.num_thrustpoints = 1;
            a.en_type[0] = 0;
            a.semilen_JND[0] = 5.0f;
        } else {
            wing(r.part, 5.0f);
        }
        // The arm lowers a part behind the centre when the nose is up. For the stabiliser row, 5 -
        // 2 * sin(30) = 4 m, hence the ratio of 0.4.
        a.Zarm[r.part] = r.Zarm;
        flt[0].vertcant[0] = r.vertcant;
        flt[0].sidecant[0] = r.sidecant;
        // Ground at 100 m instead of 0 shows that the height is measured from the terrain and not
        // from sea level.
        env.local_y_cg = 100.0f;
        flight_place(0, 100.0f + r.height, 0, r.the, 0, 0, 0, 0, 0);
        set_vel_flight();
        EXPECT_NEAR(flt[0].CL_grndeffect[r.part], r.cl, 1e-5) << r.what;
        EXPECT_NEAR(flt[0].CD_grndeffect[r.part], r.cd, 1e-5) << r.what;
    }
}

TEST_F(ForceLoop, RatePredictionCarriesThreeQuartersOfTheChange)
{
    // a call with everything at 0 leaves the kept values as at start
    set_vel_flight();
    flit_struct& f = flt[0];
    f.Alph = 2.0f;
    f.Beta = -1.0f;
    // The rate is held twice, in radians and in degrees, and both must be set to agree.
    f.Prad = 0.1f;
    f.P = 0.1f * con.radtodeg;
    f.Qrad = 0.2f;
    f.Q = 0.2f * con.radtodeg;
    set_vel_flight();
    // The value used is the present one plus three quarters of the change since the last call: 2 +
    // 0.75 * (2 - 0) = 3.5.
    EXPECT_FLOAT_EQ(A_use, 3.5f);
    EXPECT_FLOAT_EQ(B_use, -1.75f);
    EXPECT_FLOAT_EQ(P_use, 0.175f);
    EXPECT_FLOAT_EQ(Q_use, 0.35f);
    EXPECT_EQ(R_use, 0.0f);
    // no change since: no prediction beyond the value
    set_vel_flight();
    EXPECT_FLOAT_EQ(A_use, 2.0f);
    EXPECT_FLOAT_EQ(P_use, 0.1f);
}

TEST_F(ForceLoop, ArtificialDamping)
{
    struct row {
        float art_damp, prd, roll_pitch, yaw;
    };
    // Roll and pitch lose 6 * damping * frame time of their rate and yaw loses 3 times that
    // product. For damping 0.5 at 0.02 s these are 0.06 and 0.03, leaving 0.94 and 0.97.
    const row rows[] = {{0, 0.04f, 1, 1}, {1, 0.04f, 0.76f, 0.88f}, {0.5f, 0.02f, 0.94f, 0.97f}};
    for (const row& r : rows) {
        SetUp();
        set.art_damp = r.art_damp;
        mnw.prd = r.prd;
        flit_struct& f = flt[0];
        f.P = f.Q = f.R = 10.0f;
        set_vel_flight();
        EXPECT_NEAR(f.P, 10.0f * r.roll_pitch, 1e-5) << r.art_damp;
        EXPECT_NEAR(f.Q, 10.0f * r.roll_pitch, 1e-5) << r.art_damp;
        EXPECT_NEAR(f.R, 10.0f * r.yaw, 1e-5) << r.art_damp;
        // The radian copies must be refreshed after the damping, or they would still hold the
        // undamped rates.
        EXPECT_NEAR(f.Prad, f.P * con.degtorad, 1e-7);
        EXPECT_NEAR(f.Rrad, f.R * con.degtorad, 1e-7);
    }
}

TEST_F(ForceLoop, SinkDampingWhileBelowAHardSurface)
{
    flit_struct& f = flt[0];
    f.vx = 10.0f;
    f.vy = -2.0f;
    f.P = 20.0f;
    msc.sink_time = 10.5f;  // elapsed 10
    set_vel_flight();
    EXPECT_NEAR(f.vx, 10.0f * 0.8f, 1e-5);
    // Gravity is added to the speed first and the sum is then damped, so the frame's fall is
    // reduced as well.
    EXPECT_NEAR(f.vy, (-2.0f - atm.grav * 0.04f) * 0.8f, 1e-5);
    EXPECT_NEAR(f.P, 20.0f * 0.8f, 1e-5);
    // An end time equal to the clock already counts as over, so the 8 m/s left from the damped
    // call stays as it is.
    msc.sink_time = 10.0f;  // over
    set_vel_flight();
    EXPECT_NEAR(f.vx, 8.0f, 1e-5);
}

TEST_F(ForceLoop, UnderTheDropAircraftItMovesWithItAndDoesNotTurn)
{
    set.drop_ready = 1;
    flt[1].vx = 50.0f;
    flt[1].vy = 1.0f;
    flt[1].vz = -120.0f;
    flit_struct& f = flt[0];
    f.P = f.Q = f.R = 5.0f;
    set_vel_flight();
    EXPECT_EQ(f.vx, 50.0f);
    // Exactly 1, as the drop aircraft's speed is taken over whole and gravity adds nothing to it.
    EXPECT_EQ(f.vy, 1.0f);
    EXPECT_EQ(f.vz, -120.0f);
    for (float v : {f.P, f.Q, f.R, f.Prad, f.Qrad, f.Rrad, f.ax, f.ay, f.az}) EXPECT_EQ(v, 0.0f);
}

TEST_F(ForceLoop, CatapultPullsAlongTheCarriersTrack)
{
    // carrier at (100, 200) heading east: ship x to the south, ship z aft to
    // the west; the track from (-12.5, -60) to (-9.1, -152) on its deck
    env.boat_x[0] = 100.0f;
    env.boat_z[0] = 200.0f;
    env.boat_psi[0] = 90.0f;
    // The heading wanted is the carrier's plus 2 degrees, so 92 leaves no error to correct.
    flight_place(0, 21, 0, 0, 92, 0, 0, 0, 0);
    set.cat_ready = 1;
    set.cat_time = 3.0f;
    set_vel_flight();
    EXPECT_EQ(set.cat_time, mnw.elapsed_time) << "the clock is followed while armed";
    // The pull is 5 times the distance to the target point. The start of the track lies at x = 100
    // + 60 = 160 and z = 200 - 12.5 = 187.5, and the aircraft is at 0, 0.
    EXPECT_NEAR(flt[0].ax, 5.0f * 160.0f, 0.05f) << "held at the start point";
    EXPECT_NEAR(flt[0].az, 5.0f * 187.5f, 0.05f);
    EXPECT_NEAR(flt[0].Rdot, 0.0f, 1e-3) << "on the carrier's heading plus 2";

    // launched 2 s ago: pulled to the end point
    SetUp();
    env.boat_x[0] = 100.0f;
    env.boat_z[0] = 200.0f;
    env.boat_psi[0] = 90.0f;
    flight_place(0, 21, 0, 0, 80, 0, 0, 0, 0);
    set.cat_launch = 1;
    set.cat_time = mnw.elapsed_time - 2.0f;
    set_vel_flight();
    // The end of the track lies at x = 100 + 152 = 252 and z = 200 - 9.1 = 190.9.
    EXPECT_NEAR(flt[0].ax, 5.0f * 252.0f, 0.05f);
    EXPECT_NEAR(flt[0].az, 5.0f * 190.9f, 0.05f);
    // The aircraft is 12 degrees short of 92. Held to 10 and multiplied by 5 this gives 50, which
    // is then turned from radians to degrees.
    EXPECT_NEAR(flt[0].Rdot, 50.0f * con.radtodeg, 0.05f) << "heading error held to 10 degrees";
}

TEST_F(ForceLoop, YawHeldWhilePreRotatingOnTheBrakes)
{
    flit_struct& f = flt[0];
    set.pre_rotating = 1;
    f.parkbrake = 1.0f;
    // in the air the brakes hold nothing
    f.R = 10.0f;
    set_vel_flight();
    EXPECT_EQ(f.onground_all, 0);
    EXPECT_NE(f.R, 0.0f);
    // on all the gear they do
    stand_on_gear();
    // Set after the placing, so that the rate the brakes must stop is surely there when the loop
    // runs.
    f.R = 10.0f;
    set_vel_flight();
    EXPECT_EQ(f.onground_all, 1);
    EXPECT_EQ(f.R, 0.0f);
    EXPECT_EQ(f.Rrad, 0.0f);
    EXPECT_EQ(f.Rdot, 0.0f);
    // brakes off: the yaw rate is free again
    stand_on_gear();
    f.parkbrake = 0.0f;
    f.R = 10.0f;
    set_vel_flight();
    EXPECT_EQ(f.onground_all, 1);
    EXPECT_NE(f.R, 0.0f);
}

TEST_F(ForceLoop, TowBumpsOnlyInTheTugsWake)
{
    set.tow_on = 1;
    flit_struct& f = flt[0];
    set_vel_flight();
    const float bumped = std::fabs(f.Pdot) + std::fabs(f.Qdot) + std::fabs(f.Rdot);
    EXPECT_GT(bumped, 0.0f);
    // The size of a bump is only bounded here, not predicted.
    for (float v : {f.Pdot, f.Qdot, f.Rdot}) EXPECT_LE(std::fabs(v), 100.0f);
    // out of the wake: calm
    flt[1].the = 10.0f;
    set_vel_flight();
    EXPECT_EQ(std::fabs(f.Pdot) + std::fabs(f.Qdot) + std::fabs(f.Rdot), 0.0f);
    flt[1].the = 0.0f;
    // on the ground, in the wake: the gear's moments alone, the same as with
    // the line only made ready (which pulls alike but never bumps)
    // (the rates are stilled, and stilled across one call first, so that
    // the kept values of the rate prediction are the same for both runs)
    auto still = [&f] {
        stand_on_gear();
        f.P = f.Q = f.R = f.Prad = f.Qrad = f.Rrad = 0.0f;
    };
    still();
    set_vel_flight();
    still();
    // The force loop changes both structures, so they are saved before the first run and put back
    // before the second. Static storage keeps these whole structures off the stack.
    static acft_struct kept_pln;
    static flit_struct kept_flt;
    kept_pln = pln[0];
    kept_flt = f;
    set.tow_on = 0;
    set.tow_ready = 1;
    set_vel_flight();
    ASSERT_EQ(f.onground_all, 1);
    const float ready[3] = {f.Pdot, f.Qdot, f.Rdot};
    pln[0] = kept_pln;
    f = kept_flt;
    set.tow_on = 1;
    set.tow_ready = 0;
    set_vel_flight();
    ASSERT_EQ(f.onground_all, 1);
    // Both runs start from identical state, so the results must match to the last bit and even a
    // tiny bump would show.
    EXPECT_EQ(f.Pdot, ready[0]);
    EXPECT_EQ(f.Qdot, ready[1]);
    EXPECT_EQ(f.Rdot, ready[2]);
}

TEST_F(ForceLoop, BlackoutFadesTowardsItsTarget)
{
    set.draw_blackout = 1;
    rgb_gload = 0.5f;
    set_vel_flight();
    // One frame of 0.04 s closes 0.04 of the remaining gap of 0.5, giving 0.52.
    EXPECT_NEAR(rgb_gload, 0.5f + 0.04f * 0.5f, 1e-6) << "towards 1 below 7 g";
    set.draw_blackout = 0;
    set_vel_flight();
    EXPECT_EQ(rgb_gload, 1.0f);
}

TEST_F(ForceLoop, FlightPathForcesTurnIntoAircraftAxes)
{
    // The angles of the air, the forces along the flight path, and the same forces in aircraft
    // axes: x to the right, y up, z aft. With both angles 0 the side force becomes x, the normal
    // force y and the axial force z.
    struct row {
        float alph, beta, faxil, fside, fnrml, x, y, z;
    };
    const row rows[] = {
        {0, 0, 10, 2, 3, 2, 3, 10},
        {90, 0, 10, 0, 0, 0, 10, 0},     // air from below: drag points up
        {90, 0, 0, 0, 10, 0, 0, -10},    // and lift forward
        {0, 90, 10, 0, 0, 10, 0, 0},     // air from the right: drag to the right
        {0, 90, 0, 10, 0, 0, 0, -10},
    };
    for (const row& r : rows) {
        // The conversion reads these stored sines and cosines, not the angles themselves, so the
        // test has to fill them in.
        flt[0].sinalph = std::sin(r.alph * con.degtorad);
        flt[0].cosalph = std::cos(r.alph * con.degtorad);
        flt[0].sinbeta = std::sin(r.beta * con.degtorad);
        flt[0].cosbeta = std::cos(r.beta * con.degtorad);
        float x, y, z;
        path_to_acf_axes(r.faxil, r.fside, r.fnrml, &x, &y, &z);
        EXPECT_NEAR(x, r.x, 1e-5) << r.alph << " " << r.beta;
        EXPECT_NEAR(y, r.y, 1e-5) << r.alph << " " << r.beta;
        EXPECT_NEAR(z, r.z, 1e-5) << r.alph << " " << r.beta;
    }
}

// ---------------------------------------------------------------- stability test

TEST_F(ForceLoop, StabilityDerivativeReport)
{
    MACIBM_open_streams();
    ASSERT_TRUE(cyc.is_open());
    // two wing halves of 7.5 m2 with a mean chord of 1.5 m; a pitching
    // moment from the buoyancy of a displaced volume above the centre
    wing(8, 5.0f);
    wing(9, 5.0f);
    pln[0].m_displaced = 100.0f;
    pln[0].m_displaced_y = 2.0f;
    atm.sigma = 1.0f;
    flight_place(0, 1000, 0, 30, 0, 0, 0, 0, 0);
    flt[0].Qstatic = 1000.0f;
    flt[0].v_ind = 97.25f;
    flt[0].cgz_ref_to_default = -0.25f;
    msc.stab_test_pitch = 1;
    // Flushing before noting the position and again before reading keeps earlier output out of the
    // comparison and makes sure the whole report is in the file.
    cyc.flush();
    std::streamoff from = cyc.tellp();
    set_vel_flight();
    cyc.flush();
    // The displaced air is 100 kg acting 2 m above the centre, and 0.5 is the sine of the 30
    // degrees of pitch. The moment is nose down, so it is negative.
    const float M = -100.0f * con.g * 0.5f * 2.0f;
    // The area of both halves times the mean chord times the dynamic pressure, 15 * 1.5 * 1000 =
    // 22500.
    const float Cm = M / (15.0f * 1.5f * 1000.0f);
    char want[2048];
    std::snprintf(want, sizeof want,
                  "OK I have offset the pitch by exactly 1 degree up (at   97.25 KIAS, CG=  -0.25 m from ref, pos aft) "
                  "to find the stability derivative!\n\n"
                  "The moment M is: M  = Cm * (Sref * Cref * Q).\n"
                  "Therefore:       Cm =  M / (Sref * Cref * Q).\n\n"
                  "   M   =%10.2f N*m.     (moment when offset by 1 degree)\n"
                  "   Sref=     15.00 m*m.     (total wing area of craft, based on all wings, but not stabs)\n"
                  "   Cref=      1.50 m.       (average chord   of craft, based on all wings, but not stabs)\n"
                  "   Q   =   1000.00 N/(m*m). (dynamic pressure at current flight condition)\n"
                  "so Cm  =%10.5f          (coefficient of moment on craft when deflected 1 degree from your trimmed "
                  "flight)\n\n"
                  "Since the stability derivative is the coefficient of moment per degree, our stability derivative "
                  "is %10.5f/degree! (or %10.5f/radian).\n",
                  M, Cm, Cm, Cm * con.radtodeg);
    const std::string rule = testkit::bullets(100);
    EXPECT_EQ(file_from("Avimber.out", from), "\n" + rule + "\n" + want + rule + "\n\n");
    // The request clears itself once the report is written, so one request gives one report.
    EXPECT_EQ(msc.stab_test_pitch, 0);
    EXPECT_EQ(msc.stab_test_yaw, 0);

    // both tests at once: both opening lines, the yaw moment; no wing: a
    // coefficient of 0, not a division by zero
    pln[0].part_eq[8] = pln[0].part_eq[9] = 0;
    msc.stab_test_pitch = msc.stab_test_yaw = 1;
    cyc.flush();
    from = cyc.tellp();
    set_vel_flight();
    cyc.flush();
    const std::string both = file_from("Avimber.out", from);
    const size_t pitch = both.find("OK I have offset the pitch by exactly 1 degree up (at ");
    const size_t yaw = both.find("OK I have offset the heading by exactly 1 degree up (at ");
    ASSERT_NE(pitch, std::string::npos);
    ASSERT_NE(yaw, std::string::npos);
    EXPECT_LT(pitch, yaw);
    // The buoyancy still gives a pitching moment, so a moment of 0.00 shows that the yaw moment is
    // the one reported when both tests are set.
    EXPECT_NE(both.find("   M   =      0.00 N*m."), std::string::npos) << both;
    EXPECT_NE(both.find("so Cm  =   0.00000 "), std::string::npos) << both;
    EXPECT_EQ(msc.stab_test_pitch, 0);
    EXPECT_EQ(msc.stab_test_yaw, 0);

    // armed but not yet measuring: no report
    msc.stab_test_pitch = 2;
    cyc.flush();
    from = cyc.tellp();
    set_vel_flight();
    cyc.flush();
    EXPECT_EQ(file_from("Avimber.out", from), "");
    EXPECT_EQ(msc.stab_test_pitch, 2);
}

// ---------------------------------------------------------------- real designs

TEST_F(ForceLoop, TrainerAndAirlinerFlyTheRealStep)
{
    for (const char* path : {k_trainer_acf, k_airliner_acf}) {
        SetUp();
        ASSERT_TRUE(flight_load(path)) << path;
        // A fatal failure inside a called helper only ends that helper, so it is checked for here
        // before the design is flown.
        if (HasFatalFailure()) return;
        set.dump_cycle = 0;
        // The fixture sets no air density, and these designs need real air to produce their
        // forces.
        atm.rho = 1.225f;
        atm.sigma = 1.0f;
        atm.spd_snd = 340.0f;
        flit_struct& f = flt[0];
        f.displace_rat = 1.0f;
        f.m_fuel[0] = f.m_fuel[1] = 100.0f;
        flight_place(0, 1000, 0, 2, 0, 0, 0, 0, -60);
        // Fifty frames of 0.04 s are 2 s of flight. Only finite results are asked for, since an
        // error in the loop that makes a value infinite or not a number would spread from frame to
        // frame.
        for (int n = 0; n < 50; ++n) update_with_fullsim2(0);
        for (float v : {f.vx, f.vy, f.vz, f.P, f.Q, f.R, f.ax, f.ay, f.az, f.m_total})
            EXPECT_TRUE(std::isfinite(v)) << path;
        // The 200 kg of fuel must show up in the total.
        EXPECT_GT(f.m_total, pln[0].m_empty) << path;
    }
}
