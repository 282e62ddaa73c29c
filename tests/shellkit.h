// The shell's window for the tests that draw the interface: the program
// folder's bitmaps, menus and texts, the palette, the design space, the
// window with its context, the 2-D projection and the interface atlas, as
// the start-up leaves them. The caller sets the shell record (mnw) first and
// the language after. A test that needs it opens it through NEED_WINDOW
// (testkit.h): skipped without a display, failed with the reason when the
// window cannot be had.
#ifndef QUENMARK_SHELLKIT_H
#define QUENMARK_SHELLKIT_H

#include <GL/gl.h>
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "KQ_BITMAP.h"
#include "KQ_FILE.h"
#include "KQ_GRAPH.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "testkit.h"

namespace testkit {

// Why the platform's window did not open: SDL's video could not be had on
// the display (the display server does not answer, or only a driver that
// draws nowhere started), or the window or its GL context failed.
inline std::string why_no_window()
{
    const char* display = std::getenv("DISPLAY");
    const std::string on = std::string(" on DISPLAY=") + (display ? display : "");
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return "no video driver that draws on a display could be started" + on + " (SDL: " + SDL_GetError() + ")";
    const char* driver = SDL_GetCurrentVideoDriver();
    return "the window with its GL context could not be opened" + on + " by the video driver " +
           (driver ? driver : "?") + " (SDL: " + SDL_GetError() + ")";
}

// A window of w x h pixels with its GL context and nothing more (no shell
// records, no atlas), for the tests of the drawing routines; true while one
// is open. False when it cannot be had: window_failure() says why, and a
// failed opening is not tried again.
inline bool open_bare_window(int w = 1024, int h = 768)
{
    static bool failed = false;
    if (plat_window_is_open()) return true;
    if (failed) return false;
    if (!have_display()) {
        window_failure() = "no display (DISPLAY is not set)";
        return false;
    }
    failed = true;
    SDL_ClearError();
    if (!plat_window_open("Quenmark", w, h, 0)) {
        window_failure() = why_no_window();
        return false;
    }
    if (!glGetString(GL_VERSION)) {
        window_failure() = std::string("the window opened without a current GL context (SDL: ") + SDL_GetError() + ")";
        return false;
    }
    failed = false;
    return true;
}

// false when the window, its context or the atlas cannot be had; then
// window_failure() says which, with SDL's error where there is one.
inline bool open_interface_window()
{
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:bitmaps:", bmp_path);
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:menus:", men_path);
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:text:", txt_path);
    OGL_init_palette();
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    MACIBM_design_space();
    SDL_ClearError();
    if (!MACIBM_setres(1) || !MACIBM_getcontext()) {
        window_failure() = why_no_window();
        return false;
    }
    if (!glGetString(GL_VERSION)) {
        window_failure() = std::string("the window opened without a current GL context (SDL: ") + SDL_GetError() + ")";
        return false;
    }
    ogl_ready = 1;
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    OGL_get_multitex_entry_points();
    // the start-up state: alpha test passes what is not transparent
    glAlphaFunc(GL_GREATER, 0.0f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    int dx = 0, dy = 0;
    if (OGL_texbmp(BMP_MAKE_TEXTURE, 300, BMP_KEY_LINEAR, "general_interface", &dx, &dy) != 1) {
        window_failure() = std::string("the interface atlas general_interface could not be loaded from ") + bmp_path;
        return false;
    }
    return true;
}

// The shell in English on that window, with a fresh shell record (no
// resolution change, no menu open), once per test program: false without a
// display or when the window cannot be had (window_failure() says why; a
// failed opening is not tried again).
inline bool open_english_shell()
{
    static int state = 0;  // 1 open, -1 failed
    if (state != 0) return state > 0;
    if (!have_display()) {
        window_failure() = "no display (DISPLAY is not set)";
        return false;
    }
    std::memset(&mnw, 0, sizeof mnw);
    init_mnw_defaults();
    mnw.lang = 0;
    mnw.menu_up = -1;
    mnw.setres = 0;
    if (!open_interface_window()) {
        state = -1;
        return false;
    }
    MACIBM_setupforlang(0);
    state = 1;
    return true;
}

// A place in the design space, as a script's mouse lines give it.
struct menu_point {
    int x, y;
};

// The centres of the bar menu title and of its item with the command code,
// from the menus the open shell laid out; false when no bar menu has it.
inline bool bar_menu_points(int code, menu_point* title, menu_point* item)
{
    for (int m = 0; m < MNW_MENU_DIM; ++m) {
        if (mnw.menu_prnt[m] != -1) continue;
        for (int i = 0; i < MNW_ITEM_DIM; ++i) {
            if (mnw.item_code[m][i] != code) continue;
            *title = {int(0.5f * (mnw.menux1[m] + mnw.menux2[m])), int(0.5f * (mnw.menuy1[m] + mnw.menuy2[m]))};
            *item = {int(0.5f * (mnw.itemx1[m][i] + mnw.itemx2[m][i])),
                     int(0.5f * (mnw.itemy1[m][i] + mnw.itemy2[m][i]))};
            return true;
        }
    }
    return false;
}

// A box of design units, from the bottom left, far edges inside.
struct design_box {
    int x1, y1, x2, y2;
};

// The centre of the title of the bar menu holding the command code and the
// box its items cover when it is open, with a margin of 4 for its frame,
// from the menus the open shell laid out; false when no bar menu has it.
inline bool bar_menu_box(int code, menu_point* title, design_box* items)
{
    for (int m = 0; m < MNW_MENU_DIM; ++m) {
        if (mnw.menu_prnt[m] != -1) continue;
        bool has = false;
        float x1 = 9999, y1 = 9999, x2 = -9999, y2 = -9999;
        for (int i = 0; i < MNW_ITEM_DIM; ++i) {
            if (!mnw.item_name[m][i][0]) continue;
            has = has || mnw.item_code[m][i] == code;
            x1 = std::fmin(x1, mnw.itemx1[m][i]);
            y1 = std::fmin(y1, mnw.itemy1[m][i]);
            x2 = std::fmax(x2, mnw.itemx2[m][i]);
            y2 = std::fmax(y2, mnw.itemy2[m][i]);
        }
        if (!has) continue;
        *title = {int(0.5f * (mnw.menux1[m] + mnw.menux2[m])), int(0.5f * (mnw.menuy1[m] + mnw.menuy2[m]))};
        *items = {int(x1) - 4, int(y1) - 4, int(x2) + 4, int(y2) + 4};
        return true;
    }
    return false;
}

// The same for the bar menus of the given program (MNW_FRAMEFORGE ...),
// opening the shell in English as that program.
inline bool program_menu_points(int32_t program, int code, menu_point* title, menu_point* item)
{
    mnw_program = program;
    return open_english_shell() && bar_menu_points(code, title, item);
}

}  // namespace testkit

#endif
