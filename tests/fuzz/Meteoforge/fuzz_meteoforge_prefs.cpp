// Fuzzing harness of Meteoforge's reader of the simulator's general
// preference file (the aircraft, airport, time and weather it starts from):
// the input is that file.
#include "BRI_MAIN.h"
#include "Kq_MNW.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    fuzzkit::trim_log();
    if (!fuzzkit::write("fuzz_sim.prf", data, size)) return 0;
    mnw_program = MNW_METEOFORGE;
    meteoforge::read_sim_prefs("fuzz_sim.prf");
    return 0;
}
