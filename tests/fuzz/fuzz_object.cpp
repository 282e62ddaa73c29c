// Fuzzing harness of the object reader: the input is an object file of the
// custom scenery, read into the object tables as the simulator reads one.
#include "KQ_FILE.h"
#include "KQ_FILE_obj.h"
#include "KQ_TYPES_world.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    static const char path[] = "fuzz_object.obj";
    if (!fuzzkit::write(path, data, size)) return 0;
    mnw.mas_max = mnw.pol_max = -1;
    mnw.obj_max = 0;
    obj_lo_ind[0] = 0;
    obj_read_file(path, 0, 0);
    return 0;
}
