// Terraforge: the program's main routine, its state record and preference
// file, the editing screen and the rendering options screen, the commands
// and keys, the custom-scenery rule and the jump to a picked item's square.
#include "WRL_MAIN.h"

#include <GL/gl.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "KQ_BITMAP.h"
#include "KQ_BTN.h"
#include "KQ_FILE.h"
#include "KQ_GRAPH.h"
#include "KQ_MAP_PLOT.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_MAP.h"
#include "WRL_PROCS.h"
#include "platform.h"

namespace terraforge {
// Shared by the panels, commands and keys. The texture size tables from dx_use on are filled
// through OGL_texbmp_sizes and outlive a reset of the rest.
wrl_set_struct set;
float   planelat[WRL_I_DIM][WRL_J_DIM];
float   planelon[WRL_I_DIM][WRL_J_DIM];
int32_t i_in[WRL_I_DIM][WRL_J_DIM];
int32_t j_in[WRL_I_DIM][WRL_J_DIM];
int32_t tex_polys[WRL_I_DIM][WRL_J_DIM];
// The item name last seen by move_to_right_file, which compares it with the current one to decide
// on a jump.
char    o_name[WRL_O_NAME_LEN];

namespace {

// The preference file's record after its header, in file order.
struct wrl_prefs_record {
    // The order of these fields is the file's layout. A field added or moved here must be moved in
    // prefs_stage too, and a change of size breaks the assertion below.
    int32_t planet;
    float   prd;
    int32_t edit_mode;
    float   map_lat_file;
    float   map_lon_file;
    int32_t units;
    int32_t show_apt_nav;
    int32_t polynum;
    int32_t texname;
    int32_t map_mode;
    int32_t map_tex_app;
    int32_t apt_index;
    int32_t tres;
};
// Thirteen fields of four bytes each, with no padding between them.
static_assert(sizeof(wrl_prefs_record) == 52, "5 header bytes and 52 make the 57-byte file");

// The buffer between file and state: prefs_stage fills it from the state, and check_prefs copies
// accepted values back.
wrl_prefs_record g_prefs;
constexpr int32_t k_prefs_version = 64;

bool is_edit_mode(int32_t m) { return m == 200 || m == 201 || m == 202 || m == 204 || m == 205; }
// A NaN fails the comparisons and is refused, as is a fraction such as -118.5.
bool whole_in(float v, float lo, float hi) { return v >= lo && v <= hi && v == std::floor(v); }

// A record read from the file goes into the state field by field; a bad
// value leaves the field's start value, named in "Error.out".
void check_prefs(void* record, const void* before, const char* path)
{
    (void)before;
    const wrl_prefs_record& r = *static_cast<const wrl_prefs_record*>(record);
    // Each field is judged on its own, so one bad value is reported and the others are still
    // taken.
    auto take = [&](bool ok, const char* field, auto apply) {
        if (ok) apply();
        else prefs_bad_value(path, field);
    };
    take(r.planet == 0 || r.planet == 1, "planet", [&] { mnw.planet = r.planet; });
    take(std::isfinite(r.prd), "prd", [&] { mnw.prd = r.prd; });
    take(is_edit_mode(r.edit_mode), "edit_mode", [&] { set.edit_mode = r.edit_mode; });
    // the corner is taken as a pair
    take(whole_in(r.map_lat_file, -90, 89) && whole_in(r.map_lon_file, -180, 179), "map_lat_file, map_lon_file", [&] {
        set.map_lat_file = r.map_lat_file;
        set.map_lon_file = r.map_lon_file;
    });
    take(r.units == 425 || r.units == 426, "units", [&] { set.units = r.units; });
    take(r.show_apt_nav == 0 || r.show_apt_nav == 1, "show_apt_nav", [&] { set.show_apt_nav = r.show_apt_nav; });
    take(r.polynum == 0 || r.polynum == 1, "polynum", [&] { set.polynum = r.polynum; });
    take(r.texname == 0 || r.texname == 1, "texname", [&] { set.texname = r.texname; });
    take(r.map_mode >= 0 && r.map_mode <= 6, "map_mode", [&] { set.map_mode = r.map_mode; });
    // Rows -97 to -1 are the built-in land uses, and rows from 0 up are the custom textures.
    take(r.map_tex_app >= -97 && r.map_tex_app <= 499, "map_tex_app", [&] { set.map_tex_app = r.map_tex_app; });
    // The table's last slot is left out, as in handle_apt, which also limits the index to the
    // airports actually loaded.
    take(r.apt_index >= 0 && r.apt_index < APT_WRL_DIM - 1, "apt_index", [&] { set.apt_index = r.apt_index; });
    take(r.tres >= 0 && r.tres <= 4, "tres", [&] { mnw.tres = r.tres; });
}

}  // namespace

// The clearing stops at dx_use, so the texture tables must stay at the end of the struct. Fields
// not assigned below start at zero, and start() reads the preferences over these values
// afterwards.
void set_start_values()
{
    // the picture sizes of the textures already loaded stay as recorded
    std::memset(static_cast<void*>(&set), 0, offsetof(wrl_set_struct, dx_use));
    set.edit_mode = 200;
    set.map_mode = 1;
    set.vec_mode = 7;
    set.obj_mode = 0;
    set.map_lat_file = 33.0f;
    set.map_lon_file = -119.0f;
    // The middle node of planet 0's grid, matching the planet set at the end.
    set.map_i_elev = file_imax[0] / 2;
    set.map_j_elev = file_jmax[0] / 2;
    set.units = 425;
    set.show_apt_nav = 1;
    set.drawtex = 1;
    set.polynum = 1;
    set.texname = 1;
    set.tex_list_os = -97;
    set.map_tex_app = 0;
    mnw.map_zoom = 1.0f;
    mnw.planet = 0;
}

void set_one_square_region()
{
    for (int32_t p = 0; p < PLANET_DIM; ++p) {
        lon_secs[p] = lat_secs[p] = 1;
        lon_secs_os[p] = lat_secs_os[p] = 0.5f;
        lon_buff[p] = lat_buff[p] = 0.0f;
        // The region's grid equals one file's grid, in keeping with the single section each way
        // set above.
        regn_imax[p] = file_imax[p];
        regn_jmax[p] = file_jmax[p];
    }
}

// Returns 1 for a ticked item, 0 for an unticked one and -1 for a command that carries no tick.
// start() hands it to the shell as mnw_menu_check.
int32_t menu_check(int32_t code)
{
    if (code == 200 || code == 201 || code == 202 || code == 204 || code == 205) return set.edit_mode == code ? 1 : 0;
    if (code == 207) return mnw.planet == 0 ? 1 : 0;
    if (code == 208) return mnw.planet == 1 ? 1 : 0;
    if (code == 416) return set.drawtex ? 1 : 0;
    if (code == 417) return set.polynum ? 1 : 0;
    if (code == 418) return set.texname ? 1 : 0;
    if (code == 425 || code == 426) return set.units == code ? 1 : 0;
    return -1;
}

// Registers the buffer, its size, the version and the checker; start() does this before the first
// wrl_prefs call.
void prefs_record() { handle_prefs_record(&g_prefs, int32_t(sizeof g_prefs), k_prefs_version, check_prefs, 0); }

void prefs_stage()
{
    // The values are matched to the fields by position. Two whole-number fields in the wrong order
    // would still compile and would be stored under each other's place.
    g_prefs = {mnw.planet,       mnw.prd,     set.edit_mode, set.map_lat_file, set.map_lon_file,
               set.units,        set.show_apt_nav, set.polynum, set.texname, set.map_mode,
               set.map_tex_app,  set.apt_index, mnw.tres};
}

}  // namespace terraforge

