// The sea structures in the scene: the two ships' wakes and the user's own,
// the carrier, frigate, platform and rig drawn from their start-up shape
// tables, and the logic that lets the user's aircraft stand on their decks,
// catch the carrier's wires and launch from its catapult.
#include "SCN_SHIPS.h"

#include <GL/gl.h>
#include <cmath>
#include <initializer_list>

#include "INITGEN.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_VIEW_CONE.h"

namespace {

constexpr float k_d2r = float(kq_pi / 180.0);
// The wire and catapult tests subtract this from the aircraft's speed, and plot_ships passes it to
// the carrier's wake, so a change here shifts those thresholds as well as the wake.
constexpr float k_carr_v = 15.0f;  // the carrier's speed, also its deck speed
constexpr float k_frig_v = 10.0f;
constexpr int k_deck_surface = 110;

// (x, z) of the user's aircraft relative to a structure.
void rel_point(float xcg, float zcg, float* x, float* z)
{
    *x = flt[0].x - xcg;
    *z = flt[0].z - zcg;
}

// 1 when (x, z) lies inside the model-frame polygon of n corners (x, z pairs)
// turned by the heading psi (degrees).
bool inside_rotated(const float (*pts)[2], int n, float x, float z, float psi)
{
    // The sine and cosine are worked out once and shared by all the edges.
    const float s = std::sin(psi * k_d2r), c = std::cos(psi * k_d2r);
    for (int k = 0; k < n; ++k) {
        // The modulo joins the last corner back to the first. The point has to pass the test for
        // every edge and the first failure ends the search, so the outline must be convex and its
        // corners listed in the direction inside_cw_reg expects.
        const int m = (k + 1) % n;
        if (!inside_cw_reg_rotated(pts[k][0], pts[k][1], pts[m][0], pts[m][1], x, z, s, c)) return false;
    }
    return true;
}

// 1 when (x, z) lies inside the polygon of the carrier points listed.
bool inside_carr(const int* idx, int n, float x, float z, float psi)
{
    // An index list must hold no more than eight corners; the longest one used is the main deck
    // with six.
    float pts[8][2];
    for (int k = 0; k < n && k < 8; ++k) {
        // Level 1 of a table point is its upper end. Elements 0 and 2 are x and z, so the height
        // in element 1 is left out of the test.
        pts[k][0] = carr_pxyz[idx[k]][1][0];
        pts[k][1] = carr_pxyz[idx[k]][1][2];
    }
    return inside_rotated(pts, n, x, z, psi);
}

// 1 when (x, z), relative to an unturned structure, lies inside the square
// of corners a..d (x, z in the order of the table).
bool inside_plain(const float* a, const float* b, const float* c, const float* d, float x, float z)
{
    // The four edges are taken in turn, a-b, b-c, c-d and d-a, without any heading. This holds
    // only for structures that are moved but not turned, which is how plot_ships places the
    // platform and the rig.
    return inside_cw_reg(a[0], a[2], b[0], b[2], x, z, 0.0f) && inside_cw_reg(b[0], b[2], c[0], c[2], x, z, 0.0f) &&
           inside_cw_reg(c[0], c[2], d[0], d[2], x, z, 0.0f) && inside_cw_reg(d[0], d[2], a[0], a[2], x, z, 0.0f);
}

// The quad between points i and j of a two-level ring.
void pair_quad(float (*tbl)[2][3], int i, int j, float s1, float t1, float s2, float t2)
{
    // The corners go upper i, lower i, lower j, upper j, so swapping i and j reverses the winding
    // of the quad.
    OGL_3dquad_st(tbl[i][1], tbl[i][0], tbl[j][0], tbl[j][1], s1, t1, s2, t2);
}

// A list of n indices gives n - 1 quads, and each gets the same texture rectangle. A closed ring
// must therefore repeat its first index: 4, 5, 6, 7, 4 with n = 5 gives four sides. Call it
// between glBegin(GL_QUADS) and glEnd.
void pair_chain(float (*tbl)[2][3], const int* idx, int n, float s1, float t1, float s2, float t2)
{
    for (int k = 0; k + 1 < n; ++k) pair_quad(tbl, idx[k], idx[k + 1], s1, t1, s2, t2);
}

// The four sides (top level first) of the box of corners k..k+3.
void box_sides(float (*tbl)[2][3], int k, float s1, float t1, float s2, float t2)
{
    for (int i = 0; i < 4; ++i) {
        // The wrap keeps the fourth side within the box: for k = 13 the pairs are 13-14, 14-15,
        // 15-16 and 16-13.
        const int a = k + i, b = k + (i + 1) % 4;
        OGL_3dquad_st(tbl[a][1], tbl[a][0], tbl[b][0], tbl[b][1], s1, t1, s2, t2);
    }
}

// One triangular lattice tower of n + 1 levels as a line strip: base centre
// (x0, y0, z0), level height h, size s(j) between s0 and s1.
void lattice(float x0, float y0, float z0, int n, float h, float s0, float s1, int is_leg, int even_col, int odd_col)
{
    glBegin(GL_LINE_STRIP);
    for (int j = 0; j <= n; ++j) {
        // The taper is spread over 20 levels for any positive n, so the 20-step towers reach s1 at
        // their last level. The short tower with n = 1 passes equal sizes and has no taper.
        const float s = interp(0.0f, s0, float(n > 0 ? 20 : 1), s1, float(j), 0);
        // The three corners form an equilateral triangle of radius 5 * s about the centre, since
        // 4.33 and 2.5 are 5 times the cosine and sine of 30 degrees.
        const float ax = x0, az = z0 + 5.0f * s;
        const float bx = x0 - 4.33f * s, bz = z0 - 2.5f * s;
        const float cx = x0 + 4.33f * s, cz = z0 - 2.5f * s;
        // Level j spans one height h and the loop includes j = n, so the top is at y0 + h * (n +
        // 1). With h = 5 and n = 20 that is 105 above the base, the height draw_a_opla uses for
        // its tower lights.
        const float ylo = y0 + h * float(j), yhi = y0 + h * float(j + 1);
        if (is_leg) {
            // The factor f fades the leg colours with height. At level 0 both bands start from the
            // same grey (0.5, 0.5, 0.5); at level 10 f is 0 and the even levels are pure red, the
            // odd ones white.
            const float f = interp(0.0f, 1.0f, 10.0f, 0.0f, float(j), 0);
            if (j % 2 == 0)
                OGL_setcolorRGBA(1.0f - 0.5f * f, 0.5f * f, 0.5f * f, 1.0f, 0);
            else
                OGL_setcolorRGBA(1.0f - 0.5f * f, 1.0f - 0.5f * f, 1.0f - 0.5f * f, 1.0f, 0);
        } else {
            OGL_setcolorINDEX(j % 2 == 0 ? even_col : odd_col, 1.0f);
        }
        // The ten vertices trace the diagonals and uprights of the three faces, then the triangle
        // at the top of the level. They end on corner a at the upper height, where the next
        // level's first vertex carries on, so one strip serves the whole tower.
        glVertex3f(ax, yhi, az);
        glVertex3f(bx, ylo, bz);
        glVertex3f(bx, yhi, bz);
        glVertex3f(cx, ylo, cz);
        glVertex3f(cx, yhi, cz);
        glVertex3f(ax, ylo, az);
        glVertex3f(ax, yhi, az);
        glVertex3f(bx, yhi, bz);
        glVertex3f(cx, yhi, cz);
        glVertex3f(ax, yhi, az);
    }
    glEnd();
}

// Helideck lights: 36 around (0, y, zc) at radius r, then four white at r2.
void helideck_ring(float y, float zc, float r, float r2)
{
    // The angle starts at +z and runs towards +x. Steps of 10 degrees give the 36 lights, and the
    // second loop puts its four at 45, 135, 225 and 315 degrees.
    for (int a = 0; a < 360; a += 10) {
        const float ar = float(a) * k_d2r;
        util_point_lite_draw(r * std::sin(ar), y, zc + r * std::cos(ar), 1, 1, 0.5f, 1, 1, 0, a, 11);
    }
    for (int a = 45; a < 360; a += 90) {
        const float ar = float(a) * k_d2r;
        util_point_lite_draw(r2 * std::sin(ar), y, zc + r2 * std::cos(ar), 1, 1, 1, 1, 2, 0, a, 11);
    }
}

// Hands the point lights the position and angles of slot s, so that their coordinates can be given
// in the structure's own frame. The drawing code calls it after util_point_lite_init and before
// the first light.
void setref_slot(int s)
{
    util_point_lite_setref(env.boat_x[s], env.boat_y[s], env.boat_z[s], env.boat_the[s], env.boat_psi[s],
                           env.boat_phi[s]);
}

// Moves to slot s, turning a ship by its heading, pitch and roll.
void ship_frame(int s)
{
    // These calls multiply the current matrix, so the caller must push it first and pop it
    // afterwards. OpenGL applies them to a vertex in reverse: roll, then pitch, then heading, then
    // the move to the slot.
    glTranslatef(env.boat_x[s], env.boat_y[s], env.boat_z[s]);
    glRotatef(-env.boat_psi[s], 0.0f, 1.0f, 0.0f);
    glRotatef(-env.boat_the[s], -1.0f, 0.0f, 0.0f);
    glRotatef(-env.boat_phi[s], 0.0f, 0.0f, 1.0f);
}

}  // namespace

