// The simulator's whole frame as a user sees it: the program started with the
// trainer on KSBD's runway at local noon at 1024 x 768, the forward view
// with its panel (or the chase view), run for 701 frames; the last 600 are
// timed as the difference between that run and one of 101 frames, unpaced
// (a fixed step: paced, no frame comes faster than the display; wall time
// and the CPU time of every thread, the least of a few runs each). With
// QUENMARK_BASELINE naming another program folder (a build of an earlier
// version), the same runs of its simulator go beside, in turn with these,
// and the ratio is reported, and the two programs' last frames are compared
// pixel for pixel. Needs a display.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../../program_runs.h"
#include "Avimber/trainer_start.h"
#include "runkit.h"

namespace {

constexpr int k_short = 101, k_long = 701, k_timed = k_long - k_short;
// KSBD lies at 117.3 degrees west: local noon at 19:49 zulu
constexpr float k_noon_zulu = (12.0f + 117.3f / 15.0f) * 3600.0f;

struct frame_figures {
    bool ok = false;
    double wall_ms = 0, cpu_ms = 0;  // per frame
    std::string shot;                // the last frame's picture
};

std::string work_folder()
{
    static std::string dir;
    if (!dir.empty()) return dir;
    dir = (std::filesystem::current_path() / "bench_cockpit_frame_run").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The trainer start of the simulator in program folder `folder` (ending in
// '/'): each program flies the trainer of its own folder, so that the
// pictures compared come from the same files.
std::string prefs_folder(const std::string& folder, const char* tag)
{
    const std::string acf = folder + "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";
    return trainer_start::write(work_folder() + "/prefs_" + tag, k_noon_zulu, acf.c_str());
}

// The script of a run of n frames in the view (0 forward, 1 chase), the
// last frame kept as a picture.
std::string write_script(const std::string& dir, int n, int view)
{
    const std::string path = dir + "/script_" + std::to_string(n) + "_" + std::to_string(view) + ".txt";
    std::ofstream f(path);
    if (view == 1) f << "1 char :\n";
    f << (n - 1) << " shot last.bmp\n" << n << " quit\n";
    return path;
}

// The per-frame figures of the simulator in program folder `folder`.
frame_figures measure(const std::string& folder, const char* tag, int view, int threads, int reps)
{
    frame_figures r;
    const std::string dir = work_folder() + "/" + tag + "_" + std::to_string(view) + "_" + std::to_string(threads);
    std::filesystem::create_directories(dir);
    const std::string exe = folder + "Avimber";
    const std::string prefs = prefs_folder(folder, tag);
    if (prefs.empty()) return r;
    std::vector<program_runs::timing> shorts, longs;
    for (int k = 0; k < reps; ++k) {
        for (int n : {k_short, k_long}) {
            const program_runs::env_list env = {{"QUENMARK_SCRIPT", write_script(dir, n, view)},
                                                {"QUENMARK_FIXED_STEP", "0.0166667"},
                                                {"QUENMARK_PREFS", prefs},
                                                {"QUENMARK_AUTO_OK", "1"},
                                                {"ALSOFT_DRIVERS", "null"},
                                                {"LP_NUM_THREADS", std::to_string(threads - 1)}};
            const program_runs::timing t = program_runs::run(exe, dir, env, 600.0);
            if (!t.ok) return r;
            (n == k_short ? shorts : longs).push_back(t);
        }
    }
    const program_runs::timing s = program_runs::least(shorts), l = program_runs::least(longs);
    r.wall_ms = (l.wall - s.wall) * 1000.0 / k_timed;
    r.cpu_ms = (l.cpu - s.cpu) * 1000.0 / k_timed;
    r.shot = dir + "/last.bmp";
    r.ok = r.wall_ms > 0.0 && r.cpu_ms > 0.0;
    return r;
}

// Pixels that differ clearly between two pictures; -1 when they cannot be
// compared.
long picture_changes(const std::string& a, const std::string& b)
{
    testkit::shot_image x, y;
    if (!testkit::read_shot(a, &x) || !testkit::read_shot(b, &y) || x.w != y.w || x.h != y.h) return -1;
    return testkit::shot_changes(x, y, 0, 0, x.w - 1, x.h - 1);
}

void BM_cockpit_frame(benchmark::State& state, int view, int threads, double goal_fps)
{
    if (!testkit::have_display()) {
        state.SkipWithError("no display");
        return;
    }
    const char* base_env = std::getenv("QUENMARK_BASELINE");
    std::string base = base_env ? base_env : "";
    const bool with_base = !base.empty();
    if (with_base && base.back() != '/') base += '/';
    const double load_before = program_runs::load();
    frame_figures now, then;
    for (auto _ : state) {
        now = measure(QUENMARK_PROGRAM_FOLDER, "now", view, threads, 3);
        if (with_base) then = measure(base, "baseline", view, threads, 3);
        state.SetIterationTime(now.wall_ms / 1000.0);
    }
    if (!now.ok) {
        state.SkipWithError("the simulator did not run its frames");
        return;
    }
    state.counters["frames_per_s"] = 1000.0 / now.wall_ms;
    state.counters["cpu_ms"] = now.cpu_ms;
    state.counters["frames_per_cpu_s"] = 1000.0 / now.cpu_ms;
    state.counters["load"] = 0.5 * (load_before + program_runs::load());
    if (with_base && then.ok) {
        state.counters["base_frames_per_s"] = 1000.0 / then.wall_ms;
        state.counters["base_cpu_ms"] = then.cpu_ms;
        state.counters["ratio_wall"] = then.wall_ms / now.wall_ms;
        state.counters["ratio_cpu"] = then.cpu_ms / now.cpu_ms;
        state.counters["changed_pixels"] = double(picture_changes(now.shot, then.shot));
    }
    char label[200];
    std::snprintf(label, sizeof label,
                  "%s, trainer at KSBD, noon, 1024 x 768, rasteriser %d thread%s, unpaced (fixed step); goal at least %.0f frames_per_s",
                  view == 0 ? "forward view with panel" : "chase view", threads, threads > 1 ? "s" : "", goal_fps);
    state.SetLabel(label);
}

}  // namespace

BENCHMARK_CAPTURE(BM_cockpit_frame, forward_1_thread, 0, 1, 40.0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_cockpit_frame, forward_3_threads, 0, 3, 60.0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_cockpit_frame, chase_1_thread, 1, 1, 40.0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_cockpit_frame, chase_3_threads, 1, 3, 60.0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
