// The world step: clocks and logbook times, the air data and magnetic
// variation at the user's aircraft, the weather, wind and radio receivers
// (in GENWRLD.cpp), the failure system and the aircraft's systems
// (hydraulics, fuel, engines, electrics, vacuum, cabin pressure, ice),
// structural limits and crashes, the frame-rate guard, the ships' landing
// aids and the data outputs. Everything acts on aircraft 0.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <ios>

#include "FLTUTIL.h"
#include "FUNCT.h"
#include "GENWRLD.h"
#include "INITGEN.h"
#include "KQ_DATAOUT.h"
#include "KQ_GEO.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_RANGE.h"
#include "KQ_NET.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "PROPEL.h"
#include "P_UTILS.h"
#include "ZQPluginGlue.h"
#include "plat_net.h"

namespace {

// Advances the simulation of aircraft 0 by one step of mnw.prd seconds each time
// update_world_cycle runs its numbered stages. The stages pass results to one another through the
// shared globals: flt[0] for the aircraft's state, pln[0] for its design, set for the cockpit
// controls, and atm, rel, msc and mnw for the rest. Later stages read what earlier ones wrote in
// the same step, so their order matters: air temperature comes before engines and icing, failures
// before the systems they disable, limits before the crash test. What must survive from one step
// to the next is kept in ws, and some stages run only on steps where a puff flag is set.
constexpr int k_failed = 6;

// Failure entries with a role here (e: engine index).
constexpr int k_fail_vacuum = 0;
constexpr int k_fail_flap_l = 20;
constexpr int k_fail_flap_r = 21;
constexpr int k_fail_anti_ice = 34;
constexpr int k_fail_hydraulics = 37;
constexpr int k_fail_engine = 43;      // + e: stops (oil overheat, hot start)
constexpr int k_fail_engine_g = 51;    // + e: stops (over-g)
constexpr int k_fail_oil_pump = 59;    // + e
constexpr int k_fail_fuel_pump = 67;   // + e
constexpr int k_fail_generator = 83;   // + e
constexpr int k_fail_engine_first = 43;
constexpr int k_fail_engine_last = 90;  // the per-engine groups 43..90
constexpr int k_fail_damage_first = 91; // 91..129: not triggered here

// Memory of the step between calls, for the whole run.
struct world_state {
    bool clocks_started = false;
    float prev_locl_time = 0.0f;
    // Airborne hours, not seconds, gathered until a touchdown at another airport books them as
    // cross-country time.
    float trip_time = 0.0f;
    bool ground_started = false;
    int32_t was_onground = 0;
    float last_touchdown_time = 0.0f;
    bool have_last_apt = false;
    int32_t last_loc_apt_wrl = 0;
    // Slow passes in a row; a single pass that is fast enough sets it back to 0.
    int32_t slowcounter = 0;
    int32_t warned = 0;
    float prev_send_time = 0.0f;
    int32_t first = 1;
    // Last moment at which the hydraulics had not failed; the loss of pressure is timed from here.
    float hyd_fail_time = 0.0f;
    // Index of the tank in use, or -1 for none. It is kept between steps because an unknown
    // selector value leaves the previous choice standing.
    int32_t tank_draw = 0;
    // The battery that receives the output of all generators. It is chosen again only on puff1
    // steps, so the charge does not hop between batteries at every step.
    int32_t lowest_en = 0;
    bool crash_started = false;
    float vy_crash = -15.0f;
};
world_state ws;

inline float hours(float s) { return s / 3600.0f; }

// The design's engine count is held to the size of the per-engine arrays, so loops up to this
// value can index them without a further check.
inline int engines() { return intlim(pln[0].num_engines, 0, FLT_ENGN_DIM); }

// A failure state as the step reads it: states outside 0..6 (a situation
// file, a peer) count as 0.
inline int fail_state(int f)
{
    const int32_t s = flt[0].fail_stat[f];
    return (s >= 0 && s <= k_failed) ? s : 0;
}
inline bool failed(int f) { return fail_state(f) == k_failed; }
// Nothing in these stages lowers a state of 6 again, so a failure lasts until other code resets
// the entry.
inline void fail(int f) { flt[0].fail_stat[f] = k_failed; }

inline bool ip_used(int slot) { return slot >= 0 && slot < NET_IP_DIM && net.use_ip[slot] != 0; }

// The highest airport index is itself valid, hence <=, while the table size is not, hence <.
inline bool airport_ok(int32_t a) { return a >= 0 && a <= apt_wrl_max && a < APT_WRL_DIM; }

// ------------------------------------------------------------ 1 to 3: logbook and clocks
void logbook_times()
{
    const float dt = hours(mnw.prd);
    // This call comes before log_num is read, so the times below go to the entry that is current
    // after it.
    if (msc.time_flt < 1.0f) logbook_entry();
    const int32_t n = msc.log_num;
    // Without a valid entry number no time is booked at all; the arrays would be indexed out of
    // range otherwise.
    if (n < 0 || n >= MSC_LOG_DIM) return;
    if (atm.vis_eff < 3.0f * con.nmtomtrs) msc.log_ins[n] += dt;
    const float hour = msc.time_loc / 3600.0f;
    // Night is fixed as before 05:00 or after 19:00 local time, whatever the season or latitude.
    if (hour < 5.0f || hour > 19.0f) msc.log_ngt[n] += dt;
    msc.log_tot[n] += dt;
}

void clocks()
{
    const float prd = mnw.prd;
    if (msc.timer_on) msc.timer_time = fltwrap(msc.timer_time + prd, 0.0f, 3600.0f);
    msc.time_zulu = fltwrap(msc.time_zulu + prd, 0.0f, 86400.0f);
    // Each 15 degrees of longitude shifts local time by one hour, rounded to whole hours. At
    // longitude -120 the shift is -8 h, so 36000 s zulu (10:00) becomes 7200 s (02:00).
    msc.time_loc = fltwrap(msc.time_zulu + 3600.0f * float(intround(flt[0].lon / 15.0f)), 0.0f, 86400.0f);
    // The first step takes the present time as the previous one, so starting near midnight does
    // not change the day.
    if (!ws.clocks_started) {
        ws.clocks_started = true;
        ws.prev_locl_time = msc.time_loc;
    }
    // The day changes only if the previous and the present local time lie within a second of
    // midnight on opposite sides, such as 86399.5 and then 0.2. A clock that jumps by hours
    // elsewhere leaves the date alone. The next line does the same for a clock running backwards.
    // The year has 360 days, 0 to 359.
    if (ws.prev_locl_time > 86399.0f && msc.time_loc < 1.0f) msc.day_of_year = intwrap(msc.day_of_year + 1, 0, 359);
    if (ws.prev_locl_time < 1.0f && msc.time_loc > 86399.0f) msc.day_of_year = intwrap(msc.day_of_year - 1, 0, 359);
    ws.prev_locl_time = msc.time_loc;
}

void trip_and_landings()
{
    const flit_struct& f = flt[0];
    // The first step copies the present ground state, so a flight that begins on the ground is not
    // logged as a landing.
    if (!ws.ground_started) {
        ws.ground_started = true;
        ws.was_onground = f.onground_any;
    }
    if (!f.onground_any) ws.trip_time += hours(mnw.prd);
    const int32_t n = msc.log_num;
    const bool entry_ok = n >= 0 && n < MSC_LOG_DIM;
    if (f.onground_any && !ws.was_onground) {
        const int32_t apt = msc.loc_apt_wrl;
        // A touchdown within 60 s of the last counted one is taken as a bounce or part of the same
        // landing: it adds no landing and leaves the arrival airport as it was.
        if (ws.last_touchdown_time < msc.time_run - 60.0f) {
            if (entry_ok) {
                msc.log_ldg[n] += 1;
                if (airport_ok(apt)) {
                    // The field is cleared first and one byte fewer than its length is copied, so
                    // the last byte stays zero and ends the text.
                    std::memset(msc.log_arr[n], 0, MSC_APT_ID_LEN);
                    std::memcpy(msc.log_arr[n], apt_id[apt], MSC_APT_ID_LEN - 1);
                }
            }
            ws.last_touchdown_time = msc.time_run;
        }
        // The first touchdown only remembers its airport. After that, landing at a different one
        // books the airborne time: from airport 12 to airport 40 in 0.8 h adds 0.8 and restarts
        // the count. A return to the same airport books nothing and lets the time run on.
        if (ws.have_last_apt && ws.last_loc_apt_wrl != apt) {
            if (entry_ok) msc.log_xct[n] += ws.trip_time;
            ws.trip_time = 0.0f;
        }
        ws.have_last_apt = true;
        ws.last_loc_apt_wrl = apt;
    }
    ws.was_onground = f.onground_any;
}

// ------------------------------------------------------------ 4, 5: air data
void air_data()
{
    flit_struct& f = flt[0];
    const int p = mnw.planet == 1 ? 1 : 0;
    f.temp_amb_C = find_temp_cel(f.y);
    // Speed of sound is the root of 1.4 R T with T in kelvin; with R at 287 and 15 degrees C that
    // gives about 340 m/s. The lower bound of 0 keeps the root defined for temperatures below
    // absolute zero.
    atm.spd_snd = std::sqrt(fltmax2(con.R * 1.4f * (f.temp_amb_C + 273.15f), 0.0f));
    const float std_rho = find_standard_rho(f.h);
    atm.rho = std_rho * find_current_rho_rat();
    // Pressure is scaled by the standard density ratio, not by the current density, so the
    // weather's density correction above does not enter it.
    atm.press_HG = per(std_rho, con.rhoSL) * atm.sea_press_HG;
    atm.sigma = per(atm.rho, con.rhoSL);
    const float r = f.y + con.planet_rad[p];
    // Gravity falls with the square of the distance from the planet's centre, which is why the
    // radius is added to the height first.
    atm.grav = per(con.planet_mu[p], r * r);
}

void magnetic_variation()
{
    flit_struct& f = flt[0];
    if (mnw.planet == 1) {
        mnw.mag_var = 0.0f;
    } else {
        // a place off the globe is read at its edge; the 5-degree cell is
        // held to the table before it is scaled
        const float lat = range_hold(range_lat, f.lat), lon = range_hold(range_lon, f.lon);
        // Subtracting 0.5 before rounding picks the lower edge of the 5-degree cell. Latitude 47
        // gives 8.9, rounds to 9 and so 45, which is table row 27; the cell reaches to 50. The
        // limits keep latitude 90 in the cell from 85 to 90, so row r + 1 always exists.
        const int lat0 = 5 * intround_lim(lat * 0.2f - 0.5f, -18, 17);
        const int lon0 = 5 * intround_lim(lon * 0.2f - 0.5f, -36, 35);
        const int r = intlim((lat0 + 90) / 5, 0, MAG_VAR_ROWS - 2);
        const int c = intlim((lon0 + 180) / 5, 0, MAG_VAR_COLS - 2);
        const float la0 = float(lat0), la1 = float(lat0 + 5);
        // The variation is interpolated along latitude on the cell's western and eastern edges,
        // then between these two results along longitude.
        const float a = interp(la0, raw_mag_var[r][c], la1, raw_mag_var[r + 1][c], lat, 1);
        const float b = interp(la0, raw_mag_var[r][c + 1], la1, raw_mag_var[r + 1][c + 1], lat, 1);
        mnw.mag_var = interp(float(lon0), a, float(lon0 + 5), b, lon, 1);
    }
    // Variation is added to the true heading, so westerly variation is positive here. A heading of
    // 350 with a variation of 15 gives 365, wrapped to 5.
    f.magpsi = fltwrap(f.psi + mnw.mag_var, 0.0f, 360.0f);
}

// ------------------------------------------------------------ 16, 17: failures
void failure_countdowns()
{
    // Only state 2 counts down, and its value is in minutes, hence the division by 60.
    // failure_triggers fires the entry once the value is below zero.
    for (int f = 0; f < FLT_FAIL_DIM; ++f)
        if (fail_state(f) == 2) flt[0].fail_tm_v[f] -= mnw.prd / 60.0f;
}

bool raises_ecam(int f)
{
    // Of the per-engine groups, 43 to 66 and 75 to 82 switch the display; the fuel pumps (67 to
    // 74) and generators (83 to 90) fail without doing so.
    return (f >= 9 && f <= 14) || f == 18 || f == 19 || (f >= 22 && f <= 26) || f == 34 || f == 37 || f == 38 ||
           f == 40 || f == 41 || (f >= 43 && f <= 66) || (f >= 75 && f <= 82);
}

void failure_triggers()
{
    const flit_struct& fl = flt[0];
    const int ne = engines();
    for (int f = 0; f < k_fail_damage_first; ++f) {
        // Each group has eight entries, one per engine, so the remainder is the engine index.
        // Entry 60 gives 17 % 8 = 1, the second engine, and is skipped on a single-engine
        // aircraft.
        if (f >= k_fail_engine_first && f <= k_fail_engine_last && (f - k_fail_engine_first) % 8 >= ne) continue;
        bool hit = false;
        switch (fail_state(f)) {
        case 0:
            // All three draws must come out at 1 or less. With evenly spread draws and real_MTBF
            // at 1000 that is about 1 chance in 3.6 million per pass.
            hit = fltrand(0.0f, 60.0f) <= 1.0f && fltrand(0.0f, 60.0f) <= 1.0f &&
                  fltrand(0.0f, rel.real_MTBF) <= 1.0f;
            break;
        // The value is a mean time in minutes if passes come once a second: 10 gives a range of
        // 600 and so about 1 chance in 600 per pass.
        case 1: hit = fltrand(0.0f, 60.0f * fl.fail_tm_v[f]) < 1.0f; break;
        case 2: hit = fl.fail_tm_v[f] < 0.0f; break;
        case 3: hit = fl.v_ind > fl.fail_tm_v[f]; break;
        case 4: hit = fl.h > fl.fail_tm_v[f]; break;
        case 5: hit = rel.fail_key_hit != 0; break;
        default: break;
        }
        if (hit) {
            fail(f);
            if (raises_ecam(f)) set.ECAM_mode = 4;
        }
    }
    // The key is cleared only after the loop, so one press fails every eligible entry in state 5.
    // It is also kept until the next puff1 step, where this routine runs.
    rel.fail_key_hit = 0;
}

// ------------------------------------------------------------ 18: systems
void hydraulics()
{
    const acft_struct& a = pln[0];
    const flit_struct& f = flt[0];
    const int ne = engines();
    // In these cases hyd_rat is not touched and keeps its last value.
    if (!a.ff_hydraulic || a.en_type[0] == EN_TYPE_ROCKET || ne == 0 || f.y >= 20000.0f) return;
    if (a.ac_type == 1) {
        rel.hyd_rat = fltlim(per(f.POINT_tacrad[0], a.RSC_redline_prp) * 1.5f, 0.0f, 1.0f);
    } else {
        float sum = 0.0f;
        // The factor 10 gives full pressure at a tenth of redline, averaged over the engines. With
        // two engines the share is 5, so one engine alone at 20 percent of redline already
        // supplies 1.0.
        const float share = 10.0f / float(ne);
        for (int e = 0; e < ne; ++e) {
            const int t = a.en_type[e];
            if (t >= EN_TYPE_RECIP_CARB && t <= EN_TYPE_TURBINE_DIRECT)
                sum += per(f.POINT_tacrad[e], a.RSC_redline_prp) * share;
            else if (t == EN_TYPE_JET || t == EN_TYPE_FAN_JET) sum += f.ENGN_N1_[e] * 0.01f * share;
            else if (t == EN_TYPE_ROCKET) sum += share;
        }
        rel.RAT_on = 0;
        // Below 0.9 the air-driven supply takes over and replaces the engines' sum instead of
        // adding to it, so pressure then depends on airspeed as a fraction of Vne.
        if (sum < 0.9f) {
            rel.RAT_on = 1;
            sum = per(f.v_ind, a.Vne);
        }
        rel.hyd_rat = fltlim(sum, 0.0f, 1.0f);
    }
    if (!failed(k_fail_hydraulics)) ws.hyd_fail_time = mnw.elapsed_time;
    // While the system works the failure time equals the present time and the factor is 1. After a
    // failure it falls in a straight line to 0 over 180 s, so half the pressure is left after 90
    // s.
    rel.hyd_rat *= interp(ws.hyd_fail_time, 1.0f, ws.hyd_fail_time + 180.0f, 0.0f, mnw.elapsed_time, 0);
}

void fuel_dump_and_transfer()
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    const float prd = mnw.prd;
    if (set.dumping_fuel) {
        // Each tank loses an even share of the total capacity every 300 s, so a tank that starts
        // with exactly that share is dumped in five minutes.
        const float loss = per(a.m_fuel_tot, float(a.num_tanks)) * prd / 300.0f;
        for (int t = 0; t < FLT_TANK_DIM; ++t) f.m_fuel[t] -= loss;
    }
    // This runs even when nothing is dumped. It also brings back into range a tank that the
    // engines drew below its limit, or a transfer overfilled, in the previous step.
    for (int t = 0; t < FLT_TANK_DIM; ++t) f.m_fuel[t] = range_hold(range_fuel(0, t), f.m_fuel[t]);

