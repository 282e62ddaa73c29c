// Placed objects and the land-use scatter files in the scene: reading the
// scatter files, scattering their items over the cells around the view, and
// drawing objects (polygons, lines, light points), trees, forests and the
// vehicles offered to the car list.
#include "SCN_CUS-SCATTER.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "FUNCT.h"
#include "INITNAV_scenery.h"
#include "KQ_FILE.h"
#include "KQ_GRAPH.h"
#include "KQ_PUFFS.h"
#include "KQ_STR_FUN.h"
#include "KQ_VIEW_CONE.h"
#include "Kq_MNW.h"
#include "SCN_CARS.h"
#include "platform.h"

#ifndef GL_TEXTURE0_ARB
#define GL_TEXTURE0_ARB 0x84C0
#endif
#ifndef GL_TEXTURE1_ARB
#define GL_TEXTURE1_ARB 0x84C1
#endif

int lite_mapping = 0;

namespace {

constexpr float k_d2r = float(kq_pi / 180.0);
constexpr float k_r2d = float(180.0 / kq_pi);

// ================================================================ scatter files

constexpr int k_name_len = FILE_CUSTOM_REL_LEN;  // an object name in a scatter file

// An object entry's object and alternative, built once the file is closed
// (the object reader uses the same input stream).
struct pending_obj {
    char name[k_name_len];
    char alt[k_name_len];
    bool has_alt;
    bool name_long, alt_long;  // the name did not fit: refused
};
pending_obj pending[SPE_ENT_DIM];

// The rest of the current line into buf (empty when the word just read
// ended the line).
void rest_of_line(char* buf, int dim)
{
    buf[0] = 0;
    std::ifstream& s = inf[inf_use];
    if (!s.good()) return;
    s.unget();
    const int c = s.get();
    if (c == (unsigned char)x_eln || c == '\r' || c == EOF) return;
    strscan(buf, dim);
}

// A name with its trailing blanks removed.
void trim(char* s)
{
    size_t n = std::strlen(s);
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\t' || s[n - 1] == '\r')) s[--n] = 0;
}

// A name into its slot; false when it does not fit (it is then cut).
bool copy_name(char (&to)[k_name_len], const char* from)
{
    const size_t n = strnlen(from, k_name_len);
    const size_t k = n < size_t(k_name_len) ? n : size_t(k_name_len) - 1;
    std::memcpy(to, from, k);
    to[k] = 0;
    return n < size_t(k_name_len);
}

// An object name must stay inside the generated objects' folder.
bool name_ok(const char* name)
{
    if (!name[0] || name[0] == '/' || name[0] == '\\' || name[0] == ':' || name[0] == '~') return false;
    return std::strstr(name, "..") == nullptr;
}

// The file of generated object `name` into path; false when the name is
// refused (too long, or it would leave the generated objects' folder) or
// there is no such object file.
bool generated_path(const char* name, bool too_long, char (&path)[str_dim])
{
    if (too_long || !name_ok(name)) return false;
    if (std::snprintf(path, sizeof path, "%s%s.obj", aut_obj_path, name) >= int(sizeof path)) return false;
    return plat_exists(path) != 0;
}

// Every object entry's object and alternative must exist before any is
// built; else the file's alert (the end of the program for its own files)
// and false.
bool objects_found(int t)
{
    char path[str_dim];
    for (int n = 0; n < spe.obj_max[t]; ++n) {
        const pending_obj& p = pending[n];
        const char* bad = nullptr;
        if (!generated_path(p.name, p.name_long, path)) bad = p.name;
        else if (p.has_alt && !generated_path(p.alt, p.alt_long, path)) bad = p.alt;
        if (!bad) continue;
        inf_alert("Auto-Gen object not found!", bad, "", "");
        return false;
    }
    return true;
}

// Builds the generated object `name` (found by objects_found).
int build_generated(const char* name, bool too_long)
{
    char path[str_dim];
    if (!generated_path(name, too_long, path)) return -1;
    return build_obs(0.0f, 0.0f, 0.0f, 0.0f, path, 8, 0, 1);
}

bool ratio_ok(float v) { return v >= 0.0f && v <= 1.0f; }

// The four numbers every item record begins with, checked to lie in 0..1.
bool four_ratios(const char* path, float* x, float* z, float* disp, float* chance)
{
    *x = fltscan(path);
    *z = fltscan(path);
    *disp = fltscan(path);
    *chance = fltscan(path);
    const char* what = nullptr;
    if (!ratio_ok(*x) || !ratio_ok(*z)) what = "Out of range x/z ratio in custom texture spec file!";
    else if (!ratio_ok(*disp)) what = "Out of range ran disp  in custom texture spec file!";
    else if (!ratio_ok(*chance)) what = "Out of range ran chanc in custom texture spec file!";
    if (!what) return true;
    inf_alert(what, "Ratio must be 0 to 1!", "", path);
    return false;
}

// Room for one more entry in a list: else the overflow alert.
bool room(int count, int dim, const char* l1, const char* path)
{
    if (count < dim) return true;
    inf_alert(l1, "Call Corvane Research for increased RAM allocation!", "", path);
    return false;
}

// The first point of the chain that road point n belongs to: back from
// n - 1 while each point leads to the next.
int chain_start(int t, int n)
{
    int m = n - 1;
    while (m >= 0 && spe.roa_sp1[t][m] == m + 1) --m;
    return m + 1;
}

bool same_word(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return *a == *b;
}

// Reads the records of the open scatter file into slot t; false when a record
// was refused (its alert raised).
bool read_scatter_records(const char* path, int t)
{
    char word[64], rest[str_dim];
    float x, z, d, c;
    int last_obj = -1;
    while (wrdscan(word, sizeof word, 0)) {
        if (same_word(word, "end")) break;
        if (same_word(word, "com")) {
            rest_of_line(rest, sizeof rest);
            continue;
        }
        if (same_word(word, "ran")) {
            rest_of_line(rest, sizeof rest);
            trim(rest);
            if (last_obj < 0) continue;
            pending_obj& p = pending[last_obj];
            p.alt_long = !copy_name(p.alt, rest);
            p.has_alt = true;
            continue;
        }
        if (same_word(word, "obj")) {
            if (!room(spe.obj_max[t], SPE_ENT_DIM, "Too many texture spec objects!", path)) return false;
            if (!four_ratios(path, &x, &z, &d, &c)) return false;
            const float psi = fltscan(path);
            rest_of_line(rest, sizeof rest);
            trim(rest);
            const int n = spe.obj_max[t]++;
            spe.obj_rat_x[t][n] = x + fltrand(-1.0f, 1.0f) * d;
            spe.obj_rat_z[t][n] = z + fltrand(-1.0f, 1.0f) * d;
            spe.obj_chance[t][n] = c;
            spe.obj_psi[t][n] = psi;
            spe.obj_index1[t][n] = spe.obj_index2[t][n] = -1;
            pending[n].name_long = !copy_name(pending[n].name, rest);
            pending[n].has_alt = pending[n].alt_long = false;
            last_obj = n;
            continue;
        }
        if (same_word(word, "tre")) {
            if (!room(spe.tre_max[t], SPE_ENT_DIM, "Too many texture spec trees!", path)) return false;
            if (!four_ratios(path, &x, &z, &d, &c)) return false;
            const int typ = intscan(path);
            const int n = spe.tre_max[t]++;
            spe.tre_rat_x[t][n] = x + fltrand(-1.0f, 1.0f) * d;
            spe.tre_rat_z[t][n] = z + fltrand(-1.0f, 1.0f) * d;
            spe.tre_chance[t][n] = c;
            spe.tre_typ[t][n] = typ;
        } else if (same_word(word, "for")) {
            if (!room(spe.for_max[t], SPE_FOR_DIM, "Too many texture forests!", path)) return false;
            if (!four_ratios(path, &x, &z, &d, &c)) return false;
            const int typ = intscan(path);
            const int n = spe.for_max[t]++;
            spe.for_rat_x[t][n] = x;
            spe.for_rat_z[t][n] = z;
            spe.for_offset[t][n] = d;
            spe.for_chance[t][n] = c;
            spe.for_typ[t][n] = typ;
        } else if (same_word(word, "lit")) {
            if (!room(spe.lit_max[t], SPE_ENT_DIM, "", path)) return false;
            if (!four_ratios(path, &x, &z, &d, &c)) return false;
            const float h = fltscan(path), r = fltscan(path), g = fltscan(path), b = fltscan(path);
            const int n = spe.lit_max[t]++;
            spe.lit_rat_x[t][n] = x + fltrand(-1.0f, 1.0f) * d;
            spe.lit_rat_z[t][n] = z + fltrand(-1.0f, 1.0f) * d;
            spe.lit_chance[t][n] = c;
            spe.lit_y[t][n] = h;
            spe.lit_r[t][n] = r / 10.0f;
            spe.lit_g[t][n] = g / 10.0f;
            spe.lit_b[t][n] = b / 10.0f;
        } else if (same_word(word, "car")) {
            if (!room(spe.car_max[t], SPE_ENT_DIM, "Too many texture spec cars!", path)) return false;
            if (!four_ratios(path, &x, &z, &d, &c)) return false;
            const float psi = fltscan(path);
            const int n = spe.car_max[t]++;
            spe.car_rat_x[t][n] = x + fltrand(-1.0f, 1.0f) * d;
            spe.car_rat_z[t][n] = z + fltrand(-1.0f, 1.0f) * d;
            spe.car_chance[t][n] = c;
            spe.car_psi[t][n] = psi;
        } else if (same_word(word, "roa") || same_word(word, "ret")) {
            if (!room(spe.roa_max[t], SPE_ENT_DIM, "Too many texture spec roads!", path)) return false;
            if (!four_ratios(path, &x, &z, &d, &c)) return false;
            const int n = spe.roa_max[t]++;
            spe.roa_rat_x[t][n] = x + fltrand(-1.0f, 1.0f) * d;
            spe.roa_rat_z[t][n] = z + fltrand(-1.0f, 1.0f) * d;
            spe.roa_sp1[t][n] = same_word(word, "roa") ? n + 1 : chain_start(t, n);
            spe.act_road[t][n] = n;
            spe.act_ratio[t][n] = fltrand(0.1f, 0.9f);
        } else {
            continue;  // any other word is passed over by itself
        }
        rest_of_line(rest, sizeof rest);
    }
    return true;
}

}  // namespace

