// The world step's order and gates, clocks, logbook times, landings and
// cross-country time, the frame-rate guard with its warning, the ships'
// landing aids and the data outputs' rates. The step keeps its memory for
// the whole run, so the tests of this program follow one another as one
// run: none of them lands except the landing test.
//
// Own test program: its recorder replaces in_out_dat.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "INITGEN.h"
#include "KQ_GEO.h"
#include "KQ_MATH_FUN.h"
#include "world_fixture.h"

using namespace world_fixture;

// What the step hands to the subsystems that come later, recorded.
namespace {
int motion_calls = 0;
struct out_call { int32_t mode, item, n; };
std::vector<out_call> out_calls;
}  // namespace

void in_out_dat(int32_t mode, int32_t item, int32_t n) { out_calls.push_back({mode, item, n}); }

namespace {

// The motion platform's packet: one per call of motion_platform.
void count_motion(const char* label, int32_t, const char*, int32_t, int32_t ip_index)
{
    if (ip_index == 11 && (std::strncmp(label, "MOTI", 4) == 0 || std::strncmp(label, "CORB", 4) == 0)) ++motion_calls;
}

class WorldStep : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        net_send_watch = count_motion;
        quiet_world();
        load_trainer();
    }
    static void TearDownTestSuite() { net_send_watch = nullptr; }
    void SetUp() override
    {
        quiet_world();
        flying_state();
        msc.time_flt = 100.0f;
        msc.timer_on = 0;
        out_calls.clear();
    }
};

// First in the run: the step has seen no ground contact before.
TEST_F(WorldStep, LandingsAndCrossCountryTime)
{
    apt_wrl_max = 1;
    std::memcpy(apt_id[0], "KAAA", 5);
    std::memcpy(apt_id[1], "KBBB", 5);
    msc.log_num = 3;
    msc.time_run = 30.0f;
    flt[0].onground_any = 1;
    msc.loc_apt_wrl = 0;
    step(1.0f);  // the run's first step: on the ground
    auto fly = [](float seconds) {
        flt[0].onground_any = 0;
        for (int k = 0; k < int(seconds); ++k) step(1.0f);
        flt[0].onground_any = 1;
        step(1.0f);
    };
    // the first touchdown, within the run's first minute: not counted; it records the airport
    fly(10.0f);
    EXPECT_EQ(msc.log_ldg[3], 0);
    EXPECT_EQ(msc.log_xct[3], 0.0f);
    // the first counted landing, back at A
    fly(600.0f);
    EXPECT_EQ(msc.log_ldg[3], 1);
    EXPECT_STREQ(msc.log_arr[3], "KAAA");
    EXPECT_EQ(msc.log_xct[3], 0.0f);
    // a bounce 30 s later at B: not counted, but credits the trip
    msc.loc_apt_wrl = 1;
    fly(29.0f);
    EXPECT_EQ(msc.log_ldg[3], 1);
    EXPECT_STREQ(msc.log_arr[3], "KAAA");
    EXPECT_NEAR(msc.log_xct[3], 639.0f / 3600.0f, 1e-5f);
    // back to A after 300 s: counted and credited; then a local flight at A: nothing
    msc.loc_apt_wrl = 0;
    fly(300.0f);
    EXPECT_EQ(msc.log_ldg[3], 2);
    EXPECT_STREQ(msc.log_arr[3], "KAAA");
    EXPECT_NEAR(msc.log_xct[3], 939.0f / 3600.0f, 1e-5f);
    fly(400.0f);
    EXPECT_EQ(msc.log_ldg[3], 3);
    EXPECT_NEAR(msc.log_xct[3], 939.0f / 3600.0f, 1e-5f);
    // then to B: the local flight counts with it
    msc.loc_apt_wrl = 1;
    fly(200.0f);
    EXPECT_EQ(msc.log_ldg[3], 4);
    EXPECT_STREQ(msc.log_arr[3], "KBBB");
    EXPECT_NEAR(msc.log_xct[3], (939.0f + 600.0f) / 3600.0f, 1e-5f);
    // an airport outside the table: the landing counts, the arrival stays
    msc.loc_apt_wrl = 99999;
    fly(100.0f);
    EXPECT_EQ(msc.log_ldg[3], 5);
    EXPECT_STREQ(msc.log_arr[3], "KBBB");
    msc.loc_apt_wrl = 0;
    flt[0].onground_any = 0;
}