using terraforge::set;

namespace {

// The preference file, read (kind 7) or written (8): the record is staged
// from the state first.
int32_t wrl_prefs(int32_t kind)
{
    // Staging comes before a read as well, so the buffer holds the current state when the file's
    // bytes arrive.
    terraforge::prefs_stage();
    return handle_prefs(0, kind, gen_path);
}

// ------------------------------------------------------------ the screens

const char* const k_help_tres =
    "The changes will take a few moments to apply while all the textures are read in again at the new resolution.";

void update_options_screen()
{
    BTN_frame2(1, 0, 0, mnw.win_dx, mnw.win_dy, mnw.wind_name);
    BTN_frame2(2, 26, 36, mnw.win_dx - 52.0f, mnw.win_dy - 89.0f, "");
    BTN_frame2(5, 38, 148, mnw.win_dx - 75.0f, 50, "");
    BTN_textlist(159, 225, &mnw.tres, mnw.text[72], mnw.text[66], k_help_tres);

    OGL_string(0, 50, 155, "VRAM required at current settings :       meg", 9999, 103);
    // Drawn into the gap left in the label: at 6 units a character, x 266 is column 36, just after
    // the colon and a space.
    OGL_number(0, 266, 155, return_vram(), 5, 2, 0, 103);

    // glGetString returns null when it fails, for instance with no current context; an empty text
    // then keeps the formatting below valid.
    auto gl_text = [](GLenum what) {
        const GLubyte* s = glGetString(what);
        return s ? reinterpret_cast<const char*>(s) : "";
    };
    OGL_string(0, 50, 185, "Open-GL Vendor:", 9999, 103);
    OGL_string(0, 50, 175, "Open-GL Renderer:", 9999, 103);
    OGL_string(0, 200, 185, gl_text(GL_VENDOR), 9999, 103);
    // the renderer and its version on one line, cut at the frame's edge
    char renderer[str_dim];
    std::snprintf(renderer, sizeof renderer, "%s %s", gl_text(GL_RENDERER), gl_text(GL_VERSION));
    // At 6 units a character, a window 1024 wide leaves 774 units, or 129 characters. The limits
    // keep the index inside the buffer, and for a shorter text the cut falls behind its end and
    // changes nothing.
    const int fits = intlim(int((mnw.win_dx - 50.0f - 200.0f) / 6.0f), 1, str_dim - 1);
    renderer[fits] = 0;
    OGL_string(0, 200, 175, renderer, 9999, 103);
    BTN_boolean(64, 100, &set.show_apt_nav, mnw.text[67],
                "You might turn this off to unclutter and work on your terrain only.");
}

// One coordinate of the cursor: degrees, minutes, seconds and decimal.
void draw_dms(float value, float y)
{
    const float x = mnw.map_bound_x1;
    // whole seconds first, so that a rounded 60 carries into the minutes
    // and the degrees; each part carries the value's sign
    const float sign = value < 0.0f ? -1.0f : 1.0f;
    // 33.99999 degrees is 122399.96 seconds, rounded to 122400, and shows as 34 0 0 instead of 33
    // 59 60. For -118.5125 the total is 426645, which gives -118 -30 -45.
    const double total = std::round(std::fabs(double(value)) * 3600.0);
    const float deg = sign * float(std::floor(total / 3600.0));
    const float min = sign * float(std::fmod(std::floor(total / 60.0), 60.0));
    const float sec = sign * float(std::fmod(total, 60.0));
    OGL_number(0, x + 45, y, deg, 3, 0, 1, 103);
    OGL_number(0, x + 75, y, min, 2, 0, 1, 103);
    OGL_number(0, x + 99, y, sec, 2, 0, 1, 103);
    OGL_number(0, x + 135, y, value, 8, 5, 1, 103);
}

void update_corner_fields(float o)
{
    // The fields edit copies, so the corner in the state changes only once the save question has
    // been passed.
    float lat = float(intround(set.map_lat_file));
    float lon = float(intround(set.map_lon_file));
    // The corner is the square's south-west one, so 89 is the last latitude whose square still
    // ends at the pole; 179 does the same for longitude.
    BTN_float_range(0, 80, 679 + o, &lat, 2, 0, -90, 89, mnw.text[70],
                    "This is the latitude  of the lower-left (south-west) corner of the env file currently displayed.");
    BTN_float_range(0, 70, 629 + o, &lon, 3, 0, -180, 179, mnw.text[71],
                    "This is the longitude of the lower-left (south-west) corner of the env file currently displayed.");
    const int32_t ilat = intround(lat), ilon = intround(lon);
    // The comparison stands before handle_save so that the question comes up only for a real
    // change. After a cancel the next pass shows the old corner again.
    if ((ilat != intround(set.map_lat_file) || ilon != intround(set.map_lon_file)) &&
        handle_save(200, set.map_dirty, 1)) {
        set.tex_list_os = -97;
        set.map_lat_file = float(ilat);
        set.map_lon_file = float(ilon);
        // The new corner must be in place before the terrain is read.
        read_terrain(1);
    }
}

void update_pan_control(float o)
{
    // Values that mean no input: the direction test below needs more than 0, and a ratio of 1 lies
    // between both zoom limits.
    float dir = -999.0f, ratio = 1.0f;
    BTN_translate(205, 671 + o, &dir, &ratio);
    if (ratio > 1.1f) APPLICATION_handlemenu(410);
    if (ratio < 0.9f) APPLICATION_handlemenu(411);
    if (dir > 0.0f) {
        // The pan slows as the map is enlarged: 0.1 degree at zoom 1, 0.005 at zoom 20. Below zoom
        // 1 the step stays at 0.1.
        const float step = 0.1f / fltmax2(mnw.map_zoom, 1.0f);
        // The direction is clockwise from north, so 90 moves the offset east by the whole step and
        // north by nothing.
        mnw.map_os_x += float(std::sin(dir * kq_degtorad)) * step;
        mnw.map_os_z += float(std::cos(dir * kq_degtorad)) * step;
    }
}

void draw_overlay()
{
    const float x1 = mnw.map_bound_x1, y1 = mnw.map_bound_y1, x2 = mnw.map_bound_x2, y2 = mnw.map_bound_y2;
    const float dxu = set.dx_use[343], dyu = set.dy_use[343];
    // The picture may fill only part of its texture: 600 used of 1024 ends at 0.586. A total of
    // zero gives 1 and avoids the division.
    const float s2 = set.dx_tot[343] > 0 ? dxu / set.dx_tot[343] : 1.0f;
    const float t2 = set.dy_tot[343] > 0 ? dyu / set.dy_tot[343] : 1.0f;
    float px1, py1, px2, py2;
    // The airport panel shows the picture at the full height of the map box in its own
    // proportions: 800 by 600 in a box 444 high becomes 592 wide. The other modes pin it to the
    // corners of the current square, so it pans and zooms with the map.
    if (set.edit_mode == 204) {
        px1 = x1;
        py1 = y1;
        py2 = y2;
        px2 = x1 + (dyu > 0 ? (y2 - y1) * dxu / dyu : 0.0f);
    } else {
        px1 = terraforge::ret_x(set.map_lon_file, set.map_lat_file);
        py1 = terraforge::ret_y(set.map_lat_file);
        px2 = terraforge::ret_x(set.map_lon_file + 1.0f, set.map_lat_file + 1.0f);
        py2 = terraforge::ret_y(set.map_lat_file + 1.0f);
    }
    // A zoomed square reaches far beyond the map box, so drawing is clipped to the box. The clip
    // must be ended afterwards, or it would cut what is drawn next.
    OGL_scissors(x1, y1, x2 - x1, y2 - y1);
    OGL_2dquad(343, 61, 0.5f, px1, py1, 0.0f, 0.0f, px1, py2, 0.0f, t2, px2, py2, s2, t2, px2, py1, s2, 0.0f, 1, 6, 8);
    OGL_scissors_end();
}

void update_edit_screen()
{
    BTN_frame2(0, 0, 0, mnw.win_dx, mnw.win_dy, mnw.wind_name);
    BTN_frame2(2, 26, 36, mnw.win_dx - 52.0f, mnw.win_dy - 90.0f, "");
    BTN_frame2(5, mnw.map_bound_x1 - 5.0f, mnw.map_bound_y1 - 5.0f, mnw.map_bound_x2 - mnw.map_bound_x1 + 10.0f,
               mnw.map_bound_y2 - mnw.map_bound_y1 + 10.0f, "");

    // the two buttons side by side leftwards from where the load button
    // ends, each as wide as its label
    float edge = 917.0f;
    // The load button takes its place first because the row is filled from the right, although the
    // other button is drawn before it.
    const float load_x = BTN_row_next(&edge, -1, mnw.text[69]);
    if (BTN_bool_action(BTN_row_next(&edge, -1, mnw.text[68]), 14, 0, 1, mnw.text[68])) set.has_overlay = 0;
    if (BTN_bool_action(load_x, 14, 0, 1, mnw.text[69])) {
        char name[MNW_PATH_LEN] = {}, path[MNW_PATH_LEN] = {};
        if (MACIBM_opensave(998, 16, name, path)) {
            const size_t n = strnlen(path, MNW_PATH_LEN - 1);
            // Drops the last four characters, the length of an ending such as ".bmp"; a path
            // shorter than that is left alone.
            if (n >= 4) path[n - 4] = 0;
            int dx = 0, dy = 0;
            // A picture that fails to load also switches off an overlay that was showing before.
            set.has_overlay = OGL_texbmp(BMP_MAKE_TEXTURE, 343, BMP_KEY_LINEAR, path, &dx, &dy) ? 1 : 0;
        }
    }

    // Window units per degree: at zoom 1 the box height spans one degree. It is set before the map
    // is plotted and before the cursor position is converted with it.
    mnw.map_scale = (mnw.map_bound_y2 - mnw.map_bound_y1) * mnw.map_zoom;
    prep_border_texes();
    const double t = plat_layer_begin();
    terraforge::plot_2d_map(1);
    plat_layer_end("map", t);

    const int32_t m = set.edit_mode;
    if (m == 200 || m == 201 || m == 202 || m == 205) {
        // The navigation panel has the same controls 564 units lower, which puts the latitude
        // field at y 115.
        const float o = m == 205 ? -564.0f : 0.0f;
        update_corner_fields(o);
        update_pan_control(o);
        draw_dms(terraforge::ret_lat(mnw.my), 100);
        draw_dms(terraforge::ret_lon(mnw.mx, mnw.my), 90);
    }

    if (m == 200) handle_map();
    if (m == 201) handle_obs();
    if (m == 202) handle_vec();
    if (m == 204) handle_apt();
    if (m == 205) handle_nav();

    // Drawn last, so that the picture lies over the map.
    if (set.has_overlay) draw_overlay();
}

void set_map_box(int32_t mode)
{
    // The airport and navigation panels need a wider left column. The airport panel also keeps the
    // space below 253 for its runway fields.
    mnw.map_bound_x1 = (mode == 204 || mode == 205) ? 382.0f : 285.0f;
    mnw.map_bound_y1 = mode == 204 ? 253.0f : 52.0f;
    mnw.map_bound_x2 = 982.0f;
    mnw.map_bound_y2 = 697.0f;
}

// Quit: each file in turn, stopping at the first cancel.
void quit_command()
{
    // A result of 0 means the question was cancelled. The preferences are written and gdone is set
    // only after all three files have passed.
    if (!handle_save(200, set.map_dirty, 1)) return;
    if (!handle_save(204, set.apt_dirty, 1)) return;
    if (!handle_save(205, set.nav_dirty, 1)) return;
    wrl_prefs(8);
    gdone = 1;
}

// A planet switch reads every list again: each changed file is asked about.
void planet_command(int32_t planet)
{
    if (!handle_save(200, set.map_dirty, 1)) return;
    if (!handle_save(204, set.apt_dirty, 1)) return;
    if (!handle_save(205, set.nav_dirty, 1)) return;
    // Set only after the last question, so a cancel leaves the old planet and its lists together,
    // and before init_planet, which loads for the planet set here.
    mnw.planet = planet;
    init_planet();
}

}  // namespace

