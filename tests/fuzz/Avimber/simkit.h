// What the simulator's fuzzing harnesses share: the simulator brought up
// once per process without a window (the data kit's trainer on KSBD's first
// runway, engines running, the world and region loaded, the flying screen),
// its records (and, after an input that loaded another region, the start's
// region) put back and its network closed and emptied before every input so
// that each input starts from the same flight, and whole application steps
// after the input (the world step, every aircraft's cycle and their
// snapshots, with the tick flags of the 1, 10 and 20 Hz work raised in
// turn).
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
#include "KQ_RANGE.h"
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

// The region's reference of the start (the latitude and longitude of its
// corner).
struct reference {
    float lat, lon;
};
inline reference& start_reference()
{
    static reference ref{0.0f, 0.0f};
    return ref;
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
    mnw.xres = mnw.xres_req = 1024.0f;  // the screen a window would have (the least the program takes)
    mnw.yres = mnw.yres_req = 768.0f;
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
    // the aircraft flown when another cannot be read, as the start sets it
    std::snprintf(set.dflt_plane_path, sizeof set.dflt_plane_path, "%s", "Aircraft:Heavy Metal:Quenmark Airliner:Airliner.acf");
    std::snprintf(set.dflt_plane_name, sizeof set.dflt_plane_name, "%s", "Airliner.acf");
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

    start_reference() = {env.lat_ref, env.lon_ref};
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

// The flight as start() left it. An input that loaded another region (its
// reference moved, or the planet changed) left that region's terrain,
// objects and local airports behind, which the records put back do not
// hold: the start's region is loaded again first, so that the next input's
// aircraft stands on the ground it starts from.
inline void restore()
{
    // no datagram and no socket carries over: an input whose data output
    // opened the simulator's socket (on the machine's real port) is not to
    // hand the next input what it sent itself or what came from outside
    net_close();
    std::memset(data_read, 0, sizeof data_read);
    std::memset(data_size, 0, sizeof data_size);
    buffer_filled = 0;
    const reference& ref = start_reference();
    const bool other_planet = mnw.planet != 0;
    const bool moved = env.lat_ref != ref.lat || env.lon_ref != ref.lon || other_planet;
    for (const kept& k : records()) std::memcpy(k.at, k.bytes.data(), k.size);
    if (!moved) return;
    if (other_planet) {
        // the planet's lists again, read as the start reads them (from empty
        // tables; the reader lays taxiways out about a reference of its own,
        // so the records go back once more after it)
        apt_wrl_max = rwy_wrl_max = nav_wrl_max = fix_wrl_max = -1;
        read_aptnavfix_dat();
        for (const kept& k : records()) std::memcpy(k.at, k.bytes.data(), k.size);
    }
    load_region(1, "fuzz: the start's region again");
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

// Every float of the record at `at` (n bytes) that has a physical range
// (range_of) holds it.
inline void check_ranges_of(const void* at, size_t n)
{
    const float* v = static_cast<const float*>(at);
    for (size_t k = 0; k < n / sizeof(float); ++k) {
        kq_range r;
        if (!range_of(v + k, &r) || (v[k] >= r.lo && v[k] <= r.hi)) continue;
        char what[160];
        std::snprintf(what, sizeof what, "a value from outside left its physical range (float %zu of %zu bytes: %g, range %g .. %g)",
                      k, n, double(v[k]), double(r.lo), double(r.hi));
        fuzzkit::check(false, what);
    }
}

// Every variable that a peer, a plugin or a file may write and that has a
// physical range holds it: places, speeds, loads, rates and angles of every
// aircraft, the region's reference, the magnetic variation, the wind
// layers' directions, the user's aircraft's masses. steered: the other
// aircraft's velocities are left out, a network snapshot having set them to
// steer each aircraft onto the place received (half the distance per second,
// as far as the place may be), and every aircraft's jettisonable load is
// held to the record's two digits, not to what the aircraft here can drop
// (the sender's copy of it may carry more).
inline void check_ranges(bool steered = false)
{
    float jettison[FLT_PLN_DIM];
    for (int p = 0; p < FLT_PLN_DIM; ++p) {
        jettison[p] = flt[p].m_jettison;
        if (steered) {
            fuzzkit::check(jettison[p] >= 0.0f && jettison[p] <= 99.0f,
                           "a snapshot's jettisonable load left its two digits");
            flt[p].m_jettison = 0.0f;
        }
    }
    if (!steered) {
        check_ranges_of(flt, sizeof flt);
    } else {
        check_ranges_of(&flt[0], sizeof flt[0]);
        for (int p = 1; p < FLT_PLN_DIM; ++p) {
            const flit_struct& f = flt[p];
            const auto* at = reinterpret_cast<const unsigned char*>(&f);
            const auto* vx = reinterpret_cast<const unsigned char*>(&f.vx);
            const auto* after = reinterpret_cast<const unsigned char*>(&f.vz + 1);
            check_ranges_of(at, size_t(vx - at));
            check_ranges_of(after, sizeof f - size_t(after - at));
        }
    }
    for (int p = 0; p < FLT_PLN_DIM; ++p) flt[p].m_jettison = jettison[p];
    check_ranges_of(&env.lat_ref, sizeof env.lat_ref);
    check_ranges_of(&env.lon_ref, sizeof env.lon_ref);
    check_ranges_of(&mnw.mag_var, sizeof mnw.mag_var);
    check_ranges_of(atm.wnddir, sizeof atm.wnddir);
    check_ranges_of(atm.shrdir, sizeof atm.shrdir);
    check_ranges_of(&pln[0].m_empty, sizeof pln[0].m_empty);
    check_ranges_of(&pln[0].m_max, sizeof pln[0].m_max);
}

}  // namespace simkit

#endif
