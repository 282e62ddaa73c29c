// Fuzzing harness of the preference reader: the input is a preference file,
// read by each of the preference records (general, resolution and language,
// pilot). A record that read the input whole writes it back, reads that and
// writes it again: the two files written are the same bytes.
#include "KQ_FILE.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    fuzzkit::trim_log();
    if (!fuzzkit::write("fuzz_prefs.prf", data, size)) return 0;
    for (int32_t prf = 0; prf <= 2; ++prf) {
        char path[500] = "fuzz_prefs.prf";
        if (handle_prefs(prf, FILE_OPR_READ, path) == 1) fuzzkit::check_prefs_round_trip(prf);
    }
    return 0;
}
