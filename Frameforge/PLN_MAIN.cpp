// Frameforge: the program's main routine and its state record.
#include "PLN_MAIN.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_BITMAP.h"
#include "KQ_DRPLANE.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "PLN_PROCS.h"
#include "platform.h"
#include "KQ_FILE.h"
#include "KQ_FILE_acf.h"
#include "KQ_STR_FUN.h"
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
    share_plane_path();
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

// ================================================================ start

namespace frameforge {

namespace {

// Every instrument face must load (as texture 350 + type, which also records
// its size) and every face must have a name of its own.
void check_instruments()
{
    for (int i = 0; i < INS_TYPE_DIM; ++i) {
        int dx = 0, dy = 0;
        if (!OGL_texbmp(BMP_MAKE_TEXTURE, 350 + i, BMP_KEY_LINEAR, ins_path[i], &dx, &dy))
            MACIBM_alert(0, "I could not find an instrument!", "I need this instrument:", ins_path[i], "", 16);
    }
    check_instrument_names(ins_path, INS_TYPE_DIM);
}

}  // namespace

void check_instrument_names(const char (*names)[INS_PATH_LEN], int count)
{
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (std::strncmp(names[i], names[j], INS_PATH_LEN) == 0)
                MACIBM_alert(0, "Instrument used multipe times!", names[i], "", "Intolerable!", 16);
}

namespace {

// A file (not a folder) at path.
bool file_there(const char* path) { return path[0] && plat_exists(path) && !plat_is_dir(path); }

}  // namespace

void start()
{
    std::memset(static_cast<void*>(&set), 0, sizeof set);
    prefs_record();
    OGL_texbmp_sizes(set.dx_use, set.dy_use, set.dx_tot, set.dy_tot, PLN_SET_TEXTURES);
    MACIBM_init();

    con.zoom_act = 1.0f;
    set.fuse_zoom = 1.0f;
    set.fuse_osx = set.fuse_osy = 0.0f;
    mnw.prd = 0.05f;
    pln[0].ac_type = 0;
    set.interface_x = 512.0f;
    set.interface_y = 384.0f;
    if (handle_prefs(0, 7, gen_path)) {
        flt[0].x = set.x;
        flt[0].y = set.y;
        flt[0].psi = set.psi;
        flt[0].phi = set.phi;
    }
    con.zoom_act = fltlim(con.zoom_act, 1.0f, 1000.0f);
    set.show_panel = 1;
    set.has_t_pln_fuse_top = set.has_t_pln_fuse_lft = set.has_t_pln_totl_any = 0;

    MACIBM_showinit("Will open plane.");
    // the files of the last run; one that is there but does not read is
    // named and forgotten, so that no save writes over it (the editor starts
    // untitled, a save asks for a name); a missing one leaves the name
    if (!read_acf_file() && file_there(set.plane_path[0])) {
        read_acf_failed();
        std::memset(set.plane_name[0], 0, sizeof set.plane_name[0]);
        std::memset(set.plane_path[0], 0, sizeof set.plane_path[0]);
    }
    if (set.weapn_name[0] && !read_write_wpn(0, ACF_WPN_DIM - 1, set.weapn_name, WPN_MODE_READ)) {
        char path[str_dim];
        if (wpn_file_path(set.weapn_name, path, sizeof path) && file_there(path)) {
            MACIBM_alert(0, "I could not open this weapon!", path, "It is left as it is.", "", 15);
            std::memset(set.weapn_name, 0, sizeof set.weapn_name);
        }
    }
    check_instruments();
}

}  // namespace frameforge

int WinMain()
{
    mnw_program = MNW_FRAMEFORGE;
    frameforge::start();
    MACIBM_main_loop();
    MACIBM_finishup();
    return 0;
}

