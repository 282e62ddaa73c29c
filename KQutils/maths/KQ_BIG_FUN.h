// Fixed 500-character strings: copying, joining and comparing with the
// length guard, numbers as text, the 38-symbol character code and the
// decoder of coded menu lines.
#ifndef KQ_BIG_FUN_H
#define KQ_BIG_FUN_H

#include <cstdint>

constexpr int str_dim = 500;  // every string of the program: 499 characters and the zero
extern char C_s[str_dim];

void checklen(char* cs);
// The same guard for a text the caller may not change: a text of 500 or
// more characters raises the alert with its first 499.
void checklen_const(const char* cs);
void C_to_C(const char* C1, char* C2);
void C_plus_C(const char* C1, const char* C2, char* C3);
void app_C(char* C1, const char* C2);
void str_switch(char* a, char* b);
void get_name_with_path(char* name, const char* path);

// Names keep the bytes the user gave, UTF-8 as the system writes them. The
// bytes of the character that starts at s: 2 to 4 for a whole multi-byte
// UTF-8 character, else 1 (a plain character, the end, or a byte of no
// whole character).
int  utf8_char_len(const char* s);
// The length, at most n, of the start of s (n bytes readable) that ends
// with a whole character: a cut there splits no multi-byte character.
int  utf8_whole_len(const char* s, int n);

int  LOcase_strcmp(const char* upp_str1, const char* upp_str2);
int  find_str(const char* look_for, const char* source_str);
void xchr_to_lower(char* chr);
void xchr_to_upper(char* chr);

bool char_is_int(char c);
bool str_is_int(const char* str);
int  char_to_int(char input);
char int_to_char(int input);
int  str_to_int(const char* str);
void int_to_str(int input, char* C_string, int min_len);
int  dec_needed(float val);
void sec_to_hrs_min(float sec, int& hrs, int& min);

char code_to_char(int icode);
int  char_to_code(char ccode);

void char_string_to_int_string(char* menu_str);

// ------------------------------------------------------------ geodesy and the local frame
// The local frame is metres with x east, y up and z south, its origin on the
// planet's surface at the centre of the loaded region: env.lat_ref +
// lat_secs_os, env.lon_ref + lon_secs_os (the reference is the region's
// south-west corner, whole degrees).

// The horizontal vector (x, z) turned by the heading hdng (degrees):
// north (0, -1) turned by 90 points east (1, 0).
float rx3d(float x, float z, float hdng);
float rz3d(float x, float z, float hdng);
// n = the unit vector of a x b; straight up (0, 1, 0) when a x b is zero.
void find_normal_vects(const float a[3], const float b[3], float n[3]);
// The relative path of the scenery file of the one-degree square whose
// south-west corner is (lat_file, lon_file): "+40-080\+42-074.env", 19
// characters and the zero.
void return_latlon_str_ENV(int lat_file, int lon_file, char* lookup_name);
// The designators of both ends of runway record rwy_wrl, a blank between
// characters ("0 9 L" and "2 7 R"); a taxiway record's other end is "xxx".
// In the companion programs without blanks: the record's three characters
// and the other end's ("09L" and "27R").
void get_rway_strings(int rwy_wrl, char* str1, char* str2);
// The record of identifier id_req and kind type_req (1 airport, 11 fix, 13
// a position, else a navaid type) nearest to the user's aircraft: 1 and its
// index in navapt_wrl_use, or 0 with navapt_wrl_use unchanged. In the
// companion programs only airports are searched, nearest to latitude 0,
// longitude 0 (of equal distances the first).
int get_index_from_id(const char* id_req, int type_req, int* navapt_wrl_use);

