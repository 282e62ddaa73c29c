// The trainer start: a preference folder whose general file has the user
// fly the data kit's trainer from KSBD's first runway (runway start, first
// end), engines running, no quick-flight screen at start (so the simulation
// runs at once) and no IP slot on.
//
// Usage, in a test that runs the simulator:
//
//     // as a program: a folder of its own, given in the child's environment
//     const std::string prefs = trainer_start::write(testkit::here("trainer_prefs"));
//     run(program("Avimber"), dir, {{"QUENMARK_PREFS", prefs}, ...});
//     // in this process: the process's own preference folder (QUENMARK_PREFS
//     // of the test; the shell keeps the first folder it sees)
//     trainer_start::write(plat_pref_folder(0));
//
// The file is written by the simulator's own preference writer
// (handle_prefs(0, 8, ...)) over the start-up defaults, so every other value
// is the default a first start would have. The records this touches are
// put back as they were afterwards.
//
// The defaults' random weather (winds, shear, turbulence, the weather
// seed) is drawn from the generator set to one state, so that every file
// written with the same arguments is the same byte for byte, whatever this
// process drew before: two runs of the simulator from two such folders fly
// the same weather and draw the same pictures. The process's generator goes
// on afterwards from where it was.
#ifndef TRAINER_START_H
#define TRAINER_START_H

#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "KQ_FILE.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "platform.h"

namespace trainer_start {

// The trainer's file in the build's program folder, and its file name.
inline constexpr const char* k_acf_path = QUENMARK_PROGRAM_FOLDER "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";
inline constexpr const char* k_acf_name = "Trainer.acf";
// The preference files' names in the folder: the general file, and the
// resolution and language file (English at 1024 x 768, so the language is
// not asked for).
inline constexpr const char* k_general = "Quenmark 6 Avimber.prf";
inline constexpr const char* k_res = "Quenmark 6 Language & Res.prf";

// A copy of one global record, put back when it goes.
template <class T>
struct keep {
    T& ref;
    std::unique_ptr<unsigned char[]> copy;
    explicit keep(T& r) : ref(r), copy(new unsigned char[sizeof(T)])
    {
        std::memcpy(copy.get(), static_cast<const void*>(&ref), sizeof(T));
    }
    ~keep() { std::memcpy(static_cast<void*>(&ref), copy.get(), sizeof(T)); }
    keep(const keep&) = delete;
    keep& operator=(const keep&) = delete;
};

// The random generator set to one fixed state, put back as it was when
// this goes.
struct fixed_rand {
    uint32_t was = rand_state_for_tests();
    fixed_rand() { rand_reseed_for_tests(1); }
    ~fixed_rand() { rand_reseed_for_tests(was); }
    fixed_rand(const fixed_rand&) = delete;
    fixed_rand& operator=(const fixed_rand&) = delete;
};

// Writes the trainer start's general file and the resolution and language
// file into the folder (made when missing) and returns the folder; "" when
// a file could not be written. With fixed_zulu (seconds of the day, 0 or
// more) the simulator keeps its own clock from that zulu time instead of
// following the computer's clock, so pictures do not depend on the hour.
// Another aircraft may fly the same start, and rwy_end 1 starts it from
// the runway's other end (facing the opposite way); squawk is the
// transponder code saved with the radios. more, when given, changes further
// settings of the records the file is written from (radios, data output
// ...) just before it is written.
inline std::string write(const std::string& folder, float fixed_zulu = -1.0f, const char* acf_path = k_acf_path,
                         const char* acf_name = k_acf_name, int32_t rwy_end = 0, int32_t squawk = 1200,
                         const std::function<void()>& more = {})
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);

    keep<atmospherestruct> k_atm(atm);
    keep<miscstruct> k_msc(msc);
    keep<settingstruct> k_set(set);
    keep<navstruct> k_nav(nav);
    keep<relstruct> k_rel(rel);
    keep<decltype(mnw)> k_mnw(mnw);
    keep<decltype(net)> k_net(net);
    keep<decltype(scn)> k_scn(scn);
    keep<decltype(con)> k_con(con);
    keep<decltype(flt)> k_flt(flt);
    const fixed_rand same_weather;

    // the defaults of a first start on Earth
    mnw.planet = 0;
    init_con_constants();
    init_gen_defaults();

    std::snprintf(set.plane_name[0], SET_PATH_LEN, "%s", acf_name);
    std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s", acf_path);
    std::snprintf(msc.loc_apt_id, MSC_APT_ID_LEN, "%s", "KSBD");
    msc.loc_apt_wrl = -1;  // the runway is stored as KSBD's first
    msc.loc_rwy_wrl = 0;
    msc.loc_rwy_end = rwy_end;
    nav.trans_code = squawk;
    set.start_ramp = 0;
    set.start_running = 1;
    mnw.start_qfl = 0;
    for (int32_t& u : net.use_ip) u = 0;
    if (fixed_zulu >= 0.0f) {
        msc.use_sys_clock = 0;
        msc.time_zulu = fixed_zulu;
    }

    mnw.xres_req = 1024.0f;
    mnw.yres_req = 768.0f;
    mnw.cres_req = 16.0f;
    mnw.setres = 0;
    mnw.lang = 0;
    if (more) more();

    char general[MNW_PATH_LEN], res[MNW_PATH_LEN];
    std::snprintf(general, sizeof general, "%s/%s", folder.c_str(), k_general);
    std::snprintf(res, sizeof res, "%s/%s", folder.c_str(), k_res);
    const bool ok = handle_prefs(0, 8, general) == 1 && handle_prefs(1, 8, res) == 1;
    return ok ? folder : std::string();
}

// The trainer start with the given IP slots at a peer on 127.0.0.1:port and
// the first data-output item sent over the network (its first send opens the
// socket); "" when a file could not be written.
inline std::string write_with_peer(const std::string& folder, int port, std::initializer_list<int> slots)
{
    return write(folder, -1.0f, k_acf_path, k_acf_name, 0, 1200, [&] {
        for (int s : slots) {
            net.use_ip[s] = 1;
            std::snprintf(net.str_ipad_them[s], sizeof net.str_ipad_them[s], "%s", "127.0.0.1");
            std::snprintf(net.str_port_them[s], sizeof net.str_port_them[s], "%d", port);
        }
        set.dat_to_net[0] = 1;
    });
}

}  // namespace trainer_start

#endif
