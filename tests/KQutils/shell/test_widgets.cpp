// Widgets: a screen of every widget kind drawn in a real window from the
// data kit's interface atlas and used by scripted clicks and keys (a number
// stepped, a check box toggled, a slider dragged, text typed), the values
// checked and the picture kept; then the widgets' rules one by one.
//
// Own test program: its recorders replace APPLICATION_update and APPLICATION_handlekey.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KQ_BITMAP.h"
#include "KQ_BTN.h"
#include "KQ_FILE.h"
#include "KQ_GRAPH.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "shellkit.h"
#include "testkit.h"

using namespace testkit;

namespace {

// The values the test screen edits.
struct screen_values {
    int32_t check = 0, radio = 0, list = 2, count = 4, presses = 0, field = -1;
    float wheel = 5.0f, slide = 0.0f, other = 0.0f;
    char text[20] = "";
    int32_t other_lit_while_dragging = 0;
};
screen_values g_v;
struct handed { int32_t kind, key; bool operator==(const handed&) const = default; };
std::vector<handed> g_keys;
bool g_screen_on = false;

}  // namespace

void APPLICATION_handlekey(int32_t use_code, int32_t int_key) { g_keys.push_back({use_code, int_key}); }

// The screen function of the test screen, once per frame.
void APPLICATION_update()
{
    if (!g_screen_on || mnw.top_win != 5) return;
    BTN_frame2(1, 0, 0, mnw.win_dx, mnw.win_dy, "Widget test");
    BTN_boolean(200, 600, &g_v.check, "Check|on", "a check box");
    BTN_is_int(200, 560, &g_v.radio, 2, "Second", "a radio button");
    BTN_textlist(400, 600, &g_v.list, "A|B|C", "List|", "a text list");
    BTN_float_range(66, 200, 500, &g_v.wheel, 3, 1, 0, 99.9f, "Wheel|units", "a number");
    BTN_int_range(66, 200, 450, &g_v.count, 2, 0, 99, "Count", "a count");
    if (BTN_bool_action(500, 300, 0, 1, "Press me")) ++g_v.presses;
    BTN_enterstring(600, 600, g_v.text, 20, 66, 0, &g_v.field, "Name");
    BTN_horz_slider(600, 450, 100, 0, 10, &g_v.slide);
    BTN_horz_slider(600, 400, 100, 0, 10, &g_v.other);
    if (plat_script_frame_number() == 16) g_v.other_lit_while_dragging = mnw.now_dragging;
    float lo = 0, hi = 10, val = 7;
    util_slide_scale(200, 250, 0, &lo, &hi, &val, "Bar", "7", "", 0, "a bar");
    int32_t centre = 3;
    BTN_vert_slider(900, 150, 650, 0, 9, &centre);
    float ang = 90, zoom = 1;
    BTN_translate(200, 150, &ang, &zoom);
}

