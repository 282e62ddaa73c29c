// The force loop (set_vel_flight, one half step) of the data kit's designs
// in cruise with their engines running, with the propulsion in and taken
// out: the difference is what the engines, propellers and jets cost.
#include <benchmark/benchmark.h>

#include <utility>

#include "Avimber/propel_harness.h"

namespace {

const char* const k_designs[] = {k_trainer_acf, k_twin_acf, k_bizjet_acf, k_heli_acf, k_airliner_acf};
const char* const k_names[] = {"trainer", "twin", "bizjet", "helicopter", "airliner"};

// Argument 0: the design; argument 1: 1 with the propulsion, 0 without.
void BM_set_vel_flight(benchmark::State& state)
{
    const int d = int(state.range(0));
    const bool propulsion = state.range(1) != 0;
    propel_cruise(k_designs[d]);  // as the propulsion tests fly it
    acft_struct& a = pln[0];
    const int engines = a.num_engines, points = a.num_thrustpoints;
    if (!propulsion) a.num_engines = a.num_thrustpoints = 0;
    const float frame = mnw.prd;
    mnw.prd = 0.5f * frame;  // the step runs the loop in half steps
    for (auto _ : state) {
        set_vel_flight();
        benchmark::DoNotOptimize(std::as_const(flt[0].faxil_prop));
        benchmark::ClobberMemory();
    }
    mnw.prd = frame;
    a.num_engines = engines;
    a.num_thrustpoints = points;
    state.SetLabel(std::string(k_names[d]) + (propulsion ? ", propulsion in" : ", propulsion out"));
    // seconds per frame of two half steps
    state.counters["frame_time"] = benchmark::Counter(0.5 * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                        benchmark::Counter::OneK::kIs1000);
    if (!std::isfinite(flt[0].vx) || !std::isfinite(flt[0].vz)) state.SkipWithError("the state left the finite");
}

}  // namespace

// a fixed count, so that every run flies the same 20000 half steps
BENCHMARK(BM_set_vel_flight)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1, 0}})
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);
