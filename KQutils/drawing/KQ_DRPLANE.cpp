// The aircraft's drawing geometry, paint and shadow: built from the aircraft
// file when it is loaded (its drawing is in KQ_DRPLANE_draw.cpp).
#include "KQ_DRPLANE.h"
#include "KQ_DRPLANE_parts.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "KQ_BITMAP.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_MESH.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_FILE.h"
#include "KQ_GEO.h"
#include "KQ_PARTS.h"
#include "KQ_STR_FUN.h"
#include "Kq_MNW.h"
#include "platform.h"

using namespace drplane;

// Filled by load_plane_geo. The second index is the part, the third the station, the fourth the
// point. A wing or blade keeps two stations of 14 points per element, 2e for its inner edge and 2e
// + 1 for its outer one, so neighbouring elements double their shared edge and each can have its
// own hinge. A body keeps one station per cross-section.
float a_xyz[DRP_PLN_DIM][DRP_PART_DIM][DRP_STA_DIM][DRP_PNT_DIM][3];
float n_xyz[DRP_PLN_DIM][DRP_PART_DIM][DRP_STA_DIM][DRP_PNT_DIM][3];
float st[DRP_PLN_DIM][DRP_PART_DIM][DRP_STA_DIM][DRP_PNT_DIM][2];
// Here the second index is a weapon slot, 8 to 31, not a part. There is no array of weapon points
// to match: those stay in the design and are copied out by weapon_points when needed.
float wpn_n_xyz[DRP_PLN_DIM][DRP_PART_DIM][DRP_STA_DIM][DRP_PNT_DIM][3];
float wpn_st[DRP_PLN_DIM][DRP_PART_DIM][DRP_STA_DIM][DRP_PNT_DIM][2];
// The hinge points of the moving surfaces, one for each station that build_airfoil makes. ca_xyz
// holds the direction of the hinge line and is written for the inner station 2e of an element
// only; the outer entry is not set here.
float co_xyz[DRP_PLN_DIM][DRP_PART_DIM][DRP_STA_DIM][3];
float ca_xyz[DRP_PLN_DIM][DRP_PART_DIM][DRP_STA_DIM][3];

// The simulator's electrical system gates every aircraft's lights; the
// companion programs have none.
__attribute__((weak)) int esys_working() { return 0; }
// Only the aircraft editor has view switches of its own.
__attribute__((weak)) void editor_view_flags(int* move_cons, int* draw_wire, int* lite_tex)
{
    *move_cons = *draw_wire = *lite_tex = 0;
}

