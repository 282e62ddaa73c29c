// The thrust, line and load section of the force loop on a small aircraft
// made here: rockets with and without air, manoeuvring rockets, JATO,
// puffers, the tow and winch lines, the slung load, the propeller torque
// trim, and the line geometry they share.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FLTCALC.h"
#include "PROPEL.h"
#include "propel_harness.h"

namespace {

// 1000 kg level at 1000 m heading north, still, no engines.
class ThrustLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        propel_reset();
        pln[0].m_empty = 1000.0f;
        flt[0].m_total = 1000.0f;
        flight_place(0, 1000, 0, 0, 0, 0, 0, 0, 0);
        mnw.prd = 0.025f;
    }
    static void clear_sums()
    {
        flit_struct& f = flt[0];
        f.faxil_prop = f.fside_prop = f.fnrml_prop = 0.0f;
        f.L = f.M = f.N = 0.0f;
    }
};

TEST_F(ThrustLines, LineLengthAndDescentAngle)
{
    struct Case {
        float x1, x2, y1, y2, z1, z2, len, ang;
    };
    const Case cases[] = {
        {0, 3, 0, 0, 0, 4, 5, 0},           // level
        {0, 0, 10, 0, 0, 0, 10, 90},        // straight down
        {0, 0, 0, 10, 0, 0, 10, -90},       // straight up
        {1, 2, 5, 4, 0, 0, std::sqrt(2.0f), 45},
        {0, 0, 0, 0, 0, 0, 0, 0},           // both ends in one place
    };
    for (const Case& c : cases) {
        float dx, dy, dz, len, ang;
        line_getlenang(c.x1, c.x2, c.y1, c.y2, c.z1, c.z2, &dx, &dy, &dz, &len, &ang);
        EXPECT_FLOAT_EQ(dx, c.x2 - c.x1);
        EXPECT_FLOAT_EQ(dy, c.y2 - c.y1);
        EXPECT_FLOAT_EQ(dz, c.z2 - c.z1);
        EXPECT_NEAR(len, c.len, 1e-5f);
        EXPECT_NEAR(ang, c.ang, 1e-4f);
    }
}

TEST_F(ThrustLines, LineForcesInAircraftAxes)
{
    struct Case {
        float psi, the, phi;
        float dx, dy, dz, len;
        float fx, fy, fz;  // expected side, normal, axial
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, -10, 10, 0, 0, -100},     // ahead of a north-bound aircraft
        {90, 0, 0, 10, 0, 0, 10, 0, 0, -100},     // east, heading east
        {90, 0, 0, 0, 0, -10, 10, -100, 0, 0},    // north of an east-bound one: to its left
        {0, 0, 90, 10, 0, 0, 10, 0, 100, 0},      // east of a north-bound one rolled right: overhead
        {0, 90, 0, 0, 10, 0, 10, 0, 0, -100},     // up, nose up: ahead
        {0, 0, 0, 0, 0, -0.5f, 0.5f, 0, 0, -50},  // under 1 m pulls as if 1 m long
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.psi) + " " + std::to_string(c.the) + " " + std::to_string(c.phi));
        flight_place(0, 1000, 0, c.the, c.psi, c.phi, 0, 0, 0);
        clear_sums();
        float fx, fy, fz;
        line_getforces(100, c.len, 0, 1, 2, c.dx, c.dy, c.dz, &fx, &fy, &fz);
        EXPECT_NEAR(fx, c.fx, 1e-3f);
        EXPECT_NEAR(fy, c.fy, 1e-3f);
        EXPECT_NEAR(fz, c.fz, 1e-3f);
        const flit_struct& f = flt[0];
        EXPECT_NEAR(f.fside_prop, fx, 1e-3f);
        EXPECT_NEAR(f.fnrml_prop, fy, 1e-3f);
        EXPECT_NEAR(f.faxil_prop, fz, 1e-3f);
        // at (0, 1, 2): L = y side, M = y axial - z normal, N = -z side
        EXPECT_NEAR(f.L, fx, 1e-3f);
        EXPECT_NEAR(f.M, fz - 2.0f * fy, 1e-3f);
        EXPECT_NEAR(f.N, -2.0f * fx, 1e-3f);
    }
}

