// Sound buffers, and the engine, wind and rain sounds of the user's aircraft.
#include "KQ_SOUND.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "KQ_FILE.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "platform.h"

plat_sound_device* ds_obj8 = nullptr;
int32_t buffer_inited[SND_BUF_DIM];
int32_t buffer_playing[SND_BUF_DIM];
float sound_duration[SND_BUF_DIM];
std::ifstream inf_snd;

// The random flutter of the reverser roar and the eye's distance at the last
// step, kept between steps of maintain_sounds.
float rev_frq_rat = 1.0f, rev_frq_rat_del = 0.0f;
float rev_vol_rat = 1.0f, rev_vol_rat_del = 0.0f;
float mod_time = 0.0f;
float o_dis = 0.0f;

plat_speech_voice* cpTTSVoice = nullptr;
char wide_str[2 * str_dim];

namespace {

constexpr int snd_chatter_lo = 45;  // radio chatter: 45..94
constexpr int snd_rate = 22050;     // the one sample rate of every sound

bool snd_is_chatter(int en) { return en >= snd_chatter_lo && en < SND_BUF_DIM; }

// The switch and chatter gates of play_buffer and set_frq_vol: 1 when the
// number may sound now.
bool snd_gates_open(int en)
{
    if (!mnw.sound_on && !snd_is_chatter(en)) return false;
    if (!set.atc_chatter && snd_is_chatter(en)) return false;
    return true;
}

// A NaN or an infinity counts as 0 before it becomes an integer.
float snd_finite(float v) { return std::isfinite(v) ? v : 0.0f; }

// Volume in hundredths of a decibel for a loudness of buffer en as the
// headset and view stand: -5000 (-50 dB) .. 0.
int32_t snd_volume_mB(float vol_rat, int en)
{
    float vol = snd_finite(vol_rat);
    if (set.snd_headset && !con.view_is_external && en >= 0 && en <= 14) vol *= 0.4f;
    vol *= 0.67f;
    const float s = std::sqrt(fltmax2(vol, 0.0f));
    return int32_t(fltlim(snd_finite(-5000.0f + 5000.0f * s), -5000.0f, 0.0f));
}

// Frequency in Hz for a pitch ratio: 100..100000.
int32_t snd_frequency_Hz(float frq_rat)
{
    return int32_t(fltlim(snd_finite(frq_rat * float(snd_rate)), 100.0f, 100000.0f));
}

// ---------------------------------------------------------------- WAV reader

// The sound being read by fill_buffer: its buffer, and whether the file is
// the user's aircraft's own (it comes with the aircraft, from outside the
// program's own data).
struct snd_reading {
    int index;
    bool own;
    const char* path;  // the file opened, in platform form
};

// A sound file that failed a check. The program's own sound ends the
// program with its alert (l1 .. l4); the aircraft's own is left out with
// one line in "Error.out" naming the file and the check, its buffer stays
// silent and the flight goes on.
void snd_refuse(const snd_reading& r, const char* l1, const char* l2, const char* l3, const char* l4)
{
    inf_snd.close();
    if (!r.own) {
        MACIBM_alert(0, l1, l2, l3, l4, 16);
        return;
    }
    if (r.index >= 0 && r.index < SND_BUF_DIM) {
        buffer_inited[r.index] = 0;  // nothing an earlier aircraft left there plays
        sound_duration[r.index] = 0.0f;
    }
    char label[str_dim + 32];
    std::snprintf(label, sizeof label, "the aircraft's own sound %.*s", str_dim - 1, r.path ? r.path : "");
    log_skipped(label, l1, "", "", "");
}

void snd_fail(const snd_reading& r, const char* what, const char* path) { snd_refuse(r, what, path, "", ""); }

// A little-endian field of `bytes` (2 or 4) bytes; false when the file ends.
bool snd_read_le(uint32_t* v, int bytes)
{
    unsigned char b[4] = {0, 0, 0, 0};
    inf_snd.read(reinterpret_cast<char*>(b), bytes);
    if (!inf_snd.good() || inf_snd.gcount() != bytes) return false;
    *v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

// Opens path (':' separators) on inf_snd; the converted path stays in path.
bool snd_open(char (&path)[str_dim])
{
    set_dir_chars(path);
    inf_snd.close();
    inf_snd.clear();
    char real[str_dim];
    if (plat_resolve(path, real, sizeof real)) inf_snd.open(real, std::ios::in | std::ios::binary);
    if (!inf_snd.is_open()) inf_snd.setstate(std::ios::failbit);
    return inf_snd.good();
}

// The path of the user's aircraft's own sound for number n into path: the
// "sounds:" folder beside the aircraft file, the aircraft's name without its
// extension, a blank and the file name. False when the aircraft's name is
// not the last component of its path, or the result does not fit.
bool snd_own_path(int n, const char* name, char (&path)[str_dim])
{
    const char* plane_path = set.plane_path[0];
    const char* plane_name = set.plane_name[0];
    const size_t lp = strnlen(plane_path, SET_PATH_LEN), ln = strnlen(plane_name, SET_PATH_LEN);
    if (lp >= SET_PATH_LEN || ln >= SET_PATH_LEN || ln <= 4 || ln >= lp) return false;
    const size_t cut = lp - ln;
    const char sep = plane_path[cut - 1];
    if (sep != ':' && sep != '/' && sep != '\\') return false;
    if (std::strcmp(plane_path + cut, plane_name) != 0) return false;
    char engn[10] = "engn1.wav";
    if (n < 8) engn[4] = char('1' + n);
    std::string p(plane_path, cut);
    p += "sounds:";
    p.append(plane_name, ln - 4);
    p += ' ';
    p += n < 8 ? engn : name;
    if (p.size() >= sizeof path) return false;
    std::memcpy(path, p.c_str(), p.size() + 1);
    return true;
}

// ---------------------------------------------------------------- engine sounds

// The sound engine count of the user's aircraft.
int snd_engines(const acft_struct& a)
{
    if (a.ac_type == 1) return 1;
    if (a.ac_type == 2) return 2;
    return intlim(a.num_engines, 0, ACF_ENGN_DIM);
}

// term / divisor, or nothing when the divisor is not positive.
float snd_per(float term, float divisor) { return divisor > 0.0f ? term / divisor : 0.0f; }

// Loudness factor (1 - dis / range, limited to 0..1) squared and the Doppler
// pitch factor of the eye outside; both 1 inside.
void snd_outside(float dis, float range, float range_rate, float* dv, float* df)
{
    *dv = 1.0f;
    *df = 1.0f;
    if (!con.view_is_external) return;
    const float t = fltlim(1.0f - dis / range, 0.0f, 1.0f);
    *dv = t * t;
    const float closing = atm.spd_snd > 0.0f ? range_rate / atm.spd_snd : 0.0f;
    *df = 1.0f - fltlim(snd_finite(closing), -0.999f, 0.999f);
}

// Hearing range of an engine type outside, m.
float snd_range(int en_type)
{
    switch (en_type) {
    case EN_TYPE_TURBINE: return 800.0f;
    case EN_TYPE_FAN_JET: return 1000.0f;
    case EN_TYPE_JET: return 1200.0f;
    case EN_TYPE_ROCKET:
    case EN_TYPE_TIP_ROCKET: return 2400.0f;
    default: return 600.0f;
    }
}

// Speed ratio r of engine e: shaft, rotor or N1 against its reference.
float snd_speed_ratio(const acft_struct& a, const flit_struct& f, int e)
{
    const int t = a.en_type[e];
    const float rpm = con.rpmtorsc;
    if (a.ac_type == 1 && t == EN_TYPE_TURBINE) return f.ENGN_tacrad[e] / (400.0f * rpm);
    if (a.ac_type == 1 && (t == EN_TYPE_RECIP_CARB || t == EN_TYPE_RECIP_INJECTED))
        return f.ENGN_tacrad[e] / (500.0f * rpm);
    if (a.ac_type == 2 && e == 1) return f.POINT_tacrad[e] / (320.0f * rpm);
    if (a.vectEQ && t == EN_TYPE_TURBINE) return f.ENGN_tacrad[e] / (500.0f * rpm);
    if (t == EN_TYPE_TURBINE) return f.ENGN_tacrad[e] / (1900.0f * rpm);
    if (t == EN_TYPE_JET || t == EN_TYPE_FAN_JET || t == EN_TYPE_LIFT_FAN) return f.ENGN_N1_[e] / 100.0f;
    if (t == EN_TYPE_ROCKET) return f.ENGN_thro[e];
    if (t == EN_TYPE_TIP_ROCKET) return f.POINT_tacrad[e] / (400.0f * rpm);
    if (a.pmax * con.watttohp < 10.0f) return f.ENGN_tacrad[e] / (7000.0f * rpm);
    return f.ENGN_tacrad[e] / (2500.0f * rpm);
}

}  // namespace

// ---------------------------------------------------------------- device

int init_sound()
{
    for (int n = 0; n < SND_BUF_DIM; ++n) buffer_inited[n] = buffer_playing[n] = 0;
    MACIBM_showinit("Will init sound.");
    MACIBM_showinit("Will create direct sound 8.");
    ds_obj8 = plat_sound_open();
    if (!ds_obj8) return 0;
    // the device plays for the whole process; there is no level to set
    MACIBM_showinit("Will set coop sound level.");
    return 1;
}

void dispose_sound()
{
    if (!mnw.sound_avail) return;
    // the voice streams through the device: it goes first
    plat_speech_close(cpTTSVoice);
    cpTTSVoice = nullptr;
    mnw.voice_avail = 0;
    if (ds_obj8) plat_sound_close(ds_obj8);
    ds_obj8 = nullptr;
}

void rest_sound()
{
    if (mnw.sound_avail && ds_obj8) plat_sound_rest(ds_obj8, cpTTSVoice);
}

// ---------------------------------------------------------------- speech

int32_t initspeechsynth()
{
    MACIBM_showinit("Will init speech synthesis.");
    if (!cpTTSVoice) cpTTSVoice = plat_speech_open(ds_obj8);
    return cpTTSVoice ? 1 : 0;
}

void showstring(const char* text)
{
    C_to_C(text, mnw.verbal_string);
    const size_t n = strnlen(mnw.verbal_string, sizeof mnw.verbal_string);
    mnw.verbal_timeout = mnw.elapsed_time + 6.0f + 0.125f * float(n);
}

void speakstring(const char* text)
{
    showstring(text);
    const size_t n = strnlen(mnw.verbal_string, sizeof mnw.verbal_string);
    if (!mnw.voice_avail || !mnw.voice_on || !cpTTSVoice) return;

    // Latin-1 to UTF-8: a byte above 127 is the code point of that value
    size_t k = 0;
    for (size_t i = 0; i < n && k + 2 < sizeof wide_str; ++i) {
        const unsigned char c = static_cast<unsigned char>(mnw.verbal_string[i]);
        if (c < 0x80) {
            wide_str[k++] = char(c);
        } else {
            wide_str[k++] = char(0xC0 | (c >> 6));
            wide_str[k++] = char(0x80 | (c & 0x3F));
        }
    }
    wide_str[k] = 0;
    if (!plat_speech_purge(cpTTSVoice)) return;
    (void)plat_speech_speak(cpTTSVoice, wide_str);
}

void checkrange(int en)
{
    if (en < 0) MACIBM_alert(0, "checkrange sound out of range lo!", "", "", "", 16);
    if (en >= SND_BUF_DIM) MACIBM_alert(0, "checkrange sound out of range hi!", "", "", "", 16);
}

int find4(char a, char b, char c, char d)
{
    char w[4] = {0, 0, 0, 0};
    while (!(w[0] == a && w[1] == b && w[2] == c && w[3] == d) && inf_snd.good()) {
        w[0] = w[1];
        w[1] = w[2];
        w[2] = w[3];
        const int next = inf_snd.get();
        if (next == std::char_traits<char>::eof()) return 0;
        w[3] = char(next);
    }
    return inf_snd.good() && w[0] == a && w[1] == b && w[2] == c && w[3] == d ? 1 : 0;
}

void fill_buffer(int index, const char* name)
{
    if (index % 20 == 0) {
        char text[str_dim];
        std::string s = std::string("Loading sound ") + name + ".";
        std::snprintf(text, sizeof text, "%s", s.c_str());
        MACIBM_showinit(text);
    }
    checkrange(index);
    if (!mnw.sound_avail || !ds_obj8) return;

    char path[str_dim] = "";
    bool open = false;
    if (index < snd_chatter_lo && snd_own_path(index, name, path)) open = snd_open(path);
    const snd_reading r{index, open, path};
    if (!open) {
        const std::string p = std::string(index < snd_chatter_lo ? wav_path : rad_path) + name;
        std::snprintf(path, sizeof path, "%s", p.c_str());
        if (p.size() < sizeof path) open = snd_open(path);
    }
    if (!open) return snd_fail(r, "Cannot open a certain sound file!", path);

    inf_snd.seekg(0, std::ios::end);
    const long long file_len = inf_snd.good() ? (long long)inf_snd.tellg() : 0;
    inf_snd.seekg(0, std::ios::beg);

    if (!find4('R', 'I', 'F', 'F')) return snd_fail(r, "This is not a RIFF file.", path);
    if (!find4('W', 'A', 'V', 'E')) return snd_fail(r, "This is not a WAVE file.", path);
    if (!find4('f', 'm', 't', ' ')) return snd_fail(r, "WAVE file has no fmt chunk.", path);

    // the format record: tag, channels, rate, bytes per second, block
    // alignment, bits per sample (and an extra size nobody reads); the rest
    // of a longer chunk is skipped
    uint32_t fmt_size = 0;
    if (!snd_read_le(&fmt_size, 4)) return snd_fail(r, "Failed to read format size.", path);
    unsigned char fmt[18] = {};
    const uint32_t take = fmt_size < 18 ? fmt_size : 18;
    if (fmt_size < 16) return snd_fail(r, "Failed to read format chunk opening sound.", path);
    inf_snd.read(reinterpret_cast<char*>(fmt), take);
    if (!inf_snd.good()) return snd_fail(r, "Failed to read format chunk opening sound.", path);
    if (fmt_size > take) inf_snd.seekg(std::streamoff(fmt_size - take), std::ios::cur);
    const int tag = fmt[0] | fmt[1] << 8;
    const int channels = fmt[2] | fmt[3] << 8;
    const uint32_t rate = uint32_t(fmt[4]) | uint32_t(fmt[5]) << 8 | uint32_t(fmt[6]) << 16 | uint32_t(fmt[7]) << 24;
    const int bits = fmt[14] | fmt[15] << 8;

    if (tag != 1) return snd_refuse(r, "The sound file is not a PCM file!", "It must be!", "", path);
    if (rate != snd_rate) {
        return snd_refuse(r,
                          "This sound is not saved at 22050 hz! WAVs must be saved at 22050 hz! Open this sound with "
                          "any sound editing program and save it with a frequency of 22050 hz!",
                          "In Windows, you can use SoundRecorder, which comes with windws and can be run from "
                          "START:PROGRAMS:ACCESSORIES. Mac users SoundEdit or SoundApp.",
                          "Notify the designer of this airplane that their sounds are not all saved at 22050 hz, like "
                          "they must be!",
                          path);
    }
    // the device takes 8- or 16-bit samples, one or two channels
    if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16))
        return snd_refuse(r, "The sound file is not 8 or 16 bit mono or stereo!", "It must be!", "", path);

    if (!find4('d', 'a', 't', 'a')) return snd_fail(r, "WAVE file has no data chunk.", path);
    uint32_t size = 0;
    if (!snd_read_le(&size, 4)) return snd_fail(r, "Failed to read data size.", path);
    if (size == 0) return snd_fail(r, "The sound-file data chunk has no data.", path);
    const long long here = (long long)inf_snd.tellg();
    if (here < 0 || (long long)size > file_len - here) return snd_fail(r, "Failed to read data chunk opening sound.", path);

    unsigned char* block = new (std::nothrow) unsigned char[size];
    if (!block) return snd_fail(r, "Out of ret_chan_enmemory opening sound.", path);
    inf_snd.read(reinterpret_cast<char*>(block), std::streamsize(size));
    const bool whole = inf_snd.good() && inf_snd.gcount() == std::streamsize(size);
    inf_snd.close();
    if (!whole) {
        delete[] block;
        return snd_fail(r, "Failed to read data chunk opening sound.", path);
    }
    // whole frames only
    const int frame = channels * bits / 8;
    const uint32_t bytes = size - size % uint32_t(frame);
    if (bytes == 0) {
        delete[] block;
        return snd_fail(r, "The sound-file data chunk has no data.", path);
    }
    const int ok = plat_sound_fill(ds_obj8, index, block, int(bytes), channels, bits, int(rate));
    delete[] block;
    if (!ok) {
        MACIBM_alert(0, "Direct Sound Buffer Creation Failed", "", "", "", 16);
        return;
    }
    buffer_inited[index] = 1;
    sound_duration[index] = float(size / rate);
}

