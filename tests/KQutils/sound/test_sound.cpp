// Sound buffers on the real device (the sound library's null output, or its
// wave writer where the output is listened to): WAV files written here and
// loaded, malformed ones refused with their alert, the aircraft's own sounds,
// the switch, chatter and outside-view gates, the volume and frequency laws
// read back from the device, play, restart, pause and refill; the engine,
// roar, rumble, wind and rain rules of maintain_sounds; the data kit's sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "soundkit.h"
#include "testkit.h"

using namespace testkit;

namespace {

// ---------------------------------------------------------------- WAV fixtures

void put16(std::vector<unsigned char>& b, uint32_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void put32(std::vector<unsigned char>& b, uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void tag(std::vector<unsigned char>& b, const char* t)
{
    for (int k = 0; k < 4; ++k) b.push_back(uint8_t(t[k]));
}

struct wav_spec {
    uint32_t rate = 22050;
    int channels = 1, bits = 16, format = 1;
    uint32_t fmt_size = 16;      // declared size of the "fmt " chunk (the record is padded to it)
    uint32_t data_bytes = 4410;  // bytes of samples written
    int64_t data_size = -1;      // declared data size; -1: data_bytes
    bool list_chunk = false;     // a LIST chunk between "fmt " and "data"
    bool data_tag = true;
};

// A RIFF WAVE file of a sine of `hz` (whole cycles in 16-bit mono data).
std::vector<unsigned char> wav_bytes(const wav_spec& s, double hz = 1000.0)
{
    std::vector<unsigned char> b;
    tag(b, "RIFF");
    put32(b, 0);  // patched below
    tag(b, "WAVE");
    tag(b, "fmt ");
    put32(b, s.fmt_size);
    std::vector<unsigned char> fmt;
    put16(fmt, uint32_t(s.format));
    put16(fmt, uint32_t(s.channels));
    put32(fmt, s.rate);
    const int frame = s.channels * s.bits / 8;
    put32(fmt, s.rate * uint32_t(frame));
    put16(fmt, uint32_t(frame));
    put16(fmt, uint32_t(s.bits));
    fmt.resize(s.fmt_size, 0);
    b.insert(b.end(), fmt.begin(), fmt.end());
    if (s.list_chunk) {
        tag(b, "LIST");
        put32(b, 12);
        tag(b, "INFO");
        tag(b, "ISFT");
        put32(b, 0);
    }
    if (s.data_tag) {
        tag(b, "data");
        put32(b, uint32_t(s.data_size < 0 ? s.data_bytes : uint32_t(s.data_size)));
    }
    for (uint32_t i = 0; i < s.data_bytes; ++i) {
        if (s.bits == 16 && s.channels == 1 && i % 2 == 0) {
            const int16_t v = int16_t(12000.0 * std::sin(2.0 * 3.14159265358979323846 * hz * double(i / 2) / 22050.0));
            put16(b, uint16_t(v));
            if (i + 1 == s.data_bytes) b.pop_back();  // an odd size cuts the last sample
            ++i;
        } else {
            b.push_back(uint8_t(128 + (i * 37) % 64));
        }
    }
    const uint32_t riff = uint32_t(b.size() - 8);
    for (int k = 0; k < 4; ++k) b[size_t(4 + k)] = uint8_t(riff >> (8 * k));
    return b;
}

// The samples of a 16-bit mono file written by wav_bytes or the data kit.
struct pcm16 {
    uint32_t rate = 0;
    int channels = 0, bits = 0, format = 0;
    std::vector<double> x;  // first channel, -1..1
};

pcm16 read_pcm(const std::string& path)
{
    pcm16 p;
    const std::vector<unsigned char> b = read_file(path);
    auto u16 = [&](size_t o) { return o + 2 <= b.size() ? uint32_t(b[o] | b[o + 1] << 8) : 0u; };
    auto u32 = [&](size_t o) { return o + 4 <= b.size() ? (u16(o) | u16(o + 2) << 16) : 0u; };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return p;
    size_t o = 12;
    while (o + 8 <= b.size()) {
        const uint32_t size = u32(o + 4);
        if (std::memcmp(b.data() + o, "fmt ", 4) == 0) {
            p.format = int(u16(o + 8));
            p.channels = int(u16(o + 10));
            p.rate = u32(o + 12);
            p.bits = int(u16(o + 22));
            if (p.format == 0xFFFE && size >= 26) p.format = int(u16(o + 32));  // extensible: the sub-format
        }
        if (std::memcmp(b.data() + o, "data", 4) == 0) {
            const size_t end = std::min(b.size(), o + 8 + size_t(size));
            const int frame = p.channels * p.bits / 8;
            for (size_t i = o + 8; frame > 0 && i + size_t(frame) <= end; i += size_t(frame)) {
                if (p.bits == 16) p.x.push_back(double(int16_t(u16(i))) / 32768.0);
                if (p.bits == 32 && p.format == 3) {
                    float f;
                    std::memcpy(&f, b.data() + i, 4);
                    p.x.push_back(f);
                }
                if (p.bits == 8) p.x.push_back((double(b[i]) - 128.0) / 128.0);
            }
            break;
        }
        o += 8 + size + (size & 1);
    }
    return p;
}

// ---------------------------------------------------------------- device laws, derived by hand

// Gain the device should hold for loudness v after the headset factor h:
// hundredths of a decibel -5000 + 5000 sqrt(0.67 v h), cut toward zero,
// limited to -5000..0; gain 10^(mB / 2000).
double law_gain(double v, double h = 1.0)
{
    double mB = -5000.0 + 5000.0 * std::sqrt(std::max(0.0, 0.67 * v * h));
    mB = std::trunc(std::min(0.0, std::max(-5000.0, mB)));
    return std::pow(10.0, mB / 2000.0);
}
// Pitch for a ratio r: whole hertz of r x 22050, limited to 100..100000,
// over 22050.
double law_pitch(double r)
{
    return std::min(100000.0, std::max(100.0, std::trunc(r * 22050.0))) / 22050.0;
}

#define EXPECT_GAIN(n, g) EXPECT_NEAR(plat_sound_gain(ds_obj8, n), (g), (g) * 0.0012 + 1e-6)
#define EXPECT_PITCH(n, p) EXPECT_NEAR(plat_sound_pitch(ds_obj8, n), (p), 1.5 / 22050.0)

// Waits (bounded generously) until the device's play position of n passes
// `beyond`; answers the position.
int wait_position(int n, int beyond)
{
    testkit::wait_until([&] { return plat_sound_position(ds_obj8, n) > beyond; });
    return plat_sound_position(ds_obj8, n);
}

class Sound : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override
    {
        prepare();
        mnw.sound_avail = init_sound();
        ASSERT_EQ(mnw.sound_avail, 1) << "no sound device (ALSOFT_DRIVERS=null expected)";
    }
    // The switches, the folders, and no device yet.
    void prepare()
    {
        init_con_constants();
        MACIBM_open_streams();
        mnw.sound_avail = 0;
        mnw.sound_on = 1;
        set.atc_chatter = 1;
        set.snd_headset = 0;
        con.view_is_external = 0;
        set.plane_path[0][0] = set.plane_name[0][0] = 0;
        dir = here("snd") + "/";
        std::filesystem::create_directories(dir + "radio chatter");
        std::snprintf(wav_path, sizeof wav_path, "%s", dir.c_str());
        std::snprintf(rad_path, sizeof rad_path, "%s", (dir + "radio chatter/").c_str());
    }
    void TearDown() override
    {
        for (int n = 0; mnw.sound_avail && n < SND_BUF_DIM; ++n) stop_buffer(n);
        dispose_sound();
        mnw.sound_avail = 0;
    }
    // A fixture file in the shared sound folder (the chatter folder from
    // 45 on), loaded into n.
    void load(int n, const std::string& name, const wav_spec& s = wav_spec(), double hz = 1000.0)
    {
        write_file(dir + (n >= 45 ? "radio chatter/" : "") + name, wav_bytes(s, hz));
        fill_buffer(n, name.c_str());
    }
};

// The alerts end the process: each runs in a child that opens the device
// itself (the test process holds none while it forks).
class SoundDeathTest : public Sound {
protected:
    void SetUp() override { prepare(); }
    static void open_and_fill(int n, const std::string& name)
    {
        end_quickly();
        mnw.sound_avail = init_sound();
        fill_buffer(n, name.c_str());
    }
    // In the child: a serious problem ends the process with status 1 after
    // the shut-down and the log; the leak scan of the whole process at its
    // exit is left to the test process (it costs a second per child).
    static void end_quickly()
    {
        std::atexit([] { std::_Exit(1); });
    }
};

// Malformed WAV files, each with the lines of the alert that refuses it
// (the path follows them).
struct malformed_wav {
    const char* what;
    std::vector<unsigned char> bytes;
    std::vector<std::string> lines;
};

std::vector<malformed_wav> malformed_wavs()
{
    const std::vector<std::string> pcm_lines = {"The sound file is not a PCM file!", "It must be!", ""};
    const std::vector<std::string> form_lines = {"The sound file is not 8 or 16 bit mono or stereo!", "It must be!", ""};
    const std::vector<std::string> rate_lines = {
        "This sound is not saved at 22050 hz! WAVs must be saved at 22050 hz! Open this sound with any sound editing "
        "program and save it with a frequency of 22050 hz!",
        "In Windows, you can use SoundRecorder, which comes with windws and can be run from START:PROGRAMS:ACCESSORIES. "
        "Mac users SoundEdit or SoundApp.",
        "Notify the designer of this airplane that their sounds are not all saved at 22050 hz, like they must be!"};
    std::vector<malformed_wav> rows;
    auto one = [](const char* line) { return std::vector<std::string>{line}; };
    const std::vector<unsigned char> good = wav_bytes(wav_spec());
    rows.push_back({"short header", {'R', 'I', 'F'}, one("This is not a RIFF file.")});
    {
        std::vector<unsigned char> b(good.begin(), good.begin() + 8);
        tag(b, "WAVX");
        rows.push_back({"no WAVE", b, one("This is not a WAVE file.")});
    }
    rows.push_back({"no fmt chunk", std::vector<unsigned char>(good.begin(), good.begin() + 12),
                    one("WAVE file has no fmt chunk.")});
    rows.push_back({"cut in the format size", std::vector<unsigned char>(good.begin(), good.begin() + 18),
                    one("Failed to read format size.")});
    {
        wav_spec s;
        s.fmt_size = 12;
        rows.push_back({"a 12-byte format chunk", wav_bytes(s), one("Failed to read format chunk opening sound.")});
    }
    rows.push_back({"cut in the format record", std::vector<unsigned char>(good.begin(), good.begin() + 30),
                    one("Failed to read format chunk opening sound.")});
    {
        wav_spec s;
        s.format = 3;
        s.bits = 32;
        rows.push_back({"floating point", wav_bytes(s), pcm_lines});
    }
    {
        wav_spec s;
        s.rate = 44100;
        rows.push_back({"44100 Hz", wav_bytes(s), rate_lines});
        s.rate = 11025;
        rows.push_back({"11025 Hz", wav_bytes(s), rate_lines});
    }
    {
        wav_spec s;
        s.bits = 24, s.data_bytes = 300;
        rows.push_back({"24-bit", wav_bytes(s), form_lines});
        s.bits = 16, s.channels = 0;
        rows.push_back({"0 channels", wav_bytes(s), form_lines});
        s.channels = 6;
        rows.push_back({"6 channels", wav_bytes(s), form_lines});
    }
    {
        wav_spec s;
        s.data_tag = false;
        s.data_bytes = 0;
        rows.push_back({"no data tag", wav_bytes(s), one("WAVE file has no data chunk.")});
    }
    {
        std::vector<unsigned char> b(good.begin(), good.begin() + 42);
        rows.push_back({"cut in the data size", b, one("Failed to read data size.")});
    }
    {
        wav_spec s;
        s.data_bytes = 0;
        rows.push_back({"zero data", wav_bytes(s), one("The sound-file data chunk has no data.")});
        s.data_bytes = 1;
        rows.push_back({"one byte of 16-bit data", wav_bytes(s), one("The sound-file data chunk has no data.")});
    }
    {
        wav_spec s;
        s.data_size = 4410 + 2;
        rows.push_back({"data chunk cut short", wav_bytes(s), one("Failed to read data chunk opening sound.")});
        s.data_size = 0xFFFFFFF0LL;
        rows.push_back({"data size near 4 GiB", wav_bytes(s), one("Failed to read data chunk opening sound.")});
    }
    return rows;
}

}  // namespace

// ---------------------------------------------------------------- WAV reader

TEST_F(Sound, WellFormedFilesLoad)
{
    struct row {
        const char* what;
        wav_spec s;
        float duration;
    };
    std::vector<row> rows;
    {
        wav_spec s;
        s.data_bytes = 2 * 22050 * 2;  // two seconds of 16-bit mono
        rows.push_back({"16-bit mono", s, 4.0f});
    }
    {
        wav_spec s;
        s.channels = 2, s.bits = 8, s.data_bytes = 2 * 22050 + 100;  // one second and a little
        rows.push_back({"8-bit stereo", s, 2.0f});
    }
    {
        wav_spec s;
        s.list_chunk = true;
        rows.push_back({"a LIST chunk before the data", s, 0.0f});
    }
    {
        wav_spec s;
        s.fmt_size = 40;
        rows.push_back({"a 40-byte format chunk", s, 0.0f});
    }
    {
        wav_spec s;
        s.data_bytes = 44101;
        rows.push_back({"an odd size: whole frames only", s, 2.0f});
    }
    {
        wav_spec s;
        s.channels = 2, s.bits = 16, s.data_bytes = 22050 * 4;
        rows.push_back({"16-bit stereo", s, 4.0f});
    }
    int n = 0;
    for (const row& r : rows) {
        buffer_inited[n] = 0;
        load(n, "good" + std::to_string(n) + ".wav", r.s);
        EXPECT_EQ(buffer_inited[n], 1) << r.what;
        // data bytes over the sample rate, in whole seconds
        EXPECT_EQ(sound_duration[n], r.duration) << r.what;
        EXPECT_EQ(plat_sound_position(ds_obj8, n), 0) << r.what;
        ++n;
    }
}

TEST_F(SoundDeathTest, MalformedFilesEndWithTheirAlert)
{
    const std::vector<malformed_wav> rows = malformed_wavs();
    int k = 0;
    for (const malformed_wav& r : rows) {
        const std::string name = "bad" + std::to_string(k++) + ".wav";
        write_file(dir + name, r.bytes);
        EXPECT_EXIT(open_and_fill(3, name), testing::ExitedWithCode(1), "") << r.what;
        const std::vector<std::string> tail = log_tail(4);
        ASSERT_EQ(tail.size(), 4u) << r.what;
        for (size_t i = 0; i < r.lines.size(); ++i) EXPECT_EQ(tail[i], r.lines[i]) << r.what;
        EXPECT_EQ(tail[r.lines.size()], dir + name) << r.what;
        for (size_t i = r.lines.size() + 1; i < 4; ++i) EXPECT_EQ(tail[i], "") << r.what;
    }
    // a file that is not there
    EXPECT_EXIT(open_and_fill(3, "none.wav"), testing::ExitedWithCode(1), "");
    EXPECT_EQ(log_tail(4), (std::vector<std::string>{"Cannot open a certain sound file!", dir + "none.wav", "", ""}));
}

TEST_F(SoundDeathTest, NumbersOutsideTheTableEndTheProgram)
{
    EXPECT_EXIT((end_quickly(), play_buffer(95, 0, 1.0f, 1.0f)), testing::ExitedWithCode(1), "");
    EXPECT_EQ(log_tail(4), (std::vector<std::string>{"checkrange sound out of range hi!", "", "", ""}));
    EXPECT_EXIT((end_quickly(), stop_buffer(-1)), testing::ExitedWithCode(1), "");
    EXPECT_EQ(log_tail(4), (std::vector<std::string>{"checkrange sound out of range lo!", "", "", ""}));
    EXPECT_EXIT((end_quickly(), set_frq_vol(1.0f, 1.0f, 200)), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(open_and_fill(95, "x.wav"), testing::ExitedWithCode(1), "");
}

// The aircraft's own "sounds:" folder beside its file: engine 2's own file
// replaces only that engine's shared sound; a name that is not the path's
// last component leaves the shared files; chatter comes from its folder.
TEST_F(Sound, AircraftSoundsReplaceSharedOnes)
{
    const std::string acf_dir = here("Own Plane");
    std::filesystem::create_directories(acf_dir + "/sounds");
    wav_spec one_s, three_s;
    one_s.data_bytes = 22050;      // 1 s of "bytes / rate"
    three_s.data_bytes = 3 * 22050;
    write_file(dir + "eng_RCP.wav", wav_bytes(one_s));
    write_file(acf_dir + "/sounds/Plane engn2.wav", wav_bytes(three_s));
    std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s", (acf_dir + ":Plane.acf").c_str());
    std::snprintf(set.plane_name[0], SET_PATH_LEN, "%s", "Plane.acf");
    fill_buffer(0, "eng_RCP.wav");
    fill_buffer(1, "eng_RCP.wav");
    EXPECT_EQ(sound_duration[0], 1.0f);
    EXPECT_EQ(sound_duration[1], 3.0f);

    // the same file of a name that does not end the path: shared only
    std::snprintf(set.plane_name[0], SET_PATH_LEN, "%s", "lane.acf");
    fill_buffer(1, "eng_RCP.wav");
    EXPECT_EQ(sound_duration[1], 1.0f);
    std::snprintf(set.plane_name[0], SET_PATH_LEN, "%s", "A much longer name than the path.acf");
    set.plane_path[0][0] = 'x', set.plane_path[0][1] = 0;
    fill_buffer(1, "eng_RCP.wav");
    EXPECT_EQ(sound_duration[1], 1.0f);

    // radio chatter from the chatter folder, never the aircraft's
    write_file(dir + "radio chatter/call.wav", wav_bytes(three_s));
    fill_buffer(45, "call.wav");
    EXPECT_EQ(buffer_inited[45], 1);
    EXPECT_EQ(sound_duration[45], 3.0f);
}

// A damaged sound of the user's aircraft's own (it comes with the aircraft,
// from outside the program's data) is left out with one line naming the
// file and the check it failed: its buffer stays silent, also where an
// earlier aircraft had left a sound, and the program goes on. The program's
// own sounds keep their fatal alerts (above).
TEST_F(Sound, DamagedOwnSoundsOfTheAircraftAreSkippedWithALine)
{
    const std::string acf_dir = here("Damaged Plane");
    const std::string own = acf_dir + "/sounds/Plane engn1.wav";
    std::filesystem::create_directories(acf_dir + "/sounds");
    write_file(dir + "eng_RCP.wav", wav_bytes(wav_spec()));
    std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s", (acf_dir + ":Plane.acf").c_str());
    std::snprintf(set.plane_name[0], SET_PATH_LEN, "%s", "Plane.acf");
    for (const malformed_wav& r : malformed_wavs()) {
        // an earlier aircraft's engine sound in the buffer
        std::filesystem::remove(own);
        fill_buffer(0, "eng_RCP.wav");
        ASSERT_EQ(buffer_inited[0], 1) << r.what;
        stop_buffer(0);

        write_file(own, r.bytes);
        const size_t before = read_lines("Error.out").size();
        fill_buffer(0, "eng_RCP.wav");
        EXPECT_EQ(buffer_inited[0], 0) << r.what;
        play_buffer(0, 1, 1.0f, 1.0f);
        EXPECT_EQ(buffer_playing[0], 0) << r.what << ": silent";
        const std::vector<std::string> log = read_lines("Error.out");
        ASSERT_EQ(log.size(), before + 1) << r.what;
        EXPECT_EQ(log.back(), "Skipped the aircraft's own sound " + own + ": " + r.lines[0]) << r.what;
    }
}

// ---------------------------------------------------------------- gates and laws

TEST_F(Sound, GatesDecideWhatStarts)
{
    for (int n : {0, 8, 12, 13, 18, 19, 23, 24, 44, 45, 94}) load(n, "g.wav");
    struct row {
        const char* what;
        int sound_on, chatter, outside;
        std::vector<int> start, refuse;
    };
    const row rows[] = {
        {"all on, inside", 1, 1, 0, {0, 8, 13, 18, 24, 44, 45, 94}, {}},
        {"sound switch off: chatter only", 0, 1, 0, {45, 94}, {0, 8, 13, 24, 44}},
        {"chatter off", 1, 0, 0, {0, 24, 44}, {45, 94}},
        {"outside: engines, roar, thunder, touchdowns", 1, 1, 1, {0, 8, 12, 19, 23}, {13, 18, 24, 44, 45, 94}},
    };
    for (const row& r : rows) {
        for (int n = 0; n < SND_BUF_DIM; ++n) stop_buffer(n);
        mnw.sound_on = r.sound_on, set.atc_chatter = r.chatter, con.view_is_external = r.outside;
        for (int n : r.start) {
            play_buffer(n, 1, 1.0f, 1.0f);
            EXPECT_EQ(buffer_playing[n], 1) << r.what << " " << n;
            EXPECT_EQ(plat_sound_playing(ds_obj8, n), 1) << r.what << " " << n;
        }
        for (int n : r.refuse) {
            play_buffer(n, 1, 1.0f, 1.0f);
            EXPECT_EQ(buffer_playing[n], 0) << r.what << " " << n;
            EXPECT_EQ(plat_sound_playing(ds_obj8, n), 0) << r.what << " " << n;
        }
    }
    // back inside, a refused sound does not start by itself
    con.view_is_external = 0;
    EXPECT_EQ(plat_sound_playing(ds_obj8, 24), 0);
    // an empty number and a missing device start nothing
    play_buffer(60, 0, 1.0f, 1.0f);
    EXPECT_EQ(buffer_playing[60], 0);
    mnw.sound_avail = 0;
    stop_buffer(0);
    EXPECT_EQ(buffer_playing[0], 1);
    mnw.sound_avail = 1;
}

TEST_F(Sound, VolumeAndFrequencyLaws)
{
    load(0, "e.wav");
    load(15, "f.wav");
    load(30, "c.wav");
    struct row {
        const char* what;
        int n, headset, outside;
        float frq, vol;
        double gain, pitch;
    };
    const double mB_headset = std::pow(10.0, -2411 / 2000.0), mB_plain = std::pow(10.0, -907 / 2000.0);
    const row rows[] = {
        {"headset inside, engine", 0, 1, 0, 1.0f, 1.0f, mB_headset, 1.0},
        {"no headset", 0, 0, 0, 1.0f, 1.0f, mB_plain, 1.0},
        {"headset, outside", 0, 1, 1, 1.0f, 1.0f, mB_plain, 1.0},
        {"headset inside, buffer 15 is not cockpit noise", 15, 1, 0, 1.0f, 1.0f, mB_plain, 1.0},
        {"silent is -50 dB", 0, 0, 0, 1.0f, 0.0f, std::pow(10.0, -2.5), 1.0},
        {"louder than full", 0, 0, 0, 1.0f, 9.0f, 1.0, 1.0},
        {"ratio 10 is limited to 100000 Hz", 0, 0, 0, 10.0f, 0.5f, law_gain(0.5), 100000.0 / 22050.0},
        {"ratio 0 is 100 Hz", 0, 0, 0, 0.0f, 0.5f, law_gain(0.5), 100.0 / 22050.0},
        {"ratio 0.5", 30, 0, 0, 0.5f, 0.25f, law_gain(0.25), 11025.0 / 22050.0},
        {"not a number", 30, 0, 0, NAN, NAN, std::pow(10.0, -2.5), 100.0 / 22050.0},
        {"infinite", 30, 0, 0, INFINITY, -INFINITY, std::pow(10.0, -2.5), 100.0 / 22050.0},
    };
    for (const row& r : rows) {
        set.snd_headset = r.headset;
        con.view_is_external = 0;
        play_buffer(r.n, 1, 1.0f, 1.0f);
        con.view_is_external = r.outside;
        set_frq_vol(r.frq, r.vol, r.n);
        EXPECT_GAIN(r.n, r.gain) << r.what;
        EXPECT_PITCH(r.n, r.pitch) << r.what;
    }
    // a stopped buffer keeps what it had
    con.view_is_external = 0;
    set.snd_headset = 0;
    set_frq_vol(1.0f, 1.0f, 0);
    stop_buffer(0);
    set_frq_vol(2.0f, 0.0f, 0);
    EXPECT_GAIN(0, mB_plain);
    EXPECT_PITCH(0, 1.0);
    // the sound switch off leaves the engine's settings alone
    play_buffer(0, 1, 1.0f, 1.0f);
    mnw.sound_on = 0;
    set_frq_vol(2.0f, 0.0f, 0);
    EXPECT_GAIN(0, mB_plain);
    mnw.sound_on = 1;
}

// ---------------------------------------------------------------- the device plays on

TEST_F(Sound, StartingAgainPlaysOnStopPausesRefillReplaces)
{
    wav_spec loop2;
    loop2.data_bytes = 2 * 22050 * 2;  // two seconds
    load(4, "loop.wav", loop2);
    play_buffer(4, 1, 1.0f, 1.0f);
    const int p1 = wait_position(4, 2000);
    ASSERT_GT(p1, 2000);
    // a start of a sounding number does not go back to the beginning
    play_buffer(4, 1, 2.0f, 0.5f);
    const int p2 = plat_sound_position(ds_obj8, 4);
    EXPECT_GE(p2, p1);
    EXPECT_PITCH(4, 2.0);
    EXPECT_EQ(plat_sound_playing(ds_obj8, 4), 1);

    // stop keeps the position; the next start goes on from there
    stop_buffer(4);
    EXPECT_EQ(buffer_playing[4], 0);
    EXPECT_EQ(plat_sound_playing(ds_obj8, 4), 0);
    const int p3 = plat_sound_position(ds_obj8, 4);
    EXPECT_GE(p3, p2);
    // the device mixes on for 50 ms: the stopped number stays where it is
    soundkit::mixer_clock clock;
    ASSERT_TRUE(clock.start(ds_obj8, 6));
    ASSERT_TRUE(clock.wait(0.05));
    EXPECT_EQ(plat_sound_position(ds_obj8, 4), p3);
    play_buffer(4, 1, 1.0f, 1.0f);
    EXPECT_GE(plat_sound_position(ds_obj8, 4), p3);
    EXPECT_GT(wait_position(4, p3), p3);

    // refilling a sounding number: its old buffer goes, the new one is in
    wav_spec short1;
    short1.data_bytes = 22050 * 2;
    load(4, "other.wav", short1);
    EXPECT_EQ(buffer_inited[4], 1);
    EXPECT_EQ(sound_duration[4], 2.0f);
    EXPECT_EQ(plat_sound_position(ds_obj8, 4), 0);
    play_buffer(4, 0, 1.0f, 1.0f);
    EXPECT_EQ(plat_sound_playing(ds_obj8, 4), 1);
    EXPECT_GT(wait_position(4, 100), 100);

    // a once-only sound that ended by itself still counts as playing
    wav_spec blip;
    blip.data_bytes = 200;
    load(5, "blip.wav", blip);
    play_buffer(5, 0, 1.0f, 1.0f);
    testkit::wait_until([] { return plat_sound_playing(ds_obj8, 5) == 0; });
    EXPECT_EQ(plat_sound_playing(ds_obj8, 5), 0);
    EXPECT_EQ(buffer_playing[5], 1);
    stop_buffer(5);
    EXPECT_EQ(buffer_playing[5], 0);
}

// The threads of this process: the sound library's output mixes on a
// thread of its own while the device runs.
int process_threads()
{
    int n = 0;
    for (const auto& t : std::filesystem::directory_iterator("/proc/self/task")) n += t.is_directory() ? 1 : 0;
    return n;
}

TEST_F(Sound, AtRestTheDeviceStopsMixingUntilASoundStarts)
{
    wav_spec loop2;
    loop2.data_bytes = 2 * 22050 * 2;
    load(4, "loop.wav", loop2);
    const int mixing = process_threads();
    // a sounding number keeps the device mixing
    play_buffer(4, 1, 1.0f, 1.0f);
    const int p1 = wait_position(4, 2000);
    rest_sound();
    EXPECT_EQ(process_threads(), mixing);
    EXPECT_GT(wait_position(4, p1), p1) << "a rest stopped a sounding number";

    // nothing sounding: the mixing stops, and the next start brings it back
    stop_buffer(4);
    const int p2 = plat_sound_position(ds_obj8, 4);
    rest_sound();
    EXPECT_EQ(process_threads(), mixing - 1) << "the device mixes silence at rest";
    rest_sound();
    EXPECT_EQ(process_threads(), mixing - 1);
    play_buffer(4, 1, 1.0f, 1.0f);
    EXPECT_EQ(process_threads(), mixing);
    EXPECT_GT(wait_position(4, p2 + 2000), p2 + 2000) << "a sound started after a rest does not play";
}

// Recorded through the sound library's wave writer (a process of its own,
// configured by a file): a looping 1000 Hz sound started again plays on, at
// ratio 2 it sounds at 2000 Hz, and stop_buffer silences it. The steps are
// timed by what the device has mixed (a silent sound as its clock).
TEST(SoundRecording, RatioTwoDoublesTheFrequencyAndStopSilences)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string out = here("recorded.wav"), conf = here("alsoft.conf");
    std::filesystem::remove(out);
    write_file(conf, [&] {
        const std::string t = "[general]\nfrequency = 22050\nchannels = mono\nsample-type = int16\n[wave]\nfile = " +
                              out + "\n";
        return std::vector<unsigned char>(t.begin(), t.end());
    }());
    auto record = [&] {
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        init_con_constants();
        mnw.sound_avail = init_sound();
        if (!mnw.sound_avail) std::exit(3);
        mnw.sound_on = 1;
        const std::string dir = here("rec") + "/";
        std::filesystem::create_directories(dir);
        std::snprintf(wav_path, sizeof wav_path, "%s", dir.c_str());
        wav_spec s;
        s.data_bytes = 22050 * 2;
        write_file(dir + "tone.wav", wav_bytes(s, 1000.0));
        fill_buffer(0, "tone.wav");
        soundkit::mixer_clock clock;
        if (!clock.start(ds_obj8, 1)) std::exit(4);
        play_buffer(0, 1, 1.0f, 1.0f);
        if (!clock.wait(0.4)) std::exit(5);
        play_buffer(0, 1, 1.0f, 1.0f);
        if (!clock.wait(0.3)) std::exit(5);
        set_frq_vol(2.0f, 1.0f, 0);
        if (!clock.wait(0.5)) std::exit(5);
        stop_buffer(0);
        if (!clock.wait(0.4)) std::exit(5);
        dispose_sound();
        std::exit(0);
    };
    EXPECT_EXIT(record(), testing::ExitedWithCode(0), "");
    const pcm16 p = read_pcm(out);
    ASSERT_EQ(p.rate, 22050u);
    ASSERT_GT(p.x.size(), size_t(22050));
    // windows of 1024 samples: silent, about 1000 Hz, about 2000 Hz (from
    // the rising zero crossings), or in between
    std::vector<int> kinds;
    for (size_t w = 0; w + 1024 <= p.x.size(); w += 1024) {
        double rms = 0.0;
        int up = 0;
        for (size_t i = w; i < w + 1024; ++i) {
            rms += p.x[i] * p.x[i];
            if (i > w && p.x[i - 1] < 0.0 && p.x[i] >= 0.0) ++up;
        }
        rms = std::sqrt(rms / 1024.0);
        const double hz = up * 22050.0 / 1024.0;
        int kind = -1;
        if (rms < 1e-3) kind = 0;
        else if (std::fabs(hz - 1000.0) < 60.0) kind = 1;
        else if (std::fabs(hz - 2000.0) < 90.0) kind = 2;
        kinds.push_back(kind);
    }
    // the tone, then the doubled tone, then silence to the end
    int ones = 0, twos = 0;
    size_t first_two = kinds.size(), last_sound = 0;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] == 1) ++ones;
        if (kinds[i] == 2) {
            ++twos;
            first_two = std::min(first_two, i);
        }
        if (kinds[i] != 0) last_sound = i;
    }
    EXPECT_GE(ones, 8);   // 700 ms at 1000 Hz: about 15 windows
    EXPECT_GE(twos, 5);   // 500 ms at 2000 Hz: about 10 windows
    for (size_t i = first_two; i < kinds.size(); ++i) EXPECT_NE(kinds[i], 1) << "window " << i;
    EXPECT_GE(kinds.size() - last_sound, 5u);  // 400 ms of silence at the end
    // no window in the tone's stretch is broken by a restart: every
    // window between the first tone window and the first doubled one is 1000 Hz
    size_t first_one = kinds.size();
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] == 1) {
            first_one = i;
            break;
        }
    for (size_t i = first_one + 1; i + 1 < first_two; ++i) EXPECT_EQ(kinds[i], 1) << "window " << i;
}

