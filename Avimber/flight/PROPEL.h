// Propulsion of the user's aircraft inside the force loop: propellers and
// rotors with their engines, jets and rockets, and the thrust, line and load
// section of the loop.
#ifndef PROPEL_H
#define PROPEL_H

// Every propeller or rotor engine of aircraft 0 with its blade elements,
// power, torque and speed; runs once per half step while there is air.
void do_all_props();
// Jet engine i (type 4 or 5) of aircraft 0: thrust, fuel flow and exhaust.
void do_a_jet(int i);
// Thrust (N) of rocket engine i of aircraft 0 at the current air density
// and throttle; 0 while the engine is not running or i is out of range.
float get_rocket_thrust(int i);

// One propeller or rotor (part 0..7) of aircraft 0 for one half step: blade
// elements at four azimuth positions, thrust, drag torque, slipstream,
// cyclic, flapping or gyroscopic moments, blade strikes, coning, efficiency
// and swirl, all added into flt[0].
void aprop(int i);
// The slipstream speed-up dv (m/s) moved one half step towards the value
// momentum theory gives for `thrust` (N) through `area` (m^2) with the
// axial air speed v (the mass flow taken at a speed of at least 1 m/s).
float dv_total(float dv, float thrust, float area, float v);

// The line from point 1 to point 2 (note the argument order: both x, both
// y, both z): its components, length and the angle (deg) by which it
// descends below the horizontal (+-90 for a vertical line).
void line_getlenang(float x1, float x2, float y1, float y2, float z1, float z2, float* dx, float* dy, float* dz,
                    float* len, float* ang);
// A line of tension `ten` (N) along the world vector (dx, dy, dz) of length
// len (held to at least 1 m) pulling aircraft 0 at (x, y, z) in its own
// axes: the force in aircraft axes (fxt side, fyt normal, fzt axial) is
// returned and added into the propulsive sums with its moments.
void line_getforces(float ten, float len, float x, float y, float z, float dx, float dy, float dz, float* fxt,
                    float* fyt, float* fzt);

#endif
