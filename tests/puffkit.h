// The scene's smoke-puff pool read back by the tests that check who adds
// puffs: emptied before a step, its live slots listed after it in slot order.
#ifndef QUENMARK_PUFFKIT_H
#define QUENMARK_PUFFKIT_H

#include <vector>

#include "KQ_TYPES_scene.h"

namespace puffkit {

struct puff {
    float x, y, z, vx, vy, vz, miny, size, dsize, life;
    int kind;
    float alpha;
    int rev;
};

// Every slot free.
inline void clear()
{
    for (int i = 0; i < SCN_PUFF_DIM; ++i) scn.s_age[i] = scn.s_agemax[i] = 0.0f;
}

// The live slots in slot order.
inline std::vector<puff> live()
{
    std::vector<puff> out;
    for (int i = 0; i < SCN_PUFF_DIM; ++i)
        if (scn.s_age[i] > 0.0f && scn.s_age[i] < scn.s_agemax[i])
            out.push_back({scn.s_x[i], scn.s_y[i], scn.s_z[i], scn.s_vx[i], scn.s_vy[i], scn.s_vz[i], scn.s_miny[i],
                           scn.s_size[i], scn.s_dsize[i], scn.s_agemax[i], scn.s_color[i], scn.s_alpha[i],
                           scn.s_isrev[i]});
    return out;
}

}  // namespace puffkit

#endif
