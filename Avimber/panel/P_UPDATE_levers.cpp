// The panel controls that set continuous values: rheostat knobs, the levers
// dragged with the mouse (throttles with their reversers, propeller,
// mixture, heat, cowl flaps, speed brake, sweep, vector, collective,
// displacement), the flap lever with its detents and the flap indicator, the
// four trim wheels with their indicators, and the heavy-aircraft starter.
#include <cmath>

#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "P_UPDATE_controls.h"
#include "P_UTILS.h"
#include "P_UTILS_input.h"

// Turns mouse drags and clicks on the continuous cockpit controls into values in flt[0], nav and
// set, and draws handles at those values. ins_type, ins_size and the origin in mnw tell the update
// functions which slot they serve, so these must be set before a call. Levers pass through
// plot_econ, after update_econs has worked out the travel and whether a whole group is being
// dragged; knobs pass through rheostat and trims through trim_wheel_step. Mouse regions are in
// slot units but handle positions are in pixels, hence the divisions by slot_scale. trim_anim
// carries the wheels' motion from frame to frame.
trim_wheel_anim trim_anim[TRIM_WHEELS];

namespace {

// Callers divide by this, so an ins_size of zero or below becomes 1.
float slot_scale() { return ins_size > 0.0f ? ins_size : 1.0f; }

// The mouse height from the slot origin, pixels.
float mouse_y() { return mnw.my - mnw.win_y; }

// Corrects by a single turn, which is enough for steps below 360: 359.5 + 1 gives 0.5. Both 0 and
// 360 are left as they are.
float wrap_360(float v)
{
    if (v < 0.0f) v += 360.0f;
    if (v > 360.0f) v -= 360.0f;
    return v;
}

// At least 1, so that loops over the engines still reach engine 0 when the aircraft has none.
int engines() { return intlim(pln[0].num_engines, 1, FLT_ENGN_DIM); }

// The lever groups' centre lines, for the types that drag as a group.
bool group_centre(int t, float* x)
{
    if (t == 47 || t == 48) *x = con.thro_x_ctr;
    else if (t == 49 || t == 50) *x = con.prop_x_ctr;
    else if (t == 51 || t == 52) *x = con.mixt_x_ctr;
    else if (t == 53 || t == 54) *x = con.heat_x_ctr;
    else if (t == 55) *x = con.cowl_x_ctr;
    else return false;
    // A centre that is not finite counts as no group, and the lever then answers only to its own
    // region.
    return std::isfinite(*x);
}

void throttle(int e, float sdim, float yos, float w, int graball)
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    // quarter lies a quarter of the travel above bot: with sdim 40 and yos 0, top is 40, bot -40
    // and quarter -20. An engine with a reverser uses the part above it for forward thrust and the
    // part below for reverse.
    const float top = sdim + yos, bot = -sdim + yos, quarter = yos - sdim / 2.0f;
    // Here the lever sets pitch 0 between its two limits instead of a throttle, and the reverser
    // is left alone.
    if (a.ac_type == 1 || (a.prop_type[0] == PROP_TYPE_MAIN_ROTOR && a.en_type[0] >= EN_TYPE_RECIP_CARB &&
                           a.en_type[0] <= EN_TYPE_TURBINE_DIRECT)) {
        plot_econ(a.minpitch[0], a.maxpitch[0], &f.POINT_pitch_deg[0], top, bot, w, graball);
        return;
    }
    if (!a.revthrust_eq[e]) {
        plot_econ(a.throtmax_FWD, 0.0f, &f.ENGN_thro[e], top, bot, w, graball);
    } else {
        if (f.ENGN_rev_rat[e] <= 0.01f) plot_econ(a.throtmax_FWD, 0.0f, &f.ENGN_thro[e], top, quarter, w, graball);
        else plot_econ(0.0f, a.throtmax_REV, &f.ENGN_thro[e], quarter, bot, w, graball);
        // Dragging across quarter switches between forward and reverse. It comes after plot_econ,
        // so the new mapping first applies on the next call. In reverse, further down means more
        // throttle.
        if (mnw.delay_dragging) {
            const float u = slot_scale();
            if (mouse_region(-w, (yos - sdim) / u - 10.0f, w, quarter / u, 1)) f.ENGN_rev_rat[e] = 1.0f;
            if (mouse_region(-w, quarter / u, w, (yos + sdim) / u + 10.0f, 1)) f.ENGN_rev_rat[e] = 0.0f;
        }
    }
    if (a.ac_type == 0 && a.vectEQ)
        for (int k = 0; k < engines(); ++k) f.ENGN_thro[k] = f.ENGN_thro[e];
    // The mouse may be over another engine's lever in a group drag, so the reverser state of
    // engine e is passed on to the rest.
    if (graball)
        for (int k = 0; k < engines(); ++k) f.ENGN_rev_rat[k] = f.ENGN_rev_rat[e];
}

