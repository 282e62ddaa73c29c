// The panel's click regions and knobs, relative to the current instrument slot.
#include "P_UTILS_input.h"

#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UTILS.h"

int mouse_region(float x1, float y1, float x2, float y2, int constant_drag)
{
    const float k = ins_size;
    // the outline shows whatever the mouse does, menus open or not
    if (msc.show_clicks) OGL_framerect(85, 1.0f, x1 * k, y1 * k, (x2 - x1) * k, (y2 - y1) * k);
    if (mnw.menu_up != -1) return 0;
    const bool use_mouse = constant_drag == 0 ? mnw.mouse_clicked != 0 : mnw.now_dragging != 0;
    if (!use_mouse) return 0;
    return fltbox(mnw.mx - mnw.win_x, mnw.my - mnw.win_y, x1 * k, y1 * k, x2 * k, y2 * k);
}

int bool_but(float x, float y, float s, int constant_drag)
{
    return mouse_region(x - s, y - s, x + s, y + s, constant_drag);
}

float scroll_but(float x, float y, float s, float rate1, float rate2, int keep_going)
{
    if (!bool_but(x, y, s, keep_going) || !mnw.now_dragging) return 0.0f;
    const float k = ins_size;
    const float dx = mnw.mx - (x * k + mnw.win_x);
    const float dy = mnw.my - (y * k + mnw.win_y);
    float step = 0.0f;
    if (mnw.mouse_clicked) step = rate1;
    // held past the delay: a steady rate replaces the click step
    if (mnw.delay_dragging && keep_going) step = rate2 * mnw.prd;
    // the knob is split by its upper-left to lower-right diagonal
    if (dx + dy > 0.0f) return step;
    if (dx + dy < 0.0f) return -step;
    return 0.0f;
}

int scroll_nested_but(float x, float y)
{
    const int del_mag = int(scroll_but(x, y, 5.0f, 5.0f, 5.0f, 0));
    if (del_mag != 0) return del_mag;
    return int(scroll_but(x, y, 15.0f, 1.0f, 1.0f, 0));
}
