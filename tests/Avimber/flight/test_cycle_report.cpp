// The one-cycle report of the force loop: the whole text for a small
// aircraft against its hand-written layout (fixtures/cycle_report.txt, '~'
// standing for the bullet U+2022, written in UTF-8), the running-total
// blocks, and a frame of the trainer with the report armed: one header and
// final block, the blocks of its propeller, engine, wing elements and body,
// rules and banners 100 characters wide, the request cleared after the half
// step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FLTCALC.h"
#include "FLTUTIL.h"
#include "KQ_PARTS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "flight_setup.h"

namespace {


// Characters of UTF-8 text (the bytes that start one).
size_t chars(const std::string& text)
{
    size_t n = 0;
    // A UTF-8 continuation byte has the form 10xxxxxx, so the mask leaves 0x80 for it and it is
    // not counted. A bullet is three bytes but adds 1, and a rule of 100 bullets, 300 bytes long,
    // gives 100.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

size_t count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    // The search resumes one character after the last match rather than behind it, so overlapping
    // matches count too: "aa" is found twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> out;
    std::stringstream ss(text);
    // A newline at the end of the text adds no empty last line, and a last line without a newline
    // is still kept.
    for (std::string line; std::getline(ss, line);) out.push_back(line);
    return out;
}

// The tests share the program's open report stream, so the fixture remembers a byte position in
// its output and compares just what was written after it.
class CycleReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        flight_clear();
        MACIBM_open_streams();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // closed stream.
        ASSERT_TRUE(cyc.is_open());
        cyc.flush();
        from = cyc.tellp();
    }
    std::string written()
    {
        // The text is read back from the file by name. What still sits in the stream's buffer has
        // to reach the file first, or the end of the report would be missing.
        cyc.flush();
        return file_from("Avimber.out", from);
    }
    // Byte offset where the text under test begins. Tests that run other flight code first move it
    // forward to leave that output out.
    std::streamoff from = 0;
};

}  // namespace

TEST_F(CycleReport, SmallAircraftReportMatchesItsLayout)
{
    // The inputs are set by hand because the whole text is compared. A changed value that the
    // report prints needs the same change in the fixture.
    con.g = 10.0f;
    atm.grav = 10.0f;
    atm.rho = 1.225f;
    atm.sigma = 1.0f;
    atm.spd_snd = 340.0f;
    mnw.cntr = 42;
    mnw.prd = 0.02f;
    mnw.elapsed_time = 10.0f;
    env.local_y_cg = 900.0f;
    acft_struct& a = pln[0];
    a.m_empty = 1000.0f;
    a.Jzz_unitmass = 2.0f;
    a.Jxx_unitmass = 3.0f;
    a.Jyy_unitmass = 4.0f;
    a.m_displaced = 120.0f;
    a.m_displaced_y = 0.5f;
    a.h_eqlbm = 1.5f;
    a.num_engines = a.num_thrustpoints = 1;
    a.en_type[0] = 4;
    flit_struct& f = flt[0];
    // The calculation may change the flight record it works on, so the inputs are kept in one
    // place and can be put back before the second call.
    auto state = [&f] {
        f.displace_rat = 1.0f;
        f.m_fixed = 200.0f;
        f.x = f.z = 0.0f;
        f.y = 1000.0f;
        f.vx = 10.0f;
        f.vy = -1.0f;
        f.vz = -50.0f;
        f.vh_ind = -1.0f;
        f.av = 51.0f;
        f.machno = 0.15f;
        f.FC_ptch = 0.25f;
        f.FC_hdng = -0.5f;
        f.FC_roll = 0.125f;
        f.the = f.psi = f.phi = 0.0f;
        // Sines and cosines are fields of their own and have to agree with the angles set beside
        // them: 0 and 1 for the zero angles, and the values for 2 degrees for Alph.
        f.sinthe = f.sinpsi = f.sinphi = 0.0f;
        f.costhe = f.cospsi = f.cosphi = 1.0f;
        f.Alph = 2.0f;
        f.sinalph = std::sin(2.0f * con.degtorad);
        f.cosalph = std::cos(2.0f * con.degtorad);
        f.Beta = 0.0f;
        f.sinbeta = 0.0f;
        f.cosbeta = 1.0f;
        f.P = f.Q = f.R = f.Prad = f.Qrad = f.Rrad = 0.0f;
        f.vertcant[0] = 90.0f;
    };
    // a first call so that the kept flow values equal the present ones
    state();
    set_vel_flight();
    state();
    // The start is taken again after the first call, and the report is armed after that, so the
    // compared text comes from the second call alone.
    from = cyc.tellp();
    set.dump_cycle = 1;
    set_vel_flight();

    std::ifstream in(QUENMARK_TEST_SOURCE "fixtures/cycle_report.txt", std::ios::binary);
    ASSERT_TRUE(in.is_open());
    std::stringstream ss;
    ss << in.rdbuf();
    std::string layout;
    // Each '~' becomes the three bytes of a bullet, so the fixture cannot hold a '~' meant as
    // itself.
    for (char c : ss.str()) layout += c == '~' ? testkit::bullets(1) : std::string(1, c);
    EXPECT_EQ(written(), layout);
}

