// Menus: the menu file, the layout of titles and items, opening, closing and
// picking with the mouse, and the menu bar drawn in a real window from the
// data kit's menu file with the picture read back.
//
// Own test program: its recorders replace APPLICATION_handlemenu and the plugin menu hooks.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KQ_BITMAP.h"
#include "KQ_FILE.h"
#include "KQ_GRAPH.h"
#include "KQ_NET.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "shellkit.h"
#include "testkit.h"

using namespace testkit;

// The plugin manager and the application, replaced here to watch the
// shell hand them the picked codes.
namespace {
std::vector<int32_t> g_offered;      // codes offered to the plugin manager
std::vector<int32_t> g_run;          // codes the application ran
int32_t g_plugin_takes = -1;         // a code the plugin manager keeps for itself
int32_t g_disabled_item = -1;        // an item the plugin manager reports disabled
}  // namespace

int32_t ZQPHandleMenu(int32_t code)
{
    g_offered.push_back(code);
    return code == g_plugin_takes ? 0 : 1;
}
// As in a program: the quit command (which a close request runs) ends it.
void APPLICATION_handlemenu(int32_t item)
{
    g_run.push_back(item);
    if (item == MACIBM_quit_code()) gdone = 1;
}
int32_t ZQPMenuItemEnabled(int32_t menu, int32_t item)
{
    (void)menu;
    return item == g_disabled_item ? 0 : 1;
}

namespace {

std::string cwd()
{
    char b[4096];
    return getcwd(b, sizeof b) ? std::string(b) + "/" : std::string("./");
}

// A menu file of the given body in a language folder of its own; men_path
// then points at it.
void menu_fixture(const std::string& body, const char* lang_folder = "english")
{
    const std::string root = cwd() + "menu_fixture/";
    mkdir(root.c_str(), 0755);
    mkdir((root + lang_folder).c_str(), 0755);
    std::ofstream f(root + lang_folder + "/Avimber.txt", std::ios::binary | std::ios::trunc);
    f << "I\n1 version\nmenus for the test\n" << body;
    f.close();
    C_to_C(root.c_str(), men_path);
}

void reset_shell()
{
    std::memset(&mnw, 0, sizeof mnw);
    init_mnw_defaults();
    mnw.lang = 0;
    mnw.menu_up = -1;
    g_offered.clear();
    g_run.clear();
    g_plugin_takes = -1;
    g_disabled_item = -1;
}

// A press of the mouse at (x, y) of the design space while flying.
void click(float x, float y)
{
    plat_event ev{};
    ev.type = PLAT_EV_MOUSEDOWN;
    ev.x = int(x);
    ev.y = int(y);
    ev.design = 1;
    IBM_handlewin(ev);
    ev.type = PLAT_EV_MOUSEUP;
    IBM_handlewin(ev);
}

// The suites of this file. The script of the window test is in place before
// the first frame of the process: frames count from the first paint. Frame
// 2 clicks the title "View" of the data kit's menus, frame 4 its first item.
class MenusFile : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::ofstream f("menu_script.txt", std::ios::trunc);
        f << "2 click 399 760\n3 shot menu_open.bmp\n4 click 400 744\n6 shot menu_closed.bmp\n7 quit\n";
        f.close();
        setenv("QUENMARK_SCRIPT", "menu_script.txt", 1);
    }
    static void TearDownTestSuite() { unsetenv("QUENMARK_SCRIPT"); }
};

class Menus : public MenusFile {
protected:
    void SetUp() override { reset_shell(); }
};
using MenusDeathTest = Menus;

}  // namespace

// ---------------------------------------------------------------- layout

TEST_F(Menus, TitlesGoOntoTheBarInTheirOrder)
{
    mnw.yoff = 51.2f;
    MACIBM_create_menu(0, 0, "File");
    MACIBM_create_menu(1, -5, "Location");
    EXPECT_EQ(mnw.menu_prnt[0], -1);
    EXPECT_EQ(mnw.menu_prnt[1], -1);
    EXPECT_FLOAT_EQ(mnw.menux1[0], 12.0f);
    EXPECT_FLOAT_EQ(mnw.menux2[0], 12.0f + 4 * 7);
    EXPECT_FLOAT_EQ(mnw.menux1[1], 12.0f + 4 * 7 + 12);
    EXPECT_FLOAT_EQ(mnw.menux2[1], 12.0f + 4 * 7 + 12 + 8 * 7);
    EXPECT_FLOAT_EQ(mnw.menuy1[1], 750.0f + 51.2f);
    EXPECT_FLOAT_EQ(mnw.menuy2[1], 768.0f + 51.2f);
    // creating menu 0 again starts the bar over
    MACIBM_create_menu(0, 0, "Go");
    EXPECT_FLOAT_EQ(mnw.menux1[0], 12.0f);
}

