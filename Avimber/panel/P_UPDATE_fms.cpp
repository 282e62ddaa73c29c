// The flight-plan head: 100 plan entries in nav, edited one at a time with
// line-select keys, plan keys, entry-kind keys and a 40-key keypad, and the
// distance and time along the plan to the shown entry. Types 374 (full
// size) and 390 (small) share one cursor.
#include "P_UPDATE_fms.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "P_UPDATE_gps.h"
#include "P_UTILS.h"
#include "P_UTILS_input.h"
#include "P_UTILS_tapes.h"
#include "SIM_MAIN_logbook.h"

// Runs the flight-plan head: each call repairs the shared plan in nav, draws the shown entry and
// then handles the keys, so a key press shows from the next call. Typed text goes straight into
// the entry, with no confirming key; the 1-Hz tick turns it into a position by reading the digits
// of a latitude/longitude or by looking the identifier up. The same tick measures the way from the
// aircraft through fms_next to fms_disp. The cursor in fhm applies to whichever entry is shown, so
// keys that change the entry reset it.
fms_head_memory fhm{0, 0, 0.0f, 0, 0};

namespace {

constexpr int k_font = 114;
constexpr int k_label = 63;
constexpr int k_value = 61;
constexpr int k_latlon = 13;
constexpr int k_latlon_len = 14;  // "+37.62 -122.38"
constexpr int k_alt_len = NAV_FMS_ALT_LEN - 1;

// Offsets that fit one page to both sizes. The rows of k_layout fill these fields by position, so
// a change of order here has to be made there too. The _half values are the half-widths of the key
// areas.
struct fms_layout {
    float text_y_os, sel_y_os;
    float plan_half, pad_half;
    float plan_y, kind_y;
    float col_pitch, row_pitch;
    float pad_x, pad_y;
};

const fms_layout k_layout[2] = {
    {0, -2, 9, 7, 12, -6, 17, 15, -5, 0},
    {-19, -15, 6, 5, 2, -10, 17, 10, -4, 1},
};

// The keypad by row and column: characters, and 1 the back key, 2 load,
// 3 save.
const char k_pad[5][8] = {
    {'1', '2', '3', 'A', 'B', 'C', 'D', 'E'},
    {'4', '5', '6', 'F', 'G', 'H', 'I', 'J'},
    {'7', '8', '9', 'K', 'L', 'M', 'N', 'O'},
    {1, '0', ' ', 'P', 'Q', 'R', 'S', 'T'},
    {2, 3, 'U', 'V', 'W', 'X', 'Y', 'Z'},
};

// Kinds other than these count as empty.
int kind_of(int e)
{
    const int k = nav.fms_type[e];
    return (k == 1 || k == 2 || k == 3 || k == 11 || k == 13) ? k : 0;
}

// Both coordinates must be near zero to count as no position, so a place on the equator at
// longitude 10 still has one.
bool has_position(int e) { return std::fabs(nav.fms_lat[e]) >= 0.01f || std::fabs(nav.fms_lon[e]) >= 0.01f; }

// Anything but a digit counts as 0, which lets a half-typed latitude/longitude be read at any
// moment.
int digit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

void set_text(char* dst, int size, const char* src)
{
    // The whole field is cleared first, so nothing of a longer old text remains behind the new
    // end. snprintf then cuts the source to fit and terminates it.
    std::memset(dst, 0, size_t(size));
    std::snprintf(dst, size_t(size), "%s", src);
}

// One flat leg over the current planet, m.
float leg(float lat1, float lon1, float lat2, float lon2)
{
    const double r = con.planet_rad[intlim(mnw.planet, 0, CON_PLANET_DIM - 1)];
    // Metres in a degree of latitude. A degree of longitude is shortened by the cosine of the mean
    // latitude, so at 60 degrees it counts half.
    const double k = 2.0 * M_PI * r / 360.0;
    const double north = (double(lat2) - lat1) * k;
    const double east = (double(lon2) - lon1) * k * std::cos((double(lat1) + lat2) / 2.0 * M_PI / 180.0);
    return float(std::sqrt(north * north + east * east));
}

void plan_distance()
{
    float dis = 0.0f;
    // When the shown entry lies before the active one the loop does not run, and both distance and
    // time come out zero.
    for (int e = nav.fms_next; e <= nav.fms_disp; ++e) {
        if (!has_position(e)) continue;
        // The first leg starts at the aircraft, the later ones at the entry before, so the total
        // shrinks as the aircraft nears the active entry.
        if (e == nav.fms_next) dis += leg(flt[0].lat, flt[0].lon, nav.fms_lat[e], nav.fms_lon[e]);
        else dis += leg(nav.fms_lat[e - 1], nav.fms_lon[e - 1], nav.fms_lat[e], nav.fms_lon[e]);
    }
    fhm.dis_nrt = panel_shown(dis);
    // The floor keeps a standing aircraft from dividing by zero.
    const double v = fltlim(panel_shown(flt[0].v), 0.01f, 9.9e9f);
    // Held to 0..359940 s, which is 99 h 59 min, so the hours fit their two digits. The limits
    // come before the conversion because a double too large for the integer has no defined result.
    // For example, 7500 s gives 2 h 05 min.
    const long long s = (long long)std::fmin(std::fmax(std::trunc(double(fhm.dis_nrt) / v), 0.0), 359940.0);
    fhm.ete_hrs = int(s / 3600);
    fhm.ete_min = int(s % 3600 / 60);
}

// The latitude/longitude text in its fixed form, every place filled.
void force_latlon(char* id)
{
    // An end mark inside the text would hide the places after it, so it becomes a blank. The
    // buffer must hold at least 15 characters, because the end mark is written at index 14.
    for (int k = 0; k < k_latlon_len; ++k)
        if (id[k] == 0) id[k] = ' ';
    if (id[0] != '-') id[0] = '+';
    id[3] = '.';
    id[6] = ' ';
    if (id[7] != '-') id[7] = '+';
    id[11] = '.';
    id[k_latlon_len] = 0;
}

void read_latlon(int e)
{
    const char* d = nav.fms_idstr[e];
    // Reads by fixed place, so force_latlon has to run first. In "+37.62 -122.38" places 1, 2, 4
    // and 5 give 37.62, places 8 to 10, 12 and 13 give 122.38, and places 0 and 7 hold the signs.
    const float lat = 10.0f * digit(d[1]) + digit(d[2]) + 0.1f * digit(d[4]) + 0.01f * digit(d[5]);
    const float lon = 100.0f * digit(d[8]) + 10.0f * digit(d[9]) + digit(d[10]) + 0.1f * digit(d[12]) +
                      0.01f * digit(d[13]);
    nav.fms_lat[e] = d[0] == '-' ? -lat : lat;
    nav.fms_lon[e] = d[7] == '-' ? -lon : lon;
}

// The position of world entry `index` of `kind`; false outside its table.
bool world_position(int kind, int index, float* lat, float* lon)
{
    if (!gps_entry_ok(kind, index)) return false;
    if (kind == 1) {
        // An airport takes the position of the runway that apt_lo_ind points to. That index is
        // checked against both the filled count and the array size before use, and the outputs
        // stay untouched on failure.
        const int r = apt_lo_ind[index];
        if (r < 0 || r > intmin2(rwy_wrl_max, RWY_WRL_DIM - 1)) return false;
        *lat = rwy_lat[r];
        *lon = rwy_lon[r];
    } else if (kind == 11) {
        *lat = fix_lat[index];
        *lon = fix_lon[index];
    } else {
        *lat = nav_lat[index];
        *lon = nav_lon[index];
    }
    return true;
}

void look_up(int e)
{
    const int kind = kind_of(e);
    int found = nav.fms_index[e];
    // An identifier that is not found leaves the index and position of the last match in place, so
    // a half-typed one does not wipe them.
    if (!get_index_from_id(nav.fms_idstr[e], kind, &found)) return;
    nav.fms_index[e] = found;
    world_position(kind, found, &nav.fms_lat[e], &nav.fms_lon[e]);
}

void empty_entry(int e, const char* blanks)
{
    nav.fms_type[e] = 0;
    set_text(nav.fms_idstr[e], NAV_FMS_ID_LEN, blanks);
    set_text(nav.fms_altstr[e], NAV_FMS_ALT_LEN, "");
}

void clear_plan()
{
    for (int e = 0; e < NAV_FMS_DIM; ++e) {
        empty_entry(e, "          ");
        nav.fms_lat[e] = nav.fms_lon[e] = 0.0f;
    }
    const int a = msc.loc_apt_wrl;
    // Entry 0 becomes the local airport if there is a valid one. It is looked up at once rather
    // than on the next tick, and the head then shows entry 1, ready for typing.
    if (gps_entry_ok(1, a)) {
        nav.fms_type[0] = 1;
        // One byte longer than the table's identifier, so the copy is terminated even when the
        // identifier fills its whole width.
        char id[APT_ID_LEN + 1] = {};
        std::memcpy(id, apt_id[a], APT_ID_LEN);
        id[APT_ID_LEN] = 0;
        set_text(nav.fms_idstr[0], NAV_FMS_ID_LEN, id);
        look_up(0);
    }
    nav.fms_next = 0;
    nav.fms_disp = 1;
}

// The last place of the text being typed.
int last_place(int kind)
{
    // Places count from 0: a latitude/longitude ends at 13, an altitude or fix has five
    // characters, and other identifiers have four.
    if (kind == k_latlon) return k_latlon_len - 1;
    if (fhm.entry_alt || kind == 11) return 4;
    return 3;
}

// The two decimal points and the blank between the numbers. No two of them are neighbours, so one
// extra step always clears them: forward from 2 goes to 4, and back from 7 goes to 5.
bool skipped(int k) { return k == 3 || k == 6 || k == 11; }

// The cursor one place on (dir 1, wrapping after `last`) or back (dir -1,
// not below 0); latitude/longitude texts step over their fixed places.
void move_cursor(int dir, int last, bool latlon)
{
    int c = intlim(fhm.entry_char, 0, k_latlon_len - 1);
    if (dir < 0) {
        c = intmax2(c - 1, 0);
        if (latlon && skipped(c)) c = intmax2(c - 1, 0);
    } else {
        c = c + 1 > last ? 0 : c + 1;
        if (latlon && skipped(c)) c = c + 1 > last ? 0 : c + 1;
    }
    fhm.entry_char = c;
}

// Character c at the cursor of the text being typed: the identifier, or
// the altitude (digits and signs only, never past its fifth place).
void write_at_cursor(int e, char c)
{
    const int at = fhm.entry_char;
    char* s = nullptr;
    int len = 0;
    if (fhm.entry_alt) {
        const bool number = (c >= '0' && c <= '9') || c == '+' || c == '-';
        if (!number || at < 0 || at >= k_alt_len) return;
        s = nav.fms_altstr[e];
        len = NAV_FMS_ALT_LEN;
    } else {
        if (at < 0 || at >= NAV_FMS_ID_LEN - 1) return;
        s = nav.fms_idstr[e];
        len = NAV_FMS_ID_LEN;
    }
    s[len - 1] = 0;
    // Noted before the blanks go in and the character is stored. Typing on the old end mark
    // overwrites it, so a new one must follow; typing inside the text must not cut off the rest.
    const bool at_end = s[at] == 0;
    // Blanks fill the gap up to the cursor, since an end mark left there would hide the new
    // character: "AB" with C typed at place 3 becomes "AB C".
    for (int k = 0; k < at; ++k)
        if (s[k] == 0) s[k] = ' ';
    s[at] = c;
    if (at_end && at + 1 < len) s[at + 1] = 0;
}

void text(int col, float x, float y, const char* s) { OGL_string(col, x, y, s, 9999.0f, k_font); }

void draw_page(int e, const fms_layout& l)
{
    const float oy = l.text_y_os;
    const int kind = kind_of(e);
    text(k_label, -45, 68 + oy, "Plan Segment: ");
    // Entries are stored from 0 but shown from 1.
    OGL_number(k_label, 39, 68 + oy, float(nav.fms_disp + 1), 2, 0, 0, k_font);
    text(k_value, -60, 38 + oy, "Fly at       ft");
    text(k_label, -60, 28 + oy, "DIS        ETE   :");
    if (kind != 0) {
        OGL_number(k_label, -36, 28 + oy, fltlim(fhm.dis_nrt * con.mtrstonm, 0.0f, 99999.9f), 6, 1, 0, k_font);
        OGL_number(k_label, 30, 28 + oy, float(fhm.ete_hrs), 2, 0, 0, k_font);
        OGL_number(k_label, 48, 28 + oy, float(fhm.ete_min), 2, 0, 0, k_font);
    }
    if (kind == k_latlon) {
        text(k_label, -60, 48 + oy, "    ---lat ----lon");
    } else if (kind != 0) {
        const int i = nav.fms_index[e];
        char name[20] = "";
        if (gps_entry_ok(kind, i)) {
            const char* src = kind == 1 ? apt_name[i] : kind == 11 ? fix_name[i] : nav_name[i];
            const int n = kind == 1 ? APT_NAME_LEN : kind == 11 ? FIX_NAME_LEN : NAV_NAME_LEN;
            int k = 0;
            // Stops at 19 characters to leave room for the end mark, and at the table's own width
            // because a name may fill it without one.
            for (; k < 19 && k < n && src[k]; ++k) name[k] = src[k];
            name[k] = 0;
        }
        text(k_label, -60, 48 + oy, name);
    }
    const char* label = "???";
    switch (kind) {
    case 1: label = "APT"; break;
    case 2: label = "NDB"; break;
    case 3: label = "VOR"; break;
    case 11: label = "FIX"; break;
    case k_latlon: label = "L/L"; break;
    default: break;
    }
    text(k_value, -60, 58 + oy, label);
    text(k_value, -36, 58 + oy, nav.fms_idstr[e]);
    text(k_value, -18, 38 + oy, nav.fms_altstr[e]);
    // Characters are 6 pixels apart, so the mark starts at the x of the text being edited and sits
    // 2 pixels under it: place 3 of the altitude is at 0, place 3 of the identifier at -18.
    if (fhm.entry_alt) text(k_value, 6.0f * float(fhm.entry_char) - 18.0f, 36 + oy, "_");
    else text(k_value, 6.0f * float(fhm.entry_char) - 36.0f, 56 + oy, "_");
}

}  // namespace

