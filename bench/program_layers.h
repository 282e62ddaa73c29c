// A layer's time in the running program beside the benchmark of that layer:
// the program started as a user starts it (paced, its own working folder
// and preference folder, this process's environment) with
// QUENMARK_LAYER_TIMES, driven by a script for a number of
// frames; it writes each marked layer's mean time per call from its 101st
// frame on, wall and CPU. The benchmark reports those times and how far its
// own CPU time lies from the program's (the larger of the two ratios), so
// that a benchmark that leaves out what the program does is seen at once.
// The CPU times are compared: on cores other programs use as well the wall
// times of two runs a few seconds apart differ with their load.
#ifndef QUENMARK_PROGRAM_LAYERS_H
#define QUENMARK_PROGRAM_LAYERS_H

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "program_runs.h"

namespace program_layers {

struct layer {
    long calls = 0;
    long frames = 0;
    double ms = 0.0;      // per call, wall
    double cpu_ms = 0.0;  // per call, the process's CPU time
};

// A benchmark's mean time per iteration, ms.
struct layer_time {
    double ms = 0.0;
    double cpu_ms = 0.0;
};
using layers = std::map<std::string, layer>;

// The frame's start as the shell makes it: the window cleared, its depth
// buffer fresh.
inline void clear_window()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The benchmark loop of one layer: per iteration what the frame draws
// before the layer (untimed, finished on the display), then the layer,
// timed until the display finished it. Answers the mean wall and CPU ms
// per iteration.
template <class Before, class Layer>
layer_time time_layer(benchmark::State& state, Before before, Layer layer)
{
    using clock = std::chrono::steady_clock;
    double sum = 0.0, cpu = 0.0;
    for (auto _ : state) {
        before();
        glFinish();
        const clock::time_point t0 = clock::now();
        const std::clock_t c0 = std::clock();
        layer();
        glFinish();
        const double t = std::chrono::duration<double>(clock::now() - t0).count();
        cpu += double(std::clock() - c0) / CLOCKS_PER_SEC;
        sum += t;
        state.SetIterationTime(t);
    }
    layer_time r;
    if (state.iterations() > 0) {
        r.ms = 1000.0 * sum / double(state.iterations());
        r.cpu_ms = 1000.0 * cpu / double(state.iterations());
    }
    return r;
}

// Runs program exe in dir (made when missing) with the preference folder
// prefs and the script's lines, quitting at frame `frames`; each layer it
// timed, empty when the run failed.
inline layers run(const std::string& exe, const std::string& dir, const std::string& prefs, const std::string& lines,
                  int frames)
{
    layers out;
    std::filesystem::create_directories(dir);
    const std::string script = dir + "/layers_script.txt", file = dir + "/layers.txt";
    std::ofstream(script) << lines << frames << " quit\n";
    std::filesystem::remove(file);
    const program_runs::env_list env = {{"QUENMARK_SCRIPT", script},
                                        // empty: taken out of the environment, so
                                        // the program paces its frames as a user's does
                                        {"QUENMARK_FIXED_STEP", ""},
                                        {"QUENMARK_PREFS", prefs},
                                        {"QUENMARK_AUTO_OK", "1"},
                                        {"QUENMARK_LAYER_TIMES", file},
                                        {"ALSOFT_DRIVERS", "null"}};
    if (!program_runs::run(exe, dir, env, 300.0).ok) return out;
    std::ifstream f(file);
    std::string line;
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string name;
        layer l;
        if (in >> name >> l.calls >> l.frames >> l.ms >> l.cpu_ms) out[name] = l;
    }
    return out;
}

// Puts the program's times of the layer beside the benchmark's: cpu_ms,
// program_ms, program_cpu_ms, and times_off, the larger of the two ratios of
// the CPU times (1 when they agree). False when the program did not time it.
inline bool report(benchmark::State& state, const layers& program, const char* name, const layer_time& bench)
{
    const auto it = program.find(name);
    if (it == program.end() || it->second.cpu_ms <= 0.0 || bench.cpu_ms <= 0.0) return false;
    const double p = it->second.cpu_ms, bench_ms = bench.cpu_ms;
    state.counters["cpu_ms"] = bench_ms;
    state.counters["program_ms"] = it->second.ms;
    state.counters["program_cpu_ms"] = p;
    state.counters["program_calls_per_frame"] =
        it->second.frames > 0 ? double(it->second.calls) / double(it->second.frames) : 0.0;
    state.counters["times_off"] = std::max(p / bench_ms, bench_ms / p);
    return true;
}

}  // namespace program_layers

#endif
