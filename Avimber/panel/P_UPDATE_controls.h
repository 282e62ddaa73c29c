// The cockpit controls of the panel: switches, push buttons, selectors, gear
// handles and lights, starter keys and weapons selectors (update_dashbool);
// rheostat knobs, levers, flaps, trim wheels and the heavy-aircraft starter;
// the beacon and gear mutes, the angle-of-attack indicators, the thruster
// buttons, the pressurisation controls and the weapons console (all
// declared with the other instruments in KQ_PANEL.h). The switch routine
// and the trim and thruster routines are also the command entries of keys,
// joystick buttons, the serial consoles and the panel hardware.
#ifndef P_UPDATE_CONTROLS_H
#define P_UPDATE_CONTROLS_H

// One lever of the current slot: the handle drawn at the height of *val
// between top_trav (top_setting) and bot_trav (bot_setting), pixels from the
// slot origin; while the mouse holds it within w units in x (or graball is
// set), *val follows the mouse height and the result is 1.
int plot_econ(float top_setting, float bot_setting, float* val, float top_trav, float bot_trav, float w,
              int graball);

// The turning of one trim wheel, shared by the panel and the trim commands:
// phase change per frame, the wall-clock time it turns until, phase 0..3.
struct trim_wheel_anim {
    float del_rot;
    float time_rot;
    float phase_rot;
};
// elevator (66), rudder (68), aileron (70), rotor (72)
constexpr int TRIM_WHEELS = 4;
extern trim_wheel_anim trim_anim[TRIM_WHEELS];

#endif
