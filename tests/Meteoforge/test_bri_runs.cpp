// Meteoforge run as a user runs it, from a program folder of its own under
// the test display and driven by a script: picking the airports and the
// altitude, the briefing on screen and in "Meteoforge.txt"; the weather
// from the simulator's preference file; no weather at all; no airport list;
// damaged preference files; a briefing the system refuses to write.
#include <gtest/gtest.h>


#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "KQ_FILE.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "runkit.h"
#include "shellkit.h"
#include "testkit.h"

namespace fs = std::filesystem;
using testkit::get_file;
using testkit::read_file;
using testkit::read_lines;
using testkit::env_list;
using testkit::have_display;
using testkit::read_shot;
using testkit::shot_image;
using testkit::run;
using testkit::run_result;

namespace {

// A test folder: prog/ holds a copy of the program with links to the data
// folders of the build's program folder (the Earth folder's files linked
// one by one, "apt.dat" only when asked), work/ is the working folder and
// prefs/ the preference folder.
std::string make_folder(const std::string& name, bool with_apt)
{
    const fs::path d = fs::current_path() / name;
    fs::remove_all(d);
    fs::create_directories(d / "prefs");
    fs::create_directories(d / "work");
    const fs::path prog = d / "prog";
    const fs::path real = QUENMARK_PROGRAM_FOLDER;
    fs::create_directories(prog / "Resources");
    fs::copy_file(real / "Meteoforge", prog / "Meteoforge");
    for (const auto& e : fs::directory_iterator(real)) {
        const std::string n = e.path().filename().string();
        if (n == "Resources" || !e.is_directory()) continue;
        fs::create_directory_symlink(e.path(), prog / n);
    }
    for (const auto& e : fs::directory_iterator(real / "Resources")) {
        const std::string n = e.path().filename().string();
        if (n == "Earth nav data") continue;
        fs::create_symlink(e.path(), prog / "Resources" / n);
    }
    fs::create_directories(prog / "Resources" / "Earth nav data");
    for (const auto& e : fs::directory_iterator(real / "Resources" / "Earth nav data")) {
        const std::string n = e.path().filename().string();
        if (n == "apt.dat" && !with_apt) continue;
        fs::create_symlink(e.path(), prog / "Resources" / "Earth nav data" / n);
    }
    return d.string();
}

void write_text(const std::string& path, const std::string& text)
{
    std::ofstream f(path, std::ios::trunc | std::ios::binary);
    f << text;
}

env_list scripted(const std::string& dir, const std::string& script)
{
    write_text(dir + "/script.txt", script);
    return {{"QUENMARK_SCRIPT", dir + "/script.txt"},
            {"QUENMARK_PREFS", dir + "/prefs"},
            {"QUENMARK_FIXED_STEP", "0.05"},
            {"QUENMARK_AUTO_OK", "1"}};
}

std::string quit_from(int frame)
{
    std::string s;
    for (int k = frame; k < frame + 6; ++k) s += std::to_string(k) + " quit\n";
    return s;
}

// Where the File menu's title and its item `code` sit, from the program's
// menu file as the shell lays it out.
bool menu_item_at(int32_t code, std::string* title_click, std::string* item_click)
{
    mnw_program = MNW_METEOFORGE;
    if (!testkit::open_english_shell()) return false;
    for (int m = 0; m < MNW_MENU_DIM; ++m) {
        if (std::strcmp(mnw.menu_name[m], "File") != 0) continue;
        for (int i = 0; i < MNW_ITEM_DIM; ++i) {
            if (mnw.item_code[m][i] != code || !mnw.item_name[m][i][0]) continue;
            *title_click = "click " + std::to_string(int((mnw.menux1[m] + mnw.menux2[m]) / 2)) + " " +
                           std::to_string(int((mnw.menuy1[m] + mnw.menuy2[m]) / 2));
            *item_click = "click " + std::to_string(int((mnw.itemx1[m][i] + mnw.itemx2[m][i]) / 2)) + " " +
                          std::to_string(int((mnw.itemy1[m][i] + mnw.itemy2[m][i]) / 2));
            return true;
        }
    }
    return false;
}

// Pixels of the briefing box's inside that differ from its first pixel.
int marks_in_briefing_box(const shot_image& im)
{
    const std::vector<int> back = im.at(45, 60);
    int n = 0;
    for (int y = 55; y < 235; ++y)
        for (int x = 45; x < 755; ++x) n += im.at(x, y) != back ? 1 : 0;
    return n;
}

// The four paragraphs of "Meteoforge.txt": each followed by two line ends.
std::vector<std::string> paragraphs(const std::string& text)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\n\n", at);
        if (end == std::string::npos) {
            out.push_back("<no two line ends>" + text.substr(at));
            break;
        }
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The airports of the data kit's "apt.dat", in order.
constexpr int k_qm01 = 1;  // Cedar Flats Municipal
constexpr int k_qm04 = 4;  // Lakeview Airpark

// A click on an airport list at (x, 524) that moves its choice from 0 to
// entry k.
std::string list_click(float x, int k)
{
    return "click " + std::to_string(int(x) + 100) + " " + std::to_string(524 + 5 - 10 * k - 3);
}

}  // namespace

