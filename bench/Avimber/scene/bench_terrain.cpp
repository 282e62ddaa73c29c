// The terrain around KSBD from the data kit as a user sees it: the
// simulator brought up in this process with the trainer at the start of
// runway 06 at local noon in the chase view (chase_noon.h), then per frame,
// after what the frame draws before it (untimed: the window cleared, the
// camera, the sky and the pavement's depth), the terrain grid alone
// (culling, the texture passes in strips and the border layers), finished
// on the display; beside it the terrain layer timed in the running program.
// And the region's texture and border preparation as a region load makes
// it, with the textures kept and with every texture read again. Needs a
// display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "KQ_BITMAP.h"
#include "KQ_MAP_TEX.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "chase_noon.h"

namespace {

bool ksbd_ready() { return chase_noon::ready(); }

void BM_terrain_grid_ksbd(benchmark::State& state)
{
    if (!ksbd_ready()) {
        state.SkipWithError("no display");
        return;
    }
    const program_layers::layer_time ms = program_layers::time_layer(state, chase_noon::open_frame, chase_noon::terrain_layer);
    long cells = 0;
    for (int i = mnw.i1_plot; i < mnw.i2_plot; ++i)
        for (int j = mnw.j1_plot; j < mnw.j2_plot; ++j) cells += ter_inrange[i][j] ? 1 : 0;
    if (cells == 0) {
        state.SkipWithError("no terrain in view");
        return;
    }
    state.counters["cells_in_view"] = double(cells);
    const bool compared =
        program_layers::report(state, chase_noon::program(), "terrain", ms);
    state.SetLabel(compared ? "chase view, trainer at KSBD, noon; the terrain layer alone (the sky and pavement depth before it untimed), the aircraft standing still; goal under 1.5 times_off the program's"
                            : "chase view, trainer at KSBD, noon (the program's terrain was not timed); the terrain layer alone (the sky and pavement depth before it untimed), the aircraft standing still");
}
BENCHMARK(BM_terrain_grid_ksbd)->Unit(benchmark::kMillisecond)->Iterations(300)->UseManualTime();

void BM_prep_border_texes_kept(benchmark::State& state)
{
    if (!ksbd_ready()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) prep_border_texes();
}
BENCHMARK(BM_prep_border_texes_kept)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_prep_border_texes_reload(benchmark::State& state)
{
    if (!ksbd_ready()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        for (int t = 0; t < CON_LAND_TEX_DIM; ++t) ram.vram[t] = 0;
        prep_border_texes();
    }
}
BENCHMARK(BM_prep_border_texes_reload)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
