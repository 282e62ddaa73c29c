// The world tables and the region grids. All of them are global arrays: they
// are far too large for any stack and live for the whole run.
#include "KQ_TYPES_world.h"

// Computed from constexpr limits, so the values are in place before any start-up code runs: 25 x
// 1852 = 46300 m and 60 x 1852 = 111120 m.
float vis_max_ter_mtrs[PLANET_DIM] = {vis_max_ter_nm[0] * 1852.0f, vis_max_ter_nm[1] * 1852.0f};

// the simulator's region: 3 x 2 files on Earth, 6 x 5 on Mars, each grid
// within the region tables
int32_t lon_secs[PLANET_DIM] = {3, 6};
int32_t lat_secs[PLANET_DIM] = {2, 5};
// Half of lon_secs and lat_secs (3 / 2 = 1.5, 5 / 2 = 2.5), but written out by hand: a program
// that changes the region's size must set these too.
float lon_secs_os[PLANET_DIM] = {1.5f, 3.0f};
float lat_secs_os[PLANET_DIM] = {1.0f, 2.5f};
float lon_buff[PLANET_DIM] = {0.95f, 2.375f};
float lat_buff[PLANET_DIM] = {0.475f, 1.9f};
// The file counts are repeated as literals and do not follow a later change of lon_secs or
// lat_secs. Earth gets 450 x 400 cells, Mars 384 x 320.
int32_t regn_imax[PLANET_DIM] = {3 * file_imax[0], 6 * file_imax[1]};
int32_t regn_jmax[PLANET_DIM] = {2 * file_jmax[0], 5 * file_jmax[1]};
// Strictly below, because nodes run from 0 to regn_imax inclusive: Earth's 450 cells need 451
// nodes and fill the grid exactly. Only these default shapes are checked, not values set at
// start-up.
static_assert(3 * file_imax[0] < REGN_I_DIM && 6 * file_imax[1] < REGN_I_DIM);
static_assert(2 * file_jmax[0] < REGN_J_DIM && 5 * file_jmax[1] < REGN_J_DIM);

char    apt_id[APT_WRL_DIM][APT_ID_LEN];
char    apt_name[APT_WRL_DIM][APT_NAME_LEN];
float   apt_h[APT_WRL_DIM];
int32_t apt_twr[APT_WRL_DIM];
int32_t apt_bld[APT_WRL_DIM];
float   apt_twr_lat[APT_WRL_DIM], apt_twr_lon[APT_WRL_DIM];
float   apt_twr_dy[APT_WRL_DIM];
float   apt_sta_lat[APT_WRL_DIM], apt_sta_lon[APT_WRL_DIM], apt_sta_psi[APT_WRL_DIM];
int32_t apt_lo_ind[APT_WRL_DIM], apt_hi_ind[APT_WRL_DIM];
char    apt_inreg[APT_WRL_DIM];
// Starts at -1 because index 0 is a real record; a loop from 0 up to and including the counter
// then does nothing on an empty table.
int32_t apt_wrl_max = -1;

float   rwy_lat[RWY_WRL_DIM], rwy_lon[RWY_WRL_DIM];
char    rwy_numstr[RWY_WRL_DIM][RWY_NUM_LEN];
float   rwy_hdng[RWY_WRL_DIM];
float   rwy_len[RWY_WRL_DIM];
// For example, 500.03 holds 500 ft for the first end and 0.03 x 10000 = 300 ft for the second. The
// fraction loses precision as the whole part grows.
float   rwy_disp[RWY_WRL_DIM];
float   rwy_blast[RWY_WRL_DIM];
float   rwy_width[RWY_WRL_DIM];
// For example, 2003004 unpacks to S = 2, E0 = 3 and E1 = 4.
int32_t rwy_code[RWY_WRL_DIM];
int32_t rwy_geo_ind[RWY_WRL_DIM];
int32_t rwy_wrl_max = -1;

int32_t nav_type[NAV_WRL_DIM];
float   nav_lat[NAV_WRL_DIM], nav_lon[NAV_WRL_DIM];
float   nav_h[NAV_WRL_DIM];
int32_t nav_frq[NAV_WRL_DIM];
float   nav_hdng[NAV_WRL_DIM];
char    nav_id[NAV_WRL_DIM][NAV_WRL_ID_LEN];
char    nav_name[NAV_WRL_DIM][NAV_NAME_LEN];
char    nav_inreg[NAV_WRL_DIM];
int32_t nav_wrl_max = -1;

