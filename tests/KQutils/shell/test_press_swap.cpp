// Presses shown at once, with a driver whose swap leaves the back buffer
// undefined (the linker sends this program's swaps to markkit.h's, which
// leave a marker colour there): a push button's press shown in the middle
// of a frame (its picture swapped before the caller's action runs) leaves
// the frame drawn so far to go on, and the frame's end shows it whole; a
// screen's close boxes clicked show pressed over the screen's picture on
// show, whether the window shows boxes alone or the picture is swapped.
//
// Link-time wrap: _Z9plat_swapv _Z17plat_swap_at_oncev _Z15plat_show_boxesPA4_Kii _Z19plat_can_show_boxesv
#include <gtest/gtest.h>

#include <string>

#include "KQ_BTN.h"
#include "KQ_GRAPH.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "markkit.h"
#include "platform.h"
#include "shellkit.h"
#include "testkit.h"

using namespace testkit;

namespace {

markkit::marking g_marking;
bool g_no_box_show = false;  // the window system answers that it cannot show boxes alone

std::string marked_lines()
{
    std::string out;
    for (const std::string& m : g_marking.marked) out += m + "\n";
    return out;
}

// Marking on, and a picture shown: from then on the back buffer holds the
// marker until something is drawn over it.
void mark_from_a_shown_picture()
{
    g_marking = markkit::marking();
    g_marking.on = true;
    OGL_plot_back_colour(1);
    OGL_sbuf();
}

// The whole back buffer drawn again but for a box of 10 x 20 pixels at
// (100, 50), where the marker is left.
void draw_all_but_a_box()
{
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(100, 50, 10, 20);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// The marker pixels a line of the marking names (its last word).
std::string marker_count(const std::string& line) { return line.substr(line.rfind(' ') + 1); }

}  // namespace

MARKKIT_SWAP_WRAPS(g_marking)
extern "C" int __real__Z19plat_can_show_boxesv();
extern "C" int __wrap__Z19plat_can_show_boxesv() { return g_no_box_show ? 0 : __real__Z19plat_can_show_boxesv(); }

TEST(PressSwap, APressShownInTheMiddleOfAFrameLeavesTheFrameWhole)
{
    NEED_WINDOW(open_english_shell());
    mark_from_a_shown_picture();
    // a frame: the background, the button clicked (the pointer on it, the
    // press in this frame), a text drawn after it, shown
    OGL_plot_back_colour(1);
    mnw.mx = 500;
    mnw.my = 300;
    mnw.mouse_clicked = 1;
    const int32_t hit = BTN_bool_action(500, 300, 0, 1, "Press me");
    mnw.mouse_clicked = 0;
    OGL_string(0, 100, 100, "Drawn after the press", 9999.0f, 103);
    OGL_sbuf();
    g_marking.on = false;
    EXPECT_EQ(hit, 1);
    // the first picture, the press and the whole frame
    EXPECT_EQ(g_marking.shown, 3);
    EXPECT_TRUE(g_marking.marked.empty()) << "pictures shown with parts not drawn since the last swap "
                                          << "(frame, how shown, marker pixels):\n" << marked_lines();
}

TEST(PressSwap, AScreensCloseBoxesShowPressedOverItsPictureOnShow)
{
    mnw_program = MNW_CAMBERFORGE;
    NEED_WINDOW(open_english_shell());
    for (const bool boxes_alone : {true, false}) {
        SCOPED_TRACE(boxes_alone ? "boxes shown alone" : "the picture swapped");
        g_no_box_show = !boxes_alone;
        MACIBM_startwind(5, "test");
        // two frames of the screen shown: from then on the back buffer
        // holds the marker
        g_marking = markkit::marking();
        g_marking.on = true;
        MACIBM_event_proc();
        MACIBM_event_proc();
        const int shown = g_marking.shown;
        // a click on the left close box
        mnw.mx = 15.0f;
        mnw.my = mnw.win_dy - 9.0f;
        MACIBM_handleclick(0);
        g_marking.on = false;
        EXPECT_EQ(mnw.top_win, 0) << "the screen did not close";
        EXPECT_EQ(g_marking.shown, shown + 1) << "the pressed close boxes were not shown";
        EXPECT_TRUE(g_marking.marked.empty()) << "pictures shown with parts not drawn since the last swap "
                                              << "(frame, how shown, marker pixels):\n" << marked_lines();
    }
    g_no_box_show = false;
    mnw_program = MNW_AVIMBER;
}

// The kit's own look: a picture shown with parts not drawn since the last
// swap is seen, its marker pixels counted in the whole picture swapped and
// only within the boxes shown alone.
TEST(PressSwap, APictureWithPartsNotDrawnAgainIsSeen)
{
    NEED_WINDOW(open_english_shell());
    mark_from_a_shown_picture();
    draw_all_but_a_box();
    plat_swap();
    // the boxes shown alone: one over 5 x 5 of the box, one beside it
    draw_all_but_a_box();
    const int boxes[2][4] = {{105, 65, 40, 40}, {200, 200, 30, 30}};
    plat_show_boxes(boxes, 2);
    g_marking.on = false;
    ASSERT_EQ(g_marking.marked.size(), 2u) << marked_lines();
    EXPECT_EQ(marker_count(g_marking.marked[0]), "200") << marked_lines();
    EXPECT_EQ(marker_count(g_marking.marked[1]), "25") << marked_lines();
}
