// Terraforge: the program's main routine, its state record and the tables of
// the edited square.
#include "WRL_MAIN.h"

#include "KQ_BITMAP.h"
#include "Kq_MNW.h"

namespace terraforge {
wrl_set_struct set;
float   planelat[WRL_I_DIM][WRL_J_DIM];
float   planelon[WRL_I_DIM][WRL_J_DIM];
int32_t i_in[WRL_I_DIM][WRL_J_DIM];
int32_t j_in[WRL_I_DIM][WRL_J_DIM];
int32_t tex_polys[WRL_I_DIM][WRL_J_DIM];
}  // namespace terraforge

int WinMain()
{
    mnw_program = MNW_TERRAFORGE;
    OGL_texbmp_sizes(terraforge::set.dx_use, terraforge::set.dy_use, terraforge::set.dx_tot, terraforge::set.dy_tot,
                     WRL_SET_TEXTURES);
    MACIBM_init();
    while (!gdone) MACIBM_event_proc();
    MACIBM_finishup();
    return 0;
}
