// Control-surface and geometry deflections of any aircraft slot: what the
// force loop and the aircraft drawing read of the controls.
#ifndef FUNCT_H
#define FUNCT_H

// Turns the control inputs of aircraft slot p (0..7; any other slot does
// nothing) into its current angles, all in degrees: gear legs and their
// undeflected contact points, gear doors, thrust-vector cants, afterburner
// flame ratios, flaps, ailerons, roll spoilers, drag rudders, elevators and
// stabiliser trim, rudders, tail-rotor pitch, variable sweep and dihedral,
// the speedbrake ratio, and the incidence, sweep and dihedral offsets of the
// foil parts and their elements. Every output is recomputed from the inputs
// except the afterburner and speedbrake ratios, which move towards their
// targets at fixed rates over mnw.prd. The rudders use the dihedral left by
// the previous call; linked thrust vectoring takes effect from the next.
void update_def_angles(int p);

#endif
