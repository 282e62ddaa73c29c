// The command dispatcher on the data kit's world around KSBD with the
// trainer: runway and approach codes, refused codes, the replay gate and
// the replay snapshot, quit, the planet switch, zoom, presets, the text
// window and checklist, the hours of fuel on board.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "KQ_GEO.h"
#include "KQ_MATH_FUN.h"
#include "MENUS.h"
#include "WINDOWS.h"
#include "ksbd_trainer.h"

using namespace world_fixture;

namespace {

// The logbook folder of these tests, in the working folder.
std::filesystem::path log_dir() { return std::filesystem::current_path() / "logbooks"; }

// Fixture for the tests below. The dispatcher works on global state, so SetUp puts the globals at
// a known start and TearDown puts back the quit flag, the replay mode and the planet, which would
// otherwise carry over into the next test.
class MenuCommands : public ksbd_trainer {
protected:
    void SetUp() override
    {
        // A fatal failure here also skips the test body, so the tests may index the airport tables
        // with ksbd. apt_lcl_max is the highest local index, not a count: 1 means two airports.
        ASSERT_GE(ksbd, 0);
        ASSERT_GE(apt_lcl_max, 1) << "two local airports around KSBD";
        quiet_world();
        flying_state();
        mnw.top_win = 0;
        set.replay_mode = 0;
        msc.loc_apt_wrl = ksbd;
        std::filesystem::create_directories(log_dir());
        // The folder, with its trailing slash, and the file name go into separate fields; the quit
        // test looks for the logbook at the two joined.
        std::snprintf(log_path, sizeof log_path, "%s/", log_dir().c_str());
        std::snprintf(msc.log_name, sizeof msc.log_name, "%s", "Quit Pilot.txt");
        msc.loc_rwy_wrl = apt_lo_ind[ksbd];
        msc.loc_rwy_end = 0;
        gdone = 0;
    }
    void TearDown() override
    {
        gdone = 0;
        set.replay_mode = 0;
        mnw.planet = 0;
    }
    // local airport n with at least two runways, or -1
    static int two_runways(int n)
    {
        // Gives the index in the world table, not the local one. The runway range includes both
        // ends, so a difference of 1 already means two runways.
        const int a = apt_lcl_to_wrl[n];
        return apt_hi_ind[a] - apt_lo_ind[a] >= 1 ? a : -1;
    }
};

// Horizontal distance from the aircraft to a runway's centre, m.
float from_runway_centre(int rwy)
{
    float x, y, z;
    xyz_with_latlonel(&x, &y, &z, double(rwy_lat[rwy]), double(rwy_lon[rwy]), 0.0);
    return std::hypot(flt[0].x - x, flt[0].z - z);
}

TEST_F(MenuCommands, RunwayAndApproachCodesDecodeAirportRunwayAndEnd)
{
    // The last two digits of a code hold twice the runway plus the end, and the digits before them
    // a base of 20, 120 or 220 plus the local airport. So 12102 is base 120 with airport 1, and 02
    // is runway 1, end 0; in 2003 the 03 is runway 1, end 1.
    struct row { int code, local, runway, end; float lo_nm, hi_nm; };
    const row rows[] = {
        {22001, 0, 0, 1, 10.0f, 12.0f},  // instrument approach, 10 nm out
        {2003, 0, 1, 1, 0.0f, 2.0f},     // take-off, on the runway
        {12102, 1, 1, 0, 3.0f, 5.0f},    // visual approach, 3 nm out
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.code);
        const int a = two_runways(r.local);
        ASSERT_GE(a, 0);
        msc.loc_apt_wrl = ksbd;
        APPLICATION_handlemenu(r.code);
        EXPECT_EQ(msc.loc_apt_wrl, a);
        const int rwy = apt_lo_ind[a] + r.runway;
        EXPECT_EQ(msc.loc_rwy_wrl, rwy);
        EXPECT_EQ(msc.loc_rwy_end, r.end);
        // 1852 m make a nautical mile. The distance runs from the runway's centre, not its
        // threshold, so the ranges in the table reach past the nominal 10 and 3 nm.
        const float nm = from_runway_centre(rwy) / 1852.0f;
        EXPECT_GE(nm, r.lo_nm);
        EXPECT_LE(nm, r.hi_nm);
        // the heading flown is the runway end's, within the grid's turn
        const float want = std::fmod(rwy_hdng[rwy] + 180.0f * float(r.end) + 360.0f, 360.0f);
        // remainder folds the difference into -180 to 180, so headings of 359 and 1 count as 2
        // degrees apart and not 358.
        const float diff = std::fabs(std::remainder(flt[0].psi - want, 360.0f));
        EXPECT_LT(diff, 3.0f) << flt[0].psi << " against " << want;
    }
}

