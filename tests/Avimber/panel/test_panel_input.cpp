// The panel's click regions and knobs over the shell's mouse state: a menu
// open answers 0 but the outlines still show; edges count as inside; a knob
// is split by its diagonal; a held knob waits 0.5 s, then runs at its rate;
// the double knob's two rings; ins_size scales every region about the slot.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UTILS.h"
#include "P_UTILS_input.h"
#include "shellkit.h"

namespace {

const float k_ox = 300.0f, k_oy = 200.0f;  // the slot's drawing origin

// The line segments drawn by `draw` (window-space end points).
struct seg { float x1, y1, x2, y2; };
template <class F> std::vector<seg> lines(F draw)
{
    static std::vector<GLfloat> buf(1 << 16);
    glFeedbackBuffer(GLsizei(buf.size()), GL_2D, buf.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    std::vector<seg> out;
    for (GLint k = 0; k < n;) {
        const GLint token = GLint(buf[size_t(k++)]);
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            out.push_back({buf[size_t(k)], buf[size_t(k + 1)], buf[size_t(k + 2)], buf[size_t(k + 3)]});
            k += 4;
        } else if (token == GL_POLYGON_TOKEN) {
            k += 1 + 2 * GLint(buf[size_t(k)]);
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            k += 2;
        } else {
            k += 1;  // pass-through
        }
    }
    return out;
}

class PanelInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell_ = testkit::open_english_shell();
        mnw.win_x = k_ox;
        mnw.win_y = k_oy;
        mnw.menu_up = -1;
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
        mnw.prd = 0.05f;
        msc.show_clicks = 0;
        ins_size = 1.0f;
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
        msc.show_clicks = 0;
    }
    // a click (the frame the button goes down) at slot-local (x, y)
    static void click(float x, float y)
    {
        mnw.mx = k_ox + x;
        mnw.my = k_oy + y;
        mnw.mouse_clicked = 1;
        mnw.now_dragging = 1;
        mnw.delay_dragging = 0;
    }
    bool shell_ = false;
};

}  // namespace

TEST_F(PanelInput, RegionsAnswerClicksInsideTheirEdges)
{
    struct c { float x, y; int drag_state; int constant_drag; int want; const char* what; };
    // drag_state: 0 click frame, 1 held without a click, 2 released
    const c cases[] = {
        {10, 20, 0, 0, 1, "inside"},
        {0, 0, 0, 0, 1, "lower left corner"},
        {40, 50, 0, 0, 1, "upper right corner"},
        {40.01f, 20, 0, 0, 0, "just right of the edge"},
        {10, -0.01f, 0, 0, 0, "just below"},
        {10, 20, 1, 0, 0, "held: a click region waits for the next click"},
        {10, 20, 1, 1, 1, "held: a drag region answers every frame"},
        {10, 20, 0, 1, 1, "the frame of the click is also held"},
        {10, 20, 2, 1, 0, "released"},
    };
    for (const c& k : cases) {
        click(k.x, k.y);
        if (k.drag_state == 1) mnw.mouse_clicked = 0;
        if (k.drag_state == 2) mnw.mouse_clicked = mnw.now_dragging = 0;
        EXPECT_EQ(mouse_region(0, 0, 40, 50, k.constant_drag), k.want) << k.what;
    }
    // a square button of half-size s
    click(15, 5);
    EXPECT_EQ(bool_but(10, 10, 5, 0), 1);
    click(15.5f, 5);
    EXPECT_EQ(bool_but(10, 10, 5, 0), 0);
}

TEST_F(PanelInput, MenuOpenAnswersNothingButTheOutlinesShow)
{
    NEED_WINDOW(shell_);
    click(10, 10);
    mnw.menu_up = 3;
    msc.show_clicks = 1;
    int got = -1;
    const auto l = lines([&] { got = mouse_region(0, 0, 40, 50, 0); });
    EXPECT_EQ(got, 0);
    ASSERT_EQ(l.size(), 4u) << "the outline's four sides";
    float xlo = 1e9f, xhi = -1e9f, ylo = 1e9f, yhi = -1e9f;
    for (const seg& s : l) {
        xlo = std::min({xlo, s.x1, s.x2});
        xhi = std::max({xhi, s.x1, s.x2});
        ylo = std::min({ylo, s.y1, s.y2});
        yhi = std::max({yhi, s.y1, s.y2});
    }
    EXPECT_NEAR(xhi - xlo, 40, 0.01f);
    EXPECT_NEAR(yhi - ylo, 50, 0.01f);
    EXPECT_NEAR(xlo, k_ox + 0.5f, 0.01f);
    EXPECT_NEAR(ylo, k_oy + 0.5f, 0.01f);
    // without the option nothing is drawn; with it and no menu the click counts
    msc.show_clicks = 0;
    mnw.menu_up = -1;
    EXPECT_TRUE(lines([&] { got = mouse_region(0, 0, 40, 50, 0); }).empty());
    EXPECT_EQ(got, 1);
}

