// The panel's slot dispatch: every instrument type reaches the routine the
// instrument table names with its arguments, and the per-kind counters hand
// the copies of one instrument their engine, gear part or side in slot
// order; the engine-kind states pick the engines that suit a gauge.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "P_UPDATE.h"
#include "P_UTILS.h"

namespace {

// The instrument table, written out from the type list: the types, the
// routine and its arguments as a first copy of each kind gets them (engine
// counters 0, gear counter 52, sides 0, engines 0 on a one-engine aircraft).
struct row {
    // Each pair is an inclusive range of type numbers, so {36, 36} stands for type 36 alone and
    // {1, 8} for eight types. The ranges of a row need not be in order.
    std::vector<std::pair<int, int>> types;
    const char* routine;
    // All five are compared with the call's integer arguments, so the trailing zeros are
    // expectations too: a routine that takes fewer arguments must still leave zeros in the rest.
    int a[5];
    float f0;
};

// Passed to every panel_dispatch call here. In the table only types 47 to 61 expect it back in
// f[0], so a routine handed it by mistake shows up as 33 instead of 0.
const float k_dely = 33.0f;
// SetUp copies this into mnw.prd. Types 380 to 385 must return twice its value, 2 x 0.05 = 0.1, in
// f[0].
const float k_prd = 0.05f;

// No type may stand in two rows, since the test counts the listings and fails on a second one.
// Types 294 to 323 are left out because their first argument is the type number itself, which a
// fixed row cannot express; the test checks them in a loop of their own. The types 215 to 230 need
// a row each: they come in pairs, such as 215 and 216, that differ only in the last argument.
std::vector<row> table()
{
    return {
        {{{0, 0}}, "tailnum", {0, 0, 0, 0, 0}, 0},
        {{{1, 8}, {10, 21}, {24, 30}, {37, 38}, {369, 370}, {387, 389}, {393, 396}, {398, 398}, {403, 403},
          {414, 417}, {422, 433}, {436, 436}, {438, 439}, {446, 446}},
         "update_dashbool", {-1, 0, 0, 0, 0}, 0},
        {{{9, 9}, {31, 33}, {411, 411}, {413, 413}, {447, 447}, {34, 35}}, "update_dashbool", {-1, 0, 0, 0, 0}, 0},
        {{{36, 36}}, "update_starter_HM", {0, 0, 0, 0, 0}, 0},
        {{{22, 23}}, "update_dashbool", {-1, 52, 0, 0, 0}, 0},
        {{{39, 46}, {375, 375}}, "update_rhe", {0, 0, 0, 0, 0}, 0},
        {{{47, 61}}, "update_econs", {0, 0, 0, 0, 0}, k_dely},
        {{{62, 65}}, "update_flaps", {0, 0, 0, 0, 0}, 0},
        {{{66, 73}}, "update_trims", {-1, 0, 0, 0, 0}, 0},
        {{{74, 88}}, "update_airspeed", {0, 0, 0, 0, 0}, 0},
        {{{89, 89}, {378, 378}, {437, 437}}, "update_AOA", {0, 0, 0, 0, 0}, 0},
        {{{90, 93}, {448, 448}}, "update_arthoriz", {0, 0, 0, 0, 0}, 0},
        {{{94, 100}}, "update_altitude", {0, 0, 0, 0, 0}, 0},
        {{{101, 101}}, "update_turn", {0, 0, 0, 0, 0}, 0},
        {{{102, 102}}, "update_needle", {0, 0, 0, 0, 0}, 0},
        {{{103, 105}}, "update_slip", {0, 0, 0, 0, 0}, 0.0f},
        {{{106, 108}}, "update_compass", {0, 0, 0, 0, 0}, 0},
        {{{109, 121}}, "update_DG_HSI", {0, 0, 0, 0, 0}, 0},
        {{{122, 130}, {440, 440}}, "update_VVI", {0, 0, 0, 0, 0}, 0},
        {{{131, 131}}, "update_VOR_GS", {0, 0, 0, 0, 0}, 0},
        {{{132, 132}}, "update_VOR_GS", {1, 0, 0, 0, 0}, 0},
        {{{133, 156}}, "update_RMI_ADF", {0, 0, 0, 0, 0}, 0},
        {{{166, 184}}, "update_EFIS_element", {0, 0, 0, 0, 0}, 0},
        {{{185, 187}, {331, 331}, {333, 333}, {371, 373}}, "update_EFIS_map", {0, 0, 0, 0, 0}, 0},
        {{{192, 192}}, "update_EFIS_mode", {0, 0, 0, 0, 0}, 0},
        {{{191, 191}, {435, 435}}, "update_HITS", {0, 0, 0, 0, 0}, 0},
        {{{188, 188}}, "update_orb_prim", {0, 0, 0, 0, 0}, 0},
        {{{189, 189}}, "update_orb_horz", {0, 0, 0, 0, 0}, 0},
        {{{190, 190}}, "update_orb_vert", {0, 0, 0, 0, 0}, 0},
        {{{193, 205}}, "update_ECAM_display", {0, 0, 0, 0, 0}, 0},
        {{{206, 210}}, "update_ECAM_mode", {0, 0, 0, 0, 0}, 0},
        {{{211, 212}}, "update_rad_audiopanel", {0, 0, 0, 0, 0}, 0},
        {{{213, 214}}, "update_markers", {0, 0, 0, 0, 0}, 0},
        {{{215, 215}}, "update_navcomadf", {0, 1, 0, 0, 0}, 0},
        {{{216, 216}}, "update_navcomadf", {0, 1, 0, 0, 1}, 0},
        {{{217, 217}}, "update_navcomadf", {1, 1, 0, 0, 0}, 0},
        {{{218, 218}}, "update_navcomadf", {1, 1, 0, 0, 1}, 0},
        {{{219, 219}}, "update_navcomadf", {0, 0, 1, 0, 0}, 0},
        {{{220, 220}}, "update_navcomadf", {0, 0, 1, 0, 1}, 0},
        {{{221, 221}}, "update_navcomadf", {1, 0, 1, 0, 0}, 0},
        {{{222, 222}}, "update_navcomadf", {1, 0, 1, 0, 1}, 0},
        {{{223, 223}}, "update_navcomadf", {0, 1, 1, 0, 0}, 0},
        {{{224, 224}}, "update_navcomadf", {0, 1, 1, 0, 1}, 0},
        {{{225, 225}}, "update_navcomadf", {1, 1, 1, 0, 0}, 0},
        {{{226, 226}}, "update_navcomadf", {1, 1, 1, 0, 1}, 0},
        {{{227, 227}}, "update_navcomadf", {2, 0, 0, 1, 0}, 0},
        {{{228, 228}}, "update_navcomadf", {2, 0, 0, 1, 1}, 0},
        {{{229, 229}}, "update_navcomadf", {3, 0, 0, 1, 0}, 0},
        {{{230, 230}}, "update_navcomadf", {3, 0, 0, 1, 1}, 0},
        {{{231, 231}}, "update_navcomadf", {0, 1, 1, 1, 1}, 0},
        {{{232, 234}}, "update_GPS", {0, 0, 0, 0, 0}, 0},
        {{{235, 238}}, "update_DME", {0, 0, 0, 0, 0}, 0},
        {{{239, 241}}, "update_xpndr", {0, 0, 0, 0, 0}, 0},
        {{{242, 293}, {399, 402}, {441, 444}}, "update_otto", {0, 0, 0, 0, 0}, 0},
        {{{324, 328}, {412, 412}, {404, 410}}, "update_mini_eng", {0, 0, 0, 0, 0}, 0},
        {{{329, 330}}, "update_Gmeter", {0, 0, 0, 0, 0}, 0},
        {{{332, 332}}, "update_strmscope", {0, 0, 0, 0, 0}, 0},
        {{{334, 336}}, "update_radalt", {0, 0, 0, 0, 0}, 0},
        {{{337, 337}, {397, 397}}, "update_totenergy", {0, 0, 0, 0, 0}, 0},
        {{{338, 338}}, "update_suction", {0, 0, 0, 0, 0}, 0},
        {{{339, 339}}, "update_stall", {0, 0, 0, 0, 0}, 0},
        {{{340, 342}}, "update_clock", {0, 0, 0, 0, 0}, 0},
        {{{343, 346}}, "update_timer", {0, 0, 0, 0, 0}, 0},
        {{{347, 350}}, "update_fuel", {0, 0, 0, 0, 0}, 0},
        {{{351, 353}}, "update_thermo", {0, 0, 0, 0, 0}, 0},
        {{{354, 354}}, "update_hobbs", {0, 0, 0, 0, 0}, 0},
        {{{355, 367}, {376, 376}, {386, 386}}, "update_annunciator", {0, 0, 0, 0, 0}, 0},
        {{{368, 368}}, "update_annunciator", {-1, 0, 0, 0, 0}, 0},
        {{{374, 374}, {390, 390}}, "update_FMS", {0, 0, 0, 0, 0}, 0},
        {{{377, 377}}, "update_beacon_mute", {0, 0, 0, 0, 0}, 0},
        {{{379, 379}}, "update_gear_mute", {0, 0, 0, 0, 0}, 0},
        {{{380, 385}}, "update_rocket", {0, -1, 0, 0, 0}, 2 * k_prd},
        {{{418, 421}}, "update_cabin_press", {0, 0, 0, 0, 0}, 0},
        {{{434, 434}}, "update_weapon_console", {0, 0, 0, 0, 0}, 0},
        {{{445, 445}}, "update_asi_trend", {0, 0, 0, 0, 0}, 0},
    };
}

// Gives each test a fresh one-engine aircraft and restarted counters. A test that needs another
// engine count or engine kind changes pln[0] itself, and may do so between two dispatches.
class PanelDispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The aircraft is a global that outlives a test, so without this the ac_type, en_type and
        // engine count set by one test would reach the next.
        pln[0] = acft_struct{};
        pln[0].num_engines = 1;
        mnw.prd = k_prd;
        panel_counters_reset(&c);
    }
    // the engine, gear part or side of n copies of `type` in slot order
    std::vector<int> copies(int type, int n, int arg)
    {
        // The counters are not reset here, so the copies carry on from whatever was dispatched
        // before in the same test. `arg` picks which of the five integer arguments to collect,
        // because the counted value sits at a different index for different routines.
        std::vector<int> out;
        for (int k = 0; k < n; ++k) out.push_back(panel_dispatch(type, k_dely, &c).a[arg]);
        return out;
    }
    panel_counters c;
};

}  // namespace