// Rockets push with or without air; jets and propellers need it.
TEST_F(ThrustLines, RocketsWithoutAirJetsAndPropellersNot)
{
    acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    a.num_engines = a.num_thrustpoints = 3;
    a.en_type[0] = 6;
    a.en_type[1] = 4;
    a.en_type[2] = 1;
    a.fmax_sl = a.fmax_opt = a.fmax_vac = 2000.0f;
    a.tmax = 5000.0f;
    a.face_jet = 1.0f;
    a.spooltime_jet = 5.0f;
    a.throtmax_FWD = 1.0f;
    a.RSC_redline_eng = a.RSC_idlespeed_eng = 100.0f;
    a.trq_max_eng = 100.0f;
    for (int e = 0; e < 3; ++e) {
        f.ENGN_running[e] = 1;
        f.ENGN_thro[e] = 0.25f;
        f.ENGN_mixt_pow_rat[e] = 1.0f;
        f.ENGN_N1_[e] = 90.0f;
        f.ENGN_tacrad[e] = 50.0f;
    }
    f.POINT_XYZ[0][1] = 1.0f;
    f.v = 100.0f;
    for (float rho : {0.0f, con.rhoSL}) {
        SCOPED_TRACE(rho);
        atm.rho = rho;
        clear_sums();
        f.ENGN_TRQ[2] = 0.0f;
        f.POINT_thrust[1] = 0.0f;
        vel_thrust_lines_loads();
        EXPECT_NEAR(f.POINT_thrust[0], 500.0f, 1e-3f);
        EXPECT_NEAR(f.force_XYZ[0][0][2], -500.0f, 1e-3f);
        EXPECT_NEAR(f.ENGN_power[0], 500.0f * 100.0f, 0.5f);
        EXPECT_NEAR(f.DVinc[0], 500.0f / 0.01f, 1.0f);  // no fuel flow: thrust / 0.01
        EXPECT_NEAR(f.ENGN_N1_[0], 50.0f, 1e-4f);
        if (rho == 0.0f) {
            EXPECT_NEAR(f.faxil_prop, -500.0f, 1e-3f);
            EXPECT_NEAR(f.M, -500.0f, 1e-3f);
            EXPECT_EQ(f.POINT_thrust[1], 0.0f);
            EXPECT_EQ(f.ENGN_TRQ[2], 0.0f);
        } else {
            EXPECT_GT(f.POINT_thrust[1], 1000.0f);
            EXPECT_NE(f.ENGN_TRQ[2], 0.0f);
        }
    }
    // a rocket that is not burning: no thrust, no N1
    f.ENGN_running[0] = 0;
    f.ENGN_FF_[0] = -0.5f;
    vel_thrust_lines_loads();
    EXPECT_EQ(f.POINT_thrust[0], 0.0f);
    EXPECT_EQ(f.ENGN_N1_[0], 0.0f);
}

