// Text: the glyph cells, line breaks and word wrap of OGL_string and the
// layout of OGL_number, read back from a real OpenGL context in feedback
// mode; and the pixels of text drawn with the data kit's interface atlas.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "KQ_BITMAP.h"
#include "KQ_GRAPH.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "shellkit.h"

namespace {

// One quad as OpenGL received it: window position (the 1024 x 768 window
// shows the design space one to one) and atlas position in pixels of 512.
struct quad {
    float x0, y0, x1, y1;  // lower left and upper right
    float s0, t0, s1, t1;
};

std::vector<quad> capture(const std::function<void()>& draw)
{
    static std::vector<GLfloat> buf(1 << 20);
    glFeedbackBuffer(GLsizei(buf.size()), GL_3D_COLOR_TEXTURE, buf.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    std::vector<quad> out;
    // each vertex: x, y, z, four colour and four texture values
    constexpr int vsize = 3 + 4 + 4;
    GLint k = 0;
    while (k < n) {
        const GLint token = GLint(buf[size_t(k++)]);
        if (token != GL_POLYGON_TOKEN) continue;
        const int count = int(buf[size_t(k++)]);
        quad q{1e9f, 1e9f, -1e9f, -1e9f, 1e9f, 1e9f, -1e9f, -1e9f};
        for (int v = 0; v < count; ++v) {
            const GLfloat* p = &buf[size_t(k + v * vsize)];
            q.x0 = std::min(q.x0, p[0]);
            q.y0 = std::min(q.y0, p[1]);
            q.x1 = std::max(q.x1, p[0]);
            q.y1 = std::max(q.y1, p[1]);
            q.s0 = std::min(q.s0, p[7] * 512.0f);
            q.t0 = std::min(q.t0, p[8] * 512.0f);
            q.s1 = std::max(q.s1, p[7] * 512.0f);
            q.t1 = std::max(q.t1, p[8] * 512.0f);
        }
        k += count * vsize;
        // window positions to a thousandth of a pixel
        for (float* v : {&q.x0, &q.y0, &q.x1, &q.y1}) *v = std::round(*v * 1000.0f) / 1000.0f;
        // a quad may come back as two triangles: join them
        if (!out.empty() && count == 3 && out.back().x0 == q.x0 && out.back().y0 == q.y0 && out.back().x1 == q.x1 &&
            out.back().y1 == q.y1 && out.back().s0 == q.s0 && out.back().t0 == q.t0)
            continue;
        out.push_back(q);
    }
    return out;
}

// A cell of a font grid: the glyph at atlas position s, t.
int glyph_at(const quad& q, float s0, float t0, float cw, float ch, int per_row)
{
    const int col = int(std::lround((q.s0 - s0) / cw)), row = int(std::lround((q.t0 - t0) / ch));
    return row * per_row + col;
}

int glyph100(const quad& q) { return glyph_at(q, 134, 289, 6, 11, 21); }

// The glyph of character c in a general font, as the font table words it:
// the digits 0 to 9 are glyphs 1 to 10; the k-th letter of the alphabet is
// capital 9 + 2k and small 10 + 2k; then the marks as it names them, from
// 63 on; glyph 0, the blank, for every character it does not list.
int general_glyph(char c)
{
    static const struct {
        char c;
        int glyph;
    } marks[] = {
        {'!', 63}, {'@', 64}, {'#', 65}, {'$', 66}, {'%', 67}, {'^', 68}, {'&', 69},  {'*', 70}, {'(', 71}, {')', 72},
        {'-', 73}, {'_', 74}, {'+', 75}, {'=', 76}, {'[', 77}, {']', 78}, {'|', 79},  {'\\', 80}, {'\'', 81}, {':', 82},
        {';', 83}, {'<', 84}, {'.', 85}, {'>', 86}, {',', 87}, {'?', 88}, {'/', 89}, {'`', 90},
    };
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz";
    static const char capitals[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static const char digits[] = "0123456789";
    for (int k = 0; k < 10; ++k)
        if (c == digits[k]) return 1 + k;
    for (int k = 1; k <= 26; ++k) {
        if (c == capitals[k - 1]) return 9 + 2 * k;
        if (c == letters[k - 1]) return 10 + 2 * k;
    }
    for (const auto& m : marks)
        if (c == m.c) return m.glyph;
    return 0;
}

}  // namespace

class Text : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // the software renderer draws on this thread alone, so that the leak
        // check at exit does not meet its worker threads
        setenv("LP_NUM_THREADS", "0", 0);
        if (testkit::open_bare_window()) {
            OGL_get_multitex_entry_points();
            OGL_init_palette();
            mnw.xres = 1024;
            mnw.yres = 768;
            MACIBM_design_space();
            OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
            // the start-up state: alpha test passes what is not transparent
            glAlphaFunc(GL_GREATER, 0.0f);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
        }
    }
    // The window stays open until the process ends: closing it unloads the
    // GL driver, whose allocations at exit then cannot be told apart from
    // the program's own by the leak checker.
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_bare_window());
        mnw.win_x = mnw.win_y = 0;
        to_array = 0;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
        rgb_gload = 1.0f;
    }
};

