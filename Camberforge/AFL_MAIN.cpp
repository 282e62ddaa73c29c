// Camberforge: the program's main routine and its state record.
#include "AFL_MAIN.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_BTN.h"
#include "KQ_FILE.h"
#include "KQ_FOILS.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"

namespace camberforge {
// Runs an airfoil editor around the airfoil in afl[0]: each frame draws its 26 input fields, a
// grid and the lift, drag and moment curves, and a clicked change in a field regenerates the
// curves. Drawing, menu and file code share the record `set`, which holds the file name and path,
// the unsaved-changes flag and the chosen angle range. Menu commands that replace the airfoil or
// quit settle unsaved changes first and act only afterwards. Start-up registers the record before
// the preferences are handled, and reads the last airfoil after that, because its path is held in
// the record.
afl_set_struct set;
}

// A new airfoil: no file name yet, nothing unsaved.
void APPLICATION_foil_new()
{
    // With no name, the Save command and the unsaved-changes question both go through the save
    // dialog instead of writing to C_path, which is left as it was.
    camberforge::set.have_name = 0;
    camberforge::set.airfoil_mod = 0;
    std::snprintf(camberforge::set.C_file, sizeof camberforge::set.C_file, "%s", "Untitled.afl");
}

// An airfoil read from its file has a name and nothing unsaved.
void APPLICATION_foil_read()
{
    // Only the flags change here; dothing and batch_update copy the name and path into the record
    // themselves once the read has succeeded.
    camberforge::set.have_name = 1;
    camberforge::set.airfoil_mod = 0;
}

// An airfoil written whole has nothing unsaved.
void APPLICATION_foil_written()
{
    // changes_settled looks at this flag after a save to learn whether the write went through, so
    // it may be cleared only for a complete file.
    camberforge::set.airfoil_mod = 0;
}

namespace camberforge {

namespace {

// Mends a record read from the preference file: both texts end within
// their fields.
void check_prefs(void* record, const void* before_record, const char* path)
{
    (void)before_record;
    afl_set_struct& r = *static_cast<afl_set_struct*>(record);
    auto text = [&](char* t, size_t n, const char* field) {
        // A zero byte anywhere in the field means the text ends inside it and stays untouched.
        // Otherwise the last byte is sacrificed: a field of n bytes keeps its first n - 1
        // characters, and the field is reported.
        if (std::memchr(t, 0, n)) return;
        t[n - 1] = 0;
        prefs_bad_value(path, field);
    };
    text(r.C_file, AFL_SET_TEXT, "C_file");
    text(r.C_path, AFL_SET_TEXT, "C_path");
}

}  // namespace

// Hands over the whole record by address and size, with check_prefs to mend what was read. It has
// to run before the first handle_prefs call in WinMain.
void prefs_record() { handle_prefs_record(&set, int32_t(sizeof set), 641, check_prefs); }

}  // namespace camberforge

