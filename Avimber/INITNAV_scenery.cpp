// The scenery of the loaded region: objects, linear features and the
// scenery files.
#include "INITNAV_scenery.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <utility>

#include "KQ_BIG_FUN.h"
#include "KQ_BITMAP.h"
#include "KQ_FILE.h"
#include "KQ_FILE_nav.h"
#include "KQ_MAP_PLOT.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

namespace {

// Stays within 0..OBJ_TEX_DIM - 1 and moves on only when ring_texture loads something, so the slot
// overwritten next is the one filled longest ago. Finding a texture again does not renew its
// place.
int obj_tex_ring = 0;  // next slot of the object texture ring

// The object under construction.
int cur_obj() { return intlim(mnw.obj_max, 0, OBJ_WRL_DIM - 1); }

void overflow_alert(const char* l1, const char* l3)
{
    MACIBM_alert(0, l1, "Call Corvane Research at once!", l3, "", 16);
}

// Texture name of ring slot s: the path, cut to the slot's size.
void ring_store(int s, const char* path)
{
    // The bound keeps one byte for the terminator. A longer path is cut here, and ring_texture
    // compares the same number of characters, so a cut path still finds its slot.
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
    // The name is stored before the load is tried, so a path that fails to load still occupies its
    // slot, and a later request for it returns that slot without trying the file again.
    ring_store(s, path);
    int dx = 0, dy = 0;
    // A zero result means the load failed. For a night texture the blank light map then goes into
    // the same texture id, while the slot keeps the night path's name.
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

// Picks the patch of the texture sheet for the walls of a shape, as fractions 0..1 of the sheet.
// build_obs_cube passes its kind and sub straight through; only kind 1 looks at sub.
tex_rect wall_rect(int kind, int sub)
{
    switch (kind) {
        case 1:
            // The control tower is three stacked pieces in build_builtin: sub 1 is the part that
            // widens from 20 to 24 m, sub 2 the cap from 24 to 25 m, and the shaft below takes the
            // remaining rectangle.
            if (sub == 1) return {0.0f, 0.25f, 0.39f, 0.48f};
            if (sub == 2) return {0.0f, 0.25f, 0.48f, 0.5f};
            return {0.0f, 0.25f, 0.0f, 0.39f};
        case 2:  return {0.875f, 1.0f, 0.0f, 0.5f};
        case 90: return {0.5f, 0.625f, 0.0f, 0.5f};
        case 91: return {0.625f, 0.75f, 0.0f, 0.5f};
        case 92: return {0.75f, 0.875f, 0.0f, 0.5f};
        case 93: return {0.25f, 0.5f, 0.0f, 0.5f};
        case 94: return {0.0f, 0.25f, 0.5f, 1.0f};
        // Also reached on purpose with kind 9, which is how build_builtin gets the patch for its
        // ring strips.
        default: return {0.0f, 0.25f, 0.0f, 0.5f};
    }
}

// Texture coordinates of a quadrilateral's vertices 1..4: top right, bottom
// right, bottom left, top left of the rectangle.
void quad_st(int p, const tex_rect& r)
{
    // The slots are written round the outline, [0][0], [0][1], [1][1], [1][0], the same order in
    // which flat_quad and read_obj_elements store the vertices. Changing one order without the
    // others would twist the texture.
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
    // The kind goes into pol_typ unchanged. Callers pass 4 or 5 for roofs and 6 or 7 for the tops
    // of stacks and cooling towers, the numbers the object file format uses for solid surfaces (5)
    // and smoke (6, 7).
    pol_typ[p] = kind;
    set3(pol_xyz[p][0][0], cx + hx, y, -hz);
    set3(pol_xyz[p][0][1], cx + hx, y, hz);
    set3(pol_xyz[p][1][1], cx - hx, y, hz);
    set3(pol_xyz[p][1][0], cx - hx, y, -hz);
    quad_st(p, r);
    set3(pol_nrm_rgb[p][0], 0.0f, 1.0f, 0.0f);
    // The flag belongs to the object mnw.obj_max points to, so build_obs must have advanced that
    // counter before a shape is built.
    obj_has_poly[cur_obj()] = 1;
}

// A ring of nine 40-degree segments (a strip of ten pairs) from radius r0 at
// height y0 (member 0) to radius r1 at y1 (member 1).
void ring_strip(float r0, float y0, float r1, float y1, const tex_rect& r, int32_t* pol)
{
    if (!inc_pol_index(pol)) return;
    const int p = *pol;
    // A negative type is a strip and its size is the number of vertex pairs: -10 here for ten
    // pairs, -5 in build_obs_cube for five.
    pol_typ[p] = -10;
    for (int k = 0; k < 10; ++k) {
        // The tenth pair uses angle 0 instead of 9 x 40 = 360 degrees, so it gets exactly the
        // coordinates of the first pair and the ring closes without a rounding gap.
        const double a = (k == 9 ? 0 : 40 * k) * kq_degtorad;
        const float sa = float(std::sin(a)), ca = float(std::cos(a));
        // counter-clockwise seen from above, so the walls face outwards
        set3(pol_xyz[p][k][0], r0 * ca, y0, -r0 * sa);
        set3(pol_xyz[p][k][1], r1 * ca, y1, -r1 * sa);
        // s swaps between the left and right side from pair to pair, so the patch is mirrored on
        // alternate segments and neighbours meet at the same texture column.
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
    // Colour values far above 1 are codes for lights. They match the object files, where 98 means
    // strobe and 99 pulsing red and read_obj_elements divides by 10, giving 9.8 and 9.9.
    const float strobe = 9.8f, red = 9.9f;
    switch (kind) {
        case 1:  // control tower
            // The first texture is the day one and the second its night counterpart, as in
            // build_custom. Shapes that set only obj_tex1 keep the 0 that build_obs put into
            // obj_tex2.
            obj_tex1[o] = 125;
            obj_tex2[o] = 126;
            // The pieces stack without gaps because the top half size and height of one are the
            // bottom of the next: 3 m wide to 20 m, out to 5 m at 24 m, back to 3 m at 25 m. Only
            // the last one asks for a roof.
            build_obs_cube(3, 0, 3, 3, 20, 3, 0, 1, 0, 0, pol);
            build_obs_cube(3, 20, 3, 5, 24, 5, 0, 1, 1, 0, pol);
            build_obs_cube(5, 24, 5, 3, 25, 3, 0, 1, 2, 1, pol);
            break;
        case 2:  // block
            obj_tex1[o] = 125;
            obj_tex2[o] = 126;
            obj_typ[o] = 2;
            // The half width is 0.3 of the height, so a 60 m block is 36 m wide.
            build_obs_cube(0.3f * h, 0, 0.3f * h, 0.3f * h, h, 0.3f * h, 0, 2, 0, 1, pol);
            break;
        case 90: case 91: case 92: case 93: {  // tall block with strobes at the roof corners
            obj_tex1[o] = 125;
            obj_tex2[o] = 126;
            // The 250 m limit is the same one build_obs_cube uses to choose the roof patch of
            // these kinds; keep the two together.
            obj_typ[o] = h > 250.0f ? 3 : 2;
            const float b = 0.15f * h;
            build_obs_cube(b, 0, b, b, h, b, 0, kind, 0, 1, pol);
            // The strobes stand one metre outside the walls in x and z, so they are not buried in
            // the corners of the block.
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
            // Below 150 m there are red lights at each tenth of the height and a strobe on top: a
            // 100 m tower has red at 10, 20 .. 90 m and a strobe at 100 m. From 150 m up the ten
            // lights are strobes.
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
            // Each band starts with the radius and height at which the one below ended. For h =
            // 100 the radii are 45, 38, 31, 27, 29 and 32 m at 0, 20, 40, 60, 80 and 100 m.
            for (int k = 0; k < 5; ++k) ring_strip(r[k] * h, y[k] * h, r[k + 1] * h, y[k + 1] * h, std_rect, pol);
            flat_quad(7, 0, h, 0.32f * h, 0.32f * h, std_rect, pol);
            break;
        }
        case 6: {  // stacks
            obj_tex1[o] = 128;
            obj_typ[o] = 2;
            ring_strip(0.05f * h, 0, 0.025f * h, h, std_rect, pol);
            // Half a metre outside the rim, whose radius is 0.025 h: for a 100 m stack the rim is
            // at 2.5 m and the four red lights are at 3 m.
            const float c = 0.025f * h + 0.5f;
            build_obs_point(c, h, 0, red, red, red, pol);
            build_obs_point(-c, h, 0, red, red, red, pol);
            build_obs_point(0, h, c, red, red, red, pol);
            build_obs_point(0, h, -c, red, red, red, pol);
            // With half size 0.015 h the corners of the square lie about 0.021 h from the axis,
            // inside the rim of 0.025 h, so the quad does not stick out of the stack.
            flat_quad(6, 0, h, 0.015f * h, 0.015f * h, std_rect, pol);
            break;
        }
        case 9:  // NDB: a mast with eighteen radials near its top
            obj_tex1[o] = 128;
            build_obs_cube(0.2f, 0, 0.2f, 0.2f, 15, 0.2f, 0, 9, 0, 1, pol);
            for (int k = 0; k < 18; ++k) {
                // Steps of 20 degrees clockwise from north (-z), so eighteen wires of 4 m close
                // the circle.
                const double a = 20.0 * k * kq_degtorad;
                build_obs_line(0, 14.8f, 0, 4.0f * float(std::sin(a)), 14.8f, -4.0f * float(std::cos(a)), 0.5f, 0.5f,
                               0.5f, pol);
            }
            break;
        case 10:  // VOR: drum, two rings and the cone
            obj_tex1[o] = 128;
            // The five strips continue one another: drum wall to 6 m, flat ring out to radius 9,
            // wall up to 7 m, flat ring in to radius 4, then a cone whose upper radius 0 brings it
            // to a point at 16 m.
            ring_strip(7, 0, 7, 6, std_rect, pol);
            ring_strip(7, 6, 9, 6, std_rect, pol);
            ring_strip(9, 6, 9, 7, std_rect, pol);
            ring_strip(9, 7, 4, 7, std_rect, pol);
            ring_strip(4, 7, 0, 16, std_rect, pol);
            break;
        case 11:  // localizer antennas on posts
            obj_tex1[o] = 128;
            for (int k = -3; k <= 3; ++k) {
                // Seven antennas two metres apart, from x = -6 to x = 6. Each hangs between 1 and
                // 1.5 m above the ground on two posts at z = 1.8 and -1.8.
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
            // Two bays lie between the three masts, and each gets an X: one diagonal rising
            // towards +z and one falling.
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
            // The pieces share their edges: walls to 5 m, an eave half a metre wider on the x
            // sides, then slopes closing to a ridge 2 m wide at 6.5 m. The roof flag on the last
            // piece covers that ridge.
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
    // Each element starts with its kind: 1 point, 2 line, 3 triangle, 4 to 8 quadrilateral, -1 to
    // -10 a strip of that many vertex pairs. A full polygon table or a bad value ends the reading
    // early, and the caller closes the file.
    const int o = cur_obj();
    for (;;) {
        const int kind = intscan(path);
        if (kind == 99) break;
        // Tested before inc_pol_index, so a rejected strip takes no polygon. -10 still passes and
        // is the same length ring_strip builds.
        if (kind <= -11) {
            MACIBM_alert(0, "Strips must be at most 10 elements long!", path,
                         "(But you can use the number 5 for the number of verts to indicate a solid surface for "
                         "landing).",
                         "", 16);
            return;
        }
        if (kind == 0 || kind >= 9) {
            MACIBM_alert(0, "Must have 1, 2, 3, or 4 vertices in each element of the object!", path,
                         "(But you can use the 5 to indicate a solid surface for landing, 6 or 7 for smoke, 8 for "
                         "movie screen, or negative number for strip.",
                         "", 16);
            return;
        }
        if (!inc_pol_index(&mnw.pol_max)) return;
        const int p = mnw.pol_max;
        pol_typ[p] = kind;
        if (kind < 0) {
            obj_has_strip[o] = 1;
            // Drops the rest of the line with the kind. The pairs follow as ten numbers each: the
            // two vertices, then s1 s2 t1 t2.
            rln(path);
            for (int k = 0; k < -kind; ++k) {
                scan_vertex(pol_xyz[p][k][0], path);
                scan_vertex(pol_xyz[p][k][1], path);
                // The initialisers run from left to right, so the numbers are taken in file order.
                // Member 0 gets (s1, t1) and member 1 gets (s2, t2).
                const float s1 = fltscan(path), s2 = fltscan(path), t1 = fltscan(path), t2 = fltscan(path);
                pol_st[p][k][0][0] = s1; pol_st[p][k][0][1] = t1;
                pol_st[p][k][1][0] = s2; pol_st[p][k][1][1] = t2;
            }
        } else if (kind <= 2) {
            float rgb[3];
            for (float& c : rgb) c = fltscan(path);
            rln(path);
            for (float c : rgb) {
                // Checks whole tens. A line colour of 10 gives 1 and passes, 20 gives 2 and is
                // refused; a point colour of 98 gives 9 and passes, 100 gives 10 and is refused.
                const int d = int(c / 10.0f);  // toward zero
                if (kind == 2 && d != 0 && d != 1) {
                    MACIBM_alert(0, "You have a custom object with a line color out of range!",
                                 "Line colors must be 0 to 10 in r, g, and b.", "The object is:", path, 16);
                    return;
                }
                if (kind == 1 && (d < -1 || d > 9)) {
                    MACIBM_alert(0, "You have a custom object with a point color out of range!",
                                 "Point colors must be 0 to 10 in r, g, and b, with certain exceptions.",
                                 "The exceptions are: You may enter 97 97 97 for traffic lights, 98 98 98 for "
                                 "strobes, 99 99 99 for pulsing red lights, and all negavie values to flash.",
                                 path, 16);
                    return;
                }
            }
            // Points and lines have no normal, so their colour is kept in the normal's place. File
            // values 0..10 become 0..1, and the light codes 97, 98 and 99 become 9.7, 9.8 and 9.9.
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
            // A triangle uses three of the four vertex slots and has its own texture corners: (s1,
            // t1), (s2, t2), (s2, t1). Slot [1][0] is left untouched.
            if (kind == 3) {
                pol_st[p][0][0][0] = r.s1; pol_st[p][0][0][1] = r.t1;
                pol_st[p][0][1][0] = r.s2; pol_st[p][0][1][1] = r.t2;
                pol_st[p][1][1][0] = r.s2; pol_st[p][1][1][1] = r.t1;
            } else {
                scan_vertex(pol_xyz[p][1][0], path);
                quad_st(p, r);
            }
        }
        // Skips what follows the last number of the element, so the next kind is read from a fresh
        // line.
        rln(path);
    }
}

// Builds object o from its object file; 0 when the file cannot be opened.
int build_custom(const char* name, int generated)
{
    const int o = cur_obj();
    char path[str_dim];
    C_to_C(name, path);
    // inf_use selects the input stream. Both ways out of this function must put the old value
    // back, or read_objects would go on reading from the wrong file.
    const int32_t keep_use = inf_use;
    inf_use = 1;  // the scenery file may be open on the first stream
    const int32_t versions[1] = {2};
    if (!inf_open_versions(path, 13, versions, 1)) {
        inf_close();
        inf_use = keep_use;
        // A missing file raises an alert only for a generated object. For a placed one the 0
        // returned makes build_obs quietly undo its entries.
        if (generated) MACIBM_alert(0, "Auto-Gen object not found!", name, "", "", 16);
        return 0;
    }
    // the texture line: its first word, the rest skipped
    char line[str_dim];
    strscan(line, str_dim);
    char tex[OBJ_TEX_LEN];
    size_t n = 0;
    // The length is tested first, leaving room for the terminator. An empty texture line gives an
    // empty name.
    while (n < OBJ_TEX_LEN - 1 && line[n] && line[n] != ' ' && line[n] != '\t') {
        tex[n] = line[n];
        ++n;
    }
    tex[n] = 0;
    char folder[str_dim], day[str_dim], night[str_dim];
    if (generated) {
        C_to_C(aut_tex_path, folder);
    } else {
        // custom_scene_path is the folder open_scenery found the current scenery file in;
        // read_quadrant empties it beforehand, so it is empty when the file came from the planet's
        // folder or the data disc.
        C_plus_C(mnw.custom_scene_path, "custom object textures:", folder);
    }
    C_plus_C(folder, tex, day);
    // The night texture has the day name with LIT added: "tower" goes with "towerLIT". It may be
    // absent, since ring_texture then loads the blank light map.
    C_plus_C(day, "LIT", night);
    obj_tex1[o] = OBJ_TEX_BASE + ring_texture(day, BMP_KEY_MIPMAP, 0);
    obj_tex2[o] = OBJ_TEX_BASE + ring_texture(night, BMP_RGB_MIPMAP, 1);
    obj_typ[o] = 2;
    read_obj_elements(name);
    inf_close();
    inf_use = keep_use;
    return 1;
}

}  // namespace

// Puts back the ring position alone. The names in obj_tex_name stay, so ring_texture still finds
// textures loaded before.
void build_obs_reset_for_tests() { obj_tex_ring = 0; }

// The counter holds the index of the last entry in use, so after a 1 it is the index of the new
// entry. On a full table it is pulled back to the last valid index and 0 is returned; the caller
// must then store nothing, or it would overwrite that entry. inc_obj_index and inc_pol_index work
// the same way.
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

// Adds one point to the current object: type 1, the position in vertex [0][0] and the colour or
// light code in the normal's slot. Nothing is added when the polygon table is full.
void build_obs_point(float x, float y, float z, float r, float g, float b, int32_t* pol)
{
    if (!inc_pol_index(pol)) return;
    const int p = *pol;
    pol_typ[p] = 1;
    set3(pol_xyz[p][0][0], x, y, z);
    set3(pol_nrm_rgb[p][0], r, g, b);
    obj_has_point[cur_obj()] = 1;
}

// Adds one line, type 2, with its ends in [0][0] and [0][1] and one colour for the whole line.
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

// Four walls and, on request, a roof. bx, bz and tx, tz are half sizes at the bottom and top,
// while by and ty are heights, so unequal half sizes give sloping walls. cx shifts the box along
// x; it stays centred on z = 0.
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
        // Corners alternate between the left and right side of the patch, so each wall shows the
        // full patch, mirrored on alternate walls.
        const float s = (k % 2) ? r.s2 : r.s1;
        pol_st[p][k][0][0] = s; pol_st[p][k][0][1] = r.t1;
        pol_st[p][k][1][0] = s; pol_st[p][k][1][1] = r.t2;
    }
    obj_has_strip[cur_obj()] = 1;
    if (!roof) return;
    tex_rect rr = r;
    // These kinds are drawn with texture 125, whose upper right quarter serves as the roof; kinds
    // 90 to 93 above 250 m take the upper left quarter. Other kinds reuse their wall patch on the
    // roof.
    if (kind == 1 || kind == 2 || (kind >= 90 && kind <= 93)) {
        rr = {0.5f, 1.0f, 0.5f, 1.0f};
        if (kind >= 90 && ty > 250.0f) rr = {0.0f, 0.5f, 0.5f, 1.0f};
    }
    // From 100 m up the roof gets type 5, the solid surface for landing of the object format;
    // lower roofs are plain quadrilaterals of type 4.
    flat_quad(ty >= 100.0f ? 5 : 4, cx, ty, tx, tz, rr, pol);
}

// Places an object and returns the index of its shape, or -1. The mas tables hold placements and
// the obj tables hold shapes: placements with the same key share one shape, which is built the
// first time the key is met. A generated object gets a shape but no placement.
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
        // The height comes from the terrain under the point, so the nodes of the square must be
        // loaded, levelled and flattened before objects are placed, as read_quadrant does.
        mas_xyzpsi[m][1] = find_local_y(x, z, &vx, &vy, &vz, &i, &j, 0, "build obs");
        mas_xyzpsi[m][2] = z;
        mas_xyzpsi[m][3] = psi;
    }

