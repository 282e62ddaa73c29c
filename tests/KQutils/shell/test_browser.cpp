// The file dialog in a real window: opening and saving over folders made in
// the working folder, used by scripted clicks and keys. Each case runs from
// a frame of its own (a hundred frames apart), so the one script of the
// process holds the input of every case at fixed frames.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "KQ_BITMAP.h"
#include "KQ_FILE.h"
#include "KQ_GRAPH.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "shellkit.h"
#include "testkit.h"

using namespace testkit;

namespace fs = std::filesystem;

namespace {

// Origins of the centred dialogs (350 x 457 and 353 x 457) in design units.
constexpr int k_open_x = 337, k_save_x = 336, k_dlg_y = 156;

// Places in the dialog: the buttons, and rows of the name list by their
// offset from the selected (centre) row.
struct place { int x, y; };
constexpr place k_up = {163, 287}, k_cancel = {163, 52};
constexpr place row(int offset) { return {78, 168 - 10 * offset}; }

std::string g_script;
void click(int base, int frame, place p, int ox)
{
    g_script += std::to_string(base + frame) + " click " + std::to_string(p.x + ox) + " " +
                std::to_string(p.y + k_dlg_y) + "\n";
}
void line(int base, int frame, const std::string& what) { g_script += std::to_string(base + frame) + " " + what + "\n"; }

constexpr const char* k_typed = "abcdefghijklmnopqrstuvwxyz0123456789abcd";  // 40 characters

// The input of every case, before the window opens.
void write_script()
{
    g_script.clear();
    line(100, 1, "shot browser_open.bmp");
    click(100, 3, row(0), k_open_x);  // b.acf
    click(200, 3, row(-1), k_open_x);  // the folder Alpha
    click(200, 5, row(0), k_open_x);   // its inner.acf
    for (int f : {3, 5, 7}) click(300, f, k_up, k_open_x);
    click(300, 9, k_cancel, k_open_x);
    click(400, 3, k_up, k_open_x);     // not shown in the situations folder
    click(400, 5, row(-1), k_open_x);  // Spring
    click(400, 7, row(0), k_open_x);   // deep
    for (int f : {9, 11, 13}) click(400, f, k_up, k_open_x);
    click(400, 15, k_cancel, k_open_x);
    click(500, 3, row(0), k_save_x);  // a file: only selected
    for (const char* c = k_typed; *c; ++c) line(500, 5, std::string("key ") + char(*c >= 'a' ? *c - 'a' + 'A' : *c));
    line(500, 6, "shot browser_save.bmp");
    line(500, 7, "key RETURN");
    line(600, 3, "key RETURN");
    line(700, 3, "key RETURN");  // an empty name: nothing happens
    click(700, 5, k_cancel, k_save_x);
    line(750, 3, "key RETURN");  // an offered name that leaves the folder: nothing happens
    click(750, 5, k_cancel, k_save_x);
    click(770, 3, row(1), k_open_x);  // the file with a long name
    line(800, 3, "quit");
    std::ofstream("browser_script.txt", std::ios::trunc) << g_script;
    setenv("QUENMARK_SCRIPT", "browser_script.txt", 1);
}

std::string prog;  // the program folder of these tests, '/' separators

// A situation whose name is longer than the list's name field.
const std::string k_long_name = "the situation with a name too long to list.sit";

void touch(const fs::path& p) { std::ofstream(p) << "x"; }

// The program folder under the working folder, with an aircraft folder and
// a situations folder; app_path and the folders of the uses point at it.
void make_program_folder()
{
    const fs::path root = fs::current_path() / "prog";
    fs::remove_all(root);
    fs::create_directories(root / "Aircraft" / "Alpha");
    touch(root / "Aircraft" / "b.acf");
    touch(root / "Aircraft" / "c.acf");
    touch(root / "Aircraft" / "Alpha" / "inner.acf");
    fs::create_directories(root / "Output" / "situations" / "Spring" / "deep");
    touch(root / "Output" / "situations" / "s1.sit");
    touch(root / "Output" / "situations" / k_long_name);
    prog = root.string() + "/";
    C_to_C(prog.c_str(), app_path);
    C_plus_C(app_path, "Aircraft:", acf_path);
    C_plus_C(app_path, "Output:situations:", sit_path);
}

bool g_window = false;

bool open_window()
{
    if (g_window) return true;
    if (!open_english_shell()) return false;
    MACIBM_frame_reset();
    make_program_folder();
    g_window = true;
    return true;
}

// The dialog's result, and what the caller's buffers hold after it.
struct outcome {
    int32_t answer;
    std::string name, path;
    int32_t screen_after;
};

// Runs a dialog over screen 7 from frame `base` on: the case's input is in
// the script at frames after base.
outcome run_dialog(int base, int32_t mode, int32_t use, const char* name, const char* path)
{
    gdone = 0;
    MACIBM_startwind(7, "browser test");
    for (int k = 0; k < 100000 && plat_script_frame_number() < base; ++k) MACIBM_event_proc();
    EXPECT_EQ(plat_script_frame_number(), base) << "the case starts on its frame";
    char n[MNW_PATH_LEN] = {0}, p[MNW_PATH_LEN] = {0};
    C_to_C(name, n);
    C_to_C(path, p);
    outcome o;
    o.answer = MACIBM_opensave(mode, use, n, p);
    o.name = n;
    o.path = p;
    o.screen_after = mnw.top_win;
    return o;
}

class Browser : public testing::Test {
protected:
    static void SetUpTestSuite() { write_script(); }
    static void TearDownTestSuite() { unsetenv("QUENMARK_SCRIPT"); }
    void SetUp() override { NEED_WINDOW(open_window()); }
};

}  // namespace

