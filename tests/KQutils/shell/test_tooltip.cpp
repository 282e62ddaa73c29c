// The tool tip: the help text of the widget under a mouse that has rested
// for more than a second, drawn by the frame in its box, in a real window
// with the pictures read back; and where the box goes near the edges.
//
// Own test program: its stand-in replaces APPLICATION_update.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "shellkit.h"
#include "testkit.h"

using namespace testkit;

namespace {

// 130 characters: a box of the least height, 60 (130 / 50 = 2 rows of 10,
// plus 20, is below it)
const std::string k_help = "This check box sets the flag that the test screen edits; its help text runs over "
                           "two lines of the tool tip box at the least.";
int32_t g_flag = 0;

// The settings screen of this test (7, the joystick screen, 1000 x 753,
// origin (12, 8)) holds one check box at (700, 300) with the help text.
constexpr int k_screen = 7;
constexpr float k_box_x = 700, k_box_y = 300;

// The frames are counted from the first paint, one clock step of 0.05 s
// each: the mouse comes to rest on the check box in frame 2 and leaves it
// in frame 32.
class ToolTip : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::ofstream f("tooltip_script.txt", std::ios::trunc);
        f << "2 move 712 312\n"
             "15 shot tip_early.bmp\n"
             "30 shot tip_shown.bmp\n"
             "32 move 100 100\n"
             "34 shot tip_gone.bmp\n";
        f.close();
        setenv("QUENMARK_SCRIPT", "tooltip_script.txt", 1);
        setenv("QUENMARK_FIXED_STEP", "0.05", 1);
    }
    static void TearDownTestSuite()
    {
        unsetenv("QUENMARK_SCRIPT");
        unsetenv("QUENMARK_FIXED_STEP");
    }
};

struct picture {
    std::vector<unsigned char> rgb;  // rows from the bottom
    bool ok = false;
    const unsigned char* at(int x, int y) const { return &rgb[(size_t(y) * 1024 + size_t(x)) * 3]; }
};

picture shot(const char* name)
{
    picture p;
    const std::string b = get_file(name);
    if (b.size() != 54u + 1024u * 768u * 3u) return p;
    p.rgb.assign(b.begin() + 54, b.end());
    for (size_t k = 0; k + 2 < p.rgb.size(); k += 3) std::swap(p.rgb[k], p.rgb[k + 2]);  // BGR to RGB
    p.ok = true;
    return p;
}

// The text colour of the tool tip, palette entry 66 (0.1, 1, 0.1).
bool tip_green(const unsigned char* p) { return p[1] > 200 && p[0] < 100 && p[2] < 100; }

int count_in(const picture& p, int x1, int y1, int x2, int y2, bool (*pick)(const unsigned char*))
{
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += pick(p.at(x, y)) ? 1 : 0;
    return n;
}

int differing(const picture& a, const picture& b, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += std::memcmp(a.at(x, y), b.at(x, y), 3) != 0;
    return n;
}

}  // namespace

// The screen of the test: the check box with its help text.
void APPLICATION_update()
{
    if (mnw.top_win == k_screen) BTN_boolean(k_box_x, k_box_y, &g_flag, "Flag|", k_help.c_str());
}

