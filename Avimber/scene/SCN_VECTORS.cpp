// Linear features of the loaded region drawn in the scene: rivers on the
// animated water with a riverbank mask, roads, trails and railroads lying on
// the terrain (over water as bridges), power lines with sagging wires, the
// highway cars that shuttle along the road chains, and the taxi lines.
#include "SCN_VECTORS.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <cmath>
#include <initializer_list>
#include <cstdint>

#include "KQ_GRAPH.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "KQ_VIEW_CONE.h"
#include "Kq_MNW.h"
#include "SCN_CARS.h"

// Draws the region's line features from node tables in immediate-mode GL. A river, road or taxi
// node holds two edge points in slots 0..2 and 3..5 and a flag in slot 8; neighbouring rows form a
// chain until a flag, the range test or the table's end breaks it. plot_vectors1 runs the rivers
// before the roads, because the rivers leave a polygon offset on that vectors_roads draws with and
// then clears; power lines and cars follow. plot_vectors2 draws the taxi lines by itself. The
// phase below lasts between frames and picks the water picture.
float vectors_phase = 0.0f;

namespace {

constexpr float k_d2r = float(kq_pi / 180.0);
constexpr float close_dis_sqr = 750.0f * 750.0f;  // near mode of the roads, m²
constexpr int k_deck_surface = 110;

// power-tower shape, m, from the tower's foot
constexpr float w1 = 18.0f, w2 = 8.0f, w3 = 22.0f, d = -10.0f, h = 60.0f;

// The highest node index of a table to walk: the counter, bounded by the
// table's size.
int walk_max(int counter, int dim) { return counter < dim ? counter : dim - 1; }

// The node after p, or nullptr past the table's counter: a chain end.
float* next_node(float (*tbl)[GEO_REC_LEN], int p, int max)
{
    return p + 1 <= max ? tbl[p + 1] : nullptr;
}

void vertex_st(const float* p, float s, float t)
{
    glTexCoord2f(s, t);
    glVertex3fv(p);
}

// Texture coordinates on both units (the first only when the driver lacks
// multitexture).
void multi_st(float s1, float t1, float s2, float t2)
{
    if (arb::glMultiTexCoord2fARB) {
        arb::glMultiTexCoord2fARB(GL_TEXTURE0_ARB, s1, t1);
        arb::glMultiTexCoord2fARB(GL_TEXTURE1_ARB, s2, t2);
    } else {
        glTexCoord2f(s1, t1);
    }
}

// Lets a primitive of the wanted kind run on from node to node: 1 is separate quads, 2 a quad
// strip. A change of kind first finishes the old one at p, so a strip still reaches that node.
void open_prim(int* mode, int want, float* p, float reps)
{
    if (*mode == want) return;
    util_finish_strip(mode, p, reps);
    glBegin(want == 1 ? GL_QUADS : GL_QUAD_STRIP);
    *mode = want;
}

// ---------------------------------------------------------------- rivers

}  // namespace

void vectors_rivers()
{
    set_cone(750.0f);
    OGL_setstate(2, 2, 5, 7, 8, 10, 12);
    OGL_setcolorRGBA(con.rgb_water[0], con.rgb_water[1], con.rgb_water[2], 1.0f, 1);
    OGL_poly_offset(2);
    if (arb::glActiveTextureARB) {
        arb::glActiveTextureARB(GL_TEXTURE1_ARB);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        arb::glActiveTextureARB(GL_TEXTURE0_ARB);
    }
    // The phase grows by 0.5 per second and wraps at 1, so the water repeats every 2 s; a frame of
    // 0.02 s adds 0.01.
    vectors_phase = fltwrap(vectors_phase + 0.5f * mnw.prd, 0.0f, 1.0f);
    // One of the 16 pictures 169..184 is bound: phase 0.4 gives 15 * 0.4 = 6, so 175.
    OGL_bindtex(169 + intround(15.0f * vectors_phase), 1);
    OGL_bindtex(193, 2);

    bool open = false;
    const int max = walk_max(mnw.river_max, GEO_RIVERS_DIM);
    for (int p = 0; p <= max; ++p) {
        float* n = geo_rivers[p];
        if (n[8] > 0.0f && in_cone(n[0], n[2])) {
            if (!open) {
                glBegin(GL_QUAD_STRIP);
                open = true;
            }
            float st[2];
            ret_water_st(n[3], n[5], st);
            // On the second unit t goes from 0 at this bank to 1 at the other, which lays the mask
            // across the river.
            multi_st(st[0], st[1], n[7], 0.0f);
            glVertex3f(n[3], n[4], n[5]);
            ret_water_st(n[0], n[2], st);
            multi_st(st[0], st[1], n[7], 1.0f);
            glVertex3f(n[0], n[1], n[2]);
        } else if (open) {
            glEnd();
            open = false;
        }
    }
    if (open) glEnd();
}

