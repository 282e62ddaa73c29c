// The menu commands of the simulator.
#include "MENUS.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_FILE.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "INITNAV.h"
#include "KQ_GEO.h"
#include "KQ_STR_FUN.h"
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


const char* const k_from = "from APPLICATION_handlemenu";

bool menus_slot_in_use(int32_t slot) { return net.use_ip[slot] != 0; }

// The user's aircraft as it was when replay was entered.
snap_struct g_replay_snap{};

// One line to "Error.out" for a command that is refused.
void menus_log(const char* what, int32_t code)
{
    xer << what << " (menu command " << code << ")\n";
    xer.flush();
}

void menus_notice(const char* l1, const char* l2, const char* l3, const char* l4)
{
    MACIBM_alert(0, l1, l2, l3, l4, 15);
}

// The names the menu bar shows for the bar menu that holds the item of
// code, and for that item, as a help text quotes them: the loaded
// language's, or the English ones given when that language's menus are
// drawn in letters the notices' fonts do not hold (Korean) or the item is
// not there.
void menus_names_of(int32_t code, const char* english_menu, const char* english_item, char* menu, char* item)
{
    C_to_C(english_menu, menu);
    C_to_C(english_item, item);
    for (int m = 0; m < MNW_MENU_DIM; ++m)
        for (int i = 0; i < MNW_ITEM_DIM; ++i) {
            if (mnw.item_code[m][i] != code || !mnw.item_name[m][i][0] || mnw.is_korean[m][i]) continue;
            int top = m;
            for (int up = 0; up < MNW_MENU_DIM && top >= 0 && top < MNW_MENU_DIM && mnw.menu_prnt[top] >= 0; ++up)
                top = mnw.menu_prnt[top];
            if (top < 0 || top >= MNW_MENU_DIM) return;
            C_to_C(mnw.menu_name[top], menu);
            C_to_C(mnw.item_name[m][i], item);
            return;
        }
}

template <class T>
bool menus_toggle(T* v)
{
    *v = *v == 0 ? T(1) : T(0);
    return *v != 0;
}

// 1 for the codes that start a flight somewhere: airports, runways and
// approaches, navaids and the special starts.
bool menus_is_start_code(int32_t code)
{
    return (code >= 800 && code <= 899) || (code >= 1200 && code <= 1399) || (code >= 1400 && code <= 1610) ||
           (code >= 2000 && code <= 31999);
}

// What a command loads, as a peer's request limited in rate (net_rate_kind):
// the aircraft of the open dialog; a region with a flight start, a
// situation or replay, another planet or a preset; -1 nothing.
int32_t menus_load_kind(int32_t code)
{
    if (code == 100) return NET_RATE_LOAD;
    if (menus_is_start_code(code) || code == 103 || code == 106 || code == 214 || code == 216 || code == 217 ||
        code == 731 || code == 732)
        return NET_RATE_REGION;
    return -1;
}

// The codes the instructor's console passes on to the pilot's machine.
bool menus_is_relayed(int32_t code)
{
    return (code >= 2000 && code <= 31999) || (code >= 1200 && code <= 1399) || (code >= 1400 && code <= 1405) ||
           (code >= 1500 && code <= 1605) || (code >= 1600 && code <= 1610);
}

// The world airport of local airport n; -1 (with a line in "Error.out")
// when n or the airport it names lies outside the tables.
int32_t menus_local_airport(int32_t n, int32_t code)
{
    if (n < 0 || n > apt_lcl_max || n >= APT_LCL_DIM) {
        menus_log("Apt sel out of range!", code);
        return -1;
    }
    const int32_t a = apt_lcl_to_wrl[n];
    if (a < 0 || a > apt_wrl_max || a >= APT_WRL_DIM) {
        menus_log("loc_apt_wrl out of range!", code);
        return -1;
    }
    return a;
}

