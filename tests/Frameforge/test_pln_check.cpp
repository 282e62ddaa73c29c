// The aircraft editor's design check before a save: the data kit's designs
// pass; a design that breaks a rule shows that rule's lines once (the first
// rule broken), as information, in "Error.out"; the cockpit's controls must
// agree with the equipment both ways, except the lights' one-way items.
#include "KQ_FILE_acf.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"
#include "PLN_PROCS.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace testkit;

namespace {

// Closes every failure report: expect_failure() wants it as the fourth line, after the three lines
// of the broken rule.
const char* const k_save_anyway =
    "I WILL SAVE THE FILE THIS TIME, but you must fix this before you can fly this aircraft in Avimber!";
// Second line of every agreement failure. The line after it is one of the next two strings and
// tells which side is present.
const char* const k_agree = "Make sure the cockpit controls are consistent with the actual aircraft equipment!";
const char* const k_has_control = "I DO have the instrument, but not the equipment.";
const char* const k_has_equipment = "I DO have the equipment, but not the instrument.";

std::string design(const char* rel) { return std::string(QUENMARK_PROGRAM_FOLDER) + "Aircraft/" + rel; }

// A design read and derived as the editor shows it after some frames.
void open_design(const std::string& path)
{
    // Clears what an earlier design left in the editor's record, so plane_path below and the
    // derivation start from zeroes.
    std::memset(static_cast<void*>(&frameforge::set), 0, sizeof frameforge::set);
    std::snprintf(frameforge::set.plane_path[0], PLN_SET_TEXT, "%s", path.c_str());
    ASSERT_EQ(read_acf_struct(0, path.c_str()), 1) << path;
    // A derived value can still move from one step to the next, so the design is given 400 steps
    // to come to rest before it is checked.
    for (int k = 0; k < 400; ++k) update_plane_specs();
}

// The lines the check wrote to "Error.out": none when the design passed.
std::vector<std::string> check_lines(int p = 0)
{
    // The log may already hold lines from earlier checks, so its length is taken first and only
    // the lines after it are returned. The flush has to come before the second reading, or lines
    // still in the stream's buffer would be missed.
    MACIBM_open_streams();
    const size_t before = read_lines("Error.out").size();
    check_acf(p);
    xer.flush();
    auto lines = read_lines("Error.out");
    return std::vector<std::string>(lines.begin() + long(before), lines.end());
}

void expect_failure(const std::vector<std::string>& lines, const char* s1, const char* s2, const char* s3,
                    const std::string& what)
{
    // The count is asserted before lines[0] to lines[3] are indexed. A wrong count leaves only
    // this helper, and the calling test goes on with its next case.
    ASSERT_EQ(lines.size(), 4u) << what;
    EXPECT_EQ(lines[0], s1) << what;
    EXPECT_EQ(lines[1], s2) << what;
    EXPECT_EQ(lines[2], s3) << what;
    EXPECT_EQ(lines[3], k_save_anyway) << what;
}

// Filled once by the first SetUp() and then only read. Tests change the copy in pln[0], never this
// one.
acft_struct g_base;  // the trainer with every agreement item off

// Empties every slot that holds one of the types, repeated ones included. A type of -1 marks an
// empty slot, which add_type() can fill again.
void remove_types(acft_struct& a, std::initializer_list<int> types)
{
    for (int s = 0; s < ACF_INS_DIM; ++s)
        for (int t : types)
            if (a.ins_type[s] == t) a.ins_type[s] = -1;
}

// Puts the type into the first empty slot and stops there, so one call adds one instrument. A
// panel with no empty slot stays as it is.
void add_type(acft_struct& a, int type)
{
    for (int s = 0; s < ACF_INS_DIM; ++s)
        if (a.ins_type[s] == -1) {
            a.ins_type[s] = type;
            return;
        }
}

// The suite's set-up prepares what reading and deriving a design needs. SetUp() then builds the
// neutral design once and gives each test a fresh copy of it in slot 0.
class PlnCheck : public testing::Test {
protected:
    // Runs before the first SetUp(), which already reads a design and derives it: the constants,
    // the 0.05 s frame time and the airfoil folder must be in place by then.
    static void SetUpTestSuite()
    {
        mnw_program = MNW_FRAMEFORGE;
        init_con_constants();
        mnw.prd = 0.05f;
        mnw.cntr = 1;
        C_plus_C(QUENMARK_PROGRAM_FOLDER, "Airfoils:", afl_path);
    }
    void SetUp() override
    {
        // The static flag keeps the file read and the 400 derivation steps to the first test.
        // Later tests only copy g_base.
        static bool made = false;
        if (!made) {
            open_design(design("General Aviation/Quenmark Trainer/Trainer.acf"));
            acft_struct& a = pln[0];
            // Every control that ControlsAndEquipmentAgreeBothWays adds is in this list. One left
            // on the panel would be a control without its equipment, and the neutral design would
            // fail.
            remove_types(a, {13, 56, 57, 62, 63, 64, 65, 59, 58, 2, 40, 387, 388, 436, 1, 11, 10, 14, 20, 21, 5});
            a.chute_area = a.brake_area = 0;
            a.autosbrkEQ = 0;
            a.ail1flaps = a.ail2flaps = 0;
            a.flaps_with_gearEQ = a.flaps_with_vecEQ = 0;
            a.vectEQ = a.HUD_type = 0;
            for (int e = 0; e < ACF_ENGN_DIM; ++e) a.vertcant[e] = a.sidecant[e] = 0;  // a canted engine fails with vectoring
            a.has_navlites = a.has_fuserb1 = a.has_fuserb2 = 0;
            a.has_lanlite1 = a.has_lanlite2 = a.has_lanlite3 = 0;
            a.m_jettison = a.jato_dur = 0;
            a.arrestingEQ = a.gear_retract = a.autofbrkEQ = 0;
            for (int p = 0; p < ACF_PART_DIM; ++p) {
                a.varsweepEQ[p] = a.vardihedEQ[p] = 0;
                for (int j = 0; j < ACF_ELEM_DIM; ++j) a.flap[p][j] = a.sbrk[p][j] = 0;
            }
            // The gear item later sets gear_retract alone and, with its control added, expects no
            // line at all, so a usable cycle time has to be in the design already.
            for (int g = 0; g < ACF_GEAR_DIM; ++g) a.gear_cyc_time[g] = 5.0f;
            g_base = a;
            made = true;
        }
        // Undoes whatever the last test did to slot 0, including a different design read in by
        // open_design().
        pln[0] = g_base;
    }
};

}  // namespace

