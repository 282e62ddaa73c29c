// The companion programs' shell in one process: the frame, screens, menus
// and keys of the editor variant, on the test display.
//
// Own test program: its recorders replace APPLICATION_update, APPLICATION_handlekey,
// APPLICATION_handlemenu and function_key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <GL/gl.h>

#include "KQ_BITMAP.h"
#include "KQ_GRAPH.h"
#include "KQ_PARTS.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "testkit.h"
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
        NEED_WINDOW(testkit::open_english_shell());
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
    // The display may send an exposure at any time: a stretch of frames is
    // taken as quiet once no paint came in it. Whatever happens, the program
    // never runs before a paint has been taken.
    bool quiet = false;
    for (int tries = 0; tries < 50 && !quiet; ++tries) {
        MACIBM_frame_reset();
        g_updates = 0;
        for (int k = 0; k < 3; ++k) {
            MACIBM_event_proc();
            if (have_done_first_update == 0) {
                EXPECT_EQ(g_updates, 0) << "before the first paint a frame only pumps";
            }
        }
        quiet = have_done_first_update == 0;
    }
    ASSERT_TRUE(quiet) << "the display kept sending paints";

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
    const std::pair<int32_t, int32_t> programs[] = {{MNW_AVIMBER, 108},    {MNW_FRAMEFORGE, 105},
                                                     {MNW_TERRAFORGE, 104}, {MNW_METEOFORGE, 102},
                                                     {MNW_CAMBERFORGE, 107}};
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
    const std::string path = testkit::here("nuke_script.txt");
    if (FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs(script, f);
        std::fclose(f);
    }
    setenv("QUENMARK_SCRIPT", path.c_str(), 1);
    unsetenv("QUENMARK_AUTO_OK");
    mnw_program = MNW_CAMBERFORGE;
    if (!testkit::open_english_shell()) {
        std::fprintf(stderr, "%s\n", testkit::window_failure().c_str());
        _exit(99);
    }
    MACIBM_setupforlang(0);
    MACIBM_frame_reset();
    MACIBM_startwind(5, "test");  // whatever screen was open before
    const int32_t answer = MACIBM_nuke_alert(name.c_str(), allow_cancel);
    _exit(answer * 10 + (mnw.top_win == 0 ? 1 : 0));
}

}  // namespace

TEST(EditorNukeDeathTest, EachButtonAnswersAndLeavesTheMainScreen)
{
    if (!testkit::have_display()) GTEST_SKIP() << "no display";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ask_with_script("3 click 442 382\n", "wing.afl", 1), testing::ExitedWithCode(11), "") << "save";
    EXPECT_EXIT(ask_with_script("3 click 442 347\n", "wing.afl", 1), testing::ExitedWithCode(21), "") << "don't save";
    EXPECT_EXIT(ask_with_script("3 click 582 347\n", "wing.afl", 1), testing::ExitedWithCode(31), "") << "cancel";
    // without a cancel button its place does nothing; the next click answers
    EXPECT_EXIT(ask_with_script("3 click 582 347\n8 click 442 347\n", "wing.afl", 0), testing::ExitedWithCode(21), "");
    // Escape is Cancel (a later click would answer otherwise); without a
    // cancel button it answers nothing
    EXPECT_EXIT(ask_with_script("3 key ESCAPE\n20 click 442 347\n", "wing.afl", 1), testing::ExitedWithCode(31), "")
        << "Escape";
    EXPECT_EXIT(ask_with_script("3 key ESCAPE\n8 click 442 382\n", "wing.afl", 0), testing::ExitedWithCode(11), "");
    // a very long name does not end the program
    EXPECT_EXIT(ask_with_script("3 click 442 382\n", std::string(600, 'n'), 1), testing::ExitedWithCode(11), "");
}

// ---------------------------------------------------------------- widgets and drawing

