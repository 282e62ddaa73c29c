// The design tests the simulator and the aircraft editor run on an aircraft record.
#include "KQ_FILE_check.h"

#include <initializer_list>
#include <utility>

#include "KQ_MATH_FUN.h"
#include "KQ_PARTS.h"

namespace {

// Both ends are inclusive, and a range with lo above hi matches nothing. The tests below use it
// for instrument types, engine types and propeller types alike.
inline bool ck_in(int v, int lo, int hi) { return v >= lo && v <= hi; }
// The element count of part en, bounded to 0..ACF_ELEM_DIM, so that a loop over a [part][element]
// table stays inside its row even when the record holds a count that is too large.
inline int ck_els(const acft_struct& a, int en) { return intlim(a.els[en], 0, ACF_ELEM_DIM); }

}  // namespace

// Indexed by failure number, so the order is fixed: entry n must describe the test that returns n,
// and inserting an entry in the middle would shift every later message. Entry 0 is blank because 0
// means no failure. ck_design_failure returns 1 to 33; entries 34 and 35 describe the conditions
// found by ck_mixed_adf and ck_tanks_fail, which it does not call. Each entry has three lines,
// with "" for a line that is not needed.
const ck_lines ck_text[36] = {
    {"", "", ""},
    {"This plane has no tail number!", "You must have a tail number!", "This is needed for ATC, logbooks, etc."},
    {"This design is either a helicopter or a plane with a variable-pitch prop.",
     "The problem is, you have entered the same coarse and fine pitch!",
     "This will make prop or rotor control impossible!"},
    {"This design has a fixed-pitch prop, but you entered different fine and coarse pitches in the props screen!",
     "Duh-OH!", ""},
    {"You entered a Vne of zero!", "You need to change this!", ""},
    {"You have entered an empty weight of zero!", "This defies the immutable laws of physics!",
     "Please do not defy the immutable laws of physics!"},
    {"You have entered a maximum weight of zero!", "This defies the immutable laws of physics!",
     "Please do not defy the immutable laws of physics!"},
    {"You have selected an empty weight that is greater than the maximum weight for this airplane!",
     "I know some planes cannot carry much, but this is out of control!", ""},
    {"Do not enter zero as a compressor area for a jet engine!", "You are asking for thrust from zero area!",
     "I hate it when my users try to break the laws of physics!"},
    {"This aircraft has reverse-thrust capability as decided in the ENGINES screen.",
     "But there is a problem: The max THROTTLE available for reverse thrust as decided in the ENGINES screen is "
     "ZERO PERCENT! OOPS!",
     "We won't get much reverse thrust when the maximum allowable throttle while in reverse is zero percent!"},
    {"Problem: The max THROTTLE available as decided in Frameforge is ZERO PERCENT! OOPS!",
     "Fix this in the ENGINES screen in Frameforge.",
     "If you are trying to make a glider, enter a number of engines of zero."},
    {"This aircraft has reverse-thrust capability as decided in the ENGINES screen.",
     "But there is a problem: The max THROTTLE available for reverse thrust as decided in the ENGINES screen is "
     "GREATER THAN THE FORWARD THROTTLE! OOPS!",
     "We can't over-torque the engine like that in reverse! Fix this in the ENGINES screen."},
    {"You have entered a maximum manifold pressure in the ENGINES screen of 0!",
     "It is not possible for a reciprocating engine to operate at full power with zero manifold pressure!",
     "Enter a correct maximum manifold pressure in the ENGINES screen... probably 29.9 for normally-aspirated "
     "engines."},
    {"You have entered zero for some of the engine RPM parameters in the ENGINES screen!",
     "Do not tell me the props turn at zero rpm in flight!", ""},
    {"You entered an idle rpm greater then the maximum engine rpm in the ENGINES screen!", "That is not possible.",
     "You must fix this."},
    {"You requested a reciprocating or turbine engine in the ENGINES screen, but have entered an engine power of "
     "zero!",
     "This is not good. To fly a glider, enter a number of engines of ZERO. To fly a jet, enter that as the engine "
     "type.",
     ""},
    {"You requested a jet engine in the ENGINES screen, but have entered an engine thrust of zero!",
     "This is not good. To fly a glider, enter a number of engines of ZERO. To fly a prop plane, enter that as the "
     "engine type.",
     ""},
    {"You have entered a jet engine spool time of zero!",
     "No jet engine can spool from idle to full power instantly! This defies the immutable laws of physics!",
     "Please do not defy the immutable laws of physics!"},
    {"You requested a rocket engine in the ENGINES screen, but have entered an engine thrust of zero!",
     "This is not good. To fly a glider, enter a number of engines of ZERO.", ""},
    {"You have selected a rocket engine, but still indicated that reverse-thrust is enabled.",
     "This oddity is not supported. Turn OFF reverse-thrust as being available in the ENGINES screen.", ""},
    {"You have entered engines for this craft, but no fuel for it!", "This is not good.",
     "Get rid of your engines in the Engine window or add fuel in the Weight and Balance window."},
    {"You entered a flap deflection time of zero!", "Some flaps may be fast, but not THAT fast!",
     "Enter a reasonable flap deflection time in CONTROLS screen."},
    {"There are 2 different tail-types in Avimber: STABILIZER and STABILATOR. You select the tail type for your "
     "airplane in the Horizontal Stabilizer screen.",
     "If you select a tail-type of STABILATOR, you may NOT enter a STABILIZER trim. (Trim is automatically set as a "
     "fraction of the full travel).",
     "You have selected a trim, though. Set the STABILIZER trim to 0, or set the tail-type to STABILIZER."},
    {"There are 2 different horizontal stab-types in Avimber: STABILIZER and STABILATOR. With STABILIZERS, an "
     "elevator moves for pitch control.",
     "With STABILATORS, the whole stabilizer moves for pitch control.",
     "You have selected elevators as being on a STABILATOR, which is asking for both at once! Correct the design!"},
    {"There are 2 different vertical stab-types in Avimber: STABILIZER and RUDDERVATOR. With STABILIZERS, a rudder "
     "moves for yaw control.",
     "With RUDDERVATORS, the whole stabilizer moves for yaw control.",
     "You have selected rudders as being on a RUDDERVATOR, which is asking for both at once! Correct the design!"},
    {"This aircraft has both vectored thrust and a canted engine! The trigonometry for this is not currently "
     "supported.",
     "You must set the thrust-vectoring option OFF OR set the engine cants to ZERO.",
     "Call customer support if niether of these options is feasible."},
    {"Your aircraft has been selected to have the wings and/or horizontal stabilizer sweep automatically ",
     "...yet neither the wings nor the horizontal stabilizer are selected for variable sweep!",
     "This is untenable."},
    {"This aircraft has an 'Aileron-2' set of ailerons. This is no problem. BUT you have entered an 'Aileron-2 "
     "Cutout Speed' of ZERO!",
     "This means that the ailerons will be INACTIVE at any speed above ZERO knots! In other words, aileron-set 2 "
     "will NEVER function!",
     "Enter a reasonable number (SPECIAL CONTROLS screen) for the maximum speed the ailerons will operate, enter "
     "9999 if they ALWAYS function."},
    {"You have entered both a flap and aileron for the same section of the wing!",
     "Any given section of the wing may have flaps, or ailerons, but not both!",
     "Make sure no element of any surface has both flaps and ailerons on it."},
    {"You have entered some landing gear with tire radii of zero!", "This does not seem to make sense.",
     "Enter landing gear of type NONE for the wheels/skids that you are not using."},
    {"You have entered a gear retraction time of zero!", "Some gear is fast, but not that fast!",
     "Enter a reasonable gear retraction time in the Landing Gear screen."},
    {"Your landing gear is tucked up too close to the CG.", "Or maybe your CG is too low.",
     "At any rate, the CG of the airplane is underground here."},
    {"You have entered a fuselage with at least two sections at the same station!",
     "In other words, the longitudinal location of two fuselage cross-sections is the same.",
     "This is not tenable for the aerodynamics/hydrodynamics flight model."},
    {"This aircraft has a zero root chord for a flying surface!", "You cannot have an infinetly thin wing! IMPOSSIBLE!",
     "If you enter a SPAN for any flying surface then you must also have a root CHORD!"},
    {"You have selected a conventional ADF for this panel. This is where you set the heading on the card manually. "
     "This is fine by itself.",
     "You have selected a slaved ADF or RMI for this panel. This is where the heading on the card is set "
     "automatically by the DG. This is fine by itself.",
     "The problem is, you cannot have both slaved and non-slaved ADF's on the same airplane. You need to pick one "
     "or the other."},
    {"Look at the WEIGHT AND BALANCE window. Then look at the RATIO of fuel in each fuel tank.",
     "Those numbers indicate the fraction of your total fuel in each tank. Those ratios must all add up to 1.00... "
     "right now they do not!",
     "Your fuel must be 100% distributed across the fuel tanks!"},
};


