// The sound device over OpenAL: one context on the default output, one
// source per sound number, non-positional (relative to the listener, no
// distance roll-off), each playing one static buffer.
#include "plat_sound.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <mutex>

#include "plat_speech.h"

// Loads PCM samples into numbered OpenAL sources and starts, pauses and tunes them.
// plat_sound_open sets up the single static device; a fill then gives a number its buffer, and
// play, stop and position refuse a number without one. Gain and pitch belong to the source, so
// they can be set before a fill and outlast it. Rest and wake pause and resume the whole device
// under one mutex, because the speech worker wakes it from its own thread.
struct plat_sound_device {
    ALCdevice* device;
    ALCcontext* context;
    ALuint source[PLAT_SOUND_DIM];
    ALuint buffer[PLAT_SOUND_DIM];  // 0: the number holds no sound yet
    // the device's own pause, where the library offers it: a paused device
    // mixes nothing (no silence either) until a number starts
    LPALCDEVICEPAUSESOFT  pause;
    LPALCDEVICERESUMESOFT resume;
    bool paused;
};

namespace {

plat_sound_device g_dev;   // the one device of the process
bool g_dev_open = false;
std::mutex g_pause_m;      // the device's pause and resume (the voice's worker wakes it too)

// Resumes a paused device; under g_pause_m.
void wake_locked(plat_sound_device* dev)
{
    // Only plat_sound_rest sets the flag, and only with a non-null pause; open keeps both pointers
    // or neither, so resume is non-null below.
    if (!dev->paused) return;
    dev->resume(dev->device);
    dev->paused = false;
}

bool in_range(const plat_sound_device* dev, int n) { return dev && n >= 0 && n < PLAT_SOUND_DIM; }

// Clears the library's error flag before a call whose result is checked.
void al_clear() { (void)alGetError(); }
// alGetError returns the first error recorded and resets it, so one check covers the calls made
// since al_clear.
bool al_ok() { return alGetError() == AL_NO_ERROR; }

// Returns 0 for a form without a match, such as 24-bit samples, which plat_sound_fill then
// refuses.
ALenum al_format(int channels, int bits)
{
    if (channels == 1 && bits == 8) return AL_FORMAT_MONO8;
    if (channels == 1 && bits == 16) return AL_FORMAT_MONO16;
    if (channels == 2 && bits == 8) return AL_FORMAT_STEREO8;
    if (channels == 2 && bits == 16) return AL_FORMAT_STEREO16;
    return 0;
}

}  // namespace

plat_sound_device* plat_sound_open()
{
    // A repeated open hands out the same device without counting, so a single close ends it for
    // every holder.
    if (g_dev_open) return &g_dev;
    plat_sound_device& d = g_dev;
    d = plat_sound_device{};
    d.device = alcOpenDevice(nullptr);
    if (!d.device) return nullptr;
    d.context = alcCreateContext(d.device, nullptr);
    // The al* calls below act on the current context, so it has to be set before the sources are
    // made.
    if (!d.context || !alcMakeContextCurrent(d.context)) {
        if (d.context) alcDestroyContext(d.context);
        alcCloseDevice(d.device);
        d = plat_sound_device{};
        return nullptr;
    }
    al_clear();
    alGenSources(PLAT_SOUND_DIM, d.source);
    if (!al_ok()) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(d.context);
        alcCloseDevice(d.device);
        d = plat_sound_device{};
        return nullptr;
    }
    for (int n = 0; n < PLAT_SOUND_DIM; ++n) {
        alSourcei(d.source[n], AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(d.source[n], AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(d.source[n], AL_ROLLOFF_FACTOR, 0.0f);
    }
    if (alcIsExtensionPresent(d.device, "ALC_SOFT_pause_device")) {
        d.pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(d.device, "alcDevicePauseSOFT"));
        d.resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(d.device, "alcDeviceResumeSOFT"));
        // Half a pair is dropped: a device paused with no way to resume would stay silent.
        if (!d.pause || !d.resume) d.pause = nullptr, d.resume = nullptr;
    }
    al_clear();
    g_dev_open = true;
    return &d;
}

void plat_sound_close(plat_sound_device* dev)
{
    if (!dev || !g_dev_open) return;
    // Sources let go of their buffers first, as OpenAL refuses to delete a buffer in use, and all
    // of this needs the context still current.
    for (int n = 0; n < PLAT_SOUND_DIM; ++n) {
        alSourceStop(dev->source[n]);
        alSourcei(dev->source[n], AL_BUFFER, 0);
    }
    alDeleteSources(PLAT_SOUND_DIM, dev->source);
    for (int n = 0; n < PLAT_SOUND_DIM; ++n)
        if (dev->buffer[n]) alDeleteBuffers(1, &dev->buffer[n]);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(dev->context);
    alcCloseDevice(dev->device);
    *dev = plat_sound_device{};
    g_dev_open = false;
}

