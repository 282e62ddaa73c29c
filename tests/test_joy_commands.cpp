// The 94 button commands with recording stand-ins for the keys, menus,
// panel switches, trims, timer, reaction jets and levers: when each runs
// (press, held, release, up), the views that pan with the hat, the brakes,
// speed brake, ECAM pages, the held propeller of command 80, the levers of
// every engine following engine 0, the starters only with electrical
// power, the helicopter collective on lines 29 to 31, the commands run
// through the button lines of a virtual stick, and a console that takes
// the controls over.
//
// Own test program: its recorders replace the key and menu hooks, the panel switch,
// trim, timer and rocket routines, the lever setters and esys_working.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_sim.h"
#include "KQ_HARDWARE.h"
#include "joykit.h"
#include "ptykit.h"

// The levers as the simulator sets them (limited to their ranges): the
// simulator's own setters, which this test program does not link otherwise.
#include "../Avimber/flight/FUNCT.cpp"

namespace {

// Every call the commands make, as text.
std::vector<std::string> g_calls;
int g_esys = 1;

void record(const std::string& s) { g_calls.push_back(s); }
// Recorders and expectations both build their text here, so a call matches only when name, numbers
// and order agree: call("menu", 600, 0) gives "menu 600 0". Hooks with a single argument pass 0 as
// the second number.
std::string call(const char* name, int a, int b) { return std::string(name) + " " + std::to_string(a) + " " + std::to_string(b); }

}  // namespace

void APPLICATION_handlekey(int32_t use_code, int32_t int_key) { record(call("key", use_code, int_key)); }
void APPLICATION_handlemenu(int32_t item) { record(call("menu", item, 0)); }
void update_dashbool(int joy_sel, int en) { record(call("dashbool", joy_sel, en)); }
void update_trims(int joy_button) { record(call("trims", joy_button, 0)); }
void update_timer(int manual_toggle, int manual_reset) { record(call("timer", manual_toggle, manual_reset)); }
// The time step is compared as text with six decimals, so 0.2f is recorded as "0.200000" and
// differences below that do not show.
void update_rocket(int p, int joy_sel, float dt) { record(call("rocket", p, joy_sel) + " " + std::to_string(dt)); }
int esys_working() { return g_esys; }
// A console on a pseudo-terminal: its button channel (0x9B, 0x0B) sets line
// 2 for the read that takes it.
ptykit::pty& console_port()
{
    // Both statics are set up on the first call, so the tests share one pseudo-terminal for the
    // whole run. A failed opening is reported again at each use.
    static ptykit::pty p;
    static bool opened = p.open(1);
    EXPECT_TRUE(opened);
    return p;
}
void console_presses_line_2()
{
    mnw.sercom = 0;
    close_hardware_out(0);
    init_hardware_out();  // a fresh port drops what waited
    // The bytes must follow the reopening above, which would otherwise drop them along with any
    // message an earlier round left unread.
    EXPECT_TRUE(console_port().send({0x9B, 0x0B}));
}

