// Looking never changes the scenery: one start of the world editor on the
// sample square opens every panel and screen of its menus, and switches
// between the airport and navaid panels while each has its name field
// selected (clicked, nothing typed); then it saves the square and both
// lists. The square is the same file; each list holds every record as the
// data kit wrote it, in the order the editor keeps (every name kept). And a
// square the system refuses to take whole is told once, with its reason.
#include "runkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace testkit;

namespace {

namespace fs = std::filesystem;

const char* const k_square = "Custom Scenery/San Bernardino Example/Earth nav data/+30-120/+34-118.env";

// The editor with the build's data, its own copies of the two lists and of
// the custom scenery (the files it may write), and a preference file that
// opens it on the sample square.
std::string make_program_folder(const std::string& name)
{
    const fs::path root = own_program_folder(name, "Terraforge", {"Resources", "Custom Scenery"});
    const fs::path real(QUENMARK_PROGRAM_FOLDER);
    for (const auto& e : fs::directory_iterator(real / "Resources")) {
        const std::string leaf = e.path().filename().string();
        if (leaf != "Earth nav data") fs::create_directory_symlink(e.path(), root / "Resources" / leaf);
    }
    const fs::path earth = root / "Resources" / "Earth nav data";
    fs::create_directories(earth);
    for (const auto& e : fs::directory_iterator(real / "Resources" / "Earth nav data")) {
        const std::string leaf = e.path().filename().string();
        if (e.is_directory()) fs::create_directory_symlink(e.path(), earth / leaf);
        else fs::copy_file(e.path(), earth / leaf);
    }
    fs::remove_all(root / "Custom Scenery");
    fs::copy(real / "Custom Scenery", root / "Custom Scenery", fs::copy_options::recursive);
    // the object panel on the square at 34 N 118 W, the first airport selected
    std::vector<unsigned char> b(57, 0);
    b[0] = 'i';
    auto put_i = [&](size_t off, int32_t v) { std::memcpy(&b[off], &v, 4); };
    auto put_f = [&](size_t off, float v) { std::memcpy(&b[off], &v, 4); };
    put_i(1, 64);
    put_f(9, 0.05f);
    put_i(13, 201);
    put_f(17, 34.0f);
    put_f(21, -118.0f);
    put_i(25, 425);
    put_i(29, 1);
    put_i(33, 1);
    put_i(37, 1);
    put_i(41, 1);
    put_i(53, 3);
    write_file((root / "prefs" / "Quenmark 6 Terraforge.prf").string(), b);
    return root.string();
}

env_list editor_env(const std::string& root)
{
    return {{"QUENMARK_PREFS", root + "/prefs"},
            {"QUENMARK_SCRIPT", root + "/script.txt"},
            {"QUENMARK_FIXED_STEP", "0.05"},
            {"QUENMARK_AUTO_OK", "1"},
            {"ASAN_OPTIONS", "detect_leaks=0"}};
}

// A list's lines without the header (two lines) and the closing "99".
std::vector<std::string> list_body(const std::string& path)
{
    std::vector<std::string> out, all = read_lines(path);
    for (size_t k = 2; k < all.size(); ++k)
        if (all[k] != "99") out.push_back(all[k]);
    return out;
}

// A list's header lines.
std::vector<std::string> list_head(const std::string& path)
{
    std::vector<std::string> all = read_lines(path);
    all.resize(std::min<size_t>(all.size(), 2));
    return all;
}

// The name on a list line whose identifier follows `numbers` fields.
std::string name_after(const std::string& l, int numbers)
{
    size_t at = 0;
    for (int k = 0; k < numbers && at != std::string::npos; ++k) {
        at = l.find_first_not_of(' ', at);
        if (at != std::string::npos) at = l.find(' ', at);
    }
    return at == std::string::npos || at + 6 > l.size() ? "" : l.substr(at + 6);
}

// The data kit's airport list as the editor keeps it: each airport (its
// airport line and the lines after it) sorted by its name in lower case,
// equal names in file order; empty lines left out.
std::vector<std::vector<std::string>> sorted_airports(const std::vector<std::string>& body)
{
    std::vector<std::vector<std::string>> airports;
    for (const std::string& l : body) {
        if (l.empty()) continue;
        if (l.rfind("1 ", 0) == 0) airports.emplace_back();
        if (!airports.empty()) airports.back().push_back(l);
    }
    auto key = [](const std::vector<std::string>& a) {
        std::string n = name_after(a[0], 4);
        for (char& c : n) c = char(std::tolower((unsigned char)c));
        return n;
    };
    std::stable_sort(airports.begin(), airports.end(),
                     [&](const auto& a, const auto& b) { return key(a) < key(b); });
    return airports;
}

// The data kit's navaid list as the editor keeps it: by type, then by name.
std::vector<std::string> sorted_navaids(std::vector<std::string> body)
{
    std::stable_sort(body.begin(), body.end(), [](const std::string& a, const std::string& b) {
        const int ta = std::atoi(a.c_str()), tb = std::atoi(b.c_str());
        if (ta != tb) return ta < tb;
        return name_after(a, 6) < name_after(b, 6);
    });
    return body;
}

}  // namespace

