// A layer's time in the running program beside the benchmark of that layer:
// the program started as a user starts it (paced, its own working folder
// and preference folder, the rasteriser threads of this process's
// environment) with QUENMARK_LAYER_TIMES, driven by a script for a number of
// frames; it writes each marked layer's mean time per call from its 101st
// frame on. The benchmark reports that time and how far its own figure lies
// from it (the larger of the two ratios), so that a benchmark that leaves
// out what the program does is seen at once.
#ifndef QUENMARK_PROGRAM_LAYERS_H
#define QUENMARK_PROGRAM_LAYERS_H

#include <benchmark/benchmark.h>

#include <algorithm>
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
    double ms = 0.0;  // per call
};
using layers = std::map<std::string, layer>;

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
        if (in >> name >> l.calls >> l.frames >> l.ms) out[name] = l;
    }
    return out;
}

// Puts the program's time of the layer beside the benchmark's mean time
// per iteration (ms): program_ms, and times_off, the larger of the two
// ratios (1 when they agree). False when the program did not time it.
inline bool report(benchmark::State& state, const layers& program, const char* name, double bench_ms)
{
    const auto it = program.find(name);
    if (it == program.end() || it->second.ms <= 0.0 || bench_ms <= 0.0) return false;
    const double p = it->second.ms;
    state.counters["program_ms"] = p;
    state.counters["program_calls_per_frame"] =
        it->second.frames > 0 ? double(it->second.calls) / double(it->second.frames) : 0.0;
    state.counters["times_off"] = std::max(p / bench_ms, bench_ms / p);
    return true;
}

}  // namespace program_layers

#endif
