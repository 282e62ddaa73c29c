// The application step: the system clock, the weather bounds, the shared
// state built at 1 Hz and sent round-robin at 20 Hz, the replay ring, the
// aircraft stepped per frame with their snapshots, the ships' course away
// from land and their swell, and the screen table. Packets are recorded as
// net_send is called.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "KQ_GEO.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "SIM_MAIN_step.h"
#include "world_fixture.h"

namespace {

struct packet {
    std::string label;
    int32_t index;
    int32_t len;
    int32_t slot;
};
std::vector<packet> g_sent;

std::vector<packet> sent(const std::string& label, int slot)
{
    std::vector<packet> out;
    for (const packet& p : g_sent)
        if (p.label == label && p.slot == slot) out.push_back(p);
    return out;
}

// One call of the step with the given tick flags.
void frame(bool puff1, bool puff10, bool puff20)
{
    mnw.puff1 = puff1;
    mnw.puff10 = puff10;
    mnw.puff20 = puff20;
    mnw.puff02 = 0;
    APPLICATION_update();
}

// A screen with no function: steps 1 to 5 run, nothing else.
constexpr int32_t k_no_screen = 99;

void quiet_step_records()
{
    world_fixture::quiet_world();
    std::memset(net.use_ip, 0, sizeof net.use_ip);
    std::memset(net.got_ip, 0, sizeof net.got_ip);
    set.replay_mode = 0;
    msc.use_sys_clock = 0;
    mnw.paused = 0;
    mnw.top_win = k_no_screen;
    atm.rain = atm.tstm = 0.0f;
    atm.vis_rep = 10000.0f;
    atm.base_h_MSL[0] = 2000.0f;
    atm.tops_h_MSL[0] = 3000.0f;
    atm.base_h_MSL[1] = 5000.0f;
    atm.tops_h_MSL[1] = 6000.0f;
    for (int w = 0; w < ATM_WND_DIM; ++w) atm.wndspd[w] = 10.0f;
    g_sent.clear();
}

void record_send(const char* label, int32_t index, const char* data_in, int32_t len, int32_t ip_index)
{
    (void)data_in;
    g_sent.push_back({std::string(label, 4), index, len, ip_index});
}

// The packets sent, watched by both suites.
class AppStep : public ::testing::Test {
protected:
    static void SetUpTestSuite() { net_send_watch = record_send; }
    static void TearDownTestSuite() { net_send_watch = nullptr; }
};

}  // namespace

// ------------------------------------------------------------ clock and weather

TEST_F(AppStep, SystemClockCountsThirtyDayMonths)
{
    flt[0].lon = -122.0f;
    app_clock_from_calendar(2, 15, 12, 0, 0);  // 15 March 12:00:00
    EXPECT_EQ(msc.day_of_year, 74);
    EXPECT_FLOAT_EQ(msc.time_loc, 43200.0f);
    EXPECT_FLOAT_EQ(msc.time_zulu, 72000.0f);
    flt[0].lon = 150.0f;  // ten hours east: the zulu time wraps back into the day
    app_clock_from_calendar(0, 1, 2, 30, 15);
    EXPECT_EQ(msc.day_of_year, 0);
    EXPECT_FLOAT_EQ(msc.time_loc, 9015.0f);
    EXPECT_FLOAT_EQ(msc.time_zulu, 9015.0f - 36000.0f + 86400.0f);
}

