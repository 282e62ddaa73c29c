// The planet screen (2): the whole planet as a turning globe with every
// airport of the world table and the recorded flight path; a click near an
// airport starts there, a click elsewhere starts in the air over the region
// around the clicked point.
#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "KQ_BTN.h"
#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WINDOWS.h"
#include "WINDOWS_apt.h"

win_wrl_state win_wrl = {};

namespace {

const char* wrl_text(int n) { return n >= 0 && n < MNW_TEXT_DIM ? mnw.text[n] : ""; }

// One-degree table entry of an angle in whole degrees (any sign).
int deg(int d) { return ((d % 360) + 360) % 360; }

// The unit-sphere point of latitude lat and longitude lon, whole degrees.
// Longitude 0 faces the viewer when the globe is turned by -90 degrees.
void sphere_point(int lat, int lon, float* p)
{
    const float cl = lookup_cos[deg(lat)];
    p[0] = cl * lookup_sin[deg(lon + 90)];
    p[1] = lookup_sin[deg(lat)];
    p[2] = cl * lookup_cos[deg(lon + 90)];
}

// The same for any angle, with the local east and north directions.
void sphere_frame(float lat, float lon, float* p, float* east, float* north)
{
    const double la = lat * kq_degtorad, ph = (lon + 90.0f) * kq_degtorad;
    p[0] = float(std::cos(la) * std::sin(ph));
    p[1] = float(std::sin(la));
    p[2] = float(std::cos(la) * std::cos(ph));
    east[0] = float(std::cos(ph));
    east[1] = 0.0f;
    east[2] = float(-std::sin(ph));
    north[0] = float(-std::sin(la) * std::sin(ph));
    north[1] = float(std::cos(la));
    north[2] = float(-std::sin(la) * std::cos(ph));
}

// The globe's points, one per whole degree, for each half of the
// longitude range (row 0 at latitude -90, column 0 at the half's first
// longitude): texture, normal and vertex.
struct globe_vertex {
    float s, t, nx, ny, nz, x, y, z;
};
constexpr int k_grid = 181;
globe_vertex g_grid[2][k_grid * k_grid];
bool g_grid_built = false;
// the quads drawn in a frame, four corners each
uint16_t g_quads[180 * 180 * 4];

void build_grid()
{
    for (int half = 0; half < 2; ++half)
        for (int r = 0; r < k_grid; ++r)
            for (int c = 0; c < k_grid; ++c) {
                globe_vertex& v = g_grid[half][r * k_grid + c];
                float p[3];
                sphere_point(r - 90, 180 * half + c, p);
                v.s = float(c) / 180.0f;
                v.t = float(r) / 180.0f;
                v.nx = v.x = p[0];
                v.ny = v.y = p[1];
                v.nz = v.z = p[2];
            }
    g_grid_built = true;
}

// The one-degree quads of the globe that face the viewer: a point of the
// unit sphere is seen from the camera at distance dist when its normal's
// depth toward the camera exceeds 1 / dist (a margin keeps the quads at
// the limb); a quad is drawn when any corner is seen. rot is the
// model-view matrix. Each half is one draw of its texture.
void draw_globe(const float rot[16], float dist)
{
    if (!g_grid_built) build_grid();
    const float seen = 1.0f / fltmax2(dist, 1.0f) - 0.05f;
    static bool faces[k_grid * k_grid];
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    for (int half = 0; half < 2; ++half) {
        const globe_vertex* v = g_grid[half];
        for (int k = 0; k < k_grid * k_grid; ++k)
            faces[k] = rot[2] * v[k].x + rot[6] * v[k].y + rot[10] * v[k].z > seen;
        int n = 0;
        for (int r = 0; r < 180; ++r)
            for (int c = 0; c < 180; ++c) {
                const int lo = r * k_grid + c, up = lo + k_grid;
                if (!(faces[lo] || faces[lo + 1] || faces[up] || faces[up + 1])) continue;
                // clockwise seen from outside
                g_quads[n++] = uint16_t(up);
                g_quads[n++] = uint16_t(lo);
                g_quads[n++] = uint16_t(lo + 1);
                g_quads[n++] = uint16_t(up + 1);
            }
        if (n == 0) continue;
        OGL_bindtex(205 + half, 1);
        glTexCoordPointer(2, GL_FLOAT, sizeof(globe_vertex), &v->s);
        glNormalPointer(GL_FLOAT, sizeof(globe_vertex), &v->nx);
        glVertexPointer(3, GL_FLOAT, sizeof(globe_vertex), &v->x);
        glDrawElements(GL_QUADS, n, GL_UNSIGNED_SHORT, g_quads);
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Points a hair above the sphere so that the globe does not hide them.
constexpr float k_lift = 1.003f;

void point_at(float lat, float lon, float radius)
{
    float p[3], e[3], n[3];
    sphere_frame(lat, lon, p, e, n);
    glVertex3f(p[0] * radius, p[1] * radius, p[2] * radius);
}

int draw_points()
{
    int count = 0;
    OGL_setstate(0, 0, 0, 0, 8, 10, 0);
    OGL_setcolorINDEX(61, 0.25f);
    glBegin(GL_POINTS);
    for (int a = 0; a <= apt_wrl_max && a < APT_WRL_DIM; ++a) {
        const int r = apt_lo_ind[a];
        if (r < 0 || r >= RWY_WRL_DIM) continue;
        point_at(rwy_lat[r], rwy_lon[r], k_lift);
        ++count;
    }
    glEnd();
    const float R = con.planet_rad[mnw.planet == 1 ? 1 : 0];
    glBegin(GL_POINTS);
    for (int k = 0; k < PAT_SNAP_DIM; ++k) {
        const snap_struct& s = pat.snap[k];
        if (!(s.net_time > 0.01f)) continue;
        float lat, lon, ele;
        latlonel_with_xyz(&lat, &lon, &ele, s.pln_loc[0], s.pln_loc[1], s.pln_loc[2]);
        OGL_setcolorINDEX(k % 2 ? 7 : 8, 0.5f);
        point_at(lat, lon, R > 0.0f ? (R + ele) / R * k_lift : k_lift);
        ++count;
    }
    glEnd();
    return count;
}

// The user's aircraft as a small square turned by its heading.
void draw_aircraft()
{
    const flit_struct& f = flt[0];
    float p[3], e[3], n[3];
    sphere_frame(f.lat, f.lon, p, e, n);
    const float c = std::cos(f.psi * float(kq_degtorad)), s = std::sin(f.psi * float(kq_degtorad));
    float fw[3], rt[3];
    for (int k = 0; k < 3; ++k) {
        fw[k] = 0.01f * (n[k] * c + e[k] * s);
        rt[k] = 0.01f * (e[k] * c - n[k] * s);
        p[k] *= k_lift;
    }
    OGL_setstate(0, 1, 0, 0, 8, 10, 0);
    OGL_bindtex(52, 1);
    OGL_setcolorINDEX(55, 0.25f);
    const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const float st[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    glBegin(GL_QUADS);
    for (int q = 0; q < 4; ++q) {
        glTexCoord2f(st[q][0], st[q][1]);
        glVertex3f(p[0] + corner[q][1] * fw[0] + corner[q][0] * rt[0], p[1] + corner[q][1] * fw[1] + corner[q][0] * rt[1],
                   p[2] + corner[q][1] * fw[2] + corner[q][0] * rt[2]);
    }
    glEnd();
}

void draw_mouse_cross(float lat, float lon)
{
    float p[3], e[3], n[3];
    sphere_frame(lat, lon, p, e, n);
    OGL_setstate(0, 0, 0, 0, 8, 10, 0);
    OGL_setcolorINDEX(85, 0.25f);
    glBegin(GL_LINES);
    for (const float* d : {e, n}) {
        glVertex3f(p[0] * k_lift - 0.02f * d[0], p[1] * k_lift - 0.02f * d[1], p[2] * k_lift - 0.02f * d[2]);
        glVertex3f(p[0] * k_lift + 0.02f * d[0], p[1] * k_lift + 0.02f * d[1], p[2] * k_lift + 0.02f * d[2]);
    }
    glEnd();
}

// A click on the globe: the nearest airport when it lies within the
// diagonal of a region, else a start in the air over the clicked region.
void globe_click(float lat, float lon)
{
    const int p = mnw.planet == 1 ? 1 : 0;
    float best = 9.9e9f;
    for (int a = 0; a <= apt_wrl_max && a < APT_WRL_DIM; ++a) {
        const int r = apt_lo_ind[a];
        if (r < 0 || r >= RWY_WRL_DIM) continue;
        const float d = pythag(rwy_lat[r] - lat, rwy_lon[r] - lon);
        if (d < best) {
            best = d;
            msc.loc_apt_wrl = a;
            msc.loc_rwy_wrl = r;
        }
    }
    if (best < pythag(float(lat_secs[p]), float(lon_secs[p]))) {
        MACIBM_startwind(0, "select airport");
        return;
    }
    env.lat_ref = float(intround(lat - lat_secs_os[p]));
    env.lon_ref = float(intround(lon - lon_secs_os[p]));
    set.start_lat = env.lat_ref + lat_secs_os[p];
    set.start_lon = env.lon_ref + lon_secs_os[p];
    set.start_ele = 30000.0f * con.fttomtrs;
    set.start_psi = 0.0f;
    set.start_v = (p == 1 ? 40.0f : 4.0f) * pln[0].est_Vs;
    MACIBM_startwind(0, "planet region");
}

// The projection of the globe's box: its half-height at unit distance, so
// that the whole globe, seen from the farthest camera (10 units), fills
// about three quarters of the box's height and stays inside its clipped
// middle; the half-width follows the box's shape.
constexpr float k_half_height = 0.13f;

// A press that moves farther than this (design units) turns the globe
// instead of picking a place.
constexpr float k_drag_start = 3.0f;

float camera_distance(float zoom) { return 10.0f * fltlim(zoom, 0.2f, 1.0f); }

// Design units the globe's middle moves on the screen for a turn of one
// radian: a point of the unit sphere facing the camera at distance d, turned
// by a small angle a, is seen a / (d - 1) off the middle at unit distance.
float units_per_radian(float box_h, float zoom)
{
    const float d = camera_distance(zoom);
    return 0.5f * box_h / k_half_height / fltmax2(d - 1.0f, 1e-3f);
}

}  // namespace

bool win_wrl_point(float x, float y, float lon_ang, float lat_ang, float zoom, float* lat, float* lon)
{
    const float box_w = mnw.win_dx, box_h = mnw.win_dy - 20.0f;
    if (box_w <= 0.0f || box_h <= 0.0f) return false;
    // the ray from the eye through the point, in the eye's axes (the globe's
    // centre at (0, 0, -d))
    const double half_w = double(k_half_height) * box_w / box_h;
    const double u = (2.0 * x / box_w - 1.0) * half_w, v = (2.0 * y / box_h - 1.0) * k_half_height;
    const double d = camera_distance(zoom);
    const double dd = u * u + v * v + 1.0;
    const double disc = d * d - dd * (d * d - 1.0);
    if (disc < 0.0) return false;
    const double t = (d - std::sqrt(disc)) / dd;
    // the point met, from the globe's centre, turned back by the latitude
    // angle about x and then the longitude angle about y
    double q[3] = {t * u, t * v, d - t};
    const double la = lat_ang * kq_degtorad, lo = lon_ang * kq_degtorad;
    const double y1 = std::cos(la) * q[1] + std::sin(la) * q[2];
    const double z1 = -std::sin(la) * q[1] + std::cos(la) * q[2];
    const double x2 = std::cos(lo) * q[0] - std::sin(lo) * z1;
    const double z2 = std::sin(lo) * q[0] + std::cos(lo) * z1;
    *lat = float(std::asin(std::fmax(-1.0, std::fmin(1.0, y1))) / kq_degtorad);
    *lon = fltwrap(float(std::atan2(x2, z2) / kq_degtorad) - 90.0f, -180.0f, 180.0f);
    return true;
}

void manage_wrl()
{
    win_wrl_state& g = win_wrl;
    if (!g.started) {
        g.started = true;
        g.near_clip = 1.0f;
        g.far_clip = 10.0f;
        g.fog_start = 9.0f;
        g.fog_end = 11.0f;
        g.lon_ang = fltrand(-180.0f, 180.0f);
        g.lat_ang = fltrand(-90.0f, 90.0f);
        // a screen zoom never stepped shows the whole globe
        if (!(scn.win_zoom > 0.0f)) scn.win_zoom = 1.0f;
    }
    const int pl = mnw.planet == 1 ? 1 : 0;
    // the frame and panel around the globe's box, whose opaque middle
    // (inside its 30-unit borders) covers theirs
    win_draw_around(66.0f, 70.0f, mnw.win_dx - 60.0f, mnw.win_dy - 93.0f, [] {
        win_frame();
        BTN_frame2(2, 26, 36, mnw.win_dx - 52.0f, mnw.win_dy - 89.0f, "");
    });
    BTN_frame2(5, 36, 48, mnw.win_dx - 74.0f, mnw.win_dy - 111.0f, "");

    // the globe eases toward the asked angles, 4 per second
    const float d_lon = fltwrap(con.circ_psi_rad * con.radtodeg - g.lon_ang, -180.0f, 180.0f);
    g.lon_ang = fltwrap(g.lon_ang + 4.0f * mnw.prd * d_lon, -180.0f, 180.0f);
    const float d_lat = fltlim(con.circ_the_rad * con.radtodeg - g.lat_ang, -90.0f, 90.0f);
    g.lat_ang = fltlim(g.lat_ang + 4.0f * mnw.prd * d_lat, -90.0f, 90.0f);
    // still turning: the frames go on being drawn until it is there
    if (std::fabs(d_lon) > 0.01f || std::fabs(d_lat) > 0.01f) MACIBM_picture_moves();

    // the planet point under the mouse: the globe's point the mouse is over
    const float box_w = mnw.win_dx, box_h = mnw.win_dy - 20.0f;
    g.mouse_on_globe = win_wrl_point(mnw.mx, mnw.my, g.lon_ang, g.lat_ang, scn.win_zoom, &g.mouse_lat, &g.mouse_lon);

    glPushAttrib(GL_ENABLE_BIT | GL_FOG_BIT | GL_LIGHTING_BIT | GL_POINT_BIT | GL_SCISSOR_BIT);
    const float half_w = box_h > 0.0f ? k_half_height * box_w / box_h : k_half_height;
    OGL_viewport(3, -half_w, -half_w, half_w, half_w, mnw.win_x, mnw.win_y, mnw.win_x + box_w, mnw.win_y + box_h,
                 g.near_clip, g.far_clip, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    OGL_scissors(46, 58, mnw.win_dx - 94.0f, mnw.win_dy - 131.0f);
    glDisable(GL_CULL_FACE);
    const float fog[2][4] = {{0.02f, 0.03f, 0.08f, 1.0f}, {0.08f, 0.04f, 0.02f, 1.0f}};
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, fog[pl]);
    glFogf(GL_FOG_START, g.fog_start);
    glFogf(GL_FOG_END, g.fog_end);
    const float amb[2][4] = {{0.35f, 0.35f, 0.4f, 1.0f}, {0.4f, 0.35f, 0.3f, 1.0f}};
    const float dif[2][4] = {{0.8f, 0.8f, 0.75f, 1.0f}, {0.8f, 0.7f, 0.6f, 1.0f}};
    const float pos[4] = {-0.4f, 0.5f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, amb[pl]);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dif[pl]);
    glLightfv(GL_LIGHT0, GL_POSITION, pos);

    const float dist = camera_distance(scn.win_zoom);
    glTranslatef(0.0f, 0.0f, -dist);
    glRotatef(g.lat_ang, 1.0f, 0.0f, 0.0f);
    glRotatef(g.lon_ang, 0.0f, 1.0f, 0.0f);
    OGL_setstate(2, 1, 4, 0, 0, 10, 12);
    float rot[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, rot);
    draw_globe(rot, dist);
    glPointSize(2.0f);
    g.points = draw_points();
    draw_aircraft();
    if (g.mouse_on_globe) draw_mouse_cross(g.mouse_lat, g.mouse_lon);

    OGL_setstate(0, 0, 0, 0, 0, 0, 0);
    OGL_scissors_end();
    glPopAttrib();
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);

    for (int k = 0; k < 5; ++k) OGL_string(61, 50, 100.0f - 10.0f * float(k), wrl_text(250 + k), 9999.0f, 104);
    if (g.mouse_on_globe) {
        OGL_number(61, 230, 70, g.mouse_lat, 2, 0, 1, 104);
        OGL_number(61, 224, 60, g.mouse_lon, 3, 0, 1, 104);
    }

    // The mouse on the globe, as its words tell the user: a press that
    // moves drags the globe round (the point pressed follows the mouse, as
    // the arrow keys turn it); a press let go where it went down is a click
    // on the place under it. A press that lost its release (the screen left
    // and opened again) is forgotten.
    if (mnw.mouse_clicked && fltbox(mnw.mx, mnw.my, 0.0f, 0.0f, box_w, box_h)) {
        g.pressed = true;
        g.dragging = false;
        g.press_x = mnw.mx;
        g.press_y = mnw.my;
        g.press_psi = con.circ_psi_rad;
        g.press_the = con.circ_the_rad;
    }
    if (!g.pressed) return;
    if (!mnw.now_dragging && !mnw.mouse_lifted) {
        g.pressed = false;
        return;
    }
    const float dx = mnw.mx - g.press_x, dy = mnw.my - g.press_y;
    if (std::fabs(dx) > k_drag_start || std::fabs(dy) > k_drag_start) g.dragging = true;
    if (g.dragging) {
        const float r = units_per_radian(box_h, scn.win_zoom), lim = 0.45f * float(M_PI);
        con.circ_psi_rad = fltwrap(g.press_psi + dx / r, 0.0f, 2.0f * float(M_PI));
        con.circ_the_rad = fltlim(g.press_the - dy / r, -lim, lim);
    }
    if (mnw.now_dragging) return;
    g.pressed = false;
    if (!g.dragging && g.mouse_on_globe) globe_click(g.mouse_lat, g.mouse_lon);
}
