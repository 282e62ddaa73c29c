// The application step: once per frame after drawing. The clock and the
// weather inputs within their bounds, the shared state for the other
// stations, the replay ring, the weather-radar texture, then either the
// simulation (world step, aircraft cycles with their snapshots, ships) or
// the open screen.
#include <cmath>
#include <cstring>
#include <ctime>

#include "GENWRLD.h"
#include "KQ_GEO.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_TERRAIN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_JOY.h"
#include "Kq_MNW.h"
#include "SIM_MAIN_step.h"
#include "ZQPluginGlue.h"

namespace {

constexpr float k_ft = 0.3048f;
constexpr float k_top_alt = 99999.0f * k_ft;  // the highest cloud top, m
constexpr int k_ring_last = PAT_SNAP_DIM - 1;

// What the step keeps between frames.
struct app_state {
    int32_t o_win = 0;                       // screen at the previous state build
    int32_t must_send_state[NET_IP_DIM] = {};
    int32_t ip_index = 1;                    // the state sender's slot in turn
    int32_t cntr_record = 0;                 // ring record written last
    int32_t radar_built = 0;                 // the radar texture was built once
    int32_t ship_i[ENV_BOAT_DIM] = {}, ship_j[ENV_BOAT_DIM] = {};  // region cell under each ship
};
app_state as;

int planet_index() { return mnw.planet == 1 ? 1 : 0; }

// The slots that share the state: the partner, the visual stations, the
// instructor's console and the pilot's machine under an instructor.
bool state_slot(int s) { return (s >= 0 && s <= 5) || s == 9 || s == 10; }

// ------------------------------------------------------------ 1. system clock
void system_clock()
{
    if (!msc.use_sys_clock) return;
    const std::time_t now = std::time(nullptr);
    const std::tm* t = std::localtime(&now);
    if (!t) return;
    const float shown = msc.time_loc;
    app_clock_from_calendar(t->tm_mon, t->tm_mday, t->tm_hour, t->tm_min, t->tm_sec);
    // the clocks shown and the sun follow it, a second at a time
    if (msc.time_loc != shown) MACIBM_picture_moves();
}

// ------------------------------------------------------------ 2. weather bounds
void weather_bounds()
{
    // the current airport's elevation, when the airport is in the table
    const float elev = intrange(msc.loc_apt_wrl, 0, intmin2(apt_wrl_max, APT_WRL_DIM - 1)) ? apt_h[msc.loc_apt_wrl]
                                                                                          : 0.0f;
    atm.base_h_MSL[0] = fltlim(atm.base_h_MSL[0], elev + 15.2f, k_top_alt - 914.4f);
    atm.tops_h_MSL[0] = fltlim(atm.tops_h_MSL[0], atm.base_h_MSL[0] + 304.8f, k_top_alt - 609.6f);
    atm.base_h_MSL[1] = fltlim(atm.base_h_MSL[1], atm.tops_h_MSL[0] + 304.8f, k_top_alt - 304.8f);
    atm.tops_h_MSL[1] = fltlim(atm.tops_h_MSL[1], atm.base_h_MSL[1] + 304.8f, k_top_alt);

    for (int c = 0; c < ATM_CLD_DIM; ++c)
        if (atm.cld_type[c] == 2 || atm.cld_type[c] == 3) atm.tops_h_MSL[c] = atm.base_h_MSL[c] + 304.8f;
    for (int c = 0; c < ATM_CLD_DIM; ++c)
        if (atm.cld_type[c] == 1) atm.tops_h_MSL[c] = atm.base_h_MSL[c];

    if (atm.rain > 0.0f && atm.cld_type[0] != 4 && atm.cld_type[1] != 4) atm.cld_type[0] = 4;

    atm.vis_rep = fltlim(atm.vis_rep, 185.2f, vis_max_ter_nm[planet_index()] * 1852.0f);
    atm.tstm = fltlim(atm.tstm, 0.0f, 1.0f);
    atm.rain = fltlim(atm.rain, atm.tstm, 1.0f);
    atm.wind_turb_rat = fltlim(atm.wind_turb_rat, 0.0f, 1.0f);
    atm.mburst_rat = fltlim(atm.mburst_rat, 0.0f, 1.0f);

    for (int w = 0; w < ATM_WND_DIM; ++w) {
        atm.wnddir[w] = fltwrap(atm.wnddir[w], 0.0f, 360.0f);
        atm.shrdir[w] = fltlim(atm.shrdir[w], 0.0f, 180.0f);
        atm.wndspd[w] = fltlim(atm.wndspd[w], 0.0f, 100.0f);
        atm.shrspd[w] = fltlim(atm.shrspd[w], 0.0f, 50.0f);
        atm.trblnc[w] = fltlim(atm.trblnc[w], 0.0f, 9.0f);
    }
    atm.change_rat = fltlim(atm.change_rat, -1.0f, 1.0f);
}

// ------------------------------------------------------------ 3. shared state
// Compares a live value with its copy in the record and takes it over; a
// difference above the threshold marks the state changed.
struct state_cmp {
    bool changed = false;
    void f(float& snd, float live, float thr)
    {
        if (fastfabs(live - snd) > thr) changed = true;
        snd = live;
    }
    void i(int32_t& snd, int32_t live, float thr)
    {
        if (fast_abs(live - snd) > thr) changed = true;
        snd = live;
    }
};

// Aircraft p's file below the program folder, as the state line holds it:
// empty unless the path begins with the program folder, else up to the
// line's 149 characters.
void state_path_line(int p, char* line)
{
    std::memset(line, 0, NET_PATH_LEN);
    const size_t base = std::strlen(app_path);
    const char* path = set.plane_path[p];
    if (base == 0 || std::strncmp(path, app_path, base) != 0) return;
    const size_t n = strnlen(path, SET_PATH_LEN);
    size_t k = 0;
    for (size_t c = base; c < n && k < size_t(NET_PATH_LEN - 1); ++c) line[k++] = path[c];
}

void build_state()
{
    state_cmp c;
    stat_struct& s = net_stat_snd;
    char lines[FLT_PLN_DIM][NET_PATH_LEN];
    for (int p = 0; p < FLT_PLN_DIM; ++p) state_path_line(p, lines[p]);
    c.changed = mnw.top_win != as.o_win;
    as.o_win = mnw.top_win;

    const flit_struct& f = flt[0];
    c.i(s.planet, mnw.planet, 0.1f);
    c.f(s.local_date, float(msc.day_of_year), 0.1f);
    c.f(s.z_time, msc.time_zulu, 300.0f);
    for (int k = 0; k < ATM_CLD_DIM; ++k) c.i(s.cld_type[k], atm.cld_type[k], 0.5f);
    for (int k = 0; k < ATM_CLD_DIM; ++k) c.f(s.tops_h_MSL[k], atm.tops_h_MSL[k], 50.0f);
    for (int k = 0; k < ATM_CLD_DIM; ++k) c.f(s.base_h_MSL[k], atm.base_h_MSL[k], 50.0f);
    for (int k = 0; k < ATM_WND_DIM; ++k) c.f(s.altwnd[k], atm.altwnd[k], 50.0f);
    for (int k = 0; k < ATM_WND_DIM; ++k) c.f(s.trblnc[k], atm.trblnc[k], 0.5f);
    for (int k = 0; k < ATM_WND_DIM; ++k) c.f(s.wnddir[k], atm.wnddir[k], 0.5f);
    for (int k = 0; k < ATM_WND_DIM; ++k) c.f(s.wndspd[k], atm.wndspd[k], 0.5f);
    for (int k = 0; k < ATM_WND_DIM; ++k) c.f(s.shrdir[k], atm.shrdir[k], 0.5f);
    for (int k = 0; k < ATM_WND_DIM; ++k) c.f(s.shrspd[k], atm.shrspd[k], 0.5f);
    c.f(s.vis_rep, atm.vis_rep, 250.0f);
    c.f(s.rain, atm.rain, 0.1f);
    c.f(s.tstm, atm.tstm, 0.1f);
    c.f(s.temp_sea_C, atm.temp_sea_C, 0.5f);
    // a change of exactly 0.01 inHg counts (the settings step by 0.01)
    if (fastfabs(atm.sea_press_HG - s.sea_press_HG) >= 0.0099995f) c.changed = true;
    s.sea_press_HG = atm.sea_press_HG;
    c.f(s.wave_amp, atm.wave_amp, 0.5f);
    c.f(s.wave_length, atm.wave_length, 0.5f);
    c.f(s.wave_speed, atm.wave_speed, 0.5f);
    c.f(s.wave_dir, float(atm.wave_dir), 0.5f);
    c.i(s.weather_seed, atm.weather_seed, 0.1f);
    c.f(s.m_fixed, f.m_fixed, 0.5f);
    for (int k = 0; k < FLT_TANK_DIM; ++k) c.f(s.m_fuel[k], f.m_fuel[k], 0.5f);
    c.f(s.m_jettison, f.m_jettison, 0.5f);
    for (int k = 0; k < FLT_FAIL_DIM; ++k) c.i(s.fail_stat[k], f.fail_stat[k], 0.1f);
    for (int k = 0; k < FLT_FAIL_DIM; ++k) c.f(s.fail_tm_v[k], f.fail_tm_v[k], 0.5f);
    for (int p = 0; p < FLT_PLN_DIM; ++p) {
        if (std::memcmp(s.lcl_path[p], lines[p], NET_PATH_LEN) != 0) c.changed = true;
        std::memcpy(s.lcl_path[p], lines[p], NET_PATH_LEN);
    }

    if (c.changed)
        for (int k = 0; k < NET_IP_DIM; ++k)
            if (state_slot(k)) as.must_send_state[k] = 1;
}

void share_state()
{
    bool any = false;
    for (int k = 0; k < NET_IP_DIM; ++k)
        if (state_slot(k) && net.use_ip[k]) any = true;
    if (!any) return;

    if (mnw.puff1) build_state();
    if (mnw.puff20) {
        as.ip_index = intwrap(as.ip_index + 1, 0, 12);
        const int s = as.ip_index;
        if (as.must_send_state[s] && net_slot_usable(s) && state_slot(s))
            net_send("STAT", 0, reinterpret_cast<const char*>(&net_stat_snd), int32_t(sizeof(stat_struct)), s);
        as.must_send_state[s] = 0;
    }
}

// ------------------------------------------------------------ 4. replay ring
bool ring_records()
{
    const bool following = net.use_ip[6] || net.use_ip[7] || net.use_ip[8] || net.use_ip[9];
    return set.replay_mode == 0 && (following || mnw.top_win == 0);
}

void record_ring()
{
    if (!mnw.puff10 || !ring_records()) return;
    as.cntr_record = intwrap(as.cntr_record + 1, 0, k_ring_last);
    const int next = intwrap(as.cntr_record + 1, 0, k_ring_last);
    snap_save(&pat.snap[as.cntr_record], 0);
    pat.snap[next].net_time = 0.0f;
    if (msc.time_flt < 0.2f) pat.snap[as.cntr_record].net_time = 0.0f;
}

// ------------------------------------------------------------ 5. radar texture
bool radar_wanted() { return (atm.rain > 0.0f && pln[0].has_radar) || mnw.top_win == 1 || mnw.top_win == 12; }

void radar_texture()
{
    if (!radar_wanted()) return;
    if (mnw.puff1 || !as.radar_built) {
        update_radar_tex();
        as.radar_built = 1;
    }
}

// ------------------------------------------------------------ 6. flying
int last_aircraft()
{
    int last = ZQP_planes_in_use() - 1;
    if (!set.draw_planes) last = 0;
    if (net.use_ip[0]) {
        last = 1;
        set.draw_planes = 1;
    }
    if (mnw.planet == 1) last = 0;
    return last;
}

void send_snapshots(int p)
{
    // packed only when a slot takes it
    bool packed = false;
    const char* data = reinterpret_cast<const char*>(&net_snap_snd);
    for (int s = 0; s <= 12; ++s) {
        if (!net_slot_usable(s)) continue;
        const bool sends = (s >= 1 && s <= 5) || s == 10 || (s == 0 && p == 0 && mnw.puff20);
        if (!sends) continue;
        if (!packed) snap_save(&net_snap_snd, p);
        packed = true;
        net_send("SNAP", s == 0 ? 1 : p, data, int32_t(sizeof(snap_struct)), s);
    }
}

// Steers ship b away from land: a right turn when the way ahead is blocked.
void ship_steer(int b, float v)
{
    const int pl = planet_index();
    const int i = as.ship_i[b], j = as.ship_j[b];
    const bool east = i >= regn_imax[pl] - 6 || !poly_is_wet(i, j) || !poly_is_wet(i + 1, j) || !poly_is_wet(i + 2, j);
    const bool west = i <= 6 || !poly_is_wet(i, j) || !poly_is_wet(i - 1, j) || !poly_is_wet(i - 2, j);
    const bool north = j >= regn_jmax[pl] - 6 || !poly_is_wet(i, j) || !poly_is_wet(i, j + 1) || !poly_is_wet(i, j + 2);
    const bool south = j <= 6 || !poly_is_wet(i, j) || !poly_is_wet(i, j - 1) || !poly_is_wet(i, j - 2);
    const float psi = env.boat_psi[b];
    env.boat_R[b] = 0.0f;
    if ((west && fltrange(psi, 180.0f, 360.0f)) || (north && (fltrange(psi, 270.0f, 360.0f) || fltrange(psi, 0.0f, 90.0f))) ||
        (east && fltrange(psi, 0.0f, 180.0f)) || (south && fltrange(psi, 90.0f, 270.0f)))
        env.boat_R[b] = 0.2f * v;
    env.boat_psi[b] = fltwrap(env.boat_psi[b] + env.boat_R[b] * mnw.prd, 0.0f, 360.0f);
}

void move_ships()
{
    const int pl = planet_index();
    for (int b = 0; b < 2; ++b) {
        if (!xyz_inregion(env.boat_x[b], env.boat_y[b], env.boat_z[b], 0.0f)) continue;
        if (set.replay_mode == 0) {
            const float v = b == 0 ? 15.0f : 10.0f;
            const float psi = env.boat_psi[b] * float(kq_degtorad);
            env.boat_x[b] += (std::sin(psi) * v + env.boat_vx[b]) * mnw.prd;
            env.boat_z[b] += (-std::cos(psi) * v + env.boat_vz[b]) * mnw.prd;
            ship_steer(b, v);
        }
        if (xyz_inregion(env.boat_x[b], env.boat_y[b], env.boat_z[b], 0.0f)) {
            float vx, vy, vz;
            env.boat_y[b] = find_local_y(env.boat_x[b], env.boat_z[b], &vx, &vy, &vz, &as.ship_i[b], &as.ship_j[b], 0,
                                         "ships");
            // the cell is the next frame's hint and the land test's start
            as.ship_i[b] = intlim(as.ship_i[b], 0, regn_imax[pl]);
            as.ship_j[b] = intlim(as.ship_j[b], 0, regn_jmax[pl]);
        }
        const float t = mnw.net_time;
        const float wp = b == 0 ? 0.7f : 1.5f;
        const float ap = (b == 0 ? 0.5f : 1.5f) * atm.wave_amp;
        const float ar = (b == 0 ? 1.5f : 3.0f) * atm.wave_amp;
        env.boat_the[b] = ap * std::sin(wp * t);
        env.boat_phi[b] = ar * std::sin(wp * t);
        env.boat_Q[b] = ap * wp * std::cos(wp * t);
        env.boat_P[b] = ar * wp * std::cos(wp * t);
    }
}

void fly()
{
    const int last = last_aircraft();
    if (!mnw.paused) MACIBM_picture_moves();  // the simulation runs: every frame shows its step
    if (set.replay_mode == 0 && !mnw.paused) update_world_cycle();
    for (int p = last; p >= 0; --p) {
        if (!mnw.paused) update_plane_cycle(p);
        send_snapshots(p);
    }
    if (mnw.paused) {
        float v[12] = {};
        float raw[15] = {};
        JOY_get(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11], raw, 1);
    }
    ZQPEventHook(0, mnw.elapsed_time, 0.0f, 0, 0);
    if (!mnw.paused && set.draw_ships) move_ships();
}

