// The glass displays of the panel: the moving-map family (tall and short
// maps, the compact map, the weather radar, the map layer of the
// highway-in-the-sky display) with its overlay selector, and the EFIS
// elements (update_EFIS_map, update_EFIS_mode, update_EFIS_element and
// update_HITS are declared with the other instruments in KQ_PANEL.h).
#ifndef P_UPDATE_EFIS_H
#define P_UPDATE_EFIS_H

// The map layers, shared by every map display of the panel; 1 shows the
// layer. They start at 1 and live for the run.
extern int EFIS_wxr, EFIS_tcas, EFIS_apt, EFIS_wpt, EFIS_vor, EFIS_ndb;
// Layout of the compact map (type 331): 0 "DP" (centred, heading up), 1 "EN"
// (arc), 2 "AR" (centred, north up).
extern int arg_mode;
// The traffic alert of the previous map call (for the alert's rising edge).
extern int o_tcas_alert;

// The range in nautical miles (centre to compass arc) of range selector sel:
// 10, 20, 40 .. 640 for 0..6, 10 for any other value.
float efis_map_range(int sel);

// 1 when the projected point (x, y) may be drawn on the display whose
// rectangle is (x1, y1)-(x2, y2): inside it and, except on the compact map,
// inside the 90-degree wedge that opens upward from the middle of its
// bottom edge.
int in_efis(float x1, float y1, float x2, float y2, float x, float y);

// One map symbol with its label for place n of kind ins_type (1 airport,
// 2 NDB, 3 VOR, 11 fix) at lat, lon, on a map whose aircraft point is
// (mapx, mapy), visible rectangle (mapx1, mapy1)-(mapx2, mapy2), turned to
// map_psi degrees up, of range map_ran nm and scale pix_per_meter. The
// caller has bound the panel atlas and opened a batch of quads.
void plot_nav(int ins_type, int n, float lat, float lon, float mapx, float mapy, float mapx1, float mapy1, float mapx2,
              float mapy2, float map_psi, float map_ran, float pix_per_meter);

#endif
