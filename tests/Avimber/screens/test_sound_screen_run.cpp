// The simulator itself on the trainer start: the sound screen opened from
// the Settings menu by two clicks, drawn over the flight, and closed by
// Return; the program then ends normally.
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

// Pixels of the two pictures that differ inside the design box.
long differing(const shot_image& a, const shot_image& b, int x1, int y1, int x2, int y2)
{
    long n = 0;
    for (int y = y1; y < y2 && y < a.h && y < b.h; y += 2)
        for (int x = x1; x < x2 && x < a.w && x < b.w; x += 2)
            if (a.at(x, y) != b.at(x, y)) ++n;
    return n;
}

}  // namespace

TEST(SoundScreenRun, OpenedFromTheSettingsMenuAndClosedByReturn)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    point title{}, item{};
    ASSERT_TRUE(menu_points("Settings", 322, &title, &item)) << "no Set Sound in the Settings menu " << window_failure();

    const std::string dir = here("sound screen run");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string prefs = trainer_start::write(dir + "/prefs");
    ASSERT_FALSE(prefs.empty());
    char script[400];
    std::snprintf(script, sizeof script,
                  "40 shot %s/flying.bmp\n42 click %d %d\n44 click %d %d\n48 shot %s/open.bmp\n50 key RETURN\n"
                  "54 shot %s/closed.bmp\n56 quit\n",
                  dir.c_str(), int(title.x), int(title.y), int(item.x), int(item.y), dir.c_str(), dir.c_str());
    const std::string s(script);
    write_file(dir + "/script.txt", std::vector<unsigned char>(s.begin(), s.end()));
    const run_result r = run(program("Avimber"), dir,
                             {{"QUENMARK_SCRIPT", dir + "/script.txt"},
                              {"QUENMARK_FIXED_STEP", "0.02"},
                              {"QUENMARK_PREFS", prefs},
                              {"QUENMARK_AUTO_OK", "1"}},
                             300);
    ASSERT_FALSE(r.killed) << r.err;
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.err;

    shot_image flying, open, closed;
    ASSERT_TRUE(read_shot(dir + "/flying.bmp", &flying));
    ASSERT_TRUE(read_shot(dir + "/open.bmp", &open));
    ASSERT_TRUE(read_shot(dir + "/closed.bmp", &closed));
    // screen 21 is 620 x 346, centred: (202, 211) to (822, 557) in the
    // design space, which the 1024 x 768 picture shows one to one
    const int x1 = 202, x2 = 822, y1 = 211, y2 = 557;
    EXPECT_GT(differing(flying, open, x1 + 10, y1 + 10, x2 - 10, y2 - 10), 5000L) << "the screen is drawn";
    EXPECT_LT(differing(flying, closed, x1 + 10, y1 + 10, x2 - 10, y2 - 10),
              differing(flying, open, x1 + 10, y1 + 10, x2 - 10, y2 - 10) / 4)
        << "after Return the flight shows again";
}