TEST_F(ThrustLines, ManoeuvringRocketsJatoAndPuffers)
{
    acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    a.puffX = 10.0f;
    a.puffY = 20.0f;
    a.puffZ = 30.0f;
    struct Case {
        int mode;
        float timeout, side, normal, axial;
    };
    const Case cases[] = {
        {380, 11, 0, 0, 30}, {381, 11, 0, 0, -30}, {382, 11, 10, 0, 0}, {383, 11, -10, 0, 0},
        {384, 11, 0, 20, 0}, {385, 11, 0, -20, 0}, {386, 11, 0, 0, 0},  {380, 9, 0, 0, 0},
    };
    for (const Case& c : cases) {
        f.rocket_mode = c.mode;
        f.rocket_timeout = c.timeout;
        clear_sums();
        vel_thrust_lines_loads();
        EXPECT_EQ(f.fside_prop, c.side) << c.mode;
        EXPECT_EQ(f.fnrml_prop, c.normal) << c.mode;
        EXPECT_EQ(f.faxil_prop, c.axial) << c.mode;
    }
    f.rocket_timeout = 0.0f;

    // JATO with 0.01 s left burns one more half step, then stops
    a.jato_thrust = 1000.0f;
    a.jato_theta = 30.0f;
    a.jato_Y = -1.0f;
    a.jato_Z = 2.0f;
    set.jato_on = 1;
    f.jato_left = 0.01f;
    clear_sums();
    vel_thrust_lines_loads();
    EXPECT_NEAR(f.faxil_prop, -1000.0f * std::cos(30.0f * con.degtorad), 1e-2f);
    EXPECT_NEAR(f.fnrml_prop, 500.0f, 1e-2f);
    EXPECT_NEAR(f.M, 1000.0f * std::cos(30.0f * con.degtorad) - 2.0f * 500.0f, 1e-2f);
    EXPECT_EQ(set.jato_on, 0);
    clear_sums();
    vel_thrust_lines_loads();
    EXPECT_EQ(f.faxil_prop, 0.0f);

    // puffers: moments only, by the control inputs
    a.puffL = 100.0f;
    a.puffM = 200.0f;
    a.puffN = 300.0f;
    f.FC_roll = 0.5f;
    f.FC_ptch = -1.0f;
    f.FC_hdng = 0.25f;
    clear_sums();
    vel_thrust_lines_loads();
    EXPECT_EQ(f.L, 50.0f);
    EXPECT_EQ(f.M, -200.0f);
    EXPECT_EQ(f.N, 75.0f);
    EXPECT_EQ(f.faxil_prop, 0.0f);
}

TEST_F(ThrustLines, TowAndWinchLines)
{
    acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    a.tow_hook_Z = -2.0f;
    a.win_hook_Y = -0.5f;
    // the winch reels at 20 m/s on the program's first line step, then 30 m/s
    // while the cable is low (no other test here runs a line before this)
    set.winch_on = 1;
    set.winch_len = 500.0f;
    env.tow_hook[0] = env.tow_hook[1] = env.tow_hook[2] = 0.0f;
    env.tow_anchor[1] = 0.0f;
    env.tow_anchor[2] = -400.0f;
    vel_thrust_lines_loads();
    EXPECT_NEAR(set.winch_len, 500.0f - 20.0f * mnw.prd, 1e-3f);
    vel_thrust_lines_loads();
    EXPECT_NEAR(set.winch_len, 500.0f - 50.0f * mnw.prd, 1e-3f);
    EXPECT_EQ(set.winch_on, 1);
    // above the winch, at 50 degrees it reels at 15 m/s; beyond 60 it lets go
    env.tow_anchor[1] = -400.0f * std::tan(50.0f * con.degtorad);
    vel_thrust_lines_loads();
    vel_thrust_lines_loads();
    EXPECT_NEAR(set.winch_len, 500.0f - 80.0f * mnw.prd - 15.0f * mnw.prd, 1e-3f);
    env.tow_anchor[1] = -400.0f * std::tan(65.0f * con.degtorad);
    vel_thrust_lines_loads();
    EXPECT_EQ(set.winch_on, 0);

    // slack tow line 30 m ahead at matching speeds still pulls m_total
    set.tow_on = 1;
    env.tow_hook[0] = env.tow_hook[1] = env.tow_hook[2] = 0.0f;
    env.tow_anchor[2] = -30.0f;
    env.tow_anchor[1] = 0.0f;
    flt[1].v = f.v = 30.0f;
    clear_sums();
    vel_thrust_lines_loads();
    EXPECT_NEAR(f.faxil_prop, -1000.0f, 1e-2f);
    EXPECT_NEAR(f.fnrml_prop, 0.0f, 1e-3f);
    EXPECT_NEAR(env.line_the, 0.0f, 1e-3f);
    EXPECT_NEAR(env.line_psi, 0.0f, 1e-3f);
    // 60 m ahead and 10 m up at matching speeds: 10 m of stretch
    env.tow_anchor[2] = -60.0f;
    env.tow_anchor[1] = 10.0f;
    clear_sums();
    vel_thrust_lines_loads();
    const float len = std::sqrt(3700.0f);
    EXPECT_NEAR(pythag(f.faxil_prop, f.fnrml_prop), 1000.0f * (len - 50.0f), 1.0f);
    EXPECT_NEAR(env.line_the, std::atan(-10.0f / 60.0f) * con.radtodeg, 1e-3f);
    set.tow_on = 0;
}

