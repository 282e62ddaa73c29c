// Terraforge: writing the edited scenery square, the packed position code of
// its points, and the clean-up of its node mesh.
#ifndef QUENMARK_WRL_PROCS_H
#define QUENMARK_WRL_PROCS_H

#include <cstdint>

// what 200: writes the edited square's scenery file (version 650) into the
// custom scenery folder it came from, else into the planet's folder; the
// ten-degree folder must exist. Every linear-feature point is checked before
// the file is opened: one outside the square gives an information alert and
// nothing is written. A point of lists 0..3 and 5 whose code would read as
// the list's end (99) or a chain end at code 0 (which cannot be negated) is
// moved one code step east first, with one line in "Error.out". The dirty
// flag is cleared only when the whole file was written.
// 204 and 205 (the airport and navaid lists) write nothing yet.
void write_anything(int32_t what);

// The position code of a point relative to a square's south-west corner:
// intround((lat - lat0) x 9999) x 10000 + intround((lon - lon0) x 9999).
int32_t lat_lon_to_code(float lat, float lon, float lat0, float lon0);

// Puts the node mesh of the edited square in order (longitudes rising west
// to east, latitudes south to north, with "Bad file!" when anything moved)
// and pins the border nodes onto the square's edges.
void clean_terrain();

#endif