void grab_tex_specs(char* path, int t)
{
    if (t > SPE_TEX_DIM - 1) {
        MACIBM_alert(0, "Too large a tex_index!", "", "", "", 16);
        return;
    }
    if (t < 0 || !path) return;
    spe.obj_max[t] = spe.tre_max[t] = spe.for_max[t] = spe.lit_max[t] = spe.car_max[t] = spe.roa_max[t] = 0;

    // the second stream: the first may hold a scenery file being read
    const int32_t keep_use = inf_use;
    inf_use = 1;
    char p[str_dim];
    std::snprintf(p, sizeof p, "%s", path);
    if (!inf_open(p, 0, 1, 1)) {
        inf_close();
        inf_use = keep_use;
        return;
    }
    // a failed scan of a file from outside reads as its end: refused too
    bool ok = read_scatter_records(path, t) && !inf_refused();
    inf_close();
    // the names are checked on the file's stream (a refusal names the file)
    ok = ok && objects_found(t);
    inf_use = keep_use;

    // a chain left open (its last point a roa, or the list full) closes
    // back to its first point, so that no point leads past the list
    const int last = spe.roa_max[t] - 1;
    if (last >= 0 && spe.roa_sp1[t][last] > last) spe.roa_sp1[t][last] = chain_start(t, last);
    if (!ok) return;

    for (int n = 0; n < spe.obj_max[t]; ++n) {
        const pending_obj& p = pending[n];
        const int o = build_generated(p.name, p.name_long);
        spe.obj_index1[t][n] = spe.obj_index2[t][n] = o;
        if (p.has_alt) spe.obj_index2[t][n] = build_generated(p.alt, p.alt_long);
    }
}

