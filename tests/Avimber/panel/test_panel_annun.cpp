// The warning lights: the fifteen values computed per frame from the engines,
// electrics, fuel, vacuum, hydraulics, autopilot and failures; the master
// caution flashing 0.4 s on and 0.4 s off from the frame after a caution,
// stopped by a click; the test button; and the light slots drawn lit only with
// a working electrical system.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "KQ_GRAPH.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UTILS.h"
#include "panel_start.h"
#include "panelkit.h"
#include "shellkit.h"

using namespace panelkit;

namespace {

const float k_ox = 400.0f, k_oy = 300.0f;

class Annun : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        panel_at_rest(k_ox, k_oy);
        // the autopilot watch keeps absolute times: each test starts later
        static float base = 0.0f;
        base += 1000.0f;
        mnw.elapsed_time = base + 0.025f;
        set.airspeed_mode = set.heading_mode = set.altitude_mode = 10;
        set.master_caution_timeout = 0.0f;
        set.annunciator_test_timeout = 0.0f;
        set.master_caution_on = set.master_accept_on = 1;
        set.battery_on = 1;
        rel.hyd_rat = 1.0f;
        flt[0].vacuum = 1.0f;
        pln[0].m_fuel_tot = 300.0f;
        flt[0].m_fuel[0] = flt[0].m_fuel[1] = flt[0].m_fuel[2] = 50.0f;
        pln[0].RSC_redline_eng = 250.0f;
        pln[0].trq_max_eng = 1000.0f;
        engines(1);
        annunciator_values();  // the watch sees the autopilot off
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.mouse_clicked = mnw.now_dragging = 0;
        set.battery_on = 0;
        for (int& v : set.annun) v = 0;
    }
    // n running piston engines with every switch on
    static void engines(int n)
    {
        pln[0].num_engines = n;
        for (int e = 0; e < 8; ++e) {
            pln[0].en_type[e] = 0;
            flt[0].ENGN_tacrad[e] = 200.0f;
            flt[0].ENGN_bat_volt[e] = 24.0f;
            flt[0].ENGN_TRQ[e] = 500.0f;
            set.fuel_pump_on[e] = set.inverter_on[e] = set.generator_on[e] = 1;
        }
    }
    static void step(float dt = 0.05f)
    {
        mnw.elapsed_time += dt;
        annunciator_values();
    }
    // what slot type t with engine en draws; with a click on its centre
    static std::vector<shape> slot(int t, int en, bool click = false, bool hold = false)
    {
        ins_type = t;
        ins_size = 1.0f;
        if (click || hold) {
            mnw.mx = k_ox;
            mnw.my = k_oy;
            mnw.mouse_clicked = click ? 1 : 0;
            mnw.now_dragging = 1;
        }
        auto q = capture([&] { update_annunciator(en); });
        mnw.mouse_clicked = mnw.now_dragging = 0;
        return q;
    }
};

TEST_F(Annun, AllDarkWhenEverythingRuns)
{
    step();
    for (int k = 0; k < 15; ++k) EXPECT_EQ(set.annun[k], 0) << k;
}

TEST_F(Annun, StoppedEngineFlashesTheMasterCautionUntilClicked)
{
    flt[0].ENGN_tacrad[0] = 0.0f;
    set.fuel_pump_on[0] = 0;
    step(0.2f);  // 2.5 x elapsed time rounds to an odd number: the "on" half
    EXPECT_EQ(set.annun[0], 0) << "the timeout was read before the caution renewed it";
    step();
    EXPECT_EQ(set.annun[0], 1) << "flashing from the second frame";
    const int expect[15] = {1, 1, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 0};
    for (int k = 1; k < 15; ++k) EXPECT_EQ(set.annun[k], expect[k]) << k;
    const float first = mnw.elapsed_time;
    // from the second frame: runs of 0.4 s on and 0.4 s off (frames of 0.05 s)
    std::vector<int> runs;
    int last = -1;
    for (int k = 0; k < 64; ++k) {
        step();
        EXPECT_EQ(set.annun[1], 1) << "accept steady";
        if (set.annun[0] != last) runs.push_back(0), last = set.annun[0];
        ++runs.back();
    }
    ASSERT_GE(runs.size(), 6u);
    for (size_t k = 1; k + 1 < runs.size(); ++k) EXPECT_EQ(runs[k], 8) << "run " << k;
    EXPECT_GT(mnw.elapsed_time, first);
    // a click on the master caution stops the flash; the cautions stay lit
    slot(355, 0, true);
    EXPECT_EQ(set.master_caution_on, 0);
    for (int k = 0; k < 20; ++k) {
        step();
        EXPECT_EQ(set.annun[0], 0);
        EXPECT_EQ(set.annun[8], 1);
    }
    EXPECT_EQ(set.annun[1], 1);
    slot(376, 0, true);
    step();
    EXPECT_EQ(set.annun[1], 0);
    // the engine runs again: nothing lit, both re-armed
    flt[0].ENGN_tacrad[0] = 200.0f;
    step();
    EXPECT_EQ(set.master_caution_on, 1);
    EXPECT_EQ(set.master_accept_on, 1);
    EXPECT_EQ(set.annun[8], 0);
}