TEST_F(Menus, ALongMenuOnTheBarWrapsIntoASecondColumn)
{
    MACIBM_create_menu(0, 0, "Airports");
    for (int i = 0; i < 61; ++i) MACIBM_append_menu(0, i, 800 + i, ("Airport " + std::to_string(i)).c_str(), 0);
    const float W = float(std::strlen("Airport 10")) * 7 + 35;
    EXPECT_FLOAT_EQ(mnw.itemy2[0][0], 750.0f);
    EXPECT_FLOAT_EQ(mnw.itemy1[0][0], 738.0f);
    EXPECT_FLOAT_EQ(mnw.itemx2[0][0] - mnw.itemx1[0][0], W);
    for (int i = 0; i <= 58; ++i) {
        EXPECT_FLOAT_EQ(mnw.itemy2[0][i], 750.0f - 12.0f * float(i)) << i;
        EXPECT_FLOAT_EQ(mnw.itemx1[0][i], 12.0f) << i;
    }
    EXPECT_FLOAT_EQ(mnw.itemx1[0][59], 12.0f + W) << "item 59 would start at 42";
    EXPECT_FLOAT_EQ(mnw.itemy1[0][59], 738.0f);
    EXPECT_FLOAT_EQ(mnw.itemy2[0][59], 750.0f);
    EXPECT_FLOAT_EQ(mnw.itemx1[0][60], 12.0f + W);
    EXPECT_FLOAT_EQ(mnw.itemy2[0][60], 738.0f);
    EXPECT_FLOAT_EQ(mnw.itemy1[0][60], 726.0f);
}

TEST_F(Menus, MenusFromTwentyOnWrapOnlyBelowFifteen)
{
    for (int m : {19, 20}) {
        MACIBM_create_menu(m, -1, "M");
        for (int i = 0; i < 63; ++i) MACIBM_append_menu(m, i, i, "x", 0);
    }
    // item 59's upper edge lies at 42, item 62's at 6
    EXPECT_NE(mnw.itemx1[19][59], mnw.itemx1[19][0]);
    EXPECT_EQ(mnw.itemx1[20][59], mnw.itemx1[20][0]);
    EXPECT_FLOAT_EQ(mnw.itemy2[20][61], 750.0f - 12.0f * 61);
    EXPECT_NE(mnw.itemx1[20][62], mnw.itemx1[20][0]) << "upper edge 6 is below 15";
}

TEST_F(Menus, SeparatorsTakeTwoUnitsAndHiddenItemsNone)
{
    MACIBM_create_menu(0, 0, "File");
    const char* items[] = {"Open", "-", "=", "Quit"};
    for (int i = 0; i < 4; ++i) MACIBM_append_menu(0, i, 100 + i, items[i], 0);
    struct { int item; float y1, y2; } rows[] = {{0, 738, 750}, {1, 736, 738}, {2, 736, 736}, {3, 724, 736}};
    for (auto& r : rows) {
        EXPECT_FLOAT_EQ(mnw.itemy1[0][r.item], r.y1) << r.item;
        EXPECT_FLOAT_EQ(mnw.itemy2[0][r.item], r.y2) << r.item;
    }
    // the width is that of the longest text with text
    EXPECT_FLOAT_EQ(mnw.itemx2[0][1] - mnw.itemx1[0][1], 4 * 7 + 35);
}

TEST_F(Menus, ASubmenuStartsLevelWithTheItemItHangsFrom)
{
    MACIBM_create_menu(0, 0, "Location");
    MACIBM_append_menu(0, 0, 208, "Select Airport", 0);
    MACIBM_append_menu(0, 1, 99, "Special Starts", 0);
    MACIBM_create_menu(1, 1, "Special Starts");
    EXPECT_EQ(mnw.menu_prnt[1], 0);
    EXPECT_FLOAT_EQ(mnw.menux1[1], mnw.itemx1[0][1]);
    EXPECT_FLOAT_EQ(mnw.menuy1[1], mnw.itemy1[0][1]);
    EXPECT_FLOAT_EQ(mnw.menuy2[1], mnw.itemy2[0][1]);
    MACIBM_append_menu(1, 0, 1400, "Grass Strip", 0);
    MACIBM_append_menu(1, 1, 1401, "Dirt Strip", 0);
    EXPECT_FLOAT_EQ(mnw.itemy1[1][0], mnw.itemy1[0][1]);
    EXPECT_FLOAT_EQ(mnw.itemy2[1][0], mnw.itemy2[0][1]);
    EXPECT_FLOAT_EQ(mnw.itemx1[1][0], mnw.itemx1[0][1]);
    EXPECT_FLOAT_EQ(mnw.itemy2[1][1], mnw.itemy1[0][1]);
}

