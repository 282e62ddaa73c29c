// The panel's continuous controls in the shell's window: throttles with
// their reversers, the group grab, the helicopter's pitch lever, the speed
// brake's stops, the flap detents, the trim wheels (click, hold, commands,
// limits and their turning), the rheostat knobs; and the small controls:
// angle-of-attack needle and cue, thrusters by panel and joystick, the
// pressurisation selectors and the mutes.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "GENWRLD.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UPDATE_controls.h"
#include "P_UTILS.h"
#include "panel_start.h"
#include "panelkit.h"
#include "shellkit.h"

using namespace panelkit;

namespace {

// The point handed to panel_at_rest. The group grab test builds absolute pixels from it, because
// the centre lines in con are window positions and not slot offsets.
const float k_ox = 400.0f, k_oy = 300.0f;

// Each test writes the mouse state into mnw, calls an update function directly and then reads the
// globals or the captured drawing. No event loop runs, so one update call stands for one frame.
class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        init_con_constants();
        panel_at_rest(k_ox, k_oy);
        pln[0].num_engines = 1;
        pln[0].throtmax_FWD = 1.0f;
        pln[0].throtmax_REV = 0.5f;
        // The centre lines of the lever groups go far off the window, so a mouse at a slot's
        // middle moves that lever alone. The group grab test brings the throttle line back.
        con.thro_x_ctr = con.prop_x_ctr = con.mixt_x_ctr = con.heat_x_ctr = con.cowl_x_ctr = 10000.0f;
        // The expected steps are a rate times this 0.05-s frame: 0.1 per second of trim gives
        // 0.005 a call, and 500 ft/s of decision height gives 25 ft.
        mnw.prd = 0.05f;
        mnw.elapsed_time = 100.0f;
        // The wheels' phases are global and would otherwise carry over from the test before, while
        // the turning test counts from phase 0.
        for (trim_wheel_anim& a : trim_anim) a = trim_wheel_anim{};
    }
    void TearDown() override
    {
        // The mouse flags and the slot origin are globals too, so a press left set would reach
        // whatever runs next.
        mnw.win_x = mnw.win_y = 0.0f;
        release();
    }
    static void release() { mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0; }
    // x and y are offsets from the slot origin in panel units, scaled by ins_size. The result is
    // absolute, so moving win_x afterwards changes the offset the slot sees.
    static void at(float x, float y)
    {
        mnw.mx = mnw.win_x + x * ins_size;
        mnw.my = mnw.win_y + y * ins_size;
    }
    // The first frame of a press: clicked and dragging together, delay not yet passed. Nothing
    // here clears the flags, so a further update call sees a new click unless hold or release
    // comes between.
    static void click(float x, float y)
    {
        at(x, y);
        mnw.mouse_clicked = mnw.now_dragging = 1;
        mnw.delay_dragging = 0;
    }
    // held, past the 0.5-s delay or not
    static void hold(float x, float y, bool delayed)
    {
        at(x, y);
        mnw.mouse_clicked = 0;
        mnw.now_dragging = 1;
        mnw.delay_dragging = delayed ? 1 : 0;
    }
    // ins_type selects the control and must be set before update_econs; e is the engine, and dely
    // the slot's length, 100 by default.
    static void lever(int t, int e, float dely = 100.0f)
    {
        ins_type = t;
        update_econs(e, dely);
    }
    // Compares shape by shape in drawing order, so the same shapes in another order differ.
    // Corners may be 0.02 off, while s and t must agree to 1e-5, which tells one sprite state from
    // another. Two empty lists are equal.
    static bool same(const std::vector<shape>& a, const std::vector<shape>& b)
    {
        if (a.size() != b.size()) return false;
        for (size_t k = 0; k < a.size(); ++k) {
            if (a[k].c.size() != b[k].c.size()) return false;
            for (size_t i = 0; i < a[k].c.size(); ++i)
                if (std::fabs(a[k].c[i].x - b[k].c[i].x) > 0.02f || std::fabs(a[k].c[i].y - b[k].c[i].y) > 0.02f ||
                    std::fabs(a[k].c[i].s - b[k].c[i].s) > 1e-5f || std::fabs(a[k].c[i].t - b[k].c[i].t) > 1e-5f)
                    return false;
        }
        return true;
    }
    // The expected picture comes from the program's own plotting routine, so a match proves
    // position and state, not the artwork. It leaves ins_type at t, which matters to the next
    // update call.
    static std::vector<shape> handle(int t, float x, float y, int state)
    {
        ins_type = t;
        return capture([&] { plot_INS_handle(x, y, state); });
    }
    // Draws at offset (0, 0) with ins_type as it stands, so the caller sets the type first.
    static std::vector<shape> needle(float angle, int kind)
    {
        return capture([&] { plot_INS_needle(0.0f, 0.0f, angle, kind); });
    }
};