TEST(BriefingRuns, ScriptedBriefingFromTheWeatherFile)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    std::string title, item;
    ASSERT_TRUE(menu_item_at(100, &title, &item)) << testkit::window_failure();
    const std::string dir = make_folder("briefing_metar", true);
    write_text(dir + "/prog/metar.rwx",
               "KSBD 140925Z 24008KT 10SM SCT045 22/10 A2995\n"
               "QM01 140925Z 27012KT 5SM OVC020 15/12 A2990\n"
               "QM04 140930Z 00000KT 10SM SKC 25/05 A3001\n");
    const std::string before = dir + "/before.bmp", after = dir + "/after.bmp", written = dir + "/written.bmp";
    const std::string script = "3 shot " + before + "\n4 " + list_click(54, k_qm01) + "\n6 " +
                               list_click(449, k_qm04) + "\n8 click 500 690\n10 click 691 684\n12 click 500 690\n" +
                               "15 shot " + after + "\n17 " + title + "\n19 " + item + "\n22 shot " + written + "\n" +
                               quit_from(24);
    run_result r = run(dir + "/prog/Meteoforge", dir + "/work", scripted(dir, script));
    ASSERT_FALSE(r.killed);
    EXPECT_EQ(r.status, 0) << r.err;

    const std::vector<std::string> p = paragraphs(get_file(dir + "/work/Meteoforge.txt"));
    ASSERT_EQ(p.size(), 4u) << get_file(dir + "/work/Meteoforge.txt");
    EXPECT_TRUE(p[0].starts_with("Hello, this is ")) << p[0];
    EXPECT_TRUE(p[0].ends_with(", a untitled, planning a flight from Cedar Flats Municipal to Lakeview Airpark. "
                               "Estimated time of departure will be 955 zulu, at 7000 feet, and requesting a "
                               "standard."))
        << p[0];
    EXPECT_TRUE(has(p[1], "at 925 zulu, Cedar Flats Municipal is reporting skies 2000 overcast, visibility 4 "
                          "miles in haze. "))
        << p[1];
    EXPECT_TRUE(has(p[1], "Temperature 15 C, dewpoint 12 C. ")) << p[1];
    EXPECT_TRUE(p[1].ends_with("Wind 270 at 12, barometric pressure 2990. ")) << p[1];
    EXPECT_TRUE(has(p[2], " is reporting ")) << p[2];
    EXPECT_TRUE(has(p[3], "at 930 zulu, Lakeview Airpark is reporting clear skies, visibility 9 miles. ")) << p[3];
    EXPECT_TRUE(has(p[3], "Temperature 25 C, dewpoint 5 C. ")) << p[3];
    EXPECT_TRUE(p[3].ends_with("Wind calm, barometric pressure 3001. ")) << p[3];

    shot_image a, b;
    ASSERT_TRUE(read_shot(before, &b));
    ASSERT_TRUE(read_shot(after, &a));
    ASSERT_EQ(a.w, 1024);
    EXPECT_EQ(marks_in_briefing_box(b), 0) << "no briefing before the button";
    EXPECT_GT(marks_in_briefing_box(a), 500) << "the briefing's text in its box";
    // the briefing on show was asked for at 6000 feet; the altitude raised
    // after it, the file holds one composed afresh at 7000 (above), which
    // the screen then shows
    shot_image w;
    ASSERT_TRUE(read_shot(written, &w));
    EXPECT_GT(shot_changes(a, w, 45, 55, 755, 335), 0) << "the screen kept the briefing made before the change";
}

