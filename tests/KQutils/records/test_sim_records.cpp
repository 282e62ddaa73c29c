// The simulator's shared records: start-up defaults, the snapshot layout and
// the widths of the fields that the preference files store.
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Fills the simulator's global records through init_gen_defaults and set_dflt_plane and reads them
// back, then pins the sizes, offsets and types of the records that packets and files depend on. A
// defaults test clears the globals with zero_records, writes the default names it needs, and
// passes a sim_dflt_src holding folder, conversion factors, region counts and random functions.
// Scripted random functions log their calls in g_draws and answer by g_frac, which makes the
// weather predictable; one test plugs in the suite's generator and checks ranges instead. The
// globals outlive each test, so clearing must come first.
constexpr float kFtToM  = 0.3048f;
// A nautical mile is 6076.1155 ft, or about 1852 m; divided by the 3600 seconds of an hour this
// gives about 0.51444 m/s for one knot.
constexpr float kKtToMs = 0.3048f * 6076.1155f / 3600.0f;
constexpr float kNmToM  = 0.3048f * 6076.1155f;

// A scripted random source: fltrand answers lo + frac * (hi - lo) and
// records every call, so tests can check both values and the order of draws.
struct Draw {
    char kind;  // 'f' or 'i'
    // Integer bounds are stored as floats too, so both kinds fit in one list. The bounds used here
    // are small whole numbers, which a float holds exactly.
    float lo, hi;
};
// Both fakes append to this one list, which keeps the order between integer and float draws. It
// grows across calls, so a test that counts draws must start from an empty list.
std::vector<Draw> g_draws;
// Where in the range each scripted draw lands: 0 gives the low bound, 1 the high bound. It keeps
// its last value from test to test unless it is set again.
float g_frac = 0.5f;

float fake_fltrand(float lo, float hi)
{
    g_draws.push_back({'f', lo, hi});
    return lo + g_frac * (hi - lo);
}
int fake_intrand(int lo, int hi)
{
    g_draws.push_back({'i', float(lo), float(hi)});
    // The cast drops the fraction of the offset, and the high bound itself is reached at fraction
    // 1. For bounds 0 and 1000 a fraction of 0.5 gives 500.
    return lo + int(g_frac * float(hi - lo));
}

// Clears the simulator records only; mnw and con keep their contents. The default plane and
// airport names live in set and are wiped too, so a test has to write them after this call.
void zero_records()
{
    std::memset(&atm, 0, sizeof atm);
    std::memset(&msc, 0, sizeof msc);
    std::memset(&env, 0, sizeof env);
    std::memset(&rel, 0, sizeof rel);
    // flt is an array, so sizeof covers all its aircraft slots and not just the first.
    std::memset(flt, 0, sizeof flt);
    std::memset(&set, 0, sizeof set);
    std::memset(&nav, 0, sizeof nav);
}

// Describes Earth-like surroundings without touching the program's own globals. Members not
// assigned here are zero from the empty braces.
sim_dflt_src earth_src(const char* app_path)
{
    sim_dflt_src s{};
    s.app_path   = app_path;
    s.fttomtrs   = kFtToM;
    s.ktstomsc   = kKtToMs;
    s.nmtomtrs   = kNmToM;
    s.planet_Tsl = 15.0f;
    // The default position is the middle of the region grid, so 450 by 400 must lead to flt[0].i =
    // 225 and flt[0].j = 200.
    s.regn_imax  = 450;
    s.regn_jmax  = 400;
    s.fltrand    = fake_fltrand;
    s.intrand    = fake_intrand;
    return s;
}

// Runs the defaults once before each test of the fixture, with all random draws at the middle of
// their range. The tests then only read the globals and the draw log.
class SimDefaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This has to come before the strings below, since they are stored in the record that it
        // clears.
        zero_records();
        std::strcpy(set.dflt_plane_path, "Aircraft:Heavy Metal:Quenmark Airliner:Airliner.acf");
        std::strcpy(set.dflt_plane_name, "Airliner.acf");
        std::strcpy(set.dflt_apt_id, "KSBD");
        // The draw order test compares the whole log, so it may hold nothing but the draws of the
        // call below.
        g_draws.clear();
        g_frac = 0.5f;
        ok_ = init_gen_defaults(earth_src("/opt/quenmark/"));
    }
    // Starts at a value that is neither the 1 nor the 0 that the tests expect from
    // init_gen_defaults.
    int ok_ = -1;
};

// One line of the table of defaults. The constructor is a template so that float and integer
// members can stand in the same table; both are converted to double for the comparison.
struct Row {
    template <class T>
    Row(const char* f, T a, double e) : field(f), actual(double(a)), expected(e) {}
    const char* field;
    double actual;
    double expected;
};

