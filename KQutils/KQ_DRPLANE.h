// The aircraft's drawing geometry, shared by the simulator and the aircraft
// editor.
#ifndef KQ_DRPLANE_H
#define KQ_DRPLANE_H

// Builds the drawing geometry of aircraft slot p from pln[p] and wpn[p]
// (surfaces, normals, texture coordinates); load_textures non-zero also
// loads its paint. The editor's template modes: outline_template,
// touch_up_template.
void load_plane_geo(int load_textures, int outline_template, int touch_up_template, int p);

#endif
