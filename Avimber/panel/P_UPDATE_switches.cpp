// update_dashbool: every two-state switch, push button, selector, gear
// handle and light, starter key and weapons selector of the panel. A panel
// call (manual_type -1) reads the mouse in the slot and draws the moving
// part over the printed face; a command call (a key, a joystick button, a
// console or hardware switch) sets the current type, acts once as a click
// would and draws nothing.
#include <cmath>

#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UPDATE_controls.h"
#include "P_UTILS.h"
#include "P_UTILS_input.h"

namespace {

bool in(int t, int lo, int hi) { return t >= lo && t <= hi; }

// The field a two-state switch flips; null for another type or an engine
// outside the aircraft's arrays.
int32_t* two_state_field(int t, int w)
{
    const bool engine_ok = w >= 0 && w < FLT_ENGN_DIM;
    switch (t) {
    case 1: return &flt[0].lan_lite;
    case 2: return &set.HUD_on;
    case 3: return &set.pitot_heat_on;
    case 4: return &set.anti_ice_on;
    case 7: return &set.yaw_damper_on;
    case 8: return &set.prop_sync_on;
    case 9: return engine_ok ? &set.fadec_on[w] : nullptr;
    case 10: return &set.arresting_gear;
    case 12: return &set.dumping_fuel;
    case 13: return &set.parachute_on;
    case 15: return &set.pre_rotating;
    case 16: return &set.pre_rotate_level;
    case 29: return &set.battery_on;
    case 30: return &set.avionics_on;
    case 31: return engine_ok ? &set.generator_on[w] : nullptr;
    case 32: return engine_ok ? &set.inverter_on[w] : nullptr;
    case 33: return engine_ok ? &set.fuel_pump_on[w] : nullptr;
    case 387: return &flt[0].nav_lite;
    case 388: return &flt[0].bea_lite;
    case 389: return &set.art_stab_on;
    case 411: return engine_ok ? &set.idle_speed[w] : nullptr;
    case 436: return &flt[0].str_lite;
    case 446: return &set.clutch_on;
    case 447: return engine_ok ? &set.igniter_on[w] : nullptr;
    default: return nullptr;
    }
}

bool two_state_type(int t)
{
    return in(t, 1, 4) || in(t, 7, 10) || in(t, 12, 13) || in(t, 15, 16) || in(t, 29, 33) || in(t, 387, 389) ||
           t == 411 || t == 436 || t == 446 || t == 447;
}

// A selector's field and range; wrap true for the ones that go round.
struct selector {
    int32_t* field;
    int lo, hi;
    bool wrap;
};

bool selector_of(int t, selector* s)
{
    switch (t) {
    case 6: *s = {&set.auto_feather_mode, 0, 2, false}; return true;
    case 24: *s = {&nav.hsi_sel, 0, 1, true}; return true;
    case 25: *s = {&nav.hsi_sel, 0, 2, true}; return true;
    case 26: *s = {&nav.rmi_sel, 0, 1, true}; return true;
    case 27: *s = {&nav.rmi_sel, 0, 2, true}; return true;
    case 28: *s = {&set.EFIS_map_range_selector, 0, 6, false}; return true;
    case 37: case 403: *s = {&set.autopilot_mode, 0, 2, true}; return true;
    case 369: *s = {&nav.efis_dme1_sel, 0, 2, true}; return true;
    case 370: *s = {&nav.efis_dme2_sel, 0, 2, true}; return true;
    case 398: *s = {&set.fuel_tank_transfer, 0, 3, false}; return true;
    case 415: *s = {&set.EFIS_map_mode, 0, 1, false}; return true;
    case 416: *s = {&set.bleed_air_on, 0, 1, false}; return true;
    case 438: *s = {&set.firing_mode, 0, 3, false}; return true;
    default: return false;
    }
}

// One step round: past the top to the bottom and past the bottom to the
// top; a value written from outside lands inside the range the same way.
int wrap_step(int v, int lo, int hi)
{
    if (v > hi) return lo;
    if (v < lo) return hi;
    return v;
}

// The standard knob's result: +1, -1 or 0.
int knob(float x = 0.0f, float y = 0.0f)
{
    const float d = scroll_but(x, y, 12.0f, 1.0f, 1.0f, 0);
    return d > 0.0f ? 1 : d < 0.0f ? -1 : 0;
}

void fuel_selector(int t, bool draw)
{
    const int dir = knob();
    int v = intlim(set.fuel_tank_selector + dir, 0, 4);
    if (dir != 0) {
        if (t == 38 && dir == -1) v = 0;
        else if (t == 38 && dir == 1) v = 4;
        else if (t == 393 && v >= 2) v = 2;
        else if (t == 395 && v >= 3) v = 3;
        else if (t == 394 && dir == 1 && v == 2) v = 4;
        else if (t == 394 && dir == 1 && v == 4) v = 2;
        else if (t == 394 && dir == 1 && v == 3) v = 2;
        else if (t == 394 && dir == -1 && v == 1) v = 4;
        else if (t == 394 && dir == -1 && v == 3) v = 1;
    }
    set.fuel_tank_selector = v;
    if (draw) plot_INS_handle(0.0f, 0.0f, v);
}

// The armed kinds of each weapons selector position, guns 1, rockets 2,
// missiles 4, bombs 8; the position count of the type.
struct arming {
    int max;
    int kinds[5];
};
const arming k_arming[12] = {
    {1, {0, 15}},          {2, {0, 1, 2}},    {2, {0, 1, 4}},    {2, {0, 1, 8}},
    {2, {0, 2, 4}},        {2, {0, 2, 8}},    {2, {0, 4, 8}},    {3, {0, 1, 2, 4}},
    {3, {0, 1, 2, 8}},     {3, {0, 1, 4, 8}}, {3, {0, 2, 4, 8}}, {4, {0, 1, 2, 4, 8}},
};

void weapons_selector(int t, bool draw)
{
    static int sel = 0;  // one position for every weapons selector on the panel
    const arming& a = k_arming[t - 422];
    sel = intlim(sel + knob(), 0, a.max);
    if (draw) plot_INS_handle(0.0f, 0.0f, sel);
    const int k = a.kinds[sel];
    set.guns_armed = (k & 1) ? 1 : 0;
    set.rockets_armed = (k & 2) ? 1 : 0;
    set.missiles_armed = (k & 4) ? 1 : 0;
    set.bombs_armed = (k & 8) ? 1 : 0;
}

void firing_rate(bool draw)
{
    static const int k_rates[4] = {1, 2, 5, 10};
    int pos = set.firing_rate;
    for (int k = 0; k < 4; ++k)
        if (set.firing_rate == k_rates[k]) pos = k;
    pos = intlim(pos + knob(), 0, 3);
    if (draw) plot_INS_handle(0.0f, 0.0f, pos);
    set.firing_rate = k_rates[pos];
}

void starter_key(int w, bool draw)
{
    const int del = knob();
    if (del != 0 && !mnw.delay_dragging) set.magnetos[w] = intlim(set.magnetos[w] + del, 0, 3);
    if (bool_but(0.0f, 0.0f, 12.0f, 1) && mnw.delay_dragging && esys_working()) set.starter_time[w] = 2.0f * mnw.prd;
    // a turbine's key has only off and on
    if (pln[0].en_type[w] != EN_TYPE_RECIP_CARB && pln[0].en_type[w] != EN_TYPE_RECIP_INJECTED) {
        if (set.magnetos[w] == 1) set.magnetos[w] = 3;
        if (set.magnetos[w] == 2) set.magnetos[w] = 0;
    }
    if (draw) {
        const int m = intlim(set.magnetos[w], 0, 3);
        plot_INS_handle(0.0f, 0.0f, set.starter_time[w] > 0.01f ? m + 1 : m);
    }
}

void gear_light(int w, bool draw)
{
    if (!draw || w < 52 || w > 56 || !esys_working()) return;
    const float dep = pln[0].gear_deploy[w];
    const bool ext = dep > 0.99f, ret = dep < 0.01f;
    const bool down = set.gear_handle != 0;
    if (down && ext) plot_INS_handle(0.0f, 0.0f, 1);
    else if (down || !ret) plot_INS_handle(0.0f, 0.0f, 0);
    else if (bool_but(0.0f, 0.0f, 6.0f, 1)) plot_INS_handle(0.0f, 0.0f, 1);  // press to test
}

}  // namespace

