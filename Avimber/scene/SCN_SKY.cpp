// Sun, sky, fog and light: how far one sees, where sun and moon stand, the
// sky, water, cloud and light colours mixed from the ten palettes by the
// sun's elevation, darkened with altitude, washed out by haze and cloud and
// tinted by red-out, lightning and the strobe; the sky dome with its light
// and fog, the landing lights and the planet seen from high up. Then the
// stars, the shooting star, the sun and the moon beyond the dome.
#include "SCN_SKY.h"

#include <GL/gl.h>

#include <cmath>

#include "FUNCT.h"
#include "GENWRLD.h"
#include "INITGEN.h"
#include "KQ_BITMAP.h"
#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TERRAIN.h"
#include "KQ_TEX_SHAPE.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "P_UTILS.h"

namespace {

constexpr float k_pi = float(kq_pi);
constexpr float k_zero_vis = 185.2f;     // visibility inside an overcast layer, m (0.1 nm)
constexpr float k_haze_clear = 12964.0f;  // 7 nm: no haze above this visibility
constexpr float k_fog_band = 121.92f;    // 400 ft
constexpr float k_corbelle_band = 7.62f; // 25 ft

// Memory of the whole run: the red-out level (kept across flights) and the
// shooting star.
float redout = 0.0f;
shooting_star shot = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

// What the colour step leaves for the dome step of the same frame.
struct frame_sky {
    sky_mix mix;
    float view_sig;
    float rgb_amb[3], rgb_dir[3];
};
frame_sky fr = {{0, 0, 1.0f, 4, 4, 1.0f, 0.0f}, 1.0f, {0, 0, 0}, {0, 0, 0}};

int planet_index() { return mnw.planet == 1 ? 1 : 0; }

// Moves c toward target by ratio rat, channel by channel.
void toward(float* c, const float* target, float rat)
{
    for (int k = 0; k < 3; ++k) c[k] += (target[k] - c[k]) * rat;
}

bool overcast(int k) { return atm.cld_type[k] == 4; }

// Visibility v of an eye at ele inside the overcast bands of layer k.
float overcast_visibility(int k, float v, float ele)
{
    if (ele >= h_fullvis_bot[k] && ele <= h_zerovis_bot[k])
        return interp(h_fullvis_bot[k], v, h_zerovis_bot[k], k_zero_vis, ele, 0);
    if (ele > h_zerovis_bot[k] && ele <= h_zerovis_top[k]) return k_zero_vis;
    if (ele > h_zerovis_top[k] && ele <= h_fullvis_top[k])
        return interp(h_zerovis_top[k], k_zero_vis, h_fullvis_top[k], v, ele, 0);
    return v;
}

// The horizontal distance to the planet's edge seen from the eye, m.
float planet_edge_distance()
{
    const float R = con.planet_rad[planet_index()];
    float r = pythag(con.view_xyz[0], R + con.view_xyz[1], con.view_xyz[2]);
    r = fltlim(r, 1.001f * R, 1000.0f * R);
    const float dip = std::acos(R / r);
    const float dist = std::sqrt(r * r - R * R);
    return dist * std::sin(dip);
}

void mix_palettes(const float* pa, const float* pb, float wa, float* out)
{
    for (int k = 0; k < 3; ++k) out[k] = wa * pa[k] + (1.0f - wa) * pb[k];
}

}  // namespace

// ---------------------------------------------------------------- visibility

void sky_cloud_bands()
{
    const float ele = con.view_ele;
    const int apt = msc.loc_apt_wrl;
    const float apt_ele = (apt >= 0 && apt <= apt_wrl_max && apt < APT_WRL_DIM) ? apt_h[apt] : 0.0f;
    for (int k = 0; k < 2; ++k) {
        const float base = atm.base_h_MSL[k];
        h_fullvis_top[k] = atm.tops_h_MSL[k];
        h_zerovis_top[k] = atm.tops_h_MSL[k] - k_fog_band;
        if (mnw.corbelle) {
            h_zerovis_bot[k] = base + k_corbelle_band;
            h_fullvis_bot[k] = base - k_corbelle_band;
        } else {
            h_zerovis_bot[k] = base + k_fog_band * interp(75.0f, 0.25f, 250.0f, 1.0f, base - apt_ele, 0);
            h_fullvis_bot[k] = base;
        }
        view_over_cld[k] = ele - 0.5f * (h_zerovis_top[k] + h_zerovis_bot[k]);
    }
    atm.vis_ter = atm.vis_rep * atm.vis_frm_rat;
}

void sky_effective_visibility(int prim)
{
    const int p = planet_index();
    const int k = prim == 1 ? 1 : 0;
    const float ele = con.view_ele;
    atm.vis_eff = interp(h_fullvis_bot[k], atm.vis_rep, h_fullvis_top[k], vis_max_ter_mtrs[p], ele, 0) * atm.vis_frm_rat;
    if (ele > h_vis_tran_1[p])
        atm.vis_eff =
            interp(h_vis_tran_1[p], vis_max_ter_mtrs[p], h_vis_tran_2[p], planet_edge_distance(), ele, 0) * atm.vis_frm_rat;
    for (int c = 0; c < 2; ++c) {
        if (!overcast(c)) continue;
        atm.vis_eff = overcast_visibility(c, atm.vis_eff, ele);
        atm.vis_ter = overcast_visibility(c, atm.vis_ter, ele);
    }
}

// ---------------------------------------------------------------- sun and moon

float sky_declination(int day_of_year)
{
    int days = (day_of_year - 262) % 360;
    if (days < 0) days += 360;
    return -23.5f * std::sin(2.0f * k_pi * float(days) / 360.0f);
}

void sky_sun_and_moon()
{
    float hours = flt[0].lon / 360.0f * 24.0f + msc.time_zulu / 3600.0f;
    if (hours < 0.0f) hours += 24.0f;
    if (hours >= 24.0f) hours -= 24.0f;
    const float dec = sky_declination(msc.day_of_year);
    scn.sm_dec[0] = scn.sm_dec[1] = dec;
    // hours lie in 0..24, so one wrap brings each into -180..180
    scn.sm_azi[0] = fltwrap((hours - 12.0f) / 24.0f * 360.0f, -180.0f, 180.0f);
    scn.sm_azi[1] = fltwrap(hours / 24.0f * 360.0f, -180.0f, 180.0f);
    float sun = (hours - 6.0f) / 24.0f * 360.0f;
    if (sun > 90.0f) sun = 180.0f - sun;
    float moon = (hours - 18.0f) / 24.0f * 360.0f;
    if (moon < -90.0f) moon = -180.0f - moon;
    const float lat = flt[0].lat * float(kq_degtorad);
    const float c = std::cos(lat), s = std::sin(lat);
    scn.sm_deg_off_horiz[0] = fltlim(sun * c + s * dec, -90.0f, 90.0f);
    scn.sm_deg_off_horiz[1] = fltlim(moon * c + s * dec, -90.0f, 90.0f);
}

