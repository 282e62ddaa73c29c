// Frameforge's body shape editor: the fuselage, nacelles and other bodies
// (screens 220 to 230) and the weapon's body (603). Each body is a ring of
// points at each station; the numeric editor shows every station's section
// in a cell of its own, the drawing editor the whole body from above, the
// side and below. Both keep every section symmetric about the centre line.
#include "PLN_SCREENS.h"
#include "PLN_SCREENS_parts.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_BITMAP.h"
#include "KQ_BTN.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"
#include "PLN_PROCS.h"

namespace frameforge {
// The point picked in each station of the numeric editor; twelve entries cover the longest body
// pln_body_of gives. All body screens share them, so station_cell limits an entry before using it:
// point 8 is valid with 18 points, but with 10 it drops to 4.
int32_t r_use[12] = {};
// The drawing editor's picked view, station and point. View 0 means nothing has been picked yet.
// The values outlive a change of screen, so a station from a twelve-station body can exceed the
// eight of screen 230 and must be limited or tested before use.
int32_t v_sel = 0, s_sel = 0, r_sel = 0;
}

namespace {

// An index outside the text table gives an empty label rather than a read past the array.
const char* text_of(int32_t n) { return n >= 0 && n < MNW_TEXT_DIM ? mnw.text[n] : ""; }

constexpr float k_plot_x1 = 48.0f, k_plot_x2 = 973.0f, k_plot_dy = 95.0f;
constexpr float k_view_y[4] = {0.0f, 592.0f, 372.0f, 152.0f};

const char* const k_body_help =
    "The fuselages and other bodies in Avimber contribute drag, and even some lift and sideforce, based on their "
    "frontal, side, and top areas. They also change the moments of inertia of the craft by distributing the "
    "aircraft's mass across the surface of the fuselage, wings, stabilizers, and other bodies. Like every part on the "
    "plane in Avimber, they have aerodynamic as well as visual consequences.";

bool inside(float x1, float y1, float x2, float y2) { return fltbox(mnw.mx, mnw.my, x1, y1, x2, y2) != 0; }

// Every point's mirror on the left: point P - 1 - r is point r with x
// negated; the top and bottom points keep to the centre line.
void mirror_station(int32_t p, int32_t s, int32_t P)
{
    acft_struct& a = pln[0];
    // Zeroed before the loop copies them, so that their partners on the left come out on the
    // centre line too. With P = 18 these are points 0 and 8, with partners 17 and 9.
    a.body_X[p][s][0] = 0.0f;
    a.body_X[p][s][P / 2 - 1] = 0.0f;
    for (int32_t r = 0; r < P / 2; ++r) {
        a.body_X[p][s][P - 1 - r] = -a.body_X[p][s][r];
        a.body_Y[p][s][P - 1 - r] = a.body_Y[p][s][r];
        a.body_Z[p][s][P - 1 - r] = a.body_Z[p][s][r];
    }
}

// The mode switch: the screen reopens in its other mode, at its other size.
bool mode_switch(int32_t p, float x, float y, int32_t label, int32_t to)
{
    // True tells the calling editor to stop at once, since the window has been restarted in the
    // other mode and the rest of this pass would draw the old one.
    if (!BTN_bool_action(x, y, 0, 1, text_of(label))) return false;
    frameforge::set.edit_CAD[p] = to;
    MACIBM_startwind(mnw.top_win, "body mode");
    return true;
}

// ---------------------------------------------------------------- numeric editor

void aircraft_body_controls(int32_t p)
{
    acft_struct& a = pln[0];
    // Part 45 is edited as one of a pair: the position fields belong to 45, and 46 takes the same
    // z and y with x negated on each pass, so an x of 3.5 gives -3.5. The two check boxes stay
    // separate.
    if (p == 45) {
        BTN_frame2(2, 604, 392, 387, 171, text_of(413));
        const char* const where = "fuel tank, float, or other external body";
        BTN_float(66, 692, 519, &a.Zarm[45], 5, 2, 1, text_of(106), z_name(where));
        BTN_float(66, 692, 469, &a.Xarm[45], 5, 2, 1, text_of(107), x_name(where));
        BTN_float(66, 692, 419, &a.Yarm[45], 5, 2, 1, text_of(108), y_name(where));
        a.Zarm[46] = a.Zarm[45];
        a.Yarm[46] = a.Yarm[45];
        a.Xarm[46] = -a.Xarm[45];
        BTN_boolean(48, 519, &a.part_eq[45], text_of(122), k_body_help);
        BTN_boolean(68, 519, &a.part_eq[46], text_of(123), k_body_help);
    }
    if (p == 36) {
        BTN_boolean(48, 519, &a.part_eq[36], text_of(120), k_body_help);
        BTN_float(66, 127, 419, &a.fuse_cd, 4, 3, 0, text_of(125),
                  "This is the coefficient of drag for the fuselage, which will give the total drag for the fuselage when "
                  "multiplied by the fuselage frontal area, air density squared, airspeed squared, and then divided by 2. "
                  "A value of 0.1 is appropriate for airplanes of average sleekness. 0.05 would apply to very low-drag "
                  "aircraft.");
    }
    if (p >= 37 && p <= 44) {
        BTN_boolean(48, 519, &a.part_eq[p], text_of(121), k_body_help);
        // another nacelle's body copied into this one
        for (int32_t k = 0; k < 8; ++k) {
            if (!BTN_bool_action(420, 549.0f - 20.0f * float(k), 0, 1, text_of(301 + k))) continue;
            copy_body(37 + k, p);
            a.part_eq[p] = a.part_eq[37 + k];
        }
    }
}

// The fields, the copy strip and the drag change the section first; the limits and then
// mirror_station follow, so the left half is rebuilt from the right on each pass and the drawing
// shows limited values. k is pixels per unit of length.
void station_cell(int32_t p, int32_t s, int32_t S, int32_t P, float k)
{
    acft_struct& a = pln[0];
    pln_set_struct& set = frameforge::set;
    const float x0 = 36.0f + 79.0f * float(s), yb = 240.0f - 73.0f, top = yb + 147.0f;
    int32_t& sel = frameforge::r_use[s];
    sel = intlim(sel, 0, P / 2 - 1);
    BTN_atlas_quad(0, 0, 77, 168, x0, yb - 21.0f, 77, 168, 61, 1.0f, false);
    const char* const where = "this fuselage cross section";
    BTN_float(66, x0 + 12, 110, &a.body_X[p][s][sel], 5, 2, 1, "", x_name(where));
    BTN_float(66, x0 + 12, 65, &a.body_Y[p][s][sel], 5, 2, 1, "", y_name(where));
    // a new z moves the whole section
    const float z_was = a.body_Z[p][s][0];
    if (BTN_float(66, x0 + 12, 338, &a.body_Z[p][s][0], 5, 2, 1, "", z_name(where))) {
        // The field has already changed point 0, so the others move by the difference and a
        // slanted section keeps its slant.
        const float dz = a.body_Z[p][s][0] - z_was;
        for (int32_t r = 1; r < P; ++r) a.body_Z[p][s][r] += dz;
    }
    // the strip below copies the section to the station beside it
    if (mnw.mouse_clicked && inside(x0, yb - 21.0f, x0 + 77.0f, yb)) {
        // A click in the left half goes to the station before, in the right half to the one after;
        // at either end the outward click does nothing. x and y are copied but not z, so the
        // target keeps its place along the body.
        const int32_t to = s + (mnw.mx < x0 + 38.5f ? -1 : 1);
        if (to >= 0 && to < S)
            for (int32_t r = 0; r < P; ++r) {
                a.body_X[p][to][r] = a.body_X[p][s][r];
                a.body_Y[p][to][r] = a.body_Y[p][s][r];
            }
    }
    if (mnw.now_dragging && k > 0.0f && inside(x0, yb, x0 + 77.0f, top)) {
        const float X = (mnw.mx - x0 - set.fuse_osx - 5.0f) / k;
        const float Y = (mnw.my - 240.0f - set.fuse_osy + 2.0f) / k;
        // The nearest point is chosen once, on the click; later passes of the same drag keep
        // moving it even when it comes close to another.
        if (mnw.mouse_clicked) {
            float best = 0.0f;
            for (int32_t r = 0; r < P / 2; ++r) {
                const float d = pythag(a.body_X[p][s][r] - X, a.body_Y[p][s][r] - Y);
                if (r == 0 || d < best) {
                    best = d;
                    sel = r;
                }
            }
        }
        a.body_X[p][s][sel] = X;
        a.body_Y[p][s][sel] = Y;
        // the top point stays on top
        float& top_y = a.body_Y[p][s][0];
        float& bottom_y = a.body_Y[p][s][P / 2 - 1];
        if (top_y < bottom_y) {
            const float t = top_y;
            top_y = bottom_y;
            bottom_y = t;
        }
        // the nose and the tail are single points
        if (s == 0 || s == S - 1)
            for (int32_t r = 0; r < P / 2; ++r) {
                a.body_X[p][s][r] = 0.0f;
                a.body_Y[p][s][r] = Y;
            }
    }
    // Holding x at 0 or more keeps right-half points from crossing the centre line, where they
    // would change sides with their mirror points. y may go either way.
    const float lim = a.body_r[p];
    for (int32_t r = 0; r < P / 2; ++r) {
        a.body_X[p][s][r] = fltlim(a.body_X[p][s][r], 0.0f, lim);
        a.body_Y[p][s][r] = fltlim(a.body_Y[p][s][r], -lim, lim);
    }
    mirror_station(p, s, P);
    // the section's right half
    OGL_scissors(x0 + 4.0f, yb + 4.0f, 69, 140);
    float px = 0.0f, py = 0.0f;
    for (int32_t r = 0; r < P / 2; ++r) {
        const float x = x0 + set.fuse_osx + 4.0f + float(intround(a.body_X[p][s][r] * k));
        const float y = 240.0f + set.fuse_osy + float(intround(a.body_Y[p][s][r] * k));
        if (r > 0) OGL_line(3, 1.0f, px, py, x, y);
        px = x;
        py = y;
    }
    for (int32_t r = 0; r < P / 2; ++r) {
        const float x = x0 + set.fuse_osx + 4.0f + float(intround(a.body_X[p][s][r] * k));
        const float y = 240.0f + set.fuse_osy + float(intround(a.body_Y[p][s][r] * k));
        OGL_framerect(r == sel ? 7 : 13, 1.0f, x - 2.5f, y - 2.5f, 5, 5);
    }
    OGL_scissors_end();
}

bool numeric_editor(int32_t win, pln_body_shape b)
{
    acft_struct& a = pln[0];
    pln_set_struct& set = frameforge::set;
    const int32_t p = b.part;
    BTN_frame2(2, 26, 392, p == 45 ? 568.0f : 965.0f, 171, text_of(412));
    BTN_frame2(2, 26, 36, 965, 346,
               win == 603 ? "CROSS-SECTIONS, ALL STATIONS WITH RESPECT TO THE CENTER OF GRAVITY!" : text_of(414));
    if (mode_switch(p, 100, 585, 299, 1)) return false;
    if (BTN_bool_action(mnw.win_dx / 2.0f - 1.0f, 14, 0, 1, text_of(300))) {
        set.fuse_osx = set.fuse_osy = 0.0f;
        set.fuse_zoom = 1.0f;
    }
    BTN_float_range(66, 127, 469, &a.body_r[p], 4, 2, 0.1f, 999.9f, text_of(124),
                    "This is simply the width in feet of the grids below, which you should set to be just big enough to "
                    "draw all the cross-sections of the aircraft.");
    if (win != 603) aircraft_body_controls(p);
    // Limited again after all the fields and before the division below, so a stored width of 0
    // becomes 0.1 and the scale stays finite.
    a.body_r[p] = fltlim(a.body_r[p], 0.1f, 999.9f);
    // The 69 usable pixels of a cell span body_r: at 6.9 feet and zoom 1, one foot takes 10
    // pixels. All stations share the scale, so their sections can be compared.
    const float k = (77.0f - 8.0f) / a.body_r[p] * set.fuse_zoom;
    for (int32_t s = 0; s < b.stations; ++s) station_cell(p, s, b.stations, b.points, k);
    return true;
}

// ---------------------------------------------------------------- drawing editor

// The reference bitmap of a view, 2 x plot_dy high from plot_x1, as wide as
// its aspect ratio gives.
void reference_bitmap(int32_t tex, float centre)
{
    const pln_set_struct& set = frameforge::set;
    const float du = set.dx_use[tex], dv = set.dy_use[tex], tu = set.dx_tot[tex], tv = set.dy_tot[tex];
    if (!(du > 0.0f && dv > 0.0f && tu > 0.0f && tv > 0.0f)) return;
    // The height is fixed at 190 and the width follows the picture: 400 by 200 used pixels give
    // 380. The texture may be larger than the picture, so s2 and t2 stop at the used part, 400 of
    // 512 being 0.78.
    const float h = 2.0f * k_plot_dy, w = h * du / dv, y0 = centre - k_plot_dy;
    const float s2 = du / tu, t2 = dv / tv;
    OGL_2dquad(tex, 61, 0.5f, k_plot_x1, y0, 0, 0, k_plot_x1 + w, y0, s2, 0, k_plot_x1 + w, y0 + h, s2, t2, k_plot_x1,
               y0 + h, 0, t2, 1, 7, 8);
}

struct screen_point {
    float x, y;
};

// Maps a body point to the screen: z runs to the right from the plot's left edge, and the view
// chooses what goes up, x in view 1, y in view 2 and x negated in view 3. The drag in
// drawing_editor inverts this formula, so the two must change together.
screen_point place(int32_t p, int32_t v, int32_t s, int32_t r, float zmin, float scale)
{
    const acft_struct& a = pln[0];
    const pln_set_struct& set = frameforge::set;
    const float w = v == 1 ? a.body_X[p][s][r] : v == 2 ? a.body_Y[p][s][r] : -a.body_X[p][s][r];
    return {k_plot_x1 + set.fuse_osx + (a.body_Z[p][s][r] - zmin) * scale, k_view_y[v] + set.fuse_osy + w * scale};
}

// The extents start from 0, so the z range takes in the origin even when all points lie on one
// side of it: stations from 5 to 20 give 0 to 20.
void body_extent(int32_t p, int32_t S, int32_t P, float* zmin, float* zmax, float* rmax)
{
    const acft_struct& a = pln[0];
    *zmin = *zmax = *rmax = 0.0f;
    for (int32_t s = 0; s < S; ++s)
        for (int32_t r = 0; r < P; ++r) {
            *zmin = fltmin2(*zmin, a.body_Z[p][s][r]);
            *zmax = fltmax2(*zmax, a.body_Z[p][s][r]);
            *rmax = fltmax2(*rmax, fltmax2(std::fabs(a.body_X[p][s][r]), std::fabs(a.body_Y[p][s][r])));
        }
}

void flatten(int32_t p, int32_t s, int32_t P)
{
    acft_struct& a = pln[0];
    for (int32_t r = 1; r < P; ++r) a.body_Z[p][s][r] = a.body_Z[p][s][0];
}

bool drawing_editor(pln_body_shape b)
{
    acft_struct& a = pln[0];
    pln_set_struct& set = frameforge::set;
    const int32_t p = b.part, S = b.stations, P = b.points;
    const float y_top = mnw.win_dy - 31.0f;
    BTN_frame2(2, 26, 36, mnw.win_dx - 52.0f, mnw.win_dy - 89.0f, "");
    if (mode_switch(p, 108, y_top, 309, 0)) return false;
    int32_t& v_sel = frameforge::v_sel;
    int32_t& s_sel = frameforge::s_sel;
    int32_t& r_sel = frameforge::r_sel;
    // The picked station may be left from a longer body: 11 becomes 7 on one of eight stations.
    // With nothing picked yet, station 0 is flattened.
    if (BTN_bool_action(680, y_top, 0, 1, text_of(310))) flatten(p, intlim(s_sel, 0, S - 1), P);
    if (BTN_bool_action(885, y_top, 0, 1, text_of(311)))
        for (int32_t s = 0; s < S; ++s) flatten(p, s, P);
    if (BTN_bool_action(120, 15, 0, 1, text_of(312))) pln_load_reference_bitmap(340, &set.has_t_pln_fuse_top);
    if (BTN_bool_action(308, 15, 0, 1, text_of(333))) set.has_t_pln_fuse_top = 0;
    if (BTN_bool_action(520, 15, 0, 1, text_of(313))) pln_load_reference_bitmap(341, &set.has_t_pln_fuse_lft);
    if (BTN_bool_action(714, 15, 0, 1, text_of(334))) set.has_t_pln_fuse_lft = 0;

    float zmin = 0.0f, zmax = 0.0f, rmax = 0.0f;
    body_extent(p, S, P, &zmin, &zmax, &rmax);
    const float scale = pln_body_draw_scale(p, S, P) * set.fuse_zoom;

    // the selection: the nearest point of all three views
    if (mnw.mouse_clicked) {
        // In pixels; a click farther than this from all points leaves the selection alone. The
        // test is strict, so at equal distance the point met first wins.
        float best = 999.0f;
        for (int32_t v = 1; v <= 3; ++v)
            for (int32_t s = 0; s < S; ++s)
                for (int32_t k = 0; k <= P / 2; ++k) {
                    const int32_t r = (pln_body_view_offset(v, P) + k) % P;
                    const screen_point q = place(p, v, s, r, zmin, scale);
                    const float d = pythag(q.x - mnw.mx, q.y - mnw.my);
                    if (d < best) {
                        best = d;
                        v_sel = v;
                        s_sel = s;
                        r_sel = r;
                    }
                }
    }
    // the drag: along the body within its length, across by the view
    if (mnw.now_dragging && v_sel >= 1 && v_sel <= 3 && scale > 0.0f && s_sel >= 0 && s_sel < S && r_sel >= 0 &&
        r_sel < P) {
        const float c = k_view_y[v_sel];
        if (inside(k_plot_x1 - 10.0f, c - k_plot_dy - 10.0f, k_plot_x2 + 10.0f, c + k_plot_dy + 10.0f)) {
            // Inverts place(). Limiting z to the current extent means that a drag cannot lengthen
            // the body, while pulling the end points in can shorten it.
            const float z = fltlim((mnw.mx - k_plot_x1 - set.fuse_osx) / scale + zmin, zmin, zmax);
            const float w = (mnw.my - c - set.fuse_osy) / scale;
            float& x = a.body_X[p][s_sel][r_sel];
            a.body_Z[p][s_sel][r_sel] = z;
            if (v_sel == 1) x = w;
            if (v_sel == 2) a.body_Y[p][s_sel][r_sel] = w;
            if (v_sel == 3) x = -w;
            // These four lie on the centre line, two at the top and two at the bottom: 0, 17, 8
            // and 9 with 18 points.
            if (r_sel == 0 || r_sel == P - 1 || r_sel == P / 2 || r_sel == P / 2 - 1) x = 0.0f;
            // Mirrors in both directions, as the views show left points as well: with 18 points,
            // dragging 13 sets 4, and dragging 4 sets 13.
            const int32_t m = P - 1 - r_sel;
            a.body_X[p][s_sel][m] = -x;
            a.body_Y[p][s_sel][m] = a.body_Y[p][s_sel][r_sel];
            a.body_Z[p][s_sel][m] = a.body_Z[p][s_sel][r_sel];
        }
    }
    // the three views
    for (int32_t v = 1; v <= 3; ++v) {
        const float c = k_view_y[v];
        BTN_frame2(5, k_plot_x1 - 10.0f, c - k_plot_dy - 10.0f, k_plot_x2 - k_plot_x1 + 20.0f, 2.0f * k_plot_dy + 20.0f,
                   text_of(414 + v));
        OGL_scissors(k_plot_x1 - 10.0f, c - k_plot_dy - 10.0f, k_plot_x2 - k_plot_x1 + 20.0f, 2.0f * k_plot_dy + 20.0f);
        if (v != 2 && set.has_t_pln_fuse_top) reference_bitmap(340, c);
        if (v == 2 && set.has_t_pln_fuse_lft) reference_bitmap(341, c);
        const int32_t off = pln_body_view_offset(v, P);
        for (int32_t s = 0; s < S; ++s)
            for (int32_t k = 0; k <= P / 2; ++k) {
                const int32_t r = (off + k) % P;
                const screen_point q = place(p, v, s, r, zmin, scale);
                if (k < P / 2) {
                    const screen_point n = place(p, v, s, (off + k + 1) % P, zmin, scale);
                    OGL_line(3, 1.0f, q.x, q.y, n.x, n.y);
                }
                if (s < S - 1) {
                    const screen_point n = place(p, v, s + 1, r, zmin, scale);
                    OGL_line(3, 1.0f, q.x, q.y, n.x, n.y);
                }
                OGL_framerect(13, 1.0f, q.x - 2.5f, q.y - 2.5f, 5, 5);
            }
        OGL_scissors_end();
    }
    return true;
}

}  // namespace

