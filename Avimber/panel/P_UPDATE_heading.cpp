// The panel's heading and course instruments: gyros, HSIs, compass, VOR, ADF and RMI dials.
#include "P_UPDATE_heading.h"

#include <cmath>

#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "P_UTILS.h"
#include "P_UTILS_input.h"
#include "P_UTILS_tapes.h"

// Draws the heading and course instruments, one routine per family, each choosing its variant from
// the global ins_type and scaling by ins_size. Headings, bearings and deviations come from flt[0]
// and nav. Smoothed or slowly moving values live in him, so a card or needle carries on from where
// it stood in the last frame. Gyro and HSI drawing settles the card heading first and then hands
// it to the course-needle routine. Knobs and buttons write straight back to nav, which other
// instruments read too. Code that borrows ins_type or the window origin for another element must
// put it back before returning.
heading_ins_memory him{};

namespace {

constexpr int k_failed = 6;
constexpr int k_fail_dg = 5;
constexpr int k_fail_efis = 7;
constexpr int k_color = 61;
constexpr int k_tex_panel_blend = 306;

// Only the exact value 6 counts as failed; a slot holding any other value is treated as working.
bool failed(int slot) { return flt[0].fail_stat[slot] == k_failed; }
bool efis_off() { return !avio_working() || failed(k_fail_efis); }

// Gives the short way round between two angles: 350 becomes -10 and -270 becomes 90. Both 180 and
// -180 stay as they are. Use it for differences, wrap360 for headings.
float wrap180(float a)
{
    a = std::fmod(panel_shown(a), 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}
// fmod keeps the sign of its argument, so negative angles need one more turn: -30 becomes 330.
float wrap360(float a)
{
    a = std::fmod(panel_shown(a), 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}
float sin_deg(float a) { return std::sin(a * float(kq_degtorad)); }
float cos_deg(float a) { return std::cos(a * float(kq_degtorad)); }

// What one directional gyro or HSI type is.
struct hsi_config {
    bool known;
    bool electronic;
    bool vacuum;
    float rad;  // card half size, instrument units
    int w;      // receiver
    int card;   // plot_DG picture
};

// Receiver w is fixed at 0 or 1 for some types and follows the HSI selector for others. A type
// outside the list returns known = false, on which update_DG_HSI draws nothing.
hsi_config hsi_config_of(int t)
{
    const int sel = heading_selected_receiver(nav.hsi_sel);
    if (t == 109) return {true, false, true, 60, 0, 1};
    if (t >= 110 && t <= 112) return {true, false, false, 52, 0, 1};
    if (t >= 113 && t <= 115) return {true, false, false, 52, 1, 1};
    if (t >= 116 && t <= 118) return {true, false, false, 52, sel, 1};
    if (t >= 119 && t <= 121) return {true, true, false, 52, sel, 1};
    if (t >= 167 && t <= 169) return {true, true, false, 54, sel, 1};
    if (t == 188) return {true, true, false, 52, 0, 1};
    if (t == 191) return {true, true, false, 52, sel, 1};
    if ((t >= 185 && t <= 187) || (t >= 371 && t <= 373)) return {true, true, false, 70, sel, 4};
    return {false, false, false, 0, 0, 0};
}

// A knob that turns an angle: 1 degree per click, 30 per second held.
void turn_by_knob(float x, float y, float* angle)
{
    const float d = scroll_but(x, y, 10, 1, 30, 1);
    // The angle is written only when the knob has moved, so a knob at rest leaves the stored value
    // untouched.
    if (d != 0.0f) *angle = wrap360(*angle + d);
}

// The heading-bug knob of a mechanical directional gyro or HSI.
void hsi_knob_pos(int t, float* x, float* y)
{
    *x = 55;
    *y = -59;
    // Types without a case keep 55, -59. The course knob has no position of its own: the caller
    // mirrors this one by negating x.
    switch (t) {
    case 109: *x = 50; *y = -55; break;
    case 110: case 113: *y = -59; break;
    case 111: case 114: case 117: *y = -57; break;
    case 112: case 115: *y = -72; break;
    case 116: *y = -54; break;
    case 118: *y = -65; break;
    default: break;
    }
}

// The DME and course windows of the BC and HM mechanical HSIs.
void hsi_windows(int t, int w)
{
    const bool bc = t == 111 || t == 114 || t == 117;
    const bool hm = t == 112 || t == 115 || t == 118;
    if (!bc && !hm) return;
    const float u = ins_size;
    const int font = bc ? 113 : 114;
    const float dx = bc ? 38.0f : 48.0f;
    const float dy = bc ? 60.0f : t == 118 ? 73.0f : 67.0f;
    // The distance appears only when the receiver has DME, while the course window below is drawn
    // regardless.
    if (nav.has_dme[w])
        OGL_number(k_color, (-dx - 8.0f) * u, dy * u, fltlim(panel_shown(nav.dme_dist[w]), 0.0f, 99.0f), 3, 1, 0,
                   font);
    OGL_number(k_color, (dx - 8.0f) * u, dy * u, wrap360(nav.obs[w]), 3, 0, 0, font);
}

// The smoothed needle toward bearing dir: at most 45 degrees per second.
void needle_follow(float* vis, float dir)
{
    // Beyond 45 degrees the needle turns at the full rate; closer in, the rate equals the
    // remaining angle, so it eases onto the bearing. From 350 toward 20 the difference is 30, and
    // a frame of 0.02 s moves it 0.6 to 350.6, the short way through north.
    const float step = mnw.prd * fltlim(wrap180(dir - *vis), -45.0f, 45.0f);
    *vis = wrap360(*vis + step);
}

}  // namespace

// Turns a selector position into an index of the receiver arrays in nav: position 2 is the GPS at
// index 4, and an unexpected value falls back to receiver 0.
int heading_selected_receiver(int sel)
{
    if (sel == 1) return 1;
    if (sel == 2) return 4;
    return 0;
}

// ------------------------------------------------------------ DG and HSI
void update_DG_HSI(int t)
{
    const int type = ins_type;
    const hsi_config c = hsi_config_of(type);
    if (!c.known) return;
    if (c.electronic && efis_off()) return;
    t = intlim(t, 0, 1);
    const flit_struct& f = flt[0];
    float& n_psi = him.n_psi[t];
    // With the gyro failed, n_psi is not updated, so the card is still drawn but stays frozen at
    // its last heading.
    if (!failed(k_fail_dg)) {
        float part_done = 0.0f;
        if (fail_vac_elec(c.vacuum ? 1 : 0, &part_done)) {
            // running down: the card follows ever more slowly and stops
            const float pd = fltlim(panel_shown(part_done), 0.0f, 1.0f);
            // The share of the gap closed per call is (1 - pd) squared: at pd 0.5 a gap of 20
            // degrees closes by 5, and at pd 1 the card stands still.
            n_psi = wrap360(n_psi + (1.0f - pd) * (1.0f - pd) * wrap180(f.magpsi - n_psi));
        } else {
            n_psi = panel_shown(f.magpsi + gyro_wiggle(30.0f));
        }
    }
    const float u = ins_size;
    const float rad = c.rad * u;
    const float save_y = mnw.win_y;
    // Type 168 moves the origin down and clips the drawing. Both are undone in its own branch at
    // the end, so no return may be added between the two for this type.
    if (type == 168) {
        mnw.win_y -= 30.0f;
        OGL_scissors(-100.0f, 0.0f, 200.0f, 100.0f);
    }
    if (type == 167) {
        plot_solid_tape(14, 0, 0, f.magpsi);
        // The tape runs at 1.2 units per degree, and a mark is dropped past 49 units, about 41
        // degrees off. With n_psi 90, no variation and a bug at 110, the mark sits 24 units to the
        // right. ap_hdg needs mag_var to be comparable with n_psi, whereas obs is compared
        // directly.
        const float xb = -1.2f * u * wrap180(n_psi - mnw.mag_var - nav.ap_hdg);
        if (xb >= -49.0f * u && xb <= 49.0f * u) plot_INS_needle(xb / u, -10, 0, 37);
        const float xc = -1.2f * u * wrap180(n_psi - nav.obs[c.w]);
        if (xc >= -49.0f * u && xc <= 49.0f * u) plot_INS_needle(xc / u, -10, 0, 64);
        OGL_number(k_color, -9, 15, wrap360(n_psi), 3, 0, 0, 107);
        return;
    }
    plot_DG(n_psi, rad, c.card, c.electronic ? 1 : 0);
    // Angle of the bug clockwise from the top of the card, hence sine for x and cosine for y: at
    // 90 degrees it lies at the right edge, 3 units inside the rim.
    const float a = wrap360(nav.ap_hdg + mnw.mag_var - n_psi);
    const float r = c.rad - 3.0f;
    plot_INS_needle(sin_deg(a) * r, cos_deg(a) * r, a, c.electronic ? 37 : 36);
    plot_INS_needle(0, 1.02f * c.rad, 0, c.electronic ? 35 : 34);
    if (type == 168 || type == 169) OGL_number(k_color, -8.0f * u, 60.0f * u, wrap360(n_psi), 3, 0, 0, 107);
    if (!c.electronic) {
        hsi_windows(type, c.w);
        float kx = 0.0f, ky = 0.0f;
        hsi_knob_pos(type, &kx, &ky);
        turn_by_knob(kx, ky, &nav.ap_hdg);
        // Type 109 has no course knob or needles, and update_loc_gls would raise its alert for it.
        if (type == 109) return;
        turn_by_knob(-kx, ky, &nav.obs[c.w]);
    }
    if (type == 168) {
        OGL_scissors_end();
        mnw.win_y = save_y;
        return;
    }
    update_loc_gls(n_psi);
}

// ------------------------------------------------------------ course needles
void update_loc_gls(float psi)
{
    const int t = ins_type;
    const float u = ins_size;
    const int sel = heading_selected_receiver(nav.hsi_sel);
    bool electronic = true;
    float rad = 60.0f * u;
    int w = sel;
    if (t >= 110 && t <= 112) electronic = false, w = 0;
    else if (t >= 113 && t <= 115) electronic = false, w = 1;
    else if (t >= 116 && t <= 118) electronic = false;
    else if ((t >= 119 && t <= 121) || t == 168 || t == 169 || t == 191 || t == 188) rad = 60.0f * u;
    else if ((t >= 185 && t <= 187) || (t >= 371 && t <= 373)) rad = 80.0f * u;
    else if (t == 173 || t == 174) rad = 0.0f;
    else {
        MACIBM_alert(0, "Bad update_loc_gls ins_type!", "", "", "", 16);
        return;
    }
    if (electronic && efis_off()) return;
    // Dots become instrument units: two dots sideways give 18. The vertical factor is negative, so
    // a positive vdef_dot moves the needle down.
    float hdef = 9.0f * panel_shown(nav.hdef_dot[w]);
    float vdef = -8.4f * panel_shown(nav.vdef_dot[w]);
    // Mechanical instruments stay visible without avionics and show centred needles; electronic
    // ones have already returned.
    if (!electronic && !avio_working()) hdef = vdef = 0.0f;

    if (t == 173 || t == 174) {
        plot_INS_handle(0, 0, 0);
        if (t == 173) plot_INS_needle(hdef, 0, 0, 65);
        else plot_INS_needle(0, vdef, 0, 41);
        return;
    }
    if (t == 168) return;
    if (electronic) {
        // the glide-slope scale of the glide-slope element on both sides
        ins_type = 174;
        // plot_INS_handle takes scaled positions, while plot_INS_needle takes unscaled units,
        // which is why rad is divided by u further down.
        plot_INS_handle(-rad, 0, 0);
        plot_INS_handle(rad, 0, 0);
        ins_type = t;
    }
    const int e = electronic ? 1 : 0;
    // Everything tied to the course turns by -a, and the deviation shifts at right angles to the
    // course line. With psi 90 and course 0, the pointer lies to the left and a deviation of 18
    // moves the bar to (0, 18).
    const float a = wrap180(psi - nav.obs[w]);
    const float ca = cos_deg(a), sa = sin_deg(a);
    plot_INS_needle(0, 0, -a, 44 + e);
    plot_INS_needle(hdef * ca, hdef * sa, -a, 46 + e);
    // The flag sits 15 units along the course and 15 to its right, turning with it; for state 2 it
    // goes behind the centre and is turned half round.
    if (nav.fromto[w] == 1) plot_INS_needle(15.0f * (ca - sa), 15.0f * (sa + ca), -a, 38 + e);
    else if (nav.fromto[w] == 2) plot_INS_needle(15.0f * (sa + ca), 15.0f * (sa - ca), 180.0f - a, 38 + e);
    const float ru = rad / u;
    // With fromto at 0, fixed marks replace the glide-slope pointers on both sides and vdef is
    // ignored.
    if (nav.fromto[w] == 0) {
        plot_INS_needle(-ru, 0, 0, 48 + e);
        plot_INS_needle(ru, 0, 0, 48 + e);
    } else {
        plot_INS_needle(-ru, vdef, 0, 40 + e);
        plot_INS_needle(ru, vdef, 0, 42 + e);
    }
}

// ------------------------------------------------------------ magnetic compass
void update_compass()
{
    const flit_struct& f = flt[0];
    const float psi = wrap360(f.psi);
    // Closeness to east or west: 90 on headings 90 and 270, 0 on north and south, 45 on 225. It
    // scales the acceleration error, so ax of 2 on heading 90 swings the reading by -36 degrees.
    const float del_ew = psi <= 180.0f ? 90.0f - std::fabs(psi - 90.0f) : 90.0f - std::fabs(psi - 270.0f);
    const float accel_mod = -panel_shown(f.ax) * del_ew * 0.2f;
    const float ang_to_north_pole = 45.0f - env.lat_ref / 2.0f;
    // The bank error works the other way round: it is largest on north and south, with opposite
    // signs, and vanishes on east and west or with wings level. At latitude 40 the factor is 25,
    // so heading north with sinphi 0.5 adds 12.5 degrees.
    const float round_earth_mod = ang_to_north_pole * f.cospsi * f.sinphi;
    const float terminal_val = wrap360(f.magpsi + accel_mod + panel_shown(round_earth_mod));
    // The card closes a fraction prd of the gap each frame, so it lags behind the disturbed
    // heading and swings instead of jumping.
    him.compass = wrap360(him.compass + mnw.prd * wrap180(terminal_val - him.compass));

    const int t = ins_type;
    const float x = t == 106 ? -3.0f : t == 107 ? -1.0f : 8.0f;
    const float y = t == 106 ? 2.0f : t == 107 ? 7.0f : 4.0f;
    plot_solid_tape(13, x, y, him.compass);
    const float u = ins_size;
    const float x1 = (x - 21.0f) * u, x2 = (x + 21.0f) * u, y1 = (y - 6.0f) * u, y2 = (y + 6.0f) * u;
    const float s1 = 0.34375f, s2 = 0.65625f, t1 = 0.0f, t2 = 0.078125f;
    // Drawn after the tape so that it covers the same window, 42 by 12 units around x, y.
    OGL_2dquad(k_tex_panel_blend, 24, 1.0f, x1, y1, s1, t1, x1, y2, s1, t2, x2, y2, s2, t2, x2, y1, s2, t1, 1, 7, 8);
}

// ------------------------------------------------------------ VOR indicator
void update_VOR_GS(int w)
{
    w = intlim(w, 0, 1);
    const float u = ins_size;
    float n_vor = 9.0f * panel_shown(nav.hdef_dot[w]);
    float n_gls = -7.0f * panel_shown(nav.vdef_dot[w]);
    if (!avio_working()) {
        n_vor = n_gls = 0.0f;
        // This clears the flag in the shared nav data, not just in this drawing, so other
        // instruments showing receiver w see 0 as well.
        nav.fromto[w] = 0;
    }
    plot_DG(nav.obs[w], 58.0f * u, 1, 0);
    if (nav.fromto[w] == 2) plot_INS_handle(22.0f * u, -10.0f * u, 0);
    else if (nav.fromto[w] == 1) plot_INS_handle(22.0f * u, 10.0f * u, 1);
    else plot_INS_handle(9.0f * u, 21.0f * u, w == 0 ? 2 : 3);
    if (nav.rad_type[w] != 4) plot_INS_handle(-18.0f * u, 8.0f * u, 4);
    plot_INS_needle(n_vor, -34, 0, 63);
    // Both deviations use the same needle picture; this one is turned 90 degrees to lie across the
    // dial.
    plot_INS_needle(-34, n_gls, 90, 63);

    // the course knob is the course rheostat of this receiver
    const int t = ins_type;
    const float save_x = mnw.win_x, save_y = mnw.win_y;
    // update_rhe takes no arguments, so the knob's type and place are passed through ins_type and
    // the window origin, both restored straight afterwards.
    ins_type = t == 132 ? 43 : 42;
    mnw.win_x -= 47.0f * u;
    mnw.win_y -= 55.0f * u;
    update_rhe();
    mnw.win_x = save_x;
    mnw.win_y = save_y;
    ins_type = t;
}

// ------------------------------------------------------------ ADF and RMI
void update_RMI_ADF()
{
    const int t = ins_type;
    const float u = ins_size;
    const flit_struct& f = flt[0];
    // receivers 0 nav1, 1 nav2, 2 adf1, 3 adf2, 4 GPS and their smoothed needles
    float* vis[5] = {&him.vis_def0, &him.vis_def1, &him.vis_def2, &him.vis_def3, &him.vis_def4};
    bool show[5] = {false, false, false, false, false};
    const bool adf1 = (t >= 133 && t <= 135) || (t >= 139 && t <= 144) || (t >= 148 && t <= 150);
    const bool adf2 = (t >= 136 && t <= 141) || (t >= 145 && t <= 150);
    show[2] = adf1;
    show[3] = adf2;
    const bool n12gps = t >= 151 && t <= 153;
    const bool nadf12 = t >= 154 && t <= 156;
    if (n12gps) show[heading_selected_receiver(nav.rmi_sel)] = true;
    if (nadf12) {
        show[nav.rmi_l_sel == 1 ? 2 : 0] = true;
        show[nav.rmi_r_sel == 1 ? 3 : 1] = true;
    }

    float card = 0.0f;
    // The single-ADF types 133 to 138 and the dual types 139 to 141 use a stored card heading; the
    // remaining types follow the magnetic heading and also store it in card_hdg[0].
    if ((t >= 133 && t <= 135) || (t >= 139 && t <= 141)) card = nav.card_hdg[2];
    else if (t >= 136 && t <= 138) card = nav.card_hdg[3];
    else {
        nav.card_hdg[0] = f.magpsi;
        card = nav.card_hdg[0];
    }
    plot_DG(card, 55.0f * u, 0, 0);

    for (int r = 0; r < 5; ++r) {
        if (!show[r]) continue;
        const bool is_nav = r == 0 || r == 1;
        // A nav needle moves only while its rad_type is 3; otherwise it is still drawn, resting
        // where it last pointed. ADF and GPS needles follow in every frame.
        if (!is_nav || nav.rad_type[r] == 3) needle_follow(vis[r], panel_shown(nav.rad_dir[r]));
        const int sprite = n12gps ? 31 : (r == 0 || r == 2) ? 31 : (r == 1 || r == 3) ? 32 : 33;
        plot_INS_needle(0, 0, *vis[r], sprite);
    }
    if (!nadf12) return;

    // The buttons are read after the needles are drawn, so a click changes the needle in the next
    // frame, but the lights and DME windows below already show the new choice.
    if (bool_but(-55, -58, 14, 0)) nav.rmi_l_sel = nav.rmi_l_sel == 1 ? 0 : 1;
    if (bool_but(55, -58, 14, 0)) nav.rmi_r_sel = nav.rmi_r_sel == 1 ? 0 : 1;
    struct lit { int state; float x, y; };
    const int k = t - 154;
    static const lit left[3] = {{0, -41, -44}, {2, -48, -50}, {4, -54, -52}};
    static const lit right[3] = {{1, 42, -44}, {3, 54, -50}, {5, 58, -52}};
    if (nav.rmi_l_sel == 1) plot_INS_handle(left[k].x * u, left[k].y * u, left[k].state);
    if (nav.rmi_r_sel == 1) plot_INS_handle(right[k].x * u, right[k].y * u, right[k].state);
    if (t != 156) return;
    const int rl = nav.rmi_l_sel == 1 ? 2 : 0, rr = nav.rmi_r_sel == 1 ? 3 : 1;
    const int side[2] = {rl, rr};
    const float sx[2] = {-56.0f, 44.0f};
    for (int i = 0; i < 2; ++i) {
        const int r = side[i];
        if (nav.has_dme[r])
            OGL_number(k_color, sx[i] * u, 62.0f * u, fltlim(panel_shown(nav.dme_dist[r]), 0.0f, 99.0f), 3, 1, 0, 114);
        else
            OGL_string(66, sx[i] * u, 62.0f * u, "---", 9999.0f, 107);
    }
}