TEST_F(CycleReport, RunningTotalBlocks)
{
    flit_struct& f = flt[0];
    f.faxil_aero = -1234.5f;
    f.fside_aero = 12.25f;
    f.fnrml_aero = 9876.75f;
    f.faxil_prop = -3000.0f;
    f.fnrml_gear = 8000.5f;
    // The moments are common to the three blocks, while each block prints its own set of forces.
    // Forces not set here are expected as 0.00.
    f.L = -1.0f;
    f.M = 250.5f;
    f.N = 3.25f;
    aeroforcerep();
    propforcerep();
    gearforcerep();
    const std::string rule = testkit::bullets(100);
    // Builds the expected block. The title line is filled up to 100 characters: the 64 of the gear
    // title leave 97 - 64 = 33 bullets behind it. The subtraction is unsigned, so a title may have
    // at most 97 characters. The number texts passed in are ten characters wide.
    auto block = [&rule](const std::string& title, const char* ax, const char* sd, const char* nr) {
        return rule + "\n" + testkit::bullets(3) + title + testkit::bullets(97 - title.size()) + "\n" + rule +
               "\n" + "   f_axil=" + ax + " N, pos aft,      L=     -1.00 N-m, pos right.\n" + "   f_side=" + sd +
               " N, pos right,    M=    250.50 N-m, pos up.\n" + "   f_nrml=" + nr +
               " N, pos up,       N=      3.25 N-m, pos right.\n" + rule + "\n\n";
    };
    // The blocks are joined in the order of the three calls above.
    EXPECT_EQ(written(),
              block("RUNNING AERODYNAMIC FORCE AND TOTAL MOMENT TOTALS, FLIGHT-PATH AXIS SYSTEM", "  -1234.50",
                    "     12.25", "   9876.75") +
                  block("RUNNING PROPULSIVE FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM", "  -3000.00",
                        "      0.00", "      0.00") +
                  block("RUNNING GEAR FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM", "      0.00", "      0.00",
                        "   8000.50"));
}

TEST_F(CycleReport, BannerCutsALongTitleAtTheWidth)
{
    const std::string title(120, 'X');
    rep_banner(title.c_str());
    rep_banner("");
    // Three leading bullets leave room for 97 of the 120 letters, and no closing bullets follow.
    // The title without characters gives a full line of 100 bullets.
    EXPECT_EQ(written(), testkit::bullets(3) + std::string(97, 'X') + "\n" + testkit::bullets(100) + "\n");
}

