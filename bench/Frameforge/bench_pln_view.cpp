// One frame of the aircraft editor on its main view with the airliner under
// edit: the re-derivation, the drawing geometry and the drawing, finished on
// the display (goal: far under 16 ms).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <string>

#include "KQ_BIG_FUN.h"
#include "KQ_BITMAP.h"
#include "KQ_DRPLANE.h"
#include "KQ_FILE.h"
#include "KQ_FILE_acf.h"
#include "KQ_GRAPH.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"
#include "PLN_PROCS.h"
#include "platform.h"

namespace {

bool open_view()
{
    mnw_program = MNW_FRAMEFORGE;
    MACIBM_open_streams();
    init_mnw_defaults();
    mnw.setres = 0;
    mnw.menu_up = -1;
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:bitmaps:", bmp_path);
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:menus:", men_path);
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:text:", txt_path);
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Airfoils:", afl_path);
    OGL_init_palette();
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    MACIBM_design_space();
    if (!plat_display_available() || !MACIBM_setres(1) || !MACIBM_getcontext()) return false;
    ogl_ready = 1;
    OGL_get_multitex_entry_points();
    glFogi(GL_FOG_MODE, GL_LINEAR);
    int dx = 0, dy = 0;
    OGL_texbmp(BMP_MAKE_TEXTURE, 300, BMP_KEY_LINEAR, "general_interface", &dx, &dy);
    MACIBM_setupforlang(0);
    init_con_constants();
    mnw.prd = 0.05f;
    const std::string path =
        std::string(QUENMARK_PROGRAM_FOLDER) + "Aircraft/Heavy Metal/Quenmark Airliner/Airliner.acf";
    std::snprintf(frameforge::set.plane_path[0], PLN_SET_TEXT, "%s", path.c_str());
    std::snprintf(::set.plane_path[0], sizeof ::set.plane_path[0], "%s", path.c_str());
    std::snprintf(app_path, sizeof app_path, "%s", QUENMARK_PROGRAM_FOLDER);
    if (!read_acf_struct(0, path.c_str())) return false;
    update_plane_specs();
    load_plane_geo(1, 0, 0, 0);
    flt[0].psi = 300.0f;
    flt[0].the = 20.0f;
    MACIBM_startwind(0, "bench");
    return true;
}

void BM_main_view_frame_airliner(benchmark::State& state)
{
    if (!open_view()) {
        state.SkipWithError("no display or no airliner");
        return;
    }
    for (auto _ : state) {
        APPLICATION_update();
        glFinish();
    }
}
BENCHMARK(BM_main_view_frame_airliner)->Unit(benchmark::kMillisecond);

}  // namespace
