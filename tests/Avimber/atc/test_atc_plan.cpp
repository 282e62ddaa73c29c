// The flight plan under the controllers on the fixture world: an IFR flight
// from BRAVO to ALPHA flown through every phase against its transcript, and
// the clearances, hand-off distances, altitude and speed reminders,
// forms of address, silence without check-in and the approach clearances.
// Random frequencies and squawks are matched by their form.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "atc_fixture.h"

using namespace atc_fixture;

namespace {

// Flies a flight plan against the controllers by placing the aircraft, moving the clocks and
// reading what lands in mnw.verbal_string. The state under test lives in globals (atc, fpl, msc,
// mnw, flt), so the fixture sets a starting point and table rows must reset whatever an earlier
// row left behind. handle_plan(1) is the pilot's check-in and handle_plan(0) the regular call;
// while vectors are in progress, fly() also runs controller_respond(). Messages gathered by fly()
// and checkin() go to heard in order, while tick() hands back a single call. Expected texts become
// regular expressions, because frequencies and squawks are random.
const std::string us = "Cessna one two ";
// Digits are spoken one by one, so "1 2 4 point 3 5" matches. This is regular expression text and
// must go into a pattern unescaped.
const std::string FREQ = "1 [123] [0-9] point [0-9] [05]";
// Four octal digits, as transponder codes have no 8 or 9.
const std::string SQUAWK = "[0-7] [0-7] [0-7] [0-7]";

// A transcript line's pattern: the text with FREQ and SQUAWK standing for
// the random parts, everything else literal.
std::string pattern(const std::string& line)
{
    // Placeholders are looked for at every position, so FREQ or SQUAWK inside a longer word would
    // be replaced too. Near the end of the line compare() sees only the characters left and simply
    // fails to match.
    std::string out;
    for (size_t i = 0; i < line.size();) {
        if (line.compare(i, 4, "FREQ") == 0) {
            out += FREQ;
            i += 4;
        } else if (line.compare(i, 6, "SQUAWK") == 0) {
            out += SQUAWK;
            i += 6;
        } else {
            const char c = line[i++];
            // Without the escape the dot in "29.92" would match any character; it becomes
            // "29\.92".
            if (std::string(".[]()*+?{}|^$\\").find(c) != std::string::npos) out += '\\';
            out += c;
        }
    }
    return out;
}

// regex_match needs the whole text to fit, so missing words and even a trailing blank make it
// fail.
bool matches(const std::string& text, const std::string& line) { return std::regex_match(text, std::regex(pattern(line))); }

class Plan : public AtcWorld {
protected:
    std::vector<std::string> heard;

    void SetUp() override
    {
        // The base set-up comes first, so that the values below stand on top of it.
        AtcWorld::SetUp();
        fpl.onfile = 1;
        fpl.ifr = 1;
        fpl.cruise_alt = 8000;
        atc.plan_apt_wrl = ALPHA;
        msc.loc_apt_wrl = BRAVO;
        flt[0].onground_all = 1;
    }
    // The pick-up row of the request list.
    static void pick_up()
    {
        // fly() calls handle_plan() only with both onfile and activated set; SetUp() has set the
        // first. Phase 0 makes the next regular call give the clearance.
        fpl.activated = 1;
        atc.plan_phase = 0;
    }
    // The check-in row of the request list.
    void checkin()
    {
        // An older message left here would be recorded a second time by keep() if the check-in
        // said nothing.
        mnw.verbal_string[0] = 0;
        // While this flag is set the controllers stay silent, so it is cleared before the call.
        atc.waiting_new_frq = 0;
        handle_plan(1);
        keep();
    }
    // Seconds of flight, the 1 Hz tick of the aircraft step each second.
    void fly(int seconds)
    {
        for (int k = 0; k < seconds; ++k) {
            // Both clocks move together: the spacing of calls runs on time_run, while a message
            // still on show is judged by elapsed_time.
            msc.time_run += 1.0f;
            mnw.elapsed_time += 1.0f;
            mnw.verbal_string[0] = 0;
            if (fpl.onfile && fpl.activated) handle_plan(0);
            // command_string holds the request that started the vectors. Only the text left after
            // both calls is kept, so one second adds at most one entry to heard.
            if (atc.vectors_in_progress) controller_respond(atc.command_string);
            keep();
        }
    }
    void keep()
    {
        if (mnw.verbal_string[0]) heard.push_back(mnw.verbal_string);
    }
    // What one regular call says.
    static std::string tick()
    {
        // Cleared first, so an empty result means this very call was silent. Neither clock moves
        // and nothing goes to heard; a test that needs a call to be due must advance time_run
        // itself.
        mnw.verbal_string[0] = 0;
        handle_plan(0);
        return mnw.verbal_string;
    }
    static void cruise(const pt& p, float dx, float dz, float alt_ft, float psi)
    {
        place(p, dx, dz, alt_ft, psi);
        flt[0].onground_all = 0;
        // Height above ground is set to the full altitude, as if the ground lay at sea level. A
        // test that needs a low height over a raised field must overwrite it afterwards.
        flt[0].y_agl = alt_ft * ft;
    }
};

}  // namespace

