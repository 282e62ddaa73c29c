// The speech voice on the real synthesiser and the sound library's null
// output (its wave writer where the output is listened to): the voice
// opens, a folder without synthesiser data gives no voice and no log line,
// the on-screen time-out, the voice switch, purge-then-speak, Latin-1 text
// reaching the synthesiser as UTF-8, release at shut-down, and real samples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "KQ_SOUND.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "soundkit.h"
#include "testkit.h"

using namespace testkit;

namespace {

plat_speech_counts counts()
{
    plat_speech_counts c;
    plat_speech_get_counts(cpTTSVoice, &c);
    return c;
}

// Waits (bounded generously) until done() holds; answers done().
bool wait_for(const std::function<bool()>& done) { return testkit::wait_until(done); }

std::string last_text()
{
    char t[2 * str_dim];
    plat_speech_last_text(cpTTSVoice, t, sizeof t);
    return t;
}

// A text that takes many seconds to speak: its synthesis is still running
// (waiting for the playback) long after its first samples.
std::string long_text()
{
    std::string t;
    for (int k = 0; k < 8; ++k) t += "Cessna one seven two sierra papa, turn left heading 2 7 0. ";
    return t;
}

void open_device_and_voice()
{
    init_con_constants();
    MACIBM_open_streams();
    mnw.sound_avail = init_sound();
    mnw.voice_avail = mnw.sound_avail ? initspeechsynth() : 0;
}

class Speech : public ::testing::Test {
protected:
    void SetUp() override
    {
        open_device_and_voice();
        ASSERT_EQ(mnw.sound_avail, 1) << "no sound device (ALSOFT_DRIVERS=null expected)";
        ASSERT_EQ(mnw.voice_avail, 1) << "no speech voice (espeak-ng and its data expected)";
        ASSERT_NE(cpTTSVoice, nullptr);
        mnw.voice_on = 1;
        mnw.elapsed_time = 100.0f;
    }
    void TearDown() override
    {
        dispose_sound();
        mnw.sound_avail = 0;
    }
};

}  // namespace

TEST_F(Speech, TheTextShowsForSixSecondsAndAnEighthPerCharacter)
{
    struct row {
        std::string text;
        float until;
    };
    const std::vector<row> rows = {
        {std::string(40, 'x'), 111.0f},  // 6 + 40 / 8
        {"", 106.0f},
        {"Power", 106.625f},
        {std::string(499, 'y'), 100.0f + 6.0f + 0.125f * 499.0f},
    };
    for (const row& r : rows) {
        speakstring(r.text.c_str());
        EXPECT_STREQ(mnw.verbal_string, r.text.c_str());
        EXPECT_FLOAT_EQ(mnw.verbal_timeout, r.until) << r.text.size() << " characters";
    }
}

TEST_F(Speech, WithTheVoiceSwitchOffTheTextShowsAndNothingIsSpoken)
{
    mnw.voice_on = 0;
    speakstring("Wave Off!");
    EXPECT_STREQ(mnw.verbal_string, "Wave Off!");
    EXPECT_FLOAT_EQ(mnw.verbal_timeout, 100.0f + 6.0f + 0.125f * 9.0f);
    mnw.voice_on = 1;
    mnw.voice_avail = 0;  // no voice: the same
    speakstring("Power");
    EXPECT_STREQ(mnw.verbal_string, "Power");
    mnw.voice_avail = 1;
    const plat_speech_counts c = counts();
    EXPECT_EQ(c.handed, 0);
    EXPECT_EQ(c.started, 0);
    EXPECT_EQ(c.frames, 0);
}

TEST_F(Speech, ATextIsSpokenToItsEnd)
{
    speakstring("Call the ball.");
    ASSERT_TRUE(wait_for([] { return counts().finished == 1; }));
    const plat_speech_counts c = counts();
    EXPECT_EQ(c.handed, 1);
    EXPECT_EQ(c.started, 1);
    EXPECT_EQ(c.cancelled, 0);
    EXPECT_GT(c.frames, 22050 / 4);  // a quarter of a second of speech at least
    EXPECT_EQ(last_text(), "Call the ball.");
}

