// Fuzzing harness of the object reader: the input is an object file of the
// custom scenery, read into the object tables as the simulator reads one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "KQ_FILE.h"
#include "KQ_FILE_obj.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // in the working folder of the run
    static const char path[] = "fuzz_object.obj";
    if (!xer.is_open()) MACIBM_open_streams();
    FILE* f = std::fopen(path, "wb");
    if (!f) return 0;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    mnw.mas_max = mnw.obj_max = mnw.pol_max = -1;
    mnw.obj_max = 0;
    obj_lo_ind[0] = 0;
    obj_read_file(path, 0, 0);
    return 0;
}
