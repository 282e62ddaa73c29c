// Shapes taken down as triangles instead of drawn, and drawn at once.
#include "KQ_MESH.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "KQ_GRAPH.h"

namespace {

// The stack index runs from 0 to 31, so 31 pushes above the starting matrix fit.
constexpr int k_stack_dim = 32;

// One point of a primitive: where, its normal and paint coordinates.
struct mesh_point {
    float xyz[3], n[3], st[2][2];
};

// State of the taking under way. The matrix stack, front face, normal and paint coordinates stand
// in for OpenGL's own while taking is set, so the mesh_ calls can leave OpenGL's state alone.
struct mesh_taker {
    bool taking = false;
    int units = 1;
    float m[k_stack_dim][16] = {};  // model-view stack, column-major
    int top = 0;
    unsigned front = GL_CCW;
    unsigned mode = 0;
    bool in_primitive = false;
    float n[3] = {0.0f, 0.0f, 1.0f};
    float st[2][2] = {};
    // Points are stored already transformed, so a later change of matrix doesn't move them.
    std::vector<mesh_point> prim;  // the points of the primitive under way
    // Points at taken.v from mesh_take_begin to mesh_take_end and is null otherwise; put()
    // dereferences it unchecked.
    std::vector<float>* out = nullptr;
    mesh_struct taken;
};
// The one instance shared by all the functions here, so takings can't nest: a second
// mesh_take_begin discards what the first has gathered.
mesh_taker taker;

void identity(float* m)
{
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

// m = m * b (both column-major)
void multiply(float* m, const float* b)
{
    // Built in a separate array because every element of the result reads a whole row of the old
    // m.
    float r[16];
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += m[4 * k + row] * b[4 * c + k];
            r[4 * c + row] = sum;
        }
    std::memcpy(m, r, sizeof r);
}

// The determinant of the linear part (its sign tells a mirror image).
float det3(const float* m)
{
    return m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
           m[8] * (m[1] * m[6] - m[5] * m[2]);
}

// Fixes a point with the matrix, normal and paint coordinates in force at this moment, so those
// must be set before the vertex call, as in OpenGL.
void push_point(const float* xyz)
{
    mesh_taker& t = taker;
    const float* m = t.m[t.top];
    mesh_point p;
    // No divide by w is needed: the matrices start as identity and are multiplied by translations
    // and rotations, so the bottom row stays 0 0 0 1.
    for (int r = 0; r < 3; ++r) p.xyz[r] = m[r] * xyz[0] + m[4 + r] * xyz[1] + m[8 + r] * xyz[2] + m[12 + r];
    // normals by the inverse transpose of the linear part (its cofactors
    // over the determinant)
    const float d = det3(m);
    // A flattened matrix has no inverse; its normals become zero instead of infinite or NaN.
    const float inv = d != 0.0f ? 1.0f / d : 0.0f;
    const float c[9] = {m[5] * m[10] - m[9] * m[6], m[8] * m[6] - m[4] * m[10], m[4] * m[9] - m[8] * m[5],
                        m[9] * m[2] - m[1] * m[10], m[0] * m[10] - m[8] * m[2], m[8] * m[1] - m[0] * m[9],
                        m[1] * m[6] - m[5] * m[2], m[4] * m[2] - m[0] * m[6], m[0] * m[5] - m[4] * m[1]};
    // c[3 * col + row] is the cofactor of (row, col) of the linear part; the
    // inverse transpose is the cofactor matrix over the determinant
    for (int r = 0; r < 3; ++r) p.n[r] = (c[r] * t.n[0] + c[3 + r] * t.n[1] + c[6 + r] * t.n[2]) * inv;
    std::memcpy(p.st, t.st, sizeof p.st);
    t.prim.push_back(p);
}

// Appends ten floats: position 3, normal 3, then two pairs of paint coordinates. With one unit the
// first pair is repeated, so the layout is the same for either count and mesh_draw can use fixed
// offsets.
void put(const mesh_point& p, int units)
{
    std::vector<float>& v = *taker.out;
    v.insert(v.end(), p.xyz, p.xyz + 3);
    v.insert(v.end(), p.n, p.n + 3);
    v.insert(v.end(), p.st[0], p.st[0] + 2);
    if (units > 1) v.insert(v.end(), p.st[1], p.st[1] + 2);
    else v.insert(v.end(), p.st[0], p.st[0] + 2);
}

// Swapping the last two corners reverses the winding and keeps the first corner in place.
void triangle(int a, int b, int c, bool turn)
{
    const std::vector<mesh_point>& p = taker.prim;
    put(p[size_t(a)], taker.units);
    put(p[size_t(turn ? c : b)], taker.units);
    put(p[size_t(turn ? b : c)], taker.units);
}

// The primitive under way as triangles, their fronts counter-clockwise.
void primitive_done()
{
    mesh_taker& t = taker;
    const int n = int(t.prim.size());
    // A clockwise front and a mirroring matrix each reverse the winding, so both together cancel
    // out and only one of them calls for a turn. Front face and matrix are read here, at the end
    // of the primitive, and hold for all its points.
    const bool turn = (t.front == GL_CW) != (det3(t.m[t.top]) < 0.0f);
    switch (t.mode) {
    case GL_TRIANGLES:
        // Leftover points that don't fill a triangle are dropped, here and in the other cases: 7
        // points give 2 triangles.
        for (int i = 0; i + 2 < n; i += 3) triangle(i, i + 1, i + 2, turn);
        break;
    case GL_TRIANGLE_STRIP:
        // Every other triangle of a strip runs the opposite way, so its first two corners are
        // swapped. Points 0 to 4 give (0,1,2), (2,1,3), (2,3,4).
        for (int i = 0; i + 2 < n; ++i) {
            if (i % 2 == 0) triangle(i, i + 1, i + 2, turn);
            else triangle(i + 1, i, i + 2, turn);
        }
        break;
    case GL_TRIANGLE_FAN:
    case GL_POLYGON:
        for (int i = 1; i + 1 < n; ++i) triangle(0, i, i + 1, turn);
        break;
    case GL_QUADS:
        for (int i = 0; i + 3 < n; i += 4) {
            triangle(i, i + 1, i + 2, turn);
            triangle(i, i + 2, i + 3, turn);
        }
        break;
    case GL_QUAD_STRIP:
        // Strip points come in pairs across the band, so the outline of the first quad is 0, 1, 3,
        // 2, split into (0,1,3) and (0,3,2).
        for (int i = 0; i + 3 < n; i += 2) {
            triangle(i, i + 1, i + 3, turn);
            triangle(i, i + 3, i + 2, turn);
        }
        break;
    default:
        break;  // points and lines have no faces
    }
    t.prim.clear();
}

}  // namespace

