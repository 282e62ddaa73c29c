// Fuzzing harness of the logbook reader: the input is the pilot's logbook
// file, read into the logbook table as the simulator reads it at start. It
// is read as a file from outside: a wrong version refuses it (one line in
// "Error.out") in place of the end of the program.
#include <cstdio>

#include "KQ_FILE.h"
#include "KQ_TYPES_sim.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    fuzzkit::trim_log();
    static bool folders = false;
    if (!folders) {
        folders = true;
        std::snprintf(log_path, sizeof log_path, "%s", fuzzkit::here().c_str());
        std::snprintf(msc.log_name, sizeof msc.log_name, "%s", "fuzz_logbook.txt");
    }
    if (!fuzzkit::write("fuzz_logbook.txt", data, size)) return 0;
    inf_outside("the logbook");
    logbook_read();
    inf_outside_end();
    return 0;
}