// The knob of a rheostat type: value, click step, hold rate, and how the
// value is kept in range.
void rheostat(float* v, float rate1, float rate2, bool subtract, float lo, float hi, bool wrap)
{
    // With wrap set, lo and hi are not used, which is why the course and heading knobs pass 0 for
    // both.
    const float d = scroll_but(0.0f, 0.0f, 10.0f, rate1, rate2, 1);
    *v += subtract ? -d : d;
    *v = wrap ? wrap_360(*v) : fltlim(*v, lo, hi);
}

// The trim wheel of a type and its table row.
struct trim_wheel {
    int type;
    float* trim;
    float lo, hi, rate;
    float minus_x, minus_y, plus_x, plus_y;  // buttons, units
    float spr_x, spr_y;                      // sprite, pixels
    float phase_minus;                       // phase change per frame for -1, times prd
};

// The numbering of k is shared with trim_command, update_trims and trim_anim. The last wheel runs
// from 0 to 1, the others from -1 to 1.
trim_wheel wheel_of(int k)
{
    flit_struct& f = flt[0];
    switch (k) {
    case 0: return {66, &f.elv_trim, -1.0f, 1.0f, 0.1f, 0.0f, 15.0f, 0.0f, -15.0f, -2.0f, 0.0f, 5.0f};
    case 1: return {68, &f.rud_trim, -1.0f, 1.0f, 0.2f, -15.0f, 0.0f, 15.0f, 0.0f, 0.0f, 2.0f, -5.0f};
    case 2: return {70, &f.ail_trim, -1.0f, 1.0f, 0.2f, -15.0f, 0.0f, 15.0f, 0.0f, 0.0f, 2.0f, -5.0f};
    default: return {72, &f.rot_trim, 0.0f, 1.0f, 0.2f, 0.0f, 15.0f, 0.0f, -15.0f, -2.0f, 0.0f, 5.0f};
    }
}

// The wheel (0..3) and direction of a trim command code; false for a code
// that is none.
bool trim_command(int code, int* k, int* dir)
{
    // 25 and 28 lie inside the range but are no trim codes; they return false and leave k and dir
    // untouched.
    switch (code) {
    case 20: *k = 0; *dir = 1; return true;
    case 21: *k = 0; *dir = -1; return true;
    case 22: *k = 3; *dir = 1; return true;
    case 23: *k = 3; *dir = -1; return true;
    case 24: *k = 1; *dir = -1; return true;
    case 26: *k = 1; *dir = 1; return true;
    case 27: *k = 2; *dir = -1; return true;
    case 29: *k = 2; *dir = 1; return true;
    default: return false;
    }
}

void trim_wheel_step(int k, int dir, bool draw)
{
    const trim_wheel w = wheel_of(k);
    trim_wheel_anim& a = trim_anim[k];
    if (mnw.elapsed_time < a.time_rot) {
        MACIBM_picture_moves();  // the wheel turns on in every frame drawn
        a.phase_rot += a.del_rot;
        if (a.phase_rot >= 3.0f) a.phase_rot -= 3.0f;
        if (a.phase_rot < 0.0f) a.phase_rot += 3.0f;
    }
    // A direction that came from a command is kept, and the buttons are read only when there is
    // none.
    if (dir == 0) {
        if (bool_but(w.minus_x, w.minus_y, 10.0f, mnw.delay_dragging)) dir = -1;
        else if (bool_but(w.plus_x, w.plus_y, 10.0f, mnw.delay_dragging)) dir = 1;
    }
    if (dir != 0) {
        *w.trim = fltlim(*w.trim + float(dir) * w.rate * mnw.prd, w.lo, w.hi);
        // The wheel turns on for half a second after the last press. At a prd of 0.02 s the
        // elevator trim moves 0.002 per frame, so 20 s from end to end, and its phase moves 0.1.
        a.time_rot = mnw.elapsed_time + 0.5f;
        a.del_rot = float(-dir) * w.phase_minus * mnw.prd;
    }
    // The phase runs through 0 to 3 and nothing is drawn in the last third. The test also keeps
    // the sprite number at 0 or 1.
    if (draw && a.phase_rot >= 0.0f && a.phase_rot < 2.0f) plot_INS_handle(w.spr_x, w.spr_y, int(a.phase_rot));
}

}  // namespace

