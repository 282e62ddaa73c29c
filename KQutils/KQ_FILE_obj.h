// Objects: the object files and the built-in shapes, built into the
// object and polygon tables for the object under construction (the object
// at mnw.obj_max). The simulator's and the world editor's object builders
// (build_obs of each program) place them.
#ifndef QUENMARK_KQ_FILE_OBJ_H
#define QUENMARK_KQ_FILE_OBJ_H

#include <cstdint>

// Reads the object file `name` (a program path, version 2) into the object
// under construction; 0 when the file cannot be opened (generated 1: the
// automatically generated objects' file, whose absence ends the program).
// load_textures 1 (the simulator) also loads its day and night textures
// and makes it a type-2 object; 0 (the world editor) reads the geometry only.
int obj_read_file(const char* name, int generated, int load_textures);
// The built-in shape kind (1 control tower, 2 block, 90..93 tall block, 3
// radio tower, 5 cooling tower, 6 stacks, 9..13 navaid shapes, 94 hangar)
// of height h (m) into the object under construction; another kind ends the
// program with "Invalid object type!" naming `name`.
void obj_build_builtin(int kind, float h, const char* name, int32_t* pol);
// One light point or line polygon of the object being built (colours as
// stored, file value / 10); pol is the polygon counter.
void build_obs_point(float x, float y, float z, float r, float g, float b, int32_t* pol);
void build_obs_line(float x1, float y1, float z1, float x2, float y2, float z2, float r, float g, float b,
                    int32_t* pol);
// A box's four walls (one strip of five pairs) from the bottom rectangle of
// half sizes bx, bz at height by to the top rectangle tx, tz at ty, centred
// on x = cx, z = 0, with the wall texture rectangle of kind and sub; with
// roof non-zero also the roof quadrilateral at the top (landable from
// 100 m up).
void build_obs_cube(float bx, float by, float bz, float tx, float ty, float tz, float cx, int kind, int sub,
                    int roof, int32_t* pol);
// Advance a counter; reaching the table's capacity raises its overflow
// alert (the program ends). 1 when the new index may be used.
int inc_mas_index(int32_t* mas);
int inc_obj_index(int32_t* obj);
int inc_pol_index(int32_t* pol);
// tests only: the object texture ring starts again at slot 0, and no object
// file counts as refused
void build_obs_reset_for_tests();


#endif