// ---------------------------------------------------------------- engine, wind and rain

namespace {

class EngineSounds : public Sound {
protected:
    void SetUp() override
    {
        Sound::SetUp();
        for (int n = 0; n <= 11; ++n) load(n, "loop" + std::to_string(n) + ".wav");
        std::memset(&pln[0], 0, sizeof pln[0]);
        std::memset(&flt[0], 0, sizeof flt[0]);
        mnw.prd = 0.05f;
        mnw.elapsed_time = 100.0f;
        atm.spd_snd = 340.0f;
        atm.temp_sea_C = 15.0f;
        atm.precip_now = 0.0f;
        set.jato_on = 0;
        // the flutter held at 1
        rev_frq_rat = rev_vol_rat = 1.0f;
        rev_frq_rat_del = rev_vol_rat_del = 0.0f;
        mod_time = 1.0e9f;
        con.view_xyz[0] = con.view_xyz[1] = con.view_xyz[2] = 0.0f;
        o_dis = 0.0f;
    }
    // n piston engines of an aeroplane, at rpm, throttle and mixture
    static void pistons(int n, float rpm, float thro, float mixt)
    {
        acft_struct& a = pln[0];
        a.ac_type = 0;
        a.num_engines = n;
        a.pmax = 150.0f * con.hptowatt;
        a.Vne = 160.0f;
        for (int e = 0; e < n; ++e) {
            a.en_type[e] = 0;
            flt[0].ENGN_tacrad[e] = rpm * con.rpmtorsc;
            flt[0].ENGN_thro[e] = thro;
            flt[0].ENGN_mixt_pow_rat[e] = mixt;
            flt[0].ENGN_running[e] = 1;
        }
    }
    static void jets(int n, float n1, float thro)
    {
        acft_struct& a = pln[0];
        a.ac_type = 0;
        a.num_engines = n;
        a.pmax = 0.0f;
        a.Vne = 350.0f;
        for (int e = 0; e < n; ++e) {
            a.en_type[e] = 4;
            flt[0].ENGN_N1_[e] = n1;
            flt[0].ENGN_thro[e] = thro;
            flt[0].ENGN_mixt_pow_rat[e] = 1.0f;
            flt[0].ENGN_running[e] = 1;
        }
    }
    // the eye d metres east of the aircraft, closing at v m/s since the last step
    static void eye_outside(float d, float closing)
    {
        con.view_is_external = 1;
        con.view_xyz[0] = flt[0].x + d;
        con.view_xyz[1] = flt[0].y;
        con.view_xyz[2] = flt[0].z;
        o_dis = d + closing * mnw.prd;
    }
};

}  // namespace

