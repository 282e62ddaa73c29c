/*
 * Builds the spoken text of air traffic control and of a carrier's landing signal officer. Phrases
 * grow piece by piece in the caller's buffer through one bounded append, so the helpers are called
 * in the order they are to be heard. The airport report joins weather, wind, altimeter and runway
 * phrases, and passes one use_metar flag to both the weather and the runway choice so that the two
 * agree. The landing officer works apart from this and keeps a flag in atc between calls to tell a
 * first entry from a running approach.
 */
#include "DO_ATC.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_BIG_FUN.h"
#include "KQ_MATH_FUN.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

namespace {

const char* const atc_phonetic_digits[10] = {"zero", "one", "two",   "three", "four",
                                             "five", "six", "seven", "eight", "niner"};
const char* const atc_phonetic_letters[26] = {
    "alpha", "bravo",  "charlie", "delta",   "echo",   "foxtrot", "golf",  "hotel", "india",
    "juliet", "kilo",  "leema",   "mike",    "november", "oscar", "papa", "quebec", "romeo",
    "sierra", "tango", "uniform", "victor",  "whiskey", "x ray",  "yankee", "zooloo"};

constexpr int atc_plane_dim = 26;
// app_rand_plane draws by index range, so a new entry or another order changes which types are
// heard at which altitude.
const char* const atc_planes[atc_plane_dim] = {
    "Cessna 152",   "Cessna 172",   "Piper Warrior", "Piper Archer",   "Piper Arrow",    "Beech Duke",
    "Tobago",       "Trinidad",     "Mooney",        "Glasair",        "Lancair",        "Beech Duchess",
    "Beech Baron",  "Cessna 310",   "Cessna 414",    "Pilatus PC 12",  "Beech Starship", "Piaggio Avanti",
    "Lear 35",      "Lear 55",      "Cessna Citation", "Boeing 727",   "Boeing 737",     "Boeing 757",
    "Boeing 767",   "Airbus A-300"};

// Appends one character (bounded like atc_app).
void atc_app_char(char* dst, char c)
{
    const char s[2] = {c, 0};
    atc_app(dst, s);
}

// Appends the decimal digit of v's units.
void atc_app_digit(char* dst, int v) { atc_app_char(dst, char('0' + std::abs(v) % 10)); }

void atc_app_int(char* dst, int v)
{
    char s[16];
    std::snprintf(s, sizeof s, "%d", v);
    atc_app(dst, s);
}

// d wrapped into -180..180 (once, as the geometry gives it).
float atc_wrap180(float d) { return fltwrap(d, -180.0f, 180.0f); }

// The airport's runway range, or false with one line in "Error.out".
bool atc_airport_ok(int apt, const char* who)
{
    const int apt_max = intmin2(apt_wrl_max, APT_WRL_DIM - 1);
    bool ok = apt >= 0 && apt <= apt_max;
    if (ok) {
        // Read only once apt is known to be in range. An empty range, lo above hi, fails as well,
        // so callers can use runway lo without a further test.
        const int lo = apt_lo_ind[apt], hi = apt_hi_ind[apt];
        ok = lo >= 0 && lo <= hi && hi < RWY_WRL_DIM;
    }
    if (!ok) xer << who << ": no airport with runways at index " << apt << "\n";
    return ok;
}

// The weather the controllers read: the simulator's, or with use_metar and
// real weather on, the report nearest to the airport's first runway.
struct atc_wx {
    float z_time;
    int32_t cld_type[2];
    float cld_base[2], cld_tops[2];
    float vis;
    int32_t obs_vis, obs_den;
    float temp, dewp;
    float wnd_dir, wnd_spd, wnd_gus;
    float baro;
};

// Fills the record from the simulator, then hands the same fields to get_METAR when a real report
// is wanted. apt must have passed atc_airport_ok, because its first runway gives the position for
// the lookup.
atc_wx atc_weather(int apt, int use_metar)
{
    atc_wx w{};
    w.z_time = msc.time_zulu;
    for (int l = 0; l < 2; ++l) {
        w.cld_type[l] = atm.cld_type[l];
        w.cld_base[l] = atm.base_h_MSL[l];
        w.cld_tops[l] = atm.tops_h_MSL[l];
    }
    w.vis = atm.vis_rep;
    w.obs_vis = w.obs_den = 0;  // the simulator's weather reports no precipitation
    w.temp = atm.temp_sea_C;
    w.dewp = atm.dewp_sea_C;
    w.wnd_dir = atm.wnddir[0];
    w.wnd_spd = atm.wndspd[0];
    w.wnd_gus = atm.shrspd[0];
    w.baro = atm.sea_press_HG;
    if (use_metar && atm.use_real_wx) {
        const int r = apt_lo_ind[apt];
        (void)get_METAR(rwy_lat[r], rwy_lon[r], &w.z_time, w.cld_type, w.cld_base, w.cld_tops, &w.vis, &w.obs_vis,
                        &w.obs_den, &w.temp, &w.dewp, &w.wnd_dir, &w.wnd_spd, &w.wnd_gus, &w.baro);
    }
    return w;
}

// A cloud base above the field, ft, as spoken: to 500 above 10000, to 100
// above 1000, else to 50.
int atc_cloud_base(float ft)
{
    // For example, 12340 gives 12500, 2340 gives 2300 and 430 gives 450.
    if (ft > 10000.0f) return intround(ft / 500.0f) * 500;
    if (ft > 1000.0f) return intround(ft / 100.0f) * 100;
    return intround(ft / 50.0f) * 50;
}

}  // namespace

