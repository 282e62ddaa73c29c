// The panel frame: timers, annunciators, the Morse ident and every instrument slot through its routine.
#include "P_UPDATE.h"

#include <cmath>
#include <cstring>

#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_PANEL.h"
#include "KQ_PARTS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "P_UTILS.h"

// Draws one panel frame from a walk over the aircraft's instrument slots. For a slot,
// panel_dispatch turns the type into a panel_call record and panel_run carries that record out,
// while ins_type, ins_size and mnw.win_x and win_y hand the slot's type, scale and origin to the
// routine. The counters start afresh in each walk, so slot order decides which engine, side or
// gear part a repeated instrument shows. update_panel fixes the order around the walk: lamp values
// first, network needles and texts after it. The name table is indexed by panel_routine, so the
// two lists must keep the same order.
const char* const panel_routine_name[PR_COUNT] = {
    "", "tailnum", "update_dashbool", "update_starter_HM", "update_rhe", "update_econs", "update_flaps",
    "update_trims", "update_airspeed", "update_AOA", "update_arthoriz", "update_altitude", "update_turn",
    "update_needle", "update_slip", "update_compass", "update_DG_HSI", "update_VVI", "update_VOR_GS",
    "update_RMI_ADF", "update_EFIS_element", "update_EFIS_map", "update_EFIS_mode", "update_HITS",
    "update_orb_prim", "update_orb_horz", "update_orb_vert", "update_ECAM_display", "update_ECAM_mode",
    "update_rad_audiopanel", "update_markers", "update_navcomadf", "update_GPS", "update_DME", "update_xpndr",
    "update_otto", "update_eng_asi", "update_mini_eng", "update_Gmeter", "update_strmscope", "update_radalt",
    "update_totenergy", "update_suction", "update_stall", "update_clock", "update_timer", "update_fuel",
    "update_thermo", "update_hobbs", "update_annunciator", "update_FMS", "update_beacon_mute", "update_gear_mute",
    "update_rocket", "update_cabin_press", "update_weapon_console", "update_asi_trend",
};

namespace {

// The engine counter of a type, -1 for a type without one. Types that
// share a counter share its number.
int eng_counter_of(int t)
{
    switch (t) {
    case 9: return 0;
    case 31: return 1;
    case 32: return 2;
    case 33: return 3;
    case 411: return 4;
    case 413: return 5;
    case 447: return 6;
    // Three types on one counter: a slot of type 34 followed by one of type 36 gets engines 0 and
    // 1, not engine 0 twice.
    case 34: case 35: case 36: return 7;
    case 47: case 48: return 8;
    case 49: case 50: return 9;
    case 51: case 52: return 10;
    case 53: case 54: return 11;
    case 55: return 12;
    case 324: return 13;
    case 325: return 14;
    case 326: return 15;
    case 327: return 16;
    case 328: return 17;
    case 412: return 18;
    case 360: return 19;
    case 361: return 20;
    case 362: return 21;
    case 363: return 22;
    case 364: return 23;
    case 365: return 24;
    case 366: return 25;
    case 386: return 26;
    // take_engine indexes with this result unchecked, so a type that panel_dispatch sends there
    // needs a case above, numbered below PANEL_ENG_COUNTERS.
    default: return -1;
    }
}

bool in(int t, int lo, int hi) { return t >= lo && t <= hi; }

// Switches, buttons and selectors run by update_dashbool(-1, 0).
bool plain_switch(int t)
{
    // The gaps are deliberate: 9 and 31..36 need an engine number and 22 and 23 a gear part, so
    // panel_dispatch gives them their own branches.
    return in(t, 1, 8) || in(t, 10, 21) || in(t, 24, 30) || in(t, 37, 38) || in(t, 369, 370) || in(t, 387, 389) ||
           in(t, 393, 396) || t == 398 || t == 403 || in(t, 414, 417) || in(t, 422, 433) || t == 436 ||
           in(t, 438, 439) || t == 446;
}

// Arguments left out become zero. The floats follow all five whole numbers, so a call that sets f0
// has to write out the zeros before it.
panel_call call(int routine, int a0 = 0, int a1 = 0, int a2 = 0, int a3 = 0, int a4 = 0, float f0 = 0.0f,
                float f1 = 0.0f)
{
    return {routine, {a0, a1, a2, a3, a4}, {f0, f1}};
}

// The counter value for this call, then the counter advanced.
int take_engine(panel_counters* c, int id)
{
    const int v = c->eng[id];
    // The lower limit of 1 keeps the wrap range valid for an aircraft without engines, which gets
    // engine 0. With two engines, successive slots get 0, 1, 0, 1.
    const int n = intlim(pln[0].num_engines, 1, FLT_ENGN_DIM);
    c->eng[id] = intwrap(v + 1, 0, n - 1);
    return v;
}

int take_side(panel_counters* c, int id)
{
    // Alternates 0, 1, 0 over the slots of one kind. Index 0 serves the PR_ARTHORIZ slots, 1 the
    // PR_DG_HSI slots and 2 the PR_HITS slots.
    const int v = c->side[id];
    c->side[id] = intwrap(v + 1, 0, 1);
    return v;
}

}  // namespace

