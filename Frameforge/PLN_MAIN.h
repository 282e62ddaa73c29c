// Frameforge, the aircraft editor: its own state record.
//
// Each companion program keeps one state record named set. The simulator's
// set (settingstruct) lives in the shared library under that name, so the
// editor's record lives in this program's namespace: frameforge::set.
#ifndef QUENMARK_PLN_MAIN_H
#define QUENMARK_PLN_MAIN_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

inline constexpr int PLN_SET_SLOTS   = 8;     // aircraft slots with a name and path
inline constexpr int PLN_SET_TEXT    = 500;   // one name or path
inline constexpr int PLN_SET_PARTS   = 57;    // parts of an aircraft
inline constexpr int PLN_SET_TEXTURES = 2000; // texture indices with a bitmap size

// The editor's state, stored raw in its preference file after the header.
struct pln_set_struct {
    char    plane_name[PLN_SET_SLOTS][PLN_SET_TEXT];  // per slot: 0 under edit, 1 copied from
    char    plane_path[PLN_SET_SLOTS][PLN_SET_TEXT];
    char    weapn_name[PLN_SET_TEXT];                 // the weapon under edit
    int32_t acf_mod;                                  // unsaved changes of the aircraft
    int32_t wpn_mod;                                  // unsaved changes of the weapon
    int32_t show_panel;
    int32_t rotate_code;                              // 427 or 428
    int32_t temp1;
    int32_t ins_sel;                                  // panel slot selected
    float   fuse_zoom;                                // body drawing editor: 1..100
    float   fuse_osx;
    float   fuse_osy;
    float   rotate;                                   // degrees turned so far
    float   rotate_max;                               // degrees at which turning stops
    float   interface_x;
    float   interface_y;
    float   x;                                        // the main view: flt[0].x
    float   y;                                        // flt[0].y
    float   psi;                                      // flt[0].psi
    float   phi;                                      // flt[0].phi
    float   temp2;
    int32_t edit_CAD[PLN_SET_PARTS];                  // 1 drawing editor, 0 numeric
    int32_t has_t_pln_fuse_top;                       // reference bitmaps loaded (340, 341, 342)
    int32_t has_t_pln_fuse_lft;
    int32_t has_t_pln_totl_any;
    int32_t move_cons;
    int32_t blue_sky;
    int32_t draw_wire;
    int32_t lite_tex;
    float   dx_use[PLN_SET_TEXTURES];                 // bitmap size per texture index
    float   dy_use[PLN_SET_TEXTURES];
    float   dx_tot[PLN_SET_TEXTURES];                 // size of the texture holding it
    float   dy_tot[PLN_SET_TEXTURES];
};

static_assert(sizeof(pln_set_struct) == 40828, "pln_set_struct layout");
static_assert(std::is_trivially_copyable_v<pln_set_struct> && std::is_standard_layout_v<pln_set_struct>);
static_assert(offsetof(pln_set_struct, plane_path) == 4000);
static_assert(offsetof(pln_set_struct, weapn_name) == 8000);
static_assert(offsetof(pln_set_struct, acf_mod) == 8500);
static_assert(offsetof(pln_set_struct, wpn_mod) == 8504);
static_assert(offsetof(pln_set_struct, ins_sel) == 8520);
static_assert(offsetof(pln_set_struct, fuse_zoom) == 8524);
static_assert(offsetof(pln_set_struct, interface_y) == 8548);
static_assert(offsetof(pln_set_struct, temp2) == 8568);
static_assert(offsetof(pln_set_struct, edit_CAD) == 8572);
static_assert(offsetof(pln_set_struct, has_t_pln_fuse_top) == 8800);
static_assert(offsetof(pln_set_struct, lite_tex) == 8824);
static_assert(offsetof(pln_set_struct, dx_use) == 8828);
static_assert(offsetof(pln_set_struct, dy_use) == 16828);
static_assert(offsetof(pln_set_struct, dx_tot) == 24828);
static_assert(offsetof(pln_set_struct, dy_tot) == 32828);

namespace frameforge {
extern pln_set_struct set;
// Names set as the record of the general preference file
// "Quenmark 6 Frameforge.prf" (version 640), with the checks of what is read.
void prefs_record();
// The program's start: its state record zeroed and read from the preference
// file, the shell started, the stored aircraft and weapon opened and every
// instrument face loaded (a missing or doubly named face ends the program).
void start();
// Two equal names among the count instrument face names end the program.
void check_instrument_names(const char (*names)[500], int count);
}

#endif