namespace camberforge {

// Factors that bring lift, drag and moment into the graph's -1..1 height. At 0.5 the graph spans
// values from -2 to 2, at 50 from -0.02 to 0.02.
float cls = 0.5f, cds = 50.0f, cms = 1.0f;

namespace {

float cursor_x = 0.0f;  // kept from frame to frame
int grid_group = 0;     // 0 lift, 1 drag, 2 moment: the group edited last

// Linear map of v from a..b onto c..d, limited to c..d when limit is set.
float lin(float v, float a, float b, float c, float d, bool limit)
{
    // a and b must differ, as their difference is the divisor. For example v = 0 on -20..20 mapped
    // onto 100..300 gives 100 + 20 / 40 * 200 = 200.
    float r = c + (v - a) / (b - a) * (d - c);
    // The smaller and larger ends are sorted out first, so the limit also holds when c is greater
    // than d.
    if (limit) r = fltlim(r, fltmin2(c, d), fltmax2(c, d));
    return r;
}

const char* const k_help_cmal = "This is the angle of attack at which the airfoil pitching-moment changes... it is almost always the same as the stalling angle of attack, entered below.";
const char* const k_help_cm2 = "This is the coefficient of pitching moment at the pitch-moment change entered above. The pitch moment is an indication of how much the airfoil tends to twist UP. Since airfoils almost always pitch DOWN, this number is almost always negative.";
const char* const k_help_stall_neg = "This is the negative angle of attack at which the airfoil stalls. The stall is the point at which the airfoil cannot put out any more lift and (usually abrubtly) throws in the towel and loses lift.";
const char* const k_help_stall_pos = "This is the positive angle of attack at which the airfoil stalls. The stall is the point at which the airfoil cannot put out any more lift and (usually abrubtly) throws in the towel and loses lift.";

enum field_kind { F_UNSIGNED, F_SIGNED, F_RANGE };

// One editable number of the airfoil. The group decides the drawing pass, the colour and which
// grid is shown after an edit; the kind decides whether the field takes a sign or a fixed range.
struct field_def {
    int group;
    // A function rather than a pointer, so the address is worked out at each use and not while the
    // table is being set up.
    float* (*var)();
    float x, y;
    int dig, dec;
    field_kind kind;
    float lo, hi;  // F_RANGE only
    const char* help;
};

airf_struct& A() { return afl[0]; }

// The position in this table is also the index of the field's label in mnw.text, so inserting or
// reordering entries means changing the labels alike. The count 26 is repeated in draw_fields.
const field_def k_fields[26] = {
    {4, [] { return &A().re_num[0][0][0]; }, 138, 666, 3, 1, F_UNSIGNED, 0, 0,
     "Reynolds number basically is equal to the CHORD (size) of the wing times the SPEED of the airplane times a constant. Light planes may have a Reynolds number of about 9 million."},
    {4, [] { return &A().t_rat[0][0][0]; }, 138, 606, 4, 3, F_UNSIGNED, 0, 0,
     "Thickness ratio is the ratio of how THICK the airfoil is at it's thickest point to it's CHORD (from leading edge to trailing edge). Typical thickness ratios go from about 0.08 (for a thin, low-drag airfoil) to 0.16 (for a thick, hi-lift airfoil)."},
    {4, [] { return &A().mach_div[0][0][0]; }, 298, 606, 4, 3, F_UNSIGNED, 0, 0,
     "This is the Mach number at which compressibility effects become apparent AT ZERO LIFT. 0.75 is a good default. Supercritical foils should enter a higher number, like perhaps 0.85 or even 0.90. Remember this is the Drag Divergence Mach number at ZERO LIFT. Avimber will reduce this number as lift is produced!"},
    {3, [] { return &A().clB[0][0][0]; }, 58, 528, 5, 4, F_SIGNED, 0, 0,
     "The lift intercept is the amount of lift the foil puts out at zero degrees angle of attack. This is the lift when the wing is aimed straight into the wind, and is not pitched up at all. 0.20 is a typical value."},
    {3, [] { return &A().clM[0][0][0]; }, 138, 528, 5, 4, F_UNSIGNED, 0, 0,
     "The lift slope is the amount of lift the airfoil puts out for each degree angle of attack the wing has on the air. Airfoils almost always have a lift slope of very close to 0.1."},
    {3, [] { return &A().Lpow; }, 218, 528, 5, 4, F_UNSIGNED, 0, 0,
     "Tune this number so the lift curve transitions smoothly into the stall."},
    {3, [] { return &A().Lstall; }, 298, 528, 5, 4, F_UNSIGNED, 0, 0,
     "This is the maximum coefficient of lift that the airfoil can put out. 1.6 is common."},
    {3, [] { return &A().Ldrop1; }, 58, 468, 5, 4, F_UNSIGNED, 0, 0,
     "This is an indication of how sharp the stall is... a foil with a sharper stall will lose lift more abruptly when the wing goes to too high an angle of attack. A larger number here will result in a more sudden stall with a sharper drop of the airplane in flight."},
    {3, [] { return &A().Lpowstl; }, 138, 468, 5, 4, F_UNSIGNED, 0, 0,
     "Tune this number so the lift curve transitions smoothly after the stall."},
    {3, [] { return &A().Ldrop2; }, 218, 468, 5, 4, F_UNSIGNED, 0, 0,
     "This is an indication of how much lift is lost after the stall... thick and suercritical airfoils lose little lift, but thin low-drag airfoils lose a lot of lift here."},
    {2, [] { return &A().Dmin; }, 58, 396, 5, 4, F_UNSIGNED, 0, 0,
     "This is the minimum parasite drag coefficient of the airfoil. It probably occurs at an angle of attack close to zero degrees."},
    {2, [] { return &A().DminCL; }, 138, 396, 5, 4, F_SIGNED, 0, 0,
     "This is the coefficient of lift at which the minimum drag coefficient is achieved. It is probably close to the lift intercept value you entered above."},
    {2, [] { return &A().Dal10; }, 218, 396, 5, 4, F_UNSIGNED, 0, 0,
     "This is the parasite drag coefficient of the airfoil at an angle of attack of 10 degrees."},
    {2, [] { return &A().Dpow; }, 298, 396, 5, 4, F_UNSIGNED, 0, 0,
     "This number is theoretically close to 2.0, but you can tune it to fit actual data."},
    {2, [] { return &A().Bloc; }, 58, 336, 5, 4, F_SIGNED, 0, 0,
     "Some airfoils have a certain angle of attack range where the airflow is laminar, resulting in very low drag. This is the lift coefficient of the laminar flow low-drag bucket, if any."},
    {2, [] { return &A().Bwidth; }, 138, 336, 5, 4, F_UNSIGNED, 0, 0,
     "This is how wide the low-drag laminar flow bucket is, in terms of lift coefficient. It is the lift coefficient range across which dragis reduced by laminar flow."},
    {2, [] { return &A().Bdepth; }, 218, 336, 5, 4, F_UNSIGNED, 0, 0,
     "This is how much the coefficient of drag is reduced by laminar flow (if any)."},
    {2, [] { return &A().Bpower; }, 298, 336, 5, 4, F_UNSIGNED, 0, 0,
     "This is the power of curvature of the low-drag laminar flow bucket... 2.0 might be good guess."},
    {1, [] { return &A().cmal2; }, 138, 264, 5, 3, F_SIGNED, 0, 0, k_help_cmal},
    {1, [] { return &A().cmal3; }, 228, 264, 5, 3, F_SIGNED, 0, 0, k_help_cmal},
    {1, [] { return &A().cm1; }, 58, 204, 5, 4, F_SIGNED, 0, 0,
     "This is the coefficient of pitching moment at -20 degrees angle of attack. The pitch moment is an indication of how much the airfoil tends to twist UP. Since airfoils almost always pitch DOWN, this number is almost always negative."},
    {1, [] { return &A().cm2; }, 138, 204, 5, 4, F_SIGNED, 0, 0, k_help_cm2},
    {1, [] { return &A().cm3; }, 218, 204, 5, 4, F_SIGNED, 0, 0, k_help_cm2},
    {1, [] { return &A().cm4; }, 298, 204, 5, 4, F_SIGNED, 0, 0,
     "This is the coefficient of pitching moment at  20 degrees angle of attack. The pitch moment is an indication of how much the airfoil tends to twist UP. Since airfoils almost always pitch DOWN, this number is almost always negative."},
    {0, [] { return &A().almin; }, 58, 132, 5, 3, F_RANGE, -19.999f, -10.001f, k_help_stall_neg},
    {0, [] { return &A().almax; }, 298, 132, 5, 3, F_RANGE, 10.001f, 19.999f, k_help_stall_pos},
};

// Colour of each field group.
const int k_group_colour[5] = {62, 85, 72, 66, 61};

// The rows of the current range.
int first_row() { return set.full_range ? 0 : 160; }
int last_row() { return set.full_range ? AFL_ALPHA_DIM - 1 : 560; }
float first_angle() { return set.full_range ? -180.0f : -20.0f; }
float last_angle() { return set.full_range ? 180.0f : 20.0f; }

// The drag scale follows the range.
void set_scales()
{
    cls = 0.5f;
    // Drag needs two scales: the narrow range magnifies it so that 0.02 reaches the top, while the
    // full range leaves room for values up to 2.
    cds = set.full_range ? 0.5f : 50.0f;
    cms = 1.0f;
}

// The 26 fields; 1 when a click changed one.
int draw_fields()
{
    int changed = 0;
    for (int g = 0; g <= 4; ++g) {
        // The table is walked once per group, so fields appear in group order 0..4 whatever their
        // order in the table.
        for (int k = 0; k < 26; ++k) {
            const field_def& f = k_fields[k];
            if (f.group != g) continue;
            float* v = f.var();
            // The button writes through v, so the old value has to be kept to tell a real change
            // from a click that left the number as it was.
            const float before = *v;
            const int col = k_group_colour[g];
            const char* label = mnw.text[k];
            int hit = 0;
            if (f.kind == F_RANGE) hit = BTN_float_range(col, f.x, f.y, v, f.dig, f.dec, f.lo, f.hi, label, f.help);
            else hit = BTN_float(col, f.x, f.y, v, f.dig, f.dec, f.kind == F_SIGNED ? 1 : 0, label, f.help);
            if (hit && *v != before) {
                changed = 1;
                // The grid switches to the scale of the curve just edited. Groups 0 and 4 belong
                // to no single curve and leave the grid alone.
                if (g == 3) grid_group = 0;
                if (g == 2) grid_group = 1;
                if (g == 1) grid_group = 2;
            }
        }
    }
    return changed;
}

void draw_grid()
{
    static const int colours[3] = {66, 72, 85};
    const float s = grid_group == 0 ? cls : grid_group == 1 ? cds : cms;
    const int col = colours[grid_group];
    // Steps of 0.05 of the graph's half height: with a scale of 0.5 the lines run from -2 to 2
    // every 0.1. The small margin at both ends keeps float rounding from dropping the last line.
    for (float v = -1.0f / s - 0.00001f; v <= 1.0f / s + 0.00001f; v += 0.05f / s) {
        // The line at zero is left to draw_zero_line. The finest step, 0.001 at a scale of 50, is
        // well above this limit, so no other line is lost.
        if (std::fabs(v) <= 0.0001f) continue;
        // Same mapping as element_xy, so lines and curves agree: a value of 1 at scale 0.5 lands
        // three quarters of the way up.
        const float y = screen_y1 + (v * s + 1.0f) / 2.0f * (screen_y2 - screen_y1);
        OGL_number(col, 391, y - 3.0f, v, 5, 3, 1, 105);
        OGL_line(col, 0.4f, screen_x1, y, screen_x2, y);
    }
}

void draw_zero_line()
{
    const float ym = (screen_y1 + screen_y2) / 2.0f;
    OGL_line(61, 1.0f, screen_x1, ym, screen_x2, ym);
    const int a0 = int(first_angle()), a1 = int(last_angle());
    // One tick per whole degree, 41 in the narrow range and 361 in the full one, with -10, 0 and
    // 10 drawn stronger.
    for (int a = a0; a <= a1; ++a) {
        const float x = lin(float(a), first_angle(), last_angle(), screen_x1, screen_x2, false);
        const bool strong = a == -10 || a == 0 || a == 10;
        OGL_line(61, strong ? 1.0f : 0.25f, x, ym - 5.0f, x, ym + 5.0f);
    }
}

// Draws one table over the rows of the current range. The table is indexed by row directly, so it
// must hold AFL_ALPHA_DIM values when the full range is shown.
void draw_curve(int colour, const float* table, float scale)
{
    OGL_setstate(3, 0, 5, 7, 9, 11, 13);
    OGL_setcolorINDEX(colour, 1.0f);
    glBegin(GL_LINE_STRIP);
    // A point outside the graph adds no vertex, so the strip joins its neighbours on either side
    // with a straight line instead of breaking.
    for (int n = first_row(); n <= last_row(); ++n) elementpoint(n, table[n] * scale);
    glEnd();
}

}  // namespace

// Turns a table row and an already scaled value into graph coordinates. Both results are written
// even when the answer is false, which means the point lies outside the graph.
bool element_xy(int row, float value, float* x, float* y)
{
    const float r = float(row);
    float px;
    if (set.full_range) {
        // The rows are not evenly spaced in angle: the middle 400 are much denser than the 160 on
        // each side. Each stretch therefore gets its own linear map, and they meet at rows 160 and
        // 560.
        if (row <= 160) px = lin(r, 0, 160, screen_x1, screen_x_n160, true);
        else if (row <= 560) px = lin(r, 160, 560, screen_x_n160, screen_x_p160, true);
        else px = lin(r, 560, 720, screen_x_p160, screen_x2, true);
    } else {
        // Left unlimited, so a row outside 160..560 falls beyond the edge and is refused below
        // rather than piled up on the border.
        px = lin(r, 160, 560, screen_x1, screen_x2, false);
    }
    // Also unlimited: a value past full scale is left out, not drawn flat along the edge.
    const float py = lin(value, -1, 1, screen_y1, screen_y2, false);
    *x = px;
    *y = py;
    return px >= screen_x1 && px <= screen_x2 && py >= screen_y1 && py <= screen_y2;
}

// The limit matters before the mouse has first entered the graph, when cursor_x is still 0.
float cursor_angle(float x) { return lin(x, screen_x1, screen_x2, first_angle(), last_angle(), true); }

// The inverse of element_xy for the horizontal axis, with the same stretches, so the read-out
// matches the curve under the cursor. A quarter of the way across the narrow range gives row 160 +
// 0.25 * 400 = 260, where cursor_angle gives -10 degrees.
int cursor_row(float x)
{
    float r;
    if (set.full_range) {
        if (x <= screen_x_n160) r = lin(x, screen_x1, screen_x_n160, 0, 160, true);
        else if (x <= screen_x_p160) r = lin(x, screen_x_n160, screen_x_p160, 160, 560, true);
        else r = lin(x, screen_x_p160, screen_x2, 560, 720, true);
    } else {
        r = lin(x, screen_x1, screen_x2, 160, 560, true);
    }
    // The fraction is cut off, not rounded, and the limit guarantees a valid table index for the
    // read-outs.
    return intlim(int(r), 0, AFL_ALPHA_DIM - 1);
}

}  // namespace camberforge

