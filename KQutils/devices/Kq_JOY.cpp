// Joysticks: the sticks' axes shaped into control inputs, and the shared button lines run.
#include "Kq_JOY.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_BTN.h"
#include "KQ_HARDWARE.h"
#include "KQ_HOOKS.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "plat_joystick.h"

// The simulator's lever setters (declared with the shell's hooks); the shared
// library alone has no aircraft to set.
__attribute__((weak)) void set_thro(int e, float v) { (void)e, (void)v; }
__attribute__((weak)) void set_prop(int e, float v) { (void)e, (void)v; }
__attribute__((weak)) void set_mixt(int e, float v) { (void)e, (void)v; }

// Each stick owns a block of 32 lines: 0 to 31 for the first, 32 to 63 for the second. JOY_get
// clears and refills the array on every call, and the consoles and panels may add lines before the
// commands run.
int32_t n_button_pressed[JOY_LINES];

namespace {

constexpr int k_sticks = 2;
constexpr int k_view_nav1 = 618, k_view_nav2 = 619;  // the views that pan with the hat
// An inverted range: the low end starts huge and the high end hugely negative, so the first
// reading after a reset replaces both through the min and max in JOY_get.
constexpr float k_no_low = 9.9e9f, k_no_high = -9.9e9f;

int32_t inited = 0;
int32_t has_win_joy[k_sticks] = {};
plat_joy_pos joyinfoex[k_sticks] = {};
// The lines as the previous JOY_get call left them. Comparing them with n_button_pressed gives the
// press and release edges.
int32_t o_button_pressed[JOY_LINES];
// The collective lines as the hardware set them in the previous call (the
// step clears them before the commands run).
int32_t heli_before[3] = {};
int32_t selected_line = 0;   // the assignment screen's selected line
float saved_prop1 = 0.0f;    // engine 1's propeller at the last up-call (command 80)

acft_struct& user_pln() { return pln[0]; }
flit_struct& user_flt() { return flt[0]; }

// The aircraft's engine count is limited to the size of the per-engine arrays, so the loops below
// can index them with it.
int engines() { return intlim(user_pln().num_engines, 0, FLT_ENGN_DIM); }

// An index outside the text table yields an empty string instead of a read past its end.
const char* joy_text(int n) { return n >= 0 && n < MNW_TEXT_DIM ? mnw.text[n] : ""; }

bool in_nav_view() { return con.view_type == k_view_nav1 || con.view_type == k_view_nav2; }

// This reads engine 0's stored throttle, not a requested value, so it must run after set_thro(0,
// ...). The propeller and mixture versions work the same way. With one engine the loop does
// nothing.
void throttles_follow() { for (int e = 1; e < engines(); ++e) set_thro(e, user_flt().ENGN_thro[0]); }
void props_follow() { for (int e = 1; e < engines(); ++e) set_prop(e, user_flt().ENGN_prop[0]); }
void mixtures_follow() { for (int e = 1; e < engines(); ++e) set_mixt(e, user_flt().ENGN_mixt[0]); }

// The time is set to two steps, not added up. A held starter command renews it on every call, so
// it need not be stopped explicitly on release.
void starter(int e)
{
    if (e >= 0 && e < FLT_ENGN_DIM) set.starter_time[e] = 2.0f * mnw.prd;
}

void heat_all(float v) { for (int e = 0; e < engines(); ++e) user_flt().ENGN_heat[e] = v; }

void switch_every_engine(int type) { for (int e = 0; e < engines(); ++e) update_dashbool(type, e); }

// Forgets the calibration of one axis. The next JOY_get without a console taking over sets both
// ends to the current reading, and movement then widens the range.
void reset_axis(int i)
{
    mnw.lo_raw_dat[i] = k_no_low;
    mnw.hi_raw_dat[i] = k_no_high;
}

// Sets the hat and button lines of stick s from its reading.
void lines_of_stick(int s, const plat_joy_pos& p)
{
    int32_t* line = &n_button_pressed[32 * s];
    // The hat angle is in hundredths of a degree and must match exactly, so a diagonal such as
    // 4500 sets none of the four lines.
    line[0] = p.pov == 0;
    line[1] = p.pov == 18000;
    line[2] = p.pov == 27000;
    line[3] = p.pov == 9000;
    // No hat direction or button of a stick maps to these two lines, so they stay clear.
    line[4] = line[5] = 0;
    for (int b = 0; b <= 25; ++b) line[31 - b] = (p.buttons >> b) & 1u;
}

}  // namespace