TEST_F(SimDefaults, EveryDefaultHoldsItsValue)
{
    // The return value is 1 when the default aircraft path fitted into its field. If it did not,
    // the test ends here.
    ASSERT_EQ(ok_, 1);
    // Expected values show how each field is stored. Heights marked with 0.3048 are feet turned
    // into metres, so 10000 ft is 3048 m, while therm_alt stays 10000. Visibility is 10 nautical
    // miles, or 18520 m, and the start speed 200 knots, or about 102.9 m/s. NAV and COM
    // frequencies are integers in hundredths, so 11170 is 111.70, whereas the ADF value 210 is a
    // whole number. A row with 0 shows that the defaults put nothing else into the cleared field.
    const Row rows[] = {
        {"msc.time_zulu", msc.time_zulu, 7560},
        {"msc.time_loc", msc.time_loc, 65160},
        {"msc.day_of_year", msc.day_of_year, 90},
        {"atm.sea_press_HG", atm.sea_press_HG, 29.92},
        {"atm.temp_sea_C", atm.temp_sea_C, 15},
        {"atm.rain", atm.rain, 0},
        {"atm.tstm", atm.tstm, 0},
        {"atm.wind_turb_rat", atm.wind_turb_rat, 0},
        {"atm.mburst_rat", atm.mburst_rat, 0},
        {"atm.vis_rep", atm.vis_rep, 10 * 1852.0},
        {"atm.cld_type[0]", atm.cld_type[0], 1},
        {"atm.cld_type[1]", atm.cld_type[1], 0},
        {"atm.tops_h_MSL[0]", atm.tops_h_MSL[0], 10000 * 0.3048},
        {"atm.tops_h_MSL[1]", atm.tops_h_MSL[1], 20000 * 0.3048},
        {"atm.base_h_MSL[0]", atm.base_h_MSL[0], 10000 * 0.3048},
        {"atm.base_h_MSL[1]", atm.base_h_MSL[1], 25000 * 0.3048},
        {"atm.wave_amp", atm.wave_amp, 1},
        {"atm.wave_length", atm.wave_length, 12},
        {"atm.wave_speed", atm.wave_speed, 4.33},
        {"atm.wave_dir", atm.wave_dir, 0},
        {"atm.meteor_dens", atm.meteor_dens, 2},
        {"atm.rwy_cond", atm.rwy_cond, 0},
        {"atm.vis_frm_rat", atm.vis_frm_rat, 1},
        {"atm.therm_rat", atm.therm_rat, 0},
        {"atm.therm_vvi", atm.therm_vvi, 500},
        {"atm.therm_alt", atm.therm_alt, 10000},
        {"atm.use_real_wx", atm.use_real_wx, 0},
        {"atm.metar_time", atm.metar_time, 0},
        {"atm.change_rat", atm.change_rat, 0},
        {"atm.altwnd[0]", atm.altwnd[0], 5000 * 0.3048},
        {"atm.altwnd[1]", atm.altwnd[1], 10000 * 0.3048},
        {"atm.altwnd[2]", atm.altwnd[2], 15000 * 0.3048},
        {"msc.timer_on", msc.timer_on, 0},
        {"msc.time_run", msc.time_run, 0},
        {"msc.time_flt", msc.time_flt, 0},
        {"msc.timer_time", msc.timer_time, 0},
        {"msc.use_sys_clock", msc.use_sys_clock, 0},
        {"msc.loc_rwy_end", msc.loc_rwy_end, 0},
        {"msc.stab_test_pitch", msc.stab_test_pitch, 0},
        {"msc.stab_test_yaw", msc.stab_test_yaw, 0},
        {"msc.show_clicks", msc.show_clicks, 0},
        {"msc.auto_fly", msc.auto_fly, 0},
        {"msc.auto_views", msc.auto_views, 0},
        {"msc.sink_time", msc.sink_time, 0},
        {"msc.txt_act", msc.txt_act, 0},
        {"msc.txt_vis", msc.txt_vis, 0},
        {"msc.chk_act", msc.chk_act, 0},
        {"msc.chk_vis", msc.chk_vis, 0},
        {"rel.real_MTBF", rel.real_MTBF, 250},
        {"rel.fail_key_hit", rel.fail_key_hit, 0},
        {"rel.RAT_on", rel.RAT_on, 0},
        {"flt[0].i", flt[0].i, 225},
        {"flt[0].j", flt[0].j, 200},
        {"set.magnetos[0]", set.magnetos[0], 0},
        {"set.HUD_brightness", set.HUD_brightness, 0.75},
        {"set.EFIS_map_range_selector", set.EFIS_map_range_selector, 2},
        {"set.autogen_density", set.autogen_density, 2},
        {"set.autogen_dist", set.autogen_dist, 6},
        {"set.draw_planes", set.draw_planes, 1},
        {"set.draw_objects", set.draw_objects, 1},
        {"set.draw_tex_lights", set.draw_tex_lights, 0},
        {"set.draw_blackout", set.draw_blackout, 1},
        {"set.draw_taxilines", set.draw_taxilines, 0},
        {"set.draw_fires", set.draw_fires, 1},
        {"set.draw_rigs", set.draw_rigs, 1},
        {"set.draw_ships", set.draw_ships, 1},
        {"set.draw_roads", set.draw_roads, 0},
        {"set.draw_cars", set.draw_cars, 0},
        {"set.start_ramp", set.start_ramp, 0},
        {"set.start_running", set.start_running, 1},
        {"set.ap_sync_spd", set.ap_sync_spd, 0},
        {"set.ap_sync_hdg", set.ap_sync_hdg, 0},
        {"set.ap_sync_vvi", set.ap_sync_vvi, 1},
        {"set.ap_sync_alt", set.ap_sync_alt, 0},
        {"set.shed_overspeed", set.shed_overspeed, 0},
        {"set.crash_reset", set.crash_reset, 1},
        {"set.warn_text", set.warn_text, 1},
        {"set.warn_framerate", set.warn_framerate, 0},
        {"set.snd_headset", set.snd_headset, 0},
        {"set.atc_text", set.atc_text, 1},
        {"set.atc_chatter", set.atc_chatter, 1},
        {"set.replay_mode", set.replay_mode, 0},
        {"set.snd_warnings", set.snd_warnings, 1},
        {"set.dat_net_rate", set.dat_net_rate, 20},
        {"set.airspeed_mode", set.airspeed_mode, 0},
        {"set.heading_mode", set.heading_mode, 0},
        {"set.altitude_mode", set.altitude_mode, 0},
        {"set.plane_target_index", set.plane_target_index, 0},
        {"set.start_lat", set.start_lat, 0},
        {"set.start_ele", set.start_ele, 5000 * 0.3048},
        {"set.start_v", set.start_v, 200 * 1852.0 / 3600.0},
        {"set.wx_scan_int", set.wx_scan_int, 300},
        {"set.wx_vis_max", set.wx_vis_max, 15},
        {"set.art_damp", set.art_damp, 0},
        {"set.auto_coord", set.auto_coord, 1},
        {"set.yoke_scale", set.yoke_scale, 1},
        {"nav.rad_freq[0] NAV 1", nav.rad_freq[0], 11170},
        {"nav.rad_freq[1] NAV 2", nav.rad_freq[1], 11170},
        {"nav.rad_freq[2] ADF 1", nav.rad_freq[2], 210},
        {"nav.rad_freq[3] ADF 2", nav.rad_freq[3], 210},
        {"nav.rad_freq[4] GPS", nav.rad_freq[4], 0},
        {"nav.rad_freq[5] DME", nav.rad_freq[5], 11170},
        {"nav.rad_stby[0]", nav.rad_stby[0], 11170},
        {"nav.rad_stby[1]", nav.rad_stby[1], 11170},
        {"nav.rad_stby[2]", nav.rad_stby[2], 210},
        {"nav.rad_stby[3]", nav.rad_stby[3], 210},
        {"nav.com_freq[0]", nav.com_freq[0], 12100},
        {"nav.com_freq[1]", nav.com_freq[1], 12100},
        {"nav.com_stby[0]", nav.com_stby[0], 12100},
        {"nav.com_stby[1]", nav.com_stby[1], 12100},
        {"nav.obs[0]", nav.obs[0], 0},
        {"nav.trans_code", nav.trans_code, 1200},
        {"nav.marker_panel", nav.marker_panel, 1},
        {"nav.audio_panel", nav.audio_panel, 10},
        {"nav.beacon_aud", nav.beacon_aud, 0},
        {"nav.gps_dest_type", nav.gps_dest_type, 1},
        {"nav.gps_dest_index", nav.gps_dest_index, 1600},
        {"nav.gps_apt_index", nav.gps_apt_index, 1600},
        {"nav.gps_vor_index", nav.gps_vor_index, 2100},
        {"nav.gps_ndb_index", nav.gps_ndb_index, 700},
        {"nav.gps_fix_index", nav.gps_fix_index, 0},
        {"nav.baro_set", nav.baro_set, 29.92},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.field);
        // The tolerance has a fixed and a relative part. For an expected 0 it is 0.005; for the
        // 18520 m of visibility it is about 0.19, which leaves room for single precision and for a
        // nautical mile that is only nearly 1852 m.
        EXPECT_NEAR(r.actual, r.expected, 0.005 + 1e-5 * std::fabs(r.expected));
    }
}

