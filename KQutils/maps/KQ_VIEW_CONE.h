// The viewing cone: the ground area the camera can see, and the terrain
// cells to draw.
#ifndef KQ_VIEW_CONE_H
#define KQ_VIEW_CONE_H

// The ground area the camera can see: four corners clockwise seen from above
// (near left, far left, far right, near right of a level view), the margin of
// the last set_cone and the widened bounding box.
extern float x0_cone, z0_cone, x1_cone, z1_cone, x2_cone, z2_cone, x3_cone, z3_cone;
extern float cone_buffer;
extern float x_lo_cone, x_hi_cone, z_lo_cone, z_hi_cone;
// the camera's pitch, heading and roll before the head offsets were applied
extern float view_the_pre_cockpit_rot, view_psi_pre_cockpit_rot, view_phi_pre_cockpit_rot;

// Computes the cone of this frame from the camera in con, finishes the
// camera's heading and pitch, and picks the terrain cells to draw
// (mnw.i1_plot .. mnw.j2_plot). FOV horizontal field of view, degrees;
// off_lat_rad, off_vrt_rad extra head offsets; terrain_vis 0 when weather
// hides the ground.
void get_viewing_cone(float FOV, float off_lat_rad, float off_vrt_rad, float vis_dis_horz,
                      float vis_dis_vert, float y_agl, int terrain_vis);
// Puts the margin buffer (metres) around the cone.
void set_cone(float buffer);
// 1 when the ground point is inside the cone widened by the margin.
int in_cone(float x, float z);

#endif
