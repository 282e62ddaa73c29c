// The application step (APPLICATION_update) of the running simulator: the
// data kit's trainer started as the program starts it (the key map of the
// program's key file, engines running) on a 10 nm final of KSBD's runway
// (init_flt_0(208, 203), the place a user picks from the runway list), and
// for eight aircraft seven more trainers parked where the start-up parks
// other traffic, so that the simulator's traffic model puts them in the
// air around the user in its first step and flies them. One call per 60 Hz
// frame with the tick flags a frame would raise (1 Hz every 60th call,
// 10 Hz every 6th, 20 Hz every 3rd); the world step, every aircraft cycle
// and the replay ring run in every call; no packets go out. The run fails
// when the simulator ends it paused, with an aircraft below the ground, an
// aircraft still, with a state that is not finite, or with the user's
// height above the ground not its height over the ground under it. The
// records are read after the loop, as the run leaves them. 3000 calls: 50 s
// of flight, the trainer hands off still well above the ground.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "Avimber/world_fixture.h"
#include "INITGEN.h"
#include "SIM_MAIN.h"
#include "SIM_MAIN_step.h"

namespace {

// Whether an aircraft's state is one the simulator can fly on.
const char* bad_state(const flit_struct& f)
{
    for (float v : {f.x, f.y, f.z, f.vx, f.vy, f.vz, f.v, f.y_agl})
        if (!std::isfinite(v)) return "a state that is not finite";
    if (f.y_agl < -1.0f) return "below the ground";
    return nullptr;
}

void BM_APPLICATION_update(benchmark::State& state)
{
    const int planes = int(state.range(0));
    world_fixture::quiet_world();
    world_fixture::load_trainer();
    const int ksbd = world_fixture::load_world_at_ksbd();
    char keys[sizeof key_path + 16];
    std::snprintf(keys, sizeof keys, "%sAvimber.txt", key_path);
    if (pln[0].num_engines < 1 || ksbd < 0 || !init_gen_key_map(keys)) {
        state.SkipWithError("the trainer, the region or the key map did not load");
        return;
    }
    for (int p = 1; p < planes; ++p) {
        std::snprintf(set.plane_path[p], SET_PATH_LEN, "%s", world_fixture::k_trainer);
        std::snprintf(set.plane_name[p], SET_PATH_LEN, "%s", "Trainer.acf");
        load_plane(p);
    }
    // the simulator flies every slot when it draws the other aircraft, only
    // the user's when it does not
    set.draw_planes = planes > 1;
    set.draw_ships = 1;
    set.replay_mode = 0;
    set.battery_on = set.avionics_on = 1;
    mnw.top_win = 0;
    mnw.paused = 0;
    mnw.prd = 1.0f / 60.0f;
    init_flt_0(208, 203);
    for (int e = 0; e < pln[0].num_engines; ++e) {
        flt[0].ENGN_running[e] = 1;
        set.magnetos[e] = 3;
    }
    for (int p = 1; p < planes; ++p) {
        flt[p].x = SIM_PARKED_XZ;
        flt[p].z = SIM_PARKED_XZ;
    }
    // the first second of a flight: the traffic comes up anywhere around
    msc.time_flt = 0.5f;
    long n = 0;
    long paused = 0;
    // The call itself writes the records read after the loop, so nothing in
    // the loop is passed to benchmark::DoNotOptimize: GCC, optimising,
    // compiles its form for a writable float or double into a store of a
    // stack slot it never filled into the record, at the end of every call
    // (the user's height above the ground came back as garbage, and the
    // next call's world step read it).
    for (auto _ : state) {
        mnw.puff1 = n % 60 == 0;
        mnw.puff10 = n % 6 == 0;
        mnw.puff20 = n % 3 == 0;
        APPLICATION_update();
        paused += mnw.paused != 0;
        mnw.elapsed_time += mnw.prd;
        msc.time_run += mnw.prd;
        msc.time_flt += mnw.prd;
        ++n;
    }
    if (paused > 0) {
        state.SkipWithError("the simulator was paused");
        return;
    }
    double others = 0.0;
    for (int p = 0; p < planes; ++p) {
        const flit_struct& f = flt[p];
        if (p > 0) others += f.v / double(planes - 1);
        const char* why = p > 0 && f.v < 1.0f ? "still" : bad_state(f);
        // the user's height above the ground is its height over the ground
        // the step found under it
        if (!why && p == 0 && !(std::fabs(f.y_agl - (f.y - pln[0].h_eqlbm - env.local_y_cg)) < 1.0f))
            why = "with a height above the ground that is not its height over the ground";
        if (why) {
            char text[160];
            std::snprintf(text, sizeof text, "aircraft %d ended %s", p, why);
            state.SkipWithError(text);
            return;
        }
    }
    state.counters["agl_m"] = flt[0].y_agl;
    state.counters["speed_m_s"] = flt[0].v;
    if (planes > 1) state.counters["others_speed_m_s"] = others;
    char label[160];
    std::snprintf(label, sizeof label,
                  "running, %d aircraft flying, trainer on a 10 nm final of KSBD; goal under 167 us (1 %% of a 60 Hz frame)",
                  planes);
    state.SetLabel(label);
}

}  // namespace

// 50 s of flight: the trainer, hands off, is still well above the ground
BENCHMARK(BM_APPLICATION_update)->Arg(1)->Arg(FLT_PLN_DIM)->Iterations(3000)->Unit(benchmark::kMicrosecond);
