// The common starts of the panel fixtures: aircraft 0 cleared and the panel
// at a given origin, with no menu, mouse button or click mark about; for the
// radios and the other powered instruments, a one-engine aircraft with its
// battery and avionics on and the radios cleared; and one frame of an
// instrument drawn, with or without a click on it.
#ifndef PANEL_START_H
#define PANEL_START_H

#include <cstring>
#include <functional>
#include <vector>

#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UTILS.h"
#include "panelkit.h"

namespace panelkit {

// Aircraft 0's design and flight record cleared, the panel's origin at
// (ox, oy), instruments at full size.
inline void panel_start(float ox, float oy)
{
    std::memset(&pln[0], 0, sizeof pln[0]);
    std::memset(&flt[0], 0, sizeof flt[0]);
    mnw.win_x = ox;
    mnw.win_y = oy;
    ins_size = 1.0f;
}

// panel_start with no menu open, no mouse button down and no click marks.
inline void panel_at_rest(float ox, float oy)
{
    panel_start(ox, oy);
    mnw.menu_up = -1;
    mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
    msc.show_clicks = 0;
}

// panel_at_rest, and the radios cleared; one engine with 24 V on its
// battery, battery and avionics switched on.
inline void avionics_panel_start(float ox, float oy)
{
    panel_at_rest(ox, oy);
    std::memset(&nav, 0, sizeof nav);
    pln[0].num_engines = 1;
    flt[0].ENGN_bat_volt[0] = 24.0f;
    set.battery_on = 1;
    set.avionics_on = 1;
}

// The quads of one frame of the instrument of type t drawn by `draw`; with
// `click`, the mouse pressed for that frame at (x, y) of the instrument, in
// its units (scaled by ins_size) from the panel's origin. The origin is put
// back after the frame (the system screen's slot loop moves it).
inline std::vector<shape> instrument_frame(int t, const std::function<void()>& draw, bool click = false, float x = 0.0f,
                                           float y = 0.0f)
{
    ins_type = t;
    const float ox = mnw.win_x, oy = mnw.win_y;
    if (click) {
        mnw.mx = ox + x * ins_size;
        mnw.my = oy + y * ins_size;
        mnw.mouse_clicked = mnw.now_dragging = 1;
    }
    auto q = capture(draw);
    mnw.win_x = ox;
    mnw.win_y = oy;
    mnw.mouse_clicked = mnw.now_dragging = 0;
    return q;
}

}  // namespace panelkit

#endif
