/*
 * Wraps the fixed-function OpenGL calls for render state, texture binding, colour and projection.
 * OGL_setstate records the number of texture units in num_texes, which OGL_bindtex and the texture
 * coordinate functions then follow. Colours come from the col_rgb table, filled by
 * OGL_init_palette, or directly as values, and are scaled by the shared lighting factors on their
 * way to OpenGL. The functions leave texture unit 1 active between calls and rely on finding it
 * so.
 */
#include "KQ_GRAPH.h"

#include <GL/gl.h>

#include <cmath>

#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "platform.h"

#ifndef GL_TEXTURE0_ARB
#define GL_TEXTURE0_ARB 0x84C0
#endif

int   num_texes = 0;
float col_rgb[col_rgb_dim][3];
// Multiplied into colours that are not light sources; rgb_gload scales those and the lights as
// well.
float r_manual_lighting = 1.0f, g_manual_lighting = 1.0f, b_manual_lighting = 1.0f;
float rgb_gload = 1.0f;
// Non-zero sends the colours of OGL_setcolorINDEX to current_rgb instead of OpenGL.
int   to_array = 0;
unsigned char current_rgb[3];
float poly_offset_1 = -5.0f, poly_offset_2 = 0.0f;
int   tex_clamp_avail = 0;
int   add_env_avail = 0;
int   is_3dfx = 0;

namespace arb {
// These stay null until OGL_get_multitex_entry_points runs, and the callers test them, so a
// missing entry point means a single texture unit.
active_texture_fn     glActiveTextureARB = nullptr;
multi_tex_coord2f_fn  glMultiTexCoord2fARB = nullptr;
multi_tex_coord2fv_fn glMultiTexCoord2fvARB = nullptr;
}  // namespace arb

namespace {

// The texture last bound through OGL_bindtex, indexed by unit 1 to 4; slot 0 is unused. -1 matches
// no texture name, so the first bind goes through.
int o_tex[5] = {-1, -1, -1, -1, -1};

// Units count from 1 here and from 0 in OpenGL, so unit 3 selects GL_TEXTURE0_ARB + 2.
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
    arb::glMultiTexCoord2fARB = reinterpret_cast<arb::multi_tex_coord2f_fn>(plat_gl_proc("glMultiTexCoord2fARB"));
    arb::glMultiTexCoord2fvARB = reinterpret_cast<arb::multi_tex_coord2fv_fn>(plat_gl_proc("glMultiTexCoord2fvARB"));
}

// Each switch has its own "on" number: fog 2, lit 4, alT 6, alB 8, deR 10, deW 12; another value
// turns it off. tex is the number of texture units wanted, 0 to 4. The present state is read back
// from OpenGL, and a capability is switched only where it differs.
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
        // Light 0 goes on and off together with lighting, so the lighting test covers both.
        set_enable(GL_LIGHTING, lit == 4);
        set_enable(GL_LIGHT0, lit == 4);
    }
    if ((alT == 6) != old_alT) set_enable(GL_ALPHA_TEST, alT == 6);
    if ((alB == 8) != old_alB) set_enable(GL_BLEND, alB == 8);
    if ((deR == 10) != old_deR) set_enable(GL_DEPTH_TEST, deR == 10);
    // The depth mask is not among the states read back above, so it is set on each call.
    glDepthMask(deW == 12 ? GL_TRUE : GL_FALSE);

    if (tex != old_tex) {
        num_texes = tex;
        // Needed only when more than one unit is or was in use. Going from 3 units to 1 turns off
        // units 2 and 3 and leaves unit 1 on; going from 1 to 3 turns on 2 and 3.
        if ((old_tex > 1 || tex > 1) && arb::glActiveTextureARB) {
            for (int u = 1; u <= 4; ++u) {
                active_unit(u);
                if (tex >= u) glEnable(GL_TEXTURE_2D);
                else if (old_tex >= u) glDisable(GL_TEXTURE_2D);
            }
            // The texture enable belongs to the active unit, so without this the next call would
            // read and switch the wrong one.
            active_unit(1);
        }
    }
    // Resets the drawing colour to table entry 61, so a caller's own colour must be set after this
    // call, not before.
    OGL_setcolorINDEX(61, 1.0f);
}

// Skips the bind when the unit already holds this texture. Binds made directly with glBindTexture
// are not seen by o_tex, so textures drawn through here should be bound through here.
void OGL_bindtex(int tex, int unit)
{
    if (unit < 1 || unit > 4) return;
    if (o_tex[unit] == tex) return;
    o_tex[unit] = tex;
    // Unit 1 is already active between calls and needs no switching.
    if (num_texes <= 1 || unit == 1 || !arb::glActiveTextureARB) {
        glBindTexture(GL_TEXTURE_2D, GLuint(tex));
        return;
    }
    active_unit(unit);
    glBindTexture(GL_TEXTURE_2D, GLuint(tex));
    active_unit(1);
}

// Scales the two offset factors by amount: with the starting values, 2 gives a slope factor of -10
// and constant units of 0. A negative offset lowers the depth, which brings a surface in front of
// one in the same plane. 0 turns the offset off.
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
    // Light and material both get the value and OpenGL multiplies them, so with rgb_gload 1 a spec
    // of 0.5 gives a highlight strength of 0.25.
    const GLfloat c[4] = {s, s, s, 1.0f};
    glLightfv(GL_LIGHT0, GL_SPECULAR, c);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, c);
    // 128 is the largest exponent OpenGL accepts and gives the tightest highlight.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 128.0f);
}

