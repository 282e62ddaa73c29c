// The engine and airspeed gauges: the fixed-face airspeed law, the scale
// ranges from the design figures (Machmeter, EPR, adaptive airspeed, custom
// scales, figures that are not numbers), the tick steps and labels of a
// one-unit scale, the airspeed arcs by aircraft kind and engine count, the
// aircraft's own panel (needles without scales), number gauges without
// electrics, and the fatal alerts for types the routines do not know.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "KQ_GRAPH.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UPDATE_engine.h"
#include "P_UTILS.h"
#include "panelkit.h"
#include "shellkit.h"

using namespace panelkit;

namespace {

const float k_ox = 400.0f, k_oy = 300.0f;

void reset_records()
{
    init_con_constants();
    std::memset(&pln[0], 0, sizeof pln[0]);
    std::memset(&flt[0], 0, sizeof flt[0]);
    std::memset(set.has_panel, 0, sizeof set.has_panel);
    pln[0].asi_kts = 1;
    pln[0].num_engines = 1;
    mnw.planet = 0;
    egm = eng_gauge_memory{};
    ins_size = 1.0f;
}

class EngineGauges : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        reset_records();
        mnw.win_x = k_ox;
        mnw.win_y = k_oy;
        mnw.prd = 0.1f;
    }
    void TearDown() override { mnw.win_x = mnw.win_y = 0.0f; }
    static std::vector<shape> gauge(int t, int en = 0)
    {
        ins_type = t;
        return capture([t, en] { update_eng_asi(t, 0, 0, en, 0); });
    }
    // the quads drawn from atlas column s (texels) on
    static int from_column(const std::vector<shape>& q, float s)
    {
        int n = 0;
        for (const shape& k : q)
            if (std::fabs(k.lo(2) * 512 - s) < 0.01f) ++n;
        return n;
    }
    static bool same(const shape& a, const shape& b)
    {
        if (a.c.size() != b.c.size()) return false;
        for (size_t i = 0; i < a.c.size(); ++i)
            if (std::fabs(a.c[i].x - b.c[i].x) > 0.02f || std::fabs(a.c[i].y - b.c[i].y) > 0.02f) return false;
        return true;
    }
    static bool has_needle(const std::vector<shape>& q, float angle, int id)
    {
        const auto n = capture([&] { plot_INS_needle(0, 0, angle, id); });
        for (const shape& s : q)
            if (same(s, n.at(0))) return true;
        return false;
    }
    // whether any corner has palette colour c
    static bool has_colour(const std::vector<shape>& q, int c)
    {
        for (const shape& s : q)
            for (const corner& k : s.c)
                if (std::fabs(k.r - col_rgb[c][0]) < 0.01f && std::fabs(k.g - col_rgb[c][1]) < 0.01f &&
                    std::fabs(k.b - col_rgb[c][2]) < 0.01f)
                    return true;
        return false;
    }
};

}  // namespace

TEST(AirspeedLaw, FixedFacesFromTheirSegments)
{
    struct c { int type; float v; float want; };
    const c cases[] = {
        {74, 200, 320},                         // 40 x 0.75 + 80 x 2.2 + 80 x 1.425
        {74, 0, 0},
        {74, 80, 30 + 80 * 2.2f * 0.5f},        // within the second segment
        {74, 20, 40 * 0.75f * std::pow(0.5f, 1.2f)},
        {74, 280, 360},                         // the third segment runs on, the sum stops at 360
        {75, 140, 60 * 0.7f + 80 * 1.625f},
        {77, 400, 60 * 0.4333f + 140 * 1.1f + 200 * 0.75f},
        {78, 0, 0},                             // -8 limited to 0
        {79, 60, -8 + 60 * 0.1333f},
        {74, std::nanf(""), 0},
    };
    for (const c& k : cases) {
        ins_type = k.type;
        EXPECT_NEAR(a_of_v(k.v), k.want, 0.01f) << k.type << " at " << k.v;
    }
}

