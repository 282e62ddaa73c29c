// The programs started as a user starts them, under the test display and
// driven by a script: the language picker and a language whose files are
// missing, a quit request while an alert is open, a program folder without
// its Resources folder, and Escape closing an open menu.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "KQ_FILE.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "runkit.h"
#include "testkit.h"

using namespace testkit;
namespace fs = std::filesystem;

namespace {

// A fresh working folder with a fresh preference folder in it.
std::string fresh_dir(const std::string& name)
{
    const fs::path d = fs::current_path() / name;
    fs::remove_all(d);
    fs::create_directories(d / "prefs");
    return d.string();
}

void write_text(const std::string& path, const std::string& text)
{
    std::ofstream f(path, std::ios::trunc);
    f << text;
}

std::string res_file(const std::string& dir) { return dir + "/prefs/Quenmark 6 Language & Res.prf"; }

// Meteoforge needs weather to start: the simulator's general file in the
// preference folder, as the simulator writes it.
void give_weather(const std::string& dir, const char* prog)
{
    if (std::strcmp(prog, "Meteoforge") != 0) return;
    char path[MNW_PATH_LEN];
    C_to_C((dir + "/prefs/Quenmark 6 Avimber.prf").c_str(), path);
    ASSERT_EQ(handle_prefs(0, 8, path), 1);
}

// The resolution-and-language file as the programs write it.
void store_lang(const std::string& dir, int32_t lang)
{
    std::memset(&mnw, 0, sizeof mnw);
    mnw.xres_req = 1024;
    mnw.yres_req = 768;
    mnw.cres_req = 32;
    mnw.setres = 0;
    mnw.lang = lang;
    char path[MNW_PATH_LEN];
    C_to_C(res_file(dir).c_str(), path);
    ASSERT_EQ(handle_prefs(1, 8, path), 1);
}

// The language the resolution-and-language file holds; -2 when it cannot
// be read.
int32_t stored_lang(const std::string& dir)
{
    std::memset(&mnw, 0, sizeof mnw);
    mnw.lang = -2;
    char path[MNW_PATH_LEN];
    C_to_C(res_file(dir).c_str(), path);
    if (!fs::exists(path) || !handle_prefs(1, 7, path)) return -2;
    return mnw.lang;
}

env_list scripted(const std::string& dir, const std::string& script, bool auto_ok)
{
    write_text(dir + "/script.txt", script);
    return {{"QUENMARK_SCRIPT", dir + "/script.txt"},
            {"QUENMARK_PREFS", dir + "/prefs"},
            {"QUENMARK_FIXED_STEP", "0.05"},
            {"QUENMARK_AUTO_OK", auto_ok ? "1" : ""}};
}

// The picker is screen 996, 400 x 220 design units, centred: its origin is
// (312, 274). Its French button is at (175, 150) of it, and its one button
// (Accept, or OK in an alert) is centred at (200, 25).
const char* const k_click_french = "click 487 428";
const char* const k_click_button = "click 512 299";

// Quit lines on consecutive frames, so that one lands whatever frames the
// start-up's progress screen takes.
std::string quit_from(int frame)
{
    std::string s;
    for (int k = frame; k < frame + 6; ++k) s += std::to_string(k) + " quit\n";
    return s;
}

const char* const k_not_installed = "The language you picked is not installed, so I am going on in English.";

// A program folder whose French files are missing: the programs hard-linked
// into it (a program's folder is the one it was started from), every other
// entry linked to the build's program folder, the menu and text folders
// without "french". Made once per test program.
std::string folder_without_french()
{
    static std::string root;
    if (!root.empty()) return root;
    const fs::path kit = QUENMARK_PROGRAM_FOLDER;
    const fs::path r = fs::current_path() / "no_french";
    fs::remove_all(r);
    fs::create_directories(r / "Resources");
    for (const char* prog : {"Avimber", "Frameforge", "Terraforge", "Meteoforge", "Camberforge"}) {
        std::error_code ec;
        fs::create_hard_link(kit / prog, r / prog, ec);
        if (ec) fs::copy_file(kit / prog, r / prog, fs::copy_options::overwrite_existing);
    }
    for (const auto& e : fs::directory_iterator(kit)) {
        const fs::path name = e.path().filename();
        if (name != "Resources" && !fs::exists(r / name)) fs::create_symlink(e.path(), r / name);
    }
    for (const auto& e : fs::directory_iterator(kit / "Resources")) {
        const fs::path name = e.path().filename();
        if (name != "menus" && name != "text") {
            fs::create_symlink(e.path(), r / "Resources" / name);
            continue;
        }
        fs::create_directory(r / "Resources" / name);
        for (const auto& l : fs::directory_iterator(e.path()))
            if (l.path().filename() != "french") fs::create_symlink(l.path(), r / "Resources" / name / l.path().filename());
    }
    root = r.string() + "/";
    return root;
}

}  // namespace