TEST_F(Text, GlyphCellsOfTheGeneralFonts)
{
    auto q = capture([] { OGL_string(0, 100, 200, "Ab", 9999, 100); });
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].s0, 200.0f);
    EXPECT_EQ(q[0].t0, 289.0f);
    EXPECT_EQ(q[1].s0, 218.0f);
    EXPECT_EQ(q[0].s1 - q[0].s0, 6.0f);
    EXPECT_EQ(q[0].t1 - q[0].t0, 11.0f);
    // the first cell at x, 2 below y; the next one pitch on
    EXPECT_EQ(q[0].x0, 100.0f);
    EXPECT_EQ(q[0].y0, 198.0f);
    EXPECT_EQ(q[0].x1, 106.0f);
    EXPECT_EQ(q[0].y1, 209.0f);
    EXPECT_EQ(q[1].x0, 106.0f);

    // every printable character, in one general font and another: the glyph
    // the font table gives it
    std::string printable;
    for (int c = ' '; c <= '~'; ++c) printable += char(c);
    for (int font : {104, 101}) {
        SCOPED_TRACE(font);
        q = capture([&] { OGL_string(0, 0, 100, printable.c_str(), 9999, font); });
        ASSERT_EQ(q.size(), printable.size());
        for (size_t k = 0; k < q.size(); ++k)
            EXPECT_EQ(glyph_at(q[k], font == 101 ? 265 : 134, 289, 6, 11, 21), general_glyph(printable[k]))
                << "'" << printable[k] << "'";
    }
    // a character beyond plain ASCII, its two bytes of UTF-8 (e acute), is
    // one cell, a question mark (88); so is a byte of none; a space is blank
    q = capture([] { OGL_string(0, 0, 100, "a\xc3\xa9" "b \xe9", 9999, 104); });
    ASSERT_EQ(q.size(), 5u);
    const int want[5] = {12, 88, 14, 0, 88};
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(glyph100(q[k]), want[k]) << k;
    EXPECT_EQ(q[2].x0 - q[0].x0, 12.0f) << "the two bytes took two cells";
    q = capture([] { OGL_string(0, 0, 100, "F", 9999, 100); });
    EXPECT_EQ(q[0].s0, 134.0f);
    EXPECT_EQ(q[0].t0, 300.0f);
    EXPECT_TRUE(capture([] { OGL_string(0, 0, 100, "", 9999, 100); }).empty());
}