TEST_F(Plan, AnIFRFlightThroughEveryPhase)
{
    // The fixed seed makes the random choices repeat, which keeps the number of messages fixed.
    rand_reseed_for_tests(11);
    place(apt_point(BRAVO), 0.0f, 0.0f, 1500.0f, 90.0f, 0.0f);
    flt[0].onground_all = 1;
    pick_up();
    fly(5);  // phase 0 to 3
    EXPECT_EQ(atc.plan_phase, 3);
    cruise(apt_point(BRAVO), 0.0f, 0.0f, 1600.0f, 90.0f);
    // BRAVO lies at 1500 ft, so 1600 ft is only about 100 ft above it; cruise() has just set the
    // whole 1600 ft.
    flt[0].y_agl = 30.0f;
    fly(5);
    flt[0].y_agl = 250.0f;  // phase 4
    fly(5);
    checkin();
    fly(50);  // center's hand-off: phase 5
    EXPECT_EQ(atc.plan_phase, 5);
    checkin();
    cruise(nav_point(ILS), 0.0f, -40.0f * nm, 8000.0f, 180.0f);  // inside 41 nm at 8000 ft
    fly(50);                                                      // approach: phase 6
    EXPECT_EQ(atc.plan_phase, 6);
    // From 25 nm north the turn circle's centre bears about 202 degrees and the tangent lies some
    // 7 degrees to its right: 209, spoken 210.
    cruise(nav_point(ILS), 0.0f, -25.0f * nm, 8000.0f, 180.0f);
    checkin();  // vectors to the ILS
    // On the localizer's course, heading along it and within 20 nm. Vector calls come 20 to 40
    // seconds apart, so the 45 seconds below are enough for one to fall due.
    cruise(nav_point(ILS), -12.0f * nm, 0.0f, 3000.0f, 90.0f);
    fly(45);  // interception: phase 7
    EXPECT_EQ(atc.plan_phase, 7);
    checkin();  // phase 8
    cruise(apt_point(ALPHA), 0.0f, 0.0f, 0.0f, 90.0f);
    flt[0].onground_all = 1;
    flt[0].v = 30.0f;
    fly(5);
    flt[0].v = 8.0f;
    fly(5);  // phase 9
    checkin();
    // A further minute shows that nothing follows the last message; an extra one would break the
    // size check.
    fly(60);

    const std::vector<std::string> golden = {
        us + "cleared as filed maintain at or below 3500 expect 8000 10 minutes after departure. Departure will be on "
             "FREQ squawk SQUAWK, advise when ready to taxi.",
        us + "contact departure.",
        us + "radar contact. Climb to 8000 approved, proceed on course to ALPHA FIELD.",
        us + "contact center FREQ.",
        us + "roger proceed on course to ALPHA FIELD altimeter 29.92. ",
        us + "contact ALPHA FIELD approach on FREQ",
        us + "turn right heading 2 1 0 descend and maintain 6000 feet vectors ALPHA ILS 09, if you would like another "
             "approach instead just tell me.",
        us + "intercept localizer altimeter 29.92 cleared ALPHA ILS 09 contact tower.",
        us + "Wind 2 7 0 at 10, cleared to land runway 0 9 ALPHA FIELD.",
        us + "make next turn-off contact ground 1 2 1 point [0-9] 0 when clear.",
        us + "taxi to the ramp.",
    };
    // Stops the test here on a mismatch, since the loop below indexes heard by golden's positions.
    ASSERT_EQ(heard.size(), golden.size());
    for (size_t k = 0; k < golden.size(); ++k) {
        std::string line = golden[k];
        // The line already ends in a blank and the addition starts with one, so two blanks are
        // expected between them.
        if (k == 4) {  // with a chance of 0.3 the squawk is reset
            EXPECT_TRUE(matches(heard[k], line) || matches(heard[k], line + " Reset transponder squawk SQUAWK."))
                << heard[k];
            continue;
        }
        // Only one digit of the ground frequency varies. pattern() would escape the brackets of
        // [0-9], so this line is built as a regular expression directly.
        if (k == 9) {
            EXPECT_TRUE(std::regex_match(heard[k], std::regex(us + "make next turn-off contact ground 1 2 1 point "
                                                                   "[0-9] 0 when clear\\.")))
                << heard[k];
            continue;
        }
        EXPECT_TRUE(matches(heard[k], line)) << k << ": " << heard[k];
    }
    // The flight ends with the plan closed: both flags are back at 0.
    EXPECT_EQ(fpl.onfile + fpl.activated, 0);
}

