// The panel's tapes and drums read back from what OpenGL received: tape
// labels decoded glyph by glyph ("005", "120", "1.5k"), none in the readout
// window, no marks below 0 on dir 7, negative marks by magnitude on dir 8,
// horizontal heading labels wrapped into 0..360; bugs near the tape's ends
// left out; odometer drums (a digit turns during the last unit of the one
// below), digits above the group not shown, the minus sign; the data
// kit's artwork of these parts on the panel sheets.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "KQ_GRAPH.h"
#include "KQ_TYPES_shell.h"
#include "P_UTILS.h"
#include "P_UTILS_tapes.h"
#include "panelkit.h"
#include "runkit.h"
#include "shellkit.h"

using namespace panelkit;

namespace {

const float k_ox = 400.0f, k_oy = 300.0f;

class Tapes : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        mnw.win_x = k_ox;
        mnw.win_y = k_oy;
        ins_size = 1.0f;
        if (glyphs_.empty()) {
            for (char c : std::string("0123456789.k_|")) {
                const auto q = capture([c] {
                    glBegin(GL_QUADS);
                    OGL_char(0, 0, c, 107);
                    glEnd();
                });
                glyphs_.push_back({c, q.at(0).lo(2), q.at(0).lo(3)});
            }
        }
    }
    void TearDown() override { mnw.win_x = mnw.win_y = 0.0f; }

    struct glyph { char c; float s, t; };
    struct placed { char c; float x, y; };
    static std::vector<glyph> glyphs_;

    // the characters drawn, by their atlas cell, at slot-local positions
    static std::vector<placed> chars(const std::vector<shape>& q)
    {
        std::vector<placed> out;
        for (const shape& s : q)
            for (const glyph& g : glyphs_)
                if (std::fabs(s.lo(2) - g.s) < 1e-5f && std::fabs(s.lo(3) - g.t) < 1e-5f) {
                    out.push_back({g.c, s.lo(0) - k_ox, s.lo(1) - k_oy});
                    break;
                }
        return out;
    }
    // vertical tape labels by their mark's pixel (the label sits 5 below)
    static std::map<int, std::string> vlabels(const std::vector<placed>& p)
    {
        std::vector<placed> v;
        for (const placed& c : p)
            if (c.c != '_') v.push_back(c);
        std::sort(v.begin(), v.end(), [](const placed& a, const placed& b) { return a.x < b.x; });
        std::map<int, std::string> out;
        for (const placed& c : v) {
            const int y = int(std::lround(c.y + (c.c == '.' ? 1 : 0))) + 5;
            out[y] += c.c;
        }
        return out;
    }
    static int count(const std::vector<placed>& p, char c)
    {
        return int(std::count_if(p.begin(), p.end(), [c](const placed& k) { return k.c == c; }));
    }
};
std::vector<Tapes::glyph> Tapes::glyphs_;

}  // namespace

TEST_F(Tapes, VerticalLabelsThreeDigitsAndThousands)
{
    // 5 at the centre, 10 px per unit, a label every 5: 000, 005, 010 (a
    // mark's pixel is truncated after adding a half: -50 lands on -49)
    auto p = chars(capture([] { plot_clear_tape(0, -1, -13, 9, 0, 58, -999, 5, 1, 5, 10, 7, 0, 107); }));
    auto l = vlabels(p);
    EXPECT_EQ(l[0], "005");
    EXPECT_EQ(l[-49], "000");
    EXPECT_EQ(l[50], "010");
    EXPECT_EQ(l.size(), 3u);
    // dir 7: marks from 0 (50 px below) to 12, none below 0
    EXPECT_EQ(count(p, '_'), 13);
    for (const placed& c : p)
        if (c.c == '_') {
            EXPECT_GE(c.y, -52.0f - 0.01f);
        }

    // dir 8: marks below 0 too, labelled by their magnitude
    p = chars(capture([] { plot_clear_tape(0, -1, -13, 9, 0, 58, -999, 0, 1, 5, 10, 8, 0, 107); }));
    l = vlabels(p);
    EXPECT_EQ(l[-49], "005");
    EXPECT_EQ(l[0], "000");
    EXPECT_EQ(l[50], "005");
    EXPECT_EQ(count(p, '_'), 15);

    // thousands with one decimal: 1.5k at the centre, 1.0k and 2.0k around
    p = chars(capture([] { plot_clear_tape(0, -1, -13, 9, 0, 58, -999, 1500, 100, 500, 0.1f, 7, 0, 107); }));
    l = vlabels(p);
    EXPECT_EQ(l[0], "1.5k");
    EXPECT_EQ(l[-49], "1.0k");
    EXPECT_EQ(l[50], "2.0k");
    // the "." one pixel low and 3 right of the first digit, "k" 12 right
    float x1 = 0, xd = 0, yd = 0, xk = 0, y1 = 0;
    for (const placed& c : p) {
        if (std::fabs(c.y + 5) > 1.5f) continue;
        if (c.c == '1') x1 = c.x, y1 = c.y;
        if (c.c == '.') xd = c.x, yd = c.y;
        if (c.c == 'k') xk = c.x;
    }
    EXPECT_FLOAT_EQ(xd - x1, 3);
    EXPECT_FLOAT_EQ(yd - y1, -1);
    EXPECT_FLOAT_EQ(xk - x1, 12);
    EXPECT_FLOAT_EQ(x1, -13);
}