TEST(GaugeScales, RangesFromTheDesignFigures)
{
    reset_records();
    acft_struct& a = pln[0];
    eng_scale s{};
    // Machmeter: Mmo 0.8 -> 0.9 -> raised to lo + 1
    a.Mmo = 0.8f;
    ASSERT_TRUE(eng_gauge_scale(86, 0, 0, &s));
    EXPECT_DOUBLE_EQ(s.lo, 0.0);
    EXPECT_NEAR(s.hi, 1.0, 1e-9);
    EXPECT_EQ(s.e_hi, 330.0);
    // adaptive airspeed: 42 and 160 kt give 20 and 180; a vectored aircraft starts at 0
    a.Vso = 42.0f;
    a.Vne = 160.0f;
    ASSERT_TRUE(eng_gauge_scale(80, 0, 0, &s));
    EXPECT_DOUBLE_EQ(s.lo, 20.0);
    EXPECT_DOUBLE_EQ(s.hi, 180.0);
    a.vectEQ = 1;
    eng_gauge_scale(80, 0, 0, &s);
    EXPECT_DOUBLE_EQ(s.lo, 0.0);
    a.vectEQ = 0;
    // miles per hour
    a.asi_kts = 0;
    eng_gauge_scale(80, 0, 0, &s);
    EXPECT_DOUBLE_EQ(s.hi, std::round((160.0 * con.nm_to_sm + 20.0) / 10.0) * 10.0);
    a.asi_kts = 1;
    // RPM: red line x 1.2; a custom scale overrides it
    a.RSC_redline_eng = 2700.0f * con.rpmtorsc;
    eng_gauge_scale(294, 0, 0, &s);
    EXPECT_NEAR(s.hi, 3240.0, 0.5);
    EXPECT_DOUBLE_EQ(s.e_lo, -135.0);
    a.cus_rnd_use[4] = 1;
    a.cus_rnd_lo_val[4] = 500.0f;
    a.cus_rnd_hi_val[4] = 3500.0f;
    a.cus_rnd_lo_ang[4] = -100.0f;
    a.cus_rnd_hi_ang[4] = 120.0f;
    eng_gauge_scale(301, 0, 0, &s);
    EXPECT_DOUBLE_EQ(s.lo, 500.0);
    EXPECT_DOUBLE_EQ(s.hi, 3500.0);
    EXPECT_DOUBLE_EQ(s.e_lo, -100.0);
    EXPECT_DOUBLE_EQ(s.e_hi, 120.0);
    // linear gauges take the custom ends as units times the size
    ins_size = 2.0f;
    eng_gauge_scale(308, 0, 0, &s);
    EXPECT_DOUBLE_EQ(s.e_lo, -200.0);
    ins_size = 1.0f;
    a.cus_rnd_use[4] = 0;
    eng_gauge_scale(308, 0, 0, &s);
    EXPECT_DOUBLE_EQ(s.e_lo, -48.0);
    EXPECT_DOUBLE_EQ(s.e_hi, 33.0);
    eng_gauge_scale(308, 0, 1, &s);
    EXPECT_DOUBLE_EQ(s.e_lo, -40.0);
    EXPECT_DOUBLE_EQ(s.e_hi, 60.0);
    // EPR: 1 .. 1 + thrust / area / sea-level pressure, at least one unit
    a.face_jet = 2.0f;
    a.tmax = 3.0f * 2.0f * con.planet_Psl[0];
    eng_gauge_scale(297, 0, 0, &s);
    EXPECT_NEAR(s.hi, 4.0, 1e-6);
    a.tmax = 0.5f * 2.0f * con.planet_Psl[0];
    eng_gauge_scale(297, 0, 0, &s);
    EXPECT_NEAR(s.hi, 2.0, 1e-9);
    // a jet face of 0 or a figure that is not a number: the kind's range
    a.face_jet = 0.0f;
    a.tmax = 1000.0f;
    eng_gauge_scale(297, 0, 0, &s);
    EXPECT_TRUE(std::isfinite(s.hi));
    EXPECT_DOUBLE_EQ(s.lo, 1.0);
    a.mpmax = std::nanf("");
    eng_gauge_scale(296, 0, 0, &s);
    EXPECT_TRUE(std::isfinite(s.hi));
    EXPECT_GE(s.hi, s.lo + 1.0);
    a.Vne = INFINITY;
    eng_gauge_scale(80, 0, 0, &s);
    EXPECT_TRUE(std::isfinite(s.hi));
    // vertical speed, unknown types
    eng_gauge_scale(440, 0, 0, &s);
    EXPECT_DOUBLE_EQ(s.lo, -1000.0);
    EXPECT_DOUBLE_EQ(s.e_hi, 440.0);
    EXPECT_FALSE(eng_gauge_scale(87, 0, 0, &s));
    EXPECT_FALSE(eng_gauge_scale(324, 0, 0, &s));
}

