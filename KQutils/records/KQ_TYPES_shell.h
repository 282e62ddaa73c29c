// The shell's two records: mnw (window, resolution, menus, mouse and keys,
// interface texts, frame timing, devices, map view, scenery counters) and con
// (physical and unit constants, the view, the land-use texture table, sky and
// water colours). Both exist once for the whole run, are shared by all five
// programs with the same member order and widths, and are plain, trivially
// copyable records.
#ifndef QUENMARK_KQ_TYPES_SHELL_H
#define QUENMARK_KQ_TYPES_SHELL_H

#include <cstdint>
#include <type_traits>

// ------------------------------------------------------------ dimensions
inline constexpr int MNW_MENU_DIM      = 420;  // menus
inline constexpr int MNW_ITEM_DIM      = 100;  // items per menu
inline constexpr int MNW_NAME_LEN      = 40;   // menu title and item text
inline constexpr int MNW_TEXT_DIM      = 650;  // interface texts of a language
inline constexpr int MNW_STR_LEN       = 500;  // texts and paths
inline constexpr int MNW_JOY_AXIS_DIM  = 15;   // joystick axes
inline constexpr int MNW_JOY_BUTN_DIM  = 64;   // joystick buttons

inline constexpr int CON_PLANET_DIM    = 2;    // 0 Earth, 1 Mars
inline constexpr int CON_LAND_USE_DIM  = 97;   // land-use codes 0..96
inline constexpr int CON_LAND_TEX_DIM  = 49;   // land-use textures
inline constexpr int CON_SKY_DIM       = 10;   // rows of the sky, light and water colour tables

