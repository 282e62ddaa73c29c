// The simulator's whole frame as a user sees it: the program started with the
// trainer on KSBD's runway at local noon at 1024 x 768, the forward view
// with its panel (or the chase view), unpaced (a fixed step: paced, no frame
// comes faster than the display), LP_NUM_THREADS unset as a user starts it
// (the program has a software renderer draw on its drawing thread).
// Each run keeps the pictures of frames 101 and 701; the frames between are
// timed from the two pictures' times (wall) and the program's CPU time of
// every thread read as each picture appears. QUENMARK_FRAME_REPS runs (3 when
// unset); the medians are reported. With QUENMARK_BASELINE naming another
// program folder (a build of an earlier version), its simulator runs in turn
// with this one (baseline, this, baseline, this ...), each pair's ratio is
// taken, and the median ratio and the least and greatest are reported,
// beside the pixels that differ clearly between the two programs' pictures
// of frames 101 and 701 (the first pair's pictures stay in the work folder,
// baseline_*.bmp and now_*.bmp).
//
// The weather and time cases fly the same start as a pilot sets it on the
// weather and time screens (the values those screens leave in the
// preference file) or with a key: a broken or an overcast layer 3000 ft
// above the field, rain (the precipitation slider at 0.5, which makes the
// lowest layer overcast and the runway wet), local midnight (the airport's
// lights on) and the smoke trail. Each runs in turn with the clear noon
// start on the same cores (and, with a baseline, the baseline's two in
// turn too); noon_ratio is the median of the pairs' ratios of frame rates,
// case over clear noon. Needs a display.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../../program_runs.h"
#include "Avimber/trainer_start.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "runkit.h"