void load_pln(float x, float y, float z, float* out)
{
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

namespace drplane {

// Goes up by one at the start of each load_plane_geo with a valid aircraft index, so a changed
// value tells that the arrays of that aircraft have been filled again.
unsigned geometry_builds[DRP_PLN_DIM] = {};

int part_els(int p, int part)
{
    // A build with asserts stops on a count out of range. Without them the limit below still
    // holds, so loops over elements and their two stations keep to the dimension the design arrays
    // are indexed with.
    const int e = pln[p].els[part];
    assert(e >= 0 && e <= ACF_ELEM_DIM);  // checked when the file was read
    return intlim(e, 0, ACF_ELEM_DIM);
}

// el counts element edges, not elements: 0 is the root and part_els the tip. The sections are laid
// out around this point with a quarter of the chord ahead of it and three quarters behind.
float base(int p, int part, float el, char axis) { return get_el_base_loc(p, part, el, axis); }

}  // namespace drplane

namespace {

// The distance in the paint between the two sides of the fuselage: its box at 774 to 1024 moves
// down to 522 to 772. The vertical fins use the same step sideways, from 18..268 to 270..520.
// write_template repeats it as 252 pixels, so the two must agree.
constexpr float k_fuse_side = 252.0f / 1024.0f;  // 0.24609375
// The same step for nacelles: 900 to 1024 moves to 774 to 898. write_template has it as 126
// pixels.
constexpr float k_nac_side = 126.0f / 1024.0f;   // 0.123046875

// Airfoil section: chordwise position from the quarter chord, thickness share.
const float k_sec_x[14] = {-0.25f, -0.22f, -0.15f, 0.0f, 0.2f, 0.5f, 0.75f, 0.75f, 0.5f, 0.2f, 0.0f, -0.15f, -0.22f, -0.25f};
// Points 0 to 6 run over the upper surface from leading to trailing edge, 7 to 13 back along the
// lower one. Points 5 and 8 are the hinge; their zeros are placeholders that build_airfoil
// replaces. Other code relies on this order: 0 is the leading edge, 5 the hinge, 6 the trailing
// edge.
const float k_sec_y[14] = {0.0f, 0.2f, 0.4f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, -0.5f, -0.5f, -0.4f, -0.2f, 0.0f};

// The paint layout: four pixel values per part.
void layout(int part, float* a, float* b, float* c, float* d)
{
    // A part number above 51 matches no box and leaves all four values at zero.
    int v[4] = {0, 0, 0, 0};
    auto set4 = [&v](int x1, int x2, int x3, int x4) {
        v[0] = x1;
        v[1] = x2;
        v[2] = x3;
        v[3] = x4;
    };
    // The first match wins, so each test needs only its upper limit. For a wing or blade the first
    // pair is the leading and trailing edge and the second the root and tip; for a body they run
    // along and around it. A pair may run backwards: a blade has its leading edge at 16 and its
    // trailing edge at 0. Parts in one range share one box, and so the same paint.
    if (part <= 7) set4(16, 0, 261, 389);
    else if (part <= 9) set4(774, 1024, 0, 393);
    else if (part <= 11) set4(522, 772, 0, 259);
    else if (part <= 13) set4(522, 646, 261, 393);
    else if (part <= 15) set4(648, 772, 261, 393);
    else if (part <= 17) set4(774, 1024, 522, 772);
    else if (part == 18) set4(18, 268, 0, 259);
    else if (part == 19) set4(18, 268, 261, 520);
    else if (part <= 27) set4(774, 1024, 458, 520);
    else if (part <= 35) set4(774, 1024, 395, 456);
    else if (part == 36) set4(0, 772, 774, 1024);
    else if (part <= 44) set4(774, 1024, 900, 1024);
    else if (part <= 46) set4(522, 772, 395, 520);
    else if (part <= 51) set4(392, 520, 16, 0);
    *a = float(v[0]);
    *b = float(v[1]);
    *c = float(v[2]);
    *d = float(v[3]);
}

// The element carries a moving surface (aileron, elevator, rudder or flap).
bool has_surface(const acft_struct& a, int part, int e)
{
    return a.ail1[part][e] || a.ail2[part][e] || a.elev[part][e] || a.rudd[part][e] || a.flap[part][e];
}

// The chord ratio of the element's moving surface, the last present winning; 0 none.
float surface_crat(const acft_struct& a, int part, int e)
{
    // The order of the tests decides for an element with more than one surface: with both an
    // aileron and a flap marked, the flap's ratio is used for the hinge.
    float c = 0.0f;
    if (a.ail1[part][e]) c = a.ail1_crat;
    if (a.ail2[part][e]) c = a.ail2_crat;
    if (a.elev[part][e]) c = a.elev_crat;
    if (a.rudd[part][e]) c = a.rudd_crat;
    if (a.flap[part][e]) c = a.flap_crat;
    return c;
}

// ---------------------------------------------------------------- geometry

void build_airfoil(int p, int part)
{
    // Needs the airfoil thickness in afl and the design in pln to be there already. Each element
    // gives two sections, placed at its edges, tapered from root to tip, turned by incidence and
    // then set at the sweep and dihedral.
    const acft_struct& a = pln[p];
    const int els = part_els(p, part);
    const bool prop = part < 8;
    const float troot = afl[p].t_rat[part][0][0], ttip = afl[p].t_rat[part][1][0];
    for (int i = 0; i < els; ++i) {
        // edge angles, half-way to the neighbours
        const int im = intlim(i - 1, 0, els - 1), ip = intlim(i + 1, 0, els - 1);
        // Each edge takes the mean of the two elements that meet there, so adjoining sections line
        // up. An end element has one neighbour and continues its slope outward: values 2, 4 and 7
        // give edges 1 to 3, 3 to 5.5 and 5.5 to 8.5. A single element has both differences zero
        // and keeps its own value at both edges.
        auto edges = [&](float f0, float fm, float fp, float* in, float* out) {
            float d_in = fm - f0, d_out = fp - f0;
            if (i == 0) d_in = -d_out;
            if (i == els - 1) d_out = -d_in;
            *in = f0 + 0.5f * d_in;
            *out = f0 + 0.5f * d_out;
        };
        float inc_in, inc_out, swe_in = 0.0f, swe_out = 0.0f;
        edges(a.anginc[part][i], a.anginc[part][im], a.anginc[part][ip], &inc_in, &inc_out);
        // Parts 0 to 7 are propeller blades. Their incidence follows the direction of rotation,
        // and they alone have a sweep that changes along the span; other parts keep the zero sweep
        // set above.
        if (prop) {
            inc_in *= a.prop_dir[part];
            inc_out *= a.prop_dir[part];
            edges(a.bladesweep[part][i], a.bladesweep[part][im], a.bladesweep[part][ip], &swe_in, &swe_out);
        }
        const float crat = surface_crat(a, part, i);
        // Dihedral is mirrored by the side of the aircraft, so one formula below serves left and
        // right.
        const float dih = lat_sign(p, part) * a.dihed1[part] * k_d2r;
        for (int side = 0; side < 2; ++side) {
            const int e = i + side, k = 2 * i + side;
            const float inc = (side ? inc_out : inc_in) * k_d2r, swe = (side ? swe_out : swe_in) * k_d2r;
            const float bx = base(p, part, float(e), 'X'), by = base(p, part, float(e), 'Y'),
                        bz = base(p, part, float(e), 'Z');
            for (int j = 0; j < 14; ++j) {
                float x = k_sec_x[j], y = k_sec_y[j];
                // Puts the hinge point on the straight line from point 4 (0.2, 0.5) to the
                // trailing edge (0.75, 0), so a surface at rest does not bend the section. With a
                // ratio of 0.25, x is 0.75 - 0.25 = 0.5 and y is 0.5 * 0.25 / 0.55, about 0.227.
                // Without a surface x stays at 0.5 and gives the same height.
                if (j == 5 || j == 8) {
                    if (crat != 0.0f) x = 0.75f - crat;
                    y = interp(0.2f, j == 5 ? 0.5f : -0.5f, 0.75f, 0.0f, x, 1);
                }
                // Chord and thickness both change linearly with the edge number e. The thickness
                // is first scaled by chord times thickness ratio at each end, so a thinner tip
                // airfoil blends in along the span.
                const float c = interp(0.0f, x * a.Croot[part], float(els), x * a.Ctip[part], float(e), 1);
                const float t = interp(0.0f, y * a.Croot[part] * troot, float(els), y * a.Ctip[part] * ttip, float(e), 1);
                // Turns the section about its quarter chord, where c and t are zero. A positive
                // angle lifts the leading edge, since c is negative there and T gains -c *
                // sin(inc).
                const float C = c * std::cos(inc) + t * std::sin(inc);
                const float T = t * std::cos(inc) - c * std::sin(inc);
                // z grows towards the tail, so the chord adds to it; sweep swings the chord
                // sideways and dihedral leans the thickness direction.
                load_pln(bx - C * std::sin(swe) - T * std::sin(dih), by + T * std::cos(dih), bz + C * std::cos(swe),
                         a_xyz[p][part][k][j]);
            }
            // hinge point, below the section for a slotted or Fowler flap
            float* co = co_xyz[p][part][k];
            // The middle of the section's thickness at the hinge: the mean of the upper point 5
            // and the lower point 8.
            const float* p5 = a_xyz[p][part][k][5];
            const float* p8 = a_xyz[p][part][k][8];
            for (int x = 0; x < 3; ++x) co[x] = 0.5f * (p5[x] + p8[x]);
            // Types 0 and 5 keep the hinge inside the section. For the others it moves down by
            // twice the local thickness: at 0.1 thick it lies 0.2 below the middle, which is 0.15
            // below the lower surface.
            if (a.flap[part][i] && a.flap_type != 0 && a.flap_type != 5)
                for (int x = 0; x < 3; ++x) co[x] -= 2.0f * (p5[x] - p8[x]);
        }
        // Scales the step between an element's two hinge points by the element's length. With 8
        // elements over a span of 4, a step of 0.5 becomes 8 * 0.5 / 4 = 1. A span of zero would
        // divide by zero, so the plain difference is kept.
        const float span = a.semilen_SEG[part];
        for (int x = 0; x < 3; ++x) {
            const float d = co_xyz[p][part][2 * i + 1][x] - co_xyz[p][part][2 * i][x];
            ca_xyz[p][part][2 * i][x] = span != 0.0f ? float(els) * d / span : d;
        }
    }
}

// Normals of a grid of s stations by r points: pts[i][j] are the points,
// out[i][j] the normals. body: the closed-ring stencil of bodies and weapons.
void grid_normals(const float (*pts)[DRP_PNT_DIM][3], float (*out)[DRP_PNT_DIM][3], int s, int r, bool body,
                  float sign)
{
    // Points below half belong to one side of the part, the rest to the other; the code below
    // treats the places where the two meet in its own way for bodies and for airfoils.
    const int half = r / 2;
    for (int i = 0; i < s; ++i)
        for (int j = 0; j < r; ++j) {
            int jm = intlim(j - 1, 0, r - 1), jp = intlim(j + 1, 0, r - 1);
            const int im = intlim(i - 1, 0, s - 1), ip = intlim(i + 1, 0, s - 1);
            int im2 = im, ip2 = ip;
            if (body) {
                // A body has doubled points where its sides meet, at half - 1 and half and at 0
                // and r - 1. Stepping over the double gives both copies the same neighbours, so no
                // seam shows in the light: with 18 points, 8 and 9 both use 7 and 10, and 0 and 17
                // both use 16 and 1.
                if (j == half - 1) jp += 1;
                if (j == half) jm -= 1;
                if (j == 0) jm = r - 2;
                if (j == r - 1) jp = 1;
                jm = intlim(jm, 0, r - 1);
                jp = intlim(jp, 0, r - 1);
                // An end station may shrink to a single point, where differences in x and y are
                // zero and give no normal. So x and y come from inner stations while z keeps the
                // real ones: station 0 takes its ring from station 1 and its lengthwise vector
                // runs along z only.
                if (s > 2) {
                    im2 = intlim(im2, 1, s - 2);
                    ip2 = intlim(ip2, 1, s - 2);
                }
            } else {
                // Airfoils use the step to the next point, and at the last point of each side, 6
                // and 13, the step from the one before. No difference crosses from the upper to
                // the lower surface, so the trailing edge stays sharp.
                jm = j;
                jp = intlim(j + 1, 0, r - 1);
                if (j == half - 1 || j == r - 1) {
                    jm = intmax2(j - 1, 0);
                    jp = j;
                }
            }
            const float A[3] = {pts[ip2][jm][0] - pts[im2][jm][0], pts[ip2][jm][1] - pts[im2][jm][1],
                                pts[ip][jm][2] - pts[im][jm][2]};
            // Turning this vector round turns the normal round. That makes up for mirrored parts,
            // whose points run the other way as seen from outside.
            const float B[3] = {sign * (pts[im2][jp][0] - pts[im2][jm][0]), sign * (pts[im2][jp][1] - pts[im2][jm][1]),
                                sign * (pts[im][jp][2] - pts[im][jm][2])};
            find_normal_vects(A, B, out[i][j]);
        }
}

// The points of weapon slot 8..31 of aircraft p, copied out of the design.
void weapon_points(int p, int slot, float (*pts)[DRP_PNT_DIM][3])
{
    // Weapons always have 12 stations of 18 points. They share the body arrays of the design with
    // the parts; their slots 8 to 31 are the numbers of wing parts, whose points are computed by
    // build_airfoil rather than read from there.
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 18; ++j)
            load_pln(pln[p].body_X[slot][i][j], pln[p].body_Y[slot][i][j], pln[p].body_Z[slot][i][j], pts[i][j]);
}

void build_geometry(int p)
{
    // Points of all parts come first, as the normals are taken from a_xyz. A part the aircraft
    // lacks is passed over, and its entries keep what an earlier load left, so a reader must ask
    // have_this_part too.
    const acft_struct& a = pln[p];
    for (int part = 0; part <= 35; ++part)
        if (have_this_part(p, part, 4)) build_airfoil(p, part);
    for (int part = 36; part <= 51; ++part) {
        if (!have_this_part(p, part, 4)) continue;
        const int s = f_body_s_DIM(p, part, 0), r = f_body_r_DIM(part, 0);
        for (int i = 0; i < s; ++i)
            for (int j = 0; j < r; ++j)
                load_pln(a.body_X[part][i][j], a.body_Y[part][i][j], a.body_Z[part][i][j], a_xyz[p][part][i][j]);
    }
    for (int part = 0; part < DRP_PART_DIM; ++part) {
        if (!have_this_part(p, part, 4)) continue;
        const int s = f_body_s_DIM(p, part, 0), r = f_body_r_DIM(part, 0);
        if (s <= 0 || r <= 0) continue;
        // Blades take a fixed sign and wings one that depends on their side, to match the
        // mirroring in build_airfoil. Bodies are stored as whole rings and need no change.
        const float sign = part < 8 ? -1.0f : part <= 35 ? -lat_sign(p, part) : 1.0f;
        grid_normals(a_xyz[p][part], n_xyz[p][part], s, r, part >= 36, sign);
    }
    // Static because of its size; refilled for each weapon, so these builds must not run at the
    // same time on two threads.
    static float pts[DRP_STA_DIM][DRP_PNT_DIM][3];
    for (int slot = 8; slot <= 31; ++slot) {
        if (!have_this_wepn(p, slot)) continue;
        weapon_points(p, slot, pts);
        grid_normals(pts, wpn_n_xyz[p][slot], 12, 18, true, 1.0f);
    }
}

// ---------------------------------------------------------------- texture coordinates

// Normalises v to 0..1 over lo..hi; a range of zero maps to the middle.
float unit(float v, float lo, float hi) { return hi > lo ? (v - lo) / (hi - lo) : 0.5f; }

void airfoil_st(int p, int part)
{
    // Reads the z values in a_xyz, so build_geometry must have run for this aircraft.
    const acft_struct& a = pln[p];
    const int els = part_els(p, part), s = 2 * els;
    float la, lb, lc, ld;
    layout(part, &la, &lb, &lc, &ld);
    const float zr = base(p, part, 0.0f, 'Z'), zt = base(p, part, float(els), 'Z');
    // The box spans the foremost leading edge to the rearmost trailing edge of root and tip
    // together. A swept or tapered wing therefore keeps its outline within the paint instead of
    // being stretched to fill it.
    const float le = fltmin2(zt - 0.25f * a.Ctip[part], zr - 0.25f * a.Croot[part]);
    const float te = fltmax2(zt + 0.75f * a.Ctip[part], zr + 0.75f * a.Croot[part]);
    for (int i = 0; i < s; ++i) {
        // The integer division gives the two stations of a shared edge the same place: stations 0
        // to 4 become edges 0, 1, 1, 2, 2. With 4 elements, station 3 lies at 2 * 2 / 8, half the
        // span.
        const float span = float((i + 1) / 2) * 2.0f / float(s) * a.semilen_SEG[part];
        const float t = interp(0.0f, lc * k_pix, a.semilen_SEG[part], ld * k_pix, span, 1);
        for (int j = 0; j < 14; ++j) {
            float sv = interp(le, la * k_pix, te, lb * k_pix, a_xyz[p][part][i][j][2], 1);
            // Points 7 to 13 of a vertical fin are its other face, which has its own picture
            // beside the first. Other wings show the same paint above and below.
            if ((part == 18 || part == 19) && j >= 7) sv += k_fuse_side;
            st[p][part][i][j][0] = sv;
            st[p][part][i][j][1] = t;
        }
    }
}

// Bodies (is_wpn 0, part 36..51) and weapons (is_wpn 1, slot 8..31).
void body_st(int p, int part, int is_wpn)
{
    const acft_struct& a = pln[p];
    const int s = is_wpn ? 12 : f_body_s_DIM(p, part, 0), r = is_wpn ? 18 : f_body_r_DIM(part, 0);
    // Leaves the coordinates alone for an empty body, and keeps the mean below from dividing by
    // zero.
    if (s <= 0 || r <= 1) return;
    const int half = r / 2;
    const auto& X = a.body_X[part];
    const auto& Y = a.body_Y[part];
    const auto& Z = a.body_Z[part];
    // The mean height of all points is the common waterline from which distances around every ring
    // are measured, so a painted stripe stays level from station to station.
    float ymid = 0.0f;
    for (int i = 0; i < s; ++i)
        for (int j = 0; j < r; ++j) ymid += Y[i][j];
    ymid /= float(s * r);

    // Static for their size, and overwritten for each body. Only the first half of a ring is
    // measured; the second half looks up its mirror point.
    static float around[DRP_STA_DIM][DRP_PNT_DIM], along[DRP_STA_DIM];
    float amin = 999.0f, amax = -999.0f;
    for (int i = 0; i < s; ++i) {
        for (int k = 0; k < half; ++k) {
            // Points run from top to bottom within a side. len is the length of one segment of the
            // ring, and crossing finds the segment that descends through the waterline; its test
            // for unequal heights keeps the share taken of it from dividing by zero.
            auto len = [&](int m) { return pythag(X[i][m + 1] - X[i][m], Y[i][m + 1] - Y[i][m]); };
            auto crossing = [&](int m) { return Y[i][m] >= ymid && ymid >= Y[i][m + 1] && Y[i][m] != Y[i][m + 1]; };
            float v = 0.0f;
            // v is the distance along the skin from the waterline, positive above and negative
            // below. For a side with heights 2, 1 and -1 at one x and the waterline at 0, the top
            // gets 1 + 1 = 2 and the last point -1: the segment from 1 to -1 has length 2 and half
            // of it counts each way.
            if (Y[i][k] > ymid) {
                for (int m = k; m <= half - 1; ++m) {
                    if (Y[i][m] > ymid && Y[i][m + 1] > ymid) v += len(m);
                    else if (crossing(m)) v += (Y[i][m] - ymid) * len(m) / (Y[i][m] - Y[i][m + 1]);
                }
            } else {
                for (int m = 0; m <= k - 1; ++m) {
                    if (Y[i][m] < ymid && Y[i][m + 1] < ymid) v -= len(m);
                    else if (crossing(m)) v -= (ymid - Y[i][m + 1]) * len(m) / (Y[i][m] - Y[i][m + 1]);
                }
            }
            // A ring that lies wholly above or below the waterline has no crossing, so the gap to
            // it is added straight. A tail boom whose lowest point is 0.3 above keeps 0.3 on all
            // its points and stays high in the paint.
            if (Y[i][half] >= ymid) v += Y[i][half] - ymid;
            if (Y[i][0] <= ymid) v += Y[i][0] - ymid;
            around[i][k] = v;
            // The extremes run over all stations, so one scale serves the whole body and a thin
            // station uses less of the box than a thick one.
            amin = fltmin2(amin, v);
            amax = fltmax2(amax, v);
        }
    }
    // longitudinal: by z, or along the station line for jet nacelles and weapons
    const bool by_line = is_wpn || (part >= 37 && part <= 44 && (a.en_type[part - 37] == EN_TYPE_JET ||
                                                                 a.en_type[part - 37] == EN_TYPE_FAN_JET));
    if (by_line) {
        // Distance along the line through point 0 still grows where z hardly changes, so a blunt
        // front gets its own share of the paint instead of being squeezed into one column.
        along[0] = 0.0f;
        for (int i = 1; i < s; ++i)
            along[i] = along[i - 1] + pythag(Y[i][0] - Y[i - 1][0], Z[i][0] - Z[i - 1][0]);
        const float total = along[s - 1];
        for (int i = 0; i < s; ++i) along[i] = unit(along[i], 0.0f, total);
    }
    float zmin = 9.9e9f, zmax = -9.9e9f;
    for (int i = 0; i < s; ++i)
        for (int k = 0; k < half; ++k) {
            zmin = fltmin2(zmin, Z[i][k]);
            zmax = fltmax2(zmax, Z[i][k]);
        }
    float la, lb, lc, ld;
    layout(part, &la, &lb, &lc, &ld);
    auto& out = is_wpn ? wpn_st[p][part] : st[p][part];
    for (int i = 0; i < s; ++i)
        for (int j = 0; j < r; ++j) {
            // The second half of a ring runs back up, so it borrows the distance of the point
            // opposite: with 18 points, 9 uses 8 and 17 uses 0.
            const int k = j >= half ? r - 1 - j : j;
            float ar = unit(around[i][k], amin, amax);
            float lo = by_line ? along[i] : unit(Z[i][j], zmin, zmax);
            if (is_wpn) {
                // A weapon bitmap is its own picture, not a box in the aircraft's paint. The
                // length fills the left half up to 0.5078125; one side takes 0.515625 to 1 in
                // height and the other the same span moved down, 0 to 0.484375.
                lo = interp(0.0f, 0.0f, 1.0f, 0.5078125f, lo, 1);
                ar = interp(0.0f, 0.515625f, 1.0f, 1.0f, ar, 1);
                if (j >= half) ar -= 0.515625f;
            } else {
                lo = interp(0.0f, la * k_pix, 1.0f, lb * k_pix, lo, 1);
                ar = interp(0.0f, lc * k_pix, 1.0f, ld * k_pix, ar, 1);
                // The other side of the fuselage or of a nacelle has its own strip below the
                // first. Other bodies use one strip for both sides.
                if (j >= half && part == 36) ar -= k_fuse_side;
                if (j >= half && part >= 37 && part <= 44) ar -= k_nac_side;
            }
            // Wheel fairings lie upright in the paint, so length and girth change places.
            const bool fairing = !is_wpn && part >= 47 && part <= 51;
            out[i][j][0] = fairing ? ar : lo;
            out[i][j][1] = fairing ? lo : ar;
        }
}

void build_st(int p)
{
    // Must follow build_geometry, as airfoil_st works from the finished points.
    for (int part = 0; part <= 51; ++part) {
        if (!have_this_part(p, part, 4)) continue;
        if (part <= 35) airfoil_st(p, part);
        else body_st(p, part, 0);
    }
    for (int slot = 8; slot <= 31; ++slot)
        if (have_this_wepn(p, slot)) body_st(p, slot, 1);
}

// ---------------------------------------------------------------- names and textures

// The instrument textures an aircraft may bring beside its file (its own
// names tried in order), else the stock ones.
struct ins_tex { int index, filter; const char* own[3]; const char* dflt; };
// The lit textures fall back on the aircraft's unlit ones before the stock picture.
// copy_plane_companions reads the same table, so a name added here is also carried along when an
// aircraft is saved elsewhere.
const ins_tex k_ins_tex[7] = {
    {302, BMP_KEY_LINEAR, {"_test_nearest", nullptr, nullptr}, "panel_test_nearest"},
    {303, BMP_KEY_LINEAR, {"_test_nearest_LIT", "_test_nearest", nullptr}, "panel_test_nearest"},
    {304, BMP_KEY_LINEAR, {"_test_linear", nullptr, nullptr}, "panel_test_linear"},
    {305, BMP_KEY_LINEAR, {"_test_linear_LIT", "_test_linear", nullptr}, "panel_test_linear"},
    {306, BMP_BRIGHT_LINEAR, {"_blend_linear", nullptr, nullptr}, "panel_blend_linear"},
    {307, BMP_KEY_LINEAR, {"_compass_rose", nullptr, nullptr}, "panel_compass_rose"},
    {308, BMP_KEY_LINEAR, {"_HSI_rose", nullptr, nullptr}, "panel_HSI_rose"},
};

// The aircraft path less its extension (only when longer than four) plus tail.
void plane_name(int p, const char* tail, char* out, size_t dim)
{
    char stem[SET_PATH_LEN];
    std::snprintf(stem, sizeof stem, "%s", set.plane_path[p]);
    const size_t n = std::strlen(stem);
    // Cuts four characters without looking for a dot, so the path must end in a three-letter
    // extension.
    if (n > 4) stem[n - 4] = 0;
    std::snprintf(out, dim, "%s%s", stem, tail);
}

int load_named(int index, int filter, const char* name)
{
    int dx = 0, dy = 0;
    return OGL_texbmp_file(BMP_MAKE_TEXTURE, index, filter, name, &dx, &dy);
}

void load_textures_of(int p)
{
    char name[2 * SET_PATH_LEN];
    plane_name(p, "_paint", name, sizeof name);
    // Each aircraft has two texture indices: 250 + 2p for the paint and 251 + 2p for the lit
    // layer. A missing lit layer is normal and is recorded in has_litemap_tex.
    load_named(250 + 2 * p, BMP_RGB_LINEAR, name);
    plane_name(p, "_paint_LIT", name, sizeof name);
    pln[p].has_litemap_tex = load_named(251 + 2 * p, BMP_BRIGHT_LINEAR, name) ? 1 : 0;
    // There is one set of instrument textures, so only aircraft 0 fills it. The first of its own
    // names that loads ends the search.
    if (p == 0) {
        for (const ins_tex& t : k_ins_tex) {
            bool done = false;
            for (const char* tail : t.own) {
                if (!tail || done) continue;
                plane_name(0, tail, name, sizeof name);
                done = load_named(t.index, t.filter, name) != 0;
            }
            if (!done) load_named(t.index, t.filter, t.dflt);
        }
    }
    // Weapon w sits in slot 8 + w and has 24 texture indices per aircraft: aircraft 2, weapon 3
    // gets 4701 + 48 + 3 = 4752. Aircraft 7 ends at 4892, just inside the last index 4893, so an
    // eighth block is the most that fits.
    for (int w = 0; w < 24; ++w) {
        if (!have_this_wepn(p, 8 + w)) continue;
        char stem[2 * MNW_PATH_LEN];
        std::snprintf(stem, sizeof stem, "%s%s", wpn_path, pln[p].wpn_name[w]);
        const size_t n = std::strlen(stem);
        if (n > 4) stem[n - 4] = 0;
        load_named(4701 + 24 * p + w, BMP_RGB_LINEAR, stem);
    }
}

}  // namespace

