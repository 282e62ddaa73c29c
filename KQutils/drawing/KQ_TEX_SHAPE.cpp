// The part of a picture that shows, as an octagon (see KQ_TEX_SHAPE.h).
#include "KQ_TEX_SHAPE.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "KQ_BITMAP.h"
#include "KQ_GRAPH.h"

namespace {

// A margin around each texel's reach, in texels: the interpolated texture
// coordinates of a pixel may lie a little off their exact value.
constexpr float k_margin = 0.125f;
// The largest share of the rectangle an octagon worth drawing covers.
constexpr float k_most_area = 0.95f;
// The largest texture read back, in texels; a larger one is drawn whole.
constexpr long k_most_texels = 4096L * 4096L;

struct corner {
    float u, v;
};

// The corners of poly (n of them) on the side of the line where
// a u + b v + c >= 0, in the same turn; answers their number.
int clip(const corner* in, int n, float a, float b, float c, corner* out)
{
    int m = 0;
    for (int k = 0; k < n; ++k) {
        const corner p = in[k], q = in[(k + 1) % n];
        const float fp = a * p.u + b * p.v + c, fq = a * q.u + b * q.v + c;
        if (fp >= 0.0f) out[m++] = p;
        if ((fp >= 0.0f) != (fq >= 0.0f)) {
            const float t = fp / (fp - fq);
            out[m++] = {p.u + t * (q.u - p.u), p.v + t * (q.v - p.v)};
        }
    }
    return m;
}

// Texel k of a row or column of n, wrapped or clamped (a clamp to the
// border takes the edge texel instead of the border: the shape only grows).
int texel(int k, int n, bool wrap)
{
    if (wrap) return ((k % n) + n) % n;
    return std::clamp(k, 0, n - 1);
}

}  // namespace

tex_shape tex_alpha_shape(const unsigned char* rgba, int w, int h, bool wrap_s, bool wrap_t, float s0, float t0,
                          float s1, float t1)
{
    tex_shape out;
    if (!rgba || w < 1 || h < 1) return out;
    // the rectangle in texels
    const double U0 = double(s0) * w, U1 = double(s1) * w, V0 = double(t0) * h, V1 = double(t1) * h;
    if (!(U1 > U0) || !(V1 > V0) || U1 - U0 > 4.0 * w || V1 - V0 > 4.0 * h) return out;
    // the extremes of u, v, u + v and u - v (fractions of the rectangle)
    // over every point a texel of non-zero alpha reaches: the linear filter
    // takes texel i for texture coordinates within (i - 0.5, i + 1.5) texels
    float lo[4] = {2.0f, 2.0f, 3.0f, 2.0f}, hi[4] = {-1.0f, -1.0f, -1.0f, -2.0f};
    bool any = false;
    const int i0 = int(std::floor(U0)) - 2, i1 = int(std::ceil(U1)) + 1;
    const int j0 = int(std::floor(V0)) - 2, j1 = int(std::ceil(V1)) + 1;
    for (int j = j0; j <= j1; ++j) {
        const double b0 = std::max(j - 0.5 - k_margin, V0), b1 = std::min(j + 1.5 + k_margin, V1);
        if (b0 > b1) continue;
        const unsigned char* row = rgba + size_t(texel(j, h, wrap_t)) * size_t(w) * 4;
        for (int i = i0; i <= i1; ++i) {
            if (row[size_t(texel(i, w, wrap_s)) * 4 + 3] == 0) continue;
            const double a0 = std::max(i - 0.5 - k_margin, U0), a1 = std::min(i + 1.5 + k_margin, U1);
            if (a0 > a1) continue;
            const float ua = float((a0 - U0) / (U1 - U0)), ub = float((a1 - U0) / (U1 - U0));
            const float va = float((b0 - V0) / (V1 - V0)), vb = float((b1 - V0) / (V1 - V0));
            lo[0] = std::min(lo[0], ua);
            hi[0] = std::max(hi[0], ub);
            lo[1] = std::min(lo[1], va);
            hi[1] = std::max(hi[1], vb);
            lo[2] = std::min(lo[2], ua + va);
            hi[2] = std::max(hi[2], ub + vb);
            lo[3] = std::min(lo[3], ua - vb);
            hi[3] = std::max(hi[3], ub - va);
            any = true;
        }
    }
    if (!any) {
        out.n = 0;
        return out;
    }
    // the box of the extremes, turning as (0, 0), (0, 1), (1, 1), (1, 0),
    // cut by the four diagonals: at most eight corners
    corner a[8] = {{lo[0], lo[1]}, {lo[0], hi[1]}, {hi[0], hi[1]}, {hi[0], lo[1]}}, b[8];
    int n = 4;
    n = clip(a, n, 1.0f, 1.0f, -lo[2], b);
    n = clip(b, n, -1.0f, -1.0f, hi[2], a);
    n = clip(a, n, 1.0f, -1.0f, -lo[3], b);
    n = clip(b, n, -1.0f, 1.0f, hi[3], a);
    if (n < 3) {
        out.n = 0;
        return out;
    }
    // an octagon that leaves out little of the rectangle saves less fill
    // than its six triangles cost over the rectangle's two
    float area2 = 0.0f;
    for (int k = 0; k < n; ++k) area2 += a[k].u * a[(k + 1) % n].v - a[(k + 1) % n].u * a[k].v;
    if (std::fabs(area2) > 2.0f * k_most_area) return out;
    for (int k = 0; k < 8; ++k) {
        const corner& c = a[std::min(k, n - 1)];  // fewer corners: the last repeats
        out.u[k] = std::clamp(c.u, 0.0f, 1.0f);
        out.v[k] = std::clamp(c.v, 0.0f, 1.0f);
    }
    out.n = 8;
    return out;
}

tex_shape OGL_tex_alpha_shape(int index, float s0, float t0, float s1, float t1)
{
    const tex_shape whole;
    if (index < 0 || index >= tex_index_dim) return whole;
    OGL_bindtex(index, 1);
    GLint w = 0, h = 0, alpha = 0, min_filter = 0, mag_filter = 0, wrap_s = 0, wrap_t = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alpha);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min_filter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag_filter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap_s);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap_t);
    // only level 0 is read: a texture with mipmaps is drawn whole, and so is
    // one without alpha (opaque everywhere)
    // (and one whose wrap this does not follow)
    const auto level0 = [](GLint f) { return f == GL_LINEAR || f == GL_NEAREST; };
    const auto known = [](GLint m) { return m == GL_REPEAT || m == GL_CLAMP_TO_EDGE || m == GL_CLAMP; };
    if (w < 1 || h < 1 || long(w) * long(h) > k_most_texels || alpha < 1 || !level0(min_filter) || !level0(mag_filter) ||
        !known(wrap_s) || !known(wrap_t))
        return whole;
    std::vector<unsigned char> px(size_t(w) * size_t(h) * 4);
    GLint row_length = 0, skip_rows = 0, skip_pixels = 0, alignment = 4;
    glGetIntegerv(GL_PACK_ROW_LENGTH, &row_length);
    glGetIntegerv(GL_PACK_SKIP_ROWS, &skip_rows);
    glGetIntegerv(GL_PACK_SKIP_PIXELS, &skip_pixels);
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glPixelStorei(GL_PACK_ROW_LENGTH, row_length);
    glPixelStorei(GL_PACK_SKIP_ROWS, skip_rows);
    glPixelStorei(GL_PACK_SKIP_PIXELS, skip_pixels);
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    return tex_alpha_shape(px.data(), w, h, wrap_s == GL_REPEAT, wrap_t == GL_REPEAT, s0, t0, s1, t1);
}
