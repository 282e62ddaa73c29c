// The panel's switches, buttons and selectors (update_dashbool), by command
// and by mouse in the shell's window: commands flip exactly the named
// switch once and draw nothing; selectors, the fuel selectors' orders, the
// firing rate and the shared weapons position; the turbine's starter key;
// gear handles, lights and the parking brake; bad engine and gear indices.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UTILS.h"
#include "panel_start.h"
#include "panelkit.h"
#include "shellkit.h"

using namespace panelkit;

namespace {

// Sounds started, recorded as play_buffer is called.
struct played_sound { int en, loop; float frq, vol; };
std::vector<played_sound> played;
void record_play(int en, int loop, float frq, float vol) { played.push_back({en, loop, frq, vol}); }

template <class T> std::vector<unsigned char> bytes(const T& r)
{
    std::vector<unsigned char> b(sizeof r);
    std::memcpy(b.data(), static_cast<const void*>(&r), sizeof r);
    return b;
}

const float k_ox = 400.0f, k_oy = 300.0f;

class Switches : public ::testing::Test {
protected:
    static void SetUpTestSuite() { snd_watch.play = record_play; }
    static void TearDownTestSuite() { snd_watch.play = nullptr; }
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        init_con_constants();
        panel_at_rest(k_ox, k_oy);
        pln[0].num_engines = 4;
        set.battery_on = set.gear_handle = 0;
        for (int e = 0; e < FLT_ENGN_DIM; ++e) {
            set.fadec_on[e] = set.idle_speed[e] = set.magnetos[e] = 0;
            set.starter_time[e] = 0.0f;
        }
        mnw.prd = 0.05f;
        mnw.elapsed_time = 100.0f;
        played.clear();
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        release();
    }
    static void release() { mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0; }
    // a click at (x, y) units from the slot centre in this frame
    static void click(float x, float y)
    {
        mnw.mx = k_ox + x * ins_size;
        mnw.my = k_oy + y * ins_size;
        mnw.mouse_clicked = mnw.now_dragging = 1;
        mnw.delay_dragging = 0;
    }
    // the button held past the delay at (x, y)
    static void hold(float x, float y)
    {
        click(x, y);
        mnw.mouse_clicked = 0;
        mnw.delay_dragging = 1;
    }
    // a panel call of slot type t (with engine or gear w), what it drew
    static std::vector<shape> panel(int t, int w = 0)
    {
        ins_type = t;
        return capture([&] { update_dashbool(-1, w); });
    }
    static std::vector<shape> sprite(int t, float x, float y, int state)
    {
        ins_type = t;
        return capture([&] { plot_INS_handle(x, y, state); });
    }
    // a single quad drawn, the one sprite of state `state` of type t
    static bool shows(const std::vector<shape>& q, int t, int state, float x = 0.0f, float y = 0.0f)
    {
        const std::vector<shape> ref = sprite(t, x, y, state);
        if (q.size() != 1 || ref.size() != 1 || q[0].c.size() != ref[0].c.size()) return false;
        for (size_t i = 0; i < q[0].c.size(); ++i)
            if (std::fabs(q[0].c[i].x - ref[0].c[i].x) > 0.01f || std::fabs(q[0].c[i].y - ref[0].c[i].y) > 0.01f ||
                std::fabs(q[0].c[i].s - ref[0].c[i].s) > 1e-5f || std::fabs(q[0].c[i].t - ref[0].c[i].t) > 1e-5f)
                return false;
        return true;
    }
};