// Needs one entry for each cockpit view, as copy_plane_companions makes a file name from each of
// them.
const char* const k_panel_suffix[COCKPIT_VIEW_DIM] = {"_panel",    "_panel_RF", "_panel_R",  "_panel_RB", "_panel_B",
                                                      "_panel_LB", "_panel_L",  "_panel_LF", "_panel_LIT"};

namespace {

// The path of an aircraft file less its extension, plus tail and ".BMP".
bool companion_path(const char* acf, const char* tail, char* out, size_t dim)
{
    char stem[SET_PATH_LEN];
    const size_t n = strnlen(acf, sizeof stem - 1);
    std::memcpy(stem, acf, n);
    stem[n > 4 ? n - 4 : n] = 0;
    const int w = std::snprintf(out, dim, "%s%s.BMP", stem, tail);
    // A path cut short by the buffer counts as a failure, so a wrong file is not opened in its
    // place.
    return w > 0 && size_t(w) < dim;
}

// Copies one file whole through a save of the destination: false when the
// source cannot be read or the destination written (it then stays as it was).
bool copy_whole(const char* from, const char* to)
{
    // The source is opened first, so a missing one does not start a save of the destination.
    FILE* in = plat_fopen(from, "rb");
    if (!in) return false;
    if (!ouf_open_raw(to)) {
        std::fclose(in);
        return false;
    }
    static char chunk[1 << 16];
    bool ok = true;
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;) {
        ouf.write(chunk, std::streamsize(got));
        if (!ouf.good()) ok = false;
    }
    // fread gives 0 both at the end of the file and on an error; only this test keeps a half-read
    // picture from passing as a full copy.
    if (std::ferror(in)) ok = false;
    std::fclose(in);
    // Marks the output as failed before it is closed, so that a read error, which the stream knows
    // nothing of, also counts against the save.
    if (!ok) ouf.setstate(std::ios::failbit);
    return ouf_close() == 1 && ok;
}

}  // namespace

