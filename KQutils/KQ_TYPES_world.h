// The world tables: airports, runways, navaids and fixes read from the data
// lists, the region's local airports, the custom terrain texture names, the
// linear features, the region grids of the loaded scenery and the runway
// geometry and lights of the region; and the region model constants of each
// planet (index 0 Earth, 1 Mars).
//
// Every table is a set of parallel fixed-size arrays indexed by record
// number, with one counter holding the highest index in use (-1 when empty).
// They are global and live for the whole run; loaders never free or shrink
// them, a reload resets the counter. Several fields hold packed codes and are
// kept packed here: `rwy_code` (surface and both ends' aids), `rwy_disp` and
// `rwy_blast` (first end in the whole part, second end x 10000 in the
// fraction) and `nav_hdng` of a glide slope.
#ifndef QUENMARK_KQ_TYPES_WORLD_H
#define QUENMARK_KQ_TYPES_WORLD_H

#include <cstdint>

// ------------------------------------------------------------ capacities
inline constexpr int APT_WRL_DIM   = 18000;   // airports
inline constexpr int RWY_WRL_DIM   = 160000;  // runway and taxiway records
inline constexpr int NAV_WRL_DIM   = 25000;   // navaids
inline constexpr int FIX_WRL_DIM   = 80000;   // fixes
inline constexpr int APT_LCL_DIM   = 100;     // airports of the loaded region
inline constexpr int APT_ID_LEN    = 5;       // 4 characters and the terminator
inline constexpr int APT_NAME_LEN  = 40;
inline constexpr int RWY_NUM_LEN   = 4;       // 3 characters and the terminator
inline constexpr int NAV_WRL_ID_LEN = 5;      // 4 characters and the terminator
inline constexpr int NAV_NAME_LEN  = 40;
inline constexpr int FIX_NAME_LEN  = 6;       // up to 5 characters and the terminator

inline constexpr int OBJ_WRL_DIM   = 750;     // object definitions (counter mnw.obj_max)
inline constexpr int MAS_WRL_DIM   = 8500;    // placed instances (counter mnw.mas_max)
inline constexpr int POL_WRL_DIM   = 40000;   // object polygons (counter mnw.pol_max)
inline constexpr int CUS_TEX_DIM   = 15000;   // custom terrain texture slots
inline constexpr int CUS_TEX_LEN   = 150;

inline constexpr int GEO_REC_LEN        = 12;     // floats per linear-feature record
inline constexpr int GEO_ROADS_DIM      = 60000;  // counter mnw.road_max
inline constexpr int GEO_TRAILS_DIM     = 32000;  // counter mnw.trail_max
inline constexpr int GEO_RAILROADS_DIM  = 44000;  // counter mnw.railroad_max
inline constexpr int GEO_POWERLINES_DIM = 18000;  // counter mnw.powerline_max
inline constexpr int GEO_TAXILINES_DIM  = 5000;   // counter mnw.taxiline_max
inline constexpr int GEO_RIVERS_DIM     = 50000;  // counter mnw.river_max

inline constexpr int REGN_I_DIM    = 451;     // region grid nodes west to east, largest planet
inline constexpr int REGN_J_DIM    = 401;     // region grid nodes south to north, largest planet

inline constexpr int GEO_RUN_DIM   = 45000;   // runway cross-sections of the region
inline constexpr int GEO_RWY_DIM   = 2000;    // runways with geometry in the region
inline constexpr int GEO_LIT_DIM   = 50000;   // runway and approach lights of the region

// ------------------------------------------------------------ region model constants
inline constexpr int PLANET_DIM = 2;  // 0 Earth, 1 Mars

// The region's shape is the program's: these hold the simulator's values
// (a region of 3 x 2 files on Earth, 6 x 5 on Mars) and a program whose
// region differs sets its own at start-up before anything reads them.
// scenery files (one degree each) across and down the region
extern int32_t lon_secs[PLANET_DIM];
extern int32_t lat_secs[PLANET_DIM];
// degrees from the region's west and south edges to its centre
extern float lon_secs_os[PLANET_DIM];
extern float lat_secs_os[PLANET_DIM];
// margins of the region shift rule, degrees
extern float lon_buff[PLANET_DIM];
extern float lat_buff[PLANET_DIM];
// grid cells per scenery file, west to east and south to north
inline constexpr int32_t file_imax[PLANET_DIM] = {150, 64};
inline constexpr int32_t file_jmax[PLANET_DIM] = {200, 64};
// grid cells of the region, west to east and south to north (below
// REGN_I_DIM and REGN_J_DIM in every program)
extern int32_t regn_imax[PLANET_DIM];
extern int32_t regn_jmax[PLANET_DIM];
// terrain visibility limit, nautical miles, and in metres (x 1852, set at start)
inline constexpr float vis_max_ter_nm[PLANET_DIM] = {25.0f, 60.0f};
extern float vis_max_ter_mtrs[PLANET_DIM];
// eye elevations (m) over which the view turns from the terrain to the
// planet seen from orbit: the planet sphere shows above the first, the near
// clip and the fog reach their orbital values at the second
inline constexpr float h_vis_tran_1[PLANET_DIM] = {15000.0f, 20000.0f};
inline constexpr float h_vis_tran_2[PLANET_DIM] = {60000.0f, 30000.0f};

