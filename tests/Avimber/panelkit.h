// For the panel tests that draw: what OpenGL received while a call drew, as
// quads of window-space corners with colour and texture coordinates (read
// back through the feedback buffer of the shell's test window).
#ifndef PANELKIT_H
#define PANELKIT_H

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace panelkit {

struct corner { float x, y, r, g, b, a, s, t; };
struct shape {
    std::vector<corner> c;
    float lo(int axis) const
    {
        float v = 1e9f;
        for (const corner& k : c) v = std::min(v, axis == 0 ? k.x : axis == 1 ? k.y : axis == 2 ? k.s : k.t);
        return v;
    }
    float hi(int axis) const
    {
        float v = -1e9f;
        for (const corner& k : c) v = std::max(v, axis == 0 ? k.x : axis == 1 ? k.y : axis == 2 ? k.s : k.t);
        return v;
    }
};

// The polygons drawn by `draw`; a quad split into two triangles is joined
// again (the second shares the first's diagonal).
inline std::vector<shape> capture(const std::function<void()>& draw)
{
    static std::vector<GLfloat> buf(1 << 20);
    glFeedbackBuffer(GLsizei(buf.size()), GL_3D_COLOR_TEXTURE, buf.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    std::vector<shape> out;
    GLint k = 0;
    while (k < n) {
        const GLint token = GLint(buf[size_t(k++)]);
        int count = 0;
        if (token == GL_POLYGON_TOKEN) count = int(buf[size_t(k++)]);
        else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) count = 2;
        else if (token == GL_POINT_TOKEN) count = 1;
        else if (token == GL_PASS_THROUGH_TOKEN) { ++k; continue; }
        shape p;
        for (int c = 0; c < count; ++c) {
            const GLfloat* f = &buf[size_t(k)];
            p.c.push_back({f[0], f[1], f[3], f[4], f[5], f[6], f[7], f[8]});
            k += 11;
        }
        if (token != GL_POLYGON_TOKEN) continue;
        if (p.c.size() == 3 && !out.empty() && out.back().c.size() == 3) {
            for (const corner& q : p.c) out.back().c.push_back(q);
        } else {
            out.push_back(p);
        }
    }
    return out;
}

// The same quads at the same places with the same texture coordinates.
inline bool same_quads(const std::vector<shape>& a, const std::vector<shape>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].c.size() != b[i].c.size()) return false;
        for (size_t k = 0; k < a[i].c.size(); ++k) {
            const corner &p = a[i].c[k], &q = b[i].c[k];
            if (std::fabs(p.x - q.x) > 0.02f || std::fabs(p.y - q.y) > 0.02f || std::fabs(p.s - q.s) > 1e-5f ||
                std::fabs(p.t - q.t) > 1e-5f)
                return false;
        }
    }
    return true;
}

// `part` drawn somewhere within `all` as a run of consecutive quads (a
// text drawn by a routine among its other drawing).
inline bool contains_quads(const std::vector<shape>& all, const std::vector<shape>& part)
{
    if (part.empty() || part.size() > all.size()) return false;
    for (size_t at = 0; at + part.size() <= all.size(); ++at)
        if (same_quads(std::vector<shape>(all.begin() + long(at), all.begin() + long(at + part.size())), part))
            return true;
    return false;
}

}  // namespace panelkit

#endif