TEST(WrlLookRun, EveryPanelOpenedAndSwitchedWithANameFieldSelectedKeepsTheSquareAndEveryName)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    menu_point file_title{}, save_square{}, save_apt{}, save_nav{}, edit_title{}, apt{}, nav{}, view_title{}, options{};
    ASSERT_TRUE(program_menu_points(MNW_TERRAFORGE, 100, &file_title, &save_square)) << window_failure();
    ASSERT_TRUE(bar_menu_points(101, &file_title, &save_apt));
    ASSERT_TRUE(bar_menu_points(102, &file_title, &save_nav));
    ASSERT_TRUE(bar_menu_points(204, &edit_title, &apt));
    ASSERT_TRUE(bar_menu_points(205, &edit_title, &nav));
    ASSERT_TRUE(bar_menu_points(300, &view_title, &options));
    std::vector<menu_point> panels;
    for (int code : {200, 201, 202}) {
        menu_point t{}, i{};
        ASSERT_TRUE(bar_menu_points(code, &t, &i)) << code;
        panels.push_back(i);
    }

    const std::string root = make_program_folder("wrl_look_run");
    const std::string kit = std::string(QUENMARK_PROGRAM_FOLDER) + "Resources/Earth nav data/";
    const std::string earth = root + "/Resources/Earth nav data/";
    const std::string square = root + "/" + k_square;

    std::ostringstream script;
    int f = 20;
    auto click = [&script](int frame, menu_point p) { script << frame << " click " << p.x << " " << p.y << "\n"; };
    auto menu = [&](menu_point title, menu_point item) {
        click(f, title);
        click(f + 2, item);
        f += 8;
    };
    const menu_point name_field{100, 373};
    for (const menu_point& p : panels) menu(edit_title, p);
    menu(view_title, options);
    script << f << " key RETURN\n";
    f += 4;
    // each list panel with its name field selected, switched to the other
    // and back, twice over
    for (int k = 0; k < 2; ++k) {
        menu(edit_title, apt);
        click(f, name_field);
        f += 4;
        menu(edit_title, nav);
        click(f, name_field);
        f += 4;
    }
    menu(edit_title, apt);
    menu(file_title, save_apt);
    menu(edit_title, nav);
    menu(file_title, save_nav);
    menu(edit_title, panels[1]);
    menu(file_title, save_square);
    script << f << " quit\n";
    script << f + 10 << " click 442 347\n";  // the save questions, if asked: Don't Save
    script << f + 20 << " click 442 347\n";
    script << f + 30 << " click 442 347\n";
    const std::string text = script.str();
    write_file(root + "/script.txt", std::vector<unsigned char>(text.begin(), text.end()));
    const std::vector<unsigned char> square_before = read_file(square);
    fs::last_write_time(square, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const auto square_time = fs::last_write_time(square);

    const run_result r = run(root + "/Terraforge", root, editor_env(root), 200);
    ASSERT_FALSE(r.killed) << "still running: a question left open?\n" << r.waited_on;
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string log = get_file(root + "/Error.out");

    // every airport and navaid as the kit has it, names and identifiers kept
    EXPECT_EQ(list_head(earth + "apt.dat"), list_head(kit + "apt.dat"));
    EXPECT_EQ(sorted_airports(list_body(earth + "apt.dat")), sorted_airports(list_body(kit + "apt.dat"))) << log;
    std::vector<std::string> airports;
    for (const auto& a : sorted_airports(list_body(earth + "apt.dat"))) airports.push_back(a[0]);
    std::vector<std::string> navaids = list_body(earth + "nav.dat");
    navaids.erase(std::remove(navaids.begin(), navaids.end(), std::string()), navaids.end());
    EXPECT_EQ(list_head(earth + "nav.dat"), list_head(kit + "nav.dat"));
    EXPECT_EQ(navaids, sorted_navaids(list_body(kit + "nav.dat"))) << log;
    // the square saved as it was read
    EXPECT_GT(fs::last_write_time(square), square_time) << "not saved\n" << log;
    EXPECT_TRUE(read_file(square) == square_before) << "the square changed";
    if (!HasFailure()) fs::remove_all(root);
}