void update_rhe()
{
    const int t = ins_type;
    // The HUD brightness has a click step of 100 over a range of 0.1 to 1, so one click goes
    // straight to an end.
    if (t == 39) rheostat(&set.cockpit_lights, 0.05f, 0.3f, false, 0.1f, 1.0f, false);
    else if (t == 40) rheostat(&set.HUD_brightness, 100.0f, 100.0f, false, 0.1f, 1.0f, false);
    else if (t == 41) rheostat(&nav.baro_set, 0.01f, 0.1f, false, 0.0f, 35.0f, false);
    else if (t == 42) rheostat(&nav.obs[0], 1.0f, 30.0f, false, 0.0f, 0.0f, true);
    else if (t == 43) rheostat(&nav.obs[1], 1.0f, 30.0f, false, 0.0f, 0.0f, true);
    else if (t == 44) rheostat(&nav.card_hdg[2], 1.0f, 30.0f, true, 0.0f, 0.0f, true);
    else if (t == 45) rheostat(&nav.card_hdg[3], 1.0f, 30.0f, true, 0.0f, 0.0f, true);
    else if (t == 46) rheostat(&nav.radalt_dh, 10.0f, nav.radalt_dh < 500.0f ? 100.0f : 500.0f, false, 0.0f, 2500.0f, false);
    else if (t == 375) {
        // the course of whatever the HSI shows; 2 is the GPS
        const int i = nav.hsi_sel == 2 ? 4 : intlim(nav.hsi_sel, 0, 1);
        rheostat(&nav.obs[i], 1.0f, 30.0f, false, 0.0f, 0.0f, true);
    }
}

int plot_econ(float top_setting, float bot_setting, float* val, float top_trav, float bot_trav, float w, int graball)
{
    // The handle is drawn from the value before the mouse is read, so it follows a drag one call
    // later. The mouse height is then mapped back through the same two points: with travel 45 to
    // -45 and settings 1 to 0, a mouse at 0 gives 0.5.
    const float y = interp(top_setting, top_trav, bot_setting, bot_trav, *val, 0);
    plot_INS_handle(0.0f, y, 0);
    const float u = slot_scale();
    const bool grabbed = graball || mouse_region(-w, bot_trav / u - 10.0f, w, top_trav / u + 10.0f, 1);
    if (!grabbed) return 0;
    *val = interp(top_trav, top_setting, bot_trav, bot_setting, mouse_y(), 0);
    return 1;
}

void update_econs(int e, float ins_dely)
{
    const int t = ins_type;
    if (t < 47 || t > 61) return;
    e = intlim(e, 0, FLT_ENGN_DIM - 1);
    const float u = slot_scale();
    // With ins_dely 100 and scale 1, sdim is 45 and a plain lever runs from 45 to -45. A vernier
    // type has yos at -50 and hangs below the origin, from -5 to -95.
    const float sdim = ins_dely * u / 2.0f - 5.0f;
    const bool vernier = t == 47 || t == 49 || t == 51 || t == 53;
    const float yos = vernier ? -ins_dely * u / 2.0f : 0.0f;
    float w = vernier ? 16.0f : 10.0f;
    int graball = 0;
    float ctr = 0.0f;
    if (group_centre(t, &ctr)) {
        // The group's centre is brought into this slot's units, so each lever of the group tests
        // the same strip of the panel. Once grabbed, plot_econ skips its own region test, and the
        // doubled w matters only to the reverser zones in throttle.
        const float cx = (std::trunc(ctr) - mnw.win_x) / u;
        graball = mouse_region(cx - w, (yos - sdim) / u - 10.0f, cx + w, (yos + sdim) / u + 10.0f, 1);
        if (graball) w *= 2.0f;
    }
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    const float top = sdim + yos, bot = -sdim + yos;
    if (t == 47 || t == 48) {
        throttle(e, sdim, yos, w, graball);
    } else if (t == 49 || t == 50) {
        plot_econ(a.RSC_redline_prp, a.RSC_mingreen_prp, &f.ENGN_prop[e], top, bot, w, graball);
    } else if (t == 51 || t == 52) {
        plot_econ(1.0f, 0.0f, &f.ENGN_mixt[e], top, bot, w, graball);
    } else if (t == 53 || t == 54) {
        plot_econ(0.0f, 1.0f, &f.ENGN_heat[e], top, bot, w, graball);
    } else if (t == 55) {
        plot_econ(0.0f, 1.0f, &f.ENGN_cowl[e], top, bot, w, graball);
    } else if (t == 56 || t == 57) {
        plot_econ(-0.5f, 1.0f, &f.sbrkrqst, sdim - 8.0f, -sdim + 28.0f, 10.0f, 0);
        // Without engines the speed brake stays continuous. Otherwise 0.2 goes to 0, 0.3 to 0.5
        // and -0.3 to -0.5.
        if (a.num_engines > 0) {
            // stops at retracted, half, full (and armed); halves round away from zero
            const float r = std::floor(std::fabs(f.sbrkrqst) * 2.0f + 0.5f) * 0.5f;
            f.sbrkrqst = f.sbrkrqst < 0.0f ? -r : r;
        }
        // The armed stop at -0.5 survives only with autosbrkEQ; otherwise it is pulled back to 0.
        f.sbrkrqst = fltlim(f.sbrkrqst, a.autosbrkEQ ? -0.5f : 0.0f, 1.0f);
    } else if (t == 58 || t == 59) {
        const float hi = t == 58 ? 1.0f : 120.0f;
        plot_econ(0.0f, hi, t == 58 ? &f.swdirqst : &f.vectrqst, sdim - 2.0f, -sdim + 12.0f, 10.0f, 0);
        // where the wing or the nozzles actually are
        const float now = t == 58 ? f.swdi : a.vertcant[0];
        plot_INS_handle(19.0f, interp(0.0f, sdim - 2.0f, hi, -sdim + 12.0f, now, 1), 1);
    } else if (t == 60) {
        plot_econ(a.minpitch[1], a.maxpitch[1], &f.POINT_pitch_deg[1], sdim, -sdim, 10.0f, 0);
    } else {
        plot_econ(1.05f, 0.95f, &f.displace_rat, sdim, -sdim, 10.0f, 0);
    }
}