    // the key: the name and, with a height, its tens of metres
    char key[OBJ_PATH_LEN];
    if (height > 0.0f) {
        // Heights are grouped by tens of metres: blocks of 123 m and 128 m both get the key
        // "block12", and the second reuses the shape of the first. The kind is not part of the
        // key. The twelve characters held back fit the longest int with its sign and the
        // terminator.
        std::snprintf(key, sizeof key, "%.*s%d", OBJ_PATH_LEN - 12, name, int(height / 10.0f));
    } else {
        std::snprintf(key, sizeof key, "%.*s", OBJ_PATH_LEN - 1, name);
    }
    for (int o = 0; o <= mnw.obj_max && o < OBJ_WRL_DIM; ++o) {
        if (std::strcmp(obj_path[o], key) == 0) {
            // A known key needs no building; the new placement just points to the existing shape.
            if (m >= 0) mas_obj[m] = o;
            return o;
        }
    }

    if (!inc_obj_index(&mnw.obj_max)) return -1;
    const int o = mnw.obj_max;
    std::memcpy(obj_path[o], key, sizeof key);
    // The builders only ever set these flags to 1, so they must be cleared here for the new
    // object.
    obj_has_point[o] = obj_has_line[o] = obj_has_poly[o] = obj_has_strip[o] = 0;
    obj_typ[o] = 1;
    obj_tex1[o] = obj_tex2[o] = 0;
    // A shape's polygons lie in one run from obj_lo_ind to obj_hi_ind. That holds because the
    // builders append to the table, and no other shape may be started in between. A shape without
    // polygons ends with hi = lo - 1.
    obj_lo_ind[o] = mnw.pol_max + 1;
    if (m >= 0) mas_obj[m] = o;

