// The shell's window for the tests that draw the interface: the program
// folder's bitmaps, menus and texts, the palette, the design space, the
// window with its context, the 2-D projection and the interface atlas, as
// the start-up leaves them. The caller sets the shell record (mnw) first and
// the language after.
#ifndef QUENMARK_SHELLKIT_H
#define QUENMARK_SHELLKIT_H

#include <GL/gl.h>

#include <cstring>

#include "KQ_BIG_FUN.h"
#include "KQ_BITMAP.h"
#include "KQ_FILE.h"
#include "KQ_GRAPH.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "platform.h"

namespace testkit {

// false when the window, its context or the atlas cannot be had.
inline bool open_interface_window()
{
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:bitmaps:", bmp_path);
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:menus:", men_path);
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:text:", txt_path);
    OGL_init_palette();
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    MACIBM_design_space();
    if (!MACIBM_setres(1) || !MACIBM_getcontext()) return false;
    ogl_ready = 1;
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    OGL_get_multitex_entry_points();
    // the start-up state: alpha test passes what is not transparent
    glAlphaFunc(GL_GREATER, 0.0f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    int dx = 0, dy = 0;
    return OGL_texbmp(BMP_MAKE_TEXTURE, 300, BMP_KEY_LINEAR, "general_interface", &dx, &dy) == 1;
}

// The shell in English on that window, with a fresh shell record (no
// resolution change, no menu open), once per test program: false without a
// display or when the window cannot be had.
inline bool open_english_shell()
{
    static bool open = false;
    if (open) return true;
    if (!plat_display_available()) return false;
    std::memset(&mnw, 0, sizeof mnw);
    init_mnw_defaults();
    mnw.lang = 0;
    mnw.menu_up = -1;
    mnw.setres = 0;
    if (!open_interface_window()) return false;
    MACIBM_setupforlang(0);
    open = true;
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

}  // namespace testkit

#endif
