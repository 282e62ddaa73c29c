// Smoke puffs, the forest fire, flow trails and wakes: fixed pools in scn,
// moved by the drawing pass itself once per drawn frame with the step
// mnw.prd, drawn as one batch each.
#include "SCN_PUFFS.h"

#include <GL/gl.h>

#include <cmath>

#include "KQ_BITMAP.h"
#include "KQ_GRAPH.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PUFFS.h"
#include "KQ_TERRAIN.h"
#include "KQ_TEX_SHAPE.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_VIEW_CONE.h"
#include "Kq_MNW.h"

// Moves and draws smoke puffs, fires, flow trails and wakes out of fixed tables in scn. The plot
// functions advance their table by mnw.prd as they draw, so a second call in the same frame would
// run the effect at double speed. Fires and puffs act on each other: plot_fires emits smoke, and
// puffs of colour 17 switch fires off. spawn_contrail fills a ring of cross-sections, from which
// plot_contrails builds corners in cont_xyz_vertex and joins neighbours into a wire tube.
// plot_wake both lays new points and draws the strip between them.
float cont_xyz_vertex[SCN_CONT_PLN_DIM][SCN_CONT_PNT_DIM][SCN_CONT_RING_DIM][4][3];
// Working values for one cross-section at a time: move_trail sets the six before it calls
// util_xfrm3d_con. The starting values stand for zero angles.
float contrail_sinpsi = 0.0f, contrail_cospsi = 1.0f, contrail_sinthe = 0.0f, contrail_costhe = 1.0f;
float contrail_sinphi = 0.0f, contrail_cosphi = 1.0f;

namespace {

constexpr float k_d2r = float(kq_degtorad);
constexpr float k_two_pi = float(2.0 * kq_pi);
// Last indices rather than sizes, because intwrap takes its upper bound as included.
constexpr int k_last_puff = SCN_PUFF_DIM - 1;
constexpr int k_last_ring = SCN_CONT_RING_DIM - 1;
constexpr int k_last_wake_pnt = SCN_WAKE_PNT_DIM - 1;

// A slot has no flag of its own; its age tells. Zero or less is free, and puff_kill frees a slot
// by setting the age past its maximum.
bool puff_alive(int i) { return scn.s_age[i] > 0.0f && scn.s_age[i] < scn.s_agemax[i]; }
void puff_kill(int i) { scn.s_age[i] = scn.s_agemax[i] + 1.0f; }

}  // namespace

void puff_wind(float w[3])
{
    w[0] = atm.wind_vx;
    w[1] = atm.wind_vy;
    w[2] = atm.wind_vz;
    // In a wind below 4 m/s puffs still drift at 4 m/s level, away from the direction the wind
    // comes from. With 270 degrees the sine is -1 and w[0] becomes +4, to the east; the vertical
    // part is kept.
    if (pythag(w[0], w[1], w[2]) < 4.0f) {
        const float dir = atm.wnddir[0] * k_d2r;
        w[0] = -4.0f * std::sin(dir);
        w[2] = 4.0f * std::cos(dir);
    }
}

// ---------------------------------------------------------------- puffs

void util_xfrm_puff(float a, float b, float* x, float* y, float* z, float cx, float cy, float cz, float s, float c)
{
    // (a, b) is first turned by the angle whose sine and cosine are s and c, then laid into the
    // plane facing the eye by the view's pitch and heading. The view's roll is not applied here;
    // the caller adds it to the angle.
    const float u = b * s + a * c;
    const float v = b * c - a * s;
    *x = cx + u * con.cos_view_psi - v * con.sin_view_the * con.sin_view_psi;
    *y = cy + v * con.cos_view_the;
    *z = cz + u * con.sin_view_psi + v * con.sin_view_the * con.cos_view_psi;
}