    if (kind == 8) {
        // Taken before the build so that a missing file can be undone. The object and the
        // placement are the last entries of their tables at that point, so stepping the counters
        // back removes exactly these two.
        const int32_t pol_before = mnw.pol_max;
        if (!build_custom(name, generated)) {
            // a placed object whose file is missing leaves nothing behind
            obj_path[o][0] = 0;
            mnw.pol_max = pol_before;
            --mnw.obj_max;
            if (m >= 0) --mnw.mas_max;
            return -1;
        }
    } else {
        build_builtin(kind, height, name, &mnw.pol_max);
    }
    obj_hi_ind[o] = mnw.pol_max;
    return o;
}

// ------------------------------------------------------------ linear features

namespace {

char scn_path[str_dim];  // the scenery file being read, for the scanner's alerts

// One kind of linear feature. table and counter point to the shared arrays and the global count,
// so a copy of this struct still advances the real counter.
struct geo_kind {
    float (*table)[GEO_REC_LEN];
    int32_t* counter;
    int size;
    float w;  // half-width, m
    const char* full;
};

// Roads, trails, railroads, power lines and taxi lines are kinds 0 to 4; any other number gives
// the rivers. The half-width makes a road ribbon 36 m wide, and 0 for power lines makes both edges
// coincide.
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
    // The counter is the index of the last used entry, so after a true result the new point
    // belongs at table[*g.counter].
    ++*g.counter;
    if (*g.counter < g.size) return true;
    MACIBM_alert(0, g.full, "", "", "", 16);
    *g.counter = g.size - 1;
    return false;
}

