// Loading the world tables (read_aptnavfix_dat) from the data kit's airport,
// navaid and fix lists of Earth and the program's custom scenery folder, as
// start-up does.
#include <benchmark/benchmark.h>

#include <utility>

#include "INITNAV.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

namespace {

void BM_read_aptnavfix_dat(benchmark::State& state)
{
    init_con_constants();
    MACIBM_set_paths();
    mnw.planet = 0;
    read_aptnavfix_dat();  // once before timing: the files in the page cache
    for (auto _ : state) {
        read_aptnavfix_dat();
        benchmark::DoNotOptimize(std::as_const(apt_wrl_max));
    }
    if (apt_wrl_max < 0 || rwy_wrl_max < 0) state.SkipWithError("the lists did not load");
    state.counters["airports"] = double(apt_wrl_max + 1);
    state.counters["runway records"] = double(rwy_wrl_max + 1);
    state.counters["navaids"] = double(nav_wrl_max + 1);
}

}  // namespace

BENCHMARK(BM_read_aptnavfix_dat)->Unit(benchmark::kMillisecond);