// Every design the program folder ships, as the editor opens it: the
// check before its save finds nothing to report.
TEST_F(PlnCheck, TheDataKitsDesignsPass)
{
    const std::vector<std::string> designs = stock_designs();
    // A lower bound on the count keeps the test from passing on an empty or short list, where the
    // loop would check little or nothing.
    ASSERT_GE(designs.size(), 9u) << "the data kit's designs";
    for (const std::string& path : designs) {
        open_design(path);
        const auto lines = check_lines();
        EXPECT_TRUE(lines.empty()) << path << ": " << (lines.empty() ? "" : lines[0]);
    }
}

// The other tests rest on this one: since g_base gives no lines, a line in a later case must come
// from that case's own change.
TEST_F(PlnCheck, TheNeutralDesignPasses) { EXPECT_TRUE(check_lines().empty()); }

TEST_F(PlnCheck, TheFirstBrokenRuleIsShown)
{
    // Each case applies one change to a fresh g_base. Its test number picks the expected text in
    // the switch below. Only the first broken rule is reported: Vne and empty weight both at zero
    // give the Vne lines (4), and the weight lines (5) come only when the weight alone is zero.
    struct rule_case {
        const char* what;
        std::function<void(acft_struct&)> change;
        int test;  // 0: passes
    };
    // The tank pairs close in on the tolerance: 0.5 + 0.49 = 0.99 is 0.01 short and fails, while
    // 0.5 + 0.496 = 0.996 is 0.004 short and passes. The tail numbers do the same for blanks:
    // spaces alone fail, one letter among spaces is enough.
    const rule_case cases[] = {
        {"blank tail number", [](acft_struct& a) { std::snprintf(a.tailnum, sizeof a.tailnum, "   "); }, 1},
        {"empty tail number", [](acft_struct& a) { a.tailnum[0] = 0; }, 1},
        {"one character", [](acft_struct& a) { std::snprintf(a.tailnum, sizeof a.tailnum, "  X "); }, 0},
        {"no Vne and no empty weight", [](acft_struct& a) { a.Vne = 0; a.m_empty = 0; }, 4},
        {"no empty weight", [](acft_struct& a) { a.m_empty = 0; }, 5},
        {"no engines, no fuel, no throttle",
         [](acft_struct& a) {
             // Without engines a throttle of zero is allowed, as for a glider. The next case
             // zeroes the throttle alone, keeps the engines and must fail with 10.
             a.num_engines = a.num_thrustpoints = 0;
             a.m_fuel_tot = 0;
             a.throtmax_FWD = 0;
             a.pmax = 0;
         },
         0},
        {"no throttle", [](acft_struct& a) { a.throtmax_FWD = 0; }, 10},
        {"stabilator with trim", [](acft_struct& a) { a.hstabtype = 1; a.hstb_trim_up = 0.02f; a.hstb_trim_dn = 0; }, 22},
        {"stabilator with down trim", [](acft_struct& a) { a.hstabtype = 1; a.hstb_trim_up = 0; a.hstb_trim_dn = -0.5f; }, 22},
        {"stabiliser with trim", [](acft_struct& a) { a.hstabtype = 0; a.hstb_trim_up = 0.5f; }, 0},
        {"CG underground", [](acft_struct& a) { a.h_eqlbm = 0; }, 31},
        {"tanks 0.5 + 0.49", [](acft_struct& a) { a.num_tanks = 2; a.tank_rat[0] = 0.5f; a.tank_rat[1] = 0.49f; }, 56},
        {"tanks 0.5 + 0.496", [](acft_struct& a) { a.num_tanks = 2; a.tank_rat[0] = 0.5f; a.tank_rat[1] = 0.496f; }, 0},
        {"both ADF kinds", [](acft_struct& a) { add_type(a, 133); add_type(a, 142); }, 34},
        {"EFIS DME 1 without selector", [](acft_struct& a) { add_type(a, 176); }, 51},
        {"selector 2 without EFIS DME", [](acft_struct& a) { add_type(a, 370); }, 52},
        {"HSI without selector", [](acft_struct& a) { remove_types(a, {24, 25}); add_type(a, 117); }, 53},
        {"selector without HSI",
         [](acft_struct& a) {
             // Any of these instruments left on the panel could give the selector its partner and
             // hide the failure, so they go before selector 25 is added.
             remove_types(a, {116, 117, 118, 119, 120, 121, 167, 168, 169, 188, 191, 415});
             add_type(a, 25);
         },
         54},
        {"round ECAM, three engines",
         [](acft_struct& a) {
             // Engines 1 and 2 take the type of engine 0, so the case changes the number of
             // engines without also mixing engine types.
             add_type(a, 196);
             a.num_engines = 3;
             a.en_type[1] = a.en_type[2] = a.en_type[0];
         },
         55},
    };
    const char* const t56[3] = {
        "Look at the WEIGHT AND BALANCE window. Then look at the RATIO of fuel in each fuel tank.",
        "Those numbers indicate the fraction of your total fuel in each tank. Those ratios must all add up to 1.00... "
        "right now they do not!",
        "Your fuel must be 100% distributed across the fuel tanks!"};
    for (const rule_case& c : cases) {
        // Starting afresh matters because only the first broken rule is shown: a fault left from
        // the case before could hide the one under test.
        pln[0] = g_base;
        c.change(pln[0]);
        const auto lines = check_lines();
        switch (c.test) {
        case 0: EXPECT_TRUE(lines.empty()) << c.what << ": " << (lines.empty() ? "" : lines[0]); break;
        case 1:
            expect_failure(lines, "This plane has no tail number!", "You must have a tail number!",
                           "This is needed for ATC, logbooks, etc.", c.what);
            break;
        case 4: expect_failure(lines, "You entered a Vne of zero!", "You need to change this!", "", c.what); break;
        case 5:
            expect_failure(lines, "You have entered an empty weight of zero!",
                           "This defies the immutable laws of physics!",
                           "Please do not defy the immutable laws of physics!", c.what);
            break;
        case 10:
            expect_failure(lines, "Problem: The max THROTTLE available as decided in Frameforge is ZERO PERCENT! OOPS!",
                           "Fix this in the ENGINES screen in Frameforge.",
                           "If you are trying to make a glider, enter a number of engines of zero.", c.what);
            break;
        case 22:
            // Where only part of a report is compared, the count is still asserted before a line
            // is indexed. Here a wrong count ends the whole test, not just the case.
            ASSERT_EQ(lines.size(), 4u) << c.what;
            EXPECT_EQ(lines[2],
                      "You have selected a trim, though. Set the STABILIZER trim to 0, or set the tail-type to "
                      "STABILIZER.")
                << c.what;
            break;
        case 31:
            expect_failure(lines, "Your landing gear is tucked up too close to the CG.", "Or maybe your CG is too low.",
                           "At any rate, the CG of the airplane is underground here.", c.what);
            break;
        case 34:
            ASSERT_EQ(lines.size(), 4u) << c.what;
            EXPECT_EQ(lines[2].substr(0, 58), "The problem is, you cannot have both slaved and non-slaved") << c.what;
            break;
        case 51:
            expect_failure(lines,
                           "You have selected an EFIS DME VOR/ADF 1 Display Element without a VOR/ADF display selector "
                           "#1 to control it, or vice versa!",
                           "If you have this EFIS DME display element, then you need the VOR/ADF display selector "
                           "from near the end of the list to control it!",
                           "", c.what);
            break;
        case 52:
            ASSERT_EQ(lines.size(), 4u) << c.what;
            // The first 53 characters stop inside a word but already take in the "2", which tells
            // this report from the one for selector 1 in case 51.
            EXPECT_EQ(lines[0].substr(0, 53), "You have selected an EFIS DME VOR/ADF 2 Display Eleme") << c.what;
            break;
        case 53:
            expect_failure(lines, "You have an HSI that connects to Nav 1 or 2, but you have no HSI Nav 1 or 2 selector!",
                           "", "", c.what);
            break;
        case 54:
            expect_failure(lines, "You have an HSI Nav 1 or 2 selector, but you have no HSI that connects to Nav 1 or 2!",
                           "", "", c.what);
            break;
        case 55:
            expect_failure(lines,
                           "You have selected an ECAM that has ROUND instruments on this plane. This plane has more "
                           "than 2 engines, though.",
                           "For space constraints, ECAMS with ROUND engine instruments can only be used with up to 2 "
                           "engines.",
                           "Use an ECAM with LINEAR engine instrumentation.", c.what);
            break;
        case 56: expect_failure(lines, t56[0], t56[1], t56[2], c.what); break;
        // A case given a number with no expected text fails here instead of passing unchecked.
        default: ADD_FAILURE() << c.what;
        }
    }
}

