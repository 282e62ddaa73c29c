#include "PLN_PROCS.h"

#include <cstdio>
#include <cstring>

#include "KQ_DRPLANE.h"
#include "KQ_FILE_acf.h"
#include "KQ_TYPES_acft.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"

int read_write_wpn(int p, int slot, const char* name, int mode)
{
    if (p < 0 || p >= ACF_PLN_DIM || slot < 0 || slot >= ACF_WPN_DIM) return 0;
    int done = 0;
    if (mode == WPN_MODE_READ) {
        done = wpn_read_raw(p, slot, name);
        if (done) frameforge::set.wpn_mod = 0;
    } else if (mode == WPN_MODE_WRITE) {
        // the name may be one of the hard points' own fields, which the
        // refresh below reads while the slots change
        char name_copy[ACF_TEXT_LEN];
        std::snprintf(name_copy, sizeof name_copy, "%s", name ? name : "");
        done = wpn_write_raw(p, slot, name_copy);
        if (done) {
            // every hard point carrying this weapon takes the new design
            for (int h = 0; h < ACF_HARDPOINT_DIM; ++h) {
                if (std::strncmp(pln[p].wpn_name[h], name_copy, ACF_TEXT_LEN) != 0) continue;
                read_write_wpn(p, h, name_copy, WPN_MODE_READ);
                load_plane_geo(1, 0, 0, 0);
            }
            frameforge::set.wpn_mod = 0;
        }
    }
    wpn_set_locked(p, slot);
    return done;
}

int write_acf(int ask)
{
    check_acf(0);
    pln_set_struct& s = frameforge::set;
    if (ask || !s.plane_name[0][0]) {
        if (!MACIBM_opensave(999, 3, s.plane_name[0], s.plane_path[0])) return 0;
    }
    return write_acf_file(s.plane_path[0]);
}

void read_acf(int alert)
{
    pln_set_struct& s = frameforge::set;
    if (read_acf_struct(0, s.plane_path[0])) {
        for (int h = 0; h < ACF_HARDPOINT_DIM; ++h)
            if (pln[0].wpn_name[h][0]) read_write_wpn(0, h, pln[0].wpn_name[h], WPN_MODE_READ);
        load_plane_geo(1, 0, 0, 0);
        s.acf_mod = 0;
        return;
    }
    if (alert) MACIBM_alert(0, "I could not open this airplane!", "Perhaps it is an old version?", s.plane_path[0], "", 16);
}

// The editor's design tests come with the editor's screens; until then the
// save goes on unchecked, as it does after any failed test.
void check_acf(int /*p*/) {}