namespace {

using calls = std::vector<std::string>;

// Puts aircraft 0 and the settings the commands read into a known state. pln[0] and flt[0] are
// cleared whole, but of set, con and mnw just the fields named in SetUp are reset, so a test that
// depends on another field has to set it itself.
class JoyCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&pln[0], 0, sizeof pln[0]);
        std::memset(&flt[0], 0, sizeof flt[0]);
        acft_struct& a = pln[0];
        // Three engines, fewer than the arrays hold, so that the tests can see the fourth slot
        // stay untouched.
        a.num_engines = 3;
        a.throtmax_FWD = 1.0f;
        // The propeller range is 2600 - 1800 = 800 rpm, from which the rate test derives its 20
        // rpm a call. The starting 2000 rpm leaves room both ways, so its steps do not meet a
        // limit.
        a.RSC_mingreen_prp = 1800.0f;
        a.RSC_redline_prp = 2600.0f;
        for (int e = 0; e < 3; ++e) flt[0].ENGN_prop[e] = 2000.0f;
        // Each slot gets its own character, so a command that uses the wrong slot shows in the
        // recorded text: slot 77 holds 33 + 77 = 110, which is 'n'.
        for (int k = 0; k < SET_KEY_DIM; ++k) set.key_map[k] = char('!' + k);
        set.gear_handle = 1;
        set.ECAM_warning_on = 0;
        set.ECAM_mode = 0;
        std::memset(set.starter_time, 0, sizeof set.starter_time);
        // 600 is neither 618 nor 619, the views in which the hat pans, so codes 32 to 35 pick
        // views unless a test changes this.
        con.view_type = 600;
        // One held call stands for 0.1 s, so a rate of 0.25 per second moves a lever by 0.025. The
        // starter and jet tests expect 0.2, twice this value.
        mnw.prd = 0.1f;
        mnw.elapsed_time = 500.0f;
        mnw.YK_hdng = 0.0f;
        g_esys = 1;
        g_calls.clear();
    }
    // The text of a key call for a slot of the key map. It reads the map as SetUp filled it, so it
    // is of use only inside a test body. The cast keeps characters above 127 from turning
    // negative.
    static std::string key_of(int slot) { return call("key", 2, int((unsigned char)set.key_map[slot])); }
};

}  // namespace

// ---------------------------------------------------------------- keys and menus

TEST_F(JoyCommands, KeysAndMenusAtTheirEdges)
{
    // code, when (0 one, 1 held, 2 release), the calls
    struct row { int code, when; calls expect; };
    // An empty list means that the code must call nothing. Codes 33, 36 and 37 have a row for the
    // press and one for the release: 33 asks for menu 602 when pressed and goes back to 600 when
    // let go. Code 35 held is silent here because view 600 does not pan.
    const std::vector<row> rows = {
        {19, 0, {key_of(1)}},
        {32, 0, {call("menu", 600, 0)}},
        {33, 0, {call("menu", 602, 0)}},
        {33, 2, {call("menu", 600, 0)}},
        {34, 0, {key_of(76)}},
        {35, 0, {key_of(77)}},
        {35, 1, {}},
        {36, 0, {call("menu", 606, 0)}},
        {36, 2, {call("menu", 600, 0)}},
        {37, 0, {call("menu", 607, 0)}},
        {37, 2, {call("menu", 600, 0)}},
        {38, 0, {call("menu", 623, 0)}}, {39, 0, {call("menu", 622, 0)}}, {40, 0, {call("menu", 628, 0)}},
        {41, 0, {call("menu", 614, 0)}}, {42, 0, {call("menu", 615, 0)}}, {43, 0, {call("menu", 617, 0)}},
        {44, 0, {call("menu", 618, 0)}}, {45, 0, {call("menu", 619, 0)}}, {46, 0, {call("menu", 620, 0)}},
        {47, 0, {key_of(62)}}, {48, 0, {key_of(63)}},
        {51, 0, {key_of(5)}},
        {52, 0, {key_of(5)}},  // the handle is down
        {53, 0, {}},
        {59, 0, {key_of(10)}}, {60, 0, {key_of(11)}}, {61, 0, {key_of(12)}}, {62, 0, {key_of(13)}},
        {63, 0, {key_of(17)}}, {64, 0, {key_of(18)}},
        {77, 0, {call("menu", 629, 0)}},
        {83, 0, {call("key", 2, 13)}},
        {84, 0, {call("key", 2, 32)}},
        {85, 0, {key_of(0)}},
    };
    // The rows do not influence each other: the menu recorder merely notes the call, so
    // con.view_type stays 600 even after a row that asks for another view.
    for (const row& r : rows) {
        g_calls.clear();
        if (r.when == 0) JOY_press_one(r.code);
        else if (r.when == 1) JOY_press_always(r.code);
        else JOY_release_one(r.code);
        EXPECT_EQ(g_calls, r.expect) << "code " << r.code << " when " << r.when;
    }
    // With the handle at 0 the two gear codes change roles: 52 has nothing to do and 53 sends the
    // key of slot 5. The list is still empty after 52, so it needs no clearing in between.
    set.gear_handle = 0;
    g_calls.clear();
    JOY_press_one(52);
    EXPECT_TRUE(g_calls.empty());
    JOY_press_one(53);
    EXPECT_EQ(g_calls, calls{key_of(5)});
}