TEST_F(MenuCommands, CodesOutsideTheTablesAreLoggedAndIgnored)
{
    const int a0 = apt_lcl_to_wrl[0];
    const int runways0 = apt_hi_ind[a0] - apt_lo_ind[a0] + 1;
    // Each code is the first one past its table. With apt_lcl_max at 1 the first row gives 2200,
    // local airport 2; with two runways the codes 2000 to 2003 are taken and the last row gives
    // 2004.
    struct row { int code; const char* line; };
    const row rows[] = {
        {(20 + apt_lcl_max + 1) * 100, "Apt sel out of range!"},
        {(220 + apt_lcl_max + 1) * 100 + 1, "Apt sel out of range!"},
        {2000 + 2 * runways0, "loc_rwy_wrl out of range!"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.code);
        // Only what is logged after this point is read back, so the count of one line below
        // belongs to this code alone.
        const std::streamoff from = log_size();
        const float x = flt[0].x, z = flt[0].z;
        APPLICATION_handlemenu(r.code);
        EXPECT_EQ(msc.loc_apt_wrl, ksbd);
        EXPECT_EQ(msc.loc_rwy_end, 0);
        EXPECT_EQ(flt[0].x, x);
        EXPECT_EQ(flt[0].z, z);
        const auto lines = log_lines_from(from);
        ASSERT_EQ(lines.size(), 1u);
        // rfind with position 0 tests only whether the line starts with the text; what follows the
        // text is left open.
        EXPECT_EQ(lines[0].rfind(r.line, 0), 0u) << lines[0];
    }
    // a local airport that names no airport of the world table
    const int keep = apt_lcl_to_wrl[0];
    // One past the last airport of the world table. The entry is put back right after the call,
    // before the assertion that could leave the test early.
    apt_lcl_to_wrl[0] = apt_wrl_max + 1;
    const std::streamoff from = log_size();
    APPLICATION_handlemenu(2000);
    apt_lcl_to_wrl[0] = keep;
    EXPECT_EQ(msc.loc_apt_wrl, ksbd);
    const auto lines = log_lines_from(from);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("loc_apt_wrl out of range!", 0), 0u);
    EXPECT_EQ(gdone, 0);
}

TEST_F(MenuCommands, CodeWithoutAnEntryDoesNothing)
{
    const flit_struct before = flt[0];
    const int apt = msc.loc_apt_wrl, rwy = msc.loc_rwy_wrl;
    APPLICATION_handlemenu(1606);
    // Comparing the bytes of the whole struct shows a change in any field of the aircraft without
    // naming the fields.
    EXPECT_EQ(std::memcmp(static_cast<const void*>(&before), static_cast<const void*>(&flt[0]), sizeof before), 0);
    EXPECT_EQ(msc.loc_apt_wrl, apt);
    EXPECT_EQ(msc.loc_rwy_wrl, rwy);
    EXPECT_EQ(mnw.top_win, 0);
}

// Code 630 works as a toggle: the first call keeps the aircraft's position and heading and sets
// mode 5, the second puts them back and returns to mode 0.
TEST_F(MenuCommands, ReplayGateAndSnapshot)
{
    flt[0].x = 1234.5f;
    flt[0].y = 678.25f;
    flt[0].z = -91.75f;
    flt[0].psi = 33.0f;
    APPLICATION_handlemenu(630);
    EXPECT_EQ(set.replay_mode, 5);

    // the replay moves the aircraft; starts and the airport panel are ignored
    flt[0].x = 0.0f;
    flt[0].y = 10.0f;
    flt[0].z = 0.0f;
    flt[0].psi = 200.0f;
    APPLICATION_handlemenu(208);
    EXPECT_EQ(mnw.top_win, 0);
    APPLICATION_handlemenu(2000);
    EXPECT_EQ(msc.loc_rwy_wrl, apt_lo_ind[ksbd]);
    // The aircraft still at x = 0 shows that the refused take-off code did not place it on a
    // runway.
    EXPECT_EQ(flt[0].x, 0.0f);
    // the data-output screen opens
    APPLICATION_handlemenu(300);
    EXPECT_EQ(mnw.top_win, 4);
    MACIBM_startwind(0, "test");

    APPLICATION_handlemenu(630);
    EXPECT_EQ(set.replay_mode, 0);
    EXPECT_EQ(flt[0].x, 1234.5f);
    EXPECT_EQ(flt[0].y, 678.25f);
    EXPECT_EQ(flt[0].z, -91.75f);
    EXPECT_EQ(flt[0].psi, 33.0f);

    // quit works in replay
    set.replay_mode = 5;
    const int keep = apt_lcl_max;
    // -1 stands for no local airport; quitting in that state leaves the preference files
    // unwritten, as the next test checks.
    apt_lcl_max = -1;
    APPLICATION_handlemenu(108);
    apt_lcl_max = keep;
    EXPECT_EQ(gdone, 1);
}

