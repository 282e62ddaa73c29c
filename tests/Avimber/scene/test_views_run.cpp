// The simulator itself flying the trainer start: the View menu's Chase View
// picked with the mouse takes effect (the cockpit background of the forward
// view gives way to the outside picture), the program ends normally and the
// view change raises no alert. And the free camera at KSBD's runway 06
// threshold, chosen by its key while the airliner rolls for take-off far
// down the runway, stands above the ground: the runway and the ground around
// it fill the picture below the horizon. And the tower view, chosen by its
// key, looks from KSBD's tower at the trainer on runway 06: zoomed in 16
// times with the zoom key, the trainer stands in the middle of the picture
// at the width the projection gives it, so that at the view's own zoom of 1
// it is a few pixels wide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "KQ_TYPES_shell.h"
#include "stock_aeroplanes.h"
#include "Kq_MNW.h"
#include "runkit.h"
#include "shellkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

namespace {

// The frame (of 0.05 s) at which the free camera is chosen.
constexpr int k_free_camera = 500;

struct point { float x, y; };

// The centre of the View menu's title and of its item with command code,
// from the simulator's own menu file laid out by the shell.
bool view_menu_points(int code, point* title, point* item)
{
    if (!open_english_shell()) return false;
    for (int m = 0; m < MNW_MENU_DIM; ++m) {
        if (std::strcmp(mnw.menu_name[m], "View") != 0 || mnw.menu_prnt[m] != -1) continue;
        for (int i = 0; i < MNW_ITEM_DIM; ++i) {
            if (mnw.item_code[m][i] != code) continue;
            *title = {0.5f * (mnw.menux1[m] + mnw.menux2[m]), 0.5f * (mnw.menuy1[m] + mnw.menuy2[m])};
            *item = {0.5f * (mnw.itemx1[m][i] + mnw.itemx2[m][i]), 0.5f * (mnw.itemy1[m][i] + mnw.itemy2[m][i])};
            return true;
        }
    }
    return false;
}

struct flight {
    run_result r;
    std::string log;
    shot_image before, after;
};

flight fly(const std::string& name, const std::string& clicks)
{
    flight f;
    const std::string dir = here(name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string prefs = trainer_start::write(dir + "/prefs");
    EXPECT_FALSE(prefs.empty());
    const std::string script = "40 shot " + dir + "/before.bmp\n" + clicks + "64 shot " + dir + "/after.bmp\n66 quit\n";
    write_file(dir + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
    f.r = run(program("Avimber"), dir,
              {{"QUENMARK_SCRIPT", dir + "/script.txt"}, {"QUENMARK_FIXED_STEP", "0.02"}, {"QUENMARK_PREFS", prefs}},
              300);
    f.log = get_file(dir + "/Error.out");
    EXPECT_TRUE(read_shot(dir + "/before.bmp", &f.before)) << name;
    EXPECT_TRUE(read_shot(dir + "/after.bmp", &f.after)) << name;
    return f;
}

// Pixels that are not black in the picture below the menu bar.
long lit_below_menu_bar(const shot_image& im)
{
    long lit = 0;
    for (int y = 0; y < 740 && y < im.h; y += 2)
        for (int x = 0; x < 1024 && x < im.w; x += 2) {
            const std::vector<int> p = im.at(x, y);
            if (p[0] || p[1] || p[2]) ++lit;
        }
    return lit;
}

// Pixels that differ between two pictures below the menu bar.
long differing_below_menu_bar(const shot_image& a, const shot_image& b)
{
    long n = 0;
    for (int y = 0; y < 740 && y < a.h && y < b.h; y += 2)
        for (int x = 0; x < 1024 && x < a.w && x < b.w; x += 2)
            if (a.at(x, y) != b.at(x, y)) ++n;
    return n;
}

}  // namespace

TEST(ViewsRun, ChaseViewPickedFromTheViewMenuTakesEffect)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    point title{}, item{};
    ASSERT_TRUE(view_menu_points(617, &title, &item)) << "no Chase View in the View menu " << window_failure();
    char clicks[200];
    std::snprintf(clicks, sizeof clicks, "42 click %d %d\n44 click %d %d\n", int(title.x), int(title.y), int(item.x),
                  int(item.y));

    const flight chase = fly("views run chase", clicks);
    ASSERT_FALSE(chase.r.killed) << chase.r.err;
    EXPECT_TRUE(chase.r.exited);
    EXPECT_EQ(chase.r.status, 0) << chase.r.err;
    // the first-run notice, and nothing that the view change adds: the log of
    // the same flight without the clicks is the same
    EXPECT_NE(chase.log.find("End-User Liscence Agreement"), std::string::npos) << chase.log;
    const flight plain = fly("views run forward", "");
    EXPECT_EQ(plain.r.status, 0) << plain.r.err;
    EXPECT_EQ(chase.log, plain.log);

    // the forward view shows its cockpit background; the chase view is seen
    // from outside, the sky where the cockpit was
    EXPECT_GT(lit_below_menu_bar(chase.before), 100000L);
    EXPECT_GT(lit_below_menu_bar(plain.after), 100000L);
    EXPECT_GT(differing_below_menu_bar(chase.after, plain.after), 50000L);
}

namespace {

// Pixels of the picture's band y1..y2 (from the bottom), every other one:
// in all, sky-blue ones (blue well above red) and grey ones (red, green and
// blue within 12 of each other, between 40 and 200: pavement).
struct band_counts {
    long all = 0, sky = 0, grey = 0;
};
band_counts count_band(const shot_image& im, int y1, int y2)
{
    band_counts c;
    for (int y = y1; y <= y2 && y < im.h; y += 2)
        for (int x = 0; x < im.w; x += 2) {
            const std::vector<int> p = im.at(x, y);
            ++c.all;
            if (p[2] - p[0] > 30) ++c.sky;
            const int lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
            if (hi - lo <= 12 && lo >= 40 && hi <= 200) ++c.grey;
        }
    return c;
}

// The simulator flying the start of the given aircraft at KSBD at local
// noon, in steps of 0.05 s, on the script the lines make (given the run's
// folder, fresh and empty, to name its pictures in): the run, ended.
run_result fly_at_noon(const std::string& name, const char* acf_path, const char* acf_name,
                       const std::function<std::string(const std::string&)>& lines, std::string* dir_out)
{
    const std::string dir = here(name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    *dir_out = dir;
    const float noon = std::fmod(12.0f + 117.3f / 15.0f, 24.0f) * 3600.0f;  // local noon at KSBD
    const std::string prefs = trainer_start::write(dir + "/prefs", noon, acf_path, acf_name);
    if (prefs.empty()) return {};
    const std::string script = lines(dir);
    write_file(dir + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
    return run(program("Avimber"), dir,
               {{"QUENMARK_SCRIPT", dir + "/script.txt"}, {"QUENMARK_FIXED_STEP", "0.05"}, {"QUENMARK_PREFS", prefs},
                {"QUENMARK_AUTO_OK", "1"}, {"ALSOFT_DRIVERS", "null"}},
               300);
}

}  // namespace

TEST(ViewsRun, FreeCameraAtTheThresholdSeesTheGroundWhileTheAirlinerRollsFarDownTheRunway)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const stock_aeroplanes::design& airliner = stock_aeroplanes::k_all[2];
    // the brake off and full power, the free camera chosen when the airliner
    // is well down the runway (it stays on the ground: nothing raises its
    // nose)
    std::string dir;
    const run_result r = fly_at_noon("views run free camera", airliner.path, "Airliner.acf", [](const std::string& d) {
        std::string script = "10 key b\n";
        for (int k = 0; k < 20; ++k) script += std::to_string(12 + k) + " key F2\n";
        script += std::to_string(k_free_camera) + " char ?\n";
        script += std::to_string(k_free_camera + 6) + " shot " + d + "/free.bmp\n";
        return script + std::to_string(k_free_camera + 8) + " quit\n";
    }, &dir);
    ASSERT_FALSE(r.killed) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    shot_image free;
    ASSERT_TRUE(read_shot(dir + "/free.bmp", &free));
    // below the horizon (the eye looks along the runway, level): pavement
    // and ground, no sky colour
    const band_counts below = count_band(free, 0, 300);
    EXPECT_LT(below.sky, below.all / 50) << "sky colour below the horizon: " << below.sky << " of " << below.all;
    EXPECT_GT(below.grey, below.all / 3) << "the runway: " << below.grey << " of " << below.all;
}


namespace {

// The thing standing alone in the middle of a picture: over the rows within
// 20 of the middle, those whose pixels differ clearly from the row's usual
// colour (each channel's median) only within 60 of the middle, and the
// columns those pixels span.
struct middle_thing {
    int rows = 0, x1 = 1 << 20, x2 = -1;
};
middle_thing thing_in_the_middle(const shot_image& im)
{
    middle_thing t;
    const int cx = im.w / 2, cy = im.h / 2;
    for (int y = cy - 20; y <= cy + 20; ++y) {
        std::vector<std::vector<int>> row;
        for (int x = 0; x < im.w; ++x) row.push_back(im.at(x, y));
        int median[3];
        for (int k = 0; k < 3; ++k) {
            std::vector<int> v;
            for (const std::vector<int>& p : row) v.push_back(p[size_t(k)]);
            std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
            median[k] = v[v.size() / 2];
        }
        int near = 0, far = 0, x1 = 1 << 20, x2 = -1;
        for (int x = 0; x < im.w; ++x) {
            const std::vector<int>& p = row[size_t(x)];
            if (std::abs(p[0] - median[0]) + std::abs(p[1] - median[1]) + std::abs(p[2] - median[2]) <= 60) continue;
            if (std::abs(x - cx) > 60) {
                ++far;
                continue;
            }
            ++near;
            x1 = std::min(x1, x);
            x2 = std::max(x2, x);
        }
        if (near == 0 || far > 0) continue;
        ++t.rows;
        t.x1 = std::min(t.x1, x1);
        t.x2 = std::max(t.x2, x2);
    }
    return t;
}

}  // namespace

TEST(ViewsRun, TowerViewLooksAtTheTrainerOnTheRunwayAndTheZoomKeyBringsItNear)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    // the tower view; the eye glides to the tower in about a second (1.9 km
    // off); then four presses of the zoom key, each doubling the zoom asked
    // for, and the zoom grows to 16
    std::string dir;
    const run_result r = fly_at_noon("views run tower", trainer_start::k_acf_path, trainer_start::k_acf_name,
                                     [](const std::string& d) {
                                         std::string script = "10 char P\n";
                                         for (int k = 0; k < 4; ++k) script += std::to_string(130 + 2 * k) + " char =\n";
                                         return script + "190 shot " + d + "/zoomed.bmp\n192 quit\n";
                                     },
                                     &dir);
    ASSERT_FALSE(r.killed) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    shot_image zoomed;
    ASSERT_TRUE(read_shot(dir + "/zoomed.bmp", &zoomed));

    // the trainer, seen nearly head-on (the tower stands 300 m along runway
    // 06 from its middle and 420 m to its side, the trainer at the runway's
    // start 1,524 m behind the middle: 1,872 m off), 11.0 m of span (36.1
    // ft) at the first start's field of view of 70 (512 x 90 / 70 pixels a
    // unit of tangent) and zoom 16: 62 pixels wide, 3.9 at zoom 1
    const double want = 16.0 * 512.0 * 90.0 / 70.0 * 11.0 / std::hypot(1524.0 + 300.0, 420.0);
    const middle_thing t = thing_in_the_middle(zoomed);
    ASSERT_GE(t.rows, 4) << "nothing stands alone in the middle of the zoomed tower view";
    EXPECT_NEAR(0.5 * (t.x1 + t.x2), zoomed.w / 2, 6) << "the view does not look at the aircraft";
    EXPECT_NEAR(t.x2 - t.x1 + 1, want, 0.15 * want) << "columns " << t.x1 << " to " << t.x2;
}