// Runway start or approach: (base + n) x 100 + 2 x r + e with base 20
// take-off, 120 visual approach, 220 instrument approach. A code whose
// airport or runway lies outside the tables is logged and ignored.
bool menus_runway_start(int32_t code)
{
    const int32_t q = code / 100, re = code % 100;
    int32_t base = 20, sub = 201;
    if (q >= 220) base = 220, sub = 203;
    else if (q >= 120) base = 120, sub = 202;
    const int32_t n = q - base, r = re / 2, e = re % 2;
    const int32_t a = menus_local_airport(n, code);
    if (a < 0) return false;
    const int32_t rwy = apt_lo_ind[a] + r;
    if (rwy < apt_lo_ind[a] || rwy > apt_hi_ind[a] || rwy > rwy_wrl_max || rwy >= RWY_WRL_DIM) {
        menus_log("loc_rwy_wrl out of range!", code);
        return false;
    }
    msc.loc_apt_wrl = a;
    msc.loc_rwy_wrl = rwy;
    msc.loc_rwy_end = e;
    init_flt_0(208, sub);
    return true;
}

// In the air over VOR 1200 + i or NDB 1300 + i, 1000 m above it, heading
// north at 1.5 times the stall speed.
void menus_navaid_start(int32_t code)
{
    const int32_t i = code >= 1300 ? code - 1300 : code - 1200;
    const int32_t nv = code >= 1300 ? ndb_to_index[i] : vor_to_index[i];
    if (nv < 0 || nv > nav_wrl_max || nv >= NAV_WRL_DIM) {
        menus_log("The navaid of this start is not in the navaid list!", code);
        return;
    }
    set.start_lat = nav_lat[nv];
    set.start_lon = nav_lon[nv];
    set.start_ele = nav_h[nv] + 1000.0f;
    set.start_psi = 0.0f;
    set.start_v = 1.5f * pln[0].est_Vs;
    init_flt_0(402, 0);
}

