// The cockpit panel: update_panel for one frame of the trainer's default
// panel (39 slots) drawn in the shell's window, and the composition of the
// trainer's nine panel pictures at its load.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "INITPLN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "P_UPDATE.h"
#include "P_UTILS.h"
#include "shellkit.h"

namespace {

bool trainer_ready()
{
    if (!testkit::open_english_shell()) return false;
    init_con_constants();
    MACIBM_set_paths();  // the benchmark's own folder as program folder
    std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s",
                  QUENMARK_PROGRAM_FOLDER "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf");
    std::snprintf(set.plane_name[0], SET_PATH_LEN, "%s", "Trainer.acf");
    load_plane(0);
    return pln[0].ins_type[0] == 0;
}

void BM_update_panel(benchmark::State& state)
{
    if (!trainer_ready()) {
        state.SkipWithError("no display or no trainer");
        return;
    }
    set.warn_text = 1;
    mnw.elapsed_time = 10.0f;
    for (auto _ : state) {
        update_panel();
        glFinish();
    }
    state.SetLabel("trainer, 39 slots, drawn");
}

void BM_compose_panel_pictures(benchmark::State& state)
{
    if (!trainer_ready()) {
        state.SkipWithError("no display or no trainer");
        return;
    }
    for (auto _ : state) {
        compose_panel_pictures();
        benchmark::DoNotOptimize(cockpit_array[0][0]);
    }
    state.SetLabel("trainer, nine pictures");
}

}  // namespace

BENCHMARK(BM_update_panel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_compose_panel_pictures)->Unit(benchmark::kMillisecond);
