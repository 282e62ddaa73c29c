// Reading the joysticks through two virtual sticks: the hat and button
// lines of both sticks, the running calibration and its single point, the
// axis roles with reversal and the last axis of a role winning, the
// propeller's rpm range, thrust vector and sweep only on aircraft that have
// them, the null zone and response curve, the network's raw stick, no stick
// at all with and without the mouse flying, bad roles and codes, and a
// stick unplugged during the run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "KQ_NET.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_sim.h"
#include "joykit.h"

namespace {

// The twelve outputs and the raw axes of one read.
struct reading {
    // The order is that of the pointer arguments of JOY_get, so the enumerators below index this
    // array directly. Of the 15 raw axes the two sticks fill the first twelve, six apiece.
    float out[12];
    float raw[15];
    // The start value -7 lies outside the range expected of the twelve outputs, so an output that
    // still holds it was not written. The raw axes start at -1 instead, because axes without a
    // stick are expected to come back as 0.
    explicit reading(float start = -7.0f)
    {
        for (float& o : out) o = start;
        for (float& r : raw) r = -1.0f;
    }
    // Nothing is cleared between calls, so a value can survive from an earlier read into the same
    // object. The flag is 1 in the cases that check what button commands do to flt[0] and 0
    // elsewhere.
    void get(int flag = 0)
    {
        JOY_get(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5], &out[6], &out[7], &out[8], &out[9],
                &out[10], &out[11], raw, flag);
    }
};

// A role number in joy_AXIS_use is one of these values plus one: role 4 drives THRO, which is 3.
enum { PTCH, ROLL, HDNG, THRO, COLL, LBRK, RBRK, PROP, MIXT, HEAT, VECT, SWEE };

class Joystick : public ::testing::Test {
protected:
    // Settings, stick positions and aircraft are reset before the closing read, because that read
    // brings n_button_pressed to the released state. Without it a button held at the end of one
    // case could still count in the next. A failed attach ends the case here, before its body
    // runs.
    void SetUp() override
    {
        ASSERT_TRUE(joykit::attach()) << "SDL made no virtual joystick";
        joykit::plain_settings();
        joykit::centre_all();
        std::memset(&pln[0], 0, sizeof pln[0]);
        std::memset(&flt[0], 0, sizeof flt[0]);
        net.getting_rawjoy = 0;
        mnw.top_win = 0;
        mnw.prd = 0.02f;
        reading r;
        r.get();  // every line clear before the case
    }
    // The lines set by one read.
    static std::vector<int> lines_after_read()
    {
        // The line numbers come back in rising order. Comparing the list with a one-element vector
        // therefore proves both that the line is set and that no other line is.
        reading r;
        r.get();
        std::vector<int> on;
        for (int l = 0; l < JOY_LINES; ++l)
            if (n_button_pressed[l]) on.push_back(l);
        return on;
    }
};

}  // namespace

// ---------------------------------------------------------------- lines

TEST_F(Joystick, HatDirectionsSetOneLineEachAndDiagonalsNone)
{
    struct row { uint32_t pov; int line; };
    const row rows[] = {{0, 0}, {18000, 1}, {27000, 2}, {9000, 3},
                        {4500, -1}, {13500, -1}, {22500, -1}, {31500, -1}, {PLAT_JOY_POV_CENTRED, -1}};
    for (int s = 0; s < 2; ++s) {
        for (const row& r : rows) {
            joykit::pov(s, r.pov);
            const std::vector<int> on = lines_after_read();
            if (r.line < 0) EXPECT_TRUE(on.empty()) << "stick " << s << " hat " << r.pov;
            else EXPECT_EQ(on, std::vector<int>{32 * s + r.line}) << "stick " << s << " hat " << r.pov;
        }
        joykit::pov(s, PLAT_JOY_POV_CENTRED);
    }
}