TEST_F(JoyCommands, HatViewsPanInTheNavigationViewsAndPickViewsElsewhere)
{
    // Indexed by code - 32. The values do not simply count down: 34 gives 0x7B00 and 35 gives
    // 0x7C00. These keys go out with use code 1, where the mapped keys use 2.
    const int32_t pan[] = {0x7E00, 0x7D00, 0x7B00, 0x7C00};
    for (int view : {618, 619}) {
        con.view_type = view;
        for (int c = 32; c <= 35; ++c) {
            g_calls.clear();
            // In the panning views the press and the release must stay silent, or one push of the
            // hat would pick a view as well as pan.
            JOY_press_one(c);
            JOY_release_one(c);
            EXPECT_TRUE(g_calls.empty()) << "view " << view << " code " << c;
            JOY_press_always(c);
            JOY_press_always(c);
            EXPECT_EQ(g_calls, (calls{call("key", 1, pan[c - 32]), call("key", 1, pan[c - 32])}))
                << "every call while held";
        }
    }
    con.view_type = 600;
    for (int c = 32; c <= 35; ++c) {
        g_calls.clear();
        JOY_press_always(c);
        EXPECT_TRUE(g_calls.empty()) << "code " << c;
    }
}

// ---------------------------------------------------------------- panel calls

TEST_F(JoyCommands, PanelSwitchesTrimsTimerAndJets)
{
    struct row { int code, when; calls expect; };
    // Codes 69 and 92 call their switch three times, with 0, 1 and 2 in that order, while the
    // other switch codes call once with 0. The trim codes hand on their own number and answer to
    // being held; the last row shows that a mere press of 20 does nothing.
    const std::vector<row> rows = {
        {69, 0, {call("dashbool", 9, 0), call("dashbool", 9, 1), call("dashbool", 9, 2)}},
        {70, 0, {call("dashbool", 7, 0)}},   {71, 0, {call("dashbool", 389, 0)}},
        {72, 0, {call("dashbool", 13, 0)}},  {73, 0, {call("dashbool", 14, 0)}},
        {74, 0, {call("dashbool", 10, 0)}},  {75, 0, {call("dashbool", 11, 0)}},
        {76, 0, {call("dashbool", 12, 0)}},  {78, 0, {call("dashbool", 15, 0)}},
        {92, 0, {call("dashbool", 411, 0), call("dashbool", 411, 1), call("dashbool", 411, 2)}},
        {65, 0, {call("timer", 1, 0)}},      {66, 0, {call("timer", 0, 1)}},
        {20, 1, {call("trims", 20, 0)}},     {21, 1, {call("trims", 21, 0)}},
        {22, 1, {call("trims", 22, 0)}},     {23, 1, {call("trims", 23, 0)}},
        {24, 1, {call("trims", 24, 0)}},     {26, 1, {call("trims", 26, 0)}},
        {27, 1, {call("trims", 27, 0)}},     {29, 1, {call("trims", 29, 0)}},
        {20, 0, {}},
    };
    for (const row& r : rows) {
        g_calls.clear();
        if (r.when == 0) JOY_press_one(r.code);
        else JOY_press_always(r.code);
        EXPECT_EQ(g_calls, r.expect) << "code " << r.code;
    }
    // Indexed by code - 86. The first two are out of line with the rest: 86 gives 384, 87 gives
    // 385, and from 88 on the numbers fall from 383 to 380.
    const int rocket[] = {384, 385, 383, 382, 381, 380};
    for (int c = 86; c <= 91; ++c) {
        g_calls.clear();
        JOY_press_always(c);
        EXPECT_EQ(g_calls, calls{call("rocket", 0, rocket[c - 86]) + " " + std::to_string(0.2f)}) << "code " << c;
    }
    // Both trims start away from zero, so that clearing one can be seen to leave the other: 25
    // zeroes the rudder trim alone, then 28 the aileron trim.
    flt[0].rud_trim = 0.4f;
    flt[0].ail_trim = -0.3f;
    JOY_press_one(25);
    EXPECT_EQ(flt[0].rud_trim, 0.0f);
    EXPECT_EQ(flt[0].ail_trim, -0.3f);
    JOY_press_one(28);
    EXPECT_EQ(flt[0].ail_trim, 0.0f);
}

