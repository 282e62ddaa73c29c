// The scene frame at 1024 x 768 with the sky: visibility, sun and moon,
// colours, the dome with light 0 and fog, the landing lights and, at night,
// the stars and the moon; the other layers still empty. The palettes come
// from the data kit's "skycolors", the scene textures from its bitmaps, the
// star table from the start-up's own filler. Runs in a window of the
// display (Xvfb under make bench); goal under 2 ms a frame.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstring>

#include "INITGEN.h"
#include "KQ_BITMAP.h"
#include "KQ_GRAPH.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "SCN_START.h"
#include "scene_bench.h"
#include "shellkit.h"

namespace {

bool sky_ready()
{
    static int ready = -1;
    if (ready >= 0) return ready == 1;
    ready = testkit::open_english_shell() ? 1 : 0;
    if (!ready) return false;
    init_con_constants();
    for (int p = 0; p < PLANET_DIM; ++p) vis_max_ter_mtrs[p] = vis_max_ter_nm[p] * con.nmtomtrs;
    get_sky_colors("skycolors");
    init_gen_stars();
    mnw.tres = 4;
    texture_update();
    return true;
}

void sky_frames(benchmark::State& state, float local_hours)
{
    if (!sky_ready()) {
        state.SkipWithError("no display");
        return;
    }
    scene_bench::level_at_500m(603, 0.016f);
    flt[0].lat = 34.0f;
    flt[0].lon = -117.0f;
    flt[0].the = 10.0f;  // the nose up: the view is mostly sky
    flt[0].lan_lite = 1;
    rgb_gload = 1.0f;
    atm.vis_rep = 40000.0f;
    atm.vis_frm_rat = 1.0f;
    atm.cld_type[0] = atm.cld_type[1] = 0;
    atm.base_h_MSL[0] = atm.tops_h_MSL[0] = atm.base_h_MSL[1] = atm.tops_h_MSL[1] = 0.0f;
    msc.day_of_year = 180;
    msc.time_zulu = (local_hours - flt[0].lon / 15.0f) * 3600.0f;
    mnw.puff1 = 0;
    scene_bench::turning_frames(state);
    state.SetLabel(
        "the window's clear and the scene frame with the sky alone, 500 m up, nose 10 degrees up, turning; no "
        "region: leaves out the terrain, airports, clouds and aircraft, and the frame's menus and swap (the chase "
        "view's sky beside the program's: bench_scene_chase)");
}

// The floor under both: clearing and finishing a 1024 x 768 frame.
void BM_frame_clear_only(benchmark::State& state)
{
    if (!sky_ready()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    }
    state.SetLabel("the window's clear alone, 1024 x 768");
}

void BM_sky_frame_day(benchmark::State& state) { sky_frames(state, 12.0f); }
void BM_sky_frame_night(benchmark::State& state) { sky_frames(state, 0.0f); }

}  // namespace

BENCHMARK(BM_frame_clear_only)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_sky_frame_day)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_sky_frame_night)->Unit(benchmark::kMillisecond)->Iterations(1000);