void APPLICATION_update()
{
    // Code 300 opens window 1, and the edit mode codes open window 0.
    if (mnw.top_win == 1) update_options_screen();
    if (mnw.top_win == 0) update_edit_screen();
}

void pick_texture_under_mouse()
{
    const int32_t p = mnw.planet == 1 ? 1 : 0;
    // The mouse and the corners below are both negated in y. They must change together, since this
    // mirrors the turning direction that the inside test depends on.
    const float x = mnw.mx, y = -mnw.my;
    for (int32_t i = 0; i < file_imax[p]; ++i)
        for (int32_t j = 0; j < file_jmax[p]; ++j) {
            const float* a = plotxyz[i][j];
            const float* b = plotxyz[i][j + 1];
            const float* c = plotxyz[i + 1][j + 1];
            const float* d = plotxyz[i + 1][j];
            // The point must lie on the inner side of all four edges, taken in the order a, b, c,
            // d and back to a.
            if (!inside_cw_reg(a[0], -a[1], b[0], -b[1], x, y, 0) || !inside_cw_reg(b[0], -b[1], c[0], -c[1], x, y, 0) ||
                !inside_cw_reg(c[0], -c[1], d[0], -d[1], x, y, 0) || !inside_cw_reg(d[0], -d[1], a[0], -a[1], x, y, 0))
                continue;
            const int32_t use = landuse[i][j];
            // Land use 5 becomes row -92 among the built-in names, and 1003 becomes custom row 3.
            const int32_t row = use > 97 ? use - 1000 : use - 97;
            // The list also scrolls to the picked row. The search goes on after a hit, so where
            // polygons overlap the last one wins.
            set.tex_list_os = row;
            set.map_tex_app = row;
        }
}

