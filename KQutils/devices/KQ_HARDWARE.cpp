// Serial cockpit consoles and desktop panel modules.
#include "KQ_HARDWARE.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_JOY.h"
#include "Kq_MNW.h"
#include "plat_lib.h"
#include "plat_serial.h"

// Set to 1 before the port is even opened; every failing step of serial_setup goes through
// serial_give_up, which puts it back to 0. The read, send and close routines all return at once
// while it is 0.
int32_t serial_open = 0;
int32_t num_goflightGF45 = 0, num_goflightGFP8 = 0, num_goflightGFT8 = 0, num_goflightGFLGT = 0;

namespace {

acft_struct& user_pln() { return pln[0]; }
flit_struct& user_flt() { return flt[0]; }
// The aircraft's engine count is held within the engine arrays, so loops up to this number cannot
// index past FLT_ENGN_DIM.
int engines() { return intlim(user_pln().num_engines, 0, FLT_ENGN_DIM); }

// Writes one line to "Error.out".
void log_line(const char* text)
{
    MACIBM_open_streams();
    xer << text << "\n";
    xer.flush();
    // A stream that has failed once refuses all later output, so its error state is reset for the
    // next line.
    xer.clear();
}

// ================================================================ console

constexpr int k_channels = 9;      // analog channels: six levers, roll, pitch, yaw
constexpr int k_first_groups = 9;  // groups sent once, at the first output

int win_port_file = -1;
// Four buffers carry the traffic: the bytes of one read pass, the frame being built, the groups
// last sent, and the compacted bytes that really go to the port. The comparison of new with old
// keeps unchanged groups off the line.
uint8_t XBYT_ser_inp[CIRRUS_INP_DIM];
uint8_t XBYT_ser_new[CIRRUS_BUF_DIM];
uint8_t XBYT_ser_old[CIRRUS_BUF_DIM];
uint8_t XBYT_ser_res[CIRRUS_BUF_DIM];

// The lever and axis ranges are learnt while running. The start values lie outside what a byte can
// hold, so the first reading of a channel replaces both its minimum and its maximum.
float chan_min[k_channels] = {9999, 9999, 9999, 9999, 9999, 9999, 9999, 9999, 9999};
float chan_max[k_channels] = {-9999, -9999, -9999, -9999, -9999, -9999, -9999, -9999, -9999};

int32_t trim_down_held = 0, trim_up_held = 0;
// Autopilot buttons pressed and not yet let go: altitude hold, heading
// select, nav, glide slope (values 4 .. 7) and back course (8).
int32_t ap_latch[5] = {};
// Values of mnw.elapsed_time at which PFC_1_channel last took codes 0xB5 and 0xD5; they hold back
// repeats of the same button.
float last_b5_time = 0.0f, last_park_time = 0.0f;
int32_t first_send = 1;

bool console_configured() { return cirrus_type() != 0; }

// A failed port set-up or write: the user is told, the port is closed and
// the console switched off, so that the equipment screen's once-a-second
// reopen stops and the program runs on.
void serial_give_up(const char* line1, const char* line2)
{
    plat_serial_close(win_port_file);
    win_port_file = -1;
    serial_open = 0;
    // Both settings have to go, since cirrus_type accepts either one. If one stayed set,
    // console_configured would still answer true and init_hardware_out would try the same port
    // again.
    mnw.eq_cirrusII_fun = 0;
    mnw.eq_cirrusII_app = 0;
    MACIBM_alert(mnw.top_win, line1, line2, "", "", 15);
}

// The steps run in a fixed order: open, read the line settings, apply them, set the timeouts,
// empty the buffers. The first step that fails ends the set-up through serial_give_up, so the port
// is either fully prepared or closed.
void serial_setup()
{
    serial_open = 1;
    const int com = mnw.sercom == 0 ? 1 : 2;
    win_port_file = plat_serial_open(com);
    if (win_port_file < 0) return serial_give_up("Com port file is bad!", plat_serial_device(com));
    // the line settings are built from the port's own, then applied
    if (!plat_serial_prepare_line(win_port_file)) return serial_give_up("Cant set the com-port parameters!", "");
    if (!plat_serial_apply_line(win_port_file)) return serial_give_up("Can't set com state!", "");
    if (!plat_serial_set_timeouts(win_port_file)) return serial_give_up("Can't set com timeouts!", "");
    static const struct { int flag; const char* text; } purges[4] = {
        {PLAT_SER_ABORT_WRITE, "Can't purge buffer 1!"},
        {PLAT_SER_ABORT_READ, "Can't purge buffer 2!"},
        {PLAT_SER_CLEAR_RECEIVE, "Can't purge buffer 3!"},
        {PLAT_SER_CLEAR_SEND, "Can't purge buffer 4!"},
    };
    for (const auto& p : purges)
        if (!plat_serial_purge(win_port_file, p.flag)) return serial_give_up(p.text, "");
}

// Unlike serial_give_up, this leaves the console settings alone, so a later init_hardware_out
// opens the port again. A second call does nothing.
void serial_close()
{
    if (!serial_open) return;
    serial_open = 0;
    plat_serial_close(win_port_file);
    win_port_file = -1;
}

// ---------------------------------------------------------------- input

// A throttle lever: forward, or reverse while that engine's reverser is out.
void lever_throttle(int e, float q, bool reversible)
{
    const acft_struct& a = user_pln();
    flit_struct& f = user_flt();
    // The reverser counts as out above 1 %. From then on the same lever travel is scaled by
    // throtmax_REV instead of throtmax_FWD.
    const bool rev = reversible && f.ENGN_rev_rat[e] > 0.01f;
    f.ENGN_thro[e] = q * (rev ? a.throtmax_REV : a.throtmax_FWD);
}

// A throttle lever whose lowest fifth runs the reverser from 0 to full.
void lever_throttle_reverse_zone(int e, float q)
{
    // The lever is rescaled so that 0.2 becomes 0 and 1.0 stays 1. At q = 0.1 this gives -0.125:
    // the reverser goes out and the value times -4 becomes 0.5, half reverse. At q = 0 it is
    // -0.25, which becomes full reverse.
    float qr = 1.25f * q - 0.25f;
    // The reverser has to be set before lever_throttle is called, because that function reads
    // ENGN_rev_rat to choose between the forward and the reverse limit.
    user_flt().ENGN_rev_rat[e] = qr < 0.0f ? 1.0f : 0.0f;
    if (qr < 0.0f) qr = -4.0f * qr;
    lever_throttle(e, qr, true);
}

void lever_prop(int e, float q)
{
    // The lever spans only the governed range: 0 asks for RSC_mingreen_prp, 1 for RSC_redline_prp,
    // with a straight line between them.
    const acft_struct& a = user_pln();
    user_flt().ENGN_prop[e] = a.RSC_mingreen_prp + q * (a.RSC_redline_prp - a.RSC_mingreen_prp);
}

void lever_mixture(int e, float q) { user_flt().ENGN_mixt[e] = q; }

void lever_reverse_all(float q)
{
    // One lever works every reverser, and it does so for the whole array whatever the engine
    // count. Below half travel they are out, otherwise stowed.
    for (int e = 0; e < FLT_ENGN_DIM; ++e) user_flt().ENGN_rev_rat[e] = q < 0.5f ? 1.0f : 0.0f;
}

// Lever k (0..5) at q (0..1) by console type t.
void apply_lever(int32_t t, int k, float q)
{
    switch (t) {
    case 1:
        if (k == 0) lever_throttle(0, q, false);
        if (k == 4) lever_mixture(0, q);
        return;
    case 2:
        if (k == 0) lever_throttle(0, q, false);
        if (k == 2) lever_prop(0, q);
        if (k == 4) lever_mixture(0, q);
        return;
    case 3:
        if (k == 0) user_flt().ENGN_heat[0] = 1.0f - q;
        if (k == 2) lever_throttle(0, q, false);
        if (k == 4) lever_mixture(0, q);
        return;
    case 4:
    case 5:
        // Types 4 and 5 share one layout in pairs: throttles, propellers, mixtures. They differ
        // only in reverse: on type 5 the lowest fifth of the throttle lever works the reverser
        // itself, while type 4 just follows a reverser that is already out.
        if (k <= 1) {
            if (t == 5) lever_throttle_reverse_zone(k, q);
            else lever_throttle(k, q, true);
        }
        if (k == 2 || k == 3) lever_prop(k - 2, q);
        if (k >= 4) lever_mixture(k - 4, q);
        return;
    case 6:
    case 7:
        // The same as types 4 and 5 with the first two pairs exchanged: propellers on levers 0 and
        // 1, throttles on 2 and 3. Type 7 has the reverse zone.
        if (k <= 1) lever_prop(k, q);
        if (k == 2 || k == 3) {
            if (t == 7) lever_throttle_reverse_zone(k - 2, q);
            else lever_throttle(k - 2, q, true);
        }
        if (k >= 4) lever_mixture(k - 4, q);
        return;
    case 11: return;
    default:
        // the jet quadrants, and any other value: speed brake and reverse
        if (k == 0) user_flt().sbrkrqst = 1.0f - q;
        if (k == 5) lever_reverse_all(q);
        // The throttles sit between the speed brake lever 0 and the reverse lever 5. Two engines
        // use levers 2 and 3, three use 1 to 3 and four use 1 to 4, so the offset to the engine
        // index is 2 for type 8 and 1 for the others.
        if (t == 8 && (k == 2 || k == 3)) lever_throttle(k - 2, q, true);
        if (t == 9 && k >= 1 && k <= 3) lever_throttle(k - 1, q, true);
        if (t == 10 && k >= 1 && k <= 4) lever_throttle(k - 1, q, true);
        return;
    }
}

// The analog channel index of a pair channel, -1 when it is none.
int analog_index(uint8_t channel)
{
    // Answers 0 to 5 for the levers in the order apply_lever expects, then 6, 7 and 8 for roll,
    // pitch and yaw. The same index selects the entry in chan_min and chan_max.
    switch (channel) {
    case 0x85: return 0;
    case 0x89: return 1;
    case 0x84: return 2;
    case 0x88: return 3;
    case 0x83: return 4;
    case 0x87: return 5;
    case 0x80: return 6;
    case 0x81: return 7;
    case 0x82: return 8;
    default: return -1;
    }
}

void analog_channel(int32_t t, uint8_t channel, uint8_t value)
{
    const int k = analog_index(channel);
    if (k < 0) return;
    // This one value on lever 4 is dropped before the range is updated, so it neither moves the
    // lever nor stretches its learnt range.
    if (channel == 0x83 && value == 0x7B) return;
    // Yaw is taken only with the console's own pedals. UTIL_cirrus_read refreshes this flag before
    // it decodes, so the setting takes effect on the same pass.
    if (k == 8 && !mnw.eq_ped_wibrk) return;
    const float v = float(value);
    chan_min[k] = fltmin2(chan_min[k], v);
    chan_max[k] = fltmax2(chan_max[k], v);
    if (k <= 5) {
        // A lever's raw value falls as the lever advances: the largest value seen gives 0, the
        // smallest gives 1. With a learnt range of 10 to 110, a reading of 60 gives 0.5. With
        // corbelle set the range is fixed at 127 down to 0 and nothing learnt is used.
        const float q = mnw.corbelle ? interp(127.0f, 0.0f, 0.0f, 1.0f, v, 0)
                                     : interp(chan_max[k], 0.0f, chan_min[k], 1.0f, v, 0);
        apply_lever(t, k, q);
        return;
    }
    // The axes run the other way from the levers, from -1 at the smallest value seen to 1 at the
    // largest, before the joystick curve is applied.
    const float s = interp(chan_min[k], -1.0f, chan_max[k], 1.0f, v, 0);
    if (k == 6) mnw.YK_roll = JOY_curve(s, 1);
    if (k == 7) mnw.YK_ptch = JOY_curve(s, 0);
    if (k == 8) mnw.YK_hdng = JOY_curve(s, 2);
}

void button_channel(uint8_t value)
{
    static const uint8_t line_value[9] = {0x0A, 0x0C, 0x0B, 0x02, 0x00, 0x03, 0x01, 0x05, 0x07};
    for (int line = 0; line < 9; ++line)
        if (line_value[line] == value) n_button_pressed[line] = 1;
}

void switch_channel(uint8_t channel, uint8_t value)
{
    switch (channel) {
    case 0x90:
        if (value == 1) JOY_key_of_slot(62);
        if (value == 2) JOY_key_of_slot(63);
        return;
    case 0x94:
        if (value == 4) update_xpndr(1);
        return;
    case 0x92: {
        int starter = -1, magneto = -1;
        // Engines 0 and 1 each answer to two starter values, engines 2 and 3 to one. The magneto
        // values only switch off, and unlike the starters they do not depend on the electrical
        // system.
        switch (value) {
        case 0x01: case 0x15: starter = 0; break;
        case 0x02: case 0x19: starter = 1; break;
        case 0x26: starter = 2; break;
        case 0x29: starter = 3; break;
        case 0x14: magneto = 0; break;
        case 0x11: magneto = 1; break;
        case 0x24: magneto = 2; break;
        case 0x21: magneto = 3; break;
        default: break;
        }
        if (starter >= 0 && esys_working())
            set.starter_time[starter] = user_pln().en_type[starter] <= EN_TYPE_RECIP_INJECTED ? 1.0f : 10.0f;
        if (magneto >= 0) set.magnetos[magneto] = 0;
        return;
    }
    default: return;
    }
}

void switch_panel_channel(uint8_t channel, uint8_t value)
{
    // The switch positions are not in the order of the simulator's own values, so they are
    // translated: tank position 2 selects value 4 and position 3 selects 2, while magneto
    // positions 1 and 2 change places.
    static const int32_t tanks[4] = {0, 1, 4, 2};
    static const int32_t mags[4] = {0, 2, 1, 3};
    switch (channel) {
    case 0x9A: user_flt().lan_lite = value < 4 ? 0 : 1; return;
    case 0x91:
    case 0x96:
        // Only positions 1 and 2 move the cowl flap, to 0 and 1; other values leave it where it
        // is.
        if (value == 1 || value == 2) user_flt().ENGN_cowl[channel == 0x91 ? 0 : 1] = value == 1 ? 0.0f : 1.0f;
        return;
    case 0x93:
    case 0x97:
        if (value <= 3) set.fuel_tank_selector = tanks[value];
        return;
    case 0x98:
    case 0x99:
        if (value <= 3) set.magnetos[channel == 0x98 ? 0 : 1] = mags[value];
        return;
    default: return;
    }
}

// A nav or com radio head: frequency and standby, the stepper, the audio
// selection of its receiver.
void radio_head(bool dec, uint8_t value, int32_t& freq, int32_t& stby, bool com, int32_t audio)
{
    // COMinc and NAVinc take the same arguments, so one body serves both kinds of radio. Turning
    // the knobs changes the standby frequency only; the active one changes through the exchange in
    // case 1.
    void (*step)(int*, int, int) = com ? COMinc : NAVinc;
    const int sign = dec ? -1 : 1;
    switch (value) {
    case 0:
    case 2: nav.audio_panel = audio; return;
    case 1:
        if (dec) int_switch(freq, stby);
        return;
    case 3: step(&stby, sign, 1); return;
    case 4: step(&stby, 5 * sign, 2); return;
    default: return;
    }
}

// Wraps around the compass, so a step of 3 from 359 ends at 2 and not at 362.
float heading_step(float h, float d) { return fltwrap(h + d, 0.0f, 360.0f); }

void knob_channel(bool dec, uint8_t value)
{
    const float sign = dec ? -1.0f : 1.0f;
    // Bit 0x10 of the value marks the coarse step: 3 degrees instead of 1 on the course and
    // heading knobs, with larger steps for decision height and barometer too.
    const float big = (value & 0x10) ? 3.0f : 1.0f;
    switch (value) {
    case 0x00:
    case 0x10:
        // The first knob has two uses. With a third nav receiver fitted it turns that receiver's
        // card, against the sign of the step; without one it sets the radar altimeter height, kept
        // between 0 and 2500.
        if (user_pln().has_nav[2]) nav.card_hdg[2] = heading_step(nav.card_hdg[2], -sign * big);
        else nav.radalt_dh = fltlim(nav.radalt_dh - sign * ((value & 0x10) ? 100.0f : 10.0f), 0.0f, 2500.0f);
        return;
    case 0x01: case 0x11: nav.obs[0] = heading_step(nav.obs[0], sign * big); return;
    case 0x02: case 0x12: nav.ap_hdg = heading_step(nav.ap_hdg, sign * big); return;
    case 0x03:
    case 0x13:
        nav.baro_set = fltlim(nav.baro_set + sign * ((value & 0x10) ? 0.01f : 0.005f), 0.0f, 35.0f);
        return;
    case 0x04:
    case 0x14: {
        // While hsi_sel is 2 this knob and the next both turn obs[4]; otherwise each turns the
        // course of its own receiver, obs[0] or obs[1].
        float& obs = nav.hsi_sel == 2 ? nav.obs[4] : nav.obs[0];
        obs = heading_step(obs, sign * big);
        return;
    }
    case 0x05:
    case 0x15: {
        float& obs = nav.hsi_sel == 2 ? nav.obs[4] : nav.obs[1];
        obs = heading_step(obs, sign * big);
        return;
    }
    default: return;
    }
}

void gps_channel(bool dec, uint8_t value)
{
    const int sign = dec ? -1 : 1;
    switch (value) {
    case 0x07:
        if (dec) nav.obs[4] = nav.gps_crs;
        return;
    case 0x0A: update_GPS(dec ? 3 : -3); return;
    case 0x0B: update_GPS(dec ? -2 : 2); return;
    case 0x0C: update_GPS(dec ? -1 : 1); return;
    case 0x0D:
        if (dec) JOY_key_of_slot(18);
        return;
    case 0x0E:
        if (dec) JOY_key_of_slot(17);
        return;
    case 0x0F: set.ap_altitude = fltnear(set.ap_altitude + 100.0f * float(sign), 100.0f); return;
    case 0x10: set.ap_vvi = fltnear(set.ap_vvi + 100.0f * float(sign), 100.0f); return;
    default: return;
    }
}

void autopilot_channel(bool dec, uint8_t value)
{
    static const int slots[4] = {17, 13, 20, 19};  // values 4 .. 7
    if (value == 0) {
        if (dec) JOY_key_of_slot(10);
        return;
    }
    if (value == 3) {
        if (dec) set.autopilot_mode = intwrap(set.autopilot_mode + 1, 0, 2);
        return;
    }
    if (value < 4 || value > 8) return;
    // For these buttons the 0xF form of the channel is the press and the other form the release. A
    // press that repeats before the release is ignored, so a held button cannot flip its mode back
    // and forth. The range check above keeps the index within the five latches.
    int32_t& latch = ap_latch[value - 4];
    if (!dec) {
        latch = 0;
        return;
    }
    if (latch) return;
    latch = 1;
    // Back course has no entry in slots, which ends at value 7, so it must be handled before the
    // table is indexed.
    if (value == 8) set.backcourse_on = set.backcourse_on ? 0 : 1;
    else JOY_key_of_slot(slots[value - 4]);
}

void radio_stack_channel(uint8_t channel, uint8_t value)
{
    // The low half of the channel byte picks the unit and the high half the direction, 0xF for
    // down. Channel 0xF3 with value 4, for instance, reaches radio_head for the second nav
    // receiver and steps its standby by -5 in part 2.
    const bool dec = (channel & 0xF0) == 0xF0;
    switch (channel & 0x0F) {
    case 0: radio_head(dec, value, nav.com_freq[0], nav.com_stby[0], true, 10); return;
    case 1: radio_head(dec, value, nav.rad_freq[0], nav.rad_stby[0], false, 0); return;
    case 2: radio_head(dec, value, nav.com_freq[1], nav.com_stby[1], true, 11); return;
    case 3: radio_head(dec, value, nav.rad_freq[1], nav.rad_stby[1], false, 1); return;
    case 4:  // DME
        // Three selector values are mapped onto frequency entries: 0 to entry 5, 5 to entry 0 and
        // 6 to entry 1. Entry 5 is the one that values 3 and 4 below tune directly, with no
        // standby.
        if (dec && (value == 0 || value == 5 || value == 6)) nav.dme_sel = value == 0 ? 5 : value == 5 ? 0 : 1;
        if (dec && (value == 1 || value == 8)) nav.dme_dis_tim = value == 1 ? 1 : 0;
        if (value == 9) nav.rmi_sel = dec ? 1 : 0;
        if (value == 3) NAVinc(&nav.rad_freq[5], dec ? -1 : 1, 1);
        if (value == 4) NAVinc(&nav.rad_freq[5], dec ? -5 : 5, 2);
        return;
    case 5:  // ADF
        if (dec && value == 1) int_switch(nav.rad_freq[2], nav.rad_stby[2]);
        if (value == 3) nav.rad_stby[2] = intwrap(nav.rad_stby[2] + (dec ? -20 : 20), 0, 999);
        if (value == 4) nav.rad_stby[2] = intwrap(nav.rad_stby[2] + (dec ? -1 : 1), 0, 999);
        return;
    case 6: autopilot_channel(dec, value); return;
    case 7:  // transponder
        if (dec && (value == 4 || value == 9)) update_xpndr(1);
        // Values 5 to 8 stand for the four code digits and are passed to XPNinc as 1 to 4.
        if (value >= 5 && value <= 8) XPNinc(&nav.trans_code, dec ? -1 : 1, value - 4);
        return;
    case 8: knob_channel(dec, value); return;
    case 9: gps_channel(dec, value); return;
    default: return;
    }
}

// ---------------------------------------------------------------- output

// A display of whole part w (0..999) and hundredths f (0..99) in packed
// decimal; a blank hundredths part shows as 0xF digits.
void build_display(int* n, uint8_t cmd, int w, int f, int flag, bool blank_f)
{
    // The limits keep every digit in its own half byte. With w = 113, f = 50 and flag 4 the three
    // data bytes are 0x11, 0x35 and 0x04. With the flags used here none can come out as 0xFF,
    // which UTIL_cirrus_send would drop as padding.
    w = intlim(w, 0, 999);
    f = intlim(f, 0, 99);
    const int f_tens = blank_f ? 0xF : f / 10;
    const int f_units = blank_f ? 0xF : f % 10;
    UTIL_cirrus_build(n, cmd, uint8_t((w / 100) * 16 + (w / 10) % 10), uint8_t((w % 10) * 16 + f_tens),
                      uint8_t(f_units * 16 + flag));
}

void build_frequency(int* n, uint8_t cmd, int32_t hundredths)
{
    // The number is split at the decimal point: 11350 is shown as 113 and 50. Anything above 99999
    // would need a fourth digit in front of the point.
    const int32_t v = intlim(hundredths, 0, 99999);
    build_display(n, cmd, v / 100, v % 100, 4, false);
}

// Builds the full frame of 17 groups; answers its length.
int build_frame()
{
    // Each pass has to put the same kind of group at the same place, because UTIL_cirrus_send
    // compares the new frame with the old one position by position. That is why every branch below
    // builds exactly one group.
    int n = 0;
    // marker lamps
    const uint8_t marker = nav.om_lit ? 0xA2 : nav.mm_lit ? 0xA1 : nav.im_lit ? 0xA4 : 0xA0;
    UTIL_cirrus_build(&n, marker, 0xFF, 0xFF, 0xFF);
    // autopilot lamps
    int b = 0;
    if (set.autopilot_mode > 0 && user_pln().has_SC_fd) b += 0x40;
    if (set.autopilot_mode > 0 && user_pln().has_DC_fd) b += 0x40;
    if (set.altitude_mode == 17) b += 0x20;
    if (set.heading_mode == 13) b += 0x10;
    if (set.altitude_mode == 19) b += 0x04;
    if (set.heading_mode == 16) b += 0x02;
    // With no lamp to light, a command of its own takes the group's place instead of 0xA8 with an
    // empty set of bits.
    if (b == 0) UTIL_cirrus_build(&n, 0xB6, 0xFF, 0xFF, 0xFF);
    else UTIL_cirrus_build(&n, 0xA8, uint8_t(b), 0xFF, 0xFF);
    // DME mode
    if (nav.dme_dis_tim) UTIL_cirrus_build(&n, 0xC4, 0x00, 0x00, 0x40);
    else UTIL_cirrus_build(&n, 0xC4, 0x00, 0x02, 0x20);
    // the twelve displays; a DME selection outside the radios shows zero
    const int sel = nav.dme_sel;
    // Checked before dme_dist, dme_spd and dme_time are indexed, since the selection could
    // otherwise point outside them.
    const bool dme_ok = sel >= 0 && sel < NAV_RAD_DIM;
    // Converting an infinite or undefined float to int has no defined result, so such values
    // become 0 first; the rest are limited to what the display can hold.
    const auto whole = [](float v, int hi) { return std::isfinite(v) ? int(fltlim(v, 0.0f, float(hi))) : 0; };
    build_frequency(&n, 0xC1, nav.rad_freq[0]);
    build_frequency(&n, 0xC3, nav.rad_freq[1]);
    build_frequency(&n, 0xC0, nav.com_freq[0]);
    build_frequency(&n, 0xC2, nav.com_freq[1]);
    build_display(&n, 0xC5, nav.rad_freq[2], 0, 0, true);
    // The distance is sent in tenths as a whole number, so 12.3 goes out as 123.
    build_display(&n, 0xC4, dme_ok ? whole(nav.dme_dist[sel] * 10.0f, 999) : 0, 0, 2, false);
    build_frequency(&n, 0xD1, nav.rad_stby[0]);
    build_frequency(&n, 0xD3, nav.rad_stby[1]);
    build_frequency(&n, 0xD0, nav.com_stby[0]);
    build_frequency(&n, 0xD2, nav.com_stby[1]);
    build_display(&n, 0xD5, nav.rad_stby[2], 0, 0, true);
    if (nav.dme_dis_tim)
        build_display(&n, 0xD4, dme_ok ? whole(nav.dme_spd[sel], 999) : 0, dme_ok ? whole(nav.dme_time[sel], 99) : 0,
                      4, false);
    else build_frequency(&n, 0xD4, nav.rad_freq[5]);
    // transponder: four decimal digits, thousands first
    const int code = intlim(nav.trans_code, 0, 9999);
    // Code 1200 gives the bytes 0x12 and 0x00: each decimal digit takes one half byte.
    UTIL_cirrus_build(&n, 0xC7, uint8_t((code / 1000) * 16 + (code / 100) % 10),
                      uint8_t(((code / 10) % 10) * 16 + code % 10), set.xpndr_lit ? 0xE0 : 0x00);
    // gear lamps of legs 0, 1, 2
    int g = 0;
    // Each leg has two bits, the lower for fully down and the upper for in transit; a leg below
    // 0.01 lights neither. Leg 0 down, leg 1 at 0.5 and leg 2 up give 0x01 + 0x08 = 0x09.
    for (int k = 0; k < 3; ++k) {
        const float d = user_pln().gear_deploy[52 + k];
        if (d > 0.99f) g += 0x01 << (2 * k);
        else if (d >= 0.01f) g += 0x02 << (2 * k);
    }
    UTIL_cirrus_build(&n, 0xA9, uint8_t(g), 0xFF, 0xFF);
    return n;
}

void serial_output()
{
    // The first call sends only the start-up groups and returns, so the first full frame waits for
    // the next pass.
    if (first_send) {
        // the console's start-up groups, once per run, in a write of their own
        first_send = 0;
        static const uint8_t first[k_first_groups][2] = {{0x78, 0xFA}, {0xB0, 0xFF}, {0xB1, 0xFF},
                                                          {0xB2, 0xFF}, {0xB3, 0xFF}, {0xB4, 0xFF},
                                                          {0xB5, 0xFF}, {0xB6, 0xFF}, {0xB7, 0xFF}};
        int n = 0;
        for (const auto& g : first) UTIL_cirrus_build(&n, g[0], g[1], 0xFF, 0xFF);
        UTIL_cirrus_send(n);
        return;
    }
    const int n = build_frame();
    // With the avionics off the frame is built but not sent, and the record of sent groups stays
    // as it was. Switching on again therefore sends whatever has changed since the last frame that
    // went out.
    if (set.avionics_on) UTIL_cirrus_send(n);
}

// ================================================================ panels

using fn_init = int (*)(void*);
using fn_void = int (*)();
using fn_count = int16_t (*)();
using fn_dials = int (*)(int16_t, int16_t*, int16_t*);
using fn_text = int (*)(int16_t, const char*);
using fn_bits_get = int (*)(int16_t, uint8_t*);
using fn_bits_set = int (*)(int16_t, uint8_t);
using fn_control = int (*)(int16_t, int16_t*, uint8_t*);

// A null pointer means the function is not available, and callers test for that before each use.
// Assigning a fresh gf_library clears all of them at once.
struct gf_library {
    plat_lib* lib = nullptr;
    fn_init Init = nullptr;
    fn_void Terminate = nullptr;
    fn_count GF45_count = nullptr, GFP8_count = nullptr, GFT8_count = nullptr, GFLGT_count = nullptr;
    fn_dials GF45_dials = nullptr;
    fn_text GF45_alpha = nullptr, GF45_numeric = nullptr;
    fn_bits_get GFP8_switches = nullptr, GFT8_switches = nullptr;
    fn_bits_set GFP8_leds = nullptr, GFT8_leds = nullptr, GFLGT_leds = nullptr;
    fn_control GFLGT_controls = nullptr;
};
gf_library gf;
int32_t gf_start_done = 0;  // once per run
char gf_alpha[GF45_MAX][5];
char gf_numeric[GF45_MAX][7];
// The last flap and gear requests read from the gear module. Only a change against them acts, so a
// switch that is held or left in place does not repeat its command.
int32_t gf_flap_req = 0, gf_gear_req = 1;

template <typename F>
void look_up(F& f, const char* name)
{
    // The cast checks nothing: the function type declared for the field must match the library's
    // real signature, or the call goes wrong at run time.
    f = reinterpret_cast<F>(plat_lib_symbol(gf.lib, name));
}

// The library's calls; a function the library lacks answers 0.
int gf_count(fn_count f) { return f ? f() : 0; }
void gf_alpha_text(int u, const char* t)
{
    if (gf.GF45_alpha) gf.GF45_alpha(int16_t(u), t);
}
void gf_numeric_text(int u, const char* t)
{
    if (gf.GF45_numeric) gf.GF45_numeric(int16_t(u), t);
}
void gf_leds(fn_bits_set f, int u, uint8_t bits)
{
    if (f) f(int16_t(u), bits);
}
uint8_t gf_switches(fn_bits_get f)
{
    // Starts at 0 so that a missing function reads as no switch pressed. Only unit 0 is asked, in
    // line with the limit of one such module in GF_start.
    uint8_t bits = 0;
    if (f) f(0, &bits);
    return bits;
}

void gf_release()
{
    // The pointers lead into the library and are useless once it is closed, so they are cleared
    // with it. Zero counts then keep the loops of the update functions from running.
    plat_lib_close(gf.lib);
    gf = gf_library{};
    num_goflightGF45 = num_goflightGFP8 = num_goflightGFT8 = num_goflightGFLGT = 0;
}

// A radio head: the text is written only when it differs from the last
// text written to that unit.
void gf_show(int u, const char* alpha, const char* numeric)
{
    if (std::strncmp(gf_alpha[u], alpha, 4) != 0) {
        gf_alpha_text(u, alpha);
        std::snprintf(gf_alpha[u], sizeof gf_alpha[u], "%.4s", alpha);
    }
    if (std::strncmp(gf_numeric[u], numeric, 6) != 0) {
        gf_numeric_text(u, numeric);
        std::snprintf(gf_numeric[u], sizeof gf_numeric[u], "%.6s", numeric);
    }
}

void gf_radio_heads()
{
    static const char* const names[GF45_MAX] = {"NAV1", "NAV2", "COM1", "COM2"};
    for (int u = 0; u < num_goflightGF45; ++u) {
        int16_t a = 0, b = 0;
        if (gf.GF45_dials) gf.GF45_dials(int16_t(u), &a, &b);
        // These dials tune the active frequency directly, unlike the console's knobs, which turn
        // the standby.
        int32_t& freq = u == 0 ? nav.rad_freq[0] : u == 1 ? nav.rad_freq[1] : u == 2 ? nav.com_freq[0] : nav.com_freq[1];
        void (*step)(int*, int, int) = u < 2 ? NAVinc : COMinc;
        // the steppers wrap a part once: steps from the library are kept
        // within one width of the part's range so the frequency stays legal
        if (a) step(&freq, intlim(a, -9, 9), 1);
        // Nineteen clicks of 5 make 95, just short of a full turn of 100 hundredths, so a single
        // wrap in the stepper is enough.
        if (b) step(&freq, 5 * intlim(b, -19, 19), 2);
        const int32_t v = intlim(freq, 0, 99999);
        char number[16];
        std::snprintf(number, sizeof number, "%d.%02d", v / 100, v % 100);
        gf_show(u, names[u], number);
    }
}

void gf_switch_panels()
{
    const uint8_t p8 = num_goflightGFP8 ? gf_switches(gf.GFP8_switches) : 0;
    const uint8_t t8 = num_goflightGFT8 ? gf_switches(gf.GFT8_switches) : 0;
    // The switch byte is written back as the lamp byte, so each lamp shines while its switch is
    // pressed.
    if (num_goflightGFP8) gf_leds(gf.GFP8_leds, 0, p8);
    if (num_goflightGFT8) gf_leds(gf.GFT8_leds, 0, t8);
    for (int bit = 0; bit < 8; ++bit) {
        // The modules feed the same button table as the console: bit 0 of the GFP8 is button 56,
        // bit 7 is 63, and the GFT8 takes 48 to 55.
        if ((p8 >> bit) & 1) n_button_pressed[56 + bit] = 1;
        if ((t8 >> bit) & 1) n_button_pressed[48 + bit] = 1;
    }
}

void gf_gear_modules()
{
    for (int u = 0; u < num_goflightGFLGT; ++u) {
        int16_t trim = 0;
        uint8_t bits = 0;
        if (gf.GFLGT_controls) gf.GFLGT_controls(int16_t(u), &trim, &bits);
        if (trim > 0) update_trims(20);
        if (trim < 0) update_trims(21);
        // Up to one flap direction comes out of the two bits; if both are set, 0x02 wins. For the
        // gear a set bit 0x01 asks for up (0), a clear one for down (1).
        const int32_t flap = (bits & 0x02) ? 1 : (bits & 0x04) ? -1 : 0;
        const int32_t gear = (bits & 0x01) ? 0 : 1;
        if (flap != gf_flap_req) {
            if (flap == -1) JOY_key_of_slot(62);
            if (flap == 1) JOY_key_of_slot(63);
        }
        // The key is sent only when the switch has just moved and the handle stands opposite to
        // it. A handle already moved by other means is left alone.
        if (gear != gf_gear_req && ((gear == 0 && set.gear_handle == 1) || (gear == 1 && set.gear_handle == 0)))
            JOY_key_of_slot(5);
        gf_flap_req = flap;
        gf_gear_req = gear;
        uint8_t leds = 0;
        static const uint8_t green[3] = {0x80, 0x20, 0x08}, red[3] = {0x40, 0x10, 0x04};
        for (int k = 0; k < 3; ++k) {
            const float d = user_pln().gear_deploy[52 + k];
            const bool down = set.gear_handle != 0;
            // With the handle down a leg is green above 0.99 and red until then. With the handle
            // up it is red until it falls below 0.01, then dark. The negated test also turns an
            // undefined position red.
            if (down && d > 0.99f) leds |= green[k];
            if ((down && !(d > 0.99f)) || (!down && d >= 0.01f)) leds |= red[k];
        }
        gf_leds(gf.GFLGT_leds, u, leds);
    }
}

// The order matters: displays and lamps are cleared while the library still runs, then it is
// terminated, and only then unloaded.
void gf_stop()
{
    if (!gf.lib) return;
    for (int u = 0; u < num_goflightGF45; ++u) {
        gf_alpha_text(u, "    ");
        gf_numeric_text(u, "      ");
    }
    if (num_goflightGFP8) gf_leds(gf.GFP8_leds, 0, 0);
    if (num_goflightGFT8) gf_leds(gf.GFT8_leds, 0, 0);
    for (int u = 0; u < num_goflightGFLGT; ++u) gf_leds(gf.GFLGT_leds, u, 0);
    if (gf.Terminate) gf.Terminate();
    gf_release();
}

}  // namespace

