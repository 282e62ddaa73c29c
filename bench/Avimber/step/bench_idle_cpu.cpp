// A still screen's cost: a program started as a user starts it and left on
// a screen at rest for 10 s of wall time, on one core: the simulator's
// language picker (a first start), its quick-flight screen, a paused flight
// in the trainer at KSBD at noon, and each companion program's main screen.
// Reported: its CPU time (user and system, all its threads, from /proc)
// over those 10 s as a share of one core (the goal is under 0.10), and the
// machine's load. The language picker runs once more in fixed steps
// (QUENMARK_FIXED_STEP), which run unpaced, for the comparison. What moves
// on a screen at rest is drawn as it changes: the quick-flight screen's
// turning aircraft and a pulsing text cursor in their boxes alone, over the
// picture on show; the paused flight's hour meter and the smoke its fire
// site puts out on the clock's ticks. A second benchmark asks the platform for paced
// frames in this process and says what the driver gave: whether it took
// the swap interval of 1, the time a swap spends waiting in the driver, and
// the frame period the pacing keeps. With QUENMARK_BASELINE naming another
// program folder (a build of an earlier version), its program at rest is
// measured the same way after this one (base_cpu_share), with the same
// preference files. Needs a display.
#include <benchmark/benchmark.h>

#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Avimber/trainer_start.h"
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

// A screen at rest: the program started in a folder of its own with the
// preference folder prefs, driven by the script's lines before its picture
// "ready" (at frame ready_frame), every alert with one answer answered when
// auto_ok is set, then left alone for 10 s of wall time on
// one core with the rasteriser on that thread (LP_NUM_THREADS=0). Reported:
// its CPU time over those 10 s as a share of one core, and the load.
void rest_cpu_share(benchmark::State& state, const char* program, const std::string& dir, const std::string& prefs,
                    const std::string& lines, int ready_frame, bool unpaced, bool auto_ok, const char* label)
{
    if (!testkit::have_display()) {
        state.SkipWithError("no display");
        return;
    }
    const std::string shot = dir + "/ready.bmp";
    std::ofstream(dir + "/script.txt") << lines << ready_frame << " shot " << shot << "\n";
    // without QUENMARK_FIXED_STEP the program paces its frames as a user's does
    const testkit::env_list env = {{"QUENMARK_SCRIPT", dir + "/script.txt"},
                                   {"QUENMARK_FIXED_STEP", unpaced ? "0.02" : ""},
                                   {"QUENMARK_PREFS", prefs},
                                   {"QUENMARK_AUTO_OK", auto_ok ? "1" : ""},
                                   {"ALSOFT_DRIVERS", "null"},
                                   {"LP_NUM_THREADS", "0"}};
    using clock = std::chrono::steady_clock;
    double share = -1.0, load = -1.0, base_share = -1.0, used_cpu = 0.0;
    const char* base_env = std::getenv("QUENMARK_BASELINE");
    std::string base = base_env ? base_env : "";
    if (!base.empty() && base.back() != '/') base += '/';
    const int cpu = sched_getcpu();
    // every thread the program has, on the CPU this process is on (threads
    // started later take the affinity of the thread that starts them)
    auto pin = [cpu](pid_t pid) {
        if (cpu < 0) return;
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(cpu, &set);
        std::error_code ec;
        for (const auto& t : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec))
            sched_setaffinity(pid_t(std::stol(t.path().filename().string())), sizeof set, &set);
    };
    // the share of one core of the program exe at rest; -1 when its screen
    // did not come up
    auto measure = [&](const std::string& exe) {
        std::filesystem::remove(shot);
        clock::time_point t0{};
        double cpu0 = -1.0;
        bool done = false, pinned = false;
        double wall = 0.0, used = 0.0;
        testkit::run(exe, dir, env, 120, [&](pid_t pid) {
            if (done) return;
            if (!pinned) pin(pid);
            pinned = true;
            if (cpu0 < 0.0) {
                // at rest a second after its picture is written
                if (!std::filesystem::exists(shot)) return;
                if (t0 == clock::time_point{}) t0 = clock::now();
                if (clock::now() - t0 < std::chrono::seconds(1)) return;
                pin(pid);
                t0 = clock::now();
                cpu0 = cpu_seconds(pid);
                return;
            }
            const clock::time_point t1 = clock::now();
            if (t1 - t0 < std::chrono::seconds(10)) return;
            used = cpu_seconds(pid) - cpu0;
            wall = std::chrono::duration<double>(t1 - t0).count();
            load = load_average();
            done = true;
            kill(pid, SIGTERM);
        });
        used_cpu = used;
        return (!done || wall <= 0.0) ? -1.0 : used / wall;
    };
    for (auto _ : state) {
        share = measure(testkit::program(program));
        if (share < 0.0) {
            state.SkipWithError("the screen did not come up");
            return;
        }
        state.SetIterationTime(used_cpu);
        if (!base.empty()) base_share = measure(base + program);
    }
    state.counters["cpu_share"] = share;
    if (base_share >= 0.0) state.counters["base_cpu_share"] = base_share;
    state.counters["load_1min"] = load;
    state.SetLabel(unpaced ? std::string(label) + ", unpaced, for comparison"
                           : std::string(label) + ", paced as a user runs it; goal under 0.1 cpu_share");
}

