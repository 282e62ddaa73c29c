// The weapon pass in the simulator brought up in this process with the
// trainer at KSBD: manage_weapons with the ring full (200 rockets climbing
// under thrust, drawn as sprites) and 24 stores in flight high above the
// ground (half of them guided toward aircraft 1), each drawn, every rocket
// leaving its smoke puff (goal: under 700 us a frame, a fiftieth of a
// 30-frames-a-second frame). Needs a display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstring>

#include "Avimber/sim_harness.h"
#include "INTEG.h"
#include "KQ_DRPLANE.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_sim.h"
#include "WPN.h"
#include "sim_bench.h"

namespace {

// 200 rockets and 24 stores, all far above the ground.
void fill()
{
    std::memset(static_cast<void*>(wpn), 0, sizeof wpn);
    std::memset(static_cast<void*>(bro), 0, sizeof bro);
    next_br = 0;
    wpn_pass = wpn_pass_struct{};
    mnw.fire_key_is_down = 0;
    const flit_struct& f = flt[0];
    for (int k = 0; k < BRO_DIM; ++k) {
        buro_struct& b = bro[k];
        b.type = 4;
        b.S = 0.01f;
        b.mass = 20.0f;
        b.burn_duration[0] = 1.0e6f;
        b.burn_thrust[0] = 400.0f;
        b.raty = 1.0f;
        b.vy = 300.0f;
        b.x = f.x + float(k % 20) * 10.0f;
        b.y = f.y + 8000.0f + float(k / 20) * 10.0f;
        b.z = f.z - 500.0f;
        b.i = f.i;
        b.j = f.j;
    }
    for (int w = 0; w < WPN_SLOTS; ++w) {
        wepn_struct& s = wpn[0][w];
        s.type = w % 2 ? 9 : 22;
        s.is_firing = 1;
        s.weapon_mass = 200.0f;
        s.mis_drag_co = 0.3f;
        s.s_frn = 0.1f;
        s.s_sid = s.s_top = 1.0f;
        s.Z_body_aero = 0.2f;
        s.Jxx_unitmass = s.Jyy_unitmass = 1.0f;
        s.Jzz_unitmass = 0.05f;
        s.mis_crat_per_deg_bore = 0.05f;
        s.mis_crat_per_degpersec = 0.002f;
        for (int k = 0; k < 2; ++k) {
            s.mis_fin_z[k] = 1.5f;
            s.mis_fin_cr[k] = 0.3f;
            s.mis_fin_ct[k] = 0.15f;
            s.mis_fin_semilen[k] = 0.3f;
            s.mis_fin_steer[k] = 10.0f;
        }
        s.mis_fin_dihed[1][0] = 90.0f;
        s.mis_fin_dihed[1][1] = -90.0f;
        s.x = f.x + float(w) * 5.0f;
        s.y = f.y + 8000.0f;
        s.z = f.z - 1000.0f;
        s.vz = -250.0f;
        s.q[0] = 1.0f;
    }
    flt[1] = flt[0];
    flt[1].y += 9000.0f;
    flt[1].z -= 5000.0f;
    set.plane_target_index = 1;
}

void BM_manage_weapons(benchmark::State& state)
{
    if (!sim_bench::started()) {
        state.SkipWithError("no display");
        return;
    }
    fill();
    mnw.prd = 0.001f;
    int n = 0;
    for (auto _ : state) {
        manage_weapons();
        glFinish();
        ++n;
        if (n % 30 == 0) {
            state.PauseTiming();
            // the smoke pool ages in the frame, not here: its puffs are let
            // go, as the frame would after their three seconds
            std::memset(scn.s_agemax, 0, sizeof scn.s_agemax);
            std::memset(scn.s_age, 0, sizeof scn.s_age);
            if (n == 1980) {  // two seconds of flight: start afresh
                fill();
                n = 0;
            }
            state.ResumeTiming();
        }
    }
    int shots = 0;
    for (const buro_struct& b : bro) shots += b.type != 0;
    state.counters["shots"] = shots;
    state.SetLabel("200 shots and 24 stores in flight; goal under 700 us (a full ring of shots and every store costs a fiftieth of a 30-frames-a-second frame)");
}
BENCHMARK(BM_manage_weapons)->Unit(benchmark::kMicrosecond);

// The weapon drawing alone for the same 24 stores, for comparison.
void BM_plot_weapon_24(benchmark::State& state)
{
    if (!sim_bench::started()) {
        state.SkipWithError("no display");
        return;
    }
    fill();
    for (auto _ : state) {
        for (int w = 0; w < WPN_SLOTS; ++w) plot_weapon(0, w);
        glFinish();
    }
    state.SetLabel("the drawing share of the pass");
}
BENCHMARK(BM_plot_weapon_24)->Unit(benchmark::kMicrosecond);

}  // namespace
