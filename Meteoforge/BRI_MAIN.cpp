// Meteoforge: the program's main routine.
#include "Kq_MNW.h"

int WinMain()
{
    mnw_program = MNW_METEOFORGE;
    MACIBM_init();
    while (!gdone) MACIBM_event_proc();
    MACIBM_finishup();
    return 0;
}
