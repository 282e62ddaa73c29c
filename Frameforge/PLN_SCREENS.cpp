// Frameforge's screens: one call a frame draws the open screen, lets its
// widgets edit the aircraft under edit in place, re-derives the aircraft and,
// with no screen open, draws the main view of it.
#include "PLN_SCREENS.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "KQ_BITMAP.h"
#include "KQ_BTN.h"
#include "KQ_DRPLANE.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"
#include "PLN_PROCS.h"
#include "PLN_SCREENS_more.h"
#include "PLN_SCREENS_parts.h"

namespace frameforge {
// The start value picks the author entry, but APPLICATION_update puts it to -1 on each frame whose
// top window is not screen 200. It therefore lasts only if screen 200 is the first screen shown.
int32_t text_edit = 0;
}

// ================================================================ help texts

namespace {

// Glues lead, the point's name and the common advice into one sentence. S has to read well before
// " is.", so "tow hook location" through x_name gives "This is how far to the side of the
// reference point the tow hook location is."
const char* location_help(const char* lead, const char* S)
{
    // The write is bounded by str_dim, so a long name is cut rather than overrunning C_s. Neither
    // lead nor S may point into C_s itself, since snprintf must not read from the buffer it
    // writes. A null S counts as an empty name.
    std::snprintf(C_s, str_dim,
                  "%s%s is. The reference point may be any point on the aircraft, but you have to use the SAME "
                  "reference point for ALL the data you enter on the aircraft. The nose of the aircraft is a "
                  "typical reference point.",
                  lead, S ? S : "");
    // The caller gets the shared buffer, not a copy. Two of these texts cannot be held at the same
    // time: use one before asking for the next.
    return C_s;
}

}  // namespace

const char* x_name(const char* S) { return location_help("This is how far to the side of the reference point the ", S); }
const char* y_name(const char* S) { return location_help("This is how far above the reference point the ", S); }
const char* z_name(const char* S) { return location_help("This is how far behind the reference point the ", S); }

// ================================================================ the editor's view switches

void editor_view_flags(int* move_cons, int* draw_wire, int* lite_tex)
{
    *move_cons = frameforge::set.move_cons;
    *draw_wire = frameforge::set.draw_wire;
    *lite_tex = frameforge::set.lite_tex;
}

// ================================================================ the screen table

int32_t APPLICATION_screen_size(int32_t nw, float* dx, float* dy, int32_t* title)
{
    // One row covers the codes first to last, which share one size. Their titles are consecutive
    // interface texts that start at title.
    struct screen { int32_t first, last; float dx, dy; int32_t title; };
    // The ranges do not overlap, so the order of the rows does not matter. Code 212 falls into
    // 210..216 and gets 633 by 617 with title 355 + 2 = 357. A new row for several screens needs
    // its title texts stored one after another in the same order as the codes.
    static const screen k_screens[] = {
        {200, 200, 930, 737, 350},  {203, 203, 1020, 750, 384}, {204, 204, 1020, 750, 383},
        {206, 206, 768, 713, 353},  {207, 207, 1024, 763, 354}, {208, 208, 417, 277, 352},
        {210, 216, 633, 617, 355},  {217, 218, 633, 320, 362},  {220, 230, 1017, 616, 364},
        {232, 232, 682, 713, 375},  {234, 234, 797, 738, 376},  {235, 235, 1023, 763, 377},
        {237, 237, 1006, 613, 378}, {300, 300, 984, 665, 379},  {301, 301, 984, 592, 379},
        {303, 303, 1024, 763, 380}, {304, 304, 864, 663, 381},  {306, 306, 744, 763, 382},
        {600, 600, 1020, 765, 486}, {601, 601, 500, 215, 487},  {602, 602, 574, 315, 488},
        {603, 603, 1017, 616, 489}, {700, 723, 505, 294, 462},
    };
    for (const screen& s : k_screens) {
        if (nw < s.first || nw > s.last) continue;
        *dx = s.dx;
        *dy = s.dy;
        *title = s.title + (nw - s.first);
        // the body screens open their drawing editor larger
        int part = -1;
        // Screens 220..229 belong to body parts 36..45, so 223 gives part 39. Screen 230 breaks
        // the run with part 47, and weapon screen 603 uses part 32. Every other code leaves part
        // at -1, which keeps it from being used as an index into edit_CAD.
        if (nw >= 220 && nw <= 229) part = 36 + (nw - 220);
        if (nw == 230) part = 47;
        if (nw == 603) part = 32;
        // With its drawing editor open, a body screen grows from the table's 1017 by 616 to 1020
        // by 762. Screen 603 also changes its title from 489 to 490, while 220..230 keep the title
        // worked out above.
        if (part >= 0 && frameforge::set.edit_CAD[part] == 1) {
            *dx = 1020;
            *dy = nw == 603 ? 762 : 762;
            *title = nw == 603 ? 490 : *title;
        }
        // All three outputs have been written by now, including any enlargement for the drawing
        // editor.
        return 1;
    }
    // The outputs are left untouched here, so a caller may use them only after a return of 1.
    return 0;  // 201 and the codes without a screen fill the display untitled
}

