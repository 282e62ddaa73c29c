// Frameforge's control surface screen (232): chord ratios and throws of the
// controls, the stabiliser types and trim, and the flaps with their detents
// and the blown-flap speed computed from the aircraft.
#include "PLN_SCREENS.h"
#include "PLN_SCREENS_parts.h"

#include <cmath>
#include <cstddef>

#include "KQ_BTN.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PARTS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"

namespace {

const char* text_of(int32_t n) { return n >= 0 && n < MNW_TEXT_DIM ? mnw.text[n] : ""; }

constexpr size_t F(size_t off) { return off; }
// Rows name their field by its offset in acft_struct, not by an address, so the table can be
// constexpr and holds no pointer into an aircraft.
#define OFF(name) F(offsetof(acft_struct, name))
// A chord ratio row: these share x = 120 and the range 0 to 0.5, so a control surface takes at
// most half the chord.
#define CRAT(name, y, lab, help) {232, OFF(name), PLN_NUM_RANGE, 3, 2, 0, 0, 0.5f, 120, y, lab, 0, 0, help, nullptr}
#define DEF(name, x, y, lab, help) {232, OFF(name), PLN_NUM, 3, 1, 0, 0, 0, x, y, lab, 0, 0, help, nullptr}
#define N(name, d, c, s, x, y, lab, help) {232, OFF(name), PLN_NUM, d, c, s, 0, 0, x, y, lab, 0, 0, help, nullptr}
#define LST(name, x, y, lab, list, help) {232, OFF(name), PLN_LIST, 0, 0, 0, 0, 0, x, y, lab, 0, list, help, nullptr}

#define AIL_CRAT "Ailerons are mounted on the wingtips and move in opposite directions to ROLL the airplane. The chord ratio is the fraction of the wing, from leading edge to trailing edge, that the control surface takes up. Controls typically have a chord ratio of about 0.2 to 0.3. 2 sets of ailerons are provided so you can have inboard and outboard ailerons with different deflections."
#define AIL_UP "Ailerons are mounted on the wingtips and move in opposite directions to ROLL the airplane. They might move up 30 degrees typically."
#define AIL_DN "Ailerons are mounted on the wingtips and move in opposite directions to ROLL the airplane. They might move down 20 degrees typically."
#define TRIM "This is how many degrees the entire stabilizer can move up or down for trim control. Most airplanes can NOT move the entire stabilizer for trim control, and they should have ZERO here. Airliners are the exception, which must move their entire stabilizer to trim the aircraft."

// pln_control_screen compares the changed row with this index to know that the flap type was
// picked. Inserting a row above it shifts the count, and the static_assert below then stops the
// build.
constexpr size_t k_flap_type = 20;  // the flap type's row below

// The rows are placed to fall within the frames that pln_control_screen draws.
// blown_flap_add_speed is listed like an input, but its value is computed anew after each run of
// the table, so what is typed there does not last.
constexpr pln_field k_232[] = {
    CRAT(ail1_crat, 615, 126, AIL_CRAT),
    CRAT(ail2_crat, 565, 127, AIL_CRAT),
    CRAT(elev_crat, 515, 128, "Elevators are mounted on the horizontal stabilizer (tail) of the airplane and move to PITCH the airplane. The chord ratio is the fraction of the wing, from leading edge to trailing edge, that the control surface takes up. Controls typically have a chord ratio of about 0.2 to 0.3."),
    CRAT(rudd_crat, 465, 129, "Rudders are mounted on the vertical stabilizer (tail) of the airplane and move to YAW the airplane. The chord ratio is the fraction of the wing, from leading edge to trailing edge, that the control surface takes up. Controls typically have a chord ratio of about 0.2 to 0.3."),
    CRAT(splr_crat, 415, 130, "Spoilers are mounted on the wingtips and move one at a time to ROLL the airplane. The chord ratio is the fraction of the wing, from leading edge to trailing edge, that the control surface takes up. Controls typically have a chord ratio of about 0.2 to 0.3."),
    CRAT(drud_crat, 365, 131, "Drag rudders are mounted on the wingtips of flying wings and open up to create drag to YAW the airplane. The chord ratio is the fraction of the wing, from leading edge to trailing edge, that the control surface takes up. Controls typically have a chord ratio of about 0.2 to 0.3."),
    CRAT(sbrk_crat, 315, 132, "Speedbrakes are mounted anywhere on the wing and open up to increase drag and decrease lift to slow the airplane. The chord ratio is the fraction of the wing, from leading edge to trailing edge, that the control surface takes up. Controls typically have a chord ratio of about 0.2 to 0.3."),
    DEF(ail1_up, 170, 615, -1, AIL_UP),
    DEF(ail2_up, 170, 565, -1, AIL_UP),
    DEF(elev_up, 170, 515, -1, "Elevators are mounted on the horizontal stabilizer (tail) of the airplane and move to PITCH the airplane. They might move up 30 degrees typically."),
    DEF(rudd_lr, 170, 465, 133, "Rudders are mounted on the vertical stabilizer (tail) of the airplane and move to YAW the airplane. They might move 30 degrees typically."),
    DEF(splr_up, 170, 415, 134, "Spoilers are mounted on the wingtips and move one at a time to ROLL the airplane. They might move 30 degrees typically."),
    DEF(drud_ud, 170, 365, 135, "Drag rudders are mounted on the wingtips of flying wings and open up to create drag to YAW the airplane. They might open 45 degrees typically."),
    DEF(sbrk_up, 170, 315, 136, "Speedbrakes are mounted anywhere on the wing and open up to increase drag and decrease lift to slow the airplane.  They might open 30 degrees in flight typically."),
    DEF(ail1_dn, 215, 615, 137, AIL_DN),
    DEF(ail2_dn, 215, 565, 138, AIL_DN),
    DEF(elev_dn, 215, 515, 139, "Elevators are mounted on the horizontal stabilizer (tail) of the airplane and move to PITCH the airplane. They might move down 20 degrees typically."),
    N(hstb_trim_up, 2, 0, 0, 130, 265, 140, TRIM),
    N(hstb_trim_dn, 2, 0, 0, 170, 265, 141, TRIM),
    LST(hstabtype, 200, 165, 146, 142, "This is the stab type. Stabilizers are fixed or move with trim only. An elevator on the back moves for pitch control. With stabilators, the entire flying surface moves for pitch control."),
    LST(flap_type, 450, 615, 149, 145, "This will control how much lift, drag, and moment the flaps produce in Avimber."),
    LST(vstabtype, 200, 115, 147, 143, "This is the stab type. Stabilizers are fixed. A rudder on the back moves for yaw control. With ruddervators, the entire flying surface moves for yaw control. The SR-71 does this."),
    LST(con_smooth, 200, 65, 148, 144, "This will impact how effective the control surfaces are in Avimber."),
    {232, OFF(flap_crat), PLN_NUM_RANGE, 3, 2, 0, 0, 0.5f, 610, 615, 156, 0, 0, "This is the fraction of the total wing CHORD (from leading-edge to trailing-edge) taken up by the flap.", nullptr},
    N(flap_cl, 4, 3, 0, 600, 565, 157, "This is the flap's increment of coefficient of lift at max flap deflection. Lift will build on a non-linear curve across the flap deflection envelope."),
    N(flap_cd, 4, 3, 0, 600, 515, 158, "This is the flap's increment of coefficient of PARASITE drag at max flap deflection. Induced drag is added seperately. Drag will build on a non-linear curve across the flap deflection envelope."),
    N(flap_cm, 4, 3, 1, 600, 465, 159, "This is the flap's increment of coefficient of moment at max flap deflection. Moment will build on a non-linear curve across the flap deflection envelope."),
    N(flap_deftime, 3, 1, 0, 505, 415, 160, "This is the time required (in seconds) to go from retracted to full flaps."),
    {232, OFF(flap_detents), PLN_INT_RANGE, 1, 0, 0, 1, 6, 410, 415, 165, 0, 0, "This is the number of detents (stop-points) in the flap deflection cycle.", nullptr},
    N(blown_flap_min_engag, 3, 2, 0, 490, 265, 161, "This is the minimum flap deflection (in ratio to full) at which engine air will be blown over the part of the wing that has flaps. Blowing will be DIS-engaged at smaller flap deflections, and progressively ENGAGE at higher flap deflections until full engagement at full flaps."),
    {232, OFF(blown_flap_throt_red), PLN_NUM_RANGE, 3, 2, 0, 0, 1, 400, 215, 162, 0, 0, "This is the part reduction in the effective engine throttle when the flaps are lowered, caused by bleeding air off the engine to blow over the flaps.", nullptr},
    N(blown_flap_add_speed, 3, 0, 0, 580, 215, 163, "This is the speed added to the entire part of the wing that has flaps or other controls when the flaps are deployed and the engine is at full throttle. This speed ramps up directly with throttle, and phases in with flap deflection. This number is ZERO unless you have blown flaps, which blow engine bleed-air over the flaps. Remember that propwash is already simulated by Avimber, and need not be added here!"),
    {232, OFF(blow_all_controls), PLN_CHECK, 0, 0, 0, 0, 0, 500, 165, 328, 0, 0, "Once you get too slow, the flight controls are not effective enough to fly... so duct air over them too!", nullptr},
    N(slat_inc, 2, 0, 0, 510, 65, 164, "Slats allow the wing to go to a higher angle of attack without stalling (running out of lift). Slats may allow the wing to gain an additional 8 degrees of angle of attack without stalling."),
};
// Rows counted from 0: seven chord ratios, ten throws, two trims and hstabtype come first, which
// puts flap_type at 20.
static_assert(k_232[k_flap_type].off == offsetof(acft_struct, flap_type));

#undef LST
#undef N
#undef DEF
#undef CRAT
#undef OFF

// The lift, drag and moment a flap type starts with.
void flap_presets(acft_struct& a)
{
    // Rows by flap type, columns lift, drag and moment, so type 1 starts at 1.23, 0.08 and -0.38.
    // These overwrite values set by hand, so the call belongs after a change of type and nowhere
    // else.
    static const float k_coef[6][3] = {
        {0.83f, 0.14f, -0.25f}, {1.23f, 0.08f, -0.38f}, {1.45f, 0.06f, -0.42f},
        {1.60f, 0.10f, -0.46f}, {1.90f, 0.14f, -0.50f}, {1.00f, 0.14f, -0.29f},
    };
    // A type outside the six rows keeps its present coefficients rather than indexing past the
    // table.
    if (a.flap_type < 0 || a.flap_type > 5) return;
    a.flap_cl = k_coef[a.flap_type][0];
    a.flap_cd = k_coef[a.flap_type][1];
    a.flap_cm = k_coef[a.flap_type][2];
}

}  // namespace

