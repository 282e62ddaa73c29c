// The user's controls and systems step (update_with_fullsim1) on a small
// aircraft made here, with a virtual joystick: the hardware throttle
// and the keys taking turns, a glider's lever on the speed brake, the
// autopilot's gains, bank limit, altitude hold and Mach switching, the
// autobrake, fixed and frozen gear, the failure effects, and the guards on
// a standstill, a design without mass, a stale start runway and empty tanks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Kq_JOY.h"
#include "KQ_NET.h"
#include "KQ_TYPES_world.h"
#include "flight_setup.h"
#include "joykit.h"

namespace {

// The joystick of this test: a virtual stick whose axes 0, 1 and 2 set the
// throttle lever and the left and right toe brakes when present. The
// calibration spans 0..50000, so that the lever settings below are exact.
struct stand_in_joystick {
    bool present = false;
    float thro = 0.0f, lbrk = 0.0f, rbrk = 0.0f;
} joy;

constexpr float k_span = 50000.0f;

// Puts the stick where joy says before each step.
void place_stick()
{
    // The settings come first, so that the axis assignments below stand whatever this call writes.
    joykit::plain_settings(0.0f, k_span);
    mnw.has_joy = joy.present ? 1 : 0;
    // The uses follow the order of the axes sent below: lever, left brake, right brake.
    mnw.joy_AXIS_use[0] = 4;
    mnw.joy_AXIS_use[1] = 6;
    mnw.joy_AXIS_use[2] = 7;
    // Rounding instead of truncating matters, because a product such as 0.54f x 50000 may land
    // just under a whole count.
    joykit::axis(0, 0, uint32_t(std::lround(joy.thro * k_span)));
    joykit::axis(0, 1, uint32_t(std::lround(joy.lbrk * k_span)));
    joykit::axis(0, 2, uint32_t(std::lround(joy.rbrk * k_span)));
}

// Metres in a foot: the flight record's heights are in metres, the autopilot's selected altitude
// and climb rate in feet.
constexpr float k_ft = 0.3048f;

// A single-engine aeroplane standing on fixed gear, power on, every
// automation off; a 0.02 s step.
class Controls : public ::testing::Test {
protected:
    // Builds the whole state anew and ends with one step on the ground. Tests with rows call it
    // between rows, so anything a row changes must be set again here or restored by the test.
    void SetUp() override
    {
        flight_clear();
        std::memset(&nav, 0, sizeof nav);
        std::memset(&rel, 0, sizeof rel);
        // The memset above left 0, which would stand for no hydraulics at all.
        rel.hyd_rat = 1.0f;
        // The autopilot writes its commands into the yoke fields and they outlast a step, so a
        // former test's command would still be there.
        mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
        mnw.AS_ptch = mnw.AS_roll = mnw.AS_hdng = 0.0f;
        mnw.eq_ped_nobrk = mnw.eq_ped_wibrk = mnw.eq_cirrusII_fun = mnw.eq_cirrusII_app = 0;
        for (int32_t& u : mnw.joy_AXIS_use) u = 0;
        net.getting_FD = net.getting_flightcon = net.getting_astab = 0;
        mnw.prd = 0.02f;
        mnw.elapsed_time = 100.0f;
        atm.grav = 9.8f;
        atm.spd_snd = 340.0f;
        atm.sigma = 1.0f;
        atm.rho = 1.225f;

        acft_struct& a = pln[0];
        a.ac_type = 0;
        a.num_engines = a.num_thrustpoints = 1;
        a.en_type[0] = 0;
        a.prop_type[0] = 0;
        a.throtmax_FWD = 1.0f;
        a.throtmax_REV = 0.5f;
        // In metres per second, unlike the indicated airspeed, which is in knots; tests comparing
        // the two convert with con.msctokts.
        a.est_Vs = 25.0f;
        a.Vso = 45.0f;
        a.Vne = 400.0f;
        a.Vno = 150.0f;
        a.asi_kts = 1;
        // The pitch range and the speed range below are chosen for round results: 150, the middle
        // of 100 to 200, gives a pitch of 20, the middle of 10 to 30.
        a.minpitch[0] = 10.0f;
        a.maxpitch[0] = 30.0f;
        a.feathered_pitch = 80.0f;
        a.RSC_mingreen_prp = 100.0f;
        a.RSC_redline_prp = 200.0f;
        a.nw_steerdeg1 = 30.0f;  // steers with the nosewheel, not the brakes
        // Seconds for the full travel, so one step of 0.02 s moves the flaps by 0.004. The gear's
        // cycle time gives the same figure.
        a.flap_deftime = 5.0f;
        a.part_eq[52] = 1;
        a.gear_retract = 0;
        a.gear_cyc_time[0] = 5.0f;

        set.yoke_scale = 1.0f;
        set.battery_on = 1;
        set.autopilot_mode = 0;
        // Mode 10 means off; the tests switch on the one mode they need.
        set.heading_mode = set.altitude_mode = set.airspeed_mode = 10;
        set.approach_selector = 20;
        msc.auto_fly = msc.auto_views = 0;

        flit_struct& f = flt[0];
        f.ENGN_bat_volt[0] = 1.0f;
        f.ENGN_running[0] = 1;
        f.ENGN_prop[0] = a.RSC_redline_prp;
        f.onground_any = f.onground_all = 1;
        joy = stand_in_joystick{};
        mnw.top_win = 0;  // flying: the key map's commands act
        // Without it, the contact and levers remembered from a former test could look like a
        // touchdown or a moved lever in the first step of the next one.
        step();  // the step's own memory of the ground contact and levers
    }
    // The stick has to be placed before the update, which reads the axes; a test therefore just
    // sets joy and calls this.
    static void step()
    {
        place_stick();
        update_with_fullsim1(0);
    }
    // Flying level along heading 0 at v m/s with the indicated airspeed kt.
    static void flying(float v, float kt)
    {
        flit_struct& f = flt[0];
        f.v = v;
        f.v_ind = kt;
        f.onground_any = f.onground_all = 0;
    }
};

}  // namespace

