// Meteoforge: the program's main routine, the airport list, the weather
// from the simulator's preference file, the aircraft's cruise speed, the
// briefing screen and the menu commands.
#include "BRI_MAIN.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_FILE.h"
#include "KQ_FILE_acf.h"
#include "KQ_FILE_nav.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "platform.h"

namespace meteoforge {

bri_set_struct set;

float   wxr_z_time;
int32_t wxr_cld_type[2];
float   wxr_cld_base[2], wxr_cld_tops[2];
float   wxr_vis;
int32_t wxr_obs_vis, wxr_obs_den;
float   wxr_temp, wxr_dewp;
float   wxr_wnd_dir, wxr_wnd_spd, wxr_wnd_gus;
float   wxr_baro;
float   pref_z_time;

char req[BRI_TEXT], dep[BRI_TEXT], enr[BRI_TEXT], arr[BRI_TEXT];

namespace {

// The airport lists' typed search, kept from frame to frame: the typing
// follows the list clicked last; each list keeps its own search text and
// field (0 name, 1 identifier).
int32_t typing_list = 0;
char    search_text[2][MNW_PATH_LEN];
int32_t search_flag[2];

// One line in "Error.out" for a record of the list that is left out.
void log_skip(const char* what, const char* path)
{
    xer << what << ' ' << path << '\n';
    xer.flush();
}

// The header of "apt.dat" names no record: read on to the first record
// number, then records until 99.
void scan_airports(const char* shown)
{
    apt_wrl_max = -1;
    rwy_wrl_max = -1;
    for (;;) {
        const int rec = intscan("apt.dat");
        if (rec == 99) break;
        if (rec == 1) {
            const int n = apt_wrl_max + 1;
            if (n % 400 == 0) MACIBM_showinit("Scanning airports.");
            if (n >= APT_WRL_DIM) MACIBM_alert(0, "Too many airports in apt.dat file!", "", "", "", 16);
            apt_wrl_max = n;
            float h = 0;
            fio_apt_line(&h, &apt_twr[n], &apt_bld[n], apt_id[n], apt_name[n], 1);
            apt_h[n] = h * con.fttomtrs;  // the tables hold metres
            apt_lo_ind[n] = rwy_wrl_max + 1;
            apt_hi_ind[n] = rwy_wrl_max;
            apt_twr_lat[n] = apt_twr_lon[n] = apt_twr_dy[n] = 0;
            apt_sta_lat[n] = apt_sta_lon[n] = apt_sta_psi[n] = 0;
        } else if (rec == 10) {
            float lat, lon, hdng, len, disp, blast, width;
            char num[RWY_NUM_LEN];
            int code;
            fio_rwy_line(&lat, &lon, num, &hdng, &len, &disp, &blast, &width, &code, 1);
            if (apt_wrl_max < 0) {
                log_skip("A runway record before the first airport record is left out:", shown);
                continue;
            }
            const int r = rwy_wrl_max + 1;
            if (r % 400 == 0) MACIBM_showinit("Scanning airports.");
            if (r >= RWY_WRL_DIM) MACIBM_alert(0, "Too many runways in apt.dat file!", "", "", "", 16);
            rwy_wrl_max = r;
            rwy_store(r, lat, lon, num, hdng, len, disp, blast, width, code);
            apt_hi_ind[apt_wrl_max] = r;
        } else if (rec == 14 || rec == 15) {
            float lat, lon, v;
            if (rec == 14) fio_tower_line(&lat, &lon, &v, 1);
            else fio_start_line(&lat, &lon, &v, 1);
            if (apt_wrl_max < 0) {
                log_skip(rec == 14 ? "A tower record before the first airport record is left out:"
                                   : "A ramp start record before the first airport record is left out:",
                         shown);
                continue;
            }
            const int a = apt_wrl_max;
            (rec == 14 ? apt_twr_lat : apt_sta_lat)[a] = lat;
            (rec == 14 ? apt_twr_lon : apt_sta_lon)[a] = lon;
            (rec == 14 ? apt_twr_dy : apt_sta_psi)[a] = v;
        } else {
            // a record this program does not know: the rest of its line
            rln("apt.dat");
            log_skip("A record of unknown kind in the airport list is left out:", shown);
        }
    }
}

// Reads a float field of the preference record at offset off (after the
// header); a non-finite value is not reported (def).
float pref_f32(const unsigned char* b, int off, float def)
{
    float v;
    std::memcpy(&v, b + off, 4);
    return std::isfinite(v) ? v : def;
}

int32_t pref_i32(const unsigned char* b, int off)
{
    int32_t v;
    std::memcpy(&v, b + off, 4);
    return v;
}

void pref_str(const unsigned char* b, int off, char* to, int dim)
{
    std::memcpy(to, b + off, size_t(dim));
    to[dim - 1] = 0;
}

}  // namespace

void bri_append(char* text, const char* add)
{
    size_t have = strnlen(text, BRI_TEXT - 1);
    const size_t room = size_t(BRI_TEXT - 1) - have;
    const size_t n = strnlen(add, room);
    std::memcpy(text + have, add, n);
    text[have + n] = 0;
}

void read_airports()
{
    char path[str_dim], shown[str_dim];
    C_plus_C(ear_path, "apt.dat", path);
    C_to_C(path, shown);
    if (!inf_open(path, 21, APT_NAV_VERSION, 1)) {
        MACIBM_alert(0, "I am unable to access a nav or airport data file!", "The path I am looking at is as follows:",
                     shown, "Make sure the file listed above is available in the path listed above!", 15);
        intscan("apt.dat");  // the scan fails: the fatal scanning alert
        MACIBM_alert(0, "File-scanning error!", "", "file:", "apt.dat", 16);
    }
    scan_airports(shown);
    inf_close();
}

int32_t read_sim_prefs(const char* path)
{
    set.dep = set.arr = 0;
    // items 6 to 30 of the simulator's general file, bytes 5 to 1149
    constexpr int need = 1145;
    static unsigned char b[need];
    char p[str_dim];
    C_to_C(path, p);
    const int32_t versions[1] = {PREFS_VERSION};
    if (!inf_open_versions(p, 20, versions, 1)) {
        // a missing file is a simulator not yet run; any other is named
        char why[200];
        if (inf_refusal(p, 1, versions, 1, why, int32_t(sizeof why)))
            prefs_log("This file is not in the program's format:", p, why);
        return 0;
    }
    const int32_t got = inf_read_bytes(b, need);
    inf_close();
    if (got < need) {
        prefs_log("This file is too short to be read:", p, "");
        return 0;
    }

    pref_str(b, 0, set.plane_name, BRI_TEXT);
    pref_str(b, 500, set.plane_path, BRI_TEXT);
    // a path inside the program folder must fit beside it
    if (set.plane_path[0] && set.plane_path[0] != '/' && std::strlen(app_path) + std::strlen(set.plane_path) >= str_dim) {
        prefs_bad_value(p, "plane_path");
        set.plane_path[0] = 0;
    }
    pref_str(b, 1000, set.apt_id_str, 5);
    const int o = -5;  // offsets below are the file's
    float z = pref_f32(b, 1022 + o, 0.0f);
    z = std::fmod(z, 86400.0f);
    if (z < 0) z += 86400.0f;
    wxr_z_time = pref_z_time = z;
    wxr_baro = pref_f32(b, 1038 + o, 0.0f);
    wxr_temp = pref_f32(b, 1042 + o, 0.0f);
    const float rain = pref_f32(b, 1046 + o, 0.0f);
    wxr_obs_den = int32_t(fltlim(interp(0.1f, 1.0f, 1.0f, 3.0f, rain, 1), -1e6f, 1e6f));
    wxr_vis = pref_f32(b, 1062 + o, 0.0f);
    for (int l = 0; l < 2; ++l) {
        wxr_cld_type[l] = pref_i32(b, 1066 + o + 4 * l);
        if (wxr_cld_type[l] < 0 || wxr_cld_type[l] > 4) wxr_cld_type[l] = 0;
        wxr_cld_tops[l] = pref_f32(b, 1074 + o + 4 * l, 0.0f);
        wxr_cld_base[l] = pref_f32(b, 1082 + o + 4 * l, 0.0f);
    }
    for (int l = 0; l < 3; ++l) {
        wxr_wnd_dir = pref_f32(b, 1102 + o + 4 * l, -1.0f);
        wxr_wnd_spd = pref_f32(b, 1114 + o + 4 * l, -1.0f);
        wxr_wnd_gus = pref_f32(b, 1138 + o + 4 * l, 0.0f);
    }

    for (int a = 0; a <= intmin2(apt_wrl_max, APT_WRL_DIM - 1); ++a)
        if (std::strncmp(apt_id[a], set.apt_id_str, 4) == 0) set.dep = set.arr = a;
    wxr_obs_vis = wxr_obs_den >= 2 ? 1 : -99;
    wxr_dewp = wxr_temp - 2.0f * wxr_vis / con.nmtomtrs;
    const float elev = apt_wrl_max >= 0 ? apt_h[set.dep] : 0.0f;
    for (float& base : wxr_cld_base) base -= elev;
    return 1;
}

void prep_plane()
{
    set.Vcruise = 0;
    char path[str_dim];
    const size_t n = strnlen(set.plane_path, BRI_TEXT - 1);
    set.plane_path[n] = 0;
    if (n == 0) {
        std::memset(&pln[0], 0, sizeof pln[0]);
        return;
    }
    if (set.plane_path[0] == '/') C_to_C(set.plane_path, path);
    else C_plus_C(app_path, set.plane_path, path);
    if (!read_acf_struct(0, path)) return;  // a cleared record: no aircraft
    float v = 0.75f * pln[0].Vno;
    switch (pln[0].en_type[0]) {
    case EN_TYPE_RECIP_CARB: case EN_TYPE_RECIP_INJECTED: v *= 1.1f; break;
    case EN_TYPE_TURBINE: v *= 1.5f; break;
    case EN_TYPE_JET: case EN_TYPE_FAN_JET: v *= 2.0f; break;
    default: break;
    }
    set.Vcruise = std::isfinite(v) ? v : 0.0f;
}

int32_t write_briefing()
{
    // in the working folder, named whole in an alert
    char path[str_dim];
    if (!plat_working_folder(path, sizeof path) || std::strlen(path) + 15 > sizeof path) path[0] = 0;
    std::strcat(path, "Meteoforge.txt");
    if (!ouf_open_raw(path)) {
        save_alert(path);
        return 0;
    }
    for (const char* p : {req, dep, enr, arr}) ouf << p << "\n\n";
    // a briefing not written whole leaves the old file, and says so
    if (ouf_close()) return 1;
    save_alert(path);
    return 0;
}

}  // namespace meteoforge

