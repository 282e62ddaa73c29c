// Reading the data kit's scenery squares around KSBD into the region
// (read_quadrant: nodes, urban variants, water, objects, linear features),
// one square and the six squares of a region, as a region load does.
#include <benchmark/benchmark.h>

#include <utility>

#include "INITNAV_scenery.h"
#include "KQ_MAP_PLOT.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

namespace {

// The region around KSBD with its map frame; the tables emptied as a
// region load empties them before reading.
void region_around_ksbd()
{
    init_con_constants();
    MACIBM_set_paths();
    mnw.planet = 0;
    env.lat_ref = 33;
    env.lon_ref = -119;
    set_region_map_frame();
    apt_lcl_max = -1;
    msc.loc_apt_wrl = -1;
    flt[0].y = 0;
}

void empty_tables()
{
    mnw.mas_max = -1;
    mnw.road_max = mnw.trail_max = mnw.railroad_max = mnw.powerline_max = mnw.taxiline_max = mnw.river_max = -1;
    mnw.map_min_elev = 9999;
    mnw.map_max_elev = -9999;
}

// Argument: 1 one square (34 N 118 W, KSBD's), 6 the whole region.
void BM_read_quadrant(benchmark::State& state)
{
    region_around_ksbd();
    const int squares = int(state.range(0));
    for (auto _ : state) {
        empty_tables();
        if (squares == 1) {
            read_quadrant(34, -118, 150, 200, 1);
        } else {
            for (int b = 0; b < 2; ++b)
                for (int a = 0; a < 3; ++a) read_quadrant(33 + b, -119 + a, a * 150, b * 200, 1);
        }
        benchmark::DoNotOptimize(std::as_const(planexyz[200][200][1]));
    }
    if (mnw.map_max_elev < 100.0f) state.SkipWithError("no data kit squares were read");
    state.SetLabel(squares == 1 ? "one square" : "six squares");
    state.counters["masters"] = double(mnw.mas_max + 1);
    state.counters["road points"] = double(mnw.road_max + 1);
}

}  // namespace

BENCHMARK(BM_read_quadrant)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);