// ---------------------------------------------------------------- levers

TEST_F(Controls, HardwareThrottleAndKeysTakeTurns)
{
    flit_struct& f = flt[0];
    ASSERT_TRUE(joykit::attach()) << "SDL made no virtual joystick";
    joy.present = true;
    // This step gives the lever a known position, so that the one to 0.5 is certainly a movement.
    joy.thro = 0.9f;
    step();
    joy.thro = 0.5f;
    step();
    EXPECT_FLOAT_EQ(f.ENGN_thro[0], 0.5f) << "a moving lever takes control";
    f.ENGN_thro[0] = 0.8f;  // a throttle key
    step();
    EXPECT_FLOAT_EQ(f.ENGN_thro[0], 0.8f) << "the standing lever gives way to the key";
    joy.thro = 0.52f;
    step();
    EXPECT_FLOAT_EQ(f.ENGN_thro[0], 0.8f) << "moved 0.02: the key's setting stays";
    // The movement is counted from 0.5, where the lever last had control, and not from the step
    // before: from 0.52 it would be 0.02 again and the key's setting would stay.
    joy.thro = 0.54f;
    step();
    EXPECT_FLOAT_EQ(f.ENGN_thro[0], 0.54f) << "moved 0.04: the lever takes over";

    // letting go of both toe brakes releases the parking brake
    f.parkbrake = 1.0f;
    // Pressing alone changes nothing; it is the step from pressed to released that lets the brake
    // go.
    joy.lbrk = joy.rbrk = 0.8f;
    step();
    EXPECT_EQ(f.parkbrake, 1.0f);
    joy.lbrk = joy.rbrk = 0.0f;
    step();
    EXPECT_EQ(f.parkbrake, 0.0f);
}

TEST_F(Controls, GlidersLeverSetsTheSpeedBrake)
{
    pln[0].num_engines = pln[0].num_thrustpoints = 0;
    pln[0].sbrkEQ = 1;
    flit_struct& f = flt[0];
    ASSERT_TRUE(joykit::attach()) << "SDL made no virtual joystick";
    joy.present = true;
    joy.thro = 0.3f;
    step();
    joy.thro = 1.0f;
    step();
    EXPECT_FLOAT_EQ(f.sbrkrqst, 0.0f) << "lever full forward: retracted";
    // The speed brake is the lever reversed: 1 - 0.25 = 0.75.
    joy.thro = 0.25f;
    step();
    EXPECT_FLOAT_EQ(f.sbrkrqst, 0.75f);
    EXPECT_EQ(f.ENGN_thro[0], 0.0f) << "no engine driven";
}

// ---------------------------------------------------------------- autopilot