TEST_F(ThrustLines, SlungLoadHangsPullsAndSlidesToAHalt)
{
    acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    a.jett_is_slung = 1;
    a.jett_xyz[1] = -1.0f;
    f.m_jettison = 500.0f;
    f.jett_len = 10.0f;
    const float w = 500.0f * con.g;
    struct Case {
        float below;  // load this far below the hook
        float tension;
    };
    // slack, stretched by 0.1 m, and stretched past the two-weight limit
    for (const Case c : {Case{9, 1}, Case{10.1f, 0.4f * w}, Case{12, 2 * w}}) {
        SCOPED_TRACE(c.below);
        env.load_hook[0] = env.load_hook[1] = env.load_hook[2] = 0.0f;
        env.load_hook[1] = 999.0f;
        env.load_pos[0] = env.load_pos[2] = 0.0f;
        env.load_pos[1] = 999.0f - c.below;
        env.load_vel[0] = env.load_vel[1] = env.load_vel[2] = 0.0f;
        clear_sums();
        vel_thrust_lines_loads();
        EXPECT_NEAR(f.fnrml_prop, -c.tension, 1e-2f * c.tension);
        // the load: pulled up by the tension, down by its weight
        EXPECT_NEAR(env.load_vel[1], (c.tension / 500.0f - atm.grav) * mnw.prd, 1e-4f);
    }
    EXPECT_NEAR(f.jett_size, std::sqrt(1.5f * 500.0f / (2000.0f * con.lbstokgs)), 1e-5f);

    // on the ground, sliding, without air: it loses g per second until
    // under 1 m/s, then proportionally
    atm.rho = 0.0f;
    env.local_y_cg = 0.0f;
    env.load_hook[1] = 5.0f;
    env.load_pos[0] = env.load_pos[1] = env.load_pos[2] = 0.0f;
    env.load_vel[0] = 3.0f;
    env.load_vel[1] = -2.0f;
    env.load_vel[2] = 0.0f;
    vel_thrust_lines_loads();
    EXPECT_NEAR(env.load_pos[1], 0.5f * f.jett_size, 1e-5f);
    EXPECT_NEAR(env.load_vel[1], 0.0f, 1e-4f);  // the ground holds it up
    EXPECT_NEAR(env.load_vel[0], 3.0f - atm.grav * mnw.prd, 1e-4f);
    for (int n = 0; n < 400; ++n) {
        env.load_pos[1] = 0.0f;
        vel_thrust_lines_loads();
        ASSERT_GE(env.load_vel[0], 0.0f) << n;
    }
    EXPECT_LT(env.load_vel[0], 0.01f);
    // a load too light to count hangs on nothing
    f.m_jettison = 0.005f;
    env.load_vel[0] = 1.0f;
    vel_thrust_lines_loads();
    EXPECT_EQ(env.load_vel[0], 1.0f);
}

