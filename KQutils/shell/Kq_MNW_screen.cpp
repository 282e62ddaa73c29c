// The screens of the interface: switching to a screen (its size, its title
// and the actions of leaving the one before), the start at the first runway
// and the background textures cut from the background image.
#include "Kq_MNW.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "KQ_BITMAP.h"
#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_SOUND.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW_internal.h"

namespace {

struct screen_def { int32_t win, title; float dx, dy; };
const screen_def k_screens[] = {
    {2, 374, 1020, 750},  {3, 350, 787, 485},   {4, 351, 1024, 757},  {5, 352, 880, 755},   {6, 353, 840, 660},
    {7, 354, 1000, 753},  {8, 355, 600, 760},   {9, 356, 462, 500},   {10, 357, 600, 280},  {11, 358, 250, 153},
    {12, 359, 1002, 765}, {13, 360, 245, 303},  {14, 361, 700, 650},  {15, 398, 1020, 750}, {16, 362, 695, 153},
    {17, 363, 420, 475},  {18, 364, 1010, 715}, {19, 365, 1010, 756}, {20, 397, 1010, 756}, {21, 366, 620, 346},
    {22, 367, 374, 451},  {23, 368, 1020, 765}, {24, 369, 1020, 761}, {25, 370, 1020, 760}, {26, 371, 835, 674},
    {28, 372, 590, 515},  {29, 373, 700, 450},  {996, 600, 400, 220}, {997, 601, 300, 125}, {998, 601, 350, 457},
    {999, 601, 353, 457},
};

int32_t g_prev_win = 0;  // the screen open before the last switch

}  // namespace

int32_t MACIBM_screen_title(int32_t win)
{
    for (const screen_def& d : k_screens)
        if (d.win == win) return d.title;
    return win == 1 ? 376 : -1;
}

int32_t MACIBM_start_at_first_runway()
{
    const int32_t apt = msc.loc_apt_wrl;
    if (apt < 0 || apt >= APT_WRL_DIM) return 0;
    const int32_t rwy = apt_lo_ind[apt];
    if (rwy < 0 || rwy >= RWY_WRL_DIM) return 0;
    msc.loc_rwy_wrl = rwy;
    flt[0].lat = rwy_lat[rwy];
    flt[0].lon = rwy_lon[rwy];
    const int p = mnw.planet == 1 ? 1 : 0;
    env.lat_ref = float(intround(flt[0].lat - lat_secs_os[p]));
    env.lon_ref = float(intround(flt[0].lon - lon_secs_os[p]));
    return 1;
}

namespace {

bool ip_in_use(int32_t slot) { return slot >= 0 && slot < NET_IP_DIM && net.use_ip[slot] != 0; }

}  // namespace

const char* interface_text(int32_t n) { return (n >= 0 && n < MNW_TEXT_DIM) ? mnw.text[n] : ""; }

namespace {

// Places the aircraft at the first runway of the current airport, tells the
// network and loads the scenery there.
void place_at_airport()
{
    if (!MACIBM_start_at_first_runway()) return;
    const int32_t apt = msc.loc_apt_wrl;
    char text[MNW_PATH_LEN];
    char id[APT_ID_LEN + 1];
    memcpy(id, apt_id[apt], APT_ID_LEN);
    id[APT_ID_LEN] = 0;
    C_plus_C("Apt Placement  ", id, text);
    for (int32_t slot : {1, 2, 3, 4, 5, 9, 10})
        if (ip_in_use(slot)) net_send("QNMK", 0, text, int32_t(strlen(text)), slot);
    load_region(1, "MACIBM_startwind, IP used");
    init_flt_0(208, 201);
}

// Files the flight plan of the form just left: a destination in the
// airport table ends the radar vectors and puts the plan on file (an
// active plan stays active and the controller confirms the change); an
// unknown one is refused.
void file_flight_plan()
{
    char text[MNW_PATH_LEN];
    fpl.arr_id_str[sizeof fpl.arr_id_str - 1] = 0;
    if (get_index_from_id(fpl.arr_id_str, 1, &atc.plan_apt_wrl)) {
        atc.vectors_in_progress = 0;
        if (fpl.activated) {
            start_command_string(text, 1);
            app_C(text, "flight plan amended as requested.");
            speakstring(text);
        } else {
            fpl.onfile = 1;
            fpl.activated = 0;
        }
        return;
    }
    start_command_string(text, 1);
    app_C(text,
          "I am unable to find an airport with that identifier. You will need to file to an airport that I have in "
          "my computer.");
    speakstring(text);
}

}  // namespace

