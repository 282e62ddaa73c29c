// Fuzzing harness of the general preference file, the situation file and
// the replay file (the preference reader's three large kinds; a peer's
// "Sit selection" command opens a situation by name). The input's first
// byte picks the kind (modulo 3: general, situation, replay; of the rest,
// modulo 7, the replay's play mode 2..8), the rest is a list of changes
// (fuzzkit::patched) to a file of that kind the simulator wrote itself from
// its flight (simkit), so that the fuzzer works inside whole files of 2 and
// 3.6 MB.
//
// A file that was read whole is written back, read again and written again:
// the two files written are the same bytes. Then the simulator starts from
// it as the menu's open does (a situation or replay: the aircraft, the
// region, the flight; a replay played in the picked mode) and steps.
#include <cstdio>
#include <string>
#include <vector>

#include "KQ_FILE.h"
#include "MENUS.h"
#include "simkit.h"

namespace {

// The situation writer of the menu. The start runway is written as its place
// among its airport's runways, and read back as that place until the start
// looks the airport up: with no airport picked it is written as it stands.
int32_t write_situation(int32_t use, char* path)
{
    msc.loc_apt_wrl = -1;
    return menus_write_situation(use, path);
}

// The user's aircraft below the program folder (the harness's, whose data
// folders are links), as a situation names it.
void fly_from_program_folder()
{
    const std::string p = std::string(app_path) + "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";
    std::snprintf(set.plane_path[0], SET_PATH_LEN, "%.*s", SET_PATH_LEN - 1, p.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    simkit::start();
    fuzzkit::trim_log();
    static std::vector<unsigned char> base[3];
    static const char* const names[3] = {"base.prf", "base.sit", "base.mov"};
    if (base[0].empty()) {
        for (int k = 0; k < 3; ++k) {
            simkit::restore();
            fly_from_program_folder();
            char path[64];
            std::snprintf(path, sizeof path, "%s", names[k]);
            const int32_t written = k == 0 ? handle_prefs(0, FILE_OPR_WRITE, path) : menus_write_situation(k + 3, path);
            fuzzkit::check(written == 1, "the simulator could not write its own file");
            base[k] = fuzzkit::bytes_of(names[k]);
        }
    }
    if (size < 1) return 0;
    const int kind = data[0] % 3;
    const int32_t prf = kind == 0 ? 0 : kind + 3;
    simkit::restore();
    fly_from_program_folder();
    if (!fuzzkit::write("fuzz_file.prf", fuzzkit::patched(base[kind], data + 1, size - 1))) return 0;

    char path[] = "fuzz_file.prf";
    if (handle_prefs(prf, FILE_OPR_READ, path) != 1) return 0;
    fuzzkit::check_prefs_round_trip(prf, prf == 0 ? fuzzkit::write_prefs : write_situation);

    simkit::restore();
    if (prf != 0) {
        fly_from_program_folder();
        char again[] = "fuzz_file.prf";
        if (!menus_load_situation(prf, "fuzz_file.prf", again)) return 0;
        if (prf == 5) set.replay_mode = 2 + (data[0] / 3) % 7;
    }
    simkit::steps(4);
    return 0;
}