// The table is taken by reference with both dimensions, so passing an array of another shape does
// not compile. Only elements below the part's own count are looked at; a flag left behind in a
// higher element has no effect.
bool ck_any_element(const acft_struct& a, int en, const int32_t (&of)[ACF_PART_DIM][ACF_ELEM_DIM])
{
    for (int j = 0; j < ck_els(a, en); ++j)
        if (of[en][j]) return true;
    return false;
}

// Searches every slot of the panel, so neither the slot number nor the position of an instrument
// matters. lo and hi are both included; pass the same number twice to look for one type.
bool ck_panel_has(const acft_struct& a, int lo, int hi)
{
    for (int s = 0; s < ACF_INS_DIM; ++s)
        if (ck_in(a.ins_type[s], lo, hi)) return true;
    return false;
}

// Derives the equipment flags from the instruments on the panel and writes them into the record.
// Whatever the flags held before is lost, and they go out of date as soon as the panel changes,
// until this is called again.
void ck_equipment(acft_struct& a)
{
    // Gives 1 as soon as one of the listed type ranges is found on the panel and 0 when none is,
    // an int to suit the record's flags.
    auto any = [&a](std::initializer_list<std::pair<int, int>> ranges) {
        for (const auto& r : ranges)
            if (ck_panel_has(a, r.first, r.second)) return 1;
        return 0;
    };
    for (int k = 0; k < 4; ++k) a.has_nav[k] = 0;
    a.has_radar = a.has_SC_fd = a.has_DC_fd = a.has_stallwarn = a.has_clutch = a.has_idlespeed = 0;
    // Type 231 appears in all four has_nav lists: a panel with that instrument alone sets
    // has_nav[0] to has_nav[3] and leaves the other flags at 0.
    a.has_nav[0] = any({{215, 216}, {223, 224}, {231, 231}});
    a.has_nav[1] = any({{217, 218}, {225, 226}, {231, 231}});
    // The lists for has_nav[2] and has_nav[3] share 139 to 141 and 148 to 150. Type 140 therefore
    // sets both, while 134 sets only has_nav[2] and 137 only has_nav[3].
    a.has_nav[2] = any({{227, 228}, {231, 231}, {133, 135}, {139, 141}, {142, 144}, {148, 150}});
    a.has_nav[3] = any({{229, 230}, {231, 231}, {136, 138}, {139, 141}, {145, 147}, {148, 150}});
    a.has_radar = any({{185, 187}, {371, 373}, {191, 191}, {333, 333}});
    a.has_SC_fd = any({{37, 37}});
    a.has_DC_fd = any({{403, 403}});
    a.has_stallwarn = any({{339, 339}});
    a.has_clutch = any({{446, 446}});
    a.has_idlespeed = any({{411, 411}});
}

