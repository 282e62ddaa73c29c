// The design check of a converted aircraft: one table of spoiled good
// designs, each failing exactly its own test with its alert (for the user's
// aircraft the program ends with status 1 and the four lines in "Error.out";
// another aircraft's slot is left empty with one line), the first failure
// stopping the later tests; the user's aircraft's repairs and equipment
// flags; what other aircraft skip.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "INITPLN.h"
#include "KQ_FILE_acf.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "testkit.h"

namespace {

// The path is also part of the expected alert text, since the alerts name the design's file.
const char* const k_trainer = QUENMARK_PROGRAM_FOLDER "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";
const char* const k_airliner = QUENMARK_PROGRAM_FOLDER "Aircraft/Heavy Metal/Quenmark Airliner/Airliner.acf";

// A good design in slot p as the load checks it: read and converted.
void good(int p, const char* path)
{
    // A failed read returns from this helper, not from the calling test, and marks the test as
    // failed.
    ASSERT_EQ(read_acf_struct(p, path), 1) << path;
    // The path is stored beside the design because the alerts quote it: the tests compare the file
    // name in "Error.out" with the path given here.
    std::snprintf(set.plane_path[p], sizeof set.plane_path[p], "%s", path);
    acft_struct& a = pln[p];
    // Aircraft types 1 and 2 get two thrust points whatever their number of engines; other types
    // get one for each engine.
    a.num_thrustpoints = (a.ac_type == 1 || a.ac_type == 2) ? 2 : a.num_engines;
    // The conversion comes last, so a value that a test changes afterwards is seen by the check as
    // it stands, without another conversion.
    set_plane_SI_units(p);
}

// The fixture prepares the constants, the flight records and the error file. The designs are
// loaded by the tests themselves through good(), since nearly every case needs a fresh one.
class DesignCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The constants are set up before any design is converted.
        init_con_constants();
        std::memset(flt, 0, sizeof flt);
        // The tests judge a failure by this file, so one left by an earlier test would be taken
        // for a result of this one. Removing a file that does not exist is no error.
        std::filesystem::remove("Error.out");
    }
};

// One case of the table: a good design, the slot it is loaded into, the change that spoils it and
// the first line of the expected alert.
struct row {
    const char* what;
    const char* base;
    // Slot 0 is the user's aircraft, where a failure ends the program. In the other slots a
    // failure empties the slot and the program goes on.
    int p;
    // A plain function pointer, so the lambdas of the table cannot capture anything and work on
    // the design they are given.
    void (*spoil)(acft_struct&);
    const char* line1;  // nullptr: the design passes
};

const char* const T = k_trainer;
const char* const A = k_airliner;

