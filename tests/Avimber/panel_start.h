// The common starts of the panel fixtures: aircraft 0 cleared and the panel
// at a given origin; for the radios, a one-engine aircraft with its battery
// and avionics on and the radios cleared.
#ifndef PANEL_START_H
#define PANEL_START_H

#include <cstring>

#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UTILS.h"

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

// panel_start, and the radios cleared; one engine with 24 V on its battery,
// battery and avionics switched on; no menu open, no mouse button down, no
// click marks.
inline void radio_panel_start(float ox, float oy)
{
    panel_start(ox, oy);
    std::memset(&nav, 0, sizeof nav);
    mnw.menu_up = -1;
    mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
    msc.show_clicks = 0;
    pln[0].num_engines = 1;
    flt[0].ENGN_bat_volt[0] = 24.0f;
    set.battery_on = 1;
    set.avionics_on = 1;
}

}  // namespace panelkit

#endif
