// The scene as a user sees it: update_scene_3d of the trainer at KSBD at
// local noon in the chase view (chase_noon.h), over a cleared window,
// finished on the display; and the frame's opening alone, which holds the
// sky layer; beside each the program's time of the scene and of the sky.
// Needs a display.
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
    const program_layers::layer_time ms = program_layers::time_layer(state, program_layers::clear_window, update_scene_3d);
    state.counters["frames_per_s"] = 1000.0 / ms.ms;
    const bool compared = program_layers::report(state, chase_noon::program(), "scene", ms);
    state.SetLabel(compared ? "chase view, trainer at KSBD, noon, 1024 x 768; leaves out the flight step, the frame's clear, its menus and its swap, the aircraft standing still; goal under 1.5 times_off the program's"
                            : "chase view, trainer at KSBD, noon, 1024 x 768 (the program's scene was not timed); leaves out the flight step, the frame's clear, its menus and its swap, the aircraft standing still");
}

// The frame's opening: the camera, the decisions, the projection, the sky
// dome with the pavement's depth, the landing lights. The program times the
// dome and the pavement's depth alone as its sky.
void BM_sky_chase_noon(benchmark::State& state)
{
    if (!chase_noon::ready()) {
        state.SkipWithError("no display or no chase view");
        return;
    }
    const program_layers::layer_time ms =
        program_layers::time_layer(state, program_layers::clear_window, [] {
            scn_frame_flags f;
            scn_rects r;
            scn_frustum fr;
            scn_frame_open(&f, &r, &fr);
        });
    const bool compared = program_layers::report(state, chase_noon::program(), "sky", ms);
    state.SetLabel(compared ? "chase view, trainer at KSBD, noon; the frame's opening (camera, decisions, projection, sky with the pavement's depth, landing lights; the program's sky is the dome and depth alone), the clear before it untimed, the aircraft standing still; goal under 1.5 times_off the program's"
                            : "chase view, trainer at KSBD, noon (the program's sky was not timed); the frame's opening (camera, decisions, projection, sky with the pavement's depth, landing lights), the aircraft standing still");
}

}  // namespace

BENCHMARK(BM_sky_chase_noon)->Unit(benchmark::kMillisecond)->Iterations(300)->UseManualTime();
BENCHMARK(BM_scene_frame)->Unit(benchmark::kMillisecond)->Iterations(200)->UseManualTime();
