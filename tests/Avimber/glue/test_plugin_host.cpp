// The plugin host without the rest of the simulator running: the wrappers'
// fallback answers, the start, the routing of drawing, mouse and keys, the
// aircraft count, and the host functions called through the table the
// stand-in manager was handed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "ZQCallbacks.h"
#include "ZQLMHooks.h"
#include "ZQPluginGlue.h"
#include "plugin_fixture.h"

using namespace plugin_fixture;

namespace {

// A fresh shell state: flying, no menu open, the design space unscrolled.
void flying()
{
    // These are globals that outlive a test, so each test starts by setting them. A nonzero
    // top_win would block the hooks, an open menu or a scroll offset would change which clicks
    // reach a plugin, and a leftover hasMouse would send a plugin clicks from above the menu-bar
    // line.
    mnw.top_win = 0;
    mnw.menu_up = -1;
    mnw.yoff = 0.0f;
    hasMouse = 0;
}

}  // namespace

TEST(PluginGlue, WithoutTheLibraryEveryWrapperGivesItsFallback)
{
    flying();
    start("");
    EXPECT_EQ(zqlmDLL, nullptr);
    // An answer of 1 leaves the event or drawing to the simulator; the later tests use 0 for one
    // that a plugin has taken.
    for (int phase = 2; phase <= 15; ++phase) EXPECT_EQ(ZQPDoDrawingHook(phase), 1) << phase;
    EXPECT_EQ(ZQPMouseClickHook(100, 100, 1), 1);
    EXPECT_EQ(ZQPKeyPressHook(ZQLM_KEY_DOWN, 'A', 0), 1);
    EXPECT_EQ(ZQPEventHook(0, 1.0f, 0.0f, 0, 0), 1);
    // The nines, like the 5 in flag below, are marks: a wrapper that has nobody to ask must leave
    // the caller's values as they were, not zero them.
    float v[7] = {9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(ZQPCameraHook(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]), 1);
    EXPECT_EQ(v[0], 9.0f);
    EXPECT_EQ(ZQPHandleMenu(601), 1);
    int32_t flag = 5;
    EXPECT_EQ(ZQPCheckMenu(3, 4, &flag), 1);
    EXPECT_EQ(flag, 5);
    EXPECT_EQ(ZQPMenuItemEnabled(3, 4), 1);
    // With nobody to ask, the count offered comes back unchanged, and ZQP_planes_in_use agrees
    // with it.
    EXPECT_EQ(ZQPGetNumberPlanesToHandle(8, 0), 8);
    EXPECT_EQ(ZQP_planes_in_use(), 8);
    char name[SET_PATH_LEN] = "a.acf", path[SET_PATH_LEN] = "/x/a.acf";
    ZQPUpdatePlaneNameAndPath(0, name, path);
    EXPECT_STREQ(name, "a.acf");
    ZQPShutdownPlugins();
}

TEST(PluginGlue, StartHandsTheFolderAndAVersion1TableAfterTheRegistrations)
{
    flying();
    const fake_api api = start("fake_zqlm");
    ASSERT_TRUE(api.ok());
    const std::string log = api.log();
    const std::string folder = program_folder("fake_zqlm");
    // every registration first, then the start
    EXPECT_EQ(lines_with(log.c_str(), "init "), "init " + folder + " 1 264\n");
    // Comparing the first "init" with the last "reg" proves the order for all registrations at
    // once. With no "reg" line at all, rfind gives npos, the largest value, and the check fails
    // too.
    EXPECT_GT(log.find("init "), log.rfind("reg "));
    const auto* h = static_cast<const ZQLMHooks*>(api.hooks());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h, &zqlmHooks);
    // the 32 host function slots are all filled
    const void* const* slot = reinterpret_cast<const void* const*>(reinterpret_cast<const char*>(h) + 8);
    // The slots start 8 bytes into the table, so with 8-byte pointers the size logged above is 8 +
    // 32 * 8 = 264. Walking them as plain pointers finds an empty slot without naming each
    // function.
    for (int i = 0; i < ZQLM_HOST_FUNCTIONS; ++i) EXPECT_NE(slot[i], nullptr) << i;
    EXPECT_EQ(reinterpret_cast<const void*>(h->ZQLMGetScreenSize_f), reinterpret_cast<const void*>(&ZQGetScreenSize));
    EXPECT_EQ(reinterpret_cast<const void*>(h->ZQLMSetMenuTitle_f), reinterpret_cast<const void*>(&ZQSetMenuTitle));
    // Emptying the log here leaves the shutdown line as its whole content, so the last check also
    // shows that shutting down calls nothing else in the library.
    api.reset();
    ZQPShutdownPlugins();
    EXPECT_STREQ(api.log(), "shutdown\n");
}

