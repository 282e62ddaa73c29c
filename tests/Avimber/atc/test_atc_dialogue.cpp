// The controller's answers on the fixture world: every request kind with its
// exact text, by table index and by name; the nearest field in an emergency;
// a target that left the tables; the tanker loaded and placed once; the
// radio traffic of other aircraft.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>
#include <string>

#include "atc_fixture.h"
#include "testkit.h"

using namespace atc_fixture;

namespace {

class Dialogue : public AtcWorld {};

const std::string us = "Cessna one two ";

}  // namespace

TEST_F(Dialogue, EachRequestKindGivesItsText)
{
    // 10 nm south of ALPHA, heading east: ALPHA lies at 360, a left turn;
    // ALPHA's ILS (course 090) picks runway 09, BRAVO's localizer (270)
    // runway 27
    place(apt_point(ALPHA), 0.0f, 10.0f * nm, 3000.0f, 90.0f);
    struct row {
        const char* command;
        int target;
        const char* text;
    };
    const row rows[] = {
        {"WIN", -1, "Wind 2 7 0 at 10."},
        {"WINDY", -1, "Wind 2 7 0 at 10."},
        {"MIS", -1, "understand missed approach. Hold as published. Say intentions when able."},
        {"hello", -1, "say again please"},
        {"", -1, "say again please"},
        {"request TA", -1, "say again please"},
        {"request taxALPHA FIELD", -1, "say again please"},
        {"request ILXALPHA ILS 09", -1, "say again please"},
        {"request TAXALPHA FIELD", ALPHA, "taxi runway 0 9."},
        {"request TAXALPHA FIELD", -1, "taxi runway 0 9."},
        {"request TAKALPHA FIELD", ALPHA, "fly runway heading cleared for take off runway 0 9."},
        {"request VECALPHA FIELD", ALPHA,
         "turn left heading 3 6 0 vectors ALPHA FIELD. They are about 10 miles from your current position."},
        {"request VECALPHA FIELD", -1,
         "turn left heading 3 6 0 vectors ALPHA FIELD. They are about 10 miles from your current position."},
        {"request LANBRAVO FIELD", BRAVO, "Wind 2 7 0 at 10, cleared to land runway 2 7 BRAVO FIELD."},
        {"request LANALPHA FIELD", -1, "Wind 2 7 0 at 10, cleared to land runway 0 9 ALPHA FIELD."},
    };
    for (const row& r : rows) {
        fpl.onfile = fpl.activated = 1;
        EXPECT_EQ(ask(r.command, r.target), us + r.text) << r.command << " " << r.target;
        const bool missed = std::string(r.command) == "MIS";
        EXPECT_EQ(fpl.onfile, missed ? 0 : 1) << r.command;
    }
    // the landing wind with its variation and gust; the bearing is magnetic
    atm.shrdir[0] = 20.0f;
    atm.shrspd[0] = 8.0f;
    EXPECT_EQ(ask("request LANBRAVO FIELD", BRAVO),
              us + "Wind shear alert. Wind 2 7 0 at 10 variable 2 5 0 to 2 9 0 gust 18, cleared to land runway 2 7 "
                   "BRAVO FIELD.");
    mnw.mag_var = 12.0f;
    place(apt_point(ALPHA), 0.0f, 10.0f * nm, 3000.0f, 90.0f);
    EXPECT_EQ(ask("request VECALPHA FIELD", ALPHA),
              us + "turn left heading 0 1 0 vectors ALPHA FIELD. They are about 10 miles from your current position.");
}

TEST_F(Dialogue, TheIndexChoosesBetweenTwoFieldsOfOneName)
{
    place(apt_point(TWIN_2), 0.0f, 8.0f * nm, 3000.0f, 90.0f);
    const std::string to_second =
        us + "turn left heading 3 6 0 vectors TWIN FIELD. They are about 8 miles from your current position.";
    EXPECT_EQ(ask("request VECTWIN FIELD", TWIN_2), to_second);
    // by the name alone the first of the table: 0.6 degrees of longitude west
    const std::string by_name = ask("request VECTWIN FIELD");
    EXPECT_NE(by_name, to_second);
    EXPECT_NE(by_name.find("vectors TWIN FIELD. They are about 3"), std::string::npos) << by_name;
}

