// The aircraft the flight model does not fly, per frame: the traffic model
// for the seven other aircraft around KSBD (circuits of its first runway),
// the replay of the user's aircraft over a full ring; and the reading of a
// logbook of 5000 entries.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "Avimber/world_fixture.h"
#include "KQ_GEO.h"
#include "SIM_MAIN_logbook.h"

namespace {

// The world around KSBD and the trainer, loaded once for every run.
int ksbd_world()
{
    static int ksbd = -2;
    if (ksbd != -2) return ksbd;
    world_fixture::quiet_world();
    ksbd = world_fixture::load_world_at_ksbd();
    world_fixture::load_trainer();
    if (pln[0].num_engines < 1) ksbd = -1;
    return ksbd;
}

void BM_update_with_AI_seven(benchmark::State& state)
{
    const int ksbd = ksbd_world();
    if (ksbd < 0) {
        state.SkipWithError("the world or the trainer did not load");
        return;
    }
    for (int p = 1; p < FLT_PLN_DIM; ++p) {
        pln[p] = pln[0];
        flt[p].x = flt[p].z = 9.9e9f;
    }
    float x, y, z;
    xyz_with_latlonel(&x, &y, &z, rwy_lat[apt_lo_ind[ksbd]], rwy_lon[apt_lo_ind[ksbd]], apt_h[ksbd] + 1000.0f);
    init_flt_p(0, 0.0f, 60.0f, 0.0f, x, y, z, 50.0f);
    msc.act_apt_wrl = ksbd;
    msc.act_rwy_wrl = apt_lo_ind[ksbd];
    msc.act_rwy_end = 1;
    msc.time_flt = 0.5f;
    mnw.prd = 1.0f / 60.0f;
    for (int p = 1; p < FLT_PLN_DIM; ++p) update_with_AI(p);
    msc.time_flt = 100.0f;
    for (auto _ : state) {
        for (int p = 1; p < FLT_PLN_DIM; ++p) {
            // the cycle's geographic position and heading terms first
            flit_struct& f = flt[p];
            latlonel_with_xyz(&f.lat, &f.lon, &f.h, f.x, f.y, f.z);
            f.sinpsi = std::sin(f.psi * con.degtorad);
            f.cospsi = std::cos(f.psi * con.degtorad);
            update_with_AI(p);
        }
        benchmark::ClobberMemory();  // the records written are kept (a register
                                     // constraint on a record member can write it back wrong)
    }
    float worst = 0.0f;
    for (int p = 1; p < FLT_PLN_DIM; ++p)
        worst = std::fmax(worst, std::fmax(std::fabs(flt[p].x - flt[0].x), std::fabs(flt[p].z - flt[0].z)));
    state.SetLabel("7 aircraft, one frame; farthest from the user " + std::to_string(int(worst)) + " m");
}

void BM_update_with_replay_full_ring(benchmark::State& state)
{
    world_fixture::quiet_world();
    snap_struct s;
    snap_save(&s, 0);
    for (int j = 0; j < PAT_SNAP_DIM; ++j) {
        pat.snap[j] = s;
        pat.snap[j].net_time = 100.0f + 0.1f * float(j);
        pat.snap[j].pln_loc[0] = float(j);
    }
    pat.snap[PAT_SNAP_DIM - 1].net_time = 0.0f;  // the end marker
    mnw.prd = 1.0f / 60.0f;
    mnw.net_time = 101.0f;
    for (auto _ : state) {
        set.replay_mode = 7;
        update_with_replay(0);
        if (mnw.net_time > 990.0f) mnw.net_time = 101.0f;
        benchmark::ClobberMemory();
    }
    state.SetLabel("9000 records, play");
}

void BM_logbook_read_5000(benchmark::State& state)
{
    world_fixture::quiet_world();
    const std::filesystem::path dir = std::filesystem::current_path() / "bench_logbooks";
    std::filesystem::create_directories(dir);
    std::snprintf(log_path, sizeof log_path, "%s/", dir.c_str());
    std::snprintf(msc.log_name, sizeof msc.log_name, "%s", "Bench Pilot.txt");
    std::memset(msc.log_tot, 0, sizeof msc.log_tot);
    msc.log_num = MSC_LOG_DIM - 1;
    for (int n = 0; n < MSC_LOG_DIM; ++n) {
        msc.log_date[n] = 30415;
        std::snprintf(msc.log_dep[n], MSC_APT_ID_LEN, "KSBD");
        std::snprintf(msc.log_arr[n], MSC_APT_ID_LEN, "KLAX");
        msc.log_ldg[n] = 3;
        msc.log_tot[n] = 1.5f;
        std::snprintf(msc.log_tail[n], MSC_TAIL_LEN, "N6451Q");
        std::snprintf(msc.log_acf[n], MSC_ACF_LEN, "Trainer");
    }
    logbook_write();
    for (auto _ : state) {
        logbook_read();
        benchmark::ClobberMemory();
    }
    if (msc.log_num != MSC_LOG_DIM - 1) state.SkipWithError("the logbook did not read back whole");
    state.SetLabel("5000 entries");
}

}  // namespace

BENCHMARK(BM_update_with_AI_seven)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_update_with_replay_full_ring)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_logbook_read_5000)->Unit(benchmark::kMillisecond);

