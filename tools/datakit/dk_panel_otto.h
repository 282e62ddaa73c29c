// The data kit's faces and sprites of the autopilot panel, the panel GPS and
// the flight-plan head: buttons, lamps, knobs, drum and digit windows,
// screens and keypads at the places the instrument routines click and draw.
#ifndef QUENMARK_DK_PANEL_OTTO_H
#define QUENMARK_DK_PANEL_OTTO_H

#include "dk_canvas.h"

// Draws the whole face of type `type` (w by h pixels) and gives true for the
// GPS heads (232 to 234), the autopilot types (242 to 293, 399 to 402, 441
// to 444) and the flight-plan heads (374, 390); false for any other type.
bool dk_otto_face(canvas& cv, int type, double w, double h);

// The size of an autopilot engage button's face (types 242 to 271, 399 to
// 401, 441 to 443): its body and lamp sprites as they are drawn about the
// slot's centre, the body's rim on the sprite's edge. False for any other
// type.
bool dk_otto_button_size(int type, int* w, int* h);

// The lit sprites of the autopilot buttons and annunciators and the GPS
// kind marks, drawn over their rectangles of the nearest-filtered sheet.
void dk_otto_sprites(canvas& cv);

#endif