TEST_F(Plan, ClearancesOnTheGroundAndInTheAir)
{
    struct row {
        int apt, ifr, ground;
        // Seconds since midnight: 9 h 5 min 30 s is 32730, spoken "9 5 Z" with the seconds dropped
        // and no leading zero, and void ten minutes later at "9 15 Z".
        float zulu;
        const char* text;
        int phase, waiting;
    };
    const float t2355 = 23.0f * 3600.0f + 55.0f * 60.0f;
    // On the ground at towered ALPHA the plan goes to phase 3 and no new frequency is awaited.
    // Without a tower, or already airborne, it goes straight to center in phase 5 and waits for
    // the check-in.
    const row rows[] = {
        {ALPHA, 1, 1, 50000, "cleared as filed maintain at or below 2000 expect 8000 10 minutes after departure. "
                             "Departure will be on FREQ squawk SQUAWK, advise when ready to taxi.", 3, 0},
        {ALPHA, 0, 1, 50000, "you are cleared as filed maintain at or below 2000 initially, expect higher after that. "
                             "Departure will be on FREQ squawk SQUAWK, advise when ready to taxi.", 3, 0},
        {CHARLIE, 1, 1, t2355, "cleared as filed maintain at or below 2000 expect 8000 10 minutes after that. Contact "
                               "center on FREQ when airborne, squawk SQUAWK, time now 23 55 Z, clearance void if not "
                               "off by 24 5 Z.", 5, 1},
        {CHARLIE, 1, 1, 9.0f * 3600 + 5 * 60 + 30, "cleared as filed maintain at or below 2000 expect 8000 10 minutes "
                                                  "after that. Contact center on FREQ when airborne, squawk SQUAWK, "
                                                  "time now 9 5 Z, clearance void if not off by 9 15 Z.", 5, 1},
        {CHARLIE, 0, 1, 50000, "cleared as filed. Contact center on FREQ when airborne. Squawk SQUAWK.", 5, 1},
        {ALPHA, 1, 0, 50000, "cleared as filed squawk SQUAWK, contact center FREQ.", 5, 1},
        {ALPHA, 0, 0, 50000, "cleared as filed squawk SQUAWK, contact center FREQ.", 5, 1},
        // an airport index outside the table counts as no airport (no tower)
        {APT_WRL_DIM + 7, 0, 1, 50000, "cleared as filed. Contact center on FREQ when airborne. Squawk SQUAWK.", 5, 1},
    };
    for (const row& r : rows) {
        msc.loc_apt_wrl = r.apt;
        fpl.ifr = r.ifr;
        fpl.vfr = !r.ifr;
        flt[0].onground_all = r.ground;
        msc.time_zulu = r.zulu;
        // Rows that hand over to center leave this at 1, which would silence the next row.
        atc.waiting_new_frq = 0;
        pick_up();
        const std::string s = tick();
        EXPECT_TRUE(matches(s, us + r.text)) << s;
        EXPECT_EQ(atc.plan_phase, r.phase) << s;
        EXPECT_EQ(atc.waiting_new_frq, r.waiting) << s;
    }
}