    const int tr = set.fuel_tank_transfer;
    if (tr < 1 || tr > 3 || !esys_working()) return;
    const int target = tr - 1;
    const int tanks = intlim(a.num_tanks, 0, FLT_TANK_DIM);
    if (tanks < tr || f.m_fuel[target] >= range_fuel(0, target).hi) return;
    int m = 0;
    for (int t = 0; t < tanks; ++t)
        if (t != target && f.m_fuel[t] > 0.0f) ++m;
    // With no other tank holding fuel there is nothing to move, and the division by m below would
    // be by zero.
    if (m == 0) return;
    // A thousandth of the total capacity moves per second, taken in equal parts from the tanks
    // counted above, so the total on board is unchanged. With 500 kg of capacity and a step of
    // 0.05 s, 0.025 kg moves, 0.0125 from each of two donors.
    const float amount = prd * a.m_fuel_tot * 0.001f;
    f.m_fuel[target] += amount;
    for (int t = 0; t < tanks; ++t)
        if (t != target && f.m_fuel[t] > 0.0f) f.m_fuel[t] -= amount / float(m);
}

// The tank the engines draw from by the selector: 0 none, 1..3 tank 0..2,
// 4 the fullest (tank 0 on a tie); other values keep the previous one.
void choose_tank()
{
    const flit_struct& f = flt[0];
    switch (set.fuel_tank_selector) {
    case 0: ws.tank_draw = -1; break;
    case 1:
    case 2:
    case 3: ws.tank_draw = set.fuel_tank_selector - 1; break;
    case 4: {
        int t = 0;
        if (f.m_fuel[1] > f.m_fuel[t]) t = 1;
        if (f.m_fuel[2] > f.m_fuel[t]) t = 2;
        ws.tank_draw = t;
        break;
    }
    default: break;
    }
}