TEST_F(Menus, KoreanTextsCountTwoBytesAsOneCharacter)
{
    mnw.lang = 5;
    // glyphs from 98 on are the Korean face's; 1 to 97 are plain ASCII
    // characters, which take the Latin font's 7 units ('M' is glyph 47)
    menu_fixture("0 201 202\n"                 // a title of two characters
                 "700 203 204 205\n"          // an item of three
                 "700 Seoul\n"                 // letters are read as codes too
                 "\n"
                 "0 047 201\n"                 // a Latin letter and a syllable
                 "700 203\n"
                 "\n",
                 "korean");
    MACIBM_read_menus("Avimber.txt");
    EXPECT_EQ(std::strlen(mnw.menu_name[0]), 4u);
    EXPECT_FLOAT_EQ(mnw.menux2[0] - mnw.menux1[0], 2 * 14);
    EXPECT_FLOAT_EQ(mnw.menux2[1] - mnw.menux1[1], 7 + 14);
    EXPECT_EQ(mnw.is_korean[0][0], 1);
    EXPECT_EQ(std::strlen(mnw.item_name[0][0]), 6u);
    EXPECT_FLOAT_EQ(mnw.itemy2[0][0] - mnw.itemy1[0][0], 13.0f);
    // a name appended with is_name keeps plain letters
    MACIBM_append_menu(0, 2, 800, "Seoul Intl", 1);
    EXPECT_EQ(mnw.is_korean[0][2], 0);
    EXPECT_FLOAT_EQ(mnw.itemy2[0][2] - mnw.itemy1[0][2], 12.0f) << "laid out with the last item's rows";
}

// ---------------------------------------------------------------- the menu file

TEST_F(Menus, MenuFileBlocksBecomeMenusAndItems)
{
    menu_fixture("0 File\n"
                 "100 Open Aircraft...\n"
                 "0 -\n"
                 "314 Weapons\n"
                 "108 Quit\n"
                 "\n"
                 "   0\tView\n"
                 "600   Forward\n"
                 "634 Track\n"
                 "635 Follow\n"
                 "99 More\n"
                 "9\n"
                 "\n"
                 "103 More Views\n"
                 "617 Chase\n"
                 "\n"
                 "\n"
                 "0 Ignored\n"
                 "1 never read\n");
    MACIBM_read_menus("Avimber.txt");
    EXPECT_STREQ(mnw.menu_name[0], "File");
    EXPECT_STREQ(mnw.item_name[0][0], "Open Aircraft...");
    EXPECT_EQ(mnw.item_code[0][0], 100);
    EXPECT_STREQ(mnw.item_name[0][1], "-");
    EXPECT_STREQ(mnw.item_name[0][2], "=") << "314 is always hidden";
    EXPECT_EQ(mnw.item_code[0][3], 108);
    EXPECT_STREQ(mnw.menu_name[1], "View") << "leading blanks and tabs are skipped";
    EXPECT_STREQ(mnw.item_name[1][0], "Forward");
    EXPECT_STREQ(mnw.item_name[1][1], "=");
    EXPECT_STREQ(mnw.item_name[1][2], "=");
    EXPECT_EQ(mnw.item_code[1][4], 9);
    EXPECT_STREQ(mnw.item_name[1][4], "") << "a line without a blank is all number";
    EXPECT_EQ(mnw.menu_prnt[2], 1);
    EXPECT_STREQ(mnw.item_name[2][0], "Chase");
    EXPECT_STREQ(mnw.menu_name[3], "") << "an empty title line ends the menus";
}

TEST_F(Menus, ReadingAnotherFileRemovesEveryMenuOfTheFirst)
{
    menu_fixture("0 File\n108 Quit\n\n0 View\n600 Forward\n\n");
    MACIBM_read_menus("Avimber.txt");
    MACIBM_create_menu(320, 0, "Plugin");
    MACIBM_append_menu(320, 0, 32000, "Plugin item", 0);
    mnw.menu_up = 320;
    menu_fixture("0 Datei\n108 Beenden\n\n");
    MACIBM_read_menus("Avimber.txt");
    EXPECT_STREQ(mnw.menu_name[0], "Datei");
    EXPECT_STREQ(mnw.menu_name[1], "");
    EXPECT_STREQ(mnw.item_name[1][0], "");
    EXPECT_STREQ(mnw.menu_name[320], "");
    EXPECT_STREQ(mnw.item_name[320][0], "");
    EXPECT_EQ(mnw.menu_prnt[320], -1);
    EXPECT_FLOAT_EQ(mnw.itemx1[320][0], -9999.0f);
    EXPECT_EQ(mnw.menu_up, -1);
}

