// The world editor's airport and navaid lists saved through its menus, one
// start: Save Airport List with the first airport selected keeps that
// airport selected across the sort (the preference file written at quit
// names it in the new list); Save Navaid List writes the data kit's navaids
// back whole; a navaid added in navaid mode has no identifier, so its save
// is refused with an alert naming it and the list on disc stays as saved.
// A second start edits a navaid and an airport while their lists are saved:
// each list changes by the edited record alone. The same program folder
// serves a start on a damaged square, which Save Terrain leaves as it is.
#include "runkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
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

// The editor of the folder root run on root + "/script.txt", its alerts
// answered OK.
run_result run_editor(const std::string& root)
{
    return run(root + "/Terraforge", root,
               {{"QUENMARK_PREFS", root + "/prefs"},
                {"QUENMARK_SCRIPT", root + "/script.txt"},
                {"QUENMARK_AUTO_OK", "1"},
                {"ASAN_OPTIONS", "detect_leaks=0"}},
               90);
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

    const run_result r = run_editor(root);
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

namespace {

// A list's lines: the header (two lines) and the closing "99" apart.
struct list_file {
    std::vector<std::string> head, body;
};

list_file split_list(const std::string& path)
{
    list_file f;
    for (const std::string& l : read_lines(path)) {
        if (f.head.size() < 2) f.head.push_back(l);
        else if (l != "99") f.body.push_back(l);
    }
    return f;
}

// The name on a list line whose identifier follows `numbers` fields: the
// rest of the line after them, their blank, the four identifier characters
// and their blank.
std::string name_after(const std::string& l, int numbers)
{
    size_t at = 0;
    for (int k = 0; k < numbers && at != std::string::npos; ++k) {
        at = l.find_first_not_of(' ', at);
        if (at != std::string::npos) at = l.find(' ', at);
    }
    return at == std::string::npos || at + 6 > l.size() ? "" : l.substr(at + 6);
}

std::string navaid_name(const std::string& l) { return name_after(l, 6); }

// The kit's navaid list as the editor writes it: sorted by type, then by
// name (letter case significant), equal keys in file order.
void write_sorted_navaids(const std::string& from, const std::string& to)
{
    list_file f = split_list(from);
    std::stable_sort(f.body.begin(), f.body.end(), [](const std::string& a, const std::string& b) {
        const int ta = std::atoi(a.c_str()), tb = std::atoi(b.c_str());
        if (ta != tb) return ta < tb;
        return navaid_name(a) < navaid_name(b);
    });
    std::string text;
    for (const std::string& l : f.head) text += l + "\n";
    for (const std::string& l : f.body) text += l + "\n";
    text += "99\n";
    write_file(to, std::vector<unsigned char>(text.begin(), text.end()));
}

// The kit's airport list as the editor writes it: each airport (an empty
// line, its airport line and the lines after it) sorted by its name in
// lower case, equal names in file order.
void write_sorted_airports(const std::string& from, const std::string& to)
{
    const list_file f = split_list(from);
    struct airport {
        std::string name;
        std::vector<std::string> lines;
    };
    std::vector<airport> airports;
    for (const std::string& l : f.body) {
        if (l.empty()) continue;
        if (l.rfind("1 ", 0) == 0) {
            std::string name = name_after(l, 4);  // "1", elevation, tower, buildings
            for (char& c : name) c = char(std::tolower((unsigned char)c));
            airports.push_back({name, {}});
        }
        if (!airports.empty()) airports.back().lines.push_back(l);
    }
    std::stable_sort(airports.begin(), airports.end(),
                     [](const airport& a, const airport& b) { return a.name < b.name; });
    std::string text;
    for (const std::string& l : f.head) text += l + "\n";
    for (const airport& a : airports) {
        text += "\n";
        for (const std::string& l : a.lines) text += l + "\n";
    }
    text += "99\n";
    write_file(to, std::vector<unsigned char>(text.begin(), text.end()));
}

// A list's airports in file order, each its airport line and the lines
// after it up to the next airport, empty lines left out.
std::vector<std::vector<std::string>> airport_blocks(const std::string& path)
{
    std::vector<std::vector<std::string>> out;
    for (const std::string& l : split_list(path).body) {
        if (l.empty()) continue;
        if (l.rfind("1 ", 0) == 0) out.emplace_back();
        if (!out.empty()) out.back().push_back(l);
    }
    return out;
}

// The lines of b that a lacks, and of a that b lacks (a diff without order).
std::pair<std::vector<std::string>, std::vector<std::string>> changed_lines(const std::string& a, const std::string& b)
{
    std::vector<std::string> la = read_lines(a), lb = read_lines(b);
    std::sort(la.begin(), la.end());
    std::sort(lb.begin(), lb.end());
    std::pair<std::vector<std::string>, std::vector<std::string>> d;
    std::set_difference(lb.begin(), lb.end(), la.begin(), la.end(), std::back_inserter(d.first));
    std::set_difference(la.begin(), la.end(), lb.begin(), lb.end(), std::back_inserter(d.second));
    return d;
}

}  // namespace

// A navaid and an airport edited while their lists are saved: the name and
// identifier being typed stay with the record they were typed into, the
// panel shows that record across the save, and each list on disc differs
// from the one before only by that record.
TEST(WrlListsRun, SavingWithAnEditUnderWayChangesOnlyTheEditedRecord)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    point file_title{}, save_apt{}, save_nav{}, mode_title{}, nav_mode{}, apt_mode{};
    ASSERT_TRUE(program_menu_points(MNW_TERRAFORGE, 101, &file_title, &save_apt))
        << "no Save Airport List " << window_failure();
    ASSERT_TRUE(program_menu_points(MNW_TERRAFORGE, 102, &file_title, &save_nav)) << "no Save Navaid List";
    ASSERT_TRUE(program_menu_points(MNW_TERRAFORGE, 205, &mode_title, &nav_mode)) << "no navaid mode";
    ASSERT_TRUE(program_menu_points(MNW_TERRAFORGE, 204, &mode_title, &apt_mode)) << "no airport mode";

    const std::string root = make_program_folder("wrl_lists_edit_run");
    const std::string earth = root + "/Resources/Earth nav data/";
    const std::string kit = std::string(QUENMARK_PROGRAM_FOLDER) + "Resources/Earth nav data/";
    // the kit's lists are not in the editor's order: what a save before
    // the edits would have written (the navaid added below sorts before
    // others, the airport selected at the start moves)
    write_sorted_navaids(kit + "nav.dat", root + "/nav.before");
    write_sorted_airports(kit + "apt.dat", root + "/apt.before");

    std::string script;
    auto line = [&script](int frame, const std::string& s) { script += std::to_string(frame) + " " + s + "\n"; };
    auto click = [&line](int frame, point p) {
        line(frame, "click " + std::to_string(p.x) + " " + std::to_string(p.y));
    };
    auto type = [&line](int frame, const std::string& text) {
        for (char c : text) line(frame, std::string("char ") + c);
    };
    auto erase = [&line](int frame, int n) {
        for (int k = 0; k < n; ++k) line(frame, "key BACK");
    };
    click(10, mode_title);
    click(12, nav_mode);
    line(20, "click 110 690");  // Add: an NDB "Untitled" with a blank identifier
    line(30, "click 100 373");  // its name
    erase(32, 8);
    type(34, "DESIGNER NDB");
    line(40, "click 310 373");  // its identifier, four blanks
    erase(42, 4);
    type(44, "SB");
    line(50, "shot nav_before.bmp");
    click(52, file_title);
    click(54, save_nav);
    line(60, "shot nav_after.bmp");
    type(62, "D");  // the identifier still being typed
    click(70, file_title);
    click(72, save_nav);
    click(80, mode_title);
    click(82, apt_mode);
    line(90, "click 100 373");  // the selected airport's name
    type(92, " X");
    line(98, "shot apt_before.bmp");
    click(100, file_title);
    click(102, save_apt);
    line(110, "shot apt_after.bmp");
    type(112, "Y");
    click(120, file_title);
    click(122, save_apt);
    line(130, "quit");
    line(140, "click 442 347");  // the save questions, if asked: Don't Save
    line(150, "click 442 347");
    write_file(root + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));

    const run_result r = run_editor(root);
    ASSERT_FALSE(r.killed) << "still running: a question left open?\n" << r.waited_on;
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.err;

    // the navaid list: one line more, the new beacon with what was typed
    const auto nav = changed_lines(root + "/nav.before", earth + "nav.dat");
    EXPECT_EQ(nav.first.size(), 1u) << "lines added or changed:\n" << ::testing::PrintToString(nav.first);
    EXPECT_TRUE(nav.second.empty()) << "lines lost or changed:\n" << ::testing::PrintToString(nav.second);
    const std::string added = nav.first.empty() ? "" : nav.first.back();
    EXPECT_EQ(added.rfind("2 ", 0), 0u) << added;
    EXPECT_EQ(navaid_name(added), "DESIGNER NDB") << added;
    EXPECT_NE(added.find(" SBD  DESIGNER NDB"), std::string::npos) << added;

    // the panel shows the same navaid before and after the save: the list
    // (only the navaid under edit) and its name field
    shot_image before, after;
    ASSERT_TRUE(read_shot(root + "/nav_before.bmp", &before));
    ASSERT_TRUE(read_shot(root + "/nav_after.bmp", &after));
    EXPECT_EQ(shot_changes(before, after, 54, 467, 324, 677), 0) << "the list shows another navaid";
    EXPECT_EQ(shot_changes(before, after, 48, 366, 292, 380), 0) << "the name field shows another navaid";

    // the panel shows the same airport before and after the save: the list
    // (only the airport under edit; its name field holds the cursor)
    ASSERT_TRUE(read_shot(root + "/apt_before.bmp", &before));
    ASSERT_TRUE(read_shot(root + "/apt_after.bmp", &after));
    EXPECT_EQ(shot_changes(before, after, 54, 467, 324, 677), 0) << "the list shows another airport";

    // the airport list: only the edited airport differs, its name with
    // what was typed (showing it, the panel placed its tower viewpoint and
    // ramp start beside its first runway)
    const std::vector<std::vector<std::string>> apt_before = airport_blocks(root + "/apt.before"),
                                                apt_after = airport_blocks(earth + "apt.dat");
    ASSERT_EQ(apt_after.size(), apt_before.size());
    int edited = 0;
    for (size_t a = 0; a < apt_after.size(); ++a) {
        if (apt_after[a] == apt_before[a]) continue;
        ++edited;
        EXPECT_EQ(apt_after[a][0], apt_before[a][0] + " XY");
    }
    EXPECT_EQ(edited, 1);
    fs::remove_all(root);
}

