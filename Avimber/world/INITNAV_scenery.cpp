// The scenery of the loaded region: objects, linear features and the
// scenery files.
#include "INITNAV_scenery.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <utility>

#include "KQ_BITMAP.h"
#include "KQ_FILE.h"
#include "KQ_FILE_nav.h"
#include "KQ_GEO.h"
#include "KQ_MAP_PLOT.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TERRAIN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

// Splits an object into a shared definition (obj_ tables and polygons) and a placed instance (mas_
// tables). It looks the definition up by key, builds it on first use and links the instance to it.
// With generated set no instance is made. Returns the definition's index, or -1 when a table is
// full or the object's file cannot be read.
int build_obs(float x, float z, float psi, float height, const char* name, int kind, int keep, int generated)
{
    (void)keep;
    int m = -1;
    if (!generated) {
        if (!inc_mas_index(&mnw.mas_max)) return -1;
        m = mnw.mas_max;
        float vx, vy, vz;
        int i = 0, j = 0;
        mas_xyzpsi[m][0] = x;
        // The height is taken from the terrain, so the nodes, the water levels and the runway
        // flattening must be final before objects are placed. read_square keeps that order.
        mas_xyzpsi[m][1] = find_local_y(x, z, &vx, &vy, &vz, &i, &j, 0, "build obs");
        mas_xyzpsi[m][2] = z;
        mas_xyzpsi[m][3] = psi;
    }

    // the key: the name and, with a height, its tens of metres
    char key[OBJ_PATH_LEN];
    // A "block" of 47 m and one of 43 m both get the key "block4" and share one definition, built
    // with the height of whichever came first. The 12 characters held back from the name leave
    // room for a sign, ten digits and the terminator.
    if (height > 0.0f) {
        std::snprintf(key, sizeof key, "%.*s%d", OBJ_PATH_LEN - 12, name, inttrunc(height / 10.0f));
    } else {
        std::snprintf(key, sizeof key, "%.*s", OBJ_PATH_LEN - 1, name);
    }
    for (int o = 0; o <= mnw.obj_max && o < OBJ_WRL_DIM; ++o) {
        if (std::strcmp(obj_path[o], key) == 0) {
            if (m >= 0) mas_obj[m] = o;
            return o;
        }
    }

    if (!inc_obj_index(&mnw.obj_max)) return -1;
    const int o = mnw.obj_max;
    std::memcpy(obj_path[o], key, sizeof key);
    obj_has_point[o] = obj_has_line[o] = obj_has_poly[o] = obj_has_strip[o] = 0;
    obj_typ[o] = 1;
    obj_tex1[o] = obj_tex2[o] = 0;
    // The definition's polygons are whatever gets appended between this line and the setting of
    // obj_hi_ind. Nothing else may add polygons in between.
    obj_lo_ind[o] = mnw.pol_max + 1;
    if (m >= 0) mas_obj[m] = o;

    if (kind == 8) {
        const int32_t pol_before = mnw.pol_max;
        if (!obj_read_file(name, generated, 1)) {
            // a placed object whose file is missing leaves nothing behind
            obj_path[o][0] = 0;
            mnw.pol_max = pol_before;
            // Stepping the counters back is enough, because the definition and its instance are
            // the last entries of their tables at this point.
            --mnw.obj_max;
            if (m >= 0) --mnw.mas_max;
            return -1;
        }
    } else {
        obj_build_builtin(kind, height, name, &mnw.pol_max);
    }
    obj_hi_ind[o] = mnw.pol_max;
    return o;
}

// ------------------------------------------------------------ linear features

namespace {

char scn_path[str_dim];  // the scenery file being read, for the scanner's alerts

// Describes one feature table. geo_of returns it by value, but table and counter point at the live
// data, so a change through a copy changes the real table.
struct geo_kind {
    float (*table)[GEO_REC_LEN];
    int32_t* counter;
    int size;
    float w;  // half-width, m
    const char* full;
};

// Maps the kind number to its table; any kind outside 0 to 4 gets the rivers. Power lines have
// half-width 0, so both ribbon edges fall together and code that divides by w must test it first.
geo_kind geo_of(int kind)
{
    switch (kind) {
        case 0:  return {geo_roads, &mnw.road_max, GEO_ROADS_DIM, 18.0f, "Too many road segments in this file!"};
        case 1:  return {geo_trails, &mnw.trail_max, GEO_TRAILS_DIM, 4.0f, "Too many trail segments in this file!"};
        case 2:  return {geo_railroads, &mnw.railroad_max, GEO_RAILROADS_DIM, 3.0f,
                         "Too many railroad segments in this file!"};
        case 3:  return {geo_powerlines, &mnw.powerline_max, GEO_POWERLINES_DIM, 0.0f,
                         "Too many powerline segments in this file!"};
        case 4:  return {geo_taxilines, &mnw.taxiline_max, GEO_TAXILINES_DIM, 0.2f,
                         "Too many taxiline segments in this file!"};
        default: return {geo_rivers, &mnw.river_max, GEO_RIVERS_DIM, 50.0f, "Too many river segments in this file!"};
    }
}

// Room for one more point: advances the counter; a full table raises its
// alert (the program ends) and nothing is stored.
bool geo_room(const geo_kind& g)
{
    // The counter holds the index of the last entry, so it moves first and the caller writes at
    // its new value.
    ++*g.counter;
    if (*g.counter < g.size) return true;
    MACIBM_alert(0, g.full, "", "", "", 16);
    *g.counter = g.size - 1;
    return false;
}

// Heading from (dx, dz), degrees 0..360 (north is -z).
float geo_hdng(float dx, float dz)
{
    // The arguments are swapped and negated to get compass angles: dx = 1, dz = 0 gives 90 (east),
    // and dx = -1, dz = 0 gives -90, which becomes 270.
    float h = float(std::atan2(dx, -dz) * kq_radtodeg);
    if (h < 0.0f) h += 360.0f;
    return h;
}

// Together with hdng_z the reverse of geo_hdng: the unit vector of a heading, where 0 gives (0,
// -1) and 90 gives (1, 0).
float hdng_x(float h) { return float(std::sin(h * kq_degtorad)); }
float hdng_z(float h) { return float(-std::cos(h * kq_degtorad)); }

struct geo_node {
    float x, y, z;
    int i, j;  // grid cell
};

void swap_entries(float* a, float* b)
{
    // Slots 6, 7 and 9 to 11 can stay put, since read_linear_list fills them only after its sort.
    // Slot 8 has to travel with the point because it carries the end mark of the chain.
    const int slots[7] = {0, 1, 2, 3, 4, 5, 8};
    for (int s : slots) std::swap(a[s], b[s]);
}

// Squared horizontal distance of entry e from (x, z).
float dist2(const float* e, float x, float z) { return (e[0] - x) * (e[0] - x) + (e[2] - z) * (e[2] - z); }

}  // namespace

