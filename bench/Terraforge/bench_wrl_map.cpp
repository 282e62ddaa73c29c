// The world editor's map of the sample KSBD square (the data kit's custom
// scenery with its airports, objects and linear features): plot_2d_map
// alone, finished, in terrain mode with textures, airports and labels on, at
// zoom 1 (the whole square) and at zoom 40 on the field (grid and node
// labels); milliseconds per frame. Needs a display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "KQ_FILE.h"
#include "KQ_MAP_TEX.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"
#include "WRL_MAP.h"
#include "WRL_PROCS.h"
#include "shellkit.h"

namespace {

bool started()
{
    static int state = 0;  // 0 not tried, 1 up, -1 failed
    if (state != 0) return state > 0;
    state = -1;
    mnw_program = MNW_TERRAFORGE;
    terraforge::set_one_square_region();
    if (!testkit::open_english_shell()) return false;
    init_con_constants();
    MACIBM_open_streams();
    terraforge::set_start_values();
    wrl_set_struct& s = terraforge::set;
    s.map_lat_file = 34.0f;
    s.map_lon_file = -118.0f;
    s.edit_mode = 200;
    s.show_apt_nav = s.drawtex = s.polynum = s.texname = 1;
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:Earth nav data:", ear_path);
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Custom Scenery:", cus_path);
    init_planet();
    mnw.map_bound_x1 = 285.0f, mnw.map_bound_y1 = 52.0f, mnw.map_bound_x2 = 982.0f, mnw.map_bound_y2 = 697.0f;
    prep_border_texes();
    state = 1;
    return true;
}

void draw(benchmark::State& state, float zoom)
{
    if (!started()) {
        state.SkipWithError("no display");
        return;
    }
    mnw.map_zoom = zoom;
    mnw.map_scale = (mnw.map_bound_y2 - mnw.map_bound_y1) * zoom;
    // the view centred on the field
    mnw.map_os_x = -117.235f - 0.5f * (mnw.map_bound_x2 - mnw.map_bound_x1) / (mnw.map_scale * 0.83f);
    mnw.map_os_z = 34.095f - 0.5f * (mnw.map_bound_y2 - mnw.map_bound_y1) / mnw.map_scale;
    if (zoom <= 1.0f) mnw.map_os_x = terraforge::set.map_lon_file, mnw.map_os_z = terraforge::set.map_lat_file;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        terraforge::plot_2d_map(1);
        glFinish();
    }
}

void BM_wrl_map_zoom1(benchmark::State& state) { draw(state, 1.0f); }
void BM_wrl_map_zoom40(benchmark::State& state) { draw(state, 40.0f); }
BENCHMARK(BM_wrl_map_zoom1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_wrl_map_zoom40)->Unit(benchmark::kMillisecond);

}  // namespace