// ---------------------------------------------------------------- phrases

void atc_app(char* dst, const char* src)
{
    // dst must hold a terminated string in a buffer of at least str_dim bytes. Text past str_dim -
    // 1 characters is dropped silently.
    size_t n = strnlen(dst, str_dim - 1);
    for (size_t i = 0; src[i] && n < size_t(str_dim - 1); ++i) dst[n++] = src[i];
    dst[n] = 0;
}

// Gives an empty word for anything but a digit or a capital letter. out must hold at least 9
// bytes, for november and its terminator.
void get_phonetic(char c, char* out)
{
    out[0] = 0;
    if (c >= '0' && c <= '9') std::strcpy(out, atc_phonetic_digits[c - '0']);
    if (c >= 'A' && c <= 'Z') std::strcpy(out, atc_phonetic_letters[c - 'A']);
}

// Names the aircraft addressed: ours by callsign word and tail number, another by a random tail
// number. It overwrites dst while the app_ functions add to it, so it has to come first.
void start_command_string(char* dst, int ours)
{
    char tail[sizeof pln[0].tailnum] = "";
    dst[0] = 0;
    if (ours) {
        char word[ATC_CALLSIGN_WORD + 1];
        const size_t n = strnlen(atc.callsign_for_us, ATC_CALLSIGN_WORD);
        std::memcpy(word, atc.callsign_for_us, n);
        word[n] = 0;
        atc_app(dst, word);
        atc_app(dst, " ");
        const size_t t = strnlen(pln[0].tailnum, sizeof tail - 1);
        std::memcpy(tail, pln[0].tailnum, t);
        tail[t] = 0;
    } else {
        static const char digits[] = "0123456789";
        static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        static const char either[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        for (int k = 0; k < 3; ++k) tail[k] = digits[intrand(0, 9)];
        tail[3] = either[intrand(0, 35)];
        tail[4] = letters[intrand(0, 25)];
        tail[5] = 0;
    }
    // The first character is not spoken: 4827K is heard as eight two seven kilo. Starting at 1
    // also works for an empty tail number, because tail was zero-filled when declared.
    for (size_t i = 1; tail[i]; ++i) {
        if (tail[i] == ' ') continue;
        char word[16];
        get_phonetic(tail[i], word);
        atc_app(dst, word);
        atc_app(dst, " ");
    }
}

void app_rand_plane(char* dst, float alt)
{
    // Below 10000 the draw runs from Cessna 152 to Piaggio Avanti, otherwise from Beech Duchess to
    // Airbus; entries 11 to 17 can occur in both.
    const int k = alt < 10000.0f ? intrand(0, 17) : intrand(11, 25);
    atc_app(dst, atc_planes[intlim(k, 0, atc_plane_dim - 1)]);
}

// atc_app_digit keeps only the units, so each division moves the wanted digit there: 124 and 35
// are heard as 1 2 4 point 3 5.
void app_freq(char* dst, int mhz, int hundredths)
{
    atc_app_digit(dst, mhz / 100);
    atc_app(dst, " ");
    atc_app_digit(dst, mhz / 10);
    atc_app(dst, " ");
    atc_app_digit(dst, mhz);
    atc_app(dst, " point ");
    atc_app_digit(dst, hundredths / 10);
    atc_app(dst, " ");
    atc_app_digit(dst, hundredths);
}

void app_squawk(char* dst)
{
    for (int k = 0; k < 4; ++k) {
        if (k) atc_app(dst, " ");
        atc_app_digit(dst, intrand(0, 7));
    }
}

void app_heading_string(char* dst, int hdg, int step)
{
    if (step < 1) step = 1;
    int h = intwrap(hdg, 0, 359);
    if (h < 0 || h > 359) h = ((hdg % 360) + 360) % 360;  // further off than one turn
    h = intnear(h, step);
    // North is spoken as 360. The test follows the rounding because that can produce 0 too: 3 with
    // step 10 is heard as 3 6 0.
    if (h == 0) h = 360;
    atc_app_digit(dst, h / 100);
    atc_app(dst, " ");
    atc_app_digit(dst, h / 10);
    atc_app(dst, " ");
    atc_app_digit(dst, h);
}

void app_turn_string(char* dst, int hdg, int step)
{
    // The shorter way round decides the side: from 350 to 10 the difference is -340, which becomes
    // 20, a right turn. A difference of 0 says left, one of exactly 180 says right.
    int d = int(float(hdg) - flt[0].magpsi);
    if (d <= -180) d += 360;
    if (d > 180) d -= 360;
    atc_app(dst, d > 0 ? "turn right heading " : "turn left heading ");
    app_heading_string(dst, hdg, step);
}

void app_altimeter_string(char* dst, float inhg)
{
    char s[32];
    if (!con.metric_press) {
        // Rounding to whole hundredths before splitting lets a carry reach the inches: 29.996
        // gives 3000 and is written 30.00. The sign is written apart because -50 / 100 would lose
        // it.
        const long v = std::lround(double(inhg) * 100.0);
        std::snprintf(s, sizeof s, "altimeter %s%ld.%02ld", v < 0 ? "-" : "", std::labs(v) / 100, std::labs(v) % 100);
    } else {
        std::snprintf(s, sizeof s, "area QNH %ld", std::lround(double(inhg) / 29.92 * 1013.25));
    }
    atc_app(dst, s);
}

// gust is the excess over spd, not the peak: 12 with gust 8 is spoken as at 12 gust 20. The calm
// and light tests use the sum, so 3 with gust 1 is light and variable.
void app_wind_string(char* dst, int dir, int spd, int var, int gust)
{
    if (spd + gust < 1) return atc_app(dst, "Wind calm");
    if (spd + gust < 5) return atc_app(dst, "Wind light and variable");
    if (gust > 5) atc_app(dst, "Wind shear alert. ");
    atc_app(dst, "Wind ");
    app_heading_string(dst, dir, 10);
    atc_app(dst, " at ");
    atc_app_int(dst, spd);
    if (var > 10) {
        atc_app(dst, " variable ");
        app_heading_string(dst, dir - var, 10);
        atc_app(dst, " to ");
        app_heading_string(dst, dir + var, 10);
    }
    if (gust > 5) {
        atc_app(dst, " gust ");
        atc_app_int(dst, spd + gust);
    }
}

void app_current_rway_string(char* dst, int apt, int use_metar)
{
    int rwy = -1, dir = 1, has_ils = 0, nav_i = -1;
    // rwy stays -1 when the airport is turned down, and then nothing is appended.
    get_active_rway(apt, &rwy, &dir, &has_ils, &nav_i, use_metar);
    if (rwy < 0 || rwy >= RWY_WRL_DIM) return;
    char end1[str_dim], end2[str_dim];
    get_rway_strings(rwy, end1, end2);
    const char* end = dir == 1 ? end1 : end2;
    char digits[4] = "";
    for (int k = 0; k < 3 && end[k]; ++k) {
        digits[k] = end[k];
        digits[k + 1] = 0;
    }
    atc_app(dst, "runway ");
    atc_app(dst, digits);
    // The side is read from the first end for both directions and mirrored for the second, since
    // the left runway from one end is the right one from the other.
    const char side = std::strlen(end1) > 4 ? end1[4] : 0;
    if (side == 'L') atc_app(dst, dir == 1 ? " left" : " right");
    if (side == 'C') atc_app(dst, " center");
    if (side == 'R') atc_app(dst, dir == 1 ? " right" : " left");
}

// ---------------------------------------------------------------- runway in use and ATIS

void get_active_rway(int apt, int* rwy, int* dir, int* has_ils, int* nav, int use_metar)
{
    if (!atc_airport_ok(apt, "get_active_rway")) return;
    const int lo = apt_lo_ind[apt], hi = apt_hi_ind[apt];

    float wnd_dir = atm.wnddir[0], wnd_spd = atm.wndspd[0];
    if (use_metar && atm.use_real_wx) {
        const atc_wx w = atc_weather(apt, use_metar);
        wnd_dir = w.wnd_dir;
        wnd_spd = w.wnd_spd;
    }

    *rwy = lo;
    *dir = 1;
    *has_ils = 0;
    float best_ang = 999.0f;
    int ils = -1;
    const float lat0 = rwy_lat[lo], lon0 = rwy_lon[lo];
    const int nav_max = intmin2(nav_wrl_max, NAV_WRL_DIM - 1);
    // Among the type 4 and 5 navaids within 5 minutes of arc of the first runway, the one whose
    // course is closest to the wind direction is taken.
    for (int n = 0; n <= nav_max; ++n) {
        if (nav_type[n] != 4 && nav_type[n] != 5) continue;
        if (pythag(nav_lat[n] - lat0, nav_lon[n] - lon0) * 60.0f >= 5.0f) continue;
        const float a = std::fabs(atc_wrap180(wnd_dir - nav_hdng[n]));
        if (a < best_ang) {
            best_ang = a;
            ils = n;
        }
    }
    if (ils >= 0) {
        *has_ils = 1;
        *nav = ils;
    }
    // Without such a navaid and with wind of 5 or less, the first runway in its own direction
    // stands. With one, the runway is matched to its course instead of the wind.
    if (ils < 0 && wnd_spd <= 5.0f) return;

    const float ref = ils >= 0 ? nav_hdng[ils] : wnd_dir;
    float best_score = 1.0e9f;
    for (int r = lo; r <= hi; ++r) {
        if (rwy_numstr[r][0] == 'x') continue;
        // A hundred metres of length make up for one degree of misalignment: 3000 m at 20 degrees
        // off scores -10 and beats 1000 m at 5 degrees off with -5. The lowest score wins; on a
        // tie the earlier candidate stays.
        const float len_credit = rwy_len[r] * 0.01f;
        const float own = std::trunc(std::fabs(atc_wrap180(ref - rwy_hdng[r])) - len_credit);
        if (own < best_score) {
            best_score = own;
            *rwy = r;
            *dir = 1;
        }
        const float opp = std::trunc(std::fabs(atc_wrap180(ref - (rwy_hdng[r] + 180.0f))) - len_credit);
        if (opp < best_score) {
            best_score = opp;
            *rwy = r;
            *dir = -1;
        }
    }
}

void get_ATIS(int apt, char letter, char* text, int use_metar)
{
    text[0] = 0;
    if (!atc_airport_ok(apt, "get_ATIS")) return;
    const atc_wx w = atc_weather(apt, use_metar);
    const float field_ft = apt_h[apt] * con.mtrstoft;
    // Takes off 2 degrees per 1000 ft of field height: 15 at sea level gives 5 at 5000 ft.
    const float field_temp = w.temp - 2.0f * field_ft / 1000.0f;
    char word[16];
    get_phonetic(letter, word);

    char name[APT_NAME_LEN + 1];
    const size_t nn = strnlen(apt_name[apt], APT_NAME_LEN);
    std::memcpy(name, apt_name[apt], nn);
    name[nn] = 0;
    atc_app(text, name);
    atc_app(text, " information ");
    atc_app(text, word);
    atc_app(text, ". ");
    atc_app_int(text, int(w.z_time / 3600.0f));
    atc_app(text, " hundred zooloo weather. ");

    if (w.cld_type[0] <= 0 && w.cld_type[1] <= 0) {
        atc_app(text, "Sky clear ");
    } else {
        atc_app(text, "Sky conditions ");
        for (int l = 0; l < 2; ++l) {
            const int kind = w.cld_type[l];
            if (kind <= 0) continue;
            atc_app_int(text, atc_cloud_base((w.cld_base[l] - apt_h[apt]) * con.mtrstoft));
            if (kind == 1 || kind == 2) atc_app(text, " scattered ");
            if (kind == 3) atc_app(text, " broken ");
            if (kind == 4) atc_app(text, " overcast ");
        }
    }

    // At 0.9 nautical miles or less, runway visual range is given to 100 ft instead: 800 m is
    // spoken as 2600.
    const float vis_nm = w.vis * con.mtrstonm;
    if (vis_nm > 0.9f) {
        atc_app(text, "visibility ");
        atc_app_int(text, intround(vis_nm));
    } else {
        atc_app(text, "R V R ");
        atc_app_int(text, intround(w.vis * con.mtrstoft / 100.0f) * 100);
    }

    // obs_vis can leave 0 only through get_METAR, so the simulator's own weather announces neither
    // rain nor snow.
    if (w.obs_vis > 0) atc_app(text, field_temp > 0.0f ? ", rain. " : ", snow. ");
    else atc_app(text, ". ");

    atc_app(text, "Temperature ");
    atc_app_int(text, int(field_temp));
    atc_app(text, " ");
    atc_app(text, "dewpoint ");
    atc_app_int(text, int(w.dewp));
    atc_app(text, ". ");
    app_wind_string(text, int(w.wnd_dir), int(w.wnd_spd), 0, int(w.wnd_gus));
    atc_app(text, ", ");
    app_altimeter_string(text, w.baro);
    atc_app(text, ". ");

    atc_app(text, "Arriving and departing ");
    app_current_rway_string(text, apt, use_metar);
    atc_app(text, ". ");
    atc_app(text, "Advise on initial contact you have ");
    atc_app(text, word);
    atc_app(text, ".");
}

// ---------------------------------------------------------------- landing signal officer

void LSO_respond()
{
    // Guides an approach over repeated calls: entering the groove is announced once, later calls
    // speak at most one correction, and leaving the groove rearms the announcement.
    const float dx = atc.carr_dxyz[0], dy = atc.carr_dxyz[1], dz = atc.carr_dxyz[2];
    const float d_m = pythag(dx, dz);
    const float d = d_m / con.nmtomtrs;
    const float b = float(std::atan2(double(-dx), double(dz)) * kq_radtodeg);
    const float g = float(std::atan2(double(dy), double(d_m)) * kq_radtodeg);
    // The landing course lies 8 degrees to the left of the ship's heading; line-up and the
    // aircraft's heading are both measured against it.
    const float c = env.boat_psi[0] - 8.0f;
    const float lineup = atc_wrap180(b - c);
    const float hoff = atc_wrap180(flt[0].psi - c);

    if (!xyz_inregion(env.boat_x[0], env.boat_y[0], env.boat_z[0], 0.0f)) return;

    const bool groove = std::fabs(lineup) < 15.0f && std::fabs(hoff) < 15.0f && g >= 1.0f && g <= 9.0f &&
                        d >= 0.1f && d <= 5.0f;
    if (!groove) {
        atc.car_in_groove = 0;
        return;
    }
    char text[str_dim] = "";
    if (!atc.car_in_groove) {
        atc_app(text, "Call the ball, I L S 1 0 8 point 0 0, heading ");
        app_heading_string(text, int(c), 1);
        speakstring(text);
        atc.car_in_groove = 1;
        return;
    }
    if (pln[0].ac_type != 0 || pln[0].vectEQ) return;
    // The groove test has already limited g, so low means 1 to 2 degrees here and high 6 to 9.
    const bool high = g > 6.0f, low = g < 2.0f;
    const bool fast = flt[0].Alph < 6.0f, slow = flt[0].Alph > 12.0f;
    const char* call = nullptr;
    // Inside a quarter mile only a wave-off or an attitude call remains. Further out, height goes
    // before Alph and Alph before line-up, so a low and fast aircraft hears Power.
    if (d < 0.25f) {
        if (high || low) call = "Wave Off!";
        else if (fast) call = "Attitude!";
    } else {
        if (high) call = "Power Off";
        else if (low) call = "Power";
        else if (fast) call = "Power Off";
        else if (slow) call = "Power";
        else if (lineup > 3.0f) call = "Right for line up";
        else if (lineup < -3.0f) call = "Come left";
    }
    if (call) speakstring(call);
}
