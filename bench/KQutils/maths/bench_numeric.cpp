// Numeric helpers that run many times per frame.
#include <benchmark/benchmark.h>

#include "KQ_MATH_FUN.h"

// Times three small helpers with inputs that change on every pass, sweeping x beyond both ends of
// the 0 to 10 span and across the sides of a square reaching from -1 to 1.
static void BM_interp(benchmark::State& state)
{
    float x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(interp(0, 10, 10, 20, x, 0));
        x += 0.01f;
        if (x > 12) x = -2;
    }
}
BENCHMARK(BM_interp);

static void BM_inside_cw_reg(benchmark::State& state)
{
    float x = -2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(inside_cw_reg(-1, -1, 1, -1, x, 0.3f, 0.1f));
        benchmark::DoNotOptimize(inside_cw_reg(1, -1, 1, 1, x, 0.3f, 0.1f));
        x += 0.01f;
        if (x > 2) x = -2;
    }
}
BENCHMARK(BM_inside_cw_reg);

static void BM_flt_seedrand(benchmark::State& state)
{
    int seed = 0;
    // The mask repeats the seeds after 65,536 passes: 65535 is followed by 0.
    for (auto _ : state) benchmark::DoNotOptimize(flt_seedrand(0, 1, seed++ & 0xFFFF));
}
BENCHMARK(BM_flt_seedrand);
