// The forward view a user starts in: the trainer at the start of KSBD's
// runway 06 at local noon, 1024 x 768, its panel over the cockpit picture,
// brought up in this process by the simulator's own start (chase_noon.h)
// and run 70 frames in that view; the interface background (the cockpit
// picture) and the panel each timed alone, finished on the display, after
// what the frame draws before it (untimed); beside each the same layer
// timed in the running program started the same way without a key (its
// picture at frame 300 and the benchmark's last kept). Needs a display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "KQ_GRAPH.h"
#include "KQ_HOOKS.h"
#include "chase_noon.h"
#include "platform.h"

namespace {

// The simulator in this process in the forward view at noon on the runway.
bool forward_ready()
{
    if (!chase_noon::started()) return false;
    static int state = 0;
    if (state != 0) return state > 0;
    state = -1;
    msc.use_sys_clock = 0;
    msc.day_of_year = chase_noon::start_day();
    msc.time_zulu = chase_noon::k_noon_zulu;
    init_flt_0(208, 201);
    APPLICATION_handlemenu(600);
    sim_harness::frames(70);
    if (con.view_type != 600) return false;
    state = 1;
    return true;
}

// The same start run as the program, in the view it starts in; its layers.
const program_layers::layers& program()
{
    static program_layers::layers l;
    static bool done = false;
    if (done) return l;
    done = true;
    const std::string dir = chase_noon::folder() + "/program_forward";
    const std::string prefs = trainer_start::write(dir + "/prefs", chase_noon::k_noon_zulu);
    if (prefs.empty()) return l;
    l = program_layers::run(std::string(QUENMARK_PROGRAM_FOLDER) + "Avimber", dir, prefs,
                            "300 shot " + dir + "/frame300.bmp\n", 301);
    return l;
}

void BM_background_forward_noon(benchmark::State& state)
{
    if (!forward_ready()) {
        state.SkipWithError("no display or no forward view");
        return;
    }
    // the scene drawn before it in the program leaves the processor's caches
    // full of its own data: they are filled with other data here likewise
    static std::vector<unsigned char> other(size_t(64) << 20);
    const program_layers::layer_time ms = program_layers::time_layer(
        state,
        [] {
            program_layers::clear_window();
            glFinish();
            for (size_t k = 0; k < other.size(); k += 64) other[k] = (unsigned char)(other[k] + 1);
        },
        OGL_plot_background);
    const bool compared = program_layers::report(state, program(), "background", ms);
    state.SetLabel(compared ? "forward view, trainer at KSBD, noon; the cockpit picture alone over a cleared window, the processor's caches filled with other data before it as the scene leaves them (leaves out the scene under it, which the program clips to the windscreen), the aircraft standing still; goal under 1.5 times_off the program's"
                            : "forward view, trainer at KSBD, noon (the program's background was not timed); the cockpit picture alone over a cleared window, the aircraft standing still");
}

void BM_panel_forward_noon(benchmark::State& state)
{
    if (!forward_ready()) {
        state.SkipWithError("no display or no forward view");
        return;
    }
    const program_layers::layer_time ms = program_layers::time_layer(
        state,
        [] {
            program_layers::clear_window();
            OGL_plot_background();
        },
        update_panel);
    // the benchmark's last picture, to be set beside the program's
    std::vector<unsigned char> px(size_t(1024) * 768 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    plat_write_bmp24("bench_forward_noon_panel_last.bmp", 1024, 768, px.data());
    const bool compared = program_layers::report(state, program(), "panel", ms);
    state.SetLabel(compared ? "forward view, trainer at KSBD, noon; the panel alone (the clear and cockpit picture before it untimed; leaves out the scene in the windscreen), the aircraft standing still; goal under 1.5 times_off the program's"
                            : "forward view, trainer at KSBD, noon (the program's panel was not timed); the panel alone, the aircraft standing still");
}

}  // namespace

BENCHMARK(BM_background_forward_noon)->Unit(benchmark::kMillisecond)->Iterations(300)->UseManualTime();
BENCHMARK(BM_panel_forward_noon)->Unit(benchmark::kMillisecond)->Iterations(300)->UseManualTime();