// ================================================================ the field table

namespace {

// Passes an offset through unchanged, but only if the field's real type T is the type R that the
// table entry claims. The offset alone carries no type, and pln_run_table casts it to a float or
// int32_t pointer, so a mismatch has to be stopped here, while compiling.
template <class T, class R>
constexpr size_t of(size_t off)
{
    static_assert(std::is_same_v<T, R>, "field type");
    return off;
}
// Offset of a float field for the number, location and speed kinds. remove_extent strips one array
// dimension, so naming an array field is accepted too and gives the offset of its first element.
#define PF(name) of<std::remove_extent_t<decltype(acft_struct::name)>, float>(offsetof(acft_struct, name))
// The int32_t counterpart of PF, for the check and list kinds. Using PF for such a field, or PI
// for a float, does not compile.
#define PI(name) of<std::remove_extent_t<decltype(acft_struct::name)>, int32_t>(offsetof(acft_struct, name))

// These conditions read pln[0] afresh each time a table is run, so a change of engine count or
// gear shows or hides its fields without further work. Vmca, for example, needs more than one
// engine and ac_type 0.
bool multi_prop() { return pln[0].num_engines > 1 && pln[0].ac_type == 0; }
bool plane() { return pln[0].ac_type == 0; }
bool retract() { return pln[0].gear_retract != 0; }

const char* const k_speed_help = " THESE NUMBERS ARE FOR AIRSPEED INDICATOR MARKINGS ONLY, AND ARE NOT USED IN THE FLIGHT MODEL!";
const char* const k_warn_help =
    "Use this option if your aircraft has an aural warning system for things like sink rate and landing gear. This "
    "is normally used on airliners.";
const char* const k_nav_help = "Check here if there are standard nav-lights and beacon visible from the outside.";
const char* const k_hud_help =
    "This is where on the windshield the horizon will be, straight ahead, with the nose level. This is how many "
    "pixels ";

}  // namespace

// A speed entry has 3 digits, no decimals and no sign, which allows 0 to 999 in the unit on show.
// The last argument is the condition for showing it, where nullptr means always.
#define SPD(name, x, y, lab, when, help) {200, PF(name), PLN_SPEED, 3, 0, 0, 0, 0, x, y, lab, 0, 0, help, when}
// The arguments after the field name are digits, decimals and sign. 3, 1, 1 therefore gives a
// signed field that reaches 99.9 either way. lo and hi stay 0 because PLN_NUM does not read them.
#define NUM(scr, name, d, c, s, x, y, lab, help) {scr, PF(name), PLN_NUM, d, c, s, 0, 0, x, y, lab, 0, 0, help, nullptr}
#define CHK(scr, name, x, y, lab, help) {scr, PI(name), PLN_CHECK, 0, 0, 0, 0, 0, x, y, lab, 0, 0, help, nullptr}
// label names the caption text and list the interface text that holds the choices. What the record
// stores is the index of the choice, so reordering the choices in that text changes the meaning of
// saved values.
#define LST(name, x, y, lab, list, help) {200, PI(name), PLN_LIST, 0, 0, 0, 0, 0, x, y, lab, 0, list, help, nullptr}
// S is the bare name of the point, not a full help sentence. It travels in the help slot, and
// pln_run_table builds the sentence from it with x_name, y_name or z_name according to kind. 4
// digits with 1 decimal reach 999.9 either way.
#define LOC(scr, kind, name, x, y, lab, S) {scr, PF(name), kind, 4, 1, 1, 0, 0, x, y, lab, 0, 0, S, nullptr}
// Expands to four table entries: a check box at the top and the Z, X and Y locations below it at
// 515, 465 and 415. Note the order Z, X, Y in the arguments. The locations carry no condition, so
// they stay editable while the box is off.
#define COLUMN(x, has, has_help, Z, X, Y, S, SY, l1, l2, l3)                                                          \
    CHK(200, has, x + 20, 555, -1, has_help), LOC(200, PLN_LOC_Z, Z, x, 515, l1, S),                                 \
        LOC(200, PLN_LOC_X, X, x, 465, l2, S), LOC(200, PLN_LOC_Y, Y, x, 415, l3, SY)

