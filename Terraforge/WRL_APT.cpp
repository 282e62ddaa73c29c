// Terraforge's airport panel: the planet's airport list with each
// airport's name, identifier, elevation, tower and buildings switches,
// tower viewpoint height and ramp-start heading, and its runways and
// taxiways with position, number, heading, size, displaced thresholds,
// blast pads, surface and lights.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_BTN.h"
#include "KQ_FILE_nav.h"
#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"
#include "WRL_PANELS.h"
#include "WRL_PROCS.h"

using terraforge::set;

namespace terraforge {

namespace {

constexpr int32_t rwy_exchange = RWY_WRL_DIM - 1;  // the runway sort's exchange slot
constexpr int32_t k_rows = 19;                      // runway list rows

// apt_wrl_max is the index of the last airport, not a count, so a negative value refuses even
// index 0. The test against APT_WRL_DIM keeps the index inside the tables on its own.
bool airport_ok(int32_t a) { return a >= 0 && a <= apt_wrl_max && a < APT_WRL_DIM; }

bool has_runways(int32_t a)
{
    // The range is inclusive: lo equal to hi means one runway, lo above hi means none. The strict
    // upper bound shuts out an airport that reaches the exchange slot, which rwy_order overwrites
    // and clears.
    return airport_ok(a) && apt_lo_ind[a] >= 0 && apt_lo_ind[a] <= apt_hi_ind[a] && apt_hi_ind[a] < rwy_exchange;
}

// The first character alone decides, so a partly typed "x" already sorts as a taxiway.
bool is_taxiway(int32_t r) { return rwy_numstr[r][0] == 'x'; }

void clear_runway(int32_t r)
{
    rwy_lat[r] = rwy_lon[r] = rwy_hdng[r] = rwy_len[r] = rwy_disp[r] = rwy_blast[r] = rwy_width[r] = 0.0f;
    std::memset(rwy_numstr[r], 0, RWY_NUM_LEN);
    rwy_code[r] = 0;
}

void near_origin_north_of(float* lat, float* lon, int32_t r)
{
    // Both coordinates must be within 0.01 degree of zero for the point to count as not placed;
    // one on the equator at longitude 30 stays. The new place is 0.001 degree, about 111 metres,
    // north of the runway's center.
    if (std::fabs(*lat) > 0.01f || std::fabs(*lon) > 0.01f) return;
    *lat = rwy_lat[r] + 0.001f;
    *lon = rwy_lon[r];
}

// Entry-field state of the list and its two text fields (2 name, 3
// identifier), the runway list's first row and the airport it belongs to.
int32_t entry_field = -1;
// Counted from the airport's first runway, not from the start of the runway table.
int32_t os_index = 0;
int32_t apt_index_old = -1;

}  // namespace

// The buffer needs at least four bytes, since the terminator goes to index 3 whatever was typed.
// As an example, " 9A" becomes "09C".
void rwy_clean_number(char* num)
{
    static const char from[] = {' ', 'A', 'B', 'D', 'K', 'M', 'Q', 'S', 'W', 'Y'};
    static const char to[] = {'0', 'C', '9', 'L', 'C', 'R', 'L', 'x', 'R', 'x'};
    for (int k = 0; k < 3; ++k) {
        // The lookup works on a copy, so a character without a match stays exactly as typed.
        char c = num[k];
        xchr_to_upper(&c);
        for (size_t i = 0; i < sizeof from; ++i)
            if (c == from[i]) {
                num[k] = to[i];
                break;
            }
    }
    num[3] = 0;
}

void rwy_unpack(float packed, float* first, float* other)
{
    // For 500.025 the fraction times 10000 may come out slightly off 250, and the rounding below
    // restores it.
    const float whole = std::trunc(packed);
    *first = whole;
    // the fraction holds whole feet / 10000: round, so a value only looked
    // at packs back the same
    *other = std::round((packed - whole) * 10000.0f);
}

// Reverses rwy_unpack: 500 and 250 give 500.025. Truncating first keeps part of a foot out of the
// other end's digits. The other value must stay below 10000, or it carries: 500 and 10000 would
// read back as 501 and 0.
float rwy_pack(float first, float other) { return std::trunc(first) + other * 0.0001f; }

void rwy_order(int32_t a)
{
    if (!has_runways(a)) return;
    const int32_t lo = apt_lo_ind[a], hi = apt_hi_ind[a];
    for (int32_t i = lo; i <= hi; ++i)
        for (int32_t j = i + 1; j <= hi; ++j) {
            // Looked up again for each pair, because an exchange puts another record into slot i.
            const bool ti = is_taxiway(i), tj = is_taxiway(j);
            // A taxiway in slot i yields to a runway of whatever size, and a runway does not yield
            // to a taxiway. Within one kind 6000 by 150 (6150) passes 5000 by 200 (5200). Equal
            // sums stay put, so a sorted list is not shuffled again on the next pass.
            const bool swap = (ti && !tj) || (ti == tj && rwy_len[j] + rwy_width[j] > rwy_len[i] + rwy_width[i]);
            if (!swap) continue;
            // The destination comes before the source in these calls. Slot i is saved first
            // because the second copy overwrites it.
            cop_aptrwynav(10, rwy_exchange, i);
            cop_aptrwynav(10, i, j);
            cop_aptrwynav(10, j, rwy_exchange);
            clear_runway(rwy_exchange);
            // The selection follows its record to the new slot. Without the else, a selection just
            // moved from i to j would be moved straight back.
            if (set.rwy_index == i) set.rwy_index = j;
            else if (set.rwy_index == j) set.rwy_index = i;
        }
}

void apt_default_icons(int32_t a)
{
    if (!has_runways(a)) return;
    // rwy_order keeps the runway with the greatest length plus width in this slot, so unplaced
    // icons land beside the main runway.
    const int32_t r = apt_lo_ind[a];
    near_origin_north_of(&apt_twr_lat[a], &apt_twr_lon[a], r);
    near_origin_north_of(&apt_sta_lat[a], &apt_sta_lon[a], r);
}

}  // namespace terraforge

