// The scene record scn (view settings, sun and moon, and the puffs, fires,
// flow trails, wakes and highway cars of the renderer), the replay ring pat
// (the user's aircraft recorded ten times a second) and the regional weather
// field wxr. All three are plain global records that live for the whole run;
// they are zero at program start.
#ifndef QUENMARK_KQ_TYPES_SCENE_H
#define QUENMARK_KQ_TYPES_SCENE_H

#include <cstdint>
#include <type_traits>

#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"

// ------------------------------------------------------------ dimensions
inline constexpr int SCN_SM_DIM        = 2;      // 0 the sun, 1 the moon
inline constexpr int SCN_FIRE_DIM      = 10;     // flames of the forest fire
inline constexpr int SCN_PUFF_DIM      = 8000;   // smoke and dust puffs
inline constexpr int SCN_CONT_PLN_DIM  = 8;      // aircraft with flow trails
inline constexpr int SCN_CONT_PNT_DIM  = 8;      // thrust points per aircraft
inline constexpr int SCN_CONT_RING_DIM = 1000;   // cross-sections per trail
inline constexpr int SCN_WAKE_DIM      = 6;      // wake slots: 0 carrier, 1 frigate, 2 the user's aircraft
inline constexpr int SCN_WAKE_PNT_DIM  = 30;     // points per wake
inline constexpr int SCN_WAKE_LANE_DIM = 3;      // 0 starboard edge, 1 centre line, 2 port edge
inline constexpr int SCN_WAKE_VAL_DIM  = 7;      // x, z, vx, vz, half-width z, half-width x, age
inline constexpr int SCN_HWAY_CAR_DIM  = 40000;  // highway car slots

inline constexpr int PAT_SNAP_DIM      = 9000;   // replay ring: 15 minutes at 10 records a second

inline constexpr int WXR_I_DIM         = 769;    // weather field columns, west to east
inline constexpr int WXR_J_DIM         = 641;    // weather field rows, south to north

// ------------------------------------------------------------ scn
struct scenerystruct {
    float FOV;                                   // field of view, degrees
    // frustum shift of a multi-monitor station, in half-widths of the view (0 centred)
    float FOV_offrat_vrt, FOV_offrat_lat;
    // look-angle offsets of a multi-monitor station, degrees (pitch, heading)
    float FOV_offdeg_vrt, FOV_offdeg_lat;
    float lite_rat_on;                           // darkness 0..1: night lighting follows it
    int32_t view_oct_VIEW;                       // octant 1..8 of the view heading
    float thr_disrat;                            // thrust-vector screen scale
    float time_selected;                         // elapsed_time of the last move of the circling camera or zoom
    float sm_dec[SCN_SM_DIM];                    // declination of sun and moon, degrees
    float sm_azi[SCN_SM_DIM];                    // hour angle of sun and moon, degrees
    float sm_deg_off_horiz[SCN_SM_DIM];          // height of sun and moon above the horizon, degrees
    int32_t vis_math_level;                      // flow-visualisation level 0..5; 5 draws the flow trails
    float vis_scale;                             // force-vector drawing scale
    int32_t wpn_track;                           // user weapon followed by the camera, -1 none
    int32_t fire_avail;                          // the loaded region has a forest fire
    float sqr_max_dis_moving;                    // this frame's cut-off of moving cars, m²
    float sqr_max_dis_parked;                    // this frame's cut-off of parked cars, m²
    float win_zoom;                              // zoom of the region and flight-path screens

    // forest fire
    int32_t fire_on[SCN_FIRE_DIM];               // flame f burns
    float firexyz[SCN_FIRE_DIM][3];              // flame positions, local m

    // puff pool: a slot is alive while 0 < s_age < s_agemax
    float s_x[SCN_PUFF_DIM], s_y[SCN_PUFF_DIM], s_z[SCN_PUFF_DIM];     // centre
    float s_vx[SCN_PUFF_DIM], s_vy[SCN_PUFF_DIM], s_vz[SCN_PUFF_DIM];  // own velocity (wind added when moving)
    float s_miny[SCN_PUFF_DIM];                  // floor of the centre, less the size
    float s_size[SCN_PUFF_DIM];                  // half-width of the billboard, m
    float s_dsize[SCN_PUFF_DIM];                 // growth of s_size, m/s
    float s_agemax[SCN_PUFF_DIM];                // life, s
    int32_t s_color[SCN_PUFF_DIM];               // palette colour, also the puff's kind
    float s_alpha[SCN_PUFF_DIM];                 // opacity at birth
    float s_rot[SCN_PUFF_DIM];                   // turn of the billboard, degrees
    float s_age[SCN_PUFF_DIM];                   // age, s
    int32_t s_isrev[SCN_PUFF_DIM];               // reverse-thrust exhaust

