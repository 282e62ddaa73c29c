// Terrain height under a point: the triangles of the region grid, the cell
// search, and the contact surface (object tops, ships' decks, bumps).
#include "KQ_TERRAIN.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_GEO.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"

namespace {

constexpr float ter_margin = 10.0f;  // widening of the triangle test, m

// Triangle A of cell (i, j): south-west, north-west, south-east; triangle B:
// north-west, north-east, south-east; edges clockwise seen from above.
inline bool ter_in_A(int i, int j, float x, float z)
{
    const float* sw = planexyz[i][j];
    const float* nw = planexyz[i][j + 1];
    const float* se = planexyz[i + 1][j];
    return inside_cw_reg(sw[0], sw[2], nw[0], nw[2], x, z, ter_margin) &&
           inside_cw_reg(nw[0], nw[2], se[0], se[2], x, z, ter_margin) &&
           inside_cw_reg(se[0], se[2], sw[0], sw[2], x, z, ter_margin);
}

inline bool ter_in_B(int i, int j, float x, float z)
{
    const float* nw = planexyz[i][j + 1];
    const float* ne = planexyz[i + 1][j + 1];
    const float* se = planexyz[i + 1][j];
    return inside_cw_reg(nw[0], nw[2], ne[0], ne[2], x, z, ter_margin) &&
           inside_cw_reg(ne[0], ne[2], se[0], se[2], x, z, ter_margin) &&
           inside_cw_reg(se[0], se[2], nw[0], nw[2], x, z, ter_margin);
}

// 1 for triangle A, 2 for B, 0 when the point is in neither.
inline int ter_cell_hit(int i, int j, float x, float z)
{
    if (ter_in_A(i, j, x, z)) return 1;
    if (ter_in_B(i, j, x, z)) return 2;
    return 0;
}

// The height at (x, z) of the plane through three nodes; a triangle with
// (almost) no area gives its first node's height.
float ter_plane_y(const float* p1, const float* p2, const float* p3, float x, float z)
{
    const float dx12 = p2[0] - p1[0], dz12 = p2[2] - p1[2];
    const float dx13 = p3[0] - p1[0], dz13 = p3[2] - p1[2];
    const float r = dx13 * dz12 - dx12 * dz13;
    if (fastfabs(r) < 1.0f) return p1[1];
    const float dy12 = p2[1] - p1[1], dy13 = p3[1] - p1[1];
    const float mx = (dy13 * dz12 - dy12 * dz13) / r;
    const float mz = (dy13 * dx12 - dy12 * dx13) / -r;
    return p1[1] + (x - p1[0]) * mx + (z - p1[2]) * mz;
}

float ter_tri_y(int tri, int i, int j, float x, float z)
{
    if (tri == 2) return ter_plane_y(planexyz[i + 1][j + 1], planexyz[i][j + 1], planexyz[i + 1][j], x, z);
    return ter_plane_y(planexyz[i][j], planexyz[i + 1][j], planexyz[i][j + 1], x, z);
}

// A fractional cell position to a cell index within 0..top (NaN gives 0).
inline int ter_cell_of(float f, int top)
{
    if (!(f >= 0.0f)) return 0;
    return intlim(int(f), 0, top);
}

// The cell (limited to the grid) at the point's share of the grid's
// extent, west to east and north to south.
void ter_cell_of_extent(float x, float z, int itop, int jtop, int* i, int* j)
{
    const int p = geo_planet();
    *i = ter_cell_of(interp(mnw.lox, 0.0f, mnw.hix, float(regn_imax[p]), x, 0), itop);
    *j = ter_cell_of(interp(mnw.hiz, 0.0f, mnw.loz, float(regn_jmax[p]), z, 0), jtop);
}

// The cell (limited to the grid) whose corners' latitudes and longitudes
// enclose those of the ground under (x, z): the grid's nodes stand at even
// steps of the region's degrees. The ground is taken on the planet's sphere
// (heights move a node by metres in x and z). A region reaching over a
// pole holds the places beyond it on the far meridian, with the latitude
// counted on past the pole. False for a planet without a frame.
bool ter_cell_of_place(float x, float z, int itop, int jtop, int* i, int* j)
{
    if (mnw.planet != 0 && mnw.planet != 1) return false;
    const int p = mnw.planet;
    const geo_frame f = geo_frame_now();
    const double d2 = double(x) * x + double(z) * z;
    const double y = d2 < f.R * f.R ? std::sqrt(f.R * f.R - d2) - f.R : -f.R;
    double lat, lon, ele;
    geo_to_latlon(f, x, y, z, &lat, &lon, &ele);
    const double lat0 = env.lat_ref, lon0 = env.lon_ref;
    const double dlat_deg = lat_secs[p], dlon_deg = lon_secs[p];
    double dlat = lat - lat0;
    double dlon = std::remainder(lon - lon0, 360.0);
    const bool over_north = lat0 + dlat_deg > 90.0, over_south = lat0 < -90.0;
    if ((over_north || over_south) && (dlon < 0.0 || dlon > dlon_deg)) {
        // beyond the pole: 180 degrees round, the latitude mirrored
        const double far_lon = std::remainder(lon + 180.0 - lon0, 360.0);
        const double far_lat = over_north ? 180.0 - lat : -180.0 - lat;
        if (far_lon >= 0.0 && far_lon <= dlon_deg) {
            dlon = far_lon;
            dlat = far_lat - lat0;
        }
    }
    *i = ter_cell_of(float(dlon / dlon_deg * regn_imax[p]), itop);
    *j = ter_cell_of(float(dlat / dlat_deg * regn_jmax[p]), jtop);
    return true;
}

// Rings of cells searched around each of the cells a search starts from
// (the hint, the cell of the point's latitude and longitude, the cell at its
// share of the grid's extent): a search that gives up costs at most three
// such boxes. A point on no triangle, off the grid (round a pole, past the
// region's edge), searched the whole grid: about half a million edge tests
// for each height.
constexpr int ter_rings = 4;

// The first triangle holding (x, z) in cell (ic, jc), then in square rings
// of cells around it out to `rings` rings (each ring only the cells the box
// before it did not hold, in order of i, then j; limited to the grid up to
// itop, jtop): 1 triangle A, 2 B, 0 none. *fi, *fj take the cell found.
int ter_ring_search(int ic, int jc, int rings, int itop, int jtop, float x, float z, int* fi, int* fj)
{
    int tri = ter_cell_hit(ic, jc, x, z);
    if (tri) {
        *fi = ic;
        *fj = jc;
        return tri;
    }
    int pilo = ic, pihi = ic, pjlo = jc, pjhi = jc;
    for (int ring = 1; ring <= rings; ++ring) {
        const int ilo = intmax2(ic - ring, 0), ihi = intmin2(ic + ring, itop);
        const int jlo = intmax2(jc - ring, 0), jhi = intmin2(jc + ring, jtop);
        if (ilo == pilo && ihi == pihi && jlo == pjlo && jhi == pjhi) break;  // whole grid done
        for (int ii = ilo; ii <= ihi; ++ii) {
            const bool new_column = ii < pilo || ii > pihi;
            for (int jj = jlo; jj <= jhi; ++jj) {
                if (!new_column && jj == pjlo) jj = pjhi + 1;  // skip the old box
                if (jj > jhi) break;
                tri = ter_cell_hit(ii, jj, x, z);
                if (tri) {
                    *fi = ii;
                    *fj = jj;
                    return tri;
                }
            }
        }
        pilo = ilo;
        pihi = ihi;
        pjlo = jlo;
        pjhi = jhi;
    }
    return 0;
}

// One bump term, computed in double precision and added in single.
inline float bump(double amp, double sum) { return float(amp * sum); }

// The deck of ship s under (x, z): height, and the deck's velocity there.
float ter_deck_y(int s, float x, float z, float* vx, float* vy, float* vz)
{
    const double h = s == 0 ? 21.0 : 7.0;   // deck above the ship's reference point, m
    const double v = s == 0 ? 15.0 : 10.0;  // speed along the heading, m/s
    const double the = env.boat_the[s] * kq_degtorad;
    const double psi = env.boat_psi[s] * kq_degtorad;
    const double phi = env.boat_phi[s] * kq_degtorad;
    const double P = env.boat_P[s] * kq_degtorad;
    const double Q = env.boat_Q[s] * kq_degtorad;
    const double R = env.boat_R[s] * kq_degtorad;
    const double sps = std::sin(psi), cps = std::cos(psi);
    const double xd = env.boat_x[s] + h * (std::sin(phi) * cps - std::sin(the) * sps);
    const double zd = env.boat_z[s] + h * (std::sin(the) * cps + std::sin(phi) * sps);
    const double dx = x - xd, dz = z - zd;
    const double d = std::sqrt(dx * dx + dz * dz);
    const double a = std::atan2(dx, -dz);  // bearing from the deck centre, clockwise from north
    const double b = a - psi;
    const double dxs = d * std::sin(b);    // to starboard
    const double dzs = -d * std::cos(b);   // aft
    *vx = float(v * sps + env.boat_vx[s] + R * d * std::cos(a) + (P * cps - Q * sps) * h);
    *vz = float(-v * cps + env.boat_vz[s] + R * d * std::sin(a) + (P * sps + Q * cps) * h);
    *vy = float(-(dxs * P + dzs * Q));
    return float(env.boat_y[s] + h * std::cos(phi) * std::cos(the) - std::tan(the) * dzs -
                 std::tan(phi) * std::cos(the) * dxs);
}

}  // namespace

