// Fuzzing harness of the object reader: the input is an object file of the
// custom scenery, read into the object tables as the simulator reads one.
// Every input is read afresh: the reader remembers the files it refused (a
// refused object placed again is left out without another line), and the
// harness writes each input under the same name, so that memory is cleared
// before each. Each input is then either built or refused with its line in
// "Error.out"; an input left out without either was not read at all.
#include "KQ_FILE.h"
#include "KQ_FILE_obj.h"
#include "KQ_TYPES_world.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    fuzzkit::trim_log();
    static const char path[] = "fuzz_object.obj";
    if (!fuzzkit::write(path, data, size)) return 0;
    build_obs_reset_for_tests();
    mnw.mas_max = mnw.pol_max = -1;
    mnw.obj_max = 0;
    obj_lo_ind[0] = 0;
    const std::streamoff mark = fuzzkit::log_mark();
    const int built = obj_read_file(path, 0, 0);
    fuzzkit::check(built || fuzzkit::logged_since(mark), "an object file was neither built nor refused with its line");
    fuzzkit::check(mnw.pol_max < POL_WRL_DIM, "the polygon count passed its table");
    return 0;
}
