// The planet screen in the simulator brought up in this process with the
// trainer start: one frame of manage_wrl (the one-degree globe in its two
// planet textures, every airport of the world table and a full replay ring
// as points), finished; milliseconds per frame, goal under 45 ms: under
// Mesa's software renderer the one-degree globe alone (about 30,000 lit,
// fogged, textured quads face the eye) takes some three quarters of the
// frame, the ring's points most of the rest; the screen is drawn only while
// the globe or the mouse moves (a frame at rest keeps its picture). Fails
// when the frame did not draw the whole ring and an airport. Needs a
// display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>

#include "Avimber/sim_harness.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "WINDOWS_apt.h"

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

void BM_manage_wrl_globe(benchmark::State& state)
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
    win_wrl = {};
    win_wrl.started = true;
    win_wrl.near_clip = 1.0f;
    win_wrl.far_clip = 10.0f;
    win_wrl.fog_start = 9.0f;
    win_wrl.fog_end = 11.0f;
    win_wrl.lon_ang = 30.0f;
    win_wrl.lat_ang = 30.0f;
    con.circ_psi_rad = win_wrl.lon_ang * con.degtorad;
    con.circ_the_rad = win_wrl.lat_ang * con.degtorad;
    scn.win_zoom = 1.0f;
    MACIBM_startwind(2, "bench");
    mnw.mx = 500.0f;
    mnw.my = 400.0f;
    mnw.mouse_clicked = 0;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        manage_wrl();
        glFinish();
    }
    const int points = win_wrl.points;
    state.counters["points"] = float(points);
    state.SetLabel("one-degree globe, every airport, 9000-snapshot ring; goal under 45 ms (software renderer: the "
                   "globe's 30,000 lit, fogged, textured quads are three quarters of it; drawn only while it moves)");
    MACIBM_startwind(0, "bench");
    if (points <= PAT_SNAP_DIM) state.SkipWithError("the globe did not draw the whole ring and the airports");
}

}  // namespace

BENCHMARK(BM_manage_wrl_globe)->Unit(benchmark::kMillisecond);