void MACIBM_update_back_texes()
{
    // while flying the background is the cockpit picture of the view (the
    // lit forward picture when the cockpit lights are on and there is one)
    if (mnw.top_win == 0 && !MACIBM_is_editor()) {
        const bool lit = set.cockpit_lights_on && set.has_panel[8];
        int pic = -1;
        switch (con.view_type) {
        case 600: case 601: case 602: case 619: pic = lit ? 8 : 0; break;
        case 605: pic = 1; break;
        case 607: pic = 2; break;
        case 609: pic = 3; break;
        case 610: pic = 4; break;
        case 608: pic = 5; break;
        case 606: pic = 6; break;
        case 604: pic = 7; break;
        default: break;
        }
        if (pic >= 0) memcpy(scratch_array, cockpit_array[pic], COCKPIT_IMAGE_BYTES);
    }
    static unsigned char tile[256 * 256 * 4];
    ++back_tex_generation;
    // the box of the see-through texels, and the cells holding any other
    int bx1 = 1024, by1 = 768, bx2 = 0, by2 = 0;
    memset(back_tex_cell_shown, 0, sizeof back_tex_cell_shown);
    for (int r = 0; r < 768; ++r) {
        const unsigned char* row = scratch_array + size_t(r) * 1024 * 4;
        for (int c = 0; c < 1024; ++c) {
            if (row[4 * c + 3] != 0) {
                back_tex_cell_shown[r / BACK_CELL][c / BACK_CELL] = 1;
                continue;
            }
            bx1 = intmin2(bx1, c);
            bx2 = intmax2(bx2, c + 1);
            by1 = intmin2(by1, r);
            by2 = intmax2(by2, r + 1);
        }
    }
    back_tex_see_box[0] = bx1;
    back_tex_see_box[1] = by1;
    back_tex_see_box[2] = bx2;
    back_tex_see_box[3] = by2;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i) {
            for (int r = 0; r < 256; ++r)
                memcpy(tile + size_t(r) * 256 * 4, scratch_array + (size_t(256 * j + r) * 1024 + size_t(256 * i)) * 4,
                       256 * 4);
            const int index = 311 + 4 * j + i;
            bool opaque = true;
            for (size_t k = 3; k < sizeof tile && opaque; k += 4) opaque = tile[k] != 0;
            back_tex_opaque[4 * j + i] = opaque;
            OGL_load_tex("background texture", index, 0, GL_RGBA, 256, 256, tile);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        }
}

namespace {

// The last steps of opening screen nw, whose size and title are set: it is
// centred in the design space with no menu, typed text or mouse press left
// over (a screen change ends mouse flying), and the background image (the
// background colour, for the intro its picture; the simulator keeps the
// flight's image for screen 0) is cut into the background textures.
void open_screen(int32_t nw, bool fill_always)
{
    ++mnw_screen_opens;
    g_cs_input[0] = 0;
    mnw.menu_up = -1;
    mnw.top_win = nw;
    mnw.win_x = fltlim(float(intround((1024.0f - mnw.win_dx) / 2.0f)), 0.0f, 99999.9f);
    mnw.win_y = fltlim(float(intround((768.0f - mnw.win_dy) / 2.0f)), 0.0f, 99999.9f);
    mnw.now_dragging = 0;
    mnw.mouse_clicked = 0;
    mnw.mouse_is_joy = 0;

    if (!ogl_ready) return;
    to_array = 1;
    if (nw != 0 || fill_always) {
        const unsigned char rgba[4] = {(unsigned char)r_back, (unsigned char)g_back, (unsigned char)b_back, 255};
        for (size_t k = 0; k < size_t(1024) * 768; ++k) memcpy(scratch_array + k * 4, rgba, 4);
    }
    if (nw == -1) {
        static const char* const intro[6] = {"intro:english", "intro:french",  "intro:german",
                                             "intro:italian", "intro:spanish", "intro:korean"};
        int dx = 0, dy = 0;
        OGL_texbmp(BMP_TO_IMAGE, 0, BMP_RGB_LINEAR, intro[intlim(mnw.lang, 0, 5)], &dx, &dy);
    } else if (MACIBM_is_editor()) {
        APPLICATION_screen_picture(nw);
    }
    to_array = 0;
    MACIBM_update_back_texes();
}

// A companion program's screens: the alert, the save-changes question and
// the two file browsers have their own size and title, every other screen
// fills the design space untitled; leaving a screen does nothing.
void editor_startwind(int32_t nw)
{
    static const struct { int32_t win; float dx, dy; int32_t title; } k_editor_screens[] = {
        {996, 400, 220, 600}, {997, 300, 125, 601}, {998, 350, 457, 601}, {999, 353, 457, 601},
    };
    // the world editor's rendering options screen
    static const struct { int32_t win; float dx, dy; int32_t title; } k_world_screen = {1, 600, 312, 350};
    plot_init_lights = 1;
    if (ogl_ready) OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    mnw.win_dx = mnw.xres;
    mnw.win_dy = mnw.yres;
    mnw.wind_name[0] = 0;
    for (const auto& d : k_editor_screens) {
        if (d.win != nw) continue;
        mnw.win_dx = d.dx;
        mnw.win_dy = d.dy;
        C_to_C(interface_text(d.title), mnw.wind_name);
    }
    float dx = 0.0f, dy = 0.0f;
    int32_t title = -1;
    if (APPLICATION_screen_size(nw, &dx, &dy, &title)) {
        mnw.win_dx = dx;
        mnw.win_dy = dy;
        mnw.wind_name[0] = 0;
        if (title >= 0) C_to_C(interface_text(title), mnw.wind_name);
    }
    if (mnw_program == MNW_TERRAFORGE && nw == k_world_screen.win) {
        mnw.win_dx = k_world_screen.dx;
        mnw.win_dy = k_world_screen.dy;
        C_to_C(interface_text(k_world_screen.title), mnw.wind_name);
    }
    open_screen(nw, true);
}

}  // namespace