TEST_F(Text, EveryFontHasItsCellsAndPitch)
{
    struct row { int font; float pitch, s0, t0, cw, ch, quad_w; const char* text; int glyph; };
    const row rows[] = {
        {100, 6, 134, 289, 6, 11, 6, "a", 12},     {101, 7, 265, 289, 6, 11, 6, "a", 12},
        {103, 6, 0, 175, 6, 11, 6, "a", 12},       {104, 6, 134, 289, 6, 11, 6, "a", 12},
        {105, 10, 134, 289, 6, 11, 6, "a", 12},    {106, 6, 1, 450, 6, 11, 6, "a", 12},
        {107, 6, 1, 387, 6, 11, 6, "a", 12},       {108, 6, 1, 324, 6, 11, 6, "a", 12},
        {109, 10, 1, 178, 6, 11, 6, ":", 14},      {110, 10, 1, 158, 6, 11, 6, "_", 11},
        {111, 10, 1, 261, 6, 11, 6, "a", 12},      {112, 6, 1, 178, 6, 11, 6, " ", 13},
        {113, 6, 1, 158, 6, 11, 6, "a", 0},        {114, 6, 1, 261, 6, 11, 6, "a", 12},
        {115, 6, 1, 138, 6, 11, 6, "F", 12},       {116, 6, 25.5f, 148, 6, 11, 5, ".", 10},
        {117, 6, 25.5f, 130, 6, 11, 7, "7", 7},    {118, 12, 0, 0, 12, 22, 12, "a", 12},
        {99, 0, 0, 0, 6, 11, 6, "a", 12},
    };
    for (const row& r : rows) {
        const std::string two = std::string(r.text) + "0";
        auto q = capture([&] { OGL_string(0, 10, 300, two.c_str(), 9999, r.font); });
        ASSERT_EQ(q.size(), 2u) << r.font;
        EXPECT_EQ(glyph_at(q[0], r.s0, r.t0, r.cw, r.ch, 21), r.glyph) << r.font;
        EXPECT_FLOAT_EQ(q[0].s1 - q[0].s0, r.cw) << r.font;
        EXPECT_FLOAT_EQ(q[0].t1 - q[0].t0, r.ch) << r.font;
        EXPECT_FLOAT_EQ(q[0].x1 - q[0].x0, r.quad_w) << r.font;
        EXPECT_FLOAT_EQ(q[0].y1 - q[0].y0, r.ch) << r.font;
        EXPECT_FLOAT_EQ(q[1].x0 - q[0].x0, r.pitch) << r.font;
    }
    // the read-out, thermometer and digit fonts show unmapped characters as zero
    for (int font : {109, 115, 116}) {
        auto q = capture([&] { OGL_string(0, 10, 300, "q", 9999, font); });
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(glyph_at(q[0], font == 116 ? 25.5f : 1, font == 109 ? 178 : font == 115 ? 138 : 148, 6, 11, 21), 0);
    }
}

TEST_F(Text, PositionIsRoundedAndTakesTheScreenOrigin)
{
    mnw.win_x = 40;
    mnw.win_y = 30.25f;
    auto q = capture([] { OGL_string(0, 10.5f, 20.4f, "A", 9999, 100); });
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].x0, 51.0f);
    EXPECT_EQ(q[0].y0, 49.0f);  // 50.65 rounds to 51, less 2
}

TEST_F(Text, LineBreaksAndWordWrap)
{
    struct row { const char* text; float dx; std::vector<std::pair<float, float>> at; };
    const row rows[] = {
        // a newline: same x, 10 lower
        {"ab\ncd", 9999, {{0, 0}, {6, 0}, {0, -10}, {6, -10}}},
        // a leading newline starts no new line
        {"\nab", 9999, {{0, 0}, {6, 0}}},
        // two newlines leave an empty line
        {"a\n\nb", 9999, {{0, 0}, {0, -20}}},
        // the blank stays on the first line, the next word moves down
        {"abc def", 30, {{0, 0}, {6, 0}, {12, 0}, {18, 0}, {0, -10}, {6, -10}, {12, -10}}},
        {"abc def", 9999, {{0, 0}, {6, 0}, {12, 0}, {18, 0}, {24, 0}, {30, 0}, {36, 0}}},
        // a word that ends exactly at the wrap width stays
        {"ab cd", 30, {{0, 0}, {6, 0}, {12, 0}, {18, 0}, {24, 0}}},
        // hyphens, slashes and colons end words too
        {"ab-cdef", 30, {{0, 0}, {6, 0}, {12, 0}, {0, -10}, {6, -10}, {12, -10}, {18, -10}}},
        {"a/bcdefg", 30, {{0, 0}, {6, 0}, {0, -10}, {6, -10}, {12, -10}, {18, -10}, {24, -10}, {30, -10}}},
    };
    for (const row& r : rows) {
        auto q = capture([&] { OGL_string(0, 100, 400, r.text, r.dx, 100); });
        ASSERT_EQ(q.size(), r.at.size()) << r.text;
        for (size_t k = 0; k < q.size(); ++k) {
            EXPECT_EQ(q[k].x0 - 100, r.at[k].first) << r.text << " " << k;
            EXPECT_EQ(q[k].y0 - 398, r.at[k].second) << r.text << " " << k;
        }
    }
}

