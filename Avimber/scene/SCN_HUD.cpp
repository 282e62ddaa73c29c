// The flat layer over the scene while flying: the replay bar, one text block
// by priority, the launch and tow prompts, the pause notice, the chat entry,
// the text window, the checklist, the part reports and the yoke cross; the
// waiting starts that a brake release sets going and the arresting wire's
// release. Then the two head-up displays: the conventional one drawn flat
// over the scene, and the synthetic-vision one drawn as world lines.
#include "SCN_HUD.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "DO_ATC.h"
#include "KQ_BTN.h"
#include "KQ_DATAOUT.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_JOY.h"
#include "Kq_MNW.h"
#include "P_UTILS_tapes.h"
#include "SCN_START.h"

// Draws the flat layer over the flying scene, takes the clicks that fall in it, and offers two
// separate head-up displays. update_scene_2d runs the pieces in a fixed order, and they meet
// through the simulator's state in set, mnw, msc, net and flt. Clicks are tested while a piece is
// drawn, so a hidden piece takes none. plot_nrml_hud places its ladder and flight-path marks
// through HUD_pix_offset, while plot_cool_hud gets the part of the terrain grid to draw from
// get_view_dims and picks its runways with the two runway_strip tests.
char str_rep_fr[STR_REP_LEN] = "str_rep_fr     ";
char str_rep_rr[STR_REP_LEN] = "str_rep_rr     ";
char str_rep_sr[STR_REP_LEN] = "str_rep_sr     ";
char str_rep_pause[STR_REP_LEN] = "str_rep_pause  ";
char str_rep_sf[STR_REP_LEN] = "str_rep_sf     ";
char str_rep_rf[STR_REP_LEN] = "str_rep_rf     ";
char str_rep_ff[STR_REP_LEN] = "str_rep_ff     ";