TEST_F(Annun, EngineMasksAndTheirSlots)
{
    engines(4);
    set.generator_on[2] = 0;
    step();
    EXPECT_EQ(set.annun[11], 4);
    EXPECT_EQ(set.annun[8], 0);
    EXPECT_FALSE(slot(364, 2).empty());
    EXPECT_TRUE(slot(364, 1).empty());
    EXPECT_TRUE(slot(361, 2).empty());
    engines(8);
    set.generator_on[4] = 0;
    flt[0].fail_stat[59 + 7] = 6;  // oil system of engine 8
    step();
    EXPECT_EQ(set.annun[11], 16);
    EXPECT_EQ(set.annun[8], 128);
    EXPECT_EQ(set.annun[9], 128);
    flt[0].fail_stat[59 + 7] = 0;
    // engine fire needs the failure and a rich mixture; chip detect the failure
    engines(2);
    flt[0].fail_stat[43 + 1] = 6;
    step();
    EXPECT_EQ(set.annun[12], 2);
    EXPECT_EQ(set.annun[13], 0);
    flt[0].ENGN_mixt[1] = 0.8f;
    step();
    EXPECT_EQ(set.annun[13], 2);
    flt[0].fail_stat[43 + 1] = 0;
    // the mask test answers 0 outside engines 0..7
    EXPECT_EQ(ann_code_eng(511, 8), 0);
    EXPECT_EQ(ann_code_eng(511, -1), 0);
    EXPECT_EQ(ann_code_eng(16, 4), 1);
}

TEST_F(Annun, AutoIgnitionAloneDoesNotFlash)
{
    pln[0].en_type[0] = 2;
    flt[0].ENGN_TRQ[0] = 5.0f;  // below 1 % of 1000
    for (int k = 0; k < 30; ++k) {
        step();
        EXPECT_EQ(set.annun[14], 1);
        EXPECT_EQ(set.annun[0], 0);
        EXPECT_EQ(set.annun[1], 0);
    }
}

TEST_F(Annun, AutopilotOffLightsTheDisconnectLightThreeSeconds)
{
    set.heading_mode = 2;
    step();
    EXPECT_EQ(set.annun[2], 0);
    set.heading_mode = 10;
    step(0.1f);
    const float off = mnw.elapsed_time;
    EXPECT_EQ(set.annun[2], 1);
    while (mnw.elapsed_time < off + 2.9f) step(0.1f);
    EXPECT_EQ(set.annun[2], 1);
    step(0.2f);
    EXPECT_EQ(set.annun[2], 0);
}

TEST_F(Annun, TestButtonLightsEverythingWhileHeldAndTenthAfter)
{
    slot(368, -1, false, true);
    step(0.05f);
    for (int k = 0; k < 15; ++k) EXPECT_EQ(set.annun[k], 511) << k;
    EXPECT_FALSE(slot(386, 7).empty());
    step(0.1f);
    EXPECT_EQ(set.annun[4], 0) << "0.1 s after release";
}

TEST_F(Annun, NoLightsWithoutElectricsAndNoFuelLightWithoutCapacity)
{
    flt[0].ENGN_tacrad[0] = 0.0f;
    step();
    EXPECT_FALSE(slot(361, 0).empty());
    set.battery_on = 0;
    flt[0].ENGN_bat_volt[0] = 0.0f;
    ASSERT_EQ(esys_working(), 0);
    EXPECT_TRUE(slot(361, 0).empty());
    EXPECT_TRUE(slot(355, 0, true).empty());
    EXPECT_EQ(set.master_caution_on, 1) << "no click taken";
    // zero capacity: never the fuel quantity light
    pln[0].m_fuel_tot = 0.0f;
    flt[0].m_fuel[0] = flt[0].m_fuel[1] = flt[0].m_fuel[2] = 0.0f;
    step();
    EXPECT_EQ(set.annun[5], 0);
    pln[0].m_fuel_tot = 300.0f;
    flt[0].m_fuel[0] = 20.0f;
    step();
    EXPECT_EQ(set.annun[5], 1) << "20 of 300 is below 10 %";
}

TEST_F(Annun, ZeroRedLineCountsAsStopped)
{
    pln[0].RSC_redline_eng = 0.0f;
    for (float w : {200.0f, 0.0f}) {
        flt[0].ENGN_tacrad[0] = w;
        step();
        EXPECT_EQ(set.annun[8], 1) << w;
        EXPECT_EQ(set.annun[11], 1) << w;
    }
}

}  // namespace
