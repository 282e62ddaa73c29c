// Frameforge's landing gear and gear door screens (234, 235), the weight and
// balance screen (237) and the special control, rotor and stability screens
// (303, 304, 306): forms on pln[0] with the rules that go beyond one widget.
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <utility>

#include "KQ_BTN.h"
#include "KQ_FILE_acf.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"
#include "PLN_SCREENS.h"
#include "PLN_SCREENS_more.h"

namespace frameforge {
// Both hold -9 while no corner is held. A press in door_sketch stores the door (0 to 9) and its
// corner (0 to 3), and screen_235 puts both back to -9 when the mouse is lifted. They must outlive
// a single call because a drag spans many passes over the screen.
int32_t door_b_sel = -9, door_c_sel = -9;
}

// ================================================================ shared helpers

int32_t pln_run_at(const pln_field& proto, size_t add, int32_t label, int32_t column)
{
    // The work is done on a copy because proto is usually a row of a constant table that serves
    // several columns. Changing it in place would pile up the offsets from one column to the next.
    pln_field f = proto;
    // Screen 0 agrees with the 0 handed to pln_run_table below, so a row can be run here whatever
    // screen number its prototype carries.
    f.screen = 0;
    // The step is in bytes, not elements: the caller multiplies by the element size. For the
    // fourth column of a float array that is 3 * 4 = 12.
    f.off += add;
    f.label = label;
    f.column = column;
    return pln_run_table(&f, 1, 0, nullptr);
}

// Tells a column of a repeated row which part of the label it carries: 1 for the first column (the
// name), 2 for the last (the units), 0 when one column is both, and -1 for a column between them.
// With first 0 and last 2, columns 0, 1 and 2 give 1, -1 and 2; with last 0, column 0 gives 0.
// Callers have to test for -1 before using the result as a column.
int32_t pln_column_mode(int32_t c, int32_t first, int32_t last)
{
    // Both tests are taken before any return because the case where they coincide must be answered
    // first. Otherwise a lone column would give 1 and lose its units.
    const bool name = c == first, units = c == last;
    if (name && units) return 0;
    if (name) return 1;
    if (units) return 2;
    return -1;
}