void JOY_key_of_slot(int slot)
{
    if (slot < 0 || slot >= SET_KEY_DIM) return;
    // Going through unsigned char keeps a key code above 127 positive where plain char is signed.
    APPLICATION_handlekey(2, int32_t(static_cast<unsigned char>(set.key_map[slot])));
}

// Returns 1 when either console list holds a type other than 0 and 11. JOY_get then skips sticks,
// calibration, collective and mouse. Type 11 leaves the sticks in use.
int JOY_console_takes_over()
{
    const auto takes = [](int32_t t) { return t != 0 && t != 11; };
    return takes(mnw.eq_cirrusII_fun) || takes(mnw.eq_cirrusII_app) ? 1 : 0;
}

int JOY_other_device_flies()
{
    if (mnw.has_joy || mnw.eq_cirrusII_fun || mnw.eq_cirrusII_app) return 1;
    for (int s = 6; s <= 9; ++s)
        if (net.use_ip[s]) return 1;
    return net.getting_rawjoy || net.getting_astab || net.getting_flightcon ? 1 : 0;
}

int JOY_has_var_sweep()
{
    // Indexes into varsweepEQ; one of them being set is enough to enable the sweep axis and the
    // sweep part of commands 49 and 50.
    static const int elements[] = {8, 10, 12, 14, 16, 18, 19};
    for (int e : elements)
        if (user_pln().varsweepEQ[e]) return 1;
    return 0;
}

// Nothing to release: the joysticks are read, never held open.
void JOY_close() {}

void JOY_init()
{
    inited = 1;
    // Clearing both arrays together means the first JOY_get has no leftover lines that would look
    // like a release.
    std::memset(n_button_pressed, 0, sizeof n_button_pressed);
    std::memset(o_button_pressed, 0, sizeof o_button_pressed);
    for (int s = 0; s < k_sticks; ++s) {
        if (!plat_joy_open(s)) continue;
        plat_joy_read(s, &joyinfoex[s]);
        has_win_joy[s] = 1;
        mnw.has_joy = 1;
    }
}

// Maps a raw reading in *v from the calibrated range of the axis to lo..hi, in place. For a range
// of 0 to 65535, raw 16384 becomes about 0.25 on a 0..1 scale, or about 0.75 with the axis
// reversed. An axis index out of range leaves *v as it was.
void scale_rev_axis(int axis, float lo, float hi, float* v)
{
    if (axis < 0 || axis >= JOY_AXES) return;
    // Reversal swaps only the local copies of the output ends; the stored calibration is
    // untouched.
    if (mnw.joy_rev_axis[axis]) flt_switch(lo, hi);
    *v = interp(mnw.lo_raw_dat[axis], lo, mnw.hi_raw_dat[axis], hi, *v, 0);
}

float JOY_curve(float v, int axis)
{
    axis = intlim(axis, 0, 2);
    if (mnw.top_win != 9 && (mnw.has_joy || mnw.eq_cirrusII_fun || mnw.eq_cirrusII_app)) {
        const float zone = mnw.joy_null_rat[axis];
        // Limiting at zero stops a deflection smaller than the zone from changing sign: 0.05 with
        // a zone of 0.1 gives 0, not -0.05.
        if (v < 0.0f) v = fltmin2(v + zone, 0.0f);
        else if (v > 0.0f) v = fltmax2(v - zone, 0.0f);
    }
    // The sign is taken off first because pow of a negative base with a fractional exponent is not
    // a number.
    const float sign = v < 0.0f ? -1.0f : 1.0f;
    return sign * std::pow(std::fabs(v), 1.5f) * mnw.joy_sens_rat[axis];
}