// ---------------------------------------------------------------- a language whose files are missing

TEST(LanguageRuns, FrenchPickedAtTheFirstStartFallsBackToEnglishWithAnAlert)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    for (const char* prog : {"Avimber", "Frameforge"}) {
        const std::string dir = fresh_dir(std::string("picked_french_") + prog);
        // French, Accept, then OK on the alert naming the missing file
        const std::string script = std::string("2 ") + k_click_french + "\n5 " + k_click_button + "\n12 " +
                                   k_click_button + "\n" + quit_from(20);
        run_result r = run(folder_without_french() + prog, dir, scripted(dir, script, false));
        ASSERT_FALSE(r.killed) << prog;
        EXPECT_EQ(r.status, 0) << prog << r.err;
        auto log = read_lines(dir + "/Error.out");
        auto at = std::find(log.begin(), log.end(), k_not_installed);
        ASSERT_NE(at, log.end()) << prog;
        ASSERT_GE(log.end() - at, 4) << prog;
        EXPECT_EQ(at[1], "This file of it is missing:") << prog;
        // each program's own menu file
        EXPECT_TRUE(at[2].ends_with(std::string("Resources/menus/french/") + prog + ".txt")) << at[2];
        EXPECT_EQ(stored_lang(dir), 0) << prog << ": English is what the next start finds";
    }
}

namespace {

// The log of a start whose stored language has no files: one line naming
// the program's missing menu file, and no failed opening.
void expect_one_missing_language_line(const std::string& log_path, const char* prog)
{
    const std::string log = get_file(log_path);
    int lines = 0;
    for (const std::string& l : read_lines(log_path)) {
        if (l.find("not taken") == std::string::npos) continue;
        ++lines;
        EXPECT_TRUE(l.starts_with("A language whose files are missing was not taken")) << l;
        EXPECT_TRUE(l.ends_with(std::string("Resources/menus/french/") + prog + ".txt")) << l;
    }
    EXPECT_EQ(lines, 1) << prog << "\n" << log;
    EXPECT_EQ(log.find("Cannot open file!"), std::string::npos) << prog;
}

}  // namespace

// (the companion programs' starts of this kind are CompanionRuns' below)
TEST(LanguageRuns, AStoredLanguageWithoutItsFilesStartsInEnglishWithOneLogLine)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const char* prog = "Avimber";
    const std::string dir = fresh_dir(std::string("stored_french_") + prog);
    store_lang(dir, 1);
    ASSERT_EQ(stored_lang(dir), 1);
    run_result r = run(folder_without_french() + prog, dir, scripted(dir, quit_from(5), true));
    ASSERT_FALSE(r.killed) << prog;
    EXPECT_EQ(r.status, 0) << prog << r.err;
    expect_one_missing_language_line(dir + "/Error.out", prog);
    EXPECT_EQ(stored_lang(dir), 0) << prog;
}

// ---------------------------------------------------------------- a quit request while an alert is open