TEST_F(MenuCommands, QuitWithoutLocalAirportWritesTheLogbookOnly)
{
    const std::filesystem::path dir = std::filesystem::current_path() / "quit_prefs";
    // Files left by an earlier run would spoil the checks on which files exist, so the folder
    // starts empty.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    char keep_gen[MNW_PATH_LEN], keep_pil[MNW_PATH_LEN];
    // The two paths are global buffers. They are kept whole and copied back at the end, so later
    // tests do not write into this folder.
    std::memcpy(keep_gen, gen_path, sizeof keep_gen);
    std::memcpy(keep_pil, pil_path, sizeof keep_pil);
    std::snprintf(gen_path, sizeof gen_path, "%s", (dir / "general.prf").c_str());
    std::snprintf(pil_path, sizeof pil_path, "%s", (dir / "pilot.prf").c_str());
    const int keep = apt_lcl_max;

    apt_lcl_max = -1;
    const std::filesystem::path logbook = log_dir() / "Quit Pilot.txt";
    std::filesystem::remove(logbook);
    APPLICATION_handlemenu(108);
    EXPECT_EQ(gdone, 1);
    EXPECT_TRUE(std::filesystem::exists(logbook)) << "the logbook is written";
    EXPECT_FALSE(std::filesystem::exists(dir / "general.prf"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pilot.prf"));

    // with a local airport both preference files are written
    gdone = 0;
    apt_lcl_max = keep;
    std::snprintf(gen_path, sizeof gen_path, "%s", (dir / "general.prf").c_str());
    std::snprintf(pil_path, sizeof pil_path, "%s", (dir / "pilot.prf").c_str());
    // Without this the file from the first quit would satisfy the check below.
    std::filesystem::remove(logbook);
    APPLICATION_handlemenu(108);
    EXPECT_TRUE(std::filesystem::exists(logbook)) << "the logbook is written again";
    EXPECT_TRUE(std::filesystem::exists(dir / "general.prf"));
    EXPECT_TRUE(std::filesystem::exists(dir / "pilot.prf"));

    std::memcpy(gen_path, keep_gen, sizeof keep_gen);
    std::memcpy(pil_path, keep_pil, sizeof keep_pil);
}

TEST_F(MenuCommands, PlanetSwitchNoticesAndFollowers)
{
    // already on Mars: the two-line notice, nothing else
    mnw.planet = 1;
    std::streamoff from = log_size();
    APPLICATION_handlemenu(217);
    auto lines = log_lines_from(from);
    // Four lines are expected but only the first three are compared; the text of the fourth is
    // left open.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "You are already flying on Mars!");
    EXPECT_EQ(lines[1], "I cannot switch to Mars since you are already here!");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(mnw.planet, 1);

    // a follower station switches without a word, to KSBD's first runway
    net.use_ip[7] = 1;
    // Moves the selection to another entry, so that KSBD below comes from the switch. The planet
    // is still 1 from the first half, which makes code 216 a real change.
    msc.loc_apt_wrl = 0;
    from = log_size();
    APPLICATION_handlemenu(216);
    net.use_ip[7] = 0;
    for (const std::string& l : log_lines_from(from)) EXPECT_EQ(l.find("Earth"), std::string::npos) << l;
    EXPECT_EQ(mnw.planet, 0);
    EXPECT_FLOAT_EQ(atm.sea_press_HG, 29.92f);
    EXPECT_FLOAT_EQ(nav.baro_set, 29.92f);
    EXPECT_FLOAT_EQ(atm.temp_sea_C, con.planet_Tsl[0]);
    EXPECT_EQ(msc.loc_apt_wrl, ksbd);
    EXPECT_EQ(msc.loc_rwy_wrl, apt_lo_ind[ksbd]);
    EXPECT_NEAR(atm.vis_rep, 12.5f * 1852.0f, 1.0f);
    // the region's origin lies 1 and 1.5 degrees south-west of the runway
    EXPECT_EQ(env.lat_ref, float(std::lround(rwy_lat[apt_lo_ind[ksbd]] - 1.0f)));
    // The origin is rounded to whole degrees after the shift: a longitude of -117.2 becomes -118.7
    // and then -119.
    EXPECT_EQ(env.lon_ref, float(std::lround(rwy_lon[apt_lo_ind[ksbd]] - 1.5f)));
}

// On this screen one zoom code changes two things, the map scale and the chase distance, while the
// general zoom request stays as it was.
TEST_F(MenuCommands, ZoomOnTheFlightPathScreenInTheChaseView)
{
    mnw.top_win = 25;
    con.view_type = 617;
    scn.win_zoom = 1.0f;
    con.circ_dist = 1000.0f;
    con.zoom_req = 1.0f;
    APPLICATION_handlemenu(625);
    EXPECT_FLOAT_EQ(scn.win_zoom, 1.0f / 1.05f);
    // 0.1 next to the aircraft, 0.02 at 4 nm: at 1000 m the step is
    // 0.1 - 0.08 x sqrt(1000 / 4 / 1852)
    const double k = 0.1 - 0.08 * std::sqrt(1000.0 / 4.0 / 1852.0);
    // With these numbers the root is about 0.367 and k about 0.0706, so the distance falls from
    // 1000 m to about 929.4 m.
    EXPECT_NEAR(con.circ_dist, 1000.0 * (1.0 - k), 0.05);
    EXPECT_EQ(con.zoom_req, 1.0f);
    mnw.top_win = 0;
}

TEST_F(MenuCommands, PresetDayAndBadWeather)
{
    struct row { int code; float zulu, loc, rain, tstm, vis_nm; int cld0; float base0_ft, tops0_ft; };
    // Local time is 8 hours behind zulu in both rows: 72000 s is 20:00 against 12:00, and 3600 s
    // is 01:00 against 17:00, across midnight. The day of the year is 90 in both.
    const row rows[] = {
        {731, 72000, 12 * 3600, 0, 0, 15, 1, 8000, 8000},
        {732, 3600, 17 * 3600, 1, 0.2f, 7.5f, 4, 2000, 3000},
    };
    const acft_struct& a = pln[0];
    ASSERT_GT(a.num_tanks, 0);
    for (const row& r : rows) {
        SCOPED_TRACE(r.code);
        msc.loc_apt_wrl = apt_lcl_to_wrl[1];
        // These fields, the airport above and the tanks below start at values the preset must
        // change, so a preset that left them alone would fail.
        atm.wind_turb_rat = atm.mburst_rat = 0.5f;
        mnw.resetting = 0;
        for (float& m : flt[0].m_fuel) m = 0.0f;
        APPLICATION_handlemenu(r.code);
        EXPECT_EQ(mnw.resetting, 1);
        EXPECT_FLOAT_EQ(msc.time_zulu, r.zulu);
        EXPECT_FLOAT_EQ(msc.time_loc, r.loc);
        EXPECT_EQ(msc.day_of_year, 90);
        EXPECT_FLOAT_EQ(atm.rain, r.rain);
        EXPECT_FLOAT_EQ(atm.tstm, r.tstm);
        EXPECT_EQ(atm.wind_turb_rat, 0.0f);
        EXPECT_EQ(atm.mburst_rat, 0.0f);
        EXPECT_NEAR(atm.vis_rep, r.vis_nm * 1852.0f, 1.0f);
        EXPECT_EQ(atm.cld_type[0], r.cld0);
        EXPECT_EQ(atm.cld_type[1], 0);
        EXPECT_NEAR(atm.base_h_MSL[0], r.base0_ft * 0.3048f, 0.5f);
        EXPECT_NEAR(atm.tops_h_MSL[0], r.tops0_ft * 0.3048f, 0.5f);
        EXPECT_NEAR(atm.base_h_MSL[1], 20000 * 0.3048f, 0.5f);
        EXPECT_NEAR(atm.tops_h_MSL[1], 25000 * 0.3048f, 0.5f);
        EXPECT_EQ(msc.loc_apt_wrl, ksbd);
        EXPECT_EQ(msc.loc_rwy_wrl, apt_lo_ind[ksbd]);
        // half the capacity shared equally, no tank past its own share
        for (int k = 0; k < 3 && k < a.num_tanks; ++k) {
            // With three tanks the equal share is 0.5 / 3, about 0.167 of the total. A tank rated
            // 0.1 stops at 0.1, and what it cannot take is not handed to the others.
            const float share = std::fmin(0.5f / float(a.num_tanks), a.tank_rat[k]);
            EXPECT_NEAR(flt[0].m_fuel[k], share * a.m_fuel_tot, 0.01f);
        }
    }
}

TEST_F(MenuCommands, TextWindowAndChecklist)
{
    const std::filesystem::path dir = std::filesystem::current_path() / "texts";
    std::filesystem::create_directories(dir);
    {
        // Both streams close at the end of this block, so the text is on disk before the files are
        // read.
        std::ofstream f(dir / "long.txt");
        for (int k = 0; k < 800; ++k) f << "line " << (k % 10) << '\n';  // 5600 characters
        std::ofstream c(dir / "check.txt");
        for (int k = 0; k < 250; ++k) c << "check item " << k << '\n';
    }
    menus_read_text(712, (dir / "long.txt").c_str());
    // The 5600 characters are cut at 4999, which falls inside a line: 714 whole lines of 7
    // characters and one character more.
    EXPECT_EQ(std::strlen(msc.txt_body), 4999u);
    EXPECT_EQ(std::string(msc.txt_body, 14), "line 0\nline 1\n");
    EXPECT_EQ(msc.txt_vis, 1);
    EXPECT_EQ(msc.txt_act, 1);
    EXPECT_EQ(msc.chk_act, 0);

    menus_read_text(715, (dir / "check.txt").c_str());
    // Of the 250 lines the first 200 are kept, each without its line break. Loading a checklist
    // also takes the active state from the text window, the reverse of the load above.
    EXPECT_EQ(msc.chk_num, 200);
    EXPECT_STREQ(msc.chk_line[0], "check item 0");
    EXPECT_STREQ(msc.chk_line[199], "check item 199");
    EXPECT_EQ(msc.chk_vis, 1);
    EXPECT_EQ(msc.chk_act, 1);
    EXPECT_EQ(msc.txt_act, 0);

    // a cancelled browser (none can open here) still empties both
    APPLICATION_handlemenu(712);
    EXPECT_EQ(msc.txt_body[0], 0);
    EXPECT_EQ(msc.chk_line[0][0], 0);
    EXPECT_EQ(msc.chk_num, 0);
    EXPECT_EQ(msc.chk_cur, 0);
}

TEST_F(MenuCommands, TogglesAndSteps)
{
    con.track_wpn = 0;
    APPLICATION_handlemenu(635);
    EXPECT_EQ(con.track_wpn, 1);
    APPLICATION_handlemenu(635);
    EXPECT_EQ(con.track_wpn, 0);
    // 5 is followed by 0, so the step wraps round here.
    scn.vis_math_level = 5;
    APPLICATION_handlemenu(706);
    EXPECT_EQ(scn.vis_math_level, 0);
    msc.auto_fly = 1;
    set.airspeed_mode = set.heading_mode = set.altitude_mode = 2;
    APPLICATION_handlemenu(718);
    EXPECT_EQ(msc.auto_fly, 0);
    EXPECT_EQ(set.airspeed_mode, 10);
    EXPECT_EQ(set.heading_mode, 10);
    EXPECT_EQ(set.altitude_mode, 10);
    pat.snap[17].pln_loc[0] = 5.0f;
    APPLICATION_handlemenu(633);
    EXPECT_EQ(pat.snap[17].pln_loc[0], 0.0f);
}

TEST_F(MenuCommands, HoursOfFuelOnBoard)
{
    acft_struct& a = pln[0];
    // A copy of the whole aircraft, put back after each change so that the engine types of one
    // case do not reach the next case or later tests.
    const acft_struct keep = a;
    ASSERT_GE(a.num_engines, 1);
    ASSERT_LE(a.en_type[0], 2) << "the trainer has a piston engine";
    flt[0].m_fuel[0] = 100.0f;
    flt[0].m_fuel[1] = flt[0].m_fuel[2] = 0.0f;
    float flow = 0.0f;
    // The flow per second at 65 percent of each engine's maximum, times 3600 for an hour. One
    // engine with a maximum of 0.01 would use 23.4 an hour, and 100 of fuel would last about 4.27
    // hours.
    for (int e = 0; e < a.num_engines; ++e) flow += 0.65f * ret_ff_max(e) * 3600.0f;
    EXPECT_NEAR(util_hours_fuel(), 100.0f / flow, 1e-3f * 100.0f / flow);
    // No engine of type 3 adds to the flow, and an aircraft without engines has none either; both
    // cases give the fixed 999.9 instead of a division by zero.
    for (int e = 0; e < 8; ++e) a.en_type[e] = 3;
    EXPECT_FLOAT_EQ(util_hours_fuel(), 999.9f);
    a = keep;
    a.num_engines = 0;
    EXPECT_FLOAT_EQ(util_hours_fuel(), 999.9f);
    a = keep;
}

}  // namespace
