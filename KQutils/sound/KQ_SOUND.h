// Sound buffers, and the engine, wind and rain sounds of the user's aircraft.
//
// 95 numbered sounds of one device: 0..44 the user's aircraft's sounds
// (engines 0..7, the fixed sounds 8..44), reloaded with every load of the
// user's aircraft; 45..94 radio chatter, loaded at start-up. Every other part
// plays, stops and shapes a sound by its number only; the sound switch, the
// chatter setting, the headset and the outside views apply here.
#ifndef KQ_SOUND_H
#define KQ_SOUND_H

#include <cstdint>
#include <fstream>

#include "KQ_STR_FUN.h"
#include "plat_sound.h"
#include "plat_speech.h"

inline constexpr int SND_BUF_DIM = 95;

extern plat_sound_device* ds_obj8;        // the device; null until init_sound succeeds and after dispose_sound
extern int32_t buffer_inited[SND_BUF_DIM];   // 1 once a file is loaded into the number
extern int32_t buffer_playing[SND_BUF_DIM];  // 1 from a start until stop_buffer (a once-only sound stays 1)
extern float sound_duration[SND_BUF_DIM];    // data bytes / sample rate, whole seconds
extern std::ifstream inf_snd;                // the stream WAV files are read through

// State of maintain_sounds between steps: the random flutter of the reverser
// roar (ratios walking around 1, their rates, the time of the next draw) and
// the eye's distance from the aircraft at the last step, m.
extern float rev_frq_rat, rev_frq_rat_del, rev_vol_rat, rev_vol_rat_del, mod_time;
extern float o_dis;

// Clears the buffer states and opens the device with its progress texts; 1
// when the device is ready, 0 when there is none. The caller keeps the
// answer in mnw.sound_avail.
int init_sound();
// Releases the speech voice and the sound device.
void dispose_sound();

// ---------------------------------------------------------------- speech
// The speech voice (null without one) and the text it was last handed, in
// UTF-8 (each Latin-1 character takes one or two bytes).
extern plat_speech_voice* cpTTSVoice;
extern char wide_str[2 * str_dim];

// Opens the speech voice on the sound device with its progress text; 1 when
// speech is ready, 0 otherwise (not reported: the simulator runs without
// speech). The caller keeps the answer in mnw.voice_avail.
int32_t initspeechsynth();
// Shows the Latin-1 text on screen (mnw.verbal_string, until 6 s + 0.125 s
// per character past now) and, while the voice exists and is switched on,
// speaks it in place of whatever is being spoken; returns at once. A text of
// 500 characters or more is the fatal too-long alert.
void speakstring(const char* text);
// Shows the text on screen as speakstring does, without speaking it.
void showstring(const char* text);

// Loads the 22050 Hz PCM WAV file `name` into sound buffer `index` (0..94);
// buffers below 45 prefer the user's aircraft's own sound. Every failure is
// a serious-problem alert naming the file.
void fill_buffer(int index, const char* name);
// Starts sound buffer en (0..94) once (loop 0) or looping, at the given
// frequency and volume ratios.
void play_buffer(int en, int loop, float frq_rat, float vol_rat);
// Stops buffer en if play_buffer started it; it resumes where it stopped.
void stop_buffer(int en);
// Pitch ratio (1: as recorded) and loudness (0 silent, about 1 full) of a
// playing buffer.
void set_frq_vol(float frq_rat, float vol_rat, int en);
// Watchers of the three buffer commands, none in the programs: each one that
// is set is handed the command's arguments as the command is called, before
// anything else (with or without a device, whatever the switches), and the
// command then does its work. play_buffer's own setting of frequency and
// volume is not a call of set_frq_vol.
struct snd_watch_struct {
    void (*play)(int en, int loop, float frq_rat, float vol_rat);
    void (*stop)(int en);
    void (*frq_vol)(float frq_rat, float vol_rat, int en);
};
extern snd_watch_struct snd_watch;
// The serious-problem alert for a number outside 0..94.
void checkrange(int en);
// Scans inf_snd forward for the four-byte tag; 1 when found (the stream is
// then just after it), else 0.
int find4(char a, char b, char c, char d);

// play 0: stops every sound buffer; 1: starts the engine, rumble, wind and
// (when it rains above freezing) rain loops of the user's aircraft.
void play_engine_wind_rain(int play);
// Pitch and loudness of the engines, the reverser and afterburner roar, the
// rumble, the wind and the rain from the user's aircraft and the eye; once
// per simulation step.
void maintain_sounds();
// A frame at rest: the device stops mixing while nothing sounds (no number
// and no speech), until a sound or the voice starts again.
void rest_sound();

#endif