// Returns a ck_text number, or 0 when the weights pass. The order decides the message: with both
// weights zero the answer is 5, and 7 is reached only when both are at least 0.01. An empty weight
// of 1200 against a maximum of 1000 gives 7; equal weights pass.
int ck_mass_failure(float m_empty, float m_max)
{
    if (m_empty < 0.01f) return 5;
    if (m_max < 0.01f) return 6;
    if (m_empty > m_max) return 7;
    return 0;
}

// Returns the ck_text number of the first test that fails, or 0. One call reports one failure, so
// a corrected design has to be tested again. Within the loops the order is engine by engine or
// part by part, so the answer is not necessarily the lowest number that applies: a 19 on engine 0
// comes before an 8 on engine 1. It takes the slot number instead of a record because
// have_this_part needs it.
int ck_design_failure(int p)
{
    // A slot outside the table also answers 0, the same value as a design that passes, so the
    // caller has to know that p is valid.
    if (p < 0 || p >= ACF_PLN_DIM) return 0;
    acft_struct& a = pln[p];

    // 1
    bool named = false;
    // One character other than a space is enough, so a tail number of blanks fails like an empty
    // one. The loop ends at the terminator or at ACF_NAME_LEN, whichever comes first.
    for (int k = 0; k < ACF_NAME_LEN && a.tailnum[k]; ++k) named = named || a.tailnum[k] != ' ';
    if (!named) return 1;

    // 2, 3
    const int points = intlim(a.num_thrustpoints, 0, ACF_ENGN_DIM);
    // The pitch tests run over the thrust points, while tests 8 to 19 below run over the engines;
    // the two counts are separate fields of the record.
    for (int e = 0; e < points; ++e) {
        // Pitch values are compared only for the shaft-driven types; those of a jet or rocket are
        // ignored.
        if (!ck_in(a.en_type[e], EN_TYPE_RECIP_CARB, EN_TYPE_TURBINE_DIRECT)) continue;
        // The 0.01 margin absorbs rounding. Pitches of 20 and 20 give a range of 0, which is 2 for
        // a variable-pitch type; 22 and 20 give a range of 2, which is 3 for a fixed one.
        const float range = a.maxpitch[e] - a.minpitch[e];
        // the variable-pitch types
        if (ck_in(a.prop_type[e], PROP_TYPE_CONST_RPM, PROP_TYPE_CONST_MACH) && range < 0.01f) return 2;
        if (a.prop_type[e] == PROP_TYPE_FIXED && range > 0.01f) return 3;
    }

    // 4 to 7
    if (a.Vne == 0.0f) return 4;
    // Any nonzero result is already a ck_text number and is passed on unchanged.
    if (const int masses = ck_mass_failure(a.m_empty, a.m_max)) return masses;

    // 8 to 19, engine by engine
    const int engines = intlim(a.num_engines, 0, ACF_ENGN_DIM);
    // With no engines the loop does not run, so a glider needs no throttle, power or thrust
    // values.
    for (int e = 0; e < engines; ++e) {
        const int t = a.en_type[e];
        // The groups are ranges of the EN_TYPE constants and depend on their numeric order. A new
        // engine type placed between two ends joins that group and its tests.
        const bool shaft = ck_in(t, EN_TYPE_RECIP_CARB, EN_TYPE_TURBINE_DIRECT);
        const bool jet = ck_in(t, EN_TYPE_JET, EN_TYPE_FAN_JET), rocket = ck_in(t, EN_TYPE_ROCKET, EN_TYPE_TIP_ROCKET);
        if (jet && a.face_jet < 0.001f) return 8;
        // This has no engine type condition, so a rocket with reverse enabled and no reverse
        // throttle gets 9 here and not 19 further down.
        if (a.revthrust_eq[e] && a.throtmax_REV < 0.005f) return 9;
        if (a.throtmax_FWD < 0.005f) return 10;
        // The 0.005 margin lets equal limits pass: 1.00 in reverse against 1.00 forward is
        // accepted, 0.60 against 0.50 gives 11.
        if (a.revthrust_eq[e] && a.throtmax_REV > a.throtmax_FWD + 0.005f) return 11;
        if (ck_in(t, EN_TYPE_RECIP_CARB, EN_TYPE_RECIP_INJECTED) && a.mpmax < 0.01f) return 12;
        // Must stay ahead of test 14: with an idle of 700 and a redline still at zero, the answer
        // is the missing rpm (13) and not an idle above the redline.
        if (shaft && (a.RSC_idlespeed_eng < 1.0f || a.RSC_redline_eng < 1.0f || a.RSC_mingreen_eng < 1.0f ||
                      a.RSC_maxgreen_eng < 1.0f))
            return 13;
        if (shaft && a.RSC_idlespeed_eng > a.RSC_redline_eng) return 14;
        if (shaft && a.pmax < 0.01f) return 15;
        if (jet && a.tmax < 0.01f) return 16;
        if (jet && a.spooltime_jet < 0.1f) return 17;
        // All three thrust figures are required; a single one left at zero gives 18.
        if (rocket && (a.fmax_sl < 0.01f || a.fmax_opt < 0.01f || a.fmax_vac < 0.01f)) return 18;
        if (rocket && a.revthrust_eq[e] > 0) return 19;
    }

    // 20 to 22
    if (engines > 0 && a.m_fuel_tot < 0.005f) return 20;
    // Flaps or slats alone are enough to require a deflection time, and flaps_with_vecEQ waives
    // it.
    if ((a.flapEQ || a.slatEQ) && a.flap_deftime < 0.01f && !a.flaps_with_vecEQ) return 21;
    if (a.hstabtype == 1 && (fastfabs(a.hstb_trim_up) > 0.01f || fastfabs(a.hstb_trim_dn) > 0.01f)) return 22;

    // 23, 24: all-moving tails with their own control surfaces
    if (have_this_part(p, 16, 4) && a.hstabtype == 1 && ck_any_element(a, 16, a.elev)) return 23;
    if (have_this_part(p, 18, 4) && a.vstabtype == 1 && ck_any_element(a, 18, a.rudd)) return 24;

    // 25, 26
    if (a.vectEQ)
        for (int e = 0; e < engines; ++e)
            if (a.en_type[e] != EN_TYPE_LIFT_FAN && fastfabs
(a.vertcant[e]) > 0.1f) return 25;
    // One variable-sweep flag among these five parts is enough to pass.
    if (a.autosweepEQ && !a.varsweepEQ[8] && !a.varsweepEQ[10] && !a.varsweepEQ[12] && !a.varsweepEQ[14] &&
        !a.varsweepEQ[16])
        return 26;

    // 27, 28: the wings' and stabilisers' elements
    for (int en = 8; en <= 17; ++en)
        if (have_this_part(p, en, 4) && ck_any_element(a, en, a.ail2) && a.ail2vmax < 0.01f) return 27;
    for (int en = 8; en <= 17; ++en) {
        if (!have_this_part(p, en, 4)) continue;
        // The conflict is judged element by element: a flap on element 3 and an aileron on element
        // 4 pass, both on element 3 give 28.
        for (int j = 0; j < ck_els(a, en); ++j)
            if (a.flap[en][j] && (a.ail1[en][j] || a.ail2[en][j])) return 28;
    }

    // 29, 30, gear by gear
    for (int en = ACF_GEAR_FIRST; en < ACF_GEAR_FIRST + ACF_GEAR_DIM; ++en) {
        if (!have_this_part(p, en, 4)) continue;
        // gear_tirrad is indexed by the part number itself, unlike gear_cyc_time below, which
        // counts from the first gear part.
        if (a.gear_tirrad[en] < 0.001f) return 29;
        // Fixed gear needs no cycle time. Part ACF_GEAR_FIRST uses gear_cyc_time[0], hence the
        // subtraction.
        if (a.gear_retract && a.gear_cyc_time[en - ACF_GEAR_FIRST] < 0.01f) return 30;
    }

    // 31 to 33
    if (a.h_eqlbm < 0.01f) return 31;
    // Compares each of the twelve stations of part 36 with the one before it, by exact equality.
    // Stations at 0, 4 and 4 fail at s = 2, and two neighbouring stations both left at zero fail
    // as well. Equal stations that are not neighbours are not noticed.
    for (int s = 1; s <= 11; ++s)
        if (a.body_Z[36][s][0] == a.body_Z[36][s - 1][0]) return 32;
    for (int en = 8; en < ACF_FOIL_PART_DIM; ++en)
        if (have_this_part(p, en, 4) && a.Croot[en] < 0.01f) return 33;

    return 0;
}