// Turns both ends of the edge into scene directions and leaves the point as it is. At a heading of
// 90 degrees (sine 1, cosine 0) the model point (0, -59) becomes (59, 0), the same turn ship_frame
// gives the drawn ship. Pitch and roll play no part.
bool inside_cw_reg_rotated(float x1, float z1, float x2, float z2, float x, float z, float sinpsi, float cospsi)
{
    const float rx1 = x1 * cospsi - z1 * sinpsi, rz1 = x1 * sinpsi + z1 * cospsi;
    const float rx2 = x2 * cospsi - z2 * sinpsi, rz2 = x2 * sinpsi + z2 * cospsi;
    return inside_cw_reg(rx1, rz1, rx2, rz2, x, z, 0.0f) != 0;
}

// ---------------------------------------------------------------- deck logic

void carr_deck_logic(float xcg, float zcg)
{
    float x, z;
    rel_point(xcg, zcg, &x, &z);
    const float psi = env.boat_psi[SHIP_CARR];
    static const int main_deck[] = {12, 13, 14, 15, 16, 17};
    static const int port_sponson[] = {18, 19, 20, 13};
    static const int stbd_sponson[] = {16, 22, 23, 21};
    // The deck is tested as three convex pieces, because the full outline with its two sponsons is
    // not convex. A miss leaves the flags as they were, so testing one structure does not undo a
    // hit on another.
    if (inside_carr(main_deck, 6, x, z, psi) || inside_carr(port_sponson, 4, x, z, psi) ||
        inside_carr(stbd_sponson, 4, x, z, psi)) {
        env.on_carr = 1;
        env.surf_type = k_deck_surface;
    }

    // Speed relative to the deck. With the carrier at 15, the wires need an aircraft speed above
    // 25, let go below 13, and the catapult arms below 35.
    const float v_deck = flt[0].v - k_carr_v;
    // the wires: caught in the landing area, released when the deck runs on
    // under an aircraft slower than it
    static const float landing_area[4][2] = {{-16, 136}, {-23, 80}, {5, 76}, {13, 131}};
    // The corners of the landing area are in the carrier's model frame, like the table points. The
    // hook_caught condition makes the catch happen once, so the deceleration below stays fixed at
    // the value for the catching speed.
    if (set.arresting_gear && flt[0].onground_any && !set.hook_caught && std::fabs(flt[0].Beta) < 90.0f &&
        v_deck > 10.0f && inside_rotated(landing_area, 4, x, z, psi)) {
        set.hook_caught = 1;
        // This works out as v_deck squared over 200, the steady deceleration that stops the
        // aircraft relative to the deck within a distance of 100. For v_deck = 50 it is 25 * 25 *
        // 2 * 0.01 = 12.5.
        set.hook_decel = (v_deck * 0.5f) * (v_deck * 0.5f) * 2.0f * 0.01f;
    }
    // The margin of 2 keeps the wire on while the aircraft comes to rest on the deck, where v_deck
    // passes through zero. Position is not tested, so the release also works outside the landing
    // area.
    if (set.hook_caught && v_deck < -2.0f) set.hook_caught = 0;

    // the catapult: armed with all wheels down on its spot, brake set
    static const float cat_spot[4][2] = {{-16.5f, -51}, {-16.5f, -59}, {-8.5f, -59}, {-8.5f, -51}};
    // Testing cat_ready means the brake is set once, on arming. While the flag stays up, later
    // calls do not put the brake back on after it has been released.
    if (flt[0].onground_all && !set.hook_caught && !set.cat_launch && !set.cat_ready && v_deck < 20.0f &&
        inside_rotated(cat_spot, 4, x, z, psi)) {
        flt[0].parkbrake = 1.0f;
        set.cat_ready = 1;
    }
}