// Menus, keys, the pan control and start() all come through here, so a command behaves alike from
// each of them. Codes without a match do nothing.
void APPLICATION_handlemenu(int32_t code)
{
    if (code == 0) MACIBM_alert(0, "", "", "", "", 14);
    if (code == 100) write_anything(200);
    if (code == 101) write_anything(204);
    if (code == 102) write_anything(205);
    if (code == 104) quit_command();
    if (code == 200 || code == 201 || code == 202 || code == 204 || code == 205) {
        set.edit_mode = code;
        // The box depends on the mode and is set before the window is started.
        set_map_box(code);
        MACIBM_startwind(0, "APPLICATION_handlemenu");
    }
    if (code == 207) planet_command(0);
    if (code == 208) planet_command(1);
    if (code == 300) MACIBM_startwind(1, "rendering options menu selection");
    if ((code >= 400 && code <= 403) || (code >= 405 && code <= 408) || code == 410 || code == 411 || code == 413 ||
        code == 414)
        do_zoom(code);
    if (code == 416) set.drawtex = !set.drawtex;
    if (code == 417) set.polynum = !set.polynum;
    if (code == 418) set.texname = !set.texname;
    if (code == 420 && set.edit_mode == 200) pick_texture_under_mouse();
    // Steps through 1 to 6 and then back to 1.
    if (code == 421 && set.edit_mode == 200) set.map_mode = intwrap(set.map_mode + 1, 1, 6);
    if (code == 423 && (set.edit_mode == 200 || set.edit_mode == 201)) flatten_water();
    if (code == 425 || code == 426) set.units = code;
}