namespace {

constexpr float k_d2r = float(kq_degtorad);
constexpr float k_r2d = float(kq_radtodeg);
constexpr int k_font = 104;

// ---------------------------------------------------------------- replay bar

// The command each state sends; states 1 and 9 send nothing.
const char* replay_command(int state)
{
    // A null result tells handle_play_mode to send nothing; the clicked state is still stored in
    // set.replay_mode.
    switch (state) {
    case 2: return str_rep_fr;
    case 3: return str_rep_rr;
    case 4: return str_rep_sr;
    case 5: return str_rep_pause;
    case 6: return str_rep_sf;
    case 7: return str_rep_rf;
    case 8: return str_rep_ff;
    default: return nullptr;
    }
}

// A triangle 10 high pointing left (tip left of base) or right.
void tri(int col, float tip, float base, float cy)
{
    OGL_line(col, 1.0f, tip, cy, base, cy + 5.0f);
    OGL_line(col, 1.0f, base, cy + 5.0f, base, cy - 5.0f);
    OGL_line(col, 1.0f, base, cy - 5.0f, tip, cy);
}

// x is the left edge, not the centre: the pause sign's bars at cx - 5 and cx + 1 cover -5..-1 and
// 1..5, which leaves a gap of 2 around cx.
void bar(int col, float x, float cy) { OGL_framerect(col, 1.0f, x, cy - 5.0f, 4.0f, 10.0f); }

void replay_glyph(int state, int col, float cx, float cy)
{
    // States 6 to 8 mirror 4 to 2 about the pause sign: the order of tip and base passed to tri
    // turns the arrow from left to right.
    switch (state) {
    case 1:
    case 9: OGL_framerect(col, 1.0f, cx - 5.0f, cy - 5.0f, 10.0f, 10.0f); break;
    case 2:
        tri(col, cx - 10.0f, cx, cy);
        tri(col, cx, cx + 10.0f, cy);
        break;
    case 3: tri(col, cx - 5.0f, cx + 5.0f, cy); break;
    case 4:
        bar(col, cx - 5.0f, cy);
        tri(col, cx, cx + 10.0f, cy);
        break;
    case 5:
        bar(col, cx - 5.0f, cy);
        bar(col, cx + 1.0f, cy);
        break;
    case 6:
        tri(col, cx, cx - 10.0f, cy);
        bar(col, cx + 1.0f, cy);
        break;
    case 7: tri(col, cx + 5.0f, cx - 5.0f, cy); break;
    case 8:
        tri(col, cx, cx - 10.0f, cy);
        tri(col, cx + 10.0f, cx, cy);
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- overlay pieces

// The one text block: the request list, else the last spoken message, else
// the data-output rows.
void text_block()
{
    // The click is handed on before the list is drawn and menu_up is not tested again, so a choice
    // that closes the list still gets one last drawing in this frame.
    if (atc.menu_up) {
        if (mnw.mouse_clicked && fltbox(mnw.mx, mnw.my, 15.0f, 480.0f, 1009.0f, 743.0f)) plot_atc_options(1);
        OGL_grayrect(15.0f, 480.0f, 1009.0f, 743.0f, 0.5f);
        plot_atc_options(0);
    } else if (set.atc_text && mnw.verbal_timeout > mnw.elapsed_time) {
        // The message runs out by the clock, without any input, so the moment of that change is
        // announced in advance.
        MACIBM_picture_changes_at(mnw.verbal_timeout);  // shown until then
        OGL_grayrect(15.0f, 660.0f, 1009.0f, 743.0f, 0.5f);
        // A zero in the last byte keeps the drawing inside the buffer even if the text filled it
        // completely.
        mnw.verbal_string[MNW_STR_LEN - 1] = 0;
        OGL_string(66, 25.0f, 728.0f, mnw.verbal_string, 974.0f, k_font);
    } else {
        // row counts the shown channels, not the table index, so the rows close up: with channels
        // 3 and 7 switched on, they take rows 0 and 1.
        int row = 0;
        for (int i = 0; i < SET_DAT_DIM; ++i) {
            if (!set.dat_to_cockpit[i]) continue;
            // The label and its values must get the same row, so row moves on after both calls.
            out_label(4, i, row);
            in_out_dat(4, i, row);
            ++row;
        }
    }
}

void prompts()
{
    // The table holds the addresses of the flags, and the texts are padded with spaces to 32
    // characters. The flags are tested independently of one another; the pause notice has its own
    // place lower down and can show together with a prompt.
    struct prompt {
        const int32_t* flag;
        const char* text;
    };
    const prompt list[] = {
        {&set.cat_ready, "    Release brakes to launch.   "},   {&set.tow_ready, "   Release brakes to take off.  "},
        {&set.tow_on, " Space bar to release tow-rope. "},     {&set.winch_ready, "    Release brakes for winch.   "},
        {&set.winch_on, "   Space bar to release winch.  "},   {&set.drop_ready, "       Space bar to drop.       "},
    };
    for (const prompt& p : list)
        if (*p.flag) gray_string(54, 512.0f, 700.0f, p.text);
    if (mnw.paused) gray_string(85, 512.0f, 570.0f, "             PAUSED             ");
}

void chat_entry()
{
    if (!net.typing_message) return;
    int32_t selected = 1;  // the only field of the form, always the one typed into
    BTN_enterstring(62.0f, 584.0f, net.str_mess_snd, NET_MESS_LEN, 66, 1, &selected, "");
}

void text_window()
{
    if (!msc.txt_act || !msc.txt_vis) return;
    OGL_grayrect(10.0f, 430.0f, 1014.0f, 750.0f, 0.5f);
    msc.txt_body[MSC_TXT_LEN - 1] = 0;
    OGL_string(66, 15.0f, 735.0f, msc.txt_body, 994.0f, k_font);
}

// The highest line the cursor may stand on: the last loaded line (0 when
// none), never past the table.
int checklist_last() { return intlim(msc.chk_num - 1, 0, MSC_CHK_DIM - 1); }

void checklist()
{
    // Clicks are looked at after this test, so a hidden checklist cannot be stepped by clicking
    // where it would be.
    if (!msc.chk_act || !msc.chk_vis) return;
    const float x = CHK_BOX_X, y = CHK_BOX_Y, h = CHK_BOX_H;
    // Limited again at each drawing because the number of loaded lines may have dropped since the
    // last one: cursor 12 with 5 lines becomes 4, and with no lines it becomes 0.
    msc.chk_cur = intlim(msc.chk_cur, 0, checklist_last());
    OGL_grayrect(x, y, 1024.0f - x, y + h + 4.0f, 0.5f);
    OGL_string(66, x + 10.0f, y + h - 10.0f, "< >", 1024.0f - 2.0f * x - 20.0f, k_font);
    char* line = msc.chk_line[msc.chk_cur];
    line[MSC_CHK_LEN - 1] = 0;
    OGL_string(66, x + 10.0f, y + h - 25.0f, line, 994.0f, k_font);
    // The frames sit around the two arrow characters, and the click areas below are the same boxes
    // one unit wider. With the box at x 200 they cover 208..218 and 219..229, so a click can hit
    // just one of them.
    OGL_framerect(66, 1.0f, x + 8.0f, y + h - 12.0f, 9.0f, 10.0f);
    OGL_framerect(66, 1.0f, x + 19.0f, y + h - 12.0f, 9.0f, 10.0f);
    if (!mnw.mouse_clicked) return;
    int step = 0;
    if (fltbox(mnw.mx, mnw.my, x + 8.0f, y + h - 12.0f, x + 18.0f, y + h - 2.0f)) step = -1;
    else if (fltbox(mnw.mx, mnw.my, x + 19.0f, y + h - 12.0f, x + 29.0f, y + h - 2.0f)) step = 1;
    if (step == 0) return;
    // The line was drawn above, so the new one appears in the next frame although it is spoken
    // now. At either end the limit keeps the cursor in place and the same line is spoken again.
    msc.chk_cur = intlim(msc.chk_cur + step, 0, checklist_last());
    char* now = msc.chk_line[msc.chk_cur];
    now[MSC_CHK_LEN - 1] = 0;
    speakstring(now);
}

void part_reports()
{
    for (int n = 0; n < 3; ++n)
        if (set.dat_part_rep[n]) part_rep(n);
}

// A waiting catapult, tow or winch start goes when the parking brake is
// let off; the arresting wire lets go of a stopped or sideways aircraft.
void brake_release_and_wire()
{
    // Each ready flag is cleared as its start is set going, so a start goes once per arming. The
    // brake's position is tested, not its movement: a start armed with the brake already below 0.5
    // goes at the next pass.
    if (flt[0].parkbrake < 0.5f) {
        if (set.cat_ready) {
            set.cat_ready = 0;
            set.cat_launch = 1;
            // The launch also needs its starting moment; tow and winch just change their flags.
            set.cat_time = mnw.elapsed_time;
        }
        if (set.tow_ready) {
            set.tow_ready = 0;
            set.tow_on = 1;
        }
        if (set.winch_ready) {
            set.winch_ready = 0;
            set.winch_on = 1;
        }
    }
    // Independent of the brake and repeated in each pass, which does nothing more when no wire is
    // caught. A sideslip beyond 90 degrees means the aircraft is moving tail first.
    if (flt[0].v < 2.0f || std::fabs(flt[0].Beta) > 90.0f) set.hook_caught = 0;
}

// Any stick, console or remote station that flies the aircraft.
bool flown_by_device() { return mnw.mouse_is_joy || JOY_other_device_flies(); }

void yoke_marks()
{
    // The box and the moving cross exclude each other, since flown_by_device is also true when the
    // mouse is the stick. Inputs of -1..1 reach the edges of the 200-unit square: roll 0.5 with
    // pitch -0.25 puts the cross 50 right of and 25 above the centre. The 3 units taken off centre
    // the character.
    const float cx = pln[0].HUD_cntrx, cy = pln[0].HUD_cntry;
    if (mnw.mouse_is_joy) {
        // white edged in black outside, so that the box shows over a light
        // sky as well as over the ground
        OGL_framerect(65, 0.6f, cx - 101.0f, cy - 101.0f, 202.0f, 202.0f);
        OGL_framerect(61, 1.0f, cx - 100.0f, cy - 100.0f, 200.0f, 200.0f);
        OGL_line(61, 1.0f, cx - 3.0f, cy, cx + 3.0f, cy);
        OGL_line(61, 1.0f, cx, cy - 3.0f, cx, cy + 3.0f);
    }
    if (!flown_by_device())
        OGL_string(61, cx + 100.0f * mnw.YK_roll - 3.0f, cy - 100.0f * mnw.YK_ptch - 3.0f, "+", 9999.0f, k_font);
}

}  // namespace

// ---------------------------------------------------------------- the 2-D pass

void handle_play_mode()
{
    // time box: minutes and seconds of the replay clock
    OGL_grayrect(412.0f, 720.0f, 612.0f, 750.0f, 0.5f);
    // A negative clock is shown as zero. 125.5 s gives 2 minutes, and the rest, 125.5 - 120 = 5.5,
    // goes after the colon.
    const float t = fltmax2(mnw.net_time, 0.0f);
    const float minutes = std::floor(t / 60.0f);
    OGL_number(67, 497.0f, 725.0f, minutes, 2, 0, 0, k_font);
    OGL_string(67, 509.0f, 725.0f, ":", 9999.0f, k_font);
    OGL_number(67, 515.0f, 725.0f, t - 60.0f * minutes, 4, 2, 0, k_font);

    // a click takes the first button within 10 units of its centre
    if (mnw.mouse_clicked) {
        // Some buttons are 18 units apart, so their areas of 10 on either side overlap. A click at
        // x 480 is 9 from both state 3 (471) and state 4 (489); the upward search with its break
        // gives it to state 3.
        for (int s = 1; s <= 9; ++s) {
            if (std::fabs(mnw.mx - REPLAY_BTN_X[s]) > 10.0f || std::fabs(mnw.my - REPLAY_BTN_Y) > 10.0f) continue;
            // The mode changes here whether or not the command can be sent. The values stored are
            // 1..9, so no click on the bar makes the mode 0, which would hide it.
            set.replay_mode = s;
            const char* cmd = replay_command(s);
            if (cmd && net_slot_usable(9)) net_send("QNMK", 0, cmd, STR_REP_CMD, 9);
            break;
        }
    }
    // Drawn after the click test so that the newly chosen button is already highlighted in this
    // frame.
    for (int s = 1; s <= 9; ++s)
        replay_glyph(s, set.replay_mode == s ? 66 : 68, REPLAY_BTN_X[s], REPLAY_BTN_Y);
}

void update_scene_2d()
{
    // The brake test runs after the prompts, so a "Release brakes" text is drawn a last time in
    // the frame in which its start goes, and the tow or winch release prompt follows in the next
    // one.
    if (set.replay_mode != 0) handle_play_mode();
    text_block();
    prompts();
    chat_entry();
    text_window();
    checklist();
    part_reports();
    brake_release_and_wire();
    yoke_marks();
    plot_init_lights = 0;
}

// ---------------------------------------------------------------- conventional HUD

float HUD_pix_offset(float angle, int HITS)
{
    // The limit keeps the tangent finite; at 89 degrees it is about 57. In the window form, with a
    // 90-degree field, zoom 1 and no xoff, 45 degrees gives 512 units, half of the 1024-unit
    // width. On the panel scale 45 degrees gives 91.
    const float t = std::tan(fltlim(angle, -89.0f, 89.0f) * k_d2r);
    if (HITS) return t * 91.0f;
    return t * (512.0f + mnw.xoff) * con.zoom_act * 90.0f / scn_fov();
}

namespace {

// Draws with OGL_line inside a frame whose origin already holds the window
// offset: the primitives add it again, so it is taken off here.
void frame_line(int col, float x1, float y1, float x2, float y2)
{
    OGL_line(col, 1.0f, x1 - mnw.win_x, y1 - mnw.win_y, x2 - mnw.win_x, y2 - mnw.win_y);
}

void pitch_ladder(int col, float cx, float cy, float len)
{
    // The origin moves to the centre of the display and turns with the bank angle, so each bar
    // needs just its height above the centre and its half-length. The matrix pushed here must be
    // popped at the end, or later drawing would stay tilted.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(cx + mnw.win_x, cy + mnw.win_y, 0.0f);
    glRotatef(flt[0].phi, 0.0f, 0.0f, 1.0f);
    for (int t = -90; t <= 90; t += 5) {
        // With a pitch of 7 degrees the 10-degree bar stands tan 3 x 512, about 27 units, above
        // the centre at a 90-degree field. Bars more than 89 degrees away share the limited
        // height, far outside the clipped area.
        const float y = HUD_pix_offset(float(t) - flt[0].the, 0);
        if (t >= 0) {
            // The horizon is the longest line, odd multiples of 5 degrees are short and multiples
            // of 10 full: half-lengths 120, 15 and 30 for a len of 30.
            const float w = t == 0 ? 4.0f * len : ((t / 5) % 2 == 1 ? 0.5f * len : len);
            frame_line(col, -w, y, w, y);
        } else {
            // dashes centred on -len, -0.6 len, ... len
            for (int k = 0; k <= 5; ++k) {
                const float x = -len + 0.4f * len * float(k);
                frame_line(col, x - 0.1f * len, y, x + 0.1f * len, y);
            }
        }
        // The horizon carries no number. Below it the number has no minus sign; the dashed bar
        // tells the difference. The window offset is taken off for the same reason as in
        // frame_line.
        if (t != 0) {
            OGL_number(col, -len - 15.0f - mnw.win_x, y - 3.0f - mnw.win_y, float(std::abs(t)), 2, 0, 0, 106);
            OGL_number(col, len + 3.0f - mnw.win_x, y - 3.0f - mnw.win_y, float(std::abs(t)), 2, 0, 0, 106);
        }
    }
    glPopMatrix();
}

}  // namespace

void plot_nrml_hud(float HUD_x1, float HUD_y1, float HUD_x2, float HUD_y2, int is_HITS)
{
    // The panel form leaves out the heading tape, the ladder, the flight-path marks and the
    // needles; the speed and altitude tapes, their readouts and the centre cross are drawn in
    // both.
    const float cx = 0.5f * (HUD_x1 + HUD_x2), cy = 0.5f * (HUD_y1 + HUD_y2);
    const float len = is_HITS ? 15.0f : 30.0f;
    const int col = is_HITS ? 61 : (set.HUD_brightness > 0.5f ? 66 : 68);
    const flit_struct& f = flt[0];

    // flight-path marker and its reverse twin, kept 2 units inside the box
    const float vx = f.vx_acf_axis, vy = f.vy_acf_axis, vz = f.vz_acf_axis;
    // Forward is -z in the aircraft's axes, so one of fwd and aft is zero. Flying at vz -100 with
    // vx 10, the forward mark goes tan = 0.1, 51 units at a 90-degree field, to the right. The
    // other mark gets a 90-degree angle as soon as vx is not zero and is held at the edge of the
    // box.
    const float fwd = fltmax2(-vz, 0.0f), aft = fltmax2(vz, 0.0f);
    const float alxF = fltlim(cx - HUD_pix_offset(std::atan2(-vx, fwd) * k_r2d, is_HITS), HUD_x1 + 2.0f, HUD_x2 - 2.0f);
    const float alyF = fltlim(cy - HUD_pix_offset(std::atan2(-vy, fwd) * k_r2d, is_HITS), HUD_y1 + 2.0f, HUD_y2 - 2.0f);
    const float alxB = fltlim(cx - HUD_pix_offset(std::atan2(vx, aft) * k_r2d, is_HITS), HUD_x1 + 2.0f, HUD_x2 - 2.0f);
    const float alyB = fltlim(cy - HUD_pix_offset(std::atan2(vy, aft) * k_r2d, is_HITS), HUD_y1 + 2.0f, HUD_y2 - 2.0f);

    // tapes: speed left, heading along the top (window only), altitude right
    const float dely = 0.5f * (HUD_y2 - HUD_y1) - 16.0f;
    plot_clear_tape(col, -1, HUD_x1 + 1.0f, HUD_x1 + 23.0f, cy, dely, -999.0f, f.v_ind, 5.0f, 10, 2.0f, 7,
                    is_HITS ? 1 : 0, 106);
    if (!is_HITS)
        plot_clear_tape(col, -1, HUD_y2 - 9.0f, HUD_y2 - 13.0f, cx, 0.5f * (HUD_x2 - HUD_x1) - 27.0f, -999.0f, f.magpsi,
                        5.0f, 10, 5.0f, 6, 0, 106);
    // The altitude tape and readout work in hundreds of feet: 1500 m is 4921 ft and is passed on
    // as 49.2.
    const float alt_100ft = f.h_ind * con.mtrstoft * 0.01f;
    plot_clear_tape(col, -1, HUD_x2 - 19.0f, HUD_x2 - 24.0f, cy, dely, -999.0f, alt_100ft, 1.0f, 5, 10.0f, 7,
                    is_HITS ? 2 : 0, 106);

    // readouts
    OGL_number(col, HUD_x1 + 33.0f, cy - 3.0f, panel_shown(f.v_ind), 3, 0, 0, 106);
    if (!is_HITS) OGL_number(col, cx - 9.0f, HUD_y2 - 29.0f, panel_shown(f.magpsi), 3, 0, 0, 106);
    OGL_number(col, HUD_x2 - 57.0f, cy - 3.0f, panel_shown(alt_100ft), 4, 0, 0, 106);

    // In the window form the clip area is the box less 27 units left and right, 1 at the bottom
    // and 17 at the top; on the panel it is 16 at both top and bottom. It keeps the ladder off the
    // tapes and also cuts away a flight-path mark held at the left, right or top edge.
    // OGL_scissors_end must follow, or later drawing would be clipped too.
    const float a = is_HITS ? 32.0f : 18.0f, b = is_HITS ? 16.0f : 1.0f;
    OGL_scissors(HUD_x1 + 27.0f, HUD_y1 + b, (HUD_x2 - HUD_x1) - 54.0f, (HUD_y2 - HUD_y1) - a);

    OGL_string(col, HUD_x1 + 27.0f, cy - 3.0f, "<", 9999.0f, 106);
    OGL_string(col, HUD_x2 - 33.0f, cy - 3.0f, ">", 9999.0f, 106);
    if (!is_HITS) OGL_string(col, cx - 3.0f, HUD_y2 - 24.0f, "^", 9999.0f, 106);
    OGL_string(col, cx - 3.0f, cy - 3.0f, "+", 9999.0f, 106);
    if (!is_HITS) {
        OGL_string(col, alxF - 3.0f, alyF - 2.0f, "o", 9999.0f, 106);
        OGL_string(col, alxB - 3.0f, alyB - 2.0f, "x", 9999.0f, 106);
        pitch_ladder(col, cx, cy, len);
        // With a len of 30 one dot of deflection moves a needle 12 units: a positive hdef_dot to
        // the right, a positive vdef_dot downwards.
        if (nav.rad_type[0] != 0 && pln[0].HUD_type != 2) {
            const float need_len = 2.0f * len, need_sca = 0.4f * len;
            const float bx = cx + nav.hdef_dot[0] * need_sca, by = cy - nav.vdef_dot[0] * need_sca;
            OGL_line(col, 1.0f, bx, cy - need_len, bx, cy + need_len);
            OGL_line(col, 1.0f, cx - need_len, by, cx + need_len, by);
        }
    }
    OGL_scissors_end();
}

// ---------------------------------------------------------------- synthetic-vision HUD

void get_view_dims(int ir, int jr, int xr, int zr, int* i1, int* j1, int* i2, int* j2, float* x1, float* z1,
                   float* x2, float* z2, float psi, float dis)
{
    // The region limits are kept per planet, and imax and jmax are held inside the tables because
    // the results are used as indices.
    const int p = mnw.planet == 1 ? 1 : 0;
    const int imax = intlim(regn_imax[p], 0, REGN_I_DIM - 1), jmax = intlim(regn_jmax[p], 0, REGN_J_DIM - 1);
    const float span_x = mnw.hix - mnw.lox, span_z = mnw.hiz - mnw.loz;
    // a region without extent spans the whole grid
    const int di = span_x > 0.0f ? int(fltmin2(float(imax) * dis / span_x + 2.0f, float(REGN_I_DIM))) : imax;
    // The counts are cut to the grid size before the conversion to int, so a tiny span cannot
    // overflow it. For example 100 cells over 100 km and a radius of 18,520 m give 18.5 + 2, cut
    // to 20 cells.
    const int dj = span_z > 0.0f ? int(fltmin2(float(jmax) * dis / span_z + 2.0f, float(REGN_J_DIM))) : jmax;
    const float X = float(xr), Z = float(zr);
    *i1 = ir - di;
    *i2 = ir + di;
    *j1 = jr - dj;
    *j2 = jr + dj;
    *x1 = X - dis;
    *x2 = X + dis;
    *z1 = Z - dis;
    *z2 = Z + dis;
    // fmod keeps the sign of its argument, so -90 becomes 270 and falls in the west quarter.
    float h = std::fmod(psi, 360.0f);
    if (h < 0.0f) h += 360.0f;
    // One side of the square is pulled in, the one behind the heading; the sides to the left and
    // right keep the full radius. Heading 90 at column 50 with 20 cells gives columns 48..70
    // before the limits.
    if (h < 45.0f || h >= 315.0f) {  // north: z grows to the south, j to the north
        *j1 = jr - 2;
        *z2 = Z;
    } else if (h < 135.0f) {  // east
        *i1 = ir - 2;
        *x1 = X;
    } else if (h < 225.0f) {  // south
        *j2 = jr + 2;
        *z1 = Z;
    } else {  // west
        *i2 = ir + 2;
        *x2 = X;
    }
    *i1 = intlim(*i1, 0, imax);
    *i2 = intlim(*i2, 0, imax);
    *j1 = intlim(*j1, 0, jmax);
    *j2 = intlim(*j2, 0, jmax);
}

int runway_strip_usable(int g)
{
    // g is tested before it is used as an index; the && order matters.
    return g >= 0 && g < GEO_RWY_DIM && geo_lo_run[g] >= 0 && geo_hi_run[g] >= 0 && geo_lo_run[g] < GEO_RUN_DIM &&
           geo_hi_run[g] < GEO_RUN_DIM;
}

int runway_strip_near(int g, float x1, float z1, float x2, float z2)
{
    // Reads the tables without tests of its own, so runway_strip_usable must have accepted g
    // first. The 2000 m margin also makes up for the metre box having nothing behind the aircraft.
    const float* a = geo_runxyz[geo_lo_run[g]][0];
    const float* b = geo_runxyz[geo_hi_run[g]][1];
    const bool near = fltbox(a[0], a[2], x1 - 2000.0f, z1 - 2000.0f, x2 + 2000.0f, z2 + 2000.0f) ||
                      fltbox(b[0], b[2], x1 - 2000.0f, z1 - 2000.0f, x2 + 2000.0f, z2 + 2000.0f);
    return near ? 1 : 0;
}

namespace {

// Called between the glBegin(GL_LINES) and glEnd of plot_cool_hud, as are the lines of
// approach_gates.
void line3(const float* a, const float* b) { OGL_3dline(a[0], a[1], a[2], b[0], b[1], b[2]); }

// Fifteen gates on the extended centre line before threshold midpoint M of
// an end whose landing heading is hdng.
void approach_gates(const float* M, float hdng, int c1)
{
    const float nm = con.nmtomtrs;
    // Measured over the ground from the eye to the threshold, leaving height out.
    if (pythag(M[0] - con.view_xyz[0], M[2] - con.view_xyz[2]) >= 6.0f * nm) return;
    const float s = std::sin(hdng * k_d2r), c = std::cos(hdng * k_d2r);
    for (int k = 0; k < 15; ++k) {
        // The gates stand 0.1 to 2.9 nautical miles out, 0.2 apart. w is half the height: 10 m up
        // to 1000 m out and 1 % of the distance beyond, so about 54 m at the last gate.
        const float d = (0.1f + 0.2f * float(k)) * nm;
        const float w = fltmax2(0.01f * d, 10.0f);
        // North is -z, so going back from the threshold against the landing heading is -sin in x
        // and +cos in z. The rise of 0.05 per metre makes a glide path of about 2.9 degrees.
        const float P[3] = {M[0] - d * s, M[1] + 0.05f * d, M[2] + d * c};
        const float Lx = 2.0f * w * c, Lz = 2.0f * w * s;
        // The strength falls with the distance from the threshold, from 0.48 at the nearest gate
        // to 0.02 at the farthest. The lines below draw two sides and the bottom; the top stays
        // open.
        OGL_setcolorINDEX(c1, fltlim(0.5f * (1.0f - d / (3.0f * nm)), 0.0f, 0.5f));
        OGL_3dline(P[0] - Lx, P[1] + w, P[2] - Lz, P[0] - Lx, P[1] - w, P[2] - Lz);
        OGL_3dline(P[0] + Lx, P[1] + w, P[2] + Lz, P[0] + Lx, P[1] - w, P[2] + Lz);
        OGL_3dline(P[0] - Lx, P[1] - w, P[2] - Lz, P[0] + Lx, P[1] - w, P[2] + Lz);
    }
}

}  // namespace

void plot_cool_hud(int is_HITS)
{
    const bool bright = set.HUD_brightness > 0.5f;
    const int c0 = is_HITS ? 61 : (bright ? 66 : 67);
    const int c1 = is_HITS ? 62 : (bright ? 66 : 67);
    const int c2 = bright ? 68 : 69, c3 = bright ? 69 : 70;

    int i1, j1, i2, j2;
    float x1, z1, x2, z2;
    get_view_dims(mnw.ic_plot, mnw.jc_plot, int(flt[0].x), int(flt[0].z), &i1, &j1, &i2, &j2, &x1, &z1, &x2, &z2,
                  flt[0].psi, 10.0f * con.nmtomtrs);

    OGL_setstate(3, 0, 5, 7, 8, 11, 13);
    glBegin(GL_LINES);
    if (!is_HITS) {
        // The colour is set just when it differs from the last one, which spares a call for most
        // cells of the grid.
        int last = -1;
        for (int i = i1; i < i2; ++i) {
            for (int j = j1; j < j2; ++j) {
                const int col = (std::abs(i - mnw.ic_plot) < 20 && std::abs(j - mnw.jc_plot) < 20) ? c2 : c3;
                if (col != last) OGL_setcolorINDEX(col, 0.5f);
                last = col;
                // Each cell draws the two edges that start at its own corner and leaves the others
                // to its neighbours. i and j stop below i2 and j2, so the + 1 stays within the
                // loaded grid.
                line3(planexyz[i][j], planexyz[i][j + 1]);
                line3(planexyz[i][j], planexyz[i + 1][j]);
            }
        }
    }
    // apt_lcl_max is the last index, not a count, so a negative value means no airports and the
    // loop does not run. The runway range below is inclusive in the same way.
    const int lcl_last = intmin2(apt_lcl_max, APT_LCL_DIM - 1);
    for (int k = 0; k <= lcl_last; ++k) {
        const int apt = apt_lcl_to_wrl[k];
        if (apt < 0 || apt >= APT_WRL_DIM) continue;
        const int r_hi = intmin2(apt_hi_ind[apt], RWY_WRL_DIM - 1);
        for (int r = intmax2(apt_lo_ind[apt], 0); r <= r_hi; ++r) {
            if (rwy_numstr[r][0] == 'x') continue;
            const int g = rwy_geo_ind[r];
            // Must come before the corner pointers, which index the tables with the strip's first
            // and last sections.
            if (!runway_strip_usable(g)) continue;
            const float* lo0 = geo_runxyz[geo_lo_run[g]][0];
            const float* lo1 = geo_runxyz[geo_lo_run[g]][1];
            const float* hi0 = geo_runxyz[geo_hi_run[g]][0];
            const float* hi1 = geo_runxyz[geo_hi_run[g]][1];
            if (!runway_strip_near(g, x1, z1, x2, z2)) continue;
            // Set again for each runway because approach_gates leaves the faded colour of its last
            // gate behind.
            OGL_setcolorINDEX(c0, 1.0f);
            line3(hi0, hi1);
            line3(hi1, lo1);
            line3(lo0, lo1);
            line3(lo0, hi0);
            const float mlo[3] = {0.5f * (lo0[0] + lo1[0]), 0.5f * (lo0[1] + lo1[1]), 0.5f * (lo0[2] + lo1[2])};
            const float mhi[3] = {0.5f * (hi0[0] + hi1[0]), 0.5f * (hi0[1] + hi1[1]), 0.5f * (hi0[2] + hi1[2])};
            // The runway's heading is that of a landing at the lo end, and the hi end is flown the
            // opposite way. A sum above 360 does no harm, as just its sine and cosine are used.
            approach_gates(mlo, rwy_hdng[r], c1);
            approach_gates(mhi, rwy_hdng[r] + 180.0f, c1);
        }
    }
    glEnd();
}
