// The runway in use and the airport information on small fixture tables
// (wind, localizers and ILS, taxiway records, ties, bad indices), the real
// weather from a small "metar.rwx", the runway phrase, and the carrier's
// landing signal officer over approach geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "DO_ATC.h"
#include "KQ_MATH_FUN.h"
#include "KQ_SOUND.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "testkit.h"

using namespace testkit;

namespace {

constexpr float ft = 0.3048f;  // metres per foot
constexpr float nm = 1852.0f;  // metres per nautical mile

struct rwy_def {
    const char* num;
    float hdng, len;
};

// Airports of the fixture: each is given its runways in order; the first
// runway's centre is (lat, lon).
class World : public ::testing::Test {
protected:
    int next_rwy = 0;
    void SetUp() override
    {
        init_con_constants();
        MACIBM_open_streams();
        apt_wrl_max = -1;
        nav_wrl_max = -1;
        rwy_wrl_max = -1;
        next_rwy = 0;
        std::memset(&atm, 0, sizeof atm);
        atm.sea_press_HG = 29.92f;
        atm.vis_rep = 10.0f * nm;
        atm.temp_sea_C = 15.0f;
        atm.dewp_sea_C = 9.0f;
        atm.use_real_wx = 0;
        msc.time_zulu = 14.0f * 3600.0f + 1800.0f;
        con.metric_press = 0;
        mnw.voice_avail = 0;
        mnw.elapsed_time = 50.0f;
    }
    int airport(const char* id, const char* name, float elev_m, float lat, float lon, std::vector<rwy_def> rwys)
    {
        const int a = ++apt_wrl_max;
        std::snprintf(apt_id[a], sizeof apt_id[a], "%s", id);
        std::snprintf(apt_name[a], sizeof apt_name[a], "%s", name);
        apt_h[a] = elev_m;
        apt_inreg[a] = 1;
        apt_lo_ind[a] = next_rwy;
        for (const rwy_def& r : rwys) {
            const int k = next_rwy++;
            std::snprintf(rwy_numstr[k], sizeof rwy_numstr[k], "%s", r.num);
            rwy_hdng[k] = r.hdng;
            rwy_len[k] = r.len;
            rwy_lat[k] = lat + 0.001f * float(k - apt_lo_ind[a]);
            rwy_lon[k] = lon;
        }
        apt_hi_ind[a] = next_rwy - 1;
        rwy_wrl_max = next_rwy - 1;
        return a;
    }
    int navaid(int type, float lat, float lon, float course)
    {
        const int n = ++nav_wrl_max;
        nav_type[n] = type;
        nav_lat[n] = lat;
        nav_lon[n] = lon;
        nav_hdng[n] = course;
        return n;
    }
    void wind(float dir, float kt, float gust = 0.0f)
    {
        atm.wnddir[0] = dir;
        atm.wndspd[0] = kt;
        atm.shrspd[0] = gust;
    }
    struct pick {
        int rwy, dir, has_ils, nav;
    };
    pick active(int apt, int use_metar = 0)
    {
        pick p{-7, -7, -7, -7};
        get_active_rway(apt, &p.rwy, &p.dir, &p.has_ils, &p.nav, use_metar);
        return p;
    }
    std::string rway_phrase(int apt, int use_metar = 0)
    {
        char t[str_dim] = "";
        app_current_rway_string(t, apt, use_metar);
        return t;
    }
    std::string atis(int apt, char letter = 'B', int use_metar = 0)
    {
        char t[str_dim] = "left over";
        get_ATIS(apt, letter, t, use_metar);
        return t;
    }
};

}  // namespace

// ---------------------------------------------------------------- runway in use

