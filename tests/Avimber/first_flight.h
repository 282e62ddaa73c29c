// The first flight a new user flies, run once per test program and shared by
// its checks: the simulator started as a program on the trainer start (KSBD
// runway 06, local noon on a fixed clock, engine running, parking brake set), the
// radios tuned to frequencies that use every digit, and a script that takes
// shots along the way: parked, then the parking brake released, full
// throttle and the take-off roll up to about 55 knots. The simulator
// writes "Data.out" ten times a second: its times, speeds, throttle and
// radio frequencies, which the checks compare the pictures with.
//
// Usage, in a test of the running simulator:
//
//     const first_flight::run_data& ff = first_flight::get();
//     ASSERT_TRUE(ff.ok) << ff.why;
//     const testkit::shot_image& im = ff.shot("parked");
//     const first_flight::row& r = ff.at_frame(ff.frame_of("roll 1"));
//     // r.v_ind: the indicated airspeed (knots) the simulator reports at the
//     // frame of that shot
//
// The run happens at the first get() of the test program (about half a
// minute of CPU time under the sanitizers), in the test's working folder
// under "first flight". Shots are 1024 x 768, counted from the bottom left
// like the panel. A check that needs another picture of the same flight (an
// outside view, say) adds a row to k_shots and the view's key lines to
// k_more_lines, rather than starting the simulator again. The run ends a few
// frames after its last shot: every frame costs a frame of drawing.
#ifndef FIRST_FLIGHT_H
#define FIRST_FLIGHT_H

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "KQ_TYPES_sim.h"
#include "data_out.h"
#include "runkit.h"
#include "testkit.h"
#include "trainer_start.h"

namespace first_flight {

// The tuned frequencies, hundredths of a MHz: together every digit 0 to 9.
inline constexpr int k_com1 = 12345, k_com2 = 12670, k_nav1 = 10980, k_nav2 = 11695;

// The script's events, by frame (0.02 s each).
inline constexpr int k_brake_off = 40;
inline constexpr int k_throttle = 42;  // 20 presses of F2, one a frame: the throttle fully open

// The shots: name and frame.
struct shot_at {
    const char* name;
    int frame;
};
inline const shot_at k_shots[] = {
    {"parked", 30}, {"roll 1", 500}, {"roll 2", 620}, {"roll 3", 740},
};
inline constexpr int k_quit = 750;
// Further script lines ("FRAME key ..." and the like), run as they are: a
// view chosen before a shot and the forward view chosen back after it.
inline const std::vector<std::pair<int, std::string>> k_more_lines = {};

// One line of "Data.out": the items the run writes, in item order.
struct row {
    double time_run = 0;        // item 1: simulation time, s
    double v_true = 0, v_ind = 0;  // item 2: true and indicated airspeed, knots
    double throttle = 0;        // item 23: engine 1's throttle, 0..1
    double com[2] = {0, 0};     // item 81: active COM frequencies, hundredths of MHz
    double nav[2] = {0, 0};     // item 82: active NAV frequencies
};

struct run_data {
    bool ok = false;
    std::string why;  // what went wrong when not ok
    std::string dir;  // the run's folder
    std::map<std::string, testkit::shot_image> shots;
    std::vector<row> rows;
    // the simulation time of script frame 0: time_run = t0 + 0.02 x frame
    double t0 = 0;

