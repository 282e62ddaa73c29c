// Data output with the data kit's trainer: the data-output part of a world
// step with all 103 items selected for the network records, the file line
// and the graph history (microseconds per world step, goal under 1 ms: a
// small share of the 16 ms frame that also runs the flight model), and one
// frame of the sixteen cockpit rows and the three element reports in the
// shell's window (microseconds per frame, goal under 16 ms). Each fails when
// the trainer is not loaded or what it names was not done.
#include <benchmark/benchmark.h>

#include <utility>

#include <GL/gl.h>

#include <fstream>

#include "Avimber/flight_setup.h"
#include "KQ_DATAOUT.h"
#include "KQ_NET.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "shellkit.h"

namespace {

bool trainer()
{
    static bool loaded = false;
    if (!loaded) {
        flight_clear();
        loaded = flight_load(k_trainer_acf);
    }
    return loaded;
}

void BM_data_output_step(benchmark::State& state)
{
    MACIBM_open_streams();
    if (!trainer()) {
        state.SkipWithError("no trainer");
        return;
    }
    mnw.prd = 1.0f / 60.0f;
    for (auto _ : state) {
        // the network records of every item
        int32_t n = 0;
        for (int32_t i = 0; i < DAT_ITEM_DIM; ++i) in_out_dat(1, i, n++);
        benchmark::DoNotOptimize(std::as_const(net_data_snd[n - 1]));
        // one file line of every item
        for (int32_t i = 0; i < DAT_ITEM_DIM; ++i) in_out_dat(2, i, 0);
        dat << '\n';
        // the graph history: the first five take the columns
        n = 0;
        for (int32_t i = 0; i < DAT_ITEM_DIM; ++i) in_out_dat(3, i, n++);
    }
    state.SetLabel("103 items to the network, the file and the graph; goal under 1 ms");
    if (!dat.good()) state.SkipWithError("the data file line was not written");
}
BENCHMARK(BM_data_output_step)->Unit(benchmark::kMicrosecond);

void BM_cockpit_rows_and_reports(benchmark::State& state)
{
    if (!testkit::open_english_shell() || !trainer()) {
        state.SkipWithError("no display or no trainer");
        return;
    }
    for (auto _ : state) {
        ++mnw.cntr;
        for (int row = 0; row < 16; ++row) {
            out_label(4, 17 + row, row);
            in_out_dat(4, 17 + row, row);
        }
        for (int g = 0; g < 3; ++g) part_rep(g);
        glFinish();
    }
    state.SetLabel("16 cockpit rows and 3 element reports; goal under 16 ms");
    if (glGetError() != GL_NO_ERROR) state.SkipWithError("the rows left a GL error");
}
BENCHMARK(BM_cockpit_rows_and_reports)->Unit(benchmark::kMicrosecond);

}  // namespace
