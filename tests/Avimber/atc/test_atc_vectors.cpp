// Radar vectors onto ALPHA's ILS (course 090), BRAVO's localizer and
// ALPHA's glide slope (precision radar) on the fixture world: the first
// call, what the next calls repeat, their spacing, the turn circle 9 nm out
// and its radius by speed, the altitude by distance over the terrain, the
// interception and the precision radar's glide-path calls. Expected headings
// come from the geometry worked out by hand for each position.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "atc_fixture.h"

using namespace atc_fixture;

namespace {

const std::string us = "Cessna one two ";
const char* const k_ils = "request ILSALPHA ILS 09";
const char* const k_par = "request PARALPHA GLIDE SLOPE 09";

class Vectors : public AtcWorld {
protected:
    void SetUp() override
    {
        AtcWorld::SetUp();
        fpl.cruise_alt = 12000;
    }
    // The aircraft d nm from the station, the station on a true bearing of
    // course + off from it, heading course + herr.
    static void at_bearing(int nav, float d_nm, float off, float herr, float alt_ft, float course = 90.0f)
    {
        const double b = double(course + off) * kq_degtorad;
        place(nav_point(nav), float(-d_nm * nm * std::sin(b)), float(d_nm * nm * std::cos(b)), alt_ft, course + herr);
    }
    // A first call (vectors not yet given), as the list or the plan makes it.
    static std::string first(const char* command, int nav)
    {
        atc.vectors_in_progress = 0;
        return ask(command, nav);
    }
    // The regular call of the 1 Hz tick, late enough to be due.
    static std::string next(float after = 50.0f)
    {
        msc.time_run += after;
        mnw.verbal_timeout = 0.0f;
        return ask(atc.command_string);
    }
    static bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
};

}  // namespace

TEST_F(Vectors, TheFirstCallGivesHeadingAltitudeAndTheApproach)
{
    // 40 nm north of the station at 12000 ft: the circle centre 9 nm west
    // and 3.025 nm north of it lies at 194 degrees, the tangent 4 degrees
    // to its right: 198, spoken 200; within 60 nm 10000 ft
    place(nav_point(ILS), 0.0f, -40.0f * nm, 12000.0f, 180.0f);
    EXPECT_EQ(first(k_ils, ILS), us + "turn right heading 2 0 0 descend and maintain 10000 feet vectors ALPHA ILS 09, "
                                      "if you would like another approach instead just tell me.");
    EXPECT_EQ(atc.vectors_in_progress, 1);
    EXPECT_STREQ(atc.command_string, k_ils);

    // nothing new: the radio traffic of others, or silence while a message shows
    flt[0].h_ind = 10100.0f * ft;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        rand_reseed_for_tests(seed);
        const std::string s = next();
        EXPECT_NE(s.rfind(us, 0), 0u) << s;
        EXPECT_FALSE(s.empty());
    }
    msc.time_run += 50.0f;
    mnw.verbal_timeout = mnw.elapsed_time + 5.0f;
    EXPECT_EQ(ask(atc.command_string), "");
    EXPECT_EQ(atc.vectors_in_progress, 1);

    // magnetic variation: 198 - 12 = 186, spoken 185
    mnw.mag_var = -12.0f;
    place(nav_point(ILS), 0.0f, -40.0f * nm, 12000.0f, 180.0f);
    EXPECT_EQ(first(k_ils, ILS).rfind(us + "turn right heading 1 8 5 descend and maintain 10000 feet vectors ", 0), 0u);
}

TEST_F(Vectors, AnAltitudeNotFlownIsRepeatedOnEveryCall)
{
    place(nav_point(ILS), 0.0f, -40.0f * nm, 12000.0f, 180.0f);
    first(k_ils, ILS);
    flt[0].vh_ind = 0.0f;
    flt[0].h_ind = 10300.0f * ft;  // 300 ft high and level
    for (int k = 0; k < 3; ++k) EXPECT_EQ(next(), us + "descend and maintain 10000 feet.");
    flt[0].vh_ind = -1.9f;
    EXPECT_EQ(next(), us + "descend and maintain 10000 feet.");
    flt[0].vh_ind = -2.1f;  // on the way down: nothing for us
    EXPECT_FALSE(has(next(), "maintain"));
    flt[0].vh_ind = 0.0f;
    flt[0].h_ind = 9700.0f * ft;
    EXPECT_EQ(next(), us + "climb and maintain 10000 feet.");
    flt[0].vh_ind = 2.1f;
    EXPECT_FALSE(has(next(), "maintain"));
    flt[0].h_ind = 10150.0f * ft;
    flt[0].vh_ind = 0.0f;
    EXPECT_FALSE(has(next(), "maintain"));
}

