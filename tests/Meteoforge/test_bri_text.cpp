// The briefing tool's text, its weather reading and the simulator's
// preference file as its weather source.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>
#include <string>

#include "BRI_MAIN.h"
#include "KQ_FILE.h"
#include "KQ_FILE_metar.h"
#include "KQ_FILE_nav.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "testkit.h"

namespace mf = meteoforge;

namespace {

// The paragraph picks one of these with a draw r from 1 to 5, so the tests index with r - 1. The
// phrase stands directly before "Temperature", which the opener test relies on to identify the
// draw.
const char* const k_ah[5] = {"Ah, ", "Let's see, ", "Let's see here, ", "OK... ", "Lemme see here... "};
// Chosen by the same draw as k_ah: the exact-paragraph test takes one intrand(1, 5) for both, so
// entry 3 here goes with entry 3 there. Reordering one table alone breaks that test.
const char* const k_winds[5] = {"Now for the winds... ", "Let's check the winds... ", "OK, ", "For the winds... ",
                                "Let's see what the wind is doing... "};
// The three opener tables are indexed by intrand(1, 6) - 1 and compared letter for letter, so
// spacing, punctuation and odd wording belong to the expected text.
const char* const k_dep_open[6] = {"OK then, for your departure, ",        "All right, for your departure, ",
                                   "OK, for your departure airport, ",     "Let's see, for your departure area, ",
                                   "Stand by, for your departure, ",       "Well, for your departure region, "};
const char* const k_enr_open[6] = {"Enroute, ", "On the way, ", "Enroute lets look look at this one, ",
                                   "On the way there we have, ", "Enroute let's look at this one... ",
                                   "Lemme also give you this one... "};
const char* const k_arr_open[6] = {"For your destination, ah, ",
                                   "For your destination, hmmm, ",
                                   "For your destination, let's see what I can find here, ",
                                   "For your destination, let's see what we've got here, ",
                                   "For your destination, hold on, ",
                                   "For your destination, well, "};

// The search is case-sensitive, and the wind check depends on it: "Wind" finds the printed wind
// phrase but not the lower-case "wind" in the k_winds openers.
bool has(const char* text, const std::string& part) { return std::string(text).find(part) != std::string::npos; }

// Settings, weather and airport tables are globals, so SetUp rebuilds them before each test and
// the test then overwrites single values. Airport 0 is the departure and airport 1 the destination
// unless a test changes them.
class Briefing : public testing::Test {
protected:
    void SetUp() override
    {
        init_shell_records();
        init_con_constants();
        // Set again for each test because some tests switch to the simulator, and get_METAR
        // answers differently there.
        mnw_program = MNW_METEOFORGE;
        char cwd[400];
        // ASSERT_NE returns from SetUp on failure, so app_path is never built from an unfilled
        // buffer. The path ends in a slash because file names are appended to it directly, as in
        // "%sapt.dat".
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        std::snprintf(app_path, sizeof app_path, "%s/", cwd);
        // A report left behind by an interrupted run would otherwise supply the weather in tests
        // that set the values by hand.
        std::remove("metar.rwx");
        std::memset(&mf::set, 0, sizeof mf::set);
        std::memset(&pln[0], 0, sizeof pln[0]);
        // These hold the index of the last entry, not a count, so -1 means an empty list.
        // add_airport increments first, which gives the first airport index 0.
        apt_wrl_max = rwy_wrl_max = -1;
        add_airport("KSBD", "San Bernardino Intl", 34.1f, -117.2f, 350.0f);  // 0
        add_airport("KLAX", "Los Angeles Intl", 33.9f, -118.4f, 38.0f);      // 1
        mf::set.dep = 0;
        mf::set.arr = 1;
        mf::set.alt = 5000;
        std::strcpy(mf::set.plane_name, "Cessna.acf");
        std::strcpy(pln[0].tailnum, "N123AB");
        clear_weather();
    }
    void TearDown() override { std::remove("metar.rwx"); }

