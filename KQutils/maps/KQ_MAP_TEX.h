// Land use of the loaded region: the questions the flight model asks, the
// land-use textures with their border layers, and the terrain grid drawn in
// the 3-D scene and on the 2-D map.
#ifndef KQ_MAP_TEX_H
#define KQ_MAP_TEX_H

#include <cstdint>

#include "KQ_TYPES_world.h"
#include "KQ_HOOKS.h"

// True for the land-use codes of water: inland water (14) and sea (15).
bool landuse_is_water(int32_t code);

// True when any corner node of cell (i, j) of the loaded region's land-use
// grid, that is (i, j), (i, j + 1), (i + 1, j + 1) or (i + 1, j), holds inland
// water (14) or sea (15). A cell outside the region's grid is dry.
bool poly_is_wet(int i, int j);

// ------------------------------------------------------------ textures and borders
// Cell (i, j) has the corners a = (i, j), b = (i, j + 1), c = (i + 1, j + 1)
// and d = (i + 1, j). A border layer covers the corners of one of fourteen
// patterns: 1 a d, 2 a b, 3 b c, 4 c d, 5 c, 6 d, 7 a, 8 b, 9 a b d,
// 10 a b c, 11 b c d, 12 a c d, 13 b d, 14 a c. Texture t (0..48) uses
// texture id t for its colour and the mask of pattern p is id 3999 + 14 t + p.
inline constexpr int BORD_EMPTY = 9999;      // an empty layer
inline constexpr int BORD_MIXED = 4000;      // the cell code of a cell with border layers
inline constexpr int BORD_MASK_BASE = 4000;  // mask id of texture 0, pattern 1

extern int land_tex_dx, land_tex_dy;              // size of the last land-use bitmap read
extern int alph_tex_semi_dx, alph_tex_semi_dy;    // piece sizes of the last mask bitmap read

// Node normals, cell texture codes, the land-use textures the region uses
// (each from the variant folder that fits the aircraft best, with its
// masks) and the border layers of every cell with more than one texture.
// Called by the region load once its grids, land use and body ids are read.
void prep_border_texes();
// The variant path of land-use texture t for the point (lat, lon) in p0 and
// p0 + "_C1" .. "_C4" in p1 .. p4 (each 500 characters): the smallest box
// holding the point among the folders of the texture's set under
// "terrain:", of equal boxes the first by name. The outputs stay untouched
// when no folder fits.
void get_tex_paths(int t, char* p0, char* p1, char* p2, char* p3, char* p4, float lat, float lon);
// The pattern (1..14) of the corners among a, b, c, d whose texture is e;
// 0 after an alert when none or all four are e.
int which_border_index(int a, int b, int c, int d, int e);
// Cuts the square piece of side alph_tex_semi_dx whose first column and row
// are (col0, row0) out of the mask bitmap last read into the work image and
// loads its alpha as texture id, with its mipmaps.
void make_border_texture(int id, int col0, int row0);
// Whether a diagonal pattern (13 or 14) of cell (i, j) joins its two corners
// across the cell.
bool is_land_bridge(int i, int j, int pattern);

// ------------------------------------------------------------ terrain drawing
// The water animation and the last call's mode: they persist for the whole
// run and are read by everything that draws water after the terrain.
extern int   map_dimensions;                   // 3 scene, 2 map
extern float wave_dx, wave_dz;                 // water texture offsets, -1000..1000
extern float sinwindpsi_ppm, coswindpsi_ppm;   // wave direction times the grid scale
extern float phase;                            // sea animation phase, 0..1
extern float st_lo[2], st_hi[2];               // coordinates of the last strip pair

// Draws the cells i1 <= i < i2, j1 <= j < j2 of xyz (planexyz in the scene,
// the map's screen coordinates on the map). (ic, jc) is the cell under the
// viewer, dims 3 for the scene and 2 for the map, cone_buffer the culling
// margin in metres (negative: no culling), borders non-zero to draw the
// border layers.
void terrain_grid_2d_3d(float xyz[][REGN_J_DIM][3], int i1, int j1, int i2, int j2, int ic, int jc, int dims,
                        float cone_buffer, int borders);
// The map's cells of water alone (dims 2), as terrain_grid_2d_3d draws
// them, its sea moved on as there: with the other cells' pixels put back
// from an earlier drawing of the same view, the same picture. A cell whose
// base is water is drawn whole with its border layers; every other cell's
// drawing does not change from frame to frame.
void terrain_grid_2d_sea(float xyz[][REGN_J_DIM][3], int i1, int j1, int i2, int j2, int ic, int jc, int borders);
// Cell (node (i, j) its corner a) as the triangles (b, d, a) and (b, c, d),
// st_base the (s, t) of a, b, c, d on the first texture unit and st_mask
// theirs on the second.
void terrain_multi_poly_2d_3d(float* node, float* normal, float st_base[8], float st_mask[8]);
// Water texture coordinates of the point (u, v): x and z in the scene, the
// map's horizontal and vertical screen coordinates on the map.
void ret_water_st(float u, float v, float st[2]);
// Drawing state and colour for water or land; fog, depth_test and
// depth_write are OGL_setstate's codes.
void ret_water_land_color_state(int water, char blend, int units, int fog, int depth_test, int depth_write);
// Map screen coordinates of local metres: (mnw.map_os_x, mnw.map_os_z) on
// (mnw.map_bound_x1, mnw.map_bound_y1), east right, north up.
float ret_x(float x);
float ret_y(float z);

#endif