// ------------------------------------------------------------ mnw
struct menu_struct {
    void* wind;                                          // the program's one window
    // open screen: 0 flying, -1 intro, 1..29 settings screens, 996 alert, 997..999 file browser
    int32_t top_win;
    int32_t menu_up;                                     // open menu, -1 none
    int32_t win_mode;                                    // not used by the simulator
    float win_x, win_y;                                  // origin of the open screen, design units
    float win_dx, win_dy;                                // size of the open screen, design units
    char wind_name[MNW_STR_LEN];                         // title of the open screen
    float xres, yres;                                    // display size, pixels
    float cres;                                          // colour depth, bits
    int32_t tres;                                        // texture resolution level
    float xres_req, yres_req, cres_req;                  // resolution asked for, kept for the next start
    float xy_scale;                                      // pixels per design unit
    float xoff;                                          // design units left (and right) of the 1024 design width
    float yoff;                                          // design units above the 768 design height
    char menu_name[MNW_MENU_DIM][MNW_NAME_LEN];          // menu titles
    int32_t menu_prnt[MNW_MENU_DIM];                     // parent menu, -1 on the bar
    // item texts: "-" separator, "=" hidden item, empty: no item
    char item_name[MNW_MENU_DIM][MNW_ITEM_DIM][MNW_NAME_LEN];
    int32_t item_code[MNW_MENU_DIM][MNW_ITEM_DIM];       // command code of each item
    int32_t is_korean[MNW_MENU_DIM][MNW_ITEM_DIM];       // item text in the two-byte Korean encoding
    // box of each menu title on the bar, or of the item a submenu hangs from
    float menux1[MNW_MENU_DIM], menuy1[MNW_MENU_DIM], menux2[MNW_MENU_DIM], menuy2[MNW_MENU_DIM];
    float itemx1[MNW_MENU_DIM][MNW_ITEM_DIM];            // box of each item
    float itemy1[MNW_MENU_DIM][MNW_ITEM_DIM];
    float itemx2[MNW_MENU_DIM][MNW_ITEM_DIM];
    float itemy2[MNW_MENU_DIM][MNW_ITEM_DIM];
    float mx, my;                                        // mouse, design units relative to win_x, win_y
    int32_t mouse_clicked;                               // a button went down in this frame
    int32_t mouse_lifted;                                // a button went up in this frame
    int32_t now_dragging;                                // a button is held
    int32_t delay_dragging;                              // held longer than 0.5 s
    char help_message[MNW_STR_LEN];                      // tool-tip text of this frame
    char text[MNW_TEXT_DIM][MNW_STR_LEN];                // interface texts of the current language
    char verbal_string[MNW_STR_LEN];                     // last spoken message, shown on screen
    float verbal_timeout;                                // elapsed_time until which it shows
    int32_t key_hit;                                     // a key went down in this frame
    int32_t key_pressed;                                 // key state handed to the motion platform
    float m_move_time;                                   // time of the last mouse movement or press
    float m_down_time;                                   // time of the last press
    int32_t fire_key_is_down;                            // weapon fire key held
    int32_t any_key_is_down;                             // set on a key down, cleared on a key up
    int32_t cntr;                                        // frames flown
    float prd;                                           // simulation time step, s
    float prd_max;                                       // largest time step allowed
    float rtrat;                                         // last frame-period ratio
    float elapsed_time;                                  // wall-clock seconds since the first drawn frame
    float net_time;                                      // time base of the network snapshots
    // tick flags for 0.1, 0.2, 0.5, 1, 2, 5, 10, 20 and 25 Hz
    int32_t puff01, puff02, puff05, puff1, puff2, puff5, puff10, puff20, puff25;
    int32_t voice_avail, voice_on;                       // speech output available; switched on
    int32_t sound_avail, sound_on;                       // sound output available; switched on
    int32_t has_joy;                                     // a joystick is connected
    int32_t mouse_is_joy;                                // the mouse flies the aircraft
    float YK_ptch, YK_roll, YK_hdng;                     // yoke and pedal inputs
    float AS_ptch, AS_roll, AS_hdng;                     // stability-augmentation inputs
    float joy_null_rat[3], joy_sens_rat[3];              // null zone and sensitivity: pitch, roll, yaw
    int32_t joy_AXIS_use[MNW_JOY_AXIS_DIM];              // function of each joystick axis
    int32_t joy_BUTN_use[MNW_JOY_BUTN_DIM];              // function of each joystick button
    int32_t joy_rev_axis[MNW_JOY_AXIS_DIM];              // axis reversed
    float lo_raw_dat[MNW_JOY_AXIS_DIM], hi_raw_dat[MNW_JOY_AXIS_DIM];  // calibration per axis
    // equipment options: 1 when that piece of cockpit hardware is fitted
    int32_t eq_ped_nobrk, eq_ped_wibrk, eq_FLcollec, eq_FLradios, eq_FLthroquad, eq_VRFseat,
        eq_goflight, eq_rcjoy, eq_eDimensional, eq_cirrusII_fun, eq_cirrusII_app, eq_pfc_pedals,
        eq_pfc_cirrus2;
    int32_t sercom;                                      // serial port of the cockpit hardware
    int32_t setres;                                      // change the display mode at start-up
    int32_t start_qfl;                                   // open the quick-flight screen at start
    int32_t planet;                                      // 0 Earth, 1 Mars
    int32_t paused;                                      // simulation paused
    int32_t framerateOK;                                 // the early frame-rate test passed
    int32_t resetting;                                   // a reset from the menu is under way
    // interface language: 0 English, 1 French, 2 German, 3 Italian, 4 Spanish, 5 Korean; -1 unchosen
    int32_t lang;
    int32_t corbelle;                                    // the special hardware build is active
    int32_t track_net;                                   // trace network traffic to the log
    int32_t map_type;                                    // kind of map on the map screen
    float map_bound_x1, map_bound_y1, map_bound_x2, map_bound_y2;  // visible map area
    float map_os_x, map_os_z;                            // map offset
    float map_zoom, map_scale;                           // map zoom and scale
    float map_min_elev, map_max_elev;                    // elevation range of the loaded terrain
    float lox, hix, loz, hiz;                            // bounds of the loaded region, local m
    // terrain grid indices of the view centre and of the visible window
    int32_t ic_plot, jc_plot, i1_plot, j1_plot, i2_plot, j2_plot;
    // highest index in use of the scenery tables
    int32_t mas_max, obj_max, pol_max, road_max, trail_max, railroad_max, powerline_max,
        taxiline_max, river_max;
    float mag_var;                                       // magnetic variation at the aircraft, degrees
    char custom_scene_path[MNW_STR_LEN];                 // folder of the custom scenery in use
};

