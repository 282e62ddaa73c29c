// Fuzzing harness of the world editor's scenery square reader: the input is
// the square +34-118 of a custom scenery folder (where the data kit has its
// example), read into the editor's
// tables as it reads one at start or when a square is picked (a damaged
// square opens view-only with its alert). A square read whole is saved as
// the editor saves it, read back and saved again: it reads back whole, and
// when it was read without a word in "Error.out" the second save writes the
// same bytes as the first.
#include <string>
#include <vector>

#include "KQ_STR_FUN.h"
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
    const std::string square = custom + "X scenery/Earth nav data/+30-120/+34-118.env";
    if (!fuzzkit::write(square, data, size)) return 0;
    mnw.custom_scene_path[0] = 0;
    terraforge::set.map_lat_file = 34;
    terraforge::set.map_lon_file = -118;
    // read whole, the square stays editable in its custom folder
    const std::streamoff mark = fuzzkit::log_mark();
    if (!read_terrain(1) || !mnw.custom_scene_path[0]) return 0;
    // a square read with a word (its nodes put back in order, a point moved)
    // is mended by the reader's and writer's rules, which a save repeats:
    // its bytes are not compared
    const bool plain = !fuzzkit::logged_since(mark);

    terraforge::set.map_dirty = 1;
    write_anything(200);
    if (terraforge::set.map_dirty) return 0;  // a square the editor would not save (a point outside it)
    const std::vector<unsigned char> first = fuzzkit::bytes_of(square);
    fuzzkit::check(read_terrain(1) && mnw.custom_scene_path[0], "a square the editor saved does not read back whole");
    terraforge::set.map_dirty = 1;
    write_anything(200);
    fuzzkit::check(terraforge::set.map_dirty == 0, "a square read back could not be saved again");
    if (plain) fuzzkit::check(fuzzkit::bytes_of(square) == first, "a square changed over a second save");
    return 0;
}
