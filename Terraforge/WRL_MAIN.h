// Terraforge, the world editor: its own state record and the tables of the
// edited scenery square that the shared library does not hold.
//
// Each companion program keeps one state record named set. The simulator's
// set (settingstruct) lives in the shared library under that name, so the
// editor's record lives in this program's namespace: terraforge::set.
//
// The editor's square is its whole region: the node elevation, texture
// corners, land use and body id are the shared region grids (planexyz,
// planest, landuse, ter_body_id of KQ_TYPES_world.h) used over nodes
// i = 0 .. file_imax, j = 0 .. file_jmax; the masters, objects and the six
// linear-feature lists are the shared world tables too. What only the editor
// keeps per node is here.
#ifndef QUENMARK_WRL_MAIN_H
#define QUENMARK_WRL_MAIN_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "KQ_HOOKS.h"
inline constexpr int WRL_SET_TEXPATHS = 500;   // custom terrain texture slots (land use 1000 + slot)
inline constexpr int WRL_SET_TEXPATH_LEN = 150;
inline constexpr int WRL_SET_TEXTURES = 2000;  // texture indices with a bitmap size

// Nodes of one scenery square, sized for the largest planet (Earth).
inline constexpr int WRL_I_DIM = 151;  // west to east, i = 0 .. file_imax
inline constexpr int WRL_J_DIM = 201;  // south to north, j = 0 .. file_jmax

// The editor's state. Start values are set by the program before its
// preference file is read.
struct wrl_set_struct {
    int32_t edit_mode;     // open panel: 200 terrain, 201 objects, 202 vectors, 204 airports, 205 navaids
    int32_t map_mode;      // terrain tool 0..6
    int32_t vec_mode;      // vector tool
    int32_t obj_mode;      // object tool: -2 delete, -1 move, 0 select, 2, 3, 5, 6, 8 add that type
    int32_t map_dirty;     // the square changed since it was written
    int32_t mas_index;     // selected object master
    int32_t nav_dirty;     // the navaid list changed since it was written
    int32_t nav_index;     // selected navaid
    int32_t apt_dirty;     // the airport list changed since it was written
    int32_t apt_index;     // selected airport
    int32_t rwy_index;     // selected runway
    float   map_lat_file;  // south-west corner of the edited square, whole degrees
    float   map_lon_file;
    int32_t map_i_elev;    // selected node column
    int32_t vec_typ_sel;   // selected linear-feature list
    int32_t map_j_elev;    // selected node row
    int32_t vec_ind_sel;   // selected linear-feature slot
    int32_t has_overlay;   // an overlay picture is loaded into texture 343
    int32_t units;         // elevation units: 425 feet, 426 metres
    int32_t show_apt_nav;  // draw airports and navaids on the map
    int32_t drawtex;       // draw terrain textures on the map
    int32_t polynum;       // show quad numbers on the map
    int32_t texname;       // show texture names on the map
    int32_t tex_list_os;   // first row shown in the texture list
    int32_t map_tex_app;   // texture-list row picked for painting
    // custom terrain texture names, slot k for land use 1000 + k, relative
    // to the custom scenery's texture folder, without ".bmp"; "Untitled"
    // marks an unused slot
    char    texpath[WRL_SET_TEXPATHS][WRL_SET_TEXPATH_LEN];
    float   dx_use[WRL_SET_TEXTURES];  // used picture size in each texture index
    float   dy_use[WRL_SET_TEXTURES];
    float   dx_tot[WRL_SET_TEXTURES];  // allocated size of each texture index
    float   dy_tot[WRL_SET_TEXTURES];
};

static_assert(std::is_trivially_copyable_v<wrl_set_struct> && std::is_standard_layout_v<wrl_set_struct>);
static_assert(offsetof(wrl_set_struct, map_lat_file) == 44);
static_assert(offsetof(wrl_set_struct, map_tex_app) == 96);
static_assert(offsetof(wrl_set_struct, texpath) == 100);
static_assert(offsetof(wrl_set_struct, dx_use) == 75100);
static_assert(sizeof(wrl_set_struct) == 107100, "wrl_set_struct layout");

namespace terraforge {

extern wrl_set_struct set;

// Per node [i][j] of the edited square.
extern float   planelat[WRL_I_DIM][WRL_J_DIM];  // node latitude, degrees
extern float   planelon[WRL_I_DIM][WRL_J_DIM];  // node longitude, degrees
// for a quad with a custom texture: the column and row (0..9) of the piece
// it shows, and the pieces per side minus one (0..9)
extern int32_t i_in[WRL_I_DIM][WRL_J_DIM];
extern int32_t j_in[WRL_I_DIM][WRL_J_DIM];
extern int32_t tex_polys[WRL_I_DIM][WRL_J_DIM];

// The name of the airport or navaid last handled by move_to_right_file.
inline constexpr int WRL_O_NAME_LEN = 40;
extern char o_name[WRL_O_NAME_LEN];

// The start values of the state record, the preference file's record
// (version 64, 52 bytes after the header: planet, time step, edit mode,
// corner, units, four switches, terrain tool, texture row, airport, texture
// resolution) and the checks of what it holds.
void set_start_values();
// The editor's start up to its main loop: the shell, the preference file,
// the planet's lists and the square, the edit mode's screen.
void start();
// The editor's region is its one square on each planet: one file across and
// down, the centre half a degree from the corner, no shift margins, the
// region's grid the file's. Set at start-up before the shared routines run.
void set_one_square_region();
void prefs_record();
// Before writing and after reading the preference file: the record from
// the state and back (each field checked; a bad one takes its start value
// with a line in "Error.out").
void prefs_stage();
// The menu check mark of the item with this command code: -1 no box, 0 an
// empty box, 1 ticked.
int32_t menu_check(int32_t code);

}  // namespace terraforge

// The per-frame screen, the commands and the keys: the shell's hooks
// APPLICATION_update, APPLICATION_handlemenu and APPLICATION_handlekey.
// 1 when the square cannot be edited (it did not come from a custom
// scenery folder; the notice is drawn), 0 when it can.
int32_t check_if_custom();
// Moves the editor to the square of the selected airport or navaid when the
// selection changed (index, its latitude and longitude).
void move_to_right_file(int32_t index, float lat, float lon);
// The texture row of the quad under the mouse becomes the painting row.
void pick_texture_under_mouse();

// The map's zoom and pan commands 400 to 414 (WRL_MAP.cpp; the projection
// and drawing are terraforge:: in WRL_MAP.h). Every node's window position is
// the shared plotxyz (KQ_MAP_PLOT.h), refreshed by every map drawing.
void do_zoom(int32_t code);
// The panels of the edit modes: terrain (WRL_TERRAIN.cpp), objects
// (WRL_OBJ.cpp), linear features (WRL_VEC.cpp), airports (WRL_APT.cpp) and
// navaids (WRL_NAV.cpp).
void handle_map();
void handle_obs();
void handle_vec();
void handle_apt();
void handle_nav();

#endif