TEST_F(EngineSounds, EngineRowsAndFactors)
{
    struct row {
        const char* what;
        void (*setup)();
        int n;
        double pitch, loud;
    };
    const row rows[] = {
        {"piston at 2500 rpm, full throttle, rich", [] { pistons(1, 2500.0f, 1.0f, 1.0f); }, 0, 1.0, 1.0},
        {"piston at 1250 rpm, half throttle", [] { pistons(1, 1250.0f, 0.5f, 1.0f); }, 0, 0.5, 0.05 + 0.05 + 0.8},
        {"stopped piston: pitch 0, loudness 0.8 + 0.1 w",
         [] {
             pistons(1, 0.0f, 0.5f, 1.0f);
             flt[0].ENGN_running[0] = 0;
         },
         0, 0.0, 0.85},
        {"failed piston is silent",
         [] {
             pistons(2, 2500.0f, 1.0f, 1.0f);
             flt[0].fail_stat[52] = 6;
         },
         1, 0.0, 0.8},
        {"stopped rocket is silent",
         [] {
             pistons(1, 0.0f, 1.0f, 1.0f);
             pln[0].en_type[0] = 6;
             flt[0].ENGN_running[0] = 0;
         },
         0, 0.0, 0.0},
        {"burning rocket at throttle 0.64",
         [] {
             pistons(1, 0.0f, 0.64f, 1.0f);
             pln[0].en_type[0] = 6;
         },
         0, 0.8, 0.64},
        {"engine under 10 hp: 7000 rpm is 1",
         [] {
             pistons(1, 7000.0f, 1.0f, 1.0f);
             pln[0].pmax = 5.0f * con.hptowatt;
         },
         0, 1.0, 1.0},
        {"turboprop at 1900 rpm",
         [] {
             pistons(1, 1900.0f, 1.0f, 1.0f);
             pln[0].en_type[0] = 2;
         },
         0, 1.0, 1.0},
        {"vectored turbine at 500 rpm",
         [] {
             pistons(1, 500.0f, 0.0f, 1.0f);
             pln[0].en_type[0] = 2;
             pln[0].vectEQ = 1;
         },
         0, 1.0, 0.9},
        {"jet at N1 25 %", [] { jets(1, 25.0f, 1.0f); }, 0, 0.5, 0.025 + 0.1 + 0.8},
        {"helicopter piston at 500 rpm, throttle 0",
         [] {
             pistons(1, 500.0f, 0.0f, 1.0f);
             pln[0].ac_type = 1;
             pln[0].num_engines = 0;
         },
         0, 1.0, 0.9},
        {"autogyro rotor at 160 rpm",
         [] {
             pistons(2, 2500.0f, 1.0f, 1.0f);
             pln[0].ac_type = 2;
             pln[0].num_engines = 1;
             flt[0].POINT_tacrad[1] = 160.0f * con.rpmtorsc;
         },
         1, 0.5, 0.9},
        {"tip rockets: rotor at 400 rpm",
         [] {
             pistons(1, 0.0f, 0.0f, 1.0f);
             pln[0].en_type[0] = 7;
             flt[0].POINT_tacrad[0] = 100.0f * con.rpmtorsc;
         },
         0, 0.5, 0.85},
        {"outside at 300 m: a quarter",
         [] {
             pistons(1, 2500.0f, 1.0f, 1.0f);
             eye_outside(300.0f, 0.0f);
         },
         0, 1.0, 0.25},
        {"outside at 600 m: nothing",
         [] {
             pistons(1, 2500.0f, 1.0f, 1.0f);
             eye_outside(600.0f, 0.0f);
         },
         0, 1.0, 0.0},
        {"closing at 34 m/s: 10 % higher",
         [] {
             pistons(1, 2500.0f, 1.0f, 1.0f);
             eye_outside(150.0f, 34.0f);
         },
         0, 1.1, 0.5625},
        {"drawing apart at 34 m/s: 10 % lower",
         [] {
             pistons(1, 2500.0f, 1.0f, 1.0f);
             eye_outside(150.0f, -34.0f);
         },
         0, 0.9, 0.5625},
        {"a jet heard to 1200 m",
         [] {
             jets(1, 100.0f, 1.0f);
             eye_outside(600.0f, 0.0f);
         },
         0, 1.0, 0.25},
    };
    for (const row& r : rows) {
        SetUp();
        r.setup();
        play_engine_wind_rain(1);
        maintain_sounds();
        EXPECT_PITCH(r.n, law_pitch(r.pitch)) << r.what;
        EXPECT_GAIN(r.n, law_gain(r.loud)) << r.what;
        con.view_is_external = 0;
        play_engine_wind_rain(0);
    }
}