TEST_F(PlnCheck, ControlsAndEquipmentAgreeBothWays)
{
    // equip switches the equipment on, and control is the instrument type that must go with it.
    // one_way marks equipment that may stand without its control, though the control may not stand
    // without the equipment.
    struct item {
        const char* line1;
        std::function<void(acft_struct&)> equip;
        int control;
        bool one_way;
    };
    // Where equipment can sit in several places, an entry other than the first is set
    // (vardihedEQ[9], has_fuserb2, has_lanlite3), so a check that looks only at the first would
    // fail. Both speed-brake items set brake_area, and autosbrkEQ decides whether control 56 or 57
    // is wanted. has_navlites answers to both 387 and 436, and either one alone must pass.
    const item items[] = {
        {"Chute disagree between cockpit control and actual equipment on the craft!",
         [](acft_struct& a) { a.chute_area = 20; }, 13, false},
        {"MANUAL DEPLOY SPEED-brake disagree between cockpit control and actual equipment on the craft!",
         [](acft_struct& a) { a.brake_area = 4; }, 56, false},
        {"AUTOMATIC DEPLOY SPEED-brake disagree between cockpit control and actual equipment on the craft!",
         [](acft_struct& a) { a.brake_area = 4; a.autosbrkEQ = 1; }, 57, false},
        {"Flaps disagree between cockpit control and actual equipment on the craft!",
         [](acft_struct& a) { a.ail1flaps = 10; }, 63, false},
        {"Thrust-vector disagree between cockpit control and actual equipment on the craft!",
         [](acft_struct& a) { a.vectEQ = 1; }, 59, false},
        {"Wing-sweep/dihedral disagree between cockpit control and actual equipment on the craft!",
         [](acft_struct& a) { a.vardihedEQ[9] = 1; }, 58, false},
        {"HUD disagree between cockpit control and actual equipment on the craft!",
         [](acft_struct& a) { a.HUD_type = 1; }, 40, false},
        {"Navlight disagree between cockpit control and actual equipment on the craft!",
         [](acft_struct& a) { a.has_navlites = 1; }, 387, true},
        {"Rotating Beacon disagree between cockpit control and actual equipment on the craft!",
         [](acft_struct& a) { a.has_fuserb2 = 1; }, 388, true},
        {"Strobe light disagree between cockpit control and actual equipment on the craft!",
         [](acft_struct& a) { a.has_navlites = 1; }, 436, true},
        {"Landing light disagree between cockpit control and actual equipment on the craft!",
         [](acft_struct& a) { a.has_lanlite3 = 1; }, 1, false},
        {"Load Jettison disagree between cockpit control and actual equipment on the craft!",
         [](acft_struct& a) { a.m_jettison = 100; }, 11, false},
        {"Arresting Gear disagree between cockpit control and actual equipment on the craft!",
         [](acft_struct& a) { a.arrestingEQ = 1; }, 10, false},
        {"JATO disagree between cockpit control and actual equipment on the craft!",
         [](acft_struct& a) { a.jato_dur = 10; }, 14, false},
        {"Landing gear Retract disagree between cockpit control and actual equipment on the craft!",
         [](acft_struct& a) { a.gear_retract = 1; }, 21, false},
        {"Auto-WHEEL-Brake disagree between cockpit control and actual equipment on the craft!",
         [](acft_struct& a) { a.autofbrkEQ = 1; }, 5, false},
    };
    for (const item& it : items) {
        // both: agree
        pln[0] = g_base;
        it.equip(pln[0]);
        add_type(pln[0], it.control);
        EXPECT_TRUE(check_lines().empty()) << it.line1;
        // the equipment alone
        pln[0] = g_base;
        // Without the control, a two-way item must be reported and a one-way item must give no
        // line.
        it.equip(pln[0]);
        auto lines = check_lines();
        if (it.one_way) {
            EXPECT_TRUE(lines.empty()) << it.line1;
        } else {
            expect_failure(lines, it.line1, k_agree, k_has_equipment, it.line1);
        }
        // the control alone
        pln[0] = g_base;
        add_type(pln[0], it.control);
        // This direction has no exception: a light's control without the light is reported too.
        expect_failure(check_lines(), it.line1, k_agree, k_has_control, it.line1);
    }
    // flaps lowered with the gear or the thrust vector need no handle
    pln[0] = g_base;
    // ail1flaps = 10 without a handle is what the flaps item above reports. With flaps_with_gearEQ
    // set, the same design must pass.
    pln[0].ail1flaps = 10;
    pln[0].flaps_with_gearEQ = 1;
    EXPECT_TRUE(check_lines().empty());
}

