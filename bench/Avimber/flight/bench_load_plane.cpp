// The aircraft load (load_plane: read, design check, build-up and its
// report) of the data kit's trainer and airliner into slot 0.
#include <benchmark/benchmark.h>

#include <utility>

#include "Avimber/propel_harness.h"

namespace {

// Argument 0: the trainer; 1: the airliner (the default aircraft).
void BM_load_plane(benchmark::State& state)
{
    const bool airliner = state.range(0) != 0;
    const char* path = airliner ? k_airliner_acf : k_trainer_acf;
    propel_reset();
    propel_load(path);  // once before timing: the files in the page cache
    for (auto _ : state) {
        propel_load(path);
        benchmark::DoNotOptimize(std::as_const(pln[0].num_engines));
    }
    state.SetLabel(airliner ? "airliner" : "trainer");
    if (pln[0].num_engines < 1) state.SkipWithError("the design did not load");
}

}  // namespace

BENCHMARK(BM_load_plane)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