// ---------------------------------------------------------------- roads

namespace {

// Walks one table and draws the stretches between its nodes. Mode and depth state live in the
// caller and carry over to the next table; mode must be 0 at the end, because the next call binds
// a texture at once and GL allows no bind between glBegin and glEnd.
void draw_road_kind(float (*tbl)[GEO_REC_LEN], int counter, int dim, int drylan_tex, int bridge_tex, int* mode,
                    int* depth_testing)
{
    float reps = 0.0f;
    OGL_bindtex(drylan_tex, 1);
    int bridge_tex_bound = 0;
    const int max = walk_max(counter, dim);
    float* last = nullptr;
    for (int i = 0; i <= max; ++i) {
        float* p = tbl[i];
        float* q = next_node(tbl, i, max);
        last = p;
        // A closing flag, a node outside the cone or the last row ends the chain. The finishing
        // pair is taken from p itself, so the stretch from the node before is still drawn up to p.
        if (p[8] <= 0.0f || !in_cone(p[0], p[2]) || !q) {
            // a node past the counter ends the chain as a closing node would
            if (*mode) {
                util_finish_strip(mode, p, reps);
                reps = 0.0f;
            }
            continue;
        }
        const bool is_bridge = p[8] > 1.0f;
        const float dx = p[0] - flt[0].x, dz = p[2] - flt[0].z;
        // Near mode is measured from aircraft 0 and needs a flag of exactly 1, so bridges stay
        // out. A node 600 m and 400 m away on the two axes gives 520000, under 562500, and is
        // near.
        const int is_close = (dx * dx + dz * dz < close_dis_sqr && p[8] == 1.0f) ? 1 : 0;
        if (is_bridge && !bridge_tex_bound) {
            util_finish_strip(mode, p, reps);
            OGL_bindtex(bridge_tex, 1);
            bridge_tex_bound = 1;
        } else if (!is_bridge && bridge_tex_bound) {
            util_finish_strip(mode, p, reps);
            OGL_bindtex(drylan_tex, 1);
            bridge_tex_bound = 0;
        }
        // The two flags are equal just when the state has to change: near (1) while testing is on
        // (1), or far (0) while it is off (0).
        if (is_close == *depth_testing) {
            util_finish_strip(mode, p, reps);
            if (is_close) {
                OGL_setstate(2, 1, 4, 7, 8, 11, 13);
                *depth_testing = 0;
            } else {
                OGL_setstate(2, 1, 4, 7, 8, 10, 12);
                *depth_testing = 1;
            }
        }
        if (is_bridge) {
            open_prim(mode, 1, p, reps);
            const float t1 = reps, t2 = reps + p[7];
            glNormal3f(p[9], p[10], p[11]);
            vertex_st(p, 0.25f, t1);
            vertex_st(q, 0.25f, t2);
            vertex_st(q + 3, 0.75f, t2);
            vertex_st(p + 3, 0.75f, t1);
            float pl[3] = {p[0], p[1] - 3.0f, p[2]}, ql[3] = {q[0], q[1] - 3.0f, q[2]};
            float pr[3] = {p[3], p[4] - 3.0f, p[5]}, qr[3] = {q[3], q[4] - 3.0f, q[5]};
            OGL_3dquad_st(pl, ql, q, p, 0.0f, t1, 0.25f, t2);
            OGL_3dquad_st(p + 3, q + 3, qr, pr, 0.75f, t1, 1.0f, t2);
        } else {
            open_prim(mode, 2, p, reps);
            glNormal3f(p[9], p[10], p[11]);
            // Only the near pair goes out here; the far edge comes from the next node or from
            // util_finish_strip, which must keep the same order of the two points or the quad
            // would twist.
            vertex_st(p + 3, 1.0f, reps);
            vertex_st(p, 0.0f, reps);
        }
        reps += p[7];
        if (is_close) {
            const float x = flt[0].x, z = flt[0].z;
            if (inside_cw_reg(p[0], p[2], q[0], q[2], x, z, 0.0f) && inside_cw_reg(q[0], q[2], q[3], q[5], x, z, 0.0f) &&
                inside_cw_reg(q[3], q[5], p[3], p[5], x, z, 0.0f) && inside_cw_reg(p[3], p[5], p[0], p[2], x, z, 0.0f))
                env.surf_type = k_deck_surface;
        }
    }
    if (*mode && last) util_finish_strip(mode, last, reps);
}

}  // namespace

