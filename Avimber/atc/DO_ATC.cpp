// The controllers: spoken phrases, the runway in use, ATIS and AWOS, answers and vectors, the flight plan's phases.
#include "DO_ATC.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "INITPLN.h"
#include "KQ_FILE_metar.h"
#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_SOUND.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

namespace {

const char* const atc_phonetic_digits[10] = {"zero", "one", "two",   "three", "four",
                                             "five", "six", "seven", "eight", "niner"};
// Indexed by c - 'A', so the order must stay alphabetical. get_phonetic copies a word without a
// length check into 16-character buffers, so an entry may have 15 characters at most.
const char* const atc_phonetic_letters[26] = {
    "alpha", "bravo",  "charlie", "delta",   "echo",   "foxtrot", "golf",  "hotel", "india",
    "juliet", "kilo",  "leema",   "mike",    "november", "oscar", "papa", "quebec", "romeo",
    "sierra", "tango", "uniform", "victor",  "whiskey", "x ray",  "yankee", "zooloo"};

constexpr int atc_plane_dim = 26;
// The order matters to app_rand_plane, which draws entries 0 to 17 at low altitude and 11 to 25
// higher up; a new type has to go where both ranges still make sense.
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
    // apt_wrl_max is the last used index, not a count, so it is compared with <= and capped at the
    // table's last slot.
    const int apt_max = intmin2(apt_wrl_max, APT_WRL_DIM - 1);
    bool ok = apt >= 0 && apt <= apt_max;
    if (ok) {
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

// Starts from the simulator's own weather and then lets get_METAR write over it, so a value the
// report leaves untouched keeps the simulator's figure.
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
        // The index is used unchecked here: both callers run atc_airport_ok first, which
        // guarantees a first runway inside the table.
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
    // 12340 ft is spoken as 12500, 1234 ft as 1200 and 480 ft as 500.
    if (ft > 10000.0f) return intround(ft / 500.0f) * 500;
    if (ft > 1000.0f) return intround(ft / 100.0f) * 100;
    return intround(ft / 50.0f) * 50;
}

}  // namespace

// ---------------------------------------------------------------- phrases

void atc_app(char* dst, const char* src)
{
    // The capacity is not passed in, so dst must be a terminated string in a buffer of str_dim
    // characters. Text that does not fit is cut silently, and n stops at str_dim - 1, which leaves
    // room for the terminator.
    size_t n = strnlen(dst, str_dim - 1);
    for (size_t i = 0; src[i] && n < size_t(str_dim - 1); ++i) dst[n++] = src[i];
    dst[n] = 0;
}

void get_phonetic(char c, char* out)
{
    // A character that is neither a digit nor a capital letter gives an empty word, so callers can
    // append the result without testing it.
    out[0] = 0;
    if (c >= '0' && c <= '9') std::strcpy(out, atc_phonetic_digits[c - '0']);
    if (c >= 'A' && c <= 'Z') std::strcpy(out, atc_phonetic_letters[c - 'A']);
}

void start_command_string(char* dst, int ours)
{
    // The empty initialiser fills the whole array with zeros. With an empty tail number the
    // spelling loop below starts at tail[1], beyond the terminator, and still finds a zero there.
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
        // The first digit only fills the place of the prefix, which the loop below skips: a drawn
        // 417CD is spoken as "one seven charlie delta".
        for (int k = 0; k < 3; ++k) tail[k] = digits[intrand(0, 9)];
        tail[3] = either[intrand(0, 35)];
        tail[4] = letters[intrand(0, 25)];
        tail[5] = 0;
    }
    // Starts at the second character, so the registration's prefix letter is not spoken: N123AB
    // becomes "one two three alpha bravo". The phrase ends with a space, and callers append their
    // text directly to it.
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
    // The two ranges overlap in entries 11 to 17, which can therefore be heard at any altitude.
    // The limit below keeps the index inside the table.
    const int k = alt < 10000.0f ? intrand(0, 17) : intrand(11, 25);
    atc_app(dst, atc_planes[intlim(k, 0, atc_plane_dim - 1)]);
}

void app_freq(char* dst, int mhz, int hundredths)
{
    // atc_app_digit keeps just the units of its argument, so dividing by 100, 10 and 1 picks out
    // the digits: 121 and 50 are spoken as "1 2 1 point 5 0".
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
        // Transponder codes are octal, so the digits run from 0 to 7.
        atc_app_digit(dst, intrand(0, 7));
    }
}

void app_heading_string(char* dst, int hdg, int step)
{
    if (step < 1) step = 1;
    int h = intwrap(hdg, 0, 359);
    // Catches a heading that one wrap could not bring into range; adding 360 before the second
    // remainder makes a negative one positive, so -400 becomes 320.
    if (h < 0 || h > 359) h = ((hdg % 360) + 360) % 360;  // further off than one turn
    h = intnear(h, step);
    // North is spoken as 360, not 0. The test has to follow the rounding, which can itself produce
    // 0: a heading of 2 with step 5 ends as "3 6 0".
    if (h == 0) h = 360;
    atc_app_digit(dst, h / 100);
    atc_app(dst, " ");
    atc_app_digit(dst, h / 10);
    atc_app(dst, " ");
    atc_app_digit(dst, h);
}

void app_turn_string(char* dst, int hdg, int step)
{
    // The turn goes the shorter way. From 350 to 10 the difference is -340, which wraps to 20, a
    // right turn; from 10 to 350 it wraps to -20, a left turn. No difference at all is spoken as
    // left. hdg must be magnetic, like magpsi.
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
        // Works in whole hundredths so that the decimals keep their leading zero: 30.05 becomes
        // 3005 and prints as 30.05. The sign is written separately because the integer part alone
        // would lose it between -1 and 0.
        const long v = std::lround(double(inhg) * 100.0);
        std::snprintf(s, sizeof s, "altimeter %s%ld.%02ld", v < 0 ? "-" : "", std::labs(v) / 100, std::labs(v) % 100);
    } else {
        // Scales by the standard atmosphere, so 29.92 inches give 1013.
        std::snprintf(s, sizeof s, "area QNH %ld", std::lround(double(inhg) / 29.92 * 1013.25));
    }
    atc_app(dst, s);
}

void app_wind_string(char* dst, int dir, int spd, int var, int gust)
{
    // gust is the excess over the steady wind, not the peak. A wind of 3 with gust 1 is "light and
    // variable", while 12 with gust 8 is spoken as "at 12" and "gust 20", preceded by the shear
    // alert.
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
    get_active_rway(apt, &rwy, &dir, &has_ils, &nav_i, use_metar);
    // get_active_rway leaves rwy at the -1 set above when the airport is unusable; then nothing is
    // appended and the caller's sentence goes on without a runway.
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
    // The side letter is taken from the first end's string whichever end is in use. Seen from the
    // opposite end left and right swap, so an L strip used with dir -1 is spoken as "right"; the
    // centre one stays the same.
    const char side = std::strlen(end1) > 4 ? end1[4] : 0;
    if (side == 'L') atc_app(dst, dir == 1 ? " left" : " right");
    if (side == 'C') atc_app(dst, " center");
    if (side == 'R') atc_app(dst, dir == 1 ? " right" : " left");
}

// ---------------------------------------------------------------- runway in use and ATIS