TEST_F(AppStep, WeatherBounds)
{
    quiet_step_records();
    apt_wrl_max = 0;
    apt_h[0] = 400.0f;
    msc.loc_apt_wrl = 0;
    struct row {
        const char* what;
        int c0, c1;
        float rain, tstm, base0, tops0, base1;
        int want_c0, want_c1;
        float want_rain, want_base0, want_base1;
    };
    const row rows[] = {
        {"rain, no rain cloud", 0, 0, 0.3f, 0.0f, 2000, 3000, 5000, 4, 0, 0.3f, 2000, 5000},
        {"rain, upper layer carries it", 0, 4, 0.3f, 0.0f, 2000, 3000, 5000, 0, 4, 0.3f, 2000, 5000},
        {"storm raises the rain", 4, 0, 0.2f, 0.7f, 2000, 3000, 5000, 4, 0, 0.7f, 2000, 5000},
        {"base below the airport", 0, 0, 0.0f, 0.0f, 100, 3000, 5000, 0, 0, 0.0f, 415.2f, 5000},
        {"upper base below lower tops", 0, 0, 0.0f, 0.0f, 2000, 3000, 2500, 0, 0, 0.0f, 2000, 3304.8f},
    };
    for (const row& r : rows) {
        atm.cld_type[0] = r.c0;
        atm.cld_type[1] = r.c1;
        atm.rain = r.rain;
        atm.tstm = r.tstm;
        atm.base_h_MSL[0] = r.base0;
        atm.tops_h_MSL[0] = r.tops0;
        atm.base_h_MSL[1] = r.base1;
        atm.tops_h_MSL[1] = 9000.0f;
        frame(false, false, false);
        EXPECT_EQ(atm.cld_type[0], r.want_c0) << r.what;
        EXPECT_EQ(atm.cld_type[1], r.want_c1) << r.what;
        EXPECT_NEAR(atm.rain, r.want_rain, 1e-6f) << r.what;
        EXPECT_NEAR(atm.base_h_MSL[0], r.want_base0, 0.01f) << r.what;
        EXPECT_NEAR(atm.base_h_MSL[1], r.want_base1, 0.01f) << r.what;
    }
    // an airport outside the table counts as sea level
    msc.loc_apt_wrl = 5000;
    atm.base_h_MSL[0] = -50.0f;
    frame(false, false, false);
    EXPECT_NEAR(atm.base_h_MSL[0], 15.2f, 0.01f);
    // a layered cloud is 1000 ft thick, a flat one has no depth; winds and
    // visibility are held in their ranges
    atm.cld_type[0] = 2;
    atm.cld_type[1] = 1;
    atm.vis_rep = 10.0f;
    atm.wnddir[0] = -10.0f;
    atm.wndspd[1] = 150.0f;
    atm.trblnc[2] = 12.0f;
    frame(false, false, false);
    EXPECT_NEAR(atm.tops_h_MSL[0] - atm.base_h_MSL[0], 304.8f, 0.01f);
    EXPECT_EQ(atm.tops_h_MSL[1], atm.base_h_MSL[1]);
    EXPECT_FLOAT_EQ(atm.vis_rep, 185.2f);
    EXPECT_FLOAT_EQ(atm.wnddir[0], 350.0f);
    EXPECT_FLOAT_EQ(atm.wndspd[1], 100.0f);
    EXPECT_FLOAT_EQ(atm.trblnc[2], 9.0f);
}

// ------------------------------------------------------------ shared state

namespace {

// Runs one second: a 1 Hz build on the first call and twenty 20 Hz ticks.
size_t stat_sends_in_a_second(int slot)
{
    const size_t before = sent("STAT", slot).size();
    frame(true, false, true);
    for (int k = 1; k < 20; ++k) frame(false, false, true);
    return sent("STAT", slot).size() - before;
}

}  // namespace

TEST_F(AppStep, StateSentOnChangesAboveThresholds)
{
    quiet_step_records();
    net.use_ip[1] = net.got_ip[1] = 1;
    net.use_ip[3] = 1;  // switched on, no address: never sent to
    stat_sends_in_a_second(1);  // whatever the first build found
    stat_sends_in_a_second(1);
    g_sent.clear();

    EXPECT_EQ(stat_sends_in_a_second(1), 0u) << "nothing changed";
    atm.wndspd[1] += 0.4f;
    EXPECT_EQ(stat_sends_in_a_second(1), 0u) << "0.4 kt";
    atm.wndspd[1] += 0.6f;
    EXPECT_EQ(stat_sends_in_a_second(1), 1u) << "0.6 kt";
    atm.sea_press_HG += 0.01f;
    EXPECT_EQ(stat_sends_in_a_second(1), 1u) << "0.01 inHg";
    flt[0].fail_stat[40] = 6;
    EXPECT_EQ(stat_sends_in_a_second(1), 1u) << "a failure";
    mnw.top_win = 98;  // another screen opened
    EXPECT_EQ(stat_sends_in_a_second(1), 1u) << "screen";
    EXPECT_EQ(stat_sends_in_a_second(1), 0u);
    EXPECT_TRUE(sent("STAT", 3).empty());
    for (const packet& p : sent("STAT", 1)) {
        EXPECT_EQ(p.len, 2408);
        EXPECT_EQ(p.index, 0);
    }
    EXPECT_FLOAT_EQ(net_stat_snd.sea_press_HG, atm.sea_press_HG);
    EXPECT_EQ(net_stat_snd.fail_stat[40], 6);
}

