// An aircraft just read from its file made ready for drawing, as the
// simulator's load makes it before it builds the geometry.
#ifndef PLANEKIT_H
#define PLANEKIT_H

#include "KQ_TYPES_acft.h"

namespace planekit {

// The element lengths of every part, and the parts at their set sweep and
// dihedral.
inline void as_loaded(acft_struct& a)
{
    for (int en = 0; en < 36; ++en) {
        a.element_len[en] = a.els[en] > 0 ? a.semilen_SEG[en] / float(a.els[en]) : 0.0f;
        a.sweepnow[en] = a.sweep1[en];
        a.dihednow[en] = a.dihed1[en];
    }
}

}  // namespace planekit

#endif
