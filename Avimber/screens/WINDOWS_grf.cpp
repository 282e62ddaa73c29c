// The data-output graph (up to five items from the 20 Hz history, a 5 s
// window scrolled through it, a zoom and a read-off cursor) and the 3-D
// view of the region's terrain with the recorded flight path.
#include <GL/gl.h>

#include <cmath>

#include "KQ_BTN.h"
#include "KQ_DATAOUT.h"
#include "KQ_GRAPH.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WINDOWS.h"
#include "WINDOWS_out.h"

namespace {

// the plot area and the seconds it spans
constexpr float k_x_lo = 50.0f, k_x_hi = 970.0f, k_y_lo = 195.0f, k_y_hi = 692.0f, k_d_t = 5.0f;
// One colour per value index, used for both the curve and its number in the legend, which is how
// the two are matched.
constexpr int k_val_colour[8] = {89, 86, 66, 61, 92, 72, 81, 87};
const char* const k_grf_help = "This is the time index for the left-hand side of the graph.";

const char* grf_text(int n) { return n >= 0 && n < MNW_TEXT_DIM ? mnw.text[n] : ""; }

// -999 marks a value that was not recorded. The small tolerance makes the test independent of an
// exact float match.
bool present(float v) { return std::fabs(v + 999.0f) > 0.01f; }

}  // namespace

win_grf_state win_grf;
win_thr_state win_thr;

// Clearing alone would hide the curves and leave the zoom at 0, below its entry range of 1 to 999,
// so both are set afterwards.
void win_grf_reset()
{
    win_grf = {};
    win_grf.zoom = 1.0f;
    for (auto& slot : win_grf.show)
        for (int& v : slot) v = 1;
}

namespace {
// The constructor of this one object runs the reset at program start. It stands below win_grf
// because objects in one source file are initialised in order.
struct grf_first_use {
    grf_first_use() { win_grf_reset(); }
} g_grf_first_use;
}  // namespace

// The two functions are inverses: five seconds span 920 units, 184 to the second, so 2.5 s lies at
// x = 510.
float x_of_t(float t) { return interp(0.0f, k_x_lo, k_d_t, k_x_hi, t, 0); }
float t_of_x(float x) { return interp(k_x_lo, 0.0f, k_x_hi, k_d_t, x, 0); }