TEST_F(Speech, ATextSpokenAfterTheDeviceCameToRestIsSpokenToItsEndTheRestWaiting)
{
    // nothing sounds: the device rests; the text's synthesis waits for its
    // playback (it queues about two seconds ahead), so a device left at rest
    // or brought to rest while it speaks would never let it end
    rest_sound();
    speakstring(long_text().substr(0, 60).c_str());  // about three seconds
    ASSERT_TRUE(wait_for([] {
        rest_sound();
        return counts().finished == 1;
    })) << "the text stopped at " << counts().frames << " samples";
    EXPECT_EQ(counts().cancelled, 0);
    EXPECT_GT(counts().frames, 22050 * 2);
}

TEST_F(Speech, ASecondTextCutsOffTheFirstAndIsSpoken)
{
    speakstring(long_text().c_str());
    ASSERT_TRUE(wait_for([] { return counts().frames > 0; }));  // the first is speaking
    speakstring("Wave Off!");
    ASSERT_TRUE(wait_for([] { return counts().finished == 1; }));
    const plat_speech_counts c = counts();
    EXPECT_EQ(c.handed, 2);
    EXPECT_EQ(c.started, 2);
    EXPECT_EQ(c.cancelled, 1);  // the long text never reached its end
    EXPECT_EQ(c.finished, 1);
    EXPECT_EQ(last_text(), "Wave Off!");
    EXPECT_STREQ(mnw.verbal_string, "Wave Off!");
}

TEST_F(Speech, Latin1TextReachesTheSynthesiserAsUtf8)
{
    struct row {
        const char* latin1;
        const char* utf8;
    };
    const row rows[] = {
        {"caf\xE9", "caf\xC3\xA9"},
        {"\xC0 la Z\xFCrich", "\xC3\x80 la Z\xC3\xBCrich"},
        {"na\xEFve \xFF\xA0", "na\xC3\xAFve \xC3\xBF\xC2\xA0"},
        {"plain ASCII 1 2 1", "plain ASCII 1 2 1"},
    };
    int n = 0;
    for (const row& r : rows) {
        speakstring(r.latin1);
        ++n;
        ASSERT_TRUE(wait_for([n] { return counts().started == n; })) << r.latin1;
        EXPECT_EQ(last_text(), r.utf8);
        EXPECT_STREQ(mnw.verbal_string, r.latin1);  // the screen keeps the Latin-1 text
    }
}

TEST_F(Speech, DisposeReleasesTheVoiceAndTextsStillShow)
{
    speakstring(long_text().c_str());
    ASSERT_TRUE(wait_for([] { return counts().frames > 0; }));
    dispose_sound();  // while it speaks
    EXPECT_EQ(cpTTSVoice, nullptr);
    EXPECT_EQ(mnw.voice_avail, 0);
    speakstring("Power Off");
    EXPECT_STREQ(mnw.verbal_string, "Power Off");
    // the voice opens again on a new device
    mnw.sound_avail = init_sound();
    ASSERT_EQ(mnw.sound_avail, 1);
    mnw.voice_avail = initspeechsynth();
    EXPECT_EQ(mnw.voice_avail, 1);
    EXPECT_EQ(counts().handed, 0);
}

// A forked copy of the process (as a death test makes) lets go of the voice
// without waiting for the worker, which only the parent has.
TEST_F(Speech, AForkedCopyLetsGoOfTheVoiceWithoutWaiting)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    speakstring(long_text().c_str());
    EXPECT_EXIT(
        {
            plat_speech_close(cpTTSVoice);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EQ(counts().handed, 1);  // the parent's voice goes on
}

// The one fatal case stays: a text of 500 characters or more.
TEST(SpeechDeathTest, ATextOf500CharactersIsTheTooLongAlert)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            init_con_constants();
            MACIBM_open_streams();
            const std::string t(500, 'a');
            speakstring(t.c_str());
            std::exit(0);
        },
        testing::ExitedWithCode(1), "");
}