void set_to_airport(int i, int j)
{
    if (i < 0 || j < 0 || i >= REGN_I_DIM || j >= REGN_J_DIM) return;
    // Only the urban variants change; other land uses under a runway stay as they are. The
    // variants must therefore be assigned before the runways are flattened.
    if (landuse[i][j] >= 80 && landuse[i][j] <= 83) landuse[i][j] = 84;
}

// Delivers the next point of a list and returns 1, or 0 at the end of the list or on a bad point.
// Kind 4 is stored as latitude, longitude and a letter, where 'e' ends a chain. The other kinds
// pack the position into one whole number and end a chain by making it negative.
int scan_lat_lon(int kind, int lat0, int lon0, float* lat, float* lon, int* last)
{
    if (kind == 4) {
        *lat = fltscan(scn_path);
        *lon = fltscan(scn_path);
        const char c = chrscan(scn_path);
        if (c == 'g') return 0;  // the end record lies outside the square
        *last = c == 'e' ? 1 : 0;
        if (inf_refused()) return 0;  // a refused file reads as ended
    } else {
        int code = intscan(scn_path);
        if (code == 99) return 0;
        *last = code < 0 ? 1 : 0;
        // INT32_MIN has no positive counterpart, so negating it would overflow; it gets a case of
        // its own.
        if (code < 0) code = code == INT32_MIN ? INT32_MAX : -code;  // INT32_MAX lies outside every square
        code_to_lat_lon(code, lat, lon, float(lat0), float(lon0));
    }
    // Written as a negated "inside" test so that a value that is not a number is refused as well.
    if (!(*lat >= float(lat0) && *lat <= float(lat0 + 1) && *lon >= float(lon0) && *lon <= float(lon0 + 1))) {
        inf_alert("Lat lon out of range for linear segment!", "", "", "");
        return 0;
    }
    return 1;
}

// Appends one point at terrain height. Slots 0 to 2 take the position, slot 8 the mark: -999 ends
// a chain, 2 is a road, trail or railroad point over water, 1 is any other. The hints go in as a
// starting cell and come back as the cell found, which the water test then uses.
void build_segment(int kind, float x, float z, float* table, int32_t* counter, int size, int* i_hint,
                   int* j_hint, char last)
{
    geo_kind g = geo_of(kind);
    g.counter = counter;
    g.size = size;
    if (!geo_room(g)) return;
    float vx, vy, vz;
    float y = find_local_y(x, z, &vx, &vy, &vz, i_hint, j_hint, 0, "build_segment");
    const bool wet = poly_is_wet(*i_hint, *j_hint);
    if (wet) y += 15.0f;
    float* e = table + size_t(*counter) * GEO_REC_LEN;
    e[0] = x;
    e[1] = y;
    e[2] = z;
    e[8] = last ? -999.0f : (wet && kind <= 2 ? 2.0f : 1.0f);
}

// Finds where the edge from point 1 to point 2 meets a feature line, seen from above. The line
// passes through (x0, z0) with slope a = dx/dz and extends by b in x. The height is interpolated
// along the edge, so the new point lies on the terrain.
int find_cross_point(float a, float b, float x0, float z0, float x1, float y1, float z1, float x2, float y2,
                     float z2, float* x, float* y, float* z)
{
    const float dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    const float den = dx - a * dz;
    if (den == 0.0f) return 0;  // parallel to the edge
    // Solves x - x0 = a * (z - z0) for a point on the edge. For a line from (100, 100) back to (0,
    // 0), a = 1 and b = -100; the edge (0, 90) to (90, 0) gives t = 90 / 180 = 0.5, so px = 45 and
    // r = 0.55: a hit.
    const float t = (a * (z1 - z0) - (x1 - x0)) / den;
    if (!(t >= 0.0f && t <= 1.0f)) return 0;
    const float px = x1 + t * dx;
    // r is the place of the crossing along the feature line, 0 at (x0, z0) and 1 at its far end. A
    // line running due north or south has b = 0, hence the treatment of the divisor.
    const float r = (px - x0) / fallout(b, -1.0f, 1.0f);
    if (!(r >= 0.0f && r <= 1.0f)) return 0;
    *x = px;
    *y = y1 + t * dy;
    *z = z1 + t * dz;
    return 1;
}

