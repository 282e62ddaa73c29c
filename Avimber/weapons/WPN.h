// Weapons of the simulator's aircraft.
#ifndef WPN_H
#define WPN_H

// Reads weapon file wpn_path + name (mode 998) into hard point `slot`
// (0..23) of aircraft p and its shape into body part 8 + slot, converts it
// to SI units with the shape and the attachment point taken relative to the
// weapon's centre of gravity, and computes its areas, area centroid and
// radii of gyration per unit mass (a type 3 weapon keeps the areas of the
// file and no radii). For the user's aircraft (p 0) the weapon's block is
// appended to the report "Avimber.out". The name must be a single file
// name; a file that is missing, refused, of another version or short
// changes nothing, quietly. The simulator never writes weapon files: any
// other mode reads nothing. In every case, last: is_locked = 1 for weapon
// types 1..4, else 0. Returns 1 when the file was read, else 0.
int read_write_wpn(int p, int slot, const char* name, int mode);

#include <cstdint>

// Weapon slots of an aircraft that fly and are drawn (the 25th record is the
// aircraft editor's).
inline constexpr int WPN_SLOTS = 24;

// The index of the released-ordnance ring bro that the next shot takes
// (0..199, wrapping).
extern int32_t next_br;

// What the weapon pass keeps from one frame to the next.
struct wpn_pass_struct {
    int32_t fire_was_down;    // the fire key was down in the previous frame
    float next_ripple;        // elapsed_time from which the ripple releases again
    float next_gun;           // elapsed_time from which any gun fires again (one time for all guns)
    int32_t overflow_logged;  // the full ring has been reported in "Error.out" this run
};
extern wpn_pass_struct wpn_pass;

// The ripple interval in seconds from set.firing_rate: 0 1.0, 1 0.5, 2 0.2,
// 3 0.1, any other 0.
float ripple_delay();

// manage_weapons (declared with the scene layers): once per drawn frame,
// after the other aircraft, smoke and trails. The user's fire key and
// armament switches start guns, beams, rocket launchers and the release of
// stores; shots fly in the ring bro with drag, thrust and gravity and end
// on the ground (bullets also below 400 m/s), drawn as camera-facing
// sprites; released stores fly in six degrees of freedom with body and fin
// forces and guidance toward set.plane_target_index until they meet the
// ground (which ends the pass for that frame); carried weapons follow their
// aircraft; every held weapon is drawn. A launch into a full ring takes the
// entry anyway (its shot ends), with one line in "Error.out" per run.

#endif