// ---------------------------------------------------------------- colours

sky_mix sky_palette_mix(float e, int planet, bool overcast_above)
{
    sky_mix m = {0, 0, 1.0f, 0, 0, 1.0f, 0.0f};
    if (planet == 0) {
        if (e >= 9.0f) {
            m = {0, 0, 1.0f, 4, 4, 1.0f, 0.0f};
        } else if (e >= 4.0f) {
            const float w = (e - 4.0f) / 5.0f;
            m = {0, 1, w, 4, 5, w, 0.0f};
        } else if (e >= -1.0f) {
            const float w = (e + 1.0f) / 5.0f;
            m = {1, 2, w, 5, 6, w, 1.0f - w};
        } else if (e >= -6.0f) {
            const float w = (e + 6.0f) / 5.0f;
            m = {2, 3, w, 6, 7, w, w};
        } else {
            m = {3, 3, 1.0f, 7, 7, 1.0f, 0.0f};
        }
        if (overcast_above) {
            m.a = m.c;
            m.b = m.d;
            m.wa = m.wc;
        }
    } else if (planet == 1) {
        // no overcast palettes on Mars: the overcast mix is the clear one
        if (e >= 9.0f) m = {8, 8, 1.0f, 8, 8, 1.0f, 0.0f};
        else if (e >= -6.0f) {
            const float w = (e + 6.0f) / 15.0f;
            m = {8, 9, w, 8, 9, w, 0.0f};
        } else m = {9, 9, 1.0f, 9, 9, 1.0f, 0.0f};
    }
    return m;
}

float sky_view_sig(float ele)
{
    const float rho0 = find_standard_rho(0.0f);
    if (rho0 <= 0.0f) return 1.0f;
    return std::sqrt(fltmax2(find_standard_rho(ele) / rho0, 0.0f));
}

float sky_redout() { return redout; }
void sky_set_redout(float r) { redout = r; }

void sky_sun_and_colors(int vis_stars)
{
    const int p = planet_index();
    const float ele = con.view_ele;
    sky_sun_and_moon();

    // tint ratios
    float rat_lgt_strk = 0.0f;
    if (!vis_stars && atm.bolt_vis) rat_lgt_strk = fltlim(0.3f * (30.0f - atm.bolt_dis) / 30.0f, 0.0f, 0.3f);
    float rat_re_entry = 0.0f;
    if (!con.view_is_external) rat_re_entry = fltlim((flt[0].v - 4000.0f) * 0.5f * atm.sigma, 0.0f, 1.0f);
    if (set.draw_blackout) {
        const float target = interp(-2.5f, 0.0f, -3.5f, 1.0f, flt[0].g_nrml, 0);
        // eases by a step in every frame drawn (also while paused), not in a
        // frame that keeps its picture
        redout += (target - redout) * 0.5f * mnw.prd;
        rat_re_entry = fltlim(rat_re_entry + redout, 0.0f, 1.0f);
    }
    float strobe_rat = 0.0f;
    if (flt[0].str_lite && intround(mnw.net_time * 10.0f) % 10 == 0 && esys_working())
        strobe_rat = 1.0f - atm.vis_eff / 370.4f;

    // palette choice
    bool overcast_above = false;
    for (int k = 0; k < 2; ++k)
        if (overcast(k) && view_over_cld[k] < 0.0f) overcast_above = true;
    const sky_mix m = sky_palette_mix(scn.sm_deg_off_horiz[0], mnw.planet, overcast_above);
    fr.mix = m;

    // 1. the clear (or replaced) mix
    for (int i = 0; i < CON_SKY_DIM; ++i)
        mix_palettes(con.raw_sky_color[m.a][i], con.raw_sky_color[m.b][i], m.wa, con.rgb_sky[i]);
    mix_palettes(con.raw_wat_color[m.a], con.raw_wat_color[m.b], m.wa, con.rgb_water);
    float* amb = fr.rgb_amb;
    float* dir = fr.rgb_dir;
    mix_palettes(con.raw_lit_color[m.a][0], con.raw_lit_color[m.b][0], m.wa, amb);
    mix_palettes(con.raw_lit_color[m.a][1], con.raw_lit_color[m.b][1], m.wa, dir);

    // 2. in-cloud colours
    float in_cld[3], cld_bot[3], cld_top[3];
    mix_palettes(con.raw_sky_color[m.c][5], con.raw_sky_color[m.d][5], m.wc, in_cld);
    for (int k = 0; k < 3; ++k) {
        cld_bot[k] = fltlim(0.65f * in_cld[k], 0.0f, 1.0f);
        cld_top[k] = fltlim(1.3f * in_cld[k], 0.0f, 1.0f);
    }

    // 3. altitude darkening
    const float view_sig = sky_view_sig(ele);
    fr.view_sig = view_sig;
    const float space = interp(h_vis_tran_2[p], 1.0f, 2.0f * h_vis_tran_2[p], 0.0f, ele, 0);
    for (int i = 0; i < CON_SKY_DIM; ++i) {
        float f = view_sig;
        if (i == 0) f = 1.0f;
        else if (i == 1) f = 0.25f * view_sig + 0.75f;
        else if (i == 2) f = 0.5f * view_sig + 0.5f;
        else if (i == 3) f = 0.75f * view_sig + 0.25f;
        f *= space;
        for (int k = 0; k < 3; ++k) con.rgb_sky[i][k] *= f;
    }

    // 4. haze
    const float haze = interp(k_haze_clear, 0.0f, k_zero_vis, 1.0f, atm.vis_eff, 0);
    for (int i = 1; i < CON_SKY_DIM; ++i) toward(con.rgb_sky[i], con.rgb_sky[0], haze);

    // 5. overcast layers
    for (int c = 0; c < 2; ++c) {
        if (!overcast(c)) continue;
        for (int i = 0; i < CON_SKY_DIM; ++i) {
            float* col = con.rgb_sky[i];
            for (int k = 0; k < 3; ++k) {
                if (ele < h_zerovis_bot[c])
                    col[k] = interp(h_fullvis_bot[c], col[k], h_zerovis_bot[c], cld_bot[k], ele, 0);
                else if (ele > h_zerovis_top[c])
                    col[k] = interp(h_fullvis_top[c], col[k], h_zerovis_top[c], cld_top[k], ele, 0);
                else
                    col[k] = interp(h_zerovis_bot[c], cld_bot[k], h_zerovis_top[c], cld_top[k], ele, 0);
            }
        }
    }

    // 6 to 8. red-out and re-entry, lightning, strobe
    float* tinted[CON_SKY_DIM + 3];
    for (int i = 0; i < CON_SKY_DIM; ++i) tinted[i] = con.rgb_sky[i];
    tinted[CON_SKY_DIM] = con.rgb_water;
    tinted[CON_SKY_DIM + 1] = amb;
    tinted[CON_SKY_DIM + 2] = dir;
    const float red[3] = {1.0f, 0.0f, 0.0f}, white[3] = {1.0f, 1.0f, 1.0f};
    for (float* c : tinted) toward(c, red, rat_re_entry);
    for (float* c : tinted) toward(c, white, rat_lgt_strk);
    if (strobe_rat > 0.0f)
        for (float* c : tinted) toward(c, white, strobe_rat);

    // 9. the scene light colour
    r_manual_lighting = 0.5f * (amb[0] + dir[0]);
    g_manual_lighting = 0.5f * (amb[1] + dir[1]);
    b_manual_lighting = 0.5f * (amb[2] + dir[2]);
    con.rgb_cloud[0] = r_manual_lighting;
    con.rgb_cloud[1] = g_manual_lighting;
    con.rgb_cloud[2] = b_manual_lighting;

    // 10. darkness
    const float sum = r_manual_lighting + g_manual_lighting + b_manual_lighting;
    const bool any_overcast = overcast(0) || overcast(1);
    scn.lite_rat_on = fltlim(1.0f - sum * (any_overcast ? 0.3f : 0.35f), 0.0f, 1.0f);

    // 11. cockpit lighting, held through a lightning flash
    if (!atm.bolt_vis)
        set.cockpit_lights_on =
            (scn.lite_rat_on > 0.3f && flt[0].fail_stat[35] != 6 && flt[0].fail_stat[36] != 6 && esys_working()) ? 1 : 0;

    // 12. the sun's colour
    OGL_assigncolor(93, 1.0f, 1.0f - 0.5f * m.rat_sunset, 1.0f - 0.75f * m.rat_sunset);
}