namespace {

// A 24-bit bitmap of w x h whose pixel (x, y) from the bottom left is
// (x mod 256, y mod 256, 77), in the test's folder.
std::string write_test_bmp(const std::string& name, int w, int h)
{
    const std::string path = testkit::here(name + ".bmp");
    EXPECT_TRUE(testkit::write_pattern_bmp(path, w, h)) << path;
    return path;
}

std::vector<unsigned char> texels(int index, int* w, int* h)
{
    glBindTexture(GL_TEXTURE_2D, GLuint(index));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, h);
    std::vector<unsigned char> out(size_t(*w) * size_t(*h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    OGL_bindtex(-1, 1);
    return out;
}

float g_dx_use[2000], g_dy_use[2000], g_dx_tot[2000], g_dy_tot[2000];

}  // namespace

TEST_F(EditorShell, CharacterCellsStepThroughTheDisplayCode)
{
    const float x = 100, y = 100;
    struct { const char* before; int cell; float my; const char* after; } cases[] = {
        {"Z", 0, y, "-"},         // 36 + 1
        {"-", 0, y, " "},         // 37 + 1 wraps to the blank
        {" ", 0, y + 5, "-"},     // 0 - 1 wraps to the hyphen
        {"a", 0, y + 3, "9"},     // A is 11; at the middle steps back
        {"AB", 1, y - 18, "AC"},  // the lowest point of the cell
        {"AB", 1, y + 24, "AA"},  // the highest
        {"7", 2, y, "7 0"},       // past the end: blanks up to the cell
    };
    for (const auto& c : cases) {
        char text[8] = {0};
        C_to_C(c.before, text);
        mnw.mx = x + 10.0f * float(c.cell) + 5.0f;
        mnw.my = c.my;
        mnw.mouse_clicked = 1;
        EXPECT_EQ(BTN_chars(0, x, y, text, 3, "Code", "help"), 1) << c.before;
        EXPECT_STREQ(text, c.after) << c.before;
    }
    // the help shows over the characters; outside the cells nothing changes
    char text[8] = "AB";
    mnw.mouse_clicked = 1;
    mnw.mx = x + 35.0f;
    mnw.my = y;
    mnw.help_message[0] = 0;
    EXPECT_EQ(BTN_chars(0, x, y, text, 3, "Code", "help"), 0);
    EXPECT_STREQ(text, "AB");
    mnw.mouse_clicked = 0;
    mnw.mx = x + 5.0f;
    EXPECT_EQ(BTN_chars(0, x, y, text, 3, "Code", "the help"), 0);
    EXPECT_STREQ(mnw.help_message, "the help");
    mnw.mouse_clicked = 0;
}

TEST_F(EditorShell, EditorTexturesArePaddedToPowersOfTwoAndRecorded)
{
    mnw_program = MNW_FRAMEFORGE;
    OGL_texbmp_sizes(g_dx_use, g_dy_use, g_dx_tot, g_dy_tot, 2000);
    write_test_bmp("pad300x200", 300, 200);
    // the bitmap folder is the test's for a while
    char keep_bmp_path[MNW_PATH_LEN];
    C_to_C(bmp_path, keep_bmp_path);
    C_to_C(testkit::here("").c_str(), bmp_path);
    mnw.tres = 4;  // full texture resolution: the simulator's loader keeps the size too
    // slot 339 is the simulator's: a picture of power-of-two sides as it is
    write_test_bmp("pow256x128", 256, 128);
    struct { int slot; const char* name; int w, h; bool recorded; } cases[] = {
        {400, "pad300x200", 512, 256, true}, {345, "pad300x200", 512, 256, true},
        {340, "pad300x200", 512, 256, true}, {999, "pad300x200", 512, 256, true},
        {339, "pow256x128", 256, 128, false},
    };
    for (const auto& c : cases) {
        int dx = 0, dy = 0;
        ASSERT_EQ(OGL_texbmp(BMP_MAKE_TEXTURE, c.slot, BMP_RGB_LINEAR, c.name, &dx, &dy), 1) << c.slot;
        EXPECT_EQ(dx, c.w) << c.slot;
        EXPECT_EQ(dy, c.h) << c.slot;
        if (c.slot < 2000) {
            EXPECT_EQ(g_dx_use[c.slot], c.recorded ? 300.0f : 0.0f) << c.slot;
            EXPECT_EQ(g_dy_use[c.slot], c.recorded ? 200.0f : 0.0f) << c.slot;
            EXPECT_EQ(g_dx_tot[c.slot], c.recorded ? 512.0f : 0.0f) << c.slot;
            EXPECT_EQ(g_dy_tot[c.slot], c.recorded ? 256.0f : 0.0f) << c.slot;
        }
        int tw = 0, th = 0;
        const std::vector<unsigned char> t = texels(c.slot, &tw, &th);
        EXPECT_EQ(tw, c.w) << c.slot;
        EXPECT_EQ(th, c.h) << c.slot;
        if (tw != c.w || th != c.h) continue;
        // the picture in the corner, texel for pixel; nothing beside it
        for (int yy : {0, 1, 127})
            for (int xx : {0, 7, 255}) {
                const unsigned char* p = &t[(size_t(yy) * size_t(tw) + size_t(xx)) * 4];
                EXPECT_EQ(p[0], xx % 256) << c.slot << " " << xx << "," << yy;
                EXPECT_EQ(p[1], yy % 256) << c.slot << " " << xx << "," << yy;
                EXPECT_EQ(p[2], 77) << c.slot;
            }
        if (c.recorded) {
            EXPECT_EQ(t[(size_t(10) * 512 + 300) * 4 + 2], 0) << c.slot << ": right of the picture";
            EXPECT_EQ(t[(size_t(200) * 512 + 10) * 4 + 2], 0) << c.slot << ": above the picture";
        }
    }
    OGL_texbmp_sizes(nullptr, nullptr, nullptr, nullptr, 0);
    C_to_C(keep_bmp_path, bmp_path);
    mnw_program = MNW_CAMBERFORGE;
}

TEST_F(EditorShell, BackgroundTilesAreTheImagesBlocks)
{
    for (size_t p = 0; p < size_t(1024) * 768; ++p) {
        const size_t x = p % 1024, y = p / 1024;
        unsigned char* d = scratch_array + p * 4;
        d[0] = (unsigned char)(x / 4);
        d[1] = (unsigned char)(y / 3);
        d[2] = (unsigned char)((x + y) % 256);
        d[3] = 255;
    }
    MACIBM_update_back_texes();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i) {
            int w = 0, h = 0;
            const std::vector<unsigned char> t = texels(311 + 4 * j + i, &w, &h);
            ASSERT_EQ(w, 256);
            ASSERT_EQ(h, 256);
            int wrong = 0;
            for (int r = 0; r < 256; ++r)
                for (int c = 0; c < 256; ++c) {
                    const size_t x = size_t(256 * i + c), y = size_t(256 * j + r);
                    const unsigned char* p = &t[(size_t(r) * 256 + size_t(c)) * 4];
                    wrong += (p[0] != (unsigned char)(x / 4) || p[1] != (unsigned char)(y / 3) ||
                              p[2] != (unsigned char)((x + y) % 256)) ? 1 : 0;
                }
            EXPECT_EQ(wrong, 0) << "tile " << i << "," << j;
        }
    MACIBM_startwind(0, "test");
}