TEST_F(World, TheWindPicksTheBestAlignedLongerRunway)
{
    // 27 scores 0 - 20 = -20, 22 scores 50 - 30 = 20
    const int a = airport("KFIX", "FIXTURE FIELD", 0, 34.0f, -118.0f, {{"09 ", 90, 2000}, {"04 ", 40, 3000}});
    wind(270, 10);
    pick p = active(a);
    EXPECT_EQ(p.rwy, 0);
    EXPECT_EQ(p.dir, -1);
    EXPECT_EQ(p.has_ils, 0);
    EXPECT_EQ(p.nav, -7);  // no navaid: left as it was
    // 100 m of length weigh as much as a degree: from 240, 22 (20 - 30) beats
    // 27 (30 - 20)
    wind(240, 10);
    p = active(a);
    EXPECT_EQ(p.rwy, 1);
    EXPECT_EQ(p.dir, -1);
    wind(80, 10);
    p = active(a);
    EXPECT_EQ(p.rwy, 0);
    EXPECT_EQ(p.dir, 1);
}

TEST_F(World, CalmWindWithoutILSKeepsTheFirstRecordEvenATaxiway)
{
    const int a = airport("KTWY", "TAXIWAY FIRST", 0, 34.0f, -118.0f, {{"xxx", 0, 500}, {"18 ", 180, 2500}});
    for (float kt : {0.0f, 3.0f, 5.0f}) {
        wind(0, kt);
        const pick p = active(a);
        EXPECT_EQ(p.rwy, 0) << kt;
        EXPECT_EQ(p.dir, 1) << kt;
        EXPECT_EQ(p.has_ils, 0);
    }
    // above 5 kt the taxiway record is never chosen
    wind(90, 6);
    const pick p = active(a);
    EXPECT_EQ(p.rwy, 1);
    EXPECT_EQ(p.dir, 1);  // 180 - 90 = 90 either way: the own end first
}

TEST_F(World, EqualScoresKeepTheFirst)
{
    const int a = airport("KEQL", "EQUAL", 0, 34.0f, -118.0f, {{"36 ", 0, 2000}, {"09 ", 90, 2000}});
    wind(45, 10);
    pick p = active(a);
    EXPECT_EQ(p.rwy, 0);
    EXPECT_EQ(p.dir, 1);
    wind(225, 10);  // the opposite ends tie: 18 first
    p = active(a);
    EXPECT_EQ(p.rwy, 0);
    EXPECT_EQ(p.dir, -1);
}

TEST_F(World, ALocalizerWithinFiveMilesDecidesEvenInCalmWind)
{
    const int a = airport("KILS", "ILS FIELD", 0, 34.0f, -118.0f, {{"09 ", 90, 2000}, {"04 ", 40, 3000}});
    navaid(3, 34.0f, -118.0f, 0);  // a VOR on the field: not a localizer
    const int loc = navaid(5, 34.0f + 2.0f / 60.0f, -118.0f, 220);  // 2 nm north, course 220
    wind(270, 0);
    pick p = active(a);
    EXPECT_EQ(p.rwy, 1);  // 22: 0 - 30
    EXPECT_EQ(p.dir, -1);
    EXPECT_EQ(p.has_ils, 1);
    EXPECT_EQ(p.nav, loc);
    // an ILS nearer to the wind wins over it; the 5 kt rule is ignored
    const int ils = navaid(4, 34.0f, -118.0f - 1.0f / 60.0f, 265);
    wind(270, 3);
    p = active(a);
    EXPECT_EQ(p.nav, ils);
    EXPECT_EQ(p.rwy, 0);  // 27 from 265: 5 - 20
    EXPECT_EQ(p.dir, -1);
    // of two equally aligned ones, the first
    navaid(4, 34.0f, -118.0f, 265);
    EXPECT_EQ(active(a).nav, ils);
}

// The runways keep a best score of their own: a localizer that lies on the
// wind (angle 0) still lets an offset runway be chosen.
TEST_F(World, TheRunwayScoreIsNotTheNavaidsAngle)
{
    const int a = airport("KOFS", "OFFSET LOC", 0, 34.0f, -118.0f, {{"09 ", 90, 500}});
    navaid(5, 34.0f, -118.0f, 280);
    wind(280, 2);
    const pick p = active(a);
    EXPECT_EQ(p.rwy, 0);
    EXPECT_EQ(p.dir, -1);  // 27: 10 - 5
    EXPECT_EQ(p.has_ils, 1);
}