// The expected initial altitude is 2000 ft above the field, but at most 500 ft below the cruise
// altitude and not under 1000 ft. At ALPHA a cruise of 2100 is first rounded to 2000, and 2000 -
// 500 gives 1500; a cruise of 1000 gives 1000 rather than 500.
TEST_F(Plan, TheInitialAltitude)
{
    struct row {
        int apt, cruise;
        int init, cruise_after;
    };
    // BRAVO lies at 1500 ft: 3500 would exceed 3000 - 500, so 2500
    const row rows[] = {{BRAVO, 3000, 2500, 3000}, {BRAVO, 8000, 3500, 8000}, {ALPHA, 8200, 2000, 8000},
                        {ALPHA, 1000, 1000, 1000}, {ALPHA, 2100, 1500, 2000}, {BRAVO, 30000, 3500, 30000}};
    for (const row& r : rows) {
        msc.loc_apt_wrl = r.apt;
        fpl.cruise_alt = r.cruise;
        pick_up();
        const std::string s = tick();
        EXPECT_EQ(fpl.init_alt, r.init) << r.cruise;
        EXPECT_EQ(fpl.cruise_alt, r.cruise_after) << r.cruise;
        EXPECT_NE(s.find("maintain at or below " + std::to_string(r.init) + " expect " + std::to_string(r.cruise_after)),
                  std::string::npos)
            << s;
    }
}

TEST_F(Plan, TheApproachHandOffGrowsWithAltitude)
{
    struct row {
        float alt_ft, d_nm;
        bool handoff;
    };
    const row rows[] = {{30000, 99, true}, {30000, 101, false}, {15000, 59, true},
                        {15000, 61, false}, {0, 19, true},       {0, 21, false}};
    for (const row& r : rows) {
        rand_reseed_for_tests(5);
        fpl.activated = 1;
        atc.plan_phase = 5;
        // Cruise altitude equal to the flown one, and 200 knots below, leave no cause for an
        // altitude or speed reminder in place of the hand-off.
        fpl.cruise_alt = int(r.alt_ft);
        cruise(apt_point(ALPHA), 0.0f, r.d_nm * nm, r.alt_ft, 0.0f);
        flt[0].v_ind = 200.0f;
        checkin();
        msc.time_run += 46.0f;
        // elapsed_time stands still in this test, so the check-in's message would otherwise still
        // count as on show.
        mnw.verbal_timeout = 0.0f;
        const std::string s = tick();
        if (r.handoff) {
            EXPECT_TRUE(matches(s, us + "contact ALPHA FIELD approach on FREQ")) << r.alt_ft << " " << r.d_nm << s;
            EXPECT_EQ(atc.plan_phase, 6);
            EXPECT_EQ(atc.waiting_new_frq, 1);
        } else {
            // Other words may be heard on such a call, so only the hand-off phrase is ruled out.
            EXPECT_EQ(s.find("approach on"), std::string::npos) << r.alt_ft << " " << r.d_nm << s;
            EXPECT_EQ(atc.plan_phase, 5);
        }
    }
    // a destination outside the table: no name, no hand-off by distance
    atc.plan_apt_wrl = -3;
    atc.plan_phase = 5;
    // With a valid destination 1 nm would be far inside the hand-off distance.
    cruise(apt_point(ALPHA), 0.0f, 1.0f * nm, 8000.0f, 0.0f);
    fpl.cruise_alt = 8000;
    checkin();
    EXPECT_TRUE(matches(heard.back(), us + "roger proceed on course to  altimeter 29.92. ") ||
                matches(heard.back(), us + "roger proceed on course to  altimeter 29.92.  Reset transponder squawk "
                                           "SQUAWK."))
        << heard.back();
    for (int k = 0; k < 5; ++k) {
        msc.time_run += 46.0f;
        EXPECT_EQ(tick().find("approach on"), std::string::npos);
    }
}