    // Appends an airport with exactly one runway and returns its index. The runway's position
    // stands for the airport's place, and the elevation h_m is in metres. Tests rely on the
    // indices following the order of the calls.
    int add_airport(const char* id, const char* name, float lat, float lon, float h_m)
    {
        const int a = ++apt_wrl_max;
        const int r = ++rwy_wrl_max;
        // Five bytes are four letters and the terminator, so the id must have exactly four
        // letters; a shorter one would make the copy read past its end.
        std::memcpy(apt_id[a], id, 5);
        std::snprintf(apt_name[a], APT_NAME_LEN, "%s", name);
        apt_h[a] = h_m;
        // Marks the airport as outside the loaded region. The briefing tool still finds it, while
        // the simulator's report reader must refuse it.
        apt_inreg[a] = 0;
        apt_lo_ind[a] = apt_hi_ind[a] = r;
        rwy_lat[r] = lat;
        rwy_lon[r] = lon;
        return a;
    }
    // Resets to a fair day from which a test changes only what it examines. Visibility is in
    // metres (10 nm = 18520 m), cloud bases are in metres and pressure is in inHg; a time of 0
    // prints no "at ... zulu".
    void clear_weather()
    {
        mf::wxr_z_time = 0;
        mf::pref_z_time = 0;
        mf::wxr_cld_type[0] = mf::wxr_cld_type[1] = 0;
        mf::wxr_cld_base[0] = mf::wxr_cld_base[1] = 0;
        mf::wxr_vis = 10 * 1852.0f;
        mf::wxr_obs_vis = 0;
        mf::wxr_obs_den = 0;
        mf::wxr_temp = 15;
        mf::wxr_dewp = 5;
        mf::wxr_wnd_dir = 270;
        mf::wxr_wnd_spd = 10;
        mf::wxr_wnd_gus = 0;
        mf::wxr_baro = 29.92f;
    }
    void write_metar(const char* text)
    {
        // Opening with "wb" empties an existing file, so a test can call this repeatedly and each
        // report replaces the one before.
        FILE* f = std::fopen("metar.rwx", "wb");
        // A failed assertion here ends only this helper, not the calling test, which goes on
        // without a new report.
        ASSERT_NE(f, nullptr);
        std::fputs(text, f);
        std::fclose(f);
    }
    std::string field(int which = 0)
    {
        // The text starts out empty because paragraphs are built by appending; an unset buffer
        // would have no terminator to append at.
        char text[BRI_TEXT] = "";
        mf::spit_a_field(34.1f, -117.2f, text, which);
        return text;
    }
};

}  // namespace

// ---------------------------------------------------------------- weather paragraph

// One paragraph written out by hand: overcast at 2540 ft, 1.2 nm in light
// precipitation at 0 deg C, 3 kt of wind, 29.92 inHg; no report time.
TEST_F(Briefing, AWeatherParagraphIsJoinedExactlyWithTheSeededDraw)
{
    // Type 4 prints as overcast. The base is stored in metres, hence the factor 0.3048, and is
    // read back in feet to the nearest hundred: 2540 gives 2500.
    mf::wxr_cld_type[0] = 4;
    mf::wxr_cld_base[0] = 2540.0f * 0.3048f;
    mf::wxr_vis = 1.2f * 1852.0f;
    mf::wxr_obs_vis = 1;
    mf::wxr_obs_den = 1;
    mf::wxr_temp = 0;
    mf::wxr_dewp = -2.4f;
    mf::wxr_wnd_spd = 3;
    // The expected draw is taken first and the generator is then set back to the same seed, so
    // that spit_a_field draws the same r. A further draw inside the tool ahead of this one would
    // change the phrases and fail the test.
    rand_reseed_for_tests(12345);
    const int r = intrand(1, 5);
    rand_reseed_for_tests(12345);
    const std::string text = field();
    // The two spaces before "snow" and the plural in "1 miles" are part of the compared text. The
    // dewpoint of -2.4 prints as -2.
    EXPECT_EQ(text, std::string("San Bernardino Intl is reporting skies 2500 overcast, visibility 1 miles in light  "
                                "snow. ") +
                        k_ah[r - 1] + "Temperature 0 C, dewpoint -2 C. " + k_winds[r - 1] +
                        "Wind light and variable, barometric pressure 2992. ");
}