// Heading from (dx, dz), degrees 0..360 (north is -z).
float geo_hdng(float dx, float dz)
{
    // atan2 with -dz turns the axes into compass terms: (1, 0) gives 90 for east, (0, -1) gives 0
    // for north, and (-1, 0) gives -90, which becomes 270.
    float h = float(std::atan2(dx, -dz) * kq_radtodeg);
    if (h < 0.0f) h += 360.0f;
    return h;
}

// hdng_x and hdng_z give the unit vector of a heading and so reverse geo_hdng: heading 90 gives x
// = 1, z = 0.
float hdng_x(float h) { return float(std::sin(h * kq_degtorad)); }
float hdng_z(float h) { return float(-std::cos(h * kq_degtorad)); }

struct geo_node {
    float x, y, z;
    int i, j;  // grid cell
};

void swap_entries(float* a, float* b)
{
    // Position, second edge and flag travel with the point. Slots 6, 7 and 9 to 11 can stay behind
    // because read_linear_list fills them after the sorting is done.
    const int slots[7] = {0, 1, 2, 3, 4, 5, 8};
    for (int s : slots) std::swap(a[s], b[s]);
}

// Squared horizontal distance of entry e from (x, z).
float dist2(const float* e, float x, float z) { return (e[0] - x) * (e[0] - x) + (e[2] - z) * (e[2] - z); }

}  // namespace

// Turns the urban land uses 80 to 83 of a node into 84 and leaves others alone. It must run after
// the urban variants have been assigned in read_quadrant. Indices outside the grid are ignored.
void set_to_airport(int i, int j)
{
    if (i < 0 || j < 0 || i >= REGN_I_DIM || j >= REGN_J_DIM) return;
    if (landuse[i][j] >= 80 && landuse[i][j] <= 83) landuse[i][j] = 84;
}

// Reads the next point of a linear list: 1 with a point, 0 at the end record or after an alert.
// last is set to 1 on the final point of a chain. Taxi lines are stored as latitude, longitude and
// a letter, the other kinds as one packed integer.
int scan_lat_lon(int kind, int lat0, int lon0, float* lat, float* lon, int* last)
{
    if (kind == 4) {
        *lat = fltscan(scn_path);
        *lon = fltscan(scn_path);
        // The letter is 'g' for the end of the list and 'e' for the last point of a chain. It has
        // to be looked at before the range check below.
        const char c = chrscan(scn_path);
        if (c == 'g') return 0;  // the end record lies outside the square
        *last = c == 'e' ? 1 : 0;
    } else {
        int code = intscan(scn_path);
        // The sign marks the last point of a chain and the magnitude holds the position, so the
        // end mark 99 is tested before the sign is removed.
        if (code == 99) return 0;
        *last = code < 0 ? 1 : 0;
        if (code < 0) code = -code;
        code_to_lat_lon(code, lat, lon, float(lat0), float(lon0));
    }
    // Written as a negated "inside" test so that a coordinate that is not a number is refused as
    // well.
    if (!(*lat >= float(lat0) && *lat <= float(lat0 + 1) && *lon >= float(lon0) && *lon <= float(lon0 + 1))) {
        MACIBM_alert(0, "Lat lon out of range for linear segment!", "", "", "", 16);
        return 0;
    }
    return 1;
}

// Appends one point of a line at ground height. The hint gives find_local_y a cell to start from
// and comes back as the cell of the point, which the water test then uses. The caller's counter
// and size replace those of geo_of.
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
    // Points over water are lifted 15 m, which makes the line cross on a bridge.
    if (wet) y += 15.0f;
    float* e = table + size_t(*counter) * GEO_REC_LEN;
    e[0] = x;
    e[1] = y;
    e[2] = z;
    // Slot 8 is the flag that the later passes follow: -999 ends a chain, 2 is a road, trail or
    // railroad over water, 1 is an ordinary point. The end mark wins over water.
    e[8] = last ? -999.0f : (wet && kind <= 2 ? 2.0f : 1.0f);
}

