// The scene record, the replay ring and the weather field: global, far too
// large for any stack, alive for the whole run.
#include "KQ_TYPES_scene.h"

scenerystruct scn;
pathstruct pat;
specstruct spe;
float wxr[WXR_I_DIM][WXR_J_DIM];

float h_fullvis_top[2], h_zerovis_top[2], h_zerovis_bot[2], h_fullvis_bot[2];
float view_over_cld[2];