    // flow trails per aircraft, thrust point and ring position
    int32_t cont_index[SCN_CONT_PLN_DIM][SCN_CONT_PNT_DIM];  // ring position of the next cross-section
    signed char cont_inited[SCN_CONT_PLN_DIM][SCN_CONT_PNT_DIM][SCN_CONT_RING_DIM];  // in use
    float cont_age[SCN_CONT_PLN_DIM][SCN_CONT_PNT_DIM][SCN_CONT_RING_DIM];
    float cont_agemax[SCN_CONT_PLN_DIM][SCN_CONT_PNT_DIM][SCN_CONT_RING_DIM];
    float cont_xyz[SCN_CONT_PLN_DIM][SCN_CONT_PNT_DIM][SCN_CONT_RING_DIM][3];   // centre
    float cont_vxyz[SCN_CONT_PLN_DIM][SCN_CONT_PNT_DIM][SCN_CONT_RING_DIM][3];  // own velocity
    float cont_size[SCN_CONT_PLN_DIM][SCN_CONT_PNT_DIM][SCN_CONT_RING_DIM];     // half-side, m
    float cont_sizeinc[SCN_CONT_PLN_DIM][SCN_CONT_PNT_DIM][SCN_CONT_RING_DIM];  // growth, m/s
    float cont_rot_rate[SCN_CONT_PLN_DIM][SCN_CONT_PNT_DIM][SCN_CONT_RING_DIM]; // swirl, rad/s
    float cont_phirad[SCN_CONT_PLN_DIM][SCN_CONT_PNT_DIM][SCN_CONT_RING_DIM];   // roll about the axis, rad
    float cont_sinpsi[SCN_CONT_PLN_DIM][SCN_CONT_PNT_DIM][SCN_CONT_RING_DIM];
    float cont_cospsi[SCN_CONT_PLN_DIM][SCN_CONT_PNT_DIM][SCN_CONT_RING_DIM];
    float cont_sinthe[SCN_CONT_PLN_DIM][SCN_CONT_PNT_DIM][SCN_CONT_RING_DIM];
    float cont_costhe[SCN_CONT_PLN_DIM][SCN_CONT_PNT_DIM][SCN_CONT_RING_DIM];

    // wakes per slot and point
    float cp[SCN_WAKE_DIM][SCN_WAKE_PNT_DIM][SCN_WAKE_LANE_DIM][SCN_WAKE_VAL_DIM];
    int32_t connect[SCN_WAKE_DIM][SCN_WAKE_PNT_DIM];  // the ribbon runs on to the next point
    int32_t e_base[SCN_WAKE_DIM];                // newest wake point
    float xlast[SCN_WAKE_DIM], zlast[SCN_WAKE_DIM];   // where the newest point was emitted

    // highway cars
    int32_t hway_car_seg[SCN_HWAY_CAR_DIM];      // road node that starts the car's segment; negative: unused
    float hway_car_dir[SCN_HWAY_CAR_DIM];        // -1.1, -0.9, 0.9 or 1.1: direction and speed factor
    float hway_car_s[SCN_HWAY_CAR_DIM];          // position along the segment, 0..1
};

// ------------------------------------------------------------ pat
// A record whose net_time is 0 holds no usable state; the record after the
// one written last always has net_time 0.
struct pathstruct {
    snap_struct snap[PAT_SNAP_DIM];
};

static_assert(std::is_trivially_copyable_v<scenerystruct> && std::is_standard_layout_v<scenerystruct>);
static_assert(std::is_trivially_copyable_v<pathstruct> && std::is_standard_layout_v<pathstruct>);
static_assert(sizeof(pathstruct) == PAT_SNAP_DIM * 188, "the replay ring is 9000 snapshots of 188 bytes");

extern scenerystruct scn;
extern pathstruct pat;
// The regional weather field: storm level 0..1 per cell, [i][j] with i west
// to east and j south to north, 128 cells per degree.
extern float wxr[WXR_I_DIM][WXR_J_DIM];

