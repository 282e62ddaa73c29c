// The sounds of "Resources/sounds": the engine loops, the noises and tones
// of the fixed buffers, the spoken warnings and call-outs, and the radio
// chatter of "Resources/sounds/radio chatter". All are 22050 Hz 16-bit mono
// PCM. Loops last one second and hold only whole periods (partials and
// modulations at whole hertz, noise filtered around the loop), so their end
// joins their start; once-only sounds fade in and out. Speech comes from
// espeak-ng, synthesised into memory. Noise comes from a fixed generator per
// sound: two runs write identical files.
#include <espeak-ng/speak_lib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "datakit.h"

namespace {

constexpr int dk_rate = 22050;
constexpr int dk_loop_len = dk_rate;  // one second
constexpr double dk_pi = 3.14159265358979323846;

using wave = std::vector<double>;

// A fixed pseudo-random sequence in -1..1.
struct dk_noise {
    uint32_t s;
    explicit dk_noise(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    double next()
    {
        s = s * 1664525u + 1013904223u;
        return double(s >> 8) / double(1u << 23) - 1.0;
    }
};

wave dk_white(int n, uint32_t seed)
{
    dk_noise g(seed);
    wave w = wave(size_t(n), 0.0);
    for (double& v : w) v = g.next();
    return w;
}

double dk_coef(double fc) { return 1.0 - std::exp(-2.0 * dk_pi * fc / dk_rate); }

// One-pole low-pass. loop: the signal is one period of a loop; the filter
// runs over it twice and keeps the second pass, so the end joins the start.
void dk_lowpass(wave& x, double fc, bool loop)
{
    const double a = dk_coef(fc);
    double y = 0.0;
    if (loop)
        for (double v : x) y += a * (v - y);
    for (double& v : x) {
        y += a * (v - y);
        v = y;
    }
}

void dk_highpass(wave& x, double fc, bool loop)
{
    wave low = x;
    dk_lowpass(low, fc, loop);
    for (size_t i = 0; i < x.size(); ++i) x[i] -= low[i];
}

// Band noise: white noise through a high-pass and two low-passes.
wave dk_band(int n, uint32_t seed, double lo, double hi, bool loop)
{
    wave w = dk_white(n, seed);
    dk_highpass(w, lo, loop);
    dk_lowpass(w, hi, loop);
    dk_lowpass(w, hi, loop);
    return w;
}

// Adds a partial of f Hz (whole hertz in loops) with amplitude a and phase p.
void dk_add_sine(wave& x, double f, double a, double p)
{
    for (size_t i = 0; i < x.size(); ++i) x[i] += a * std::sin(2.0 * dk_pi * f * double(i) / dk_rate + p);
}

// Harmonics 1..count of f0 with amplitudes 1 / k^tilt and fixed phases.
void dk_add_harmonics(wave& x, double f0, int count, double tilt, double a, uint32_t seed)
{
    dk_noise g(seed);
    for (int k = 1; k <= count; ++k) dk_add_sine(x, f0 * k, a / std::pow(double(k), tilt), dk_pi * g.next());
}

// Multiplies by 1 - depth/2 + depth/2 * cos(2 pi f t): a throb at f Hz.
void dk_throb(wave& x, double f, double depth)
{
    for (size_t i = 0; i < x.size(); ++i)
        x[i] *= 1.0 - 0.5 * depth + 0.5 * depth * std::cos(2.0 * dk_pi * f * double(i) / dk_rate);
}

void dk_mix(wave& x, const wave& y, double a)
{
    for (size_t i = 0; i < x.size() && i < y.size(); ++i) x[i] += a * y[i];
}

// Envelope of a once-only sound: attack, then exponential decay with the
// time constant tau (s); 0 tau holds.
void dk_decay(wave& x, double attack, double tau)
{
    for (size_t i = 0; i < x.size(); ++i) {
        const double t = double(i) / dk_rate;
        double e = t < attack ? t / attack : 1.0;
        if (tau > 0.0 && t > attack) e *= std::exp(-(t - attack) / tau);
        x[i] *= e;
    }
}

// Short fades at both ends of a once-only sound.
void dk_fade(wave& x, double in_s, double out_s)
{
    const size_t a = size_t(in_s * dk_rate), b = size_t(out_s * dk_rate);
    for (size_t i = 0; i < a && i < x.size(); ++i) x[i] *= double(i) / double(a);
    for (size_t i = 0; i < b && i < x.size(); ++i) x[x.size() - 1 - i] *= double(i) / double(b);
}

// Writes x scaled to the peak (0..1 of full scale) as a 16-bit mono WAV.
bool dk_write_wav(const std::string& path, const wave& x, double peak)
{
    double m = 0.0;
    for (double v : x) m = std::fmax(m, std::fabs(v));
    const double k = m > 0.0 ? peak * 32767.0 / m : 0.0;
    const uint32_t bytes = uint32_t(x.size() * 2);
    std::string out;
    out.reserve(44 + bytes);
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&out](uint32_t v) {
        out += char(v & 0xFF);
        out += char((v >> 8) & 0xFF);
    };
    out += "RIFF";
    u32(36 + bytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);             // PCM
    u16(1);             // mono
    u32(dk_rate);       // samples per second
    u32(dk_rate * 2);   // bytes per second
    u16(2);             // block alignment
    u16(16);            // bits per sample
    out += "data";
    u32(bytes);
    for (double v : x) {
        const long s = std::lround(std::fmax(-32768.0, std::fmin(32767.0, v * k)));
        u16(uint32_t(uint16_t(int16_t(s))));
    }
    return dk_write_text(path, out);
}

// ---------------------------------------------------------------- engines

// Piston: 4 cylinders at 2500 rpm fire 83 times a second.
wave dk_eng_piston(uint32_t seed)
{
    wave x(dk_loop_len, 0.0);
    dk_add_harmonics(x, 83.0, 14, 0.7, 1.0, seed);
    dk_add_harmonics(x, 41.0, 4, 1.0, 0.25, seed + 1);
    wave n = dk_band(dk_loop_len, seed + 2, 80.0, 1500.0, true);
    dk_throb(n, 83.0, 0.8);
    dk_mix(x, n, 2.0);
    return x;
}

// Turboprop: compressor whine over the propeller's blade buzz.
wave dk_eng_turbine(uint32_t seed)
{
    wave x(dk_loop_len, 0.0);
    dk_add_harmonics(x, 95.0, 10, 0.9, 1.0, seed);
    dk_add_sine(x, 1210.0, 0.25, 0.0);
    dk_add_sine(x, 2420.0, 0.1, 0.5);
    dk_mix(x, dk_band(dk_loop_len, seed + 1, 200.0, 3000.0, true), 3.0);
    return x;
}

wave dk_eng_jet(uint32_t seed)
{
    wave x = dk_band(dk_loop_len, seed, 60.0, 1800.0, true);
    for (double& v : x) v *= 6.0;
    dk_add_sine(x, 3100.0, 0.12, 0.0);
    dk_add_sine(x, 4650.0, 0.06, 1.0);
    return x;
}

wave dk_eng_rocket(uint32_t seed)
{
    wave x = dk_band(dk_loop_len, seed, 30.0, 900.0, true);
    for (double& v : x) v *= 6.0;
    dk_noise g(seed + 1);
    wave crackle(dk_loop_len, 0.0);
    for (double& v : crackle) v = g.next() > 0.985 ? g.next() : 0.0;
    dk_lowpass(crackle, 2500.0, true);
    dk_mix(x, crackle, 8.0);
    return x;
}

// Helicopters: the main rotor's blades thump under the engine.
wave dk_eng_heli(bool turbine, uint32_t seed)
{
    wave x = turbine ? dk_eng_turbine(seed) : dk_eng_piston(seed);
    wave slap = dk_band(dk_loop_len, seed + 5, 40.0, 400.0, true);
    for (double& v : slap) v *= 8.0;
    dk_throb(slap, 16.0, 1.0);
    dk_mix(x, slap, 1.0);
    return x;
}

wave dk_eng_gyro(uint32_t seed)
{
    wave x = dk_band(dk_loop_len, seed, 80.0, 900.0, true);
    for (double& v : x) v *= 6.0;
    dk_throb(x, 10.0, 0.9);
    dk_add_harmonics(x, 21.0, 4, 1.0, 0.3, seed + 1);
    return x;
}

// ---------------------------------------------------------------- noises and tones

struct dk_sound {
    const char* name;
    wave (*make)();
    double peak;
};

// Band noise around the loop, throbbing at f Hz.
wave dk_band_loop(uint32_t seed, double lo, double hi, double f, double depth)
{
    wave x = dk_band(dk_loop_len, seed, lo, hi, true);
    dk_throb(x, f, depth);
    return x;
}

// A once-only burst of band noise: attack, decay with tau, faded ends.
wave dk_burst(double seconds, uint32_t seed, double lo, double hi, double attack, double tau)
{
    wave x = dk_band(int(seconds * dk_rate), seed, lo, hi, false);
    dk_decay(x, attack, tau);
    dk_fade(x, 0.003, 0.02);
    return x;
}

wave dk_revt() { return dk_band_loop(8, 40.0, 700.0, 3.0, 0.3); }
wave dk_rumb() { return dk_band_loop(9, 15.0, 90.0, 7.0, 0.5); }
wave dk_wind() { return dk_band_loop(10, 150.0, 1200.0, 1.0, 0.4); }
wave dk_rain()
{
    wave x = dk_band(dk_loop_len, 11, 1500.0, 8000.0, true);
    dk_noise g(111);
    wave drops(dk_loop_len, 0.0);
    for (double& v : drops) v = g.next() > 0.995 ? g.next() : 0.0;
    dk_highpass(drops, 800.0, true);
    dk_mix(x, drops, 1.5);
    return x;
}
wave dk_thun()
{
    wave x = dk_band(3 * dk_rate, 12, 20.0, 250.0, false);
    wave roll = dk_band(3 * dk_rate, 120, 0.5, 4.0, false);
    for (size_t i = 0; i < x.size(); ++i) x[i] *= 0.3 + std::fabs(roll[i]) * 40.0;
    dk_decay(x, 0.05, 0.9);
    dk_fade(x, 0.005, 0.05);
    return x;
}
wave dk_stal()
{
    wave x(dk_loop_len, 0.0);
    for (int k = 1; k <= 9; k += 2) dk_add_sine(x, 430.0 * k, 1.0 / k, 0.0);
    return x;
}
wave dk_strt()
{
    wave x(dk_loop_len, 0.0);
    dk_add_harmonics(x, 210.0, 6, 1.0, 1.0, 14);
    dk_throb(x, 8.0, 0.6);
    dk_mix(x, dk_band(dk_loop_len, 140, 300.0, 3000.0, true), 1.5);
    return x;
}
wave dk_flap()
{
    wave x(dk_loop_len, 0.0);
    dk_add_harmonics(x, 150.0, 5, 1.2, 1.0, 15);
    dk_mix(x, dk_band(dk_loop_len, 150, 500.0, 4000.0, true), 1.0);
    return x;
}
wave dk_desc()
{
    wave x(dk_loop_len, 0.0);
    dk_add_sine(x, 400.0, 1.0, 0.0);
    dk_add_sine(x, 800.0, 0.2, 0.0);
    return x;
}
// Climb: four soft-edged beeps a second.
wave dk_clim()
{
    wave x(dk_loop_len, 0.0);
    dk_add_sine(x, 800.0, 1.0, 0.0);
    dk_add_sine(x, 1600.0, 0.2, 0.0);
    const int beat = dk_loop_len / 4;
    for (size_t i = 0; i < x.size(); ++i) {
        const double ph = double(int(i) % beat) / beat;
        const double g = ph < 0.5 ? std::sin(dk_pi * ph / 0.5) : 0.0;
        x[i] *= g * g;
    }
    return x;
}
wave dk_gear()
{
    const int n = int(1.4 * dk_rate);
    wave x(size_t(n), 0.0);
    dk_add_harmonics(x, 120.0, 6, 1.0, 0.4, 18);
    dk_mix(x, dk_band(n, 180, 300.0, 2500.0, false), 1.0);
    wave clunk = dk_band(n, 181, 30.0, 300.0, false);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / dk_rate - 1.15;
        clunk[size_t(i)] *= t < 0.0 ? 0.0 : 12.0 * std::exp(-t / 0.06);
    }
    dk_mix(x, clunk, 1.0);
    dk_fade(x, 0.02, 0.05);
    return x;
}
wave dk_lrun() { return dk_burst(0.6, 19, 900.0, 2500.0, 0.01, 0.15); }
wave dk_lwet() { return dk_burst(0.7, 20, 600.0, 6000.0, 0.02, 0.2); }
wave dk_loff()
{
    wave x = dk_burst(0.5, 21, 20.0, 200.0, 0.005, 0.12);
    dk_mix(x, dk_burst(0.5, 210, 400.0, 3000.0, 0.005, 0.12), 0.3);
    return x;
}
wave dk_lwat()
{
    wave x = dk_band(int(0.9 * dk_rate), 22, 250.0, 3500.0, false);
    dk_throb(x, 9.0, 0.6);
    dk_decay(x, 0.03, 0.3);
    dk_fade(x, 0.003, 0.03);
    return x;
}
wave dk_boom()
{
    const int n = int(2.5 * dk_rate);
    wave x = dk_band(n, 23, 20.0, 2500.0, false);
    dk_mix(x, dk_band(n, 230, 10.0, 120.0, false), 6.0);
    dk_decay(x, 0.005, 0.6);
    dk_fade(x, 0.002, 0.05);
    return x;
}
// Master caution: a two-tone chime.
wave dk_caut()
{
    wave x(size_t(0.8 * dk_rate), 0.0);
    dk_add_sine(x, 880.0, 1.0, 0.0);
    dk_add_sine(x, 1320.0, 0.6, 0.0);
    dk_add_sine(x, 2640.0, 0.15, 0.0);
    dk_decay(x, 0.01, 0.25);
    dk_fade(x, 0.003, 0.03);
    return x;
}
wave dk_morse(double seconds)
{
    wave x(size_t(seconds * dk_rate), 0.0);
    dk_add_sine(x, 1020.0, 1.0, 0.0);
    dk_fade(x, 0.005, 0.005);
    return x;
}
wave dk_mdot() { return dk_morse(0.1); }
wave dk_mdas() { return dk_morse(0.3); }