// ------------------------------------------------------------ airports
extern char    apt_id[APT_WRL_DIM][APT_ID_LEN];      // identifier, blanks count ("LAX ")
extern char    apt_name[APT_WRL_DIM][APT_NAME_LEN];
extern float   apt_h[APT_WRL_DIM];                   // elevation, m above sea level
extern int32_t apt_twr[APT_WRL_DIM];                 // non-zero: has a control tower
extern int32_t apt_bld[APT_WRL_DIM];                 // non-zero: buildings placed on region load
extern float   apt_twr_lat[APT_WRL_DIM], apt_twr_lon[APT_WRL_DIM];  // tower viewpoint, degrees
extern float   apt_twr_dy[APT_WRL_DIM];              // tower viewpoint above the airport, m
// ramp start position (degrees) and heading (degrees true)
extern float   apt_sta_lat[APT_WRL_DIM], apt_sta_lon[APT_WRL_DIM], apt_sta_psi[APT_WRL_DIM];
extern int32_t apt_lo_ind[APT_WRL_DIM], apt_hi_ind[APT_WRL_DIM];  // runway records, inclusive
extern char    apt_inreg[APT_WRL_DIM];               // lies in the loaded region
extern int32_t apt_wrl_max;                          // highest airport index in use, -1 none

// ------------------------------------------------------------ runways
extern float   rwy_lat[RWY_WRL_DIM], rwy_lon[RWY_WRL_DIM];  // centre, degrees
// two designator digits and a suffix (L, R, C, x or blank); first character
// 'x' marks a taxiway or apron record
extern char    rwy_numstr[RWY_WRL_DIM][RWY_NUM_LEN];
extern float   rwy_hdng[RWY_WRL_DIM];                // degrees true, 0..360
extern float   rwy_len[RWY_WRL_DIM];                 // m
extern float   rwy_disp[RWY_WRL_DIM];                // displaced thresholds, ft, packed
extern float   rwy_blast[RWY_WRL_DIM];               // overrun lengths, ft, packed
extern float   rwy_width[RWY_WRL_DIM];               // m
extern int32_t rwy_code[RWY_WRL_DIM];                // S x 1000000 + E0 x 1000 + E1
extern int32_t rwy_geo_ind[RWY_WRL_DIM];             // geometry slot in the loaded region
extern int32_t rwy_wrl_max;

// ------------------------------------------------------------ navaids
// types: 2 NDB, 3 VOR, 4 ILS localizer, 5 localizer, 6 glide slope, 7-9
// markers, 12 DME. On Earth entries 0..3 are the ships' localizers and glide
// slopes (the counter starts at 3 there).
extern int32_t nav_type[NAV_WRL_DIM];
extern float   nav_lat[NAV_WRL_DIM], nav_lon[NAV_WRL_DIM];  // degrees
extern float   nav_h[NAV_WRL_DIM];                   // m
extern int32_t nav_frq[NAV_WRL_DIM];                 // as written in the file
extern float   nav_hdng[NAV_WRL_DIM];                // degrees true; glide slope: packed angle and course
extern char    nav_id[NAV_WRL_DIM][NAV_WRL_ID_LEN];
extern char    nav_name[NAV_WRL_DIM][NAV_NAME_LEN];
extern char    nav_inreg[NAV_WRL_DIM];
extern int32_t nav_wrl_max;

// ------------------------------------------------------------ fixes
extern float   fix_lat[FIX_WRL_DIM], fix_lon[FIX_WRL_DIM];  // degrees
extern char    fix_name[FIX_WRL_DIM][FIX_NAME_LEN];
extern char    fix_inreg[FIX_WRL_DIM];
extern int32_t fix_wrl_max;

// The highest index of each list as the lists were last read in: the
// entries past it hold nothing. A plugin may lower the counts
// apt_wrl_max, nav_wrl_max and fix_wrl_max, never raise them past these.
extern int32_t apt_wrl_read, nav_wrl_read, fix_wrl_read;

