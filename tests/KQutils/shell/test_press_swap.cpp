// A push button's press shown in the middle of a frame (its picture swapped
// before the caller's action runs) leaves the frame drawn so far to go on:
// at the frame's end the whole frame is shown, with a driver whose swap
// leaves the back buffer undefined (the linker sends this program's swaps
// to markkit.h's, which leave a marker colour there).
//
// Link-time wrap: _Z9plat_swapv _Z17plat_swap_at_oncev _Z15plat_show_boxesPA4_Kii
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

}  // namespace

MARKKIT_SWAP_WRAPS(g_marking)

TEST(PressSwap, APressShownInTheMiddleOfAFrameLeavesTheFrameWhole)
{
    NEED_WINDOW(open_english_shell());
    g_marking = markkit::marking();
    g_marking.on = true;
    // a picture shown: from then on the back buffer holds the marker
    OGL_plot_back_colour(1);
    OGL_sbuf();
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
    std::string marked;
    for (const std::string& m : g_marking.marked) marked += m + "\n";
    EXPECT_TRUE(g_marking.marked.empty()) << "pictures shown with parts not drawn since the last swap "
                                          << "(frame, how shown, marker pixels):\n" << marked;
}
