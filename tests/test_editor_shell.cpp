// The companion programs' shell in one process: the frame, screens, menus
// and keys of the editor variant, on the test display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "shellkit.h"

// The program's hooks, replaced here to watch the shell call them.
namespace {
int g_updates = 0;
std::vector<int32_t> g_menus;
std::vector<std::pair<int32_t, int32_t>> g_keys;
std::vector<int32_t> g_fkeys;
}  // namespace

void APPLICATION_update() { ++g_updates; }
void APPLICATION_handlemenu(int32_t item) { g_menus.push_back(item); }
void APPLICATION_handlekey(int32_t use_code, int32_t int_key) { g_keys.emplace_back(use_code, int_key); }
void function_key(int32_t key) { g_fkeys.push_back(key); }

namespace {

// Windows virtual-key codes the tests press.
enum : int32_t {
    VK_TAB = 0x09, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
    VK_NUMPAD1 = 0x61, VK_NUMPAD6 = 0x66, VK_NUMPAD7 = 0x67, VK_NUMPAD8 = 0x68, VK_F1 = 0x70, VK_A = 0x41,
};

class EditorShell : public testing::Test {
protected:
    void SetUp() override
    {
        mnw_program = MNW_CAMBERFORGE;
        if (!testkit::open_english_shell()) GTEST_SKIP() << "no display";
        // the program's own menus and texts
        MACIBM_setupforlang(0);
        g_updates = 0;
        g_menus.clear();
        g_keys.clear();
        g_fkeys.clear();
        mnw.paused = 0;
        MACIBM_startwind(0, "test");
    }
    void TearDown() override { mnw_program = MNW_AVIMBER; }
};

void mouse(int type, float x, float y, int button)
{
    plat_event ev{};
    ev.type = type;
    ev.x = int(x);
    ev.y = int(y);
    ev.button = button;
    ev.design = 1;
    IBM_handlewin(ev);
}

}  // namespace

TEST_F(EditorShell, ScreensOfTheShellAreCentredAtTheirSizes)
{
    struct { int32_t win; float dx, dy, x, y; int32_t title; } cases[] = {
        {996, 400, 220, 312, 274, 600},
        {997, 300, 125, 362, 322, 601},
        {998, 350, 457, 337, 156, 601},  // 155.5 rounds away from zero
        {999, 353, 457, 336, 156, 601},  // 335.5 likewise
        {0, 1024, 768, 0, 0, -1},
        {5, 1024, 768, 0, 0, -1},
    };
    for (const auto& c : cases) {
        MACIBM_startwind(c.win, "test");
        EXPECT_EQ(mnw.top_win, c.win);
        EXPECT_EQ(mnw.win_dx, c.dx) << c.win;
        EXPECT_EQ(mnw.win_dy, c.dy) << c.win;
        EXPECT_EQ(mnw.win_x, c.x) << c.win;
        EXPECT_EQ(mnw.win_y, c.y) << c.win;
        EXPECT_STREQ(mnw.wind_name, c.title < 0 ? "" : mnw.text[c.title]) << c.win;
    }
    EXPECT_STREQ(mnw.text[600], "Camberforge Message");
    EXPECT_STREQ(mnw.text[601], "Select a File");
    MACIBM_startwind(0, "test");
}

TEST_F(EditorShell, TheProgramRunsOnlyAfterTheFirstPaintAndNeverUnderAModalScreen)
{
    // the paints the window has sent so far are taken first
    for (int k = 0; k < 3; ++k) MACIBM_event_proc();
    MACIBM_frame_reset();
    g_updates = 0;
    for (int k = 0; k < 3; ++k) MACIBM_event_proc();
    EXPECT_EQ(g_updates, 0) << "before the first paint a frame only pumps";

    // a paint while paused neither draws nor counts as the first
    mnw.paused = 1;
    plat_event ev{};
    ev.type = PLAT_EV_PAINT;
    IBM_handlewin(ev);
    EXPECT_EQ(have_done_first_update, 0);
    mnw.paused = 0;
    IBM_handlewin(ev);
    EXPECT_EQ(have_done_first_update, 1);

    MACIBM_event_proc();
    EXPECT_EQ(g_updates, 1);
    for (int32_t w : {996, 997, 998, 999}) {
        mnw.top_win = w;
        MACIBM_event_proc();
        EXPECT_EQ(g_updates, 1) << "screen " << w;
    }
    mnw.top_win = -1;  // the intro becomes the main screen
    MACIBM_event_proc();
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_EQ(g_updates, 2);
}

