// Fuzzing harness of the airfoil reader: the input is an airfoil file, read
// into slot [0][0][0] of aircraft 1.
#include "KQ_FOILS.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    static const char path[] = "fuzz_airfoil.afl";
    if (!fuzzkit::write(path, data, size)) return 0;
    float alpha_max = 0.0f;
    read_in_foil(path, 1, 0, 0, 0, &alpha_max);
    return 0;
}
