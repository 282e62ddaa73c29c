// Camberforge: the program's main routine and its state record.
#include "AFL_MAIN.h"

#include <cstdio>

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

int WinMain()
{
    mnw_program = MNW_CAMBERFORGE;
    MACIBM_init();
    while (!gdone) MACIBM_event_proc();
    MACIBM_finishup();
    return 0;
}
