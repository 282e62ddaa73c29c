// What the aircraft's geometry and its drawing share: the builds of each
// slot's geometry, the units of the paint and the angles, and the reading
// of the parts' elements.
#ifndef KQ_DRPLANE_PARTS_H
#define KQ_DRPLANE_PARTS_H

#include "KQ_DRPLANE.h"

namespace drplane {

// Builds of each slot's geometry so far (what was drawn from the last may be kept).
extern unsigned geometry_builds[DRP_PLN_DIM];

constexpr float k_d2r = 0.0174532925f;
constexpr float k_pix = 1.0f / 1024.0f;

// The number of elements of the part, within the file's bound.
int part_els(int p, int part);
// The base of element el of the part, along axis 'X', 'Y' or 'Z'.
float base(int p, int part, float el, char axis);

}  // namespace drplane

#endif