// ------------------------------------------------------------ 7. screens
void run_screen(int32_t win)
{
    switch (win) {
    case 1: manage_map(-999); break;
    case 2: manage_wrl(); break;
    case 3: manage_apt(); break;
    case 4: manage_dat(); break;
    case 5: manage_net(); break;
    case 6: manage_ren(); break;
    case 7: manage_joy(); break;
    case 8: manage_eqp(); break;
    case 9: manage_nul(); break;
    case 10: manage_tim(); break;
    case 11: manage_spa(); break;
    case 12: manage_atm(); break;
    case 13: manage_wat(); break;
    case 14: manage_wgt(); break;
    case 15: manage_wpn(); break;
    case 16: manage_fail_rel(); break;
    case 17:
    case 18:
    case 19:
    case 20: manage_fail_eqp(); break;
    case 21: manage_snd(); break;
    case 22: manage_wrn(); break;
    case 23: manage_qfl(); break;
    case 24: manage_grf(); break;
    case 25: manage_thr(); break;
    case 26: manage_log(); break;
    case 27: manage_map(-999); break;
    case 28: manage_pln(); break;
    case 29: manage_cre(); break;
    default: break;
    }
}

// The step's work in a frame at rest, and when it is due next: devices,
// plugins, the other stations and the system clock read or served in every
// frame; else the replay ring on its tick and the weather radar's texture
// on its own. Kept by hand: every job of the step (APPLICATION_update) that
// must go on at rest is named here, since the wait at rest wakes only for
// the window's events and datagrams.
void rest_jobs()
{
    bool every_frame = JOY_other_device_flies() || ZQPHasEventHook() || msc.use_sys_clock;
    for (int k = 0; k < NET_IP_DIM; ++k)
        if (net.use_ip[k]) every_frame = true;
    if (every_frame) {
        MACIBM_frame_job_at(0.0f);
        return;
    }
    if (ring_records()) MACIBM_frame_job_on_tick(0.1f);
    if (radar_wanted()) MACIBM_frame_job_on_tick(1.0f);
}

}  // namespace