const dk_sound k_noises[] = {
    {"revt.wav", dk_revt, 0.8}, {"rumb.wav", dk_rumb, 0.8}, {"wind.wav", dk_wind, 0.7},
    {"rain.wav", dk_rain, 0.6}, {"thun.wav", dk_thun, 0.9}, {"stal.wav", dk_stal, 0.6},
    {"eng_STRT.wav", dk_strt, 0.6}, {"flap.wav", dk_flap, 0.5}, {"desc.wav", dk_desc, 0.5},
    {"clim.wav", dk_clim, 0.5}, {"gear.wav", dk_gear, 0.7}, {"lrun.wav", dk_lrun, 0.7},
    {"lwet.wav", dk_lwet, 0.7}, {"loff.wav", dk_loff, 0.8}, {"lwat.wav", dk_lwat, 0.7},
    {"boom.wav", dk_boom, 0.95}, {"caut.wav", dk_caut, 0.6}, {"mdot.wav", dk_mdot, 0.5},
    {"mdas.wav", dk_mdas, 0.5},
};

// ---------------------------------------------------------------- speech

wave g_speech;  // the synthesiser's output of the current text

int dk_speech_cb(short* samples, int count, espeak_EVENT*)
{
    for (int i = 0; samples && i < count; ++i) g_speech.push_back(samples[i] / 32768.0);
    return 0;
}

