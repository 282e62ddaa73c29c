// Flying with the mouse, in the simulator run as a program on the trainer
// start (parked, engine running) by a script: a click within 100 units of
// the head-up display's centre (the trainer's at 512, 590) takes the mouse
// up as the stick, and from then on the yoke's pitch is -(y - 590) / 100 and
// its roll (x - 512) / 100, each limited to -1 .. 1, read back from the
// yoke columns of "Data.out"; the 200-unit box round the centre is drawn
// while it flies, white edged in black, plain to see over the light sky. A
// second click there puts it down (the yoke stays where the mouse left it),
// a screen opened from the menu bar puts it down, and a click there while
// the controllers' list is open does not; a click there that closes an open
// menu does that alone. Return with the pointer on the menu bar opens the
// controllers' list and no menu. And a first flight in the trainer taken off
// by keys and then flown by the mouse alone climbs away and turns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "KQ_GRAPH.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "class_figures.h"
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

// Pixels of the box (x1, y1)-(x2, y2) (from the bottom left) within 6 of the
// colour (r, g, b) in every channel.
int pixels_of(const shot_image& im, int x1, int y1, int x2, int y2, const int rgb[3])
{
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            const std::vector<int> p = im.at(x, y);
            n += std::abs(p[0] - rgb[0]) <= 6 && std::abs(p[1] - rgb[1]) <= 6 && std::abs(p[2] - rgb[2]) <= 6;
        }
    return n;
}

}  // namespace

TEST(MouseFlyingRun, ClickAtTheHudCentreFliesTheYokeUntilClickedAgainOrAScreenOpens)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    point title{}, item{}, loc_title{}, loc_item{};
    ASSERT_TRUE(menu_points("Settings", 322, &title, &item)) << "no Set Sound in the Settings menu " << window_failure();
    ASSERT_TRUE(menu_points("Location", 409, &loc_title, &loc_item)) << "no globe item in the Location menu";
    // the open menu's fill, as the shell's palette gives it
    const int fill[3] = {int(std::lround(col_rgb[38][0] * 255.0f)), int(std::lround(col_rgb[38][1] * 255.0f)),
                         int(std::lround(col_rgb[38][2] * 255.0f))};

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
    const int lx = int(loc_title.x), ly = int(loc_title.y);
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
        {340, "key ESCAPE"},                                              // the list closes
        {350, "click 512 590"},                                           // down
        {360, "click " + std::to_string(tx) + " " + std::to_string(ty)},  // the Settings menu opens
        {366, "shot " + dir + "/menu.bmp"},
        {370, "click 512 590"},  // and closes: nothing else
        {380, "move 537 640"},   // down still: nothing moves
        {400, "move " + std::to_string(lx) + " " + std::to_string(ly)},  // on the Location menu's title
        {405, "key RETURN"},                                             // the controllers' list, no menu
        {412, "shot " + dir + "/return.bmp"},
        {420, "quit"},
    };
    std::string script;
    // the trainer settles on its gear in the flight's first seconds, which
    // moves the picture round the box: the mouse starts after that
    constexpr int k_settled = 80;
    for (const step& s : steps) script += std::to_string(k_settled + s.frame) + " " + s.line + "\n";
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
    // over the light sky (the top edge), the outline stands out: where the
    // picture before was light, the line changes it by at least 100 of the
    // three channels' 765
    int light = 0, plain = 0;
    for (int x = k_cx - 96; x <= k_cx + 96; x += 2) {
        const std::vector<int> p = before.at(x, k_cy + 100), q = up.at(x, k_cy + 100);
        if (p[0] + p[1] + p[2] < 450) continue;
        ++light;
        plain += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) >= 100;
    }
    ASSERT_GT(light, 40) << "the box's top edge is over the sky";
    EXPECT_GT(plain, light * 9 / 10) << "the outline is faint over the sky: " << plain << " of " << light;

    // the menu opened by its title is drawn (its fill under its items); the
    // one under the pointer when Return was pressed is not
    shot_image menu, ret;
    ASSERT_TRUE(read_shot(dir + "/menu.bmp", &menu));
    ASSERT_TRUE(read_shot(dir + "/return.bmp", &ret));
    const int box = 41 * 5;
    EXPECT_GT(pixels_of(menu, ix - 20, iy - 2, ix + 20, iy + 2, fill), box / 3) << "the Settings menu's fill";
    EXPECT_LT(pixels_of(ret, int(loc_item.x) - 20, int(loc_item.y) - 2, int(loc_item.x) + 20, int(loc_item.y) + 2, fill),
              box / 10)
        << "Return opened the menu under the pointer";
}

namespace {

// A take-off by keys, then the mouse alone: the trainer's start (KSBD
// runway 06, its still air), in steps of 0.05 s. Fixed counts of keys that
// hold the runway in that air take it off: the parking brake off, full
// throttle (20 presses of F2) with keypad 3 seven times, keypad 1 five
// times near 40 kt, keypad 2 once near 65 kt, and near 50 ft keypad 8 once
// and 5 (the yoke back to neutral). Then the mouse is taken up as the stick at the box's centre
// (the yoke neutral), and no key is pressed after that: a turn to the right
// (a tenth of aileron to roll in, the mouse back at the centre to hold the
// bank), the wings levelled again (a tenth the other way, then the centre).
struct mouse_place {
    int frame, x, y;
};
struct key_press {
    int frame;
    const char* key;
};
constexpr int k_yoke_back = 296;  // near 65 kt on the take-off roll
constexpr int k_take_up = 400;    // off the ground, climbing
const key_press k_rudder_keys[] = {
    {14, "NUMPAD3"}, {16, "NUMPAD3"}, {18, "NUMPAD3"}, {20, "NUMPAD3"}, {22, "NUMPAD3"}, {24, "NUMPAD3"},
    {26, "NUMPAD3"}, {150, "NUMPAD1"}, {152, "NUMPAD1"}, {154, "NUMPAD1"}, {156, "NUMPAD1"}, {158, "NUMPAD1"},
};
constexpr int k_let_go = 380;  // near 50 ft
const mouse_place k_mouse_path[] = {
    {k_take_up, 512, 590}, {500, 522, 590}, {560, 512, 590}, {800, 502, 590}, {860, 512, 590},
};
constexpr int k_quit_frame = 1000;

}  // namespace

