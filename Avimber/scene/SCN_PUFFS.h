// Smoke puffs, the forest fire, the flow trails behind the user's thrust
// points and the wakes on the water. The pools live in scn; spawn_puff (the
// shared library) fills the puff pool, plot_puffs, plot_fires,
// plot_contrails and plot_wake (declared with the scene's layers) move and
// draw them once per drawn frame.
#ifndef SCN_PUFFS_H
#define SCN_PUFFS_H

#include "KQ_TYPES_scene.h"

// The four corners of every trail cross-section in scene coordinates,
// rebuilt on every update.
extern float cont_xyz_vertex[SCN_CONT_PLN_DIM][SCN_CONT_PNT_DIM][SCN_CONT_RING_DIM][4][3];
// The orientation of the cross-section being built, read by util_xfrm3d_con.
extern float contrail_sinpsi, contrail_cospsi, contrail_sinthe, contrail_costhe, contrail_sinphi, contrail_cosphi;

// One billboard corner (a, b) of a puff centred at (cx, cy, cz), turned in
// its own plane by the angle whose sine and cosine are s and c, facing the
// eye by the view's heading and pitch.
void util_xfrm_puff(float a, float b, float* x, float* y, float* z, float cx, float cy, float cz, float s, float c);
// One corner (a, b) of a trail cross-section relative to its centre, from
// the six contrail_ orientation globals.
void util_xfrm3d_con(float* out, float a, float b);

// The forest fire's animation frame offset at elapsed time t (s): ten
// frames a second through the twelve frames of the fire picture.
long fire_phase(float t);

// The drift the puffs and trails take from the air: the wind, or 4 m/s away
// from the surface wind direction when the wind is lighter than that.
void puff_wind(float w[3]);

#endif
