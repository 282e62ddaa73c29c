// The warning lights: the fifteen values of set.annun computed once per panel
// frame (master caution and accept, single lights, per-engine masks, the
// test), and the light slots that draw them and take the master and test
// clicks.
#include <cmath>

#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "P_UTILS.h"
#include "P_UTILS_input.h"

namespace {

int o_otto_running = 0;             // the autopilot was engaged in the previous frame
float otto_discon_time = -9999.9f;  // the disconnect light shows until this elapsed time

constexpr int k_all_lit = 511;

bool failed(int k) { return k >= 0 && k < FLT_FAIL_DIM && flt[0].fail_stat[k] == 6; }

}  // namespace

int ann_code_eng(int code_to_mod, int en)
{
    if (en < 0 || en > 7) return 0;
    return (code_to_mod >> en) & 1;
}

void annunciator_values()
{
    const flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    const float now = mnw.elapsed_time;
    int32_t* v = set.annun;

    const int n_otto_running = (set.airspeed_mode == 10 && set.heading_mode == 10 && set.altitude_mode == 10) ? 0 : 1;
    if (o_otto_running == 1 && n_otto_running == 0) otto_discon_time = now + 3.0f;
    o_otto_running = n_otto_running;

    const int engines = intlim(a.num_engines, 0, 8);
    float omega_rat[8] = {};
    int lovolt = 0;
    for (int e = 0; e < engines; ++e) {
        if (f.ENGN_bat_volt[e] < 0.75f) lovolt = 1;
        const int type = a.en_type[e];
        if (type >= EN_TYPE_RECIP_CARB && type <= EN_TYPE_TURBINE_DIRECT)
            omega_rat[e] = f.ENGN_tacrad[e] / a.RSC_redline_eng;
        else if (type >= EN_TYPE_JET && type <= EN_TYPE_TIP_ROCKET) omega_rat[e] = f.ENGN_N1_[e] * 0.01f;
        // a zero or broken red line from the aircraft file counts as stopped
        if (!std::isfinite(omega_rat[e])) omega_rat[e] = 0.0f;
    }
    const float fuel = f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2];

    for (int k = 0; k < SET_ANNUN_DIM; ++k) v[k] = 0;
    const bool master_time = now < set.master_caution_timeout;
    v[0] = master_time && set.master_caution_on && intround(now * 2.5f) % 2 != 0 ? 1 : 0;
    v[1] = master_time && set.master_accept_on ? 1 : 0;
    v[2] = now < otto_discon_time ? 1 : 0;
    v[3] = f.vacuum < 0.5f ? 1 : 0;
    v[4] = lovolt;
    v[5] = interp(0.0f, 0.0f, a.m_fuel_tot, 1.0f, fuel, 0) < 0.1f ? 1 : 0;
    v[6] = rel.hyd_rat < 0.75f ? 1 : 0;
    for (int e = 0; e < engines; ++e) {
        const int bit = 1 << e;
        const bool stopped = !(omega_rat[e] >= 0.1f);
        if ((!set.fuel_pump_on[e] && stopped) || fuel < 0.01f) v[7] |= bit;
        if (failed(59 + e) || stopped) v[8] |= bit;
        if (failed(59 + e)) v[9] |= bit;
        if (!set.inverter_on[e] || stopped) v[10] |= bit;
        if (failed(83 + e) || !set.generator_on[e] || stopped) v[11] |= bit;
        if (failed(43 + e)) v[12] |= bit;
        if (failed(43 + e) && f.ENGN_mixt[e] > 0.5f) v[13] |= bit;
        if (a.en_type[e] == EN_TYPE_TURBINE && f.ENGN_TRQ[e] < 0.01f * a.trq_max_eng) v[14] |= bit;
    }
    int any_ann_lit = 0;
    for (int k = 2; k <= 13; ++k)
        if (v[k] > 0) {
            any_ann_lit = 1;
            set.master_caution_timeout = now + 0.1f;
        }
    if (now < set.annunciator_test_timeout)
        for (int k = 0; k < SET_ANNUN_DIM; ++k) v[k] = k_all_lit;
    if (!any_ann_lit) set.master_caution_on = set.master_accept_on = 1;
    // the lamps that go dark at their time (the master lamps' own clock is
    // watched where they are drawn)
    if (now < otto_discon_time) MACIBM_picture_changes_at(otto_discon_time);
    if (now < set.annunciator_test_timeout) MACIBM_picture_changes_at(set.annunciator_test_timeout);
    if (!any_ann_lit && now < set.master_caution_timeout) MACIBM_picture_changes_at(set.master_caution_timeout);
}

void update_annunciator(int en)
{
    if (!esys_working()) return;
    if (en == -1) {
        if (bool_but(0, 0, 10, 1)) set.annunciator_test_timeout = mnw.elapsed_time + 0.1f;
        return;
    }
    const int t = ins_type;
    if (t == 355 && bool_but(0, 0, 15, 0)) set.master_caution_on = 0;
    if (t == 376 && bool_but(0, 0, 15, 0)) set.master_accept_on = 0;
    int index = -1;
    bool per_engine = false;
    switch (t) {
    case 355: index = 0; break;
    case 376: index = 1; break;
    case 356: index = 2; break;
    case 357: index = 3; break;
    case 358: index = 4; break;
    case 359: index = 5; break;
    case 367: index = 6; break;
    case 386: index = 14, per_engine = true; break;
    default:
        if (t >= 360 && t <= 366) index = 7 + (t - 360), per_engine = true;
        break;
    }
    if (index < 0) return;
    // the master lamps show while their time runs, which a caution renews in
    // every frame drawn: the master caution blinks, and a frame that kept
    // its picture would end their time; so they are drawn in every frame
    if ((index == 0 || index == 1) && mnw.elapsed_time < set.master_caution_timeout) MACIBM_picture_moves();
    const int value = set.annun[index];
    const bool lit = per_engine ? ann_code_eng(value, en) != 0 : value != 0;
    if (lit) plot_INS_handle(0, 0, 0);
}