TEST_F(Text, TwoByteTextStopsAtItsEnd)
{
    // bytes (2, 3): glyph (2 - 1) * 127 + (3 - 1) = 129, column 9 of row 3;
    // (2, 4) the next one, a 14-unit cell on
    const char even[] = {2, 3, 2, 4, 0};
    auto q = capture([&] { OGL_string(0, 0, 100, even, 9999, 102); });
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(glyph_at(q[0], 0, 0, 13, 13, 40), 129);
    EXPECT_EQ(glyph_at(q[1], 0, 0, 13, 13, 40), 130);
    EXPECT_EQ(q[1].x0 - q[0].x0, 14.0f);
    // glyph 47 ('M' of the ASCII glyphs 1 to 97, bytes (1, 48)) and the
    // blank (glyph 0): drawn with the Latin menu font 101, 7 units each, the
    // blank as no quad; the syllable after them 14 units on
    const char mixed[] = {1, 48, 1, 1, 2, 3, 0};
    q = capture([&] { OGL_string(0, 0, 100, mixed, 9999, 102); });
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(glyph_at(q[0], 0, 0, 13, 13, 40), 129);  // the Korean atlas's glyphs first
    EXPECT_EQ(q[0].x0 - q[1].x0, 14.0f);
    EXPECT_EQ(glyph_at(q[1], 265, 289, 6, 11, 21), 35);  // capital M, the 13th letter: 9 + 2 x 13
    // an odd byte count: the last lone byte is not drawn, and nothing past
    // the terminator is read (the buffer ends right after it)
    std::vector<char> odd = {2, 3, 5, 0};
    q = capture([&] { OGL_string(0, 0, 100, odd.data(), 9999, 102); });
    EXPECT_EQ(q.size(), 1u);
    std::vector<char> one = {5, 0};
    EXPECT_TRUE(capture([&] { OGL_string(0, 0, 100, one.data(), 30, 102); }).empty());
}

TEST_F(Text, KoreanWidthIsTheAdvanceTheTextIsDrawnWith)
{
    // a syllable (bytes 2, 3: 14 units), capital M and the blank (Latin
    // glyphs of the first row: 7 each), a pair of bytes above 127 (no
    // glyph, a 14-unit cell), then a last syllable: it is drawn 42 units
    // after the first, and the width of what comes before it is the same
    const char before[] = {2, 3, 1, 48, 1, 1, char(0x81), char(0x85), 0};
    const char text[] = {2, 3, 1, 48, 1, 1, char(0x81), char(0x85), 2, 4, 0};
    const auto q = capture([&] { OGL_string(0, 0, 100, text, 9999, 102); });
    // the Korean atlas's cells first (syllable, empty cell, syllable), then M
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(glyph_at(q[2], 0, 0, 13, 13, 40), 130);
    EXPECT_EQ(q[2].x0 - q[0].x0, 42.0f);
    EXPECT_EQ(OGL_korean_width(before, 14.0f), 42.0f);
    EXPECT_EQ(OGL_korean_width(text, 14.0f), 56.0f);
}