// ---------------------------------------------------------------- levers and switches

TEST_F(JoyCommands, ThrottlePropMixtureRatesWithTheOtherEnginesFollowing)
{
    flit_struct& f = flt[0];
    for (int k = 0; k < 4; ++k) JOY_press_always(10);  // 0.4 s at 0.25 per second
    EXPECT_NEAR(f.ENGN_thro[0], 0.1f, 1e-6f);
    // Compared exactly, unlike engine 0's own value: the followers must hold the very same number,
    // not a sum of their own that could round differently.
    EXPECT_EQ(f.ENGN_thro[1], f.ENGN_thro[0]);
    EXPECT_EQ(f.ENGN_thro[2], f.ENGN_thro[0]);
    EXPECT_EQ(f.ENGN_thro[3], 0.0f) << "only the aircraft's engines";
    JOY_press_always(11);
    EXPECT_NEAR(f.ENGN_thro[2], 0.075f, 1e-6f);

    JOY_press_always(12);  // 0.25 x 800 rpm per second for 0.1 s
    EXPECT_NEAR(f.ENGN_prop[0], 2020.0f, 1e-3f);
    EXPECT_EQ(f.ENGN_prop[2], f.ENGN_prop[0]);
    // Two steps down from 2020 rpm at 20 rpm each give 1980.
    JOY_press_always(13);
    JOY_press_always(13);
    EXPECT_NEAR(f.ENGN_prop[1], 1980.0f, 1e-3f);

    // Only engine 0 is set and the others are still 0. Engine 2 must therefore read 0.525 after
    // one step; if it moved by itself instead of following, it would read 0.025.
    f.ENGN_mixt[0] = 0.5f;
    JOY_press_always(14);
    EXPECT_NEAR(f.ENGN_mixt[2], 0.525f, 1e-6f);
    JOY_press_always(15);
    JOY_press_always(15);
    EXPECT_NEAR(f.ENGN_mixt[1], 0.475f, 1e-6f);

    JOY_press_one(81);
    for (int e = 0; e < 3; ++e) EXPECT_EQ(f.ENGN_thro[e], 1.0f);
    JOY_press_one(82);
    for (int e = 0; e < 3; ++e) EXPECT_EQ(f.ENGN_mixt[e], 0.0f);
}

TEST_F(JoyCommands, StartersOnlyWithElectricalPower)
{
    JOY_press_always(1);
    for (int e = 0; e < 3; ++e) EXPECT_NEAR(set.starter_time[e], 0.2f, 1e-6f);
    EXPECT_EQ(set.starter_time[3], 0.0f);
    std::memset(set.starter_time, 0, sizeof set.starter_time);
    // The codes for a single engine count from 2, so the engine is code - 2: 4 is engine 2, and 9
    // below is engine 7, whose slot is filled although the aircraft has three engines.
    JOY_press_always(4);  // engine 2 only
    EXPECT_NEAR(set.starter_time[2], 0.2f, 1e-6f);
    EXPECT_EQ(set.starter_time[0], 0.0f);
    JOY_press_always(9);
    EXPECT_NEAR(set.starter_time[7], 0.2f, 1e-6f);
    std::memset(set.starter_time, 0, sizeof set.starter_time);
    // Without power neither the code for all engines nor one for a single engine may add starter
    // time.
    g_esys = 0;
    JOY_press_always(1);
    JOY_press_always(2);
    for (float t : set.starter_time) EXPECT_EQ(t, 0.0f);
}

