// The real-weather reader: the report of the nearest airport in
// "metar.rwx", decoded into the weather inputs.
#include "KQ_FILE_metar.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

namespace {

constexpr int metar_word_dim = 40;  // words of a report that are decoded
constexpr int metar_word_len = 64;  // a longer word is cut (no group is that long)

struct metar_words {
    int  n = 0;
    char w[metar_word_dim][metar_word_len];
    int  len[metar_word_dim];
};

void metar_split(const char* line, metar_words& mw)
{
    mw.n = 0;
    const char* c = line;
    while (*c && mw.n < metar_word_dim) {
        while (*c == ' ' || *c == '\t') ++c;
        if (!*c) break;
        int k = 0;
        while (*c && *c != ' ' && *c != '\t') {
            if (k < metar_word_len - 1) mw.w[mw.n][k++] = *c;
            ++c;
        }
        mw.w[mw.n][k] = 0;
        mw.len[mw.n] = k;
        ++mw.n;
    }
}

// Digit k of a word (0-based), 0 for any other character (signs included)
// or past the end.
int metar_digit(const char* w, int len, int k) { return (k >= 0 && k < len && char_is_int(w[k])) ? w[k] - '0' : 0; }

bool metar_all_digits(const char* w, int len)
{
    for (int k = 0; k < len; ++k)
        if (!char_is_int(w[k])) return false;
    return len > 0;
}

// Characters that end a speed: 'K', 'T', 'G' (for the wind speed) or the end.
bool metar_speed_char(const char* w, int len, int k, bool stop_at_g)
{
    if (k >= len) return false;
    const char ch = w[k];
    return !(ch == 'K' || ch == 'T' || (stop_at_g && ch == 'G'));
}

// A speed whose first digit is at k, followed by up to two more digits
// until a 'K', 'T' (or 'G') or the end.
int metar_speed(const char* w, int len, int k, bool stop_at_g)
{
    int v = metar_digit(w, len, k);
    for (int m = k + 1; m <= k + 2 && metar_speed_char(w, len, m, stop_at_g); ++m) v = v * 10 + metar_digit(w, len, m);
    return v;
}

// DD/DD, DD/MDD, MDD/DD or MDD/MDD: the two numbers, negative after 'M'.
bool metar_temps(const char* w, int len, int* t, int* d)
{
    const char* slash = static_cast<const char*>(std::memchr(w, '/', size_t(len)));
    if (!slash) return false;
    const int a_len = int(slash - w), b_len = len - a_len - 1;
    auto part = [](const char* q, int n, int* out) {
        bool neg = false;
        if (n == 3 && q[0] == 'M') { neg = true; ++q; n = 2; }
        if (n != 2 || !char_is_int(q[0]) || !char_is_int(q[1])) return false;
        *out = (q[0] - '0') * 10 + (q[1] - '0');
        if (neg) *out = -*out;
        return true;
    };
    return part(w, a_len, t) && part(slash + 1, b_len, d);
}

// The airports a report may come from, with their distances from
// (lat_des, lon_des): those of the loaded region, or with briefing every
// airport of the table. Answers how many.
int metar_candidates(float lat_des, float lon_des, bool briefing, int reg_apt[APT_WRL_DIM], float reg_dist[APT_WRL_DIM])
{
    int reg_n = 0;
    const int apt_max = intmin2(apt_wrl_max, APT_WRL_DIM - 1);
    for (int a = 0; a <= apt_max; ++a) {
        const int r = apt_lo_ind[a];
        if ((!apt_inreg[a] && !briefing) || r < 0 || r >= RWY_WRL_DIM) continue;
        reg_apt[reg_n] = a;
        reg_dist[reg_n] = pythag(lat_des - rwy_lat[r], lon_des - rwy_lon[r]);
        ++reg_n;
    }
    return reg_n;
}

// The report of the nearest candidate airport in "metar.rwx" into
// best_line; of several lines of one airport the first. Answers the
// airport, -1 for none (or no file).
int metar_nearest(const int reg_apt[], const float reg_dist[], int reg_n, char best_line[str_dim])
{
    char path[str_dim];
    C_plus_C(app_path, "metar.rwx", path);
    FILE* f = plat_fopen(path, "rb");
    if (!f) return -1;
    static char line[str_dim];
    int best_apt = -1;
    float best_dist = 0;
    for (;;) {
        int len = 0, ch = 0;
        bool any = false;
        while ((ch = std::fgetc(f)) != EOF) {
            any = true;
            if (ch == '\r' || ch == '\n') break;
            if (len < str_dim - 1) line[len++] = char(ch);
        }
        line[len] = 0;
        if (!any && ch == EOF) break;
        if (len > 10) {
            const bool named = !std::strncmp(line, "METAR", 5) || !std::strncmp(line, "SPECI", 5);
            const char* id = named ? line + 6 : line;
            for (int k = 0; k < reg_n; ++k) {
                const int a = reg_apt[k];
                if (std::strncmp(id, apt_id[a], 4) != 0) continue;
                const float dist = reg_dist[k];
                if (best_apt < 0 || dist < best_dist) {
                    best_apt = a;
                    best_dist = dist;
                    std::memcpy(best_line, line, size_t(len) + 1);
                }
            }
        }
        if (ch == EOF) break;
    }
    std::fclose(f);
    return best_apt;
}

// time of the observation: DDHHMMZ (a time of day, or no time group)
void metar_time(const char* w, int len, float* z_time)
{
    if (len == 7 && w[6] == 'Z') {
        const int hh = metar_digit(w, len, 2) * 10 + metar_digit(w, len, 3);
        const int mm = metar_digit(w, len, 4) * 10 + metar_digit(w, len, 5);
        if (hh < 24 && mm < 60) *z_time = float(hh * 3600 + mm * 60);
    }
}

// wind: dddssKT, dddssGggKT, VRBssKT (a direction past 360 degrees makes
// no wind group); true for a wind group
bool metar_wind(const char* w, int len, float* wnd_dir, float* wnd_spd, float* wnd_gus)
{
    const bool vrb = !std::strncmp(w, "VRB", 3);
    const int dir = metar_digit(w, len, 0) * 100 + metar_digit(w, len, 1) * 10 + metar_digit(w, len, 2);
    if (len >= 5 && w[len - 2] == 'K' && w[len - 1] == 'T' && std::strncmp(w, "WS", 2) != 0 && (vrb || dir <= 360)) {
        *wnd_dir = vrb ? fltrand(0, 360) : float(dir);
        *wnd_spd = float(metar_speed(w, len, 3, true));
        *wnd_gus = 0;
        const char* g = static_cast<const char*>(std::memchr(w + 3, 'G', size_t(len - 3)));
        if (g) *wnd_gus = fltmax2(float(metar_speed(w, len, int(g - w) + 1, false)) - *wnd_spd, 0.0f);
        return true;
    }
    return false;
}

// wind shear: WSxxx/...ssKT, a gust over the wind speed wnd_spd; true for
// a shear group
bool metar_shear(const char* w, int len, float wnd_spd, float* wnd_gus)
{
    if (len >= 10 && !std::strncmp(w, "WS", 2) && w[5] == '/') {
        *wnd_gus = fltmax2(float(metar_speed(w, len, 9, false)) - wnd_spd, 0.0f);
        return true;
    }
    return false;
}

// visibility in statute miles: 10SM, 5SM, 1/2SM; true for a visibility group
bool metar_vis_miles(const char* w, int len, float* vis)
{
    if (len >= 3 && w[len - 2] == 'S' && w[len - 1] == 'M') {
        float sm = float(metar_digit(w, len, len - 3));
        if (len > 3) sm += 10.0f * float(metar_digit(w, len, len - 4));
        bool ok = true;
        if (len > 2 && w[1] == '/') {
            const int den = metar_digit(w, len, 2);
            if (den == 0) ok = false;  // "1/0SM" and the like: no visibility group
            else sm = float(metar_digit(w, len, 0)) / float(den);
        }
        if (ok) {
            *vis = sm * con.sm_to_nm * con.nmtomtrs;
            return true;
        }
    }
    return false;
}

// present weather, the word right after the visibility
void metar_weather(const char* w, int32_t* obs_vis, int32_t* obs_den)
{
    struct code { const char* c; int v, d; };
    static const code codes[] = {
        {"FG", 1, 1}, {"HZ", 1, 1}, {"BR", 1, 1}, {"DZ", 1, 1}, {"RA", 1, 3}, {"SG", 1, 2},
        {"SN", 1, 3}, {"GS", 2, 2}, {"GR", 2, 3}, {"SQ", 2, 3}, {"TS", 2, 3},
    };
    for (const code& c : codes) {
        if (!find_str(c.c, w)) continue;
        *obs_vis = intmax2(*obs_vis, c.v);
        *obs_den = intmax2(*obs_den, c.d);
    }
}

// clouds: FEWhhh, SCThhh, BKNhhh, OVChhh, above a field at field metres;
// true for a cloud group
bool metar_cloud(const char* w, int len, float field, int32_t* cld_type, float* cld_base, float* cld_tops)
{
    if (len != 6) return false;
    int type = 0;
    if (!std::strncmp(w, "FEW", 3) || !std::strncmp(w, "SCT", 3)) type = 2;
    else if (!std::strncmp(w, "BKN", 3)) type = 3;
    else if (!std::strncmp(w, "OVC", 3)) type = 4;
    if (!type) return false;
    const float h_ft =
        float(metar_digit(w, len, 3) * 100 + metar_digit(w, len, 4) * 10 + metar_digit(w, len, 5)) * 100.0f;
    *cld_base = fltmin2(field + h_ft * con.fttomtrs, 99999.0f * con.fttomtrs);
    *cld_tops = *cld_base + 304.8f * con.mtrstoft;
    *cld_type = (type == 2 && *cld_base > 3000.0f) ? 1 : type;
    return true;
}

// altimeter: A2992 (inches), Q1013 (hectopascals); a setting outside 25 to
// 35 inches (847 to 1185 hPa) is no reading
void metar_altimeter(const char* w, int len, float* baro_inhg)
{
    if (len == 5 && (w[0] == 'A' || w[0] == 'Q') && metar_all_digits(w + 1, 4)) {
        const int v = metar_digit(w, len, 1) * 1000 + metar_digit(w, len, 2) * 100 + metar_digit(w, len, 3) * 10 +
                      metar_digit(w, len, 4);
        const float inhg = w[0] == 'A' ? float(v) / 100.0f : float(v) * 29.92f * 0.0009869232667160128f;
        if (inhg >= 25.0f && inhg <= 35.0f) *baro_inhg = inhg;
    }
}

// temperature and dew point; the temperature at sea level below a field at
// elev metres, the one reported with briefing
void metar_temperature(const char* w, int len, bool briefing, float elev, float* temp_SL, float* dewp_SL)
{
    int t = 0, d = 0;
    if (metar_temps(w, len, &t, &d)) {
        *temp_SL = briefing ? float(t) : float(t) + 2.0f * elev * con.mtrstoft / 1000.0f;
        *dewp_SL = float(d);
    }
}

}  // namespace

