// The simulator itself on the trainer start: Weight and Fuel opened from the
// Aircraft menu by two clicks. The total fuel is a mass like the payload
// above it and shows the same unit after its number; the hours of fuel in
// the box beside it show theirs after the box.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Kq_MNW.h"
#include "runkit.h"
#include "shellkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

namespace {

// Screen 14 is 700 x 650, centred on the 1024 x 768 design space, which the
// picture shows one to one: its origin at (162, 59). Its scales stand at x
// 145 of the screen, 312 long; the unit after a scale's number starts 11
// further on, at the height of the scale's row (payload 460, total fuel
// 410), its letters from 2 below it, 11 high. The hours-of-fuel box about x
// 521 is 55 wide.
constexpr int k_ox = 162, k_oy = 59;
constexpr int k_unit_x = 145 + 312 + 11;
constexpr int k_box_x2 = 521 + 28;

bool same(const std::vector<int>& a, const std::vector<int>& b)
{
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 6;
}

// The pixels of the box (x1..x2, y1..y2 of the screen) that differ from the
// screen's own background, sampled left of the scales.
int ink(const shot_image& im, int x1, int y1, int x2, int y2)
{
    const std::vector<int> bg = im.at(k_ox + 60, k_oy + 435);
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += !same(im.at(k_ox + x, k_oy + y), bg);
    return n;
}

}  // namespace

TEST(WeightScreenRun, FuelShowsItsMassUnitAndTheHoursTheirs)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    menu_point title{}, item{};
    ASSERT_TRUE(program_menu_points(MNW_AVIMBER, 313, &title, &item))
        << "no Set Weight and Fuel in the menus " << window_failure();

    const std::string dir = here("weight screen run");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string prefs = trainer_start::write(dir + "/prefs", 20.0f * 3600.0f);
    ASSERT_FALSE(prefs.empty());
    char script[300];
    std::snprintf(script, sizeof script, "40 click %d %d\n42 click %d %d\n46 shot %s/open.bmp\n48 quit\n", title.x,
                  title.y, item.x, item.y, dir.c_str());
    const run_result r = run_sim_script(dir, script, prefs, {{"QUENMARK_AUTO_OK", "1"}});
    ASSERT_TRUE(r.exited && !r.killed) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    shot_image im;
    ASSERT_TRUE(read_shot(dir + "/open.bmp", &im));

    // the payload's unit, and the total fuel's in its place 50 lower: the
    // same letters
    const int w = 24;
    ASSERT_GT(ink(im, k_unit_x, 458, k_unit_x + w, 470), 10) << "no unit after the payload";
    int differ = 0;
    for (int y = -2; y <= 10; ++y)
        for (int x = 0; x <= w; ++x)
            differ += !same(im.at(k_ox + k_unit_x + x, k_oy + 460 + y), im.at(k_ox + k_unit_x + x, k_oy + 410 + y));
    EXPECT_EQ(differ, 0) << "the total fuel's unit is not the payload's";
    // the hours' unit after their box
    EXPECT_GT(ink(im, k_box_x2 + 3, 408, k_box_x2 + 30, 420), 10) << "no unit after the hours of fuel";
}