namespace {

struct shot {
    std::string bytes;
    bool ok() const { return bytes.size() == 54u + 1024u * 768u * 3u; }
    int px(int x, int y, int c) const { return uint8_t(bytes[54 + (size_t(y) * 1024 + size_t(x)) * 3 + size_t(c)]); }
    // pixels of the box that differ from the other picture
    int differing(const shot& o, int x1, int y1, int x2, int y2) const
    {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                for (int c = 0; c < 3; ++c)
                    if (std::abs(px(x, y, c) - o.px(x, y, c)) > 8) {
                        ++n;
                        break;
                    }
        return n;
    }
    // pixels of the box unlike the first pixel of the box
    int varied(int x1, int y1, int x2, int y2) const
    {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += std::abs(px(x, y, 1) - px(x1, y1, 1)) > 20;
        return n;
    }
};

// The script is in place before the window opens; its mouse lines are
// design units of the whole window, so they carry the origin of screen 5.
constexpr int k_ox = 72, k_oy = 7;
void write_script(int ox, int oy)
{
    struct { int frame; const char* what; int x, y; } clicks[] = {
        {3, "click", 200, 606}, {4, "click", 200, 566}, {5, "click", 400, 610}, {6, "click", 205, 510},
        {7, "click", 225, 495}, {8, "click", 215, 460}, {10, "click", 605, 604},
        // the slider's drag: a press, two moves and a lift
        {15, "down", 560, 450}, {16, "move", 650, 455}, {17, "move", 690, 452}, {18, "up", 690, 452},
        {19, "click", 500, 300},
    };
    std::ofstream f("widget_script.txt", std::ios::trunc);
    f << "2 shot widgets_before.bmp\n";
    for (auto& c : clicks) f << c.frame << " " << c.what << " " << c.x + ox << " " << c.y + oy << "\n";
    f << "11 key H\n12 key I\n13 key F5\n14 key UP\n21 shot widgets.bmp\n22 key RETURN\n24 quit\n";
    f.close();
    setenv("QUENMARK_SCRIPT", "widget_script.txt", 1);
}

bool g_window = false;

// The window and the interface atlas, once for the whole file.
bool open_window()
{
    if (g_window) return true;
    if (!open_english_shell()) return false;
    g_window = true;
    return true;
}

// One widget call's input: the mouse at (x, y), pressed this frame or held.
void mouse(float x, float y, int clicked, int held)
{
    mnw.win_x = mnw.win_y = 0;
    mnw.mx = x;
    mnw.my = y;
    mnw.mouse_clicked = clicked;
    mnw.now_dragging = held;
    mnw.help_message[0] = 0;
}

class Widgets : public testing::Test {
protected:
    static void SetUpTestSuite() { write_script(k_ox, k_oy); }
    static void TearDownTestSuite() { unsetenv("QUENMARK_SCRIPT"); }
};

}  // namespace

TEST_F(Widgets, AScreenOfEveryWidgetIsUsedByScriptedClicksAndKeys)
{
    NEED_WINDOW(open_window());
    MACIBM_startwind(5, "widget test");
    EXPECT_EQ(mnw.win_x, 72.0f) << "880 wide, centred";
    EXPECT_EQ(mnw.win_y, 7.0f) << "755 high: 6.5 rounded away from zero";
    const int ox = k_ox, oy = k_oy;
    g_screen_on = true;
    MACIBM_frame_reset();
    gdone = 0;
    for (int k = 0; k < 600 && !gdone; ++k) MACIBM_event_proc();
    g_screen_on = false;
    // the button's press is shown at once by a swap of its own, which
    // counts as a frame: frame 20 never comes
    ASSERT_TRUE(gdone) << "the script quits at frame 24";

    EXPECT_EQ(g_v.check, 1) << "check box toggled";
    EXPECT_EQ(g_v.radio, 2) << "radio button chosen";
    EXPECT_EQ(g_v.list, 0) << "C wraps to A";
    EXPECT_NEAR(g_v.wheel, 14.9f, 1e-4) << "10 added, 0.1 taken away";
    EXPECT_EQ(g_v.count, 5);
    EXPECT_EQ(g_v.presses, 1);
    EXPECT_EQ(g_v.field, 0) << "the text field was selected";
    EXPECT_STREQ(g_v.text, "hit") << "H, I and F5 (t) typed; the arrow is not";
    EXPECT_NEAR(g_v.slide, 9.5f, 1e-4) << "the knob followed the drag";
    EXPECT_EQ(g_v.other, 0.0f) << "the other slider stayed";
    EXPECT_EQ(g_v.other_lit_while_dragging, 1);
    EXPECT_EQ(g_keys, (std::vector<handed>{{0, 'h'}, {0, 'i'}, {0, 't'}, {1, 0x7E00}, {0, 13}}));
    EXPECT_EQ(mnw.top_win, 0) << "Return closed the screen";

    shot before{get_file("widgets_before.bmp")}, after{get_file("widgets.bmp")};
    ASSERT_TRUE(before.ok());
    ASSERT_TRUE(after.ok());
    EXPECT_GT(before.varied(ox + 20, oy + 20, ox + 860, oy + 700), 2000) << "the panel and widgets are drawn";
    EXPECT_GT(after.differing(before, ox + 190, oy + 594, ox + 210, oy + 614), 10) << "the check box is lit";
    EXPECT_GT(after.differing(before, ox + 600, oy + 596, ox + 630, oy + 610), 10) << "the typed text shows";
    EXPECT_GT(after.differing(before, ox + 495, oy + 440, ox + 705, oy + 460), 10) << "the knob moved";
    EXPECT_EQ(after.differing(before, ox + 300, oy + 150, ox + 400, oy + 200), 0) << "an untouched part of the panel";
}

