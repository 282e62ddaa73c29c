// The radio receivers over navaids written with the navaid list's line
// routine: tuning of the navigation, DME and ADF radios (station types,
// localizers in front only, front and back localizers, the ships' landing
// aids, ranges growing with height), course and glide-slope deviations,
// the glide-slope warning, bearings and the DME.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "GENWRLD.h"
#include "INITGEN.h"
#include "KQ_MATH_FUN.h"
#include "KQ_SOUND.h"
#include "navaid_fixture.h"
#include "world_fixture.h"

namespace nf = navaid_fixture;
namespace wf = world_fixture;

namespace {

// Sounds started by the receivers, with the running time they started at.
struct played_sound { int en; float t; };
std::vector<played_sound> played;
void record_play(int en, int, float, float) { played.push_back({en, msc.time_run}); }

constexpr float ft = 0.3048f;
constexpr float nm = 1852.0f;
constexpr float C0 = -116.5f;  // the region's centre meridian

const std::vector<nf::aid> k_aids = {
    // a VOR with its DME; a DME alone
    {3, 34.6f, C0, 0, 11420, 0.0f, "QVOR"},
    {12, 34.6f, C0, 0, 11420, 0.5f, "QVOR"},
    {12, 34.6f, -116.6f, 0, 11500, 0.0f, "QDME"},
    // a localizer whose course points at the aircraft south of it
    {5, 34.7f, C0, 0, 10930, 180.0f, "IBHD"},
    // front (course north) and back (course 120, east of the aircraft)
    // localizers in both orders
    {5, 34.7f, C0, 0, 10950, 0.0f, "IFR1"},
    {5, 34.5f, -116.35f, 0, 10950, 120.0f, "IBK1"},
    {5, 34.5f, -116.35f, 0, 10970, 120.0f, "IBK2"},
    {5, 34.7f, C0, 0, 10970, 0.0f, "IFR2"},
    {5, 34.5f, -116.4f, 0, 10990, 120.0f, "IBK3"},
    {5, 35.7f, C0, 0, 10990, 0.0f, "IFR3"},
    {5, 34.5f, -116.4f, 0, 11010, 120.0f, "IBK4"},
    {5, 35.4f, C0, 0, 11010, 0.0f, "IFR4"},
    // an ILS: localizer then glide slope (3.00 degrees on course 0), and
    // the other order
    {4, 34.6f, C0, 0, 11100, 0.0f, "IILS"},
    {6, 34.52f, C0, 0, 11100, 300000.0f, "IILS"},
    {6, 34.52f, C0, 0, 11120, 300000.0f, "IGSF"},
    {4, 34.6f, C0, 0, 11120, 0.0f, "IGSF"},
    // a VOR to fly over
    {3, 34.5f, C0, 0, 11600, 0.0f, "QPAS"},
    // VORs at 2 degrees, 4.9 and 5.1 degrees north
    {3, 36.5f, C0, 0, 11650, 0.0f, "QTWO"},
    {3, 39.4f, C0, 0, 11700, 0.0f, "QIN5"},
    {3, 39.6f, C0, 0, 11710, 0.0f, "QOU5"},
    // NDBs: near, and 1 degree north
    {2, 34.6f, C0, 0, 350, 0.0f, "QNDB"},
    {2, 35.5f, C0, 0, 410, 0.0f, "QNFA"},
};

class Radios : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        snd_watch.play = record_play;
        wf::quiet_world();
        nf::region();
        nf::load(k_aids);
    }
    static void TearDownTestSuite() { snd_watch.play = nullptr; }
    void SetUp() override
    {
        nf::region();
        std::memset(&nav, 0, sizeof nav);
        radm = radio_memory{};
        std::memset(static_cast<void*>(&flt[0]), 0, sizeof flt[0]);
        std::memset(&net, 0, sizeof net);
        mnw.prd = 0.05f;
        msc.time_run = 100.0f;
        msc.time_flt = 100.0f;
        played.clear();
        nf::place(34.5f, C0, 0.0f, 0.0f);
    }
    static void tune(int radio, int frq)
    {
        nav.rad_freq[radio] = frq;
        rad_tune();
    }
};