// Works out one engine for one step. The running test comes first and uses the fuel flow, mixture
// power and oil ratio that the previous step left; these are then computed afresh further down for
// the next step. Apart from the failures, the stop conditions are not latched, so the engine can
// run again once they clear.
void engine(int e)
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    const float prd = mnw.prd;
    const int type = a.en_type[e];

    // starter
    if (set.starter_time[e] > 0.0f && set.magnetos[e] == 0) set.magnetos[e] = 3;
    set.starter_time[e] = fltlim(set.starter_time[e] - prd, 0.0f, 100.0f);

    // running
    if (type == EN_TYPE_TURBINE_DIRECT) {
        // This type depends only on its two failure entries and the magneto switch; it takes no
        // fuel from the tanks here.
        f.ENGN_running[e] = !failed(k_fail_engine + e) && !failed(k_fail_engine_g + e);
    } else {
        // The choice is made again for each engine, so with the selector at 4 a second engine may
        // draw from another tank once the first has lowered the fullest.
        choose_tank();
        const int t = ws.tank_draw;
        // The selector's 0 gives -1, which fails this test and stops the engine.
        if (t >= 0 && t < FLT_TANK_DIM) {
            f.m_fuel[t] -= f.ENGN_FF_[e] * prd;
            f.ENGN_running[e] = f.m_fuel[t] > 0.01f && f.ENGN_mixt_pow_rat[e] > 0.01f && f.ENGN_crbice[e] < 0.5f &&
                                rel.oil_rat[e] > 0.25f;
        } else {
            f.ENGN_running[e] = 0;
        }
        if (failed(k_fail_engine + e) || failed(k_fail_engine_g + e)) f.ENGN_running[e] = 0;
        // A failed engine pump stops the engine only while the pump switch is off; switching it on
        // keeps the fuel coming.
        if (failed(k_fail_fuel_pump + e) && !set.fuel_pump_on[e]) f.ENGN_running[e] = 0;
        // These engines must be turning at 1 rad/s or more to run, so a stopped one has to be
        // cranked or windmilled first.
        if (type >= EN_TYPE_RECIP_CARB && type <= EN_TYPE_TURBINE && f.ENGN_tacrad[e] < 1.0f) f.ENGN_running[e] = 0;
    }
    if (set.magnetos[e] == 0) f.ENGN_running[e] = 0;
    const float running = f.ENGN_running[e] ? 1.0f : 0.0f;

    // reverse
    if (type >= EN_TYPE_RECIP_CARB && type <= EN_TYPE_TURBINE_DIRECT && f.ENGN_prop[e] < 0.75f * a.RSC_redline_prp &&
        f.ENGN_rev_rat[e] > 0.0f) {
        // A propeller below 75 percent of redline is taken out of reverse. The throttle is closed
        // with it, or the setting used for reversing would go on as forward power.
        f.ENGN_rev_rat[e] = 0.0f;
        f.ENGN_thro[e] = 0.0f;
    }

    // mixture
    const float thro = fltmax2(f.ENGN_thro[e], 0.0f);
    const bool rich = f.ENGN_mixt[e] > 0.25f;
    float egt = rich ? std::sqrt(thro) : 0.0f;
    f.ENGN_mixt_pow_rat[e] = rich ? 1.0f : 0.0f;
    float k = rich ? 1.0f : 0.0f;
    float x = 0.0f;
    if (type == EN_TYPE_TURBINE && !a.has_idlespeed) set.idle_speed[e] = f.ENGN_mixt[e] > 0.75f ? 1 : 0;
    if (type == EN_TYPE_RECIP_CARB || type == EN_TYPE_RECIP_INJECTED) {
        // The mixture points move with the air density ratio at the engine. At s = 1 best power is
        // at 0.7, peak temperature at 0.65 and cut-off at 0.5.
        const float s = f.ENGN_sigma[e];
        const float best = s - 0.3f, peak = s - 0.35f, lean = s - 0.5f;
        if (a.drive_by_wire) f.ENGN_mixt[e] = best;
        const float m = f.ENGN_mixt[e];
        // Leaning costs power four times as fast as enriching. With best at 0.7, a mixture of 1.0
        // loses 0.3 * 0.1 = 0.03, and one of 0.6 loses 0.1 * 0.4 = 0.04.
        const float dpow = fastfabs(m - best) * (m > best ? 0.1f : 0.4f);
        const float degt = -fastfabs(m - peak) * (m > peak ? 1.5f : 3.0f);
        const float t = std::sqrt(fltmax2(per(thro, a.throtmax_FWD), 0.0f));
        const float expected = interp(0.0f, a.RSC_idlespeed_eng, 1.0f, a.RSC_redline_eng, t, 0);
        // Turning faster than the throttle setting explains, as in a dive, adds the excess as a
        // fraction of redline to the exhaust temperature.
        const float over = per(f.ENGN_tacrad[e] - expected, a.RSC_redline_eng);
        egt = fltlim(m > lean ? t * (degt + 1.0f) : 0.0f, 0.0f, 2.0f) + over;
        f.ENGN_mixt_pow_rat[e] = fltlim(m > lean ? 1.0f - dpow : 0.0f, 0.0f, 1.0f);
        // Fuel flow is multiplied by at least 1. The rich mixture of 1.0 above gives 5 * 0.03 + 1
        // = 1.15, the lean one of 0.6 gives 1.04.
        k = fltlim(m > best ? 5.0f * dpow + 1.0f : dpow + 1.0f, 1.0f, 2.0f);
        // A mixture leaner than peak heats the oil: 0.05 below peak adds 0.2 to its target
        // temperature.
        if (m < peak) x = 4.0f * (peak - m);
    }

    // inter-turbine temperature target
    const float load = (type == EN_TYPE_JET || type == EN_TYPE_FAN_JET) ? per(f.ENGN_thro[e], a.throtmax_FWD)
                                                                        : per(f.ENGN_TRQ[e], a.trq_max_prp);
    float itt = f.temp_amb_C * 0.001f;
    // Burning fuel at low N1 overheats the engine. At 15 degrees C, N1 of 10 gives 1.2 + 0.015 =
    // 1.215, above the hot-start limit of 1, while N1 of 60 gives 0.215.
    if (set.fuel_tank_selector != 0 && f.ENGN_mixt_pow_rat[e] > 0.01f && f.ENGN_N1_[e] > 4.0f)
        itt = fltlim(12.0f / f.ENGN_N1_[e] + itt, 0.0f, 2.0f);
    // Load is added only below 1 and the sum is capped at 1, so high power by itself cannot trip
    // the hot-start test, which needs more than 1.
    if (itt < 1.0f) itt = fltlim(0.5f * load + itt, 0.0f, 1.0f);

    // temperatures
    f.ENGN_EGT[e] = closer_assymp(f.ENGN_EGT[e], egt * 0.85f * running, prd);
    // Oil follows the exhaust temperature with a hundredth of its rate, so it takes a long spell
    // of heat to reach the 0.95 that stops some engine types.
    f.ENGN_oil_temp[e] = closer_assymp(f.ENGN_oil_temp[e], (f.ENGN_EGT[e] + x) * running, 0.01f * prd);
    f.ENGN_ITT[e] = closer_assymp(f.ENGN_ITT[e], itt, 10.0f * prd);
    f.ENGN_oil_quan[e] = 1.0f;

    // afterburner
    f.ENGN_aburning[e] = (type == EN_TYPE_JET || type == EN_TYPE_FAN_JET) && a.burnerinc > 1.0f && f.ENGN_running[e] &&
                         f.ENGN_thro[e] > 0.99f && f.ENGN_N1_[e] > 99.0f && f.ENGN_rev_rat[e] < 0.01f &&
                         !(a.vertcant[0] > 0.01f && a.lift_fan_rat > 0.01f);

    // fuel flow
    if (f.ENGN_running[e] && type >= EN_TYPE_RECIP_CARB && type <= EN_TYPE_TURBINE)
        f.ENGN_FF_[e] = closer_assymp(f.ENGN_FF_[e], fuelburn_kgpersec(f.ENGN_power[e], e) * k, prd);
    else if (f.ENGN_running[e] && type >= EN_TYPE_JET && type <= EN_TYPE_ROCKET)
        f.ENGN_FF_[e] = closer_assymp(f.ENGN_FF_[e], fuelburn_kgpersec(f.POINT_thrust[e], e) * k, prd);
    else if (f.ENGN_running[e] && type == EN_TYPE_TIP_ROCKET)
        f.ENGN_FF_[e] =
            closer_assymp(f.ENGN_FF_[e], fuelburn_kgpersec(get_rocket_thrust(e), e) * k * a.num_blades[e], prd);
    else
        f.ENGN_FF_[e] = 0.0f;

    // oil
    if ((type == EN_TYPE_RECIP_CARB || type == EN_TYPE_TURBINE) && f.ENGN_oil_temp[e] > 0.95f) fail(k_fail_engine + e);
    if (failed(k_fail_oil_pump + e)) {
        // Oil drains from full to empty in 300 s. The running test needs more than 0.25, so the
        // engine stops about 225 s after the pump fails.
        rel.oil_rat[e] = fltlim(rel.oil_rat[e] - prd / 300.0f, 0.0f, 1.0f);
        f.ENGN_oil_press[e] = closer_assymp(f.ENGN_oil_press[e], 0.0f, 0.5f * prd);
    } else {
        rel.oil_rat[e] = 1.0f;
        f.ENGN_oil_press[e] =
            closer_assymp(f.ENGN_oil_press[e], fltlim(signsqrt(0.01f * f.ENGN_N1_[e]), 0.0f, 0.7f), 0.5f * prd);
    }

    // hot start
    if (mnw.corbelle && (type == EN_TYPE_TURBINE || type == EN_TYPE_JET || type == EN_TYPE_FAN_JET) &&
        !f.ENGN_aburning[e] && itt > 1.0f)
        fail(k_fail_engine + e);
}

