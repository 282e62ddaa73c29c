// The data kit's faces and sprites of the warning lights, the audio panels,
// the marker lamps, the DME heads and the transponders: dark lamps with
// their words, buttons, windows, knobs and keys at the places the
// instrument routines draw and click, and their lit sprites on the atlases.
#ifndef QUENMARK_DK_PANEL_ANNUN_H
#define QUENMARK_DK_PANEL_ANNUN_H

#include "dk_canvas.h"

// Draws the whole face of type `type` (w by h pixels) and gives true for the
// warning lights (355 to 367, 376, 386), the test button (368), the audio
// panels and marker lamps (211 to 214), the DME heads (235 to 238) and the
// transponders (239 to 241); false for any other type.
bool dk_annun_face(canvas& cv, int type, double w, double h);

// The lit sprites of those types over their rectangles of the
// nearest-filtered atlas (`sheet` 0; nothing on the linear one): the lit
// lamps, the lit audio and marker buttons, the DME heads' lit button and
// unit labels and the transponder's reply light.
void dk_annun_sprites(canvas& cv, int sheet);

#endif