TEST_F(AppStep, StatePathLinesBelowTheProgramFolder)
{
    quiet_step_records();
    net.use_ip[1] = net.got_ip[1] = 1;
    MACIBM_set_paths();
    const std::string base = app_path;
    std::snprintf(set.plane_path[0], SET_PATH_LEN, "%sAircraft/General Aviation/T/Trainer.acf", base.c_str());
    std::snprintf(set.plane_path[1], SET_PATH_LEN, "%s", "/elsewhere/Other.acf");
    // a deep path: the line keeps the first 149 characters below the folder
    std::string deep = base;
    while (deep.size() < base.size() + 300) deep += "folder/";
    std::snprintf(set.plane_path[2], SET_PATH_LEN, "%s", deep.c_str());
    frame(true, false, false);
    EXPECT_STREQ(net_stat_snd.lcl_path[0], "Aircraft/General Aviation/T/Trainer.acf");
    EXPECT_STREQ(net_stat_snd.lcl_path[1], "");
    EXPECT_EQ(std::strlen(net_stat_snd.lcl_path[2]), 149u);
    EXPECT_EQ(std::string(net_stat_snd.lcl_path[2]), deep.substr(base.size(), 149));
    for (int p = 0; p < 3; ++p) set.plane_path[p][0] = 0;
}

TEST_F(AppStep, StateRoundRobinReachesEverySlot)
{
    quiet_step_records();
    const int slots[] = {0, 1, 2, 5, 9, 10};
    for (int s : slots) net.use_ip[s] = net.got_ip[s] = 1;
    net.use_ip[6] = net.got_ip[6] = 1;  // a following station's slot gets no state
    stat_sends_in_a_second(0);
    g_sent.clear();
    atm.temp_sea_C += 1.0f;
    frame(true, false, true);
    for (int k = 1; k < 13; ++k) frame(false, false, true);  // one turn of 13 ticks
    for (int s : slots) EXPECT_EQ(sent("STAT", s).size(), 1u) << s;
    EXPECT_TRUE(sent("STAT", 6).empty());
}

// ------------------------------------------------------------ replay ring

TEST_F(AppStep, ReplayRingWrapsAndMarksItsEnd)
{
    quiet_step_records();
    net.use_ip[7] = 1;  // following another machine: records with a screen open
    msc.time_flt = 5.0f;
    mnw.net_time = 1.0f;
    frame(false, true, false);
    int first = -1;
    for (int r = 0; r < PAT_SNAP_DIM; ++r)
        if (pat.snap[r].net_time == 1.0f) first = r;
    ASSERT_EQ(first, 1) << "the first record written is record 1";
    EXPECT_EQ(pat.snap[2].net_time, 0.0f);
    frame(false, false, false);  // no 10 Hz tick: nothing
    mnw.net_time = 2.0f;
    frame(false, true, false);
    EXPECT_EQ(pat.snap[2].net_time, 2.0f);
    EXPECT_EQ(pat.snap[3].net_time, 0.0f);
    for (int k = 3; k <= 9001; ++k) {
        mnw.net_time = float(k);
        frame(false, true, false);
    }
    EXPECT_EQ(pat.snap[1].net_time, 9001.0f) << "the 9001st record overwrites record 1";
    EXPECT_EQ(pat.snap[2].net_time, 0.0f);
    EXPECT_EQ(pat.snap[0].net_time, 9000.0f);
    EXPECT_EQ(pat.snap[3].net_time, 3.0f);

    // a flight younger than 0.2 s writes an empty record
    msc.time_flt = 0.1f;
    mnw.net_time = 9002.0f;
    frame(false, true, false);
    EXPECT_EQ(pat.snap[2].net_time, 0.0f);
    // replaying, or a screen open without a master: no record
    msc.time_flt = 5.0f;
    set.replay_mode = 1;
    frame(false, true, false);
    set.replay_mode = 0;
    net.use_ip[7] = 0;
    frame(false, true, false);
    EXPECT_EQ(pat.snap[3].net_time, 0.0f) << "the end mark after record 2 stays";
    EXPECT_EQ(pat.snap[4].net_time, 4.0f);
}