using camberforge::set;

// Must be called between glBegin and glEnd. The window origin is added because element_xy works in
// window coordinates, and the half moves the point to the pixel centre.
void elementpoint(int row, float value)
{
    float x, y;
    if (camberforge::element_xy(row, value, &x, &y)) glVertex2f(x + mnw.win_x + 0.5f, y + mnw.win_y + 0.5f);
}

void APPLICATION_update()
{
    using namespace camberforge;
    // Comes first because the grid and the curves both use these scales in the same frame.
    set_scales();
    // 1. frames
    BTN_frame2(3, 0, 0, mnw.win_dx, mnw.win_dy, mnw.wind_name);
    BTN_frame2(6, 26, 36, mnw.win_dx - 52.0f, mnw.win_dy - 90.0f, "");
    BTN_frame2(6, 378, 50, 608, 650, "");
    BTN_frame2(6, 38, 50, 330, 52, "");
    BTN_frame2(6, 38, 110, 330, 62, "");
    // Frames for groups 1 to 4, bottom to top: group 1 starts at 50 + 132 = 182 and holds the
    // fields at 204 and 264.
    for (int g = 1; g <= 4; ++g) BTN_frame2(6, 38, 50.0f + 132.0f * float(g), 330, 122, "");

    // 2, 3. the fields; a change regenerates the curves at once
    if (draw_fields() && mnw.mouse_clicked) {
        // Runs before the curves are drawn below, so the same frame already shows the new shape.
        generate_cl_cd_cm(0, 0, 0, 0);
        set.airfoil_mod = 1;
    }

    // 4. cursor
    if (mnw.mx >= screen_x1 && mnw.mx <= screen_x2 && mnw.my >= screen_y1 && mnw.my <= screen_y2) cursor_x = mnw.mx;
    OGL_line(61, 1.0f, cursor_x, screen_y1, cursor_x, screen_y2);

    // 5, 6. grid and zero line
    draw_grid();
    draw_zero_line();

    // 7. curves
    const airf_struct& a = afl[0];
    draw_curve(66, a.cl[0][0][0], cls);
    draw_curve(72, a.cd[0][0][0], cds);
    draw_curve(85, a.cm[0][0][0], cms);

    // 8. read-out
    OGL_number(62, 55, 80, cursor_angle(cursor_x), 5, 2, 1, 105);
    // the file name on a line of its own above the read-outs, cut to the box
    char shown[31];
    // At most 30 characters are taken, which leaves the last byte of the buffer for the closing
    // zero.
    const size_t len = strnlen(set.C_file, sizeof shown - 1);
    std::memcpy(shown, set.C_file, len);
    shown[len] = 0;
    OGL_string(61, 55, 90, shown, 9999, 105);
    const int n = cursor_row(cursor_x);
    // The read-outs show the table values themselves, without the drawing scales.
    OGL_number(66, 250, 80, a.cl[0][0][0][n], 5, 4, 1, 105);
    OGL_number(72, 250, 70, a.cd[0][0][0][n], 5, 4, 1, 105);
    OGL_number(85, 250, 60, a.cm[0][0][0][n], 5, 4, 1, 105);
}

