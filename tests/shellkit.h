// The shell's window for the tests that draw the interface: the program
// folder's bitmaps, menus and texts, the palette, the design space, the
// window with its context, the 2-D projection and the interface atlas, as
// the start-up leaves them. The caller sets the shell record (mnw) first and
// the language after.
#ifndef QUENMARK_SHELLKIT_H
#define QUENMARK_SHELLKIT_H

#include <GL/gl.h>

#include "KQ_BIG_FUN.h"
#include "KQ_BITMAP.h"
#include "KQ_FILE.h"
#include "KQ_GRAPH.h"
#include "Kq_MNW.h"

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

}  // namespace testkit

#endif