TEST_F(SimDefaults, DefaultAircraftAndAirport)
{
    // The folder is put directly in front of the relative path, so it must already end in its
    // separator.
    EXPECT_STREQ(set.plane_path[0], "/opt/quenmark/Aircraft:Heavy Metal:Quenmark Airliner:Airliner.acf");
    EXPECT_STREQ(set.plane_name[0], "Airliner.acf");
    EXPECT_STREQ(msc.loc_apt_id, "KSBD");
    // Other traffic slots get no default aircraft.
    EXPECT_EQ(set.plane_path[1][0], 0);
    EXPECT_EQ(set.plane_name[1][0], 0);
}

// A seeded generator gives the same weather again only while the draws keep their number, order
// and bounds. There are 16 of them: one integer and five groups of three floats. The first
// direction spans the circle, and the other two are offsets of up to 30 degrees either way.
TEST_F(SimDefaults, RandomWeatherDrawsInFixedOrder)
{
    // intrand(0, 1000) for the weather seed, then the wind layers:
    // three directions, speeds, direction variations, gusts, turbulences.
    const Draw want[] = {
        {'i', 0, 1000},
        {'f', 0, 360}, {'f', -30, 30}, {'f', -30, 30},
        {'f', 2, 5}, {'f', 2, 5}, {'f', 2, 5},
        {'f', 0, 30}, {'f', 0, 30}, {'f', 0, 30},
        {'f', 0, 2}, {'f', 0, 2}, {'f', 0, 2},
        {'f', 0, 1}, {'f', 0, 1}, {'f', 0, 1},
    };
    // The sizes must agree before the loop runs, because it indexes the log with positions taken
    // from the expected table.
    ASSERT_EQ(g_draws.size(), std::size(want));
    for (size_t k = 0; k < std::size(want); k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(g_draws[k].kind, want[k].kind);
        EXPECT_EQ(g_draws[k].lo, want[k].lo);
        EXPECT_EQ(g_draws[k].hi, want[k].hi);
    }
    // At fraction 0.5 each value is the middle of its range. The seed is half of 1000; layer 0
    // blows from 180, and layer 1 has the offset -30 + 0.5 * 60 = 0 and so the same direction; the
    // speed is 2 + 0.5 * 3 = 3.5.
    EXPECT_EQ(atm.weather_seed, 500);
    EXPECT_FLOAT_EQ(atm.wnddir[0], 180);
    EXPECT_FLOAT_EQ(atm.wnddir[1], 180);
    EXPECT_FLOAT_EQ(atm.wndspd[2], 3.5f);
    EXPECT_FLOAT_EQ(atm.shrdir[0], 15);
    EXPECT_FLOAT_EQ(atm.shrspd[1], 1);
    EXPECT_FLOAT_EQ(atm.trblnc[2], 0.5f);
}

