#include "KQ_SOUND.h"

// The sound device comes with the sound work; nothing is held until then.
void dispose_sound() {}