TEST_F(Widgets, ATextListWrapsAtBothEnds)
{
    NEED_WINDOW(open_window());
    int32_t v = 2;
    mouse(400, 610, 1, 0);
    EXPECT_EQ(BTN_textlist(400, 600, &v, "A|B|C", "", ""), 1);
    EXPECT_EQ(v, 0);
    mouse(400, 590, 1, 0);
    EXPECT_EQ(BTN_textlist(400, 600, &v, "A|B|C", "", ""), 1);
    EXPECT_EQ(v, 2);
    v = 9;
    mouse(0, 0, 0, 0);
    EXPECT_EQ(BTN_textlist(400, 600, &v, "A|B|C", "", ""), 0);
    EXPECT_EQ(v, 2) << "limited to the last item";
}

TEST_F(Widgets, DigitWheelStepsByTheWorthOfEachColumnAndLimits)
{
    NEED_WINDOW(open_window());
    struct { float mx, my, start, want; } cases[] = {
        {205, 510, 5.0f, 15.0f},   // first digit, upper half: +10
        {225, 495, 5.0f, 4.9f},    // last digit, lower half: -0.1
        {215, 510, 5.0f, 6.0f},    // middle digit: +1
        {205, 495, 5.0f, 0.0f},    // below the lowest
        {0, 0, 105.0f, 99.9f},     // limited every frame
    };
    for (auto& c : cases) {
        float v = c.start;
        mouse(c.mx, c.my, c.mx > 0, 0);
        BTN_float(66, 200, 500, &v, 3, 1, 0, "", "help");
        EXPECT_NEAR(v, c.want, 1e-4) << c.mx << " " << c.my;
    }
    float v = 0;
    mouse(205, 495, 1, 0);
    BTN_float(66, 200, 500, &v, 3, 1, 1, "", "");
    EXPECT_NEAR(v, -10.0f, 1e-4) << "a signed field goes below 0";
    mouse(205, 500, 0, 0);
    BTN_float(66, 200, 500, &v, 3, 1, 1, "", "its help");
    EXPECT_STREQ(mnw.help_message, "its help");
}

TEST_F(Widgets, ARadioButtonClickedWhenSetStaysSet)
{
    NEED_WINDOW(open_window());
    int32_t v = 3;
    mouse(200, 566, 1, 0);
    EXPECT_EQ(BTN_is_int(200, 560, &v, 3, "", ""), 1);
    EXPECT_EQ(v, 3);
    int32_t b = 7;
    EXPECT_EQ(BTN_boolean(200, 560, &b, "", ""), 1);
    EXPECT_EQ(b, 0) << "a check box that was set clears";
}