// The cases are independent, since the design is read again for each one. Cases that expect no
// alert mark the limits of a test: a Vne of 0.001 passes where 0 fails, and some tests are skipped
// for slots other than 0.
const row k_rows[] = {
    {"blank tail number", T, 0, [](acft_struct& a) { std::memset(a.tailnum, ' ', 39); },
     "This plane has no tail number!"},
    {"empty tail number", T, 4, [](acft_struct& a) { a.tailnum[0] = 0; }, "This plane has no tail number!"},
    {"variable pitch, one pitch", T, 0, [](acft_struct& a) { a.prop_type[0] = 1; },
     "This design is either a helicopter or a plane with a variable-pitch prop."},
    {"fixed pitch, two pitches", T, 0, [](acft_struct& a) { a.maxpitch[0] += 4; },
     "This design has a fixed-pitch prop, but you entered different fine and coarse pitches in the props screen!"},
    {"Vne zero", T, 0, [](acft_struct& a) { a.Vne = 0; }, "You entered a Vne of zero!"},
    {"Vne just above zero", T, 0, [](acft_struct& a) { a.Vne = 0.001f; }, nullptr},
    {"no empty weight", T, 0, [](acft_struct& a) { a.m_empty = 0; }, "You have entered an empty weight of zero!"},
    {"no maximum weight", T, 0, [](acft_struct& a) { a.m_max = 0; }, "You have entered a maximum weight of zero!"},
    {"empty above maximum", T, 0, [](acft_struct& a) { a.m_empty = 2 * a.m_max; },
     "You have selected an empty weight that is greater than the maximum weight for this airplane!"},
    {"jet without compressor area", A, 0, [](acft_struct& a) { a.face_jet = 0; },
     "Do not enter zero as a compressor area for a jet engine!"},
    {"reverser with no reverse throttle", A, 0, [](acft_struct& a) { a.throtmax_REV = 0; },
     "This aircraft has reverse-thrust capability as decided in the ENGINES screen."},
    {"no forward throttle", T, 0, [](acft_struct& a) { a.throtmax_FWD = 0; },
     "Problem: The max THROTTLE available as decided in Frameforge is ZERO PERCENT! OOPS!"},
    {"reverse throttle above forward", A, 0, [](acft_struct& a) { a.throtmax_REV = a.throtmax_FWD + 0.1f; },
     "This aircraft has reverse-thrust capability as decided in the ENGINES screen."},
    {"no manifold pressure", T, 0, [](acft_struct& a) { a.mpmax = 0; },
     "You have entered a maximum manifold pressure in the ENGINES screen of 0!"},
    {"no green arc", T, 0, [](acft_struct& a) { a.RSC_mingreen_eng = 0; },
     "You have entered zero for some of the engine RPM parameters in the ENGINES screen!"},
    {"idle above red line", T, 0, [](acft_struct& a) { a.RSC_idlespeed_eng = 1.5f * a.RSC_redline_eng; },
     "You entered an idle rpm greater then the maximum engine rpm in the ENGINES screen!"},
    {"no power", T, 0, [](acft_struct& a) { a.pmax = 0; },
     "You requested a reciprocating or turbine engine in the ENGINES screen, but have entered an engine power of "
     "zero!"},
    {"jet without thrust", A, 0, [](acft_struct& a) { a.tmax = 0; },
     "You requested a jet engine in the ENGINES screen, but have entered an engine thrust of zero!"},
    {"jet spools at once", A, 0, [](acft_struct& a) { a.spooltime_jet = 0; },
     "You have entered a jet engine spool time of zero!"},
    {"rocket without thrust", T, 0, [](acft_struct& a) { a.en_type[0] = 6; },
     "You requested a rocket engine in the ENGINES screen, but have entered an engine thrust of zero!"},
    {"rocket with reverser", A, 0,
     [](acft_struct& a) {
         // The three thrusts are filled in so that the rocket passes the thrust test, whose alert
         // the case before expects. What remains is the airliner's reverser.
         a.en_type[0] = 6;
         a.fmax_sl = a.fmax_opt = a.fmax_vac = 1000;
     },
     "You have selected a rocket engine, but still indicated that reverse-thrust is enabled."},
    {"engines without fuel", T, 0, [](acft_struct& a) { a.m_fuel_tot = 0; },
     "You have entered engines for this craft, but no fuel for it!"},
    {"glider without throttle or fuel", T, 0,
     [](acft_struct& a) {
         // Zero throttle and zero fuel each fail in cases above where engines are present. Without
         // engines both are accepted.
         a.num_engines = a.num_thrustpoints = 0;
         a.throtmax_FWD = 0;
         a.m_fuel_tot = 0;
     },
     nullptr},
    {"instant flaps", T, 0, [](acft_struct& a) { a.flap_deftime = 0; },
     "You entered a flap deflection time of zero!"},
    {"instant flaps retracting with the vector", T, 0,
     [](acft_struct& a) {
         // The same zero deflection time that fails in the case before passes once the flaps go
         // with the vectoring.
         a.flap_deftime = 0;
         a.flaps_with_vecEQ = 1;
     },
     nullptr},
    {"stabilator with trim", T, 0,
     [](acft_struct& a) {
         // A trim range on one side is enough. The trainer also has elevators, which the next case
         // turns into an alert of their own, so this case shows that the trim is tested first.
         a.hstabtype = 1;
         a.hstb_trim_up = 2;
         a.hstb_trim_dn = 0;
     },
     "There are 2 different tail-types in Avimber: STABILIZER and STABILATOR. You select the tail type for your "
     "airplane in the Horizontal Stabilizer screen."},
    {"stabilator with elevators", T, 0,
     [](acft_struct& a) {
         // Both trim ranges are cleared so that the check gets past the trim test and reaches the
         // elevators.
         a.hstabtype = 1;
         a.hstb_trim_up = a.hstb_trim_dn = 0;
     },
     "There are 2 different horizontal stab-types in Avimber: STABILIZER and STABILATOR. With STABILIZERS, an "
     "elevator moves for pitch control."},
    {"ruddervator with rudder", T, 0, [](acft_struct& a) { a.vstabtype = 1; },
     "There are 2 different vertical stab-types in Avimber: STABILIZER and RUDDERVATOR. With STABILIZERS, a rudder "
     "moves for yaw control."},
    {"vectored and canted", T, 0,
     [](acft_struct& a) {
         // A cant to either side is refused: 10 here, and -10 in the test of the full alert texts.
         a.vectEQ = 1;
         a.vertcant[0] = 10;
     },
     "This aircraft has both vectored thrust and a canted engine! The trigonometry for this is not currently "
     "supported."},
    {"automatic sweep, nothing sweeps", T, 0, [](acft_struct& a) { a.autosweepEQ = 1; },
     "Your aircraft has been selected to have the wings and/or horizontal stabilizer sweep automatically "},
    {"aileron 2 never active", T, 0,
     [](acft_struct& a) {
         // The flag goes on the last element of surface 9, at index els - 1, so the check has to
         // look through all of the surface's elements to find it.
         a.ail2[9][a.els[9] - 1] = 1;
         a.ail2vmax = 0;
     },
     "This aircraft has an 'Aileron-2' set of ailerons. This is no problem. BUT you have entered an 'Aileron-2 "
     "Cutout Speed' of ZERO!"},
    {"flap and aileron together", T, 0,
     [](acft_struct& a) {
         // Both flags sit on the same element of the same surface, which is what the alert is
         // about.
         a.flap[8][0] = 1;
         a.ail1[8][0] = 1;
     },
     "You have entered both a flap and aileron for the same section of the wing!"},
    {"tyre without radius", T, 0, [](acft_struct& a) { a.gear_tirrad[52] = 0; },
     "You have entered some landing gear with tire radii of zero!"},
    {"instant gear", A, 0, [](acft_struct& a) { a.gear_cyc_time[1] = 0; },
     "You have entered a gear retraction time of zero!"},
    {"CG underground", T, 0, [](acft_struct& a) { a.h_eqlbm = 0; },
     "Your landing gear is tucked up too close to the CG."},
    {"two fuselage sections at one station", T, 0,
     [](acft_struct& a) { a.body_Z[36][5][0] = a.body_Z[36][4][0]; },
     "You have entered a fuselage with at least two sections at the same station!"},
    {"no root chord", T, 0, [](acft_struct& a) { a.Croot[16] = 0; },
     "This aircraft has a zero root chord for a flying surface!"},
    {"no root chord, other aircraft", A, 5, [](acft_struct& a) { a.Croot[18] = 0; },
     "This aircraft has a zero root chord for a flying surface!"},
    {"conventional and slaved ADF", T, 0,
     [](acft_struct& a) {
         // Instrument types 134 and 143 are refused as a pair on the user's panel. The next case
         // puts the same pair into slot 5 and expects no alert.
         a.ins_type[0] = 134;
         a.ins_type[1] = 143;
     },
     "You have selected a conventional ADF for this panel. This is where you set the heading on the card manually. "
     "This is fine by itself."},
    {"conventional and slaved ADF, other aircraft", T, 5,
     [](acft_struct& a) {
         a.ins_type[0] = 134;
         a.ins_type[1] = 143;
     },
     nullptr},
    {"fuel ratios short of 1", T, 0, [](acft_struct& a) { a.tank_rat[0] = 0.49f; },
     "Look at the WEIGHT AND BALANCE window. Then look at the RATIO of fuel in each fuel tank."},
    {"fuel ratios short of 1, other aircraft", T, 5, [](acft_struct& a) { a.tank_rat[0] = 0.49f; }, nullptr},
    {"fuel ratios at 0.995", T, 0,
     [](acft_struct& a) {
         // With a single tank the sum of the ratios is this one value, so 0.995 tests the
         // tolerance below 1 directly. The next case does the same above it with 1.005.
         a.num_tanks = 1;
         a.tank_rat[0] = 0.995f;
     },
     nullptr},
    {"fuel ratios at 1.005", T, 0,
     [](acft_struct& a) {
         a.num_tanks = 1;
         a.tank_rat[0] = 1.005f;
     },
     nullptr},
    // the first failure stops the later tests
    {"no Vne and no root chord", T, 0,
     [](acft_struct& a) {
         // Either change fails by itself in a case above. Together they give the alert for Vne, so
         // that test comes before the one for the root chord.
         a.Vne = 0;
         a.Croot[16] = 0;
     },
     "You entered a Vne of zero!"},
    {"no fuel and no tyre radius", T, 0,
     [](acft_struct& a) {
         // The tyre is spoiled first but the fuel alert is expected: the order of the tests in the
         // check decides, not the order of the changes.
         a.gear_tirrad[52] = 0;
         a.m_fuel_tot = 0;
     },
     "You have entered engines for this craft, but no fuel for it!"},
};

}  // namespace

