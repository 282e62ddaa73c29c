// Runway geometry and lights of the loaded region (set_up_runway_geo,
// set_up_runway_lit and in_runway are declared with their tables in
// KQ_TYPES_world.h).
#ifndef GENWRLD_RUNWAY_H
#define GENWRLD_RUNWAY_H

#include "KQ_TYPES_world.h"

// Appends one light of slot geo at local (x, z), y metres above the airport,
// colour or kind c; dir 0 seen from the first end's side (+1000), 1 from the
// far end's (+2000), 2 from everywhere; check 1 leaves out a light that would
// stand on another runway or taxiway of airport apt.
void as_light_xyz(int* lights_used, float x, float y, float z, int c, int apt, int geo, int dir, int check);

#endif