void APPLICATION_handlekey(int32_t use_code, int32_t int_key)
{
    (void)use_code;
    (void)int_key;
}

// Answers 1 once a file has been chosen, even if the write then fails; a caller that needs the
// outcome of the write must look at airfoil_mod.
int saveasproc()
{
    if (!MACIBM_opensave(999, 1, set.C_file, set.C_path)) return 0;
    set.have_name = 1;
    write_out_foil(set.C_path, 0, 0, 0, 0);
    return 1;
}

// Carries out a command without asking about unsaved changes. Call it through donewdeal, which
// settles them first.
void dothing(int code)
{
    if (code == 100) reset_to_default();
    if (code == 101) {
        // the name changes only with the airfoil: a file that does not read
        // leaves the airfoil under edit and its name as they were
        char name[AFL_SET_TEXT], path[AFL_SET_TEXT];
        // The dialog works on copies, so cancelling it or choosing an unreadable file cannot
        // disturb the record.
        std::memcpy(name, set.C_file, sizeof name);
        std::memcpy(path, set.C_path, sizeof path);
        if (MACIBM_opensave(998, 1, name, path)) {
            if (read_in_foil(path, 0, 0, 0, 0, nullptr)) {
                std::memcpy(set.C_file, name, sizeof name);
                std::memcpy(set.C_path, path, sizeof path);
            } else if (xer.is_open()) {
                xer << "This airfoil file could not be read:\n" << path << "\n";
                xer.flush();
            }
        }
    }
    if (code == 107) {
        handle_prefs(0, 8, gen_path);
        // The batch and start-up loops test this flag and stop on it.
        gdone = 1;
    }
}

