// The simulator's start: the program started with the trainer start and a
// script that quits at its first frame, wall time per run (window, shell,
// general loads, preferences, eight aircraft, navigation data, region,
// the first flight, the first frame and the shut-down). Needs a display.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Avimber/trainer_start.h"
#include "runkit.h"

namespace {

void BM_start_to_first_frame(benchmark::State& state)
{
    if (!testkit::have_display()) {
        state.SkipWithError("no display");
        return;
    }
    const std::string dir = (std::filesystem::current_path() / "bench_start_run").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string prefs = trainer_start::write(dir + "/prefs");
    if (prefs.empty()) {
        state.SkipWithError("the trainer start was not written");
        return;
    }
    std::ofstream(dir + "/script.txt") << "0 quit\n";
    const testkit::env_list env = {{"QUENMARK_SCRIPT", dir + "/script.txt"},
                                   {"QUENMARK_FIXED_STEP", "0.02"},
                                   {"QUENMARK_PREFS", prefs},
                                   {"QUENMARK_AUTO_OK", "1"},
                                   {"ALSOFT_DRIVERS", "null"}};
    const std::string exe = testkit::program("Avimber");
    // once before timing: the first-run notice is behind us and the files
    // are in the page cache
    testkit::run_result r = testkit::run(exe, dir, env, 120);
    if (r.status != 0) {
        state.SkipWithError("the simulator did not start and quit");
        return;
    }
    for (auto _ : state) {
        r = testkit::run(exe, dir, env, 120);
        if (r.status != 0) {
            state.SkipWithError("the simulator did not start and quit");
            break;
        }
    }
}

}  // namespace

BENCHMARK(BM_start_to_first_frame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
