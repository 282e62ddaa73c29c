// Bodies, gear drag, speedbrakes and chutes of the force loop: body drag
// end-on and broadside, nacelles by engine, the Mach factor and drag rise,
// the panel method from Mach 1, propeller slipstream on bodies, gear drag by
// extension, fairings and tyre arrangements, speedbrakes and chutes.
#include <gtest/gtest.h>

#include <cmath>

#include "FLTCALC.h"
#include "FLTUTIL.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_sim.h"
#include "contact_fixture.h"

namespace {

constexpr float kRho = 1.225f, kSnd = 340.0f;

// Part p as a body with the given zero-lift drag coefficient and areas:
// front 1, side 4, top 5 square metres.
void body(int p, float cd)
{
    acft_struct& a = pln[0];
    a.part_eq[p] = 1;
    a.fuse_cd = cd;
    a.s[p][0] = 1.0f;
    a.s[p][1] = 4.0f;
    a.s[p][2] = 5.0f;
}

// The section run once on a clear accumulator with the air (x, y, z) on the
// aircraft; the aerodynamic sums come back.
struct sums {
    float drag, side, lift;
};
sums run(float ax, float ay, float az)
{
    flit_struct& f = flt[0];
    f.vx_air_on_acf = ax;
    f.vy_air_on_acf = ay;
    f.vz_air_on_acf = az;
    f.Qstatic = 0.5f * kRho * (ax * ax + ay * ay + az * az);
    f.cosalph = f.cosbeta = 1.0f;
    f.faxil_aero = f.fside_aero = f.fnrml_aero = 0.0f;
    f.L = f.M = f.N = 0.0f;
    vel_bodies_gear_drag();
    return {f.faxil_aero, f.fside_aero, f.fnrml_aero};
}

class Bodies : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture_clear();
        atm.rho = kRho;
        atm.spd_snd = kSnd;
    }
};

}  // namespace

TEST_F(Bodies, SubsonicCoefficientsByAngleEngineAndMach)
{
    struct row {
        const char* what;
        int part, en_type;
        float ax, ay, az;
        float cd, cs, cv;  // expected coefficients on front, side and top area
    };
    const float pg = [] {
        const float M = 100.0f / kSnd;
        return 1.0f / std::sqrt(1.0f - M * M);
    }();
    const float m9 = 0.9f * kSnd;
    const float pg8 = 1.0f / std::sqrt(1.0f - 0.64f);  // 1.667
    const row table[] = {
        {"fuselage end-on", 36, 0, 0, 0, 100, 0.1f * pg, 0, 0},
        {"piston nacelle end-on: twice", 37, 0, 0, 0, 100, 0.2f * pg, 0, 0},
        {"jet nacelle end-on: none", 38, 4, 0, 0, 100, 0, 0, 0},
        {"turbine nacelle end-on: as the fuselage", 37, 2, 0, 0, 100, 0.1f * pg, 0, 0},
        // air straight from below: 90 degrees of angle of attack
        {"broadside from below", 36, 0, 0, 100, 0, 0.27f * pg, 0, (0.15f + 0.27f) * 0.5f * pg},
        // air from the right: 90 degrees of sideslip
        {"broadside from the right", 36, 0, 100, 0, 0, 0.27f * pg, (0.15f + 0.27f) * 0.5f * pg, 0},
        // 45 degrees up: half-way from cd0 to 0.27
        {"45 degrees", 36, 0, 0, 100 * 0.70710678f, 100 * 0.70710678f, (0.1f + 0.27f) * 0.5f * pg,
         0, (0.15f + 0.27f * 0.70710678f) * 0.5f * pg},
        {"Mach 0.9: the factor of Mach 0.8 and the drag rise", 36, 0, 0, 0, m9, 0.1f * pg8 + 2.5f * 0.15f * 0.15f,
         0, 0},
    };
    for (const row& r : table) {
        SetUp();
        body(r.part, 0.1f);
        pln[0].num_engines = pln[0].num_thrustpoints = 4;
        for (int e = 0; e < 4; ++e) pln[0].en_type[e] = r.en_type;
        const sums s = run(r.ax, r.ay, r.az);
        const float qv = 0.5f * kRho * (r.ax * r.ax + r.ay * r.ay + r.az * r.az);
        EXPECT_NEAR(s.drag, r.cd * 1.0f * qv, 1e-3f * qv) << r.what;
        EXPECT_NEAR(s.side, r.cs * 4.0f * qv, 1e-3f * qv) << r.what;
        EXPECT_NEAR(s.lift, r.cv * 5.0f * qv, 1e-3f * qv) << r.what;
    }
}

TEST_F(Bodies, PanelsFromMachOneWithMachTakenAsAtLeastOnePointOne)
{
    fixture_tube(36, 0, 0, 0, 0.8f, -4.0f, 4.0f);
    body(36, 0.1f);
    auto cd_at = [](float mach) { return run(0, 0, mach * kSnd).drag / (0.5f * kRho * sqr(mach * kSnd)); };
    const float c10 = cd_at(1.0f), c11 = cd_at(1.1f), c20 = cd_at(2.0f);
    // a straight tube end-on: every panel lies along the flow, friction only
    EXPECT_NEAR(c11, 0.0023f, 1e-5f);
    EXPECT_FLOAT_EQ(c10, c11);
    EXPECT_NEAR(c20, 0.0023f, 1e-5f);

    // pitched up: lift, and drag that falls with Mach number
    const float V = 2.0f * kSnd, a = 10.0f * 3.14159265f / 180.0f;
    const sums s2 = run(0, V * std::sin(a), V * std::cos(a));
    const sums s1 = run(0, 1.2f * kSnd * std::sin(a), 1.2f * kSnd * std::cos(a));
    EXPECT_GT(s2.lift, 0.0f);
    EXPECT_NEAR(s2.side, 0.0f, 1e-3f * s2.lift);
    EXPECT_GT(s1.drag / (1.2f * 1.2f), s2.drag / 4.0f);
}