// ------------------------------------------------------------ spe
// What the scene scatters over every terrain cell of each land-use texture,
// in the texture's own coordinates (ratios 0..1 across a tile): one slot per
// texture index. Zero at start-up, filled when a texture loads.
inline constexpr int SPE_TEX_DIM = 49;    // land-use texture indices 0..48
inline constexpr int SPE_ENT_DIM = 150;   // entries per list
inline constexpr int SPE_FOR_DIM = 10;    // forests per texture

struct specstruct {
    float   obj_rat_x[SPE_TEX_DIM][SPE_ENT_DIM];   // object position ratios
    float   obj_rat_z[SPE_TEX_DIM][SPE_ENT_DIM];
    float   obj_chance[SPE_TEX_DIM][SPE_ENT_DIM];  // chance of the object, 0..1
    float   obj_psi[SPE_TEX_DIM][SPE_ENT_DIM];     // heading, degrees
    int32_t obj_index1[SPE_TEX_DIM][SPE_ENT_DIM];  // the object's index
    int32_t obj_index2[SPE_TEX_DIM][SPE_ENT_DIM];  // its alternative
    int32_t obj_max[SPE_TEX_DIM];

    float   tre_rat_x[SPE_TEX_DIM][SPE_ENT_DIM];   // trees
    float   tre_rat_z[SPE_TEX_DIM][SPE_ENT_DIM];
    float   tre_chance[SPE_TEX_DIM][SPE_ENT_DIM];
    int32_t tre_typ[SPE_TEX_DIM][SPE_ENT_DIM];     // tree type
    int32_t tre_max[SPE_TEX_DIM];

    float   for_rat_x[SPE_TEX_DIM][SPE_FOR_DIM];   // forests
    float   for_rat_z[SPE_TEX_DIM][SPE_FOR_DIM];
    float   for_chance[SPE_TEX_DIM][SPE_FOR_DIM];
    float   for_offset[SPE_TEX_DIM][SPE_FOR_DIM];
    int32_t for_typ[SPE_TEX_DIM][SPE_FOR_DIM];     // forest type
    int32_t for_max[SPE_TEX_DIM];

    float   lit_rat_x[SPE_TEX_DIM][SPE_ENT_DIM];   // lights
    float   lit_rat_z[SPE_TEX_DIM][SPE_ENT_DIM];
    float   lit_chance[SPE_TEX_DIM][SPE_ENT_DIM];
    float   lit_y[SPE_TEX_DIM][SPE_ENT_DIM];       // height, m
    float   lit_r[SPE_TEX_DIM][SPE_ENT_DIM];       // colour 0..1
    float   lit_g[SPE_TEX_DIM][SPE_ENT_DIM];
    float   lit_b[SPE_TEX_DIM][SPE_ENT_DIM];
    int32_t lit_max[SPE_TEX_DIM];

    float   car_rat_x[SPE_TEX_DIM][SPE_ENT_DIM];   // cars
    float   car_rat_z[SPE_TEX_DIM][SPE_ENT_DIM];
    float   car_chance[SPE_TEX_DIM][SPE_ENT_DIM];
    float   car_psi[SPE_TEX_DIM][SPE_ENT_DIM];
    int32_t car_max[SPE_TEX_DIM];

    float   roa_rat_x[SPE_TEX_DIM][SPE_ENT_DIM];   // road points
    float   roa_rat_z[SPE_TEX_DIM][SPE_ENT_DIM];
    int32_t roa_sp1[SPE_TEX_DIM][SPE_ENT_DIM];     // the point this one leads to
    int32_t act_road[SPE_TEX_DIM][SPE_ENT_DIM];    // segment a car on this road starts on
    float   act_ratio[SPE_TEX_DIM][SPE_ENT_DIM];   // and its fraction along it
    float   act_rat_x[SPE_TEX_DIM][SPE_ENT_DIM];   // that car's position and heading
    float   act_rat_z[SPE_TEX_DIM][SPE_ENT_DIM];
    float   act_psi[SPE_TEX_DIM][SPE_ENT_DIM];
    int32_t roa_max[SPE_TEX_DIM];
};

static_assert(std::is_trivially_copyable_v<specstruct> && std::is_standard_layout_v<specstruct>);
static_assert(sizeof(specstruct) == 4 * (SPE_TEX_DIM * (SPE_ENT_DIM * 29 + SPE_FOR_DIM * 5 + 6)),
              "specstruct: 29 lists of 150, 5 of 10 and 6 counts per texture, 4 bytes each");

extern specstruct spe;

