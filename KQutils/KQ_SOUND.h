// Sound buffers and speech.
#ifndef KQ_SOUND_H
#define KQ_SOUND_H

// Releases the speech voice and the sound device.
void dispose_sound();

#endif