void get_active_rway(int apt, int* rwy, int* dir, int* has_ils, int* nav, int use_metar)
{
    // The outputs stay untouched on this return, so callers preset them, rwy to -1, and test rwy
    // afterwards.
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
    // First pass: among the navaids of type 4 or 5 near the field, find the one whose heading lies
    // closest to the wind. It counts even when the wind is calm, since the wind speed is not
    // looked at here.
    float best_ang = 999.0f;
    int ils = -1;
    const float lat0 = rwy_lat[lo], lon0 = rwy_lon[lo];
    const int nav_max = intmin2(nav_wrl_max, NAV_WRL_DIM - 1);
    for (int n = 0; n <= nav_max; ++n) {
        if (nav_type[n] != 4 && nav_type[n] != 5) continue;
        // Distance in flat degrees times 60, without narrowing the longitude towards the poles;
        // within 5 of the airport's first runway counts as belonging to this field.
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
    // With neither an approach aid nor a wind above 5 the preset stands: the first runway record,
    // used from its first end.
    if (ils < 0 && wnd_spd <= 5.0f) return;

    // The approach aid's heading takes the place of the wind, so the runway picked is one lined up
    // with the aid returned in nav.
    const float ref = ils >= 0 ? nav_hdng[ils] : wnd_dir;
    float best_score = 1.0e9f;
    for (int r = lo; r <= hi; ++r) {
        if (rwy_numstr[r][0] == 'x') continue;
        // A hundredth of the length in metres is taken off the angle, as if in degrees, so long
        // runways win over slightly better aligned short ones. A 3000 m runway 30 degrees off
        // scores 0 and beats a 1000 m one 15 degrees off, which scores 5.
        const float len_credit = rwy_len[r] * 0.01f;
        const float own = std::trunc(std::fabs(atc_wrap180(ref - rwy_hdng[r])) - len_credit);
        // The scores are cut to whole numbers and the comparison is strict, so among near equals
        // the earlier record wins, and on one runway the first end.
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
    // Takes 2 degrees off for each 1000 ft of field elevation: 15 degrees at a field 5000 ft up is
    // announced as 5.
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
    // The time is in seconds, so 51000 gives hour 14, spoken as "14 hundred"; the minutes are
    // dropped.
    atc_app_int(text, int(w.z_time / 3600.0f));
    atc_app(text, " hundred zooloo weather. ");

    if (w.cld_type[0] <= 0 && w.cld_type[1] <= 0) {
        atc_app(text, "Sky clear ");
    } else {
        atc_app(text, "Sky conditions ");
        for (int l = 0; l < 2; ++l) {
            const int kind = w.cld_type[l];
            if (kind <= 0) continue;
            // The base is stored above sea level and spoken above the field, so the airport's
            // height comes off before the conversion to feet and the rounding.
            atc_app_int(text, atc_cloud_base((w.cld_base[l] - apt_h[apt]) * con.mtrstoft));
            if (kind == 1 || kind == 2) atc_app(text, " scattered ");
            if (kind == 3) atc_app(text, " broken ");
            if (kind == 4) atc_app(text, " overcast ");
        }
    }

    const float vis_nm = w.vis * con.mtrstonm;
    // At 0.9 miles or less the visibility is given as a runway range in hundreds of feet: 800 m
    // are about 2625 ft, spoken as 2600.
    if (vis_nm > 0.9f) {
        atc_app(text, "visibility ");
        atc_app_int(text, intround(vis_nm));
    } else {
        atc_app(text, "R V R ");
        atc_app_int(text, intround(w.vis * con.mtrstoft / 100.0f) * 100);
    }

    // obs_vis is 0 in the simulator's own weather, so precipitation can be announced only from a
    // report; the temperature at the field then decides between rain and snow.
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
    // Passes the same use_metar flag, so the runway is chosen by the same wind source as the wind
    // just read out.
    app_current_rway_string(text, apt, use_metar);
    atc_app(text, ". ");
    atc_app(text, "Advise on initial contact you have ");
    atc_app(text, word);
    atc_app(text, ".");
}

// ---------------------------------------------------------------- landing signal officer

void LSO_respond()
{
    const float dx = atc.carr_dxyz[0], dy = atc.carr_dxyz[1], dz = atc.carr_dxyz[2];
    const float d_m = pythag(dx, dz);
    const float d = d_m / con.nmtomtrs;
    // z grows to the south, so with the offset pointing from the carrier to the aircraft this is
    // the bearing from the aircraft to the carrier: an aircraft due south (dx 0, dz positive) gets
    // 0, north. g is the aircraft's elevation angle seen from the carrier.
    const float b = float(std::atan2(double(-dx), double(dz)) * kq_radtodeg);
    const float g = float(std::atan2(double(dy), double(d_m)) * kq_radtodeg);
    // The reference course lies 8 degrees left of the ship's heading; both line-up and heading
    // error are measured against it, not against the ship's own heading.
    const float c = env.boat_psi[0] - 8.0f;
    const float lineup = atc_wrap180(b - c);
    const float hoff = atc_wrap180(flt[0].psi - c);

    if (!xyz_inregion(env.boat_x[0], env.boat_y[0], env.boat_z[0], 0.0f)) return;

    const bool groove = std::fabs(lineup) < 15.0f && std::fabs(hoff) < 15.0f && g >= 1.0f && g <= 9.0f &&
                        d >= 0.1f && d <= 5.0f;
    if (!groove) {
        // Clearing the flag re-arms the "Call the ball" greeting for the next entry into the
        // groove.
        atc.car_in_groove = 0;
        return;
    }
    char text[str_dim] = "";
    if (!atc.car_in_groove) {
        atc_app(text, "Call the ball, I L S 1 0 8 point 0 0, heading ");
        app_heading_string(text, int(c), 1);
        speakstring(text);
        atc.car_in_groove = 1;
        // The pass that greets the pilot gives no correction; those begin with the next call of
        // this routine.
        return;
    }
    if (pln[0].ac_type != 0 || pln[0].vectEQ) return;
    const bool high = g > 6.0f, low = g < 2.0f;
    const bool fast = flt[0].Alph < 6.0f, slow = flt[0].Alph > 12.0f;
    const char* call = nullptr;
    // Inside a quarter mile there is time just for a wave-off or an attitude call. Further out one
    // correction is spoken at a time: glide path first, then angle of attack, and line-up when
    // both of those are in range. Without a deviation call stays null and nothing is said.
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

// ---------------------------------------------------------------- dialogue

namespace {

constexpr int atc_name_dim = APT_NAME_LEN + 1;  // a table name and its terminator
static_assert(NAV_NAME_LEN == APT_NAME_LEN, "airport and navaid names share one length");
constexpr float atc_never = 9.9e9f;  // a running time never reached

// Request kinds in the order they are recognised; the first four keys are
// compared over 3 characters, the others over 11.
enum atc_kind { ATC_WIN, ATC_MIS, ATC_DEC, ATC_TAN, ATC_TAX, ATC_TAK, ATC_VEC, ATC_LAN, ATC_ILS, ATC_LOC, ATC_PAR,
                ATC_OTHER };
// atc_classify returns the index as the kind, so this order must match atc_kind. The long keys
// have exactly 11 characters and the name follows without a separator, which is why it can be read
// at command + atc_key_len.
const char* const atc_keys[ATC_OTHER] = {"WIN",         "MIS",         "DEC",         "TAN",
                                         "request TAX", "request TAK", "request VEC", "request LAN",
                                         "request ILS", "request LOC", "request PAR"};
constexpr size_t atc_key_len = 11;  // the name starts at the twelfth character

// The vectoring's state between its calls: the time of the next call, the
// last heading (magnetic) and altitude given, and the navaid being vectored
// to (its table index, kept beside atc.command_string).
float time_next_vec = 0.0f;
int old_hdg_des_ma = 0;
int old_alt_des_ft = 0;
// -1 while no navaid has been vectored to, and again after an index turned out stale.
int atc_vec_target = -1;

// The flight plan's state: departure's hand-off time, center's next
// transmission and whether center has just vectored us around traffic.
float handoff_time = atc_never;
// Starts out of reach, so the centre transmits nothing of its own until a check-in in plan_enroute
// sets a time.
float time_next_trans = atc_never;
int on_random = 0;

// The request list: the mouse at the last selection update and the main
// page's row states of the last drawing (0 hidden, 1 shown, 2 highlighted).
constexpr int atc_rows = 23;
float omx = 0.0f, omy = 0.0f;
// Written by atc_main_rows while drawing and read by atc_act_main on a click, so a click acts on
// the rows as they were last shown.
int stat[atc_rows] = {};

bool atc_apt_in(int a) { return a >= 0 && a <= intmin2(apt_wrl_max, APT_WRL_DIM - 1); }
bool atc_nav_in(int n) { return n >= 0 && n <= intmin2(nav_wrl_max, NAV_WRL_DIM - 1); }

// The airport's first runway record, -1 when the airport or the record lies
// outside the tables.
int atc_first_rwy(int a)
{
    if (!atc_apt_in(a)) return -1;
    const int r = apt_lo_ind[a];
    return r >= 0 && r < RWY_WRL_DIM ? r : -1;
}

// A name of the tables (40 characters, terminated only when shorter) into
// out (atc_name_dim characters), cut to `cut` characters.
void atc_table_name(char* out, const char* name, size_t cut = APT_NAME_LEN)
{
    const size_t n = strnlen(name, cut < size_t(APT_NAME_LEN) ? cut : size_t(APT_NAME_LEN));
    std::memcpy(out, name, n);
    out[n] = 0;
}

// The airport's name, "" for an index outside the table.
void atc_apt_name(char* out, int a)
{
    out[0] = 0;
    if (atc_apt_in(a)) atc_table_name(out, apt_name[a]);
}

bool atc_same_name(const char* table_name, const char* name)
{
    // The table name may fill its field without a terminator, so it is copied before strcmp. The
    // whole name must match, including upper and lower case.
    char t[atc_name_dim];
    atc_table_name(t, table_name);
    return std::strcmp(t, name) == 0;
}

// The pilot's tail number as stored, bounded by its field.
void atc_tail(char* out)
{
    const size_t n = strnlen(pln[0].tailnum, sizeof pln[0].tailnum - 1);
    std::memcpy(out, pln[0].tailnum, n);
    out[n] = 0;
}

float atc_wrap180_any(float d)
{
    // Accepts any number of turns, unlike atc_wrap180: 725 gives 5, and -190, whose sign fmod
    // keeps, gives 170.
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// Horizontal distance (m) and true bearing (0..360) from the user's aircraft
// to the local point (x, z).
struct atc_rel {
    float d, brg;
};
atc_rel atc_from_us(float x, float z)
{
    // North is -z, so a point at dz -1000 has bearing 0, one at dx 1000 has 90, and one to the
    // west comes out as -90 and is raised to 270 below.
    const double dx = double(x) - flt[0].x, dz = double(z) - flt[0].z;
    atc_rel r;
    r.d = float(std::sqrt(dx * dx + dz * dz));
    r.brg = float(std::atan2(dx, -dz) * kq_radtodeg);
    if (r.brg < 0.0f) r.brg += 360.0f;
    return r;
}

// The local airport (of the loaded region's list) whose first runway point
// is nearest to (lat, lon) in flat degrees, among those whose first runway is
// longer than min_len_m; -1 when none.
int atc_local_nearest(float lat, float lon, float min_len_m)
{
    int best = -1;
    float best_d = 0.0f;
    const int lcl_max = intmin2(apt_lcl_max, APT_LCL_DIM - 1);
    for (int k = 0; k <= lcl_max; ++k) {
        const int a = apt_lcl_to_wrl[k];
        const int r = atc_first_rwy(a);
        // The comparison excludes a runway of exactly min_len_m; passing -1 lets every length
        // through.
        if (r < 0 || rwy_len[r] <= min_len_m) continue;
        // Flat degrees serve only to rank the candidates. The strict comparison below keeps the
        // first of equals.
        const float d = pythag(rwy_lat[r] - lat, rwy_lon[r] - lon);
        if (best < 0 || d < best_d) {
            best = a;
            best_d = d;
        }
    }
    return best;
}

int atc_classify(const char* command)
{
    // Kinds below ATC_TAX need just their first three characters. Text that matches no key becomes
    // ATC_OTHER, which is answered with "say again please".
    for (int k = 0; k < ATC_OTHER; ++k)
        if (std::strncmp(command, atc_keys[k], k < ATC_TAX ? 3 : atc_key_len) == 0) return k;
    return ATC_OTHER;
}

// A random frequency of the controllers: 118..134 MHz and 0, 5, .., 95.
void atc_app_rand_freq(char* text) { app_freq(text, intrand(118, 134), 5 * intrand(0, 19)); }

// The wind phrase of the lowest wind layer.
void atc_app_wind(char* text)
{
    // The layer's shear values go in as the variation of direction and as the gust on top of the
    // steady speed.
    app_wind_string(text, int(atm.wnddir[0]), int(atm.wndspd[0]), int(atm.shrdir[0]), int(atm.shrspd[0]));
}

// The vectoring onto the approach of navaid nav (station at local sx, sz,
// local height sy, elevation selev m), once a vectoring call is due: the
// interception, else the heading and altitude to the final approach. Speaks
// what is new (the text holds the call sign), or lets other traffic talk.
void atc_vectors(char* text, int kind, const char* command, const char* name, int nav, float sx, float sy, float sz,
                 float selev)
{
    const bool par = kind == ATC_PAR;
    // A new vectoring is answered at once, whatever time an earlier one had left behind.
    if (!atc.vectors_in_progress) time_next_vec = 0.0f;
    if (msc.time_run < time_next_vec) return;
    time_next_vec = msc.time_run + (par ? fltrand(15.0f, 20.0f) : fltrand(20.0f, 40.0f));

    const float nm = con.nmtomtrs;
    const atc_rel s = atc_from_us(sx, sz);
    const float d_nm = s.d / nm;
    // The angle above the station as seen along the ground distance, compared below with a 3
    // degree glide path: 97 m above it at 1 nm is about 3 degrees.
    const float e = float(std::atan2(double(flt[0].h) - selev, double(s.d)) * kq_radtodeg);
    const int c = int(std::lround(double(nav_hdng[nav])) % 1000);
    // Positive when the station lies to the right of the course, which means we are left of the
    // centreline: on course 90 with the station at bearing 100 it is 10.
    const float off = atc_wrap180_any(s.brg - float(c));
    const float herr = atc_wrap180_any(flt[0].psi - float(c));

    // 3. interception
    if (atc.vectors_in_progress && (std::fabs(off) < 8.0f || (par && d_nm < 2.0f)) && std::fabs(herr) < 45.0f &&
        d_nm < 20.0f) {
        // An ILS or localizer interception ends the vectoring and hands over to phase 7 with a
        // check-in pending. plan_tower then gives the landing clearance, for which plan_apt_wrl
        // has to point to the airport nearest to the navaid.
        if (!par) {
            atc_app(text, "intercept localizer ");
            app_altimeter_string(text, atm.sea_press_HG);
            atc_app(text, " cleared ");
            atc_app(text, name);
            atc_app(text, " contact tower.");
            atc.plan_phase = 7;
            atc.waiting_new_frq = 1;
            fpl.onfile = fpl.activated = 1;
            atc.vectors_in_progress = 0;
            const int a = atc_local_nearest(nav_lat[nav], nav_lon[nav], -1.0f);
            atc.plan_apt_wrl = a < 0 ? 0 : a;
        } else if (flt[0].onground_all) {
            atc_app(text, fltrand(0.0f, 1.0f) < 0.5f ? "good job." : "I have not done that in a while!");
            atc.vectors_in_progress = 0;
            atc.plan_phase = 8;
            atc.waiting_new_frq = 0;
        } else {
            // Steers by twice the angular error so that the aircraft closes on the centreline:
            // with course 90 and the station 3 degrees to the right the heading is 96 before the
            // magnetic variation is added. Step 1 keeps such small corrections audible.
            app_turn_string(text, intround(2.0f * off + float(c) + mnw.mag_var), 1);
            atc_app(text, " ");
            if (e < 2.0f) atc_app(text, ", well below glide path.");
            else if (e < 2.7f) atc_app(text, ", slightly below glide path.");
            else if (e < 3.3f) atc_app(text, ", on glide path.");
            else if (e < 4.0f) atc_app(text, ", slightly above glide path.");
            else atc_app(text, ", well above glide path.");
        }
        speakstring(text);
        return;
    }

    // 4. the turn circle onto the final approach, 9 nm out
    const double cr = double(c) * kq_degtorad;
    // The point 9 nm before the station against the course. On course 0 it lies south of the
    // station, which is +z; on course 90 it lies to the west.
    const double fx = sx - 9.0 * nm * std::sin(cr), fz = sz + 9.0 * nm * std::cos(cr);
    // Puts the circle on the side of the centreline the aircraft is already on: 0 for the left,
    // where p becomes the course minus 90, and 2 for the right or exactly on the line.
    const int side = off > 0.0f ? 0 : 2;
    const double p = double(fltwrap(float(side == 0 ? c - 90 : c + 90), 0.0f, 360.0f)) * kq_degtorad;
    // The faster the aircraft, the wider the turn: 1.5 nm at 100 knots, 2.75 nm at 150 and 4 nm at
    // 200.
    const float r_nm = interp(100.0f, 1.5f, 200.0f, 4.0f, flt[0].v_ind, 0);
    const double r = double(r_nm) * nm;
    // The centre lies 1.1 radii from the centreline, so the circle stays a tenth of its radius
    // clear of it and the turn rolls out just short of the final course.
    const float cx = float(fx + 1.1 * r * std::sin(p)), cz = float(fz - 1.1 * r * std::cos(p));

    // 5. the heading: along the tangent to the circle, or out of it
    const atc_rel ci = atc_from_us(cx, cz);
    const int bc = intround(ci.brg);
    // Outside the circle the tangent leaves the line to the centre by asin(r / d), which is 30
    // degrees at two radii. Inside, the angle grows from 90 at the edge to 180 at the centre,
    // pointing the aircraft outwards; both formulas meet at 90, so the heading does not jump
    // there.
    const int t = double(ci.d) > r ? intround(float(std::asin(r / double(ci.d)) * kq_radtodeg))
                                   : int(180.0 - 90.0 * double(ci.d) / r);
    // From the left side the angle is added, which keeps the circle on the aircraft's left, and
    // from the right it is subtracted. Either way the circle is rounded in the sense that ends
    // along the final course.
    int h = intwrap(side == 0 ? bc + t : bc - t, 0, 359);
    h = intnear(int(float(h) + mnw.mag_var), 5);

    // 6. the altitude by distance, over the terrain
    const float y_ft = sy * con.mtrstoft;
    const float cruise = float(fpl.cruise_alt);
    float a_f = cruise;
    // With cruise 8000 and a station at 600 ft the target is 4600 ft at 12 nm and 6600 ft at 25
    // nm. Beyond 100 nm the cruise altitude stands.
    if (d_nm <= 15.0f) a_f = fltmin2(cruise, y_ft + 4000.0f);
    else if (d_nm <= 30.0f) a_f = fltmin2(cruise, y_ft + 6000.0f);
    else if (d_nm <= 60.0f) a_f = fltmin2(cruise, y_ft + 10000.0f);
    else if (d_nm <= 100.0f) a_f = fltmin2(cruise, y_ft + 14000.0f);
    int a = int(a_f);
    // The terrain floor comes after the distance steps so that it can override them, even above
    // the cruise altitude: ground at 3300 ft gives a floor of 5000 and lifts a target of 4600 to
    // that.
    a = intmax2(a, intnear(int(env.local_y_cg * con.mtrstoft) + 2000, 1000));
    a = intnear(a, 100);

    // 7. what is new
    const bool first = !atc.vectors_in_progress;
    const float ind_ft = flt[0].h_ind * con.mtrstoft;
    const bool new_hdg = first || std::abs(h - old_hdg_des_ma) > 10;
    // An altitude already given is repeated when the aircraft is more than 200 ft away from it and
    // is not climbing or descending towards it; a pilot already on the way is left alone.
    const bool new_alt = first || std::abs(a - old_alt_des_ft) > 1 ||
                         (ind_ft > float(a) + 200.0f && flt[0].vh_ind > -2.0f) ||
                         (ind_ft < float(a) - 200.0f && flt[0].vh_ind < 2.0f);

    // 8, 9. the instruction
    if (new_hdg) {
        old_hdg_des_ma = h;
        app_turn_string(text, h, 5);
        atc_app(text, " ");
    }
    if (new_alt) {
        old_alt_des_ft = a;
        atc_app(text, intround(ind_ft) < a ? "climb and maintain " : "descend and maintain ");
        atc_app_int(text, a);
        atc_app(text, " feet");
    }
    if (first) {
        atc.vectors_in_progress = 1;
        // Remembers the request so that later calls with this text are recognised as the
        // continuation. Clearing the field first cannot harm command, which controller_respond_at
        // has copied to a local buffer.
        atc.command_string[0] = 0;
        atc_app(atc.command_string, command);
        atc_vec_target = nav;
        char shown[atc_name_dim];
        // Radar approaches show and speak just the first 8 characters of the navaid's name; the
        // stored command keeps the full name, which the lookup needs.
        atc_table_name(shown, name, par ? 8 : APT_NAME_LEN);
        atc_app(text, " vectors ");
        atc_app(text, shown);
        atc_app(text, ", if you would like another approach instead just tell me");
    }
    if (new_hdg || new_alt) {
        atc_app(text, ".");
        speakstring(text);
    } else {
        // The text prepared so far is dropped. With ours_ok 0 the call goes to other traffic, so
        // it cannot contradict the vectors in force.
        make_random_call(0, 0);
    }
}

// The tanker in aircraft slot 1: loaded and placed near us unless it is
// there already.
void atc_call_tanker()
{
    static const char* const file = "KC-10.acf";
    // A tanker already in the slot keeps flying where it is, so repeated requests do not move it.
    // The length test comes first because strcmp needs a terminated name.
    if (strnlen(set.plane_name[1], SET_PATH_LEN) < SET_PATH_LEN && std::strcmp(set.plane_name[1], file) == 0) return;
    char path[SET_PATH_LEN];
    const int n = std::snprintf(path, sizeof path, "%.*s%s", MNW_PATH_LEN - 1, app_path,
                                "Aircraft:Heavy Metal:KC-10:KC-10.acf");
    if (n < 0 || n >= int(sizeof path)) {
        xer << "controller_respond: the tanker's path does not fit\n";
        return;
    }
    std::memcpy(set.plane_path[1], path, size_t(n) + 1);
    std::snprintf(set.plane_name[1], SET_PATH_LEN, "%s", file);
    // Path and name must be in slot 1 before this call, and the placement comes after it.
    load_plane(1);
    const float nm = con.nmtomtrs;
    // Up to 10 nm away along each axis, thus at most about 14 nm in all. The speed set below
    // matches the "four hundred knots true" of the spoken answer.
    const float x = flt[0].x + fltrand(-10.0f, 10.0f) * nm;
    const float z = flt[0].z + fltrand(-10.0f, 10.0f) * nm;
    const float psi = fltrand(0.0f, 360.0f);
    init_flt_p(1, 0.0f, psi, 0.0f, x, 25000.0f * con.fttomtrs, z, 400.0f * con.ktstomsc);
}

}  // namespace

// -1 means that no table index is known, so an airport or navaid is looked up by its name.
void controller_respond(const char* command) { controller_respond_at(command, -1); }

void controller_respond_at(const char* request, int target)
{
    // a copy: the regular call of radar vectors passes atc.command_string
    char command[str_dim] = "";
    if (request) atc_app(command, request);
    const int kind = atc_classify(command);
    // These ranges lean on the order of atc_kind; a new kind placed between them would be taken
    // for an airport or navaid request.
    const bool by_apt = kind >= ATC_TAX && kind <= ATC_LAN;
    const bool by_nav = kind >= ATC_ILS && kind <= ATC_PAR;

    // 2. the target
    char name[atc_name_dim] = "";
    int tgt = -1;
    float tx = flt[0].x, ty = flt[0].y, tz = flt[0].z, telev = 0.0f;
    if (by_apt || by_nav) {
        const char* req = command + atc_key_len;
        // Looks one character beyond the longest table name, so that an overlong name is noticed
        // and matches nothing instead of being cut to a name that exists.
        const size_t n = strnlen(req, size_t(APT_NAME_LEN) + 1);
        const bool fits = n <= size_t(APT_NAME_LEN);
        if (fits) {
            std::memcpy(name, req, n);
            name[n] = 0;
        }
        auto named = [&](int k) {
            if (!fits) return false;
            if (by_apt) return atc_first_rwy(k) >= 0 && atc_same_name(apt_name[k], name);
            return atc_nav_in(k) && atc_same_name(nav_name[k], name);
        };
        // the regular call of radar vectors keeps the index of the first
        const bool regular = by_nav && target < 0 && atc.vectors_in_progress &&
                             std::strncmp(command, atc.command_string, sizeof atc.command_string) == 0;
        // Keeping the first index holds the vectoring to the same navaid even when several share
        // one name; a fresh search would return the first of them.
        if (regular) target = atc_vec_target;
        if (target >= 0 || regular) {
            // The name is checked against the entry again, because an index is worthless once the
            // tables hold something else there. A stale one ends the regular vectoring, which
            // would otherwise repeat this message at each call.
            if (!named(target)) {
                xer << "controller_respond: entry " << target << " of the " << (by_apt ? "airport" : "navaid")
                    << " table is no longer \"" << name << "\"" << (regular ? ", vectors ended" : "") << "\n";
                xer.flush();
                if (regular) {
                    atc.vectors_in_progress = 0;
                    atc_vec_target = -1;
                }
                return;
            }
            tgt = target;
        } else {
            const int k_max = by_apt ? intmin2(apt_wrl_max, APT_WRL_DIM - 1) : intmin2(nav_wrl_max, NAV_WRL_DIM - 1);
            // Without an index the first entry with this name wins.
            for (int k = 0; k <= k_max && tgt < 0; ++k)
                if (named(k)) tgt = k;
            if (tgt < 0) {
                MACIBM_alert(0, "Could not find ATC field index!", "", "", "", 16);
                return;
            }
        }
    }
    if (kind == ATC_DEC) {
        // Only fields whose first runway is longer than 500 ft qualify for an emergency. When
        // there is none, index 0 is used with an empty name.
        tgt = atc_local_nearest(flt[0].lat, flt[0].lon, 500.0f * con.fttomtrs);
        if (tgt >= 0) atc_apt_name(name, tgt);
        else tgt = 0;
    }
    if (by_nav) {
        xyz_with_latlonel(&tx, &ty, &tz, nav_lat[tgt], nav_lon[tgt], nav_h[tgt]);
        telev = nav_h[tgt];
    } else if (by_apt || kind == ATC_DEC) {
        const int r = atc_first_rwy(tgt);
        if (r >= 0) {
            xyz_with_latlonel(&tx, &ty, &tz, rwy_lat[r], rwy_lon[r], apt_h[tgt]);
            telev = apt_h[tgt];
        }
    }

    // 3, 4. the answer
    char text[str_dim];
    start_command_string(text, 1);
    const atc_rel to = atc_from_us(tx, tz);
    // Controllers give magnetic bearings, while atc_from_us returns true ones, so the variation is
    // added before the turn is compared with magpsi.
    const int brg_mag = intround(to.brg + mnw.mag_var);
    const int miles = intround(to.d * con.mtrstonm);
    switch (kind) {
    case ATC_TAX:
        atc_app(text, "taxi ");
        app_current_rway_string(text, tgt, 1);
        atc_app(text, ".");
        break;
    case ATC_TAK:
        atc_app(text, "fly runway heading cleared for take off ");
        app_current_rway_string(text, tgt, 1);
        atc_app(text, ".");
        break;
    case ATC_VEC:
        app_turn_string(text, brg_mag, 5);
        atc_app(text, " vectors ");
        atc_app(text, name);
        atc_app(text, ". They are about ");
        atc_app_int(text, miles);
        atc_app(text, " miles from your current position.");
        break;
    case ATC_LAN:
        atc_app_wind(text);
        atc_app(text, ", cleared to land ");
        app_current_rway_string(text, tgt, 1);
        atc_app(text, " ");
        atc_app(text, name);
        atc_app(text, ".");
        break;
    case ATC_ILS:
    case ATC_LOC:
    case ATC_PAR:
        atc_vectors(text, kind, command, name, tgt, tx, ty, tz, telev);
        // atc_vectors speaks for itself or stays silent until its next call is due, so the common
        // speakstring below must be skipped.
        return;
    case ATC_DEC:
        atc_app(text, "squawk 7 7 0 0 ");
        app_turn_string(text, brg_mag, 5);
        atc_app(text, " vectors ");
        atc_app(text, name);
        atc_app(text, ", they are about ");
        atc_app_int(text, miles);
        atc_app(text, " miles from your current position.");
        // An emergency withdraws the flight plan and the vectoring, and phase 0 means that a plan
        // picked up later starts again with its clearance.
        fpl.onfile = fpl.activated = 0;
        atc.plan_phase = 0;
        atc.vectors_in_progress = 0;
        break;
    case ATC_TAN: {
        atc_call_tanker();
        // Read after atc_call_tanker, which may just have placed the tanker somewhere new.
        const atc_rel tk = atc_from_us(flt[1].x, flt[1].z);
        app_turn_string(text, intround(tk.brg + mnw.mag_var), 5);
        atc_app(text, " vectors for the nearest tanker, he is ");
        atc_app_int(text, intround(tk.d * con.mtrstonm));
        atc_app(text, " miles from your current position, heading ");
        app_heading_string(text, intround(flt[1].psi + mnw.mag_var), 10);
        atc_app(text, " degrees at four hundred knots true.");
        set.draw_planes = 1;
        fpl.onfile = fpl.activated = 0;
        atc.plan_phase = 0;
        atc.vectors_in_progress = 0;
        break;
    }
    case ATC_WIN:
        atc_app_wind(text);
        atc_app(text, ".");
        break;
    case ATC_MIS:
        atc_app(text, "understand missed approach. Hold as published. Say intentions when able.");
        fpl.onfile = fpl.activated = 0;
        break;
    default:
        atc_app(text, "say again please");
        break;
    }
    speakstring(text);
}

int make_random_call(int ours_ok, int freq_ok)
{
    // Stays quiet until the time of the last phrase has run out, so chatter does not talk over an
    // instruction.
    if (mnw.verbal_timeout > mnw.elapsed_time) return 0;
    char text[str_dim];
    // One draw in eight each for the two transponder calls and the traffic call, three in eight
    // for vectors around traffic and two in eight for a change to the centre's frequency.
    const int k = intrand(1, 8);
    if (k == 1) {
        start_command_string(text, 0);
        atc_app(text, "squawk 1 2 0 0 good day.");
    } else if (k == 2) {
        start_command_string(text, 0);
        atc_app(text, "reset transponder squawk ");
        app_squawk(text);
        atc_app(text, ".");
    } else if (k == 3) {
        static const char* const clock[5] = {"10 o-clock,", "11 o-clock,", "12 o-clock,", "1 o-clock,", "2 o-clock,"};
        start_command_string(text, 0);
        atc_app(text, "you have traffic at your ");
        atc_app(text, clock[intrand(0, 4)]);
        atc_app(text, " should be no factor.");
    } else if (k <= 6) {
        const float alt_ft = flt[0].y * con.mtrstoft;
        // At 20000 ft and above this draw passes in silence.
        if (alt_ft >= 20000.0f) return 0;
        // When the caller allows it, one call in ten is meant for the user's aircraft.
        const int ours = ours_ok && fltrand(0.0f, 1.0f) < 0.1f;
        start_command_string(text, ours);
        const int t = int(fallout(float(intrand(-45, 45)), -20.0f, 20.0f));
        app_turn_string(text, intround(flt[0].magpsi) + t, 10);
        atc_app(text, " vectors around a ");
        app_rand_plane(text, alt_ft);
        if (t < -30) atc_app(text, " at your 12 o-clock.");
        else if (t < 0) atc_app(text, " at your 1 o-clock.");
        else if (t < 30) atc_app(text, " at your 10 o-clock.");
        else atc_app(text, " at your 11 o-clock.");
        speakstring(text);
        // This is the one path that can return 1. plan_enroute keeps the result and sends us back
        // on course at its next transmission.
        return ours;
    } else {
        const int ours = ours_ok && freq_ok && fltrand(0.0f, 1.0f) < 0.1f;
        start_command_string(text, ours);
        atc_app(text, "contact center on ");
        atc_app_rand_freq(text);
        atc_app(text, ".");
        // A frequency change meant for us holds the centre back until the pilot has checked in
        // again.
        if (ours) atc.waiting_new_frq = 1;
    }
    speakstring(text);
    return 0;
}

// ---------------------------------------------------------------- flight plan

namespace {

// Speaks a hand-off (or a clearance with one) and waits for the pilot's
// check-in on the new frequency in `phase`.
void atc_hand_off(const char* text, int phase)
{
    speakstring(text);
    // While this flag is set, plan_enroute and plan_approach do nothing without a check-in, so the
    // next controller does not speak before being called.
    atc.waiting_new_frq = 1;
    atc.plan_phase = phase;
}

// The phases of the flight plan, one routine each (atc.plan_phase).

// 0. the clearance as filed: at a towered field with the departure frequency (phase 3 next);
// on the ground elsewhere or in the air with the centre's frequency (phase 5)
void plan_clearance(char* text, const flit_struct& f)
{
    const int loc = msc.loc_apt_wrl;
    const bool loc_ok = atc_apt_in(loc);
    const int elev_ft = loc_ok ? intround(apt_h[loc] * con.mtrstoft) : 0;
    // A field at 620 ft gives 2620, rounded to 2500. If that is not at least 500 ft below the
    // cruise altitude it is lowered: with a cruise of 2500 it becomes 2000.
    fpl.init_alt = intnear(elev_ft + 2000, 500);
    fpl.cruise_alt = intnear(fpl.cruise_alt, 500);
    if (fpl.init_alt > fpl.cruise_alt - 500) fpl.init_alt = intlim(fpl.cruise_alt - 500, 1000, 10000);
    if (f.onground_all && loc_ok && apt_twr[loc]) {
        atc_app(text, fpl.ifr ? "cleared as filed maintain at or below "
                              : "you are cleared as filed maintain at or below ");
        atc_app_int(text, fpl.init_alt);
        if (fpl.ifr) {
            atc_app(text, " expect ");
            atc_app_int(text, fpl.cruise_alt);
            atc_app(text, " 10 minutes after departure. Departure will be on ");
        } else {
            atc_app(text, " initially, expect higher after that. Departure will be on ");
        }
        atc_app_rand_freq(text);
        atc_app(text, " squawk ");
        app_squawk(text);
        atc_app(text, ", advise when ready to taxi.");
        speakstring(text);
        // No check-in is awaited here, unlike after atc_hand_off, since plan_departure reacts to
        // the height alone.
        atc.plan_phase = 3;
        return;
    }
    if (f.onground_all) {
        if (fpl.ifr) {
            atc_app(text, "cleared as filed maintain at or below ");
            atc_app_int(text, fpl.init_alt);
            atc_app(text, " expect ");
            atc_app_int(text, fpl.cruise_alt);
            atc_app(text, " 10 minutes after that. Contact center on ");
            atc_app_rand_freq(text);
            atc_app(text, " when airborne, squawk ");
            app_squawk(text);
            // the void time is not wrapped at midnight: 23:55 gives 24 5
            const float now = msc.time_zulu, then = now + 600.0f;
            atc_app(text, ", time now ");
            atc_app_int(text, int(now / 3600.0f));
            atc_app(text, " ");
            // The hour and the minutes are spoken as separate numbers: 51000 s is "14 10", and the
            // clearance becomes void at "14 20".
            atc_app_int(text, int(std::fmod(now, 3600.0f) / 60.0f));
            atc_app(text, " Z, clearance void if not off by ");
            atc_app_int(text, int(then / 3600.0f));
            atc_app(text, " ");
            atc_app_int(text, int(std::fmod(then, 3600.0f) / 60.0f));
            atc_app(text, " Z.");
        } else {
            atc_app(text, "cleared as filed. Contact center on ");
            atc_app_rand_freq(text);
            atc_app(text, " when airborne. Squawk ");
            app_squawk(text);
            atc_app(text, ".");
        }
    } else {
        atc_app(text, "cleared as filed squawk ");
        app_squawk(text);
        atc_app(text, ", contact center ");
        atc_app_rand_freq(text);
        atc_app(text, ".");
    }
    atc_hand_off(text, 5);
}

// 3. after take-off: to departure
void plan_departure(char* text, const flit_struct& f)
{
    if (f.y_agl > 200.0f) {
        atc_app(text, "contact departure.");
        atc_hand_off(text, 4);
    }
}

// 4. departure: radar contact and the climb, then to the centre
void plan_departure_radar(char* text, const char* name, int32_t checkin)
{
    if (checkin) {
        atc_app(text, "radar contact. Climb to ");
        atc_app_int(text, fpl.cruise_alt);
        atc_app(text, " approved, proceed on course to ");
        atc_app(text, name);
        atc_app(text, ".");
        speakstring(text);
        // Until this check-in handoff_time is out of reach, because handle_plan resets it in the
        // other phases; the hand-off to the centre therefore cannot come before radar contact.
        handoff_time = msc.time_run + fltrand(15.0f, 45.0f);
    } else if (msc.time_run > handoff_time) {
        atc_app(text, "contact center ");
        atc_app_rand_freq(text);
        atc_app(text, ".");
        atc_hand_off(text, 5);
    }
}

// 5. the centre: the check-in, the approach hand-off, the altitude and speed
// reminders and the random calls
void plan_enroute(char* text, const char* name, int dest, int32_t checkin, const flit_struct& f)
{
    if (atc.waiting_new_frq && !checkin) return;
    if (checkin) {
        atc_app(text, "roger proceed on course to ");
        atc_app(text, name);
        atc_app(text, " ");
        app_altimeter_string(text, atm.sea_press_HG);
        atc_app(text, ". ");
        if (fltrand(0.0f, 1.0f) < 0.3f) {
            atc_app(text, " Reset transponder squawk ");
            app_squawk(text);
            atc_app(text, ".");
        }
        speakstring(text);
        time_next_trans = msc.time_run + fltrand(15.0f, 45.0f);
        return;
    }
    if (msc.time_run <= time_next_trans) return;
    // The next slot is fixed before anything is decided, and each branch below returns after
    // speaking, so one slot carries one message at most. The order is the priority: hand-off,
    // altitude, speed, then chatter.
    time_next_trans = msc.time_run + fltrand(15.0f, 30.0f);
    // the approach hand-off: 20 nm out at height 0, 100 nm at 30000 ft
    const int r = atc_first_rwy(dest);
    if (r >= 0) {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        xyz_with_latlonel(&x, &y, &z, rwy_lat[r], rwy_lon[r], 0.0);
        // The limit grows with height to leave room for the descent: at 15000 ft the hand-off
        // comes 60 nm out.
        const float lim_nm = 20.0f + 80.0f * f.y * con.mtrstoft / 30000.0f;
        if (atc_from_us(x, z).d * con.mtrstonm < lim_nm) {
            atc_app(text, "contact ");
            atc_app(text, name);
            atc_app(text, " approach on ");
            atc_app_rand_freq(text);
            atc_hand_off(text, 6);
            return;
        }
    }
    const int h = intround(f.h_ind * con.mtrstoft), c = fpl.cruise_alt;
    // Speaks up only when the aircraft is more than 200 ft off and not already correcting, the
    // same rule as in atc_vectors.
    if ((h > c + 200 && f.vh_ind > -2.0f) || (h < c - 200 && f.vh_ind < 2.0f)) {
        atc_app(text, "your flight plan calls for ");
        atc_app_int(text, c);
        if (fpl.mr) atc_app(text, " feet while enroute, Sir. I will need you to ");
        if (fpl.mrs) atc_app(text, " feet while enroute, Madam. I will need you to ");
        atc_app(text, h < c ? "climb" : "descend");
        atc_app(text, " and maintain that altitude. You may amend your plan if you want a different altitude.");
        speakstring(text);
        return;
    }
    if (f.v_ind > 250.0f && f.y * con.mtrstoft < 10000.0f) {
        atc_app(text, "I will need you to stay below 2 5 0 knots while below ten thousand feet.");
        speakstring(text);
        return;
    }
    // Set when the last random call turned us away from traffic; that detour is ended before new
    // chatter may start.
    if (on_random) {
        on_random = 0;
        atc_app(text, "proceed back on course to ");
        atc_app(text, name);
        speakstring(text);
    } else {
        on_random = make_random_call(1, 1);
    }
}

// 6. approach: the approach cleared, then to the tower near the runway
void plan_approach(char* text, const char* name, int dest, int32_t checkin, const flit_struct& f)
{
    if (atc.waiting_new_frq && !checkin) return;
    if (checkin) {
        int rwy = -1, dir = 1, has_ils = 0, nav_i = -1;
        // Called only for an airport inside the table; otherwise has_ils keeps its 0 and the
        // visual or free approach is given.
        if (atc_apt_in(dest)) get_active_rway(dest, &rwy, &dir, &has_ils, &nav_i, 1);
        const bool ils = fpl.ifr && has_ils && atc_nav_in(nav_i) && (nav_type[nav_i] == 4 || nav_type[nav_i] == 5);
        if (ils) {
            char req[str_dim] = "";
            atc_app(req, nav_type[nav_i] == 4 ? "request ILS" : "request LOC");
            char nav_nm[atc_name_dim];
            atc_table_name(nav_nm, nav_name[nav_i]);
            atc_app(req, nav_nm);
            // Passes the index along with the name, so another navaid with the same name cannot be
            // picked. This starts the vectoring, and vectors_in_progress then blocks the tower
            // hand-off below until the interception.
            controller_respond_at(req, nav_i);
        } else {
            atc_app(text, fpl.ifr ? "cleared full approach of your choice." : "cleared visual approach of your choice.");
            speakstring(text);
            fpl.onfile = fpl.activated = 0;
        }
    }
    const int r = atc_first_rwy(dest);
    // The hand-off needs a towered destination within 0.2 flat degrees, which is 12 nm in
    // latitude. An untowered field stays in this phase.
    if (!atc.vectors_in_progress && r >= 0 && apt_twr[dest] &&
        pythag(rwy_lat[r] - f.lat, rwy_lon[r] - f.lon) < 0.2f) {
        // The phrase is started afresh because text may still hold the clearance spoken above in
        // the same pass.
        start_command_string(text, 1);
        atc_app(text, "contact ");
        atc_app(text, name);
        atc_app(text, " tower on ");
        atc_app_rand_freq(text);
        atc_hand_off(text, 7);
    }
}

// 7. the tower: cleared to land
void plan_tower(char* text, const char* name, int dest, int32_t checkin)
{
    if (checkin) {
        atc_app_wind(text);
        atc_app(text, ", cleared to land ");
        if (atc_apt_in(dest)) app_current_rway_string(text, dest, 1);
        atc_app(text, " ");
        atc_app(text, name);
        atc_app(text, ".");
        speakstring(text);
        // Set directly and not through atc_hand_off, since the tower keeps the aircraft until it
        // has landed and no new frequency is awaited.
        atc.plan_phase = 8;
    }
}

// 8. landed and slowed: to ground
void plan_landed(char* text, const flit_struct& f)
{
    if (f.onground_all && f.v < 10.0f) {
        atc_app(text, "make next turn-off contact ground ");
        // Ground frequencies are 121 with a random tenth, 121.00 to 121.90.
        app_freq(text, 121, 10 * intrand(0, 9));
        atc_app(text, " when clear.");
        atc_hand_off(text, 9);
    }
}

// 9. ground: taxi to the ramp
void plan_ground(char* text, int32_t checkin)
{
    if (checkin) {
        atc_app(text, "taxi to the ramp.");
        speakstring(text);
        fpl.onfile = fpl.activated = 0;
    }
}

}  // namespace

void handle_plan(int32_t checkin)
{
    // Disarms a hand-off time left over from an earlier departure; otherwise a later phase 4 could
    // pass the aircraft on before its check-in.
    if (atc.plan_phase != 4) handoff_time = atc_never;
    const int dest = atc.plan_apt_wrl;
    char name[atc_name_dim];
    atc_apt_name(name, dest);
    const flit_struct& f = flt[0];
    char text[str_dim];
    // Each phase gets the text with the call sign already in it. A phase with nothing to say
    // simply leaves it unspoken.
    start_command_string(text, 1);

    switch (atc.plan_phase) {
    case 0: plan_clearance(text, f); return;
    case 3: plan_departure(text, f); return;
    case 4: plan_departure_radar(text, name, checkin); return;
    case 5: plan_enroute(text, name, dest, checkin, f); return;
    case 6: plan_approach(text, name, dest, checkin, f); return;
    case 7: plan_tower(text, name, dest, checkin); return;
    case 8: plan_landed(text, f); return;
    case 9: plan_ground(text, checkin); return;
    default: return;
    }
}

// ---------------------------------------------------------------- request list

int use_apt(int k)
{
    if (!atc_apt_in(k) || !apt_inreg[k]) return 0;
    // The level is the page opened by atc_act_main: 1 ATIS, 2 AWOS, 6 vectors, 7 landing. ATIS and
    // landing list towered fields, AWOS the untowered ones and vectors both kinds.
    switch (atc.menu_level) {
    case 1:
    case 7:
        return apt_twr[k] ? 1 : 0;
    case 2:
        return apt_twr[k] ? 0 : 1;
    case 6:
        return 1;
    default:
        return 0;
    }
}

int use_nav(int k)
{
    if (!atc_nav_in(k) || !nav_inreg[k]) return 0;
    // Pages 8, 9 and 10 match the ILS, localizer and radar approach requests that atc_act_entry
    // builds, so levels and navaid types must be changed together.
    switch (atc.menu_level) {
    case 8:
        return nav_type[k] == 4 ? 1 : 0;
    case 9:
        return nav_type[k] == 5 ? 1 : 0;
    case 10:
        return nav_type[k] == 6 ? 1 : 0;
    default:
        return 0;
    }
}

namespace {

constexpr int atc_font = 104;
constexpr int atc_col_hi = 54;  // a highlighted row and its frame
constexpr int atc_col = 66;
constexpr float atc_no_wrap = 9999.0f;

// Rows are 10 apart, and the mouse formula in plot_atc_options is its counterpart: row 3 is drawn
// at 698, and a mouse there gives (735 - 698) / 10, row 3.
float atc_row_y(int row) { return 728.0f - 10.0f * float(row); }

// The main page's row states and texts for the present situation.
void atc_main_rows(char texts[atc_rows][str_dim])
{
    char tail[sizeof pln[0].tailnum];
    atc_tail(tail);
    char local[atc_name_dim], dest[atc_name_dim];
    const int loc = msc.loc_apt_wrl;
    atc_apt_name(local, loc);
    atc_apt_name(dest, atc.plan_apt_wrl);
    const bool ground = flt[0].onground_all != 0;
    const bool onfile = fpl.onfile != 0, active = fpl.activated != 0;
    const bool towered = ground && atc_apt_in(loc) && apt_twr[loc];
    const bool taxi_next = onfile && atc.plan_phase == 3;

    // Rows 4, 9, 17 and 21 are not set below; this reset keeps them hidden as gaps between the
    // groups.
    for (int r = 0; r < atc_rows; ++r) {
        texts[r][0] = 0;
        stat[r] = 0;
    }
    auto row = [&](int r, int state, std::initializer_list<const char*> parts) {
        stat[r] = state;
        for (const char* s : parts) atc_app(texts[r], s);
    };
    row(0, onfile ? 0 : 2, {"File flight plan"});
    row(1, onfile ? 1 : 0, {"Amend flight plan"});
    row(2, 1, {"Get ATIS..."});
    row(3, 1, {"Get AWOS..."});
    row(5, onfile && !active ? 2 : 0, {tail, " would like to pick up my flight plan."});
    row(6, onfile && active ? 1 : 0, {tail, " would like to close my flight plan."});
    // The check-in row appears while a new frequency is awaited, highlighted when a flight plan is
    // on file.
    const int wait = atc.waiting_new_frq ? (onfile ? 2 : 1) : 0;
    switch (atc.plan_phase) {
    case 4:
        row(7, wait, {local, " departure ", tail, " with you."});
        break;
    case 5:
        row(7, wait, {"Center, ", tail, " with you."});
        break;
    case 6:
        row(7, wait, {dest, " approach ", tail, " with you inbound."});
        break;
    case 7:
        row(7, wait, {dest, " tower ", tail, " with you inbound."});
        break;
    case 9:
        row(7, wait, {dest, " ground ", tail, " clear active."});
        break;
    default:
        row(7, wait, {tail, " with you."});
        break;
    }
    row(8, mnw.verbal_string[0] ? 1 : 0, {tail, " say again please."});
    const int at_twr = towered ? (taxi_next ? 2 : 1) : 0;
    row(10, at_twr, {tail, " request taxi to active ", local});
    row(11, at_twr, {tail, " request take off ", local});
    const int air = ground ? 0 : 1;
    row(12, air, {tail, " request vectors..."});
    row(13, air, {tail, " request landing..."});
    row(14, air, {tail, " request I L S..."});
    row(15, air, {tail, " request localizer..."});
    row(16, air, {tail, " request precision approach radar approach..."});
    row(18, 1, {tail, " Wind check please!"});
    row(19, air, {tail, " Going missed approach."});
    row(20, air, {tail, " DECLARING AN EMERGENCY, REQUEST VECTORS NEAREST FIELD!"});
    row(22, 1, {tail, " request vectors to tanker!"});
}

// A request with the local airport: taxi or take-off.
void atc_request_local(const char* key)
{
    char req[str_dim] = "", local[atc_name_dim];
    atc_apt_name(local, msc.loc_apt_wrl);
    atc_app(req, key);
    atc_app(req, local);
    controller_respond_at(req, msc.loc_apt_wrl);
}

void atc_act_main(int r)
{
    // The list closes by default; the rows that lead to a place page set menu_up again.
    atc.menu_up = 0;
    if (stat[r] == 0) return;  // a hidden row only closes the list
    switch (r) {
    case 0: {
        const int loc = msc.loc_apt_wrl;
        const size_t n = atc_apt_in(loc) ? strnlen(apt_id[loc], APT_ID_LEN - 1) : 0;
        // Zeroing the field and copying at most its size less one keeps the identifier terminated.
        std::memset(fpl.dep_id_str, 0, sizeof fpl.dep_id_str);
        if (n) std::memcpy(fpl.dep_id_str, apt_id[loc], intmin2(int(n), int(sizeof fpl.dep_id_str) - 1));
        MACIBM_startwind(28, "fram ATC");
        break;
    }
    case 1:
        MACIBM_startwind(28, "fram ATC");
        break;
    case 2:
    case 3:
        atc.menu_up = 1;
        // Row 2 opens page 1 and row 3 page 2.
        atc.menu_level = r - 1;
        break;
    case 5:
        fpl.activated = 1;
        // Phase 0 makes the next handle_plan call issue the clearance.
        atc.plan_phase = 0;
        break;
    case 6: {
        fpl.onfile = fpl.activated = 0;
        atc.vectors_in_progress = 0;
        char text[str_dim] = "";
        char tail[sizeof pln[0].tailnum];
        atc_tail(tail);
        atc_app(text, tail);
        atc_app(text, " flight plan closed. Squawk 1 2 0 0. Good day.");
        speakstring(text);
        break;
    }
    case 7:
        // Cleared before handle_plan, which can hand us on within the same call and set the flag
        // again; clearing it afterwards would lose that new hand-off.
        atc.waiting_new_frq = 0;
        handle_plan(1);
        break;
    case 8: {
        char again[str_dim];
        const size_t n = strnlen(mnw.verbal_string, sizeof again - 1);
        std::memcpy(again, mnw.verbal_string, n);
        again[n] = 0;
        speakstring(again);
        break;
    }
    case 10:
        atc.vectors_in_progress = 0;
        atc_request_local("request TAX");
        break;
    case 11:
        atc.vectors_in_progress = 0;
        atc_request_local("request TAK");
        break;
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
        atc.menu_up = 1;
        // Rows 12 to 16 open pages 6 to 10. Asking for any of these services also withdraws the
        // flight plan and ends running vectors.
        atc.menu_level = r - 6;
        fpl.activated = fpl.onfile = 0;
        atc.vectors_in_progress = 0;
        break;
    case 18:
        controller_respond("WIN");
        break;
    case 19:
        controller_respond("MIS");
        break;
    case 20:
        controller_respond("DEC");
        break;
    case 22:
        controller_respond("TAN");
        break;
    default:
        break;
    }
}

// An entry of a place page chosen: airport or navaid k with its full name.
void atc_act_entry(int k, const char* name)
{
    // Indexed by menu level, hence the empty entries in front. The keys must equal those of
    // atc_keys, or the request would not be recognised.
    static const char* const keys[11] = {"", "", "", "", "", "", "request VEC", "request LAN",
                                         "request ILS", "request LOC", "request PAR"};
    const int level = atc.menu_level;
    if (level == 1 || level == 2) {
        char text[str_dim] = "";
        // The information letter is drawn anew for each request.
        get_ATIS(k, char('A' + intrand(0, 25)), text, 1);
        speakstring(text);
        return;
    }
    if (level < 6 || level > 10) return;
    char req[str_dim] = "";
    atc_app(req, keys[level]);
    atc_app(req, name);
    controller_respond_at(req, k);
}

}  // namespace

int atc_row_state(int row) { return row >= 0 && row < atc_rows ? stat[row] : 0; }

void plot_atc_options(int click)
{
    // 1. the mouse takes the selection only when it has moved
    if (std::fabs(mnw.mx - omx) > 0.5f || std::fabs(mnw.my - omy) > 0.5f) {
        omx = mnw.mx;
        omy = mnw.my;
        // Inverts the drawing positions: a mouse at x 300 and y 700 gives column 1, row 3.
        atc.sel_i = int((mnw.mx - 25.0f) / 245.0f);
        atc.sel_j = int((735.0f - mnw.my) / 10.0f);
    }

    // 2. the main page
    if (atc.menu_level == 0) {
        // Must come before stat is indexed below, since the mouse can lie outside the list.
        atc.sel_j = intlim(atc.sel_j, 0, atc_rows - 1);
        if (click) {
            atc_act_main(atc.sel_j);
            return;
        }
        static char texts[atc_rows][str_dim];
        atc_main_rows(texts);
        for (int r = 0; r < atc_rows; ++r)
            if (stat[r] > 0) OGL_string(stat[r] == 2 ? atc_col_hi : atc_col, 25.0f, atc_row_y(r), texts[r], atc_no_wrap, atc_font);
        OGL_framerect(stat[atc.sel_j] == 2 ? atc_col_hi : atc_col, 1.0f, 22.0f, 726.0f - 10.0f * float(atc.sel_j),
                      400.0f, 10.0f);
        return;
    }

    // 3. the place pages: four selectable columns of 25
    atc.sel_i = intlim(atc.sel_i, 0, 3);
    atc.sel_j = intlim(atc.sel_j, 0, 24);
    // A click closes the page even when it lands on an empty cell.
    if (click) atc.menu_up = 0;
    else
        OGL_framerect(atc_col, 1.0f, 22.0f + 245.0f * float(atc.sel_i), 726.0f - 10.0f * float(atc.sel_j), 243.0f,
                      10.0f);

    // 4. the entries, column by column
    const bool airports = atc.menu_level <= 7;
    const int k_max = airports ? intmin2(apt_wrl_max, APT_WRL_DIM - 1) : intmin2(nav_wrl_max, NAV_WRL_DIM - 1);
    const size_t cut = atc.menu_level == 10 ? 8 : APT_NAME_LEN;
    int col = 0, row = -1;
    for (int k = 0; k <= k_max; ++k) {
        if (!(airports ? use_apt(k) : use_nav(k))) continue;
        // Only listed entries advance the position: the first 25 fill column 0, and the 26th
        // starts column 1.
        if (++row > 24) {
            ++col;
            row = 0;
        }
        const char* table_name = airports ? apt_name[k] : nav_name[k];
        if (click) {
            // Clicks walk the table with the same filter and count as the drawing, so the chosen
            // entry is the one shown in that cell.
            if (col == atc.sel_i && row == atc.sel_j) {
                char full[atc_name_dim];
                atc_table_name(full, table_name);
                atc_act_entry(k, full);
                return;
            }
            continue;
        }
        char shown[atc_name_dim];
        atc_table_name(shown, table_name, cut);
        OGL_string(atc_col, 25.0f + 245.0f * float(col), atc_row_y(row), shown, atc_no_wrap, atc_font);
    }
}
