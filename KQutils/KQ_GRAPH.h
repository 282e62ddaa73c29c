// The drawing layer over OpenGL 1.1: render state by small codes, texture
// binding with a cache, palette colours dimmed by the cockpit lighting and
// the blackout, and the 2-D and 3-D projections.
#ifndef KQ_GRAPH_H
#define KQ_GRAPH_H

#include <cstdint>

constexpr int col_rgb_dim = 114;

extern int   num_texes;                 // texture units in use, 0..4
extern float col_rgb[col_rgb_dim][3];   // the palette
extern float r_manual_lighting, g_manual_lighting, b_manual_lighting;  // cockpit-light tint
extern float rgb_gload;                 // brightness factor of the g-load blackout
extern int   to_array;                  // draw into the work image instead of OpenGL
extern unsigned char current_rgb[3];    // colour of software drawing
extern float poly_offset_1, poly_offset_2;
extern int   tex_clamp_avail;
extern int   add_env_avail;
extern int   is_3dfx;

// The multitexture entry points of the driver, null when it lacks them.
namespace arb {
typedef void (*active_texture_fn)(unsigned int unit);
typedef void (*multi_tex_coord2f_fn)(unsigned int unit, float s, float t);
typedef void (*multi_tex_coord2fv_fn)(unsigned int unit, const float* st);
extern active_texture_fn     glActiveTextureARB;
extern multi_tex_coord2f_fn  glMultiTexCoord2fARB;
extern multi_tex_coord2fv_fn glMultiTexCoord2fvARB;
}  // namespace arb

// Looks the multitexture entry points up in the current context.
void OGL_get_multitex_entry_points();

void OGL_setstate(int fog, int tex, int lit, int alT, int alB, int deR, int deW);
void OGL_bindtex(int tex, int unit);
void OGL_poly_offset(int amount);
void OGL_setspec(float spec);
void OGL_scissors(float x1, float y1, float dx, float dy);
void OGL_scissors_end();
void OGL_sbuf();

void OGL_setcolorINDEX(int index, float a);
void OGL_setcolorRGBA(float r, float g, float b, float a, int is_light);
void OGL_assigncolor(int index, float r, float g, float b);
void OGL_spectrum_rgb(float rat);

void OGL_viewport(int dims, float rat_x1, float rat_y1, float rat_x2, float rat_y2,
                  float pix_x1, float pix_y1, float pix_x2, float pix_y2,
                  float near_clip, float far_cip, float zoom);

void OGL_multi_st(float s, float t);
void OGL_multi_stv(float* st);
int  near_tex();
int  lin_tex();

// The interface background of the open screen.
void OGL_plot_background();

// Fills the palette with its start-up colours.
void OGL_init_palette();

#endif
