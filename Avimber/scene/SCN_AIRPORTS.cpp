// The airports of the region in the scene, drawn from the runway geometry and
// light tables of the region load; drawing a strip is also where the user's
// aircraft learns which runway it stands on.
#include "SCN_AIRPORTS.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TERRAIN.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "P_UTILS.h"

float snow_dx_apt = 0.0f, snow_dz_apt = 0.0f;

namespace {

constexpr float k_r2d = float(180.0 / kq_pi);
// How far the pavement's depth-only pass lies behind the pavement itself, in
// the depth buffer's smallest steps: a few steps of the 24-bit precision the
// depth is worked out in (the buffer holds 32).
constexpr float k_depth_margin_units = 2048.0f;

// The render state as on/off flags (fog, texture units, lighting, alpha
// test, blend, depth test, depth write), turned into the codes OGL_setstate
// takes (even on, odd off).
void set_state(bool fog, int tex, bool lit, bool alT, bool alB, bool deR, bool deW)
{
    OGL_setstate(fog ? 2 : 3, tex, lit ? 4 : 5, alT ? 6 : 7, alB ? 8 : 9, deR ? 10 : 11, deW ? 12 : 13);
}

bool strip_ok(int g)
{
    return g >= 0 && g < GEO_RWY_DIM && geo_lo_run[g] >= 0 && geo_lo_run[g] < geo_hi_run[g] &&
           geo_hi_run[g] < GEO_RUN_DIM;
}

bool soft_tex(int t) { return (t >= 114 && t <= 116) || t == 119 || t == 120; }

// A local point re-projected onto the sphere at elevation el.
void reproject(float x, float y, float z, float el, float out[3])
{
    float lat, lon, ele;
    latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
    xyz_with_latlonel(&out[0], &out[1], &out[2], lat, lon, el);
}

// Texture coordinates of the base unit and, while the skid unit is on, of the
// second unit.
void tex2(bool skid, float s, float t, float s2, float t2)
{
    if (skid && arb::glMultiTexCoord2fARB) {
        arb::glMultiTexCoord2fARB(GL_TEXTURE0_ARB, s, t);
        arb::glMultiTexCoord2fARB(GL_TEXTURE1_ARB, s2, t2);
    } else {
        glTexCoord2f(s, t);
    }
}

void vtx(const float* p) { glVertex3f(p[0], p[1], p[2]); }

// The skid marks (light on black, alpha from brightness) laid over the
// pavement by their alpha on the second unit; modulate again afterwards, as
// the other layers expect.
void skid_unit_mode(GLint mode)
{
    if (!arb::glActiveTextureARB) return;
    arb::glActiveTextureARB(GL_TEXTURE1_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
    arb::glActiveTextureARB(GL_TEXTURE0_ARB);
}

// One sign glyph's texture rectangle in the surfaces atlas.
struct st_rect {
    float s0, t0, s1, t1;
};
st_rect glyph(int g) { return {0.5f + float(g % 4) * 0.0625f, float(g / 4) * 0.125f, 0.5625f + float(g % 4) * 0.0625f, float(g / 4) * 0.125f + 0.125f}; }
constexpr st_rect k_plain_face = {0.75f, 0.0f, 1.0f, 0.25f};

const float xyz_rwy[12][3] = {{-1.5f, 0, 0.1f}, {-1.5f, 0, -0.1f}, {1.5f, 0, -0.1f}, {1.5f, 0, 0.1f},
                              {-1.5f, 1, 0.1f}, {-1.5f, 1, -0.1f}, {1.5f, 1, -0.1f}, {1.5f, 1, 0.1f},
                              {0.5f, 0, 0.1f},  {-0.5f, 0, 0.1f},  {0.5f, 1, 0.1f},  {-0.5f, 1, 0.1f}};
const float xyz_dis[8][3] = {{-0.7f, 0, 0.1f},    {-0.7f, 0, -0.1f},   {0.7f, 0, -0.1f},   {0.7f, 0, 0.1f},
                             {-0.7f, 1.4f, 0.1f}, {-0.7f, 1.4f, -0.1f}, {0.7f, 1.4f, -0.1f}, {0.7f, 1.4f, 0.1f}};

// A face of four corners: first and last at the bottom, the middle two at the top.
void face(const float* a, const float* b, const float* c, const float* d, st_rect r)
{
    glTexCoord2f(r.s0, r.t0);
    vtx(a);
    glTexCoord2f(r.s0, r.t1);
    vtx(b);
    glTexCoord2f(r.s1, r.t1);
    vtx(c);
    glTexCoord2f(r.s1, r.t0);
    vtx(d);
}

// The lit sides, back and top of a sign box (its first eight corners), plain.
void box_sides(const float (*B)[3])
{
    set_state(1, 1, 1, 0, 0, 1, 1);
    glBegin(GL_QUADS);
    face(B[1], B[5], B[4], B[0], k_plain_face);
    face(B[2], B[6], B[5], B[1], k_plain_face);
    face(B[3], B[7], B[6], B[2], k_plain_face);
    face(B[4], B[5], B[6], B[7], k_plain_face);
    glEnd();
}

void designation_sign(int number, int letter_glyph)
{
    const auto& P = xyz_rwy;
    set_state(1, 1, 0, 0, 0, 1, 1);
    OGL_setcolorINDEX(61, 1.0f);
    glBegin(GL_QUADS);
    face(P[0], P[4], P[11], P[9], glyph(number / 10));
    face(P[9], P[11], P[10], P[8], glyph(number % 10));
    face(P[8], P[10], P[7], P[3], glyph(letter_glyph));
    glEnd();
    box_sides(P);
}

void distance_sign(int k)
{
    const auto& Q = xyz_dis;
    set_state(1, 1, 0, 0, 0, 1, 1);
    OGL_setcolorINDEX(61, 1.0f);
    glBegin(GL_QUADS);
    face(Q[0], Q[4], Q[7], Q[3], {0.5f + float(k - 1) * 0.0625f, 0.375f, 0.5f + float(k) * 0.0625f, 0.5f});
    glEnd();
    box_sides(Q);
}

// The designation and distance-remaining signs beside the runway.
void plot_signs(int apt, int rwy, int lo, int hi)
{
    int unused;
    if (!apt_sign_number(rwy, 0, &unused)) return;  // no runway number, no sign
    // the outline moved 3 m outwards
    float corner[2][2][3];  // [end lo/hi][left/right]
    for (int e = 0; e < 2; ++e) {
        const int p = e == 0 ? lo : hi;
        const float* L = geo_runxyz[p][0];
        const float* R = geo_runxyz[p][1];
        const float dx = R[0] - L[0], dz = R[2] - L[2];
        const float d = fltmax2(pythag(dx, dz), 0.001f);
        const float ux = 3.0f * dx / d, uz = 3.0f * dz / d;
        for (int k = 0; k < 3; ++k) corner[e][0][k] = L[k], corner[e][1][k] = R[k];
        corner[e][0][0] -= ux;
        corner[e][0][2] -= uz;
        corner[e][1][0] += ux;
        corner[e][1][2] += uz;
    }
    const float blast_w = std::trunc(rwy_blast[rwy]);
    const float blast[2] = {blast_w * con.fttomtrs, (rwy_blast[rwy] - blast_w) * 10000.0f * con.fttomtrs};
    const float paved = fltmax2(blast[0] + rwy_len[rwy] + blast[1], 1.0f);
    for (int e = 0; e < 2; ++e) {
        for (int side = 0; side < 2; ++side) {
            for (int k = 0; k <= 3; ++k) {
                const float f = 1.0f - (blast[1 - e] + 304.8f * float(k)) / paved;
                const float* a = corner[e == 0 ? 0 : 1][side];
                const float* b = corner[e == 0 ? 1 : 0][side];
                float pos[3];
                reproject(a[0] + f * (b[0] - a[0]), geo_runxyz[lo][0][1], a[2] + f * (b[2] - a[2]), apt_h[apt], pos);
                glPushMatrix();
                glTranslatef(pos[0], pos[1], pos[2]);
                if (k == 0) {
                    int g;
                    const int shown = apt_sign_number(rwy, e, &g);
                    glRotatef(180.0f * float(side) - 90.0f - rwy_hdng[rwy], 0.0f, 1.0f, 0.0f);
                    designation_sign(shown, g);
                } else {
                    glRotatef(180.0f * float(e) - rwy_hdng[rwy], 0.0f, 1.0f, 0.0f);
                    distance_sign(k);
                }
                glPopMatrix();
            }
        }
    }
}

void plot_socks(int g, int helipad)
{
    const float wx = atm.wind_vx, wz = atm.wind_vz;
    const float w = pythag(wx, wz);
    const float f = std::sin(2.0f * msc.time_run) * w * 0.5f;
    const GLboolean cull = glIsEnabled(GL_CULL_FACE);
    for (int s = 0; s < (helipad ? 1 : 2); ++s) {
        const float* p = geo_wsock[g][s];
        if (p[1] <= -999.0f) continue;
        glPushMatrix();
        glTranslatef(p[0], p[1] + 5.0f, p[2]);
        set_state(1, 0, 0, 0, 0, 1, 1);
        OGL_setcolorINDEX(15, 1.0f);
        OGL_3dline(0.0f, -5.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        set_state(1, 1, 1, 0, 0, 1, 1);
        OGL_setcolorRGBA(1.0f, 1.0f, 1.0f, 1.0f, 1);
        OGL_bindtex(128, 1);
        glRotatef(std::atan2(wx, wz) * k_r2d + f, 0.0f, 1.0f, 0.0f);
        glRotatef(interp(0.0f, -90.0f, 10.0f, 0.0f, w, 1) + f, -1.0f, 0.0f, 0.0f);
        glRotatef(f, 0.0f, 0.0f, 1.0f);
        glDisable(GL_CULL_FACE);
        glBegin(GL_QUAD_STRIP);
        for (int a = 0; a <= 360; a += 45) {
            const float sa = lookup_sin[a], ca = lookup_cos[a];
            glNormal3f(sa, ca, 0.0f);
            glTexCoord2f(0.75f, 0.25f + float(a) / 1440.0f);
            glVertex3f(0.6f * sa, 0.6f * ca, 0.5f);
            glTexCoord2f(1.0f, 0.25f + float(a) / 1440.0f);
            glVertex3f(0.2f * sa, 0.2f * ca, 2.5f);
        }
        glEnd();
        if (cull) glEnable(GL_CULL_FACE);
        glPopMatrix();
    }
}

}  // namespace

int apt_light_side(float view_psi, float hdng)
{
    return std::fabs(fltwrap(view_psi - hdng, -180.0f, 180.0f)) < 90.0f ? 0 : 1;
}

int apt_slope_unit_white(int c, float eye_el_deg)
{
    static const float k_thresh[10] = {2.5f, 3.5f, 2.6f, 2.9f, 3.1f, 3.4f, 17, 19, 21, 23};
    if (c < 97 || c > 106) return 0;
    return eye_el_deg < k_thresh[c - 97] ? 0 : 1;
}

int apt_flasher_step(float net_time) { return ((intround(net_time * 10.0f) % 10) + 10) % 10; }

int apt_sign_number(int rwy, int e, int* glyph)
{
    const char* n = rwy_numstr[rwy];
    *glyph = 15;
    if (n[0] < '0' || n[0] > '9' || n[1] < '0' || n[1] > '9') return 0;
    const int num = (n[0] - '0') * 10 + (n[1] - '0');
    if (num < 1 || num > 36) return 0;
    const char letter = n[2];
    if (e == 0) *glyph = letter == 'L' ? 11 : letter == 'R' ? 10 : 15;
    if (e == 1) *glyph = letter == 'R' ? 11 : letter == 'L' ? 10 : 15;
    return intwrap(num + (e == 0 ? 18 : 0), 1, 36);
}

bool runway_contact(int apt, int rwy)
{
    if (apt < 0 || apt >= APT_WRL_DIM || rwy < 0 || rwy >= RWY_WRL_DIM) return false;
    const int g = rwy_geo_ind[rwy];
    if (!strip_ok(g)) return false;
    const int lo = geo_lo_run[g], hi = geo_hi_run[g], mid = (lo + hi) / 2;
    const bool taxi = rwy_numstr[rwy][0] == 'x';
    const float* A = geo_runxyz[hi][0];
    const float* B = geo_runxyz[hi][1];
    const float* C = geo_runxyz[lo][1];
    const float* D = geo_runxyz[lo][0];
    const float x = flt[0].x, z = flt[0].z;
    if (!(inside_cw_reg(A[0], A[2], B[0], B[2], x, z, 0.0f) && inside_cw_reg(B[0], B[2], C[0], C[2], x, z, 0.0f) &&
          inside_cw_reg(C[0], C[2], D[0], D[2], x, z, 0.0f) && inside_cw_reg(D[0], D[2], A[0], A[2], x, z, 0.0f)))
        return false;
    float top[3];
    reproject(x, flt[0].y, z, apt_h[apt], top);
    env.on_obj = 1;
    env.obj_y_top = top[1];
    env.surf_type = geo_runtex[mid];
    env.on_rwy_wrl = rwy;
    // the runway arresting gear, as given for Mars only
    if (!taxi && mnw.planet == 1 && set.arresting_gear && flt[0].onground_any && !set.hook_caught &&
        std::fabs(flt[0].Beta) < 90.0f && flt[0].v > 10.0f) {
        set.hook_caught = 1;
        set.hook_decel = 5.0f;
    }
    return true;
}

namespace {

// How runway_surface draws: as the airports' layer shows it, or the same
// with the depth written too.
enum surface_pass { surface_colour, surface_colour_depth };

// The runway's pavement: quad strips along its outline, a new strip where
// the surface code changes, the two halves of a two-texture segment as quads
// of their own, with its textures, skid marks and render states.
void runway_surface(int rwy, int is3d, surface_pass pass)
{
    const int depth_writes = pass == surface_colour_depth ? 1 : 0;
    const int g = rwy_geo_ind[rwy];
    const int lo = geo_lo_run[g], hi = geo_hi_run[g], mid = (lo + hi) / 2;
    const bool taxi = rwy_numstr[rwy][0] == 'x';
    const bool soft = soft_tex(geo_runtex[mid]);
    float sL = 0.0f, sR = 1.0f, tstep = 1.0f;
    if (taxi) {
        sR = rwy_width[rwy] * 0.025f;
        tstep = rwy_len[rwy] / float(hi - lo) * 0.025f;
    }
    const bool skid_coords = !taxi && !soft;
    float step = fltmax2(0.025f, 4.0f / float(hi - lo));
    int stop = int(std::trunc(float(hi) - 1.0f / step + 1.0f));
    for (int p = mid; p <= hi; ++p)
        if (geo_runtex[p] >= 54 && geo_runtex[p] <= 61) --stop;
    float skid_t = 0.0f, t = 0.0f;
    bool skid_on = false;

    glNormal3f(0.0f, 1.0f, 0.0f);
    set_state(1, 1, is3d ? 1 : 0, 0, soft ? 1 : 0, 1, depth_writes);
    OGL_setcolorRGBA(1.0f, 1.0f, 1.0f, 1.0f, is3d);  // the texture's own colours under the scene's light
    auto pair = [&](int p) {
        tex2(skid_on, sR, t, 1.0f, skid_t);
        vtx(geo_runxyz[p][1]);
        tex2(skid_on, sL, t, 0.0f, skid_t);
        vtx(geo_runxyz[p][0]);
    };
    glBegin(GL_QUAD_STRIP);
    int cur = -1;
    for (int p = lo; p <= hi; ++p) {
        t += tstep;
        if (skid_on) {
            skid_t += step;
            if (skid_t > 1.0f) skid_t -= 2.0f * step;
            if (step > 0.0f && p > stop) step = -step;
        }
        const int code = geo_runtex[p];
        if (code != cur) {
            if (p > lo && geo_runtex[p - 1] < 1000) pair(p);
            if (p > mid && sL < sR) {
                std::swap(sL, sR);
                tstep = -tstep;
            }
            glEnd();
            if (code > 1000) {
                if (p < hi) {
                    float m0[3], m1[3];
                    for (int k = 0; k < 3; ++k) {
                        m0[k] = 0.5f * (geo_runxyz[p][0][k] + geo_runxyz[p][1][k]);
                        m1[k] = 0.5f * (geo_runxyz[p + 1][0][k] + geo_runxyz[p + 1][1][k]);
                    }
                    const float* half[2][4] = {{geo_runxyz[p][0], geo_runxyz[p + 1][0], m1, m0},
                                               {m0, m1, geo_runxyz[p + 1][1], geo_runxyz[p][1]}};
                    const float skid_s[2][4] = {{0.0f, 0.0f, 0.5f, 0.5f}, {0.5f, 0.5f, 1.0f, 1.0f}};
                    const float st[4][2] = {{sL, 0.0f}, {sL, tstep}, {sR, tstep}, {sR, 0.0f}};
                    const float skid_along[4] = {skid_t, skid_t + step, skid_t + step, skid_t};
                    for (int h = 0; h < 2; ++h) {
                        OGL_bindtex(h == 0 ? code / 1000 : code % 1000, 1);
                        glBegin(GL_QUADS);
                        for (int v = 0; v < 4; ++v) {
                            tex2(skid_on, st[v][0], st[v][1], skid_s[h][v], skid_along[v]);
                            vtx(half[h][v]);
                        }
                        glEnd();
                    }
                }
            } else {
                OGL_bindtex(code, 1);
                if (skid_coords && is3d) {
                    const bool marked = code >= 62 && code <= 113;
                    if (marked && !skid_on) {
                        set_state(1, 2, 1, 0, 0, 1, depth_writes);
                        OGL_bindtex(53, 2);
                        skid_unit_mode(GL_DECAL);
                        skid_on = true;
                    } else if (!marked && skid_on) {
                        skid_unit_mode(GL_MODULATE);
                        set_state(1, 1, 1, 0, 0, 1, depth_writes);
                        skid_on = false;
                    }
                    OGL_setcolorRGBA(1.0f, 1.0f, 1.0f, 1.0f, 1);
                }
            }
            glBegin(GL_QUAD_STRIP);
            cur = code;
        }
        pair(p);
    }
    glEnd();
    if (skid_on) {
        skid_unit_mode(GL_MODULATE);
        set_state(1, 1, is3d ? 1 : 0, 0, soft ? 1 : 0, 1, depth_writes);
    }
}

}  // namespace

void plot_runway(int apt, int rwy, float snow_x, float snow_z, float wind_sin, float wind_cos, int is3d)
{
    if (apt < 0 || apt >= APT_WRL_DIM || rwy < 0 || rwy >= RWY_WRL_DIM) return;
    const int g = rwy_geo_ind[rwy];
    if (!strip_ok(g)) return;
    const int lo = geo_lo_run[g], hi = geo_hi_run[g];
    const bool taxi = rwy_numstr[rwy][0] == 'x';

    // the user's aircraft on this outline
    if (is3d) runway_contact(apt, rwy);

    runway_surface(rwy, is3d, surface_colour);
    if (!is3d) return;

    // drifting snow
    if (atm.temp_sea_C < 0.0f && atm.rain > 0.0f) {
        // it drifts with the wind by a step in every frame drawn (also while
        // paused), not in a frame that keeps its picture
        set_state(1, 1, 1, 0, 1, 0, 0);
        OGL_bindtex(139, 1);
        glBegin(GL_QUAD_STRIP);
        for (int p = lo; p <= hi; ++p) {
            for (int s = 1; s >= 0; --s) {
                const float* q = geo_runxyz[p][s];
                const float u = (q[0] - snow_x) * 0.02f, v = (q[2] - snow_z) * 0.02f;
                glTexCoord2f(u * wind_cos + v * wind_sin, u * wind_sin - v * wind_cos);
                vtx(q);
            }
        }
        glEnd();
    }
    if (taxi || apt != msc.loc_apt_wrl) return;

    // signs and wind socks of the current airport
    set_state(1, 1, 1, 0, 0, 1, 1);
    OGL_bindtex(128, 1);
    const int first = geo_runtex[lo];
    if (first < 114 || first > 120) plot_signs(apt, rwy, lo, hi);
    plot_socks(g, first >= 117 && first <= 120);
}

namespace {

// A point of the window: x, y in pixels from its bottom left.
struct win_pt {
    double x, y;
};

// The strip's outline quad (its first and last pairs of corners) as the
// window shows it: cut by the near plane, projected with the model-view,
// projection and viewport given. Answers the corners (at most 5), in order.
int outline_in_window(int g, const double* mvp, const GLint* vp, win_pt out[5])
{
    const int lo = geo_lo_run[g], hi = geo_hi_run[g];
    const float* q[4] = {geo_runxyz[lo][0], geo_runxyz[lo][1], geo_runxyz[hi][1], geo_runxyz[hi][0]};
    double clip[4][4];
    for (int k = 0; k < 4; ++k)
        for (int r = 0; r < 4; ++r)
            clip[k][r] = mvp[r] * q[k][0] + mvp[4 + r] * q[k][1] + mvp[8 + r] * q[k][2] + mvp[12 + r];
    // cut by the near plane (z >= -w), a little inside it
    double cut[8][4];
    int n = 0;
    for (int k = 0; k < 4; ++k) {
        const double* a = clip[k];
        const double* b = clip[(k + 1) % 4];
        const double da = a[2] + a[3] - 1e-6 * std::fabs(a[3]), db = b[2] + b[3] - 1e-6 * std::fabs(b[3]);
        if (da >= 0.0) std::copy(a, a + 4, cut[n++]);
        if ((da >= 0.0) != (db >= 0.0)) {
            const double t = da / (da - db);
            for (int r = 0; r < 4; ++r) cut[n][r] = a[r] + t * (b[r] - a[r]);
            ++n;
        }
    }
    if (n < 3 || n > 5) return 0;
    for (int k = 0; k < n; ++k) {
        const double w = cut[k][3];
        if (!(w > 1e-6)) return 0;
        out[k].x = vp[0] + 0.5 * (cut[k][0] / w + 1.0) * vp[2];
        out[k].y = vp[1] + 0.5 * (cut[k][1] / w + 1.0) * vp[3];
    }
    return n;
}

// Whether p lies inside the convex polygon (either winding), by `margin`
// pixels at least.
bool inside_by(const win_pt* poly, int n, win_pt p, double margin)
{
    int sign = 0;
    for (int k = 0; k < n; ++k) {
        const win_pt a = poly[k], b = poly[(k + 1) % n];
        const double ex = b.x - a.x, ey = b.y - a.y, len = std::sqrt(ex * ex + ey * ey);
        if (len < 1e-9) continue;
        const double d = (ex * (p.y - a.y) - ey * (p.x - a.x)) / len;
        const int s = d > 0.0 ? 1 : -1;
        if (std::fabs(d) < margin) return false;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return sign != 0;
}

// The ground under the eye and the strip, and the strip seen from above:
// every node of the grid's cells within the box around the eye's foot and
// the strip's corners lies no higher than the strip, and the eye is well
// above it. Then every sight line from the eye to the strip passes above
// the ground, and the strip hides the ground and the sky wherever the window
// shows the strip.
bool strip_above_ground(int a, int g)
{
    float lat, lon, eye_ele;
    latlonel_with_xyz(&lat, &lon, &eye_ele, con.view_xyz[0], con.view_xyz[1], con.view_xyz[2]);
    // the ground levelled to the airport's height lies within a few
    // millimetres of it, either way (the strip's polygon offset covers that)
    const float top = apt_h[a] + 0.01f;
    const int lo = geo_lo_run[g], hi = geo_hi_run[g];
    const float* pts[5] = {geo_runxyz[lo][0], geo_runxyz[lo][1], geo_runxyz[hi][1], geo_runxyz[hi][0], con.view_xyz};
    // a sight line d long from the eye to the strip sags below the straight
    // line between their heights by up to d * d / (2 R) at the strip (R the
    // planet's radius): the eye stands higher above the strip than that
    float reach = 0.0f;
    for (int k = 0; k < 4; ++k) reach = fltmax2(reach, pythag(pts[k][0] - con.view_xyz[0], pts[k][2] - con.view_xyz[2]));
    const double R = con.planet_rad[mnw.planet == 1 ? 1 : 0];
    if (!(R > 0.0) || !(double(eye_ele) - top > double(reach) * reach / (2.0 * R) + 0.05)) return false;
    const int p = mnw.planet == 1 ? 1 : 0;
    const int imax = intmin2(regn_imax[p], REGN_I_DIM - 1), jmax = intmin2(regn_jmax[p], REGN_J_DIM - 1);
    int i1 = imax, i2 = 0, j1 = jmax, j2 = 0;
    for (const float* q : pts) {
        float vx, vy, vz;
        int i = -1, j = -1;
        find_local_y(q[0], q[2], &vx, &vy, &vz, &i, &j, 0, "pavement");
        if (i < 0 || j < 0 || i >= imax || j >= jmax) return false;
        i1 = intmin2(i1, i);
        i2 = intmax2(i2, i + 1);
        j1 = intmin2(j1, j);
        j2 = intmax2(j2, j + 1);
    }
    // a strip far larger than the cells around it is not looked into
    if ((i2 - i1 + 1) * (j2 - j1 + 1) > 4096) return false;
    for (int i = i1; i <= i2; ++i)
        for (int j = j1; j <= j2; ++j) {
            float nlat, nlon, ele;
            latlonel_with_xyz(&nlat, &nlon, &ele, planexyz[i][j][0], planexyz[i][j][1], planexyz[i][j][2]);
            if (!(ele <= top)) return false;
        }
    return true;
}

// The window rows, from the bottom, that strip g covers whole as the window
// shows it (a margin of pixels left at its edges), 0 for none.
int rows_covered(int g, const double* mvp, const GLint* vp)
{
    win_pt poly[5];
    const int n = outline_in_window(g, mvp, vp, poly);
    if (n < 3) return 0;
    const double w = mnw.xres, margin = 2.0;
    auto covered = [&](double y) {
        return inside_by(poly, n, {-margin, y + margin}, margin) && inside_by(poly, n, {w + margin, y + margin}, margin);
    };
    if (!covered(-margin)) return 0;
    // the rows covered whole make one run from the bottom (the outline is
    // convex): the highest row of it
    int good = 0, bad = int(mnw.yres);
    if (covered(double(bad))) return bad;
    while (bad - good > 1) {
        const int mid = (good + bad) / 2;
        if (covered(double(mid))) good = mid;
        else bad = mid;
    }
    return good;
}

}  // namespace

void apt_above_rows(int rows)
{
    if (rows <= 0) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, rows, GLsizei(mnw.xres), GLsizei(intmax2(int(mnw.yres) - rows, 0)));
}

void apt_above_rows_end(int rows)
{
    if (rows <= 0) return;
    glDisable(GL_SCISSOR_TEST);
    glScissor(0, 0, GLsizei(mnw.xres), GLsizei(mnw.yres));
}

int plot_airports_depth()
{
    // Depth alone, each pixel taking the nearest strip, and the strips drawn
    // just as their colour will be (textured and lit: the renderer's depth
    // of a strip seen edge on depends on how its corners are sent), only set
    // back by a margin instead of pulled forward by the polygon offset. So
    // the colour later passes wherever this pass wrote, and the layers after
    // the airports find the pavement where it lies. Grass and other soft
    // surfaces let the ground show through and are left out, and so are the
    // airports other than the current one: from it (or near it) their
    // pavement covers little of the window and would cost more than it
    // saves.
    GLboolean colour_mask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, colour_mask);
    // the window rows a strip hides whole: the ground and the sky there
    // would only fail the depth test, pixel by pixel
    int rows = 0;
    double mvp[16];
    GLint vp[4];
    const bool clipped = glIsEnabled(GL_SCISSOR_TEST);
    if (!clipped) {
        GLdouble mv[16], pr[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, pr);
        glGetIntegerv(GL_VIEWPORT, vp);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                double v = 0.0;
                for (int k = 0; k < 4; ++k) v += pr[k * 4 + r] * mv[c * 4 + k];
                mvp[c * 4 + r] = v;
            }
    }
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0.0f, k_depth_margin_units);
    const int lmax = intmin2(apt_lcl_max, APT_LCL_DIM - 1);
    for (int k = 0; k <= lmax; ++k) {
        if (!apt_inrange[k]) continue;
        const int a = apt_lcl_to_wrl[k];
        if (a < 0 || a >= APT_WRL_DIM || a != msc.loc_apt_wrl) continue;
        for (int r = intmin2(apt_hi_ind[a], RWY_WRL_DIM - 1); r >= apt_lo_ind[a] && r >= 0; --r) {
            const int g = rwy_geo_ind[r];
            if (!strip_ok(g) || soft_tex(geo_runtex[(geo_lo_run[g] + geo_hi_run[g]) / 2])) continue;
            runway_surface(r, 1, surface_colour_depth);
            if (!clipped) {
                const int n = rows_covered(g, mvp, vp);
                if (n > rows && strip_above_ground(a, g)) rows = n;
            }
        }
    }
    OGL_poly_offset(0);
    glColorMask(colour_mask[0], colour_mask[1], colour_mask[2], colour_mask[3]);
    return rows;
}