int copy_plane_companions(const char* from_acf, const char* to_acf, char* failed, size_t failed_dim)
{
    // Answers how many files were copied, or -1 at the first failure with its path in failed.
    // Files copied before that stay; running it again passes over them, as they then exist under
    // the new name.
    if (failed_dim > 0) failed[0] = 0;
    // Has room for two different names per row of the table, which now gives seven in all once
    // repeats are dropped. Rows with more names need a larger array.
    const char* tails[2 + 2 * 7 + COCKPIT_VIEW_DIM];
    int n = 0;
    tails[n++] = "_paint";
    tails[n++] = "_paint_LIT";
    for (const ins_tex& t : k_ins_tex)
        for (const char* tail : t.own) {
            bool seen = !tail;
            for (int k = 0; k < n && !seen; ++k) seen = std::strcmp(tails[k], tail) == 0;
            if (!seen) tails[n++] = tail;
        }
    for (const char* tail : k_panel_suffix) tails[n++] = tail;

    char a[FILE_DIR_PATH_LEN], b[FILE_DIR_PATH_LEN], ra[FILE_DIR_PATH_LEN], rb[FILE_DIR_PATH_LEN];
    int copied = 0;
    for (int k = 0; k < n; ++k) {
        // Most aircraft have only some of these files; an absent one is no failure.
        if (!companion_path(from_acf, tails[k], a, sizeof a) || !plat_exists(a)) continue;
        // The new path did not fit its buffer, so the source is named instead.
        if (!companion_path(to_acf, tails[k], b, sizeof b)) {
            std::snprintf(failed, failed_dim, "%s", a);
            return -1;
        }
        // saved over itself: nothing to copy
        if (plat_resolve(a, ra, sizeof ra) && plat_resolve(b, rb, sizeof rb) && !std::strcmp(ra, rb)) continue;
        // a picture already there under the new name is the user's: kept
        if (plat_exists(b)) continue;
        if (!copy_whole(a, b)) {
            std::snprintf(failed, failed_dim, "%s", b);
            return -1;
        }
        ++copied;
    }
    return copied;
}