// ================================================================ scatter terms

int use_poly(int i, int j, int* t)
{
    if (i < 0 || j < 0 || i >= REGN_I_DIM || j >= REGN_J_DIM) return 0;
    if (!ter_inrange[i][j] || PLOT_planetex[i][j] >= 4000) return 0;
    const int use = landuse[i][j];
    if (use >= 97 || use < 0 || use >= CON_LAND_USE_DIM) return 0;
    *t = con.tex_of_use[use];
    return 1;
}

int cus_density() { return intlim(set.autogen_density, 0, 5); }
int cus_step() { return 6 - intlim(cus_density(), 1, 5); }

void cus_window(int* i1, int* i2, int* j1, int* j2)
{
    const int d = set.autogen_dist;
    *i1 = intlim(mnw.i1_plot, mnw.ic_plot - d, mnw.ic_plot + d);
    *i2 = intlim(mnw.i2_plot, mnw.ic_plot - d, mnw.ic_plot + d);
    *j1 = intlim(mnw.j1_plot, mnw.jc_plot - d, mnw.jc_plot + d);
    *j2 = intlim(mnw.j2_plot, mnw.jc_plot - d, mnw.jc_plot + d);
    // a cell needs its far corner on the grid
    *i1 = intmax2(*i1, 0);
    *j1 = intmax2(*j1, 0);
    *i2 = intmin2(*i2, REGN_I_DIM - 1);
    *j2 = intmin2(*j2, REGN_J_DIM - 1);
}

int cus_passes(float chance, int P) { return flt_seedrand(0.0f, 1.0f, P) < chance ? 1 : 0; }

void cus_position(int i, int j, float rx, float rz, float* x, float* z)
{
    const float X0 = planexyz[i][j][0], Z0 = planexyz[i][j][2];
    const float X1 = planexyz[i + 1][j + 1][0], Z1 = planexyz[i + 1][j + 1][2];
    *x = X0 + rx * (X1 - X0);
    *z = Z0 + rz * (Z1 - Z0);
}

int cus_pick(int t, int n, int P)
{
    const int a = spe.obj_index1[t][n], b = spe.obj_index2[t][n];
    // an alternative built before its object: the two named objects only
    if (b < a) return int_seedrand(0, 1, P) == 0 ? a : b;
    return int_seedrand(a, b, P);
}

