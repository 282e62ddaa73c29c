/*
 * Chooses by engine type which rated power or thrust of the user's aircraft the shared fuel-burn
 * function turns into a flow.
 */
#include "P_UPDATE_engine.h"

#include "FUNCT.h"
#include "KQ_TYPES_acft.h"

float ret_ff_max(int en)
{
    if (en < 0 || en >= 8) return 0.001f;
    const acft_struct& a = pln[0];
    switch (a.en_type[en]) {
    case 0:
    case 1:
    case 2: return fuelburn_kgpersec(a.pmax, en);
    case 4:
    case 5: return fuelburn_kgpersec(a.burnerinc > 1.0f ? a.tmax * 3.0f : a.tmax, en);
    case 6:
    case 7: return fuelburn_kgpersec(a.fmax_opt, en);
    default: return 0.001f;
    }
}