// Typed searches in the two airport lists, as a user types them: the
// departure's identifier field (typed in lower case), a row clicked after
// it, then the arrival's name field. Keys typed into one list leave the
// other where the user put it; the briefing follows both.
TEST(BriefingRuns, TypingInAnAirportListPicksTheAirport)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    std::string title, item;
    ASSERT_TRUE(menu_item_at(100, &title, &item)) << testkit::window_failure();
    const std::string dir = make_folder("briefing_typed", true);
    write_text(dir + "/prog/metar.rwx",
               "QM03 140925Z 27012KT 5SM OVC020 15/12 A2990\n"
               "KEDW 140930Z 00000KT 10SM SKC 25/05 A3001\n");
    const std::string before = dir + "/before.bmp", shot = dir + "/typed.bmp";
    // the departure list at x 54: identifier field at (309, 377); a row
    // above the centre at y 536; the arrival list's name field at (567, 377)
    std::string script = "2 shot " + before + "\n3 click 309 377\n";
    int f = 5;
    for (const char c : std::string("qm04")) script += std::to_string(f++) + " char " + c + "\n";
    script += std::to_string(++f) + " click 150 536\n";
    f += 2;
    script += std::to_string(f) + " click 567 377\n";
    f += 2;
    for (const char c : std::string("quenmark w")) script += std::to_string(f++) + " char " + c + "\n";
    script += std::to_string(++f) + " click 691 684\n";
    f += 3;
    script += std::to_string(f) + " shot " + shot + "\n" + std::to_string(f + 2) + " " + title + "\n" +
              std::to_string(f + 4) + " " + item + "\n" + quit_from(f + 7);
    run_result r = run(dir + "/prog/Meteoforge", dir + "/work", scripted(dir, script));
    ASSERT_FALSE(r.killed);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> p = paragraphs(get_file(dir + "/work/Meteoforge.txt"));
    ASSERT_EQ(p.size(), 4u) << get_file(dir + "/work/Meteoforge.txt");
    // "QM04" (Lakeview Airpark) found, then the row above it: QM03; the
    // arrival's "quenmark w" lies above every name, so the last airport
    EXPECT_TRUE(has(p[0], "planning a flight from Juniper Meadow Glider Field to Quenmark Dry Lake Test Centre. "))
        << p[0];
    EXPECT_TRUE(has(p[1], "Juniper Meadow Glider Field is reporting skies 2000 overcast")) << p[1];
    EXPECT_TRUE(has(p[3], "Quenmark Dry Lake Test Centre is reporting clear skies")) << p[3];
    // the arrival's search text in its name field; the departure's
    // identifier field shows nothing while the arrival list holds the typing
    shot_image b, a;
    ASSERT_TRUE(read_shot(before, &b));
    ASSERT_TRUE(read_shot(shot, &a));
    ASSERT_EQ(a.w, 1024);
    EXPECT_GT(shot_changes(b, a, 457, 372, 515, 383), 40) << "the typed name";
    EXPECT_EQ(shot_changes(b, a, 292, 370, 327, 384), 0) << "the departure's identifier field";
}