void panel_counters_reset(panel_counters* c)
{
    for (int& e : c->eng) e = 0;
    // Part number of the first gear leg; the counter holds part numbers 52..56 directly, not
    // offsets from zero.
    c->gear = 52;
    for (int& s : c->side) s = 0;
    c->fuel = 0;
    // These states belong to get_next_eng and start at -1, unlike the engine counters, which start
    // at engine 0.
    for (int& k : c->kind) k = -1;
}

panel_call panel_dispatch(int t, float ins_dely, panel_counters* c)
{
    // Set before anything else because routines that serve several types read the global to learn
    // which face they draw. Together with the counters this gives the function side effects, so it
    // should be called once per slot and its result run before the next call.
    ins_type = t;
    const int ec = eng_counter_of(t);
    if (t == 0) return call(PR_TAILNUM);
    if (plain_switch(t)) return call(PR_DASHBOOL, -1, 0);
    // The second argument is the engine. The condition lists only types that eng_counter_of knows,
    // so ec cannot be -1 here.
    if (t == 9 || t == 31 || t == 32 || t == 33 || t == 411 || t == 413 || t == 447 || t == 34 || t == 35)
        return call(PR_DASHBOOL, -1, take_engine(c, ec));
    if (t == 36) return call(PR_STARTER_HM, take_engine(c, ec));
    if (t == 22 || t == 23) {
        // Types 22 and 23 share this counter: five such slots get parts 52 to 56 in slot order,
        // and a sixth starts at 52 again.
        const int g = c->gear;
        c->gear = intwrap(g + 1, 52, 56);
        return call(PR_DASHBOOL, -1, g);
    }
    if (in(t, 39, 46) || t == 375) return call(PR_RHE);
    // Levers with an engine of their own. The slot height travels in f[0], and the next branch
    // passes it too, with 0 in place of an engine.
    if (in(t, 47, 55)) return call(PR_ECONS, take_engine(c, ec), 0, 0, 0, 0, ins_dely);
    if (in(t, 56, 61)) return call(PR_ECONS, 0, 0, 0, 0, 0, ins_dely);
    if (in(t, 62, 65)) return call(PR_FLAPS);
    if (in(t, 66, 73)) return call(PR_TRIMS, -1);
    if (in(t, 74, 88)) return call(PR_AIRSPEED);
    if (t == 89 || t == 378 || t == 437) return call(PR_AOA);
    if (in(t, 90, 93) || t == 448) return call(PR_ARTHORIZ, take_side(c, 0));
    if (in(t, 94, 100)) return call(PR_ALTITUDE);
    if (t == 101) return call(PR_TURN);
    if (t == 102) return call(PR_NEEDLE);
    if (in(t, 103, 105)) return call(PR_SLIP, 0, 0, 0, 0, 0, 0.0f);
    if (in(t, 106, 108)) return call(PR_COMPASS);
    if (in(t, 109, 121)) return call(PR_DG_HSI, take_side(c, 1));
    if (in(t, 122, 130) || t == 440) return call(PR_VVI);
    if (t == 131) return call(PR_VOR_GS, 0);
    if (t == 132) return call(PR_VOR_GS, 1);
    if (in(t, 133, 156)) return call(PR_RMI_ADF);
    if (in(t, 166, 184)) return call(PR_EFIS_ELEMENT);
    if (in(t, 185, 187) || t == 331 || t == 333 || in(t, 371, 373)) return call(PR_EFIS_MAP);
    if (t == 192) return call(PR_EFIS_MODE);
    if (t == 191) return call(PR_HITS, take_side(c, 2));
    // Fixed to side 0 and leaves the side counter alone, so it does not disturb the alternation of
    // the type 191 slots.
    if (t == 435) return call(PR_HITS, 0);
    if (t == 188) return call(PR_ORB_PRIM);
    if (t == 189) return call(PR_ORB_HORZ);
    if (t == 190) return call(PR_ORB_VERT);
    if (in(t, 193, 205)) return call(PR_ECAM_DISPLAY);
    if (in(t, 206, 210)) return call(PR_ECAM_MODE);
    if (in(t, 211, 212)) return call(PR_RAD_AUDIOPANEL);
    if (in(t, 213, 214)) return call(PR_MARKERS);
    if (in(t, 215, 230)) {
        // pairs of GA and flip-flop faces: nav1, nav2, com1, com2, nav/com 1
        // and 2, ADF1, ADF2
        static const int k_radio[8][4] = {{0, 1, 0, 0}, {1, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 1, 0},
                                          {0, 1, 1, 0}, {1, 1, 1, 0}, {2, 0, 0, 1}, {3, 0, 0, 1}};
        // Two types share a row and the remainder picks the face. Type 222 is 7 past 215, so it
        // takes row 3, com2, with a last argument of 1 for the flip-flop face; type 221 takes the
        // same row with 0.
        const int* r = k_radio[(t - 215) / 2];
        return call(PR_NAVCOMADF, r[0], r[1], r[2], r[3], (t - 215) % 2 == 1 ? 1 : 0);
    }
    // The combined face: the nav, com and ADF flags are all set at once, again with the flip-flop
    // argument.
    if (t == 231) return call(PR_NAVCOMADF, 0, 1, 1, 1, 1);
    if (in(t, 232, 234)) return call(PR_GPS, 0);
    if (in(t, 235, 238)) return call(PR_DME);
    if (in(t, 239, 241)) return call(PR_XPNDR, 0);
    if (in(t, 242, 293) || in(t, 399, 402) || in(t, 441, 444)) return call(PR_OTTO);
    if (in(t, 294, 321)) {
        // The 28 types are four runs of seven, and the same place in each run shares one engine
        // state. Types 294, 301, 308 and 315 all use kind[0], so they draw engines from one common
        // sequence.
        const int en = get_next_eng(&c->kind[(t - 294) % 7]);
        return call(PR_ENG_ASI, t, en, 0, 0, 0, 0.0f, 0.0f);
    }
    if (in(t, 322, 323)) return call(PR_ENG_ASI, t, 0, 0, 0, 0, 0.0f, 0.0f);
    if (in(t, 324, 328) || t == 412) return call(PR_MINI_ENG, take_engine(c, ec));
    // Uses the upper half of kind: type 404 takes entry 7 and type 410 entry 13, the last one.
    if (in(t, 404, 410)) return call(PR_MINI_ENG, get_next_eng(&c->kind[7 + t - 404]));
    if (in(t, 329, 330)) return call(PR_GMETER);
    if (t == 332) return call(PR_STRMSCOPE);
    if (in(t, 334, 336)) return call(PR_RADALT);
    if (t == 337 || t == 397) return call(PR_TOTENERGY);
    if (t == 338) return call(PR_SUCTION);
    if (t == 339) return call(PR_STALL);
    if (in(t, 340, 342)) return call(PR_CLOCK);
    if (in(t, 343, 346)) return call(PR_TIMER, 0, 0);
    if (in(t, 347, 350)) return call(PR_FUEL);
    if (in(t, 351, 353)) return call(PR_THERMO);
    if (t == 354) return call(PR_HOBBS);
    if (in(t, 355, 359) || t == 367 || t == 376) return call(PR_ANNUNCIATOR, 0);
    // Each lamp type has its own counter, and the engine selects the bit of the mask that
    // update_annunciator tests.
    if (in(t, 360, 366) || t == 386) return call(PR_ANNUNCIATOR, take_engine(c, ec));
    // An engine of -1 makes update_annunciator act as the lamp test button instead of a lamp.
    if (t == 368) return call(PR_ANNUNCIATOR, -1);
    if (t == 374 || t == 390) return call(PR_FMS);
    if (t == 377) return call(PR_BEACON_MUTE);
    if (t == 379) return call(PR_GEAR_MUTE);
    if (in(t, 380, 385)) return call(PR_ROCKET, 0, -1, 0, 0, 0, 2.0f * mnw.prd);
    if (in(t, 418, 421)) return call(PR_CABIN_PRESS);
    if (t == 434) return call(PR_WEAPON_CONSOLE);
    if (t == 445) return call(PR_ASI_TREND);
    return call(PR_NONE);  // EFIS frames 157..165, the handle end stops 391, 392
}

