// The world editor's airport and navaid lists saved through its menus, one
// start: Save Airport List with the first airport selected keeps that
// airport selected across the sort (the preference file written at quit
// names it in the new list); Save Navaid List writes the data kit's navaids
// back whole; a navaid added in navaid mode has no identifier, so its save
// is refused with an alert naming it and the list on disc stays as saved.
#include "runkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace testkit;

namespace {

namespace fs = std::filesystem;

using point = menu_point;

// The editor and the build's data, with a planet folder of its own whose
// lists are copies the editor may write.
std::string make_program_folder(const std::string& name)
{
    const fs::path root = own_program_folder(name, "Terraforge", {"Resources"});
    const fs::path real(QUENMARK_PROGRAM_FOLDER);
    for (const auto& e : fs::directory_iterator(real / "Resources")) {
        const std::string leaf = e.path().filename().string();
        fs::create_directories(root / "Resources");
        if (leaf != "Earth nav data") fs::create_directory_symlink(e.path(), root / "Resources" / leaf);
    }
    const fs::path earth = root / "Resources" / "Earth nav data";
    fs::create_directories(earth);
    for (const auto& e : fs::directory_iterator(real / "Resources" / "Earth nav data")) {
        const std::string leaf = e.path().filename().string();
        if (e.is_directory()) fs::create_directory_symlink(e.path(), earth / leaf);
        else fs::copy_file(e.path(), earth / leaf);
    }
    return root.string();
}

// The identifiers of a list's airport lines ("1 ...", the fifth field), in
// file order.
std::vector<std::string> airport_ids(const std::string& path)
{
    std::vector<std::string> ids;
    for (const std::string& l : read_lines(path)) {
        if (l.rfind("1 ", 0) != 0) continue;
        std::istringstream in(l);
        std::string f[5];
        for (std::string& s : f) in >> s;
        ids.push_back(f[4]);
    }
    return ids;
}

// A navaid list's lines as identifier and name fields split at blanks: the
// seventh field and the rest.
std::vector<std::string> navaid_words(const std::string& path)
{
    std::vector<std::string> out;
    for (const std::string& l : read_lines(path)) {
        std::istringstream in(l);
        std::string w, all;
        int k = 0;
        while (in >> w)
            if (++k >= 7) all += w + " ";
        if (k >= 7) out.push_back(all);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(WrlListsRun, SavedListsKeepTheSelectionAndEveryIdentifierAndABlankOneIsRefused)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    point file_title{}, save_apt{}, save_nav{}, mode_title{}, nav_mode{};
    ASSERT_TRUE(program_menu_points(MNW_TERRAFORGE, 101, &file_title, &save_apt))
        << "no Save Airport List " << window_failure();
    ASSERT_TRUE(program_menu_points(MNW_TERRAFORGE, 102, &file_title, &save_nav))
        << "no Save Navaid List";
    ASSERT_TRUE(program_menu_points(MNW_TERRAFORGE, 205, &mode_title, &nav_mode))
        << "no navaid mode";

    const std::string root = make_program_folder("wrl_lists_run");
    const std::string earth = root + "/Resources/Earth nav data/";
    const std::string kit = std::string(QUENMARK_PROGRAM_FOLDER) + "Resources/Earth nav data/";
    const std::vector<std::string> ids_before = airport_ids(kit + "apt.dat");
    ASSERT_GE(ids_before.size(), 2u);

    std::string script;
    auto line = [&script](const std::string& s) { script += s + "\n"; };
    auto click = [&line](int frame, point p) {
        line(std::to_string(frame) + " click " + std::to_string(p.x) + " " + std::to_string(p.y));
    };
    click(10, file_title);
    click(12, save_apt);
    click(20, file_title);
    click(22, save_nav);
    click(30, mode_title);
    click(32, nav_mode);
    line("40 click 110 690");  // Add: an NDB "Untitled" with a blank identifier
    click(50, file_title);
    click(52, save_nav);
    line("60 quit");
    line("70 click 442 347");  // the save question about the navaids: Don't Save
    write_file(root + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));

    const run_result r = run(root + "/Terraforge", root,
                             {{"QUENMARK_PREFS", root + "/prefs"},
                              {"QUENMARK_SCRIPT", root + "/script.txt"},
                              {"QUENMARK_AUTO_OK", "1"},
                              {"ASAN_OPTIONS", "detect_leaks=0"}},
                             90);
    ASSERT_FALSE(r.killed) << "still running: a question left open?\n" << r.waited_on;
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string log = get_file(root + "/Error.out");

    // the airport selected at the start (the list's first) is the one the
    // preference file names in the sorted list
    const std::vector<std::string> ids_after = airport_ids(earth + "apt.dat");
    ASSERT_EQ(ids_after.size(), ids_before.size());
    EXPECT_NE(ids_after, ids_before) << "the list was not sorted: nothing shows the selection moving";
    const std::vector<unsigned char> prefs = read_file(root + "/prefs/Quenmark 6 Terraforge.prf");
    ASSERT_EQ(prefs.size(), 57u) << log;
    int32_t apt_index = -1;
    std::memcpy(&apt_index, &prefs[5 + 44], 4);
    ASSERT_GE(apt_index, 0);
    ASSERT_LT(size_t(apt_index), ids_after.size());
    EXPECT_EQ(ids_after[size_t(apt_index)], ids_before[0]);

    // the navaids written back word for word, without the refused one
    EXPECT_EQ(navaid_words(earth + "nav.dat"), navaid_words(kit + "nav.dat"));
    const size_t at = log.find("This navaid has no identifier:");
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_NE(log.find("Untitled", at), std::string::npos) << log;
    fs::remove_all(root);
}