int g_speech_rate = 0;  // the synthesiser's sample rate, 0 until it starts

bool dk_speech_start()
{
    if (g_speech_rate > 0) return true;
    g_speech_rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (g_speech_rate <= 0) {
        std::fprintf(stderr, "datakit: the speech synthesiser does not start\n");
        return false;
    }
    espeak_SetSynthCallback(dk_speech_cb);
    if (espeak_SetVoiceByName("en-us") != EE_OK && espeak_SetVoiceByName("en") != EE_OK) {
        std::fprintf(stderr, "datakit: no English voice for the speech synthesiser\n");
        return false;
    }
    return true;
}

// text spoken at rate (words per minute) and pitch (0..100), at 22050 Hz,
// silence trimmed off both ends.
bool dk_say(const char* text, int rate, int pitch, wave& out)
{
    if (!dk_speech_start()) return false;
    g_speech.clear();
    espeak_SetParameter(espeakRATE, rate, 0);
    espeak_SetParameter(espeakPITCH, pitch, 0);
    const std::string t = text;
    if (espeak_Synth(t.c_str(), t.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_AUTO, nullptr, nullptr) != EE_OK ||
        espeak_Synchronize() != EE_OK || g_speech.empty()) {
        std::fprintf(stderr, "datakit: cannot synthesise \"%s\"\n", text);
        return false;
    }
    // to 22050 Hz by linear interpolation when the synthesiser runs at
    // another rate
    wave w;
    if (g_speech_rate == dk_rate) {
        w = g_speech;
    } else {
        const double step = double(g_speech_rate) / dk_rate;
        for (double s = 0.0; s + 1.0 < double(g_speech.size()); s += step) {
            const size_t i = size_t(s);
            const double f = s - double(i);
            w.push_back(g_speech[i] * (1.0 - f) + g_speech[i + 1] * f);
        }
    }
    size_t a = 0, b = w.size();
    while (a < b && std::fabs(w[a]) < 0.003) ++a;
    while (b > a && std::fabs(w[b - 1]) < 0.003) --b;
    const size_t pad = size_t(0.03 * dk_rate);
    a = a > pad ? a - pad : 0;
    b = b + pad < w.size() ? b + pad : w.size();
    out.assign(w.begin() + long(a), w.begin() + long(b));
    dk_fade(out, 0.005, 0.01);
    return true;
}