// Tells whether a line, button, hat or axis changed since the previous call of this function. It
// keeps its own remembered state, so it does not disturb the edges JOY_get works with. That state
// starts at zero, so the first call may report movement for a stick at rest.
int JOY_moved()
{
    // an axis step below this many of the 65536 units is a resting stick's noise
    constexpr int32_t k_axis_step = 64;
    static plat_joy_pos looked[k_sticks] = {};
    static int32_t lines_looked[JOY_LINES] = {};
    int moved = std::memcmp(lines_looked, n_button_pressed, sizeof lines_looked) != 0;
    std::memcpy(lines_looked, n_button_pressed, sizeof lines_looked);
    bool updated = false;
    for (int s = 0; s < k_sticks; ++s) {
        if (!has_win_joy[s]) continue;
        // One refresh serves both sticks, and it is skipped altogether when no stick is open.
        if (!updated) plat_joy_update();
        updated = true;
        plat_joy_pos now{};
        plat_joy_read(s, &now);
        plat_joy_pos& was = looked[s];
        if (now.buttons != was.buttons || now.pov != was.pov) moved = 1;
        for (int a = 0; a < PLAT_JOY_AXES; ++a)
            if (fast_abs(int32_t(now.axis[a]) - int32_t(was.axis[a])) > k_axis_step) {
                moved = 1;
                // The reference moves only when the step counts as movement, so slow travel adds
                // up: two steps of 40 units are reported at the second, when the difference
                // reaches 80.
                was.axis[a] = now.axis[a];
            }
        was.buttons = now.buttons;
        was.pov = now.pov;
    }
    return moved;
}