TEST_F(JoyCommands, BrakesSpeedBrakeHeatLightsAndRudder)
{
    flit_struct& f = flt[0];
    JOY_press_one(54);
    EXPECT_EQ(f.l_brake_add, 0.5f);
    JOY_release_one(54);
    EXPECT_EQ(f.l_brake_add, 0.0f);
    JOY_press_one(55);
    EXPECT_EQ(f.r_brake_add, 0.5f);
    JOY_release_one(55);
    EXPECT_EQ(f.r_brake_add, 0.0f);
    // 56 and 57 set the same field, to 0.67 and to 1.0, and both let go to 0.
    JOY_press_one(56);
    EXPECT_EQ(f.parkbrake, 0.67f);
    JOY_release_one(56);
    EXPECT_EQ(f.parkbrake, 0.0f);
    JOY_press_one(57);
    EXPECT_EQ(f.parkbrake, 1.0f);
    JOY_release_one(57);
    EXPECT_EQ(f.parkbrake, 0.0f);

    JOY_press_one(58);
    EXPECT_EQ(f.sbrkrqst, 1.0f);
    JOY_press_one(58);
    EXPECT_EQ(f.sbrkrqst, 0.0f);
    // The speed brake toggle goes by whether anything is requested: a partial 0.3 is retracted to
    // 0, not extended to 1.
    f.sbrkrqst = 0.3f;
    JOY_press_one(58);
    EXPECT_EQ(f.sbrkrqst, 0.0f);

    // Code 16 flips each engine by its own setting rather than following engine 0: 0.7 counts as
    // on and goes to 0, while 0.2 counts as off and goes to 1.
    f.ENGN_heat[0] = 0.7f;
    f.ENGN_heat[1] = 0.2f;
    JOY_press_one(16);
    EXPECT_EQ(f.ENGN_heat[0], 0.0f);
    EXPECT_EQ(f.ENGN_heat[1], 1.0f);
    JOY_press_one(17);
    for (int e = 0; e < 3; ++e) EXPECT_EQ(f.ENGN_heat[e], 1.0f);
    JOY_press_one(18);
    for (int e = 0; e < 3; ++e) EXPECT_EQ(f.ENGN_heat[e], 0.0f);

    JOY_press_one(93);
    EXPECT_EQ(f.lan_lite, 1);
    JOY_press_one(93);
    EXPECT_EQ(f.lan_lite, 0);

    for (int k = 0; k < 5; ++k) JOY_press_always(31);  // 0.3 per second for 0.5 s
    EXPECT_NEAR(mnw.YK_hdng, 0.15f, 1e-6f);
    // 50 steps of 0.03 would take 0.15 down to -1.35, so the value has to stop at its limit of -1.
    for (int k = 0; k < 50; ++k) JOY_press_always(30);
    EXPECT_EQ(mnw.YK_hdng, -1.0f);
}

TEST_F(JoyCommands, EcamPagesOrWarningSuppression)
{
    JOY_press_one(68);
    EXPECT_EQ(set.ECAM_mode, 4) << "wraps below 0";
    JOY_press_one(67);
    EXPECT_EQ(set.ECAM_mode, 0) << "wraps above 4";
    JOY_press_one(67);
    EXPECT_EQ(set.ECAM_mode, 1);
    // With a warning on, the same code leaves the page alone and sets the suppression time
    // instead, to 30 s after the elapsed 500 of SetUp.
    set.ECAM_warning_on = 2;
    JOY_press_one(67);
    EXPECT_EQ(set.ECAM_mode, 1);
    EXPECT_EQ(set.warning_suppression_timeout, 530.0f);
}