TEST_F(Joystick, ButtonBitsFillLinesFromTheBottom)
{
    struct row { int stick, button, line; };
    const row rows[] = {{0, 0, 31}, {1, 0, 63}, {0, 25, 6}, {1, 25, 38}, {0, 10, 21}};
    for (const row& r : rows) {
        joykit::button(r.stick, r.button, 1);
        EXPECT_EQ(lines_after_read(), std::vector<int>{r.line}) << "stick " << r.stick << " button " << r.button;
        // Released before the next row, or the next list would hold two lines.
        joykit::button(r.stick, r.button, 0);
    }
}

TEST_F(Joystick, RawAxesOfBothSticks)
{
    joykit::axis(0, 0, 0);
    joykit::axis(0, 5, 65535);
    joykit::axis(1, 2, 1000);
    reading r;
    r.get();
    EXPECT_EQ(r.raw[0], 0.0f);
    EXPECT_EQ(r.raw[5], 65535.0f);
    EXPECT_EQ(r.raw[1], 32768.0f);
    // The raw index is 6 * stick + axis, so axis 2 of stick 1 is entry 8.
    EXPECT_EQ(r.raw[6 + 2], 1000.0f);
    for (int i = 12; i < 15; ++i) EXPECT_EQ(r.raw[i], 0.0f) << "axis " << i << " has no stick";
}

// ---------------------------------------------------------------- calibration and roles

TEST_F(Joystick, FreshCalibrationGivesTheMiddleOfEachRoleUntilTheAxisMoves)
{
    // The vector and sweep roles write nothing on an aircraft without that equipment, so it is
    // fitted here for the last two rows. The rpm limits give the propeller's middle: (1800 + 2700)
    // / 2 = 2250.
    pln[0].vectEQ = 1;
    pln[0].varsweepEQ[8] = 1;
    pln[0].RSC_mingreen_prp = 1800.0f;
    pln[0].RSC_redline_prp = 2700.0f;
    // role: output, middle
    struct row { int role, out; float middle; };
    const row rows[] = {{1, PTCH, 0.0f}, {2, ROLL, 0.0f}, {3, HDNG, 0.0f}, {4, THRO, 0.5f}, {5, COLL, 0.5f},
                        {6, LBRK, 0.5f}, {7, RBRK, 0.5f}, {8, PROP, 2250.0f}, {9, MIXT, 0.5f},
                        {10, HEAT, 0.5f}, {11, VECT, 60.0f}, {12, SWEE, 0.5f}};
    for (const row& w : rows) {
        joykit::plain_settings();
        mnw.joy_AXIS_use[3] = w.role;
        // The low end starts above any raw value and the high end below, so the first read pulls
        // both to 41000.
        mnw.lo_raw_dat[3] = 9.9e9f;  // the calibrate button's reset
        mnw.hi_raw_dat[3] = -9.9e9f;
        joykit::axis(0, 3, 41000);
        reading r;
        r.get();
        EXPECT_EQ(mnw.lo_raw_dat[3], 41000.0f);
        EXPECT_EQ(mnw.hi_raw_dat[3], 41000.0f);
        // With both ends equal there is no span to scale by, so the middle of the role's range is
        // expected: 0 for a range of -1 to 1, 60 for 0 to 120.
        EXPECT_NEAR(r.out[w.out], w.middle, 1e-4f) << "role " << w.role;
        // moved, the calibration widens and the value follows it
        joykit::axis(0, 3, 21000);
        r.get();
        EXPECT_EQ(mnw.lo_raw_dat[3], 21000.0f);
        EXPECT_EQ(mnw.hi_raw_dat[3], 41000.0f);
    }
}

