// The briefing tool's tests: a small airport list of their own.
#ifndef QUENMARK_BRIKIT_H
#define QUENMARK_BRIKIT_H

#include <cstdio>

#include "KQ_TYPES_world.h"

namespace brikit {

// Six airports QM00 to QM05 with one runway each, 0.1 degree of latitude
// apart, all of the longest name the lists show.
inline void six_airports()
{
    apt_wrl_max = rwy_wrl_max = -1;
    for (int a = 0; a < 6; ++a) {
        ++apt_wrl_max;
        ++rwy_wrl_max;
        std::snprintf(apt_id[a], 5, "QM%02d", a);
        std::snprintf(apt_name[a], APT_NAME_LEN, "%s", "Quenmark Dry Lake Test Centre");
        apt_lo_ind[a] = apt_hi_ind[a] = a;
        rwy_lat[a] = 34.0f + 0.1f * float(a);
        rwy_lon[a] = -117.0f;
    }
}

}  // namespace brikit

#endif