TEST_F(Menus, TheDataKitMenuFileLeavesTheLoadersMenusInPlace)
{
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:menus:", men_path);
    MACIBM_read_menus("Avimber.txt");
    int defined = 0;
    for (int m = 0; m < MNW_MENU_DIM; ++m) defined += mnw.menu_name[m][0] ? 1 : 0;
    EXPECT_LT(defined, 20) << "menus from 20 on belong to the scenery loader and plugins";
    // the region's airports, runways and navaids go into these, under items
    // the loader does not touch
    for (int m : {5, 8, 9, 10, 11, 12, 13}) {
        EXPECT_TRUE(mnw.menu_name[m][0]) << m;
        EXPECT_GE(mnw.menu_prnt[m], 0) << m;
        EXPECT_STREQ(mnw.item_name[m][0], "") << m;
    }
    // every code the file uses is one the commands know or an opener
    for (int m = 0; m < MNW_MENU_DIM; ++m) {
        for (int i = 0; i < MNW_ITEM_DIM; ++i) {
            const char* t = mnw.item_name[m][i];
            if (!t[0] || !std::strcmp(t, "-") || !std::strcmp(t, "=")) continue;
            const int c = mnw.item_code[m][i];
            EXPECT_TRUE(c != 314 && c != 634 && c != 635) << t;
            EXPECT_TRUE(c == 99 || c <= 1 || (c >= 100 && c < 2000)) << t << " " << c;
        }
    }
}

TEST_F(MenusDeathTest, BadMenuFilesEndTheProgramWithTheirAlert)
{
    std::string big;
    for (int m = 0; m < 421; ++m) big += "0 M\n\n";
    std::string many_items = "0 Long\n";
    for (int i = 0; i < 101; ++i) many_items += "1 x\n";
    struct { const char* what; std::string body; std::vector<std::string> log; } cases[] = {
        {"title too long", "0 " + std::string(40, 'T') + "\n\n",
         {"menu name too long in MACIBM_create_menu!", "", "", std::string(40, 'T')}},
        {"item too long", "0 File\n1 " + std::string(45, 'i') + "\n\n",
         {"Menu name too long in append_menu!", "", "", std::string(45, 'i')}},
        {"too many items", many_items, {"Item index out of range in append_menu!", "", "", "x"}},
        {"too many menus", big, {"Menu index out of range in append_menu!", "", "", "M"}},
        {"parent after it", "0 File\n1 Open\n\n300 Sub\n\n", {"Menu index out of range in append_menu!", "", "", "Sub"}},
        {"parent item missing", "0 File\n1 Open\n\n5 Sub\n\n", {"Menu index out of range in append_menu!", "", "", "Sub"}},
        {"not a number", "0 File\nopen Aircraft\n\n", {"File-scanning error!", "", "file:", ""}},
    };
    for (auto& c : cases) {
        menu_fixture(c.body);
        EXPECT_EXIT(MACIBM_read_menus("Avimber.txt"), testing::ExitedWithCode(1), "") << c.what;
        auto got = log_tail(4);
        ASSERT_EQ(got.size(), 4u) << c.what;
        if (c.log[0] == "File-scanning error!") {
            EXPECT_NE(got[3].find("english:Avimber.txt"), std::string::npos) << got[3];
            got[3] = "";
        }
        EXPECT_EQ(got, c.log) << c.what;
    }

    C_to_C((cwd() + "no_such_menus/").c_str(), men_path);
    EXPECT_EXIT(MACIBM_read_menus("Avimber.txt"), testing::ExitedWithCode(1), "Cannot open file!");
    auto got = log_tail(4);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], "Cannot open file!");
    EXPECT_NE(got[1].find("no_such_menus/english:Avimber.txt"), std::string::npos) << got[1];
    EXPECT_EQ(got[2], "Trash this copy and re-install Avimber.");
}

TEST_F(Menus, APluginSubmenuOfAMissingItemIsRefused)
{
    MACIBM_create_menu(0, 0, "Plugins");
    MACIBM_create_menu(320, 7, "Hangs from nothing");
    MACIBM_create_menu(321, 99 * 100 + 3, "Hangs from nothing either");
    MACIBM_create_menu(322, 1000 * 100, "Past the menus");
    for (int m : {320, 321, 322}) EXPECT_STREQ(mnw.menu_name[m], "") << m;
}

// ---------------------------------------------------------------- clicks

