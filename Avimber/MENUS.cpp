// The menu commands of the simulator.
#include "MENUS.h"

#include <cstring>

#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

int32_t menus_apt_with_id(const char* id)
{
    int32_t found = -1;
    const int32_t last = apt_wrl_max < APT_WRL_DIM ? apt_wrl_max : APT_WRL_DIM - 1;
    for (int32_t a = 0; a <= last; ++a)
        if (strncmp(apt_id[a], id, 4) == 0) found = a;
    return found;
}

void get_basic_specs_with_apt_ID()
{
    char id[MSC_APT_ID_LEN];
    memcpy(id, msc.loc_apt_id, sizeof id);
    id[MSC_APT_ID_LEN - 1] = 0;
    const int32_t a = menus_apt_with_id(id);
    if (a >= 0) msc.loc_apt_wrl = a;

    // only an airport and runway of the loaded lists
    const int32_t apt = msc.loc_apt_wrl;
    if (apt < 0 || apt > apt_wrl_max || apt >= APT_WRL_DIM) return;
    const int32_t rwy = apt_lo_ind[apt];
    if (rwy < 0 || rwy > rwy_wrl_max) return;
    MACIBM_start_at_first_runway();
}
