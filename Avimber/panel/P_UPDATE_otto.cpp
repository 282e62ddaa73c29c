// The autopilot panel: engage buttons, annunciators, target knobs and target
// readouts. The buttons do not change a mode themselves: each sends the key
// of its key-map slot through the key handler, so a click, a key press and
// a hardware button share the same toggles and syncs. The targets are
// fields of set and nav that the control laws of the simulation step read.
#include <cmath>

#include "EVENT.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UTILS.h"
#include "P_UTILS_input.h"
#include "P_UTILS_tapes.h"

namespace {

constexpr int k_color = 61;
constexpr int k_font = 112;
constexpr int k_backcourse = 0;  // the back-course button has no key-map slot

bool in(int t, int lo, int hi) { return t >= lo && t <= hi; }

// A key-map slot's mode is on (slots 11 to 21; the back-course button as 0).
bool mode_on(int slot)
{
    if (slot == k_backcourse) return set.backcourse_on == 1;
    if (slot == 11 || slot == 12) return set.airspeed_mode == slot;
    if (slot >= 13 && slot <= 16) return set.heading_mode == slot;
    if (slot >= 17 && slot <= 19) return set.altitude_mode == slot;
    return set.approach_selector == slot;
}

// The key-map slot of an engage button type (three face styles each), -1
// for the other types.
int button_slot(int t)
{
    struct group { int lo, slot; };
    static const group k_groups[] = {{242, 11}, {441, 12}, {245, 13}, {248, 14}, {399, 15}, {251, 16},
                                     {254, 17}, {257, 18}, {260, 19}, {266, 20}, {269, 21}, {263, k_backcourse}};
    for (const group& g : k_groups)
        if (in(t, g.lo, g.lo + 2)) return g.slot;
    return -1;
}

// The key-map slot whose mode an annunciator type shows, -1 for the others.
int annunciator_slot(int t)
{
    switch (t) {
    case 272: return 11;
    case 444: return 12;
    case 273: return 13;
    case 274: return 14;
    case 402: return 15;
    case 275: return 16;
    case 276: return 17;
    case 277: return 18;
    case 278: return 19;
    case 279: return k_backcourse;
    case 280: return 20;
    case 281: return 21;
    default: return -1;
    }
}

void engage_button(int slot)
{
    if (bool_but(0.0f, 0.0f, 12.0f, 0)) {
        if (slot == k_backcourse) set.backcourse_on = set.backcourse_on ? 0 : 1;
        else APPLICATION_handlekey(2, int32_t(static_cast<unsigned char>(set.key_map[slot])));
    }
    bool lit = mode_on(slot);
    // the source buttons show lit only while a mode flies the nav source
    if (slot == 20 || slot == 21) lit = lit && (set.heading_mode == 16 || set.altitude_mode == 19);
    if (!lit) return;
    plot_INS_handle(0.0f, 0.0f, 0);
    plot_INS_handle(0.0f, 0.0f, 1);
}

// The knob of target k (0 speed, 1 heading, 2 altitude, 3 vertical speed)
// centred at (x, y) units: one step per click, the rate per second once held.
void target_knob(int k, float x, float y)
{
    const bool mach = set.airspeed_is_mach != 0;
    switch (k) {
    case 0: {
        const float d = mach ? scroll_but(x, y, 10, 0.01f, 0.05f, 1) : scroll_but(x, y, 10, 5.0f, 50.0f, 1);
        if (d != 0.0f) set.ap_airspeed = fltlim(set.ap_airspeed + d, 0.0f, mach ? 9.99f : 999.0f);
        break;
    }
    case 1: {
        const float d = scroll_but(x, y, 10, 1.0f, 30.0f, 1);
        if (d != 0.0f) nav.ap_hdg = fltwrap(nav.ap_hdg + d, 0.0f, 360.0f);
        break;
    }
    case 2: {
        const float d = scroll_but(x, y, 10, 100.0f, 2000.0f, 1);
        if (d != 0.0f) set.ap_altitude = fltlim(set.ap_altitude + d, 0.0f, 99900.0f);
        break;
    }
    default: {
        const float d = scroll_but(x, y, 10, 100.0f, 1000.0f, 1);
        if (d != 0.0f) set.ap_vvi = fltlim(set.ap_vvi + d, -9999.0f, 9900.0f);
        break;
    }
    }
}

float round_to(float v, float step) { return std::round(v / step) * step; }

// v on its step; a value inside lo..hi stays inside (999 kt and -9999 ft/min
// lie off their steps and would round to 1000 and -10000, past the limits
// and, for -10000, past the readout's digits).
float round_within(float v, float step, float lo, float hi)
{
    const float r = round_to(v, step);
    return v >= lo && v <= hi ? fltlim(r, lo, hi) : r;
}

// The four targets on their steps, whoever set them.
void round_targets()
{
    if (set.airspeed_is_mach) set.ap_airspeed = round_within(set.ap_airspeed, 0.01f, 0.0f, 9.99f);
    else set.ap_airspeed = round_within(set.ap_airspeed, 5.0f, 0.0f, 999.0f);
    nav.ap_hdg = round_to(nav.ap_hdg, 1.0f);
    set.ap_altitude = round_within(set.ap_altitude, 100.0f, 0.0f, 99900.0f);
    set.ap_vvi = round_within(set.ap_vvi, 100.0f, -9999.0f, 9900.0f);
}

float magnetic_heading() { return fltwrap(panel_shown(nav.ap_hdg + mnw.mag_var), 0.0f, 360.0f); }

// Digits in the panel font at offsets from the slot that do not scale.
void font_readout(int k)
{
    auto number = [](float x, float y, float v, int dig, int dec, int sign) {
        OGL_number(k_color, x, y, panel_shown(v), dig, dec, sign, k_font);
    };
    switch (k) {
    case 0:
        if (set.airspeed_is_mach) number(-10, -3, set.ap_airspeed, 3, 2, 0);
        else number(-14, -3, set.ap_airspeed, 4, 0, 0);
        break;
    case 1: number(-8, -3, magnetic_heading(), 3, 0, 0); break;
    case 2: number(-20, -3, set.ap_altitude, 5, 0, 0); break;
    default: number(-14, -3, set.ap_vvi, 4, 0, 1); break;
    }
}

// Rolling drums at offsets from the slot that do not scale (the drum group
// scales what it is given; the drums themselves keep the slot's size).
void drum_group(float x, float y, float v, int dig)
{
    const float u = ins_size > 0.0f ? ins_size : 1.0f;
    plot_solid_tape_group(x / u, y / u, v, dig);
}

void drum_readout(int k)
{
    switch (k) {
    case 0:
        if (set.airspeed_is_mach) drum_group(1, -4, set.ap_airspeed * 100.0f, 2);
        else drum_group(-15, -4, set.ap_airspeed, 4);
        break;
    case 1: drum_group(-12, -4, fltwrap(std::round(magnetic_heading()), 0.0f, 360.0f), 3); break;
    case 2: drum_group(-18, -4, set.ap_altitude, 5); break;
    default: drum_group(-13, -4, set.ap_vvi, 4); break;
    }
}

}  // namespace

void update_otto()
{
    if (!esys_working()) return;
    const int t = ins_type;

    const int slot = button_slot(t);
    if (slot >= 0) engage_button(slot);
    const int ann = annunciator_slot(t);
    if (ann >= 0 && mode_on(ann)) plot_INS_handle(0.0f, 0.0f, 0);

    if (in(t, 282, 285)) target_knob(t - 282, -2, -2);
    if (in(t, 290, 293)) target_knob(t - 290, 26, -2);

    // also for targets set by keys, hardware or a sync
    if (!mnw.now_dragging) round_targets();

    if (in(t, 290, 293)) font_readout(t - 290);
    if (in(t, 286, 289)) drum_readout(t - 286);
}