// Speeds in the order the unit conversion of screen 200 covers them.
const pln_field pln_fields[] = {
    // ---- screen 200: speeds and limits
    SPD(Vmca, 88, 565, 0, multi_prop, "This is the minimum speed below which you can still steer the plane with an engine out and the other at full throttle. THESE NUMBERS ARE FOR AIRSPEED INDICATOR MARKINGS ONLY, AND ARE NOT USED IN THE FLIGHT MODEL!"),
    SPD(Vso, 88, 515, 1, plane, "This is the speed below which the airplane will stall with the flaps deployed. THESE NUMBERS ARE FOR AIRSPEED INDICATOR MARKINGS ONLY, AND ARE NOT USED IN THE FLIGHT MODEL!"),
    SPD(Vs, 88, 465, 2, plane, "This is the speed below which the airplane will stall with the flaps retracted. THESE NUMBERS ARE FOR AIRSPEED INDICATOR MARKINGS ONLY, AND ARE NOT USED IN THE FLIGHT MODEL!"),
    SPD(Vyse, 88, 415, 3, multi_prop, "This is the best climb speed with one engine out. THESE NUMBERS ARE FOR AIRSPEED INDICATOR MARKINGS ONLY, AND ARE NOT USED IN THE FLIGHT MODEL!"),
    SPD(Vfe, 88, 365, 4, plane, "This is the maximum allowable speed for extended flaps. THESE NUMBERS ARE FOR AIRSPEED INDICATOR MARKINGS ONLY, AND ARE NOT USED IN THE FLIGHT MODEL!"),
    SPD(Vle, 88, 315, 5, retract, "TThis is the maximum allowable speed for extended gear. THESE NUMBERS ARE FOR AIRSPEED INDICATOR MARKINGS ONLY, AND ARE NOT USED IN THE FLIGHT MODEL!"),
    SPD(Vno, 88, 265, 6, plane, "This is the maximum allowable speed for flying in rough air. THESE NUMBERS ARE FOR AIRSPEED INDICATOR MARKINGS ONLY, AND ARE NOT USED IN THE FLIGHT MODEL!"),
    SPD(Vne, 88, 215, 7, nullptr, "This is the maximum allowable airspeed. The airframe will fail if you exceed this speed by more than about 25%. THESE NUMBERS ARE FOR AIRSPEED INDICATOR MARKINGS AND LIMIT-LOADS ONLY, AND ARE NOT USED IN THE FLIGHT MODEL!"),
    {200, PF(Mmo), PLN_NUM, 4, 2, 0, 0, 0, 78, 165, 8, 0, 0, "This is the maximum allowable mach number, applicable to turbine machines only. THESE NUMBERS ARE FOR AIRSPEED INDICATOR MARKINGS ONLY, AND ARE NOT USED IN THE FLIGHT MODEL!", plane},
    NUM(200, Gpos, 3, 1, 0, 88, 115, 9, "This is the maximum allowable POSITIVE G-load, above which you will suffer catastrophic airframe failure. Normal category: 5.7. Utility category: 6.6. (These are ULTIMATE NOT LIMIT loads! Handbooks typically list the LIMIT loads, but the ULTIMATE (actual failure) loads are 50% higher!)."),
    NUM(200, Gneg, 3, 1, 0, 88, 65, 10, "This is the maximum allowable NEGATIVE G-load, above which you will suffer catastrophic airframe failure. Normal category: 2.3. Utility category: 2.6. (These are ULTIMATE NOT LIMIT loads! Handbooks typically list the LIMIT loads, but the ULTIMATE (actual failure) loads are 50% higher!)."),
    // ---- screen 200: lights and locations
    LOC(200, PLN_LOC_Z, peZ, 280, 515, 11, "pilot's viewpoint location"),
    LOC(200, PLN_LOC_X, peX, 280, 465, 12, "pilot's viewpoint location"),
    LOC(200, PLN_LOC_Y, peY, 280, 415, 13, "pilot's viewpoint location"),
    COLUMN(350, has_lanlite1, "Check here if there is a landing light.", lanlite1Z, lanlite1X, lanlite1Y, "landing light location", "landing light location", -1, -1, -1),
    COLUMN(410, has_lanlite2, "Check here if there is a second landing light.", lanlite2Z, lanlite2X, lanlite2Y, "landing light location", "landing light location", -1, -1, -1),
    COLUMN(470, has_lanlite3, "Check here if there is a third landing light.", lanlite3Z, lanlite3X, lanlite3Y, "landing light location", "landing light location", -1, -1, -1),
    COLUMN(530, has_fuserb1, "Check here if there is a rotating beacon.", fuserb1Z, fuserb1X, fuserb1Y, "rotating beacon location", "rotating beacon location", -1, -1, -1),
    COLUMN(590, has_fuserb2, "Check here if there is a second rotating beacon.", fuserb2Z, fuserb2X, fuserb2Y, "rotating beacon location", "rotating beacon lowcation", -1, -1, -1),
    COLUMN(650, has_taillite, "Check here if there is a tail light.", tailliteZ, tailliteX, tailliteY, "tail light location", "tail light location", -1, -1, -1),
    COLUMN(710, has_refuel, "Check here if there is a refueling port for air-to-air refueling. THIS MAY EITHER BE THE PROBE THAT DISPATCHES THE FUEL, IN THE CASE OF THE REFUELER, OR THE RECEPTACLE, IN THE CASE OF THE PLANE THAT RECIEVES THE FUEL.", refuel_Z, refuel_X, refuel_Y, "refueling port location", "refueling port location", 14, 15, 16),
    // ---- screen 200: display and options
    NUM(200, yawstringx, 3, 0, 0, 290, 365, 17, "yaw string location"),
    NUM(200, yawstringy, 3, 0, 0, 290, 315, 18, "yaw string location"),
    NUM(200, HUD_cntrx, 3, 0, 0, 470, 365, 19, "This is where on the windshield the horizon will be, straight ahead, with the nose level. This is how many pixels right from the left side of the screen. 512 is recomended. It is also the HUD center location."),
    NUM(200, HUD_cntry, 3, 0, 0, 470, 315, 20, "This is where on the windshield the horizon will be, straight ahead, with the nose level. This is how many pixels up from the bottom of the screen. 590 is recomended. It is also the HUD center location."),
    NUM(200, HUD_delx, 3, 0, 0, 650, 365, 21, "This is the HUD width in pixels, if you have a HUD."),
    NUM(200, HUD_dely, 3, 0, 0, 650, 315, 22, "This is the HUD height in pixels, if you have a HUD."),
    NUM(200, lanlite_the, 3, 1, 1, 420, 215, 23, "This is the landing light vertical angle... enter a negative number to aim it down a bit if you like... we find a value of -5.0 works well."),
    NUM(200, stall_warn_alpha, 3, 1, 1, 420, 165, 321, "This is the angle of attack at which the stall warning comes on. This is only used by the stall WARNING, and has no inmpact on the aerodynamics."),
    LOC(200, PLN_LOC_Z, tow_hook_Z, 330, 115, 337, "tow hook location"),
    LOC(200, PLN_LOC_Y, tow_hook_Y, 330, 65, 338, "tow hook location"),
    LOC(200, PLN_LOC_Z, win_hook_Z, 465, 115, 339, "winch hook location"),
    LOC(200, PLN_LOC_Y, win_hook_Y, 465, 65, 340, "winch hook location"),
    LST(HUD_type, 630, 215, 28, 25, "This is what type of Heads Up Display, if any, your craft has. Be sure to enter some decent values for the HUD width and height in the fileds above!"),
    LST(cockpit_type, 630, 165, 29, 26, "This is what type of cockpit your craft has. If you do not like any of the choices, you can make your own custom cockpits. See the aicraft included with the program for samples."),
    LST(asi_kts, 630, 115, 27, 24, "This indicates if your craft uses miles per hour or knots for airspeed indication."),
    CHK(200, warn1EQ, 750, 230, 240, k_warn_help),
    CHK(200, warn2EQ, 750, 195, 327, k_warn_help),
    CHK(200, is_glossy, 750, 160, 30, "Check here if the plane has a gloss not matte finish."),
    CHK(200, has_navlites, 750, 125, 31, k_nav_help),
    CHK(200, draw_geo_frnt_views, 750, 90, 32, k_nav_help),
    CHK(200, draw_geo_side_views, 750, 55, 33, k_nav_help),
    // ---- screen 208: systems
    CHK(208, ff_hydraulic, 130, 180, 37, "Hydraulic flight control systems boost controls that are too heavy to be manipulated by human strength. Unfortuanately for humans, they can also fail, rendering an airplane virtually un-steerable. Hydraulic failures can occurr in Avimber."),
    CHK(208, ff_stickshaker, 130, 150, 38, "Stick-shakers are helpful but annoying little devices that thrash the stick around in your hand if the airplane gets close to stalling. They are typically installed in big biz-jets and airliners."),
    NUM(208, max_press_diff, 3, 2, 0, 175, 65, 324, "This is maximum pressurization that the pressurization system can provide, in PSI.. Earth standard atmosphere is 14.7 at sea level."),
};
// The length is taken here because the header declares the array without a size, so sizeof would
// not work on it elsewhere. That extern declaration also gives these const objects external
// linkage, which is why the header has to be included before them.
const size_t pln_field_count = sizeof pln_fields / sizeof pln_fields[0];

