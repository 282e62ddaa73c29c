// One frame of the user's flight step as the aircraft cycle runs it
// (update_with_fullsim1, update_def_angles, update_with_fullsim2 at 0.02 s)
// for the data kit's trainer and airliner in cruise on the autopilot, beside
// the force loop alone (set_vel_flight, two half steps): the difference is
// what the controls, the deflections and the integration cost.
#include <benchmark/benchmark.h>

#include <utility>

#include <cmath>
#include <string>

#include "Avimber/propel_harness.h"
#include "FUNCT.h"

namespace {

const char* const k_designs[] = {k_trainer_acf, k_airliner_acf};
const char* const k_names[] = {"trainer", "airliner"};
constexpr float k_frame = 0.02f;

// Level cruise at 1000 m, engines running, heading and altitude held by the
// autopilot so that the state stays steady over the run.
void cruise(int d)
{
    propel_cruise(k_designs[d]);
    set.battery_on = 1;
    set.yoke_scale = 1.0f;
    rel.hyd_rat = 1.0f;
    set.autopilot_mode = 2;
    set.heading_mode = 13;
    nav.ap_hdg = flt[0].psi;
    set.altitude_mode = 17;
    set.ap_altitude = flt[0].y * con.mtrstoft;
    set.ap_vvi = 500.0f;
    set.airspeed_mode = 10;
    mnw.prd = k_frame;
}

void frame_counter(benchmark::State& state)
{
    state.counters["us_per_frame"] = benchmark::Counter(double(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                         benchmark::Counter::OneK::kIs1000);
}

// Argument: the design.
void BM_flight_step(benchmark::State& state)
{
    const int d = int(state.range(0));
    cruise(d);
    int n = 0;
    for (auto _ : state) {
        if (++n == 1000) {  // back to the start of the cruise now and then
            state.PauseTiming();
            cruise(d);
            n = 0;
            state.ResumeTiming();
        }
        update_with_fullsim1(0);
        update_def_angles(0);
        update_with_fullsim2(0);
        benchmark::DoNotOptimize(std::as_const(flt[0].double_x));
        benchmark::ClobberMemory();
    }
    state.SetLabel(k_names[d]);
    frame_counter(state);
    if (!std::isfinite(flt[0].vx) || !std::isfinite(flt[0].vz)) state.SkipWithError("the state left the finite");
}

// The force loop alone: two half steps per frame.
void BM_force_loop_frame(benchmark::State& state)
{
    const int d = int(state.range(0));
    cruise(d);
    mnw.prd = 0.5f * k_frame;
    for (auto _ : state) {
        set_vel_flight();
        set_vel_flight();
        benchmark::DoNotOptimize(std::as_const(flt[0].faxil_prop));
        benchmark::ClobberMemory();
    }
    mnw.prd = k_frame;
    state.SetLabel(std::string(k_names[d]) + ", set_vel_flight alone");
    frame_counter(state);
}

}  // namespace

// a fixed count, so that every run flies the same frames
BENCHMARK(BM_flight_step)->Arg(0)->Arg(1)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_force_loop_frame)->Arg(0)->Arg(1)->Iterations(20000)->Unit(benchmark::kMicrosecond);