TEST_F(Vectors, CallsAreSpaced20To40SecondsOr15To20ForPrecisionRadar)
{
    struct row {
        const char* command;
        int nav;
        float lo, hi;
    };
    const row rows[] = {{k_ils, ILS, 20.0f, 40.0f}, {k_par, GS, 15.0f, 20.0f}};
    for (const row& r : rows) {
        rand_reseed_for_tests(3);
        place(nav_point(r.nav), 0.0f, -40.0f * nm, 12000.0f, 180.0f);
        first(r.command, r.nav);
        flt[0].h_ind = 10300.0f * ft;  // every due call speaks
        std::vector<float> times{msc.time_run};
        for (int k = 0; k < 2400; ++k) {
            msc.time_run += 0.25f;
            mnw.verbal_string[0] = 0;
            controller_respond(atc.command_string);
            if (mnw.verbal_string[0]) times.push_back(msc.time_run);
        }
        ASSERT_GE(times.size(), 10u) << r.command;
        float shortest = 1e9f, longest = 0.0f;
        for (size_t k = 1; k < times.size(); ++k) {
            const float gap = times[k] - times[k - 1];
            shortest = std::fmin(shortest, gap);
            longest = std::fmax(longest, gap);
        }
        EXPECT_GE(shortest, r.lo) << r.command;
        EXPECT_LE(longest, r.hi + 0.25f) << r.command;
        EXPECT_LT(shortest, (r.lo + r.hi) / 2) << r.command;
        EXPECT_GT(longest, (r.lo + r.hi) / 2) << r.command;
    }
}

TEST_F(Vectors, TheTurnCircleNineMilesOutGrowsWithSpeed)
{
    // 12 nm west and 3 nm north of the station, heading 090 (8 degrees or
    // more off the course: no interception): the circle's radius is 1.5 nm
    // up to 100 kt, 4 nm from 200 kt; at 150 kt 2.75 nm. Its centre is
    // 1.1 radii north of the fix 9 nm west of the station.
    struct row {
        float kt;
        const char* hdg;
    };
    const row rows[] = {{80, "1 4 0"}, {100, "1 4 0"}, {150, "1 5 5"}, {200, "1 7 0"}, {250, "1 7 0"}};
    for (const row& r : rows) {
        place(nav_point(ILS), -12.0f * nm, -3.0f * nm, 10000.0f, 90.0f, r.kt);
        EXPECT_EQ(first(k_ils, ILS).rfind(us + "turn right heading " + r.hdg + " ", 0), 0u) << r.kt;
    }
    // south of the course the circle lies south of the fix, the tangent to
    // its left: 30 nm west, 5 nm south gives 085 - 7 = 078, spoken 080
    place(nav_point(ILS), -30.0f * nm, 5.0f * nm, 10000.0f, 90.0f);
    EXPECT_EQ(first(k_ils, ILS).rfind(us + "turn left heading 0 8 0 ", 0), 0u);
}

TEST_F(Vectors, TheAltitudeByDistanceAboveTheStationAndTheTerrain)
{
    fpl.cruise_alt = 20000;
    struct row {
        float d_nm, ground_ft;
        int cruise;
        const char* alt;
    };
    const row rows[] = {
        {120, 0, 20000, "20000"}, {80, 0, 20000, "14000"}, {80, 0, 5000, "5000"}, {50, 0, 20000, "10000"},
        {25, 0, 20000, "6000"},   {10, 0, 20000, "4000"},  {10, 3300, 20000, "5000"}, {10, 3600, 20000, "6000"},
    };
    for (const row& r : rows) {
        fpl.cruise_alt = r.cruise;
        env.local_y_cg = r.ground_ft * ft;
        place(nav_point(ILS), 0.0f, -r.d_nm * nm, 25000.0f, 180.0f);
        const std::string s = first(k_ils, ILS);
        EXPECT_TRUE(has(s, (std::string("descend and maintain ") + r.alt + " feet vectors").c_str()))
            << r.d_nm << " nm, ground " << r.ground_ft << ": " << s;
    }
    // the station's own elevation counts: the ILS raised to 1500 ft, 1500 +
    // 4000 within 15 nm
    env.local_y_cg = 0.0f;
    nav_h[ILS] = 1500.0f * ft;
    place(nav_point(ILS), 0.0f, -10.0f * nm, 9000.0f, 180.0f);
    EXPECT_TRUE(has(first(k_ils, ILS), "descend and maintain 5500 feet vectors ALPHA ILS 09"));
}