// Each row changes the reset weather and looks for one fragment, so the random openers between the
// fragments don't matter and no seed is needed.
TEST_F(Briefing, PhrasesOfEachWeatherValue)
{
    struct row {
        const char* what;
        std::function<void()> set;
        const char* want;
    };
    // Rounding differs by value. Cloud bases go to the nearest 100 ft and wind direction to the
    // nearest 10 degrees (274.9 gives 270, 275 gives 280), while temperatures and speeds drop
    // their fraction: -3.7 gives -3, 12.8 gives 12. The gust is an addition to the speed: 12 + 8.5
    // = 20.5 prints as 20. The time drops its seconds and has no leading zero, so 9:05:59 prints
    // as 905. Precipitation is snow at 0 deg C and rain at 0.5.
    const row rows[] = {
        {"clear", [] {}, "San Bernardino Intl is reporting clear skies, visibility 10 miles. "},
        {"two layers", [] { mf::wxr_cld_type[0] = 2; mf::wxr_cld_base[0] = 1000 * 0.3048f;
                            mf::wxr_cld_type[1] = 3; mf::wxr_cld_base[1] = 4449 * 0.3048f; },
         " is reporting skies 1000 scattered, 4400 broken, visibility"},
        {"high thin", [] { mf::wxr_cld_type[1] = 1; mf::wxr_cld_base[1] = 12000 * 0.3048f; },
         " is reporting skies 12000 high thin, visibility"},
        {"quarter", [] { mf::wxr_vis = 0.25f * 1852.0f; }, "visibility only one-quarter mile in haze. "},
        {"half", [] { mf::wxr_vis = 0.5f * 1852.0f; }, "visibility about a half-mile in haze. "},
        {"three quarters", [] { mf::wxr_vis = 0.7f * 1852.0f; }, "visibility three-quarters in haze. "},
        {"one mile", [] { mf::wxr_vis = 1.0f * 1852.0f; }, "visibility one mile in haze. "},
        {"1.2 nm", [] { mf::wxr_vis = 1.2f * 1852.0f; }, "visibility 1 miles in haze. "},
        {"6.6 nm", [] { mf::wxr_vis = 6.6f * 1852.0f; }, "visibility 7 miles in haze. "},
        {"no vis", [] { mf::wxr_vis = 0; mf::wxr_obs_vis = 1; }, "clear skies, visibility not reported. "},
        {"rain", [] { mf::wxr_obs_vis = 1; mf::wxr_obs_den = 2; mf::wxr_temp = 0.5f; },
         "visibility 10 miles in moderate  rain. "},
        {"heavy snow", [] { mf::wxr_obs_vis = 1; mf::wxr_obs_den = 3; mf::wxr_temp = 0; },
         "visibility 10 miles in heavy  snow. "},
        {"storms", [] { mf::wxr_obs_vis = 2; mf::wxr_obs_den = 1; }, "visibility 10 miles in light thunderstorms. "},
        {"storms 2", [] { mf::wxr_obs_vis = 2; mf::wxr_obs_den = 2; }, "visibility 10 miles in thunderstorms. "},
        {"storms 3", [] { mf::wxr_obs_vis = 2; mf::wxr_obs_den = 3; }, "in severe thunderstorms. "},
        {"temps", [] { mf::wxr_temp = -3.7f; mf::wxr_dewp = 12.9f; }, "Temperature -3 C, dewpoint 12 C. "},
        {"calm", [] { mf::wxr_wnd_spd = 1.5f; }, "Wind calm, barometric"},
        {"light", [] { mf::wxr_wnd_spd = 3; mf::wxr_wnd_dir = 123; }, "Wind light and variable, barometric"},
        {"wind", [] { mf::wxr_wnd_dir = 274.9f; mf::wxr_wnd_spd = 12.8f; }, "Wind 270 at 12, barometric"},
        {"gust", [] { mf::wxr_wnd_dir = 275; mf::wxr_wnd_spd = 12; mf::wxr_wnd_gus = 8.5f; },
         "Wind 280 at 12 gust 20, barometric"},
        {"no baro", [] { mf::wxr_baro = 0; }, "barometric pressure not reported."},
        {"time", [] { mf::wxr_z_time = 9 * 3600 + 5 * 60 + 59; }, "at 905 zulu, San Bernardino Intl is"},
    };
    for (const row& rw : rows) {
        // Without this reset a row would inherit the values of the row before it, for example the
        // cloud layers.
        clear_weather();
        rw.set();
        const std::string text = field();
        EXPECT_TRUE(has(text.c_str(), rw.want)) << rw.what << ": " << text;
    }
    // without a direction or a speed nothing about the wind
    clear_weather();
    // A direction of -1 stands for no reported wind; the speed is still 10 here, so the direction
    // alone must suppress the phrase.
    mf::wxr_wnd_dir = -1;
    EXPECT_FALSE(has(field().c_str(), "Wind")) << field();
    // the report time prints without moving the weather's time
    clear_weather();
    mf::wxr_z_time = 33900;
    // The text is dropped on purpose, as the check is on what the call leaves behind. Converting
    // 33900 s to 9:25 must not write back into the shared time.
    field();
    EXPECT_EQ(mf::wxr_z_time, 33900.0f);
}

