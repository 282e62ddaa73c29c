// Fuzzing harness of the aircraft build-up after a design is read: the
// input's first byte picks one of the program's own designs (modulo their
// number), the rest is a list of changes (fuzzkit::patched) to it, so that
// the fuzzer works inside whole designs of 455 kB. The changed design is
// another station's aircraft: loaded into slot 1 of the flying simulator
// (simkit) as a peer's aircraft is (read, thrust points, units, wings,
// propellers, inertia, slats, stall speed, downwash, design check, loads,
// weapons, drawing geometry; a design that fails is named in "Error.out"
// and leaves the slot empty), placed beside the user's aircraft and flown
// for a few steps.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "INITPLN.h"
#include "KQ_FILE_acf.h"
#include "simkit.h"

namespace {

const char* const k_designs[] = {
    "General Aviation/Quenmark Trainer/Trainer.acf", "General Aviation/Quenmark Twin/Twin.acf",
    "General Aviation/Columbia 400-Turbo-HITS/Columbia 400.acf", "Heavy Metal/Quenmark Airliner/Airliner.acf",
    "Heavy Metal/B-52H Stratofortress/B-52H Stratofortress.acf", "Heavy Metal/KC-10/KC-10.acf",
    "Business Jets/Quenmark Business Jet/BusinessJet.acf", "Mega-Planes!/Space Shuttle/Shuttle Orbiter.acf",
    "Helicopters/Quenmark Helicopter/Helicopter.acf"};
constexpr int k_design_dim = int(sizeof k_designs / sizeof k_designs[0]);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    simkit::start();
    fuzzkit::trim_log();
    static std::vector<unsigned char> base[k_design_dim];
    static std::string path;
    if (path.empty()) {
        for (int p = 1; p < ACF_PLN_DIM; ++p) {
            simkit::keep(pln[p]);
            simkit::keep(wpn[p]);
        }
        for (int k = 0; k < k_design_dim; ++k) {
            base[k] = fuzzkit::bytes_of(std::string(QUENMARK_PROGRAM_FOLDER "Aircraft/") + k_designs[k]);
            fuzzkit::check(!base[k].empty(), "a design of the program's own is missing");
        }
        path = fuzzkit::here() + "station/Fuzz.acf";
    }
    if (size < 1) return 0;
    simkit::restore();
    if (!fuzzkit::write(path, fuzzkit::patched(base[data[0] % k_design_dim], data + 1, size - 1))) return 0;

    std::snprintf(set.plane_path[1], SET_PATH_LEN, "%.*s", SET_PATH_LEN - 1, path.c_str());
    std::snprintf(set.plane_name[1], SET_PATH_LEN, "%s", "Fuzz.acf");
    load_plane(1);
    if (acf_slot_empty(1)) return 0;

    // flying beside the user's aircraft, 200 m to its right and 100 m up
    const flit_struct& user = flt[0];
    init_flt_p(1, 0.0f, user.psi, 0.0f, user.x + 200.0f, user.y + 100.0f, user.z, 60.0f);
    set.draw_planes = 1;
    simkit::steps(4);
    return 0;
}