// ================================================================ console

int32_t cirrus_type()
{
    // the lists allow one console; should both be set, the one that takes
    // the controls over counts, as it does for the joystick read
    const int32_t fun = mnw.eq_cirrusII_fun, app = mnw.eq_cirrusII_app;
    // Any type other than 11 takes precedence, whichever setting holds it: 11 and 5 give 5. If
    // both are such types the first setting wins, and 11 is answered only when nothing else is
    // set.
    if (fun != 0 && fun != 11) return fun;
    if (app != 0 && app != 11) return app;
    return fun ? fun : app;
}

void UTIL_cirrus_read()
{
    if (!serial_open) return;
    int count = 0;
    uint8_t b = 0;
    // Takes every waiting byte before decoding starts. The index returns to 0 at the end of the
    // buffer, so storing never runs past it.
    while (plat_serial_read(win_port_file, &b, 1) == 1) {
        XBYT_ser_inp[count] = b;
        count = count + 1 == CIRRUS_INP_DIM ? 0 : count + 1;
    }
    mnw.eq_ped_nobrk = 0;
    mnw.eq_ped_wibrk = mnw.eq_pfc_pedals;
    for (int i = 0; i < count; ++i) {
        // The stream is not split into messages. Every neighbouring pair is offered as channel and
        // value, and every byte also as a single code, so the decoders must ignore whatever they
        // do not know. The last byte has no partner and is tried only alone.
        if (i + 1 < count) PFC_2_channel(XBYT_ser_inp[i], XBYT_ser_inp[i + 1]);
        PFC_1_channel(XBYT_ser_inp[i]);
    }
}