namespace {

// File (Open, -, =, Quit) and View (Forward, More -> submenu 2 (Chase)).
void two_menus()
{
    MACIBM_create_menu(0, 0, "File");
    const char* file_items[] = {"Open", "-", "=", "Quit"};
    const int32_t file_codes[] = {100, 0, 0, 108};
    for (int i = 0; i < 4; ++i) MACIBM_append_menu(0, i, file_codes[i], file_items[i], 0);
    MACIBM_create_menu(1, 0, "View");
    MACIBM_append_menu(1, 0, 600, "Forward", 0);
    MACIBM_append_menu(1, 1, 99, "More", 0);
    MACIBM_create_menu(2, 101, "More");
    MACIBM_append_menu(2, 0, 617, "Chase", 0);
    mnw.top_win = 0;
}

float mid(float a, float b) { return (a + b) / 2; }

}  // namespace

TEST_F(Menus, ATitleOpensAndClosesItsMenuAndAnItemRunsItsCode)
{
    two_menus();
    click(mid(mnw.menux1[0], mnw.menux2[0]), 760);
    EXPECT_EQ(mnw.menu_up, 0);
    EXPECT_FLOAT_EQ(m_x1, 12.0f);
    EXPECT_FLOAT_EQ(m_y1, 724.0f);
    EXPECT_FLOAT_EQ(m_x2, 12.0f + 4 * 7 + 35);
    EXPECT_FLOAT_EQ(m_y2, 750.0f);
    click(mid(mnw.menux1[0], mnw.menux2[0]), 760);
    EXPECT_EQ(mnw.menu_up, -1) << "the second click closes it";

    click(mid(mnw.menux1[0], mnw.menux2[0]), 760);
    click(20, mid(mnw.itemy1[0][3], mnw.itemy2[0][3]));
    EXPECT_EQ(g_offered, std::vector<int32_t>{108});
    EXPECT_EQ(g_run, std::vector<int32_t>{108});
    EXPECT_EQ(mnw.menu_up, -1);
    EXPECT_EQ(mnw.mouse_clicked, 0);
    EXPECT_EQ(mnw.now_dragging, 0);
}

TEST_F(Menus, BoxesIncludeTheirEdges)
{
    two_menus();
    struct { const char* what; float x, y; int32_t code; } cases[] = {
        {"left edge", 12, 744, 100},
        {"right edge", 12 + 4 * 7 + 35, 744, 100},
        {"top edge", 45, 750, 100},  // between the titles File and View
        {"shared edge belongs to the first item", 30, 738, 100},
        {"bottom edge of Quit", 30, 724, 108},
        {"left of the menu", 11, 744, -1},
        {"below the menu", 30, 723.5f, -1},
    };
    for (auto& c : cases) {
        g_run.clear();
        mnw.mx = mid(mnw.menux1[0], mnw.menux2[0]);
        mnw.my = 760;
        MACIBM_handleclick(0);
        ASSERT_EQ(mnw.menu_up, 0);
        mnw.mx = c.x;
        mnw.my = c.y;
        MACIBM_handleclick(0);
        EXPECT_EQ(g_run, c.code < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.code}) << c.what;
        EXPECT_EQ(mnw.menu_up, -1) << c.what;
    }
}

TEST_F(Menus, SeparatorsAndHiddenItemsAreNotPickedButDisabledItemsAre)
{
    two_menus();
    click(mid(mnw.menux1[0], mnw.menux2[0]), 760);
    click(30, 737);  // the separator
    EXPECT_TRUE(g_offered.empty());
    EXPECT_EQ(mnw.menu_up, -1) << "a press elsewhere closes the menu";

    g_disabled_item = 0;
    click(mid(mnw.menux1[0], mnw.menux2[0]), 760);
    click(30, 744);
    EXPECT_EQ(g_run, std::vector<int32_t>{100}) << "disabled items are only drawn grey";

    g_run.clear();
    g_plugin_takes = 100;
    click(mid(mnw.menux1[0], mnw.menux2[0]), 760);
    click(30, 744);
    EXPECT_EQ(g_offered.back(), 100);
    EXPECT_TRUE(g_run.empty()) << "a plugin took the command";
    EXPECT_EQ(mnw.menu_up, -1);
}

TEST_F(Menus, AnItemWithASubmenuOpensItAndTheSubmenuItemRuns)
{
    two_menus();
    click(mid(mnw.menux1[1], mnw.menux2[1]), 760);
    ASSERT_EQ(mnw.menu_up, 1);
    click(mid(mnw.itemx1[1][1], mnw.itemx2[1][1]), mid(mnw.itemy1[1][1], mnw.itemy2[1][1]));
    EXPECT_EQ(mnw.menu_up, 2);
    EXPECT_TRUE(g_offered.empty()) << "the item that holds a submenu runs nothing";
    click(mid(mnw.itemx1[2][0], mnw.itemx2[2][0]), mid(mnw.itemy1[2][0], mnw.itemy2[2][0]));
    EXPECT_EQ(g_run, std::vector<int32_t>{617});
}

