// The application shell: the running program and its quit, the output
// streams and the program's folders, the start-up, the shut-down, and the
// do-nothing defaults of the hooks a program may lack.
#include "Kq_MNW.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "KQ_BITMAP.h"
#include "KQ_FILE.h"
#include "KQ_GRAPH.h"
#include "KQ_HARDWARE.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_SOUND.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_JOY.h"
#include "Kq_MNW_internal.h"
#include "platform.h"

int32_t gdone = 0;
int32_t ogl_ready = 0;
int32_t mnw_screen_opens = 0;
int32_t mnw_program = MNW_AVIMBER;
int32_t (*mnw_menu_check)(int32_t code) = nullptr;

const char* MACIBM_program_file()
{
    static const char* const files[5] = {"Avimber.txt", "Frameforge.txt", "Terraforge.txt", "Meteoforge.txt",
                                         "Camberforge.txt"};
    return files[(mnw_program >= 0 && mnw_program < 5) ? mnw_program : 0];
}

int32_t MACIBM_quit_code()
{
    static const int32_t codes[5] = {108, 105, 104, 102, 107};
    return codes[(mnw_program >= 0 && mnw_program < 5) ? mnw_program : 0];
}

namespace {

// From the start of MACIBM_init to the main loop: the program has not yet
// read everything its quit command writes back.
bool start_up_under_way = false;
// The quit command runs (it may be asking about unsaved work).
bool quit_under_way = false;

}  // namespace

void MACIBM_quit_request()
{
    // During the start-up the program has not yet read what its quit command
    // writes back (preferences, logbook): the close ends the start-up and
    // leaves those files as they are.
    if (start_up_under_way) {
        gdone = 1;
        return;
    }
    // a close while the quit command asks about unsaved work waits for its answer
    if (quit_under_way) return;
    quit_under_way = true;
    APPLICATION_handlemenu(MACIBM_quit_code());
    quit_under_way = false;
}

void MACIBM_main_loop()
{
    start_up_under_way = false;
    while (!gdone) {
        MACIBM_event_proc();
        frame_rest_wait();
    }
}

std::ofstream xer;
std::ofstream cyc;
std::ofstream dat;

// The report's bullet, U+2022 in UTF-8: one character of the report's
// widths, three bytes in the file.
void rep_bullets(int n)
{
    for (int k = 0; k < n; ++k) cyc.write("\xE2\x80\xA2", 3);
}

char app_path[MNW_PATH_LEN];
char afl_path[MNW_PATH_LEN], wpn_path[MNW_PATH_LEN], acf_path[MNW_PATH_LEN];
char aut_obj_path[MNW_PATH_LEN], aut_tex_path[MNW_PATH_LEN];
char sit_path[MNW_PATH_LEN], mov_path[MNW_PATH_LEN], log_path[MNW_PATH_LEN], fms_path[MNW_PATH_LEN];
char wav_path[MNW_PATH_LEN], bmp_path[MNW_PATH_LEN], cus_path[MNW_PATH_LEN];
char ear_path[MNW_PATH_LEN], mar_path[MNW_PATH_LEN];
char men_path[MNW_PATH_LEN], txt_path[MNW_PATH_LEN], key_path[MNW_PATH_LEN], rad_path[MNW_PATH_LEN];
char cd_path[MNW_PATH_LEN];
char gen_path[MNW_PATH_LEN], res_path[MNW_PATH_LEN], pil_path[MNW_PATH_LEN], eul_path[MNW_PATH_LEN];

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

namespace {

bool cyc_created = false;
bool dat_created = false;

}  // namespace

void MACIBM_open_streams()
{
    open_stream(xer, "Error.out", xer_created);
    // the log lost is said once; the program goes on without it
    static bool xer_missing_told = false;
    if (!xer.is_open() && !xer_missing_told) {
        xer_missing_told = true;
        std::fputs("Cannot create \"Error.out\" in the working folder: problems will not be logged.\n", stderr);
    }
    // the companion programs keep only the log
    if (MACIBM_is_editor()) return;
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
    // a companion program's own general file; the briefing tool reads the
    // simulator's
    static const char* const general[5] = {"Quenmark 6 Avimber.prf", "Quenmark 6 Frameforge.prf",
                                           "Quenmark 6 Terraforge.prf", "Quenmark 6 Avimber.prf",
                                           "Quenmark 6 Camberforge.prf"};
    C_plus_C(prefs, general[(mnw_program >= 0 && mnw_program < 5) ? mnw_program : 0], gen_path);
    C_plus_C(prefs, "Quenmark 6 Language & Res.prf", res_path);
    C_plus_C(prefs, "Quenmark 6 Pilot.prf", pil_path);
    C_plus_C(prefs, "Quenmark 6 EULA.prf", eul_path);
    // the companion programs have no pilot file and no first-run notice
    if (MACIBM_is_editor()) pil_path[0] = eul_path[0] = 0;
}

