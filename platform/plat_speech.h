// The speech voice: a text-to-speech synthesiser with the default voice at
// normal volume and rate, synthesising on a worker thread of its own into
// samples that one streaming source of the sound device plays (a source of
// its own, not one of the numbered sounds). Texts are UTF-8 and are passed to
// the synthesiser as data. Nothing outside this layer calls the synthesiser.
#ifndef QUENMARK_PLAT_SPEECH_H
#define QUENMARK_PLAT_SPEECH_H

#include <cstdint>

#include "plat_sound.h"

// The voice, opaque; one per process.
struct plat_speech_voice;

// Opens the synthesiser (default voice, normal volume and rate, read back as
// a check), a streaming source on the sound device dev and the worker
// thread. Null when any of it fails (no synthesiser data, no device, no
// source): speech then stays absent. Nothing is reported.
plat_speech_voice* plat_speech_open(plat_sound_device* dev);
// Stops the voice, ends the worker and releases the source. The synthesiser
// itself stays loaded until the process ends (it cannot be started twice in
// one process); a later open uses it again. Call before the sound device is
// closed.
void plat_speech_close(plat_speech_voice* v);

// Ends the text being spoken (its synthesis and its queued samples) and
// drops one not yet begun. Returns at once; 0 when v is null.
int plat_speech_purge(plat_speech_voice* v);
// Hands a zero-terminated UTF-8 text to the worker and returns at once; a
// text handed over before the worker took it is replaced. 0 when v is null.
int plat_speech_speak(plat_speech_voice* v, const char* utf8);

// 1 while the voice has a text waiting, in synthesis or still sounding.
int plat_speech_sounding(plat_speech_voice* v);

// What the voice has done since it was opened: texts handed over, texts
// whose synthesis began, texts cut off by a purge (in synthesis or still
// sounding), texts synthesised to their end, and sample frames queued on the
// source.
struct plat_speech_counts {
    int64_t handed, started, cancelled, finished, frames;
};
void plat_speech_get_counts(plat_speech_voice* v, plat_speech_counts* out);
// The last text passed to the synthesiser, as passed (cut to size - 1
// bytes); "" when none.
void plat_speech_last_text(plat_speech_voice* v, char* out, int size);

#endif
