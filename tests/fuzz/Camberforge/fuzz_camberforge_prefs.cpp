// Fuzzing harness of Camberforge's preference file reader: the input is its general
// preference file, read into its state record and mended as the program
// reads it at start. A file read whole is written back, read again and
// written again: the two files written are the same bytes (what the reader
// mends stays mended).
#include "AFL_MAIN.h"
#include "KQ_FILE.h"
#include "Kq_MNW.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    fuzzkit::trim_log();
    if (!fuzzkit::write("fuzz_prefs.prf", data, size)) return 0;
    mnw_program = MNW_CAMBERFORGE;
    camberforge::prefs_record();
    char path[] = "fuzz_prefs.prf";
    if (handle_prefs(0, FILE_OPR_READ, path) == 1) fuzzkit::check_prefs_round_trip(0);
    return 0;
}
