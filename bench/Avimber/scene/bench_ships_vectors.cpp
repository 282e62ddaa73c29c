// The sea structures and the linear features in the simulator brought up in
// this process, under the software renderer: plot_ships with the carrier,
// frigate, platform and rig all in view at night (goal under 2 ms a frame),
// and plot_vectors1 at KSBD with the roads, railways, rivers, power lines
// and highway cars of the data kit's region (goal under 3 ms a frame).
// Needs a display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>

#include "Avimber/sim_harness.h"
#include "INITPLN.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "KQ_VIEW_CONE.h"
#include "SCN_CARS.h"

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
    set.draw_ships = set.draw_rigs = 1;
    set.draw_roads = set.draw_cars = 1;
    init_flt_0(208, 202);
    sim_harness::frames(3);
    state = 1;
    return true;
}

// The four structures spread 1.5 to 3 km ahead of the aircraft.
void place_structures()
{
    const float psi = flt[0].psi * 3.14159265f / 180.0f;
    const float ahead[4] = {1500.0f, 2000.0f, 2500.0f, 3000.0f};
    const float side[4] = {-300.0f, 300.0f, -600.0f, 600.0f};
    const int slot[4] = {0, 1, 3, 4};
    for (int k = 0; k < 4; ++k) {
        const int s = slot[k];
        env.boat_x[s] = flt[0].x + ahead[k] * std::sin(psi) + side[k] * std::cos(psi);
        env.boat_z[s] = flt[0].z - ahead[k] * std::cos(psi) + side[k] * std::sin(psi);
        env.boat_y[s] = env.local_y_cg;
    }
}

void BM_plot_ships_night(benchmark::State& state)
{
    if (!on_final_at_night()) {
        state.SkipWithError("no display");
        return;
    }
    place_structures();
    for (auto _ : state) {
        plot_ships();
        glFinish();
    }
    int in_view = 0;  // plot_ships left its 500 m cone
    for (int s : {0, 1, 3, 4}) in_view += in_cone(env.boat_x[s], env.boat_z[s]);
    state.counters["in_view"] = float(in_view);
    state.counters["night"] = scn.lite_rat_on;
    state.SetLabel("carrier, frigate, platform and rig in view at night; goal under 2 ms");
}

void BM_plot_vectors1_ksbd(benchmark::State& state)
{
    if (!on_final_at_night()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        car_reset();
        plot_vectors1();
        glFinish();
    }
    state.counters["roads"] = float(mnw.road_max + 1);
    state.counters["cars"] = float(car_max_index);
    state.SetLabel("KSBD from a 3 nm final at night with cars; goal under 3 ms");
}

}  // namespace

BENCHMARK(BM_plot_ships_night)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plot_vectors1_ksbd)->Unit(benchmark::kMillisecond);