// Names longer than the lists keep (38 characters): those of the files are
// named in the log and an alert at the start says they are kept cut, before
// any save writes them so; the navaid's name field takes no more than the
// list keeps, so what was typed is what is saved.
TEST(WrlListsRun, NamesLongerThanTheListsKeepAreReportedAndTheFieldStopsThere)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    point file_title{}, save_nav{}, mode_title{}, nav_mode{};
    ASSERT_TRUE(program_menu_points(MNW_TERRAFORGE, 102, &file_title, &save_nav))
        << "no Save Navaid List " << window_failure();
    ASSERT_TRUE(program_menu_points(MNW_TERRAFORGE, 205, &mode_title, &nav_mode)) << "no navaid mode";

    const std::string root = make_program_folder("wrl_lists_long_names_run");
    const std::string earth = root + "/Resources/Earth nav data/";
    const std::string long_nav = "QUENMARK HILLTOP BEACON NUMBER TWO WITH A TAIL";
    const std::string long_apt = "Quenmark Hilltop Strip Of The Far Mountain Range";
    // a beacon and an airport of long names, added to the lists as a file
    // from elsewhere would hold them
    auto add_before_end = [](const std::string& path, const std::string& lines) {
        std::string text = get_file(path);
        const size_t at = text.rfind("99\n");
        ASSERT_NE(at, std::string::npos);
        text.insert(at, lines);
        write_file(path, std::vector<unsigned char>(text.begin(), text.end()));
    };
    add_before_end(earth + "nav.dat", "2  34.2000000 -117.2000000   1000.0      400    0.00 QLB  " + long_nav + "\n");
    add_before_end(earth + "apt.dat", "1   1000 0 0 QLNG " + long_apt +
                                          "\n10  34.2000000 -117.2000000 09x  90.00  3000    0.0000    0.0000   75 1111111\n");

    std::string script;
    auto line = [&script](int frame, const std::string& s) { script += std::to_string(frame) + " " + s + "\n"; };
    auto click = [&line](int frame, point p) {
        line(frame, "click " + std::to_string(p.x) + " " + std::to_string(p.y));
    };
    click(10, mode_title);
    click(12, nav_mode);
    line(20, "click 110 690");  // Add: an NDB "Untitled"
    line(30, "click 100 373");  // its name
    for (int k = 0; k < 8; ++k) line(32, "key BACK");
    const std::string typed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHI";  // 45 characters
    for (char c : typed) line(34, std::string("char ") + c);
    line(40, "click 310 373");  // its identifier
    for (int k = 0; k < 4; ++k) line(42, "key BACK");
    line(44, "char L");
    line(44, "char N");
    line(50, "shot typed.bmp");
    click(52, file_title);
    click(54, save_nav);
    line(60, "quit");
    line(70, "click 442 347");  // the save questions, if asked: Don't Save
    line(80, "click 442 347");
    write_file(root + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));

    const run_result r = run_editor(root);
    ASSERT_FALSE(r.killed) << "still running: a question left open?\n" << r.waited_on;
    EXPECT_EQ(r.status, 0) << r.err;

    // the start said it, each name in the log with what is kept of it
    const std::string log = get_file(root + "/Error.out");
    EXPECT_NE(log.find("Some names in the airport or navaid list are longer than 38 characters!\n"
                       "They are kept cut, and saving the list writes them so.\n"
                       "See the file error.out for a list of them!\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("This airport name is longer than 38 characters and is kept as: QLNG " + long_apt.substr(0, 38) +
                       "\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("This navaid name is longer than 38 characters and is kept as: QLB  " + long_nav.substr(0, 38) +
                       "\n"),
              std::string::npos)
        << log;

    // the saved list: the typed name as the field took it, the file's long
    // name as the start said
    std::vector<std::string> names;
    for (const std::string& l : split_list(earth + "nav.dat").body) names.push_back(navaid_name(l));
    EXPECT_NE(std::find(names.begin(), names.end(), typed.substr(0, 38)), names.end())
        << ::testing::PrintToString(names);
    EXPECT_NE(std::find(names.begin(), names.end(), long_nav.substr(0, 38)), names.end())
        << ::testing::PrintToString(names);
    fs::remove_all(root);
}

