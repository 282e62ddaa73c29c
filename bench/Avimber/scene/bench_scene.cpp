// The scene as a user sees it: update_scene_3d of the trainer at KSBD at
// local noon in the chase view (chase_noon.h), over a cleared window,
// finished on the display; beside it the same layer timed in the running
// program. Needs a display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "chase_noon.h"

namespace {

void BM_scene_frame(benchmark::State& state)
{
    if (!chase_noon::ready()) {
        state.SkipWithError("no display or no chase view");
        return;
    }
    double sum = 0.0;
    for (auto _ : state) {
        chase_noon::clear_window();
        glFinish();
        const double t0 = chase_noon::now();
        update_scene_3d();
        glFinish();
        const double t = chase_noon::now() - t0;
        sum += t;
        state.SetIterationTime(t);
    }
    const double ms = 1000.0 * sum / double(state.iterations());
    state.counters["frames_per_s"] = 1000.0 / ms;
    const bool compared = program_layers::report(state, chase_noon::program(), "scene", ms);
    state.SetLabel(compared ? "chase view, trainer at KSBD, noon, 1024 x 768; goal under 1.5 times_off the program's"
                            : "chase view, trainer at KSBD, noon, 1024 x 768 (the program's scene was not timed)");
}

}  // namespace

BENCHMARK(BM_scene_frame)->Unit(benchmark::kMillisecond)->Iterations(200)->UseManualTime();
