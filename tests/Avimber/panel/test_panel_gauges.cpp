// The supplementary gauges drawn in the shell's window: the radio
// altimeter's law and its minimums call once per downward crossing, the
// variometer tones and their pitch laws (recorded sound calls), the tones
// ended by a frame without the panel, the stopwatch's button cycle and its
// joystick command with and without electrics, the clock's date window, the
// stormscope's range and its ring of 30 strikes, the fuel counter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "KQ_GRAPH.h"
#include "KQ_PANEL.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_JOY.h"
#include "Kq_MNW.h"
#include "P_UPDATE_gauges.h"
#include "P_UTILS.h"
#include "panel_start.h"
#include "panelkit.h"
#include "shellkit.h"

using namespace panelkit;

namespace {

struct snd_call {
    char what;  // 'p' play, 's' stop, 'f' pitch and volume
    int en, loop;
    float frq, vol;
};
std::vector<snd_call> sounds;

}  // namespace

static void record_play(int en, int loop, float frq_rat, float vol_rat)
{
    sounds.push_back({'p', en, loop, frq_rat, vol_rat});
}
static void record_stop(int en) { sounds.push_back({'s', en, 0, 0.0f, 0.0f}); }
static void record_frq_vol(float frq_rat, float vol_rat, int en) { sounds.push_back({'f', en, 0, frq_rat, vol_rat}); }

namespace {

const float k_ox = 400.0f, k_oy = 300.0f;

class Gauges : public ::testing::Test {
protected:
    static void SetUpTestSuite() { snd_watch = {record_play, record_stop, record_frq_vol}; }
    static void TearDownTestSuite() { snd_watch = {}; }
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        init_con_constants();
        avionics_panel_start(k_ox, k_oy);
        std::memset(&strmscope_mem, 0, sizeof strmscope_mem);
        radalt_mem = radalt_memory{};
        totenergy_mem = totenergy_memory{};
        timer_mode = 0;
        mnw.elapsed_time = 100.0f;
        mnw.prd = 0.1f;
        msc.time_run = 50.0f;
        msc.timer_on = 0;
        msc.timer_time = 0.0f;
        sounds.clear();
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.mouse_clicked = mnw.now_dragging = 0;
        set.battery_on = set.avionics_on = 0;
    }
    static std::vector<shape> frame(int t, const std::function<void()>& f, bool click = false, float x = 0.0f,
                                    float y = 0.0f)
    {
        return instrument_frame(t, f, click, x, y);
    }
    static std::vector<shape> needles(int t, std::vector<std::pair<int, float>> list)
    {
        ins_type = t;
        return capture([&] {
            for (auto& [k, a] : list) plot_INS_needle(0.0f, 0.0f, a, k);
        });
    }
    static int count(char what, int en)
    {
        int n = 0;
        for (const snd_call& c : sounds) n += (c.what == what && c.en == en) ? 1 : 0;
        return n;
    }
    static const snd_call* last(char what, int en)
    {
        for (auto it = sounds.rbegin(); it != sounds.rend(); ++it)
            if (it->what == what && it->en == en) return &*it;
        return nullptr;
    }
};

constexpr float k_ft = 0.3048f;

TEST_F(Gauges, RadioAltimeterNeedleFollowsItsDialLaw)
{
    // 0.33 degrees per foot to 500 ft, then 74 degrees per 1500 ft
    // (3000 ft reads as the top of the scale, 2500 ft)
    const struct { float ft, deg; } rows[] = {
        {0, 0}, {300, 99}, {500, 165}, {2000, 239}, {3000, 165 + 2000 * 74 / 1500.0f}};
    for (const auto& r : rows) {
        flt[0].y_agl = r.ft * k_ft;
        nav.radalt_dh = 0.0f;
        EXPECT_TRUE(same_quads(frame(334, update_radalt), needles(334, {{72, 0.0f}, {71, r.deg}}))) << r.ft << " ft";
    }
    // avionics off: reads 0
    set.avionics_on = 0;
    flt[0].y_agl = 500.0f * k_ft;
    EXPECT_TRUE(same_quads(frame(334, update_radalt), needles(334, {{72, 0.0f}, {71, 0.0f}})));
}