TEST_F(JoyCommands, VectorAndSweepRatesOnlyWhereFitted)
{
    flit_struct& f = flt[0];
    // SetUp cleared the aircraft, so neither vectoring nor variable sweep is fitted and the held
    // code must leave both requests at 0.
    JOY_press_always(50);
    EXPECT_EQ(f.vectrqst, 0.0f);
    EXPECT_EQ(f.swdirqst, 0.0f);
    pln[0].vectEQ = 1;
    JOY_press_always(50);
    EXPECT_NEAR(f.vectrqst, 0.8f, 1e-6f) << "8 degrees per second";
    // Engine type 4 selects the faster rate: 0.1 s at 30 degrees per second adds 3 to the 0.8
    // already there.
    pln[0].en_type[0] = 4;
    JOY_press_always(50);
    EXPECT_NEAR(f.vectrqst, 3.8f, 1e-5f) << "30 degrees per second for jets";
    // Ten steps of 3 degrees would go far below zero from 3.8, so the request must stop at 0.
    for (int k = 0; k < 10; ++k) JOY_press_always(49);
    EXPECT_EQ(f.vectrqst, 0.0f);
    EXPECT_EQ(f.swdirqst, 0.0f);
    // One call of 0.1 s gives 0.05, a sweep rate of 0.5 per second.
    pln[0].varsweepEQ[14] = 1;
    JOY_press_always(50);
    EXPECT_NEAR(f.swdirqst, 0.05f, 1e-6f);
}

TEST_F(JoyCommands, PreRotateAndTheHeldPropeller)
{
    flit_struct& f = flt[0];
    set.pre_rotate_level = 1;
    set.pre_rotating = 1;
    f.parkbrake = 1.0f;
    JOY_press_one(79);
    EXPECT_EQ(set.pre_rotate_level, 0);
    EXPECT_EQ(set.pre_rotating, 0);
    EXPECT_EQ(f.parkbrake, 0.0f);
    // The up-call stands for a read with the button not pressed, so the parking brake that the
    // press let off comes back on.
    JOY_release_always(79);
    EXPECT_EQ(f.parkbrake, 1.0f);

    // 80: engine 1's propeller goes back to its setting at the previous up-call
    f.ENGN_prop[1] = 2100.0f;
    JOY_release_always(0);  // any code records the setting
    f.ENGN_prop[1] = 2400.0f;
    JOY_release_always(80);
    EXPECT_EQ(f.ENGN_prop[1], 2100.0f);
    // Code 12 leaves 2500 in place but remembers it. When 80 next runs it therefore replaces 1900
    // with 2500, not with the 2100 remembered earlier.
    f.ENGN_prop[1] = 2500.0f;
    JOY_release_always(12);
    EXPECT_EQ(f.ENGN_prop[1], 2500.0f) << "another code only records";
    f.ENGN_prop[1] = 1900.0f;
    JOY_release_always(80);
    EXPECT_EQ(f.ENGN_prop[1], 2500.0f);
}

// ---------------------------------------------------------------- through the button lines

class JoyLines : public JoyCommands {
protected:
    // The base SetUp runs first, then the stick is centred and read once. That read makes "nothing
    // pressed" the state the next read is compared with; the calls are cleared after it, so a test
    // starts with an empty list. If no stick can be attached, the assertion ends SetUp and the
    // test body does not run.
    void SetUp() override
    {
        JoyCommands::SetUp();
        ASSERT_TRUE(joykit::attach()) << "SDL made no virtual joystick";
        joykit::plain_settings();
        joykit::centre_all();
        read();
        g_calls.clear();
    }
    // One pass over the stick with commands enabled by the last argument, 1. The axis results are
    // thrown away, since these tests look at what the commands did.
    static void read()
    {
        float out[12] = {}, raw[15] = {};
        JOY_get(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5], &out[6], &out[7], &out[8], &out[9],
                &out[10], &out[11], raw, 1);
    }
};

