// Terrain height under a point: the triangles of the region grid, the cell
// search, and the contact surface (object tops, ships' decks, bumps).
#ifndef KQ_TERRAIN_H
#define KQ_TERRAIN_H

// The height (local y) of the ground under (x, z) from the triangles of the
// region grid. i, j: the caller's cell hint (both 0: none), written back with
// the cell found. With fullcheck the contact surface of the user's aircraft:
// object tops, the carrier's or frigate's deck (with the deck's velocity at
// the point in vx, vy, vz; zero elsewhere) and surface bumps. message names
// the caller and has no effect.
float find_local_y(float x, float z, float* vx, float* vy, float* vz, int* i, int* j, int fullcheck,
                   const char* message);

#endif
