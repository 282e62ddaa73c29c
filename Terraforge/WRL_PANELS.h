// Terraforge's object, airport and navaid panels: the steps they apply to
// the object masters, the airport and runway tables and the navaid table,
// callable on their own.
#ifndef QUENMARK_WRL_PANELS_H
#define QUENMARK_WRL_PANELS_H

#include <cstdint>

namespace terraforge {

// The mouse inside the map box.
bool mouse_in_map_box();

// ------------------------------------------------------------ objects
// The master nearest to (lat, lon) by straight distance in degrees (no
// cosine), the earlier on a tie; -1 with no masters.
int32_t obs_nearest(float lat, float lon);
// Removes master m (the later ones move down one place); the selection is
// then limited to the masters left (-1 with none).
void obs_delete(int32_t m);
// A new master of object type `type` (2, 3, 5, 6, 8) at (lat, lon), made by
// the object builder with the value and name the panel gives it; it becomes
// the selection. -1 (with an information alert) when the tables are full.
int32_t obs_add(int32_t type, float lat, float lon);
// Master m shows the custom object of the object file `path` (found by its
// path or read); its place and heading stay. 0 (with an information alert)
// when the file lies outside the scenery's custom objects folder or the
// tables are full.
int32_t obs_set_custom_file(int32_t m, const char* path);

// ------------------------------------------------------------ airports
// The runway number's clean-up: each of the three characters looked up in
// upper case; a blank becomes '0', A C, B 9, D L, K C, M R, Q L, S x, W R,
// Y x; any other character stays as typed.
void rwy_clean_number(char* num);
// A packed pair of lengths (the numbered end's in the whole part, the other
// end's as the fraction x 10000) and back.
void rwy_unpack(float packed, float* first, float* other);
float rwy_pack(float first, float other);
// One pass of the runway order of airport a: runways before taxiways, each
// by falling length + width, exchanged through the runway exchange slot;
// the selection follows an exchanged runway.
void rwy_order(int32_t a);
// The tower viewpoint and ramp start of airport a, when within 0.01 degree
// of (0, 0), go 0.001 degree north of its first runway's centre.
void apt_default_icons(int32_t a);

// ------------------------------------------------------------ navaids
// The first and last slot holding navaids of `type`; both -1 with none.
void nav_run(int32_t type, int32_t* lo, int32_t* hi);
// A new navaid of `type` after the last of its type (slot 1 when it has
// none); it becomes the selection. -1 (with an information alert) when the
// table is full.
int32_t nav_add(int32_t type);
// Removes navaid n; the later ones move down and the freed slot is cleared.
void nav_delete(int32_t n);
// The navaid inside the edited square nearest to (lat, lon) by straight
// distance in degrees, the earlier on a tie; -1 when none lies inside.
int32_t nav_pick(float lat, float lon);
// A glide slope's packed heading (angle x 100000 + heading) split and
// packed again.
void nav_gs_split(float packed, float* hdng, float* angle);
float nav_gs_pack(float hdng, float angle);
// The panel's type filter (2 at start).
extern int32_t nav_typ;

}  // namespace terraforge

#endif