TEST_F(Joystick, RolesScaleReverseAndTheLastAxisOfARoleWins)
{
    mnw.joy_AXIS_use[0] = 4;
    mnw.joy_AXIS_use[7] = 4;  // stick 1's Y axis, later than axis 0
    mnw.joy_AXIS_use[1] = 9;
    mnw.joy_rev_axis[1] = 1;
    mnw.joy_AXIS_use[2] = 6;
    // Axis 0 at full travel would give a throttle of 1.0 and axis 7 gives about 0.25, so the
    // result tells which of the two was used.
    joykit::axis(0, 0, 65535);
    joykit::axis(1, 1, 16384);
    joykit::axis(0, 1, 16384);
    joykit::axis(0, 2, 49152);
    reading r;
    r.get();
    EXPECT_NEAR(r.out[THRO], 16384.0f / 65535.0f, 1e-5f) << "the higher-numbered axis wins";
    EXPECT_NEAR(r.out[MIXT], 1.0f - 16384.0f / 65535.0f, 1e-5f) << "reversed";
    EXPECT_NEAR(r.out[LBRK], 49152.0f / 65535.0f, 1e-5f);
    // A brake role marks the pedals as having brakes. Once that axis turns into the yaw role
    // below, both flags must swap, so they are worked out again on a read and do not merely
    // accumulate.
    EXPECT_EQ(mnw.eq_ped_wibrk, 1);
    EXPECT_EQ(mnw.eq_ped_nobrk, 0);
    for (int o : {PTCH, ROLL, HDNG, COLL, RBRK, PROP, HEAT, VECT, SWEE})
        EXPECT_EQ(r.out[o], -7.0f) << "output " << o << " has no axis and stays";

    mnw.joy_AXIS_use[2] = 3;  // pedals without brakes
    joykit::axis(0, 2, 0);
    r.get();
    EXPECT_EQ(mnw.eq_ped_nobrk, 1);
    EXPECT_EQ(mnw.eq_ped_wibrk, 0);
    // Yaw runs from -1 to 1, so raw 0 is full left travel and not zero.
    EXPECT_NEAR(r.out[HDNG], -1.0f, 1e-5f);
}

TEST_F(Joystick, PropellerRoleSpansTheGreenArcToTheRedLine)
{
    mnw.joy_AXIS_use[0] = 8;
    struct row { float mingreen, redline; uint32_t raw; float rpm; };
    // In the third row raw 16384 is a quarter of the travel: 1800 + 900 / 4 is about 2025 rpm. In
    // the last row the span of 0.5 rpm is widened to 1, so full travel gives 2000 + 1.
    const row rows[] = {
        {1800.0f, 2700.0f, 0, 1800.0f},
        {1800.0f, 2700.0f, 65535, 2700.0f},
        {1800.0f, 2700.0f, 16384, 1800.0f + 900.0f * 16384.0f / 65535.0f},
        {2000.0f, 2000.5f, 65535, 2001.0f},  // under 1 rpm apart: one rpm of travel
    };
    for (const row& w : rows) {
        pln[0].RSC_mingreen_prp = w.mingreen;
        pln[0].RSC_redline_prp = w.redline;
        joykit::axis(0, 0, w.raw);
        reading r;
        r.get();
        EXPECT_NEAR(r.out[PROP], w.rpm, 0.01f) << w.mingreen << ".." << w.redline << " at " << w.raw;
    }
}

TEST_F(Joystick, ThrustVectorAndSweepOnlyWhereTheAircraftHasThem)
{
    mnw.joy_AXIS_use[0] = 11;
    mnw.joy_AXIS_use[1] = 12;
    joykit::axis(0, 0, 65535);
    joykit::axis(0, 1, 65535);
    reading r;
    r.get();
    EXPECT_EQ(r.out[VECT], -7.0f);
    EXPECT_EQ(r.out[SWEE], -7.0f);
    pln[0].vectEQ = 1;
    pln[0].varsweepEQ[9] = 1;  // not one of the wing elements that sweep
    r.get();
    EXPECT_NEAR(r.out[VECT], 120.0f, 1e-3f);
    EXPECT_EQ(r.out[SWEE], -7.0f);
    for (int e : {8, 10, 12, 14, 16, 18, 19}) {
        // Cleared for each pass, so that element e alone can be what enables the sweep.
        std::memset(pln[0].varsweepEQ, 0, sizeof pln[0].varsweepEQ);
        pln[0].varsweepEQ[e] = 1;
        reading s;
        s.get();
        EXPECT_NEAR(s.out[SWEE], 1.0f, 1e-5f) << "element " << e;
    }
}

