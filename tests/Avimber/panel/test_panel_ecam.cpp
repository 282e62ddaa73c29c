// The system screens drawn in the shell's window: the page selectors set and
// light their page, dead electrics blank everything, the FUEL, HYD and FAIL
// pages write their texts exactly (FAIL names red only when failed, rows
// that do not apply take no place), an engine without a propeller gets no
// RPM dial, and the gyroplane's screen speaks its first warning every 2 s,
// shows no page meanwhile and renews the master caution.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "KQ_GRAPH.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_JOY.h"
#include "P_UPDATE_ecam.h"
#include "P_UTILS.h"
#include "panel_start.h"
#include "panelkit.h"
#include "shellkit.h"

using namespace panelkit;

namespace {

const float k_ox = 400.0f, k_oy = 300.0f;
constexpr float k_lb = 2.2046226f;

class Ecam : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        init_con_constants();
        panel_at_rest(k_ox, k_oy);
        std::memset(&rel, 0, sizeof rel);
        ecam_gyro_mem = ecam_gyro_memory{};
        mnw.elapsed_time = 500.0f;
        mnw.puff05 = 0;
        pln[0].num_engines = 2;
        pln[0].num_thrustpoints = 2;
        flt[0].ENGN_bat_volt[0] = 24.0f;
        set.battery_on = 1;
        set.ECAM_mode = 0;
        set.ECAM_warning_on = 0;
        set.warning_suppression_timeout = 0.0f;
        set.master_caution_timeout = 0.0f;
        set.gear_handle = 1;
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.mouse_clicked = mnw.now_dragging = 0;
        set.battery_on = 0;
    }
    static std::vector<shape> frame(int t, void (*f)(), bool click = false, float x = 0.0f, float y = 0.0f)
    {
        return instrument_frame(t, f, click, x, y);
    }
    static std::vector<shape> look(const std::function<void()>& f) { return capture(f); }
};

void text(int c, float x, float y, const char* s) { OGL_string(c, x, y, s, 9999.0f, 107); }

