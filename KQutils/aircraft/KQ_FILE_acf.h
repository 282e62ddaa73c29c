// The aircraft file (".acf") and the weapon file ("WPN"): reading with the
// byte-order turnaround, the checks of every count and index and the
// corrections of older files; writing; and the defaults of a new aircraft
// and a new weapon.
//
// Aircraft file: 'i' (or 'a'), int32 version, then the raw acft_struct:
// version 626 holds the whole record (454,980 bytes), version 600 the record
// up to old_struct_last_data (433,688 bytes; the rest reads as zero). A record
// whose is_APL reads non-zero was written big-endian.
// Weapon file: 'i' (or 'a': big-endian), int32 version 1, the raw
// wepn_struct, then body_r, body_X, body_Y and body_Z of the weapon's body
// part (part 8 + weapon slot of the aircraft record): 13,885 bytes.
#ifndef QUENMARK_KQ_FILE_ACF_H
#define QUENMARK_KQ_FILE_ACF_H

#include <cstdint>

#include "KQ_TYPES_acft.h"
#include "KQ_HOOKS.h"

inline constexpr int ACF_VERSION_NEW = 626;  // written and read
inline constexpr int ACF_VERSION_OLD = 600;  // read only
inline constexpr int WPN_VERSION     = 1;
inline constexpr int WPN_MODE_READ   = 998;
inline constexpr int WPN_MODE_WRITE  = 999;
inline constexpr int WPN_SHAPE_DIM   = ACF_STATION_DIM * ACF_POINT_DIM;            // floats of one shape array
inline constexpr int WPN_BODY_BYTES  = WPN_REC_SIZE + 4 + 3 * WPN_SHAPE_DIM * 4;  // after the header: 13,880

// ------------------------------------------------------------ reading
// Reads the aircraft file at path into pln[p] (p 0..7). First clears pln[p]
// and the 25 weapon records of aircraft p; tries version 600, then 626. A
// big-endian record is turned around, every text is terminated within its
// field, every count and index is checked against its table, and the
// corrections of older files are applied. Returns 1 when a record was read;
// 0, with pln[p] and wpn[p] left cleared, when the file is missing, of another
// version, shorter than its record or holds a value out of its table (the
// last two cases are logged to "Error.out"). A file longer than its record
// is read, and the bytes after the record are counted in the log. No alert.
int read_acf_struct(int p, const char* path);
// Why the last read_acf_struct that answered 0 did not read a file that is
// there, as a sentence for an alert ("The file is shorter than an aircraft's
// record."); empty when the file was not there (or the last read worked).
const char* acf_read_fault();

// The weapon file's raw reading and writing, shared by the programs; each
// program's read_write_wpn (the simulator's converts what it reads, the
// aircraft editor's also writes) is built on them.
//
// The full path of weapon file `name` in the shell's weapon folder wpn_path,
// into out (dim bytes). The name must be a single file name; 0 (out empty)
// when it is refused (logged to "Error.out") or does not fit.
int wpn_file_path(const char* name, char* out, int dim);
// Reads weapon file `name` into wpn[p][slot] (p 0..7, slot 0..24) and its
// shape into body part 8 + slot of pln[p], as stored: no unit conversion.
// A file that is missing, of another version or short (logged) changes
// nothing. Returns 1 when the whole file was read, else 0.
int wpn_read_raw(int p, int slot, const char* name);
// Writes weapon slot `slot` of aircraft p with its shape to weapon file
// `name`. Returns 1 when the whole file was written, else 0.
int wpn_write_raw(int p, int slot, const char* name);
// The fixed-weapon flag of wpn[p][slot]: is_locked = 1 for weapon types
// 1..4, else 0.
void wpn_set_locked(int p, int slot);

// read_write_wpn(p, slot, name, mode) belongs to each program: the
// simulator's (WPN) reads (mode 998) and converts, the aircraft editor's
// (PLN_PROCS) reads and writes (mode 999).

// ------------------------------------------------------------ writing
// Writes pln[0] as a version 626 aircraft file. path (a 500-character field)
// gets ".acf" appended unless it ends in ".acf" or ".ACF", and its last three
// characters are lower-cased, in place. is_APL is set to 0 first. Returns 1
// when the file was written, 0 when it could not be created (the file layer
// has shown its alert) or not written whole. The aircraft editor's
// write_acf(ask) (PLN_PROCS) checks the design and finds the name first.
int write_acf_file(char* path);

// ------------------------------------------------------------ defaults
// A new aircraft in pln[0]: every aircraft record cleared (the aircraft kind
// ac_type of pln[0] kept), a random tail number, the working values, default
// airfoils, bodies and gear doors, an empty panel, the view of the drawing in
// flt[0], and the default weapons of slots 0..24.
void setup_base_acf();
// The default weapon of slot `slot` (0..24) of aircraft 0: a cleared record,
// the fin airfoils and a tube of 12 stations in body part 8 + slot.
void setup_base_wpn(int slot);
// The ready-made panel of pln[0]'s cockpit type and first engine: every slot
// emptied at size 1, then the layout's instruments in slots 0, 1, 2 ... at
// their panel positions (ins_delx and ins_dely are left alone).
void set_default_instruments();

// ------------------------------------------------------------ record pieces
// Turns a big-endian record around: every 4-byte word reversed, then the
// text and byte fields put back in reading order.
void acf_swap_record(acft_struct* a);
// The same for the body of a weapon file (record and shape, WPN_BODY_BYTES).
void wpn_swap_image(unsigned char* body);
// Terminates every text field of the record within its size.
void acf_terminate_texts(acft_struct* a);
// 1 when every count and index of the record lies within its table; else 0
// with a description of the first violation in why (why_dim bytes).
int acf_check_tables(const acft_struct* a, char* why, int why_dim);
// The corrections of older files: the gear cycle time from the legacy overall
// time, and Vle, roll_co, brake_co when (nearly) zero.
void acf_read_fixups(acft_struct* a);
// 1 when name may be joined to a folder: a single, non-empty file name,
// terminated within dim bytes, with no separator and not "." or "..".
int acf_name_is_file(const char* name, int dim);

// A design of aircraft p that cannot be built (a missing airfoil, a failed
// design check, a damaged file). The user's aircraft (0) ends the program
// with the serious-problem alert's four lines. Any other aircraft comes from
// outside (traffic or a network peer): one line in "Error.out", and its
// records are cleared, which leaves the slot empty (acf_slot_empty).
void acf_build_fail(int p, const char* s1, const char* s2, const char* s3, const char* s4);
// A design that cannot be built because of a file of the user's own (an
// airfoil missing or not read): the user's aircraft shows the four lines in
// an information alert and is given up, its records cleared, so that the
// caller can fly the default aircraft instead (acf_slot_empty(0) says so
// until aircraft 0 is read again). Any other aircraft as acf_build_fail.
void acf_build_refuse(int p, const char* s1, const char* s2, const char* s3, const char* s4);
// 1 when slot p (1 and above) holds no aircraft: its record is cleared. A
// record read from a file always has a flap detent (the table check refuses
// 0), so a record without one was never read or was given up. The user's
// slot (0) is empty only after acf_build_refuse, until it is read again.
int acf_slot_empty(int p);
// 1 when the design gives its centre-of-gravity range: a forward or an aft
// limit of 0.01 ft or more. Both below that mean none is given, and the
// simulator takes a range about the centre of gravity instead.
int acf_cg_limits_given(const acft_struct& a);

#endif