#undef COLUMN
#undef LOC
#undef LST
#undef CHK
#undef NUM
#undef SPD

namespace {

// An index outside the interface texts, such as the -1 of a field without a label, yields an empty
// string instead of a read beyond the array.
const char* text_of(int32_t n) { return n >= 0 && n < MNW_TEXT_DIM ? mnw.text[n] : ""; }

// The label of a field: both halves, or on a column screen only the name
// (first column) or only the units (last column).
void field_label(const pln_field& f, char* out)
{
    // out must hold str_dim bytes. It is emptied first so that a field without a label returns a
    // valid empty string.
    out[0] = 0;
    if (f.label < 0) return;
    const char* src = text_of(f.label);
    if (f.column == 0) {
        std::snprintf(out, str_dim, "%s", src);
        return;
    }
    // label0to12 splits the text into its two halves. Column 1 prints the name, and any other
    // non-zero column prints the units behind a '|'. The units are capped at 498 characters, which
    // makes 500 bytes with the bar and the terminator.
    char name[str_dim], units[str_dim];
    label0to12(src, name, units);
    if (f.column == 1) std::snprintf(out, str_dim, "%s", name);
    else std::snprintf(out, str_dim, "|%.498s", units);
}

}  // namespace

// One widget per field of the table that belongs to the screen; returns 1
// when a field changed, and the changed field through *which (the last one
// of the frame).
int32_t pln_run_table(const pln_field* table, size_t count, int32_t screen, const pln_field** which)
{
    int32_t any = 0;
    // Table offsets count bytes from the start of the record, so the base has to be a byte
    // pointer. It is fixed to pln[0]: every table works on the aircraft under edit.
    auto* base = reinterpret_cast<unsigned char*>(&pln[0]);
    for (size_t k = 0; k < count; ++k) {
        const pln_field& f = table[k];
        // A field whose condition fails is not run at all. Its value stays in the record as it
        // was, and it cannot be reported as changed.
        if (f.screen != screen || (f.shown && !f.shown())) continue;
        char label[str_dim];
        field_label(f, label);
        // Both pointers name the same bytes, but each case below uses only the one that fits its
        // kind. A new kind must do the same, and its table macro must check the type through PF or
        // PI.
        auto* fv = reinterpret_cast<float*>(base + f.off);
        auto* iv = reinterpret_cast<int32_t*>(base + f.off);
        int32_t hit = 0;
        switch (f.kind) {
        case PLN_NUM:
            // an unsigned field shows a negative number a design holds with
            // its sign, rather than taking it to 0 on sight
            hit = BTN_float(66, f.x, f.y, fv, f.dig, f.dec, f.sign || *fv < 0.0f, label, f.help);
            break;
        case PLN_NUM_RANGE: hit = BTN_float_range(66, f.x, f.y, fv, f.dig, f.dec, f.lo, f.hi, label, f.help); break;
        case PLN_INT_RANGE: hit = BTN_int_range(66, f.x, f.y, iv, f.dig, f.lo, f.hi, label, f.help); break;
        case PLN_CHECK: hit = BTN_boolean(f.x, f.y, iv, label, f.help); break;
        // The value to set is kept in the float lo and cast back, which is exact for whole numbers
        // up to 2 to the 24th.
        case PLN_RADIO: hit = BTN_is_int(f.x, f.y, iv, int32_t(f.lo), label, f.help); break;
        case PLN_LIST: hit = BTN_textlist(f.x, f.y, iv, text_of(f.list), label, f.help); break;
        // The help sentence is built in C_s as this call's argument. The next location field
        // overwrites it, so it serves this one widget call only.
        case PLN_LOC_X: hit = BTN_float(66, f.x, f.y, fv, f.dig, f.dec, 1, label, x_name(f.help)); break;
        case PLN_LOC_Y: hit = BTN_float(66, f.x, f.y, fv, f.dig, f.dec, 1, label, y_name(f.help)); break;
        case PLN_LOC_Z: hit = BTN_float(66, f.x, f.y, fv, f.dig, f.dec, 1, label, z_name(f.help)); break;
        case PLN_SPEED: {
            // knots are stored; miles per hour are shown and converted back
            // only when the user changes the value, so knots never drift
            const bool mph = pln[0].asi_kts == 0;
            // The widget edits a local copy. If the factor were 1.15, a stored 100 knots would
            // show as 115, and typing 138 would store 120. Without a hit the copy is dropped, so
            // rounding for display never reaches the record.
            float shown = mph ? *fv * con.nm_to_sm : *fv;
            hit = BTN_float(66, f.x, f.y, &shown, f.dig, f.dec, f.sign, label, f.help);
            if (hit) *fv = mph ? shown / con.nm_to_sm : shown;
            break;
        }
        }
        if (hit) {
            any = 1;
            // which may be null when the caller does not care. Otherwise it is written only on a
            // change, so the caller has to set its pointer to null beforehand. If several fields
            // change in one frame, the one latest in the table wins.
            if (which) *which = &f;
        }
    }
    return any;
}