namespace {

// Asks about unsaved changes; true when the caller may go on (saved, or
// not to be saved). A save that failed keeps the changes and stops.
bool changes_settled()
{
    if (!set.airfoil_mod) return true;
    // Answer 1 saves, 2 goes on without saving, and anything else stops the command.
    const int32_t answer = MACIBM_nuke_alert(set.C_file, 1);
    if (answer == 1) {
        if (set.have_name) write_out_foil(set.C_path, 0, 0, 0, 0);
        else if (!saveasproc()) return false;
        // The write's success is read from the flag: a complete write has cleared it, a failed one
        // leaves it set and so holds the command back.
        return !set.airfoil_mod;
    }
    return answer == 2;
}

bool g_batch_running = false;  // the re-save of the airfoil folder is under way

}  // namespace

// The editor's work that must keep frames coming at rest: the re-save of
// the airfoil folder runs a frame for each airfoil, which takes no wait at
// rest while it runs.
void APPLICATION_rest_jobs()
{
    if (g_batch_running) MACIBM_frame_job_at(0.0f);
}

void donewdeal(int code)
{
    if (changes_settled()) dothing(code);
}

void batch_update()
{
    // Needed because the loop below overwrites the airfoil under edit with each file it reads.
    if (!changes_settled()) return;
    MACIBM_alert(0, "OK I shall now re-save every airfoil in the AIRFOILS folder.",
                 "This will get them all up to the latest format.",
                 "This new format has data all the way to plus and minus 180 degrees angle of attack.",
                 "This improves realism on helos and gyros... especially the fast ones, where parts of the rotor are moving BACKWARDS!",
                 15);
    // The program may have been told to quit while the message was up.
    if (gdone) return;
    C_plus_C(app_path, "Airfoils:", wrk_path);
    const int32_t count = GetDirItems(1);
    // the listing is copied first: a frame may list folders again
    static char paths[FILE_DIR_DIM][FILE_DIR_PATH_LEN];
    static char folder[FILE_DIR_DIM];
    // The count is held to the size of the two arrays, so a larger listing is cut and a negative
    // count gives no work.
    const int32_t n = intlim(count, 0, FILE_DIR_DIM);
    for (int32_t k = 0; k < n; ++k) {
        std::memcpy(paths[k], g_path[k], FILE_DIR_PATH_LEN);
        paths[k][FILE_DIR_PATH_LEN - 1] = 0;
        folder[k] = g_is_folder[k];
    }
    // APPLICATION_rest_jobs reads this flag. The loop has no return inside it, so the flag is
    // cleared however the loop ends.
    g_batch_running = true;
    for (int32_t k = 0; k < n && !gdone; ++k) {
        if (folder[k]) continue;
        char path[FILE_DIR_PATH_LEN];
        C_to_C(paths[k], path);
        // A file that fails is logged and skipped, and the record keeps the name of the last
        // airfoil that was read.
        if (!read_in_foil_quiet(path, 0, 0, 0, 0, nullptr)) {
            if (xer.is_open()) {
                xer << "This is not an airfoil I can re-save, so I skipped it:\n" << path << "\n";
                xer.flush();
            }
            continue;
        }
        // the airfoil read is the current one, whether or not its re-save
        // works, under the path the write used (its ending lower-cased)
        write_out_foil(path, 0, 0, 0, 0);
        // Finds the part after the last separator, so a path ending in "Airfoils:wing.afl" gives
        // "wing.afl"; a path without separators is used whole. This follows the write because the
        // write may alter the path.
        const char* name = path;
        for (const char* c = path; *c; ++c)
            if (*c == '/' || *c == ':' || *c == '\\') name = c + 1;
        std::snprintf(set.C_file, sizeof set.C_file, "%s", name);
        std::snprintf(set.C_path, sizeof set.C_path, "%s", path);
        // Lets a frame run after each airfoil, so the screen keeps up and a request to quit can
        // end the loop.
        MACIBM_event_proc();
    }
    g_batch_running = false;
}

