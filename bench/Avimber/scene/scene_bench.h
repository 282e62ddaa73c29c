// What the scene's benchmarks of an empty region share: the user's aircraft
// 500 m up, level and flying at 50 m/s near 34 N 118 W, no ships about, a
// 60-degree view at no zoom; and the timed frames of the scene, the aircraft
// turning half a degree a frame.
#ifndef SCENE_BENCH_H
#define SCENE_BENCH_H

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "SCN_START.h"

namespace scene_bench {

// The aircraft and the view as above, the view of type view_type, frames
// of prd seconds.
inline void level_at_500m(int view_type, float prd)
{
    mnw.planet = 0;
    mnw.prd = prd;
    mnw.top_win = 0;
    mnw.cntr = 100;
    env.lat_ref = 34.0f;
    env.lon_ref = -118.0f;
    for (int k = 0; k < 6; ++k) env.boat_x[k] = env.boat_z[k] = -9.9e9f;
    scn.FOV = 60.0f;
    con.zoom_act = con.zoom_req = 1.0f;
    con.view_type = view_type;
    flt[0].y = flt[0].y_agl = 500.0f;
    flt[0].v = 50.0f;
    flt[0].cosphi = flt[0].costhe = flt[0].cospsi = flt[0].cosbeta = 1.0f;
}

// The timed loop: each frame cleared, drawn and finished, the heading
// turned on; frames per second as a counter.
inline void turning_frames(benchmark::State& state)
{
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        update_scene_3d();
        glFinish();
        flt[0].psi = flt[0].psi + 0.5f > 360.0f ? 0.0f : flt[0].psi + 0.5f;
    }
    state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace scene_bench

#endif
