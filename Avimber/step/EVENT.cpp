// Keyboard commands of the simulator. The shell's key translation, the
// joystick buttons, cockpit hardware, the network, the plugins and the
// autopilot panel all end here; most commands are found through the user's
// key map set.key_map, a handful are fixed keys.
#include "EVENT.h"

#include <cmath>
#include <cstring>

#include "DO_ATC.h"
#include "FUNCT.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_PANEL.h"
#include "KQ_PARTS.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "P_UTILS.h"

namespace {

// elapsed_time of the last del_key call, shared by every knob key
float g_knob_time = 0.0f;

// Special key codes.
enum : int32_t {
    KEY_TAB = 0x3000,
    KEY_LEFT = 0x7B00, KEY_RIGHT = 0x7C00, KEY_DOWN = 0x7D00, KEY_UP = 0x7E00,
    // The shifted arrows have codes of their own, so key_special learns of Shift from the key code
    // alone and reads no modifier state.
    KEY_S_UP = 50000, KEY_S_LEFT = 50001, KEY_S_DOWN = 50002, KEY_S_RIGHT = 50003,
    KEY_PAD1 = 0x5300, KEY_PAD2 = 0x5400, KEY_PAD3 = 0x5500, KEY_PAD4 = 0x5600, KEY_PAD5 = 0x5700,
    KEY_PAD6 = 0x5800, KEY_PAD8 = 0x5B00,
};

constexpr int32_t k_space = 32, k_return = 13;
// The autopilot modes are numbered like their key-map slots, 11 to 19 in key_slots, so 10 cannot
// be mistaken for a mode engaged there.
constexpr int32_t k_ap_off = 10;  // an autopilot mode field that holds no mode

// Screens (mnw.top_win) of interest here.
constexpr int32_t k_flying = 0, k_map = 1, k_apt_map = 27, k_plane_screen = 2, k_paint_screen = 25;

// 1 when slot holds the character key (the slot's byte read unsigned).
bool key_in_slot(int32_t key, int slot) { return int32_t(static_cast<unsigned char>(set.key_map[slot])) == key; }

// Any nonzero flag becomes 0, so the result is strictly 0 or 1. The two overloads serve flags
// stored as int32_t and as char.
void toggle(int32_t* flag) { *flag = *flag ? 0 : 1; }
void toggle(char* flag) { *flag = *flag ? 0 : 1; }

// An autopilot mode field takes mode k, or no mode when it holds k; true when
// the mode was engaged.
bool ap_toggle(int32_t* field, int32_t k)
{
    *field = *field == k ? k_ap_off : k;
    // The field is read after the change. A field of 13 with k 13 has just become 10 and gives
    // false, while a field of 10 with k 14 gives true. Callers rely on this to copy a target value
    // only when a mode comes on.
    return *field == k;
}

// ------------------------------------------------------------ Ctrl commands

void key_ctrl(int32_t key)
{
    // The position of a letter in its string is the engine's index. Case matters: 'E' is index 2
    // of mag_down and turns magnetos[2] down, while 'e' below sends a menu command. The loop stops
    // at 8, before the strings' closing zero, so a key of 0 matches nothing.
    static const char starters[] = "12345678", mag_down[] = "QWERTYUI", mag_up[] = "ASDFGHJK", pumps[] = "ZXCVBNM,";
    for (int e = 0; e < 8; ++e) {
        // The time is set, not added to, so repeated presses renew the 0.2 and do not pile up.
        if (key == starters[e] && esys_working()) set.starter_time[e] = 0.2f;
        if (key == mag_down[e]) set.magnetos[e] = intlim(set.magnetos[e] - 1, 0, 3);
        if (key == mag_up[e]) set.magnetos[e] = intlim(set.magnetos[e] + 1, 0, 3);
        if (key == pumps[e]) toggle(&set.fuel_pump_on[e]);
    }
    if (key == 'O') toggle(&set.battery_on);
    if (key == 'P') toggle(&set.avionics_on);
    // Each generator flips on its own, so a mixed set stays mixed: 1, 0 becomes 0, 1.
    if (key == 'L')
        for (int32_t& g : set.generator_on) toggle(&g);
    // Both gear keys send the same command 20 as slot 5 does. The test of gear_handle is what
    // makes each of them work in one direction only, so a second press of the same key cannot
    // reverse the first.
    if (key == 'u' && set.gear_handle) update_dashbool(20, 0);
    if (key == 'd' && !set.gear_handle) update_dashbool(20, 0);
    if (key == '/') APPLICATION_handlemenu(706);
    if (key == '.') APPLICATION_handlemenu(709);
    if (key == '9') APPLICATION_handlemenu(731);
    if (key == '0') APPLICATION_handlemenu(732);
    if (key == 'q') APPLICATION_handlemenu(611);
    if (key == 'e') APPLICATION_handlemenu(612);
}

// ------------------------------------------------------------ special keys

void key_special(int32_t key)
{
    const int32_t w = mnw.top_win;
    const bool flying = w == k_flying;
    const bool up = key == KEY_UP, down = key == KEY_DOWN, left = key == KEY_LEFT, right = key == KEY_RIGHT;
    const bool s_up = key == KEY_S_UP, s_down = key == KEY_S_DOWN, s_left = key == KEY_S_LEFT,
               s_right = key == KEY_S_RIGHT;
    const bool shifted = s_up || s_down || s_left || s_right;
    // Only the two moving cameras below use these combined tests. The maps, the spot view and the
    // request list take the plain arrows and ignore the shifted ones.
    const bool any_up = up || s_up, any_down = down || s_down, any_left = left || s_left, any_right = right || s_right;

    // Tab works on every screen. The two flags flip separately, so if they differ they stay
    // opposite.
    if (key == KEY_TAB) {
        toggle(&msc.txt_vis);
        toggle(&msc.chk_vis);
    }

    // the keypad moves the yoke
    if (flying) {
        // Key 5 centres roll and heading but leaves the pitch where it is.
        if (key == KEY_PAD5) mnw.YK_roll = mnw.YK_hdng = 0.0f;
        // Each press moves the yoke by 0.05, so 20 presses go from the centre to the stop.
        if (key == KEY_PAD2) mnw.YK_ptch = fltlim(mnw.YK_ptch + 0.05f, -1.0f, 1.0f);
        if (key == KEY_PAD8) mnw.YK_ptch = fltlim(mnw.YK_ptch - 0.05f, -1.0f, 1.0f);
        if (key == KEY_PAD4) mnw.YK_roll = fltlim(mnw.YK_roll - 0.05f, -1.0f, 1.0f);
        if (key == KEY_PAD6) mnw.YK_roll = fltlim(mnw.YK_roll + 0.05f, -1.0f, 1.0f);
        if (key == KEY_PAD1) mnw.YK_hdng = fltlim(mnw.YK_hdng - 0.05f, -1.0f, 1.0f);
        if (key == KEY_PAD3) mnw.YK_hdng = fltlim(mnw.YK_hdng + 0.05f, -1.0f, 1.0f);
    }

    // the arrows pan the maps
    if (w == k_map || w == k_apt_map) {
        if (up) manage_map(0);
        if (down) manage_map(1);
        if (left) manage_map(2);
        if (right) manage_map(3);
    }

    // the spot view's spot moves 50 m
    if (flying && con.view_type == 620) {
        const float c = con.cos_view_the;
        if (left || right) {
            const float s = left ? -50.0f : 50.0f;
            con.spot_x += s * c * con.cos_view_psi;
            con.spot_z += s * c * con.sin_view_psi;
        }
        // Forward motion follows the line of sight. With the view pitched up 30 degrees, Up moves
        // the spot 43.3 m level and 25 m higher. At psi 0 forward is toward negative z. The step
        // is per key event and not scaled by the frame time, unlike the cameras below.
        if (up || down) {
            const float s = up ? 50.0f : -50.0f;
            con.spot_x += s * c * con.sin_view_psi;
            con.spot_z -= s * c * con.cos_view_psi;
            con.spot_y += s * con.sin_view_the;
        }
    }

    // the free camera walks, faster with Shift
    if (flying && con.view_type == 615) {
        // The speed is 2 or 8 units per second. With a frame of 0.02 s, one event moves the camera
        // 0.04, or 0.16 with Shift.
        const float d = (shifted ? 8.0f : 2.0f) * mnw.prd;
        if (any_left || any_right) {
            const float s = any_left ? -d : d;
            con.view_xyz[0] += s * con.cos_view_psi;
            con.view_xyz[2] += s * con.sin_view_psi;
        }
        // Only x and z change, so the camera keeps its height however steeply it looks.
        if (any_up || any_down) {
            const float s = any_up ? d : -d;
            con.view_xyz[0] += s * con.sin_view_psi;
            con.view_xyz[2] -= s * con.cos_view_psi;
        }
    }

    // the circling camera turns, slower far from the aircraft
    const bool on_screen = w == k_paint_screen || w == k_plane_screen;
    if ((flying && (con.view_type == 618 || con.view_type == 619)) || on_screen) {
        // The rate is in radians per second, 0.5 close in and falling to 0.05 where 0.3 times the
        // distance in nautical miles reaches 1. At 0.833 nm the square root is 0.5 and the rate
        // 0.275. The fmax keeps a negative distance out of the square root.
        float r = on_screen ? 1.0f
                            : interp(0.0f, 0.5f, 1.0f, 0.05f,
                                     std::sqrt(std::fmax(con.circ_dist * con.mtrstonm * 0.3f, 0.0f)), 0);
        if (shifted) r *= 10.0f;
        const float turn = r * mnw.prd;
        // This is 81 degrees, short of a right angle. The drag in manage_wrl holds circ_the_rad to
        // the same limit, so the two should change together.
        const float lim = 0.45f * float(M_PI);
        if (any_up) con.circ_the_rad = fltlim(con.circ_the_rad + turn, -lim, lim);
        if (any_down) con.circ_the_rad = fltlim(con.circ_the_rad - turn, -lim, lim);
        if (any_left) con.circ_psi_rad = fltwrap(con.circ_psi_rad + turn, 0.0f, 2.0f * float(M_PI));
        if (any_right) con.circ_psi_rad = fltwrap(con.circ_psi_rad - turn, 0.0f, 2.0f * float(M_PI));
        if (any_up || any_down || any_left || any_right) scn.time_selected = mnw.elapsed_time;
    }

    // the controller's request list
    if (flying && atc.menu_up) {
        // The blocks of this function do not exclude each other: with the list up in view 618, one
        // arrow press both turns the camera and moves the selection.
        if (up) --atc.sel_j;
        if (down) ++atc.sel_j;
        if (left) --atc.sel_i;
        if (right) ++atc.sel_i;
    }
}

// ------------------------------------------------------------ fixed keys

// Pause on or off, told to the instructor's console (slot 9) and to the
// pilot's machine that has one (slot 10).
void key_pause()
{
    // The flag changes first because the sound call below reads the new value.
    toggle(&mnw.paused);
    net_tell_pause();
    play_engine_wind_rain(mnw.paused ? 0 : 1);
}

// Space lets go of the drop aircraft, the tow rope or the winch, else hits
// the failure that waits for a key.
void key_space()
{
    // One press does one thing, in this order. With a drop aircraft ready and a tow rope on, the
    // first Space drops and the second lets go of the rope. The failure key is hit only when none
    // of the three is set.
    if (set.drop_ready) set.drop_ready = 0;
    else if (set.tow_on) set.tow_on = 0;
    else if (set.winch_on) set.winch_on = 0;
    else rel.fail_key_hit = 1;
}

// Return starts or sends a chat message to the multiplayer partner, or
// opens the controller's request list and sends its highlighted request.
void key_return()
{
    // This branch returns before the controller's list, so while a partner's address is set Return
    // serves the chat alone.
    if (net.use_ip[0]) {
        if (net.typing_message) {
            net.typing_message = 0;
            char text[NET_MESS_LEN];
            // The length is capped one short of the buffer so that the closing zero fits, and that
            // zero is sent too: "HI" goes out as 3 bytes.
            const size_t n = strnlen(net.str_mess_snd, NET_MESS_LEN - 1);
            std::memcpy(text, net.str_mess_snd, n);
            text[n] = 0;
            net_send("MESS", 0, text, int32_t(n + 1), 0);
        } else {
            net.typing_message = 1;
        }
        // This runs both on opening and after sending, so each message starts from an empty
        // buffer. It must come after the copy to text above.
        std::memset(net.str_mess_snd, 0, sizeof net.str_mess_snd);
        g_cs_input[0] = 0;
        return;
    }
    // The first Return only opens the list, at level 0. A Return with the list up goes to
    // plot_atc_options instead.
    if (!atc.menu_up) {
        atc.menu_up = 1;
        atc.menu_level = 0;
    } else {
        plot_atc_options(1);
        return_hit = 0;
    }
}

// ------------------------------------------------------------ key-map slots

// The detent of the user's flap table nearest to the flap request, moved
// one step by dir and made the request.
void key_flaps(int dir)
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    // n is the index of the last detent, held inside the flap_dn array.
    const int n = intlim(a.flap_detents, 0, int(sizeof a.flap_dn / sizeof a.flap_dn[0]) - 1);
    // Turns a detent's flap angle into the 0 to 1 scale of flaprqst. Detents of 0, 10, 20 and 40
    // give 0, 0.25, 0.5 and 1, so a request of 0.3 counts as the second detent and one step up
    // makes it 0.5.
    auto ratio = [&](int i) { return interp(a.flap_dn[0], 0.0f, a.flap_dn[n], 1.0f, a.flap_dn[i], 1); };
    int now = 0;
    float best = 9.9f;
    for (int i = 0; i <= n; ++i) {
        const float d = std::fabs(ratio(i) - f.flaprqst);
        // The strict comparison gives a tie to the lower-numbered detent.
        if (d < best) {
            best = d;
            now = i;
        }
    }
    // The index is limited, not wrapped, so a further press at either end stays on the end detent.
    f.flaprqst = ratio(intlim(now + dir, 0, n));
}