TEST_F(Plan, CenterKeepsTheAltitudeAndTheSpeed)
{
    // A deviation of 1000 ft is called out, one of 150 ft is not. A vertical speed towards the
    // planned altitude silences the call between 1.9 and 2.1; those rows fly 260 knots, so that
    // the speed reminder is heard instead.
    struct row {
        int mr, mrs;
        float alt_ft, vh, v_kt;
        const char* text;
    };
    const row rows[] = {
        {1, 0, 9000, 0, 200, "your flight plan calls for 8000 feet while enroute, Sir. I will need you to descend and "
                             "maintain that altitude. You may amend your plan if you want a different altitude."},
        {0, 1, 7000, 0, 200, "your flight plan calls for 8000 feet while enroute, Madam. I will need you to climb and "
                             "maintain that altitude. You may amend your plan if you want a different altitude."},
        {1, 1, 7000, 1.9f, 200, "your flight plan calls for 8000 feet while enroute, Sir. I will need you to  feet "
                                "while enroute, Madam. I will need you to climb and maintain that altitude. You may "
                                "amend your plan if you want a different altitude."},
        {0, 0, 9000, -1.9f, 200, "your flight plan calls for 8000descend and maintain that altitude. You may amend "
                                 "your plan if you want a different altitude."},
        {1, 0, 8150, 0, 260, "I will need you to stay below 2 5 0 knots while below ten thousand feet."},
        {1, 0, 9000, -2.1f, 260, "I will need you to stay below 2 5 0 knots while below ten thousand feet."},
        {1, 0, 7000, 2.1f, 260, "I will need you to stay below 2 5 0 knots while below ten thousand feet."},
    };
    for (const row& r : rows) {
        fpl.mr = r.mr;
        fpl.mrs = r.mrs;
        fpl.activated = 1;
        atc.plan_phase = 5;
        // 200 nm is well outside the approach hand-off, which is about 41 nm at 8000 ft.
        cruise(apt_point(ALPHA), 0.0f, 200.0f * nm, r.alt_ft, 0.0f);
        flt[0].vh_ind = r.vh;
        flt[0].v_ind = r.v_kt;
        checkin();
        msc.time_run += 46.0f;
        EXPECT_EQ(tick(), us + r.text) << r.alt_ft;
    }
    // above 10000 ft the speed is free; in between, radio traffic and the
    // way back on course after a vector for us
    fpl.cruise_alt = 12000;
    cruise(apt_point(ALPHA), 0.0f, 200.0f * nm, 12000.0f, 0.0f);
    flt[0].v_ind = 300.0f;
    checkin();
    bool back_on_course = false;
    // Which message comes up is random, so seeds are tried until the wanted one is heard; the
    // speed rule is checked on every try.
    for (uint32_t k = 0; k < 400 && !back_on_course; ++k) {
        // The multiplication scatters neighbouring values of k over the 32-bit range; unsigned
        // overflow wraps by definition.
        rand_reseed_for_tests(k * 2654435761u + 1);
        msc.time_run += 31.0f;
        mnw.verbal_timeout = 0.0f;
        const std::string s = tick();
        EXPECT_EQ(s.find("2 5 0 knots"), std::string::npos);
        back_on_course = s == us + "proceed back on course to ALPHA FIELD";
        if (atc.waiting_new_frq) {  // handed to another center: check in again
            // Clears the silence without handle_plan(1), so no check-in answer is spoken.
            atc.waiting_new_frq = 0;
        }
    }
    EXPECT_TRUE(back_on_course);
}

