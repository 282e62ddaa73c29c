// The sound device: the default output, 95 numbered static sounds, each one
// buffer on one source, with loudness (hundredths of a decibel) and playback
// rate (Hz) control. Nothing outside this layer calls the sound library.
#ifndef QUENMARK_PLAT_SOUND_H
#define QUENMARK_PLAT_SOUND_H

inline constexpr int PLAT_SOUND_DIM  = 95;     // numbers 0..94
inline constexpr int PLAT_SOUND_RATE = 22050;  // the rate a pitch of 1 plays at

// The device and its context, opaque; one per process.
struct plat_sound_device;

// Opens the default output device with a context and one source per number.
// Null when no device can be had (sound then stays absent).
plat_sound_device* plat_sound_open();
// Releases every buffer and source, the context and the device.
void plat_sound_close(plat_sound_device* dev);

// Replaces the sound of number n by `bytes` bytes of PCM samples: 8-bit
// (unsigned) or 16-bit (signed, little-endian), 1 or 2 channels, at `rate`
// Hz. A buffer the number held before is detached from its source (which
// stops) and released first. 0 for any other form or a device failure.
int plat_sound_fill(plat_sound_device* dev, int n, const void* data, int bytes, int channels, int bits, int rate);
// Starts number n, looping when loop is non-zero. A number that sounds
// already only takes the looping flag and plays on; a stopped (paused) one
// resumes where it stopped. 0 on a device failure.
int plat_sound_play(plat_sound_device* dev, int n, int loop);
// The device at rest: when no number sounds and the voice (when given) is
// silent, it stops mixing (where the sound library can pause a device)
// until a number is started or the voice speaks again.
struct plat_speech_voice;
void plat_sound_rest(plat_sound_device* dev, plat_speech_voice* voice);
// Mixing again after a rest; safe from any thread.
void plat_sound_wake(plat_sound_device* dev);
// Stops number n and keeps its play position. 0 on a device failure.
int plat_sound_stop(plat_sound_device* dev, int n);
// Loudness in hundredths of a decibel (0 full, -5000 is -50 dB): gain
// 10^(mB / 2000). 0 when the device refuses it.
int plat_sound_set_volume(plat_sound_device* dev, int n, int mB);
// Playback rate in Hz: pitch Hz / 22050. 0 when the device refuses it.
int plat_sound_set_frequency(plat_sound_device* dev, int n, int hz);

// What the device holds for number n: its gain, its pitch, 1 while it
// plays, and its play position in sample frames (-1 when n has no sound).
float plat_sound_gain(plat_sound_device* dev, int n);
float plat_sound_pitch(plat_sound_device* dev, int n);
int   plat_sound_playing(plat_sound_device* dev, int n);
int   plat_sound_position(plat_sound_device* dev, int n);

#endif