TEST_F(PlnCheck, OtherAircraftSkipThePanelTests)
{
    // Slot 1 gets several faults that slot 0 would be reported for: both ADF kinds (133 and 142),
    // control 13 without a chute, and tank ratios that add up to 0.2 + 0.2 = 0.4. For this slot
    // none of them may give a line.
    pln[1] = g_base;
    add_type(pln[1], 133);
    add_type(pln[1], 142);
    add_type(pln[1], 13);
    pln[1].num_tanks = 2;
    pln[1].tank_rat[0] = pln[1].tank_rat[1] = 0.2f;
    EXPECT_TRUE(check_lines(1).empty());
    // SetUp() restores slot 0 only, so the test clears slot 1 itself.
    std::memset(static_cast<void*>(&pln[1]), 0, sizeof pln[1]);
}

// check_acf() also writes to the design it checks. This test reads the results from pln[0] and
// ignores the lines that come back.
TEST_F(PlnCheck, PanelSlotsTakeTheirFacesSizes)
{
    pln[0] = g_base;
    // An instrument's face size is looked up at 350 plus its type, so type 90 uses entry 440 and
    // slot 0 must come out as 96 by 80.
    frameforge::set.dx_use[350 + 90] = 96;
    frameforge::set.dy_use[350 + 90] = 80;
    pln[0].ins_type[0] = 90;
    pln[0].ins_type[1] = -1;
    // A marker value: slot 1 is empty, so the 7 must still be there after the check.
    pln[0].ins_delx[1] = 7;
    // A cockpit type out of range is brought to the nearer end: -3 comes out as 4 here, and 20
    // comes out as 6 below.
    pln[0].cockpit_type = -3;
    check_lines();
    EXPECT_EQ(pln[0].ins_delx[0], 96);
    EXPECT_EQ(pln[0].ins_dely[0], 80);
    EXPECT_EQ(pln[0].ins_delx[1], 7) << "an empty slot keeps its size";
    EXPECT_EQ(pln[0].cockpit_type, 4);
    pln[0].cockpit_type = 20;
    check_lines();
    EXPECT_EQ(pln[0].cockpit_type, 6);
    EXPECT_EQ(pln[0].draw_geo_frnt_views, 1);
}