TEST_F(Radios, TheTableIsLoadedAfterTheShips)
{
    EXPECT_EQ(nf::index_of("QVOR", 3), 4);
    EXPECT_EQ(nav_wrl_max, 3 + int(k_aids.size()));
    EXPECT_NEAR(nav_hdng[nf::index_of("IILS", 6)], 300000.0f, 1.0f);
}

// ------------------------------------------------------------ station types
struct tune_case {
    const char* name;
    int frq;
    float h_ft, psi;
    int type, has_dme;
    const char* id;
};

TEST_F(Radios, TuningFindsTheStationTypes)
{
    const tune_case cases[] = {
        {"VOR with DME", 11420, 0, 0, 3, 1, "QVOR"},
        {"DME alone", 11500, 0, 0, 12, 1, "QDME"},
        {"behind a localizer", 10930, 0, 0, 0, 0, ""},
        {"front localizer first stays", 10950, 0, 0, 5, 0, "IFR1"},
        {"back first, front 0.05 degree farther", 10970, 0, 0, 5, 0, "IFR2"},
        {"back first, front 1.1 degrees farther", 10990, 30000, 0, 5, 0, "IBK3"},
        {"back first, front 0.8 degree farther", 11010, 30000, 0, 5, 0, "IFR4"},
        {"localizer then glide slope", 11100, 0, 0, 4, 0, "IILS"},
        {"glide slope then localizer", 11120, 0, 0, 5, 0, "IGSF"},
        {"nothing on the frequency", 11900, 0, 0, 0, 0, ""},
        {"VOR 2 degrees away on the ground", 11650, 0, 0, 0, 0, ""},
        {"VOR 2 degrees away at 30000 ft", 11650, 30000, 0, 3, 0, "QTWO"},
        {"VOR 4.9 degrees away at 100000 ft", 11700, 100000, 0, 3, 0, "QIN5"},
        {"VOR 5.1 degrees away at 100000 ft", 11710, 100000, 0, 0, 0, ""},
    };
    for (const tune_case& c : cases) {
        SetUp();
        nf::place(34.5f, C0, c.h_ft * ft, c.psi);
        nav.obs[0] = 10.0f;
        for (int r : {0, 1, 5}) nav.rad_freq[r] = c.frq;
        rad_tune();
        for (int r : {0, 1, 5}) {
            EXPECT_EQ(nav.rad_type[r], c.type) << c.name << " radio " << r;
            EXPECT_EQ(nav.has_dme[r], c.has_dme) << c.name << " radio " << r;
            if (c.type) {
                EXPECT_STREQ(nav.rad_id[r], c.id) << c.name;
            }
        }
    }
}

