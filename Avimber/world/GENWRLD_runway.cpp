// Runway geometry and lights of the loaded region: the textured strip of
// cross-sections of every runway and taxiway record of a local airport, its
// wind socks, and the light points of its runway code. Built once per region
// load; the scene draws the tables and the flight model finds its runway.
#include "GENWRLD_runway.h"

#include <cmath>

#include "GENWRLD.h"
#include "KQ_FILE_nav.h"
#include "KQ_GEO.h"
#include "KQ_MAP_PLOT.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

namespace {

// A taxiway record is told from a runway by a designator starting with 'x'; such records get no
// markings and skip the runway-only lights.
bool is_taxiway(int rwy) { return rwy_numstr[rwy][0] == 'x'; }

bool slot_ok(int geo) { return geo >= 0 && geo < GEO_RWY_DIM; }

// A slot whose strip was built (at least one piece inside the table).
bool strip_ok(int geo)
{
    // The slot test must come first because it guards the table reads after it. The strict
    // comparison of first and last section rejects the 0 and -1 that set_up_runway_geo stores when
    // a strip does not fit.
    return slot_ok(geo) && geo_lo_run[geo] >= 0 && geo_lo_run[geo] < geo_hi_run[geo] &&
           geo_hi_run[geo] < GEO_RUN_DIM;
}

// Two ends packed in one float, feet: whole part the first end, fraction x
// 10000 the far end; returned in metres.
void unpack_ends_m(float packed, float* e0, float* e1)
{
    // For example 500.03 splits into 500 ft at the first end and 0.03 x 10000 = 300 ft at the far
    // end.
    const float whole = std::trunc(packed);
    *e0 = whole * con.fttomtrs;
    *e1 = (packed - whole) * 10000.0f * con.fttomtrs;
}

// The runway number 1..36 of the designator, 0 when its first two characters
// are not such a number.
int runway_number(int rwy)
{
    const char a = rwy_numstr[rwy][0], b = rwy_numstr[rwy][1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
    // "09L" gives 9 and "27" gives 27; "00" or "37" falls outside the range and gives 0, which
    // later leaves the number texture out.
    const int n = (a - '0') * 10 + (b - '0');
    return n >= 1 && n <= 36 ? n : 0;
}

// The side letter 'L', 'C' or 'R', or 0 for none.
char side_letter(int rwy)
{
    const char c = rwy_numstr[rwy][2];
    return c == 'L' || c == 'C' || c == 'R' ? c : 0;
}

// Local position at elevation el of a latitude and longitude.
void local_at(float lat, float lon, float el, float out[3])
{
    xyz_with_latlonel(&out[0], &out[1], &out[2], lat, lon, el);
}

// A local point re-projected onto the sphere at elevation el.
void reproject(float x, float y, float z, float el, float out[3])
{
    // The height found here is dropped: the latitude and longitude alone are kept, so a point
    // offset in the flat local frame lands back at the wanted elevation.
    float lat, lon, ele;
    latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
    local_at(lat, lon, el, out);
}

enum mark_kind { MK_NONE, MK_NUMBER, MK_THRESH, MK_WIDE, MK_LETTER, MK_DIST, MK_TD3, MK_TD2, MK_TD1 };

// One entry serves both ends of the runway: the kind is laid on the piece `off` inwards from the
// first end and on the piece `off` inwards from the far end.
struct mark_pair {
    mark_kind kind;
    int off;  // pieces inwards from each end's first marked piece
};

// The marking pairs of a class, letters shifting the rest inwards; count returned.
int marking_pairs(int cls, float width, bool letter, mark_pair out[12])
{
    // A side letter takes offset 0 and pushes the other markings in by one piece: class 3 with a
    // letter gives letter 0, threshold 1, number 2, distance 5. The largest set is nine entries,
    // within the array of twelve.
    int n = 0;
    const int s = letter ? 1 : 0;
    if (letter) out[n++] = {MK_LETTER, 0};
    if (cls == 2) {
        out[n++] = {MK_NUMBER, 0 + s};
    } else if (cls == 3) {
        out[n++] = {MK_THRESH, 0 + s};
        out[n++] = {MK_NUMBER, 1 + s};
        out[n++] = {MK_DIST, 4 + s};
    } else if (cls == 4) {
        out[n++] = {width <= 50.0f ? MK_THRESH : MK_WIDE, 0 + s};
        out[n++] = {MK_NUMBER, 1 + s};
        out[n++] = {MK_TD3, 2 + s};
        out[n++] = {MK_DIST, 4 + s};
        out[n++] = {MK_TD2, 6 + s};
        out[n++] = {MK_TD2, 8 + s};
        out[n++] = {MK_TD1, 10 + s};
        out[n++] = {MK_TD1, 12 + s};
    }
    return n;
}

}  // namespace

// Builds the cross-sections and textures of one record into slot `geo`. `polys_used` holds the
// index of the last section in use, is shared by successive calls and moves on by N + 1 for a
// strip of N pieces. Run it before set_up_runway_lit, which reads the corners and wind socks
// stored here.
void set_up_runway_geo(int apt, int rwy, int geo, int* polys_used)
{
    if (apt < 0 || apt >= APT_WRL_DIM || rwy < 0 || rwy >= RWY_WRL_DIM || !slot_ok(geo) || !polys_used) return;
    const float el = apt_h[apt];
    const bool taxi = is_taxiway(rwy);
    const float len = rwy_len[rwy], width = rwy_width[rwy];

    // wind socks, 2s inside each end on the right
    const float s = fltlim(width * 0.75f, 20.0f, 999.0f);
    float ctr[3];
    local_at(rwy_lat[rwy], rwy_lon[rwy], el, ctr);
    const float cx = ctr[0], cy = ctr[1], cz = ctr[2];
    const float psi = rwy_hdng[rwy] + z_north_os(rwy_lat[rwy], rwy_lon[rwy]);
    // Distances are measured from the runway's centre along its heading: with length 1000 and s =
    // 33.75 the socks stand at -432.5 and +432.5.
    const float sock_along[2] = {2.0f * s - len * 0.5f, len * 0.5f - 2.0f * s};
    for (int w = 0; w < 2; ++w)
        reproject(cx + rx3d(s, sock_along[w], psi), cy, cz + rz3d(s, sock_along[w], psi), el, geo_wsock[geo][w]);

    // Corners 0 and 1 are the two sides of the first cross-section, 2 and 3 the same sides at the
    // far end; the section loop below depends on that order.
    float lat[4], lon[4], ele[4];
    plot_build_rwy(apt, rwy, lat, lon, ele, 0);

    int S, V[2], G[2], P[2];
    code_to_lgts(&S, V, G, P, rwy_code[rwy]);
    // Texture numbers come in pairs, and c picks the second of each pair for surface 113.
    const int c = S == 113 ? 1 : 0;
    float disp0, disp1, blast0, blast1;
    unpack_ends_m(rwy_disp[rwy], &disp0, &disp1);
    unpack_ends_m(rwy_blast[rwy], &blast0, &blast1);

    // about square pieces, at least one (a connector narrower than a third of
    // its length's rounding step still gets a piece)
    const float total = blast0 + len + blast1;
    // A strip 1980 m long and 45 m wide gets 44 pieces. A zero width would divide by zero, so it
    // gets a single piece.
    int N = width > 0.0f ? intround(total / width) : 1;
    N = intlim(N, 1, GEO_RUN_DIM - 1);
    // The class chooses the marking set: 2 up to 1500 m, 3 above that, 4 above 2500 m. The surface
    // tests come afterwards and override the length, since classes 0 and 1 carry no markings.
    int cls = 2;
    if (!taxi) {
        if (len > 1500.0f) cls = 3;
        if (len > 2500.0f) cls = 4;
    }
    if (S == 114 || S == 115 || S == 116 || S == 121) cls = 1;
    if (S >= 117 && S <= 120) {
        cls = 0;
        N = 1;
    }
    const float ftot = total > 0.0f ? total : 1.0f;
    // The overruns become whole pieces, and rounding must not lose a short one, so an overrun
    // longer than zero gets at least one piece.
    int nb0 = intround(float(N) * blast0 / ftot), nb1 = intround(float(N) * blast1 / ftot);
    if (blast0 > 0.0f && nb0 < 1) nb0 = 1;
    if (blast1 > 0.0f && nb1 < 1) nb1 = 1;
    // These counts run from the strip's outer end and include the overrun. With 44 pieces over
    // 1980 m, a 60 m overrun and a 300 m displacement give nb0 = 1 and nd0 = 8, so pieces 1 to 7
    // are the displaced area.
    int nd0 = intround(float(N) * (blast0 + disp0) / ftot), nd1 = intround(float(N) * (blast1 + disp1) / ftot);
    if (disp0 > 0.0f && nd0 == nb0) nd0 = nb0 + 1;
    if (disp1 > 0.0f && nd1 == nb1) nd1 = nb1 + 1;
    // a short overrun raised to one piece must not cover the threshold
    nd0 = intmax2(nd0, nb0);
    nd1 = intmax2(nd1, nb1);

    // cross-sections
    const int lo = *polys_used + 1;
    // N pieces need N + 1 sections, so the last index used is lo + N and must lie inside the
    // table. On failure the slot is marked empty and the counter stays put, so a later, shorter
    // strip may still fit.
    if (lo < 0 || lo + N >= GEO_RUN_DIM) {
        MACIBM_alert(0, "Too many runway polygons in region!", "", "", "", 16);
        geo_lo_run[geo] = 0;
        geo_hi_run[geo] = -1;
        return;
    }
    // Points are interpolated in latitude and longitude and converted one by one at the airport's
    // elevation, so the strip follows the curve of the sphere instead of cutting straight through
    // it.
    for (int k = 0; k <= N; ++k) {
        const int p = ++*polys_used;
        const float f = float(k) / float(N);
        for (int sd = 0; sd < 2; ++sd)
            local_at(lat[sd] + f * (lat[sd + 2] - lat[sd]), lon[sd] + f * (lon[sd + 2] - lon[sd]), el,
                     geo_runxyz[p][sd]);
    }
    geo_lo_run[geo] = lo;
    geo_hi_run[geo] = lo + N;

    // textures
    int* tex = &geo_runtex[lo];
    for (int k = 0; k <= N; ++k) {
        int t = S;
        if (S == 112) t = 110;
        if (S == 113) t = 111;
        // On these surfaces the first and last pieces take an end texture eight numbers higher,
        // such as 122 for 114.
        if ((S == 114 || S == 115 || S == 116) && (k == 0 || k == N - 1)) t = S + 8;
        tex[k] = t;
    }
    if (taxi || cls < 2) return;

    const int num = runway_number(rwy);
    const char letter = side_letter(rwy);
    mark_pair pairs[12];
    const int np = marking_pairs(cls, width, letter != 0, pairs);
    // a and b are the first and last pieces between the displaced areas. With N = 44, nd0 = 8 and
    // nd1 = 0 they are 8 and 43, so a number at offset 1 falls on pieces 9 and 42.
    const int a = nd0, b = N - 1 - nd1;
    // The opposite direction's number: 27 becomes 45 and wraps to 9, while 9 becomes 27.
    int R = num + 18;
    if (R > 36) R -= 36;
    // whether piece k carries the kind at either end
    auto has = [&](int k, mark_kind kind, bool* first_end) {
        // If both ends of a pair meet on the same piece of a short strip, the first end wins.
        for (int i = 0; i < np; ++i) {
            if (pairs[i].kind != kind) continue;
            if (k == a + pairs[i].off) {
                *first_end = true;
                return true;
            }
            if (k == b - pairs[i].off) {
                *first_end = false;
                return true;
            }
        }
        return false;
    };
    for (int k = 0; k <= N; ++k) {
        bool fe = true;
        int t;
        // The order of these tests is the priority: where markings overlap on a short strip the
        // earlier test wins, and the number beats even the overrun and displaced textures.
        if (num && has(k, MK_NUMBER, &fe)) {
            // Two digit textures are packed as one x 1000 plus the other. Runway 27 with c = 0
            // gives 76094 at the first end; the far end shows 09 with the digits swapped, 98072,
            // because it is read from the opposite direction.
            if (fe)
                t = (72 + 2 * (num / 10) + c) * 1000 + (80 + 2 * (num % 10) + c);
            else
                t = (80 + 2 * (R % 10) + c) * 1000 + (72 + 2 * (R / 10) + c);
        } else if (k < nb0 || k >= N - nb1) {
            t = 54 + c;
        } else if (k < nd0 || k >= N - nd1) {
            t = 58 + c;
        } else if (has(k, MK_THRESH, &fe)) {
            t = 62 + c;
        } else if (has(k, MK_WIDE, &fe)) {
            t = 64 + c;
        } else if (has(k, MK_LETTER, &fe)) {
            // Seen from the far end left and right change places, so 27L is marked R there; C
            // stays C.
            const char l = fe ? letter : (letter == 'L' ? 'R' : letter == 'R' ? 'L' : 'C');
            t = (l == 'L' ? 66 : l == 'C' ? 68 : 70) + c;
        } else if (has(k, MK_DIST, &fe)) {
            t = 100 + c;
        } else if (has(k, MK_TD3, &fe)) {
            t = 106 + c;
        } else if (has(k, MK_TD2, &fe)) {
            t = 104 + c;
        } else if (has(k, MK_TD1, &fe)) {
            t = 102 + c;
        } else {
            t = 112 + c;
        }
        tex[k] = t;
    }

    // ends of the displaced areas
    const int half = N / 2;
    const int D = 58 + c, Dfirst = 56 + c, Dlast = 60 + c, O = 54 + c;
    // This pass rewrites the plain displaced texture in place. With displaced pieces 0 to 7 and no
    // overrun, piece 0 becomes Dfirst and piece 7, next to the threshold, becomes Dlast.
    for (int k = 0; k <= N; ++k) {
        if (tex[k] != D) continue;
        int t = D;
        if (k == 0 || k == N) t = Dfirst;
        if (k > 0 && k < half && tex[k - 1] == O) t = Dfirst;
        if (k > half && k < N && tex[k + 1] == O) t = Dfirst;
        if (k < half && k + 1 <= N && tex[k + 1] != D && tex[k + 1] != Dlast) t = Dlast;
        // The previous entry may already have been turned into Dlast by this loop, so Dlast has to
        // be excluded too; otherwise the change would spread along the far displaced area.
        if (k > half && k - 1 >= 0 && tex[k - 1] != D && tex[k - 1] != Dlast) t = Dlast;
        tex[k] = t;
    }
}

// Returns 1 if the point lies on a built strip of the airport other than `skip_geo`. Strips are
// found through their slots, so the airport's geometry must be built before crossings can be
// detected; passing -1 skips none.
int in_runway(int apt, int skip_geo, int with_taxiways, float x, float z)
{
    if (apt < 0 || apt >= APT_WRL_DIM) return 0;
    const int r0 = intlim(apt_lo_ind[apt], 0, RWY_WRL_DIM - 1), r1 = intmin2(apt_hi_ind[apt], RWY_WRL_DIM - 1);
    for (int r = r0; r <= r1; ++r) {
        const int g = rwy_geo_ind[r];
        if (g == skip_geo || !strip_ok(g)) continue;
        if (is_taxiway(r) && !with_taxiways) continue;
        // The corners run as a ring, far end first and then back along the other side, and the
        // point must pass the test against each of the four edges. The sections between the ends
        // are not needed because the strip is straight.
        const float* A = geo_runxyz[geo_hi_run[g]][0];
        const float* B = geo_runxyz[geo_hi_run[g]][1];
        const float* C = geo_runxyz[geo_lo_run[g]][1];
        const float* D = geo_runxyz[geo_lo_run[g]][0];
        if (inside_cw_reg(A[0], A[2], B[0], B[2], x, z, 5.0f) && inside_cw_reg(B[0], B[2], C[0], C[2], x, z, 5.0f) &&
            inside_cw_reg(C[0], C[2], D[0], D[2], x, z, 5.0f) && inside_cw_reg(D[0], D[2], A[0], A[2], x, z, 5.0f))
            return 1;
    }
    return 0;
}

// Appends one light at height y above the airport, unless `check` is set and the point lies on
// another strip. Skipped lights use no table entry. `lights_used` is the index of the last light,
// shared across calls.
void as_light_xyz(int* lights_used, float x, float y, float z, int c, int apt, int geo, int dir, int check)
{
    if (!lights_used || apt < 0 || apt >= APT_WRL_DIM || !strip_ok(geo)) return;
    if (check && in_runway(apt, geo, 1, x, z)) return;
    // The direction is folded into the colour code: 96 becomes 1096 for end 0 and 2096 for end 1,
    // while another value such as 2 leaves it unchanged.
    if (dir == 0) c += 1000;
    if (dir == 1) c += 2000;
    if (*lights_used + 1 < 0 || *lights_used + 1 >= GEO_LIT_DIM) {
        MACIBM_alert(0, "Too many runway lights in region!", "", "", "", 16);
        return;
    }
    const int n = ++*lights_used;
    // The strip's own local height is added before the conversion so that the latitude and
    // longitude are taken near the ground; the final height is then set from the airport's
    // elevation plus y.
    reproject(x, y + geo_runxyz[geo_lo_run[geo]][0][1], z, apt_h[apt] + y, geo_litxyz[n]);
    geo_litcol[n] = c;
}

namespace {

struct v2 {
    float x, z;
};
v2 operator+(v2 a, v2 b) { return {a.x + b.x, a.z + b.z}; }
v2 operator-(v2 a, v2 b) { return {a.x - b.x, a.z - b.z}; }
v2 operator*(float k, v2 a) { return {k * a.x, k * a.z}; }
// The point k/n of the way from a to b. Values of k outside 0..n extend the line, which the
// threshold rows use to reach past the runway's edges.
v2 along(v2 a, v2 b, float k, float n) { return a + (k / n) * (b - a); }

}  // namespace

// Places the lights of one record and stores their index range in the slot; with no light added
// the range ends one below its start. The strips of the whole airport should be built first,
// because the crossing checks and the hiding of wind socks look at them.
void set_up_runway_lit(int apt, int rwy, int geo, int* lights_used)
{
    if (apt < 0 || apt >= APT_WRL_DIM || rwy < 0 || rwy >= RWY_WRL_DIM || !strip_ok(geo) || !lights_used) return;
    auto light = [&](v2 p, float y, int c, int dir, int check) {
        as_light_xyz(lights_used, p.x, y, p.z, c, apt, geo, dir, check);
    };
    const bool taxi = is_taxiway(rwy);
    const float h = rwy_hdng[rwy] * float(kq_degtorad);
    // Heading 0 gives F = (0, -1) and Rt = (1, 0), so north is -z and east is +x.
    const v2 F = {std::sin(h), -std::cos(h)}, Rt = {std::cos(h), std::sin(h)};
    const int lo = geo_lo_run[geo], hi = geo_hi_run[geo];
    const v2 L0 = {geo_runxyz[lo][0][0], geo_runxyz[lo][0][2]}, R0 = {geo_runxyz[lo][1][0], geo_runxyz[lo][1][2]};
    const v2 L1 = {geo_runxyz[hi][0][0], geo_runxyz[hi][0][2]}, R1 = {geo_runxyz[hi][1][0], geo_runxyz[hi][1][2]};
    const v2 C0 = 0.5f * (L0 + R0), C1 = 0.5f * (L1 + R1);
    float disp0, disp1, blast0, blast1;
    unpack_ends_m(rwy_disp[rwy], &disp0, &disp1);
    unpack_ends_m(rwy_blast[rwy], &blast0, &blast1);
    const v2 E0 = C0 + blast0 * F, E1 = C1 - blast1 * F;
    const v2 T0L = L0 + (blast0 + disp0) * F, T0R = R0 + (blast0 + disp0) * F;
    const v2 T1L = L1 - (blast1 + disp1) * F, T1R = R1 - (blast1 + disp1) * F;
    const float len = rwy_len[rwy], width = rwy_width[rwy];
    const float total = disp0 + len + disp1;
    const float ftot = total > 0.0f ? total : 1.0f;
    const float spacing = total < 100.0f && !taxi ? 3.0f : 30.0f;
    // A total of 2000 gives 67 intervals at 30 m; the lower limit of 3 keeps the later divisions
    // valid.
    const int n_len = intlim(intround(total / spacing), 3, 100), n_wid = intlim(intround(width / spacing), 3, 100);
    const float fn = float(n_len);
    int S, V[2], G[2], P[2];
    code_to_lgts(&S, V, G, P, rwy_code[rwy]);

    geo_lo_lit[geo] = *lights_used + 1;

    // airport beacon beside the first runway, off all pavement
    if (rwy == apt_lo_ind[apt]) {
        v2 b = 0.5f * (C0 + C1) - (4.0f * width) * Rt;
        // The beacon starts four widths left of the runway's middle and steps 45 m along it until
        // clear of other strips; the cap ends the search if no clear spot turns up.
        for (int k = 0; k < 1000 && in_runway(apt, geo, 1, b.x, b.z); ++k) b = b + 45.0f * F;
        light(b, 0, 108, 2, 0);
    }
    // taxiway edges
    if (G[0] == 5 || G[1] == 5) {
        for (int k = 0; k <= n_len; ++k) {
            light(along(L0, L1, float(k), fn), 1, 91, 2, 1);
            light(along(R0, R1, float(k), fn), 1, 91, 2, 1);
        }
        for (int k = 0; k <= n_wid; ++k) {
            light(along(L1, R1, float(k), float(n_wid)), 1, 91, 2, 1);
            light(along(L0, R0, float(k), float(n_wid)), 1, 91, 2, 1);
        }
    }
    if (!taxi) {
        for (int e = 0; e < 2; ++e) {
            const float s = e == 0 ? 1.0f : -1.0f;
            const v2 Fe = s * F, Re = s * Rt, Ee = e == 0 ? E0 : E1;
            // Both ends count k from end 0, so the part far from the landing aircraft is high k
            // for end 0 and low k for end 1.
            const auto beyond = [&](int k, int m) { return e == 0 ? k > m : k < m; };
            // edge lights with the caution zone
            if (G[e] >= 1) {
                // With total 2000 and 67 intervals m is 46 for end 0, so lights 47 to 67 take code
                // 74; for end 1 it is 20, so lights 0 to 19 do. On short runways the zone is held
                // to half the length.
                const int m = e == 0 ? int(fn * fltmax2(total / 2, total - 600) / ftot)
                                     : int(fn * fltmin2(total / 2, 600) / ftot);
                const v2 a0 = L0 + blast0 * F, a1 = L1 - blast1 * F, b0 = R0 + blast0 * F, b1 = R1 - blast1 * F;
                for (int k = 0; k <= n_len; ++k) {
                    const int col = beyond(k, m) ? 74 : 95;
                    light(along(a0, a1, float(k), fn), 1, col, e, 1);
                    light(along(b0, b1, float(k), fn), 1, col, e, 1);
                }
            }
            // centre line with its red part
            if (G[e] == 3 || G[e] == 4) {
                const int m1 = e == 0 ? int(fn * fltmax2(total / 2, total - 1000) / ftot)
                                      : int(fn * fltmin2(total / 2, 1000) / ftot);
                const int m2 = e == 0 ? int(fn * fltmax2(0.75f * total, total - 500) / ftot)
                                      : int(fn * fltmin2(0.25f * total, 500) / ftot);
                for (int k = 1; k <= n_len - 1; ++k) {
                    // For total 2000 and end 0, m1 = 33 and m2 = 50: even lights from 34 to 50 are
                    // red, then every light from 51 on.
                    const bool red = (k % 2 == 0 && beyond(k, m1)) || beyond(k, m2);
                    light(along(E0, E1, float(k), fn), 1, red ? 111 : 110, e, 0);
                }
            }
            // threshold and end rows
            const bool appr = P[e] >= 1 && P[e] <= 4;
            if (G[e] == 2 || G[e] == 3 || G[e] == 4 || appr) {
                for (int k = -2; k <= 13; ++k) {
                    // Positions 0 to 11 span the width and two more stand outside each edge.
                    // Without approach lights the middle eight are left out, leaving four on each
                    // side.
                    if (k >= 2 && k <= 9 && !appr) continue;
                    // The row at the landing end stands 6 m outside the threshold and the one at
                    // the far end 2 m outside, so the rows of the two directions do not coincide.
                    const v2 p0 = along(T0L, T0R, float(k), 11.0f) - (4.0f + 2.0f * s) * F;
                    const v2 p1 = along(T1L, T1R, float(k), 11.0f) + (4.0f - 2.0f * s) * F;
                    light(p0, 1, e == 0 ? 68 : 73, e, 0);
                    light(p1, 1, e == 0 ? 73 : 68, e, 0);
                    if (k == -2 || k == 13) light(e == 0 ? p0 : p1, 1, 109, e, 1);
                }
            }
            // touchdown zone
            if (G[e] == 4) {
                for (float f : {-0.24f, -0.2f, -0.16f, 0.16f, 0.2f, 0.24f}) {
                    const v2 Pf = along(T0L, T0R, f + 0.5f, 1.0f), Qf = along(T1L, T1R, f + 0.5f, 1.0f);
                    for (int i = 0; i < 26; ++i) {
                        // Both ends cover the same distances, 10 to 510 in steps of 20 from their
                        // own threshold, but end 0 places them in reverse order.
                        const float d = e == 0 ? 510.0f - 20.0f * float(i) : 10.0f + 20.0f * float(i);
                        light(e == 0 ? along(Pf, Qf, d, ftot) : along(Qf, Pf, d, ftot), 0.5f, 110, e, 0);
                    }
                }
            }
            // approach lights
            auto back = [&](float d, float right) { return Ee - d * Fe + right * Re; };
            if (appr) {
                for (int k = 0; k <= 20; ++k) {
                    light(back(25.0f + 25.0f * float(k), -2.5f), 2, 96, e, 1);
                    light(back(25.0f + 25.0f * float(k), 2.5f), 2, 96, e, 1);
                }
                for (float r : {-22.5f, -17.5f, -12.5f, -7.5f, 7.5f, 12.5f, 17.5f, 22.5f})
                    light(back(325.0f, r), 2, 96, e, 1);
            }
            if (P[e] == 3 || P[e] == 4) {
                // Continues the first 21 pairs without a gap, from 550 m out to 1025 m.
                for (int k = 21; k <= 40; ++k) {
                    light(back(25.0f + 25.0f * float(k), -2.5f), 2, 96, e, 1);
                    light(back(25.0f + 25.0f * float(k), 2.5f), 2, 96, e, 1);
                }
            }
            if (P[e] == 4) {
                for (int k = 0; k <= 11; ++k)
                    for (float r : {-17.5f, -12.5f, 12.5f, 17.5f}) light(back(25.0f + 25.0f * float(k), r), 2, 73, e, 1);
            }
            // slope indicator on the left of the landing aircraft
            const v2 B = e == 0 ? T0L : T1R;
            auto unit = [&](float dl, float ap, int code) { light(B - dl * Re + ap * Fe, 2, code, e, 1); };
            if (V[e] == 1) {
                unit(20, 250, 98);
                unit(20, 100, 97);
                unit(18, 250, 98);
                unit(18, 100, 97);
            } else if (V[e] == 2) {
                unit(34, 200, 99);
                unit(26, 200, 100);
                unit(18, 200, 101);
                unit(10, 200, 102);
            } else if (V[e] == 3) {
                unit(240, 200, 109);
                unit(200, 200, 103);
                unit(160, 200, 104);
                unit(120, 200, 105);
                unit(80, 200, 106);
                unit(40, 200, 109);
            }
            // sequenced flasher
            if (P[e] >= 2 && P[e] <= 5) light(back(P[e] == 5 ? 525.0f : 1025.0f, 0), 2, 107, e, 1);
        }
    }
    geo_hi_lit[geo] = *lights_used;

    // wind socks standing on pavement are hidden
    for (int w = 0; w < 2; ++w)
        if (in_runway(apt, -1, 1, geo_wsock[geo][w][0], geo_wsock[geo][w][2])) geo_wsock[geo][w][1] = -9999.0f;
}