float cus_light_lift() { return 1.0f + 0.02f * (con.view_xyz[1] - env.local_y_vp); }

void cus_forest_st(int typ, float* s0, float* t0)
{
    const int k = intlim(typ, 0, 3);
    *s0 = 0.5f * float(k % 2);
    *t0 = 0.5f * float(k / 2);
}

void cus_movie_st(float elapsed, float st[4])
{
    const int f = intlim(intround(3.0f * elapsed) % 40, 0, 34);
    const int c = f % 5, r = f / 5;
    st[0] = 204.0f * float(c) / 1024.0f;
    st[1] = 146.0f * float(r) / 1024.0f;
    st[2] = st[0] + 0.19921875f;
    st[3] = st[1] + 0.142578125f;
}

float cus_movie_frame_ends(float elapsed) { return (std::floor(3.0f * elapsed + 0.5f) + 0.5f) / 3.0f; }

void cus_road_move(int t, int n, float prd)
{
    const int count = intmin2(spe.roa_max[t], SPE_ENT_DIM);
    if (n < 0 || n >= count) return;
    const int a = intlim(spe.act_road[t][n], 0, count - 1);
    int b = spe.roa_sp1[t][a];
    if (b < 0 || b >= count) b = a;
    float r = spe.act_ratio[t][n];
    const float ax = spe.roa_rat_x[t][a], az = spe.roa_rat_z[t][a];
    const float dx = spe.roa_rat_x[t][b] - ax, dz = spe.roa_rat_z[t][b] - az;
    spe.act_rat_x[t][n] = ax + r * dx;
    spe.act_rat_z[t][n] = az + r * dz;
    const float len = 500.0f * std::sqrt(dx * dx + dz * dz);
    // a segment of no length gives no direction and no step: the vehicle waits
    if (len < 0.01f) return;
    const float want = std::atan2(dx, dz) * k_r2d;
    const float turn = fltwrap(want - spe.act_psi[t][n], -180.0f, 180.0f);
    spe.act_psi[t][n] = fltwrap(spe.act_psi[t][n] + fltlim(turn, -45.0f * prd, 45.0f * prd), 0.0f, 360.0f);
    float step = 15.0f * prd / len;
    if (r > 0.75f) step *= interp(0.75f, 1.0f, 1.0f, 0.1f, r, 0);
    if (r < 0.25f) step *= interp(0.25f, 1.0f, 0.0f, 0.1f, r, 0);
    r += step;
    if (r > 1.0f) {
        r -= 1.0f;
        spe.act_road[t][n] = intlim(spe.roa_sp1[t][a], 0, count - 1);
    }
    spe.act_ratio[t][n] = r;
}

int set_rgb_from_codes(float px, float pz, float* r, float* g, float* b)
{
    const float t = mnw.net_time;
    const float v = *r;
    if (v > 0.0f && v < 1.0f) return 1;
    if (v < 0.0f) {
        *r = -*r;
        *g = -*g;
        *b = -*b;
        return intround(pz + 10.0f * t) % 10 == 0 ? 1 : 0;
    }
    if (fastfabs(v - 9.9f) < 0.01f) {
        *r = pulse(px);
        *g = *b = 0.0f;
        return 1;
    }
    if (fastfabs(v - 9.8f) < 0.01f) {
        *r = *g = *b = 1.0f;
        return intround(px + 10.0f * t) % 10 == 0 ? 1 : 0;
    }
    if (fastfabs(v - 9.7f) < 0.01f) {
        const int m = int(t + px);
        const int k = m % 10;
        if (k < 4) { *r = 0; *g = 1; *b = 0; }
        else if (k < 6) { *r = 1; *g = 1; *b = 0; }
        else { *r = 1; *g = 0; *b = 0; }
        return 1;
    }
    return 1;
}

void cus_point_xyz(float ox, float oy, float oz, float x, float y, float z, int psi, float out[3])
{
    float s, c;
    if (psi >= 0 && psi <= 360) {
        s = lookup_sin[psi];
        c = lookup_cos[psi];
    } else {
        s = std::sin(float(psi) * k_d2r);
        c = std::cos(float(psi) * k_d2r);
    }
    out[0] = x + ox * c - oz * s;
    out[1] = y + oy;
    out[2] = z + ox * s + oz * c;
}