TEST_F(Menus, OnAScreenOrWithoutFlyingTheMenusStayShut)
{
    two_menus();
    mnw.top_win = 6;
    click(mid(mnw.menux1[0], mnw.menux2[0]), 760);
    EXPECT_EQ(mnw.menu_up, -1);
    mnw.top_win = 996;
    click(mid(mnw.menux1[0], mnw.menux2[0]), 760);
    EXPECT_EQ(mnw.menu_up, -1);
}

TEST_F(Menus, AMenuOfHiddenItemsOpensAsABoxOfNoHeight)
{
    MACIBM_create_menu(0, 0, "Hidden");
    MACIBM_append_menu(0, 0, 314, "=", 0);
    MACIBM_append_menu(0, 1, 634, "=", 0);
    MACIBM_create_menu(1, 0, "Empty");
    mnw.top_win = 0;
    click(mid(mnw.menux1[0], mnw.menux2[0]), 760);
    EXPECT_FLOAT_EQ(m_y1, 750.0f);
    EXPECT_FLOAT_EQ(m_y2, 750.0f);
    click(mid(mnw.menux1[1], mnw.menux2[1]), 760);
    EXPECT_EQ(mnw.menu_up, 1);
    EXPECT_EQ(m_x1 + m_y1 + m_x2 + m_y2, 0.0f) << "no items: a box of zeros";
}

TEST_F(Menus, WindowPixelsBecomeDesignUnitsRelativeToTheScreen)
{
    mnw.xres = 1600;
    mnw.yres = 1024;
    MACIBM_design_space();
    mnw.win_x = 100;
    mnw.win_y = 50;
    plat_event ev{};
    ev.type = PLAT_EV_MOUSEMOVE;
    ev.x = 400;
    ev.y = 24;
    IBM_handlewin(ev);
    EXPECT_NEAR(mnw.mx, 400 / mnw.xy_scale - 100 - mnw.xoff, 1e-3);
    EXPECT_NEAR(mnw.my, (1024 - 24) / mnw.xy_scale - 50, 1e-3);
    EXPECT_EQ(mnw.mouse_clicked, 0);
    ev.type = PLAT_EV_MOUSEDOWN;
    IBM_handlewin(ev);
    EXPECT_EQ(mnw.mouse_clicked, 1);
    EXPECT_EQ(mnw.now_dragging, 1);
    ev.type = PLAT_EV_MOUSEUP;
    IBM_handlewin(ev);
    EXPECT_EQ(mnw.mouse_lifted, 1);
    EXPECT_EQ(mnw.now_dragging, 0);
}

TEST_F(Menus, SlidingAlongTheBarWithAMenuOpenSwitchesMenus)
{
    two_menus();
    click(mid(mnw.menux1[0], mnw.menux2[0]), 760);
    ASSERT_EQ(mnw.menu_up, 0);
    mnw.mx = mid(mnw.menux1[1], mnw.menux2[1]);
    mnw.my = 755;
    MACIBM_event_proc();
    EXPECT_EQ(mnw.menu_up, 1);
    // with no menu open, passing over the bar opens nothing
    mnw.menu_up = -1;
    mnw.mx = mid(mnw.menux1[0], mnw.menux2[0]);
    MACIBM_event_proc();
    EXPECT_EQ(mnw.menu_up, -1);
}

// ---------------------------------------------------------------- mouse flying

namespace {

// The shell and the records the click looks at as a start leaves them, the
// user's head-up display centred at (500, 400).
void mouse_flying_start()
{
    mnw_program = MNW_AVIMBER;
    mnw.top_win = 0;
    mnw.has_joy = mnw.eq_cirrusII_fun = mnw.eq_cirrusII_app = 0;
    pln[0].HUD_cntrx = 500.0f;
    pln[0].HUD_cntry = 400.0f;
    atc.menu_up = 0;
    std::memset(&net, 0, sizeof net);
}

}  // namespace

TEST_F(Menus, APressWithinAHundredUnitsOfTheHudCentreTogglesMouseFlying)
{
    mouse_flying_start();
    struct row {
        const char* where;
        float x, y;
        bool toggles;
    };
    const row rows[] = {
        {"centre", 500, 400, true},      {"left edge", 400, 400, true},    {"right edge", 600, 400, true},
        {"top edge", 500, 500, true},     {"bottom corner", 400, 300, true}, {"past the left", 399, 400, false},
        {"past the top", 500, 501, false}, {"past a corner", 601, 501, false},
    };
    for (const row& r : rows) {
        mnw.mouse_is_joy = 0;
        click(r.x, r.y);
        EXPECT_EQ(mnw.mouse_is_joy, r.toggles ? 1 : 0) << r.where;
        click(r.x, r.y);
        EXPECT_EQ(mnw.mouse_is_joy, 0) << r.where << ": a second press puts it down";
    }
    // Return closes no settings screen while flying and takes nothing up
    MACIBM_handleclick(1);
    EXPECT_EQ(mnw.mouse_is_joy, 0);
}

