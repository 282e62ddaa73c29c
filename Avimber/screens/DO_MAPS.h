// The two map screens: the region map (screen 1) and the airport map with
// its approach profile (screen 27), with panning, zooming and the click
// that places the user's aircraft. manage_map itself is declared with the
// other screens in Kq_MNW.h.
#ifndef DO_MAPS_H
#define DO_MAPS_H

#include <cstdint>

// Length of the placement text, without terminator.
inline constexpr int MAP_PLACEMENT_LEN = 43;

// The placement text for a receiving station: "Map Placement  ", then
// (longitude + 500) x 10000 (7 digits), (latitude + 500) x 10000 (7),
// heading (3), elevation in m (6) and speed in m/s (5), each rounded
// half away from zero and zero-padded after limiting it to its field
// (heading 0..360, elevation 0..999999, speed 0..99999, latitude -90..90,
// longitude -180..180). out holds 44 characters (the text and a
// terminator).
void map_placement_text(char out[MAP_PLACEMENT_LEN + 1], float lat, float lon, float psi, float ele_m,
                        float v_msc);
// The fastest placement speed at height ele_m (m), knots: the orbital
// speed there, and where there is air also no more than the true speed of
// 1.5 times the user aircraft's never-exceed speed.
float map_speed_limit_kts(float ele_m);
// True when world airport a can be shown on the airport map: inside the
// table and with at least one runway record.
bool map_airport_ok(int32_t a);
// The approach the profile aims at: over airport a's runways (taxiways
// left out), the runway heading or its reciprocal closest to psi; its
// heading (0..360) in *aim_hdng and in aim[3] the local point 900 ft
// beyond the threshold where a landing on it begins. No runway: heading 0
// at the local origin.
void map_profile_aim(int32_t a, float psi, float* aim_hdng, float aim[3]);
// The local point (x, z) under the map point (mx, my) of the current view.
void map_point_to_local(float mx, float my, float* x, float* z);
// The follow flag and the last view key start again (a new flight, a test).
void map_reset_view();

#endif
