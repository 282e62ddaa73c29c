// Smoke puffs into the scene's shared pool.
#include "KQ_PUFFS.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_scene.h"

// One puff into the scene's shared pool of 8000. The cursor moves on before
// each test, so the first puff of a run takes slot 1; with every slot alive
// the slot two beyond the cursor's start is overwritten.
void spawn_puff(float x, float y, float z, float vx, float vy, float vz, float miny, float size1, float efac,
                float agemax, int color, float alpha, int isrev)
{
    static int s = 0;
    constexpr int last = SCN_PUFF_DIM - 1;
    const int start = s;
    for (;;) {
        s = intwrap(s + 1, 0, last);
        if (scn.s_age[s] >= scn.s_agemax[s]) break;
        if (s == start) {
            s = intwrap(start + 2, 0, last);
            break;
        }
    }
    const float r = fltrand(0.85f, 1.15f);
    scn.s_x[s] = x;
    scn.s_y[s] = y;
    scn.s_z[s] = z;
    scn.s_vx[s] = r * vx;
    scn.s_vy[s] = r * vy;
    scn.s_vz[s] = r * vz;
    scn.s_miny[s] = miny;
    scn.s_size[s] = fltrand(0.85f, 1.15f) * size1;
    scn.s_dsize[s] = fltrand(0.1f, 0.2f) * size1 * efac;
    scn.s_agemax[s] = fltrand(0.85f, 1.15f) * agemax;
    scn.s_color[s] = color;
    scn.s_alpha[s] = alpha;
    scn.s_rot[s] = fltrand(0.0f, 360.0f);
    scn.s_age[s] = 0.01f;
    scn.s_isrev[s] = isrev;
}
