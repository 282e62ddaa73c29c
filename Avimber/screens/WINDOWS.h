// The simulator's settings screens: the frame every screen draws, the
// hours of fuel on board, and the rendering, sound, options, space, waves,
// logbook and credits screens (each one frame per call, run by the screen
// table while its screen is open; declared with the shell's hooks).
#ifndef WINDOWS_H
#define WINDOWS_H

#include <cstdint>

// The open screen's frame with its title and close boxes.
void win_frame();
// The frame and the one inner panel most screens draw.
void win_frame_and_panel();
// Runs draw with its pixels kept outside the box x1..x2, y1..y2 (screen
// units), which the caller then covers with an opaque fill: the frames under
// a screen's full picture are not drawn three deep where nothing of them
// shows. The kept-out box is two pixels inside the given one, so the fill's
// edges cover what rounding leaves; with a scissor already set, draw runs
// once as it is.
void win_draw_around(float x1, float y1, float x2, float y2, void (*draw)());

// ret_ff_max (the full-power fuel flow) comes with the engine gauges.
#include "P_UPDATE_engine.h"

// Hours of flight the fuel in the first three tanks gives at the engines'
// cruise flows; 999.9 when the engines burn no fuel.
float util_hours_fuel();

// What the logbook screen shows with entry `first` at the top: up to 40
// rows of entries first.. and the totals over every entry.
inline constexpr int WIN_LOG_ROWS = 40;
struct win_log_view {
    int32_t rows;                 // rows shown
    int32_t entry[WIN_LOG_ROWS];  // the entry of each row
    int32_t colour[WIN_LOG_ROWS]; // 68 for the last entry, else 66
    int32_t landings;             // totals of every entry
    float tot, ngt, ins, xct;
};
void win_log_view_of(int32_t first, win_log_view* view);
// A logbook date YYMMDD as its year, month and day.
void win_log_date(int32_t date, int32_t* year, int32_t* month, int32_t* day);

// The logbook screen's two buttons once a file is chosen: the current
// logbook is written, then the logbook named name (at most 39 characters
// kept) is read, or started empty (written at the next write).
void win_log_open(const char* name);
void win_log_new(const char* name);

// An input indicator of the null-zone screen in colour 66: kind 0 a 101 x
// 101 frame centred at (x, y) with a box 100 a wide and 100 b high centred
// in it; kind 1 a 101 x 21 frame with a centred bar 100 a wide; kind 2 a
// 21 x 101 frame standing on y with a bar rising 100 b from y.
void util_cal_scale(int kind, float x, float y, float a, float b);

// The hardware-acceleration notice is shown for these renderer names.
bool win_renderer_is_generic(const char* renderer);

#endif