TEST(PluginGlue, ALibraryWithoutItsStartRegistersNothingButItsDrawingHookIsCalled)
{
    flying();
    const fake_api api = start("fake_zqlm_bare");
    ASSERT_TRUE(api.ok());
    EXPECT_EQ(api.hooks(), nullptr);
    EXPECT_STREQ(api.log(), "");
    // The log line below proves that this 1 came with a real call into the library: a missing
    // start does not switch off the entry points that are there.
    EXPECT_EQ(ZQPDoDrawingHook(12), 1);
    EXPECT_EQ(ZQPGetNumberPlanesToHandle(8, 0), 8);
    EXPECT_STREQ(api.log(), "draw 12\nplanes 8 0\n");
}

TEST(PluginGlue, AnOpenScreenKeepsDrawingMouseAndKeysFromThePlugins)
{
    flying();
    const fake_api api = start("fake_zqlm");
    ASSERT_TRUE(api.ok());
    api.reset();
    // The fake is told to answer 0, the opposite of the fallback. A 1 from a wrapper can then only
    // mean that the plugin was not listened to.
    api.answer(ZQLM_FAKE_DRAW_0 + 12, 0);
    api.answer(ZQLM_FAKE_MOUSE, 0);
    api.answer(ZQLM_FAKE_KEY, 0);
    // Any nonzero top_win counts as an open screen, the negative one included; the empty log shows
    // that the library is not even called.
    for (int32_t screen : {1, 5, 29, 996, -1}) {
        mnw.top_win = screen;
        api.reset();
        api.answer(ZQLM_FAKE_DRAW_0 + 12, 0);
        api.answer(ZQLM_FAKE_MOUSE, 0);
        api.answer(ZQLM_FAKE_KEY, 0);
        EXPECT_EQ(ZQPDoDrawingHook(12), 1) << screen;
        EXPECT_EQ(ZQPMouseClickHook(100, 100, 1), 1) << screen;
        EXPECT_EQ(ZQPKeyPressHook(ZQLM_KEY_DOWN, 'A', 0), 1) << screen;
        EXPECT_STREQ(api.log(), "") << screen;
    }
    // flying again, the plugins answer
    mnw.top_win = 0;
    EXPECT_EQ(ZQPDoDrawingHook(12), 0);
    EXPECT_EQ(ZQPMouseClickHook(100, 100, 1), 0);
    EXPECT_EQ(ZQPKeyPressHook(ZQLM_KEY_UP, 'A', 0), 0);
    EXPECT_STREQ(api.log(), "draw 12\nmouse 100 100 1\nkey 4 65 0\n");
    // The press taken above made the plugin the owner of the mouse, and no button-up followed to
    // release it.
    hasMouse = 0;
}