// Works in two stages. The first reads points and, with the previous two in P1 and P2, appends a
// finished piece for each pair: towers, rounded corners or points at triangle edges. The second
// runs over the entries this call added and turns the centre line into a ribbon with headings,
// texture lengths and normals.
void read_linear_list(int kind, int lat0, int lon0)
{
    const int p = mnw.planet == 1 ? 1 : 0;
    const geo_kind g = geo_of(kind);
    float* tab = &g.table[0][0];
    // The last entry before this list. The later passes start at first + 1, so features of squares
    // read earlier are not processed twice.
    const int32_t first = *g.counter;
    geo_node P1{}, P2{};
    bool have1 = false, have2 = false;
    float lat, lon;
    int last = 0;
    while (scan_lat_lon(kind, lat0, lon0, &lat, &lon, &last)) {
        geo_node N{};
        // Maps the longitude linearly onto the region's columns. The result may be the last node
        // column, so code that needs a whole cell has to limit it again.
        N.i = intlim(int(interp(env.lon_ref, 0, env.lon_ref + float(lon_secs[p]), float(regn_imax[p]), lon, 0)), 0,
                     regn_imax[p]);
        N.j = intlim(int(interp(env.lat_ref, 0, env.lat_ref + float(lat_secs[p]), float(regn_jmax[p]), lat, 0)), 0,
                     regn_jmax[p]);
        xyz_with_latlonel(&N.x, &N.y, &N.z, lat, lon, 0.0);
        N.y = planexyz[N.i][N.j][1];
        if (!(N.x >= mnw.lox && N.x <= mnw.hix && N.z >= mnw.loz && N.z <= mnw.hiz)) {
            MACIBM_alert(0, "Initial find xz_new out of bounds!", "", "", "", 16);
            return;
        }
        if (have1) {
            const float d1x = N.x - P1.x, d1z = N.z - P1.z;
            if (kind == 3) {
                // a tower every 500 m or so; none on ground flattened for a runway
                const float len = std::sqrt(d1x * d1x + d1z * d1z);
                // A piece of 1200 m gives n = 2, so towers stand 600 m apart. The tower at the far
                // end is left to the next piece, which starts there, unless the chain ends.
                const int n = intmax2(intround(len * 0.002f), 1);
                for (int k = 0; k <= n; ++k) {
                    if (k == n && !last) break;
                    const float f = float(k) / float(n);
                    const float tx = P1.x + f * d1x, tz = P1.z + f * d1z;
                    int ti = 0, tj = 0;
                    float vx, vy, vz;
                    const float ty = find_local_y(tx, tz, &vx, &vy, &vz, &ti, &tj, 0, "powerline towers");
                    if (ti >= 0 && tj >= 0 && ti < REGN_I_DIM && tj < REGN_J_DIM && is_apt[ti][tj]) continue;
                    if (!geo_room(g)) return;
                    float* e = g.table[*g.counter];
                    e[0] = tx;
                    e[1] = ty;
                    e[2] = tz;
                    e[8] = (last && k == n) ? -999.0f : 1.0f;
                }
            } else {
                int hi = P1.i, hj = P1.j;
                // P1 and N are both stored now; p1_entry marks where the piece begins. Whatever is
                // inserted afterwards belongs between the two.
                build_segment(kind, P1.x, P1.z, tab, g.counter, g.size, &hi, &hj, 0);
                const int32_t p1_entry = *g.counter;
                hi = N.i;
                hj = N.j;
                build_segment(kind, N.x, N.z, tab, g.counter, g.size, &hi, &hj, char(last));
                if (kind == 4) {
                    // round the corner at P1 with a 15 m radius in 10-degree steps
                    const int32_t before = p1_entry - 1;
                    // A corner needs a leg before and after it: two earlier points, and no chain
                    // end just in front of P1.
                    if (have2 && before > first && g.table[before][8] != -999.0f &&
                        g.table[p1_entry][8] != -999.0f) {
                        const float d0x = P1.x - P2.x, d0z = P1.z - P2.z;
                        const float h1 = geo_hdng(d1x, d1z), h0 = geo_hdng(d0x, d0z);
                        const float turn = fltwrap(h1 - h0, -180.0f, 180.0f);
                        const float half = float(turn * 0.5f * kq_degtorad);
                        const float c = 15.0f * std::fabs(std::sin(half));
                        if (std::fabs(turn) > 10.0f && std::sqrt(d0x * d0x + d0z * d0z) > c &&
                            std::sqrt(d1x * d1x + d1z * d1z) > c) {
                            const float sg = sign(turn);
                            const float cd = 15.0f / std::cos(half);
                            // The centre of the arc lies on the inner side of the corner, halfway
                            // between the legs. Coming in at heading 0 and leaving at 90, ch is
                            // 135 and cd about 21.2 m, so the centre is 15 m east and 15 m south
                            // of P1.
                            const float ch = h0 + sg * 90.0f + turn * 0.5f;
                            const float ccx = P1.x + cd * hdng_x(ch), ccz = P1.z + cd * hdng_z(ch);
                            *g.counter -= 2;
                            // The arc replaces P1, and N was taken off with it and is built again
                            // behind the arc. The turn is over 10 degrees, so n is at least 1 and
                            // can be divided by.
                            const int n = int(std::fabs(turn) / 10.0f);
                            for (int k = 0; k <= n; ++k) {
                                // Angles here are seen from the arc's centre. For the 90-degree
                                // corner above they run from -90 to 0: from a point 15 m south of
                                // P1 on the incoming leg to one 15 m east of it on the outgoing
                                // leg.
                                const float a = h0 + float(k) * turn / float(n) - sg * 90.0f;
                                int ai = 0, aj = 0;
                                build_segment(kind, ccx + 15.0f * hdng_x(a), ccz + 15.0f * hdng_z(a), tab, g.counter,
                                              g.size, &ai, &aj, 0);
                            }
                            hi = N.i;
                            hj = N.j;
                            build_segment(kind, N.x, N.z, tab, g.counter, g.size, &hi, &hj, char(last));
                        }
                    }
                } else {
                    // split where the line crosses the edges of the terrain triangles
                    const float s = d1x / fallout(d1z, -1.0f, 1.0f);
                    // Only the cells in the rectangle between the two end points are searched. The
                    // limit is one below the last node because each cell also uses node i + 1.
                    const int ilo = intlim(intmin2(P1.i, N.i), 0, regn_imax[p] - 1);
                    const int ihi = intlim(intmax2(P1.i, N.i), 0, regn_imax[p] - 1);
                    const int jlo = intlim(intmin2(P1.j, N.j), 0, regn_jmax[p] - 1);
                    const int jhi = intlim(intmax2(P1.j, N.j), 0, regn_jmax[p] - 1);
                    for (int ci = ilo; ci <= ihi; ++ci) {
                        for (int cj = jlo; cj <= jhi; ++cj) {
                            // Two sides of the cell and the diagonal that parts its two triangles.
                            // The other two sides belong to the next cells in i and j, so testing
                            // them here would give the same crossing twice.
                            const float* e[3][2] = {{planexyz[ci][cj], planexyz[ci][cj + 1]},
                                                    {planexyz[ci][cj + 1], planexyz[ci + 1][cj]},
                                                    {planexyz[ci + 1][cj], planexyz[ci][cj]}};
                            for (const auto& ed : e) {
                                float cx, cy, cz;
                                if (find_cross_point(s, -d1x, N.x, N.z, ed[0][0], ed[0][1], ed[0][2], ed[1][0],
                                                     ed[1][1], ed[1][2], &cx, &cy, &cz)) {
                                    int xi = ci, xj = cj;
                                    build_segment(kind, cx, cz, tab, g.counter, g.size, &xi, &xj, 0);
                                }
                            }
                        }
                    }
                    // in order of distance from P1, which stays first
                    const int32_t top = *g.counter;
                    for (int32_t pass = p1_entry + 1; pass < top; ++pass) {
                        bool swapped = false;
                        for (int32_t k = p1_entry + 1; k < top; ++k) {
                            if (dist2(g.table[k], P1.x, P1.z) > dist2(g.table[k + 1], P1.x, P1.z)) {
                                swap_entries(g.table[k], g.table[k + 1]);
                                swapped = true;
                            }
                        }
                        if (!swapped) break;
                    }
                }
                // N comes again as P1 of the next piece
                if (!last) --*g.counter;
            }
        }
        // The points shift by one for the next piece. After the last point of a chain both are
        // forgotten, so the next chain is not joined to this one.
        P2 = P1;
        have2 = have1;
        P1 = N;
        have1 = true;
        if (last) have1 = have2 = false;
    }

    const int32_t top = *g.counter;
    if (kind <= 2) {
        // the land point before a bridge
        for (int32_t k = first + 1; k < top; ++k) {
            // Marks of 1, 1, 2, 2, 1 become 1, 3, 2, 2, 1: the change is made only on the side
            // where the chain runs onto the water.
            if (g.table[k][8] == 1.0f && g.table[k + 1][8] == 2.0f) g.table[k][8] = 3.0f;
        }
    }

    // ribbon edges, headings, texture lengths and normals
    float run = 0.0f;  // rivers: texture length along the chain
    for (int32_t k = first + 1; k <= top; ++k) {
        float* P = g.table[k];
        // A is the point before P and B the one after it. At the start of a chain A is P itself,
        // at its end B is, so headings never reach across into another chain.
        int32_t a = intmax2(k - 1, first + 1), b = intmin2(k + 1, top);
        if (a < k && g.table[a][8] == -999.0f) a = k;
        if (P[8] == -999.0f) b = k;
        const float* A = g.table[a];
        const float* B = g.table[b];
        float len = std::sqrt((B[0] - P[0]) * (B[0] - P[0]) + (B[2] - P[2]) * (B[2] - P[2]));
        // At the end of a chain B is P and the length is 0. The lower limit of 1 m keeps the slope
        // division below defined.
        len = fltlim(len, 1.0f, 99999.9f);
        float h_out = geo_hdng(B[0] - P[0], B[2] - P[2]);
        float h_in = geo_hdng(P[0] - A[0], P[2] - A[2]);
        // An end point has one real leg, so the missing heading is copied from it and the turn
        // becomes 0.
        if (b == k) h_out = h_in;
        if (a == k) h_in = h_out;
        // The limit keeps sharp bends from throwing the edge far out: at 135 degrees the factor is
        // 1 / cos(67.5) or about 2.6, which is some 47 m for a road.
        const float turn = fltlim(fltwrap(h_out - h_in, -180.0f, 180.0f), -135.0f, 135.0f);
        const float m = fltwrap(h_in + turn * 0.5f, 0.0f, 360.0f);
        // The offset is lengthened in a bend so that the ribbon keeps its width on both legs. A
        // road turning 90 degrees gets 18 / cos(45), about 25.5 m.
        const float ow = g.w / float(std::cos(turn * 0.5f * kq_degtorad));
        const float ox = float(std::cos(m * kq_degtorad)) * ow, oz = float(std::sin(m * kq_degtorad)) * ow;
        P[3] = P[0] + ox;
        P[4] = P[1];
        P[5] = P[2] + oz;
        P[6] = h_out;
        if (kind == 5) {
            if (a == k) {
                run = 0.0f;
            } else {
                const float back = std::sqrt((P[0] - A[0]) * (P[0] - A[0]) + (P[2] - A[2]) * (P[2] - A[2]));
                // Rivers add up the distance from the start of the chain, while the other kinds
                // store the length of the single piece. At half-width 50 a step of 100 m adds 0.5.
                run += back / g.w * 0.25f;
            }
            P[7] = run;
        } else {
            // power lines have no width: no texture along them
            P[7] = g.w > 0.0f ? len / g.w * 0.25f : 0.0f;
        }
        P[9] = 0.0f;
        P[10] = 1.0f;
        P[11] = 0.0f;
        if (kind <= 2 && len > 1.0f) {
            // q is the slope towards the next point, and the normal leans back against a climb.
            // Heading north and rising, slot 11 is positive, which points south.
            const float q = std::atan((B[1] - P[1]) / len);
            const float hr = float(h_out * kq_degtorad);
            P[9] = -std::sin(q) * std::sin(hr);
            P[10] = std::cos(q);
            P[11] = std::sin(q) * std::cos(hr);
        }
        if (kind == 3) {
            // Power lines have no use for a surface normal, so slot 11 holds the tower's mean
            // heading instead.
            P[11] = m;
            // Towers of one piece stand at most about 750 m apart, so a wider gap means some were
            // left out. Ending the chain here keeps the wires from spanning it, and the next point
            // then starts a new chain.
            if (len > 750.0f) P[8] = -999.0f;
        }
    }
    // slots 0..2 become the left edge
    for (int32_t k = first + 1; k <= top; ++k) {
        // This needs a loop of its own. The loop above reads the neighbours' slots 0 to 2 as the
        // centre line, so moving them there would bend the headings and lengths that follow.
        float* P = g.table[k];
        const float ox = P[3] - P[0], oz = P[5] - P[2];
        P[0] -= ox;
        P[2] -= oz;
    }
}