TEST_F(Text, NumberLayout)
{
    struct cell { float dx, dy; char c; };
    struct row { float value; int dig, dec, sign, font; std::vector<cell> cells; };
    const row rows[] = {
        {5, 3, 0, 0, 100, {{0, 0, '0'}, {6, 0, '0'}, {12, 0, '5'}}},
        // the point half a pitch into the cell of the last digit before it, one lower
        {12.34f, 4, 1, 0, 100, {{0, 0, '0'}, {6, 0, '1'}, {12, 0, '2'}, {18, 0, '3'}, {15, -1, '.'}}},
        {2.5f, 2, 1, 0, 100, {{0, 0, '2'}, {6, 0, '5'}, {3, -1, '.'}}},
        {0.96f, 2, 1, 0, 100, {{0, 0, '1'}, {6, 0, '0'}, {3, -1, '.'}}},  // rounded to the last digit
        // too many digits: the exponent form 1.23 x 10^4
        {12345, 3, 0, 0, 100, {{3, -1, '.'}, {0, 0, '1'}, {6, 0, '2'}, {12, 0, '3'}, {18, 0, 'x'}, {24, 0, '4'}}},
        // signs
        {-0.04f, 2, 1, 1, 100, {{-5, 0, '-'}, {0, 0, '0'}, {6, 0, '0'}, {3, -1, '.'}}},
        {-0.004f, 2, 1, 1, 100, {{-5, 0, ' '}, {0, 0, '0'}, {6, 0, '0'}, {3, -1, '.'}}},
        {7, 1, 0, 1, 100, {{-5, 0, ' '}, {0, 0, '7'}}},
        // thousands commas in font 105 only, 5 right of the cell's edge
        {1234567, 7, 0, 0, 105,
         {{0, 0, '1'}, {10, 0, '2'}, {20, 0, '3'}, {30, 0, '4'}, {40, 0, '5'}, {50, 0, '6'}, {60, 0, '7'},
          {35, 0, ','}, {5, 0, ','}}},
        {1234567, 7, 0, 0, 100, {{0, 0, '1'}, {6, 0, '2'}, {12, 0, '3'}, {18, 0, '4'}, {24, 0, '5'}, {30, 0, '6'}, {36, 0, '7'}}},
        {123.4f, 4, 1, 0, 105, {{0, 0, '1'}, {10, 0, '2'}, {20, 0, '3'}, {30, 0, '4'}, {25, -1, '.'}}},
        // a value that is not a number (a plugin's, say) shows as 0 and ends
        {std::nanf(""), 2, 0, 0, 100, {{0, 0, '0'}, {6, 0, '0'}}},
        {std::numeric_limits<float>::infinity(), 2, 0, 0, 100, {{0, 0, '0'}, {6, 0, '0'}}},
        {-std::numeric_limits<float>::infinity(), 2, 0, 1, 100, {{-5, 0, ' '}, {0, 0, '0'}, {6, 0, '0'}}},
        // a plugin's count of decimals past a double's range: 1 shown in the
        // exponent form as 0.01 x 10^2, not digits of a scaled value that is
        // no number
        {1, 11, 400, 0, 100, {{3, -1, '.'}, {0, 0, '0'}, {6, 0, '0'}, {12, 0, '1'}, {18, 0, 'x'}, {24, 0, '2'}}},
        // the lowest count of decimals scales any value to 0; the commas of
        // font 105 then lie far outside the window
        {7, 5, std::numeric_limits<int>::min(), 0, 105,
         {{0, 0, '0'}, {10, 0, '0'}, {20, 0, '0'}, {30, 0, '0'}, {40, 0, '0'}}},
    };
    for (const row& r : rows) {
        auto q = capture([&] { OGL_number(0, 100, 300, r.value, r.dig, r.dec, r.sign, r.font); });
        ASSERT_EQ(q.size(), r.cells.size()) << r.value;
        for (size_t k = 0; k < q.size(); ++k) {
            const std::string one(1, r.cells[k].c);
            auto want = capture([&] { OGL_string(0, 0, 100, one.c_str(), 9999, r.font); });
            ASSERT_EQ(want.size(), 1u);
            EXPECT_EQ(q[k].s0, want[0].s0) << r.value << " cell " << k << " wants " << r.cells[k].c;
            EXPECT_EQ(q[k].t0, want[0].t0) << r.value << " cell " << k;
            EXPECT_EQ(q[k].x0 - 100, r.cells[k].dx) << r.value << " cell " << k;
            EXPECT_EQ(q[k].y0 - 298, r.cells[k].dy) << r.value << " cell " << k;
        }
    }
    // the thermometer font has no blank: its sign cell shows the zero glyph
    auto q = capture([] { OGL_number(0, 100, 300, 21, 2, 0, 1, 115); });
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(glyph_at(q[0], 1, 138, 6, 11, 21), 0);
    EXPECT_EQ(q[0].x0, 95.0f);
}

TEST_F(Text, GrayStringIsCentredOnABox)
{
    auto q = capture([] { gray_string(61, 500, 300, "abcd"); });
    ASSERT_EQ(q.size(), 5u);
    EXPECT_EQ(q[0].x0, 500 - 12 - 2.0f);
    EXPECT_EQ(q[0].x1, 500 + 12 + 2.0f);
    EXPECT_EQ(q[0].y0, 298.0f);
    EXPECT_EQ(q[0].y1, 308.0f);
    EXPECT_EQ(q[1].x0, 488.0f);
    EXPECT_EQ(glyph100(q[1]), 12);
}