// The loads count against every engine's battery, while all generators together charge just one.
// Engines must have been stepped first, because a generator gives current only if its engine runs
// in this step.
void batteries_and_generators(int ne)
{
    flit_struct& f = flt[0];
    for (int e = 0; e < ne; ++e) {
        float& amp = f.ENGN_bat_amp[e];
        amp = 0.0f;
        // An empty battery carries no load, but it still takes part in the search for the lowest
        // and can be charged again.
        if (f.ENGN_bat_volt[e] <= 0.0f) continue;
        if (set.battery_on) amp -= 0.01f;
        if (set.battery_on && set.avionics_on) amp -= 0.04f;
        if (f.nav_lite) amp -= 0.05f;
        if (f.bea_lite) amp -= 0.05f;
        if (f.str_lite) amp -= 0.05f;
        if (f.lan_lite) amp -= 0.1f;
        if (set.pitot_heat_on) amp -= 0.1f;
        if (set.anti_ice_on) amp -= 0.1f;
        if (set.starter_time[e] > 0.01f) amp -= 0.75f;
    }
    float lowest = 1.0f;
    int low_e = 0;
    for (int e = 0; e < ne; ++e)
        if (f.ENGN_bat_volt[e] < lowest) {
            lowest = f.ENGN_bat_volt[e];
            low_e = e;
        }
    if (mnw.puff1) ws.lowest_en = low_e;
    float gen_sum = 0.0f;
    for (int e = 0; e < ne; ++e) {
        const bool gives = set.generator_on[e] && f.ENGN_running[e] && !failed(k_fail_generator + e);
        // Output grows with the shortfall of the weakest battery: at 0.95 each generator gives
        // 0.5, and from 0.925 down it stays at 0.75.
        f.ENGN_gen_amp[e] = gives ? fltlim(10.0f * (1.0f - lowest), 0.0f, 0.75f) : 0.0f;
        gen_sum += f.ENGN_gen_amp[e];
    }
    f.ENGN_bat_amp[intlim(ws.lowest_en, 0, FLT_ENGN_DIM - 1)] += gen_sum;
    // A current of 1 empties or fills a battery in 180 s. Master and avionics together draw 0.05,
    // which drains a full one in an hour; the starter's 0.75 alone takes four minutes.
    for (int e = 0; e < ne; ++e)
        f.ENGN_bat_volt[e] = fltlim(f.ENGN_bat_volt[e] + f.ENGN_bat_amp[e] * mnw.prd / 180.0f, 0.0f, 1.0f);
}

