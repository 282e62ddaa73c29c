// One frame of the aircraft editor on its main view with the airliner under
// edit: the re-derivation, the drawing geometry and the drawing, finished on
// the display (goal: far under 16 ms). The editor is brought up in this
// process by its own start from a preference file naming the airliner (seen
// from the left, level) and runs 100 frames; then per frame the window is
// cleared and the interface background drawn (untimed, as the frame does)
// and the editor's step timed; the menu bar the frame draws over it is left
// out. Beside it the same step timed in the running program, opened from
// that file and redrawn each frame by the mouse moving over the view.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../program_layers.h"
#include "KQ_GRAPH.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"
#include "editor_prefs.h"
#include "platform.h"
#include "runkit.h"

namespace {

std::string path_of_airliner()
{
    return std::string(QUENMARK_PROGRAM_FOLDER) + "Aircraft/Heavy Metal/Quenmark Airliner/Airliner.acf";
}

// A preference folder in dir that opens the editor on the airliner.
std::string airliner_prefs(const std::string& dir)
{
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/prefs");
    testkit::write_res_file(dir + "/prefs/Quenmark 6 Language & Res.prf");
    testkit::write_editor_prefs(dir + "/prefs", path_of_airliner(), "Airliner.acf");
    return dir + "/prefs";
}

bool open_view()
{
    static int state = 0;
    if (state != 0) return state > 0;
    state = -1;
    if (!testkit::have_display()) return false;
    const std::string prefs = airliner_prefs((std::filesystem::current_path() / "bench_pln_view_here").string());
    setenv("QUENMARK_PREFS", prefs.c_str(), 1);
    setenv("QUENMARK_AUTO_OK", "1", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    mnw_program = MNW_FRAMEFORGE;
    frameforge::start();
    if (!plat_window_is_open()) return false;
    for (int k = 0; k < 100; ++k) MACIBM_event_proc();
    state = 1;
    return true;
}

void BM_main_view_frame_airliner(benchmark::State& state)
{
    if (!open_view()) {
        state.SkipWithError("no display or no editor");
        return;
    }
    const program_layers::layer_time ms = program_layers::time_layer(
        state,
        [] {
            program_layers::clear_window();
            OGL_plot_background();
        },
        APPLICATION_update);
    // the benchmark's last picture, to be set beside the program's
    std::vector<unsigned char> px(size_t(1024) * 768 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    plat_write_bmp24("bench_pln_view_last.bmp", 1024, 768, px.data());
    // the program, the mouse moving over the view from frame 90 on
    const std::string dir = (std::filesystem::current_path() / "bench_pln_view_program").string();
    const std::string prefs = airliner_prefs(dir);
    std::string lines;
    for (int f = 90; f < 301; ++f) lines += std::to_string(f) + " move " + std::to_string(500 + 20 * (f % 2)) + " 400\n";
    const program_layers::layers program =
        program_layers::run(std::string(QUENMARK_PROGRAM_FOLDER) + "Frameforge", dir, prefs, lines, 301);
    const bool compared =
        program_layers::report(state, program, "application", ms);
    state.SetLabel(compared ? "airliner from the left, as opened; the editor's step alone (clear and background untimed), leaves out the menu bar and the swap; goal under 1.5 times_off the program's"
                            : "airliner from the left, as opened (the program's step was not timed); the editor's step alone, leaves out the menu bar and the swap");
}
BENCHMARK(BM_main_view_frame_airliner)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
