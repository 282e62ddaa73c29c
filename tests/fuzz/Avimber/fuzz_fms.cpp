// Fuzzing harness of the flight-plan file reader: the input is a plan file
// (from another pilot, say), read into the flight-management computer's plan
// and mended as the simulator reads one. It is read as a file from outside:
// a wrong version refuses it (one line in "Error.out") in place of the end
// of the program.
//
// A plan that was read is written back and read again: writing the plan read
// back gives the same bytes (the file is the plan's fields as they lie, so
// the plan read back is the plan written).
#include <cstring>

#include "KQ_FILE.h"
#include "KQ_TYPES_sim.h"
#include "SIM_MAIN_logbook.h"
#include "fuzzkit.h"

namespace {

// Reads the plan file at name as one from outside; 1 when it was read.
int32_t read_outside(const char* name)
{
    char path[64];
    std::snprintf(path, sizeof path, "%s", name);
    inf_outside(path);
    const int32_t read = fms_plan_read(path);
    inf_outside_end();
    return read;
}

int32_t write_plan(const char* name)
{
    char path[64];
    std::snprintf(path, sizeof path, "%s", name);
    return fms_plan_write(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    fuzzkit::trim_log();
    if (!fuzzkit::write("fuzz_plan.fms", data, size)) return 0;
    if (!read_outside("fuzz_plan.fms")) return 0;

    fuzzkit::check(write_plan("fuzz_plan_1.fms") == 1, "a plan that was read could not be written");
    std::memset(nav.fms_type, 0, sizeof nav.fms_type);  // the plan read back replaces another
    fuzzkit::check(read_outside("fuzz_plan_1.fms") == 1, "a plan the program wrote could not be read back");
    fuzzkit::check(write_plan("fuzz_plan_2.fms") == 1, "a plan read back could not be written again");
    fuzzkit::check(fuzzkit::bytes_of("fuzz_plan_1.fms") == fuzzkit::bytes_of("fuzz_plan_2.fms"),
                   "a plan written, read back and written again changed its bytes");
    return 0;
}
