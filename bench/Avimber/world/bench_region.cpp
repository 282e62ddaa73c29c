// Loading the region around KSBD from the data kit (load_region mode 1) and
// moving it by one scenery file (a shift west, then back east, alternately):
// both stall the frame in which they happen.
#include <benchmark/benchmark.h>

#include <utility>

#include <cstdio>

#include "GENWRLD.h"
#include "INITNAV.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

namespace {

void world_around_ksbd()
{
    static bool ready = false;
    init_con_constants();
    if (!ready) {
        MACIBM_open_streams();
        MACIBM_set_paths();
        mnw.planet = 0;
        read_aptnavfix_dat();
        mnw.obj_max = mnw.pol_max = -1;  // as the general start-up leaves them
        for (int m : {5, 8, 9, 10, 11, 12, 13}) std::snprintf(mnw.menu_name[m], MNW_NAME_LEN, "menu %d", m);
        ready = true;
    }
    mnw.planet = 0;
    env.lat_ref = 33;
    env.lon_ref = -119;
}

void BM_load_region_full(benchmark::State& state)
{
    world_around_ksbd();
    for (auto _ : state) {
        env.lat_ref = 33;
        env.lon_ref = -119;
        load_region(1, "bench");
        benchmark::DoNotOptimize(std::as_const(planexyz[200][200][1]));
    }
    if (apt_lcl_max < 0 || mnw.map_max_elev < 100.0f) state.SkipWithError("the data kit's region was not read");
    state.counters["masters"] = double(mnw.mas_max + 1);
    state.counters["local airports"] = double(apt_lcl_max + 1);
}

void BM_load_region_shift(benchmark::State& state)
{
    world_around_ksbd();
    load_region(1, "bench");
    bool west = true;
    for (auto _ : state) {
        env.lon_ref += west ? -1.0f : 1.0f;
        load_region(west ? 2 : 3, "bench");
        west = !west;
        benchmark::DoNotOptimize(std::as_const(planexyz[200][200][1]));
    }
}

}  // namespace

BENCHMARK(BM_load_region_full)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_region_shift)->Unit(benchmark::kMillisecond);