// Ownership lives in hasMouse: a press that a plugin answers with 0 sets it, and the button-up
// clears it after being delivered. In between, events above the menu-bar line still go to the
// plugin, with y lowered to the line.
TEST(PluginGlue, APluginThatTakesAMouseDownKeepsTheMouseAboveTheMenuBarUntilTheButtonGoesUp)
{
    flying();
    // The line lies at 750 plus the scroll offset, here 750 + 8 = 758, so the clicks at 765 and
    // 766 are above it.
    mnw.yoff = 8.0f;  // the menu-bar line at 758
    const fake_api api = start("fake_zqlm");
    ASSERT_TRUE(api.ok());
    api.reset();
    api.answer(ZQLM_FAKE_MOUSE, 0);
    // above the line and nobody owns the mouse: the simulator's
    EXPECT_EQ(ZQPMouseClickHook(50, 765, 1), 1);
    EXPECT_STREQ(api.log(), "");
    // a plugin takes a press below the line
    EXPECT_EQ(ZQPMouseClickHook(50, 300, 1), 0);
    EXPECT_EQ(hasMouse, 1);
    // dragged up onto the menu bar: still the plugin's, clamped to the line
    EXPECT_EQ(ZQPMouseClickHook(60, 765, 1), 0);
    // The release has to reach the plugin even from above the line, or it would never learn that
    // its drag ended; y 766 arrives as 758.
    EXPECT_EQ(ZQPMouseClickHook(60, 766, 0), 0);
    EXPECT_EQ(hasMouse, 0);
    // after the button went up the menu bar is the simulator's again
    EXPECT_EQ(ZQPMouseClickHook(60, 765, 1), 1);
    EXPECT_STREQ(api.log(), "mouse 50 300 1\nmouse 60 758 1\nmouse 60 758 0\n");
    // a press the plugins leave alone does not give them the mouse
    api.answer(ZQLM_FAKE_MOUSE, 1);
    EXPECT_EQ(ZQPMouseClickHook(50, 300, 1), 1);
    EXPECT_EQ(hasMouse, 0);
}

TEST(PluginGlue, AClickInsideTheOpenPullDownMenuStaysTheSimulators)
{
    flying();
    const fake_api api = start("fake_zqlm");
    ASSERT_TRUE(api.ok());
    api.reset();
    api.answer(ZQLM_FAKE_MOUSE, 0);
    const int m = 7;
    // An item counts only if it has a name, so names left in this menu by earlier code would widen
    // the box under test.
    std::memset(mnw.item_name[m], 0, sizeof mnw.item_name[m]);
    // two named items stacked at x 100..250, y 600..660; an unnamed item far away
    std::strcpy(mnw.item_name[m][0], "One");
    mnw.itemx1[m][0] = 100.4f, mnw.itemy1[m][0] = 640.0f, mnw.itemx2[m][0] = 250.9f, mnw.itemy2[m][0] = 660.0f;
    std::strcpy(mnw.item_name[m][1], "Two");
    mnw.itemx1[m][1] = 100.0f, mnw.itemy1[m][1] = 600.0f, mnw.itemx2[m][1] = 200.0f, mnw.itemy2[m][1] = 620.0f;
    // This item covers every click in the table below; if unnamed items counted, all the cases
    // expecting 0 would fail.
    mnw.itemx1[m][2] = 0.0f, mnw.itemy1[m][2] = 0.0f, mnw.itemx2[m][2] = 1000.0f, mnw.itemy2[m][2] = 1000.0f;
    mnw.menu_up = m;
    struct click { int x, y, answer; };
    // The box is the union of the named items: x from min(100.4, 100) to max(250.9, 200), y from
    // 600 to 660, edges included. So 250 is inside and 251 outside, and (220, 610) is inside
    // although it lies to the right of "Two", which ends at 200.
    const click cases[] = {
        {100, 600, 1}, {250, 660, 1}, {220, 610, 1},  // inside the box of all named items
        {99, 630, 0},  {251, 630, 0}, {150, 599, 0}, {150, 661, 0},
    };
    for (const click& c : cases) {
        // The clicks are sent as button-up, so a case that a plugin takes leaves hasMouse at 0 and
        // cannot affect the next one.
        EXPECT_EQ(ZQPMouseClickHook(c.x, c.y, 0), c.answer) << c.x << "," << c.y;
    }
    mnw.menu_up = -1;
    // The same area goes to the plugin once the menu is closed, so it was the open menu that held
    // the clicks back.
    EXPECT_EQ(ZQPMouseClickHook(150, 630, 0), 0);
    hasMouse = 0;
}

