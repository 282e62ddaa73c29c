// The aircraft editor's derivations of the airliner under edit, as every
// frame of its screens runs them: microseconds per call, the airfoils loaded
// once before the timing.
#include <benchmark/benchmark.h>

#include <utility>

#include <cstdio>
#include <string>

#include "KQ_FILE_acf.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"
#include "PLN_PROCS.h"

namespace {

bool open_airliner()
{
    mnw_program = MNW_FRAMEFORGE;
    MACIBM_open_streams();
    init_con_constants();
    mnw.prd = 0.05f;
    mnw.cntr = 1;
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Airfoils:", afl_path);
    const std::string path =
        std::string(QUENMARK_PROGRAM_FOLDER) + "Aircraft/Heavy Metal/Quenmark Airliner/Airliner.acf";
    std::snprintf(frameforge::set.plane_path[0], PLN_SET_TEXT, "%s", path.c_str());
    if (!read_acf_struct(0, path.c_str())) return false;
    update_plane_specs();
    return true;
}

void BM_update_plane_specs_airliner(benchmark::State& state)
{
    if (!open_airliner()) {
        state.SkipWithError("the data kit's airliner is missing");
        return;
    }
    for (auto _ : state) {
        update_plane_specs();
        benchmark::DoNotOptimize(std::as_const(pln[0].h_eqlbm));
    }
}
BENCHMARK(BM_update_plane_specs_airliner)->Unit(benchmark::kMicrosecond);

}  // namespace