// Geographic (degrees, metres above the sphere) to local coordinates.
void xyz_with_latlonel(float* x, float* y, float* z, double lat, double lon, double ele);
// Local coordinates to geographic. The longitude comes back within 90 degrees
// of the frame's central meridian, unwrapped (180.5 rather than -179.5).
void latlonel_with_xyz(float* lat, float* lon, float* ele, double x, double y, double z);
// Re-expresses the point (or, with is_v, the velocity) (x, y, z) after the
// reference has moved by dlat, dlon degrees; the caller sets env.lat_ref and
// env.lon_ref to the new reference first. The reference is whole degrees
// afterwards.
void shift_axis_location(float dlat, float dlon, float* x, float* y, float* z, int is_v);
// Grid convergence at (lat, lon), degrees: the angle between true north there
// and the frame's -z axis.
float z_north_os(float lat, float lon);
// 1 when the point lies inside the loaded region shrunk by buffer_deg degrees
// on every side (edges included).
int xyz_inregion(float x, float y, float z, float buffer_deg);
// How the loaded region moves for the user's aircraft at (lat, lon),
// degrees (check_for_shift makes the move): 0 not at all; 1 loaded anew
// around the place, which lies far from it; 2 to 5 shifted by one scenery
// file west, east, north or south, the place having drifted into the
// region's margin (load_region's modes).
int region_move_for(float lat, float lon);

// ------------------------------------------------------------ terrain height
// The height (local y) of the ground under (x, z) from the triangles of the
// region grid. i, j: the caller's cell hint (both 0: none), written back with
// the cell found. With fullcheck the contact surface of the user's aircraft:
// object tops, the carrier's or frigate's deck (with the deck's velocity at
// the point in vx, vy, vz; zero elsewhere) and surface bumps. message names
// the caller and has no effect.
float find_local_y(float x, float z, float* vx, float* vy, float* vz, int* i, int* j, int fullcheck,
                   const char* message);

// ------------------------------------------------------------ viewing cone
// The ground area the camera can see: four corners clockwise seen from above
// (near left, far left, far right, near right of a level view), the margin of
// the last set_cone and the widened bounding box.
extern float x0_cone, z0_cone, x1_cone, z1_cone, x2_cone, z2_cone, x3_cone, z3_cone;
extern float cone_buffer;
extern float x_lo_cone, x_hi_cone, z_lo_cone, z_hi_cone;
// the camera's pitch, heading and roll before the head offsets were applied
extern float view_the_pre_cockpit_rot, view_psi_pre_cockpit_rot, view_phi_pre_cockpit_rot;

// Computes the cone of this frame from the camera in con, finishes the
// camera's heading and pitch, and picks the terrain cells to draw
// (mnw.i1_plot .. mnw.j2_plot). FOV horizontal field of view, degrees;
// off_lat_rad, off_vrt_rad extra head offsets; terrain_vis 0 when weather
// hides the ground.
void get_viewing_cone(float FOV, float off_lat_rad, float off_vrt_rad, float vis_dis_horz,
                      float vis_dis_vert, float y_agl, int terrain_vis);
// Puts the margin buffer (metres) around the cone.
void set_cone(float buffer);
// 1 when the ground point is inside the cone widened by the margin.
int in_cone(float x, float z);

// ------------------------------------------------------------ aircraft part and weapon queries
// Questions about part en (0..56) of aircraft p (0..7), read from pln[p],
// flt[p] and wpn[p]; an index outside its table answers 0 (lat_sign: +1).
// Failure state 6 means the part has come off: slot 51 + n takes engine n's
// propeller, both pylons and nacelle with it; slot part + 83 any part 8..46.