void manage_grf()
{
    win_grf_state& g = win_grf;
    // the frame and panel around the plot box's opaque middle (inside its
    // 30-unit borders), which covers theirs
    win_draw_around(68.0f, k_y_lo + 17.0f, mnw.win_dx - 62.0f, k_y_hi - 25.0f, [] {
        win_frame_and_panel();
    });
    BTN_frame2(5, 38, k_y_lo - 5.0f, mnw.win_dx - 78.0f, k_y_hi - k_y_lo + 10.0f, "");

    // the history's time span and each value's largest magnitude
    g.t_min = 9.9e9f;
    // The magnitudes start at 1, so the scale below never divides by zero, and a value that stays
    // within 1 is not blown up to full height.
    g.t_max = 0.0f;
    for (auto& slot : g.mag)
        for (float& m : slot) m = 1.0f;
    for (int s = 0; s < SET_GRF_DIM; ++s) {
        bool any = false;
        for (int k = 0; k < 5; ++k)
            for (int v = 0; v < 8; ++v) {
                const float val = set.grf_data[s][k][v];
                if (!present(val)) continue;
                any = true;
                g.mag[k][v] = fltmax2(g.mag[k][v], std::fabs(val));
            }
        // A sample without a single recorded value is left out, so its time cannot stretch the
        // span.
        if (!any) continue;
        g.t_min = fltmin2(g.t_min, set.grf_time[s]);
        g.t_max = fltmax2(g.t_max, set.grf_time[s]);
    }
    // The latest start that still fills the window: a history from 12 to 40 s gives 35. One
    // shorter than the window stays at its beginning.
    const float left_hi = fltmax2(g.t_min, g.t_max - k_d_t);

    // the mouse: the cursor over the plot, scrolling beside it
    if (mnw.my >= k_y_lo && mnw.my <= k_y_hi) {
        g.t_cursor = t_of_x(mnw.mx);
        // Holding the mouse beside the plot scrolls four seconds of history per second, with
        // mnw.prd as the frame's time step, and stops at either end.
        if (mnw.mx < k_x_lo) g.t_left = fltlim(g.t_left - 4.0f * mnw.prd, g.t_min, left_hi);
        if (mnw.mx > k_x_hi) g.t_left = fltlim(g.t_left + 4.0f * mnw.prd, g.t_min, left_hi);
    }
    BTN_float_range(66, 949, 115, &g.zoom, 3, 0, 1, 999, "zoom", k_grf_help);
    BTN_float_range(66, 939, 65, &g.t_left, 4, 1, g.t_min, left_hi, "time", k_grf_help);

    // the time axis
    BTN_frame1(3, 0.5f * (k_x_lo + k_x_hi), 172, k_x_hi - k_x_lo);
    BTN_frame1(3, 0.5f * (k_x_lo + k_x_hi), 157, k_x_hi - k_x_lo);
    for (int k = 0; k <= 5; ++k) OGL_number(62, x_of_t(float(k)) - 13.0f, 169, g.t_left + float(k), 4, 1, 0, 104);
    OGL_number(62, x_of_t(g.t_cursor) - 13.0f, 154, g.t_left + g.t_cursor, 4, 1, 0, 104);

    OGL_line(61, 1.0f, k_x_lo, k_y_hi, k_x_hi, k_y_hi);
    OGL_line(61, 1.0f, k_x_lo, 0.5f * (k_y_lo + k_y_hi), k_x_hi, 0.5f * (k_y_lo + k_y_hi));
    OGL_line(61, 1.0f, k_x_lo, k_y_lo, k_x_hi, k_y_lo);
    OGL_line(63, 1.0f, x_of_t(g.t_cursor), k_y_lo, x_of_t(g.t_cursor), k_y_hi);

    // the curves, inside the plot
    g.curves = 0;
    const float t_lo = g.t_left, t_hi = g.t_left + k_d_t;
    // Zoomed curves can run past the plot, so drawing is cut to its box until OGL_scissors_end;
    // the legend must come after that.
    OGL_scissors(k_x_lo, k_y_lo, k_x_hi - k_x_lo, k_y_hi - k_y_lo);
    for (int s = 0; s < SET_GRF_DIM; ++s) {
        // The history is a ring, so the last slot pairs with the first. Where the newest sample
        // meets the oldest, time runs backwards and the test below drops the pair, so no line
        // crosses the whole plot.
        const int n = (s + 1) % SET_GRF_DIM;
        const float t0 = set.grf_time[s], t1 = set.grf_time[n];
        if (t1 < t0 || t0 < t_lo || t0 > t_hi || t1 < t_lo || t1 > t_hi) continue;
        for (int k = 0; k < 5; ++k)
            for (int v = 0; v < 8; ++v) {
                if (!g.show[k][v]) continue;
                const float a = set.grf_data[s][k][v], b = set.grf_data[n][k][v];
                if (!present(a) || !present(b)) continue;
                // At zoom 1 the largest magnitude just reaches the edge of the plot. A value of 50
                // with a magnitude of 200 and a zoom of 2 gives 0.5, halfway from the middle line
                // to the top.
                const float scale = g.zoom / g.mag[k][v];
                OGL_line(k_val_colour[v], 1.0f, x_of_t(t0 - t_lo),
                         interp(-1.0f, k_y_lo + 2.0f, 1.0f, k_y_hi - 2.0f, a * scale, 1), x_of_t(t1 - t_lo),
                         interp(-1.0f, k_y_lo + 2.0f, 1.0f, k_y_hi - 2.0f, b * scale, 1));
                ++g.curves;
            }
    }
    OGL_scissors_end();

    // the legend: each graphed item's values at the cursor
    const float t_cur = g.t_left + g.t_cursor;
    // Finds the sample at or just before the cursor, the one whose successor is later. If there is
    // none, at stays -1 and the legend boxes are drawn without values.
    int at = -1;
    for (int s = 0; s < SET_GRF_DIM; ++s) {
        const int n = (s + 1) % SET_GRF_DIM;
        if (set.grf_time[s] <= t_cur && set.grf_time[n] > t_cur) {
            at = s;
            break;
        }
    }
    int slot = 0;
    for (int item = 0; item < 200 && slot < 5; ++item) {
        // Only graphed items advance the slot, so the slot matches the first index of the recorded
        // data, the magnitudes and the switches.
        if (!set.dat_to_graph[item]) continue;
        const float x = 56.0f + 175.0f * float(slot);
        BTN_frame2(5, x - 8.0f, 49, 128, 92, "");
        out_label(3, item, int(x));
        if (at >= 0)
            for (int v = 0; v < 8; ++v) {
                const float val = set.grf_data[at][slot][v];
                if (!present(val)) continue;
                const float y = 54.0f + 70.0f - 10.0f * float(v);
                // Even values have their switch left of the box and odd ones right, as the rows
                // are only 10 units apart. The curves are already drawn, so a change shows in the
                // next frame.
                BTN_boolean(v % 2 == 0 ? x - 20.0f : x + 135.0f, y - 2.0f, &g.show[slot][v], "", "");
                OGL_number(k_val_colour[v], x + 42.0f, y, val, 5, dec_needed(val), 1, 104);
            }
        ++slot;
    }
}