namespace {

// The vertices of quadrilateral p in drawing order: the third, fourth,
// first and second (a box's roof: south-west, north-west, north-east,
// south-east), with their texture coordinates.
struct quad_order {
    float* v[4];
    float* st[4];
};
quad_order quad_of(int p)
{
    return {{pol_xyz[p][1][1], pol_xyz[p][1][0], pol_xyz[p][0][0], pol_xyz[p][0][1]},
            {pol_st[p][1][1], pol_st[p][1][0], pol_st[p][0][0], pol_st[p][0][1]}};
}

bool obj_ok(int obj) { return obj >= 0 && obj < OBJ_WRL_DIM && obj <= mnw.obj_max; }

// The polygon range of an object, within the table.
void pol_range(int obj, int* lo, int* hi)
{
    *lo = intmax2(obj_lo_ind[obj], 0);
    *hi = intmin2(obj_hi_ind[obj], POL_WRL_DIM - 1);
}

// A puff of smoke from smoke source p of an object placed at (x, y, z) turned by psi.
void smoke_from(int p, float x, float y, float z, float psi)
{
    const quad_order q = quad_of(p);
    const float h = q.v[0][1];
    const float cx = 0.5f * (q.v[0][0] + q.v[2][0]), cy = 0.5f * (q.v[0][1] + q.v[2][1]);
    const float cz = 0.5f * (q.v[0][2] + q.v[2][2]);
    const float s = std::sin(psi * k_d2r), c = std::cos(psi * k_d2r);
    const float px = x + cx * c - cz * s, pz = z + cx * s + cz * c;
    const float v = fltmax2(0.1f * h, 1.0f);
    spawn_puff(px, y + cy, pz, 0.0f, v, 0.0f, y + cy, v, 1.0f, fltmax2(h, 30.0f), pol_typ[p] == 6 ? 21 : 0, 1.0f, 0);
}

// The open triangle batch of the objects' polygons: objects that share
// their textures draw into one batch, placed on the CPU.
struct obj_batch {
    bool open = false;
    bool keep = false;  // the pass keeps it open from object to object
    int tex1 = -1, tex2 = -1;
};
obj_batch batch;

void batch_close()
{
    if (batch.open) glEnd();
    batch.open = false;
}

void batch_open()
{
    if (batch.open) return;
    glBegin(GL_TRIANGLES);
    batch.open = true;
}

// An object's placement: its point (ox, oy, oz) at (x + ox c - oz s, y + oy,
// z + ox s + oz c).
struct placement {
    float x, y, z, s, c;
    void vertex(const float* v, float* st) const
    {
        OGL_multi_stv(st);
        glVertex3f(x + v[0] * c - v[2] * s, y + v[1], z + v[0] * s + v[2] * c);
    }
    void normal(const float* n) const { glNormal3f(n[0] * c - n[2] * s, n[1], n[0] * s + n[2] * c); }
    // a quadrilateral a, b, c, d in drawing order as two triangles
    void quad(const float* n, float* v[4], float* st[4]) const
    {
        normal(n);
        vertex(v[0], st[0]);
        vertex(v[1], st[1]);
        vertex(v[2], st[2]);
        vertex(v[0], st[0]);
        vertex(v[2], st[2]);
        vertex(v[3], st[3]);
    }
};

// The movie screen p: its own texture coordinates on the first unit, the
// frame of the movie sheet on the second.
void movie_screen(int p, int obj, const placement& pl)
{
    float m[4];
    cus_movie_st(mnw.elapsed_time, m);
    const float ms[4][2] = {{m[0], m[1]}, {m[0], m[3]}, {m[2], m[3]}, {m[2], m[1]}};
    OGL_bindtex(185, 2);
    const quad_order q = quad_of(p);
    // the movie plays with the clock: a screen in view shows its next frame
    // when the clock's third of a second turns
    float corner[4][3];
    for (int k = 0; k < 4; ++k) {
        const float* v = q.v[k];
        corner[k][0] = pl.x + v[0] * pl.c - v[2] * pl.s;
        corner[k][1] = pl.y + v[1];
        corner[k][2] = pl.z + v[0] * pl.s + v[2] * pl.c;
    }
    if (OGL_points_may_show(corner, 4)) MACIBM_picture_changes_at(cus_movie_frame_ends(mnw.elapsed_time));
    glBegin(GL_QUADS);
    pl.normal(pol_nrm_rgb[p][0]);
    for (int k = 0; k < 4; ++k) {
        if (arb::glMultiTexCoord2fvARB) {
            arb::glMultiTexCoord2fvARB(GL_TEXTURE0_ARB, q.st[k]);
            arb::glMultiTexCoord2fvARB(GL_TEXTURE1_ARB, ms[k]);
        } else {
            glTexCoord2fv(q.st[k]);
        }
        glVertex3fv(corner[k]);
    }
    glEnd();
    OGL_bindtex(obj_tex2[obj], 2);
}

}  // namespace

int cus_landing_test(int p, float x, float y, float z, float psi)
{
    const float s = std::sin(psi * k_d2r), c = std::cos(psi * k_d2r);
    const float dx = flt[0].x - x, dz = flt[0].z - z;
    const float ox = dx * c + dz * s, oz = dz * c - dx * s;
    const quad_order q = quad_of(p);
    for (int k = 0; k < 4; ++k) {
        const float* a = q.v[k];
        const float* b = q.v[(k + 1) % 4];
        if (!inside_cw_reg(a[0], a[2], b[0], b[2], ox, oz, 0.0f)) return 0;
    }
    env.on_obj = 1;
    env.obj_y_top = y + q.v[0][1];
    env.surf_type = 110;
    return 1;
}

