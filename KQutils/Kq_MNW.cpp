#include "Kq_MNW.h"

#include <GL/gl.h>

#include <cstring>
#include <string>

#include "KQ_BIG_FUN.h"
#include "KQ_FILE.h"
#include "KQ_TYPES_shell.h"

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

void MACIBM_init()
{
    init_shell_records();
    MACIBM_open_streams();
    MACIBM_set_paths();
    init_con_constants();
    init_mnw_defaults();
    inf_use = 0;
    gdone = 0;
    if (!plat_window_open("Quenmark", int(mnw.xres), int(mnw.yres), 0)) {
        MACIBM_alert(0, "I could not set up the graphics for Avimber! I hope your monitor is at 1024x768 or higher! It must be!",
                     "You do not meet the system requirements or you do not have OpenGL drivers or you entered a bad resolution in Avimber!",
                     "You need at least 256 meg of RAM, 16 meg of VRAM, and OpenGl drivers for your 3-D accelerator card!",
                     "If you reset the resolution, you can try launching Avimber again, since I am resetting Avimber to default resolution now.",
                     16);
    }
    ogl_ready = 1;
}

void MACIBM_event_proc()
{
    plat_script_frame();
    plat_event ev;
    while (plat_poll_event(&ev)) {
        if (ev.type == PLAT_EV_QUIT) gdone = 1;
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    plat_script_after_draw();
    plat_swap();
}

void MACIBM_finishup()
{
    plat_window_close();
    ogl_ready = 0;
    xer.close();
    cyc.close();
    dat.close();
}
