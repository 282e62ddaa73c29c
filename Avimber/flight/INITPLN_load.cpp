// The design check of a converted aircraft, the engine sounds, and loading
// an aircraft file into its slot (load_plane).
#include "INITPLN.h"

#include <cstdio>
#include <cstring>

#include "FLTUTIL.h"
#include "INITPLN_internal.h"
#include "KQ_DRPLANE.h"
#include "KQ_FILE.h"
#include "KQ_FILE_acf.h"
#include "KQ_FILE_check.h"
#include "KQ_MATH_FUN.h"
#include "KQ_RANGE.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "P_UTILS.h"
#include "SIM_MAIN.h"
#include "WPN.h"
#include "ZQPluginGlue.h"

namespace {

// ---------------------------------------------------------------- design check

inline bool ck_in(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The number of the first test the design fails, 0 when it passes: the
// shared tests, then the user's aircraft's panel and tanks.
int ck_first_failure(int p)
{
    if (const int failed = ck_design_failure(p)) return failed;
    if (p != 0) return 0;
    acft_struct& a = pln[p];
    ck_equipment(a);
    if (ck_mixed_adf(a)) return 34;
    if (ck_tanks_fail(a)) return CK_TANKS;
    return 0;
}

}  // namespace

void check_acf(int p)
{
    if (!ip_aircraft(p)) return;
    acft_struct& a = pln[p];
    if (p == 0) ck_cockpit_type(a);
    const int failed = ck_first_failure(p);
    if (failed) bu_test_fail(p, failed);
}

// ---------------------------------------------------------------- sounds

const char* engine_sound_name(int ac_type, int en_type, int buffer)
{
    const char* name = "";
    const bool helo = ac_type == 1;
    const bool recip = ck_in(en_type, EN_TYPE_RECIP_CARB, EN_TYPE_RECIP_INJECTED);
    const bool turbine = ck_in(en_type, EN_TYPE_TURBINE, EN_TYPE_TURBINE_DIRECT);
    if (!helo && recip) name = "eng_RCP.wav";
    if (!helo && turbine) name = "eng_TRB.wav";
    if (!helo && ck_in(en_type, EN_TYPE_JET, EN_TYPE_FAN_JET)) name = "eng_JET.wav";
    if (!helo && ck_in(en_type, EN_TYPE_ROCKET, EN_TYPE_TIP_ROCKET)) name = "eng_ROC.wav";
    if (helo && recip) name = "eng_HRCP.wav";
    if (helo && (turbine || en_type == EN_TYPE_TIP_ROCKET)) name = "eng_HTRB.wav";
    if (ac_type == 2 && buffer == 1) name = "eng_GYR.wav";
    if (en_type == EN_TYPE_LIFT_FAN) name = "eng_JET.wav";
    return name;
}

namespace {

// The engine sounds of the user's aircraft in buffers 0..n - 1, then the
// fixed sounds of buffers 8..44; the loops stop while they load and start
// again when flying.
void lp_sounds()
{
    static const char* const fixed[] = {
        "revt.wav",   "rumb.wav",   "wind.wav",   "rain.wav",   "thun.wav",  "stal.wav",  "eng_STRT.wav",
        "flap.wav",   "desc.wav",   "clim.wav",   "gear.wav",   "lrun.wav",  "lwet.wav",  "loff.wav",
        "lwat.wav",   "boom.wav",   "sink.wav",   "pull.wav",   "gwrn.wav",  "glid.wav",  "mini.wav",
        "wshr.wav",   "caut.wav",   "1000ft.wav", "500ft.wav",  "400ft.wav", "300ft.wav", "200ft.wav",
        "100ft.wav",  "50ft.wav",   "40ft.wav",   "30ft.wav",   "20ft.wav",  "10ft.wav",  "mdot.wav",
        "mdas.wav",   "tcas.wav",
    };
    static_assert(sizeof fixed / sizeof fixed[0] == 37, "buffers 8 to 44");
    const acft_struct& a = pln[0];
    int n = intlim(a.num_engines, 0, ACF_ENGN_DIM);
    if (a.ac_type == 1) n = 1;
    if (a.ac_type == 2) n = 2;
    play_engine_wind_rain(0);
    for (int i = 0; i < n; ++i) fill_buffer(i, engine_sound_name(a.ac_type, a.en_type[i], i));
    for (int k = 0; k < 37; ++k) fill_buffer(8 + k, fixed[k]);
    // heard only while flying: with a screen open (the aircraft chosen on
    // one) or the flight paused, the screen's close or the pause's end
    // starts them
    if (mnw.top_win <= 0 && !mnw.paused) play_engine_wind_rain(1);
}

// ---------------------------------------------------------------- load

const char* const lp_rotor_names[3][ACF_ENGN_DIM] = {
    {"PROPELLER 1", "PROPELLER 2", "PROPELLER 3", "PROPELLER 4", "PROPELLER 5", "PROPELLER 6", "PROPELLER 7",
     "PROPELLER 8"},
    {"MAIN ROTOR ", "TAIL ROTOR ", "           ", "           ", "           ", "           ", "           ",
     "           "},
    {"DRIVE ROTOR", "MAIN ROTOR ", "           ", "           ", "           ", "           ", "           ",
     "           "},
};

inline bool lp_separator(char c) { return c == ':' || c == '/' || c == '\\'; }

// The aircraft file of slot p as the settings name it. A plugin, a
// preference or a packet may have set both fields: the name must be a
// single file name and the path must end in a separator and that name (so
// that the path up to its last separator is the aircraft's folder). Else,
// or when there is no such file, 0; a file that is there but does not read
// (damaged), -1.
int lp_read(int p)
{
    char* path = set.plane_path[p];
    const char* name = set.plane_name[p];
    const void* end = std::memchr(path, 0, SET_PATH_LEN);
    if (!end) {
        path[SET_PATH_LEN - 1] = 0;
        return 0;
    }
    if (!acf_name_is_file(name, SET_PATH_LEN)) return 0;
    const size_t lp = size_t(static_cast<const char*>(end) - path), ln = std::strlen(name);
    if (lp <= ln || !lp_separator(path[lp - ln - 1]) || std::memcmp(path + lp - ln, name, ln) != 0) return 0;
    if (read_acf_struct(p, path)) return 1;
    return plat_exists(path) && !plat_is_dir(path) ? -1 : 0;
}

// Another aircraft's file is missing: the other player may fly one this
// station lacks.
void lp_missing_other(int p)
{
    MACIBM_alert(0, "I could not find the following aircraft:", set.plane_path[p],
                 "Be sure that plane is available! You must have the same planes (in the same directories) that "
                 "the other player flies if ",
                 "I will try the default plane now to see if I can get you flying instead.", 15);
}

// The user's aircraft file is there but does not read: named with the
// reason, as an airfoil of the design that does not read is, before the
// default aircraft flies instead. (A file that is not there is not named:
// the default flies without a word.)
void lp_unread_user()
{
    const char* why = acf_read_fault();
    MACIBM_alert(0, "This aircraft file could not be read:", set.plane_path[0],
                 why[0] ? why : "The file is damaged or cut short.",
                 "I will try the default plane now to see if I can get you flying instead.", 15);
}

// An aircraft slot given up (its record cleared): parked where the start-up
// parks other traffic, no geometry to draw, and no longer flown.
void lp_empty(int p)
{
    flt[p].x = SIM_PARKED_XZ;
    flt[p].z = SIM_PARKED_XZ;
    load_plane_geo(1, 0, 0, p);
}

// The user's design was given up (its alert said why): the default
// aircraft flies instead. The default is the program's own: given up too,
// it ends the program.
void lp_user_default()
{
    char given_up[SET_PATH_LEN];
    std::memcpy(given_up, set.plane_path[0], SET_PATH_LEN);
    if (!set_dflt_plane(0, app_path) || std::strncmp(given_up, set.plane_path[0], SET_PATH_LEN) == 0) {
        MACIBM_alert(0, "I could not fly the plane requested, and I could not fly the following either:",
                     set.plane_path[0],
                     "Be sure that default plane is in the 'Heavy Metal' folder in the 'Airplanes' folder.",
                     "Avimber needs this default plane to start: re-install the aircraft folders.", 16);
        return;
    }
    load_plane(0);
}

// The head of the build-up report: the aircraft simulated and the signs of
// the axes, forces and control surfaces the report's figures use.
void lp_report_header()
{
    rep_rule();
    const char* title = "Avimber flight model build-up ";
    cyc << title;
    rep_bullets(100 - int(std::strlen(title)));
    cyc << '\n';
    char shown[SET_PATH_LEN];
    shown_path(set.plane_path[0], sizeof set.plane_path[0], shown, sizeof shown);
    cyc << "Simulating " << shown << "\n";
    rep_rule();
    cyc << "\n";
    cyc << "x location positive aft      x force positive right    pitch/alpha pos nose up\n";
    cyc << "y location positive right    y force positive up       roll pos right\n";
    cyc << "z location positive up       z force positive aft      yaw/beta pos nose right\n";
    cyc << "\n";
    cyc << "elevator, aileron, spoiler   positive control surface up      \n";
    cyc << "rudder                       positive control surface right   \n";
    cyc << "drag-yaw                     positive control surface deployed\n";
    cyc << "pitch cyclic prop pitch      positive request nose up         \n";
    cyc << "roll  cyclic prop pitch      positive request nose right      \n\n";
}

// Thrust points and whether the propellers turn together.
void lp_thrust_points(int p)
{
    acft_struct& a = pln[p];
    a.num_thrustpoints = a.num_engines;
    if (a.ac_type == 1 || a.ac_type == 2) a.num_thrustpoints = 2;
    if (a.ac_type == 0) a.tail_or_main_omegarat = 1.0f;

    const int points = intlim(a.num_thrustpoints, 0, ACF_ENGN_DIM);
    bool V = true, T = false, N = true;
    for (int i = 0; i < points; ++i) {
        if (a.vertcant[i] < 45.0f) V = false;
        if (a.prop_type[i] == PROP_TYPE_TAIL_ROTOR) T = true;
        if (ck_in(a.en_type[i], EN_TYPE_JET, EN_TYPE_ROCKET)) N = false;
    }
    a.props_linked = 0;
    if ((V && N) || (T && N) || (a.vectEQ && N)) a.props_linked = 1;
    if (N && a.num_thrustpoints == 1 && a.vectEQ) a.props_linked = 0;
}

// Half-full tanks (no tank above its own share), half the jettisonable
// load unless it hangs on a cable, and the payload.
void lp_initial_loads(int p)
{
    const acft_struct& a = pln[p];
    flit_struct& f = flt[p];
    for (float& m : f.m_fuel) m = 0.0f;
    const int tanks = intlim(a.num_tanks, 0, ACF_TANK_DIM);
    for (int t = 0; t < tanks; ++t) f.m_fuel[t] = a.m_fuel_tot * fltlim(0.5f / float(tanks), 0.0f, a.tank_rat[t]);
    f.m_jettison = a.jett_is_slung ? 0.0f : 0.5f * a.m_jettison;
    const float fixed = a.m_displaced > 0.5f * a.m_max ? a.m_displaced - a.m_fuel_tot - a.m_jettison - a.m_empty
                                                        : 0.5f * (a.m_max - a.m_fuel_tot - a.m_jettison - a.m_empty);
    f.m_fixed = fltlim(fixed, 0.0f, 9.9e9f);
}

}  // namespace

void load_plane(int32_t p)
{
    if (!ip_aircraft(p)) return;

    ZQPUpdatePlaneNameAndPath(p, set.plane_name[p], set.plane_path[p]);
    for (int32_t& s : flt[p].fail_stat) s = 0;

    if (const int got = lp_read(p); got != 1) {
        if (p != 0 && got < 0) {
            acf_build_fail(p, "This aircraft file could not be read:", set.plane_path[p], "", "");
            lp_empty(p);
            return;
        }
        if (p != 0) lp_missing_other(p);
        if (p == 0 && got < 0) lp_unread_user();
        set_dflt_plane(p, app_path);
        if (lp_read(p) != 1) {
            MACIBM_alert(0, "I could not find the plane requested, and I could also not find the following:",
                         set.plane_path[p][0] ? set.plane_path[p] : set.dflt_plane_path,
                         "Be sure that default plane is in the 'Heavy Metal' folder in the 'Airplanes' folder.",
                         "Avimber needs this default plane to start: re-install the aircraft folders if it is "
                         "missing.",
                         16);
            return;
        }
    }

    if (p == 0) lp_report_header();
    flt[p].over_g = flt[p].over_vne = flt[p].over_vfe = flt[p].over_vle = 0;
    if (p == 0 && ck_in(pln[0].ac_type, 0, 2))
        for (int k = 0; k < ACF_ENGN_DIM; ++k)
            std::snprintf(partname[k], ACF_NAME_LEN, "%s", lp_rotor_names[pln[0].ac_type][k]);
    lp_thrust_points(p);

    // the build-up; another aircraft's design that fails leaves its slot empty
    void (*const build[])(int) = {set_plane_SI_units, set_plane_finite_wings, set_plane_prop_discs,
                                  set_plane_inertia,  set_plane_slat_effect,  set_plane_est_Vs,
                                  set_plane_downwash, check_acf};
    for (auto step : build) {
        step(p);
        if (p == 0 && acf_slot_empty(0)) {
            lp_user_default();
            return;
        }
        if (acf_slot_empty(p)) {
            lp_empty(p);
            return;
        }
    }

    if (p == 0) set.dump_cycle = 1;
    design_masses_keep(p);
    lp_initial_loads(p);

    for (int slot = 0; slot < ACF_HARDPOINT_DIM; ++slot)
        if (pln[p].wpn_name[slot][0]) read_write_wpn(p, slot, pln[p].wpn_name[slot], WPN_MODE_READ);
    load_plane_geo(1, 0, 0, p);

    if (p == 0) {
        compose_panel_pictures();
        lp_sounds();
    }
    ZQPEventHook(3, mnw.elapsed_time, 0.0f, 0, 0);
}