// Finds where the edge from point 1 to point 2 meets the line through (x0, z0) with slope a =
// dx/dz; b is the line's extent in x from x0. Returns 1 with the crossing, its height interpolated
// along the edge.
int find_cross_point(float a, float b, float x0, float z0, float x1, float y1, float z1, float x2, float y2,
                     float z2, float* x, float* y, float* z)
{
    const float dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    const float den = dx - a * dz;
    if (den == 0.0f) return 0;  // parallel to the edge
    // t is the fraction along the edge, from solving x - x0 = a (z - z0). For a north-south line
    // at x0 = 5 (a = 0) and an edge from x = 0 to x = 10, t = (0 - (0 - 5)) / 10 = 0.5.
    const float t = (a * (z1 - z0) - (x1 - x0)) / den;
    if (!(t >= 0.0f && t <= 1.0f)) return 0;
    const float px = x1 + t * dx;
    // Fraction along the line in x. With x0 = 100 and b = -40, a crossing at x = 70 gives -30 /
    // -40 = 0.75 and counts; one at x = 110 gives -0.25 and does not.
    const float r = (px - x0) / fallout(b, -1.0f, 1.0f);
    if (!(r >= 0.0f && r <= 1.0f)) return 0;
    *x = px;
    *y = y1 + t * dy;
    *z = z1 + t * dz;
    return 1;
}