TEST_F(Widgets, SlidersFollowTheHeldMouseWithinTheirTrack)
{
    NEED_WINDOW(open_window());
    BTN_reset();
    float v = 5;
    mouse(495, 452, 1, 1);
    EXPECT_EQ(BTN_horz_slider(600, 450, 100, 0, 10, &v), 1);
    EXPECT_EQ(v, 0.0f) << "left of the track: lo";
    mouse(600, 468, 0, 1);
    EXPECT_EQ(BTN_horz_slider(600, 450, 100, 0, 10, &v), 1) << "20 units reach while grabbed";
    EXPECT_NEAR(v, 5.0f, 1e-4);
    mouse(600, 468, 0, 0);
    EXPECT_EQ(BTN_horz_slider(600, 450, 100, 0, 10, &v), 0);
    mouse(600, 468, 0, 1);
    EXPECT_EQ(BTN_horz_slider(600, 450, 100, 0, 10, &v), 0) << "10 units once let go";

    int32_t c = 3;
    mouse(900, 645, 1, 1);
    BTN_vert_slider(900, 150, 650, 0, 9, &c);
    EXPECT_EQ(c, 2) << "top arrow: one back";
    mouse(900, 155, 1, 1);
    BTN_vert_slider(900, 150, 650, 0, 9, &c);
    EXPECT_EQ(c, 3) << "bottom arrow: one forward";
    mouse(900, 178, 0, 1);
    EXPECT_EQ(BTN_vert_slider(900, 150, 650, 0, 9, &c), 1);
    EXPECT_EQ(c, 9) << "dragged to the bottom of the knob's way";
    c = 0;
    mouse(900, 645, 1, 1);
    BTN_vert_slider(900, 150, 650, 0, 9, &c);
    EXPECT_EQ(c, 0) << "limited";
}

TEST_F(Widgets, BarScaleKeepsItsEndsApartAndItsSliderEditsTheValue)
{
    NEED_WINDOW(open_window());
    BTN_reset();
    float d1 = 5, d2 = 5, d = 5;
    mouse(0, 0, 0, 0);
    util_slide_scale(200, 250, 0, &d1, &d2, &d, "", "", "", 0, "");
    EXPECT_NEAR(d1, 5.01f, 1e-5);
    EXPECT_EQ(d2, 5.0f);
    float a = 0, b = 0.005f;
    util_slide_scale(200, 250, 0, &a, &b, &d, "", "", "", 0, "");
    EXPECT_NEAR(b, 0.01f, 1e-6);
    float lo = 0, hi = 100, v = 10;
    mouse(200 + 156 * 0.75f, 240, 1, 1);
    EXPECT_EQ(util_slide_scale(200, 250, 0, &lo, &hi, &v, "", "", "", 1, ""), 1);
    EXPECT_NEAR(v, 75.0f, 1e-3);
}

TEST_F(Widgets, ANameListClickCentresTheRowAndSearchesByName)
{
    NEED_WINDOW(open_window());
    char names[5][40] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
    char ids[5][5] = {"AAAA", "BBBB", "CCCC", "DDDD", "EEEE"};
    int32_t centre = 2, field = -1;
    char input[500] = "";
    mouse(0, 0, 0, 0);
    EXPECT_EQ(BTN_big_name_list(300, 400, names, ids, &centre, 1, 0, 0, input, &field), 0) << "empty list";
    mouse(100 + 300, 400 + 5 + 20, 1, 0);
    EXPECT_EQ(BTN_big_name_list(300, 400, names, ids, &centre, 0, 4, 0, input, &field), 1);
    EXPECT_EQ(centre, 0) << "two rows up";
    mouse(300 + 50, 400 - 147, 1, 0);
    std::strcpy(input, "old");
    EXPECT_EQ(BTN_big_name_list(300, 400, names, ids, &centre, 0, 4, 0, input, &field), 1);
    EXPECT_EQ(field, 0);
    EXPECT_STREQ(input, "");
    std::strcpy(input, "ch");
    mouse(0, 0, 0, 0);
    mnw.key_hit = 1;
    BTN_big_name_list(300, 400, names, ids, &centre, 0, 4, 0, input, &field);
    EXPECT_EQ(centre, 2) << "first name not below the typed text";
    std::strcpy(input, "zz");
    BTN_big_name_list(300, 400, names, ids, &centre, 0, 4, 0, input, &field);
    EXPECT_EQ(centre, 4) << "none: the last";
    mnw.key_hit = 0;
}