// A click does one thing: the press that closes an open menu, even at the
// head-up display's centre, neither takes the mouse up as the stick nor
// reaches what lies under it; and Return, wherever the pointer rests,
// opens no menu and picks no item.
TEST_F(Menus, APressThatClosesAMenuDoesNothingElseAndReturnOpensNone)
{
    two_menus();
    mouse_flying_start();
    mnw.mouse_is_joy = 0;
    click(mid(mnw.menux1[1], mnw.menux2[1]), 760);
    ASSERT_EQ(mnw.menu_up, 1);
    mnw.mx = 500;
    mnw.my = 400;
    mnw.mouse_clicked = 1;
    MACIBM_handleclick(0);
    EXPECT_EQ(mnw.menu_up, -1);
    EXPECT_EQ(mnw.mouse_is_joy, 0) << "the press that closed the menu took the mouse up";
    EXPECT_EQ(mnw.mouse_clicked, 0) << "the press that closed the menu goes on to what lies under it";
    // the next press there takes it up
    click(500, 400);
    EXPECT_EQ(mnw.mouse_is_joy, 1);
    click(500, 400);
    EXPECT_EQ(mnw.mouse_is_joy, 0);

    // Return with the pointer on a title, and on an item of the open menu
    g_run.clear();
    mnw.mx = mid(mnw.menux1[0], mnw.menux2[0]);
    mnw.my = 760;
    MACIBM_handleclick(1);
    EXPECT_EQ(mnw.menu_up, -1) << "Return opened the menu under the pointer";
    click(mid(mnw.menux1[0], mnw.menux2[0]), 760);
    ASSERT_EQ(mnw.menu_up, 0);
    mnw.mx = 20;
    mnw.my = mid(mnw.itemy1[0][3], mnw.itemy2[0][3]);
    MACIBM_handleclick(1);
    EXPECT_TRUE(g_run.empty()) << "Return picked the item under the pointer";
    EXPECT_EQ(mnw.menu_up, -1) << "Return closes the open menu";
}

TEST_F(Menus, MouseFlyingStaysDownOnScreensInTheControllersListInEditorsAndWithOtherControllers)
{
    struct row {
        const char* what;
        int32_t* field;
        int32_t value;
    };
    const row rows[] = {
        {"a settings screen", &mnw.top_win, 6},         {"an alert", &mnw.top_win, 996},
        {"the controllers' list", &atc.menu_up, 1},   {"Frameforge", &mnw_program, MNW_FRAMEFORGE},
        {"Camberforge", &mnw_program, MNW_CAMBERFORGE}, {"a joystick", &mnw.has_joy, 1},
        {"the console's functions", &mnw.eq_cirrusII_fun, 1}, {"the console's apps", &mnw.eq_cirrusII_app, 1},
        {"IP slot 6", &net.use_ip[6], 1},             {"IP slot 9", &net.use_ip[9], 1},
        {"raw stick from the network", &net.getting_rawjoy, 1},
        {"stability from the network", &net.getting_astab, 1},
        {"flight controls from the network", &net.getting_flightcon, 1},
    };
    for (const row& r : rows) {
        mouse_flying_start();
        mnw.mouse_is_joy = 0;
        *r.field = r.value;
        click(500, 400);
        EXPECT_EQ(mnw.mouse_is_joy, 0) << r.what;
    }
    // one that flies is put down by any press once another controller comes
    mouse_flying_start();
    mnw.mouse_is_joy = 1;
    mnw.has_joy = 1;
    click(50, 50);
    EXPECT_EQ(mnw.mouse_is_joy, 0) << "a joystick connected";
    // an IP slot below 6 changes nothing
    mouse_flying_start();
    mnw.mouse_is_joy = 0;
    net.use_ip[5] = 1;
    click(500, 400);
    EXPECT_EQ(mnw.mouse_is_joy, 1) << "IP slot 5";
    std::memset(&net, 0, sizeof net);
    atc.menu_up = 0;
}

// ---------------------------------------------------------------- the menus in a real window