TEST_F(Dialogue, EmergencyVectorsToTheNearestFieldLongerThan500Feet)
{
    // CHARLIE (100 m of runway) is ignored: ALPHA, 12 nm north
    place(apt_point(ALPHA), 0.0f, 12.0f * nm, 3000.0f, 90.0f);
    fpl.onfile = fpl.activated = 1;
    atc.plan_phase = 5;
    atc.vectors_in_progress = 1;
    std::snprintf(atc.command_string, sizeof atc.command_string, "request ILSALPHA ILS 09");
    EXPECT_EQ(ask("DEC"), us + "squawk 7 7 0 0 turn left heading 3 6 0 vectors ALPHA FIELD, they are about 12 miles "
                               "from your current position.");
    EXPECT_EQ(fpl.onfile + fpl.activated + atc.plan_phase + atc.vectors_in_progress, 0);

    // 152 m is 499 ft: no field qualifies, airport 0 with no name
    for (int r = 0; r <= rwy_wrl_max; ++r) rwy_len[r] = 152.0f;
    place(apt_point(CHARLIE), 0.0f, 5.0f * nm, 3000.0f, 90.0f);
    EXPECT_EQ(ask("DECLARING"),
              us + "squawk 7 7 0 0 turn left heading 3 6 0 vectors , they are about 5 miles from your current position.");
    // 153 m (502 ft) qualifies
    rwy_len[apt_lo_ind[BRAVO]] = 153.0f;
    EXPECT_NE(ask("DEC").find("vectors BRAVO FIELD, they are about"), std::string::npos);
}

TEST_F(Dialogue, ATargetThatLeftTheTablesEndsTheVectorsWithOneLogLine)
{
    place(nav_point(ILS), -30.0f * nm, 0.0f, 5000.0f, 0.0f);
    ASSERT_NE(ask("request ILSALPHA ILS 09", ILS).find("vectors ALPHA ILS 09"), std::string::npos);
    ASSERT_EQ(atc.vectors_in_progress, 1);
    EXPECT_STREQ(atc.command_string, "request ILSALPHA ILS 09");

    // the tables reloaded with another navaid at that index
    std::strncpy(nav_name[ILS], "OTHER ILS", sizeof nav_name[ILS]);
    xer.flush();
    const auto before = testkit::read_lines("Error.out").size();
    msc.time_run += 100.0f;
    EXPECT_EQ(ask(atc.command_string), "");
    EXPECT_EQ(atc.vectors_in_progress, 0);
    xer.flush();
    const auto lines = testkit::read_lines("Error.out");
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_NE(lines.back().find("ALPHA ILS 09"), std::string::npos) << lines.back();

    // an index that does not carry the name: nothing said, one line
    EXPECT_EQ(ask("request LANBRAVO FIELD", ALPHA), "");
    EXPECT_EQ(ask("request LOCBRAVO LOC 27", nav_wrl_max + 1), "");
    EXPECT_EQ(ask("request TAXALPHA FIELD", APT_WRL_DIM + 4), "");
    xer.flush();
    EXPECT_EQ(testkit::read_lines("Error.out").size(), before + 4);
}

TEST_F(Dialogue, TheTankerIsLoadedAndPlacedOnceThenReportedWhereItIs)
{
    std::snprintf(app_path, sizeof app_path, "%s", QUENMARK_PROGRAM_FOLDER);
    std::snprintf(afl_path, sizeof afl_path, "%s", QUENMARK_PROGRAM_FOLDER "Airfoils/");
    C_to_C("Aircraft:Heavy Metal:Quenmark Airliner:Airliner.acf", set.dflt_plane_path);
    C_to_C("Airliner.acf", set.dflt_plane_name);
    set.plane_name[1][0] = 0;
    set.plane_path[1][0] = 0;
    rand_reseed_for_tests(7);
    place(apt_point(ALPHA), 0.0f, 0.0f, 3000.0f, 90.0f);
    const float x0 = flt[0].x, z0 = flt[0].z;
    fpl.onfile = fpl.activated = 1;

    const std::string first = ask("TAN");
    EXPECT_STREQ(set.plane_name[1], "KC-10.acf");
    EXPECT_EQ(std::string(set.plane_path[1]), std::string(QUENMARK_PROGRAM_FOLDER) + "Aircraft:Heavy Metal:KC-10:KC-10.acf");
    EXPECT_STREQ(pln[1].tailnum, "N656QK");  // the data kit's tanker
    EXPECT_EQ(pln[1].has_refuel, 1);
    EXPECT_LE(std::fabs(flt[1].x - x0), 10.0f * nm + 1.0f);
    EXPECT_LE(std::fabs(flt[1].z - z0), 10.0f * nm + 1.0f);
    EXPECT_NEAR(flt[1].y, 25000.0f * ft, 1.0f);
    EXPECT_NEAR(flt[1].v, 400.0f * kt, 0.5f);
    EXPECT_EQ(set.draw_planes, 1);
    EXPECT_EQ(fpl.onfile + fpl.activated, 0);
    EXPECT_EQ(first.rfind(us + "turn ", 0), 0u) << first;
    EXPECT_NE(first.find(" vectors for the nearest tanker, he is "), std::string::npos) << first;
    EXPECT_NE(first.find(" degrees at four hundred knots true."), std::string::npos) << first;

    // the second request neither reloads nor moves it: 20 nm north of us,
    // heading 045 (spoken to 10 degrees: 050)
    std::snprintf(pln[1].tailnum, sizeof pln[1].tailnum, "KEPT");
    flt[1].x = x0;
    flt[1].z = z0 - 20.0f * nm;
    flt[1].psi = 45.0f;
    EXPECT_EQ(ask("TANKER"), us + "turn left heading 3 6 0 vectors for the nearest tanker, he is 20 miles from your "
                                  "current position, heading 0 5 0 degrees at four hundred knots true.");
    EXPECT_STREQ(pln[1].tailnum, "KEPT");
    EXPECT_EQ(flt[1].x, x0);
    EXPECT_EQ(flt[1].z, z0 - 20.0f * nm);
}

