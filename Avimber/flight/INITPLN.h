// Loading an aircraft into its slot: the record read from the aircraft file
// is turned in place into the flying model's units and frame.
#ifndef INITPLN_H
#define INITPLN_H

#include <cstdint>
#include "KQ_HOOKS.h"

// Turns the freshly read record pln[p] (p 0..7) from the design's units
// (feet, pounds, pounds-force, horsepower, rpm, knots, degrees, positions
// from the designer's datum) into metres, kilograms, newtons, watts, rad/s
// and m/s with every position relative to the centre of gravity, and sets
// the load-time defaults: the centre-of-gravity range, the tanks, the
// element lengths, the gear's angles and steering, and for the user's
// aircraft (p 0) the scene's force-vector scale scn.vis_scale. Runs once per
// load. Degenerate designs stay finite: a part without elements gets an
// element length of 0, gear without tyre radii keep their springs, an
// engine without a red line no torque limit, a drive without a gear ratio
// no propeller speeds, an aircraft without a maximum mass leaves the scale.
void set_plane_SI_units(int p);

// The estimated stall speed est_Vs of pln[p] (m/s), once the wings are
// built: an aeroplane's at a lift coefficient of 1 at sea level from its
// wing and horizontal-stabiliser area, at most 250 knots, 40 knots for a
// craft lighter than air; 50 knots for helicopters and autogyros.
void set_plane_est_Vs(int p);

// ---------------------------------------------------------------- build-up
// The steps that turn the converted record into the flying model, in the
// order the aircraft load runs them: set_plane_finite_wings,
// set_plane_prop_discs, set_plane_inertia, set_plane_slat_effect,
// set_plane_est_Vs, set_plane_downwash. For the user's aircraft (p 0) each
// writes its block of the build-up report to "Avimber.out". A part present
// with no elements, no span or no root chord, a propeller or rotor without
// rotating inertia, an aircraft without empty mass or without any wetted
// area end the program with the design-check alert ("Fix this problem in
// Frameforge..."), so that the flight code can divide by all of them.

// Span efficiency (Oswald factor) of a wing of aspect ratio AR, washout
// (root incidence minus tip incidence, degrees), sweep of its mean
// aerodynamic line (degrees, positive aft) and taper ratio, interpolated in
// a fixed table and never extrapolated: arguments beyond an axis take its
// end value.
float ret_e(float AR, float washout, float sweep, float taper);

// Every foil part 0..35 the aircraft has, in part order: its four airfoils,
// element areas and mean chords, the joined planform of wing segments that
// continue one another, biplane interference, and the finite-wing factors
// (Oswald efficiency, lift-slope split, moment factor, delta-wing factor,
// stall angle).
void set_plane_finite_wings(int p);

// Every propeller or rotor: the slipstream rings, the disc area, the blade
// mass and the moment of inertia about the hub.
void set_plane_prop_discs(int p);

// Area of the triangle through three points.
float findarea(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3);

// The frontal, side and top area of the mesh of body part `part` of aircraft
// p (is_wpn non-zero: the shape of weapon slot part - 8) with its reference
// point at (x0, y0, z0), and the centroid of its wetted area. The areas, the
// three inertia sums of unit wetted area and the wetted total are added to
// what the caller's variables hold; the centroid is written (at the
// reference point for a mesh without area). For the user's aircraft and not
// a weapon, writes the body's report lines, and a body without frontal area
// ends the program with an alert.
void get_MI_S_body(int p, int part, int is_wpn, float x0, float y0, float z0, float* frontal, float* side,
                   float* top, float* xc, float* yc, float* zc, float* Jxx, float* Jyy, float* Jzz,
                   float* total);

// Body areas and centroids of parts 36..51, and the aircraft's radii of
// gyration per unit mass from its wetted area, then with its engines
// (Jxx_unitmass pitch, Jyy_unitmass yaw, Jzz_unitmass roll) and each
// engine's mass eng_mass.
void set_plane_inertia(int p);