// Returns the speed in knots that the bled part of the engines' thrust gives to the air over the
// blown span. The span is summed in metres and the thrust taken in newtons; the root of thrust /
// (1.225 * area) is then a speed in metres per second. It depends on wing elements, engines and
// flap settings, so the control screen computes it again on each pass.
float pln_blown_flap_speed()
{
    const acft_struct& a = pln[0];
    // the span of the elements the bled air blows over, in metres
    float span = 0.0f;
    for (int p = 8; p <= 19; ++p) {
        if (!have_this_part(0, p, 4)) continue;
        // The count bounds the loop and divides the part's length: the limit of 10 bounds the
        // element index, and a count of 0 is passed over before it could divide.
        const int els = intlim(a.els[p], 0, 10);
        if (els <= 0) continue;
        for (int j = 0; j < els; ++j) {
            // Flapped elements count in any case; aileron, elevator and rudder elements count only
            // with blow_all_controls. An element with several of them is added once.
            const bool blown = a.flap[p][j] || (a.blow_all_controls &&
                                                (a.ail1[p][j] || a.ail2[p][j] || a.elev[p][j] || a.rudd[p][j]));
            // Each element is taken as an equal share of the part: 12 feet in 4 elements gives 3
            // feet, or 0.91 m, per blown element.
            if (blown) span += a.semilen_SEG[p] / float(els) * con.fttomtrs;
        }
    }
    // The area grows with the square of the span: 10 m gives 5 square metres.
    const float area = 0.05f * span * span;
    // 10000 lb from each of two engines with a reduction of 0.05 leaves 4448 N for blowing.
    const float thrust = a.tmax * con.lbstontn * float(a.num_engines) * a.blown_flap_throt_red;
    // nothing blown, or no bled thrust: no added speed
    if (!(area > 0.0f) || !(thrust > 0.0f)) return 0.0f;
    // Those 4448 N over 5 square metres give about 27 m/s, or 52 knots.
    const float speed = std::sqrt(thrust / (1.225f * area)) * con.msctokts;
    // An overflow to infinity becomes 0, so that it is not stored in the aircraft.
    return std::isfinite(speed) ? speed : 0.0f;
}