// The start at the first runway of the airport with identifier id (the last
// of the table; no search without id), or of the airport kept when there is
// none; false (with a line in "Error.out") when that airport lies outside
// the tables.
bool menus_place_at(const char* id, int32_t code)
{
    const int32_t a = id ? menus_apt_with_id(id) : -1;
    if (a >= 0) msc.loc_apt_wrl = a;
    const int32_t apt = msc.loc_apt_wrl;
    if (apt < 0 || apt > apt_wrl_max || apt >= APT_WRL_DIM || apt_lo_ind[apt] < 0 ||
        apt_lo_ind[apt] > rwy_wrl_max || !MACIBM_start_at_first_runway()) {
        menus_log("The start airport is not in the airport list: the aircraft stays where it is.", code);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- files

// Situation (102) or replay (105) to a file the user names; the aircraft is
// stored relative to the program folder when it lies in it.
void menus_save_situation(int32_t code)
{
    const int32_t use = code == 102 ? 4 : 5;
    char name[MNW_PATH_LEN], path[MNW_PATH_LEN];
    C_to_C(use == 4 ? "Untitled.sit" : "Untitled.mov", name);
    C_to_C(name, path);
    if (!MACIBM_opensave(999, use, name, path)) return;
    menus_write_situation(use, path);
}

}  // namespace

int32_t menus_write_situation(int32_t use, char* path)
{
    char full[SET_PATH_LEN];
    memcpy(full, set.plane_path[0], SET_PATH_LEN);
    const size_t cut = app_path_prefix(set.plane_path[0]);
    if (cut > 0) {
        memmove(set.plane_path[0], set.plane_path[0] + cut, SET_PATH_LEN - cut);
        memset(set.plane_path[0] + SET_PATH_LEN - cut, 0, cut);
    }
    const int32_t ok = handle_prefs(use, 8, path);
    memcpy(set.plane_path[0], full, SET_PATH_LEN);
    return ok;
}

// Reads a situation (use 4) or replay (use 5) file and starts from it; 0
// when the file is of another format or names an aircraft outside the
// program folder (the current flight goes on).
int32_t menus_load_situation(int32_t use, const char* name, char* path)
{
    char kept[SET_PATH_LEN];
    memcpy(kept, set.plane_path[0], SET_PATH_LEN);
    char joined[SET_PATH_LEN];
    joined[0] = 0;
    if (handle_prefs(use, 7, path) != 1 ||
        !plat_join_name(app_path, set.plane_path[0], joined, sizeof joined)) {
        memcpy(set.plane_path[0], kept, SET_PATH_LEN);
        MACIBM_alert(0, "This movie or situation is the wrong file format for this version of Avimber!",
                     "The file format of Avimber changes from time to time as new features are added, and this movie "
                     "or situation was probably created with an older format.",
                     "I cannot open this movie or situation.", "", 15);
        return 0;
    }
    if (menus_slot_in_use(9)) {
        char text[MNW_PATH_LEN];
        std::snprintf(text, sizeof text, "Sit selection  %s", name);
        net_send("QNMK", 0, text, int32_t(strlen(text)), 9);
    }
    C_to_C(joined, set.plane_path[0]);
    load_plane(0);
    load_region(1, "load movie");
    init_flt_0(use == 4 ? 103 : 106, 0);
    if (use == 5) {
        // the replay starts stopped at the loaded state
        set.replay_mode = 0;
        APPLICATION_handlemenu(630);
    }
    return 1;
}

namespace {

void menus_load_file(int32_t code)
{
    const int32_t use = code == 103 ? 4 : 5;
    char name[MNW_PATH_LEN], path[MNW_PATH_LEN];
    C_to_C(use == 4 ? "Untitled.sit" : "Untitled.mov", name);
    C_to_C(name, path);
    if (!MACIBM_opensave(998, use, name, path)) return;
    menus_load_situation(use, name, path);
}

// Quit: the preferences when there is a local airport to start from next
// time, the logbook always.
void menus_quit()
{
    if (apt_lcl_max > -1) {
        handle_prefs(0, 8, gen_path);
        handle_prefs(2, 8, pil_path);
    }
    logbook_write();
    gdone = 1;
}

void menus_switch_planet(int32_t to)
{
    if (mnw.planet == to) {
        if (to == 0) menus_notice("You are already flying on Earth!", "I cannot switch to Earth since you are already here!", "", "");
        else menus_notice("You are already flying on Mars!", "I cannot switch to Mars since you are already here!", "", "");
        return;
    }
    const bool follower = menus_slot_in_use(6) || menus_slot_in_use(7) || menus_slot_in_use(8);
    if (!follower && to == 0)
        menus_notice("I shall now return you to flying in the standard Earth atmosphere and gravity.",
                     "You should switch to an Earth plane for flight on Earth, since the excessive lift and thrust "
                     "needed on Mars could tear any Mars plane apart in Earth's thick atmosphere!",
                     "You can still TRY flying a Mars plane back here on Earth, but expect the ride to be really "
                     "'iffy' below 80,000 feet in the thick air and high gravity!",
                     "Remember, you are moving to air that is almost 100 times denser, and gravity almost 3 times "
                     "higher than back on Mars!");
    if (!follower && to == 1)
        menus_notice("I shall now switch to the Martian standard atmosphere, temperature, density, pressure, and "
                     "gravity profiles, accurate from the surface up to orbit.",
                     "This data is accurate and obtained from NASA probes, and will give air density that is just "
                     "over ONE PERCENT that of Earth's, and gravity that is just over ONE THIRD Earth's!!!",
                     "The scenery of Mars covers only part of the planet: outside it you fly over a smooth sphere.",
                     "NO EARTH PLANE HAS MUCH OF A CHANCE OF FLYING IN THIS THIN AIR, SO SWITCH TO A PLANE IN THE "
                     "'MARS PLANES' FOLDER and select a LONG runway! Get ready to fly in some really thin air!");
    mnw.planet = to;
    atm.temp_sea_C = con.planet_Tsl[to];
    atm.sea_press_HG = to == 0 ? 29.92f : 29.92f * con.planet_Psl[1] / con.planet_Psl[0];
    nav.baro_set = atm.sea_press_HG;
    read_aptnavfix_dat();
    if (menus_place_at(to == 0 ? "KSBD" : "MAR1", 216 + to)) {
        load_region(1, "switch planet");
        init_flt_0(208, 201);
    }
    if (to == 0) {
        atm.vis_rep = 0.5f * vis_max_ter_mtrs[0];
    } else {
        atm.cld_type[0] = atm.cld_type[1] = 0;
        atm.vis_rep = vis_max_ter_mtrs[1];
        atm.rain = 0.0f;
        atm.tstm = 0.0f;
        atm.use_real_wx = 0;
    }
}

// Replay on (stopped, the aircraft remembered) or off (the aircraft put
// back); the pilot's machine is told.
void menus_replay_toggle()
{
    if (set.replay_mode == 0) {
        set.replay_mode = 5;
        snap_save(&g_replay_snap, 0);
    } else {
        set.replay_mode = 0;
        snap_recall(g_replay_snap, g_replay_snap, 0.5f, 4, 0);
    }
    if (net.use_ip[9] && net.got_ip[9]) {
        const char* text = set.replay_mode == 0 ? "str_rep_fly    " : "str_rep_pause  ";
        net_send("QNMK", 0, text, 15, 9);
    }
}

// The text window (712) or the checklist (715) from a text file.
void menus_load_text(int32_t code)
{
    memset(msc.txt_body, 0, sizeof msc.txt_body);
    memset(msc.chk_line, 0, sizeof msc.chk_line);
    msc.chk_cur = msc.chk_num = 0;
    char name[MNW_PATH_LEN] = "", path[MNW_PATH_LEN] = "";
    if (!MACIBM_opensave(998, 0, name, path)) return;
    menus_read_text(code, path);
}

}  // namespace

void menus_read_text(int32_t code, const char* path)
{
    std::ifstream& s = inf[inf_use];
    s.clear();
    s.close();
    s.clear();
    char real[MNW_PATH_LEN * 2];
    if (plat_resolve(path, real, sizeof real)) s.open(real, std::ios::in | std::ios::binary);
    inf_is_bin[inf_use] = 0;
    if (code == 712) {
        int32_t n = 0;
        for (int c = s.get(); s.good() && n < MSC_TXT_LEN - 1; c = s.get()) msc.txt_body[n++] = char(c);
        msc.txt_body[n] = 0;
        msc.txt_body[MSC_TXT_LEN - 1] = 0;
        msc.chk_act = 0;
        msc.txt_vis = msc.txt_act = 1;
    } else {
        int32_t n = 0;
        x_eln = '\n';
        while (n < MSC_CHK_DIM && s.good()) {
            strscan(msc.chk_line[n], MSC_CHK_LEN);
            ++n;
        }
        msc.chk_num = n;
        msc.txt_act = 0;
        msc.chk_vis = msc.chk_act = 1;
    }
    s.clear();
    s.close();
}

namespace {

// The preset day (731) or the preset bad weather (732) at KSBD's first
// runway, half the fuel.
void menus_preset(int32_t code)
{
    const bool day = code == 731;
    plot_init_lights = 1;
    mnw.resetting = 1;
    msc.time_zulu = day ? 72000.0f : 3600.0f;
    msc.time_loc = day ? 12.0f * 3600.0f : 17.0f * 3600.0f;
    msc.day_of_year = 90;
    atm.rain = day ? 0.0f : 1.0f;
    atm.tstm = day ? 0.0f : 0.2f;
    atm.wind_turb_rat = atm.mburst_rat = 0.0f;
    atm.vis_rep = (day ? 15.0f : 7.5f) * con.nmtomtrs;
    atm.cld_type[0] = day ? 1 : 4;
    atm.cld_type[1] = 0;
    atm.base_h_MSL[0] = (day ? 8000.0f : 2000.0f) * con.fttomtrs;
    atm.tops_h_MSL[0] = (day ? 8000.0f : 3000.0f) * con.fttomtrs;
    atm.base_h_MSL[1] = 20000.0f * con.fttomtrs;
    atm.tops_h_MSL[1] = 25000.0f * con.fttomtrs;
    int found = msc.loc_apt_wrl;
    if (get_index_from_id("KSBD", 1, &found) && found >= 0) msc.loc_apt_wrl = found;
    if (menus_place_at(nullptr, code)) {
        load_region(1, "control-reset");
        init_flt_0(208, 201);
    }
    const acft_struct& a = pln[0];
    for (int k = 0; k < 3 && k < a.num_tanks && k < FLT_TANK_DIM; ++k)
        flt[0].m_fuel[k] = fltmax2(fltmin2(0.5f / float(a.num_tanks), a.tank_rat[k]) * a.m_fuel_tot, 0.0f);
}

// Screens opened by a plain command code.
int32_t menus_screen_of(int32_t code)
{
    for (const menus_screen& m : k_menus_screens)
        if (m.code == code) return m.screen;
    return -1;
}

void menus_help(int32_t code)
{
    switch (code) {
    case 700: {
        char menu[MNW_NAME_LEN], item[MNW_NAME_LEN], line[4 * MNW_NAME_LEN + 120];
        menus_names_of(304, "Settings", "Set Joystick and Equipment...", menu, item);
        std::snprintf(line, sizeof line, "Go to the '%s' menu and select '%s' to assign rudder availability.", menu,
                      item);
        menus_notice("The joystick or yoke will the operate ailerons and elevator. Rudder pedals will operate the "
                     "rudder. (Rudder will stay centered if you don't have pedals).",
                     "If you have a Thrust-Master throttle or a throttle wheel on your joystick, it will operate the "
                     "aircraft throttle.",
                     "If you have no joystick or yoke, the mouse will work instead... just click in the center of the "
                     "windshield to actviate mouse control.",
                     line);
        break;
    }
    case 701:
        menus_notice("Point and click to operate controls.",
                     "Click above radio frequency knobs to increase frequency, below them to decrease.",
                     "Click on the left and right side of the HSI OBS button to change the HSI OBS. Same with the "
                     "pressure-setting on the altimeter.",
                     "Just click the mouse wherever you want the throttle, flaps, etc to be to move them.");
        break;
    case 702: {
        // the file as it is named on this system; the menus list no keys,
        // the file's view lines give the views theirs
        char menu[MNW_NAME_LEN], item[MNW_NAME_LEN], line[4 * MNW_NAME_LEN + 120];
        menus_names_of(600, "View", "Forward with Panel", menu, item);
        std::snprintf(line, sizeof line,
                      "The views of the '%s' menu have keys too: the lines of that file whose command begins "
                      "with view:",
                      menu);
        menus_notice("You never HAVE to use the keyboard.",
                     "But if you WANT to use the keyboard, equivalents are available for almost everything.",
                     "See the 'Resources/keys/Avimber.txt' for a complete list of keyboard equivalents... you may "
                     "even edit that file to change the keypresses!",
                     line);
        break;
    }
    case 703: {
        char menu[MNW_NAME_LEN], item[MNW_NAME_LEN], line[4 * MNW_NAME_LEN + 120];
        menus_names_of(322, "Settings", "Set Sound...", menu, item);
        // named as an option, without the dots that say it opens a screen
        const size_t n = std::strlen(item);
        if (n > 3 && std::strcmp(item + n - 3, "...") == 0) item[n - 3] = 0;
        std::snprintf(line, sizeof line, "Go to the '%s' option in the '%s' menu to select ATC audio output.", item,
                      menu);
        menus_notice("Just hit the ENTER or RETURN key to bring up the air traffic control menu.",
                     "Then point and click with the mouse to make your selection. (Selection in pulsing yellow "
                     "recommended).",
                     line, "");
        break;
    }
    case 704:
        menus_notice("Help with Avimber comes with the program: see the file 'README.txt' in the program folder.",
                     "It lists the menus, the settings screens and the keyboard commands; the pilot's guide is "
                     "'Instructions/Pilot Guide.html'.",
                     "The keys can be changed in the file 'Resources/keys/Avimber.txt'.", "");
        break;
    case 707:
        menus_notice("I will dump all the data for the next cycle of Avimber to the file 'Avimber.out'.",
                     "This will include all the angles of attack, forces, velocities, etc. for this instant in time.",
                     "Quit Avimber and open the file Avimber.out' with a word processor to read the resultant file.",
                     "Be sure to turn off text-wrapping in your word processor or allow very wide text area for the "
                     "file to look right.");
        break;
    case 721:
    case 722:
        menus_notice("The aircraft must now be in trimmed, level flight. It must be in trimmed, level, "
                     "un-accelerated flight BEFORE you select this menu-option.",
                     "The controls should be centered, with the exception of any trim needed to hold level, "
                     "un-accelerated flight. The autopilot MAY be on, since it will not have time to affect the test "
                     "results.",
                     "I shall now instantly displace the nose exactly 1 degree, and look at the instantaneous "
                     "acceleration back to trim of the craft, before the autopilot can respond.",
                     "By looking at that acceleration, I will know the stability derivative. I will output my "
                     "findings to the end of the text file 'Avimber.out' for you to see.");
        break;
    default: break;
    }
}

}  // namespace

void APPLICATION_handlemenu(int32_t item)
{
    const int32_t code = item;
    // replay: only the screens, views, toggles, help, tests, presets and quit
    if (set.replay_mode != 0 && ((code < 300 && code != 108) || menus_is_start_code(code))) return;
    // a load asked for by a peer (a console's menu selection, a click or a
    // key), within the sender's rate; the user's own are never limited
    const int32_t load = menus_load_kind(code);
    if (load >= 0 && !net_rate_allows(load)) return;

    bool started = true;  // a start code passed its checks
    if (code == 0) MACIBM_alert(0, "", "", "", "", 14);
    if (code == 100) {
        if (MACIBM_opensave(998, 3, set.plane_name[0], set.plane_path[0])) {
            load_plane(0);
            init_flt_0(208, set.start_ramp ? 200 : 201);
        }
    }
    if (code == 102 || code == 105) menus_save_situation(code);
    if (code == 103 || code == 106) menus_load_file(code);
    if (code == 108) menus_quit();
    if (code >= 800 && code <= 800 + apt_lcl_max && code <= 899) {
        const int32_t a = menus_local_airport(code - 800, code);
        if (a >= 0 && apt_lo_ind[a] >= 0 && apt_lo_ind[a] <= rwy_wrl_max) {
            msc.loc_apt_wrl = a;
            msc.loc_rwy_wrl = apt_lo_ind[a];
            init_flt_0(208, 200);
        }
    }
    if (code >= 2000 && code <= 31999) started = menus_runway_start(code);
    if (code >= 1200 && code <= 1399) menus_navaid_start(code);
    if ((code >= 1400 && code <= 1405) || (code >= 1500 && code <= 1505) || (code >= 1600 && code <= 1605) ||
        (code >= 1607 && code <= 1610))
        init_flt_0(code, 0);
    if (code == 214) {
        set.start_lat = fltrand(env.lat_ref, env.lat_ref + 2.0f);
        set.start_lon = fltrand(env.lon_ref, env.lon_ref + 3.0f);
        set.start_ele = fltrand(2000.0f, 4000.0f);
        set.start_psi = fltrand(0.0f, 360.0f);
        set.start_v = 1.3f * pln[0].est_Vs;
        init_flt_0(402, 0);
    }
    if (code == 216 || code == 217) menus_switch_planet(code - 216);
    const int32_t screen = menus_screen_of(code);
    if (screen >= 0) MACIBM_startwind(screen, k_from);
    if (code == 326 || (code >= 402 && code <= 406)) {
        mnw.map_type = code;
        MACIBM_startwind(1, k_from);
    }
    if (code >= 500 && code <= 500 + apt_lcl_max && code <= 599) {
        const int32_t a = menus_local_airport(code - 500, code);
        if (a >= 0) {
            mnw.map_type = 500;
            msc.map_apt_wrl = a;
            MACIBM_startwind(27, k_from);
        }
    }
    if (code >= 600 && code <= 635) ZQPEventHook(1, mnw.elapsed_time, 0.0f, 0, 0);
    if (code >= 600 && code <= 623) menus_select_view(code);
    if (code == 615) menus_place_runway_end_view();
    if (code == 625 || code == 626) menus_zoom(code == 625);
    if (code == 628) menus_toggle(&set.panel_see_thru);
    if (code == 629) menus_toggle(&flt[0].smoking);
    if (code == 630) menus_replay_toggle();
    if (code == 631) menus_toggle(&set.show_path);
    if (code == 633) memset(static_cast<void*>(&pat), 0, sizeof pat);
    if (code == 635) menus_toggle(&con.track_wpn);
    if ((code >= 700 && code <= 704) || code == 707 || code == 721 || code == 722) menus_help(code);
    if (code == 706) scn.vis_math_level = intwrap(scn.vis_math_level + 1, 0, 5);
    if (code == 707) set.dump_cycle = 1;
    // a screenshot asked for by a peer's click or key, within its rate
    if (code == 709 && net_rate_allows(NET_RATE_SHOT)) OGL_screenshot();
    if (code == 710) menus_toggle(&msc.show_clicks);
    if (code == 712 || code == 715) menus_load_text(code);
    if (code == 713) menus_toggle(&msc.txt_vis);
    if (code == 716) menus_toggle(&msc.chk_vis);
    if (code == 718 && !menus_toggle(&msc.auto_fly)) set.airspeed_mode = set.heading_mode = set.altitude_mode = 10;
    if (code == 719) menus_toggle(&msc.auto_views);
    if (code == 721) msc.stab_test_pitch = 2;
    if (code == 722) msc.stab_test_yaw = 2;
    if (code == 731 || code == 732) menus_preset(code);

    // the instructor's start choices go on to the pilot's machine
    if (started && menus_is_relayed(code)) {
        char text[32];
        std::snprintf(text, sizeof text, "Menu selection %05d", int(code));
        net_send("QNMK", 0, text, int32_t(strlen(text)), 9);
    }
}