// A 100-pixel slot: half travel 45, the reverse zone below -22.5.
TEST_F(Controls, ReverserDeploysAfterAHoldLowAndStowsHigh)
{
    pln[0].revthrust_eq[0] = 1;
    click(0.0f, -40.0f);
    lever(48, 0);
    EXPECT_EQ(flt[0].ENGN_rev_rat[0], 0.0f) << "a click alone does not deploy";
    EXPECT_EQ(flt[0].ENGN_thro[0], 0.0f) << "stowed: the lower quarter is idle";
    hold(0.0f, -40.0f, true);
    lever(48, 0);
    EXPECT_EQ(flt[0].ENGN_rev_rat[0], 1.0f);
    // One more frame with the reverser already out, before the throttle is read. At -40 the lever
    // is 17.5 into the 22.5 of reverse travel, and full reverse is 0.5, so about 0.389 is
    // expected.
    lever(48, 0);
    EXPECT_NEAR(flt[0].ENGN_thro[0], 0.5f * 17.5f / 22.5f, 1e-5f) << "idle at -22.5 to full reverse at -45";
    hold(0.0f, 40.0f, false);
    lever(48, 0);
    EXPECT_EQ(flt[0].ENGN_rev_rat[0], 1.0f) << "not before the delay";
    hold(0.0f, 40.0f, true);
    lever(48, 0);
    EXPECT_EQ(flt[0].ENGN_rev_rat[0], 0.0f);
    lever(48, 0);
    // From idle at -22.5 up to 40 is 62.5 of the 67.5 units of forward travel, about 0.926.
    EXPECT_NEAR(flt[0].ENGN_thro[0], 62.5f / 67.5f, 1e-5f) << "forward over the upper three quarters";
    // the handle shows the value from before the frame's mouse
    release();
    // The lever formula turned round: a throttle of 0.926 gives y = 40, where the mouse last held
    // it. The release above keeps this frame from moving it again.
    const float y = 45.0f - 67.5f * (1.0f - flt[0].ENGN_thro[0]);
    const auto q = capture([] { lever(48, 0); });
    EXPECT_TRUE(same(q, handle(48, 0.0f, y, 0)));
}

TEST_F(Controls, GroupGrabMovesEveryThrottleAndCopiesTheReverser)
{
    pln[0].num_engines = 2;
    pln[0].revthrust_eq[0] = pln[0].revthrust_eq[1] = 1;
    // Engine 1 starts with its reverser out and another throttle, so equal values at the end can
    // only come from the group grab.
    flt[0].ENGN_rev_rat[1] = 1.0f;
    flt[0].ENGN_thro[1] = 0.3f;
    con.thro_x_ctr = k_ox + 0.7f;  // the centre line, truncated to the pixel
    hold(0.0f, 20.0f, false);
    const float mx = mnw.mx, my = mnw.my;
    for (int e = 0; e < 2; ++e) {
        // The slots lie 20 pixels either side of the centre line while the mouse stays on it, so
        // neither lever is under the mouse itself.
        mnw.win_x = k_ox + (e == 0 ? -20.0f : 20.0f);
        mnw.mx = mx;
        mnw.my = my;
        lever(48, e);
    }
    // The mouse at 20 is 42.5 above the idle point at -22.5, about 0.63 of full throttle for both
    // engines.
    const float expect = 42.5f / 67.5f;
    EXPECT_NEAR(flt[0].ENGN_thro[0], expect, 1e-5f);
    EXPECT_NEAR(flt[0].ENGN_thro[1], expect, 1e-5f);
    EXPECT_EQ(flt[0].ENGN_rev_rat[1], 0.0f) << "engine 0's stowed reverser copied";
    // off the centre line and off both levers nothing moves
    flt[0].ENGN_thro[0] = flt[0].ENGN_thro[1] = 0.1f;
    mnw.win_x = k_ox - 20.0f;
    // 12 pixels right of the centre line and 32 right of engine 0's slot, so neither the group
    // grab nor the single lever applies.
    mnw.mx = k_ox + 12.0f;
    lever(48, 0);
    EXPECT_EQ(flt[0].ENGN_thro[0], 0.1f);
}