// Reads the controls, then runs the button commands if flag is set. An output is written only when
// an axis has its role or the mouse flies, so the caller must put a value in each one beforehand.
// With a console taking over, raw is not filled either. A flag of 0 serves the assignment screen:
// axes and lines are read but no command runs.
void JOY_get(float* ptch, float* roll, float* hdng, float* thro, float* coll, float* lbrk, float* rbrk, float* prop,
             float* mixt, float* heat, float* vect, float* swee, float raw[15], int flag)
{
    // 1: this call's lines start clear
    std::memcpy(o_button_pressed, n_button_pressed, sizeof o_button_pressed);
    // The copy above must come first; clearing before it would lose the previous state and turn
    // every held button into a new press on each call.
    std::memset(n_button_pressed, 0, sizeof n_button_pressed);

    const int console = JOY_console_takes_over();
    if (!console) {
        // 3, 4: the sticks
        for (int i = 0; i < JOY_AXES; ++i) raw[i] = 0.0f;
        if (mnw.has_joy) {
            plat_joy_update();
            for (int s = 0; s < k_sticks; ++s) {
                if (!has_win_joy[s]) continue;
                plat_joy_read(s, &joyinfoex[s]);
                // The second stick's axes start at index 6 of raw, which is also the numbering of
                // the roles, reversals and calibration.
                for (int a = 0; a < PLAT_JOY_AXES; ++a) raw[6 * s + a] = float(joyinfoex[s].axis[a]);
                lines_of_stick(s, joyinfoex[s]);
            }
        }
        // 5: the running calibration only widens
        for (int i = 0; i < JOY_AXES; ++i) {
            mnw.lo_raw_dat[i] = fltmin2(mnw.lo_raw_dat[i], raw[i]);
            mnw.hi_raw_dat[i] = fltmax2(mnw.hi_raw_dat[i], raw[i]);
        }
        // 6, 7: the axes by role; a later axis of the same role wins
        mnw.eq_ped_nobrk = 0;
        mnw.eq_ped_wibrk = 0;
        // In a normal call without a stick the roles are skipped, so the zeros in raw do not
        // overwrite what the caller passed in.
        if (mnw.has_joy || flag == 0) {
            const acft_struct& a = user_pln();
            for (int i = 0; i < JOY_AXES; ++i) {
                float v = raw[i];
                switch (mnw.joy_AXIS_use[i]) {
                case 1:
                case 2:
                case 3: {
                    const int role = mnw.joy_AXIS_use[i];
                    if (role == 3) mnw.eq_ped_nobrk = 1;
                    // While raw stick data arrives over the network, the local pitch, roll and
                    // heading axes are not applied. The pedal flag above is still set, so it shows
                    // the assignment and not the use.
                    if (net.getting_rawjoy) break;
                    scale_rev_axis(i, -1.0f, 1.0f, &v);
                    float* out = role == 1 ? ptch : role == 2 ? roll : hdng;
                    *out = JOY_curve(v, role - 1);
                    break;
                }
                case 4: scale_rev_axis(i, 0.0f, 1.0f, &v), *thro = v; break;
                case 5: scale_rev_axis(i, 0.0f, 1.0f, &v), *coll = v; break;
                case 6: scale_rev_axis(i, 0.0f, 1.0f, &v), *lbrk = v, mnw.eq_ped_wibrk = 1; break;
                case 7: scale_rev_axis(i, 0.0f, 1.0f, &v), *rbrk = v, mnw.eq_ped_wibrk = 1; break;
                case 8: {
                    scale_rev_axis(i, 0.0f, 1.0f, &v);
                    // The propeller axis runs from the low end of the green range to the redline.
                    // If the two are less than 1 apart, the top becomes the bottom plus 1, so the
                    // scale has a usable span.
                    const float lo = a.RSC_mingreen_prp;
                    const float hi = std::fabs(a.RSC_redline_prp - lo) < 1.0f ? lo + 1.0f : a.RSC_redline_prp;
                    *prop = interp(0.0f, lo, 1.0f, hi, v, 1);
                    break;
                }
                case 9: scale_rev_axis(i, 0.0f, 1.0f, &v), *mixt = v; break;
                case 10: scale_rev_axis(i, 0.0f, 1.0f, &v), *heat = v; break;
                // The axis covers 0 to 120, the same range commands 49 and 50 keep to; 0.75 gives
                // 90.
                case 11:
                    if (a.vectEQ) scale_rev_axis(i, 0.0f, 1.0f, &v), *vect = v * 120.0f;
                    break;
                case 12:
                    if (JOY_has_var_sweep()) scale_rev_axis(i, 0.0f, 1.0f, &v), *swee = v;
                    break;
                default: break;
                }
            }
        }
        // 8
        if (mnw.has_joy) mnw.mouse_is_joy = 0;
        // An axis assigned to a toe brake overrules the plain pedal flag, so at most one of the
        // two is set.
        if (mnw.eq_ped_wibrk) mnw.eq_ped_nobrk = 0;
        // 9: the helicopter collective on three lines; a held line steps
        // the collective once, on its press
        if (user_pln().prop_type[0] == PROP_TYPE_MAIN_ROTOR && mnw.eq_FLcollec) {
            // With the collective in use these are buttons 2, 1 and 0 of the first stick.
            int32_t* line = &n_button_pressed[29];  // 29 up, 30 down, 31 to the stop
            const float t0 = user_flt().ENGN_thro[0];
            if (line[1] && !heli_before[1]) set_thro(0, t0 - 0.1f);
            if (line[0] && !heli_before[0]) set_thro(0, t0 + 0.1f);
            // Unlike the 0.1 steps, the two moves to the stops are repeated on each call while
            // both lines are held. They come after the steps and so override them.
            if (line[2] && line[1]) set_thro(0, 0.0f);
            if (line[2] && line[0]) set_thro(0, user_pln().throtmax_FWD);
            // The state is kept here because clearing the lines also hides them from
            // o_button_pressed. Clearing them keeps the commands assigned to these lines from
            // being run as pressed by the same buttons.
            for (int k = 0; k < 3; ++k) heli_before[k] = line[k], line[k] = 0;
        }
        // The mouse reaches full deflection 100 units from the HUD centre: 50 to the right gives a
        // roll of 0.5, and my 50 above HUD_cntry gives a pitch of -0.5. The null zone and curve
        // are not applied.
        if (!mnw.has_joy && mnw.mouse_is_joy) {
            *ptch = -fltlim((mnw.my - user_pln().HUD_cntry) * 0.01f, -1.0f, 1.0f);
            *roll = fltlim((mnw.mx - user_pln().HUD_cntrx) * 0.01f, -1.0f, 1.0f);
        }
    }

    // 10: consoles and panels, which may set lines of their own
    update_hardware_out();

    // 11: the commands, in four passes over the lines
    if (!flag || !(mnw.has_joy || console)) return;
    // The passes run in a fixed order: new presses, new releases, held lines, idle lines. A button
    // that went down during a call with flag 0 is already in the previous state at the next call,
    // so it starts no press command, though its held command does run.
    for (int l = 0; l < JOY_LINES; ++l)
        if (n_button_pressed[l] && !o_button_pressed[l]) JOY_press_one(mnw.joy_BUTN_use[l]);
    for (int l = 0; l < JOY_LINES; ++l)
        if (!n_button_pressed[l] && o_button_pressed[l]) JOY_release_one(mnw.joy_BUTN_use[l]);
    for (int l = 0; l < JOY_LINES; ++l)
        if (n_button_pressed[l]) JOY_press_always(mnw.joy_BUTN_use[l]);
    for (int l = 0; l < JOY_LINES; ++l)
        if (!n_button_pressed[l]) JOY_release_always(mnw.joy_BUTN_use[l]);
}

