// The drawing layer over OpenGL 1.1: render state, texture binding, palette colours and the projections.
#include "KQ_GRAPH.h"

#include <GL/gl.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "KQ_BITMAP.h"
#include "KQ_MATH_FUN.h"
#include "KQ_MESH.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_VIEW_CONE.h"
#include "Kq_MNW.h"
#include "platform.h"

#ifndef GL_TEXTURE0_ARB
#define GL_TEXTURE0_ARB 0x84C0
#endif

int   num_texes = 0;
float col_rgb[col_rgb_dim][3];
float r_manual_lighting = 1.0f, g_manual_lighting = 1.0f, b_manual_lighting = 1.0f;
float rgb_gload = 1.0f;
int   to_array = 0;
unsigned char current_rgb[3];
float poly_offset_1 = -5.0f, poly_offset_2 = 0.0f;
int   tex_clamp_avail = 0;
int   add_env_avail = 0;
int   is_3dfx = 0;
int   back_tex_opaque[12] = {};
int   back_tex_generation = 0;
int   back_tex_see_box[4] = {};
unsigned char back_tex_cell_shown[BACK_CELL_ROWS][BACK_CELL_COLS] = {};

namespace arb {
active_texture_fn     glActiveTextureARB = nullptr;
active_texture_fn     glClientActiveTextureARB = nullptr;
multi_tex_coord2f_fn  glMultiTexCoord2fARB = nullptr;
multi_tex_coord2fv_fn glMultiTexCoord2fvARB = nullptr;
}  // namespace arb

namespace {

int o_tex[5] = {-1, -1, -1, -1, -1};

void active_unit(int unit)
{
    if (arb::glActiveTextureARB) arb::glActiveTextureARB(GL_TEXTURE0_ARB + unsigned(unit - 1));
}

void set_enable(GLenum cap, bool on)
{
    if (on) glEnable(cap);
    else glDisable(cap);
}

}  // namespace

void OGL_get_multitex_entry_points()
{
    arb::glActiveTextureARB = reinterpret_cast<arb::active_texture_fn>(plat_gl_proc("glActiveTextureARB"));
    arb::glClientActiveTextureARB = reinterpret_cast<arb::active_texture_fn>(plat_gl_proc("glClientActiveTextureARB"));
    arb::glMultiTexCoord2fARB = reinterpret_cast<arb::multi_tex_coord2f_fn>(plat_gl_proc("glMultiTexCoord2fARB"));
    arb::glMultiTexCoord2fvARB = reinterpret_cast<arb::multi_tex_coord2fv_fn>(plat_gl_proc("glMultiTexCoord2fvARB"));
}

void OGL_setstate(int fog, int tex, int lit, int alT, int alB, int deR, int deW)
{
    // the present state, as OpenGL holds it
    const int old_tex = glIsEnabled(GL_TEXTURE_2D) ? num_texes : 0;
    const bool old_fog = glIsEnabled(GL_FOG);
    const bool old_lit = glIsEnabled(GL_LIGHTING);
    const bool old_alT = glIsEnabled(GL_ALPHA_TEST);
    const bool old_alB = glIsEnabled(GL_BLEND);
    const bool old_deR = glIsEnabled(GL_DEPTH_TEST);

    if (tex < 0 || tex > 4) tex = 0;
    if ((tex > 0) != (old_tex > 0)) set_enable(GL_TEXTURE_2D, tex > 0);
    if ((fog == 2) != old_fog) set_enable(GL_FOG, fog == 2);
    if ((lit == 4) != old_lit) {
        set_enable(GL_LIGHTING, lit == 4);
        set_enable(GL_LIGHT0, lit == 4);
    }
    if ((alT == 6) != old_alT) set_enable(GL_ALPHA_TEST, alT == 6);
    if ((alB == 8) != old_alB) set_enable(GL_BLEND, alB == 8);
    if ((deR == 10) != old_deR) set_enable(GL_DEPTH_TEST, deR == 10);
    glDepthMask(deW == 12 ? GL_TRUE : GL_FALSE);

    if (tex != old_tex) {
        num_texes = tex;
        if ((old_tex > 1 || tex > 1) && arb::glActiveTextureARB) {
            for (int u = 1; u <= 4; ++u) {
                active_unit(u);
                if (tex >= u) glEnable(GL_TEXTURE_2D);
                else if (old_tex >= u) glDisable(GL_TEXTURE_2D);
            }
            active_unit(1);
        }
    }
    OGL_setcolorINDEX(61, 1.0f);
}

void OGL_bindtex(int tex, int unit)
{
    if (unit < 1 || unit > 4) return;
    if (o_tex[unit] == tex) return;
    o_tex[unit] = tex;
    if (num_texes <= 1 || unit == 1 || !arb::glActiveTextureARB) {
        glBindTexture(GL_TEXTURE_2D, GLuint(tex));
        return;
    }
    active_unit(unit);
    glBindTexture(GL_TEXTURE_2D, GLuint(tex));
    active_unit(1);
}

void OGL_poly_offset(int amount)
{
    if (amount == 0) {
        glDisable(GL_POLYGON_OFFSET_FILL);
        return;
    }
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(float(amount) * poly_offset_1, float(amount) * poly_offset_2);
}

void OGL_setspec(float spec)
{
    const float s = spec * rgb_gload;
    const GLfloat c[4] = {s, s, s, 1.0f};
    glLightfv(GL_LIGHT0, GL_SPECULAR, c);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, c);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 128.0f);
}

namespace {

// The frame clip: the part of the window the frame's later layers leave
// visible (window pixels, x, y, w, h); every scissor box lies within it
// while it is on.
bool frame_clip_on = false;
GLint frame_clip[4] = {};

}  // namespace

