// Meteoforge: the briefing text, a request and three weather paragraphs.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "BRI_MAIN.h"
#include "KQ_FILE_metar.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"

namespace meteoforge {

namespace {

// A whole number appended without leading zeros.
void app_num(char* text, long long v)
{
    char s[32];
    std::snprintf(s, sizeof s, "%lld", v);
    bri_append(text, s);
}

// A value cut toward zero, limited so that it always converts.
long long trunc_num(float v)
{
    // A NaN or infinite value becomes 0, because converting it to an integer is undefined; the
    // limit below does the same job for finite values too large for the type.
    if (!std::isfinite(v)) return 0;
    return (long long)fltlim(v, -9.9e9f, 9.9e9f);
}

// Nearest whole number, halves away from zero (limited to the int range).
long long round_num(float v)
{
    if (!std::isfinite(v)) return 0;
    return intround(fltlim(v, -2.0e9f, 2.0e9f));
}

// Hours x 100 + minutes of a time of day in seconds.
long long hhmm(float secs)
{
    // 45000 s gives h = 12 and 750 - 720 = 30 minutes, so 1230. app_num adds no leading zeros, so
    // 300 s reads as 5.
    const long long s = trunc_num(secs);
    const long long h = s / 3600;
    return h * 100 + (s / 60 - 60 * h);
}

// An airport's position: the centre of its first runway.
void apt_pos(int32_t a, float* lat, float* lon)
{
    *lat = *lon = 0;
    // An index outside the table leaves the position at 0, 0. With an empty list apt_wrl_max is
    // -1, so even index 0 is refused here.
    if (a < 0 || a > apt_wrl_max || a >= APT_WRL_DIM) return;
    const int32_t r = apt_lo_ind[a];
    if (r < 0 || r > rwy_wrl_max || r >= RWY_WRL_DIM) return;
    *lat = rwy_lat[r];
    *lon = rwy_lon[r];
}

// The airport of the list nearest (lat, lon), flat distance in degrees as
// the request's; -1 with an empty list.
int32_t nearest_airport(float lat, float lon)
{
    int32_t best = -1;
    float best_d = 0.0f;
    const int32_t last = intmin2(apt_wrl_max, APT_WRL_DIM - 1);
    for (int32_t a = 0; a <= last; ++a) {
        float la, lo;
        apt_pos(a, &la, &lo);
        // The squared distance is enough to rank airports, so no root is taken.
        const float d = (la - lat) * (la - lat) + (lo - lon) * (lo - lon);
        // best < 0 accepts the first airport whatever its distance; after that the strict
        // comparison keeps the lower index on a tie.
        if (best < 0 || d < best_d) {
            best = a;
            best_d = d;
        }
    }
    return best;
}

const char* apt_name_of(int32_t a)
{
    return (a >= 0 && a <= apt_wrl_max && a < APT_WRL_DIM) ? apt_name[a] : "";
}

// A name of at most max characters (the rest cut), so that the paragraph
// keeps room for its sentences.
void app_name(char* text, const char* name, size_t keep, size_t max)
{
    // max must stay below BRI_TEXT, since cut also holds the terminating zero. Both calls pass
    // keep as 0, so n is the name's length limited to max: a 120-character file name with max 100
    // is cut to 100.
    char cut[BRI_TEXT];
    size_t n = strnlen(name, BRI_TEXT - 1);
    n = n > keep ? n : keep;
    n = n < max ? n : max;
    std::memcpy(cut, name, n);
    cut[n] = 0;
    bri_append(text, cut);
}

}  // namespace

int32_t spit_a_field(float lat, float lon, char* text, int32_t which)
{
    // The lookup writes straight into the shared weather values, so each call replaces those of
    // the field before. The sentences below are built from these globals, not from anything held
    // locally.
    const int32_t found =
        get_METAR(lat, lon, &wxr_z_time, wxr_cld_type, wxr_cld_base, wxr_cld_tops, &wxr_vis, &wxr_obs_vis,
                  &wxr_obs_den, &wxr_temp, &wxr_dewp, &wxr_wnd_dir, &wxr_wnd_spd, &wxr_wnd_gus, &wxr_baro);
    // without a report the paragraph names its own place: the departure,
    // the destination, and en route the airport nearest the midpoint
    int32_t station = found >= 0 ? found : (which == 0 ? set.dep : set.arr);
    if (found < 0 && which == 1) {
        const int32_t mid = nearest_airport(lat, lon);
        // An empty airport list gives -1; station then stays at set.arr, which apt_name_of turns
        // into an empty name.
        if (mid >= 0) station = mid;
    }

    if (wxr_z_time > 0) {
        bri_append(text, "at ");
        app_num(text, hhmm(wxr_z_time));
        bri_append(text, " zulu, ");
    }
    bri_append(text, apt_name_of(station));

    if (wxr_cld_type[0] == 0 && wxr_cld_type[1] == 0) {
        bri_append(text, " is reporting clear skies, ");
    } else {
        bri_append(text, " is reporting skies ");
        for (int l = 0; l < 2; ++l) {
            const int32_t t = wxr_cld_type[l];
            if (t == 0) continue;
            const float ft = wxr_cld_base[l] * con.mtrstoft;
            // Rounded to the nearest 100 ft: 3281 ft gives 32.81, then 33, then 3300. The lower
            // limit matters because read_sim_prefs subtracts the airport's elevation from the
            // base, which can leave it negative.
            app_num(text, trunc_num(fltlim(float(round_num(ft / 100.0f)) * 100.0f, 0.0f, 9.9e9f)));
            bri_append(text, t == 1 ? " high thin, " : t == 2 ? " scattered, " : t == 3 ? " broken, " : " overcast, ");
        }
    }

    // Written as a negated test so that a NaN also counts as not reported.
    if (!(wxr_vis > 0)) {
        bri_append(text, "visibility not reported. ");
    } else {
        const float v = wxr_vis / con.nmtomtrs;
        if (v < 0.3f) bri_append(text, "visibility only one-quarter mile");
        else if (v < 0.6f) bri_append(text, "visibility about a half-mile");
        else if (v < 0.8f) bri_append(text, "visibility three-quarters");
        else if (v < 1.1f) bri_append(text, "visibility one mile");
        else {
            bri_append(text, "visibility ");
            app_num(text, round_num(v));
            bri_append(text, " miles");
        }
        // Each branch finishes the sentence the visibility opened. The value 2 means thunderstorms
        // and 1 rain or snow; any other, such as the -99 read_sim_prefs stores, mentions haze only
        // below 7 nautical miles.
        if (wxr_obs_vis == 2) {
            bri_append(text, wxr_obs_den == 1 ? " in light " : wxr_obs_den == 3 ? " in severe " : " in ");
            bri_append(text, "thunderstorms. ");
        } else if (wxr_obs_vis == 1) {
            bri_append(text, wxr_obs_den == 1 ? " in light " : wxr_obs_den == 3 ? " in heavy " : " in moderate ");
            bri_append(text, wxr_temp > 0 ? " rain. " : " snow. ");
        } else {
            bri_append(text, v < 7 ? " in haze. " : ". ");
        }
    }

    static const char* const ahs[5] = {"Ah, ", "Let's see, ", "Let's see here, ", "OK... ", "Lemme see here... "};
    static const char* const winds[5] = {"Now for the winds... ", "Let's check the winds... ", "OK, ",
                                         "For the winds... ", "Let's see what the wind is doing... "};
    // One draw picks both phrases, so they come in fixed pairs: 3 gives "Let's see here, " and
    // later "OK, ". The limit keeps r - 1 inside both tables.
    const int r = intlim(intrand(1, 5), 1, 5);
    bri_append(text, ahs[r - 1]);
    bri_append(text, "Temperature ");
    app_num(text, trunc_num(wxr_temp));
    bri_append(text, " C, dewpoint ");
    app_num(text, trunc_num(wxr_dewp));
    bri_append(text, " C. ");
    bri_append(text, winds[r - 1]);

    // read_sim_prefs stores -1 for a direction or speed it can't use; either one leaves out the
    // whole wind sentence.
    if (wxr_wnd_dir > -1 && wxr_wnd_spd > -1) {
        if (wxr_wnd_spd < 2) bri_append(text, "Wind calm, ");
        else if (wxr_wnd_spd < 5) bri_append(text, "Wind light and variable, ");
        else {
            bri_append(text, "Wind ");
            // To the nearest ten degrees: 274 gives 27.4, then 27, then 270.
            app_num(text, round_num(wxr_wnd_dir / 10.0f) * 10);
            bri_append(text, " at ");
            app_num(text, trunc_num(wxr_wnd_spd));
            if (wxr_wnd_gus > 0) {
                bri_append(text, " gust ");
                // The gust value is the excess over the steady wind, so 12 with a gust of 8 reads
                // "at 12 gust 20".
                app_num(text, trunc_num(wxr_wnd_spd + wxr_wnd_gus));
            }
            bri_append(text, ", ");
        }
    }

    if (wxr_baro > 0) {
        bri_append(text, "barometric pressure ");
        // Spoken as hundredths of an inch without a point: 29.92 becomes 2992.
        app_num(text, round_num(wxr_baro * 100.0f));
        bri_append(text, ". ");
    } else {
        bri_append(text, "barometric pressure not reported.");
    }
    return found;
}

void make_the_report()
{
    static const char* const dep_open[6] = {
        "OK then, for your departure, ",      "All right, for your departure, ",  "OK, for your departure airport, ",
        "Let's see, for your departure area, ", "Stand by, for your departure, ", "Well, for your departure region, "};
    static const char* const enr_open[6] = {"Enroute, ",
                                            "On the way, ",
                                            "Enroute lets look look at this one, ",
                                            "On the way there we have, ",
                                            "Enroute let's look at this one... ",
                                            "Lemme also give you this one... "};
    static const char* const arr_open[6] = {"For your destination, ah, ",
                                            "For your destination, hmmm, ",
                                            "For your destination, let's see what I can find here, ",
                                            "For your destination, let's see what we've got here, ",
                                            "For your destination, hold on, ",
                                            "For your destination, well, "};
    // bri_append adds to whatever is there, so without this a second report would follow on from
    // the first.
    req[0] = dep[0] = enr[0] = arr[0] = 0;
    const int o1 = intlim(intrand(1, 6), 1, 6), o2 = intlim(intrand(1, 6), 1, 6), o3 = intlim(intrand(1, 6), 1, 6);
    bri_append(dep, dep_open[o1 - 1]);
    bri_append(enr, enr_open[o2 - 1]);
    bri_append(arr, arr_open[o3 - 1]);

    float dlat, dlon, alat, alon;
    apt_pos(set.dep, &dlat, &dlon);
    apt_pos(set.arr, &alat, &alon);

    // the departure report gives the estimated departure: its time + 30
    // minutes (the preference file's time without a report)
    const int32_t found = spit_a_field(dlat, dlon, dep, 0);
    // Must be read before the en route and destination lookups below, which overwrite wxr_z_time.
    // This is why the departure paragraph is built ahead of the request.
    const float obs = found >= 0 ? wxr_z_time : pref_z_time;
    // The remainder wraps past midnight: 85500 s + 1800 s = 87300 s becomes 900 s, which reads as
    // 15.
    const float etd = std::fmod(std::fmax(obs, 0.0f) + 1800.0f, 86400.0f);

    bri_append(req, "Hello, this is ");
    app_name(req, pln[0].tailnum, 0, 39);
    bri_append(req, ", a ");
    const size_t n = strnlen(set.plane_name, BRI_TEXT - 1);
    char plane[BRI_TEXT];
    std::memcpy(plane, set.plane_name, n);
    // Drops the four characters of the ".acf" ending: "untitled.acf" becomes "untitled". A name of
    // four characters or fewer becomes empty.
    plane[n > 4 ? n - 4 : 0] = 0;
    app_name(req, plane, 0, 100);  // a long file name is cut
    bri_append(req, ", planning a flight from ");
    bri_append(req, apt_name_of(set.dep));
    bri_append(req, " to ");
    bri_append(req, apt_name_of(set.arr));
    bri_append(req, ". Estimated time of departure will be ");
    app_num(req, hhmm(etd));
    bri_append(req, " zulu, ");
    // prep_plane leaves Vcruise 0 when no aircraft could be read; the test avoids dividing by it
    // and drops the time estimate from the sentence.
    if (set.Vcruise > 1) {
        const float dist = std::sqrt((alon - dlon) * (alon - dlon) + (alat - dlat) * (alat - dlat));
        // A degree counts as 60 nautical miles, and 0.6 hours are added to the cruise time.
        // Airports 3 and 4 degrees apart are 5 degrees or 300 miles away; at 120 kt that is 2.5 +
        // 0.6 = 3.1 hours.
        const float t = dist * 60.0f / set.Vcruise + 0.6f;
        // Rounding to whole tenths before splitting lets the carry reach the hours: 2.96 gives 30
        // tenths, written 3.0 and not 2.10.
        const long long tenths = round_num(t * 10.0f);
        bri_append(req, "estimating ");
        app_num(req, tenths / 10);
        bri_append(req, ".");
        app_num(req, tenths % 10);
        bri_append(req, " hours enroute at ");
    } else {
        bri_append(req, "at ");
    }
    app_num(req, trunc_num(set.alt));
    bri_append(req, " feet, and requesting a standard.");

    // The en route point is the plain average of the two positions. The destination comes last, so
    // its weather is what the shared values hold afterwards.
    spit_a_field(0.5f * (dlat + alat), 0.5f * (dlon + alon), enr, 1);
    spit_a_field(alat, alon, arr, 2);
}

}  // namespace meteoforge
