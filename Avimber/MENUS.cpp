// The menu commands of the simulator.
#include "MENUS.h"

#include <cmath>
#include <cstring>

#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "SCN_START.h"
#include "ZQPluginGlue.h"

int32_t menus_apt_with_id(const char* id)
{
    int32_t found = -1;
    const int32_t last = apt_wrl_max < APT_WRL_DIM ? apt_wrl_max : APT_WRL_DIM - 1;
    for (int32_t a = 0; a <= last; ++a)
        if (strncmp(apt_id[a], id, 4) == 0) found = a;
    return found;
}

void get_basic_specs_with_apt_ID()
{
    char id[MSC_APT_ID_LEN];
    memcpy(id, msc.loc_apt_id, sizeof id);
    id[MSC_APT_ID_LEN - 1] = 0;
    const int32_t a = menus_apt_with_id(id);
    if (a >= 0) msc.loc_apt_wrl = a;

    // only an airport and runway of the loaded lists
    const int32_t apt = msc.loc_apt_wrl;
    if (apt < 0 || apt > apt_wrl_max || apt >= APT_WRL_DIM) return;
    const int32_t rwy = apt_lo_ind[apt];
    if (rwy < 0 || rwy > rwy_wrl_max) return;
    MACIBM_start_at_first_runway();
}

// ---------------------------------------------------------------- the command dispatcher

namespace {

// Views 600 to 623: the zoom starts at 1; the chase view restarts level and
// behind; the spot view's spot lies 4 s ahead of the aircraft and the eye
// is put there at once.
void menus_select_view(int32_t code)
{
    con.zoom_act = con.zoom_req = 1.0f;
    con.view_type = code;
    con.view_is_external = scn_view_is_external(code);
    if (code == 617) con.circ_the_rad = con.circ_psi_rad = 0.0f;
    if (code == 620) {
        const flit_struct& f = flt[0];
        const float d = fltlim(0.05f * f.v, pln[0].size_x, 9.9e9f);
        con.spot_x = f.x + 4.0f * f.vx + d;
        con.spot_y = f.y + 4.0f * f.vy + d;
        con.spot_z = f.z + 4.0f * f.vz + d;
        con.view_xyz[0] = con.spot_x;
        con.view_xyz[1] = con.spot_y;
        con.view_xyz[2] = con.spot_z;
    }
    if (mnw.top_win == 0 && ogl_ready) MACIBM_update_back_texes();
}

// View 615: the eye at the runway end of the current airport nearest to the
// aircraft (the first of equals), 5 m inside the end; taxiway records are
// skipped. An airport outside the tables places nothing.
void menus_place_runway_end_view()
{
    const int32_t a = msc.loc_apt_wrl;
    if (a < 0 || a > apt_wrl_max || a >= APT_WRL_DIM) return;
    const int32_t lo = intmax2(apt_lo_ind[a], 0), hi = intmin2(apt_hi_ind[a], intmin2(rwy_wrl_max, RWY_WRL_DIM - 1));
    float best = 9.9e9f;
    for (int32_t r = lo; r <= hi; ++r) {
        if (rwy_numstr[r][0] == 'x') continue;
        for (int e = 0; e < 2; ++e) {
            float x, y, z;
            scn_runway_end_point(a, r, e, 0.5f * (rwy_len[r] - 10.0f), &x, &y, &z);
            const float d = pythag(x - flt[0].x, z - flt[0].z);
            if (d < best) {
                best = d;
                con.view_xyz[0] = x;
                con.view_xyz[1] = y;
                con.view_xyz[2] = z;
            }
        }
    }
}

// Zoom in (625) or out (626): the flight-path and region screens' own
// zoom, then the orbit distance in the orbit views, else the view's zoom.
void menus_zoom(bool zoom_in)
{
    if (mnw.top_win == 25)
        scn.win_zoom = fltlim(zoom_in ? scn.win_zoom / 1.05f : scn.win_zoom * 1.05f, 0.05f, 1.5f);
    if (mnw.top_win == 2)
        scn.win_zoom = fltlim(zoom_in ? scn.win_zoom / 1.05f : scn.win_zoom * 1.05f, 0.2f, 1.0f);
    if (con.view_type >= 617 && con.view_type <= 619) {
        const float k = interp(0.0f, 0.1f, 1.0f, 0.02f, std::sqrt(0.25f * con.circ_dist * con.mtrstonm), 0);
        con.circ_dist *= zoom_in ? 1.0f - k : 1.0f + k;
    } else {
        con.zoom_req = fltlim(zoom_in ? con.zoom_req * 2.0f : con.zoom_req * 0.5f, 1.0f, 400.0f);
    }
}

}  // namespace

void APPLICATION_handlemenu(int32_t item)
{
    if (item >= 600 && item <= 635) ZQPEventHook(1, mnw.elapsed_time, 0.0f, 0, 0);
    if (item >= 600 && item <= 623) menus_select_view(item);
    if (item == 615) menus_place_runway_end_view();
    if (item == 625 || item == 626) menus_zoom(item == 625);
    if (item == 635) con.track_wpn = con.track_wpn ? 0 : 1;
}