// ---------------------------------------------------------------- commands

void JOY_press_one(int code)
{
    // Indexed by code - 38, so the order is part of the command numbering: 38 opens 623 and 46
    // opens 620.
    static const int menus_38[] = {623, 622, 628, 614, 615, 617, 618, 619, 620};
    flit_struct& f = user_flt();
    switch (code) {
    case 16:
        // Each engine is toggled by its own state, so engines that differ are swapped and not
        // brought into line.
        for (int e = 0; e < engines(); ++e) f.ENGN_heat[e] = f.ENGN_heat[e] > 0.5f ? 0.0f : 1.0f;
        break;
    case 17: heat_all(1.0f); break;
    case 18: heat_all(0.0f); break;
    case 19: JOY_key_of_slot(1); break;
    case 25: f.rud_trim = 0.0f; break;
    case 28: f.ail_trim = 0.0f; break;
    case 32:
        // Commands 32 to 35 have two meanings. Outside the two panning views they act once here;
        // inside them JOY_press_always pans for as long as the button is held.
        if (!in_nav_view()) APPLICATION_handlemenu(600);
        break;
    case 33:
        if (!in_nav_view()) APPLICATION_handlemenu(602);
        break;
    case 34:
        if (!in_nav_view()) JOY_key_of_slot(76);
        break;
    case 35:
        if (!in_nav_view()) JOY_key_of_slot(77);
        break;
    case 36: APPLICATION_handlemenu(606); break;
    case 37: APPLICATION_handlemenu(607); break;
    case 38: case 39: case 40: case 41: case 42: case 43: case 44: case 45: case 46:
        APPLICATION_handlemenu(menus_38[code - 38]);
        break;
    case 47: JOY_key_of_slot(62); break;
    case 48: JOY_key_of_slot(63); break;
    case 51: JOY_key_of_slot(5); break;
    case 52:
        // Commands 52 and 53 send the same key as 51, but only from one handle position each, so
        // repeating one of them does not move the handle back.
        if (set.gear_handle == 1) JOY_key_of_slot(5);
        break;
    case 53:
        if (set.gear_handle == 0) JOY_key_of_slot(5);
        break;
    // This stays added until JOY_release_one sets it back to 0 when the button comes up.
    case 54: f.l_brake_add = 0.5f; break;
    case 55: f.r_brake_add = 0.5f; break;
    case 56: f.parkbrake = 0.67f; break;
    case 57: f.parkbrake = 1.0f; break;
    case 58: f.sbrkrqst = f.sbrkrqst > 0.0f ? 0.0f : 1.0f; break;
    // Codes 59 to 62 become key slots 10 to 13.
    case 59: case 60: case 61: case 62: JOY_key_of_slot(code - 49); break;
    case 63: JOY_key_of_slot(17); break;
    case 64: JOY_key_of_slot(18); break;
    case 65: update_timer(1, 0); break;
    case 66: update_timer(0, 1); break;
    case 67:
    case 68:
        // While a warning is on, both commands suppress it for 30 seconds from now instead of
        // changing the mode. Otherwise 67 steps the mode forward and 68 back, wrapping within 0 to
        // 4.
        if (set.ECAM_warning_on) set.warning_suppression_timeout = mnw.elapsed_time + 30.0f;
        else set.ECAM_mode = intwrap(set.ECAM_mode + (code == 67 ? 1 : -1), 0, 4);
        break;
    case 69: switch_every_engine(9); break;
    case 70: update_dashbool(7, 0); break;
    case 71: update_dashbool(389, 0); break;
    case 72: update_dashbool(13, 0); break;
    case 73: update_dashbool(14, 0); break;
    case 74: update_dashbool(10, 0); break;
    case 75: update_dashbool(11, 0); break;
    case 76: update_dashbool(12, 0); break;
    case 77: APPLICATION_handlemenu(629); break;
    case 78: update_dashbool(15, 0); break;
    case 79:
        // Pressing this command ends the pre-rotation and lets the brake go. JOY_release_always
        // sets the brake again on each call in which the line is up.
        set.pre_rotate_level = 0;
        set.pre_rotating = 0;
        f.parkbrake = 0.0f;
        break;
    case 81:
        set_thro(0, 1.0f);
        throttles_follow();
        break;
    case 82:
        set_mixt(0, 0.0f);
        mixtures_follow();
        break;
    case 83: APPLICATION_handlekey(2, 13); break;
    case 84: APPLICATION_handlekey(2, 32); break;
    case 85: JOY_key_of_slot(0); break;
    case 92: switch_every_engine(411); break;
    case 93: f.lan_lite = f.lan_lite ? 0 : 1; break;
    default: break;
    }
}