// A command: ins_type set to the command's type, the field flipped and
// back, nothing drawn, no other field of the records touched.
TEST_F(Switches, CommandsFlipTheNamedSwitchOnceAndDrawNothing)
{
    struct cmd { int type; int32_t* field; };
    const cmd cmds[] = {
        {7, &set.yaw_damper_on}, {10, &set.arresting_gear}, {12, &set.dumping_fuel},
        {13, &set.parachute_on}, {15, &set.pre_rotating},    {389, &set.art_stab_on},
    };
    for (const cmd& c : cmds) {
        *c.field = 0;
        std::vector<unsigned char> expect = bytes(set);
        std::vector<shape> q = capture([&] { update_dashbool(c.type, 0); });
        EXPECT_EQ(ins_type, c.type);
        EXPECT_EQ(*c.field, 1) << c.type;
        EXPECT_TRUE(q.empty()) << c.type;
        const int32_t one = 1;
        std::memcpy(expect.data() + (reinterpret_cast<char*>(c.field) - reinterpret_cast<char*>(&set)), &one, 4);
        EXPECT_TRUE(expect == bytes(set)) << "only the named switch, type " << c.type;
        update_dashbool(c.type, 0);
        EXPECT_EQ(*c.field, 0) << c.type;
    }
    // per engine: the engine named, for every engine
    for (int w = 0; w < 4; ++w) {
        update_dashbool(9, w);
        update_dashbool(411, w);
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(set.fadec_on[k], k <= w ? 1 : 0);
            EXPECT_EQ(set.idle_speed[k], k <= w ? 1 : 0);
        }
    }
    // jettison drops the load; JATO only while rockets are left
    flt[0].m_jettison = 200.0f;
    update_dashbool(11, 0);
    EXPECT_EQ(flt[0].m_jettison, 0.0f);
    flt[0].jato_left = 0.0f;
    set.jato_on = 1;
    update_dashbool(14, 0);
    EXPECT_EQ(set.jato_on, 0);
    flt[0].jato_left = 5.0f;
    update_dashbool(14, 0);
    EXPECT_EQ(set.jato_on, 1);
    EXPECT_TRUE(played.empty());
}

TEST_F(Switches, GearHandleCommandFlipsOnlyRetractableGearWithOneSound)
{
    set.gear_handle = 1;
    update_dashbool(20, 0);
    EXPECT_EQ(set.gear_handle, 1) << "fixed gear: nothing";
    EXPECT_TRUE(played.empty());
    pln[0].gear_retract = 1;
    update_dashbool(20, 0);
    EXPECT_EQ(set.gear_handle, 0);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].en, 18);
    EXPECT_EQ(played[0].loop, 0);
    EXPECT_EQ(played[0].frq, 1.0f);
    EXPECT_EQ(played[0].vol, 1.0f);
    update_dashbool(20, 0);
    EXPECT_EQ(set.gear_handle, 1);
    EXPECT_EQ(played.size(), 2u);
    // by mouse: a click inside the handle's rectangle, outside does nothing
    click(14.0f, -29.0f);
    EXPECT_TRUE(panel(20).empty()) << "handle up: no sprite";
    EXPECT_EQ(set.gear_handle, 0);
    click(16.0f, 0.0f);
    panel(20);
    EXPECT_EQ(set.gear_handle, 0);
    click(0.0f, 0.0f);
    EXPECT_TRUE(shows(panel(20), 20, 0));
    EXPECT_EQ(set.gear_handle, 1);
}

TEST_F(Switches, BadCommandsDoNothing)
{
    const std::vector<unsigned char> s0 = bytes(set);
    const int hsi0 = nav.hsi_sel;
    nav.hsi_sel = 1;
    update_dashbool(24, 0);  // a selector: the mouse only
    EXPECT_EQ(nav.hsi_sel, 1);
    update_dashbool(9, 8);
    update_dashbool(9, -1);
    update_dashbool(447, 100);
    update_dashbool(999, 0);
    update_dashbool(413, 0);
    update_dashbool(34, 0);  // the starter key answers the mouse alone
    nav.hsi_sel = hsi0;
    EXPECT_TRUE(s0 == bytes(set));
    // a gear light outside the five gears draws nothing
    set.battery_on = 1;
    flt[0].ENGN_bat_volt[0] = 24.0f;
    set.gear_handle = 1;
    EXPECT_TRUE(panel(22, 57).empty());
    EXPECT_TRUE(panel(22, -3).empty());
}

TEST_F(Switches, TwoStateButtonByMouseLightsWhileOn)
{
    click(11.0f, 11.0f);
    EXPECT_TRUE(shows(panel(29), 29, 0));
    EXPECT_EQ(set.battery_on, 1);
    release();
    EXPECT_TRUE(shows(panel(29), 29, 0));
    click(13.0f, 0.0f);  // outside the button
    panel(29);
    EXPECT_EQ(set.battery_on, 1);
    click(-5.0f, 5.0f);
    EXPECT_TRUE(panel(29).empty());
    EXPECT_EQ(set.battery_on, 0);
    // a value written from outside is still a switch that is on
    set.autopilot_mode = 7;
    release();
    EXPECT_TRUE(shows(panel(37), 37, 0)) << "wrapped into 0..2 before it is drawn";
}

