#include "Kq_MNW.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <string>

#include "KQ_BIG_FUN.h"
#include "KQ_FILE.h"
#include "KQ_GRAPH.h"
#include "KQ_HARDWARE.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_JOY.h"

int32_t gdone = 0;
int32_t ogl_ready = 0;

std::ofstream xer;
std::ofstream cyc;
std::ofstream dat;

char app_path[MNW_PATH_LEN];
char afl_path[MNW_PATH_LEN], wpn_path[MNW_PATH_LEN], acf_path[MNW_PATH_LEN];
char aut_obj_path[MNW_PATH_LEN], aut_tex_path[MNW_PATH_LEN];
char sit_path[MNW_PATH_LEN], mov_path[MNW_PATH_LEN], log_path[MNW_PATH_LEN], fms_path[MNW_PATH_LEN];
char wav_path[MNW_PATH_LEN], bmp_path[MNW_PATH_LEN], cus_path[MNW_PATH_LEN];
char ear_path[MNW_PATH_LEN], mar_path[MNW_PATH_LEN];
char men_path[MNW_PATH_LEN], txt_path[MNW_PATH_LEN], key_path[MNW_PATH_LEN], rad_path[MNW_PATH_LEN];
char cd_path[MNW_PATH_LEN];
char gen_path[MNW_PATH_LEN], res_path[MNW_PATH_LEN], pil_path[MNW_PATH_LEN], eul_path[MNW_PATH_LEN];

namespace {

// Opens one output stream of the working folder. The first opening in a run
// creates the file afresh; opening it again after a close appends, so
// nothing logged earlier in the run is lost.
void open_stream(std::ofstream& s, const char* name, bool& created)
{
    if (s.is_open()) return;
    char real[4096];
    if (!plat_resolve(name, real, sizeof real)) return;
    s.clear();
    s.open(real, created ? (std::ios::out | std::ios::app) : (std::ios::out | std::ios::trunc));
    if (!s.is_open()) return;
    created = true;
    s.setf(std::ios::fixed, std::ios::floatfield);
}

bool xer_created = false;
bool cyc_created = false;
bool dat_created = false;

// The about box's text; the caller's fourth line stays.
const char* const about_text[3] = {
    "Quenmark 6.51: the flight simulator Avimber with Frameforge, Terraforge, Meteoforge and Camberforge, "
    "written by the Quenmark team.",
    "Contact: the Quenmark team, at the address that came with your copy of the program.",
    "Updates: new versions come from the same place as your copy of the program.",
};

bool fatal_under_way = false;

}  // namespace

void MACIBM_open_streams()
{
    open_stream(xer, "Error.out", xer_created);
    open_stream(cyc, "Avimber.out", cyc_created);
    open_stream(dat, "Data.out", dat_created);
}

void MACIBM_set_paths()
{
    C_to_C(plat_program_folder(), app_path);
    C_to_C(app_path, wrk_path);
    struct { char* path; const char* sub; } folders[] = {
        {afl_path, "Airfoils:"},
        {wpn_path, "Weapons:"},
        {acf_path, "Aircraft:"},
        {aut_obj_path, "Resources:AutoGen objects:"},
        {aut_tex_path, "Resources:AutoGen textures:"},
        {sit_path, "Output:situations:"},
        {mov_path, "Output:movies:"},
        {log_path, "Output:logbooks:"},
        {fms_path, "Output:FMS plans:"},
        {wav_path, "Resources:sounds:"},
        {bmp_path, "Resources:bitmaps:"},
        {cus_path, "Custom Scenery:"},
        {ear_path, "Resources:Earth nav data:"},
        {mar_path, "Resources:Mars nav data:"},
        {men_path, "Resources:menus:"},
        {txt_path, "Resources:text:"},
        {key_path, "Resources:keys:"},
        {rad_path, "Resources:sounds:radio chatter:"},
    };
    for (auto& f : folders) C_plus_C(app_path, f.sub, f.path);
    cd_path[0] = 0;

    // The preference folder is created by the first write into it.
    const char* prefs = plat_pref_folder(0);
    C_plus_C(prefs, "Quenmark 6 Avimber.prf", gen_path);
    C_plus_C(prefs, "Quenmark 6 Language & Res.prf", res_path);
    C_plus_C(prefs, "Quenmark 6 Pilot.prf", pil_path);
    C_plus_C(prefs, "Quenmark 6 EULA.prf", eul_path);
}