TEST_F(PanelDispatch, EveryTypeReachesItsRoutineWithItsArguments)
{
    // One tally per type number, raised by the table loop and the engine gauge loop. The last
    // sweep uses it both to find double listings and to tell which types must run nothing.
    std::vector<int> listed(INS_TYPE_DIM, 0);
    for (const row& r : table()) {
        for (const auto& [lo, hi] : r.types) {
            for (int t = lo; t <= hi; ++t) {
                ++listed[size_t(t)];
                // Every type has to be seen as a first copy. Without the reset type 23 would
                // follow 22 on the shared gear counter and get 53, not the 52 in its row.
                panel_counters_reset(&c);
                const panel_call k = panel_dispatch(t, k_dely, &c);
                // These two stop the test before an index outside the name table is used below.
                ASSERT_GE(k.routine, 0);
                ASSERT_LT(k.routine, PR_COUNT);
                EXPECT_EQ(std::string(panel_routine_name[k.routine]), r.routine) << "type " << t;
                for (int i = 0; i < 5; ++i) EXPECT_EQ(k.a[i], r.a[i]) << "type " << t << " argument " << i;
                EXPECT_FLOAT_EQ(k.f[0], r.f0) << "type " << t;
            }
        }
    }
    // the engine gauges: the type itself, the place, the engine, panel form
    for (int t = 294; t <= 323; ++t) {
        // Marks the gauge as covered, or the sweep at the end would expect PR_NONE for it.
        ++listed[size_t(t)];
        panel_counters_reset(&c);
        const panel_call k = panel_dispatch(t, k_dely, &c);
        EXPECT_EQ(std::string(panel_routine_name[k.routine]), "update_eng_asi") << t;
        EXPECT_EQ(k.a[0], t);
        EXPECT_EQ(k.a[1], 0);
        EXPECT_EQ(k.a[2], 0);
        EXPECT_EQ(k.f[0], 0.0f);
        EXPECT_EQ(k.f[1], 0.0f);
    }
    // EFIS frames, handle end stops and every unlisted type run nothing
    for (int t = 0; t < INS_TYPE_DIM; ++t) {
        EXPECT_LE(listed[size_t(t)], 1) << "type " << t << " listed twice";
        // A listed type has already had its routine checked; only the rest must give PR_NONE.
        if (listed[size_t(t)]) continue;
        panel_counters_reset(&c);
        EXPECT_EQ(panel_dispatch(t, k_dely, &c).routine, PR_NONE) << "type " << t;
    }
    // Guards the table itself: if one of these types were given a row, the sweep above would skip
    // it instead of demanding PR_NONE.
    for (int t : {157, 160, 165, 391, 392}) EXPECT_EQ(listed[size_t(t)], 0);
}