// Gives the first point of the half ring a view shows; callers step through P / 2 + 1 points,
// wrapping at P. With P = 18, view 1 runs from 13 through 0 to 4, the upper half, view 2 from 8 to
// 17, the left side, and view 3 from 4 to 13, the lower half.
int32_t pln_body_view_offset(int32_t v, int32_t P) { return v == 1 ? 3 * P / 4 : v == 2 ? P / 2 - 1 : P / 4; }

// Turns a window into part, station count and points per ring; window 224 gives part 40. A station
// count of 0 marks a window with no body, which pln_body_screen tests. More than twelve stations
// would overrun r_use.
pln_body_shape pln_body_of(int32_t win)
{
    if (win >= 220 && win <= 229) return {36 + (win - 220), 12, 18};
    if (win == 230) return {47, 8, 10};
    if (win == 603) return {ACF_WPN_BODY_PART + 24, 12, 18};
    return {0, 0, 0};
}

float pln_body_draw_scale(int32_t p, int32_t S, int32_t P)
{
    float zmin = 0.0f, zmax = 0.0f, rmax = 0.0f;
    body_extent(p, S, P, &zmin, &zmax, &rmax);
    // a body of no length or no width is scaled by its other extent alone
    const bool long_ok = zmax - zmin > 0.0f, wide_ok = rmax > 0.0f;
    // A length of 30 allows 925 / 30 = 30.8 pixels per unit and a half width of 3 allows 95 / 3 =
    // 31.7; the smaller is taken so that both fit. With all points at the origin the scale is 1,
    // which can still be divided by.
    const float along = long_ok ? (k_plot_x2 - k_plot_x1) / (zmax - zmin) : 0.0f;
    const float across = wide_ok ? k_plot_dy / rmax : 0.0f;
    if (long_ok && wide_ok) return fltmin2(along, across);
    if (long_ok) return along;
    if (wide_ok) return across;
    return 1.0f;
}

