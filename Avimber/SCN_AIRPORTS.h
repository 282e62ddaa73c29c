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

// Drift of the snow texture, m, kept between frames.
extern float snow_dx_apt, snow_dz_apt;

#endif
