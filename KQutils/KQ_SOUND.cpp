#include "KQ_SOUND.h"

// The sound device comes with the sound work; nothing is held or played
// until then.
void dispose_sound() {}

void fill_buffer(int index, const char* name)
{
    (void)index;
    (void)name;
}

void play_engine_wind_rain(int play) { (void)play; }

__attribute__((weak)) void play_buffer(int en, int loop, float frq_rat, float vol_rat)
{
    (void)en, (void)loop, (void)frq_rat, (void)vol_rat;
}