TEST(SimDefaultsWind, UpperLayersWrapIntoACircle)
{
    // Only the extremes of the draws bring the upper layers past the ends of the circle. 360 + 30
    // = 390 must come back as 30, and 0 - 30 as 330. Layer 0 is stored as drawn, so it may hold
    // 360 itself.
    struct Case {
        float frac;
        float dir0, dir1;
    };
    // frac 1: layer 0 at 360, upper layers 30 more -> 30.
    // frac 0: layer 0 at 0, upper layers 30 less -> 330.
    const Case cases[] = {{1.0f, 360.0f, 30.0f}, {0.0f, 0.0f, 330.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frac);
        zero_records();
        g_draws.clear();
        // Must be set before the call, which makes its draws at once. The last case leaves the
        // fraction at 0 for later tests.
        g_frac = c.frac;
        init_gen_defaults(earth_src("/q/"));
        EXPECT_FLOAT_EQ(atm.wnddir[0], c.dir0);
        EXPECT_FLOAT_EQ(atm.wnddir[1], c.dir1);
        // Layer 2 gets the same answer as layer 1 because both offsets are taken from layer 0.
        // Adding them up from layer to layer would give 60 in the first case.
        EXPECT_FLOAT_EQ(atm.wnddir[2], c.dir1);
        EXPECT_GE(atm.wnddir[1], 0.0f);
        EXPECT_LT(atm.wnddir[1], 360.0f);
    }
}

// Covers the call without arguments, which takes its sources from the program's globals: the
// folder from app_path, the temperature from con and the planet from mnw. The region size differs
// from the one in earth_src, so the position shows that the scripted source is not in use.
TEST(SimDefaultsFromTheProgram, TheProgramsOwnSourcesAreUsed)
{
    zero_records();
    // Start-up order: zero both shell records, fill in the constants, then choose the planet.
    // Zeroing any later would wipe the constants and the planet again.
    init_shell_records();
    init_con_constants();
    std::strcpy(app_path, "/opt/quenmark/");
    std::strcpy(set.dflt_plane_path, "Aircraft:Airliner.acf");
    // Selects entry 1 of the planet tables, which holds another sea level temperature than the 15
    // degrees of earth_src.
    mnw.planet = 1;
    EXPECT_EQ(init_gen_defaults(), 1);
    EXPECT_STREQ(set.plane_path[0], "/opt/quenmark/Aircraft:Airliner.acf");
    // Half of the program's 384 by 320 regions, that is 192 and 160, against 225 and 200 with the
    // scripted source.
    EXPECT_EQ(flt[0].i, 384 / 2);
    EXPECT_EQ(flt[0].j, 320 / 2);
    EXPECT_FLOAT_EQ(atm.temp_sea_C, con.planet_Tsl[1]);
    // mnw is shared with the other tests and zero_records does not clear it, so the planet is put
    // back by hand.
    mnw.planet = 0;
}

// Exact values cannot be known with the suite's generator, so this test checks the limits of each
// field over 200 runs. It complements the scripted tests, which only visit the middle and the two
// ends of a range.
TEST(SimDefaultsWind, SuiteGeneratorKeepsEveryLayerInRange)
{
    for (int run = 0; run < 200; run++) {
        SCOPED_TRACE(run);
        zero_records();
        sim_dflt_src s = earth_src("/q/");
        // Replaces the scripted functions, so these runs neither use g_frac nor add to g_draws.
        s.fltrand = fltrand;
        s.intrand = intrand;
        init_gen_defaults(s);
        EXPECT_GE(atm.weather_seed, 0);
        EXPECT_LE(atm.weather_seed, 1000);
        EXPECT_GE(atm.wnddir[0], 0.0f);
        // 360 is allowed for layer 0, which is not wrapped; the upper layers are and must stay
        // below 360.
        EXPECT_LE(atm.wnddir[0], 360.0f);
        for (int i = 0; i < ATM_WND_DIM; i++) {
            if (i > 0) {
                EXPECT_GE(atm.wnddir[i], 0.0f);
                EXPECT_LT(atm.wnddir[i], 360.0f);
                float d = std::fabs(atm.wnddir[i] - atm.wnddir[0]);
                // Takes the shorter way round the circle. Directions of 350 and 10 differ by 340
                // as numbers, but 360 - 340 = 20 is the angle between them. The extra 0.001
                // absorbs float rounding.
                EXPECT_LE(std::fmin(d, 360.0f - d), 30.001f);
            }
            EXPECT_GE(atm.wndspd[i], 2.0f);
            EXPECT_LE(atm.wndspd[i], 5.0f);
            EXPECT_GE(atm.shrdir[i], 0.0f);
            EXPECT_LE(atm.shrdir[i], 30.0f);
            EXPECT_GE(atm.shrspd[i], 0.0f);
            EXPECT_LE(atm.shrspd[i], 2.0f);
            EXPECT_GE(atm.trblnc[i], 0.0f);
            EXPECT_LE(atm.trblnc[i], 1.0f);
        }
    }
}

