// Fuzzing harness of the land-use scatter file reader: the input is the
// scatter file of land-use texture slot 0, its objects looked up among the
// data kit's generated objects. Scatter files are the program's own data,
// whose failed checks end the program; here the file is read as one from
// outside, so that a failed check ends that input (one line in "Error.out")
// and only a fault of the reader ends the run.
#include <string>

#include "KQ_FILE.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_world.h"
#include "SCN_CUS-SCATTER.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    fuzzkit::trim_log();
    static bool folders = false;
    if (!folders) {
        folders = true;
        C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:AutoGen objects:", aut_obj_path);
        C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:AutoGen textures:", aut_tex_path);
        C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:bitmaps:", bmp_path);
        // the objects are kept between inputs as in a flight: each is built once
        mnw.mas_max = mnw.obj_max = mnw.pol_max = -1;
    }
    if (!fuzzkit::write("fuzz_scatter.txt", data, size)) return 0;
    const int32_t keep = inf_use;
    inf_use = 1;  // the scatter reader's stream
    inf_outside("the scatter file");
    inf_use = keep;
    char path[] = "fuzz_scatter.txt";
    grab_tex_specs(path, 0);
    inf_use = 1;
    inf_outside_end();
    inf_use = keep;
    return 0;
}
