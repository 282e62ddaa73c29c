// Fuzzing harness of the flight-plan file reader: the input is a plan file
// (from another pilot, say), read into the flight-management computer's plan
// and mended as the simulator reads one. It is read as a file from outside:
// a wrong version refuses it (one line in "Error.out") in place of the end
// of the program.
//
// A plan that was read is written back and read again: the plan read back
// is the plan written, and writing it again gives the same bytes (the file
// is a fixed binary image, so what the writer writes is canonical).
#include <cstring>
#include <vector>

#include "KQ_FILE.h"
#include "KQ_TYPES_sim.h"
#include "SIM_MAIN_logbook.h"
#include "fuzzkit.h"

namespace {

// The plan's fields in nav, byte for byte.
std::vector<unsigned char> plan_image()
{
    std::vector<unsigned char> m;
    auto add = [&](const void* at, size_t n) {
        const auto* b = static_cast<const unsigned char*>(at);
        m.insert(m.end(), b, b + n);
    };
    add(&nav.fms_next, sizeof nav.fms_next);
    add(&nav.fms_disp, sizeof nav.fms_disp);
    add(nav.fms_type, sizeof nav.fms_type);
    add(nav.fms_idstr, sizeof nav.fms_idstr);
    add(nav.fms_index, sizeof nav.fms_index);
    add(nav.fms_altstr, sizeof nav.fms_altstr);
    add(nav.fms_lat, sizeof nav.fms_lat);
    add(nav.fms_lon, sizeof nav.fms_lon);
    return m;
}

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
    const std::vector<unsigned char> written = plan_image();
    std::memset(nav.fms_type, 0, sizeof nav.fms_type);  // the plan read back replaces another
    fuzzkit::check(read_outside("fuzz_plan_1.fms") == 1, "a plan the program wrote could not be read back");
    fuzzkit::check(plan_image() == written, "the plan read back differs from the plan written");
    fuzzkit::check(write_plan("fuzz_plan_2.fms") == 1, "a plan read back could not be written again");
    fuzzkit::check(fuzzkit::bytes_of("fuzz_plan_1.fms") == fuzzkit::bytes_of("fuzz_plan_2.fms"),
                   "a plan written, read back and written again changed its bytes");
    return 0;
}
