// Flying with the mouse, in the simulator run as a program on the trainer
// start (parked, engine running) by a script: a click within 100 units of
// the head-up display's centre (the trainer's at 512, 590) takes the mouse
// up as the stick, and from then on the yoke's pitch is -(y - 590) / 100 and
// its roll (x - 512) / 100, each limited to -1 .. 1, read back from the
// yoke columns of "Data.out"; the 200-unit box round the centre is drawn
// while it flies. A second click there puts it down (the yoke stays where
// the mouse left it), a screen opened from the menu bar puts it down, and a
// click there while the controllers' list is open does not.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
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

// The trainer's head-up display centre, design units.
constexpr int k_cx = 512, k_cy = 590;

struct point {
    float x, y;
};

// The centres of a bar menu's title and of its item with the command code.
bool menu_points(const char* menu, int code, point* title, point* item)
{
    if (!open_english_shell()) return false;
    for (int m = 0; m < MNW_MENU_DIM; ++m) {
        if (std::strcmp(mnw.menu_name[m], menu) != 0 || mnw.menu_prnt[m] != -1) continue;
        for (int i = 0; i < MNW_ITEM_DIM; ++i) {
            if (mnw.item_code[m][i] != code) continue;
            *title = {0.5f * (mnw.menux1[m] + mnw.menux2[m]), 0.5f * (mnw.menuy1[m] + mnw.menuy2[m])};
            *item = {0.5f * (mnw.itemx1[m][i] + mnw.itemx2[m][i]), 0.5f * (mnw.itemy1[m][i] + mnw.itemy2[m][i])};
            return true;
        }
    }
    return false;
}

// The yoke a mouse at (x, y) asks for: pitch, roll.
std::pair<double, double> yoke_of(double x, double y)
{
    auto limit = [](double v) { return v < -1.0 ? -1.0 : v > 1.0 ? 1.0 : v; };
    return {-limit((y - k_cy) * 0.01), limit((x - k_cx) * 0.01)};
}

// The yoke's values over the run with repeats left out: each is held for
// several rows, so every one shows.
std::vector<std::pair<double, double>> yoke_steps(const data_out::table& t, int c_ptch, int c_roll)
{
    std::vector<std::pair<double, double>> out;
    for (const std::vector<double>& row : t.rows) {
        const std::pair<double, double> v{row[size_t(c_ptch)], row[size_t(c_roll)]};
        if (out.empty() || std::fabs(out.back().first - v.first) > 1e-3 || std::fabs(out.back().second - v.second) > 1e-3)
            out.push_back(v);
    }
    return out;
}

// Pixels along the box's outline (sampled every other unit, 4 units short of
// the corners) that differ clearly between the two pictures, and the same
// count along lines 6 units inside it.
std::pair<int, int> outline_changes(const shot_image& a, const shot_image& b)
{
    auto differs = [&](int x, int y) {
        const std::vector<int> p = a.at(x, y), q = b.at(x, y);
        return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 12;
    };
    int on = 0, inside = 0;
    const int x1 = k_cx - 100, x2 = k_cx + 100, y1 = k_cy - 100, y2 = k_cy + 100;
    for (int k = 4; k <= 196; k += 2) {
        on += differs(x1, y1 + k) + differs(x2, y1 + k) + differs(x1 + k, y1) + differs(x1 + k, y2);
        inside += differs(x1 + 6, y1 + k) + differs(x2 - 6, y1 + k) + differs(x1 + k, y1 + 6) + differs(x1 + k, y2 - 6);
    }
    return {on, inside};
}

}  // namespace

