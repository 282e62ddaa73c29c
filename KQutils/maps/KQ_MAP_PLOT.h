// The 2-D map of the loaded region: its frame and scale, the ground in the
// map kinds, airports with their runway outlines, objects, navaids, vector
// lines, fixes, ships, the recorded path and the user's aircraft.
#ifndef KQ_MAP_PLOT_H
#define KQ_MAP_PLOT_H

#include "KQ_TYPES_world.h"

// The region's map frame from env.lat_ref, env.lon_ref and the planet: the
// local extents mnw.lox, hix, loz, hiz (m) and the map scale con.mtrtopix
// (pixels per metre, so that the whole region fits 835 x 645 pixels) and
// con.pixtomtr. Run whenever the region's reference changes.
void set_region_map_frame();

// Per region node its map point (x + window x, y + window y, 0), rebuilt by
// every map drawing.
extern float plotxyz[REGN_I_DIM][REGN_J_DIM][3];
// The extent of the runway outlines of the airport last built: lowest map y
// (starting 12 below the airport point), sum of the map x of the airport
// point and every corner, and their count.
extern float ymin, xsum, vrts;

// The map kinds, by the menu codes that open them.
inline constexpr int MAP_REGION = 326, MAP_WATER = 402, MAP_BANDS = 403, MAP_RADAR = 404, MAP_TERRAIN = 405,
                     MAP_SPECTRUM = 406, MAP_AIRPORT = 500;

// Colour of one map cell: a palette index, or (index -1) red, green and
// blue in 0..1.
struct map_colour {
    int index;
    float r, g, b;
};
// Elevation of cell (i, j) above the planet's surface, m, from the mean of
// its four corners and the planet's curvature.
float map_cell_elev(int i, int j);
// The ground colour of cell (i, j) in map kind `kind` (not 405) with the
// node window i1..i2, j1..j2 that clamps the neighbours of the shore test.
map_colour map_cell_colour(int kind, int i, int j, int i1, int j1, int i2, int j2);

// One symbol's tile of the interface atlas (pixel corners, t from the
// bottom) and its turn, clockwise degrees; a feather has no tile.
struct map_tile {
    float s1, t1, s2, t2;
    float turn;
    bool has_tile;   // false: the localizer feather or the user aircraft's own texture
    bool feather;    // the localizer course feather
    bool aircraft;   // texture 52 whole
};
// False for a combination without a symbol.
bool map_thing_tile(int is_navaid, int kind, int index, map_tile* out);

// Draws the map of mnw.map_type into the map box; borders goes to the
// terrain drawing.
void plot_2d_map(int borders);
// The ground of a frame with the same view, region and colours as the last
// is put back from the last frame's pixels (the simulation is frozen on the
// map screens); this drops the kept ground so that the next map draws
// every cell.
void plot_2d_map_forget();
// Drawing steps the world editor's map shares: the localizer feather's
// three arms from (x, y) on bearing h (L1 long) and h -+ 4 degrees (L2) with
// the lines joining their ends; a textured quad of half size (hw, hh) about
// (x, y) turned clockwise by turn degrees, corners (-hw,-hh), (-hw,hh),
// (hw,hh), (hw,-hh) taking (s1,t1), (s1,t2), (s2,t2), (s2,t1); the map's
// light 0 (ambient and diffuse 0.5, from the north-west and above), which
// the caller saves with GL_LIGHTING_BIT.
void plot_feather_arms(float x, float y, int colour, float h, float L1, float L2);
void plot_tile_quad(int tex, int colour, float x, float y, float hw, float hh, float turn, float s1, float t1,
                    float s2, float t2);
void map_light0();
// One map symbol centred at (x, y), window coordinates; kind is the navaid
// type (is_navaid set, index its table index) or the thing kind (2..8
// objects, 97 fix, 98 airport, 99 the user's aircraft, 100 frigate, 101
// carrier, 102 oil rig, 103 platform, 104 fire). Anything else ends the
// program with "Bad thing type!".
void plot_thing(float x, float y, int colour, int is_navaid, int kind, int index);
// One airport drawn at its point (x, y): a symbol below zoom 5, its runway
// outlines from 5, its name under them above zoom 1.1 (label set). draw 0
// only measures the outlines into ymin, xsum and vrts.
void plot_build_apt(float x, float y, int colour, int apt, int draw, int label);
// The parts of an airport's drawing that differ between the simulator's map
// and the world editor's: the symbol below zoom 5, the runway outline (both
// with plot_thing's and plot_build_rwy's arguments), what is drawn before
// and after the runways (either may be null) and the name's wrap width per
// letter (0: no wrap).
struct map_apt_parts {
    void (*symbol)(float x, float y, int colour, int is_navaid, int kind, int index);
    void (*runway)(int apt, int rwy, float lat[4], float lon[4], float ele[4], int draw);
    void (*before_runways)(int apt);
    void (*after_runways)(int apt);
    float label_width_per_letter;
};
// plot_build_apt with a program's own parts.
void plot_build_apt_with(const map_apt_parts& parts, float x, float y, int colour, int apt, int draw, int label);
// The four corners of runway record rwy of airport apt, overruns included,
// as latitude, longitude (degrees) and elevation (m): corners 0 and 1 at
// the end where a landing on the runway's heading begins (0 on the left of
// that landing, 1 on its right), 2 and 3 at the far end (2 left, 3 right).
// Their map points extend ymin, xsum and vrts; draw: sends them as one
// quad of the quads the caller began.
void plot_build_rwy(int apt, int rwy, float lat[4], float lon[4], float ele[4], int draw);
// One step of the recorded-path line: from the previous point to (x, y)
// when first is 0, ring entries k - 1 and k both hold a recording and both
// points lie in 1024 x 768 window pixels; colour 24, or 7 and 8 alternately
// when coloured.
void plot_path(int first, float x, float y, int k, int coloured);

#endif