static int32_t run_fields(int32_t screen, const pln_field** which)
{
    return pln_run_table(pln_fields, pln_field_count, screen, which);
}

// ================================================================ screens 200 and 208

namespace {

void screen_200()
{
    acft_struct& a = pln[0];
    BTN_frame2(2, 26, 619, 877, 64, "");
    BTN_frame2(2, 26, 36, 164, 573, text_of(400));
    BTN_frame2(2, 200, 266, 703, 343, text_of(401));
    BTN_frame2(2, 200, 36, 703, 220, text_of(402));
    OGL_string(0, 266, 572, text_of(286), 9999.0f, 103);
    BTN_chars(66, 45, 647, a.tailnum, 6, "#",
              "This is the tail number of the aircraft. Each plane in the world has it's own tail number.");
    // the entries keep to 112 characters whatever the record holds
    constexpr int32_t k_entry = 113;
    // Ends the text at index 112 in the record itself, so a longer author or description is
    // shortened for good once this screen is drawn. Both arrays must hold at least 113 bytes.
    a.author[k_entry - 1] = 0;
    a.descrip[k_entry - 1] = 0;
    // The 0 here and the 1 of the next entry are the values text_edit takes for the entry that has
    // the keyboard. They must differ between entries that share the variable.
    BTN_enterstring(122, 660, a.author, k_entry, 66, 0, &frameforge::text_edit, text_of(287));
    BTN_enterstring(122, 635, a.descrip, k_entry, 66, 1, &frameforge::text_edit, text_of(288));
    // Has to start as null, because pln_run_table leaves it alone when nothing changed and the
    // tests below rely on that.
    const pln_field* changed = nullptr;
    run_fields(200, &changed);
    // the two aural warning systems exclude each other
    if (changed && changed->off == offsetof(acft_struct, warn1EQ)) a.warn2EQ = 0;
    // Fields are told apart by their offset in the record. The rule acts only in a frame where one
    // of the two boxes changed. Should both change at once, warn2EQ stands later in the table and
    // is the one kept.
    if (changed && changed->off == offsetof(acft_struct, warn2EQ)) a.warn1EQ = 0;
}

void screen_208()
{
    BTN_frame2(2, 26, 120, 365, 102, text_of(403));
    BTN_frame2(2, 26, 36, 365, 74, text_of(461));
    // No field of this screen depends on another, so the changed one is not asked for.
    run_fields(208, nullptr);
}

// ================================================================ the main view

void main_view()
{
    pln_set_struct& s = frameforge::set;
    OGL_fillrect(24, s.lite_tex ? 1.0f : 0.25f, 0, 0, 1024, 750);
    BTN_frame2(2, 0, 0, 1024, 34, "");
    BTN_frame1(3, 487, 17, 580);
    BTN_frame1(3, 900, 17, 230);
    OGL_string(66, 202, 14, s.plane_path[0], 9999.0f, 104);
    OGL_string(66, 795, 14, text_of(314), 9999.0f, 104);
    OGL_number(66, 896, 14, pln[0].the_eqlbm, 3, 1, 1, 104);
    OGL_number(66, 956, 14, pln[0].h_eqlbm, 3, 1, 1, 104);
    // the two buttons side by side from the strip's left edge, each as wide
    // as its label, left of the file name's field
    float edge = 4.0f;
    // BTN_row_next works along the strip through edge, so the order of these two calls sets the
    // order of the buttons. The flag is cleared before the picture is tested below, so the picture
    // is gone in the same frame.
    if (BTN_bool_action(BTN_row_next(&edge, 1, text_of(315)), 18, 0, 1, text_of(315))) s.has_t_pln_totl_any = 0;
    if (BTN_bool_action(BTN_row_next(&edge, 1, text_of(316)), 18, 0, 1, text_of(316))) {
        pln_load_reference_bitmap(342, &s.has_t_pln_totl_any);
    }
    // the automatic turn; a frame of no time leaves the view alone. It
    // follows the clock: the frames go on being drawn until it is done
    if (s.rotate < s.rotate_max && mnw.prd > 0.0f) {
        MACIBM_picture_moves();
        // The step is 60 for each unit of mnw.prd, so a frame of 0.02 adds 1.2 and the speed does
        // not depend on the frame rate. The last step may pass rotate_max by less than one step,
        // after which the test above ends the turn.
        s.rotate += mnw.prd * 60.0f;
        flt[0].the = 0.0f;
        // Both angles follow rotate and are wrapped into 0 to 360: at rotate 90, psi is 180 and
        // phi is 270. They are written only during the turn, so afterwards the view can be changed
        // by other means.
        flt[0].psi = fltwrap(270.0f - s.rotate, 0.0f, 360.0f);
        flt[0].phi = fltwrap(-s.rotate, 0.0f, 360.0f);
    }
    // Clips to y 35 up to 750, which keeps a tall reference picture off the strip of buttons and
    // numbers at the bottom.
    OGL_scissors(0, 35, 1024, 715);
    // du and dv are the used part of texture 342, tu and tv its full size. Their ratios become the
    // texture coordinates, so the unused margin is not drawn.
    const float du = s.dx_use[342], dv = s.dy_use[342], tu = s.dx_tot[342], tv = s.dy_tot[342];
    // All four sizes must be above zero, since du, tu and tv are divisors below. A set flag alone
    // is not enough to draw.
    if (s.has_t_pln_totl_any && du > 0.0f && dv > 0.0f && tu > 0.0f && tv > 0.0f) {
        // The picture fills the width of 1024, keeps its proportions and is centred on y 375, half
        // of 750. A used part of 512 by 256 gives h = 512 and y0 = 119. One of 512 by 512 gives h
        // = 1024 and y0 = -137, and the clipping cuts what sticks out.
        const float h = 1024.0f * dv / du, y0 = 375.0f - 0.5f * h;
        OGL_setstate(0, 1, 0, 7, 8, 10, 13);
        OGL_bindtex(342, 1);
        OGL_setcolorINDEX(61, 0.5f);
        // clockwise, the frame's front face
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(0, y0);
        glTexCoord2f(0, dv / tv);
        glVertex2f(0, y0 + h);
        glTexCoord2f(du / tu, dv / tv);
        glVertex2f(1024, y0 + h);
        glTexCoord2f(du / tu, 0);
        glVertex2f(1024, y0);
        glEnd();
    }
    // Stands outside the test so that clipping ends whether or not a picture was drawn. Otherwise
    // it would carry over into later drawing.
    OGL_scissors_end();
    // Comes after the reference picture so that the aircraft is drawn over it.
    plot_plane_2D(0, 0, 1024, 750);
}

}  // namespace

