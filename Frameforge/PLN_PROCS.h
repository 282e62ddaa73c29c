// The aircraft editor's procedures on the aircraft under edit: its aircraft
// and weapon files as the editor keeps them (in the design's own units).
#ifndef PLN_PROCS_H
#define PLN_PROCS_H

// Mode 998 reads weapon file wpn_path + name into wpn[p][slot] and its shape
// into body part 8 + slot of pln[p] (slot 0..24; 24 is the weapon under
// edit). Mode 999 writes slot `slot` of aircraft p to that file, then reads
// it back into every hard point of aircraft p whose wpn_name is exactly name
// and rebuilds the drawing. A read or write of the weapon under edit (slot
// 24) done whole clears the editor's wpn_mod. The name must be a single file name; a file that is missing, of
// another version or short changes nothing. In every mode, last: is_locked
// = 1 for weapon types 1..4, else 0. Returns 1 when the file was read or
// written whole, else 0.
int read_write_wpn(int p, int slot, const char* name, int mode);

// Saves the aircraft under edit (pln[0]) to set.plane_path[0] after the
// design check. With ask non-zero, or while the aircraft has no file name,
// the save browser asks for the name first. Returns 1 when the file was
// written; 0 when the browser was cancelled or the file could not be written
// (the change flag must then stay set).
int write_acf(int ask);

// Opens the aircraft file set.plane_path[0] into pln[0] with the weapons named
// at its hard points, rebuilds the drawing and clears the change flag. The
// weapon under edit (slot 24, its shape in part 32) stays as it was. On
// failure the aircraft and its hard points' weapons are left cleared; with
// alert non-zero the program then ends with the alert "I could not open this
// airplane!".
void read_acf(int alert);

// The editor's design check of aircraft p before a save: information alerts
// only, it never stops the save.
void check_acf(int p);

#endif