namespace {

struct shot {
    std::string bytes;
    bool ok() const { return bytes.size() == 54u + 1024u * 768u * 3u; }
    // red, green, blue of design pixel (x, y), y from the bottom
    int r(int x, int y) const { return uint8_t(bytes[54 + (size_t(y) * 1024 + size_t(x)) * 3 + 2]); }
    int g(int x, int y) const { return uint8_t(bytes[54 + (size_t(y) * 1024 + size_t(x)) * 3 + 1]); }
    int b(int x, int y) const { return uint8_t(bytes[54 + (size_t(y) * 1024 + size_t(x)) * 3]); }
    bool is(int x, int y, int col) const
    {
        return std::abs(r(x, y) - int(std::lround(col_rgb[col][0] * 255))) <= 2 &&
               std::abs(g(x, y) - int(std::lround(col_rgb[col][1] * 255))) <= 2 &&
               std::abs(b(x, y) - int(std::lround(col_rgb[col][2] * 255))) <= 2;
    }
    int bright(int x1, int y1, int x2, int y2) const
    {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += r(x, y) > 150 && g(x, y) > 150 && b(x, y) > 150;
        return n;
    }
    int differing(const shot& o, int ox, int x1, int y1, int x2, int y2) const  // against o shifted down by ox
    {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += r(x, y) != o.r(x, y - ox) || g(x, y) != o.g(x, y - ox);
        return n;
    }
};

int find_item(int m, int code)
{
    for (int i = 0; i < MNW_ITEM_DIM; ++i)
        if (mnw.item_code[m][i] == code && mnw.item_name[m][i][0]) return i;
    return -1;
}

using MenuWindow = MenusFile;

}  // namespace

TEST_F(MenuWindow, TheDataKitMenuBarOpensByAClickAndHandsThePickedCodeOn)
{
    if (!testkit::have_display()) GTEST_SKIP() << "no display";
    reset_shell();
    mnw.setres = 0;
    ASSERT_TRUE(open_interface_window()) << window_failure();
    MACIBM_setupforlang(0);
    set.panel_see_thru = 1;  // its item is checked
    con.view_type = 0;       // no view item is checked
    mnw.top_win = 0;
    MACIBM_frame_reset();
    gdone = 0;
    for (int k = 0; k < 400 && !gdone; ++k) MACIBM_event_proc();
    ASSERT_TRUE(gdone) << "the script quits at frame 7";
    EXPECT_EQ(g_offered, std::vector<int32_t>{600});
    EXPECT_EQ(g_run, (std::vector<int32_t>{600, MACIBM_quit_code()}))
        << "the first item of View, then the quit command of the script's close request";
    EXPECT_EQ(mnw.menu_up, -1);

    const int v = 7;  // View
    ASSERT_STREQ(mnw.menu_name[v], "View");
    shot open{get_file("menu_open.bmp")}, closed{get_file("menu_closed.bmp")};
    ASSERT_TRUE(open.ok());
    ASSERT_TRUE(closed.ok());
    const int x1 = int(m_x1), x2 = int(m_x2), y1 = int(m_y1), y2 = int(m_y2);
    EXPECT_EQ(x1, 385);
    EXPECT_EQ(y2, 750);
    const int row1 = int(mnw.itemy1[v][1]) + 6;

    // the box, its bevel and the items
    EXPECT_TRUE(open.is(x2 - 3, row1, 38)) << open.r(x2 - 3, row1) << " " << open.g(x2 - 3, row1);
    // the left bevel shows where no check box covers it: beside the zoom items
    EXPECT_TRUE(open.is(x1, int(mnw.itemy1[v][find_item(v, 626)]) + 8, 37));
    EXPECT_TRUE(open.is(x2, (y1 + y2) / 2, 39));
    EXPECT_TRUE(open.is((x1 + x2) / 2, y1 - 1, 39));
    EXPECT_GT(open.bright(int(mnw.menux1[v]), 753, int(mnw.menux2[v]), 767), 5) << "the title on the bar";
    EXPECT_GT(open.bright(x1 + 18, row1 - 6, x1 + 150, row1 + 4), 5) << "the text of an item";
    EXPECT_GT(open.bright(12, 753, 40, 767), 5) << "another title on the bar";
    // every view item has a check box; the see-through panel also its mark
    const int forward = find_item(v, 600), smoke = find_item(v, 629), panel = find_item(v, 628);
    ASSERT_GE(forward, 0);
    EXPECT_FALSE(open.is(x1 + 8, int(mnw.itemy1[v][forward]) + 6, 38)) << "check box of a view item";
    const int ys = int(mnw.itemy1[v][smoke]) + 6, yp = int(mnw.itemy1[v][panel]) + 6;
    EXPECT_GT(open.differing(open, ys - yp, x1 + 1, yp - 5, x1 + 15, yp + 5), 0) << "check mark";
    // hidden items take no row: the box ends under the last shown item
    EXPECT_EQ(y1, int(mnw.itemy1[v][find_item(v, 631)]));

    // after the pick the menu is shut and the bar hidden (the mouse is below it)
    EXPECT_TRUE(closed.is(x2 - 3, row1, 24));
    EXPECT_EQ(closed.bright(0, 740, 1023, 767), 0);
    MACIBM_finishup();
}