TEST_F(Dialogue, RandomTrafficCalls)
{
    place(apt_point(ALPHA), 0.0f, 0.0f, 8000.0f, 180.0f);
    const std::string word = "(zero|one|two|three|four|five|six|seven|eight|niner|[a-z]+|x ray) ";
    const std::string other = "(" + word + "){4}";
    const std::regex forms[] = {
        std::regex(other + "squawk 1 2 0 0 good day\\."),
        std::regex(other + "reset transponder squawk [0-7] [0-7] [0-7] [0-7]\\."),
        std::regex(other + "you have traffic at your (10|11|12|1|2) o-clock, should be no factor\\."),
        std::regex("(" + other + "|Cessna one two )turn (left|right) heading [0-3] [0-9] 0 vectors around a "
                                 "[A-Za-z0-9 -]+ at your (12|1|10|11) o-clock\\."),
        std::regex("(" + other + "|Cessna one two )contact center on 1 [1-3] [0-9] point [0-9] [05]\\."),
    };
    // a message still on the screen: silence
    mnw.verbal_timeout = mnw.elapsed_time + 1.0f;
    std::snprintf(mnw.verbal_string, sizeof mnw.verbal_string, "still here");
    EXPECT_EQ(make_random_call(1, 1), 0);
    EXPECT_STREQ(mnw.verbal_string, "still here");

    int ours_vectors = 0, ours_freq = 0, silent = 0;
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 600; ++seed) {
        rand_reseed_for_tests(seed);
        mnw.verbal_timeout = 0.0f;
        mnw.verbal_string[0] = 0;
        atc.waiting_new_frq = 0;
        const int ours_ok = seed % 2;
        const int r = make_random_call(ours_ok, 1);
        const std::string s = mnw.verbal_string;
        int form = -1;
        for (int k = 0; k < 5; ++k)
            if (std::regex_match(s, forms[k])) form = k;
        ASSERT_GE(form, 0) << s;
        seen.insert(form);
        const bool ours = s.rfind("Cessna one two ", 0) == 0;
        EXPECT_TRUE(ours_ok || !ours) << s;
        EXPECT_EQ(r, ours && form == 3 ? 1 : 0) << s;
        EXPECT_EQ(atc.waiting_new_frq, ours && form == 4 ? 1 : 0) << s;
        ours_vectors += ours && form == 3;
        ours_freq += ours && form == 4;
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_GT(ours_vectors, 0);
    EXPECT_GT(ours_freq, 0);

    // no vectors around traffic from 20000 ft up
    place(apt_point(ALPHA), 0.0f, 0.0f, 20500.0f, 180.0f);
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        rand_reseed_for_tests(seed);
        mnw.verbal_string[0] = 0;
        EXPECT_EQ(make_random_call(1, 1), 0);
        const std::string s = mnw.verbal_string;
        EXPECT_EQ(s.find("vectors around"), std::string::npos);
        silent += s.empty();
    }
    EXPECT_GT(silent, 0);
}

TEST_F(Dialogue, ANameWithoutIndexThatNoEntryCarriesEndsTheProgram)
{
    // no outside input reaches this: the list and the plan always pass the
    // index; only a request by name alone can name nothing
    place(apt_point(ALPHA), 0.0f, 0.0f, 3000.0f, 90.0f);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    xer << "before the request by name\n";
    xer.flush();
    EXPECT_EXIT(ask("request VECNOWHERE FIELD"), ::testing::ExitedWithCode(1), "");
    // the alert's four lines close the log
    const auto lines = testkit::read_lines("Error.out");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 4], "Could not find ATC field index!");
    // with the index of an entry that carries the name it is answered
    EXPECT_NE(ask("request VECBRAVO FIELD", BRAVO).find("vectors BRAVO FIELD."), std::string::npos);
}
