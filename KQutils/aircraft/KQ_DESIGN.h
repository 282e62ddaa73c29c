// The values of an aircraft design that the designer does not enter, derived
// from those the designer does: what the aircraft editor re-derives on every
// frame, and what the data kit writes so that its designs are saved by the
// editor unchanged. All on pln[0], in file units.
#ifndef QUENMARK_KQ_DESIGN_H
#define QUENMARK_KQ_DESIGN_H

// The parts at their set sweep and dihedral, the thrust points, the parts the
// design has (part_eq), the element lengths and the flap, slat and
// speedbrake flags.
void design_derive_parts();
// Gear springs and dampers for the weight on them, the resting height and
// pitch (one relaxation step per call), skids, the propellers like the first
// engine's, blade sweep (one step of 5 * mnw.prd degrees per call) and twist,
// the engine speeds in order, the mirrored and repeated parts and the
// positions of pylons, nacelles and wheel fairings. After design_derive_parts.
void design_derive_values();

// Part `to` takes the lifting-surface design of part `from` (Xarm negated
// when mirror is non-zero).
void copy_foil(int from, int to, int mirror);
// Part `to` takes the body shape of part `from`.
void copy_body(int from, int to);

#endif