// ---------------------------------------------------------------- request

TEST_F(Briefing, TheRequestRoundsTheTimeEnrouteToATenth)
{
    struct row { float d; const char* want; };
    // t = d x 60 / 120 + 0.6
    const row rows[] = {{4.72f, "estimating 3.0 hours enroute at 5000 feet"},
                        {4.68f, "estimating 2.9 hours enroute at 5000 feet"}};
    for (const row& rw : rows) {
        // The destination gets the departure's latitude, so the distance comes from the longitude
        // difference alone.
        rwy_lat[1] = 34.1f;
        rwy_lon[1] = -117.2f + rw.d;
        mf::set.Vcruise = 120;
        mf::make_the_report();
        EXPECT_TRUE(has(mf::req, rw.want)) << mf::req;
    }
    // At a cruise speed of 1 the request leaves out the time enroute and gives just the altitude,
    // with its fraction dropped: 12345.9 prints as 12345. The weather time is 0, so departure is
    // 0:30, printed as 30. The ".acf" of the aircraft file is cut off.
    mf::set.Vcruise = 1;
    mf::set.alt = 12345.9f;
    mf::make_the_report();
    EXPECT_EQ(std::string(mf::req),
              "Hello, this is N123AB, a Cessna, planning a flight from San Bernardino Intl to Los Angeles Intl. "
              "Estimated time of departure will be 30 zulu, at 12345 feet, and requesting a standard.");
}

// The openers and the paragraph draws in their order: three openers 1..6,
// then one 1..5 per weather paragraph.
TEST_F(Briefing, OpenersFollowTheSeededDraws)
{
    for (uint32_t seed : {1u, 77u, 4242u}) {
        rand_reseed_for_tests(seed);
        // Declarators in one statement are evaluated from left to right, so o1, o2, o3 follow the
        // order of the generator's draws.
        const int o1 = intrand(1, 6), o2 = intrand(1, 6), o3 = intrand(1, 6);
        const int r1 = intrand(1, 5), r2 = intrand(1, 5), r3 = intrand(1, 5);
        rand_reseed_for_tests(seed);
        mf::make_the_report();
        // The report was made from the same seed, so its departure, en-route and destination
        // openers must come from draws one to three, and the three "Temperature" phrases from
        // draws four to six.
        EXPECT_TRUE(std::string(mf::dep).starts_with(k_dep_open[o1 - 1])) << mf::dep;
        EXPECT_TRUE(std::string(mf::enr).starts_with(k_enr_open[o2 - 1])) << mf::enr;
        EXPECT_TRUE(std::string(mf::arr).starts_with(k_arr_open[o3 - 1])) << mf::arr;
        EXPECT_TRUE(has(mf::dep, std::string(k_ah[r1 - 1]) + "Temperature")) << mf::dep;
        EXPECT_TRUE(has(mf::enr, std::string(k_ah[r2 - 1]) + "Temperature")) << mf::enr;
        EXPECT_TRUE(has(mf::arr, std::string(k_ah[r3 - 1]) + "Temperature")) << mf::arr;
    }
}