void vectors_roads()
{
    set_cone(750.0f);  // as the rivers left it, for a call on its own
    OGL_setstate(2, 1, 4, 7, 8, 10, 13);
    int depth_testing = 1, mode = 0;
    draw_road_kind(geo_roads, mnw.road_max, GEO_ROADS_DIM, 186, 187, &mode, &depth_testing);
    draw_road_kind(geo_trails, mnw.trail_max, GEO_TRAILS_DIM, 188, 189, &mode, &depth_testing);
    draw_road_kind(geo_railroads, mnw.railroad_max, GEO_RAILROADS_DIM, 190, 191, &mode, &depth_testing);
    OGL_poly_offset(0);
}

// ---------------------------------------------------------------- power lines

namespace {

// One beam of square section t between (a1, b1) and (a2, b2) of the tower
// frame (x across, y up); a crossarm has its section up and along.
void beam(float a1, float b1, float a2, float b2, float t, bool arm)
{
    // t is the half width, as the section runs from -t to +t. v[c][e] is corner c at end e, and
    // only the four long faces are drawn, not the ends.
    if (!arm) {
        float v[4][2][3] = {{{a1 - t, b1, t}, {a2 - t, b2, t}}, {{a1 - t, b1, -t}, {a2 - t, b2, -t}},
                            {{a1 + t, b1, -t}, {a2 + t, b2, -t}}, {{a1 + t, b1, t}, {a2 + t, b2, t}}};
        // faces +z, -x, -z, +x
        util_power_quad(v[3][0], v[3][1], v[0][1], v[0][0], 0, 0, 1);
        util_power_quad(v[0][0], v[0][1], v[1][1], v[1][0], -1, 0, 0);
        util_power_quad(v[1][0], v[1][1], v[2][1], v[2][0], 0, 0, -1);
        util_power_quad(v[2][0], v[2][1], v[3][1], v[3][0], 1, 0, 0);
    } else {
        float v[4][2][3] = {{{a1, b1 + t, t}, {a2, b2 + t, t}}, {{a1, b1 + t, -t}, {a2, b2 + t, -t}},
                            {{a1, b1 - t, -t}, {a2, b2 - t, -t}}, {{a1, b1 - t, t}, {a2, b2 - t, t}}};
        // faces +z, +y, -z, -y
        util_power_quad(v[3][0], v[0][0], v[0][1], v[3][1], 0, 0, 1);
        util_power_quad(v[0][0], v[1][0], v[1][1], v[0][1], 0, 1, 0);
        util_power_quad(v[1][0], v[2][0], v[2][1], v[1][1], 0, 0, -1);
        util_power_quad(v[2][0], v[3][0], v[3][1], v[2][1], 0, -1, 0);
    }
}

}  // namespace

