// Flight starts: an aircraft put into the world (init_flt_p) and the user's
// flight started (init_flt_0); the scenario parts are in INITPLN_scenario.cpp.
#include "INITPLN.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <numbers>

#include "FLTCALC.h"
#include "GENWRLD.h"
#include "INITPLN_internal.h"
#include "INTEG.h"
#include "KQ_GEO.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_RANGE.h"
#include "KQ_SOUND.h"
#include "KQ_TERRAIN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "MENUS.h"
#include "SCN_AIRPORTS.h"
#include "ZQPluginGlue.h"

// ---------------------------------------------------------------- placement and flight starts

void init_flt_p(int32_t p, float the, float psi, float phi, float x, float y, float z, float v)
{
    if (!ip_aircraft(p)) return;
    flit_struct& f = flt[p];
    std::memset(&f, 0, sizeof f);
    f.the = the;
    f.psi = psi;
    f.phi = phi;
    f.x = x;
    f.y = y;
    f.z = z;
    f.v = v;
    const float dtr = float(std::numbers::pi / 180.0);
    f.vx = v * std::sin(psi * dtr);
    f.vy = 0.0f;
    f.vz = -v * std::cos(psi * dtr);

    // the region cell on the straight line through the region's edges, held
    // to the grid: a place far outside the region (a parked slot) or not a
    // number at all (a flight state gone wrong) is no integer to convert,
    // and the region's shifts add their steps to the cell
    const int pl = mnw.planet == 1 ? 1 : 0;
    const int32_t itop = regn_imax[pl] - 1, jtop = regn_jmax[pl] - 1;
    if (mnw.hix != mnw.lox) f.i = inttrunc_lim((x - mnw.lox) / (mnw.hix - mnw.lox) * float(itop), 0, itop);
    if (mnw.hiz != mnw.loz) f.j = inttrunc_lim((z - mnw.loz) / (mnw.hiz - mnw.loz) * float(jtop), 0, jtop);

    acft_struct& a = pln[p];
    for (int g = ACF_GEAR_FIRST; g < ACF_GEAR_FIRST + ACF_GEAR_DIM; ++g) {
        a.gear_deploy[g] = a.gear_retract ? 0.0f : 1.0f;
        a.gear_def[g] = 0.0f;
    }
    for (int e = 0; e < FLT_ENGN_DIM; ++e) {
        f.ENGN_running[e] = 1;
        f.ENGN_thro[e] = 1.0f;
        f.ENGN_tacrad[e] = 99.9f;
        f.POINT_tacrad[e] = 99.9f;
        f.DVinc[e] =
            atm.spd_snd * ((a.en_type[e] >= EN_TYPE_RECIP_CARB && a.en_type[e] <= EN_TYPE_TURBINE) ? 0.1f : 0.75f);
    }
    f.ai_app_mode = intrand(0, 2);
}

float fs_wrap(float a, float lo, float hi)
{
    const float span = hi - lo;
    if (a >= lo && a < hi) return a;
    // a value from a file or a peer may lie any distance away, or be no
    // number at all: one remainder, never a step per turn (a float far out
    // does not change by one turn, and stepping it would never end)
    if (!std::isfinite(a) || !(span > 0.0f)) return lo;
    float r = std::fmod(a - lo, span);
    if (r < 0.0f) r += span;
    r += lo;
    return r < hi ? r : lo;  // a remainder just below one turn rounds up to it
}

// The current airport and start runway checked against their tables and
// against each other; a bad pair is found again from the airport's
// identifier, at its first runway. 0 when there is no airport to start at.
int fs_check_airport()
{
    auto usable = [](int32_t apt, int32_t rwy) {
        if (apt < 0 || apt > apt_wrl_max || apt >= APT_WRL_DIM) return false;
        if (rwy < 0 || rwy > rwy_wrl_max || rwy >= RWY_WRL_DIM) return false;
        return rwy >= apt_lo_ind[apt] && rwy <= apt_hi_ind[apt];
    };
    if (usable(msc.loc_apt_wrl, msc.loc_rwy_wrl)) return 1;
    char id[MSC_APT_ID_LEN];
    memcpy(id, msc.loc_apt_id, sizeof id);
    id[MSC_APT_ID_LEN - 1] = 0;
    const int32_t apt = menus_apt_with_id(id);
    if (apt < 0 || !usable(apt, apt_lo_ind[apt])) return 0;
    msc.loc_apt_wrl = apt;
    msc.loc_rwy_wrl = apt_lo_ind[apt];
    return 1;
}