// The estimated departure is the departure report's time + 30 minutes.
TEST_F(Briefing, DepartureTimeIsTheReportPlusHalfAnHour)
{
    struct row { const char* report; const char* etd; const char* obs; };
    // The second row crosses midnight: 23:50 plus 30 minutes is 0:20 the next day, printed as 20
    // and not 2420. The observation time in the departure paragraph stays as reported.
    const row rows[] = {{"KSBD 120925Z 27015KT 10SM SKC 15/05 A2992\n", "will be 955 zulu, ", "at 925 zulu, "},
                        {"KSBD 122350Z 27015KT 10SM SKC 15/05 A2992\n", "will be 20 zulu, ", "at 2350 zulu, "}};
    for (const row& rw : rows) {
        write_metar(rw.report);
        mf::make_the_report();
        EXPECT_TRUE(has(mf::req, rw.etd)) << mf::req;
        EXPECT_TRUE(std::string(mf::dep).find(rw.obs) != std::string::npos) << mf::dep;
    }
}

// Without a report the en-route paragraph names the airport nearest the
// route's midpoint, not the destination.
TEST_F(Briefing, WithoutAReportTheEnRouteParagraphNamesThePlaceOnTheRoute)
{
    add_airport("QMID", "Midway Strip", 34.0f, -117.8f, 300.0f);  // 2: by the midpoint (34.0, -117.8)
    // No metar.rwx exists here, so each paragraph has to take its name from a position and not
    // from a reporting station.
    mf::make_the_report();
    EXPECT_TRUE(has(mf::dep, "San Bernardino Intl is reporting")) << mf::dep;
    EXPECT_TRUE(has(mf::enr, "Midway Strip is reporting")) << mf::enr;
    EXPECT_TRUE(has(mf::arr, "Los Angeles Intl is reporting")) << mf::arr;
}

// A report of the first airport of the list names it, even for another
// departure.
TEST_F(Briefing, StationIndexZeroIsAFoundStation)
{
    write_metar("KSBD 120925Z 27015KT 10SM SKC 15/05 A2992\n");
    mf::set.dep = 1;
    char text[BRI_TEXT] = "";
    // The position is that of airport 1, and the only report belongs to airport 0. Index 0 is a
    // valid result, -1 being the value for no station; a test for non-zero would name Los Angeles
    // instead.
    EXPECT_EQ(mf::spit_a_field(33.9f, -118.4f, text, 0), 0);
    EXPECT_TRUE(has(text, "at 925 zulu, San Bernardino Intl is reporting")) << text;
}

// A long aircraft name never overruns a paragraph.
TEST_F(Briefing, LongNamesAreCutNeverTooLong)
{
    // Fills the name to the last usable byte and terminates it, the longest string the field can
    // hold. The airport name gets the same treatment.
    std::memset(mf::set.plane_name, 'A', BRI_TEXT - 1);
    mf::set.plane_name[BRI_TEXT - 1] = 0;
    std::memset(apt_name[0], 'B', APT_NAME_LEN - 1);
    apt_name[0][APT_NAME_LEN - 1] = 0;
    mf::make_the_report();
    for (const char* p : {mf::req, mf::dep, mf::enr, mf::arr}) EXPECT_LE(std::strlen(p), 499u);
    // The closing words must survive, so the long names are what gets shortened, not the end of
    // the sentence.
    EXPECT_TRUE(has(mf::req, "feet, and requesting a standard.")) << mf::req;
    char text[BRI_TEXT];
    std::memset(text, 'C', 495);
    text[495] = 0;
    // Of the ten characters four fit: 495 + 4 = 499, which leaves the last byte for the
    // terminator.
    mf::bri_append(text, "0123456789");
    EXPECT_EQ(std::string(text).substr(495), "0123");
}

// ---------------------------------------------------------------- METAR reading