TEST(SimDefaultsText, OverlongAndUnterminatedNamesStayInTheirFields)
{
    zero_records();
    // A default airport id longer than the field and default names with no
    // terminator in their field.
    std::strcpy(set.dflt_apt_id, "KSBDXYZ");
    // Fills the field to its last byte, so the code that copies the name can rely only on the
    // field's size to find the end.
    std::memset(set.dflt_plane_name, 'N', sizeof set.dflt_plane_name);
    std::memset(set.dflt_plane_path, 'p', sizeof set.dflt_plane_path);
    // Old text in the target slot makes sure that the empty path expected below was really written
    // and is not just left over from the zero fill.
    std::memset(set.plane_path[0], 'z', sizeof set.plane_path[0]);
    g_draws.clear();

    // The 0 reports that the path did not fit. It does not stop the call, as the checks on the
    // name, the airport and the transponder code show.
    EXPECT_EQ(init_gen_defaults(earth_src("/q/")), 0);
    // The field has 5 bytes, so four characters and the terminator remain of the longer id.
    EXPECT_STREQ(msc.loc_apt_id, "KSBD");
    // A name that is too long is cut to the field less its terminator. A path that is too long is
    // not cut but dropped as a whole.
    EXPECT_EQ(std::strlen(set.plane_name[0]), sizeof set.plane_name[0] - 1);
    EXPECT_EQ(set.plane_path[0][0], 0);  // did not fit: left empty
    EXPECT_EQ(set.plane_path[1][0], 0);  // the next slot untouched
    // The rest of the defaults are still set.
    EXPECT_EQ(nav.trans_code, 1200);

    // A path that fits exactly: folder + relative path of 499 characters.
    zero_records();
    // The three characters of the folder and these 496 make 499, and the terminator fills the last
    // of the 500 bytes. The zero fill just before supplies the terminator after the 496
    // characters.
    std::memset(set.dflt_plane_path, 'p', 496);
    EXPECT_EQ(init_gen_defaults(earth_src("/q/")), 1);
    EXPECT_EQ(std::strlen(set.plane_path[0]), 499u);
}

// Calls the slot function directly, with the folder as an argument. It returns 1 when both strings
// are in place and 0 when the slot is outside the table or the path does not fit.
TEST(SimDefaultsText, DefaultAircraftIntoAnySlot)
{
    zero_records();
    std::strcpy(set.dflt_plane_path, "Aircraft:Airliner.acf");
    std::strcpy(set.dflt_plane_name, "Airliner.acf");
    // A marker in the neighbouring slot, which would change if the write landed one slot too low.
    std::strcpy(set.plane_path[2], "old");
    EXPECT_EQ(set_dflt_plane(3, "/q/"), 1);
    EXPECT_STREQ(set.plane_path[3], "/q/Aircraft:Airliner.acf");
    EXPECT_STREQ(set.plane_name[3], "Airliner.acf");
    EXPECT_STREQ(set.plane_path[2], "old");  // only slot 3 changes
    EXPECT_EQ(set.plane_path[0][0], 0);
    // slots outside the table: nothing written
    EXPECT_EQ(set_dflt_plane(-1, "/q/"), 0);
    // FLT_PLN_DIM is one past the last slot, the smallest index that must be refused at the upper
    // end.
    EXPECT_EQ(set_dflt_plane(FLT_PLN_DIM, "/q/"), 0);
    // a folder that leaves no room: the path stays empty, the name is set
    const std::string folder(SET_PATH_LEN - 5, 'f');
    // The name has to be empty beforehand, so that the text found afterwards can only come from
    // the failed call. The folder leaves 5 bytes of the path field, too few for the 21 characters
    // of the relative path.
    std::memset(set.plane_name[7], 0, sizeof set.plane_name[7]);
    EXPECT_EQ(set_dflt_plane(7, folder.c_str()), 0);
    EXPECT_EQ(set.plane_path[7][0], 0);
    EXPECT_STREQ(set.plane_name[7], "Airliner.acf");
}

