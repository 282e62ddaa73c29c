// The whole frame of the trainer's first flight: the simulator brought up in
// this process with the trainer start, flown 90 s from KSBD under automatic
// flying at local noon, then the forward view drawn as the shell draws it
// (scene, then the panel with its live instruments) at 1024 x 768 and
// finished; milliseconds per frame. The frame's drawing alone, and the
// panel's instruments alone. Needs a display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>

#include "Avimber/sim_harness.h"
#include "KQ_TYPES_sim.h"
#include "P_UPDATE.h"
#include "SCN_START.h"

namespace {

bool flown()
{
    static int state = 0;  // 0 not tried, 1 flying, -1 failed
    if (state != 0) return state > 0;
    state = -1;
    if (!sim_harness::start()) return false;
    msc.use_sys_clock = 0;
    msc.day_of_year = 172;
    msc.time_zulu = std::fmod(12.0f - flt[0].lon / 15.0f + 48.0f, 24.0f) * 3600.0f;
    flt[0].ENGN_heat[0] = 1.0f;
    msc.auto_fly = 1;
    sim_harness::frames(5);
    sim_harness::app_steps(int(90.0 / sim_harness::k_step) - 10);
    sim_harness::frames(5);
    if (flt[0].onground_any) return false;
    state = 1;
    return true;
}

void BM_frame_flight(benchmark::State& state)
{
    if (!flown()) {
        state.SkipWithError("no display, or the trainer did not fly");
        return;
    }
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        update_scene_3d();
        update_panel();
        glFinish();
    }
    state.SetLabel("trainer at 90 s, scene and panel, 1024 x 768; goal under 40 ms (at least 25 frames a second with the renderer in the frame's own thread on one core: the filled scene alone takes most of it)");
}

void BM_panel_flight(benchmark::State& state)
{
    if (!flown()) {
        state.SkipWithError("no display, or the trainer did not fly");
        return;
    }
    for (auto _ : state) {
        update_panel();
        glFinish();
    }
    state.SetLabel("trainer at 90 s, the panel's instruments");
}

}  // namespace

BENCHMARK(BM_frame_flight)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_panel_flight)->Unit(benchmark::kMillisecond)->UseRealTime();