// Reads one list in two stages. First each pair of neighbouring points P1, N becomes entries in
// the feature table: towers for power lines, rounded corners for taxi lines, extra points at
// terrain edges for the rest. Then a pass over the new entries turns the centre line into a ribbon
// with headings, texture lengths and normals.
void read_linear_list(int kind, int lat0, int lon0)
{
    const int p = mnw.planet == 1 ? 1 : 0;
    const geo_kind g = geo_of(kind);
    float* tab = &g.table[0][0];
    // The last entry in use before this list. The later passes start at first + 1, so features
    // from other scenery files are not touched.
    const int32_t first = *g.counter;
    geo_node P1{}, P2{};
    bool have1 = false, have2 = false;
    float lat, lon;
    int last = 0;
    while (scan_lat_lon(kind, lat0, lon0, &lat, &lon, &last)) {
        geo_node N{};
        // Longitude across the region is mapped onto 0..regn_imax and truncated to a cell: a point
        // halfway across lands at half of regn_imax. The limit catches points on the region's
        // edge.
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
                // A 1200 m piece gives 2.4, rounded to 2 spans of 600 m. The minimum of 1 keeps
                // short pieces and prevents a division by zero below.
                const int n = intmax2(intround(len * 0.002f), 1);
                for (int k = 0; k <= n; ++k) {
                    // The far end is left out unless the chain stops here, because the next piece
                    // writes the same point as its k = 0.
                    if (k == n && !last) break;
                    const float f = float(k) / float(n);
                    const float tx = P1.x + f * d1x, tz = P1.z + f * d1z;
                    int ti = 0, tj = 0;
                    float vx, vy, vz;
                    const float ty = find_local_y(tx, tz, &vx, &vy, &vz, &ti, &tj, 0, "powerline towers");
                    // Reads the marks flatten_runway leaves in is_apt, so the runways must have
                    // been handled before the power lines.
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
                build_segment(kind, P1.x, P1.z, tab, g.counter, g.size, &hi, &hj, 0);
                // Index of P1's entry; N's entry follows it. The corner rounding and the sorting
                // below both work from this index.
                const int32_t p1_entry = *g.counter;
                hi = N.i;
                hj = N.j;
                build_segment(kind, N.x, N.z, tab, g.counter, g.size, &hi, &hj, char(last));
                if (kind == 4) {
                    // round the corner at P1 with a 15 m radius in 10-degree steps
                    const int32_t before = p1_entry - 1;
                    // A corner needs a leg on both sides: P2 must exist, and the entry before P1
                    // must belong to this list and not be the end of another chain.
                    if (have2 && before > first && g.table[before][8] != -999.0f &&
                        g.table[p1_entry][8] != -999.0f) {
                        const float d0x = P1.x - P2.x, d0z = P1.z - P2.z;
                        const float h1 = geo_hdng(d1x, d1z), h0 = geo_hdng(d0x, d0z);
                        // The wrap gives the shorter way round: from heading 350 to heading 20 the
                        // difference of -330 becomes a right turn of 30.
                        const float turn = fltwrap(h1 - h0, -180.0f, 180.0f);
                        const float half = float(turn * 0.5f * kq_degtorad);
                        const float c = 15.0f * std::fabs(std::sin(half));
                        // Gentle bends up to 10 degrees stay sharp, as do corners with a leg no
                        // longer than c, which is 10.6 m for a right-angle turn. The first test
                        // also ensures that n below is at least 1.
                        if (std::fabs(turn) > 10.0f && std::sqrt(d0x * d0x + d0z * d0z) > c &&
                            std::sqrt(d1x * d1x + d1z * d1z) > c) {
                            const float sg = sign(turn);
                            // The arc's centre lies on the inside of the bend along the bisector.
                            // Turning from north to east: half is 45 degrees, the distance is 15 /
                            // 0.707 = 21.2 m and the heading from P1 is 0 + 90 + 45 = 135,
                            // south-east.
                            const float cd = 15.0f / std::cos(half);
                            const float ch = h0 + sg * 90.0f + turn * 0.5f;
                            const float ccx = P1.x + cd * hdng_x(ch), ccz = P1.z + cd * hdng_z(ch);
                            *g.counter -= 2;
                            const int n = int(std::fabs(turn) / 10.0f);
                            for (int k = 0; k <= n; ++k) {
                                // Sweeps round the centre from the incoming leg to the outgoing
                                // one. For the same north-to-east turn n is 9, and the angle runs
                                // from -90 (west of the centre) to 0 (north of it) in ten points.
                                const float a = h0 + float(k) * turn / float(n) - sg * 90.0f;
                                int ai = 0, aj = 0;
                                build_segment(kind, ccx + 15.0f * hdng_x(a), ccz + 15.0f * hdng_z(a), tab, g.counter,
                                              g.size, &ai, &aj, 0);
                            }
                            hi = N.i;
                            hj = N.j;
                            // N was dropped together with P1 to make room for the arc, so it is
                            // written again behind it with its end flag.
                            build_segment(kind, N.x, N.z, tab, g.counter, g.size, &hi, &hj, char(last));
                        }
                    }
                } else {
                    // split where the line crosses the edges of the terrain triangles
                    const float s = d1x / fallout(d1z, -1.0f, 1.0f);
                    // Cells, not nodes: the upper limit is one less than the last node because ci
                    // + 1 and cj + 1 are read below.
                    const int ilo = intlim(intmin2(P1.i, N.i), 0, regn_imax[p] - 1);
                    const int ihi = intlim(intmax2(P1.i, N.i), 0, regn_imax[p] - 1);
                    const int jlo = intlim(intmin2(P1.j, N.j), 0, regn_jmax[p] - 1);
                    const int jhi = intlim(intmax2(P1.j, N.j), 0, regn_jmax[p] - 1);
                    for (int ci = ilo; ci <= ihi; ++ci) {
                        for (int cj = jlo; cj <= jhi; ++cj) {
                            // The west edge, the diagonal and the south edge of the cell. Its east
                            // and north edges are the west and south edges of the next cells, so
                            // no edge is tested twice.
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
                    // N was stored second, ahead of the crossings, and moves to the end here as
                    // the farthest point. Its -999 flag moves with it because swap_entries
                    // includes slot 8. The sort stops as soon as a pass swaps nothing.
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
        P2 = P1;
        have2 = have1;
        P1 = N;
        have1 = true;
        // Forgetting both points makes the next one read start a new chain instead of being joined
        // to this one.
        if (last) have1 = have2 = false;
    }

    const int32_t top = *g.counter;
    if (kind <= 2) {
        // the land point before a bridge
        for (int32_t k = first + 1; k < top; ++k) {
            // Marks the approach to a bridge with 3: flags 1 1 2 2 1 become 1 3 2 2 1. Chain ends
            // keep their -999.
            if (g.table[k][8] == 1.0f && g.table[k + 1][8] == 2.0f) g.table[k][8] = 3.0f;
        }
    }

    // ribbon edges, headings, texture lengths and normals
    float run = 0.0f;  // rivers: texture length along the chain
    for (int32_t k = first + 1; k <= top; ++k) {
        float* P = g.table[k];
        int32_t a = intmax2(k - 1, first + 1), b = intmin2(k + 1, top);
        // a and b are the neighbours within the same chain. At a chain's start a falls back to k
        // and at its end b does, so headings are not taken across the gap between two chains.
        if (a < k && g.table[a][8] == -999.0f) a = k;
        if (P[8] == -999.0f) b = k;
        const float* A = g.table[a];
        const float* B = g.table[b];
        float len = std::sqrt((B[0] - P[0]) * (B[0] - P[0]) + (B[2] - P[2]) * (B[2] - P[2]));
        // The lower limit of 1 m keeps the slope division below valid; at a chain's end, where B
        // is P itself, the length becomes 1.
        len = fltlim(len, 1.0f, 99999.9f);
        float h_out = geo_hdng(B[0] - P[0], B[2] - P[2]);
        float h_in = geo_hdng(P[0] - A[0], P[2] - A[2]);
        // At an end there is one real heading. Using it for both sides makes the turn 0, so the
        // ribbon ends square to the line.
        if (b == k) h_out = h_in;
        if (a == k) h_in = h_out;
        const float turn = fltlim(fltwrap(h_out - h_in, -180.0f, 180.0f), -135.0f, 135.0f);
        const float m = fltwrap(h_in + turn * 0.5f, 0.0f, 360.0f);
        // The offset along the bisector grows so that the width is kept through the bend: a road
        // turning 90 degrees needs 18 / 0.707 = 25.5 m. The 135 degree limit on turn holds the
        // factor to about 2.6.
        const float ow = g.w / float(std::cos(turn * 0.5f * kq_degtorad));
        // For a line heading north m is 0 and the offset is (+w, 0), so slots 3 to 5 hold the
        // right-hand edge.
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
                // River texture runs on from point to point and starts again at 0 with each chain:
                // 200 m at a half-width of 50 m adds 200 / 50 x 0.25 = 1. The other kinds store
                // the length of their own piece instead.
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
        // The normal leans back against the slope. Heading north and rising 10 m over 100 m gives
        // (0, 0.995, 0.0995), tilted to the south. Chain ends have length 1 and keep the upright
        // normal set above.
        if (kind <= 2 && len > 1.0f) {
            const float q = std::atan((B[1] - P[1]) / len);
            const float hr = float(h_out * kq_degtorad);
            P[9] = -std::sin(q) * std::sin(hr);
            P[10] = std::cos(q);
            P[11] = std::sin(q) * std::cos(hr);
        }
        if (kind == 3) {
            // For power lines slot 11 holds the heading that bisects the bend at the tower instead
            // of part of a normal.
            P[11] = m;
            // Towers are placed at most about 750 m apart, so a longer gap comes from towers left
            // out near a runway. The end mark stops the line there, and the next tower begins a
            // new chain.
            if (len > 750.0f) P[8] = -999.0f;
        }
    }
    // slots 0..2 become the left edge
    for (int32_t k = first + 1; k <= top; ++k) {
        // Needs a loop of its own: the pass above reads the centre positions of both neighbours,
        // which would be spoilt if slots 0 and 2 were moved to the edge there.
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

// The versions accepted. They differ in content: 6 writes its nodes as plain numbers, 61 adds
// linear kinds 0 to 3, 631 taxi lines and 650 rivers.
const int32_t scn_versions[4] = {650, 631, 61, 6};

// a + b + c into out (str_dim); false when it would not fit
bool join3(const char* a, const char* b, const char* c, char* out)
{
    const int n = std::snprintf(out, str_dim, "%s%s%s", a, b, c);
    // snprintf returns the length it needed, so a value of str_dim or more means the path was cut.
    return n >= 0 && n < str_dim;
}

// Opens the scenery file `rel` on the first input stream from the first
// place that has it; its version, or 0. scn_path holds the path opened.
int32_t open_scenery(const char* rel)
{
    // 1. the custom scenery folders, in the order of their sorted listing
    static char folders[FILE_DIR_DIM][FILE_DIR_PATH_LEN];
    char keep_wrk[sizeof wrk_path];
    // GetDirItems lists the folder named in wrk_path, so the shared path is borrowed for the
    // listing and restored below whether or not a listing was made.
    std::memcpy(keep_wrk, wrk_path, sizeof wrk_path);
    int32_t count = 0;
    if (cus_path[0] && plat_is_dir(cus_path)) {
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
        if (const int32_t v = inf_open_versions(scn_path, 19, scn_versions, 4)) {
            // Remembered for build_custom, which looks for object textures in the same scenery
            // folder. Set for custom folders only.
            C_to_C(folders[k], mnw.custom_scene_path);
            return v;
        }
    }
    // 2. the planet's data folder, 3. the data disc
    if (join3(mnw.planet == 1 ? mar_path : ear_path, "", rel, scn_path)) {
        if (const int32_t v = inf_open_versions(scn_path, 19, scn_versions, 4)) return v;
    }
    if (join3(cd_path, "DATA\\", rel, scn_path)) {
        if (const int32_t v = inf_open_versions(scn_path, 19, scn_versions, 4)) return v;
    }
    // No place had the file. The 0 makes read_quadrant lay out a flat square instead.
    inf_close();
    scn_path[0] = 0;
    return 0;
}

// 0 to 96 are the built-in land uses. From 1000 the number points to one of the file's texture
// name fields: 1003 is field 3, until read_custom_textures replaces it.
bool landuse_in_file_range(int use) { return (use >= 0 && use <= 96) || (use >= 1000 && use < 1000 + scn_tex_fields); }

// The cells of the square under runway r of world airport w are moved to
// the airport's elevation and marked.
void flatten_runway(int w, int r, int i0, int j0, int imax, int jmax)
{
    float cl[4], co[4], ce[4];
    plot_build_rwy(w, r, cl, co, ce, 0);
    float p1[3], p2[3];
    // The corners come in pairs by runway end, so the mean of 0 and 1 and the mean of 2 and 3 are
    // the two ends of the centre line.
    xyz_with_latlonel(&p1[0], &p1[1], &p1[2], (cl[0] + cl[1]) * 0.5, (co[0] + co[1]) * 0.5, apt_h[w]);
    xyz_with_latlonel(&p2[0], &p2[1], &p2[2], (cl[2] + cl[3]) * 0.5, (co[2] + co[3]) * 0.5, apt_h[w]);
    int ic = 0, jc = 0;
    float vx, vy, vz;
    find_local_y((p1[0] + p2[0]) * 0.5f, (p1[2] + p2[2]) * 0.5f, &vx, &vy, &vz, &ic, &jc, 0, "read_quadrant");
    // How many cells to search on each side of the runway's centre: a length of 3000 gives 7, and
    // short runways still get 1.
    const int n = intmax2(int(rwy_len[r] * 0.0025f), 1);
    int ia = intmax2(ic - n, i0), ja = intmax2(jc - n, j0);
    // Goes one cell further west and south when the grid allows, which may reach into the
    // neighbouring square. Cells there share their edge nodes with this one.
    if (ia > 0) --ia;
    if (ja > 0) --ja;
    const int ib = intmin2(ic + n, i0 + imax - 1), jb = intmin2(jc + n, j0 + jmax - 1);
    const float hw = rwy_width[r] * 0.5f;
    const float dx = fallout(p2[0] - p1[0], -1.0f, 1.0f), dz = fallout(p2[2] - p1[2], -1.0f, 1.0f);
    for (int i = ia; i <= ib; ++i) {
        for (int j = ja; j <= jb; ++j) {
            // The cell's box is widened by half the runway's width, so testing the centre line
            // against it covers the whole runway. z grows to the south, so the j + 1 nodes give
            // the lower z.
            const float xlo = fltmin2(planexyz[i][j][0], planexyz[i][j + 1][0]) - hw;
            const float xhi = fltmax2(planexyz[i + 1][j][0], planexyz[i + 1][j + 1][0]) + hw;
            const float zlo = fltmin2(planexyz[i][j + 1][2], planexyz[i + 1][j + 1][2]) - hw;
            const float zhi = fltmax2(planexyz[i][j][2], planexyz[i + 1][j][2]) + hw;
            const float tx1 = (xlo - p1[0]) / dx, tx2 = (xhi - p1[0]) / dx;
            const float tz1 = (zlo - p1[2]) / dz, tz2 = (zhi - p1[2]) / dz;
            const float a = fltmin2(tx1, tx2), b = fltmax2(tx1, tx2);
            const float c = fltmin2(tz1, tz2), e = fltmax2(tz1, tz2);
            // a..b and c..e are the stretches of the centre line, 0 at p1 and 1 at p2, inside the
            // box in x and in z. They must overlap: 0.2..0.5 and 0.4..0.7 share 0.4..0.5 and hit,
            // while 0.2..0.5 and 0.6..0.7 miss.
            if (!(a < 1.0f && b > 0.0f && c < 1.0f && e > 0.0f && fltmax2(a, c) < fltmin2(b, e))) continue;
            const int ci[4] = {i, i, i + 1, i + 1}, cj[4] = {j, j + 1, j + 1, j};
            for (int k = 0; k < 4; ++k) {
                float* v = planexyz[ci[k]][cj[k]];
                float la, lo, el;
                // Converting to latitude and longitude and back changes the elevation alone, which
                // an assignment to y would not do in every projection of the local frame.
                latlonel_with_xyz(&la, &lo, &el, v[0], v[1], v[2]);
                xyz_with_latlonel(&v[0], &v[1], &v[2], la, lo, apt_h[w]);
            }
            // The cell mark keeps power line towers away, and set_to_airport changes the urban
            // land use at its four corners.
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
        if (type == 99) break;
        // The third value depends on the type: a height in feet for types 2, 3, 5 and 6, a heading
        // for type 8.
        const float la = fltscan(scn_path), lo = fltscan(scn_path), val = fltscan(scn_path);
        char name[FILE_CUSTOM_REL_LEN] = {0};
        // The name has to be read before any record is skipped, or the next record would start in
        // the middle of this one.
        if (type == 8 && !strscan(name, FILE_CUSTOM_REL_LEN)) scancheck(scn_path);
        if (type == 1 || type == 4) continue;
        if (type == 7) {
            // written by the world editor, not placed here
            xer << "Skipped an object of type 7 in " << scn_path << std::endl;
            continue;
        }
        if (type != 2 && type != 3 && type != 5 && type != 6 && type != 8) {
            MACIBM_alert(0, "Bad object type!", "", "The file is", scn_path, 16);
            return;
        }
        if (!(la >= float(lat) && la <= float(lat + 1) && lo >= float(lon) && lo <= float(lon + 1))) {
            if (la >= float(lat) - 0.1f && la <= float(lat) + 1.1f && lo >= float(lon) - 0.1f &&
                lo <= float(lon) + 1.1f) {
                // the world editor keeps objects up to 0.1 degree outside
                xer << "Skipped an object just outside of " << scn_path << std::endl;
                continue;
            }
            MACIBM_alert(0, "Found an object outside of the ENV file!", "This is not acceptable!", "The file is",
                         scn_path, 16);
            return;
        }
        float x, y, z;
        // The elevation passed is 0 because just x and z are used; build_obs finds the ground
        // height itself.
        xyz_with_latlonel(&x, &y, &z, la, lo, 0.0);
        const float h = val * con.fttomtrs;
        switch (type) {
            case 2:
                // Blocks below 300 feet (91 m) use the plain shape 2, taller ones draw one of the
                // strobe-lit kinds with intrand.
                build_obs(x, z, 0, h, "block", val < 300.0f ? 2 : intrand(90, 93), 0, 0);
                break;
            case 3: build_obs(x, z, 0, h, "radio tower", 3, 0, 0); break;
            case 5: build_obs(x, z, 0, h, "cooling tower", 5, 0, 0); break;
            case 6: build_obs(x, z, 0, h, "stacks", 6, 0, 0); break;
            default: {
                // a name that would leave the custom folder counts as missing
                char path[str_dim];
                // The height of 0 keeps the key down to the path, so objects from the same file
                // share one shape whatever their heading.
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
    for (int i = 0; i <= regn_imax[p]; ++i) {
        for (int j = 0; j <= regn_jmax[p]; ++j) {
            // Looks at the whole region, not just this square, so a texture that another square
            // still shows keeps its slot. Slots no node refers to are emptied below and can be
            // reused.
            const int u = landuse[i][j] - 1000;
            if (u >= 0 && u < CUS_TEX_DIM) used[u] = 1;
        }
    }
    for (int s = 0; s < CUS_TEX_DIM; ++s) {
        if (!used[s]) cus_tex_name[s][0] = 0;
    }
    // Marks nodes already renumbered. If field 0 goes to slot 5, its nodes become 1005, and
    // without the mark they would be taken for field 5 later in the loop.
    static char done[REGN_I_DIM][REGN_J_DIM];
    for (int ii = 0; ii <= imax; ++ii) std::memset(done[ii], 0, size_t(jmax + 1));
    for (int k = 0; k < scn_tex_fields; ++k) {
        char name[CUS_TEX_LEN];
        // fields the file does not hold are empty
        if (inf_read_bytes(name, CUS_TEX_LEN) < CUS_TEX_LEN) break;
        name[CUS_TEX_LEN - 1] = 0;
        // An unused field is passed over, but k still counts it, since the nodes refer to fields
        // by position.
        if (!name[0] || std::strcmp(name, "Untitled") == 0) continue;
        char path[str_dim];
        if (!rel_abs_custom_file_path(14, name, path, 1)) {
            xer << "Skipped a custom texture name that leaves its folder in " << scn_path << std::endl;
            continue;
        }
        int s = -1;
        for (int t = 0; t < cus_tex_slots; ++t) {
            // Finding the name first means a texture shared by several squares is loaded once and
            // keeps one id.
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
            // The texture id equals the land use number written to the nodes below, so slot 7 is
            // both texture 1007 and land use 1007.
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

// Loads one scenery square into the region grid with its south-west node at (i0, j0). The sections
// of the file are read strictly in the order stored, and the later steps build on the ground the
// earlier ones have shaped. force reads the file even at great height.
void read_quadrant(int lat, int lon, int i0, int j0, int force)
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
    // Cleared so that a folder left from the previous square cannot supply object textures for
    // this one; open_scenery sets it again when it applies.
    mnw.custom_scene_path[0] = 0;
    inf_use = 0;
    int32_t version = 0;
    // With the user's aircraft at 50000 m or higher the file is not opened unless forced. version
    // then stays 0 and the square is filled with flat nodes.
    if (!(flt[0].y >= 50000.0f && !force)) {
        char line[str_dim];
        // The airport name is used only with an index inside both the loaded list and the array;
        // otherwise the message ends with an empty name.
        const bool apt_ok = msc.loc_apt_wrl >= 0 && msc.loc_apt_wrl <= apt_wrl_max && msc.loc_apt_wrl < APT_WRL_DIM;
        std::snprintf(line, sizeof line, "Scanning ENV file %s to get to %.*s.", rel, APT_NAME_LEN - 1,
                      apt_ok ? apt_name[msc.loc_apt_wrl] : "");
        MACIBM_showinit(line);
        version = open_scenery(rel);
    }

    // 1. nodes
    const float lat_lo = float(lat) - 0.001f, lat_hi = float(lat) + 1.001f;
    const float lon_lo = float(lon) - 0.001f, lon_hi = float(lon) + 1.001f;
    // Longitude runs fastest within each row of latitude, starting in the south-west corner. The
    // nodes must be read in this order.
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
                    const int hi = (unsigned char)chrscan(scn_path);
                    const int lo_b = (unsigned char)chrscan(scn_path);
                    // Elevation is two bytes, high byte first, with 10000 added so that it can be
                    // negative: 41 and 4 give 10500, which is 500. The unsigned casts above keep
                    // bytes over 127 from counting as negative.
                    el = float(hi * 256 + lo_b - 10000);
                    state = intscan(scn_path);
                    code_to_lat_lon(code, &la, &lo, float(lat), float(lon));
                }
                int use = 15, A = 0, B = 0, C = 0, body = 0;
                code_to_state(&use, planest[i][j], &C, &A, &B, &body, state, version);
                if (!landuse_in_file_range(use)) {
                    MACIBM_alert(0, "Bad land-use type!", scn_path, "", "", 16);
                    return;
                }
                landuse[i][j] = use;
                ter_body_id[i][j] = body;
            } else {
                // Without a file the nodes form an even grid over the square at elevation 0, with
                // land use 15 and plain texture corners.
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
                MACIBM_alert(0, "Terrain lat/lon out of range!", version ? scn_path : rel, "", "", 16);
                return;
            }
            // Allows 10 percent beyond the region's limits. Multiplying works for both sides
            // because the local origin is the region's centre, so the low limits are negative.
            if (!(v[0] >= 1.1f * mnw.lox && v[0] <= 1.1f * mnw.hix && v[2] >= 1.1f * mnw.loz &&
                  v[2] <= 1.1f * mnw.hiz)) {
                MACIBM_alert(0, "Terrain poly out of range!", version ? scn_path : rel, "", "", 16);
                return;
            }
        }
    }
    // A square without a file is complete now; the steps below depend on the file's contents.
    if (!version) return;

    // 2. urban variants
    if (p == 0) {
        for (int ii = 0; ii <= imax; ++ii) {
            for (int jj = 0; jj <= jmax; ++jj) {
                // Done for the whole square before the next loop, because that loop compares nodes
                // with neighbours that must already have been converted.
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
                        // Neighbours two nodes away in eight directions must be 80 or above; one
                        // lower value means the node is near the edge of the town and does not
                        // become 81.
                        if (landuse[ni][nj] < 80) {
                            urban_all_round = false;
                            break;
                        }
                    }
                }
                if (urban_all_round) landuse[i][j] = 81;
                // Later rules override earlier ones: 82 fills 4 x 4 node patches every 10 nodes,
                // and 83 then puts 2 x 2 patches every 8 nodes over them, at the edge of a town
                // too. The region indices are used, not the square's.
                if (i % 10 <= 3 && j % 10 <= 3) landuse[i][j] = 82;
                if (i % 8 <= 1 && j % 8 <= 1) landuse[i][j] = 83;
            }
        }
    }

    // 3. water: every wet cell level at its lowest corner, in four passes
    const int parity[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (const auto& par : parity) {
        // Cells in one pass are two apart and share no corner, so the result of a pass does not
        // depend on the order of its cells.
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
    const float box_lon0 = float(lon) - (i0 > 0 ? 0.05f : 0.0f), box_lon1 = float(lon) + 1.0f;
    for (int a = 0; a <= apt_lcl_max && a < APT_LCL_DIM; ++a) {
        const int w = apt_lcl_to_wrl[a];
        if (w < 0 || w > apt_wrl_max || w >= APT_WRL_DIM) continue;
        // The airport's runways form one run in the world table; an airport without runways has hi
        // below lo and the loop does nothing.
        const int lo = intmax2(apt_lo_ind[w], 0), hi = intmin2(apt_hi_ind[w], intmin2(rwy_wrl_max, RWY_WRL_DIM - 1));
        for (int r = lo; r <= hi; ++r) {
            if (rwy_lat[r] > box_lat0 && rwy_lat[r] < box_lat1 && rwy_lon[r] > box_lon0 && rwy_lon[r] < box_lon1) {
                flatten_runway(w, r, i0, j0, imax, jmax);
            }
        }
    }

    // 5. objects, 6. linear features, 7. custom terrain textures
    read_objects(lat, lon);
    // Older files lack the later lists. Reading one that is not there would consume the texture
    // names that follow.
    if (version >= 61) {
        for (int kind = 0; kind <= 3; ++kind) read_linear_list(kind, lat, lon);
    }
    if (version >= 631) read_linear_list(4, lat, lon);
    if (version >= 650) read_linear_list(5, lat, lon);
    // Runs last because the names stand at the end of the file. Until then land uses from 1000 up
    // in this square are field numbers of the file, not texture slots.
    read_custom_textures(i0, j0, imax, jmax);
    inf_close();
}