void APPLICATION_handlekey(int32_t special, int32_t key)
{
    if (special == 1) {
        if (key == 0x7E00) APPLICATION_handlemenu(400);
        if (key == 0x7D00) APPLICATION_handlemenu(401);
        if (key == 0x7B00) APPLICATION_handlemenu(402);
        if (key == 0x7C00) APPLICATION_handlemenu(403);
        if (key == 50000) APPLICATION_handlemenu(405);
        if (key == 50002) APPLICATION_handlemenu(406);
        if (key == 50001) APPLICATION_handlemenu(407);
        if (key == 50003) APPLICATION_handlemenu(408);
        return;
    }
    // Events with another value of special are ignored; below, the key's low byte is the
    // character.
    if (special != 0) return;
    const char c = char(key & 0xFF);
    if (c == '=') APPLICATION_handlemenu(410);
    if (c == '+') APPLICATION_handlemenu(413);
    if (c == '-') APPLICATION_handlemenu(411);
    if (c == '_') APPLICATION_handlemenu(414);
    // The zoom keys above work in each mode. The letters stop here because the airport panel has
    // text fields, where typing a name would otherwise toggle the display.
    if (set.edit_mode == 204 || set.edit_mode == 205) return;
    if (c == 't' || c == 'T') APPLICATION_handlemenu(416);
    if (c == 'p' || c == 'P') APPLICATION_handlemenu(417);
    if (c == 'c' || c == 'C') APPLICATION_handlemenu(418);
    if (c == 'l' || c == 'L') APPLICATION_handlemenu(420);
    if (c == 'e' || c == 'E') APPLICATION_handlemenu(421);
    if (c == 'f' || c == 'F') APPLICATION_handlemenu(423);
}