TEST_F(EditorShell, FontsColoursAndPartsIgnoreTheSimulatorsConditions)
{
    set.cockpit_lights_on = 1;
    mnw.tres = 3;
    EXPECT_EQ(near_tex(), 302);
    EXPECT_EQ(lin_tex(), 304);
    mnw_program = MNW_AVIMBER;
    EXPECT_EQ(near_tex(), 303);
    EXPECT_EQ(lin_tex(), 305);
    mnw_program = MNW_CAMBERFORGE;
    set.cockpit_lights_on = 0;

    // no G-load dimming; the manual lighting still tints
    rgb_gload = 0.5f;
    r_manual_lighting = 0.5f;
    OGL_setcolorRGBA(0.8f, 0.6f, 0.4f, 1.0f, 0);
    GLfloat c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    EXPECT_NEAR(c[0], 0.4f, 1e-3);
    EXPECT_NEAR(c[1], 0.6f, 1e-3);
    OGL_setcolorRGBA(0.8f, 0.6f, 0.4f, 1.0f, 1);
    glGetFloatv(GL_CURRENT_COLOR, c);
    EXPECT_NEAR(c[0], 0.8f, 1e-3);
    rgb_gload = 1.0f;
    r_manual_lighting = 1.0f;

    // a part that has come off is still there in an editor
    std::memset(&pln[0], 0, sizeof pln[0]);
    pln[0].num_engines = 1;
    flt[0].fail_stat[51] = 6;
    EXPECT_EQ(have_this_part(0, 0, 0), 1);
    mnw_program = MNW_AVIMBER;
    EXPECT_EQ(have_this_part(0, 0, 0), 0);
    mnw_program = MNW_CAMBERFORGE;
    flt[0].fail_stat[51] = 0;
}

namespace {

[[noreturn]] void load_wide_bitmap()
{
    setenv("QUENMARK_AUTO_OK", "1", 1);  // the alert's OK
    mnw_program = MNW_FRAMEFORGE;
    if (!testkit::open_english_shell()) {
        std::fprintf(stderr, "%s\n", testkit::window_failure().c_str());
        _exit(99);
    }
    OGL_texbmp_sizes(g_dx_use, g_dy_use, g_dx_tot, g_dy_tot, 2000);
    write_test_bmp("wide1100", 1100, 4);
    C_to_C(testkit::here("").c_str(), bmp_path);
    int dx = 0, dy = 0;
    OGL_texbmp(BMP_MAKE_TEXTURE, 400, BMP_RGB_LINEAR, "wide1100", &dx, &dy);
    _exit(0);
}

}  // namespace

TEST(EditorTextureDeathTest, APictureWiderThan1024EndsTheProgram)
{
    if (!testkit::have_display()) GTEST_SKIP() << "no display";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(load_wide_bitmap(), testing::ExitedWithCode(1), "");
    EXPECT_NE(testkit::get_file("Error.out").find("OGL_texbmp data out of bounds!\n"), std::string::npos);
}
