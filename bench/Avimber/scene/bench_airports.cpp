// KSBD's airport in the simulator brought up in this process: the airports
// layer drawn per frame after what the frame draws before it (untimed: the
// window cleared, the camera, the sky, the pavement's depth where the view
// lays it, the terrain), finished on the display. At night from a 3 nm
// final of runway 06 (strips, signs, socks, light points; goal under
// 1.5 ms a frame under the software renderer), and as a user sees it in
// the chase view at noon on the runway, beside the airports layer timed in
// the running program (chase_noon.h). And the runway geometry and lights of
// every local airport built as the region load builds them, in ms. Needs a
// display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>

#include "INITPLN.h"
#include "KQ_BITMAP.h"
#include "KQ_MAP_TEX.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "chase_noon.h"

namespace {

bool on_final_at_night()
{
    static int state = 0;
    if (state != 0) return state > 0;
    state = -1;
    if (!chase_noon::started()) return false;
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

// The airports layer per frame after the frame's layers before it; the
// mean ms per frame.
program_layers::layer_time time_airports(benchmark::State& state)
{
    return program_layers::time_layer(
        state,
        [] {
            const scn_frame_flags f = chase_noon::open_frame();
            if (f.vis_atmostuff && f.vis_ground) chase_noon::terrain_layer();
        },
        plot_airports);
}

// The night final in the running program: the trainer start at local
// midnight of the same day without clouds, and the 3 nm final of runway 06
// picked from the Location menu (Visual Approach to Runway, KSBD, Rwy 06)
// at frame 20.
const program_layers::layers& program_night_final()
{
    static program_layers::layers l;
    static bool done = false;
    if (done) return l;
    done = true;
    const std::string dir = chase_noon::folder() + "/program_night_final";
    const float midnight = std::fmod(0.0f - flt[0].lon / 15.0f + 48.0f, 24.0f) * 3600.0f;
    const std::string prefs =
        trainer_start::write(dir + "/prefs", midnight, trainer_start::k_acf_path, trainer_start::k_acf_name, 0, 1200, [] {
            msc.day_of_year = 172;
            atm.use_real_wx = 0;
            atm.cld_type[0] = atm.cld_type[1] = 0;
        });
    if (prefs.empty()) return l;
    l = program_layers::run(std::string(QUENMARK_PROGRAM_FOLDER) + "Avimber", dir, prefs,
                            "10 move 80 760\n12 click 80 760\n16 move 150 694\n18 click 150 694\n22 click 150 694\n"
                            "26 click 90 694\n",
                            301);
    return l;
}

void BM_plot_airports_night_final(benchmark::State& state)
{
    if (!on_final_at_night()) {
        state.SkipWithError("no display");
        return;
    }
    const program_layers::layer_time ms = time_airports(state);
    const bool compared = program_layers::report(state, program_night_final(), "airports", ms);
    state.SetLabel(compared ? "KSBD at night from a 3 nm final; the airports layer alone (the sky and terrain before it untimed), the aircraft held still; goal under 1.5 times_off the program's (and under 1.5 ms)"
                            : "KSBD at night from a 3 nm final (the program's airports were not timed); the airports layer alone, the aircraft held still; goal under 1.5 ms");
}

void BM_plot_airports_chase_noon(benchmark::State& state)
{
    if (!chase_noon::ready()) {
        state.SkipWithError("no display or no chase view");
        return;
    }
    const program_layers::layer_time ms = time_airports(state);
    const bool compared = program_layers::report(state, chase_noon::program(), "airports", ms);
    state.SetLabel(compared ? "chase view, trainer at KSBD, noon; the airports layer alone (the sky, pavement depth and terrain before it untimed), the aircraft standing still; goal under 1.5 times_off the program's"
                            : "chase view, trainer at KSBD, noon (the program's airports were not timed); the airports layer alone, the aircraft standing still");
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

BENCHMARK(BM_plot_airports_night_final)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_plot_airports_chase_noon)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_runway_tables_at_load)->Unit(benchmark::kMillisecond);
