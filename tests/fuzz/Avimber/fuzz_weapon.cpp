// Fuzzing harness of the weapon file reader: the input is a list of changes
// (fuzzkit::patched) to a weapon file the program wrote itself (the default
// weapon of a new design), so that the fuzzer works inside a whole file of
// 13,885 bytes. The file is read as a design's weapon is: as stored, then
// through the simulator's reading (its units converted, its mass
// properties found) onto the first hard point of the flying aircraft
// (simkit), which then steps.
//
// A file that was read whole is written back and read again: writing what
// was read back gives the same bytes (the file is the record and shape as
// they lie, so what is read back is what was written).
#include <string>
#include <vector>

#include "KQ_FILE_acf.h"
#include "WPN.h"
#include "simkit.h"

constexpr int k_slot = 0;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    simkit::start();
    fuzzkit::trim_log();
    static std::vector<unsigned char> base;
    if (base.empty()) {
        // the weapon folder is the harness's own
        std::snprintf(wpn_path, sizeof wpn_path, "%s", (fuzzkit::here() + "weapons/").c_str());
        std::filesystem::create_directories(wpn_path);
        setup_base_wpn(k_slot);
        fuzzkit::check(wpn_write_raw(0, k_slot, "base.wpn") == 1, "the default weapon could not be written");
        base = fuzzkit::bytes_of(std::string(wpn_path) + "base.wpn");
        fuzzkit::check(!base.empty(), "the default weapon file is empty");
    }
    simkit::restore();
    if (!fuzzkit::write(std::string(wpn_path) + "fuzz.wpn", fuzzkit::patched(base, data, size))) return 0;

    if (wpn_read_raw(0, k_slot, "fuzz.wpn")) {
        fuzzkit::check(wpn_write_raw(0, k_slot, "fuzz_1.wpn") == 1, "a weapon that was read could not be written");
        fuzzkit::check(wpn_read_raw(0, k_slot, "fuzz_1.wpn") == 1, "a weapon the program wrote could not be read back");
        fuzzkit::check(wpn_write_raw(0, k_slot, "fuzz_2.wpn") == 1, "a weapon read back could not be written again");
        fuzzkit::check(fuzzkit::bytes_of(std::string(wpn_path) + "fuzz_1.wpn") ==
                           fuzzkit::bytes_of(std::string(wpn_path) + "fuzz_2.wpn"),
                       "a weapon written, read back and written again changed its bytes");
        simkit::restore();
    }

    // the simulator's own reading, onto the flying aircraft
    read_write_wpn(0, k_slot, "fuzz.wpn", WPN_MODE_READ);
    simkit::steps(2);
    return 0;
}
