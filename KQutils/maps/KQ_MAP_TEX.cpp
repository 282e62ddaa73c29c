// Land use of the loaded region: the flight model's questions, the land-use textures and the terrain grid.
#include "KQ_MAP_TEX.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "KQ_BITMAP.h"
#include "KQ_FILE.h"
#include "KQ_FILE_nav.h"
#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_VIEW_CONE.h"
#include "Kq_MNW.h"

#ifndef GL_TEXTURE0_ARB
#define GL_TEXTURE0_ARB 0x84C0
#endif
#ifndef GL_TEXTURE1_ARB
#define GL_TEXTURE1_ARB 0x84C1
#endif

bool landuse_is_water(int32_t code) { return code == 14 || code == 15; }

bool poly_is_wet(int i, int j)
{
    const int p = mnw.planet == 1 ? 1 : 0;
    // the cell's far corners must lie on the grid too
    if (i < 0 || j < 0 || i >= regn_imax[p] || j >= regn_jmax[p]) return false;
    return landuse_is_water(landuse[i][j]) || landuse_is_water(landuse[i][j + 1]) ||
           landuse_is_water(landuse[i + 1][j + 1]) || landuse_is_water(landuse[i + 1][j]);
}

// ================================================================ textures and borders

int land_tex_dx = 0, land_tex_dy = 0;
int alph_tex_semi_dx = 0, alph_tex_semi_dy = 0;

// The simulator's scene reads the texture scatter files (what it scatters over
// each land-use texture); the companion programs load textures without them.
__attribute__((weak)) void grab_tex_specs(char* path, int t)
{
    (void)path;
    (void)t;
}