TEST_F(Controls, GainsFallWithTheSquareOfSpeedAboveTheStall)
{
    set.autopilot_mode = 2;
    set.heading_mode = 13;
    nav.ap_hdg = 90.0f;
    const float vs_kt = pln[0].est_Vs * con.msctokts;
    // The true speed stays at 80 m/s in both parts, which keeps the bank limit equal, so only the
    // indicated airspeed changes the command.
    flying(80.0f, vs_kt);
    step();
    const float at_stall = mnw.YK_roll;
    // An ASSERT, because with a command of 0 the comparison with a ninth of it would pass without
    // proving anything.
    ASSERT_GT(at_stall, 0.1f) << "a right bank toward 90";
    mnw.YK_roll = 0.0f;
    flying(80.0f, 3.0f * vs_kt);
    step();
    // Three times the stall speed gives a gain of (1/3) squared.
    EXPECT_NEAR(mnw.YK_roll, at_stall / 9.0f, 1e-4f);
}

TEST_F(Controls, BankLimitIsAStandardRateTurnUpToThirty)
{
    set.autopilot_mode = 1;  // the flight director alone
    set.heading_mode = 13;
    nav.ap_hdg = 90.0f;
    const double d2r = 3.14159265358979 / 180.0;
    struct row {
        float v, want;
    };
    // The bank for 3 degrees per second is atan(speed x turn rate / gravity): 23.1 degrees at 80
    // m/s. At 150 m/s it would be about 38.7, so the limit of 30 takes over.
    for (const row r : {row{80.0f, float(std::atan(80.0 * 3.0 * d2r / 9.8) / d2r)}, row{150.0f, 30.0f}}) {
        flying(r.v, 100.0f);
        step();
        EXPECT_NEAR(nav.fd_roll, r.want, 0.01f) << r.v;
    }
    EXPECT_NEAR(float(std::atan(80.0 * 3.0 * d2r / 9.8) / d2r), 23.1f, 0.05f);
    EXPECT_EQ(mnw.YK_roll, 0.0f) << "the flight director does not fly";
}

TEST_F(Controls, AltitudeHoldClimbsAtTheSelectedRate)
{
    flit_struct& f = flt[0];
    set.autopilot_mode = 2;
    set.altitude_mode = 17;
    set.ap_altitude = 3000.0f;
    set.ap_vvi = 500.0f;
    f.h_ind = 2000.0f * k_ft;
    flying(50.0f, 97.0f);
    step();
    // The altitude is 1000 ft, or 304.8 m, too low. A climb rate in proportion to that would
    // exceed the selected 500 ft/min, which therefore caps it.
    const float c = 500.0f * k_ft / 60.0f;  // 2.54 m/s, not 0.05 x 304.8 m = 15.24 m/s
    // The correction grows by a tenth of the climb-rate error per second; one step of 0.02 s adds
    // 0.00508 degrees.
    const float cmd = 0.1f * c * 0.02f;
    EXPECT_NEAR(nav.ap_pitch_cmd, cmd, 1e-6f);
    // The flight path for 2.54 m/s at 50 m/s is about 2.91 degrees, to which the correction is
    // added.
    EXPECT_NEAR(nav.fd_pitch, std::asin(c / 50.0f) * 180.0f / 3.14159265f + cmd, 1e-3f);
    // The gain again falls with the square of the stall speed over the airspeed: 97 kt is 49.9
    // m/s, so (25 / 49.9) squared is about 0.25.
    EXPECT_NEAR(f.elv_trim, 0.4f * nav.fd_pitch * (1.0f / sqr(97.0f * con.ktstomsc / 25.0f)), 1e-4f);
}

TEST_F(Controls, MachSettingOnceEachWayAt28000Feet)
{
    flit_struct& f = flt[0];
    atm.sigma = 0.3f;
    atm.spd_snd = 300.0f;
    set.ap_airspeed = 250.0f;
    set.airspeed_is_mach = 0;
    // Indicated knots per Mach: the root of the density ratio times the speed of sound, about 319
    // here, so 250 kt becomes Mach 0.78.
    const float k = std::sqrt(0.3f) * 300.0f * con.msctokts;
    f.y = 28100.0f * k_ft;
    step();
    EXPECT_EQ(set.airspeed_is_mach, 1);
    EXPECT_NEAR(set.ap_airspeed, 250.0f / k, 1e-5f);
    step();
    // A conversion repeated on each step above the height would divide the setting by k again.
    EXPECT_NEAR(set.ap_airspeed, 250.0f / k, 1e-5f) << "once";
    f.y = 27900.0f * k_ft;
    step();
    EXPECT_EQ(set.airspeed_is_mach, 0);
    EXPECT_NEAR(set.ap_airspeed, 250.0f, 1e-3f);
}