// ---------------------------------------------------------------- dome, light and fog

namespace {

// What OGL_dome takes, worked out from the frame's sky.
struct dome_args {
    bool overcast_below = false;
    float under[3] = {0.0f, 0.0f, 0.0f};
    float ambient[4], direct[4];
    float azi, dec;
    float fog_near, fog_far;
};

dome_args dome_of_frame()
{
    const int p = planet_index();
    const float ele = con.view_ele;
    const sky_mix& m = fr.mix;
    const float view_sig = fr.view_sig;
    dome_args d;

    // 1. the lower hemisphere under an overcast
    for (int k = 0; k < 2; ++k)
        if (overcast(k) && view_over_cld[k] > 0.0f) d.overcast_below = true;
    if (d.overcast_below) mix_palettes(con.raw_sky_color[m.c][0], con.raw_sky_color[m.d][0], m.wc, d.under);

    // 2. light strengths
    const float amb_rat = fltlim(0.3f * view_sig, 0.0f, 0.3f) * rgb_gload;
    const float dif_rat = fltlim(1.0f - 0.3f * view_sig, 0.7f, 1.0f) * rgb_gload;
    for (int c = 0; c < 3; ++c) {
        d.ambient[c] = fr.rgb_amb[c] * amb_rat;
        d.direct[c] = fr.rgb_dir[c] * dif_rat;
    }
    d.ambient[3] = d.direct[3] = 1.0f;

    // 3. the sun lights the scene by day and in space, else the moon
    float s = interp(-5.0f, 1.0f, -10.0f, 0.0f, scn.sm_deg_off_horiz[0], 0);
    s += (1.0f - s) * (1.0f - fltlim(view_sig, 0.0f, 1.0f));
    d.azi = s * scn.sm_azi[0] + (1.0f - s) * scn.sm_azi[1];
    d.dec = -s * scn.sm_dec[0] + (1.0f - s) * scn.sm_dec[1];

    // 4. fog
    const float cosfac = std::cos(fltlim(con.view_the, -45.0f, 45.0f) * float(kq_degtorad));
    d.fog_far = interp(h_vis_tran_1[p], atm.vis_ter * cosfac, h_vis_tran_2[p], 2.0f * atm.vis_eff, ele, 0);
    float fog_near = d.fog_far * (0.75f - 0.25f * view_sig) * interp(1000.0f, 0.0f, 10000.0f, 1.0f, d.fog_far, 0);
    fog_near = interp(h_vis_tran_1[p], fog_near, h_vis_tran_2[p], ele, ele, 0);
    d.fog_near = fltlim(fog_near, 0.1f * d.fog_far, 0.9f * d.fog_far);
    return d;
}

}  // namespace

void sky_dome_light_fog(float dome_rad)
{
    // 5. the dome
    dome_args d = dome_of_frame();
    OGL_dome(dome_rad, d.overcast_below ? 1 : 0, d.under[0], d.under[1], d.under[2], d.ambient, d.direct, d.azi, d.dec,
             d.fog_near, d.fog_far);
}

int sky_dome_light_fog_over(float dome_rad, int (*first)())
{
    dome_args d = dome_of_frame();
    OGL_dome_camera();
    GLfloat camera[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, camera);
    OGL_dome_world(d.ambient, d.direct, d.azi, d.dec, d.fog_near, d.fog_far);
    const int rows = first();
    // the sky in the camera's orientation, then world coordinates again;
    // not in the rows first() hides whole
    glPushMatrix();
    glLoadMatrixf(camera);
    apt_above_rows(rows);
    OGL_dome_sky(dome_rad, d.overcast_below ? 1 : 0, d.under[0], d.under[1], d.under[2], 1);
    apt_above_rows_end(rows);
    glPopMatrix();
    return rows;
}