snd_watch_struct snd_watch = {};

namespace {

// set_frq_vol's work, also play_buffer's at each start.
void snd_frq_vol(float frq_rat, float vol_rat, int en)
{
    checkrange(en);
    if (!mnw.sound_avail || !ds_obj8 || !buffer_inited[en] || !buffer_playing[en]) return;
    if (!snd_gates_open(en)) return;
    // a refused setting is left as it is
    (void)plat_sound_set_volume(ds_obj8, en, snd_volume_mB(vol_rat, en));
    (void)plat_sound_set_frequency(ds_obj8, en, snd_frequency_Hz(frq_rat));
}

}  // namespace

void play_buffer(int en, int loop, float frq_rat, float vol_rat)
{
    if (snd_watch.play) snd_watch.play(en, loop, frq_rat, vol_rat);
    checkrange(en);
    if (!mnw.sound_avail || !ds_obj8 || !buffer_inited[en]) return;
    if (!snd_gates_open(en)) return;
    // outside the aircraft only the engines, roar, rumble, wind, rain,
    // thunder, touchdowns and the crash are heard
    if (con.view_is_external && ((en >= 13 && en <= 18) || en >= 24)) return;
    buffer_playing[en] = 1;
    snd_frq_vol(frq_rat, vol_rat, en);
    if (!plat_sound_play(ds_obj8, en, loop)) MACIBM_alert(0, "Can't play buffer!", "", "", "", 16);
}