TEST_F(WorldStep, GatesOfTheSections)
{
    // a countdown and a cloud with icing
    flt[0].fail_stat[5] = 2;
    flt[0].fail_tm_v[5] = 0.0001f;
    atm.temp_sea_C = -10.0f;
    flt[0].y = flt[0].h = 0.0f;
    atm.cld_type[0] = 4;
    atm.base_h_MSL[0] = -100.0f;
    atm.tops_h_MSL[0] = 100.0f;
    const float zulu = msc.time_zulu;
    // between ticks: countdowns, clocks and air data run; triggers and ice wait
    for (int k = 0; k < 5; ++k) step(0.05f);
    EXPECT_NEAR(flt[0].fail_tm_v[5], 0.0001f - 5 * 0.05f / 60.0f, 1e-6f);
    EXPECT_EQ(flt[0].fail_stat[5], 2);
    EXPECT_EQ(flt[0].frm_ice, 0.0f);
    EXPECT_NEAR(msc.time_zulu, zulu + 0.25f, 1e-3f);
    EXPECT_NEAR(flt[0].temp_amb_C, -10.0f, 1e-4f);
    flt[0].y = 2000.0f;
    step(0.05f);
    EXPECT_NEAR(flt[0].temp_amb_C, -10.0f - 2000.0f * 71.5f / 11019.0f, 1e-3f);
    // the 1 Hz tick: the trigger and the ice
    flt[0].y = 0.0f;
    step(0.05f, true);
    EXPECT_EQ(flt[0].fail_stat[5], 6);
    EXPECT_NEAR(flt[0].frm_ice, 0.005f - 0.001f, 1e-6f);
    step(0.05f, false, true, true);
    EXPECT_NEAR(flt[0].frm_ice, 0.004f, 1e-6f);
}

TEST_F(WorldStep, DayOfYearRollsAtLocalMidnight)
{
    flt[0].lon = 0.0f;
    msc.day_of_year = 359;
    msc.time_zulu = 86399.5f;
    step(0.05f);  // local 86399.55
    for (int k = 0; k < 9; ++k) step(0.05f);
    EXPECT_EQ(msc.day_of_year, 359);
    step(0.05f);  // past midnight
    EXPECT_LT(msc.time_loc, 1.0f);
    EXPECT_EQ(msc.day_of_year, 0);
    // the clock run back across midnight
    msc.time_zulu = 86399.5f - 0.05f;
    step(0.05f);
    EXPECT_EQ(msc.day_of_year, 359);
    // a time-zone boundary moves the local time by an hour, not the day
    msc.time_zulu = 40000.0f;
    flt[0].lon = 7.4f;
    step(0.05f);
    flt[0].lon = 7.6f;
    step(0.05f);
    EXPECT_NEAR(msc.time_loc, 40000.1f + 3600.0f, 0.01f);
    EXPECT_EQ(msc.day_of_year, 359);
}

TEST_F(WorldStep, StopwatchZuluAndLocalTime)
{
    msc.timer_on = 1;
    msc.timer_time = 3599.98f;
    step(0.05f);
    EXPECT_NEAR(msc.timer_time, 0.03f, 1e-3f);
    msc.timer_on = 0;
    step(0.05f);
    EXPECT_NEAR(msc.timer_time, 0.03f, 1e-3f);

    struct row { float lon, zulu, local; };
    const row rows[] = {
        {0.0f, 36000.0f, 36000.0f},         {-122.0f, 36000.0f, 36000.0f - 8 * 3600.0f},
        {7.5f, 36000.0f, 39600.0f},          {-7.5f, 36000.0f, 32400.0f},  // half an hour rounds away from 0
        {150.0f, 80000.0f, 80000.0f + 36000.0f - 86400.0f}, {-179.0f, 3600.0f, 3600.0f - 12 * 3600.0f + 86400.0f},
    };
    for (const row& r : rows) {
        flt[0].lon = r.lon;
        msc.time_zulu = r.zulu - 0.05f;
        step(0.05f);
        EXPECT_NEAR(msc.time_zulu, r.zulu, 0.01f) << r.lon;
        EXPECT_NEAR(msc.time_loc, r.local, 0.01f) << r.lon;
    }
    msc.time_zulu = 86399.99f;
    step(0.05f);
    EXPECT_NEAR(msc.time_zulu, 0.04f, 0.01f);
}

