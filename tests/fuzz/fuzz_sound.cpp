// Fuzzing harness of the WAV reader: the input is a sound of the user's
// aircraft's own (engine 1's, in the "sounds" folder beside the design, as
// a downloaded aircraft brings it), loaded into its sound buffer on the
// sound device and played, its pitch and loudness set and stopped. A sound
// that fails a check is left out with one line in "Error.out" and its
// buffer stays silent; the flight goes on.
//
// Each input is either loaded (the buffer holds the data chunk's whole
// frames, its duration the data's whole seconds) or refused with its line.
#include <cmath>
#include <cstdio>
#include <string>

#include "KQ_SOUND.h"
#include "KQ_TYPES_sim.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    fuzzkit::trim_log();
    static std::string path;
    if (path.empty()) {
        // the aircraft whose own sounds these are; sounds need their device
        const std::string folder = fuzzkit::here() + "plane/";
        std::snprintf(set.plane_path[0], SET_PATH_LEN, "%sFuzz.acf", folder.c_str());
        std::snprintf(set.plane_name[0], SET_PATH_LEN, "%s", "Fuzz.acf");
        path = folder + "sounds/Fuzz engn1.wav";
        mnw.sound_avail = init_sound();
        mnw.sound_on = 1;
        fuzzkit::check(mnw.sound_avail == 1, "no sound device (run with ALSOFT_DRIVERS=null)");
    }
    if (!fuzzkit::write(path, data, size)) return 0;
    const std::streamoff mark = fuzzkit::log_mark();
    fill_buffer(0, "engn1.wav");
    if (!buffer_inited[0]) {
        fuzzkit::check(fuzzkit::logged_since(mark), "a sound was neither loaded nor refused with its line");
        fuzzkit::check(sound_duration[0] == 0.0f, "a refused sound kept a duration");
        return 0;
    }
    fuzzkit::check(std::isfinite(sound_duration[0]) && sound_duration[0] >= 0.0f &&
                       sound_duration[0] <= float(size) / 22050.0f,
                   "a loaded sound's duration is longer than its file could hold");
    play_buffer(0, 1, 1.0f, 1.0f);
    set_frq_vol(2.0f, 0.5f, 0);
    stop_buffer(0);
    return 0;
}
