// Fuzzing harness of the airfoil reader: the input is an airfoil file of
// another station's aircraft (in the "airfoils" folder beside its design),
// found and read into slot [0][0][0] of aircraft 1 as the simulator reads
// one: a file that is not an airfoil fails like a missing one (the user's own
// aircraft keeps the fatal alert).
#include "KQ_FOILS.h"
#include "KQ_STR_FUN.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    const std::string acf = fuzzkit::here() + "station.acf";
    if (!fuzzkit::write(fuzzkit::here() + "airfoils/fuzz.afl", data, size)) return 0;
    afl_path[0] = 0;
    float alpha_max = 0.0f;
    char first[str_dim], second[str_dim];
    find_foil_for_part("fuzz.afl", acf.c_str(), 1, 0, 0, 0, &alpha_max, 1, first, second, nullptr, nullptr);
    return 0;
}