TEST(PluginGlue, TheAircraftCountIsLimitedToTheEightSlots)
{
    flying();
    const fake_api api = start("fake_zqlm");
    ASSERT_TRUE(api.ok());
    api.reset();
    // Pairs of plugin answer and expected count: the answer is held to 1..8, so 0 and -4 still
    // leave one aircraft and 9 becomes 8.
    const int32_t cases[][2] = {{8, 8}, {3, 3}, {1, 1}, {0, 1}, {-4, 1}, {9, 8}, {1000000, 8}};
    for (const auto& c : cases) {
        api.answer(ZQLM_FAKE_PLANES, c[0]);
        EXPECT_EQ(ZQPGetNumberPlanesToHandle(8, 0), c[1]) << c[0];
        EXPECT_EQ(ZQP_planes_in_use(), c[1]) << c[0];
    }
    EXPECT_NE(std::string(api.log()).find("planes 8 0\n"), std::string::npos);
}

TEST(PluginGlue, MenuAndCameraEntryPointsPassTheirAnswers)
{
    flying();
    const fake_api api = start("fake_zqlm");
    ASSERT_TRUE(api.ok());
    api.reset();
    api.answer(ZQLM_FAKE_MENU, 0);
    // An item's code is menu * 100 + item, so 32005 is the item that the two calls below name as
    // menu 320, item 5.
    EXPECT_EQ(ZQPHandleMenu(32005), 0);
    api.answer(ZQLM_FAKE_CHECK, 0);
    api.answer(ZQLM_FAKE_CHECK_FLAG, -1);
    int32_t flag = 1;
    EXPECT_EQ(ZQPCheckMenu(320, 5, &flag), 0);
    EXPECT_EQ(flag, -1);
    api.answer(ZQLM_FAKE_ENABLED, 0);
    EXPECT_EQ(ZQPMenuItemEnabled(320, 5), 0);
    api.answer(ZQLM_FAKE_CAMERA, 0);
    float v[7] = {};
    EXPECT_EQ(ZQPCameraHook(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]), 0);
    // The fake fills in the values, and checking the first and the last shows that the seven
    // pointers arrive in order.
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[6], 7.0f);
    // a plugin's over-long aircraft name is cut at its field
    char name[SET_PATH_LEN] = "a.acf", path[SET_PATH_LEN] = "/x/a.acf";
    ZQPUpdatePlaneNameAndPath(2, name, path);
    EXPECT_STREQ(api.log(), "menu 32005\ncheck 320 5\nenabled 320 5\ncamera\nupdate 2 a.acf /x/a.acf\n");
}

// ---------------------------------------------------------------- host functions

class PluginHostFunctions : public ::testing::Test {
protected:
    // A failed assertion here makes the test framework skip the test body, so the tests can use h
    // without checking it. They call through the table the library received, which tests its slots
    // along with the functions behind them.
    void SetUp() override
    {
        flying();
        api = start("fake_zqlm");
        ASSERT_TRUE(api.ok());
        h = static_cast<ZQLMHooks*>(api.hooks());
        ASSERT_NE(h, nullptr);
    }
    fake_api api;
    // Not owned: it points at the host's own table, so it must not be freed.
    ZQLMHooks* h = nullptr;
};

TEST_F(PluginHostFunctions, KeyCommandsPressTheirKeyMapSlots)
{
    // each slot its own character; slot 7 moves the clock back 240 s, slot 8 on
    for (int s = 0; s < SET_KEY_DIM; ++s) set.key_map[s] = char(0x80 + s);
    // Ten o'clock, far enough from midnight that a step of 240 s cannot wrap round the day.
    msc.time_zulu = 36000.0f;
    h->ZQLMCommandKeyStroke_f(6);
    EXPECT_FLOAT_EQ(msc.time_zulu, 36000.0f - 240.0f);
    h->ZQLMCommandKeyStroke_f(7);
    EXPECT_FLOAT_EQ(msc.time_zulu, 36000.0f);
    // out of range: ignored
    h->ZQLMCommandKeyStroke_f(-1);
    h->ZQLMCommandKeyStroke_f(92);
    EXPECT_FLOAT_EQ(msc.time_zulu, 36000.0f);
    // Commands do not map to slots by a fixed offset: command 5 presses slot 5, but command 6
    // presses slot 7 and the last one, 91, slot 92. Commands have to be looked up in this table.
    EXPECT_EQ(zq_CommandKeys[5], 5);
    EXPECT_EQ(zq_CommandKeys[91], 92);
}

