// Fuzzing harness of the flight-plan file reader: the input is a plan file
// (from another pilot, say), read into the flight-management computer's plan
// and mended as the simulator reads one. It is read as a file from outside:
// a wrong version refuses it (one line in "Error.out") in place of the end
// of the program.
#include "KQ_FILE.h"
#include "SIM_MAIN_logbook.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    fuzzkit::trim_log();
    if (!fuzzkit::write("fuzz_plan.fms", data, size)) return 0;
    char path[] = "fuzz_plan.fms";
    inf_outside(path);
    fms_plan_read(path);
    inf_outside_end();
    return 0;
}
