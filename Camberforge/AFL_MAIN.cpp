// Camberforge: the program's main routine and its state record.
#include "AFL_MAIN.h"

#include <cstdio>
#include <cstring>

#include "KQ_FILE.h"
#include "KQ_FOILS.h"
#include "Kq_MNW.h"

namespace camberforge {
afl_set_struct set;
}

// A new airfoil: no file name yet, nothing unsaved.
void APPLICATION_foil_new()
{
    camberforge::set.have_name = 0;
    camberforge::set.airfoil_mod = 0;
    std::snprintf(camberforge::set.C_file, sizeof camberforge::set.C_file, "%s", "Untitled.afl");
}

// An airfoil read from its file has a name and nothing unsaved.
void APPLICATION_foil_read()
{
    camberforge::set.have_name = 1;
    camberforge::set.airfoil_mod = 0;
}

// An airfoil written whole has nothing unsaved.
void APPLICATION_foil_written()
{
    camberforge::set.airfoil_mod = 0;
}

namespace camberforge {

namespace {

// Mends a record read from the preference file: both texts end within
// their fields.
void check_prefs(void* record, const void* before_record, const char* path)
{
    (void)before_record;
    afl_set_struct& r = *static_cast<afl_set_struct*>(record);
    auto text = [&](char* t, size_t n, const char* field) {
        if (std::memchr(t, 0, n)) return;
        t[n - 1] = 0;
        prefs_bad_value(path, field);
    };
    text(r.C_file, AFL_SET_TEXT, "C_file");
    text(r.C_path, AFL_SET_TEXT, "C_path");
}

}  // namespace

void prefs_record() { handle_prefs_record(&set, int32_t(sizeof set), 641, check_prefs); }

}  // namespace camberforge

int WinMain()
{
    mnw_program = MNW_CAMBERFORGE;
    camberforge::prefs_record();
    MACIBM_init();
    while (!gdone) MACIBM_event_proc();
    MACIBM_finishup();
    return 0;
}
