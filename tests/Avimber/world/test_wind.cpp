// The wind at the aircraft: the once-a-second target from the wind layers,
// gusts, turbulence, thermals and ridge lift; microburst events; and the
// wind felt at the aircraft following the target with a one-second lag.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "GENWRLD.h"
#include "KQ_MATH_FUN.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

// The sounds the wind starts, watched.
static std::vector<int> played;
static void record_play(int en, int, float, float) { played.push_back(en); }

namespace {

constexpr float kt = 1852.0f / 3600.0f;  // knots to m/s
constexpr int ci = 10, cj = 10;          // the terrain cell under the aircraft

class Wind : public testing::Test {
protected:
    static void SetUpTestSuite() { snd_watch.play = record_play; }
    static void TearDownTestSuite() { snd_watch.play = nullptr; }
    void SetUp() override
    {
        init_con_constants();
        mnw.planet = 0;
        mnw.mag_var = 0.0f;
        mnw.prd = 0.05f;
        msc.time_run = 0.0f;
        wxm = wx_memory{};
        wxm.started = 1;
        std::memset(&atm, 0, sizeof atm);
        atm.altwnd[0] = 1000.0f;
        atm.altwnd[1] = 2000.0f;
        atm.altwnd[2] = 3000.0f;
        std::memset(static_cast<void*>(&flt[0]), 0, sizeof flt[0]);
        flt[0].i = ci;
        flt[0].j = cj;
        flt[0].cospsi = 1.0f;  // heading north
        pln[0].est_Vs = 35.0f;
        pln[0].warn1EQ = pln[0].warn2EQ = 0;
        set.snd_warnings = 0;
        flat_cell(0.0f, 0.0f);
        played.clear();
    }
    // The cell's east neighbour rises by dy_east over 100 m, its north one
    // by dy_north over 100 m.
    static void flat_cell(float dy_east, float dy_north)
    {
        const float P00[3] = {0, 0, 0}, P10[3] = {100, dy_east, 0}, P01[3] = {0, dy_north, -100};
        std::memcpy(planexyz[ci][cj], P00, sizeof P00);
        std::memcpy(planexyz[ci + 1][cj], P10, sizeof P10);
        std::memcpy(planexyz[ci][cj + 1], P01, sizeof P01);
    }
    static void at(float h_agl, float h_msl)
    {
        flt[0].y_agl = h_agl;
        flt[0].h = flt[0].y = h_msl;
    }
};

// ------------------------------------------------------------ the target
TEST_F(Wind, LayersInterpolateDirectionsAsPlainNumbers)
{
    // 350 and 10 degrees: halfway is 180, the wind from the south
    atm.wnddir[0] = 350.0f;
    atm.wnddir[1] = atm.wnddir[2] = 10.0f;
    for (int k = 0; k < 3; ++k) atm.wndspd[k] = 20.0f;
    at(1500.0f, 1500.0f);
    wx_wind_target();
    // air moving north: z (south) negative
    EXPECT_NEAR(wxm.target_x, 0.0f, 1e-3f);
    EXPECT_NEAR(wxm.target_z, -20.0f * kt, 1e-3f);
    EXPECT_NEAR(wxm.target_y, 0.0f, 1e-6f);

    // beyond the highest layer its values; below the lowest layer 0's; the
    // layer directions are magnetic: with 10 degrees variation the true
    // direction of a 100 degree magnetic wind is 90, from the east
    atm.wnddir[0] = 100.0f;
    atm.wndspd[0] = 10.0f;
    mnw.mag_var = 10.0f;
    at(500.0f, 500.0f);
    wx_wind_target();
    EXPECT_NEAR(wxm.target_x, -10.0f * kt, 1e-3f);
    EXPECT_NEAR(wxm.target_z, 0.0f, 1e-3f);
    at(9000.0f, 9000.0f);
    atm.wnddir[2] = 270.0f;
    atm.wndspd[2] = 40.0f;
    mnw.mag_var = 0.0f;
    wx_wind_target();
    EXPECT_NEAR(wxm.target_x, 40.0f * kt, 1e-3f);
}

// Largest size of each target component over many draws.
struct spread { float x = 0, y = 0, z = 0; };
spread draw_spread(int n)
{
    spread s;
    for (int k = 0; k < n; ++k) {
        wx_wind_target();
        s.x = fltmax2(s.x, fastfabs(wxm.target_x));
        s.y = fltmax2(s.y, fastfabs(wxm.target_y));
        s.z = fltmax2(s.z, fastfabs(wxm.target_z));
    }
    return s;
}

TEST_F(Wind, GustAmplitudesByHeightStallSpeedAndCloud)
{
    rand_reseed_for_tests(7);
    for (int k = 0; k < 3; ++k) atm.trblnc[k] = 1.0f;  // t = 1: 2 across, 4 up
    struct row { const char* name; float h, Vs, x, y; };
    const row rows[] = {
        {"on the ground: x and z halved, nothing up", 0.0f, 35.0f, 1.0f, 0.0f},
        {"at 100 m: full", 100.0f, 35.0f, 2.0f, 4.0f},
        {"slow wing at 100 m", 100.0f, 20.0f, 2.0f, 4.0f},
        {"fast wing: sqrt(35 / 140)", 100.0f, 140.0f, 1.0f, 2.0f},
        {"no stall speed shakes like 35 kt", 100.0f, 0.0f, 2.0f, 4.0f},
        {"negative stall speed likewise", 100.0f, -10.0f, 2.0f, 4.0f},
    };
    for (const row& r : rows) {
        pln[0].est_Vs = r.Vs;
        at(r.h, r.h);
        const spread s = draw_spread(4000);
        EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y)) << r.name;
        EXPECT_LE(s.x, r.x + 1e-4f) << r.name;
        EXPECT_GT(s.x, 0.95f * r.x) << r.name;
        EXPECT_LE(s.z, r.x + 1e-4f) << r.name;
        EXPECT_LE(s.y, r.y + 1e-4f) << r.name;
        EXPECT_GE(s.y, 0.95f * r.y) << r.name;
    }

    // near the top of the weather (layers up to 6000 m plus 2000) the gusts
    // fade to a tenth
    pln[0].est_Vs = 35.0f;
    at(100.0f, 7900.0f);
    EXPECT_NEAR(draw_spread(4000).x, 0.2f, 0.01f);

    // in a broken layer the turbulence is at least 2
    for (int k = 0; k < 3; ++k) atm.trblnc[k] = 0.5f;
    atm.cld_type[0] = 3;
    atm.base_h_MSL[0] = 50.0f;
    atm.tops_h_MSL[0] = 500.0f;
    at(100.0f, 100.0f);
    EXPECT_GT(draw_spread(4000).x, 3.8f);
    // no turbulence in any layer: the cloud adds none
    for (int k = 0; k < 3; ++k) atm.trblnc[k] = 0.0f;
    EXPECT_EQ(draw_spread(100).x, 0.0f);
}

