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

#endif