void sky_landing_lights()
{
    if (!flt[0].lan_lite) return;
    const GLfloat col[4] = {rgb_gload, rgb_gload, rgb_gload, 1.0f};
    const GLfloat pos[4] = {flt[0].x, flt[0].y, flt[0].z, 1.0f};
    const GLfloat down_the_beam[4] = {0.0f, 0.0f, -1.0f, 0.0f};
    const GLenum lights[2] = {GL_LIGHT1, GL_LIGHT2};
    const float cutoff[2] = {3.0f, 6.0f};
    for (int k = 0; k < 2; ++k) {
        const GLenum l = lights[k];
        glLightfv(l, GL_AMBIENT, col);
        glLightfv(l, GL_DIFFUSE, col);
        glLightfv(l, GL_POSITION, pos);  // world coordinates: the dome left the matrix there
        glLightf(l, GL_SPOT_CUTOFF, cutoff[k]);
        glLightf(l, GL_SPOT_EXPONENT, 1.0f);
        glLightf(l, GL_LINEAR_ATTENUATION, 0.05f);
        // the beam's direction in eye space: the model-view current at the
        // call turns it, so it is set under the rotations alone
        glPushMatrix();
        glLoadIdentity();
        glRotatef(con.view_phi - flt[0].phi, 0.0f, 0.0f, 1.0f);
        glRotatef(con.view_the - flt[0].the - pln[0].lanlite_the, -1.0f, 0.0f, 0.0f);
        glRotatef(con.view_psi - flt[0].psi, 0.0f, 1.0f, 0.0f);
        glLightfv(l, GL_SPOT_DIRECTION, down_the_beam);
        glPopMatrix();
    }
}

void sky_planet_sphere()
{
    const int p = planet_index();
    const float ele = con.view_ele;
    const float R = con.planet_rad[p];
    const float lat = flt[0].lat;
    const float lo = fltlim(interp(h_vis_tran_1[p], 90.0f + lat - 5.0f, R, 0.0f, ele, 0), 0.0f, 179.0f);
    const float hi = fltlim(interp(h_vis_tran_1[p], 90.0f + lat + 5.0f, R, 179.0f, ele, 0), 0.0f, 179.0f);
    const int r_lo = int(lo), r_hi = int(hi);
    OGL_setstate(2, 1, 4, 7, 9, 10, 12);
    for (int half = 0; half < 2; ++half) {
        OGL_bindtex(205 + half, 1);
        const int c_lo = half * 180, c_hi = c_lo + 180;
        for (int r = r_lo; r <= r_hi && r + 1 < PLANET_J_DIM; ++r) {
            glBegin(GL_QUAD_STRIP);
            for (int c = c_lo; c <= c_hi; ++c) {
                glNormal3fv(planet_nrm[c][r]);
                glTexCoord2fv(planet_st[c][r]);
                glVertex3fv(planet_xyz[c][r]);
                glTexCoord2fv(planet_st[c][r + 1]);
                glVertex3fv(planet_xyz[c][r + 1]);
            }
            glEnd();
        }
    }
}

// ---------------------------------------------------------------- stars, sun and moon

float star_brightness(float r, float g, float b, float vis_eff_m)
{
    const float v = interp(0.0f, 0.0f, 10.0f, 1.0f, vis_eff_m * con.mtrstonm, 0);
    return (1.0f - 2.0f * (r + g + b)) * v;
}

int star_time_between_shots(int meteor_dens)
{
    switch (meteor_dens) {
    case 1: return 600;
    case 3: return 150;
    case 4: return 30;
    default: return 300;
    }
}

int star_moon_texture(int day_of_year)
{
    int n = day_of_year % 22;
    if (n < 0) n += 22;
    return 146 + n;
}

float star_sm_alpha(int i, float r, float g, float b, float deg_off_horiz, float vis_eff_m, int planet)
{
    float a = i == 0 ? 1.0f : fltlim(1.0f - 0.4f * (r + g + b), 0.0f, 1.0f);
    a *= interp(-5.0f, 0.0f, 5.0f, 1.0f, deg_off_horiz, 0);
    a *= interp(3.0f, 0.0f, i == 0 ? 5.0f : 10.0f, 1.0f, vis_eff_m * con.mtrstonm, 0);
    if (i == 1 && planet == 1) a = 0.0f;
    return a;
}

shooting_star star_shooting() { return shot; }
void star_set_shooting(const shooting_star& s) { shot = s; }

