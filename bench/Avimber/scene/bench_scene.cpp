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
#include "shellkit.h"

static void BM_scene_frame_steps(benchmark::State& state)
{
    if (!testkit::open_english_shell()) {
        state.SkipWithError("no display");
        return;
    }
    init_con_constants();
    mnw.planet = 0;
    mnw.prd = 0.05f;
    mnw.top_win = 0;
    mnw.cntr = 100;
    env.lat_ref = 34.0f;
    env.lon_ref = -118.0f;
    for (int k = 0; k < 6; ++k) env.boat_x[k] = env.boat_z[k] = -9.9e9f;
    scn.FOV = 60.0f;
    con.zoom_act = con.zoom_req = 1.0f;
    con.view_type = 600;
    flt[0].y = flt[0].y_agl = 500.0f;
    flt[0].v = 50.0f;
    flt[0].cosphi = flt[0].costhe = flt[0].cospsi = flt[0].cosbeta = 1.0f;
    pln[0].draw_geo_frnt_views = 1;
    pln[0].yawstringx = 512.0f;
    pln[0].yawstringy = 600.0f;
    atm.vis_rep = atm.vis_ter = atm.vis_eff = 20000.0f;
    atm.vis_frm_rat = 1.0f;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        update_scene_3d();
        glFinish();
        flt[0].psi = flt[0].psi + 0.5f > 360.0f ? 0.0f : flt[0].psi + 0.5f;
    }
    state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel("the frame's steps alone: no region, no terrain, airports or clouds");
}
BENCHMARK(BM_scene_frame_steps)->Unit(benchmark::kMillisecond)->Iterations(2000);
