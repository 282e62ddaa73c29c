// The aircraft editor's work that goes on by itself, run paced as a user's
// run is, with no input while it goes on: frames that keep their picture on
// show run no screen, and what follows the clock says so. The automatic turn
// of the main view goes all the way round, and a design opened away from
// its rest comes to rest and is saved there. And Make Outline Bitmap asks
// before it writes its outlines over an outline bitmap already there.
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "editor_prefs.h"
#include "runkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace testkit;

namespace {

namespace fs = std::filesystem;

const fs::path k_trainer_dir = fs::path(QUENMARK_PROGRAM_FOLDER) / "Aircraft/General Aviation/Quenmark Trainer";

// The editor's environment for a run paced to the display (no fixed step),
// its single-answer alerts answered.
env_list paced_env(const std::string& root)
{
    return {{"QUENMARK_PREFS", root + "/prefs"},
            {"QUENMARK_SCRIPT", root + "/script.txt"},
            {"QUENMARK_FIXED_STEP", ""},
            {"QUENMARK_AUTO_OK", "1"},
            {"ASAN_OPTIONS", "detect_leaks=0"}};
}

std::string click(int frame, const menu_point& p)
{
    return std::to_string(frame) + " click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

void write_script(const std::string& root, const std::string& script)
{
    write_file(root + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
}

float float_at(const std::vector<unsigned char>& b, size_t at)
{
    float v = 0.0f;
    if (at + 4 <= b.size()) std::memcpy(&v, &b[at], 4);
    return v;
}

// The angle a - b wrapped into -180 .. 180.
float angle_off(float a, float b) { return std::remainder(a - b, 360.0f); }

}  // namespace

// Two starts side by side. One turns the view once round and a quarter (405
// degrees at 60 a second) from a menu click on, and quits: the view kept at
// quit stands where the turn ends (heading 270 - 405, roll -405), not where
// it was after the second and a half of frames that follow the click. The
// other opens the trainer with its resting height 20 ft too high: the
// editor lowers it by at most 0.05 ft a frame, so it takes 400 frames and
// more to settle; File > Save after 15 s without input writes the trainer's
// own resting height and pitch.
TEST(PlnRestRun, TheTurnAndTheRestingHeightGoOnWithoutInput)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    menu_point view_title{}, turn_item{}, file_title{}, save_item{};
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 427, &view_title, &turn_item))
        << "no turn of the view in the menus " << window_failure();
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 102, &file_title, &save_item)) << "no Save in the menus";

    const std::string turn = own_program_folder("pln_rest_turn", "Frameforge");
    write_script(turn, click(10, view_title) + click(12, turn_item) + "700 quit\n");

    const std::string rest = own_program_folder("pln_rest_height", "Frameforge", {"Aircraft"});
    const std::string acf = rest + "/Aircraft/Trainer.acf";
    const std::vector<unsigned char> stock = read_file((k_trainer_dir / "Trainer.acf").string());
    const size_t h_at = 5 + offsetof(acft_struct, h_eqlbm), the_at = 5 + offsetof(acft_struct, the_eqlbm);
    ASSERT_GT(stock.size(), the_at + 4);
    std::vector<unsigned char> raised = stock;
    const float h_rest = float_at(stock, h_at), h_raised = h_rest + 20.0f;
    std::memcpy(&raised[h_at], &h_raised, 4);
    write_file(acf, raised);
    write_editor_prefs(rest + "/prefs", acf, "Trainer.acf");
    write_script(rest, click(900, file_title) + click(902, save_item) + "910 quit\n");

    const std::vector<run_result> r = wait_for({start(turn + "/Frameforge", turn, paced_env(turn)),
                                                start(rest + "/Frameforge", rest, paced_env(rest))},
                                               {turn, rest}, 120);
    for (const run_result& one : r) {
        ASSERT_FALSE(one.killed) << one.waited_on;
        EXPECT_EQ(one.status, 0) << one.err;
    }

    // the view as the quit kept it in the preference file; a frame turns
    // it by 60 degrees a second of its time
    const std::vector<unsigned char> prefs = read_file(turn + "/prefs/Quenmark 6 Frameforge.prf");
    ASSERT_EQ(prefs.size(), 5 + sizeof(pln_set_struct) + 4);
    const float psi = float_at(prefs, 5 + offsetof(pln_set_struct, psi));
    const float phi = float_at(prefs, 5 + offsetof(pln_set_struct, phi));
    EXPECT_NEAR(angle_off(psi, 270.0f - 405.0f), -3.0f, 3.5f) << "the turn stopped at heading " << psi;
    EXPECT_NEAR(angle_off(phi, -405.0f), -3.0f, 3.5f) << "the turn stopped at roll " << phi;

    const std::vector<unsigned char> saved = read_file(acf);
    ASSERT_EQ(saved.size(), stock.size()) << get_file(rest + "/Error.out");
    EXPECT_NEAR(float_at(saved, h_at), h_rest, 0.01f) << "raised by 20 ft, it came down only to this";
    EXPECT_NEAR(float_at(saved, the_at), float_at(stock, the_at), 0.01f);
    if (!HasFailure()) {
        fs::remove_all(turn);
        fs::remove_all(rest);
    }
}