struct dk_call {
    const char* name;
    const char* text;
};

// The warnings and call-outs of the ground-proximity and traffic systems.
const dk_call k_calls[] = {
    {"sink.wav", "sink rate"},     {"pull.wav", "pull up"},        {"gwrn.wav", "too low, gear"},
    {"glid.wav", "glide slope"},   {"mini.wav", "minimums"},       {"wshr.wav", "wind shear"},
    {"1000ft.wav", "one thousand"}, {"500ft.wav", "five hundred"}, {"400ft.wav", "four hundred"},
    {"300ft.wav", "three hundred"}, {"200ft.wav", "two hundred"},  {"100ft.wav", "one hundred"},
    {"50ft.wav", "fifty"},         {"40ft.wav", "forty"},          {"30ft.wav", "thirty"},
    {"20ft.wav", "twenty"},        {"10ft.wav", "ten"},            {"tcas.wav", "traffic, traffic"},
};

// Radio chatter: other stations and controllers, through a narrow radio
// band with a little static.
const dk_call k_chatter[] = {
    {"chatter01.wav", "Tower, November four two one alpha, holding short runway two eight, ready for departure."},
    {"chatter02.wav", "November four two one alpha, wind two seven zero at eight, runway two eight, cleared for takeoff."},
    {"chatter03.wav", "Skylark three one five, climb and maintain one zero thousand."},
    {"chatter04.wav", "Climb and maintain one zero thousand, Skylark three one five."},
    {"chatter05.wav", "Bluebird two two, contact departure one two five point three five. Good day."},
    {"chatter06.wav", "One two five point three five, Bluebird two two, good day."},
    {"chatter07.wav", "Ground, November six niner tango, at the ramp, request taxi with information bravo."},
    {"chatter08.wav", "November six niner tango, taxi to runway three one via alpha, hold short of runway two six."},
    {"chatter09.wav", "Skylark three one five, traffic eleven o'clock, four miles, opposite direction, altitude unknown."},
    {"chatter10.wav", "Looking for the traffic, Skylark three one five."},
    {"chatter11.wav", "Redwing four zero, descend and maintain six thousand, expect the I L S runway two four."},
    {"chatter12.wav", "Down to six thousand, expect I L S two four, Redwing four zero."},
};