TEST_F(Controls, AStandstillAndAMasslessDesignStayFinite)
{
    flit_struct& f = flt[0];
    set.autopilot_mode = 2;
    set.heading_mode = 13;
    set.altitude_mode = 17;
    set.ap_altitude = 3000.0f;
    set.ap_vvi = 500.0f;
    set.airspeed_mode = 12;
    for (float vs : {25.0f, 0.0f}) {
        // Speed 0 and stall speed 0 are the divisors at risk: the flight path divides the climb
        // rate by the speed, and the gain is a ratio of stall speed and airspeed. Together they
        // would give 0 / 0.
        pln[0].est_Vs = vs;  // 0: a design without mass
        set.auto_coord = 1;
        pln[0].prop_type[1] = 5;
        f.v = 0.0f;  // every flight start
        f.v_ind = 0.0f;
        step();
        for (float v : {nav.fd_pitch, nav.fd_roll, nav.ap_pitch_cmd, f.elv_trim, f.FC_ptch, f.FC_roll, f.FC_hdng,
                        mnw.YK_roll, mnw.YK_hdng})
            EXPECT_TRUE(std::isfinite(v)) << vs;
    }
}

// ---------------------------------------------------------------- touchdown and gear

TEST_F(Controls, AutobrakeAtTheFirstAllWheelContactAfterFlight)
{
    flit_struct& f = flt[0];
    pln[0].autofbrkEQ = 1;
    set.auto_break_settings = 2;
    // The autopilot is switched off through the key map, so slot 10 needs a key assigned.
    set.key_map[10] = 'z';
    msc.time_flt = 60.0f;
    // A value that is neither released nor any autobrake result in this test, so an untouched
    // brake can be told apart.
    f.parkbrake = 0.2f;
    step();
    EXPECT_EQ(f.parkbrake, 0.2f) << "not while standing";
    // The contact has to be lost for a step, since the autobrake acts on the change to all wheels
    // down.
    f.onground_any = f.onground_all = 0;
    step();
    f.onground_any = 1;  // the mains first
    step();
    EXPECT_EQ(f.parkbrake, 0.2f);
    set.heading_mode = 13;  // an autopilot mode on: it is switched off by its key
    f.onground_all = 1;
    step();
    EXPECT_EQ(f.parkbrake, 0.75f);
    EXPECT_EQ(set.heading_mode, 10) << "the autopilot-off key, slot 10";
    f.parkbrake = 0.2f;
    step();
    EXPECT_EQ(f.parkbrake, 0.2f) << "once per landing";

    // a flight start on the ground: its first step sees the cleared record
    // (no wheel touching), the next the gear on the ground
    set.heading_mode = 10;
    f.onground_any = f.onground_all = 0;
    f.parkbrake = 1.0f;
    msc.time_flt = 0.0f;
    step();
    f.onground_any = f.onground_all = 1;
    // The contact flags change exactly as in a landing; only the short flight time tells the two
    // apart.
    msc.time_flt = 0.02f;
    step();
    EXPECT_EQ(f.parkbrake, 1.0f) << "no autobrake at a start";
}

TEST_F(Controls, FixedGearIsAlwaysDown)
{
    for (int handle : {0, 1}) {
        set.gear_handle = handle;
        // A position between the ends, which has to be replaced by 1 in a single step, without the
        // cycle time of retractable gear.
        pln[0].gear_deploy[52] = 0.3f;
        step();
        EXPECT_EQ(pln[0].gear_deploy[52], 1.0f) << handle;
    }
}

// ---------------------------------------------------------------- failures