// Runs on every call while a line is held, so changes are rates multiplied by the step time dt and
// do not depend on how often it is called.
void JOY_press_always(int code)
{
    static const int32_t pan_keys[] = {0x7E00, 0x7D00, 0x7B00, 0x7C00};  // up, down, left, right
    static const int rockets[] = {384, 385, 383, 382, 381, 380};
    flit_struct& f = user_flt();
    const acft_struct& a = user_pln();
    const float dt = mnw.prd;
    switch (code) {
    case 1:
        if (esys_working())
            for (int e = 0; e < engines(); ++e) starter(e);
        break;
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9:
        // Code 2 is engine 0 and code 9 is engine 7; starter ignores an engine beyond the arrays.
        if (esys_working()) starter(code - 2);
        break;
    case 10:
    case 11:
        // A quarter per second, so the travel from 0 to 1 takes four seconds. The other engines
        // are then set to engine 0's value, which removes any split between them.
        set_thro(0, f.ENGN_thro[0] + (code == 10 ? 0.25f : -0.25f) * dt);
        throttles_follow();
        break;
    case 12:
    case 13: {
        // A quarter of the span between the green low end and the redline per second, so the full
        // span takes four seconds on any aircraft.
        const float rate = 0.25f * (a.RSC_redline_prp - a.RSC_mingreen_prp);
        set_prop(0, f.ENGN_prop[0] + (code == 12 ? rate : -rate) * dt);
        props_follow();
        break;
    }
    case 14:
    case 15:
        set_mixt(0, f.ENGN_mixt[0] + (code == 14 ? 0.25f : -0.25f) * dt);
        mixtures_follow();
        break;
    // Codes 25 and 28 are absent because JOY_press_one handles them as a single reset to zero.
    case 20: case 21: case 22: case 23: case 24: case 26: case 27: case 29: update_trims(code); break;
    case 30: mnw.YK_hdng = fltlim(mnw.YK_hdng - 0.3f * dt, -1.0f, 1.0f); break;
    case 31: mnw.YK_hdng = fltlim(mnw.YK_hdng + 0.3f * dt, -1.0f, 1.0f); break;
    case 32: case 33: case 34: case 35:
        if (in_nav_view()) APPLICATION_handlekey(1, pan_keys[code - 32]);
        break;
    case 49:
    case 50: {
        const float sign = code == 49 ? -1.0f : 1.0f;
        if (a.vectEQ) {
            // Jets swing the vector at 30 per second and other types at 8, so the full 0 to 120
            // takes 4 or 15 seconds.
            const float r = (a.en_type[0] == EN_TYPE_JET || a.en_type[0] == EN_TYPE_FAN_JET) ? 30.0f : 8.0f;
            f.vectrqst = fltlim(f.vectrqst + sign * r * dt, 0.0f, 120.0f);
        }
        // Not an alternative to the vector: an aircraft with both moves both, the sweep taking two
        // seconds end to end.
        if (JOY_has_var_sweep()) f.swdirqst = fltlim(f.swdirqst + sign * 0.5f * dt, 0.0f, 1.0f);
        break;
    }
    // The table turns codes 86 to 91 into the types 384, 385, 383, 382, 381 and 380.
    case 86: case 87: case 88: case 89: case 90: case 91: update_rocket(0, rockets[code - 86], 2.0f * dt); break;
    default: break;
    }
}

