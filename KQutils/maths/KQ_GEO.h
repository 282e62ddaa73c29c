// Geodesy and the local frame: heading rotations, normals, local and
// geographic coordinates both ways, moving the reference, the region test,
// scenery file names, runway end names and the identifier lookup.
#ifndef KQ_GEO_H
#define KQ_GEO_H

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

// The planet index for the per-planet tables; anything but Mars reads
// Earth's values (the conversions refuse other planets first).
int geo_planet();
// The frame of the current reference: radius, origin latitude and longitude
// in radians and degrees, and the sine and cosine of the origin latitude.
struct geo_frame {
    double R, phi0, lam0, lam0_deg, s0, c0;
};
// The frame now; a planet other than Earth or Mars raises the alert and ends
// the run.
geo_frame geo_frame_now();
// Local to geographic in double precision.
void geo_to_latlon(const geo_frame& f, double x, double y, double z, double* lat, double* lon, double* ele);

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

#endif