// A damaged square (the planet's own, cut in half) opens for viewing only;
// File > Save Terrain then refuses with an alert naming it, and the file
// stays byte for byte (the save wrote the part that could be read over it).
TEST(WrlListsRun, ADamagedSquareIsNeverSavedOver)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    point file_title{}, save_terrain{};
    ASSERT_TRUE(program_menu_points(MNW_TERRAFORGE, 100, &file_title, &save_terrain))
        << "no Save Terrain " << window_failure();
    const std::string root = make_program_folder("wrl_damaged_square");
    // the editor starts on the square 33 N 119 W: its ten-degree folder the
    // test's own, the square cut in half
    const fs::path tens = fs::path(root) / "Resources" / "Earth nav data" / "+30-120";
    const fs::path real = fs::read_symlink(tens);
    fs::remove(tens);
    fs::create_directories(tens);
    for (const auto& e : fs::directory_iterator(real)) fs::create_symlink(e.path(), tens / e.path().filename());
    const fs::path square = tens / "+33-119.env";
    fs::remove(square);
    std::vector<unsigned char> bytes = read_file((real / "+33-119.env").string());
    ASSERT_GT(bytes.size(), 1000u);
    bytes.resize(bytes.size() / 2);
    write_file(square.string(), bytes);

    const std::string script = "20 click " + std::to_string(file_title.x) + " " + std::to_string(file_title.y) +
                               "\n22 click " + std::to_string(save_terrain.x) + " " + std::to_string(save_terrain.y) +
                               "\n30 quit\n";
    write_file(root + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
    const run_result r = run_editor(root);
    ASSERT_FALSE(r.killed) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string log = get_file(root + "/Error.out");
    EXPECT_NE(log.find("This scenery file is damaged, so it opens for viewing only."), std::string::npos) << log;
    const size_t at = log.find("This damaged scenery file is open for viewing only:\n");
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_NE(log.find("+33-119.env\nI have not saved it: the file itself is left as it is.\n", at == std::string::npos ? 0 : at),
              std::string::npos)
        << log;
    EXPECT_TRUE(read_file(square.string()) == bytes) << "the damaged square was written over";
    if (!HasFailure()) fs::remove_all(root);
}