TEST_F(Tapes, NoLabelInsideTheReadoutWindow)
{
    // the airspeed tape of the glass panel at 120 kt: 2 px per kt, a label
    // every 10, readout window 10 px either side (plus 3)
    auto l = vlabels(chars(capture([] { plot_clear_tape(61, -1, -12, 11, 0, 62, 10, 120, 5, 10, 2, 7, 0, 107); })));
    EXPECT_EQ(l.count(0), 0u);
    EXPECT_EQ(l[20], "130");
    EXPECT_EQ(l[-19], "110");
    EXPECT_EQ(l[-59], "090");
    for (const auto& [y, s] : l) EXPECT_GT(std::abs(y), 13) << s;
    // without the window the centre is labelled
    l = vlabels(chars(capture([] { plot_clear_tape(61, -1, -12, 11, 0, 62, -999, 120, 5, 10, 2, 7, 0, 107); })));
    EXPECT_EQ(l[0], "120");
}

TEST_F(Tapes, HorizontalLabelsWrapIntoACircle)
{
    // a heading tape: labels along x at y = x_num, ticks at x_tic - 4
    auto labels_at = [&](float heading) {
        auto p = chars(capture([heading] { plot_clear_tape(0, -1, 20, 10, 0, 60, -999, heading, 10, 10, 2, 6, 0, 107); }));
        std::map<int, std::string> out;
        std::sort(p.begin(), p.end(), [](const placed& a, const placed& b) { return a.x < b.x; });
        for (const placed& c : p) {
            if (c.c == '|') {
                EXPECT_FLOAT_EQ(c.y, 6);
                continue;
            }
            EXPECT_FLOAT_EQ(c.y, 20);
            // the label starts 9 left of its mark and spans 3 cells
            const int mark = int(std::lround((c.x + 3) / 20.0)) * 20;
            out[mark] += c.c;
        }
        return out;
    };
    auto l = labels_at(0);
    EXPECT_EQ(l[-20], "350");
    EXPECT_EQ(l[0], "000");
    EXPECT_EQ(l[20], "010");
    l = labels_at(360);
    EXPECT_EQ(l[20], "010") << "370 reads 010";
    EXPECT_EQ(l[-20], "350");
}

TEST_F(Tapes, BugsStayTwoPixelsInsideTheTape)
{
    auto q = capture([] { plot_clear_tape_bug(7, 9, 6, 62, 60); });
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0].lo(0), k_ox + 9, 0.01f);
    EXPECT_NEAR(q[0].hi(0), k_ox + 13, 0.01f);
    EXPECT_NEAR(q[0].lo(1), k_oy + 6 + 60 - 3, 0.01f);
    EXPECT_NEAR(q[0].hi(1), k_oy + 6 + 60 + 2, 0.01f);
    EXPECT_TRUE(capture([] { plot_clear_tape_bug(7, 9, 6, 62, 60.5f); }).empty());
    EXPECT_TRUE(capture([] { plot_clear_tape_bug(7, 9, 6, 62, -61); }).empty());
    EXPECT_EQ(capture([] { plot_clear_tape_bug(7, 9, 6, 62, -60); }).size(), 1u);
}

