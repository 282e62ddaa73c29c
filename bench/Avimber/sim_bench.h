// The start the simulator's benchmarks share: the simulator brought up once
// in this process with the trainer start and three frames drawn; and a full
// replay ring of snapshots around the user's aircraft, for the screens that
// draw it.
#ifndef SIM_BENCH_H
#define SIM_BENCH_H

#include <cmath>

#include "Avimber/sim_harness.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_sim.h"

namespace sim_bench {

// true once the simulator is up with three frames drawn; a failed start
// (no display) is not tried again
inline bool started()
{
    static int state = 0;  // 0 not tried, 1 up, -1 failed
    if (state != 0) return state > 0;
    state = -1;
    if (!sim_harness::start()) return false;
    sim_harness::frames(3);
    state = 1;
    return true;
}

// Every snapshot of the replay ring a tenth of a second after the one
// before, on ten turns of a 3 km circle 800 m above the user's aircraft.
inline void ring_around_the_aircraft()
{
    for (int s = 0; s < PAT_SNAP_DIM; ++s) {
        const float a = float(s) / float(PAT_SNAP_DIM) * 6.2832f * 10.0f;
        pat.snap[s].net_time = 1.0f + 0.1f * float(s);
        pat.snap[s].pln_loc[0] = flt[0].x + 3000.0f * std::cos(a);
        pat.snap[s].pln_loc[1] = flt[0].y + 800.0f;
        pat.snap[s].pln_loc[2] = flt[0].z + 3000.0f * std::sin(a);
    }
}

}  // namespace sim_bench

#endif
