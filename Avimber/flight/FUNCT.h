// The engine lever setters, the fuel-flow law and small world helpers.
#ifndef FUNCT_H
#define FUNCT_H

// update_def_angles, the posing of a slot, is shared with the aircraft
// editor and lives in the shared library.
#include "KQ_DRPLANE.h"
#include "KQ_HOOKS.h"

// ------------------------------------------------------------ engine levers
// The levers of the user's aircraft (flt[0], pln[0]) put within their limits;
// e is the engine, 0..7.
// Throttle 0..throtmax_FWD, or 0..throtmax_REV while the reverser is out:
// set_thro; the propeller speed lever between the green arc start and the red
// line: set_prop; the mixture 0..1: set_mixt (the three are among the shell's
// hooks, KQ_HOOKS.h).
// Blade pitch between minpitch (-90 in reverse) and maxpitch (the feathered
// pitch while feathered), degrees.
void set_pitch(int e, float v);
// Fuel flow of engine e of the user's aircraft, kg/s, at power or thrust p:
// never below the engine type's idle flow, the afterburner's share of the
// thrust at twice the consumption.
float fuelburn_kgpersec(float p, int e);

// ------------------------------------------------------------ world helpers
// 1 and best = d when navaid n lies closer than both range and best (degrees
// from the user's aircraft); 0 and best unchanged otherwise.
int check_nav(int n, float* best, float range);
// 1 when terrain cell (i, j) has a thermal at the weather's thermal fraction;
// the same cell always answers the same.
int poly_has_thermal(int i, int j);
// The terrain height (local y, m) of cell (i, j) of planexyz at local (x, z),
// on the cell's triangle that holds the point.
float hs_h(int i, int j, float x, float z);
// The spoken name of a runway end: "Rwy 36L", "Rwy 18", "Pad 09". end is the
// text of get_rway_strings ("3 6 L", "1 8 x"); a blank or missing side
// letter counts as none. out holds at least 8 characters.
void rway_to_cs(const char* end, int pad, char* out);
// Re-expresses a stored local point whose reference was (lat_used,
// lon_used) in the current region's frame once the reference has moved by
// more than 0.1 degree; lat_used, lon_used become the current reference.
void update_xyz_from_ref(float* x, float* y, float* z, float* lat_used, float* lon_used);

#endif
