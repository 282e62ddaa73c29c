// Fuzzing harness of the airport list reader: the input is the airport list
// of a custom scenery folder, read after a small list of the program's own.
#include <cstring>
#include <string>

#include "INITNAV.h"
#include "KQ_FILE.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_world.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    static bool folders = false;
    const std::string own = fuzzkit::here() + "earth/", custom = fuzzkit::here() + "custom/";
    if (!folders) {
        folders = true;
        const char apt[] = "I\n600 version\n1 1159 1 1 KSBD Own Regional\n"
                           "10 34.0954 -117.2348 06x 58.00 10000 0 0 200 1354354\n99\n";
        const char nav[] = "I\n600 version\n99\n";
        const char fix[] = "I\n600 version\n34.0484 -117.3255 QOMIX\n99\n";
        fuzzkit::write(own + "apt.dat", reinterpret_cast<const uint8_t*>(apt), sizeof apt - 1);
        fuzzkit::write(own + "nav.dat", reinterpret_cast<const uint8_t*>(nav), sizeof nav - 1);
        fuzzkit::write(own + "fix.dat", reinterpret_cast<const uint8_t*>(fix), sizeof fix - 1);
        C_to_C(own.c_str(), ear_path);
        C_to_C(custom.c_str(), cus_path);
        mnw.planet = 0;
    }
    if (!fuzzkit::write(custom + "X scenery/Earth nav data/apt.dat", data, size)) return 0;
    read_aptnavfix_dat();
    return 0;
}
