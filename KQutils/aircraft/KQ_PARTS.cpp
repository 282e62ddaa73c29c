// Questions about an aircraft's parts and weapons: presence, side, element
// positions, gear points at rest, body mesh dimensions.
#include "KQ_PARTS.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"

namespace {

constexpr int pq_failed = 6;  // failure state of a part that has come off

// The companion programs have no failures: every part the aircraft
// defines is there.
inline bool pq_off(int p, int slot) { return !MACIBM_is_editor() && flt[p].fail_stat[slot] == pq_failed; }
inline bool pq_jet_or_rocket(int t) { return t == EN_TYPE_JET || t == EN_TYPE_FAN_JET || t == EN_TYPE_ROCKET; }

// Elements of part en within the element table.
inline int pq_els(const acft_struct& a, int en) { return intlim(a.els[en], 0, ACF_ELEM_DIM); }

}  // namespace

// Engine parts and the others take separate paths. For engine parts type_search picks the
// question; for parts from ACF_ENGN_DIM on it is ignored, and the answer is part_eq unless a
// failure slot says the part has come off.
int have_this_part(int p, int en, int type_search)
{
    if (!pq_aircraft(p) || !pq_part(en)) return 0;
    const acft_struct& a = pln[p];
    if (en < ACF_ENGN_DIM) {
        if (pq_off(p, 51 + en)) return 0;
        const bool engine = en < a.num_engines;
        const bool point = en < a.num_thrustpoints;
        // Cases 0 to 2 count against num_engines, 3 and 4 against num_thrustpoints. With one
        // engine and two thrust points, part 1 is absent for case 0 but present for case 3.
        switch (type_search) {
        case 0: return engine ? 1 : 0;
        case 1: return (engine && !pq_jet_or_rocket(a.en_type[en])) ? 1 : 0;
        case 2: return (engine && (a.en_type[en] == EN_TYPE_JET || a.en_type[en] == EN_TYPE_FAN_JET)) ? 1 : 0;
        case 3: return point ? 1 : 0;
        case 4:
            if (a.ac_type == 1 || a.ac_type == 2) return point ? 1 : 0;
            if (a.ac_type == 0) return (point && !pq_jet_or_rocket(a.en_type[en])) ? 1 : 0;
            return 0;
        default: return 0;
        }
    }
    // These three ranges map onto the same slots 51 to 58 that the engine parts use, so losing one
    // engine also removes its companions: slot 51 takes away parts 0, 20, 28 and 37 together.
    if (en >= 20 && en <= 27 && pq_off(p, en + 31)) return 0;
    if (en >= 28 && en <= 35 && pq_off(p, en + 23)) return 0;
    if (en >= 37 && en <= 44 && pq_off(p, en + 14)) return 0;
    // Besides any shared engine slot, a part up to 46 has a slot of its own: part 20 is gone when
    // either slot 51 or slot 103 reads failed.
    if (en <= 46 && pq_off(p, en + 83)) return 0;
    return a.part_eq[en] ? 1 : 0;
}

int have_this_wepn(int p, int en)
{
    // en is a body part number, not a hardpoint index; this range check keeps the subtraction
    // below inside the wpn row.
    if (!pq_aircraft(p) || en < ACF_WPN_BODY_PART || en > ACF_WPN_BODY_PART + ACF_HARDPOINT_DIM - 1) return 0;
    return wpn[p][en - ACF_WPN_BODY_PART].type != 0 ? 1 : 0;
}

float lat_sign(int p, int en)
{
    if (!pq_aircraft(p) || !pq_part(en)) return 1.0f;
    // The side comes from the part's own position, and a part on or near the centreline counts as
    // positive.
    if (en < ACF_ENGN_DIM || (en >= 20 && en <= 35)) return pln[p].Xarm[en] < -0.01f ? -1.0f : 1.0f;
    if (en >= 8 && en <= 17) return (en & 1) ? 1.0f : -1.0f;
    return 1.0f;
}

void set_element_lengths(int p)
{
    if (p < 0 || p >= ACF_PLN_DIM) return;
    acft_struct& a = pln[p];
    for (int en = 0; en < ACF_FOIL_PART_DIM; ++en) {
        // Type 4 leaves out engine parts without a blade-type answer, and a part that is absent or
        // has come off keeps its former length.
        if (!have_this_part(p, en, 4)) continue;
        // a part without elements has no element length
        a.element_len[en] = a.els[en] > 0 ? a.semilen_SEG[en] / float(a.els[en]) : 0.0f;
    }
}

