// One empty frame of the shell: pump, clock, state, swap, in a window of the
// display (run under Xvfb by make bench).
#include <benchmark/benchmark.h>

#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"

static void BM_empty_frame(benchmark::State& state)
{
    if (!plat_display_available()) {
        state.SkipWithError("no display");
        return;
    }
    MACIBM_init();
    mnw.top_win = 5;  // a settings screen: background layer only, nothing else to draw
    for (auto _ : state) MACIBM_event_proc();
    state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    MACIBM_finishup();
}
BENCHMARK(BM_empty_frame)->Unit(benchmark::kMicrosecond)->Iterations(2000);
