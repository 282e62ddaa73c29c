// The speech voice over espeak-ng and OpenAL. The synthesiser runs in its
// synchronous mode on a worker thread; each block of samples it delivers is
// queued as a buffer on a streaming source. The worker has an OpenAL context
// of its own on the sound device (set for its thread only), so its calls and
// their error state never mix with the numbered sounds of the main thread.
// A purge raises a generation number: the synthesiser's callback sees it and
// aborts, and the worker empties the source before it takes the next text.
#include "plat_speech.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using set_thread_context_fn = ALCboolean (*)(ALCcontext*);

constexpr int spk_block_ms = 100;   // samples per callback block, ms
constexpr int spk_max_queued = 20;  // blocks queued ahead of the playback (about 2 s)

}  // namespace

struct plat_speech_voice {
    plat_sound_device* dev = nullptr;  // woken before each block is played
    ALCcontext* context = nullptr;
    set_thread_context_fn set_thread_context = nullptr;
    int rate = 0;  // the synthesiser's sample rate, Hz
    pid_t owner = 0;  // the process that opened it (a forked child has no worker)

    std::thread worker;
    std::mutex m;
    std::condition_variable cv;
    // under m
    bool ready = false, source_ok = false;  // the worker's start-up answer
    bool quit = false;
    bool has_text = false;
    bool synthesising = false;  // the worker has a text in the synthesiser
    bool purge_asked = false;
    std::string text;       // the text waiting for the worker
    std::string last_text;  // the last text passed to the synthesiser
    plat_speech_counts counts{};

    std::atomic<uint64_t> generation{0};  // raised by every purge
    std::atomic<bool> stopping{false};

    // the worker's own
    ALuint source = 0;
    std::vector<ALuint> free_bufs;
    int queued = 0;
    uint64_t speaking_gen = 0;
};

namespace {

plat_speech_voice* g_voice = nullptr;  // the voice the synthesiser's callback feeds

bool spk_aborted(const plat_speech_voice* v)
{
    return v->stopping.load() || v->generation.load() != v->speaking_gen;
}

// Takes back the buffers the source has played.
void spk_reclaim(plat_speech_voice* v)
{
    ALint done = 0;
    alGetSourcei(v->source, AL_BUFFERS_PROCESSED, &done);
    while (done-- > 0 && v->queued > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(v->source, 1, &b);
        v->free_bufs.push_back(b);
        --v->queued;
    }
}

// Stops the source and takes back every queued buffer; true when something
// was still queued.
bool spk_empty_stream(plat_speech_voice* v)
{
    spk_reclaim(v);
    const bool had = v->queued > 0;
    alSourceStop(v->source);
    spk_reclaim(v);
    // whatever the stop left attached goes too
    alSourcei(v->source, AL_BUFFER, 0);
    return had;
}

// Queues one block of 16-bit mono samples, waiting while the queue is full;
// false when the text was purged (or the voice closes) meanwhile.
bool spk_queue(plat_speech_voice* v, const short* samples, int count)
{
    spk_reclaim(v);
    while (v->queued >= spk_max_queued) {
        if (spk_aborted(v)) return false;
        {
            std::unique_lock<std::mutex> lock(v->m);
            v->cv.wait_for(lock, std::chrono::milliseconds(10));
        }
        spk_reclaim(v);
    }
    if (spk_aborted(v)) return false;
    ALuint b = 0;
    if (!v->free_bufs.empty()) {
        b = v->free_bufs.back();
        v->free_bufs.pop_back();
    } else {
        alGenBuffers(1, &b);
        if (!b) return true;  // no buffer: this block is lost, the text goes on
    }
    alBufferData(b, AL_FORMAT_MONO16, samples, ALsizei(count * int(sizeof(short))), v->rate);
    alSourceQueueBuffers(v->source, 1, &b);
    ++v->queued;
    {
        std::lock_guard<std::mutex> lock(v->m);
        v->counts.frames += count;
    }
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
        plat_sound_wake(v->dev);  // a device at rest mixes again
        alSourcePlay(v->source);
    }
    return true;
}

// The synthesiser's sample callback: 0 goes on, 1 aborts the synthesis.
int spk_callback(short* samples, int count, espeak_EVENT*)
{
    plat_speech_voice* v = g_voice;
    if (!v) return 1;
    if (spk_aborted(v)) return 1;
    if (!samples || count <= 0) return 0;
    return spk_queue(v, samples, count) ? 0 : 1;
}