TEST(BriefingRuns, WithoutTheWeatherFileThePreferenceFileGivesTheFlight)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    std::string title, item;
    ASSERT_TRUE(menu_item_at(100, &title, &item)) << testkit::window_failure();
    const std::string dir = make_folder("briefing_prefs", true);
    // the simulator's general file, written by its own routine
    mnw_program = MNW_AVIMBER;
    std::snprintf(set.plane_name[0], SET_PATH_LEN, "Glider.acf");
    set.plane_path[0][0] = 0;
    std::snprintf(msc.loc_apt_id, MSC_APT_ID_LEN, "QM03");
    msc.loc_apt_wrl = -1;
    msc.time_zulu = 3600.0f * 14;
    atm.sea_press_HG = 29.92f;
    atm.temp_sea_C = 10.0f;
    atm.vis_rep = 20.0f * 1852.0f;
    char p[500];
    std::snprintf(p, sizeof p, "%s/prefs/Quenmark 6 Avimber.prf", dir.c_str());
    ASSERT_EQ(handle_prefs(0, 8, p), 1);
    mnw_program = MNW_METEOFORGE;

    run_result r = run(dir + "/prog/Meteoforge", dir + "/work", scripted(dir, "3 " + title + "\n5 " + item + "\n" +
                                                                              quit_from(10)));
    ASSERT_FALSE(r.killed);
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> para = paragraphs(get_file(dir + "/work/Meteoforge.txt"));
    ASSERT_EQ(para.size(), 4u);
    EXPECT_TRUE(has(para[0], ", a Glider, planning a flight from Juniper Meadow Glider Field to Juniper Meadow "
                             "Glider Field. Estimated time of departure will be 1430 zulu, at 5000 feet"))
        << para[0];
    EXPECT_TRUE(has(para[1], "at 1400 zulu, Juniper Meadow Glider Field is reporting clear skies, visibility 20 "
                             "miles. "))
        << para[1];
    EXPECT_TRUE(para[1].ends_with("barometric pressure 2992. ")) << para[1];
}

TEST(BriefingRuns, NoWeatherAtAllEndsWithTheThreeLines)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = make_folder("briefing_no_weather", true);
    run_result r = run(dir + "/prog/Meteoforge", dir + "/work", scripted(dir, quit_from(20)));
    ASSERT_FALSE(r.killed);
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> log = read_lines(dir + "/work/Error.out");
    auto at = std::find(log.begin(), log.end(), "I could not find an Avimber prefs file or a metar.rwx weather file!");
    ASSERT_NE(at, log.end()) << get_file(dir + "/work/Error.out");
    ASSERT_GE(log.end() - at, 3);
    EXPECT_EQ(at[1], "In other words, I have no weather to give you a briefing with!");
    EXPECT_TRUE(has(at[2], "metar.rwx")) << at[2];
    EXPECT_TRUE(has(at[2], "fly Avimber once")) << at[2];
    // the file is named one way, as the program looks for it
    EXPECT_FALSE(has(get_file(dir + "/work/Error.out"), "Metar.rwx")) << get_file(dir + "/work/Error.out");
    // and where that folder is
    ASSERT_GE(log.end() - at, 4);
    EXPECT_TRUE(has(at[3], dir + "/prog")) << at[3];
    EXPECT_FALSE(fs::exists(dir + "/prefs/Quenmark 6 Avimber.prf")) << "never written";
}

TEST(BriefingRuns, NoAirportListShowsWhereItLookedThenEnds)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = make_folder("briefing_no_apt", false);
    write_text(dir + "/prog/metar.rwx", "KSBD 140925Z 24008KT 10SM SCT045 22/10 A2995\n");
    run_result r = run(dir + "/prog/Meteoforge", dir + "/work", scripted(dir, quit_from(20)));
    ASSERT_FALSE(r.killed);
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> log = read_lines(dir + "/work/Error.out");
    auto at = std::find(log.begin(), log.end(), "I am unable to access a nav or airport data file!");
    ASSERT_NE(at, log.end()) << get_file(dir + "/work/Error.out");
    ASSERT_GE(log.end() - at, 4);
    EXPECT_EQ(at[1], "The path I am looking at is as follows:");
    EXPECT_TRUE(at[2].ends_with("prog/Resources:Earth nav data:apt.dat")) << at[2];
    EXPECT_EQ(at[3], "Make sure the file listed above is available in the path listed above!");
    EXPECT_NE(std::find(at, log.end(), "File-scanning error!"), log.end());
}