TEST_F(Controls, FailureEffects)
{
    struct row {
        const char* what;
        // Index of the failure in fail_stat; each row runs once healthy and once failed.
        int mode;
        std::function<void()> setup;
        std::function<float()> probe;
        float healthy, failed;
    };
    flit_struct& f = flt[0];
    acft_struct& a = pln[0];
    // The lambda copies the pointer and the value, so it stays valid after this call. A jam is
    // tested with the input it blocks: the right roll jam cancels a left command.
    const auto yoke = [](float* in, float v) { return [in, v] { *in = v; }; };
    const std::vector<row> rows = {
        {"roll jammed right", 9, yoke(&mnw.YK_roll, -0.5f), [&] { return f.FC_roll; }, -0.5f, 0.0f},
        {"roll jammed left", 10, yoke(&mnw.YK_roll, 0.5f), [&] { return f.FC_roll; }, 0.5f, 0.0f},
        {"pitch jammed down", 11, yoke(&mnw.YK_ptch, 0.5f), [&] { return f.FC_ptch; }, 0.5f, 0.0f},
        {"pitch jammed up", 12, yoke(&mnw.YK_ptch, -0.5f), [&] { return f.FC_ptch; }, -0.5f, 0.0f},
        {"yaw jammed right", 13, yoke(&mnw.YK_hdng, -0.5f), [&] { return f.FC_hdng; }, -0.5f, 0.0f},
        {"yaw jammed left", 14, yoke(&mnw.YK_hdng, 0.5f), [&] { return f.FC_hdng; }, 0.5f, 0.0f},
        {"aileron trim", 15, yoke(&f.ail_trim, 0.3f), [&] { return f.ail_trim; }, 0.3f, 0.0f},
        {"elevator trim", 16, yoke(&f.elv_trim, 0.3f), [&] { return f.elv_trim; }, 0.3f, 0.0f},
        {"rudder trim", 17, yoke(&f.rud_trim, 0.3f), [&] { return f.rud_trim; }, 0.3f, 0.0f},
        {"slats blocked", 22, [&] { a.slatEQ = 1; f.flaprqst = 0.5f; }, [&] { return f.slatrat; },
         4.0f * 0.02f / 5.0f, 0.0f},
        {"throttles stuck", 23, [&] { f.ENGN_thro[0] = 0.9f; }, [&] { return f.ENGN_thro[0]; }, 0.9f, 0.5f},
        {"no artificial stability", 38,
         [&] {
             set.art_stab_on = 1;
             a.ASloV = 50.0f;
             a.AShiV = 100.0f;
             a.ASmaxp_lo = 10.0f;
             a.ASp_lo_rate = 0.1f;
             // Half yoke asks for half of the 10 allowed: 0.5 x 10 x 0.1 gives the expected 0.5.
             mnw.YK_ptch = 0.5f;
         },
         [&] { return mnw.AS_ptch; }, 0.5f, 0.0f},
        {"no rotor governor", 39,
         [&] {
             a.prop_type[0] = 3;
             set.fadec_on[0] = 1;
             f.ENGN_thro[0] = 0.5f;
             // The target is the red line of 200 from SetUp, so the rotor is 100 too slow and one
             // step opens the throttle by 0.1 x 100 x 0.02 = 0.2.
             f.POINT_tacrad[0] = 100.0f;
         },
         [&] { return f.ENGN_thro[0]; }, 0.5f + 0.1f * 100.0f * 0.02f, 0.5f},
        {"no autopilot", 40,
         [&] {
             set.autopilot_mode = 2;
             set.heading_mode = 13;
             nav.ap_hdg = 90.0f;
             flying(80.0f, 50.0f);
         },
         [&] { return mnw.YK_roll > 0.1f ? 1.0f : 0.0f; }, 1.0f, 0.0f},
        {"no autofeather", 42,
         [&] {
             a.prop_type[0] = 1;
             a.auto_featherEQ = 1;
             set.auto_feather_mode = 1;
             f.ENGN_running[0] = 0;
         },
         [&] { return float(f.ENGN_feathered[0]); }, 1.0f, 0.0f},
        {"reverser of engine 0", 75, [] {}, [&] { return f.ENGN_rev_rat[0]; }, 0.0f, 1.0f},
        {"reverser of engine 2", 77, [] {}, [&] { return f.ENGN_rev_rat[2]; }, 0.0f, 1.0f},
        {"nose gear frozen", 52 - 28,
         [&] {
             a.gear_retract = 1;
             set.gear_handle = 1;
             // The failure index of a gear is its part number less 28. Starting from 0, healthy
             // gear moves 0.02 / 5 = 0.004 in a step.
             a.gear_deploy[52] = 0.0f;
         },
         [&] { return a.gear_deploy[52]; }, 0.02f / 5.0f, 0.0f},
    };
    for (const row& r : rows)
        for (bool fail : {false, true}) {
            // Rewrites the global records in place, so the references f and a held by the lambdas
            // stay valid. It must come before the setup, or it would undo the row.
            SetUp();
            r.setup();
            f.fail_stat[r.mode] = fail ? 6 : 0;
            step();
            EXPECT_NEAR(r.probe(), fail ? r.failed : r.healthy, 1e-5f) << r.what << (fail ? ", failed" : ", healthy");
        }
}