// Where a typed search lands: the names from the list's start, the first
// not below the text whatever its case (the last when none is); the
// identifiers through the airport lookup, which in a companion program
// takes, of two airports with one identifier, the one nearer latitude 0,
// longitude 0; nothing found or no field chosen leaves the entry.
TEST_F(Widgets, ANameListSearchLandsOnTheNameOrIdentifierTyped)
{
    const int32_t program = mnw_program;
    mnw_program = MNW_METEOFORGE;
    char names[5][40] = {"Quenmark Valley Regional", "Cedar Flats Municipal", "Bravo Strip", "Echo Bay",
                         "Quenmark Dry Lake"};
    const char* ids[5] = {"KSBD", "QM01", "KSBD", "QM3 ", "KEDW"};  // "QM3 " as a list stores it
    const float lat[5] = {34.1f, 34.5f, 10.0f, 35.0f, 34.9f};
    apt_wrl_max = rwy_wrl_max = 4;
    for (int a = 0; a < 5; ++a) {
        std::memcpy(apt_id[a], ids[a], 5);
        apt_lo_ind[a] = apt_hi_ind[a] = a;
        rwy_lat[a] = lat[a];
        rwy_lon[a] = -117.0f;
    }
    struct c { int32_t lo, hi, field; const char* typed; int32_t current, lands; } cases[] = {
        {0, 4, 0, "c", 3, 0},                     // the list is not sorted: the first not below
        {0, 4, 0, "quenmark valley regional", 3, 0},
        {0, 4, 0, "QUENMARK W", 3, 4},            // none: the last
        {1, 3, 0, "cedar", 0, 1},
        {1, 3, 0, "cedar g", 0, 3},               // "Cedar F", "Bravo" below; "Echo Bay" not
        {2, 3, 0, "z", 0, 3},
        {0, 4, 0, "", 3, 0},
        {0, 4, 1, "QM3", 0, 3},                   // a short identifier as typed
        {0, 4, 1, "QM3 ", 0, 3},
        {0, 4, 1, "QM01", 0, 1},
        {0, 4, 1, "KSBD", 4, 2},                  // the one nearer 0, 0
        {0, 1, 1, "KSBD", 1, 1},                  // found outside the list: stays
        {0, 4, 1, "QM0", 4, 4},                   // the whole identifier only
        {0, 4, 1, "QM", 4, 4},
        {0, 4, 1, "", 4, 4},
        {0, 4, 1, "qm01", 4, 4},                  // the field upper-cases, the lookup does not
        {0, 4, -1, "cedar", 4, 4},                // no field chosen
        {3, 2, 0, "cedar", 4, 4},                 // an empty list
    };
    for (const auto& k : cases)
        EXPECT_EQ(BTN_name_list_jump(names, k.lo, k.hi, k.field, k.typed, k.current), k.lands)
            << k.field << " '" << k.typed << "' over " << k.lo << ".." << k.hi;
    mnw_program = program;
}

TEST_F(Widgets, TheCompassTakesTheDirectionOfAClickAndZooms)
{
    NEED_WINDOW(open_window());
    struct { float dx, dy, ang, zoom; } cases[] = {
        {0, 20, 0, 1}, {20, 0, 90, 1}, {0, -20, 180, 1}, {-20, 0, 270, 1}, {-15, -45, -1, 2.0f / 3.0f},
        {15, -45, -1, 1.5f},
    };
    for (auto& c : cases) {
        float ang = -1, zoom = 1;
        mouse(500 + c.dx, 300 + c.dy, 1, 0);
        BTN_translate(500, 300, &ang, &zoom);
        EXPECT_NEAR(ang, c.ang, 1e-3) << c.dx << " " << c.dy;
        EXPECT_NEAR(zoom, c.zoom, 1e-5);
    }
}