// ------------------------------------------------------------ region airports
extern int32_t apt_lcl_to_wrl[APT_LCL_DIM];          // world index of local airport k
extern int32_t apt_lcl_max;                          // highest local index, -1 none
// 1 when local airport k lies in the view cone of the last nearest-airport
// search (or is the current airport); the scene rebuilds it, the airport
// drawing reads it
extern signed char apt_inrange[APT_LCL_DIM];

// loop cursors shared by the loaders; no meaning between operations
extern int32_t apt_wrl, rwy_wrl, nav_wrl, apt_lcl;

// ------------------------------------------------------------ custom terrain textures
// slot s holds the texture whose land-use code and texture index are 1000 + s;
// an empty name marks a free slot
extern char cus_tex_name[CUS_TEX_DIM][CUS_TEX_LEN];

// ------------------------------------------------------------ objects
// A placed instance (master) shows one object; an object is a run of
// polygons shared by every master that shows it. Object definitions and
// their polygons are kept across region loads; masters are placed anew.
inline constexpr int OBJ_PATH_LEN    = 500;  // an object's key
inline constexpr int OBJ_TEX_DIM     = 650;  // object texture names, texture index 350 + slot
inline constexpr int OBJ_TEX_LEN     = 150;
inline constexpr int OBJ_TEX_BASE    = 350;  // texture index of ring slot 0
inline constexpr int POL_PAIR_DIM    = 10;   // vertex pairs of one polygon

// masters (counter mnw.mas_max)
// simulator: local x, y (ground height at the spot), z and heading, degrees;
// world editor: longitude, 0, latitude and the object's value
extern float   mas_xyzpsi[MAS_WRL_DIM][4];
extern int32_t mas_obj[MAS_WRL_DIM];          // the object it shows
extern char    mas_inrange[MAS_WRL_DIM];      // set by the scene when drawn

// objects (counter mnw.obj_max)
// the key: the name, followed by its height in tens of metres (truncated)
// when a height is given; for a custom object the object file's path
extern char    obj_path[OBJ_WRL_DIM][OBJ_PATH_LEN];
// simulator: 1 built-in control tower, navaid and hangar shapes; 2 custom
// objects and built-in blocks, towers and stacks; 3 blocks taller than
// 250 m (landable roof). World editor: the scenery file's object type.
extern int32_t obj_typ[OBJ_WRL_DIM];
extern int32_t obj_tex1[OBJ_WRL_DIM], obj_tex2[OBJ_WRL_DIM];      // day and night texture indices
extern int32_t obj_lo_ind[OBJ_WRL_DIM], obj_hi_ind[OBJ_WRL_DIM];  // first and last polygon, inclusive
// the object holds elements of that sort
extern char    obj_has_point[OBJ_WRL_DIM], obj_has_line[OBJ_WRL_DIM];
extern char    obj_has_poly[OBJ_WRL_DIM], obj_has_strip[OBJ_WRL_DIM];

// polygons (counter mnw.pol_max), one element each
// pol_typ: 1 light point; 2 line; 3 triangle; 4 quadrilateral; 5
// quadrilateral that aircraft can land on; 6 and 7 smoke sources; 8 movie
// screen; -n a strip of n vertex pairs (n 1..10).
//
// Vertices in object coordinates (m; x east, y up, z south before the
// master's heading), pol_xyz[p][k][m] is member m (0 or 1) of vertex pair k,
// pol_st[p][k][m] its texture coordinates (s, t). Which slot holds which
// vertex:
//   point    vertex 1 -> [0][0]
//   line     vertex 1 -> [0][0], vertex 2 -> [0][1]
//   triangle vertices 1, 2, 3 -> [0][0], [0][1], [1][1]
//   quad     vertices 1, 2, 3, 4 -> [0][0], [0][1], [1][1], [1][0]
//            (kinds 4 to 8), so that pair 0 and pair 1 reversed walk the
//            outline; drawn as vertices 3, 4, 1, 2
//   strip    row k (x1 y1 z1 x2 y2 z2 s1 s2 t1 t2) -> pair k: member 0 is
//            (x1, y1, z1) with (s1, t1), member 1 is (x2, y2, z2) with
//            (s2, t2); a quad strip over members 0, 1 of each pair in turn
// A roof built with a box is a quad whose vertices 1 to 4 are the north-east,
// south-east, south-west and north-west corners, so that the drawing order
// 3, 4, 1, 2 runs south-west, north-west, north-east, south-east.
// pol_nrm_rgb: the colour of a point or line (file value / 10) in [0], or
// per pair the normal ([0] straight up for a roof).
extern int32_t pol_typ[POL_WRL_DIM];
extern float   pol_xyz[POL_WRL_DIM][POL_PAIR_DIM][2][3];
extern float   pol_st[POL_WRL_DIM][POL_PAIR_DIM][2][2];
extern float   pol_nrm_rgb[POL_WRL_DIM][POL_PAIR_DIM][3];