TEST_F(World, ALocalizerFiveMilesOrMoreAwayIsIgnored)
{
    const int a = airport("KFAR", "FAR LOC", 0, 34.0f, -118.0f, {{"09 ", 90, 2000}, {"04 ", 40, 3000}});
    navaid(5, 34.0f + 5.5f / 60.0f, -118.0f, 220);
    wind(270, 0);
    const pick p = active(a);
    EXPECT_EQ(p.rwy, 0);
    EXPECT_EQ(p.dir, 1);
    EXPECT_EQ(p.has_ils, 0);
    EXPECT_EQ(p.nav, -7);
}

TEST_F(World, BadAirportsLeaveTheOutputsAndLogOneLine)
{
    const int a = airport("KFIX", "FIXTURE FIELD", 0, 34.0f, -118.0f, {{"09 ", 90, 2000}});
    wind(270, 10);
    // an airport whose runway range is empty, and one past the table
    const int empty = airport("KNON", "NO RUNWAYS", 0, 34.0f, -118.0f, {});
    const int past = airport("KPST", "PAST", 0, 34.0f, -118.0f, {});
    apt_lo_ind[past] = RWY_WRL_DIM - 1;
    apt_hi_ind[past] = RWY_WRL_DIM + 5;
    for (int bad : {-1, apt_wrl_max + 1, APT_WRL_DIM + 3, empty, past}) {
        xer.flush();
        const auto before = read_lines("Error.out").size();
        EXPECT_EQ(active(bad).rwy, -7) << bad;
        const pick p = active(bad);
        EXPECT_TRUE(p.dir == -7 && p.has_ils == -7 && p.nav == -7) << bad;
        EXPECT_EQ(atis(bad), "") << bad;
        EXPECT_EQ(rway_phrase(bad), "") << bad;
        xer.flush();
        EXPECT_EQ(read_lines("Error.out").size(), before + 4) << bad;  // one line per call
    }
    // a navaid counter past the table is held to the table
    nav_wrl_max = NAV_WRL_DIM + 1000;
    EXPECT_EQ(active(a).rwy, 0);
}

TEST_F(World, TheRunwayPhraseNamesTheEndInUse)
{
    const int a = airport("KLFT", "LEFT", 0, 34.0f, -118.0f, {{"28L", 280, 3000}});
    wind(280, 10);
    EXPECT_EQ(rway_phrase(a), "runway 2 8 left");
    wind(100, 10);
    EXPECT_EQ(rway_phrase(a), "runway 1 0 right");
    const int c = airport("KCTR", "CENTER", 0, 34.0f, -118.0f, {{"17C", 170, 3000}});
    wind(170, 10);
    EXPECT_EQ(rway_phrase(c), "runway 1 7 center");
    wind(350, 10);
    EXPECT_EQ(rway_phrase(c), "runway 3 5 center");
    const int r = airport("KRGT", "RIGHT", 0, 34.0f, -118.0f, {{"09R", 90, 3000}});
    wind(90, 10);
    EXPECT_EQ(rway_phrase(r), "runway 0 9 right");
    wind(270, 10);
    EXPECT_EQ(rway_phrase(r), "runway 2 7 left");
    const int n = airport("KNOS", "NO SIDE", 0, 34.0f, -118.0f, {{"09 ", 90, 3000}});
    EXPECT_EQ(rway_phrase(n), "runway 2 7");
}

// ---------------------------------------------------------------- airport information