// Undoes the press commands that last only while held: views go back to menu 600, and added or
// parking brake returns to 0.
void JOY_release_one(int code)
{
    flit_struct& f = user_flt();
    switch (code) {
    case 33:
        if (!in_nav_view()) APPLICATION_handlemenu(600);
        break;
    case 36:
    case 37: APPLICATION_handlemenu(600); break;
    case 54: f.l_brake_add = 0.0f; break;
    case 55: f.r_brake_add = 0.0f; break;
    case 56:
    case 57: f.parkbrake = 0.0f; break;
    default: break;
    }
}

void JOY_release_always(int code)
{
    flit_struct& f = user_flt();
    // engine 1's propeller held where it was at the previous call
    if (code == 80) f.ENGN_prop[1] = saved_prop1;
    saved_prop1 = f.ENGN_prop[1];
    // A line assigned to command 79 keeps the parking brake fully set on each call while it is up,
    // overriding other brake settings.
    if (code == 79) f.parkbrake = 1.0f;
}

// ---------------------------------------------------------------- the assignment screen

void JOY_assign_axis()
{
    const int console = JOY_console_takes_over();
    // 1: a fresh calibration
    if (!console && BTN_bool_action(290, mnw.win_dy - 73.0f, 0, 1, "Calibrate Joystick Hardware")) {
        for (int i = 0; i < JOY_AXES; ++i) reset_axis(i);
        MACIBM_alert(mnw.top_win, "After you close this alert box, wiggle each AXIS around a bit.",
                     "By watching what axis move when you do this, assign each axis to the right function in Avimber.",
                     "After assigning each axis, wiggle it through it's FULL range of motion to calibrate it.",
                     "Then press each button you have and select what that button does on the right.", 15);
    }
    // 2: the live reading
    float out[12] = {}, raw[JOY_AXES] = {};
    // The shaped outputs are discarded; only raw and the button lines are used. The final 0 lets
    // the user press buttons to identify them without setting off their commands.
    JOY_get(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5], &out[6], &out[7], &out[8], &out[9], &out[10],
            &out[11], raw, 0);
    // 3: one row per axis
    if (!console) {
        for (int i = 0; i < JOY_AXES; ++i) {
            const float y = mnw.win_dy - 117.0f - 40.0f * float(i);
            // Choosing another role discards the calibration of that axis, so it has to be moved
            // through its range again.
            if (BTN_textlist(93, y, &mnw.joy_AXIS_use[i], joy_text(3), "",
                             "This controls which axis on your joystick are assigned to which controls in Avimber."))
                reset_axis(i);
            mnw.joy_AXIS_use[i] = intlim(mnw.joy_AXIS_use[i], 0, JOY_ROLES - 1);
            BTN_boolean(330, y, &mnw.joy_rev_axis[i], joy_text(6),
                        "If you check this box, then this joystick axis will be reversed.");
            // the scale may widen a range it is shown; the calibration is shown, never changed
            float lo = mnw.lo_raw_dat[i], hi = mnw.hi_raw_dat[i], v = raw[i];
            util_slide_scale(155, y, mnw.joy_AXIS_use[i] == 0 ? 1 : 0, &lo, &hi, &v, "", "", "", 0,
                             "See which joystick movement causes this axis to move... then assign to whatever "
                             "function you like in the sim!");
        }
    }
    // 4: the 64 lines; a click or a new press on the hardware selects one
    selected_line = intlim(selected_line, 0, JOY_LINES - 1);
    for (int b = 0; b < JOY_LINES; ++b) {
        const float x = b < 32 ? 430.0f : 495.0f;
        const float y = mnw.win_dy - 75.0f - 20.0f * float(b % 32);
        if (BTN_bool_action(x, y, b == selected_line, 0, "Button")) selected_line = b;
        // If several buttons go down in the same call, the highest line wins. Lines taken by the
        // helicopter collective are already cleared here and can only be selected by a click.
        if (n_button_pressed[b] && !o_button_pressed[b]) selected_line = b;
    }
    // 5: the selected line's command
    for (int c = 0; c < JOY_CODES; ++c) {
        int label;
        // The command names are not stored in command order, so each code is turned into a text
        // index: 58 gives 65, 65 gives 71, 80 gives 86 and 81 gives 386. A new command needs its
        // own entry, or it shares text 513.
        if (c <= 58) label = c + 7;
        else if (c == 59) label = 70;
        else if (c == 60) label = 518;
        else if (c == 61) label = 66;
        else if (c == 62) label = 69;
        else if (c == 63) label = 67;
        else if (c == 64) label = 68;
        else if (c <= 80) label = c + 6;
        else if (c <= 91) label = c + 305;
        else if (c == 92) label = 510;
        else label = 513;
        // the name to the right of its box: the column to the left holds the line buttons
        char right[MNW_STR_LEN + 2];
        std::snprintf(right, sizeof right, "|%s", joy_text(label));
        // Commands are laid out 32 to a column, 150 apart: code 70 falls in the third column at
        // row 6. Every box works on the one selected line, so choosing a command replaces the
        // earlier one.
        BTN_is_int(545.0f + 150.0f * float(c / 32), mnw.win_dy - 80.0f - 20.0f * float(c % 32),
                   &mnw.joy_BUTN_use[selected_line], c, right,
                   "The button pressed at FAR LEFT will be assigned to the function you select from this list.");
    }
}
