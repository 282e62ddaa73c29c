// The simulator run as a program on the trainer start (KSBD, runway 06),
// driven by a script as a user drives it from the menus. Location > Select
// Region on the Globe shows the planet as a globe in the middle of its box,
// the box's corners dark beyond the globe's edge; dragging the mouse across
// it, as its first line of text tells, turns the globe and starts no flight
// (the aircraft stays on the ground at KSBD until the screen is closed). And
// a Quick Flight started while the flight is paused runs: the new flight
// writes its rows to "Data.out" without the pause key.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "data_out.h"
#include "runkit.h"
#include "shellkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

namespace {

// Distinct colours of the picture's square of half-size h around (x, y).
int colours_around(const shot_image& im, int x, int y, int h)
{
    std::set<int> seen;
    for (int j = y - h; j <= y + h; ++j)
        for (int i = x - h; i <= x + h; ++i) {
            const std::vector<int> p = im.at(i, j);
            seen.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    return int(seen.size());
}

int brightness(const shot_image& im, int x, int y)
{
    const std::vector<int> p = im.at(x, y);
    return p[0] + p[1] + p[2];
}

// "Data.out" in its parts: each flight's start writes a header line (its
// first field is no number) and the rows under it follow.
std::vector<data_out::table> read_parts(const std::string& path)
{
    std::vector<data_out::table> out;
    std::stringstream in(get_file(path));
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = data_out::fields(line);
        if (f.empty()) continue;
        char* end = nullptr;
        std::strtod(f[0].c_str(), &end);
        if (end == f[0].c_str() || *end) {
            out.emplace_back();
            out.back().labels = f;
            continue;
        }
        if (out.empty() || f.size() != out.back().labels.size()) continue;
        std::vector<double> row;
        for (const std::string& v : f) row.push_back(std::strtod(v.c_str(), nullptr));
        out.back().rows.push_back(row);
    }
    return out;
}

}  // namespace

