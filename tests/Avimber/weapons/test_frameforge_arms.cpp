// Frameforge as a program arms the trainer: a free-fall bomb designed on the
// weapon screen and saved under a typed name, hung on hard point 6 (screen
// 705) through the file picker, the aircraft saved under a typed name. The
// simulator's own weapon reader takes the weapon file and its load_plane the
// armed aircraft with the bomb on its hard point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "INITPLN.h"
#include "KQ_FILE_acf.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "WPN.h"
#include "runkit.h"
#include "shellkit.h"
#include "testkit.h"

using namespace testkit;

namespace {

namespace fs = std::filesystem;

using point = menu_point;

// A point (x, y) of a screen dx by dy, centred in the design space.
point on_screen(float dx, float dy, float x, float y)
{
    const float ox = std::floor((1024.0f - dx) / 2.0f + 0.5f), oy = std::floor((768.0f - dy) / 2.0f + 0.5f);
    return {int(ox + x), int(oy + y)};
}

}  // namespace

TEST(FrameforgeArms, ABombDesignedAndHungOnAHardPointFliesInTheSimulator)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    mnw_program = MNW_FRAMEFORGE;
    ASSERT_TRUE(open_english_shell()) << window_failure();
    point file{}, open_item{}, save_as{}, wpn_title{}, design{}, hp_title{}, hp6{};
    ASSERT_TRUE(bar_menu_points(101, &file, &open_item));
    ASSERT_TRUE(bar_menu_points(103, &file, &save_as));
    ASSERT_TRUE(bar_menu_points(600, &wpn_title, &design));
    ASSERT_TRUE(bar_menu_points(705, &hp_title, &hp6));
    mnw_program = MNW_AVIMBER;

    // a program folder of its own: the editor, the build's data linked, an
    // "Aircraft" folder holding only the trainer and an empty "Weapons"
    const fs::path root = fs::current_path() / "arms_run";
    fs::remove_all(root);
    fs::create_directories(root / "Aircraft");
    fs::create_directories(root / "Weapons");
    fs::create_directories(root / "prefs");
    const fs::path real(QUENMARK_PROGRAM_FOLDER);
    fs::copy_file(real / "Frameforge", root / "Frameforge");
    fs::copy_file(real / "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf", root / "Aircraft/Trainer.acf");
    for (const auto& e : fs::directory_iterator(real)) {
        const std::string leaf = e.path().filename().string();
        if (fs::exists(root / leaf) || !e.is_directory()) continue;
        fs::create_directory_symlink(e.path(), root / leaf);
    }
    write_res_file((root / "prefs" / "Quenmark 6 Language & Res.prf").string());

    std::string script;
    auto line = [&script](const std::string& s) { script += s + "\n"; };
    auto click = [&line](int frame, point p) {
        line(std::to_string(frame) + " click " + std::to_string(p.x) + " " + std::to_string(p.y));
    };
    auto type = [&line](int frame, const char* text) {
        for (const char* c = text; *c; ++c) line(std::to_string(frame) + " char " + *c);
    };
    // the trainer opened
    click(10, file);
    click(12, open_item);
    line("20 key RETURN");
    // a free-fall bomb saved as "bomb.wpn"
    click(30, wpn_title);
    click(32, design);
    click(40, on_screen(1020, 765, 45, 115 + 4));
    click(44, on_screen(1020, 765, 100, 630));
    line("50 key BACKSPACE");
    type(52, "bomb.wpn");
    line("56 key RETURN");
    // the weapon screen closed by its close box (a press on the screen,
    // which counts as a change of the weapon: the quit asks about it)
    const point dont_save{441, 347};
    click(62, on_screen(1020, 765, 14, 757));
    // hung on hard point 6, then the aircraft saved as "armed"
    click(70, hp_title);
    click(72, hp6);
    click(84, on_screen(505, 294, 62 - 17, 204));
    line("92 key RETURN");
    line("96 shot hardpoint.bmp");
    click(98, on_screen(505, 294, 15, 286));  // its close box: the menu bar comes back
    click(100, file);
    click(102, save_as);
    for (int k = 0; k < 12; ++k) line("110 key BACKSPACE");
    type(112, "armed");
    line("116 key RETURN");
    line("130 quit");
    click(136, dont_save);
    write_file((root / "script.txt").string(), std::vector<unsigned char>(script.begin(), script.end()));

    const run_result r = run((root / "Frameforge").string(), root.string(),
                             {{"QUENMARK_PREFS", (root / "prefs").string()},
                              {"QUENMARK_SCRIPT", (root / "script.txt").string()},
                              {"QUENMARK_AUTO_OK", "1"},
                              {"ASAN_OPTIONS", "detect_leaks=0"}},
                             90);
    ASSERT_FALSE(r.killed) << "still running: a question left open?\n" << r.err;
    EXPECT_EQ(r.status, 0) << r.err;

    // the weapon file: whole, readable by the simulator's reader
    const fs::path bomb = root / "Weapons" / "bomb.wpn";
    ASSERT_TRUE(fs::exists(bomb)) << get_file((root / "Error.out").string());
    EXPECT_EQ(fs::file_size(bomb), 13885u);
    init_con_constants();
    std::snprintf(app_path, sizeof app_path, "%s", QUENMARK_PROGRAM_FOLDER);
    std::snprintf(afl_path, sizeof afl_path, "%s", QUENMARK_PROGRAM_FOLDER "Airfoils/");
    std::snprintf(bmp_path, sizeof bmp_path, "%s", QUENMARK_PROGRAM_FOLDER "Resources:bitmaps:");
    std::snprintf(wpn_path, sizeof wpn_path, "%s/", (root / "Weapons").string().c_str());
    std::memset(wpn[3], 0, sizeof wpn[3]);
    ASSERT_EQ(read_write_wpn(3, 4, "bomb.wpn", WPN_MODE_READ), 1);
    EXPECT_EQ(wpn[3][4].type, 22);

    // the armed trainer: the bomb's name on hard point 6, and the bomb in
    // its slot once the simulator has loaded the aircraft
    const fs::path armed = root / "Aircraft" / "armed.acf";
    ASSERT_TRUE(fs::exists(armed)) << get_file((root / "Error.out").string());
    ASSERT_EQ(read_acf_struct(0, armed.string().c_str()), 1);
    EXPECT_STREQ(pln[0].wpn_name[5], "bomb.wpn");
    std::memset(flt, 0, sizeof flt);
    mnw.yoff = 0;
    C_to_C("Aircraft:Heavy Metal:Quenmark Airliner:Airliner.acf", set.dflt_plane_path);
    C_to_C("Airliner.acf", set.dflt_plane_name);
    MACIBM_open_streams();
    std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s", armed.string().c_str());
    std::snprintf(set.plane_name[0], SET_PATH_LEN, "%s", "armed.acf");
    load_plane(0);
    EXPECT_STREQ(set.plane_name[0], "armed.acf");
    EXPECT_EQ(wpn[0][5].type, 22);
    EXPECT_STREQ(pln[0].wpn_name[5], "bomb.wpn");
    // the hard point screen was shown with the weapon's name in its picker
    EXPECT_TRUE(fs::exists(root / "hardpoint.bmp"));
    if (!testing::Test::HasFailure()) fs::remove_all(root);
}
