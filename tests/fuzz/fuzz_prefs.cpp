// Fuzzing harness of the preference reader: the input is a preference file,
// read by each of the preference records (general, resolution and language,
// pilot). A record that read the input whole writes it back, reads that and
// writes it again: the two files written are the same bytes (for a logbook
// name without control characters).
#include "KQ_FILE.h"
#include "KQ_TYPES_sim.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    fuzzkit::trim_log();
    if (!fuzzkit::write("fuzz_prefs.prf", data, size)) return 0;
    for (int32_t prf = 0; prf <= 2; ++prf) {
        char path[500] = "fuzz_prefs.prf";
        if (handle_prefs(prf, FILE_OPR_READ, path) != 1) continue;
        // the pilot file's logbook name is a file name: one that holds a
        // control character (a line end, when the file's header named another
        // letter as its line end) is not written back as it was read
        bool plain = true;
        for (const char* c = msc.log_name; prf == 2 && *c && c < msc.log_name + sizeof msc.log_name; ++c)
            if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7f) plain = false;
        fuzzkit::check_prefs_round_trip(prf, fuzzkit::write_prefs, plain);
    }
    return 0;
}
