// The simulator as a program flying the trainer start for 500 frames of
// 0.02 s with its sound recorded by the sound library's wave writer: a
// normal end, the idling engine's loop in the recording from its start to
// the end, and no alert from
// the flight step in "Error.out" (only the first-run notice).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runkit.h"
#include "testkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

namespace {

// The samples of a mono 16-bit wave file, as -1..1; the data chunk runs to
// the end of the file when its size was never written.
std::vector<float> wave_samples(const std::string& path, uint32_t* rate)
{
    const std::string b = get_file(path);
    std::vector<float> out;
    auto u32 = [&](size_t at) {
        return uint32_t((unsigned char)b[at]) | uint32_t((unsigned char)b[at + 1]) << 8 |
               uint32_t((unsigned char)b[at + 2]) << 16 | uint32_t((unsigned char)b[at + 3]) << 24;
    };
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return out;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        uint32_t len = u32(at + 4);
        at += 8;
        if (id == "fmt " && at + 8 <= b.size()) *rate = u32(at + 4);
        if (id == "data") {
            if (len == 0 || len > b.size() - at) len = uint32_t(b.size() - at);
            for (size_t k = at; k + 1 < at + len; k += 2)
                out.push_back(float(int16_t(uint16_t((unsigned char)b[k]) | uint16_t((unsigned char)b[k + 1]) << 8)) /
                              32768.0f);
            return out;
        }
        if (len > b.size() - at) break;
        at += len + (len & 1);
    }
    return out;
}

}  // namespace

TEST(FlightRun, TrainerIdlesFiveHundredFramesWithItsEngineHeard)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = here("flight run");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string prefs = trainer_start::write(dir + "/prefs");
    ASSERT_FALSE(prefs.empty());
    const std::string wav = dir + "/recorded.wav", conf = dir + "/alsoft.conf";
    const std::string c =
        "[general]\nfrequency = 22050\nchannels = mono\nsample-type = int16\n[wave]\nfile = " + wav + "\n";
    write_file(conf, std::vector<unsigned char>(c.begin(), c.end()));
    const std::string script = "500 quit\n";
    write_file(dir + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));

    const run_result r = run(program("Avimber"), dir,
                             {{"QUENMARK_SCRIPT", dir + "/script.txt"},
                              {"QUENMARK_FIXED_STEP", "0.02"},
                              {"QUENMARK_PREFS", prefs},
                              {"ALSOFT_DRIVERS", "wave"},
                              {"ALSOFT_CONF", conf}},
                             300);
    ASSERT_FALSE(r.killed) << r.err;
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.err;

    // the first-run notice and nothing else
    const std::string alerts = alerts_in(get_file(dir + "/Error.out"));
    EXPECT_EQ(alerts,
              "\nThe End-User Liscence Agreement is located in the 'Instructions' folder. ('EULA.html')\n"
              "The End-User Liscence Agreement states what Avimber may be used for, and the liability of Corvane "
              "Research.\n"
              "It also has some useful information for people using Avimber for actual aircraft design work.\n");

    // the engine loop sounds from when it starts to the end of the run. It
    // starts after the loading, whose share of the recording grows with the
    // machine's load; before it only a faint sound plays (about a
    // thousandth of full scale), the idling engine some fifty times that.
    uint32_t rate = 0;
    const std::vector<float> x = wave_samples(wav, &rate);
    ASSERT_EQ(rate, 22050u);
    ASSERT_GT(x.size(), size_t(rate)) << "at least a second recorded";
    const size_t win = 2048;
    std::vector<double> rms;
    for (size_t w = 0; w + win <= x.size(); w += win) {
        double sum = 0.0;
        for (size_t k = w; k < w + win; ++k) sum += double(x[k]) * x[k];
        rms.push_back(std::sqrt(sum / double(win)));
    }
    size_t onset = 0;
    while (onset < rms.size() && rms[onset] <= 1e-2) ++onset;
    ASSERT_LT(onset, rms.size()) << "the engine is heard";
    const size_t windows = rms.size() - onset;
    // two seconds and more of the flight's 500 frames
    EXPECT_GE(windows * win, size_t(2 * rate)) << "the engine is heard only in the last " << windows << " windows";
    // a window in fifty may fall quiet (a loaded two-core machine once left
    // two in a run); an engine that stops or is never heard leaves many
    int loud = 0;
    for (size_t w = onset; w < rms.size(); ++w) loud += rms[w] > 1e-3;
    const int may_miss = std::max(1, int(windows) / 50);
    EXPECT_GE(loud, int(windows) - may_miss) << loud << " of " << windows << " windows from the engine's start sound";
}