TEST_F(PanelDispatch, CountersHandTheCopiesTheirEngineGearOrSide)
{
    pln[0].num_engines = 2;
    // Three generators have been dispatched by now, so on a twin a shared counter would stand at 1
    // here; the 0 shows that it is separate.
    EXPECT_EQ(copies(31, 3, 1), (std::vector<int>{0, 1, 0})) << "generators on a twin";
    EXPECT_EQ(copies(32, 1, 1), (std::vector<int>{0})) << "the inverter counts on its own";
    // attitude indicators share the side counter
    EXPECT_EQ(panel_dispatch(90, k_dely, &c).a[0], 0);
    // Type 90 took side 0, so 448 gets side 1, and 91 wraps back to 0.
    EXPECT_EQ(panel_dispatch(448, k_dely, &c).a[0], 1);
    EXPECT_EQ(panel_dispatch(91, k_dely, &c).a[0], 0);
    EXPECT_EQ(copies(22, 6, 1), (std::vector<int>{52, 53, 54, 55, 56, 52})) << "gear lights";
    // The sixth copy of type 22 wrapped round to 52, so the next light of either face gets 53.
    EXPECT_EQ(panel_dispatch(23, k_dely, &c).a[1], 53) << "both gear-light faces share the counter";
    // the starter keys and the heavy starter share one counter
    EXPECT_EQ(panel_dispatch(34, k_dely, &c).a[1], 0);
    // The engine is the second argument for type 34 but the first for type 36, hence the different
    // index. Type 34 took engine 0, which leaves engine 1.
    EXPECT_EQ(panel_dispatch(36, k_dely, &c).a[0], 1);
    // throttle pairs share, the cowl flaps count alone
    EXPECT_EQ(panel_dispatch(47, k_dely, &c).a[0], 0);
    EXPECT_EQ(panel_dispatch(48, k_dely, &c).a[0], 1);
    EXPECT_EQ(panel_dispatch(55, k_dely, &c).a[0], 0);
    // The engine count is changed without a counter reset. Type 411 has not been dispatched yet in
    // this test, so it starts at 0 and wraps after engine 3.
    pln[0].num_engines = 4;
    EXPECT_EQ(copies(411, 5, 1), (std::vector<int>{0, 1, 2, 3, 0})) << "idle buttons on a four-engine aircraft";
}

