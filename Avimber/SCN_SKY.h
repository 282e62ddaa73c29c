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

#endif