// The order matters: frames first, as the fields are drawn over them; then the table, which may
// change the flap type and the detent count; then the presets and detent fields that depend on
// these; and last the blown-flap speed, which takes in the edits of this pass.
void pln_control_screen()
{
    acft_struct& a = pln[0];
    BTN_frame2(2, 26, 219, 280, 440, text_of(418));
    BTN_frame2(2, 26, 36, 280, 173, text_of(419));
    BTN_frame2(2, 316, 319, 340, 340, text_of(420));
    BTN_frame2(2, 316, 119, 340, 190, text_of(421));
    BTN_frame2(2, 316, 36, 340, 73, text_of(422));
    BTN_frame2(5, 328, 450, 203, 137, "");
    const pln_field* changed = nullptr;
    pln_run_table(k_232, sizeof k_232 / sizeof k_232[0], 232, &changed);
    // The address tells which row was edited. Running the presets on each pass would undo any
    // coefficient set by hand.
    if (changed == &k_232[k_flap_type]) flap_presets(a);
    // Texts 150 to 155 go with flap types 0 to 5; other types show none, since text 156 already
    // belongs to another label.
    if (a.flap_type >= 0 && a.flap_type <= 5) OGL_string(66, 342, 565, text_of(150 + a.flap_type), 180.0f, 104);
    // the detents rise: each at least a degree above the one before
    const int32_t detents = intlim(a.flap_detents, 0, 6);
    for (int32_t k = 0; k <= detents; ++k) {
        // After a detent at 10 the next starts at 11. The cap keeps the lower limit from passing
        // the upper one: after 89.5 it is 90, not 90.5. The first detent may go down to -30.
        const float lo = k == 0 ? -30.0f : fltmin2(a.flap_dn[k - 1] + 1.0f, 90.0f);
        BTN_float_range(66, 340.0f + 45.0f * float(k), 365, &a.flap_dn[k], 3, 1, lo, 90, "",
                        "This is the flap deflection in degrees at this flap detente.");
    }
    a.blown_flap_add_speed = pln_blown_flap_speed();
}