// ---------------------------------------------------------------- automatic flying

TEST_F(Controls, AutomaticTakeOffHeadingFromTheStartRunwayOrThePresentOne)
{
    flit_struct& f = flt[0];
    msc.auto_fly = 1;
    f.m_fuel[0] = 10.0f;  // empty tanks would restart the flight
    f.psi = 123.0f;
    f.y_agl = 0.0f;
    // SetUp does not restore the runway tables, so the old values are put back at the end. The
    // checks are EXPECTs, which do not leave the test early.
    const int32_t keep_max = rwy_wrl_max;
    const float keep_hdg = rwy_hdng[0];
    // The highest runway index in use, not a count: index 0 is still valid.
    rwy_wrl_max = 0;
    rwy_hdng[0] = 60.0f;
    struct row {
        int32_t rwy;
        float want;
    };
    // Only index 0 gives the runway's heading. One past the last, a negative index and one beyond
    // the array all fall back on the present heading of 123.
    for (const row r : {row{0, 60.0f}, row{1, 123.0f}, row{-1, 123.0f}, row{RWY_WRL_DIM, 123.0f}}) {
        msc.loc_rwy_wrl = r.rwy;
        step();
        EXPECT_EQ(nav.ap_hdg, r.want) << r.rwy;
        EXPECT_EQ(f.ENGN_thro[0], 1.0f);
        EXPECT_EQ(f.parkbrake, 0.0f);
    }
    rwy_wrl_max = keep_max;
    rwy_hdng[0] = keep_hdg;
    msc.auto_fly = 0;
}

TEST_F(Controls, AutomaticFlyingRefillsAtMostThreeTanks)
{
    flit_struct& f = flt[0];
    acft_struct& a = pln[0];
    msc.auto_fly = 1;
    a.num_tanks = 3;
    a.m_fuel_tot = 120.0f;
    a.tank_rat[0] = 0.5f;
    a.tank_rat[1] = 0.4f;
    a.tank_rat[2] = 0.1f;
    for (float& m : f.m_fuel) m = 0.0f;
    f.y_agl = 0.0f;
    msc.loc_rwy_wrl = -1;
    step();
    // Each tank gets 120 / 6 = 20 unless its own share is smaller: the first two could hold 60 and
    // 48, the third only 12.
    EXPECT_NEAR(f.m_fuel[0], 120.0f / 6.0f, 1e-4f);
    EXPECT_NEAR(f.m_fuel[1], 120.0f / 6.0f, 1e-4f);
    EXPECT_NEAR(f.m_fuel[2], 120.0f * 0.1f, 1e-4f) << "no more than the tank's share";
    msc.auto_fly = 0;
}

// ---------------------------------------------------------------- systems

