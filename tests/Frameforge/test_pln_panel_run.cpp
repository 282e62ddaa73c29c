// The aircraft editor as a program: the trainer's panel opened in the panel
// editor, one instrument pressed, dragged by the mouse onto the menu bar and
// let go; it is gone from the screen at once and from the saved aircraft.
#include "KQ_FILE_acf.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "runkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

using namespace testkit;

namespace {

namespace fs = std::filesystem;

using point = menu_point;

}  // namespace

TEST(PlnPanelRun, AnInstrumentDraggedOntoTheMenuBarIsDropped)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    mnw_program = MNW_FRAMEFORGE;
    ASSERT_TRUE(open_english_shell()) << window_failure();
    point file{}, open_item{}, save_as{}, panel_title{}, panel{};
    ASSERT_TRUE(bar_menu_points(101, &file, &open_item));
    ASSERT_TRUE(bar_menu_points(103, &file, &save_as));
    ASSERT_TRUE(bar_menu_points(201, &panel_title, &panel));

    // an instrument of the trainer's panel away from the palette (which
    // opens at 512, 384 and covers 347..677 by 189..499) and from the others
    const fs::path real(QUENMARK_PROGRAM_FOLDER);
    const std::string trainer = (real / "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf").string();
    ASSERT_EQ(read_acf_struct(0, trainer.c_str()), 1);
    const acft_struct& a = pln[0];
    int slot = -1, used = 0;
    for (int i = 0; i < ACF_INS_DIM; ++i) {
        if (a.ins_type[i] < 0) continue;
        ++used;
        const float x = a.ins_x[i], y = a.ins_y[i];
        if (slot >= 0 || (x > 330 && x < 700 && y > 170 && y < 520) || y < 60 || y > 700) continue;
        bool alone = true;
        for (int k = 0; k < ACF_INS_DIM; ++k)
            if (k != i && a.ins_type[k] >= 0 && std::hypot(a.ins_x[k] - x, a.ins_y[k] - y) < 30) alone = false;
        if (alone) slot = i;
    }
    ASSERT_GE(slot, 0) << "no lone instrument on the trainer's panel";
    const int type = a.ins_type[slot], x = int(a.ins_x[slot]), y = int(a.ins_y[slot]);

    const fs::path root = fs::current_path() / "panel_run";
    fs::remove_all(root);
    fs::create_directories(root / "Aircraft");
    fs::create_directories(root / "prefs");
    fs::copy_file(real / "Frameforge", root / "Frameforge");
    fs::copy_file(trainer, root / "Aircraft/Trainer.acf");
    for (const auto& e : fs::directory_iterator(real)) {
        const std::string leaf = e.path().filename().string();
        if (fs::exists(root / leaf) || !e.is_directory()) continue;
        fs::create_directory_symlink(e.path(), root / leaf);
    }
    write_res_file((root / "prefs" / "Quenmark 6 Language & Res.prf").string());

    std::string script;
    auto line = [&script](const std::string& s) { script += s + "\n"; };
    auto at = [&line](int frame, const char* what, int px, int py) {
        line(std::to_string(frame) + " " + what + " " + std::to_string(px) + " " + std::to_string(py));
    };
    at(10, "click", file.x, file.y);
    at(12, "click", open_item.x, open_item.y);
    line("20 key RETURN");
    at(30, "click", panel_title.x, panel_title.y);
    at(32, "click", panel.x, panel.y);
    line("38 shot before.bmp");
    // pressed, held past the drag delay (0.05 s a frame), moved up and out
    at(40, "down", x, y);
    for (int f = 42; f <= 56; f += 2) at(f, "move", x, y + (760 - y) * (f - 40) / 16);
    line("57 shot held.bmp");
    at(58, "up", x, 760);
    line("60 shot after.bmp");
    at(64, "click", 512, 384 + 53);  // the palette's close button
    at(70, "click", file.x, file.y);
    at(72, "click", save_as.x, save_as.y);
    for (int k = 0; k < 12; ++k) line("80 key BACKSPACE");
    for (const char* c = "moved"; *c; ++c) line(std::string("82 char ") + *c);
    line("86 key RETURN");
    line("100 quit");
    write_file((root / "script.txt").string(), std::vector<unsigned char>(script.begin(), script.end()));

    const run_result r = run((root / "Frameforge").string(), root.string(),
                             {{"QUENMARK_PREFS", (root / "prefs").string()},
                              {"QUENMARK_SCRIPT", (root / "script.txt").string()},
                              {"QUENMARK_AUTO_OK", "1"},
                              {"QUENMARK_FIXED_STEP", "0.05"},
                              {"ASAN_OPTIONS", "detect_leaks=0"}},
                             90);
    ASSERT_FALSE(r.killed) << "still running: a question left open?\n" << r.err;
    EXPECT_EQ(r.status, 0) << r.err;

    // the instrument left its place while held and is gone once let go
    shot_image before, held, after;
    ASSERT_TRUE(read_shot((root / "before.bmp").string(), &before));
    ASSERT_TRUE(read_shot((root / "held.bmp").string(), &held));
    ASSERT_TRUE(read_shot((root / "after.bmp").string(), &after));
    const int sx = before.w * x / 1024, sy = before.h * y / 768;
    const int box = 8 * before.w / 1024;
    EXPECT_GT(shot_changes(before, held, sx - box, sy - box, sx + box, sy + box), 10);
    EXPECT_GT(shot_changes(before, after, sx - box, sy - box, sx + box, sy + box), 10);

    // the saved aircraft has one instrument fewer: that slot is empty
    const std::string moved = (root / "Aircraft" / "moved.acf").string();
    ASSERT_TRUE(fs::exists(moved)) << get_file((root / "Error.out").string());
    ASSERT_EQ(read_acf_struct(0, moved.c_str()), 1);
    int now = 0;
    for (int i = 0; i < ACF_INS_DIM; ++i) now += pln[0].ins_type[i] >= 0;
    EXPECT_EQ(pln[0].ins_type[slot], -1) << "type " << type;
    EXPECT_EQ(now, used - 1);
    if (!testing::Test::HasFailure()) fs::remove_all(root);
}
