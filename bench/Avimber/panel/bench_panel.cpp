// The cockpit panel: update_panel for one frame of the trainer's default
// panel (39 slots) and of the twin's drawn in the shell's window, and the
// composition of the trainer's nine panel pictures at its load.
#include <benchmark/benchmark.h>

#include <utility>

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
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

// What every panel benchmark here leaves out of the cockpit frame.
constexpr const char* k_leaves_out =
    "; the panel alone in the shell's window: leaves out the scene and the background under it, the flight "
    "(instruments at rest) and the frame's swap; not set beside the running program";

bool plane_ready(const char* group, const char* folder, const char* name)
{
    if (!testkit::open_english_shell()) return false;
    init_con_constants();
    MACIBM_set_paths();  // the benchmark's own folder as program folder
    std::snprintf(set.plane_path[0], SET_PATH_LEN, "%sAircraft/%s/%s/%s", QUENMARK_PROGRAM_FOLDER, group, folder, name);
    std::snprintf(set.plane_name[0], SET_PATH_LEN, "%s", name);
    load_plane(0);
    return pln[0].ins_type[0] == 0;
}

bool plane_ready(const char* folder, const char* name) { return plane_ready("General Aviation", folder, name); }

bool trainer_ready() { return plane_ready("Quenmark Trainer", "Trainer.acf"); }

int slots_used()
{
    int n = 0;
    for (int s = 0; s < ACF_INS_DIM; ++s) n += pln[0].ins_type[s] >= 0;
    return n;
}

// The airliner loaded, and whether a slot of its panel holds an instrument
// of a type from lo to hi.
bool airliner_with(int lo, int hi)
{
    plane_ready("Heavy Metal", "Quenmark Airliner", "Airliner.acf");
    bool has = false;
    for (int s = 0; s < ACF_INS_DIM; ++s) has |= pln[0].ins_type[s] >= lo && pln[0].ins_type[s] <= hi;
    return has;
}

// The timed frames of the loaded panel with its warning texts, ten seconds
// into the run; labelled with the aircraft's name and its slots in use.
void panel_frames(benchmark::State& state, const char* aircraft)
{
    set.warn_text = 1;
    mnw.elapsed_time = 10.0f;
    for (auto _ : state) {
        update_panel();
        glFinish();
    }
    char label[64];
    std::snprintf(label, sizeof label, "%s, %d slots, drawn", aircraft, slots_used());
    state.SetLabel(label + std::string(k_leaves_out));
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
    state.SetLabel(std::string("trainer, 39 slots, drawn") + k_leaves_out);
}

// The twin's panel: two of each engine lever and switch, so the lever
// groups, the per-engine switches and the gear handle and lights run.
void BM_update_panel_twin(benchmark::State& state)
{
    if (!plane_ready("Quenmark Twin", "Twin.acf")) {
        state.SkipWithError("no display or no twin");
        return;
    }
    panel_frames(state, "twin");
}

// The airliner's panel: its transponder, DME, audio panel and warning
// lights with the rest; goal under 1 ms a frame.
void BM_update_panel_airliner(benchmark::State& state)
{
    if (!testkit::open_english_shell()) {
        state.SkipWithError("no display");
        return;
    }
    if (!airliner_with(239, 241)) {
        state.SkipWithError("no airliner with its transponder");
        return;
    }
    panel_frames(state, "airliner");
}

// The airliner's panel with the electrics on and its system screen turning
// through its five pages, one page a frame (argument -1), on one page (0 to
// 4) or on none (5, what the rest of the lit panel costs); goal under 1 ms a
// frame.
void BM_update_panel_airliner_ecam(benchmark::State& state)
{
    if (!testkit::open_english_shell()) {
        state.SkipWithError("no display");
        return;
    }
    if (!airliner_with(193, 205)) {
        state.SkipWithError("no airliner with its system screen");
        return;
    }
    set.battery_on = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    set.warn_text = 1;
    mnw.elapsed_time = 10.0f;
    int page = 0;
    for (auto _ : state) {
        set.ECAM_mode = state.range(0) < 0 ? page : int(state.range(0));
        page = (page + 1) % 5;
        update_panel();
        glFinish();
    }
    char label[64];
    std::snprintf(label, sizeof label, "airliner, %d slots, %s", slots_used(),
                  state.range(0) < 0 ? "five pages" : state.range(0) > 4 ? "no page" : "one page");
    state.SetLabel(label + std::string(k_leaves_out));
}

void BM_compose_panel_pictures(benchmark::State& state)
{
    if (!trainer_ready()) {
        state.SkipWithError("no display or no trainer");
        return;
    }
    for (auto _ : state) {
        compose_panel_pictures();
        benchmark::DoNotOptimize(std::as_const(cockpit_array[0][0]));
    }
    state.SetLabel("trainer, nine pictures");
}

}  // namespace

BENCHMARK(BM_update_panel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_update_panel_twin)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_update_panel_airliner)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_update_panel_airliner_ecam)->Arg(-1)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_compose_panel_pictures)->Unit(benchmark::kMillisecond);