TEST_F(JoyLines, HeldPressedAndReleasedThroughTheStick)
{
    // hat right (line 3) carries 35, button 0 of stick 1 (line 63) carries 33
    mnw.joy_BUTN_use[3] = 35;
    mnw.joy_BUTN_use[63] = 33;
    con.view_type = 618;
    joykit::pov(0, 9000);
    read();
    read();
    read();
    EXPECT_EQ(g_calls, (calls{call("key", 1, 0x7C00), call("key", 1, 0x7C00), call("key", 1, 0x7C00)}));
    // The hat must be seen centred by a read before the view changes. Without it the next
    // deflection would count as still held and the press expected below would not come.
    joykit::pov(0, PLAT_JOY_POV_CENTRED);
    read();
    con.view_type = 600;
    g_calls.clear();
    joykit::pov(0, 9000);
    read();
    read();
    EXPECT_EQ(g_calls, calls{key_of(77)}) << "once, on the press";

    g_calls.clear();
    // Two reads in each position: the second finds no change and must add nothing, which leaves
    // one call for the press and one for the release.
    joykit::button(1, 0, 1);
    read();
    read();
    joykit::button(1, 0, 0);
    read();
    read();
    EXPECT_EQ(g_calls, (calls{call("menu", 602, 0), call("menu", 600, 0)}));
    joykit::pov(0, PLAT_JOY_POV_CENTRED);
}

TEST_F(JoyLines, NoCommandsWhenOnlyReading)
{
    mnw.joy_BUTN_use[31] = 54;
    joykit::button(0, 0, 1);
    float out[12] = {}, raw[15] = {};
    // The last argument 0 reads without running commands, yet the line states are still
    // remembered. The button is thus already down for the next read, and it takes a release and a
    // new press, each seen by a read, to run the command.
    JOY_get(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5], &out[6], &out[7], &out[8], &out[9], &out[10],
            &out[11], raw, 0);
    EXPECT_EQ(flt[0].l_brake_add, 0.0f);
    read();
    EXPECT_EQ(flt[0].l_brake_add, 0.0f) << "the press was seen by the read before";
    joykit::button(0, 0, 0);
    read();
    joykit::button(0, 0, 1);
    read();
    EXPECT_EQ(flt[0].l_brake_add, 0.5f);
    joykit::button(0, 0, 0);
    read();
    EXPECT_EQ(flt[0].l_brake_add, 0.0f);
}

TEST_F(JoyLines, HelicopterCollectiveOnLines29To31)
{
    pln[0].prop_type[0] = 3;
    // Below 1.0 on purpose, so that the upper stop reached further down can be told from a plain
    // full throttle.
    pln[0].throtmax_FWD = 0.9f;
    mnw.eq_FLcollec = 1;
    // the lines also carry commands that must not run
    mnw.joy_BUTN_use[29] = 54;
    mnw.joy_BUTN_use[30] = 55;
    mnw.joy_BUTN_use[31] = 58;
    flit_struct& f = flt[0];
    f.ENGN_thro[0] = 0.5f;
    joykit::button(0, 2, 1);  // line 29: up
    read();
    read();
    read();
    EXPECT_NEAR(f.ENGN_thro[0], 0.6f, 1e-6f) << "one step per press, however long it is held";
    joykit::button(0, 0, 1);  // line 31 with 29: to the stop
    read();
    EXPECT_EQ(f.ENGN_thro[0], 0.9f);
    joykit::button(0, 2, 0);
    joykit::button(0, 1, 1);  // line 30 with 31: closed
    read();
    EXPECT_EQ(f.ENGN_thro[0], 0.0f);
    joykit::button(0, 0, 0);
    joykit::button(0, 1, 0);
    read();
    f.ENGN_thro[0] = 0.5f;
    joykit::button(0, 1, 1);  // line 30 alone: down
    read();
    EXPECT_NEAR(f.ENGN_thro[0], 0.4f, 1e-6f);
    joykit::button(0, 1, 0);
    read();
    // Commands 54, 55 and 58 assigned to these lines would have left their mark in the two brakes
    // or the speed brake request.
    EXPECT_EQ(f.l_brake_add, 0.0f);
    EXPECT_EQ(f.r_brake_add, 0.0f);
    EXPECT_EQ(f.sbrkrqst, 0.0f);

    mnw.eq_FLcollec = 0;  // without the collective the lines are ordinary
    joykit::button(0, 2, 1);
    read();
    EXPECT_EQ(f.l_brake_add, 0.5f);
    joykit::button(0, 2, 0);
    read();
}

