// The basic flight instruments of the panel: airspeed tapes and trend,
// altimeters with their barometric windows and knobs, altitude tapes,
// vertical-speed indicators, attitude indicators, turn needles and the slip
// ball (the routines are declared with the other instruments in KQ_PANEL.h).
#ifndef P_UPDATE_FLIGHT_H
#define P_UPDATE_FLIGHT_H

#include "KQ_PANEL_LAWS.h"  // vvi_needle_angle, the round vertical-speed law

// What these instruments keep between frames, one copy for the run shared
// by every slot of a kind (two attitude memories, indexed by the side).
struct flight_ins_memory {
    float old_v_ind;     // airspeed of the previous frame, kt
    int old_v_set;       // old_v_ind holds a value
    float n_alt;         // the round and counter altimeters' indication, ft
    float n_ang[3];      // their needle angles, degrees
    float vvi;           // the lagged vertical speed, ft/min
    float the_fail_err;  // the attitude a dying gyro drifts to, degrees
    float phi_fail_err;
    int fail_err_set;    // the errors have been drawn
    float n_the[2];      // displayed pitch and bank per attitude indicator
    float n_phi[2];
    float ah_adjust;     // height of the mechanical miniature aircraft, px
};
extern flight_ins_memory fim;

#endif
