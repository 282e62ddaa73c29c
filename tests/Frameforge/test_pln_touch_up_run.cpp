// Touch Up Textures in the aircraft editor as a user runs it, at the
// editor's own texture resolution (below the highest): a 1024 x 1024 paint
// is touched up at its full size, and a paint of another size is refused
// with an alert that leaves the editor, the design and the paint as they
// were. One start: New, Save As "big" (its paint is 1024 x 1024), Touch Up,
// Save As "small" (its paint is 512 x 512), Touch Up, Quit.
#include "runkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace testkit;

namespace fs = std::filesystem;
using point = menu_point;

TEST(PlnTouchUpRun, FullSizePaintIsTouchedUpAndAWrongSizeIsRefusedWithNothingLost)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    point file_title{}, new_item{}, save_title{}, save_as_item{}, tex_title{}, touch_item{};
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 100, &file_title, &new_item))
        << "no New in the menus " << window_failure();
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 103, &save_title, &save_as_item))
        << "no Save As in the menus";
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 518, &tex_title, &touch_item))
        << "no Touch Up Textures in the menus";

    const std::string root = own_program_folder("pln_touch_up_run", "Frameforge", {"Aircraft"});
    ASSERT_TRUE(write_pattern_bmp(root + "/Aircraft/big_paint.bmp", 1024, 1024));
    ASSERT_TRUE(write_pattern_bmp(root + "/Aircraft/small_paint.bmp", 512, 512));
    const std::vector<unsigned char> big = read_file(root + "/Aircraft/big_paint.bmp"),
                                     small = read_file(root + "/Aircraft/small_paint.bmp");

    std::string script;
    auto line = [&script](const std::string& s) { script += s + "\n"; };
    auto click = [&line](int frame, point p) {
        line(std::to_string(frame) + " click " + std::to_string(p.x) + " " + std::to_string(p.y));
    };
    auto save_as = [&](int frame, const char* name) {
        click(frame, save_title);
        click(frame + 2, save_as_item);
        // the dialog offers the current name: cleared first
        for (int k = 0; k < 8; ++k) line(std::to_string(frame + 8) + " key BACKSPACE");
        for (const char* k = name; *k; ++k) line(std::to_string(frame + 10) + " key " + std::string(1, char(*k - 32)));
        line(std::to_string(frame + 12) + " key RETURN");
    };
    click(10, file_title);
    click(12, new_item);
    save_as(20, "big");
    click(40, tex_title);
    click(42, touch_item);
    save_as(60, "small");
    click(80, tex_title);
    click(82, touch_item);
    line("100 quit");
    write_file(root + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));

    const run_result r = run(root + "/Frameforge", root,
                             {{"QUENMARK_PREFS", root + "/prefs"},
                              {"QUENMARK_SCRIPT", root + "/script.txt"},
                              {"QUENMARK_AUTO_OK", "1"},
                              {"ASAN_OPTIONS", "detect_leaks=0"}},
                             90);
    ASSERT_FALSE(r.killed) << "still running: a question left open?\n" << r.err;
    EXPECT_TRUE(r.exited);
    // no touch-up ends the editor
    EXPECT_EQ(r.status, 0) << get_file(root + "/Error.out");
    ASSERT_TRUE(fs::exists(root + "/Aircraft/small.acf")) << "the editor went on to the second design";

    // the full-size paint: still 1024 x 1024, its own pixels kept at full
    // size where no outline was drawn, and lines drawn where parts lie
    const std::vector<unsigned char> big_after = read_file(root + "/Aircraft/big_paint.bmp");
    ASSERT_EQ(big_after.size(), big.size());
    size_t same = 0, differ = 0;
    for (size_t k = 54; k < big.size(); ++k) (big_after[k] == big[k] ? same : differ) += 1;
    EXPECT_GT(differ, 0u) << "the touch-up drew nothing";
    // (the touch-up greys what lies outside the parts; a paint read at a
    // reduced size would keep almost none of its pixels in place)
    EXPECT_GT(same, (big.size() - 54) / 10) << "the paint's own pixels were not kept";

    // the wrong-size paint: the alert, and the paint as it was
    const std::string log = get_file(root + "/Error.out");
    EXPECT_NE(log.find("Aircraft texture not 1024x1024!"), std::string::npos) << log;
    EXPECT_EQ(read_file(root + "/Aircraft/small_paint.bmp"), small);
    if (!HasFailure()) fs::remove_all(root);
}