// The slat effect of wings and stabilisers 8..17: 1 without slats.
void set_plane_slat_effect(int p);

// Bilinear interpolation on a 3 x 3 grid: z[3 r + c] at (x[c], y[r]),
// extrapolated beyond the grid from its outer cell.
float interp9(float x0, float x1, float x2, float y0, float y1, float y2, float z0, float z1, float z2,
              float z3, float z4, float z5, float z6, float z7, float z8, float x, float y);

// Downwash angle (degrees per unit lift coefficient) that a surface of
// aspect ratio AR and taper ratio TR sheds onto a surface vsep and lsep of
// its semi-spans above or below and behind it.
float findspecwash(float vsep, float lsep, float AR, float TR);

// The wake flags in_downwash of every wing and stabiliser half lying behind
// another on its side; for the user's aircraft also the downwash factors
// spec_wash and their report.
void set_plane_downwash(int p);

// ---------------------------------------------------------------- design check and load
// Checks the converted design of aircraft slot p (0..7) in a fixed order of
// tests; the first impossible design raises the serious-problem alert with
// its three lines and "Fix this problem in Frameforge. The plane in
// question is: " + set.plane_path[p], and the program ends. For the user's
// aircraft (p 0) it first folds cockpit_type into 0..6 (a type above 5 also
// sets draw_geo_frnt_views and draw_geo_side_views) and, before its last
// two tests, sets the equipment flags has_nav[0..3], has_radar, has_SC_fd,
// has_DC_fd, has_stallwarn, has_clutch and has_idlespeed from the panel's
// instrument types.
void check_acf(int p);

// The shared engine sound of sound buffer `buffer` (0..7) for an aircraft
// of kind ac_type with an engine of type en_type there; "" when there is
// none (the aircraft must then bring its own).
const char* engine_sound_name(int ac_type, int en_type, int buffer);

// Loads the aircraft file set.plane_path[p] (named set.plane_name[p]) into
// slot p (0..7) and builds its flying model: the plugins' say on the name,
// reading (a path that does not end in a separator and the name, or a file
// that cannot be read, falls back to the default aircraft app_path +
// set.dflt_plane_path: with an information alert for another aircraft, a
// serious problem when the default cannot be read either), thrust points,
// unit conversion, build-up, design check, the starting fuel and loads,
// weapons, drawing geometry, and for the user's aircraft (p 0) the part
// names of the rotors, the panel pictures and sounds and the build-up
// report in "Avimber.out"; last the plugins' aircraft-loaded event. A user's
// design given up during the build (an airfoil of its own missing or not
// read, named in an alert with the reason) is replaced by the default
// aircraft too.
// (load_plane: one of the shell's hooks, KQ_HOOKS.h)

// ---------------------------------------------------------------- placement and flight starts
// Puts aircraft p (0..7) into the world in a clean flying state: the record
// cleared, the attitude (degrees), position (local m) and speed (m/s) given,
// flying level along its heading, its region cell from the loaded region's
// extent, gear up when it retracts, every engine slot running at full
// throttle at 99.9 rad/s, and a fresh approach style.
void init_flt_p(int32_t p, float the, float psi, float phi, float x, float y, float z, float v);

// The scenario parts of a flight start (cmd and sub as init_flt_0 takes
// them): before the placement (may load aircraft 1 and change the command),
// a nearest-runway choice, the scenario's placement (0: no target found, the
// start ends there), the re-entry masses and the frigate's spoken frequency.
void init_flt_special_prepare(int32_t* cmd, int32_t* sub, int32_t partner);
void init_flt_special_runway(int32_t* cmd, int32_t* sub);
int32_t init_flt_special_place(int32_t cmd, int32_t partner, float* x, float* y, float* z, float* the, float* psi,
                               float* v);
void init_flt_special_reentry(int32_t cmd);
void init_flt_special_speak(int32_t cmd);
#endif