float find_local_y(float x, float z, float* vx, float* vy, float* vz, int* i, int* j, int fullcheck,
                   const char* message)
{
    (void)message;
    const int p = geo_planet();
    const int itop = regn_imax[p] - 1, jtop = regn_jmax[p] - 1;  // last cell
    float y = 0.0f;
    if (!(mnw.hix > mnw.lox) || !(mnw.hiz > mnw.loz)) {
        // no region loaded: no grid to search
        *i = 0;
        *j = 0;
    } else {
        // the start cell: the hint, or with none the cell at the point's
        // share of the grid's extent
        const bool hinted = *i != 0 || *j != 0;
        int ei = 0, ej = 0;
        if (!hinted) ter_cell_of_extent(x, z, itop, jtop, &ei, &ej);
        const int ic = hinted ? intlim(*i, 0, itop) : ei, jc = hinted ? intlim(*j, 0, jtop) : ej;
        int fi = ic, fj = jc;
        // a point that is not a number lies in no triangle: only the start
        // cell is tested
        const bool finite = std::isfinite(x) && std::isfinite(z);
        int tri = ter_ring_search(ic, jc, finite ? ter_rings : 0, itop, jtop, x, z, &fi, &fj);
        // Not near the start cell (a hint left far behind, a grid bent by
        // the planet's curve or round a pole, or a point off the grid): the
        // rings around the cell of the point's own latitude and longitude,
        // then around the cell at its share of the extent.
        int pi = ic, pj = jc;
        if (!tri && finite && ter_cell_of_place(x, z, itop, jtop, &pi, &pj) && (pi != ic || pj != jc))
            tri = ter_ring_search(pi, pj, ter_rings, itop, jtop, x, z, &fi, &fj);
        if (!tri && finite && hinted) {
            ter_cell_of_extent(x, z, itop, jtop, &ei, &ej);
            if ((ei != ic || ej != jc) && (ei != pi || ej != pj))
                tri = ter_ring_search(ei, ej, ter_rings, itop, jtop, x, z, &fi, &fj);
        }
        // not found: the plane of triangle A of the start cell, extended
        if (!tri) {
            fi = ic;
            fj = jc;
        }
        y = ter_tri_y(tri, fi, fj, x, z);
        *i = fi;
        *j = fj;
    }

    if (!fullcheck) return y;

    *vx = 0.0f;
    *vy = 0.0f;
    *vz = 0.0f;
    if (env.on_obj) y = env.obj_y_top;
    if (env.on_carr) return ter_deck_y(0, x, z, vx, vy, vz);
    if (env.on_frig) return ter_deck_y(1, x, z, vx, vy, vz);

    const double xd = x, zd = z;
    y += bump(0.003, std::cos(5.0 * zd) + std::sin(5.0 * xd));
    const int st = env.surf_type;
    if (st <= 49) y += bump(0.025, std::cos(zd) + std::sin(xd) + std::sin(4.0 * xd) + std::cos(4.0 * zd));
    else if (st == 114 || st == 119)
        y += bump(0.01, std::cos(zd) + std::sin(xd) + std::sin(4.0 * xd) + std::cos(4.0 * zd));
    else if (st == 115 || st == 120)
        y += bump(0.02, std::cos(2.0 * zd) + std::sin(2.0 * xd) + std::sin(4.0 * xd) + std::cos(4.0 * zd));
    else if (st == 116) y += bump(0.02, std::cos(4.0 * zd) + std::sin(4.0 * xd));
    else if (st == 121) y += bump(0.005, std::cos(4.0 * zd) + std::sin(4.0 * xd));
    return y;
}