// Unpacks the record into the routine's parameters, so the positions used here must match those
// filled in by panel_dispatch. An unknown routine number, PR_NONE included, does nothing.
void panel_run(const panel_call& k, panel_counters* c)
{
    const int* a = k.a;
    switch (k.routine) {
    case PR_TAILNUM: {
        // Works on a copy whose last byte is forced to zero, so a tail number that fills the whole
        // array still ends where OGL_string expects.
        char tail[sizeof pln[0].tailnum];
        std::memcpy(tail, pln[0].tailnum, sizeof tail);
        tail[sizeof tail - 1] = 0;
        OGL_string(8, -16.0f, -4.0f, tail, 9999.0f, 103);
        break;
    }
    case PR_DASHBOOL: update_dashbool(a[0], a[1]); break;
    case PR_STARTER_HM: update_starter_HM(a[0]); break;
    case PR_RHE: update_rhe(); break;
    case PR_ECONS: update_econs(a[0], k.f[0]); break;
    case PR_FLAPS: update_flaps(); break;
    case PR_TRIMS: update_trims(a[0]); break;
    case PR_AIRSPEED: update_airspeed(); break;
    case PR_AOA: update_AOA(); break;
    case PR_ARTHORIZ: update_arthoriz(a[0]); break;
    case PR_ALTITUDE: update_altitude(); break;
    case PR_TURN: update_turn(); break;
    case PR_NEEDLE: update_needle(); break;
    case PR_SLIP: update_slip(k.f[0]); break;
    case PR_COMPASS: update_compass(); break;
    case PR_DG_HSI: update_DG_HSI(a[0]); break;
    case PR_VVI: update_VVI(); break;
    case PR_VOR_GS: update_VOR_GS(a[0]); break;
    case PR_RMI_ADF: update_RMI_ADF(); break;
    case PR_EFIS_ELEMENT: update_EFIS_element(); break;
    case PR_EFIS_MAP: update_EFIS_map(); break;
    case PR_EFIS_MODE: update_EFIS_mode(); break;
    case PR_HITS: update_HITS(a[0]); break;
    case PR_ORB_PRIM: update_orb_prim(); break;
    case PR_ORB_HORZ: update_orb_horz(); break;
    case PR_ORB_VERT: update_orb_vert(); break;
    case PR_ECAM_DISPLAY: update_ECAM_display(); break;
    case PR_ECAM_MODE: update_ECAM_mode(); break;
    case PR_RAD_AUDIOPANEL: update_rad_audiopanel(); break;
    case PR_MARKERS: update_markers(); break;
    case PR_NAVCOMADF: update_navcomadf(a[0], a[1], a[2], a[3], a[4]); break;
    case PR_GPS: update_GPS(a[0]); break;
    case PR_DME: update_DME(); break;
    case PR_XPNDR: update_xpndr(a[0]); break;
    case PR_OTTO: update_otto(); break;
    // The parameter order differs from the record: type, x, y, engine, style. The engine is a[1]
    // and the style a[2], after the two floats.
    case PR_ENG_ASI: update_eng_asi(a[0], k.f[0], k.f[1], a[1], a[2]); break;
    case PR_MINI_ENG: update_mini_eng(a[0]); break;
    case PR_GMETER: update_Gmeter(); break;
    case PR_STRMSCOPE: update_strmscope(); break;
    case PR_RADALT: update_radalt(); break;
    case PR_TOTENERGY: update_totenergy(); break;
    case PR_SUCTION: update_suction(); break;
    case PR_STALL: update_stall(); break;
    case PR_CLOCK: update_clock(); break;
    case PR_TIMER: update_timer(a[0], a[1]); break;
    // Gets the counter's address because panel_dispatch, unlike with engines and sides, leaves the
    // fuel counter untouched.
    case PR_FUEL: update_fuel(&c->fuel); break;
    case PR_THERMO: update_thermo(); break;
    case PR_HOBBS: update_hobbs(); break;
    case PR_ANNUNCIATOR: update_annunciator(a[0]); break;
    case PR_FMS: update_FMS(); break;
    case PR_BEACON_MUTE: update_beacon_mute(); break;
    case PR_GEAR_MUTE: update_gear_mute(); break;
    case PR_ROCKET: update_rocket(a[0], a[1], k.f[0]); break;
    case PR_CABIN_PRESS: update_cabin_press(); break;
    case PR_WEAPON_CONSOLE: update_weapon_console(); break;
    case PR_ASI_TREND: update_asi_trend(); break;
    default: break;
    }
}