void dk_radio(wave& x, uint32_t seed)
{
    dk_highpass(x, 300.0, false);
    dk_lowpass(x, 3000.0, false);
    dk_lowpass(x, 3000.0, false);
    double m = 0.0;
    for (double v : x) m = std::fmax(m, std::fabs(v));
    const wave hiss = dk_band(int(x.size()), seed, 500.0, 4000.0, false);
    for (size_t i = 0; i < x.size(); ++i) x[i] = std::tanh(2.0 * x[i] / (m > 0.0 ? m : 1.0)) + 0.05 * hiss[i];
    dk_fade(x, 0.005, 0.01);
}

}  // namespace

bool dk_sounds(const std::string& root)
{
    const std::string dir = root + "Resources/sounds/";
    const std::string chatter = dir + "radio chatter/";
    if (!dk_make_dir(chatter)) return false;

    struct engine {
        const char* name;
        wave w;
    };
    const engine engines[] = {
        {"eng_RCP.wav", dk_eng_piston(1)},       {"eng_TRB.wav", dk_eng_turbine(2)},
        {"eng_JET.wav", dk_eng_jet(3)},          {"eng_ROC.wav", dk_eng_rocket(4)},
        {"eng_HRCP.wav", dk_eng_heli(false, 5)}, {"eng_HTRB.wav", dk_eng_heli(true, 6)},
        {"eng_GYR.wav", dk_eng_gyro(7)},
    };
    for (const engine& e : engines)
        if (!dk_write_wav(dir + e.name, e.w, 0.7)) return false;
    for (const dk_sound& s : k_noises)
        if (!dk_write_wav(dir + s.name, s.make(), s.peak)) return false;

    wave w;
    for (const dk_call& c : k_calls)
        if (!dk_say(c.text, 185, 40, w) || !dk_write_wav(dir + c.name, w, 0.9)) return false;
    uint32_t k = 0;
    for (const dk_call& c : k_chatter) {
        ++k;
        if (!dk_say(c.text, 170 + int(k % 4) * 12, 30 + int(k * 7 % 40), w)) return false;
        dk_radio(w, 300 + k);
        if (!dk_write_wav(chatter + c.name, w, 0.8)) return false;
    }
    espeak_Terminate();
    g_speech_rate = 0;
    return true;
}