TEST_F(Joystick, NetworkStickLeavesPitchRollAndYawAlone)
{
    mnw.joy_AXIS_use[0] = 1;
    mnw.joy_AXIS_use[1] = 2;
    mnw.joy_AXIS_use[2] = 3;
    mnw.joy_AXIS_use[3] = 4;
    joykit::axis(0, 3, 65535);
    net.getting_rawjoy = 1;
    reading r;
    r.get();
    EXPECT_EQ(r.out[PTCH], -7.0f);
    EXPECT_EQ(r.out[ROLL], -7.0f);
    EXPECT_EQ(r.out[HDNG], -7.0f);
    EXPECT_NEAR(r.out[THRO], 1.0f, 1e-6f);
    net.getting_rawjoy = 0;
}

// ---------------------------------------------------------------- response curve

TEST_F(Joystick, NullZoneAndCurve)
{
    mnw.joy_null_rat[0] = 0.1f;
    mnw.joy_sens_rat[0] = 1.0f;
    // The expected curve is the travel beyond the null zone raised to the power 1.5, with its sign
    // kept, times the sensitivity. Full travel with a zone of 0.1 gives 0.9 to the power 1.5,
    // about 0.854, so a zone also costs some of the far end.
    EXPECT_EQ(JOY_curve(0.05f, 0), 0.0f);
    EXPECT_EQ(JOY_curve(-0.05f, 0), 0.0f);
    EXPECT_NEAR(JOY_curve(1.0f, 0), std::pow(0.9f, 1.5f), 1e-5f);
    EXPECT_NEAR(JOY_curve(1.0f, 0), 0.854f, 1e-3f);
    EXPECT_NEAR(JOY_curve(-1.0f, 0), -0.854f, 1e-3f);
    EXPECT_NEAR(JOY_curve(0.5f, 1), std::pow(0.5f, 1.5f), 1e-6f) << "roll's own zone is 0";
    mnw.top_win = 9;
    EXPECT_NEAR(JOY_curve(1.0f, 0), 1.0f, 1e-6f) << "the null-zone screen sees the whole travel";
    mnw.top_win = 0;
    mnw.joy_sens_rat[2] = 0.5f;
    EXPECT_NEAR(JOY_curve(-1.0f, 2), -0.5f, 1e-6f) << "sensitivity scales the result";
    mnw.has_joy = 0;
    EXPECT_NEAR(JOY_curve(1.0f, 0), 1.0f, 1e-6f) << "no stick or console: no zone";
    mnw.eq_cirrusII_app = 3;
    EXPECT_NEAR(JOY_curve(1.0f, 0), std::pow(0.9f, 1.5f), 1e-5f);

    // through the stick: pitch at full travel
    joykit::plain_settings();
    // The settings were made plain again just above, which undoes has_joy = 0 and the console
    // value; only pitch's zone has to be set anew.
    mnw.joy_null_rat[0] = 0.1f;
    mnw.joy_AXIS_use[1] = 1;
    joykit::axis(0, 1, 65535);
    reading r;
    r.get();
    EXPECT_NEAR(r.out[PTCH], std::pow(0.9f, 1.5f), 1e-4f);
}

// ---------------------------------------------------------------- without a stick, bad settings