// The record is exchanged as raw bytes, so moving, adding or resizing a member changes the format
// for whoever reads it. The expected offsets are therefore written out as numbers and not derived
// from the record.
TEST(SnapRecord, LayoutMatchesTheWireFormat)
{
    struct Field {
        const char* name;
        size_t offset, expected_offset;
        size_t size, expected_size;
    };
// Builds one row from a member name: the name as text for messages, and the offset and size as
// compiled beside the expected ones.
#define SNAP_FIELD(f, off, sz) {#f, offsetof(snap_struct, f), off, sizeof(snap_struct::f), sz}
    const Field fields[] = {
        SNAP_FIELD(net_time, 0, 4),
        SNAP_FIELD(latlonrefcode, 4, 4),
        SNAP_FIELD(int_sit, 8, 4),
        SNAP_FIELD(con_defs1, 12, 4),
        SNAP_FIELD(con_defs2, 16, 4),
        SNAP_FIELD(con_defs3, 20, 16),
        SNAP_FIELD(gear_sit, 36, 20),
        SNAP_FIELD(indications, 56, 4),
        SNAP_FIELD(radio, 60, 8),
        SNAP_FIELD(pln_loc, 68, 36),
        SNAP_FIELD(boat_xz, 104, 16),
        SNAP_FIELD(boat_psi, 120, 4),
        SNAP_FIELD(thro_omega, 124, 32),
        SNAP_FIELD(fail_dv, 156, 32),
    };
#undef SNAP_FIELD
    // Holds the end of the previous field. For example, con_defs3 starts at 20 and takes 16 bytes,
    // so gear_sit has to start at 36. Rows must be listed in the order of the members for this to
    // work.
    size_t next = 0;
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.offset, f.expected_offset);
        EXPECT_EQ(f.size, f.expected_size);
        EXPECT_EQ(f.offset, next);  // no gaps between fields
        next = f.offset + f.size;
    }
    EXPECT_EQ(next, 188u);
    // The last field ends at 188 as well, so the record has no padding at its end either.
    EXPECT_EQ(sizeof(snap_struct), 188u);

    // Integer fields are signed 32-bit, the others 32-bit floats.
    static_assert(std::is_same_v<decltype(snap_struct::net_time), float>);
    // A float and a 32-bit integer have the same size, so the table above cannot tell them apart.
    // These checks compare the declared types and fail at compile time.
    static_assert(std::is_same_v<decltype(snap_struct::latlonrefcode), int32_t>);
    static_assert(std::is_same_v<decltype(snap_struct::pln_loc), float[9]>);
    static_assert(std::is_same_v<decltype(snap_struct::boat_xz), float[4]>);
    static_assert(std::is_same_v<decltype(snap_struct::thro_omega), float[8]>);
    static_assert(std::is_same_v<decltype(snap_struct::fail_dv), int32_t[8]>);

    // A record survives a byte copy, as the replay ring and the packet take it.
    snap_struct a{};
    a.net_time = 12.5f;
    // The last element of the last field, in bytes 184 to 187, so a copy that stops short would
    // lose it. The value is too large for a signed 16-bit integer.
    a.fail_dv[7] = 65432;
    // 12.5 and -3.25 have exact binary forms, so the comparisons after the copy can ask for
    // equality.
    a.pln_loc[8] = -3.25f;
    unsigned char bytes[sizeof(snap_struct)];
    std::memcpy(bytes, &a, sizeof a);
    snap_struct b;
    std::memcpy(&b, bytes, sizeof b);
    EXPECT_EQ(b.net_time, 12.5f);
    EXPECT_EQ(b.fail_dv[7], 65432);
    EXPECT_EQ(b.pln_loc[8], -3.25f);
}

// Pins the two item records and the number of each that the settings hold. The offset of the last
// member together with the total size also fixes that member's width at 4 bytes, as 24 - 20 and
// 168 - 164 show.
TEST(NetPanelItems, LayoutMatchesTheWireFormat)
{
    EXPECT_EQ(sizeof(need_struct), 24u);
    EXPECT_EQ(offsetof(need_struct, timeout), 20u);
    EXPECT_EQ(sizeof(text_struct), 168u);
    EXPECT_EQ(offsetof(text_struct, text), 12u);
    EXPECT_EQ(sizeof(text_struct::text), 150u);
    // The text ends at 12 + 150 = 162, and the next member is aligned to 4 bytes, so two bytes of
    // padding lie between them. They are part of the format.
    EXPECT_EQ(offsetof(text_struct, timeout), 164u);
    EXPECT_EQ(sizeof(set.net_need) / sizeof(set.net_need[0]), 500u);
    EXPECT_EQ(sizeof(set.net_text) / sizeof(set.net_text[0]), 250u);
}