// Returns 0 when the square may be edited. Otherwise it draws the reason and returns 1, so a
// caller gets the message and the answer in one call.
int32_t check_if_custom()
{
    if (mnw.custom_scene_path[0]) return 0;
    // a damaged square is there, in whichever folder: it opened for viewing
    // only, so that no save replaces it with what could be read
    if (const char* damaged = square_damaged_path()) {
        OGL_string(0, 40, 580, "This scenery file is damaged, so it is open for viewing only:", 220, 103);
        OGL_string(0, 40, 540, damaged, 220, 103);
        OGL_string(0, 40, 420,
                   "What could be read is shown; the file itself is left as it is. See error.out for info!", 220,
                   103);
        return 1;
    }
    OGL_string(0, 40, 580,
               "You can VIEW this scenery all you like, but if you want to EDIT scenery then you better put some "
               "scenery in the CUSTOM SCENERY folder to edit!",
               220, 103);
    OGL_string(0, 40, 520,
               "See the 'Custom Scenery / San Bernardino Example' folder for an example of how to set up your OWN "
               "custom scenery. Just make your own scenery folder (with any name you like) to put your custom "
               "scenery in. Copy files in from the 'Resources' folder as you like for your starting point.",
               220, 103);
    OGL_string(0, 40, 420,
               "This may seem like a pain right now, but it will be worth it since it you can then share that "
               "scenery by simply giving someone the foler, or nuke it by simply removing that folder!",
               220, 103);
    return 1;
}

