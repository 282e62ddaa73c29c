// Layer times of a running program (QUENMARK_LAYER_TIMES=file): each marked
// layer is finished on the display before and after it, so that its time
// holds the rasteriser's work on it; from the 101st frame on the calls, their
// wall time and the process's CPU time in them (every thread, the
// rasteriser's too; what other programs on the same cores take is not in it)
// are summed per layer, and written to the file at exit, a line per layer:
// name, calls, frames, wall ms per call, CPU ms per call.
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform.h"

namespace {

constexpr int k_layers = 16;
constexpr long long k_first_frame = 100;  // the start-up's frames are left out

struct layer_sum {
    const char* name = nullptr;
    long calls = 0;
    double seconds = 0.0;
    double cpu_seconds = 0.0;
};

struct layer_times {
    int state = 0;  // 0 not asked yet, 1 on, -1 off
    char file[1024] = {};
    layer_sum sums[k_layers];
    long long frame0 = -1;
};
layer_times g_lt;

double now_sec() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double cpu_sec() { return double(std::clock()) / CLOCKS_PER_SEC; }

// The start of the layer under way: its CPU time (layers nest: a layer
// within another has its own start).
constexpr int k_depth = 8;
double g_cpu0[k_depth];
int g_open = 0;

void write_layer_times()
{
    std::FILE* f = std::fopen(g_lt.file, "w");
    if (!f) return;
    const long long frames = g_lt.frame0 < 0 ? 0 : plat_frame_count() - g_lt.frame0;
    for (const layer_sum& s : g_lt.sums) {
        if (!s.name) break;
        const double n = s.calls ? double(s.calls) : 1.0;
        std::fprintf(f, "%s %ld %lld %.4f %.4f\n", s.name, s.calls, frames, 1000.0 * s.seconds / n,
                     1000.0 * s.cpu_seconds / n);
    }
    std::fclose(f);
}

bool timing_on()
{
    if (g_lt.state == 0) {
        const char* v = std::getenv("QUENMARK_LAYER_TIMES");
        g_lt.state = (v && *v && std::strlen(v) < sizeof g_lt.file) ? 1 : -1;
        if (g_lt.state > 0) {
            std::snprintf(g_lt.file, sizeof g_lt.file, "%s", v);
            std::atexit(write_layer_times);
        }
    }
    return g_lt.state > 0;
}

}  // namespace

double plat_layer_begin()
{
    if (!timing_on() || plat_frame_count() < k_first_frame) return 0.0;
    glFinish();
    if (g_open < k_depth) g_cpu0[g_open] = cpu_sec();
    ++g_open;
    return now_sec();
}

void plat_layer_end(const char* name, double t0)
{
    if (t0 <= 0.0) return;
    glFinish();
    const double t = now_sec() - t0;
    --g_open;
    const double cpu = (g_open >= 0 && g_open < k_depth) ? cpu_sec() - g_cpu0[g_open] : 0.0;
    if (g_lt.frame0 < 0) g_lt.frame0 = plat_frame_count();
    for (layer_sum& s : g_lt.sums) {
        if (s.name && std::strcmp(s.name, name) != 0) continue;
        s.name = name;
        ++s.calls;
        s.seconds += t;
        s.cpu_seconds += cpu;
        return;
    }
}
