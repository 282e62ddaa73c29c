// The airports of the region in the scene: runway and taxiway strips, signs,
// wind socks, light points and the airport fence (plot_airports and
// plot_fence are declared with the scene's layers in KQ_TYPES_scene.h).
#ifndef SCN_AIRPORTS_H
#define SCN_AIRPORTS_H

// Draws runway record rwy of world airport apt. snow_x, snow_z: origin of the
// snow texture; wind_sin, wind_cos: the wind direction turning it; is3d 1 from
// the scene (aircraft detection, skid marks, snow, signs, wind socks,
// lighting), 0 from the panel (the strip alone, unlit).
void plot_runway(int apt, int rwy, float snow_x, float snow_z, float wind_sin, float wind_cos, int is3d);

// The surface under the user's aircraft when it stands inside the outline
// of runway record rwy of world airport apt: the runway's height there, its
// pavement and the runway's index in the contact flags (and, on Mars, the
// arresting gear); false when it does not. The scene's runway layer calls
// it every frame, the flight start for the start on a runway.
bool runway_contact(int apt, int rwy);

// The runway end whose directional lights a viewer looking along view_psi
// sees: 0 the first end's (within 90 degrees of the heading), else 1.
int apt_light_side(float view_psi, float hdng);
// 1 when slope-indicator unit c (97..106) shows white to an eye that many
// degrees above it, 0 red.
int apt_slope_unit_white(int c, float eye_el_deg);
// Position 0..9 of the sequenced flasher at the network time, s.
int apt_flasher_step(float net_time);
// The number on runway record rwy's designation sign at end e (0: the sign
// at the far end, showing the reciprocal), 0 when the designator is no
// number; glyph gets the letter glyph (10 L, 11 R, 15 blank).
int apt_sign_number(int rwy, int e, int* glyph);

// Drift of the snow texture, m, kept between frames.
extern float snow_dx_apt, snow_dz_apt;

#endif