TEST_F(ThrustLines, PropellerTorqueTrim)
{
    struct Case {
        int ac_type, engines, type0, type1;
        float dir0, dir1, trim;
    };
    // 2 (v_ind / Vne)^2 x 0.75 x engines x trq_max_prp x prop_dir
    const Case cases[] = {
        {0, 1, 0, 0, 1, 1, 2 * 0.25f * 0.75f * 1 * 400},
        {0, 1, 3, 0, -1, 1, -2 * 0.25f * 0.75f * 1 * 400},
        {0, 2, 1, 2, 1, 1, 2 * 0.25f * 0.75f * 2 * 400},
        {0, 2, 1, 1, 1, -1, 0},  // counter-rotating twin
        {0, 1, 5, 0, 1, 1, 0},   // a jet
        {0, 3, 0, 0, 1, 1, 0},   // three engines
        {1, 1, 2, 2, 1, 1, 0},   // a helicopter
    };
    for (const Case& c : cases) {
        acft_struct& a = pln[0];
        a.ac_type = c.ac_type;
        a.num_engines = c.engines;
        a.en_type[0] = c.type0;
        a.en_type[1] = c.type1;
        a.en_type[2] = 0;
        a.prop_dir[0] = c.dir0;
        a.prop_dir[1] = c.dir1;
        a.prop_dir[2] = 1;
        a.trq_max_prp = 400.0f;
        a.Vne = 200.0f;
        flt[0].v_ind = 100.0f;
        flt[0].L = 0.0f;
        vel_prop_torque_trim();
        EXPECT_NEAR(flt[0].L, c.trim, 1e-3f) << c.ac_type << " " << c.engines << " " << c.type0;
    }
}

// The one-cycle report's propulsion blocks: every engine's, the totals
// after each section, with their exact titles.
TEST_F(ThrustLines, OneCycleReportOfThePropulsion)
{
    acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    a.num_engines = a.num_thrustpoints = 2;
    a.en_type[0] = 6;
    a.en_type[1] = 5;
    a.fmax_sl = a.fmax_opt = a.fmax_vac = 2000.0f;
    a.tmax = 5000.0f;
    a.face_jet = 1.0f;
    a.spooltime_jet = 5.0f;
    a.throtmax_FWD = 1.0f;
    set.jato_on = 1;
    f.jato_left = 5.0f;
    a.puffL = 1.0f;
    f.rocket_mode = 380;  // a manoeuvring rocket firing
    f.rocket_timeout = mnw.elapsed_time + 10.0f;
    f.ENGN_running[0] = 1;
    f.ENGN_thro[0] = 1.0f;
    f.ENGN_mixt_pow_rat[0] = 1.0f;
    const std::streamoff from = propel_report_mark();
    set.dump_cycle = 1;
    vel_thrust_lines_loads();
    set.dump_cycle = 0;
    const std::string rep = propel_report_from(from);
    const std::string bullets3 = testkit::bullets(3);
    const size_t rocket = rep.find(bullets3 + "ROCKET ENGINE # 1" + testkit::bullets(80) + "\n");
    const size_t jet = rep.find(bullets3 + "JET ENGINE # 2" + testkit::bullets(83) + "\n");
    const size_t props = rep.find("After all props:\n");
    const size_t rockets = rep.find("After manuevering rockets:\n");
    const size_t jato = rep.find("After JATO:\n");
    const size_t puffers = rep.find("After puffers:\n");
    ASSERT_NE(rocket, std::string::npos) << rep;
    ASSERT_NE(jet, std::string::npos) << rep;
    EXPECT_LT(rocket, jet);
    EXPECT_LT(jet, props);
    EXPECT_LT(props, rockets);
    EXPECT_LT(rockets, jato);
    EXPECT_LT(jato, puffers);
    EXPECT_NE(rep.find("   Thrust=   2000.00 N.\n"), std::string::npos) << rep;
    // the manoeuvring rockets report only while they fire
    f.rocket_timeout = mnw.elapsed_time - 1.0f;
    const std::streamoff again = propel_report_mark();
    set.dump_cycle = 1;
    vel_thrust_lines_loads();
    set.dump_cycle = 0;
    EXPECT_EQ(propel_report_from(again).find("After manuevering rockets:\n"), std::string::npos);
    EXPECT_NE(rep.find("   longitudinal thrust vector=   0.00 deg (0=full aft)\n"), std::string::npos);
}

}  // namespace
