/*
 * Tests land-use codes for water and applies the same test to the four corner nodes of a grid
 * cell.
 */
#include "KQ_MAP_TEX.h"

#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"

bool landuse_is_water(int32_t code) { return code == 14 || code == 15; }

bool poly_is_wet(int i, int j)
{
    // Planet 1 uses the second grid size, anything else the first.
    const int p = mnw.planet == 1 ? 1 : 0;
    // the cell's far corners must lie on the grid too
    if (i < 0 || j < 0 || i >= regn_imax[p] || j >= regn_jmax[p]) return false;
    return landuse_is_water(landuse[i][j]) || landuse_is_water(landuse[i][j + 1]) ||
           landuse_is_water(landuse[i + 1][j + 1]) || landuse_is_water(landuse[i + 1][j]);
}

__attribute__((weak)) void prep_border_texes() {}