// The same quads in the same colours.
bool same_look(const std::vector<shape>& a, const std::vector<shape>& b)
{
    if (a.empty() || !same_quads(a, b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t k = 0; k < a[i].c.size(); ++k) {
            const corner &p = a[i].c[k], &q = b[i].c[k];
            if (std::fabs(p.r - q.r) > 1e-3f || std::fabs(p.g - q.g) > 1e-3f || std::fabs(p.b - q.b) > 1e-3f)
                return false;
        }
    return true;
}

TEST_F(Ecam, SelectorsSetAndLightTheirPage)
{
    for (int t = 206; t <= 210; ++t) {
        frame(t, update_ECAM_mode, true, 3, -4);
        EXPECT_EQ(set.ECAM_mode, t - 206);
        ins_type = t;
        const auto lit = look([] { plot_INS_handle(0.0f, 0.0f, 0); });
        ASSERT_EQ(lit.size(), 1u);
        EXPECT_TRUE(same_quads(frame(t, update_ECAM_mode), lit)) << t;
        EXPECT_TRUE(frame(t == 206 ? 207 : 206, update_ECAM_mode).empty()) << "the other pages stay dark";
    }
    // the screen's own row on 193..196: y -70, x -60 .. 60
    for (int k = 0; k < 5; ++k) {
        frame(195, update_ECAM_display, true, -60.0f + 30.0f * float(k), -70.0f);
        EXPECT_EQ(set.ECAM_mode, k);
    }
    // a page outside 0..4 (set from outside) draws none
    set.ECAM_mode = 7;
    EXPECT_TRUE(frame(197, update_ECAM_display).empty());
}

TEST_F(Ecam, DeadElectricsBlankScreensAndSelectors)
{
    set.battery_on = 0;
    flt[0].ENGN_bat_volt[0] = 0.0f;
    ASSERT_EQ(esys_working(), 0);
    set.ECAM_mode = 1;
    flt[0].m_fuel[0] = 100.0f;
    for (int t = 193; t <= 205; ++t) EXPECT_TRUE(frame(t, update_ECAM_display, true, 0, -70).empty()) << t;
    EXPECT_EQ(set.ECAM_mode, 1);
    for (int t = 206; t <= 210; ++t) EXPECT_TRUE(frame(t, update_ECAM_mode, true, 0, 0).empty()) << t;
    EXPECT_EQ(set.ECAM_mode, 1);
}

TEST_F(Ecam, FuelPageTexts)
{
    set.ECAM_mode = 1;
    flt[0].m_fuel[0] = 100.0f;
    flt[0].m_fuel[1] = 200.0f;
    flt[0].m_fuel[2] = 50.0f;
    flt[0].ENGN_FF_[0] = 0.05f;
    flt[0].ENGN_FF_[1] = 0.025f;
    flt[0].v = 100.0f;  // 194.384 kt
    flt[0].m_total = 5000.0f;
    // 350 kg at 0.075 kg/s: 4666.7 s, 1.2963 h
    const float hours = 350.0f / 0.075f / 3600.0f;
    const auto q = frame(197, update_ECAM_display);
    const auto want = look([&] {
        const struct { const char* s; float v; int dig, dec; } rows[] = {
            {"FUEL 1:          LB", 100 * k_lb, 6, 0},     {"FUEL 2:          LB", 200 * k_lb, 6, 0},
            {"FUEL 3:          LB", 50 * k_lb, 6, 0},      {"FUEL TOT:        LB", 350 * k_lb, 6, 0},
            {"FF #1:           PPH", 180 * k_lb, 6, 0},    {"FF #2:           PPH", 90 * k_lb, 6, 0},
            {"ENDURANCE:       HR", hours, 3, 1},          {"RANGE:           NM", hours * 194.384f, 5, 0},
            {"WEIGHT:          LB", 5000 * k_lb, 6, 0},
        };
        float y = 48.0f;
        for (const auto& r : rows) {
            text(89, -65.0f, y, r.s);
            OGL_number(89, -5.0f, y, r.v, r.dig, r.dec, 0, 107);
            y -= 10.0f;
        }
    });
    EXPECT_TRUE(same_look(q, want));
    // an aircraft without engines shows an empty fuel page
    pln[0].num_engines = 0;
    EXPECT_TRUE(frame(197, update_ECAM_display).empty());
}

TEST_F(Ecam, HydraulicPageTexts)
{
    set.ECAM_mode = 3;
    rel.hyd_rat = 0.5f;
    // one engine, stopped: both pumps out; the ram-air turbine is out
    const struct { int engines, en_type, run0, run1, rat; int c1, c2, c3; } rows[] = {
        {1, 0, 0, 0, 1, 73, 73, 85}, {2, 0, 1, 0, 0, 64, 73, 64}, {0, 0, 0, 0, 0, 64, 64, 64},
        {2, 6, 0, 0, 0, 64, 64, 64},
    };
    for (const auto& r : rows) {
        pln[0].num_engines = r.engines;
        pln[0].en_type[0] = r.en_type;
        flt[0].ENGN_running[0] = r.run0;
        flt[0].ENGN_running[1] = r.run1;
        rel.RAT_on = r.rat;
        const auto q = frame(198, update_ECAM_display);
        const auto texts = look([&] {
            text(r.c1, -68, 40, "HYDRAULIC PUMP 1");
            text(r.c2, -68, 30, "HYDRAULIC PUMP 2");
            text(r.c3, -68, 20, "RAM AIR TURBINE ON");
        });
        // the texts follow the scales' lines, the two pointers come last
        ASSERT_GE(q.size(), texts.size() + 2);
        const std::vector<shape> mid(q.end() - long(texts.size()) - 2, q.end() - 2);
        EXPECT_TRUE(same_look(mid, texts)) << r.engines << " engines";
        ins_type = 198;
        const auto ptr = look([] {
            plot_INS_needle(-77.0f + 53.0f * 0.5f + 9.0f, 0.0f, 0.0f, 53);
            plot_INS_needle(-77.0f + 53.0f * 0.5f + 9.0f, -18.0f, 0.0f, 53);
        });
        EXPECT_TRUE(same_quads(std::vector<shape>(q.end() - 2, q.end()), ptr));
    }
}

TEST_F(Ecam, FailPageNamesRedOnlyWhenFailed)
{
    set.ECAM_mode = 4;
    const auto none_failed = frame(199, update_ECAM_display);
    // an aeroplane with two engines, a hydraulic system and skids
    pln[0].ff_hydraulic = 1;
    pln[0].gear_is_skid = 1;
    flt[0].fail_stat[10] = 6;  // right aileron
    flt[0].fail_stat[44] = 6;  // engine 2
    flt[0].fail_stat[45] = 6;  // engine 3: not fitted, not listed
    auto q = frame(199, update_ECAM_display);
    auto want = look([] {
        const struct { const char* s; int c; } left[] = {{"AILERONS", 73}, {"ELEVATORS", 64}, {"RUDDERS", 64},
                                                          {"L FLAP", 64},   {"R FLAP", 64},    {"SLATS", 64},
                                                          {"ANTI-ICE", 64}, {"HYD SYSTEM", 64}, {"S.A.S.", 64}};
        float y = 48;
        for (const auto& r : left) text(r.c, -68, y, r.s), y -= 10;
        const struct { const char* s; int c; } right[] = {{"ENGINE #1", 64},   {"ENGINE #2", 73},  {"OIL PRES #1", 64},
                                                           {"OIL PRES #2", 64}, {"REVERSE #1", 64}, {"REVERSE #2", 64}};
        y = 48;
        for (const auto& r : right) text(r.c, 2, y, r.s), y -= 10;
    });
    EXPECT_TRUE(same_look(q, want));
    // a helicopter with wheels and one engine, nothing failed
    std::memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
    pln[0].ac_type = 1;
    pln[0].gear_is_skid = 0;
    pln[0].ff_hydraulic = 0;
    pln[0].num_engines = 1;
    flt[0].fail_stat[0] = 6;
    q = frame(199, update_ECAM_display);
    want = look([] {
        const struct { const char* s; int c; } left[] = {{"VACUUUM", 73},   {"NOSE GEAR", 64}, {"LEFT GEAR", 64},
                                                          {"RIGHT GEAR", 64}, {"ANTI-ICE", 64}, {"S.A.S.", 64},
                                                          {"FADEC", 64},     {"TAIL ROTOR", 64}};
        float y = 48;
        for (const auto& r : left) text(r.c, -68, y, r.s), y -= 10;
        text(64, 2, 48, "ENGINE #1");
        text(64, 2, 38, "OIL PRES #1");
        text(64, 2, 28, "REVERSE #1");
    });
    EXPECT_TRUE(same_look(q, want));
    EXPECT_FALSE(none_failed.empty());
}

TEST_F(Ecam, EngineWithoutPropellerGetsNoRpmDial)
{
    pln[0].num_engines = 1;
    pln[0].num_thrustpoints = 1;
    pln[0].en_type[0] = 2;
    pln[0].trq_max_eng = 1000.0f;
    const auto dials = [](bool rpm) {
        return capture([&] {
            mnw.win_y += 15.0f;  // the page sits above the button row
            if (rpm) update_eng_asi(294, -36.0f, 30.0f, 0, 1);
            update_eng_asi(298, -36.0f, -35.0f, 0, 1);
            mnw.win_y -= 15.0f;
        });
    };
    pln[0].prop_type[0] = 5;
    EXPECT_TRUE(same_quads(frame(196, update_ECAM_display), dials(false)));
    pln[0].prop_type[0] = 1;
    EXPECT_TRUE(same_quads(frame(196, update_ECAM_display), dials(true)));
    // an engine past the thrust points has no propeller either
    pln[0].num_thrustpoints = 0;
    EXPECT_TRUE(same_quads(frame(196, update_ECAM_display), dials(false)));
}

TEST_F(Ecam, TapeScreensGiveTheLastEngineItsScale)
{
    pln[0].en_type[0] = pln[0].en_type[1] = 4;
    flt[0].ENGN_N1_[0] = 60.0f;
    flt[0].ENGN_N1_[1] = 90.0f;
    // N1 and fuel-flow tapes 6 apart per engine; the first engine's without
    // scale and caption (style 2), the last one's with them (style 1)
    const auto want = capture([] {
        update_eng_asi(309, -40.0f, -10.0f, 0, 2);
        update_eng_asi(313, 22.0f, -10.0f, 0, 2);
        update_eng_asi(309, -34.0f, -10.0f, 1, 1);
        update_eng_asi(313, 28.0f, -10.0f, 1, 1);
    });
    EXPECT_TRUE(same_quads(frame(197, update_ECAM_display), want));
    // the airliner's screen: EPR tapes from -60, N1 tapes from 0, then the
    // flap and gear indication
    pln[0].gear_deploy[52] = pln[0].gear_deploy[53] = pln[0].gear_deploy[54] = 1.0f;
    const auto boeing = capture([] {
        update_eng_asi(311, -60.0f, -10.0f, 0, 2);
        update_eng_asi(309, 0.0f, -10.0f, 0, 2);
        update_eng_asi(311, -54.0f, -10.0f, 1, 1);
        update_eng_asi(309, 6.0f, -10.0f, 1, 1);
        OGL_number(62, 51, 42, 0, 2, 0, 0, 107);
        OGL_framerect(62, 1, 52, -14, 8, 53);
        OGL_fillrect(62, 1, 54, 38, 5, 0);
        text(62, 45, -24, "FLAP");
        text(66, 45, -44, "DOWN");
        text(88, 45, -54, "GEAR");
    });
    EXPECT_TRUE(same_quads(frame(203, update_ECAM_display), boeing));
}

struct gyro : Ecam {
    void SetUp() override
    {
        Ecam::SetUp();
        pln[0].ac_type = 2;
        flt[0].POINT_tacrad[1] = 350.0f / 9.549297f;  // 350 rpm
        flt[0].v_ind = 60.0f;
        set.gear_handle = 0;
        mnw.verbal_string[0] = 0;
    }
};

TEST_F(gyro, GearUpAt60KnotsSpeaksEveryTwoSecondsAndHidesThePage)
{
    mnw.puff05 = 1;
    auto q = frame(204, update_ECAM_display);
    EXPECT_EQ(set.ECAM_warning_on, 4);
    EXPECT_STREQ(mnw.verbal_string, "Gear Up");
    EXPECT_FLOAT_EQ(set.master_caution_timeout, mnw.elapsed_time + 0.1f);
    EXPECT_TRUE(same_look(q, look([] { text(61, -70, 40, "Gear Up"); }))) << "the warning and no page";
    // between the 0.5 Hz ticks nothing is spoken, the warning still shows
    mnw.verbal_string[0] = 0;
    mnw.puff05 = 0;
    mnw.elapsed_time += 1.0f;
    q = frame(204, update_ECAM_display);
    EXPECT_STREQ(mnw.verbal_string, "");
    EXPECT_FLOAT_EQ(set.master_caution_timeout, mnw.elapsed_time + 0.1f);
    EXPECT_EQ(q.size(), look([] { text(61, -70, 40, "Gear Up"); }).size());
    // the joystick's page button silences it for 30 s, the page unchanged
    set.ECAM_mode = 2;
    JOY_press_one(67);
    EXPECT_EQ(set.ECAM_mode, 2);
    EXPECT_FLOAT_EQ(set.warning_suppression_timeout, mnw.elapsed_time + 30.0f);
    mnw.puff05 = 1;
    q = frame(204, update_ECAM_display);
    EXPECT_EQ(set.ECAM_warning_on, 0);
    EXPECT_STREQ(mnw.verbal_string, "");
    ASSERT_FALSE(q.empty());
    // the page: rows of 18-character labels from y 40, the sink rate last
    const auto page = look([] {
        plot_CC_ecam(-70, 40, "Engine RPM        ", 0, 4, 0);
        plot_CC_ecam(-70, 30, "Rotor  RPM        ", 350, 4, 0);
        plot_CC_ecam(-70, 20, "Spindle F/A       ", -90, 4, 1);
        plot_CC_ecam(-70, 10, "Spindle S/S       ", 0, 4, 1);
        plot_CC_ecam(-70, 0, "Rotor Torque      ", 0, 4, 0);
        plot_CC_ecam(-70, -10, "Manifold Pressure ", 0, 4, 1);
        plot_CC_ecam(-70, -20, "Water Temp        ", 0, 4, 0);
        plot_CC_ecam(-70, -30, "Oil Temp          ", 0, 4, 0);
        plot_CC_ecam(-70, -50, "Sink Rate @ TD fps", 0, 4, 0);
    });
    EXPECT_TRUE(same_look(q, page));
    // gear down: no warning when the silence ends
    mnw.elapsed_time += 31.0f;
    set.gear_handle = 1;
    frame(204, update_ECAM_display);
    EXPECT_EQ(set.ECAM_warning_on, 0);
}

TEST_F(gyro, TwoWarningsShowTheFirst)
{
    flt[0].POINT_pitch_deg[1] = 7.0f;
    flt[0].POINT_tacrad[1] = 200.0f / 9.549297f;  // 200 rpm: collective high, and the gear is up
    mnw.puff05 = 1;
    const auto q = frame(204, update_ECAM_display);
    EXPECT_EQ(set.ECAM_warning_on, 1);
    EXPECT_STREQ(mnw.verbal_string, "Collective High");
    EXPECT_TRUE(same_look(q, look([] { text(61, -70, 40, "Collective High"); })));
    // flapping 6.5 degrees (hypotenuse of 3.9 and 5.2) above 50 rpm
    flt[0].POINT_pitch_deg[1] = 0.0f;
    flt[0].cyclic_ailn_blad_alph[1] = 3.9f;
    flt[0].cyclic_elev_blad_alph[1] = 5.2f;
    frame(204, update_ECAM_display);
    EXPECT_EQ(set.ECAM_warning_on, 3);
    flt[0].v_ind = 140.0f;  // and gear up above 130 kt is no warning
    flt[0].cyclic_elev_blad_alph[1] = 0.0f;
    frame(204, update_ECAM_display);
    EXPECT_EQ(set.ECAM_warning_on, 0);
    set.gear_handle = 1;
    frame(204, update_ECAM_display);
    EXPECT_EQ(set.ECAM_warning_on, 5);
}

TEST_F(gyro, TouchdownSinkRateIsKept)
{
    set.gear_handle = 1;
    flt[0].v_ind = 30.0f;
    set.ECAM_mode = 0;
    flt[0].vy = -2.0f;
    frame(204, update_ECAM_display);
    flt[0].onground_any = 1;
    frame(204, update_ECAM_display);
    EXPECT_FLOAT_EQ(ecam_gyro_mem.vvi_td, 2.0f);
    flt[0].vy = -5.0f;  // still on the ground: kept
    frame(204, update_ECAM_display);
    EXPECT_FLOAT_EQ(ecam_gyro_mem.vvi_td, 2.0f);
}

}  // namespace