TEST_F(EditorShell, ARightClickPicksAMenuItemStraightForTheProgram)
{
    // the File menu's Quit item, from the data kit's menus
    int32_t file = -1, quit = -1;
    for (int m = 0; m < MNW_MENU_DIM && file < 0; ++m)
        if (std::strcmp(mnw.menu_name[m], "File") == 0) file = m;
    ASSERT_GE(file, 0);
    for (int i = 0; i < MNW_ITEM_DIM && quit < 0; ++i)
        if (mnw.item_code[file][i] == 107) quit = i;
    ASSERT_GE(quit, 0) << "Camberforge's quit command is in its File menu";
    EXPECT_STREQ(mnw.item_name[file][quit], "Quit");

    const float tx = (mnw.menux1[file] + mnw.menux2[file]) / 2, ty = (mnw.menuy1[file] + mnw.menuy2[file]) / 2;
    mouse(PLAT_EV_MOUSEDOWN, tx, ty, 1);
    mouse(PLAT_EV_MOUSEUP, tx, ty, 1);
    EXPECT_EQ(mnw.menu_up, file) << "a right press on the title opens the menu";
    const float ix = (mnw.itemx1[file][quit] + mnw.itemx2[file][quit]) / 2;
    const float iy = (mnw.itemy1[file][quit] + mnw.itemy2[file][quit]) / 2;
    mouse(PLAT_EV_MOUSEDOWN, ix, iy, 1);
    mouse(PLAT_EV_MOUSEUP, ix, iy, 1);
    EXPECT_EQ(g_menus, std::vector<int32_t>{107});
    EXPECT_EQ(mnw.menu_up, -1);
}

TEST_F(EditorShell, TheWindowsCloseRequestRunsTheProgramsQuitCommand)
{
    const std::pair<int32_t, int32_t> programs[] = {
        {MNW_FRAMEFORGE, 105}, {MNW_TERRAFORGE, 104}, {MNW_METEOFORGE, 102}, {MNW_CAMBERFORGE, 107}};
    plat_event ev{};
    ev.type = PLAT_EV_QUIT;
    for (const auto& [prog, code] : programs) {
        mnw_program = prog;
        g_menus.clear();
        IBM_handlewin(ev);
        EXPECT_EQ(g_menus, std::vector<int32_t>{code}) << "program " << prog;
        EXPECT_EQ(gdone, 0) << "the program decides to end";
    }
    mnw_program = MNW_CAMBERFORGE;
}

TEST_F(EditorShell, KeysReachTheProgramAsSpecialCodesOrCharacters)
{
    struct { int32_t vk, shift, control, kind, key; } cases[] = {
        {VK_TAB, 0, 0, 1, 0x3000},
        {VK_UP, 0, 0, 1, 0x7E00},   {VK_LEFT, 0, 0, 1, 0x7B00},
        {VK_DOWN, 0, 0, 1, 0x7D00}, {VK_RIGHT, 0, 0, 1, 0x7C00},
        {VK_UP, 1, 0, 1, 50000},    {VK_LEFT, 1, 0, 1, 50001},
        {VK_DOWN, 1, 0, 1, 50002},  {VK_RIGHT, 1, 0, 1, 50003},
        {VK_NUMPAD1, 0, 0, 1, 0x5300}, {VK_NUMPAD6, 0, 0, 1, 0x5800}, {VK_NUMPAD8, 0, 0, 1, 0x5B00},
        {VK_A, 0, 1, 3, 'a'},
        {VK_A, 0, 0, 0, 'a'},
        {VK_A, 1, 0, 0, 'A'},
    };
    for (const auto& c : cases) {
        g_keys.clear();
        MACIBM_handlekey_with(c.vk, c.shift, c.control);
        ASSERT_EQ(g_keys.size(), 1u) << "vk " << c.vk;
        EXPECT_EQ(g_keys[0].first, c.kind) << "vk " << c.vk;
        EXPECT_EQ(g_keys[0].second, c.key) << "vk " << c.vk;
    }
    // keypad 7 is no special key
    g_keys.clear();
    MACIBM_handlekey_with(VK_NUMPAD7, 0, 0);
    ASSERT_EQ(g_keys.size(), 1u);
    EXPECT_EQ(g_keys[0].first, 0);
}