// The preference, situation and replay files store these fields raw, in this
// order, by item number; each width must match the file's.
TEST(PrefFields, WidthsMatchTheFileLayout)
{
    // The number only labels a failure and is not checked. Numbers such as 129 to 136 occur twice,
    // once for the live field and once for its sit_ counterpart; as both belong to the same item,
    // their widths have to agree.
    struct Item {
        int number;
        const char* field;
        size_t size, expected;
    };
#define ITEM(n, f, sz) {n, #f, sizeof(f), sz}
    const Item items[] = {
        ITEM(6, set.plane_name[0], 500),
        ITEM(7, set.plane_path[0], 500),
        ITEM(8, msc.loc_apt_id, 5),
        ITEM(9, msc.use_sys_clock, 4),
        ITEM(10, msc.loc_rwy_wrl, 4),
        ITEM(11, msc.loc_rwy_end, 4),
        ITEM(12, msc.time_zulu, 4),
        ITEM(13, msc.day_of_year, 4),
        ITEM(14, msc.show_clicks, 4),
        ITEM(15, atm.use_real_wx, 4),
        ITEM(16, atm.sea_press_HG, 4),
        ITEM(17, atm.temp_sea_C, 4),
        ITEM(18, atm.rain, 4),
        ITEM(19, atm.tstm, 4),
        ITEM(20, atm.wind_turb_rat, 4),
        ITEM(21, atm.mburst_rat, 4),
        ITEM(22, atm.vis_rep, 4),
        ITEM(23, atm.cld_type, 8),
        ITEM(24, atm.tops_h_MSL, 8),
        ITEM(25, atm.base_h_MSL, 8),
        ITEM(26, atm.altwnd, 12),
        ITEM(27, atm.wnddir, 12),
        ITEM(28, atm.wndspd, 12),
        ITEM(29, atm.shrdir, 12),
        ITEM(30, atm.shrspd, 12),
        ITEM(31, atm.trblnc, 12),
        ITEM(32, atm.wave_amp, 4),
        ITEM(33, atm.wave_length, 4),
        ITEM(34, atm.wave_speed, 4),
        ITEM(35, atm.wave_dir, 4),
        ITEM(36, atm.meteor_dens, 4),
        ITEM(37, atm.rwy_cond, 4),
        ITEM(38, nav.baro_set, 4),
        ITEM(39, set.airspeed_is_mach, 4),
        ITEM(40, set.wx_scan_int, 4),
        ITEM(41, set.atc_chatter, 4),
        ITEM(42, set.snd_headset, 4),
        ITEM(43, set.atc_text, 4),
        ITEM(44, set.warn_framerate, 4),
        ITEM(45, set.shed_overspeed, 4),
        ITEM(46, set.shed_overg, 4),
        ITEM(47, set.rip_flaps, 4),
        ITEM(48, set.rip_gear_doors, 4),
        ITEM(49, set.snd_warnings, 4),
        ITEM(50, set.draw_tex_lights, 4),
        ITEM(51, set.draw_blackout, 4),
        ITEM(52, set.autogen_density, 4),
        ITEM(53, set.autogen_dist, 4),
        ITEM(54, set.draw_objects, 4),
        ITEM(55, set.draw_planes, 4),
        ITEM(56, set.draw_taxilines, 4),
        ITEM(57, set.draw_fires, 4),
        ITEM(58, set.draw_rigs, 4),
        ITEM(59, set.draw_ships, 4),
        ITEM(60, set.draw_roads, 4),
        ITEM(61, set.draw_cars, 4),
        ITEM(62, set.start_running, 4),
        ITEM(63, set.dat_net_rate, 4),
        ITEM(64, set.wx_vis_max, 4),
        ITEM(65, set.dat_to_net, 800),
        ITEM(66, set.dat_to_file, 800),
        ITEM(67, set.dat_to_graph, 800),
        ITEM(68, set.dat_to_cockpit, 800),
        ITEM(69, set.dat_part_rep, 12),
        ITEM(70, set.ap_sync_spd, 4),
        ITEM(71, set.ap_sync_hdg, 4),
        ITEM(72, set.ap_sync_vvi, 4),
        ITEM(73, set.ap_sync_alt, 4),
        ITEM(74, set.auto_coord, 4),
        ITEM(76, set.crash_reset, 4),
        ITEM(77, set.art_damp, 4),
        ITEM(78, nav.rad_freq, 24),
        ITEM(79, nav.rad_stby, 24),
        ITEM(80, nav.com_freq, 24),
        ITEM(81, nav.com_stby, 24),
        ITEM(82, nav.obs, 24),
        ITEM(83, nav.ap_hdg, 4),
        ITEM(84, nav.trans_code, 4),
        ITEM(85, nav.gps_dest_type, 4),
        ITEM(86, nav.gps_dest_index, 4),
        ITEM(87, nav.gps_apt_index, 4),
        ITEM(88, nav.gps_vor_index, 4),
        ITEM(89, nav.gps_ndb_index, 4),
        ITEM(90, nav.gps_fix_index, 4),
        ITEM(127, rel.real_MTBF, 4),
        ITEM(129, set.airspeed_mode, 4),
        ITEM(130, set.heading_mode, 4),
        ITEM(131, set.altitude_mode, 4),
        ITEM(132, set.backcourse_on, 4),
        ITEM(133, set.approach_selector, 4),
        ITEM(134, set.ap_altitude, 4),
        ITEM(135, set.ap_vvi, 4),
        ITEM(136, set.ap_airspeed, 4),
        ITEM(129, set.sit_airspeed_mode, 4),
        ITEM(130, set.sit_heading_mode, 4),
        ITEM(131, set.sit_altitude_mode, 4),
        ITEM(132, set.sit_backcourse_on, 4),
        ITEM(133, set.sit_approach_selector, 4),
        ITEM(134, set.sit_ap_altitude, 4),
        ITEM(135, set.sit_ap_vvi, 4),
        ITEM(136, set.sit_ap_airspeed, 4),
        ITEM(137, flt[0].lat, 4),
        ITEM(138, flt[0].lon, 4),
        ITEM(139, flt[0].y, 4),
        ITEM(140, flt[0].psi, 4),
        ITEM(141, flt[0].v, 4),
        ITEM(137, set.start_lat, 4),
        ITEM(138, set.start_lon, 4),
        ITEM(139, set.start_ele, 4),
        ITEM(140, set.start_psi, 4),
        ITEM(141, set.start_v, 4),
        ITEM(142, set.battery_on, 4),
        ITEM(143, set.avionics_on, 4),
        ITEM(144, set.gear_handle, 4),
        ITEM(145, set.fuel_tank_selector, 4),
        ITEM(142, set.sit_battery_on, 4),
        ITEM(143, set.sit_avionics_on, 4),
        ITEM(144, set.sit_gear_handle, 4),
        ITEM(145, set.sit_fuel_tank_selector, 4),
        ITEM(146, flt[0].flaprat, 4),
        ITEM(147, flt[0].flaprqst, 4),
        ITEM(148, flt[0].elv_trim, 4),
        ITEM(149, flt[0].rud_trim, 4),
        ITEM(150, flt[0].ail_trim, 4),
        ITEM(146, set.sit_flaprat, 4),
        ITEM(147, set.sit_flaprqst, 4),
        ITEM(148, set.sit_elv_trim, 4),
        ITEM(149, set.sit_rud_trim, 4),
        ITEM(150, set.sit_ail_trim, 4),
        ITEM(151, flt[0].m_fuel, 12),  // items 151 to 153, one per tank
        ITEM(151, set.sit_m_fuel, 12),
        ITEM(154, flt[0].m_jettison, 4),
        ITEM(155, flt[0].m_fixed, 4),
        ITEM(154, set.sit_m_jettison, 4),
        ITEM(155, set.sit_m_fixed, 4),
        ITEM(156, set.magnetos, 32),
        ITEM(156, set.sit_magnetos, 32),
        ITEM(157, flt[0].ENGN_thro, 32),
        ITEM(158, flt[0].ENGN_prop, 32),
        ITEM(159, flt[0].POINT_pitch_deg, 32),
        ITEM(160, flt[0].ENGN_mixt, 32),
        ITEM(161, flt[0].POINT_tacrad, 32),
        ITEM(157, set.sit_thro, 32),
        ITEM(158, set.sit_prop, 32),
        ITEM(159, set.sit_pitch_deg, 32),
        ITEM(160, set.sit_mixt, 32),
        ITEM(161, set.sit_tacrad, 32),
        ITEM(162, flt[0].fail_stat, 520),  // the file adds one zero slot
        ITEM(163, flt[0].fail_tm_v, 520),
        ITEM(162, set.sit_fail_stat, 520),
        ITEM(163, set.sit_fail_tm_v, 520),
        ITEM(165, set.start_ramp, 4),
        ITEM(166, set.warn_text, 4),
    };
#undef ITEM
    for (const Item& it : items) {
        // Number and field together identify the row, since either the live or the sit_ field of
        // an item may be the one that is wrong.
        SCOPED_TRACE(std::to_string(it.number) + " " + it.field);
        EXPECT_EQ(it.size, it.expected);
    }

    // Floats and integers must not be swapped either.
    static_assert(std::is_same_v<decltype(msc.time_zulu), float>);
    // Swapping a float for an int32_t keeps the width and would pass the table, yet the stored
    // bytes would be read as quite different numbers. Array types also fix the number of elements.
    static_assert(std::is_same_v<decltype(msc.day_of_year), int32_t>);
    static_assert(std::is_same_v<decltype(atm.cld_type), int32_t[2]>);
    static_assert(std::is_same_v<decltype(atm.wave_dir), int32_t>);
    static_assert(std::is_same_v<decltype(nav.obs), float[6]>);
    static_assert(std::is_same_v<decltype(nav.rad_freq), int32_t[6]>);
    static_assert(std::is_same_v<decltype(set.wx_scan_int), float>);
    static_assert(std::is_same_v<decltype(set.dat_net_rate), float>);
    static_assert(std::is_same_v<decltype(set.art_damp), float>);
    static_assert(std::is_same_v<decltype(set.ap_altitude), float>);
    static_assert(std::is_same_v<decltype(set.airspeed_mode), int32_t>);
    static_assert(std::is_same_v<decltype(rel.real_MTBF), float>);
    // 130 entries of 4 bytes are the 520 bytes listed for items 162 and 163.
    static_assert(std::is_same_v<decltype(flt[0].fail_stat), int32_t[130]>);
}