// One octal digit of the transponder code (place 1000, 100, 10 or 1) moved
// by delta within 0..7, the others kept.
void key_xpndr_digit(int32_t place, int32_t delta)
{
    const int32_t digit = (nav.trans_code / place) % 10;
    // Only the digit's change is added, so there is no carry into its neighbours: 1200 with place
    // 100 and delta 1 becomes 1300, and 1700 wraps to 1000.
    nav.trans_code += (intwrap(digit + delta, 0, 7) - digit) * place;
}

// The next view of a look-around cycle, from the first view of it when the
// current view is not in it.
int32_t key_look_around(const int32_t* cycle, int n)
{
    // The last entry is left out of the search on purpose, since it has no successor in the array;
    // it falls through to cycle[0] and so closes the ring.
    for (int i = 0; i < n - 1; ++i)
        if (con.view_type == cycle[i]) return cycle[i + 1];
    return cycle[0];
}

// Runs every command whose slot holds the key, in the order written. The tests are independent, so
// a key mapped to several slots triggers all of them. key_char calls this on the flying screen
// only and handles slots 0, 89 and 90 itself.
void key_slots(int32_t key)
{
    auto is = [key](int slot) { return key_in_slot(key, slot); };
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    const int engines = intlim(a.num_engines, 0, 8);

    if (is(1))
        for (int e = 0; e < engines; ++e)
            if (a.revthrust_eq[e]) {
                // The throttle is brought almost closed before the reverser changes over, in
                // either direction.
                f.ENGN_thro[e] = 0.01f;
                f.ENGN_rev_rat[e] = f.ENGN_rev_rat[e] > 0.0f ? 0.0f : 1.0f;
            }
    if (is(6)) update_xpndr(1);
    if (is(2)) update_dashbool(11, 0);
    // Slots 3 and 4 differ only in how hard they set the brake. Either one releases a brake that
    // is on, so slot 4 after slot 3 gives 0, not 1.
    if (is(3)) f.parkbrake = f.parkbrake < 0.01f ? 0.67f : 0.0f;
    if (is(4)) f.parkbrake = f.parkbrake < 0.01f ? 1.0f : 0.0f;
    if (is(5)) update_dashbool(20, 0);
    // Steps of four minutes that wrap at midnight: 100 s less 240 gives 86260.
    if (is(7)) msc.time_zulu = fltwrap(msc.time_zulu - 240.0f, 0.0f, 86400.0f);
    if (is(8)) msc.time_zulu = fltwrap(msc.time_zulu + 240.0f, 0.0f, 86400.0f);
    if (is(9))
        for (int32_t& fadec : set.fadec_on) toggle(&fadec);
    if (is(10)) {
        set.airspeed_mode = set.heading_mode = set.altitude_mode = k_ap_off;
        set.backcourse_on = 0;
        if ((a.warn1EQ || a.warn2EQ) && set.snd_warnings) play_buffer(30, 0, 1.0f, 1.0f);
    }
    // The loop value is both slot and mode number. The target is copied from the present speed
    // only when the mode comes on, so switching it off leaves the target alone.
    for (int32_t k : {11, 12})
        if (is(k) && ap_toggle(&set.airspeed_mode, k) && set.ap_sync_spd)
            set.ap_airspeed = set.airspeed_is_mach ? f.machno : f.v_ind;
    if (is(13) && ap_toggle(&set.heading_mode, 13) && set.ap_sync_hdg) nav.ap_hdg = f.psi;
    for (int32_t k : {14, 15, 16})
        if (is(k)) ap_toggle(&set.heading_mode, k);
    if (is(17) && ap_toggle(&set.altitude_mode, 17)) {
        if (set.ap_sync_alt) set.ap_altitude = f.h_ind * con.mtrstoft;
        // The rate is stored without sign and never below 500 ft/min: a climb at 200 gives 500, a
        // descent at 1200 gives 1200. Mode 18 below keeps the sign.
        set.ap_vvi = std::fmax(std::fabs(f.vh_ind * con.msctofpm), 500.0f);
    }
    if (is(18) && ap_toggle(&set.altitude_mode, 18) && set.ap_sync_vvi) set.ap_vvi = f.vh_ind * con.msctofpm;
    if (is(19)) ap_toggle(&set.altitude_mode, 19);
    if (is(20)) set.approach_selector = 20;
    if (is(21)) set.approach_selector = 21;
    // This tests the key and not the result of ap_toggle, so the trim reference is taken anew when
    // a mode is dropped as well as when it is engaged.
    if (is(12) || is(17) || is(18) || is(19)) {
        nav.ap_trim_ref = f.elv_trim;
        nav.ap_pitch_cmd = 0.0f;
    }
    // The inner limit first brings a stray index such as 0 into 1..7; then the step wraps, 1 going
    // down to 7.
    if (is(22)) set.plane_target_index = intwrap(intlim(set.plane_target_index, 1, 7) - 1, 1, 7);
    if (is(23)) set.plane_target_index = intwrap(intlim(set.plane_target_index, 1, 7) + 1, 1, 7);
    // A single press turns the bug 1 degree and a held key 30 degrees per second; del_key decides
    // which.
    if (is(24)) nav.ap_hdg = fltwrap(nav.ap_hdg - del_key(1.0f, 30.0f), 0.0f, 360.0f);
    if (is(25)) nav.ap_hdg = fltwrap(nav.ap_hdg + del_key(1.0f, 30.0f), 0.0f, 360.0f);
    if (is(28)) nav.obs[0] = fltwrap(nav.obs[0] - del_key(1.0f, 30.0f), 0.0f, 360.0f);
    if (is(29)) nav.obs[0] = fltwrap(nav.obs[0] + del_key(1.0f, 30.0f), 0.0f, 360.0f);
    if (is(30)) nav.obs[1] = fltwrap(nav.obs[1] - del_key(1.0f, 30.0f), 0.0f, 360.0f);
    if (is(31)) nav.obs[1] = fltwrap(nav.obs[1] + del_key(1.0f, 30.0f), 0.0f, 360.0f);
    if (is(26)) nav.baro_set = fltlim(nav.baro_set - del_key(0.01f, 0.05f), 0.0f, 35.0f);
    if (is(27)) nav.baro_set = fltlim(nav.baro_set + del_key(0.01f, 0.05f), 0.0f, 35.0f);

    // radios: slot pairs down, up over the parts of each receiver
    for (int r = 0; r < 2; ++r) {
        // Receiver 0 takes slots 32 to 35 for com and 36 to 39 for nav, receiver 1 takes 40 to 43
        // and 44 to 47.
        const int com = 32 + 8 * r, nv = 36 + 8 * r;
        if (is(com)) COMinc(&nav.com_freq[r], -1, 1);
        if (is(com + 1)) COMinc(&nav.com_freq[r], 1, 1);
        if (is(com + 2)) COMinc(&nav.com_freq[r], -5, 2);
        if (is(com + 3)) COMinc(&nav.com_freq[r], 5, 2);
        if (is(nv)) NAVinc(&nav.rad_freq[r], -1, 1);
        if (is(nv + 1)) NAVinc(&nav.rad_freq[r], 1, 1);
        if (is(nv + 2)) NAVinc(&nav.rad_freq[r], -5, 2);
        if (is(nv + 3)) NAVinc(&nav.rad_freq[r], 5, 2);
    }
    // Parts 1 to 3 take slots 48 to 53, the even slot down and the odd one up.
    for (int part = 1; part <= 3; ++part) {
        if (is(46 + 2 * part)) ADFinc(&nav.rad_freq[2], -1, part);
        if (is(47 + 2 * part)) ADFinc(&nav.rad_freq[2], 1, part);
    }
    static const int32_t places[4] = {1000, 100, 10, 1};
    // Slots 54 to 61, from the thousands digit to the ones: 54 lowers the thousands and 61 raises
    // the ones.
    for (int d = 0; d < 4; ++d) {
        if (is(54 + 2 * d)) key_xpndr_digit(places[d], -1);
        if (is(55 + 2 * d)) key_xpndr_digit(places[d], 1);
    }

    if (is(62)) key_flaps(-1);
    if (is(63)) key_flaps(1);
    if (is(64))
        for (float& h : f.ENGN_heat) h = 0.0f;
    if (is(65))
        for (float& h : f.ENGN_heat) h = 1.0f;
    const float sbrk_lo = a.autosbrkEQ ? -0.5f : 0.0f;  // -0.5 arms the automatic speed brake
    // The request moves through -0.5, 0, 0.5 and 1, the first only on aircraft with autosbrkEQ.
    if (is(66)) f.sbrkrqst = fltlim(f.sbrkrqst - 0.5f, sbrk_lo, 1.0f);
    if (is(67)) f.sbrkrqst = fltlim(f.sbrkrqst + 0.5f, sbrk_lo, 1.0f);
    static const int trims[6] = {27, 29, 24, 26, 21, 20};
    for (int t = 0; t < 6; ++t)
        if (is(68 + t)) update_trims(trims[t]);

    // views
    static const int32_t around[8] = {604, 606, 608, 610, 609, 607, 605, 600};
    // The same ring walked the other way. From 604 the first table leads to 606 and this one to
    // 600; a view outside the ring enters at 604 or at 605.
    static const int32_t around_back[8] = {605, 607, 609, 610, 608, 606, 604, 600};
    if (is(74)) APPLICATION_handlemenu(600);
    // Repeated presses alternate between 601 and 602; from any other view the first press gives
    // 601.
    if (is(75)) APPLICATION_handlemenu(con.view_type == 601 ? 602 : 601);
    if (is(76)) APPLICATION_handlemenu(key_look_around(around, 8));
    if (is(77)) APPLICATION_handlemenu(key_look_around(around_back, 8));
    static const int32_t views[9][2] = {{78, 610}, {79, 614}, {80, 615}, {81, 617}, {82, 618},
                                        {83, 619}, {84, 620}, {85, 623}, {86, 622}};
    for (const auto& v : views)
        if (is(v[0])) APPLICATION_handlemenu(v[1]);
    if (is(87)) APPLICATION_handlemenu(628);
    if (is(88)) APPLICATION_handlemenu(629);
    if (is(91)) APPLICATION_handlemenu(707);
    if (is(92)) APPLICATION_handlemenu(630);
}