TEST_F(Briefing, TheBriefingReaderKeepsHeightsAndTemperaturesAsReported)
{
    // The station lies at 5000 ft so that a conversion to sea level would show: the base of 2500
    // ft must stay 762 m above the station, not 2286 m, and the temperatures must stay at 15 and
    // 10.
    const int high = add_airport("KHIG", "High Field", -40.0f, 100.0f, 5000.0f * 0.3048f);
    write_metar("METAR KHIG 121853Z 27015KT 10SM BKN025 15/10 A2992\n");
    float z = 0, base[2], tops[2], vis, temp, dewp, dir, spd, gus, baro;
    int32_t type[2], ov, od;
    EXPECT_EQ(get_METAR(-40.0f, 100.0f, &z, type, base, tops, &vis, &ov, &od, &temp, &dewp, &dir, &spd, &gus, &baro),
              high);
    EXPECT_EQ(type[0], 3);
    EXPECT_NEAR(base[0], 762.0f, 0.01f);
    EXPECT_FLOAT_EQ(temp, 15.0f);
    EXPECT_FLOAT_EQ(dewp, 10.0f);
    // a scattered layer over 3000 m above the station is high thin
    write_metar("METAR KHIG 121853Z 27015KT 10SM SCT100 15/10 A2992\n");
    // SCT100 is 10000 ft, or 3048 m, just over the limit, so type 1 replaces the scattered type 2.
    get_METAR(-40.0f, 100.0f, &z, type, base, tops, &vis, &ov, &od, &temp, &dewp, &dir, &spd, &gus, &baro);
    EXPECT_EQ(type[0], 1);
    // the simulator's reader takes only the loaded region's airports
    mnw_program = MNW_AVIMBER;
    // add_airport left apt_inreg at 0, so the same file and position now yield no station.
    EXPECT_EQ(get_METAR(-40.0f, 100.0f, &z, type, base, tops, &vis, &ov, &od, &temp, &dewp, &dir, &spd, &gus, &baro),
              -1);
}

// ---------------------------------------------------------------- the simulator's preference file

namespace {

// The simulator's general file with known weather, written by its own
// preference routine.
void write_sim_prefs(const char* path)
{
    // The preference routine must run as the simulator here to write the simulator's file; the
    // last line returns to the briefing tool, which the callers need for reading it.
    mnw_program = MNW_AVIMBER;

    // The unqualified set is the simulator's own record; the briefing tool's record is mf::set.
    std::snprintf(set.plane_name[0], SET_PATH_LEN, "Cessna 172.acf");
    std::snprintf(set.plane_path[0], SET_PATH_LEN, "Aircraft/Cessna 172.acf");
    std::snprintf(msc.loc_apt_id, MSC_APT_ID_LEN, "KSBD");
    msc.loc_apt_wrl = -1;
    // One full day is added so that the reader has to bring the time back into a single day:
    // 120300 s becomes 33900 s, which is 9:25.
    msc.time_zulu = 86400.0f + 33900.0f;
    atm.sea_press_HG = 30.01f;
    atm.temp_sea_C = 20.0f;
    atm.rain = 0.7f;
    atm.vis_rep = 5.0f * 1852.0f;
    atm.cld_type[0] = 3;
    atm.cld_type[1] = 4;
    atm.base_h_MSL[0] = 1000.0f;
    atm.base_h_MSL[1] = 2000.0f;
    atm.tops_h_MSL[0] = 1300.0f;
    atm.tops_h_MSL[1] = 2300.0f;
    // Each layer gets its own direction and speed, so the values read back show which layer was
    // used: 300, 15 and 7 belong to the last one, l = 2.
    for (int l = 0; l < 3; ++l) {
        atm.wnddir[l] = 100.0f * float(l + 1);
        atm.wndspd[l] = 5.0f * float(l + 1);
        atm.shrspd[l] = l == 2 ? 7.0f : 1.0f;
    }
    char p[500];
    std::snprintf(p, sizeof p, "%s", path);
    ASSERT_EQ(handle_prefs(0, 8, p), 1);
    mnw_program = MNW_METEOFORGE;
}

}  // namespace