void MACIBM_alert(int32_t close_to, const char* C_string1, const char* C_string2,
                  const char* C_string3, const char* C_string4, int32_t type)
{
    (void)close_to;  // the screen to open after OK: used by the alert screen
    const char* in[4] = {C_string1, C_string2, C_string3, C_string4};
    char line[4][str_dim];
    for (int k = 0; k < 4; ++k) {
        line[k][0] = 0;
        if (in[k]) C_to_C(in[k], line[k]);
    }

    if (type == 14) {
        for (int k = 0; k < 3; ++k) C_to_C(about_text[k], line[k]);
    } else {
        open_stream(xer, "Error.out", xer_created);
        for (int k = 0; k < 4; ++k) xer << line[k] << '\n';
        xer.flush();
        xer.clear();  // a failing log write is ignored
    }

    // While OpenGL runs, the alert belongs on screen 996 of the interface,
    // with its own frame loop (MACIBM_startwind(996, "from alert open")).
    // Until the screens exist the system box below serves in both states.
    std::string text = std::string(line[0]) + "\n\n" + line[1] + "\n\n" + line[2] + "\n\n" + line[3];
    plat_beep();
    plat_message_box("Quenmark Message", text.c_str());

    if (type == 16) {
        gdone = 1;
        // A second serious problem during the shut-down ends at once.
        if (!fatal_under_way) {
            fatal_under_way = true;
            MACIBM_finishup();
        }
        plat_exit(1);
    }
}

// ---------------------------------------------------------------- start-up

int32_t return_hit = 0;
int32_t have_done_first_update = 0;
int32_t res_file_invalid = 0;

namespace {
int32_t want_full_screen = 0;  // the chosen mode is one the display lists
}  // namespace

int32_t MACIBM_setres(int32_t init_call)
{
    if (!mnw.setres) return 1;
    if (!init_call) {
        plat_restore_display_mode();
        return 1;
    }
    // a mode the display does not list leaves the desktop's mode in place
    want_full_screen = plat_mode_listed(int(mnw.xres), int(mnw.yres), int(mnw.cres));
    return 1;
}

int32_t MACIBM_getcontext()
{
    if (!plat_window_open("Quenmark", int(mnw.xres), int(mnw.yres), want_full_screen)) return 0;
    return 1;
}

void MACIBM_design_space()
{
    mnw.xy_scale = fltmin2(mnw.xres / 1024.0f, mnw.yres / 768.0f);
    mnw.xoff = 0;
    mnw.yoff = 0;
    if (mnw.xres > 1024) mnw.xoff = (mnw.xres / mnw.xy_scale - 1024.0f) / 2.0f;
    if (mnw.yres > 768) mnw.yoff = mnw.yres / mnw.xy_scale - 768.0f;
}

void MACIBM_init()
{
    init_shell_records();
    MACIBM_open_streams();
    MACIBM_set_paths();
    init_con_constants();
    OGL_init_palette();
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    init_mnw_defaults();
    handle_prefs(1, 7, res_path);
    MACIBM_design_space();
    inf_use = 0;
    gdone = 0;
    if (!MACIBM_setres(1) || !MACIBM_getcontext()) {
        // the next start falls back to the default resolution
        if (ouf_open(res_path, 20, -999)) ouf_close();
        res_file_invalid = 1;
        MACIBM_alert(0, "I could not set up the graphics for Avimber! I hope your monitor is at 1024x768 or higher! It must be!",
                     "You do not meet the system requirements or you do not have OpenGL drivers or you entered a bad resolution in Avimber!",
                     "You need at least 256 meg of RAM, 16 meg of VRAM, and OpenGl drivers for your 3-D accelerator card!",
                     "If you reset the resolution, you can try launching Avimber again, since I am resetting Avimber to default resolution now.",
                     16);
    }
    ogl_ready = 1;
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    OGL_get_multitex_entry_points();
    MACIBM_startwind(-1, "initial init");
    gdone = 0;
}

// ---------------------------------------------------------------- screens

void MACIBM_startwind(int32_t new_topwin, const char* from_str)
{
    // Screen sizes, titles, leaving actions and backgrounds come with the
    // screens; for now only the screen number changes.
    (void)from_str;
    mnw.top_win = new_topwin;
}

// ---------------------------------------------------------------- window procedure

void IBM_handlewin(const plat_event& ev)
{
    switch (ev.type) {
    case PLAT_EV_QUIT:
        gdone = 1;
        break;
    case PLAT_EV_PAINT:
        if (!mnw.paused) {
            MACIBM_startwind(mnw.top_win, "from update event");
            have_done_first_update = 1;
        }
        break;
    default:
        // keys and clicks reach the application through the key and click
        // handlers of the window procedure
        break;
    }
}

// ---------------------------------------------------------------- the frame