// ---------------------------------------------------------------- start-up

int32_t return_hit = 0;
char g_cs_input[MNW_PATH_LEN] = {0};
int32_t have_done_first_update = 0;
int32_t res_file_invalid = 0;

namespace {

// The records of the simulation start empty.
void zero_start_records()
{
    plat_zero_fill(static_cast<void*>(&net), sizeof net);
    plat_zero_fill(static_cast<void*>(afl), sizeof afl);
    plat_zero_fill(static_cast<void*>(pln), sizeof pln);
    plat_zero_fill(static_cast<void*>(flt), sizeof flt);
    plat_zero_fill(static_cast<void*>(wpn), sizeof wpn);
    plat_zero_fill(static_cast<void*>(bro), sizeof bro);
    plat_zero_fill(static_cast<void*>(&ram), sizeof ram);
}

// Draws a number of values that depends on the time of the start, so that
// two starts do not see the same random sequence.
void warm_up_random()
{
    double t = time_sec();
    while (t > 32000.0) {
        t /= 2.0;
        fltrand(0.0f, 1.0f);
    }
    const int32_t n = t > 0.0 ? int32_t(t) % 100 : 0;
    for (int32_t k = 0; k < n; ++k) fltrand(0.0f, 1.0f);
}

const char* gl_text(GLenum what)
{
    const GLubyte* s = glGetString(what);
    return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace

int32_t gl_version_at_least(const char* version, int32_t major, int32_t minor)
{
    // "<major>.<minor>" then anything (a release number, the vendor's words)
    int32_t have[2] = {0, 0};
    const char* c = version;
    for (int32_t part = 0; part < 2; ++part) {
        if (!c || *c < '0' || *c > '9') return 0;
        while (*c >= '0' && *c <= '9') {
            if (have[part] < 10000) have[part] = have[part] * 10 + (*c - '0');
            ++c;
        }
        if (part == 0) {
            if (*c != '.') return 0;
            ++c;
        }
    }
    return (have[0] > major || (have[0] == major && have[1] >= minor)) ? 1 : 0;
}

namespace {

// Reads what the OpenGL driver offers, logs it in "Error.out" and sets the
// capability flags.
void report_gl_capabilities()
{
    const char* vendor = gl_text(GL_VENDOR);
    const char* render = gl_text(GL_RENDERER);
    const char* version = gl_text(GL_VERSION);
    const char* ext = gl_text(GL_EXTENSIONS);
    // version 1.2 or later: edge clamping is part of the core
    const int found_opengl_12 = gl_version_at_least(version, 1, 2);
    const int found_clamp_SGI =
        std::strstr(ext, "GL_SGI_texture_edge_clamp") != nullptr || std::strstr(ext, "GL_SGIS_texture_edge_clamp") != nullptr;
    const int found_clamp_ARB = std::strstr(ext, "GL_ARB_texture_edge_clamp") != nullptr;
    const int found_mul_tex = std::strstr(ext, "GL_ARB_multitexture") != nullptr;
    const int found_env_add =
        std::strstr(ext, "GL_ARB_texture_env_add") != nullptr || std::strstr(ext, "GL_EXT_texture_env_add") != nullptr;
    tex_clamp_avail = (found_opengl_12 || found_clamp_SGI || found_clamp_ARB) ? 1 : 0;
    add_env_avail = (found_mul_tex && found_env_add) ? 1 : 0;

    GLint num_tex_units = 0;
    while (glGetError() != GL_NO_ERROR) {
    }
    glGetIntegerv(0x84E2 /* GL_MAX_TEXTURE_UNITS_ARB */, &num_tex_units);
    if (glGetError() != GL_NO_ERROR) num_tex_units = 0;

    open_stream(xer, "Error.out", xer_created);
    xer << "OpenGL Situation:" << '\n';
    xer << "OpenGL Vendor    :" << vendor << '\n';
    xer << "OpenGL Render    :" << render << '\n';
    xer << "OpenGL Version   :" << version << '\n';
    xer << "OpenGL Extensions:" << ext << '\n';
    xer << "found_opengl_12  :" << found_opengl_12 << '\n';
    xer << "found_clamp_SGI  :" << found_clamp_SGI << '\n';
    xer << "found_clamp_ARB  :" << found_clamp_ARB << '\n';
    xer << "found_mul_tex    :" << found_mul_tex << '\n';
    xer << "found_env_add    :" << found_env_add << '\n';
    xer << "\n\n\n";
    // every record of the log ends its line
    xer << "num_tex_units    :" << num_tex_units << '\n';
    // rasteriser threads a user asked of the software renderer, not given
    if (const char* lp = plat_renderer_threads_refused(); lp[0])
        xer << "LP_NUM_THREADS=" << lp
            << " not used: the software renderer draws on the drawing thread (its rasteriser threads damage the heap now and then)\n";
    xer.flush();
    xer.clear();

    if (std::strcmp(render, "GENERIC") == 0)
        MACIBM_alert(0, "I can not find a 3-D accelerator card that can handle OpenGL that has correctly installed drivers.",
                     "I will still let you run the simulator, but the frame rate will NOT allow for a good simulation.",
                     "For you to fly realistically, you must use Avimber version Heritage, or get a 3-D accelerator card that can handle OpenGL.",
                     "Any current video card with its maker's OpenGL driver installed will do.", 15);
    is_3dfx = (std::strncmp(render, "3Dfx", 4) == 0 || std::strncmp(render, "3dfx", 4) == 0 ||
               std::strncmp(render, "Mesa", 4) == 0) ? 1 : 0;
}

void set_default_gl_state()
{
    const GLfloat ambient[4] = {0, 0, 0, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glAlphaFunc(GL_GREATER, 0.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glHint(GL_FOG_HINT, GL_FASTEST);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DITHER);
    glDisable(GL_COLOR_LOGIC_OP);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_NORMALIZE);
    glDisable(GL_SCISSOR_TEST);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
}

// The interface atlas as texture 300; the screen background takes the
// colour of one of its pixels (column 270, row 370 of the 512-wide atlas).
void load_interface_atlas()
{
    int dx = 0, dy = 0;
    if (!OGL_texbmp(BMP_MAKE_TEXTURE, 300, BMP_KEY_LINEAR, "general_interface", &dx, &dy)) return;
    constexpr size_t back_pixel = 189710;
    if (size_t(dx) * size_t(dy) <= back_pixel || (back_pixel + 1) * 4 > size_t(scratch_array_dim)) return;
    const unsigned char* px = scratch_array + back_pixel * 4;
    r_back = float(px[0]);
    g_back = float(px[1]);
    b_back = float(px[2]);
}

}  // namespace

// Reads the land-use list into con: for each of the 80 codes the texture
// it is drawn with, each distinct texture once, water types first.
void MACIBM_read_land_use()
{
    constexpr int lines = 80;
    char path[MNW_PATH_LEN];
    C_plus_C(bmp_path, "terrain:land_use.txt", path);
    char shown[MNW_PATH_LEN];
    C_to_C(path, shown);
    set_dir_chars(shown);

    con.num_land_texes = 0;
    inf_use = 0;
    if (!inf_open(path, 1, 3, 1)) {
        inf_close();
        MACIBM_alert(0, "Could not open the land_use file!", "You should re-install Avimber!", "Exact path is:", shown, 16);
        return;
    }
    for (int k = 0; k < 5; ++k) rln(shown);

    // the names read so far and the code each came with; a name is kept
    // short enough that the texture's file names fit their fields
    static char names[lines][MNW_STR_LEN - 32];
    int32_t codes[lines] = {};
    for (int n = 0; n < lines; ++n) {
        char word[MNW_STR_LEN];
        wrdscan(word, MNW_STR_LEN, 0);
        const int32_t code = intscan(shown);
        strscan(names[n], int32_t(sizeof names[n]));
        codes[n] = code;
        if (code < 0 || code >= CON_LAND_USE_DIM) {
            inf_close();
            MACIBM_alert(0, "Invalid land-use!", "A 'land_use.txt' file is corrupted!", "Re-install it or revert to backup of it!",
                         shown, 16);
            return;
        }
        int earlier = -1;
        for (int m = 0; m < n && earlier < 0; ++m)
            if (std::strcmp(names[m], names[n]) == 0) earlier = m;
        if (earlier >= 0) {
            con.tex_of_use[code] = con.tex_of_use[codes[earlier]];
            continue;
        }
        const int32_t t = con.num_land_texes;
        const char water = landuse_is_water(code) ? 1 : 0;
        if (water && t > 0 && !con.tex_is_water[t - 1]) {
            inf_close();
            MACIBM_alert(0, "I found a water land-use type declared AFTER a NON water land-use type in the land-use file!",
                         "This cannot be!", "You must have your water land-use types declared FIRST!", shown, 16);
            return;
        }
        // the table holds 49 textures: the 50th distinct name is refused
        // (the alert's words are the program's own, "50" as they stand)
        if (t >= CON_LAND_TEX_DIM) {
            inf_close();
            MACIBM_alert(0, "Too many land-use textures!", "Maximum allowable is 50!", shown, "", 16);
            return;
        }
        con.tex_of_use[code] = t;
        std::snprintf(con.tex_path[t], sizeof con.tex_path[t], "terrain:%.*s0_000", int(sizeof names[n] - 1), names[n]);
        con.tex_is_water[t] = water;
        con.num_land_texes = t + 1;
    }
    inf_close();
}

// Every land texture that is not water must have its four colour variants
// in the bitmap folder.
void MACIBM_check_land_textures()
{
    const int32_t count = con.num_land_texes < CON_LAND_TEX_DIM ? con.num_land_texes : CON_LAND_TEX_DIM;
    for (int32_t i = 0; i < count; ++i) {
        if (con.tex_is_water[i]) continue;
        // the variants of the folder that the textures load from, the plain
        // names when no folder of the set carries a box
        char names[5][MNW_STR_LEN];
        std::snprintf(names[0], MNW_STR_LEN, "%.490s", con.tex_path[i]);
        for (int c = 1; c <= 4; ++c)
            if (std::snprintf(names[c], MNW_STR_LEN, "%.490s_C%d", con.tex_path[i], c) >= MNW_STR_LEN) names[c][0] = 0;
        get_tex_paths(i, names[0], names[1], names[2], names[3], names[4], 0.0f, 0.0f);
        for (int c = 1; c <= 4; ++c) {
            char full[MNW_PATH_LEN * 2];
            std::snprintf(full, sizeof full, "%s%s.BMP", bmp_path, names[c]);
            set_dir_chars(full);
            if (FILE* f = plat_fopen(full, "rb")) {
                std::fclose(f);
                continue;
            }
            MACIBM_alert(0, "Pre-flight texture-check: Could not open land-use texture!", full, "", "", 16);
            return;
        }
    }
}

namespace {

// One table-dimension check: the larger of the two levels' values must be
// the size the tables are built for.
bool dims_agree(int32_t level0, int32_t level1, int32_t size) { return (level0 > level1 ? level0 : level1) == size; }

}  // namespace

void MACIBM_check_table_dims()
{
    struct check { bool ok; const char* number; };
    if (mnw_program == MNW_TERRAFORGE) {
        // the world editor's region is its one square, as its start-up set
        // the region tables
        const check one_square[] = {
            {dims_agree(lat_secs[0], lat_secs[1], 1), " 3"},
            {dims_agree(lon_secs[0], lon_secs[1], 1), " 4"},
            {lat_secs[0] == lat_secs[1], " 7"},
            {lon_secs[0] == lon_secs[1], " 8"},
            {dims_agree(regn_imax[0] + 1, regn_imax[1] + 1, 151), " 9"},
            {dims_agree(regn_jmax[0] + 1, regn_jmax[1] + 1, 201), "10"},
            {dims_agree(file_imax[0] * lon_secs[0] + 1, file_imax[1] * lon_secs[1] + 1, 151), "11"},
            {dims_agree(file_jmax[0] * lat_secs[0] + 1, file_jmax[1] * lat_secs[1] + 1, 201), "12"},
        };
        for (const check& c : one_square)
            if (!c.ok) MACIBM_alert(0, "Array dim bad!", c.number, "", "", 16);
        return;
    }
    const check checks[] = {
        {dims_agree(150, 64, 150), " 1"},
        {dims_agree(200, 64, 200), " 2"},
        {dims_agree(2, 5, 5), " 3"},
        {dims_agree(3, 6, 6), " 4"},
        {dims_agree(file_imax[0], file_imax[1], 150), " 5"},
        {dims_agree(file_jmax[0], file_jmax[1], 200), " 6"},
        {dims_agree(lat_secs[0], lat_secs[1], 5), " 7"},
        {dims_agree(lon_secs[0], lon_secs[1], 6), " 8"},
        {dims_agree(regn_imax[0] + 1, regn_imax[1] + 1, REGN_I_DIM), " 9"},
        {dims_agree(regn_jmax[0] + 1, regn_jmax[1] + 1, REGN_J_DIM), "10"},
        {file_imax[0] * lon_secs[0] < REGN_I_DIM, "11"},
        {file_jmax[0] * lat_secs[0] < REGN_J_DIM, "12"},
        {file_imax[1] * lon_secs[1] < REGN_I_DIM, "11"},
        {file_jmax[1] * lat_secs[1] < REGN_J_DIM, "12"},
    };
    for (const check& c : checks)
        if (!c.ok) MACIBM_alert(0, "Array dim bad!", c.number, "", "", 16);
}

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
    start_up_under_way = true;
    plat_keep_heap();
    init_shell_records();
    if (MACIBM_is_editor()) {
        // the companion programs' aircraft, airfoil and weapon records
        // keep their load-time zero
        plat_zero_fill(static_cast<void*>(&net), sizeof net);
        plat_zero_fill(static_cast<void*>(&ram), sizeof ram);
    } else {
        zero_start_records();
    }
    warm_up_random();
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
        // the next start falls back to the default resolution (the
        // preference folder is made by its first write)
        plat_pref_folder(1);
        if (ouf_open(res_path, 20, -999)) ouf_close();
        res_file_invalid = 1;
        MACIBM_open_streams();
        xer << "The window could not be opened (" << plat_window_failure() << ")\n";
        xer.flush();
        MACIBM_alert(0, "I could not set up the graphics for Avimber! I hope your monitor is at 1024x768 or higher! It must be!",
                     "You do not meet the system requirements or you do not have OpenGL drivers or you entered a bad resolution in Avimber!",
                     "You need at least 256 meg of RAM, 16 meg of VRAM, and OpenGl drivers for your 3-D accelerator card!",
                     "If you reset the resolution, you can try launching Avimber again, since I am resetting Avimber to default resolution now.",
                     16);
    }
    report_gl_capabilities();
    set_default_gl_state();
    ogl_ready = 1;
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    OGL_get_multitex_entry_points();
    load_interface_atlas();
    MACIBM_startwind(-1, "initial init");
    gdone = 0;

