// Questions about an aircraft's parts and weapons: presence, side, element
// positions, gear points at rest, body mesh dimensions.
#ifndef KQ_PARTS_H
#define KQ_PARTS_H

#include "KQ_TYPES_acft.h"

// Questions about part en (0..56) of aircraft p (0..7), read from pln[p],
// flt[p] and wpn[p]; an index outside its table answers 0 (lat_sign: +1).
// Failure state 6 means the part has come off: slot 51 + n takes engine n's
// propeller, both pylons and nacelle with it; slot part + 83 any part 8..46.

// 1 when aircraft p has part en. Thrust points 0..7 by type_search: 0 an
// engine, 1 an engine driving a propeller, 2 a jet, 3 a thrust point, 4 a
// propeller or rotor. Parts 8 and above: the design's part_eq.
int have_this_part(int p, int en, int type_search);
// 1 when en is 8..31 and weapon slot en - 8 of aircraft p holds a weapon.
int have_this_wepn(int p, int en);
// The side a part is on: -1 left, +1 right or centre.
float lat_sign(int p, int en);
// The length of one element of every part 0..35 aircraft p has: its
// semi-length over its number of elements (0 without elements). Both the
// simulator's load and the editor's derivations set it this way.
void set_element_lengths(int p);
// Coordinate axis ('X', 'Y', anything else Z) of the point el elements out
// along part en (el may be fractional): for thrust points in the blade's
// own frame from the hub, for every other part in body axes.
float get_el_base_loc(int p, int en, float el, char axis);
// The contact point of gear leg en at rest, body axes: the height less the
// static deflection gearstatdef x gear_deploy (not in the aircraft editor,
// whose derivations find that deflection from the undeflected leg).
float ret_gear_xnodef(int p, int en);
float ret_gear_ynodef(int p, int en);
float ret_gear_znodef(int p, int en);
// Stations and points around a station of the body mesh of part en (or of
// a weapon's shape when is_wpn is non-zero); never above 20 and 18.
int f_body_s_DIM(int p, int en, int is_wpn);
int f_body_r_DIM(int en, int is_wpn);

// Aircraft index p and part index en within their tables (also the ground
// contact's guards).
inline bool pq_aircraft(int p) { return (unsigned)p < (unsigned)ACF_PLN_DIM; }
inline bool pq_part(int en) { return (unsigned)en < (unsigned)ACF_PART_DIM; }

#endif