int get_METAR(float lat_des, float lon_des, float* z_time, int32_t* cld_type, float* cld_base, float* cld_tops,
              float* vis, int32_t* obs_vis, int32_t* obs_den, float* temp_SL, float* dewp_SL, float* wnd_dir,
              float* wnd_spd, float* wnd_gus, float* baro_inhg)
{
    // The briefing tool's reading: every airport of the table is a
    // candidate, cloud bases stay above the station and the temperature is
    // the one reported.
    const bool briefing = mnw_program == MNW_METEOFORGE;

    // the airports of the region, and their distances, once for all lines
    static int reg_apt[APT_WRL_DIM];
    static float reg_dist[APT_WRL_DIM];
    const int reg_n = metar_candidates(lat_des, lon_des, briefing, reg_apt, reg_dist);
    if (reg_n == 0) return -1;

    static char best_line[str_dim];
    const int best_apt = metar_nearest(reg_apt, reg_dist, reg_n, best_line);
    if (best_apt < 0) return -1;
    const float best_elev = apt_h[best_apt];

    static metar_words mw;
    metar_split(best_line, mw);

    for (int l = 0; l < 2; ++l) {
        cld_type[l] = 0;
        cld_base[l] = 99999.0f * con.fttomtrs;
        cld_tops[l] = 0;
    }
    *obs_vis = 0;
    *obs_den = 0;
    int layers = 0, wind_word = -99, vis_word = -99;

    for (int k = 0; k < mw.n; ++k) {
        const char* w = mw.w[k];
        const int len = mw.len[k];
        if (!std::strcmp(w, "RMK")) break;
        metar_time(w, len, z_time);
        if (metar_wind(w, len, wnd_dir, wnd_spd, wnd_gus)) wind_word = k;
        if (metar_shear(w, len, *wnd_spd, wnd_gus)) wind_word = k;
        if (metar_vis_miles(w, len, vis)) vis_word = k;
        if (!std::strcmp(w, "9999")) {
            *vis = 10.0f * con.nmtomtrs;
            vis_word = k;
        }
        // visibility in metres, right after the wind
        if (k == wind_word + 1 && len <= 4 && metar_all_digits(w, len)) {
            *vis = float(str_to_int(w));
            vis_word = k;
        }
        if (k == vis_word + 1) metar_weather(w, obs_vis, obs_den);
        if (layers < 2 &&
            metar_cloud(w, len, briefing ? 0.0f : best_elev, &cld_type[layers], &cld_base[layers], &cld_tops[layers]))
            ++layers;
        metar_altimeter(w, len, baro_inhg);
        metar_temperature(w, len, briefing, best_elev, temp_SL, dewp_SL);
    }
    return best_apt;
}