void PFC_2_channel(uint8_t channel, uint8_t value)
{
    const int32_t t = cirrus_type();
    if (t != 11) {
        if (channel == 0x9B) button_channel(value);
        analog_channel(t, channel, value);
        if (mnw.eq_pfc_pedals && (channel == 0x86 || channel == 0x8A)) {
            // The pedal reads high when released. A value of 64 gives 1.15 - 0.65 = 0.5; the
            // limits make 14 and below full brake and 114 and above none, so worn or uneven end
            // stops do not matter.
            const float brake = fltlim(1.15f - 1.3f * float(value) / 128.0f, 0.0f, 1.0f);
            (channel == 0x86 ? user_flt().l_brake_add : user_flt().r_brake_add) = brake;
        }
        switch_channel(channel, value);
        if (mnw.eq_pfc_cirrus2) switch_panel_channel(channel, value);
    }
    // Type 11 reaches only this part, the radio stack; the other types run everything above as
    // well.
    if ((channel >= 0xE0 && channel <= 0xE9) || (channel >= 0xF0 && channel <= 0xF9))
        radio_stack_channel(channel, value);
}

void PFC_1_channel(uint8_t code)
{
    switch (code) {
    case 0xD0: trim_down_held = 1; break;
    case 0xC0: trim_down_held = 0; break;
    case 0xD1: trim_up_held = 1; break;
    case 0xC1: trim_up_held = 0; break;
    case 0xD2:
        // The handle is checked first, so a code that repeats the present position does not move
        // it again.
        if (set.gear_handle == 1) update_dashbool(20, 0);
        break;
    case 0xC2:
        if (set.gear_handle == 0) update_dashbool(20, 0);
        break;
    default: break;
    }
    // Runs for every byte decoded, whatever its code, so a held trim switch repeats its key for as
    // long as bytes keep arriving.
    if (mnw.puff10) {
        if (trim_down_held) JOY_key_of_slot(72);
        if (trim_up_held) JOY_key_of_slot(73);
    }
    if (!mnw.eq_pfc_cirrus2) return;
    flit_struct& f = user_flt();
    switch (code) {
    case 0xB0: update_timer(0, 1); break;
    case 0xB1: update_timer(1, 0); break;
    case 0xB2: APPLICATION_handlemenu(317); break;
    case 0xB4: APPLICATION_handlemenu(318); break;
    case 0xB3:
        mnw.map_type = 402;
        APPLICATION_handlemenu(402);
        break;
    case 0xB5:
        // The time is stored on each arrival, acted on or not. A steady stream of this code
        // therefore gives one key press, and the next needs a pause of more than 0.1.
        if (mnw.elapsed_time - last_b5_time > 0.1f) JOY_key_of_slot(0);
        last_b5_time = mnw.elapsed_time;
        break;
    case 0xD4:
    case 0xC4:
        for (int e = 0; e < engines(); ++e) f.ENGN_heat[e] = code == 0xD4 ? 1.0f : 0.0f;
        break;
    case 0xD5:
        // Here the time is stored only when the brake is toggled, so a code that keeps arriving
        // toggles it again after each half second.
        if (mnw.elapsed_time - last_park_time > 0.5f) {
            f.parkbrake = f.parkbrake > 0.5f ? 0.0f : 1.0f;
            last_park_time = mnw.elapsed_time;
        }
        break;
    case 0xD6: set.fuel_pump_on[0] = 1; break;
    case 0xC6: set.fuel_pump_on[0] = 0; break;
    case 0xD9: set.fuel_pump_on[1] = 1; break;
    case 0xC9: set.fuel_pump_on[1] = 0; break;
    case 0xD7: set.pitot_heat_on = 1; break;
    case 0xC7: set.pitot_heat_on = 0; break;
    case 0xDB: set.battery_on = 1; break;
    case 0xCB: set.battery_on = 0; break;
    case 0xDC: set.avionics_on = 1; break;
    case 0xCC: set.avionics_on = 0; break;
    case 0xDD:
    // One switch works the inverter and the generator of the same side together.
    case 0xCD: set.inverter_on[0] = set.generator_on[0] = code == 0xDD ? 1 : 0; break;
    case 0xDE:
    case 0xCE: set.inverter_on[1] = set.generator_on[1] = code == 0xDE ? 1 : 0; break;
    default: break;
    }
}

