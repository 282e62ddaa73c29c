// The data kit's faces of the glass displays (EFIS frames 157 to 165, the
// EFIS elements with faces, the moving maps 185 to 187 and 371 to 373, the
// overlay selector 192, the compact map 331, the weather radar 333, the
// highway-in-the-sky display 191 and the weapon TV guide 435), and the map
// symbols on the panel sheets.
#ifndef QUENMARK_DK_PANEL_GLASS_H
#define QUENMARK_DK_PANEL_GLASS_H

#include "dk_canvas.h"

// Draws the whole face of type `type` (w by h pixels) and gives true for the
// types above; false for any other.
bool dk_glass_face(canvas& cv, int type, double w, double h);

// The map symbols on panel sheet `sheet` (0 nearest-filtered: airport, NDB,
// VOR and fix cells; 1 linear-filtered: the ship cell).
void dk_glass_sprites(canvas& cv, int sheet);

#endif