void update_flaps()
{
    const int t = ins_type;
    flit_struct& f = flt[0];
    const float u = slot_scale();
    if (t == 65) {
        plot_INS_handle(0.0f, interp(0.0f, 32.0f * u, 1.0f, -24.0f * u, f.flaprat, 1), 0);
        return;
    }
    if (t < 62 || t > 64) return;
    const float sdim = 28.0f * u;
    if (mouse_region(-12.0f, -28.0f, 12.0f, 28.0f, 1)) f.flaprqst = interp(-sdim, 1.0f, sdim, 0.0f, mouse_y(), 0);
    f.flaprqst = fltlim(f.flaprqst, 0.0f, 1.0f);
    // onto the nearest detent, the lower one on a tie
    const acft_struct& a = pln[0];
    const int n = intlim(a.flap_detents, 0, 6);
    float best = 0.0f, best_d = 9.9f;
    for (int i = 0; i <= n; ++i) {
        const float span = a.flap_dn[n] - a.flap_dn[0];
        // Detents become shares of the full flap travel: settings 0, 10, 25 and 40 give 0, 0.25,
        // 0.625 and 1, and a request of 0.4 lands on 0.25. If the first and last settings are
        // equal, the share is 0.5, which avoids dividing by zero.
        const float r = span == 0.0f ? 0.5f : (a.flap_dn[i] - a.flap_dn[0]) / span;
        const float d = std::fabs(r - f.flaprqst);
        if (d < best_d) {
            best_d = d;
            best = r;
        }
    }
    // Done on every call, so a request set by something other than the mouse is also moved to a
    // detent.
    f.flaprqst = best;
    plot_INS_handle(0.0f, interp(0.0f, sdim, 1.0f, -sdim, f.flaprqst, 1), 0);
}

void update_trims(int joy_button)
{
    int k = -1, dir = 0;
    if (joy_button == -1) {
        const int t = ins_type;
        const float u = slot_scale();
        const flit_struct& f = flt[0];
        if (t == 66) k = 0;
        else if (t == 68) k = 1;
        else if (t == 70) k = 2;
        else if (t == 72) k = 3;
        else if (t == 67) plot_INS_handle(6.0f, -20.0f * u * f.elv_trim, 0);
        else if (t == 69) plot_INS_handle(20.0f * u * f.rud_trim, -6.0f, 0);
        else if (t == 71) plot_INS_handle(20.0f * u * f.ail_trim, -6.0f, 0);
        else if (t == 73) plot_INS_handle(6.0f, 20.0f - 40.0f * u * f.rot_trim, 0);
        if (k >= 0) trim_wheel_step(k, 0, true);
        return;
    }
    if (!trim_command(joy_button, &k, &dir)) return;
    // ins_type keeps the wheel's type after the return, so a caller that still needs its own value
    // must save it.
    ins_type = wheel_of(k).type;
    trim_wheel_step(k, dir, false);
}

void update_starter_HM(int w)
{
    if (w < 0 || w >= FLT_ENGN_DIM) return;
    // Held down, the button renews the time on each call; at a prd of 0.02 s it is 0.04 s, which
    // bridges the gap to the next frame.
    if (bool_but(0.0f, 0.0f, 10.0f, 1) && esys_working()) set.starter_time[w] = 2.0f * mnw.prd;
}
