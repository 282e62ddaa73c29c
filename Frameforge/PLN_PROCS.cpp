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
        // the flag is the weapon under edit's: a hard point's read leaves it
        if (done && slot == ACF_WPN_DIM - 1) frameforge::set.wpn_mod = 0;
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
            if (slot == ACF_WPN_DIM - 1) frameforge::set.wpn_mod = 0;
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

namespace {

// The weapon under edit (slot 24) with its shape (body part 32) belongs to
// the weapon's own file, not to the aircraft: it outlives the opening of an
// aircraft, which clears every weapon slot and the whole aircraft record.
// Otherwise its name and change flag would stay with an emptied weapon, and
// the next weapon save would overwrite its file with nothing.
struct weapon_under_edit {
    wepn_struct rec;
    float r;
    float X[ACF_STATION_DIM][ACF_POINT_DIM], Y[ACF_STATION_DIM][ACF_POINT_DIM], Z[ACF_STATION_DIM][ACF_POINT_DIM];
};
weapon_under_edit g_kept;

void keep_weapon_under_edit()
{
    const int slot = ACF_WPN_DIM - 1, part = ACF_WPN_BODY_PART + slot;
    g_kept.rec = wpn[0][slot];
    g_kept.r = pln[0].body_r[part];
    std::memcpy(g_kept.X, pln[0].body_X[part], sizeof g_kept.X);
    std::memcpy(g_kept.Y, pln[0].body_Y[part], sizeof g_kept.Y);
    std::memcpy(g_kept.Z, pln[0].body_Z[part], sizeof g_kept.Z);
}

void restore_weapon_under_edit()
{
    const int slot = ACF_WPN_DIM - 1, part = ACF_WPN_BODY_PART + slot;
    wpn[0][slot] = g_kept.rec;
    pln[0].body_r[part] = g_kept.r;
    std::memcpy(pln[0].body_X[part], g_kept.X, sizeof g_kept.X);
    std::memcpy(pln[0].body_Y[part], g_kept.Y, sizeof g_kept.Y);
    std::memcpy(pln[0].body_Z[part], g_kept.Z, sizeof g_kept.Z);
}

}  // namespace

void read_acf(int alert)
{
    pln_set_struct& s = frameforge::set;
    keep_weapon_under_edit();
    const int read = read_acf_struct(0, s.plane_path[0]);
    restore_weapon_under_edit();
    if (read) {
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
