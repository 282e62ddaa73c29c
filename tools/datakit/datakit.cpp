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

namespace {

// The writers in the order they run, each with the line that says what it
// writes: the whole run takes minutes, so each kind is named as it starts.
struct dk_step {
    bool (*write)(const std::string& root);
    const char* what;
};
const dk_step k_steps[] = {
    {dk_folders, "the folder tree"},
    {dk_airfoils, "airfoils"},
    {dk_aircraft, "aircraft designs"},
    {dk_text, "menus and interface texts in six languages"},
    {dk_bitmaps, "interface pictures and fonts"},
    {dk_cockpit, "instrument faces and stock panels"},
    {dk_scene_bitmaps, "the scene's pictures"},
    {dk_terrain, "land-use textures"},
    {dk_autogen, "town, forest and farmland objects"},
    {dk_scenery, "scenery squares"},
    {dk_sounds, "sounds"},
    {dk_navdata, "airport, navaid and fix lists"},
    {dk_keys, "the key map"},
    {dk_instructions, "the instructions"},
    {dk_paint, "aircraft paints"},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: datakit PROGRAM_FOLDER\n");
        return 2;
    }
    // a line reaches the terminal (or the build's log) as soon as it is
    // printed, also through a pipe
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // the whole folder is written again by the next run: the programs'
    // writers it uses need not wait for each file to reach the disk (over a
    // thousand flushes, minutes on a slow disk)
    plat_save_durable(0);
    std::string root = argv[1];
    if (root.empty()) return 2;
    if (root.back() != '/') root += '/';
    const int n = int(sizeof k_steps / sizeof k_steps[0]);
    for (int k = 0; k < n; ++k) {
        std::printf("datakit: %d of %d: %s\n", k + 1, n, k_steps[k].what);
        if (!k_steps[k].write(root)) return 1;
    }
    std::printf("datakit: program folder %s ready (cairo %s)\n", root.c_str(), cairo_version_string());
    return 0;
}
