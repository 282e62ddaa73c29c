// Objects: the object files and the built-in shapes, built into the
// object and polygon tables (the simulator's and the world editor's object
// builders place them).
#include "KQ_FILE_obj.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_BITMAP.h"
#include "KQ_FILE.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

namespace {

int obj_tex_ring = 0;  // next slot of the object texture ring

// Custom object files refused this run (the latest k_refused_dim): a file is
// logged once, not at each placement.
constexpr int k_refused_dim = 64;
char refused_objects[k_refused_dim][str_dim];
int refused_next = 0;

// A refused object file, remembered so that its further placements are left
// out without another line.
void remember_refused(const char* path)
{
    std::snprintf(refused_objects[refused_next], str_dim, "%s", path);
    refused_next = (refused_next + 1) % k_refused_dim;
}

// The object under construction.
int cur_obj() { return intlim(mnw.obj_max, 0, OBJ_WRL_DIM - 1); }

void overflow_alert(const char* l1, const char* l3)
{
    MACIBM_alert(0, l1, "Call Corvane Research at once!", l3, "", 16);
}

// Texture name of ring slot s: the path, cut to the slot's size.
void ring_store(int s, const char* path)
{
    const size_t n = strnlen(path, OBJ_TEX_LEN - 1);
    std::memcpy(obj_tex_name[s], path, n);
    obj_tex_name[s][n] = 0;
}

// The ring slot holding `path`, loading it into the next slot when absent.
// filter: the texture loader's filter code; a night texture that cannot be
// loaded becomes the blank light map.
int ring_texture(const char* path, int filter, int night)
{
    for (int s = 0; s < OBJ_TEX_DIM; ++s) {
        if (obj_tex_name[s][0] && std::strncmp(obj_tex_name[s], path, OBJ_TEX_LEN - 1) == 0) return s;
    }
    const int s = obj_tex_ring;
    ring_store(s, path);
    int dx = 0, dy = 0;
    if (!OGL_texbmp(BMP_MAKE_TEXTURE, OBJ_TEX_BASE + s, filter, path, &dx, &dy) && night) {
        OGL_texbmp(BMP_MAKE_TEXTURE, OBJ_TEX_BASE + s, filter, "world:no_litemap", &dx, &dy);
    }
    obj_tex_ring = obj_tex_ring >= OBJ_TEX_DIM - 1 ? 0 : obj_tex_ring + 1;
    return s;
}

void set3(float* v, float x, float y, float z)
{
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

// Texture rectangle of the walls of a built-in shape: s1 left, s2 right, t1
// bottom, t2 top.
struct tex_rect {
    float s1, s2, t1, t2;
};

tex_rect wall_rect(int kind, int sub)
{
    switch (kind) {
        case 1:
            if (sub == 1) return {0.0f, 0.25f, 0.39f, 0.48f};
            if (sub == 2) return {0.0f, 0.25f, 0.48f, 0.5f};
            return {0.0f, 0.25f, 0.0f, 0.39f};
        case 2:  return {0.875f, 1.0f, 0.0f, 0.5f};
        case 90: return {0.5f, 0.625f, 0.0f, 0.5f};
        case 91: return {0.625f, 0.75f, 0.0f, 0.5f};
        case 92: return {0.75f, 0.875f, 0.0f, 0.5f};
        case 93: return {0.25f, 0.5f, 0.0f, 0.5f};
        case 94: return {0.0f, 0.25f, 0.5f, 1.0f};
        default: return {0.0f, 0.25f, 0.0f, 0.5f};
    }
}

// Texture coordinates of a quadrilateral's vertices 1..4: top right, bottom
// right, bottom left, top left of the rectangle.
void quad_st(int p, const tex_rect& r)
{
    pol_st[p][0][0][0] = r.s2; pol_st[p][0][0][1] = r.t2;
    pol_st[p][0][1][0] = r.s2; pol_st[p][0][1][1] = r.t1;
    pol_st[p][1][1][0] = r.s1; pol_st[p][1][1][1] = r.t1;
    pol_st[p][1][0][0] = r.s1; pol_st[p][1][0][1] = r.t2;
}

// A quadrilateral of kind `kind` at height y with half sizes hx, hz around
// (cx, 0): vertices north-east, south-east, south-west, north-west, normal
// up.
void flat_quad(int kind, float cx, float y, float hx, float hz, const tex_rect& r, int32_t* pol)
{
    if (!inc_pol_index(pol)) return;
    const int p = *pol;
    pol_typ[p] = kind;
    set3(pol_xyz[p][0][0], cx + hx, y, -hz);
    set3(pol_xyz[p][0][1], cx + hx, y, hz);
    set3(pol_xyz[p][1][1], cx - hx, y, hz);
    set3(pol_xyz[p][1][0], cx - hx, y, -hz);
    quad_st(p, r);
    set3(pol_nrm_rgb[p][0], 0.0f, 1.0f, 0.0f);
    obj_has_poly[cur_obj()] = 1;
}

// A ring of nine 40-degree segments (a strip of ten pairs) from radius r0 at
// height y0 (member 0) to radius r1 at y1 (member 1).
void ring_strip(float r0, float y0, float r1, float y1, const tex_rect& r, int32_t* pol)
{
    if (!inc_pol_index(pol)) return;
    const int p = *pol;
    pol_typ[p] = -10;
    for (int k = 0; k < 10; ++k) {
        const double a = (k == 9 ? 0 : 40 * k) * kq_degtorad;
        const float sa = float(std::sin(a)), ca = float(std::cos(a));
        // counter-clockwise seen from above, so the walls face outwards
        set3(pol_xyz[p][k][0], r0 * ca, y0, -r0 * sa);
        set3(pol_xyz[p][k][1], r1 * ca, y1, -r1 * sa);
        const float s = (k % 2) ? r.s2 : r.s1;
        pol_st[p][k][0][0] = s; pol_st[p][k][0][1] = r.t1;
        pol_st[p][k][1][0] = s; pol_st[p][k][1][1] = r.t2;
    }
    obj_has_strip[cur_obj()] = 1;
}

// The built-in shapes.
void build_builtin(int kind, float h, const char* name, int32_t* pol)
{
    const int o = cur_obj();
    const tex_rect std_rect = wall_rect(9, 0);
    const float strobe = 9.8f, red = 9.9f;
    switch (kind) {
        case 1:  // control tower
            obj_tex1[o] = 125;
            obj_tex2[o] = 126;
            build_obs_cube(3, 0, 3, 3, 20, 3, 0, 1, 0, 0, pol);
            build_obs_cube(3, 20, 3, 5, 24, 5, 0, 1, 1, 0, pol);
            build_obs_cube(5, 24, 5, 3, 25, 3, 0, 1, 2, 1, pol);
            break;
        case 2:  // block
            obj_tex1[o] = 125;
            obj_tex2[o] = 126;
            obj_typ[o] = 2;
            build_obs_cube(0.3f * h, 0, 0.3f * h, 0.3f * h, h, 0.3f * h, 0, 2, 0, 1, pol);
            break;
        case 90: case 91: case 92: case 93: {  // tall block with strobes at the roof corners
            obj_tex1[o] = 125;
            obj_tex2[o] = 126;
            obj_typ[o] = h > 250.0f ? 3 : 2;
            const float b = 0.15f * h;
            build_obs_cube(b, 0, b, b, h, b, 0, kind, 0, 1, pol);
            const float c = b + 1.0f;
            build_obs_point(c, h, -c, strobe, strobe, strobe, pol);
            build_obs_point(c, h, c, strobe, strobe, strobe, pol);
            build_obs_point(-c, h, c, strobe, strobe, strobe, pol);
            build_obs_point(-c, h, -c, strobe, strobe, strobe, pol);
            break;
        }
        case 3:  // radio tower
            obj_typ[o] = 2;
            build_obs_line(0, 0, 0, 0, h, 0, 0.5f, 0.5f, 0.5f, pol);
            if (h < 150.0f) {
                for (int k = 1; k <= 9; ++k) build_obs_point(0, h * float(k) / 10.0f, 0, red, red, red, pol);
                build_obs_point(0, h, 0, strobe, strobe, strobe, pol);
            } else {
                for (int k = 1; k <= 10; ++k) build_obs_point(0, h * float(k) / 10.0f, 0, strobe, strobe, strobe, pol);
            }
            break;
        case 5: {  // cooling tower: five bands narrowing to 0.6 h, then widening
            obj_tex1[o] = 128;
            obj_typ[o] = 2;
            const float y[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
            const float r[6] = {0.45f, 0.38f, 0.31f, 0.27f, 0.29f, 0.32f};
            for (int k = 0; k < 5; ++k) ring_strip(r[k] * h, y[k] * h, r[k + 1] * h, y[k + 1] * h, std_rect, pol);
            flat_quad(7, 0, h, 0.32f * h, 0.32f * h, std_rect, pol);
            break;
        }
        case 6: {  // stacks
            obj_tex1[o] = 128;
            obj_typ[o] = 2;
            ring_strip(0.05f * h, 0, 0.025f * h, h, std_rect, pol);
            const float c = 0.025f * h + 0.5f;
            build_obs_point(c, h, 0, red, red, red, pol);
            build_obs_point(-c, h, 0, red, red, red, pol);
            build_obs_point(0, h, c, red, red, red, pol);
            build_obs_point(0, h, -c, red, red, red, pol);
            flat_quad(6, 0, h, 0.015f * h, 0.015f * h, std_rect, pol);
            break;
        }
        case 9:  // NDB: a mast with eighteen radials near its top
            obj_tex1[o] = 128;
            build_obs_cube(0.2f, 0, 0.2f, 0.2f, 15, 0.2f, 0, 9, 0, 1, pol);
            for (int k = 0; k < 18; ++k) {
                const double a = 20.0 * k * kq_degtorad;
                build_obs_line(0, 14.8f, 0, 4.0f * float(std::sin(a)), 14.8f, -4.0f * float(std::cos(a)), 0.5f, 0.5f,
                               0.5f, pol);
            }
            break;
        case 10:  // VOR: drum, two rings and the cone
            obj_tex1[o] = 128;
            ring_strip(7, 0, 7, 6, std_rect, pol);
            ring_strip(7, 6, 9, 6, std_rect, pol);
            ring_strip(9, 6, 9, 7, std_rect, pol);
            ring_strip(9, 7, 4, 7, std_rect, pol);
            ring_strip(4, 7, 0, 16, std_rect, pol);
            break;
        case 11:  // localizer antennas on posts
            obj_tex1[o] = 128;
            for (int k = -3; k <= 3; ++k) {
                const float x = 2.0f * float(k);
                build_obs_cube(0.4f, 1, 2, 0.4f, 1.5f, 2, x, 11, 0, 1, pol);
                build_obs_line(x, 0, 1.8f, x, 1, 1.8f, 0.8f, 0.8f, 0.8f, pol);
                build_obs_line(x, 0, -1.8f, x, 1, -1.8f, 0.8f, 0.8f, 0.8f, pol);
            }
            break;
        case 12:  // glide slope: hut and three masts with cross lines
            obj_tex1[o] = 128;
            build_obs_cube(2, 0, 2, 2, 4, 2, 4, 12, 0, 1, pol);
            for (int k = -1; k <= 1; ++k) build_obs_line(0, 0, 4.0f * k, 0, 14, 4.0f * k, 0.8f, 0.1f, 0.1f, pol);
            for (int k = -1; k < 1; ++k) {
                build_obs_line(0, 0, 4.0f * k, 0, 14, 4.0f * (k + 1), 0.8f, 0.1f, 0.1f, pol);
                build_obs_line(0, 14, 4.0f * k, 0, 0, 4.0f * (k + 1), 0.8f, 0.1f, 0.1f, pol);
            }
            break;
        case 13:  // marker: hut, mast and a fan of wires
            obj_tex1[o] = 128;
            build_obs_cube(1.5f, 0, 1.5f, 1.5f, 3, 1.5f, 4, 13, 0, 1, pol);
            build_obs_cube(0.2f, 0, 0.2f, 0.2f, 4.1f, 0.2f, 0, 13, 0, 1, pol);
            for (int k = -2; k <= 2; ++k) build_obs_line(0, 4, 0, 2.0f * k, 8, 0, 0.4f, 0.4f, 0.4f, pol);
            break;
        case 94:  // hangar: walls, eave, roof
            obj_tex1[o] = 128;
            build_obs_cube(10, 0, 20, 10, 5, 20, 0, 94, 0, 0, pol);
            build_obs_cube(10, 5, 20, 10.5f, 5.1f, 20, 0, 94, 0, 0, pol);
            build_obs_cube(10.5f, 5.1f, 20, 1, 6.5f, 20, 0, 94, 0, 1, pol);
            break;
        default:
            MACIBM_alert(0, "Invalid object type!", "path:", name, "", 16);
            break;
    }
}

// Reads one vertex (three numbers) of the object file.
void scan_vertex(float* v, const char* path)
{
    v[0] = fltscan(path);
    v[1] = fltscan(path);
    v[2] = fltscan(path);
}

// The elements of an object file until kind 99; path labels the scanner's
// alerts.
void read_obj_elements(const char* path)
{
    const int o = cur_obj();
    for (;;) {
        const int kind = intscan(path);
        if (kind == 99 || inf_refused()) break;
        if (kind <= -11) {
            inf_alert("Strips must be at most 10 elements long!", path,
                         "(But you can use the number 5 for the number of verts to indicate a solid surface for "
                         "landing).",
                         "");
            return;
        }
        if (kind == 0 || kind >= 9) {
            inf_alert("Must have 1, 2, 3, or 4 vertices in each element of the object!", path,
                         "(But you can use the 5 to indicate a solid surface for landing, 6 or 7 for smoke, 8 for "
                         "movie screen, or negative number for strip.",
                         "");
            return;
        }
        if (!inc_pol_index(&mnw.pol_max)) return;
        const int p = mnw.pol_max;
        pol_typ[p] = kind;
        if (kind < 0) {
            obj_has_strip[o] = 1;
            rln(path);
            for (int k = 0; k < -kind; ++k) {
                scan_vertex(pol_xyz[p][k][0], path);
                scan_vertex(pol_xyz[p][k][1], path);
                const float s1 = fltscan(path), s2 = fltscan(path), t1 = fltscan(path), t2 = fltscan(path);
                pol_st[p][k][0][0] = s1; pol_st[p][k][0][1] = t1;
                pol_st[p][k][1][0] = s2; pol_st[p][k][1][1] = t2;
            }
        } else if (kind <= 2) {
            float rgb[3];
            for (float& c : rgb) c = fltscan(path);
            rln(path);
            for (float c : rgb) {
                const int d = inttrunc(c / 10.0f);  // toward zero
                if (kind == 2 && d != 0 && d != 1) {
                    inf_alert("You have a custom object with a line color out of range!",
                              "Line colors must be 0 to 10 in r, g, and b.", "The object is:", path);
                    return;
                }
                if (kind == 1 && (d < -1 || d > 9)) {
                    inf_alert("You have a custom object with a point color out of range!",
                                 "Point colors must be 0 to 10 in r, g, and b, with certain exceptions.",
                                 "The exceptions are: You may enter 97 97 97 for traffic lights, 98 98 98 for "
                                 "strobes, 99 99 99 for pulsing red lights, and all negavie values to flash.",
                                 path);
                    return;
                }
            }
            set3(pol_nrm_rgb[p][0], rgb[0] / 10.0f, rgb[1] / 10.0f, rgb[2] / 10.0f);
            if (kind == 1) {
                obj_has_point[o] = 1;
                scan_vertex(pol_xyz[p][0][0], path);
            } else {
                obj_has_line[o] = 1;
                scan_vertex(pol_xyz[p][0][0], path);
                scan_vertex(pol_xyz[p][0][1], path);
            }
        } else {
            obj_has_poly[o] = 1;
            tex_rect r;
            r.s1 = fltscan(path);
            r.s2 = fltscan(path);
            r.t1 = fltscan(path);
            r.t2 = fltscan(path);
            rln(path);
            scan_vertex(pol_xyz[p][0][0], path);
            scan_vertex(pol_xyz[p][0][1], path);
            scan_vertex(pol_xyz[p][1][1], path);
            if (kind == 3) {
                pol_st[p][0][0][0] = r.s1; pol_st[p][0][0][1] = r.t1;
                pol_st[p][0][1][0] = r.s2; pol_st[p][0][1][1] = r.t2;
                pol_st[p][1][1][0] = r.s2; pol_st[p][1][1][1] = r.t1;
            } else {
                scan_vertex(pol_xyz[p][1][0], path);
                quad_st(p, r);
            }
        }
        rln(path);
    }
}

// Builds the object under construction from its object file; 0 when the
// file cannot be opened.
int build_custom(const char* name, int generated, int load_textures)
{
    const int o = cur_obj();
    char path[str_dim];
    C_to_C(name, path);
    set_dir_chars(path);  // as the refused paths are kept
    if (!generated) {
        for (const char* r : refused_objects)
            if (r[0] && std::strcmp(r, path) == 0) return 0;  // refused before
    }
    const int32_t keep_use = inf_use;
    inf_use = 1;  // the scenery file may be open on the first stream
    const int32_t versions[1] = {2};
    // an object of the custom scenery comes from outside: a damaged one is
    // left out (an empty object), not the end of the flight
    char label[str_dim + 32];
    std::snprintf(label, sizeof label, "the custom object %.*s", str_dim - 1, path);
    if (!generated) inf_outside(label);
    if (!inf_open_versions(path, 13, versions, 1)) {
        // a missing file is left out quietly; one that is there but not an
        // object file of its version was refused (logged once)
        if (!generated && inf_refused()) remember_refused(path);
        inf_close();
        inf_outside_end();
        inf_use = keep_use;
        if (generated) MACIBM_alert(0, "Auto-Gen object not found!", name, "", "", 16);
        return 0;
    }
    // the texture line: its first word, the rest skipped
    char line[str_dim];
    strscan(line, str_dim);
    char tex[OBJ_TEX_LEN];
    size_t n = 0;
    while (n < OBJ_TEX_LEN - 1 && line[n] && line[n] != ' ' && line[n] != '\t') {
        tex[n] = line[n];
        ++n;
    }
    tex[n] = 0;
    const int32_t pol_before = mnw.pol_max;
    if (load_textures) {
        // the simulator's object: its day and night textures, drawn as type 2
        char folder[str_dim], day[str_dim], night[str_dim];
        if (generated) {
            C_to_C(aut_tex_path, folder);
        } else {
            C_plus_C(mnw.custom_scene_path, "custom object textures:", folder);
        }
        C_plus_C(folder, tex, day);
        C_plus_C(day, "LIT", night);
        obj_tex1[o] = OBJ_TEX_BASE + ring_texture(day, BMP_KEY_MIPMAP, 0);
        obj_tex2[o] = OBJ_TEX_BASE + ring_texture(night, BMP_RGB_MIPMAP, 1);
        obj_typ[o] = 2;
    }
    read_obj_elements(name);
    const bool refused = !generated && inf_refused();
    inf_close();
    inf_outside_end();
    inf_use = keep_use;
    if (refused) {
        // left out like a missing file, and remembered: logged once
        mnw.pol_max = pol_before;
        remember_refused(path);
        return 0;
    }
    return 1;
}

}  // namespace

void build_obs_reset_for_tests()
{
    obj_tex_ring = 0;
    std::memset(refused_objects, 0, sizeof refused_objects);
}

int obj_read_file(const char* name, int generated, int load_textures)
{
    return build_custom(name, generated, load_textures);
}

void obj_build_builtin(int kind, float h, const char* name, int32_t* pol) { build_builtin(kind, h, name, pol); }

int inc_mas_index(int32_t* mas)
{
    ++*mas;
    if (*mas < MAS_WRL_DIM) return 1;
    overflow_alert("Master overflow!  We are losing masters! ", "We need to allocate more RAM for objects! ");
    *mas = MAS_WRL_DIM - 1;
    return 0;
}

int inc_obj_index(int32_t* obj)
{
    ++*obj;
    if (*obj < OBJ_WRL_DIM) return 1;
    overflow_alert("Object overflow!  We are losing objects! ", "We need to allocate more RAM for objects! ");
    *obj = OBJ_WRL_DIM - 1;
    return 0;
}

int inc_pol_index(int32_t* pol)
{
    ++*pol;
    if (*pol < POL_WRL_DIM) return 1;
    overflow_alert("Polygon overflow! We are losing polygons!", "We need to allocate more RAM for polygons!");
    *pol = POL_WRL_DIM - 1;
    return 0;
}

void build_obs_point(float x, float y, float z, float r, float g, float b, int32_t* pol)
{
    if (!inc_pol_index(pol)) return;
    const int p = *pol;
    pol_typ[p] = 1;
    set3(pol_xyz[p][0][0], x, y, z);
    set3(pol_nrm_rgb[p][0], r, g, b);
    obj_has_point[cur_obj()] = 1;
}

void build_obs_line(float x1, float y1, float z1, float x2, float y2, float z2, float r, float g, float b,
                    int32_t* pol)
{
    if (!inc_pol_index(pol)) return;
    const int p = *pol;
    pol_typ[p] = 2;
    set3(pol_xyz[p][0][0], x1, y1, z1);
    set3(pol_xyz[p][0][1], x2, y2, z2);
    set3(pol_nrm_rgb[p][0], r, g, b);
    obj_has_line[cur_obj()] = 1;
}

void build_obs_cube(float bx, float by, float bz, float tx, float ty, float tz, float cx, int kind, int sub,
                    int roof, int32_t* pol)
{
    const tex_rect r = wall_rect(kind, sub);
    if (!inc_pol_index(pol)) return;
    const int p = *pol;
    pol_typ[p] = -5;
    // south-west, south-east, north-east, north-west and south-west again:
    // counter-clockwise seen from above, so the walls face outwards; member 0
    // at the bottom, member 1 at the top
    const float sx[5] = {-1, 1, 1, -1, -1};
    const float sz[5] = {1, 1, -1, -1, 1};
    for (int k = 0; k < 5; ++k) {
        set3(pol_xyz[p][k][0], cx + sx[k] * bx, by, sz[k] * bz);
        set3(pol_xyz[p][k][1], cx + sx[k] * tx, ty, sz[k] * tz);
        const float s = (k % 2) ? r.s2 : r.s1;
        pol_st[p][k][0][0] = s; pol_st[p][k][0][1] = r.t1;
        pol_st[p][k][1][0] = s; pol_st[p][k][1][1] = r.t2;
    }
    obj_has_strip[cur_obj()] = 1;
    if (!roof) return;
    tex_rect rr = r;
    if (kind == 1 || kind == 2 || (kind >= 90 && kind <= 93)) {
        rr = {0.5f, 1.0f, 0.5f, 1.0f};
        if (kind >= 90 && ty > 250.0f) rr = {0.0f, 0.5f, 0.5f, 1.0f};
    }
    flat_quad(ty >= 100.0f ? 5 : 4, cx, ty, tx, tz, rr, pol);
}

