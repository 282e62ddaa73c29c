// The 2-D map of the loaded region.
#include "KQ_MAP_PLOT.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "KQ_BITMAP.h"
#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "platform.h"

// Draws the loaded region as a flat map: the ground first, then airports, objects, navaids, lines,
// ships, radar, the recorded path and the aircraft on top. set_region_map_frame gives the region's
// extent and base scale, while plot_2d_map does the drawing from the view held in mnw. It first
// has map_window project the grid nodes into plotxyz, which the ground steps then read, so that
// order must stay. The finished ground is kept in g_ground and put back while its key still
// matches; the symbols are drawn anew in each call. Symbols go through plot_thing, which turns a
// kind number into a tile, a feather or the aircraft picture.
float plotxyz[REGN_I_DIM][REGN_J_DIM][3];
// Running totals for placing an airport's name: plot_build_apt_with resets them, plot_build_rwy
// adds four corners per runway, and the label then uses the lowest y and the mean x.
float ymin = 0.0f, xsum = 0.0f, vrts = 0.0f;

void set_region_map_frame()
{
    // Any planet number other than 1 uses the tables of index 0.
    const int p = mnw.planet == 1 ? 1 : 0;
    const float lat0 = env.lat_ref, lat1 = env.lat_ref + float(lat_secs[p]);
    // The region edge nearer the equator has the larger cosine, so the frame is sized for the
    // wider of the two edges. With edges at 30 and 32 degrees, phi is 30.
    const float phi = fltmin2(std::fabs(lat0), std::fabs(lat1));
    // Scales the length of a degree by the planet's radius; it is 1 for planet 0.
    const float k = con.planet_rad[p] / con.planet_rad[0];
    mnw.hix = lon_secs_os[p] * 60.15f * k * con.nmtomtrs * float(std::cos(phi * kq_degtorad));
    mnw.lox = -mnw.hix;
    mnw.hiz = lat_secs_os[p] * 61.15f * k * con.nmtomtrs;
    mnw.loz = -mnw.hiz;
    // pixels per metre: the whole region fits 835 x 645 pixels at zoom 1
    // (the region map's window is this plus its 189 x 123 of frame)
    const float dx = mnw.hix - mnw.lox, dz = mnw.hiz - mnw.loz;
    // The smaller ratio wins so that both sides fit. A frame of 167000 by 225000 m gives 0.005 and
    // about 0.00287, and the height decides. An empty frame falls back to 1, which also keeps the
    // reciprocal below finite.
    con.mtrtopix = dx > 0.0f && dz > 0.0f ? fltmin2(835.0f / dx, 645.0f / dz) : 1.0f;
    con.pixtomtr = 1.0f / con.mtrtopix;
}

