// The aircraft editor as a program: File > New, then File > Save As with a
// name typed in the file dialog writes a whole current aircraft file into
// the program's "Aircraft" folder, which reads back as the new design.
#include "KQ_FILE_acf.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "runkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

using namespace testkit;

namespace fs = std::filesystem;
using point = menu_point;

TEST(PlnSaveRun, NewThenSaveAsWithATypedNameWritesTheDesign)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    point file_title{}, new_item{}, save_title{}, save_as_item{};
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 100, &file_title, &new_item))
        << "no New in the menus " << window_failure();
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 103, &save_title, &save_as_item))
        << "no Save As in the menus";

    const std::string root = own_program_folder("pln_save_run", "Frameforge", {"Aircraft"});
    std::string script;
    auto line = [&script](const std::string& s) { script += s + "\n"; };
    auto click = [&line](int frame, point p) {
        line(std::to_string(frame) + " click " + std::to_string(p.x) + " " + std::to_string(p.y));
    };
    click(10, file_title);
    click(12, new_item);
    click(20, save_title);
    click(22, save_as_item);
    for (const char* k : {"F", "R", "E", "S", "H"}) line(std::string("30 key ") + k);
    line("32 key RETURN");
    line("50 quit");
    write_file(root + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));

    const run_result r = run(root + "/Frameforge", root,
                             {{"QUENMARK_PREFS", root + "/prefs"},
                              {"QUENMARK_SCRIPT", root + "/script.txt"},
                              {"QUENMARK_AUTO_OK", "1"},
                              {"ASAN_OPTIONS", "detect_leaks=0"}},
                             60);
    ASSERT_FALSE(r.killed) << "still running: a question left open?\n" << r.err;
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.err;

    // one file under the typed name, in the current format: 'i', version
    // 626, the whole record
    const std::string path = root + "/Aircraft/fresh.acf";
    ASSERT_TRUE(fs::exists(path)) << get_file(root + "/Error.out");
    const auto bytes = read_file(path);
    ASSERT_EQ(bytes.size(), 454985u);
    int32_t version = 0;
    std::memcpy(&version, &bytes[1], 4);
    EXPECT_EQ(bytes[0], 'i');
    EXPECT_EQ(version, 626);

    // it reads back as a new design: a tail number of N, three digits and
    // two capitals, one engine, the round fuselage and the tricycle gear
    ASSERT_EQ(read_acf_struct(0, path.c_str()), 1);
    const acft_struct& a = pln[0];
    ASSERT_EQ(std::strlen(a.tailnum), 6u) << a.tailnum;
    EXPECT_EQ(a.tailnum[0], 'N');
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(a.tailnum[k] >= '0' && a.tailnum[k] <= '9') << a.tailnum;
    for (int k = 4; k <= 5; ++k) EXPECT_TRUE(a.tailnum[k] >= 'A' && a.tailnum[k] <= 'Z') << a.tailnum;
    EXPECT_EQ(a.num_engines, 1);
    EXPECT_EQ(a.part_eq[36], 1);
    for (int g = 52; g <= 54; ++g) EXPECT_EQ(a.gear_type[g], 2) << g;
    EXPECT_EQ(a.gear_type[55], 0);
    EXPECT_EQ(a.els[8], 6);
    EXPECT_EQ(a.body_r[36], 2.0f);
    // nothing else was written beside it
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(root + "/Aircraft")) ++files;
    EXPECT_EQ(files, 1);
    fs::remove_all(root);
}