TEST_F(Bodies, SlipstreamReachesBodiesBehindThePropeller)
{
    struct row {
        const char* what;
        int ac_type;
        int engine;      // the engine position with the slipstream
        float dz;        // body behind (+) or ahead of (-) the propeller
        float dx;        // off the propeller's axis
        bool washed;
    };
    const row table[] = {
        {"aeroplane, body behind", 0, 0, 2.0f, 0.0f, true},
        {"aeroplane, body ahead", 0, 0, -2.0f, 0.0f, false},
        {"aeroplane, body beside the disc", 0, 0, 2.0f, 1.5f, false},
        {"gyroplane, its pusher", 2, 0, 2.0f, 0.0f, true},
        {"gyroplane, another position", 2, 1, 2.0f, 0.0f, false},
        {"helicopter, main rotor anywhere", 1, 0, -2.0f, 5.0f, true},
        {"helicopter, tail rotor", 1, 1, 2.0f, 0.0f, false},
    };
    for (const row& r : table) {
        SetUp();
        body(36, 0.1f);
        acft_struct& a = pln[0];
        a.ac_type = r.ac_type;
        a.num_engines = a.num_thrustpoints = 2;
        a.en_type[0] = a.en_type[1] = 0;
        a.X_body_aero[36] = a.Y_body_aero[36] = a.Z_body_aero[36] = 0.0f;
        a.Xarm[r.engine] = -r.dx;
        a.Zarm[r.engine] = -r.dz;
        a.semilen_SEG[r.engine] = 1.0f;
        a.Zarm[1 - r.engine] = 100.0f;  // the other one well behind
        flt[0].DVinc[r.engine] = 10.0f;
        const float drag = run(0, 0, 20).drag;
        const float V = r.washed ? 30.0f : 20.0f;
        const float M = V / kSnd;
        EXPECT_NEAR(drag, 0.1f / std::sqrt(1.0f - M * M) * 0.5f * kRho * V * V, 1e-3f) << r.what;
    }
}

TEST_F(Bodies, GearDragByExtensionFairingAndTyres)
{
    struct row {
        const char* what;
        float deploy;
        int retract, type, fairing;
        float strut, tyre, doors;  // expected areas
    };
    const float leg = 1.0f, rad = 0.3f;
    const float strut = leg * rad * 0.5f, tyre = 0.7f * rad * 2.0f * rad;
    const row table[] = {
        {"1 % out: nothing", 0.01f, 1, 2, 0, 0, 0, 0},
        {"2 % out: all of it", 0.02f, 1, 2, 0, strut * 1.5f, tyre, strut * 0.25f},
        {"fixed gear", 1, 0, 2, 0, strut, tyre, 0},
        {"fixed gear behind a fairing", 1, 0, 2, 1, strut, tyre * 0.1f, 0},
        {"retractable gear ignores a fairing", 1, 1, 2, 1, strut * 1.5f, tyre, strut * 0.25f},
        {"skid", 1, 0, 1, 0, strut, tyre, 0},
        {"type 3", 1, 0, 3, 0, strut, tyre * 2.0f, 0},
        {"type 4", 1, 0, 4, 0, strut, tyre * 1.2f, 0},
        {"type 5", 1, 0, 5, 0, strut, tyre * 2.4f, 0},
        {"type 6", 1, 0, 6, 0, strut, tyre * 2.8f, 0},
        {"type 7", 1, 0, 7, 0, strut, tyre * 4.0f, 0},
    };
    for (const row& r : table) {
        SetUp();
        acft_struct& a = pln[0];
        a.part_eq[52] = 1;
        a.part_eq[47] = r.fairing;  // the fairing is a body: no air, no drag of its own
        a.gear_deploy[52] = r.deploy;
        a.gear_retract = r.retract;
        a.gear_type[52] = r.type;
        a.gear_leglen[52] = leg;
        a.gear_tirrad[52] = rad;
        const float cd_strut = r.retract ? 0.3f : 0.05f;
        const float want = cd_strut * r.strut + 0.25f * r.tyre + 0.5f * r.doors;
        flt[0].Qstatic = 1000.0f;
        flt[0].faxil_aero = 0.0f;
        flt[0].cosalph = flt[0].cosbeta = 1.0f;
        vel_bodies_gear_drag();
        EXPECT_NEAR(flt[0].faxil_aero, want * 1000.0f, 1e-2f) << r.what;
    }
}

TEST_F(Bodies, SpeedbrakesAndChutes)
{
    acft_struct& a = pln[0];
    a.brake_area = 0.5f;
    a.chute_area = 3.0f;
    flt[0].cosalph = flt[0].cosbeta = 1.0f;
    flt[0].Qstatic = 2000.0f;
    struct row {
        float sbrk;
        int chute;
        float drag;
    };
    for (const row& r : {row{0, 0, 0}, row{0.5f, 0, 2000 * 1.23f * 0.5f * 0.5f}, row{0, 1, 2000 * 3.0f},
                         row{1, 1, 2000 * (1.23f * 0.5f + 3.0f)}}) {
        flt[0].sbrkrat = r.sbrk;
        set.parachute_on = r.chute;
        flt[0].faxil_aero = 0.0f;
        vel_bodies_gear_drag();
        EXPECT_NEAR(flt[0].faxil_aero, r.drag, 1e-2f) << r.sbrk << " " << r.chute;
    }
}
