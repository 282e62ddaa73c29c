// KSBD's airport in the simulator brought up in this process: the airports
// layer drawn at night from a 3 nm final of runway 06 (strips, signs, socks,
// light points; goal under 1.5 ms a frame under the software renderer), and
// the runway geometry and lights of every local airport built as the region
// load builds them, in ms. Needs a display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>

#include "Avimber/sim_harness.h"
#include "INITPLN.h"
#include "KQ_BITMAP.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"

namespace {

bool on_final_at_night()
{
    static int state = 0;
    if (state != 0) return state > 0;
    state = -1;
    if (!sim_harness::start()) return false;
    atm.use_real_wx = 0;
    atm.cld_type[0] = atm.cld_type[1] = 0;
    msc.use_sys_clock = 0;
    msc.day_of_year = 172;
    msc.time_zulu = std::fmod(0.0f - flt[0].lon / 15.0f + 48.0f, 24.0f) * 3600.0f;
    init_flt_0(208, 202);
    sim_harness::frames(3);
    state = 1;
    return true;
}

void BM_plot_airports_night_final(benchmark::State& state)
{
    if (!on_final_at_night()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        plot_airports();
        glFinish();
    }
    state.SetLabel("KSBD at night from a 3 nm final; goal under 1.5 ms");
}

void BM_runway_tables_at_load(benchmark::State& state)
{
    if (!on_final_at_night()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        ram.runway_polys_used = ram.runway_lights_used = -1;
        for (int k = 0; k <= apt_lcl_max; ++k) {
            const int a = apt_lcl_to_wrl[k];
            for (int r = apt_lo_ind[a]; r <= apt_hi_ind[a]; ++r)
                if (rwy_geo_ind[r] >= 0) set_up_runway_geo(a, r, rwy_geo_ind[r], &ram.runway_polys_used);
            for (int r = apt_lo_ind[a]; r <= apt_hi_ind[a]; ++r)
                if (rwy_geo_ind[r] >= 0) set_up_runway_lit(a, r, rwy_geo_ind[r], &ram.runway_lights_used);
        }
    }
    state.counters["pieces"] = ram.runway_polys_used + 1;
    state.counters["lights"] = ram.runway_lights_used + 1;
    state.SetLabel("geometry and lights of the region's airports");
}

}  // namespace

BENCHMARK(BM_plot_airports_night_final)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_runway_tables_at_load)->Unit(benchmark::kMillisecond);
