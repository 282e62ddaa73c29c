/*
 * Derives whether the user's aircraft has electrical, avionics and gyro power from the battery
 * switch, the engines' battery charges and the electrical failure. The electrical tests share one
 * summed voltage, so switching the battery off fails them together. The vacuum tests compare the
 * running time with two stored times.
 */
#include "P_UTILS.h"

#include <cmath>

#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_sim.h"

// The panel pictures come with the cockpit panel; nothing is composed until
// then.
void compose_panel_pictures() {}

// ------------------------------------------------------------ power
namespace {

constexpr int k_fail_vacuum = 0;
constexpr int k_fail_electrics = 36;
constexpr int k_failed = 6;

bool electrics_failed() { return flt[0].fail_stat[k_fail_electrics] == k_failed; }

}  // namespace

float tot_volt_avail()
{
    if (!set.battery_on) return 0.0f;
    const int n = intlim(pln[0].num_engines, 1, FLT_ENGN_DIM);
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) sum += flt[0].ENGN_bat_volt[i];
    return sum;
}

int esys_working() { return !electrics_failed() && tot_volt_avail() > 0.0f ? 1 : 0; }

int avio_working() { return !electrics_failed() && set.avionics_on && tot_volt_avail() > 0.0f ? 1 : 0; }

int fail_vac_elec(int is_vac, float* fail_rat)
{
    int retval = 0;
    if (is_vac) {
        if (msc.time_run > nav.vac_ok_time) {
            retval = 1;
            if (fail_rat) *fail_rat = (msc.time_run - nav.vac_ok_time) / 180.0f;
        }
    } else {
        const float v = tot_volt_avail();
        if (v < 0.5f) {
            retval = 1;
            // 0.5 V gives 0, 0.2 V gives 0.6 and a dead battery 1.
            if (fail_rat) *fail_rat = 1.0f - 2.0f * v;
        }
    }
    return retval;
}

float gyro_wiggle(float k)
{
    const flit_struct& f = flt[0];
    const int type0 = pln[0].en_type[0];
    const float since_off = msc.time_run - nav.vac_off_time;
    // The swing fades linearly from 10 to 0, so one second after nav.vac_off_time it is 7.5.
    if (f.onground_any && f.ENGN_running[0] && (type0 == 0 || type0 == 1) && since_off < 4.0f)
        return std::sin(msc.time_flt * k) * (1.0f - since_off * 0.25f) * 10.0f;
    return 0.0f;
}