TEST_F(Plan, NoCheckInNoWords)
{
    // handed from departure to center, from center to approach, from
    // approach to tower: silence until the pilot checks in
    for (int phase : {5, 6}) {
        fpl.activated = 1;
        atc.plan_phase = phase;
        atc.waiting_new_frq = 1;
        // 5 nm is inside both the approach hand-off and the 0.2 degree limit for the tower.
        // Together with the wrong altitude and the speed below, this gives the controllers every
        // reason to talk, so silence can only come from the flag.
        cruise(apt_point(ALPHA), 0.0f, 5.0f * nm, 8000.0f, 0.0f);
        flt[0].h_ind = 12000.0f * ft;  // far off the cruise altitude
        flt[0].v_ind = 300.0f;
        for (int k = 0; k < 20; ++k) {
            msc.time_run += 31.0f;
            mnw.verbal_timeout = 0.0f;
            EXPECT_EQ(tick(), "") << phase;
        }
        EXPECT_EQ(atc.plan_phase, phase);
    }
    for (int phase : {4, 7, 9}) {
        atc.plan_phase = phase;
        atc.waiting_new_frq = 1;
        for (int k = 0; k < 10; ++k) {
            msc.time_run += 31.0f;
            EXPECT_EQ(tick(), "") << phase;
        }
    }
}

// With vectors the plan stays on file; a check-in answered by "cleared ... approach of your
// choice" closes it.
TEST_F(Plan, TheApproachCheckIn)
{
    struct row {
        int dest, ifr;
        const char* text;
        int vectors, onfile;
    };
    const row rows[] = {
        {ALPHA, 1, "turn ", 1, 1},  // an ILS: radar vectors
        {BRAVO, 1, "turn ", 1, 1},  // a localizer
        {TWIN_1, 1, "cleared full approach of your choice.", 0, 0},
        {ALPHA, 0, "cleared visual approach of your choice.", 0, 0},
    };
    for (const row& r : rows) {
        // Earlier rows leave vectors running or the plan closed, so both are set anew for each
        // row.
        atc.vectors_in_progress = 0;
        fpl.onfile = fpl.activated = 1;
        fpl.ifr = r.ifr;
        atc.plan_apt_wrl = r.dest;
        atc.plan_phase = 6;
        cruise(apt_point(r.dest), 0.0f, 40.0f * nm, 8000.0f, 0.0f);
        checkin();
        // rfind with position 0 tests the start of the text only; the heading after "turn " is
        // left open.
        EXPECT_EQ(heard.back().rfind(us + r.text, 0), 0u) << heard.back();
        EXPECT_EQ(atc.vectors_in_progress, r.vectors) << r.dest;
        EXPECT_EQ(fpl.onfile, r.onfile) << r.dest;
        if (r.vectors) {
            // The request is "request ", a three-letter kind and the station's name with no blank
            // between; later vector calls are made with this stored text.
            const std::string name = r.dest == ALPHA ? "request ILSALPHA ILS 09" : "request LOCBRAVO LOC 27";
            EXPECT_EQ(atc.command_string, name);
        }
    }
    // no vectors, a towered destination within 0.2 degrees: tower
    atc.vectors_in_progress = 0;
    fpl.onfile = fpl.activated = 1;
    atc.plan_apt_wrl = ALPHA;
    atc.plan_phase = 6;
    atc.waiting_new_frq = 0;
    // One degree of latitude is 60 nm: 13 / 60 is just outside the limit of 0.2, and 11 / 60 just
    // inside.
    cruise(apt_point(ALPHA), 0.0f, 13.0f * nm, 3000.0f, 0.0f);  // 0.22 degrees
    EXPECT_EQ(tick(), "");
    cruise(apt_point(ALPHA), 0.0f, 11.0f * nm, 3000.0f, 0.0f);  // 0.18 degrees
    EXPECT_TRUE(matches(tick(), us + "contact ALPHA FIELD tower on FREQ"));
    EXPECT_EQ(atc.plan_phase, 7);
    EXPECT_EQ(atc.waiting_new_frq, 1);
    // a field without a tower never hands over to one
    atc.plan_apt_wrl = CHARLIE;
    atc.plan_phase = 6;
    atc.waiting_new_frq = 0;
    // 1 nm is about 0.02 degrees, deep inside the limit, so distance cannot explain the silence.
    cruise(apt_point(CHARLIE), 0.0f, 1.0f * nm, 3000.0f, 0.0f);
    EXPECT_EQ(tick(), "");
}