TEST(GaugeScales, TickSteps)
{
    struct c { double span, minor, major, div; };
    const c cases[] = {{0.8, 0.05, 0.2, 0.1}, {2, 0.1, 0.5, 0.1},   {160, 5, 20, 10},       {200, 10, 50, 10},
                       {2618, 100, 500, 100}, {7999, 200, 1000, 100}, {5e7, 2e6, 1e7, 1e5}, {-3, 0.05, 0.2, 0.1}};
    for (const c& k : cases) {
        double mi = 0, ma = 0, d = 0;
        eng_tick_steps(k.span, &mi, &ma, &d);
        EXPECT_DOUBLE_EQ(mi, k.minor) << k.span;
        EXPECT_DOUBLE_EQ(ma, k.major) << k.span;
        EXPECT_DOUBLE_EQ(d, k.div) << k.span;
    }
}

TEST_F(EngineGauges, EprScaleOfOneUnit)
{
    pln[0].face_jet = 2.0f;
    pln[0].tmax = 0.5f * 2.0f * con.planet_Psl[0];  // 1 to 2 after the one-unit rule
    pln[0].en_type[0] = 4;
    const auto q = gauge(297);
    // ticks from 1 while below 2.05 every 0.05: 21, of them 6 major
    EXPECT_EQ(from_column(q, 330), 6);
    EXPECT_EQ(from_column(q, 338), 15);
    // six labels of a "." and three digits (the value x 100), and the needle
    EXPECT_EQ(int(q.size()), 21 + 6 * 4 + 1);
    flt[0].ENGN_EPR[0] = 1.5f;
    EXPECT_TRUE(has_needle(gauge(297), 0.0f, 68)) << "1.5 halfway between -135 and 135";
}

TEST_F(EngineGauges, AdaptiveAirspeedNeedleAndArcs)
{
    acft_struct& a = pln[0];
    a.Vso = 42;
    a.Vs = 50;
    a.Vfe = 85;
    a.Vno = 130;
    a.Vne = 160;
    a.Vmca = 60;
    a.Vyse = 75;
    flt[0].v_ind = 100.0f;
    auto q = gauge(80);
    // 20 .. 180 kt over 0 .. 330 degrees: 100 kt at 165
    EXPECT_TRUE(has_needle(q, 165.0f, 15));
    EXPECT_TRUE(has_colour(q, 3)) << "yellow arc";
    EXPECT_TRUE(has_colour(q, 1)) << "green arc";
    EXPECT_TRUE(has_colour(q, 7)) << "the never-exceed bar";
    EXPECT_FALSE(has_colour(q, 4)) << "no blue line on a single";
    a.num_engines = 2;
    q = gauge(80);
    EXPECT_TRUE(has_colour(q, 4)) << "the blue line of a twin";
    a.ac_type = 1;  // a helicopter: only the red bar
    q = gauge(80);
    EXPECT_FALSE(has_colour(q, 3));
    EXPECT_FALSE(has_colour(q, 1));
    EXPECT_FALSE(has_colour(q, 4));
    EXPECT_TRUE(has_colour(q, 7));
    // the aircraft's own panel: the needle alone over the plate
    a.ac_type = 0;
    set.has_panel[0] = 1;
    q = gauge(80);
    EXPECT_EQ(q.size(), 2u);
    EXPECT_TRUE(has_needle(q, 165.0f, 15));
    EXPECT_EQ(from_column(q, 26), 1) << "the knots plate";
    // a pitot failure freezes the needle
    flt[0].fail_stat[1] = 6;
    flt[0].v_ind = 150.0f;
    EXPECT_TRUE(has_needle(gauge(80), 165.0f, 15));
    flt[0].fail_stat[1] = 0;
    flt[0].frm_ice = 0.2f;  // iced without pitot heat
    EXPECT_TRUE(has_needle(gauge(80), 165.0f, 15));
    set.pitot_heat_on = 1;
    EXPECT_FALSE(has_needle(gauge(80), 165.0f, 15));
    set.pitot_heat_on = 0;
}