    const testkit::shot_image& shot(const std::string& name) const { return shots.at(name); }
    int frame_of(const std::string& name) const
    {
        for (const shot_at& s : k_shots)
            if (name == s.name) return s.frame;
        return -1;
    }
    // The reported values at a frame, interpolated between the two rows about
    // its simulation time; the first or last row outside them.
    row at_frame(int frame) const
    {
        const double t = t0 + 0.02 * frame;
        if (rows.empty()) return row{};
        if (t <= rows.front().time_run) return rows.front();
        for (size_t k = 1; k < rows.size(); ++k) {
            const row &a = rows[k - 1], &b = rows[k];
            if (t > b.time_run) continue;
            const double f = b.time_run > a.time_run ? (t - a.time_run) / (b.time_run - a.time_run) : 0.0;
            row r = a;
            r.time_run = t;
            r.v_true = a.v_true + f * (b.v_true - a.v_true);
            r.v_ind = a.v_ind + f * (b.v_ind - a.v_ind);
            r.throttle = a.throttle + f * (b.throttle - a.throttle);
            return r;
        }
        return rows.back();
    }
};

namespace detail {

inline run_data run()
{
    namespace fs = std::filesystem;
    run_data d;
    if (!testkit::have_display()) {
        d.why = "no display";
        return d;
    }
    d.dir = testkit::here("first flight");
    fs::remove_all(d.dir);
    fs::create_directories(d.dir);
    const std::string prefs = trainer_start::write(d.dir + "/prefs", 20.0f * 3600.0f, trainer_start::k_acf_path,
                                                   trainer_start::k_acf_name, 0, 1200, [] {
                                                       nav.com_freq[0] = k_com1;
                                                       nav.com_freq[1] = k_com2;
                                                       nav.rad_freq[0] = k_nav1;
                                                       nav.rad_freq[1] = k_nav2;
                                                       for (int32_t& k : set.dat_to_file) k = 0;
                                                       for (int item : {1, 2, 23, 81, 82}) set.dat_to_file[item] = 1;
                                                   });
    if (prefs.empty()) {
        d.why = "the trainer start's preference files were not written";
        return d;
    }
    std::string script;
    for (const shot_at& s : k_shots) {
        std::string file = s.name;
        for (char& c : file)
            if (c == ' ') c = '_';
        script += std::to_string(s.frame) + " shot " + d.dir + "/" + file + ".bmp\n";
    }
    script += std::to_string(k_brake_off) + " key b\n";
    for (int k = 0; k < 20; ++k) script += std::to_string(k_throttle + k) + " key F2\n";
    for (const auto& [frame, line] : k_more_lines) script += std::to_string(frame) + " " + line + "\n";
    script += std::to_string(k_quit) + " quit\n";
    // a generous limit: the run takes under a minute of wall time alone
    const testkit::run_result r = testkit::run_sim_script(d.dir, script, prefs, {{"QUENMARK_AUTO_OK", "1"}}, 900);
    if (r.killed || !r.exited || r.status != 0) {
        d.why = "the simulator did not end normally: " + r.err;
        return d;
    }
    for (const shot_at& s : k_shots) {
        std::string file = s.name;
        for (char& c : file)
            if (c == ' ') c = '_';
        testkit::shot_image im;
        if (!testkit::read_shot(d.dir + "/" + file + ".bmp", &im)) {
            d.why = std::string("no shot ") + s.name;
            return d;
        }
        d.shots[s.name] = im;
    }
    // the rows, their columns found by the labels of the header line
    std::stringstream in(testkit::get_file(d.dir + "/Data.out"));
    std::vector<std::string> labels;
    auto column = [&](const char* label) {
        for (size_t k = 0; k < labels.size(); ++k)
            if (labels[k] == label) return int(k);
        return -1;
    };
    int c_time = -1, c_tas = -1, c_ias = -1, c_thro = -1, c_com[2] = {-1, -1}, c_nav[2] = {-1, -1};
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = data_out::fields(line);
        if (f.empty()) continue;
        if (f[0] == "__run,_sec_") {
            labels = f;
            c_time = column("__run,_sec_");
            c_tas = column("__tas,__kt_");
            c_ias = column("__ias,__kt_");
            c_thro = column("thro1,_part");
            c_com[0] = column("com_1,_freq");
            c_com[1] = column("com_2,_freq");
            c_nav[0] = column("nav_1,_freq");
            c_nav[1] = column("nav_2,_freq");
            continue;
        }
        if (labels.empty() || f.size() != labels.size()) continue;
        if (c_time < 0 || c_tas < 0 || c_ias < 0 || c_thro < 0 || c_com[0] < 0 || c_com[1] < 0 || c_nav[0] < 0 ||
            c_nav[1] < 0) {
            d.why = "\"Data.out\" lacks a column: " + line;
            return d;
        }
        auto num = [&](int c) { return std::strtod(f[size_t(c)].c_str(), nullptr); };
        row w;
        w.time_run = num(c_time);
        w.v_true = num(c_tas);
        w.v_ind = num(c_ias);
        w.throttle = num(c_thro);
        for (int k = 0; k < 2; ++k) {
            w.com[k] = num(c_com[k]);
            w.nav[k] = num(c_nav[k]);
        }
        d.rows.push_back(w);
    }
    if (d.rows.size() < 50) {
        d.why = "\"Data.out\" holds " + std::to_string(d.rows.size()) + " rows";
        return d;
    }
    // frame 0's simulation time, from the throttle's first step: the first
    // F2 press is seen from the first row at or after its frame, rows coming
    // every 5 frames (0.1 s)
    for (const row& w : d.rows)
        if (w.throttle > 0.02) {
            d.t0 = w.time_run - 0.02 * k_throttle - 0.05;
            d.ok = true;
            return d;
        }
    d.why = "the throttle never opened";
    return d;
}

}  // namespace detail

// The run, made at the first call.
inline const run_data& get()
{
    static const run_data d = detail::run();
    return d;
}

}  // namespace first_flight

#endif