void MACIBM_startwind(int32_t new_topwin, const char* from_str)
{
    frame_rest_restart();
    if (MACIBM_is_editor()) {
        editor_startwind(new_topwin);
        return;
    }
    if (!from_str) from_str = "";
    int32_t old = mnw.top_win;
    int32_t nw = new_topwin;

    // 1. always
    plot_init_lights = 1;
    con.zoom_act = con.zoom_req = 1.0f;
    if (ogl_ready) OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);

    // 2. a map station goes back to its map
    if (ip_in_use(9)) {
        if (old == 5 && nw == 0) {
            nw = 1;
            mnw.map_type = 326;
        } else if (nw == 0 && mnw.map_type == 326 && old != 0 && old != 1 && g_prev_win == 1) {
            nw = 1;
        }
    }
    g_prev_win = old;

    // 3. engine, wind and rain are heard only while flying
    if (old == 0 && nw != 0) play_engine_wind_rain(0);
    if (old != 0 && nw == 0) play_engine_wind_rain(1);

    // 4 to 9. the actions of leaving a screen; an alert runs none
    if (nw != 996) {
        if (old == 4) set_dataoutput_params();
        bool placed = false;
        if (nw == 0 || nw == 1) {
            bool any_ip = false;
            for (int32_t slot : {1, 2, 3, 4, 5, 9, 10}) any_ip = any_ip || ip_in_use(slot);
            if (old == 23 || ((old == 3 || old == 2) && !strcmp(from_str, "select airport")) || (old == 5 && any_ip)) {
                place_at_airport();
                placed = true;
            }
        }
        if (!placed && nw == 0 && old == 2 && !strcmp(from_str, "planet region")) {
            load_region(1, "MACIBM_startwind, planet general area");
            init_flt_0(402, 0);
        }
        // a repaint of the open form is no leaving
        if (old == 28 && nw != 28) file_flight_plan();
        if (nw == 5) msc.net_edit_fld = -1;
    }

    // 10. size and title
    mnw.win_dx = mnw.xres;
    mnw.win_dy = mnw.yres;
    mnw.wind_name[0] = 0;
    for (const screen_def& d : k_screens) {
        if (d.win != nw) continue;
        mnw.win_dx = d.dx;
        mnw.win_dy = d.dy;
        C_to_C(interface_text(nw == 2 && mnw.planet == 1 ? 375 : d.title), mnw.wind_name);
    }
    if (nw == 1) {
        C_to_C(interface_text(MACIBM_screen_title(1)), mnw.wind_name);
        mnw.win_dx = float(int(fltlim((mnw.hix - mnw.lox) * con.mtrtopix + 44.0f + 145.0f, 0.0f, 1024.0f)));
        mnw.win_dy = float(int(fltlim((mnw.hiz - mnw.loz) * con.mtrtopix + 53.0f + 70.0f, 0.0f, 768.0f)));
    } else if (nw == 27) {
        const int32_t a = msc.map_apt_wrl;
        if (a >= 0 && a < APT_WRL_DIM) {
            char nm[APT_NAME_LEN + 1], id[APT_ID_LEN + 1], ft[32];
            memcpy(nm, apt_name[a], APT_NAME_LEN);
            nm[APT_NAME_LEN] = 0;
            memcpy(id, apt_id[a], APT_ID_LEN);
            id[APT_ID_LEN] = 0;
            snprintf(ft, sizeof ft, "%d", int(apt_h[a] * con.mtrstoft));
            C_to_C(nm, mnw.wind_name);
            app_C(mnw.wind_name, " (");
            app_C(mnw.wind_name, id);
            app_C(mnw.wind_name, ")");
            app_C(mnw.wind_name, " elev ");
            app_C(mnw.wind_name, ft);
            app_C(mnw.wind_name, " ft.");
        }
        mnw.win_dx = fltmin2(639.0f, 1024.0f);
        mnw.win_dy = fltmin2(768.0f, 768.0f);
    }

    open_screen(nw, false);
}