TEST_F(Controls, HelicopterThrottleSetsMainRotorPitch)
{
    pln[0].ac_type = 1;
    pln[0].minpitch[0] = 2.0f;
    pln[0].maxpitch[0] = 14.0f;
    flt[0].ENGN_thro[0] = 0.7f;
    // The sense is reversed from a throttle: the top of the travel gives the least pitch, 2
    // degrees, and the bottom the most, 14. ENGN_thro must stay at 0.7 throughout.
    hold(0.0f, 45.0f, false);
    lever(48, 0);
    EXPECT_FLOAT_EQ(flt[0].POINT_pitch_deg[0], 2.0f);
    hold(0.0f, -45.0f, false);
    lever(48, 0);
    EXPECT_FLOAT_EQ(flt[0].POINT_pitch_deg[0], 14.0f);
    EXPECT_EQ(flt[0].ENGN_thro[0], 0.7f);
    // the vernier lever's travel lies below the slot origin
    pln[0].ac_type = 0;
    // The travel runs from -95 for idle to -5 for full, 90 units on a 100-pixel slot, with no
    // reverse zone.
    hold(0.0f, -95.0f, false);
    lever(47, 0);
    EXPECT_FLOAT_EQ(flt[0].ENGN_thro[0], 0.0f);
    hold(0.0f, -5.0f, false);
    lever(47, 0);
    EXPECT_FLOAT_EQ(flt[0].ENGN_thro[0], 1.0f);
}

// The speed brake: top 37 (-0.5) to bottom -17 (1.0) on a 100-pixel slot.
TEST_F(Controls, SpeedBrakeStops)
{
    // The inverse of the lever's scale: -0.5 gives 37, 0 gives 19 and 1 gives -17.
    auto y_of = [](float v) { return 37.0f - (v + 0.5f) / 1.5f * 54.0f; };
    struct row { int engines, armable; float mouse, expect; };
    // With an engine the request goes to the nearest half: 0.3 to 0.5, 0.2 to 0, 0.8 to 1. Below
    // zero, -0.4 reaches the armed stop at -0.5 only when armable, else 0. Without engines 0.3 and
    // -0.4 pass unchanged.
    const row rows[] = {
        {1, 0, 0.3f, 0.5f}, {1, 0, 0.2f, 0.0f},   {1, 0, 0.8f, 1.0f},  {1, 0, -0.4f, 0.0f},
        {1, 1, -0.4f, -0.5f}, {1, 1, -0.2f, 0.0f}, {0, 0, 0.3f, 0.3f}, {0, 1, -0.4f, -0.4f},
    };
    for (const row& r : rows) {
        pln[0].num_engines = r.engines;
        pln[0].autosbrkEQ = r.armable;
        hold(0.0f, y_of(r.mouse), false);
        lever(56, 0);
        EXPECT_NEAR(flt[0].sbrkrqst, r.expect, 1e-4f) << r.engines << " " << r.armable << " " << r.mouse;
    }
}