// Starts from identity rather than OpenGL's model-view matrix, so the taken points are relative to
// wherever the mesh is later drawn. Front face, normal and paint coordinates do carry over from
// OpenGL.
void mesh_take_begin(int units)
{
    mesh_taker& t = taker;
    t.taking = true;
    t.units = units > 1 ? 2 : 1;
    t.top = 0;
    identity(t.m[0]);
    GLint front = GL_CCW;
    glGetIntegerv(GL_FRONT_FACE, &front);
    t.front = unsigned(front);
    glGetFloatv(GL_CURRENT_NORMAL, t.n);
    // OpenGL returns four values for this query, though two are used.
    float st[4] = {0, 0, 0, 1};
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, st);
    t.st[0][0] = t.st[1][0] = st[0];
    t.st[0][1] = t.st[1][1] = st[1];
    t.in_primitive = false;
    t.prim.clear();
    t.taken.v.clear();
    t.taken.units = t.units;
    t.out = &t.taken.v;
}

// Hands the points over by swapping, without copying. What out held before lands in taken.v and is
// cleared; a primitive still open is finished first.
void mesh_take_end(mesh_struct& out)
{
    mesh_taker& t = taker;
    if (t.in_primitive) primitive_done();
    t.in_primitive = false;
    t.taking = false;
    out.v.swap(t.taken.v);
    out.units = t.units;
    t.taken.v.clear();
    t.out = nullptr;
}

bool mesh_taking() { return taker.taking; }

void mesh_begin(unsigned mode)
{
    if (!taker.taking) {
        glBegin(GLenum(mode));
        return;
    }
    taker.mode = mode;
    taker.in_primitive = true;
    taker.prim.clear();
}

void mesh_end()
{
    if (!taker.taking) {
        glEnd();
        return;
    }
    if (taker.in_primitive) primitive_done();
    taker.in_primitive = false;
}

void mesh_vertex(float x, float y, float z)
{
    if (!taker.taking) {
        glVertex3f(x, y, z);
        return;
    }
    const float v[3] = {x, y, z};
    // A point given outside mesh_begin and mesh_end is ignored while taking.
    if (taker.in_primitive) push_point(v);
}

void mesh_vertex(const float* v)
{
    if (!taker.taking) {
        glVertex3fv(v);
        return;
    }
    if (taker.in_primitive) push_point(v);
}

void mesh_normal(float x, float y, float z)
{
    if (!taker.taking) {
        glNormal3f(x, y, z);
        return;
    }
    taker.n[0] = x;
    taker.n[1] = y;
    taker.n[2] = z;
}

void mesh_normal(const float* n)
{
    if (!taker.taking) {
        glNormal3fv(n);
        return;
    }
    std::memcpy(taker.n, n, sizeof taker.n);
}