TEST_F(Switches, SelectorsStepWrapAndClamp)
{
    // type 394: off, tank 0, all, tank 1 upward; the same order down
    set.fuel_tank_selector = 0;
    const int up[] = {1, 4, 2, 2};
    for (int v : up) {
        click(6.0f, 6.0f);
        const auto q = panel(394);
        EXPECT_EQ(set.fuel_tank_selector, v);
        EXPECT_TRUE(shows(q, 394, v));
    }
    const int down[] = {4, 1, 0, 0};
    for (int v : down) {
        click(-6.0f, -6.0f);
        panel(394);
        EXPECT_EQ(set.fuel_tank_selector, v);
    }
    // 38 off / all; 393 stops at tank 1; 395 at tank 2
    click(6.0f, 6.0f);
    panel(38);
    EXPECT_EQ(set.fuel_tank_selector, 4);
    click(-6.0f, -6.0f);
    panel(38);
    EXPECT_EQ(set.fuel_tank_selector, 0);
    for (int k = 0; k < 4; ++k) {
        click(6.0f, 6.0f);
        panel(393);
    }
    EXPECT_EQ(set.fuel_tank_selector, 2);
    set.fuel_tank_selector = 0;
    for (int k = 0; k < 5; ++k) {
        click(6.0f, 6.0f);
        panel(395);
    }
    EXPECT_EQ(set.fuel_tank_selector, 3);
    // wrap: 24 from 1 up to 0; 25 from 0 down to 2; clamp: 28 stops at 6
    nav.hsi_sel = 1;
    click(6.0f, 6.0f);
    panel(24);
    EXPECT_EQ(nav.hsi_sel, 0);
    click(-6.0f, -6.0f);
    panel(25);
    EXPECT_EQ(nav.hsi_sel, 2);
    set.EFIS_map_range_selector = 6;
    click(6.0f, 6.0f);
    panel(28);
    EXPECT_EQ(set.EFIS_map_range_selector, 6);
    // autobrake steps 0..3 and round, drawn at its setting
    set.auto_break_settings = 3;
    click(0.0f, 0.0f);
    EXPECT_TRUE(shows(panel(5), 5, 0));
    EXPECT_EQ(set.auto_break_settings, 0);
}

TEST_F(Switches, DmeSelectorsShowNothingAtZeroAndSitOffCentre)
{
    nav.efis_dme1_sel = 0;
    release();
    EXPECT_TRUE(panel(369).empty());
    click(4.0f + 6.0f, -1.0f + 6.0f);
    const auto q = panel(369);
    EXPECT_EQ(nav.efis_dme1_sel, 1);
    EXPECT_TRUE(shows(q, 369, 0, 4.0f, -1.0f));
    nav.efis_dme2_sel = 0;
    click(4.0f - 6.0f, -1.0f - 6.0f);
    EXPECT_TRUE(shows(panel(370), 370, 1, 4.0f, -1.0f));
    EXPECT_EQ(nav.efis_dme2_sel, 2);
}

TEST_F(Switches, FiringRateAndSharedWeaponsPosition)
{
    set.firing_rate = 0;
    release();
    EXPECT_TRUE(shows(panel(439), 439, 0));
    EXPECT_EQ(set.firing_rate, 1) << "a stored 0 becomes the rate of position 0";
    const int rates[] = {2, 5, 10, 10};
    for (int k = 0; k < 4; ++k) {
        click(6.0f, 6.0f);
        const auto q = panel(439);
        EXPECT_EQ(set.firing_rate, rates[k]);
        EXPECT_TRUE(shows(q, 439, std::min(k + 1, 3)));
    }
    // one position for every weapons selector
    struct armed { int g, r, m, b; };
    auto now = [] { return armed{set.guns_armed, set.rockets_armed, set.missiles_armed, set.bombs_armed}; };
    auto same = [](armed a, armed b) { return a.g == b.g && a.r == b.r && a.m == b.m && a.b == b.b; };
    release();
    panel(422);  // clamp the shared position into 0..1, whatever earlier tests left
    click(-6.0f, -6.0f);
    panel(433);
    EXPECT_TRUE(same(now(), {0, 0, 0, 0})) << "position 0 arms nothing";
    click(6.0f, 6.0f);
    panel(433);
    click(6.0f, 6.0f);
    panel(433);
    EXPECT_TRUE(same(now(), {0, 1, 0, 0})) << "any, position 2: rockets";
    release();
    EXPECT_TRUE(shows(panel(426), 426, 2)) << "the other selector shows the same position";
    EXPECT_TRUE(same(now(), {0, 0, 1, 0})) << "rockets/missiles, position 2: missiles";
    panel(432);
    EXPECT_TRUE(same(now(), {0, 0, 1, 0}));
    panel(422);
    EXPECT_TRUE(same(now(), {1, 1, 1, 1})) << "all: clamped to position 1";
}

