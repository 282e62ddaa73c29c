#include "KQ_DRPLANE.h"

// The geometry comes with the scene renderer; nothing is built until then.
void load_plane_geo(int load_textures, int outline_template, int touch_up_template, int p)
{
    (void)load_textures;
    (void)outline_template;
    (void)touch_up_template;
    (void)p;
}