// Sizes are written as products of the dimensions, outermost first, so a changed dimension fails
// here before it shifts the indexing elsewhere. v_el, for instance, is 57 * 10 * 4 floats, or 9120
// bytes. As only products are compared, exchanged dimensions are not detected.
TEST(SimRecords, ShapesOfTheFlightState)
{
    // Arrays that other modules index by part, element, blade, engine and failure.
    EXPECT_EQ(sizeof(flit_struct::v_el), sizeof(float) * 57 * 10 * 4);
    EXPECT_EQ(sizeof(flit_struct::propwash_rat), sizeof(float) * 57 * 10);
    EXPECT_EQ(sizeof(flit_struct::force_XYZ), sizeof(float) * 57 * 10 * 3);
    EXPECT_EQ(sizeof(flit_struct::ringDVinc), sizeof(float) * 8 * 10);
    EXPECT_EQ(sizeof(flit_struct::POINT_XYZ), sizeof(float) * 8 * 3);
    // Eight bytes are twice the width of a float, so narrowing this member to single precision
    // would fail here.
    EXPECT_EQ(sizeof(flit_struct::double_x), 8u);
    EXPECT_EQ(sizeof(flt) / sizeof(flt[0]), 8u);
    EXPECT_EQ(sizeof(atmospherestruct::bolt_xyz), sizeof(float) * 4 * 20 * 3);
    // Character tables are counted as rows times bytes per row, here 5000 rows of 7 bytes, and a
    // terminator has to fit within those 7.
    EXPECT_EQ(sizeof(miscstruct::log_tail), 5000u * 7);
    EXPECT_EQ(sizeof(miscstruct::chk_line), 200u * 150);
    EXPECT_EQ(sizeof(settingstruct::grf_data), sizeof(float) * 1800 * 5 * 8);
    EXPECT_EQ(sizeof(settingstruct::key_map), 93u);
    EXPECT_EQ(sizeof(navstruct::fms_idstr), 100u * 150);
    EXPECT_EQ(sizeof(navstruct::fms_altstr), 100u * 6);
    EXPECT_EQ(sizeof(navstruct::rad_id), 6u * 500);
    EXPECT_EQ(sizeof(environmentstruct::boat_x), sizeof(float) * 6);
}

}  // namespace