// The panel screen shows the aircraft's own panel picture (its path less
// the extension, + "_panel"), else the stock picture of its cockpit kind.
void APPLICATION_screen_picture(int32_t nw)
{
    if (nw != 201) return;
    const pln_set_struct& s = frameforge::set;
    const size_t len = strnlen(s.plane_path[0], PLN_SET_TEXT);
    int dx = 0, dy = 0;
    if (len >= 5) {
        char name[PLN_SET_TEXT + 8];
        std::snprintf(name, sizeof name, "%.*s_panel", int(len - 4), s.plane_path[0]);
        if (OGL_texbmp_file(BMP_OWN_PANEL, 0, BMP_KEY_LINEAR, name, &dx, &dy)) return;
    }
    const int kind = pln[0].cockpit_type;
    if (kind >= 0 && kind < COCKPIT_TYPE_DIM) OGL_texbmp(BMP_STOCK_PANEL, 0, BMP_KEY_LINEAR, stock_panel_name[kind], &dx, &dy);
}

// ================================================================ commands

namespace {

float wrap_360(float a)
{
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

bool is_body_screen(int32_t w) { return w >= 220 && w <= 230; }

// Moves 411 to 414 (step 1) and 416 to 419 (step 0.1 of the coarse one).
void move_command(int32_t code)
{
    pln_set_struct& s = frameforge::set;
    const bool fine = code >= 416;
    const int dir = fine ? code - 416 : code - 411;  // 0 left, 1 right, 2 up, 3 down
    if (mnw.top_win == 201) {
        if (fine || s.ins_sel < 0 || s.ins_sel >= ACF_INS_DIM) return;
        acft_struct& a = pln[0];
        float& x = a.ins_x[s.ins_sel];
        float& y = a.ins_y[s.ins_sel];
        // the panel editor drops a slot whose centre leaves the panel's
        // inner edge, so a move stops there
        if (dir == 0) x = fltlim(x - 1.0f, 1.0f, 1023.0f);
        if (dir == 1) x = fltlim(x + 1.0f, 1.0f, 1023.0f);
        if (dir == 2) y = fltlim(y + 1.0f, 1.0f, 749.0f);
        if (dir == 3) y = fltlim(y - 1.0f, 1.0f, 749.0f);
        return;
    }
    if (is_body_screen(mnw.top_win)) {
        const float step = fine ? 1.0f : 10.0f;
        if (dir == 0) s.fuse_osx -= step;
        if (dir == 1) s.fuse_osx += step;
        if (dir == 2) s.fuse_osy += step;
        if (dir == 3) s.fuse_osy -= step;
        return;
    }
    const float step = flt[0].z * (fine ? 0.0005f : 0.005f);
    if (dir == 0) flt[0].x += step;
    if (dir == 1) flt[0].x -= step;
    if (dir == 2) flt[0].y -= step;
    if (dir == 3) flt[0].y += step;
}

void zoom_command(float k)
{
    if (mnw.top_win == 0) {
        con.zoom_act *= k;
        return;
    }
    pln_set_struct& s = frameforge::set;
    s.fuse_zoom = fltlim(s.fuse_zoom * k, 1.0f, 100.0f);
}

void smooth_command(int32_t code)
{
    const int mode = code >= 506 ? 1 : 0;
    switch (mode ? code - 6 : code) {
    case 500: smoothit_main(36, mode, 0); break;
    case 501:
        for (int q = 37; q <= 44; ++q) smoothit_main(q, mode, 0);
        break;
    case 502: smoothit_main(45, mode, 0); break;
    case 503: smoothit_main(47, mode, 0); break;
    case 504: smoothit_main(ACF_WPN_BODY_PART + ACF_WPN_DIM - 1, mode, 1); break;
    default: return;
    }
    frameforge::set.acf_mod = 1;
}

void view(float the, float psi, float phi)
{
    flt[0].the = the;
    flt[0].psi = psi;
    flt[0].phi = phi;
}

bool in(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

void APPLICATION_handlemenu(int32_t code)
{
    pln_set_struct& s = frameforge::set;
    auto ask = [] { return check_acf_save() && check_wpn_save(); };
    if (code == 105) {
        if (!ask()) return;
        s.x = flt[0].x;
        s.y = flt[0].y;
        s.psi = flt[0].psi;
        s.phi = flt[0].phi;
        handle_prefs(0, 8, gen_path);
        gdone = 1;
        return;
    }
    if (in(code, 200, 237) || in(code, 300, 306) || in(code, 600, 603) || in(code, 700, 723)) {
        MACIBM_startwind(code, "from APPLICATION_handlemenu");
    } else if (in(code, 411, 414) || in(code, 416, 419)) {
        move_command(code);
    } else if (in(code, 500, 504) || in(code, 506, 510)) {
        smooth_command(code);
    } else {
        switch (code) {
        case 0: MACIBM_alert(mnw.top_win, "", "", "", "", 14); break;
        case 100:
            if (ask()) setup_base_acf();
            break;
        case 101:
            if (ask()) {
                // an unreadable choice leaves the aircraft under edit with its own file
                char name[PLN_SET_TEXT], path[PLN_SET_TEXT];
                std::memcpy(name, s.plane_name[0], sizeof name);
                std::memcpy(path, s.plane_path[0], sizeof path);
                if (MACIBM_opensave(998, 3, s.plane_name[0], s.plane_path[0]) && !read_acf_file()) {
                    read_acf_failed();
                    std::memcpy(s.plane_name[0], name, sizeof name);
                    std::memcpy(s.plane_path[0], path, sizeof path);
                }
            }
            break;
        case 102: s.acf_mod = !write_acf(0); break;
        case 103: s.acf_mod = !write_acf(1); break;
        case 400: view(0.0f, 270.0f, -90.0f); break;
        case 401: view(0.0f, 270.0f, 90.0f); break;
        case 402: view(0.0f, 270.0f, 0.0f); break;
        case 403: view(0.0f, 180.0f, 0.0f); break;
        case 404: view(0.0f, 0.0f, 0.0f); break;
        case 406: flt[0].psi = wrap_360(flt[0].psi + 10.0f); break;
        case 407: flt[0].psi = wrap_360(flt[0].psi - 10.0f); break;
        case 408: flt[0].phi = wrap_360(flt[0].phi + 10.0f); break;
        case 409: flt[0].phi = wrap_360(flt[0].phi - 10.0f); break;
        case 421: zoom_command(1.05f); break;
        case 422: zoom_command(1.0f / 1.05f); break;
        case 424: zoom_command(1.005f); break;
        case 425: zoom_command(1.0f / 1.005f); break;
        case 427:
        case 428:
            s.rotate_code = code;
            s.rotate = 0.0f;
            s.rotate_max = code == 427 ? 405.0f : 765.0f;
            break;
        case 512: s.move_cons = !s.move_cons; break;
        case 513: s.draw_wire = !s.draw_wire; break;
        case 514: s.lite_tex = !s.lite_tex; break;
        case 516:
            load_plane_geo(1, 0, 0, 0);
            s.draw_wire = 0;
            break;
        case 517:
            MACIBM_alert(mnw.top_win,
                         "I shall now create a bitmap in the same folder as this airplane which will contain outlines "
                         "of the various parts of this airplane.",
                         "You can use these outlines as a nice starting point for the paint job for your airplane. "
                         "Edit this bitmap in any graphics program!",
                         "The name of the bitmap will be 'aircraft_name_paint.bmp', which Avimber will use for the "
                         "paint scheme for the airplane.",
                         "Just remember, if you change the aircraft geometry, then you will need to change your "
                         "textures to fit the new shape of the plane!",
                         15);
            load_plane_geo(0, 1, 0, 0);
            break;
        case 518:
            MACIBM_alert(mnw.top_win, "I shall now touch up the aircraft textures for this aircraft.",
                         "I will put the control-surface lines on your existing textures at the perfect places!",
                         "I will trim the edges of your current airplane textures perfectly, too.",
                         "Re-do this whenever you change your aircraft geometry or control-surface locations or sizes!",
                         15);
            load_plane_geo(0, 0, 1, 0);
            break;
        case 520:
            // the batch takes the editor's record: the aircraft under edit
            // is saved first if the user wants, as before New or Open
            if (!ask()) break;
            MACIBM_alert(mnw.top_win,
                         "OK I shall now look for a directory called 'Old Aircraft' in the same directory as this "
                         "program.",
                         "I shall open and then resave every single plane in that folder or any folders within that "
                         "folder, saving it in the latest file format.",
                         "This is not a complete update: the panels of aircraft older than version 640 should be redone "
                         "with the new instruments.",
                         "You will also need to update to the new aircraft TEXTURE FORMAT if these planes are older "
                         "than version 640, as shown by the sample planes and 'resources/paint reference.bmp'.",
                         15);
            batch_update();
            break;
        default: break;
        }
    }
    update_plane_specs();
    load_plane_geo(0, 0, 0, 0);
}

void APPLICATION_handlekey(int32_t kind, int32_t key)
{
    if (kind == 1) {
        switch (key) {
        case 0x7E00: APPLICATION_handlemenu(413); break;
        case 0x7B00: APPLICATION_handlemenu(411); break;
        case 0x7D00: APPLICATION_handlemenu(414); break;
        case 0x7C00: APPLICATION_handlemenu(412); break;
        case 50000: APPLICATION_handlemenu(418); break;
        case 50001: APPLICATION_handlemenu(416); break;
        case 50002: APPLICATION_handlemenu(419); break;
        case 50003: APPLICATION_handlemenu(417); break;
        default: break;
        }
        return;
    }
    if (kind != 0) return;
    switch (key) {
    case '=': APPLICATION_handlemenu(421); return;
    case '-': APPLICATION_handlemenu(422); return;
    case '+': APPLICATION_handlemenu(424); return;
    case '_': APPLICATION_handlemenu(425); return;
    default: break;
    }
    if (mnw.top_win != 0) return;
    switch (key) {
    case ' ': APPLICATION_handlemenu(513); break;
    case 'a': case 'A': APPLICATION_handlemenu(406); break;
    case 'd': case 'D': APPLICATION_handlemenu(407); break;
    case 'w': case 'W': APPLICATION_handlemenu(408); break;
    case 's': case 'S': APPLICATION_handlemenu(409); break;
    case 'r': case 'R': APPLICATION_handlemenu(516); break;
    default: break;
    }
}

void function_key(int32_t ch)
{
    // F1 .. F5 ('2' .. '6') and F6 .. F10 ('7' .. ';'): the two smoothing modes
    if (ch >= 0x32 && ch <= 0x36) APPLICATION_handlemenu(500 + (ch - 0x32));
    if (ch >= 0x37 && ch <= 0x3B) APPLICATION_handlemenu(506 + (ch - 0x37));
}

// ================================================================ save questions

int check_acf_save()
{
    pln_set_struct& s = frameforge::set;
    if (!s.acf_mod) return 1;
    switch (MACIBM_nuke_alert(s.plane_name[0], 1)) {
    case 1:
        // saved, the aircraft has no unsaved changes left
        if (!write_acf(0)) return 0;
        s.acf_mod = 0;
        return 1;
    case 2: return 1;
    default: return 0;
    }
}

int check_wpn_save()
{
    pln_set_struct& s = frameforge::set;
    if (!s.wpn_mod) return 1;
    switch (MACIBM_nuke_alert(s.weapn_name, 1)) {
    case 1: return read_write_wpn(0, ACF_WPN_DIM - 1, s.weapn_name, WPN_MODE_WRITE) ? 1 : 0;
    case 2: return 1;
    default: return 0;
    }
}

// ================================================================ batch re-save

namespace {

constexpr int k_batch_depth = 32;  // folders below "Old Aircraft" followed at most

void batch_log(const char* line, const char* path)
{
    MACIBM_open_streams();
    xer << line << "\n" << path << "\n";
    xer.flush();
}

constexpr int k_batch_frames = 150;       // frames shown for each aircraft
constexpr int k_batch_derive_max = 1000;  // derivation steps taken at most

// The batch under way: how many aircraft files it found, how many it has
// come to, the one it is at, and those it left as they were (their names
// joined, as many as the end's alert shows, and how many in all).
struct batch_run {
    bool running = false;
    int total = 0, at = 0, left = 0;
    char name[FILE_DIR_NAME_LEN] = "";
    char left_names[400] = "";
};
batch_run g_batch;

// One more aircraft left as it was: its name joins the list while the list
// has room, and the count goes on.
void batch_left(const char* name)
{
    ++g_batch.left;
    const size_t have = std::strlen(g_batch.left_names), more = std::strlen(name) + 2;
    if (have + more < sizeof g_batch.left_names)
        std::snprintf(g_batch.left_names + have, sizeof g_batch.left_names - have, "%s%s", have ? ", " : "", name);
}

// What the editor's screens derive in each frame they draw, derived here
// step by step until the aircraft stands still (a step changes nothing):
// the batch's frames may keep the picture on show, and a frame at rest
// derives nothing. A design at rest takes no more steps, however many frames
// have derived it before. Still means the bytes the file will hold are the
// same after a step as before it: the record is the file's image, copied
// byte for byte (an assignment need not copy the bytes between fields).
// False when the design still moved after the last step.
bool batch_derive()
{
    static acft_struct before;
    bool still = false;
    for (int k = 0; k < k_batch_derive_max && !still; ++k) {
        std::memcpy(static_cast<void*>(&before), static_cast<const void*>(&pln[0]), sizeof before);
        update_plane_specs();
        still = std::memcmp(static_cast<const void*>(&before), static_cast<const void*>(&pln[0]), sizeof before) == 0;
    }
    load_plane_geo(0, 0, 0, 0);
    return still;
}

// Re-saves one aircraft file in place.
void batch_one(const char* path, const char* name)
{
    pln_set_struct& s = frameforge::set;
    ++g_batch.at;
    std::snprintf(g_batch.name, sizeof g_batch.name, "%s", name);
    // the count on show changes
    MACIBM_picture_changes_at(0.0f);
    std::snprintf(s.plane_path[0], PLN_SET_TEXT, "%s", path);
    std::snprintf(s.plane_name[0], PLN_SET_TEXT, "%s", name);
    if (!read_acf_file()) {
        batch_log("I could not open this airplane, so I am leaving it as it is:", path);
        batch_left(name);
        return;
    }
    acft_struct& a = pln[0];
    for (int p = ACF_GEAR_FIRST; p < ACF_PART_DIM; ++p) a.gearstatdef[p] = 0.0f;
    for (int f = 0; f < k_batch_frames && !gdone; ++f) MACIBM_event_proc();
    if (!batch_derive()) {
        char line[120];
        std::snprintf(line, sizeof line, "This airplane did not settle within %d steps, so I am saving it as it stands:",
                      k_batch_derive_max);
        batch_log(line, path);
    }
    for (int k = 0; k < ACF_INS_DIM; ++k) {
        const int t = a.ins_type[k];
        if (t < 0 || t >= ACF_INS_TYPE_DIM) continue;
        a.ins_delx[k] = s.dx_use[t + 350];
        a.ins_dely[k] = s.dy_use[t + 350];
    }
    if (!write_acf(0)) {
        batch_log("I could not save this airplane:", path);
        batch_left(name);
    }
}

// Walks the folder: re-saves each aircraft file, or only counts them (into
// g_batch.total) when count_only.
void handle_level_at(const char* folder, int depth, bool count_only)
{
    char here[FILE_DIR_PATH_LEN];
    std::snprintf(here, sizeof here, "%s", folder);
    auto list = [&here] {
        std::snprintf(wrk_path, sizeof wrk_path, "%s", here);
        return GetDirItems(3);
    };
    const int n = list();
    for (int i = 0; i < n && !gdone; ++i) {
        // a deeper level overwrites the shared listing
        if (list() <= i) break;
        char path[FILE_DIR_PATH_LEN], name[FILE_DIR_NAME_LEN];
        std::memcpy(path, g_path[i], sizeof path);
        std::memcpy(name, g_file[i], sizeof name);
        path[sizeof path - 1] = name[sizeof name - 1] = 0;
        if (plat_is_link(path)) {
            if (!count_only) batch_log("I do not follow linked files or folders:", path);
            continue;
        }
        if (g_is_folder[i]) {
            if (depth < k_batch_depth)
                handle_level_at(path, depth + 1, count_only);
            else if (!count_only)
                batch_log("Too many folders deep, so I am not going into:", path);
            continue;
        }
        if (count_only) ++g_batch.total;
        else batch_one(path, name);
    }
}

// The aircraft under edit while the batch has the editor's record: held
// aside whole, with its weapons, its file and whether it has unsaved changes.
struct held_design {
    acft_struct plane;
    wepn_struct weapons[ACF_WPN_DIM];
    char name[PLN_SET_TEXT], path[PLN_SET_TEXT];
    int32_t acf_mod, wpn_mod;
};
held_design g_held;

void hold_design()
{
    const pln_set_struct& s = frameforge::set;
    g_held.plane = pln[0];
    std::memcpy(static_cast<void*>(g_held.weapons), wpn[0], sizeof g_held.weapons);
    std::memcpy(g_held.name, s.plane_name[0], sizeof g_held.name);
    std::memcpy(g_held.path, s.plane_path[0], sizeof g_held.path);
    g_held.acf_mod = s.acf_mod;
    g_held.wpn_mod = s.wpn_mod;
}

void restore_design()
{
    pln_set_struct& s = frameforge::set;
    pln[0] = g_held.plane;
    std::memcpy(static_cast<void*>(wpn[0]), g_held.weapons, sizeof g_held.weapons);
    std::memcpy(s.plane_name[0], g_held.name, sizeof g_held.name);
    std::memcpy(s.plane_path[0], g_held.path, sizeof g_held.path);
    s.acf_mod = g_held.acf_mod;
    s.wpn_mod = g_held.wpn_mod;
    share_plane_path();
    // its paint and panel again
    load_plane_geo(1, 0, 0, 0);
}

// The end of the batch: how many it re-saved, and those it left as they
// were by name.
void batch_report()
{
    char first[str_dim], names[str_dim];
    const int saved = g_batch.total - g_batch.left;
    if (g_batch.total == 0) {
        MACIBM_alert(mnw.top_win, "I found no airplanes to re-save in the 'Old Aircraft' directory.", "", "", "", 15);
        return;
    }
    std::snprintf(first, sizeof first, "I have re-saved %d of the %d airplanes in 'Old Aircraft'.", saved,
                  g_batch.total);
    if (g_batch.left == 0) {
        MACIBM_alert(mnw.top_win, first, "", "", "", 15);
        return;
    }
    const int named = [] {
        int n = g_batch.left_names[0] ? 1 : 0;
        for (const char* c = g_batch.left_names; *c; ++c) n += (c[0] == ',' && c[1] == ' ') ? 1 : 0;
        return n;
    }();
    if (named < g_batch.left)
        std::snprintf(names, sizeof names, "%s and %d more.", g_batch.left_names, g_batch.left - named);
    else
        std::snprintf(names, sizeof names, "%s.", g_batch.left_names);
    MACIBM_alert(mnw.top_win, first, "I could not open or save these, so I left them as they were:", names,
                 "Error.out names each of them with its path.", 15);
}

}  // namespace

void handle_level(const char* folder) { handle_level_at(folder, 0, false); }

bool batch_progress(char* out, size_t n)
{
    if (!g_batch.running || !out || n == 0) return false;
    std::snprintf(out, n, "Re-saving %d of %d: %s", g_batch.at, g_batch.total, g_batch.name);
    return true;
}

// The editor's work that must keep frames coming at rest: the batch re-save
// runs its own frames (each aircraft's, with the count on show), which take
// no wait at rest while it runs.
void APPLICATION_rest_jobs()
{
    if (g_batch.running) MACIBM_frame_job_at(0.0f);
}

void batch_update()
{
    char folder[FILE_DIR_PATH_LEN];
    C_plus_C(app_path, "Old Aircraft:", folder);
    if (!plat_is_dir(folder)) {
        MACIBM_alert(mnw.top_win, "I could not find a directory called 'Old Aircraft' in the same directory as this program,",
                     "so there was nothing to re-save.",
                     "Make that directory, put the aircraft to re-save in it (in folders of their own if you like),",
                     "and choose this again.", 15);
        return;
    }
    g_batch = batch_run{};
    handle_level_at(folder, 0, true);
    hold_design();
    g_batch.running = true;
    handle_level(folder);
    g_batch.running = false;
    restore_design();
    MACIBM_picture_changes_at(0.0f);
    if (!gdone) batch_report();
}
