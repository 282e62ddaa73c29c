// A still screen's cost: the simulator started as a program on a first
// start, so it shows the language picker, and left there for 10 s of wall
// time. Reported: its CPU time (user and system, all its threads, from
// /proc) over those 10 s as a share of one core (the goal is under 0.10),
// and the machine's load. Argument 0 runs it as a user does (paced frames);
// 1 in fixed steps (QUENMARK_FIXED_STEP), which run unpaced, for the
// comparison. A second benchmark asks the platform for paced
// frames in this process and says what the driver gave: whether it took
// the swap interval of 1, the time a swap spends waiting in the driver, and
// the frame period the pacing keeps. Needs a display.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform.h"
#include "runkit.h"

namespace {

// CPU seconds the process has used, all threads; -1 when it is gone.
double cpu_seconds(pid_t pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string all;
    std::getline(f, all);
    // the fields after the command name (which may hold blanks) in brackets
    const size_t close = all.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream rest(all.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int k = 3; k <= 15 && rest >> field; ++k) {
        if (k == 14) utime = std::stoull(field);
        if (k == 15) stime = std::stoull(field);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

double load_average()
{
    std::ifstream f("/proc/loadavg");
    double one = -1.0;
    f >> one;
    return one;
}

void BM_language_picker_cpu_share(benchmark::State& state)
{
    if (!testkit::have_display()) {
        state.SkipWithError("no display");
        return;
    }
    const std::string dir = (std::filesystem::current_path() / "bench_idle_picker").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/prefs");
    const std::string shot = dir + "/picker.bmp";
    std::ofstream(dir + "/script.txt") << "2 shot " << shot << "\n";
    // without QUENMARK_FIXED_STEP the program paces its frames as a user's does
    const bool unpaced = state.range(0) == 1;
    const testkit::env_list env = {{"QUENMARK_SCRIPT", dir + "/script.txt"},
                                   {"QUENMARK_FIXED_STEP", unpaced ? "0.02" : ""},
                                   {"QUENMARK_PREFS", dir + "/prefs"},
                                   {"QUENMARK_AUTO_OK", ""},
                                   {"ALSOFT_DRIVERS", "null"}};
    using clock = std::chrono::steady_clock;
    double share = -1.0, load = -1.0;
    for (auto _ : state) {
        std::filesystem::remove(shot);
        clock::time_point t0{};
        double cpu0 = -1.0;
        bool done = false;
        double wall = 0.0, cpu = 0.0;
        testkit::run(testkit::program("Avimber"), dir, env, 120, [&](pid_t pid) {
            if (done) return;
            if (cpu0 < 0.0) {
                // the picker is up once its first frames are shown
                if (!std::filesystem::exists(shot)) return;
                t0 = clock::now();
                cpu0 = cpu_seconds(pid);
                return;
            }
            const clock::time_point t1 = clock::now();
            if (t1 - t0 < std::chrono::seconds(10)) return;
            cpu = cpu_seconds(pid) - cpu0;
            wall = std::chrono::duration<double>(t1 - t0).count();
            load = load_average();
            done = true;
            kill(pid, SIGTERM);
        });
        if (!done || wall <= 0.0) {
            state.SkipWithError("the language picker did not come up");
            return;
        }
        share = cpu / wall;
        state.SetIterationTime(cpu);
    }
    state.counters["cpu_share"] = share;
    state.counters["load_1min"] = load;
    state.SetLabel(unpaced ? "unpaced, for comparison" : "paced as a user runs it; goal under 0.1 cpu_share");
}

// Paced frames of an empty window in this process.
void BM_paced_swap(benchmark::State& state)
{
    if (!testkit::have_display() || !plat_window_open("bench", 1024, 768, 0)) {
        state.SkipWithError("no window");
        return;
    }
    plat_set_paced(1);
    if (!plat_paced()) {
        state.SkipWithError("pacing is off (QUENMARK_FIXED_STEP is set)");
        return;
    }
    for (int k = 0; k < 60; ++k) plat_swap();  // settles the swap's running mean
    for (auto _ : state) plat_swap();
    double wait = 0.0;
    state.counters["vsync_accepted"] = plat_vsync_accepted(&wait);
    state.counters["swap_wait_ms"] = 1000.0 * wait;
    state.counters["refresh_ms"] = 1000.0 * plat_refresh_period();
    state.counters["vsync_honoured"] = wait > 0.5 * plat_refresh_period() ? 1 : 0;
    plat_set_paced(0);
    plat_window_close();
}

}  // namespace

BENCHMARK(BM_language_picker_cpu_share)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_paced_swap)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);
