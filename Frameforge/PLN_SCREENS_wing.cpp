// Frameforge's wing screens: the plan form and the elements of one wing or
// stabiliser (210 to 216), the pylon templates (217, 218) and the airfoils
// and variable geometry of the propellers and wings (300, 301).
#include "PLN_SCREENS.h"
#include "PLN_SCREENS_parts.h"

#include <cstdio>
#include <cstring>

#include "KQ_BTN.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PARTS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"

namespace {

// Draws the forms that edit the wings, stabilisers, pylons and airfoils of aircraft 0, writing
// straight into pln[0]. pln_wing_screen routes by screen number: 210 to 218 go to part_screen,
// which turns the number into a part index, draws the plan form and then either the pylon switches
// or the element grid; 300 and 301 go to airfoil_screen, which draws a row for each part present.
// pln_airfoil_picker edits a name in a copy and stores it only when it fits, and other screens can
// call it too. Labels are looked up by number in mnw.text, and a number outside that table gives
// an empty label.
const char* text_of(int32_t n) { return n >= 0 && n < MNW_TEXT_DIM ? mnw.text[n] : ""; }

const char* const k_ail_help =
    "This indicates whether this part (element) of the wing is equipped with ailerons. Ailerons move differentially on "
    "either wing to control ROLL. 2 sets of ailerons are provided so you can have inboard and outboard ailerons with "
    "different deflections.";

// The plan form of part p with the form moved down by dy (pylon screens);
// pylon positions are shown relative to part 0, the first engine.
void plan_form(int32_t p, float dy, bool pylon)
{
    acft_struct& a = pln[0];
    BTN_float(66, 120, 520 + dy, &a.semilen_SEG[p], 5, 2, 0, text_of(101),
              "This is the LENGTH of EACH WING from the root to the tip, measured along a straight line going through the "
              "center of the wing, 25% of the way back from the leading edge.");
    BTN_float(66, 120, 470 + dy, &a.Croot[p], 5, 2, 0, text_of(102),
              "This is the distance from the leading edge of the wing to the trailing edge of the wing at the root (base) "
              "of the wing.");
    BTN_float(66, 120, 420 + dy, &a.Ctip[p], 5, 2, 0, text_of(103),
              "This is the distance from the leading edge of the wing to the trailing edge of the wing at the tip "
              "(outside edge) of the wing.");
    BTN_float_range(66, 310, 470 + dy, &a.sweep1[p], 5, 2, -90, 90, text_of(104),
                    "The sweep is the angle that the wings are swept BACK from sticking straight out the side of the "
                    "airplane. Wing sweep is used to allow high-speed travel (above Mach 0.7 or so), because the wing "
                    "does not have to attack the air head-on.");
    BTN_float_range(66, 310, 420 + dy, &a.dihed1[p], 5, 2, -180, 180, text_of(105),
                    "The dihedral is the angle that the wings are lifted UP from sticking straight out the side of the "
                    "airplane. Dihedral helos keep the aircraft wings-level in flight, but makes it difficult for you to "
                    "yaw the aircraft without the wings rolling in respsonse.");
    // the position, as a shown copy so the stored feet change only when a
    // field does
    const char* const where = "25% chord of the wing root";
    // The order Z, X, Y has to match base, the help choice and labels 106 to 108 below, since one
    // index k drives all four.
    float* const arm[3] = {&a.Zarm[p], &a.Xarm[p], &a.Yarm[p]};
    // Ordinary wings get a base of zero, so their fields show the stored arms. On a pylon screen
    // an engine at Zarm 10 and a pylon at 12 show 2, and typing 3 stores 13.
    const float base[3] = {pylon ? a.Zarm[0] : 0.0f, pylon ? a.Xarm[0] : 0.0f, pylon ? a.Yarm[0] : 0.0f};
    for (int k = 0; k < 3; ++k) {
        // The field edits this local copy. Writing it back on every frame would pass the stored
        // arm through a subtraction and an addition, whose float rounding could shift it slowly
        // without any edit.
        float shown = *arm[k] - base[k];
        const char* help = k == 0 ? z_name(where) : k == 1 ? x_name(where) : y_name(where);
        if (BTN_float(66, 500, 520 - 50.0f * float(k) + dy, &shown, 5, 2, 1, text_of(106 + k), help))
            *arm[k] = shown + base[k];
    }
}

// Draws one column per element, with the incidence on top and the switches below. The parameter
// least is the smallest element count the user may enter, and it differs by kind of part.
void element_grid(int32_t p, int32_t least)
{
    acft_struct& a = pln[0];
    BTN_int_range(66, 110, 339, &a.els[p], 2, float(least), 10, text_of(109),
                  "This is the number of pieces that the wing is broken down into mathematically, with Avimber finding "
                  "the force on each piece many times per second. The Pieces are evenly spaced along the wing, working "
                  "from the root out to the tip of the wing.");
    struct row {
        // Points at the rows of a part-by-element table, so flags[p][j] reaches the switch of
        // element j of part p in whichever table the row names, and one loop can serve them all.
        int32_t (*flags)[10];
        float y;
        int32_t label;
        const char* help;
    };
    // Each row ties a flag table to its height and label. A new row needs a free height (they step
    // down by 20) and an entry in mnw.text; it needs no other code unless it excludes another
    // control.
    const row rows[] = {
        {a.flap, 252, 111, "This indicates whether this part (element) of the wing is equipped with flaps, which increase the amount of lift (and, incidentally, drag) that the wing produces when the flaps are deployed (which is accomplished with a large white handle in the cockpit)."},
        {a.slat, 232, 112, "This indicates whether this part (element) of the wing is equipped with slats, which allow the wing to get to a higher angle of attack before it stalls."},
        {a.ail1, 212, 113, k_ail_help},
        {a.ail2, 192, 114, k_ail_help},
        {a.splr, 172, 115, "This indicates whether this part (element) of the wing is equipped with spoilers. Spoilers deflect on one side of the plane at a time only (left or right) to spoil lift on that wing and cause it to drop, allowing roll control. Ailerons are linked (possibly via a fly-by-wire system) to the control stick."},
        {a.sbrk, 152, 116, "This indicates whether this part (element) of the wing is equipped with speedbrakes, which can be deployed by a small white handle in the cockpit to reduce lift and increase drag, thus speeding descent."},
        {a.elev, 132, 117, "The elevators are mounted on the canard or horizontal stabilizer, and deflect up or down to increase or decrease lift, thus causing the plane to pitch up or down. Elevators are linked (possibly via a fly-by-wire system) to the control stick."},
        {a.rudd, 112, 118, "This indicates whether this part (element) of the vertical stabilizer is equipped with rudder pedals. Rudders are used to yaw the aircraft in flight. The rudders are linked (possibly via a fly-by-wire system) to the rudder pedals."},
        {a.drud, 92, 119, "This indicates whether this part (element) of the wing is equipped with drag rudders, which split open on the wingtips to create drag. These are used on flying-wings to control yaw. Drag-rudders are linked (possibly via a fly-by-wire system) to the rudder pedals."},
        {a.inc_ail, 72, 335, "This indicates whether this part (element) of the wing changes incidence with aileron input."},
        {a.inc_vec, 52, 336, "This indicates whether this part (element) of the wing changes incidence with the thrust vector."},
    };
    // The count is clamped again here because a stored value need not have passed through the
    // field above; more than 10 would index past the ten elements each part has.
    const int32_t els = intlim(a.els[p], 0, 10);
    for (int32_t j = 0; j < els; ++j) {
        const float x = 110.0f + 50.0f * float(j);
        // Only the first column carries the label, which then stands for the whole row.
        BTN_float(66, x, 290, &a.anginc[p][j], 3, 1, 1, j == 0 ? text_of(110) : "",
                  "The angle of incidence is how much each part of the wing is aimed UP in the front... this is used to "
                  "gain extra lift from the wing in cruise, and cause only certain points of the wing to stall (done by "
                  "increasing the incidence of only that part of the wing.");
        for (const row& r : rows) {
            // The exclusion below runs only when a button reports a change, so merely drawing the
            // grid never alters flags that were already stored.
            if (!BTN_boolean(x + 16, r.y, &r.flags[p][j], j == 0 ? text_of(r.label) : "", r.help)) continue;
            // a flap and ailerons exclude each other on one element
            if (r.flags == a.flap) a.ail1[p][j] = a.ail2[p][j] = 0;
            // Rows are recognised by the address of their table. Either aileron set clears the
            // flap, but the two sets do not clear each other, so one element may carry both.
            if (r.flags == a.ail1 || r.flags == a.ail2) a.flap[p][j] = 0;
        }
    }
}

// Needs win in 210 to 218, which the caller checks, because the number indexes a nine-entry table
// directly.
void part_screen(int32_t win)
{
    acft_struct& a = pln[0];
    // Part index by screen: 210 edits part 9, 213 part 15, 216 part 19, and the two pylon screens
    // 217 and 218 edit parts 20 and 28.
    static const int32_t k_part[9] = {9, 11, 13, 15, 17, 18, 19, 20, 28};
    const int32_t p = k_part[win - 210];
    const bool pylon = win >= 217;
    // Pylon screens have a short lower frame, so the plan form drops to meet it: its frame starts
    // at 393 - 297 = 96, ten above the lower frame's top at 36 + 50 = 86. Wing screens keep the
    // same gap, 393 against 36 + 347 = 383.
    const float dy = pylon ? -297.0f : 0.0f;
    BTN_frame2(2, 26, 393 + dy, 580, 171, text_of(410));
    BTN_frame2(2, 26, 36, 580, pylon ? 50.0f : 347.0f, text_of(411));
    plan_form(p, dy, pylon);
    if (pylon) {
        // Clamped so that a stored count beyond the engine limit cannot run the loop past the
        // pylon parts.
        const int32_t points = intlim(a.num_thrustpoints, 0, ACF_ENGN_DIM);
        // Pylons occupy consecutive parts, one per thrust point, starting at the template part p.
        // With three thrust points, screen 217 switches parts 20, 21 and 22.
        for (int32_t k = 0; k < points; ++k)
            BTN_boolean(170.0f + 20.0f * float(k), 50, &a.part_eq[p + k], k == 0 ? text_of(385) : "",
                        "This indicates whether this engine has a pylon or not");
        return;
    }
    // The plan form above is drawn either way, so dimensions can still be entered when this check
    // hides the element grid.
    if (!have_this_part(0, p, 4)) return;
    // Screens 210 to 213 require at least 4 elements, 214 to 216 at least 2.
    element_grid(p, win <= 213 ? 4 : 2);
}

}  // namespace

