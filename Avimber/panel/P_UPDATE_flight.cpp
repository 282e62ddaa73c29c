// The panel's basic flight instruments: airspeed, altimeters, vertical speed, attitude, turn needle and ball.
#include "P_UPDATE_flight.h"

#include <GL/gl.h>

#include <cmath>

#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"
#include "KQ_PANEL_LAWS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UTILS.h"
#include "P_UTILS_input.h"
#include "P_UTILS_tapes.h"

// Draws the basic flight instruments from the user's aircraft state into the slot given by
// ins_type, ins_size and mnw.win_x/win_y. Routines with several faces choose by ins_type between
// tapes, needles and pictures, and what must outlast a frame is kept in fim, which slots of a kind
// share. A failed altimeter, vertical-speed or attitude source simply stops refreshing that
// memory, so drawing goes on and the instrument freezes at its last indication. Types that test
// efis_off draw nothing while the avionics are off or the EFIS has failed.
flight_ins_memory fim{};

namespace {

// A status value, not a slot: it is compared with the entries of fail_stat, while the k_fail_
// numbers below index that array. The vertical-speed slot merely has the same number.
constexpr int k_failed = 6;
constexpr int k_fail_ahrs = 2;
constexpr int k_fail_altimeter = 3;
constexpr int k_fail_vvi = 6;
constexpr int k_fail_efis = 7;
constexpr float k_texel = 1.0f / 512.0f;
constexpr int k_tex_panel_blend = 306;

bool failed(int slot) { return flt[0].fail_stat[slot] == k_failed; }
bool efis_off() { return !avio_working() || failed(k_fail_efis); }
// Factor from knots to the dial's unit: 100 kt becomes about 115 on a dial in mph. Limit speeds
// need it too before they are compared with the indicated speed.
float speed_unit() { return pln[0].asi_kts ? 1.0f : con.nm_to_sm; }
float wrap180(float a)
{
    // fmod leaves less than one turn either way, so a single correction is enough: 350 becomes
    // -10, and 540 becomes 180, which stays as it is.
    a = std::fmod(a, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

// ------------------------------------------------------------ attitude drawing
struct pt { float x, y; };

// A textured polygon of n corners (pixels about the slot origin, turned by
// rot degrees counter-clockwise), its texture coordinates in texels of a
// sheet `sheet` texels wide.
void ah_polygon(int tex, int col, const pt* p, const pt* st, int n, float rot, float sheet)
{
    // The corners are turned but the texture coordinates are not, so the picture turns with its
    // outline. The slot position is added after the turn, which keeps the slot origin as the
    // pivot.
    const float r = rot * float(kq_degtorad), c = std::cos(r), s = std::sin(r);
    OGL_setstate(3, 1, 5, 7, 8, 11, 13);
    OGL_bindtex(tex, 1);
    OGL_setcolorINDEX(col, 1.0f);
    glBegin(GL_POLYGON);
    for (int i = 0; i < n; ++i) {
        OGL_multi_st(st[i].x / sheet, st[i].y / sheet);
        glVertex2f(p[i].x * c - p[i].y * s + mnw.win_x, p[i].x * s + p[i].y * c + mnw.win_y);
    }
    glEnd();
}

// A rectangle x1..x2, y1..y2 (pixels) drawn from the texel rectangle
// centred on (sc, tc) with the same extent.
void ah_rect(int tex, int col, float x1, float y1, float x2, float y2, float sc, float tc, float hs, float ht,
             float rot, float u)
{
    const pt p[4] = {{x1 * u, y1 * u}, {x1 * u, y2 * u}, {x2 * u, y2 * u}, {x2 * u, y1 * u}};
    const pt st[4] = {{sc - hs, tc - ht}, {sc - hs, tc + ht}, {sc + hs, tc + ht}, {sc + hs, tc - ht}};
    ah_polygon(tex, col, p, st, 4, rot, 512.0f);
}

// An atlas rectangle (left, right, top, centre line, bottom in texels) drawn
// centred on x 0 with its centre line at y0, raised by lift, turned by rot.
void ah_symbol(const int r[5], int col, float y0, float lift, float rot, float u)
{
    // At size 1 the row {80, 156, 211, 210, 200} gives a symbol 76 wide that reaches 1 above its
    // centre line and 10 below. The lift is added before ah_polygon turns the corners, so a raised
    // symbol moves along its own tilted axis.
    const float w = float(r[1] - r[0]) * u / 2.0f;
    const float top = float(r[2] - r[3]) * u, bot = float(r[3] - r[4]) * u;
    const pt p[4] = {{-w, y0 + lift - bot}, {-w, y0 + lift + top}, {w, y0 + lift + top}, {w, y0 + lift - bot}};
    const pt st[4] = {{float(r[0]), float(r[4])}, {float(r[0]), float(r[2])}, {float(r[1]), float(r[2])},
                      {float(r[1]), float(r[4])}};
    ah_polygon(lin_tex(), col, p, st, 4, rot, 512.0f);
}

}  // namespace

// ------------------------------------------------------------ airspeed
void update_airspeed()
{
    const int t = ins_type;
    if (t >= 74 && t <= 86) {
        update_eng_asi(t, 0.0f, 0.0f, 0, 0);
        return;
    }
    const float u = ins_size;
    const float k = speed_unit();
    const float vind = flt[0].v_ind * k;
    if (t == 87) {
        plot_clear_tape(0, 7, -13, 9, 0, 58 * u, -999, vind, 2, 10, 2, 7, 0, 107);
    } else if (t == 88) {
        plot_clear_tape(0, 7, -13, 10, 0, 60 * u, -999, flt[0].machno, 0.1f, 1, 50, 7, 0, 107);
    } else if (t == 170) {
        if (efis_off()) return;
        plot_clear_tape(61, -1, -12, 11, 0, 62 * u, 10, vind, 5, 10, 2, 7, 0, 107);
        const acft_struct& a = pln[0];
        const struct { float v; int col; } bug[4] = {{a.Vso, 61}, {a.Vs, 66}, {a.Vno, 85}, {a.Vne, 73}};
        // The bug offset is the speed difference in the dial's unit at 2 pixels a unit, the tape's
        // own scale: a limit of 160 with 140 indicated sits 40 above the centre.
        for (const auto& b : bug) plot_clear_tape_bug(b.col, 9, 6 * u, 62 * u, 2.0f * (b.v * k - vind));
        OGL_number(66, -13 * u, -4 * u, fltlim(panel_shown(vind), 0.0f, 999.0f), 3, 0, 0, 107);
    }
}

void update_asi_trend()
{
    const float v = flt[0].v_ind;
    // The first call has no earlier speed, so it takes the present one and the trend starts at
    // zero instead of leaping from 0 kt.
    if (!fim.old_v_set) {
        fim.old_v_ind = v;
        fim.old_v_set = 1;
    }
    const float accel = mnw.prd > 0.0f ? (v - fim.old_v_ind) / mnw.prd : 0.0f;
    fim.old_v_ind = v;
    const float u = ins_size;
    const float y = fltlim(panel_shown(4.0f * u * accel), -62.0f * u, 62.0f * u);
    OGL_line(85, 1.0f, 0, 0, 0, y);
    OGL_line(85, 1.0f, -4, y, 4, y);
}

// ------------------------------------------------------------ altitude
void update_altitude()
{
    const int t = ins_type;
    const float u = ins_size;
    const acft_struct& a = pln[0];
    if ((t >= 94 && t <= 99) || t == 420) {
        if (!failed(k_fail_altimeter)) {
            fim.n_alt = panel_shown(flt[0].h_ind * con.mtrstoft);
            const float span = a.cus_rnd_hi_val[3] - a.cus_rnd_lo_val[3];
            // The custom scale is used when its span can be divided by; otherwise the standard law
            // below applies. Each further needle takes a tenth of the altitude of the one before,
            // so it sweeps ten times more slowly.
            if (a.cus_rnd_use[3] && std::isfinite(span) && span != 0.0f) {
                float scale = 1.0f;
                for (float& ang : fim.n_ang) {
                    ang = panel_shown(a.cus_rnd_lo_ang[3] +
                                      (a.cus_rnd_hi_ang[3] - a.cus_rnd_lo_ang[3]) * fim.n_alt * scale / span);
                    scale *= 0.1f;
                }
            } else {
                // One turn per 1,000, 10,000 and 100,000 ft: at 2,500 ft the needles stand at 900,
                // 90 and 9 degrees.
                fim.n_ang[0] = 0.36f * fim.n_alt;
                fim.n_ang[1] = 0.036f * fim.n_alt;
                fim.n_ang[2] = 0.0036f * fim.n_alt;
            }
        }
        // the barometer knobs; a setting read from a file is held in range too
        if (t >= 94 && t <= 99) {
            // This must come before the knob is added, since a step added to a non-finite setting
            // would leave it non-finite and the knob could not bring it back.
            if (!std::isfinite(nav.baro_set)) nav.baro_set = 29.92f;
            nav.baro_set = fltlim(nav.baro_set + scroll_but(-47, -55, 10, 0.01f, 0.1f, 1), 0.0f, 35.0f);
            if (t == 98 || t == 99)
                nav.baro_set = fltlim(nav.baro_set + scroll_but(50, -55, 10, 0.01f, 0.1f, 1), 0.0f, 35.0f);
        }
        // The same setting for two windows: 29.92 reads 1013 in hectopascals and 2992 in
        // hundredths of an inch.
        const float hpa = nav.baro_set * 1013.0f / 29.92f, inhg = nav.baro_set * 100.0f;
        if (t >= 97 && t <= 99) {
            plot_solid_tape_group(-17, 19, fim.n_alt / 10.0f, 4);
            plot_solid_tape(12, 11, 19, 0.0f);
            plot_solid_tape_group(-36, -24, hpa, 4);
            plot_solid_tape_group(5, -24, inhg, 4);
            plot_INS_needle(0, 0, fim.n_ang[0], t == 97 ? 21 : t == 98 ? 23 : 22);
        } else {
            plot_solid_tape_group(-12, -26, con.metric_press ? hpa : inhg, 4);
            if (t == 95 || t == 96) plot_INS_needle(0, 0, fim.n_ang[2], 20);
            plot_INS_needle(0, 0, fim.n_ang[1], 19);
            if (t != 420) plot_INS_needle(0, 0, fim.n_ang[0], 18);
        }
        return;
    }
    const float hft = flt[0].h_ind * con.mtrstoft;
    // The altitude tapes run in hundreds of feet at 10 pixels a hundred, hence a tenth of a pixel
    // a foot. At 500 ft above the ground the mark lies 50 below the centre.
    const float ground = -flt[0].y_agl * con.mtrstoft * 0.1f;
    if (t == 100) {
        plot_clear_tape(0, 7, -10, -14, 0, 58 * u, -999, hft / 100.0f, 1, 5, 10, 7, 0, 107);
        plot_clear_tape_bug(7, -8, 0, 58 * u, ground);
    } else if (t == 171) {
        if (efis_off()) return;
        plot_clear_tape(61, -1, -11, -18, 0, 62 * u, 10, hft / 100.0f, 1, 5, 10, 7, 0, 107);
        plot_clear_tape_bug(73, -21, 0, 62 * u, ground);
        OGL_number(66, -11 * u, -4 * u, std::round(panel_shown(hft) / 10.0f) * 10.0f, 5, 0, 0, 107);
        OGL_number(89, -11 * u, -72 * u, panel_shown(nav.baro_set), 4, 2, 0, 107);
    }
}

// ------------------------------------------------------------ vertical speed
void update_VVI()
{
    const int t = ins_type;
    // A failure skips the lag step, so the last rate stays on display. The frame time is held to
    // 0..1 s to bound a step after a long frame.
    if (!failed(k_fail_vvi))
        fim.vvi = panel_shown(closer_assymp(fim.vvi, flt[0].vh_ind * con.msctofpm, fltlim(mnw.prd, 0.0f, 1.0f)));
    const float u = ins_size;
    if (t == 440) {
        update_eng_asi(440, 0.0f, 0.0f, 0, 0);
    } else if (t == 130) {
        plot_clear_tape(0, 7, -13, 9, 0, 58 * u, -999, fim.vvi / 100.0f, 1, 10, 5, 8, 0, 107);
    } else if (t == 181) {
        if (efis_off()) return;
        OGL_number(61, -12, -4, fim.vvi, 4, 0, 1, 107);
    } else if ((t >= 122 && t <= 129) || t == 421 || t == 172) {
        if (t == 172 && efis_off()) return;
        const int sprite = (t == 122 || t == 123) ? 26 : (t >= 127 && t <= 129) ? 29 : t == 172 ? 30 : 28;
        plot_INS_needle(t == 172 ? 17.0f : 0.0f, 0, vvi_needle_angle(t, fim.vvi) - 90.0f, sprite);
    }
}

// ------------------------------------------------------------ attitude
void update_arthoriz(int side)
{
    const int t = ins_type;
    const int w = intlim(side, 0, 1);
    const bool glass = t == 91 || t == 92 || t == 93 || t == 166 || t == 188;
    const bool is_vac = t == 90;
    if (glass && efis_off()) return;
    const flit_struct& f = flt[0];
    // Drawn once and kept, so a dying gyro leans toward the same error for the whole run instead
    // of jittering with a new one each frame.
    if (!fim.fail_err_set) {
        fim.the_fail_err = fallout(fltrand(-40.0f, 40.0f), -10.0f, 10.0f);
        fim.phi_fail_err = fallout(fltrand(-20.0f, 20.0f), -10.0f, 10.0f);
        fim.fail_err_set = 1;
    }
    if (!failed(k_fail_ahrs)) {
        float part_done = 0.0f;
        if (fail_vac_elec(is_vac ? 1 : 0, &part_done)) {
            const float pd = fltlim(panel_shown(part_done), 0.0f, 1.0f);
            // Share of the remaining difference closed per call. At pd 0.5 it is 0.25 and half the
            // error is mixed into the target; at pd 1 it is 0 and the attitude stands still.
            const float k = (1.0f - pd) * (1.0f - pd);
            // The difference is wrapped before it is scaled, so the display takes the short way
            // round: from 175 to -175 it moves on 10 degrees, not back 350.
            fim.n_the[w] = wrap180(fim.n_the[w] + k * wrap180(f.the + fim.the_fail_err * pd - fim.n_the[w]));
            fim.n_phi[w] = wrap180(fim.n_phi[w] + k * wrap180(f.phi + fim.phi_fail_err * pd - fim.n_phi[w]));
        } else {
            fim.n_the[w] = f.the + gyro_wiggle(10.0f);
            fim.n_phi[w] = f.phi + gyro_wiggle(20.0f);
        }
        // Bounds the pitch shift below to about 58 texels on the mechanical face, whose horizon
        // picture then stays within rows 262 to 506 of its 512-texel sheet.
        fim.n_the[w] = fltlim(panel_shown(fim.n_the[w]), -55.0f, 55.0f);
        fim.n_phi[w] = panel_shown(fim.n_phi[w]);
    }
    const float u = ins_size;
    // The drawing helpers add this shared origin, so the mechanical face moves it for its whole
    // picture. It has to be put back before the routine ends, and there must be no return in
    // between.
    const float save_x = mnw.win_x, save_y = mnw.win_y;
    if (!glass) {
        mnw.win_x -= 2.0f;
        mnw.win_y += 2.0f;
    }
    const float pitch_k = glass ? 1.6333f : 1.05f;
    const float shift = pitch_k * fim.n_the[w];
    const float bank = fim.n_phi[w];
    if (glass) {
        // A square turned by the bank swings its corners past the slot, so it is clipped. Pitch
        // moves the texels rather than the square: nose up samples higher rows and the horizon
        // slides down.
        OGL_scissors(-64 * u, -64 * u, 128 * u, 128 * u);
        ah_rect(lin_tex(), 61, -64, -64, 64, 64, 448, 384 + shift, 64, 64, bank, u);
        ah_rect(lin_tex(), 61, -64, -64, 64, 64, 192, 448, 64, 64, bank, u);
        ah_rect(near_tex(), 61, -64, -64, 64, 64, 406, 449, 64, 64, 0, u);
        OGL_scissors_end();
    } else {
        // No clipping here: a turned octagon reaches at most 72 from the centre, a square 91, and
        // the unturned 168 by 162 piece drawn last goes over its edge.
        const pt oct[8] = {{-32, -64}, {-64, -32}, {-64, 32}, {-32, 64}, {32, 64}, {64, 32}, {64, -32}, {32, -64}};
        pt p[8], st[8];
        for (int i = 0; i < 8; ++i) {
            p[i] = {oct[i].x * u, oct[i].y * u};
            st[i] = {320 + oct[i].x, 384 + shift + oct[i].y};
        }
        ah_polygon(lin_tex(), 0, p, st, 8, bank, 512.0f);
        ah_rect(lin_tex(), 0, -64, -64, 64, 64, 64, 448, 64, 64, bank, u);
        // the case's shadow from the 128-texel blend sheet
        const pt sp[4] = {{-64 * u, -54 * u}, {-64 * u, 64 * u}, {64 * u, 64 * u}, {64 * u, -54 * u}};
        const pt sst[4] = {{0, 10}, {0, 128}, {128, 128}, {128, 10}};
        ah_polygon(k_tex_panel_blend, 24, sp, sst, 4, 0, 128.0f);
        ah_rect(near_tex(), 0, -84, -81, 84, 81, 254, 430, 84, 81, 0, u);
    }

    // miniature aircraft and flight director
    const acft_struct& a = pln[0];
    static const int k_ref[2][2][5] = {
        {{0, 77, 224, 222, 193}, {80, 156, 211, 210, 200}},  // mechanical: other, single cue
        {{0, 77, 185, 180, 169}, {80, 156, 180, 179, 169}},  // electronic
    };
    static const int k_bars[2][5] = {{80, 156, 223, 222, 212}, {80, 156, 191, 190, 181}};
    const bool sc = a.has_SC_fd != 0;
    if (!glass) {
        if (sc) fim.ah_adjust = 0.0f;
        else fim.ah_adjust = fltlim(fim.ah_adjust + scroll_but(50, -50, 10, 0.5f, 1.0f, 1), -5.0f, 5.0f);
    }
    const bool fd_on = set.autopilot_mode == 1;
    // Commands are measured from the displayed attitude, so the bars agree with the horizon drawn
    // even when the gyro is wrong: a commanded roll of 20 with 5 shown gives 15. Mode 10 on an
    // axis leaves that axis centred.
    const float phi_fd = fd_on && set.heading_mode != 10 ? fltlim(nav.fd_roll - bank, -45.0f, 45.0f) : 0.0f;
    const float the_fd = fd_on && set.altitude_mode != 10 ? fltlim(nav.fd_pitch - fim.n_the[w], -20.0f, 20.0f) : 0.0f;
    const int col = glass ? 61 : 0;
    ah_symbol(k_ref[glass ? 1 : 0][sc ? 1 : 0], col, fim.ah_adjust, 0.0f, 0.0f, u);
    // Pitch uses the horizon's own scale, so a 10-degree command lifts the bars 10.5 on the
    // mechanical face. The roll is negated because ah_polygon turns counter-clockwise.
    if (sc) ah_symbol(k_bars[glass ? 1 : 0], col, 0.0f, panel_shown(the_fd * pitch_k), -panel_shown(phi_fd), u);
    if (a.has_DC_fd) {
        // The crossed bars slide instead of turning, one pixel a degree, so at the limits they
        // stand 45 to the side and 20 up or down.
        plot_INS_needle(panel_shown(phi_fd), -34, 0, 63);
        plot_INS_needle(-34, panel_shown(the_fd), 90, 63);
    }
    mnw.win_x = save_x;
    mnw.win_y = save_y;
    if (glass) {
        if (atm.shear_on && set.snd_warnings && (a.warn1EQ || a.warn2EQ))
            OGL_string(85, -32, 0, "WIND SHEAR!", 9999.0f, 107);
        if (t >= 91 && t <= 93) update_slip(-75.0f * u);
    }
}

// ------------------------------------------------------------ turn and slip
void update_turn() { plot_INS_needle(0, 0, panel_shown(flt[0].turnrate_roll) + 90.0f, 24); }

void update_needle() { plot_INS_needle(0, 0, panel_shown(flt[0].turnrate_noroll), 25); }

// Positive slip moves the ball left, one pixel a unit at size 1. The caller gives the height,
// already scaled, so attitude indicators can hang the ball below their horizon.
void update_slip(float y) { plot_INS_handle(-panel_shown(flt[0].slip) * ins_size, y, 0); }