void move_to_right_file(int32_t index, float lat, float lon)
{
    // Leaves before o_name is updated, so a pick made during a drag still causes its jump once the
    // drag is over.
    if (mnw.now_dragging) return;
    const char* name = "";
    if (set.edit_mode == 204 && index >= 0 && index < APT_WRL_DIM) name = apt_name[index];
    if (set.edit_mode == 205 && index >= 0 && index < NAV_WRL_DIM) name = nav_name[index];
    char item[terraforge::WRL_O_NAME_LEN];
    // Cut to the length of o_name, so that a long name compares equal to its stored copy on the
    // next pass.
    std::snprintf(item, sizeof item, "%.*s", terraforge::WRL_O_NAME_LEN - 1, name);
    if (std::strcmp(item, terraforge::o_name) != 0 && handle_save(200, set.map_dirty, 0)) {
        // Taking off half a degree before rounding gives the south-west corner: longitude -117.3
        // becomes -117.8 and then -118, latitude 34.6 becomes 34.1 and then 34.
        set.map_lon_file = float(intround(lon - 0.5f));
        set.map_lat_file = float(intround(lat - 0.5f));
        read_terrain(1);
        mnw.map_zoom = 20.0f;
        // The scale is worked out here because the two offsets below already need it for the new
        // zoom.
        mnw.map_scale = (mnw.map_bound_y2 - mnw.map_bound_y1) * 20.0f;
        // The offsets are the map's lower-left corner in degrees, so half the box in degrees is
        // taken off to centre the item. A box 600 wide at scale 8880 gives 0.034 degree.
        mnw.map_os_x = lon - (mnw.map_bound_x2 - mnw.map_bound_x1) * 0.5f / mnw.map_scale;
        mnw.map_os_z = lat - (mnw.map_bound_y2 - mnw.map_bound_y1) * 0.5f / mnw.map_scale;
    }
    // Stored even when the save was refused, so the same item does not raise the question again on
    // each pass.
    std::memcpy(terraforge::o_name, item, sizeof item);
}

void terraforge::start()
{
    mnw_program = MNW_TERRAFORGE;
    // The tables are registered ahead of the start values, which is why set_start_values leaves
    // them alone.
    OGL_texbmp_sizes(set.dx_use, set.dy_use, set.dx_tot, set.dy_tot, WRL_SET_TEXTURES);
    terraforge::prefs_record();
    mnw_menu_check = terraforge::menu_check;
    terraforge::set_one_square_region();
    MACIBM_init();
    // The start values come first and the preferences over them, so a field the file does not
    // supply validly keeps its default.
    terraforge::set_start_values();
    wrl_prefs(7);
    // None of these fields is in the preference record, so each run begins with them as set here.
    set.map_dirty = set.apt_dirty = set.nav_dirty = 0;
    set.has_overlay = 0;
    set.drawtex = 1;
    set.vec_mode = 7;
    set.obj_mode = 0;
    // Needs the planet and corner from the preferences, so it follows their reading.
    init_planet();
    // Entering the saved mode through its menu command also sets the map box and opens the editing
    // window.
    APPLICATION_handlemenu(set.edit_mode);
}

int WinMain()
{
    terraforge::start();
    MACIBM_main_loop();
    // The preferences are not written here; quit_command has done that before setting gdone.
    MACIBM_finishup();
    return 0;
}
