// The data kit: writes the default data of the program folder. Everything it
// writes is made here; two runs write identical files.
//
//   datakit PROGRAM_FOLDER
#include <cairo.h>

#include <cstdio>
#include <string>

#include "datakit.h"
#include "platform.h"

namespace {

// The folder tree of the program folder.
const char* const k_folders[] = {
    "Aircraft",
    "Airfoils",
    "Weapons",
    "Custom Scenery",
    "Output/situations",
    "Output/movies",
    "Output/logbooks",
    "Output/FMS plans",
    "Resources/AutoGen objects",
    "Resources/AutoGen textures",
    "Resources/bitmaps",
    "Resources/Earth nav data",
    "Resources/Mars nav data",
    "Resources/keys",
    "Resources/menus",
    "Resources/plugins",
    "Resources/sounds/radio chatter",
    "Resources/text",
};

bool dk_folders(const std::string& root)
{
    for (const char* f : k_folders) {
        if (!plat_make_dirs((root + f).c_str())) {
            std::fprintf(stderr, "datakit: cannot create %s%s\n", root.c_str(), f);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: datakit PROGRAM_FOLDER\n");
        return 2;
    }
    std::string root = argv[1];
    if (root.empty()) return 2;
    if (root.back() != '/') root += '/';
    if (!dk_folders(root)) return 1;
    if (!dk_airfoils(root)) return 1;
    if (!dk_aircraft(root)) return 1;
    if (!dk_text(root)) return 1;
    if (!dk_bitmaps(root)) return 1;
    if (!dk_terrain(root)) return 1;
    std::printf("datakit: program folder %s ready (cairo %s)\n", root.c_str(), cairo_version_string());
    return 0;
}