// ------------------------------------------------------------ scenery files

namespace {

inline constexpr int cus_tex_slots = 3000;  // texture ids 1000..3999; 4000 up are border masks
inline constexpr int scn_tex_fields = 500;  // texture name fields of a scenery file

// read_square decides by version what a file holds: version 6 has nodes as plain numbers, from 61
// there are linear features, from 631 taxi lines and from 650 rivers.
const int32_t scn_versions[4] = {650, 631, 61, 6};

// Set while a square is read again from the program's own data, its custom
// square having been refused.
bool skip_custom_squares = false;

// a + b + c into out (str_dim); false when it would not fit
bool join3(const char* a, const char* b, const char* c, char* out)
{
    // snprintf returns the length the full text would have had, so a value of str_dim or more
    // means it was cut.
    const int n = std::snprintf(out, str_dim, "%s%s%s", a, b, c);
    return n >= 0 && n < str_dim;
}

// Opens the scenery file `rel` on the first input stream from the first
// place that has it; its version, or 0. scn_path holds the path opened.
int32_t open_scenery(const char* rel)
{
    // 1. the custom scenery folders, in the order of their sorted listing;
    // they hold Earth's squares ("Earth nav data") only
    static char folders[FILE_DIR_DIM][FILE_DIR_PATH_LEN];
    // The listing reads wrk_path, which the rest of the program shares, so its content is saved
    // here and put back as soon as the folders are copied.
    char keep_wrk[sizeof wrk_path];
    std::memcpy(keep_wrk, wrk_path, sizeof wrk_path);
    int32_t count = 0;
    if (!skip_custom_squares && mnw.planet == 0 && cus_path[0] && plat_is_dir(cus_path)) {
        C_to_C(cus_path, wrk_path);
        const int32_t n = GetDirItems(19);  // folders only
        for (int32_t k = 0; k < n; ++k) {
            if (!g_is_folder[k]) continue;
            std::memcpy(folders[count++], g_path[k], FILE_DIR_PATH_LEN);
        }
    }
    std::memcpy(wrk_path, keep_wrk, sizeof wrk_path);
    for (int32_t k = 0; k < count; ++k) {
        if (!join3(folders[k], "Earth nav data:", rel, scn_path)) continue;
        // a square of the custom scenery: a check it fails refuses it
        char label[str_dim + 32];
        std::snprintf(label, sizeof label, "the custom scenery square %.*s", str_dim - 1, scn_path);
        inf_outside(label);
        if (const int32_t v = inf_open_versions(scn_path, 19, scn_versions, 4)) {
            // The folder that supplied the square is remembered. The outside mark stays set on
            // this way out, since the whole square is still to be read under it; read_quadrant
            // ends it.
            C_to_C(folders[k], mnw.custom_scene_path);
            return v;
        }
        inf_outside_end();
    }
    // 2. the planet's data folder, 3. the data disc
    if (join3(mnw.planet == 1 ? mar_path : ear_path, "", rel, scn_path)) {
        if (const int32_t v = inf_open_versions(scn_path, 19, scn_versions, 4)) return v;
    }
    if (join3(cd_path, "DATA\\", rel, scn_path)) {
        if (const int32_t v = inf_open_versions(scn_path, 19, scn_versions, 4)) return v;
    }
    inf_close();
    scn_path[0] = 0;
    return 0;
}

// Numbers from 1000 to 1499 refer to the 500 texture name fields at the end of the scenery file;
// read_custom_textures swaps them for slot numbers.
bool landuse_in_file_range(int use) { return (use >= 0 && use <= 96) || (use >= 1000 && use < 1000 + scn_tex_fields); }

// The cells of the square under runway r of world airport w are moved to
// the airport's elevation and marked.
void flatten_runway(int w, int r, int i0, int j0, int imax, int jmax)
{
    float cl[4], co[4], ce[4];
    plot_build_rwy(w, r, cl, co, ce, 0);
    float p1[3], p2[3];
    // p1 and p2 are the middles of two opposite sides of the runway's outline. The line between
    // them serves as the centre line in the cell test below.
    xyz_with_latlonel(&p1[0], &p1[1], &p1[2], (cl[0] + cl[1]) * 0.5, (co[0] + co[1]) * 0.5, apt_h[w]);
    xyz_with_latlonel(&p2[0], &p2[1], &p2[2], (cl[2] + cl[3]) * 0.5, (co[2] + co[3]) * 0.5, apt_h[w]);
    int ic = 0, jc = 0;
    float vx, vy, vz;
    find_local_y((p1[0] + p2[0]) * 0.5f, (p1[2] + p2[2]) * 0.5f, &vx, &vy, &vz, &ic, &jc, 0, "read_quadrant");
    // Sets how many cells to search on each side of the runway's centre, one for each 400 m of
    // length: 3000 m gives 7. Short runways still get 1.
    const int n = intmax2(int(rwy_len[r] * 0.0025f), 1);
    int ia = intmax2(ic - n, i0), ja = intmax2(jc - n, j0);
    // After the cut to this square the search steps back one cell into the square before it, if
    // there is one, because the shared border nodes belong to those cells too.
    if (ia > 0) --ia;
    if (ja > 0) --ja;
    const int ib = intmin2(ic + n, i0 + imax - 1), jb = intmin2(jc + n, j0 + jmax - 1);
    const float hw = rwy_width[r] * 0.5f;
    const float dx = fallout(p2[0] - p1[0], -1.0f, 1.0f), dz = fallout(p2[2] - p1[2], -1.0f, 1.0f);
    for (int i = ia; i <= ib; ++i) {
        for (int j = ja; j <= jb; ++j) {
            // The cell's outline is widened by half the runway's width, so testing the centre line
            // alone covers the full strip. The low z comes from j + 1 because j grows to the
            // north, which is -z.
            const float xlo = fltmin2(planexyz[i][j][0], planexyz[i][j + 1][0]) - hw;
            const float xhi = fltmax2(planexyz[i + 1][j][0], planexyz[i + 1][j + 1][0]) + hw;
            const float zlo = fltmin2(planexyz[i][j + 1][2], planexyz[i + 1][j + 1][2]) - hw;
            const float zhi = fltmax2(planexyz[i][j][2], planexyz[i + 1][j][2]) + hw;
            const float tx1 = (xlo - p1[0]) / dx, tx2 = (xhi - p1[0]) / dx;
            const float tz1 = (zlo - p1[2]) / dz, tz2 = (zhi - p1[2]) / dz;
            const float a = fltmin2(tx1, tx2), b = fltmax2(tx1, tx2);
            const float c = fltmin2(tz1, tz2), e = fltmax2(tz1, tz2);
            // Along the centre line, 0 at p1 and 1 at p2, a to b lies in the cell's x range and c
            // to e in its z range. The cell is under the runway if these overlap between 0 and 1:
            // 0.2 to 0.5 with 0.4 to 0.9 is a hit, with 0.6 to 0.9 it is not.
            if (!(a < 1.0f && b > 0.0f && c < 1.0f && e > 0.0f && fltmax2(a, c) < fltmin2(b, e))) continue;
            const int ci[4] = {i, i, i + 1, i + 1}, cj[4] = {j, j + 1, j + 1, j};
            for (int k = 0; k < 4; ++k) {
                float* v = planexyz[ci[k]][cj[k]];
                float la, lo, el;
                // Going through latitude and longitude changes the elevation alone and keeps the
                // node at its place on the globe.
                latlonel_with_xyz(&la, &lo, &el, v[0], v[1], v[2]);
                xyz_with_latlonel(&v[0], &v[1], &v[2], la, lo, apt_h[w]);
            }
            // read_linear_list looks at this mark to leave out power line towers, so runways must
            // be flattened before the lists are read.
            is_apt[i][j] = 1;
            for (int k = 0; k < 4; ++k) set_to_airport(ci[k], cj[k]);
        }
    }
}

// The object records of the open scenery file, placed through build_obs.
void read_objects(int lat, int lon)
{
    for (;;) {
        const int type = intscan(scn_path);
        if (type == 99 || inf_refused()) break;
        // The three reads happen from left to right, which is the order of the fields in the file.
        const float la = fltscan(scn_path), lo = fltscan(scn_path), val = fltscan(scn_path);
        char name[FILE_CUSTOM_REL_LEN] = {0};
        // Only type 8 carries a name. It is read before any type is skipped, otherwise the next
        // record would start in the middle of this one.
        if (type == 8 && !strscan(name, FILE_CUSTOM_REL_LEN)) scancheck(scn_path);
        if (type == 1 || type == 4) continue;
        if (type == 7) {
            // written by the world editor, not placed here
            xer << "Skipped an object of type 7 in " << scn_path << std::endl;
            continue;
        }
        if (type != 2 && type != 3 && type != 5 && type != 6 && type != 8) {
            inf_alert("Bad object type!", "", "The file is", scn_path);
            return;
        }
        if (!(la >= float(lat) && la <= float(lat + 1) && lo >= float(lon) && lo <= float(lon + 1))) {
            if (la >= float(lat) - 0.1f && la <= float(lat) + 1.1f && lo >= float(lon) - 0.1f &&
                lo <= float(lon) + 1.1f) {
                // the world editor keeps objects up to 0.1 degree outside
                xer << "Skipped an object just outside of " << scn_path << std::endl;
                continue;
            }
            inf_alert("Found an object outside of the ENV file!", "This is not acceptable!", "The file is", scn_path);
            return;
        }
        float x, y, z;
        xyz_with_latlonel(&x, &y, &z, la, lo, 0.0);
        // val is a height in feet for the built-in types. For type 8 it is the heading, so h is
        // not used there and build_obs gets height 0.
        const float h = val * con.fttomtrs;
        switch (type) {
            case 2:
                // Blocks of 300 feet and more draw one of several shapes. The draw counts only for
                // the first block of its ten-metre step, since later ones find that definition by
                // its key.
                build_obs(x, z, 0, h, "block", val < 300.0f ? 2 : intrand(90, 93), 0, 0);
                break;
            case 3: build_obs(x, z, 0, h, "radio tower", 3, 0, 0); break;
            case 5: build_obs(x, z, 0, h, "cooling tower", 5, 0, 0); break;
            case 6: build_obs(x, z, 0, h, "stacks", 6, 0, 0); break;
            default: {
                // a name that would leave the custom folder counts as missing
                char path[str_dim];
                if (rel_abs_custom_file_path(13, name, path, 1)) build_obs(x, z, val, 0, path, 8, 0, 0);
                break;
            }
        }
    }
}

// The custom terrain texture names of the open scenery file into the slots
// of cus_tex_name; the square's nodes are renumbered to their slots.
void read_custom_textures(int i0, int j0, int imax, int jmax)
{
    const int p = mnw.planet == 1 ? 1 : 0;
    static char used[CUS_TEX_DIM];
    std::memset(used, 0, sizeof used);
    // Looks at the whole region and not just this square, because nodes of squares read earlier
    // still point at their slots. Only slots no node uses are freed.
    for (int i = 0; i <= regn_imax[p]; ++i) {
        for (int j = 0; j <= regn_jmax[p]; ++j) {
            const int u = landuse[i][j] - 1000;
            if (u >= 0 && u < CUS_TEX_DIM) used[u] = 1;
        }
    }
    for (int s = 0; s < CUS_TEX_DIM; ++s) {
        if (!used[s]) cus_tex_name[s][0] = 0;
    }
    // Marks nodes already renumbered. If field 3 goes to slot 7, its nodes become 1007, and
    // without the mark they would be taken for field 7 when k gets there.
    static char done[REGN_I_DIM][REGN_J_DIM];
    for (int ii = 0; ii <= imax; ++ii) std::memset(done[ii], 0, size_t(jmax + 1));
    for (int k = 0; k < scn_tex_fields; ++k) {
        char name[CUS_TEX_LEN];
        // fields the file does not hold are empty
        if (inf_read_bytes(name, CUS_TEX_LEN) < CUS_TEX_LEN) break;
        name[CUS_TEX_LEN - 1] = 0;
        // An unused field is passed over but still counts in k, because the nodes refer to fields
        // by their position.
        if (!name[0] || std::strcmp(name, "Untitled") == 0) continue;
        char path[str_dim];
        if (!rel_abs_custom_file_path(14, name, path, 1)) {
            xer << "Skipped a custom texture name that leaves its folder in " << scn_path << std::endl;
            continue;
        }
        int s = -1;
        for (int t = 0; t < cus_tex_slots; ++t) {
            // A name already loaded is looked for first, so squares with the same texture share
            // one slot and the image is loaded once.
            if (std::strncmp(cus_tex_name[t], name, CUS_TEX_LEN) == 0) {
                s = t;
                break;
            }
        }
        if (s < 0) {
            for (int t = 0; t < cus_tex_slots; ++t) {
                if (!cus_tex_name[t][0]) {
                    s = t;
                    break;
                }
            }
            if (s < 0) {
                MACIBM_alert(0, "Too many custom textures!", "This should not have happened!",
                             "Call Corvane Research at once!", "", 16);
                return;
            }
            std::memcpy(cus_tex_name[s], name, CUS_TEX_LEN);
            int dx = 0, dy = 0;
            // The texture id is the same number the nodes receive below, 1000 plus the slot.
            OGL_texbmp(BMP_MAKE_TEXTURE, 1000 + s, BMP_RGB_MIPMAP, path, &dx, &dy);
        }
        for (int ii = 0; ii <= imax; ++ii) {
            for (int jj = 0; jj <= jmax; ++jj) {
                if (done[ii][jj] || landuse[i0 + ii][j0 + jj] != 1000 + k) continue;
                done[ii][jj] = 1;
                landuse[i0 + ii][j0 + jj] = 1000 + s;
            }
        }
    }
}

}  // namespace