TEST_F(EngineSounds, RoarOfReversersAfterburnersAndRockets)
{
    // twin jet, both reversers out, N1 20 %, throttles closed
    jets(2, 20.0f, 0.0f);
    flt[0].ENGN_rev_rat[0] = flt[0].ENGN_rev_rat[1] = 1.0f;
    play_engine_wind_rain(1);
    maintain_sounds();
    EXPECT_EQ(buffer_playing[8], 1);
    EXPECT_PITCH(8, law_pitch(std::sqrt(0.2)));
    EXPECT_GAIN(8, law_gain(0.19));
    // the flutter scales both
    rev_frq_rat = 1.2f / (1.0f - mnw.prd) - mnw.prd / (1.0f - mnw.prd);  // 1.2 after the walk
    rev_vol_rat = rev_frq_rat;
    maintain_sounds();
    EXPECT_PITCH(8, law_pitch(std::sqrt(0.2) * 1.2));
    EXPECT_GAIN(8, law_gain(0.19 * 1.2));

    // afterburners inside: pitch 1, loudness 1 ...
    rev_frq_rat = rev_vol_rat = 1.0f;
    flt[0].ENGN_rev_rat[0] = flt[0].ENGN_rev_rat[1] = 0.0f;
    flt[0].ENGN_aburning[0] = flt[0].ENGN_aburning[1] = 1;
    maintain_sounds();
    EXPECT_PITCH(8, 1.0);
    EXPECT_GAIN(8, law_gain(1.0));
    // ... and a quarter at 300 m outside
    eye_outside(300.0f, 0.0f);
    maintain_sounds();
    EXPECT_GAIN(8, law_gain((1.0 - 300.0 / 1200.0) * (1.0 - 300.0 / 1200.0)));  // a jet is heard to 1200 m
    con.view_is_external = 0;

    // nothing lit: the roar stops
    flt[0].ENGN_aburning[0] = flt[0].ENGN_aburning[1] = 0;
    maintain_sounds();
    EXPECT_EQ(buffer_playing[8], 0);
    EXPECT_EQ(plat_sound_playing(ds_obj8, 8), 0);

    // JATO and a rocket burn roar at full
    set.jato_on = 1;
    maintain_sounds();
    EXPECT_EQ(buffer_playing[8], 1);
    EXPECT_GAIN(8, law_gain(1.0));
    set.jato_on = 0;
    flt[0].rocket_timeout = mnw.elapsed_time + 5.0f;
    maintain_sounds();
    EXPECT_EQ(buffer_playing[8], 1);
    flt[0].rocket_timeout = mnw.elapsed_time - 1.0f;
    maintain_sounds();
    EXPECT_EQ(buffer_playing[8], 0);

    // a jet with no engine count: its shares are skipped, nothing undefined
    pln[0].num_engines = 0;
    flt[0].ENGN_aburning[0] = 1;
    maintain_sounds();
    EXPECT_EQ(buffer_playing[8], 0);
}