TEST_F(Controls, SurfacesGovernorsAndTouchdown)
{
    struct row {
        const char* what;
        std::function<void()> setup;
        std::function<float()> probe;
        float want;
    };
    flit_struct& f = flt[0];
    acft_struct& a = pln[0];
    const float vs_kt = 25.0f * con.msctokts;
    const std::vector<row> rows = {
        {"flaps at their design rate", [&] { a.flapEQ = 1; f.flaprqst = 1.0f; }, [&] { return f.flaprat; },
         0.02f / 5.0f},
        {"flaps stand without power",
         [&] {
             a.flapEQ = 1;
             f.flaprqst = 1.0f;
             set.battery_on = 0;
         },
         [&] { return f.flaprat; }, 0.0f},
        {"slats follow the flap handle", [&] { a.slatEQ = 1; f.flaprqst = 0.2f; }, [&] { return f.slatrqst; }, 1.0f},
        {"flaps with the gear handle",
         [&] {
             a.flaps_with_gearEQ = 1;
             set.gear_handle = 1;
         },
         [&] { return f.flaprqst; }, 1.0f},
        {"retractable gear at its cycle time",
         [&] {
             a.gear_retract = 1;
             set.gear_handle = 0;
             a.gear_deploy[52] = 1.0f;
         },
         [&] { return a.gear_deploy[52]; }, 1.0f - 0.02f / 5.0f},
        {"armed speed brake out at the first contact",
         [&] {
             // A request of -1 means armed. The step in the air must come first, so that the
             // contact set afterwards counts as new.
             a.autosbrkEQ = 1;
             f.sbrkrqst = -1.0f;
             f.onground_any = f.onground_all = 0;
             step();
             f.onground_any = 1;
         },
         [&] { return f.sbrkrqst; }, 1.0f},
        {"reversers at the first contact, fast",
         [&] {
             a.rev_on_touchdown = 1;
             f.onground_any = f.onground_all = 0;
             step();
             f.onground_any = 1;
             // The limit lies between 0.4 and 0.6 of the stall speed, as the next row shows. The
             // probe adds the reverser, 1, and the throttle, held to the reverse limit of 0.5.
             f.v_ind = 0.6f * vs_kt;
         },
         [&] { return f.ENGN_rev_rat[0] + f.ENGN_thro[0]; }, 1.0f + 0.5f},
        {"no reversers at the first contact, slow",
         [&] {
             a.rev_on_touchdown = 1;
             f.onground_any = f.onground_all = 0;
             step();
             f.onground_any = 1;
             f.v_ind = 0.4f * vs_kt;
         },
         [&] { return f.ENGN_rev_rat[0]; }, 0.0f},
        {"constant-speed propeller coarsens when too fast",
         [&] {
             a.prop_type[0] = 1;
             f.POINT_pitch_deg[0] = 20.0f;
             f.ENGN_prop[0] = 150.0f;
             // Ten above the commanded speed: 0.2 x 10 x 0.02 adds 0.04 degrees of pitch.
             f.POINT_tacrad[0] = 160.0f;
         },
         [&] { return f.POINT_pitch_deg[0]; }, 20.0f + 0.2f * 10.0f * 0.02f},
        {"lever-set pitch between the red line and the green arc",
         [&] {
             a.prop_type[0] = 2;
             f.ENGN_prop[0] = 150.0f;
         },
         [&] { return f.POINT_pitch_deg[0]; }, 20.0f},
        {"thrust point on its vectoring arm",
         [&] {
             a.Yarm[0] = 1.0f;
             a.Zarm[0] = -2.0f;
             a.vectarmY = 0.5f;
             a.vectarmZ = 2.0f;
             // Turned by 90 degrees, the arm's 2 goes into Y and its 0.5 is taken off Z, giving 3
             // and -2.5. The probe packs both into one number, 3 x 10 - 2.5 = 27.5.
             a.vertcant[0] = 90.0f;
         },
         [&] { return f.POINT_XYZ[0][1] * 10.0f + f.POINT_XYZ[0][2]; }, (1.0f + 2.0f) * 10.0f + (-2.0f - 0.5f)},
        {"tilting wing", [&] { a.wing_tilt_ptch = 10.0f; mnw.YK_ptch = 0.5f; }, [&] { return f.wing_tilt_ptch; },
         5.0f},
        {"automatic slats near the stall",
         [&] {
             a.slatEQ = a.autoslatEQ = 1;
             a.part_eq[8] = 1;
             a.alpha_max[8] = 15.0f;
             // 11 degrees is below the limit of 15, yet the slats come out. They reach 1 in one
             // step, not at the 0.016 per step of the flap handle's command.
             f.alpha_el[8][0][0] = 11.0f;
             f.v_ind = 0.3f * vs_kt;
         },
         [&] { return f.slatrat; }, 1.0f},
    };
    for (const row& r : rows) {
        SetUp();
        r.setup();
        step();
        EXPECT_NEAR(r.probe(), r.want, 1e-4f) << r.what;
    }
}

TEST_F(Controls, AutothrottleMovesAtMostATenthPerSecond)
{
    flit_struct& f = flt[0];
    set.autopilot_mode = 2;
    set.airspeed_mode = 11;
    set.ap_airspeed = 120.0f;
    flying(40.0f, 80.0f);
    // The first step is left out of the check and only supplies the starting throttle.
    step();
    float last = f.ENGN_thro[0];
    for (int n = 0; n < 50; ++n) {
        step();
        // At most 0.002 per step, so the 50 steps cover one second and 0.1 of throttle; the small
        // extra allows for rounding.
        EXPECT_LE(std::fabs(f.ENGN_thro[0] - last), 0.1f * 0.02f + 1e-6f) << n;
        EXPECT_GE(f.ENGN_thro[0], last) << "40 kt slow: opening";
        last = f.ENGN_thro[0];
    }
}
