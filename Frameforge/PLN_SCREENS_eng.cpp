// Frameforge's engine screens: 206, what all engines share, and 207, one
// column per thrust point with its engine, propeller and position.
#include "PLN_SCREENS.h"
#include "PLN_SCREENS_parts.h"

#include <cstddef>
#include <cstdio>

#include "KQ_BTN.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"

namespace {

const char* text_of(int32_t n) { return n >= 0 && n < MNW_TEXT_DIM ? mnw.text[n] : ""; }

// Conditions for rows of k_206. They take no arguments and read the aircraft when called, so the
// constant table can hold them and a changed ac_type counts without rebuilding it.
bool type_0() { return pln[0].ac_type == 0; }
bool type_1() { return pln[0].ac_type == 1; }
bool type_2() { return pln[0].ac_type == 2; }
bool not_type_1() { return pln[0].ac_type != 1; }

constexpr size_t F(size_t off) { return off; }
#define OFF(name) F(offsetof(acft_struct, name))

#define N(name, d, c, s, x, y, lab, help) {206, OFF(name), PLN_NUM, d, c, s, 0, 0, x, y, lab, 0, 0, help, nullptr}
// Takes the limits and the condition that N leaves at zero and nullptr.
#define R(name, d, c, lo, hi, x, y, lab, help, when) \
    {206, OFF(name), PLN_NUM_RANGE, d, c, 0, lo, hi, x, y, lab, 0, 0, help, when}
#define C(name, x, y, lab, help) {206, OFF(name), PLN_CHECK, 0, 0, 0, 0, 0, x, y, lab, 0, 0, help, nullptr}

// tail_or_main_omegarat has three rows at one place, 430 by 415, each with its own limits and
// help. Their conditions exclude one another, so at most one applies: type 0 is held at 1.00, type
// 1 takes 1 to 99.99 and type 2 takes 0.01 to 1. A further aircraft type would match none of them
// and need a row of its own.
constexpr pln_field k_206[] = {
    {206, OFF(num_engines), PLN_INT_RANGE, 1, 0, 0, 0, 8, 225, 615, 39, 0, 0, "This is the total number of engines.", nullptr},
    {206, OFF(ac_type), PLN_LIST, 0, 0, 0, 0, 0, 165, 615, 40, 0, 293, "This will specify how the propellers or rotors are handled in Avimber.", nullptr},
    N(throtmax_FWD, 3, 2, 0, 130, 565, 42, "This is maximum throttle that the engine can be set to in Avimber. Go over 100% if you want to leave some reserve for emergency operations."),
    N(throtmax_REV, 3, 2, 0, 235, 565, 43, "This is maximum throttle that the engine can be set to in Avimber WHEN IN REVERSE. Go over 100% if you want to leave some reserve for emergency operations."),
    C(auto_featherEQ, 165, 465, 44, "Some twins have auto-feathering props. In this case, the prop will automatically feather to reduce drag after an engine failure. It would be certain death in a helicopter, as the rotor would automatically feather to produce no lift after an engine failure!"),
    C(drive_by_wire, 165, 415, 45, "Some engines, such as the Corvette LS-1 and LS-6 used in some homebuilts, have drive-by wire throttles to maintain their RPM more precisely and keep the optimum fuel-air mixture, despite varying engine loads and air densities. Check that here."),
    N(reversed_pitch, 3, 1, 1, 150, 365, 46, "This is the pitch of the prop when in reverse, if it is reverse-equipped in the other engine screen. Be sure to enter a negative number if the pitch is negative, as it probably is!"),
    N(feathered_pitch, 3, 1, 1, 150, 315, 322, "This is the pitch of the prop when feathered, if it is a featherable prop."),
    R(rotor_mi_rat, 3, 2, 0.01f, 9.9f, 150, 265, 47, "This is how heavy the prop or rotor is compared to one made of pure aluminum. Composite props, for example, are lighter. Heavier props speed up and slow down more slowly, and provide more auto-rotation ability in helicopters.", nullptr),
    N(tip_weight, 3, 0, 0, 150, 215, 48, "This is how many pounds of weight are in EACH rotor tip, increasing the rotor inertia, which is useful for helos and autogyros."),
    N(tip_mach_des_100, 3, 2, 0, 150, 165, 49, "If you selected a constant-mach prop as the prop type, then the prop governor will automatically adjust the prop pitch to speed or slow the prop to try to maintain this mach number at the prop tip at 100% power (interpolating across the throttle range of travel)."),
    N(tip_mach_des_50, 3, 2, 0, 150, 115, 50, "If you selected a constant-mach prop as the prop type, then the prop governor will automatically adjust the prop pitch to speed or slow the prop to try to maintain this mach number at the prop tip at 50% power (interpolating across the throttle range of travel)."),
    N(pmax, 7, 2, 0, 400, 615, 53, "This is the maximum horsepower output of the engine, obtained at sea level at standard temperature and density."),
    N(critalt, 5, 0, 0, 620, 615, 55, "Engines generally put out less power at high altitude due to thinner air, but turbocharging can keep packing in air even at high altitudes. The critical altitude is the highest altitude at which the engine can still put out FULL POWER. This altitude can be above sea-level either by putting a turbocharger on a reciprocating engine or down-rating a jet or turboprop. Enter 0 for the critical altitude here if you are doing neither."),
    R(gear_rat, 4, 2, 1.0f, 99.99f, 430, 565, 54, "This is the gear ratio of the engine to the prop... a gear ratio of 2 means the engine turns twice as fast as the prop. Most light planes have a gear ratio of 1.0.", not_type_1),
    N(mpmax, 3, 1, 0, 640, 565, 56, "This is the pressure in the intake manifold at full power at sea level in standard temperature... non-turbocharged reciprocating engines will see about 29.92."),
    N(RSC_redline_eng, 5, 0, 0, 420, 515, 57, "This is the maximum allowable engine RPM."),
    N(RSC_maxgreen_eng, 5, 0, 0, 620, 515, 59, "This is the maximum RPM that can be obtained with the prop control."),
    N(RSC_idlespeed_eng, 5, 0, 0, 420, 465, 58, "This is the RPM at which the engine idles."),
    N(RSC_mingreen_eng, 5, 0, 0, 620, 465, 60, "This is the minimum RPM that can be obtained with the prop control."),
    R(tail_or_main_omegarat, 4, 2, 1.0f, 1.0f, 430, 415, 51, "This is interconnection gear ratio of any connected propellers... always 1.00 for aircraft since all interconnected props will turn at the same speed.", type_0),
    R(tail_or_main_omegarat, 4, 2, 1.0f, 99.99f, 430, 415, 51, "This is how many revolutions of the tail rotor there are per revolution of the main rotor.", type_1),
    R(tail_or_main_omegarat, 4, 2, 0.01f, 1.0f, 430, 415, 52, "This is how many revolutions of the main rotor there are per revolution of the drive rotor with pre-rotate engaged. If a JET engine is driving the craft, then this is the RPM of the rotor per PERCENT N1 of the engine. (Enter 3.50 for 350 rotor RPM at 100% N1, for example).", type_2),
    N(spooltime_prop, 3, 1, 0, 640, 415, 61, "This is the time it takes for the engine to spool up from idle to full torque."),
    N(tmax, 6, 0, 0, 410, 315, 62, "This is the maximum thrust output of the engine, obtained at sea level at standard temperature and density."),
    N(burnerinc, 6, 0, 0, 410, 265, 63, "This is the addtional thrust provided by afterburners, if any."),
    N(face_jet, 5, 2, 0, 620, 315, 64, "This is the frontal area of the engine compressor... it is 3.14 times the engine radius squared. This is used to compute the DRAG of the jet engine at low throttle settings."),
    N(spooltime_jet, 3, 1, 0, 640, 265, 65, "This is the time it takes for the engine to spool up from idle to full power."),
    N(max_mach_eff, 4, 2, 0, 430, 215, 66, "This is the maximum mach number at which the inlet can pass air to the engine efficiently. Above this mach number, losses in shock waves around the inlet will reduce engine efficiency."),
    N(fmax_sl, 8, 1, 0, 400, 115, 67, "This is the maximum thrust of the rocket engine at sea level. In Avimber, it is fully throttle-able, though real rocket engines are not always quite so flexible!"),
    N(fmax_opt, 8, 1, 0, 510, 115, -1, "This is the maximum thrust of the rocket engine at it's design altitude. In Avimber, it is fully throttle-able, though real rocket engines are not always quite so flexible!"),
    N(fmax_vac, 8, 1, 0, 620, 115, 68, "This is the maximum thrust of the rocket engine in a vacuum. In Avimber, it is fully throttle-able, though real rocket engines are not always quite so flexible!"),
    N(h_opt, 6, 0, 0, 400, 65, 69, "This is the altitude at which the rocket gets it maximum thrust. In Avimber, it is fully throttle-able, though real rocket engines are not always quite so flexible!"),
    N(face_rocket, 4, 1, 0, 620, 65, 70, "This is the nozzle exit area... it is 3.14 times the engine radius squared. This is used for visible rocket flame, that's all."),
};

#undef C
#undef R
#undef N
#undef OFF

// A column label: the name half on the first column, the units half (or
// units, when given) on the last.
void column_label(int32_t text, int32_t i, int32_t last, const char* units, char* out)
{
    // label0to12 splits the text into name and units, which are joined again with a bar between
    // them. Of three columns the first gets the name and the bar, the middle the bar alone and the
    // last the bar and the units; a single column is both first and last and gets both halves. out
    // must hold str_dim characters.
    char name[str_dim], unit[str_dim];
    label0to12(text_of(text), name, unit);
    // Given units replace those in the text, as for the fuel burn, whose units depend on the kind
    // of engine.
    if (units) std::snprintf(unit, sizeof unit, "%s", units);
    // Each half is cut at 240 characters, so that one long half cannot take up the whole label.
    std::snprintf(out, str_dim, "%.240s|%.240s", i == 0 ? name : "", i == last ? unit : "");
}

// The fuel burn an engine type starts with, in the order of the types; a lift
// fan keeps its own.
void sfc_of_type(int32_t type, float* sfc)
{
    // Indexed by the type's value, so the order of the EN_TYPE constants matters, and with eight
    // entries EN_TYPE_LIFT_FAN must not be above 8.
    static const float k_sfc[8] = {0.43f, 0.41f, 0.55f, 0.0f, 0.85f, 0.55f, 10.0f, 10.0f};
    // The strict upper test is what spares the lift fan; types outside the range leave sfc alone
    // as well.
    if (type >= EN_TYPE_RECIP_CARB && type < EN_TYPE_LIFT_FAN) *sfc = k_sfc[type];
}
// Tells whether a column shows the propeller fields. The first test relies on the values from
// EN_TYPE_RECIP_CARB to EN_TYPE_TURBINE_DIRECT all being propeller engines; a new type put between
// them would count as one. Tip rockets and lift fans are added by name.
bool prop_column(int32_t type)
{
    return (type >= EN_TYPE_RECIP_CARB && type <= EN_TYPE_TURBINE_DIRECT) || type == EN_TYPE_TIP_ROCKET ||
           type == EN_TYPE_LIFT_FAN;
}


// Draws and edits column i; last is the index of the final column, which carries the units. The
// type picked at the top decides the rest: propeller, reverse thrust, fuel burn or lift fan
// fields. Position and cant appear for all types, and the propeller's dimensions follow after an
// early return for the others.
void engine_column(int32_t i, int32_t last)
{
    acft_struct& a = pln[0];
    // Columns are 108 apart: column 2 starts at 144 + 216 = 360.
    const float cx = 144.0f + 108.0f * float(i);
    char lab[str_dim];
    // Thrust points past num_engines have no engine of their own, so they get no type list here
    // and no fuel burn below.
    if (i < a.num_engines) {
        // The preset is stored only when the list reports a pick, so a burn typed in later is
        // kept.
        if (BTN_textlist(cx + 6, 665, &a.en_type[i], text_of(86), "", "The engine type will effect sounds, fuel flow, etc."))
            sfc_of_type(a.en_type[i], &a.SFC[i]);
    }
    // Read after the list, so a new type changes the fields below in the same pass.
    const int32_t type = a.en_type[i];
    const bool prop = prop_column(type);
    if (prop) {
        BTN_textlist(cx + 6, 615, &a.prop_type[i], text_of(294), "",
                     "This indicates what type of prop your craft has, if any. 'Constant-RPM' is normally referred to as "
                     "'Constant-Speed' or 'Variable-Pitch' in aviation circles. We use the term 'Constant-RPM' to "
                     "differentiate it from the 'Constant Mach' prop which adjusts it's speed so that the tips always see "
                     "a constant mach number, usually resulting in more efficient flight than constant RPM props.");
        char name[str_dim], unit[str_dim];
        label0to12(text_of(71), name, unit);
        // Text 71 is shared between two fields: its name half goes to the blade count of the first
        // column, its units half to the reverse list of the last. Hence the split by hand instead
        // of column_label.
        std::snprintf(lab, sizeof lab, "%.490s", i == 0 ? name : "");
        BTN_float_range(66, cx - 24, 565, &a.num_blades[i], 1, 0, 2, 9, lab, "This is the number of blades on EACH propeller.");
        // the direction is picked as an index: 1 turns the other way
        int32_t dir = a.prop_dir[i] < 0.0f ? 1 : 0;
        BTN_textlist(cx + 6, 565, &dir, text_of(87), "",
                     "The prop direction will indicate which way the engine torques the craft under power. You can select "
                     "to view the craft with moving controls in the 'Special' menu to see the prop turning and confirm "
                     "the direction.");
        // Written back on each pass, so the stored direction becomes exactly 1 or -1; a stored 0
        // turns into 1.
        a.prop_dir[i] = dir == 1 ? -1.0f : 1.0f;
    }
    // Rockets and lift fans have no reverse list; their revthrust_eq stays as it was.
    if (type != EN_TYPE_ROCKET && type != EN_TYPE_LIFT_FAN) {
        char name[str_dim], unit[str_dim];
        label0to12(text_of(71), name, unit);
        std::snprintf(lab, sizeof lab, "|%.490s", i == last ? unit : "");
        BTN_textlist(cx + 36, 565, &a.revthrust_eq[i], text_of(88), lab,
                     "This indicates whether reverse thrust is available on this engine. Be sure to indicate the reverse "
                     "pitch of the prop in the other engine screen if this is a propeller-driving engine.");
    }
    // Lift fans are left out because they show lift_fan_rat at the same height, 515, instead.
    if (i < a.num_engines && type != EN_TYPE_LIFT_FAN) {
        const bool per_power = a.en_type[0] >= EN_TYPE_RECIP_CARB && a.en_type[0] <= EN_TYPE_TURBINE_DIRECT;
        column_label(72, i, last, text_of(per_power ? 295 : 296), lab);
        BTN_float(66, cx - 10, 515, &a.SFC[i], 5, 3, 0, lab,
                  type >= EN_TYPE_RECIP_CARB && type <= EN_TYPE_TURBINE_DIRECT
                      ? "This is the number of pounds of fuel burned per hour per pound of power or thrust output of the engine."
                      : "This is the number of pounds of fuel burned per hour per horsepower output of the engine.");
    }
    // lift_fan_rat is one value for the aircraft, so all lift fan columns edit the same number.
    if (type == EN_TYPE_LIFT_FAN) {
        column_label(41, i, last, nullptr, lab);
        BTN_float_range(66, cx + 10, 515, &a.lift_fan_rat, 3, 2, 0, 1, lab,
                        "This is what part of the TOTAL (of all engines) non-afterburning engine power is redirected from "
                        "the sum of all engines to EACH OF THE lift fans when at 90 degree thrust vector.");
    }
    // The arms and cants below are shown for all types, since a thrust point has a place and a
    // direction even without an engine of its own.
    const char* const where = "prop hub or engine thrust center";
    column_label(73, i, last, nullptr, lab);
    BTN_float(66, cx, 465, &a.Zarm[i], 4, 1, 1, lab, z_name(where));
    column_label(74, i, last, nullptr, lab);
    BTN_float(66, cx, 415, &a.Xarm[i], 4, 1, 1, lab, x_name(where));
    column_label(75, i, last, nullptr, lab);
    BTN_float(66, cx, 365, &a.Yarm[i], 4, 1, 1, lab, y_name(where));
    column_label(76, i, last, nullptr, lab);
    BTN_float(66, cx - 40, 315, &a.vertcant[i], 4, 1, 1, lab,
              "This is how many degrees above horizontal the thrust aims. (It is the vertical cant of the prop or engine, if any).");
    column_label(77, i, last, nullptr, lab);
    BTN_float(66, cx + 10, 315, &a.sidecant[i], 3, 1, 1, lab,
              "This is how many degrees to the right the thrust aims. (It is the lateral cant of the prop or engine, if any).");
    // Nothing below runs for types without a propeller, so their stored propeller data keep their
    // values and show again if the type is changed back.
    if (!prop) return;
    column_label(78, i, last, nullptr, lab);
    // Propellers use the same semilen_SEG array as the wings: thrust point i is entry i, while
    // pln_blown_flap_speed reads entries 8 to 19.
    BTN_float_range(66, cx + 10, 265, &a.semilen_SEG[i], 3, 1, 0.1f, 99.9f, lab,
                    "This is the radius of the propeller, which is the DISTANCE FROM THE PROPELLER HUB OUT TO THE PROPELLER TIPS");
    // the blade chords are entered in inches; the stored feet change only
    // when the field does
    float inches = a.Croot[i] * 12.0f;
    column_label(79, i, last, nullptr, lab);
    // A chord of 0.5 feet shows as 6.0 inches. Storing on each pass would multiply and divide
    // again and could drift by rounding, so the store waits for an edit.
    if (BTN_float_range(66, cx - 30, 215, &inches, 3, 1, 0.1f, 99.9f, lab,
                        "This is the root CHORD of each propeller blade, which is the distance from the leading edge to the "
                        "trailing edge of the blade. It is about 5 or 6 inches for light plane."))
        a.Croot[i] = inches / 12.0f;
    // Loaded again from the tip chord, so the root's value is not carried over.
    inches = a.Ctip[i] * 12.0f;
    column_label(80, i, last, nullptr, lab);
    if (BTN_float_range(66, cx + 10, 215, &inches, 3, 1, 0.1f, 99.9f, lab,
                        "This is the tip CHORD of each propeller blade, which is the distance from the leading edge to the "
                        "trailing edge of the blade. It is about 5 or 6 inches for light plane."))
        a.Ctip[i] = inches / 12.0f;
    column_label(81, i, last, nullptr, lab);
    BTN_float_range(66, cx - 30, 165, &a.minpitch[i], 3, 1, -90, 90, lab,
                    "This is the minimum pitch that the prop should be able to go to. Zero degrees is a typical 'flat' pitch.");
    column_label(82, i, last, nullptr, lab);
    BTN_float_range(66, cx + 10, 165, &a.maxpitch[i], 3, 1, 0, 90, lab,
                    "This is the maximum pitch that the prop should be able to go to.");
    column_label(83, i, last, nullptr, lab);
    BTN_float_range(66, cx - 10, 115, &a.des_rpm_prp[i], 5, 0, 100, 99999, lab,
                    "This is the PROP RPM that you want you prop to be optimized for.");
    column_label(84, i, last, nullptr, lab);
    BTN_float(66, cx - 40, 65, &a.des_kts_acf[i], 3, 0, 1, lab,
              "This is the cruise speed that you want your prop to optimized for.");
    // the least tip speed follows the cruise speed at once
    const float least = fltmin2(fltmax2(400.0f, 1.1f * a.des_kts_acf[i]), 9999.0f);
    column_label(85, i, last, nullptr, lab);
    // A cruise speed of 200 gives 220, so the floor of 400 holds; 500 gives 550. The cap of 9999
    // keeps the lower limit from passing the upper one.
    BTN_float_range(66, cx, 65, &a.des_kts_prp[i], 4, 0, least, 9999, lab,
                    "This is the maximum airspeed that you want to allow on the prop (tip speed). Frameforge will sweep the "
                    "prop for you to maintain at or below this tip speed. Enter a very large number for unswept props.");
}

// All engines share these values, so the screen is one table run inside five frames. No changed
// row is asked for, since no edit here has a follow-up step.
void screen_206()
{
    BTN_frame2(2, 26, 519, 286, 140, text_of(404));
    BTN_frame2(2, 26, 36, 286, 473, text_of(405));
    BTN_frame2(2, 322, 369, 420, 290, text_of(406));
    BTN_frame2(2, 322, 169, 420, 190, text_of(407));
    BTN_frame2(2, 322, 36, 420, 123, text_of(408));
    pln_run_table(k_206, sizeof k_206 / sizeof k_206[0], 206, nullptr);
}

void screen_207()
{
    acft_struct& a = pln[0];
    BTN_frame2(2, 26, 36, 972, 674, text_of(409));
    // There is a column for each thrust point, not for each engine. The limit keeps a stored count
    // that is too large from running i past ACF_ENGN_DIM; with a count of 0 no column is drawn.
    const int32_t columns = intlim(a.num_thrustpoints, 0, ACF_ENGN_DIM);
    for (int32_t i = 0; i < columns; ++i) engine_column(i, columns - 1);
    // Aircraft types 1 and 2 each get their own note at the same place, drawn after the columns;
    // type 0 gets none.
    if (a.ac_type == 1) OGL_string(0, 380, 665, text_of(297), 9999.0f, 103);
    if (a.ac_type == 2) OGL_string(0, 380, 665, text_of(298), 9999.0f, 103);
}

}  // namespace

// Windows other than 206 and 207 do nothing here; pln_part_screens calls it just for these two.
void pln_engine_screen(int32_t win)
{
    if (win == 206) screen_206();
    if (win == 207) screen_207();
}
