// Fuzzing harness of the aircraft design reader: the input is a design file
// of another station, read into aircraft slot 1.
//
// A design that was read is written back by the aircraft writer (which
// writes slot 0) and read again: writing what was read back gives the same
// bytes (the file is the record as it lies, so the record read back is the
// record written: the reader's terminations and corrections of older files
// change nothing the second time).
#include <cstring>

#include "KQ_FILE_acf.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    fuzzkit::trim_log();
    static const char path[] = "fuzz_design.acf";
    if (!fuzzkit::write(path, data, size)) return 0;
    if (!read_acf_struct(1, path)) return 0;

    std::memcpy(&pln[0], &pln[1], sizeof pln[0]);
    char first[] = "fuzz_design_1.acf", second[] = "fuzz_design_2.acf";
    fuzzkit::check(write_acf_file(first) == 1, "a design that was read could not be written");
    fuzzkit::check(read_acf_struct(1, first) == 1, "a design the program wrote could not be read back");
    std::memcpy(&pln[0], &pln[1], sizeof pln[0]);
    fuzzkit::check(write_acf_file(second) == 1, "a design read back could not be written again");
    fuzzkit::check(fuzzkit::bytes_of(first) == fuzzkit::bytes_of(second),
                   "a design written, read back and written again changed its bytes");
    return 0;
}