namespace {

// What an object's polygons do besides being drawn: a landable top tells
// the user's aircraft it stands on it, a smoke source emits on the 0.5 Hz
// tick (the frame drawn, like the puffs, keeps no picture awake).
void obj_poly_events(int obj, float x, float y, float z, float psi)
{
    if (!obj_has_poly[obj]) return;
    int lo, hi;
    pol_range(obj, &lo, &hi);
    for (int p = lo; p <= hi; ++p) {
        const int kind = pol_typ[p];
        if (kind == 5) cus_landing_test(p, x, y, z, psi);
        if ((kind == 6 || kind == 7) && mnw.puff05) smoke_from(p, x, y, z, psi);
    }
}

void obj_poly_draw(int obj, float x, float y, float z, float psi)
{
    if (!batch.keep || obj_tex1[obj] != batch.tex1 || (lite_mapping && obj_tex2[obj] != batch.tex2)) {
        batch_close();
        OGL_bindtex(obj_tex1[obj], 1);
        if (lite_mapping) OGL_bindtex(obj_tex2[obj], 2);
        batch.tex1 = obj_tex1[obj];
        batch.tex2 = lite_mapping ? obj_tex2[obj] : -1;
    }
    const placement pl = {x, y, z, std::sin(psi * k_d2r), std::cos(psi * k_d2r)};
    int lo, hi;
    pol_range(obj, &lo, &hi);
    if (obj_has_poly[obj]) {
        for (int p = lo; p <= hi; ++p) {
            const int kind = pol_typ[p];
            if (kind < 3 || kind > 8) continue;
            if (kind == 8 && lite_mapping) {
                batch_close();
                movie_screen(p, obj, pl);
                continue;
            }
            batch_open();
            if (kind == 3) {
                pl.normal(pol_nrm_rgb[p][0]);
                pl.vertex(pol_xyz[p][0][0], pol_st[p][0][0]);
                pl.vertex(pol_xyz[p][0][1], pol_st[p][0][1]);
                pl.vertex(pol_xyz[p][1][1], pol_st[p][1][1]);
            } else {
                quad_order q = quad_of(p);
                pl.quad(pol_nrm_rgb[p][0], q.v, q.st);
            }
        }
    }
    if (obj_has_strip[obj]) {
        // each strip of n pairs as its n - 1 quadrilaterals: member 0 and 1
        // of pair k, then member 1 and 0 of pair k + 1, in the normal of pair
        // k + 1 (the strip's own shading)
        for (int p = lo; p <= hi; ++p) {
            const int pairs = -pol_typ[p];
            if (pairs < 1 || pairs > POL_PAIR_DIM) continue;
            batch_open();
            for (int k = 0; k + 1 < pairs; ++k) {
                float* v[4] = {pol_xyz[p][k][0], pol_xyz[p][k][1], pol_xyz[p][k + 1][1], pol_xyz[p][k + 1][0]};
                float* st[4] = {pol_st[p][k][0], pol_st[p][k][1], pol_st[p][k + 1][1], pol_st[p][k + 1][0]};
                pl.quad(pol_nrm_rgb[p][k + 1], v, st);
            }
        }
    }
    if (!batch.keep) batch_close();
}

}  // namespace

void plot_an_obj_polys(int obj, float x, float y, float z, float psi)
{
    if (!obj_ok(obj) || (!obj_has_poly[obj] && !obj_has_strip[obj])) return;
    obj_poly_events(obj, x, y, z, psi);
    obj_poly_draw(obj, x, y, z, psi);
}

void plot_an_obj_lines(int obj, float x, float y, float z, float psi)
{
    if (!obj_ok(obj) || !obj_has_line[obj]) return;
    glPushMatrix();
    glTranslatef(x, y, z);
    glRotatef(psi, 0.0f, -1.0f, 0.0f);
    int lo, hi;
    pol_range(obj, &lo, &hi);
    glBegin(GL_LINES);
    for (int p = lo; p <= hi; ++p) {
        if (pol_typ[p] != 2) continue;
        OGL_setcolorRGBA(pol_nrm_rgb[p][0][0], pol_nrm_rgb[p][0][1], pol_nrm_rgb[p][0][2], 1.0f, 0);
        glVertex3fv(pol_xyz[p][0][1]);
        glVertex3fv(pol_xyz[p][0][0]);
    }
    glEnd();
    glPopMatrix();
}