void update_FMS()
{
    if (!avio_working()) return;
    const fms_layout& l = k_layout[ins_type == 390 ? 1 : 0];
    // plan files and data references may leave anything here
    nav.fms_next = intlim(nav.fms_next, 0, NAV_FMS_DIM - 1);
    nav.fms_disp = intlim(nav.fms_disp, 0, NAV_FMS_DIM - 1);
    fhm.entry_char = intlim(fhm.entry_char, 0, k_latlon_len - 1);
    int e = nav.fms_disp;
    // End marks are forced before the texts are drawn or searched as strings, so a plan without
    // them cannot run past its field.
    nav.fms_idstr[e][NAV_FMS_ID_LEN - 1] = 0;
    nav.fms_altstr[e][k_alt_len] = 0;

    if (kind_of(e) == k_latlon) force_latlon(nav.fms_idstr[e]);
    if (mnw.puff1) {
        // The distance is taken before the lookup, so a newly found position enters the total on
        // the following tick.
        plan_distance();
        if (kind_of(e) == k_latlon) read_latlon(e);
        else if (kind_of(e) != 0) look_up(e);
    }
    draw_page(e, l);

    // line-select keys
    for (float x : {-76.0f, 76.0f}) {
        for (float y : {61.0f, 51.0f})
            if (bool_but(x, y + l.sel_y_os, 5, 0)) fhm.entry_char = fhm.entry_alt = 0;
        if (bool_but(x, 41 + l.sel_y_os, 5, 0)) {
            fhm.entry_char = 0;
            fhm.entry_alt = 1;
        }
    }

    // plan keys
    const float row[5] = {-56, -33, -10, 13, 36};
    auto start_typing = [] { fhm.entry_char = fhm.entry_alt = 0; };
    if (bool_but(row[0], l.plan_y, l.plan_half, 0)) {
        clear_plan();
        start_typing();
    }
    if (bool_but(row[1], l.plan_y, l.plan_half, 0)) {
        nav.fms_disp = intmax2(nav.fms_disp - 1, 0);
        start_typing();
    }
    if (bool_but(row[2], l.plan_y, l.plan_half, 0)) {
        nav.fms_disp = intmin2(nav.fms_disp + 1, NAV_FMS_DIM - 1);
        start_typing();
    }
    // The keys above may have changed the shown entry. It is read again so that the delete, kind
    // and typing keys below act on the new one.
    e = nav.fms_disp;
    if (bool_but(row[3], l.plan_y, l.plan_half, 0)) {
        empty_entry(e, "     ");
        start_typing();
    }
    if (bool_but(row[4], l.plan_y, l.plan_half, 0)) nav.fms_next = nav.fms_disp;

    // kind keys
    const int kinds[5] = {1, 3, 2, 11, k_latlon};
    // Changes the kind alone and keeps the typed text, which the next tick then looks up among
    // entries of the new kind.
    for (int k = 0; k < 5; ++k)
        if (bool_but(row[k], l.kind_y, l.plan_half, 0)) nav.fms_type[e] = kinds[k];

    // the sign key
    if (bool_but(7.0f * l.col_pitch - 55.0f + l.pad_x, -22.0f + l.row_pitch + l.pad_y, l.pad_half, 0)) {
        const int at = fhm.entry_char;
        // The cursor may stand as far as place 13, beyond the altitude's field, hence the check
        // before reading. A minus becomes a plus; anything else becomes a minus.
        const char now = fhm.entry_alt ? (at < k_alt_len ? nav.fms_altstr[e][at] : 0) : nav.fms_idstr[e][at];
        write_at_cursor(e, now == '-' ? '+' : '-');
        move_cursor(1, k_latlon_len - 1, true);
    }

    // the keypad
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 8; ++i) {
            // On the full-size head, key 8 in row 2, column 1 has its centre at x -43, y -56.
            const float x = float(i) * l.col_pitch - 55.0f + l.pad_x, y = -26.0f - float(j) * l.row_pitch + l.pad_y;
            if (!bool_but(x, y, l.pad_half, 0)) continue;
            const char key = k_pad[j][i];
            const int kind = kind_of(e);
            // Codes 1 to 3 are commands and must not reach the text; every printable key has a
            // larger code.
            if (key > 3) write_at_cursor(e, key);
            move_cursor(key == 1 ? -1 : 1, last_place(kind), kind == k_latlon);
            if (key == 2) save_load_fms_plan(998);
            if (key == 3) save_load_fms_plan(999);
        }
}