bool piston_or_turboprop(int type) { return type >= EN_TYPE_RECIP_CARB && type <= EN_TYPE_TURBINE; }

void vacuum(int ne)
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    // Full suction stays for aircraft without engines and for those whose first engine is neither
    // piston nor turboprop. Only the failure test at the end can still take it away.
    f.vacuum = 1.0f;
    if (ne > 0 && piston_or_turboprop(a.en_type[0])) {
        f.vacuum = 0.0f;
        const float sqrt_sigma = std::sqrt(fltmax2(atm.sigma, 0.0f));
        for (int e = 0; e < ne; ++e)
            if (piston_or_turboprop(a.en_type[e]))
                f.vacuum = fltmax2(f.vacuum, std::sqrt(fltmax2(per(f.ENGN_tacrad[e], a.RSC_redline_eng), 0.0f))) *
                           sqrt_sigma;
    }
    if (failed(k_fail_vacuum)) f.vacuum = 0.0f;
}

void cabin_pressure()
{
    const flit_struct& f = flt[0];
    // Height is corrected to pressure altitude at 1000 ft per inch of mercury, so a sea-level
    // pressure of 29.42 puts the cabin's surroundings 500 ft higher.
    const float p = f.h + (29.92f - atm.sea_press_HG) * 1000.0f * con.fttomtrs;
    if (pln[0].max_press_diff > 0.01f) {
        float target = set.cabin_altitude_set_m_msl;
        // During the pressure test the cabin aims 100 ft below the aircraft, so it pressurises
        // even on the ground.
        if (mnw.elapsed_time < set.pressure_test_timeout) target = f.h - 100.0f * con.fttomtrs;
        target = fltmin2(target, p);
        const float cabin = set.cabin_altitude_actual_m_msl;
        float rate;
        // With bleed air the cabin moves towards its target no faster than the set rate. Without
        // it, it leaks towards the outside pressure altitude by 5 percent of the difference per
        // second.
        if (set.bleed_air_on)
            rate = fltlim(0.1f * (target - cabin), -set.cabin_vvi_set_m_msec, set.cabin_vvi_set_m_msec);
        else
            rate = 0.05f * (p - cabin);
        // Above the allowed altitude the cabin is made to climb with the aircraft, whichever rate
        // was chosen before. With 2000 m set, a limit of 12000 and the aircraft at 13000, it heads
        // for 3000.
        if (p > set.max_allowable_altitude)
            rate = 0.1f * (set.cabin_altitude_set_m_msl + p - set.max_allowable_altitude - cabin);
        set.cabin_vvi_actual_m_msec = rate;
        set.cabin_altitude_actual_m_msl = cabin + rate * mnw.prd;
    } else {
        set.cabin_vvi_actual_m_msec = f.vh_ind;
        set.cabin_altitude_actual_m_msl = p;
    }
}

