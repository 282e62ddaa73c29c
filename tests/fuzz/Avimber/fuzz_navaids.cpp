// Fuzzing harness of the navaid and fix list readers: the input is read as
// "nav.dat" and then as "fix.dat" into the world's tables. Both lists are
// the program's own data, whose failed checks end the program; here each is
// read as a file from outside, so that a failed check ends that input (one
// line in "Error.out") and only a fault of the reader ends the run.
#include <string>

#include "INITNAV.h"
#include "KQ_FILE.h"
#include "KQ_FILE_nav.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_world.h"
#include "fuzzkit.h"

namespace {

void read_list(const char* path, void (*reader)())
{
    char p[str_dim];
    C_to_C(path, p);
    inf_outside(path);
    if (inf_open(p, std::string(path) == "nav.dat" ? 22 : 0, APT_NAV_VERSION, 1)) reader();
    inf_close();
    inf_outside_end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    fuzzkit::trim_log();
    if (!fuzzkit::write("nav.dat", data, size) || !fuzzkit::write("fix.dat", data, size)) return 0;
    nav_wrl_max = 3;  // entries 0..3 stay for the ships
    fix_wrl_max = -1;
    read_list("nav.dat", read_nav_dat);
    read_list("fix.dat", read_fix_dat);
    return 0;
}