TEST_F(Wind, ThunderstormsAddFiftyTimesTheirStrengthOnEveryAxis)
{
    rand_reseed_for_tests(8);
    atm.tstm_near = 0.1f;
    at(100.0f, 100.0f);
    const spread s = draw_spread(4000);
    EXPECT_NEAR(s.x, 5.0f, 0.1f);
    EXPECT_NEAR(s.y, 5.0f, 0.1f);
    EXPECT_NEAR(s.z, 5.0f, 0.1f);
}

TEST_F(Wind, ThermalsAndRidgeLift)
{
    // a west wind of 10 m/s up a 10 % slope: 1 m/s at the ground, half at
    // 500 m, none from 1000 m
    atm.wnddir[0] = atm.wnddir[1] = atm.wnddir[2] = 270.0f;
    for (int k = 0; k < 3; ++k) atm.wndspd[k] = 10.0f / kt;
    atm.altwnd[0] = atm.altwnd[1] = atm.altwnd[2] = 5000.0f;
    flat_cell(10.0f, 0.0f);
    for (auto [h, vy] : {std::pair{0.0f, 1.0f}, {500.0f, 0.5f}, {1000.0f, 0.0f}, {2000.0f, 0.0f}}) {
        at(h, h);
        wx_wind_target();
        EXPECT_NEAR(wxm.target_y, vy, 1e-3f) << h;
    }
    // a slope steeper than 1 counts as 1; a north wind down a rise to the north
    flat_cell(300.0f, 0.0f);
    at(0.0f, 0.0f);
    wx_wind_target();
    EXPECT_NEAR(wxm.target_y, 10.0f, 1e-3f);
    flat_cell(0.0f, 10.0f);
    atm.wnddir[0] = 0.0f;
    wx_wind_target();
    EXPECT_NEAR(wxm.target_y, -1.0f, 1e-3f);

    // a thermal in every cell: none on the ground, full from 100 m to 500 m
    // below its top, nothing from 500 m above it
    flat_cell(0.0f, 0.0f);
    for (int k = 0; k < 3; ++k) atm.wndspd[k] = 0.0f;
    atm.therm_rat = 1.0f;
    atm.therm_vvi = 1000.0f;
    atm.therm_alt = 5000.0f;  // ft: 1524 m
    const float th = flt_seedrand(0.5f, 1.5f, ci + cj) * 1000.0f * 0.3048f / 60.0f;
    const float T = 5000.0f * 0.3048f;
    for (auto [h, share] : {std::pair{0.0f, 0.0f}, {50.0f, 0.5f}, {100.0f, 1.0f}, {T - 500.0f, 1.0f},
                            {T, 0.5f}, {T + 500.0f, 0.0f}}) {
        at(h, h);
        wx_wind_target();
        EXPECT_NEAR(wxm.target_y, share * th, 2e-3f) << h;
    }
    atm.therm_rat = 0.0f;
    at(100.0f, 100.0f);
    wx_wind_target();
    EXPECT_EQ(wxm.target_y, 0.0f);
}

