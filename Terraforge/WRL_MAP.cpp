// Terraforge's map of the edited square.
#include "WRL_MAP.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MAP_PLOT.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"

using terraforge::set;

namespace terraforge {

// Window places and drag flags that pass between the steps of one airport's drawing:
// apt_before_runways fills the places, plot_build_rwy tests the mouse against them and
// apt_after_runways draws the icons there. They are overwritten for each airport drawn, while the
// flags and grab offsets last from frame to frame until the button is released.
float icon_dxy = 1.0f, x_twr_pix = 0.0f, y_twr_pix = 0.0f, x_sta_pix = 0.0f, y_sta_pix = 0.0f;
int32_t dragging_twr = 0, dragging_sta = 0, dragging_rwy = 0;
float os_lat_grab = 0.0f, os_lon_grab = 0.0f;

// ------------------------------------------------------------ projection

float ret_x(float lon, float lat)
{
    // map_scale is pixels per degree of latitude. Multiplying by the cosine of the point's own
    // latitude draws meridians closer together to the north or south, so a column of nodes is not
    // exactly vertical.
    return (lon - mnw.map_os_x) * mnw.map_scale * float(std::cos(double(lat) * kq_degtorad)) + mnw.map_bound_x1;
}

float ret_y(float lat) { return (lat - mnw.map_os_z) * mnw.map_scale + mnw.map_bound_y1; }

// Works from window height times map_zoom where ret_y uses map_scale, so the two undo each other
// only while map_scale equals that product. At zoom 1 in a box 600 pixels high, a row 300 pixels
// above the bottom lies half a degree above map_os_z.
float ret_lat(float y)
{
    const float span = (mnw.map_bound_y2 - mnw.map_bound_y1) * mnw.map_zoom;
    // A box without height gives a zero span; the view's corner is returned then instead of
    // dividing by zero.
    return span != 0.0f ? (y - mnw.map_bound_y1) / span + mnw.map_os_z : mnw.map_os_z;
}

float ret_lon(float x, float y)
{
    // The row's latitude has to be found first, because the width of a degree of longitude in
    // pixels depends on it.
    const float span = float(std::cos(double(ret_lat(y)) * kq_degtorad)) * (mnw.map_bound_y2 - mnw.map_bound_y1) *
                       mnw.map_zoom;
    return span != 0.0f ? (x - mnw.map_bound_x1) / span + mnw.map_os_x : mnw.map_os_x;
}

// do_zoom multiplies the zoom by 1 + 2 * step, so one large step is a factor of 1.01 in airport
// mode and 1.6 elsewhere.
float zoom_step_large() { return set.edit_mode == 204 ? 0.005f : 0.3f; }

}  // namespace terraforge

// ------------------------------------------------------------ zoom and pan

void do_zoom(int32_t code)
{
    // the large step follows the edit mode of each command
    const float d1 = 0.05f, d2 = terraforge::zoom_step_large();
    // Codes 405 to 408, 413 and 414 take the large step, the others the small one. Steps are
    // divided by the zoom below, so a pan covers the same share of the window at every zoom.
    const float d = (code >= 405 && code <= 408) || code == 413 || code == 414 ? d2 : d1;
    switch (code) {
    case 400: case 405: mnw.map_os_z += d / mnw.map_zoom; break;
    case 401: case 406: mnw.map_os_z -= d / mnw.map_zoom; break;
    case 402: case 407: mnw.map_os_x -= d / mnw.map_zoom; break;
    case 403: case 408: mnw.map_os_x += d / mnw.map_zoom; break;
    case 410: case 413:
        // The limit is tested before the multiplication, so the zoom can end above it: 9000
        // becomes 14400 with a step of 0.3.
        if (mnw.map_zoom < 9999.0f) {
            mnw.map_zoom *= 1.0f + 2.0f * d;
            // Moving the corner by d over the new zoom holds the middle latitude still. From zoom
            // 2 with d = 0.3 the zoom becomes 3.2 and the corner rises 0.09375; half the window
            // height shrinks from 0.25 to 0.15625 degrees, and the two add up to 0.25 again.
            mnw.map_os_x += d / mnw.map_zoom;
            mnw.map_os_z += d / mnw.map_zoom;
        }
        break;
    case 411: case 414:
        // The exact reverse of zooming in: the corner moves while the zoom still has its old
        // value, and only then is the zoom divided. Swapping the two would make the map drift with
        // each in-and-out pair.
        mnw.map_os_x -= d / mnw.map_zoom;
        mnw.map_os_z -= d / mnw.map_zoom;
        mnw.map_zoom /= 1.0f + 2.0f * d;
        break;
    default: break;
    }
    // Written as a negated test so that a zoom that is not a number is caught too. Below 1 the
    // view returns to the square's own south-west corner.
    if (!(mnw.map_zoom >= 1.0f)) {
        mnw.map_zoom = 1.0f;
        mnw.map_os_x = set.map_lon_file;
        mnw.map_os_z = set.map_lat_file;
    }
    // At zoom 1 the view is one degree high, so a limit just under one degree either way keeps a
    // sliver of the square in reach. This runs for every code, including those the switch ignores.
    mnw.map_os_x = fltlim(mnw.map_os_x, set.map_lon_file - 0.9999f, set.map_lon_file + 0.9999f);
    mnw.map_os_z = fltlim(mnw.map_os_z, set.map_lat_file - 0.9999f, set.map_lat_file + 0.9999f);
}

