// The aircraft editor's procedures on the aircraft under edit: its aircraft
// and weapon files as the editor keeps them (in the design's own units).
#ifndef PLN_PROCS_H
#define PLN_PROCS_H

#include <cstddef>

#include "KQ_DESIGN.h"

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
// Gives the shared aircraft slot 0 the editor's file name and path.
void share_plane_path();

// Opens the aircraft file set.plane_path[0] into pln[0] with the weapons named
// at its hard points, rebuilds the drawing and clears the change flag. The
// weapon under edit (slot 24, its shape in part 32) stays as it was. The file
// is read into the spare slot 7 first: a file that cannot be read leaves the
// aircraft under edit and its weapons as they were, and with alert non-zero
// says so (information).
void read_acf(int alert);
// The same without the alert: 1 when the aircraft was read, else 0.
int read_acf_file();
// The information that an aircraft file could not be opened.
void read_acf_failed();

// The editor's design check of aircraft p before a save: the panel slots take
// their faces' sizes (set.dx_use, dy_use at type + 350), the cockpit kind is
// put into 0..6, then the design tests run in order; the first that fails is
// shown as information and the check ends. It never stops the save.
void check_acf(int p);

// Derives every field of pln[0] that the designer does not enter
// (design_derive_parts, then the airfoils of the parts it has, then
// design_derive_values). File units throughout. An airfoil name that cannot
// be read is reported once (information) and leaves the tables as they were.
void update_plane_specs();

// Body smoothing of part q of pln[0] (w 1: a weapon shape of 12 x 18):
// mode 0 pulls each section a step towards the ellipse of its half-width and
// half-height and its plane; mode 1 also smooths along the body and keeps its
// mean radius. Points stay within the editing grid body_r[q].
void smoothit_main(int q, int mode, int w);
// Mean body_Y of the n points of station j of part q.
float smoothit_ret_y_center(int q, int j, int n);
// Mean distance of the points from their station centre over stations 1 to
// S - 2, limited to 0.01 .. 9.9e9.
float smoothit_ret_ave_rad(int q, int S, int n);
// copy_foil and copy_body: KQ_DESIGN.h

// ---------------------------------------------------------------- the program
// The save questions before the aircraft or the weapon under edit is left:
// 1 go on (saved or not to be saved), 0 cancelled.
int check_acf_save();
int check_wpn_save();
// Re-saves every aircraft file under folder (absolute path ending in a
// separator) in place; linked entries are not followed, nor folders deeper
// than 32 levels; a file that cannot be read is logged and left.
void handle_level(const char* folder);
// handle_level on the "Old Aircraft" folder of the program folder, with
// the count of its aircraft on show while it runs and an alert at its end
// naming those it left as they were. The aircraft under edit (its record,
// weapons, file and unsaved changes) is held aside meanwhile and is the
// one under edit again afterwards.
void batch_update();
// While the batch runs: its progress as a line of text ("Re-saving 3 of
// 9: name") into out (n bytes), and true; else false.
bool batch_progress(char* out, size_t n);

#endif
