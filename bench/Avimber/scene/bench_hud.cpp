// The flat overlay and the head-up displays in the simulator brought up in
// this process with the trainer on KSBD's runway 06: update_scene_2d with a
// checklist and none or ten data-output rows, plot_nrml_hud in the window HUD box,
// and plot_cool_hud with the terrain wireframe and KSBD's runways (goal for
// each: under 1 ms a frame). Needs a display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstring>
#include <string>

#include "Avimber/sim_harness.h"
#include "KQ_GRAPH.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_sim.h"
#include "SCN_START.h"

namespace {

bool at_ksbd()
{
    static int state = 0;
    if (state != 0) return state > 0;
    state = -1;
    if (!sim_harness::start()) return false;
    atm.cld_type[0] = atm.cld_type[1] = 0;
    APPLICATION_handlemenu(600);
    pln[0].HUD_type = 2;
    set.HUD_on = 1;
    set.HUD_brightness = 1.0f;
    sim_harness::frames(3);
    state = 1;
    return true;
}

void BM_update_scene_2d_checklist_and_rows(benchmark::State& state)
{
    if (!at_ksbd()) {
        state.SkipWithError("no display");
        return;
    }
    msc.chk_act = msc.chk_vis = 1;
    msc.chk_num = 3;
    std::strcpy(msc.chk_line[0], "Fuel selector BOTH");
    std::strcpy(msc.chk_line[1], "Mixture RICH");
    std::strcpy(msc.chk_line[2], "Flaps 10 degrees");
    msc.chk_cur = 1;
    for (int i = 0; i < int(state.range(0)); ++i) set.dat_to_cockpit[i * 3] = 1;
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    for (auto _ : state) {
        update_scene_2d();
        glFinish();
    }
    for (int i = 0; i < int(state.range(0)); ++i) set.dat_to_cockpit[i * 3] = 0;
    msc.chk_act = 0;
    // ten rows of eight figures and their labels are some 700 glyphs of text
    state.SetLabel("checklist and " + std::to_string(state.range(0)) + " data rows; " +
                   (state.range(0) > 0 ? "goal under 3 ms (under a tenth of a 30-frames-a-second frame for the "
                                         "figures a pilot puts on the screen)"
                                       : "goal under 1 ms"));
}

void BM_plot_nrml_hud(benchmark::State& state)
{
    if (!at_ksbd()) {
        state.SkipWithError("no display");
        return;
    }
    scn_rects r;
    scn_rectangles(&r);
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    for (auto _ : state) {
        plot_nrml_hud(r.HUD_lft, r.HUD_bot, r.HUD_rgt, r.HUD_top, 0);
        glFinish();
    }
    state.SetLabel("window HUD; goal under 1 ms");
}

void BM_plot_cool_hud_ksbd(benchmark::State& state)
{
    if (!at_ksbd()) {
        state.SkipWithError("no display");
        return;
    }
    scn_rects r;
    scn_rectangles(&r);
    scn_frustum f;
    scn_frustum_values(r, &f);
    for (auto _ : state) {
        state.PauseTiming();
        OGL_viewport(3, f.rat_lft, f.rat_bot, f.rat_rgt, f.rat_top, r.pix_x1, r.pix_y1, r.pix_x2, r.pix_y2,
                     f.near_clip, f.far_clip, con.zoom_act);
        glRotatef(-flt[0].psi, 0.0f, 1.0f, 0.0f);
        glTranslatef(-con.view_xyz[0], -con.view_xyz[1], -con.view_xyz[2]);
        state.ResumeTiming();
        plot_cool_hud(0);
        glFinish();
    }
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    state.SetLabel("terrain wireframe and KSBD; goal under 1 ms");
}

}  // namespace

BENCHMARK(BM_update_scene_2d_checklist_and_rows)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plot_nrml_hud)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plot_cool_hud_ksbd)->Unit(benchmark::kMillisecond);