namespace terraforge {

namespace {

// Values other than 1 count as planet 0, so the per-planet tables are read at index 0 or 1.
int planet() { return mnw.planet == 1 ? 1 : 0; }

// Takes positions as ret_x and ret_y give them, before win_x and win_y are added. The edges count
// as inside.
bool in_map_box(float x, float y)
{
    return x >= mnw.map_bound_x1 && x <= mnw.map_bound_x2 && y >= mnw.map_bound_y1 && y <= mnw.map_bound_y2;
}

// The localizer's course feather along the stored true heading + 180 (no
// grid-north correction).
void feather(float x, float y, int colour, int index)
{
    // A panel icon passes index -1 and has no stored heading, so it gets no feather.
    if (index < 0 || index >= NAV_WRL_DIM) return;
    plot_feather_arms(x, y, colour, nav_hdng[index] + 180.0f, mnw.map_zoom * 25.0f, mnw.map_zoom * 30.0f);
}

// A custom object's footprint: its polygons seen from above, turned by the
// master's heading, in pixels of the map's scale.
void footprint(float x, float y, int m)
{
    // The master names its object, and the object names a range of polygons. An object index out
    // of range draws nothing, and the polygon range is cut to the table.
    const int o = mas_obj[m];
    if (o < 0 || o >= OBJ_WRL_DIM) return;
    const int lo = intmax2(obj_lo_ind[o], 0), hi = intmin2(obj_hi_ind[o], POL_WRL_DIM - 1);
    // A sixtieth of map_scale is the pixels per minute of latitude, about one nautical mile, and
    // mtrstonm turns that into pixels per metre. A map_scale of 60000 gives 1000 pixels per mile,
    // or about 0.54 per metre.
    const float k = mnw.map_scale / 60.0f * con.mtrstonm;
    const int colour = (set.edit_mode == 201 && m == set.mas_index) ? 58 : 86;
    OGL_setstate(3, 0, 5, 7, 9, 11, 13);
    OGL_setcolorINDEX(colour, 1.0f);
    // Seen from above, polygons may face either way, so culling is turned off for the footprint
    // and put back at the end if it was on.
    const GLboolean cull = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(x + mnw.win_x, y + mnw.win_y, 0.0f);
    // Headings run clockwise and OpenGL angles counter-clockwise, hence the minus sign. The
    // translation comes first in the code so that the shape turns about its own origin and not
    // about the window's.
    glRotatef(-mas_xyzpsi[m][3], 0.0f, 0.0f, 1.0f);
    auto v = [&](int p, int pair, int member) {
        // Object z runs south while window y runs north, so z changes sign. Height, member 1, is
        // ignored.
        glVertex2f(k * pol_xyz[p][pair][member][0], -k * pol_xyz[p][pair][member][2]);
    };
    for (int p = lo; p <= hi; ++p) {
        // The type decides how the vertex pairs are read: 3 is a triangle, 4 and above a quad, and
        // a negative value a strip of that many pairs, so -6 draws six pairs. Types 0 to 2 draw
        // nothing.
        const int t = pol_typ[p];
        if (t == 3) {
            glBegin(GL_TRIANGLES);
            v(p, 0, 0), v(p, 0, 1), v(p, 1, 0);
            glEnd();
        } else if (t >= 4) {
            glBegin(GL_QUADS);
            // Members are stored in pairs, so the second pair is taken in reverse to walk around
            // the outline instead of crossing it.
            v(p, 0, 0), v(p, 0, 1), v(p, 1, 1), v(p, 1, 0);
            glEnd();
        } else if (t < 0) {
            glBegin(GL_QUAD_STRIP);
            for (int q = 0; q < intmin2(-t, POL_PAIR_DIM); ++q) v(p, q, 0), v(p, q, 1);
            glEnd();
        }
    }
    glPopMatrix();
    if (cull) glEnable(GL_CULL_FACE);
}

// The node window and elevation range of the drawn square, with every
// node's window position.
void node_window(int* i1, int* j1, int* i2, int* j2)
{
    const int imax = file_imax[planet()], jmax = file_jmax[planet()];
    *i1 = 0, *j1 = 0, *i2 = imax, *j2 = jmax;
    // The range starts inside out so that the first node sets both ends. It covers the whole
    // square and not just the visible part, so the land shades do not change while panning.
    mnw.map_min_elev = 9999.0f;
    mnw.map_max_elev = -9999.0f;
    const float x1 = mnw.map_bound_x1, y1 = mnw.map_bound_y1, x2 = mnw.map_bound_x2, y2 = mnw.map_bound_y2;
    // the nodes' horizontal places in metres about the square's centre (x
    // east, z south), so that the normals made from the grid for the shaded
    // terrain face up: the reader keeps only the elevation
    const double R = con.planet_rad[planet()] * kq_degtorad;
    const double lat_c = set.map_lat_file + 0.5, lon_c = set.map_lon_file + 0.5;
    // One cosine, that of the square's centre, serves all rows here, unlike ret_x, which uses each
    // node's own latitude.
    const double kx = R * std::cos(lat_c * kq_degtorad);
    for (int i = 0; i <= imax; ++i)
        for (int j = 0; j <= jmax; ++j) {
            planexyz[i][j][0] = float((planelon[i][j] - lon_c) * kx);
            planexyz[i][j][2] = float((lat_c - planelat[i][j]) * R);
            float* p = ::plotxyz[i][j];
            p[0] = ret_x(planelon[i][j], planelat[i][j]);
            p[1] = ret_y(planelat[i][j]);
            p[2] = 0.0f;
            const float e = planexyz[i][j][1];
            mnw.map_min_elev = fltmin2(mnw.map_min_elev, e);
            mnw.map_max_elev = fltmax2(mnw.map_max_elev, e);
            // The window keeps a margin of one column or row beyond the box on the low side. If
            // column 40 is the last one left of the edge, i1 becomes 39.
            if (p[0] < x1 && *i1 < i - 1) *i1 = i - 1;
            if (p[1] < y1 && *j1 < j - 1) *j1 = j - 1;
            // The high side adds 2 because the quad loops stop before i2 and j2.
            if (p[0] > x2 && *i2 > i + 2) *i2 = i + 2;
            if (p[1] > y2 && *j2 > j + 2) *j2 = j + 2;
        }
    *i1 = intlim(*i1, 0, imax), *j1 = intlim(*j1, 0, jmax);
    *i2 = intlim(*i2, 0, imax), *j2 = intlim(*j2, 0, jmax);
    // Widening by one at each end keeps the range above zero on level ground: a square wholly at
    // 100 gets 99 to 101, and flat_terrain shades it halfway.
    mnw.map_min_elev -= 1.0f;
    mnw.map_max_elev += 1.0f;
}

// Airports whose first runway lies near the square (at most the local
// table's 100) and the navaids near it.
void nearby_set()
{
    // The margin of a tenth of a degree keeps airports and navaids just outside the square, whose
    // symbols or runways may reach into it.
    const float la0 = set.map_lat_file - 0.1f, la1 = set.map_lat_file + 1.1f;
    const float lo0 = set.map_lon_file - 0.1f, lo1 = set.map_lon_file + 1.1f;
    auto inside = [&](float lat, float lon) { return lat >= la0 && lat <= la1 && lon >= lo0 && lon <= lo1; };
    for (int n = 0; n <= intmin2(nav_wrl_max, NAV_WRL_DIM - 1); ++n) nav_inreg[n] = inside(nav_lat[n], nav_lon[n]);
    // apt_lcl_max is the highest used index, so -1 means an empty list.
    apt_lcl_max = -1;
    for (int a = 0; a <= intmin2(apt_wrl_max, APT_WRL_DIM - 1); ++a) {
        const int r = apt_lo_ind[a];
        // Airports without a valid first runway, or whose runway range is empty, are left out,
        // since their place on the map is taken from that runway.
        if (r < 0 || r >= RWY_WRL_DIM || apt_hi_ind[a] < r || !inside(rwy_lat[r], rwy_lon[r])) continue;
        if (apt_lcl_max + 1 >= APT_LCL_DIM) break;
        apt_lcl_to_wrl[++apt_lcl_max] = a;
    }
}

// Flat-shaded terrain: water blue (sloped water marked), land in greens by
// elevation.
void flat_terrain(int i1, int j1, int i2, int j2)
{
    const float range = mnw.map_max_elev - mnw.map_min_elev;
    OGL_setstate(3, 0, 4, 7, 9, 11, 13);
    glBegin(GL_QUADS);
    // Each quad reads nodes i + 1 and j + 1, so the loops stop one short of i2 and j2, which
    // node_window keeps within the grid.
    for (int i = i1; i < i2; ++i)
        for (int j = j1; j < j2; ++j) {
            const float e00 = planexyz[i][j][1], e01 = planexyz[i][j + 1][1], e11 = planexyz[i + 1][j + 1][1],
                        e10 = planexyz[i + 1][j][1];
            if (landuse_is_water(landuse[i][j])) {
                const bool sloped = std::fabs(e00 - e01) > 0.5f || std::fabs(e01 - e11) > 0.5f ||
                                    std::fabs(e11 - e10) > 0.5f;
                OGL_setcolorINDEX(sloped ? 4 : 14, 1.0f);
            } else {
                // The mean of the four corners is placed within the range. With limits -1 and 999,
                // a mean of 499 gives v = 0.5 and a green of 0.75.
                const float v = range > 0.0f ? ((e00 + e01 + e11 + e10) * 0.25f - mnw.map_min_elev) / range : 0.0f;
                OGL_setcolorRGBA(0.0f, 0.5f + 0.5f * v, 0.0f, 1.0f, 0);
            }
            const int corner[4][2] = {{i, j}, {i, j + 1}, {i + 1, j + 1}, {i + 1, j}};
            for (const auto& q : corner) {
                // The normals matter because plot_2d_map leaves lighting set up around this call,
                // with the material taking the current colour.
                glNormal3fv(planenrml[q[0]][q[1]]);
                glVertex2f(::plotxyz[q[0]][q[1]][0] + mnw.win_x, ::plotxyz[q[0]][q[1]][1] + mnw.win_y);
            }
        }
    glEnd();
    OGL_setstate(3, 0, 5, 7, 9, 11, 13);
}

void grid_lines(int i1, int j1, int i2, int j2)
{
    OGL_setstate(3, 0, 5, 7, 8, 11, 13);
    OGL_setcolorINDEX(set.drawtex ? 24 : 15, 0.5f);
    glBegin(GL_LINES);
    auto v = [](int i, int j) { glVertex2f(::plotxyz[i][j][0] + mnw.win_x, ::plotxyz[i][j][1] + mnw.win_y); };
    for (int i = i1; i < i2; ++i)
        for (int j = j1; j < j2; ++j) {
            // Each quad draws only its west and south sides. Neighbours supply the others, so no
            // half-transparent line is drawn twice and darkened.
            v(i, j + 1), v(i, j);
            v(i, j), v(i + 1, j);
        }
    glEnd();
    OGL_setstate(3, 0, 5, 7, 9, 11, 13);
}

void node_labels(int i1, int j1, int i2, int j2)
{
    for (int i = i1; i <= i2; ++i)
        for (int j = j1; j <= j2; ++j) {
            const float x = ::plotxyz[i][j][0], y = ::plotxyz[i][j][1];
            // The land use belongs to the quad whose south-west corner is this node.
            if (set.texname) OGL_number(61, x + 2.0f, y + 22.0f, float(landuse[i][j]), 4, 0, 0, 104);
            OGL_string(84, x + 2.0f, y + 12.0f, "y=", 9999.0f, 104);
            OGL_number(84, x + 20.0f, y + 12.0f, planexyz[i][j][1] * con.mtrstoft, 5, 0, 1, 104);
            if (set.polynum) {
                OGL_number(61, x + 2.0f, y + 2.0f, float(i), 3, 0, 0, 104);
                OGL_string(61, x + 20.0f, y + 2.0f, ",", 9999.0f, 104);
                OGL_number(61, x + 26.0f, y + 2.0f, float(j), 3, 0, 0, 104);
            }
        }
}

// One linear-feature list: its first record, the number of slots to scan and its colour.
struct vec_list {
    float (*slots)[GEO_REC_LEN];
    int count;
    int colour;
};

void vector_lists()
{
    const vec_list lists[6] = {{geo_roads, GEO_ROADS_DIM, 61},           {geo_trails, GEO_TRAILS_DIM, 82},
                               {geo_railroads, GEO_RAILROADS_DIM, 65},   {geo_powerlines, GEO_POWERLINES_DIM, 64},
                               {geo_taxilines, GEO_TAXILINES_DIM, 86},   {geo_rivers, GEO_RIVERS_DIM, 89}};
    // Lines grow more solid with zoom: 0.5 at zoom 1, full from zoom 4.
    const float alpha = fltlim(0.5f + 0.5f * (mnw.map_zoom - 1.0f) / 3.0f, 0.5f, 1.0f);
    const bool squares = set.edit_mode == 202 && mnw.map_zoom > 10.0f;
    OGL_setstate(3, 0, 5, 7, 8, 11, 13);
    for (const vec_list& l : lists) {
        OGL_setcolorINDEX(l.colour, alpha);
        // The slots are walked in order as one strip. Element 8 of a record is its mark: 0 is an
        // empty slot, which is passed over without breaking the line, and -999 is the last point
        // of a line.
        glBegin(GL_LINE_STRIP);
        for (int s = 0; s < l.count; ++s) {
            const float* q = l.slots[s];
            if (q[8] == 0.0f) continue;
            glVertex2f(ret_x(q[1], q[0]) + mnw.win_x, ret_y(q[0]) + mnw.win_y);
            // The end point is drawn before the strip is closed, so the line reaches it and the
            // next used slot starts a new one.
            if (q[8] == -999.0f) {
                glEnd();
                glBegin(GL_LINE_STRIP);
            }
        }
        glEnd();
        if (!squares) continue;
        // The point squares need a second pass, because quads cannot be drawn while a line strip
        // is open.
        glBegin(GL_QUADS);
        for (int s = 0; s < l.count; ++s) {
            const float* q = l.slots[s];
            if (q[8] == 0.0f) continue;
            const float x = ret_x(q[1], q[0]) + mnw.win_x, y = ret_y(q[0]) + mnw.win_y;
            glVertex2f(x - 2.0f, y - 2.0f), glVertex2f(x - 2.0f, y + 2.0f);
            glVertex2f(x + 2.0f, y + 2.0f), glVertex2f(x + 2.0f, y - 2.0f);
        }
        glEnd();
    }
    OGL_setstate(3, 0, 5, 7, 9, 11, 13);
}

// Minute marks along the bottom and left edges (both on the latitude scale).
void scale_marks()
{
    const float x1 = mnw.map_bound_x1, y1 = mnw.map_bound_y1, x2 = mnw.map_bound_x2, y2 = mnw.map_bound_y2;
    OGL_line(65, 1.0f, x1 + 5.0f, y1 + 5.0f, x2, y1 + 5.0f);
    OGL_line(65, 1.0f, x1 + 5.0f, y1 + 5.0f, x1 + 5.0f, y2);
    // The spacing in minutes shrinks with zoom: 4 at zoom 1, 2 at zoom 2 and 1 from zoom 4 on.
    const int s = intlim(int(std::trunc(4.0f / mnw.map_zoom)), 1, 10);
    for (int m = s; m < 60; m += s) {
        // Marks are measured from the window's corner, not from the square's, so after a pan they
        // serve as a distance scale and not as map minutes. Those beyond the box are cut off by
        // the caller's scissors.
        const float d = float(m) / 60.0f * mnw.map_scale;
        OGL_line(65, 1.0f, x1 + d, y1 + 5.0f, x1 + d, y1 + 10.0f);
        OGL_number(65, x1 + d - 6.0f, y1 + 12.0f, float(m), 2, 0, 0, 104);
        OGL_line(65, 1.0f, x1 + 5.0f, y1 + d, x1 + 10.0f, y1 + d);
        OGL_number(65, x1 + 12.0f, y1 + d - 3.0f, float(m), 2, 0, 0, 104);
    }
}

// Runway centre lines of the airport being built, drawn after its quads.
std::vector<float> g_centre_lines;

}  // namespace

// ------------------------------------------------------------ symbols

void plot_thing(float x, float y, int colour, int is_navaid, int kind, int index)
{
    // A footprint needs a real master and an object of more than one polygon. Anything else falls
    // through to the symbol.
    if (!is_navaid && kind == 8 && index >= 0 && index < MAS_WRL_DIM && mnw.map_zoom >= 30.0f) {
        const int o = mas_obj[index];
        if (o >= 0 && o < OBJ_WRL_DIM && obj_hi_ind[o] > obj_lo_ind[o]) {
            footprint(x, y, index);
            return;
        }
    }
    map_tile t;
    // A kind without a symbol raises an alert here, so plot_2d_map asks map_thing_tile first and
    // skips such kinds.
    if (!map_thing_tile(is_navaid, kind, index, &t)) {
        MACIBM_alert(0, "Bad thing type!", "", "", "", 16);
        return;
    }
    if (t.feather) feather(x, y, colour, index);
    // The tile's edges are pixels in a 512-pixel picture: their differences give the drawn size,
    // and division by 512 gives the texture coordinates.
    if (t.has_tile)
        plot_tile_quad(300, colour, x, y, (t.s2 - t.s1) * 0.5f, (t.t2 - t.t1) * 0.5f, t.turn, t.s1 / 512.0f, t.t1 / 512.0f,
                  t.s2 / 512.0f, t.t2 / 512.0f);
}

// ------------------------------------------------------------ airports

void plot_build_rwy(int apt, int rwy, float lat[4], float lon[4], float ele[4], int draw)
{
    // With a bad index the function returns without writing lat, lon or ele.
    if (apt < 0 || apt >= APT_WRL_DIM || rwy < 0 || rwy >= RWY_WRL_DIM) return;
    float cx, cy, cz;
    xyz_with_latlonel(&cx, &cy, &cz, rwy_lat[rwy], rwy_lon[rwy], apt_h[apt]);
    // The corners are laid out in the local metre grid, so the true heading is first corrected by
    // the grid's offset from north at the runway.
    const float h = z_north_os(rwy_lat[rwy], rwy_lon[rwy]) + rwy_hdng[rwy];

    // blast pads in feet: the first end's in the whole part, the far end's
    // in the fraction x 10000
    const float blast = rwy_blast[rwy];
    const float b1 = std::trunc(blast);
    // The fraction is not exact in a float, so it is rounded: 200.015 yields 200 feet at the first
    // end and 150 at the far end.
    const float b2 = std::round((blast - b1) * 10000.0f);
    const float w = rwy_width[rwy] * 0.5f * con.fttomtrs;
    // Half lengths from the runway's centre, each with its own pad. A 6000-foot runway with pads
    // of 200 and 150 reaches 3200 feet one way and 3150 the other.
    const float A = (rwy_len[rwy] * 0.5f + b1) * con.fttomtrs;
    const float B = (rwy_len[rwy] * 0.5f + b2) * con.fttomtrs;
    const float corner[4][2] = {{-w, A}, {w, A}, {-w, -B}, {w, -B}};
    float px[4], py[4];
    for (int k = 0; k < 4; ++k) {
        const float x = cx + rx3d(corner[k][0], corner[k][1], h);
        const float z = cz + rz3d(corner[k][0], corner[k][1], h);
        latlonel_with_xyz(&lat[k], &lon[k], &ele[k], x, cy, z);
        px[k] = ret_x(lon[k], lat[k]);
        py[k] = ret_y(lat[k]);
        // The lowest y and the sum and count of x place the airport's name. They are only added to
        // here, so they gather over all runways of an airport.
        ymin = fltmin2(ymin, py[k]);
        xsum += px[k];
    }
    vrts += 4.0f;

    if (draw) {
        if (set.edit_mode == 204 && rwy == set.rwy_index) {
            OGL_setcolorINDEX(61, 1.0f);
        } else {
            // Runways of one airport differ by a tenth in grey, starting from black, so crossing
            // ones can be told apart.
            const float g = fltwrap(0.1f * float(rwy - apt_lo_ind[apt]), 0.0f, 1.0f);
            OGL_setcolorRGBA(g, g, g, 1.0f, 0);
        }
        // Corners 0 and 1 lie at one end, 2 and 3 at the other, both left to right. This order
        // goes around the outline; plain 0 to 3 would cross over.
        for (int k : {2, 3, 1, 0}) glVertex2f(px[k] + mnw.win_x, py[k] + mnw.win_y);
    }

    // airport mode: the held button picks up the tower, the ramp start or a
    // runway of the selected airport, then moves it with the mouse
    if (set.edit_mode == 204 && apt == set.apt_index && mnw.now_dragging && in_map_box(mnw.mx, mnw.my)) {
        const float mx = mnw.mx, my = mnw.my;
        // One thing is picked up at a time: the tower is tried first, then the ramp start, then
        // the runways. The flag holds until release, so a fast mouse may leave the icon without
        // dropping it.
        if (!dragging_rwy && !dragging_sta && std::fabs(mx - x_twr_pix) <= icon_dxy &&
            std::fabs(my - y_twr_pix) <= icon_dxy && !dragging_twr) {
            dragging_twr = 1;
            // No grab offset: the icon's centre moves to the mouse.
            os_lat_grab = os_lon_grab = 0.0f;
        }
        if (!dragging_rwy && !dragging_twr && std::fabs(mx - x_sta_pix) <= icon_dxy &&
            std::fabs(my - y_sta_pix) <= icon_dxy && !dragging_sta) {
            dragging_sta = 1;
            os_lat_grab = os_lon_grab = 0.0f;
        }
        if (!dragging_rwy && !dragging_twr && !dragging_sta &&
            inside_cw_reg(px[0], -py[0], px[2], -py[2], mx, -my, 0.0f) &&
            inside_cw_reg(px[2], -py[2], px[3], -py[3], mx, -my, 0.0f) &&
            inside_cw_reg(px[3], -py[3], px[1], -py[1], mx, -my, 0.0f) &&
            inside_cw_reg(px[1], -py[1], px[0], -py[0], mx, -my, 0.0f)) {
            dragging_rwy = 1;
            // The offset keeps the grabbed point under the mouse. Grabbing at 47.502 a runway
            // centred at 47.500 stores 0.002, and moving to 47.510 puts the centre at 47.508.
            os_lat_grab = ret_lat(my) - rwy_lat[rwy];
            os_lon_grab = ret_lon(mx, my) - rwy_lon[rwy];
            set.rwy_index = rwy;
        }
        const float lat_m = ret_lat(my) - os_lat_grab, lon_m = ret_lon(mx, my) - os_lon_grab;
        if (dragging_twr) {
            apt_twr_lat[apt] = lat_m;
            apt_twr_lon[apt] = lon_m;
            set.apt_dirty = 1;
        } else if (dragging_sta) {
            apt_sta_lat[apt] = lat_m;
            apt_sta_lon[apt] = lon_m;
            set.apt_dirty = 1;
        } else if (dragging_rwy && set.rwy_index >= 0 && set.rwy_index < RWY_WRL_DIM && rwy == set.rwy_index) {
            // Only the runway that was picked up moves, though this function runs for the others
            // too. Its corners were worked out above, so the new place shows at the next drawing.
            rwy_lat[rwy] = lat_m;
            rwy_lon[rwy] = lon_m;
            set.apt_dirty = 1;
        }
    }

    if (draw && set.edit_mode == 202) {
        // The centre line joins the middles of the two ends. It is stored for apt_after_runways,
        // because the caller's quad batch is still open here.
        const float xa = (px[0] + px[1]) * 0.5f, ya = (py[0] + py[1]) * 0.5f;
        const float xb = (px[2] + px[3]) * 0.5f, yb = (py[2] + py[3]) * 0.5f;
        g_centre_lines.insert(g_centre_lines.end(), {xa, ya, xb, yb});
    }
}

// Airport mode's icon places and drag state, taken before the runways.
static void apt_before_runways(int apt)
{
    // The icons grow with the square root of the zoom: a half size of 10 pixels at zoom 100.
    icon_dxy = std::sqrt(mnw.map_zoom);
    x_twr_pix = ret_x(apt_twr_lon[apt], apt_twr_lat[apt]);
    y_twr_pix = ret_y(apt_twr_lat[apt]);
    x_sta_pix = ret_x(apt_sta_lon[apt], apt_sta_lat[apt]);
    y_sta_pix = ret_y(apt_sta_lat[apt]);
    // The one place where a drag ends: the flags drop at the first airport drawn with the button
    // up.
    if (!mnw.now_dragging) dragging_twr = dragging_sta = dragging_rwy = 0;
    g_centre_lines.clear();
}

// The runways' centre lines, then in airport mode the ramp-start and tower icons.
static void apt_after_runways(int apt)
{
    // Four floats make one line. The test adds to k instead of subtracting from the size, which is
    // unsigned and would wrap around on an empty list.
    for (size_t k = 0; k + 3 < g_centre_lines.size(); k += 4)
        OGL_line(15, 1.0f, g_centre_lines[k], g_centre_lines[k + 1], g_centre_lines[k + 2], g_centre_lines[k + 3]);
    if (set.edit_mode == 204) {
        const float d = icon_dxy;
        // The ramp-start icon turns with its stored heading, while the tower below is drawn
        // upright. Both tiles are 16 pixels square.
        plot_tile_quad(300, 66, x_sta_pix, y_sta_pix, d, d, apt_sta_psi[apt], 147.0f / 512.0f, 258.0f / 512.0f,
                       163.0f / 512.0f, 274.0f / 512.0f);
        plot_tile_quad(300, 66, x_twr_pix, y_twr_pix, d, d, 0.0f, 163.0f / 512.0f, 258.0f / 512.0f, 179.0f / 512.0f,
                       274.0f / 512.0f);
    }
}

// The shared airport drawing with the editor's symbol, runways and icons; the
// name is not wrapped.
void plot_build_apt(float x, float y, int colour, int apt, int draw, int label)
{
    // The shared routine calls these parts back; the drag test relies on the icon places being set
    // before the runways are drawn.
    static const map_apt_parts parts = {plot_thing, plot_build_rwy, apt_before_runways, apt_after_runways, 0.0f};
    plot_build_apt_with(parts, x, y, colour, apt, draw, label);
}

// ------------------------------------------------------------ the map

void plot_2d_map(int borders)
{
    const int p = planet();
    const int mode = set.edit_mode;
    // Both calls must come before any drawing: nearby_set fills the airport list and navaid flags,
    // and node_window the node positions and elevation range read below.
    nearby_set();
    int i1, j1, i2, j2;
    node_window(&i1, &j1, &i2, &j2);

    const float x1 = mnw.map_bound_x1, y1 = mnw.map_bound_y1, x2 = mnw.map_bound_x2, y2 = mnw.map_bound_y2;
    OGL_scissors(x1, y1, x2 - x1, y2 - y1);
    // Saves the lighting state, so that the light and colour-material settings made for the
    // terrain are undone by glPopAttrib and do not tint the lines and symbols.
    glPushAttrib(GL_LIGHTING_BIT);
    {
        map_light0();
        // the lit terrain takes its colour (land greens, water, the white
        // under textures) from the current colour
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
    }
    // Airport mode uses the flat terrain even when textures are switched on.
    if (set.drawtex && mode != 204)
        terrain_grid_2d_3d(::plotxyz, i1, j1, i2, j2, file_imax[p] / 2, file_jmax[p] / 2, 2, -999.0f, borders);
    else
        flat_terrain(i1, j1, i2, j2);
    OGL_setstate(3, 0, 5, 7, 9, 11, 13);
    glPopAttrib();

    if (mode != 204 && mnw.map_zoom > 4.0f) grid_lines(i1, j1, i2, j2);
    if (mode != 204) {
        // The selection is limited to the grid before it is used as an index.
        const int si = intlim(set.map_i_elev, 0, file_imax[p]), sj = intlim(set.map_j_elev, 0, file_jmax[p]);
        const float sx = ::plotxyz[si][sj][0], sy = ::plotxyz[si][sj][1];
        if (in_map_box(sx, sy)) OGL_framerect(7, 1.0f, sx - 4.0f, sy - 4.0f, 8.0f, 8.0f);
    }
    if (mode == 200 && mnw.map_zoom > 30.0f) node_labels(i1, j1, i2, j2);

    if (set.show_apt_nav)
        for (int k = 0; k <= intmin2(apt_lcl_max, APT_LCL_DIM - 1); ++k) {
            const int a = apt_lcl_to_wrl[k];
            if (a < 0 || a >= APT_WRL_DIM) continue;
            const int r = apt_lo_ind[a];
            if (r < 0 || r >= RWY_WRL_DIM) continue;
            plot_build_apt(ret_x(rwy_lon[r], rwy_lat[r]), ret_y(rwy_lat[r]), 85, a, 1, 1);
        }

    map_tile t;
    for (int m = 0; m <= intmin2(mnw.mas_max, MAS_WRL_DIM - 1); ++m) {
        const int o = mas_obj[m];
        if (o < 0 || o >= OBJ_WRL_DIM || obj_typ[o] < 2 || obj_typ[o] > 8) continue;
        // types without a map symbol (4 and 7) are kept by the file but not drawn
        if (!map_thing_tile(0, obj_typ[o], m, &t)) continue;
        const float x = ret_x(mas_xyzpsi[m][0], mas_xyzpsi[m][2]), y = ret_y(mas_xyzpsi[m][2]);
        // An object is judged by its centre alone, so a footprint disappears once that leaves the
        // box.
        if (!in_map_box(x, y)) continue;
        plot_thing(x, y, (mode == 201 && m == set.mas_index) ? 54 : 63, 0, obj_typ[o], m);
    }

    if (mode == 205)
        for (int n = 0; n <= intmin2(nav_wrl_max, NAV_WRL_DIM - 1); ++n) {
            // Navaids are not tested against the box; those outside it are cut off by the
            // scissors.
            if (!nav_inreg[n] || !map_thing_tile(1, nav_type[n], n, &t)) continue;
            plot_thing(ret_x(nav_lon[n], nav_lat[n]), ret_y(nav_lat[n]), n == set.nav_index ? 54 : 61, 1,
                       nav_type[n], n);
        }

    // Drawn last, so linear features and scale marks lie over the terrain and symbols.
    if (mode != 204) {
        vector_lists();
        scale_marks();
    }
    OGL_scissors_end();
}

}  // namespace terraforge
