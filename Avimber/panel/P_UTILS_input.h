// The panel's click regions and knobs. Coordinates are those of the current
// instrument (relative to the slot centre, multiplied by ins_size); the mouse
// is read from mnw relative to the drawing origin the slot loop has moved to
// the slot. With msc.show_clicks on, every region's outline is drawn.
#ifndef P_UTILS_INPUT_H
#define P_UTILS_INPUT_H

// 1 when the mouse acts on the rectangle (x1, y1)-(x2, y2), edges included:
// in the frame of the click (constant_drag 0) or in every frame while the
// button is held (constant_drag 1). 0 while a menu is open.
int mouse_region(float x1, float y1, float x2, float y2, int constant_drag);
// The square button of half-size s centred on (x, y).
int bool_but(float x, float y, float s, int constant_drag);
// The signed change of a knob of half-size s centred on (x, y) in this
// frame: rate1 for the click, rate2 per second once held past 0.5 s (with
// keep_going); + in the upper right half, - in the lower left, 0 on the
// diagonal and when untouched.
float scroll_but(float x, float y, float s, float rate1, float rate2, int keep_going);
// A concentric double knob: +-5 from the inner knob, +-1 from the outer ring.
int scroll_nested_but(float x, float y);

#endif