// Without synthesiser data the voice is absent, quietly: no alert, no line
// in "Error.out". Run in a child, which reads the data folder's variable as
// it starts the synthesiser.
TEST(SpeechNoData, AnEmptyDataFolderGivesNoVoiceAndNoLogLine)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string empty = here("no-espeak-data");
    std::filesystem::create_directories(empty);
    EXPECT_EXIT(
        {
            setenv("ESPEAK_DATA_PATH", empty.c_str(), 1);
            init_con_constants();
            MACIBM_open_streams();
            xer.flush();
            const auto before = std::filesystem::file_size("Error.out");
            mnw.sound_avail = init_sound();
            if (!mnw.sound_avail) std::exit(3);
            mnw.voice_avail = initspeechsynth();
            xer.flush();
            const auto after = std::filesystem::file_size("Error.out");
            mnw.voice_on = 1;
            speakstring("Wave Off!");  // shown only
            const bool shown = std::strcmp(mnw.verbal_string, "Wave Off!") == 0;
            dispose_sound();
            std::exit(mnw.voice_avail == 0 && cpTTSVoice == nullptr && before == after && shown ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}

// Recorded through the sound library's wave writer (a process of its own,
// configured by a file): a spoken phrase gives samples that are not silent.
TEST(SpeechRecording, ASpokenPhraseRecordsSound)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string out = here("speech.wav"), conf = here("alsoft-speech.conf");
    std::filesystem::remove(out);
    const std::string t =
        "[general]\nfrequency = 22050\nchannels = mono\nsample-type = int16\n[wave]\nfile = " + out + "\n";
    write_file(conf, std::vector<unsigned char>(t.begin(), t.end()));
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "wave", 1);
            setenv("ALSOFT_CONF", conf.c_str(), 1);
            open_device_and_voice();
            if (!mnw.voice_avail) std::exit(3);
            mnw.voice_on = 1;
            soundkit::mixer_clock clock;
            if (!clock.start(ds_obj8, 0)) std::exit(5);
            speakstring("Cleared to land, runway 2 8 left.");
            if (!wait_for([] { return counts().finished == 1; })) std::exit(4);
            // once all of it is queued, the device mixes what was queued,
            // and a little silence
            if (!clock.wait(double(counts().frames) / 22050.0 + 0.5)) std::exit(5);
            dispose_sound();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");

    // the data chunk of the recording, 16-bit mono
    const std::vector<unsigned char> b = read_file(out);
    ASSERT_GT(b.size(), 44u);
    size_t o = 12, data = 0, size = 0;
    while (o + 8 <= b.size()) {
        const size_t n = size_t(b[o + 4] | b[o + 5] << 8 | b[o + 6] << 16) | size_t(b[o + 7]) << 24;
        if (std::memcmp(b.data() + o, "data", 4) == 0) {
            data = o + 8;
            size = std::min(n, b.size() - data);
            break;
        }
        o += 8 + n + (n & 1);
    }
    ASSERT_GT(data, 0u);
    // windows of 1024 samples that carry sound
    int loud = 0;
    for (size_t w = data; w + 2048 <= data + size; w += 2048) {
        double rms = 0.0;
        for (size_t i = w; i < w + 2048; i += 2) {
            const double x = double(int16_t(uint16_t(b[i] | b[i + 1] << 8))) / 32768.0;
            rms += x * x;
        }
        if (std::sqrt(rms / 1024.0) > 0.01) ++loud;
    }
    EXPECT_GE(loud, 10);  // about a second of speech: some 20 windows
}
