// Smoke puffs into the scene's shared pool.
#ifndef KQ_PUFFS_H
#define KQ_PUFFS_H

// One smoke puff into the scene's pool scn (position, velocity, lowest
// height, size, growth, life in seconds, colour, alpha, reverse-thrust
// flag); the simulator's drawing pass moves and draws the pool.
void spawn_puff(float x, float y, float z, float vx, float vy, float vz, float miny, float size1, float efac,
                float agemax, int color, float alpha, int isrev);
// One cross-section of a flow trail behind thrust point e of aircraft p:
// position, velocity, size, growth and life (the simulator's scene).
void spawn_contrail(float x, float y, float z, float vx, float vy, float vz, float size, float growth, float life,
                    int p, int e);

#endif