void pln_load_reference_bitmap(int32_t tex, int32_t* loaded)
{
    pln_set_struct& s = frameforge::set;
    char name[MNW_PATH_LEN] = "", path[MNW_PATH_LEN] = "";
    if (!MACIBM_opensave(998, 16, name, path)) return;
    const size_t len = strnlen(path, sizeof path);
    // There must be a name before the four-character extension, such as .bmp; a shorter path would
    // be cut to nothing or indexed before its start.
    if (len <= 4) return;
    path[len - 4] = 0;  // the loader adds the extension
    int dx = 0, dy = 0;
    *loaded = OGL_texbmp_file(BMP_MAKE_TEXTURE, tex, BMP_KEY_LINEAR, path, &dx, &dy) ? 1 : 0;
    OGL_texbmp_sizes(s.dx_use, s.dy_use, s.dx_tot, s.dy_tot, PLN_SET_TEXTURES);
}

// Returns 0 when the mode switch was used, otherwise 1, also for windows without a body.
int32_t pln_body_screen(int32_t win)
{
    const pln_body_shape b = pln_body_of(win);
    if (b.stations == 0) return 1;
    if (frameforge::set.edit_CAD[b.part] == 1) return drawing_editor(b) ? 1 : 0;
    return numeric_editor(win, b) ? 1 : 0;
}

// The engine, wing and control windows are handled first and still go on to pln_body_screen, which
// draws nothing for them and returns 1. A result of 0 can therefore come from a body screen alone.
int32_t pln_part_screens(int32_t win)
{
    if (win == 206 || win == 207) pln_engine_screen(win);
    if ((win >= 210 && win <= 218) || win == 300 || win == 301) pln_wing_screen(win);
    if (win == 232) pln_control_screen();
    return pln_body_screen(win);
}
