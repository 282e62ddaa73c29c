// The flight-plan form (screen 28): flight rules, form of address, the
// departure and destination identifiers, the cruise altitude, the planned
// runway at the destination and the filing call composed from them. Leaving
// the form files the plan (the shell's screen switch does that).
#include <cstdio>
#include <cstring>

#include "FUNCT.h"
#include "KQ_BTN.h"
#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WINDOWS.h"
#include "WINDOWS_apt.h"

// Holds the id of the selected identifier field: 1000 for the departure and 1001 for the
// destination, which is selected at first.
int32_t win_pln_field = 1001;
int32_t win_pln_buttons = 0;

namespace {

const char* pln_text(int n) { return n >= 0 && n < MNW_TEXT_DIM ? mnw.text[n] : ""; }

const char* const k_address_help =
    "Enter your name and address on flight plan forms to allow you to be contacted if needed... this could occurr "
    "if a you commit a violation or you forget to close your flight-plan if you land out of ATC coverage.";

// The four characters of a 5-byte identifier in upper case, terminated.
void id_upper(char* id)
{
    // The last byte is set to zero before the loop, so a field filled to its end still stops
    // there.
    id[APT_ID_LEN - 1] = 0;
    for (int i = 0; i < APT_ID_LEN - 1 && id[i]; ++i) xchr_to_upper(&id[i]);
}

// A 5-byte identifier field as a terminated text.
void id_copy(const char* field, char out[APT_ID_LEN])
{
    // The length is capped at APT_ID_LEN - 1, which leaves room for the terminator even if the
    // field itself has none.
    const size_t n = strnlen(field, APT_ID_LEN - 1);
    std::memcpy(out, field, n);
    out[n] = 0;
}

// An identifier entry field; the text typed into it is upper case as it is
// typed, so that it shows as it is stored.
void id_field(float x, float y, char* id, int32_t field, int label)
{
    // g_cs_input holds the text being typed, so it is changed only while this field is the
    // selected one; otherwise input meant for another field would be turned to upper case.
    if (win_pln_field == field) {
        g_cs_input[APT_ID_LEN - 1] = 0;
        for (int i = 0; g_cs_input[i]; ++i) xchr_to_upper(&g_cs_input[i]);
    }
    BTN_enterstring(x, y, id, APT_ID_LEN, 61, field, &win_pln_field, pln_text(label));
    // The stored identifier is converted on each pass as well, which also covers one that was set
    // elsewhere than in this field.
    id_upper(id);
}

// The planned runway's buttons, one per end of each runway of the
// destination whose number does not begin with 'x'.
void runway_buttons()
{
    // Cleared first, so that each early return below leaves a count of zero.
    win_pln_buttons = 0;
    const int apt = atc.plan_apt_wrl;
    // The airport index is checked against both the highest one in use and the array size before
    // it reads the runway range; the runway range then gets the same two checks.
    if (apt < 0 || apt > apt_wrl_max || apt >= APT_WRL_DIM) return;
    const int lo = apt_lo_ind[apt], hi = apt_hi_ind[apt];
    if (lo < 0 || hi < lo || hi > rwy_wrl_max || hi >= RWY_WRL_DIM) return;
    // Runway and end are folded into one number so that all the buttons can share a single choice.
    // Runway 12, end 1 is 25, and 25 / 2 and 25 % 2 give the two parts back.
    int32_t choice = 2 * atc.plan_rwy_wrl + atc.plan_rwy_dir;
    int n = 0;
    for (int r = lo; r <= hi; ++r) {
        // A skipped runway does not advance n, so the remaining buttons close up without gaps.
        if (rwy_numstr[r][0] == 'x') continue;
        char ends[2][MNW_STR_LEN];
        get_rway_strings(r, ends[0], ends[1]);
        // The flag is 1 for runways shorter than 500 ft; the stored length is in metres.
        const int pad = rwy_len[r] * con.mtrstoft < 500.0f ? 1 : 0;
        for (int e = 0; e < 2; ++e, ++n) {
            char name[16], label[24];
            rway_to_cs(ends[e], pad, name);
            std::snprintf(label, sizeof label, "|%s", name);
            float x = 0.0f, y = 0.0f;
            win_pln_button(n, &x, &y);
            BTN_is_int(x, y, &choice, 2 * r + e, label,
                       "This is the runway you are planning to. Check ATIS to be sure you plan to a runway in use!");
        }
    }
    win_pln_buttons = n;
    // The plan may still name a runway of an earlier destination. With runways 10 to 12 only
    // choices 20 to 25 are taken over, so the plan keeps its old runway until a button here is
    // chosen.
    if (choice >= 2 * lo && choice <= 2 * hi + 1) {
        atc.plan_rwy_wrl = choice / 2;
        atc.plan_rwy_dir = choice % 2;
    }
}

// The cruising speed the plan states, kt.
float true_airspeed_estimate()
{
    // Two thirds of Vne, scaled by the type of the first engine only. A Vne of 200 gives 134,
    // which becomes about 147 for a piston engine, 201 for a turbine and 268 for a jet; other
    // types keep 134.
    const acft_struct& a = pln[0];
    float v = a.Vne * 0.67f;
    switch (a.en_type[0]) {
    case EN_TYPE_RECIP_CARB:
    case EN_TYPE_RECIP_INJECTED: v *= 1.1f; break;
    case EN_TYPE_TURBINE: v *= 1.5f; break;
    case EN_TYPE_JET:
    case EN_TYPE_FAN_JET: v *= 2.0f; break;
    default: break;
    }
    return v;
}

}  // namespace