TEST(GlobeRun, TheGlobeIsDrawnADragTurnsItAndAQuickFlightStartedPausedRuns)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    menu_point loc{}, globe{}, settings{}, quick{};
    ASSERT_TRUE(open_english_shell()) << window_failure();
    ASSERT_TRUE(bar_menu_points(409, &loc, &globe)) << "no globe in the Location menu";
    ASSERT_TRUE(bar_menu_points(325, &settings, &quick)) << "no Quick Flight Setup in the Settings menu";

    const std::string dir = here("globe run");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const float noon = std::fmod(12.0f + 117.3f / 15.0f, 24.0f) * 3600.0f;  // local noon at KSBD
    const std::string prefs = trainer_start::write(dir + "/prefs", noon, trainer_start::k_acf_path,
                                                   trainer_start::k_acf_name, 0, 1200, [] {
                                                       for (int32_t& k : set.dat_to_file) k = 0;
                                                       set.dat_to_file[1] = 1;   // the clocks
                                                       set.dat_to_file[18] = 1;  // latitude, longitude, altitude
                                                   });
    ASSERT_FALSE(prefs.empty());

    // the globe's box: the screen (1020 x 750, centred) less its title bar;
    // its middle on the screen
    const int wx = (1024 - 1020) / 2, wy = (768 - 750) / 2;
    const int cx = wx + 510, cy = wy + 365;
    auto at = [](int frame, const std::string& what) { return std::to_string(frame) + " " + what + "\n"; };
    auto xy = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
    std::string script;
    script += at(10, "click " + xy(loc.x, loc.y));
    script += at(12, "click " + xy(globe.x, globe.y));
    script += at(70, "move " + xy(cx + 300, cy + 300));  // off the globe, nothing under the mouse
    script += at(72, "shot " + dir + "/globe.bmp");
    // a drag from the middle, 150 units right and 60 up, in steps
    script += at(80, "down " + xy(cx, cy));
    for (int k = 1; k <= 10; ++k) script += at(80 + 2 * k, "move " + xy(cx + 15 * k, cy + 6 * k));
    script += at(102, "up " + xy(cx + 150, cy + 60));
    script += at(150, "move " + xy(cx + 300, cy + 300));
    script += at(152, "shot " + dir + "/turned.bmp");
    script += at(156, "key ESCAPE");  // closes the screen: the flight goes on
    // paused, then a Quick Flight
    script += at(180, "char p");
    script += at(186, "click " + xy(settings.x, settings.y));
    script += at(188, "click " + xy(quick.x, quick.y));
    script += at(210, "key RETURN");
    script += at(280, "quit");
    write_file(dir + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
    const run_result r = run(program("Avimber"), dir,
                             {{"QUENMARK_SCRIPT", dir + "/script.txt"}, {"QUENMARK_FIXED_STEP", "0.05"},
                              {"QUENMARK_PREFS", prefs}, {"QUENMARK_AUTO_OK", "1"}, {"ALSOFT_DRIVERS", "null"}},
                             300);
    ASSERT_FALSE(r.killed) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;

    // the globe: lit and textured in the box's middle, dark at the box's
    // corners beyond its edge (a field filling the box would reach them)
    shot_image g, t;
    ASSERT_TRUE(read_shot(dir + "/globe.bmp", &g));
    ASSERT_TRUE(read_shot(dir + "/turned.bmp", &t));
    EXPECT_GT(colours_around(g, cx, cy, 20), 10) << "the globe's middle";
    // the box's corners, clear of the texts at its foot on the left
    const int corners[4][2] = {{wx + 70, wy + 200}, {wx + 950, wy + 80}, {wx + 70, wy + 640}, {wx + 950, wy + 640}};
    for (const auto& c : corners) {
        EXPECT_LT(brightness(g, c[0], c[1]), 90) << "the box's corner at " << c[0] << ", " << c[1];
        EXPECT_GT(brightness(g, cx, cy), brightness(g, c[0], c[1]) + 60);
    }
    // the drag turned it
    EXPECT_GT(shot_changes(g, t, cx - 100, cy - 100, cx + 100, cy + 100), 10000) << "the globe did not turn";

    // Data.out: a part for each flight started. The first flight's rows stay
    // at KSBD on the ground, before the globe and after it closed (the drag
    // started nothing, at 30000 ft or anywhere); then the Quick Flight's
    // part, written while it runs though the flight it replaced was paused
    const std::vector<data_out::table> parts = read_parts(dir + "/Data.out");
    ASSERT_EQ(parts.size(), 2u) << "flights started: the trainer's and the Quick Flight's";
    const data_out::table& first = parts[0];
    const int c_lat = first.column("__lat,_deg_"), c_alt = first.column("__alt,ftagl"), c_t = first.column("__run,_sec_");
    ASSERT_GE(c_lat, 0) << "no latitude column";
    ASSERT_GE(c_alt, 0) << "no height column";
    ASSERT_GE(c_t, 0) << "no clock column";
    ASSERT_GT(first.rows.size(), 4u);
    for (const std::vector<double>& row : first.rows) {
        EXPECT_NEAR(row[size_t(c_lat)], 34.1, 0.2) << "at " << row[size_t(c_t)] << " s";
        EXPECT_LT(row[size_t(c_alt)], 50.0) << "at " << row[size_t(c_t)] << " s";
    }
    // the rows after the globe closed: the clock runs on from before it
    const double before_globe = 0.05 * 10, after_escape = 0.05 * 156;
    int before = 0, after = 0;
    for (const std::vector<double>& row : first.rows) {
        before += row[size_t(c_t)] <= before_globe + 0.5;
        after += row[size_t(c_t)] > before_globe + 0.5;
    }
    EXPECT_GT(before, 0);
    EXPECT_GT(after, 2) << "the flight ran on after the screen closed (" << after_escape << " s)";
    // 70 frames (3.5 s) after the Quick Flight's start: its rows, running
    const data_out::table& quick_flight = parts[1];
    ASSERT_GT(quick_flight.rows.size(), 5u) << "the Quick Flight started paused";
    const double t0 = quick_flight.rows.front()[size_t(c_t)], t1 = quick_flight.rows.back()[size_t(c_t)];
    EXPECT_GT(t1 - t0, 2.0);
}