TEST_F(Widgets, LabelsSplitIntoTwoLinesNearTheirMiddle)
{
    NEED_WINDOW(open_window());
    char a[500], b[500];
    label0to12("Left|Right|more", a, b);
    EXPECT_STREQ(a, "Left");
    EXPECT_STREQ(b, "Rightmore");
    label0to12("Alone", a, b);
    EXPECT_STREQ(a, "Alone");
    EXPECT_STREQ(b, "");

    // drawn left-aligned at (100, 400): two lines, the first 5 units up and
    // 12 characters wide; with a leading '-' one line 24 characters wide
    auto extent = [](const char* label, int& x2, int& rows_low) {
        mnw.win_x = mnw.win_y = 0;
        glClearColor(0.5f, 0.0f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        BTN_util_draw_label(100, 400, label, 2);
        glFinish();
        std::vector<unsigned char> px(size_t(1024) * 768 * 3);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        const float s = mnw.xy_scale;
        x2 = 0;
        rows_low = 0;
        for (int y = 380; y < 420; ++y)
            for (int x = 90; x < 400; ++x) {
                const size_t i = (size_t(int(y * s)) * 1024 + size_t(int(x * s))) * 3;
                if (std::abs(px[i] - 128) > 40 || px[i + 1] > 40 || std::abs(px[i + 2] - 128) > 40) {
                    x2 = std::max(x2, x);
                    if (y < 398) rows_low = 1;
                }
            }
    };
    int x2 = 0, low = 0;
    extent("Fuel flow in kg per hour", x2, low);
    EXPECT_LT(x2, 100 + 12 * 6 + 4) << "the longer line is 12 characters";
    EXPECT_GT(x2, 100 + 10 * 6);
    EXPECT_EQ(low, 1) << "a second line below";
    extent("-Fuel flow in kg per hour", x2, low);
    EXPECT_GT(x2, 100 + 20 * 6) << "one line of 24 characters";
}

TEST_F(Widgets, PushButtonsAreAsWideAsTheirCharactersAndStayInTheirRow)
{
    // 6 units a character and 21: an accented letter is one character of
    // two bytes, a Hangul syllable one of three
    const struct {
        const char* label;
        float width;
    } widths[] = {
        {"", 21.0f},
        {"Done", 45.0f},
        {"Termin\xC3\xA9", 63.0f},             // 7 characters, 8 bytes
        {"Par d\xC3\xA9" "faut", 81.0f},       // 10 characters, 11 bytes
        {"Flugbuch \xC3\xB6" "ffnen", 111.0f},  // 15 characters, 16 bytes
        {"\xEC\x99\x84\xEB\xA3\x8C", 33.0f},   // 2 characters, 6 bytes
    };
    for (const auto& w : widths) EXPECT_EQ(BTN_bool_action_width(w.label), w.width) << w.label;

    // a row left to right on a screen 300 wide: each button at its own
    // centre while it has room, pushed right of the one before (a unit
    // apart) when not, and never past the screen's right edge
    const float win_dx = mnw.win_dx;
    mnw.win_dx = 300.0f;
    float edge = -9999.0f;
    EXPECT_EQ(BTN_row_keep(&edge, 100.0f, "OK"), 100.0f);  // 33 wide
    EXPECT_EQ(edge, 116.5f);
    EXPECT_EQ(BTN_row_keep(&edge, 130.0f, "Kopieren"), 152.0f);  // 69 wide, pushed
    EXPECT_EQ(edge, 186.5f);
    // 28 characters, 189 wide: pushed to 282, held back to 300 less half its width
    EXPECT_EQ(BTN_row_keep(&edge, 200.0f, "A label that is far too long"), 205.5f);
    EXPECT_EQ(edge, 300.0f) << "its right edge is the screen's";
    edge = -9999.0f;
    EXPECT_EQ(BTN_row_keep(&edge, 290.0f, "Termin\xC3\xA9"), 268.5f) << "a centre too far right comes back";
    mnw.win_dx = win_dx;
}
