// Shapes taken down instead of drawn. A shape drawn through the calls below
// goes to OpenGL as usual; between mesh_take_begin and mesh_take_end the same
// calls are taken down instead: its triangles, their points moved by the
// transforms made since the begin, each turned to face out counter-clockwise,
// with the normal and paint coordinates current at each point. The mesh is
// then drawn by one call (mesh_draw) in any frame, where OpenGL would need one
// per strip and transform.
#ifndef KQ_MESH_H
#define KQ_MESH_H

#include <vector>

// A shape's triangles: per point x, y, z, the normal, and the paint
// coordinates of texture units 1 and 2 (k_mesh_stride floats).
constexpr int k_mesh_stride = 10;
struct mesh_struct {
    std::vector<float> v;
    int units = 1;  // texture units given coordinates by mesh_draw (1 or 2)
    int points() const { return int(v.size()) / k_mesh_stride; }
};

// Takes down the calls below from now on, for a drawing with `units` texture
// units (1 or 2), in the model-view frame current now.
void mesh_take_begin(int units);
// The mesh taken since the begin; drawing goes to OpenGL again.
void mesh_take_end(mesh_struct& out);
bool mesh_taking();

// What a shape draws with, as glBegin, glEnd, glVertex3f, glNormal3f,
// glTexCoord2f (unit 1 only), the coordinates of every unit in use,
// glPushMatrix, glPopMatrix, glTranslatef, glRotatef and glFrontFace (and
// its query) do.
void mesh_begin(unsigned mode);
void mesh_end();
void mesh_vertex(float x, float y, float z);
void mesh_vertex(const float* v);
void mesh_normal(float x, float y, float z);
void mesh_normal(const float* n);
void mesh_texcoord(float s, float t);
void mesh_texcoord(const float* st);
void mesh_texcoords_all(float s, float t);
void mesh_push();
void mesh_pop();
void mesh_translate(float x, float y, float z);
void mesh_rotate(float degrees, float x, float y, float z);
void mesh_front_face(unsigned mode);
unsigned mesh_front_face_now();

// The mesh drawn in the current frame and state, its faces counter-clockwise.
void mesh_draw(const mesh_struct& m);

#endif