// Characters typed, sent by a plugin or by cockpit hardware.
void key_char(int32_t key)
{
    // The screen is read once, so a command below that changes mnw.top_win does not alter how the
    // rest of this key is handled.
    const int32_t w = mnw.top_win;
    mnw.key_pressed = key;
    // Pause is tested before the map screens return, or it would not work on the map.
    if ((w == k_flying || w == k_map) && key_in_slot(key, 0)) key_pause();
    if (w == k_map || w == k_apt_map) {
        if (key_in_slot(key, 89)) manage_map(4);
        if (key_in_slot(key, 90)) manage_map(5);
        return;
    }
    if (w == k_flying || w == k_paint_screen || w == k_plane_screen) {
        if (key_in_slot(key, 89)) APPLICATION_handlemenu(625);
        if (key_in_slot(key, 90)) APPLICATION_handlemenu(626);
        scn.time_selected = mnw.elapsed_time;
    }
    // Space acts on every screen but the two maps, being tested before the flying check. While
    // flying it also goes on to key_slots, where it may be mapped.
    if (key == k_space) key_space();
    if (w != k_flying) return;
    if (key == k_return) key_return();
    key_slots(key);
}

}  // namespace

// Gives the amount a knob key turns: step for a fresh press, or rate per second when the last call
// was under 0.1 s ago. With rate 30 and a frame of 0.02 s, a held key yields 0.6 per call. The
// time is shared, so a quick change to another knob counts as a repeat. Call it only when the key
// applies, since each call restarts the interval.
float del_key(float step, float rate)
{
    const float since = mnw.elapsed_time - g_knob_time;
    // The lower bound makes a clock that has gone back count as a fresh press.
    const bool repeating = since >= 0.0f && since < 0.1f;
    g_knob_time = mnw.elapsed_time;
    return repeating ? rate * mnw.prd : step;
}

