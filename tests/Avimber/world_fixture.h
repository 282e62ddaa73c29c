// Driving the world step from a test: a quiet world (standard air, nothing
// selected for output, no warnings, no crash reset, the aircraft high above
// the ground), the data kit's trainer in slot 0, and steps with the tick
// flags raised as the frame would raise them.
#ifndef WORLD_FIXTURE_H
#define WORLD_FIXTURE_H

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "GENWRLD.h"
#include "INITNAV.h"
#include "INITPLN.h"
#include "KQ_FILE.h"
#include "KQ_NET.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "MENUS.h"
#include "testkit.h"

namespace world_fixture {

inline constexpr const char* k_trainer =
    QUENMARK_PROGRAM_FOLDER "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";

// Streams, folders and constants; the records of a quiet world.
inline void quiet_world()
{
    MACIBM_set_paths();
    MACIBM_open_streams();
    init_con_constants();
    mnw.planet = 0;
    mnw.menu_up = -1;
    mnw.prd_max = 0.08f;
    mnw.corbelle = 0;
    mnw.puff1 = mnw.puff10 = mnw.puff20 = 0;
    atm.sea_press_HG = 29.92f;
    atm.temp_sea_C = 15.0f;
    atm.vis_eff = 50000.0f;
    atm.vis_frm_rat = 1.0f;
    atm.cld_type[0] = atm.cld_type[1] = 0;
    set.warn_framerate = 0;
    set.crash_reset = 0;
    set.shed_overg = set.shed_overspeed = set.rip_gear_doors = set.rip_flaps = 0;
    set.dat_net_rate = 20.0f;
    std::memset(set.dat_to_net, 0, sizeof set.dat_to_net);
    std::memset(set.dat_to_file, 0, sizeof set.dat_to_file);
    std::memset(set.dat_to_graph, 0, sizeof set.dat_to_graph);
    set.dat_file_on = 0;
    std::memset(net.use_ip, 0, sizeof net.use_ip);
    msc.log_num = 0;
    rel.real_MTBF = 250.0f;
    env.local_y_cg = -1000.0f;
}

// The trainer from the build's program folder into pln[0].
inline void load_trainer()
{
    C_to_C("Aircraft:General Aviation:Quenmark Trainer:Trainer.acf", set.dflt_plane_path);
    C_to_C("Trainer.acf", set.dflt_plane_name);
    std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s", k_trainer);
    std::snprintf(set.plane_name[0], SET_PATH_LEN, "%s", "Trainer.acf");
    load_plane(0);
}

// The data kit's airports, navaids and fixes, KSBD as the current airport
// with its first runway, and the region around it; KSBD's index, -1 when
// it is missing.
inline int load_world_at_ksbd()
{
    std::snprintf(ear_path, sizeof ear_path, "%s", QUENMARK_PROGRAM_FOLDER "Resources/Earth nav data/");
    apt_wrl_max = rwy_wrl_max = nav_wrl_max = fix_wrl_max = -1;
    mnw.mas_max = mnw.obj_max = mnw.pol_max = -1;
    read_aptnavfix_dat();
    int ksbd = -1;
    for (int a = 0; a <= apt_wrl_max; ++a)
        if (std::strncmp(apt_id[a], "KSBD", 4) == 0) ksbd = a;
    if (ksbd < 0) return -1;
    std::snprintf(msc.loc_apt_id, sizeof msc.loc_apt_id, "KSBD");
    get_basic_specs_with_apt_ID();
    load_region(1, "test");
    msc.loc_apt_wrl = ksbd;
    msc.loc_rwy_wrl = apt_lo_ind[ksbd];
    msc.loc_rwy_end = 0;
    return ksbd;
}

// A flight state with the engines running in the air at sea level: fuel in
// the tanks, rich mixture, magnetos on, every failure in state 3 above a
// speed never reached, batteries full.
inline void flying_state()
{
    std::memset(static_cast<void*>(&flt[0]), 0, sizeof flt[0]);
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    for (int t = 0; t < FLT_TANK_DIM; ++t) f.m_fuel[t] = a.m_fuel_tot * a.tank_rat[t] * 0.5f;
    for (int e = 0; e < FLT_ENGN_DIM; ++e) {
        f.ENGN_running[e] = 1;
        f.ENGN_mixt[e] = 1.0f;
        f.ENGN_mixt_pow_rat[e] = 1.0f;
        f.ENGN_thro[e] = 0.5f;
        f.ENGN_tacrad[e] = a.RSC_redline_eng;
        f.ENGN_sigma[e] = 1.0f;
        f.ENGN_bat_volt[e] = 1.0f;
        f.ENGN_prop[e] = a.RSC_redline_prp;
        set.magnetos[e] = 3;
        set.starter_time[e] = 0.0f;
        set.generator_on[e] = 0;
        set.fuel_pump_on[e] = 0;
        rel.oil_rat[e] = 1.0f;
    }
    for (int k = 0; k < FLT_FAIL_DIM; ++k) {
        f.fail_stat[k] = 3;
        f.fail_tm_v[k] = 1.0e9f;
    }
    f.y = f.h = 1000.0f;
    f.lat = 34.0f;
    f.lon = -117.0f;
    set.fuel_tank_selector = 4;
    set.fuel_tank_transfer = 0;
    set.dumping_fuel = 0;
    set.battery_on = set.avionics_on = 0;
    set.pitot_heat_on = set.anti_ice_on = 0;
    rel.hyd_rat = 1.0f;
    rel.fail_key_hit = 0;
}

// One world step of prd seconds with the given tick flags; the clocks the
// application step keeps advance after it.
inline void step(float prd, bool puff1 = false, bool puff10 = false, bool puff20 = false)
{
    mnw.prd = prd;
    mnw.puff1 = puff1;
    mnw.puff10 = puff10;
    mnw.puff20 = puff20;
    update_world_cycle();
    mnw.elapsed_time += prd;
    msc.time_run += prd;
    msc.time_flt += prd;
}

// Steps for `seconds` of time, raising each tick flag on the step that
// passes its period's boundary (the 1 Hz tick on the step ending on a whole
// second, counted from the start of the run).
inline void run(float seconds, float prd)
{
    const long n = std::lround(double(seconds) / double(prd));
    for (long k = 0; k < n; ++k) {
        const double t0 = double(k) * prd, t1 = double(k + 1) * prd;
        auto passes = [&](double hz) { return std::floor(t1 * hz + 1e-9) > std::floor(t0 * hz + 1e-9); };
        step(prd, passes(1.0), passes(10.0), passes(20.0));
    }
}

// Lines written to "Error.out" since byte `from`.
inline std::vector<std::string> log_lines_from(std::streamoff from)
{
    std::vector<std::string> out;
    const std::string s = testkit::file_from("Error.out", from);
    size_t b = 0;
    for (size_t e = s.find('\n'); e != std::string::npos; b = e + 1, e = s.find('\n', b))
        out.push_back(s.substr(b, e - b));
    return out;
}

inline std::streamoff log_size()
{
    xer.flush();
    const std::string s = testkit::get_file("Error.out");
    return std::streamoff(s.size());
}

}  // namespace world_fixture

#endif