// ------------------------------------------------------------ the scene frame's layers
// update_scene_3d calls these in its fixed order. Each belongs to the
// simulator's drawing module of its kind.

// Cloud-layer bands of the frame, per weather layer, m above sea level, and
// the eye's elevation over each layer's middle (positive above it).
extern float h_fullvis_top[2], h_zerovis_top[2], h_zerovis_bot[2], h_fullvis_bot[2];
extern float view_over_cld[2];

// Sky and light. sky_cloud_bands: the bands above, view_over_cld and the
// terrain visibility atm.vis_ter; sky_effective_visibility: atm.vis_eff by
// altitude and inside overcast layers (prim: the denser layer);
// sky_sun_and_colors: sun and moon, the sky, water and light colours,
// scn.lite_rat_on, set.cockpit_lights_on and palette colour 93;
// sky_dome_light_fog: the sky dome of radius dome_rad, light 0 and fog;
// sky_landing_lights: lights 1 and 2; sky_planet_sphere: the planet seen
// from high altitude.
void sky_cloud_bands();
void sky_effective_visibility(int prim);
void sky_sun_and_colors(int vis_stars);
void sky_dome_light_fog(float dome_rad);
// The same with first() drawn in world coordinates before the sky, which
// then shows only where first() drew nothing nearer. first() answers the
// window rows, from the bottom, that it hides whole (0 for none): the sky is
// not drawn there. Answers them.
int sky_dome_light_fog_over(float dome_rad, int (*first)());
void sky_landing_lights();
void sky_planet_sphere();
// The star field, sun and moon beyond the dome; (base_r, base_g, base_b) the
// sky overhead, (x1, y1)-(x2, y2) the start area of shooting stars.
void plot_stars(float base_r, float base_g, float base_b, float x1, float y1, float x2, float y2);

// World layers.
void terrain_grid_2d_3d(float xyz[][REGN_J_DIM][3], int i1, int j1, int i2, int j2, int ic, int jc, int dims,
                        float cone_buffer, int borders);
void plot_vectors1();                 // rivers, roads, trails, railroads, power lines
void plot_vectors2();                 // taxi lines
void plot_airports();                 // the airports marked in apt_inrange
// The paved surfaces of those airports into the depth buffer alone, at their
// own depth, before the sky and the ground: the sky and ground they will
// cover then fail the depth test instead of being coloured for nothing.
// Answers the window rows, from the bottom, that one strip covers whole and
// in front of any ground (0 for none): the sky and the ground need not be
// sent there at all.
int plot_airports_depth();
// Drawing kept to the window above its lowest `rows` rows (rows > 0), and
// let free again.
void apt_above_rows(int rows);
void apt_above_rows_end(int rows);
void plot_fence();
void car_reset();                     // empties the frame's car list
void plot_cars();
void plot_cus_spec();                 // objects, land-use objects, trees, lights
void plot_puffs();
void plot_contrails();
void plot_fires();
void plot_clouds(int c);              // weather layer c (0 or 1)
void plot_thermals();
void plot_lightning();
void plot_ships();
// The wake of slot (0 carrier, 1 frigate, 2 the user's aircraft on water)
// behind its source at (x, y, z), speed v (m/s, > 0), heading psi
// (degrees): emitted, moved and drawn at height y.
void plot_wake(int slot, float x, float y, float z, float v, float psi);
void manage_weapons();                // fires, flies and draws all weapons (Avimber/WPN.cpp)
// Aircraft first..last (inclusive) seen from outside.
void plot_planes_ext(int first, int last);
// Aircraft p in its own axes with the current matrix; detail 1 full, 0 simplified.
void plot_plane_3D(int p, int detail);
// The recorded flight path, tow and winch lines, slung load and air refuelling.
void plot_path_tow_refuel();

// Head-up displays and the windscreen.
void plot_cool_hud(int is_HITS);      // synthetic-vision HUD in the 3-D frame
void plot_nrml_hud(float HUD_x1, float HUD_y1, float HUD_x2, float HUD_y2, int is_HITS);
void plot_window_precip(float x1, float y1, float x2, float y2, int prim);

// The runway in use at airport apt (world index) and its direction (1 toward
// the runway's own heading, -1 the reciprocal); has_ils and nav tell whether
// an ILS or localizer decided it; use_metar 1 lets real weather give the wind.
// The simulator's controllers (Avimber/DO_ATC) define it.
void get_active_rway(int apt, int* rwy, int* dir, int* has_ils, int* nav, int use_metar);

#endif
