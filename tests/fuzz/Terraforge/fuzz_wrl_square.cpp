// Fuzzing harness of the world editor's scenery square reader: the input is
// the square +33-119 of a custom scenery folder, read into the editor's
// tables as it reads one at start or when a square is picked (a damaged
// square opens view-only with its alert).
#include <string>

#include "KQ_BIG_FUN.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"
#include "WRL_PROCS.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    fuzzkit::trim_log();
    static bool region = false;
    const std::string custom = fuzzkit::here() + "custom/";
    if (!region) {
        region = true;
        terraforge::set_one_square_region();
        C_to_C((fuzzkit::here() + "earth/").c_str(), ear_path);
        C_to_C(custom.c_str(), cus_path);
        mnw.planet = 0;
    }
    if (!fuzzkit::write(custom + "X scenery/Earth nav data/+30-120/+33-119.env", data, size)) return 0;
    mnw.custom_scene_path[0] = 0;
    terraforge::set.map_lat_file = 33;
    terraforge::set.map_lon_file = -119;
    read_terrain(1);
    return 0;
}