    // no language stored yet: English, and the picker over the intro
    if (mnw.lang < 0) {
        mnw.lang = 0;
        MACIBM_alert(-1, "", "", "", "", 12);
        char missing[MNW_PATH_LEN];
        if (mnw.lang != 0 && !MACIBM_lang_installed(mnw.lang, missing)) {
            mnw.lang = 0;
            MACIBM_alert(-1, "The language you picked is not installed, so I am going on in English.",
                         "This file of it is missing:", missing, "", 15);
        }
    }
    MACIBM_setupforlang(0);
    // the aircraft, weather and airfoil editors have no scene, land use or
    // plugins; the world editor draws the land use but has no lights overlay
    // and no plugins
    int dx = 0, dy = 0;
    if (MACIBM_is_editor() && mnw_program != MNW_TERRAFORGE) {
        // the aircraft editor draws the aircraft's lights
        if (mnw_program == MNW_FRAMEFORGE)
            OGL_texbmp(BMP_MAKE_TEXTURE, 141, BMP_BRIGHT_LINEAR, "world:overlays:lights", &dx, &dy);
        return;
    }

    if (!MACIBM_is_editor()) OGL_texbmp(BMP_MAKE_TEXTURE, 141, BMP_BRIGHT_LINEAR, "world:overlays:lights", &dx, &dy);
    for (int k = 1; k <= 16; ++k) {
        char name[64];
        std::snprintf(name, sizeof name, "terrain:water -90+90 -180+180:sea%02d", k);
        OGL_texbmp(BMP_MAKE_TEXTURE, 168 + k, BMP_RGB_MIPMAP, name, &dx, &dy);
    }
    MACIBM_read_land_use();
    MACIBM_check_land_textures();
    MACIBM_check_table_dims();
    if (!MACIBM_is_editor()) ZQPInitializePlugins(app_path);
}

