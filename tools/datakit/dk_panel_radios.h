// The data kit's faces of the heading and course instruments and of the
// nav, com and ADF tuning heads: bezels, lubber marks, digit windows,
// knobs and buttons at the places the instrument routines draw and click.
#ifndef QUENMARK_DK_PANEL_RADIOS_H
#define QUENMARK_DK_PANEL_RADIOS_H

#include "dk_canvas.h"

// A plain nav or com head (types 215 to 226, odd) is plate from its face's
// foot, 29 below the centre under its knob, up to this many units above the
// centre.
constexpr double dk_plain_head_top = 21;

// Draws the whole face of type `type` (w by h pixels) and gives true for the
// compasses (106 to 108), the gyros, HSIs, VOR indicators, ADFs and RMIs
// (109 to 121, 131 to 156) and the radio heads (215 to 231); false for any other type.
bool dk_heading_radio_face(canvas& cv, int type, double w, double h);

#endif