// object texture names: a ring of 650, texture index 350 + slot; once full
// a new name reuses the oldest slot
extern char obj_tex_name[OBJ_TEX_DIM][OBJ_TEX_LEN];

// ------------------------------------------------------------ linear features
extern float geo_roads[GEO_ROADS_DIM][GEO_REC_LEN];
extern float geo_trails[GEO_TRAILS_DIM][GEO_REC_LEN];
extern float geo_railroads[GEO_RAILROADS_DIM][GEO_REC_LEN];
extern float geo_powerlines[GEO_POWERLINES_DIM][GEO_REC_LEN];
extern float geo_taxilines[GEO_TAXILINES_DIM][GEO_REC_LEN];
extern float geo_rivers[GEO_RIVERS_DIM][GEO_REC_LEN];

// ------------------------------------------------------------ region grids
// node [i][j], i west to east (0..regn_imax), j south to north (0..regn_jmax)
extern float   planexyz[REGN_I_DIM][REGN_J_DIM][3];    // node position, local m (y the ground height)
extern float   planenrml[REGN_I_DIM][REGN_J_DIM][3];   // node normal
// (s, t) of the four corners of the cell whose first corner is the node, in
// the order (i, j), (i, j+1), (i+1, j+1), (i+1, j)
extern float   planest[REGN_I_DIM][REGN_J_DIM][4][2];
extern int32_t landuse[REGN_I_DIM][REGN_J_DIM];       // land-use code
extern int32_t ter_body_id[REGN_I_DIM][REGN_J_DIM];   // land or water body of the node
extern char    is_apt[REGN_I_DIM][REGN_J_DIM];        // the cell lies under a runway
extern char    ter_inrange[REGN_I_DIM][REGN_J_DIM];   // the cell is drawn this frame
// cell textures: PLOT_planetex the land-use texture of the whole cell (0..48),
// a custom texture (1000..3999) or 4000 for a cell with border layers, whose
// layer 0 (base) to 3 are in BORD_planetex and the masks of layers 1 to 3 in
// BORD_alphatex (layer 0 repeats the base; 9999 an empty layer)
inline constexpr int BORD_LAYER_DIM = 4;
extern int32_t PLOT_planetex[REGN_I_DIM][REGN_J_DIM];
extern int32_t BORD_planetex[REGN_I_DIM][REGN_J_DIM][BORD_LAYER_DIM];
extern int32_t BORD_alphatex[REGN_I_DIM][REGN_J_DIM][BORD_LAYER_DIM];

// ------------------------------------------------------------ coarse planet grid
// node [i][j]: longitude i - 180, latitude j - 90, elevation 0
inline constexpr int PLANET_I_DIM = 361;
inline constexpr int PLANET_J_DIM = 181;
extern float planet_xyz[PLANET_I_DIM][PLANET_J_DIM][3];  // local position, m
extern float planet_nrm[PLANET_I_DIM][PLANET_J_DIM][3];  // unit normal
extern float planet_st[PLANET_I_DIM][PLANET_J_DIM][2];   // texture coordinates

// ------------------------------------------------------------ navaid menus of the region
inline constexpr int NAV_MENU_DIM = 100;
extern int32_t vor_to_index[NAV_MENU_DIM];  // VOR menu item k -> world navaid index
extern int32_t ndb_to_index[NAV_MENU_DIM];  // NDB menu item k -> world navaid index

// ------------------------------------------------------------ runway geometry and lights of the region
extern float   geo_runxyz[GEO_RUN_DIM][2][3];
extern int32_t geo_runtex[GEO_RUN_DIM];
extern float   geo_wsock[GEO_RWY_DIM][2][3];
extern int32_t geo_lo_run[GEO_RWY_DIM], geo_hi_run[GEO_RWY_DIM];
extern float   geo_litxyz[GEO_LIT_DIM][3];
extern int32_t geo_litcol[GEO_LIT_DIM];
extern int32_t geo_lo_lit[GEO_RWY_DIM], geo_hi_lit[GEO_RWY_DIM];

// Runway geometry and lights of the loaded region, built per runway record
// rwy of airport apt (world indices) into geometry slot geo; the counters
// are ram.runway_polys_used and ram.runway_lights_used. in_runway: 1 when
// local (x, z) lies on a runway (with_taxiways: or a taxiway) of airport apt
// other than the one of slot skip_geo (Avimber/GENWRLD_runway.cpp).
void set_up_runway_geo(int apt, int rwy, int geo, int* polys_used);
void set_up_runway_lit(int apt, int rwy, int geo, int* lights_used);
int in_runway(int apt, int skip_geo, int with_taxiways, float x, float z);

#endif
