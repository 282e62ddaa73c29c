// The programs' start to their first main-loop frame on one core: each
// program started as a user starts it (the simulator with the trainer start;
// paced, no fixed step, so every picture of the start-up is shown as a user
// sees it) with a script that quits at its first frame, pinned to one CPU
// with the rasteriser on that thread alone (LP_NUM_THREADS=0). The time is the wall
// time of the whole run (window, shell, loads, the start-up screens, the
// first frame and the shut-down), the least of five runs after one untimed
// run (the first-run notice behind us, the files in the page cache); the
// CPU time of all its threads and the machine's load go beside. With
// QUENMARK_BASELINE naming another program folder (a build of an earlier
// version), its program is started the same way in turn with this one and
// its figures go beside (base_s, base_cpu_s, ratio_wall). Needs a display.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../program_runs.h"
#include "Avimber/trainer_start.h"
#include "runkit.h"

namespace {

void BM_start_to_first_frame(benchmark::State& state, const char* program, double goal_s)
{
    if (!testkit::have_display()) {
        state.SkipWithError("no display");
        return;
    }
    const std::string dir = (std::filesystem::current_path() / (std::string("bench_start_") + program)).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const char* base_env = std::getenv("QUENMARK_BASELINE");
    std::string base = base_env ? base_env : "";
    if (!base.empty() && base.back() != '/') base += '/';
    // each program folder's own trainer, so that both start the same files
    auto prefs_for = [&](const std::string& folder, const char* tag) {
        const std::string acf = folder + "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";
        return trainer_start::write(dir + "/prefs_" + tag, -1.0f, acf.c_str());
    };
    std::ofstream(dir + "/script.txt") << "0 quit\n";
    auto env_for = [&](const std::string& prefs) {
        return program_runs::env_list{{"QUENMARK_SCRIPT", dir + "/script.txt"},
                                      // empty: taken out of the environment, so the
                                      // start is paced as a user's is
                                      {"QUENMARK_FIXED_STEP", ""},
                                      {"QUENMARK_PREFS", prefs},
                                      {"QUENMARK_AUTO_OK", "1"},
                                      {"ALSOFT_DRIVERS", "null"},
                                      {"LP_NUM_THREADS", "0"}};
    };
    const std::string prefs = prefs_for(QUENMARK_PROGRAM_FOLDER, "now");
    const std::string base_prefs = base.empty() ? std::string() : prefs_for(base, "base");
    if (prefs.empty() || (!base.empty() && base_prefs.empty())) {
        state.SkipWithError("the trainer start was not written");
        return;
    }
    const program_runs::env_list env = env_for(prefs), base_env_list = env_for(base_prefs);
    const std::string exe = testkit::program(program), base_exe = base + program;
    const double load_before = program_runs::load();
    std::vector<program_runs::timing> runs, base_runs;
    if (!program_runs::run(exe, dir, env, 120.0, true).ok ||
        (!base.empty() && !program_runs::run(base_exe, dir, base_env_list, 120.0, true).ok)) {
        state.SkipWithError("the program did not start and quit");
        return;
    }
    for (auto _ : state) {
        for (int k = 0; k < 5; ++k) {
            const program_runs::timing t = program_runs::run(exe, dir, env, 120.0, true);
            if (!t.ok) {
                state.SkipWithError("the program did not start and quit");
                return;
            }
            runs.push_back(t);
            if (base.empty()) continue;
            const program_runs::timing b = program_runs::run(base_exe, dir, base_env_list, 120.0, true);
            if (b.ok) base_runs.push_back(b);
        }
        const program_runs::timing best = program_runs::least(runs);
        state.SetIterationTime(best.wall);
        state.counters["cpu_s"] = best.cpu;
        state.counters["page_faults"] = double(best.faults);
        if (!base_runs.empty()) {
            const program_runs::timing b = program_runs::least(base_runs);
            state.counters["base_s"] = b.wall;
            state.counters["base_cpu_s"] = b.cpu;
            state.counters["ratio_wall"] = b.wall / best.wall;
        }
    }
    state.counters["load"] = 0.5 * (load_before + program_runs::load());
    char label[120];
    std::snprintf(label, sizeof label, "%s paced on one core; goal under %.0f s", program, goal_s);
    state.SetLabel(label);
}

}  // namespace

BENCHMARK_CAPTURE(BM_start_to_first_frame, Avimber, "Avimber", 2.0)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_start_to_first_frame, Camberforge, "Camberforge", 1.0)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_start_to_first_frame, Frameforge, "Frameforge", 2.0)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_start_to_first_frame, Terraforge, "Terraforge", 2.0)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_start_to_first_frame, Meteoforge, "Meteoforge", 2.0)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
