// The sound device's mixing as the tests' clock: a numbered sound that plays
// silence in a loop (it adds nothing to what is heard or recorded), whose
// play position tells how far the device has mixed. A test waits for the
// device to have mixed so many samples, not for the wall clock: a loaded
// machine that starves the mixer delays the wait with it.
#ifndef QUENMARK_SOUNDKIT_H
#define QUENMARK_SOUNDKIT_H

#include <cstdint>
#include <vector>

#include "plat_sound.h"
#include "testkit.h"

namespace soundkit {

class mixer_clock {
public:
    // Plays number n of the device as the clock: twenty seconds of silence
    // at 22050 Hz in a loop. false when the device refuses it.
    bool start(plat_sound_device* dev, int n)
    {
        dev_ = dev;
        n_ = n;
        const std::vector<int16_t> silence(size_t(k_loop), 0);
        if (!plat_sound_fill(dev, n, silence.data(), int(silence.size() * 2), 1, 16, PLAT_SOUND_RATE)) return false;
        if (!plat_sound_play(dev, n, 1)) return false;
        last_ = plat_sound_position(dev, n);
        mixed_ = 0;
        return last_ >= 0;
    }

    // Samples mixed since start(), at 22050 a second (the loop's wraps
    // counted; read often enough that it wraps at most once between reads).
    int64_t mixed()
    {
        const int pos = plat_sound_position(dev_, n_);
        if (pos < 0) return mixed_;
        mixed_ += (int64_t(pos) - last_ + k_loop) % k_loop;
        last_ = pos;
        return mixed_;
    }

    // Waits until the device has mixed `seconds` more (bounded generously);
    // false when it never did.
    bool wait(double seconds)
    {
        const int64_t until = mixed() + int64_t(seconds * PLAT_SOUND_RATE);
        return testkit::wait_until([&] { return mixed() >= until; });
    }

private:
    static constexpr int k_loop = 20 * PLAT_SOUND_RATE;
    plat_sound_device* dev_ = nullptr;
    int n_ = 0;
    int last_ = 0;
    int64_t mixed_ = 0;
};

}  // namespace soundkit

#endif