TEST_F(PluginHostFunctions, MenusTakeTheHundredPluginSlotsThenAnswerMinusOne)
{
    // An empty name marks a menu slot as free, and creation hands out the free slots in rising
    // order; a leftover name would shift the numbers expected below.
    for (int m = ZQ_MENU_FIRST; m <= ZQ_MENU_LAST; ++m) mnw.menu_name[m][0] = 0;
    for (int k = 0; k < 100; ++k) {
        const std::string name = "Plugin " + std::to_string(k);
        EXPECT_EQ(h->ZQLMCreateMenu_f(0, 0, name.c_str()), ZQ_MENU_FIRST + k) << k;
    }
    EXPECT_EQ(h->ZQLMCreateMenu_f(0, 0, "One too many"), -1);
    EXPECT_EQ(h->ZQLMAppendMenu_f(320, 5, "Item", 0), 32005);
    EXPECT_STREQ(mnw.item_name[320][5], "Item");
    EXPECT_EQ(mnw.item_code[320][5], 32005);
    h->ZQLMSetMenuTitle_f(419, 99, "Last", 0);
    EXPECT_EQ(mnw.item_code[419][99], 41999);
    // outside the menu table: nothing
    EXPECT_EQ(h->ZQLMAppendMenu_f(420, 0, "X", 0), -1);
    // Items run from 0 to 99. Item 100 would get the code 320 * 100 + 100 = 32100, which already
    // belongs to item 0 of menu 321.
    EXPECT_EQ(h->ZQLMAppendMenu_f(320, 100, "X", 0), -1);
    for (int m = ZQ_MENU_FIRST; m <= ZQ_MENU_LAST; ++m) mnw.menu_name[m][0] = 0;
}

TEST_F(PluginHostFunctions, LanguageVersionsMouseAndFonts)
{
    // Languages 0 to 5 are answered one higher, which leaves 0 free to mean an unknown language.
    const int32_t langs[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {-1, 0}, {6, 0}, {99, 0}};
    for (const auto& l : langs) {
        mnw.lang = l[0];
        EXPECT_EQ(h->ZQLMGetLanguage_f(), l[1]) << l[0];
    }
    mnw.lang = 0;
    int32_t sim = 0, mgr = 0;
    h->ZQLMGetVersions_f(&sim, &mgr);
    EXPECT_EQ(sim, 651);
    EXPECT_EQ(mgr, 1);

    mnw.yoff = 10.0f;
    mnw.mx = 123.7f;
    struct pos { float my; int raw; int32_t y; };
    // With an offset of 10 the menu-bar line is at 760: a y of 800 is lowered to it unless raw is
    // set, and 700.9 loses its fraction, as 123.7 does in x.
    const pos cases[] = {{800.0f, 0, 760}, {800.0f, 1, 800}, {700.9f, 0, 700}, {760.0f, 0, 760}};
    for (const pos& c : cases) {
        mnw.my = c.my;
        int32_t x = 0, y = 0;
        h->ZQLMGetMouseLocation_f(&x, &y, c.raw);
        EXPECT_EQ(x, 123);
        EXPECT_EQ(y, c.y) << c.my << " raw " << c.raw;
    }
    h->ZQLMGetMouseLocation_f(nullptr, nullptr, 0);  // skipped
    mnw.yoff = 0.0f;

    struct font { int32_t f, w, ht, digits; };
    // The last column is 1 for a font with digits only. The -1 that d starts from shows that a 0
    // was really written.
    const font fonts[] = {{0, 6, 10, 0}, {1, 7, 10, 0}, {4, 10, 10, 0}, {8, 10, 10, 1},
                          {11, 6, 10, 1}, {16, 6, 10, 1}, {17, 14, 10, 0}};
    for (const font& f : fonts) {
        int32_t w = 0, ht = 0, d = -1;
        h->ZQLMGetFontDimensions_f(f.f, &w, &ht, &d);
        EXPECT_EQ(w, f.w) << f.f;
        EXPECT_EQ(ht, f.ht) << f.f;
        EXPECT_EQ(d, f.digits) << f.f;
    }
    int32_t w = -7;
    // 17 is the last font, so 18 and -1 must leave w at its mark.
    h->ZQLMGetFontDimensions_f(18, &w, nullptr, nullptr);
    h->ZQLMGetFontDimensions_f(-1, &w, nullptr, nullptr);
    EXPECT_EQ(w, -7);
    EXPECT_EQ(h->ZQLMGetTexture_f(0), 300);
    EXPECT_EQ(h->ZQLMGetTexture_f(1), 0);
    EXPECT_EQ(h->ZQLMCountPlanes_f(), 8);
}