// ------------------------------------------------------------ flying

namespace {

class AppFlying : public AppStep {
protected:
    static int ksbd;
    static void SetUpTestSuite()
    {
        AppStep::SetUpTestSuite();
        world_fixture::quiet_world();
        world_fixture::load_trainer();
        ksbd = world_fixture::load_world_at_ksbd();
    }
    void SetUp() override
    {
        ASSERT_GE(ksbd, 0);
        quiet_step_records();
        world_fixture::flying_state();
        const int r = apt_lo_ind[ksbd];
        xyz_with_latlonel(&flt[0].x, &flt[0].y, &flt[0].z, double(rwy_lat[r]), double(rwy_lon[r]), 2000.0);
        // the user's step integrates the double position
        flt[0].double_x = flt[0].x;
        flt[0].double_y = flt[0].y;
        flt[0].double_z = flt[0].z;
        for (int p = 1; p < FLT_PLN_DIM; ++p) flt[p].x = flt[p].z = 9.9e9f;
        mnw.top_win = 0;
        mnw.planet = 0;
        mnw.prd = 0.05f;
        set.draw_planes = 1;
        set.draw_ships = 0;
        net.use_ip[1] = net.got_ip[1] = 1;
    }
    void TearDown() override { mnw.planet = 0; }
};
int AppFlying::ksbd = -1;

std::vector<int32_t> snap_indices(int slot)
{
    std::vector<int32_t> out;
    for (const packet& p : sent("SNAP", slot)) out.push_back(p.index);
    return out;
}

}  // namespace

TEST_F(AppFlying, AircraftSteppedAndTheirSnapshots)
{
    struct row {
        const char* what;
        int draw_planes, partner, planet;
        std::vector<int32_t> slot1;
    };
    const std::vector<row> rows = {
        {"traffic on", 1, 0, 0, {7, 6, 5, 4, 3, 2, 1, 0}},
        {"traffic off", 0, 0, 0, {0}},
        {"partner", 0, 1, 0, {1, 0}},
        {"Mars", 1, 0, 1, {0}},
    };
    for (const row& r : rows) {
        set.draw_planes = r.draw_planes;
        net.use_ip[0] = net.got_ip[0] = r.partner;
        mnw.planet = r.planet;
        g_sent.clear();
        frame(false, false, false);
        EXPECT_EQ(snap_indices(1), r.slot1) << r.what;
        for (const packet& p : sent("SNAP", 1)) EXPECT_EQ(p.len, 188) << r.what;
        EXPECT_TRUE(sent("SNAP", 0).empty()) << r.what << ": no 20 Hz tick";
        if (r.partner) {
            EXPECT_EQ(set.draw_planes, 1);
            g_sent.clear();
            frame(false, false, true);
            EXPECT_EQ(snap_indices(0), std::vector<int32_t>{1}) << "the partner sees us as its aircraft 1";
        }
        mnw.planet = 0;
    }
}

TEST_F(AppFlying, PausedStillSendsButNothingMoves)
{
    set.draw_planes = 0;
    mnw.paused = 1;
    set.draw_ships = 1;
    env.boat_x[0] = flt[0].x;
    env.boat_z[0] = flt[0].z;
    env.boat_psi[0] = 90.0f;
    const float x0 = env.boat_x[0];
    flt[0].lat = 0.0f;  // the cycle would find it again
    frame(true, true, true);
    EXPECT_EQ(snap_indices(1), std::vector<int32_t>{0});
    EXPECT_EQ(env.boat_x[0], x0);
    EXPECT_EQ(flt[0].lat, 0.0f);
    mnw.paused = 0;
}