void aircraft_systems()
{
    hydraulics();
    fuel_dump_and_transfer();
    const int ne = engines();
    if (ne == 0) {
        // The battery routine is skipped without engines, so slot 0 is held full by hand.
        flt[0].ENGN_bat_volt[0] = 1.0f;
    } else {
        for (int e = 0; e < ne; ++e) engine(e);
        batteries_and_generators(ne);
    }
    vacuum(ne);
    cabin_pressure();
}

// ------------------------------------------------------------ 19: icing
bool in_icing_cloud(int i)
{
    const float y = flt[0].y;
    return atm.cld_type[i] == 4 && y >= atm.base_h_MSL[i] && y <= atm.tops_h_MSL[i];
}

void icing()
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    const float t = f.temp_amb_C;
    if (t >= -20.0f && t <= 0.0f)
        for (int i = 0; i < ATM_CLD_DIM; ++i)
            if (in_icing_cloud(i)) f.frm_ice += 0.005f;
    // In one icing layer a pass nets 0.005 - 0.001 = 0.004. Anti-ice takes off another 0.01, which
    // makes that -0.006, and even two layers at once lose 0.001 per pass.
    f.frm_ice -= t > 0.0f ? 0.0004f * t : 0.001f;
    if (set.anti_ice_on && !failed(k_fail_anti_ice)) f.frm_ice -= 0.01f;
    f.frm_ice = fltmax2(f.frm_ice, 0.0f);

    // Outside -5 to 25 degrees C, or with the aircraft fully on the ground, carburettor ice
    // neither grows nor melts; it keeps its value.
    if (t < -5.0f || t > 25.0f || f.onground_all) return;
    const int ne = engines();
    for (int e = 0; e < ne; ++e) {
        if (a.en_type[e] != EN_TYPE_RECIP_CARB) continue;
        float& ice = f.ENGN_crbice[e];
        if (f.ENGN_heat[e] < 0.5f) {
            // Ice gathers between idle and the bottom of the green arc. From clean it takes about
            // 100 passes to reach the 0.5 at which engine() stops the engine, while heat clears
            // 0.2 per pass.
            if (f.ENGN_running[e] && fltrange(f.ENGN_tacrad[e], a.RSC_idlespeed_eng, a.RSC_mingreen_eng))
                ice += 0.005f;
            else if (f.ENGN_running[e] && f.ENGN_tacrad[e] > a.RSC_mingreen_eng)
                ice -= 0.01f;
        } else if (f.ENGN_heat[e] > 0.5f) {
            ice -= 0.2f;
        }
        ice = fltlim(ice, 0.0f, 1.0f);
    }
}

// ------------------------------------------------------------ 20: structural limits
void structural_limits()
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    // the negative limit is a size: files that store it signed give the same limit
    const float g_neg = -fastfabs(a.Gneg);
    // Over-g and overspeed exclude each other: whichever comes first stays set and blocks the
    // other, so only one of the two is reported after a crash.
    if (set.shed_overg && !f.over_vne && !f.over_g && (f.g_nrml > a.Gpos || f.g_nrml < g_neg)) f.over_g = 1;
    if (a.ac_type == 0 && set.shed_overspeed && !f.over_vne && !f.over_g && f.v_ind > 1.1f * a.Vne) f.over_vne = 1;
    if (a.gear_retract && !f.over_vle && set.rip_gear_doors && f.v_ind > 1.1f * a.Vle && set.gear_handle)
        f.over_vle = 1;
    if (a.ac_type == 0 && !f.over_vfe && set.rip_flaps && f.v_ind > 1.1f * a.Vfe && f.flaprqst > 0.01f) {
        f.over_vfe = 1;
        // A draw of 1 takes the left flap, 2 the right and 3 both.
        const int r = intrand(1, 3);
        if (r == 1 || r == 3) fail(k_fail_flap_l);
        if (r == 2 || r == 3) fail(k_fail_flap_r);
    }
    if (a.ac_type == 1 && f.over_g) fail(k_fail_engine_g);
    if (a.ac_type == 2 && f.over_g) fail(k_fail_engine_g + 1);
    // These entries lie in the damage range that failure_triggers leaves out, so this is where
    // they are set, again on each step while the flag stays up.
    if (a.ac_type == 0 && (f.over_vne || f.over_g))
        for (int d : {92, 94, 96, 98}) fail(d);
}