TEST_F(Controls, FlapLeverRestsOnADetent)
{
    const float dn[4] = {0.0f, 10.0f, 20.0f, 40.0f};  // ratios 0, 0.25, 0.5, 1
    std::memcpy(pln[0].flap_dn, dn, sizeof dn);
    // Three detents mean four resting angles, since the one at 0 is not counted.
    pln[0].flap_detents = 3;
    ins_type = 62;
    struct row { float req, expect; };
    // 0.125 lies midway between 0 and 0.25 and goes to the lower one, while 0.13 already goes up.
    // 0.74 is 0.24 from 0.5 but 0.26 from 1, so it drops back.
    const row rows[] = {{0.125f, 0.0f}, {0.13f, 0.25f}, {0.3f, 0.25f}, {0.74f, 0.5f}, {0.8f, 1.0f}};
    for (const row& r : rows) {
        hold(0.0f, 28.0f - 56.0f * r.req, false);  // the lever's height for the request
        // The lever is drawn on its detent in the same call, unlike the throttle handle, which
        // lags by one frame.
        const auto q = capture([] { update_flaps(); });
        EXPECT_FLOAT_EQ(flt[0].flaprqst, r.expect) << r.req;
        EXPECT_TRUE(same(q, handle(62, 0.0f, 28.0f - 56.0f * r.expect, 0))) << r.req;
    }
    release();
    flt[0].flaprqst = 0.3f;  // written from elsewhere: snapped in the next call
    update_flaps();
    EXPECT_FLOAT_EQ(flt[0].flaprqst, 0.25f);
    // With every angle at 15 there is no span to divide by. The request left at 0.25 must still
    // come out as a finite ratio, 0.5.
    for (float& d : pln[0].flap_dn) d = 15.0f;
    update_flaps();
    EXPECT_FLOAT_EQ(flt[0].flaprqst, 0.5f) << "equal first and last angles";
    // the indicator: 32 units at 0 down to -24 at 1
    flt[0].flaprat = 0.5f;
    ins_type = 65;
    EXPECT_TRUE(same(capture([] { update_flaps(); }), handle(65, 0.0f, 4.0f, 0)));
}

TEST_F(Controls, TrimWheelsClickHoldAndCommands)
{
    ins_type = 66;
    click(0.0f, -15.0f);  // the +1 button
    update_trims(-1);
    EXPECT_FLOAT_EQ(flt[0].elv_trim, 0.1f * 0.05f);
    hold(0.0f, -15.0f, false);
    update_trims(-1);
    EXPECT_FLOAT_EQ(flt[0].elv_trim, 0.005f) << "held, not yet past the delay";
    // Ten frames of 0.005 on top of the first click's 0.005 make 0.055.
    hold(0.0f, -15.0f, true);
    for (int k = 0; k < 10; ++k) update_trims(-1);
    EXPECT_NEAR(flt[0].elv_trim, 0.055f, 1e-5f) << "0.1 per second";
    click(0.0f, 15.0f);
    update_trims(-1);
    EXPECT_NEAR(flt[0].elv_trim, 0.05f, 1e-5f);
    // commands: rotor 0..1, rudder and aileron 0.2 per second
    for (int k = 0; k < 150; ++k) update_trims(22);
    EXPECT_EQ(flt[0].rot_trim, 1.0f);
    // A command leaves ins_type at the trim's own control, so set it again before drawing anything
    // else.
    EXPECT_EQ(ins_type, 72);
    for (int k = 0; k < 150; ++k) update_trims(23);
    EXPECT_EQ(flt[0].rot_trim, 0.0f);
    update_trims(24);
    EXPECT_FLOAT_EQ(flt[0].rud_trim, -0.01f);
    update_trims(29);
    EXPECT_FLOAT_EQ(flt[0].ail_trim, 0.01f);
    // At 0.01 a frame, going from 0.01 to -1 takes 101 frames; the other 49 check that the limit
    // holds exactly.
    for (int k = 0; k < 150; ++k) update_trims(27);
    EXPECT_EQ(flt[0].ail_trim, -1.0f);
    const flit_struct before = flt[0];
    // Codes without a trim action, some between valid ones and some far outside, must leave all
    // four trims bit for bit the same.
    for (int code : {25, 28, 0, 19, 30, -2, 1000}) update_trims(code);
    EXPECT_EQ(flt[0].elv_trim, before.elv_trim);
    EXPECT_EQ(flt[0].rud_trim, before.rud_trim);
    EXPECT_EQ(flt[0].ail_trim, before.ail_trim);
    EXPECT_EQ(flt[0].rot_trim, before.rot_trim);
    // the indicators
    flt[0].elv_trim = 0.5f;
    ins_type = 67;
    release();
    EXPECT_TRUE(same(capture([] { update_trims(-1); }), handle(67, 6.0f, -10.0f, 0)));
    // Rotor trim runs 0..1, so 0.25 is halfway from its centre to its low end and is drawn 10
    // above the middle, the mirror of elevator trim 0.5.
    flt[0].rot_trim = 0.25f;
    ins_type = 73;
    EXPECT_TRUE(same(capture([] { update_trims(-1); }), handle(73, 6.0f, 10.0f, 0)));
}