std::string fresh_folder(const std::string& name)
{
    const std::string dir = (std::filesystem::current_path() / name).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/prefs");
    return dir;
}

// The simulator's first start: the language picker (an alert).
void BM_language_picker_cpu_share(benchmark::State& state)
{
    const std::string dir = fresh_folder("bench_idle_picker");
    // the picker is a question: it waits for its answer
    rest_cpu_share(state, "Avimber", dir, dir + "/prefs", "", 2, state.range(0) == 1, false, "language picker");
}

// The simulator's start as it comes (the language stored): the quick-flight
// screen, its aircraft turning.
void BM_quick_flight_cpu_share(benchmark::State& state)
{
    const std::string dir = fresh_folder("bench_idle_qfl");
    testkit::write_res_file(dir + "/prefs/Quenmark 6 Language & Res.prf");
    rest_cpu_share(state, "Avimber", dir, dir + "/prefs", "", 20, false, true, "quick-flight screen");
}

// The trainer at KSBD's runway at local noon (20:00 zulu), the simulation
// paused (key p) at frame 30.
void BM_paused_flight_cpu_share(benchmark::State& state)
{
    const std::string dir = fresh_folder("bench_idle_paused");
    const std::string prefs = trainer_start::write(dir + "/prefs", 20.0f * 3600.0f);
    if (prefs.empty()) {
        state.SkipWithError("the trainer start was not written");
        return;
    }
    rest_cpu_share(state, "Avimber", dir, prefs, "30 char p\n", 60, false, true, "paused flight at KSBD at noon");
}

// A companion program's main screen as it opens, after the simulator's
// trainer start was saved (the briefing tool briefs from its weather).
void BM_editor_cpu_share(benchmark::State& state, const char* program)
{
    const std::string dir = fresh_folder(std::string("bench_idle_") + program);
    const std::string prefs = trainer_start::write(dir + "/prefs", 12.0f * 3600.0f);
    if (prefs.empty()) {
        state.SkipWithError("the trainer start was not written");
        return;
    }
    rest_cpu_share(state, program, dir, prefs, "", 20, false, true, program);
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
BENCHMARK(BM_quick_flight_cpu_share)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_paused_flight_cpu_share)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_editor_cpu_share, Frameforge, "Frameforge")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_editor_cpu_share, Terraforge, "Terraforge")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_editor_cpu_share, Meteoforge, "Meteoforge")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_editor_cpu_share, Camberforge, "Camberforge")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_paced_swap)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);
