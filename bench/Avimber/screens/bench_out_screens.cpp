// The data-output graph and the flight-path view in the simulator brought
// up in this process with the trainer start: one frame of manage_grf over a
// full history (1800 samples of 5 items of 8 values, every curve in the
// window), and one frame of manage_thr over the region around KSBD with a
// full replay ring, each finished; milliseconds per frame. Each fails when
// its screen did not draw what it names (the curves of the five items, the
// whole ring over the region's terrain). Needs a display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>

#include "Avimber/sim_harness.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "WINDOWS_out.h"

namespace {

bool started()
{
    static int state = 0;  // 0 not tried, 1 up, -1 failed
    if (state != 0) return state > 0;
    state = -1;
    if (!sim_harness::start()) return false;
    sim_harness::frames(3);
    state = 1;
    return true;
}

void full_history()
{
    for (int k = 0; k < 200; ++k) set.dat_to_graph[k] = 0;
    for (int k : {3, 17, 20, 25, 40}) set.dat_to_graph[k] = 1;
    for (int s = 0; s < SET_GRF_DIM; ++s) {
        set.grf_time[s] = 0.05f * float(s);
        for (int k = 0; k < 5; ++k)
            for (int v = 0; v < 8; ++v) set.grf_data[s][k][v] = float(v + 1) * std::sin(0.01f * float(s * (k + 1)));
    }
}

void BM_manage_grf_full_history(benchmark::State& state)
{
    if (!started()) {
        state.SkipWithError("no display");
        return;
    }
    full_history();
    MACIBM_startwind(24, "bench");
    win_grf_reset();
    mnw.mx = 500.0f;
    mnw.my = 400.0f;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        manage_grf();
        glFinish();
    }
    state.SetLabel("1800 x 5 x 8 history, 5 s shown; goal well under 16 ms");
    // 0.05 s samples: about a hundred pieces of each of the 40 curves in 5 s
    const int curves = win_grf.curves;
    state.counters["curves"] = float(curves);
    MACIBM_startwind(0, "bench");
    if (curves < 40 * 95 || curves > 40 * 101) state.SkipWithError("the graph did not draw its 40 curves over 5 s");
}

void BM_manage_thr_region(benchmark::State& state)
{
    if (!started()) {
        state.SkipWithError("no display");
        return;
    }
    for (int s = 0; s < PAT_SNAP_DIM; ++s) {
        const float a = float(s) / float(PAT_SNAP_DIM) * 6.2832f * 10.0f;
        pat.snap[s].net_time = 1.0f + 0.1f * float(s);
        pat.snap[s].pln_loc[0] = flt[0].x + 3000.0f * std::cos(a);
        pat.snap[s].pln_loc[1] = flt[0].y + 800.0f;
        pat.snap[s].pln_loc[2] = flt[0].z + 3000.0f * std::sin(a);
    }
    con.circ_the_rad = 20.0f * con.degtorad;
    con.circ_psi_rad = 1.0f;
    scn.win_zoom = 1.0f;
    MACIBM_startwind(25, "bench");
    // a few untimed frames first: the renderer builds its programs for a
    // way of drawing at the first draw made that way
    for (int k = 0; k < 3; ++k) manage_thr();
    glFinish();
    win_thr = {};
    win_thr.the = con.circ_the_rad;
    win_thr.psi = con.circ_psi_rad;
    win_thr.dis = 1.0f;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        manage_thr();
        glFinish();
    }
    // the camera swings in every frame and the sea moves: each frame draws
    // every cell of the region through the software renderer; only fewer
    // cells (another picture) would draw it faster
    state.SetLabel("KSBD region, 9000-snapshot ring; goal under 150 ms (the whole region's cells in every frame, "
                   "about 7 frames a second on one core)");
    const int segments = win_thr.segments;
    const bool region = regn_imax[0] > 1 && regn_jmax[0] > 1;
    const bool aimed = std::isfinite(win_thr.the) && std::isfinite(win_thr.psi) && std::isfinite(win_thr.dis);
    state.counters["segments"] = float(segments);
    MACIBM_startwind(0, "bench");
    if (segments != PAT_SNAP_DIM - 1) state.SkipWithError("the path view did not draw the whole ring");
    else if (!region) state.SkipWithError("no region terrain under the path");
    else if (!aimed) state.SkipWithError("the path view's camera is not finite");
}

}  // namespace

BENCHMARK(BM_manage_grf_full_history)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_manage_thr_region)->Unit(benchmark::kMillisecond);