// Appends one group of four bytes at *n and moves *n on. When there is no room *n stays unchanged,
// so the group is left out and nothing is written past the buffer. Bytes of 0xFF are padding that
// fills the group and is not transmitted.
void UTIL_cirrus_build(int* n, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3)
{
    // an internal check: a full frame never comes near the end
    if (*n < 0 || *n >= CIRRUS_BUF_DIM - 4) {
        MACIBM_alert(0, "UTIL_cirrus_build overflow!", "", "", "", 16);
        return;
    }
    XBYT_ser_new[*n + 0] = b0;
    XBYT_ser_new[*n + 1] = b1;
    XBYT_ser_new[*n + 2] = b2;
    XBYT_ser_new[*n + 3] = b3;
    *n += 4;
}

void UTIL_cirrus_send(int n)
{
    if (!serial_open) return;
    // Only whole groups are compared and sent: a length of 70 is cut to 68.
    n = intlim(n, 0, CIRRUS_BUF_DIM) / 4 * 4;
    int count = 0;
    for (int g = 0; g < n; g += 4) {
        // A group is sent complete or not at all: one changed byte sends all its bytes except the
        // 0xFF padding. A marker group such as 0xA2 with three 0xFF thus goes out as a single
        // byte.
        if (std::memcmp(&XBYT_ser_new[g], &XBYT_ser_old[g], 4) == 0) continue;
        for (int k = 0; k < 4; ++k)
            if (XBYT_ser_new[g + k] != 0xFF) XBYT_ser_res[count++] = XBYT_ser_new[g + k];
    }
    std::memcpy(XBYT_ser_old, XBYT_ser_new, size_t(n));
    if (count == 0) return;
    // A short write counts as a failure, since the console would be left with part of a group.
    if (plat_serial_write(win_port_file, XBYT_ser_res, count) != count)
        serial_give_up("Data can't be sent to the serial port!",
                       "The bytes that are being sent are not equal to the bytes that we are trying to send!");
}