TEST_F(World, TheInformationText)
{
    const int a = airport("KFIX", "FIXTURE FIELD", 0, 34.0f, -118.0f, {{"09 ", 90, 2000}, {"04 ", 40, 3000}});
    wind(270, 10);
    atm.cld_type[0] = 2;
    atm.base_h_MSL[0] = 2500.0f * ft;
    atm.tops_h_MSL[0] = 4000.0f * ft;
    EXPECT_EQ(atis(a, 'B'),
              "FIXTURE FIELD information bravo. 14 hundred zooloo weather. Sky conditions 2500 scattered visibility "
              "10. Temperature 15 dewpoint 9. Wind 2 7 0 at 10, altimeter 29.92. Arriving and departing runway 2 7. "
              "Advise on initial contact you have bravo.");
    // no clouds, metric pressure, a gusty wind and information X-ray
    atm.cld_type[0] = 0;
    con.metric_press = 1;
    wind(275, 12, 8);
    msc.time_zulu = 3.0f * 3600.0f + 59.0f * 60.0f;
    EXPECT_EQ(atis(a, 'X'),
              "FIXTURE FIELD information x ray. 3 hundred zooloo weather. Sky clear visibility 10. Temperature 15 "
              "dewpoint 9. Wind shear alert. Wind 2 8 0 at 12 gust 20, area QNH 1013. Arriving and departing runway "
              "2 7. Advise on initial contact you have x ray.");
}

TEST_F(World, CloudBasesAreSpokenAboveTheFieldRounded)
{
    const float field = 1000.0f * ft;
    const int a = airport("KHGH", "HIGH FIELD", field, 34.0f, -118.0f, {{"09 ", 90, 2000}});
    struct row {
        int kind0;
        float base0_ft;
        int kind1;
        float base1_ft;
        const char* sky;
    };
    const row rows[] = {
        {1, 10240, 0, 0, "Sky conditions 10000 scattered visibility"},
        {3, 1240, 4, 10260, "Sky conditions 1200 broken 10500 overcast visibility"},
        {2, 940, 0, 0, "Sky conditions 950 scattered visibility"},
        {0, 0, 4, 3000, "Sky conditions 3000 overcast visibility"},
        {4, 20, 0, 0, "Sky conditions 0 overcast visibility"},
    };
    for (const row& r : rows) {
        atm.cld_type[0] = r.kind0;
        atm.base_h_MSL[0] = field + r.base0_ft * ft;
        atm.cld_type[1] = r.kind1;
        atm.base_h_MSL[1] = field + r.base1_ft * ft;
        const std::string t = atis(a);
        EXPECT_NE(t.find(std::string(" weather. ") + r.sky + " "), std::string::npos) << t;
    }
}

TEST_F(World, VisibilityTemperatureAndNoRainWithoutRealWeather)
{
    const int a = airport("KHGH", "HIGH FIELD", 3000.0f * ft, 34.0f, -118.0f, {{"09 ", 90, 2000}});
    atm.vis_rep = 0.5f * nm;  // 3038 ft
    atm.temp_sea_C = 10.0f;    // 2 degrees lower per 1000 ft: 4
    atm.dewp_sea_C = -3.5f;
    atm.precip_now = 1.0f;     // rain on the windscreen is not reported weather
    atm.use_real_wx = 1;       // but the call does not ask for it
    const std::string t = atis(a, 'C', 0);
    EXPECT_NE(t.find("Sky clear R V R 3000. Temperature 4 dewpoint -3. "), std::string::npos) << t;
    EXPECT_EQ(t.find("rain"), std::string::npos);
    EXPECT_EQ(t.find("snow"), std::string::npos);
    atm.vis_rep = 3.4f * nm;
    EXPECT_NE(atis(a).find("visibility 3. "), std::string::npos);
}

