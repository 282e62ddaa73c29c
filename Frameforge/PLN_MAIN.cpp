// Frameforge: the program's main routine and its state record.
#include "PLN_MAIN.h"

#include <cmath>
#include <cstring>

#include "KQ_BITMAP.h"
#include "KQ_FILE.h"
#include "KQ_FILE_acf.h"
#include "Kq_MNW.h"

namespace frameforge {
pln_set_struct set;
}

// A new aircraft has no file yet and nothing unsaved.
void APPLICATION_acf_new()
{
    frameforge::set.acf_mod = 0;
    frameforge::set.wpn_mod = 0;
    std::memset(frameforge::set.plane_name, 0, sizeof frameforge::set.plane_name);
    std::memset(frameforge::set.plane_path, 0, sizeof frameforge::set.plane_path);
}

// A new weapon under edit has no file yet.
void APPLICATION_wpn_new()
{
    std::memset(frameforge::set.weapn_name, 0, sizeof frameforge::set.weapn_name);
}

namespace frameforge {

namespace {

// Mends a record read from the preference file: every text ends within its
// field, and a value outside its range takes the value it had before.
void check_prefs(void* record, const void* before_record, const char* path)
{
    pln_set_struct& r = *static_cast<pln_set_struct*>(record);
    const pln_set_struct& before = *static_cast<const pln_set_struct*>(before_record);
    auto text = [&](char* t, size_t n, const char* field) {
        if (memchr(t, 0, n)) return;
        t[n - 1] = 0;
        prefs_bad_value(path, field);
    };
    for (int k = 0; k < PLN_SET_SLOTS; ++k) {
        text(r.plane_name[k], PLN_SET_TEXT, "plane_name");
        text(r.plane_path[k], PLN_SET_TEXT, "plane_path");
    }
    text(r.weapn_name, PLN_SET_TEXT, "weapn_name");
    if (r.ins_sel < 0 || r.ins_sel > 199) {
        r.ins_sel = before.ins_sel;
        prefs_bad_value(path, "ins_sel");
    }
    if (r.rotate_code != 427 && r.rotate_code != 428) {
        // a record that never turned the view holds 0
        if (r.rotate_code != 0) prefs_bad_value(path, "rotate_code");
        r.rotate_code = before.rotate_code;
    }
    if (!(r.fuse_zoom >= 1.0f && r.fuse_zoom <= 100.0f)) {
        if (r.fuse_zoom != 0.0f) prefs_bad_value(path, "fuse_zoom");
        r.fuse_zoom = before.fuse_zoom;
    }
    for (int k = 0; k < PLN_SET_PARTS; ++k) {
        if (r.edit_CAD[k] == 0 || r.edit_CAD[k] == 1) continue;
        r.edit_CAD[k] = before.edit_CAD[k];
        prefs_bad_value(path, "edit_CAD");
    }
    float* sizes[4] = {r.dx_use, r.dy_use, r.dx_tot, r.dy_tot};
    const float* kept[4] = {before.dx_use, before.dy_use, before.dx_tot, before.dy_tot};
    static const char* const names[4] = {"dx_use", "dy_use", "dx_tot", "dy_tot"};
    for (int s = 0; s < 4; ++s) {
        for (int k = 0; k < PLN_SET_TEXTURES; ++k) {
            if (std::isfinite(sizes[s][k]) && sizes[s][k] >= 0.0f) continue;
            sizes[s][k] = kept[s][k];
            prefs_bad_value(path, names[s]);
        }
    }
}

}  // namespace

void prefs_record() { handle_prefs_record(&set, int32_t(sizeof set), 640, check_prefs); }

}  // namespace frameforge

int WinMain()
{
    mnw_program = MNW_FRAMEFORGE;
    frameforge::prefs_record();
    OGL_texbmp_sizes(frameforge::set.dx_use, frameforge::set.dy_use, frameforge::set.dx_tot, frameforge::set.dy_tot,
                     PLN_SET_TEXTURES);
    MACIBM_init();
    while (!gdone) MACIBM_event_proc();
    MACIBM_finishup();
    return 0;
}