namespace {

constexpr int path_len = MNW_STR_LEN;            // every texture path: 500 characters
constexpr char world_box[] = "-90+90 -180+180";  // the box of a set's whole-world folder
constexpr int box_len = 15;
constexpr int piece_max = 512;                   // largest mask piece side
unsigned char piece_buf[piece_max * piece_max * 2];  // one piece and room for its mipmaps

// The region's last node indices on the current planet, within the grids.
int last_i() { return intlim(regn_imax[mnw.planet == 1 ? 1 : 0], 0, REGN_I_DIM - 1); }
int last_j() { return intlim(regn_jmax[mnw.planet == 1 ? 1 : 0], 0, REGN_J_DIM - 1); }

// Bounded copy of a zero-terminated text into a path of path_len.
void copy_path(char* to, const char* from)
{
    std::snprintf(to, path_len, "%s", from);
}

bool is_sign(char c) { return c == '+' || c == '-'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The signed whole number of the sign at s[0] and the n digits after it.
int box_number(const char* s, int n)
{
    int v = 0;
    for (int k = 1; k <= n; ++k) v = v * 10 + (s[k] - '0');
    return s[0] == '+' ? v : -v;
}

// Reads the 15-character box at the start of r ("-90+90 -180+180": south and
// north latitude, a blank, west and east longitude) followed by a folder
// separator; false when r does not have that form.
bool read_box(const char* r, int* lat_lo, int* lat_hi, int* lon_lo, int* lon_hi)
{
    for (int k = 0; k < box_len; ++k)
        if (r[k] == 0) return false;
    const bool form = is_sign(r[0]) && is_digit(r[1]) && is_digit(r[2]) && is_sign(r[3]) && is_digit(r[4]) &&
                      is_digit(r[5]) && r[6] == ' ' && is_sign(r[7]) && is_digit(r[8]) && is_digit(r[9]) &&
                      is_digit(r[10]) && is_sign(r[11]) && is_digit(r[12]) && is_digit(r[13]) && is_digit(r[14]);
    if (!form) return false;
    if (r[box_len] != '/' && r[box_len] != ':' && r[box_len] != '\\') return false;
    *lat_lo = box_number(r, 2);
    *lat_hi = box_number(r + 3, 2);
    *lon_lo = box_number(r + 7, 3);
    *lon_hi = box_number(r + 11, 3);
    return true;
}

bool in_range_tex(int t) { return t >= 0 && t < CON_LAND_TEX_DIM; }

}  // namespace

void get_tex_paths(int t, char* p0, char* p1, char* p2, char* p3, char* p4, float lat, float lon)
{
    if (!in_range_tex(t)) return;
    // A: the texture's path up to its set's whole-world box; B the whole path
    char A[path_len], B[path_len];
    copy_path(B, con.tex_path[t]);
    copy_path(A, B);
    if (char* box = std::strstr(A, world_box)) *box = 0;
    const size_t a_len = std::strlen(A);

    // the entries of the terrain folder, compared in the listing's separators
    char keep_wrk[sizeof wrk_path];
    std::memcpy(keep_wrk, wrk_path, sizeof keep_wrk);
    if (std::snprintf(wrk_path, sizeof wrk_path, "%sterrain:", bmp_path) >= int(sizeof wrk_path)) {
        std::memcpy(wrk_path, keep_wrk, sizeof keep_wrk);
        return;
    }
    char A_plat[path_len], bmp_plat[path_len];
    copy_path(A_plat, A);
    set_dir_chars(A_plat);
    copy_path(bmp_plat, bmp_path);
    set_dir_chars(bmp_plat);
    const size_t bmp_len = std::strlen(bmp_plat);
    const int32_t count = GetDirItems(0);
    std::memcpy(wrk_path, keep_wrk, sizeof keep_wrk);

    float best = 999.0f * 999.0f;
    for (int32_t k = 0; k < count && k < FILE_DIR_DIM; ++k) {
        if (!g_is_folder[k]) continue;
        const char* entry = g_path[k];
        if (std::strncmp(entry, bmp_plat, bmp_len) != 0) continue;
        const char* rel = entry + bmp_len;
        if (std::strncmp(rel, A_plat, a_len) != 0) continue;
        const char* R = rel + a_len;
        int lat_lo, lat_hi, lon_lo, lon_hi;
        if (!read_box(R, &lat_lo, &lat_hi, &lon_lo, &lon_hi)) continue;
        if (!(float(lat_lo) <= lat && lat <= float(lat_hi) && float(lon_lo) <= lon && lon <= float(lon_hi))) continue;
        const float area = float(lon_hi - lon_lo) * float(lat_hi - lat_lo);
        if (!(area < best)) continue;
        // the box and its separator take the place of the whole-world box and
        // the separator after it; the file name stays
        char out[path_len];
        const char* file = B + a_len;
        if (std::strlen(file) >= size_t(box_len + 1)) file += box_len + 1;
        else file = "";
        // a path that would not fit with its mask suffix is no candidate
        if (std::snprintf(out, sizeof out, "%s%.*s:%s", A, box_len, R, file) >= path_len - 3) continue;
        best = area;
        copy_path(p0, out);
        const char* suffix[4] = {"_C1", "_C2", "_C3", "_C4"};
        char* mask_out[4] = {p1, p2, p3, p4};
        for (int c = 0; c < 4; ++c)
            if (std::snprintf(mask_out[c], path_len, "%s%s", out, suffix[c]) >= path_len) mask_out[c][0] = 0;
    }
}

int which_border_index(int a, int b, int c, int d, int e)
{
    const int mask = (a == e ? 1 : 0) | (b == e ? 2 : 0) | (c == e ? 4 : 0) | (d == e ? 8 : 0);
    // by the corners holding e: bit 1 a, 2 b, 4 c, 8 d
    static const int pattern[16] = {
        0,   // none
        7,   // a
        8,   // b
        2,   // a b
        5,   // c
        14,  // a c
        3,   // b c
        10,  // a b c
        6,   // d
        1,   // a d
        13,  // b d
        9,   // a b d
        4,   // c d
        12,  // a c d
        11,  // b c d
        0,   // all
    };
    if (mask == 0) {
        MACIBM_alert(0, "Trying to do a border on a poly that does not have that texture!", "", "", "", 16);
        return 0;
    }
    if (mask == 15) {
        MACIBM_alert(0, "Trying to do a border on a poly that has that texture for every node!", "", "", "", 16);
        return 0;
    }
    return pattern[mask];
}

void make_border_texture(int id, int col0, int row0)
{
    if (alph_tex_semi_dx < 1 || alph_tex_semi_dx > piece_max || alph_tex_semi_dy < 1 || alph_tex_semi_dy > piece_max) {
        MACIBM_alert(0, "Border-Mask texture size wrong!", "", "", "", 16);
        return;
    }
    const int side = alph_tex_semi_dx;
    const int row_px = 2 * side;
    // the piece must lie inside the bitmap of 2 side columns read before
    if (col0 < 0 || row0 < 0 || col0 + side > row_px ||
        size_t(row0 + side) * size_t(row_px) * 4 > size_t(scratch_array_dim)) {
        MACIBM_alert(0, "Border-Mask texture size wrong!", "", "", "", 16);
        return;
    }
    for (int r = 0; r < side; ++r)
        for (int q = 0; q < side; ++q)
            piece_buf[r * side + q] = scratch_array[(size_t(row0 + r) * size_t(row_px) + size_t(col0 + q)) * 4 + 3];
    OGL_load_tex("land-use border", id, 0, GL_ALPHA, side, side, piece_buf);
    OGL_mini_me("land-use border", id, BMP_BRIGHT_MIPMAP, GL_ALPHA, side, side, piece_buf);
}

bool is_land_bridge(int i, int j, int pattern)
{
    if (pattern != 13 && pattern != 14) return false;
    if (i < 0 || j < 0 || i >= REGN_I_DIM || j >= REGN_J_DIM) return false;
    const int body = ter_body_id[i][j];
    if (pattern == 13 && (body == 2 || body == 6)) return true;
    if (pattern == 14 && (body == 1 || body == 5)) return true;
    if (body != 0 && body != 4) return false;
    const int im = last_i(), jm = last_j();
    float wet = 0.0f;
    for (int x = intmax2(i - 1, 0); x <= intmin2(i + 1, im); ++x)
        for (int y = intmax2(j - 1, 0); y <= intmin2(j + 1, jm); ++y)
            if (landuse_is_water(landuse[x][y])) wet += 1.0f / 9.0f;
    return wet > 0.5f;
}

namespace {

// Reads one mask bitmap in grey-alpha mode as texture id and cuts its pieces:
// _C1 to _C3 (count 4) square, split into quadrants; _C4 (count 2) twice as
// wide as high, split into a left and a right square. A bitmap that cannot
// be read leaves its 16 x 16 stand-by picture, cut into 8 x 8 pieces.
void read_mask(const char* path, int id, bool two_squares)
{
    int dx = 0, dy = 0;
    const int found = OGL_texbmp(BMP_MAKE_TEXTURE, id, BMP_BRIGHT_LINEAR, path, &dx, &dy);
    if (found) {
        const bool shape_ok = two_squares ? dx == 2 * dy : dx == dy;
        if (!shape_ok || dx < 2) {
            MACIBM_alert(0, "Border-Mask texture size wrong!", path, "", "", 16);
            return;
        }
    }
    alph_tex_semi_dx = dx / 2;
    if (two_squares && found) {
        alph_tex_semi_dy = dy;
        const int hy = alph_tex_semi_dy;
        make_border_texture(id, 0, 0);
        make_border_texture(id + 1, hy, 0);
        return;
    }
    alph_tex_semi_dy = dy / 2;
    const int h = alph_tex_semi_dx, hy = alph_tex_semi_dy;
    if (two_squares) {
        // the stand-by picture is square: its two lower quadrants
        make_border_texture(id, 0, 0);
        make_border_texture(id + 1, hy, 0);
        return;
    }
    make_border_texture(id, 0, 0);
    make_border_texture(id + 1, 0, h);
    make_border_texture(id + 2, hy, h);
    make_border_texture(id + 3, hy, 0);
}

int o_tres = -99;  // the texture resolution of the previous call

// Loads texture t from the variant path p0 with its masks.
void load_land_texture(int t, const char* p0, const char* p1, const char* p2, const char* p3, const char* p4)
{
    char spec[path_len + 8];
    if (std::snprintf(spec, sizeof spec, "%s%s.txt", bmp_path, p0) < int(sizeof spec)) grab_tex_specs(spec, t);
    if (!OGL_texbmp(BMP_MAKE_TEXTURE, t, BMP_RGB_MIPMAP, p0, &land_tex_dx, &land_tex_dy) || land_tex_dy < 1) {
        MACIBM_alert(0, "Could not open land-use texture!", p0, "", "", 16);
        return;
    }
    con.tex_tiles[t] = float(land_tex_dx) / float(land_tex_dy);
    const int m = BORD_MASK_BASE + 14 * t;
    read_mask(p1, m, false);
    read_mask(p2, m + 4, false);
    read_mask(p3, m + 8, false);
    read_mask(p4, m + 12, true);
}

}  // namespace

void prep_border_texes()
{
    const int im = last_i(), jm = last_j();

    // 1. normals and cell codes; which textures the region uses
    bool used[CON_LAND_TEX_DIM] = {};
    for (int i = 0; i <= im; ++i) {
        for (int j = 0; j <= jm; ++j) {
            const int i2 = intmin2(i + 1, im), j2 = intmin2(j + 1, jm);
            float u[3], v[3];
            for (int c = 0; c < 3; ++c) {
                u[c] = planexyz[i2][j][c] - planexyz[i][j][c];
                v[c] = planexyz[i][j2][c] - planexyz[i][j][c];
            }
            u[1] *= 4.0f;
            v[1] *= 4.0f;
            find_normal_vects(u, v, planenrml[i][j]);
            const int t = landuse_to_tex(landuse[i][j]);
            PLOT_planetex[i][j] = t;
            if (t >= 0 && t < CON_LAND_TEX_DIM) used[t] = true;
        }
    }

    // 2. resolution change
    const bool tres_changed = mnw.tres != o_tres;
    o_tres = mnw.tres;

    // 3. the textures in use, each from its best variant folder
    const int num = intlim(con.num_land_texes, 0, CON_LAND_TEX_DIM);
    bool loaded = false;
    for (int t = 0; t < num; ++t) {
        if (!used[t]) continue;
        char p0[path_len] = "", p1[path_len] = "", p2[path_len] = "", p3[path_len] = "", p4[path_len] = "";
        get_tex_paths(t, p0, p1, p2, p3, p4, flt[0].lat, flt[0].lon);
        const bool path_changed = std::strncmp(p0, con.tex_path_INRAM[t], path_len) != 0;
        if (path_changed) copy_path(con.tex_path_INRAM[t], p0);
        if (ram.vram[t] != 0 && !tres_changed && !path_changed) continue;
        if (con.tex_is_water[t]) {
            con.tex_tiles[t] = 1.0f;
            continue;
        }
        load_land_texture(t, p0, p1, p2, p3, p4);
        loaded = true;
    }

    // 4. the progress line, when sets were read: the world editor calls
    // this every frame and would otherwise draw the progress box each time
    if (loaded) MACIBM_showinit("Loading texture sets.");

    // 5. border layers of the cells whose corners differ
    for (int i = 0; i < im; ++i) {
        for (int j = 0; j < jm; ++j) {
            const int A = landuse_to_tex(landuse[i][j]), B = landuse_to_tex(landuse[i][j + 1]);
            const int C = landuse_to_tex(landuse[i + 1][j + 1]), D = landuse_to_tex(landuse[i + 1][j]);
            if (A == B && A == C && A == D) continue;
            if (landuse[i][j] >= 97 || landuse[i][j + 1] >= 97 || landuse[i + 1][j + 1] >= 97 || landuse[i + 1][j] >= 97)
                continue;
            int32_t* bp = BORD_planetex[i][j];
            int32_t* ba = BORD_alphatex[i][j];
            PLOT_planetex[i][j] = BORD_MIXED;
            for (int k = 0; k < BORD_LAYER_DIM; ++k) bp[k] = ba[k] = BORD_EMPTY;

            // the distinct textures in ascending order; the lowest is the base
            int m[4] = {BORD_EMPTY, BORD_EMPTY, BORD_EMPTY, BORD_EMPTY};
            int n = 0;
            for (int v : {A, B, C, D}) {
                bool seen = false;
                for (int k = 0; k < n; ++k) seen = seen || m[k] == v;
                if (!seen) m[n++] = v;
            }
            for (int x = 1; x < n; ++x)
                for (int y = x; y > 0 && m[y - 1] > m[y]; --y) std::swap(m[y - 1], m[y]);
            int p[4] = {0, 0, 0, 0};
            for (int k = 1; k <= 3; ++k)
                if (m[k] < BORD_EMPTY) p[k] = which_border_index(A, B, C, D, m[k]);

            // a diagonal pair that does not join across the cell: two corners
            if ((p[1] == 13 || p[1] == 14) && !is_land_bridge(i, j, p[1])) {
                const bool bd = p[1] == 13;
                m[3] = m[2];
                p[3] = p[2];
                m[2] = m[1];
                p[2] = bd ? 6 : 5;
                p[1] = bd ? 8 : 7;
            }
            if ((p[2] == 13 || p[2] == 14) && !is_land_bridge(i, j, p[2])) {
                const bool bd = p[2] == 13;
                m[3] = m[2];
                p[3] = bd ? 6 : 5;
                p[2] = bd ? 8 : 7;
            }
            // a base on one diagonal of a body that joins across it
            const int body = ter_body_id[i][j];
            if (m[0] == A && m[0] == C && m[0] != B && m[0] != D && body != 0 && body != 1 && body != 5) p[1] = 13;
            if (m[0] == B && m[0] == D && m[0] != A && m[0] != C && body != 0 && body != 2 && body != 6) p[1] = 14;

            bp[0] = ba[0] = m[0];
            for (int k = 1; k <= 3; ++k) {
                if (m[k] >= BORD_EMPTY || !in_range_tex(m[k]) || con.tex_is_water[m[k]]) continue;
                if (p[k] < 1 || p[k] > 14) continue;
                ba[k] = BORD_MASK_BASE - 1 + 14 * m[k] + p[k];
                bp[k] = m[k];
            }
            for (int32_t* layers : {bp, ba}) {
                if (layers[1] == BORD_EMPTY) {
                    layers[1] = layers[2];
                    layers[2] = layers[3];
                    layers[3] = BORD_EMPTY;
                }
                if (layers[2] == BORD_EMPTY) {
                    layers[2] = layers[3];
                    layers[3] = BORD_EMPTY;
                }
            }
            if (bp[1] == BORD_EMPTY) PLOT_planetex[i][j] = m[0];

            const float st[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            std::memcpy(planest[i][j], st, sizeof st);
        }
    }
}

// ================================================================ terrain drawing

int   map_dimensions = 3;
float wave_dx = 0.0f, wave_dz = 0.0f;
float sinwindpsi_ppm = 0.0f, coswindpsi_ppm = 0.0f;
float phase = 0.0f;
float st_lo[2] = {0.0f, 0.0f}, st_hi[2] = {0.0f, 0.0f};

namespace {

constexpr int sea_frame_tex = 169;  // the first of the sixteen sea frames

void send_vertex(const float* node)
{
    if (map_dimensions == 2) glVertex2fv(node);
    else glVertex3fv(node);
}

}  // namespace

void ret_water_st(float u, float v, float st[2])
{
    const float p = 5.0f * u - wave_dx;
    const float q = -5.0f * v - wave_dz;
    st[0] = p * coswindpsi_ppm - q * sinwindpsi_ppm;
    st[1] = p * sinwindpsi_ppm + q * coswindpsi_ppm;
}

void ret_water_land_color_state(int water, char blend, int units, int fog, int depth_test, int depth_write)
{
    if (water && (map_dimensions == 2 || map_dimensions == 3)) {
        OGL_setstate(fog, units, 3, 5, 7, depth_test, depth_write);
        if (map_dimensions == 2) OGL_setcolorRGBA(45.0f / 255.0f, 65.0f / 255.0f, 75.0f / 255.0f, 1.0f, 1);
        else OGL_setcolorRGBA(con.rgb_water[0], con.rgb_water[1], con.rgb_water[2], 1.0f, 1);
        return;
    }
    OGL_setstate(fog, units, 4, 5, blend ? 8 : 7, depth_test, depth_write);
    OGL_setcolorRGBA(1.0f, 1.0f, 1.0f, 1.0f, 1);
}

namespace {

// The texture coordinates of a strip pair whose lower node is node, into
// st_lo and st_hi: the water's from the positions, else s along the strip.
void strip_st(const float* node, float s, int water)
{
    if (water) {
        ret_water_st(node[0], node[map_dimensions - 1], st_lo);
        ret_water_st(node[3], node[map_dimensions + 2], st_hi);
    } else {
        st_lo[0] = s;
        st_lo[1] = 0.0f;
        st_hi[0] = s;
        st_hi[1] = 1.0f;
    }
}

// The corners of the cell whose corner a is node: a, b, c, d.
void cell_corners(float* node, float* normal, float* nd[4], float* nr[4])
{
    constexpr int row = REGN_J_DIM * 3;  // one step in i
    nd[0] = node;
    nd[1] = node + 3;
    nd[2] = node + row + 3;
    nd[3] = node + row;
    nr[0] = normal;
    nr[1] = normal + 3;
    nr[2] = normal + row + 3;
    nr[3] = normal + row;
}

// the two triangles (b, d, a) and (b, c, d), as corner indices
constexpr int tri_order[6] = {1, 3, 0, 1, 2, 3};

}  // namespace

void terrain_multi_poly_2d_3d(float* node, float* normal, float st_base[8], float st_mask[8])
{
    if (!arb::glMultiTexCoord2fvARB) return;
    float *nd[4], *nr[4];
    cell_corners(node, normal, nd, nr);
    glBegin(GL_TRIANGLES);
    for (int k : tri_order) {
        glNormal3fv(nr[k]);
        arb::glMultiTexCoord2fvARB(GL_TEXTURE0_ARB, st_base + 2 * k);
        arb::glMultiTexCoord2fvARB(GL_TEXTURE1_ARB, st_mask + 2 * k);
        send_vertex(nd[k]);
    }
    glEnd();
}

namespace {

// The grid's vertices gathered for client-side arrays, in runs of one
// primitive each, and drawn as one list of triangles: a pass draws the same
// triangles in the same order as vertex-by-vertex calls would, at a small
// part of the calls. What is gathered between flushes shares one texture
// and state.
struct grid_vertex {
    float xyz[3];
    float nrm[3];
    float st[2];
    float st_mask[2];
};
struct grid_run {
    GLenum mode;
    int    first, count;
};
constexpr int k_grid_verts = 65536, k_grid_runs = 16384;
grid_vertex g_verts[k_grid_verts];
grid_run    g_runs[k_grid_runs];
GLuint      g_index[3 * k_grid_verts];  // a run of c vertices gives at most 3 c
int         g_nverts = 0, g_nruns = 0;

// Whether n more vertices in as many runs fit before the next flush.
bool grid_room(int n) { return g_nverts + n <= k_grid_verts && g_nruns + n <= k_grid_runs; }

// A new run of the mode; independent triangles join the run before them.
void grid_begin(GLenum mode)
{
    if (mode == GL_TRIANGLES && g_nruns > 0 && g_runs[g_nruns - 1].mode == GL_TRIANGLES) return;
    g_runs[g_nruns++] = {mode, g_nverts, 0};
}

void grid_vertex_add(const float* node, const float* normal, const float* st, const float* st_mask)
{
    grid_vertex& v = g_verts[g_nverts++];
    std::memcpy(v.xyz, node, sizeof v.xyz);
    std::memcpy(v.nrm, normal, sizeof v.nrm);
    v.st[0] = st[0];
    v.st[1] = st[1];
    if (st_mask) {
        v.st_mask[0] = st_mask[0];
        v.st_mask[1] = st_mask[1];
    }
    ++g_runs[g_nruns - 1].count;
}

// Draws what was gathered (the mask coordinates on the second unit when
// masked) and leaves the current normal and texture coordinates at the
// last vertex's, as the vertex-by-vertex calls did.
void grid_flush(bool masked)
{
    if (g_nverts == 0) {
        g_nruns = 0;
        return;
    }
    const GLsizei stride = sizeof(grid_vertex);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(map_dimensions == 2 ? 2 : 3, GL_FLOAT, stride, g_verts[0].xyz);
    glNormalPointer(GL_FLOAT, stride, g_verts[0].nrm);
    glTexCoordPointer(2, GL_FLOAT, stride, g_verts[0].st);
    if (masked) {
        arb::glClientActiveTextureARB(GL_TEXTURE1_ARB);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, stride, g_verts[0].st_mask);
        arb::glClientActiveTextureARB(GL_TEXTURE0_ARB);
    }
    // one draw of independent triangles: a strip's triangle k is (k, k+1,
    // k+2), every odd one turned to (k+1, k, k+2), as the renderer takes
    // strips apart, so the triangles and their order stay those of the runs
    int n = 0;
    for (int r = 0; r < g_nruns; ++r) {
        const int f = g_runs[r].first, c = g_runs[r].count;
        if (g_runs[r].mode == GL_TRIANGLES) {
            for (int k = 0; k + 2 < c; k += 3) {
                g_index[n++] = GLuint(f + k);
                g_index[n++] = GLuint(f + k + 1);
                g_index[n++] = GLuint(f + k + 2);
            }
            continue;
        }
        for (int k = 0; k + 2 < c; ++k) {
            const int odd = k & 1;
            g_index[n++] = GLuint(f + k + odd);
            g_index[n++] = GLuint(f + k + 1 - odd);
            g_index[n++] = GLuint(f + k + 2);
        }
    }
    if (n > 0) glDrawElements(GL_TRIANGLES, n, GL_UNSIGNED_INT, g_index);
    if (masked) {
        arb::glClientActiveTextureARB(GL_TEXTURE1_ARB);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        arb::glClientActiveTextureARB(GL_TEXTURE0_ARB);
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    const grid_vertex& last = g_verts[g_nverts - 1];
    glNormal3fv(last.nrm);
    if (masked) {
        arb::glMultiTexCoord2fvARB(GL_TEXTURE0_ARB, last.st);
        arb::glMultiTexCoord2fvARB(GL_TEXTURE1_ARB, last.st_mask);
    } else {
        glTexCoord2fv(last.st);
    }
    g_nverts = g_nruns = 0;
}

// One vertex pair of a triangle strip, gathered: node (i, j), then node
// (i, j + 1) which follows it in memory, each with its normal; st_lo and
// st_hi keep their texture coordinates.
void grid_strip(const float* node, const float* normal, float s, int water)
{
    strip_st(node, s, water);
    grid_vertex_add(node, normal, st_lo, nullptr);
    grid_vertex_add(node + 3, normal + 3, st_hi, nullptr);
}

// Cell (node (i, j) its corner a) as the triangles (b, d, a) and (b, c, d),
// gathered: st the (s, t) of a, b, c, d; with st_mask, the mask's on the
// second unit as terrain_multi_poly_2d_3d sends them.
void grid_cell(float* node, float* normal, const float st[8], const float* st_mask)
{
    float *nd[4], *nr[4];
    cell_corners(node, normal, nd, nr);
    grid_begin(GL_TRIANGLES);
    for (int k : tri_order) grid_vertex_add(nd[k], nr[k], st + 2 * k, st_mask ? st_mask + 2 * k : nullptr);
}

// A border layer of one cell, gathered to be drawn with the others of its
// pair of textures.
struct border_cell {
    int layer, tex, mask, i, j;
};
std::vector<border_cell> g_border;

// The base coordinates of a border layer of land texture tex (its tiles
// across a cell).
void border_st(int tex, float st[8])
{
    const float tiles = con.tex_tiles[tex] >= 1.0f && std::isfinite(con.tex_tiles[tex]) ? con.tex_tiles[tex] : 1.0f;
    const float w = 1.0f / tiles;
    const float v[8] = {0, 0, 0, 1, w, 1, w, 0};
    std::memcpy(st, v, sizeof v);
}

// Only the cells whose base is water (the map's moving part) are drawn.
bool g_sea_only = false;

// Whether cell (i, j) is drawn on base texture t's turn, mixed cells by
// their base layer.
bool cell_base_is(int i, int j, int t)
{
    const int code = PLOT_planetex[i][j];
    return code == t || (code >= BORD_MIXED && BORD_planetex[i][j][0] == t);
}

bool water_base(int i, int j)
{
    const int code = PLOT_planetex[i][j];
    const int base = code >= BORD_MIXED ? BORD_planetex[i][j][0] : code;
    return in_range_tex(base) && con.tex_is_water[base];
}

// The part of the region's grid a drawing covers: nodes i1..i2, j1..j2.
struct grid_window {
    int i1, j1, i2, j2;
};

// The state codes of a drawing's layers: its fog, and its depth tests for
// the land and for the water.
struct grid_codes {
    int fog, dep_t, dep_w;
};

// 2-4. the sea's drift this frame, and the waves' direction in texture
// units a metre (scene: the 3-D scene's scale, else the map's); answers the
// texture units a metre, 0 where there is no scale. A wave setting that is
// not a number leaves the sea still.
float grid_sea_drift(bool scene)
{
    float wave_dir = float(atm.wave_dir), wave_speed = atm.wave_speed;
    if (!std::isfinite(wave_speed)) wave_speed = 0.0f;
    const float psi = wave_dir * con.degtorad;
    const float vx = -std::sin(psi) * wave_speed, vz = std::cos(psi) * wave_speed;
    const int pl = mnw.planet == 1 ? 1 : 0;
    float k = 0.0f;
    if (scene) {
        k = float(file_jmax[pl]) / (60.0f * con.nmtomtrs);
    } else {
        const float span = mnw.map_bound_y2 - mnw.map_bound_y1;
        k = (span != 0.0f && mnw.map_zoom != 0.0f) ? (float(file_jmax[pl]) / span) / mnw.map_zoom : 0.0f;
    }
    if (!std::isfinite(k)) k = 0.0f;
    const float nx = fltwrap(wave_dx + vx * mnw.prd, -1000.0f, 1000.0f);
    const float nz = fltwrap(wave_dz + vz * mnw.prd, -1000.0f, 1000.0f);
    if (std::isfinite(nx) && std::isfinite(nz)) {
        wave_dx = fltlim(nx, -1000.0f, 1000.0f);
        wave_dz = fltlim(nz, -1000.0f, 1000.0f);
    }
    sinwindpsi_ppm = std::sin(psi) * k;
    coswindpsi_ppm = std::cos(psi) * k;
    return k;
}

// 5. culling against the view cone widened by cone_buf (none below 0),
// always on the scene's node positions (k: texture units a metre); answers
// whether the cells are culled, ter_inrange holding the visible ones
bool grid_cull(const grid_window& g, float cone_buf, float k)
{
    const bool cull = cone_buf >= 0.0f;
    if (cull && k > 0.0f) {
        const float h = 0.5f / k;
        set_cone(cone_buf);
        for (int i = g.i1; i <= g.i2; ++i)
            for (int j = g.j1; j <= g.j2; ++j)
                ter_inrange[i][j] = char(in_cone(planexyz[i][j][0] + h, planexyz[i][j][2] - h));
    }
    return cull;
}

bool grid_visible(bool cull, int i, int j) { return !cull || ter_inrange[i][j] != 0; }

// Pass A for land-use texture t: its cells in strips along i, the cells
// about (ic, jc) one by one
void grid_land_texture(float xyz[][REGN_J_DIM][3], const grid_window& g, int ic, int jc, bool cull,
                       const grid_codes& c, int t)
{
    const int water = con.tex_is_water[t] ? 1 : 0;
    if (ram.vram[t] <= 0 && !water) return;
    if (g_sea_only && !water) return;
    const float tiles = con.tex_tiles[t] >= 1.0f && std::isfinite(con.tex_tiles[t]) ? con.tex_tiles[t] : 1.0f;
    const int n = int(tiles);
    const float w = 1.0f / tiles;
    ret_water_land_color_state(water, 0, 1, c.fog, c.dep_t, c.dep_w);
    if (!water) {
        OGL_bindtex(t, 1);
    } else {
        phase = fltwrap(phase + mnw.prd * 0.5f, 0.0f, 1.0f);
        if (!(phase >= 0.0f && phase <= 1.0f)) phase = 0.0f;
        OGL_bindtex(sea_frame_tex + intround(phase * 15.0f), 1);
    }
    for (int j = g.j1; j < g.j2; ++j) {
        // a row gives at most eight vertices a node; no strip is open between rows
        if (!grid_room(8 * (g.i2 - g.i1 + 2))) grid_flush(false);
        const int seed = int_seedrand(0, n, j % 401);
        bool open = false;
        for (int i = g.i1; i <= g.i2; ++i) {
            const float s = float(i + seed) * w;
            bool drawn = false;
            if (i < g.i2 && grid_visible(cull, i, j)) drawn = cell_base_is(i, j, t);
            float* node = xyz[i][j];
            float* normal = planenrml[i][j];
            if (drawn && intbox(i, j, ic - 1, jc - 1, ic + 2, jc + 2)) {
                if (open) {
                    grid_strip(node, normal, s, water);
                    open = false;
                }
                float s0 = s;
                if (s0 > 1.0f) s0 -= std::ceil(s0 - 1.0f);
                const float s1 = s0 + w;
                float st[8] = {s0, 0.0f, s0, 1.0f, s1, 1.0f, s1, 0.0f};
                if (water) {
                    float *nd[4], *nr[4];
                    cell_corners(node, normal, nd, nr);
                    for (int k = 0; k < 4; ++k) ret_water_st(nd[k][0], nd[k][map_dimensions - 1], st + 2 * k);
                }
                grid_cell(node, normal, st, nullptr);
            } else if (drawn) {
                if (!open) {
                    grid_begin(GL_TRIANGLE_STRIP);
                    open = true;
                }
                grid_strip(node, normal, s, water);
            } else if (open) {
                grid_strip(node, normal, s, water);
                open = false;
            }
        }
    }
    grid_flush(false);
}

// Pass B: the cells of a custom texture
void grid_custom_cells(float xyz[][REGN_J_DIM][3], const grid_window& g, bool cull, const grid_codes& c)
{
    ret_water_land_color_state(0, 0, 1, c.fog, c.dep_t, c.dep_w);
    int bound = -1;
    for (int i = g_sea_only ? g.i2 : g.i1; i < g.i2; ++i)
        for (int j = g.j1; j < g.j2; ++j) {
            const int code = PLOT_planetex[i][j];
            if (code < 1000 || code >= BORD_MIXED || !grid_visible(cull, i, j)) continue;
            if (code != bound || !grid_room(6)) {
                grid_flush(false);
                OGL_bindtex(code, 1);
                bound = code;
            }
            grid_cell(xyz[i][j], planenrml[i][j], &planest[i][j][0][0], nullptr);
        }
    grid_flush(false);
}

// Pass C, first half: the border layers of the mixed cells, drawn one by
// one without vertex arrays, else gathered into g_border
void grid_border_gather(float xyz[][REGN_J_DIM][3], const grid_window& g, bool cull, float st_mask[8], bool arrays)
{
    g_border.clear();
    for (int i = g.i1; i < g.i2; ++i)
        for (int j = g.j1; j < g.j2; ++j) {
            if (PLOT_planetex[i][j] < BORD_MIXED || !grid_visible(cull, i, j)) continue;
            if (g_sea_only && !water_base(i, j)) continue;
            for (int layer = 1; layer < BORD_LAYER_DIM; ++layer) {
                const int tex = BORD_planetex[i][j][layer];
                const int mask = BORD_alphatex[i][j][layer];
                if (!in_range_tex(tex) || mask < BORD_MASK_BASE || mask >= BORD_MASK_BASE + 14 * CON_LAND_TEX_DIM) {
                    if (layer == 1) continue;
                    break;
                }
                if (!arrays) {
                    float st_base[8];
                    border_st(tex, st_base);
                    OGL_bindtex(tex, 1);
                    OGL_bindtex(mask, 2);
                    terrain_multi_poly_2d_3d(xyz[i][j], planenrml[i][j], st_base, st_mask);
                    continue;
                }
                g_border.push_back({layer, tex, mask, i, j});
            }
        }
}

// Pass C, second half: the gathered border layers, by layer, then by pair
// of textures, and the GL's current normal and coordinates left as the
// rows' last cell leaves them
void grid_border_draw(float xyz[][REGN_J_DIM][3], const float st_mask[8])
{
    // A cell's layers blend over each other in their order, and no two
    // cells cover the same pixel (nor do they write depth): the layers go
    // by layer, then by pair of textures, so that each pair is one draw
    // instead of one for every change along the rows.
    std::stable_sort(g_border.begin(), g_border.end(), [](const border_cell& a, const border_cell& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.tex != b.tex) return a.tex < b.tex;
        return a.mask < b.mask;
    });
    int bound_tex = -1, bound_mask = -1;
    for (const border_cell& c : g_border) {
        if (c.tex != bound_tex || c.mask != bound_mask || !grid_room(6)) {
            grid_flush(true);
            OGL_bindtex(c.tex, 1);
            OGL_bindtex(c.mask, 2);
            bound_tex = c.tex;
            bound_mask = c.mask;
        }
        float st_base[8];
        border_st(c.tex, st_base);
        grid_cell(xyz[c.i][c.j], planenrml[c.i][c.j], st_base, st_mask);
    }
    grid_flush(true);
    if (!g_border.empty()) {
        // the current normal and coordinates, as the rows' last cell leaves them
        auto row_order = [](const border_cell& a, const border_cell& b) {
            return a.i != b.i ? a.i < b.i : a.j != b.j ? a.j < b.j : a.layer < b.layer;
        };
        const border_cell& last = *std::max_element(g_border.begin(), g_border.end(), row_order);
        float *nd[4], *nr[4], st_base[8];
        cell_corners(xyz[last.i][last.j], planenrml[last.i][last.j], nd, nr);
        border_st(last.tex, st_base);
        const int k = tri_order[5];
        glNormal3fv(nr[k]);
        arb::glMultiTexCoord2fvARB(GL_TEXTURE0_ARB, st_base + 2 * k);
        arb::glMultiTexCoord2fvARB(GL_TEXTURE1_ARB, st_mask + 2 * k);
    }
}

}  // namespace

void terrain_grid_2d_sea(float xyz[][REGN_J_DIM][3], int i1, int j1, int i2, int j2, int ic, int jc, int borders)
{
    g_sea_only = true;
    terrain_grid_2d_3d(xyz, i1, j1, i2, j2, ic, jc, 2, -999.0f, borders);
    g_sea_only = false;
}

void terrain_grid_2d_3d(float xyz[][REGN_J_DIM][3], int i1, int j1, int i2, int j2, int ic, int jc, int dims,
                        float cone_buf, int borders)
{
    // the window within the region's grid
    const grid_window g{intmax2(i1, 0), intmax2(j1, 0), intmin2(i2, last_i()), intmin2(j2, last_j())};

    // 1. mode and state codes
    map_dimensions = dims == 2 ? 2 : 3;
    const bool scene = map_dimensions == 3;
    const grid_codes c{scene ? 2 : 1, scene ? 10 : 9, scene ? 12 : 11};

    const float k = grid_sea_drift(scene);        // 2-4
    const bool cull = grid_cull(g, cone_buf, k);  // 5

    // pass A: every land-use texture in turn
    const int num = intlim(con.num_land_texes, 0, CON_LAND_TEX_DIM);
    for (int t = 0; t < num; ++t) grid_land_texture(xyz, g, ic, jc, cull, c, t);

    // pass B: cells of a custom texture
    grid_custom_cells(xyz, g, cull, c);

    // pass C: border layers, the layer's texture masked by its alpha piece
    if (!borders || !arb::glActiveTextureARB || !arb::glMultiTexCoord2fvARB) return;
    arb::glActiveTextureARB(GL_TEXTURE1_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    arb::glActiveTextureARB(GL_TEXTURE0_ARB);
    ret_water_land_color_state(0, 1, 2, c.fog, c.dep_t, c.dep_w);
    OGL_poly_offset(1);
    glDepthMask(GL_FALSE);
    float st_mask[8] = {0, 0, 0, 1, 1, 1, 1, 0};
    grid_border_gather(xyz, g, cull, st_mask, arb::glClientActiveTextureARB != nullptr);
    grid_border_draw(xyz, st_mask);
    glDepthMask(GL_TRUE);
    OGL_poly_offset(0);
}

// The map projection of local metres. The world editor's map works in
// degrees over one square and has its own projection (terraforge::ret_y).
float ret_x(float x) { return (x - mnw.map_os_x) * mnw.map_scale + mnw.map_bound_x1; }
float ret_y(float z) { return mnw.map_bound_y1 - (z - mnw.map_os_z) * mnw.map_scale; }