TEST_F(WorldStep, LogbookTimes)
{
    msc.log_num = 7;
    const float h = 0.05f / 3600.0f;
    struct row { float hour, vis_nm; bool night, instrument; };
    const row rows[] = {
        {12.0f, 10.0f, false, false}, {19.0f, 10.0f, false, false}, {19.01f, 10.0f, true, false},
        {5.0f, 10.0f, false, false},  {4.99f, 10.0f, true, false},  {12.0f, 3.0f, false, false},
        {12.0f, 2.99f, false, true},  {23.0f, 0.5f, true, true},
    };
    for (const row& r : rows) {
        const float ngt = msc.log_ngt[7], ins = msc.log_ins[7], tot = msc.log_tot[7];
        msc.time_loc = r.hour * 3600.0f;
        atm.vis_eff = r.vis_nm * con.nmtomtrs;
        step(0.05f);
        EXPECT_NEAR(msc.log_ngt[7] - ngt, r.night ? h : 0.0f, 1e-9f) << r.hour;
        EXPECT_NEAR(msc.log_ins[7] - ins, r.instrument ? h : 0.0f, 1e-9f) << r.vis_nm;
        EXPECT_NEAR(msc.log_tot[7] - tot, h, 1e-9f);
    }
    EXPECT_EQ(msc.log_tot[6], 0.0f);
    // the entry is asked for during the flight's first second only: each
    // call starts entry 7 afresh (it holds less than 0.05 h), so after the
    // 20th step it counts the last ten steps and its own
    msc.time_flt = 0.0f;
    for (int k = 0; k < 30; ++k) step(0.05f);
    EXPECT_EQ(msc.log_num, 7);
    EXPECT_NEAR(msc.log_tot[7], 11.0f * h, 1e-9f);
    // an entry index outside the logbook books nothing and breaks nothing
    msc.log_num = MSC_LOG_DIM;
    step(0.05f);
    msc.log_num = -1;
    step(0.05f);
}

TEST_F(WorldStep, FrameRateGuardWarnsOnce)
{
    mnw.prd_max = 0.08f;  // slow above 0.068 s, fast below 0.0578 s
    atm.vis_frm_rat = 1.0f;
    // slow steps between ticks count nothing; each slow tick takes 4 %
    for (int k = 0; k < 30; ++k) step(0.07f);
    EXPECT_EQ(atm.vis_frm_rat, 1.0f);
    const std::streamoff before = log_size();
    for (int k = 0; k < 5; ++k) step(0.07f, true);
    EXPECT_NEAR(atm.vis_frm_rat, std::pow(0.96f, 5), 1e-5f);
    // a menu open or a storm cloud around the aircraft: no counting
    mnw.menu_up = 3;
    step(0.07f, true);
    mnw.menu_up = -1;
    atm.cld_type[1] = 4;
    atm.base_h_MSL[1] = 0.0f;
    atm.tops_h_MSL[1] = 5000.0f;
    step(0.07f, true);
    atm.cld_type[1] = 0;
    EXPECT_NEAR(atm.vis_frm_rat, std::pow(0.96f, 5), 1e-5f);
    // a follower station keeps its visibility
    net.use_ip[7] = 1;
    step(0.07f, true);
    net.use_ip[7] = 0;
    EXPECT_NEAR(atm.vis_frm_rat, std::pow(0.96f, 5), 1e-5f);
    // 11 slow ticks in a row, the warning setting off: no warning
    for (int k = 0; k < 6; ++k) step(0.07f, true);
    EXPECT_TRUE(log_lines_from(before).empty());
    // on: shown at once, four lines, and only once in the run
    set.warn_framerate = 1;
    step(0.07f);
    for (int k = 0; k < 15; ++k) step(0.07f, true);
    const std::vector<std::string> lines = log_lines_from(before);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "Warning: The simulator is running too slow for smooth animation and accurate flight dynamics. You "
              "should lower the graphics load in the 'Set Rendering Options' window.");
    EXPECT_EQ(lines[1],
              "The simulator will maintain smooth animation by reducing the visibility, allowing a higher frame rate "
              "for smoother animation.");
    EXPECT_EQ(lines[2],
              "Remember, it is possible to set the visibility too high for almost ANY CPU... this insures that you "
              "can ask for all the visibility that YOUR CPU can handle!");
    EXPECT_EQ(lines[3],
              "To avoid this warning again, reduce the visibility, or go to the 'Warnings' item in the 'Settings' "
              "menu.");
    // fast again: the visibility comes back 2 % a tick up to 0.99
    const float low = atm.vis_frm_rat;
    step(0.05f, true);
    EXPECT_NEAR(atm.vis_frm_rat, low * 1.02f, 1e-6f);
    atm.vis_frm_rat = 0.995f;
    step(0.05f, true);
    EXPECT_EQ(atm.vis_frm_rat, 0.995f);
    // between the limits: neither
    atm.vis_frm_rat = 0.5f;
    step(0.06f, true);
    EXPECT_EQ(atm.vis_frm_rat, 0.5f);
}