TEST_F(CycleReport, ArmedFrameOfTheTrainerReportsOneHalfStep)
{
    ASSERT_TRUE(flight_trainer_at_sea_level()) << k_trainer_acf;
    // A fatal assertion inside a called helper returns from that helper alone, so the test has to
    // ask for it here before going on.
    if (HasFatalFailure()) return;
    mnw.cntr = 7;
    flight_place(0, 1000, 0, 2, 0, 0, 0, 0, -60);
    cyc.flush();
    // Loading and placing the trainer may write to the stream as well, so the start is taken after
    // both.
    from = cyc.tellp();
    set.dump_cycle = 1;
    update_with_fullsim2(0);
    EXPECT_EQ(set.dump_cycle, 0);
    // This second half step runs with the request already cleared. If it reported too, the titles
    // expected once below would be found twice.
    update_with_fullsim2(0);
    const std::string text = written();
    for (const char* once :
         {"AT TIME COUNTER      7", "GRAND TOTALS AT END OF FORCE AND MOMENT BUILD-UP", "FORCE TO ACCELERATION",
          "FINAL PROPULSIVE (ENGINE) FORCES, ALONG AIRCRAFT AXIS", "FINAL PROPULSIVE (ENGINE) FORCES, ALONG GLOBAL AXIS",
          "BEFORE ASSYMETRIC FUEL/ENGINE MASS EFFECTS", "AFTER ASSYMETRIC FUEL/ENGINE MASS EFFECTS",
          "FINAL TOTAL FORCES, ALONG GLOBAL AXIS", "FINAL TOTAL LINEAR VELOCITIES, ALONG GLOBAL AXIS"})
        EXPECT_EQ(count(text, once), 1u) << once;
    EXPECT_EQ(count(text, "current vertcant["), size_t(pln[0].num_thrustpoints));
    int rules = 0, banners = 0;
    const std::string bullet = testkit::bullets(1);
    for (const std::string& line : lines_of(text)) {
        // Lines that do not start with a bullet are ordinary report lines and are skipped. Of the
        // rest, a line of nothing but bullets is a rule and one with a title is a banner.
        if (line.compare(0, bullet.size(), bullet) != 0) continue;
        EXPECT_EQ(chars(line), 100u) << line;
        if (line == testkit::bullets(100))
            ++rules;
        else
            ++banners;
    }
    // What the trainer's frame writes, by what it carries.
    const acft_struct& a = pln[0];
    // The expected numbers come from the loaded design, not from constants, so they follow the
    // trainer's file if its parts change.
    int props = 0, rings = 0, shaft_engines = 0, elements = 0, bodies = 0;
    for (int p = 0; p < a.num_thrustpoints; ++p)
        if (have_this_part(0, p, 4)) {
            ++props;
            // A propeller has the same part number as its thrust point, and its element count
            // gives the number of ring blocks.
            rings += a.els[p];
        }
    for (int e = 0; e < a.num_engines; ++e)
        if (a.en_type[e] >= 0 && a.en_type[e] <= 3) ++shaft_engines;
    for (int p = 8; p <= 35; ++p)
        if (have_this_part(0, p, 4)) elements += a.els[p];
    for (int p = 36; p <= 51; ++p)
        if (have_this_part(0, p, 4)) ++bodies;
    // With a count of zero the comparisons below could hold although that kind of block was never
    // written.
    ASSERT_GT(props, 0);
    ASSERT_GT(shaft_engines, 0);
    ASSERT_GT(elements, 0);
    ASSERT_GT(bodies, 0);
    EXPECT_EQ(count(text, " ELEMENT #"), size_t(elements));
    EXPECT_EQ(count(text, "RADIAL ELEMENT "), size_t(rings));
    // running totals: one per propeller, after all props (the manoeuvring
    // rockets report only while they fire), one per wing element, one per
    // body, one after the gear
    const int prop_totals = props + 1;
    const int aero_totals = elements + bodies + 1;
    EXPECT_EQ(count(text, "RUNNING PROPULSIVE FORCE"), size_t(prop_totals));
    EXPECT_EQ(count(text, "RUNNING AERODYNAMIC FORCE"), size_t(aero_totals));
    // rules and banners of each block
    const int header = 4, grand_totals = 2, moment_blocks = 2 * 3;  // then a banner each
    const int prop_heading = 4, ring_heading = 2, engine_heading = 2, element_heading = 2;
    // The three rules are those of the block in RunningTotalBlocks: above the title, below it and
    // at the end.
    const int running_total = 3;
    const int fixed_banners = 1 /* header */ + 1 /* grand totals */ + 3 /* aircraft axes */ + 3 /* world axes */ +
                              1 /* force to acceleration */ + 2 /* moments */ + 6 /* final block */;
    // Worked example: 1 propeller with 10 rings, 1 engine, 20 wing elements and 1 body give 2 + 22
    // running totals, so 12 + 4 + 20 + 2 + 40 + 72 = 150 rules.
    EXPECT_EQ(rules, header + grand_totals + moment_blocks + props * prop_heading + rings * ring_heading +
                         shaft_engines * engine_heading + elements * element_heading +
                         (prop_totals + aero_totals) * running_total);
    // A body has no heading and counts through its running total alone. The example above gives 17
    // + 1 + 10 + 1 + 20 + 2 + 22 = 73 banners.
    EXPECT_EQ(banners, fixed_banners + props + rings + shaft_engines + elements + prop_totals + aero_totals);
}