namespace {

// Hands the offset through unchanged and exists for its template argument: FO and IO put the type
// comparison there, so a table row naming a field of the wrong type stops the build. At run time
// the fields are reached through casts from byte offsets, where such a mix-up would go unnoticed.
template <bool ok>
constexpr size_t checked(size_t off)
{
    // The condition depends on the template parameter, so the assertion is judged per use of
    // checked and fails just for the row that is wrong.
    static_assert(ok, "field type");
    return off;
}
// The byte offset of a float (or int32_t) anywhere in the record, array
// elements included.
#define FO(expr) \
    checked<std::is_same_v<std::remove_cvref_t<decltype(std::declval<acft_struct&>().expr)>, float>>(offsetof(acft_struct, expr))
// The int32_t twin of FO, used for check boxes and lists. Taking decltype of an array element such
// as part_eq[47] gives a reference type, so remove_cvref_t has to strip it before the comparison;
// without that, array elements would be refused even when their type is right.
#define IO(expr) \
    checked<std::is_same_v<std::remove_cvref_t<decltype(std::declval<acft_struct&>().expr)>, int32_t>>(offsetof(acft_struct, expr))

// Looks up an interface text by number and falls back to an empty string outside 0 to MNW_TEXT_DIM
// - 1. That makes a label of -1, used in these tables for a field without its own label, harmless
// to look up.
const char* text_of(int32_t n) { return n >= 0 && n < MNW_TEXT_DIM ? mnw.text[n] : ""; }

// A number field whose label is written here, not an interface text.
int32_t literal(float x, float y, float* v, int32_t dig, int32_t dec, int32_t sign, const char* label, const char* help)
{
    return BTN_float(66, x, y, v, dig, dec, sign, label, help);
}

// ================================================================ screen 234

// The fields of one gear leg, at column x = 0 (the column adds its x, the
// leg its part index); labels come from the row's text.
struct leg_row {
    // A prototype, not a finished field: its x is relative to the column and its offset points at
    // the element for the first leg. screen_234 copies it and adds the column's share of both.
    pln_field f;
    bool per_part;  // indexed by the part (57 entries); else by the column (5)
};

// Values are given by position, so they must stay in the order of pln_field's members. The macro
// fixes screen 0, no limits and no visibility test, and marks the row as indexed by part. The
// gear_cyc_time row is spelled out in full because its flag is false.
#define LEG(kind, expr, d, c, s, x, y, lab, list, help) \
    {{0, expr, kind, d, c, s, 0, 0, x, y, lab, 0, list, help, nullptr}, true}

// In rows of the PLN_LOC kinds the help slot holds a short name for the place, not a full sentence
// as in the number rows. Keep new location rows in that form.
const char* const k_strut = "attach point of the strut to the fuselage";
// Rows run down the screen in steps of 50 or so, and the base elements differ: the fairing flag
// starts at part_eq[47], the leg data at element 52 and the cycle time at element 0. Column 2
// therefore edits part_eq[49], Zarm[54] and gear_cyc_time[2].
const leg_row k_leg_rows[] = {
    LEG(PLN_CHECK, IO(part_eq[47]), 0, 0, 0, 24, 600, 168, 0,
        "This indicates whether a streamlined wheel fairing is over the gear, which will signifigantly reduce the drag "
        "of the landing gear. This will have some impact on the pitch-down moment from having drag below the "
        "centerline, a well as the overall drag on the craft."),
    LEG(PLN_LOC_Z, FO(Zarm[52]), 5, 2, 1, 0, 565, 169, 0, k_strut),
    LEG(PLN_LOC_X, FO(Xarm[52]), 5, 2, 1, 0, 515, 170, 0, k_strut),
    LEG(PLN_LOC_Y, FO(Yarm[52]), 5, 2, 1, 0, 465, 171, 0, k_strut),
    LEG(PLN_NUM, FO(gear_lonE[52]), 3, 0, 1, 20, 415, 172, 0,
        "This is the angle in degrees FORWARD from vertical of the gear when extended."),
    LEG(PLN_NUM, FO(gear_latE[52]), 3, 0, 1, 20, 365, 173, 0,
        "This is the angle in degrees RIGHT from vertical of the gear when extended."),
    LEG(PLN_NUM, FO(gear_lonR[52]), 3, 0, 1, 20, 315, 174, 0,
        "This is the angle in degrees FORWARD from vertical of the gear when retracted."),
    LEG(PLN_NUM, FO(gear_latR[52]), 3, 0, 1, 20, 265, 175, 0,
        "This is the angle in degrees RIGHT from vertical of the gear when retracted."),
    LEG(PLN_NUM, FO(gear_leglen[52]), 4, 2, 0, 10, 215, 176, 0, "This is the length of the gear leg when extended."),
    LEG(PLN_NUM, FO(gear_tirrad[52]), 4, 2, 0, 10, 165, 177, 0, "This is the radius (not diameter) of the tire in feet."),
    LEG(PLN_NUM, FO(gear_axiR[52]), 3, 0, 1, 20, 115, 178, 0,
        "This is the amount the gear rotates about it's own axis during retraction to fit inside the aircraft."),
    {{0, FO(gear_cyc_time[0]), PLN_NUM, 2, 0, 1, 0, 0, 20, 65, 179, 0, 0,
      "This is the time it takes to raise or lower the gear, if retractible.", nullptr},
     false},
};
#undef LEG

// Kept apart from k_leg_rows because it is run for all five columns, even those without a gear. It
// is the way to give an empty column a type, after which the other rows appear. Its base is
// gear_type[52], matching the leg data.
const pln_field k_gear_type = {0, IO(gear_type[52]), PLN_LIST, 0, 0, 0, 0, 0, 24, 635, 167, 0, 166,
                               "This is the type of landing gear used on this particular strut. It will affect the "
                               "frontal area of the gear, which will determine drag when the gear is down!",
                               nullptr};

// Plain number field: both limits are 0, and there is no list and no visibility test. The screen
// number comes first because the same macro serves tables of several screens, and screen 0 for the
// doors.
#define NUMF(scr, expr, d, c, s, x, y, lab, help) {scr, expr, PLN_NUM, d, c, s, 0, 0, x, y, lab, 0, 0, help, nullptr}
// Number field with limits lo and hi. The sign slot is fixed at 0 and the visibility slot at
// nullptr, so a row that needs both limits and a visibility test has to be written out, as the
// tank ratios are.
#define RNG(scr, expr, d, c, lo, hi, x, y, lab, help) {scr, expr, PLN_NUM_RANGE, d, c, 0, lo, hi, x, y, lab, 0, 0, help, nullptr}
// Check box on an int32_t flag, so its offset must come from IO. The digit, sign and limit slots
// mean nothing here and stay 0.
#define CHKF(scr, expr, x, y, lab, help) {scr, expr, PLN_CHECK, 0, 0, 0, 0, 0, x, y, lab, 0, 0, help, nullptr}
// Position field. The sign slot is fixed at 1, S is the name of the place rather than a help
// sentence, and when is a function deciding whether the row is shown, with nullptr for a row that
// has no such condition.
#define LOCF(scr, kind, expr, d, c, x, y, lab, S, when) {scr, expr, kind, d, c, 1, 0, 0, x, y, lab, 0, 0, S, when}

// Settings that exist once for the aircraft, so these rows have absolute positions and run a
// single time, after the leg columns. The lower limit of 1 on gear_door_size agrees with
// screen_235, which raises a smaller value to 1 before dividing by it.
const pln_field k_gear_wide[] = {
    CHKF(234, IO(gear_retract), 600, 615, 180,
         "Use this to indicate if the gear can retract to lower drag. Be sure to put a gear handle in the cockpit so "
         "that you can actually use this feature!"),
    RNG(234, FO(gear_door_size), 3, 1, 1.0f, 99.9f, 690, 615, 181,
        "This is the maximum landing gear door size, for use in the next screen."),
    NUMF(234, FO(nw_steerdeg1), 3, 1, 0, 620, 515, 182,
         "This is the maximum amount that the nosewheel or tailwheel of the aircraft can steer from full rudder "
         "deflection BELOW the transition speed. ENTER ZERO FOR FREE-CASTORING NOSE OR TAILWHEEL. This will cause "
         "ground-steering to be done with differential braking rather than nosewheel steering."),
    NUMF(234, FO(nw_cutoff_speed), 3, 0, 0, 620, 465, 183,
         "This is the speed at which we transfer from low-speed to high-speed nosewheel steering. This is where we "
         "stop using the brakes in free-castoring-gear planes, stop using the tiller in airliners, and turn off the "
         "nosewheel steering in fighters, for example."),
    NUMF(234, FO(nw_steerdeg2), 3, 1, 0, 620, 415, 184,
         "This is the maximum amount that the nosewheel or tailwheel of the aircraft can steer from full rudder "
         "deflection ABOVE the transition speed. ENTER ZERO FOR FREE-CASTORING NOSE OR TAILWHEEL. Even with free "
         "castoring gear, there will be no differential braking in this speed range!"),
    NUMF(234, FO(nosewheel_k), 3, 0, 0, 620, 365, 498,
         "If the gear that steers is connected to the steering command via spring, then enter the constant here in "
         "pounds of sideforces on the wheel per degree of deflection of that wheel from commanded. ENTER ZERO IF THE "
         "WHEEL IS HARD-LOCKED TO THE PILOT STEERING COMMAND."),
    NUMF(234, FO(water_rud_longarm), 3, 1, 0, 620, 265, 185,
         "This is how far behind the reference point the water rudder center is for seaplanes and flying boats."),
    NUMF(234, FO(water_rud_area), 3, 1, 0, 620, 215, 186,
         "This is how big the water rudder is in square feet for seaplanes and flying boats."),
    NUMF(234, FO(water_rud_maxdef), 3, 1, 0, 620, 165, 187,
         "This is how many degrees the water rudder delects with full rudder for seaplanes and flying boats."),
    NUMF(234, FO(roll_co), 4, 3, 0, 600, 65, 495, "This is the coefficient of friction when rolling."),
    NUMF(234, FO(brake_co), 3, 2, 0, 720, 65, 496,
         "This is the maximum coefficient of friction available from braking or sideloads... wet or icy runways will "
         "reduce this number in the sim."),
};

// Draws the frames, finds the rightmost leg in use, then walks the five leg columns: the type list
// in each, and the remaining rows where the type is above 0. The rows work straight on pln[0]
// through byte offsets, so there is no separate step that saves them.
void screen_234()
{
    acft_struct& a = pln[0];
    // The frames come before the fields that sit inside them. Their rectangles are set by hand to
    // enclose the table positions, so moving a row may mean resizing its frame here.
    BTN_frame2(2, 26, 36, 480, 648, text_of(423));
    BTN_frame2(2, 516, 570, 255, 114, text_of(424));
    BTN_frame2(2, 516, 320, 255, 240, text_of(425));
    BTN_frame2(2, 516, 120, 255, 190, text_of(426));
    BTN_frame2(2, 516, 36, 255, 74, text_of(497));
    // the units stand on the column of the last leg in use
    int32_t last = 0;
    // Gaps are allowed: with types 1, 0, 2, 0, 0 the result is 2, the highest column in use, not
    // the number of legs. With no gear at all it stays 0, and the loop below then skips the detail
    // rows in all columns.
    for (int32_t c = 0; c < 5; ++c)
        if (a.gear_type[52 + c] > 0) last = c;
    for (int32_t c = 0; c < 5; ++c) {
        // Columns are 76 apart, at 111, 187, 263, 339 and 415. The type list adds its own 24,
        // which puts it at 135 in the first column.
        const float x = 111.0f + 76.0f * float(c);
        // Copied afresh for each column, since x is added to it; adding to a shared copy would
        // make the columns drift apart.
        pln_field type = k_gear_type;
        type.x += x;
        // The label goes with column 0 alone and the others pass -1, so the name is not repeated
        // across the row. The offset walks gear_type[52] to gear_type[56].
        pln_run_at(type, sizeof(int32_t) * size_t(c), c == 0 ? 167 : -1, 0);
        // The type is read after its list field has run, so whatever that field left in the record
        // decides whether the rest of the column is drawn.
        if (a.gear_type[52 + c] <= 0) continue;
        // The first column is passed as 0 and the last as the rightmost leg in use, so the units
        // stand next to the data and not beyond empty columns.
        const int32_t mode = pln_column_mode(c, 0, last);
        for (const leg_row& r : k_leg_rows) {
            // The row is copied for the same reason as the type field: the table is shared by all
            // five columns and has to keep its relative x.
            pln_field f = r.f;
            f.x += x;
            // One step size serves all rows, the int32_t fairing flag included, because float and
            // int32_t are both four bytes here. A row on a field of another size would need its
            // own step. For a middle column, mode -1 is turned into label -1 and column 0, so that
            // -1 is not handed on as a column.
            pln_run_at(f, sizeof(float) * size_t(c), mode < 0 ? -1 : r.f.label, mode < 0 ? 0 : mode);
        }
    }
    pln_run_table(k_gear_wide, sizeof k_gear_wide / sizeof k_gear_wide[0], 234, nullptr);
}

// ================================================================ screen 235

const char* const k_door_top = "center of top of gear door";

// Runs the number fields of door d inside the panel whose corner is at px, py. The table is built
// on each call because both the offsets and the positions depend on the arguments.
void door_fields(int32_t d, float px, float py)
{
    // Angles are stored one float per door, so they step by a single element.
    const size_t one = sizeof(float);
    // Positions are stored as three floats per door, so door 4 lies 4 * 3 * 4 = 48 bytes after
    // door 0, while its angles lie 16 bytes on.
    const size_t loc = sizeof(float) * 3 * size_t(d);
    // The door's share is added outside FO, which keeps the indices inside offsetof constant.
    // Where several fields share a line, the first carries the label and the others pass -1. The
    // location elements are Z at index 2, X at 0 and Y at 1, in the same screen order as in the
    // other position rows.
    const pln_field rows[] = {
        NUMF(0, FO(gear_door_axi_rot[0]) + one * size_t(d), 3, 1, 1, px + 100, py + 252, 189,
             "This is the HEADING of the axis about which the door rotates."),
        LOCF(0, PLN_LOC_Z, FO(gear_door_loc[0][2]) + loc, 4, 1, px + 45, py + 202, 190, k_door_top, nullptr),
        LOCF(0, PLN_LOC_X, FO(gear_door_loc[0][0]) + loc, 3, 1, px + 100, py + 202, -1, k_door_top, nullptr),
        LOCF(0, PLN_LOC_Y, FO(gear_door_loc[0][1]) + loc, 3, 1, px + 145, py + 202, -1, k_door_top, nullptr),
        NUMF(0, FO(gear_door_ext_ang[0]) + one * size_t(d), 4, 1, 1, px + 80, py + 152, 191,
             "This is the angle of the gear door from the vertical when extended."),
        NUMF(0, FO(gear_door_ret_ang[0]) + one * size_t(d), 4, 1, 1, px + 135, py + 152, -1,
             "This is the angle of the gear door from the vertical when retracted."),
    };
    // The rows were made with screen 0, and the same 0 is passed here, so the two have to be
    // changed together.
    pln_run_table(rows, sizeof rows / sizeof rows[0], 0, nullptr);
}

// The sketch of door d: its grid, outline and corners, the corner picked by
// a press, the limits and the drag.
void door_sketch(int32_t d, float px, float py)
{
    // The sketch reads and writes the record directly: the clamp and the drag below change the
    // aircraft itself, not a working copy.
    acft_struct& a = pln[0];
    // Must be above 0, because the scale below divides by it. screen_235 raises it to at least 1
    // before calling.
    const float size = a.gear_door_size;
    // The drawing area is 156 wide and 110 high, offset by 14 and 16 from the panel's corner. The
    // grid steps, the scale and the hit test all depend on these two sizes.
    const float x1 = px + 14.0f, y1 = py + 16.0f, x2 = x1 + 156.0f, y2 = y1 + 110.0f;
    // The frame leaves a margin of 6 on all four sides, hence the 12 added to both sizes.
    BTN_frame2(5, x1 - 6.0f, y1 - 6.0f, 156.0f + 12.0f, 110.0f + 12.0f, "");
    // The full height stands for one door size: with size 5 the scale is 110 / 5 = 22 screen units
    // per unit of length. Horizontal positions are measured from the middle xc, so corners can lie
    // on either side of it.
    const float scale = 110.0f / size, xc = 0.5f * (x1 + x2);
    // Eleven lines each way make ten cells: 10 * 15.6 = 156 and 10 * 11 = 110, so the last line
    // falls on the far edge. The grid is drawn first to lie under the outline.
    for (int i = 0; i <= 10; ++i) {
        OGL_line(63, 0.5f, x1 + float(i) * 15.6f, y1, x1 + float(i) * 15.6f, y2);
        OGL_line(63, 0.5f, x1, y1 + float(i) * 11.0f, x2, y1 + float(i) * 11.0f);
    }
    // Four corners of three floats each. The sketch uses element 2 across and element 1 upwards;
    // element 0 is left untouched.
    float (*geo)[3] = a.gear_door_geo[d];
    // Computed on each call from the stored corner, so the outline, the handles and the hit test
    // all agree on where a corner is. The drag at the end applies the inverse, and the two must be
    // changed together.
    auto px_of = [&](int c) { return xc + geo[c][2] * scale; };
    // Heights are stored as 0 or less, measured down from the edge y2: 0 lies on y2, and minus the
    // door size lies on y1.
    auto py_of = [&](int c) { return y2 + geo[c][1] * scale; };
    for (int c = 0; c < 4; ++c) {
        // The remainder joins corner 3 back to corner 0, which closes the outline.
        const int n = (c + 1) % 4;
        OGL_line(66, 1.0f, px_of(c), py_of(c), px_of(n), py_of(n));
        // Half of the side 5 is taken off both coordinates so that the square is centred on the
        // corner.
        OGL_framerect(85, 1.0f, px_of(c) - 2.5f, py_of(c) - 2.5f, 5.0f, 5.0f);
    }
    // A press counts only inside the drawing area, edges included. It then always picks a corner,
    // however far away, so there is no need to hit a handle exactly.
    if (mnw.mouse_clicked && mnw.mx >= x1 && mnw.mx <= x2 && mnw.my >= y1 && mnw.my <= y2) {
        float best = 0.0f;
        for (int c = 0; c < 4; ++c) {
            // Squared distances are enough for finding the nearest corner and save the square
            // root.
            const float dx = mnw.mx - px_of(c), dy = mnw.my - py_of(c), dist = dx * dx + dy * dy;
            // Corner 0 is taken unconditionally, so the starting value of best is never compared.
            // The strict comparison leaves a tie with the lower corner number, which settles the
            // case of corners lying on top of each other.
            if (c == 0 || dist < best) {
                best = dist;
                frameforge::door_c_sel = c;
            }
        }
        // The door is stored with the corner because the sketches of all doors in use run in the
        // same pass. Without it a drag would move the same corner number in each of them.
        frameforge::door_b_sel = d;
    }
    // The limits are applied on each pass, not just after a drag, so making the door size smaller
    // also pulls in corners stored earlier. With size 4, the across value stays within -3 to 3 and
    // the height within -4 to 0.
    for (int c = 0; c < 4; ++c) {
        // Three quarters of the size is 0.75 * 110 = 82.5 screen units from the middle. That is a
        // little past the grid's half width of 78, but inside the frame, whose margin reaches 84.
        geo[c][2] = fltlim(geo[c][2], -0.75f * size, 0.75f * size);
        geo[c][1] = fltlim(geo[c][1], -size, 0.0f);
    }
    const int32_t cs = frameforge::door_c_sel;
    // The corner follows the mouse only in the door where the press landed, and the range test
    // keeps the idle value -9 from being used as an index. The mouse may leave the drawing area
    // during a drag; the value written here meets the limits above on the next pass.
    if (mnw.now_dragging && frameforge::door_b_sel == d && cs >= 0 && cs < 4) {
        // The inverse of px_of: with a scale of 22, a mouse 44 to the right of the middle gives
        // 2.0.
        geo[cs][2] = (mnw.mx - xc) / scale;
        // The inverse of py_of: with a scale of 22, a mouse 55 below y2 gives -2.5.
        geo[cs][1] = (mnw.my - y2) / scale;
    }
}

// Lays out ten door panels and runs the fields and the sketch of each door that has a type. The
// sketches share one selection, so the release of the mouse is dealt with here, once, instead of
// in each of them.
void screen_235()
{
    acft_struct& a = pln[0];
    // Done before the panels, so that no sketch moves a corner in the pass in which the mouse is
    // let go.
    if (mnw.mouse_lifted) frameforge::door_b_sel = frameforge::door_c_sel = -9;
    for (int32_t d = 0; d < 10; ++d) {
        // Has to come before door_sketch, which divides by this size. A new aircraft with size 0
        // is thus given size 1 as soon as the screen is run.
        if (a.gear_door_size < 1.0f) a.gear_door_size = 1.0f;
        // Five panels to a row and two rows. Door 7 is in column 2 of the second row, at 26 + 196
        // * 2 = 418 and 36 + 342 = 378.
        const float px = 26.0f + 196.0f * float(d % 5), py = 36.0f + 342.0f * float(d / 5);
        BTN_frame2(2, px, py, 186, 332, "");
        // The list is run for all ten doors, since it is the way to turn an unused panel into a
        // door.
        BTN_textlist(px + 92.0f, py + 302.0f, &a.gear_door_typ[d], text_of(188), "",
                     "This gear door may be associated with any landing gear. Put it wherever you like.");
        // Type 0 means no door: the panel keeps its frame and list, while the stored angles and
        // corners stay as they are and are not shown.
        if (a.gear_door_typ[d] == 0) continue;
        door_fields(d, px, py);
        door_sketch(d, px, py);
    }
}

// ================================================================ screen 237

bool tanks1() { return pln[0].num_tanks >= 1; }
// Used as the visibility test in k_tank_rows. A count of 3 passes as well, so the second tank's
// rows remain when a third is added.
bool tanks2() { return pln[0].num_tanks >= 2; }
// Three is the highest count the tank field on this screen accepts, so the equality covers the
// same cases there as a test for three or more.
bool tanks3() { return pln[0].num_tanks == 3; }
// Shows the attach point of the load only while the slung check box in k_weight_rest is set.
// Clearing the box hides the three position fields and does not reset them.
bool slung() { return pln[0].jett_is_slung != 0; }

// Names of places for the position fields, shared where several rows describe the same point, so
// that a change of wording reaches all of them.
const char* const k_cg_fwd = "center of gravity (or balance point) forwards limit";
const char* const k_tank = "fuel tank center";
// Not used in the table itself: screen_237 passes it through x_name to get the help of the ratio
// fields.
const char* const k_ratio = "ratio";
const char* const k_slung = "slung load attach-point";

// The fields above the JATO weight, and those after it.
const pln_field k_weight_top[] = {
    LOCF(237, PLN_LOC_Z, FO(cgZ_fwd), 5, 2, 90, 515, 192, k_cg_fwd, nullptr),
    LOCF(237, PLN_LOC_Z, FO(cgZ), 5, 2, 175, 515, -1,
         "center of gravity (or balance point) when openging the craft in Avimber", nullptr),
    LOCF(237, PLN_LOC_Z, FO(cgZ_aft), 5, 2, 310, 515, 193, "center of gravity (or balance point) aft limit", nullptr),
    LOCF(237, PLN_LOC_Y, FO(cgY), 5, 2, 175, 465, 194, "center of gravity (or balance point).", nullptr),
    RNG(237, FO(m_empty), 9, 1, 0.1f, 1e8f, 120, 365, 195,
        "This is the weight of the aircraft when empty of fuel or payload, but with oil and other fixed weight on "
        "board."),
    NUMF(237, FO(m_fuel_tot), 9, 1, 0, 120, 315, 196, "This is the total weight of fuel that the aircraft can carry."),
};
// Split from k_weight_top because the JATO fuel field, which has no place in the record, is run
// between the two. Its y of 265 fits between 315 for the fuel above and 215 for the jettisonable
// load here.
const pln_field k_weight_rest[] = {
    NUMF(237, FO(m_jettison), 9, 1, 0, 120, 215, 198,
         "This is the maximum weight that can be jettisoned from the aircraft. It can include bombs, water for forest "
         "fires, Jeeps pushed out the back of cargo planes, sling loads for helos, or anything else."),
    RNG(237, FO(m_max), 9, 1, 0.1f, 1e8f, 120, 165, 199, "This is the maximum allowable weight for the aircraft to take off."),
    NUMF(237, FO(m_displaced), 9, 1, 0, 120, 65, 200,
         "This is weight of air displaced by the craft... enter zero for planes, the weight of the craft for blimps, "
         "zeppelins, dirigibles, or other such machines."),
    CHKF(237, IO(jett_is_slung), 330, 215, 201,
         "Use this to indicate if the jettisonable load is slung on a cable beneath the craft. This will be an extra "
         "challenge to fly, with the resulting torques pulling on the craft!"),
};
// The ratio rows are written in full because they need both limits (0 to 1) and a visibility test.
// Their help is left nullptr, as screen_237 supplies it. Tanks one and two share the array
// tank_xyz12 while the third has its own, tank_xyz3, so the rows cannot be made by stepping one
// offset.
const pln_field k_tank_rows[] = {
    {237, FO(tank_rat[0]), PLN_NUM_RANGE, 3, 2, 0, 0, 1, 480, 465, 317, 0, 0, nullptr, tanks1},
    LOCF(237, PLN_LOC_Z, FO(tank_xyz12[0][2]), 5, 2, 660, 515, 203, k_tank, tanks1),
    LOCF(237, PLN_LOC_X, FO(tank_xyz12[0][0]), 5, 2, 660, 465, 204, k_tank, tanks1),
    LOCF(237, PLN_LOC_Y, FO(tank_xyz12[0][1]), 5, 2, 660, 415, 205, k_tank, tanks1),
    {237, FO(tank_rat[1]), PLN_NUM_RANGE, 3, 2, 0, 0, 1, 480, 290, 317, 0, 0, nullptr, tanks2},
    LOCF(237, PLN_LOC_Z, FO(tank_xyz12[1][2]), 5, 2, 660, 340, 206, k_tank, tanks2),
    LOCF(237, PLN_LOC_X, FO(tank_xyz12[1][0]), 5, 2, 660, 290, 207, k_tank, tanks2),
    LOCF(237, PLN_LOC_Y, FO(tank_xyz12[1][1]), 5, 2, 660, 240, 208, k_tank, tanks2),
    {237, FO(tank_rat[2]), PLN_NUM_RANGE, 3, 2, 0, 0, 1, 480, 115, 317, 0, 0, nullptr, tanks3},
    LOCF(237, PLN_LOC_Z, FO(tank_xyz3[2]), 5, 2, 660, 165, 206, k_tank, tanks3),
    LOCF(237, PLN_LOC_X, FO(tank_xyz3[0]), 5, 2, 660, 115, 207, k_tank, tanks3),
    LOCF(237, PLN_LOC_Y, FO(tank_xyz3[1]), 5, 2, 660, 65, 208, k_tank, tanks3),
    LOCF(237, PLN_LOC_Z, FO(jett_xyz[2]), 5, 2, 890, 515, 209, k_slung, slung),
    LOCF(237, PLN_LOC_X, FO(jett_xyz[0]), 5, 2, 890, 465, 210, k_slung, slung),
    LOCF(237, PLN_LOC_Y, FO(jett_xyz[1]), 5, 2, 890, 415, 211, k_slung, slung),
};

// Corrects the limits of the centre of gravity, runs the weight column from top to bottom, then
// the tank count and the tank and slung load rows. The tank count is worked on as a float copy and
// written back at the very end.
void screen_237()
{
    acft_struct& a = pln[0];
    BTN_frame2(2, 26, 419, 380, 140, text_of(427));
    BTN_frame2(2, 26, 119, 380, 290, text_of(428));
    BTN_frame2(2, 26, 36, 380, 73, text_of(429));
    BTN_frame2(2, 416, 36, 350, 523, text_of(430));
    BTN_frame2(2, 776, 36, 204, 523, text_of(431));
    // the limits keep the centre of gravity between them (z grows aft);
    // a design that gives none keeps giving none, so that looking at the
    // screen does not make limits the simulator would take as given
    if (acf_cg_limits_given(a)) {
        // The limits give way and cgZ stays: a forward limit of 12 with a centre at 10 becomes 10,
        // and an aft limit of 9 becomes 10 as well. This runs before the fields, so a value typed
        // further down is reconciled on the next pass.
        if (a.cgZ_fwd > a.cgZ) a.cgZ_fwd = a.cgZ;
        if (a.cgZ_aft < a.cgZ) a.cgZ_aft = a.cgZ;
    }
    // The count is an int32_t in the record, while BTN_float_range works on a float, so a local
    // copy stands in between.
    float tanks = float(a.num_tanks);
    pln_run_table(k_weight_top, sizeof k_weight_top / sizeof k_weight_top[0], 237, nullptr);
    // what the take-off rockets burn: shown, never stored
    float jato_fuel = frameforge::jato_fuel_weight();
    // The field is given a local variable, so anything typed into it is dropped when the function
    // returns. The next pass computes the weight again from the thrust, burn time and fuel burn
    // set on screen 303.
    BTN_float(66, 120, 265, &jato_fuel, 9, 1, 0, text_of(197),
              "This is the weight of fuel the JATO rockets burn: their thrust times their burn time times their fuel "
              "burn per pound-hour, from the special controls screen. Change those to change it.");
    pln_run_table(k_weight_rest, sizeof k_weight_rest / sizeof k_weight_rest[0], 237, nullptr);
    // Limits of 0 and 3 with no decimals keep the count to the values the visibility tests know.
    // The result goes to the local copy, not yet to the record.
    BTN_float_range(66, 480, 515, &tanks, 1, 0, 0.0f, 3.0f, text_of(202),
                    "Enter 0 tanks to simply put the fuel at the CG. Enter 1 to put it where you like. Enter 2 to do "
                    "left and right (in that order). Enter 3 to do left, center, and right (in that order).");
    // the ratio fields' help is the side-location text of "ratio"
    for (const pln_field& f : k_tank_rows) {
        // The visibility test is repeated here because the ratio rows below go straight to
        // BTN_float_range and do not pass through pln_run_table.
        if (f.shown && !f.shown()) continue;
        // The kind alone marks the ratio rows: they are the only range rows in k_tank_rows.
        // Another range row added to this table would also be given the ratio help.
        if (f.kind == PLN_NUM_RANGE) {
            // The offset counts bytes, so the record is addressed as unsigned char before the cast
            // to float. FO has already made sure at compile time that the field there is a float.
            BTN_float_range(66, f.x, f.y, reinterpret_cast<float*>(reinterpret_cast<unsigned char*>(&a) + f.off), f.dig,
                            f.dec, f.lo, f.hi, text_of(f.label), x_name(k_ratio));
        } else {
            pln_run_table(&f, 1, 237, nullptr);
        }
    }
    // Written back after the loop, so all tank rows of one pass are chosen by the same count, and
    // a changed count shows its rows from the next pass on.
    a.num_tanks = int32_t(tanks);
}

// ================================================================ screen 303

struct lit_row {
    float x, y;
    // Byte offset in the record, to be made with FO: run_literal treats whatever lies there as a
    // float and has no kind to tell it otherwise.
    size_t off;
    int32_t dig, dec, sign;
    // Labels are written out in the source rather than looked up by number. Those in k_mixing have
    // the form name, bar, unit.
    const char* label;
    const char* help;
};

// The counterpart of pln_run_table for rows with written labels. There is no screen number in a
// lit_row and so no filtering: all n rows are run, and the caller must be the right screen.
void run_literal(const lit_row* rows, size_t n)
{
    // Addressed as bytes so that r.off can be added directly; with an acft_struct pointer the
    // offset would count whole aircraft.
    auto* base = reinterpret_cast<unsigned char*>(&pln[0]);
    for (size_t k = 0; k < n; ++k) {
        const lit_row& r = rows[k];
        literal(r.x, r.y, reinterpret_cast<float*>(base + r.off), r.dig, r.dec, r.sign, r.label, r.help);
    }
}

// Fields of the three frames in the right-hand column of screen 303: weight shift at the top, wing
// tilt in the middle and flap mixing at the bottom. Positions are absolute, so the order of the
// rows does not affect where they appear.
const lit_row k_mixing[] = {
    {900, 315, FO(flap_roll), 3, 1, 0, "flaps with roll input|(deg)",
     "This is how much the flaps move (in degrees) with full roll input from pilot, in addition to any existing flap "
     "setting... flaps can move down only."},
    {900, 265, FO(flap_ptch), 3, 1, 0, "flaps with pitch input|(deg)",
     "This is how much the flaps move (in degrees) with full pitch input from the pilot, on top of whatever flap "
     "setting is already selected... flaps can only move down."},
    {900, 665, FO(mass_shift), 6, 1, 1, "weight-shift weight|(lb)",
     "This is the weight you want to shift around with control input, as done in hang-gliders. This much of your "
     "total weight from the weight and balance screen will be shifted."},
    {910, 615, FO(mass_shift_dx), 5, 2, 1, "weight-shift each direction lateral|(ft)",
     "This is how much you shift left and right from center, in feet. This is the distance you can move the weight "
     "from center. Useful for Hang-Gliders."},
    {910, 565, FO(mass_shift_dz), 5, 2, 1, "weight-shift each dir longitudinal|(ft)",
     "This is how much you shift fore and aft from center, in feet. This is the distance you can move the weight "
     "from center. Useful for Hang-Gliders."},
    {910, 465, FO(wing_tilt_roll), 5, 2, 1, "wing-tilt each direction lateral|(deg)",
     "This is how much you tilt the wing left and right in degrees with control input to roll the plane."},
    {910, 415, FO(wing_tilt_ptch), 5, 2, 1, "wing-tilt each dir longitudinal|(deg)",
     "This is how much you tilt the wing up and down in degrees with control input to pitch the plane."},
};

// Shared by the inboard and outboard sets, ail1pitch and ail2pitch, because the text explains the
// use of both.
const char* const k_ail_pitch =
    "The ailerons can droop as you pull back on the stick to provide extra lift for pull-ups. We are aware of no "
    "planes that actually do this. 2 sets of ailerons are provided so you can have inboard and outboard ailerons with "
    "different deflections.";
// The same arrangement for ail1flaps and ail2flaps.
const char* const k_ail_flaps =
    "The ailerons can droop as the flaps are deployed to provide extra lift for take-off and landing. Short-take-off "
    "and landing aircraft, as well as some complex fighters, do this. 2 sets of ailerons are provided so you can have "
    "inboard and outboard ailerons with different deflections.";

// The rest of screen 303, with labels looked up by text number. Three of the JATO rows, thrust,
// burn time and fuel burn, also feed jato_fuel_weight, so a change in them shows up as fuel weight
// on screen 237.
const pln_field k_special[] = {
    LOCF(303, PLN_LOC_Z, FO(jato_Z), 4, 1, 135, 665, 216, "JATO exhaust nozzle", nullptr),
    LOCF(303, PLN_LOC_Y, FO(jato_Y), 4, 1, 135, 615, 217, "JATO exhaust nozzle", nullptr),
    NUMF(303, FO(jato_theta), 3, 0, 0, 135, 565, 218, "This is the JATO (Jet Assisted Take Off) angle from the horizontal."),
    NUMF(303, FO(jato_thrust), 7, 0, 0, 135, 515, 219,
         "This is the thrust that the JATO (Jet Assisted Take Off) puts out during it's burn."),
    NUMF(303, FO(jato_dur), 3, 0, 0, 135, 465, 220,
         "This is how long the JATO (Jet Assisted Take Off) burns before it burns out."),
    NUMF(303, FO(jato_sfc), 4, 2, 0, 135, 415, 221, "This is how many pounds of rocket fuel are burned per pound-hour of thrust."),
    NUMF(303, FO(stabroll), 3, 1, 1, 500, 665, 222,
         "The stabilators or elevators (on the horizontal stabilizer or tail) can deflect differentially to assist in "
         "roll control. The F-14 and other fighters do this."),
    NUMF(303, FO(stabhdng), 3, 1, 1, 500, 615, 223,
         "The stabilators or elevators (on the horizontal stabilizer or tail) can deflect differentially to provide "
         "yaw control if the horizontal stabilizer has a dihedral above 45 degrees or so. The Beech Bonanza does "
         "this."),
    NUMF(303, FO(elevflaps), 3, 1, 1, 500, 565, 228,
         "Deploy the elevator this many degrees (in addition to any other input) with full flap extension."),
    NUMF(303, FO(ail1pitch), 3, 1, 1, 500, 515, 224, k_ail_pitch),
    NUMF(303, FO(ail1flaps), 3, 1, 1, 500, 465, 225, k_ail_flaps),
    NUMF(303, FO(ail2pitch), 3, 1, 1, 660, 515, 226, k_ail_pitch),
    NUMF(303, FO(ail2flaps), 3, 1, 1, 660, 465, 227, k_ail_flaps),
    NUMF(303, FO(ail2vmax), 4, 0, 0, 490, 415, 229,
         "The OUTER ailerons on many modern jets dis-engage above a certain indicated airspeed, leaving only the inner "
         "ailerons for roll control. user AILN-1 for the inner ailerons and AILN-2 for the outer ones in your model, "
         "with a cutout entered here to center the outer ailerons above this speed."),
    NUMF(303, FO(tvec_ptch), 3, 1, 0, 675, 315, 230,
         "The thrust will vector up or down with the flight control deflection to aid in pitch control. Used in some "
         "new fighters."),
    NUMF(303, FO(tvec_roll), 3, 1, 0, 675, 265, 231,
         "The thrust will vector up or down with the flight control deflection to aid in roll control. This will only "
         "help with planes with more than one engine, so the up-down will help with roll. Used in some new fighters."),
    NUMF(303, FO(tvec_hdng), 3, 1, 0, 675, 215, 232,
         "The thrust will vector left or right with the flight control deflection to aid in yaw control. Used in some "
         "new fighters."),
    NUMF(303, FO(diff_thro_with_hdng), 3, 2, 0, 680, 65, 233,
         "Throttle will go up or down on wither side of the craft with yaw deflection to aid in yaw control. Used in "
         "flying wings for yaw control."),
    CHKF(303, IO(phase_tvect_out_at_90), 650, 165, 318,
         "A VTOL could conceivably not vector the thrust in hover (using puffers to manuever instead) but still vector "
         "thrust in regular flight like an F-22. Do this here."),
    CHKF(303, IO(phase_tvect_out_at_00), 650, 115, 332,
         "VTOLs like the V-22 use thrust-vectoring for manuevering when the vector is at 90 degrees, but lock the "
         "rotors as the vector goes to zero. Do this here with your thrust-vectoring, if desired."),
    CHKF(303, IO(autosbrkEQ), 85, 320, 234,
         "Use this option if you want the speedbrakes (if equipped) to automatically deploy when the craft touches "
         "down. This is normally used on airliners."),
    CHKF(303, IO(autofbrkEQ), 85, 280, 235,
         "Use this option if you want the wheel brakes to automatically activate when the craft touches down. This is "
         "normally used on airliners."),
    CHKF(303, IO(autosweepEQ), 85, 240, 236,
         "Use this option if you want the wings to automatically sweep with flap deployment. This is used on the Beech "
         "Starship to keep the craft in trim in all configurations."),
    CHKF(303, IO(flaps_with_gearEQ), 85, 200, 325,
         "Use this option if you want the flaps to automatically deploy with the landing gear. This is used on the "
         "JA-37 Jatviggen to simplify cockpit workload."),
    CHKF(303, IO(autoslatEQ), 255, 320, 237,
         "Use this option if you want the slats to automatically deploy when the wing gets close to a stall to prevent "
         "the stall. This is used on many fighters."),
    CHKF(303, IO(antiiceEQ), 255, 280, 238,
         "Use this option if your craft has anti-ice equipment to keep ice from forming in visible moisture near the "
         "freezing point."),
    CHKF(303, IO(arrestingEQ), 255, 240, 239,
         "Use this option if your craft has arresting gear, as used for aircraft carrier operations."),
    CHKF(303, IO(rev_on_touchdown), 255, 200, 326,
         "Automatically reverse thrust on touchdown. The Swedish Viggen fighter does this."),
    CHKF(303, IO(gearhornEQ), 425, 320, 241,
         "Use this option if if your craft is equipped with a simple wrning that will activate if you do not lower "
         "your landing gear when you reduce power. This system is used on many light aircraft."),
    CHKF(303, IO(auto_trimEQ), 425, 280, 319,
         "Use this option if if your craft is automatically trims out pitch loads. This system is used on some "
         "fly-by-wire aircraft."),
    CHKF(303, IO(flaps_with_vecEQ), 425, 240, 329,
         "Use this option if if your craft automatically brings in flaps as you lower the thrust vector. Helps lower "
         "cockpit workload."),
    LOCF(303, PLN_LOC_Z, FO(brake_Z), 4, 1, 160, 115, 242, "speedbrake", nullptr),
    LOCF(303, PLN_LOC_Z, FO(chute_Z), 4, 1, 160, 65, 243, "chute", nullptr),
    LOCF(303, PLN_LOC_Y, FO(brake_Y), 4, 1, 300, 115, 244, "speedbrake", nullptr),
    LOCF(303, PLN_LOC_Y, FO(chute_Y), 4, 1, 300, 65, 245, "chute", nullptr),
    NUMF(303, FO(brake_area), 3, 0, 0, 480, 115, 246,
         "This is the frontal area (in square feet) of any fuselage-mounted speedbrakes. Many fighters have these."),
    NUMF(303, FO(chute_area), 5, 0, 0, 460, 65, 247,
         "This is the frontal area (in square feet) of any parachutes. A few (rare) high-speed airplanes have these."),
};

// Draws eight frames and runs two tables. The first five frames enclose the rows of k_special and
// the last three those of k_mixing.
void screen_303()
{
    BTN_frame2(2, 26, 369, 300, 340, text_of(445));
    BTN_frame2(2, 336, 369, 420, 340, text_of(446));
    BTN_frame2(2, 26, 169, 490, 190, text_of(447));
    BTN_frame2(2, 26, 36, 490, 123, text_of(448));
    BTN_frame2(2, 526, 36, 230, 323, text_of(449));
    BTN_frame2(2, 766, 519, 233, 190, text_of(492));
    BTN_frame2(2, 766, 369, 233, 141, text_of(493));
    BTN_frame2(2, 766, 218, 233, 141, text_of(494));
    // A separate call because these rows carry written labels, which a pln_field row with its text
    // number has no room for.
    run_literal(k_mixing, sizeof k_mixing / sizeof k_mixing[0]);
    pln_run_table(k_special, sizeof k_special / sizeof k_special[0], 303, nullptr);
}

// ================================================================ screen 304

const char* const k_vect_arm =
    "This is how far the pivot point entered in the Engine-2 screen is from the thrust center. It is the ";
// Shared by puffM, puffL and puffN, the three fields for turning moments.
const char* const k_puff =
    "'Puffers' are air-jets at the extremities of the airplane that can pitch, yaw, and roll the airplane in hover. "
    "They create pitch, roll, and yaw moments (torques) that can be entered here.";
// Shared by puffZ, puffX and puffY. Despite the common prefix these are pushes along the axes, not
// moments, which is why they have a different text from the three above.
const char* const k_rockets =
    "Manuevering rockets are used on spacecraft to push you fore, aft, left, right, up or down. You may of course "
    "experiment with them on any craft. There are activation buttons in the instrument list that you can press to "
    "activate them.";
// Serves both ends of the trim range, rotor_trim_max_fwd and rotor_trim_max_aft.
const char* const k_rotor_trim =
    "Some autogyros might deflect the rotor AND a stabilizer for pitch control. This is the amount you can trim the "
    "rotor seperately from the stabilizer to trim your rotor RPM. You better select a rotor trim handle for the "
    "cockpit to use this function!";

// Positions are absolute and grouped to fall inside the six frames of screen_304. The two vector
// arm rows carry their own help, because one speaks of a driveshaft length and the other of a
// chain length.
const pln_field k_rotor[] = {
    CHKF(304, IO(vectEQ), 85, 565, 248,
         "Indicate here if the craft can vector it's thrust for vertical take-offs and landings. Craft like the AV-8B "
         "Harrier and V-22 Osprey do this."),
    NUMF(304, FO(vectarmZ), 3, 1, 1, 400, 565, 249,
         "This is how far the pivot point entered in the Engine-2 screen is from the thrust center. It is the "
         "driveshaft length, since the engine is treated as being at the pivot point. It is approx the length of the "
         "nacelle for the V-22 Osprey. It could also be the length of a driveshaft for ANY plane, even if not vectored "
         "thrust."),
    NUMF(304, FO(vectarmY), 3, 1, 1, 510, 565, 341,
         "This is how far the pivot point entered in the Engine-2 screen is from the thrust center. It is the chain "
         "length, since the engine is treated as being at the pivot point. It is approx displacement of the prop from "
         "the pivot point in a motorglider. It could also be the length of a driveshaft for ANY plane, even if not "
         "vectored thrust."),
    CHKF(304, IO(auto_rpm_with_tvec), 640, 580, 265,
         "VTOLs like the V-22 and Bell-609 use high RPM in hover, low RPM in cruise. Enter the high and low values as "
         "the green arc in the engines screen and check this option to automatically phase between these RPM's in "
         "flight as you tilit the thrust vector."),
    CHKF(304, IO(hide_prop_at_90_vect), 640, 550, 342, "Motorgliders use this option to stow their props."),
    NUMF(304, FO(cyclic_elev), 3, 1, 0, 230, 465, 250,
         "This is how much the pitch of the blades changes for with maximum pitch input from the pilot. THIS CYCLIC "
         "WILL BE WASHED OUT WHEN THE DISC TILTS THIS MUCH!"),
    NUMF(304, FO(cyclic_ailn), 3, 1, 0, 370, 465, 251,
         "This is how much the pitch of the blades changes for with maximum roll input from the pilot. THIS CYCLIC "
         "WILL BE WASHED OUT WHEN THE DISC TILTS THIS MUCH!"),
    NUMF(304, FO(flap_arm), 3, 1, 0, 230, 415, 252,
         "This is how far out from the axis of rotation of the rotor the flapping arm of the blades is. A larger "
         "number will result in a more powerful, precise, control authority as the centrifugal force of the rotor "
         "blades tries to pull the rotor hub into alignment with the rotor disc. So-called 'teetering' hubs have an "
         "arm of ZERO here, since they have the blades flapping right at the axis of rotation."),
    NUMF(304, FO(delta3), 3, 1, 0, 230, 365, 253,
         "This is the phase offset of the cyclic correction to get the disc to repsond faster and reduce flapping... "
         "though there is initial response in the wrong direction."),
    NUMF(304, FO(puffM), 6, 0, 0, 120, 265, 254, k_puff),
    NUMF(304, FO(puffL), 6, 0, 0, 120, 215, 255, k_puff),
    NUMF(304, FO(puffN), 6, 0, 0, 120, 165, 256, k_puff),
    NUMF(304, FO(puffZ), 6, 0, 0, 320, 265, 257, k_rockets),
    NUMF(304, FO(puffX), 6, 0, 0, 320, 215, 258, k_rockets),
    NUMF(304, FO(puffY), 6, 0, 0, 320, 165, 259, k_rockets),
    NUMF(304, FO(stab_delinc_to_Vne), 3, 1, 1, 230, 65, 260,
         "Some craft, like the Blackhawk, have the incidence of their stabilizers change on a pre-programmed schedule "
         "with speed. The CHANGE in incidence will be ZERO at ZERO speed, and the number at entered here at REDLINE, "
         "with linear interpolation in between."),
    NUMF(304, FO(tail_with_coll), 3, 1, 0, 630, 465, 261,
         "Some helos interconnect the tail rotor to the collective to minimize pilot input when you change "
         "collective. You can do this here. Remember, ARTIFICIAL STABILITY WILL SUPPLEMENT WHATEVER YOU ENTER HERE!"),
    NUMF(304, FO(diff_coll_with_roll), 3, 1, 0, 630, 415, 262,
         "VTOLs like the Bell 609 will alter the collective pitch (lift) of the rotor on either side to roll the craft "
         "in hover. Enter the parameter for that here."),
    NUMF(304, FO(diff_coll_with_hdng), 3, 1, 0, 630, 365, 263,
         "VTOLs like the Bell 609 will alter the collective pitch (lift) of the rotor on either side to yaw the craft "
         "in forward flight (!) Enter the parameter for that here."),
    NUMF(304, FO(diff_coll_with_ptch), 3, 1, 0, 630, 315, 330,
         "VTOLs like the X-19 have rotor towards front and towards the back of the craft... they can adjust their "
         "collective pitch in hover to pitch the aircraft."),
    NUMF(304, FO(diff_cycl_with_hdng_lon), 3, 1, 0, 630, 265, 264,
         "VTOLs like the Bell 609 or V-22 will tilt the rotors back and forth in opposite directions to yaw the craft "
         "in hover. Enter the parameter for that here."),
    NUMF(304, FO(diff_cycl_with_hdng_lat), 3, 1, 0, 630, 215, 331,
         "Helicopters like the CH-47 tilt the rotors left and right in opposite directions to yaw the craft in hover. "
         "Enter the parameter for that here."),
    NUMF(304, FO(rotor_trim_max_fwd), 3, 1, 1, 630, 115, 266, k_rotor_trim),
    NUMF(304, FO(rotor_trim_max_aft), 3, 1, 1, 630, 65, 267, k_rotor_trim),
};

// All fields here have text numbers for labels and no rules between them, so a single table run
// after the frames is enough.
void screen_304()
{
    BTN_frame2(2, 26, 519, 810, 90, text_of(450));
    BTN_frame2(2, 26, 319, 400, 190, text_of(451));
    BTN_frame2(2, 26, 119, 400, 190, text_of(452));
    BTN_frame2(2, 26, 36, 400, 73, text_of(453));
    BTN_frame2(2, 436, 169, 400, 340, text_of(455));
    BTN_frame2(2, 436, 36, 400, 123, text_of(456));
    pln_run_table(k_rotor, sizeof k_rotor / sizeof k_rotor[0], 304, nullptr);
}

// ================================================================ screen 306

const char* const k_gain =
    "This indicates how much the artificial stability system will move the controls (in addition to your own input) "
    "to obtain the aircraft rotations specified at left. The larger the number, the more aggressively the artificial "
    "stab system will move the controls to try to get the commanded pitch, heaing, or roll.";

// The two boundary speeds and the low-speed settings. Targets are whole numbers, while gains keep
// four decimals because useful values are small fractions of full deflection.
const pln_field k_stability[] = {
    NUMF(306, FO(ASloV), 4, 0, 0, 204, 660, 268,
         "This is the airspeed (in knots indicated) below which the low-speed stability system will be in place. The "
         "stability system will phase smoothly between the low and high speeds."),
    NUMF(306, FO(AShiV), 4, 0, 0, 471, 660, 269,
         "This is the airspeed (in knots indicated) above which the high-speed stability system will be in place. The "
         "stability system will phase smoothly between the low and high speeds."),
    NUMF(306, FO(ASmaxp_lo), 3, 0, 0, 100, 565, 270,
         "The artificial stability system will attempt to give you this pitch rate with full-scale control deflection "
         "when in the low-speed mode, as defined above."),
    NUMF(306, FO(ASmaxh_lo), 3, 0, 0, 100, 515, 271,
         "The artificial stability system will attempt to give you this yaw rate with full-scale control deflection "
         "when in the low-speed mode,as defined above."),
    NUMF(306, FO(ASmaxr_lo), 3, 0, 0, 100, 465, 272,
         "The artificial stability system will attempt to give you this roll rate with full-scale control deflection "
         "when in the low-speed mode, as defined above."),
    NUMF(306, FO(ASp_lo_rate), 5, 4, 0, 475, 565, 276, k_gain),
    NUMF(306, FO(ASh_lo_rate), 5, 4, 0, 475, 515, 277, k_gain),
    NUMF(306, FO(ASr_lo_rate), 5, 4, 0, 475, 465, 278, k_gain),
};
// The high-speed settings are cut into three tables because each column of that frame starts with
// a G-load field whose label is written in the source. screen_306 runs that field first and then
// the table below it.
const pln_field k_stability_hi[] = {
    NUMF(306, FO(ASmaxp_hi), 3, 0, 0, 100, 335, 273,
         "The artificial stability system will attempt to give you this angle of attack with full-scale control "
         "deflection when in the high-speed mode, as defined above."),
    NUMF(306, FO(ASmaxh_hi), 3, 0, 0, 100, 285, 274,
         "The artificial stability system will attempt to give you this sideslip with full-scale control deflection "
         "when in the high-speed mode, as defined above."),
    NUMF(306, FO(ASmaxr_hi), 3, 0, 0, 100, 235, 275,
         "The artificial stability system will attempt to give you this roll rate with full-scale control deflection "
         "when in the high-speed mode, as defined above."),
};
// Gains on the error itself. There are rows for pitch and heading but none for roll, which has
// just a rate gain in the next table.
const pln_field k_stability_gains[] = {
    NUMF(306, FO(ASp_hi_pos), 5, 4, 0, 260, 335, 279, k_gain),
    NUMF(306, FO(ASh_hi_pos), 5, 4, 0, 260, 285, 280, k_gain),
};
// Gains on the rate of change, the damping part mentioned in the second and third sentences.
const pln_field k_stability_rates[] = {
    NUMF(306, FO(ASp_hi_rate), 5, 4, 0, 475, 335, 281, k_gain),
    NUMF(306, FO(ASh_hi_rate), 5, 4, 0, 475, 285, 282, k_gain),
    NUMF(306, FO(ASr_hi_rate), 5, 4, 0, 475, 235, 283, k_gain),
};

// Filled by build_stability_sentences and drawn by screen_306. The text is a snapshot: it does not
// follow the settings until it is built again.
char g_sentence[3][1000];

int whole(float v) { return int(v); }  // truncated towards zero
// Truncates like whole: a gain of 0.0250 reads as 2 percent and one of 0.0050 as 0 percent. The
// sentence can therefore say 0 for a gain that is still at work.
int percent(float gain) { return int(gain * 100.0f); }

// Runs the fields, enforces the gap between the two speeds, then builds and draws the sentences.
// That order lets the text describe the settings as they stand at the end of the pass.
void screen_306()
{
    acft_struct& a = pln[0];
    BTN_frame2(2, 26, 619, 692, 90, text_of(457));
    BTN_frame2(2, 26, 439, 692, 170, text_of(458));
    BTN_frame2(2, 26, 209, 692, 220, text_of(459));
    BTN_frame2(2, 26, 36, 692, 163, "");
    BTN_frame2(5, 36, 46, 670, 146, "");
    pln_run_table(k_stability, sizeof k_stability / sizeof k_stability[0], 306, nullptr);
    // The three written-label fields at y 385 head the columns whose tables start at 335, and they
    // take the address of the member directly instead of an offset.
    literal(100, 385, &a.ASmaxg_hi, 3, 1, 0, "pitch|target G-load",
            "The artificial stability system will attempt to give you this G-load with full-scale control deflection "
            "when in the high-speed mode, as defined above.");
    pln_run_table(k_stability_hi, sizeof k_stability_hi / sizeof k_stability_hi[0], 306, nullptr);
    // The label starts with the bar and so has an empty first part: the name of the row already
    // stands in the first column, at the target G-load.
    literal(260, 385, &a.ASg_hi_pos, 5, 4, 0, "|fraction deflection per G-unit difference", k_gain);
    pln_run_table(k_stability_gains, sizeof k_stability_gains / sizeof k_stability_gains[0], 306, nullptr);
    literal(475, 385, &a.ASg_hi_rate, 5, 4, 0, "|fraction deflection per G-unit per second", k_gain);
    pln_run_table(k_stability_rates, sizeof k_stability_rates / sizeof k_stability_rates[0], 306, nullptr);
    // the high-speed mode starts at least a knot above the low-speed one
    if (a.AShiV < a.ASloV + 1.0f) a.AShiV = a.ASloV + 1.0f;
    // Has to follow the fields and the speed correction above. Built earlier, the sentences would
    // quote the values from before this pass.
    frameforge::build_stability_sentences();
    const float ys[3] = {175, 135, 85};
    // The three heights are 40 and 50 apart and lie inside the inner frame, which runs from 46 to
    // 192.
    for (int k = 0; k < 3; ++k) OGL_string(66, 46, ys[k], g_sentence[k], 652, 104);
}

}  // namespace