TEST_F(EngineSounds, RumbleWindAndRain)
{
    pistons(1, 2500.0f, 1.0f, 1.0f);
    atm.precip_now = 0.5f;
    play_engine_wind_rain(1);
    EXPECT_EQ(buffer_playing[11], 1);

    // rumble: at rest nothing, at 90 kt full, gear up nothing
    flt[0].onground_any = 1;
    pln[0].gear_deploy[52] = 1.0f;
    flt[0].v = 0.0f;
    maintain_sounds();
    EXPECT_PITCH(9, law_pitch(0.0));
    EXPECT_GAIN(9, law_gain(0.0));
    flt[0].v = 90.0f * con.ktstomsc;
    maintain_sounds();
    EXPECT_PITCH(9, 1.0);
    EXPECT_GAIN(9, law_gain(1.0));
    pln[0].gear_deploy[52] = 0.05f;
    maintain_sounds();
    EXPECT_PITCH(9, 1.0);
    EXPECT_GAIN(9, law_gain(0.0));

    // wind: half of Vne, gear down 20 % more
    flt[0].v_ind = 80.0f;
    pln[0].gear_deploy[52] = 0.0f;
    maintain_sounds();
    EXPECT_PITCH(10, law_pitch(0.5));
    EXPECT_GAIN(10, law_gain(0.25));
    pln[0].gear_deploy[52] = 1.0f;
    maintain_sounds();
    EXPECT_PITCH(10, law_pitch(0.6));
    EXPECT_GAIN(10, law_gain(0.36));

    // rain above freezing: (0.5 + 1.5 x 0.5) x 0.5
    EXPECT_PITCH(11, law_pitch(0.625));
    EXPECT_GAIN(11, law_gain(0.625));
    // below freezing the rain is left as it is
    set_frq_vol(0.3f, 0.3f, 11);
    atm.temp_sea_C = -5.0f;
    maintain_sounds();
    EXPECT_PITCH(11, law_pitch(0.3));
    EXPECT_GAIN(11, law_gain(0.3));

    // no never-exceed speed: the terms that divide by it are skipped
    atm.temp_sea_C = 5.0f;
    pln[0].Vne = 0.0f;
    maintain_sounds();
    EXPECT_PITCH(10, law_pitch(0.0));
    EXPECT_GAIN(10, law_gain(0.0));
    EXPECT_PITCH(11, law_pitch(0.25));
    EXPECT_GAIN(11, law_gain(0.25));

    // stopping everything
    play_engine_wind_rain(0);
    for (int n = 0; n < SND_BUF_DIM; ++n) EXPECT_EQ(buffer_playing[n], 0) << n;
    for (int n = 0; n <= 11; ++n) EXPECT_EQ(plat_sound_playing(ds_obj8, n), 0) << n;
}