namespace {

constexpr int k_first = 101, k_last = 701, k_timed = k_last - k_first;
// KSBD lies at 117.3 degrees west: local noon at 19:49 zulu
constexpr float k_noon_zulu = (12.0f + 117.3f / 15.0f) * 3600.0f;

struct frame_figures {
    bool ok = false;
    double wall_ms = 0, cpu_ms = 0;  // per frame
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

// A weather or time case: what the screens leave in the preference file
// (on the records the file is written from), the start's zulu time, and the
// keys typed at the start; the label's words.
struct sky_case {
    const char* name;
    const char* words;
    float zulu;
    std::function<void()> weather;
    const char* keys;
};

constexpr float k_ft = 0.3048f;
constexpr float k_field_ft = 1159.0f;  // KSBD's elevation
// KSBD's local midnight (the sun's): its lights on
constexpr float k_midnight_zulu = k_noon_zulu - 12.0f * 3600.0f;

// One cloud layer as the weather screen sets it: its type from the list and
// its base 3000 ft above the field, the tops following 1000 ft higher.
void low_layer(int type)
{
    atm.cld_type[0] = type;
    atm.base_h_MSL[0] = (k_field_ft + 3000.0f) * k_ft;
    atm.tops_h_MSL[0] = atm.base_h_MSL[0] + 1000.0f * k_ft;
}

const sky_case& case_of(int k)
{
    static const sky_case cases[] = {
        {"noon", "clear noon", k_noon_zulu, {}, ""},
        {"broken", "broken cloud 3000 ft above the field, noon", k_noon_zulu, [] { low_layer(3); }, ""},
        {"overcast", "overcast 3000 ft above the field, noon", k_noon_zulu, [] { low_layer(4); }, ""},
        // the precipitation slider at 0.5: the lowest layer becomes overcast
        // (the simulator's own rule) and the runway wet (the screen's)
        {"rain", "rain 0.5, noon", k_noon_zulu,
         [] {
             atm.rain = 0.5f;
             atm.rwy_cond = 1;
         },
         ""},
        {"night", "local midnight, the airport lit", k_midnight_zulu, {}, ""},
        {"smoke", "smoke trail on (its key), noon", k_noon_zulu, {}, "2 char I\n"},
    };
    return cases[k];
}

// The trainer start of the simulator in program folder `folder` (ending in
// '/') in the case's weather and time: each program flies the trainer of its
// own folder, so that the pictures compared come from the same files.
// The texture resolution is the first start's (the shell's default: this
// process does not start the shell, and its records hold zeros).
std::string prefs_folder(const std::string& folder, const char* tag, const sky_case& c = case_of(0))
{
    const std::string acf = folder + "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";
    return trainer_start::write(work_folder() + "/prefs_" + tag + "_" + c.name, c.zulu, acf.c_str(),
                                trainer_start::k_acf_name, 0, 1200, [&c] {
                                    int32_t tres = 0;
                                    {
                                        const trainer_start::keep<decltype(mnw)> was(mnw);
                                        init_mnw_defaults();
                                        tres = mnw.tres;
                                    }
                                    mnw.tres = tres;
                                    if (c.weather) c.weather();
                                });
}

// The script of a run in the view (0 forward, 1 chase) with the case's keys:
// pictures of frames 101 and 701, then quit.
std::string write_script(const std::string& dir, int view, const char* keys = "")
{
    const std::string path = dir + "/script.txt";
    std::ofstream f(path);
    if (view == 1) f << "1 char :\n";
    f << keys;
    // the quit a second after the last picture: the watch, which looks every
    // 20 ms, must find the program still running to read its CPU time (a
    // quit at the next frame was missed now and then on a loaded machine)
    f << k_first << " shot shot_101.bmp\n" << k_last << " shot shot_701.bmp\n" << (k_last + 60) << " quit\n";
    return path;
}

// A picture written whole: its size is the header's.
bool shot_whole(const std::string& path)
{
    std::error_code ec;
    const auto n = std::filesystem::file_size(path, ec);
    if (ec || n < 54) return false;
    unsigned char h[54] = {};
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(h), 54);
    const uint32_t size = uint32_t(h[2]) | uint32_t(h[3]) << 8 | uint32_t(h[4]) << 16 | uint32_t(h[5]) << 24;
    return h[0] == 'B' && h[1] == 'M' && n >= size;
}

double mtime_s(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return -1.0;
    return double(st.st_mtim.tv_sec) + 1e-9 * double(st.st_mtim.tv_nsec);
}

// One run of the simulator in program folder `folder`; its pictures kept as
// keep_as + "_101.bmp" and "_701.bmp" when keep_as is given.
frame_figures run_once(const std::string& folder, const std::string& prefs, const std::string& dir, int view,
                       const std::string& keep_as, const char* keys = "")
{
    frame_figures r;
    const std::string s1 = dir + "/shot_101.bmp", s2 = dir + "/shot_701.bmp";
    std::filesystem::remove(s1);
    std::filesystem::remove(s2);
    const testkit::env_list env = {{"QUENMARK_SCRIPT", write_script(dir, view, keys)},
                                   {"QUENMARK_FIXED_STEP", "0.0166667"},
                                   {"QUENMARK_PREFS", prefs},
                                   {"QUENMARK_AUTO_OK", "1"},
                                   {"ALSOFT_DRIVERS", "null"},
                                   {"LP_NUM_THREADS", ""}};
    double cpu1 = -1.0, cpu2 = -1.0;
    const testkit::run_result res = testkit::run(folder + "Avimber", dir, env, 600, [&](pid_t pid) {
        if (cpu1 < 0.0 && shot_whole(s1)) cpu1 = testkit::cpu_seconds(pid);
        if (cpu1 >= 0.0 && cpu2 < 0.0 && shot_whole(s2)) cpu2 = testkit::cpu_seconds(pid);
    });
    const double t1 = mtime_s(s1), t2 = mtime_s(s2);
    if (res.status != 0 || t1 < 0.0 || t2 <= t1 || cpu1 < 0.0 || cpu2 <= cpu1) return r;
    r.wall_ms = (t2 - t1) * 1000.0 / k_timed;
    r.cpu_ms = (cpu2 - cpu1) * 1000.0 / k_timed;
    r.ok = true;
    if (!keep_as.empty()) {
        std::filesystem::copy_file(s1, keep_as + "_101.bmp", std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(s2, keep_as + "_701.bmp", std::filesystem::copy_options::overwrite_existing);
    }
    return r;
}

double median(std::vector<double> v)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Pixels that differ clearly between two pictures; -1 when they cannot be
// compared.
long picture_changes(const std::string& a, const std::string& b)
{
    testkit::shot_image x, y;
    if (!testkit::read_shot(a, &x) || !testkit::read_shot(b, &y) || x.w != y.w || x.h != y.h) return -1;
    return testkit::shot_changes(x, y, 0, 0, x.w - 1, x.h - 1);
}

void BM_cockpit_frame(benchmark::State& state, int view, double goal_fps)
{
    if (!testkit::have_display()) {
        state.SkipWithError("no display");
        return;
    }
    const char* base_env = std::getenv("QUENMARK_BASELINE");
    std::string base = base_env ? base_env : "";
    const bool with_base = !base.empty();
    if (with_base && base.back() != '/') base += '/';
    const char* reps_env = std::getenv("QUENMARK_FRAME_REPS");
    const int reps = std::clamp(reps_env ? std::atoi(reps_env) : 3, 1, 50);
    const std::string tag = view == 0 ? "forward" : "chase";
    const std::string dir = work_folder() + "/" + tag;
    std::filesystem::create_directories(dir);
    const std::string prefs_now = prefs_folder(QUENMARK_PROGRAM_FOLDER, "now");
    const std::string prefs_base = with_base ? prefs_folder(base, "baseline") : "";
    const double load_before = program_runs::load();
    std::vector<double> now_wall, now_cpu, base_wall, base_cpu, ratio_wall, ratio_cpu;
    bool failed = prefs_now.empty() || (with_base && prefs_base.empty());
    for (auto _ : state) {
        for (int k = 0; k < reps && !failed; ++k) {
            frame_figures then;
            if (with_base) {
                then = run_once(base, prefs_base, dir, view, k == 0 ? dir + "/baseline" : "");
                failed = !then.ok;
            }
            const frame_figures now = run_once(QUENMARK_PROGRAM_FOLDER, prefs_now, dir, view, k == 0 ? dir + "/now" : "");
            failed = failed || !now.ok;
            if (failed) break;
            now_wall.push_back(now.wall_ms);
            now_cpu.push_back(now.cpu_ms);
            if (with_base) {
                base_wall.push_back(then.wall_ms);
                base_cpu.push_back(then.cpu_ms);
                ratio_wall.push_back(then.wall_ms / now.wall_ms);
                ratio_cpu.push_back(then.cpu_ms / now.cpu_ms);
            }
        }
        state.SetIterationTime(median(now_wall) / 1000.0);
    }
    if (failed || now_wall.empty()) {
        state.SkipWithError("the simulator did not run its frames");
        return;
    }
    state.counters["frames_per_s"] = 1000.0 / median(now_wall);
    state.counters["cpu_ms"] = median(now_cpu);
    state.counters["frames_per_cpu_s"] = 1000.0 / median(now_cpu);
    state.counters["load"] = 0.5 * (load_before + program_runs::load());
    state.counters["runs"] = double(now_wall.size());
    if (with_base) {
        state.counters["base_frames_per_s"] = 1000.0 / median(base_wall);
        state.counters["base_cpu_ms"] = median(base_cpu);
        state.counters["ratio_wall"] = median(ratio_wall);
        state.counters["ratio_wall_min"] = *std::min_element(ratio_wall.begin(), ratio_wall.end());
        state.counters["ratio_wall_max"] = *std::max_element(ratio_wall.begin(), ratio_wall.end());
        state.counters["ratio_cpu"] = median(ratio_cpu);
        state.counters["ratio_cpu_min"] = *std::min_element(ratio_cpu.begin(), ratio_cpu.end());
        state.counters["ratio_cpu_max"] = *std::max_element(ratio_cpu.begin(), ratio_cpu.end());
        state.counters["changed_pixels_101"] = double(picture_changes(dir + "/now_101.bmp", dir + "/baseline_101.bmp"));
        state.counters["changed_pixels_701"] = double(picture_changes(dir + "/now_701.bmp", dir + "/baseline_701.bmp"));
    }
    char label[220];
    std::snprintf(label, sizeof label,
                  "%s, trainer at KSBD, noon, 1024 x 768, unpaced (fixed step), frames 101 to 701; "
                  "goal at least %.0f frames_per_s",
                  view == 0 ? "forward view with panel" : "chase view", goal_fps);
    state.SetLabel(label);
}

// One weather or time case in the view against clear noon, both started in
// turn on the same cores (with a baseline, its two runs first in each turn).
void BM_sky_case(benchmark::State& state, int view, int which)
{
    if (!testkit::have_display()) {
        state.SkipWithError("no display");
        return;
    }
    const sky_case& c = case_of(which);
    const sky_case& noon = case_of(0);
    const char* base_env = std::getenv("QUENMARK_BASELINE");
    std::string base = base_env ? base_env : "";
    const bool with_base = !base.empty();
    if (with_base && base.back() != '/') base += '/';
    const char* reps_env = std::getenv("QUENMARK_FRAME_REPS");
    const int reps = std::clamp(reps_env ? std::atoi(reps_env) : 3, 1, 50);
    const std::string tag = std::string(view == 0 ? "forward_" : "chase_") + c.name;
    const std::string dir = work_folder() + "/" + tag;
    std::filesystem::create_directories(dir);
    const std::string now_case = prefs_folder(QUENMARK_PROGRAM_FOLDER, "now", c);
    const std::string now_noon = prefs_folder(QUENMARK_PROGRAM_FOLDER, "now", noon);
    const std::string base_case = with_base ? prefs_folder(base, "baseline", c) : "";
    const std::string base_noon = with_base ? prefs_folder(base, "baseline", noon) : "";
    const double load_before = program_runs::load();
    std::vector<double> now_wall, now_cpu, noon_wall, ratio_noon, base_wall, base_ratio_noon, ratio_wall, ratio_cpu;
    bool failed = now_case.empty() || now_noon.empty() || (with_base && (base_case.empty() || base_noon.empty()));
    for (auto _ : state) {
        for (int k = 0; k < reps && !failed; ++k) {
            frame_figures then, then_noon;
            if (with_base) {
                then = run_once(base, base_case, dir, view, k == 0 ? dir + "/baseline" : "", c.keys);
                then_noon = run_once(base, base_noon, dir, view, "", noon.keys);
                failed = !then.ok || !then_noon.ok;
            }
            const frame_figures now =
                run_once(QUENMARK_PROGRAM_FOLDER, now_case, dir, view, k == 0 ? dir + "/now" : "", c.keys);
            const frame_figures now_n = run_once(QUENMARK_PROGRAM_FOLDER, now_noon, dir, view, "", noon.keys);
            failed = failed || !now.ok || !now_n.ok;
            if (failed) break;
            now_wall.push_back(now.wall_ms);
            now_cpu.push_back(now.cpu_ms);
            noon_wall.push_back(now_n.wall_ms);
            ratio_noon.push_back(now_n.wall_ms / now.wall_ms);
            if (with_base) {
                base_wall.push_back(then.wall_ms);
                base_ratio_noon.push_back(then_noon.wall_ms / then.wall_ms);
                ratio_wall.push_back(then.wall_ms / now.wall_ms);
                ratio_cpu.push_back(then.cpu_ms / now.cpu_ms);
            }
        }
        state.SetIterationTime(median(now_wall) / 1000.0);
    }
    if (failed || now_wall.empty()) {
        state.SkipWithError("the simulator did not run its frames");
        return;
    }
    state.counters["frames_per_s"] = 1000.0 / median(now_wall);
    state.counters["cpu_ms"] = median(now_cpu);
    state.counters["noon_frames_per_s"] = 1000.0 / median(noon_wall);
    state.counters["noon_ratio"] = median(ratio_noon);
    state.counters["noon_ratio_min"] = *std::min_element(ratio_noon.begin(), ratio_noon.end());
    state.counters["noon_ratio_max"] = *std::max_element(ratio_noon.begin(), ratio_noon.end());
    state.counters["load"] = 0.5 * (load_before + program_runs::load());
    state.counters["runs"] = double(now_wall.size());
    if (with_base) {
        state.counters["base_frames_per_s"] = 1000.0 / median(base_wall);
        state.counters["base_noon_ratio"] = median(base_ratio_noon);
        state.counters["ratio_wall"] = median(ratio_wall);
        state.counters["ratio_cpu"] = median(ratio_cpu);
        state.counters["changed_pixels_101"] = double(picture_changes(dir + "/now_101.bmp", dir + "/baseline_101.bmp"));
        state.counters["changed_pixels_701"] = double(picture_changes(dir + "/now_701.bmp", dir + "/baseline_701.bmp"));
    }
    // Seen from behind the aircraft, the smoke trail lies close around the
    // eye and fills much of the window with blended puffs: that fill is the
    // picture itself, and the promise there is lower than the forward
    // view's (broken and overcast cloud, drawn far off, keep the forward
    // view's promise).
    const bool near_fill = view == 1 && which == 5;
    char label[400];
    std::snprintf(label, sizeof label,
                  "%s, trainer at KSBD, %s, 1024 x 768, unpaced (fixed step), frames 101 to "
                  "701, in turn with clear noon; %s",
                  view == 0 ? "forward view with panel" : "chase view", c.words,
                  near_fill ? "goal at least 0.55 noon_ratio (the blended puffs filling the window around the "
                              "eye are the picture itself)"
                            : "goal at least 0.8 noon_ratio");
    state.SetLabel(label);
}

}  // namespace

BENCHMARK_CAPTURE(BM_cockpit_frame, forward, 0, 40.0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_cockpit_frame, chase, 1, 40.0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// each weather and time case against clear noon
#define SKY_CASE(view_name, view, which_name, which)                                                       \
    BENCHMARK_CAPTURE(BM_sky_case, view_name##_##which_name, view, which)->Iterations(1)->UseManualTime() \
        ->Unit(benchmark::kMillisecond)
SKY_CASE(chase, 1, broken, 1);
SKY_CASE(chase, 1, overcast, 2);
SKY_CASE(chase, 1, rain, 3);
SKY_CASE(chase, 1, night, 4);
SKY_CASE(chase, 1, smoke, 5);
SKY_CASE(forward, 0, broken, 1);
SKY_CASE(forward, 0, overcast, 2);
SKY_CASE(forward, 0, rain, 3);
SKY_CASE(forward, 0, night, 4);
SKY_CASE(forward, 0, smoke, 5);