// ------------------------------------------------------------ 21: frame-rate guard
void frame_rate_guard()
{
    if (mnw.puff1 && mnw.menu_up == -1 && !in_icing_cloud(0) && !in_icing_cloud(1)) {
        const float limit = 0.85f * mnw.prd_max;
        const bool follower = ip_used(6) || ip_used(7) || ip_used(8);
        if (mnw.prd > limit) {
            ws.slowcounter += 1;
            if (atm.vis_frm_rat > 0.1f && !follower) atm.vis_frm_rat *= 0.96f;
        } else {
            ws.slowcounter = 0;
        }
        // Visibility is cut above 0.85 of prd_max and raised again only below 0.7225. The gap
        // between them, and a recovery of 2 percent against cuts of 4, keep it from swinging back
        // and forth.
        if (mnw.prd < 0.85f * limit) {
            ws.slowcounter = 0;
            if (atm.vis_frm_rat < 0.99f && !follower) atm.vis_frm_rat *= 1.02f;
        }
    }
    // Eleven slow passes in a row are needed, and the warning comes at most once per run.
    if (ws.slowcounter > 10 && !ws.warned && set.warn_framerate) {
        ws.warned = 1;
        MACIBM_alert(0,
                     "Warning: The simulator is running too slow for smooth animation and accurate flight dynamics. "
                     "You should lower the graphics load in the 'Set Rendering Options' window.",
                     "The simulator will maintain smooth animation by reducing the visibility, allowing a higher frame "
                     "rate for smoother animation.",
                     "Remember, it is possible to set the visibility too high for almost ANY CPU... this insures that "
                     "you can ask for all the visibility that YOUR CPU can handle!",
                     "To avoid this warning again, reduce the visibility, or go to the 'Warnings' item in the "
                     "'Settings' menu.",
                     15);
    }
}

// ------------------------------------------------------------ 22: crashes
constexpr const char* k_busted_tail =
    "(To avoid this occurrence again, you can fly more carefully or select the 'Warnings' item in the 'Settings' "
    "menu).";

// Reads the ice, failures and limit flags of the flight that just ended, so it has to be called
// before init_flt_0 sets up the next one.
void explain_crash()
{
    const flit_struct& f = flt[0];
    if (f.frm_ice > 0.0f)
        MACIBM_alert(0, "The aircraft was carrying ice at time of impact.",
                     "You have to keep out of the clouds between 0 and 32 deg F.",
                     "There is a thermometer in the upper-right hand corner of the screen.", "", 15);
    bool carb_ice = false;
    for (int e = 0; e < FLT_ENGN_DIM; ++e)
        if (f.ENGN_crbice[e] > 0.01f) carb_ice = true;
    if (carb_ice)
        MACIBM_alert(0, "The aircraft was carrying carb ice at time of impact.",
                     "You have to use carb heat when at low power in these weather conditions.",
                     "Use carb heat on carbureted engines when operating with engine RPM below the green arc.", "", 15);
    if (failed(k_fail_vacuum))
        MACIBM_alert(0, "Your vacuum system had failed before impact.", "You have to keep a cross-check going.",
                     "The rest of the airplane was in one piece until you buried it.",
                     "Avimber features realistic gyro spin-down effects, including gyro sluggishness and tumble.", 15);
    if (f.over_g) MACIBM_alert(0, "You busted the airframe G-limit.", k_busted_tail, "", "", 15);
    if (f.over_vne) MACIBM_alert(0, "You busted the redline speed.", k_busted_tail, "", "", 15);
    if (f.over_vfe) MACIBM_alert(0, "You extended the flaps above Vfe.", k_busted_tail, "", "", 15);
}

}  // namespace

void send_corb()
{
    const int32_t v[3] = {-990, 0, -999};
    char payload[12];
    for (int k = 0; k < 3; ++k) {
        // The bytes are laid out lowest first by hand, so the packet is the same on any machine.
        // As an unsigned value -990 is FFFFFC22 in hex and is sent as 22 FC FF FF.
        const uint32_t u = uint32_t(v[k]);
        for (int b = 0; b < 4; ++b) payload[4 * k + b] = char((u >> (8 * b)) & 0xFFu);
    }
    net_send("CORB", 0, payload, 12, 11);
}

namespace {

// The design's own masses back for the flight a crash restarts, and the
// payload it keeps held to what the weight screen offers with them: a mass
// set from outside (a peer's record, a plugin) that the flight crashed with,
// or a payload taken while it held, would crash the restarted flight again,
// and again. Said in the log when it changes them.
void crash_masses_back()
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    const float empty = a.m_empty, max = a.m_max, payload = f.m_fixed;
    // The old masses are copied above because this call overwrites them. If it reports no change,
    // the payload and the log are left alone.
    if (!design_masses_back(0)) return;
    // The payload range is asked for only now, when the design masses it depends on are back in
    // place.
    f.m_fixed = range_hold(range_payload(0), f.m_fixed);
    const std::ios::fmtflags flags = xer.flags();
    const std::streamsize precision = xer.precision();
    xer << std::defaultfloat << std::setprecision(6);
    xer << "After the crash the flight starts again with the design's empty and maximum masses ("
        << a.m_empty * con.kgstolbs << " and " << a.m_max * con.kgstolbs << " lb) in place of "
        << empty * con.kgstolbs << " and " << max * con.kgstolbs << " lb";
    if (f.m_fixed != payload)
        xer << ", and a payload of " << f.m_fixed * con.kgstolbs << " lb in place of " << payload * con.kgstolbs
            << " lb";
    xer << ".\n";
    xer.flags(flags);
    xer.precision(precision);
    xer.flush();
}

void crash()
{
    if (!ws.crash_started) {
        ws.crash_started = true;
        ws.vy_crash = mnw.corbelle ? -7.5f : -15.0f;
    }
    flit_struct& f = flt[0];
    if (loc_from_net(0) || !f.onground_any) return;
    const bool solid = !poly_is_wet(f.i, f.j) || env.on_carr || env.on_frig || env.on_obj;
    // Two things count as a crash: meeting the surface faster than the limit, or the centre of
    // gravity dropping below its ground height over something solid. Over open water only the
    // speed counts.
    if (!(f.vy < ws.vy_crash || (f.y < env.local_y_cg && solid))) return;

    // With resets off the aircraft is just stopped, on every step for which the crash test holds.
    // sink_time is set one second ahead and renewed only after it has passed.
    if (!set.crash_reset) {
        if (mnw.elapsed_time > msc.sink_time) msc.sink_time = mnw.elapsed_time + 1.0f;
        f.vx = f.vy = f.vz = 0.0f;
        return;
    }
    ZQPEventHook(2, mnw.elapsed_time, 0.0f, 0, 0);
    play_engine_wind_rain(0);
    play_buffer(23, 0, 1.0f, 1.0f);
    // a pause on the machine's clock: a fixed frame step would never pass it
    const double until = plat_net_clock() + 4.0;
    // A sleep may end early, so the clock is read again and the remainder slept until the full 4 s
    // are over.
    for (double now = plat_net_clock(); now < until; now = plat_net_clock()) plat_net_sleep(until - now);
    explain_crash();
    if (mnw.corbelle && ip_used(11)) send_corb();
    // The masses go back before the flight is set up again, so that the restart is made with them.
    crash_masses_back();
    init_flt_0(208, 201);
    play_engine_wind_rain(1);
}

