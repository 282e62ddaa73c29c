// The serial console's share of a frame, on a pseudo-terminal: a 20 Hz
// output tick whose 17 groups are all unchanged (built, compared, nothing
// written), a tick that sends one changed display, and a read that decodes
// 200 received bytes (one read call per byte). Goal: each under 0.1 ms, a
// small part of a frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "../../../tests/ptykit.h"
#include "KQ_HARDWARE.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"

namespace {

ptykit::pty& console()
{
    static ptykit::pty p;
    static bool ready = [] {
        if (!p.open(1)) return false;
        mnw.sercom = 0;
        mnw.eq_cirrusII_fun = 11;  // radio stack: every byte goes through the decoder
        init_hardware_out();
        nav.rad_freq[0] = 11030;
        nav.trans_code = 7700;
        set.avionics_on = 1;
        mnw.puff20 = 1;
        update_hardware_out();  // the start-up groups
        update_hardware_out();  // the first full frame
        p.take_all(50);
        return serial_open == 1;
    }();
    if (!ready) std::abort();
    return p;
}

void BM_ConsoleTickUnchanged(benchmark::State& state)
{
    console();
    mnw.puff20 = 1;
    for (auto _ : state) update_hardware_out();
}
BENCHMARK(BM_ConsoleTickUnchanged);

void BM_ConsoleTickOneDisplay(benchmark::State& state)
{
    ptykit::pty& p = console();
    mnw.puff20 = 1;
    int k = 0;
    for (auto _ : state) {
        nav.com_freq[0] = 11800 + 5 * (k++ % 20);
        update_hardware_out();
        state.PauseTiming();
        p.take(4);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConsoleTickOneDisplay);

void BM_ConsoleRead200Bytes(benchmark::State& state)
{
    ptykit::pty& p = console();
    mnw.puff20 = 0;
    std::vector<uint8_t> bytes;
    for (int k = 0; k < 100; ++k) {  // knobs turned both ways on every radio
        bytes.push_back(uint8_t((k % 2 ? 0xE0 : 0xF0) + k % 10));
        bytes.push_back(uint8_t(k % 5));
    }
    for (auto _ : state) {
        state.PauseTiming();
        p.send(bytes);
        state.ResumeTiming();
        update_hardware_out();
    }
}
BENCHMARK(BM_ConsoleRead200Bytes);

}  // namespace