namespace {

// Drums drawn by a group, left to right: the digit each shows (its strip's
// centre row 271 + 9 x value).
std::vector<float> drums(const std::vector<shape>& q, float* minus_x)
{
    std::vector<std::pair<float, float>> d;
    *minus_x = -1e9f;
    for (const shape& s : q) {
        const float s_lo = s.lo(2) * 512.0f;
        if (std::fabs(s_lo - 246) < 0.01f) d.push_back({s.lo(0), ((s.lo(3) + s.hi(3)) / 2 * 512.0f - 271.0f) / 9.0f});
        if (std::fabs(s_lo - 81) < 0.01f) *minus_x = s.lo(0);
    }
    std::sort(d.begin(), d.end());
    std::vector<float> out;
    for (auto& k : d) out.push_back(k.second);
    return out;
}

}  // namespace

TEST_F(Tapes, OdometerDrums)
{
    struct c { float value; int dig; std::vector<float> want; bool minus; const char* what; };
    const c cases[] = {
        {12345, 4, {2, 3, 4, 5}, false, "digits above the group are not shown"},
        {1234.5f, 4, {1, 2, 3, 4.5f}, false, "the units drum between 4 and 5"},
        {12349.5f, 5, {1, 2, 3, 4.5f, 9.5f}, false, "tens turning with the units past 9"},
        {12399.5f, 5, {1, 2, 3.5f, 9.5f, 9.5f}, false, "hundreds turn while both below show 9"},
        {12389.5f, 5, {1, 2, 3, 8.5f, 9.5f}, false, "hundreds stand while the tens are not at 9"},
        {-42, 3, {0, 4, 2}, true, "a minus sign before the magnitude"},
        {std::nanf(""), 3, {0, 0, 0}, false, "not a number shows 0"},
    };
    for (const c& k : cases) {
        float mx = 0;
        const auto q = capture([&] { plot_solid_tape_group(-17, 19, k.value, k.dig); });
        const auto d = drums(q, &mx);
        ASSERT_EQ(d.size(), k.want.size()) << k.what;
        for (size_t i = 0; i < d.size(); ++i) EXPECT_NEAR(d[i], k.want[i], 0.01f) << k.what << " drum " << i;
        EXPECT_EQ(mx > -1e8f, k.minus) << k.what;
        if (k.minus) {
            EXPECT_NEAR(mx, k_ox - 17 * 1.0f - 4 + 0.5f, 0.01f);
        }
    }
    // drums 7 units apart, 6 wide, 10 high, doubled at size 2
    ins_size = 2.0f;
    const auto q = capture([] { plot_solid_tape_group(-17, 19, 12, 2); });
    ASSERT_EQ(q.size(), 2u);
    std::vector<float> left = {q[0].lo(0), q[1].lo(0)};
    std::sort(left.begin(), left.end());
    EXPECT_NEAR(left[0], k_ox - 34 + 0.5f, 0.01f);
    EXPECT_NEAR(left[1] - left[0], 14, 0.01f);
    EXPECT_NEAR(q[0].hi(0) - q[0].lo(0), 12, 0.01f);
    EXPECT_NEAR(q[0].hi(1) - q[0].lo(1), 20, 0.01f);
}

TEST_F(Tapes, CompassCardTurnsAboutTheSlot)
{
    // card 0 at 90 degrees: the corner drawn from texel (1, 258) moves from
    // the lower left to the lower right
    const auto q = capture([] { plot_DG(90, 50, 0, 0); });
    ASSERT_EQ(q.size(), 1u);
    for (const corner& c : q[0].c)
        if (std::fabs(c.s * 512 - 1) < 0.01f && std::fabs(c.t * 512 - 258) < 0.01f) {
            EXPECT_NEAR(c.x, k_ox + 50, 0.01f);
            EXPECT_NEAR(c.y, k_oy - 50, 0.01f);
        }
    EXPECT_NEAR(q[0].lo(0), k_ox - 50, 0.01f);
    EXPECT_NEAR(q[0].hi(1), k_oy + 50, 0.01f);
}

