// Keys: the translation of virtual keys into the application's characters
// and key codes, function keys while flying, the typed-text buffer, and a
// scripted key reaching the application through the window procedure.
//
// Own test program: its recorders replace APPLICATION_handlekey and function_key.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "Kq_MNW_internal.h"
#include "platform.h"

namespace {
struct handed { int32_t kind, key; bool operator==(const handed&) const = default; };
std::vector<handed> g_keys;   // what the application's key handler got
std::vector<int32_t> g_fkeys;  // function keys run
}  // namespace

void APPLICATION_handlekey(int32_t use_code, int32_t int_key) { g_keys.push_back({use_code, int_key}); }
void function_key(int32_t key) { g_fkeys.push_back(key); }

namespace {

class Keys : public testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&mnw, 0, sizeof mnw);
        mnw.menu_up = -1;
        g_cs_input[0] = 0;
        g_keys.clear();
        g_fkeys.clear();
        return_hit = 0;
    }
};

struct key_case {
    const char* name;
    int32_t vk, shift, control, top_win;
    handed want;
};

}  // namespace

TEST_F(Keys, EachKeyReachesTheApplicationWithItsKindAndCode)
{
    const key_case cases[] = {
        {"up arrow", 0x26, 0, 0, 0, {1, 0x7E00}},
        {"Shift up", 0x26, 1, 0, 0, {1, 50000}},
        {"Shift left", 0x25, 1, 0, 5, {1, 50001}},
        {"Shift down", 0x28, 1, 0, 0, {1, 50002}},
        {"Shift right", 0x27, 1, 0, 0, {1, 50003}},
        {"left arrow", 0x25, 0, 0, 5, {1, 0x7B00}},
        {"right arrow with Control", 0x27, 0, 1, 0, {1, 0x7C00}},
        {"down arrow", 0x28, 0, 0, 0, {1, 0x7D00}},
        {"numeric pad 1", 0x61, 0, 0, 0, {1, 0x5300}},
        {"numeric pad 5", 0x65, 0, 0, 0, {1, 0x5700}},
        {"numeric pad 8", 0x68, 0, 0, 0, {1, 0x5B00}},
        {"numeric pad 7 has no code", 0x67, 0, 0, 0, {0, 'g'}},
        {"Tab", 0x09, 0, 0, 0, {1, 0x3000}},
        {"Return", 0x0D, 0, 0, 0, {0, 13}},
        {"Backspace", 0x08, 0, 0, 0, {0, 8}},
        {"letter", 'Q', 0, 0, 0, {0, 'q'}},
        {"Shift letter", 'Q', 1, 0, 0, {0, 'Q'}},
        {"Control letter", 'S', 0, 1, 0, {3, 's'}},
        {"Shift 2", '2', 1, 0, 0, {0, '@'}},
        {"Shift 0", '0', 1, 0, 0, {0, ')'}},
        {"minus key", 0xBD, 0, 0, 0, {0, '-'}},
        {"Shift minus key", 0xBD, 1, 0, 0, {0, '_'}},
        {"slash key", 0xBF, 0, 0, 0, {0, '/'}},
        {"Shift grave", 0xC0, 1, 0, 0, {0, '~'}},
        {"Shift backslash", 0xDC, 1, 0, 0, {0, '|'}},
        {"quote key", 0xDE, 0, 0, 0, {0, '\''}},
        {"Shift quote key", 0xDE, 1, 0, 0, {0, '"'}},
        {"F5 on a screen", 0x74, 0, 0, 5, {0, 't'}},
        {"F10 on a screen", 0x79, 0, 0, 5, {0, 'y'}},
    };
    for (const key_case& c : cases) {
        g_keys.clear();
        mnw.top_win = c.top_win;
        MACIBM_handlekey_with(c.vk, c.shift, c.control);
        ASSERT_EQ(g_keys.size(), 1u) << c.name;
        EXPECT_EQ(g_keys[0].kind, c.want.kind) << c.name;
        EXPECT_EQ(g_keys[0].key, c.want.key) << c.name;
    }
}