void plot_stars(float base_r, float base_g, float base_b, float x1, float y1, float x2, float y2)
{
    const float k = star_brightness(base_r, base_g, base_b, atm.vis_eff);
    if (k > base_r || k > base_g || k > base_b) {
        // the star field, around the eye
        OGL_setstate(0, 0, 0, 0, 8, 0, 0);
        glPushMatrix();
        glTranslatef(con.view_xyz[0], con.view_xyz[1], con.view_xyz[2]);
        struct band { int first, last; float rat; };
        static const band bands[5] = {
            {0, 999, 1.0f}, {1000, 1999, 0.8f}, {2000, 3999, 0.6f}, {4000, 6999, 0.4f}, {7000, 9998, 0.2f}};
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, star_xyz);
        for (const band& b : bands) {
            OGL_setcolorRGBA(1.0f, 1.0f, 1.0f, b.rat * k, 1);
            glDrawArrays(GL_POINTS, b.first, b.last - b.first + 1);
        }
        glDisableClientState(GL_VERTEX_ARRAY);

        // the shooting star: started on the 1 Hz tick
        if (mnw.puff1) {
            const int T = star_time_between_shots(atm.meteor_dens);
            if (intrand(0, T) < 10) {
                shot.sx = fltrand(x1, x2);
                shot.sy = fltrand(y1, y2);
                shot.dx = fltrand(-16.0f, 16.0f);
                shot.dy = fltrand(-16.0f, -4.0f);
                shot.burn_time = 0.0f;
            }
        }
        // a shooting star starts in a frame drawn on the 1 Hz tick and moves
        // by a step in every frame drawn: it keeps no picture awake
        if (shot.burn_time < 2.0f) {
            shot.sx += shot.dx;
            shot.sy += shot.dy;
            shot.burn_time += mnw.prd;
            OGL_setcolorRGBA(1.0f, 1.0f, 1.0f, 1.0f, 0);
            glBegin(GL_LINES);
            glVertex3f(shot.sx, shot.sy, 0.0f);
            glVertex3f(shot.sx + shot.dx, shot.sy + shot.dy, 0.0f);
            glEnd();
        }
        glPopMatrix();
    }

    // the sun and the moon as discs facing the view
    const float half[2] = {400.0f, 200.0f};
    const float dis_to_sun = 10000.0f;
    for (int i = 0; i < 2; ++i) {
        const float a = star_sm_alpha(i, base_r, base_g, base_b, scn.sm_deg_off_horiz[i], atm.vis_eff, mnw.planet);
        if (a <= 0.01f) continue;
        glPushMatrix();
        glTranslatef(con.view_xyz[0], con.view_xyz[1], con.view_xyz[2]);
        glRotatef(flt[0].lat, 1.0f, 0.0f, 0.0f);
        glRotatef(scn.sm_azi[i], 0.0f, 0.0f, 1.0f);
        glRotatef(-scn.sm_dec[i], 1.0f, 0.0f, 0.0f);
        glTranslatef(0.0f, dis_to_sun, 0.0f);
        glRotatef(scn.sm_dec[i], 1.0f, 0.0f, 0.0f);
        glRotatef(-scn.sm_azi[i], 0.0f, 0.0f, 1.0f);
        glRotatef(-flt[0].lat, 1.0f, 0.0f, 0.0f);
        glRotatef(-con.view_psi, 0.0f, 1.0f, 0.0f);
        glRotatef(con.view_the, 1.0f, 0.0f, 0.0f);
        OGL_setstate(0, 1, 0, 0, 8, 0, 0);
        float s1 = 0.0f, s2 = 1.0f, t1 = 0.0f, t2 = 1.0f;
        if (i == 0) {
            OGL_bindtex(141, 1);
            OGL_setcolorINDEX(93, a);
            s2 = 0.5f;
            t1 = 0.5f;
        } else {
            OGL_bindtex(star_moon_texture(msc.day_of_year), 1);
            OGL_setcolorINDEX(61, a);
        }
        const float h = half[i];
        glBegin(GL_QUADS);
        glTexCoord2f(s1, t1);
        glVertex3f(-h, -h, 0.0f);
        glTexCoord2f(s2, t1);
        glVertex3f(h, -h, 0.0f);
        glTexCoord2f(s2, t2);
        glVertex3f(h, h, 0.0f);
        glTexCoord2f(s1, t2);
        glVertex3f(-h, h, 0.0f);
        glEnd();
        glPopMatrix();
    }
}

// ---------------------------------------------------------------- cloud layers

namespace {

constexpr int k_cloud_puff_tex = 133;
constexpr int k_cloud_sheet_tex = 132;
constexpr float k_turn_dis = 4000.0f;  // puffs nearer than this turn with the view, m

// The layer-thickness factor, fixed at the first call.
float ragg = -1.0f;

float cloud_visibility()
{
    return fltlim(atm.vis_eff, 0.0f, vis_max_ter_mtrs[planet_index()]);
}

double nearest_step(double v, double step) { return std::round(v / step) * step; }

// The first (lo) and last (hi) grid lines of a half-extent around the eye,
// moved inside [edge_lo, edge_hi] by whole steps.
void grid_lines(double eye, double range, double step, double edge_lo, double edge_hi, double* lo, double* hi)
{
    *lo = nearest_step(eye - range, step);
    *hi = nearest_step(eye + range, step);
    if (*lo < edge_lo) *lo += std::ceil((edge_lo - *lo) / step - 1e-9) * step;
    if (*hi > edge_hi) *hi -= std::ceil((*hi - edge_hi) / step - 1e-9) * step;
}

// The sixth k of the puff picture: two columns, three rows.
void puff_picture(int k, cloud_puff* p)
{
    static const float t_band[4] = {0.0f, 0.3262f, 0.6875f, 1.0f};
    p->s0 = k < 3 ? 0.0f : 0.5f;
    p->s1 = p->s0 + 0.5f;
    p->t0 = t_band[k % 3];
    p->t1 = t_band[k % 3 + 1];
}

// An angle brought into -180..180 degrees.
float wrap_angle(float a)
{
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a - 180.0f;
}

// The yaw facing the eye; near the eye the puff turns with the view.
float puff_facing(float dx, float dz, float d, float near, float far)
{
    float psi = std::atan2(-dx, dz) / float(kq_degtorad);
    if (d < far) {
        const float t = interp(near, 1.0f, far, 0.0f, d, 0);
        psi += wrap_angle(con.view_psi - psi) * t;
    }
    return psi;
}

// A walk over count lines from the first (forward) or from the last toward
// the first, the end line itself left out.
struct line_walk {
    int count;
    bool forward;
    int index(int k) const { return forward ? k : count - k; }
};

// The part of each sixth of the puff picture that shows, made again after
// each load of the picture.
struct puff_shapes {
    bool made = false;
    unsigned loads = 0;
    tex_shape sixth[6];
};
puff_shapes shapes;

// Made before the puffs' batch begins (the picture is read back from the
// renderer); the puff picture is bound afterwards.
void make_puff_shapes()
{
    const unsigned loads = OGL_tex_loads(k_cloud_puff_tex);
    if (!shapes.made || shapes.loads != loads) {
        for (int k = 0; k < 6; ++k) {
            cloud_puff q{};
            puff_picture(k, &q);
            shapes.sixth[k] = OGL_tex_alpha_shape(k_cloud_puff_tex, q.s0, q.t0, q.s1, q.t1);
        }
        shapes.loads = loads;
        shapes.made = true;
    }
    OGL_bindtex(k_cloud_puff_tex, 1);
}

// The shape of the puff's sixth; the whole square for another part of the
// picture or before the shapes are made.
const tex_shape& puff_shape(const cloud_puff& p)
{
    for (int k = 0; k < 6 && shapes.made; ++k) {
        cloud_puff q{};
        puff_picture(k, &q);
        if (q.s0 == p.s0 && q.t0 == p.t0 && q.s1 == p.s1 && q.t1 == p.t1) return shapes.sixth[k];
    }
    static const tex_shape whole;
    return whole;
}

// One puff, turned by psi and tilted by the view pitch, batched in quads:
// the part of its sixth of the picture that shows (three quads), or the
// whole square when that part is not known; nothing when none shows.
void emit_puff_quad(const cloud_puff& p, void* ctx)
{
    (void)ctx;
    const tex_shape& shape = puff_shape(p);
    if (shape.n == 0) return;
    OGL_setcolorRGBA(p.r, p.g, p.b, p.a, 1);
    const float sp = std::sin(p.psi * float(kq_degtorad)), cp = std::cos(p.psi * float(kq_degtorad));
    const float st = con.sin_view_the, ct = con.cos_view_the;
    // the point at fractions (u, v) of the square, exact at its sides
    const auto corner = [&](float u, float v) {
        const float a = p.w * (u - (1.0f - u)), b = p.h * (v - (1.0f - v));
        glTexCoord2f(p.s0 * (1.0f - u) + p.s1 * u, p.t0 * (1.0f - v) + p.t1 * v);
        glVertex3f(p.x + a * cp - b * st * sp, p.y + b * ct, p.z + a * sp + b * st * cp);
    };
    if (shape.n < 0) {
        corner(0.0f, 0.0f);
        corner(0.0f, 1.0f);
        corner(1.0f, 1.0f);
        corner(1.0f, 0.0f);
        return;
    }
    for (const int k : tex_shape_quad_order) corner(shape.u[k], shape.v[k]);
}

// The cloud puffs' render state; face culling is restored after.
struct puff_state {
    GLboolean cull;
    puff_state()
    {
        OGL_setstate(3, 1, 5, 7, 8, 10, 13);
        cull = glIsEnabled(GL_CULL_FACE);
        glDisable(GL_CULL_FACE);
    }
    ~puff_state()
    {
        if (cull) glEnable(GL_CULL_FACE);
    }
};

}  // namespace

