// The scenery of the loaded region: one-degree scenery files read into the
// region grids (terrain nodes, urban variants, levelled water, ground
// flattened under runways, custom terrain textures), the objects placed on
// them and built once per shape, and the linear features (roads, trails,
// railroads, power lines, taxi lines, rivers) cut at the terrain triangles.
#ifndef INITNAV_SCENERY_H
#define INITNAV_SCENERY_H

#include <cstdint>

#include "KQ_FILE_obj.h"

// ------------------------------------------------------------ objects
// Places an object at local (x, z) with heading psi (degrees) and height
// (m), building it first when no object with its key (name, then
// trunc(height / 10) when height > 0) exists yet. kind: 8 a custom object
// whose object file is `name` (a program path), else a built-in shape (1
// control tower, 2 block, 90..93 tall block, 3 radio tower, 5 cooling tower,
// 6 stacks, 9..13 navaid shapes, 94 hangar). keep is unused (0). generated
// 1: no master is taken and a missing object file is fatal. Answers the
// object index; -1 when a placed custom object's file could not be read
// (nothing is left behind then).
int build_obs(float x, float z, float psi, float height, const char* name, int kind, int keep, int generated);

// ------------------------------------------------------------ linear features
// Reads one node of linear-feature list `kind` (0 roads .. 5 rivers) from the
// open scenery file of the square whose south-west corner is (lat0, lon0):
// 0 at the end of the list, else 1 with the position and whether the node
// ends its chain.
int scan_lat_lon(int kind, int lat0, int lon0, float* lat, float* lon, int* last);
// Appends the point (x, z) to `table` (records of 12 floats) set onto the
// terrain (+15 m over water); flag -999 when last, 2 for a road, trail or
// railroad over water, else 1.
void build_segment(int kind, float x, float z, float* table, int32_t* counter, int size, int* i_hint,
                   int* j_hint, char last);
// Crossing of the line x - x0 = a (z - z0) with the edge (x1, y1, z1) -
// (x2, y2, z2); 1 with the point when it lies on the edge and (x - x0) / b'
// lies in 0..1 (b' = b pushed out to -1 or +1).
int find_cross_point(float a, float b, float x0, float z0, float x1, float y1, float z1, float x2, float y2,
                     float z2, float* x, float* y, float* z);
// Urban land use 80..83 of grid node (i, j) becomes airport ground 84.
void set_to_airport(int i, int j);
// The linear-feature list `kind` of the open scenery file into its table.
void read_linear_list(int kind, int lat0, int lon0);

// ------------------------------------------------------------ scenery files
// Reads the square (lat, lon) into the region grids from region node (i0,
// j0); force 1 on a full region load, 0 while the region shifts.
void read_quadrant(int lat, int lon, int i0, int j0, int force);

#endif
