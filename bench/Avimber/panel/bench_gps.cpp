// The panel GPS with its down button held past the drag delay on a full
// navaid table (25000 entries): each frame steps trunc(frame time x 200)
// entries and searches on to the next VOR, then draws the page. Two mixes:
// a VOR every eighth entry, and a single VOR the search has to go round the
// whole table to meet again.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "P_UPDATE_gps.h"
#include "P_UTILS.h"
#include "shellkit.h"

namespace {

bool gps_ready(int vor_every)
{
    if (!testkit::open_english_shell()) return false;
    init_con_constants();
    std::memset(&pln[0], 0, sizeof pln[0]);
    pln[0].num_engines = 1;
    flt[0].ENGN_bat_volt[0] = 24.0f;
    set.battery_on = set.avionics_on = 1;
    for (int n = 0; n < NAV_WRL_DIM; ++n) {
        nav_type[n] = n % vor_every == 0 ? 3 : 2 + (n % 3 == 1 ? 2 : 0);
        std::snprintf(nav_id[n], NAV_WRL_ID_LEN, "N%03d", n % 1000);
        std::snprintf(nav_name[n], NAV_NAME_LEN, "Navaid number %d of the table", n);
        nav_lat[n] = 34.0f + 0.001f * float(n % 1000);
        nav_lon[n] = -117.0f;
    }
    nav_wrl_max = NAV_WRL_DIM - 1;
    nav.gps_dest_type = 3;
    nav.gps_dest_index = nav.gps_vor_index = 0;
    scroll_mode = 0;
    mnw.win_x = 400.0f;
    mnw.win_y = 300.0f;
    mnw.menu_up = -1;
    mnw.prd = 0.05f;  // 10 entries a frame
    // the down button of type 232 at (63, 20), held
    ins_type = 232;
    ins_size = 1.0f;
    mnw.mx = mnw.win_x + 63.0f;
    mnw.my = mnw.win_y + 20.0f;
    mnw.mouse_clicked = 0;
    mnw.now_dragging = mnw.delay_dragging = 1;
    return true;
}

void done()
{
    mnw.now_dragging = mnw.delay_dragging = 0;
    set.battery_on = set.avionics_on = 0;
    nav_wrl_max = -1;
}

void BM_gps_held_scroll(benchmark::State& state)
{
    const int every = int(state.range(0));
    if (!gps_ready(every)) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        update_GPS(0);
        glFinish();
    }
    state.SetLabel(every >= NAV_WRL_DIM ? "one VOR in 25000 navaids" : "a VOR every 8th of 25000 navaids");
    done();
}
BENCHMARK(BM_gps_held_scroll)->Arg(8)->Arg(NAV_WRL_DIM)->Unit(benchmark::kMicrosecond);

// The scroll alone: the cockpit console's one-entry command, which draws
// nothing, over the same tables.
void BM_gps_console_scroll(benchmark::State& state)
{
    const int every = int(state.range(0));
    if (!gps_ready(every)) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) update_GPS(-1);
    state.SetLabel(every >= NAV_WRL_DIM ? "one VOR in 25000 navaids" : "a VOR every 8th of 25000 navaids");
    done();
}
BENCHMARK(BM_gps_console_scroll)->Arg(8)->Arg(NAV_WRL_DIM)->Unit(benchmark::kMicrosecond);

}  // namespace