TEST_F(PanelInput, KnobHalvesAndHeldRate)
{
    // knob of half-size 10 at (20, 30): rate1 0.01 per click, rate2 0.1 per s
    struct c { float dx, dy; float want; const char* what; };
    const c cases[] = {
        {5, 5, 0.01f, "upper right"},      {-5, -5, -0.01f, "lower left"},     {8, -3, 0.01f, "right, below the centre"},
        {-3, 8, 0.01f, "above, left"},     {-8, 3, -0.01f, "left, above"},     {4, -4, 0.0f, "on the diagonal"},
        {0, 0, 0.0f, "the centre"},        {11, 0, 0.0f, "outside the knob"},
    };
    for (const c& k : cases) {
        click(20 + k.dx, 30 + k.dy);
        EXPECT_FLOAT_EQ(scroll_but(20, 30, 10, 0.01f, 0.1f, 1), k.want) << k.what;
    }
    // held: the click frame gives rate1, then nothing until 0.5 s, then
    // rate2 x prd every frame
    click(25, 35);
    EXPECT_FLOAT_EQ(scroll_but(20, 30, 10, 0.01f, 0.1f, 1), 0.01f);
    mnw.mouse_clicked = 0;
    EXPECT_FLOAT_EQ(scroll_but(20, 30, 10, 0.01f, 0.1f, 1), 0.0f);
    mnw.delay_dragging = 1;
    EXPECT_FLOAT_EQ(scroll_but(20, 30, 10, 0.01f, 0.1f, 1), 0.1f * 0.05f);
    click(15, 25);
    mnw.mouse_clicked = 0;
    mnw.delay_dragging = 1;
    EXPECT_FLOAT_EQ(scroll_but(20, 30, 10, 0.01f, 0.1f, 1), -0.1f * 0.05f);
    // a knob without keep_going steps once per click only
    EXPECT_FLOAT_EQ(scroll_but(20, 30, 10, 0.01f, 0.1f, 0), 0.0f);
}

TEST_F(PanelInput, DoubleKnobInnerFiveOuterOne)
{
    struct c { float dx, dy; int want; };
    const c cases[] = {{3, 3, 5}, {-3, -3, -5}, {5, 0, 5}, {8, 8, 1}, {-12, -2, -1}, {15, 15, 1}, {16, 0, 0}, {0, 0, 0}};
    for (const c& k : cases) {
        click(100 + k.dx, 50 + k.dy);
        EXPECT_EQ(scroll_nested_but(100, 50), k.want) << k.dx << ", " << k.dy;
    }
    // held frames without a click never step it
    click(103, 53);
    mnw.mouse_clicked = 0;
    mnw.delay_dragging = 1;
    EXPECT_EQ(scroll_nested_but(100, 50), 0);
}

TEST_F(PanelInput, SizeTwoDoublesTheRegionsAboutTheSlot)
{
    ins_size = 2.0f;
    click(79, 99);
    EXPECT_EQ(mouse_region(0, 0, 40, 50, 0), 1);
    click(81, 50);
    EXPECT_EQ(mouse_region(0, 0, 40, 50, 0), 0);
    // the knob's centre moves to (40, 60) and its half-size to 20
    click(40 + 15, 60 + 15);
    EXPECT_FLOAT_EQ(scroll_but(20, 30, 10, 1, 1, 0), 1.0f);
    click(40 + 21, 60);
    EXPECT_FLOAT_EQ(scroll_but(20, 30, 10, 1, 1, 0), 0.0f);
    click(40 - 8, 60 - 8);
    EXPECT_EQ(scroll_nested_but(20, 30), -5);
}
