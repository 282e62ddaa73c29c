// The network, data-output, graph, flight-path, weight, weapons and failure
// screens' own helpers (the screen functions themselves are declared with
// the shell's hooks).
#ifndef WINDOWS_OUT_H
#define WINDOWS_OUT_H

// text1 at (x, y) in colour1 and text2 at (x + 18, y - 10) in colour2, both
// in font 104 wrapped at 600 units.
void util_inet_string(float x, float y, int colour1, int colour2, const char* text1, const char* text2);

// The network screen's role rule after slot `slot`'s switch changed: any of
// slots 1 to 5 or 10 clears slots 6 to 9; any of slots 6 to 9 clears slots 1
// to 5, 10 and the other three of 6 to 9.
void win_net_exclusive(int slot);
// Every character of a 16-byte address that is neither a digit nor '.'
// becomes a zero byte.
void win_net_clean_address(char* address);

// The data-output screen's row of item k (0..102): its column's x and y.
void win_dat_row(int k, float* x, float* y);
// One pass of the output limits: more than 5 graph items or more than 16
// cockpit items switch off the selected item of lowest index (one per list).
void win_dat_limits();

// The graph's plot x of a time since the left edge, and the inverse, both
// clamped to the plot.
float x_of_t(float t);
float t_of_x(float x);
// The graph screen's kept values (zoom, left edge time, cursor time
// relative to the left edge, the value switches), reset to their first use.
struct win_grf_state {
    float zoom;
    float t_left;
    float t_cursor;
    int show[5][8];
    // from the last frame's history scan
    float t_min, t_max;
    float mag[5][8];
    int curves;  // line pieces drawn
};
extern win_grf_state win_grf;
void win_grf_reset();

// The flight-path view's camera (pitch, heading, distance and their rates).
struct win_thr_state {
    float the, psi, dis;
    float the_v, psi_v, dis_v;
    int segments;  // path pieces drawn in the last frame
};
extern win_thr_state win_thr;

// The weapons screen's view: the pylon shown (-1 none), its heading and
// roll, their targets and the screen clock of the next target change.
struct win_wpn_state {
    int pylon;
    float psi, phi, psi_to, phi_to;
    float clock, next_change;
};
extern win_wpn_state win_wpn;

// One failure item's mode list and, for modes 1 to 4, its value field.
void util_setfailsit(int item, float x, float y, const char* label);
// Where page `screen` (17..20) places failure item i: false when the page
// does not show it; its column x, row and label text number (or -1 with
// the aircraft's part name partname[part]).
bool win_fail_place(int screen, int item, float* x, int* row, int* text, int* part);

#endif