cloud_grid cloud_layer_grid(int c)
{
    if (ragg < 0.0f) ragg = mnw.corbelle ? 1.0f : 0.75f;
    c = intlim(c, 0, 1);
    const int p = planet_index();
    cloud_grid g{};
    g.type = atm.cld_type[c];
    g.V = cloud_visibility();
    const float base = atm.base_h_MSL[c], tops = atm.tops_h_MSL[c], mid = 0.5f * (base + tops);
    g.H = mid;
    g.tex = g.type == 1 ? k_cloud_sheet_tex : k_cloud_puff_tex;
    if (g.type == 4) g.H = con.view_ele >= mid ? tops - 1000.0f * ragg : base + 1000.0f * ragg;
    g.H += (con.view_xyz[1] - env.local_y_vp) * 0.02f;

    g.lat_step = g.type == 1 ? 0.06 : 0.015;
    g.lon_step = g.type == 1 ? 0.1 : 0.025;
    const double D = double(g.V) / 1852.0;
    // near a pole the longitude span is held finite
    const double coslat = std::fmax(std::cos(double(con.view_lat) * kq_degtorad), 0.01);
    const double lat_range = nearest_step(D / 60.0 + 2.0 * g.lat_step, g.lat_step);
    const double lon_range = nearest_step(D / (60.0 * coslat) + 2.0 * g.lon_step, g.lon_step);
    grid_lines(con.view_lat, lat_range, g.lat_step, env.lat_ref, double(env.lat_ref) + lat_secs[p], &g.lat_first,
               &g.lat_last);
    grid_lines(con.view_lon, lon_range, g.lon_step, env.lon_ref, double(env.lon_ref) + lon_secs[p], &g.lon_first,
               &g.lon_last);
    return g;
}

void cloud_puff_walk(int c, const cloud_grid& g, cloud_puff_fn fn, void* ctx)
{
    if (g.V <= 0.0f || g.type < 2 || g.type > 4) return;
    const int oct = scn.view_oct_VIEW;
    const int n_lat = int(std::lround((g.lat_last - g.lat_first) / g.lat_step));
    const int n_lon = int(std::lround((g.lon_last - g.lon_first) / g.lon_step));
    if (n_lat <= 0 || n_lon <= 0) return;
    const line_walk lat_w{n_lat, oct >= 3 && oct <= 6};  // north to south unless facing south
    const line_walk lon_w{n_lon, !(oct >= 1 && oct <= 4)};  // east to west when facing east
    const bool rev_ij_order = oct == 2 || oct == 3 || oct == 6 || oct == 7;
    const int threshold = g.type == 2 ? 4 : (g.type == 3 ? 8 : 9);
    const float V2 = g.V * g.V;
    const int n_outer = rev_ij_order ? n_lon : n_lat, n_inner = rev_ij_order ? n_lat : n_lon;
    for (int o = 0; o < n_outer; ++o)
        for (int in = 0; in < n_inner; ++in) {
            const int li = rev_ij_order ? lat_w.index(in) : lat_w.index(o);
            const int lj = rev_ij_order ? lon_w.index(o) : lon_w.index(in);
            const double lat = g.lat_first + li * g.lat_step, lon = g.lon_first + lj * g.lon_step;
            const int s = intround(float(c + std::fabs(lon / 0.025) + 10.0 * std::fabs(lat / 0.015)));
            if (int_seedrand(1, 10, s) >= threshold) continue;
            cloud_puff p{};
            p.lat = lat;
            p.lon = lon;
            xyz_with_latlonel(&p.x, &p.y, &p.z, lat, lon, g.H);
            p.x += flt_seedrand(-1500.0f, 1500.0f, 2 * s);
            p.z += flt_seedrand(-1500.0f, 1500.0f, 5 * s);
            const float dx = con.view_xyz[0] - p.x, dz = con.view_xyz[2] - p.z;
            const float d2 = dx * dx + dz * dz;
            if (!(d2 < V2)) continue;
            p.w = 1000.0f * flt_seedrand(0.75f, 1.25f, 7 * s);
            p.h = 1000.0f * flt_seedrand(0.5f, 1.0f, 9 * s);
            // vertical scatter, less over high ground
            int i = 0, j = 0;
            float vx, vy, vz;
            const float G = find_local_y(p.x, p.z, &vx, &vy, &vz, &i, &j, 0, "cloud");
            const float r = fltlim((g.H - G - 1000.0f - 75.0f) / 2.0f, 0.0f, 500.0f);
            p.y += flt_seedrand(-r, r, s);
            // colour, lit by a flash within 10 km
            p.r = con.rgb_cloud[0];
            p.g = con.rgb_cloud[1];
            p.b = con.rgb_cloud[2];
            p.a = 1.0f - d2 / V2;
            if (atm.bolt_vis) {
                const float db = pythag(p.x - atm.bolt_xyz[0][0][0], p.z - atm.bolt_xyz[0][0][2]);
                if (db < 10000.0f) {
                    const float f = 1.0f - db / 10000.0f;
                    p.r = f + (1.0f - f) * r_manual_lighting;
                    p.g = f + (1.0f - f) * g_manual_lighting;
                    p.b = f + (1.0f - f) * b_manual_lighting;
                }
            }
            p.psi = puff_facing(dx, dz, std::sqrt(d2), p.w, k_turn_dis);
            puff_picture(((i + j) % 6 + 6) % 6, &p);
            fn(p, ctx);
        }
}