namespace {

// Fills the square's part of the region grid in fixed steps: nodes, urban variants, water,
// runways, objects, lines, textures. The order matters twice over: it is the order of the file,
// and each step uses the ground the earlier ones left. A failed check returns early with the
// tables partly filled; read_quadrant does the tidying.
void read_square(int lat, int lon, int i0, int j0, int force)
{
    const int p = mnw.planet == 1 ? 1 : 0;
    const int imax = file_imax[p], jmax = file_jmax[p];
    lat = intlim(lat, -90, 90);
    while (lon > 180) lon -= 360;
    while (lon < -179) lon += 360;
    // the square must lie on the region grid
    i0 = intlim(i0, 0, regn_imax[p] - imax);
    j0 = intlim(j0, 0, regn_jmax[p] - jmax);

    char rel[32];
    return_latlon_str_ENV(lat, lon, rel);
    mnw.custom_scene_path[0] = 0;
    inf_use = 0;
    int32_t version = 0;
    // With flt[0].y at 50000 or more the file is not opened unless force is set. The version then
    // stays 0 and the square becomes a plain grid, the same as when no file is found.
    if (!(flt[0].y >= 50000.0f && !force)) {
        char line[str_dim];
        const bool apt_ok = msc.loc_apt_wrl >= 0 && msc.loc_apt_wrl <= apt_wrl_max && msc.loc_apt_wrl < APT_WRL_DIM;
        std::snprintf(line, sizeof line, "Scanning ENV file %s to get to %.*s.", rel, APT_NAME_LEN - 1,
                      apt_ok ? apt_name[msc.loc_apt_wrl] : "");
        MACIBM_showinit(line);
        version = open_scenery(rel);
    }

    // 1. nodes
    const float lat_lo = float(lat) - 0.001f, lat_hi = float(lat) + 1.001f;
    const float lon_lo = float(lon) - 0.001f, lon_hi = float(lon) + 1.001f;
    // Both loops include the upper end, so the border nodes are shared with the neighbouring
    // square and are set by whichever is read last.
    for (int jj = 0; jj <= jmax; ++jj) {
        for (int ii = 0; ii <= imax; ++ii) {
            const int i = i0 + ii, j = j0 + jj;
            float la, lo, el;
            if (version) {
                int state;
                if (version == 6) {
                    la = fltscan(scn_path);
                    lo = fltscan(scn_path);
                    el = fltscan(scn_path);
                    state = intscan(scn_path);
                } else {
                    const int code = intscan(scn_path);
                    // The elevation is two bytes, high one first, raised by 10000 to allow
                    // negative heights: 39 and 116 give 9984 + 116 - 10000 = 100. Without the
                    // unsigned cast, bytes above 127 could come out negative.
                    const int hi = (unsigned char)chrscan(scn_path);
                    const int lo_b = (unsigned char)chrscan(scn_path);
                    el = float(hi * 256 + lo_b - 10000);
                    state = intscan(scn_path);
                    code_to_lat_lon(code, &la, &lo, float(lat), float(lon));
                }
                int use = 15, A = 0, B = 0, C = 0, body = 0;
                code_to_state(&use, planest[i][j], &C, &A, &B, &body, state, version);
                if (!landuse_in_file_range(use) || inf_refused()) {
                    inf_alert("Bad land-use type!", scn_path, "", "");
                    return;
                }
                landuse[i][j] = use;
                ter_body_id[i][j] = body;
            } else {
                // Without a file the nodes are spread evenly over the square at elevation 0.
                la = float(lat) + float(jj) / float(jmax);
                lo = float(lon) + float(ii) / float(imax);
                el = 0.0f;
                landuse[i][j] = 15;
                const float st[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
                std::memcpy(planest[i][j], st, sizeof st);
            }
            float* v = planexyz[i][j];
            xyz_with_latlonel(&v[0], &v[1], &v[2], la, lo, el);
            mnw.map_max_elev = fltmax2(mnw.map_max_elev, el);
            mnw.map_min_elev = fltmin2(mnw.map_min_elev, el);
            if (!(la >= lat_lo && la <= lat_hi && lo >= lon_lo && lo <= lon_hi)) {
                inf_alert("Terrain lat/lon out of range!", version ? scn_path : rel, "", "");
                return;
            }
            if (!(v[0] >= 1.1f * mnw.lox && v[0] <= 1.1f * mnw.hix && v[2] >= 1.1f * mnw.loz &&
                  v[2] <= 1.1f * mnw.hiz)) {
                inf_alert("Terrain poly out of range!", version ? scn_path : rel, "", "");
                return;
            }
        }
    }
    // A square without a file is done here: it has no further records to read, and its runways are
    // not flattened.
    if (!version) return;

    // 2. urban variants
    if (p == 0) {
        // The whole square is converted before variants are chosen. Otherwise the neighbour test
        // below would meet nodes still marked 1 and take them for open country.
        for (int ii = 0; ii <= imax; ++ii) {
            for (int jj = 0; jj <= jmax; ++jj) {
                if (landuse[i0 + ii][j0 + jj] == 1) landuse[i0 + ii][j0 + jj] = 80;
            }
        }
        for (int ii = 0; ii <= imax; ++ii) {
            for (int jj = 0; jj <= jmax; ++jj) {
                const int i = i0 + ii, j = j0 + jj;
                if (landuse[i][j] != 80) continue;
                bool urban_all_round = true;
                for (int di = -2; di <= 2 && urban_all_round; di += 2) {
                    for (int dj = -2; dj <= 2; dj += 2) {
                        const int ni = intlim(i + di, 0, regn_imax[p]), nj = intlim(j + dj, 0, regn_jmax[p]);
                        if (landuse[ni][nj] < 80) {
                            urban_all_round = false;
                            break;
                        }
                    }
                }
                if (urban_all_round) landuse[i][j] = 81;
                // Later lines win. In every 10 by 10 nodes a 4 by 4 patch becomes 82, and in every
                // 8 by 8 a 2 by 2 patch becomes 83, so node (1, 1) ends as 83 and (10, 10) as 82.
                // The region's indices are used, so the pattern runs on across squares.
                if (i % 10 <= 3 && j % 10 <= 3) landuse[i][j] = 82;
                if (i % 8 <= 1 && j % 8 <= 1) landuse[i][j] = 83;
            }
        }
    }

    // 3. water: every wet cell level at its lowest corner, in four passes
    const int parity[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    // Cells of the same parity share no corners, so within a pass no cell disturbs another. Later
    // passes carry a lower level on through the corners they share with earlier cells.
    for (const auto& par : parity) {
        for (int ii = par[0]; ii < imax; ii += 2) {
            for (int jj = par[1]; jj < jmax; jj += 2) {
                const int i = i0 + ii, j = j0 + jj;
                if (!poly_is_wet(i, j)) continue;
                const float y = fltmin4(planexyz[i][j][1], planexyz[i][j + 1][1], planexyz[i + 1][j + 1][1],
                                        planexyz[i + 1][j][1]);
                planexyz[i][j][1] = planexyz[i][j + 1][1] = planexyz[i + 1][j + 1][1] = planexyz[i + 1][j][1] = y;
            }
        }
    }

    // 4. runways: the ground under them at the airport's elevation
    const float box_lat0 = float(lat) - (j0 > 0 ? 0.05f : 0.0f), box_lat1 = float(lat) + 1.0f;
    // Where a square lies before this one, runways centred up to 0.05 degree inside it are taken
    // as well, since they may reach over the border.
    const float box_lon0 = float(lon) - (i0 > 0 ? 0.05f : 0.0f), box_lon1 = float(lon) + 1.0f;
    for (int a = 0; a <= apt_lcl_max && a < APT_LCL_DIM; ++a) {
        const int w = apt_lcl_to_wrl[a];
        if (w < 0 || w > apt_wrl_max || w >= APT_WRL_DIM) continue;
        // An airport replaced by a custom one has the range 0 to -1, so nothing is flattened for
        // it.
        const int lo = intmax2(apt_lo_ind[w], 0), hi = intmin2(apt_hi_ind[w], intmin2(rwy_wrl_max, RWY_WRL_DIM - 1));
        for (int r = lo; r <= hi; ++r) {
            if (rwy_lat[r] > box_lat0 && rwy_lat[r] < box_lat1 && rwy_lon[r] > box_lon0 && rwy_lon[r] < box_lon1) {
                flatten_runway(w, r, i0, j0, imax, jmax);
            }
        }
    }

    // 5. objects, 6. linear features, 7. custom terrain textures
    read_objects(lat, lon);
    if (version >= 61) {
        for (int kind = 0; kind <= 3; ++kind) read_linear_list(kind, lat, lon);
    }
    if (version >= 631) read_linear_list(4, lat, lon);
    if (version >= 650) read_linear_list(5, lat, lon);
    // Stops before the textures, so that a refused square does not take up slots or load images.
    if (inf_refused()) return;
    read_custom_textures(i0, j0, imax, jmax);
}

}  // namespace

// Reads the square once, from custom scenery if a folder has it. If a check refused it, the
// counters go back to their old values and the square is read again without the custom folders.
void read_quadrant(int lat, int lon, int i0, int j0, int force)
{
    // what the square adds to the tables, taken back when a custom square
    // is refused
    const int32_t mas = mnw.mas_max, obj = mnw.obj_max, pol = mnw.pol_max;
    int32_t geo[6];
    for (int k = 0; k < 6; ++k) geo[k] = *geo_of(k).counter;
    inf_use = 0;
    read_square(lat, lon, i0, j0, force);
    const bool refused = inf_refused();
    inf_close();
    inf_outside_end();
    if (!refused) return;
    // Lowering the counters is enough to drop the entries above them. The terrain nodes need no
    // undoing, because the second read writes every node of the square again.
    mnw.mas_max = mas;
    mnw.obj_max = obj;
    mnw.pol_max = pol;
    for (int k = 0; k < 6; ++k) *geo_of(k).counter = geo[k];
    // the square of the program's own data in its place
    skip_custom_squares = true;
    read_square(lat, lon, i0, j0, force);
    skip_custom_squares = false;
    inf_close();
}
