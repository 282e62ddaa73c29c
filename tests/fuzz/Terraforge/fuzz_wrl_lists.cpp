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
// back opens and reads whole, and when what was read had the form the editor
// gives a list (editor_form), the second save writes the same bytes as the
// first.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "KQ_FILE.h"
#include "KQ_FILE_nav.h"
#include "KQ_STR_FUN.h"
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

// The form the editor itself gives a list: headings within one turn,
// identifiers of characters beginning with one that is not blank, names
// without a blank first or a control character anywhere, towers and ramp
// starts within 0.04 degree of their airport's first runway. Outside it the
// reader's own rules change a list over saves (a heading wrapped by one
// turn at each read, a tower placed before its runways limited only at the
// next read, a blank identifier taking the name's letters): such a list is
// read, saved and read back, but its bytes are not compared.
bool plain_text(const char* t, size_t dim, bool blank_first)
{
    const size_t n = strnlen(t, dim);
    if (n >= dim || (!blank_first && (n == 0 || t[0] == ' ' || t[0] == '\t'))) return false;
    for (size_t k = 0; k < n; ++k)
        if (static_cast<unsigned char>(t[k]) < 0x20 || t[k] == 0x7f) return false;
    return true;
}

bool near_first(int32_t a, float lat, float lon)
{
    if (!(std::fabs(lat) > 0.01f && std::fabs(lon) > 0.01f)) return true;  // none
    const int32_t r = apt_lo_ind[a];
    if (r < 0 || r > apt_hi_ind[a] || r > rwy_wrl_max) return true;
    return std::fabs(lat - rwy_lat[r]) <= 0.04f && std::fabs(lon - rwy_lon[r]) <= 0.04f;
}

bool within_turn(float h) { return h >= 0.0f && h <= 360.0f; }

bool editor_form(bool airports)
{
    if (airports) {
        for (int32_t a = 0; a <= apt_wrl_max && a < APT_WRL_DIM; ++a) {
            if (!plain_text(apt_id[a], sizeof apt_id[a], false) || !plain_text(apt_name[a], sizeof apt_name[a], true) ||
                (apt_name[a][0] == ' ' || apt_name[a][0] == '\t'))
                return false;
            if (!near_first(a, apt_twr_lat[a], apt_twr_lon[a]) || !near_first(a, apt_sta_lat[a], apt_sta_lon[a]) ||
                !within_turn(apt_sta_psi[a]))
                return false;
        }
        for (int32_t r = 0; r <= rwy_wrl_max && r < RWY_WRL_DIM; ++r)
            if (!within_turn(rwy_hdng[r])) return false;
        return true;
    }
    for (int32_t n = 0; n <= nav_wrl_max && n < NAV_WRL_DIM; ++n) {
        if (!plain_text(nav_id[n], sizeof nav_id[n], false) || !plain_text(nav_name[n], sizeof nav_name[n], true) ||
            nav_name[n][0] == ' ' || nav_name[n][0] == '\t')
            return false;
        if (nav_type[n] != 6 && !within_turn(nav_hdng[n])) return false;
    }
    return true;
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
    const bool plain = editor_form(airports);
    if (!save_list(airports)) return;  // a list the editor would not save (a navaid without an identifier)
    const std::vector<unsigned char> first = fuzzkit::bytes_of(path);
    fuzzkit::check(read_list(airports), "a list the editor saved does not read back");
    fuzzkit::check(save_list(airports), "a list read back could not be saved again");
    if (plain) fuzzkit::check(fuzzkit::bytes_of(path) == first, "a list changed over a second save");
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