// Reads the pitch settings of pln[0] and rewrites all three sentences; the yaw and roll settings
// do not appear in them. It lies in namespace frameforge, outside the unnamed one, so it can also
// be called without drawing the screen.
void frameforge::build_stability_sentences()
{
    const acft_struct& a = pln[0];
    // All placeholders are %d, so each argument has to pass through whole or percent. A float
    // handed over directly would be undefined behaviour. snprintf gets the size of one sentence,
    // so a longer text is cut off and still terminated.
    std::snprintf(g_sentence[0], sizeof g_sentence[0],
                  "Below %d knots indicated airspeed, we will let full JOYSTICK pitch deflection command a %d degrees "
                  "per second pitch rate... NO MATTER THE ANGLE OF ATTACK! We will try to give you this pitch rate my "
                  "moving the pitch controls %d percent for each degree per second of pitch rate we are away from "
                  "this target.",
                  whole(a.ASloV), whole(a.ASmaxp_lo), percent(a.ASp_lo_rate));
    // Angle of attack mode. With 150 knots, a target of 15, a gain of 0.25 and a rate gain of 0.5,
    // the four numbers read 150, 15, 25 and 50, in the order of the arguments.
    std::snprintf(g_sentence[1], sizeof g_sentence[1],
                  "Above %d knots indicated airspeed, we will let full JOYSTICK pitch deflection command a %d degrees "
                  "of angle of attack. We will try to give you this pitch rate my moving the pitch controls %d percent "
                  "per degree error in the actual angle of attack from the target angle of attack. To try to avoid "
                  "overshoots, we will move the pitch controls %d percent for each degree per second of pitch rate.",
                  whole(a.AShiV), whole(a.ASmaxp_hi), percent(a.ASp_hi_pos), percent(a.ASp_hi_rate));
    // G-load mode, which starts at the same AShiV as the sentence before and differs in its target
    // and gains.
    std::snprintf(g_sentence[2], sizeof g_sentence[2],
                  "Above %d knots indicated airspeed, we will let full JOYSTICK pitch deflection command a %d G-units. "
                  "We will try to give you this G-load my moving the pitch controls %d percent per G-unit error in the "
                  "actual G from the target G. To try to avoid overshoots, we will move the pitch controls %d percent "
                  "for each G per second of G-rate.",
                  whole(a.AShiV), whole(a.ASmaxg_hi), percent(a.ASg_hi_pos), percent(a.ASg_hi_rate));
}

