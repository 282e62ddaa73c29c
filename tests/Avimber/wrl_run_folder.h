// The world editor run from a program folder of a test's own, so that what
// it writes stays there: the editor copied, the build's resources linked
// (the planet's lists copied when the run writes them), the sample custom
// scenery copied when the run edits it, an English language file, and the
// editor's preference file putting it on a square in an edit mode.
#ifndef QUENMARK_WRL_RUN_FOLDER_H
#define QUENMARK_WRL_RUN_FOLDER_H

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runkit.h"

namespace testkit {

struct wrl_folder {
    std::filesystem::path dir, prog, prefs;
};

// The folder `name` under the working folder, made afresh.
inline wrl_folder make_wrl_folder(const std::string& name, bool copy_lists, bool copy_custom)
{
    namespace fs = std::filesystem;
    const std::string build = QUENMARK_PROGRAM_FOLDER;
    wrl_folder f;
    f.dir = fs::current_path() / name;
    fs::remove_all(f.dir);
    f.prog = f.dir / "prog";
    f.prefs = f.dir / "prefs";
    fs::create_directories(f.prog / "Resources");
    fs::create_directories(f.prefs);
    fs::copy_file(build + "Terraforge", f.prog / "Terraforge");
    for (const auto& e : fs::directory_iterator(build + "Resources")) {
        if (copy_lists && e.path().filename() == "Earth nav data")
            fs::copy(e.path(), f.prog / "Resources" / e.path().filename(), fs::copy_options::recursive);
        else
            fs::create_directory_symlink(e.path(), f.prog / "Resources" / e.path().filename());
    }
    if (copy_custom) fs::copy(build + "Custom Scenery", f.prog / "Custom Scenery", fs::copy_options::recursive);
    write_res_file((f.prefs / "Quenmark 6 Language & Res.prf").string());
    return f;
}

// The editor's preference values a run starts from.
struct wrl_prefs_values {
    int32_t edit_mode = 200;
    float lat = 34.0f, lon = -118.0f;  // the square's south-west corner
    int32_t show_apt_nav = 1, polynum = 0, texname = 0;
    int32_t airport = 0;  // the selected airport
};

// "Quenmark 6 Terraforge.prf": 'i', version 64 and the 52-byte record.
inline void write_wrl_prefs(const wrl_folder& f, const wrl_prefs_values& v)
{
    std::vector<unsigned char> b(57, 0);
    b[0] = 'i';
    auto put_i = [&](size_t off, int32_t x) { std::memcpy(&b[off], &x, 4); };
    auto put_f = [&](size_t off, float x) { std::memcpy(&b[off], &x, 4); };
    put_i(1, 64);
    put_f(9, 0.05f);
    put_i(13, v.edit_mode);
    put_f(17, v.lat);
    put_f(21, v.lon);
    put_i(25, 425);
    put_i(29, v.show_apt_nav);
    put_i(33, v.polynum);
    put_i(37, v.texname);
    put_i(41, 1);  // terrain tool
    put_i(49, v.airport);
    put_i(53, 3);  // texture resolution
    std::ofstream((f.prefs / "Quenmark 6 Terraforge.prf").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// The editor run with this script, frames of a fixed step, single-answer
// alerts answered.
inline run_result run_wrl(const wrl_folder& f, const std::string& script)
{
    std::ofstream((f.dir / "script.txt").string(), std::ios::trunc) << script;
    return run((f.prog / "Terraforge").string(), f.prog.string(),
               {{"QUENMARK_SCRIPT", (f.dir / "script.txt").string()},
                {"QUENMARK_PREFS", f.prefs.string()},
                {"QUENMARK_FIXED_STEP", "0.05"},
                {"QUENMARK_AUTO_OK", "1"}});
}

}  // namespace testkit

#endif
