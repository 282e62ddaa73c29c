// The world step (update_world_cycle) for the data kit's trainer in flight,
// one call per 60 Hz frame with the tick flags a frame would raise (1 Hz
// every 60th call, 10 Hz every 6th, 20 Hz every 3rd).
#include <benchmark/benchmark.h>

#include <utility>

#include "Avimber/world_fixture.h"

namespace {

void BM_update_world_cycle(benchmark::State& state)
{
    world_fixture::quiet_world();
    world_fixture::load_trainer();
    if (pln[0].num_engines < 1) {
        state.SkipWithError("the trainer did not load");
        return;
    }
    world_fixture::flying_state();
    flt[0].ENGN_power[0] = 80000.0f;
    mnw.prd = 1.0f / 60.0f;
    long n = 0;
    for (auto _ : state) {
        mnw.puff1 = n % 60 == 0;
        mnw.puff10 = n % 6 == 0;
        mnw.puff20 = n % 3 == 0;
        update_world_cycle();
        mnw.elapsed_time += mnw.prd;
        msc.time_run += mnw.prd;
        msc.time_flt += mnw.prd;
        ++n;
        benchmark::DoNotOptimize(std::as_const(flt[0].ENGN_FF_[0]));
    }
    state.SetLabel("trainer");
}

}  // namespace

BENCHMARK(BM_update_world_cycle)->Unit(benchmark::kMicrosecond);
