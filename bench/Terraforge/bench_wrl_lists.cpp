// Writing the world editor's lists: a full navaid table (24,997 navaids in
// a shuffled order, sorted, checked for duplicates and written each time)
// and the data kit's airport list, into a folder of the benchmark's own.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "KQ_FILE.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"
#include "WRL_PROCS.h"

namespace fs = std::filesystem;

namespace {

std::string bench_folder()
{
    const fs::path dir = fs::temp_directory_path() / "quenmark_bench_wrl";
    fs::create_directories(dir);
    return dir.string() + "/";
}

void setup()
{
    mnw_program = MNW_TERRAFORGE;
    MACIBM_open_streams();
    mnw.planet = 0;
    C_to_C(bench_folder().c_str(), ear_path);
    std::snprintf(copyright_nav, sizeof copyright_nav, "%s", "Benchmark navaids");
}

// Navaid k of a shuffled, duplicate-free table.
void fill_navaids()
{
    static const int types[9] = {2, 3, 4, 5, 6, 7, 8, 9, 12};
    nav_wrl_max = NAV_WRL_DIM - 4;  // 24,997 navaids
    for (int k = 0; k <= nav_wrl_max; ++k) {
        const unsigned h = unsigned(k) * 2654435761u;
        nav_type[k] = types[h % 9];
        nav_lat[k] = float(h % 18000) * 0.01f - 90.0f;
        nav_lon[k] = float((h >> 8) % 36000) * 0.01f - 180.0f;
        nav_h[k] = float(h % 3000);
        nav_frq[k] = int(10800 + h % 1000);
        nav_hdng[k] = float(h % 360);
        std::snprintf(nav_id[k], NAV_WRL_ID_LEN, "N%03u", h % 1000);
        std::snprintf(nav_name[k], NAV_NAME_LEN, "Navaid %08x %d", h, k);
    }
}

void BM_write_full_navaid_list(benchmark::State& state)
{
    setup();
    for (auto _ : state) {
        state.PauseTiming();
        fill_navaids();
        state.ResumeTiming();
        write_anything(205);
        benchmark::ClobberMemory();
    }
    if (terraforge::set.nav_dirty) state.SkipWithError("the navaid list was not written");
}
BENCHMARK(BM_write_full_navaid_list)->Unit(benchmark::kMillisecond);

void BM_write_datakit_airports(benchmark::State& state)
{
    setup();
    // the data kit's lists, copied: the benchmark writes its own folder
    const std::string from = std::string(QUENMARK_PROGRAM_FOLDER) + "Resources/Earth nav data/";
    for (const char* name : {"apt.dat", "nav.dat"})
        fs::copy_file(from + name, bench_folder() + name, fs::copy_options::overwrite_existing);
    init_planet();
    for (auto _ : state) {
        write_anything(204);
        benchmark::ClobberMemory();
    }
    state.counters["airports"] = double(apt_wrl_max + 1);
    state.counters["runways"] = double(rwy_wrl_max + 1);
}
BENCHMARK(BM_write_datakit_airports)->Unit(benchmark::kMillisecond);

}  // namespace