void plot_an_obj_points(int obj, float x, float y, float z, int psi)
{
    if (!obj_ok(obj) || !obj_has_point[obj]) return;
    int lo, hi;
    pol_range(obj, &lo, &hi);
    for (int p = lo; p <= hi; ++p) {
        if (pol_typ[p] != 1) continue;
        float r = pol_nrm_rgb[p][0][0], g = pol_nrm_rgb[p][0][1], b = pol_nrm_rgb[p][0][2];
        if (!set_rgb_from_codes(x, z, &r, &g, &b)) continue;
        const float* v = pol_xyz[p][0][0];
        float w[3];
        cus_point_xyz(v[0], v[1], v[2], x, y, z, psi, w);
        util_point_lite_draw(w[0], w[1], w[2], r, g, b, 1.0f, 2.0f, obj, obj + p, 9);
    }
}

// ================================================================ the pass

namespace {

// Every master in range and every generated object of the window, through
// draw(obj, x, y, z, psi); a generated object is placed only when it holds
// elements of the sort drawn (`sort`: its flag table).
template <class F>
void each_object(const char* sort, const char* sort2, F&& draw)
{
    if (set.draw_objects) {
        const int last = intmin2(mnw.mas_max, MAS_WRL_DIM - 1);
        for (int m = 0; m <= last; ++m) {
            if (!mas_inrange[m]) continue;
            draw(mas_obj[m], mas_xyzpsi[m][0], mas_xyzpsi[m][1], mas_xyzpsi[m][2], mas_xyzpsi[m][3]);
        }
    }
    cus_visit(CUS_OBJ, [&](int i, int j, int t, int n, int P, int) {
        const int obj = cus_pick(t, n, P);
        if (!obj_ok(obj) || !(sort[obj] || (sort2 && sort2[obj]))) return;
        float x, z;
        cus_position(i, j, spe.obj_rat_x[t][n], spe.obj_rat_z[t][n], &x, &z);
        draw(obj, x, hs_h(i, j, x, z), z, spe.obj_psi[t][n]);
    });
}

void second_unit_env(int mode)
{
    if (!arb::glActiveTextureARB) return;
    arb::glActiveTextureARB(GL_TEXTURE1_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
    arb::glActiveTextureARB(GL_TEXTURE0_ARB);
}

void plot_forest_layers()
{
    const float a = scn.sm_azi[0] * k_d2r, e = scn.sm_dec[0] * k_d2r;
    for (int L = 0; L < 6; ++L) {
        if (L == 0) OGL_setstate(2, 1, 5, 7, 8, 10, 12);
        if (L == 1) OGL_setstate(2, 1, 4, 6, 9, 10, 12);
        OGL_bindtex(199 + L, 1);
        const float raise = 3.0f * float(L) + 3.0f;
        const float dx = L == 0 ? -15.0f * std::sin(a) * std::cos(e) : 0.0f;
        const float dz = L == 0 ? 15.0f * std::cos(a) * std::cos(e) : 0.0f;
        glPushMatrix();
        glTranslatef(dx, raise, dz);
        glBegin(GL_QUADS);
        glNormal3f(0.0f, 1.0f, 0.0f);
        cus_visit(CUS_FOR, [&](int i, int j, int t, int n, int, int S) {
            const float off = spe.for_offset[t][n];
            const float rx = spe.for_rat_x[t][n] + off * flt_seedrand(-1.0f, 1.0f, S);
            const float rz = spe.for_rat_z[t][n] + off * flt_seedrand(-1.0f, 1.0f, S + 1);
            float x, z, s0, t0;
            cus_position(i, j, rx, rz, &x, &z);
            cus_forest_st(spe.for_typ[t][n], &s0, &t0);
            const float cx[4] = {x - 100.0f, x - 100.0f, x + 100.0f, x + 100.0f};
            const float cz[4] = {z + 100.0f, z - 100.0f, z - 100.0f, z + 100.0f};
            const float cs[4] = {s0, s0, s0 + 0.5f, s0 + 0.5f};
            const float ct[4] = {t0, t0 + 0.5f, t0 + 0.5f, t0};
            for (int k = 0; k < 4; ++k) {
                glTexCoord2f(cs[k], ct[k]);
                glVertex3f(cx[k], hs_h(i, j, cx[k], cz[k]), cz[k]);
            }
        });
        glEnd();
        glPopMatrix();
    }
}

}  // namespace

void plot_cus_spec()
{
    OGL_poly_offset(1);
    const float lift = cus_light_lift();
    lite_mapping = (scn.lite_rat_on > 0.25f && add_env_avail) ? 1 : 0;

    set_cone(1000.0f);
    const int last = intmin2(mnw.mas_max, MAS_WRL_DIM - 1);
    for (int m = 0; m <= last; ++m) mas_inrange[m] = char(in_cone(mas_xyzpsi[m][0], mas_xyzpsi[m][2]));
    set_cone(0.0f);

    // polygons
    if (lite_mapping) {
        OGL_setstate(2, 2, 4, 6, 9, 10, 12);
        second_unit_env(GL_ADD);
    } else {
        OGL_setstate(2, 1, 4, 6, 9, 10, 12);
    }
    glShadeModel(GL_FLAT);
    batch.keep = true;
    batch.tex1 = batch.tex2 = -1;
    // The objects go by their textures, each texture (pair) bound once
    // instead of at every change from one object to the next, which costs
    // the renderer a draw and its state each time. They are alpha-tested
    // and not blended, so the order changes the picture only where faces
    // of two objects fall at the very same depth. What else the polygons
    // do (landable tops, smoke) goes in the order the objects come.
    struct obj_draw {
        int obj;
        float x, y, z, psi;
    };
    static std::vector<obj_draw> draws;
    draws.clear();
    each_object(obj_has_poly, obj_has_strip, [](int obj, float x, float y, float z, float psi) {
        if (!obj_ok(obj) || (!obj_has_poly[obj] && !obj_has_strip[obj])) return;
        obj_poly_events(obj, x, y, z, psi);
        draws.push_back({obj, x, y, z, psi});
    });
    const bool pairs = lite_mapping != 0;
    std::stable_sort(draws.begin(), draws.end(), [pairs](const obj_draw& a, const obj_draw& b) {
        if (obj_tex1[a.obj] != obj_tex1[b.obj]) return obj_tex1[a.obj] < obj_tex1[b.obj];
        return pairs && obj_tex2[a.obj] < obj_tex2[b.obj];
    });
    for (const obj_draw& d : draws) obj_poly_draw(d.obj, d.x, d.y, d.z, d.psi);
    batch_close();
    batch.keep = false;
    batch.tex1 = batch.tex2 = -1;
    glShadeModel(GL_SMOOTH);
    if (lite_mapping) OGL_setstate(2, 1, 4, 6, 9, 10, 12);

    // lines
    OGL_setstate(2, 0, 5, 7, 9, 10, 12);
    each_object(obj_has_line, nullptr,
                [](int obj, float x, float y, float z, float psi) { plot_an_obj_lines(obj, x, y, z, psi); });

    // lights
    if (scn.lite_rat_on > 0.0f) {
        util_point_lite_init(0);
        util_point_lite_setref(0, 0, 0, 0, 0, 0);
        each_object(obj_has_point, nullptr, [](int obj, float x, float y, float z, float psi) {
            plot_an_obj_points(obj, x, y, z, int(psi));
        });
        cus_visit(CUS_LIT, [&](int i, int j, int t, int n, int, int S) {
            float x, z;
            cus_position(i, j, spe.lit_rat_x[t][n], spe.lit_rat_z[t][n], &x, &z);
            util_point_lite_draw(x, hs_h(i, j, x, z) + spe.lit_y[t][n] + lift, z, spe.lit_r[t][n], spe.lit_g[t][n],
                                 spe.lit_b[t][n], 1.0f, 2.0f, S, S, 9);
        });
        util_point_lite_close();
    }

    if (cus_density() != 0) {
        // trees and vehicles
        OGL_setstate(2, 1, 5, 6, 9, 10, 12);
        OGL_setcolorINDEX(5, 1.0f);
        OGL_bindtex(198, 1);
        glDisable(GL_CULL_FACE);
        glBegin(GL_QUADS);
        cus_visit(CUS_TRE, [](int i, int j, int t, int n, int, int) {
            float x, z;
            cus_position(i, j, spe.tre_rat_x[t][n], spe.tre_rat_z[t][n], &x, &z);
            OGL_tree(x, hs_h(i, j, x, z), z, spe.tre_typ[t][n]);
        });
        cus_visit(CUS_CAR, [](int i, int j, int t, int n, int, int S) {
            float x, z;
            cus_position(i, j, spe.car_rat_x[t][n], spe.car_rat_z[t][n], &x, &z);
            car_spawn(S, x, hs_h(i, j, x, z), z, spe.car_psi[t][n], 0);
        });
        cus_visit(CUS_ROA, [](int i, int j, int t, int n, int, int S) {
            float x, z;
            cus_position(i, j, spe.act_rat_x[t][n], spe.act_rat_z[t][n], &x, &z);
            car_spawn(S, x, hs_h(i, j, x, z), z, spe.act_psi[t][n], 1);
        });
        glEnd();
        glEnable(GL_CULL_FACE);

        plot_forest_layers();

        // the road vehicles move, in view or not, by a step in every frame
        // drawn (also while paused): a frame that keeps its picture moves
        // none, so they keep no picture awake by themselves
        for (int t = 0; t < SPE_TEX_DIM; ++t) {
            const int count = intmin2(spe.roa_max[t], SPE_ENT_DIM);
            for (int n = 0; n < count; ++n) cus_road_move(t, n, mnw.prd);
        }
    }
    OGL_poly_offset(0);
}