TEST(QuitRuns, AQuitRequestEndsTheLanguagePickerAndTheProgram)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    for (const char* prog : {"Avimber", "Camberforge"}) {
        const std::string dir = fresh_dir(std::string("quit_picker_") + prog);
        // nobody answers the picker: only the quit can end it
        run_result r = run(program(prog), dir, scripted(dir, "3 quit\n40 shot late.bmp\n", false));
        ASSERT_FALSE(r.killed) << prog << ": the picker ignored the quit";
        EXPECT_EQ(r.status, 0) << prog << r.err;
        EXPECT_FALSE(fs::exists(dir + "/late.bmp")) << prog << ": still running 37 frames after the quit";
        EXPECT_EQ(stored_lang(dir), 0) << prog << ": the picker's answer, English";
    }
}

TEST(QuitRuns, TerminationEndsTheLanguagePickerAndTheProgram)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = fresh_dir("term_picker");
    // the picker has drawn frame 5 when its picture is there; then the
    // termination signal, once
    const std::string shown = dir + "/picker.bmp";
    bool sent = false;
    run_result r = run(program("Avimber"), dir, scripted(dir, "5 shot " + shown + "\n", false), 120, [&](pid_t pid) {
        if (!sent && fs::exists(shown)) {
            kill(pid, SIGTERM);
            sent = true;
        }
    });
    ASSERT_TRUE(sent) << "the picker was never drawn: " << r.err;
    ASSERT_FALSE(r.killed) << "the picker ignored the termination signal";
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(stored_lang(dir), 0);
}

TEST(QuitRuns, AQuitRequestEndsAnInformationAlertAndTheProgram)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    for (const char* prog : {"Avimber", "Meteoforge"}) {
        const std::string dir = fresh_dir(std::string("quit_alert_") + prog);
        // French at the picker opens the information alert; nobody answers it
        const std::string script = std::string("2 ") + k_click_french + "\n5 " + k_click_button +
                                   "\n12 shot alert.bmp\n14 quit\n50 shot late.bmp\n";
        run_result r = run(folder_without_french() + prog, dir, scripted(dir, script, false));
        ASSERT_FALSE(r.killed) << prog << ": the alert ignored the quit";
        EXPECT_EQ(r.status, 0) << prog << r.err;
        EXPECT_TRUE(fs::exists(dir + "/alert.bmp")) << prog << ": the alert was up before the quit";
        EXPECT_FALSE(fs::exists(dir + "/late.bmp")) << prog;
        EXPECT_NE(get_file(dir + "/Error.out").find(k_not_installed), std::string::npos) << prog;
        EXPECT_EQ(stored_lang(dir), 0) << prog;
    }
}

// ---------------------------------------------------------------- no Resources folder

TEST(MissingResourcesRuns, TheSeriousAlertGoesToStandardErrorAndTheProgramEndsWithStatus1)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    // a program folder holding the programs and nothing else
    const std::string folder = fresh_dir("no_resources");
    for (const char* prog : {"Avimber", "Frameforge", "Terraforge", "Meteoforge", "Camberforge"}) {
        const std::string copy = folder + "/" + prog;
        std::error_code ec;
        fs::create_hard_link(program(prog), copy, ec);
        if (ec) fs::copy_file(program(prog), copy, fs::copy_options::overwrite_existing);
        run_result r = run(copy, folder, {{"QUENMARK_PREFS", folder + "/prefs"}, {"QUENMARK_AUTO_OK", "1"},
                                          {"QUENMARK_SCRIPT", ""}});
        ASSERT_FALSE(r.killed) << prog;
        EXPECT_TRUE(r.exited) << prog;
        EXPECT_EQ(r.status, 1) << prog;
        EXPECT_NE(r.err.find("Quenmark Message\nCan't open the interface bitmap!\n\n"), std::string::npos)
            << prog << ": " << r.err;
        EXPECT_NE(get_file(folder + "/Error.out").find("Can't open the interface bitmap!"), std::string::npos);
    }
}

// ---------------------------------------------------------------- the companion programs' shell