void OGL_scissors(float x1, float y1, float dx, float dy)
{
    GLint x = GLint((mnw.win_x + x1 + mnw.xoff) * mnw.xy_scale), y = GLint((mnw.win_y + y1) * mnw.xy_scale);
    GLint w = GLsizei(dx * mnw.xy_scale), h = GLsizei(dy * mnw.xy_scale);
    if (frame_clip_on) {
        const GLint x2 = intmin2(x + w, frame_clip[0] + frame_clip[2]);
        const GLint y2 = intmin2(y + h, frame_clip[1] + frame_clip[3]);
        x = intmax2(x, frame_clip[0]);
        y = intmax2(y, frame_clip[1]);
        w = intmax2(x2 - x, 0);
        h = intmax2(y2 - y, 0);
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
}

void OGL_scissors_end()
{
    if (!frame_clip_on) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glScissor(frame_clip[0], frame_clip[1], frame_clip[2], frame_clip[3]);
}

void OGL_window_box(float x1, float y1, float x2, float y2, int box[4])
{
    const float s = mnw.xy_scale;
    const int px1 = int(std::floor((x1 + mnw.xoff) * s)) - 1;
    const int py1 = int(std::floor(y1 * s)) - 1;
    const int px2 = int(std::ceil((x2 + mnw.xoff) * s)) + 1;
    const int py2 = int(std::ceil(y2 * s)) + 1;
    box[0] = px1;
    box[1] = py1;
    box[2] = intmax2(px2 - px1, 0);
    box[3] = intmax2(py2 - py1, 0);
}

void OGL_frame_clip(float x1, float y1, float x2, float y2)
{
    int box[4];
    OGL_window_box(x1, y1, x2, y2, box);
    OGL_frame_clip_pixels(box);
}

void OGL_frame_clip_pixels(const int box[4])
{
    for (int k = 0; k < 4; ++k) frame_clip[k] = box[k];
    frame_clip_on = true;
    glEnable(GL_SCISSOR_TEST);
    glScissor(frame_clip[0], frame_clip[1], frame_clip[2], frame_clip[3]);
}

void OGL_frame_clip_end()
{
    if (!frame_clip_on) return;
    frame_clip_on = false;
    glDisable(GL_SCISSOR_TEST);
    // the box back to the whole window, as drawing that turns the test on
    // without a box of its own expects
    glScissor(0, 0, GLsizei(mnw.xres), GLsizei(mnw.yres));
}

void OGL_layer_done() { glFlush(); }

void OGL_sbuf(int at_once)
{
    OGL_setcolorINDEX(61, 1.0f);
    plat_script_after_draw();
    if (at_once) plat_swap_at_once();
    else plat_swap();
}

void OGL_setcolorINDEX(int index, float a)
{
    if (index < 0 || index >= col_rgb_dim) index = 0;
    // colours 54 to 59 pulse with the clock (the frame's palette animation)
    if (index >= 54 && index <= 59) MACIBM_picture_moves();
    float r = col_rgb[index][0], g = col_rgb[index][1], b = col_rgb[index][2];
    if (to_array) {
        current_rgb[0] = (unsigned char)intround(r * 255.0f);
        current_rgb[1] = (unsigned char)intround(g * 255.0f);
        current_rgb[2] = (unsigned char)intround(b * 255.0f);
        return;
    }
    if (index < 49) {
        r *= r_manual_lighting;
        g *= g_manual_lighting;
        b *= b_manual_lighting;
    }
    // the companion programs have no G-load dimming
    const float gload = MACIBM_is_editor() ? 1.0f : rgb_gload;
    r *= gload;
    g *= gload;
    b *= gload;
    if (a > 0.99f) glColor4f(r, g, b, 1.0f);
    else glColor4f(r, g, b, a);
}

void OGL_setcolorRGBA(float r, float g, float b, float a, int is_light)
{
    if (!is_light) {
        r *= r_manual_lighting;
        g *= g_manual_lighting;
        b *= b_manual_lighting;
    }
    const float gload = MACIBM_is_editor() ? 1.0f : rgb_gload;
    glColor4f(r * gload, g * gload, b * gload, a);
}

void OGL_assigncolor(int index, float r, float g, float b)
{
    if (index < 0 || index >= col_rgb_dim) return;
    col_rgb[index][0] = r;
    col_rgb[index][1] = g;
    col_rgb[index][2] = b;
}

void OGL_spectrum_rgb(float rat)
{
    static const float anchor[7][3] = {
        {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.32f, 0.08f}, {1.0f, 1.0f, 0.0f},
        {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.8f, 0.0f, 0.8f},
    };
    rat = fltlim(rat, 0.0f, 1.0f);
    int k = 5;
    for (int band = 0; band < 5; ++band) {
        if (float(band + 1) / 6.0f > rat) { k = band; break; }
    }
    const float f = (rat - float(k) / 6.0f) * 6.0f;
    OGL_setcolorRGBA(f * anchor[k + 1][0] + (1 - f) * anchor[k][0],
                     f * anchor[k + 1][1] + (1 - f) * anchor[k][1],
                     f * anchor[k + 1][2] + (1 - f) * anchor[k][2], 1.0f, 1);
}

void OGL_viewport(int dims, float rat_x1, float rat_y1, float rat_x2, float rat_y2,
                  float pix_x1, float pix_y1, float pix_x2, float pix_y2,
                  float near_clip, float far_cip, float zoom)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (zoom == 0.0f) zoom = 1.0f;
    if (dims == 2) {
        glOrtho((rat_x1 - mnw.xoff) / zoom, (rat_x2 + 1024.0f + mnw.xoff) / zoom, rat_y1 / zoom,
                (rat_y2 + 768.0f + mnw.yoff) / zoom, -1.0, 1.0);
        glViewport(0, 0, GLsizei(mnw.xres), GLsizei(mnw.yres));
    } else if (dims == 3) {
        const int x1 = int((pix_x1 + mnw.xoff) * mnw.xy_scale);
        const int y1 = int(pix_y1 * mnw.xy_scale);
        const int x2 = int((pix_x2 + mnw.xoff) * mnw.xy_scale);
        const int y2 = int(pix_y2 * mnw.xy_scale);
        const int w = x2 - x1, h = y2 - y1;
        const float hw = w != 0 ? float(h) / float(w) : 1.0f;
        glFrustum(rat_x1 * near_clip / zoom, rat_x2 * near_clip / zoom, rat_y1 * near_clip * hw / zoom,
                  rat_y2 * near_clip * hw / zoom, near_clip, far_cip);
        glViewport(x1, y1, w, h);
    } else {
        glViewport(GLint(pix_x1), GLint(pix_y1), GLsizei(pix_x2), GLsizei(pix_y2));
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void OGL_multi_st(float s, float t)
{
    if (mesh_taking()) {
        if (num_texes == 1) mesh_texcoord(s, t);
        else if (num_texes >= 2) mesh_texcoords_all(s, t);
        return;
    }
    if (num_texes == 1) {
        glTexCoord2f(s, t);
    } else if (num_texes >= 2 && num_texes <= 4 && arb::glMultiTexCoord2fARB) {
        for (int u = 1; u <= num_texes; ++u) arb::glMultiTexCoord2fARB(GL_TEXTURE0_ARB + unsigned(u - 1), s, t);
    }
}

void OGL_multi_stv(float* st)
{
    if (mesh_taking()) {
        OGL_multi_st(st[0], st[1]);
        return;
    }
    if (num_texes == 1) {
        glTexCoord2fv(st);
    } else if (num_texes >= 2 && num_texes <= 4 && arb::glMultiTexCoord2fvARB) {
        for (int u = 1; u <= num_texes; ++u) arb::glMultiTexCoord2fvARB(GL_TEXTURE0_ARB + unsigned(u - 1), st);
    }
}

// The companion programs always take the plain fonts.
int near_tex() { return (!MACIBM_is_editor() && set.cockpit_lights_on && mnw.tres >= 2) ? 303 : 302; }
int lin_tex() { return (!MACIBM_is_editor() && set.cockpit_lights_on && mnw.tres >= 2) ? 305 : 304; }

void OGL_init_palette()
{
    struct entry { int i; float r, g, b; };
    static const entry k_palette[] = {
        {0, 1, 1, 1}, {1, 0.3f, 1, 0.3f}, {2, 1, 0.2f, 0.2f}, {3, 1, 1, 0.2f}, {4, 0.4f, 0.4f, 1},
        {5, 0.8f, 0.8f, 0.8f}, {6, 0, 1, 0}, {7, 1, 0, 0}, {8, 1, 1, 0}, {9, 0, 0, 1},
        {10, 0.6f, 0.6f, 0.6f}, {11, 0, 0.8f, 0}, {12, 0.8f, 0, 0}, {13, 0.6f, 0.6f, 0}, {14, 0, 0, 0.6f},
        {15, 0.4f, 0.4f, 0.4f}, {16, 0, 0.6f, 0}, {17, 0.6f, 0, 0}, {18, 0.2f, 0.2f, 0.2f}, {19, 0, 0.4f, 0},
        {20, 0.4f, 0, 0}, {21, 0.1f, 0.1f, 0.1f}, {22, 0, 0.2f, 0}, {23, 0.2f, 0, 0}, {24, 0, 0, 0},
        {25, 0, 0.1f, 0}, {26, 0.1f, 0, 0}, {27, 1, 0.8f, 0.2f}, {28, 0.2f, 0.2f, 0.6f}, {29, 0.11f, 0.22f, 0.55f},
        {30, 0.08f, 0.16f, 0.4f}, {31, 0.66f, 0.44f, 0.22f}, {32, 0.48f, 0.32f, 0.16f}, {33, 0.9f, 0.9f, 0.95f},
        {34, 1, 0, 1}, {35, 0, 0, 0}, {36, 65 / 256.0f, 83 / 256.0f, 89 / 256.0f},
        {37, 65 / 256.0f, 83 / 256.0f, 89 / 256.0f}, {38, 53 / 256.0f, 64 / 256.0f, 68 / 256.0f},
        {39, 33 / 256.0f, 41 / 256.0f, 44 / 256.0f}, {40, 1, 1, 1}, {41, 1, 1, 0.6f}, {42, 0.6f, 0.6f, 1},
        {43, 0.8f, 0.8f, 0.8f}, {44, 1, 1, 0.2f}, {45, 0.2f, 0.2f, 1}, {46, 0.6f, 0.6f, 0.6f}, {47, 0.8f, 0.8f, 0},
        {48, 0, 0, 0.8f}, {49, 0, 0, 0}, {50, 0, 0.9f, 0}, {51, 0, 0.5f, 0}, {52, 1, 1, 0}, {53, 1, 0, 0},
        {61, 1, 1, 1}, {62, 0.8f, 0.8f, 0.8f}, {63, 0.5f, 0.5f, 0.5f}, {64, 0.2f, 0.2f, 0.2f}, {65, 0, 0, 0},
        {66, 0.1f, 1, 0.1f}, {67, 0, 0.8f, 0}, {68, 0, 0.6f, 0}, {69, 0, 0.4f, 0}, {70, 0, 0.2f, 0},
        {71, 0, 0.1f, 0}, {72, 1, 0.4f, 0.4f}, {73, 1, 0, 0}, {74, 0.6f, 0.2f, 0}, {75, 0.92f, 0.87f, 0.67f},
        {76, 0.67f, 0.61f, 0.42f}, {77, 0.49f, 0.43f, 0.24f}, {78, 0.35f, 0.3f, 0.11f}, {79, 0.17f, 0.12f, 0},
        {80, 1, 0.88f, 0.49f}, {81, 1, 0.5f, 0}, {82, 0.5f, 0.3f, 0}, {83, 0.38f, 0.07f, 0.38f},
        {84, 1, 1, 0.6f}, {85, 1, 1, 0.2f}, {86, 1, 1, 0}, {87, 0.6f, 0.6f, 0}, {88, 0.6f, 0.6f, 1},
        {89, 0.4f, 0.4f, 1}, {90, 0.2f, 0.2f, 0.8f}, {91, 0.15f, 0.15f, 0.6f}, {92, 1, 0.2f, 1},
        {94, 1, 1, 0.9f}, {95, 0.5f, 0.5f, 0.4f}, {96, 0.8f, 0.8f, 0.6f}, {110, 0.5f, 0.5f, 0.4f},
        {111, 1, 0.3f, 0},
    };
    for (const entry& e : k_palette) OGL_assigncolor(e.i, e.r, e.g, e.b);
}

// ---------------------------------------------------------------- tables

float lookup_sin[361], lookup_cos[361];
float r_back = 0.0f, g_back = 0.0f, b_back = 0.0f;

namespace {

// The whole-degree tables are ready before any code runs.
struct lookup_filler {
    lookup_filler()
    {
        const double deg = 3.14159265358979323846 / 180.0;
        for (int i = 0; i <= 360; ++i) {
            lookup_sin[i] = float(std::sin(double(i) * deg));
            lookup_cos[i] = float(std::cos(double(i) * deg));
        }
    }
} fill_lookup_tables;

}  // namespace

// ---------------------------------------------------------------- drawing primitives

void BUF_point(int x, int y)
{
    if (x < 0 || x > 1023 || y < 0 || y > 1023) return;
    unsigned char* px = scratch_array + (size_t(y) * 1024 + size_t(x)) * 4;
    px[0] = current_rgb[0];
    px[1] = current_rgb[1];
    px[2] = current_rgb[2];
    px[3] = 255;
}

void OGL_line(int color, float alpha, float x1, float y1, float x2, float y2)
{
    if (to_array) {
        OGL_setcolorINDEX(color, alpha);
        const float ddx = x2 - x1, ddy = y2 - y1;
        const float length = std::sqrt(ddx * ddx + ddy * ddy);
        const float ux = length > 0.0f ? ddx / length : 0.0f, uy = length > 0.0f ? ddy / length : 0.0f;
        float px = x1 + mnw.win_x, py = y1 + mnw.win_y;
        for (float f = 0.0f; f < length + 0.5f; f += 1.0f) {
            BUF_point(intround(px), intround(py));
            px += ux;
            py += uy;
        }
        return;
    }
    if (alpha < 0.99f) OGL_setstate(3, 0, 5, 7, 8, 11, 13);
    else OGL_setstate(3, 0, 5, 7, 9, 11, 13);
    OGL_setcolorINDEX(color, alpha);
    glBegin(GL_LINES);
    glVertex2f(x1 + mnw.win_x + 0.5f, y1 + mnw.win_y + 0.5f);
    glVertex2f(x2 + mnw.win_x + 0.5f, y2 + mnw.win_y + 0.5f);
    glEnd();
}

void OGL_fillrect(int color, float alpha, float x, float y, float dx, float dy)
{
    const float X = x + mnw.win_x, Y = y + mnw.win_y;
    if (to_array) {
        OGL_setcolorINDEX(color, alpha);
        const int xa = intround(X), xb = intround(X + dx) - 1;
        const int ya = intround(Y), yb = intround(Y + dy) - 1;
        for (int j = intmax2(ya, 0); j <= intmin2(yb, 1023); ++j)
            for (int i = intmax2(xa, 0); i <= intmin2(xb, 1023); ++i) BUF_point(i, j);
        return;
    }
    OGL_setstate(3, 0, 5, 7, 8, 11, 13);
    OGL_setcolorINDEX(color, alpha);
    glBegin(GL_QUADS);
    glVertex2f(X, Y);
    glVertex2f(X, Y + dy);
    glVertex2f(X + dx, Y + dy);
    glVertex2f(X + dx, Y);
    glEnd();
}

void OGL_framerect(int color, float alpha, float x, float y, float dx, float dy)
{
    if (alpha < 0.99f) OGL_setstate(3, 0, 5, 7, 8, 11, 13);
    else OGL_setstate(3, 0, 5, 7, 9, 11, 13);
    OGL_setcolorINDEX(color, alpha);
    const float X = x + mnw.win_x + 0.5f, Y = y + mnw.win_y + 0.5f;
    glBegin(GL_LINE_STRIP);
    glVertex2f(X, Y);
    glVertex2f(X, Y + dy);
    glVertex2f(X + dx, Y + dy);
    glVertex2f(X + dx, Y);
    glVertex2f(X, Y);
    glEnd();
}

void OGL_framecircle(int color, float x, float y, float r)
{
    OGL_setstate(3, 0, 5, 7, 9, 11, 13);
    OGL_setcolorINDEX(color, 1.0f);
    const float X = x + mnw.win_x, Y = y + mnw.win_y;
    glBegin(GL_LINE_STRIP);
    for (int a = 0; a <= 360; a += 5) glVertex2f(X + r * lookup_sin[a] + 0.5f, Y + r * lookup_cos[a] + 0.5f);
    glEnd();
}

void OGL_grayrect(float x1, float y1, float x2, float y2, float rat)
{
    OGL_setstate(3, 0, 5, 7, 8, 11, 13);
    OGL_setcolorINDEX(24, rat);
    x1 += mnw.win_x;
    x2 += mnw.win_x;
    y1 += mnw.win_y;
    y2 += mnw.win_y;
    glBegin(GL_QUADS);
    glVertex2f(x1, y1);
    glVertex2f(x1, y2);
    glVertex2f(x2, y2);
    glVertex2f(x2, y1);
    glEnd();
}

void OGL_2dquad(int tex, int col, float alp, float x1, float y1, float s1, float t1, float x2, float y2, float s2,
                float t2, float x3, float y3, float s3, float t3, float x4, float y4, float s4, float t4, int num_tex,
                int alT, int alB)
{
    OGL_setstate(3, num_tex, 5, alT, alB, 11, 13);
    if (tex > 0) OGL_bindtex(tex, 1);
    OGL_setcolorINDEX(col, alp);
    const float wx = mnw.win_x, wy = mnw.win_y;
    glBegin(GL_QUADS);
    OGL_multi_st(s1, t1);
    glVertex2f(x1 + wx, y1 + wy);
    OGL_multi_st(s2, t2);
    glVertex2f(x2 + wx, y2 + wy);
    OGL_multi_st(s3, t3);
    glVertex2f(x3 + wx, y3 + wy);
    OGL_multi_st(s4, t4);
    glVertex2f(x4 + wx, y4 + wy);
    glEnd();
}

void OGL_3dline(float x1, float y1, float z1, float x2, float y2, float z2)
{
    glVertex3f(x1, y1, z1);
    glVertex3f(x2, y2, z2);
}

namespace {

// The unit normal of (p3 - p2) x (p2 - p1); straight up when it is zero.
void quad_normal(const float* p1, const float* p2, const float* p3)
{
    const float a[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const float b[3] = {p3[0] - p2[0], p3[1] - p2[1], p3[2] - p2[2]};
    float n[3] = {b[1] * a[2] - b[2] * a[1], b[2] * a[0] - b[0] * a[2], b[0] * a[1] - b[1] * a[0]};
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (len > 0.0f) mesh_normal(n[0] / len, n[1] / len, n[2] / len);
    else mesh_normal(0.0f, 1.0f, 0.0f);
}

void corner(const float* p, float s, float t)
{
    mesh_texcoord(s, t);
    mesh_vertex(p);
}

}  // namespace

void OGL_3dquad(float* xyzn1, float* xyzn2, float* xyzn3, float* xyzn4)
{
    quad_normal(xyzn1, xyzn2, xyzn3);
    corner(xyzn1, 1, 1);
    corner(xyzn2, 1, 0);
    corner(xyzn3, 0, 0);
    corner(xyzn4, 0, 1);
}

void OGL_3dquad_st(float* xyz1, float* xyz2, float* xyz3, float* xyz4, float s1, float t1, float s2, float t2)
{
    quad_normal(xyz1, xyz2, xyz3);
    corner(xyz1, s1, t1);
    corner(xyz2, s1, t2);
    corner(xyz3, s2, t2);
    corner(xyz4, s2, t1);
}

void OGL_3dquad_range(float* xyz1, float* xyz2, float* xyz3, float* xyz4, float xmin, float zmin, float xrange,
                      float zrange, float s1, float t1, float s2, float t2)
{
    quad_normal(xyz1, xyz2, xyz3);
    for (float* p : {xyz1, xyz2, xyz3, xyz4})
        corner(p, s1 + (s2 - s1) * (p[0] - xmin) / xrange, t1 + (t2 - t1) * (p[2] - zmin) / zrange);
}

void OGL_plot_back_colour(int is_light)
{
    OGL_setstate(3, 0, 5, 7, 9, 11, 13);
    OGL_setcolorRGBA(r_back / 255.0f, g_back / 255.0f, b_back / 255.0f, 1.0f, is_light);
    glBegin(GL_QUADS);
    glVertex2f(-mnw.xoff, 0.0f);
    glVertex2f(-mnw.xoff, 768.0f + mnw.yoff);
    glVertex2f(1024.0f + mnw.xoff, 768.0f + mnw.yoff);
    glVertex2f(1024.0f + mnw.xoff, 0.0f);
    glEnd();
}

namespace {

// The opaque background as last drawn, kept in an off-screen colour buffer
// of the window's size: drawing it again is one copy of the buffer instead
// of twelve textured quads over the whole window. An opaque background's
// pixels do not depend on what lies beneath, so the copy gives the very
// pixels the quads would. It is drawn anew when the textures, the window
// size, the colour, the texture mode or the projection change.
// The buffer is a texture kept in the window's byte order (blue, green,
// red, alpha) and holds the picture upside down: the window's rows lie top
// first in memory and an off-screen buffer's bottom first, so the copy,
// turned back as it goes, is row for row the same memory, which a software
// renderer copies as it stands instead of drawing it pixel by pixel (some
// thirty times faster at 1024 x 768).
struct back_cache_struct {
    bool tried = false, usable = false, valid = false;
    bool no_texture = false;  // the driver cannot draw into such a texture
    GLuint fbo = 0;
    int w = 0, h = 0, generation = -1;  // the buffer's size and the textures it was made for
    GLint env_mode = 0;
    float colour[4] = {};
};
back_cache_struct back_cache;

typedef void (*gen_names_fn)(GLsizei, GLuint*);
typedef void (*bind_name_fn)(GLenum, GLuint);
typedef void (*storage_fn)(GLenum, GLenum, GLsizei, GLsizei);
typedef void (*attach_fn)(GLenum, GLenum, GLenum, GLuint);
typedef void (*attach_tex_fn)(GLenum, GLenum, GLenum, GLuint, GLint);
typedef GLenum (*status_fn)(GLenum);
typedef void (*blit_fn)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);
typedef void (*delete_names_fn)(GLsizei, const GLuint*);
gen_names_fn fbo_gen_framebuffers = nullptr, fbo_gen_renderbuffers = nullptr;
delete_names_fn fbo_delete_framebuffers = nullptr, fbo_delete_renderbuffers = nullptr;
bind_name_fn fbo_bind_framebuffer = nullptr, fbo_bind_renderbuffer = nullptr;
storage_fn   fbo_renderbuffer_storage = nullptr;
attach_fn    fbo_framebuffer_renderbuffer = nullptr;
attach_tex_fn fbo_framebuffer_texture = nullptr;
status_fn    fbo_check_status = nullptr;
blit_fn      fbo_blit = nullptr;

constexpr GLenum k_framebuffer = 0x8D40, k_read_framebuffer = 0x8CA8, k_draw_framebuffer = 0x8CA9;
constexpr GLenum k_renderbuffer = 0x8D41, k_colour_attachment0 = 0x8CE0, k_framebuffer_complete = 0x8CD5;
constexpr GLenum k_rgba8 = 0x8058, k_draw_framebuffer_binding = 0x8CA6;
// the kept background's texture and the window copies' textures (one each,
// from k_window_copy_tex on): names far above the program's texture indices
// (tex_index_dim), which bind their own names
constexpr GLuint k_back_cache_tex = 0x7FFF0000u, k_window_copy_tex = 0x7FFF0001u,
                 k_kept_picture_tex = k_window_copy_tex + OGL_COPY_DIM;

bool back_cache_entry_points()
{
    fbo_gen_framebuffers = reinterpret_cast<gen_names_fn>(plat_gl_proc("glGenFramebuffers"));
    fbo_gen_renderbuffers = reinterpret_cast<gen_names_fn>(plat_gl_proc("glGenRenderbuffers"));
    fbo_delete_framebuffers = reinterpret_cast<delete_names_fn>(plat_gl_proc("glDeleteFramebuffers"));
    fbo_delete_renderbuffers = reinterpret_cast<delete_names_fn>(plat_gl_proc("glDeleteRenderbuffers"));
    fbo_bind_framebuffer = reinterpret_cast<bind_name_fn>(plat_gl_proc("glBindFramebuffer"));
    fbo_bind_renderbuffer = reinterpret_cast<bind_name_fn>(plat_gl_proc("glBindRenderbuffer"));
    fbo_renderbuffer_storage = reinterpret_cast<storage_fn>(plat_gl_proc("glRenderbufferStorage"));
    fbo_framebuffer_renderbuffer = reinterpret_cast<attach_fn>(plat_gl_proc("glFramebufferRenderbuffer"));
    fbo_check_status = reinterpret_cast<status_fn>(plat_gl_proc("glCheckFramebufferStatus"));
    fbo_blit = reinterpret_cast<blit_fn>(plat_gl_proc("glBlitFramebuffer"));
    fbo_framebuffer_texture = reinterpret_cast<attach_tex_fn>(plat_gl_proc("glFramebufferTexture2D"));
    return fbo_gen_framebuffers && fbo_gen_renderbuffers && fbo_delete_framebuffers && fbo_delete_renderbuffers &&
           fbo_bind_framebuffer && fbo_bind_renderbuffer &&
           fbo_renderbuffer_storage && fbo_framebuffer_renderbuffer && fbo_check_status && fbo_blit;
}

// A window-sized colour buffer made anew in *fbo and *rb (the old ones, if
// any, deleted); drawing then goes to `restore`. False when the driver
// cannot draw into it.
bool colour_buffer_anew(GLuint* fbo, GLuint* rb, int w, int h, GLuint restore)
{
    if (*fbo) fbo_delete_framebuffers(1, fbo);
    if (*rb) fbo_delete_renderbuffers(1, rb);
    *fbo = *rb = 0;
    fbo_gen_framebuffers(1, fbo);
    fbo_gen_renderbuffers(1, rb);
    fbo_bind_renderbuffer(k_renderbuffer, *rb);
    fbo_renderbuffer_storage(k_renderbuffer, k_rgba8, w, h);
    fbo_bind_renderbuffer(k_renderbuffer, 0);
    fbo_bind_framebuffer(k_draw_framebuffer, *fbo);
    fbo_framebuffer_renderbuffer(k_draw_framebuffer, k_colour_attachment0, k_renderbuffer, *rb);
    const bool complete = fbo_check_status(k_draw_framebuffer) == k_framebuffer_complete;
    fbo_bind_framebuffer(k_draw_framebuffer, restore);
    return complete;
}

// A buffer made anew at w x h in *fbo, its colour the texture tex in the
// window's byte order (the texture bound before stays bound); drawing then
// goes to `restore`. False when the driver cannot draw into it.
bool back_texture_anew(GLuint* fbo, GLuint tex, int w, int h, GLuint restore)
{
    if (*fbo) fbo_delete_framebuffers(1, fbo);
    *fbo = 0;
    if (!fbo_framebuffer_texture) return false;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, tex);
    // the unsized format with data in the window's byte order keeps that order
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    fbo_gen_framebuffers(1, fbo);
    fbo_bind_framebuffer(k_draw_framebuffer, *fbo);
    fbo_framebuffer_texture(k_draw_framebuffer, k_colour_attachment0, GL_TEXTURE_2D, tex, 0);
    const bool complete = fbo_check_status(k_draw_framebuffer) == k_framebuffer_complete;
    fbo_bind_framebuffer(k_draw_framebuffer, restore);
    return complete;
}

// A buffer of the window's size in *fbo, *rb, made anew when the window's
// size (*w, *h) or its textures (*generation) changed since it was made;
// with a texture name tex, its colour is that texture in the window's byte
// order (rb unused). Drawing goes on where it went. False when none can be
// had.
bool window_buffer_fits(GLuint* fbo, GLuint* rb, int* w, int* h, int* generation, GLuint tex = 0)
{
    back_cache_struct& c = back_cache;
    if (!c.tried) {
        c.tried = true;
        c.usable = back_cache_entry_points();
    }
    if (!c.usable) return false;
    const int ww = int(mnw.xres), wh = int(mnw.yres);
    if (*generation == back_tex_generation && *w == ww && *h == wh && *fbo) return true;
    *generation = -1;
    GLint draw_fb = 0;
    glGetIntegerv(k_draw_framebuffer_binding, &draw_fb);
    if (tex ? !back_texture_anew(fbo, tex, ww, wh, GLuint(draw_fb)) : !colour_buffer_anew(fbo, rb, ww, wh, GLuint(draw_fb)))
        return false;
    *generation = back_tex_generation;
    *w = ww;
    *h = wh;
    return true;
}

// Whether the twelve quads cover exactly the whole window as drawn now: the
// design space fills the window (no side bands), with the plain 2-D
// projection, no transform and no scissor.
bool background_fills_window()
{
    if (mnw.xoff != 0.0f || mnw.yoff != 0.0f || mnw.xres < 1 || mnw.yres < 1) return false;
    if (glIsEnabled(GL_SCISSOR_TEST)) return false;
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    if (vp[0] != 0 || vp[1] != 0 || vp[2] != GLint(mnw.xres) || vp[3] != GLint(mnw.yres)) return false;
    GLfloat m[16], p[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    for (int k = 0; k < 16; ++k)
        if (m[k] != ((k % 5) == 0 ? 1.0f : 0.0f)) return false;
    const GLfloat ortho[16] = {2.0f / 1024.0f, 0, 0, 0, 0, 2.0f / 768.0f, 0, 0, 0, 0, -1.0f, 0, -1.0f, -1.0f, 0, 1.0f};
    for (int k = 0; k < 16; ++k)
        if (std::fabs(p[k] - ortho[k]) > 1e-6f) return false;
    return true;
}

// The background textures' quads i1..i2 across, j1..j2 up (of 4 x 3).
void background_quads_of(int i1, int j1, int i2, int j2)
{
    for (int j = j1; j <= j2; ++j) {
        for (int i = i1; i <= i2; ++i) {
            OGL_bindtex(311 + 4 * j + i, 1);
            const float x = 256.0f * float(i), y = 256.0f * float(j);
            glBegin(GL_QUADS);
            glTexCoord2f(0, 0);
            glVertex2f(x, y);
            glTexCoord2f(0, 1);
            glVertex2f(x, y + 256.0f);
            glTexCoord2f(1, 1);
            glVertex2f(x + 256.0f, y + 256.0f);
            glTexCoord2f(1, 0);
            glVertex2f(x + 256.0f, y);
            glEnd();
        }
    }
}

void background_quads() { background_quads_of(0, 0, 3, 2); }

// The kept buffer made and filled for the background as drawn now; false
// when it cannot be had.
bool back_cache_ready()
{
    back_cache_struct& c = back_cache;
    if (!c.tried) {
        c.tried = true;
        c.usable = back_cache_entry_points();
    }
    if (!c.usable || c.no_texture || !background_fills_window()) return false;
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    GLint env_mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env_mode);
    const int w = int(mnw.xres), h = int(mnw.yres);
    // the background may be drawn into a kept picture: drawing goes back
    // to the buffer it went to
    GLint draw_fb = 0;
    glGetIntegerv(k_draw_framebuffer_binding, &draw_fb);
    // new textures (a new window and context among other causes) or a new
    // size: a new buffer
    if (c.generation != back_tex_generation || c.w != w || c.h != h) {
        c.valid = false;
        if (!back_texture_anew(&c.fbo, k_back_cache_tex, w, h, GLuint(draw_fb))) {
            // the quads drawn instead; the window's other buffers unharmed
            c.no_texture = true;
            return false;
        }
        c.generation = back_tex_generation;
        c.w = w;
        c.h = h;
    }
    if (!c.valid || c.env_mode != env_mode || std::memcmp(c.colour, colour, sizeof colour) != 0) {
        // upside down: the projection turned over, and with it which way
        // round a front face goes
        GLint front = GL_CCW;
        glGetIntegerv(GL_FRONT_FACE, &front);
        GLfloat projection[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glScalef(1.0f, -1.0f, 1.0f);
        glMultMatrixf(projection);
        glMatrixMode(GL_MODELVIEW);
        glFrontFace(front == GL_CCW ? GL_CW : GL_CCW);
        fbo_bind_framebuffer(k_draw_framebuffer, c.fbo);
        background_quads();
        fbo_bind_framebuffer(k_draw_framebuffer, GLuint(draw_fb));
        glFrontFace(GLenum(front));
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        c.valid = true;
        c.env_mode = env_mode;
        std::memcpy(c.colour, colour, sizeof colour);
    }
    return true;
}

// The kept background's window pixels x1..x2, y1..y2 (far edges outside)
// copied to the same pixels of the drawing buffer, turned right way up.
void back_cache_copy(int x1, int y1, int x2, int y2)
{
    const back_cache_struct& c = back_cache;
    fbo_bind_framebuffer(k_read_framebuffer, c.fbo);
    fbo_blit(x1, c.h - y1, x2, c.h - y2, x1, y1, x2, y2, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    fbo_bind_framebuffer(k_read_framebuffer, 0);
}

// Draws the opaque background from the kept buffer, filling it first when
// needed; false when it cannot (the caller draws the quads).
bool background_from_cache()
{
    if (!back_cache_ready()) return false;
    const back_cache_struct& c = back_cache;
    back_cache_copy(0, 0, c.w, c.h);
    return true;
}

// The background textures' quads over the window pixels (x1, y1) to
// (x2, y2) (far edges outside), scissored to the cells that hold a texel
// that is not see-through and the pixels their texels' filter reaches (sx,
// sy window pixels a design pixel, pad pixels around): elsewhere the alpha
// test drops every texel, and those pixels are not filled at all. The same
// quads give each pixel drawn; a run of such cells along a row is one box,
// and a box the row above repeats grows upward. Each box draws the quads of
// the textures it touches.
void background_in_shown_cells(int x1, int y1, int x2, int y2, float sx, float sy, int pad)
{
    struct cell_box {
        int c1, c2, r1, r2;  // cells, far edges outside
    };
    cell_box boxes[BACK_CELL_ROWS * BACK_CELL_COLS / 2 + 1];
    int n = 0;
    const int r_lo = intmax2(int(std::floor(float(y1) / sy)) / BACK_CELL, 0);
    const int r_hi = intmin2(int(std::ceil(float(y2) / sy)) / BACK_CELL + 1, BACK_CELL_ROWS);
    const int c_lo = intmax2(int(std::floor(float(x1) / sx)) / BACK_CELL, 0);
    const int c_hi = intmin2(int(std::ceil(float(x2) / sx)) / BACK_CELL + 1, BACK_CELL_COLS);
    for (int r = r_lo; r < r_hi; ++r) {
        for (int c = c_lo; c < c_hi;) {
            if (!back_tex_cell_shown[r][c]) {
                ++c;
                continue;
            }
            int e = c;
            while (e < c_hi && back_tex_cell_shown[r][e]) ++e;
            // the same run ended the row below: that box grows
            bool grown = false;
            for (int k = 0; k < n && !grown; ++k)
                if (boxes[k].c1 == c && boxes[k].c2 == e && boxes[k].r2 == r) {
                    boxes[k].r2 = r + 1;
                    grown = true;
                }
            if (!grown && n < int(std::size(boxes))) boxes[n++] = {c, e, r, r + 1};
            c = e;
        }
    }
    for (int k = 0; k < n; ++k) {
        const cell_box& b = boxes[k];
        const int wx1 = intmax2(int(std::floor(float(b.c1 * BACK_CELL) * sx)) - pad, x1);
        const int wy1 = intmax2(int(std::floor(float(b.r1 * BACK_CELL) * sy)) - pad, y1);
        const int wx2 = intmin2(int(std::ceil(float(b.c2 * BACK_CELL) * sx)) + pad, x2);
        const int wy2 = intmin2(int(std::ceil(float(b.r2 * BACK_CELL) * sy)) + pad, y2);
        if (wx2 <= wx1 || wy2 <= wy1) continue;
        glScissor(wx1, wy1, wx2 - wx1, wy2 - wy1);
        // the textures (256 design pixels a side) the box touches
        const int i1 = intmax2(int(std::floor(float(wx1) / (256.0f * sx))), 0);
        const int i2 = intmin2(int(std::floor(float(wx2) / (256.0f * sx))), 3);
        const int j1 = intmax2(int(std::floor(float(wy1) / (256.0f * sy))), 0);
        const int j2 = intmin2(int(std::floor(float(wy2) / (256.0f * sy))), 2);
        background_quads_of(i1, j1, i2, j2);
    }
}

// The background drawn whole over a scene that shows through its
// see-through texels: outside their box (and the pixels its texels' filter
// reaches) every texel is opaque, so the kept buffer gives those pixels; the
// quads are drawn over the box alone. False when it cannot (the caller
// draws the quads over the whole window).
bool background_around_see_box()
{
    const int* b = back_tex_see_box;
    if (b[0] >= b[2] || b[1] >= b[3]) return false;
    if (!back_cache_ready()) return false;
    const back_cache_struct& c = back_cache;
    // the box in window pixels, and the pixels the filter reaches beside it
    const float sx = float(c.w) / 1024.0f, sy = float(c.h) / 768.0f;
    const int pad = 1 + int(std::ceil(std::fmax(sx, sy)));
    const int x1 = intmax2(int(std::floor(float(b[0]) * sx)) - pad, 0);
    const int y1 = intmax2(int(std::floor(float(b[1]) * sy)) - pad, 0);
    const int x2 = intmin2(int(std::ceil(float(b[2]) * sx)) + pad, c.w);
    const int y2 = intmin2(int(std::ceil(float(b[3]) * sy)) + pad, c.h);
    const int part[4][4] = {{0, 0, c.w, y1}, {0, y2, c.w, c.h}, {0, y1, x1, y2}, {x2, y1, c.w, y2}};
    for (const auto& r : part)
        if (r[2] > r[0] && r[3] > r[1]) back_cache_copy(r[0], r[1], r[2], r[3]);
    if (x2 > x1 && y2 > y1) {
        glEnable(GL_SCISSOR_TEST);
        background_in_shown_cells(x1, y1, x2, y2, sx, sy, pad);
        glScissor(0, 0, c.w, c.h);
        glDisable(GL_SCISSOR_TEST);
    }
    return true;
}

}  // namespace

namespace {

// The strength the background is drawn with: a see-through panel while
// flying, else whole.
float background_alpha() { return (mnw.top_win == 0 && set.panel_see_thru && !MACIBM_is_editor()) ? 0.4f : 1.0f; }

}  // namespace

bool OGL_background_see_box(float* x1, float* y1, float* x2, float* y2)
{
    // drawn whole, every texel but the see-through ones (alpha 0, which the
    // alpha test drops) replaces what lies beneath
    if (background_alpha() < 0.99f) return false;
    float bx1 = float(back_tex_see_box[0]), by1 = float(back_tex_see_box[1]);
    float bx2 = float(back_tex_see_box[2]), by2 = float(back_tex_see_box[3]);
    if (bx1 >= bx2 || by1 >= by2) bx1 = by1 = bx2 = by2 = 0.0f;
    // the margins beside and above the design space, where the textures
    // do not reach
    if (mnw.xoff > 0.0f) {
        bx1 = -mnw.xoff;
        bx2 = 1024.0f + mnw.xoff;
        if (by1 >= by2) by1 = 0.0f, by2 = 768.0f;
    }
    if (mnw.yoff > 0.0f) {
        by2 = 768.0f + mnw.yoff;
        if (bx1 >= bx2) bx1 = 0.0f, bx2 = 1024.0f;
        if (by1 >= by2) by1 = 768.0f;
    }
    *x1 = bx1;
    *y1 = by1;
    *x2 = bx2;
    *y2 = by2;
    return true;
}

void OGL_plot_background()
{
    // a companion program's background is always whole and opaque
    const bool editor = MACIBM_is_editor();
    if ((mnw.xoff > 0.5f || mnw.yoff > 0.5f) && (mnw.top_win != 0 || editor)) OGL_plot_back_colour(0);
    const float alpha = background_alpha();
    if (alpha >= 0.99f) OGL_setstate(3, 1, 5, 6, 9, 11, 13);
    else OGL_setstate(3, 1, 5, 7, 8, 11, 13);
    OGL_setcolorINDEX(0, alpha);
    bool opaque = alpha >= 0.99f;
    for (int k = 0; k < 12; ++k) opaque = opaque && back_tex_opaque[k];
    if (opaque && background_from_cache()) return;
    if (alpha >= 0.99f && background_around_see_box()) return;
    background_quads();
}

namespace {

// A picture kept off screen at the window's size (the still part of a
// picture that is shown many times over with small changes drawn on top),
// and the view it was drawn with: it is shown again only with the same
// window, textures and view.
struct kept_picture_struct {
    bool valid = false, drawing = false;
    GLuint fbo = 0, rb = 0;
    int w = 0, h = 0, generation = -1;
    GLint viewport[4] = {};
    GLfloat modelview[16] = {}, projection[16] = {};
};
kept_picture_struct kept_picture;

OGL_view current_view()
{
    OGL_view v;
    OGL_view_get(&v);
    return v;
}

// Point p (object coordinates, w = 1) taken through view v to clip
// coordinates.
void view_clip(const OGL_view& v, const float p[4], float clip[4])
{
    float eye[4];
    for (int r = 0; r < 4; ++r)
        eye[r] = v.modelview[r] * p[0] + v.modelview[4 + r] * p[1] + v.modelview[8 + r] * p[2] + v.modelview[12 + r] * p[3];
    for (int r = 0; r < 4; ++r)
        clip[r] = v.projection[r] * eye[0] + v.projection[4 + r] * eye[1] + v.projection[8 + r] * eye[2] +
                  v.projection[12 + r] * eye[3];
}

}  // namespace

void OGL_view_get(OGL_view* v)
{
    glGetIntegerv(GL_VIEWPORT, v->viewport);
    glGetFloatv(GL_MODELVIEW_MATRIX, v->modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, v->projection);
}

void OGL_view_set(const OGL_view& v)
{
    glViewport(v.viewport[0], v.viewport[1], v.viewport[2], v.viewport[3]);
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(v.projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(v.modelview);
    glMatrixMode(GLenum(mode));
}


namespace {

// The window copies: off-screen buffers of the window's size, each valid for
// the window and textures it was taken with. Like the kept background, each
// is a texture in the window's byte order holding the window upside down, so
// that a copy either way is row for row the same memory, which a software
// renderer copies as it stands.
struct window_copy_struct {
    bool taken = false;
    GLuint fbo = 0, rb = 0;  // rb unused
    int w = 0, h = 0, generation = -1;
};
window_copy_struct window_copy[OGL_COPY_DIM];

// One blit of box between the window and copy c, either way, turned over
// as it goes; the scissor box would cut it, so the test is off meanwhile.
void window_copy_blit(const window_copy_struct& c, const int box[4], bool to_window)
{
    const bool scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor) glDisable(GL_SCISSOR_TEST);
    GLint draw_fb = 0;
    glGetIntegerv(k_draw_framebuffer_binding, &draw_fb);
    fbo_bind_framebuffer(k_read_framebuffer, to_window ? c.fbo : 0);
    fbo_bind_framebuffer(k_draw_framebuffer, to_window ? 0 : c.fbo);
    const int x1 = box[0], y1 = box[1], x2 = box[0] + box[2], y2 = box[1] + box[3];
    if (to_window) fbo_blit(x1, c.h - y1, x2, c.h - y2, x1, y1, x2, y2, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    else fbo_blit(x1, y1, x2, y2, x1, c.h - y1, x2, c.h - y2, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    fbo_bind_framebuffer(k_read_framebuffer, 0);
    fbo_bind_framebuffer(k_draw_framebuffer, to_window ? 0 : GLuint(draw_fb));
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

}  // namespace

bool OGL_copy_keep(int k, const int box[4])
{
    if (k < 0 || k >= OGL_COPY_DIM || !ogl_ready || mnw.xres < 1 || mnw.yres < 1) return false;
    window_copy_struct& c = window_copy[k];
    c.taken = false;
    if (!window_buffer_fits(&c.fbo, &c.rb, &c.w, &c.h, &c.generation, k_window_copy_tex + GLuint(k))) return false;
    window_copy_blit(c, box, false);
    c.taken = true;
    return true;
}

bool OGL_copy_put_back(int k, const int box[4])
{
    if (k < 0 || k >= OGL_COPY_DIM || !ogl_ready) return false;
    const window_copy_struct& c = window_copy[k];
    if (!c.taken || c.generation != back_tex_generation || c.w != int(mnw.xres) || c.h != int(mnw.yres)) return false;
    window_copy_blit(c, box, true);
    return true;
}

// The kept picture is drawn in the window and then copied, like the window
// copies, into a texture in the window's byte order held upside down: its
// showing is a row-for-row copy, not a drawing of every pixel through the
// renderer's shaders.
bool OGL_kept_picture_begin()
{
    kept_picture_struct& k = kept_picture;
    k.valid = false;
    // a scissor box would cut the picture kept and the copy shown differently
    if (!ogl_ready || mnw.xres < 1 || mnw.yres < 1 || glIsEnabled(GL_SCISSOR_TEST)) return false;
    if (!window_buffer_fits(&k.fbo, &k.rb, &k.w, &k.h, &k.generation, k_kept_picture_tex)) return false;
    const OGL_view v = current_view();
    std::memcpy(k.viewport, v.viewport, sizeof k.viewport);
    std::memcpy(k.modelview, v.modelview, sizeof k.modelview);
    std::memcpy(k.projection, v.projection, sizeof k.projection);
    k.drawing = true;
    return true;
}

void OGL_kept_picture_end()
{
    kept_picture_struct& k = kept_picture;
    if (!k.drawing) return;
    k.drawing = false;
    if (glIsEnabled(GL_SCISSOR_TEST)) return;
    window_copy_struct c;
    c.fbo = k.fbo;
    c.w = k.w;
    c.h = k.h;
    const int whole[4] = {0, 0, k.w, k.h};
    window_copy_blit(c, whole, false);
    k.valid = true;
}

bool OGL_kept_picture_show()
{
    const kept_picture_struct& k = kept_picture;
    if (!k.valid || k.drawing || !ogl_ready) return false;
    if (k.generation != back_tex_generation || k.w != int(mnw.xres) || k.h != int(mnw.yres)) return false;
    if (glIsEnabled(GL_SCISSOR_TEST)) return false;
    const OGL_view v = current_view();
    if (std::memcmp(v.viewport, k.viewport, sizeof k.viewport) != 0 ||
        std::memcmp(v.modelview, k.modelview, sizeof k.modelview) != 0 ||
        std::memcmp(v.projection, k.projection, sizeof k.projection) != 0)
        return false;
    window_copy_struct c;
    c.fbo = k.fbo;
    c.w = k.w;
    c.h = k.h;
    const int whole[4] = {0, 0, k.w, k.h};
    window_copy_blit(c, whole, true);
    return true;
}

void OGL_kept_picture_forget() { kept_picture.valid = false; }

bool OGL_points_may_show(const float (*xyz)[3], int n)
{
    if (n < 1) return false;
    const OGL_view v = current_view();
    float lo[3] = {2.0f, 2.0f, 2.0f}, hi[3] = {-2.0f, -2.0f, -2.0f};
    for (int k = 0; k < n; ++k) {
        const float p[4] = {xyz[k][0], xyz[k][1], xyz[k][2], 1.0f};
        float clip[4];
        view_clip(v, p, clip);
        if (!(clip[3] > 0.0f)) return true;
        for (int a = 0; a < 3; ++a) {
            const float c = clip[a] / clip[3];
            lo[a] = fltmin2(lo[a], c);
            hi[a] = fltmax2(hi[a], c);
        }
    }
    for (int a = 0; a < 3; ++a)
        if (hi[a] < -1.0f || lo[a] > 1.0f) return false;
    return true;
}

void OGL_dome(float dome_rad, int use_under_ocast_col, float under_ocast_r, float under_ocast_g, float under_ocast_b,
              float* lgt_amb, float* lgt_dif, float lgt_azi, float lgt_dec, float fog_near, float fog_far)
{
    OGL_dome_camera();
    OGL_dome_sky(dome_rad, use_under_ocast_col, under_ocast_r, under_ocast_g, under_ocast_b, 0);
    OGL_dome_world(lgt_amb, lgt_dif, lgt_azi, lgt_dec, fog_near, fog_far);
}

void OGL_dome_camera()
{
    glRotatef(con.cock_the, -1.0f, 0.0f, 0.0f);
    glRotatef(con.cock_psi, 0.0f, 1.0f, 0.0f);
    if (con.vert1) glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
    if (con.vert2) glRotatef(90.0f, 0.0f, 0.0f, 1.0f);
    glRotatef(view_phi_pre_cockpit_rot, 0.0f, 0.0f, 1.0f);
    glRotatef(view_the_pre_cockpit_rot, -1.0f, 0.0f, 0.0f);
    glRotatef(view_psi_pre_cockpit_rot, 0.0f, 1.0f, 0.0f);
}

void OGL_dome_sky(float dome_rad, int use_under_ocast_col, float under_ocast_r, float under_ocast_g,
                  float under_ocast_b, int behind_drawn)
{
    // fifteen rows from below the horizon to overhead, in one quad strip
    OGL_setstate(3, 0, 5, 7, 9, 10, 12);
    glDepthFunc(behind_drawn ? GL_LEQUAL : GL_ALWAYS);
    const float rad = con.pi / 180.0f;
    const float dip = (con.nmtomtrs > 0.0f) ? std::atan(con.view_ele / (150.0f * con.nmtomtrs)) : 0.0f;
    const float the_os = fltlim(-dip / rad, -30.0f, 30.0f);
    float elev[15] = {-135.0f, -90.0f, -45.0f};
    for (int k = 0; k < 10; ++k) elev[3 + k] = the_os + 5.0f * float(k);
    elev[13] = 90.0f;
    elev[14] = 135.0f;
    const float a = 2.0f * dome_rad;
    const float cp = std::cos(con.view_psi * rad), sp = std::sin(con.view_psi * rad);
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i < 15; ++i) {
        const float* c = con.rgb_sky[intmin2(intmax2(i - 3, 0), 9)];
        if (use_under_ocast_col && i <= 2) OGL_setcolorRGBA(under_ocast_r, under_ocast_g, under_ocast_b, 1.0f, 1);
        else OGL_setcolorRGBA(c[0], c[1], c[2], 1.0f, 1);
        const float y = dome_rad * std::sin(elev[i] * rad);
        const float cc = -dome_rad * std::cos(elev[i] * rad);
        glVertex3f(a * cp - cc * sp, y, a * sp + cc * cp);
        glVertex3f(-a * cp - cc * sp, y, cc * cp - a * sp);
    }
    glEnd();
    glDepthFunc(GL_LEQUAL);
}

void OGL_dome_world(float* lgt_amb, float* lgt_dif, float lgt_azi, float lgt_dec, float fog_near, float fog_far)
{
    // back to world coordinates
    glTranslatef(-con.view_xyz[0], -con.view_xyz[1], -con.view_xyz[2]);

    // the sun
    glPushMatrix();
    glRotatef(flt[0].lat, 1.0f, 0.0f, 0.0f);
    glRotatef(lgt_azi, 0.0f, 0.0f, 1.0f);
    glRotatef(lgt_dec, 1.0f, 0.0f, 0.0f);
    const GLfloat dir[4] = {0.0f, 1.0f, 0.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, lgt_amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, lgt_dif);
    glLightfv(GL_LIGHT0, GL_POSITION, dir);
    glPopMatrix();

    // fog in the horizon colour
    const GLfloat fog[4] = {con.rgb_sky[0][0] * rgb_gload, con.rgb_sky[0][1] * rgb_gload, con.rgb_sky[0][2] * rgb_gload,
                            1.0f};
    glFogfv(GL_FOG_COLOR, fog);
    glFogf(GL_FOG_START, fog_near);
    glFogf(GL_FOG_END, fog_far);
}

void OGL_tree(float x, float y, float z, int t)
{
    const int k = ((t % 8) + 8) % 8;
    const float s0 = float(k % 4) * 0.25f, t0 = float(k / 4) * 0.5f;
    // across x, seen from the south
    glTexCoord2f(s0, t0);
    glVertex3f(x - 7.0f, y, z);
    glTexCoord2f(s0, t0 + 0.5f);
    glVertex3f(x - 7.0f, y + 15.0f, z);
    glTexCoord2f(s0 + 0.25f, t0 + 0.5f);
    glVertex3f(x + 7.0f, y + 15.0f, z);
    glTexCoord2f(s0 + 0.25f, t0);
    glVertex3f(x + 7.0f, y, z);
    // across z, seen from the east
    glTexCoord2f(s0, t0);
    glVertex3f(x, y, z + 7.0f);
    glTexCoord2f(s0, t0 + 0.5f);
    glVertex3f(x, y + 15.0f, z + 7.0f);
    glTexCoord2f(s0 + 0.25f, t0 + 0.5f);
    glVertex3f(x, y + 15.0f, z - 7.0f);
    glTexCoord2f(s0 + 0.25f, t0);
    glVertex3f(x, y, z - 7.0f);
}

// ---------------------------------------------------------------- fonts and text

namespace {

enum font_map { MAP_GENERAL, MAP_TWO_BYTE, MAP_READOUT, MAP_THERMO, MAP_DIGITS };
enum font_atlas { ATLAS_NONE, ATLAS_INTERFACE, ATLAS_KOREAN, ATLAS_NEAR, ATLAS_LINEAR };

struct font_def {
    font_atlas atlas;
    float pitch;
    font_map map;
    float cw, ch;  // cell size, atlas pixels
    int per_row;
    float s0, t0;  // cell origin, atlas pixels from the left and the bottom
    float adjust;  // quad width change
};

const font_def k_fonts[19] = {
    {ATLAS_INTERFACE, 6, MAP_GENERAL, 6, 11, 21, 134, 289, 0},   // 100
    {ATLAS_INTERFACE, 7, MAP_GENERAL, 6, 11, 21, 265, 289, 0},   // 101
    {ATLAS_KOREAN, 14, MAP_TWO_BYTE, 13, 13, 40, 0, 0, 0},       // 102
    {ATLAS_INTERFACE, 6, MAP_GENERAL, 6, 11, 21, 0, 175, 0},     // 103
    {ATLAS_INTERFACE, 6, MAP_GENERAL, 6, 11, 21, 134, 289, 0},   // 104
    {ATLAS_INTERFACE, 10, MAP_GENERAL, 6, 11, 21, 134, 289, 0},  // 105
    {ATLAS_NEAR, 6, MAP_GENERAL, 6, 11, 21, 1, 450, 0},          // 106
    {ATLAS_NEAR, 6, MAP_GENERAL, 6, 11, 21, 1, 387, 0},          // 107
    {ATLAS_NEAR, 6, MAP_GENERAL, 6, 11, 21, 1, 324, 0},          // 108
    {ATLAS_NEAR, 10, MAP_READOUT, 6, 11, 21, 1, 178, 0},         // 109
    {ATLAS_NEAR, 10, MAP_READOUT, 6, 11, 21, 1, 158, 0},         // 110
    {ATLAS_NEAR, 10, MAP_GENERAL, 6, 11, 21, 1, 261, 0},         // 111
    {ATLAS_NEAR, 6, MAP_READOUT, 6, 11, 21, 1, 178, 0},          // 112
    {ATLAS_NEAR, 6, MAP_READOUT, 6, 11, 21, 1, 158, 0},          // 113
    {ATLAS_NEAR, 6, MAP_GENERAL, 6, 11, 21, 1, 261, 0},          // 114
    {ATLAS_NEAR, 6, MAP_THERMO, 6, 11, 21, 1, 138, 0},           // 115
    {ATLAS_LINEAR, 6, MAP_DIGITS, 6, 11, 21, 25.5f, 148, -1},    // 116
    {ATLAS_LINEAR, 6, MAP_DIGITS, 6, 11, 21, 25.5f, 130, 1},     // 117
    {ATLAS_NEAR, 12, MAP_GENERAL, 12, 22, 21, 0, 0, 0},          // 118
};
const font_def k_no_font = {ATLAS_NONE, 0, MAP_GENERAL, 6, 11, 21, 0, 0, 0};

const font_def& font_of(int charset)
{
    if (charset < 100 || charset > 118) return k_no_font;
    return k_fonts[charset - 100];
}

int atlas_of(const font_def& f)
{
    switch (f.atlas) {
    case ATLAS_INTERFACE: return 300;
    case ATLAS_KOREAN: return 301;
    case ATLAS_NEAR: return near_tex();
    case ATLAS_LINEAR: return lin_tex();
    default: return 0;
    }
}

// Glyphs of the general fonts after the letters, from glyph 63 on.
const char k_general_marks[] = "!@#$%^&*()-_+=[]|\\':;<.>,?/`";

int glyph_of(font_map map, int c)
{
    switch (map) {
    case MAP_TWO_BYTE:
        return c < 0 ? 0 : c;
    case MAP_GENERAL:
        if (c >= '0' && c <= '9') return 1 + (c - '0');
        if (c >= 'A' && c <= 'Z') return 11 + 2 * (c - 'A');
        if (c >= 'a' && c <= 'z') return 12 + 2 * (c - 'a');
        if (c > 0 && c < 128) {
            const char* m = std::strchr(k_general_marks, c);
            if (m) return 63 + int(m - k_general_marks);
        }
        return 0;
    case MAP_READOUT:
        if (c >= '0' && c <= '9') return c - '0';
        if (c == '.') return 10;
        if (c == '_') return 11;
        if (c == '-') return 12;
        if (c == ' ') return 13;
        if (c == ':') return 14;
        return 0;
    case MAP_THERMO:
        if (c >= '0' && c <= '9') return c - '0';
        if (c == ':') return 10;
        if (c == 'C') return 11;
        if (c == 'F') return 12;
        if (c == '-') return 13;
        return 0;
    case MAP_DIGITS:
        if (c >= '0' && c <= '9') return c - '0';
        if (c == '.') return 10;
        return 0;
    }
    return 0;
}

// Rounds the position to whole units, lowers it by 2, sets the text state
// and colour and opens the quad batch; answers the font.
const font_def& text_begin(int color, float& x, float& y, int charset)
{
    x = float(intround(x + mnw.win_x));
    y = float(intround(y + mnw.win_y)) - 2.0f;
    const font_def& f = font_of(charset);
    OGL_setstate(3, 1, 5, 6, 9, 11, 13);
    OGL_setcolorINDEX(color, 1.0f);
    const int tex = atlas_of(f);
    if (tex > 0) OGL_bindtex(tex, 1);
    glBegin(GL_QUADS);
    return f;
}

bool ends_word(char c) { return c == 0 || c == ' ' || c == '-' || c == '/' || c == ':'; }

}  // namespace

void OGL_char(float x, float y, int n, int charset)
{
    const font_def& f = font_of(charset);
    const int g = glyph_of(f.map, n);
    const float s = float(g % f.per_row) * f.cw + f.s0;
    const float t = float(g / f.per_row) * f.ch + f.t0;
    // a two-byte code past the Korean atlas's cells draws nothing rather
    // than a wrapped-around piece of the picture
    if (f.map == MAP_TWO_BYTE && (s + f.cw > 512.0f || t + f.ch > 512.0f)) return;
    constexpr float k = 0.001953125f;  // one atlas pixel of 512
    const float x2 = x + f.cw + f.adjust;
    glTexCoord2f(s * k, t * k);
    glVertex2f(x, y);
    glTexCoord2f(s * k, (t + f.ch) * k);
    glVertex2f(x, y + f.ch);
    glTexCoord2f((s + f.cw) * k, (t + f.ch) * k);
    glVertex2f(x2, y + f.ch);
    glTexCoord2f((s + f.cw) * k, t * k);
    glVertex2f(x2, y);
}

bool OGL_korean_glyph_usable(int32_t glyph)
{
    return glyph >= 0 && glyph % 40 != 39 && glyph % 127 != 9;
}

namespace {

// The Latin glyphs of the Korean font, both ways, worked out by the
// compiler.
struct korean_latin {
    int16_t glyph[128];  // of each ASCII character, -1 for none
    char ch[128];        // of each glyph below 128, 0 for none
};
constexpr korean_latin make_korean_latin()
{
    korean_latin t{};
    for (int c = 0; c < 128; ++c) {
        t.glyph[c] = -1;
        t.ch[c] = 0;
    }
    t.glyph[int(' ')] = 0;
    t.ch[0] = ' ';
    int g = 1;
    for (int c = 33; c <= 126; ++c, ++g) {
        while (g % 40 == 39 || g % 127 == 9) ++g;
        t.glyph[c] = int16_t(g);
        t.ch[g] = char(c);
    }
    return t;
}
constexpr korean_latin k_korean_latin = make_korean_latin();
static_assert(k_korean_latin.glyph[126] < 128, "the Latin glyphs lie below 128");

}  // namespace

int32_t OGL_korean_glyph_of(int c) { return c >= 0 && c < 128 ? k_korean_latin.glyph[c] : -1; }

int OGL_korean_char_of(int32_t glyph) { return glyph >= 0 && glyph < 128 ? k_korean_latin.ch[glyph] : 0; }

int32_t OGL_string_cells(const char* s)
{
    int32_t cells = 0;
    for (size_t pos = 0; s && s[pos]; pos += size_t(utf8_char_len(s + pos))) ++cells;
    return cells;
}

namespace {

// The glyph of the two-byte font that the two bytes at s name: rows and
// columns counted from 1, 127 glyphs a row (a byte above 127 counts below 0).
int two_byte_glyph(const char* s)
{
    return (int(static_cast<signed char>(s[0])) - 1) * 127 + (int(static_cast<signed char>(s[1])) - 1);
}

// The advance after glyph n of the two-byte font: a Latin character's is
// the Latin menu font's pitch.
float two_byte_advance(int n, float pitch) { return OGL_korean_char_of(n) ? k_fonts[1].pitch : pitch; }

// The cells of a string as OGL_string lays them out, its first cell at
// (0, 0): put(x, y, n) for each cell, n the character, or the glyph of the
// two-byte font. A character the fonts do not hold (a UTF-8 name's letters
// beyond plain ASCII, a byte of none) is one question mark, never nothing.
// Answers the rows taken.
template <class Put>
int32_t lay_out(const char* input, float dx, int charset, float pitch, Put put)
{
    const bool two_byte = charset == 102;
    const bool wrap = dx < 9999.0f;
    float x = 0.0f, y = 0.0f;
    int32_t rows = 1;
    size_t pos = 0;
    while (input[pos] != 0) {
        // a two-byte character needs both bytes before the terminator
        if (two_byte && input[pos + 1] == 0) break;
        const char c = input[pos];
        const int len = two_byte ? 2 : utf8_char_len(input + pos);
        if (c != '\n') {
            int n = two_byte ? two_byte_glyph(input + pos) : int(static_cast<unsigned char>(c));
            if (!two_byte && n >= 128) n = '?';
            put(x, y, n);
            x += two_byte ? two_byte_advance(n, pitch) : pitch;
        }
        pos += size_t(len);
        if (wrap && ends_word(c)) {
            float x_eow = x;
            for (size_t k = pos; !ends_word(input[k]); k += size_t(two_byte ? 1 : utf8_char_len(input + k)))
                x_eow += pitch;
            if (x_eow > dx) {
                x = 0.0f;
                y -= 10.0f;
                ++rows;
            }
        }
        if (input[pos] == '\n') {
            x = 0.0f;
            y -= 10.0f;
            ++rows;
        }
    }
    return rows;
}

}  // namespace

namespace {

// Whether text laid out by OGL_string from x, y (design units, as the
// caller gives them) may reach a pixel: false only while the frame clip is
// on and every glyph cell, taken through the view it is drawn with, lies
// outside it; then the text is not sent at all (a frame that draws a small
// part of the window sends none of the text it cannot show). Text in the
// pulsing colours marks the picture as moving and is always drawn.
bool text_may_show(int color, float x, float y, const char* input, float dx, int charset)
{
    if (!frame_clip_on || (color >= 54 && color <= 59)) return true;
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (mode != GL_RENDER) return true;
    x = float(intround(x + mnw.win_x));
    y = float(intround(y + mnw.win_y)) - 2.0f;
    const font_def& f = font_of(charset);
    // Korean text draws its Latin glyphs in the Latin menu font
    const font_def& g = charset == 102 ? font_of(101) : f;
    const float cw = fltmax2(f.cw + fltmax2(f.adjust, 0.0f), g.cw + fltmax2(g.adjust, 0.0f));
    const float ch = fltmax2(f.ch, g.ch);
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    lay_out(input, dx, charset, f.pitch, [&](float cx, float cy, int) {
        lo[0] = fltmin2(lo[0], cx);
        lo[1] = fltmin2(lo[1], cy);
        hi[0] = fltmax2(hi[0], cx);
        hi[1] = fltmax2(hi[1], cy);
    });
    if (lo[0] > hi[0]) return true;
    const OGL_view v = current_view();
    float wlo[2] = {1e30f, 1e30f}, whi[2] = {-1e30f, -1e30f};  // window pixels
    for (int k = 0; k < 4; ++k) {
        const float p[4] = {x + ((k & 1) ? hi[0] + cw : lo[0]), y + ((k & 2) ? hi[1] + ch : lo[1]), 0.0f, 1.0f};
        float clip[4];
        view_clip(v, p, clip);
        if (!(clip[3] > 0.0f)) return true;
        for (int a = 0; a < 2; ++a) {
            const float w = float(v.viewport[a]) + (clip[a] / clip[3] + 1.0f) * 0.5f * float(v.viewport[2 + a]);
            wlo[a] = fltmin2(wlo[a], w);
            whi[a] = fltmax2(whi[a], w);
        }
    }
    // a pixel's margin for rounding
    for (int a = 0; a < 2; ++a)
        if (whi[a] < float(frame_clip[a]) - 1.0f || wlo[a] > float(frame_clip[a] + frame_clip[2 + a]) + 1.0f) return false;
    return true;
}

}  // namespace

void OGL_string(int color, float x, float y, const char* input, float dx, int charset)
{
    if (!input || !text_may_show(color, x, y, input, dx, charset)) return;
    const float x0 = x, y0 = y;
    const font_def& f = text_begin(color, x, y, charset);
    if (charset != 102) {
        lay_out(input, dx, charset, f.pitch, [&](float cx, float cy, int n) { OGL_char(x + cx, y + cy, n, charset); });
        glEnd();
        return;
    }
    // Korean: the Korean glyphs from their atlas, then the Latin ones from
    // the interface atlas in the Latin menu font
    lay_out(input, dx, charset, f.pitch, [&](float cx, float cy, int n) {
        if (!OGL_korean_char_of(n)) OGL_char(x + cx, y + cy, n, charset);
    });
    glEnd();
    float lx = x0, ly = y0;
    text_begin(color, lx, ly, 101);
    lay_out(input, dx, charset, f.pitch, [&](float cx, float cy, int n) {
        const int c = OGL_korean_char_of(n);
        if (c > ' ') OGL_char(lx + cx, ly + cy, c, 101);
    });
    glEnd();
}

float OGL_korean_width(const char* s, float cell)
{
    float w = 0.0f;
    for (size_t pos = 0; s && s[pos] && s[pos + 1]; pos += 2) w += two_byte_advance(two_byte_glyph(s + pos), cell);
    return w;
}

int32_t OGL_string_rows(const char* input, float dx, int charset)
{
    if (!input || !input[0]) return 0;
    return lay_out(input, dx, charset, font_of(charset).pitch, [](float, float, int) {});
}

void OGL_number(int color, float x, float y, float input, int dig, int dec, int sign, int charset)
{
    const font_def& f = text_begin(color, x, y, charset);
    const float x0 = x, p = f.pitch;
    if (!std::isfinite(input)) input = 0.0f;  // a plugin's or a peer's value: shown as 0
    const bool neg = input < 0.0f;
    double v = std::fabs(double(input));
    const double fnum = v * std::pow(10.0, double(dec));

    int needed = 1;
    for (double limit : {9.0, 99.0, 999.0, 9999.0, 99999.0, 999999.0, 9999999.0, 100000000.0, 1000000000.0})
        if (fnum > limit) ++needed;

    if (sign) OGL_char(x0 - p + 1.0f, y, (neg && fnum > 0.1) ? '-' : ' ', charset);

    // a plugin's count of decimals can carry the scaled value past a double:
    // too many digits, shown in the exponent form
    if (needed <= dig && std::isfinite(fnum)) {
        const int cells = intmin2(dig, 11);
        const double inum = fnum + 0.5;
        for (int k = cells - 1; k >= 0; --k) {
            const double digit = std::fmod(std::floor(inum / std::pow(10.0, double(k))), 10.0);
            OGL_char(x0 + float(cells - 1 - k) * p, y, '0' + int(digit), charset);
        }
        // the cell of the digit worth 10 to the k
        auto cell_x = [&](int64_t k) { return x0 + float(int64_t(cells) - 1 - k) * p; };
        if (dec >= 1 && dec <= 10) OGL_char(cell_x(dec) + 0.5f * p, y - 1.0f, '.', charset);
        if (charset == 105) {
            for (int g = 1; g <= 3; ++g)
                if (int64_t(dig) - dec >= 3 * g + 1) OGL_char(cell_x(int64_t(dec) + 3 * g) + 5.0f, y, ',', charset);
        }
    } else {
        int e = 2;
        while (v >= 999.0) {
            v /= 10.0;
            ++e;
        }
        const int m = intround(float(v));
        OGL_char(x0 + 0.5f * p, y - 1.0f, '.', charset);
        OGL_char(x0, y, '0' + (m / 100) % 10, charset);
        OGL_char(x0 + p, y, '0' + (m / 10) % 10, charset);
        OGL_char(x0 + 2.0f * p, y, '0' + m % 10, charset);
        OGL_char(x0 + 3.0f * p, y, 'x', charset);
        OGL_char(x0 + 4.0f * p, y, (e >= 1 && e <= 9) ? '0' + e : '0', charset);
    }
    glEnd();
}

void gray_string(int color, float x, float y, const char* cs)
{
    const float len = float(strnlen(cs, str_dim));
    OGL_grayrect(x - 3.0f * len - 2.0f, y - 2.0f, x + 3.0f * len + 2.0f, y + 8.0f, 0.5f);
    OGL_string(color, x - 3.0f * len, y, cs, 500.0f, 104);
}

// ---------------------------------------------------------------- screenshots

void OGL_screenshot()
{
    // the number after the last one taken, passing over the numbers whose
    // files are in the folder already (an earlier run's screenshots stay)
    static int shot = -1;
    char path[str_dim], file[str_dim];
    do {
        if (shot == INT_MAX) return;
        ++shot;
        char number[16];
        int_to_str(shot, number, 1);
        C_plus_C(app_path, "screenshot_", path);
        app_C(path, number);
        C_plus_C(path, ".BMP", file);
    } while (plat_exists(file));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, scratch_array);
    OGL_make_bmp(path, 1024, 768);
}

// ---------------------------------------------------------------- point lights

namespace {

int   texlites = 0;
float size_mult = 0.02f;
float size_prv = -999.0f;
float x_matrix = 0, y_matrix = 0, z_matrix = 0;
float the_matrix = 0, psi_matrix = 0, phi_matrix = 0;
signed char matrix_is_tilted = 0;

}  // namespace

void util_point_lite_init(int force_textured)
{
    texlites = (force_textured || mnw_program == MNW_FRAMEFORGE || set.draw_tex_lights) ? 1 : 0;
    if (texlites) {
        OGL_setstate(2, 1, 5, 7, 8, 10, 13);
        OGL_bindtex(141, 1);
    } else {
        OGL_setstate(2, 0, 5, 7, 8, 10, 13);
        glBegin(GL_POINTS);
    }
    size_prv = -999.0f;
    // a zero zoom would make every light infinitely large
    size_mult = 0.02f / (con.zoom_act != 0.0f ? con.zoom_act : 1.0f);
}

void util_point_lite_setref(float x, float y, float z, float the, float psi, float phi)
{
    if (!texlites) return;
    x_matrix = x - con.view_xyz[0];
    y_matrix = y - con.view_xyz[1];
    z_matrix = z - con.view_xyz[2];
    the_matrix = the;
    psi_matrix = psi;
    phi_matrix = phi;
    matrix_is_tilted = (the != 0.0f || psi != 0.0f || phi != 0.0f) ? 1 : 0;
}

void util_point_lite_draw(float x, float y, float z, float r, float g, float b, float a, float size, int i1, int i2,
                          int lit_type)
{
    // the aircraft editor drops no light and lets none flicker
    if (mnw_program != MNW_FRAMEFORGE) {
        if (i1 >= 0 && flt_seedrand(0.0f, 1.0f, i1) > scn.lite_rat_on) return;
        a *= flt_seedrand(0.35f, 1.0f, i2);
    }
    OGL_setcolorRGBA(r, g, b, a, 1);

    if (!texlites) {
        if (size != size_prv) {
            glEnd();
            glPointSize(size);
            size_prv = size;
            glBegin(GL_POINTS);
        }
        glVertex3f(x, y, z);
        return;
    }

    const float dis_sqr = sqr(x_matrix + x) + sqr(y_matrix + y) + sqr(z_matrix + z);
    const float h = std::pow(dis_sqr, 0.35f) * size_mult * size;
    glPushMatrix();
    glTranslatef(x, y, z);
    if (matrix_is_tilted) {
        glRotatef(phi_matrix, 0.0f, 0.0f, 1.0f);
        glRotatef(the_matrix, -1.0f, 0.0f, 0.0f);
        glRotatef(psi_matrix, 0.0f, 1.0f, 0.0f);
    }
    if (lit_type == 11 && dis_sqr < 150000.0f) {
        // the glow on the ground under the light
        glDisable(GL_DEPTH_TEST);
        glBegin(GL_QUADS);
        glTexCoord2f(0.5f, 0.0f);
        glVertex3f(-2.0f, -1.0f, 2.0f);
        glTexCoord2f(0.5f, 0.5f);
        glVertex3f(-2.0f, -1.0f, -2.0f);
        glTexCoord2f(1.0f, 0.5f);
        glVertex3f(2.0f, -1.0f, -2.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(2.0f, -1.0f, 2.0f);
        glEnd();
        glEnable(GL_DEPTH_TEST);
    }
    glRotatef(-con.view_psi, 0.0f, 1.0f, 0.0f);
    glRotatef(-con.view_the, -1.0f, 0.0f, 0.0f);
    const float s0 = lit_type == 10 ? 0.5f : 0.0f, t0 = s0;
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0);
    glVertex3f(-h, -h, 0.0f);
    glTexCoord2f(s0, t0 + 0.5f);
    glVertex3f(-h, h, 0.0f);
    glTexCoord2f(s0 + 0.5f, t0 + 0.5f);
    glVertex3f(h, h, 0.0f);
    glTexCoord2f(s0 + 0.5f, t0);
    glVertex3f(h, -h, 0.0f);
    glEnd();
    glPopMatrix();
}

void util_point_lite_close()
{
    if (texlites) return;
    glEnd();
    glPointSize(1.0f);
}

// ---------------------------------------------------------------- wheels

void draw_disc(float xc, float yc, float zc, float xh, float xt, float rh, float rt, float steer, float rotation)
{
    constexpr float k = 1.0f / 1024.0f;
    auto s_at = [](int a) { return (a % 60 == 0) ? 0.0f : 0.0129032f; };
    mesh_push();
    mesh_translate(xc, yc, zc);
    mesh_rotate(steer, 0.0f, -1.0f, 0.0f);
    mesh_rotate(rotation, -1.0f, 0.0f, 0.0f);

    // the two hub faces
    mesh_normal(-1.0f, 0.0f, 0.0f);
    mesh_begin(GL_TRIANGLE_FAN);
    OGL_multi_st(0.0f, 0.0f);
    mesh_vertex(-xh, 0.0f, 0.0f);
    for (int a = 360; a >= 0; a -= 30) {
        OGL_multi_st(s_at(a), 30.0f * k);
        mesh_vertex(-xh, rh * lookup_cos[a], -rh * lookup_sin[a]);
    }
    mesh_end();
    mesh_normal(1.0f, 0.0f, 0.0f);
    mesh_begin(GL_TRIANGLE_FAN);
    OGL_multi_st(0.0f, 130.0f * k);
    mesh_vertex(xh, 0.0f, 0.0f);
    for (int a = 0; a <= 360; a += 30) {
        OGL_multi_st(s_at(a), 100.0f * k);
        mesh_vertex(xh, rh * lookup_cos[a], -rh * lookup_sin[a]);
    }
    mesh_end();

    // inner side wall, tread and outer side wall
    struct band { float x1, r1, t1, x2, r2, t2, nx, nr; };
    const band bands[3] = {
        {-xh, rh, 30.0f, -xt, rt, 50.0f, -0.85f, 0.5f},
        {-xt, rt, 50.0f, xt, rt, 80.0f, 0.0f, 1.0f},
        {xt, rt, 80.0f, xh, rh, 100.0f, 0.85f, 0.5f},
    };
    for (const band& bd : bands) {
        mesh_begin(GL_QUAD_STRIP);
        for (int a = 360; a >= 0; a -= 30) {
            const float c = lookup_cos[a], s = lookup_sin[a];
            mesh_normal(bd.nx, bd.nr * c, -bd.nr * s);
            mesh_texcoord(s_at(a), bd.t1 * k);
            mesh_vertex(bd.x1, bd.r1 * c, -bd.r1 * s);
            mesh_texcoord(s_at(a), bd.t2 * k);
            mesh_vertex(bd.x2, bd.r2 * c, -bd.r2 * s);
        }
        mesh_end();
    }
    mesh_pop();
}