float get_el_base_loc(int p, int en, float el, char axis)
{
    if (!pq_aircraft(p) || !pq_part(en)) return 0.0f;
    const acft_struct& a = pln[p];
    if (en < ACF_ENGN_DIM) {
        // along the blade, element by element, each along its own sweep
        if (axis == 'Y' || !(el >= 0.0f)) return 0.0f;
        // Comparing el with the table size before the cast keeps a huge value from overflowing
        // int. A part with no elements gives last = -1, so the sum stays 0.
        const int last = el < float(ACF_ELEM_DIM) ? intmin2(int(el), pq_els(a, en) - 1) : pq_els(a, en) - 1;
        float sum = 0.0f;
        for (int i = 0; i <= last; ++i) {
            // Whole elements count fully and the last by its fraction: el = 2.5 adds 1, 1 and 0.5
            // element lengths. Past the tip the sum stops at the full blade. The result is
            // measured from the blade root, without Xarm or Zarm.
            const float f = fltlim(el - float(i), 0.0f, 1.0f);
            const float sw = a.bladesweep[en][i] * con.degtorad;
            sum += f * a.element_len[en] * (axis == 'X' ? std::cos(sw) : std::sin(sw));
        }
        return sum;
    }
    float dih = a.dihednow[en];
    // The tilt acts oppositely on the two sides: with 5 degrees of dihedral and a tilt of 2, the
    // positive side gets 3 and the negative side 7.
    if (en >= 8 && en <= 15) dih -= lat_sign(p, en) * flt[p].wing_tilt_roll;
    const float D = dih * con.degtorad, S = a.sweepnow[en] * con.degtorad;
    const float len = el * a.element_len[en];
    if (axis == 'X') return a.Xarm[en] + lat_sign(p, en) * len * std::cos(S) * std::cos(D);
    // No lat_sign here, unlike X: positive dihedral raises both sides.
    if (axis == 'Y') return a.Yarm[en] + len * std::cos(S) * std::sin(D);
    return a.Zarm[en] + len * std::sin(S);
}

float ret_gear_xnodef(int p, int en)
{
    if (!pq_aircraft(p) || !pq_part(en)) return 0.0f;
    const acft_struct& a = pln[p];
    // The sign of gear_latN alone chooses the side. A leg of 4 at 30 degrees lateral and 0
    // longitudinal ends 2 from Xarm.
    return a.Xarm[en] + a.gear_leglen[en] * std::sin(a.gear_latN[en] * con.degtorad) *
                            std::cos(a.gear_lonN[en] * con.degtorad);
}

float ret_gear_ynodef(int p, int en)
{
    if (!pq_aircraft(p) || !pq_part(en)) return 0.0f;
    const acft_struct& a = pln[p];
    // the aircraft editor hangs the wheel on its undeflected leg: its resting
    // height derivation finds the deflection from there
    const float deflected = mnw_program == MNW_FRAMEFORGE ? 0.0f : a.gearstatdef[en] * a.gear_deploy[en];
    return a.Yarm[en] -
           a.gear_leglen[en] * std::cos(a.gear_latN[en] * con.degtorad) * std::cos(a.gear_lonN[en] * con.degtorad) -
           deflected;
}

float ret_gear_znodef(int p, int en)
{
    if (!pq_aircraft(p) || !pq_part(en)) return 0.0f;
    const acft_struct& a = pln[p];
    return a.Zarm[en] - a.gear_leglen[en] * std::sin(a.gear_lonN[en] * con.degtorad);
}

int f_body_s_DIM(int p, int en, int is_wpn)
{
    if (is_wpn) return 12;
    if (en < 0) return 0;
    // Foil meshes follow the element count, two per element, so this is 0 for a bad aircraft while
    // f_body_r_DIM still returns 14.
    if (en < ACF_FOIL_PART_DIM) return pq_aircraft(p) ? 2 * pq_els(pln[p], en) : 0;
    if (en <= 46) return 12;
    if (en <= 51) return 8;
    return 0;
}

int f_body_r_DIM(int en, int is_wpn)
{
    if (is_wpn) return 18;
    if (en < 0) return 0;
    if (en < ACF_FOIL_PART_DIM) return 14;
    if (en <= 46) return 18;
    if (en <= 51) return 10;
    return 0;
}
