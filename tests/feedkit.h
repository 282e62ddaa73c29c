// What a drawing routine hands OpenGL, caught in feedback mode: every line
// and polygon with its window coordinates, colour and texture coordinates,
// before clipping to the window or the scissor box. With world_projection
// the window coordinates turn back into the caller's 3-D coordinates, so
// world lines can be compared with their metres.
#ifndef QUENMARK_FEEDKIT_H
#define QUENMARK_FEEDKIT_H

#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <vector>

#include "KQ_GRAPH.h"

namespace feedkit {

struct vertex {
    float x, y, z;     // window coordinates (or, after world_projection, the 3-D point)
    float r, g, b, a;  // colour
    float s, t;        // texture coordinates
};

struct prim {
    int kind;  // 2 line, 3 and more: a polygon of that many corners, 1 point
    std::vector<vertex> v;
};

// Runs draw in feedback mode and returns what it emitted.
inline std::vector<prim> capture(const std::function<void()>& draw)
{
    static std::vector<GLfloat> buf(1 << 22);
    glFeedbackBuffer(GLsizei(buf.size()), GL_3D_COLOR_TEXTURE, buf.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    std::vector<prim> out;
    if (n < 0) return out;  // overflow: the caller sees nothing and fails
    auto read_vertex = [&](GLint& k) {
        vertex v{buf[k], buf[k + 1], buf[k + 2], buf[k + 3], buf[k + 4], buf[k + 5], buf[k + 6], buf[k + 7], buf[k + 8]};
        k += 11;
        return v;
    };
    for (GLint k = 0; k < n;) {
        const GLint token = GLint(buf[k++]);
        prim p{};
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            p.kind = 2;
            p.v.push_back(read_vertex(k));
            p.v.push_back(read_vertex(k));
        } else if (token == GL_POLYGON_TOKEN) {
            const GLint c = GLint(buf[k++]);
            p.kind = c;
            for (GLint i = 0; i < c; ++i) p.v.push_back(read_vertex(k));
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            p.kind = 1;
            p.v.push_back(read_vertex(k));
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            ++k;
            continue;
        } else {
            break;
        }
        out.push_back(p);
    }
    return out;
}

// A projection under which feedback window coordinates give back the 3-D
// point: x, y and z within +-range map linearly onto a square viewport of
// k_side pixels (large, since window coordinates come back in fixed
// fractions of a pixel).
struct world_projection {
    static constexpr int k_side = 8192;
    float range;
    explicit world_projection(float r) : range(r)
    {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glScalef(1.0f / r, 1.0f / r, 1.0f / r);
        glGetIntegerv(GL_VIEWPORT, saved);
        glViewport(0, 0, k_side, k_side);
        glDepthRange(0.0, 1.0);
    }
    ~world_projection()
    {
        glViewport(saved[0], saved[1], saved[2], saved[3]);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
    world_projection(const world_projection&) = delete;
    world_projection& operator=(const world_projection&) = delete;
    // window coordinates back to the drawn point
    void unproject(std::vector<prim>& ps) const
    {
        for (prim& p : ps)
            for (vertex& v : p.v) {
                v.x = (2.0f * v.x / float(k_side) - 1.0f) * range;
                v.y = (2.0f * v.y / float(k_side) - 1.0f) * range;
                v.z = (1.0f - 2.0f * v.z) * range;
            }
    }
    GLint saved[4];
};

// 1 when the vertex carries palette colour c at full light (within 1/100).
inline bool is_colour(const vertex& v, int c)
{
    return std::fabs(v.r - col_rgb[c][0]) < 0.01f && std::fabs(v.g - col_rgb[c][1]) < 0.01f &&
           std::fabs(v.b - col_rgb[c][2]) < 0.01f;
}

inline std::vector<prim> lines_of(const std::vector<prim>& ps)
{
    std::vector<prim> out;
    for (const prim& p : ps)
        if (p.kind == 2) out.push_back(p);
    return out;
}

}  // namespace feedkit

#endif
