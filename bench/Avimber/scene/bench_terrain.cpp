// The terrain around KSBD from the data kit: the region loaded with its
// land-use list and textures, the camera of the trainer at the start of
// runway 06 looking along it at 1024 x 768, then the terrain grid alone per
// frame (culling, the texture passes in strips and the border layers; goal
// under 6 ms under llvmpipe so that the whole frame stays far under 16 ms)
// and the region's texture and border preparation as a region load makes
// it, with the textures kept and with every texture read again. Runs in a
// window of the display (Xvfb under make bench).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>

#include "GENWRLD.h"
#include "INITGEN.h"
#include "INITNAV.h"
#include "KQ_BIG_FUN.h"
#include "KQ_BITMAP.h"
#include "KQ_GRAPH.h"
#include "KQ_MAP_TEX.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "SCN_START.h"
#include "shellkit.h"

namespace {

bool ksbd_ready()
{
    static int ready = -1;
    if (ready >= 0) return ready == 1;
    ready = testkit::open_english_shell() ? 1 : 0;
    if (!ready) return false;
    init_con_constants();
    for (int p = 0; p < PLANET_DIM; ++p) vis_max_ter_mtrs[p] = vis_max_ter_nm[p] * con.nmtomtrs;
    MACIBM_open_streams();
    MACIBM_set_paths();
    mnw.planet = 0;
    mnw.tres = 4;
    get_sky_colors("skycolors");
    texture_update();
    MACIBM_read_land_use();
    read_aptnavfix_dat();
    mnw.obj_max = mnw.pol_max = -1;
    for (int m : {5, 8, 9, 10, 11, 12, 13}) std::snprintf(mnw.menu_name[m], MNW_NAME_LEN, "menu %d", m);
    // the trainer at the start of KSBD's runway 06, heading 060
    flt[0].lat = 34.0905f;
    flt[0].lon = -117.2450f;
    env.lat_ref = 33;
    env.lon_ref = -119;
    load_region(1, "bench");
    xyz_with_latlonel(&flt[0].x, &flt[0].y, &flt[0].z, flt[0].lat, flt[0].lon, 353.0);
    flt[0].y += 2.0f;
    flt[0].y_agl = 2.0f;
    flt[0].psi = 60.0f;
    flt[0].cosphi = flt[0].costhe = flt[0].cosbeta = 1.0f;
    flt[0].cospsi = 0.5f;
    mnw.prd = 0.016f;
    mnw.top_win = 0;
    mnw.cntr = 100;
    scn.FOV = 60.0f;
    con.zoom_act = con.zoom_req = 1.0f;
    con.view_type = 603;
    rgb_gload = 1.0f;
    atm.vis_rep = atm.vis_ter = atm.vis_eff = 40000.0f;
    atm.vis_frm_rat = 1.0f;
    atm.cld_type[0] = atm.cld_type[1] = 0;
    atm.wave_dir = 240;
    atm.wave_speed = 3.0f;
    msc.day_of_year = 180;
    msc.time_zulu = (12.0f - flt[0].lon / 15.0f) * 3600.0f;
    // one whole frame sets the camera, the cone, the light and the window
    update_scene_3d();
    return true;
}

void BM_terrain_grid_ksbd(benchmark::State& state)
{
    if (!ksbd_ready()) {
        state.SkipWithError("no display");
        return;
    }
    update_scene_3d();
    long cells = 0;
    for (int i = mnw.i1_plot; i < mnw.i2_plot; ++i)
        for (int j = mnw.j1_plot; j < mnw.j2_plot; ++j) cells += ter_inrange[i][j] ? 1 : 0;
    if (cells == 0) state.SkipWithError("no terrain in view");
    for (auto _ : state) {
        terrain_grid_2d_3d(planexyz, mnw.i1_plot, mnw.j1_plot, mnw.i2_plot - 1, mnw.j2_plot - 1, mnw.ic_plot,
                           mnw.jc_plot, 3, 2000.0f, 1);
        glFinish();
    }
    state.counters["cells_in_view"] = double(cells);
}
BENCHMARK(BM_terrain_grid_ksbd)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_prep_border_texes_kept(benchmark::State& state)
{
    if (!ksbd_ready()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) prep_border_texes();
}
BENCHMARK(BM_prep_border_texes_kept)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_prep_border_texes_reload(benchmark::State& state)
{
    if (!ksbd_ready()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        for (int t = 0; t < CON_LAND_TEX_DIM; ++t) ram.vram[t] = 0;
        prep_border_texes();
    }
}
BENCHMARK(BM_prep_border_texes_reload)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
