// The weight and fuel screen, the weapons screen with its turning 3-D view
// of the chosen weapon, the reliability screen and the four failure pages.
#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_BTN.h"
#include "KQ_DRPLANE.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_RANGE.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "WINDOWS.h"
#include "WINDOWS_out.h"
#include "WPN.h"

namespace {

const char* wgt_text(int n) { return n >= 0 && n < MNW_TEXT_DIM ? mnw.text[n] : ""; }

// A mass scale in lb over 0 .. 1.5 x the maximum weight; value_text shows
// the value as a whole number. Returns non-zero when the scale was moved;
// *kg then holds the new value in kg.
int wgt_scale(float y, float* kg, const char* label, const char* unit, bool value_text, int editable, int style)
{
    // The lower bound of 1 keeps the scale from having zero width when the aircraft has no maximum
    // weight.
    float lo = 0.0f, hi = fltmax2(mass_scale_rat * pln[0].m_max * con.kgstolbs, 1.0f);
    // The scale works on a copy in lb, and *kg is written only after a move. An untouched value is
    // thus never altered by rounding in the conversion there and back.
    float lb = *kg * con.kgstolbs;
    char shown[32] = "";
    if (value_text) std::snprintf(shown, sizeof shown, "%d", int(lb));
    const int moved = util_slide_scale(145, y, style, &lo, &hi, &lb, label, shown, unit, editable, "");
    if (moved && con.kgstolbs > 0.0f) *kg = lb / con.kgstolbs;
    return moved;
}

// JATO fuel for a burn time, kg.
float jato_mass(float seconds)
{
    const acft_struct& a = pln[0];
    // Thrust times specific consumption is fuel weight per hour; dividing by 3600 makes it per
    // second and dividing by g turns weight into mass. With g at 9.81, 36 s at a thrust of 9810
    // and a consumption of 1 give 98.1 / 9.81 = 10 kg.
    return con.g > 0.0f ? seconds * a.jato_thrust * a.jato_sfc / 3600.0f / con.g : 0.0f;
}

}  // namespace

void manage_wgt()
{
    acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    win_frame_and_panel();

    const float full_jato = jato_mass(a.jato_dur);
    // The total is summed before the scales are handled, so a change made in this frame reaches
    // the total scale and its style in the next one.
    f.m_total = a.m_empty + f.m_fixed + f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2] + f.m_jettison +
                jato_mass(f.jato_left);
    // Over the maximum weight the style changes, and both the total and the maximum scale at the
    // bottom use it.
    const int style = f.m_total > a.m_max ? 4 : 2;

    // centre of gravity, in inches
    {
        // The scale and its limits are in metres and only the shown text is in inches: 0.254 m is
        // shown as about 10. The stored value is written only after a move.
        float lo = a.cgZ_fwd, hi = a.cgZ_aft, cg = f.cgz_ref_to_default;
        char shown[32];
        std::snprintf(shown, sizeof shown, "%d", int(cg * con.mtrstoft * 12.0f));
        if (util_slide_scale(145, 560, 3, &lo, &hi, &cg, wgt_text(339), shown, wgt_text(347), 1, ""))
            f.cgz_ref_to_default = cg;
    }
    // A copy is enough, as the empty weight is shown with editing off.
    float empty = a.m_empty;
    wgt_scale(510, &empty, wgt_text(340), wgt_text(348), true, 0, 2);
    wgt_scale(460, &f.m_fixed, wgt_text(341), wgt_text(348), true, 1, 2);
    f.m_fixed = fltmax2(f.m_fixed, 0.0f);

    const int tanks = intlim(a.num_tanks, 0, 3);
    float total = f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2];
    // Moving the total shares the fuel out again by the tanks' ratios and so discards any
    // imbalance set on the single tank scales: 100 kg with ratios 0.5, 0.25 and 0.25 gives 50, 25
    // and 25. The limit is needed because the scale reaches past the fuel capacity.
    if (wgt_scale(410, &total, wgt_text(342), wgt_text(349), true, 1, 2)) {
        total = fltlim(total, 0.0f, a.m_fuel_tot);
        for (int k = 0; k < tanks; ++k) f.m_fuel[k] = total * a.tank_rat[k];
    }
    static const char* const k_tank[3] = {"#1", "#2", "#3"};
    // Follows the total scale, so a new total is already shared out when the tanks are drawn. They
    // lie at 360, 310 and 260.
    for (int k = 0; k < tanks; ++k) {
        char label[MNW_STR_LEN + 4];
        std::snprintf(label, sizeof label, "%s%s", wgt_text(342), k_tank[k]);
        // After a move the tank is held to its own range, since the scale's upper end comes from
        // the aircraft's maximum weight and not from the tank.
        if (wgt_scale(360.0f - 50.0f * float(k), &f.m_fuel[k], label, "", false, 1, 2))
            f.m_fuel[k] = range_hold(range_fuel(0, k), f.m_fuel[k]);
    }
    // Below this mass the scale is left out, which also keeps the division by full_jato away from
    // zero.
    if (full_jato > 0.1f) {
        float jato = jato_mass(f.jato_left);
        // The mass is turned back into burn time by proportion, as jato_mass is linear in the
        // time. If 36 s of fuel weigh 10 kg, moving the scale to 5 kg leaves 18 s.
        if (wgt_scale(210, &jato, wgt_text(343), wgt_text(348), true, 1, 2)) {
            jato = fltlim(jato, 0.0f, full_jato);
            f.jato_left = jato / full_jato * a.jato_dur;
        }
    }
    if (a.m_jettison > 0.1f) {
        if (wgt_scale(160, &f.m_jettison, wgt_text(344), wgt_text(348), true, 1, 2))
            f.m_jettison = range_hold(range_jettison(0), f.m_jettison);
    }
    float tot = f.m_total, max = a.m_max;
    wgt_scale(110, &tot, wgt_text(345), wgt_text(348), true, 0, style);
    wgt_scale(60, &max, wgt_text(346), wgt_text(348), true, 0, style);

    BTN_frame1(3, 521, 413, 55);
    OGL_number(66, 502, 410, util_hours_fuel(), 4, 1, 0, 105);

    if (a.jett_is_slung) {
        // The cable length is held between 5 and 500 ft and written back on each pass, so merely
        // showing this screen brings a length outside that range into it.
        float feet = fltlim(f.jett_len * con.mtrstoft, 5.0f, 500.0f);
        BTN_float_range(66, 580, 142, &feet, 3, 0, 5, 500, wgt_text(189),
                        "This is the length the cable that is holding the slung load, in feet.");
        f.jett_len = fltlim(feet, 5.0f, 500.0f) * con.fttomtrs;
    }
}