TEST_F(Radios, ReceivedValuesOfVorDmeAndGlideSlope)
{
    nav.obs[0] = 10.0f;
    tune(0, 11420);
    const int v = nf::index_of("QVOR", 3);
    float x, y, z;
    xyz_with_latlonel(&x, &y, &z, nav_lat[v], nav_lon[v], 0.0);
    EXPECT_NEAR(nav.rad_x[0], x, 0.5f);
    EXPECT_NEAR(nav.rad_z[0], z, 0.5f);
    // on the centre meridian the grid's north is true north
    EXPECT_NEAR(nav.rad_crs[0], 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(nav.dme_bias[0], 0.5f);
    EXPECT_NEAR(nav.dme_z[0], z, 0.5f);

    tune(0, 11100);
    EXPECT_NEAR(nav.gs_slope[0], 3.0f, 1e-5f);
    const int g = nf::index_of("IILS", 6);
    xyz_with_latlonel(&x, &y, &z, nav_lat[g], nav_lon[g], 0.0);
    EXPECT_NEAR(nav.gs_z[0], z, 0.5f);
    EXPECT_NEAR(nav.rad_crs[0], 0.0f, 1e-3f);
    EXPECT_EQ(nav.has_dme[0], 0);
    EXPECT_EQ(nav.dme_bias[0], 0.0f);
}

TEST_F(Radios, RangesGrowWithHeightWithoutLimit)
{
    struct row { float h_ft, A, B, C; };
    const row rows[] = {{0, 5.0f / 9, 10.0f / 9, 8.0f / 9},
                        {30000, 20.0f / 9, 30.0f / 9, 24.0f / 9},
                        {40000, 25.0f / 9, 110.0f / 27, 88.0f / 27}};
    for (const row& r : rows) {
        EXPECT_NEAR(rad_range_A(r.h_ft * ft), r.A, 1e-4f) << r.h_ft;
        EXPECT_NEAR(rad_range_B(r.h_ft * ft), r.B, 1e-4f) << r.h_ft;
        EXPECT_NEAR(rad_range_C(r.h_ft * ft), r.C, 1e-4f) << r.h_ft;
    }
}

// ------------------------------------------------------------ the ships
TEST_F(Radios, TheShipsLandingAidsAreReceivedWithFourDegreeSlopes)
{
    wf::flying_state();
    nf::region();
    std::memset(static_cast<void*>(carr_lxyz), 0, sizeof carr_lxyz);
    env.boat_x[0] = 0.0f;
    env.boat_z[0] = -5000.0f;
    env.boat_psi[0] = 0.0f;
    env.boat_x[1] = 2000.0f;
    env.boat_z[1] = -8000.0f;
    env.boat_psi[1] = 0.0f;
    env.boat_y[0] = env.boat_y[1] = 0.0f;
    nf::place_xyz(0.0f, 300.0f, 0.0f, 0.0f);
    nav.rad_freq[0] = 10800;
    nav.rad_freq[1] = 10810;
    wf::step(0.05f, true);  // the ships' aids move with the ships; the next tick tunes to them
    nf::place_xyz(0.0f, 300.0f, 0.0f, 0.0f);
    wf::step(0.05f, true);
    for (int r : {0, 1}) {
        EXPECT_EQ(nav.rad_type[r], 4) << r;
        EXPECT_NEAR(nav.gs_slope[r], 4.0f, 1e-5f) << r;
        EXPECT_STREQ(nav.rad_id[r], "----") << r;
    }
    // the carrier's course 8 degrees left of its heading
    EXPECT_NEAR(fltwrap(nav.rad_crs[0], 0.0f, 360.0f), 352.0f, 0.1f);
    EXPECT_NEAR(nav.rad_x[0], 0.0f, 1.0f);
    EXPECT_NEAR(nav.rad_z[0], -5000.0f, 1.0f);
    EXPECT_NEAR(nav.rad_z[1], -8000.0f + 55.0f, 1.0f);
}

// ------------------------------------------------------------ deviations
TEST_F(Radios, PassingAVorFlipsToFromAndKeepsTheNeedleSense)
{
    mnw.prd = 1.0f;  // needles without lag
    nav.obs[0] = 0.0f;
    nav.rad_freq[0] = 11600;
    // flying north 900 m east of the station
    const float off = 0.00985f;
    int flag_south = 0, flag_north = 0;
    float h_south = 0, h_north = 0;
    for (float lat : {34.40f, 34.60f}) {
        nf::place(lat, C0 + off, 1000.0f * ft, 0.0f);
        rad_tune();
        ASSERT_EQ(nav.rad_type[0], 3);
        rad_deviations();
        (lat < 34.5f ? flag_south : flag_north) = nav.fromto[0];
        (lat < 34.5f ? h_south : h_north) = nav.hdef_deg[0];
    }
    EXPECT_EQ(flag_south, 1);
    EXPECT_EQ(flag_north, 2);
    // the station to the left: the needle left on both sides
    EXPECT_LT(h_south, 0.0f);
    EXPECT_LT(h_north, 0.0f);
    EXPECT_NEAR(nav.hdef_dot[0], 0.5f * h_north, 1e-4f);  // 2 degrees per dot
}

TEST_F(Radios, LocalizerAndGlideSlopeDeviationsFollowWithAOneSecondLag)
{
    tune(0, 11100);
    ASSERT_EQ(nav.rad_type[0], 4);
    // 3 km before the glide slope, 0.5 degree right of the course, 1 degree
    // below the slope
    const float d = 3000.0f;
    const float x = nav.gs_x[0] - std::tan(0.5f * float(kq_degtorad)) * (nav.gs_z[0] + d - nav.rad_z[0]);
    const float h = d * std::tan(2.0f * float(kq_degtorad));
    nf::place_xyz(x, h, nav.gs_z[0] + d, 0.0f);
    flt[0].h = h;
    mnw.prd = 0.01f;
    for (int k = 0; k < 100; ++k) rad_deviations();
    EXPECT_EQ(nav.fromto[0], 1);
    EXPECT_NEAR(nav.hdef_deg[0], 0.5f, 0.02f);
    EXPECT_NEAR(nav.vdef_deg[0], -1.0f, 0.02f);
    const double lag = 1.0 - std::pow(0.99, 100);
    EXPECT_NEAR(nav.hdef_dot[0], 1.0 * lag, 0.03);   // half a degree per dot
    EXPECT_NEAR(nav.vdef_dot[0], -5.0 * lag, 0.1);   // 7 dots per degree, at most 5
    // behind the localizer nothing
    nf::place_xyz(nav.rad_x[0], 300.0f, nav.rad_z[0] - 2000.0f, 0.0f);
    rad_deviations();
    EXPECT_EQ(nav.fromto[0], 0);
    EXPECT_EQ(nav.hdef_deg[0], 0.0f);
    // another station supplies the deviations: nothing is touched
    net.getting_nav_NC = 1;
    nav.hdef_deg[0] = 3.0f;
    rad_deviations();
    EXPECT_EQ(nav.hdef_deg[0], 3.0f);
}

// ------------------------------------------------------------ glide-slope warning
class GlideWarning : public Radios {
protected:
    void SetUp() override
    {
        Radios::SetUp();
        tune(0, 11100);
        pln[0].warn1EQ = 1;
        set.snd_warnings = 1;
        nav.hsi_sel = 0;
        flt[0].vh_ind = -500.0f * ft / 60.0f;
    }
    // On the course d metres before the glide slope, `below` degrees under
    // it, heading psi; seconds of steps; the warnings' times.
    static std::vector<float> fly(float d, float below, float psi, float seconds)
    {
        const float h = d * std::tan((3.0f - below) * float(kq_degtorad));
        nf::place_xyz(nav.gs_x[0], h, nav.gs_z[0] + d, psi);
        played.clear();
        for (int k = 0; k < int(seconds / mnw.prd); ++k) {
            rad_deviations();
            msc.time_run += mnw.prd;
        }
        std::vector<float> t;
        for (const played_sound& p : played) {
            EXPECT_EQ(p.en, 27);
            t.push_back(p.t);
        }
        return t;
    }
};

TEST_F(GlideWarning, SoundsAtMostEveryTwoSecondsLowOnTheSlope)
{
    const std::vector<float> t = fly(3000.0f, 2.0f, 0.0f, 10.0f);  // 1 degree high: 171 ft
    ASSERT_GE(t.size(), 4u);
    ASSERT_LE(t.size(), 5u);
    for (size_t k = 1; k < t.size(); ++k) EXPECT_GE(t[k] - t[k - 1], 2.0f - 1e-3f);
}

TEST_F(GlideWarning, SilentOutsideItsConditions)
{
    struct row { const char* name; float d, below, psi; };
    const row rows[] = {
        {"half a degree low", 3000.0f, 0.5f, 0.0f},
        {"below 50 ft", 500.0f, 2.0f, 0.0f},
        {"above 1000 ft", 12000.0f, 1.5f, 0.0f},
        {"heading 60 degrees off", 3000.0f, 2.0f, 60.0f},
    };
    for (const row& r : rows) {
        radm = radio_memory{};
        EXPECT_TRUE(fly(r.d, r.below, r.psi, 4.0f).empty()) << r.name;
    }
    radm = radio_memory{};
    nav.hsi_sel = 1;
    EXPECT_TRUE(fly(3000.0f, 2.0f, 0.0f, 4.0f).empty()) << "not the HSI's radio";
    nav.hsi_sel = 0;
    pln[0].warn1EQ = 0;
    EXPECT_TRUE(fly(3000.0f, 2.0f, 0.0f, 4.0f).empty()) << "no equipment";
    pln[0].warn1EQ = 1;
    flt[0].vh_ind = 0.0f;
    EXPECT_TRUE(fly(3000.0f, 2.0f, 0.0f, 4.0f).empty()) << "not descending";
    // once in the pipe, a climb above 1000 ft/min leaves it
    flt[0].vh_ind = -500.0f * ft / 60.0f;
    EXPECT_FALSE(fly(3000.0f, 2.0f, 0.0f, 1.0f).empty());
    flt[0].vh_ind = 1200.0f * ft / 60.0f;
    EXPECT_TRUE(fly(3000.0f, 2.0f, 0.0f, 4.0f).empty()) << "climbing away";
}

// ------------------------------------------------------------ bearings and ADF
TEST_F(Radios, BearingsWhileTheAvionicsWorkAndAnIdleAdfAtNinety)
{
    pln[0].num_engines = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    set.battery_on = set.avionics_on = 1;
    nf::place(34.5f, C0, 0.0f, 90.0f);
    nav.rad_freq[2] = 350;
    nav.rad_freq[3] = 999;
    rad_tune();
    EXPECT_EQ(nav.rad_type[2], 2);
    EXPECT_EQ(nav.fromto[2], 1);
    EXPECT_STREQ(nav.rad_id[2], "QNDB");
    EXPECT_EQ(nav.rad_type[3], 0);
    rad_bearings_dme();
    EXPECT_NEAR(nav.rad_dir[2], -90.0f, 0.01f);  // north, heading east
    EXPECT_EQ(nav.rad_dir[3], 90.0f);

    // without avionics power the needles stay
    set.avionics_on = 0;
    flt[0].psi = 0.0f;
    nav.rad_freq[3] = 350;
    rad_tune();
    rad_bearings_dme();
    EXPECT_NEAR(nav.rad_dir[2], -90.0f, 0.01f);
    EXPECT_EQ(nav.rad_dir[3], 90.0f);

    // an NDB a degree away is heard from 10000 ft, not on the ground
    nav.rad_freq[2] = 410;
    rad_tune();
    EXPECT_EQ(nav.rad_type[2], 0);
    EXPECT_EQ(nav.fromto[2], 0);
    nf::place(34.5f, C0, 10000.0f * ft, 0.0f);
    rad_tune();
    EXPECT_EQ(nav.rad_type[2], 2);
}

// ------------------------------------------------------------ DME
TEST_F(Radios, DmeGrowsFromZeroAndGivesMinutesToTheStation)
{
    nf::place(34.5f - 10.0f / 60.0f, -116.6f, 0.0f, 0.0f);
    tune(5, 11500);
    ASSERT_EQ(nav.rad_type[5], 12);
    const float speed = 100.0f * nm / 3600.0f;
    const float prd = 0.02f;
    mnw.prd = prd;
    // level with the station, 10 nm and twenty seconds of flight south of it
    flit_struct& f = flt[0];
    f.x = nav.dme_x[5];
    f.y = nav.dme_y[5];
    f.z = nav.dme_z[5] + 10.0f * nm + 20.0f * speed;
    rad_bearings_dme();
    EXPECT_NEAR(nav.dme_dist[5], (10.0f + 20.0f * 100.0f / 3600.0f) * prd, 1e-4f);
    for (int k = 1; k < 1000; ++k) {
        f.z -= speed * prd;
        rad_bearings_dme();
    }
    EXPECT_NEAR(nav.dme_spd[5], 100.0f, 1.0f);
    EXPECT_NEAR(nav.dme_dist[5], 10.0f + 100.0f / 3600.0f, 0.01f);  // a second behind
    EXPECT_NEAR(nav.dme_time[5], 6.0f, 0.05f);
    // with the bias of a VOR's DME
    nf::place(34.5f, C0, 0.0f, 0.0f);
    tune(1, 11420);
    ASSERT_EQ(nav.has_dme[1], 1);
    mnw.prd = 1.0f;
    rad_bearings_dme();
    EXPECT_NEAR(nav.dme_dist[1], 0.1f * 60.0f * 1.0005f - 0.5f, 0.05f);
    // a step of no time keeps the speed finite
    mnw.prd = 0.0f;
    rad_bearings_dme();
    EXPECT_TRUE(std::isfinite(nav.dme_spd[1]));
    EXPECT_TRUE(std::isfinite(nav.dme_time[1]));
}

}  // namespace