TEST_F(World, RealWeatherFromTheReportFile)
{
    const std::string dir = here("wx") + "/";
    std::filesystem::create_directories(dir);
    std::snprintf(app_path, sizeof app_path, "%s", dir.c_str());
    auto report = [&](const std::string& line) {
        const std::string t = "KOTH 141400Z 09010KT 10SM OVC010 20/10 A3000\n" + line + "\n";
        write_file(dir + "metar.rwx", std::vector<unsigned char>(t.begin(), t.end()));
    };
    const int a = airport("KFIX", "FIXTURE FIELD", 0, 34.0f, -118.0f, {{"09 ", 90, 2000}, {"04 ", 40, 3000}});
    env.lat_ref = 33.0f;
    env.lon_ref = -119.0f;
    wind(90, 0);  // the simulator's wind: calm
    atm.use_real_wx = 1;

    report("KFIX 140915Z 27015KT 3SM RA BKN008 15/09 A2992");
    EXPECT_EQ(atis(a, 'D', 1),
              "FIXTURE FIELD information delta. 9 hundred zooloo weather. Sky conditions 800 broken visibility 3, "
              "rain. Temperature 15 dewpoint 9. Wind 2 7 0 at 15, altimeter 29.92. Arriving and departing runway 2 "
              "7. Advise on initial contact you have delta.");
    pick p = active(a, 1);
    EXPECT_EQ(p.rwy, 0);
    EXPECT_EQ(p.dir, -1);
    // without the flag the simulator's calm wind holds: the first runway
    p = active(a, 0);
    EXPECT_EQ(p.dir, 1);
    // below freezing: snow
    report("KFIX 140915Z 27015KT 3SM SN BKN008 M05/M08 A2992");
    EXPECT_NE(atis(a, 'D', 1).find("visibility 3, snow. Temperature -5 dewpoint -8. "), std::string::npos);
    // real weather switched off: the simulator's weather
    atm.use_real_wx = 0;
    EXPECT_NE(atis(a, 'D', 1).find("Sky clear visibility 10. Temperature 15"), std::string::npos);
    // no report for the airport: the simulator's weather stays in use
    atm.use_real_wx = 1;
    report("KZZZ 140915Z 27015KT 3SM RA BKN008 15/09 A2992");
    EXPECT_NE(atis(a, 'D', 1).find("14 hundred zooloo weather. Sky clear visibility 10. "), std::string::npos);
}

// ---------------------------------------------------------------- landing signal officer

namespace {

class LSO : public ::testing::Test {
protected:
    void SetUp() override
    {
        init_con_constants();
        MACIBM_open_streams();
        env.lat_ref = 36.0f;
        env.lon_ref = -123.0f;
        env.boat_x[0] = env.boat_y[0] = env.boat_z[0] = 0.0f;
        env.boat_psi[0] = 90.0f;
        pln[0].ac_type = 0;
        pln[0].vectEQ = 0;
        atc.car_in_groove = 0;
        mnw.voice_avail = 0;
        mnw.elapsed_time = 10.0f;
    }
    // The eye d nm out, g degrees above the deck, on a bearing `off` degrees
    // right of the deck course, heading along the deck course plus hoff.
    void place(float d, float g, float aoa, float off = 0.0f, float hoff = 0.0f)
    {
        const double c = (env.boat_psi[0] - 8.0) * kq_degtorad, b = c + off * kq_degtorad;
        const double dm = d * 1852.0;
        atc.carr_dxyz[0] = float(-dm * std::sin(b));
        atc.carr_dxyz[2] = float(dm * std::cos(b));
        atc.carr_dxyz[1] = float(dm * std::tan(g * kq_degtorad));
        flt[0].psi = env.boat_psi[0] - 8.0f + hoff;
        flt[0].Alph = aoa;
    }
    // What one call says ("" for nothing).
    std::string call()
    {
        mnw.verbal_string[0] = 0;
        LSO_respond();
        return mnw.verbal_string;
    }
};

}  // namespace

TEST_F(LSO, OnTheGlidePathTheBallCallThenSilence)
{
    place(2.0f, 3.0f, 10.0f);
    EXPECT_EQ(call(), "Call the ball, I L S 1 0 8 point 0 0, heading 0 8 2");
    EXPECT_EQ(atc.car_in_groove, 1);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(call(), "");
    EXPECT_EQ(atc.car_in_groove, 1);
}

TEST_F(LSO, TheDeckCourseIsTheCarriersHeadingLessEight)
{
    env.boat_psi[0] = 4.0f;
    place(2.0f, 3.0f, 10.0f);
    EXPECT_EQ(call(), "Call the ball, I L S 1 0 8 point 0 0, heading 3 5 6");
    env.boat_psi[0] = 275.7f;  // 267.7 truncated
    atc.car_in_groove = 0;
    place(2.0f, 3.0f, 10.0f);
    EXPECT_EQ(call(), "Call the ball, I L S 1 0 8 point 0 0, heading 2 6 7");
}