// Every design the program folder ships passes, as another station's
// aircraft (a failure would empty its slot) and as the user's (a failure
// would end the program: checked in a child process).
TEST_F(DesignCheck, GoodDesignsPass)
{
    const std::vector<std::string> designs = testkit::stock_designs();
    // With an empty list the loop below would pass without checking a single design. The assertion
    // also catches a data folder that is incomplete.
    ASSERT_GE(designs.size(), 9u) << "the data kit's designs";
    for (const std::string& path : designs) {
        good(3, path.c_str());
        // In slot 3 a failing design would return here with the slot emptied, so this check can
        // run in the test's own process.
        check_acf(3);
        EXPECT_FALSE(acf_slot_empty(3)) << path;
        good(0, path.c_str());
        // The statement runs in a child process. Status 0 is reached when check_acf returns; a
        // failed check ends the child with status 1 before that. Changes the child makes to the
        // aircraft are lost with it.
        EXPECT_EXIT(
            {
                check_acf(0);
                std::exit(0);
            },
            testing::ExitedWithCode(0), "")
            << path;
        // A file written by the child stays on disk, so it can be looked for here, and its text
        // goes into the failure message.
        EXPECT_FALSE(std::filesystem::exists("Error.out")) << path << ": " << testkit::get_file("Error.out");
        // Without this, one failing design would make the ones after it look as if they had failed
        // too.
        std::filesystem::remove("Error.out");
    }
}

