// The small panel controls: the marker-beacon and gear-horn mutes, the three
// angle-of-attack indicators, the reaction-control thruster buttons (also
// the joystick's thruster commands), the pressurisation selectors and
// gauges, and the weapons console's slot.
#include <cmath>

#include "GENWRLD.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UPDATE_controls.h"
#include "P_UTILS.h"
#include "P_UTILS_input.h"
#include "P_UTILS_tapes.h"

namespace {

// The lowest target density of the maximum-altitude search, kg/m³: a hull
// that holds as much as the cabin pressure (or more) gives this height
// rather than none.
constexpr float k_min_rho_outside = 1.0e-3f;
// The search stays within the atmosphere's tables.
constexpr float k_max_altitude_m = 100000.0f;

}  // namespace

void update_beacon_mute()
{
    // A click only clears the flag; a second click does not bring the sound back.
    if (bool_but(0.0f, 0.0f, 10.0f, 0)) nav.beacon_aud = 0;
}

void update_gear_mute()
{
    if (bool_but(0.0f, 0.0f, 10.0f, 0)) nav.gear_horn = 0;
}

void update_AOA()
{
    const flit_struct& f = flt[0];
    const float v = f.v;
    // Below a speed of 1 the angle fades with the square of the speed, as it means little when
    // standing: at v = 0.5 a quarter of Alph is left.
    const float alpha_use = fltlim(v * v, 0.0f, 1.0f) * f.Alph;
    const int t = ins_type;
    if (t == 89) {
        plot_clear_tape(0, 7, -13.0f, 9.0f, 0.0f, 58.0f * ins_size, -999.0f, fltlim(v, 0.0f, 1.0f) * alpha_use, 1.0f, 5,
                        10.0f, 8, 0, 107);
    } else if (t == 378) {
        // Six degrees of needle for each degree of angle, from a zero at 90: an angle of 5 points
        // at 60.
        plot_INS_needle(0.0f, 0.0f, 90.0f - 6.0f * fltlim(alpha_use, -30.0f, 30.0f), 50);
    } else if (t == 437) {
        const float vs_kt = pln[0].est_Vs * con.msctokts;
        if (!(f.v_ind >= 0.2f * vs_kt && f.v_ind <= 2.0f * vs_kt)) return;
        const float alpha_opt = pln[0].stall_warn_alpha * 0.6f;
        // The bands overlap, so two symbols can show together: with alpha_opt at 9, an angle of
        // 10.5 draws states 0 and 1, and 7.5 draws 1 and 2.
        if (alpha_use > alpha_opt + 1.0f) plot_INS_handle(0.0f, 19.0f, 0);
        if (alpha_use >= alpha_opt - 2.0f && alpha_use <= alpha_opt + 2.0f) plot_INS_handle(0.0f, 0.0f, 1);
        if (alpha_use < alpha_opt - 1.0f) plot_INS_handle(0.0f, -19.0f, 2);
    }
}

void update_rocket(int p, int joy_sel, float dt)
{
    if (p < 0 || p >= FLT_PLN_DIM) return;
    if (joy_sel > 0 && (joy_sel < 380 || joy_sel > 385)) return;
    // A command takes over the shared current type, which stays set after the call; a joy_sel of
    // zero or less leaves the type to the panel.
    if (joy_sel > 0) ins_type = joy_sel;
    if (joy_sel > 0 || bool_but(0.0f, 0.0f, 12.0f, 1)) {
        flt[p].rocket_mode = ins_type;
        flt[p].rocket_timeout = mnw.elapsed_time + dt;
    }
}

void update_cabin_press()
{
    const int t = ins_type;
    if (t == 418) {
        float& h = set.cabin_altitude_set_m_msl;
        h = fltlim(h + scroll_but(0.0f, -19.0f, 15.0f, 10.0f, 250.0f, 1), 0.0f, con.fttomtrs * 12500.0f);
        const float press_in_cabin = find_standard_rho(h) / con.rhoSL * 101325.0f;
        const float press_outside = press_in_cabin - pln[0].max_press_diff;
        const float press_ratio = press_outside * 9.869232667160129e-06f;
        const float rho_outside = std::fmax(con.rhoSL * press_ratio, k_min_rho_outside);
        float alt = h + 0.15f * pln[0].max_press_diff;
        // Ten damped steps towards the height whose density is rho_outside, with no test for
        // convergence. Air denser than the target raises alt: a ratio of 1.2 multiplies it by
        // 1.15. The step is a product, so a start at zero would stay there.
        for (int k = 0; k < 10; ++k) {
            const float rho_found = find_standard_rho(alt);
            alt = fltlim(alt * (0.25f + 0.75f * rho_found / rho_outside), 0.0f, k_max_altitude_m);
        }
        set.max_allowable_altitude = alt;
        plot_solid_tape_group(-15.0f, 19.0f, h * con.mtrstoft * 0.01f, 3);
        plot_solid_tape_group(-15.0f, 1.0f, alt * con.mtrstoft * 0.01f, 3);
    } else if (t == 419) {
        float& r = set.cabin_vvi_set_m_msec;
        r = fltlim(r + scroll_but(0.0f, 0.0f, 20.0f, 0.1f, 2.5f, 1), 250.0f * con.fpmtomsc, 2500.0f * con.fpmtomsc);
        plot_INS_needle(0.0f, 0.0f, interp(250.0f, -135.0f, 2500.0f, 135.0f, r * con.msctofpm, 1), 67);
    } else if (t == 420) {
        // The altimeter draws from h_ind, so the cabin altitude is lent to that field for one call
        // and the aircraft's own value put back at once; an early return between would corrupt it.
        const float keep = flt[0].h_ind;
        flt[0].h_ind = set.cabin_altitude_actual_m_msl;
        update_altitude();
        flt[0].h_ind = keep;
    } else if (t == 421) {
        const float keep = flt[0].vh_ind;
        flt[0].vh_ind = set.cabin_vvi_actual_m_msec;
        update_VVI();
        flt[0].vh_ind = keep;
    }
}

void update_weapon_console() {}