// Converts window units to pixels: with no offsets and xy_scale 2, x1 = 10 and dx = 100 give a box
// from pixel 20, 200 wide. Clipping stays on until OGL_scissors_end.
void OGL_scissors(float x1, float y1, float dx, float dy)
{
    glEnable(GL_SCISSOR_TEST);
    glScissor(GLint((mnw.win_x + x1 + mnw.xoff) * mnw.xy_scale), GLint((mnw.win_y + y1) * mnw.xy_scale),
              GLsizei(dx * mnw.xy_scale), GLsizei(dy * mnw.xy_scale));
}

void OGL_scissors_end() { glDisable(GL_SCISSOR_TEST); }

void OGL_sbuf()
{
    OGL_setcolorINDEX(61, 1.0f);
    // Runs before the swap, while the finished frame has not yet been handed over.
    plat_script_after_draw();
    plat_swap();
}

// An index outside the table falls back to entry 0. Entries below 49 are dimmed by the manual
// lighting and the rest are not: with the factors at 0.5 and rgb_gload 1, entry 5 (0.8) comes out
// as 0.4, while entry 62 (also 0.8) stays 0.8.
void OGL_setcolorINDEX(int index, float a)
{
    if (index < 0 || index >= col_rgb_dim) index = 0;
    float r = col_rgb[index][0], g = col_rgb[index][1], b = col_rgb[index][2];
    // The bytes are the plain table colour, without lighting factors or alpha; 0.8 becomes 204.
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
    r *= rgb_gload;
    g *= rgb_gload;
    b *= rgb_gload;
    if (a > 0.99f) glColor4f(r, g, b, 1.0f);
    else glColor4f(r, g, b, a);
}

// is_light non-zero leaves out the manual lighting, so lights keep their strength when surfaces
// are dimmed.
void OGL_setcolorRGBA(float r, float g, float b, float a, int is_light)
{
    if (!is_light) {
        r *= r_manual_lighting;
        g *= g_manual_lighting;
        b *= b_manual_lighting;
    }
    glColor4f(r * rgb_gload, g * rgb_gload, b * rgb_gload, a);
}

void OGL_assigncolor(int index, float r, float g, float b)
{
    // A bad index is ignored here, whereas OGL_setcolorINDEX replaces it with 0.
    if (index < 0 || index >= col_rgb_dim) return;
    col_rgb[index][0] = r;
    col_rgb[index][1] = g;
    col_rgb[index][2] = b;
}

// Blends between seven anchor colours over six equal bands. For rat 0.25 the band is k = 1 and f =
// (0.25 - 1/6) * 6 = 0.5, halfway between the second and third anchors: (1, 0.16, 0.04).
void OGL_spectrum_rgb(float rat)
{
    static const float anchor[7][3] = {
        {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.32f, 0.08f}, {1.0f, 1.0f, 0.0f},
        {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.8f, 0.0f, 0.8f},
    };
    rat = fltlim(rat, 0.0f, 1.0f);
    // The loop tests only the first five bands, so rat 1 stays in band 5 with f = 1 and gives the
    // last anchor without reading past the table.
    int k = 5;
    for (int band = 0; band < 5; ++band) {
        if (float(band + 1) / 6.0f > rat) { k = band; break; }
    }
    const float f = (rat - float(k) / 6.0f) * 6.0f;
    OGL_setcolorRGBA(f * anchor[k + 1][0] + (1 - f) * anchor[k][0],
                     f * anchor[k + 1][1] + (1 - f) * anchor[k][1],
                     f * anchor[k + 1][2] + (1 - f) * anchor[k][2], 1.0f, 1);
}

// Sets projection and viewport, then leaves an identity model matrix, so a caller's own transforms
// must follow this call. dims 2 maps a 1024 by 768 grid, widened by the offsets, onto the whole
// window; 3 sets a perspective view in a pixel rectangle; another value sets only the viewport and
// takes the last two pixel arguments as width and height.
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
        // Both corners are cut to whole pixels before subtracting, so views that share an edge
        // meet without a gap or overlap.
        const int w = x2 - x1, h = y2 - y1;
        // Scales the vertical extent to the shape of the view: 1024 by 768 gives 0.75, so equal
        // angles cover equal pixels both ways. An empty width uses 1 to avoid dividing by zero.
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

// Gives the same coordinates to each unit in use, as counted by num_texes; with 0 units nothing is
// sent. It must come before the vertex it belongs to.
void OGL_multi_st(float s, float t)
{
    if (num_texes == 1) {
        glTexCoord2f(s, t);
    } else if (num_texes >= 2 && num_texes <= 4 && arb::glMultiTexCoord2fARB) {
        for (int u = 1; u <= num_texes; ++u) arb::glMultiTexCoord2fARB(GL_TEXTURE0_ARB + unsigned(u - 1), s, t);
    }
}

void OGL_multi_stv(float* st)
{
    if (num_texes == 1) {
        glTexCoord2fv(st);
    } else if (num_texes >= 2 && num_texes <= 4 && arb::glMultiTexCoord2fvARB) {
        for (int u = 1; u <= num_texes; ++u) arb::glMultiTexCoord2fvARB(GL_TEXTURE0_ARB + unsigned(u - 1), st);
    }
}

// The background tiles come with the screens and their textures.
void OGL_plot_background() {}

// The second number of each pair is chosen only with the cockpit lights on and mnw.tres at 2 or
// more.
int near_tex() { return (set.cockpit_lights_on && mnw.tres >= 2) ? 303 : 302; }
int lin_tex() { return (set.cockpit_lights_on && mnw.tres >= 2) ? 305 : 304; }

void OGL_init_palette()
{
    struct entry { int i; float r, g, b; };
    // Entries 0 and 61 are both white, but only 0 is dimmed by manual lighting, so moving a colour
    // across index 49 changes how it looks. Indices not listed, such as 54 to 60 and 93, keep
    // their present value, which is black at program start.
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
