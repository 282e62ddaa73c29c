// The world editor's map of the sample KSBD square (the data kit's custom
// scenery with its airports, objects and linear features), the editor
// brought up in this process by its own start from a preference file on
// that square in terrain mode (airports, polygon numbers and texture names
// on) and run 100 frames: plot_2d_map alone per frame, finished, after the
// frame's cleared window and background (untimed), at zoom 1 (the whole
// square, as the editor opens it) beside the map timed in the running
// program opened the same way and redrawn each frame by the mouse moving
// over the map, and at zoom 40 on the field (grid and node labels);
// milliseconds per frame. Needs a display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../program_layers.h"
#include "Avimber/wrl_run_folder.h"
#include "KQ_GRAPH.h"
#include "KQ_MAP_TEX.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"
#include "WRL_MAP.h"
#include "platform.h"

namespace {

// A preference folder under the working folder that opens the editor on
// the KSBD square as described above.
std::string square_prefs(const std::string& name)
{
    const testkit::wrl_folder f = testkit::make_wrl_folder(name, false, false);
    testkit::wrl_prefs_values v;
    v.polynum = v.texname = 1;
    testkit::write_wrl_prefs(f, v);
    return f.prefs.string();
}

bool started()
{
    static int state = 0;  // 0 not tried, 1 up, -1 failed
    if (state != 0) return state > 0;
    state = -1;
    if (!testkit::have_display()) return false;
    setenv("QUENMARK_PREFS", square_prefs("bench_wrl_map_here").c_str(), 1);
    setenv("QUENMARK_AUTO_OK", "1", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    terraforge::start();
    if (!plat_window_is_open()) return false;
    for (int k = 0; k < 100; ++k) MACIBM_event_proc();
    state = 1;
    return true;
}

// The mean times per frame of the map at this zoom; the view as the editor
// opens it at zoom 1, centred on the field otherwise.
program_layers::layer_time draw(benchmark::State& state, float zoom)
{
    if (!started()) {
        state.SkipWithError("no display");
        return {};
    }
    const float zoom_was = mnw.map_zoom, x_was = mnw.map_os_x, z_was = mnw.map_os_z;
    if (zoom > 1.0f) {
        mnw.map_zoom = zoom;
        mnw.map_scale = (mnw.map_bound_y2 - mnw.map_bound_y1) * zoom;
        mnw.map_os_x = -117.235f - 0.5f * (mnw.map_bound_x2 - mnw.map_bound_x1) / (mnw.map_scale * 0.83f);
        mnw.map_os_z = 34.095f - 0.5f * (mnw.map_bound_y2 - mnw.map_bound_y1) / mnw.map_scale;
    }
    const program_layers::layer_time ms = program_layers::time_layer(
        state,
        [] {
            program_layers::clear_window();
            OGL_plot_background();
        },
        [] { terraforge::plot_2d_map(1); });
    mnw.map_zoom = zoom_was, mnw.map_os_x = x_was, mnw.map_os_z = z_was;
    mnw.map_scale = (mnw.map_bound_y2 - mnw.map_bound_y1) * zoom_was;
    return ms;
}

void BM_wrl_map_zoom1(benchmark::State& state)
{
    const program_layers::layer_time ms = draw(state, 1.0f);
    if (ms.ms <= 0.0) return;
    const std::string prefs = square_prefs("bench_wrl_map_program");
    const std::string dir = (std::filesystem::current_path() / "bench_wrl_map_program").string();
    std::string lines;
    for (int f = 90; f < 301; ++f) lines += std::to_string(f) + " move " + std::to_string(600 + 20 * (f % 2)) + " 400\n";
    const program_layers::layers program =
        program_layers::run(std::string(QUENMARK_PROGRAM_FOLDER) + "Terraforge", dir, prefs, lines, 301);
    const bool compared = program_layers::report(state, program, "map", ms);
    state.SetLabel(compared ? "KSBD square as opened; the map alone (clear and background untimed), leaves out the editor's panels, menu bar and swap; goal under 1.5 times_off the program's"
                            : "KSBD square as opened (the program's map was not timed); the map alone, leaves out the editor's panels, menu bar and swap");
}

void BM_wrl_map_zoom40(benchmark::State& state) { draw(state, 40.0f); }
BENCHMARK(BM_wrl_map_zoom1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_wrl_map_zoom40)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