using namespace meteoforge;

void APPLICATION_update()
{
    OGL_framerect(66, 1.0f, 0.0f, 0.0f, 1024.0f, 768.0f);
    OGL_framerect(66, 1.0f, 26.0f, 36.0f, 1024.0f - 52.0f, 768.0f - 90.0f);
    OGL_framerect(66, 1.0f, 38.0f, 252.0f, 724.0f, 80.0f);
    OGL_framerect(66, 1.0f, 38.0f, 47.0f, 724.0f, 195.0f);

    const int32_t last = intmin2(apt_wrl_max, APT_WRL_DIM - 1);
    int32_t* which[2] = {&set.dep, &set.arr};
    const float xs[2] = {54.0f, 449.0f};
    for (int l = 0; l < 2; ++l) {
        // the list holding the typing searches in the key handler's buffer
        // (the keys of this frame are already in it) and keeps a copy; the
        // other list shows no field and does not follow the keys
        const bool held = typing_list == l;
        char* input = held ? g_cs_input : search_text[l];
        int32_t field = held ? search_flag[l] : -1;
        int32_t hit = BTN_name_list_search(xs[l], 524.0f, apt_name, which[l], 0, last, input, &field);
        if (field == 0 || field == 1) search_flag[l] = field;
        hit |= BTN_big_name_list(xs[l], 524.0f, apt_name, apt_id, which[l], 0, last, 0, input, &search_flag[l]);
        // what each search field looks for, under it at the column it searches
        OGL_string(0, xs[l] + 8.0f, 524.0f - 170.0f, mnw.text[2], 9999.0f, 103);
        OGL_string(0, xs[l] + 242.0f, 524.0f - 170.0f, mnw.text[3], 9999.0f, 103);
        if (held) C_to_C(g_cs_input, search_text[l]);
        // a click on a list gives it the typing, with its own search text
        if (hit && !held) {
            typing_list = l;
            C_to_C(search_text[l], g_cs_input);
        }
    }

    if (BTN_select_file(63.0f, 680.0f, set.plane_name, set.plane_path, 3,
                        "This is the plane you will take on this flight. It's performance is considered for "
                        "estimation of time enroute, which the meteoforge uses to give you your briefing below."))
        prep_plane();
    BTN_float(66, 485.0f, 680.0f, &set.alt, 5, 0, 0, mnw.text[0],
              "This is the altitude you have planned enroute. This is one of the pieces of information you give "
              "the controller when filing a flight plan or requesting a weather briefing in reality. It is used to "
              "correctly phrase your request for weather below.");
    if (BTN_bool_action(691.0f, 684.0f, 0, 1, mnw.text[1])) make_the_report();

    OGL_string(66, 48.0f, 315.0f, req, 640.0f, 104);
    OGL_string(66, 48.0f, 225.0f, dep, 640.0f, 104);
    OGL_string(66, 48.0f, 185.0f, enr, 640.0f, 104);
    OGL_string(66, 48.0f, 145.0f, arr, 640.0f, 104);
}

