// The cockpit panel of the helicopter: flip-flop radio heads, an RMI and a
// glass HSI among its slots, one frame of update_panel drawn in the shell's
// window.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <string>

#include "INITPLN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "P_UPDATE.h"
#include "P_UTILS.h"
#include "shellkit.h"

namespace {

bool helicopter_ready()
{
    if (!testkit::open_english_shell()) return false;
    init_con_constants();
    MACIBM_set_paths();
    std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s",
                  QUENMARK_PROGRAM_FOLDER "Aircraft/Helicopters/Quenmark Helicopter/Helicopter.acf");
    std::snprintf(set.plane_name[0], SET_PATH_LEN, "%s", "Helicopter.acf");
    load_plane(0);
    return pln[0].ins_type[0] == 0;
}

void BM_update_panel_helicopter(benchmark::State& state)
{
    if (!helicopter_ready()) {
        state.SkipWithError("no display or no helicopter");
        return;
    }
    // the avionics on, so the heads draw their digits and the glass shows
    set.battery_on = set.avionics_on = 1;
    for (int e = 0; e < FLT_ENGN_DIM; ++e) flt[0].ENGN_bat_volt[e] = 24.0f;
    set.warn_text = 1;
    mnw.elapsed_time = 10.0f;
    int slots = 0;
    for (int s = 0; s < ACF_INS_DIM; ++s) slots += pln[0].ins_type[s] >= 0;
    for (auto _ : state) {
        update_panel();
        glFinish();
    }
    char label[64];
    std::snprintf(label, sizeof label, "helicopter, %d slots, drawn", slots);
    state.SetLabel(label + std::string("; the panel alone in the shell's window: leaves out the scene and the "
                                       "background under it, the flight (instruments at rest) and the frame's "
                                       "swap; not set beside the running program"));
}

}  // namespace

BENCHMARK(BM_update_panel_helicopter)->Unit(benchmark::kMicrosecond);