int cloud_sheet_rows(const cloud_grid& g)
{
    return intmax2(int(std::lround((g.lat_last - g.lat_first) / g.lat_step)), 0);
}

int cloud_sheet_cols(const cloud_grid& g)
{
    return intmax2(int(std::lround((g.lon_last - g.lon_first) / g.lon_step)), 0);
}

cloud_vertex cloud_sheet_vertex(const cloud_grid& g, int row, int col)
{
    cloud_vertex v{};
    v.lat = g.lat_first + row * g.lat_step;
    v.lon = g.lon_first + col * g.lon_step;
    xyz_with_latlonel(&v.x, &v.y, &v.z, v.lat, v.lon, g.H);
    v.s = float(col + 1);
    v.t = float(row + 1);
    const float dx = v.x - con.view_xyz[0], dz = v.z - con.view_xyz[2];
    v.a = g.V > 0.0f ? fltlim(1.0f - (dx * dx + dz * dz) / (g.V * g.V), 0.0f, 1.0f) : 0.0f;
    return v;
}

void plot_clouds(int c)
{
    const cloud_grid g = cloud_layer_grid(c);
    if (g.V <= 0.0f || g.type < 1 || g.type > 4) return;
    puff_state state;
    OGL_bindtex(g.tex, 1);
    if (g.type == 1) {
        const int rows = cloud_sheet_rows(g), cols = cloud_sheet_cols(g);
        // each strip joins latitude line r to r + 1, over the longitudes
        // from the first while below the last. A quad whose four corners
        // are beyond the visibility (alpha 0) blends nothing into the
        // window: the strip is broken there instead of filling it for
        // nothing, each drawn quad from the same corners as before
        const auto pair = [&](const cloud_vertex (&v)[2]) {
            for (const cloud_vertex& e : v) {
                OGL_setcolorRGBA(con.rgb_cloud[0], con.rgb_cloud[1], con.rgb_cloud[2], e.a, 1);
                glTexCoord2f(e.s, e.t);
                glVertex3f(e.x, e.y, e.z);
            }
        };
        for (int r = 0; r < rows; ++r) {
            cloud_vertex prev[2] = {}, cur[2] = {};
            bool open = false;
            for (int k = 0; k < cols; ++k) {
                for (int dr = 0; dr < 2; ++dr) cur[dr] = cloud_sheet_vertex(g, r + dr, k);
                const bool seen = k > 0 && (prev[0].a > 0.0f || prev[1].a > 0.0f || cur[0].a > 0.0f || cur[1].a > 0.0f);
                if (seen && !open) {
                    glBegin(GL_QUAD_STRIP);
                    pair(prev);
                    open = true;
                } else if (!seen && open) {
                    glEnd();
                    open = false;
                }
                if (open) pair(cur);
                prev[0] = cur[0];
                prev[1] = cur[1];
            }
            if (open) glEnd();
        }
        return;
    }
    make_puff_shapes();
    glBegin(GL_QUADS);
    cloud_puff_walk(c, g, emit_puff_quad, nullptr);
    glEnd();
}

// ---------------------------------------------------------------- thermals and lightning

float thermal_puff_size()
{
    const int jm = intlim(regn_jmax[planet_index()], 1, REGN_J_DIM);
    return 0.75f * (planexyz[0][0][2] - planexyz[0][jm - 1][2]) / float(jm);
}

void thermal_puff_walk(cloud_puff_fn fn, void* ctx)
{
    const float V = cloud_visibility(), V2 = V * V;
    const float size = thermal_puff_size(), turn = 4.0f * size;
    const float rise = atm.therm_alt * con.fttomtrs;
    // the drawn cells, kept inside the grid (the cell's far corner included)
    const int i1 = intmax2(mnw.i1_plot, 0), i2 = intmin2(mnw.i2_plot, REGN_I_DIM - 1);
    const int j1 = intmax2(mnw.j1_plot, 0), j2 = intmin2(mnw.j2_plot, REGN_J_DIM - 1);
    for (int i = i1; i < i2; ++i)
        for (int j = j1; j < j2; ++j) {
            if (!poly_has_thermal(i, j)) continue;
            cloud_puff p{};
            p.x = 0.5f * (planexyz[i][j][0] + planexyz[i + 1][j + 1][0]);
            p.y = 0.5f * (planexyz[i][j][1] + planexyz[i + 1][j + 1][1]) + rise;
            p.z = 0.5f * (planexyz[i][j][2] + planexyz[i + 1][j + 1][2]);
            const float dx = con.view_xyz[0] - p.x, dz = con.view_xyz[2] - p.z;
            const float d2 = dx * dx + dz * dz;
            if (!(d2 < V2)) continue;
            p.lat = i;
            p.lon = j;
            p.w = p.h = size;
            p.r = con.rgb_cloud[0];
            p.g = con.rgb_cloud[1];
            p.b = con.rgb_cloud[2];
            p.a = 1.0f - d2 / V2;
            p.psi = puff_facing(dx, dz, std::sqrt(d2), size, turn);
            puff_picture((i + j) % 6, &p);
            fn(p, ctx);
        }
}

void plot_thermals()
{
    puff_state state;
    make_puff_shapes();
    glBegin(GL_QUADS);
    thermal_puff_walk(emit_puff_quad, nullptr);
    glEnd();
}