namespace {

// The 1-based number of the first line of text that starts with `start`;
// 0 when none does.
int line_starting(const std::string& text, const std::string& start)
{
    int line = 1;
    for (size_t at = 0; at < text.size(); ++line) {
        if (text.compare(at, start.size(), start) == 0) return line;
        const size_t nl = text.find('\n', at);
        if (nl == std::string::npos) break;
        at = nl + 1;
    }
    return 0;
}

}  // namespace

// An airport list that does not read ends the editor's start with its
// alert, which names the file, the line and what was wrong there; the list
// stays as it is. Two starts side by side: the header line running on into
// the first airport's line (its line end taken out), which would have left
// that airport's runway, tower and ramp start out of the list and out of
// the next save; and a letter in the first runway's latitude.
TEST(WrlListsRun, AnAirportListThatDoesNotReadEndsTheStartSayingWhere)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string kit = get_file(std::string(QUENMARK_PROGRAM_FOLDER) + "Resources/Earth nav data/apt.dat");
    const size_t header_end = kit.find("version 600.\n");
    ASSERT_NE(header_end, std::string::npos);
    ASSERT_EQ(kit.compare(header_end + 13, 2, "1 "), 0) << "the first airport does not follow the header";
    std::string run_on = kit;
    run_on.erase(header_end + 12, 1);
    std::string bad_number = kit;
    const size_t runway = bad_number.find("\n10 ");
    ASSERT_NE(runway, std::string::npos);
    const size_t lat = bad_number.find_first_not_of(' ', runway + 3);
    bad_number.insert(lat + 5, "x");  // "34.09x54018"

    struct row {
        const char* what;
        std::string list;
        std::vector<std::string> alert;  // the place as "@"
    };
    const std::vector<row> table = {
        {"the header line runs on", run_on,
         {"This airport list is garbled: a runway record stands before its first airport.", "@",
          "Its header line may run on into the first airport's line:",
          "give each record a line of its own, then start again."}},
        {"a letter in a latitude", bad_number, {"File-scanning error!", "@", "file:", "scan rwy rwy_lat"}},
    };
    std::vector<std::string> roots;
    std::vector<pid_t> pids;
    for (size_t k = 0; k < table.size(); ++k) {
        const std::string root = fs::canonical(make_program_folder("wrl_apt_unread_" + std::to_string(k))).string();
        write_file(root + "/Resources/Earth nav data/apt.dat",
                   std::vector<unsigned char>(table[k].list.begin(), table[k].list.end()));
        write_file(root + "/script.txt", std::vector<unsigned char>{'4', '0', ' ', 'q', 'u', 'i', 't', '\n'});
        roots.push_back(root);
        pids.push_back(start(root + "/Terraforge", root,
                             {{"QUENMARK_PREFS", root + "/prefs"},
                              {"QUENMARK_SCRIPT", root + "/script.txt"},
                              {"QUENMARK_AUTO_OK", "1"},
                              {"ASAN_OPTIONS", "detect_leaks=0"}}));
    }
    const std::vector<run_result> r = wait_for(pids, roots, 90);
    for (size_t k = 0; k < table.size(); ++k) {
        SCOPED_TRACE(table[k].what);
        ASSERT_FALSE(r[k].killed) << r[k].waited_on;
        EXPECT_EQ(r[k].status, 1) << "the start did not end with the alert\n" << r[k].err;
        const std::string path = roots[k] + "/Resources/Earth nav data/apt.dat";
        const std::string place =
            "line " + std::to_string(line_starting(table[k].list, "10 ")) + " of " + path;
        std::string alert;
        for (const std::string& l : table[k].alert) alert += (l == "@" ? place : l) + "\n";
        const std::string log = get_file(roots[k] + "/Error.out");
        EXPECT_NE(log.find(alert), std::string::npos) << "wanted:\n" << alert << "in:\n" << log;
        EXPECT_EQ(get_file(path), table[k].list) << "the list was written";
    }
    if (!HasFailure())
        for (const std::string& root : roots) fs::remove_all(root);
}