float   fix_lat[FIX_WRL_DIM], fix_lon[FIX_WRL_DIM];
char    fix_name[FIX_WRL_DIM][FIX_NAME_LEN];
char    fix_inreg[FIX_WRL_DIM];
int32_t fix_wrl_max = -1;
int32_t apt_wrl_read = -1, nav_wrl_read = -1, fix_wrl_read = -1;

int32_t apt_lcl_to_wrl[APT_LCL_DIM];
int32_t apt_lcl_max = -1;
signed char apt_inrange[APT_LCL_DIM];

int32_t apt_wrl, rwy_wrl, nav_wrl, apt_lcl;

// Static storage starts zeroed, so every slot is free before the first load.
char cus_tex_name[CUS_TEX_DIM][CUS_TEX_LEN];

float   mas_xyzpsi[MAS_WRL_DIM][4];
int32_t mas_obj[MAS_WRL_DIM];
char    mas_inrange[MAS_WRL_DIM];

char    obj_path[OBJ_WRL_DIM][OBJ_PATH_LEN];
int32_t obj_typ[OBJ_WRL_DIM];
int32_t obj_tex1[OBJ_WRL_DIM], obj_tex2[OBJ_WRL_DIM];
int32_t obj_lo_ind[OBJ_WRL_DIM], obj_hi_ind[OBJ_WRL_DIM];
char    obj_has_point[OBJ_WRL_DIM], obj_has_line[OBJ_WRL_DIM];
char    obj_has_poly[OBJ_WRL_DIM], obj_has_strip[OBJ_WRL_DIM];

int32_t pol_typ[POL_WRL_DIM];
float   pol_xyz[POL_WRL_DIM][POL_PAIR_DIM][2][3];
float   pol_st[POL_WRL_DIM][POL_PAIR_DIM][2][2];
float   pol_nrm_rgb[POL_WRL_DIM][POL_PAIR_DIM][3];

char obj_tex_name[OBJ_TEX_DIM][OBJ_TEX_LEN];

float geo_roads[GEO_ROADS_DIM][GEO_REC_LEN];
float geo_trails[GEO_TRAILS_DIM][GEO_REC_LEN];
float geo_railroads[GEO_RAILROADS_DIM][GEO_REC_LEN];
float geo_powerlines[GEO_POWERLINES_DIM][GEO_REC_LEN];
float geo_taxilines[GEO_TAXILINES_DIM][GEO_REC_LEN];
float geo_rivers[GEO_RIVERS_DIM][GEO_REC_LEN];

float   planexyz[REGN_I_DIM][REGN_J_DIM][3];
float   planenrml[REGN_I_DIM][REGN_J_DIM][3];
float   planest[REGN_I_DIM][REGN_J_DIM][4][2];
int32_t landuse[REGN_I_DIM][REGN_J_DIM];
int32_t ter_body_id[REGN_I_DIM][REGN_J_DIM];
char    is_apt[REGN_I_DIM][REGN_J_DIM];
char    ter_inrange[REGN_I_DIM][REGN_J_DIM];
int32_t PLOT_planetex[REGN_I_DIM][REGN_J_DIM];
// The initial zeros are not the empty mark: an unused layer must be set to 9999.
int32_t BORD_planetex[REGN_I_DIM][REGN_J_DIM][BORD_LAYER_DIM];
int32_t BORD_alphatex[REGN_I_DIM][REGN_J_DIM][BORD_LAYER_DIM];

float   geo_runxyz[GEO_RUN_DIM][2][3];
int32_t geo_runtex[GEO_RUN_DIM];
float   geo_wsock[GEO_RWY_DIM][2][3];
int32_t geo_lo_run[GEO_RWY_DIM], geo_hi_run[GEO_RWY_DIM];
float   geo_litxyz[GEO_LIT_DIM][3];
int32_t geo_litcol[GEO_LIT_DIM];
int32_t geo_lo_lit[GEO_RWY_DIM], geo_hi_lit[GEO_RWY_DIM];

// Columns 0 and 360 are the same meridian (-180 and +180 degrees), stored twice.
float planet_xyz[PLANET_I_DIM][PLANET_J_DIM][3];
float planet_nrm[PLANET_I_DIM][PLANET_J_DIM][3];
float planet_st[PLANET_I_DIM][PLANET_J_DIM][2];

int32_t vor_to_index[NAV_MENU_DIM];
int32_t ndb_to_index[NAV_MENU_DIM];