void app_clock_from_calendar(int month0, int mday, int hour, int minute, int second)
{
    msc.time_loc = float(hour * 3600 + minute * 60 + second);
    msc.day_of_year = mday + month0 * 30 - 1;
    const float zulu = msc.time_loc - float(intround(flt[0].lon / 15.0f) * 3600);
    msc.time_zulu = fltwrap(zulu, 0.0f, 86400.0f);
}

// The step's order, and what must come before what:
//  1. the system clock first: the shared state (3) carries the time and date it sets;
//  2. the weather held to its bounds before anything reads it: the shared state sends it, the radar
//     texture (5) draws it and the world step (6) flies in it;
//  3. the shared state for the other stations, from the clock and the bounded weather;
//  4. the replay ring records the user's aircraft as this frame drew it, before the cycles (6) move it;
//  5. the weather-radar texture;
//  6. flying (only with no screen open): the world step (the air, wind, receivers and systems at the
//     user's aircraft, skipped in a replay) before the aircraft cycles, since the user's flight model
//     reads what it leaves; then the aircraft from the last slot down to the user's, each sending its
//     snapshot right after its own cycle, so that a snapshot carries this frame's step; the plugins'
//     event hook once every aircraft has moved; the ships last;
//  7. or else the open screen.
// A frame at rest runs this step too, each job doing only its work that
// draws nothing; then rest_jobs says when the next job is due, and the main
// loop sleeps until then or an input (the window's events and datagrams
// alone wake it). A job added here that must run on while the picture rests
// (a device read, something sent, a timer) must also be listed in rest_jobs,
// or the wait at rest sleeps through it.
void APPLICATION_update()
{
    system_clock();    // 1
    weather_bounds();  // 2
    share_state();     // 3
    record_ring();     // 4
    radar_texture();   // 5
    if (mnw.top_win == 0)
        fly();  // 6
    else if (!MACIBM_picture_kept())
        run_screen(mnw.top_win);  // 7: a screen draws as it runs; at rest it keeps its picture
    if (MACIBM_picture_kept()) rest_jobs();
}
