// Listing a folder of 300 entries for the file dialog, which lists its
// folder again every frame: 270 aircraft files among other files, and
// sub-folders, in the working folder's folder "dir_items_300".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "KQ_FILE.h"

namespace {

std::string make_bench_folder()
{
    const std::filesystem::path dir = std::filesystem::current_path() / "dir_items_300";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (int k = 0; k < 300; ++k) {
        char name[40];
        const int n = (k * 7919) % 300;  // created out of name order
        if (k % 30 == 0) {
            snprintf(name, sizeof name, "Folder %03d", n);
            std::filesystem::create_directories(dir / name);
        } else {
            snprintf(name, sizeof name, k % 10 == 5 ? "notes %03d.txt" : "Plane %03d.acf", n);
            std::ofstream(dir / name) << "x";
        }
    }
    return dir.string() + "/";
}

void BM_GetDirItems300(benchmark::State& state)
{
    static const std::string dir = make_bench_folder();
    if (dir.size() >= sizeof wrk_path) {
        state.SkipWithError("the working folder's path is too long for the listing path");
        return;
    }
    const int32_t use = int32_t(state.range(0));
    int32_t count = 0;
    for (auto _ : state) {
        std::memcpy(wrk_path, dir.c_str(), dir.size() + 1);
        count = GetDirItems(use);
        benchmark::ClobberMemory();  // the listing is the work: its tables are kept
    }
    state.SetLabel(std::to_string(count) + " entries");
}
BENCHMARK(BM_GetDirItems300)->Arg(3)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