// Make Outline Bitmap with the trainer's paint and an outline bitmap of an
// earlier run beside it ("Trainer_paint2.BMP", painted on since): it asks
// first. Two starts side by side: one answers Don't Save, and the bitmap
// stays byte for byte; the other answers Save, and the bitmap holds the new
// outlines (a 1024 x 1024 picture of 24 bits).
TEST(PlnRestRun, MakeOutlineBitmapAsksBeforeWritingOverAnEarlierOne)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    menu_point title{}, item{};
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 517, &title, &item))
        << "no Make Outline Bitmap in the menus " << window_failure();

    // the question screen (300 x 125, centred): Save at (80, 60), Don't
    // Save at (80, 25)
    const std::string answers[2] = {"30 click 442 347\n", "30 click 442 382\n"};
    const std::vector<unsigned char> earlier(3000, 0x5a);
    std::vector<std::string> roots;
    std::vector<pid_t> pids;
    for (int k = 0; k < 2; ++k) {
        const std::string root = own_program_folder(k == 0 ? "pln_outline_kept" : "pln_outline_replaced",
                                                    "Frameforge", {"Aircraft"});
        fs::copy_file(k_trainer_dir / "Trainer.acf", root + "/Aircraft/Trainer.acf");
        fs::copy_file(k_trainer_dir / "Trainer_paint.BMP", root + "/Aircraft/Trainer_paint.BMP");
        write_file(root + "/Aircraft/Trainer_paint2.BMP", earlier);
        write_editor_prefs(root + "/prefs", root + "/Aircraft/Trainer.acf", "Trainer.acf");
        write_script(root, click(10, title) + click(12, item) + "20 shot question.bmp\n" + answers[k] + "50 quit\n");
        roots.push_back(root);
        pids.push_back(start(root + "/Frameforge", root, paced_env(root)));
    }
    const std::vector<run_result> r = wait_for(pids, roots, 120);
    for (const run_result& one : r) {
        ASSERT_FALSE(one.killed) << "still running: a question left open?\n" << one.waited_on;
        EXPECT_EQ(one.status, 0) << one.err;
    }
    EXPECT_TRUE(read_file(roots[0] + "/Aircraft/Trainer_paint2.BMP") == earlier) << "written over: Don't Save";
    const std::vector<unsigned char> replaced = read_file(roots[1] + "/Aircraft/Trainer_paint2.BMP");
    EXPECT_EQ(replaced.size(), 54u + 1024u * 1024u * 3u) << "not written: Save";
    if (!HasFailure())
        for (const std::string& root : roots) fs::remove_all(root);
}
