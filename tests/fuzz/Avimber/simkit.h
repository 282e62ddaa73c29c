// What the simulator's fuzzing harnesses share: the simulator brought up
// once per process without a window (the data kit's trainer on KSBD's first
// runway, engines running, the world and region loaded, the flying screen),
// its records put back before every input so that each input starts from
// the same flight, and whole application steps after the input (the world
// step, every aircraft's cycle and their snapshots, with the tick flags of
// the 1, 10 and 20 Hz work raised in turn).
#ifndef QUENMARK_FUZZ_SIMKIT_H
#define QUENMARK_FUZZ_SIMKIT_H

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "GENWRLD.h"
#include "INITNAV.h"
#include "KQ_FILE.h"
#include "KQ_NET.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "MENUS.h"
#include "SIM_MAIN.h"
#include "fuzzkit.h"

namespace simkit {

// The values an input's code byte stands for: codes below
// k_hostile_floats pick the hostile values (not a number, infinities, huge,
// negative, tiny, the data records' "do not apply" and "integer" marks);
// the others an ordinary value of -512 .. 508 in steps of 4.
inline constexpr int k_hostile_floats = 26;
inline float value_of(uint8_t code)
{
    static const float hostile[k_hostile_floats] = {
        std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
        std::numeric_limits<float>::infinity(),  -std::numeric_limits<float>::infinity(),
        1.0e30f, -1.0e30f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
        3.0e9f, -3.0e9f, 2147483648.0f, -2147483904.0f, 1.0e9f, -1.0e9f, 1.0e6f, -1.0e6f, 1.0e4f, -1.0e4f,
        -999.0f, -998.0f, -1.0f, 0.0f, -0.0f, 1.0e-40f, 360.0f, 1.0f};
    if (code < k_hostile_floats) return hostile[code];
    return float(int(code) - 128) * 4.0f;
}

// The integers a code byte stands for, the same way: the ends of the type,
// negatives and large counts, then -128 .. 127.
inline constexpr int k_hostile_ints = 16;
inline int32_t int_of(uint8_t code)
{
    static const int32_t hostile[k_hostile_ints] = {
        std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), -1, -2, -1000, -100000,
        1000, 10000, 100000, 1000000, 99999999, 65536, 256, 255, 8, 25};
    if (code < k_hostile_ints) return hostile[code];
    return int32_t(code) - 128;
}

// One global record kept and put back whole.
struct kept {
    void* at;
    size_t size;
    std::vector<unsigned char> bytes;
};

inline std::vector<kept>& records()
{
    static std::vector<kept> r;
    return r;
}

template <class T>
void keep(T& record)
{
    const auto* p = reinterpret_cast<const unsigned char*>(&record);
    records().push_back({static_cast<void*>(&record), sizeof record, std::vector<unsigned char>(p, p + sizeof record)});
}

// The simulator's flight, once per process.
inline void start()
{
    static bool done = false;
    if (done) return;
    done = true;
    sim_clear_records();
    fuzzkit::start();
    MACIBM_set_paths();  // the harness's folder sees the program folder's data through links
    init_con_constants();
    mnw.planet = 0;
    mnw.menu_up = -1;
    mnw.prd = 0.05f;
    mnw.prd_max = 0.08f;
    mnw.rtrat = 1.0f;
    atm.sea_press_HG = 29.92f;
    atm.temp_sea_C = 15.0f;
    atm.vis_rep = atm.vis_eff = 20000.0f;
    atm.vis_frm_rat = 1.0f;
    rel.real_MTBF = 250.0f;
    set.draw_planes = 0;
    set.dat_net_rate = 20.0f;
    std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s",
                  QUENMARK_PROGRAM_FOLDER "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf");
    std::snprintf(set.plane_name[0], SET_PATH_LEN, "%s", "Trainer.acf");
    load_plane(0);
    apt_wrl_max = rwy_wrl_max = nav_wrl_max = fix_wrl_max = -1;
    mnw.mas_max = mnw.obj_max = mnw.pol_max = -1;
    read_aptnavfix_dat();
    std::snprintf(msc.loc_apt_id, sizeof msc.loc_apt_id, "KSBD");
    get_basic_specs_with_apt_ID();
    load_region(1, "fuzz");
    init_flt_0(208, 201);
    mnw.top_win = 0;
    mnw.paused = 0;
    set.replay_mode = 0;
    // no peer: nothing the steps send leaves the process
    std::memset(net.use_ip, 0, sizeof net.use_ip);
    std::memset(net.got_ip, 0, sizeof net.got_ip);

    keep(flt);
    keep(pln[0]);
    keep(wpn[0]);
    keep(set);
    keep(atm);
    keep(env);
    keep(nav);
    keep(msc);
    keep(rel);
    keep(mnw);
    keep(con);
    keep(scn);
    keep(pat);
    keep(atc);
    keep(fpl);
    keep(net);
    keep(wxr);
    // the world tables' counts, which a plugin writes too: a region loaded
    // again for a later input reads the tables up to them
    keep(apt_wrl_max);
    keep(rwy_wrl_max);
    keep(nav_wrl_max);
    keep(fix_wrl_max);
}

// The flight as start() left it. The region's grids are no kept record: an
// input that moved the region (a place far away, another reference) has the
// region around KSBD loaded again, and the records put back once more over
// what that load placed anew (ships, the fire, cars).
inline void restore()
{
    const float lat_ref = env.lat_ref, lon_ref = env.lon_ref;
    for (const kept& k : records()) std::memcpy(k.at, k.bytes.data(), k.size);
    if (env.lat_ref == lat_ref && env.lon_ref == lon_ref) return;
    load_region(1, "fuzz");
    for (const kept& k : records()) std::memcpy(k.at, k.bytes.data(), k.size);
}

// n application steps of the flying screen, the tick flags raised in turn
// (the 1 Hz work on the first step, the 10 Hz work on every other one).
inline void steps(int n)
{
    for (int k = 0; k < n; ++k) {
        mnw.prd = 0.05f;
        mnw.puff1 = k == 0;
        mnw.puff10 = k % 2 == 0;
        mnw.puff20 = 1;
        mnw.puff02 = 0;
        APPLICATION_update();
        mnw.elapsed_time += mnw.prd;
    }
}

}  // namespace simkit

#endif