int plat_sound_fill(plat_sound_device* dev, int n, const void* data, int bytes, int channels, int bits, int rate)
{
    if (!in_range(dev, n) || !data || rate <= 0) return 0;
    const ALenum format = al_format(channels, bits);
    const int frame = channels * bits / 8;
    // The format test comes first: with 0 channels the frame size is 0 and the remainder would
    // divide by zero. For 16-bit stereo a frame is 4 bytes, so 4410 bytes are refused (2 left
    // over).
    if (!format || bytes <= 0 || bytes % frame != 0) return 0;
    const ALuint src = dev->source[n];
    al_clear();
    // a buffer still attached to its source cannot be released
    alSourceStop(src);
    alSourcei(src, AL_BUFFER, 0);
    if (dev->buffer[n]) {
        alDeleteBuffers(1, &dev->buffer[n]);
        dev->buffer[n] = 0;
    }
    if (!al_ok()) return 0;
    ALuint buf = 0;
    alGenBuffers(1, &buf);
    if (!al_ok()) return 0;
    // OpenAL copies the samples here, so the caller's memory is not needed after the return.
    alBufferData(buf, format, data, bytes, rate);
    if (!al_ok()) {
        alDeleteBuffers(1, &buf);
        al_clear();
        return 0;
    }
    alSourcei(src, AL_BUFFER, ALint(buf));
    if (!al_ok()) {
        alDeleteBuffers(1, &buf);
        al_clear();
        return 0;
    }
    // Recorded only once attached, so a non-zero entry means a playable number. A failure after
    // the release above leaves the number empty, its old sound gone.
    dev->buffer[n] = buf;
    return 1;
}

int plat_sound_play(plat_sound_device* dev, int n, int loop)
{
    if (!in_range(dev, n) || !dev->buffer[n]) return 0;
    const ALuint src = dev->source[n];
    plat_sound_wake(dev);
    al_clear();
    // Set before the state is looked at, so a number already playing takes the new flag too.
    alSourcei(src, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    ALint state = 0;
    alGetSourcei(src, AL_SOURCE_STATE, &state);
    // playing it again would start it from the beginning
    if (state != AL_PLAYING) alSourcePlay(src);
    return al_ok() ? 1 : 0;
}

void plat_sound_wake(plat_sound_device* dev)
{
    if (!dev || !g_dev_open) return;
    std::lock_guard<std::mutex> lock(g_pause_m);
    wake_locked(dev);
}

void plat_sound_rest(plat_sound_device* dev, plat_speech_voice* voice)
{
    if (!dev || !g_dev_open || !dev->pause) return;
    // Held from the checks through the pause, so a wake from the speech worker comes either before
    // them or after the pause, which it then undoes. plat_speech_sounding takes the voice's mutex
    // inside this one; code holding the voice's mutex must therefore not call plat_sound_wake.
    std::lock_guard<std::mutex> lock(g_pause_m);
    if (dev->paused || (voice && plat_speech_sounding(voice))) return;
    for (int n = 0; n < PLAT_SOUND_DIM; ++n) {
        if (!dev->buffer[n]) continue;
        ALint state = 0;
        alGetSourcei(dev->source[n], AL_SOURCE_STATE, &state);
        // A number paused by plat_sound_stop is not AL_PLAYING and does not keep the device awake.
        if (state == AL_PLAYING) return;
    }
    dev->pause(dev->device);
    dev->paused = true;
}

int plat_sound_stop(plat_sound_device* dev, int n)
{
    if (!in_range(dev, n) || !dev->buffer[n]) return 0;
    al_clear();
    ALint state = 0;
    alGetSourcei(dev->source[n], AL_SOURCE_STATE, &state);
    // Pausing keeps the offset for the next play; alSourceStop would send it back to the start.
    if (state == AL_PLAYING) alSourcePause(dev->source[n]);
    return al_ok() ? 1 : 0;
}

int plat_sound_set_volume(plat_sound_device* dev, int n, int mB)
{
    if (!in_range(dev, n) || mB > 0) return 0;
    al_clear();
    // 0 gives gain 1, -2000 gives 0.1; positive values were refused above, so the gain never
    // exceeds 1.
    alSourcef(dev->source[n], AL_GAIN, float(std::pow(10.0, double(mB) / 2000.0)));
    return al_ok() ? 1 : 0;
}

int plat_sound_set_frequency(plat_sound_device* dev, int n, int hz)
{
    if (!in_range(dev, n) || hz <= 0) return 0;
    al_clear();
    // 11025 gives pitch 0.5, 44100 gives 2; OpenAL multiplies the buffer's own rate by it.
    alSourcef(dev->source[n], AL_PITCH, float(hz) / float(PLAT_SOUND_RATE));
    return al_ok() ? 1 : 0;
}

float plat_sound_gain(plat_sound_device* dev, int n)
{
    if (!in_range(dev, n)) return 0.0f;
    ALfloat g = 0.0f;
    alGetSourcef(dev->source[n], AL_GAIN, &g);
    return g;
}

float plat_sound_pitch(plat_sound_device* dev, int n)
{
    if (!in_range(dev, n)) return 0.0f;
    ALfloat p = 0.0f;
    alGetSourcef(dev->source[n], AL_PITCH, &p);
    return p;
}

int plat_sound_playing(plat_sound_device* dev, int n)
{
    if (!in_range(dev, n)) return 0;
    ALint state = 0;
    alGetSourcei(dev->source[n], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING ? 1 : 0;
}

int plat_sound_position(plat_sound_device* dev, int n)
{
    if (!in_range(dev, n) || !dev->buffer[n]) return -1;
    ALint pos = 0;
    alGetSourcei(dev->source[n], AL_SAMPLE_OFFSET, &pos);
    return pos;
}