void update_dashbool(int manual_type, int w)
{
    const bool command = manual_type >= 0;
    if (command) ins_type = manual_type;
    const int t = ins_type;
    const bool draw = !command;
    const bool per_engine = t == 9 || in(t, 31, 35) || t == 411 || t == 447;
    if (per_engine && (w < 0 || w >= FLT_ENGN_DIM)) return;

    // clicked or commanded
    if (two_state_type(t)) {
        int32_t* f = two_state_field(t, w);
        if (command || bool_but(0.0f, 0.0f, 12.0f, 0)) *f = *f == 0 ? 1 : 0;
        if (draw && *f != 0) plot_INS_handle(0.0f, 0.0f, 0);
        return;
    }
    if (t == 5 || t == 11 || t == 14 || t == 17 || t == 18) {
        const bool click = command || bool_but(0.0f, 0.0f, 12.0f, 0);
        flit_struct& f = flt[0];
        if (t == 5) {
            if (click) set.auto_break_settings = wrap_step(set.auto_break_settings + 1, 0, 3);
            if (draw) plot_INS_handle(0.0f, 0.0f, intlim(set.auto_break_settings, 0, 3));
        } else if (t == 11) {
            if (click) f.m_jettison = 0.0f;
            if (draw && f.m_jettison < 0.1f) plot_INS_handle(0.0f, 0.0f, 0);
        } else if (t == 14) {
            if (click) set.jato_on = f.jato_left > 0.01f ? 1 : 0;
            // lit while the rockets burn
            if (draw && set.jato_on && f.jato_left > 0.01f) plot_INS_handle(0.0f, 0.0f, 0);
        } else {
            if (click) (t == 17 ? f.rud_trim : f.ail_trim) = 0.0f;
            if (draw && click) plot_INS_handle(0.0f, 0.0f, 0);
        }
        return;
    }
    if (t == 20 || t == 21) {
        if (!pln[0].gear_retract) return;
        const bool click = command || (t == 20 ? mouse_region(-15.0f, -30.0f, 15.0f, 30.0f, 0)
                                               : mouse_region(-20.0f, -70.0f, 20.0f, 70.0f, 0));
        if (click) {
            set.gear_handle = set.gear_handle == 1 ? 0 : 1;
            play_buffer(18, 0, 1.0f, 1.0f);
        }
        if (draw && set.gear_handle == 1) plot_INS_handle(0.0f, 0.0f, 0);
        return;
    }

    // the mouse alone
    if (command) return;
    if (t == 22 || t == 23) {
        gear_light(w, draw);
    } else if (t == 19) {
        flit_struct& f = flt[0];
        if (mouse_region(-24.0f, -8.0f, 24.0f, 8.0f, 0)) f.parkbrake = f.parkbrake < 0.1f ? 1.0f : 0.0f;
        if (f.parkbrake > 0.01f || f.l_brake_add > 0.5f || f.r_brake_add > 0.5f) plot_INS_handle(0.0f, 0.0f, 0);
    } else if (t == 34 || t == 35) {
        starter_key(w, draw);
    } else if (selector s{}; selector_of(t, &s)) {
        const bool dme = t == 369 || t == 370;
        const float x = dme ? 4.0f : 0.0f, y = dme ? -1.0f : 0.0f;
        int v = *s.field + knob(x, y);
        v = s.wrap ? wrap_step(v, s.lo, s.hi) : intlim(v, s.lo, s.hi);
        *s.field = v;
        if (!dme) plot_INS_handle(0.0f, 0.0f, v);
        else if (v > 0) plot_INS_handle(x, y, v - 1);
    } else if (t == 439) {
        firing_rate(draw);
    } else if (t == 38 || in(t, 393, 396)) {
        fuel_selector(t, draw);
    } else if (in(t, 422, 433)) {
        weapons_selector(t, draw);
    } else if (t == 414) {
        if (bool_but(0.0f, 0.0f, 10.0f, 1)) flt[0].prop_ospeed_test_timeout = mnw.elapsed_time + 2.0f * mnw.prd;
    } else if (t == 417) {
        if (bool_but(4.0f, -1.0f, 12.0f, 0)) set.pressure_test_timeout = mnw.elapsed_time + 1.0f;
    }
    // 413, the ammeter selector, keeps its printed face
}
