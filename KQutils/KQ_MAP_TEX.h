// Land use of the loaded region as the flight model asks for it.
#ifndef KQ_MAP_TEX_H
#define KQ_MAP_TEX_H

#include <cstdint>

// True for the land-use codes of water: inland water (14) and sea (15).
bool landuse_is_water(int32_t code);

// True when any corner node of cell (i, j) of the loaded region's land-use
// grid, that is (i, j), (i, j + 1), (i + 1, j + 1) or (i + 1, j), holds inland
// water (14) or sea (15). A cell outside the region's grid is dry.
bool poly_is_wet(int i, int j);

// Node normals, cell textures and the land-use border layers of the loaded
// region, once its grids are read (the terrain drawing supplies it; a
// do-nothing default until then).
void prep_border_texes();

#endif