// Raises the frigate's flags when the aircraft is over the helideck. Table points 2, 3, 9 and 10
// are the corners of the quad that draw_a_frig covers with the helideck picture, so the two must
// be changed together.
void frig_deck_logic(float xcg, float zcg)
{
    float x, z;
    rel_point(xcg, zcg, &x, &z);
    const int idx[4] = {2, 3, 9, 10};
    float pts[4][2];
    for (int k = 0; k < 4; ++k) {
        pts[k][0] = frig_pxyz[idx[k]][1][0];
        pts[k][1] = frig_pxyz[idx[k]][1][2];
    }
    if (inside_rotated(pts, 4, x, z, env.boat_psi[SHIP_FRIG])) {
        env.surf_type = k_deck_surface;
        env.on_frig = 1;
    }
}

namespace {

// The helideck square of corners sq (level 1 of four table points) of an
// unturned structure at (xcg, ycg, zcg), top metres above its water.
void helideck_logic(float (*sq)[2][3], float xcg, float ycg, float zcg, float top)
{
    float x, z;
    rel_point(xcg, zcg, &x, &z);
    // On a hit the height of the deck is stored along with the flag, measured from the structure's
    // own ycg. A miss changes nothing, so the platform and the rig can be tested one after the
    // other.
    if (inside_plain(sq[0][1], sq[1][1], sq[2][1], sq[3][1], x, z)) {
        env.on_obj = 1;
        env.obj_y_top = ycg + top;
        env.surf_type = k_deck_surface;
    }
}

}  // namespace

// The 60 is also the height draw_a_opla gives to its helideck lights; keep the two equal.
void opla_deck_logic(float xcg, float ycg, float zcg) { helideck_logic(&offp_pxyz[0], xcg, ycg, zcg, 60.0f); }

// Points 20 to 23 are the corners of box 5, whose top draw_a_orig covers with the helideck
// picture. The 97 matches the height of the lights around it.
void orig_deck_logic(float xcg, float ycg, float zcg) { helideck_logic(&oilr_pxyz[20], xcg, ycg, zcg, 97.0f); }

// Turns the offset dxyz into the height of the landing light, from its elevation angle: 0 at 4
// degrees, two units per degree, limited to 4 either way, so it stops moving below 2 and above 6
// degrees. At 2.5 degrees it gives -3 and sets red, which happens below 3 degrees. The red pointer
// may be null.
float carr_ball(const float dxyz[3], int* red)
{
    const float horiz = std::sqrt(dxyz[0] * dxyz[0] + dxyz[2] * dxyz[2]);
    const float angle = std::atan2(dxyz[1], horiz) / k_d2r;
    const float ball = fltlim((angle - 4.0f) * 2.0f, -4.0f, 4.0f);
    if (red) *red = ball < -2.0f ? 1 : 0;
    return ball;
}