// Each case takes one of three ways: a design that passes, a failure in another aircraft's slot,
// or a failure of the user's aircraft.
TEST_F(DesignCheck, EachTestFailsAloneWithItsAlert)
{
    for (const row& r : k_rows) {
        // Reading the design again undoes the change of the case before, so the changes do not add
        // up.
        good(r.p, r.base);
        r.spoil(pln[r.p]);
        std::filesystem::remove("Error.out");
        if (!r.line1) {
            // A passing case is checked in this process even for slot 0, so an unexpected failure
            // there would end the whole test program and not just this case.
            check_acf(r.p);
            EXPECT_FALSE(std::filesystem::exists("Error.out")) << r.what;
            continue;
        }
        if (r.p != 0) {
            check_acf(r.p);
            const auto log = testkit::read_lines("Error.out");
            // The count is asserted, not just expected, because the next check reads the first
            // line and an empty log would have none.
            ASSERT_EQ(log.size(), 1u) << r.what;
            // Searching backwards from position 0 can match at the start alone, so this tests a
            // beginning. For slot 4 the line starts with "Aircraft 4 left empty (", the path, "):
            // " and the alert's first line. The closing space shows that the other alert lines
            // follow on the same line.
            EXPECT_EQ(log[0].rfind("Aircraft " + std::to_string(r.p) + " left empty (" + r.base + "): " + r.line1 +
                                       " ",
                                   0),
                      0u)
                << r.what << ": " << log[0];
            EXPECT_TRUE(acf_slot_empty(r.p)) << r.what;
            continue;
        }
        // The check runs and exits in a child process, so what can be seen of it here is its
        // status and the file it leaves.
        EXPECT_EXIT(check_acf(r.p), testing::ExitedWithCode(1), "") << r.what;
        const auto log = testkit::read_lines("Error.out");
        ASSERT_GE(log.size(), 4u) << r.what;
        EXPECT_EQ(log[0], r.line1) << r.what;
        // The alert itself fills the first three lines, and the fourth names the design's file.
        EXPECT_EQ(log[3], std::string("Fix this problem in Frameforge. The plane in question is: ") + r.base)
            << r.what;
    }
}