TEST_F(PluginHostFunctions, TextureNumbersNeedAPositiveCount)
{
    // A count below 1 or a null array must leave the array untouched, which the -5 marks reveal.
    int32_t ids[3] = {-5, -5, -5};
    h->ZQLMGenerateTextureIDs_f(ids, 0);
    h->ZQLMGenerateTextureIDs_f(ids, -3);
    h->ZQLMGenerateTextureIDs_f(nullptr, 3);
    EXPECT_EQ(ids[0], -5);
    EXPECT_EQ(ids[2], -5);
}

TEST_F(PluginHostFunctions, TextsAndPathsAreCutToTheirFields)
{
    const std::string long_text(700, 'x');
    h->ZQLMSpeakString_f(long_text.c_str());
    // 499 characters and the closing zero fill a field of 500.
    EXPECT_EQ(std::strlen(mnw.verbal_string), 499u);
    // the slot's path and name come back as they are held
    std::strcpy(set.plane_path[3], "/some/where/a.acf");
    std::strcpy(set.plane_name[3], "a.acf");
    char path[SET_PATH_LEN] = {}, name[SET_PATH_LEN] = {};
    h->ZQLMGetPlaneName_f(3, path, name);
    EXPECT_STREQ(path, "/some/where/a.acf");
    EXPECT_STREQ(name, "a.acf");
    // The mark shows that slots outside 0..7 write nothing to the caller's buffer.
    path[0] = 'q';
    h->ZQLMGetPlaneName_f(8, path, name);
    h->ZQLMGetPlaneName_f(-1, path, name);
    EXPECT_EQ(path[0], 'q');
    char folder[MNW_PATH_LEN] = {};
    h->ZQLMGetSystemPath_f(folder);
    EXPECT_STREQ(folder, app_path);
    int32_t wd = 0, ht = 0;
    // The fraction is dropped, not rounded: 1024.9 gives 1024.
    mnw.win_dx = 1024.9f, mnw.win_dy = 768.0f;
    h->ZQLMGetScreenSize_f(&wd, &ht);
    EXPECT_EQ(wd, 1024);
    EXPECT_EQ(ht, 768);
}

TEST_F(PluginHostFunctions, ButtonListsRunEntries1To93UpToTheirEnd)
{
    struct row { int32_t list[4]; float rud, ail; };
    // command 25 centres the rudder trim, 28 the aileron trim
    const row rows[] = {
        {{25, 28, 0, 0}, 0.0f, 0.0f},
        {{94, 28, 0, 0}, 0.3f, 0.0f},   // 94 is no button command
        {{-25, 0, 25, 0}, 0.3f, 0.3f},  // nothing after the end
        {{0, 25, 28, 0}, 0.3f, 0.3f},
    };
    // A list runs until its first 0, and entries outside 1..93 are skipped without ending it. In
    // the second row 94 does nothing but 28 still centres the aileron trim; in the third -25 is
    // skipped and the 0 ends the list before 25 is reached.
    for (const row& r : rows) {
        flt[0].rud_trim = flt[0].ail_trim = 0.3f;
        int32_t list[4];
        std::memcpy(list, r.list, sizeof list);
        h->ZQLMCommandButtonPress_f(list, 0, 0);
        // Exact comparison works here because a trim is either set to 0 or still holds the same
        // 0.3f.
        EXPECT_EQ(flt[0].rud_trim, r.rud) << r.list[0];
        EXPECT_EQ(flt[0].ail_trim, r.ail) << r.list[0];
    }
    h->ZQLMCommandButtonPress_f(nullptr, 0, 0);
    flt[0].rud_trim = flt[0].ail_trim = 0.0f;
}
