// The scene frame's own steps at 1024 x 768 with its layers still empty (no
// region loaded, so no terrain, airports or clouds): camera, frame
// decisions, culling cone, nearest-airport search, projection, the cockpit
// pass and the 2-D return, in a window of the display (Xvfb under make
// bench). The scene a user sees is bench_scene_chase's.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstring>

#include "KQ_GRAPH.h"
#include "KQ_NET.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "SCN_START.h"
#include "scene_bench.h"
#include "shellkit.h"

static void BM_scene_frame_steps(benchmark::State& state)
{
    if (!testkit::open_english_shell()) {
        state.SkipWithError("no display");
        return;
    }
    init_con_constants();
    scene_bench::level_at_500m(600, 0.05f);
    pln[0].draw_geo_frnt_views = 1;
    pln[0].yawstringx = 512.0f;
    pln[0].yawstringy = 600.0f;
    atm.vis_rep = atm.vis_ter = atm.vis_eff = 20000.0f;
    atm.vis_frm_rat = 1.0f;
    scene_bench::turning_frames(state);
    state.SetLabel("the frame's steps alone: no region, no terrain, airports or clouds");
}
BENCHMARK(BM_scene_frame_steps)->Unit(benchmark::kMillisecond)->Iterations(2000);