void stop_buffer(int en)
{
    if (snd_watch.stop) snd_watch.stop(en);
    checkrange(en);
    if (!mnw.sound_avail || !ds_obj8 || !buffer_inited[en] || !buffer_playing[en]) return;
    buffer_playing[en] = 0;
    if (!plat_sound_stop(ds_obj8, en)) MACIBM_alert(0, "Can't stop buffer!", "", "", "", 16);
}

void set_frq_vol(float frq_rat, float vol_rat, int en)
{
    if (snd_watch.frq_vol) snd_watch.frq_vol(frq_rat, vol_rat, en);
    snd_frq_vol(frq_rat, vol_rat, en);
}

// ---------------------------------------------------------------- engine, wind and rain

void play_engine_wind_rain(int play)
{
    if (!play) {
        for (int n = 0; n < SND_BUF_DIM; ++n) stop_buffer(n);
        return;
    }
    const int n = snd_engines(pln[0]);
    for (int e = 0; e < n; ++e) play_buffer(e, 1, 1.0f, 0.0f);
    play_buffer(9, 1, 1.0f, 0.0f);
    play_buffer(10, 1, 1.0f, 0.0f);
    if (atm.temp_sea_C > 0.0f && atm.precip_now > 0.01f) play_buffer(11, 1, 1.0f, 0.0f);
}