// ---------------------------------------------------------------- the data kit's sounds

TEST_F(Sound, DataKitSoundsLoadAndLoopsJoin)
{
    std::snprintf(wav_path, sizeof wav_path, "%s", QUENMARK_PROGRAM_FOLDER "Resources:sounds:");
    struct file {
        const char* name;
        bool loop;
    };
    const file files[] = {
        {"eng_RCP.wav", true},  {"eng_TRB.wav", true},   {"eng_JET.wav", true},  {"eng_ROC.wav", true},
        {"eng_HRCP.wav", true}, {"eng_HTRB.wav", true},  {"eng_GYR.wav", true},  {"revt.wav", true},
        {"rumb.wav", true},     {"wind.wav", true},      {"rain.wav", true},     {"thun.wav", false},
        {"stal.wav", true},     {"eng_STRT.wav", true},  {"flap.wav", true},     {"desc.wav", true},
        {"clim.wav", true},     {"gear.wav", false},     {"lrun.wav", false},    {"lwet.wav", false},
        {"loff.wav", false},    {"lwat.wav", false},     {"boom.wav", false},    {"sink.wav", false},
        {"pull.wav", false},    {"gwrn.wav", false},     {"glid.wav", false},    {"mini.wav", false},
        {"wshr.wav", false},    {"caut.wav", false},     {"1000ft.wav", false},  {"500ft.wav", false},
        {"400ft.wav", false},   {"300ft.wav", false},    {"200ft.wav", false},   {"100ft.wav", false},
        {"50ft.wav", false},    {"40ft.wav", false},     {"30ft.wav", false},    {"20ft.wav", false},
        {"10ft.wav", false},    {"mdot.wav", false},     {"mdas.wav", false},    {"tcas.wav", false},
    };
    const std::string folder = QUENMARK_PROGRAM_FOLDER "Resources/sounds/";
    for (const file& f : files) {
        const pcm16 p = read_pcm(folder + f.name);
        ASSERT_EQ(p.rate, 22050u) << f.name;
        EXPECT_EQ(p.format, 1) << f.name;
        EXPECT_EQ(p.channels, 1) << f.name;
        EXPECT_EQ(p.bits, 16) << f.name;
        ASSERT_GT(p.x.size(), 1000u) << f.name;
        buffer_inited[20] = 0;
        fill_buffer(20, f.name);
        EXPECT_EQ(buffer_inited[20], 1) << f.name;

        double peak = 0.0, diff2 = 0.0;
        for (size_t i = 0; i < p.x.size(); ++i) {
            peak = std::max(peak, std::fabs(p.x[i]));
            if (i > 0) diff2 += (p.x[i] - p.x[i - 1]) * (p.x[i] - p.x[i - 1]);
        }
        EXPECT_GT(peak, 0.1) << f.name;
        EXPECT_LE(peak, 1.0) << f.name;
        if (f.loop) {
            // the jump from the last sample back to the first is no larger
            // than the steps inside the loop
            const double step = std::sqrt(diff2 / double(p.x.size() - 1));
            EXPECT_LE(std::fabs(p.x.front() - p.x.back()), 4.0 * step + 1e-3) << f.name;
        } else {
            // once-only sounds begin and end at rest
            EXPECT_LT(std::fabs(p.x.front()), 0.01) << f.name;
            EXPECT_LT(std::fabs(p.x.back()), 0.01) << f.name;
        }
    }
    // the radio chatter: a dozen calls
    int calls = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder + "radio chatter")) {
        const pcm16 p = read_pcm(e.path().string());
        EXPECT_EQ(p.rate, 22050u) << e.path();
        EXPECT_EQ(p.bits, 16) << e.path();
        const std::string name = e.path().filename().string();
        std::snprintf(rad_path, sizeof rad_path, "%s", QUENMARK_PROGRAM_FOLDER "Resources:sounds:radio chatter:");
        buffer_inited[50] = 0;
        fill_buffer(50, name.c_str());
        EXPECT_EQ(buffer_inited[50], 1) << name;
        EXPECT_GE(sound_duration[50], 2.0f) << name;
        ++calls;
    }
    EXPECT_GE(calls, 12);
}