TEST_F(Keys, FunctionKeysWhileFlyingRunAndGoNoFurther)
{
    const int32_t vks[12] = {0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x2D, 0x7A, 0x7B};
    for (int shift = 0; shift < 2; ++shift)
        for (int i = 0; i < 12; ++i) MACIBM_handlekey_with(vks[i], shift, 0);
    std::vector<int32_t> want;
    for (int k = 50; k <= 73; ++k) want.push_back(k);
    EXPECT_EQ(g_fkeys, want);
    EXPECT_TRUE(g_keys.empty());
    EXPECT_STREQ(g_cs_input, "");
    MACIBM_handlekey_with(0x79, 0, 0);  // F10 is no function key
    EXPECT_EQ(g_fkeys.size(), 24u);
}

TEST_F(Keys, TypedTextKeepsCharactersAndLeavesOutSignsArrowsAndTab)
{
    mnw.top_win = 5;
    for (int32_t vk : {int32_t('A'), int32_t('B'), 0xBD, 0xBB, 0x26, 0x09, 0x74, 0x61, 0x10, int32_t('C')}) MACIBM_handlekey_with(vk, 0, 0);
    EXPECT_STREQ(g_cs_input, "abtac") << "F5 appends t, numeric pad 1 appends a";
    MACIBM_handlekey_with(0xBB, 1, 0);  // '+'
    MACIBM_handlekey_with(0xBD, 1, 0);  // '_'
    EXPECT_STREQ(g_cs_input, "abtac");
    MACIBM_handlekey_with(0x08, 0, 0);
    MACIBM_handlekey_with(0x2E, 0, 0);
    EXPECT_STREQ(g_cs_input, "abt");
    mnw.top_win = 3;
    MACIBM_handlekey_with(0x2D, 0, 0);  // Insert's character is '-': never typed, nothing removed
    EXPECT_STREQ(g_cs_input, "abt");
    g_cs_input[0] = 0;
    MACIBM_handlekey_with(0x08, 0, 0);
    EXPECT_STREQ(g_cs_input, "") << "Backspace on an empty buffer";
}

TEST_F(Keys, AFullBufferHasItsLastCharacterReplaced)
{
    mnw.top_win = 5;
    std::memset(g_cs_input, 'x', 499);
    g_cs_input[499] = 0;
    MACIBM_handlekey_with('Z', 0, 0);
    EXPECT_EQ(std::strlen(g_cs_input), 499u);
    EXPECT_EQ(g_cs_input[498], 'z');
}

TEST_F(Keys, InTheSaveDialogKeysOnlyType)
{
    mnw.top_win = 999;
    MACIBM_handlekey_with('K', 0, 0);
    EXPECT_TRUE(g_keys.empty());
    EXPECT_STREQ(g_cs_input, "k");
}

TEST_F(Keys, ReturnMarksTheFrameAndIsNotTyped)
{
    mnw.top_win = 998;
    MACIBM_handlekey_with(0x0D, 0, 0);
    EXPECT_EQ(return_hit, 1);
    EXPECT_STREQ(g_cs_input, "");
    EXPECT_EQ(g_keys, (std::vector<handed>{{0, 13}}));
}

TEST_F(Keys, FrenchSixIsAnUnderscoreAndNeverTyped)
{
    mnw.lang = 1;
    mnw.top_win = 5;
    MACIBM_handlekey_with('6', 0, 0);
    EXPECT_EQ(g_keys, (std::vector<handed>{{0, '-'}})) << "without Shift the underscore becomes a minus";
    EXPECT_STREQ(g_cs_input, "");
}