// 1 when aircraft p has part en. Thrust points 0..7 by type_search: 0 an
// engine, 1 an engine driving a propeller, 2 a jet, 3 a thrust point, 4 a
// propeller or rotor. Parts 8 and above: the design's part_eq.
int have_this_part(int p, int en, int type_search);
// 1 when en is 8..31 and weapon slot en - 8 of aircraft p holds a weapon.
int have_this_wepn(int p, int en);
// The side a part is on: -1 left, +1 right or centre.
float lat_sign(int p, int en);
// The length of one element of every part 0..35 aircraft p has: its
// semi-length over its number of elements (0 without elements). Both the
// simulator's load and the editor's derivations set it this way.
void set_element_lengths(int p);
// Coordinate axis ('X', 'Y', anything else Z) of the point el elements out
// along part en (el may be fractional): for thrust points in the blade's
// own frame from the hub, for every other part in body axes.
float get_el_base_loc(int p, int en, float el, char axis);
// The contact point of gear leg en at rest, body axes: the height less the
// static deflection gearstatdef x gear_deploy (not in the aircraft editor,
// whose derivations find that deflection from the undeflected leg).
float ret_gear_xnodef(int p, int en);
float ret_gear_ynodef(int p, int en);
float ret_gear_znodef(int p, int en);
// Stations and points around a station of the body mesh of part en (or of
// a weapon's shape when is_wpn is non-zero); never above 20 and 18.
int f_body_s_DIM(int p, int en, int is_wpn);
int f_body_r_DIM(int en, int is_wpn);

// ------------------------------------------------------------ ground contact points
// The surface normal of every contact: straight up.
extern float terr_normal[3];

// One point of aircraft w that can touch the ground, in a half step: finds
// the surface under it, and when the point is in contact (or is a gear ahead
// of the centre of gravity on an armed catapult) adds the spring and damper
// reaction along the normal and the tyre friction, with steering, castering
// and the slip-adaptive gain of part en, to the gear sums of flt[w]; writes
// flt[w].nrml_force[en] and returns 1. Otherwise returns 0 and adds nothing.
// *_glo_ctr: the centre of gravity's position and velocity, local frame;
// *_veh: the point and an extra velocity of it, body axes. def_y_veh: the
// compression along body y. tire_steering (degrees; above 90 a free
// castering wheel, aligned and written back) and tire_speed_rotation (the
// rolling speed, m/s forward) are read and written. c is not used. While
// set.dump_cycle is armed each contact writes its block to the report
// stream.
int handle_contact_point(int w, int en, int c, float x_glo_ctr, float vx_glo_ctr, float x_veh, float vx_veh,
                         float y_glo_ctr, float vy_glo_ctr, float y_veh, float vy_veh, float* def_y_veh,
                         float z_glo_ctr, float vz_glo_ctr, float z_veh, float vz_veh, float spr_con,
                         float spr_dmp, float fco_lat, float fco_lon, float* tire_steering, float tire_blown_fac,
                         float tire_rad, float* tire_speed_rotation);
// tests only: wheel angles, friction gains and side ratios back to zero
void contact_reset_for_tests();

// One smoke puff into the scene's pool scn (position, velocity, lowest
// height, size, growth, life in seconds, colour, alpha, reverse-thrust
// flag); the simulator's drawing pass moves and draws the pool.
void spawn_puff(float x, float y, float z, float vx, float vy, float vz, float miny, float size1, float efac,
                float agemax, int color, float alpha, int isrev);
// One cross-section of a flow trail behind thrust point e of aircraft p:
// position, velocity, size, growth and life (the simulator's scene).
void spawn_contrail(float x, float y, float z, float vx, float vy, float vz, float size, float growth, float life,
                    int p, int e);
// Supplied by the simulator; elsewhere it does nothing: the block of running
// gear force totals of the report stream.
void gearforcerep();

// The real weather: the report in "metar.rwx" of the loaded region's airport
// nearest to (lat_des, lon_des), decoded into the weather inputs. Answers the
// airport's world index, or -1 (nothing changed) when the file cannot be read
// or holds no report of a region airport. In the briefing tool (Meteoforge)
// every airport of the table is a candidate, cloud bases are heights above
// the station and the temperature is returned as reported.
int get_METAR(float lat_des, float lon_des, float* z_time, int32_t* cld_type, float* cld_base, float* cld_tops,
              float* vis, int32_t* obs_vis, int32_t* obs_den, float* temp_SL, float* dewp_SL, float* wnd_dir,
              float* wnd_spd, float* wnd_gus, float* baro_inhg);

#endif
