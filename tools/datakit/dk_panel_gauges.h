// The data kit's artwork of the live gauge parts on the two panel sheets:
// the attitude indicators' pitch pictures, bank scales, covers, bezel and
// reference symbols, the digit drum, the minus sign, the airspeed unit
// plates, the scale ticks, the tape bar, the two heading strips and the two
// heading cards, at the texel rectangles the instrument routines draw from.
#ifndef QUENMARK_DK_PANEL_GAUGES_H
#define QUENMARK_DK_PANEL_GAUGES_H

#include "dk_canvas.h"

struct dk_gauge_piece {
    int sheet;  // 0 nearest-filtered, 1 linear-filtered
    double s0, t0, s1, t1;
    const char* name;
};
extern const dk_gauge_piece dk_gauge_pieces[];
extern const int dk_gauge_piece_count;

// Draws the pieces of `sheet` (drawn before the needles and handles, which
// keep their own texels where a piece reaches them).
void dk_panel_gauge_art(canvas& cv, int sheet);
// The engine tapes' bar on the nearest-filtered sheet, drawn after every
// other piece that shares its texels.
void dk_panel_tape_bar(canvas& cv);

#endif