// The table of cases compares the first line of an alert; this test adds the second and third for
// a few of them.
TEST_F(DesignCheck, AlertLinesWordForWord)
{
    struct words {
        void (*spoil)(acft_struct&);
        const char* s[3];
    };
    // The texts are compared character for character, so spelling, punctuation and the space at
    // the end of the sweep alert have to stay as the program writes them.
    const words table[] = {
        {[](acft_struct& a) { a.maxpitch[0] += 4; },
         {"This design has a fixed-pitch prop, but you entered different fine and coarse pitches in the props "
          "screen!",
          "Duh-OH!", ""}},
        {[](acft_struct& a) { a.RSC_idlespeed_eng = 1.5f * a.RSC_redline_eng; },
         {"You entered an idle rpm greater then the maximum engine rpm in the ENGINES screen!",
          "That is not possible.", "You must fix this."}},
        {[](acft_struct& a) {
             // A negative cant, to show that the test looks for any value other than zero.
             a.vectEQ = 1;
             a.vertcant[0] = -10;
         },
         {"This aircraft has both vectored thrust and a canted engine! The trigonometry for this is not currently "
          "supported.",
          "You must set the thrust-vectoring option OFF OR set the engine cants to ZERO.",
          "Call customer support if niether of these options is feasible."}},
        {[](acft_struct& a) { a.autosweepEQ = 1; },
         {"Your aircraft has been selected to have the wings and/or horizontal stabilizer sweep automatically ",
          "...yet neither the wings nor the horizontal stabilizer are selected for variable sweep!",
          "This is untenable."}},
        {[](acft_struct& a) { a.Croot[16] = 0; },
         {"This aircraft has a zero root chord for a flying surface!",
          "You cannot have an infinetly thin wing! IMPOSSIBLE!",
          "If you enter a SPAN for any flying surface then you must also have a root CHORD!"}},
    };
    for (const words& w : table) {
        good(0, k_trainer);
        w.spoil(pln[0]);
        std::filesystem::remove("Error.out");
        EXPECT_EXIT(check_acf(0), testing::ExitedWithCode(1), "") << w.s[0];
        const auto log = testkit::read_lines("Error.out");
        // Exactly four lines, so nothing is left from the case before and nothing is written
        // twice.
        ASSERT_EQ(log.size(), 4u) << w.s[0];
        // The fourth line, with the file name, is covered by the test before this one.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(log[k], w.s[k]);
    }
}

TEST_F(DesignCheck, CockpitTypeFoldsForTheUsersAircraftOnly)
{
    struct fold {
        int in, out, views;
    };
    // The results follow the remainder by 7, brought into 0 to 6: 13 becomes 6, 7 becomes 0 and -1
    // becomes 6. The views are switched on for 6 and above, judged by the value before folding: 7
    // folds to 0 but still gets them, while -1 folds to 6 without them.
    const fold table[] = {{0, 0, 0}, {5, 5, 0}, {6, 6, 1}, {7, 0, 1}, {13, 6, 1}, {-1, 6, 0}, {-7, 0, 0}};
    for (const fold& f : table) {
        good(0, k_trainer);
        // The type is set after good(), since reading the design would overwrite it.
        pln[0].cockpit_type = f.in;
        // Both view flags start at 0, so a 1 afterwards comes from the check.
        pln[0].draw_geo_frnt_views = pln[0].draw_geo_side_views = 0;
        check_acf(0);
        EXPECT_EQ(pln[0].cockpit_type, f.out) << f.in;
        EXPECT_EQ(pln[0].draw_geo_frnt_views, f.views) << f.in;
        EXPECT_EQ(pln[0].draw_geo_side_views, f.views) << f.in;
    }
    // In slot 0 a type of 7 would become 0 with both views on. The same value in slot 2 has to
    // stay.
    good(2, k_trainer);
    pln[2].cockpit_type = 7;
    check_acf(2);
    EXPECT_EQ(pln[2].cockpit_type, 7) << "other aircraft keep theirs";
    EXPECT_EQ(pln[2].draw_geo_frnt_views, 0);
}

