#include "PLN_PROCS.h"

#include <cstdio>
#include <cstring>

#include "KQ_FILE_acf.h"
#include "KQ_TYPES_acft.h"

int read_write_wpn(int p, int slot, const char* name, int mode)
{
    if (p < 0 || p >= ACF_PLN_DIM || slot < 0 || slot >= ACF_WPN_DIM) return 0;
    int done = 0;
    if (mode == WPN_MODE_READ) {
        done = wpn_read_raw(p, slot, name);
    } else if (mode == WPN_MODE_WRITE) {
        // the name may be one of the hard points' own fields, which the
        // refresh below reads while the slots change
        char name_copy[ACF_TEXT_LEN];
        std::snprintf(name_copy, sizeof name_copy, "%s", name ? name : "");
        done = wpn_write_raw(p, slot, name_copy);
        // every hard point carrying this weapon takes the new design
        if (done) {
            for (int h = 0; h < ACF_HARDPOINT_DIM; ++h) {
                if (std::strncmp(pln[p].wpn_name[h], name_copy, ACF_TEXT_LEN) != 0) continue;
                wpn_read_raw(p, h, name_copy);
                wpn_set_locked(p, h);
            }
        }
    }
    wpn_set_locked(p, slot);
    return done;
}
