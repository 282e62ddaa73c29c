// The 2-D map of the loaded region: its frame and scale, and the outlines of
// runways.
#ifndef KQ_MAP_PLOT_H
#define KQ_MAP_PLOT_H

// The region's map frame from env.lat_ref, env.lon_ref and the planet: the
// local extents mnw.lox, hix, loz, hiz (m) and the map scale con.mtrtopix,
// con.pixtomtr. Run whenever the region's reference changes.
void set_region_map_frame();

// The four corners of runway record rwy of airport apt, overruns included,
// as latitude, longitude (degrees) and elevation (m): corners 0 and 1 at
// the end where a landing on the runway's heading begins (0 on the left of
// that landing, 1 on its right), 2 and 3 at the far end (2 left, 3 right).
// draw: send the outline to the map as well.
void plot_build_rwy(int apt, int rwy, float lat[4], float lon[4], float ele[4], int draw);

#endif
