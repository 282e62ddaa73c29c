// The panel frame: once per frame in the forward cockpit views, the vacuum
// timers, annunciators, Morse ident, every instrument slot through the
// routine of its type, the needles and texts sent over the network, the
// master caution re-arm and the warning lines.
#ifndef P_UPDATE_H
#define P_UPDATE_H

#include "KQ_HOOKS.h"
// (update_panel: one of the shell's hooks, KQ_HOOKS.h)

// ------------------------------------------------------------ dispatch
// The routine a slot's type runs, and the arguments it gets.
enum panel_routine {
    PR_NONE, PR_TAILNUM, PR_DASHBOOL, PR_STARTER_HM, PR_RHE, PR_ECONS, PR_FLAPS, PR_TRIMS, PR_AIRSPEED, PR_AOA,
    PR_ARTHORIZ, PR_ALTITUDE, PR_TURN, PR_NEEDLE, PR_SLIP, PR_COMPASS, PR_DG_HSI, PR_VVI, PR_VOR_GS, PR_RMI_ADF,
    PR_EFIS_ELEMENT, PR_EFIS_MAP, PR_EFIS_MODE, PR_HITS, PR_ORB_PRIM, PR_ORB_HORZ, PR_ORB_VERT, PR_ECAM_DISPLAY,
    PR_ECAM_MODE, PR_RAD_AUDIOPANEL, PR_MARKERS, PR_NAVCOMADF, PR_GPS, PR_DME, PR_XPNDR, PR_OTTO, PR_ENG_ASI,
    PR_MINI_ENG, PR_GMETER, PR_STRMSCOPE, PR_RADALT, PR_TOTENERGY, PR_SUCTION, PR_STALL, PR_CLOCK, PR_TIMER,
    PR_FUEL, PR_THERMO, PR_HOBBS, PR_ANNUNCIATOR, PR_FMS, PR_BEACON_MUTE, PR_GEAR_MUTE, PR_ROCKET, PR_CABIN_PRESS,
    PR_WEAPON_CONSOLE, PR_ASI_TREND, PR_COUNT
};
// The routine's name ("update_dashbool" ...; "tailnum" for the tail number,
// "" for none).
extern const char* const panel_routine_name[PR_COUNT];

struct panel_call {
    int routine;  // panel_routine
    int a[5];     // the whole-number arguments in order
    float f[2];   // the other arguments in order
};

// The per-kind counters of one frame: engine counters (one per counter
// kind), the gear counter, the side counters, the fuel counter and the
// engine-kind states.
constexpr int PANEL_ENG_COUNTERS = 32;
struct panel_counters {
    int eng[PANEL_ENG_COUNTERS];
    int gear;
    int side[3];
    int fuel;
    int kind[14];
};
void panel_counters_reset(panel_counters* c);
// The call of a slot of `type` (the current instrument type is set to it
// first), its counter advanced; ins_dely the slot's height.
panel_call panel_dispatch(int type, float ins_dely, panel_counters* c);
// Runs the call (the fuel gauge gets the frame's fuel counter).
void panel_run(const panel_call& call, panel_counters* c);

#endif
