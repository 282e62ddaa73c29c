// Small 3-D drawings of the scene frame after the weapons: the recorded
// flight path of the replay ring, the tow or winch cable, the sling and its
// load as a textured box, and the refuelling line to aircraft 1. While the
// two refuelling points are within 5 m the user's tanks fill, every drawn
// frame (also while paused).
#include <GL/gl.h>

#include <cmath>

#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"

namespace {

void flight_path()
{
    OGL_setstate(2, 0, 5, 7, 9, 10, 12);
    glBegin(GL_LINES);
    int last = -1;
    for (int i = 0; i < PAT_SNAP_DIM - 1; ++i) {
        const snap_struct& a = pat.snap[i];
        const snap_struct& b = pat.snap[i + 1];
        if (!(a.net_time > 0.01f && b.net_time > 0.01f)) continue;
        const int col = i % 3 == 0 ? 21 : 17;
        if (col != last) OGL_setcolorINDEX(col, 1.0f);
        last = col;
        OGL_3dline(a.pln_loc[0], a.pln_loc[1], a.pln_loc[2], b.pln_loc[0], b.pln_loc[1], b.pln_loc[2]);
    }
    glEnd();
}

bool load_hangs() { return pln[0].jett_is_slung && flt[0].m_jettison > 0.0f; }

void cables()
{
    const bool tow = set.tow_ready || set.tow_on || set.winch_ready || set.winch_on;
    const bool sling = load_hangs();
    if (!tow && !sling) return;
    OGL_setstate(2, 0, 5, 7, 9, 10, 12);
    OGL_setcolorINDEX(24, 1.0f);
    glBegin(GL_LINES);
    if (tow) OGL_3dline(env.tow_hook[0], env.tow_hook[1], env.tow_hook[2], env.tow_anchor[0], env.tow_anchor[1],
                        env.tow_anchor[2]);
    if (sling) OGL_3dline(env.load_hook[0], env.load_hook[1], env.load_hook[2], env.load_pos[0], env.load_pos[1],
                          env.load_pos[2]);
    glEnd();
}

void slung_load()
{
    if (!load_hangs()) return;
    const float s = 0.5f * flt[0].jett_size;
    const float* c = env.load_pos;
    float p[8][3] = {{-s, -s, s}, {-s, -s, -s}, {s, -s, -s}, {s, -s, s},
                     {-s, s, s},  {-s, s, -s},  {s, s, -s},  {s, s, s}};
    for (auto& v : p)
        for (int k = 0; k < 3; ++k) v[k] += c[k];
    static const int faces[6][4] = {{3, 2, 1, 0}, {4, 5, 6, 7}, {0, 4, 7, 3}, {1, 5, 4, 0}, {2, 6, 5, 1}, {3, 7, 6, 2}};
    OGL_setstate(2, 1, 4, 7, 9, 10, 12);
    OGL_bindtex(128, 1);
    glBegin(GL_QUADS);
    for (const auto& q : faces) OGL_3dquad_st(p[q[0]], p[q[1]], p[q[2]], p[q[3]], 0.0f, 0.5f, 0.25f, 1.0f);
    glEnd();
}

// Aircraft a's refuelling point in local world metres.
void refuel_point(int a, float out[3])
{
    float dx, dy, dz;
    lcl_to_wrl(pln[a].refuel_X, pln[a].refuel_Y, pln[a].refuel_Z, &dx, &dy, &dz, a);
    out[0] = flt[a].x + dx;
    out[1] = flt[a].y + dy;
    out[2] = flt[a].z + dz;
}

void refuelling()
{
    if (!pln[0].has_refuel || !pln[1].has_refuel) return;
    float p0[3], p1[3];
    refuel_point(0, p0);
    refuel_point(1, p1);
    const float len = pythag(p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]);
    if (len < 250.0f) {
        OGL_setstate(2, 0, 4, 7, 8, 10, 12);
        OGL_setcolorINDEX(24, 0.25f);
        glBegin(GL_LINES);
        OGL_3dline(p0[0], p0[1], p0[2], p1[0], p1[1], p1[2]);
        glEnd();
    }
    if (len < 5.0f) {
        // the tanks fill by a step in every frame drawn (also while paused),
        // not in a frame that keeps its picture
        // 7370 lb per minute, in kg per second
        static const float fuel_rate = 7370.0f * con.lbstokgs / 60.0f;
        const acft_struct& a = pln[0];
        const int tanks = intmin2(a.num_tanks, FLT_TANK_DIM);
        for (int t = 0; t < tanks; ++t)
            flt[0].m_fuel[t] = fltlim(flt[0].m_fuel[t] + fuel_rate / float(a.num_tanks) * mnw.prd, 0.0f,
                                      a.m_fuel_tot * a.tank_rat[t]);
    }
}

}  // namespace

void plot_path_tow_refuel()
{
    if (set.show_path) flight_path();
    cables();
    slung_load();
    refuelling();
}