TEST_F(Gauges, MinimumsCallOncePerDownwardCrossing)
{
    nav.radalt_dh = 200.0f;
    // already below at the first frame: no call (starts as below)
    const struct { float ft; int avio; int calls; } steps[] = {
        {100, 1, 0}, {300, 1, 0}, {150, 1, 1}, {120, 1, 1}, {100, 1, 1},
        {250, 1, 1}, {199, 1, 2}, {300, 1, 2}, {150, 0, 2}, {300, 1, 2}, {100, 1, 3},
    };
    for (const auto& s : steps) {
        flt[0].y_agl = s.ft * k_ft;
        set.avionics_on = s.avio;
        frame(335, update_radalt);
        EXPECT_EQ(count('p', 28), s.calls) << s.ft << " ft";
    }
    const snd_call* c = last('p', 28);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->loop, 0);
    EXPECT_EQ(c->frq, 1.0f);
    EXPECT_EQ(c->vol, 1.0f);
}

// Frames of the variometer climbing at fpm (negative: sinking).
void vario_frames(int t, float fpm, int n)
{
    for (int k = 0; k < n; ++k) {
        mnw.elapsed_time += mnw.prd;
        flt[0].y += fpm * con.fpmtomsc * mnw.prd;
        ins_type = t;
        update_totenergy();
    }
}

TEST_F(Gauges, VariometerTonesFollowTheirLaws)
{
    flt[0].v = 30.0f;
    // the first call only starts the history: no tone
    vario_frames(337, 590.0f, 1);
    EXPECT_TRUE(sounds.empty());
    vario_frames(337, 590.0f, 1);
    ASSERT_EQ(count('p', 17), 1);
    EXPECT_EQ(last('p', 17)->loop, 1);
    EXPECT_EQ(last('p', 17)->frq, 1.0f);
    EXPECT_EQ(last('p', 17)->vol, 0.01f);
    ASSERT_NE(last('f', 17), nullptr);
    EXPECT_NEAR(last('f', 17)->frq, 1.0f, 2e-3f) << "(10 + 590) / 600";
    EXPECT_NEAR(last('f', 17)->vol, 1.0f, 2e-3f);
    // sinking 1210 ft/min: the climb tone stops, the sink tone starts
    const struct { int t; float want; } sinks[] = {{337, 2.0f}, {397, 0.01f}};
    for (const auto& s : sinks) {
        sounds.clear();
        vario_frames(s.t, -1210.0f, 2);
        EXPECT_EQ(count('p', 17), 0);
        ASSERT_NE(last('f', 16), nullptr) << s.t;
        EXPECT_NEAR(last('f', 16)->frq, s.want, 1e-4f) << s.t;
        EXPECT_NEAR(last('f', 16)->vol, s.want, 1e-4f) << s.t;
    }
    EXPECT_EQ(count('p', 16), 0) << "the sink tone already sounding is not started again";
    // 397 falls with the sink rate: 300 ft/min down gives (600 - 300) / 600
    sounds.clear();
    vario_frames(397, -300.0f, 1);
    EXPECT_NEAR(last('f', 16)->frq, 0.5f, 2e-3f);
    // within 10 ft/min of level: no tone
    sounds.clear();
    vario_frames(397, 5.0f, 1);
    EXPECT_EQ(count('s', 16), 1);
    EXPECT_EQ(count('p', 17), 0);
}

TEST_F(Gauges, AFrameWithoutThePanelStopsTheToneAndRestartsTheHistory)
{
    flt[0].v = 30.0f;
    vario_frames(337, 900.0f, 3);
    ASSERT_EQ(count('p', 17), 1);
    sounds.clear();
    update_panel_hidden();
    EXPECT_EQ(count('s', 17), 1);
    // a climb of 100 m while hidden makes no spike: the next frame has no rate
    flt[0].y += 100.0f;
    sounds.clear();
    vario_frames(337, 900.0f, 1);
    EXPECT_TRUE(sounds.empty());
    vario_frames(337, 900.0f, 1);
    EXPECT_EQ(count('p', 17), 1) << "the tone starts again with the next rate";
    EXPECT_NEAR(last('f', 17)->frq, 910.0f / 600.0f, 3e-3f);
    // no time passed: no rate, no division by zero
    sounds.clear();
    mnw.prd = 0.0f;
    vario_frames(337, 900.0f, 1);
    EXPECT_EQ(count('s', 17), 1);
}