// Add Airport gives the new airport the identifier "0000", which no airport
// has (a second new airport would have it too): Save Airport List refuses it
// as it refuses an empty one, and the list stays as it was.
TEST(WrlListsRun, ANewAirportIsNotSavedWithThePlaceholderIdentifier)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    point file_title{}, save_apt{}, mode_title{}, apt_mode{};
    ASSERT_TRUE(program_menu_points(MNW_TERRAFORGE, 101, &file_title, &save_apt))
        << "no Save Airport List " << window_failure();
    ASSERT_TRUE(program_menu_points(MNW_TERRAFORGE, 204, &mode_title, &apt_mode)) << "no airport mode";
    const std::string root = make_program_folder("wrl_apt_placeholder");
    const std::string list = root + "/Resources/Earth nav data/apt.dat";
    const std::vector<unsigned char> before = read_file(list);
    std::string script;
    auto click = [&script](int frame, int x, int y) {
        script += std::to_string(frame) + " click " + std::to_string(x) + " " + std::to_string(y) + "\n";
    };
    click(10, mode_title.x, mode_title.y);
    click(12, apt_mode.x, apt_mode.y);
    click(20, 120, 691);  // Add: an airport "Untitled", identifier "0000"
    click(30, file_title.x, file_title.y);
    click(32, save_apt.x, save_apt.y);
    script += "40 quit\n";
    click(50, 442, 347);  // the save question about the airports: Don't Save
    write_file(root + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));

    const run_result r = run_editor(root);
    ASSERT_FALSE(r.killed) << "still running: a question left open?\n" << r.waited_on;
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string log = get_file(root + "/Error.out");
    EXPECT_NE(log.find("This airport has no identifier:\nUntitled\nGive it an identifier, then save the airport "
                       "list again.\nThe airport list was not saved.\n"),
              std::string::npos)
        << log;
    EXPECT_TRUE(read_file(list) == before) << "the list was saved with the new airport";
    if (!HasFailure()) fs::remove_all(root);
}