// ------------------------------------------------------------ the frame
namespace {

constexpr int k_fail_vacuum = 0;
// The fail_stat value of an active failure; other values count as working.
constexpr int k_failed = 6;

// Stores the latest moment of each state, not a duration. If suction is lost at time 100,
// vac_ok_time stays there while vac_off_time follows the clock, so at 130 the instruments can tell
// that 30 has passed. At exactly 0.25 without a failure neither time moves.
void vacuum_timers()
{
    const bool failed = flt[0].fail_stat[k_fail_vacuum] == k_failed;
    if (flt[0].vacuum < 0.25f || failed) nav.vac_off_time = msc.time_run;
    if (flt[0].vacuum > 0.25f && !failed) nav.vac_ok_time = msc.time_run;
}

void slot_loop()
{
    panel_counters c;
    panel_counters_reset(&c);
    const acft_struct& a = pln[0];
    for (int s = 0; s < ACF_INS_DIM; ++s) {
        const int t = a.ins_type[s];
        // Slots skipped here or by the next test never reach panel_dispatch, so they use up no
        // engine, side or gear number.
        if (t < 0 || t >= INS_TYPE_DIM) continue;
        // a slot the picture left out (no number) runs nothing either
        if (!std::isfinite(a.ins_x[s]) || !std::isfinite(a.ins_y[s]) || !std::isfinite(a.ins_delx[s]) ||
            !std::isfinite(a.ins_dely[s]))
            continue;
        // Must be set before the routine runs, since drawing and click areas scale with it.
        ins_size = panel_slot_size(s);
        // The origin is saved and put back rather than subtracted again. That avoids rounding
        // drift over many slots and undoes shifts made by a routine, such as the 15 that
        // update_ECAM_display adds to win_y.
        const float wx = mnw.win_x, wy = mnw.win_y;
        mnw.win_x += a.ins_x[s];
        mnw.win_y += a.ins_y[s];
        const panel_call k = panel_dispatch(t, a.ins_dely[s], &c);
        panel_run(k, &c);
        mnw.win_x = wx;
        mnw.win_y = wy;
    }
}

void net_needles()
{
    for (const need_struct& n : set.net_need) {
        // A type of 0 or below marks a free entry. The negated comparison also treats a timeout
        // that is not a number as expired.
        if (n.t <= 0 || !(n.timeout > mnw.elapsed_time)) continue;
        MACIBM_picture_changes_at(n.timeout);  // shown until then
        if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.a) || !std::isfinite(n.s)) continue;
        ins_size = n.s;
        if (n.t <= 7) {
            plot_INS_needle(n.x, n.y, n.a, 74 + n.t);
        } else if (n.t <= NET_HANDLE_LAST) {
            // Types from 8 up index the table relative to NET_HANDLE_FIRST. The handle is a 40 by
            // 9 pixel cut from a 512 pixel texture: u = 128 gives texture coordinates from 0.25 to
            // about 0.328.
            const float u = net_handle_uv[n.t - NET_HANDLE_FIRST][0], v = net_handle_uv[n.t - NET_HANDLE_FIRST][1];
            const float q = 1.0f / 512.0f;
            OGL_2dquad(near_tex(), 61, 1.0f, n.x, n.y, u * q, v * q, n.x, n.y + 9.0f, u * q, (v + 9.0f) * q, n.x + 40.0f,
                       n.y + 9.0f, (u + 40.0f) * q, (v + 9.0f) * q, n.x + 40.0f, n.y, (u + 40.0f) * q, v * q, 1, 6, 9);
        }
    }
}