// The data kit's panel sheets carry the live gauge parts where the routines
// read them: the digit drum with its digits, the minus sign, the unit
// plates, the scale ticks, the attitude pictures and the bezel's case (the
// colour key inside its window).
TEST(GaugeArtwork, PiecesOnThePanelSheets)
{
    testkit::shot_image near, lin;
    ASSERT_TRUE(testkit::read_shot(QUENMARK_PROGRAM_FOLDER "Resources/bitmaps/panel_test_nearest.BMP", &near));
    ASSERT_TRUE(testkit::read_shot(QUENMARK_PROGRAM_FOLDER "Resources/bitmaps/panel_test_linear.BMP", &lin));
    auto key = [](const testkit::shot_image& im, int s, int t) {
        const std::vector<int> p = im.at(s, t);
        return p[0] == 255 && p[1] == 0 && p[2] == 255;
    };
    const struct { int sheet, s, t; const char* what; } at[] = {
        {1, 247, 268, "drum strip"},      {1, 82, 126, "minus sign"},         {1, 27, 115, "knots plate"},
        {1, 27, 127, "miles-per-hour plate"}, {1, 331, 103, "major tick"},    {1, 339, 103, "minor tick"},
        {1, 320, 300, "pitch ball, ground"}, {1, 320, 460, "pitch ball, sky"}, {1, 448, 300, "glass pitch scale"},
        {1, 64, 448 + 55, "bank ring"},   {1, 10, 222, "reference symbol"},   {0, 254 - 80, 430, "bezel case"},
    };
    for (const auto& k : at) EXPECT_FALSE(key(k.sheet ? lin : near, k.s, k.t)) << k.what;
    EXPECT_TRUE(key(near, 254, 430)) << "the bezel's window";
    EXPECT_TRUE(key(lin, 64, 448)) << "inside the bank ring";
    // the drum's digits differ from one another: 0 and 1 are not the same cell
    int differ = 0;
    for (int dt = -4; dt <= 4; ++dt)
        for (int s = 246; s < 252; ++s) differ += lin.at(s, 271 + dt) != lin.at(s, 280 + dt);
    EXPECT_GT(differ, 3);
    // the engine tapes' bar: every texel of its square on the
    // nearest-filtered sheet white, the tint showing as given
    int not_white = 0;
    const panel_texel_box& bar = PANEL_TAPE_BAR;
    for (int t = bar.t1; t < bar.t2; ++t)
        for (int s = bar.s1; s < bar.s2; ++s) not_white += near.at(s, t) != std::vector<int>{255, 255, 255};
    EXPECT_EQ(not_white, 0) << "tape bar";
}

// The heading strips and cards lie where the tape and card routines read
// them, their marks at the headings those routines place: the compass strip
// heading h at s = 164 - 0.4 h, the wide strip at s = 41 + 1.2 h (ticks at
// the strips' lower edge), the cards north up with headings clockwise.
TEST(GaugeArtwork, HeadingStripsAndCards)
{
    testkit::shot_image lin;
    ASSERT_TRUE(testkit::read_shot(QUENMARK_PROGRAM_FOLDER "Resources/bitmaps/panel_test_linear.BMP", &lin));
    auto bright = [&](double s, double t) {  // the brightest of the pixels about (s, t)
        int best = 0;
        for (int ds = -1; ds <= 0; ++ds) {
            const std::vector<int> p = lin.at(int(std::floor(s)) + ds, int(std::floor(t)));
            if (p[0] == 255 && p[1] == 0 && p[2] == 255) return -1;  // the colour key: nothing drawn
            best = std::max(best, std::min({p[0], p[1], p[2]}));
        }
        return best;
    };
    for (int h : {0, 90, 250}) {
        EXPECT_GT(bright(164 - 0.4 * h, 232), 100) << "compass strip tick at " << h;
        EXPECT_GT(bright(41 + 1.2 * h, 243), 100) << "wide strip tick at " << h;
        EXPECT_GT(bright(41 + 1.2 * (h + 5), 243), 100) << "wide strip tick at " << h + 5;
        // between ticks the strips are dark, not bare
        const int gap_c = bright(164 - 0.4 * h - 2, 232), gap_w = bright(41 + 1.2 * h + 3, 243);
        EXPECT_TRUE(gap_c >= 0 && gap_c < 60) << "compass strip between ticks past " << h;
        EXPECT_TRUE(gap_w >= 0 && gap_w < 60) << "wide strip between ticks past " << h;
    }
    for (double sc : {59.5, 180.5})
        for (int h : {0, 90, 200}) {
            const double a = h * 3.14159265358979 / 180, r = 58.5 - 3;
            EXPECT_GT(bright(sc + r * std::sin(a) + 0.5, 316.5 + r * std::cos(a)), 100) << "card " << sc << " tick at " << h;
            const double b = (h + 2.5) * 3.14159265358979 / 180;
            const int gap = bright(sc + r * std::sin(b) + 0.5, 316.5 + r * std::cos(b));
            EXPECT_TRUE(gap >= 0 && gap < 90) << "card " << sc << " between ticks past " << h;
        }
}

