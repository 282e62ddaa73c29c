// What a drawing routine sends to OpenGL, caught in feedback mode under the
// current projection: the polygons, lines and points that survive clipping,
// with their window-space vertices and colours.
#ifndef QUENMARK_GLFEED_H
#define QUENMARK_GLFEED_H

#include <GL/gl.h>

#include <array>
#include <vector>

namespace glfeed {

struct vertex {
    float x, y, z;       // window coordinates
    float r, g, b, a;    // colour
};

struct caught {
    std::vector<std::vector<vertex>> polys, lines, points;
};

// Runs draw() in feedback mode and reads back what it drew.
template <class F>
caught capture(F draw)
{
    static std::vector<GLfloat> buf(1 << 22);
    glFeedbackBuffer(GLsizei(buf.size()), GL_3D_COLOR, buf.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    caught c;
    auto read = [&](GLint& k) {
        vertex v{buf[size_t(k)], buf[size_t(k) + 1], buf[size_t(k) + 2], buf[size_t(k) + 3], buf[size_t(k) + 4],
                 buf[size_t(k) + 5], buf[size_t(k) + 6]};
        k += 7;
        return v;
    };
    for (GLint k = 0; k < n;) {
        const GLint token = GLint(buf[size_t(k++)]);
        if (token == GL_POLYGON_TOKEN) {
            const GLint m = GLint(buf[size_t(k++)]);
            std::vector<vertex> p;
            for (GLint q = 0; q < m; ++q) p.push_back(read(k));
            c.polys.push_back(p);
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            std::vector<vertex> p;
            p.push_back(read(k));
            p.push_back(read(k));
            c.lines.push_back(p);
        } else if (token == GL_POINT_TOKEN) {
            c.points.push_back({read(k)});
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            ++k;
        } else if (token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
            read(k);
        } else {
            break;  // overflow or an unknown token: stop reading
        }
    }
    return c;
}

// Quads drawn, however the driver split them: each polygon of n vertices
// is n - 2 triangles, a quad two.
inline size_t quads(const caught& c)
{
    size_t tri = 0;
    for (const auto& p : c.polys) tri += p.size() >= 2 ? p.size() - 2 : 0;
    return tri / 2;
}

}  // namespace glfeed

#endif