void net_texts()
{
    for (const text_struct& t : set.net_text) {
        if (t.font <= 0 || !(t.timeout > mnw.elapsed_time)) continue;
        MACIBM_picture_changes_at(t.timeout);  // shown until then
        if (!std::isfinite(t.x) || !std::isfinite(t.y)) continue;
        // The received text may fill its array, so a copy is terminated before it is drawn.
        char text[sizeof t.text];
        std::memcpy(text, t.text, sizeof text);
        text[sizeof text - 1] = 0;
        // Only fonts 104..114 are drawn in colour 61; the others get colour 0.
        OGL_string(t.font >= 104 && t.font <= 114 ? 61 : 0, t.x, t.y, text, 9999.0f, t.font);
    }
}

void warning_lines()
{
    const flit_struct& f = flt[0];
    const int n = intlim(pln[0].num_engines, 0, FLT_ENGN_DIM);
    bool carb_ice = false;
    for (int e = 0; e < n; ++e)
        if (f.ENGN_crbice[e] > 0.01f) carb_ice = true;
    bool blown_tyre = false;
    // Gear parts 52..56 map to tyre failures 29..33. A part the aircraft lacks cannot raise the
    // line, whatever its failure state.
    for (int p = 52; p <= 56; ++p)
        if (have_this_part(0, p, 4) && f.fail_stat[p - 23] == k_failed) blown_tyre = true;
    if (net.use_ip[10]) return;
    // Each line has a fixed height, 10 apart, so a line that is off leaves a gap and the others do
    // not move.
    const struct {
        float y;
        int line, colour;
        bool on;
    } k_lines[] = {
        {738, 378, 66, set.dat_file_on != 0}, {728, 379, 85, f.frm_ice > 0.0f}, {718, 380, 85, f.over_g != 0},
        {708, 381, 85, f.over_vne != 0},      {698, 382, 85, f.over_vfe != 0},  {688, 383, 85, f.over_vle != 0},
        {678, 384, 85, carb_ice},             {668, 385, 85, blown_tyre},      {658, 517, 85, mnw.track_net != 0},
    };
    for (const auto& l : k_lines)
        if (l.on) OGL_string(l.colour, 898.0f, l.y, mnw.text[l.line], 9999.0f, 104);
}

}  // namespace

// annunciator_values has to run before slot_loop because the lamp slots only read set.annun. The
// network items come last and so are drawn over the instruments.
void update_panel()
{
    vacuum_timers();
    if (!net.getting_annuns) annunciator_values();
    update_ident();
    slot_loop();
    net_needles();
    net_texts();
    // a master lamp put out by a click is armed again then
    if (!(set.master_caution_on && set.master_accept_on) && !(mnw.elapsed_time > set.master_caution_timeout + 1.0f))
        MACIBM_picture_changes_at(set.master_caution_timeout + 1.0f);
    // An active caution keeps moving the timeout to 0.1 ahead. If the last one was seen at 20.0,
    // the timeout is 20.1 and both lamps are armed again after 21.1.
    if (mnw.elapsed_time > set.master_caution_timeout + 1.0f) {
        set.master_accept_on = 1;
        set.master_caution_on = 1;
    }
    if (set.warn_text) warning_lines();
}