TEST_F(JoyLines, ConsoleTakesOverTheControlsAndItsLinesRunCommands)
{
    struct row { int32_t fun, app; bool takes; };
    // In these rows 0 and 11 do not take the controls over, in either field. One field with
    // another value is enough, as 11 with 2 shows.
    const row rows[] = {{0, 0, false}, {11, 0, false}, {0, 11, false}, {3, 0, true}, {0, 1, true}, {11, 2, true}};
    mnw.joy_AXIS_use[0] = 4;
    mnw.joy_BUTN_use[31] = 55;  // the stick's button 0
    mnw.joy_BUTN_use[2] = 54;   // a console line
    for (const row& r : rows) {
        mnw.eq_cirrusII_fun = r.fun;
        mnw.eq_cirrusII_app = r.app;
        EXPECT_EQ(JOY_console_takes_over(), r.takes ? 1 : 0) << r.fun << " " << r.app;
        mnw.has_joy = 0;  // only the console may run commands
        flt[0].l_brake_add = flt[0].r_brake_add = 0.0f;
        joykit::axis(0, 0, 65535);
        joykit::button(0, 0, 1);
        console_presses_line_2();
        float out[12], raw[15];
        // Marker values: an entry that still holds -3 or -4 after the call was not written, which
        // tells "left alone" from "cleared to 0".
        for (float& o : out) o = -3.0f;
        for (float& v : raw) v = -4.0f;
        JOY_get(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5], &out[6], &out[7], &out[8], &out[9],
                &out[10], &out[11], raw, 1);
        EXPECT_EQ(out[3], -3.0f) << "no stick read";
        EXPECT_EQ(flt[0].r_brake_add, 0.0f) << "the stick's lines are not read";
        if (r.takes) {
            EXPECT_EQ(raw[0], -4.0f) << "the raw axes are left as they were";
            EXPECT_EQ(flt[0].l_brake_add, 0.5f) << "the console's line runs its command";
        } else {
            EXPECT_EQ(raw[0], 0.0f) << "cleared, not read without a stick";
            EXPECT_EQ(flt[0].l_brake_add, 0.0f) << "no stick and no console: no command";
        }
        joykit::button(0, 0, 0);
        read();
        EXPECT_EQ(flt[0].l_brake_add, 0.0f);
    }
    // held over two reads the console's line acts as a stick's would
    mnw.eq_cirrusII_fun = 4;
    mnw.has_joy = 0;
    // One message sets the line for a single read. The first read sees it as a press, giving 0.5;
    // the second finds no message, takes the line as released and lets the brake go.
    console_presses_line_2();
    read();
    EXPECT_EQ(flt[0].l_brake_add, 0.5f);
    read();
    EXPECT_EQ(flt[0].l_brake_add, 0.0f);
    // The console is switched off and its port closed, so that later tests do not find the
    // controls taken over.
    mnw.eq_cirrusII_fun = 0;
    close_hardware_out(0);
}