// ================================================================ one frame

void APPLICATION_update()
{
    pln_set_struct& s = frameforge::set;
    // The top window is read once, so every step of this frame works for the same screen even if a
    // widget opens or closes one meanwhile.
    const int32_t win = mnw.top_win;
    // 1. any press on an open screen counts as a change of what it edits
    if (mnw.mouse_clicked && win != 0) {
        // Windows 600..603 edit the weapon and mark it, and any other open screen marks the
        // aircraft. No values are compared: a press that alters nothing sets the flag as well.
        if (win >= 600 && win <= 603) s.wpn_mod = 1;
        else s.acf_mod = 1;
    }
    // 2. the window's frame
    if (win != 0 && win != 201) BTN_frame2(1, 0, 0, mnw.win_dx, mnw.win_dy, mnw.wind_name);
    // 3. the open screen; the keyboard leaves screen 200's entries with it
    if (win != 200) frameforge::text_edit = -1;
    // Screen 200 is drawn after text_edit has been settled above, so its entries see the keyboard
    // owner that holds for this frame.
    if (win == 200) screen_200();
    if (win == 208) screen_208();
    // the engine, wing, control-surface and body screens
    if (!pln_part_screens(win)) return;

    // the gear, weight, special-control, panel and weapon screens
    pln_screens_more(win);

    // 4. the aircraft re-derived from what the screens left. Its resting
    // height and pitch take a step towards balance a frame: while they move
    // the frames go on being drawn, so that they come to rest without an
    // input (a frame that keeps its picture derives nothing)
    const float h_before = pln[0].h_eqlbm, the_before = pln[0].the_eqlbm;
    // Runs after the screens so that the derived fields match what was just entered, and after the
    // two resting values were saved for the comparison below. A zero from pln_part_screens ends
    // the frame earlier, and then neither this nor any drawing below takes place.
    update_plane_specs();
    // The exact comparison is deliberate: frames keep coming until a step leaves both values
    // unchanged to the last bit. A tolerance would stop the settling early.
    if (pln[0].h_eqlbm != h_before || pln[0].the_eqlbm != the_before) MACIBM_picture_moves();
    // Follows update_plane_specs so that the geometry is loaded from this frame's derived values,
    // ahead of the main view that draws the aircraft.
    load_plane_geo(0, 0, 0, 0);
    // 5. the main view
    if (win == 0) main_view();
    // the batch re-save's count over whatever is shown
    char progress[str_dim];
    // progress is filled only when the call returns true, so it must not be read otherwise. Being
    // drawn last, the line lies over the open screen or the main view.
    if (batch_progress(progress, sizeof progress)) {
        BTN_frame1(3, 512, 731, 1004);
        OGL_string(66, 16, 728, progress, 9999.0f, 104);
    }
}
