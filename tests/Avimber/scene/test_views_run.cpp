// The simulator itself flying the trainer start: the View menu's Chase View
// picked with the mouse takes effect (the cockpit background of the forward
// view gives way to the outside picture), the program ends normally and the
// view change raises no alert.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "runkit.h"
#include "shellkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

namespace {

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
