// The plugin host's own cost: registering the 371 data references with a
// manager (goal under 0.5 ms, once at start), a plugin reading and writing
// every integer and float reference through the accessors (goal under 5 us
// for the whole table), and a frame's fifteen wrapper calls without a
// manager (goal under 0.2 us).
#include <benchmark/benchmark.h>

#include <utility>

#include "Kq_MNW.h"
#include "ZQDataRefs.h"
#include "ZQPluginGlue.h"

namespace {

int32_t g_registered = 0;

void count_registration(const char*, int32_t, int32_t, ZQLMGetIntData_f, ZQLMSetIntData_f, ZQLMGetFloatData_f,
                        ZQLMSetFloatData_f, void*, void*, void*, void*, void*, void*, void*, void*)
{
    ++g_registered;
}

void BM_register_data_references(benchmark::State& state)
{
    zqlmRegisterDataAccessor = count_registration;
    for (auto _ : state) {
        g_registered = 0;
        RegisterDataAccessors();
        benchmark::DoNotOptimize(std::as_const(g_registered));
    }
    zqlmRegisterDataAccessor = nullptr;
    state.counters["refs"] = g_registered;
}
BENCHMARK(BM_register_data_references)->Unit(benchmark::kMicrosecond);

void BM_read_write_every_reference(benchmark::State& state)
{
    for (auto _ : state) {
        int64_t sum = 0;
        for (const ZQDataItem* d = gIntItems; d->name; ++d) {
            const int32_t v = ZQGetIntData(d->data);
            if (d->write) ZQSetIntData(d->data, v);
            sum += v;
        }
        float fsum = 0.0f;
        for (const ZQDataItem* d = gFloatItems; d->name; ++d) {
            const float v = ZQGetFloatData(d->data);
            if (d->write) ZQSetFloatData(d->data, v);
            fsum += v;
        }
        benchmark::DoNotOptimize(std::as_const(sum));
        benchmark::DoNotOptimize(std::as_const(fsum));
    }
}
BENCHMARK(BM_read_write_every_reference)->Unit(benchmark::kMicrosecond);

void BM_frame_wrappers_without_manager(benchmark::State& state)
{
    for (auto _ : state) {
        int32_t n = 0;
        for (int32_t phase = 2; phase <= 15; ++phase) n += ZQPDoDrawingHook(phase);
        n += ZQP_planes_in_use();
        benchmark::DoNotOptimize(std::as_const(n));
    }
}
BENCHMARK(BM_frame_wrappers_without_manager);

}  // namespace