TEST_F(Briefing, ThePreferenceFileGivesAircraftAirportAndWeather)
{
    add_airport("KSBD", "San Bernardino Intl 2", 34.1f, -117.2f, 300.0f);  // 2: the highest match
    const std::string path = testkit::here("sim.prf");
    write_sim_prefs(path.c_str());
    ASSERT_EQ(mf::read_sim_prefs(path.c_str()), 1);
    EXPECT_STREQ(mf::set.plane_name, "Cessna 172.acf");
    EXPECT_STREQ(mf::set.plane_path, "Aircraft/Cessna 172.acf");
    // Airports 0 and 2 share the id, and the higher index wins. The file names one airport, so it
    // becomes both departure and destination.
    EXPECT_EQ(mf::set.dep, 2);
    EXPECT_EQ(mf::set.arr, 2);
    EXPECT_FLOAT_EQ(mf::wxr_baro, 30.01f);
    EXPECT_FLOAT_EQ(mf::wxr_temp, 20.0f);
    EXPECT_EQ(mf::wxr_obs_den, 2);
    EXPECT_EQ(mf::wxr_obs_vis, 1);
    EXPECT_FLOAT_EQ(mf::wxr_vis, 5.0f * 1852.0f);
    EXPECT_EQ(mf::wxr_cld_type[0], 3);
    EXPECT_EQ(mf::wxr_cld_type[1], 4);
    // The file holds heights above sea level and the tool wants them above the station: 1000 m
    // less airport 2's elevation of 300 m is 700 m.
    EXPECT_NEAR(mf::wxr_cld_base[0], 700.0f, 0.01f);
    EXPECT_NEAR(mf::wxr_cld_base[1], 1700.0f, 0.01f);
    EXPECT_FLOAT_EQ(mf::wxr_wnd_dir, 300.0f);
    EXPECT_FLOAT_EQ(mf::wxr_wnd_spd, 15.0f);
    EXPECT_FLOAT_EQ(mf::wxr_wnd_gus, 7.0f);
    EXPECT_NEAR(mf::wxr_dewp, 20.0f - 2.0f * 5.0f, 0.001f);
    EXPECT_FLOAT_EQ(mf::wxr_z_time, 33900.0f);

    // no report: the departure follows the preference file's time
    mf::make_the_report();
    EXPECT_TRUE(has(mf::req, "Estimated time of departure will be 955 zulu, ")) << mf::req;
    // 700 m is 2297 ft and 1700 m is 5577 ft, which round to 2300 and 5600.
    EXPECT_TRUE(has(mf::dep, "at 925 zulu, San Bernardino Intl 2 is reporting skies 2300 broken, 5600 overcast, "))
        << mf::dep;
}

TEST_F(Briefing, ABadPreferenceFileIsTerminatedOrNoSource)
{
    const std::string path = testkit::here("bad.prf");
    write_sim_prefs(path.c_str());
    std::vector<unsigned char> b = testkit::read_file(path);
    // The edits below write at fixed offsets up to byte 1065, so the size is checked before the
    // buffer is touched.
    ASSERT_GT(b.size(), 1150u);
    // The fill covers the whole name field, terminator included; the reader must end the string
    // itself, leaving 499 letters. Likewise the X overwrites the byte after the four-letter id and
    // must be dropped for the airport to be found.
    std::memset(&b[5], 'A', 500);       // name without terminator
    std::memcpy(&b[1005], "KSBDX", 5);  // id without terminator
    const float nan = std::nanf("");
    std::memcpy(&b[1038], &nan, 4);     // pressure
    std::memcpy(&b[1062], &nan, 4);     // visibility
    testkit::write_file(path, b);
    ASSERT_EQ(mf::read_sim_prefs(path.c_str()), 1);
    EXPECT_EQ(std::strlen(mf::set.plane_name), 499u);
    EXPECT_STREQ(mf::set.apt_id_str, "KSBD");
    EXPECT_EQ(mf::set.dep, 0);
    // A value that is not a number is stored as 0, which the paragraph then prints as "not
    // reported".
    EXPECT_EQ(mf::wxr_baro, 0.0f);
    EXPECT_EQ(mf::wxr_vis, 0.0f);
    mf::make_the_report();
    EXPECT_TRUE(has(mf::dep, "visibility not reported. ")) << mf::dep;
    EXPECT_TRUE(has(mf::dep, "barometric pressure not reported.")) << mf::dep;

    // 1100 bytes still contain the bytes edited above, so the refusal comes from the missing end
    // of the file.
    b.resize(1100);
    testkit::write_file(path, b);
    EXPECT_EQ(mf::read_sim_prefs(path.c_str()), 0) << "a file shorter than its items";
}

