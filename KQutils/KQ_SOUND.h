// Sound buffers and speech.
#ifndef KQ_SOUND_H
#define KQ_SOUND_H

// Releases the speech voice and the sound device.
void dispose_sound();

// Loads the 22050 Hz PCM WAV file `name` into sound buffer `index` (0..94);
// buffers below 45 prefer the user's aircraft's own sound.
void fill_buffer(int index, const char* name);
// play 0: stops every sound buffer; 1: starts the engine, rumble, wind and
// (when it rains) rain loops of the user's aircraft.
void play_engine_wind_rain(int play);

// Starts sound buffer en (0..94) once (loop 0) or looping, at the given
// frequency and volume ratios (0..1). Silent until the sound device is
// built; the tests may supply their own.
void play_buffer(int en, int loop, float frq_rat, float vol_rat);

#endif
