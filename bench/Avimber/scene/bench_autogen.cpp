// The land-use objects in the simulator brought up in this process at KSBD:
// the pass of placed and scattered objects at density 5 and distance 20
// over the data kit's town by day (goal under 4 ms a frame under the
// software renderer), and the vehicle list drawn with 5000 moving vehicles
// within 1 nm at night. Needs a display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>

#include "Avimber/sim_harness.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "SCN_CARS.h"

namespace {

bool at_ksbd(float hours_local)
{
    static int state = 0;
    if (state == 0) {
        state = -1;
        if (!sim_harness::start()) return false;
        atm.use_real_wx = 0;
        atm.cld_type[0] = atm.cld_type[1] = 0;
        state = 1;
    }
    if (state < 0) return false;
    msc.use_sys_clock = 0;
    msc.day_of_year = 172;
    msc.time_zulu = std::fmod(hours_local - flt[0].lon / 15.0f + 48.0f, 24.0f) * 3600.0f;
    set.draw_objects = 1;
    set.autogen_density = 5;
    set.autogen_dist = 20;
    sim_harness::frames(3);
    return true;
}

void BM_plot_cus_spec_town(benchmark::State& state)
{
    if (!at_ksbd(12.0f)) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        car_reset();
        plot_cus_spec();
        glFinish();
    }
    state.SetLabel("density 5, distance 20, KSBD's town by day; goal under 4 ms");
}

void BM_plot_cars_5000(benchmark::State& state)
{
    if (!at_ksbd(0.5f)) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        car_reset();
        for (int k = 0; k < 5000; ++k) {
            const float a = 0.7f * float(k), r = 50.0f + 1700.0f * flt_seedrand(0.0f, 1.0f, k);
            car_spawn(k, con.view_xyz[0] + r * std::sin(a), env.local_y_vp, con.view_xyz[2] + r * std::cos(a),
                      std::fmod(57.0f * float(k), 360.0f), 1);
        }
        plot_cars();
        glFinish();
    }
    state.SetLabel("5000 moving vehicles within 1 nm at night");
}

}  // namespace

BENCHMARK(BM_plot_cus_spec_town)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plot_cars_5000)->Unit(benchmark::kMillisecond);