namespace {

int planet_index() { return mnw.planet == 1 ? 1 : 0; }
bool airport_map() { return mnw.map_type == MAP_AIRPORT; }

// Ground colours and the colours of airports, navaids and objects per kind.
struct kind_colours {
    // The three colours are palette indices, handed on to the symbol and text calls.
    int kind, airport, navaid, object;
};
// Also the list of kinds that can be drawn: plot_2d_map returns at once for a kind without a row
// here.
constexpr kind_colours k_kinds[] = {
    {MAP_REGION, 65, 65, 65},  {MAP_WATER, 90, 65, 65},   {MAP_BANDS, 83, 90, 91},  {MAP_RADAR, 64, 64, 64},
    {MAP_TERRAIN, 61, 63, 62}, {MAP_SPECTRUM, 65, 65, 65}, {MAP_AIRPORT, 64, 65, 65},
};
const kind_colours* kind_of(int kind)
{
    for (const kind_colours& k : k_kinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

// An index of -1 marks a direct colour, which resolve multiplies by the lighting gain. Other marks
// are 0 and up for a palette entry and -2 for a place on the spectrum, held in r.
map_colour rgb255(int r, int g, int b) { return {-1, float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f}; }
map_colour grey(float v) { return {-1, v, v, v}; }

// A node index of the region grid.
bool node_ok(int i, int j) { return i >= 0 && j >= 0 && i < REGN_I_DIM && j < REGN_J_DIM; }

// A name field of a fixed table copied and terminated, at most n characters.
void copy_field(char* out, const char* in, size_t field, size_t n)
{
    // The search stops at the field's end, so a name that fills its field without a terminator is
    // still read within bounds. The caller's buffer needs n + 1 bytes.
    const size_t len = strnlen(in, field);
    const size_t m = len < n ? len : n;
    std::memcpy(out, in, m);
    out[m] = 0;
}

// A map point of local metres, relative to the open window.
void project(float x, float z, float* px, float* py)
{
    *px = ret_x(x);
    *py = ret_y(z);
}

// The atlas tiles of the symbols: (left, bottom) to (right, top) pixels.
struct tile_row {
    // The same kind number can mean two symbols, so a row is matched on is_navaid and kind
    // together.
    int is_navaid, kind;
    float s1, t1, s2, t2;
};
// Navaid kinds 3, 4 and 5 and the aircraft, kind 99, have no row because map_thing_tile settles
// them before it searches here. Kinds 7 to 9 share one tile and differ only in their turn.
constexpr tile_row k_tiles[] = {
    {1, 2, 148, 128, 163, 143},  {1, 6, 148, 188, 163, 203},  {1, 7, 148, 173, 178, 188},
    {1, 8, 148, 173, 178, 188},  {1, 9, 148, 173, 178, 188},  {1, 12, 164, 275, 177, 288},
    {0, 2, 163, 113, 178, 128},  {0, 3, 148, 98, 163, 113},   {0, 5, 163, 143, 178, 158},
    {0, 6, 163, 128, 178, 143},  {0, 8, 163, 158, 178, 173},  {0, 97, 148, 143, 163, 158},
    {0, 98, 148, 158, 163, 173}, {0, 100, 148, 203, 163, 228}, {0, 101, 163, 203, 178, 255},
    {0, 102, 148, 238, 163, 255}, {0, 103, 148, 228, 163, 238}, {0, 104, 163, 188, 178, 203},
};

bool nav_ok(int index) { return index >= 0 && index < NAV_WRL_DIM; }

// The localizer's course feather with the map's grid-north correction.
void plot_feather(float x, float y, int colour, int index)
{
    if (!nav_ok(index)) return;
    // The half turn lays the feather out against the course: with a heading of 90 and no grid
    // correction, h is 270 and the feather points left.
    const float h = nav_hdng[index] + 180.0f + z_north_os(nav_lat[index], nav_lon[index]);
    // Fixed pixels on the airport map; elsewhere the feather grows with the zoom, to 50 and 60
    // pixels at zoom 2.
    const float L1 = airport_map() ? 55.0f : mnw.map_zoom * 25.0f;
    const float L2 = airport_map() ? 60.0f : mnw.map_zoom * 30.0f;
    plot_feather_arms(x, y, colour, h, L1, L2);
}

// The name, identifier and frequency box of a navaid.
void plot_nav_label(float x, float y, int colour, int type, int index)
{
    const bool apt_map = airport_map();
    const bool loc = type == 4 || type == 5;
    // Types 2, 3 and 12 get a box on every map that shows them, types 4 and 5 only on the airport
    // map. A bad index is refused here because the name tables are read with it below.
    if (!(type == 2 || type == 3 || type == 12 || (apt_map && loc)) || !nav_ok(index)) return;
    float a, b;
    if (apt_map) {
        // a is where the leader line starts, clear of the symbol's tile. Types 4 and 5 have no
        // tile, so theirs starts at the centre.
        a = loc ? 0.0f : 8.0f;
        b = 30.0f;
    } else {
        a = 30.0f;
        b = type == 2 ? 20.0f : 40.0f;
    }
    // Screen y grows upward, so the box sits to the lower right of the symbol.
    const float qx = x + b, qy = y - b;
    if (apt_map) OGL_line(colour, 1.0f, x + a, y - a, qx, qy);
    if (mnw.map_type == MAP_WATER || apt_map) OGL_fillrect(62, 0.5f, qx - 13.0f, qy - 10.0f, 63.0f, 20.0f);
    OGL_framerect(colour, 1.0f, qx - 13.0f, qy - 10.0f, 63.0f, 20.0f);
    char name[11], id[NAV_WRL_ID_LEN];
    copy_field(name, nav_name[index], NAV_NAME_LEN, 10);
    copy_field(id, nav_id[index], NAV_WRL_ID_LEN, NAV_WRL_ID_LEN - 1);
    OGL_string(colour, qx - 11.0f, qy + 1.0f, name, 9999.0f, 104);
    OGL_string(colour, qx - 11.0f, qy - 8.0f, id, 9999.0f, 104);
    // Type 2 stores its frequency in whole units, the others in hundredths: 11030 is shown as
    // 110.30.
    if (type == 2) OGL_number(colour, qx + 19.0f, qy - 8.0f, float(nav_frq[index]), 3, 0, 0, 104);
    else OGL_number(colour, qx + 19.0f, qy - 8.0f, float(nav_frq[index]) / 100.0f, 5, 2, 0, 104);
}

// The 20 and 10 nautical-mile rings and twelve spokes about the aircraft.
void plot_range_rings(float x, float y)
{
    // The difference of two projected points gives the length in pixels whatever the map's offset.
    // The 20-mile point is subtracted because y falls as z grows.
    const float r = ret_y(0.0f) - ret_y(20.0f * con.nmtomtrs);
    OGL_framecircle(64, x, y, r);
    OGL_framecircle(64, x, y, r * 0.5f);
    OGL_string(64, x + 2.0f, y + r + 2.0f, "20 nm", 9999.0f, 104);
    OGL_string(64, x + 2.0f, y + r * 0.5f + 2.0f, "10 nm", 9999.0f, 104);
    // The sine and cosine tables are indexed by whole degrees, so the step must stay an integer.
    for (int a = 0; a < 360; a += 30) OGL_line(64, 1.0f, x, y, x + r * lookup_sin[a], y - r * lookup_cos[a]);
}

}  // namespace

// ------------------------------------------------------------ shared drawing steps

void plot_feather_arms(float x, float y, int colour, float h, float L1, float L2)
{
    // d is a heading in degrees, clockwise from straight up: 0 gives (x, y + L) and 90 gives (x +
    // L, y).
    auto at = [&](float d, float L, float* px, float* py) {
        *px = x + std::sin(d * kq_degtorad) * L;
        *py = y + std::cos(d * kq_degtorad) * L;
    };
    float x0, y0, x1, y1, x2, y2;
    at(h, L1, &x0, &y0);
    // The outer points lie 4 degrees to each side and, with L2 longer than L1, beyond the middle
    // one, which makes the notched end.
    at(h - 4.0f, L2, &x1, &y1);
    at(h + 4.0f, L2, &x2, &y2);
    OGL_line(colour, 1.0f, x, y, x0, y0);
    OGL_line(colour, 1.0f, x, y, x1, y1);
    OGL_line(colour, 1.0f, x, y, x2, y2);
    OGL_line(colour, 1.0f, x0, y0, x1, y1);
    OGL_line(colour, 1.0f, x0, y0, x2, y2);
}

void plot_tile_quad(int tex, int colour, float x, float y, float hw, float hh, float turn, float s1, float t1,
                    float s2, float t2)
{
    float c = 1.0f, s = 0.0f;
    // A turn within 0.01 degree keeps the identity values and skips the trigonometry.
    if (std::fabs(turn) > 0.01f) {
        c = std::cos(turn * kq_degtorad);
        s = std::sin(turn * kq_degtorad);
    }
    // clockwise on the screen, y up
    auto px = [&](float dx, float dy) { return x + dx * c + dy * s; };
    // With a turn of 90 the top middle (0, hh) lands at (x + hh, y), so the symbol's top points
    // right.
    auto py = [&](float dx, float dy) { return y - dx * s + dy * c; };
    // Corners run lower left, upper left, upper right, lower right. The texture corners must
    // follow the same order or the picture is mirrored or twisted.
    OGL_2dquad(tex, colour, 1.0f, px(-hw, -hh), py(-hw, -hh), s1, t1, px(-hw, hh), py(-hw, hh), s1, t2, px(hw, hh),
               py(hw, hh), s2, t2, px(hw, -hh), py(hw, -hh), s2, t1, 1, 6, 9);
}

void map_light0()
{
    const GLfloat amb[4] = {0.5f, 0.5f, 0.5f, 1.0f}, dif[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    // The zero in w makes this a direction instead of a place, so every cell is lit from the same
    // side.
    const GLfloat pos[4] = {-0.55f, 0.55f, -0.55f, 0.0f};
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // OpenGL transforms a light's position by the current modelview matrix when it is set; the
    // identity keeps the direction fixed to the screen. The push and pop give the caller its
    // matrix back.
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    glPopMatrix();
}

// ------------------------------------------------------------ cells

float map_cell_elev(int i, int j)
{
    // Checking two opposite corners covers all four nodes of the cell. A cell off the grid counts
    // as elevation 0.
    if (!node_ok(i, j) || !node_ok(i + 1, j + 1)) return 0.0f;
    // Doubles are needed because a planet's radius is added and later subtracted; near 6.4 million
    // metres a float moves in steps of half a metre.
    double p[3] = {0.0, 0.0, 0.0};
    const float* c[4] = {planexyz[i][j], planexyz[i][j + 1], planexyz[i + 1][j + 1], planexyz[i + 1][j]};
    for (const float* q : c)
        for (int k = 0; k < 3; ++k) p[k] += 0.25 * double(q[k]);
    // The local axes are taken as level at one degree above lat_ref.
    const double lat = (double(env.lat_ref) + 1.0) * kq_degtorad;
    const double cs = std::cos(lat), sn = std::sin(lat);
    const double R = con.planet_rad[planet_index()];
    // Moves the cell's centre to axes through the planet's centre, so that its distance less R is
    // the height above the sphere. For (0, h, 0) the length is R + h and the result is h. A point
    // 10 km off at local height 0 comes out near 8 m on a planet of Earth's size, as the surface
    // curves away below it.
    const double a = p[0], b = p[2] * sn + p[1] * cs + R * cs, d = p[2] * cs - p[1] * sn - R * sn;
    return float(std::sqrt(a * a + b * b + d * d) - R);
}

map_colour map_cell_colour(int kind, int i, int j, int i1, int j1, int i2, int j2)
{
    const bool wet = poly_is_wet(i, j);
    switch (kind) {
    case MAP_WATER: {
        if (!wet) return {62, 0, 0, 0};
        // The window counts nodes, so the last cell is one less than i2 or j2. Clamping makes a
        // border cell compare with cells inside the window only.
        const int ilo = i1, ihi = intmax2(i1, i2 - 1), jlo = j1, jhi = intmax2(j1, j2 - 1);
        // A wet cell with a dry one among its eight neighbours gets the shore colour 68, any other
        // wet cell 66.
        for (int di = -1; di <= 1; ++di)
            for (int dj = -1; dj <= 1; ++dj)
                if (!poly_is_wet(intlim(i + di, ilo, ihi), intlim(j + dj, jlo, jhi))) return {68, 0, 0, 0};
        return {66, 0, 0, 0};
    }
    case MAP_BANDS: {
        if (wet) return rgb255(170, 205, 220);
        // Metres to feet. Each limit belongs to the band above it, so exactly 1000 ft takes the
        // second colour.
        const float ft = map_cell_elev(i, j) / con.fttomtrs;
        if (ft < 1000.0f) return rgb255(212, 226, 175);
        if (ft < 2000.0f) return rgb255(188, 205, 154);
        if (ft < 3000.0f) return rgb255(239, 232, 174);
        if (ft < 5000.0f) return rgb255(241, 222, 136);
        if (ft < 7000.0f) return rgb255(233, 198, 102);
        return rgb255(223, 175, 72);
    }
    case MAP_RADAR: return grey(wet ? 0.1f : 0.7f);
    case MAP_SPECTRUM: {
        if (wet) return grey(0.5f);
        const float range = mnw.map_max_elev - mnw.map_min_elev;
        // The place between the lowest and highest elevation: with 100 and 1100 m, a cell at 350 m
        // gives 0.25. A flat or reversed range gives 0 instead of dividing by it.
        const float rat = range > 0.0f ? fltlim((map_cell_elev(i, j) - mnw.map_min_elev) / range, 0.0f, 1.0f) : 0.0f;
        return {-2, rat, 0, 0};
    }
    default: return {wet ? 63 : 61, 0, 0, 0};
    }
}

// ------------------------------------------------------------ symbols

bool map_thing_tile(int is_navaid, int kind, int index, map_tile* out)
{
    map_tile t{0, 0, 0, 0, 0, true, false, false};
    // Types 4 and 5 are drawn as a feather alone, with no tile.
    if (is_navaid && (kind == 4 || kind == 5)) {
        t.has_tile = false;
        t.feather = true;
    } else if (is_navaid && kind == 3) {
        // The airport map takes a 15-pixel tile drawn upright, the others the 63-pixel one turned
        // by the negative of mag_var.
        if (airport_map()) t = {148, 113, 163, 128, 0, true, false, false};
        else t = {85, 98, 148, 161, -mnw.mag_var, true, false, false};
    } else if (!is_navaid && kind == 99) {
        t.has_tile = false;
        t.aircraft = true;
        t.turn = flt[0].psi;
    } else {
        bool found = false;
        // Both flags are compared as truth values, so any non-zero is_navaid matches the navaid
        // rows.
        for (const tile_row& r : k_tiles)
            if ((r.is_navaid != 0) == (is_navaid != 0) && r.kind == kind) {
                t.s1 = r.s1;
                t.t1 = r.t1;
                t.s2 = r.s2;
                t.t2 = r.t2;
                found = true;
            }
        // On failure the caller's tile is left unwritten, so it may be used only after a true
        // result.
        if (!found) return false;
        // Without a valid index the symbol stays upright instead of reading outside the heading
        // table.
        if (is_navaid && kind >= 7 && kind <= 9 && nav_ok(index)) t.turn = nav_hdng[index];
    }
    *out = t;
    return true;
}

void plot_thing(float x, float y, int colour, int is_navaid, int kind, int index)
{
    map_tile t;
    if (!map_thing_tile(is_navaid, kind, index, &t)) {
        MACIBM_alert(0, "Bad thing type!", "", "", "", 16);
        return;
    }
    if (t.feather) plot_feather(x, y, colour, index);
    if (t.has_tile) {
        // Half the tile's size in pixels is used as the quad's half size, so a texel covers one
        // pixel: 148 to 163 gives 7.5 each way. The division by 512 turns atlas pixels into
        // texture coordinates.
        plot_tile_quad(300, colour, x, y, (t.s2 - t.s1) * 0.5f, (t.t2 - t.t1) * 0.5f, t.turn, t.s1 / 512.0f,
                       t.t1 / 512.0f, t.s2 / 512.0f, t.t2 / 512.0f);
    } else if (t.aircraft) {
        const float sx = pln[0].size_x, sz = pln[0].size_z;
        // Keeps the aircraft's proportions with the longer half side at 10 pixels. Sizes of 10
        // across and 20 along give hh 20, then hw 100 / 20 = 5 and hh 10. A zero width or a ratio
        // that is not finite gives a square.
        float hw = 10.0f, hh = sx > 0.0f && std::isfinite(sz / sx) ? 10.0f * sz / sx : 10.0f;
        if (hh > 10.0f) {
            hw = 100.0f / hh;
            hh = 10.0f;
        }
        plot_tile_quad(52, colour, x, y, hw, hh, t.turn, 0.0f, 0.0f, 1.0f, 1.0f);
    }
    if (is_navaid) plot_nav_label(x, y, colour, kind, index);
    // The rings go with the aircraft only, and only on the region map while top_win is 1.
    if (!is_navaid && kind == 99 && mnw.top_win == 1 && mnw.map_type == MAP_REGION) plot_range_rings(x, y);
}

// ------------------------------------------------------------ airports

void plot_build_rwy(int apt, int rwy, float lat[4], float lon[4], float ele[4], int draw)
{
    // A bad index returns before the corner arrays are written, so the caller must not read them
    // in that case.
    if (apt < 0 || apt >= APT_WRL_DIM || rwy < 0 || rwy >= RWY_WRL_DIM) return;
    float cx, cy, cz;
    xyz_with_latlonel(&cx, &cy, &cz, rwy_lat[rwy], rwy_lon[rwy], apt_h[apt]);
    // The true heading is turned to the map's grid at the runway's own position.
    const float psi = rwy_hdng[rwy] + z_north_os(rwy_lat[rwy], rwy_lon[rwy]);

    // overruns of the first end in the whole part, of the far end x 10000
    // in the fraction, feet
    const float blast = rwy_blast[rwy];
    // A value of 200.015 means 200 ft at the first end and 0.015 x 10000 = 150 ft at the far end.
    const float e1 = std::trunc(blast);
    const float e2 = (blast - e1) * 10000.0f;
    const float w = rwy_width[rwy] * 0.5f;
    // Both lengths are measured from the runway's middle, so each is half the runway plus that
    // end's overrun, all in metres.
    const float L1 = e1 * con.fttomtrs + rwy_len[rwy] * 0.5f;
    const float L2 = e2 * con.fttomtrs + rwy_len[rwy] * 0.5f;

    // (across, along); along points against the heading
    const float corner[4][2] = {{-w, L1}, {w, L1}, {-w, -L2}, {w, -L2}};
    float mx[4], my[4];
    for (int k = 0; k < 4; ++k) {
        const float x = cx + rx3d(corner[k][0], corner[k][1], psi);
        const float z = cz + rz3d(corner[k][0], corner[k][1], psi);
        // The corners go back to the caller as latitude, longitude and elevation, even when
        // nothing is drawn.
        latlonel_with_xyz(&lat[k], &lon[k], &ele[k], x, cy, z);
        project(x, z, &mx[k], &my[k]);
        ymin = fltmin2(ymin, my[k]);
        xsum += mx[k];
    }
    vrts += 4.0f;
    // The order 2, 3, 1, 0 walks round the rectangle; 0 to 3 would cross over itself. These are
    // bare vertices, so the caller must have opened glBegin(GL_QUADS), and the window's origin is
    // added here.
    if (draw)
        for (int k : {2, 3, 1, 0}) glVertex2f(mx[k] + mnw.win_x, my[k] + mnw.win_y);
}

void plot_build_apt_with(const map_apt_parts& parts, float x, float y, int colour, int apt, int draw, int label)
{
    // The symbol's own point seeds the totals, so the label has a place and a non-zero divisor
    // even with no runway. One runway makes the mean x an average of five points.
    ymin = y - 12.0f;
    xsum = x;
    vrts = 1.0f;
    if (apt < 0 || apt >= APT_WRL_DIM) return;
    // Below zoom 5 a single symbol stands for the airport. With draw at 0 the runways are still
    // walked, which yields corners and label totals without any drawing.
    if (draw && mnw.map_zoom < 5.0f) {
        parts.symbol(x, y, colour, 0, 98, 0);
    } else {
        // The calls before and after the runways stay outside glBegin and glEnd, so they may
        // change state or draw on their own.
        if (parts.before_runways) parts.before_runways(apt);
        if (draw) {
            OGL_setstate(3, 0, 5, 7, 9, 11, 13);
            OGL_setcolorINDEX(colour, 1.0f);
            // State and colour are set first, as state changes are not allowed inside glBegin. The
            // runway part may only send vertices here, in fours.
            glBegin(GL_QUADS);
        }
        // a blanked airport has an empty range
        const int lo = intmax2(apt_lo_ind[apt], 0), hi = intmin2(apt_hi_ind[apt], RWY_WRL_DIM - 1);
        float lat[4], lon[4], ele[4];
        for (int r = lo; r <= hi; ++r) parts.runway(apt, r, lat, lon, ele, draw);
        if (draw) glEnd();
        if (parts.after_runways) parts.after_runways(apt);
    }
    if (label && mnw.map_zoom > 1.1f) {
        char name[APT_NAME_LEN];
        copy_field(name, apt_name[apt], APT_NAME_LEN, APT_NAME_LEN - 1);
        const float len = float(std::strlen(name));
        // A width of zero or less per letter turns wrapping off through a very large limit.
        const float wrap = parts.label_width_per_letter > 0.0f ? parts.label_width_per_letter * len : 9999.0f;
        // Centred for letters about 3 pixels wide: ten letters start 15 pixels left of the mean x.
        OGL_string(colour, xsum / vrts - 1.5f * len, ymin - 10.0f, name, wrap, 104);
    }
}

void plot_build_apt(float x, float y, int colour, int apt, int draw, int label)
{
    // The standard parts: plot_thing for the symbol, plot_build_rwy for the runways and no extra
    // steps around them.
    static const map_apt_parts parts = {plot_thing, plot_build_rwy, nullptr, nullptr, 3.0f};
    plot_build_apt_with(parts, x, y, colour, apt, draw, label);
}

// ------------------------------------------------------------ the recorded path

void plot_path(int first, float x, float y, int k, int coloured)
{
    // Flips on each call, so neighbouring segments alternate between colours 7 and 8.
    static bool toggle = false;
    // The previous point lives on between calls, so a path must be fed in order, starting with a
    // call that has first set.
    static float px = 0.0f, py = 0.0f;
    toggle = !toggle;
    auto inside = [](float u, float v) { return u >= 0.0f && u <= 1024.0f && v >= 0.0f && v <= 768.0f; };
    if (!first && k >= 0 && k < PAT_SNAP_DIM) {
        // The snapshots form a ring: the one before slot 0 is the last slot.
        const int prev = k == 0 ? PAT_SNAP_DIM - 1 : k - 1;
        // A net_time of 0.01 or less marks a slot with nothing to draw. Both ends must also lie
        // inside the 1024 by 768 area.
        if (pat.snap[prev].net_time > 0.01f && pat.snap[k].net_time > 0.01f && inside(px, py) && inside(x, y)) {
            const int col = coloured ? (toggle ? 7 : 8) : 24;
            OGL_line(col, 1.0f, px, py, x, y);
            // A second line one pixel off, set across the segment's main direction, doubles the
            // width: a mostly level segment is repeated one pixel higher.
            const bool across = std::fabs(x - px) > std::fabs(y - py);
            const float sx = across ? 0.0f : 1.0f, sy = across ? 1.0f : 0.0f;
            OGL_line(col, 1.0f, px + sx, py + sy, x + sx, y + sy);
        }
    }
    // Stored even when no segment was drawn, so the next one starts from its true neighbour.
    px = x;
    py = y;
}

// ------------------------------------------------------------ the map

namespace {

// The node window of the map box: every node projected, the window
// shrinking as nodes fall outside the box (one node kept beyond the low
// sides, two beyond the high sides).
void map_window(int* i1, int* j1, int* i2, int* j2)
{
    const int p = planet_index();
    *i1 = 0;
    *j1 = 0;
    *i2 = intlim(regn_imax[p], 0, REGN_I_DIM - 1);
    *j2 = intlim(regn_jmax[p], 0, REGN_J_DIM - 1);
    const float wx = mnw.win_x, wy = mnw.win_y;
    const float X1 = wx + mnw.map_bound_x1, Y1 = wy + mnw.map_bound_y1;
    const float X2 = wx + mnw.map_bound_x2, Y2 = wy + mnw.map_bound_y2;
    // The limits are re-read as the loops run, so the walk shortens once a side is passed. They
    // only ever tighten, which means every node of the final window has been projected.
    for (int i = 0; i <= *i2; ++i)
        for (int j = *j1; j <= *j2; ++j) {
            float* P = plotxyz[i][j];
            P[0] = ret_x(planexyz[i][j][0]) + wx;
            P[1] = ret_y(planexyz[i][j][2]) + wy;
            P[2] = 0.0f;
            // Relies on x growing with i and y with j. Node 10 left of the box moves i1 up to 9,
            // and node 40 right of it brings i2 down to 42.
            if (P[0] < X1 && *i1 < i - 1) *i1 = i - 1;
            if (P[1] < Y1 && *j1 < j - 1) *j1 = j - 1;
            if (P[0] > X2 && *i2 > i + 2) *i2 = i + 2;
            if (P[1] > Y2 && *j2 > j + 2) *j2 = j + 2;
        }
}

// The drawing colour of a cell's colour as the palette and the day's
// lighting make it, in bytes: palette indices and the spectrum from small
// tables filled once per drawing.
struct ground_colours {
    // An entry holds a colour only once its have flag is set; resolve fills it on first use.
    unsigned char palette[col_rgb_dim][4];
    bool have[col_rgb_dim];
    // What white becomes under the day's lighting, per channel, used to scale direct colours.
    float rgb_gain[3];
    unsigned char spectrum[256][4];
    bool have_spectrum = false;
};

// Reads the colour back from OpenGL, so it must follow a colour call and stay outside glBegin and
// glEnd.
void current_colour(unsigned char out[4])
{
    float c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    for (int k = 0; k < 4; ++k) out[k] = (unsigned char)intround(fltlim(c[k], 0.0f, 1.0f) * 255.0f);
}

void resolve(ground_colours& g, const map_colour& c, unsigned char out[4])
{
    if (c.index >= 0) {
        // An index past the palette falls back to entry 0.
        const int n = c.index < col_rgb_dim ? c.index : 0;
        if (!g.have[n]) {
            OGL_setcolorINDEX(n, 1.0f);
            current_colour(g.palette[n]);
            g.have[n] = true;
        }
        std::memcpy(out, g.palette[n], 4);
    } else if (c.index == -2) {
        if (!g.have_spectrum) {
            for (int k = 0; k < 256; ++k) {
                OGL_spectrum_rgb(float(k) / 255.0f);
                current_colour(g.spectrum[k]);
            }
            g.have_spectrum = true;
        }
        // The ratio picks one of 256 steps: 0.25 becomes 63.75 and rounds to 64.
        std::memcpy(out, g.spectrum[intlim(intround(c.r * 255.0f), 0, 255)], 4);
    } else {
        const float v[3] = {c.r, c.g, c.b};
        // A red of 170 / 255 under a gain of 0.8 comes out as 136.
        for (int k = 0; k < 3; ++k) out[k] = (unsigned char)intround(fltlim(v[k] * g.rgb_gain[k], 0.0f, 1.0f) * 255.0f);
        out[3] = 255;
    }
}

// One lit quad per cell in the cell's colour, each corner with its node
// normal, sent as one array.
void map_ground(int kind, int i1, int j1, int i2, int j2)
{
    // Static, so the buffers keep their capacity from one drawing to the next.
    static std::vector<float> pos, nrm;
    static std::vector<unsigned char> col;
    // Cells lie between nodes: 4 by 3 nodes hold 6 cells. A window turned inside out counts as
    // none.
    const size_t cells = size_t(intmax2(i2 - i1, 0)) * size_t(intmax2(j2 - j1, 0));
    if (cells == 0) return;
    // Four corners a cell: two position floats, three normal floats and four colour bytes for
    // each.
    pos.resize(cells * 8);
    nrm.resize(cells * 12);
    col.resize(cells * 16);

    OGL_setstate(3, 0, 4, 7, 9, 11, 13);
    static ground_colours g;
    // Cleared for every drawing, since the lighting that shaped the stored colours may have
    // changed.
    std::memset(g.have, 0, sizeof g.have);
    g.have_spectrum = false;
    {
        OGL_setcolorRGBA(1.0f, 1.0f, 1.0f, 1.0f, 1);
        float c[4];
        glGetFloatv(GL_CURRENT_COLOR, c);
        for (int k = 0; k < 3; ++k) g.rgb_gain[k] = c[k];
    }

    size_t v = 0;
    for (int i = i1; i < i2; ++i)
        for (int j = j1; j < j2; ++j) {
            unsigned char rgba[4];
            resolve(g, map_cell_colour(kind, i, j, i1, j1, i2, j2), rgba);
            // The corners go round the cell, so the quad does not cross itself.
            const int ci[4] = {i, i, i + 1, i + 1}, cj[4] = {j, j + 1, j + 1, j};
            for (int k = 0; k < 4; ++k, ++v) {
                pos[2 * v] = plotxyz[ci[k]][cj[k]][0];
                pos[2 * v + 1] = plotxyz[ci[k]][cj[k]][1];
                std::memcpy(&nrm[3 * v], planenrml[ci[k]][cj[k]], 3 * sizeof(float));
                std::memcpy(&col[4 * v], rgba, 4);
            }
        }

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, pos.data());
    glNormalPointer(GL_FLOAT, 0, nrm.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, col.data());
    // in batches the renderer keeps in its own buffers
    constexpr size_t k_batch = 4096;
    // The batch size is a multiple of 4, so no quad is split: 10000 vertices go as 4096, 4096 and
    // 1808.
    for (size_t first = 0; first < v; first += k_batch)
        glDrawArrays(GL_QUADS, GLint(first), GLsizei(first + k_batch < v ? k_batch : v - first));
    // Left on, these arrays would still point at the buffers here when other code draws.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// The ground of the last drawing kept as window pixels: while a map screen
// is open the simulation is frozen, so a frame with the same view, region
// and colours puts the same pixels back instead of drawing every cell again.
struct ground_key {
    // Whatever changes the look of the ground must have a field here or go into one of the hashes,
    // or an old picture is put back.
    int kind, planet, imax, jmax;
    float os_x, os_z, scale, x1, y1, x2, y2, win_x, win_y, xoff, xy_scale, lat_ref, lon_ref;
    uint64_t check;                // a hash of the region's heights, normals and land use
    int borders;                   // the textured map's border layers drawn
    uint64_t tex_check;            // the textured map's cell textures, layers and tiling
    unsigned char colours[8][4];   // the ground colours as the lighting of the day makes them
    // Compares field by field. A NaN in a float equals nothing, so such a view is simply drawn
    // again.
    bool operator==(const ground_key&) const = default;
};
// px, py, w and h are the map box in window pixels. rgba holds the picture only when copied is
// false.
struct ground_cache {
    bool valid = false;
    bool copied = false;  // kept as a window copy, else in rgba
    ground_key key{};
    int px, py, w, h;
    std::vector<unsigned char> rgba;
};
ground_cache g_ground;

using window_pos_fn = void (*)(int, int);

// The scissor rectangle of the map box in window pixels.
void box_pixels(int* px, int* py, int* w, int* h)
{
    *px = int((mnw.win_x + mnw.map_bound_x1 + mnw.xoff) * mnw.xy_scale);
    *py = int((mnw.win_y + mnw.map_bound_y1) * mnw.xy_scale);
    *w = int((mnw.map_bound_x2 - mnw.map_bound_x1) * mnw.xy_scale);
    *h = int((mnw.map_bound_y2 - mnw.map_bound_y1) * mnw.xy_scale);
}

// Leaves the current OpenGL colour changed, since it sets colours to read them back; the drawing
// steps that follow set their own.
ground_key ground_key_now(int kind, int borders)
{
    ground_key k{};
    k.kind = kind;
    k.planet = planet_index();
    k.imax = regn_imax[k.planet];
    k.jmax = regn_jmax[k.planet];
    k.os_x = mnw.map_os_x;
    k.os_z = mnw.map_os_z;
    k.scale = mnw.map_scale;
    k.x1 = mnw.map_bound_x1;
    k.y1 = mnw.map_bound_y1;
    k.x2 = mnw.map_bound_x2;
    k.y2 = mnw.map_bound_y2;
    k.win_x = mnw.win_x;
    k.win_y = mnw.win_y;
    k.xoff = mnw.xoff;
    k.xy_scale = mnw.xy_scale;
    k.lat_ref = env.lat_ref;
    k.lon_ref = env.lon_ref;
    // every node's height, normal and land use, hashed
    uint64_t c = 1469598103934665603ull;
    // Each value is folded into the product of those before it, so the order counts as well as the
    // values.
    auto mix = [&c](uint32_t v) { c = (c ^ v) * 1099511628211ull; };
    // Takes the float's bit pattern, so even the smallest change reaches the hash.
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        return u;
    };
    mix(bits(mnw.map_min_elev));
    mix(bits(mnw.map_max_elev));
    for (int i = 0; i <= intlim(k.imax, 0, REGN_I_DIM - 1); ++i)
        for (int j = 0; j <= intlim(k.jmax, 0, REGN_J_DIM - 1); ++j) {
            // The different factors keep two normal components that trade values from giving the
            // same sum.
            mix(bits(planexyz[i][j][1]) + 3u * bits(planenrml[i][j][0]) + 7u * bits(planenrml[i][j][2]));
            mix(uint32_t(landuse[i][j]));
        }
    k.check = c;
    // For other kinds the borders and texture fields stay zero, so changes there do not force a
    // new drawing.
    if (kind == MAP_TERRAIN) {
        // what the textured map draws each cell with
        k.borders = borders;
        uint64_t t = 1469598103934665603ull;
        auto mix_t = [&t](uint32_t v) { t = (t ^ v) * 1099511628211ull; };
        for (int i = 0; i <= intlim(k.imax, 0, REGN_I_DIM - 1); ++i)
            for (int j = 0; j <= intlim(k.jmax, 0, REGN_J_DIM - 1); ++j) {
                mix_t(uint32_t(PLOT_planetex[i][j]));
                // Only cells from BORD_MIXED up have their layers hashed.
                if (PLOT_planetex[i][j] < BORD_MIXED) continue;
                for (int l = 0; l < BORD_LAYER_DIM; ++l) {
                    mix_t(uint32_t(BORD_planetex[i][j][l]));
                    mix_t(uint32_t(BORD_alphatex[i][j][l]));
                }
            }
        mix_t(uint32_t(con.num_land_texes));
        mix_t(uint32_t(mnw.tres));
        for (int n = 0; n < CON_LAND_TEX_DIM; ++n) {
            mix_t(uint32_t(ram.vram[n]));
            mix_t(uint32_t(con.tex_is_water[n]));
            mix_t(bits(con.tex_tiles[n]));
        }
        k.tex_check = t;
    }
    // The colours are sampled as they come out now, so a change in the day's lighting alters the
    // key although the palette indices stay the same.
    const int idx[6] = {61, 62, 63, 66, 68, 0};
    for (int n = 0; n < 6; ++n) {
        OGL_setcolorINDEX(idx[n], 1.0f);
        current_colour(k.colours[n]);
    }
    OGL_setcolorRGBA(1.0f, 1.0f, 1.0f, 1.0f, 1);
    current_colour(k.colours[6]);
    // One sample from the middle stands for the whole spectrum.
    OGL_spectrum_rgb(0.5f);
    current_colour(k.colours[7]);
    return k;
}

// Puts the kept ground back; false when there is none for this view.
bool ground_from_cache(const ground_key& key)
{
    if (!g_ground.valid || !(g_ground.key == key)) return false;
    const int box[4] = {g_ground.px, g_ground.py, g_ground.w, g_ground.h};
    // A failed put-back returns false, which sends the caller to a full drawing.
    if (g_ground.copied) return OGL_copy_put_back(OGL_COPY_MAP, box);
    // Looked up once, at the first use. It sets the raster position directly in window pixels,
    // past the matrices and clipping; without it the ground is drawn again.
    static const window_pos_fn window_pos = reinterpret_cast<window_pos_fn>(plat_gl_proc("glWindowPos2i"));
    if (!window_pos) return false;
    OGL_setstate(3, 0, 5, 7, 9, 11, 13);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Rows are packed without padding, just as ground_to_cache reads them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    window_pos(g_ground.px, g_ground.py);
    glDrawPixels(g_ground.w, g_ground.h, GL_RGBA, GL_UNSIGNED_BYTE, g_ground.rgba.data());
    glPopClientAttrib();
    return true;
}

// Keeps the ground just drawn for the next frames.
void ground_to_cache(const ground_key& key)
{
    int px, py, w, h;
    box_pixels(&px, &py, &w, &h);
    // Cleared before the checks, so an early return leaves no older picture marked as usable.
    g_ground.valid = false;
    if (w <= 0 || h <= 0 || px < 0 || py < 0) return;
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    // A box reaching past the viewport is not kept, as pixels outside the window have no defined
    // content to read.
    if (px + w > vp[0] + vp[2] || py + h > vp[1] + vp[3]) return;
    // a window copy puts the pixels back row for row; read back to memory,
    // they are drawn back through the renderer
    const int box[4] = {px, py, w, h};
    g_ground.copied = OGL_copy_keep(OGL_COPY_MAP, box);
    if (!g_ground.copied) {
        g_ground.rgba.resize(size_t(w) * size_t(h) * 4);
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(px, py, w, h, GL_RGBA, GL_UNSIGNED_BYTE, g_ground.rgba.data());
        glPopClientAttrib();
    }
    g_ground.px = px;
    g_ground.py = py;
    g_ground.w = w;
    g_ground.h = h;
    g_ground.key = key;
    g_ground.valid = true;
}

// One linear-feature table as line strips through the midpoints of its
// records' edges; a flag of -999 ends a strip.
void map_lines(const float (*table)[GEO_REC_LEN], int count, int colour, float alpha)
{
    OGL_setcolorINDEX(colour, alpha);
    const float wx = mnw.win_x, wy = mnw.win_y;
    glBegin(GL_LINE_STRIP);
    for (int r = 0; r < count; ++r) {
        const float* q = table[r];
        // A record with flag 0 is skipped and does not break the strip around it.
        if (q[8] == 0.0f) continue;
        glVertex2f(ret_x((q[0] + q[3]) * 0.5f) + wx, ret_y((q[2] + q[5]) * 0.5f) + wy);
        // The end record's own point has already been sent, so it is the strip's last vertex. A
        // new strip opens at once; if nothing follows, it draws nothing.
        if (q[8] == -999.0f) {
            glEnd();
            glBegin(GL_LINE_STRIP);
        }
    }
    glEnd();
}

// Takes coordinates relative to the window, as ret_x and ret_y give them, with the edges counted
// as inside.
bool in_box(float x, float y)
{
    return x >= mnw.map_bound_x1 && x <= mnw.map_bound_x2 && y >= mnw.map_bound_y1 && y <= mnw.map_bound_y2;
}

void map_ticks()
{
    const float x1 = mnw.map_bound_x1, y1 = mnw.map_bound_y1, x2 = mnw.map_bound_x2, y2 = mnw.map_bound_y2;
    OGL_line(65, 1.0f, x1 + 5.0f, y1 + 5.0f, x2, y1 + 5.0f);
    OGL_line(65, 1.0f, x1 + 5.0f, y1 + 5.0f, x1 + 5.0f, y2);
    // Miles between ticks: 10 at zoom 1, 2 at zoom 4 and never less than 1, which also keeps the
    // loops moving.
    const int n = intlim(int(10.0f / mnw.map_zoom), 1, 10);
    const float px_per_nm = con.nmtomtrs * mnw.map_scale;
    // The ticks may run on past the box; the scissor rectangle cuts them, so it has to be still
    // active.
    for (int d = n; d < 180; d += n) {
        const float X = x1 + float(d) * px_per_nm;
        OGL_line(65, 1.0f, X, y1 + 5.0f, X, y1 + 10.0f);
        OGL_number(65, X - 6.0f, y1 + 12.0f, float(d), 3, 0, 0, 104);
    }
    for (int d = n; d < 120; d += n) {
        const float Y = y1 + float(d) * px_per_nm;
        OGL_line(65, 1.0f, x1 + 5.0f, Y, x1 + 10.0f, Y);
        OGL_number(65, x1 + 12.0f, Y - 3.0f, float(d), 3, 0, 0, 104);
    }
}

}  // namespace

// Forces the next call to draw the ground in full, for a change that the key does not carry.
void plot_2d_map_forget() { g_ground.valid = false; }

void plot_2d_map(int borders)
{
    const int kind = mnw.map_type;
    const kind_colours* kc = kind_of(kind);
    if (!kc) return;
    const int p = planet_index();

    int i1, j1, i2, j2;
    // Must come before the ground, which reads the projected nodes from plotxyz.
    map_window(&i1, &j1, &i2, &j2);

    const float x1 = mnw.map_bound_x1, y1 = mnw.map_bound_y1, x2 = mnw.map_bound_x2, y2 = mnw.map_bound_y2;
    OGL_scissors(x1, y1, x2 - x1, y2 - y1);

    // light 0 from the north-west, about 35 degrees up; restored at the end
    glPushAttrib(GL_LIGHTING_BIT);
    map_light0();

    // ground
    if (kind == MAP_TERRAIN) {
        // the land is kept, the sea drawn in every frame as it moves
        const ground_key key = ground_key_now(kind, borders);
        const int ic = regn_imax[p] / 2, jc = regn_jmax[p] / 2;
        // With a kept picture only the sea is drawn over it; otherwise the full grid is drawn and
        // then kept.
        if (ground_from_cache(key)) {
            terrain_grid_2d_sea(plotxyz, i1, j1, i2, j2, ic, jc, borders);
        } else {
            terrain_grid_2d_3d(plotxyz, i1, j1, i2, j2, ic, jc, 2, -999.0f, borders);
            ground_to_cache(key);
        }
    } else {
        const ground_key key = ground_key_now(kind, borders);
        if (!ground_from_cache(key)) {
            map_ground(kind, i1, j1, i2, j2);
            ground_to_cache(key);
        }
    }
    // The two ways to get the ground leave different drawing states behind, so one common state is
    // set for the symbols.
    OGL_setstate(3, 0, 5, 7, 9, 11, 13);
    glPopAttrib();

    // airports
    for (apt_lcl = 0; apt_lcl <= intmin2(apt_lcl_max, APT_LCL_DIM - 1); ++apt_lcl) {
        // The loop counters apt_lcl and apt_wrl are shared variables, not locals, so their values
        // change for other code too.
        apt_wrl = apt_lcl_to_wrl[apt_lcl];
        if (apt_wrl < 0 || apt_wrl >= APT_WRL_DIM) continue;
        // The airport is placed at its first runway; one with an empty or invalid range is left
        // out.
        const int r = apt_lo_ind[apt_wrl];
        if (r < 0 || r >= RWY_WRL_DIM || apt_hi_ind[apt_wrl] < r) continue;
        float x, y, z;
        xyz_with_latlonel(&x, &y, &z, rwy_lat[r], rwy_lon[r], apt_h[apt_wrl]);
        plot_build_apt(ret_x(x), ret_y(z), kc->airport, apt_wrl, 1, 1);
    }

    // objects
    const bool objects = (kind == MAP_BANDS || kind == MAP_TERRAIN || kind == MAP_SPECTRUM || kind == MAP_AIRPORT) &&
                         mnw.map_zoom > 4.0f;
    if (objects) {
        for (int m = 0; m <= intmin2(mnw.mas_max, MAS_WRL_DIM - 1); ++m) {
            // Only objects of types 2 to 8 are shown, all with the same symbol.
            const int o = mas_obj[m];
            if (o < 0 || o >= OBJ_WRL_DIM || obj_typ[o] < 2 || obj_typ[o] > 8) continue;
            const float x = ret_x(mas_xyzpsi[m][0]), y = ret_y(mas_xyzpsi[m][2]);
            if (in_box(x, y)) plot_thing(x, y, kc->object, 0, 3, 0);
        }
    }

    // navaids
    const bool navaids = kind == MAP_REGION || kind == MAP_WATER || kind == MAP_AIRPORT ||
                         (kind == MAP_BANDS && mnw.map_zoom > 1.5f);
    if (navaids) {
        for (nav_wrl = 0; nav_wrl <= intmin2(nav_wrl_max, NAV_WRL_DIM - 1); ++nav_wrl) {
            if (!nav_inreg[nav_wrl]) continue;
            const int t = nav_type[nav_wrl];
            // Types 4 to 9 appear on the airport map only.
            const bool shown = t == 2 || t == 3 || t == 12 || (kind == MAP_AIRPORT && t >= 4 && t <= 9);
            if (!shown) continue;
            float x, y, z;
            xyz_with_latlonel(&x, &y, &z, nav_lat[nav_wrl], nav_lon[nav_wrl], nav_h[nav_wrl]);
            plot_thing(ret_x(x), ret_y(z), kc->navaid, 1, t, nav_wrl);
        }
    }

    // vector lines
    if (kind == MAP_BANDS || kind == MAP_TERRAIN) {
        OGL_setstate(3, 0, 5, 7, 8, 11, 13);
        // Lines grow solid with the zoom: 0.5 at zoom 1, 0.75 at 2.5 and 1 from zoom 4 on.
        const float alpha = fltlim(0.5f + (mnw.map_zoom - 1.0f) / 6.0f, 0.5f, 1.0f);
        map_lines(geo_roads, GEO_ROADS_DIM, 61, alpha);
        map_lines(geo_trails, GEO_TRAILS_DIM, 82, alpha);
        map_lines(geo_railroads, GEO_RAILROADS_DIM, 65, alpha);
        map_lines(geo_powerlines, GEO_POWERLINES_DIM, 64, alpha);
        map_lines(geo_taxilines, GEO_TAXILINES_DIM, 86, alpha);
        map_lines(geo_rivers, GEO_RIVERS_DIM, 89, alpha);
    }

    // fixes
    if (navaids && mnw.map_zoom > 5.0f) {
        for (int f = 0; f <= intmin2(fix_wrl_max, FIX_WRL_DIM - 1); ++f) {
            if (!fix_inreg[f]) continue;
            float x, y, z;
            xyz_with_latlonel(&x, &y, &z, fix_lat[f], fix_lon[f], 0.0);
            // Cut to whole pixels once, so the symbol and its name keep the same distance while
            // the map moves.
            const float px = std::trunc(ret_x(x)), py = std::trunc(ret_y(z));
            plot_thing(px, py, kc->navaid, 0, 97, 0);
            char name[FIX_NAME_LEN];
            copy_field(name, fix_name[f], FIX_NAME_LEN, FIX_NAME_LEN - 1);
            OGL_string(kc->navaid, px - 14.0f, py - 13.0f, name, 9999.0f, 104);
        }
    }

    // ships and the fire
    const int boats[4] = {0, 1, 3, 4}, things[4] = {101, 100, 102, 103};
    // The two lists run in parallel: boat 3 is drawn as kind 102. Boat 2 is not in the list.
    for (int b = 0; b < 4; ++b) {
        const int s = boats[b];
        if (xyz_inregion(env.boat_x[s], env.boat_y[s], env.boat_z[s], 0.0f))
            plot_thing(ret_x(env.boat_x[s]), ret_y(env.boat_z[s]), 61, 0, things[b], 0);
    }
    // Drawn only when a fire exists, the sea is above 0 degrees C and there is no rain.
    if (scn.fire_avail && atm.temp_sea_C > 0.0f && atm.rain == 0.0f)
        plot_thing(ret_x(scn.firexyz[0][0]), ret_y(scn.firexyz[0][2]), 61, 0, 104, 0);

    // weather radar
    if (kind == MAP_RADAR && atm.rain > 0.0f) {
        plot_radar_tex(x1, y1, x2, y2, ret_x(mnw.lox), ret_y(mnw.hiz), ret_x(mnw.lox), ret_y(mnw.loz),
                       ret_x(mnw.hix), ret_y(mnw.loz), ret_x(mnw.hix), ret_y(mnw.hiz), 0.5f);
        // Set again after the radar picture so that the path, aircraft and ticks are still cut to
        // the map box.
        OGL_scissors(x1, y1, x2 - x1, y2 - y1);
    }

    // the recorded path and the aircraft
    for (int k = 0; k < PAT_SNAP_DIM; ++k)
        plot_path(k == 0, ret_x(pat.snap[k].pln_loc[0]), ret_y(pat.snap[k].pln_loc[2]), k, 1);
    // Drawn after the path, so the aircraft lies on top of it.
    plot_thing(ret_x(flt[0].x), ret_y(flt[0].z), 54, 0, 99, 0);

    map_ticks();
    OGL_scissors_end();
}
