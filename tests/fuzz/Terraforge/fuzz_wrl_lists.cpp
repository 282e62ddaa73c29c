// Fuzzing harness of the world editor's planet lists: the input is read as
// the planet's airport list "apt.dat", then as its navaid list "nav.dat",
// each as the editor reads its planet's lists. The lists are the program's
// own data, whose failed checks end the program; here each is read as a
// file from outside, so that a failed check ends that input (one line in
// "Error.out"), and a list whose header does not open (the fatal alert of
// the program's own data) is not read.
//
// A list that was read is saved as the editor saves it (airports sorted by
// name, navaids by type and name), read back and saved again: the list read
// back opens and reads whole, and the second save writes the same bytes as
// the first.
#include <string>
#include <vector>

#include "KQ_FILE.h"
#include "KQ_FILE_nav.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"
#include "WRL_PROCS.h"
#include "fuzzkit.h"

namespace {

std::string g_earth;

// 1 when the list's header opens as one of its kind (read as from outside).
bool header_opens(const char* name, int32_t use)
{
    char path[str_dim];
    C_plus_C(g_earth.c_str(), name, path);
    const int32_t versions[1] = {APT_NAV_VERSION};
    inf_outside(name);
    const int32_t opened = inf_open_versions(path, use, versions, 1);
    inf_close();
    inf_outside_end();
    return opened != 0;
}

// The list read as the editor reads it, as a file from outside; false when
// its header does not open or it was refused.
bool read_list(bool airports)
{
    const char* name = airports ? "apt.dat" : "nav.dat";
    if (!header_opens(name, airports ? 21 : 22)) return false;
    inf_outside(name);
    if (airports) read_airports();
    else read_navaids();
    const bool refused = inf_refused();
    inf_outside_end();
    return !refused;
}

// The list saved; true when it was written whole.
bool save_list(bool airports)
{
    int32_t& dirty = airports ? terraforge::set.apt_dirty : terraforge::set.nav_dirty;
    dirty = 1;
    write_anything(airports ? 204 : 205);
    return dirty == 0;
}

void read_save_read(const uint8_t* data, size_t size, bool airports)
{
    const std::string path = g_earth + (airports ? "apt.dat" : "nav.dat");
    fuzzkit::write(path, data, size);
    if (!read_list(airports)) return;
    if (!save_list(airports)) return;  // a list the editor would not save (a navaid without an identifier)
    const std::vector<unsigned char> first = fuzzkit::bytes_of(path);
    fuzzkit::check(read_list(airports), "a list the editor saved does not read back");
    fuzzkit::check(save_list(airports), "a list read back could not be saved again");
    fuzzkit::check(fuzzkit::bytes_of(path) == first, "a list changed over a second save");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    fuzzkit::trim_log();
    if (g_earth.empty()) {
        mnw_program = MNW_TERRAFORGE;
        g_earth = fuzzkit::here() + "earth/";
        C_to_C(g_earth.c_str(), ear_path);
        mnw.planet = 0;
    }
    read_save_read(data, size, true);
    read_save_read(data, size, false);
    return 0;
}
