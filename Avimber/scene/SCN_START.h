// The 3-D scene of every frame while flying: the camera of the view types
// 600 to 623, the frame's visibility decisions, the culling cone and the
// nearest airport, the projection, and the layers in their fixed order.
#ifndef SCN_START_H
#define SCN_START_H

#include <cstdint>
#include "KQ_HOOKS.h"

// The decisions of one frame, made before anything is drawn.
struct scn_frame_flags {
    int vis_atmostuff;         // the eye is below the terrain visibility ceiling: the world group draws
    int vis_orbitstuff;        // the eye is high enough to see the planet sphere
    int vis_stars;             // no overcast layer has its zero-visibility top above the eye
    int vis_ground;            // the ground can be seen
    int vis_fire;              // forest fires can be seen
    int vis_lightning;         // a lightning bolt can be seen
    int prim;                  // 1 when layer 1's cloud type exceeds layer 0's
    int ner_cld, far_cld;      // the weather layer nearer to the eye and the other one
    int plane_1_from_outside;  // first and last aircraft drawn from outside
    int plane_2_from_outside;
};

// Screen rectangles in the design space widened by the window margins: the
// whole window and the HUD box the projection is centred on.
struct scn_rects {
    float pix_x1, pix_y1, pix_x2, pix_y2;
    float HUD_lft, HUD_bot, HUD_rgt, HUD_top;
};

// The projection of the world pass: the frustum at unit distance, already
// scaled by the field of view, the clip distances and the sky-dome radius.
struct scn_frustum {
    float rat_lft, rat_rgt, rat_bot, rat_top;
    float near_clip, far_clip, dome_rad;
};

// The plugin manager's camera hook, as ZQPCameraHook.
typedef int32_t (*scn_camera_hook_fn)(float*, float*, float*, float*, float*, float*, float*);

// Draws the 3-D picture of the frame (the frame loop calls it while flying).
// (update_scene_3d: one of the shell's hooks, KQ_HOOKS.h)
// The frame's steps before its planet and world layers: the camera, the
// decisions, the cone, the nearest airport, the light, the projection, the
// sky dome (the pavement's depth first where the frame lays it) and the
// contact flags; answers the decisions, rectangles and projection the
// layers after it use.
void scn_frame_open(scn_frame_flags* f, scn_rects* r, scn_frustum* fr);
// The window rows, from the bottom, that the frame opened last found hidden
// whole by the pavement's depth (0 for none): its sky and ground skip them.
int scn_pavement_rows();

// The camera of the frame: target, zoom, orbit, forced views of follower
// stations, look offsets, the eye of the view type, the plugin's camera
// (camera_hook), the eye's geodesy and terrain height, and the angles
// normalised.
void scn_place_camera(scn_camera_hook_fn camera_hook);
// 1 for the view types seen from outside the aircraft (614, 615, 617 to 620).
int scn_view_is_external(int view_type);
// The eye is put or glides there in the tower views: the point of runway rwy
// (world index) of airport apt at end e (0 its own heading, 1 the
// reciprocal), back from the runway centre at the airport's elevation along
// the end's heading by `back` metres; local m.
void scn_runway_end_point(int apt, int rwy, int e, float back, float* x, float* y, float* z);

// The frame's decisions from the eye and the weather (the sky's cloud bands
// first), and read access to them.
void scn_set_flags();
const scn_frame_flags& scn_flags();
// The field-of-view setting as the projection and the cone use it: 15..160.
float scn_fov();
// Lateral and vertical frustum offset angles of a multi-monitor station, rad.
float scn_off_lat_rad();
float scn_off_vrt_rad();

// The nearest-airport search of the frame, repeated only when the culling
// cone has moved more than 1000 m on a side or in the first ten frames of a
// flight: apt_inrange, the current airport and its active runway.
void scn_nearest_airport();
// Octant 1..8 of a view heading in degrees (0..360).
int scn_view_octant(float psi);

// The screen rectangles of the current view type, and the projection of the
// world pass for them.
void scn_rectangles(scn_rects* r);
void scn_frustum_values(const scn_rects& r, scn_frustum* f);

#endif