// ------------------------------------------------------------ con
struct cons_struct {
    int32_t metric_temp, metric_press;                   // show temperature and pressure in metric
    float planet_mu[CON_PLANET_DIM];                     // gravitational parameter, m³/s²
    float planet_rad[CON_PLANET_DIM];                    // radius, m
    float planet_Tsl[CON_PLANET_DIM];                    // reference temperature, °C
    float planet_Psl[CON_PLANET_DIM];                    // reference pressure, Pa
    float rhoSL, muair, g, pi, pim2, pid2, R, rho_h20, c;
    // unit conversions, each followed by its inverse
    float lbstokgs, kgstolbs, fttomtrs, mtrstoft, hptowatt, watttohp, dgrtodgk, dgktodgr,
        radtodeg, degtorad, ktstofps, fpstokts, ktstomsc, msctokts, rpmtorsc, rsctorpm,
        fpmtomsc, msctofpm, nmtomtrs, mtrstonm, sftosmtr, smtrtosf, lbstontn, ntntolbs,
        ftlbtonm, nmtoftlb, endtomed, medtoend, enptomep, meptoenp, enItomtI, mtltoenl,
        nm_to_sm, sm_to_nm;
    float mtrtopix, pixtomtr;                            // map scale: design units per metre and back
    int32_t view_type;                                   // current view, menu code 600..623
    int32_t track_wpn;                                   // the camera follows the last weapon fired
    int32_t vert1, vert2;                                // sky-dome drawing parameters
    int32_t view_is_external;                            // the view is outside the aircraft
    float spot_x, spot_y, spot_z;                        // fixed spot of the spot view, local m
    float circ_dist, circ_psi_rad, circ_the_rad;         // circling outside view
    float zoom_req, zoom_act;                            // requested and current zoom
    float cock_the, cock_psi;                            // cockpit view offsets
    float view_xyz[3];                                   // eye position, local m
    float view_lat, view_lon, view_ele;                  // eye position, degrees and m
    float view_the, sin_view_the, cos_view_the, view_psi, sin_view_psi, cos_view_psi, view_phi,
        sin_view_phi, cos_view_phi;
    // panel positions of the lever groups
    float thro_x_ctr, prop_x_ctr, mixt_x_ctr, heat_x_ctr, cowl_x_ctr;
    int32_t num_land_texes;                              // land-use textures in use (at most 49)
    int32_t tex_of_use[CON_LAND_USE_DIM];                // texture of each land-use code
    char tex_path[CON_LAND_TEX_DIM][MNW_STR_LEN];        // texture name of each land-use texture
    char tex_path_INRAM[CON_LAND_TEX_DIM][MNW_STR_LEN];  // texture file loaded for it
    float tex_tiles[CON_LAND_TEX_DIM];                   // tiling of each land-use texture
    char tex_is_water[CON_LAND_TEX_DIM];                 // 1 for the water types
    float raw_sky_color[CON_SKY_DIM][CON_SKY_DIM][3];    // sky colour table
    float raw_lit_color[CON_SKY_DIM][2][3];              // light colour table
    float raw_wat_color[CON_SKY_DIM][3];                 // water colour table
    float rgb_sky[CON_SKY_DIM][3];                       // sky colours of the current frame
    float rgb_cloud[3], rgb_water[3];                    // cloud and water colour of the current frame
};

static_assert(std::is_trivially_copyable_v<menu_struct>);
static_assert(std::is_trivially_copyable_v<cons_struct>);

extern menu_struct mnw;
extern cons_struct con;

// Zero-fills both records.
void init_shell_records();
// Physical constants and unit conversions of con. Every inverse is 1 divided
// by the stored 32-bit value; g is Earth's whatever the planet.
void init_con_constants();
// Resolution and language before the preference file is read: 1024 x 768 x
// 16 bits, texture level 3, display-mode change on, language unchosen.
void init_mnw_defaults();

#endif
