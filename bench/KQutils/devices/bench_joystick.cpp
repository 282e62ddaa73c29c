// One read of two sticks per frame: JOY_get with two virtual sticks, every
// axis and the twelve roles assigned, buttons and the hat held, button
// commands running. The goal: well under 100 microseconds per call, a
// small part of a 20 ms frame.
#include <benchmark/benchmark.h>

#include <utility>

#include <cstring>

#include "KQ_TYPES_shell.h"
#include "Kq_JOY.h"
#include "plat_joystick.h"

namespace {

bool two_sticks()
{
    static const bool ok = [] {
        const int d0 = plat_joy_virtual_attach(6, 26, 1);
        const int d1 = plat_joy_virtual_attach(6, 26, 1);
        if (d0 != 0 || d1 != 1) return false;
        JOY_init();
        for (int d = 0; d < 2; ++d) {
            for (int a = 0; a < 6; ++a) plat_joy_virtual_axis(d, a, 20000 + 5000 * uint32_t(a));
            plat_joy_virtual_pov(d, 9000);
            for (int b = 0; b < 26; b += 3) plat_joy_virtual_button(d, b, 1);
        }
        return true;
    }();
    return ok;
}

void BM_JoyGetTwoSticks(benchmark::State& state)
{
    if (!two_sticks()) {
        state.SkipWithError("SDL made no virtual joysticks");
        return;
    }
    for (int i = 0; i < MNW_JOY_AXIS_DIM; ++i) {
        mnw.joy_AXIS_use[i] = i % 13;
        mnw.lo_raw_dat[i] = 0.0f;
        mnw.hi_raw_dat[i] = 65535.0f;
    }
    for (int l = 0; l < MNW_JOY_BUTN_DIM; ++l) mnw.joy_BUTN_use[l] = (l * 7) % 94;
    for (int k = 0; k < 3; ++k) mnw.joy_null_rat[k] = 0.05f, mnw.joy_sens_rat[k] = 1.0f;
    mnw.prd = 0.02f;
    float out[12] = {}, raw[15] = {};
    for (auto _ : state) {
        JOY_get(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5], &out[6], &out[7], &out[8], &out[9], &out[10],
                &out[11], raw, 1);
        benchmark::DoNotOptimize(std::as_const(out));
    }
}
BENCHMARK(BM_JoyGetTwoSticks)->Unit(benchmark::kMicrosecond);

}  // namespace
