// The weather, wind and radio sections of the world step for the user's
// aircraft: (1) one step of everything but the tuning, with the once-a-
// second wind target and lightning drawn in every call as well, real
// weather approaching its report, the weather drifting, a storm cloud
// around the aircraft, two navigation radios on an ILS and a VOR, the GPS
// and a DME; (2) one 1 Hz tuning tick of all six radios, the flight-plan
// leg and the GPS over a full table of 25000 navaids spread over 20 by 20
// degrees around the aircraft.
#include <benchmark/benchmark.h>

#include <utility>

#include <cstring>

#include "Avimber/navaid_fixture.h"
#include "Avimber/world_fixture.h"
#include "GENWRLD.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_scene.h"

namespace {

constexpr float lat0 = 34.5f, lon0 = -116.5f;

void fill_navaids()
{
    static const int types[6] = {2, 3, 4, 5, 6, 12};
    rand_reseed_for_tests(25000);
    for (int n = 4; n < NAV_WRL_DIM; ++n) {
        nav_type[n] = types[n % 6];
        nav_lat[n] = lat0 + fltrand(-10.0f, 10.0f);
        nav_lon[n] = lon0 + fltrand(-10.0f, 10.0f);
        nav_h[n] = 300.0f;
        nav_frq[n] = nav_type[n] == 2 ? intrand(190, 535) : 10800 + 5 * intrand(0, 199);
        nav_hdng[n] = nav_type[n] == 6 ? 300000.0f + float(intrand(0, 359)) : float(intrand(0, 359));
        std::memcpy(nav_id[n], "QBNC", 5);
    }
    nav_wrl_max = NAV_WRL_DIM - 1;
    // an ILS and a VOR with DME near the aircraft
    const struct { int type, frq; float lat, hdng; } near[4] = {
        {4, 11100, 34.6f, 0.0f}, {6, 11100, 34.52f, 300000.0f}, {3, 11420, 34.55f, 0.0f}, {12, 11420, 34.55f, 0.0f}};
    for (int k = 0; k < 4; ++k) {
        nav_type[4 + k] = near[k].type;
        nav_frq[4 + k] = near[k].frq;
        nav_lat[4 + k] = near[k].lat;
        nav_lon[4 + k] = lon0;
        nav_hdng[4 + k] = near[k].hdng;
    }
}

void set_up()
{
    world_fixture::quiet_world();
    navaid_fixture::region();
    world_fixture::flying_state();
    navaid_fixture::region();
    navaid_fixture::place(34.45f, lon0, 400.0f, 0.0f);
    flt[0].vh_ind = -3.0f;
    pln[0].num_engines = 1;
    pln[0].est_Vs = 50.0f;
    pln[0].warn1EQ = 0;
    set.battery_on = set.avionics_on = 1;
    fill_navaids();
    std::memset(&nav, 0, sizeof nav);
    nav.rad_freq[0] = 11100;
    nav.rad_freq[1] = 11420;
    nav.rad_freq[2] = 350;
    nav.rad_freq[3] = 400;
    nav.rad_freq[5] = 11420;
    nav.gps_dest_type = 3;
    nav.gps_dest_index = 6;
    mnw.lox = -140000.0f;
    mnw.hix = 140000.0f;
    mnw.loz = -110000.0f;
    mnw.hiz = 110000.0f;
    for (auto& col : wxr)
        for (float& w : col) w = 0.5f;
    atm.use_real_wx = 1;
    atm.has_real_wx = 1;
    atm.metar_time = 9.9e9f;
    atm.change_rat = 0.5f;
    atm.tstm = 0.6f;
    atm.temp_sea_C = 20.0f;
    atm.cld_type[0] = 4;
    atm.base_h_MSL[0] = 200.0f;
    atm.tops_h_MSL[0] = 3000.0f;
    atm.mburst_rat = 0.5f;
    atm.therm_rat = 0.3f;
    for (int k = 0; k < 3; ++k) {
        atm.altwnd[k] = 1000.0f * float(k + 1);
        atm.wndspd[k] = 20.0f;
        atm.trblnc[k] = 1.0f;
    }
    wxm = wx_memory{};
    radm = radio_memory{};
    wx_real_weather();  // takes the square of the aircraft (no report here)
    atm.has_real_wx = 1;  // then approaches the targets it holds
    atm.metar_time = 9.9e9f;
    rad_tune();
}

void BM_wx_radio_step(benchmark::State& state)
{
    set_up();
    mnw.prd = 1.0f / 60.0f;
    for (auto _ : state) {
        wx_real_weather();
        wx_drift();
        wx_wind_target();
        wx_wind_at_acft();
        wx_storm_near();
        wx_lightning();
        wx_flash();
        rad_deviations();
        rad_bearings_dme();
        msc.time_run += mnw.prd;
        mnw.elapsed_time += mnw.prd;
        benchmark::DoNotOptimize(std::as_const(atm.wind_vx));
        benchmark::DoNotOptimize(std::as_const(nav.hdef_dot[0]));
    }
    state.SetLabel("sections 6 to 15 without the tuning; goal under 20 us");
}

void BM_rad_tune_25000(benchmark::State& state)
{
    set_up();
    for (auto _ : state) {
        rad_tune();
        benchmark::DoNotOptimize(std::as_const(nav.rad_type[0]));
    }
    state.SetLabel("one 1 Hz tuning tick, 25000 navaids; goal under 3 ms");
}

}  // namespace

BENCHMARK(BM_wx_radio_step)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_rad_tune_25000)->Unit(benchmark::kMillisecond);