// ------------------------------------------------------------ 23: the ships' landing aids
void set_ship_navaid(int n, const float* xyz, int type, int frq, float hdng, const char* name)
{
    // The ships move, so their position is turned into latitude and longitude again on every call.
    latlonel_with_xyz(&nav_lat[n], &nav_lon[n], &nav_h[n], xyz[0], xyz[1], xyz[2]);
    nav_type[n] = type;
    nav_frq[n] = frq;
    nav_hdng[n] = hdng;
    nav_inreg[n] = 1;
    std::memset(nav_id[n], 0, NAV_WRL_ID_LEN);
    std::memcpy(nav_id[n], "----", 4);
    std::memset(nav_name[n], 0, NAV_NAME_LEN);
    // The name is copied without its end mark; the cleared field supplies it, so a name must be
    // shorter than NAV_NAME_LEN.
    std::memcpy(nav_name[n], name, std::strlen(name));
}

void ship_landing_aids()
{
    for (int k = 0; k < 3; ++k) atc.carr_dxyz[k] = con.view_xyz[k];
    atc.carr_dxyz[0] -= env.boat_x[0];
    atc.carr_dxyz[1] -= env.boat_y[0] + 17.0f;
    atc.carr_dxyz[2] -= env.boat_z[0];

    const float* L = carr_lxyz[30];
    const float c_psi = env.boat_psi[0] * con.degtorad;
    // Turns a point fixed to the ship by its heading into world axes. At heading 0 the offsets are
    // L[0] and L[2] unchanged; at 90 they become -L[2] in x and L[0] in z.
    const float P[3] = {env.boat_x[0] + std::cos(c_psi) * L[0] - std::sin(c_psi) * L[2], env.boat_y[0] + L[1],
                        env.boat_z[0] + std::cos(c_psi) * L[2] + std::sin(c_psi) * L[0]};
    const float f_psi = env.boat_psi[1] * con.degtorad;
    const float F[3] = {env.boat_x[1] - 55.0f * std::sin(f_psi), env.boat_y[1] + 7.0f,
                        env.boat_z[1] + 55.0f * std::cos(f_psi)};
    // The approach course lies 8 degrees to the left of the ship's heading; the wrap turns a
    // heading of 3 into 355.
    const float loc_hdng = fltwrap(env.boat_psi[0] - 8.0f, 0.0f, 360.0f);
    set_ship_navaid(0, P, 4, 10800, loc_hdng, "USS Enterprise");
    set_ship_navaid(1, P, 6, 10800, loc_hdng + 400000.0f, "USS Enterprise");
    set_ship_navaid(2, F, 4, 10810, env.boat_psi[1], "USS Corvane");
    set_ship_navaid(3, F, 6, 10810, env.boat_psi[1] + 400000.0f, "USS Corvane");
}

// ------------------------------------------------------------ 24 to 26: outputs
void outputs()
{
    // The limits put the period between 0.02 and 1 s and keep a rate of zero out of the division.
    const float period = 1.0f / fltlim(set.dat_net_rate, 1.0f, 50.0f);
    // Half a step is taken off so that sending falls on the nearest step. With a period of 0.1 s
    // and steps of 0.03 s the threshold is 0.085, so it goes out at 0.09 instead of 0.12.
    if (mnw.elapsed_time > ws.prev_send_time + period - 0.5f * mnw.prd) {
        ws.prev_send_time = mnw.elapsed_time;
        if (ip_used(11)) motion_platform();
        // only items 0..102 take a place; a packet holds at most 77 records
        // (the frame limit), so a larger selection goes out in several
        int32_t n = 0;
        for (int32_t i = 0; i < DAT_ITEM_DIM; ++i)
            if (set.dat_to_net[i]) in_out_dat(1, i, n++);
        if (n > 0) {
            if (ws.first) {
                ws.first = 0;
                net_re_init_IPs();
            }
            // Records were packed without gaps, so each packet is a plain slice of the buffer at
            // 36 bytes per record. With 77 to a packet, 100 records go out as 77 and 23.
            for (int32_t first = 0; first < n; first += DAT_PACKET_RECORDS) {
                const int32_t count = std::min(DAT_PACKET_RECORDS, n - first);
                net_send("DATA", 0, reinterpret_cast<const char*>(net_data_snd + first), 36 * count, 12);
            }
        }
    }
    if (mnw.puff10 && set.dat_file_on) {
        for (int32_t i = 0; i < SET_DAT_DIM; ++i)
            if (set.dat_to_file[i]) in_out_dat(2, i, 0);
        dat << '\n';
    }
    if (mnw.puff20) {
        int32_t n = 0;
        for (int32_t i = 0; i < SET_DAT_DIM; ++i)
            if (set.dat_to_graph[i]) in_out_dat(3, i, n++);
    }
}

}  // namespace

// One call is one step, and the caller must have set mnw.prd and the puff flags before it. Moving
// a stage changes which values the others see: failures triggered in 17 already act on the systems
// in 18, and the limits broken in 20 are there for the crash messages in 22.
void update_world_cycle()
{
    logbook_times();      // 1
    clocks();             // 2
    trip_and_landings();  // 3
    air_data();           // 4
    magnetic_variation(); // 5
    wx_real_weather();                    // 6
    wx_drift();                           // 7
    if (mnw.puff1) wx_wind_target();      // 8
    wx_wind_at_acft();                    // 9
    wx_storm_near();                      // 10
    if (mnw.puff1) wx_lightning();        // 11
    wx_flash();                           // 12
    if (mnw.puff1) rad_tune();            // 13
    rad_deviations();                     // 14
    rad_bearings_dme();                   // 15
    failure_countdowns();                 // 16
    if (mnw.puff1) failure_triggers();    // 17
    aircraft_systems();                   // 18
    if (mnw.puff1) icing();               // 19
    structural_limits();                  // 20
    frame_rate_guard();                   // 21
    crash();                              // 22
    ship_landing_aids();                  // 23
    outputs();                            // 24 to 26
}
