// The data kit: writes the default data of the program folder. Everything it
// writes is made here; two runs write identical files.
//
//   datakit PROGRAM_FOLDER
#include <cairo.h>

#include <cstdio>
#include <cstring>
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
    for (const char* f : k_folders)
        if (!dk_make_dir(root + f)) return false;
    return true;
}

}  // namespace

bool dk_make_dir(const std::string& path)
{
    if (plat_make_dirs(path.c_str())) return true;
    std::fprintf(stderr, "datakit: cannot create %s\n", path.c_str());
    return false;
}

bool dk_write_text(const std::string& path, const std::string& text)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "datakit: cannot write %s\n", path.c_str());
    return ok;
}

bool dk_c_path(const std::string& path, char (&C_path)[str_dim], size_t extra)
{
    if (path.size() + extra >= sizeof C_path) {
        std::fprintf(stderr, "datakit: path too long: %s\n", path.c_str());
        return false;
    }
    std::memcpy(C_path, path.c_str(), path.size() + 1);
    return true;
}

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
    if (!dk_cockpit(root)) return 1;
    if (!dk_scene_bitmaps(root)) return 1;
    if (!dk_terrain(root)) return 1;
    if (!dk_autogen(root)) return 1;
    if (!dk_scenery(root)) return 1;
    if (!dk_sounds(root)) return 1;
    if (!dk_navdata(root)) return 1;
    if (!dk_keys(root)) return 1;
    if (!dk_instructions(root)) return 1;
    if (!dk_paint(root)) return 1;
    std::printf("datakit: program folder %s ready (cairo %s)\n", root.c_str(), cairo_version_string());
    return 0;
}