void vectors_power_lines()
{
    const float max_dis_pwr_towr = 8.0f * con.nmtomtrs, max_dis_pwr_line = 2.0f * con.nmtomtrs;
    set_cone(1000.0f);
    OGL_setstate(2, 1, 4, 7, 8, 10, 12);
    OGL_bindtex(128, 1);
    const float ex = con.view_xyz[0], ez = con.view_xyz[2];
    const int max = walk_max(mnw.powerline_max, GEO_POWERLINES_DIM);
    for (int i = 0; i <= max; ++i) {
        const float* n = geo_powerlines[i];
        const float x = n[0], y = n[1], z = n[2];
        if (n[8] == 0.0f) continue;  // entries never filled
        if (!(x > ex - max_dis_pwr_towr && x < ex + max_dis_pwr_towr && z > ez - max_dis_pwr_towr &&
              z < ez + max_dis_pwr_towr && in_cone(x, z)))
            continue;
        const float dis = std::sqrt((x - ex) * (x - ex) + (z - ez) * (z - ez));
        float dis_rat = fltlim(interp(0.0f, 1.0f, max_dis_pwr_towr, 0.0f, dis, 1), 0.0f, 1.0f);
        const float alpha = dis_rat * dis_rat;
        OGL_setcolorINDEX(0, alpha);
        // Towers thicken as they fade: at 4 nautical miles the ratio is 0.5, alpha 0.25 and t
        // 2.375 m, against 0.5 m at the eye.
        const float t = (1.0f - alpha) * 2.5f + 0.5f;
        glPushMatrix();
        glTranslatef(x, y, z);
        // The turn about the downward axis sends the tower's x axis to (cos, 0, sin) in the world;
        // the wire ends below use the same formula, so they meet the crossarm.
        glRotatef(n[11], 0.0f, -1.0f, 0.0f);
        glBegin(GL_QUADS);
        beam(-w1, d, -w2, h, t, false);
        beam(w1, d, w2, h, t, false);
        beam(-w3, h, w3, h, t, true);
        beam(-w1, d, w2, h, t, false);
        beam(w1, d, -w2, h, t, false);
        glEnd();
        glPopMatrix();

        // A row with a negative flag still gets its tower but no wires onward, so it ends a line.
        if (n[8] > 0.0f && i + 1 <= max && x > ex - max_dis_pwr_line && x < ex + max_dis_pwr_line &&
            z > ez - max_dis_pwr_line && z < ez + max_dis_pwr_line) {
            dis_rat = fltlim(interp(0.0f, 1.0f, max_dis_pwr_line, 0.0f, dis, 1), 0.0f, 1.0f);
            OGL_setcolorINDEX(24, 0.3f * dis_rat * dis_rat);
            const float* m = geo_powerlines[i + 1];
            const float ci = std::cos(n[11] * k_d2r), si = std::sin(n[11] * k_d2r);
            const float cj = std::cos(m[11] * k_d2r), sj = std::sin(m[11] * k_d2r);
            for (float f : {-1.0f, -0.7f, 0.7f, 1.0f}) {
                const float sx = x + f * w3 * ci, sz = z + f * w3 * si;
                const float fx = m[0] + f * w3 * cj, fz = m[2] + f * w3 * sj;
                glBegin(GL_LINE_STRIP);
                for (int k = 0; k <= 20; ++k) {
                    const float rat = 0.05f * float(k);
                    // sag goes from -1 to 1 along the span, so its square lifts the wire to 60 m
                    // at both towers and lets it drop to 36 m midway, whatever the span's length.
                    const float sag = 2.0f * rat - 1.0f;
                    glVertex3f(sx + (fx - sx) * rat, y + (m[1] - y) * rat + h * (0.6f + 0.4f * sag * sag),
                               sz + (fz - sz) * rat);
                }
                glEnd();
            }
        }
    }
}

// ---------------------------------------------------------------- shared steps

void util_finish_strip(int* mode, float* geo_this, float reps)
{
    if (*mode == 2) {
        vertex_st(geo_this + 3, 1.0f, reps);
        vertex_st(geo_this, 0.0f, reps);
    }
    if (*mode == 1 || *mode == 2) {
        glEnd();
        *mode = 0;
    }
}

void util_power_quad(float* xyz1, float* xyz2, float* xyz3, float* xyz4, float nx, float ny, float nz)
{
    glNormal3f(nx, ny, nz);
    vertex_st(xyz1, 0.0f, 0.5f);
    vertex_st(xyz2, 0.0f, 1.0f);
    vertex_st(xyz3, 0.25f, 1.0f);
    vertex_st(xyz4, 0.25f, 0.5f);
}

// ---------------------------------------------------------------- highway cars

int vectors_car_max(int road_max)
{
    // The product needs 64 bits: 53688 times 40000 no longer fits in 32. A counter of 3000 gives
    // 2000 - 1 = 1999 slots, and a counter below 2 goes negative and gives none.
    const int64_t m = int64_t(road_max) * 40000 / 60000 - 1;
    if (m < 0) return 0;
    return m > SCN_HWAY_CAR_DIM ? SCN_HWAY_CAR_DIM : int(m);
}