void maintain_sounds()
{
    const acft_struct& a = pln[0];
    const flit_struct& f = flt[0];
    const float prd = mnw.prd;

    // 1. the reverser roar's flutter: a random walk pulled back toward 1
    if (mnw.elapsed_time > mod_time) {
        mod_time = mnw.elapsed_time + fltrand(0.1f, 0.2f);
        rev_frq_rat_del = fltrand(-1.0f, 1.0f);
        rev_vol_rat_del = fltrand(-1.0f, 1.0f);
    }
    rev_frq_rat = (rev_frq_rat + rev_frq_rat_del * prd) * (1.0f - prd) + prd;
    rev_vol_rat = (rev_vol_rat + rev_vol_rat_del * prd) * (1.0f - prd) + prd;

    // 2. the eye: distance and range rate (positive while drawing apart)
    const float dis = pythag(con.view_xyz[0] - f.x, con.view_xyz[1] - f.y, con.view_xyz[2] - f.z);
    const float range_rate = prd > 0.0f ? (dis - o_dis) / prd : 0.0f;
    o_dis = dis;

    // 3. the engines
    const int n = snd_engines(a);
    const float per_engine = float(a.num_engines);  // roar shares
    float af = 0.0f, av = 0.0f;
    for (int e = 0; e < n; ++e) {
        const int t = a.en_type[e];
        float dv = 1.0f, df = 1.0f;
        snd_outside(dis, snd_range(t), range_rate, &dv, &df);
        float w = f.ENGN_thro[e] * f.ENGN_mixt_pow_rat[e];
        float r = snd_speed_ratio(a, f, e);
        r = std::fabs(snd_finite(r));
        w = std::fabs(snd_finite(w));
        if ((t == EN_TYPE_ROCKET && !f.ENGN_running[e]) || f.fail_stat[51 + e] == 6) r = w = 0.0f;

        // the lowest matching row wins
        bool row = false;
        float pitch = 0.0f, loud = 0.0f;
        if (a.ac_type == 1 && t >= EN_TYPE_RECIP_CARB && t <= EN_TYPE_TURBINE_DIRECT) {
            pitch = r * df, loud = (0.4f * r + 0.1f * w + 0.5f) * dv, row = true;
        }
        if (a.ac_type != 1 && t >= EN_TYPE_RECIP_CARB && t <= EN_TYPE_TURBINE_DIRECT) {
            pitch = r * df, loud = (0.1f * r + 0.1f * w + 0.8f) * dv, row = true;
        }
        if (a.ac_type == 2 && e == 1) {
            pitch = r * df, loud = (0.2f * r + 0.8f) * dv, row = true;
        }
        if (t == EN_TYPE_JET || t == EN_TYPE_FAN_JET || t == EN_TYPE_LIFT_FAN) {
            pitch = std::sqrt(r) * df, loud = (0.1f * r + 0.1f * w + 0.8f) * dv, row = true;
        }
        if (t == EN_TYPE_ROCKET) {
            pitch = std::sqrt(r) * df, loud = (0.5f * r + 0.5f * w) * dv, row = true;
        }
        if (t == EN_TYPE_TIP_ROCKET) {
            pitch = std::sqrt(r) * df, loud = (0.2f * r + 0.8f) * dv, row = true;
        }
        if (row) set_frq_vol(pitch, loud, e);

        // the roar of jets: afterburners and reversers
        if (t == EN_TYPE_JET || t == EN_TYPE_FAN_JET) {
            if (f.ENGN_running[e] && f.ENGN_aburning[e]) {
                af += snd_per(df, per_engine);
                av += snd_per(dv, per_engine);
            }
            if (f.ENGN_running[e] && f.ENGN_rev_rat[e] > 0.01f) {
                af += snd_per(std::sqrt(r) * df * rev_frq_rat, per_engine);
                av += snd_per((0.9f * (0.5f * r + 0.5f * w) + 0.1f) * dv * rev_vol_rat, per_engine);
            }
        }
    }

    // 5. the whole aircraft outside
    float dv0 = 1.0f, df0 = 1.0f;
    snd_outside(dis, 600.0f, range_rate, &dv0, &df0);

    // 6. JATO, a rocket burn and rotor-tip rockets
    if (set.jato_on || f.rocket_timeout > mnw.elapsed_time) {
        af = df0;
        av = dv0;
    }
    for (int e = 0; e < n; ++e) {
        if (a.en_type[e] != EN_TYPE_TIP_ROCKET) continue;
        const float p = f.ENGN_thro[e] * f.ENGN_mixt_pow_rat[e];
        af = p * df0;
        av = p * dv0;
    }

    // 7. the roar, buffer 8
    if (af > 0.01f && av > 0.01f) {
        if (!buffer_playing[8]) play_buffer(8, 1, 1.0f, 0.0f);
        set_frq_vol(af, av, 8);
    } else if (buffer_playing[8]) {
        stop_buffer(8);
    }

    // 8. rolling rumble
    const float gear = a.gear_deploy[52];
    if (f.onground_any && gear > 0.1f) {
        const float q = std::sqrt(fltmax2(f.v * con.msctokts / 90.0f, 0.0f));
        set_frq_vol(q, q, 9);
    } else {
        set_frq_vol(1.0f, 0.0f, 9);
    }

    // 9. airflow
    const float k = gear > 0.01f ? 1.2f : 1.0f;
    const float q = std::fabs(snd_per(f.v_ind, a.Vne)) * k;
    set_frq_vol(q * df0, q * q * dv0, 10);

    // 10. rain above freezing
    if (atm.temp_sea_C > 0.0f && atm.precip_now > 0.01f) {
        const float p = (0.5f + 1.5f * snd_per(f.v_ind, a.Vne)) * atm.precip_now;
        set_frq_vol(p * df0, p * dv0, 11);
    }
}