namespace {

using namespace terraforge;

// The selected runway's fields; its packed code, thresholds and blast pads
// are unpacked, shown and packed again.
void runway_fields(int32_t r)
{
    int tex = 0, vasi[2], lights[2], appr[2];
    code_to_lgts(&tex, vasi, lights, appr, rwy_code[r]);
    float disp[2], blast[2];
    rwy_unpack(rwy_disp[r], &disp[0], &disp[1]);
    rwy_unpack(rwy_blast[r], &blast[0], &blast[1]);

    // the list shows textures 112 .. 121; another surface (the taxiway
    // surfaces) stays as read until the user picks one
    int32_t surface = tex - RWY_TEX_ASPHALT;
    // Taken before the list is drawn, because the list may write a new value into surface.
    const bool listed = surface >= 0 && surface <= 9;
    // The list call must stay on the left of the ||: with listed first, a listed surface would
    // skip the call and the list would not be drawn.
    if (BTN_textlist(456, 215, &surface, mnw.text[33], "", "This will impact the texture and ground-handling in Avimber.") ||
        listed)
        tex = surface + RWY_TEX_ASPHALT;

    BTN_float(66, 640, 215, &rwy_lat[r], 7, 5, 1, mnw.text[35], "This is the latitude of the center of the runway.");
    BTN_float(66, 630, 165, &rwy_lon[r], 8, 5, 1, mnw.text[36], "This is the longitude of the center of the runway.");
    BTN_chars(66, 830, 215, rwy_numstr[r], 3, mnw.text[37],
              "This is the runway number. Enter the number followed by a L, R, C, or x. Use x if the runway is not a "
              "left, right, or center. Enter xxx for taxiways.");
    BTN_float_range(66, 810, 165, &rwy_hdng[r], 5, 2, 0.0f, 360.0f, mnw.text[38],
                    "This is the heading of the runway, when looking down it from the same end of the runway you used "
                    "for the number above.");
    BTN_float_range(66, 930, 215, &rwy_len[r], 5, 0, 1.0f, 99999.0f, mnw.text[39],
                    "This is the length of the runway.  Displaced thresholds fall within the runway length you "
                    "declare, but over-runs extend beyond it.");
    BTN_float(66, 940, 165, &rwy_width[r], 4, 0, 0, mnw.text[40],
              "This is the width of the runway.  Displaced thresholds fall within the runway length you declare, but "
              "over-runs extend beyond it.");
    static const char* const k_disp_help =
        "Indicate here if the runway has a displaced threshold. The runway length that is useable for taxi and "
        "takeoff but not for landing is the number you enter here. Enter zero if the threshold is not displaced.";
    static const char* const k_blast_help =
        "Indicate here if the runway has a blastpad or over-run. The runway length that is not useable for normal "
        "operations is the number you enter here. Enter zero if the threshold is not displaced.";
    BTN_float(66, 450, 115, &disp[0], 4, 0, 0, mnw.text[41], k_disp_help);
    BTN_float(66, 450, 65, &disp[1], 4, 0, 0, mnw.text[42], k_disp_help);
    BTN_float(66, 620, 115, &blast[0], 4, 0, 0, mnw.text[43], k_blast_help);
    BTN_float(66, 620, 65, &blast[1], 4, 0, 0, mnw.text[44], k_blast_help);

    static const char* const k_light_help = "Enter runway light data here.";
    const float ys[2] = {115, 65};
    // Index 0 is the end named by the runway number and 1 the opposite end, in the upper and lower
    // row.
    for (int e = 0; e < 2; ++e) {
        BTN_textlist(770, ys[e], &vasi[e], "none|VASI|PAPI|PAPI-20", mnw.text[45 + e], k_light_help);
        BTN_textlist(835, ys[e], &lights[e], "none|MIRL|REIL|RCLS|TDZL|taxiway", "", k_light_help);
        BTN_textlist(930, ys[e], &appr[e],
                     "none|SSALR short app 1|SALS short app 2|ALSF1 full app 1|ALSF2 full app 2|ODALS rabbit only", "",
                     k_light_help);
    }

    rwy_numstr[r][RWY_NUM_LEN - 1] = 0;
    // A taxiway has no glide slope or approach lights, so whatever the lists above hold for them
    // is dropped before packing.
    if (std::strcmp(rwy_numstr[r], "xxx") == 0) vasi[0] = vasi[1] = appr[0] = appr[1] = 0;
    rwy_clean_number(rwy_numstr[r]);
    // Tested again because the cleaning can produce "xxx", for example from "yyy". A taxiway has
    // one light setting, so the second row copies the first.
    if (std::strcmp(rwy_numstr[r], "xxx") == 0) lights[1] = lights[0];

    rwy_code[r] = lgts_to_code(tex, vasi, lights, appr);
    rwy_disp[r] = rwy_pack(disp[0], disp[1]);
    rwy_blast[r] = rwy_pack(blast[0], blast[1]);
}

}  // namespace