// ---------------------------------------------------------------- weapons (screen 15)

win_wpn_state win_wpn = {-1, 90.0f, 0.0f, 90.0f, 0.0f, 0.0f, 0.0f};

namespace {

// Reads the weapon file for pylon i and then loads the plane geometry again; both the load button
// and the file selector go through here.
void wpn_reload(int i)
{
    read_write_wpn(0, i, pln[0].wpn_name[i], 998);
    load_plane_geo(1, 0, 0, 0);
}

// The view's slow turning: a new aim once settled for a second.
void wpn_turn()
{
    win_wpn_state& w = win_wpn;
    w.clock += mnw.prd;
    const bool settled = std::fabs(w.psi - w.psi_to) < 0.01f && std::fabs(w.phi - w.phi_to) < 0.01f;
    // While the view is still turning, the next change is pushed to one second ahead, so the pause
    // is counted from the moment both angles are within 0.01 of their targets.
    if (!settled) w.next_change = w.clock + 1.0f;
    else if (w.clock >= w.next_change) {
        // Each change moves one angle only, with even odds: the heading by half a turn or the roll
        // by a quarter turn.
        if (fltrand(0.0f, 1.0f) < 0.5f) w.psi_to = fltwrap(w.psi_to + 180.0f * sign(fltrand(-1.0f, 1.0f)), 0.0f, 360.0f);
        else w.phi_to = fltwrap(w.phi_to + 90.0f * sign(fltrand(-1.0f, 1.0f)), -180.0f, 180.0f);
    }
    // Each frame covers a tenth of what is left, but at most 30 degrees per second. At 0.02 s per
    // frame the cap is 0.6 degrees, so the view turns evenly until 6 degrees remain and then eases
    // in.
    const float most = mnw.prd * 30.0f;
    w.psi += fltlim(0.1f * (w.psi_to - w.psi), -most, most);
    w.phi += fltlim(0.1f * (w.phi_to - w.phi), -most, most);
}

}  // namespace