// Buttons come in pairs, one for each end of a runway, 20 apart, with pairs 40 apart. Pairs at
// 315, 275, 235 and 195 fill a column; the last one's lower button, at 175, is under 205, so the
// next pair starts again at the top, 100 to the right. Button 9 is therefore at (220, 295).
void win_pln_button(int n, float* x, float* y)
{
    float bx = 120.0f, by = 315.0f;
    for (int pair = 0; pair < n / 2; ++pair) {
        if (by - 20.0f < 205.0f) {
            bx += 100.0f;
            by = 315.0f;
        } else {
            by -= 40.0f;
        }
    }
    *x = bx;
    *y = by - 20.0f * float(n % 2);
}

// The buffer behind out must hold MNW_STR_LEN bytes, since up to that many are written, terminator
// included.
void win_pln_call(char* out)
{
    // Local time is in seconds, so 45000 gives hour 12 and the afternoon greeting.
    const int hour = int(msc.time_loc / 3600.0f);
    const char* greeting = hour < 12   ? "Good morning flight service! "
                           : hour < 18 ? "Good afternoon flight service! "
                                       : "Good evening flight service! ";
    // IFR wins if both switches are set, and with neither set the call leaves the sentence out.
    const char* rules = fpl.ifr   ? "I would like to file an IFR plan please. "
                        : fpl.vfr ? "I would like to file an VFR plan please. "
                                  : "";
    char tail[sizeof pln[0].tailnum];
    const size_t t = strnlen(pln[0].tailnum, sizeof tail - 1);
    std::memcpy(tail, pln[0].tailnum, t);
    tail[t] = 0;
    char plane[SET_PATH_LEN];
    const size_t p = strnlen(set.plane_name[0], SET_PATH_LEN - 1);
    // Drops the last four characters, the length of a dot and a three-letter file ending. A name
    // shorter than four characters becomes empty instead of giving a negative length.
    const size_t keep = p >= 4 ? p - 4 : 0;
    std::memcpy(plane, set.plane_name[0], keep);
    plane[keep] = 0;
    char dep[APT_ID_LEN], arr[APT_ID_LEN];
    id_copy(fpl.dep_id_str, dep);
    id_copy(fpl.arr_id_str, arr);
    int hrs = 0, min = 0;
    sec_to_hrs_min(msc.time_zulu, hrs, min);
    char text[1024];
    std::snprintf(text, sizeof text,
                  "%s%sThis is %s, a %.200s. True airspeed %d knots, departing %s. Proposed departure time is %d %d "
                  "Zulu, cruising at %d feet, flying direct to %s, no remarks. We have %d hours fuel on board, no "
                  "alternate airport filed.",
                  greeting, rules, tail, plane, int(true_airspeed_estimate()), dep, hrs, min, int(fpl.cruise_alt), arr,
                  intround(util_hours_fuel() + 0.5f));
    // a call longer than a text line is cut to it
    const size_t n = strnlen(text, MNW_STR_LEN - 1);
    std::memcpy(out, text, n);
    out[n] = 0;
}

void manage_pln()
{
    win_frame_and_panel();
    BTN_frame2(5, 38, 48, mnw.win_dx - 76.0f, 91, "");

    // The other rule is cleared only when this switch has just changed and is now on. Switching
    // one off therefore leaves both off, which the call allows for. The two forms of address below
    // work the same way.
    if (BTN_boolean(120, 440, &fpl.ifr, pln_text(207),
                    "You have to have an instrument rating to file an IFR (Instrument Flight Rules) plan. Expect "
                    "controllers to stay with you throughout the flight if you file this type of plan, and happily "
                    "clear you for instrument approaches if the weather is crummy.") &&
        fpl.ifr)
        fpl.vfr = 0;
    if (BTN_boolean(120, 415, &fpl.vfr, pln_text(208),
                    "Any pilot may file this type of plan. Controllers will only offer you visual approaches on this "
                    "type of plan. Expect controllers get worried if you request an instrument approach.") &&
        fpl.vfr)
        fpl.ifr = 0;
    if (BTN_boolean(300, 440, &fpl.mr, pln_text(209), k_address_help) && fpl.mr) fpl.mrs = 0;
    if (BTN_boolean(300, 415, &fpl.mrs, pln_text(210), k_address_help) && fpl.mrs) fpl.mr = 0;

    id_field(60, 365, fpl.dep_id_str, 1000, 211);
    // The altitude passes through a float for the entry field. The clamp to 99999 keeps it within
    // the whole numbers a float holds exactly, so an unedited value comes back unchanged.
    float cruise = float(intlim(fpl.cruise_alt, 0, 99999));
    BTN_float_range(66, 260, 365, &cruise, 5, 0, 0, 99999, pln_text(212),
                    "ATC will expect you to maintain this altitude unless you amend your flight plan enroute.");
    fpl.cruise_alt = int32_t(cruise);
    id_field(457, 365, fpl.arr_id_str, 1001, 213);

    win_pln_buttons = 0;
    // The lookup follows the destination field, so the buttons belong to the identifier as it now
    // stands. It fills atc.plan_apt_wrl, which runway_buttons reads; if the lookup fails, the
    // count stays zero.
    if (get_index_from_id(fpl.arr_id_str, 1, &atc.plan_apt_wrl)) runway_buttons();

    char call[MNW_STR_LEN];
    // Composed last, so the call already contains this frame's changes to the rules, identifiers
    // and altitude.
    win_pln_call(call);
    OGL_string(66, 48, 124, call, mnw.win_dx - 96.0f, 104);
}