void APPLICATION_handlemenu(int32_t code)
{
    if (code == 0) MACIBM_alert(0, "", "", "", "", 14);
    if (code == 100) {
        MACIBM_alert(0, "I will now create a file called 'Meteoforge.txt' with this briefing in it.",
                     "You may print it for reference during your flight.", "This is common practice in real aviation.",
                     "", 15);
        // a briefing composed afresh for the flight as it stands now (the
        // route, aircraft or altitude may have changed since the one on
        // show was made), which the screen then shows too
        make_the_report();
        write_briefing();
    }
    if (code == 102) gdone = 1;
}

// Keys reach the widgets through the shell's key translation.
void APPLICATION_handlekey(int32_t, int32_t) {}

int WinMain()
{
    mnw_program = MNW_METEOFORGE;
    MACIBM_init();
    if (gdone) {
        // a quit answered during start-up (the language picker, an alert)
        MACIBM_finishup();
        return 0;
    }
    std::memset(&set, 0, sizeof set);
    read_airports();

    char metar[str_dim];
    C_plus_C(app_path, "metar.rwx", metar);
    FILE* f = plat_fopen(metar, "rb");
    const bool have_metar = f != nullptr;
    if (f) std::fclose(f);

    C_to_C("untitled.acf", set.plane_name);
    bool have_weather = have_metar;
    if (!have_metar) {
        have_weather = read_sim_prefs(gen_path) != 0;
        if (!(mnw.prd >= 0.001f)) mnw.prd = 0.001f;
        if (mnw.prd > 0.08f) mnw.prd = 0.08f;
    }
    if (!have_weather) {
        // the last line names the folder the weather file belongs in; the
        // file is named as it is looked for (the names are case-sensitive)
        char where[str_dim + 32];
        std::snprintf(where, sizeof where, "The program folder is %s", app_path);
        MACIBM_alert(0, "I could not find an Avimber prefs file or a metar.rwx weather file!",
                     "In other words, I have no weather to give you a briefing with!",
                     "Put a current real-weather file named metar.rwx in the program folder, or fly Avimber once "
                     "so that it saves its weather, then start me again.",
                     where, 16);
    }
    set.alt = 5000;
    prep_plane();
    MACIBM_main_loop();
    MACIBM_finishup();
    return 0;
}