TEST_F(EngineGauges, FixedFaceAndCustomRpmNeedles)
{
    set.has_panel[0] = 1;
    flt[0].v_ind = 200.0f;
    EXPECT_TRUE(has_needle(gauge(74), 320.0f, 15));
    ins_type = 76;
    const float a76 = a_of_v(200.0f);
    EXPECT_TRUE(has_needle(gauge(76), a76, 16));
    // a custom RPM scale: 1500 rpm halfway between -100 and 120 degrees
    pln[0].RSC_redline_eng = 2700.0f * con.rpmtorsc;
    pln[0].cus_rnd_use[4] = 1;
    pln[0].cus_rnd_lo_val[4] = 500.0f;
    pln[0].cus_rnd_hi_val[4] = 2500.0f;
    pln[0].cus_rnd_lo_ang[4] = -100.0f;
    pln[0].cus_rnd_hi_ang[4] = 120.0f;
    flt[0].ENGN_tacrad[0] = 1500.0f * con.rpmtorsc;
    EXPECT_TRUE(has_needle(gauge(294), 10.0f, 68));
    flt[0].ENGN_tacrad[0] = 9000.0f * con.rpmtorsc;
    EXPECT_TRUE(has_needle(gauge(294), 120.0f, 68)) << "pinned at the end";
    flt[0].ENGN_tacrad[0] = std::nanf("");
    EXPECT_TRUE(has_needle(gauge(294), -100.0f, 68)) << "not a number reads 0";
}

TEST_F(EngineGauges, NumbersBlankWithoutElectrics)
{
    flt[0].ENGN_tacrad[0] = 2400.0f * con.rpmtorsc;
    pln[0].RSC_redline_eng = 2700.0f * con.rpmtorsc;
    set.battery_on = 0;
    EXPECT_TRUE(gauge(315).empty());
    set.battery_on = 1;
    flt[0].ENGN_bat_volt[0] = 24.0f;
    EXPECT_FALSE(gauge(315).empty());
    flt[0].fail_stat[36] = 6;
    EXPECT_TRUE(gauge(315).empty());
}

TEST_F(EngineGauges, SmallSectorGauges)
{
    auto sector = [](int t, int en) {
        ins_type = t;
        return capture([en] { update_mini_eng(en); });
    };
    auto needle_at = [](float angle) { return capture([angle] { plot_INS_needle(0, -40, angle, 70); }).at(0); };
    flt[0].ENGN_EGT[1] = 0.75f;
    auto q = sector(324, 1);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_TRUE(same(q[0], needle_at(15.0f)));
    flt[0].ENGN_bat_amp[0] = 1.0f;
    flt[0].ENGN_gen_amp[0] = -1.0f;
    EXPECT_TRUE(same(sector(328, 0).at(0), needle_at(30.0f))) << "the battery current on face 328";
    EXPECT_TRUE(same(sector(412, 0).at(0), needle_at(-30.0f))) << "the generator current on face 412";
    pln[0].m_fuel_tot = 100.0f;
    pln[0].tank_rat[2] = 0.5f;
    flt[0].m_fuel[2] = 40.0f;
    EXPECT_TRUE(same(sector(347, 2).at(0), needle_at(18.0f)));
    flt[0].temp_amb_C = 200.0f;
    EXPECT_TRUE(same(sector(352, 0).at(0), needle_at(30.0f)));
    // the torque readout of a design without a torque figure stays finite
    pln[0].trq_max_eng = 0.0f;
    flt[0].ENGN_TRQ[0] = 50.0f;
    EXPECT_FALSE(sector(408, 0).empty());
}

TEST(GaugeAlerts, UnknownTypesAreFatal)
{
    reset_records();
    EXPECT_EXIT(
        {
            ins_type = 80;
            a_of_v(100.0f);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(update_eng_asi(87, 0, 0, 0, 0), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(update_eng_asi(500, 0, 0, 0, 0), ::testing::ExitedWithCode(1), "");
}
