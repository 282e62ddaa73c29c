// The scene as a user sees it: update_scene_3d of the trainer at KSBD at
// local noon in the chase view (chase_noon.h), over a cleared window,
// finished on the display; the frame's opening alone, which holds the sky
// layer; and the clouds above the eye after the layers before them; beside
// each the program's time of the scene, the sky and the clouds. Needs a
// display.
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
// dome and the pavement's depth alone as its sky. Before it, untimed, the
// previous frame's scene and the clear, as in the program: after the clear
// alone (the sky drawn again and again back to back) the opening was
// measured up to twice as fast as the program's sky.
void BM_sky_chase_noon(benchmark::State& state)
{
    if (!chase_noon::ready()) {
        state.SkipWithError("no display or no chase view");
        return;
    }
    const auto previous_frame_and_clear = [] {
        update_scene_3d();
        program_layers::clear_window();
    };
    const auto opening = [] {
        scn_frame_flags f;
        scn_rects r;
        scn_frustum fr;
        scn_frame_open(&f, &r, &fr);
    };
    const program_layers::layer_time ms = program_layers::time_layer(state, previous_frame_and_clear, opening);
    const bool compared = program_layers::report(state, chase_noon::program(), "sky", ms);
    state.SetLabel(compared ? "chase view, trainer at KSBD, noon; the frame's opening (camera, decisions, projection, sky with the pavement's depth, landing lights; the program's sky is the dome and depth alone), the previous frame's scene and the clear before it untimed, the aircraft standing still; goal under 1.5 times_off the program's"
                            : "chase view, trainer at KSBD, noon (the program's sky was not timed); the frame's opening (camera, decisions, projection, sky with the pavement's depth, landing lights), the aircraft standing still");
}

// The weather layers above the eye, drawn as the frame draws them before
// the objects, after the sky, terrain, roads and airports (untimed).
bool clouds_above(int c) { return view_over_cld[c] < 0.0f && atm.cld_type[c] != 0; }

void BM_clouds_chase_noon(benchmark::State& state)
{
    if (!chase_noon::ready()) {
        state.SkipWithError("no display or no chase view");
        return;
    }
    static scn_frame_flags f;
    const auto before = [] {
        f = chase_noon::open_frame();
        if (!f.vis_atmostuff || !f.vis_ground) return;
        const bool roads = set.draw_roads || set.draw_taxilines;
        if (set.draw_cars || set.autogen_density) car_reset();
        chase_noon::terrain_layer();
        if (roads) plot_vectors1();
        plot_airports();
        if (roads) plot_vectors2();
    };
    before();
    if (!f.vis_atmostuff || (!clouds_above(f.far_cld) && !clouds_above(f.ner_cld))) {
        state.SkipWithError("no cloud layer above the eye");
        return;
    }
    program_layers::layer_time ms = program_layers::time_layer(state, before, [] {
        if (clouds_above(f.far_cld)) plot_clouds(f.far_cld);
        if (clouds_above(f.ner_cld)) plot_clouds(f.ner_cld);
    });
    // the program times each layer's call
    const int calls = (clouds_above(f.far_cld) ? 1 : 0) + (clouds_above(f.ner_cld) ? 1 : 0);
    ms.ms /= calls;
    ms.cpu_ms /= calls;
    state.counters["calls_per_frame"] = calls;
    const bool compared = program_layers::report(state, chase_noon::program(), "clouds", ms);
    state.SetLabel(compared ? "chase view, trainer at KSBD, noon; the cloud layers above the eye (the sky, terrain, roads and airports before them untimed), the aircraft standing still; goal under 1.5 times_off the program's per call"
                            : "chase view, trainer at KSBD, noon (the program's clouds were not timed); the cloud layers above the eye, the aircraft standing still");
}

}  // namespace

BENCHMARK(BM_clouds_chase_noon)->Unit(benchmark::kMillisecond)->Iterations(300)->UseManualTime();
BENCHMARK(BM_sky_chase_noon)->Unit(benchmark::kMillisecond)->Iterations(300)->UseManualTime();
BENCHMARK(BM_scene_frame)->Unit(benchmark::kMillisecond)->Iterations(200)->UseManualTime();