void plot_airports()
{
    const float hgt = (con.view_xyz[1] - env.local_y_vp) * 0.01f;
    if (ZQPDoDrawingHook(4)) {
        snow_dx_apt = fltwrap(snow_dx_apt + atm.wind_vx * mnw.prd, -9999.0f, 9999.0f);
        snow_dz_apt = fltwrap(snow_dz_apt + atm.wind_vz * mnw.prd, -9999.0f, 9999.0f);
        float sx = snow_dx_apt, sz = snow_dz_apt;
        const int ca = msc.loc_apt_wrl;
        if (ca >= 0 && ca < APT_WRL_DIM && apt_lo_ind[ca] >= 0 && apt_lo_ind[ca] < RWY_WRL_DIM) {
            const int g = rwy_geo_ind[apt_lo_ind[ca]];
            if (strip_ok(g)) {
                sx += geo_runxyz[geo_lo_run[g]][0][0];
                sz += geo_runxyz[geo_lo_run[g]][0][2];
            }
        }
        const float wd = (atm.wnddir[0] - mnw.mag_var) * float(kq_degtorad);
        const float wsin = std::sin(wd), wcos = std::cos(wd);
        OGL_poly_offset(2);
        const int lmax = intmin2(apt_lcl_max, APT_LCL_DIM - 1);
        for (int k = 0; k <= lmax; ++k) {
            if (!apt_inrange[k]) continue;
            const int a = apt_lcl_to_wrl[k];
            if (a < 0 || a >= APT_WRL_DIM) continue;
            const bool lit = flt[0].lan_lite && esys_working() && a == msc.loc_apt_wrl;
            if (lit) {
                glEnable(GL_LIGHT1);
                glEnable(GL_LIGHT2);
            }
            for (int r = intmin2(apt_hi_ind[a], RWY_WRL_DIM - 1); r >= apt_lo_ind[a] && r >= 0; --r)
                plot_runway(a, r, sx, sz, wsin, wcos, 1);
            if (lit) {
                glDisable(GL_LIGHT1);
                glDisable(GL_LIGHT2);
            }
        }
        OGL_poly_offset(0);
    }
    ZQPDoDrawingHook(5);  // the lights are drawn whatever the plugin answers

    glPushMatrix();
    glTranslatef(-hgt * con.sin_view_psi * con.cos_view_the, -hgt * con.sin_view_the,
                 hgt * con.cos_view_psi * con.cos_view_the);
    util_point_lite_init(0);
    util_point_lite_setref(0, 0, 0, 0, 0, 0);
    const int lmax = intmin2(apt_lcl_max, APT_LCL_DIM - 1);
    for (int k = 0; k <= lmax; ++k) {
        if (!apt_inrange[k]) continue;
        const int a = apt_lcl_to_wrl[k];
        if (a < 0 || a >= APT_WRL_DIM) continue;
        const bool current = k == msc.loc_apt_lcl;
        for (int r = intmax2(apt_lo_ind[a], 0); r <= apt_hi_ind[a] && r < RWY_WRL_DIM; ++r) {
            const int g = rwy_geo_ind[r];
            if (!strip_ok(g)) continue;
            const int side = apt_light_side(con.view_psi, rwy_hdng[r]);
            const float ang = (rwy_hdng[r] + 180.0f * float(side)) * float(kq_degtorad);
            const int l0 = intmax2(geo_lo_lit[g], 0), l1 = intmin2(geo_hi_lit[g], GEO_LIT_DIM - 1);
            for (int n = l0; n <= l1; ++n) {
                int c = geo_litcol[n], dir = 2;
                if (c >= 2000) {
                    c -= 2000;
                    dir = 1;
                } else if (c >= 1000) {
                    c -= 1000;
                    dir = 0;
                }
                if (dir != 2 && dir != side) continue;
                const float x = geo_litxyz[n][0], y = geo_litxyz[n][1], z = geo_litxyz[n][2];
                if (c == 108) {
                    if (current) {
                        util_point_lite_close();
                        set_state(1, 0, 0, 0, 0, 1, 1);
                        glBegin(GL_LINE_STRIP);
                        for (int b = 0; b < 10; ++b) {
                            const float yb = 2.0f * float(b);
                            const float w = 0.5f - 0.3f * yb / 20.0f;
                            const float aa = 5.0f * w, bb = 2.5f * w, cc = 4.33f * w;
                            OGL_setcolorINDEX(b % 2 == 0 ? 17 : 10, 1.0f);
                            const float pts[10][3] = {{0, yb + 2, aa},      {-cc, yb, -bb},     {-cc, yb + 2, -bb},
                                                      {cc, yb, -bb},        {cc, yb + 2, -bb},  {0, yb, aa},
                                                      {0, yb + 2, aa},      {-cc, yb + 2, -bb}, {cc, yb + 2, -bb},
                                                      {0, yb + 2, aa}};
                            for (const auto& q : pts) glVertex3f(x + q[0], y + q[1], z + q[2]);
                        }
                        glEnd();
                        util_point_lite_init(0);
                        util_point_lite_setref(0, 0, 0, 0, 0, 0);
                    }
                    if (scn.lite_rat_on > 0.0f) {
                        const float s = signsqr(std::sin(float(r) + msc.time_run));
                        const float gb = s < 0.0f ? 0.0f : 1.0f;
                        util_point_lite_draw(x, y + 23.0f, z, gb, 1.0f, gb, std::fabs(s), 4.0f, -1, n, 9);
                    }
                } else if (c >= 97 && c <= 106) {
                    const float hd = pythag(con.view_xyz[0] - x, con.view_xyz[2] - z);
                    const float el = std::atan2(con.view_xyz[1] - y, hd) * k_r2d;
                    const float gb = float(apt_slope_unit_white(c, el));
                    util_point_lite_draw(x, y, z, 1.0f, gb, gb, 1.0f, 2.0f, -1, n, 11);
                } else if (scn.lite_rat_on > 0.0f) {
                    if (c == 107) {
                        const int p = apt_flasher_step(mnw.net_time);
                        util_point_lite_draw(x + 50.0f * float(p) * std::sin(ang), y, z - 50.0f * float(p) * std::cos(ang),
                                             1, 1, 1, 1, 3.0f, -1, n, 11);
                    }
                    if (c == 109) {
                        // a strobe flashes for one frame on the 2 Hz tick
                        MACIBM_picture_changes_on_tick(0.5f);
                        if (mnw.puff2) {
                            MACIBM_picture_moves();
                            util_point_lite_draw(x, y, z, 1, 1, 1, 1, 6.0f, -1, n, 11);
                        }
                    }
                    if (c >= 0 && c < col_rgb_dim)
                        util_point_lite_draw(x, y, z, col_rgb[c][0], col_rgb[c][1], col_rgb[c][2], 1.0f, 1.0f, -1, n,
                                             c == 110 || c == 111 ? 9 : 11);
                }
            }
        }
    }
    util_point_lite_close();
    glPopMatrix();
}