TEST_F(EditorShell, FunctionKeysDoNothingOutsideTheAircraftEditor)
{
    for (int32_t prog : {MNW_TERRAFORGE, MNW_METEOFORGE, MNW_CAMBERFORGE}) {
        mnw_program = prog;
        g_keys.clear();
        g_fkeys.clear();
        for (int32_t vk = VK_F1; vk <= VK_F1 + 11; ++vk) MACIBM_handlekey_with(vk, 0, 0);
        EXPECT_TRUE(g_keys.empty()) << "program " << prog;
        EXPECT_TRUE(g_fkeys.empty()) << "program " << prog;
    }
    mnw_program = MNW_FRAMEFORGE;
    g_fkeys.clear();
    MACIBM_handlekey_with(VK_F1, 0, 0);
    EXPECT_EQ(g_fkeys, std::vector<int32_t>{50});
    mnw_program = MNW_CAMBERFORGE;
}

TEST_F(EditorShell, AMenuStartsANewColumnOnlyBelowY15)
{
    // a long first menu: the simulator starts its next column below y 45
    auto lowest_of_first_column = [](int32_t prog) {
        mnw_program = prog;
        MACIBM_create_menu(0, 0, "Long");
        for (int i = 0; i < 70; ++i) MACIBM_append_menu(0, i, 900 + i, "Item", 0);
        float lowest = 9999;
        for (int i = 0; i < 70; ++i)
            if (mnw.itemx1[0][i] == mnw.itemx1[0][0]) lowest = std::min(lowest, mnw.itemy1[0][i]);
        return lowest;
    };
    const float sim = lowest_of_first_column(MNW_AVIMBER);
    const float editor = lowest_of_first_column(MNW_CAMBERFORGE);
    EXPECT_LT(editor, 15.0f);
    EXPECT_GE(sim, 15.0f);
    EXPECT_LT(sim, 45.0f);
    // the program's own menus again
    MACIBM_setupforlang(0);
}

// ---------------------------------------------------------------- the save-changes question
// Each case runs in a child of its own that opens the window with a script
// of clicks (frames count from the first paint) and ends with the answer
// x 10, plus 1 when screen 0 is open after it. The question is screen 997,
// 300 x 125 at (362, 322): its buttons at (80, 60), (80, 25) and (220, 25)
// of it are at (442, 382), (442, 347) and (582, 347) of the design space.

namespace {

[[noreturn]] void ask_with_script(const char* script, const std::string& name, int32_t allow_cancel)
{
    const std::string path = testing::TempDir() + "nuke_script.txt";
    if (FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs(script, f);
        std::fclose(f);
    }
    setenv("QUENMARK_SCRIPT", path.c_str(), 1);
    unsetenv("QUENMARK_AUTO_OK");
    mnw_program = MNW_CAMBERFORGE;
    if (!testkit::open_english_shell()) _exit(99);
    MACIBM_setupforlang(0);
    MACIBM_frame_reset();
    MACIBM_startwind(5, "test");  // whatever screen was open before
    const int32_t answer = MACIBM_nuke_alert(name.c_str(), allow_cancel);
    _exit(answer * 10 + (mnw.top_win == 0 ? 1 : 0));
}

}  // namespace

TEST(EditorNukeDeathTest, EachButtonAnswersAndLeavesTheMainScreen)
{
    if (!plat_display_available()) GTEST_SKIP() << "no display";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ask_with_script("3 click 442 382\n", "wing.afl", 1), testing::ExitedWithCode(11), "") << "save";
    EXPECT_EXIT(ask_with_script("3 click 442 347\n", "wing.afl", 1), testing::ExitedWithCode(21), "") << "don't save";
    EXPECT_EXIT(ask_with_script("3 click 582 347\n", "wing.afl", 1), testing::ExitedWithCode(31), "") << "cancel";
    // without a cancel button its place does nothing; the next click answers
    EXPECT_EXIT(ask_with_script("3 click 582 347\n8 click 442 347\n", "wing.afl", 0), testing::ExitedWithCode(21), "");
    // a very long name does not end the program
    EXPECT_EXIT(ask_with_script("3 click 442 382\n", std::string(600, 'n'), 1), testing::ExitedWithCode(11), "");
}