namespace {

constexpr int k_smoke_tex = 143;

// The part of the smoke picture that shows, made again after each load of
// the picture.
struct smoke_shape {
    bool made = false;
    // The load count for which the shape was made; a different count means the picture was loaded
    // again and the shape is stale.
    unsigned loads = 0;
    tex_shape shape;
};
smoke_shape smoke;

// A puff this many pixels across or more is drawn as the part of its
// picture that shows (three quads); a smaller one as its square, whose two
// triangles cost less than the pixels the shape would save.
constexpr float k_shaped_pixels = 24.0f;

// The window pixels a metre spans at a metre in front of the eye, and the
// row of the model-view matrix that gives a point's depth (its -z); under a
// parallel projection the pixels a metre spans anywhere, and a depth of 1.
struct eye_scale {
    float pixels_per_m = 0.0f;
    float depth_row[4] = {};
    // the depth of (x, y, z)
    float depth(float x, float y, float z) const
    {
        return depth_row[0] * x + depth_row[1] * y + depth_row[2] * z + depth_row[3];
    }
};

eye_scale eye_scale_now()
{
    eye_scale e;
    GLfloat mv[16], pr[16];
    GLint vp[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    glGetFloatv(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    // pr[5] is the vertical scale of the projection, so this is for a metre at depth 1. With a
    // 60-degree vertical field (1.73) and 1000 rows it is 866; a puff 4 m across at 100 m then
    // covers about 35 pixels.
    e.pixels_per_m = std::fabs(pr[5]) * 0.5f * float(vp[3]);
    // Element 11 is -1 in a perspective matrix and 0 in a parallel one. OpenGL stores matrices by
    // columns, so the third row is found at 2, 6, 10 and 14; the minus sign makes depth positive
    // ahead of the eye.
    if (pr[11] != 0.0f) {
        for (int k = 0; k < 4; ++k) e.depth_row[k] = -mv[4 * k + 2];
    } else {
        // The other three factors stay 0, so depth returns 1 for any point and the size test needs
        // no special case.
        e.depth_row[3] = 1.0f;
    }
    return e;
}

}  // namespace

void plot_puffs()
{
    const float prd = mnw.prd;
    OGL_setstate(2, 1, 5, 7, 8, 10, 13);
    // Made on first use and again after a reload, as working out the shape for each frame would be
    // wasted effort.
    if (!smoke.made || smoke.loads != OGL_tex_loads(k_smoke_tex)) {
        smoke.shape = OGL_tex_alpha_shape(k_smoke_tex, 0.0f, 0.0f, 1.0f, 1.0f);
        smoke.loads = OGL_tex_loads(k_smoke_tex);
        smoke.made = true;
    }
    OGL_bindtex(k_smoke_tex, 1);
    const tex_shape& shape = smoke.shape;
    const eye_scale eye = eye_scale_now();
    float w[3];
    puff_wind(w);
    // The share of its own speed a puff keeps in one step: at 0.02 s it is 0.94, or 0.92 for those
    // marked s_isrev.
    const float k3 = 1.0f - 3.0f * prd, k4 = 1.0f - 4.0f * prd;
    // Must come before the in_cone tests of the loop, which use the cone set here.
    set_cone(100.0f);
    glBegin(GL_QUADS);
    // a live puff moves and ages by a step in every frame drawn, paused or
    // not, and not at all in a frame that keeps its picture: puffs keep no
    // picture awake by themselves (a running flight draws every frame)
    for (int i = k_last_puff; i >= 0; --i) {
        if (!puff_alive(i)) continue;
        // drawing
        if (scn.s_color[i] != 35 && in_cone(scn.s_x[i], scn.s_z[i])) {
            // The picture turns just while the puff is drawn; outside the cone the angle waits,
            // though the puff still moves and ages.
            scn.s_rot[i] += (scn.s_vx[i] + scn.s_vy[i] + scn.s_vz[i]) * prd;
            const float A = (con.view_phi + scn.s_rot[i]) * k_d2r;
            const float sa = std::sin(A), ca = std::cos(A);
            // Fades in a straight line with age: a quarter through its life, a puff with s_alpha
            // 0.8 shows at 0.6.
            const float a = (1.0f - scn.s_age[i] / scn.s_agemax[i]) * scn.s_alpha[i];
            // The slot is freed here, but the puff is still drawn this once with the values
            // already worked out.
            if (a < 0.01f || scn.s_size[i] < 0.1f) puff_kill(i);
            OGL_setcolorINDEX(scn.s_color[i], fltlim(a, 0.0f, 1.0f));
            const float r = scn.s_size[i];
            // the point at fractions (u, v) of the square
            const auto corner = [&](float u, float v) {
                float x, y, z;
                // u - (1 - u) stretches 0..1 to -1..1, so s_size is half the side of the square: u
                // 0.25 lies half of r to the left of the centre.
                util_xfrm_puff(r * (u - (1.0f - u)), r * (v - (1.0f - v)), &x, &y, &z, scn.s_x[i], scn.s_y[i],
                               scn.s_z[i], sa, ca);
                glTexCoord2f(u, v);
                glVertex3f(x, y, z);
            };
            // The size test multiplies by the depth instead of dividing, so a depth near zero is
            // no trouble. A depth up to r, with the eye in the puff or past it, counts as large.
            const float depth = eye.depth(scn.s_x[i], scn.s_y[i], scn.s_z[i]);
            // near the eye (or around it) a puff is large
            const bool large = depth <= r || 2.0f * r * eye.pixels_per_m >= k_shaped_pixels * depth;
            // Three cases by shape.n: above 0 a large puff uses the shape, at 0 nothing is drawn,
            // and otherwise the plain square is used, as it also is for small puffs.
            if (shape.n > 0 && large) {
                for (const int k : tex_shape_quad_order) corner(shape.u[k], shape.v[k]);
            } else if (shape.n != 0) {
                corner(0.0f, 0.0f);
                corner(0.0f, 1.0f);
                corner(1.0f, 1.0f);
                corner(1.0f, 0.0f);
            }
        }
        // moving
        const float f = scn.s_isrev[i] ? k4 : k3;
        scn.s_age[i] += prd;
        // The wind is added to the position and not to the puff's speed, so the damping below
        // takes away its own motion and leaves it drifting with the wind.
        scn.s_x[i] += (scn.s_vx[i] + w[0]) * prd;
        scn.s_y[i] += (scn.s_vy[i] + w[1]) * prd;
        scn.s_z[i] += (scn.s_vz[i] + w[2]) * prd;
        scn.s_vx[i] *= f;
        scn.s_vy[i] *= f;
        scn.s_vz[i] *= f;
        scn.s_size[i] += scn.s_dsize[i] * prd;
        // the floor: lifted onto it, spreading sideways with its vertical speed
        if (scn.s_miny[i] + scn.s_size[i] > scn.s_y[i]) {
            // The centre is held one half-size above the floor, so a growing puff is pushed up by
            // its own growth.
            scn.s_y[i] = scn.s_miny[i] + scn.s_size[i];
            // The fall is turned into a spread in a random whole-degree direction. Both sideways
            // lines need the old vertical speed, so it is replaced after them.
            const int d = intrand(0, 359);
            scn.s_vx[i] += scn.s_vy[i] * lookup_sin[d];
            scn.s_vz[i] += scn.s_vy[i] * lookup_cos[d];
            scn.s_vy[i] = 2.0f * scn.s_dsize[i] * prd;
            // Puffs of colour 35 are not drawn until they reach the floor; here they take colour 0
            // and show from the next frame.
            if (scn.s_color[i] == 35) scn.s_color[i] = 0;
        }
        // a falling water or retardant load puts out the fires it passes
        if (scn.s_color[i] == 17) {
            // Falls 5 m/s faster than its speed says. Any fire within 100 m of the puff's centre,
            // measured in three dimensions, goes out.
            scn.s_y[i] -= 5.0f * prd;
            for (int f2 = 0; f2 < SCN_FIRE_DIM; ++f2)
                if (pythag(scn.firexyz[f2][0] - scn.s_x[i], scn.firexyz[f2][1] - scn.s_y[i],
                           scn.firexyz[f2][2] - scn.s_z[i]) < 100.0f)
                    scn.fire_on[f2] = 0;
        }
    }
    glEnd();
}

// ---------------------------------------------------------------- fires

namespace {

struct fire_tables {
    bool filled = false;
    float d_len[SCN_FIRE_DIM] = {};
    float d_off[SCN_FIRE_DIM] = {};
    int d_tex[SCN_FIRE_DIM] = {};
    // Kept between calls and handed to find_local_y by address, one pair for the whole line of
    // fires.
    int fire_i = 0, fire_j = 0;
    long phase_offset = 0;
};
fire_tables fires;

constexpr float k_fire_size = 35.0f;  // flame half-width, m

void fill_fire_tables()
{
    // Distances along the line in metres, each shifted by up to 40: fire 1 ends up 10..90 m from
    // fire 0 and fire 8 410..490 m. Fire 9 gets zeros and so lands on fire 0.
    static const float along[8] = {50, 150, 200, 250, 300, 350, 400, 450};
    fires.d_len[0] = 0.0f;
    for (int f = 1; f <= 8; ++f) fires.d_len[f] = along[f - 1] + fltrand(-40.0f, 40.0f);
    fires.d_len[9] = 0.0f;
    for (int f = 0; f <= 8; ++f) fires.d_off[f] = fltrand(-40.0f, 40.0f);
    fires.d_off[9] = 0.0f;
    // A different starting picture for each flame keeps them from flickering in step.
    for (int& t : fires.d_tex) t = intrand(0, 11);
    fires.filled = true;
}

}  // namespace

// Ten pictures a second, so the cycle of 12 lasts 1.2 s: 3.47 s gives 34, and 34 % 12 is 10.
long fire_phase(float t) { return long(std::floor(t * 10.0f)) % 12; }

void plot_fires()
{
    // The random layout is drawn once and then kept, so the line holds its shape from frame to
    // frame.
    if (!fires.filled) fill_fire_tables();
    // the line across the wind, fire 9 on fire 0
    const float a = (atm.wnddir[0] - mnw.mag_var + 90.0f) * k_d2r;
    const float sa = std::sin(a), ca = std::cos(a);
    const float x0 = scn.firexyz[0][0], z0 = scn.firexyz[0][2];
    for (int f = 1; f < SCN_FIRE_DIM; ++f) {
        // Worked out anew in each frame from fire 0, so the line follows it and swings with the
        // wind. For an angle of 90 degrees the distance goes into x and the side shift into z.
        scn.firexyz[f][0] = x0 + sa * fires.d_len[f] - ca * fires.d_off[f];
        scn.firexyz[f][2] = z0 - ca * fires.d_len[f] + sa * fires.d_off[f];
    }
    for (auto& xyz : scn.firexyz) {
        float vx, vy, vz;
        // Heights come after the positions, since they are those of the ground under the new x and
        // z. Fire 0 gets its height here as well.
        xyz[1] = find_local_y(xyz[0], xyz[2], &vx, &vy, &vz, &fires.fire_i, &fires.fire_j, 0, "fires");
    }
    set_cone(100.0f);
    OGL_setstate(2, 1, 5, 7, 8, 10, 13);
    OGL_bindtex(134, 1);
    fires.phase_offset = fire_phase(mnw.elapsed_time);
    const float h = 1.5f * k_fire_size, dt = 1.0f / 12.0f;
    for (int f = 0; f < SCN_FIRE_DIM; ++f) {
        if (!scn.fire_on[f] || !in_cone(scn.firexyz[f][0], scn.firexyz[f][2])) continue;
        // The shared clock plus the flame's own start, wrapped into the 12 pictures: 10 + 5
        // becomes 3.
        const int frame = intwrap(int(fires.phase_offset) + fires.d_tex[f], 0, 11);
        const float t = float(frame) / 12.0f;
        glPushMatrix();
        glTranslatef(scn.firexyz[f][0], scn.firexyz[f][1], scn.firexyz[f][2]);
        // Turned about the vertical axis alone, so a flame faces the eye's heading but stays
        // upright with its foot on the ground.
        glRotatef(-con.view_psi, 0.0f, 1.0f, 0.0f);
        // a flame shows the picture of the clock's tenth of a second in the
        // frames drawn; it keeps no picture awake (a paused view holds its
        // flames as it holds its smoke)
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, t);
        glVertex3f(-k_fire_size, 0.0f, 0.0f);
        glTexCoord2f(0.0f, t + dt);
        glVertex3f(-k_fire_size, h, 0.0f);
        glTexCoord2f(1.0f, t + dt);
        glVertex3f(k_fire_size, h, 0.0f);
        glTexCoord2f(1.0f, t);
        glVertex3f(k_fire_size, 0.0f, 0.0f);
        glEnd();
        glPopMatrix();
    }
    // smoke every 2 s from one of the sites, burning or not, emitted by the
    // frame drawn on the tick: like the puffs it keeps no picture awake
    if (mnw.puff05) {
        // The smoke starts 20 m above the ground of a site picked at random, and fire_on is not
        // asked.
        const int f = intrand(0, 9);
        const float* p = scn.firexyz[f];
        spawn_puff(p[0], p[1] + 20.0f, p[2], 0.0f, 30.0f, 0.0f, p[1], 10.0f, 2.5f, 100.0f, 15, 1.0f, 0);
    }
}

// ---------------------------------------------------------------- flow trails

void util_xfrm3d_con(float* out, float a, float b)
{
    // The counterpart of util_xfrm_puff for a section that faces along its trail instead of
    // towards the eye. The result is relative to the section's centre, which move_trail adds.
    const float u = b * contrail_sinphi + a * contrail_cosphi;
    const float v = b * contrail_cosphi - a * contrail_sinphi;
    out[0] = u * contrail_cospsi - v * contrail_sinthe * contrail_sinpsi;
    out[1] = v * contrail_costhe;
    out[2] = u * contrail_sinpsi + v * contrail_sinthe * contrail_cospsi;
}

void spawn_contrail(float x, float y, float z, float vx, float vy, float vz, float size, float growth, float life,
                    int p, int e)
{
    // Written as a negated test so that a size that is not a number is turned away too.
    if (!(size >= 0.01f)) return;
    if (p < 0 || p >= SCN_CONT_PLN_DIM || e < 0 || e >= SCN_CONT_PNT_DIM) return;
    // swirl: the propeller's, else a steady turn by the side of the thrust point
    float w = 0.0f;
    const acft_struct& a = pln[p];
    // The propeller's wash is read from flt[0], so this holds for plane 0 alone. Wash speed over
    // radius gives radians per second: 20 m/s at 1 m is 20, signed by the direction of turn.
    if (p == 0 && a.en_type[e] >= EN_TYPE_RECIP_CARB && a.en_type[e] <= EN_TYPE_TURBINE) {
        const float r = a.semilen_SEG[e];
        if (r > 0.0f) w = std::fabs(flt[0].POINT_side_wash[e]) / r * sign(a.prop_dir[e]);
    } else if (std::fabs(a.Xarm[e]) > 0.01f) {
        // Thrust points on opposite sides turn opposite ways; one within 0.01 of the centre line
        // gets no swirl.
        w = -sign(a.Xarm[e]) * 1.5f;
    }
    const int k = scn.cont_index[p][e];
    const int prev = intwrap(k - 1, 0, k_last_ring), next = intwrap(k + 1, 0, k_last_ring);
    scn.cont_index[p][e] = next;
    scn.cont_inited[p][e][k] = 1;
    // The slot after the newest is emptied, as it would hold the oldest section once the ring is
    // full. Without this gap the newest section would be joined to the oldest one.
    scn.cont_inited[p][e][next] = 0;
    scn.cont_age[p][e][k] = 0.0f;
    scn.cont_agemax[p][e][k] = life;
    float* c = scn.cont_xyz[p][e][k];
    c[0] = x;
    c[1] = y;
    c[2] = z;
    scn.cont_vxyz[p][e][k][0] = vx;
    scn.cont_vxyz[p][e][k][1] = vy;
    scn.cont_vxyz[p][e][k][2] = vz;
    float psi = 0.0f, the = 0.0f;
    // The section is set square to the line from the previous one; the first of a trail has none
    // and keeps zero angles. The tiny lower limit avoids a division by zero when the trail goes
    // straight up or down.
    if (scn.cont_inited[p][e][prev]) {
        const float* q = scn.cont_xyz[p][e][prev];
        const float dx = c[0] - q[0], dy = c[1] - q[1], dz = c[2] - q[2];
        psi = std::atan2(-dx, dz);
        the = std::atan(-dy / fltmax2(pythag(dx, dz), 1e-6f));
    }
    scn.cont_sizeinc[p][e][k] = fltrand(0.75f, 1.25f) * growth;
    scn.cont_size[p][e][k] = fltrand(0.5f, 1.5f) * size;
    scn.cont_rot_rate[p][e][k] = w;
    scn.cont_phirad[p][e][k] = fltrand(-0.1f, 0.1f);
    // The heading and pitch of a section stay fixed for its life, so their sines and cosines are
    // stored; just the roll changes later.
    scn.cont_sinpsi[p][e][k] = std::sin(psi);
    scn.cont_cospsi[p][e][k] = std::cos(psi);
    scn.cont_sinthe[p][e][k] = std::sin(the);
    scn.cont_costhe[p][e][k] = std::cos(the);
}

namespace {

// The engine count comes from the aircraft's data, so it is held within the table.
int trail_points(int p) { return intlim(pln[p].num_engines, 0, SCN_CONT_PNT_DIM); }

void move_trail(int p, int e, int k, const float w[3], float k3)
{
    const float prd = mnw.prd;
    // An expired section loses its flag, but the rest of this step still runs on it without effect
    // on the drawing.
    if ((scn.cont_age[p][e][k] += prd) > scn.cont_agemax[p][e][k]) scn.cont_inited[p][e][k] = 0;
    float* c = scn.cont_xyz[p][e][k];
    float* v = scn.cont_vxyz[p][e][k];
    for (int n = 0; n < 3; ++n) {
        c[n] += (v[n] + w[n]) * prd;
        v[n] *= k3;
    }
    // A reference, so the growth is stored and the new size is used for the corners below.
    float& s = scn.cont_size[p][e][k];
    s += fltrand(0.75f, 1.25f) * scn.cont_sizeinc[p][e][k] * prd;
    scn.cont_phirad[p][e][k] =
        fltwrap(scn.cont_phirad[p][e][k] + fltrand(0.75f, 1.25f) * scn.cont_rot_rate[p][e][k] * prd, 0.0f, k_two_pi);
    // The ground height in env serves plane 0, so other planes' trails are not held above a floor.
    if (p == 0 && env.local_y_cg + s > c[1]) c[1] = env.local_y_cg + s;
    contrail_sinpsi = scn.cont_sinpsi[p][e][k];
    contrail_cospsi = scn.cont_cospsi[p][e][k];
    contrail_sinthe = scn.cont_sinthe[p][e][k];
    contrail_costhe = scn.cont_costhe[p][e][k];
    contrail_sinphi = std::sin(-scn.cont_phirad[p][e][k]);
    contrail_cosphi = std::cos(-scn.cont_phirad[p][e][k]);
    // The corners run around the square, so drawing 0, 1, 2, 3, 0 closes it without crossing.
    const float ab[4][2] = {{-s, -s}, {-s, s}, {s, s}, {s, -s}};
    for (int q = 0; q < 4; ++q) {
        float* out = cont_xyz_vertex[p][e][k][q];
        util_xfrm3d_con(out, ab[q][0], ab[q][1]);
        for (int n = 0; n < 3; ++n) out[n] += c[n];
        // a cross-section that leaves the region is dropped
        if (!fltrange(out[0], mnw.lox, mnw.hix) || !fltrange(out[1], mnw.lox, mnw.hix) ||
            !fltrange(out[2], mnw.loz, mnw.hiz))
            scn.cont_inited[p][e][k] = 0;
    }
}

}  // namespace

void plot_contrails()
{
    const float k3 = 1.0f - 3.0f * mnw.prd;
    float w[3];
    puff_wind(w);
    set_cone(5000.0f);
    // When paused, the corners from the last moving frame are drawn again. All sections move
    // before the drawing starts, because each one is joined to its successor.
    if (!mnw.paused)
        for (int p = 0; p < SCN_CONT_PLN_DIM; ++p) {
            // The aircraft's position decides for its whole trail: when it is outside the cone,
            // the trail neither ages nor shows.
            if (!in_cone(flt[p].x, flt[p].z)) continue;
            for (int e = 0; e < trail_points(p); ++e)
                for (int k = 0; k < SCN_CONT_RING_DIM; ++k)
                    if (scn.cont_inited[p][e][k]) move_trail(p, e, k, w, k3);
        }
    OGL_setstate(3, 0, 5, 7, 8, 10, 12);
    for (int p = 0; p < SCN_CONT_PLN_DIM; ++p) {
        if (!in_cone(flt[p].x, flt[p].z)) continue;
        for (int e = 0; e < trail_points(p); ++e)
            for (int k = 0; k < SCN_CONT_RING_DIM; ++k) {
                const int next = intwrap(k + 1, 0, k_last_ring);
                if (!scn.cont_inited[p][e][k] || !scn.cont_inited[p][e][next]) continue;
                const float t = scn.cont_age[p][e][k] / (scn.cont_agemax[p][e][k] + 0.01f);
                // Brightens to full in the first 4 % of the life, then fades; both forms give 1 at
                // 0.04, so there is no jump. With age the colour goes from yellow to red.
                const float b = t < 0.04f ? 25.0f * t : 1.04f - t;
                OGL_setcolorRGBA(1.0f, 1.0f - t, 0.0f, 0.25f * b, 1);
                const auto& c = cont_xyz_vertex[p][e][k];
                const auto& d = cont_xyz_vertex[p][e][next];
                glBegin(GL_LINE_STRIP);
                for (int q : {0, 1, 2, 3, 0}) glVertex3fv(c[q]);
                glEnd();
                glBegin(GL_LINES);
                for (int q = 0; q < 4; ++q) {
                    glVertex3fv(c[q]);
                    glVertex3fv(d[q]);
                }
                glEnd();
            }
    }
}

// ---------------------------------------------------------------- wakes

namespace {

// W also sets the lanes' distance from the centre and, over the speed, how long the wake stays
// visible.
struct wake_size {
    float W, A, B;  // spacing, edge and centre half-widths, m
};

wake_size wake_sizes(int slot)
{
    switch (slot) {
    case 0: return {75.0f, 30.0f, 40.0f};
    case 1: return {50.0f, 20.0f, 25.0f};
    default: return {4.0f, 2.0f, 3.0f};
    }
}

void emit_wake_point(int slot, float x, float z, float v, float psi, const wake_size& sz)
{
    // The next point is laid by its distance from here.
    scn.xlast[slot] = x;
    scn.zlast[slot] = z;
    const int n = scn.e_base[slot] = intwrap(intlim(scn.e_base[slot], 0, k_last_wake_pnt) + 1, 0, k_last_wake_pnt);
    // Unit vector to the right of the heading: for heading 0, x grows and z stays.
    const float rx = std::cos(psi * k_d2r), rz = std::sin(psi * k_d2r);
    // With W 75 and speed 10, lane 0 starts 22.5 m to the right and drifts left at 2.5 m/s; lane 2
    // does the opposite and lane 1 stays in the middle.
    const float side[3] = {0.3f, 0.0f, -0.3f};
    const float drift[3] = {-0.25f, 0.0f, 0.25f};
    for (int l = 0; l < SCN_WAKE_LANE_DIM; ++l) {
        float* c = scn.cp[slot][n][l];
        const float half = l == 1 ? sz.B : sz.A;
        c[0] = x + side[l] * sz.W * rx;
        c[1] = z + side[l] * sz.W * rz;
        c[2] = drift[l] * v * rx;
        c[3] = drift[l] * v * rz;
        // The half-width is stored with z before x, and plot_wake reads it in that order; 6 is the
        // point's age.
        c[4] = half * rz;
        c[5] = half * rx;
        c[6] = 0.0f;
    }
    scn.connect[slot][n] = 1;
}

}  // namespace

void plot_wake(int slot, float x, float y, float z, float v, float psi)
{
    if (slot < 0 || slot >= SCN_WAKE_DIM) return;
    if (!fltbox(x, z, mnw.lox, mnw.loz, mnw.hix, mnw.hiz)) return;
    const wake_size sz = wake_sizes(slot);
    const float d = pythag(x - scn.xlast[slot], z - scn.zlast[slot]);
    // The age at which a point has faded out: spacing 75 at speed 15 gives 150 s. The lower limit
    // on v avoids a division by zero.
    const float L = 30.0f * sz.W / fltmax2(v, 0.001f);
    // A jump of more than ten spacings means the source was moved elsewhere, so the old strip is
    // cut rather than stretched to the new place.
    if (d > 10.0f * sz.W)
        for (int& c : scn.connect[slot]) c = 0;
    if (d > sz.W) {
        // Slot 2 belongs to the user's aircraft, which leaves a wake just while it touches a wet
        // cell.
        const bool may = slot != 2 || (flt[0].onground_any != 0 && poly_is_wet(flt[0].i, flt[0].j));
        if (may) emit_wake_point(slot, x, z, v, psi, sz);
    }
    const int base = intlim(scn.e_base[slot], 0, k_last_wake_pnt);
    // Off the surface, or standing on something, the newest point is cut from its successor, so
    // the next touch begins a new strip.
    if (slot == 2 && (flt[0].onground_any == 0 || env.on_carr || env.on_frig || env.on_obj))
        scn.connect[2][base] = 0;
    if (!mnw.paused)
        for (auto& pnt : scn.cp[slot]) {
            for (int l = 0; l < SCN_WAKE_LANE_DIM; ++l) {
                if (l != 1) {
                    pnt[l][0] += pnt[l][2] * mnw.prd;
                    pnt[l][1] += pnt[l][3] * mnw.prd;
                }
                pnt[l][6] += mnw.prd;
            }
        }
    // No OGL_setstate stands here, so the drawing state in force at the call applies.
    set_cone(100.0f);
    OGL_bindtex(145, 1);
    glBegin(GL_QUADS);
    if (pythag(con.view_xyz[0] - x, con.view_xyz[2] - z) < atm.vis_ter + 1000.0f) {
        // Lanes 0 and 2 use the same half of the picture, mirrored; the centre lane uses the other
        // half.
        const float s_of[3][2] = {{1.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 1.0f}};
        for (int l = 0; l < SCN_WAKE_LANE_DIM; ++l) {
            const float sA = s_of[l][0], sB = s_of[l][1];
            for (int n = 0; n < SCN_WAKE_PNT_DIM; ++n) {
                // The slot after the newest point holds the oldest one, so the strip must end at
                // base.
                if (n == base || !scn.connect[slot][n]) continue;
                const float* P = scn.cp[slot][n][l];
                const int m = intwrap(n + 1, 0, k_last_wake_pnt);
                const float* Q = scn.cp[slot][m][l];
                // Fades fast at first: at a quarter of L the strength is already 0.5, at L it is
                // 0. P's age colours the whole piece.
                OGL_setcolorINDEX(0, fltlim(1.0f - std::sqrt(fltmax2(P[6], 0.0f) / L), 0.0f, 1.0f));
                if (!in_cone(P[0], P[1]) && !in_cone(Q[0], Q[1])) continue;
                glTexCoord2f(sA, 0.0f);
                glVertex3f(P[0] - P[5], y, P[1] - P[4]);
                glTexCoord2f(sA, 1.0f);
                glVertex3f(Q[0] - Q[5], y, Q[1] - Q[4]);
                glTexCoord2f(sB, 1.0f);
                glVertex3f(Q[0] + Q[5], y, Q[1] + Q[4]);
                glTexCoord2f(sB, 0.0f);
                glVertex3f(P[0] + P[5], y, P[1] + P[4]);
            }
        }
    }
    glEnd();
}