TEST_F(DesignCheck, EquipmentFlagsFromThePanel)
{
    // One panel: the instrument types placed on it and the equipment flags expected from them,
    // with the four has_nav flags in index order.
    struct panel {
        std::vector<int> types;
        int nav[4], radar, sc, dc, stall, clutch, idle;
    };
    // One type can set several flags: 231 sets the four nav flags, 140 the last two. The last
    // panel holds types that lie next to ones that count, such as 36 and 38 around 37, and has to
    // set nothing.
    const panel table[] = {
        {{}, {0, 0, 0, 0}, 0, 0, 0, 0, 0, 0},
        {{215}, {1, 0, 0, 0}, 0, 0, 0, 0, 0, 0},
        {{226, 229}, {0, 1, 0, 1}, 0, 0, 0, 0, 0, 0},
        {{231}, {1, 1, 1, 1}, 0, 0, 0, 0, 0, 0},
        {{135}, {0, 0, 1, 0}, 0, 0, 0, 0, 0, 0},
        {{140}, {0, 0, 1, 1}, 0, 0, 0, 0, 0, 0},  // the combined dial alone passes
        {{147, 150}, {0, 0, 1, 1}, 0, 0, 0, 0, 0, 0},
        {{186}, {0, 0, 0, 0}, 1, 0, 0, 0, 0, 0},
        {{373, 191, 333}, {0, 0, 0, 0}, 1, 0, 0, 0, 0, 0},
        {{37, 403, 339, 446, 411}, {0, 0, 0, 0}, 0, 1, 1, 1, 1, 1},
        {{36, 38, 232, 445, 448}, {0, 0, 0, 0}, 0, 0, 0, 0, 0, 0},
    };
    for (const panel& t : table) {
        good(0, k_trainer);
        acft_struct& a = pln[0];
        // The trainer's own instruments are taken off first, or they would set flags beside those
        // of the case. -1 marks a place without an instrument.
        for (int s = 0; s < ACF_INS_DIM; ++s) a.ins_type[s] = -1;
        // The types go in from place 199 downwards, so three of them take 199, 198 and 197. The
        // places before them are empty, and a search that stopped at the first empty one would
        // find nothing.
        for (size_t k = 0; k < t.types.size(); ++k) a.ins_type[199 - k] = t.types[k];
        // stale flags are cleared
        for (int k = 0; k < 4; ++k) a.has_nav[k] = 1;
        // With the flags starting at 1, an expected 0 is met just when the check writes it.
        a.has_radar = a.has_SC_fd = a.has_DC_fd = a.has_stallwarn = a.has_clutch = a.has_idlespeed = 1;
        check_acf(0);
        // The first type of the panel names the case in the messages; the empty panel has none to
        // read.
        const std::string what = t.types.empty() ? "empty panel" : std::to_string(t.types[0]);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(a.has_nav[k], t.nav[k]) << what << " nav " << k;
        EXPECT_EQ(a.has_radar, t.radar) << what;
        EXPECT_EQ(a.has_SC_fd, t.sc) << what;
        EXPECT_EQ(a.has_DC_fd, t.dc) << what;
        EXPECT_EQ(a.has_stallwarn, t.stall) << what;
        EXPECT_EQ(a.has_clutch, t.clutch) << what;
        EXPECT_EQ(a.has_idlespeed, t.idle) << what;
    }
    good(6, k_trainer);
    pln[6].ins_type[0] = 339;
    // The flag is cleared after loading so that a 1 afterwards could come from the check alone.
    // Type 339 is on the panel above that sets the stall warning for the user's aircraft.
    pln[6].has_stallwarn = 0;  // the trainer's file carries its own flags
    check_acf(6);
    EXPECT_EQ(pln[6].has_stallwarn, 0) << "other aircraft get no flags";
}
