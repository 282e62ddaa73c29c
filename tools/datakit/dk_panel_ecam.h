// The data kit's faces of the system screens and their page selectors, the
// orbiter's glass screens and the supplementary gauges (g-meters,
// stormscope, radio altimeters, variometers, suction gauge, stall light,
// clocks, stopwatches, fuel gauges, thermometers, Hobbs meter), with the
// sprites their routines draw: the selectors' and switches' lit states, the
// stall lamp, the hands, the screen pointer, the orbiter's symbols and the
// gauges' needles and bug.
#ifndef QUENMARK_DK_PANEL_ECAM_H
#define QUENMARK_DK_PANEL_ECAM_H

#include "dk_canvas.h"

// Draws the whole face of type `type` (w by h pixels) and gives true for
// 188 to 190, 193 to 210, 329, 330, 332 and 334 to 354; false for any other.
bool dk_ecam_gauge_face(canvas& cv, int type, double w, double h);

// Draws those types' sprites on panel sheet `sheet` (0 nearest-filtered,
// 1 linear-filtered) over the plain pieces already there.
void dk_ecam_gauge_sprites(canvas& cv, int sheet);

#endif
