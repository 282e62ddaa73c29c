// Game-port style joysticks through SDL's joystick subsystem: sticks 0 and 1
// opened once, each read as six axes 0..65535, the first hat in hundredths
// of a degree and a button mask. Nothing outside this folder calls SDL.
#ifndef QUENMARK_PLAT_JOYSTICK_H
#define QUENMARK_PLAT_JOYSTICK_H

#include <cstdint>

inline constexpr int PLAT_JOY_AXES = 6;
inline constexpr uint32_t PLAT_JOY_POV_CENTRED = 65535;

// One reading of a stick, as the multimedia joystick interface reports it.
struct plat_joy_pos {
    uint32_t axis[PLAT_JOY_AXES];  // X, Y, Z, R, U, V: 0..65535 (the SDL value + 32768), 0 when missing
    uint32_t pov;                  // hat 0: 0 up, 9000 right, 18000 down, 27000 left, diagonals between,
                                   // PLAT_JOY_POV_CENTRED when centred or missing
    uint32_t buttons;              // buttons 0..31 as bits 0..31
};

// Opens joystick device `stick` (0 or 1), starting the joystick subsystem
// the first time. 1 when the stick is there (also when already open).
int plat_joy_open(int stick);
// Brings every open stick's state up to date; call once before the reads.
void plat_joy_update();
// Reads stick `stick`. A stick that is not open or was unplugged reads as
// centred (axes 32768, hat centred) with no button, and the answer is 0.
int plat_joy_read(int stick, plat_joy_pos* pos);

// ---- test hooks: a virtual stick made by SDL, attached before JOY_init.
// Answers its device index, -1 when SDL cannot make one.
int  plat_joy_virtual_attach(int axes, int buttons, int hats);
// Sets an axis (0..65535), the hat (a pov value as above) or a button of
// the virtual stick with this device index; the next plat_joy_update shows it.
void plat_joy_virtual_axis(int device, int axis, uint32_t value);
void plat_joy_virtual_pov(int device, uint32_t pov);
void plat_joy_virtual_button(int device, int button, int down);
// Unplugs it.
void plat_joy_virtual_detach(int device);

#endif