TEST_F(Wind, AnAircraftOutsideTheGridReadsTheEdgeCell)
{
    for (auto [i, j] : {std::pair{-5, -5}, {100000, 100000}, {regn_imax[0], regn_jmax[0]}}) {
        flt[0].i = i;
        flt[0].j = j;
        at(100.0f, 100.0f);
        wx_wind_target();
        EXPECT_TRUE(std::isfinite(wxm.target_y)) << i;
    }
}

// ------------------------------------------------------------ the lag
TEST_F(Wind, TheWindFollowsItsTargetWithAOneSecondLag)
{
    wxm.target_x = 10.0f;
    wxm.target_z = -10.0f;
    wxm.target_y = 2.0f;
    mnw.prd = 0.01f;
    for (int k = 0; k < 100; ++k) wx_wind_at_acft();
    EXPECT_NEAR(atm.wind_vx / 10.0f, 1.0 - std::exp(-1.0), 0.01);
    EXPECT_NEAR(atm.wind_vy / 2.0f, 1.0 - std::exp(-1.0), 0.01);
    EXPECT_EQ(atm.shear_on, 0);

    // direction and speed at the aircraft: magnetic, not wrapped again
    mnw.prd = 1.0f;
    mnw.mag_var = 12.0f;
    const float d = 355.0f * float(kq_degtorad);
    wxm.target_x = -20.0f * std::sin(d);
    wxm.target_z = 20.0f * std::cos(d);
    wx_wind_at_acft();
    EXPECT_NEAR(atm.wnddir_now, 367.0f, 1e-2f);
    EXPECT_NEAR(atm.wndspd_now, 20.0f / kt, 1e-2f);
}

