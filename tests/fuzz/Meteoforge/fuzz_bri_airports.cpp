// Fuzzing harness of the briefing tool's airport list: the input is the
// planet's "apt.dat", read into the world tables as Meteoforge reads it at
// start, then a briefing is made from its first to its last airport. The
// list is the program's own data, whose failed checks end the program; here
// it is read as a file from outside, so that a failed check ends that input
// (one line in "Error.out"), and a list whose header does not open (the
// fatal alert of the program's own data) is not read.
//
// What was read stands within the tables: every airport's runways are a
// range of the runway table, every name and identifier ends within its
// field; the briefing's four paragraphs end within theirs.
#include <cstring>
#include <string>

#include "BRI_MAIN.h"
#include "KQ_FILE.h"
#include "KQ_FILE_nav.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "fuzzkit.h"

namespace {

bool ends_within(const char* text, size_t dim) { return strnlen(text, dim) < dim; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    fuzzkit::trim_log();
    static std::string earth;
    if (earth.empty()) {
        mnw_program = MNW_METEOFORGE;
        earth = fuzzkit::here() + "earth/";
        C_to_C(earth.c_str(), ear_path);
        std::snprintf(app_path, sizeof app_path, "%s", fuzzkit::here().c_str());  // no weather file there
    }
    if (!fuzzkit::write(earth + "apt.dat", data, size)) return 0;
    char path[str_dim];
    C_plus_C(earth.c_str(), "apt.dat", path);
    const int32_t versions[1] = {APT_NAV_VERSION};
    inf_outside("apt.dat");
    const int32_t opens = inf_open_versions(path, 21, versions, 1);
    inf_close();
    inf_outside_end();
    if (!opens) return 0;

    inf_outside("apt.dat");
    meteoforge::read_airports();
    const bool refused = inf_refused();
    inf_outside_end();
    if (refused) return 0;

    fuzzkit::check(apt_wrl_max < APT_WRL_DIM && rwy_wrl_max < RWY_WRL_DIM, "the lists passed their tables");
    for (int32_t a = 0; a <= apt_wrl_max; ++a) {
        fuzzkit::check(apt_lo_ind[a] >= 0 && apt_lo_ind[a] <= apt_hi_ind[a] + 1 && apt_hi_ind[a] <= rwy_wrl_max,
                       "an airport's runways are not a range of the runway table");
        fuzzkit::check(ends_within(apt_id[a], sizeof apt_id[a]) && ends_within(apt_name[a], sizeof apt_name[a]),
                       "an airport's identifier or name runs past its field");
    }
    for (int32_t r = 0; r <= rwy_wrl_max; ++r)
        fuzzkit::check(ends_within(rwy_numstr[r], sizeof rwy_numstr[r]), "a runway's number runs past its field");

    meteoforge::set.dep = 0;
    meteoforge::set.arr = apt_wrl_max < 0 ? 0 : apt_wrl_max;
    meteoforge::make_the_report();
    for (const char* p : {meteoforge::req, meteoforge::dep, meteoforge::enr, meteoforge::arr})
        fuzzkit::check(ends_within(p, BRI_TEXT), "a briefing paragraph runs past its field");
    return 0;
}