TEST_F(Joystick, NoStickLeavesEveryOutputAloneButTheMouse)
{
    mnw.has_joy = 0;
    mnw.joy_AXIS_use[0] = 4;
    mnw.joy_BUTN_use[31] = 54;
    joykit::button(0, 0, 1);
    reading r;
    r.get(1);
    for (int o = 0; o < 12; ++o) EXPECT_EQ(r.out[o], -7.0f) << "output " << o;
    EXPECT_EQ(flt[0].l_brake_add, 0.0f) << "no command without a stick";

    // the mouse flies: 1 % of travel per design unit off the head-up display's centre
    mnw.mouse_is_joy = 1;
    pln[0].HUD_cntrx = 500.0f;
    pln[0].HUD_cntry = 400.0f;
    // The mouse is 30 units right of the centre, giving a roll of 30 * 0.01 = 0.3, and 400 - 250 =
    // 150 units off vertically, giving 1.5, which is limited to 1.
    mnw.mx = 530.0f;
    mnw.my = 250.0f;
    reading m;
    m.get(1);
    EXPECT_NEAR(m.out[PTCH], 1.0f, 1e-6f) << "mouse below the centre: nose up, limited";
    EXPECT_NEAR(m.out[ROLL], 0.3f, 1e-6f);
    for (int o = HDNG; o < 12; ++o) EXPECT_EQ(m.out[o], -7.0f) << "output " << o;
    mnw.mouse_is_joy = 0;
    joykit::button(0, 0, 0);
}

TEST_F(Joystick, RolesAndCodesOutsideTheirTablesDoNothing)
{
    // Roles end at 12, so 13 is the first number past the table.
    mnw.joy_AXIS_use[0] = 13;
    mnw.joy_AXIS_use[1] = -1;
    mnw.joy_BUTN_use[31] = 94;
    mnw.joy_BUTN_use[30] = -5;
    joykit::axis(0, 0, 65535);
    joykit::button(0, 0, 1);
    joykit::button(0, 1, 1);
    // A copy of the whole struct lets a write to any of its fields show. Of the two reads that
    // follow, the first meets a fresh press and the second a held button.
    flit_struct before = flt[0];
    reading r;
    r.get(1);
    r.get(1);
    for (int o = 0; o < 12; ++o) EXPECT_EQ(r.out[o], -7.0f) << "output " << o;
    EXPECT_EQ(std::memcmp(&before, &flt[0], sizeof before), 0);
    for (int c : {-1, 94, 1000, -100000}) {
        JOY_press_one(c);
        JOY_press_always(c);
        JOY_release_one(c);
    }
    EXPECT_EQ(std::memcmp(&before, &flt[0], sizeof before), 0);
    joykit::button(0, 0, 0);
    joykit::button(0, 1, 0);
}

// Last: the unplugged stick stays unplugged for the rest of the program.
TEST_F(Joystick, UnpluggedStickReadsCentredWithNoButtons)
{
    mnw.joy_AXIS_use[6] = 4;
    mnw.joy_BUTN_use[63] = 54;
    joykit::axis(1, 0, 65535);
    joykit::button(1, 0, 1);
    reading r;
    r.get(1);
    EXPECT_NEAR(r.out[THRO], 1.0f, 1e-6f);
    EXPECT_EQ(flt[0].l_brake_add, 0.5f);

    plat_joy_virtual_detach(joykit::device(1));
    r.get(1);
    EXPECT_EQ(r.raw[6], 32768.0f);
    // The lost stick counts as centred, so the throttle falls from 1.0 to about 0.5 instead of
    // keeping its last value. The button's line clears as well, which runs the release that takes
    // back the 0.5 of brake.
    EXPECT_NEAR(r.out[THRO], 32768.0f / 65535.0f, 1e-6f);
    EXPECT_EQ(n_button_pressed[63], 0);
    EXPECT_EQ(flt[0].l_brake_add, 0.0f) << "the button's release";
    EXPECT_EQ(mnw.has_joy, 1) << "nothing else changes";
    joykit::axis(0, 1, 0);
    r.get(1);
    EXPECT_EQ(r.raw[1], 0.0f) << "stick 0 still reads";
}