void APPLICATION_handlekey(int32_t use_code, int32_t int_key)
{
    if (use_code == 3) {
        key_ctrl(int_key);
        return;
    }
    if (use_code == 1) key_special(int_key);
    // While a message is being typed, characters must not act as commands. Return passes because
    // it sends the message; Ctrl and special keys have already been handled above.
    if (net.typing_message && int_key != k_return) return;
    if (use_code == 0 || use_code == 2) key_char(int_key);
}

void function_key(int32_t key)
{
    const acft_struct& a = pln[0];
    const flit_struct& f = flt[0];
    // One twentieth of the range from mingreen to redline, so 20 steps cover it: 2000 to 2700
    // gives 35.
    const float prop_step = 0.05f * (a.RSC_redline_prp - a.RSC_mingreen_prp);

    // the throttle quadrant: one engine per key
    if (mnw.eq_FLthroquad) {
        const bool raise = key >= 62;
        // Codes 50 to 61 lower and 62 to 73 raise, each in three groups of four: throttle, prop,
        // mixture. Code 67 gives k 5, which raises the prop of engine 1.
        const int k = raise ? key - 62 : key - 50;
        if (k < 0 || k > 11) return;
        const int e = k % 4;
        const float sign = raise ? 1.0f : -1.0f;
        if (k < 4) set_thro(e, f.ENGN_thro[e] + sign * 0.05f);
        else if (k < 8) set_prop(e, f.ENGN_prop[e] + sign * prop_step);
        else set_mixt(e, f.ENGN_mixt[e] + sign * 0.05f);
        return;
    }

    // all engines: F1, F2 throttle; F5, F6 prop lever or blade pitch; F9, F10 mixture
    const int n = intlim(a.num_thrustpoints, 0, 8);
    // The loop runs over thrust points, which need not have an engine. Throttle and mixture
    // therefore ask have_this_part, while the propeller keys go by prop_type alone.
    for (int e = 0; e < n; ++e) {
        const bool engine = have_this_part(0, e, 0) != 0;
        if (engine && (key == 50 || key == 51)) set_thro(e, f.ENGN_thro[e] + (key == 50 ? -0.05f : 0.05f));
        if (key == 54 || key == 55) {
            const float sign = key == 54 ? -1.0f : 1.0f;
            // The propeller type decides what the key moves: the prop lever at constant rpm, or
            // the blade pitch by one degree for manual propellers and main rotors. Other types
            // ignore it.
            if (a.prop_type[e] == PROP_TYPE_CONST_RPM) set_prop(e, f.ENGN_prop[e] + sign * prop_step);
            if (a.prop_type[e] == PROP_TYPE_MANUAL || a.prop_type[e] == PROP_TYPE_MAIN_ROTOR)
                set_pitch(e, f.POINT_pitch_deg[e] + sign);
        }
        if (engine && (key == 58 || key == 59)) set_mixt(e, f.ENGN_mixt[e] + (key == 58 ? -0.05f : 0.05f));
    }
}
