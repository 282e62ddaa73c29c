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
// Whether background texture 311 + k has no see-through texel, and a count
// that changes whenever the background textures are loaded again.
extern int   back_tex_opaque[12];
extern int   back_tex_generation;
// The box (design pixels x1, y1, x2, y2, the far edges outside it, row 0 at
// the bottom) holding every see-through texel of the background textures;
// empty (x1 >= x2) when they have none.
extern int   back_tex_see_box[4];
// The background in cells of BACK_CELL design pixels a side (row 0 at the
// bottom): 1 where a cell holds a texel that is not see-through, 0 where
// the alpha test drops every one of its texels.
constexpr int BACK_CELL = 16, BACK_CELL_COLS = 1024 / BACK_CELL, BACK_CELL_ROWS = 768 / BACK_CELL;
extern unsigned char back_tex_cell_shown[BACK_CELL_ROWS][BACK_CELL_COLS];

// The multitexture entry points of the driver, null when it lacks them.
namespace arb {
typedef void (*active_texture_fn)(unsigned int unit);
typedef void (*multi_tex_coord2f_fn)(unsigned int unit, float s, float t);
typedef void (*multi_tex_coord2fv_fn)(unsigned int unit, const float* st);
extern active_texture_fn     glActiveTextureARB;
extern active_texture_fn     glClientActiveTextureARB;  // the unit of texture coordinate arrays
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
// The frame clip: until OGL_frame_clip_end, drawing reaches only the window
// pixels of the box (x1, y1) to (x2, y2) of the design space (not relative
// to the open screen) and a pixel around it, and
// OGL_scissors boxes are cut to it.
void OGL_frame_clip(float x1, float y1, float x2, float y2);
// The frame clip as a box of window pixels (x, y, width, height).
void OGL_frame_clip_pixels(const int box[4]);
void OGL_frame_clip_end();
// Hands what the frame has drawn so far to the renderer without waiting
// for it: a renderer that fills the window on threads of its own starts on
// the finished layers while the next ones are prepared, instead of taking
// the whole frame at the swap while the program waits.
void OGL_layer_done();
// Shows the picture drawn: the script's picture of this frame, then the
// swap; at_once 1 swaps without waiting for the display (plat_swap_at_once).
void OGL_sbuf(int at_once = 0);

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
// Whether the background, drawn as things stand, replaces every pixel of the
// window outside the box it gives (design units; an empty box when it hides
// the whole window); false when it lets everything beneath show through.
bool OGL_background_see_box(float* x1, float* y1, float* x2, float* y2);
// The whole window, margins beside the design space included, in the
// interface background colour; is_light 0 lets the cockpit-light tint in.
void OGL_plot_back_colour(int is_light);

// A picture kept off screen at the window's size, for a picture shown many
// times over with small changes drawn on top. What is drawn between begin
// (false when no such buffer can be had) and end is kept; show copies it to
// the window, false when there is none that fits the window and the view as
// they are now.
bool OGL_kept_picture_begin();
void OGL_kept_picture_end();
bool OGL_kept_picture_show();
void OGL_kept_picture_forget();

// Copies of parts of the window kept off screen at the window's size, for
// frames that draw a few boxes anew over the picture on show (the copy of a
// part lies where it was taken), and for a picture that must outlive a swap
// (after a swap the back buffer's contents are undefined: a driver that
// exchanges the buffers leaves an older frame there). Five: the whole
// picture of a frame, what lay beneath boxes before they were drawn, the
// ground of the map screens, the picture of an open screen on show (its
// pressed close boxes are shown over it), and a frame drawn in part when a
// button's press is shown in its middle.
enum {
    OGL_COPY_WHOLE = 0,
    OGL_COPY_BENEATH = 1,
    OGL_COPY_MAP = 2,
    OGL_COPY_SCREEN = 3,
    OGL_COPY_PRESS = 4,
    OGL_COPY_DIM = 5
};
// Copies window pixels box (x, y, w, h from the bottom left) of the picture
// drawn so far into copy k; false when no off-screen copy can be had.
bool OGL_copy_keep(int k, const int box[4]);
// Puts pixels box of copy k back into the window; false when the copy was
// not taken since the window, its size or its textures last changed.
bool OGL_copy_put_back(int k, const int box[4]);
// The window pixels (x, y, w, h) that hold every pixel a box of design units
// (x1, y1 to x2, y2; no screen origin added) touches, one more on each side
// for the rounding of the rasteriser: the box OGL_frame_clip clips to.
void OGL_window_box(float x1, float y1, float x2, float y2, int box[4]);

// The viewport and the two matrices, as taken and set again.
struct OGL_view {
    int viewport[4];
    float modelview[16], projection[16];
};
void OGL_view_get(OGL_view* v);
void OGL_view_set(const OGL_view& v);

// Fills the palette with its start-up colours.
void OGL_init_palette();

// ------------------------------------------------------------ tables
extern float lookup_sin[361], lookup_cos[361];  // sine and cosine of 0..360 whole degrees
extern float r_back, g_back, b_back;            // interface background colour, 0..255

// ------------------------------------------------------------ drawing primitives
// 2-D calls take design units relative to the open screen (win_x, win_y of
// mnw). Lines and filled rectangles go into the work image while to_array
// is set: rows of 1024 RGBA pixels, row 0 at the bottom.
void BUF_point(int x, int y);
void OGL_line(int color, float alpha, float x1, float y1, float x2, float y2);
void OGL_fillrect(int color, float alpha, float x, float y, float dx, float dy);
void OGL_framerect(int color, float alpha, float x, float y, float dx, float dy);
void OGL_framecircle(int color, float x, float y, float r);
// A black box of alpha rat between two corners.
void OGL_grayrect(float x1, float y1, float x2, float y2, float rat);
// One textured quad: tex (above 0) bound on unit 1, num_tex units on,
// alT and alB the alpha-test and blending codes.
void OGL_2dquad(int tex, int col, float alp, float x1, float y1, float s1, float t1, float x2, float y2, float s2,
                float t2, float x3, float y3, float s3, float t3, float x4, float y4, float s4, float t4, int num_tex,
                int alT, int alB);
// The 3-D emitters: the caller opens and closes the batch and sets state and
// texture. Corners are three floats in the current model-view frame.
void OGL_3dline(float x1, float y1, float z1, float x2, float y2, float z2);
void OGL_3dquad(float* xyzn1, float* xyzn2, float* xyzn3, float* xyzn4);
void OGL_3dquad_st(float* xyz1, float* xyz2, float* xyz3, float* xyz4, float s1, float t1, float s2, float t2);
void OGL_3dquad_range(float* xyz1, float* xyz2, float* xyz3, float* xyz4, float xmin, float zmin, float xrange,
                      float zrange, float s1, float t1, float s2, float t2);
// Sky backdrop, sun light and fog, with the model-view matrix at identity
// after the 3-D projection; leaves the matrix ready for world coordinates.
// lgt_amb and lgt_dif are four floats each.
void OGL_dome(float dome_rad, int use_under_ocast_col, float under_ocast_r, float under_ocast_g, float under_ocast_b,
              float* lgt_amb, float* lgt_dif, float lgt_azi, float lgt_dec, float fog_near, float fog_far);
// OGL_dome's three steps, for a scene that draws something before its sky:
// the camera's orientation (the model-view matrix at identity before it);
// the sky backdrop in that orientation, passing the depth test everywhere
// (behind_drawn 0) or only where nothing nearer has been drawn; and the move
// to world coordinates with the sun light and the fog.
void OGL_dome_camera();
void OGL_dome_sky(float dome_rad, int use_under_ocast_col, float under_ocast_r, float under_ocast_g,
                  float under_ocast_b, int behind_drawn);
void OGL_dome_world(float* lgt_amb, float* lgt_dif, float lgt_azi, float lgt_dec, float fog_near, float fog_far);
// Two crossed quads of tree picture t of the tree atlas, inside the caller's
// quad batch.
void OGL_tree(float x, float y, float z, int t);
// Whether something drawn within the n points (given in the current
// model-view frame) may show in the viewport: false only when they all lie
// in front of the eye and wholly to one side of the view, or beyond its near
// or far plane. A point at or behind the eye counts as in view.
bool OGL_points_may_show(const float (*xyz)[3], int n);

// ------------------------------------------------------------ fonts and text
// Fonts 100..118. OGL_char emits one glyph quad at x, y (design units, the
// screen origin included) inside a quad batch with the font's atlas bound;
// n is the character, or the glyph itself for the two-byte font 102.
void OGL_char(float x, float y, int n, int charset);
// A zero-terminated string in palette colour color, its first cell at x, y of
// the open screen; dx is the wrap width (9999 and more: no wrapping).
void OGL_string(int color, float x, float y, const char* input, float dx, int charset);
// The character cells OGL_string takes for s in a one-byte font: one for
// each character, a whole UTF-8 character (drawn as "?") one.
int32_t OGL_string_cells(const char* s);
// The rows, 10 units apart downwards, that OGL_string draws the text in
// (0 for no text).
int32_t OGL_string_rows(const char* input, float dx, int charset);
// The two-byte Korean font 102 holds the plain ASCII letters, digits and
// marks (33 to 126) at fixed glyphs, the first usable ones after the blank
// (glyph 0), in their order; OGL_string draws them, and the blank, with the
// Latin menu font 101 at its pitch, the other glyphs in the font's wide
// cells. A glyph is usable when its cell lies within the atlas's 40 cells
// a row and neither of its two bytes is a line feed.
bool OGL_korean_glyph_usable(int32_t glyph);
// The glyph of ASCII character c, -1 for none.
int32_t OGL_korean_glyph_of(int c);
// The ASCII character of a glyph (' ' for the blank), 0 for a glyph of the
// Korean face.
int OGL_korean_char_of(int32_t glyph);
// The width of a two-byte Korean text: each Latin character at the Latin
// font's pitch, each other glyph at cell.
float OGL_korean_width(const char* s, float cell);
// A number in dig digit cells, dec of them decimals, with a sign cell before
// them when sign is non-zero.
void OGL_number(int color, float x, float y, float input, int dig, int dec, int sign, int charset);
// A label in font 104 centred on x, on a translucent black box.
void gray_string(int color, float x, float y, const char* cs);

// ------------------------------------------------------------ screenshots
// Saves the lower-left 1024 x 768 pixels of the window as
// "screenshot_<n>.BMP" in the program folder, n counting from 0 each run
// and passing over the numbers whose files the folder holds already.
void OGL_screenshot();

// ------------------------------------------------------------ point lights
void util_point_lite_init(int force_textured);
void util_point_lite_setref(float x, float y, float z, float the, float psi, float phi);
void util_point_lite_draw(float x, float y, float z, float r, float g, float b, float a, float size, int i1, int i2,
                          int lit_type);
void util_point_lite_close();

// ------------------------------------------------------------ wheels
// One wheel as a textured disc with side walls and tread, axle along x.
void draw_disc(float xc, float yc, float zc, float xh, float xt, float rh, float rt, float steer, float rotation);

// ------------------------------------------------------------ panel sprites
// The instrument artwork on the 512 x 512 panel sheets that also carry fonts
// 106 to 118: texel rectangles with t counted up from the bottom row.
//
// Needle kinds 15 to 89 (on the linear-filtered sheet): across s1..s2, along
// t1..t2; rat is the share of the length behind the pivot; glass needles are
// drawn in palette colour 61.
struct ins_needle_def {
    int16_t s1, s2, t1, t2;
    float rat;
    int16_t glass;
};
constexpr int INS_NEEDLE_FIRST = 15;
constexpr int INS_NEEDLE_LAST = 89;
extern const ins_needle_def ins_needles[INS_NEEDLE_LAST - INS_NEEDLE_FIRST + 1];
// The needle of a kind, null outside 15..89.
const ins_needle_def* ins_needle_of(int kind);

// Handle sprites by instrument type and state: a rule covers the types
// type_lo..type_hi and the states state_lo..state_hi (every state unless it
// names its own); its centre moves by s_step, t_step per state above
// state_base. The first rule that covers a type and state holds.
constexpr int16_t INS_STATE_ANY_LO = -32768, INS_STATE_ANY_HI = 32767;  // every state
struct ins_handle_rule {
    int16_t type_lo, type_hi;
    int16_t state_lo = INS_STATE_ANY_LO, state_hi = INS_STATE_ANY_HI;
    int16_t s, t;    // centre at state_base, texels
    int16_t ds, dt;  // half sizes, texels
    int16_t s_step = 0, t_step = 0, state_base = 0;
    int16_t col = 0;   // palette colour
    int16_t lin = 0;   // 1: the linear-filtered sheet
    int16_t yoff = 0;  // an unscaled lift of the drawing position
    // A rule of every state: the states 0..states - 1 the instruments'
    // routines pass (a selector's positions, the starter keys' five ...),
    // each drawn on the sprite sheets by the data kit.
    int16_t states = 1;
};
extern const ins_handle_rule ins_handle_rules[];
extern const int ins_handle_rule_count;
// 1 when the rule covers every state.
inline bool ins_handle_any_state(const ins_handle_rule& h)
{
    return h.state_lo == INS_STATE_ANY_LO && h.state_hi == INS_STATE_ANY_HI;
}
// One sprite: centre (s, t), half sizes ds, dt in texels. A type or state
// without a rule gets centre (0, 0), size 0 and colour 21 (nothing shows).
struct ins_handle_def {
    float s, t, ds, dt;
    int col, lin;
    float yoff;
};
ins_handle_def ins_handle_of(int type, int state);
// The sprite of rule h in state (a state the rule covers).
ins_handle_def ins_handle_at(const ins_handle_rule& h, int state);

// The engine tapes' bar: a white square of the nearest-filtered sheet,
// texels s1..s2 by t1..t2, stretched over the bar and tinted.
struct panel_texel_box {
    int16_t s1, t1, s2, t2;
};
constexpr panel_texel_box PANEL_TAPE_BAR = {77, 118, 95, 136};

// The 40 x 9 handle sprites of network needle kinds 8 to 26 on the
// nearest-filtered sheet: the lower left texel (u, v).
constexpr int NET_HANDLE_FIRST = 8;
constexpr int NET_HANDLE_LAST = 26;
extern const int16_t net_handle_uv[NET_HANDLE_LAST - NET_HANDLE_FIRST + 1][2];

#endif
