// The flight model's element tools for the user's aircraft (slot 0 of pln,
// flt and afl): the lift, drag and moment coefficients of one element of a
// foil part from its four airfoil tables with every correction, the element's
// force from the dynamic pressure, and the report stream's lines and blocks
// of the one-cycle dump.
#ifndef FLTUTIL_H
#define FLTUTIL_H
#include "KQ_HOOKS.h"

// a / b, or 0 when b is not positive: a mass, inertia, area or speed scale
// the record lacks makes no motion rather than an infinity.
inline float per(float a, float b) { return b > 0.0f ? a / b : 0.0f; }

// ---------------------------------------------------------------- coefficients
// All angles in degrees. Part 0..56, element e 0..9, azimuth slot k 0..3
// (wings use slot 0, propeller blades the four slots); indices outside
// those ranges give zero coefficients and change nothing.

// Coefficients of airfoil table [part][i][j] at angle alpha for element e
// and slot k: the angle scaled by the finite-wing ratio, the slat and the
// dynamic-pressure centroid (up to 20 degrees, blended back to the raw
// angle at 90), read from the table by linear interpolation; the lift of a
// slatted element grows with the slat. Sets flt[0].stalled[part].
void subsonic_co_lookup(float alpha, float* cl, float* cd, float* cm, int part, int i, int j, int e, int k);

// Full subsonic coefficients of an element: the four tables blended over
// Reynolds number and span, the control increments dcl, dcd, dcm, induced
// drag, the finite-wing and centroid factors, ground effect, compressibility
// (Mach held to 0.8), drag rise above the critical Mach number, the
// aerodynamic-centre moment and ice.
void Fco_subsonic(float mach_div, float mach, float dcl, float dcd, float dcm, float* cl, float* cd, float* cm,
                  int part, int e, int k);

// Supersonic coefficients of an element: a double wedge of thickness ratio
// t_rat by linear panel theory (Mach held within 1.1..3), plus friction.
void Fco_supersonic(float t_rat, float mach, float dcl, float dcd, float dcm, float* cl, float* cd, float* cm,
                    int part, int e, int k);

// One surface panel at angle alpha, weight `weight`, added to cl and cd at
// Mach `mach` (taken as at least 1.1).
void supersonic_flatplate(float alpha, float* cl, float* cd, float mach, float weight);

// ---------------------------------------------------------------- element force
// Lift (normal to the caller's reference direction), drag (along it) and
// pitching moment of element e of part `part`, slot k, from its flow
// (v_el, alpha_el, del_dir of flt[0]) and the control increments. Subsonic
// or supersonic by the aircraft's Mach number. Returns the element's lift
// coefficient in its local flow.
float F_el_force(float dcl, float dcd, float dcm, float* lift, float* drag, float* moment, int part, int e,
                 int k);

// ---------------------------------------------------------------- report stream
// A rule of 100 bullets (U+2022, in UTF-8) and a line end.
void rep_rule();
// A title line of exactly 100 characters: three bullets, the title, bullets
// up to the width (a longer title is cut), and a line end.
void rep_banner(const char* title);
// A number in a field of `width` with `prec` decimals; the precision stays
// set on the stream for the numbers that follow without a width.
void rep_num(float value, int width, int prec);
// A report line: the label, the number as rep_num writes it, the tail.
void rep_line(const char* label, float value, int width, int prec, const char* tail);

// The running force totals of flt[0] with the moments L, M, N: aerodynamic
// (flight-path axes), propulsive and gear (aircraft axes).
void aeroforcerep();
void propforcerep();
// (gearforcerep: one of the shell's hooks, KQ_HOOKS.h)

// ---------------------------------------------------------------- water contact
// The height of the water surface at world (x, z): level at env.local_y_cg,
// with a travelling sine wave of atm.wave_amp (crest to trough) when that is
// more than 0.1 ft and the wave has a length.
float wave_h(float x, float z);

// Point k (1..16) of station j (below the last) of body part i of the user's
// aircraft, at (x, y, z) in aircraft axes: when it is under the water surface
// adds buoyancy, damping, planing lift and drag, skin drag, a side force
// against drift and, on the floats (45, 46) or a hull (36 without floats),
// the water rudder to the gear sums, and returns 1; otherwise (or out of
// range) returns 0 and adds nothing.
int handle_float_point(int i, int j, int k, float x, float y, float z);

// ---------------------------------------------------------------- force-loop sections
// Rolling (*r), braking (*b) and sliding (*m) friction coefficients of the
// user's aircraft on the surface under it (env.surf_type), with the weather:
// above 0 C a dry, wet or very wet runway gives 1, 0.75, 0.5 of the braking
// and sliding grip, at or below 0 C 0.8, 0.4, 0.2.
void ground_friction_co(float* r, float* b, float* m);

// (The section functions themselves are declared with the loop, FLTCALC.h.)

#endif
