// The packed codes of the world files and the line routines of the airport
// and navaid lists.
//
// Position code (scenery node): H x 10000 + L, H and L 0..9999, the node
// lying H / 9999 degree north and L / 9999 degree east of its square's
// south-west corner.
// Node state code (scenery node): A x 100000000 + B x 10000000 + C x 1000000
// + R x 100000 + U; files of version 6 keep R at the ten-thousands and use
// the old land-use classes.
// Runway code: S x 1000000 + E0 x 1000 + E1, S the surface, each end
// E = (slope indicator kind + 1) x 100 + (runway lights kind + 1) x 10 +
// (approach lights kind + 1).
//
// The line routines read (flag 1) one record of "apt.dat" or "nav.dat" from
// the input stream in use, after the caller has read its record number, or
// write (flag 0) the whole record, number included, to ouf. They store and
// write values as they stand: no unit conversion.
#ifndef QUENMARK_KQ_FILE_NAV_H
#define QUENMARK_KQ_FILE_NAV_H

#include <cstdint>

inline constexpr int32_t APT_NAV_VERSION = 600;  // "apt.dat", "nav.dat", "fix.dat"

// Runway surface textures.
inline constexpr int RWY_TEX_ASPHALT  = 112;  // surface 1 (also the decoded default)
inline constexpr int RWY_TEX_CONCRETE = 113;  // surface 2
inline constexpr int RWY_TEX_TAXI_1   = 108;  // surface 10: taxiway of surface 1
inline constexpr int RWY_TEX_TAXI_2   = 109;  // surface 11: taxiway of surface 2

// The node at position code `code` of the square whose south-west corner is
// (lat0, lon0), degrees.
void code_to_lat_lon(int code, float* lat, float* lon, float lat0, float lon0);

// Unpacks the node state code `state` of a scenery file of version
// `version` (6: the old layout). use: the land-use code; st: the corners'
// texture coordinates, set only for an orientation 1..4; A, B, C: the
// sub-tile of a custom texture (0 for a land use); body: the body identifier
// of a land use (0 for a custom texture). An old land-use class that does
// not exist ends the program with "Bad land-use type!".
void code_to_state(int* use, float st[4][2], int* C, int* A, int* B, int* body, int state, int version);

// Runway code to surface texture and the kinds of both ends (index 0 the
// first end) and back.
void code_to_lgts(int* tex, int vasi[2], int lights[2], int appr[2], int code);
int lgts_to_code(int tex, int vasi[2], int lights[2], int appr[2]);

// The terrain texture of land-use code `use`: con.tex_of_use for 0..96, any
// other code (custom textures, 1000 + slot) unchanged.
int landuse_to_tex(int use);

// Airport (record 1), runway (10), tower viewpoint (14), ramp start (15)
// and navaid lines. Identifiers are char[5] (4 characters), names char[40]
// (FIO_NAME_KEPT kept), runway numbers char[4].
inline constexpr int FIO_NAME_KEPT = 38;
void fio_apt_line(float* h, int* twr, int* bld, char* id, char* name, int flag);
// 1 when the last airport or navaid line read had a longer name than the
// FIO_NAME_KEPT characters kept of it.
int fio_name_cut();
void fio_rwy_line(float* lat, float* lon, char* num, float* hdng, float* len, float* disp, float* overrun,
                  float* width, int* code, int flag);
// Stores a runway or taxiway record as read into slot r of the world's
// runway table (r already checked against the table).
void rwy_store(int32_t r, float lat, float lon, const char* num, float hdng, float len, float disp, float blast,
               float width, int32_t code);
void fio_tower_line(float* lat, float* lon, float* dy, int flag);
void fio_start_line(float* lat, float* lon, float* hdng, int flag);
// Reading leaves the type to the caller (it has read it as the record
// number) but needs it: a glide slope's (6) heading is kept as read.
void fio_nav_line(int* type, float* lat, float* lon, float* h, int* frq, float* hdng, char* id, char* name,
                  int flag);

#endif