// One command turns the wheel 5 x prd of a phase per frame for half a
// second: two sprites and the bare face in turn, 5/3 cycles a second.
TEST_F(Controls, TrimWheelTurnsUntilHalfASecondAfterTheLastMove)
{
    release();
    update_trims(21);  // elevator -1: the phase grows
    EXPECT_TRUE(capture([] { update_trims(21); }).empty()) << "a command draws nothing";
    ins_type = 66;
    // The two commands above bring the phase to 0.5. Each frame draws the phase as it stood before
    // adding 0.25: sprite 0 below 1, sprite 1 below 2, nothing from 2 on.
    const int expect[] = {0, 0, 1, 1, 1, 1, -1, -1};  // phases 0.5 .. 2.25, then past 2
    for (int k = 0; k < 8; ++k) {
        mnw.elapsed_time = 100.0f + 0.05f * float(k + 1);
        const auto q = capture([] { update_trims(-1); });
        if (expect[k] < 0) EXPECT_TRUE(q.empty()) << k;
        else EXPECT_TRUE(same(q, handle(66, -2.0f, 0.0f, expect[k]))) << k;
    }
    // A full second after the last command, well past the half second of turning. The phase after
    // this call is the reference for the next.
    mnw.elapsed_time = 101.0f;
    update_trims(-1);
    const float stopped = trim_anim[0].phase_rot;
    mnw.elapsed_time = 101.05f;
    update_trims(-1);
    EXPECT_EQ(trim_anim[0].phase_rot, stopped) << "still half a second after the last move";
    // the rudder turns the other way for -1
    update_trims(24);
    // 5 x 0.05 is 0.25 of a phase per frame. The elevator's -1 turned its wheel by +0.25, and a
    // rudder command must not touch that wheel.
    EXPECT_FLOAT_EQ(trim_anim[1].del_rot, -0.25f);
    EXPECT_FLOAT_EQ(trim_anim[0].del_rot, 0.25f);
}

TEST_F(Controls, Rheostats)
{
    // One click and one call, so each use is a single step: up at the upper right, down at the
    // lower left.
    auto knob = [](int t, float x, float y) {
        ins_type = t;
        click(x, y);
        update_rhe();
    };
    set.HUD_brightness = 0.5f;
    knob(40, 5.0f, 5.0f);
    EXPECT_FLOAT_EQ(set.HUD_brightness, 1.0f) << "the HUD knob jumps";
    knob(40, -5.0f, -5.0f);
    EXPECT_FLOAT_EQ(set.HUD_brightness, 0.1f);
    nav.card_hdg[2] = 10.0f;
    knob(44, 5.0f, 5.0f);
    EXPECT_FLOAT_EQ(nav.card_hdg[2], 9.0f) << "ADF cards turn the other way";
    // One degree down from 0.5 wraps to 359.5, and one up from 359.5 wraps to 0.5 for the course
    // below.
    nav.card_hdg[2] = 0.5f;
    knob(44, 5.0f, 5.0f);
    EXPECT_FLOAT_EQ(nav.card_hdg[2], 359.5f);
    nav.obs[1] = 359.5f;
    knob(43, 5.0f, 5.0f);
    EXPECT_FLOAT_EQ(nav.obs[1], 0.5f);
    nav.hsi_sel = 2;
    nav.obs[4] = 90.0f;
    knob(375, 5.0f, 5.0f);
    EXPECT_FLOAT_EQ(nav.obs[4], 91.0f) << "the GPS course";
    nav.baro_set = 34.995f;
    knob(41, 5.0f, 5.0f);
    EXPECT_FLOAT_EQ(nav.baro_set, 35.0f);
    // decision height held: 100 ft/s below 500 ft, 500 ft/s above
    ins_type = 46;
    nav.radalt_dh = 200.0f;
    hold(5.0f, 5.0f, true);
    update_rhe();
    EXPECT_FLOAT_EQ(nav.radalt_dh, 205.0f);
    nav.radalt_dh = 600.0f;
    update_rhe();
    EXPECT_FLOAT_EQ(nav.radalt_dh, 625.0f);
    // A 25-ft step would reach 2515, so this checks the upper limit of 2500.
    nav.radalt_dh = 2490.0f;
    update_rhe();
    EXPECT_FLOAT_EQ(nav.radalt_dh, 2500.0f);
}