void handle_apt()
{
    // A click anywhere with no menu open counts as a change, whether or not it alters a value.
    if (mnw.mouse_clicked && mnw.menu_up < 0) set.apt_dirty = 1;
    // With an empty list the inner minimum is negative and is raised to 0, so the limits stay in
    // order; airport_ok then refuses that index.
    set.apt_index = intlim(set.apt_index, 0, intmax2(intmin2(apt_wrl_max, APT_WRL_DIM - 2), 0));
    int32_t a = set.apt_index;

    // Runs on every pass; move_to_right_file compares names and jumps only when the picked
    // airport's name has changed.
    if (has_runways(a)) move_to_right_file(a, rwy_lat[apt_lo_ind[a]], rwy_lon[apt_lo_ind[a]]);

    if (airport_ok(a)) {
        // a click in the list ends the editing of the name or identifier
        if (mnw.mouse_clicked && mnw.mx >= 54.0f && mnw.mx <= 324.0f && mnw.my >= 467.0f && mnw.my <= 677.0f)
            entry_field = -1;
        const bool editing = entry_field == 2 || entry_field == 3;
        // While a text field is being edited the list's range shrinks to the current airport, so
        // typing cannot move the selection.
        BTN_big_name_list(54, 572, apt_name, apt_id, &set.apt_index, editing ? a : 0,
                          editing ? a : intmin2(apt_wrl_max, APT_WRL_DIM - 2), 0, g_cs_input, &entry_field);
        a = set.apt_index;
        OGL_string(0, 60, 395, "Click above to SEARCH, click below to EDIT.", 9999.0f, 104);
        // the name takes what the list keeps of it, so a save writes what
        // was typed and reads back the same
        BTN_enterstring(50, 370, apt_name[a], FIO_NAME_KEPT + 1, 66, 2, &entry_field, "");
        BTN_enterstring(300, 370, apt_id[a], APT_ID_LEN, 66, 3, &entry_field, "");
    }

    // the runway list
    if (a != apt_index_old) os_index = 0;
    apt_index_old = a;
    BTN_frame2(5, 37, 143, 70, 200, "");
    if (has_runways(a)) {
        const int32_t lo = apt_lo_ind[a], hi = apt_hi_ind[a];
        BTN_vert_slider(130, 143, 343, 0, hi - lo, &os_index);
        for (int32_t r = lo + os_index; r <= hi; ++r) {
            const int32_t k = r - lo - os_index;
            // With lo 40 and os_index 2, runway 42 is row 0 at y 328, and row 18 at y 148 is the
            // last one drawn.
            if (k < 0 || k >= k_rows) continue;
            const float y = 328.0f - 10.0f * float(k);
            char s1[8], s2[8], row[24];
            get_rway_strings(r, s1, s2);
            std::snprintf(row, sizeof row, "%s / %s", s1, s2);
            OGL_string(66, 47, y, row, 9999.0f, 104);
            if (r == set.rwy_index) OGL_framerect(66, 1.0f, 44, y - 2.0f, 58, 10);
            if (mnw.mouse_clicked && mnw.mx >= 45.0f && mnw.mx <= 105.0f && mnw.my >= y - 2.0f && mnw.my <= y + 8.0f)
                set.rwy_index = r;
        }
        // After a change of airport the index still points into the old range, and this brings it
        // into the new one.
        set.rwy_index = intlim(set.rwy_index, lo, hi);
    }

    if (BTN_bool_action(120, 691, 0, 1, mnw.text[333])) adddel_aptrwy(1, 1, 0);
    if (BTN_bool_action(250, 691, 0, 1, mnw.text[334])) adddel_aptrwy(1, 0, 0);
    if (BTN_bool_action(120, 456, 0, 1, mnw.text[335])) adddel_aptrwy(10, 1, 0);
    if (BTN_bool_action(250, 456, 0, 1, mnw.text[336])) adddel_aptrwy(10, 0, 0);
    // The four buttons above can change the airport list, so the index is limited and read again
    // before use.
    set.apt_index = intlim(set.apt_index, 0, intmax2(intmin2(apt_wrl_max, APT_WRL_DIM - 2), 0));
    a = set.apt_index;
    if (!airport_ok(a)) return;

    apt_default_icons(a);

    BTN_float(66, 275, 265, &apt_twr_dy[a], 3, 0, 0, mnw.text[337],
              "Drag the Tower Viewpoint icon around to select where the viewpoint is located when in the tower view "
              "in Avimber. Set the height here.");
    BTN_float_range(66, 275, 215, &apt_sta_psi[a], 3, 0, 0.0f, 360.0f, mnw.text[338],
                    "Drag the Ramp Start icon around to select where the aircraft is located when starting on the ramp "
                    "in Avimber. Set the heading here.");
    BTN_float(66, 255, 165, &apt_h[a], 5, 0, 1, mnw.text[30], "This is the airport elevation, in feet, above sea level.");
    BTN_boolean(180, 115, &apt_twr[a], mnw.text[31],
                "Indicate if this field has a tower for the artificial intelligence in Avimber to handle ATC correctly "
                "for this field.");
    BTN_boolean(180, 65, &apt_bld[a], mnw.text[32],
                "Indicate if Avimber should draw it's standard buildings here. You might check this as NO if you are "
                "making custom objects for this airport.");

    // Asked again because a button above may have removed the last runway.
    if (!has_runways(a)) return;
    set.rwy_index = intlim(set.rwy_index, apt_lo_ind[a], apt_hi_ind[a]);
    runway_fields(set.rwy_index);
    // Sorting comes last, since it may move the record whose index runway_fields has just used.
    rwy_order(a);
}
