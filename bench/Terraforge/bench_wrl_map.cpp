// The world editor's map of the sample KSBD square (the data kit's custom
// scenery with its airports, objects and linear features), the editor
// brought up in this process by its own start from a preference file on
// that square in terrain mode (airports, polygon numbers and texture names
// on) and run 100 frames: plot_2d_map alone per frame, finished, after the
// frame's cleared window and background (untimed), at zoom 1 (the whole
// square, as the editor opens it) and zoomed in on the field with the keys
// a user presses (zoom 43: grid and node labels), each beside the map timed
// in the running program opened the same way, given the same keys and
// redrawn each frame by the mouse moving over the map; milliseconds per
// frame. Needs a display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// The keys that bring the map from the whole square to KSBD's field: at
// zoom 1 eight small steps down and five right, eight large zoom steps in
// (zoom 1.6^8, about 43), then ten small steps right and four down.
struct key_press {
    int32_t special, key;
    const char* script;
};
constexpr key_press k_down = {1, 0x7D00, "key DOWN"}, k_right = {1, 0x7C00, "key RIGHT"},
                    k_zoom_in = {0, '+', "char +"};
std::vector<key_press> keys_to_field()
{
    std::vector<key_press> keys;
    auto add = [&](const key_press& k, int n) { keys.insert(keys.end(), size_t(n), k); };
    add(k_down, 8);
    add(k_right, 5);
    add(k_zoom_in, 8);
    add(k_right, 10);
    add(k_down, 4);
    return keys;
}

// The benchmark's last picture, to be set beside the program's shot.
void keep_picture(const char* file)
{
    std::vector<unsigned char> px(size_t(1024) * 768 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    plat_write_bmp24(file, 1024, 768, px.data());
}

// The mean times per frame of the map, the view as the editor opens it or
// brought to the field by the keys; the view is put back after.
program_layers::layer_time draw(benchmark::State& state, bool to_field, const char* picture)
{
    if (!started()) {
        state.SkipWithError("no display");
        return {};
    }
    const float zoom_was = mnw.map_zoom, x_was = mnw.map_os_x, z_was = mnw.map_os_z;
    if (to_field)
        for (const key_press& k : keys_to_field()) APPLICATION_handlekey(k.special, k.key);
    const program_layers::layer_time ms = program_layers::time_layer(
        state,
        [] {
            program_layers::clear_window();
            OGL_plot_background();
            mnw.map_scale = (mnw.map_bound_y2 - mnw.map_bound_y1) * mnw.map_zoom;
        },
        [] { terraforge::plot_2d_map(1); });
    keep_picture(picture);
    mnw.map_zoom = zoom_was, mnw.map_os_x = x_was, mnw.map_os_z = z_was;
    mnw.map_scale = (mnw.map_bound_y2 - mnw.map_bound_y1) * zoom_was;
    return ms;
}

// The map timed in the running program, given the keys to the field when
// to_field, one a frame from frame 20, and its shot at frame 300 (one run
// of each for the benchmark program).
const program_layers::layers& program_map(bool to_field, const std::string& name)
{
    static program_layers::layers runs[2];
    static bool done[2] = {false, false};
    if (done[to_field]) return runs[to_field];
    done[to_field] = true;
    const std::string prefs = square_prefs(name);
    const std::string dir = (std::filesystem::current_path() / name).string();
    std::string lines;
    if (to_field) {
        int f = 20;
        for (const key_press& k : keys_to_field()) lines += std::to_string(f++) + " " + k.script + "\n";
    }
    for (int f = 90; f < 301; ++f) lines += std::to_string(f) + " move " + std::to_string(600 + 20 * (f % 2)) + " 400\n";
    lines += "300 shot " + dir + "/map.bmp\n";
    runs[to_field] = program_layers::run(std::string(QUENMARK_PROGRAM_FOLDER) + "Terraforge", dir, prefs, lines, 301);
    return runs[to_field];
}

void BM_wrl_map_zoom1(benchmark::State& state)
{
    const program_layers::layer_time ms = draw(state, false, "bench_wrl_map_zoom1_last.bmp");
    if (ms.ms <= 0.0) return;
    const bool compared = program_layers::report(state, program_map(false, "bench_wrl_map_program"), "map", ms);
    state.SetLabel(compared ? "KSBD square as opened; the map alone (clear and background untimed), leaves out the editor's panels, menu bar and swap; goal under 1.5 times_off the program's"
                            : "KSBD square as opened (the program's map was not timed); the map alone, leaves out the editor's panels, menu bar and swap");
}

void BM_wrl_map_zoom43(benchmark::State& state)
{
    const program_layers::layer_time ms = draw(state, true, "bench_wrl_map_zoom43_last.bmp");
    if (ms.ms <= 0.0) return;
    const bool compared =
        program_layers::report(state, program_map(true, "bench_wrl_map_program_zoom43"), "map", ms);
    state.SetLabel(compared ? "KSBD's field at zoom 43 by the arrow and + keys (grid and node labels); the map alone (clear and background untimed), leaves out the editor's panels, menu bar and swap; goal under 1.5 times_off the program's"
                            : "KSBD's field at zoom 43 by the arrow and + keys (the program's map was not timed); the map alone, leaves out the editor's panels, menu bar and swap");
}
BENCHMARK(BM_wrl_map_zoom1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_wrl_map_zoom43)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
