// The aircraft's drawing geometry, shared by the simulator and the aircraft
// editor: surfaces, normals, hinges and texture coordinates of every part,
// built once per load; the paint, shadow mask and half-extents; and the
// drawing of an aircraft, its weapons and its preview.
#ifndef KQ_DRPLANE_H
#define KQ_DRPLANE_H

#include <cstddef>

#include "KQ_TYPES_acft.h"
#include "KQ_HOOKS.h"

constexpr int DRP_PLN_DIM = 8;    // aircraft slots
constexpr int DRP_PART_DIM = 57;  // parts per aircraft
constexpr int DRP_STA_DIM = 20;   // stations per part, at most
constexpr int DRP_PNT_DIM = 18;   // points per station, at most

// Surface points (metres), unit normals and paint coordinates of every part:
// [aircraft][part][station][point][...]. Airfoil parts 8..35 are in aircraft
// axes, propellers 0..7 in the blade's frame, bodies 36..51 relative to
// their arm. Weapon w's normals and paint coordinates sit at part 8 + w.
extern float a_xyz[DRP_PLN_DIM][DRP_PART_DIM][DRP_STA_DIM][DRP_PNT_DIM][3];
extern float n_xyz[DRP_PLN_DIM][DRP_PART_DIM][DRP_STA_DIM][DRP_PNT_DIM][3];
extern float st[DRP_PLN_DIM][DRP_PART_DIM][DRP_STA_DIM][DRP_PNT_DIM][2];
extern float wpn_n_xyz[DRP_PLN_DIM][DRP_PART_DIM][DRP_STA_DIM][DRP_PNT_DIM][3];
extern float wpn_st[DRP_PLN_DIM][DRP_PART_DIM][DRP_STA_DIM][DRP_PNT_DIM][2];
// Hinge point of the moving surface at each station, and the hinge axis of
// each element stored at its even station.
extern float co_xyz[DRP_PLN_DIM][DRP_PART_DIM][DRP_STA_DIM][3];
extern float ca_xyz[DRP_PLN_DIM][DRP_PART_DIM][DRP_STA_DIM][3];

// out[0..2] = x, y, z.
void load_pln(float x, float y, float z, float* out);

// Builds the drawing geometry of aircraft slot p from pln[p] and wpn[p]
// (surfaces, normals, texture coordinates, half-extents); load_textures
// non-zero also loads its paints and (slot 0) the instrument textures and
// the shadow mask, when an OpenGL context exists. The editor's template
// modes write the paint layout as a bitmap: outline_template,
// touch_up_template.
void load_plane_geo(int load_textures, int outline_template, int touch_up_template, int p);

// The names an aircraft's own cockpit panels take after its file name, one per
// view (the last the panels' lit overlay).
extern const char* const k_panel_suffix[COCKPIT_VIEW_DIM];
// Copies the bitmaps found by an aircraft file's name (its paint and lit
// paint, its own instrument textures and cockpit panels) from beside from_acf
// to beside to_acf under the new name; a picture already there under the new
// name is kept. Answers how many were copied, or -1 when one could not be
// (its path in failed; the ones before it are copied).
int copy_plane_companions(const char* from_acf, const char* to_acf, char* failed, size_t failed_dim);

// Turns the control inputs of aircraft slot p (0..7; any other slot does
// nothing) into its current angles, all in degrees: gear legs and their
// undeflected contact points, gear doors, thrust-vector cants, afterburner
// flame ratios, flaps, ailerons, roll spoilers, drag rudders, elevators and
// stabiliser trim, rudders, tail-rotor pitch, variable sweep and dihedral,
// the speedbrake ratio, and the incidence, sweep and dihedral offsets of the
// foil parts and their elements. Every output is recomputed from the inputs
// except the afterburner and speedbrake ratios, which move towards their
// targets at fixed rates over mnw.prd. The rudders use the dihedral left by
// the previous call; linked thrust vectoring takes effect from the next.
// In the aircraft editor a failed flap is never held up (it has no failures).
void update_def_angles(int p);

// The parts whose tips carry the nav lights (left, right: the outermost
// wing pair reaching furthest out) and the fin beacons (fin 18, fin 19: the
// taller fin, or both within 0.01 ft).
void nav_light_parts(int p, int* left, int* right, int* fin18, int* fin19);

// Drawing, in the current model-view frame set to the aircraft's body axes.
// mode 1 everything, 0 the lights only, 2 wire frame.
void plot_plane_3D(int p, int mode);
void plot_plane_part(int p, int part);
// Weapon w of aircraft p at its own place and attitude (world frame).
void plot_weapon(int p, int w);
// The user's aircraft into the screen rectangle (design units).
void plot_plane_2D(float x1, float y1, float x2, float y2);
// The window pixels (x, y, width, height) plot_plane_2D would touch in the
// aircraft's pose now (flt[0]'s angles and place), as its shape was taken
// last; anew takes its shape again first (through the feedback mode: this
// leaves the picture alone). False when they cannot be told: in the
// aircraft editor, or with a drawing that changes by itself (flames, the
// forces).
bool plot_plane_2D_covers(float x1, float y1, float x2, float y2, bool anew, int px[4]);
void draw_flame(int texture, int p, int part, float x, float y, float z, float vertcant, float sidecant,
                float rotation, float length, float radius, float alpha);
void draw_sbrk(int p, int part, int station, float position, int direction, float angle);
void draw_force(float x, float y, float z, float fx, float fy, float fz, int part, int element, char thrust_point);

#endif