// The two ranges meet at 141 and 142 without overlapping, so a single instrument cannot satisfy
// both halves. The matching message is ck_text[34].
bool ck_mixed_adf(const acft_struct& a) { return ck_panel_has(a, 133, 141) && ck_panel_has(a, 142, 150); }

// True means the ratios do not add up; the matching message is ck_text[35]. Only the tanks in use
// are summed, and a design without tanks passes. Three tanks at 0.333 sum to 0.999 and pass; 0.5,
// 0.3 and 0.1 sum to 0.9 and fail.
bool ck_tanks_fail(const acft_struct& a)
{
    const int tanks = intlim(a.num_tanks, 0, ACF_TANK_DIM);
    if (tanks <= 0) return false;
    float sum = 0.0f;
    for (int t = 0; t < tanks; ++t) sum += a.tank_rat[t];
    // Written as a negated range so that a sum that is not a number fails too: every comparison
    // with it is false, and the negation turns that into true.
    return !(sum >= 0.995f && sum <= 1.005f);
}

void ck_cockpit_type(acft_struct& a)
{
    // Has to come before the value is folded below: a type of 7 becomes 0 there, and the test
    // would no longer see that it was above 5.
    if (a.cockpit_type > 5) a.draw_geo_frnt_views = a.draw_geo_side_views = 1;
    // Folds any value into 0..6. In C++ the remainder keeps the sign of the dividend, so 7 is
    // added and the remainder taken again: -1 gives -1, then 6, then 6; 8 gives 1, then 8, then 1.
    a.cockpit_type = ((a.cockpit_type % 7) + 7) % 7;
}
