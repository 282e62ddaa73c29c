// The aircraft editor's procedures on the aircraft under edit.
#ifndef PLN_PROCS_H
#define PLN_PROCS_H

// The weapon file as the editor keeps it: in the design's own units.
// Mode 998 reads weapon file wpn_path + name into wpn[p][slot] and its shape
// into body part 8 + slot of pln[p] (slot 0..24; 24 is the weapon under
// edit). Mode 999 writes slot `slot` of aircraft p to that file, then reads
// it back into every hard point of aircraft p whose wpn_name is exactly
// name. The name must be a single file name; a file that is missing, of
// another version or short changes nothing. In every mode, last: is_locked
// = 1 for weapon types 1..4, else 0. Returns 1 when the file was read or
// written whole, else 0.
int read_write_wpn(int p, int slot, const char* name, int mode);

#endif