void plot_fence()
{
    const int p = mnw.planet == 1 ? 1 : 0;
    const int imax = intmin2(regn_imax[p], REGN_I_DIM - 1), jmax = intmin2(regn_jmax[p], REGN_J_DIM - 1);
    // airport ground inside the grid; a side facing out of the grid gets no fence
    auto apt_cell = [&](int i, int j) { return i < 0 || j < 0 || i >= imax || j >= jmax || is_apt[i][j]; };
    set_state(1, 1, 0, 0, 1, 1, 1);
    OGL_bindtex(140, 1);
    const GLboolean cull = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    glBegin(GL_QUADS);
    const int i0 = intmax2(intmax2(mnw.ic_plot - 5, mnw.i1_plot), 0), i1 = intmin2(intmin2(mnw.ic_plot + 5, mnw.i2_plot), imax - 1);
    const int j0 = intmax2(intmax2(mnw.jc_plot - 5, mnw.j1_plot), 0), j1 = intmin2(intmin2(mnw.jc_plot + 5, mnw.j2_plot), jmax - 1);
    for (int i = i0; i <= i1; ++i) {
        for (int j = j0; j <= j1; ++j) {
            if (!ter_inrange[i][j] || !is_apt[i][j] || poly_is_wet(i, j)) continue;
            const int nb[4][2] = {{i, j + 1}, {i + 1, j}, {i, j - 1}, {i - 1, j}};
            const int ea[4][2] = {{i, j + 1}, {i + 1, j + 1}, {i + 1, j}, {i, j}};
            const int eb[4][2] = {{i + 1, j + 1}, {i + 1, j}, {i, j}, {i, j + 1}};
            for (int s = 0; s < 4; ++s) {
                if (apt_cell(nb[s][0], nb[s][1])) continue;
                const float* a = planexyz[ea[s][0]][ea[s][1]];
                const float* b = planexyz[eb[s][0]][eb[s][1]];
                const float d = pythag(a[0] - con.view_xyz[0], a[2] - con.view_xyz[2]);
                OGL_setcolorINDEX(0, fltlim(1.0f - d / 2500.0f, 0.0f, 1.0f));
                glTexCoord2f(0, 0);
                glVertex3f(a[0], a[1], a[2]);
                glTexCoord2f(0, 1);
                glVertex3f(a[0], a[1] + 3.0f, a[2]);
                glTexCoord2f(180, 1);
                glVertex3f(b[0], b[1] + 3.0f, b[2]);
                glTexCoord2f(180, 0);
                glVertex3f(b[0], b[1], b[2]);
            }
        }
    }
    glEnd();
    if (cull) glEnable(GL_CULL_FACE);
}