void APPLICATION_handlemenu(int32_t code)
{
    switch (code) {
    case 0: MACIBM_alert(0, "", "", "", "", 14); break;
    // These three would lose the airfoil under edit, so they go through the unsaved-changes
    // question. Code 105 asks for itself inside batch_update.
    case 100:
    case 101:
    case 107: donewdeal(code); break;
    case 102:
        // Save without a name turns into Save As, since C_path may still belong to an earlier
        // airfoil.
        if (set.have_name) write_out_foil(set.C_path, 0, 0, 0, 0);
        else saveasproc();
        break;
    case 103: saveasproc(); break;
    case 105: batch_update(); break;
    case 200:
        set.full_range = !set.full_range;
        // Kept in step with set_scales, so the drag scale fits the new range even before the next
        // frame.
        camberforge::cds = set.full_range ? 0.5f : 50.0f;
        break;
    default: break;
    }
}

int WinMain()
{
    mnw_program = MNW_CAMBERFORGE;
    camberforge::prefs_record();
    MACIBM_init();
    // Shows the start-up screen for up to 201 passes, fewer if the program is told to quit.
    for (int k = 0; k < 201 && !gdone; ++k) MACIBM_showinit("");
    // The defaults go in before the preferences and the file, so there is a complete airfoil to
    // edit even if the last one cannot be read.
    reset_to_default();
    handle_prefs(0, 7, gen_path);
    // the airfoil of the last run; one that no longer reads leaves a new,
    // untitled airfoil
    if (!read_in_foil_quiet(set.C_path, 0, 0, 0, 0, nullptr)) APPLICATION_foil_new();
    MACIBM_main_loop();
    MACIBM_finishup();
    return 0;
}