namespace {

struct tick { int32_t menu_struct::*flag; float period; };
const tick k_ticks[] = {
    {&menu_struct::puff01, 10.0f}, {&menu_struct::puff02, 5.0f}, {&menu_struct::puff05, 2.0f},
    {&menu_struct::puff1, 1.0f},   {&menu_struct::puff2, 0.5f},  {&menu_struct::puff5, 0.2f},
    {&menu_struct::puff10, 0.1f},  {&menu_struct::puff20, 0.05f}, {&menu_struct::puff25, 0.04f},
};
constexpr int k_tick_dim = int(sizeof k_ticks / sizeof k_ticks[0]);

struct frame_state {
    bool   clock_started = false;
    double clock_start = 0;
    float  last_raise[k_tick_dim] = {};
    float  time1 = 0, time2 = 0;
    bool   last_time_set = false;
    float  last_time = 0;
    float  old_mx = 999, old_my = 999;
    int32_t o_lit_cus_panel = 0;
};
frame_state fs;

bool modal_screen(int32_t w) { return w == 996 || w == 997 || w == 998 || w == 999; }

void pump_messages()
{
    plat_event ev;
    while (plat_poll_event(&ev)) IBM_handlewin(ev);
}

}  // namespace

void MACIBM_frame_reset()
{
    fs = frame_state();
    have_done_first_update = 0;
}

void MACIBM_frame_clock(double now)
{
    if (!fs.clock_started) {
        fs.clock_started = true;
        fs.clock_start = now;
    }
    mnw.elapsed_time = float(now - fs.clock_start);

    // tick flags: raised once their period has passed since the last raise;
    // a late frame delays the later ticks, missed ones are not made up
    for (int k = 0; k < k_tick_dim; ++k) {
        int32_t& flag = mnw.*(k_ticks[k].flag);
        flag = 0;
        if (mnw.elapsed_time > fs.last_raise[k] + k_ticks[k].period) {
            flag = 1;
            fs.last_raise[k] = mnw.elapsed_time;
        }
    }

    if (mnw.top_win == 0) mnw.cntr++;
    if (mnw.cntr == 5) fs.time1 = mnw.elapsed_time;
    if (mnw.cntr == 6) {
        fs.time2 = mnw.elapsed_time;
        if (fs.time2 - fs.time1 < 0.4f) mnw.framerateOK = 1;
    }

    // the time step follows the frame period, by the fourth root of the
    // measured ratio every ten frames flown
    if (!fs.last_time_set) {
        fs.last_time_set = true;
        fs.last_time = mnw.elapsed_time - 10.0f * mnw.prd;
    }
    if (mnw.top_win == 0) {
        if (mnw.cntr % 10 == 0 && mnw.prd > 0) {
            mnw.rtrat = fltlim((mnw.elapsed_time - fs.last_time) / (10.0f * mnw.prd), 0.2f, 5.0f);
            mnw.prd = fltlim(mnw.prd * std::pow(mnw.rtrat, 0.25f), 0.001f, 0.08f);
            fs.last_time = mnw.elapsed_time;
        }
    } else {
        fs.last_time = mnw.elapsed_time;
    }
}

int32_t MACIBM_draws_back_buff(int32_t view_type)
{
    switch (view_type) {
    case 600: case 601: case 602: case 604: case 605: case 606:
    case 607: case 608: case 609: case 610: case 619:
        return 1;
    default:
        return 0;
    }
}

int32_t MACIBM_draws_instruments(int32_t view_type)
{
    return (view_type == 600 || view_type == 601 || view_type == 602 || view_type == 619) ? 1 : 0;
}