TEST_F(Vectors, InterceptionOnlyNearTheCourseHeadingAlongItWithin20Miles)
{
    struct row {
        float d_nm, off, herr;
        bool intercept;
    };
    const row rows[] = {
        {10, 0, 0, true},    {10, 7.5f, 0, true},  {10, -7.5f, -44, true}, {10, 8.5f, 0, false},
        {10, 0, 44, true},   {10, 0, 46, false},   {19.5f, 0, 0, true},     {20.5f, 0, 0, false},
        {10, 0, -46, false}, {1.5f, 20, 0, false},  // the 2 nm rule is the precision radar's only
    };
    for (const row& r : rows) {
        at_bearing(ILS, 30.0f, 30.0f, 0.0f, 6000.0f);
        first(k_ils, ILS);
        atc.plan_phase = 0;
        fpl.onfile = fpl.activated = 0;
        at_bearing(ILS, r.d_nm, r.off, r.herr, 3000.0f);
        const std::string s = next();
        if (r.intercept) {
            EXPECT_EQ(s, us + "intercept localizer altimeter 29.92 cleared ALPHA ILS 09 contact tower.") << r.d_nm;
            EXPECT_EQ(atc.vectors_in_progress, 0);
            EXPECT_EQ(atc.plan_phase, 7);
            EXPECT_EQ(atc.waiting_new_frq, 1);
            EXPECT_EQ(fpl.onfile + fpl.activated, 2);
            EXPECT_EQ(atc.plan_apt_wrl, ALPHA);
        } else {
            EXPECT_FALSE(has(s, "intercept")) << r.d_nm << " " << r.off << " " << r.herr << ": " << s;
            EXPECT_EQ(atc.vectors_in_progress, 1);
            EXPECT_EQ(atc.plan_phase, 0);
        }
    }
    // not on the first call: that one gives the vectors
    at_bearing(ILS, 10.0f, 0.0f, 0.0f, 3000.0f);
    EXPECT_FALSE(has(first(k_ils, ILS), "intercept"));
    // a localizer: its name, the destination nearest to it
    at_bearing(LOC, 25.0f, 30.0f, 0.0f, 6000.0f, 270.0f);
    first("request LOCBRAVO LOC 27", LOC);
    at_bearing(LOC, 8.0f, 1.0f, 10.0f, 3000.0f, 270.0f);
    EXPECT_EQ(next(), us + "intercept localizer altimeter 29.92 cleared BRAVO LOC 27 contact tower.");
    EXPECT_EQ(atc.plan_apt_wrl, BRAVO);
}

TEST_F(Vectors, PrecisionRadarGlidePathCalls)
{
    place(nav_point(GS), 0.0f, -40.0f * nm, 12000.0f, 180.0f);
    EXPECT_TRUE(has(first(k_par, GS), " vectors ALPHA GL, if you would like another approach instead just tell me."));
    // 1.5 nm out, 20 degrees off the centreline, heading along the course:
    // turn to 2 x 20 + 90 = 130
    struct row {
        float e;
        const char* call;
    };
    const row rows[] = {{1.5f, ", well below glide path."},    {2.4f, ", slightly below glide path."},
                        {3.0f, ", on glide path."},             {3.6f, ", slightly above glide path."},
                        {5.0f, ", well above glide path."}};
    for (const row& r : rows) {
        at_bearing(GS, 1.5f, 20.0f, 0.0f, 500.0f);
        flt[0].h = float(1.5 * nm * std::tan(r.e * kq_degtorad));
        EXPECT_EQ(next(), us + "turn right heading 1 3 0 " + r.call) << r.e;
        EXPECT_EQ(atc.vectors_in_progress, 1);
    }
    // beyond 2 nm the centreline rule holds
    at_bearing(GS, 2.5f, 20.0f, 0.0f, 800.0f);
    EXPECT_FALSE(has(next(), "glide path"));
    at_bearing(GS, 2.5f, -3.0f, 10.0f, 800.0f);
    flt[0].h = float(2.5 * nm * std::tan(3.0 * kq_degtorad));
    EXPECT_EQ(next(), us + "turn left heading 0 8 4 , on glide path.");
    at_bearing(GS, 1.5f, 20.0f, 50.0f, 500.0f);  // heading away
    EXPECT_FALSE(has(next(), "glide path"));

    // on the ground: the end of the approach, either way of saying it
    std::set<std::string> ends;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        rand_reseed_for_tests(seed * 2654435761u);
        at_bearing(GS, 30.0f, 30.0f, 0.0f, 6000.0f);
        first(k_par, GS);
        at_bearing(GS, 0.3f, 0.0f, 0.0f, 0.0f);
        flt[0].onground_all = 1;
        atc.waiting_new_frq = 1;
        const std::string s = next();
        ends.insert(s);
        EXPECT_EQ(atc.vectors_in_progress, 0);
        EXPECT_EQ(atc.plan_phase, 8);
        EXPECT_EQ(atc.waiting_new_frq, 0);
        flt[0].onground_all = 0;
    }
    EXPECT_EQ(ends, (std::set<std::string>{us + "good job.", us + "I have not done that in a while!"}));
}
