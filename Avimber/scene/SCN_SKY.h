// Sun, sky, fog and light of the scene frame, and the stars, sun and moon
// beyond the sky dome. The frame steps themselves (sky_cloud_bands,
// sky_effective_visibility, sky_sun_and_colors, sky_dome_light_fog,
// sky_landing_lights, sky_planet_sphere and plot_stars) are declared with
// the scene's layers in KQ_TYPES_scene.h; this header adds the pieces the
// steps are made of.
#ifndef SCN_SKY_H
#define SCN_SKY_H

// Declination of sun and moon on a day of the year, degrees: 0 on day 262,
// -23.5 on day 352.
float sky_declination(int day_of_year);

// Sun and moon (index 0 and 1) for the user aircraft's position and the zulu
// time: scn.sm_dec, scn.sm_azi, scn.sm_deg_off_horiz.
void sky_sun_and_moon();

// The two palette mixes of a sun elevation e (degrees): the clear-sky mix
// a, b with weight wa of a, the overcast mix c, d with weight wc of c, and
// the sunset ratio. overcast_above: an overcast layer's middle lies above
// the eye, so that on Earth the overcast mix replaces the clear one.
struct sky_mix {
    int a, b;
    float wa;
    int c, d;
    float wc;
    float rat_sunset;
};
sky_mix sky_palette_mix(float e, int planet, bool overcast_above);

// The square root of the standard density ratio at elevation ele (m).
float sky_view_sig(float ele);

// The red-out memory: persists across frames and flights.
float sky_redout();
void sky_set_redout(float r);

// The strobe ratio of this frame (only positive values tint the sky).
float sky_strobe_rat();

// Star brightness k for the overhead sky colour and a visibility in m.
float star_brightness(float r, float g, float b, float vis_eff_m);
// Seconds between shooting stars of a meteor density setting.
int star_time_between_shots(int meteor_dens);
// The moon texture of a day of the year (146 to 167).
int star_moon_texture(int day_of_year);
// Alpha of the sun (i 0) or the moon (i 1) for the overhead sky colour, the
// body's height above the horizon (degrees), the visibility (m) and the planet.
float star_sm_alpha(int i, float r, float g, float b, float deg_off_horiz, float vis_eff_m, int planet);

// The shooting star's state: start point, motion per frame, burn time (s).
struct shooting_star {
    float sx, sy, dx, dy, burn_time;
};
shooting_star star_shooting();
void star_set_shooting(const shooting_star& s);

// ---------------------------------------------------------------- clouds
// The grid of weather layer c around the eye: the layer's type and texture,
// its drawn height H (m above sea level), the cloud visibility V (m), the
// grid steps and the first and last grid lines (degrees), kept inside the
// loaded region.
struct cloud_grid {
    int type, tex;
    float H, V;
    double lat_step, lon_step;
    double lat_first, lat_last, lon_first, lon_last;
};
cloud_grid cloud_layer_grid(int c);

// One puff of a puff layer (or one thermal): centre, half-width and
// half-height, the yaw that faces the eye (degrees), colour and alpha, the
// sixth of the puff picture, and its grid corner (degrees; cell for thermals).
struct cloud_puff {
    float x, y, z;
    float w, h;
    float psi;
    float r, g, b, a;
    float s0, s1, t0, t1;
    double lat, lon;
};
typedef void (*cloud_puff_fn)(const cloud_puff& p, void* ctx);
// The puffs of layer c on grid g in drawing order, far to near.
void cloud_puff_walk(int c, const cloud_grid& g, cloud_puff_fn fn, void* ctx);

// The thin layer's sheet: rows of quad strips over the grid, vertices at
// grid points with texture coordinates counting cells from 1.
struct cloud_vertex {
    float x, y, z, s, t, a;
    double lat, lon;
};
int cloud_sheet_rows(const cloud_grid& g);   // latitude lines of the strips
int cloud_sheet_cols(const cloud_grid& g);   // longitude lines of each strip
cloud_vertex cloud_sheet_vertex(const cloud_grid& g, int row, int col);

// The thermal puffs' half-size from the terrain grid's spacing, and the
// thermal puffs of the cells the terrain drawer drew, in cell order.
float thermal_puff_size();
void thermal_puff_walk(cloud_puff_fn fn, void* ctx);

// The windscreen's drops and flakes (2-D design units), flake depths and
// the one fast raindrop; kept from frame to frame.
inline constexpr int PREC_DIM = 1000;
extern float prec_x[PREC_DIM], prec_y[PREC_DIM], prec_z[PREC_DIM];
extern int quickdrop;

#endif