// ------------------------------------------------------------ microbursts
TEST_F(Wind, MicroburstShapesByKind)
{
    // heading east: a headwind blows west (negative x)
    flt[0].sinpsi = 1.0f;
    flt[0].cospsi = 0.0f;
    mnw.prd = 1.0f;  // the wind takes the shear at once
    struct row { int type; float f, x, y; };
    const row rows[] = {
        {1, 0.5f, -30.0f, 0.0f}, {2, 0.5f, 30.0f, 0.0f}, {3, 0.25f, -30.0f, -5.0f}, {3, 0.5f, 0.0f, -10.0f},
        {3, 0.75f, 30.0f, -5.0f},
    };
    for (const row& r : rows) {
        wxm.shear_type = r.type;
        wxm.shear_strt_time = 100.0f;
        wxm.shear_stop_time = 120.0f;
        wxm.shear_speed = 30.0f;
        wxm.shear_vertv = 10.0f;
        msc.time_run = 100.0f + 20.0f * r.f;
        wx_wind_at_acft();
        EXPECT_EQ(atm.shear_on, 1) << r.type;
        EXPECT_NEAR(atm.wind_vx, r.x, 1e-3f) << r.type << " " << r.f;
        EXPECT_NEAR(atm.wind_vy, r.y, 1e-3f) << r.type << " " << r.f;
        EXPECT_NEAR(atm.wind_vz, 0.0f, 1e-3f) << r.type << " " << r.f;
    }
    // past its end the event is over
    msc.time_run = 120.5f;
    wx_wind_at_acft();
    EXPECT_EQ(wxm.shear_type, 0);
}

TEST_F(Wind, MicroburstsComeOncePerMinuteLowDownAndNeverHigher)
{
    rand_reseed_for_tests(39);
    atm.mburst_rat = 1.0f;
    pln[0].warn1EQ = 1;
    set.snd_warnings = 1;
    at(100.0f, 100.0f);
    const float prd = 0.05f;
    mnw.prd = prd;
    int events = 0;
    double busy = 0.0;
    for (int k = 0; k < int(3600.0f / prd); ++k) {
        const int before = wxm.shear_type;
        wx_wind_at_acft();
        if (before == 0 && atm.shear_on) ++events;
        if (atm.shear_on) busy += prd;
        msc.time_run += prd;
    }
    // a mean wait of 60 s and a mean event of 15 s: 48 in an hour
    EXPECT_GE(events, 33);
    EXPECT_LE(events, 63);
    EXPECT_NEAR(busy / events, 15.0, 2.0);
    EXPECT_EQ(int(played.size()), events);
    for (int b : played) EXPECT_EQ(b, 29);

    // without warning equipment no sound
    pln[0].warn1EQ = 0;
    played.clear();
    for (int k = 0; k < int(600.0f / prd); ++k, msc.time_run += prd) wx_wind_at_acft();
    EXPECT_TRUE(played.empty());

    // above 300 m none starts, but a running one goes on to its end
    while (!atm.shear_on) {
        wx_wind_at_acft();
        msc.time_run += prd;
    }
    at(400.0f, 400.0f);
    const float stop = wxm.shear_stop_time;
    while (msc.time_run <= stop) {
        wx_wind_at_acft();
        EXPECT_EQ(atm.shear_on, 1);
        msc.time_run += prd;
    }
    int later = 0;
    for (int k = 0; k < int(600.0f / prd); ++k, msc.time_run += prd) {
        wx_wind_at_acft();
        later += atm.shear_on;
    }
    EXPECT_LE(later, 1);  // at most the closing step of the running one
    EXPECT_EQ(wxm.shear_type, 0);

    // no microburst rate: none
    atm.mburst_rat = 0.0f;
    at(100.0f, 100.0f);
    for (int k = 0; k < int(600.0f / prd); ++k, msc.time_run += prd) {
        wx_wind_at_acft();
        ASSERT_EQ(atm.shear_on, 0);
    }
}

}  // namespace