namespace {

// Our radio call sign from the aircraft file name: without its ".acf"
// (any case), cut at the first blank.
void fs_callsign(const char* name, size_t dim)
{
    size_t n = strnlen(name, dim);
    if (n >= 4) {
        bool acf = true;
        for (int c = 0; c < 4; ++c) acf = acf && std::tolower((unsigned char)name[n - 4 + c]) == ".acf"[c];
        if (acf) n -= 4;
    }
    size_t k = 0;
    while (k < n && k + 1 < sizeof atc.callsign_for_us && name[k] != ' ') {
        atc.callsign_for_us[k] = name[k];
        k++;
    }
    atc.callsign_for_us[k] = 0;
}

}  // namespace

namespace {

// The airport and runway a flight starts at, as checked against the tables.
struct start_field {
    int have = 0;  // 0: no airport to start at
    int32_t apt = 0, rwy = 0;
};

// Where a flight starts: the place, the attitude and the speed.
struct start_place {
    float x = 0.0f, y = 0.0f, z = 0.0f, the = 0.0f, psi = 0.0f, v = 0.0f;
};

// 1. the chosen airport and runway
start_field start_airport()
{
    start_field fld;
    fld.have = fs_check_airport();
    fld.apt = msc.loc_apt_wrl;
    fld.rwy = msc.loc_rwy_wrl;
    return fld;
}

// 2. the region moved under a runway start
void start_region_shift(int32_t cmd, const start_field& fld)
{
    if (cmd == 208 && fld.have) {
        check_for_shift(rwy_lat[fld.rwy], rwy_lon[fld.rwy]);
        check_for_shift(rwy_lat[fld.rwy], rwy_lon[fld.rwy]);
    }
}

// 3. tow, winch and drop cleared and the scenario prepared (it may change
// the command and its sub-command); answers the aircraft's place as it stands
start_place start_scenario_prepare(int32_t* cmd, int32_t* sub, int32_t partner)
{
    const flit_struct& f = flt[0];
    set.tow_ready = 0;
    set.tow_plane_on = 0;
    set.tow_on = 0;
    set.winch_ready = 0;
    set.winch_on = 0;
    set.drop_ready = 0;
    env.on_obj = 0;
    env.obj_y_top = -9999.0f;
    init_flt_special_prepare(cmd, sub, partner);
    start_place at;
    at.x = f.x, at.y = f.y, at.z = f.z, at.the = f.the, at.psi = f.psi, at.v = f.v;
    return at;
}

// 4. a situation's or a partner's place
void start_situation_place(int32_t cmd, start_place& at)
{
    if (cmd == 103 || cmd == 402) {
        xyz_with_latlonel(&at.x, &at.y, &at.z, double(set.start_lat), double(set.start_lon), double(set.start_ele));
        at.psi = set.start_psi;
        at.the = 0.0f;
        at.v = set.start_v;
    }
}

// 5 .. 7. the scenario's runway (it may choose another airport and runway:
// fld is found again) and place; false when the scenario found no target
// (the start ends there)
bool start_scenario_place(int32_t* cmd, int32_t* sub, int32_t partner, start_field& fld, start_place& at)
{
    init_flt_special_runway(cmd, sub);
    fld = start_airport();
    set.cat_ready = 0;
    set.cat_launch = 0;
    set.hook_caught = 0;
    return init_flt_special_place(*cmd, partner, &at.x, &at.y, &at.z, &at.the, &at.psi, &at.v);
}

// 8. the runway's heading; psi where there is no airport
float start_runway_heading(const start_field& fld, float psi)
{
    float hd = psi;
    if (fld.have) {
        hd = rwy_hdng[fld.rwy];
        if (msc.loc_rwy_end != 0) hd = fs_wrap(hd + 180.0f, 0.0f, 360.0f);
        hd += z_north_os(rwy_lat[fld.rwy], rwy_lon[fld.rwy]);
    }
    return hd;
}

// 9. on the field: the ramp, the runway or an approach to it (sub becomes
// an approach for an aircraft without wheels)
void start_on_field(int32_t cmd, int32_t& sub, const start_field& fld, float hd, start_place& at)
{
    const acft_struct& a = pln[0];
    if (cmd == 208 && fld.have) {
        const int32_t apt = fld.apt, rwy = fld.rwy;
        if (sub == 201 && a.gear_type[ACF_GEAR_FIRST] == 0) sub = 202;
        const float field_y = apt_h[apt] + a.h_eqlbm;
        if (sub == 200)
            xyz_with_latlonel(&at.x, &at.y, &at.z, double(apt_sta_lat[apt]), double(apt_sta_lon[apt]),
                              double(field_y));
        else
            xyz_with_latlonel(&at.x, &at.y, &at.z, double(rwy_lat[rwy]), double(rwy_lon[rwy]), double(field_y));
        env.obj_y_top = at.y - a.h_eqlbm;
        env.on_obj = 1;
        if (sub == 201 || sub == 202 || sub == 203) {
            const float half = (rwy_len[rwy] - 20.0f) / 2.0f;
            at.x -= std::sin(hd * fs_dtr) * half;
            at.z += std::cos(hd * fs_dtr) * half;
            at.psi = hd;
        }
        if (sub == 200) {
            at.psi = apt_sta_psi[apt];
            at.the = a.the_eqlbm;
            at.v = 0.0f;
        }
        if (sub == 201) {
            set.winch_len = 2000.0f;
            set.winch_x = at.x + std::sin(hd * fs_dtr) * 2000.0f;
            set.winch_y = at.y;
            set.winch_z = at.z - std::cos(hd * fs_dtr) * 2000.0f;
            at.the = a.the_eqlbm;
            at.v = 0.0f;
        }
        if (sub == 202 || sub == 203) {
            const float d = (sub == 202 ? 3.0f : 10.0f) * con.nmtomtrs;
            const float angle = (a.num_engines == 0 ? 6.0f : 3.0f) * fs_dtr;
            at.x -= std::sin(at.psi * fs_dtr) * d;
            at.y += std::sin(angle) * d;
            at.z += std::cos(at.psi * fs_dtr) * d;
            at.the = 0.0f;
            at.v = 1.2f * a.est_Vs * (mnw.planet == 1 ? 3.0f : 1.0f);
        }
        if (sub == 200 || sub == 201) {
            float lat, lon, ele;
            latlonel_with_xyz(&lat, &lon, &ele, double(at.x), double(at.y), double(at.z));
            xyz_with_latlonel(&at.x, &at.y, &at.z, double(lat), double(lon), double(field_y));
            // the surface under the aircraft where it stands: the field's
            // height falls away from the region's centre in the flat frame,
            // so the runway end lies metres off its middle
            env.obj_y_top = at.y - a.h_eqlbm;
        }
    }
}

// 10. the tow plane ahead
void start_tow_plane(int32_t partner, const start_place& at, float hd)
{
    if (!partner && set.tow_plane_on) {
        init_flt_p(1, pln[1].the_eqlbm, at.psi, 0.0f, at.x + std::sin(hd * fs_dtr) * 55.0f,
                   at.y - pln[0].h_eqlbm + pln[1].h_eqlbm, at.z - std::cos(hd * fs_dtr) * 55.0f, 0.0f);
        flt[1].flaprat = 0.4f;
    }
}

// 11. the flight record cleared, keeping the fuel and the payload, then the place and speed
void start_clear_flight(int32_t cmd, int32_t sub, const start_field& fld, const start_place& at)
{
    flit_struct& f = flt[0];
    float m_fuel[FLT_TANK_DIM];
    memcpy(m_fuel, f.m_fuel, sizeof m_fuel);
    const float m_fixed = f.m_fixed;
    plat_zero_fill(&f, sizeof f);
    if (cmd != 106) plat_zero_fill(&pat, sizeof pat);
    plat_zero_fill(&atc, sizeof atc);
    plat_zero_fill(&fpl, sizeof fpl);
    f.v = at.v;
    f.x = at.x;
    f.y = at.y;
    f.z = at.z;
    f.the = at.the;
    f.psi = fs_wrap(at.psi, 0.0f, 360.0f);
    memcpy(f.m_fuel, m_fuel, sizeof m_fuel);
    f.m_fixed = m_fixed;
    clear_rate_prediction();

    // the runway's surface under a start on it, as the scene's runway
    // layer finds it each frame
    if (cmd == 208 && fld.have && (sub == 200 || sub == 201)) runway_contact(fld.apt, fld.rwy);
}

// 12. not below the ground
void start_ground_height()
{
    flit_struct& f = flt[0];
    acft_struct& a = pln[0];
    float gvx, gvy, gvz;
    const float g = find_local_y(f.x, f.z, &gvx, &gvy, &gvz, &f.i, &f.j, 1, "init flt min altitude") + a.h_eqlbm;
    if (f.y < g) f.y = g;
    env.local_y_cg = g;
    env.local_y_vp = g;
}

// 13, 14. failure timers and the gear handle
void start_failures_gear(int32_t cmd)
{
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    for (float& t : f.fail_tm_v) t = 100.0f;
    if (!a.gear_retract)
        set.gear_handle = 1;
    else
        set.gear_handle = ((f.v < 1.0f && cmd != 1505 && cmd != 1405) || cmd == 1404) ? 1 : 0;
}

// 15. the engines, running or not; answers whether they run
int32_t start_engines()
{
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    const int32_t running = (set.start_running || f.v > 1.0f) ? 1 : 0;
    for (int e = 0; e < FLT_ENGN_DIM; ++e) {
        set.battery_on = running;
        set.avionics_on = running;
        set.generator_on[e] = running;
        set.inverter_on[e] = running;
        set.fuel_pump_on[e] = running && set.fuel_pump_EQ;
        set.idle_speed[e] = 1;
        set.fadec_on[e] = (a.en_type[0] <= EN_TYPE_TURBINE_DIRECT && a.prop_type[0] == PROP_TYPE_MAIN_ROTOR) ? 1 : 0;
        set.magnetos[e] = running ? 3 : 0;
        set.igniter_on[e] = 1;
        f.ENGN_thro[e] = f.v > 1.0f ? 0.75f : 0.0f;
        f.ENGN_mixt[e] = running ? 1.0f : 0.0f;
        f.ENGN_prop[e] = a.RSC_redline_prp;
        f.POINT_pitch_deg[e] = a.minpitch[e];
        const float r = fltlim(std::sqrt(f.ENGN_thro[e]), 0.0f, 1.0f);
        f.ENGN_tacrad[e] = a.RSC_idlespeed_eng + (a.RSC_redline_eng - a.RSC_idlespeed_eng) * r;
        f.POINT_tacrad[e] = a.RSC_idlespeed_prp + (a.RSC_redline_prp - a.RSC_idlespeed_prp) * r;
        f.ENGN_N1_[e] = a.en_type[e] == EN_TYPE_FAN_JET ? 20.0f : 50.0f;
        f.ENGN_bat_volt[e] = 1.0f;
    }
    if (a.ac_type == 1) {
        for (float& t : f.ENGN_tacrad) t = a.RSC_redline_eng;
        f.POINT_tacrad[0] = a.RSC_redline_prp;
    }
    if (a.ac_type == 2) f.POINT_tacrad[1] = 0.1f * a.RSC_redline_prp;
    if (!running && f.v < 1.0f)
        for (int e = 0; e < FLT_ENGN_DIM; ++e) {
            f.ENGN_tacrad[e] = 0.0f;
            f.POINT_tacrad[e] = 0.0f;
            f.ENGN_N1_[e] = 0.0f;
        }
    return running;
}

// 16. the gear as its handle says
void start_gear_pose()
{
    acft_struct& a = pln[0];
    for (int gp = ACF_GEAR_FIRST; gp < ACF_GEAR_FIRST + ACF_GEAR_DIM; ++gp) {
        a.gear_deploy[gp] = set.gear_handle ? 1.0f : 0.0f;
        a.gear_latN[gp] = set.gear_handle ? a.gear_latE[gp] : a.gear_latR[gp];
        a.gear_lonN[gp] = set.gear_handle ? a.gear_lonE[gp] : a.gear_lonR[gp];
        a.gear_axiN[gp] = set.gear_handle ? a.gear_axiE[gp] : a.gear_axiR[gp];
    }
}

// 17. brakes, lights and switches
void start_lights_switches(int32_t cmd, int32_t running)
{
    flit_struct& f = flt[0];
    f.parkbrake = (f.v < 1.0f || cmd == 1404) ? 1.0f : 0.0f;
    f.nav_lite = running;
    f.bea_lite = running;
    f.str_lite = 0;
    f.lan_lite = 0;
    set.auto_break_settings = 1;
    set.auto_feather_mode = 1;
    set.yaw_damper_on = running;
    set.HUD_on = running;
    set.art_stab_on = 1;
    set.clutch_on = 1;
    set.jato_on = 0;
    set.arresting_gear = 0;
    set.parachute_on = 0;
    set.anti_ice_on = 0;
    set.prop_sync_on = 0;
    set.pre_rotating = 0;
    set.pre_rotate_level = 0;
    env.on_carr = 0;
    env.on_frig = 0;
}

// 18, 19. latitude, longitude and height, and the speed in the region frame
void start_geo_speed()
{
    flit_struct& f = flt[0];
    latlonel_with_xyz(&f.lat, &f.lon, &f.h, double(f.x), double(f.y), double(f.z));
    f.h_ind = f.h;
    {
        const int pl = mnw.planet == 1 ? 1 : 0;
        float vx = f.v * std::sin(f.psi * fs_dtr), vy = 0.0f, vz = -f.v * std::cos(f.psi * fs_dtr);
        shift_axis_location(fs_wrap(env.lat_ref + lat_secs_os[pl] - f.lat, -90.0f, 90.0f),
                            fs_wrap(env.lon_ref + lon_secs_os[pl] - f.lon, -180.0f, 180.0f), &vx, &vy, &vz, 1);
        f.vx = vx;
        f.vy = vy;
        f.vz = vz;
    }
}

// 20. the load, tow and winch anchors at the aircraft
void start_anchors()
{
    flit_struct& f = flt[0];
    acft_struct& a = pln[0];
    const float here_xyz[3] = {f.x, f.y, f.z};
    memcpy(env.load_pos, here_xyz, sizeof here_xyz);
    memcpy(env.load_hook, here_xyz, sizeof here_xyz);
    memcpy(env.tow_anchor, here_xyz, sizeof here_xyz);
    memcpy(env.tow_hook, here_xyz, sizeof here_xyz);
    f.double_x = f.x;
    f.double_y = f.y;
    f.double_z = f.z;
    f.jato_left = a.jato_dur;
    atm.sigma = 1.0f;
}

// 21, 22. a re-entry start, and the thrust vector
void start_reentry_vectoring(int32_t cmd)
{
    flit_struct& f = flt[0];
    acft_struct& a = pln[0];
    init_flt_special_reentry(cmd);
    if (a.vectEQ) {
        const int n = a.num_engines < FLT_ENGN_DIM ? a.num_engines : FLT_ENGN_DIM;
        for (int e = 0; e < n; ++e) {
            if (a.en_type[e] == EN_TYPE_LIFT_FAN) continue;
            f.vectrqst = f.v < 1.0f ? 90.0f : 0.0f;
            a.vertcant[e] = f.vectrqst;
        }
    }
}

// 23. the flight's defaults: clocks, controls, systems, the controllers, the flight plan, the autopilot
void start_defaults()
{
    flit_struct& f = flt[0];
    set.ah_bar = 0.0f;
    set.cockpit_lights = 1.0f;
    mnw.cntr = 0;
    msc.time_flt = 0.0f;
    mnw.net_time = 0.0f;
    mnw.YK_ptch = 0.0f;
    mnw.YK_roll = 0.0f;
    mnw.YK_hdng = 0.0f;
    f.displace_rat = 1.0f;
    rel.hyd_rat = 1.0f;
    set.fuel_tank_selector = 4;
    set.fuel_tank_transfer = 0;
    set.ECAM_warning_on = 0;
    set.dumping_fuel = 0;
    set.EFIS_map_mode = 1;
    msc.stab_test_pitch = 0;
    msc.stab_test_yaw = 0;
    set.guns_armed = 0;
    set.rockets_armed = 0;
    set.missiles_armed = 0;
    set.bombs_armed = 0;
    set.bleed_air_on = 0;
    set.cabin_altitude_set_m_msl = 0.0f;
    set.cabin_vvi_set_m_msec = 500.0f * con.fpmtomsc;
    atc.menu_up = 0;
    fpl.onfile = 0;
    fpl.activated = 0;
    atc.vectors_in_progress = 0;
    for (int32_t& gl : net.getting_loc) gl = 0;
    for (int e = 0; e < NAV_FMS_DIM; ++e) {
        nav.fms_type[e] = 0;
        memset(nav.fms_idstr[e], 0, sizeof nav.fms_idstr[e]);
        memcpy(nav.fms_idstr[e], "     ", 5);
        memset(nav.fms_altstr[e], 0, sizeof nav.fms_altstr[e]);
        nav.fms_lat[e] = 0.0f;
        nav.fms_lon[e] = 0.0f;
    }
    nav.fms_disp = 0;
    f.jett_len = 40.0f * con.fttomtrs;
    memset(scn.cont_inited, 0, sizeof scn.cont_inited);
    set.master_accept_on = 1;
    set.master_caution_on = 1;
    nav.beacon_aud = 1;
    nav.gear_horn = 1;
    fpl.ifr = 1;
    fpl.mr = 1;
    memcpy(fpl.dep_id_str, "KMMM", 5);
    memcpy(fpl.arr_id_str, "KMMM", 5);
    fs_callsign(set.plane_name[0], sizeof set.plane_name[0]);
    set.autopilot_mode = 2;
    set.airspeed_mode = 10;
    set.heading_mode = 10;
    set.altitude_mode = 10;
    set.backcourse_on = 0;
    set.approach_selector = 20;
    set.ap_altitude = 0.0f;
    set.ap_vvi = 0.0f;
    set.ap_airspeed = 0.0f;
    nav.dme_sel = 0;
}

// 24. a situation's own settings
void start_situation_settings(int32_t cmd)
{
    flit_struct& f = flt[0];
    acft_struct& a = pln[0];
    if (cmd == 103 || cmd == 106) {
        set.airspeed_mode = set.sit_airspeed_mode;
        set.heading_mode = set.sit_heading_mode;
        set.altitude_mode = set.sit_altitude_mode;
        set.backcourse_on = set.sit_backcourse_on;
        set.approach_selector = set.sit_approach_selector;
        set.ap_altitude = set.sit_ap_altitude;
        set.ap_vvi = set.sit_ap_vvi;
        set.ap_airspeed = set.sit_ap_airspeed;
        set.battery_on = set.sit_battery_on;
        set.avionics_on = set.sit_avionics_on;
        set.gear_handle = set.sit_gear_handle;
        for (int gp = ACF_GEAR_FIRST; gp < ACF_GEAR_FIRST + ACF_GEAR_DIM; ++gp)
            a.gear_deploy[gp] = float(set.sit_gear_handle);
        set.fuel_tank_selector = set.sit_fuel_tank_selector;
        f.flaprat = set.sit_flaprat;
        f.flaprqst = set.sit_flaprqst;
        f.elv_trim = set.sit_elv_trim;
        f.ail_trim = set.sit_ail_trim;
        f.rud_trim = set.sit_rud_trim;
        // the loads the situation carries, within what this aircraft holds
        for (int t = 0; t < FLT_TANK_DIM; ++t) f.m_fuel[t] = range_hold(range_fuel(0, t), set.sit_m_fuel[t]);
        f.m_jettison = range_hold(range_jettison(0), set.sit_m_jettison);
        f.m_fixed = range_hold(range_payload(0), set.sit_m_fixed);
        for (int e = 0; e < FLT_ENGN_DIM; ++e) {
            set.magnetos[e] = set.sit_magnetos[e];
            f.ENGN_thro[e] = set.sit_thro[e];
            f.ENGN_prop[e] = set.sit_prop[e];
            f.POINT_pitch_deg[e] = set.sit_pitch_deg[e];
            f.ENGN_mixt[e] = set.sit_mixt[e];
            f.ENGN_tacrad[e] = set.sit_tacrad[e];
            f.POINT_tacrad[e] = set.sit_tacrad[e];
        }
        memcpy(f.fail_stat, set.sit_fail_stat, sizeof f.fail_stat);
        memcpy(f.fail_tm_v, set.sit_fail_tm_v, sizeof f.fail_tm_v);
    }
}

// 25 .. 29. data output, the scenario's words, the attitude, the air data and the first menu
void start_finish(int32_t cmd)
{
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    set_dataoutput_params();
    init_flt_special_speak(cmd);
    init_quaternion(f.the, f.psi, f.phi, f.q);
    // The first half step after the start reads what the integration leaves
    // after each half step: the attitude's sines and cosines, the flow in
    // body axes and the angles of attack (twice: the indicated airspeed reads
    // the body-axis flow of the first pass), and each part's dynamic-pressure
    // centroid multiplier, neutral (centroid at mid-span) until the force
    // loop has measured it; at zero the wings would have no lift.
    // The start's speed stays as set (the derived one differs in the last
    // bits).
    const float start_v = f.v;
    integ_air_data(0);
    integ_air_data(0);
    f.v = start_v;
    for (auto& part : f.Q_centroid_MULT)
        for (float& m : part) m = 1.0f;
    APPLICATION_handlemenu(a.m_max < 100.0f * con.lbstokgs ? 615 : 600);
    ZQPEventHook(4, mnw.elapsed_time, 0.0f, 0, 0);
}

}  // namespace

void init_flt_0(int32_t cmd, int32_t sub)
{
    const int32_t partner = (net.use_ip[0] && net.con_result == 2) ? 1 : 0;
    start_field fld = start_airport();
    start_region_shift(cmd, fld);
    start_place at = start_scenario_prepare(&cmd, &sub, partner);
    start_situation_place(cmd, at);
    if (!start_scenario_place(&cmd, &sub, partner, fld, at)) return;
    const float hd = start_runway_heading(fld, at.psi);
    start_on_field(cmd, sub, fld, hd, at);
    start_tow_plane(partner, at, hd);
    start_clear_flight(cmd, sub, fld, at);
    start_ground_height();
    start_failures_gear(cmd);
    const int32_t running = start_engines();
    start_gear_pose();
    start_lights_switches(cmd, running);
    start_geo_speed();
    start_anchors();
    start_reentry_vectoring(cmd);
    start_defaults();
    start_situation_settings(cmd);
    start_finish(cmd);
    // the new flight runs: a pause held the flight it replaces, whose dials
    // it would go on showing until the pause ended
    if (mnw.paused) {
        mnw.paused = 0;
        net_tell_pause();
        if (mnw.top_win <= 0) play_engine_wind_rain(1);
    }
}