// ---------------------------------------------------------------- flight-path view (screen 25)

namespace {

// Gives the short way round: from 350 to 10 degrees the difference of -340 becomes +20.
float wrap_pi(float a) { return fltwrap(a, -float(M_PI), float(M_PI)); }

// One damped spring toward an offset.
void spring(float off, float* value, float* rate)
{
    *rate += (10.0f * off - 5.0f * *rate - *rate) * mnw.prd;
    *value += *rate * mnw.prd;
}

}  // namespace

void manage_thr()
{
    win_thr_state& c = win_thr;
    // the frames around the sky, which covers their middles
    const float x1 = 45.0f, y1 = 57.0f, x2 = mnw.win_dx - 40.0f, y2 = mnw.win_dy - 67.0f;
    win_draw_around(x1, y1, x2, y2, [] {
        win_frame_and_panel();
        BTN_frame2(5, 38, 48, mnw.win_dx - 76.0f, mnw.win_dy - 113.0f, "");
    });

    // the sky behind, dimmed by the light of the hour
    const float light = fltlim(1.0f - scn.lite_rat_on, 0.1f, 1.0f);
    const float sky[2][3] = {{0.45f, 0.62f, 0.85f}, {0.78f, 0.60f, 0.45f}};
    const int pl = mnw.planet == 1 ? 1 : 0;
    OGL_setstate(0, 0, 0, 0, 0, 0, 0);
    // The light has a floor of 0.1, so the sky keeps some colour at night.
    OGL_setcolorRGBA(sky[pl][0] * light, sky[pl][1] * light, sky[pl][2] * light, 1.0f, 0);
    // clockwise, the frame's front face
    glBegin(GL_QUADS);
    // Raw vertices need the screen's own position added, which the box coordinates leave out.
    glVertex2f(x1 + mnw.win_x, y1 + mnw.win_y);
    glVertex2f(x1 + mnw.win_x, y2 + mnw.win_y);
    glVertex2f(x2 + mnw.win_x, y2 + mnw.win_y);
    glVertex2f(x2 + mnw.win_x, y1 + mnw.win_y);
    glEnd();

    // new camera aims every 10 s
    if (mnw.puff01) {
        // Only the targets jump here; the springs below carry the camera toward them over the
        // following frames.
        con.circ_the_rad = fltrand(5.0f, 30.0f) * con.degtorad;
        con.circ_psi_rad = fltrand(0.0f, 360.0f) * con.degtorad;
        scn.win_zoom = 1.0f;
    }
    spring(wrap_pi(con.circ_the_rad - c.the), &c.the, &c.the_v);
    spring(wrap_pi(con.circ_psi_rad - c.psi), &c.psi, &c.psi_v);
    spring(scn.win_zoom - c.dis, &c.dis, &c.dis_v);
    // A spring can overshoot its target, so the pitch is held within a quarter turn up or down.
    c.the = fltlim(c.the, -0.5f * float(M_PI), 0.5f * float(M_PI));
    c.psi = fltwrap(c.psi, 0.0f, 2.0f * float(M_PI));

    // the region's extent and the point looked at
    const int imax = intlim(regn_imax[pl], 1, REGN_I_DIM - 1), jmax = intlim(regn_jmax[pl], 1, REGN_J_DIM - 1);
    const float* ctr = planexyz[imax / 2][jmax / 2];
    const float dx = std::fabs(planexyz[imax][0][0] - planexyz[0][0][0]);
    const float dz = std::fabs(planexyz[0][jmax][2] - planexyz[0][0][2]);
    // The lower limit of 2000 keeps the far plane beyond the near one, set to 1000 below, even for
    // a tiny region.
    const float far_clip = fltmax2(1.75f * pythag(dx, dz), 2000.0f);
    const float d = c.dis;
    // The distance also slides the point looked at: 0 is the aircraft, 1 is 4000 above the middle
    // of the region's grid.
    const float look[3] = {flt[0].x + d * (ctr[0] - flt[0].x), flt[0].y + d * (ctr[1] + 4000.0f - flt[0].y),
                           flt[0].z + d * (ctr[2] - flt[0].z)};

    OGL_viewport(3, -7.0f / 9.0f, -7.0f / 9.0f, 7.0f / 9.0f, 7.0f / 9.0f, x1 + mnw.win_x, y1 + mnw.win_y,
                 x2 + mnw.win_x, y2 + mnw.win_y, 1000.0f, far_clip, 1.0f);
    // glClear leaves the depth buffer alone while depth writing is off, so this has to come first.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    const float fog[2][4] = {{0.6f, 0.7f, 0.85f, 1.0f}, {0.8f, 0.65f, 0.5f, 1.0f}};
    glFogfv(GL_FOG_COLOR, fog[pl]);
    glFogf(GL_FOG_START, 0.2f * far_clip);
    glFogf(GL_FOG_END, far_clip);
    const float amb[4] = {0.4f, 0.4f, 0.4f, 1.0f}, dif[4] = {0.6f, 0.6f, 0.6f, 1.0f};
    const float pos[4] = {-0.55f, 0.55f, -0.55f, 0.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    // OpenGL fixes the light's direction with the matrix in force at this call. Given before the
    // camera's turns, it stays put relative to the viewer.
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    OGL_setstate(2, 0, 4, 0, 0, 10, 12);

    // Applied to the terrain from the last call to the first: the point looked at moves to the
    // origin, the scene turns about it, and then it is pushed away from the eye.
    glTranslatef(0.0f, 0.0f, -0.75f * dz * d);
    glRotatef(c.the / con.degtorad, 1.0f, 0.0f, 0.0f);
    glRotatef(c.psi / con.degtorad, 0.0f, 1.0f, 0.0f);
    glTranslatef(-look[0], -look[1], -look[2]);
    terrain_grid_2d_3d(planexyz, 0, 0, imax, jmax, imax / 2, jmax / 2, 3, -999.0f, 0);

    // the recorded path
    OGL_setstate(2, 0, 0, 0, 0, 10, 12);
    OGL_setcolorINDEX(74, 1.0f);
    c.segments = 0;
    glBegin(GL_LINES);
    for (int s = 0; s + 1 < PAT_SNAP_DIM; ++s) {
        const snap_struct& a = pat.snap[s];
        const snap_struct& b = pat.snap[s + 1];
        // A snapshot without a time counts as empty, and a segment needs both of its ends, so no
        // line runs to an unused slot.
        if (!(a.net_time > 0.01f && b.net_time > 0.01f)) continue;
        glVertex3f(a.pln_loc[0], a.pln_loc[1], a.pln_loc[2]);
        glVertex3f(b.pln_loc[0], b.pln_loc[1], b.pln_loc[2]);
        ++c.segments;
    }
    glEnd();

    OGL_setstate(0, 0, 0, 0, 0, 0, 0);
    // The flat screen projection has to be back before the text, whose position is in screen
    // units.
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    OGL_string(66, 60, 76, grf_text(288), 9999.0f, 104);
}