TEST_F(WorldStep, ShipsLandingAids)
{
    env.lat_ref = 34.0f;
    env.lon_ref = -118.0f;
    carr_lxyz[30][0] = 12.0f;
    carr_lxyz[30][1] = 20.0f;
    carr_lxyz[30][2] = -80.0f;
    env.boat_x[0] = 1000.0f;
    env.boat_y[0] = 0.0f;
    env.boat_z[0] = -2000.0f;
    env.boat_psi[0] = 3.0f;
    env.boat_x[1] = -500.0f;
    env.boat_y[1] = 0.0f;
    env.boat_z[1] = 700.0f;
    env.boat_psi[1] = 90.0f;
    con.view_xyz[0] = 1100.0f;
    con.view_xyz[1] = 50.0f;
    con.view_xyz[2] = -1900.0f;
    step(0.05f);
    EXPECT_NEAR(atc.carr_dxyz[0], 100.0f, 1e-3f);
    EXPECT_NEAR(atc.carr_dxyz[1], 33.0f, 1e-3f);
    EXPECT_NEAR(atc.carr_dxyz[2], 100.0f, 1e-3f);

    const double c = std::cos(3.0 * kq_degtorad), s = std::sin(3.0 * kq_degtorad);
    const double P[3] = {1000.0 + c * 12.0 - s * -80.0, 20.0, -2000.0 + c * -80.0 + s * 12.0};
    const double F[3] = {-500.0 - 55.0, 7.0, 700.0 + 0.0};
    float plat, plon, ph, flat, flon, fh;
    latlonel_with_xyz(&plat, &plon, &ph, P[0], P[1], P[2]);
    latlonel_with_xyz(&flat, &flon, &fh, F[0], F[1], F[2]);
    struct row { int n; int type, frq; float hdng; const char* name; float lat, lon, h; };
    const row rows[] = {
        {0, 4, 10800, 355.0f, "USS Enterprise", plat, plon, ph},
        {1, 6, 10800, 400355.0f, "USS Enterprise", plat, plon, ph},
        {2, 4, 10810, 90.0f, "USS Corvane", flat, flon, fh},
        {3, 6, 10810, 400090.0f, "USS Corvane", flat, flon, fh},
    };
    for (const row& r : rows) {
        EXPECT_EQ(nav_type[r.n], r.type) << r.n;
        EXPECT_EQ(nav_frq[r.n], r.frq) << r.n;
        EXPECT_NEAR(nav_hdng[r.n], r.hdng, 0.01f) << r.n;
        EXPECT_EQ(nav_inreg[r.n], 1) << r.n;
        EXPECT_STREQ(nav_id[r.n], "----");
        EXPECT_STREQ(nav_name[r.n], r.name);
        EXPECT_NEAR(nav_lat[r.n], r.lat, 2e-5f) << r.n;
        EXPECT_NEAR(nav_lon[r.n], r.lon, 2e-5f) << r.n;
        EXPECT_NEAR(nav_h[r.n], r.h, 0.01f) << r.n;
    }
    // the frigate's aid 55 m astern and 7 m up, seen in the local frame
    float x, y, z;
    xyz_with_latlonel(&x, &y, &z, nav_lat[2], nav_lon[2], nav_h[2]);
    EXPECT_NEAR(x, -555.0f, 0.5f);
    EXPECT_NEAR(z, 700.0f, 0.5f);
}

TEST_F(WorldStep, OutputRates)
{
    net.use_ip[11] = 1;
    struct row { float rate; int sends; };
    // 10 s of 0.05 s steps
    const row rows[] = {{0.0f, 10}, {1.0f, 10}, {5.0f, 50}, {20.0f, 200}, {100.0f, 200}};
    for (const row& r : rows) {
        set.dat_net_rate = r.rate;
        step(0.05f);
        motion_calls = 0;
        for (int k = 0; k < 200; ++k) step(0.05f);
        EXPECT_NEAR(motion_calls, r.sends, 1) << r.rate;
    }
    // no item selected for UDP: the socket is left alone
    EXPECT_EQ(g_inited, 0);
    EXPECT_TRUE(out_calls.empty());
    net.use_ip[11] = 0;
    motion_calls = 0;
    step(0.05f);
    EXPECT_EQ(motion_calls, 0);

    // file items on the 10 Hz tick, in item order, one line each; graph
    // items on the 20 Hz tick, numbered from 0
    set.dat_to_file[7] = set.dat_to_file[3] = 1;
    set.dat_to_graph[50] = set.dat_to_graph[4] = set.dat_to_graph[199] = 1;
    step(0.05f);
    EXPECT_TRUE(out_calls.empty());
    step(0.05f, false, true, false);
    EXPECT_TRUE(out_calls.empty());  // the file is off
    set.dat_file_on = 1;
    dat.flush();
    const std::string before = testkit::get_file("Data.out");
    step(0.05f, false, true, false);
    step(0.05f, false, false, true);
    dat.flush();
    ASSERT_EQ(out_calls.size(), 5u);
    const out_call want[5] = {{2, 3, 0}, {2, 7, 0}, {3, 4, 0}, {3, 50, 1}, {3, 199, 2}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(out_calls[k].mode, want[k].mode) << k;
        EXPECT_EQ(out_calls[k].item, want[k].item) << k;
        EXPECT_EQ(out_calls[k].n, want[k].n) << k;
    }
    EXPECT_EQ(testkit::get_file("Data.out"), before + "\n");
    set.dat_file_on = 0;
}

}  // namespace