// ---------------------------------------------------------------- half-extents and shadow mask

namespace {

int shadow_res_of(int tres)
{
    // The side doubles with each step of the texture setting; any value outside 0 to 3 gives 512.
    // Four bytes per pixel make 1048576 bytes at most, well within the work image.
    switch (tres) {
    case 0: return 32;
    case 1: return 64;
    case 2: return 128;
    case 3: return 256;
    default: return 512;
    }
}

// Maps metres to shadow pixels. sx and sz are half-extents, so the picture spans -sx to sx and -sz
// to sz, with the tail at row 0. At res 128 and sx 10, x = 5 falls in column 128 * 0.75 = 96.
struct plan_view {
    int res;
    float sx, sz;
    unsigned char* mask;
    int col(float x) const { return int(float(res) * (x / sx * 0.5f + 0.5f)); }
    int row(float z) const { return int(float(res) * (0.5f - z / sz * 0.5f)); }
    void set(int c, int r)
    {
        // x = sx gives column res, one past the last, so the limits are tested here. Only alpha is
        // written; the colour stays white.
        if (c < 0 || c >= res || r < 0 || r >= res) return;
        mask[(size_t(r) * size_t(res) + size_t(c)) * 4 + 3] = 255;
    }
};

// The four corners of body quad (i, j) in plan view, metres.
void body_quad(int p, int part, int i, int j, int r, float* qx, float* qz)
{
    const acft_struct& a = pln[p];
    // The corners go round the quad in order, as the edge tests need. The remainder joins the last
    // point of a ring to the first.
    const int i2[4] = {i, i + 1, i + 1, i}, j2[4] = {j, j, (j + 1) % r, (j + 1) % r};
    float c = 1.0f, s = 0.0f;
    // An engine body is turned about its own origin by its side cant before its arm is added, so
    // it swings in place and not about the aircraft.
    if (part >= 37 && part <= 44) {
        c = std::cos(a.sidecant[part - 37] * k_d2r);
        s = std::sin(a.sidecant[part - 37] * k_d2r);
    }
    for (int k = 0; k < 4; ++k) {
        const float x = a.body_X[part][i2[k]][j2[k]], z = a.body_Z[part][i2[k]][j2[k]];
        qx[k] = c * x - s * z + a.Xarm[part];
        qz[k] = s * x + c * z + a.Zarm[part];
    }
}

void extents_and_shadow(int p, bool textures)
{
    acft_struct& a = pln[p];
    // A small start value keeps the divisions by the extents valid for an aircraft with no parts
    // to measure.
    a.size_x = a.size_z = 0.01f;
    plan_view v{shadow_res_of(mnw.tres), 0.01f, 0.01f, scratch_array};
    if (textures) {
        GLint max_size = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
        while (max_size > 0 && v.res > max_size && v.res > 1) v.res /= 2;
        // Starts as white with no alpha. Blending then has no dark colour to pick up at the edge
        // of the shadow.
        for (int k = 0; k < v.res * v.res; ++k) {
            unsigned char* px = scratch_array + size_t(k) * 4;
            px[0] = px[1] = px[2] = 255;
            px[3] = 0;
        }
    }
    // The first pass measures the half-extents and the second draws the mask scaled to them.
    // Without textures only the measuring is done, and the extents keep no margin.
    for (int pass = 0; pass < (textures ? 2 : 1); ++pass) {
        if (pass == 1) {
            // Leaves nearly two pixels clear on each side for the blur: at 128 the extents grow by
            // 132/128, and the outermost point lands near column 126. The larger extents stay in
            // the aircraft, as they are what the mask was drawn to.
            a.size_x *= float(v.res + 4) / float(v.res);
            a.size_z *= float(v.res + 4) / float(v.res);
            v.sx = a.size_x;
            v.sz = a.size_z;
        }
        // Starts at 8, so propeller blades count neither for the size nor for the shadow.
        for (int part = 8; part <= 35; ++part) {
            if (!have_this_part(p, part, 4)) continue;
            const float els = float(part_els(p, part));
            const float rx = base(p, part, 0.0f, 'X'), tx = base(p, part, els, 'X');
            const float rz = base(p, part, 0.0f, 'Z'), tz = base(p, part, els, 'Z');
            const float rle = rz - 0.25f * a.Croot[part], rte = rz + 0.75f * a.Croot[part];
            const float tle = tz - 0.25f * a.Ctip[part], tte = tz + 0.75f * a.Ctip[part];
            if (pass == 0) {
                a.size_x = fltmax2(a.size_x, fltmax2(std::fabs(rx), std::fabs(tx)));
                a.size_z = fltmax2(a.size_z, fltmax2(std::fabs(rle), std::fabs(tle)));
                a.size_z = fltmax2(a.size_z, fltmax2(std::fabs(rte), std::fabs(tte)));
                continue;
            }
            const int cr = v.col(rx), ct = v.col(tx);
            // Either end may be the left one, hence the ordering. A fin standing upright covers no
            // columns, so the loop does not run and nothing is interpolated over a zero width.
            for (int c = intmin2(cr, ct); c < intmax2(cr, ct); ++c) {
                const float te = interp(float(cr), float(v.row(rte)), float(ct), float(v.row(tte)), float(c), 0);
                const float le = interp(float(cr), float(v.row(rle)), float(ct), float(v.row(tle)), float(c), 0);
                // The trailing edge has the larger z and so the smaller row, which is why the fill
                // runs from te to le.
                for (int r = int(te); r < int(le); ++r) v.set(c, r);
            }
        }
        for (int part = 36; part <= 51; ++part) {
            if (!have_this_part(p, part, 4)) continue;
            const int s = f_body_s_DIM(p, part, 0), r = f_body_r_DIM(part, 0);
            // Half a pixel in metres along the larger extent, since a pixel is twice the
            // half-extent over res. It lets slim quads that miss pixel centres still leave a mark.
            const float margin = fltmax2(v.sx, v.sz) / float(v.res);
            for (int i = 0; i < s - 1; ++i)
                for (int j = 0; j < r; ++j) {
                    float qx[4], qz[4];
                    body_quad(p, part, i, j, r, qx, qz);
                    if (pass == 0) {
                        for (int k = 0; k < 4; ++k) {
                            a.size_x = fltmax2(a.size_x, std::fabs(qx[k]));
                            a.size_z = fltmax2(a.size_z, std::fabs(qz[k]));
                        }
                        continue;
                    }
                    bool collapsed[4];
                    // An edge shorter than a ten-thousandth of a pixel has no direction to test
                    // against and is left out. A nose quad with one such edge is drawn as a
                    // triangle; fewer than three real edges enclose no area.
                    int open = 0, c1 = v.res, c2 = -1, r1 = v.res, r2 = -1;
                    for (int k = 0; k < 4; ++k) {
                        const int n = (k + 1) % 4;
                        const float dc = float(v.res) * (qx[n] - qx[k]) / v.sx * 0.5f;
                        const float dr = float(v.res) * (qz[n] - qz[k]) / v.sz * 0.5f;
                        collapsed[k] = std::fabs(dc) < 0.0001f && std::fabs(dr) < 0.0001f;
                        if (!collapsed[k]) ++open;
                        c1 = intmin2(c1, v.col(qx[k]));
                        c2 = intmax2(c2, v.col(qx[k]));
                        r1 = intmin2(r1, v.row(qz[k]));
                        r2 = intmax2(r2, v.row(qz[k]));
                    }
                    if (open < 3) continue;
                    for (int c = intmax2(c1, 0); c <= intmin2(c2, v.res - 1); ++c)
                        for (int rr = intmax2(r1, 0); rr <= intmin2(r2, v.res - 1); ++rr) {
                            // The middle of the pixel in metres, the reverse of col and row: at
                            // res 128 and sx 10, column 96 gives (96.5 / 128 - 0.5) * 20, about
                            // 5.08.
                            const float x = ((float(c) + 0.5f) / float(v.res) - 0.5f) * 2.0f * v.sx;
                            const float z = (0.5f - (float(rr) + 0.5f) / float(v.res)) * 2.0f * v.sz;
                            // inside all four edges, whichever way round the quad runs
                            bool cw = true, ccw = true;
                            for (int k = 0; k < 4; ++k) {
                                if (collapsed[k]) continue;
                                const int n = (k + 1) % 4;
                                cw = cw && inside_cw_reg(qx[k], qz[k], qx[n], qz[n], x, z, margin);
                                ccw = ccw && inside_cw_reg(qx[n], qz[n], qx[k], qz[k], x, z, margin);
                            }
                            if (cw || ccw) v.set(c, rr);
                        }
                }
        }
    }
    if (!textures) return;
    // blur in place, columns outer, rows inner
    for (int c = 1; c <= v.res - 2; ++c)
        for (int r = 1; r <= v.res - 2; ++r) {
            // The mean of nine alphas, written back at once, so later pixels read softened
            // neighbours. Around a lone 255, the first corner gets 255 / 9 = 28 and the next pixel
            // (28 + 255) / 9 = 31. The outermost pixels are not written, which keeps each read
            // inside the picture.
            int sum = 0;
            for (int dc = -1; dc <= 1; ++dc)
                for (int dr = -1; dr <= 1; ++dr)
                    sum += scratch_array[(size_t(r + dr) * size_t(v.res) + size_t(c + dc)) * 4 + 3];
            scratch_array[(size_t(r) * size_t(v.res) + size_t(c)) * 4 + 3] = (unsigned char)(sum / 9);
        }
    // Only aircraft 0 has its mask uploaded; for the others the extents are what remains of this
    // work. The filter calls act on the bound texture, so they must follow directly after the
    // upload.
    if (p == 0) {
        OGL_load_tex("shadow", 52, 0, GL_RGBA, v.res, v.res, scratch_array);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
}

// ---------------------------------------------------------------- paint template

struct tmpl_pic {
    unsigned char* px;
    // grey g at (x, y); the layout boxes reach 1024, which lies past the picture
    void put(int x, int y, int g)
    {
        if (x < 0 || x > 1023 || y < 0 || y > 1023) return;
        // Three bytes per pixel and 1024 per row, the layout OGL_make_bmp expects. Rows count from
        // the bottom, as texture t does.
        unsigned char* q = px + (size_t(y) * 1024 + size_t(x)) * 3;
        q[0] = q[1] = q[2] = (unsigned char)g;
    }
};

void template_airfoil(int p, int part, bool outline, tmpl_pic& pic)
{
    // Works row by row through the part's box, turning the coordinates in st back into pixels, so
    // build_st must have run first.
    const acft_struct& a = pln[p];
    const int els = part_els(p, part);
    if (els <= 0) return;
    float la, lb, lc, ld;
    layout(part, &la, &lb, &lc, &ld);
    // Turns a row into an element. The limit matters at the tip, where the last row gives els, one
    // too many, and for the neighbouring rows just outside the box.
    auto elem = [&](int y) { return intlim(int(interp(lc, 0.0f, ld, float(els), float(y), 1)), 0, els - 1); };
    for (int y = int(lc); y <= int(ld); ++y) {
        const int e = elem(y), eu = elem(y - 1), ed = elem(y + 1);
        const float* s0 = st[p][part][2 * e][0];
        const float y0 = 1024.0f * s0[1], y1 = 1024.0f * st[p][part][2 * e + 1][0][1];
        auto col = [&](int j) {
            // The pixel column of section point j at this row, between the element's inner and
            // outer edge.
            return interp(y0, 1024.0f * st[p][part][2 * e][j][0], y1, 1024.0f * st[p][part][2 * e + 1][j][0], float(y), 1);
        };
        const float le = col(0), hinge = col(5), te = col(6);
        const bool moving = has_surface(a, part, e);
        const bool edge = e != eu || e != ed;
        // At root and tip the limited neighbour is the element itself, so no closing line is drawn
        // there unless the row also borders a different element.
        const bool neighbour_plain = !has_surface(a, part, eu) || !has_surface(a, part, ed);
        for (int x = int(la); x <= int(lb); ++x) {
            const float fx = float(x);
            // Later tests override earlier ones, and -1 leaves the pixel alone. Outlines are 255
            // for the wing, 200 for the moving surface and 0 for its borders; a touch-up greys
            // what lies outside the wing and redraws the borders, keeping the paint between them.
            // One spare pixel at each edge keeps the background from showing through.
            int g = -1;
            if (outline && fx >= le - 1.0f && fx <= te + 1.0f) g = 255;
            if (!outline && (fx < le - 1.0f || fx > te + 1.0f)) g = 100;
            if (outline && moving && fx >= hinge + 1.0f && fx <= te + 1.0f) g = 200;
            if (moving && x == int(hinge)) g = 0;
            if (edge && moving && neighbour_plain && fx >= hinge && fx <= te + 1.0f) g = 0;
            if (g >= 0) pic.put(x, y, g);
        }
    }
}

// A body's strips in its layout box; shift moves the rows (and the box with
// them) to the body's second side. Everything drawn stays inside that box:
// the trim greys only the box's rows beyond the body's own outline, so the
// paint of the other side and of every other part is left as it was.
void template_body(int p, int part, bool outline, tmpl_pic& pic, float shift)
{
    const int s = f_body_s_DIM(p, part, 0), r = f_body_r_DIM(part, 0), half = r / 2;
    float la, lb, lc, ld;
    layout(part, &la, &lb, &lc, &ld);
    const int x_lo = int(la), x_hi = int(lb), y_lo = int(lc + shift), y_hi = int(ld + shift);
    // a box whose start lies past its end takes nothing (the wheel fairings)
    if (x_lo > x_hi || y_lo > y_hi) return;
    auto put = [&](int x, int y, int g) {
        if (x >= x_lo && x <= x_hi && y >= y_lo && y <= y_hi) pic.put(x, y, g);
    };
    // Walks the strips of the first side only; the second is its mirror image and is reached
    // through shift.
    for (int i = 0; i < s - 1; ++i)
        for (int j = 0; j < half - 1; ++j) {
            const float* a0 = st[p][part][i][j];
            const float* a1 = st[p][part][i][j + 1];
            const float* b0 = st[p][part][i + 1][j];
            const float* b1 = st[p][part][i + 1][j + 1];
            // All points of a station are taken to share the column of point 0, so a strip between
            // two stations is filled column by column.
            const float xa = 1024.0f * st[p][part][i][0][0], xb = 1024.0f * st[p][part][i + 1][0][0];
            const int x1 = int(fltmin2(xa, xb)), x2 = int(fltmax2(xa, xb));
            for (int x = x1; x <= x2; ++x) {
                const float ya = interp(xa, 1024.0f * a0[1], xb, 1024.0f * b0[1], float(x), 1) + shift;
                const float yb = interp(xa, 1024.0f * a1[1], xb, 1024.0f * b1[1], float(x), 1) + shift;
                float top = fltmax2(ya, yb), bot = fltmin2(ya, yb);
                // One pixel more at the upper and lower rim, so that the background does not bleed
                // in along the seam.
                if (j == 0) top += 1.0f;
                if (j == half - 2) bot -= 1.0f;
                if (outline) {
                    for (int y = int(bot); y <= int(top); ++y) {
                        const bool grid = y == int(ya) || y == int(yb) || x == x1 || x == x2;
                        put(x, y, grid ? 220 : 255);
                    }
                } else {
                    // Only the topmost strip greys upward and only the lowest greys downward. Any
                    // other strip would wipe out the paint of its neighbours.
                    if (j == 0)
                        for (int y = intmax2(int(top) + 1, y_lo); y <= y_hi; ++y) put(x, y, 100);
                    if (j == half - 2)
                        for (int y = y_lo; y < intmin2(int(bot), y_hi + 1); ++y) put(x, y, 100);
                }
            }
        }
}

// When the paint bitmap `name` (without ".BMP") is there although it was
// not read, says so, naming the file and why, and answers true.
bool paint_kept_unread(const char* name)
{
    char file[2 * SET_PATH_LEN + 8], real[4096];
    std::snprintf(file, sizeof file, "%s.BMP", name);
    if (!plat_exists(file) || plat_is_dir(file)) return false;
    int dx = 0, dy = 0;
    // a header that reads belongs to a file whose pixels are not all there
    const char* why = OGL_bmp_size(name, &dx, &dy) ? "The file is damaged or cut short." : "The file could not be opened.";
    MACIBM_alert(0, "I could not read this paint bitmap:", plat_resolve(file, real, sizeof real) ? real : file, why,
                 "I have left it as it was.", 15);
    return true;
}

// Whether the outlines may be written as `name` (without ".BMP"): yes when
// no such file is there, else as the user answers.
bool outlines_may_replace(const char* name)
{
    char file[2 * SET_PATH_LEN + 8];
    std::snprintf(file, sizeof file, "%s.BMP", name);
    if (!plat_exists(file)) return true;
    const char* leaf = file;
    for (const char* c = file; *c; ++c)
        if (*c == '/' || *c == ':' || *c == '\\') leaf = c + 1;
    char question[str_dim];
    std::snprintf(question, sizeof question, "Save over %.*s?", 400, leaf);
    // Any answer but 1 leaves the file alone.
    return MACIBM_save_question(question, 0) == 1;
}

void write_template(int p, bool outline)
{
    // the bitmaps lie beside the aircraft file: a design never saved has none
    if (!set.plane_path[p][0]) {
        MACIBM_alert(0, "Save this aircraft first!", "Its paint bitmaps are kept beside the aircraft file.", "", "", 0);
        return;
    }
    char name[2 * SET_PATH_LEN];
    plane_name(p, "_paint", name, sizeof name);
    int dx = 0, dy = 0;
    // the paint's own size, before the texture resolution scales it: a
    // touch-up of a paint of any other size is refused and the design and
    // the paint stay as they are
    if (!outline && OGL_bmp_size(name, &dx, &dy) && (dx != 1024 || dy != 1024)) {
        MACIBM_alert(0, "Aircraft texture not 1024x1024!", "It must be!", "", "", 0);
        return;
    }
    // the touch-up draws over the paint's own pixels: read at full size
    const int32_t tres = mnw.tres;
    // Setting 4 reads the picture unreduced. The user's setting is put back right after the read,
    // before any return can skip it.
    if (!outline) mnw.tres = 4;
    // Besides making the texture, this leaves the pixels in scratch_array, where the touch-up
    // draws on them. Nothing that uses the work image may come between this call and the drawing.
    const int had = OGL_texbmp_file(BMP_MAKE_TEXTURE, 250 + 2 * p, BMP_RGB_LINEAR, name, &dx, &dy);
    mnw.tres = tres;
    if (!outline && had && (dx != 1024 || dy != 1024)) {
        MACIBM_alert(0, "Aircraft texture not 1024x1024!", "It must be!", "", "", 0);
        return;
    }
    // a paint that is there but was not read is the user's picture all the
    // same: neither the touch-up nor the outlines write over it
    if (!had && paint_kept_unread(name)) return;
    // Outlines do not replace an existing paint: they go to a second file whose name ends in
    // _paint2. A touch-up does write back to the paint itself.
    if (outline && had) {
        app_C(name, "2");
        // an outline bitmap of an earlier run may have been painted on since
        if (!outlines_may_replace(name)) return;
    }
    tmpl_pic pic{scratch_array};
    // With no paint to build on, both kinds start from plain grey; a touch-up of an existing paint
    // keeps the pixels just read.
    if (outline || !had) std::memset(scratch_array, 100, size_t(1024) * 1024 * 3);
    // Wings that share a box are drawn through one of them, such as 9 for 8 and 9, and the blades
    // are left out. Nacelles are all listed, as any of them may be the one present.
    static const int parts[] = {9, 11, 13, 15, 17, 18, 19, 20, 28, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 47, 48, 49, 50, 51};
    for (int part : parts) {
        if (!have_this_part(p, part, 4)) continue;
        if (part <= 35) {
            template_airfoil(p, part, outline, pic);
        } else {
            template_body(p, part, outline, pic, 0.0f);
            // Moves to the other side's strip, in pixels, by the same steps body_st takes from the
            // coordinates.
            if (part == 36) template_body(p, part, outline, pic, -252.0f);
            if (part >= 37 && part <= 44) template_body(p, part, outline, pic, -126.0f);
        }
    }
    // OGL_make_bmp adds the extension to name in place, so the alert shows the full file name.
    if (!OGL_make_bmp(name, 1024, 1024)) save_alert(name);
}

}  // namespace

void load_plane_geo(int load_textures, int outline_template, int touch_up_template, int p)
{
    // An index out of range is ignored without a message, and the build counter does not move.
    if (p < 0 || p >= DRP_PLN_DIM) return;
    ++geometry_builds[p];
    build_geometry(p);
    build_st(p);
    // Comes after the coordinates it draws from and before the textures are loaded, so a paint
    // just touched up is the one that is shown.
    if (outline_template || touch_up_template) write_template(p, outline_template != 0);
    const bool gl = load_textures && ogl_ready;
    if (gl) load_textures_of(p);
    // Runs last because the mask overwrites the work image, which the template and the texture
    // reads also use. Without a ready OpenGL it still measures the aircraft.
    extents_and_shadow(p, gl);
}