void pln_airfoil_picker(float x, float y, char* field, const char* help)
{
    // The browser works on this path-sized buffer and not on the much shorter record field, so a
    // long choice can be measured and refused before it touches the record.
    char name[MNW_PATH_LEN], path[MNW_PATH_LEN] = "";
    // The precision limits how much is read, so a field that fills all its bytes without a
    // terminator is still copied correctly.
    std::snprintf(name, sizeof name, "%.*s", ACF_NAME_LEN - 1, field);
    if (!BTN_select_file(x, y, name, path, 1, help)) return;
    // A name of 39 characters passes and one of 40 is refused, because the last byte of the field
    // is kept for the terminator.
    if (strnlen(name, sizeof name) >= size_t(ACF_NAME_LEN)) {
        MACIBM_alert(mnw.top_win, "That airfoil file name is too long for the aircraft file.", name,
                     "Airfoil names keep to 39 characters.", "", 15);
        return;
    }
    const size_t len = strnlen(name, sizeof name);
    std::memcpy(field, name, len);
    // Clears the rest of the field, which both terminates the name (len is at most 39, so at least
    // one zero follows) and removes the tail of a longer earlier name.
    std::memset(field + len, 0, size_t(ACF_NAME_LEN) - len);
}

namespace {

// Draws the four pickers of part p: root on the left, tip on the right, with the second Reynolds
// number's foils on the lower line.
void airfoil_row(int32_t p, float y, int32_t title)
{
    acft_struct& a = pln[0];
    BTN_frame2(2, 26, y - 12, 933, 63, text_of(title));
    pln_airfoil_picker(66, y + 25, a.Rafl0[p],
                   "This is the airfoil section that the plane will use at this wing's ROOT. The default airfoil assigned "
                   "by Frameforge is usually adequate for most purposes if you are not sure about which airfoil to select. "
                   "The airfoil you select will decide the cross-section shape of the wing and resulting flight performance.");
    pln_airfoil_picker(66, y, a.Rafl1[p],
                   "This is the airfoil section that the plane will use at this wing's ROOT at a second Reynolds number. If "
                   "you enter a different airfoil file for the second Reynolds number (optional) then Avimber will linearly "
                   "interpolate airfoil results between the two foils depending on the element Reynolds number in flight.");
    pln_airfoil_picker(405, y + 25, a.Tafl0[p],
                   "This is the airfoil section that the plane will use at this wing's TIP. If it is different than the foil "
                   "you have selected for the ROOT, then Avimber will linearly interpolate airfoil results across the wing "
                   "from root to tip. If you want more foil control than this, then you can join multiple wings together to "
                   "form one big wing.");
    pln_airfoil_picker(405, y, a.Tafl1[p],
                   "This is the airfoil section that the plane will use at this wing's TIP at a second Reynolds number. If "
                   "you enter a different airfoil file for the second Reynolds number (optional) then Avimber will linearly "
                   "interpolate airfoil results between the two foils depending on the element Reynolds number in flight.");
}

// Sweep and dihedral variation are mutually exclusive: a change to either switch clears the other.
// Both switches run before the range fields, so the field shown already follows the new choice in
// the same frame.
void variable_geometry(int32_t p, float y)
{
    acft_struct& a = pln[0];
    if (BTN_boolean(785, y + 25, &a.varsweepEQ[p], text_of(212),
                    "Indicate here if this wing is variable sweep. If so, enter the sweep of the wings when fully swept "
                    "here. Enter the sweep of the wings when UNswept in the primary wing screens."))
        a.vardihedEQ[p] = 0;
    if (BTN_boolean(785, y, &a.vardihedEQ[p], text_of(213),
                    "Indicate here if this wing is variable dihedral. If so, enter the dihedral of the wings when fully "
                    "activated here. Enter the dihedral of the wings when UNactivated in the primary wing screens."))
        a.varsweepEQ[p] = 0;
    if (a.varsweepEQ[p])
        BTN_float_range(66, 885, y + 14, &a.sweep2[p], 3, 1, -90, 90, text_of(214),
                        "This is the maximum sweep that the wing can go to... Enter the minimum value in the standard wing "
                        "window if the wing has variable-sweep wings. Variable-sweep wings allow wings-out flying for "
                        "low-speed performance, and wings-swept flying for flight above Mach 0.7 or so.");
    // Takes almost the same place as the sweep field above, which relies on the two switches not
    // being on together.
    if (a.vardihedEQ[p])
        BTN_float_range(66, 875, y + 14, &a.dihed2[p], 4, 1, -180, 180, text_of(215),
                        "This is the maximum dihedral that the wing can go to... Enter the minimum value in the standard "
                        "wing window if the wing has variable-dihedral wings.");
}

void airfoil_screen(int32_t win)
{
    const acft_struct& a = pln[0];
    static const int32_t k_wing[7] = {9, 11, 13, 15, 17, 18, 19};
    for (int32_t k = 0; k < 8; ++k) {
        // The height follows k and not the number of rows drawn, so an absent part leaves a gap
        // and the others stay where they are. Rows are 73 apart and frames 63 high, leaving 10
        // between them.
        const float y = mnw.win_dy - 106.0f - 73.0f * float(k);
        if (win == 300) {
            if (!have_this_part(0, k, 4)) continue;
            // The first row takes the base title and the later rows the next one: with ac_type 1,
            // row 0 shows text 434 and the others 435.
            const int32_t first = a.ac_type == 1 ? 434 : a.ac_type == 2 ? 436 : 432;
            airfoil_row(k, y, k == 0 ? first : first + 1);
            continue;
        }
        // The test on k must come first: this screen has seven wings while the loop runs to eight
        // for screen 300, and k_wing[7] would be read past its end.
        if (k >= 7 || !have_this_part(0, k_wing[k], 4)) continue;
        airfoil_row(k_wing[k], y, 438 + k);
        variable_geometry(k_wing[k], y);
    }
}

}  // namespace

void pln_wing_screen(int32_t win)
{
    if (win >= 210 && win <= 218) part_screen(win);
    if (win == 300 || win == 301) airfoil_screen(win);
}
