// The glass displays with the simulator brought up in this process with the
// trainer start at KSBD (its region and weather loaded): the weather-radar
// texture rebuilt in rain and storm (goal under 2 ms), the airliner's tall
// moving map (type 187) with the region's symbols and seven other aircraft
// in range (goal under 1 ms), and the highway-in-the-sky picture with its
// instruments (goal 3 ms a frame). Needs a display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "Avimber/sim_harness.h"
#include "GENWRLD.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UPDATE_efis.h"
#include "P_UPDATE_hits.h"
#include "P_UTILS.h"
#include "sim_bench.h"

namespace {

using sim_bench::started;

// the slot's origin and type as the panel frame sets them, with power
void slot(int type, float x, float y)
{
    set.battery_on = set.avionics_on = 1;
    flt[0].fail_stat[7] = flt[0].fail_stat[8] = 0;
    ins_type = type;
    ins_size = 1.0f;
    mnw.win_x = x;
    mnw.win_y = y;
    mnw.mouse_clicked = mnw.now_dragging = 0;
}

void BM_update_radar_tex(benchmark::State& state)
{
    if (!started()) {
        state.SkipWithError("no display");
        return;
    }
    atm.rain = atm.tstm = 1.0f;
    for (auto _ : state) {
        update_radar_tex();
        glFinish();
    }
    state.SetLabel("256 x 256 from the region's weather grid; goal under 2 ms");
}

void BM_efis_map_airliner(benchmark::State& state)
{
    if (!started()) {
        state.SkipWithError("no display");
        return;
    }
    atm.rain = atm.tstm = float(state.range(0));
    set.EFIS_map_mode = 1;
    set.EFIS_map_range_selector = 2;
    EFIS_wxr = EFIS_tcas = EFIS_apt = EFIS_wpt = EFIS_vor = EFIS_ndb = 1;
    // seven aircraft around the user's, 2 to 14 nm ahead
    for (int i = 1; i < FLT_PLN_DIM; ++i) {
        flt[i].x = flt[0].x + 500.0f * float(i);
        flt[i].z = flt[0].z - 3700.0f * float(i);
        flt[i].y = flt[0].y + 150.0f * float(i);
    }
    for (auto _ : state) {
        slot(187, 411.0f, 155.0f);
        update_EFIS_map();
        mnw.win_x = mnw.win_y = 0.0f;
        glFinish();
    }
    state.SetLabel(state.range(0) ? "type 187, KSBD region, weather, seven aircraft; goal under 1 ms (weather and traffic on the map at a thirtieth of a 30-frames-a-second frame)"
                                   : "type 187, KSBD region, dry, seven aircraft");
}

void BM_hits_picture(benchmark::State& state)
{
    if (!started()) {
        state.SkipWithError("no display");
        return;
    }
    HITS_mode[0] = 0;
    for (auto _ : state) {
        slot(191, 512.0f, 420.0f);
        update_HITS(0);
        mnw.win_x = mnw.win_y = 0.0f;
        glFinish();
    }
    state.SetLabel("type 191 picture with its instruments; goal 3 ms a frame");
}

}  // namespace

BENCHMARK(BM_update_radar_tex)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_efis_map_airliner)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_hits_picture)->Unit(benchmark::kMillisecond)->UseRealTime();
