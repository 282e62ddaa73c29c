// An aircraft just read from its file made ready for drawing, as the
// simulator's load makes it before it builds the geometry.
#ifndef PLANEKIT_H
#define PLANEKIT_H

#include "KQ_PARTS.h"
#include "KQ_TYPES_acft.h"

namespace planekit {

// Aircraft p's element lengths (the load's own step), and its parts at their
// set sweep and dihedral.
inline void as_loaded(int p)
{
    set_element_lengths(p);
    acft_struct& a = pln[p];
    for (int en = 0; en < ACF_FOIL_PART_DIM; ++en) {
        a.sweepnow[en] = a.sweep1[en];
        a.dihednow[en] = a.dihed1[en];
    }
}

}  // namespace planekit

#endif