TEST(MouseFlyingRun, FirstFlightWithTheMouseAloneClimbsAwayAndTurns)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = here("mouse first flight");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string prefs =
        trainer_start::write(dir + "/prefs", 20.0f * 3600.0f, trainer_start::k_acf_path, trainer_start::k_acf_name, 0,
                             1200, [] {
                                 for (int32_t& k : set.dat_to_file) k = 0;
                                 for (int item : {1, 2, 8, 17, 18}) set.dat_to_file[item] = 1;
                             });
    ASSERT_FALSE(prefs.empty());

    std::string script = "5 move 512 590\n10 key b\n";
    for (int k = 0; k < 20; ++k) script += std::to_string(12 + k) + " key F2\n";
    for (const key_press& k : k_rudder_keys) script += std::to_string(k.frame) + " key " + k.key + "\n";
    script += std::to_string(k_yoke_back) + " key NUMPAD2\n";
    script += std::to_string(k_let_go) + " key NUMPAD8\n" + std::to_string(k_let_go + 2) + " key NUMPAD5\n";
    for (const mouse_place& m : k_mouse_path)
        script += std::to_string(m.frame) + (m.frame == k_take_up ? " click " : " move ") + std::to_string(m.x) +
                  " " + std::to_string(m.y) + "\n";
    script += std::to_string(k_quit_frame) + " quit\n";
    write_file(dir + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
    const run_result r = run(program("Avimber"), dir,
                             {{"QUENMARK_SCRIPT", dir + "/script.txt"}, {"QUENMARK_FIXED_STEP", "0.05"},
                              {"QUENMARK_PREFS", prefs}, {"QUENMARK_AUTO_OK", "1"}, {"ALSOFT_DRIVERS", "null"}},
                             300);
    ASSERT_FALSE(r.killed) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;

    const data_out::table t = data_out::read(dir + "/Data.out");
    const int c_t = t.column("__run,_sec_"), c_ias = t.column("__ias,__kt_"), c_ptch = t.column("_elev,yoke1"),
              c_roll = t.column("ailrn,yoke1"), c_phi = t.column("_roll,_deg_"), c_psi = t.column("hding,true_"),
              c_agl = t.column("__alt,ftagl");
    for (int c : {c_t, c_ias, c_ptch, c_roll, c_phi, c_psi, c_agl}) ASSERT_GE(c, 0) << "a column missing in Data.out";
    ASSERT_GT(t.rows.size(), 100u);
    // the run clock of script frame 0: the first row is written within the
    // first frames
    const double t0 = t.rows.front()[size_t(c_t)];
    auto at = [&](int frame) -> const std::vector<double>& {
        for (const std::vector<double>& row : t.rows)
            if (row[size_t(c_t)] >= t0 + 0.05 * frame) return row;
        return t.rows.back();
    };
    auto wrap = [](double a) { return std::fmod(a + 540.0, 360.0) - 180.0; };

    const std::vector<double>& up = at(k_take_up + 2);
    ASSERT_GT(up[size_t(c_agl)], 10.0) << "off the ground when the mouse is taken up";
    // the yoke where the mouse is at the end: the mouse flew it
    const std::vector<double>& last = t.rows.back();
    EXPECT_NEAR(last[size_t(c_ptch)], 0.0, 2e-3);
    EXPECT_NEAR(last[size_t(c_roll)], 0.0, 2e-3);
    // it climbs away: higher at every 5 s, never slower than 1.2 times the
    // class's clean stall, never banked 30 degrees; it turns right, 60
    // degrees at least from its heading when the mouse took over
    const double v_min = 1.2 * class_figures::k_trainer_stall_clean.value;
    double prev_agl = up[size_t(c_agl)], min_ias = 999.0, max_bank = 0.0;
    for (int f = k_take_up + 100; f <= k_quit_frame - 10; f += 100) {
        const double agl = at(f)[size_t(c_agl)];
        EXPECT_GT(agl, prev_agl) << "at " << 0.05 * f << " s";
        prev_agl = agl;
    }
    for (const std::vector<double>& row : t.rows) {
        if (row[size_t(c_t)] < up[size_t(c_t)]) continue;
        min_ias = std::fmin(min_ias, row[size_t(c_ias)]);
        max_bank = std::fmax(max_bank, std::fabs(row[size_t(c_phi)]));
    }
    EXPECT_GT(last[size_t(c_agl)], 300.0);
    EXPECT_GT(min_ias, v_min);
    EXPECT_LT(max_bank, 30.0);
    EXPECT_GT(wrap(last[size_t(c_psi)] - up[size_t(c_psi)]), 60.0)
        << "from " << up[size_t(c_psi)] << " to " << last[size_t(c_psi)];
    std::printf("mouse first flight: %.0f ft above the ground after %.0f s, slowest %.1f kt, bank at most %.1f deg, "
                "heading %.1f to %.1f\n",
                last[size_t(c_agl)], last[size_t(c_t)] - t0, min_ias, max_bank, up[size_t(c_psi)],
                last[size_t(c_psi)]);
}