// Sets the first unit's pair; the second keeps its value until mesh_texcoords_all changes it.
void mesh_texcoord(float s, float t)
{
    if (!taker.taking) {
        glTexCoord2f(s, t);
        return;
    }
    taker.st[0][0] = s;
    taker.st[0][1] = t;
}

void mesh_texcoord(const float* st)
{
    if (!taker.taking) {
        glTexCoord2fv(st);
        return;
    }
    taker.st[0][0] = st[0];
    taker.st[0][1] = st[1];
}

void mesh_texcoords_all(float s, float t)
{
    // Does nothing when not taking, unlike its neighbours, which pass the call on to OpenGL.
    if (!taker.taking) return;
    taker.st[0][0] = taker.st[1][0] = s;
    taker.st[0][1] = taker.st[1][1] = t;
}

void mesh_push()
{
    mesh_taker& t = taker;
    if (!t.taking) {
        glPushMatrix();
        return;
    }
    if (t.top + 1 >= k_stack_dim) return;  // as OpenGL: a full stack is left as it is
    std::memcpy(t.m[t.top + 1], t.m[t.top], sizeof t.m[0]);
    ++t.top;
}

void mesh_pop()
{
    mesh_taker& t = taker;
    if (!t.taking) {
        glPopMatrix();
        return;
    }
    // The bottom matrix can't be popped, so top never goes below 0.
    if (t.top > 0) --t.top;
}

void mesh_translate(float x, float y, float z)
{
    if (!taker.taking) {
        glTranslatef(x, y, z);
        return;
    }
    float b[16];
    identity(b);
    b[12] = x;
    b[13] = y;
    b[14] = z;
    multiply(taker.m[taker.top], b);
}

void mesh_rotate(float degrees, float x, float y, float z)
{
    if (!taker.taking) {
        glRotatef(degrees, x, y, z);
        return;
    }
    const float len = std::sqrt(x * x + y * y + z * z);
    // An axis of zero length, or one with NaN in it, leaves the matrix unchanged and avoids a
    // division by zero.
    if (!(len > 0.0f)) return;
    x /= len;
    y /= len;
    z /= len;
    // For 90 degrees about z, c is 0 and s and k are 1, giving b[1] = 1 and b[4] = -1: the point
    // (1,0,0) turns to (0,1,0).
    const float a = degrees * 3.14159265358979f / 180.0f, c = std::cos(a), s = std::sin(a), k = 1.0f - c;
    float b[16];
    identity(b);
    b[0] = x * x * k + c;
    b[1] = y * x * k + z * s;
    b[2] = x * z * k - y * s;
    b[4] = x * y * k - z * s;
    b[5] = y * y * k + c;
    b[6] = y * z * k + x * s;
    b[8] = x * z * k + y * s;
    b[9] = y * z * k - x * s;
    b[10] = z * z * k + c;
    multiply(taker.m[taker.top], b);
}

void mesh_front_face(unsigned mode)
{
    if (!taker.taking) {
        glFrontFace(GLenum(mode));
        return;
    }
    taker.front = mode;
}

unsigned mesh_front_face_now()
{
    // While taking, mesh_front_face doesn't reach OpenGL, so the answer must come from the taker.
    if (taker.taking) return taker.front;
    GLint front = GL_CCW;
    glGetIntegerv(GL_FRONT_FACE, &front);
    return unsigned(front);
}

void mesh_draw(const mesh_struct& m)
{
    const int n = m.points();
    if (n < 3) return;
    const GLsizei stride = GLsizei(k_mesh_stride * sizeof(float));
    const float* v = m.v.data();
    GLint front = GL_CCW;
    glGetIntegerv(GL_FRONT_FACE, &front);
    // Taken triangles all have counter-clockwise fronts, whatever was set when they were taken;
    // the caller's setting is put back at the end.
    glFrontFace(GL_CCW);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, v);
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, stride, v + 3);
    const int units = m.units > 1 && arb::glClientActiveTextureARB ? 2 : 1;
    // Counting down leaves unit 0 as the active client unit afterwards. The pairs start at floats
    // 6 and 8 of each point.
    for (int u = units - 1; u >= 0; --u) {
        if (arb::glClientActiveTextureARB) arb::glClientActiveTextureARB(GL_TEXTURE0 + unsigned(u));
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, stride, v + 6 + 2 * u);
    }
    glDrawArrays(GL_TRIANGLES, 0, n);
    for (int u = units - 1; u >= 0; --u) {
        if (arb::glClientActiveTextureARB) arb::glClientActiveTextureARB(GL_TEXTURE0 + unsigned(u));
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glFrontFace(GLenum(front));
}
