// Fuzzing harness of the preference reader: the input is a preference file,
// read by each of the preference records.
#include "KQ_FILE.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    if (!fuzzkit::write("fuzz_prefs.prf", data, size)) return 0;
    for (int32_t prf = 0; prf <= 2; ++prf) {
        char path[500] = "fuzz_prefs.prf";
        handle_prefs(prf, 7, path);
    }
    return 0;
}