// The square saved while the system takes no file past 200,000 bytes (the
// square is larger; the log and the preference file stay below): the one
// alert gives the system's reason, and the square on disk is as it was.
TEST(WrlLookRun, ASquareTheSystemRefusesIsToldOnceWithTheSystemsReason)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    menu_point file_title{}, save_square{}, edit_title{}, terrain{};
    ASSERT_TRUE(program_menu_points(MNW_TERRAFORGE, 100, &file_title, &save_square)) << window_failure();
    ASSERT_TRUE(bar_menu_points(200, &edit_title, &terrain));
    const std::string root = make_program_folder("wrl_look_refused_run");
    const std::string square = root + "/" + k_square;
    const std::vector<unsigned char> before = read_file(square);
    ASSERT_GT(before.size(), 200000u);
    std::ostringstream script;
    script << "20 click " << file_title.x << " " << file_title.y << "\n";
    script << "22 click " << save_square.x << " " << save_square.y << "\n";
    script << "40 quit\n50 click 442 347\n";
    const std::string text = script.str();
    write_file(root + "/script.txt", std::vector<unsigned char>(text.begin(), text.end()));
    const pid_t pid = start_size_limited(root + "/Terraforge", root, editor_env(root), 200000);
    ASSERT_GT(pid, 0) << std::strerror(errno);
    const run_result r = wait_for({pid}, {root}, 120)[0];
    ASSERT_FALSE(r.killed) << r.waited_on;
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string log = get_file(root + "/Error.out");
    const std::vector<std::string> lines = read_lines(root + "/Error.out");
    const std::string reason = std::string("I could not save the file! The system says: ") + std::strerror(EFBIG) + ".";
    const auto at = std::find(lines.begin(), lines.end(), reason);
    ASSERT_TRUE(at != lines.end() && lines.end() - at >= 3) << log;
    const std::string& path = at[1];
    EXPECT_EQ(path.substr(path.size() - std::min<size_t>(path.size(), 12)), "/+34-118.env") << log;
    EXPECT_EQ(at[2], "The file on disk was left as it was.") << log;
    EXPECT_EQ(log.find("Could you be missing the folder"), std::string::npos) << log;
    EXPECT_TRUE(read_file(square) == before);
    if (!HasFailure()) fs::remove_all(root);
}