// The atlas of the data kit, drawn: every pixel of a glyph cell on screen is
// the atlas texel in the text colour, and the colour key leaves the
// background.
TEST_F(Text, DrawnTextShowsTheAtlasGlyphs)
{
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "", app_path);
    C_plus_C(app_path, "Resources:bitmaps:", bmp_path);
    int dx = 0, dy = 0;
    ASSERT_EQ(OGL_texbmp(BMP_MAKE_TEXTURE, 300, BMP_KEY_LINEAR, "general_interface", &dx, &dy), 1);
    std::vector<unsigned char> atlas(scratch_array, scratch_array + 512 * 512 * 4);

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    OGL_assigncolor(66, 0.0f, 1.0f, 0.0f);
    const char* text = "Wg7@";
    OGL_string(66, 200, 402, text, 9999, 104);
    glFinish();
    std::vector<unsigned char> shot(1024 * 768 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, shot.data());

    int inked = 0;
    for (int k = 0; k < 4; ++k) {
        // the glyph of text[k] in font 104
        const int glyph = k == 0 ? 55 : k == 1 ? 24 : k == 2 ? 8 : 64;
        const int s0 = 134 + (glyph % 21) * 6, t0 = 289 + (glyph / 21) * 11;
        for (int j = 0; j < 11; ++j)
            for (int i = 0; i < 6; ++i) {
                const unsigned char* a = &atlas[(size_t(t0 + j) * 512 + size_t(s0 + i)) * 4];
                const unsigned char* p = &shot[(size_t(400 + j) * 1024 + size_t(200 + 6 * k + i)) * 3];
                if (a[3] == 0) {
                    EXPECT_EQ(p[1], 0) << k << " " << i << " " << j;
                } else {
                    ++inked;
                    EXPECT_EQ(p[0], 0);
                    EXPECT_NEAR(p[1], a[1], 1) << k << " " << i << " " << j;
                }
            }
    }
    EXPECT_GT(inked, 40) << "the glyphs are drawn";
    plat_swap();
}

// A frame that draws a small part of the window (the frame clip on) leaves
// out text that cannot reach it. Text that does reach it, through any of
// its rows, its last glyph, the screen's origin or a moved view, shows
// there exactly as drawn with the whole window.
TEST_F(Text, TextReachingIntoTheFrameClipShowsThereAsWithoutTheClip)
{
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "", app_path);
    C_plus_C(app_path, "Resources:bitmaps:", bmp_path);
    int w = 0, h = 0;
    ASSERT_EQ(OGL_texbmp(BMP_MAKE_TEXTURE, 300, BMP_KEY_LINEAR, "general_interface", &w, &h), 1);
    OGL_assigncolor(66, 0.0f, 1.0f, 0.0f);
    struct row {
        const char* what;
        const char* text;
        float dx, win_x, move_x, move_y;
        int box[4];  // the frame clip, window pixels
    };
    // "abc def ghi" wrapped at 30 units: rows at y 398, 388 and 378 (less 2,
    // 10 apart), glyph cells 6 x 11; a 1024 x 768 window shows the design
    // space one to one
    const row rows[] = {
        {"its third row only", "abc def ghi", 30, 0, 0, 0, {100, 376, 20, 6}},
        {"its last glyph only", "abcdefghijklmnopqrstuvwxyz0123456789", 9999, 0, 0, 0, {312, 398, 4, 11}},
        {"the screen's origin", "abc def ghi", 30, 300, 0, 0, {400, 376, 20, 6}},
        {"a moved view", "abc def ghi", 30, 0, 250, -120, {350, 256, 20, 6}},
    };
    std::vector<unsigned char> whole(1024 * 768 * 3), clipped(whole.size());
    auto shot = [](std::vector<unsigned char>& out, const row& r, bool clip) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        mnw.win_x = r.win_x;
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glTranslatef(r.move_x, r.move_y, 0.0f);
        if (clip) OGL_frame_clip_pixels(r.box);
        OGL_string(66, 100, 400, r.text, r.dx, 100);
        OGL_frame_clip_end();
        glPopMatrix();
        mnw.win_x = 0;
        glFinish();
        glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, out.data());
    };
    for (const row& r : rows) {
        shot(whole, r, false);
        shot(clipped, r, true);
        int inked = 0, differ = 0, outside = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) {
                const size_t k = (size_t(y) * 1024 + size_t(x)) * 3 + 1;
                const bool in = x >= r.box[0] && x < r.box[0] + r.box[2] && y >= r.box[1] && y < r.box[1] + r.box[3];
                if (!in) {
                    if (clipped[k]) ++outside;
                    continue;
                }
                if (whole[k]) ++inked;
                if (whole[k] != clipped[k]) ++differ;
            }
        EXPECT_GT(inked, 3) << r.what << ": the text reaches the clip";
        EXPECT_EQ(differ, 0) << r.what;
        EXPECT_EQ(outside, 0) << r.what << ": nothing drawn outside the clip";
    }
    plat_swap();
}