// An aircraft that cannot be read gives no cruise speed and no stale record.
TEST_F(Briefing, AnUnreadableAircraftIsNoAircraft)
{
    pln[0].Vno = 200;
    std::snprintf(mf::set.plane_path, BRI_TEXT, "Aircraft/none here.acf");
    mf::set.Vcruise = 99;
    mf::prep_plane();
    EXPECT_EQ(mf::set.Vcruise, 0.0f);
    EXPECT_EQ(pln[0].Vno, 0.0f);
    // An empty path is the second way to have no aircraft, and the record is filled again to show
    // that it is cleared here too.
    mf::set.plane_path[0] = 0;
    pln[0].Vno = 200;
    mf::prep_plane();
    EXPECT_EQ(mf::set.Vcruise, 0.0f);
    EXPECT_EQ(pln[0].Vno, 0.0f);
}

// ---------------------------------------------------------------- the airport list

// Runway, tower and start records before the first airport and records of
// unknown kinds are left out, one log line each; the rest is read.
TEST_F(Briefing, TheAirportListSkipsStrayRecords)
{
    MACIBM_open_streams();
    char path[600];
    std::snprintf(path, sizeof path, "%sapt.dat", app_path);
    ASSERT_EQ(ouf_open(path, 21, APT_NAV_VERSION), 1);
    float lat = 34.5f, lon = -117.5f, hdng = 90, len = 5000, disp = 0, blast = 0, width = 100, dy = 30;
    char num[4] = "09x";
    int code = 1000000;
    // This runway and the tower after it come before any airport record, so they have no owner.
    // With the "77" line they make the three records to be left out, in the order in which the log
    // is checked.
    fio_rwy_line(&lat, &lon, num, &hdng, &len, &disp, &blast, &width, &code, 0);
    fio_tower_line(&lat, &lon, &dy, 0);
    ouf << "77 a record of another kind\n";
    float h = 1000;
    int twr = 1, bld = 0;
    char id[5] = "QTST", name[40] = "Test Field";
    fio_apt_line(&h, &twr, &bld, id, name, 0);
    // A new latitude tells the kept runway from the stray one at 34.5.
    lat = 35.25f;
    fio_rwy_line(&lat, &lon, num, &hdng, &len, &disp, &blast, &width, &code, 0);
    float slat = 35.5f, slon = -117.25f, spsi = 180;
    fio_start_line(&slat, &slon, &spsi, 0);
    ouf << "99\n";
    ASSERT_EQ(ouf_close(), 1);

    std::snprintf(ear_path, sizeof ear_path, "%s", app_path);
    // Error.out may already hold lines from before, so the test counts from its present length and
    // looks only at what is added.
    const size_t log_before = testkit::read_lines("Error.out").size();
    mf::read_airports();
    // SetUp had put two airports in the tables. A last index of 0 shows that reading the list
    // replaces them and doesn't append.
    EXPECT_EQ(apt_wrl_max, 0);
    EXPECT_EQ(rwy_wrl_max, 0);
    EXPECT_STREQ(apt_id[0], "QTST");
    EXPECT_STREQ(apt_name[0], "Test Field");
    EXPECT_NEAR(apt_h[0], 1000 * 0.3048f, 0.01f);
    EXPECT_EQ(apt_lo_ind[0], 0);
    EXPECT_EQ(apt_hi_ind[0], 0);
    EXPECT_FLOAT_EQ(rwy_lat[0], 35.25f);
    EXPECT_FLOAT_EQ(apt_sta_lat[0], 35.5f);
    const std::vector<std::string> log = testkit::read_lines("Error.out");
    // Exactly three new lines also means that the closing "99" isn't logged as an unknown kind.
    ASSERT_EQ(log.size() - log_before, 3u);
    EXPECT_TRUE(log[log_before].starts_with("A runway record before the first airport record is left out:"));
    EXPECT_TRUE(log[log_before + 1].starts_with("A tower record before the first airport record is left out:"));
    EXPECT_TRUE(log[log_before + 2].starts_with("A record of unknown kind in the airport list is left out:"));
}
