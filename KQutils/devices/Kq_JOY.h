// Joysticks: up to two sticks read through the platform, their axes turned
// into the user's control inputs by role, calibration, reversal, null zone
// and response curve, and 64 shared button lines whose command codes run
// on press, while held, on release or while released.
#ifndef KQ_JOY_H
#define KQ_JOY_H

#include <cstdint>

inline constexpr int JOY_LINES = 64;     // button lines shared by sticks, consoles and switch panels
inline constexpr int JOY_CODES = 94;     // command codes 0..93
inline constexpr int JOY_AXES = 15;      // raw axes
inline constexpr int JOY_ROLES = 13;     // axis roles 0..12

// Button lines of this call; the consoles and switch panels set theirs in
// update_hardware_out, inside JOY_get.
extern int32_t n_button_pressed[JOY_LINES];

// Finds the joysticks and reads their first positions (once, at start-up).
void JOY_init();
void JOY_close();
// Reads the joysticks once into the given outputs (yoke pitch, roll and
// heading, throttle, collective, left and right brake, propeller, mixture,
// carburettor heat, thrust vector, sweep, and the 15 raw axes); an output
// whose role no axis has is left alone. flag 1 also runs the buttons'
// commands, 0 only reads.
void JOY_get(float* ptch, float* roll, float* hdng, float* thro, float* coll, float* lbrk, float* rbrk, float* prop,
             float* mixt, float* heat, float* vect, float* swee, float raw[15], int flag);
// *v from the axis's calibrated range onto lo..hi (hi..lo when reversed),
// clamped; the middle of lo..hi while the calibration is a single point.
void scale_rev_axis(int axis, float lo, float hi, float* v);
// The response of pitch (0), roll (1) or yaw (2): the null zone taken off
// (not on the null-zone screen, and only with a stick or console), then
// sign(v) |v|^1.5 times the axis's sensitivity.
float JOY_curve(float v, int axis);
// Runs command code 0..93 on a new press, every call while held, on a
// release, every call while released; other codes do nothing.
void JOY_press_one(int code);
void JOY_press_always(int code);
void JOY_release_one(int code);
void JOY_release_always(int code);
// The axis and button assignment inside the joystick screen, one frame.
void JOY_assign_axis();

// Sends the key that the keyboard map holds for slot 0..SET_KEY_DIM - 1 as
// a character key press; another slot sends nothing.
void JOY_key_of_slot(int slot);

// 1 when something other than the mouse and the keyboard flies the user's
// aircraft: a joystick, a console option, IP slots 6 to 9, or the network's
// raw stick, stability or flight-control data.
int JOY_other_device_flies();
// 1 when a serial console takes the controls over (either console list set
// to a type other than 0 and 11).
int JOY_console_takes_over();
// 1 when the sticks or the button lines changed since the last look: a
// button, the hat, or an axis by more than a small step (a resting stick's
// noise moves nothing). Reads the sticks; acts on nothing.
int JOY_moved();
// 1 when the user's aircraft sweeps its wings.
int JOY_has_var_sweep();

#endif
