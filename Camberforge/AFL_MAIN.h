// Camberforge, the airfoil editor: its own state record.
//
// Each companion program keeps one state record named set. The simulator's
// set (settingstruct) lives in the shared library under that name, so the
// editor's record lives in this program's namespace: camberforge::set.
#ifndef QUENMARK_AFL_MAIN_H
#define QUENMARK_AFL_MAIN_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "KQ_HOOKS.h"
inline constexpr int AFL_SET_TEXT = 500;

// The editor's state, stored raw in its preference file after the header.
struct afl_set_struct {
    int32_t have_name;            // the airfoil was opened or saved once
    int32_t airfoil_mod;          // unsaved changes
    int32_t full_range;           // the plot spans -180..180 degrees, else -20..20
    char    C_file[AFL_SET_TEXT]; // file name; "Untitled.afl" for a new airfoil
    char    C_path[AFL_SET_TEXT]; // full path
};

static_assert(sizeof(afl_set_struct) == 1012, "afl_set_struct layout");
static_assert(std::is_trivially_copyable_v<afl_set_struct> && std::is_standard_layout_v<afl_set_struct>);
static_assert(offsetof(afl_set_struct, C_file) == 12);
static_assert(offsetof(afl_set_struct, C_path) == 512);

// read_in_foil for a caller that skips what it cannot read: a file that is
// not an airfoil answers 0 without the alert that ends the program, and a
// file that does not parse without a log line (KQ_FOILS.cpp).
int read_in_foil_quiet(const char* path, int p, int part, int i, int j, float* alpha_max);

// The plot area and the x of -20 and +20 degrees in the full range.
inline constexpr float screen_x1 = 422.0f, screen_y1 = 62.0f, screen_x2 = 973.0f, screen_y2 = 686.0f;
inline constexpr float screen_x_n160 = screen_x1 + (screen_x2 - screen_x1) * 4.0f / 9.0f;
inline constexpr float screen_x_p160 = screen_x2 - (screen_x2 - screen_x1) * 4.0f / 9.0f;

// The screen and the commands: the shell's hooks APPLICATION_update,
// APPLICATION_handlemenu and APPLICATION_handlekey.
// One vertex of a curve at table row `row` and scaled coefficient `value`.
void elementpoint(int row, float value);
int saveasproc();
void donewdeal(int code);
void dothing(int code);
void batch_update();

namespace camberforge {
extern afl_set_struct set;
// Curve scales: lift, drag (0.5 in the full range, 50 otherwise), moment.
extern float cls, cds, cms;
// Where elementpoint puts (row, value) in the current range; false when the
// point lies outside the plot area (edges belong to it).
bool element_xy(int row, float value, float* x, float* y);
// The read-out under the cursor at x: the angle (degrees) and the table row.
float cursor_angle(float x);
int cursor_row(float x);
// Names set as the record of the general preference file
// "Quenmark 6 Camberforge.prf" (version 641), with the checks of what is read.
void prefs_record();
}

#endif