void manage_wpn()
{
    acft_struct& a = pln[0];
    win_frame_and_panel();
    const float bx1 = 38.0f, by1 = 383.0f, bx2 = mnw.win_dx - 39.0f, by2 = mnw.win_dy - 65.0f;
    BTN_frame2(5, bx1, by1, bx2 - bx1, by2 - by1, "Weapon Visual");

    if (BTN_bool_action(0.5f * mnw.win_dx, 363, 0, 0, "Re-Arm to Default Specs")) {
        for (int i = 0; i < 24; ++i)
            if (a.wpn_name[i][0]) read_write_wpn(0, i, a.wpn_name[i], 998);
        // The geometry is loaded once after all the weapons have been read, instead of once per
        // pylon as wpn_reload would do.
        load_plane_geo(1, 0, 0, 0);
    }
    for (int i = 0; i < 24; ++i) {
        // The name is terminated before it is tested or passed on, and pylons with an empty name
        // get no row.
        a.wpn_name[i][sizeof a.wpn_name[i] - 1] = 0;
        if (!a.wpn_name[i][0]) continue;
        // Even pylons go in the left column and odd ones in the right, two to a row. Pylon 5 lies
        // 480 to the right and 50 down.
        const float ox = i % 2 == 0 ? 0.0f : 480.0f, oy = -25.0f * float(i / 2);
        if (wpn[0][i].type != 0) {
            // Clearing sets only the type to zero. The name stays, so the same button can load
            // that weapon again.
            if (BTN_bool_action(106 + ox, 333 + oy, 1, 0, "Ready (click-clear)")) wpn[0][i].type = 0;
        } else if (BTN_bool_action(106 + ox, 333 + oy, 0, 0, "Clear (click-load )")) {
            wpn_reload(i);
            win_wpn.pylon = i;
        }
        char path[MNW_PATH_LEN] = "";
        if (BTN_select_file(200 + ox, 329 + oy, a.wpn_name[i], path, 2, "Load Weapon")) {
            a.wpn_name[i][sizeof a.wpn_name[i] - 1] = 0;
            if (a.wpn_name[i][0]) {
                wpn_reload(i);
                win_wpn.pylon = i;
            }
        }
    }

    const int p = win_wpn.pylon;
    // Leaves before any 3-D state is touched, so the restoring calls at the end are needed only
    // when a weapon is drawn.
    if (p < 0 || p >= 24) return;
    wpn_turn();
    OGL_viewport(3, -1.5f, -1.5f, 1.5f, 1.5f, bx1 + mnw.win_x, by1 + mnw.win_y, bx2 + mnw.win_x, by2 + mnw.win_y,
                 1.0f, 100.0f, 1.0f);
    // glClear honours the depth mask, so depth writing has to be on for the clear to have an
    // effect.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    const float amb[4] = {0.35f, 0.35f, 0.35f, 1.0f}, dif[4] = {0.65f, 0.65f, 0.65f, 1.0f};
    const float pos[4] = {0.3f, 0.6f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    // A fourth component of 0 makes this a directional light. OpenGL transforms the position by
    // the matrix current at this call, so setting it before the rotations keeps the light still
    // while the weapon turns.
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    OGL_setstate(0, 0, 4, 0, 0, 10, 12);
    OGL_scissors(bx1, by1, bx2 - bx1, by2 - by1);
    // OpenGL applies these to the model in reverse order: heading first, then roll, then the move
    // 5 units away from the eye. Putting the move last would swing the weapon around the eye.
    glTranslatef(0.0f, 0.0f, -5.0f);
    glRotatef(win_wpn.phi, 0.0f, 0.0f, 1.0f);
    glRotatef(win_wpn.psi, 0.0f, 1.0f, 0.0f);
    plot_weapon(0, p);
    OGL_scissors_end();
    OGL_setstate(0, 0, 0, 0, 0, 0, 0);
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}

// ---------------------------------------------------------------- failures (screens 16 to 20)


void manage_fail_rel()
{
    win_frame_and_panel();
    BTN_float_range(66, 175, 65, &rel.real_MTBF, 5, 0, 0, 99999, wgt_text(190),
                    "This is an indication of how likely the equipment on the aircraft is to fail.");
}

void util_setfailsit(int item, float x, float y, const char* label)
{
    if (!fltbox(x, y, 0, 0, mnw.xres, mnw.yres))
        MACIBM_alert(0, "x/y out of range in setfailsit!", "", "", "", 16);
    if (item < 0 || item >= FLT_FAIL_DIM) MACIBM_alert(0, "c-value out of range in setfailsit!", "", "", "", 16);
    // A reference, so both the correction below and the mode list write straight into the
    // aircraft's failure state.
    int32_t& mode = flt[0].fail_stat[item];
    // a mode from a situation file or a peer may be anything: shown and kept as 0
    if (mode < 0 || mode > 6) {
        xer << "util_setfailsit: failure item " << item << " had mode " << mode << ", set to 0\n";
        mode = 0;
    }
    BTN_textlist(x, y, &mode, wgt_text(93), label,
                 "This is an indication of how quickly items on the plane will randomly fail.");
    // Only modes 1 to 4 have a value to enter, and each has its own unit text: mode 1 uses text 89
    // and mode 4 uses text 92.
    if (mode >= 1 && mode <= 4)
        BTN_float(66, x + 78.0f, y, &flt[0].fail_tm_v[item], 5, 2, 0, wgt_text(88 + mode),
                  "This specifies when this piece of equipment will fail.");
}

// When the result is false, *x and *row are left as they were, while *text and *part are set to
// -1. For a placed item exactly one of the two is a valid index, which tells manage_fail_eqp where
// to find the label.
bool win_fail_place(int screen, int item, float* x, int* row, int* text, int* part)
{
    const int engines = intlim(pln[0].num_engines, 0, 8);
    *text = -1;
    *part = -1;
    // an engine group: first item, column, label, first row
    auto engine = [&](int first, float col, int label, int row0) {
        // Each group reserves eight items, but only those of engines the aircraft has are shown.
        // With two engines the group at 43 shows 43 and 44 and hides 45 to 50.
        if (item < first || item >= first + 8) return false;
        if (item - first >= engines) return false;
        *x = col;
        *row = row0 + item - first;
        *text = label;
        return true;
    };
    switch (screen) {
    case 17:
        if (item < 0 || item > 8) return false;
        *x = 200;
        *row = item;
        *text = 292 + item;
        return true;
    case 18:
        // Labels follow the item number as 292 + item, except for item 42: that sum would be 334,
        // the label of the first engine group on page 19, so it has its own text and returns
        // early.
        if (item >= 9 && item <= 23) *x = 180, *row = item - 9;
        else if (item >= 24 && item <= 33) *x = 505, *row = item - 24;
        else if (item >= 34 && item <= 41) *x = 825, *row = item - 34;
        else if (item == 42) {
            *x = 825;
            *row = 8;
            *text = 377;
            return true;
        } else return false;
        *text = 292 + item;
        return true;
    case 19:
        // The second group of each column starts at row 8, below the eight rows the first may
        // need, so its place does not depend on the number of engines.
        return engine(43, 200, 334, 0) || engine(51, 200, 335, 8) || engine(59, 500, 336, 0) ||
               engine(67, 500, 337, 8) || engine(75, 800, 338, 0) || engine(83, 800, 520, 8);
    case 20:
        // Items run in pairs across two columns: 91 and 92 share row 0, with the odd one on the
        // right at 500 and the even one at 200. Part names are offset by 83, so item 91 uses part
        // 8 and item 129 part 46.
        if (item >= 91 && item <= 118) {
            *x = item % 2 == 0 ? 200.0f : 500.0f;
            *row = (item - 91) / 2;
        } else if (item >= 119 && item <= 129) {
            *x = 800;
            *row = item - 119;
        } else return false;
        *part = item - 83;
        return true;
    default: return false;
    }
}

void manage_fail_eqp()
{
    win_frame_and_panel();
    // Clears each item's mode, including those on the other failure pages, not only the ones shown
    // here.
    if (BTN_bool_action(0.5f * mnw.win_dx, mnw.win_dy - 29.0f, 0, 0, wgt_text(283)))
        for (int32_t& m : flt[0].fail_stat) m = 0;
    for (int item = 0; item < FLT_FAIL_DIM; ++item) {
        float x = 0.0f;
        int row = 0, text = -1, part = -1;
        // The same loop serves each failure page: win_fail_place picks the current page's items by
        // the window number and the others are passed over.
        if (!win_fail_place(mnw.top_win, item, &x, &row, &text, &part)) continue;
        util_setfailsit(item, x, mnw.win_dy - 90.0f - 40.0f * float(row), text >= 0 ? wgt_text(text) : partname[part]);
    }
    // Set to zero on each pass while a failure page is shown, whatever the items' modes are.
    for (int p = 52; p <= 56; ++p) flt[0].tire_drag_dis[p] = 0.0f;
}