void plot_lightning()
{
    OGL_setstate(3, 0, 5, 7, 9, 11, 13);
    OGL_setcolorINDEX(94, 1.0f);
    glBegin(GL_LINES);
    for (const auto& branch : atm.bolt_xyz)
        for (int k = 0; k + 1 < ATM_BOLT_POINT_DIM; ++k) {
            glVertex3fv(branch[k]);
            glVertex3fv(branch[k + 1]);
        }
    glEnd();
}

// ---------------------------------------------------------------- windscreen precipitation

float prec_x[PREC_DIM], prec_y[PREC_DIM], prec_z[PREC_DIM];
int quickdrop = 0;

namespace {

enum class look { fwd, chase, left, right, back, still };

// The law of a view type; the pilot's views without offsets (603, 613,
// 616, 621) and any other take the forward law.
look rain_look(int v)
{
    switch (v) {
    case 617: return look::chase;
    case 604: case 606: case 608: case 611: return look::left;
    case 605: case 607: case 609: case 612: return look::right;
    case 610: return look::back;
    case 614: case 615: case 618: case 619: case 620: return look::still;
    default: return look::fwd;
    }
}

look snow_look(int v)
{
    switch (v) {
    case 617: case 618: case 619: return look::fwd;
    case 604: case 606: case 608: case 611: return look::left;
    case 605: case 607: case 609: case 612: return look::right;
    case 610: return look::back;
    case 614: case 615: case 620: return look::still;
    default: return look::fwd;
    }
}

void rain(float x1, float y1, float x2, float y2, int n)
{
    const float prd = mnw.prd;
    if (fltrand(0.0f, 1.0f) < 0.1f) quickdrop = quickdrop > n ? 0 : quickdrop + 1;
    const float sfac = 5.0f * std::sqrt(fltlim(flt[0].v_ind - 1.0f, 0.0f, 999.0f)) * prd;
    const float fall_fac = -15.0f * prd;
    const look lk = rain_look(con.view_type);
    OGL_setcolorINDEX(18, 1.0f);
    glBegin(GL_LINES);
    for (int i = 0; i <= n; ++i) {
        float& x = prec_x[i];
        float& y = prec_y[i];
        if (!fltbox(x, y, x1, y1, x2, y2)) {
            x = fltrand(x1, x2);
            y = fltrand(y1, y2);
            continue;
        }
        float xinc = 0.0f, yinc = fall_fac;
        switch (lk) {
        case look::fwd:
            xinc = (x - 512.0f) * 0.01f * sfac;
            yinc = (0.005f * y - 1.0f) * sfac + fall_fac;
            break;
        case look::chase:
            xinc = (x - 512.0f) * 0.01f * sfac;
            yinc = (2.0f - 0.005f * y) * sfac + fall_fac;
            break;
        case look::left: xinc = -2.0f * sfac; break;
        case look::right: xinc = 2.0f * sfac; break;
        case look::back: yinc = fall_fac - 4.0f * sfac; break;
        case look::still: break;
        }
        // the one fast drop (quickdrop may stand at n + 1: compared only)
        if (i == quickdrop) {
            xinc *= 5.0f;
            yinc *= 8.0f;
        }
        glVertex2f(x, y);
        glVertex2f(x + xinc, y + yinc);
        x += xinc;
        y += yinc;
    }
    glEnd();
}

void snow(float x1, float y1, float x2, float y2, int n)
{
    const flit_struct& f = flt[0];
    const float prd = mnw.prd;
    const float bot = interp(0.0f, y2 - 1.0f, 20.0f, y1, f.av, 0), top = y2;
    const int v = con.view_type;
    const float k = v == 610 ? -9.41f : 9.41f;
    const float cen_x = pln[0].HUD_cntrx - k * f.Beta;
    float cen_y = pln[0].HUD_cntry - k * f.Alph;
    if (v == 601) cen_y += 60.0f;
    if (v == 602) cen_y += 120.0f;
    const float fallv_fac = -4000.0f * prd, delta_fac = 2.0f * f.av * f.cosalph * prd;
    const float closing = f.av * f.cosalph * prd;
    const look lk = snow_look(v);
    OGL_setcolorINDEX(0, 1.0f);
    glBegin(GL_POINTS);
    for (int i = 0; i <= n; ++i) {
        float& x = prec_x[i];
        float& y = prec_y[i];
        float& z = prec_z[i];
        // a flake without depth (the start) has no step: it is placed anew below
        if (z > 0.0f) {
            const float fall = fallv_fac / z, spread = delta_fac / z;
            float xinc = 0.0f, yinc = fall;
            switch (lk) {
            case look::fwd:
            case look::chase:
                xinc = (x - cen_x) * spread;
                yinc = (y - cen_y) * spread + fall;
                break;
            case look::left: xinc = -200.0f * spread; break;
            case look::right: xinc = 200.0f * spread; break;
            case look::back:
                xinc = -(x - cen_x) * spread;
                yinc = fall - (y - cen_y) * spread;
                break;
            case look::still: break;
            }
            x += xinc;
            y += yinc;
        }
        z -= closing;
        if (z >= 10.0f && z <= 100.0f && fltbox(x, y, x1, y1, x2, y2)) {
            glVertex2f(x, y);
        } else {
            y = fltrand(bot, top);
            x = fltrand(x1, x2);
            z = fltrand(10.0f, 100.0f);
        }
    }
    glEnd();
}

}  // namespace

void plot_window_precip(float x1, float y1, float x2, float y2, int prim)
{
    prim = intlim(prim, 0, 1);
    OGL_setstate(3, 0, 5, 7, 9, 11, 13);
    const float base = atm.base_h_MSL[prim], tops = atm.tops_h_MSL[prim], h = con.view_xyz[1];
    float f = 0.0f;
    if (h <= base) f = 1.0f;
    else if (h < tops) f = (tops - h) / (tops - base);
    atm.precip_now = f * (atm.tstm_near + atm.rain) * 0.5f;
    if (!(atm.precip_now >= 0.01f)) return;
    const int n = intlim(int(1000.0f * atm.precip_now), 0, PREC_DIM - 1);
    if (atm.temp_sea_C > 0.0f) rain(x1, y1, x2, y2, n);
    else snow(x1, y1, x2, y2, n);
}
