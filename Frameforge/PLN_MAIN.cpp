// Frameforge: the program's main routine and its state record.
#include "PLN_MAIN.h"

#include <cstring>

#include "KQ_FILE_acf.h"
#include "Kq_MNW.h"

namespace frameforge {
pln_set_struct set;
}

// A new aircraft has no file yet and nothing unsaved.
void APPLICATION_acf_new()
{
    frameforge::set.acf_mod = 0;
    frameforge::set.wpn_mod = 0;
    std::memset(frameforge::set.plane_name, 0, sizeof frameforge::set.plane_name);
    std::memset(frameforge::set.plane_path, 0, sizeof frameforge::set.plane_path);
}

// A new weapon under edit has no file yet.
void APPLICATION_wpn_new()
{
    std::memset(frameforge::set.weapn_name, 0, sizeof frameforge::set.weapn_name);
}

int WinMain()
{
    mnw_program = MNW_FRAMEFORGE;
    MACIBM_init();
    while (!gdone) MACIBM_event_proc();
    MACIBM_finishup();
    return 0;
}