TEST_F(Browser, TheDialogsAreCentredModalScreens)
{
    MACIBM_startwind(998, "test");
    EXPECT_EQ(mnw.win_x, float(k_open_x));
    EXPECT_EQ(mnw.win_y, float(k_dlg_y));
    MACIBM_startwind(999, "test");
    EXPECT_EQ(mnw.win_x, float(k_save_x));
    EXPECT_EQ(mnw.win_y, float(k_dlg_y));
    MACIBM_startwind(7, "test");
}

TEST_F(Browser, OpeningAnAircraftStartsInTheAircraftFolderAndAClickOnAFileTakesIt)
{
    // Alpha, b.acf, c.acf: the middle one is selected, a click on it answers
    const outcome o = run_dialog(100, 998, 3, "old", "old path");
    EXPECT_EQ(o.answer, 1);
    EXPECT_EQ(o.name, "b.acf");
    EXPECT_EQ(o.path, prog + "Aircraft/b.acf");
    EXPECT_EQ(o.screen_after, 7) << "back to the screen open before";
    const std::string shot = get_file("browser_open.bmp");
    EXPECT_EQ(shot.size(), 54u + 1024u * 768u * 3u) << "the open dialog was drawn";
}

TEST_F(Browser, AClickOnAFolderEntersIt)
{
    const outcome o = run_dialog(200, 998, 3, "", "");
    EXPECT_EQ(o.answer, 1);
    EXPECT_EQ(o.name, "inner.acf");
    EXPECT_EQ(o.path, prog + "Aircraft/Alpha/inner.acf");
    EXPECT_EQ(o.screen_after, 7);
}

TEST_F(Browser, UpGoesAsFarAsTheProgramFolderAndCancelChangesNothing)
{
    // any other use starts where the last browsing left off
    C_plus_C(prog.c_str(), "Aircraft/Alpha/", wrk_path);
    const outcome o = run_dialog(300, 998, 0, "keep.acf", "keep path");
    EXPECT_EQ(o.answer, 0);
    EXPECT_EQ(o.name, "keep.acf");
    EXPECT_EQ(o.path, "keep path");
    EXPECT_EQ(o.screen_after, 7);
    EXPECT_EQ(std::string(wrk_path), prog) << "two steps up, the third not offered";
}

TEST_F(Browser, TheSituationsFolderIsTheTopOfItsOwnDialog)
{
    const outcome o = run_dialog(400, 998, 4, "keep", "keep");
    EXPECT_EQ(o.answer, 0);
    EXPECT_EQ(o.screen_after, 7);
    EXPECT_EQ(std::string(wrk_path), prog + "Output/situations/")
        << "no up in the situations folder; from Spring/deep two steps back to it, no further";
}

TEST_F(Browser, SavingKeepsThirtyTypedCharactersAndSavesIntoTheFolderShown)
{
    const outcome o = run_dialog(500, 999, 4, "", "");
    EXPECT_EQ(o.answer, 1);
    const std::string thirty = std::string(k_typed).substr(0, 30);
    EXPECT_EQ(o.name, thirty) << "a click on a file only selects it in the save dialog";
    EXPECT_EQ(o.path, prog + "Output/situations/" + thirty);
    EXPECT_EQ(o.screen_after, 7);
    const std::string shot = get_file("browser_save.bmp");
    EXPECT_EQ(shot.size(), 54u + 1024u * 768u * 3u) << "the save dialog was drawn";
}

TEST_F(Browser, SavingOffersTheCallersName)
{
    const outcome o = run_dialog(600, 999, 4, "offered.sit", "");
    EXPECT_EQ(o.answer, 1);
    EXPECT_EQ(o.name, "offered.sit");
    EXPECT_EQ(o.path, prog + "Output/situations/offered.sit");
}

TEST_F(Browser, ReturnWithAnEmptyNameSavesNothing)
{
    const outcome o = run_dialog(700, 999, 4, "", "keep path");
    EXPECT_EQ(o.answer, 0) << "still open after Return, then cancelled";
    EXPECT_EQ(o.name, "");
    EXPECT_EQ(o.path, "keep path");
    EXPECT_EQ(o.screen_after, 7);
}

TEST_F(Browser, ANameThatLeavesTheFolderSavesNothing)
{
    const outcome o = run_dialog(750, 999, 4, "../escape.sit", "keep path");
    EXPECT_EQ(o.answer, 0) << "still open after Return, then cancelled";
    EXPECT_EQ(o.name, "../escape.sit");
    EXPECT_EQ(o.path, "keep path");
    EXPECT_EQ(o.screen_after, 7);
}

TEST_F(Browser, ALongNameIsTakenWhole)
{
    ASSERT_GE(k_long_name.size(), size_t(FILE_DIR_NAME_LEN));
    const outcome o = run_dialog(770, 998, 4, "", "");
    EXPECT_EQ(o.answer, 1);
    EXPECT_EQ(o.name, k_long_name);
    EXPECT_EQ(o.path, prog + "Output/situations/" + k_long_name);
}

TEST_F(Browser, AQuitRequestClosesTheDialogWithoutAChoice)
{
    const outcome o = run_dialog(800, 998, 3, "keep", "keep");
    EXPECT_EQ(o.answer, 0);
    EXPECT_EQ(o.name, "keep");
    EXPECT_EQ(o.screen_after, 998) << "left as it is for the shut-down";
    gdone = 0;
    MACIBM_startwind(7, "test");
    MACIBM_finishup();
}
