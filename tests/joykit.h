// Joysticks for the tests: two virtual sticks of six axes, 26 buttons and
// one hat that SDL makes and JOY_init finds (devices 0 and 1), set axis by
// axis (0..65535), hat (hundredths of a degree) and button by button; and
// a known calibration and button lines cleared between cases.
#ifndef QUENMARK_JOYKIT_H
#define QUENMARK_JOYKIT_H

#include <cstdint>
#include <cstring>

#include "KQ_TYPES_shell.h"
#include "Kq_JOY.h"
#include "plat_joystick.h"

namespace joykit {

inline int& device(int stick)
{
    static int d[2] = {-1, -1};
    return d[stick & 1];
}

// Attaches the two sticks once per process and runs JOY_init; false when
// SDL cannot make them or other sticks already hold devices 0 and 1.
inline bool attach()
{
    static int state = -1;
    if (state < 0) {
        device(0) = plat_joy_virtual_attach(6, 26, 1);
        device(1) = plat_joy_virtual_attach(6, 26, 1);
        state = device(0) == 0 && device(1) == 1 ? 1 : 0;
        if (state) JOY_init();
    }
    return state == 1;
}

inline void axis(int stick, int a, uint32_t v) { plat_joy_virtual_axis(device(stick), a, v); }
inline void pov(int stick, uint32_t p) { plat_joy_virtual_pov(device(stick), p); }
inline void button(int stick, int b, int down) { plat_joy_virtual_button(device(stick), b, down); }

// Both sticks centred (axes 32768), hats centred, no button down.
inline void centre_all()
{
    for (int s = 0; s < 2; ++s) {
        for (int a = 0; a < 6; ++a) axis(s, a, 32768);
        pov(s, PLAT_JOY_POV_CENTRED);
        for (int b = 0; b < 26; ++b) button(s, b, 0);
    }
}

// No roles, no reversal, no button commands, calibration lo..hi on every
// axis, null zones 0, sensitivities 1, a stick present, no console and no
// mouse flying.
inline void plain_settings(float lo = 0.0f, float hi = 65535.0f)
{
    for (int i = 0; i < MNW_JOY_AXIS_DIM; ++i) {
        mnw.joy_AXIS_use[i] = 0;
        mnw.joy_rev_axis[i] = 0;
        mnw.lo_raw_dat[i] = lo;
        mnw.hi_raw_dat[i] = hi;
    }
    std::memset(mnw.joy_BUTN_use, 0, sizeof mnw.joy_BUTN_use);
    for (int k = 0; k < 3; ++k) mnw.joy_null_rat[k] = 0.0f, mnw.joy_sens_rat[k] = 1.0f;
    mnw.has_joy = 1;
    mnw.eq_cirrusII_fun = mnw.eq_cirrusII_app = 0;
    mnw.mouse_is_joy = 0;
}

}  // namespace joykit

#endif