void spk_worker(plat_speech_voice* v)
{
    bool ok = v->set_thread_context(v->context) == ALC_TRUE;
    if (ok) {
        alGetError();
        alGenSources(1, &v->source);
        ok = alGetError() == AL_NO_ERROR && v->source != 0;
    }
    if (ok) {
        alSourcei(v->source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v->source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(v->source, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcef(v->source, AL_GAIN, 1.0f);
    }
    {
        std::lock_guard<std::mutex> lock(v->m);
        v->ready = true;
        v->source_ok = ok;
    }
    v->cv.notify_all();

    while (ok) {
        std::string text;
        bool purge = false;
        {
            std::unique_lock<std::mutex> lock(v->m);
            v->cv.wait(lock, [v] { return v->quit || v->has_text || v->purge_asked; });
            if (v->quit) break;
            purge = v->purge_asked;
            v->purge_asked = false;
        }
        if (purge && spk_empty_stream(v)) {
            std::lock_guard<std::mutex> lock(v->m);
            ++v->counts.cancelled;
        }
        {
            std::lock_guard<std::mutex> lock(v->m);
            if (!v->has_text) continue;
            text.swap(v->text);
            v->has_text = false;
            v->last_text = text;
            v->speaking_gen = v->generation.load();
            v->synthesising = true;
            ++v->counts.started;
        }
        // the text goes to the synthesiser as data, with its terminator
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
        const bool cut = spk_aborted(v);
        if (cut) spk_empty_stream(v);
        std::lock_guard<std::mutex> lock(v->m);
        v->synthesising = false;
        if (cut) ++v->counts.cancelled;
        else ++v->counts.finished;
    }

    if (v->source) {
        alSourceStop(v->source);
        alSourcei(v->source, AL_BUFFER, 0);
        spk_reclaim(v);
        alDeleteSources(1, &v->source);
        v->source = 0;
    }
    if (!v->free_bufs.empty()) alDeleteBuffers(ALsizei(v->free_bufs.size()), v->free_bufs.data());
    v->free_bufs.clear();
    v->set_thread_context(nullptr);
}

// Starts the synthesiser once per process (it cannot be started again after
// it ends, so it stays loaded until the process ends): data from its
// standard place (or ESPEAK_DATA_PATH), the default voice, normal volume and
// rate, read back as a check. Its sample rate, or 0 when it cannot work.
int spk_engine_start()
{
    static int rate = -1;
    if (rate >= 0) return rate;
    rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, spk_block_ms, nullptr, espeakINITIALIZE_DONT_EXIT);
    bool ok = rate > 0 && espeak_SetVoiceByName(ESPEAKNG_DEFAULT_VOICE) == EE_OK &&
              espeak_SetParameter(espeakVOLUME, 100, 0) == EE_OK &&
              espeak_SetParameter(espeakRATE, espeakRATE_NORMAL, 0) == EE_OK;
    ok = ok && espeak_GetParameter(espeakVOLUME, 1) == 100 && espeak_GetParameter(espeakRATE, 1) == espeakRATE_NORMAL &&
         espeak_GetCurrentVoice() != nullptr;
    if (!ok) rate = 0;
    return rate;
}

}  // namespace

plat_speech_voice* plat_speech_open(plat_sound_device* dev)
{
    if (!dev || g_voice) return nullptr;
    ALCcontext* current = alcGetCurrentContext();
    ALCdevice* device = current ? alcGetContextsDevice(current) : nullptr;
    if (!device || !alcIsExtensionPresent(device, "ALC_EXT_thread_local_context")) return nullptr;
    const auto set_thread_context =
        reinterpret_cast<set_thread_context_fn>(alcGetProcAddress(device, "alcSetThreadContext"));
    if (!set_thread_context) return nullptr;

    const int rate = spk_engine_start();
    if (rate <= 0) return nullptr;

    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) return nullptr;
    plat_speech_voice* v = new plat_speech_voice;
    v->dev = dev;
    v->context = context;
    v->set_thread_context = set_thread_context;
    v->rate = rate;
    v->owner = getpid();
    g_voice = v;
    espeak_SetSynthCallback(spk_callback);
    v->worker = std::thread(spk_worker, v);
    bool source_ok = false;
    {
        std::unique_lock<std::mutex> lock(v->m);
        v->cv.wait(lock, [v] { return v->ready; });
        source_ok = v->source_ok;
    }
    if (!source_ok) {
        plat_speech_close(v);
        return nullptr;
    }
    return v;
}

void plat_speech_close(plat_speech_voice* v)
{
    if (!v || v != g_voice) return;
    if (getpid() != v->owner) {
        // a forked copy of the process: the worker and the device belong to
        // the parent; this copy only lets go of them
        g_voice = nullptr;
        return;
    }
    v->stopping = true;
    {
        std::lock_guard<std::mutex> lock(v->m);
        v->quit = true;
    }
    v->cv.notify_all();
    if (v->worker.joinable()) v->worker.join();
    alcDestroyContext(v->context);
    g_voice = nullptr;
    delete v;
}

int plat_speech_sounding(plat_speech_voice* v)
{
    if (!v || getpid() != v->owner) return 0;
    {
        std::lock_guard<std::mutex> lock(v->m);
        if (v->has_text || v->synthesising) return 1;
    }
    // its source, in its own context, for this thread only meanwhile
    if (!v->source || v->set_thread_context(v->context) != ALC_TRUE) return 1;
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    v->set_thread_context(nullptr);
    return state == AL_PLAYING ? 1 : 0;
}

int plat_speech_purge(plat_speech_voice* v)
{
    if (!v) return 0;
    {
        std::lock_guard<std::mutex> lock(v->m);
        ++v->generation;
        v->has_text = false;
        v->text.clear();
        v->purge_asked = true;
    }
    v->cv.notify_all();
    return 1;
}

int plat_speech_speak(plat_speech_voice* v, const char* utf8)
{
    if (!v || !utf8) return 0;
    {
        std::lock_guard<std::mutex> lock(v->m);
        v->text = utf8;
        v->has_text = true;
        ++v->counts.handed;
    }
    v->cv.notify_all();
    return 1;
}

void plat_speech_get_counts(plat_speech_voice* v, plat_speech_counts* out)
{
    *out = plat_speech_counts{};
    if (!v) return;
    std::lock_guard<std::mutex> lock(v->m);
    *out = v->counts;
}

void plat_speech_last_text(plat_speech_voice* v, char* out, int size)
{
    if (size <= 0) return;
    out[0] = 0;
    if (!v) return;
    std::lock_guard<std::mutex> lock(v->m);
    const size_t n = v->last_text.size() < size_t(size - 1) ? v->last_text.size() : size_t(size - 1);
    std::memcpy(out, v->last_text.data(), n);
    out[n] = 0;
}