TEST_F(PanelDispatch, EngineCountersStayOnTheEnginesWithoutEngines)
{
    pln[0].num_engines = 0;
    EXPECT_EQ(copies(31, 4, 1), (std::vector<int>{0, 0, 0, 0}));
    pln[0].num_engines = 9999;
    // Ten copies are more than the eight engine places 0 to 7, so a counter that simply followed
    // the huge engine count would run past 7 and be caught.
    const std::vector<int> e = copies(447, 10, 1);
    for (int v : e) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 7);
    }
}

TEST_F(PanelDispatch, EngineKindsPickTheEnginesThatSuitTheGauge)
{
    // a twin with a piston and a jet
    pln[0].num_engines = 2;
    pln[0].en_type[0] = 0;
    pln[0].en_type[1] = 4;
    EXPECT_EQ(panel_dispatch(296, k_dely, &c).a[1], 0) << "first MP gauge";
    // Types 296 and 303 share their place in the engine order: after engine 0 the search passes
    // over the jet and comes back to 0.
    EXPECT_EQ(panel_dispatch(303, k_dely, &c).a[1], 0) << "second MP gauge: the jet has none";
    // A first gauge does not always get engine 0: the piston does not suit this one, so the search
    // moves on to engine 1.
    EXPECT_EQ(panel_dispatch(297, k_dely, &c).a[1], 1) << "EPR: the jet";
    EXPECT_EQ(panel_dispatch(406, k_dely, &c).a[0], 0) << "the EFIS readouts count apart";
    // no engine suits: engine 0
    pln[0].en_type[0] = pln[0].en_type[1] = 6;
    panel_counters_reset(&c);
    EXPECT_EQ(panel_dispatch(296, k_dely, &c).a[1], 0);
    // an autogyro with a piston drive: RPM gauges show discs 0, 1, 1
    pln[0].ac_type = 2;
    pln[0].num_engines = 1;
    pln[0].en_type[0] = 0;
    panel_counters_reset(&c);
    // The second gauge gets 1 although there is only one engine, and the third stays at 1 instead
    // of wrapping to 0.
    EXPECT_EQ(copies(294, 3, 1), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(panel_dispatch(299, k_dely, &c).a[1], 0) << "other kinds show engine 0";
}

TEST_F(PanelDispatch, GetNextEngStaysInRange)
{
    pln[0].num_engines = 0;
    // get_next_eng takes only the state, so the gauge type is set through this global before the
    // call.
    ins_type = 294;
    // Starts below the first engine. With no engines each call must still return 0 and leave the
    // state at 0, not let it climb.
    int state = -1;
    for (int k = 0; k < 5; ++k) EXPECT_EQ(get_next_eng(&state), 0);
    EXPECT_EQ(state, 0);
    state = 123;  // whatever it holds, it is brought back onto the engines
    pln[0].num_engines = 3;
    // With three engines only the range 0 to 2 is required; which engine a stray state leads to is
    // left open.
    const int e = get_next_eng(&state);
    EXPECT_GE(e, 0);
    EXPECT_LE(e, 2);
}
