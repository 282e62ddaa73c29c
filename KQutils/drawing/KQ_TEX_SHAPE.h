// The part of a picture that shows: where a texture's linear filter can give
// a non-zero alpha inside a rectangle of the texture, as a convex octagon.
// A blended billboard (a cloud puff, a smoke puff) whose picture is a soft
// blob inside its square fills every pixel of the square, and the pixels
// where the picture is wholly transparent change nothing: drawn as the
// octagon instead, the billboard gives the same picture for a fraction of
// the fill (with the source-alpha blend, a fragment of alpha 0 leaves the
// window's pixel as it was).
#ifndef KQ_TEX_SHAPE_H
#define KQ_TEX_SHAPE_H

// The octagon in a rectangle of a texture: its corners as fractions (u, v)
// of the rectangle, u from its s0 side to its s1 side and v from t0 to t1,
// turning as (0, 0), (0, 1), (1, 1), (1, 0) do. n is 8, or 0 when no texel
// of the rectangle shows (nothing to draw), or -1 when the whole rectangle
// is drawn: the octagon would leave out little of it, or the shape is not
// known (the texture has mipmaps or no alpha, or no context).
struct tex_shape {
    int n = -1;
    float u[8] = {}, v[8] = {};
};

// The corners of the octagon in the order of three quads that cover it
// (each turning as the octagon does), for a batch of GL_QUADS.
constexpr int tex_shape_quad_corners = 12;
constexpr int tex_shape_quad_order[tex_shape_quad_corners] = {0, 1, 2, 3, 0, 3, 4, 7, 4, 5, 6, 7};

// The shape of rectangle s0..s1 by t0..t1 of texture index, read from the
// texture's level 0 as it is now (bound to texture unit 1 on the way). It
// holds every point where the linear filter of the texture, with its wrap,
// reaches a texel of non-zero alpha, with a margin of an eighth of a texel.
tex_shape OGL_tex_alpha_shape(int index, float s0, float t0, float s1, float t1);

// The same from w x h RGBA texels (rows from t = 0 up), wrapping or clamped
// at the edges in s and in t: the work of OGL_tex_alpha_shape once the
// texels are read.
tex_shape tex_alpha_shape(const unsigned char* rgba, int w, int h, bool wrap_s, bool wrap_t, float s0, float t0,
                          float s1, float t1);

#endif