TEST_F(Controls, AngleOfAttackNeedleAndCue)
{
    ins_type = 378;
    flt[0].v = 0.5f;
    flt[0].Alph = 8.0f;
    EXPECT_TRUE(same(capture([] { update_AOA(); }), needle(90.0f - 6.0f * 2.0f, 50))) << "a quarter of alpha";
    flt[0].v = 0.0f;
    EXPECT_TRUE(same(capture([] { update_AOA(); }), needle(90.0f, 50)));
    flt[0].v = 30.0f;
    // 40 degrees would put the needle at -150. It stops at -90, the place for 30 degrees, at 6
    // degrees of needle per degree of alpha.
    flt[0].Alph = 40.0f;
    EXPECT_TRUE(same(capture([] { update_AOA(); }), needle(-90.0f, 50)));

    ins_type = 437;
    pln[0].est_Vs = 25.0f;  // m/s, 48.6 kt
    pln[0].stall_warn_alpha = 15.0f;  // optimum 9
    flt[0].v_ind = 60.0f;
    struct row { float alpha; bool up, on, down; };
    // The optimum is 9. At 1.5 degrees either side of it, 10.5 and 7.5, two cues show together; at
    // 3 or more only the outer one does.
    const row rows[] = {{12.0f, true, false, false}, {9.0f, false, true, false}, {10.5f, true, true, false},
                        {7.5f, false, true, true},   {5.0f, false, false, true}};
    for (const row& r : rows) {
        flt[0].Alph = r.alpha;
        std::vector<shape> expect;
        // The cues are added top to bottom because same compares in drawing order.
        if (r.up) for (const shape& s : handle(437, 0.0f, 19.0f, 0)) expect.push_back(s);
        if (r.on) for (const shape& s : handle(437, 0.0f, 0.0f, 1)) expect.push_back(s);
        if (r.down) for (const shape& s : handle(437, 0.0f, -19.0f, 2)) expect.push_back(s);
        ins_type = 437;
        EXPECT_TRUE(same(capture([] { update_AOA(); }), expect)) << r.alpha;
    }
    // Twice 48.6 kt is 97.2, so 100 is just above. Alpha is still 5 from the last row, which did
    // light a cue, so the speed alone blanks the display.
    flt[0].v_ind = 100.0f;  // above twice the stall speed
    EXPECT_TRUE(capture([] { update_AOA(); }).empty());
}

TEST_F(Controls, ThrustersFireWhileHeldPlusTwoFrames)
{
    ins_type = 0;  // no slot needed
    const float t0 = 100.0f;
    for (int k = 0; k <= 60; ++k) {  // 3 s of frames
        mnw.elapsed_time = t0 + 0.05f * float(k);
        // Each call sets the end to the present time plus two frames and does not add up: after
        // the last one, at 103 s, it is 103.1.
        update_rocket(0, 382, 2.0f * mnw.prd);
    }
    EXPECT_EQ(flt[0].rocket_mode, 382);
    EXPECT_NEAR(flt[0].rocket_timeout - t0, 3.0f + 2.0f * 0.05f, 1e-4f);
    const float keep = flt[0].rocket_timeout;
    // An index of 8 or -1, or a code of 379 or 386, must change neither the timeout nor the mode.
    update_rocket(8, 382, 1.0f);
    update_rocket(-1, 382, 1.0f);
    update_rocket(0, 379, 1.0f);
    update_rocket(0, 386, 1.0f);
    EXPECT_EQ(flt[0].rocket_timeout, keep);
    EXPECT_EQ(flt[0].rocket_mode, 382);
    // the panel's button: while the mouse holds it
    ins_type = 384;
    release();
    // A code of -1 asks for the panel's button. Unpressed, it leaves the mode alone; held, it
    // fires the mode equal to ins_type.
    update_rocket(0, -1, 0.1f);
    EXPECT_EQ(flt[0].rocket_mode, 382);
    hold(11.0f, -11.0f, false);
    update_rocket(0, -1, 0.1f);
    EXPECT_EQ(flt[0].rocket_mode, 384);
    EXPECT_FLOAT_EQ(flt[0].rocket_timeout, mnw.elapsed_time + 0.1f);
}

