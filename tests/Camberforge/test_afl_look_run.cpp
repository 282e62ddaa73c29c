// Looking never changes an airfoil, and Save As asks before it writes over
// another: one start of the airfoil editor opens each airfoil of the data
// kit through File > Open, turns the view to the full angle range and back,
// and saves it with File > Save: each file holds what it held. Then Save As
// with another kit airfoil's name typed asks first; "Don't Save" leaves that
// file as it was.
#include "Kq_MNW.h"
#include "runkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace testkit;
namespace fs = std::filesystem;

TEST(AflLookRun, EveryKitAirfoilOpenedAndSavedIsTheSameAndSaveAsAsksBeforeWritingOverAnother)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    menu_point file_title{}, open_item{}, save_item{}, save_as_item{}, view_title{}, range_item{};
    ASSERT_TRUE(program_menu_points(MNW_CAMBERFORGE, 101, &file_title, &open_item)) << window_failure();
    ASSERT_TRUE(bar_menu_points(102, &file_title, &save_item));
    ASSERT_TRUE(bar_menu_points(103, &file_title, &save_as_item));
    ASSERT_TRUE(bar_menu_points(200, &view_title, &range_item));

    const std::string dir = (fs::current_path() / "afl_look_run").string();
    fs::remove_all(dir);
    const std::string prog = dir + "/prog", prefs = dir + "/prefs", mine = prog + "/Airfoils/";
    fs::create_directories(mine);
    fs::create_directories(prefs);
    const std::string build = QUENMARK_PROGRAM_FOLDER;
    fs::copy_file(build + "Camberforge", prog + "/Camberforge");
    fs::create_directory_symlink(build + "Resources", prog + "/Resources");
    write_res_file(prefs + "/Quenmark 6 Language & Res.prf");
    std::vector<std::string> names;  // the dialog's listing: byte order
    for (const auto& e : fs::directory_iterator(build + "Airfoils")) {
        if (e.path().extension() != ".afl") continue;
        names.push_back(e.path().filename().string());
        fs::copy_file(e.path(), mine + names.back());
        fs::last_write_time(mine + names.back(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    std::sort(names.begin(), names.end());
    ASSERT_GE(names.size(), 2u);
    const auto before = fs::file_time_type::clock::now() - std::chrono::minutes(30);

    // the dialog (350 x 457, centred) lists the folder with its middle entry
    // in the centre row at 168; a click d rows below it opens entry centre + d
    auto row = [&names](size_t i) {
        return menu_point{337 + 100, 156 + 168 - 10 * (int(i) - int(names.size()) / 2)};
    };
    std::ostringstream script;
    auto click = [&script](int frame, menu_point p) { script << frame << " click " << p.x << " " << p.y << "\n"; };
    int f = 5;
    for (size_t k = 0; k < names.size(); ++k) {
        click(f, file_title);
        click(f + 2, open_item);
        click(f + 6, row(k));
        click(f + 9, view_title);
        click(f + 11, range_item);
        click(f + 14, view_title);
        click(f + 16, range_item);
        click(f + 19, file_title);
        click(f + 21, save_item);
        f += 26;
    }
    // the last airfoil saved under the name of another whose name can be
    // typed (the keys '-', '+', '=' and '_' type nothing): asked, not saved
    std::string other;
    for (size_t k = 0; k + 1 < names.size() && other.empty(); ++k)
        if (names[k].find_first_of("-+=_") == std::string::npos) other = names[k];
    ASSERT_FALSE(other.empty());
    click(f, file_title);
    click(f + 2, save_as_item);
    for (int k = 0; k < 60; ++k) script << f + 5 << " key BACK\n";
    for (char c : other) script << f + 7 << (c == ' ' ? std::string(" key SPACE") : std::string(" char ") + c) << "\n";
    script << f + 9 << " key RETURN\n";
    script << f + 14 << " click 442 347\n";  // Don't Save: back in the dialog
    script << f + 17 << " click 500 208\n";  // its Cancel
    script << f + 20 << " quit\n";
    script << f + 26 << " click 442 347\n";  // a save question, if one were asked: Don't Save
    const std::string text = script.str();
    write_file(dir + "/script.txt", std::vector<unsigned char>(text.begin(), text.end()));
    const run_result r = run(prog + "/Camberforge", prog,
                             {{"QUENMARK_SCRIPT", dir + "/script.txt"},
                              {"QUENMARK_PREFS", prefs},
                              {"QUENMARK_FIXED_STEP", "0.05"},
                              {"QUENMARK_AUTO_OK", "1"},
                              {"ASAN_OPTIONS", "detect_leaks=0"}},
                             120);
    ASSERT_FALSE(r.killed) << r.waited_on;
    EXPECT_EQ(r.status, 0) << r.err;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_GT(fs::last_write_time(mine + name), before) << "not saved";
        EXPECT_TRUE(read_file(mine + name) == read_file(build + "Airfoils/" + name)) << "changed";
    }
    if (!HasFailure()) fs::remove_all(dir);
}
