// The panel's tapes, drums and compass cards: drawing only, relative to the
// current slot's origin (win_x, win_y of mnw), from the panel atlas.
#ifndef P_UTILS_TAPES_H
#define P_UTILS_TAPES_H

// A see-through scrolling tape (pixels): ticks every `step` of value at
// x_tic, three-digit labels ("005", "1.5k") on whole multiples of modnum at
// x_num, none within delyexc of the centre (-999: no readout window).
// dir 6: horizontal with labels wrapped into 0..360 (x_num, x_tic then give
// y, yctr gives x); 7: vertical without marks below 0; else vertical with
// negative marks labelled by magnitude. colorcode 2 paints ground and sky
// around the terrain's height. pointer_color >= 0 draws the fixed index.
void plot_clear_tape(int disp_color, int pointer_color, float x_num, float x_tic, float yctr, float dely,
                     float delyexc, float input, float step, int modnum, float pix_per_unit, int dir, int colorcode,
                     int font);
// A 4 x 5 marker at pixel offset dat from the tape centre; none within 2
// pixels of the tape's ends.
void plot_clear_tape_bug(int color, float x, float yctr, float dely, float dat);
// One drum window at (x, y) units: style 12 the digit drum (val 0..10 rolls
// through 0..9 and on to 0), 13 and 14 the heading strips.
void plot_solid_tape(int ins_type, float x, float y, float val);
// dig (1..6) odometer drums showing fnum, the leftmost at (x, y) units,
// 7 units apart; a minus sign before them for a negative value.
void plot_solid_tape_group(float x, float y, float fnum, int dig);
// A square compass card of half size rad (pixels) turned angle degrees
// counter-clockwise about the slot origin: card 0, 3 (compass rose), 4 (HSI
// rose) or any other; glass tints it colour 61.
void plot_DG(float angle, float rad, int ins_type, int glass);

// A value fit to turn into an integer for display: NaN and infinities show 0.
float panel_shown(float v);

#endif