// ================================================================ panels

void GF_start(const char* folder)
{
    gf_release();
    // The remembered texts are filled with something no head is given here, so the first gf_show
    // differs from them and really writes.
    for (int u = 0; u < GF45_MAX; ++u) {
        std::snprintf(gf_alpha[u], sizeof gf_alpha[u], "----");
        std::snprintf(gf_numeric[u], sizeof gf_numeric[u], "---.--");
    }
    char path[MNW_PATH_LEN];
    // The folder is put straight in front of the file name, so it must end with its separator. A
    // path that would be cut off is refused instead of opening some other name.
    if (!folder || std::snprintf(path, sizeof path, "%slibGFDev.so", folder) >= int(sizeof path)) return;
    if (!plat_exists(path)) return;  // no panel library here: the panels stay dark
    gf.lib = plat_lib_open(path);
    if (!gf.lib) {
        char line[MNW_PATH_LEN + 600];
        std::snprintf(line, sizeof line, "The panel library could not be loaded: %s", plat_lib_error());
        log_line(line);
        return;
    }
    look_up(gf.Init, "GFDev_Init");
    look_up(gf.Terminate, "GFDev_Terminate");
    look_up(gf.GF45_count, "GF45_GetNumDevices");
    look_up(gf.GFP8_count, "GFP8_GetNumDevices");
    look_up(gf.GFT8_count, "GFT8_GetNumDevices");
    look_up(gf.GFLGT_count, "GFLGT_GetNumDevices");
    look_up(gf.GF45_dials, "GF45_GetDialVals");
    look_up(gf.GF45_alpha, "GF45_SetAlpha");
    look_up(gf.GF45_numeric, "GF45_SetNumeric");
    look_up(gf.GFP8_switches, "GFP8_GetSwitchVals");
    look_up(gf.GFT8_switches, "GFT8_GetSwitchVals");
    look_up(gf.GFP8_leds, "GFP8_SetIndicators");
    look_up(gf.GFT8_leds, "GFT8_SetIndicators");
    look_up(gf.GFLGT_leds, "GFLGT_SetIndicators");
    look_up(gf.GFLGT_controls, "GFLGT_GetControlVals");
    // the instance handle of a Windows program has no counterpart: null
    const int started = gf.Init ? gf.Init(nullptr) : 0;
    // Zero means success. A library without GFDev_Init counts as started.
    if (started != 0) {
        log_line("The panel library did not start, so the panel modules stay dark.");
        gf_release();
        return;
    }
    // The limits follow the storage and the loops: GF45_MAX text buffers for the radio heads, and
    // one unit of each other kind.
    num_goflightGF45 = intlim(gf_count(gf.GF45_count), 0, GF45_MAX);
    num_goflightGFP8 = intlim(gf_count(gf.GFP8_count), 0, 1);
    num_goflightGFT8 = intlim(gf_count(gf.GFT8_count), 0, 1);
    num_goflightGFLGT = intlim(gf_count(gf.GFLGT_count), 0, 1);
    for (int u = 0; u < num_goflightGF45; ++u) gf_show(u, "AVMB", "000.00");
    if (num_goflightGFP8) gf_leds(gf.GFP8_leds, 0, 0xFF);
    if (num_goflightGFT8) gf_leds(gf.GFT8_leds, 0, 0xFF);
    // 0xA8 is 0x80 + 0x20 + 0x08, the three green gear lamps.
    for (int u = 0; u < num_goflightGFLGT; ++u) gf_leds(gf.GFLGT_leds, u, 0xA8);
    gf_flap_req = 0;
    gf_gear_req = 1;
}

// ================================================================ both

void init_hardware_out()
{
    if (console_configured() && !serial_open) serial_setup();
    if (mnw.eq_goflight && !gf_start_done) {
        // Marked before the attempt, so a library that is missing or does not start is not tried
        // again on later calls.
        gf_start_done = 1;
        GF_start(plat_program_folder());
    }
}

void close_hardware_out(int32_t last_call)
{
    // The port is closed on every call, and init_hardware_out can open it again. The panels are
    // stopped only on the last call, because their start is allowed once per run.
    serial_close();
    if (last_call && mnw.eq_goflight) gf_stop();
}

void update_hardware_out()
{
    // Output comes before input, so changes made on the console in this pass show on its displays
    // in the next one. If the write fails the console is switched off, and the test below then
    // skips the read.
    if (mnw.puff20 && console_configured() && serial_open) serial_output();
    if (console_configured()) UTIL_cirrus_read();
    if (mnw.eq_goflight) {
        gf_radio_heads();
        gf_switch_panels();
        gf_gear_modules();
    }
}