TEST(MouseFlyingRun, ClickAtTheHudCentreFliesTheYokeUntilClickedAgainOrAScreenOpens)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    point title{}, item{};
    ASSERT_TRUE(menu_points("Settings", 322, &title, &item)) << "no Set Sound in the Settings menu " << window_failure();

    const std::string dir = here("mouse flying run");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string prefs =
        trainer_start::write(dir + "/prefs", 20.0f * 3600.0f, trainer_start::k_acf_path, trainer_start::k_acf_name, 0,
                             1200, [] {
                                 for (int32_t& k : set.dat_to_file) k = 0;
                                 set.dat_to_file[1] = 1;  // the clocks
                                 set.dat_to_file[8] = 1;  // the yoke
                             });
    ASSERT_FALSE(prefs.empty());

    // each place of the mouse is held for 20 frames (four rows of "Data.out")
    const int tx = int(title.x), ty = int(title.y), ix = int(item.x), iy = int(item.y);
    struct step {
        int frame;
        std::string line;
    };
    const std::vector<step> steps = {
        {20, "move 512 590"},  {26, "shot " + dir + "/before.bmp"},
        {30, "click 512 590"},  // up: the yoke centred
        {40, "shot " + dir + "/up.bmp"},
        {50, "move 512 640"},  {70, "move 512 540"},  {90, "move 462 590"}, {110, "move 562 590"},
        {130, "move 537 580"},
        {150, "move 637 465"},  // beyond the box: both at their limits
        {166, "shot " + dir + "/held.bmp"},
        {170, "click 512 590"},  // down: the yoke stays at its limits
        {176, "shot " + dir + "/down.bmp"},
        {180, "move 562 640"},
        {200, "click 512 590"},  // up again
        {220, "move 512 640"},
        {240, "click " + std::to_string(tx) + " " + std::to_string(ty)},  // the Settings menu
        {260, "click " + std::to_string(ix) + " " + std::to_string(iy)},  // Set Sound: a screen opens
        {266, "key RETURN"},                                              // and closes
        {270, "move 537 540"},                                            // down: nothing moves
        {290, "click 512 590"},                                           // up again
        {310, "key RETURN"},                                              // the controllers' list
        {320, "click 512 590"},                                           // still up
        {330, "move 512 560"},
        {350, "quit"},
    };
    std::string script;
    for (const step& s : steps) script += std::to_string(s.frame) + " " + s.line + "\n";
    const run_result r = run_sim_script(dir, script, prefs, {{"QUENMARK_AUTO_OK", "1"}, {"ALSOFT_DRIVERS", "null"}});
    ASSERT_FALSE(r.killed) << r.err;
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.err;

    const data_out::table t = data_out::read(dir + "/Data.out");
    const int c_ptch = t.column("_elev,yoke1"), c_roll = t.column("ailrn,yoke1");
    ASSERT_GE(c_ptch, 0) << "no pitch column in \"Data.out\"";
    ASSERT_GE(c_roll, 0) << "no roll column in \"Data.out\"";
    ASSERT_GT(t.rows.size(), 40u);

    const std::vector<std::pair<double, double>> want = {
        {0.0, 0.0},         yoke_of(512, 640), yoke_of(512, 540), yoke_of(462, 590), yoke_of(562, 590),
        yoke_of(537, 580),  yoke_of(637, 465), yoke_of(512, 590), yoke_of(512, 640), yoke_of(tx, ty),
        yoke_of(512, 590),  yoke_of(512, 560),
    };
    // the formula's own values, as a check of the expectations
    EXPECT_EQ(want[1], std::make_pair(-0.5, 0.0));
    EXPECT_EQ(want[5], std::make_pair(0.1, 0.25));
    EXPECT_EQ(want[6], std::make_pair(1.0, 1.0));
    const std::vector<std::pair<double, double>> got = yoke_steps(t, c_ptch, c_roll);
    std::string seen;
    for (const auto& [p, q] : got) seen += "(" + std::to_string(p) + ", " + std::to_string(q) + ") ";
    ASSERT_EQ(got.size(), want.size()) << "the yoke went through " << seen;
    for (size_t k = 0; k < want.size(); ++k) {
        EXPECT_NEAR(got[k].first, want[k].first, 2e-3) << "step " << k << "; the yoke went through " << seen;
        EXPECT_NEAR(got[k].second, want[k].second, 2e-3) << "step " << k << "; the yoke went through " << seen;
    }

    // the box round the centre while the mouse flies, not before it nor
    // after it
    shot_image before, up, held, down;
    ASSERT_TRUE(read_shot(dir + "/before.bmp", &before));
    ASSERT_TRUE(read_shot(dir + "/up.bmp", &up));
    ASSERT_TRUE(read_shot(dir + "/held.bmp", &held));
    ASSERT_TRUE(read_shot(dir + "/down.bmp", &down));
    for (const auto& [name, a, b] : {std::tuple{"taken up", &before, &up}, std::tuple{"put down", &held, &down}}) {
        const auto [on, inside] = outline_changes(*a, *b);
        EXPECT_GT(on, 300) << name << ": the outline appears or goes (of 388 places)";
        EXPECT_LT(inside, 20) << name << ": and nothing else changes near it";
    }
}