// The window procedure: a key-down message reaches the key handler and
// marks the frame; the key-up message clears the held flags.
TEST_F(Keys, KeyMessagesGoThroughTheWindowProcedure)
{
    plat_event ev{};
    ev.type = PLAT_EV_KEYDOWN;
    ev.vk = 0x26;
    mnw.fire_key_is_down = 1;
    IBM_handlewin(ev);
    EXPECT_EQ(mnw.key_hit, 1);
    EXPECT_EQ(mnw.any_key_is_down, 1);
    ev.type = PLAT_EV_KEYUP;
    IBM_handlewin(ev);
    EXPECT_EQ(mnw.any_key_is_down, 0);
    EXPECT_EQ(mnw.fire_key_is_down, 0);
    ev.type = PLAT_EV_CHAR;
    ev.ch = 'w';
    IBM_handlewin(ev);
    EXPECT_EQ(g_keys, (std::vector<handed>{{1, 0x7E00}})) << "a character message adds nothing";
}

// Escape answers the topmost window and goes no further: with a menu open
// it closes the menu, whichever program and screen; over the alert, the
// save-changes question and the file dialog it is left to their loops;
// the simulator's request list closes. Flying with nothing open it is an
// ordinary character (the low byte of its key, 27, of kind 0), typed like
// Control characters are, and so it is on each companion program's main
// screen. (A settings screen closing by Escape is tested in the programs'
// runs.)
TEST_F(Keys, EscapeAnswersTheTopmostWindowAndGoesNoFurther)
{
    struct esc_case {
        const char* name;
        int32_t program, top_win, menu_up, atc_up;
        int32_t want_menu, want_atc, want_escape;
        bool reaches_program;
    };
    const esc_case cases[] = {
        {"menu open, flying", MNW_AVIMBER, 0, 3, 1, -1, 1, 0, false},
        {"menu open on a screen", MNW_FRAMEFORGE, 201, 3, 0, -1, 0, 0, false},
        {"the alert", MNW_AVIMBER, 996, -1, 0, -1, 0, 1, false},
        {"the save-changes question", MNW_CAMBERFORGE, 997, -1, 0, -1, 0, 1, false},
        {"the open dialog", MNW_AVIMBER, 998, -1, 0, -1, 0, 1, false},
        {"the save dialog", MNW_TERRAFORGE, 999, -1, 0, -1, 0, 1, false},
        {"the request list", MNW_AVIMBER, 0, -1, 1, -1, 0, 0, false},
        {"nothing open, flying", MNW_AVIMBER, 0, -1, 0, -1, 0, 0, true},
        {"the aircraft editor's main screen", MNW_FRAMEFORGE, 0, -1, 0, -1, 0, 0, true},
        {"the world editor's main screen", MNW_TERRAFORGE, 0, -1, 0, -1, 0, 0, true},
        {"the briefing's main screen", MNW_METEOFORGE, 0, -1, 0, -1, 0, 0, true},
        {"the airfoil editor's main screen", MNW_CAMBERFORGE, 0, -1, 0, -1, 0, 0, true},
    };
    for (const esc_case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mnw_program = c.program;
        mnw.top_win = c.top_win;
        mnw.menu_up = c.menu_up;
        atc.menu_up = c.atc_up;
        escape_hit = 0;
        std::strcpy(g_cs_input, "ab");
        MACIBM_handlekey_with(0x1B, 0, 0);
        EXPECT_EQ(mnw.menu_up, c.want_menu);
        EXPECT_EQ(atc.menu_up, c.want_atc);
        EXPECT_EQ(escape_hit, c.want_escape);
        EXPECT_EQ(mnw.top_win, c.top_win);
        EXPECT_TRUE(g_fkeys.empty());
        EXPECT_EQ(return_hit, 0);
        if (c.reaches_program) {
            EXPECT_EQ(g_keys, (std::vector<handed>{{0, 27}}));
            EXPECT_STREQ(g_cs_input, "ab\x1b");
        } else {
            EXPECT_TRUE(g_keys.empty());
            EXPECT_STREQ(g_cs_input, "ab");
        }
    }
    mnw_program = MNW_AVIMBER;
    atc.menu_up = 0;
    escape_hit = 0;
    // another key with a menu open is handled as ever and leaves it open
    SetUp();
    mnw.menu_up = 2;
    MACIBM_handlekey_with('B', 0, 0);
    EXPECT_EQ(mnw.menu_up, 2);
    EXPECT_EQ(g_keys, (std::vector<handed>{{0, 'b'}}));
}