TEST_F(AppFlying, ShipsTurnAwayFromLandAndRideTheSwell)
{
    set.draw_planes = 0;
    set.draw_ships = 1;
    net.use_ip[1] = 0;
    // the carrier on a cell of open water, land from two cells east
    const int i0 = 200, j0 = 180;
    for (int i = i0 - 10; i <= i0 + 10; ++i)
        for (int j = j0 - 10; j <= j0 + 10; ++j) landuse[i][j] = (i >= i0 + 2) ? 1 : 15;
    ASSERT_TRUE(poly_is_wet(i0, j0));
    ASSERT_TRUE(poly_is_wet(i0 + 1, j0));
    ASSERT_FALSE(poly_is_wet(i0 + 2, j0));
    auto place = [&](int b) {
        env.boat_x[b] = 0.5f * (planexyz[i0][j0][0] + planexyz[i0 + 1][j0 + 1][0]);
        env.boat_z[b] = 0.5f * (planexyz[i0][j0][2] + planexyz[i0 + 1][j0 + 1][2]);
        env.boat_y[b] = 0.0f;
        env.boat_vx[b] = env.boat_vz[b] = 0.0f;
    };
    place(0);
    place(1);
    env.boat_psi[0] = 90.0f;  // heading east, toward the land
    env.boat_psi[1] = 270.0f; // heading west, open water
    atm.wave_amp = 2.0f;
    mnw.prd = 0.01f;
    frame(false, false, false);  // finds the cells under the ships
    const float psi0 = env.boat_psi[0];
    frame(false, false, false);
    EXPECT_FLOAT_EQ(env.boat_R[0], 3.0f) << "0.2 x 15 m/s, a right turn";
    EXPECT_FLOAT_EQ(env.boat_R[1], 0.0f);
    EXPECT_NEAR(env.boat_psi[0] - psi0, 3.0f * 0.01f, 1e-4f);

    // swell: the frigate rolls 6 degrees at 1.5 rad/s, the carrier 3 at 0.7
    const float t_f = 0.5f * float(kq_pi) / 1.5f;
    mnw.net_time = t_f;
    frame(false, false, false);
    EXPECT_NEAR(env.boat_phi[1], 6.0f, 1e-3f);
    EXPECT_NEAR(env.boat_the[1], 3.0f, 1e-3f);
    mnw.net_time = t_f + 2.0f * float(kq_pi) / 1.5f;  // one period later (4.19 s)
    frame(false, false, false);
    EXPECT_NEAR(env.boat_phi[1], 6.0f, 1e-3f);
    const float t_c = 0.5f * float(kq_pi) / 0.7f;
    mnw.net_time = t_c;
    frame(false, false, false);
    EXPECT_NEAR(env.boat_phi[0], 3.0f, 1e-3f);
    EXPECT_NEAR(env.boat_the[0], 1.0f, 1e-3f);
    EXPECT_NEAR(2.0f * float(kq_pi) / 0.7f, 8.98f, 0.01f);

    // a ship outside the region is left alone
    env.boat_x[0] = 9.9e9f;
    env.boat_psi[0] = 10.0f;
    frame(false, false, false);
    EXPECT_EQ(env.boat_x[0], 9.9e9f);
    EXPECT_EQ(env.boat_psi[0], 10.0f);
    // replaying (an empty ring: nothing recalled): the frigate keeps its
    // place and heading
    std::memset(static_cast<void*>(&pat), 0, sizeof pat);
    set.replay_mode = 1;
    const float xf = env.boat_x[1], pf = env.boat_psi[1];
    frame(false, false, false);
    EXPECT_EQ(env.boat_x[1], xf);
    EXPECT_EQ(env.boat_psi[1], pf);
    set.replay_mode = 0;
    set.draw_ships = 0;
}
