// The application step (APPLICATION_update) with the data kit's trainer on
// KSBD's runway and seven other aircraft (trainers too) parked far away:
// one call per 60 Hz frame with the tick flags a frame would raise (1 Hz
// every 60th call, 10 Hz every 6th, 20 Hz every 3rd). The world step, eight
// aircraft cycles and the replay ring run in every call; no packets go out.
#include <benchmark/benchmark.h>

#include "Avimber/world_fixture.h"
#include "SIM_MAIN_step.h"

namespace {

void BM_APPLICATION_update(benchmark::State& state)
{
    world_fixture::quiet_world();
    world_fixture::load_trainer();
    const int ksbd = world_fixture::load_world_at_ksbd();
    if (pln[0].num_engines < 1 || ksbd < 0) {
        state.SkipWithError("the trainer or the region did not load");
        return;
    }
    world_fixture::flying_state();
    for (int p = 1; p < FLT_PLN_DIM; ++p) {
        std::snprintf(set.plane_path[p], SET_PATH_LEN, "%s", world_fixture::k_trainer);
        std::snprintf(set.plane_name[p], SET_PATH_LEN, "%s", "Trainer.acf");
        load_plane(p);
        flt[p].x = flt[p].z = 9.9e9f;
    }
    const int r = apt_lo_ind[ksbd];
    xyz_with_latlonel(&flt[0].x, &flt[0].y, &flt[0].z, double(rwy_lat[r]), double(rwy_lon[r]),
                      double(apt_h[ksbd] + pln[0].h_eqlbm));
    flt[0].costhe = flt[0].cospsi = flt[0].cosphi = 1.0f;
    set.draw_planes = 1;
    set.draw_ships = 1;
    set.replay_mode = 0;
    set.battery_on = set.avionics_on = 1;
    mnw.top_win = 0;
    mnw.paused = 0;
    mnw.prd = 1.0f / 60.0f;
    msc.time_flt = 10.0f;
    long n = 0;
    for (auto _ : state) {
        mnw.puff1 = n % 60 == 0;
        mnw.puff10 = n % 6 == 0;
        mnw.puff20 = n % 3 == 0;
        APPLICATION_update();
        mnw.elapsed_time += mnw.prd;
        msc.time_run += mnw.prd;
        msc.time_flt += mnw.prd;
        ++n;
        benchmark::DoNotOptimize(flt[0].y_agl);
    }
    state.SetLabel("trainer and seven parked aircraft");
}

}  // namespace

BENCHMARK(BM_APPLICATION_update)->Unit(benchmark::kMicrosecond);
