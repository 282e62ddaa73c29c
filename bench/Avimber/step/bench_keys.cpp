// One key press through the simulator's key handler with the data kit's key
// map: a character of no slot (every slot tested, the whole path of a
// character while flying) and the selected-heading knob key. Goal: well
// under a microsecond a key, nothing a frame would notice. Needs no display.
#include <benchmark/benchmark.h>

#include <utility>

#include "EVENT.h"
#include "INITGEN.h"
#include "KQ_NET.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"

namespace {

bool key_map_ready()
{
    static const bool ready = init_gen_key_map(QUENMARK_PROGRAM_FOLDER "Resources/keys/Avimber.txt") == 1;
    mnw.top_win = 0;
    mnw.prd = 0.05f;
    net.typing_message = 0;
    return ready;
}

void BM_key_of_no_slot(benchmark::State& state)
{
    if (!key_map_ready()) {
        state.SkipWithError("no key map");
        return;
    }
    for (auto _ : state) {
        APPLICATION_handlekey(0, 0x7F);
        benchmark::DoNotOptimize(std::as_const(mnw.key_pressed));
    }
}
BENCHMARK(BM_key_of_no_slot);

void BM_heading_knob_key(benchmark::State& state)
{
    if (!key_map_ready()) {
        state.SkipWithError("no key map");
        return;
    }
    const int32_t key = static_cast<unsigned char>(set.key_map[25]);
    for (auto _ : state) {
        mnw.elapsed_time += 0.05f;
        APPLICATION_handlekey(0, key);
        benchmark::DoNotOptimize(std::as_const(nav.ap_hdg));
    }
}
BENCHMARK(BM_heading_knob_key);

}  // namespace