// ---------------------------------------------------------------- shut-down

void MACIBM_finishup()
{
    if (MACIBM_is_editor()) {
        // a companion program opened only the shared preferences, the
        // display and the log
        if (!res_file_invalid && res_path[0]) handle_prefs(1, 8, res_path);
        MACIBM_setres(0);
        ogl_ready = 0;
        xer.close();
        return;
    }
    ZQPShutdownPlugins();
    // a resolution that failed to start is not written back, and nothing is
    // written before the preference paths exist
    if (!res_file_invalid && res_path[0]) handle_prefs(1, 8, res_path);
    MACIBM_setres(0);
    net_close();
    dispose_sound();
    JOY_close();
    close_hardware_out(1);
    // the window and its OpenGL context are left to the end of the process
    ogl_ready = 0;
    xer.close();
    cyc.close();
    dat.close();
}

// ---------------------------------------------------------------- hooks of the programs
// Do-nothing defaults for the programs without the part that supplies each
// (the simulator supplies most; the aircraft editor its screens). Every
// program supplies its own step, menu commands and key commands.

__attribute__((weak)) void APPLICATION_screen_picture(int32_t nw) { (void)nw; }
__attribute__((weak)) void APPLICATION_rest_jobs() {}
__attribute__((weak)) int32_t APPLICATION_screen_size(int32_t nw, float* dx, float* dy, int32_t* title)
{
    (void)nw, (void)dx, (void)dy, (void)title;
    return 0;
}
__attribute__((weak)) void texture_update() {}
__attribute__((weak)) void update_scene_3d() {}
__attribute__((weak)) void update_scene_2d() {}
__attribute__((weak)) void update_panel() {}
__attribute__((weak)) void update_panel_hidden() {}
__attribute__((weak)) int32_t ZQPDoDrawingHook(int32_t phase)
{
    (void)phase;
    return 1;
}
__attribute__((weak)) int32_t ZQPHasDrawingHook() { return 0; }
__attribute__((weak)) void ZQPInitializePlugins(const char* path) { (void)path; }
__attribute__((weak)) void ZQPShutdownPlugins() {}
__attribute__((weak)) int32_t ZQPMouseClickHook(int32_t x, int32_t y, int32_t down)
{
    (void)x;
    (void)y;
    (void)down;
    return 1;
}
__attribute__((weak)) int32_t ZQPHandleMenu(int32_t code)
{
    (void)code;
    return 1;
}
__attribute__((weak)) int32_t ZQPCheckMenu(int32_t menu, int32_t item, int32_t* state)
{
    (void)menu;
    (void)item;
    (void)state;
    return 1;
}
__attribute__((weak)) int32_t ZQPMenuItemEnabled(int32_t menu, int32_t item)
{
    (void)menu;
    (void)item;
    return 1;
}
__attribute__((weak)) void function_key(int32_t key) { (void)key; }
__attribute__((weak)) void init_flt_0(int32_t type_start1, int32_t type_start2)
{
    (void)type_start1;
    (void)type_start2;
}
__attribute__((weak)) void load_region(int32_t typeshift, const char* from_str)
{
    (void)typeshift;
    (void)from_str;
}
__attribute__((weak)) void snap_recall(snap_struct a, snap_struct b, float rat, int32_t mode, int32_t p)
{
    (void)a;
    (void)b;
    (void)rat;
    (void)mode;
    (void)p;
}
__attribute__((weak)) int32_t ZQPKeyPressHook(int32_t message, int32_t vk, int32_t lparam)
{
    (void)message;
    (void)vk;
    (void)lparam;
    return 1;
}
__attribute__((weak)) void load_plane(int32_t p) { (void)p; }
// The controllers' radio call opening (the simulator's own replaces it).
__attribute__((weak)) void start_command_string(char* dst, int ours)
{
    (void)ours;
    dst[0] = 0;
}