TEST_F(Controls, CabinPressureSelectorsAndGauges)
{
    ins_type = 418;
    set.cabin_altitude_set_m_msl = 0.0f;
    hold(-5.0f, -24.0f, true);  // the lower left of the knob at (0, -19)
    update_cabin_press();
    EXPECT_EQ(set.cabin_altitude_set_m_msl, 0.0f);
    // Starts 10 ft under the top, so ten frames of turning up must end exactly at 12500 ft.
    set.cabin_altitude_set_m_msl = 12490.0f * con.fttomtrs;
    hold(5.0f, -14.0f, true);
    for (int k = 0; k < 10; ++k) update_cabin_press();
    EXPECT_FLOAT_EQ(set.cabin_altitude_set_m_msl, 12500.0f * con.fttomtrs);
    release();
    // no pressure difference: the highest altitude is the cabin's
    set.cabin_altitude_set_m_msl = 8000.0f * con.fttomtrs;
    update_cabin_press();
    EXPECT_NEAR(set.max_allowable_altitude, 8000.0f * con.fttomtrs, 1.0f);
    // 8 psi: the altitude whose standard density is the cabin's less 8 psi
    // as a share of sea-level pressure
    pln[0].max_press_diff = 8.0f * 6894.757f;
    update_cabin_press();
    // 8 psi is about 55158 Pa, 0.544 of sea-level pressure. That share of sea-level density comes
    // off the density at the cabin's altitude, and the hull may climb until the outside air is
    // that thin.
    const float target = find_standard_rho(8000.0f * con.fttomtrs) - con.rhoSL * pln[0].max_press_diff / 101325.0f;
    EXPECT_GT(set.max_allowable_altitude, 10000.0f);
    EXPECT_NEAR(find_standard_rho(set.max_allowable_altitude), target, 0.02f * target);
    // a hull holding more than the cabin's pressure: a finite height
    pln[0].max_press_diff = 2.0e6f;
    update_cabin_press();
    EXPECT_TRUE(std::isfinite(set.max_allowable_altitude));
    EXPECT_GE(set.max_allowable_altitude, 0.0f);
    EXPECT_LE(set.max_allowable_altitude, 100000.0f);

    // the rate selector: 250..2500 ft/min over -135..135 degrees
    ins_type = 419;
    // 1375 is the middle of 250 and 2500, so the needle points to 0 degrees.
    set.cabin_vvi_set_m_msec = 1375.0f * con.fpmtomsc;
    EXPECT_TRUE(same(capture([] { update_cabin_press(); }), needle(0.0f, 67)));
    // Below the range: the needle rests at its lower end and the stored rate itself is raised to
    // 250 ft/min.
    set.cabin_vvi_set_m_msec = 0.0f;
    EXPECT_TRUE(same(capture([] { update_cabin_press(); }), needle(-135.0f, 67)));
    EXPECT_FLOAT_EQ(set.cabin_vvi_set_m_msec, 250.0f * con.fpmtomsc);
    // the cabin gauges borrow the indicated values for one call
    flt[0].h_ind = 3000.0f;
    flt[0].vh_ind = 4.0f;
    // The cabin values differ from the indicated ones set above, so a gauge that failed to put
    // them back would show in the checks.
    set.cabin_altitude_actual_m_msl = 1500.0f;
    set.cabin_vvi_actual_m_msec = -2.0f;
    ins_type = 420;
    update_cabin_press();
    ins_type = 421;
    update_cabin_press();
    EXPECT_EQ(flt[0].h_ind, 3000.0f);
    EXPECT_EQ(flt[0].vh_ind, 4.0f);
}

TEST_F(Controls, MuteButtons)
{
    nav.beacon_aud = nav.gear_horn = 1;
    click(11.0f, 0.0f);
    update_beacon_mute();
    EXPECT_EQ(nav.beacon_aud, 1) << "outside the button";
    // (9, 9) is about 12.7 from the centre, farther than the (11, 0) that missed, so the button is
    // tested as a square and not a circle.
    click(9.0f, 9.0f);
    update_beacon_mute();
    EXPECT_EQ(nav.beacon_aud, 0);
    EXPECT_EQ(nav.gear_horn, 1);
    // The click is still set from above, so the gear mute answers the same press; the beacon's
    // routine had left the horn on.
    update_gear_mute();
    EXPECT_EQ(nav.gear_horn, 0);
}

}  // namespace