void MACIBM_event_proc()
{
    // 1. events of this frame
    return_hit = 0;
    mnw.mouse_clicked = 0;
    mnw.mouse_lifted = 0;
    mnw.key_hit = 0;
    if (mnw.top_win == -1) mnw.top_win = 0;

    // 2. sliding along the menu bar with a menu open comes with the menus

    // 3, 4. messages and the network
    plat_script_frame();
    pump_messages();
    net_listen();

    // 5. nothing is timed or drawn before the first paint
    if (!have_done_first_update) return;

    // 6 to 9. wall clock, tick flags, frame count and time step
    MACIBM_frame_clock(time_sec());

    // 10. mouse idle
    if (std::fabs(mnw.mx - fs.old_mx) > 0.5f || std::fabs(mnw.my - fs.old_my) > 0.5f) mnw.m_move_time = mnw.elapsed_time;
    fs.old_mx = mnw.mx;
    fs.old_my = mnw.my;

    // 11, 12. tool tip text and dragging
    mnw.help_message[0] = 0;
    if (mnw.now_dragging) mnw.delay_dragging = (mnw.elapsed_time - mnw.m_down_time > 0.5f) ? 1 : 0;

    // 13. palette animation
    {
        const float t = mnw.elapsed_time;
        const float a = 0.8f + 0.2f * std::sin(10.0f * t);
        const float b = 0.7f + 0.3f * std::sin(25.0f * t);
        const float c = 0.6f + 0.4f * std::sin(10.0f * t);
        OGL_assigncolor(54, 0.2f * a, a, 0.2f * a);
        OGL_assigncolor(55, 0.2f * b, b, 0.2f * b);
        OGL_assigncolor(56, a, 0.2f * a, 0.2f * a);
        OGL_assigncolor(57, b, 0.2f * b, 0.2f * b);
        OGL_assigncolor(58, c, c, c);
        OGL_assigncolor(59, c, 0.9f * c, 0.5f * c);
    }

    const bool flying = mnw.top_win == 0;
    int32_t draw_back_buff = 0;
    if (!modal_screen(mnw.top_win)) {
        // 15. scene textures
        if (mnw.top_win == 0 || mnw.top_win == 23) texture_update();

        // 16. layer flags
        draw_back_buff = (flying && MACIBM_draws_back_buff(con.view_type)) ? 1 : 0;
        const int32_t draw_instruments = (flying && MACIBM_draws_instruments(con.view_type)) ? 1 : 0;

        // 17. a following station waits briefly for its master's snapshot
        if (net.use_ip[6] || net.use_ip[7] || net.use_ip[8] || net.use_ip[9]) {
            const double t0 = time_sec();
            bool timed_out = false;
            while (!set.snap_rcvd && !timed_out) {
                pump_messages();
                net_listen();
                if (time_sec() > t0 + 0.05) timed_out = true;
            }
            set.snap_rcvd = 0;
        }

        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        // 18. the scene, and the lit cockpit picture when it changes
        if (flying) {
            update_scene_3d();
            const int32_t n_lit_cus_panel = (set.cockpit_lights_on && set.has_panel[8]) ? 1 : 0;
            if (n_lit_cus_panel != fs.o_lit_cus_panel) MACIBM_startwind(0, "from n_lit_cus_panel!=o_lit_cus_panel");
            fs.o_lit_cus_panel = n_lit_cus_panel;
        }

        // 19. cockpit light tint
        const float lit = set.cockpit_lights_on ? set.cockpit_lights : 0.0f;
        r_manual_lighting = fltmax2(r_manual_lighting, 0.8f * lit);
        g_manual_lighting = fltmax2(g_manual_lighting, 0.25f * lit);
        b_manual_lighting = fltmax2(b_manual_lighting, 0.25f * lit);
        const float r_keep = r_manual_lighting, g_keep = g_manual_lighting, b_keep = b_manual_lighting;
        if (set.cockpit_lights_on && set.has_panel[8] && draw_instruments) {
            r_manual_lighting = fltmax2(r_manual_lighting, lit);
            g_manual_lighting = fltmax2(g_manual_lighting, lit);
            b_manual_lighting = fltmax2(b_manual_lighting, lit);
        }

        // 20. the layers, each between the plugin drawing hooks; a zero
        // answer before a layer suppresses it
        if (!flying || draw_back_buff) {
            if (ZQPDoDrawingHook(10)) OGL_plot_background();
            ZQPDoDrawingHook(11);
        }
        if (draw_instruments) {
            if (ZQPDoDrawingHook(12)) update_panel();
            ZQPDoDrawingHook(13);
        }
        if (flying) {
            if (ZQPDoDrawingHook(14)) update_scene_2d();
            ZQPDoDrawingHook(15);
        }
        r_manual_lighting = r_keep;
        g_manual_lighting = g_keep;
        b_manual_lighting = b_keep;
        APPLICATION_update();
    }

    // 21 to 23: the menu bar, the cursor sprite and the tool tip are drawn
    // here once the menus, fonts and widgets exist

    // 24.
    OGL_sbuf();
}

// ---------------------------------------------------------------- shut-down

void MACIBM_finishup()
{
    ZQPShutdownPlugins();
    // a resolution that failed to start is not written back
    if (!res_file_invalid) handle_prefs(1, 8, res_path);
    MACIBM_setres(0);
    net_close();
    dispose_sound();
    JOY_close();
    close_hardware_out(1);
    plat_window_close();
    ogl_ready = 0;
    xer.close();
    cyc.close();
    dat.close();
}

// ---------------------------------------------------------------- the simulator's hooks
// The simulator defines these; the companion programs and the tests run
// with the defaults below.

__attribute__((weak)) void APPLICATION_update() {}
__attribute__((weak)) void texture_update() {}
__attribute__((weak)) void update_scene_3d() {}
__attribute__((weak)) void update_scene_2d() {}
__attribute__((weak)) void update_panel() {}
__attribute__((weak)) int32_t ZQPDoDrawingHook(int32_t phase)
{
    (void)phase;
    return 1;
}
__attribute__((weak)) void ZQPShutdownPlugins() {}
