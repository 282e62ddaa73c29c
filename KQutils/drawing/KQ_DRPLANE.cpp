// The aircraft's drawing geometry, paint and shadow, and the drawing of an aircraft, its weapons and preview.
#include "KQ_DRPLANE.h"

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

float a_xyz[DRP_PLN_DIM][DRP_PART_DIM][DRP_STA_DIM][DRP_PNT_DIM][3];
float n_xyz[DRP_PLN_DIM][DRP_PART_DIM][DRP_STA_DIM][DRP_PNT_DIM][3];
float st[DRP_PLN_DIM][DRP_PART_DIM][DRP_STA_DIM][DRP_PNT_DIM][2];
float wpn_n_xyz[DRP_PLN_DIM][DRP_PART_DIM][DRP_STA_DIM][DRP_PNT_DIM][3];
float wpn_st[DRP_PLN_DIM][DRP_PART_DIM][DRP_STA_DIM][DRP_PNT_DIM][2];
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

namespace {

// Builds of each slot's geometry so far (what was drawn from the last may be kept).
unsigned geometry_builds[DRP_PLN_DIM] = {};


constexpr float k_d2r = 0.0174532925f;
constexpr float k_pix = 1.0f / 1024.0f;
constexpr float k_fuse_side = 252.0f / 1024.0f;  // 0.24609375
constexpr float k_nac_side = 126.0f / 1024.0f;   // 0.123046875

// Airfoil section: chordwise position from the quarter chord, thickness share.
const float k_sec_x[14] = {-0.25f, -0.22f, -0.15f, 0.0f, 0.2f, 0.5f, 0.75f, 0.75f, 0.5f, 0.2f, 0.0f, -0.15f, -0.22f, -0.25f};
const float k_sec_y[14] = {0.0f, 0.2f, 0.4f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, -0.5f, -0.5f, -0.4f, -0.2f, 0.0f};

// The paint layout: four pixel values per part.
void layout(int part, float* a, float* b, float* c, float* d)
{
    int v[4] = {0, 0, 0, 0};
    auto set4 = [&v](int x1, int x2, int x3, int x4) {
        v[0] = x1;
        v[1] = x2;
        v[2] = x3;
        v[3] = x4;
    };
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

int part_els(int p, int part)
{
    const int e = pln[p].els[part];
    assert(e >= 0 && e <= ACF_ELEM_DIM);  // checked when the file was read
    return intlim(e, 0, ACF_ELEM_DIM);
}

// The element carries a moving surface (aileron, elevator, rudder or flap).
bool has_surface(const acft_struct& a, int part, int e)
{
    return a.ail1[part][e] || a.ail2[part][e] || a.elev[part][e] || a.rudd[part][e] || a.flap[part][e];
}

// The chord ratio of the element's moving surface, the last present winning; 0 none.
float surface_crat(const acft_struct& a, int part, int e)
{
    float c = 0.0f;
    if (a.ail1[part][e]) c = a.ail1_crat;
    if (a.ail2[part][e]) c = a.ail2_crat;
    if (a.elev[part][e]) c = a.elev_crat;
    if (a.rudd[part][e]) c = a.rudd_crat;
    if (a.flap[part][e]) c = a.flap_crat;
    return c;
}

float base(int p, int part, float el, char axis) { return get_el_base_loc(p, part, el, axis); }

// ---------------------------------------------------------------- geometry

void build_airfoil(int p, int part)
{
    const acft_struct& a = pln[p];
    const int els = part_els(p, part);
    const bool prop = part < 8;
    const float troot = afl[p].t_rat[part][0][0], ttip = afl[p].t_rat[part][1][0];
    for (int i = 0; i < els; ++i) {
        // edge angles, half-way to the neighbours
        const int im = intlim(i - 1, 0, els - 1), ip = intlim(i + 1, 0, els - 1);
        auto edges = [&](float f0, float fm, float fp, float* in, float* out) {
            float d_in = fm - f0, d_out = fp - f0;
            if (i == 0) d_in = -d_out;
            if (i == els - 1) d_out = -d_in;
            *in = f0 + 0.5f * d_in;
            *out = f0 + 0.5f * d_out;
        };
        float inc_in, inc_out, swe_in = 0.0f, swe_out = 0.0f;
        edges(a.anginc[part][i], a.anginc[part][im], a.anginc[part][ip], &inc_in, &inc_out);
        if (prop) {
            inc_in *= a.prop_dir[part];
            inc_out *= a.prop_dir[part];
            edges(a.bladesweep[part][i], a.bladesweep[part][im], a.bladesweep[part][ip], &swe_in, &swe_out);
        }
        const float crat = surface_crat(a, part, i);
        const float dih = lat_sign(p, part) * a.dihed1[part] * k_d2r;
        for (int side = 0; side < 2; ++side) {
            const int e = i + side, k = 2 * i + side;
            const float inc = (side ? inc_out : inc_in) * k_d2r, swe = (side ? swe_out : swe_in) * k_d2r;
            const float bx = base(p, part, float(e), 'X'), by = base(p, part, float(e), 'Y'),
                        bz = base(p, part, float(e), 'Z');
            for (int j = 0; j < 14; ++j) {
                float x = k_sec_x[j], y = k_sec_y[j];
                if (j == 5 || j == 8) {
                    if (crat != 0.0f) x = 0.75f - crat;
                    y = interp(0.2f, j == 5 ? 0.5f : -0.5f, 0.75f, 0.0f, x, 1);
                }
                const float c = interp(0.0f, x * a.Croot[part], float(els), x * a.Ctip[part], float(e), 1);
                const float t = interp(0.0f, y * a.Croot[part] * troot, float(els), y * a.Ctip[part] * ttip, float(e), 1);
                const float C = c * std::cos(inc) + t * std::sin(inc);
                const float T = t * std::cos(inc) - c * std::sin(inc);
                load_pln(bx - C * std::sin(swe) - T * std::sin(dih), by + T * std::cos(dih), bz + C * std::cos(swe),
                         a_xyz[p][part][k][j]);
            }
            // hinge point, below the section for a slotted or Fowler flap
            float* co = co_xyz[p][part][k];
            const float* p5 = a_xyz[p][part][k][5];
            const float* p8 = a_xyz[p][part][k][8];
            for (int x = 0; x < 3; ++x) co[x] = 0.5f * (p5[x] + p8[x]);
            if (a.flap[part][i] && a.flap_type != 0 && a.flap_type != 5)
                for (int x = 0; x < 3; ++x) co[x] -= 2.0f * (p5[x] - p8[x]);
        }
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
    const int half = r / 2;
    for (int i = 0; i < s; ++i)
        for (int j = 0; j < r; ++j) {
            int jm = intlim(j - 1, 0, r - 1), jp = intlim(j + 1, 0, r - 1);
            const int im = intlim(i - 1, 0, s - 1), ip = intlim(i + 1, 0, s - 1);
            int im2 = im, ip2 = ip;
            if (body) {
                if (j == half - 1) jp += 1;
                if (j == half) jm -= 1;
                if (j == 0) jm = r - 2;
                if (j == r - 1) jp = 1;
                jm = intlim(jm, 0, r - 1);
                jp = intlim(jp, 0, r - 1);
                if (s > 2) {
                    im2 = intlim(im2, 1, s - 2);
                    ip2 = intlim(ip2, 1, s - 2);
                }
            } else {
                jm = j;
                jp = intlim(j + 1, 0, r - 1);
                if (j == half - 1 || j == r - 1) {
                    jm = intmax2(j - 1, 0);
                    jp = j;
                }
            }
            const float A[3] = {pts[ip2][jm][0] - pts[im2][jm][0], pts[ip2][jm][1] - pts[im2][jm][1],
                                pts[ip][jm][2] - pts[im][jm][2]};
            const float B[3] = {sign * (pts[im2][jp][0] - pts[im2][jm][0]), sign * (pts[im2][jp][1] - pts[im2][jm][1]),
                                sign * (pts[im][jp][2] - pts[im][jm][2])};
            find_normal_vects(A, B, out[i][j]);
        }
}

// The points of weapon slot 8..31 of aircraft p, copied out of the design.
void weapon_points(int p, int slot, float (*pts)[DRP_PNT_DIM][3])
{
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 18; ++j)
            load_pln(pln[p].body_X[slot][i][j], pln[p].body_Y[slot][i][j], pln[p].body_Z[slot][i][j], pts[i][j]);
}

void build_geometry(int p)
{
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
        const float sign = part < 8 ? -1.0f : part <= 35 ? -lat_sign(p, part) : 1.0f;
        grid_normals(a_xyz[p][part], n_xyz[p][part], s, r, part >= 36, sign);
    }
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
    const acft_struct& a = pln[p];
    const int els = part_els(p, part), s = 2 * els;
    float la, lb, lc, ld;
    layout(part, &la, &lb, &lc, &ld);
    const float zr = base(p, part, 0.0f, 'Z'), zt = base(p, part, float(els), 'Z');
    const float le = fltmin2(zt - 0.25f * a.Ctip[part], zr - 0.25f * a.Croot[part]);
    const float te = fltmax2(zt + 0.75f * a.Ctip[part], zr + 0.75f * a.Croot[part]);
    for (int i = 0; i < s; ++i) {
        const float span = float((i + 1) / 2) * 2.0f / float(s) * a.semilen_SEG[part];
        const float t = interp(0.0f, lc * k_pix, a.semilen_SEG[part], ld * k_pix, span, 1);
        for (int j = 0; j < 14; ++j) {
            float sv = interp(le, la * k_pix, te, lb * k_pix, a_xyz[p][part][i][j][2], 1);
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
    if (s <= 0 || r <= 1) return;
    const int half = r / 2;
    const auto& X = a.body_X[part];
    const auto& Y = a.body_Y[part];
    const auto& Z = a.body_Z[part];
    float ymid = 0.0f;
    for (int i = 0; i < s; ++i)
        for (int j = 0; j < r; ++j) ymid += Y[i][j];
    ymid /= float(s * r);

    static float around[DRP_STA_DIM][DRP_PNT_DIM], along[DRP_STA_DIM];
    float amin = 999.0f, amax = -999.0f;
    for (int i = 0; i < s; ++i) {
        for (int k = 0; k < half; ++k) {
            auto len = [&](int m) { return pythag(X[i][m + 1] - X[i][m], Y[i][m + 1] - Y[i][m]); };
            auto crossing = [&](int m) { return Y[i][m] >= ymid && ymid >= Y[i][m + 1] && Y[i][m] != Y[i][m + 1]; };
            float v = 0.0f;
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
            if (Y[i][half] >= ymid) v += Y[i][half] - ymid;
            if (Y[i][0] <= ymid) v += Y[i][0] - ymid;
            around[i][k] = v;
            amin = fltmin2(amin, v);
            amax = fltmax2(amax, v);
        }
    }
    // longitudinal: by z, or along the station line for jet nacelles and weapons
    const bool by_line = is_wpn || (part >= 37 && part <= 44 && (a.en_type[part - 37] == EN_TYPE_JET ||
                                                                 a.en_type[part - 37] == EN_TYPE_FAN_JET));
    if (by_line) {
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
            const int k = j >= half ? r - 1 - j : j;
            float ar = unit(around[i][k], amin, amax);
            float lo = by_line ? along[i] : unit(Z[i][j], zmin, zmax);
            if (is_wpn) {
                lo = interp(0.0f, 0.0f, 1.0f, 0.5078125f, lo, 1);
                ar = interp(0.0f, 0.515625f, 1.0f, 1.0f, ar, 1);
                if (j >= half) ar -= 0.515625f;
            } else {
                lo = interp(0.0f, la * k_pix, 1.0f, lb * k_pix, lo, 1);
                ar = interp(0.0f, lc * k_pix, 1.0f, ld * k_pix, ar, 1);
                if (j >= half && part == 36) ar -= k_fuse_side;
                if (j >= half && part >= 37 && part <= 44) ar -= k_nac_side;
            }
            const bool fairing = !is_wpn && part >= 47 && part <= 51;
            out[i][j][0] = fairing ? ar : lo;
            out[i][j][1] = fairing ? lo : ar;
        }
}

void build_st(int p)
{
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
    load_named(250 + 2 * p, BMP_RGB_LINEAR, name);
    plane_name(p, "_paint_LIT", name, sizeof name);
    pln[p].has_litemap_tex = load_named(251 + 2 * p, BMP_BRIGHT_LINEAR, name) ? 1 : 0;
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
    return w > 0 && size_t(w) < dim;
}

// Copies one file whole through a save of the destination: false when the
// source cannot be read or the destination written (it then stays as it was).
bool copy_whole(const char* from, const char* to)
{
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
    if (std::ferror(in)) ok = false;
    std::fclose(in);
    if (!ok) ouf.setstate(std::ios::failbit);
    return ouf_close() == 1 && ok;
}

}  // namespace

int copy_plane_companions(const char* from_acf, const char* to_acf, char* failed, size_t failed_dim)
{
    if (failed_dim > 0) failed[0] = 0;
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
        if (!companion_path(from_acf, tails[k], a, sizeof a) || !plat_exists(a)) continue;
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
    switch (tres) {
    case 0: return 32;
    case 1: return 64;
    case 2: return 128;
    case 3: return 256;
    default: return 512;
    }
}

struct plan_view {
    int res;
    float sx, sz;
    unsigned char* mask;
    int col(float x) const { return int(float(res) * (x / sx * 0.5f + 0.5f)); }
    int row(float z) const { return int(float(res) * (0.5f - z / sz * 0.5f)); }
    void set(int c, int r)
    {
        if (c < 0 || c >= res || r < 0 || r >= res) return;
        mask[(size_t(r) * size_t(res) + size_t(c)) * 4 + 3] = 255;
    }
};

// The four corners of body quad (i, j) in plan view, metres.
void body_quad(int p, int part, int i, int j, int r, float* qx, float* qz)
{
    const acft_struct& a = pln[p];
    const int i2[4] = {i, i + 1, i + 1, i}, j2[4] = {j, j, (j + 1) % r, (j + 1) % r};
    float c = 1.0f, s = 0.0f;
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
    a.size_x = a.size_z = 0.01f;
    plan_view v{shadow_res_of(mnw.tres), 0.01f, 0.01f, scratch_array};
    if (textures) {
        GLint max_size = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
        while (max_size > 0 && v.res > max_size && v.res > 1) v.res /= 2;
        for (int k = 0; k < v.res * v.res; ++k) {
            unsigned char* px = scratch_array + size_t(k) * 4;
            px[0] = px[1] = px[2] = 255;
            px[3] = 0;
        }
    }
    for (int pass = 0; pass < (textures ? 2 : 1); ++pass) {
        if (pass == 1) {
            a.size_x *= float(v.res + 4) / float(v.res);
            a.size_z *= float(v.res + 4) / float(v.res);
            v.sx = a.size_x;
            v.sz = a.size_z;
        }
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
            for (int c = intmin2(cr, ct); c < intmax2(cr, ct); ++c) {
                const float te = interp(float(cr), float(v.row(rte)), float(ct), float(v.row(tte)), float(c), 0);
                const float le = interp(float(cr), float(v.row(rle)), float(ct), float(v.row(tle)), float(c), 0);
                for (int r = int(te); r < int(le); ++r) v.set(c, r);
            }
        }
        for (int part = 36; part <= 51; ++part) {
            if (!have_this_part(p, part, 4)) continue;
            const int s = f_body_s_DIM(p, part, 0), r = f_body_r_DIM(part, 0);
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
            int sum = 0;
            for (int dc = -1; dc <= 1; ++dc)
                for (int dr = -1; dr <= 1; ++dr)
                    sum += scratch_array[(size_t(r + dr) * size_t(v.res) + size_t(c + dc)) * 4 + 3];
            scratch_array[(size_t(r) * size_t(v.res) + size_t(c)) * 4 + 3] = (unsigned char)(sum / 9);
        }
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
        unsigned char* q = px + (size_t(y) * 1024 + size_t(x)) * 3;
        q[0] = q[1] = q[2] = (unsigned char)g;
    }
};

void template_airfoil(int p, int part, bool outline, tmpl_pic& pic)
{
    const acft_struct& a = pln[p];
    const int els = part_els(p, part);
    if (els <= 0) return;
    float la, lb, lc, ld;
    layout(part, &la, &lb, &lc, &ld);
    auto elem = [&](int y) { return intlim(int(interp(lc, 0.0f, ld, float(els), float(y), 1)), 0, els - 1); };
    for (int y = int(lc); y <= int(ld); ++y) {
        const int e = elem(y), eu = elem(y - 1), ed = elem(y + 1);
        const float* s0 = st[p][part][2 * e][0];
        const float y0 = 1024.0f * s0[1], y1 = 1024.0f * st[p][part][2 * e + 1][0][1];
        auto col = [&](int j) {
            return interp(y0, 1024.0f * st[p][part][2 * e][j][0], y1, 1024.0f * st[p][part][2 * e + 1][j][0], float(y), 1);
        };
        const float le = col(0), hinge = col(5), te = col(6);
        const bool moving = has_surface(a, part, e);
        const bool edge = e != eu || e != ed;
        const bool neighbour_plain = !has_surface(a, part, eu) || !has_surface(a, part, ed);
        for (int x = int(la); x <= int(lb); ++x) {
            const float fx = float(x);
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
    for (int i = 0; i < s - 1; ++i)
        for (int j = 0; j < half - 1; ++j) {
            const float* a0 = st[p][part][i][j];
            const float* a1 = st[p][part][i][j + 1];
            const float* b0 = st[p][part][i + 1][j];
            const float* b1 = st[p][part][i + 1][j + 1];
            const float xa = 1024.0f * st[p][part][i][0][0], xb = 1024.0f * st[p][part][i + 1][0][0];
            const int x1 = int(fltmin2(xa, xb)), x2 = int(fltmax2(xa, xb));
            for (int x = x1; x <= x2; ++x) {
                const float ya = interp(xa, 1024.0f * a0[1], xb, 1024.0f * b0[1], float(x), 1) + shift;
                const float yb = interp(xa, 1024.0f * a1[1], xb, 1024.0f * b1[1], float(x), 1) + shift;
                float top = fltmax2(ya, yb), bot = fltmin2(ya, yb);
                if (j == 0) top += 1.0f;
                if (j == half - 2) bot -= 1.0f;
                if (outline) {
                    for (int y = int(bot); y <= int(top); ++y) {
                        const bool grid = y == int(ya) || y == int(yb) || x == x1 || x == x2;
                        put(x, y, grid ? 220 : 255);
                    }
                } else {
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
    if (!outline) mnw.tres = 4;
    const int had = OGL_texbmp_file(BMP_MAKE_TEXTURE, 250 + 2 * p, BMP_RGB_LINEAR, name, &dx, &dy);
    mnw.tres = tres;
    if (!outline && had && (dx != 1024 || dy != 1024)) {
        MACIBM_alert(0, "Aircraft texture not 1024x1024!", "It must be!", "", "", 0);
        return;
    }
    // a paint that is there but was not read is the user's picture all the
    // same: neither the touch-up nor the outlines write over it
    if (!had && paint_kept_unread(name)) return;
    if (outline && had) {
        app_C(name, "2");
        // an outline bitmap of an earlier run may have been painted on since
        if (!outlines_may_replace(name)) return;
    }
    tmpl_pic pic{scratch_array};
    if (outline || !had) std::memset(scratch_array, 100, size_t(1024) * 1024 * 3);
    static const int parts[] = {9, 11, 13, 15, 17, 18, 19, 20, 28, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 47, 48, 49, 50, 51};
    for (int part : parts) {
        if (!have_this_part(p, part, 4)) continue;
        if (part <= 35) {
            template_airfoil(p, part, outline, pic);
        } else {
            template_body(p, part, outline, pic, 0.0f);
            if (part == 36) template_body(p, part, outline, pic, -252.0f);
            if (part >= 37 && part <= 44) template_body(p, part, outline, pic, -126.0f);
        }
    }
    if (!OGL_make_bmp(name, 1024, 1024)) save_alert(name);
}

}  // namespace

void load_plane_geo(int load_textures, int outline_template, int touch_up_template, int p)
{
    if (p < 0 || p >= DRP_PLN_DIM) return;
    ++geometry_builds[p];
    build_geometry(p);
    build_st(p);
    if (outline_template || touch_up_template) write_template(p, outline_template != 0);
    const bool gl = load_textures && ogl_ready;
    if (gl) load_textures_of(p);
    extents_and_shadow(p, gl);
}

// ---------------------------------------------------------------- drawing

namespace {

// The feedback tokens that mark the sections of the aircraft's drawing
// while its shape is taken: its lights, and what changes by itself.
bool  shape_taking = false;
constexpr float k_section_body = 0.0f, k_section_lights = 1.0f, k_section_moving = 2.0f;
void shape_section(float s)
{
    if (shape_taking) glPassThrough(s);
}

void set_paint_state() { OGL_setstate(2, 1, 4, 5, 7, 10, 12); }
void set_litemap_state() { OGL_setstate(2, 2, 4, 5, 7, 10, 12); }
void set_plain_state() { OGL_setstate(2, 0, 3, 5, 7, 10, 12); }
void set_glow_state() { OGL_setstate(2, 1, 3, 5, 8, 10, 11); }

// The winding of a foil part's outside. A foil's strips take the section's
// points in pairs, the outboard station's first: seen from outside that
// turns counter-clockwise when the span runs to the right (+x), as the
// bodies' rings do; a part spanning to the left (lat_sign below 0) is its
// mirror image and turns clockwise. Propeller blades span along +x in their
// own frame.
GLenum foil_winding(float side) { return side < 0.0f ? GL_CW : GL_CCW; }

// One surface point with its normal and paint coordinate on every unit.
void vtx(const float* n, float* s, const float* a)
{
    mesh_normal(n);
    OGL_multi_stv(s);
    mesh_vertex(a);
}

// The propeller's frame: its hub, the fixed cant undone about the vector
// pivot, the current thrust-vector angles and the disc's rotation.
void prop_transform(int p, int e)
{
    const acft_struct& a = pln[p];
    const flit_struct& f = flt[p];
    mesh_translate(a.Xarm[e], a.Yarm[e], a.Zarm[e]);
    mesh_rotate(-a.vertcant[e], -1.0f, 0.0f, 0.0f);
    mesh_rotate(-a.sidecant[e], 0.0f, 1.0f, 0.0f);
    mesh_translate(0.0f, -a.vectarmY, -a.vectarmZ);
    mesh_rotate(a.sidecant[e], 0.0f, 1.0f, 0.0f);
    mesh_rotate(a.vertcant[e], -1.0f, 0.0f, 0.0f);
    mesh_rotate(-f.vertcant[e], -1.0f, 0.0f, 0.0f);
    mesh_rotate(-f.sidecant[e], 0.0f, 1.0f, 0.0f);
    mesh_rotate(f.tire_prop_rot[e], 0.0f, 0.0f, 1.0f);
}

int blades_of(int p, int e)
{
    // a count of 0 or fewer draws no blades
    return pln[p].num_blades[e] >= 1.0f ? intmin2(int(pln[p].num_blades[e]), 360) : 0;
}

void plot_propeller(int p, int e)
{
    const flit_struct& f = flt[p];
    const acft_struct& a = pln[p];
    prop_transform(p, e);
    if (f.POINT_tacrad[e] > 15.0f) return;
    const int nb = blades_of(p, e);
    const int s = f_body_s_DIM(p, e, 0);
    if (nb <= 0 || s < 2) return;
    mesh_front_face(foil_winding(1.0f));
    for (int b = 0; b < nb; ++b) {
        mesh_push();
        mesh_rotate(float(b) * 360.0f / float(nb), 0.0f, 0.0f, 1.0f);
        mesh_rotate(f.POINT_cone_rad[e] / k_d2r, 0.0f, 1.0f, 0.0f);
        mesh_rotate((f.POINT_pitch_deg[e] - 90.0f) * a.prop_dir[e], 1.0f, 0.0f, 0.0f);
        for (int k = 0; k + 1 < s; ++k) {
            mesh_begin(GL_TRIANGLE_STRIP);
            for (int j = 0; j < 14; ++j) {
                mesh_normal(n_xyz[p][e][k][j]);
                mesh_texcoord(st[p][e][k + 1][j]);
                mesh_vertex(a_xyz[p][e][k + 1][j]);
                mesh_texcoord(st[p][e][k][j]);
                mesh_vertex(a_xyz[p][e][k][j]);
            }
            mesh_end();
        }
        mesh_begin(GL_TRIANGLE_FAN);
        for (int j = 0; j <= 12; ++j) {
            if (j == 5 || j == 8) continue;
            mesh_normal(n_xyz[p][e][s - 1][j]);
            mesh_texcoord(st[p][e][s - 1][j]);
            mesh_vertex(a_xyz[p][e][s - 1][j]);
        }
        mesh_end();
        mesh_pop();
    }
    mesh_front_face(GL_CCW);
}

// The deflection of the element's moving surface, the last present winning.
float element_def(int p, int part, int e)
{
    const acft_struct& a = pln[p];
    const flit_struct& f = flt[p];
    const bool even = part % 2 == 0;
    float d = 0.0f;
    if (a.ail1[part][e]) d = even ? f.lail1def : -f.rail1def;
    if (a.ail2[part][e]) d = even ? f.lail2def : -f.rail2def;
    if (a.elev[part][e]) d = even ? f.elev_cont_def[part] : -f.elev_cont_def[part];
    if (a.rudd[part][e]) d = -f.rudd_cont_def[part];
    if (a.flap[part][e]) d = even ? -f.flap_def[part] : f.flap_def[part];
    return d;
}

void strip(int p, int part, int k_out, int k_in, const int* pts, int n)
{
    mesh_begin(GL_TRIANGLE_STRIP);
    for (int q = 0; q < n; ++q) {
        const int j = pts[q];
        mesh_normal(n_xyz[p][part][k_in][j]);
        OGL_multi_stv(st[p][part][k_out][j]);
        mesh_vertex(a_xyz[p][part][k_out][j]);
        OGL_multi_stv(st[p][part][k_in][j]);
        mesh_vertex(a_xyz[p][part][k_in][j]);
    }
    mesh_end();
}

void end_cap(int p, int part, int k, bool root, bool skip_te, bool skip_hinge, float nx, float ny)
{
    mesh_normal(nx, ny, 0.0f);
    mesh_begin(GL_TRIANGLE_FAN);
    for (int q = 0; q <= 12; ++q) {
        const int j = root ? 12 - q : q;
        if (skip_te && (j == 6 || j == 7)) continue;
        if (skip_hinge && (j == 5 || j == 8)) continue;
        OGL_multi_stv(st[p][part][k][j]);
        mesh_vertex(a_xyz[p][part][k][j]);
    }
    mesh_end();
}

void rotate_about(const float* pivot, const float* axis, float angle)
{
    mesh_translate(pivot[0], pivot[1], pivot[2]);
    mesh_rotate(angle, axis[0], axis[1], axis[2]);
    mesh_translate(-pivot[0], -pivot[1], -pivot[2]);
}

void plot_wing(int p, int part)
{
    const acft_struct& a = pln[p];
    const flit_struct& f = flt[p];
    const int els = part_els(p, part);
    const float l = lat_sign(p, part);
    const float sd = l * std::sin(a.dihed1[part] * k_d2r), cd = std::cos(a.dihed1[part] * k_d2r);
    const float ax = a.Xarm[part], ay = a.Yarm[part], az = a.Zarm[part];
    mesh_translate(ax, ay, az);
    if (std::fabs(f.foil_swe[part]) > 0.01f) mesh_rotate(f.foil_swe[part], sd, cd, 0.0f);
    if (std::fabs(f.foil_dih[part]) > 0.01f) mesh_rotate(f.foil_dih[part], 0.0f, 0.0f, 1.0f);
    // any sign: an all-moving tail trimmed nose down turns as well
    if (std::fabs(f.foil_inc[part]) > 0.01f) {
        const float zc = 0.25f * a.Croot[part];
        mesh_translate(0.0f, 0.0f, zc);
        mesh_rotate(f.foil_inc[part], cd, sd, 0.0f);
        mesh_translate(0.0f, 0.0f, -zc);
    }
    mesh_translate(-ax, -ay, -az);
    const bool flap_gone = (part <= 16 && part % 2 == 0 && f.fail_stat[20] == 6) ||
                           (part <= 17 && part % 2 == 1 && f.fail_stat[21] == 6);
    mesh_front_face(foil_winding(l));
    static const int all_but_te[12] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13};
    static const int all_but_hinge[12] = {0, 1, 2, 3, 4, 6, 7, 9, 10, 11, 12, 13};
    static const int flap_pts[5] = {5, 6, 7, 8, 5};
    for (int e = 0; e < els; ++e) {
        const int k0 = 2 * e, k1 = 2 * e + 1;
        mesh_push();
        if (std::fabs(f.elem_inc[part][e]) > 0.01f) {
            mesh_translate(ax, ay, az);
            mesh_rotate(f.elem_inc[part][e], cd, sd, 0.0f);
            mesh_translate(-ax, -ay, -az);
        }
        const float def = element_def(p, part, e);
        const bool missing = a.flap[part][e] && flap_gone;
        const bool separate = std::fabs(def) > 0.0f || missing;
        strip(p, part, k1, k0, separate ? all_but_te : all_but_hinge, 12);
        if (separate && !missing) {
            mesh_push();
            rotate_about(co_xyz[p][part][k0], ca_xyz[p][part][k0], def);
            strip(p, part, k1, k0, flap_pts, 5);
            mesh_begin(GL_TRIANGLES);
            if (e == 0) {
                mesh_normal(-sd, cd, 0.0f);
                for (int j : {8, 7, 5}) {
                    OGL_multi_stv(st[p][part][k0][j]);
                    mesh_vertex(a_xyz[p][part][k0][j]);
                }
            }
            if (e == els - 1) {
                mesh_normal(sd, cd, 0.0f);
                for (int j : {5, 7, 8}) {
                    OGL_multi_stv(st[p][part][k1][j]);
                    mesh_vertex(a_xyz[p][part][k1][j]);
                }
            }
            mesh_end();
            mesh_pop();
            if (a.flap[part][e] && a.flap_type == 5) strip(p, part, k1, k0, flap_pts, 5);
        }
        if (a.sbrk[part][e] && f.sbrkrat > 0.01f) {
            if (part == 18 || part == 19) {
                draw_sbrk(p, part, k0, 5.0f, 1, -f.sbrkrat * a.sbrk_up);
                draw_sbrk(p, part, k0, 8.0f, -1, f.sbrkrat * a.sbrk_up);
            } else {
                const float c = fltlim(a.sbrk_crat * 10.0f / 3.0f, 0.01f, 0.99f);
                draw_sbrk(p, part, k0, 5.0f - c, 1, -f.sbrkrat * a.sbrk_up);
            }
        }
        if (a.slat[part][e] && f.slatrat > 0.01f) draw_sbrk(p, part, k0, 11.0f, 1, 120.0f * f.slatrat);
        if (a.splr[part][e]) {
            const float c = fltlim(a.splr_crat * 10.0f / 3.0f, 0.01f, 0.99f);
            draw_sbrk(p, part, k0, 5.0f - c, 1, -(part % 2 == 0 ? f.lsplrdef : f.rsplrdef));
        }
        if (e == 0) end_cap(p, part, 0, true, separate, false, -sd, cd);
        if (e == els - 1) end_cap(p, part, 2 * els - 1, false, separate, false, sd, cd);
        mesh_pop();
    }
    mesh_front_face(GL_CCW);
}

void plot_pylon(int p, int part)
{
    const int els = part_els(p, part);
    static const int all[14] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    mesh_front_face(foil_winding(lat_sign(p, part)));
    for (int e = 0; e < els; ++e) strip(p, part, 2 * e + 1, 2 * e, all, 14);
    if (els > 0) {
        end_cap(p, part, 0, true, false, true, 0.0f, 1.0f);
        end_cap(p, part, 2 * els - 1, false, false, true, 0.0f, 1.0f);
    }
    mesh_front_face(GL_CCW);
}

void plot_body(int p, int part)
{
    const int s = f_body_s_DIM(p, part, 0), r = f_body_r_DIM(part, 0);
    for (int i = 0; i + 1 < s; ++i) {
        mesh_begin(GL_TRIANGLE_STRIP);
        for (int j = 0; j < r; ++j) {
            vtx(n_xyz[p][part][i][j], st[p][part][i][j], a_xyz[p][part][i][j]);
            vtx(n_xyz[p][part][i + 1][j], st[p][part][i + 1][j], a_xyz[p][part][i + 1][j]);
        }
        mesh_end();
    }
}

void plot_gear(int p, int part)
{
    const acft_struct& a = pln[p];
    const flit_struct& f = flt[p];
    const float R = a.gear_tirrad[part];
    const float wx = a.gear_xnodef[part], wy = a.gear_ynodef[part] + a.gear_def[part], wz = a.gear_znodef[part];
    const float dx = wx - a.Xarm[part], dy = wy - a.Yarm[part], dz = wz - a.Zarm[part];
    const float len = pythag(dx, dy, dz), hor = pythag(dx, dz);
    mesh_translate(wx, wy, wz);
    // the strut, from the wheel up to its attachment
    mesh_push();
    mesh_rotate(std::atan2(-dx, -dz) / k_d2r, 0.0f, 1.0f, 0.0f);
    mesh_rotate(std::atan2(-dy, hor) / k_d2r, -1.0f, 0.0f, 0.0f);
    const float rad = R * (a.gear_type[part] == 1 ? 1.0f : 0.25f);
    mesh_begin(GL_QUAD_STRIP);
    for (int c = 0; c <= 8; ++c) {
        const float ang = float(c) * 45.0f, ca = std::cos(ang * k_d2r), sa = std::sin(ang * k_d2r);
        mesh_normal(-ca, sa, 0.0f);
        OGL_multi_st(ang / 360.0f * 16.0f * k_pix, 0.1279296875f);
        mesh_vertex(-rad * ca, rad * sa, len);
        OGL_multi_st(ang / 360.0f * 16.0f * k_pix, 0.2529296875f);
        mesh_vertex(-rad * ca, rad * sa, 0.0f);
    }
    mesh_end();
    mesh_pop();
    if (a.gear_is_skid && (part == 52 || part == 53)) {
        const int o = part + 2;
        const float y0 = a.gear_ynodef[part] + a.gear_def[part], y1 = a.gear_ynodef[o] + a.gear_def[o];
        const float dzs = a.gear_znodef[o] - a.gear_znodef[part];
        if (dzs != 0.0f) mesh_rotate(-std::atan((y0 - y1) / dzs) / k_d2r, -1.0f, 0.0f, 0.0f);
    }
    mesh_rotate(a.gear_lonE[part] - a.gear_lonN[part], -1.0f, 0.0f, 0.0f);
    mesh_rotate(a.gear_latN[part] - a.gear_latE[part], 0.0f, 0.0f, 1.0f);
    mesh_rotate(a.gear_axiN[part], 0.0f, 1.0f, 0.0f);
    if (a.gear_steers[part]) mesh_rotate(f.nosewheel_steer, 0.0f, -1.0f, 0.0f);
    if (have_this_part(p, part - 5, 4)) plot_body(p, part - 5);
    const float hx = 1.5f * 0.35f * R, hz = 0.8f * R;
    float xs[6], zs[6];
    int n = 0;
    auto tyre = [&](float x, float z) {
        xs[n] = x;
        zs[n] = z;
        ++n;
    };
    switch (a.gear_type[part]) {
    case 2: tyre(0, 0); break;
    case 3: tyre(-hx, 0); tyre(hx, 0); break;
    case 4: tyre(0, -1.5f * hz); tyre(0, 1.5f * hz); break;
    case 5: tyre(-hx, -1.5f * hz); tyre(hx, -1.5f * hz); tyre(-hx, 1.5f * hz); tyre(hx, 1.5f * hz); break;
    case 6:
        for (float z : {-2.5f * hz, 0.0f, 2.5f * hz}) {
            tyre(-hx, z);
            tyre(hx, z);
        }
        break;
    case 7: tyre(-3.0f * hx, 0); tyre(-hx, 0); tyre(hx, 0); tyre(3.0f * hx, 0); break;
    default: break;
    }
    for (int k = 0; k < n; ++k)
        draw_disc(xs[k], 0.0f, zs[k], 0.35f * R, 0.25f * R, 0.8f * R, R, 0.0f, f.tire_prop_rot[part]);
}

void plot_disc(int p, int e)
{
    const flit_struct& f = flt[p];
    const int els = part_els(p, e);
    const float R = pythag(base(p, e, float(els), 'X'), base(p, e, float(els), 'Z'));
    const float cone = f.POINT_cone_rad[e];
    glPushMatrix();
    prop_transform(p, e);
    const GLboolean cull = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    set_glow_state();
    OGL_setcolorINDEX(24, (p == 0 && !con.view_is_external) ? 0.1f : 0.2f);
    OGL_bindtex(142, 1);
    glBegin(GL_TRIANGLE_FAN);
    glTexCoord2f(0.5f, 0.5f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    for (int k = 0; k <= 36; ++k) {
        const float ang = float(k) * 10.0f * k_d2r;
        glTexCoord2f(0.5f + 0.5f * std::sin(ang), 0.5f + 0.5f * std::cos(ang));
        glVertex3f(R * std::cos(cone) * std::sin(ang), R * std::cos(cone) * std::cos(ang), -R * std::sin(cone));
    }
    glEnd();
    if (cull) glEnable(GL_CULL_FACE);
    glPopMatrix();
}

void plot_flames(int p, int e)
{
    const acft_struct& a = pln[p];
    const flit_struct& f = flt[p];
    const int type = a.en_type[e];
    assert(type >= EN_TYPE_RECIP_CARB && type <= EN_TYPE_LIFT_FAN);  // checked when the file was read
    const float pi = 3.14159265f;
    const float burn = f.ENGN_burn_rat[e];
    float r, length, alpha;
    if (type < EN_TYPE_ROCKET) {
        r = std::sqrt(fltmax2(a.face_jet, 0.0f)) / pi;
        length = 15.0f * r * (0.5f + 0.5f * burn);
        alpha = (0.8f - 0.2f * (r_manual_lighting + g_manual_lighting + b_manual_lighting)) * burn;
    } else {
        r = std::sqrt(fltmax2(a.face_rocket, 0.0f)) / pi;
        length = 30.0f * r * f.ENGN_thro[e];
        alpha = std::sqrt(fltmax2(f.ENGN_thro[e], 0.0f));
    }
    int tex = 137;
    if (type == EN_TYPE_JET || type == EN_TYPE_FAN_JET) tex = a.max_mach_eff >= 2.0f ? 135 : 136;
    else if (type <= EN_TYPE_FAN_JET) tex = 136;
    const float* xyz = f.POINT_XYZ[e];
    if (type == EN_TYPE_TIP_ROCKET) {
        const int nb = blades_of(p, e);
        for (int b = 0; b < nb; ++b) {
            const float rot = float(b) * 360.0f / float(nb) + f.tire_prop_rot[e] +
                              (f.POINT_tacrad[e] <= 15.0f ? 0.0f : fltrand(0.0f, 360.0f));
            draw_flame(tex, p, e, xyz[0], xyz[1], xyz[2], f.vertcant[e], f.sidecant[e], rot, length, r, alpha);
        }
    } else {
        draw_flame(tex, p, e, xyz[0], xyz[1], xyz[2], f.vertcant[e], f.sidecant[e], 0.0f, length, r, alpha);
    }
}

bool editor_drawing() { return mnw_program == MNW_FRAMEFORGE; }

// The editor's wire frame marks the points a designer places: hard points,
// the pilot's eye, the centre of gravity, engines, the refuelling port, the
// slung load, the tanks and the two hooks.
void plot_markers(int p)
{
    const acft_struct& a = pln[p];
    const flit_struct& f = flt[p];
    OGL_setstate(3, 0, 4, 7, 9, 10, 12);
    const float d = pythag(f.x - con.view_xyz[0], f.y - con.view_xyz[1], f.z - con.view_xyz[2]);
    const float r = 0.005f * d;
    auto mark = [r](float x, float y, float z) { draw_disc(x, y, z, r, 0.38f * r, 0.38f * r, r, 0.0f, 0.0f); };
    for (int w = 0; w < 24; ++w)
        if (a.wpn_name[w][0]) mark(a.Xwpn_att[w], a.Ywpn_att[w], a.Zwpn_att[w]);
    mark(a.peX, a.peY, a.peZ);
    mark(0.0f, a.cgY, a.cgZ);
    const int engines = intlim(a.num_engines, 0, ACF_ENGN_DIM);
    for (int e = 0; e < engines; ++e) mark(a.Xarm[e], a.Yarm[e], a.Zarm[e]);
    if (a.has_refuel) mark(a.refuel_X, a.refuel_Y, a.refuel_Z);
    if (a.jett_is_slung) mark(a.jett_xyz[0], a.jett_xyz[1], a.jett_xyz[2]);
    if (a.num_tanks > 0) mark(a.tank_xyz12[0][0], a.tank_xyz12[0][1], a.tank_xyz12[0][2]);
    if (a.num_tanks > 1) mark(a.tank_xyz12[1][0], a.tank_xyz12[1][1], a.tank_xyz12[1][2]);
    if (a.num_tanks > 2) mark(a.tank_xyz3[0], a.tank_xyz3[1], a.tank_xyz3[2]);
    mark(0.0f, a.tow_hook_Y, a.tow_hook_Z);
    mark(0.0f, a.win_hook_Y, a.win_hook_Z);
}

float tip(int p, int part, char axis)
{
    return get_el_base_loc(p, part, 1.01f * float(part_els(p, part)), axis);
}

// One light of the batch: position, colour, alpha, size and kind.
struct point_light {
    float x, y, z, r, g, b, a, size;
    int kind;
};

void plot_lights(int p)
{
    const acft_struct& a = pln[p];
    const flit_struct& f = flt[p];
    // the aircraft editor shows every light the design has, lit and steady
    const bool ed = editor_drawing();
    const bool dark = scn.lite_rat_on > 0.25f;
    const bool nav = ed || (p == 0 ? flt[0].nav_lite != 0 : dark);
    const bool bea = ed || (p == 0 ? flt[0].bea_lite != 0 : dark);
    const bool str = !ed && (p == 0 ? flt[0].str_lite != 0 : dark);
    const bool lan = ed || (p == 0 ? flt[0].lan_lite != 0 : dark);
    const bool flash = str && intround(10.0f * mnw.net_time + float(p)) % 10 == 0;
    const float beat = pulse(1.5f * float(p));
    point_light lights[20];
    int n = 0;
    auto add = [&](float x, float y, float z, float r, float g, float b, float al, float size, int kind) {
        if (n < 20) lights[n++] = point_light{x, y, z, r, g, b, al, size, kind};
    };
    if (lan) {
        if (a.has_lanlite1) add(a.lanlite1X, a.lanlite1Y, a.lanlite1Z, 1, 1, 1, 1, 4, 10);
        if (a.has_lanlite2) add(a.lanlite2X, a.lanlite2Y, a.lanlite2Z, 1, 1, 1, 1, 4, 10);
        if (a.has_lanlite3) add(a.lanlite3X, a.lanlite3Y, a.lanlite3Z, 1, 1, 1, 1, 4, 10);
    }
    if (bea) {
        if (a.has_fuserb1) add(a.fuserb1X, a.fuserb1Y, a.fuserb1Z, 1, 0, 0, beat, 2, 9);
        if (a.has_fuserb2) add(a.fuserb2X, a.fuserb2Y, a.fuserb2Z, 1, 0, 0, beat, 2, 9);
    }
    if (nav && a.has_taillite) add(a.tailliteX, a.tailliteY, a.tailliteZ, 1, 1, 1, 1, 1.5f, 9);
    if (a.has_navlites) {
        int left = 8, right = 9, fin18 = 1, fin19 = 0;
        nav_light_parts(p, &left, &right, &fin18, &fin19);
        for (int part = 8; part <= 19; ++part) {
            if (!have_this_part(p, part, 4)) continue;
            float r = 0, g = 0, b = 0, al = 1, size = 0;
            int kind = 9;
            const bool tip_part = part == left || part == right;
            if (tip_part && nav && !flash) {
                r = part == left ? 1.0f : 0.0f;
                g = part == left ? 0.0f : 1.0f;
                size = 1.5f;
            }
            if (tip_part && flash) {
                r = g = b = 1.0f;
                size = 4.0f;
                kind = 10;
            }
            if (((part == 18 && fin18) || (part == 19 && fin19)) && bea) {
                r = 1.0f;
                g = b = 0.0f;
                al = beat;
                size = 2.5f;
                kind = 9;
            }
            if (size > 0.0f) add(tip(p, part, 'X'), tip(p, part, 'Y'), tip(p, part, 'Z'), r, g, b, al, size, kind);
        }
    }
    // the batch only when a light shows: by day the other aircraft leave the
    // drawing state and the lights texture alone
    if (n == 0) return;
    util_point_lite_init(1);
    util_point_lite_setref(f.x, f.y, f.z, f.the, f.psi, f.phi);
    for (int k = 0; k < n; ++k) {
        const point_light& l = lights[k];
        util_point_lite_draw(l.x, l.y, l.z, l.r, l.g, l.b, l.a, l.size, -1, 0, l.kind);
    }
    util_point_lite_close();
}

void plot_forces(int p)
{
    const acft_struct& a = pln[p];
    const flit_struct& f = flt[p];
    const int level = scn.vis_math_level;
    const int tps = intlim(a.num_thrustpoints, 0, ACF_ENGN_DIM);
    for (int e = 0; e < tps; ++e)
        draw_force(f.POINT_XYZ[e][0], f.POINT_XYZ[e][1], f.POINT_XYZ[e][2], f.force_XYZ[e][0][0], f.force_XYZ[e][0][1],
                   f.force_XYZ[e][0][2], e, 0, 0);
    if (level > 2) {
        for (int e = 0; e < tps; ++e) {
            if (!have_this_part(p, e, 4)) continue;
            if (!(level > 3 || a.ac_type == 0 || (a.ac_type == 1 && e == 0) || (a.ac_type == 2 && e == 1))) continue;
            const int els = part_els(p, e);
            for (int k = 0; k < 4; ++k)
                for (int el = 0; el < els; ++el) {
                    const float v = f.v_el[e][el][k], dir = f.del_dir[e][el][k] * k_d2r;
                    const float rad = get_el_base_loc(p, e, float(el) + 0.5f, 'X');
                    const float az = float(k) * 90.0f * k_d2r;
                    float px, py, pz, vx, vy, vz;
                    xfrm3d_vec(rad * std::sin(az), rad * std::cos(az), 0.0f, &px, &py, &pz, p, e);
                    xfrm3d_vec(3.0f * v * std::sin(dir), 0.0f, -3.0f * v * std::cos(dir), &vx, &vy, &vz, p, e);
                    draw_force(f.POINT_XYZ[e][0] + px, f.POINT_XYZ[e][1] + py, f.POINT_XYZ[e][2] + pz, vx, vy, vz, e,
                               el, 1);
                }
        }
    }
    if (level > 1)
        for (int part = 8; part <= 19; ++part) {
            if (!have_this_part(p, part, 4)) continue;
            for (int el = 0; el < part_els(p, part); ++el) {
                const float h = float(el) + 0.5f;
                draw_force(get_el_base_loc(p, part, h, 'X'), get_el_base_loc(p, part, h, 'Y'),
                           get_el_base_loc(p, part, h, 'Z'), f.force_XYZ[part][el][0], f.force_XYZ[part][el][1],
                           f.force_XYZ[part][el][2], part, el, 0);
            }
        }
}

void additive_unit2(bool on)
{
    if (!arb::glActiveTextureARB) return;
    arb::glActiveTextureARB(0x84C1);  // unit 2
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, on ? GL_ADD : GL_MODULATE);
    arb::glActiveTextureARB(0x84C0);
}

}  // namespace

void nav_light_parts(int p, int* left, int* right, int* fin18, int* fin19)
{
    *left = 8;
    *right = 9;
    for (int w = 10; w <= 14; w += 2)
        if (have_this_part(p, w + 1, 4) && tip(p, w + 1, 'X') > tip(p, *right, 'X')) {
            *left = w;
            *right = w + 1;
        }
    *fin18 = 1;
    *fin19 = 0;
    if (have_this_part(p, 19, 4)) {
        const float y18 = tip(p, 18, 'Y'), y19 = tip(p, 19, 'Y');
        if (std::fabs(y19 - y18) < 0.01f) *fin19 = 1;
        else if (y19 > y18) {
            *fin18 = 0;
            *fin19 = 1;
        }
    }
}

void plot_plane_part(int p, int part)
{
    if (p < 0 || p >= DRP_PLN_DIM || part < 0 || part >= DRP_PART_DIM) return;
    // the airframe's outsides run counter-clockwise; the caller's winding
    // (the scene's is clockwise) comes back at the end
    const unsigned winding = mesh_front_face_now();
    mesh_front_face(GL_CCW);
    mesh_push();
    if (part <= 7) plot_propeller(p, part);
    else if (part <= 19) plot_wing(p, part);
    else if (part <= 35) plot_pylon(p, part);
    else if (part <= 46) {
        const acft_struct& a = pln[p];
        mesh_translate(a.Xarm[part], a.Yarm[part], a.Zarm[part]);
        if (part >= 37 && part <= 44) {
            mesh_rotate(-a.vertcant[part - 37], -1.0f, 0.0f, 0.0f);
            mesh_rotate(-a.sidecant[part - 37], 0.0f, 1.0f, 0.0f);
        }
        plot_body(p, part);
    } else if (part >= 52) {
        plot_gear(p, part);
    }
    mesh_pop();
    mesh_front_face(winding);
}

namespace {

// Every part and gear door of the airframe, in the drawing state set.
void plot_airframe(int p)
{
    const acft_struct& a = pln[p];
    for (int part = 56; part >= 0; --part) {
        if (part >= 47 && part <= 51) continue;
        if (have_this_part(p, part, 4)) plot_plane_part(p, part);
    }
    if (!(p == 0 && flt[0].over_vle)) {
        for (int d = 0; d < ACF_DOOR_DIM; ++d) {
            if (a.gear_door_typ[d] == 0) continue;
            mesh_push();
            mesh_translate(a.gear_door_loc[d][0], a.gear_door_loc[d][1], a.gear_door_loc[d][2]);
            mesh_rotate(-a.gear_door_axi_rot[d], 0.0f, 1.0f, 0.0f);
            mesh_rotate(a.gear_door_ang_now[d], 0.0f, 0.0f, 1.0f);
            float c[4][3];
            for (int k = 0; k < 4; ++k) load_pln(a.gear_door_geo[d][k][0], a.gear_door_geo[d][k][1], a.gear_door_geo[d][k][2], c[k]);
            mesh_begin(GL_QUADS);
            OGL_3dquad_st(c[0], c[1], c[2], c[3], 0.0f, 0.3828125f, 0.015625f, 0.5078125f);
            OGL_3dquad_st(c[3], c[2], c[1], c[0], 0.0f, 0.3828125f, 0.015625f, 0.5078125f);
            mesh_end();
            mesh_pop();
        }
    }
}

// The preview's airframe kept as one mesh while what it draws stays the
// same: the aircraft's record, its flight record but for its place and
// attitude, its geometry's build and the texture units it paints with.
// Another aircraft or livery loaded, a control moved: taken again.
bool airframe_kept = false;
struct kept_airframe_struct {
    mesh_struct mesh;
    GLuint list = 0;
    bool listed = false;  // the list holds the mesh
    bool have = false;
    unsigned geometry = 0;
    int units = -1;
    std::vector<unsigned char> pln_was, flt_was;
};
kept_airframe_struct kept_airframe;

// A record's bytes from `from` up to `to`.
struct byte_span {
    size_t from, to;
};

// Whether the record now holds the bytes it held (was) but for the spans
// left out, in their order.
bool same_bytes_but(const std::vector<unsigned char>& was, const void* now, size_t size,
                    std::initializer_list<byte_span> left_out)
{
    if (was.size() != size) return false;
    const unsigned char* b = static_cast<const unsigned char*>(now);
    size_t at = 0;
    for (const byte_span& sp : left_out) {
        if (std::memcmp(was.data() + at, b + at, sp.from - at) != 0) return false;
        at = sp.to;
    }
    return std::memcmp(was.data() + at, b + at, size - at) == 0;
}

void keep_bytes(std::vector<unsigned char>& was, const void* now, size_t size)
{
    was.resize(size);
    std::memcpy(was.data(), now, size);
}

// What the airframe's drawing does not read of the aircraft's record: the
// body's shape (drawn from the geometry built from it, counted by its builds)
// and the flight model's downwash map.
bool same_aircraft(const std::vector<unsigned char>& was, int p)
{
    static_assert(offsetof(acft_struct, in_downwash) < offsetof(acft_struct, body_X));
    static_assert(offsetof(acft_struct, body_X) < offsetof(acft_struct, body_Z));
    return same_bytes_but(was, &pln[p], sizeof(acft_struct),
                          {{offsetof(acft_struct, in_downwash), offsetof(acft_struct, in_downwash) + sizeof(acft_struct::in_downwash)},
                           {offsetof(acft_struct, body_X), offsetof(acft_struct, body_Z) + sizeof(acft_struct::body_Z)}});
}

// The flight record but for the place and attitude (and what follows from
// them: the sines and cosines of the angles).
bool same_flight(const std::vector<unsigned char>& was, int p)
{
    static_assert(offsetof(flit_struct, phi) < offsetof(flit_struct, x));
    static_assert(offsetof(flit_struct, double_z) < offsetof(flit_struct, sinthe));
    return same_bytes_but(was, &flt[p], sizeof(flit_struct),
                          {{offsetof(flit_struct, the), offsetof(flit_struct, phi) + sizeof(float)},
                           {offsetof(flit_struct, x), offsetof(flit_struct, z) + sizeof(float)},
                           {offsetof(flit_struct, double_x), offsetof(flit_struct, double_z) + sizeof(double)},
                           {offsetof(flit_struct, sinthe), offsetof(flit_struct, cosphi) + sizeof(float)}});
}

void plot_airframe_kept(int p)
{
    kept_airframe_struct& k = kept_airframe;
    // two texture units at most take their paint coordinates from the mesh
    if (num_texes > 2) {
        plot_airframe(p);
        return;
    }
    const bool same = k.have && k.geometry == geometry_builds[p] && k.units == num_texes && same_flight(k.flt_was, p) &&
                      same_aircraft(k.pln_was, p);
    if (!same) {
        mesh_take_begin(num_texes);
        plot_airframe(p);
        mesh_take_end(k.mesh);
        k.have = true;
        k.geometry = geometry_builds[p];
        k.units = num_texes;
        keep_bytes(k.pln_was, &pln[p], sizeof(acft_struct));
        keep_bytes(k.flt_was, &flt[p], sizeof(flit_struct));
        k.listed = false;
    }
    // the mesh kept by the renderer: nothing to hand over in each frame (a
    // new window's renderer lacks the list)
    if (!k.listed || !glIsList(k.list)) {
        if (k.list == 0 || !glIsList(k.list)) k.list = glGenLists(1);
        k.listed = k.list != 0;
        if (k.listed) {
            glNewList(k.list, GL_COMPILE);
            mesh_draw(k.mesh);
            glEndList();
        }
    }
    if (k.listed) glCallList(k.list);
    else mesh_draw(k.mesh);
}

}  // namespace

void plot_plane_3D(int p, int mode)
{
    if (p < 0 || p >= DRP_PLN_DIM) return;
    const acft_struct& a = pln[p];
    const flit_struct& f = flt[p];
    const bool ed = editor_drawing();
    int move = 0, wire = 0, lite = 0;
    if (ed) editor_view_flags(&move, &wire, &lite);
    // the simulator lights the paint by the light level, the editor on request
    const bool litemap = (ed ? lite != 0 && mode != 2 : scn.lite_rat_on > 0.1f) && a.has_litemap_tex;
    GLint winding = GL_CCW;
    glGetIntegerv(GL_FRONT_FACE, &winding);
    glFrontFace(GL_CCW);
    if (mode == 1 || mode == 2) {
        const bool glossy = mode == 1 && a.is_glossy;
        const bool lm = mode == 1 && litemap && add_env_avail;
        if (mode == 2) {
            set_plain_state();
            OGL_setcolorINDEX(66, 1.0f);
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        } else {
            set_paint_state();
            OGL_bindtex(250 + 2 * p, 1);
        }
        if (glossy) OGL_setspec(ed ? (lite ? 0.4f : 1.0f) : (r_manual_lighting + g_manual_lighting + b_manual_lighting) * 0.5f);
        if (lm) {
            set_litemap_state();
            OGL_bindtex(250 + 2 * p, 1);
            OGL_bindtex(251 + 2 * p, 2);
            additive_unit2(true);
        }
        if (airframe_kept && p == 0 && mode == 1 && !shape_taking) plot_airframe_kept(p);
        else plot_airframe(p);
        // the editor shows the weapons hung on the hard points
        if (ed)
            for (int w = 0; w < 24; ++w)
                if (have_this_wepn(p, w + 8)) plot_weapon(p, w);
        if (lm) {
            additive_unit2(false);
            set_paint_state();
        }
        if (glossy) OGL_setspec(0.0f);
        if (mode == 2) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
    if ((mode == 0 || mode == 1) && (ed || esys_working())) {
        shape_section(k_section_lights);
        plot_lights(p);
        shape_section(k_section_body);
    }
    if (ed && wire) plot_markers(p);
    if (mode == 1 && !ed) {
        if (p == 0 && set.jato_on) {
            const float thr = std::sqrt(fltmax2(a.jato_thrust, 0.0f));
            shape_section(k_section_moving);
            draw_flame(138, 0, -1, 0.0f, a.jato_Y, a.jato_Z, a.jato_theta, 0.0f, 0.0f, 0.01f * thr, 0.001f * thr, 1.0f);
            shape_section(k_section_body);
        }
        assert(a.num_thrustpoints >= 0 && a.num_thrustpoints <= ACF_ENGN_DIM);  // checked when the file was read
        const int tps = intlim(a.num_thrustpoints, 0, ACF_ENGN_DIM);
        for (int e = 0; e < tps; ++e) {
            if (have_this_part(p, e, 4) && f.POINT_tacrad[e] > 15.0f) plot_disc(p, e);
            if (have_this_part(p, e, 3) && f.ENGN_running[e] &&
                (f.ENGN_burn_rat[e] > 0.0f || a.en_type[e] == EN_TYPE_ROCKET || a.en_type[e] == EN_TYPE_TIP_ROCKET)) {
                shape_section(k_section_moving);
                plot_flames(p, e);
                shape_section(k_section_body);
            }
        }
        if (p == 0) {
            set_plain_state();
            if (scn.vis_math_level > 0) {
                shape_section(k_section_moving);
                plot_forces(p);
                shape_section(k_section_body);
            }
        }
    }
    glFrontFace(GLenum(winding));
}

void draw_flame(int texture, int p, int part, float x, float y, float z, float vertcant, float sidecant,
                float rotation, float length, float radius, float alpha)
{
    OGL_bindtex(texture, 1);
    set_glow_state();
    OGL_setcolorRGBA(1.0f, 1.0f, 1.0f, fltlim(fltrand(0.8f, 1.2f) * alpha, 0.0f, 1.0f), 1);
    const GLboolean cull = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    glPushMatrix();
    glTranslatef(x, y, z);
    glRotatef(-vertcant, -1.0f, 0.0f, 0.0f);
    glRotatef(-sidecant, 0.0f, 1.0f, 0.0f);
    if (p >= 0 && p < DRP_PLN_DIM && part >= 0 && part < ACF_ENGN_DIM &&
        pln[p].en_type[part] == EN_TYPE_TIP_ROCKET) {
        const flit_struct& f = flt[p];
        glRotatef(rotation, 0.0f, 0.0f, 1.0f);
        glRotatef(f.POINT_cone_rad[part] / k_d2r, 0.0f, 1.0f, 0.0f);
        glRotatef((f.POINT_pitch_deg[part] - 90.0f) * pln[p].prop_dir[part], 1.0f, 0.0f, 0.0f);
        const int els = part_els(p, part);
        glTranslatef(pythag(get_el_base_loc(p, part, float(els), 'X'), get_el_base_loc(p, part, float(els), 'Z')), 0.0f,
                     0.0f);
    }
    auto t_of = [](int a) { return a <= 180 ? float(a) / 180.0f : 2.0f - float(a) / 180.0f; };
    glBegin(GL_QUAD_STRIP);
    for (int a = 0; a <= 360; a += 30) {
        const float s = std::sin(float(a) * k_d2r), c = std::cos(float(a) * k_d2r);
        glTexCoord2f(0.1f, t_of(a));
        glVertex3f(radius * s, radius * c, 0.0f);
        glTexCoord2f(0.0f, t_of(a));
        glVertex3f(0.0f, 0.0f, 0.0f);
    }
    glEnd();
    const float zend = fltrand(0.98f, 1.02f) * length;
    glBegin(GL_QUAD_STRIP);
    for (int a = 0; a <= 360; a += 30) {
        const float s = std::sin(float(a) * k_d2r), c = std::cos(float(a) * k_d2r);
        glTexCoord2f(0.1f, t_of(a));
        glVertex3f(radius * s, radius * c, 0.1f);
        glTexCoord2f(1.0f, t_of(a));
        glVertex3f(0.4f * radius * s, 0.4f * radius * c, zend);
    }
    glEnd();
    glPopMatrix();
    if (cull) glEnable(GL_CULL_FACE);
}

void draw_sbrk(int p, int part, int station, float position, int direction, float angle)
{
    if (p < 0 || p >= DRP_PLN_DIM || part < 0 || part >= DRP_PART_DIM || station < 0 || station + 1 >= DRP_STA_DIM) return;
    const int ki = intlim(int(position), 0, 12);
    const float fr = fltlim(position - float(int(position)), 0.0f, 1.0f);
    // the panel's edge runs from point ki towards ki + direction; point 11
    // (a slat) hinges at the leading edge, point 0
    const int k = ki == 11 ? 0 : ki;
    const int k2 = intlim(k + 1, 0, 13), kd = intlim(ki + direction, 0, 13);
    const int els = part_els(p, part);
    const float span = els > 0 ? pln[p].semilen_SEG[part] / float(els) : 0.0f;
    const float(*a0)[3] = a_xyz[p][part][station];
    const float(*a1)[3] = a_xyz[p][part][station + 1];
    float H0[3], H1[3], axis[3], S0[2], S1[2];
    for (int x = 0; x < 3; ++x) {
        H0[x] = (1.0f - fr) * a0[k][x] + fr * a0[k2][x];
        H1[x] = (1.0f - fr) * a1[k][x] + fr * a1[k2][x];
        const float d = (1.0f - fr) * (a1[k][x] - a0[k][x]) + fr * (a1[k2][x] - a0[k2][x]);
        axis[x] = span != 0.0f ? d / span : d;
    }
    for (int x = 0; x < 2; ++x) {
        S0[x] = (1.0f - fr) * st[p][part][station][k][x] + fr * st[p][part][station][k2][x];
        S1[x] = (1.0f - fr) * st[p][part][station + 1][k][x] + fr * st[p][part][station + 1][k2][x];
    }
    mesh_push();
    rotate_about(H0, axis, lat_sign(p, part) * angle);
    mesh_begin(GL_TRIANGLE_STRIP);
    for (int q = 0; q < 3; ++q) {
        const bool hinge = q != 1;
        const int j = hinge ? k : kd;
        mesh_normal(n_xyz[p][part][station][j]);
        OGL_multi_stv(hinge ? S1 : st[p][part][station + 1][j]);
        mesh_vertex(hinge ? H1 : a1[j]);
        OGL_multi_stv(hinge ? S0 : st[p][part][station][j]);
        mesh_vertex(hinge ? H0 : a0[j]);
    }
    mesh_end();
    mesh_pop();
}

void draw_force(float x, float y, float z, float fx, float fy, float fz, int part, int element, char thrust_point)
{
    const float scale = scn.vis_scale;
    if (part >= 0 && part <= 7) {
        if (thrust_point) {
            glPointSize(3.0f);
            OGL_setcolorINDEX(62, 1.0f);
            glBegin(GL_POINTS);
            glVertex3f(x, y, z);
            glEnd();
            glPointSize(1.0f);
        }
        OGL_setcolorINDEX(thrust_point ? 62 : 66, 1.0f);
        glBegin(GL_LINES);
        glVertex3f(x, y, z);
        glVertex3f(x + scale * fx, y + scale * fy, z + scale * fz);
        glEnd();
        return;
    }
    if (part < 8 || part >= DRP_PART_DIM) return;
    const int els = intmax2(pln[0].els[part], 1);
    const float k = 5.0f * scale / float(els);
    glPushMatrix();
    glTranslatef(x, y, z);
    glRotatef(flt[0].alpha_el[part][intlim(element, 0, FLT_ELEM_DIM - 1)][0], -1.0f, 0.0f, 0.0f);
    glBegin(GL_LINES);
    OGL_setcolorINDEX(66, 1.0f);
    glVertex3f(0, 0, 0);
    glVertex3f(0, k * fy, 0);
    OGL_setcolorINDEX(73, 1.0f);
    glVertex3f(0, k * fy, 0);
    glVertex3f(0, k * fy, k * fz);
    OGL_setcolorINDEX(86, 1.0f);
    glVertex3f(0, k * fy, 0);
    glVertex3f(k * fx, k * fy, 0);
    glEnd();
    glPopMatrix();
}

void plot_weapon(int p, int w)
{
    if (p < 0 || p >= DRP_PLN_DIM || w < 0 || w >= 24) return;
    const wepn_struct& wp = wpn[p][w];
    const int slot = w + 8;
    OGL_bindtex(4701 + 24 * p + w, 1);
    GLint winding = GL_CCW;
    glGetIntegerv(GL_FRONT_FACE, &winding);
    glFrontFace(GL_CCW);
    const acft_struct& a = pln[p];
    glPushMatrix();
    if (editor_drawing()) {
        // hung on its hard point, inside the aircraft's frame
        glTranslatef(a.Xwpn_att[w] - wp.Xwpn_att, a.Ywpn_att[w] - wp.Ywpn_att, a.Zwpn_att[w] - wp.Zwpn_att);
    } else {
        glTranslatef(wp.x, wp.y, wp.z);
        glRotatef(-wp.psi, 0.0f, 1.0f, 0.0f);
        glRotatef(-wp.the, -1.0f, 0.0f, 0.0f);
        glRotatef(-wp.phi, 0.0f, 0.0f, 1.0f);
    }
    for (int i = 0; i + 1 < 12; ++i) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int j = 0; j < 18; ++j)
            for (int ii : {i, i + 1}) {
                glNormal3fv(wpn_n_xyz[p][slot][ii][j]);
                OGL_multi_stv(wpn_st[p][slot][ii][j]);
                glVertex3f(a.body_X[slot][ii][j], a.body_Y[slot][ii][j], a.body_Z[slot][ii][j]);
            }
        glEnd();
    }
    for (int fs = 0; fs < 4; ++fs) {
        const float semi = wp.mis_fin_semilen[fs], cr = wp.mis_fin_cr[fs], ct = wp.mis_fin_ct[fs];
        if (!(semi > 0.01f && (cr > 0.01f || ct > 0.01f))) continue;
        const float z = wp.mis_fin_z[fs], sw = wp.mis_fin_sweep[fs] * k_d2r;
        const float tx = semi * std::cos(sw), tz = z + semi * std::sin(sw);
        const float s1 = 0.5137f + float(fs) * 42.0f / 512.0f, s2 = 0.5898f + float(fs) * 42.0f / 512.0f;
        for (int side = 0; side < 2; ++side) {
            const float sx = side == 0 ? -1.0f : 1.0f;
            glPushMatrix();
            glRotatef(side == 0 ? -wp.mis_fin_dihed[fs][0] : wp.mis_fin_dihed[fs][1], 0.0f, 0.0f, 1.0f);
            glBegin(GL_QUADS);
            glNormal3f(0, 1, 0);
            OGL_multi_st(s1, 0.5f); glVertex3f(0, 0, z - 0.25f * cr);
            OGL_multi_st(s1, 0.0f); glVertex3f(sx * tx, 0, tz - 0.25f * ct);
            OGL_multi_st(s2, 0.0f); glVertex3f(sx * tx, 0, tz + 0.75f * ct);
            OGL_multi_st(s2, 0.5f); glVertex3f(0, 0, z + 0.75f * cr);
            glNormal3f(0, -1, 0);
            OGL_multi_st(s2, 0.5f); glVertex3f(0, 0, z + 0.75f * cr);
            OGL_multi_st(s2, 1.0f); glVertex3f(sx * tx, 0, tz + 0.75f * ct);
            OGL_multi_st(s1, 1.0f); glVertex3f(sx * tx, 0, tz - 0.25f * ct);
            OGL_multi_st(s1, 0.5f); glVertex3f(0, 0, z - 0.25f * cr);
            glEnd();
            glPopMatrix();
        }
    }
    glPopMatrix();
    glFrontFace(GLenum(winding));
}

namespace {

// The preview's engines, gear and control surfaces set as it shows them:
// moving with the wave when the editor moves them, else at rest, gear down.
void plane_2D_prepare(bool move, float wave)
{
    acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    for (int part = 0; part < DRP_PART_DIM; ++part) {
        if (!have_this_part(0, part, 3)) continue;
        if (part < ACF_ENGN_DIM) {
            f.vertcant[part] = a.vertcant[part];
            f.sidecant[part] = a.sidecant[part];
            if (move)
                f.tire_prop_rot[part] = fltwrap(f.tire_prop_rot[part] - a.prop_dir[part] * mnw.prd * 90.0f, 0.0f, 360.0f);
        }
        if (part >= 52 && part <= 56) {
            if (a.gear_retract) a.gear_deploy[part] = move ? 0.5f + 0.5f * wave : 1.0f;
            a.gear_def[part] = 0.0f;
        }
    }
    update_def_angles(0);
}

// The preview's view into the screen rectangle, its eye 2 radii from the
// aircraft (f.z set so); the distance.
float plane_2D_view(float x1, float y1, float x2, float y2, bool ed)
{
    const acft_struct& a = pln[0];
    // an empty record still gets a finite camera
    const float R = ed ? fltmax2(1.0f, pythag(a.size_x, a.size_z)) : pythag(a.size_x, a.size_z);
    const float dist = 2.0f * R;
    flt[0].z = -dist;
    const float z_near = ed ? R : fltmax2(0.1f, 0.25f * dist), z_far = ed ? 3.0f * R : fltmax2(10.0f, 4.0f * dist);
    OGL_viewport(3, -1.0f, -1.0f, 1.0f, 1.0f, x1 + mnw.win_x, y1 + mnw.win_y, x2 + mnw.win_x, y2 + mnw.win_y, z_near,
                 z_far, 2.0f * con.zoom_act);
    return dist;
}

// The model-view frame at the aircraft's centre of gravity in its pose (f.x
// and f.y held within the view).
void plane_2D_pose(float dist)
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    f.x = fltlim(f.x, -0.5f * dist, 0.5f * dist);
    f.y = fltlim(f.y, -0.5f * dist, 0.5f * dist);
    glTranslatef(f.x, f.y, f.z);
    glRotatef(-f.psi, 0.0f, 1.0f, 0.0f);
    glRotatef(-f.the, -1.0f, 0.0f, 0.0f);
    glRotatef(-f.phi, 0.0f, 0.0f, 1.0f);
    glTranslatef(0.0f, -a.cgY, -a.cgZ);
}

// The preview's shape as drawn, taken through the feedback mode: points of
// the body axes that hold every pixel it draws in any pose (a light's sprite, which turns to face the eye, by the corners of a
// cube around its sphere). Taken again on request; `ok` false when the
// drawing could not be taken whole or holds what changes by itself.
struct plane_2D_shape_struct {
    bool taken = false, ok = false;
    std::vector<float> xyz;
};
plane_2D_shape_struct plane_2D_shape;

void take_plane_2D_shape(int mode)
{
    plane_2D_shape_struct& sh = plane_2D_shape;
    sh.taken = true;
    sh.ok = false;
    sh.xyz.clear();
    const acft_struct& a = pln[0];
    // the drawing lies within the cube of half side `half` around the body
    // axes' origin, which the feedback maps to the window coordinates 0 to 2
    float half = 4.0f * fltmax2(1.0f, pythag(a.size_x, a.size_z) + std::fabs(a.cgY) + std::fabs(a.cgZ));
    std::vector<float> buf(size_t(1) << 18);
    OGL_view keep;
    OGL_view_get(&keep);
    // every face, also those turned away from this eye: the preview turns
    // them all towards its own in some pose
    const GLboolean cull = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    for (int attempt = 0; attempt < 6 && !sh.ok; ++attempt) {
        sh.xyz.clear();
        glViewport(0, 0, 2, 2);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glScalef(1.0f / half, 1.0f / half, 1.0f / half);
        glFeedbackBuffer(GLsizei(buf.size()), GL_3D, buf.data());
        glRenderMode(GL_FEEDBACK);
        shape_taking = true;
        plot_plane_3D(0, mode);
        shape_taking = false;
        const int n = glRenderMode(GL_RENDER);
        if (n < 0) {
            // more than the buffer holds
            buf.assign(buf.size() * 4, 0.0f);
            continue;
        }
        bool inside = true, moving = false;
        float section = k_section_body;
        // window (0..2, 0..2, depth 0..1) back to the body axes
        auto at = [&](int i, float* p) {
            p[0] = (buf[size_t(i)] - 1.0f) * half;
            p[1] = (buf[size_t(i) + 1] - 1.0f) * half;
            p[2] = (2.0f * buf[size_t(i) + 2] - 1.0f) * half;
            for (int k = 0; k < 3; ++k) inside = inside && std::fabs(p[k]) < 0.99f * half;
        };
        for (int i = 0; i < n;) {
            const int token = int(buf[size_t(i)]);
            int verts = 1;
            if (token == GL_PASS_THROUGH_TOKEN) {
                if (i + 1 < n) section = buf[size_t(i) + 1];
                // drawn at all, though it may leave no polygon in this pose
                if (section == k_section_moving) moving = true;
                i += 2;
                continue;
            }
            if (token == GL_POLYGON_TOKEN) {
                if (i + 1 >= n) break;
                verts = int(buf[size_t(i) + 1]);
                ++i;
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                verts = 2;
            }
            ++i;
            if (verts < 1 || i + 3 * verts > n) break;
            if (section == k_section_lights) {
                // the sprite turns about its middle: the cube around its sphere
                float c[3] = {0, 0, 0}, p[3];
                for (int v = 0; v < verts; ++v) {
                    at(i + 3 * v, p);
                    for (int k = 0; k < 3; ++k) c[k] += p[k] / float(verts);
                }
                float r = 0.0f;
                for (int v = 0; v < verts; ++v) {
                    at(i + 3 * v, p);
                    r = fltmax2(r, pythag(p[0] - c[0], p[1] - c[1], p[2] - c[2]));
                }
                for (int k = 0; k < 8; ++k) {
                    sh.xyz.push_back(c[0] + ((k & 1) ? r : -r));
                    sh.xyz.push_back(c[1] + ((k & 2) ? r : -r));
                    sh.xyz.push_back(c[2] + ((k & 4) ? r : -r));
                }
            } else {
                float p[3];
                for (int v = 0; v < verts; ++v) {
                    at(i + 3 * v, p);
                    sh.xyz.insert(sh.xyz.end(), p, p + 3);
                }
            }
            i += 3 * verts;
        }
        sh.ok = inside && !moving;
        if (moving) break;
        // each point once (the triangles of a strip share theirs): fewer
        // to project in every frame
        if (sh.ok) {
            std::vector<std::array<float, 3>> pts(sh.xyz.size() / 3);
            std::memcpy(pts.data(), sh.xyz.data(), pts.size() * sizeof pts[0]);
            std::sort(pts.begin(), pts.end());
            pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
            sh.xyz.resize(pts.size() * 3);
            std::memcpy(sh.xyz.data(), pts.data(), pts.size() * sizeof pts[0]);
        }
        // a vertex at the cube's side may have been cut: a larger cube
        if (!inside) half *= 8.0f;
    }
    if (cull) glEnable(GL_CULL_FACE);
    OGL_view_set(keep);
}

}  // namespace

bool plot_plane_2D_covers(float x1, float y1, float x2, float y2, bool anew, int px[4])
{
    // the editor's preview moves its controls and gear
    if (editor_drawing()) return false;
    const bool ed = false;
    if (anew || !plane_2D_shape.taken) {
        plane_2D_prepare(false, 0.0f);
        take_plane_2D_shape(1);
    }
    if (!plane_2D_shape.ok) return false;
    OGL_view keep, v;
    OGL_view_get(&keep);
    flit_struct& f = flt[0];
    const float fx = f.x, fy = f.y, fz = f.z;
    plane_2D_pose(plane_2D_view(x1, y1, x2, y2, ed));
    OGL_view_get(&v);
    f.x = fx, f.y = fy, f.z = fz;
    OGL_view_set(keep);
    // model-view then projection, as one matrix (column-major)
    float m[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += v.projection[4 * k + r] * v.modelview[4 * c + k];
            m[4 * c + r] = sum;
        }
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    const std::vector<float>& xyz = plane_2D_shape.xyz;
    for (size_t i = 0; i + 2 < xyz.size(); i += 3) {
        const float x = xyz[i], y = xyz[i + 1], z = xyz[i + 2];
        const float w = m[3] * x + m[7] * y + m[11] * z + m[15];
        // a point at or behind the eye: no bound
        if (!(w > 1e-6f)) return false;
        const float cx = (m[0] * x + m[4] * y + m[8] * z + m[12]) / w;
        const float cy = (m[1] * x + m[5] * y + m[9] * z + m[13]) / w;
        lo[0] = std::min(lo[0], cx);
        hi[0] = std::max(hi[0], cx);
        lo[1] = std::min(lo[1], cy);
        hi[1] = std::max(hi[1], cy);
    }
    if (lo[0] > hi[0]) {
        px[0] = px[1] = px[2] = px[3] = 0;
        return true;
    }
    // to window pixels, with two around for the rasteriser's rounding (the
    // box clips them: beyond twice the view's width is far enough)
    for (int k = 0; k < 2; ++k) {
        lo[k] = fltlim(lo[k], -5.0f, 5.0f);
        hi[k] = fltlim(hi[k], -5.0f, 5.0f);
    }
    const float sx = 0.5f * float(v.viewport[2]), sy = 0.5f * float(v.viewport[3]);
    const int X1 = int(std::floor(float(v.viewport[0]) + (lo[0] + 1.0f) * sx)) - 2;
    const int X2 = int(std::ceil(float(v.viewport[0]) + (hi[0] + 1.0f) * sx)) + 2;
    const int Y1 = int(std::floor(float(v.viewport[1]) + (lo[1] + 1.0f) * sy)) - 2;
    const int Y2 = int(std::ceil(float(v.viewport[1]) + (hi[1] + 1.0f) * sy)) + 2;
    px[0] = X1;
    px[1] = Y1;
    px[2] = X2 - X1;
    px[3] = Y2 - Y1;
    return true;
}

void plot_plane_2D(float x1, float y1, float x2, float y2)
{
    flit_struct& f = flt[0];
    // the editor animates its controls, gear and propellers on request and
    // shows the wire frame and the night lighting
    const bool ed = editor_drawing();
    int move = 0, wire = 0, lite = 0;
    if (ed) editor_view_flags(&move, &wire, &lite);
    const float bright = lite && !wire ? 0.4f : 1.0f;
    const float wave = std::sin(mnw.elapsed_time);
    if (ed && move) MACIBM_picture_moves();
    if (ed) {
        const float c = move ? wave : 0.0f;
        f.FC_roll = f.FC_hdng = f.FC_ptch = c;
        f.flaprat = f.swdi = move ? 0.5f + 0.5f * wave : 0.0f;
    }
    plane_2D_prepare(ed && move, wave);
    const float dist = plane_2D_view(x1, y1, x2, y2, ed);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    const float amb[4] = {0.3f * bright, 0.3f * bright, 0.3f * bright, 1.0f};
    const float dif[4] = {0.4f * bright, 0.4f * bright, 0.4f * bright, 1.0f}, pos[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glFogfv(GL_FOG_COLOR, black);
    glFogf(GL_FOG_START, 10.0f);
    glFogf(GL_FOG_END, 100000.0f);
    OGL_scissors(x1, y1, x2 - x1, y2 - y1);
    glPushMatrix();
    plane_2D_pose(dist);
    // the simulator's preview, the same from frame to frame, is kept drawn
    airframe_kept = !ed;
    plot_plane_3D(0, ed && wire ? 2 : 1);
    airframe_kept = false;
    glPopMatrix();
    OGL_scissors_end();
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}