// The simulator's general file damaged. Of its right size but random bytes,
// it is named with the reason before the program, left without weather,
// ends with its alert. With its header kept and an aircraft path too long
// to join to the program folder, the path is named as a replaced value and
// left out, and the briefing goes on from the file's weather to the quit.
TEST(BriefingRuns, DamagedPreferenceFilesAreNamedWithTheReason)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = make_folder("briefing_damaged_prefs", true);
    const std::string general = dir + "/prefs/Quenmark 6 Avimber.prf";

    std::string noise(size_t(PREFS_GEN_FILE_SIZE), '\0');
    for (size_t k = 0; k < noise.size(); ++k) noise[k] = char(0x80 + (k * 29) % 127);  // no header letter
    write_text(general, noise);
    run_result r = run(dir + "/prog/Meteoforge", dir + "/work", scripted(dir, quit_from(10)));
    ASSERT_FALSE(r.killed);
    EXPECT_EQ(r.status, 1);
    const std::string refused = "This file is not in the program's format:\n" + general +
                                "\nThe file does not begin with the header of its kind.\n"
                                "I could not find an Avimber prefs file or a metar.rwx weather file!\n";
    EXPECT_TRUE(has(get_file(dir + "/work/Error.out"), refused)) << get_file(dir + "/work/Error.out");

    mnw_program = MNW_AVIMBER;
    std::snprintf(set.plane_name[0], SET_PATH_LEN, "Glider.acf");
    std::memset(set.plane_path[0], 'a', SET_PATH_LEN - 1);  // a name of 499 characters
    set.plane_path[0][SET_PATH_LEN - 1] = 0;
    std::snprintf(msc.loc_apt_id, MSC_APT_ID_LEN, "QM03");
    char p[500];
    std::snprintf(p, sizeof p, "%s", general.c_str());
    ASSERT_EQ(handle_prefs(0, 8, p), 1);
    mnw_program = MNW_METEOFORGE;
    fs::remove(dir + "/work/Error.out");
    r = run(dir + "/prog/Meteoforge", dir + "/work", scripted(dir, quit_from(10)));
    ASSERT_FALSE(r.killed);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(testkit::alerts_in(get_file(dir + "/work/Error.out")),
              "A bad value was replaced in this file:\n" + general + "\nplane_path\n");
}

// File > the briefing file while the system refuses any file past 200 bytes
// (the briefing is longer): the save alert gives the system's reason, and
// the earlier "Meteoforge.txt" stays as it was, no temporary file beside it.
// The log is a named pipe the test reads as the program writes it (a pipe
// knows no file size limit).
TEST(BriefingRuns, ABriefingTheSystemRefusesSaysWhyAndLeavesTheOldFile)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    std::string title, item;
    ASSERT_TRUE(menu_item_at(100, &title, &item)) << testkit::window_failure();
    const std::string dir = make_folder("briefing_refused", true);
    write_text(dir + "/prog/metar.rwx", "QM01 140925Z 27012KT 5SM OVC020 15/12 A2990\n");
    const std::string work = dir + "/work";
    const std::string earlier = "An earlier briefing.\n";
    write_text(work + "/Meteoforge.txt", earlier);
    ASSERT_EQ(::mkfifo((work + "/Error.out").c_str(), 0644), 0) << std::strerror(errno);
    const int log_fd = ::open((work + "/Error.out").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(log_fd, 0) << std::strerror(errno);
    std::string log;
    auto drain = [&]() {
        char chunk[4096];
        for (ssize_t n; (n = ::read(log_fd, chunk, sizeof chunk)) > 0;) log.append(chunk, size_t(n));
    };
    const pid_t pid = testkit::start_size_limited(dir + "/prog/Meteoforge", work,
                                                  scripted(dir, "3 " + title + "\n5 " + item + "\n" + quit_from(10)),
                                                  200);
    ASSERT_GT(pid, 0) << std::strerror(errno);
    // (the folder named to the wait is the test's own: a look at the log
    // there would wait on the pipe)
    const run_result r = testkit::wait_for({pid}, {dir}, 60, [&](pid_t) { drain(); })[0];
    drain();
    ::close(log_fd);
    ASSERT_FALSE(r.killed) << get_file(work + "/stderr.txt");
    EXPECT_EQ(r.status, 0) << get_file(work + "/stderr.txt");

    const std::string alert = std::string("I could not save the file! The system says: ") + std::strerror(EFBIG) +
                              ".\n" + work + "/Meteoforge.txt\nThe file on disk was left as it was.\n";
    EXPECT_NE(log.find("I will now create a file called 'Meteoforge.txt' with this briefing in it.\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find(alert), std::string::npos) << log;
    EXPECT_EQ(get_file(work + "/Meteoforge.txt"), earlier);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(work)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Error.out", "Meteoforge.txt", "stderr.txt"})) << "a temporary file stayed";
}
