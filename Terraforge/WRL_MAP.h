// Terraforge's map of the edited square: the projection between latitude,
// longitude and window pixels, the zoom and pan commands, and the drawing of
// the square (terrain, grid, labels, airports, objects, navaids, linear
// features, scale marks) with the draggable tower, ramp-start and runway of
// airport mode.
//
// The simulator's map works in local metres (the shared ret_x(x), ret_y(z));
// the editor's works in degrees over one file, so its projection and its
// drawing routines live in this program's namespace under the same names.
// The drawing reuses the shared symbol tiles, the textured terrain and the
// airport label extent (ymin, xsum, vrts of KQ_MAP_PLOT.h).
#ifndef QUENMARK_WRL_MAP_H
#define QUENMARK_WRL_MAP_H

#include <cstdint>

namespace terraforge {

// Window x of (lon, lat): the east-west scale uses the cosine of the
// point's own latitude. Window y of lat. The inverses: the latitude of a
// window row and the longitude of a window point (the cosine of the row's
// latitude).
float ret_x(float lon, float lat);
float ret_y(float lat);
float ret_lat(float y);
float ret_lon(float x, float y);

// Airport-mode drawing and drag state: icon half size (pixels), the tower
// and ramp-start icon centres, which thing the held button moves and the
// grab offset of a dragged runway (degrees).
extern float icon_dxy, x_twr_pix, y_twr_pix, x_sta_pix, y_sta_pix;
extern int32_t dragging_twr, dragging_sta, dragging_rwy;
extern float os_lat_grab, os_lon_grab;

// The map of the edited square for the current edit mode; borders goes to
// the textured terrain drawing.
void plot_2d_map(int borders);
// One map symbol at a window position: the shared symbols, with the
// localizer feather along the true heading + 180, no labels or range rings,
// and a custom object's footprint from zoom 30 (index: the navaid or
// master, -1 for a panel icon).
void plot_thing(float x, float y, int colour, int is_navaid, int kind, int index);
// One airport at window (x, y): a symbol below zoom 5, else its runways; in
// airport mode the tower and ramp-start icons; its name centred below.
void plot_build_apt(float x, float y, int colour, int apt, int draw, int label);
// Runway rwy of airport apt: its four corners (latitude, longitude,
// elevation) with the blast pads, drawn into the caller's quad batch when
// draw is set, and the airport-mode drags of tower, ramp start and runway.
void plot_build_rwy(int apt, int rwy, float lat[4], float lon[4], float ele[4], int draw);

// The large zoom and pan step: 0.005 in airport mode, else 0.3.
float zoom_step_large();

}  // namespace terraforge

#endif