TEST_F(ToolTip, ARestingMouseOnAWidgetShowsItsHelpInABoxThatGoesWhenTheMouseLeaves)
{
    NEED_WINDOW(open_english_shell());
    MACIBM_frame_reset();
    MACIBM_startwind(k_screen, "test");
    ASSERT_EQ(mnw.win_x, 12.0f);
    ASSERT_EQ(mnw.win_y, 8.0f);
    gdone = 0;
    for (int k = 0; k < 400 && plat_script_frame_number() < 36; ++k) MACIBM_event_proc();
    ASSERT_GE(plat_script_frame_number(), 36);

    const picture early = shot("tip_early.bmp"), shown = shot("tip_shown.bmp"), gone = shot("tip_gone.bmp");
    ASSERT_TRUE(early.ok && shown.ok && gone.ok);

    // the box: the text 130 long gives h 60; x = 700 - 400 = 300 and
    // y = 304 (the mouse), inside their limits; the frame is drawn from
    // (x - 10, y - 10), 420 x 80, on the screen whose origin is (12, 8)
    const int bx1 = 300 - 10 + 12, by1 = 304 - 10 + 8, bx2 = bx1 + 420 - 1, by2 = by1 + 80 - 1;
    // its text in colour 66, from (x + 3, y + h - 10) down
    EXPECT_GT(count_in(shown, bx1, by1, bx2, by2, tip_green), 200) << "the help text in the box";
    const int inside = (bx2 - bx1 - 39) * (by2 - by1 - 39);
    EXPECT_GT(differing(early, shown, bx1 + 20, by1 + 20, bx2 - 20, by2 - 20), inside * 9 / 10) << "the box covers its inside";
    // nothing drawn beyond the box
    EXPECT_EQ(differing(early, shown, 0, 0, 1023, by1 - 3), 0) << "below the box";
    EXPECT_EQ(differing(early, shown, 0, by2 + 3, 1023, 767), 0) << "above the box";
    EXPECT_EQ(differing(early, shown, 0, 0, bx1 - 3, 767), 0) << "left of the box";
    EXPECT_EQ(differing(early, shown, bx2 + 3, 0, 1023, 767), 0) << "right of the box";

    // before a second of rest there is no tip, nor once the mouse has left
    EXPECT_EQ(count_in(early, bx1, by1, bx2, by2, tip_green), 0);
    EXPECT_EQ(count_in(gone, bx1, by1, bx2, by2, tip_green), 0);
    EXPECT_EQ(differing(early, gone, bx1, by1, bx2, by2), 0) << "the box is gone";
    EXPECT_EQ(mnw.help_message[0], 0) << "no widget under the mouse";
}

TEST_F(ToolTip, TheBoxGrowsWithItsTextAndStaysInsideTheDesignSpace)
{
    NEED_WINDOW(open_english_shell());
    struct { const char* what; float mx, my; size_t len; float x, y, h; } cases[] = {
        // h = (length / 50) * 10 + 20, limited to 60 .. 200
        {"middle, short text", 700, 300, 10, 300, 300, 60},
        {"middle, 450 characters", 700, 300, 450, 300, 300, 110},
        {"text of 499", 700, 300, 499, 300, 300, 110},
        // near the left edge x stops at 10 - win_x, near the top y at
        // 748 - win_y - h, near the bottom at 10 - win_y
        {"left edge", 50, 300, 10, -2, 300, 60},
        {"right edge", 1010, 300, 10, 602, 300, 60},
        {"top edge", 700, 740, 450, 300, 748 - 8 - 110, 110},
        {"bottom edge", 700, 0, 10, 300, 2, 60},
    };
    MACIBM_startwind(k_screen, "test");
    for (auto& c : cases) {
        const std::string text(c.len, 'w');
        C_to_C(text.c_str(), mnw.help_message);
        mnw.mx = c.mx;
        mnw.my = c.my;
        // the frame is drawn where the formula puts it: compare with a
        // frame drawn there directly
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        MACIBM_draw_tool_tip();
        std::vector<unsigned char> tip(1024 * 768 * 3), want(1024 * 768 * 3);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, tip.data());
        glClear(GL_COLOR_BUFFER_BIT);
        BTN_frame2(6, c.x - 10.0f, c.y - 10.0f, 420.0f, c.h + 20.0f, "");
        OGL_string(66, c.x + 3.0f, c.y + c.h - 10.0f, mnw.help_message, 394.0f, 104);
        glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, want.data());
        EXPECT_TRUE(tip == want) << c.what;
        // and the box lies inside the design space
        EXPECT_GE(c.x - 10 + mnw.win_x, 0.0f) << c.what;
        EXPECT_LE(c.x + 410 + mnw.win_x, 1024.0f) << c.what;
        EXPECT_GE(c.y - 10 + mnw.win_y, 0.0f) << c.what;
        EXPECT_LE(c.y + c.h + 10 + mnw.win_y, 758.0f) << c.what;
    }
    mnw.help_message[0] = 0;
}
