// The map drawing of the map screens around KSBD: the simulator brought up
// in this process with the trainer start, the region map in elevation bands
// at zoom 1 (the whole region, vector lines and all) and the airport map of
// KSBD at zoom 5, plot_2d_map alone, finished; milliseconds per frame (the
// simulation is frozen while a map screen is open, so the ground is put back
// from the last frame), and the same with every cell drawn (the first frame
// after a pan, a zoom or a new kind), and the textured terrain map of the
// whole region, which keeps its land and draws its sea in every frame. Each fails when the
// screen is not the map of the kind it names. Needs a display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <string>

#include "Avimber/sim_harness.h"
#include "DO_MAPS.h"
#include "KQ_MAP_PLOT.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "sim_bench.h"

namespace {

using sim_bench::started;

// the screen opened as the menu code opens it and laid out by one frame
void open_map(int code)
{
    mnw.map_zoom = 1.0f;
    map_reset_view();
    APPLICATION_handlemenu(code);
    manage_map(-999);
}

// every_cell: the kept ground dropped before each frame (the first frame
// after a pan, a zoom or a new kind)
void draw(benchmark::State& state, bool every_cell)
{
    for (auto _ : state) {
        if (every_cell) plot_2d_map_forget();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        plot_2d_map(0);
        glFinish();
    }
}

void BM_map_bands_zoom1(benchmark::State& state)
{
    if (!started()) {
        state.SkipWithError("no display");
        return;
    }
    open_map(MAP_BANDS);
    const bool every_cell = state.range(0) != 0;
    draw(state, every_cell);
    // every cell drawn is the one frame after a pan, a zoom or a new kind:
    // each of the region's cells a lit quad through the software renderer
    state.SetLabel(every_cell ? "kind 403, zoom 1, the whole region, every cell drawn (the one frame after a pan, a "
                                "zoom or a new kind: a pause of that frame); goal under 100 ms"
                              : "kind 403, zoom 1, the whole region, frozen; goal under 33 ms");
    if (mnw.map_type != MAP_BANDS || mnw.map_zoom != 1.0f) state.SkipWithError("not the bands map at zoom 1");
}

// The textured terrain map keeps its land between frames and draws the
// cells of its moving sea in every frame.
void BM_map_terrain_zoom1(benchmark::State& state)
{
    if (!started()) {
        state.SkipWithError("no display");
        return;
    }
    open_map(MAP_TERRAIN);
    draw(state, false);
    state.SetLabel("kind 405, zoom 1, the whole region textured, the land kept and the sea drawn in every frame; goal "
                   "under 25 ms (with the screen around it, 30 frames a second on one core)");
    if (mnw.map_type != MAP_TERRAIN || mnw.map_zoom != 1.0f) state.SkipWithError("not the terrain map at zoom 1");
}

// The map while its pan is held: at zoom 1 the whole region shows and the
// map does not pan; from zoom 1.5 up every frame of a held pan moves the
// view (here north and south in turn, so that it stays over the region)
// and draws every cell in the box: the whole screen's frame, as the menu
// code runs it.
void BM_map_panned(benchmark::State& state)
{
    if (!started()) {
        state.SkipWithError("no display");
        return;
    }
    const int kind = int(state.range(0));
    open_map(kind);
    mnw.map_zoom = 1.5f;
    manage_map(-999);
    int k = 0;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        manage_map((k++ & 1) ? 1 : 0);
        glFinish();
    }
    state.SetLabel(std::string(kind == MAP_BANDS ? "kind 403" : "kind 405") +
                   ", zoom 1.5 (the lowest that pans), the pan held: every frame a new view, the whole screen; goal "
                   "under 33 ms (30 frames a second on one core while dragged)");
    if (mnw.map_type != kind || mnw.map_zoom != 1.5f) state.SkipWithError("not the map kind at zoom 1.5");
}

void BM_map_airport_zoom5(benchmark::State& state)
{
    if (!started()) {
        state.SkipWithError("no display");
        return;
    }
    int n = -1;
    for (int k = 0; k <= apt_lcl_max; ++k)
        if (apt_lcl_to_wrl[k] == msc.loc_apt_wrl) n = k;
    if (n < 0) {
        state.SkipWithError("KSBD is not a local airport");
        return;
    }
    open_map(500 + n);
    // the map box as the map, not the profile, uses it
    mnw.map_bound_y1 = 263.0f;
    const bool every_cell = state.range(0) != 0;
    draw(state, every_cell);
    state.SetLabel(every_cell ? "kind 500 (KSBD), zoom 5, every cell drawn; goal under 16 ms"
                              : "kind 500 (KSBD), zoom 5, frozen; goal under 10 ms");
    if (mnw.map_type != MAP_AIRPORT || msc.map_apt_wrl != msc.loc_apt_wrl || mnw.map_zoom != 5.0f)
        state.SkipWithError("not the airport map of KSBD at zoom 5");
}

}  // namespace

BENCHMARK(BM_map_bands_zoom1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_map_panned)->Arg(MAP_BANDS)->Arg(MAP_TERRAIN)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_map_terrain_zoom1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_map_airport_zoom5)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