namespace {

// The resolution-and-language file with the resolution (w, h), as raw
// bytes: 'i', version 3, three floats, setres, language.
void store_res_bytes(const std::string& dir, float w, float h) { write_res_file(res_file(dir), w, h); }

}  // namespace

namespace {

// One start of each companion program serves both checks below: from a
// program folder whose French files are missing, with French and a
// resolution of 1600 x 1200 stored, in a working folder of its own; a
// picture at frame 23, then the quit.
const char* const k_companions[] = {"Frameforge", "Terraforge", "Meteoforge", "Camberforge"};

class CompanionRuns : public ::testing::Test {
protected:
    struct companion_run {
        std::string dir, work;
        run_result r;
    };
    static void SetUpTestSuite()
    {
        if (!have_display()) return;
        for (size_t k = 0; k < std::size(k_companions); ++k) {
            const char* prog = k_companions[k];
            companion_run& c = runs_[k];
            c.dir = fresh_dir(std::string("companion_") + prog);
            c.work = c.dir + "/work";
            fs::create_directories(c.work);
            write_res_file(res_file(c.dir), 1600, 1200, 1);
            give_weather(c.dir, prog);
            env_list env = scripted(c.dir, "23 shot " + c.dir + "/shot.bmp\n" + quit_from(25), true);
            c.r = run(folder_without_french() + prog, c.work, env);
        }
    }
    void SetUp() override
    {
        if (!have_display()) GTEST_SKIP() << "no display";
    }
    static inline companion_run runs_[std::size(k_companions)];
};

}  // namespace

TEST_F(CompanionRuns, AStoredLanguageWithoutItsFilesStartsInEnglishWithOneLogLine)
{
    for (size_t k = 0; k < std::size(k_companions); ++k) {
        const char* prog = k_companions[k];
        const companion_run& c = runs_[k];
        ASSERT_FALSE(c.r.killed) << prog;
        EXPECT_EQ(c.r.status, 0) << prog << c.r.err;
        expect_one_missing_language_line(c.work + "/Error.out", prog);
        EXPECT_EQ(stored_lang(c.dir), 0) << prog;
    }
}

// Each companion program opens at 1024 x 768 with its menu bar over the
// plain background, leaves only its log in the working folder, and hands
// the stored resolution back in the shared file when it closes.
TEST_F(CompanionRuns, EachCompanionProgramShowsItsMenuBarAndHandsTheResolutionBack)
{
    for (size_t k = 0; k < std::size(k_companions); ++k) {
        const char* prog = k_companions[k];
        const companion_run& c = runs_[k];
        ASSERT_FALSE(c.r.killed) << prog;
        EXPECT_EQ(c.r.status, 0) << prog << c.r.err;

        shot_image im;
        ASSERT_TRUE(read_shot(c.dir + "/shot.bmp", &im)) << prog;
        EXPECT_EQ(im.w, 1024) << prog;
        EXPECT_EQ(im.h, 768) << prog;
        if (im.w == 1024 && im.h == 768) {
            // the bar's title letters differ from the bar; below it the
            // background is one colour
            const std::vector<int> bar = im.at_top(3, 9);
            int letters = 0;
            for (int x = 0; x < 200; ++x)
                for (int y = 3; y < 16; ++y) letters += im.at_top(x, y) != bar ? 1 : 0;
            EXPECT_GT(letters, 20) << prog;
            const std::vector<int> back = im.at_top(512, 400);
            EXPECT_NE(back, bar) << prog;
        }

        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(c.work))
            if (e.path().filename() != "stderr.txt") names.push_back(e.path().filename().string());  // the test's
        EXPECT_EQ(names, std::vector<std::string>{"Error.out"}) << prog;

        const std::vector<unsigned char> res = read_file(res_file(c.dir));
        ASSERT_EQ(res.size(), 25u) << prog;
        float w = 0, h = 0;
        std::memcpy(&w, &res[5], 4);
        std::memcpy(&h, &res[9], 4);
        EXPECT_EQ(w, 1600.0f) << prog;
        EXPECT_EQ(h, 1200.0f) << prog;
    }
}

