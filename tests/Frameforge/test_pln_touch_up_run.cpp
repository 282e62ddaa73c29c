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

namespace {

namespace fs = std::filesystem;

using point = menu_point;

bool menu_points(int code, point* title, point* item)
{
    mnw_program = MNW_FRAMEFORGE;
    return open_english_shell() && bar_menu_points(code, title, item);
}

// A 24-bit bitmap of w x h whose pixel (x, y) is (x & 255, y & 255, 77).
std::vector<unsigned char> pattern_bmp(int w, int h)
{
    const int row = (w * 3 + 3) & ~3;
    std::vector<unsigned char> b(54 + size_t(row) * size_t(h), 0);
    auto put32 = [&b](size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, uint32_t(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* px = &b[54 + size_t(y) * size_t(row) + size_t(x) * 3];
            px[0] = 77;
            px[1] = (unsigned char)(y & 255);
            px[2] = (unsigned char)(x & 255);
        }
    return b;
}

std::string make_program_folder(const std::string& name)
{
    const fs::path root = fs::current_path() / name;
    fs::remove_all(root);
    fs::create_directories(root / "Aircraft");
    fs::create_directories(root / "prefs");
    const fs::path real(QUENMARK_PROGRAM_FOLDER);
    fs::copy_file(real / "Frameforge", root / "Frameforge");
    for (const auto& e : fs::directory_iterator(real)) {
        const std::string leaf = e.path().filename().string();
        if (leaf == "Aircraft" || fs::exists(root / leaf) || !e.is_directory()) continue;
        fs::create_directory_symlink(e.path(), root / leaf);
    }
    write_res_file((root / "prefs" / "Quenmark 6 Language & Res.prf").string());
    return root.string();
}

}  // namespace

TEST(PlnTouchUpRun, FullSizePaintIsTouchedUpAndAWrongSizeIsRefusedWithNothingLost)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    point file_title{}, new_item{}, save_title{}, save_as_item{}, tex_title{}, touch_item{};
    ASSERT_TRUE(menu_points(100, &file_title, &new_item)) << "no New in the menus " << window_failure();
    ASSERT_TRUE(menu_points(103, &save_title, &save_as_item)) << "no Save As in the menus";
    ASSERT_TRUE(menu_points(518, &tex_title, &touch_item)) << "no Touch Up Textures in the menus";

    const std::string root = make_program_folder("pln_touch_up_run");
    const std::vector<unsigned char> big = pattern_bmp(1024, 1024), small = pattern_bmp(512, 512);
    write_file(root + "/Aircraft/big_paint.bmp", big);
    write_file(root + "/Aircraft/small_paint.bmp", small);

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