// ---------------------------------------------------------------- carrier

void draw_a_carr(float xcg, float zcg)
{
    // The deck logic runs as part of the drawing, so a caller that draws the carrier must not call
    // it again. xcg and zcg serve that logic alone; the place of the model comes from the current
    // matrix.
    carr_deck_logic(xcg, zcg);

    OGL_setstate(2, 1, 4, 7, 9, 10, 12);
    OGL_bindtex(128, 1);
    glBegin(GL_QUADS);
    static const int lower[] = {0, 1, 2, 3, 4, 5, 6, 0};
    pair_chain(carr_pxyz, lower, 8, 0.5f, 1.0f, 0.75f, 0.5f);
    static const int band[] = {7, 8, 9, 10, 11, 7};
    pair_chain(carr_pxyz, band, 6, 0.0f, 0.5f, 0.25f, 1.0f);
    // This walk goes round the outer edge of the deck, out along the port sponson from 12 to 13
    // and along the starboard one from 16 to 17. It uses the same points as the three polygons in
    // carr_deck_logic.
    static const int edge[] = {12, 18, 19, 20, 13, 14, 15, 16, 22, 23, 21, 17, 12};
    pair_chain(carr_pxyz, edge, 13, 0.0f, 0.5f, 0.25f, 1.0f);
    OGL_3dquad_st(carr_pxyz[6][1], carr_pxyz[0][1], carr_pxyz[1][1], carr_pxyz[5][1], 0.25f, 0.5f, 0.5f, 1.0f);
    OGL_3dquad_st(carr_pxyz[43][0], carr_pxyz[40][0], carr_pxyz[41][0], carr_pxyz[42][0], 0.25f, 0.5f, 0.5f, 1.0f);
    // These points are used through level 0 alone: 44 to 47 form one ring, 48 to 51 the other, and
    // the four quads join them.
    for (int i = 0; i < 4; ++i) {
        const int a = 44 + i, b = 44 + (i + 1) % 4;
        OGL_3dquad_st(carr_pxyz[a][0], carr_pxyz[b][0], carr_pxyz[b + 4][0], carr_pxyz[a + 4][0], 0.0f, 0.5f, 0.25f,
                      1.0f);
    }
    // The start of each band equals the end of the one before, so the texture runs on without a
    // break from ring to ring. The fractions are mapped to the upper half of the texture: 0.234
    // becomes 0.617.
    static const float ring_t[4][2] = {{0.0f, 0.234f}, {0.234f, 0.398f}, {0.398f, 0.914f}, {0.914f, 1.0f}};
    for (int k = 0; k < 4; ++k) {
        // Band k joins the ring of four points at 24 + 4k to the next, up to the ring 40 to 43,
        // which the single quad drawn earlier closes off.
        const int r = 24 + 4 * k;
        const float t1 = 0.5f + 0.5f * ring_t[k][0], t2 = 0.5f + 0.5f * ring_t[k][1];
        for (int i = 0; i < 4; ++i) {
            const int a = r + (i + 1) % 4, b = r + i;
            OGL_3dquad_st(carr_pxyz[a][0], carr_pxyz[a + 4][0], carr_pxyz[b + 4][0], carr_pxyz[b][0], 0.75f, t1,
                          1.0f, t2);
        }
    }
    glEnd();

    OGL_bindtex(127, 1);
    glBegin(GL_QUADS);
    static const int tops[4][4] = {{12, 13, 16, 17}, {13, 14, 15, 16}, {19, 20, 13, 18}, {21, 16, 22, 23}};
    for (const auto& q : tops)
        OGL_3dquad_range(carr_pxyz[q[0]][1], carr_pxyz[q[1]][1], carr_pxyz[q[2]][1], carr_pxyz[q[3]][1], -35.0f,
                         160.0f, 71.0f, -314.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    glEnd();

    OGL_setstate(2, 0, 5, 7, 9, 10, 12);
    OGL_setcolorINDEX(18, 1.0f);
    static const float lines[11][6] = {
        {28, 51, 11, 28, 60, 11}, {25, 55, 11, 31, 55, 11}, {28, 55, 8, 28, 55, 14}, {18, 51, 11, 38, 51, 11},
        {20, 50, 11, 36, 50, 11}, {28, 46, 11, 24, 50, 11}, {28, 46, 11, 32, 50, 11}, {28, 45, 1, 28, 45, 21},
        {28, 44, 3, 28, 44, 19},  {28, 40, 11, 28, 44, 7},  {28, 40, 11, 28, 44, 15}};
    glBegin(GL_LINES);
    for (const auto& l : lines) OGL_3dline(l[0], l[1], l[2], l[3], l[4], l[5]);
    glEnd();

    util_point_lite_init(0);
    setref_slot(SHIP_CARR);
    if (scn.lite_rat_on > 0.0f)
        for (int i = 0; i <= 62; ++i)
            util_point_lite_draw(carr_lxyz[i][0], carr_lxyz[i][1], carr_lxyz[i][2], 1, 1, 1, 1, 1, 0, i, 9);
    // the landing aid, by day and by night
    int red = 0;
    // The ball offset is added to the height of lens 66, so the light moves up and down with the
    // elevation angle. When red is set the green part drops to zero and the light turns from
    // yellow to red.
    const float ball = carr_ball(atc.carr_dxyz, &red);
    const float* lens = carr_lxyz[66];
    util_point_lite_draw(lens[0], lens[1] + ball, lens[2], 1, red ? 0.0f : 1.0f, 0, 1, 3, -1,
                         scn.lite_rat_on > 0.0f ? 63 : 40, 9);
    // The neighbours of the lens stay fixed and show where the middle is. Lens 66 is skipped
    // because it has just been drawn at its shifted height.
    for (int i = 63; i <= 69; ++i)
        if (i != 66) util_point_lite_draw(carr_lxyz[i][0], carr_lxyz[i][1], carr_lxyz[i][2], 0.5f, 1, 0.5f, 1, 2, -1, i, 9);
    util_point_lite_close();
}

// ---------------------------------------------------------------- frigate

void draw_a_frig(float xcg, float zcg)
{
    // As on the carrier, drawing includes the deck logic, and the arguments are used for that
    // alone.
    frig_deck_logic(xcg, zcg);

    OGL_setstate(2, 1, 4, 7, 9, 10, 12);
    OGL_bindtex(128, 1);
    glBegin(GL_QUADS);
    // The first entry repeats point 5, which makes its quad a triangle.
    static const int tops[5][4] = {{5, 5, 6, 7}, {8, 4, 5, 7}, {9, 3, 4, 8}, {11, 1, 2, 10}, {12, 0, 1, 11}};
    for (const auto& q : tops)
        OGL_3dquad_st(frig_pxyz[q[0]][1], frig_pxyz[q[1]][1], frig_pxyz[q[2]][1], frig_pxyz[q[3]][1], 0.0f, 0.5f, 0.25f,
                      1.0f);
    // Seven boxes of four points each, starting at 13, 17 and so on up to 37. Each gets its sides
    // and a top but no underside, and the last two take another part of the texture.
    for (int k = 13; k <= 37; k += 4) {
        const float s1 = (k == 33 || k == 37) ? 0.25f : 0.0f;
        box_sides(frig_pxyz, k, s1, 0.5f, s1 + 0.25f, 1.0f);
        OGL_3dquad_st(frig_pxyz[k + 3][1], frig_pxyz[k][1], frig_pxyz[k + 1][1], frig_pxyz[k + 2][1], s1, 0.5f,
                      s1 + 0.25f, 1.0f);
    }
    static const int sides[9][2] = {{0, 1}, {2, 3}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {9, 10}, {11, 12}, {12, 0}};
    for (const auto& p : sides) pair_quad(frig_pxyz, p[0], p[1], 0.5f, 1.0f, 0.75f, 0.5f);
    glEnd();

    OGL_bindtex(117, 1);
    glBegin(GL_QUADS);
    OGL_3dquad(frig_pxyz[9][1], frig_pxyz[10][1], frig_pxyz[2][1], frig_pxyz[3][1]);
    glEnd();

    OGL_setstate(2, 0, 5, 7, 9, 10, 12);
    OGL_setcolorINDEX(18, 1.0f);
    static const float lines[10][6] = {{0, 50, -20, 0, 60, -17.7f},  {-6, 50, -20, 6, 50, -20},
                                       {0, 46, -21, -4, 50, -20},    {0, 46, -21, 4, 50, -20},
                                       {0, 44, -21, 0, 44, -28},     {0, 40, -22.4f, 0, 44, -26.4f},
                                       {-8, 38, -23, 8, 38, -23},    {-10, 37, -23, 10, 37, -23},
                                       {0, 33, -24, -4, 37, -23},    {0, 33, -24, 4, 37, -23}};
    glBegin(GL_LINES);
    for (const auto& l : lines) OGL_3dline(l[0], l[1], l[2], l[3], l[4], l[5]);
    glEnd();

    if (scn.lite_rat_on > 0.0f) {
        util_point_lite_init(0);
        setref_slot(SHIP_FRIG);
        helideck_ring(7.0f, 55.0f, 14.0f, 16.0f);
        util_point_lite_close();
    }
}

// ---------------------------------------------------------------- platform

void draw_a_opla(float xcg, float ycg, float zcg)
{
    opla_deck_logic(xcg, ycg, zcg);

    auto* P = offp_pxyz;
    OGL_setstate(2, 1, 4, 7, 9, 10, 12);
    OGL_bindtex(117, 1);
    glBegin(GL_QUADS);
    OGL_3dquad(P[2][1], P[3][1], P[0][1], P[1][1]);
    glEnd();
    OGL_bindtex(110, 1);
    glBegin(GL_QUADS);
    OGL_3dquad(P[11][1], P[8][1], P[9][1], P[10][1]);
    OGL_3dquad(P[15][1], P[12][1], P[13][1], P[14][1]);
    glEnd();
    OGL_bindtex(128, 1);
    glBegin(GL_QUADS);
    OGL_3dquad_st(P[7][1], P[4][1], P[5][1], P[6][1], 0.0f, 0.5f, 0.25f, 1.0f);
    static const int hull[] = {4, 5, 6, 7, 4}, deck[] = {0, 1, 2, 3, 0}, house[] = {8, 9, 10, 11, 8},
                     column[] = {12, 13, 14, 15, 12};
    pair_chain(P, hull, 5, 0.0f, 0.5f, 0.25f, 1.0f);
    pair_chain(P, deck, 5, 0.25f, 0.0f, 0.5f, 0.5f);
    pair_chain(P, house, 5, 0.25f, 0.5f, 0.5f, 1.0f);
    pair_chain(P, column, 5, 0.25f, 0.5f, 0.5f, 1.0f);
    glEnd();

    OGL_setstate(2, 0, 5, 7, 9, 10, 12);
    // Each row holds the base x, y, z and the level count. The first three are the legs, the
    // fourth tapers from size 3 to 0.5, and the last is two levels of 2.5 that end at 59, just
    // under the helideck at 60.
    static const float tower[5][4] = {{0, 0, 40, 20}, {-28, 0, -33, 20}, {28, 0, -33, 20}, {0, 61, 0, 20}, {0, 54, 65, 1}};
    for (int k = 0; k < 5; ++k) {
        const float s0 = k == 3 ? 3.0f : 1.0f, s1 = k == 3 ? 0.5f : 1.0f;
        lattice(tower[k][0], tower[k][1], tower[k][2], int(tower[k][3]), k == 4 ? 2.5f : 5.0f, s0, s1, k < 3, 10, 10);
    }

    if (scn.lite_rat_on > 0.0f) {
        util_point_lite_init(0);
        setref_slot(SHIP_OPLA);
        helideck_ring(60.0f, 65.0f, 11.0f, 13.0f);
        for (int k = 0; k < 4; ++k) {
            // The size at the tower's top, needed to put the lights on its three corners. It must
            // match s1 in the drawing loop above, 0.5 for the tapered tower and 1 for the legs.
            const float s = k == 3 ? 0.5f : 1.0f;
            const float x0 = tower[k][0], y = tower[k][1] + 105.0f, z0 = tower[k][2];
            const float r = k == 3 ? pulse(0.0f) : 1.0f, gb = k == 3 ? 0.0f : 1.0f;
            util_point_lite_draw(x0, y, z0 + 5.0f * s, r, gb, gb, 1, 1, 0, k, 9);
            util_point_lite_draw(x0 - 4.33f * s, y, z0 - 2.5f * s, r, gb, gb, 1, 1, 0, k, 9);
            util_point_lite_draw(x0 + 4.33f * s, y, z0 - 2.5f * s, r, gb, gb, 1, 1, 0, k, 9);
        }
        util_point_lite_close();
    }
}

// ---------------------------------------------------------------- oil rig

const float (*orig_crane_tips())[3]
{
    // The returned pointer refers to this one shared array, which is kept between calls and needs
    // no freeing.
    static float tips[3][3];
    static bool done = false;
    if (!done) {
        // Each tip lies 106 along its boom from the pivot, just past the lattice, which is 21
        // levels of 5 = 105 long. A boom tilted by -50 degrees from upright stands 40 degrees
        // above level, hence index 40: x = 35 + 81.2 = 116.2, y = 117 + 68.1 = 185.1. The pivots
        // and angles must match the boom table in draw_a_orig.
        tips[0][0] = 35.0f + 106.0f * lookup_cos[40];
        tips[0][1] = 117.0f + 106.0f * lookup_sin[40];
        tips[0][2] = 5.0f;
        tips[1][0] = 35.0f + 106.0f * lookup_cos[15];
        tips[1][1] = 115.0f + 106.0f * lookup_sin[15];
        tips[1][2] = 35.0f;
        tips[2][0] = -35.0f - 106.0f * lookup_cos[45];
        tips[2][1] = 115.0f + 106.0f * lookup_sin[45];
        tips[2][2] = 0.0f;
        // The cosine of zero is 1 once the table is filled. Until then the tips are worked out
        // again on each call, so values made from an empty table are not kept.
        done = lookup_cos[0] != 0.0f;  // the tables are filled at start-up
    }
    return tips;
}

namespace {

// A vertical cylinder of radius r as a quad strip every step degrees.
void cylinder(float ux, float uy, float uz, float lx, float ly, float lz, float r, int step)
{
    glBegin(GL_QUAD_STRIP);
    // The loop includes 360 so that the last pair closes the seam, which needs a step that divides
    // 360. The rings stay level even when the two centres are offset, so a slanting brace is a
    // sheared cylinder.
    for (int a = 0; a <= 360; a += step) {
        const float sa = std::sin(float(a) * k_d2r), ca = std::cos(float(a) * k_d2r);
        // One turn covers a quarter of the texture's width, from 0.25 to 0.25 + 360 / 1440 = 0.5.
        const float s = 0.25f + float(a) / 1440.0f;
        glNormal3f(sa, 0.0f, -ca);
        glTexCoord2f(s, 0.0f);
        glVertex3f(ux + r * sa, uy, uz - r * ca);
        glTexCoord2f(s, 0.5f);
        glVertex3f(lx + r * sa, ly, lz - r * ca);
    }
    glEnd();
}

// The perimeter walk of a box from its corner 0 (moved by dx, dz): n steps
// of length L per side, toward -z, +x, +z, -x; at every station fn(x, z, side).
template <class F>
void perimeter(int box, float dx, float dz, int n, float L, F fn)
{
    // The walk starts from the upper end of corner 0. It calls fn 4n + 1 times, as the last call
    // returns to the start and closes a line strip. A corner is reported with the number of the
    // side that begins there.
    float x = oilr_pxyz[4 * box][1][0] + dx, z = oilr_pxyz[4 * box][1][2] + dz;
    static const float dir[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (int side = 0; side < 4; ++side)
        for (int i = 0; i < n; ++i) {
            fn(x, z, side);
            x += dir[side][0] * L;
            z += dir[side][1] * L;
        }
    fn(x, z, 3);
}

}  // namespace

void draw_a_orig(float xcg, float ycg, float zcg)
{
    orig_deck_logic(xcg, ycg, zcg);

    auto* P = oilr_pxyz;
    OGL_setstate(2, 1, 4, 7, 9, 10, 12);
    OGL_bindtex(128, 1);
    glBegin(GL_QUADS);
    for (int b = 0; b <= 24; ++b) {
        float s1 = 0.25f, t1 = 0.5f;
        if ((b >= 1 && b <= 4) || (b >= 9 && b <= 11)) s1 = 0.0f;
        if ((b >= 5 && b <= 7) || b == 22) t1 = 0.0f;
        box_sides(P, 4 * b, s1, t1, s1 + 0.25f, t1 + 0.5f);
    }
    // Boxes 23 and 24 get sides but no top or bottom. Box 5 is passed over because its top is
    // drawn later with the helideck picture. The undersides list their corners in reverse so that
    // they face down.
    for (int b = 0; b <= 22; ++b) {
        if (b == 5) continue;
        const int k = 4 * b;
        OGL_3dquad_st(P[k][1], P[k + 1][1], P[k + 2][1], P[k + 3][1], 0.25f, 0.5f, 0.5f, 1.0f);
        OGL_3dquad_st(P[k + 3][0], P[k + 2][0], P[k + 1][0], P[k][0], 0.25f, 0.5f, 0.5f, 1.0f);
    }
    glEnd();
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sz = -1; sz <= 1; sz += 2)
            cylinder(40.0f * float(sx), 55.0f, 40.0f * float(sz), 40.0f * float(sx), 0.0f, 40.0f * float(sz), 13.0f,
                     30);
    // Each row gives the upper x and z, then the shift to the lower end. The first runs from (0,
    // 56, 40) to (-35, 21, 40), dropping 35 while moving 35 sideways, so it slopes at 45 degrees
    // towards the leg at (-40, 40).
    static const float brace[8][4] = {{0, 40, -35, 0}, {0, 40, 35, 0},  {40, 0, 0, 35},  {40, 0, 0, -35},
                                      {0, -40, 35, 0}, {0, -40, -35, 0}, {-40, 0, 0, -35}, {-40, 0, 0, 35}};
    for (const auto& b : brace) cylinder(b[0], 56.0f, b[1], b[0] + b[2], 21.0f, b[1] + b[3], 5.0f, 45);

    OGL_bindtex(117, 1);
    glBegin(GL_QUADS);
    OGL_3dquad(P[20][1], P[21][1], P[22][1], P[23][1]);
    glEnd();

    OGL_setstate(2, 0, 5, 7, 9, 10, 12);
    OGL_setcolorINDEX(15, 1.0f);
    // A row holds the box, the lower and upper heights, the steps per side and the step length.
    // Steps times length must equal the side of the box: 10 * 14 walks a side of 140. Two vertices
    // per station give an upright, then a diagonal to the foot of the next.
    static const float truss[5][5] = {
        {1, 65, 85, 10, 14}, {20, 65, 79, 10, 13}, {3, 95, 105, 10, 11.6f}, {13, 110, 130, 5, 6}, {19, 110, 120, 5, 4.8f}};
    for (const auto& t : truss) {
        glBegin(GL_LINE_STRIP);
        perimeter(int(t[0]), 0.0f, 0.0f, int(t[3]), t[4], [&](float x, float z, int) {
            glVertex3f(x, t[1], z);
            glVertex3f(x, t[2], z);
        });
        glEnd();
    }
    const auto tips = orig_crane_tips();
    // Each row holds the foot, the tilt about z in degrees and the sizes at both ends. The first
    // stands upright; the other three are the crane booms, whose feet and tilts orig_crane_tips
    // repeats.
    static const float boom[4][6] = {
        {0, 110, 0, 0, 4.0f, 0.8f}, {35, 117, 5, -50, 0.8f, 0.2f}, {35, 115, 35, -75, 0.8f, 0.2f}, {-35, 115, 0, 45, 0.8f, 0.2f}};
    for (const auto& b : boom) {
        glPushMatrix();
        glTranslatef(b[0], b[1], b[2]);
        if (b[3] != 0.0f) glRotatef(b[3], 0.0f, 0.0f, 1.0f);
        lattice(0.0f, 0.0f, 0.0f, 20, 5.0f, b[4], b[5], 0, 17, 15);
        glPopMatrix();
    }
    OGL_setcolorINDEX(21, 1.0f);
    // The lengths hang from the tips in the order orig_crane_tips returns them. The first cable
    // runs from 185.1 down to 85.1.
    static const float cable[3] = {100.0f, 45.0f, 105.0f};
    glBegin(GL_LINES);
    for (int c = 0; c < 3; ++c)
        OGL_3dline(tips[c][0] - 1.0f, tips[c][1], tips[c][2], tips[c][0] - 1.0f, tips[c][1] - cable[c], tips[c][2]);
    glEnd();

    if (scn.lite_rat_on > 0.0f) {
        util_point_lite_init(0);
        setref_slot(SHIP_ORIG);
        // the helideck ring sits on box 5's top, 97 m up around its centre
        for (int a = 0; a < 360; a += 10) {
            const float ar = float(a) * k_d2r;
            util_point_lite_draw(13.0f * std::sin(ar), 97.0f, 90.0f + 13.0f * std::cos(ar), 1, 1, 0.5f, 1, 1, 0, a, 11);
        }
        // The start is moved 2 outwards in x and z, so each side must be 4 longer than the box to
        // stay 2 clear all round. For box 1 that is 10 * 14.4 = 144 against the truss's 140.
        static const float perim[4][5] = {
            {1, 83, 67, 10, 14.4f}, {3, 103, 97, 10, 12.0f}, {13, 128, 112, 5, 6.8f}, {17, 118, 113, 5, 5.6f}};
        for (const auto& p : perim)
            perimeter(int(p[0]), -2.0f, 2.0f, int(p[3]), p[4], [&](float x, float z, int side) {
                util_point_lite_draw(x, p[1], z, 1, 1, 1, 1, 1, 0, side, 9);
                util_point_lite_draw(x, p[2], z, 1, 1, 1, 1, 1, 0, side, 9);
            });
        for (int b = 0; b <= 22; ++b) {
            // Odd boxes carry red corner lights whose strength comes from pulse, with an argument
            // that differs from box to box; even ones are a constant pale yellow.
            const bool odd = b % 2 == 1;
            const float r = odd ? pulse(2.0f * float(b)) : 1.0f, g = odd ? 0.0f : 1.0f, bl = odd ? 0.0f : 0.5f;
            for (int c = 0; c < 4; ++c) {
                const float* q = P[4 * b + c][1];
                util_point_lite_draw(q[0], q[1], q[2], r, g, bl, 1, 1, 0, b, 9);
            }
        }
        for (int c = 0; c < 3; ++c) util_point_lite_draw(tips[c][0], tips[c][1], tips[c][2], 1, 0, 0, pulse(23.0f), 1, 0, 0, 9);
        util_point_lite_close();
    }
}

// ---------------------------------------------------------------- the layer

void plot_ships()
{
    // The wakes come first, then each structure is either drawn, which runs its deck logic, or has
    // that logic called directly. Each enabled structure is thus tested once per call. The user's
    // wake is outside the draw_ships switch.
    OGL_setstate(2, 1, 5, 7, 8, 11, 13);
    if (set.draw_ships) {
        plot_wake(0, env.boat_x[SHIP_CARR], env.boat_y[SHIP_CARR], env.boat_z[SHIP_CARR], k_carr_v,
                  env.boat_psi[SHIP_CARR]);
        plot_wake(1, env.boat_x[SHIP_FRIG], env.boat_y[SHIP_FRIG], env.boat_z[SHIP_FRIG], k_frig_v,
                  env.boat_psi[SHIP_FRIG]);
    }
    // The lower limit hands plot_wake a speed of at least 1 even when the aircraft stands still.
    // The heading passed is hpath.
    plot_wake(2, flt[0].x, env.local_y_cg, flt[0].z, fltlim(flt[0].v, 1.0f, 999999.875f), flt[0].hpath);

    // The cone must be set before the in_cone tests below.
    set_cone(500.0f);
    // Drawing is culled by the cone, the deck logic is not: an aircraft on a
    // deck must keep it when the view looks away from the structure.
    if (set.draw_ships) {
        const int s = SHIP_CARR;
        if (in_cone(env.boat_x[s], env.boat_z[s])) {
            glPushMatrix();
            ship_frame(s);
            draw_a_carr(env.boat_x[s], env.boat_z[s]);
            glPopMatrix();
        } else {
            carr_deck_logic(env.boat_x[s], env.boat_z[s]);
        }
        // This has to come after both branches above, since either may raise on_carr. Once the
        // aircraft is no longer over the deck, the launch ends.
        if (env.on_carr == 0 && set.cat_launch) set.cat_launch = 0;

        const int f = SHIP_FRIG;
        if (in_cone(env.boat_x[f], env.boat_z[f])) {
            glPushMatrix();
            ship_frame(f);
            draw_a_frig(env.boat_x[f], env.boat_z[f]);
            glPopMatrix();
        } else {
            frig_deck_logic(env.boat_x[f], env.boat_z[f]);
        }
    }
    if (set.draw_rigs) {
        // The platform and the rig are moved but not turned, as the unrotated test in
        // helideck_logic requires. Giving them a heading would need a rotated test there too.
        for (int s : {SHIP_OPLA, SHIP_ORIG}) {
            const float x = env.boat_x[s], y = env.boat_y[s], z = env.boat_z[s];
            if (in_cone(x, z)) {
                glPushMatrix();
                glTranslatef(x, y, z);
                if (s == SHIP_OPLA)
                    draw_a_opla(x, y, z);
                else
                    draw_a_orig(x, y, z);
                glPopMatrix();
            } else if (s == SHIP_OPLA) {
                opla_deck_logic(x, y, z);
            } else {
                orig_deck_logic(x, y, z);
            }
        }
    }
}