// Computed on demand and not kept in the record, so it cannot disagree with the three fields it
// comes from. If any of them is 0 the weight is 0.
float frameforge::jato_fuel_weight()
{
    const acft_struct& a = pln[0];
    // The fuel burn is per hour and the burn time in seconds, hence the 3600. A thrust of 1000 for
    // 30 seconds at 4.0 gives 120000 / 3600, about 33.3 pounds.
    return a.jato_thrust * a.jato_dur * a.jato_sfc / 3600.0f;
}

// Runs one pass of the screen numbered win. A new screen here needs its own case, and the same
// number in its table rows and its pln_run_table call.
void pln_screens_gear(int32_t win)
{
    switch (win) {
    case 234: screen_234(); break;
    case 235: screen_235(); break;
    case 237: screen_237(); break;
    case 303: screen_303(); break;
    case 304: screen_304(); break;
    case 306: screen_306(); break;
    // Other numbers are expected, since pln_screens_more passes on whatever it is given, so they
    // are ignored without a message.
    default: break;
    }
}

// Offers the number to three groups in turn without asking which one owns it. This relies on a
// group doing nothing for a number it does not serve, as pln_screens_gear does, and on a number
// being served by one group, or two screens would be run on top of each other.
void pln_screens_more(int32_t win)
{
    pln_screens_gear(win);
    pln_screens_panel(win);
    pln_screens_wpn(win);
}
