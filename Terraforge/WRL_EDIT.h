// Terraforge's terrain panel (nodes, elevations, body ids, land use and
// custom textures of the square) and linear-feature panel (roads, trails,
// railroads, power lines, taxi lines, rivers): the steps the panels apply to
// the square's tables, callable on their own.
#ifndef QUENMARK_WRL_EDIT_H
#define QUENMARK_WRL_EDIT_H

#include <cstdint>

#include "KQ_TYPES_world.h"

namespace terraforge {

// ------------------------------------------------------------ terrain
// The built-in land-use names, by land use 0..96 (texture-list rows -97..-1).
inline constexpr int WRL_LANDUSE_NAMES = 97;
extern const char* const landuse_names[WRL_LANDUSE_NAMES];

// Statics of the terrain panel, kept for the run: the texture block size N
// (1..10), the reference elevation of the drag-set mode and the anchor of
// the square-grid mode.
extern int32_t tex_app_size;
extern float elev_ref;
extern int32_t i_ref, j_ref;
extern float lat_ref, lon_ref;

// Whether polygon (i, j) (corners (i, j), (i, j+1), (i+1, j+1), (i+1, j))
// holds the window point (x, y), by the nodes' window positions.
bool poly_holds(int i, int j, float x, float y);
// The node nearest to (lat, lon) by |dlat| + |dlon|, the earlier on a tie,
// into set.map_i_elev, set.map_j_elev.
void ter_select_nearest(float lat, float lon);
// The mouse on the map (from mnw's mouse state) in the current map mode;
// nothing unless the button is held inside the map box with no menu open.
void ter_mouse();

// ------------------------------------------------------------ linear features
// List t (0 roads .. 5 rivers): its slots and slot count; count 0 outside.
struct vec_list_ref {
    float (*slots)[GEO_REC_LEN];
    int count;
};
vec_list_ref vec_list(int t);
// A new north-south chain of two points 0.01 degree long centred on (lat,
// lon) in the last free place of list t; its first slot, -1 when none.
int vec_new_chain(int t, float lat, float lon);
// The used point nearest to the window point (x, y), lists 0..5 in order,
// the earlier on a tie, into set.vec_typ_sel, set.vec_ind_sel.
void vec_select(float x, float y);
// A point beside slot s of list t on the side of longitude lon within its
// chain: +1 after it, -1 before it, 0 nothing added (no neighbour on that
// side, or the list's last slot in use).
int vec_add_point(int t, int s, float lon);
// Removes slot s of list t (the tail moves down one slot).
void vec_remove_point(int t, int s);
// Moves slot s of list t to (lat, lon) limited to the square.
void vec_drag(int t, int s, float lat, float lon);

}  // namespace terraforge

#endif