void vectors_hway_cars()
{
    set_cone(500.0f);
    // 65 statute miles an hour over this frame, scaled into the units of slot 7. That is about 0.4
    // per second, so a stretch of 4 takes some 10 s when dir is 1.
    const float car_v = con.nmtomtrs * con.sm_to_nm * 65.0f / 3600.0f * mnw.prd * 0.01389f;
    const int car_max = vectors_car_max(mnw.road_max);
    const int max = walk_max(mnw.road_max, GEO_ROADS_DIM);
    for (int k = 0; k < car_max; ++k) {
        int seg = scn.hway_car_seg[k];
        if (seg < 0) continue;
        if (seg > max) {  // a slot left from a larger table: out of use
            scn.hway_car_seg[k] = -999;
            continue;
        }
        float dir = scn.hway_car_dir[k], s = scn.hway_car_s[k];
        const float* a = geo_roads[seg];
        // On the last row b is a itself, so the car stays at the node instead of reading past the
        // counter.
        const float* b = next_node(geo_roads, seg, max) ? geo_roads[seg + 1] : a;
        const float dx = a[0] - con.view_xyz[0], dz = a[2] - con.view_xyz[2];
        if (dx * dx + dz * dz < scn.sqr_max_dis_moving && in_cone(a[0], a[2])) {
            const int road_hdng_int = int(fltlim(a[6], 0.0f, 360.0f));
            float psi, lat;
            // The sign of dir is the way along the chain and its size a speed factor. Slower cars
            // take 8.5 and 27.5, the lanes further from the middle at 18; full speed takes 11.7
            // and 24.3.
            if (dir < 0.0f) {
                psi = a[6] + 180.0f;
                lat = dir > -1.0f ? 8.5f : 11.7f;
            } else {
                psi = a[6];
                lat = dir < 1.0f ? 27.5f : 24.3f;
            }
            const float x = a[0] + (b[0] - a[0]) * s + lat * lookup_cos[road_hdng_int];
            const float y = a[1] + (b[1] - a[1]) * s;
            const float z = a[2] + (b[2] - a[2]) * s + lat * lookup_sin[road_hdng_int];
            car_spawn(k, x, y, z, psi, 1);
        }
        // Keeps the division below from dividing by zero. Each slot in use moves, also when its
        // car was too far off to be spawned.
        const float len = a[7] != 0.0f ? a[7] : 1.0f;
        s += car_v * dir / len;
        if (s > 1.0f) {
            // The next row is entered only while its flag is positive. Otherwise the car turns
            // round at the end point, and the new sign of dir puts it on the other side of the
            // road next frame.
            if (seg + 1 <= max && geo_roads[seg + 1][8] > 0.0f) {
                seg += 1;
                s = 0.0f;
            } else {
                dir = -dir;
                s = 1.0f;
            }
        } else if (s < 0.0f) {
            if (seg > 0 && geo_roads[seg - 1][8] > 0.0f) {
                seg -= 1;
                s = 1.0f;
            } else {
                dir = -dir;
                s = 0.0f;
            }
        }
        scn.hway_car_seg[k] = seg;
        scn.hway_car_dir[k] = dir;
        scn.hway_car_s[k] = s;
    }
}

// ---------------------------------------------------------------- the layers

void plot_vectors1()
{
    // Hook 6 can hold back rivers and roads by returning 0, and is not called when roads are off.
    // Hook 7 is called either way and its answer is not used.
    if (set.draw_roads && ZQPDoDrawingHook(6) != 0) {
        vectors_rivers();
        vectors_roads();
    }
    ZQPDoDrawingHook(7);
    if (set.draw_roads) {
        vectors_power_lines();
        if (set.draw_cars) vectors_hway_cars();
    }
}

void plot_vectors2()
{
    if (!set.draw_taxilines) return;
    OGL_setstate(2, 1, 4, 7, 8, 11, 13);
    OGL_poly_offset(3);
    OGL_bindtex(192, 1);
    OGL_setcolorRGBA(1.0f, 1.0f, 1.0f, 0.4f, 0);
    glNormal3f(0.0f, 1.0f, 0.0f);
    const float lo_x = con.view_xyz[0] - 4000.0f, hi_x = con.view_xyz[0] + 4000.0f;
    const float lo_z = con.view_xyz[2] - 4000.0f, hi_z = con.view_xyz[2] + 4000.0f;
    float reps = 0.0f;
    glBegin(GL_QUAD_STRIP);
    bool in_strip = true;
    const int max = walk_max(mnw.taxiline_max, GEO_TAXILINES_DIM);
    for (int i = 0; i <= max; ++i) {
        float* n = geo_taxilines[i];
        // Here a flag of 0 marks an empty row, while -999 is still a real node: its pair is
        // emitted first and then the strip ends.
        if (n[8] != 0.0f && fltrange(n[0], lo_x, hi_x) && fltrange(n[2], lo_z, hi_z)) {
            if (!in_strip) {
                glBegin(GL_QUAD_STRIP);
                in_strip = true;
            }
            vertex_st(n + 3, 0.0f, reps);
            vertex_st(n, 1.0f, reps);
            reps += n[7];
            if (n[8] == -999.0f) {
                glEnd();
                in_strip = false;
            }
        } else if (in_strip) {
            glEnd();
            in_strip = false;
        }
    }
    if (in_strip) glEnd();
    OGL_poly_offset(0);
}
