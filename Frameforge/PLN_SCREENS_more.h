// Frameforge's gear, weight, special-control, panel and weapon screens:
// landing gear and doors (234, 235), weight and balance (237), special
// controls, rotor and stability (303, 304, 306), the instrument panel editor
// and the instrument limits (201, 203, 204), the weapon design screens (600
// to 602) and the hard points (700 to 723).
#ifndef QUENMARK_PLN_SCREENS_MORE_H
#define QUENMARK_PLN_SCREENS_MORE_H

#include <cstddef>
#include <cstdint>

// Runs the open screen win when it is one of these; nothing otherwise.
void pln_screens_more(int32_t win);

// Each family on its own (pln_screens_more calls them).
void pln_screens_gear(int32_t win);   // 234, 235, 237, 303, 304, 306
void pln_screens_panel(int32_t win);  // 201, 203, 204
void pln_screens_wpn(int32_t win);    // 600, 601, 602, 700 .. 723

// One field of a form run on its own: the field proto moved by add bytes
// in the record, with label (interface text, -1 none) and column (0 both
// halves, 1 name only, 2 units only); 1 when it changed.
struct pln_field;
int32_t pln_run_at(const pln_field& proto, size_t add, int32_t label, int32_t column);
// The column label of column c when the name shows on column `first` and
// the units on column `last`: -1 none, else the column mode of pln_run_at.
int32_t pln_column_mode(int32_t c, int32_t first, int32_t last);

namespace frameforge {
// Screen 235: the door and corner being dragged, -9 for none.
extern int32_t door_b_sel, door_c_sel;
// Screen 237: the weight of fuel the take-off rockets burn (lb), from
// their thrust, burn time and fuel burn per pound-hour.
float jato_fuel_weight();
// Builds the three summary sentences from pln[0] now.
void build_stability_sentences();
// Screen 201: the instrument type chosen in the palette, the palette's
// chosen entry, the drags, the offsets and the two folders.
struct panel_state {
    int32_t ins_ind_glo, ins_ind_loc;
    int32_t sel_dragging, int_dragging;
    int32_t sel_osx, sel_osy;
    char ins_ref_path[500], ins_wrk_path[500];
    int32_t entry_field;
    int32_t listed;  // entries of the last listing
};
extern panel_state panel;
// One folder up within the root of the instrument bitmaps.
void panel_folder_up();
// Copies the panel of aircraft file path into pln[0] through slot 1 of
// the records; 1 when it was read, else 0 with an information alert.
int32_t copy_panel_from(const char* path);
// The decimals of row i of screens 203 and 204.
int32_t limit_row_decimals(int32_t i);
// The names of those rows: 50 of 500 characters, 24 in use.
extern const char limit_row_name[50][500];
// Hard point i took the weapon file now named in pln[0].wpn_name[i]: it is
// read into weapon slot i and the drawing with the weapons rebuilt.
void hardpoint_chosen(int32_t i);
// "Clear Weapon" of hard point i.
void hardpoint_clear(int32_t i);
// The fin dihedral rule after a change of fin set i's dihedral field.
void fin_dihedral_changed(int32_t i);
// "Save Weapon AS": writes the weapon under edit to the weapons folder under
// name; a name that is not a single file name is refused (information
// alert). 1 when written.
int32_t save_weapon_as(const char* name);
// "New Weapon": asks about unsaved changes first; 1 when the new weapon
// was set up.
int32_t new_weapon();
}  // namespace frameforge

#endif