// A stored resolution below 1024 x 768 comes back as 1024 x 768.
TEST(EditorRuns, ASmallStoredResolutionIsWrittenBackAs1024By768)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = fresh_dir("editor_small_res");
    store_res_bytes(dir, 800, 600);
    run_result r = run(program("Camberforge"), dir, scripted(dir, quit_from(3), true));
    ASSERT_FALSE(r.killed);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<unsigned char> res = read_file(res_file(dir));
    ASSERT_EQ(res.size(), 25u);
    float w = 0, h = 0;
    std::memcpy(&w, &res[5], 4);
    std::memcpy(&h, &res[9], 4);
    EXPECT_EQ(w, 1024.0f);
    EXPECT_EQ(h, 768.0f);
}

// ---------------------------------------------------------------- Escape in an open menu

// The simulator (in flight), the aircraft editor and the world editor, side
// by side: the mouse on the menu bar, a click on the first title opens its
// menu, Escape closes it again. Where the File menu hangs (x 20 to 150, y
// 650 to 745 from the bottom) the picture after Escape is the one before
// the click; in the editors, whose screens stand still, nothing else on the
// screen changed either (the blinking cursor of a text field aside).
TEST(MenuRuns, EscapeClosesTheOpenMenuInEachProgram)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    struct prog_run {
        const char* name;
        int first;  // the frame the program's menu bar is up and at rest
    };
    // the simulator flies from its first screen by that screen's close box;
    // the world editor reads its scenery square before its first frames
    const prog_run progs[] = {{"Avimber", 40}, {"Frameforge", 3}, {"Terraforge", 24}};
    std::vector<pid_t> pids;
    std::vector<std::string> dirs;
    for (const prog_run& p : progs) {
        const std::string dir = fresh_dir(std::string("menu_escape_") + p.name);
        write_res_file(res_file(dir));
        const int f = p.first;
        std::string script = std::string(p.name) == "Avimber" ? "30 click 1007 759\n" : "";
        script += std::to_string(f) + " move 20 760\n" + std::to_string(f + 2) + " shot " + dir + "/before.bmp\n" +
                  std::to_string(f + 4) + " click 20 759\n" + std::to_string(f + 8) + " shot " + dir + "/open.bmp\n" +
                  std::to_string(f + 10) + " key ESCAPE\n" + std::to_string(f + 14) + " shot " + dir + "/after.bmp\n" +
                  quit_from(f + 16);
        env_list env = scripted(dir, script, true);
        env.push_back({"ALSOFT_DRIVERS", "null"});
        // the leak check at exit is not what these runs test: its thread
        // tracer trips over the driver's thread-local storage now and then
        env.push_back({"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=0"});
        pids.push_back(start(program(p.name), dir, env));
        dirs.push_back(dir);
    }
    const std::vector<run_result> runs = wait_for(pids, dirs, 240);
    for (size_t k = 0; k < dirs.size(); ++k) {
        const std::string prog = progs[k].name;
        SCOPED_TRACE(prog);
        ASSERT_FALSE(runs[k].killed) << runs[k].waited_on;
        ASSERT_EQ(runs[k].status, 0) << runs[k].err;
        shot_image before, open, after;
        ASSERT_TRUE(read_shot(dirs[k] + "/before.bmp", &before));
        ASSERT_TRUE(read_shot(dirs[k] + "/open.bmp", &open));
        ASSERT_TRUE(read_shot(dirs[k] + "/after.bmp", &after));
        const int box = 131 * 96;
        EXPECT_GT(shot_changes(open, before, 20, 650, 150, 745), box * 4 / 10) << "the click opened the menu";
        EXPECT_LT(shot_changes(after, before, 20, 650, 150, 745), box / 50) << "Escape closed the menu";
        if (prog != "Avimber") {
            EXPECT_LT(shot_changes(after, before, 0, 0, 1023, 767), 500) << "nothing else changed";
        }
    }
}