TEST_F(LSO, CorrectionsInTheGroove)
{
    struct row {
        float d, g, aoa, off;
        const char* expect;
    };
    const row rows[] = {
        {4.0f, 7.0f, 10.0f, 0.0f, "Power Off"},   // high
        {0.2f, 7.0f, 10.0f, 0.0f, "Wave Off!"},   // high, close in
        {2.0f, 1.5f, 10.0f, 0.0f, "Power"},       // low
        {0.2f, 1.5f, 10.0f, 0.0f, "Wave Off!"},
        {2.0f, 3.0f, 4.0f, 0.0f, "Power Off"},    // fast
        {0.2f, 3.0f, 4.0f, 0.0f, "Attitude!"},
        {2.0f, 3.0f, 14.0f, 0.0f, "Power"},       // slow
        {0.2f, 3.0f, 14.0f, 0.0f, ""},            // slow close in: nothing
        {2.0f, 3.0f, 10.0f, 5.0f, "Right for line up"},
        {2.0f, 3.0f, 10.0f, -5.0f, "Come left"},
        {0.2f, 3.0f, 10.0f, 5.0f, ""},            // line-up is not called close in
        {2.0f, 3.0f, 10.0f, 2.0f, ""},
        {2.0f, 7.0f, 4.0f, 5.0f, "Power Off"},    // the first that applies
        {2.0f, 1.5f, 4.0f, -5.0f, "Power"},
    };
    for (const row& r : rows) {
        atc.car_in_groove = 1;  // the ball has been called
        place(r.d, r.g, r.aoa, r.off);
        EXPECT_EQ(call(), r.expect) << r.d << " nm " << r.g << " deg aoa " << r.aoa << " off " << r.off;
        EXPECT_EQ(call(), r.expect) << "every call";
    }
}

TEST_F(LSO, AHelicopterOrAVectoredThrustAircraftHearsOnlyTheBallCall)
{
    for (int kind : {1, 2}) {
        pln[0].ac_type = kind == 1 ? 1 : 0;
        pln[0].vectEQ = kind == 2 ? 1 : 0;
        atc.car_in_groove = 0;
        place(4.0f, 7.0f, 10.0f);
        EXPECT_EQ(call().rfind("Call the ball", 0), 0u) << kind;
        EXPECT_EQ(call(), "") << kind;
        place(0.2f, 7.0f, 4.0f);
        EXPECT_EQ(call(), "") << kind;
    }
}

TEST_F(LSO, LeavingTheGrooveClearsTheFlagAndANewApproachGetsANewBall)
{
    struct row {
        float d, g, off, hoff;
        const char* what;
    };
    const row outside[] = {
        {6.0f, 3.0f, 0.0f, 0.0f, "beyond 5 nm"},  {0.05f, 3.0f, 0.0f, 0.0f, "inside 0.1 nm"},
        {2.0f, 0.5f, 0.0f, 0.0f, "below 1 deg"},  {2.0f, 9.5f, 0.0f, 0.0f, "above 9 deg"},
        {2.0f, 3.0f, 16.0f, 0.0f, "off line"},    {2.0f, 3.0f, 0.0f, -16.0f, "heading away"},
        {2.0f, 3.0f, 180.0f, 0.0f, "ahead of the ship"},
    };
    for (const row& r : outside) {
        atc.car_in_groove = 1;
        place(r.d, r.g, 10.0f, r.off, r.hoff);
        EXPECT_EQ(call(), "") << r.what;
        EXPECT_EQ(atc.car_in_groove, 0) << r.what;
        place(2.0f, 3.0f, 10.0f);
        EXPECT_EQ(call().rfind("Call the ball", 0), 0u) << r.what;
    }
}

TEST_F(LSO, ACarrierOutsideTheRegionIsIgnored)
{
    env.boat_x[0] = 400000.0f;  // far east of the loaded region
    for (int flag : {0, 1}) {
        atc.car_in_groove = flag;
        place(2.0f, 3.0f, 10.0f);
        EXPECT_EQ(call(), "");
        place(8.0f, 3.0f, 10.0f);
        EXPECT_EQ(call(), "");
        EXPECT_EQ(atc.car_in_groove, flag);
    }
}
