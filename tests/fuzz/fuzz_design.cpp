// Fuzzing harness of the aircraft design reader: the input is a design file
// of another station, read into aircraft slot 1.
#include "KQ_FILE_acf.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    static const char path[] = "fuzz_design.acf";
    if (!fuzzkit::write(path, data, size)) return 0;
    read_acf_struct(1, path);
    return 0;
}