TEST_F(Gauges, ToneSwitchSilencesBothTypes)
{
    flt[0].v = 30.0f;
    vario_frames(337, 900.0f, 2);
    ASSERT_EQ(count('p', 17), 1);
    // the switch at (44, -45) turns the tones off; its lit sprite goes
    mnw.elapsed_time += mnw.prd;
    flt[0].y += 900.0f * con.fpmtomsc * mnw.prd;
    frame(397, update_totenergy, true, 44, -45);
    EXPECT_EQ(totenergy_mem.audio, 0);
    EXPECT_EQ(count('s', 17), 1);
    sounds.clear();
    vario_frames(337, 900.0f, 2);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(Gauges, TwoVariometersInOneFrameReadTheSameRate)
{
    flt[0].v = 30.0f;
    vario_frames(337, 590.0f, 2);
    sounds.clear();
    // the next frame: both slots of the panel, one after the other
    mnw.elapsed_time += mnw.prd;
    flt[0].y += 590.0f * con.fpmtomsc * mnw.prd;
    const auto first = frame(337, update_totenergy);
    const auto second = frame(397, update_totenergy);
    EXPECT_NEAR(totenergy_mem.vario, 590.0f, 1.0f);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(same_quads(std::vector<shape>(first.begin(), first.begin() + 1),
                           std::vector<shape>(second.begin(), second.begin() + 1)))
        << "the second needle stands where the first does";
    EXPECT_EQ(count('s', 17), 0) << "the climb tone is not cut by the second slot";
}

TEST_F(Gauges, StopwatchStartsStopsAndResets)
{
    frame(343, [] { update_timer(0, 0); }, true, 15, -10);
    EXPECT_EQ(msc.timer_on, 1);
    msc.timer_time = 75.0f;  // the world step advanced it
    frame(343, [] { update_timer(0, 0); }, true, 15, -10);
    EXPECT_EQ(msc.timer_on, 0);
    EXPECT_EQ(msc.timer_time, 75.0f);
    // the stopped time shows as minutes and seconds
    auto q = frame(343, [] { update_timer(0, 0); });
    auto want = capture([] { OGL_string(0, -15.0f, 4.0f, "01:15", 9999.0f, 115); });
    EXPECT_TRUE(same_quads(q, want));
    frame(343, [] { update_timer(0, 0); }, true, 15, -10);
    EXPECT_EQ(msc.timer_on, 0);
    EXPECT_EQ(msc.timer_time, 0.0f);
    // the lower buttons of 345; the left one shows the clock, where the right
    // one does nothing
    msc.time_loc = 13.0f * 3600.0f + 7.0f * 60.0f + 30.0f;
    frame(346, [] { update_timer(0, 0); }, true, -15, -25);
    EXPECT_EQ(timer_mode, 1);
    frame(346, [] { update_timer(0, 0); }, true, 15, -25);
    EXPECT_EQ(msc.timer_on, 0);
    q = frame(346, [] { update_timer(0, 0); });
    want = capture([] { OGL_string(61, -15.0f, 4.0f, "13:07", 9999.0f, 113); });
    EXPECT_TRUE(same_quads(q, want));
}

TEST_F(Gauges, JoystickCommandRunsTheStopwatchOnlyWithElectrics)
{
    // no stopwatch slot is drawn at all
    JOY_press_one(65);
    EXPECT_EQ(msc.timer_on, 1);
    JOY_press_one(65);
    EXPECT_EQ(msc.timer_on, 0);
    msc.timer_time = 12.0f;
    JOY_press_one(66);
    EXPECT_EQ(msc.timer_time, 0.0f);
    set.battery_on = 0;
    flt[0].ENGN_bat_volt[0] = 0.0f;
    ASSERT_EQ(esys_working(), 0);
    JOY_press_one(65);
    EXPECT_EQ(msc.timer_on, 0);
    msc.timer_time = 12.0f;
    JOY_press_one(66);
    EXPECT_EQ(msc.timer_time, 12.0f);
    EXPECT_TRUE(frame(343, [] { update_timer(0, 0); }, true, 15, -10).empty());
    EXPECT_EQ(msc.timer_on, 0);
}

TEST_F(Gauges, ClockShowsMonthsOfThirtyDays)
{
    msc.day_of_year = 45;
    msc.time_loc = 9.0f * 3600.0f + 41.0f * 60.0f + 20.0f;
    const float H = msc.time_loc / 3600.0f, M = 41.0f + 20.0f / 60.0f, S = 20.0f;
    auto q = frame(342, update_clock);
    auto want = capture([&] {
        ins_type = 342;
        plot_INS_needle(0, 0, H * 30.0f, 50);
        plot_INS_needle(0, 0, M * 6.0f, 51);
        plot_INS_needle(0, 0, S * 6.0f, 52);
        OGL_number(61, -12, 11, 2, 2, 0, 0, 114);
        OGL_number(61, 2, 11, 16, 2, 0, 0, 114);
        OGL_number(61, -12, -22, 9, 2, 0, 0, 114);
        OGL_number(61, 2, -22, 41, 2, 0, 0, 114);
    });
    EXPECT_TRUE(same_quads(q, want));
    // the plain clocks have hands only
    EXPECT_EQ(frame(340, update_clock).size(), 3u);
}

// One flash with its first point east dx_nm and north dy_nm of the aircraft.
void strike(float dx_nm, float dy_nm)
{
    atm.bolt_xyz[0][0][0] = flt[0].x + dx_nm * con.nmtomtrs;
    atm.bolt_xyz[0][0][2] = flt[0].z - dy_nm * con.nmtomtrs;
    atm.bolt_time = mnw.elapsed_time + 0.5f;
    ins_type = 332;
    update_strmscope();
    mnw.elapsed_time += 1.0f;
    update_strmscope();  // the flash has ended
}

TEST_F(Gauges, StormscopeShowsStrikesWithin44Units)
{
    flt[0].x = 1000.0f;
    flt[0].z = -2000.0f;
    flt[0].psi = 90.0f;  // heading east: a strike ahead plots straight up
    strike(17.5f, 0.0f);
    auto q = frame(332, update_strmscope);
    ASSERT_EQ(q.size(), 1u);
    const float d = 17.5f * 2.5f;
    auto want = capture([&] { OGL_string(66, -2.0f, d - 2.0f, "+", 9999.0f, 104); });
    EXPECT_TRUE(same_quads(q, want));
    EXPECT_EQ(strmscope_mem.next_strike, 1) << "the first strike goes to slot 1";
    strike(0.0f, 17.7f);
    EXPECT_EQ(frame(332, update_strmscope).size(), 1u) << "17.7 nm is beyond the scope";
    // a larger scope shows less range
    ins_size = 2.0f;
    strike(0.0f, 8.0f);
    EXPECT_EQ(frame(332, update_strmscope).size(), 1u);
}

TEST_F(Gauges, StormscopeKeepsThirtyStrikesForSixtySeconds)
{
    for (int k = 0; k < 31; ++k) strike(1.0f + 0.3f * float(k), 0.0f);
    EXPECT_EQ(frame(332, update_strmscope).size(), 30u);
    EXPECT_EQ(strmscope_mem.next_strike, 1);
    EXPECT_NEAR(strmscope_mem.strike_X[1] - flt[0].x, 10.0f * con.nmtomtrs, 1.0f) << "the 31st replaced the first";
    msc.time_run += 61.0f;
    EXPECT_TRUE(frame(332, update_strmscope).empty());
    // no electrics: nothing, and no strike recorded
    msc.time_run += 1.0f;
    set.battery_on = 0;
    strike(1.0f, 1.0f);
    set.battery_on = 1;
    EXPECT_TRUE(frame(332, update_strmscope).empty());
}

TEST_F(Gauges, FuelCounterWrapsOverThreeTanks)
{
    pln[0].m_fuel_tot = 300.0f;
    pln[0].tank_rat[0] = pln[0].tank_rat[1] = pln[0].tank_rat[2] = 1.0f / 3.0f;
    const struct { int t, in, out; } rows[] = {{350, 0, 1}, {350, 2, 0}, {348, 1, 2}, {349, 0, 2}, {349, 2, 1}};
    for (const auto& r : rows) {
        int en = r.in;
        ins_type = r.t;
        capture([&] { update_fuel(&en); });
        EXPECT_EQ(en, r.out) << r.t << " from " << r.in;
    }
    // a round gauge of an empty, zero-capacity tank draws a number, not NaN
    pln[0].m_fuel_tot = 0.0f;
    flt[0].m_fuel[0] = 0.0f;
    int en = 0;
    auto q = frame(348, [&] { update_fuel(&en); });
    ASSERT_EQ(q.size(), 1u);
    for (const corner& c : q[0].c) EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y));
}

}  // namespace