TEST_F(Switches, TurbineStarterKeyIsOffOrOnAndCranksWithElectrics)
{
    pln[0].en_type[1] = 2;  // a turbine as engine 1
    set.magnetos[1] = 0;
    click(6.0f, 6.0f);
    EXPECT_TRUE(shows(panel(34, 1), 34, 3));
    EXPECT_EQ(set.magnetos[1], 3);
    click(-6.0f, -6.0f);
    panel(34, 1);
    EXPECT_EQ(set.magnetos[1], 0);
    // held past the delay: no electrics, no cranking
    set.magnetos[1] = 3;
    hold(0.0f, 0.0f);
    panel(34, 1);
    EXPECT_EQ(set.starter_time[1], 0.0f);
    set.battery_on = 1;
    flt[0].ENGN_bat_volt[0] = 24.0f;
    const auto q = panel(34, 1);
    EXPECT_FLOAT_EQ(set.starter_time[1], 2.0f * mnw.prd);
    EXPECT_TRUE(shows(q, 34, 4)) << "the start position while cranking";
    EXPECT_EQ(set.magnetos[1], 3) << "a hold does not turn the key";
    // a piston engine's key steps through both magnetos
    pln[0].en_type[0] = 0;
    set.magnetos[0] = 0;
    const int steps[] = {1, 2, 3, 3};
    for (int v : steps) {
        click(6.0f, 6.0f);
        panel(34, 0);
        EXPECT_EQ(set.magnetos[0], v);
    }
    // the heavy aircraft's push button cranks while held, with electrics
    ins_type = 36;
    hold(0.0f, 0.0f);
    update_starter_HM(2);
    EXPECT_FLOAT_EQ(set.starter_time[2], 2.0f * mnw.prd);
    set.starter_time[3] = 0.0f;
    set.battery_on = 0;
    update_starter_HM(3);
    EXPECT_EQ(set.starter_time[3], 0.0f);
    update_starter_HM(9);  // no engine 9: nothing
}

TEST_F(Switches, GearLightsAndParkingBrake)
{
    set.battery_on = 1;
    flt[0].ENGN_bat_volt[0] = 24.0f;
    struct row { int handle; float deploy; int state; };  // state -1: nothing
    const row rows[] = {{1, 1.0f, 1}, {1, 0.5f, 0}, {0, 0.5f, 0}, {0, 0.0f, -1}};
    release();
    for (const row& r : rows) {
        set.gear_handle = r.handle;
        pln[0].gear_deploy[53] = r.deploy;
        const auto q = panel(22, 53);
        if (r.state < 0) EXPECT_TRUE(q.empty());
        else EXPECT_TRUE(shows(q, 22, r.state)) << r.handle << " " << r.deploy;
    }
    hold(0.0f, 0.0f);  // press to test
    EXPECT_TRUE(shows(panel(23, 53), 23, 1));
    set.battery_on = 0;
    set.gear_handle = 1;
    EXPECT_TRUE(panel(22, 53).empty()) << "dark without electrics";

    click(23.0f, -7.0f);
    EXPECT_TRUE(shows(panel(19), 19, 0));
    EXPECT_EQ(flt[0].parkbrake, 1.0f);
    click(23.0f, -7.0f);
    EXPECT_TRUE(panel(19).empty());
    EXPECT_EQ(flt[0].parkbrake, 0.0f);
    release();
    flt[0].l_brake_add = 0.6f;
    EXPECT_TRUE(shows(panel(19), 19, 0)) << "toe brakes light it too";
    update_dashbool(19, 0);
    EXPECT_EQ(flt[0].parkbrake, 0.0f) << "the parking brake answers the mouse alone";
}

TEST_F(Switches, TestButtonsSetTheirTimeouts)
{
    hold(9.0f, 9.0f);
    panel(414);
    EXPECT_FLOAT_EQ(flt[0].prop_ospeed_test_timeout, mnw.elapsed_time + 2.0f * mnw.prd);
    click(4.0f + 11.0f, -1.0f);
    panel(417);
    EXPECT_FLOAT_EQ(set.pressure_test_timeout, mnw.elapsed_time + 1.0f);
    click(0.0f, 0.0f);
    EXPECT_TRUE(panel(413).empty());
}

}  // namespace
