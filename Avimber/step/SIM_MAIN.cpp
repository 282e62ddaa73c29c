// Avimber's start-up and main routine, and the aircraft snapshot: the other traffic picked from the
// aircraft folders, the records cleared, the start-up loads in their order and the first screen, WinMain;
// then snap_save and snap_recall, which pack an aircraft into a snapshot record and take it back.
#include "SIM_MAIN.h"

#include <cmath>
#include <cstring>

#include "FUNCT.h"
#include "GENWRLD.h"
#include "INITGEN.h"
#include "INITNAV.h"
#include "INITPLN.h"
#include "KQ_FILE.h"
#include "KQ_HARDWARE.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_PARTS.h"
#include "KQ_RANGE.h"
#include "KQ_SOUND.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_JOY.h"
#include "Kq_MNW.h"
#include "MENUS.h"
#include "ZQPluginGlue.h"
#include "platform.h"

// Starts at acf_path and goes down one folder per pass until a listing holds a plain file, with
// wrk_path as the folder that GetDirItems lists. Each plain file in that folder is loaded into
// slot i in turn, so the last one listed is the aircraft that stays. Slot 0 is refused because it
// is the user's own aircraft, loaded by sim_start_up.
void sim_pick_other_plane(int32_t i)
{
    if (i < 1 || i >= ACF_PLN_DIM) return;
    int restarts = 0;
    bool found = false;
    C_to_C(acf_path, wrk_path);
    while (!found) {
        const int n = GetDirItems(3);
        // the whole name from the entry's path: a long name is cut in g_file
        const size_t folder_len = strnlen(wrk_path, sizeof wrk_path);
        for (int k = 0; k < n; ++k) {
            if (g_is_folder[k]) continue;
            const int keep = int(sizeof set.plane_path[i]) - 1;
            snprintf(set.plane_path[i], sizeof set.plane_path[i], "%.*s", keep, g_path[k]);
            snprintf(set.plane_name[i], sizeof set.plane_name[i], "%.*s", int(sizeof set.plane_name[i]) - 1,
                     g_path[k] + folder_len);
            char line[SET_PATH_LEN + 64];
            snprintf(line, sizeof line, "Loading %s as other air traffic.", set.plane_name[i]);
            MACIBM_showinit(line);
            load_plane(i);
            found = true;
        }
        if (found) break;
        if (n > 0) {
            // With n above 0 and nothing found, every entry is a folder, so any index is a valid
            // way down. Slots 2 to 4 and 5 to 7 are steered into their named group where it is
            // listed; deeper down no name matches and the random pick stands. Other slots go by
            // chance at each level.
            int r = n > 1 ? intrand(0, n - 1) : 0;
            for (int k = 0; k < n; ++k) {
                if (i >= 2 && i <= 4 && strncmp(g_file[k], "General Aviation", 16) == 0) r = k;
                if (i >= 5 && i <= 7 && strncmp(g_file[k], "Heavy Metal", 11) == 0) r = k;
            }
            C_to_C(g_path[r], wrk_path);  // down into it
        } else {
            // An empty folder is a dead end: the search returns to the top and the random picks
            // can take another path. Only these dead ends are counted, so the alert comes on the
            // eleventh, however deep the folders are nested.
            C_to_C(acf_path, wrk_path);
            restarts++;
        }
        if (restarts > 10)
            MACIBM_alert(0, "I Could not find planes to put in the sky with you!",
                         "I suspect that maybe you have moved Avimber out of the 'Quenmark' folder?",
                         "Or maybe you have moved the 'Aircraft' folder out of the 'Quenmark' folder?",
                         "You may need to delete your copy of Avimber and re-install since I cannot seem to find "
                         "the planes in their correct places.",
                         16);
    }
}

// Must run before any load, because it wipes whatever the start-up puts into these records. It
// also fixes what a failed load leaves behind: init_gen_key_map keeps the map unchanged when its
// file is missing, and after this call that means a map of zeros. The aircraft models in pln and
// the window state in mnw are not touched here.
void sim_clear_records()
{
    plat_zero_fill(static_cast<void*>(landuse), sizeof landuse);
    plat_zero_fill(static_cast<void*>(cus_tex_name), sizeof cus_tex_name);
    plat_zero_fill(static_cast<void*>(obj_tex_name), sizeof obj_tex_name);
    plat_zero_fill(static_cast<void*>(&net_snap_snd), sizeof net_snap_snd);
    plat_zero_fill(static_cast<void*>(&net_snap_rcv), sizeof net_snap_rcv);
    plat_zero_fill(static_cast<void*>(&net_stat_snd), sizeof net_stat_snd);
    plat_zero_fill(static_cast<void*>(&net_stat_rcv), sizeof net_stat_rcv);
    plat_zero_fill(static_cast<void*>(&net_plan_snd), sizeof net_plan_snd);
    plat_zero_fill(static_cast<void*>(&net_plan_rcv), sizeof net_plan_rcv);
    plat_zero_fill(static_cast<void*>(flt), sizeof flt);
    plat_zero_fill(static_cast<void*>(&atm), sizeof atm);
    plat_zero_fill(static_cast<void*>(&env), sizeof env);
    plat_zero_fill(static_cast<void*>(&scn), sizeof scn);
    plat_zero_fill(static_cast<void*>(&nav), sizeof nav);
    plat_zero_fill(static_cast<void*>(&pat), sizeof pat);
    plat_zero_fill(static_cast<void*>(&set), sizeof set);
    plat_zero_fill(static_cast<void*>(&msc), sizeof msc);
    plat_zero_fill(static_cast<void*>(&rel), sizeof rel);
    plat_zero_fill(static_cast<void*>(&atc), sizeof atc);
    plat_zero_fill(static_cast<void*>(&fpl), sizeof fpl);
    plat_zero_fill(static_cast<void*>(&spe), sizeof spe);
}

// Needs the preferences and the user's aircraft loaded before it, as sim_start_up arranges. It
// does not test gdone between slots, so a quit asked for while these aircraft load takes effect at
// the next sim_step after the loop.
void sim_load_other_traffic()
{
    // the count is asked again before every slot
    for (int32_t i = 1; i < ZQP_planes_in_use(); ++i) {
        sim_pick_other_plane(i);
        // Written after the load, so the parked place stands whatever load_plane did to the slot.
        // It holds until something else moves the aircraft, such as snap_recall with a network
        // record.
        flt[i].x = SIM_PARKED_XZ;
        flt[i].z = SIM_PARKED_XZ;
    }
}

// Looks only for a plain file of that name in app_path; a folder called metar.rwx counts as
// absent, and the contents are not examined here.
int32_t sim_has_real_weather()
{
    char path[MNW_PATH_LEN];
    C_plus_C(app_path, "metar.rwx", path);
    return plat_exists(path) && !plat_is_dir(path) ? 1 : 0;
}

// A nonzero answer from the first handle_prefs call means there is nothing to show. Otherwise the
// second call, with 8 in place of 7, is made only after MACIBM_alert has returned, so a program
// that ends while the notice is up does not get that far.
void sim_first_run_notice()
{
    if (handle_prefs(3, 7, eul_path)) return;
    MACIBM_alert(0, "", "The End-User Liscence Agreement is located in the 'Instructions' folder. ('EULA.html')",
                 "The End-User Liscence Agreement states what Avimber may be used for, and the liability of Corvane "
                 "Research.",
                 "It also has some useful information for people using Avimber for actual aircraft design work.", 15);
    handle_prefs(3, 8, eul_path);
}

// The network choice is tested last and therefore wins: with start_qfl set and use_ip[3] on, the
// answer is 5, not 23. Index 0 of use_ip is not consulted. An answer of 0 means no first screen,
// and sim_start_up then leaves the engine, wind and rain sounds alone.
int32_t sim_first_screen()
{
    int32_t win = 0;
    if (mnw.start_qfl) win = 23;
    for (int s = 1; s <= 11; ++s)
        if (net.use_ip[s]) win = 5;
    return win;
}

namespace {

// Names the next start-up step on the progress screen; false once a quit
// was asked for (the window closed during the start-up), which ends the
// start-up there.
bool sim_step(const char* text)
{
    // Tested before the text is shown, so a quit during one step is acted on at the start of the
    // next; the step already running is completed.
    if (gdone) return false;
    MACIBM_showinit(text);
    return true;
}

}  // namespace

// The order carries dependencies. init_gen sets the defaults, so the preference files must be read
// after it or their values would be overwritten. A quit returns from the middle and leaves all
// later steps undone, including the choice of mnw.top_win and the call to MACIBM_startwind.
void sim_start_up()
{
    MACIBM_init();

    if (!sim_step("Will init gen.")) return;
    init_gen();
    if (!sim_step("Will handle general prefs.")) return;
    handle_prefs(0, 7, gen_path);
    if (!sim_step("Will handle pilot prefs.")) return;
    handle_prefs(2, 7, pil_path);
    if (!sim_step("Will load your plane.")) return;
    load_plane(0);

    sim_load_other_traffic();

    // Placed after the preferences and the user's aircraft, so these values replace whatever was
    // loaded for the same radios. rad_freq[3] is not set here and keeps its value.
    if (mnw.eq_FLradios) {
        nav.rad_freq[0] = nav.rad_freq[1] = 11170;
        nav.rad_freq[2] = 210;
        nav.com_freq[0] = nav.com_freq[1] = 12100;
    }

    if (!sim_step("Will read nav data.")) return;
    read_aptnavfix_dat();
    if (!sim_step("Will set lat/lon.")) return;
    get_basic_specs_with_apt_ID();
    if (!sim_step("Will read logbook.")) return;
    logbook_read();
    if (!sim_step("Will init joy.")) return;
    JOY_init();
    if (!sim_step("Will init hardware out.")) return;
    init_hardware_out();
    if (!sim_step("Will load region.")) return;
    load_region(1, "init");
    if (!sim_step("Will load textures.")) return;
    texture_update();

    if (!sim_step("Will init flight 0.")) return;
    // The ramp setting selects the last argument, 201 when it is zero and 200 otherwise. Both
    // calls come after the region and the textures have been loaded.
    if (set.start_ramp == 0) init_flt_0(208, 201);
    if (!sim_step("Will init flight 0.")) return;
    if (set.start_ramp != 0) init_flt_0(208, 200);

    atm.has_real_wx = sim_has_real_weather();
    if (gdone) return;
    sim_first_run_notice();

    mnw.top_win = sim_first_screen();
    // engine, wind and rain are heard only while flying: a first screen
    // stops them until it closes
    if (mnw.top_win != 0) play_engine_wind_rain(0);
    MACIBM_startwind(mnw.top_win, "ready to go");
}

// The main loop and the finish-up are called even when a quit cut the start-up short, so
// MACIBM_finishup has its turn on that path too.
int WinMain()
{
    sim_clear_records();
    sim_start_up();
    MACIBM_main_loop();
    MACIBM_finishup();
    return 0;
}

// ---------------------------------------------------------------- snapshots

namespace {

// The largest frequency and throttle (in hundredths) a snapshot carries:
// a radio field holds the frequency times 1000 in an int32.
constexpr int32_t k_snap_freq_max = 2000000;
// In thro_omega the throttle takes the thousands, so the largest word is about 999999.9. A float
// still resolves sixteenths there, which keeps the rotation speed usable and stops it from
// rounding up into the next thousand.
constexpr int32_t k_snap_thro_max = 999;
// the jettisonable load a record carries (two digits)
constexpr float k_snap_jettison_max = 99.0f;
// the rotation speed below an engine word's thousands, rad/s
constexpr float k_snap_omega_max = 999.9f;

// Each digit group is truncated toward zero, then limited (inttrunc_lim):
// any float, not a number included, gives a group within its digits.

// Whole degrees, wrapped once into 0..359.
int32_t snap_degrees(float v) { return intwrap(inttrunc_lim(v, -720, 720), 0, 359); }

// A value mapped linearly from lo..hi onto 0..99 (clamped), then limited.
int32_t snap_mapped(float v, float lo, float hi)
{
    // The middle of a range falls between two steps: slip 0 in -15..15 gives 49.5, stored as 49,
    // and reads back as 49 / 99 * 30 - 15, about -0.15. A centred value therefore does not return
    // as exactly zero.
    return inttrunc_lim(fltlim((v - lo) / (hi - lo) * 99.0f, 0.0f, 99.0f), 0, 99);
}

// rat is not limited here: 0 gives a, 1 gives b, and a value outside that span extrapolates.
// Callers whose result must stay within a range limit it themselves.
float lerp(float a, float b, float rat) { return a + (b - a) * rat; }

// Interpolation of angles across the shortest way.
float lerp_angle(float a, float b, float rat) { return a + fltwrap(b - a, -180.0f, 180.0f) * rat; }

// Covers every float of the record. The packed integer words cannot hold a non-finite value; their
// contents are bounded by the mask in snap_recall and by limits in some of the recall steps.
bool finite_record(const snap_struct& s)
{
    if (!std::isfinite(s.net_time)) return false;
    for (float v : s.pln_loc)
        if (!std::isfinite(v)) return false;
    for (float v : s.boat_xz)
        if (!std::isfinite(v)) return false;
    for (float v : s.thro_omega)
        if (!std::isfinite(v)) return false;
    return true;
}

// A record's place, speeds, attitude and the boats' places held to their
// physical ranges (a replay file's record is not checked for finite numbers
// first: not a number gives the range's value nearest 0).
void snap_hold_place(snap_struct& s)
{
    // The order is the layout of pln_loc that snap_save writes: place, speeds, then the, psi and
    // phi. A change to one list has to be made in the other and in the indices used by
    // recall_attitude and recall_motion.
    static const kq_range* const k_loc[9] = {&range_local, &range_height, &range_local, &range_speed, &range_speed,
                                               &range_speed, &range_angle,  &range_angle, &range_angle};
    for (int k = 0; k < 9; ++k) s.pln_loc[k] = range_hold(*k_loc[k], s.pln_loc[k]);
    for (float& v : s.boat_xz) v = range_hold(range_local, v);
}

}  // namespace

// Fills a local record and copies it out at the end, so a null pointer or a bad index leaves the
// caller's record as it was. Only part of it belongs to aircraft p: the clock, reference point,
// radios and boats come from the shared records whatever p is.
void snap_save(snap_struct* out, int32_t p)
{
    if (!out || p < 0 || p >= FLT_PLN_DIM) return;
    const flit_struct& f = flt[p];
    const acft_struct& a = pln[p];
    snap_struct s{};

    s.net_time = mnw.net_time;
    const int32_t lat = intround_lim(fastfabs(env.lat_ref), 0, 90);
    const int32_t lon = intround_lim(fastfabs(env.lon_ref), 0, 180);
    // Signs are stored as a digit, 2 for zero or positive and 1 for negative, so that a reference
    // of zero whole degrees keeps its side. A reference of 47, -122 gives 2471122: 2, then 47,
    // then 1, then 122. recall_region_place takes it apart in the same way.
    s.latlonrefcode = (env.lat_ref >= 0.0f ? 2 : 1) * 1000000 + lat * 10000 + (env.lon_ref >= 0.0f ? 2 : 1) * 1000 + lon;

    int32_t sit = 0;
    if (f.onground_any) sit += SNAP_SIT_GROUND;
    if (f.smoking) sit += SNAP_SIT_SMOKE;
    for (int e = 0; e < FLT_ENGN_DIM; ++e) {
        // Each flag is added at most once, so the sum acts as a set of bits. The engine flags
        // occupy FLT_ENGN_DIM neighbouring bits from SNAP_SIT_RUNNING and from SNAP_SIT_ABURNING,
        // and a new flag must not overlap them.
        if (f.ENGN_running[e]) sit += SNAP_SIT_RUNNING << e;
        if (f.ENGN_aburning[e]) sit += SNAP_SIT_ABURNING << e;
    }
    if (f.nav_lite) sit += SNAP_SIT_NAV_LITE;
    if (f.bea_lite) sit += SNAP_SIT_BEA_LITE;
    if (f.lan_lite) sit += SNAP_SIT_LAN_LITE;
    if (f.str_lite) sit += SNAP_SIT_STR_LITE;
    if (f.sbrkrqst > 0.0f) sit += SNAP_SIT_SPEED_BRAKE;
    s.int_sit = sit;

    // Four groups of two digits, each mapping -1..1 so that 0 becomes 50. Pitch 0, roll 0.5,
    // heading -1 and flaps 1 give 50750099. Full positive travel would be 100, is limited to 99 to
    // stay within its digits, and reads back as 0.98.
    s.con_defs1 = inttrunc_lim(f.FC_ptch * 50.0f + 50.0f, 0, 99) * 1000000 + inttrunc_lim(f.FC_roll * 50.0f + 50.0f, 0, 99) * 10000 +
                  inttrunc_lim(f.FC_hdng * 50.0f + 50.0f, 0, 99) * 100 + inttrunc_lim(f.flaprat * 50.0f + 50.0f, 0, 99);
    // Same layout as con_defs1, but the lower two groups are not scaled: the jettisonable load is
    // kept in whole units up to 99, and the nosewheel angle is shifted by 50, which covers
    // -50..49.
    s.con_defs2 = inttrunc_lim(f.swdi * 50.0f + 50.0f, 0, 99) * 1000000 + inttrunc_lim(f.elv_trim * 50.0f + 50.0f, 0, 99) * 10000 +
                  inttrunc_lim(f.m_jettison, 0, int32_t(k_snap_jettison_max)) * 100 +
                  inttrunc_lim(f.nosewheel_steer + 50.0f, 0, 99);
    s.con_defs3[0] = snap_degrees(a.vertcant[0]) * 1000 + snap_degrees(a.sidecant[0]);
    s.con_defs3[1] = snap_degrees(a.vertcant[1]) * 1000 + snap_degrees(a.sidecant[1]);
    s.con_defs3[2] = snap_degrees(f.cyclic_elev_disc_tilt[0]) * 1000 + snap_degrees(f.cyclic_ailn_disc_tilt[0]);
    s.con_defs3[3] = snap_degrees(f.cyclic_elev_disc_tilt[1]) * 1000 + snap_degrees(f.cyclic_ailn_disc_tilt[1]);

    for (int k = 0; k < FLT_GEAR_DIM; ++k) {
        const int part = FLT_GEAR_FIRST + k;
        // One digit for the lock, three for deployment in hundredths, six for deflection in
        // thousandths. Locked, fully deployed at 1.0 and deflected 0.123 gives 1100000123. The
        // largest word, 1999999999, still fits an int32, so the lock digit cannot go above 1.
        s.gear_sit[k] = (f.tire_locked[part] ? 1 : 0) * 1000000000 +
                        intround_lim(a.gear_deploy[part] * 100.0f, 0, 999) * 1000000 +
                        intround_lim(a.gear_def[part] * 1000.0f, 0, 999999);
    }
    // An airspeed of 120, a nosewheel speed of 35 and centred turn and slip give 12034949. The
    // nosewheel speed keeps only its tens digit, so 35 comes back as 30 and anything above 90 as
    // 90.
    s.indications = inttrunc_lim(f.v_ind, 0, 999) * 100000 + inttrunc_lim(f.nosewheel_speed * 0.1f, 0, 9) * 10000 +
                    snap_mapped(f.turnrate_roll, -55.0f, 55.0f) * 100 + snap_mapped(f.slip, -15.0f, 15.0f);
    // a frequency in its thousands, the standby below them (each bounded to its field)
    s.radio[0] = intlim(nav.rad_freq[0], 0, k_snap_freq_max) * 1000 + intlim(nav.rad_freq[2], 0, 999);
    s.radio[1] = intlim(nav.rad_freq[1], 0, k_snap_freq_max) * 1000 + intlim(nav.rad_freq[3], 0, 999);

    const float loc[9] = {f.x, f.y, f.z, f.vx, f.vy, f.vz, f.the, f.psi, f.phi};
    for (int k = 0; k < 9; ++k) s.pln_loc[k] = loc[k];
    s.boat_xz[0] = env.boat_x[0];
    s.boat_xz[1] = env.boat_z[0];
    s.boat_xz[2] = env.boat_x[1];
    s.boat_xz[3] = env.boat_z[1];
    // Headings are packed in tenths of a degree, four digits each: 90.5 and 350 give 9053500. The
    // limits before the wrap keep the input within one turn of the range, which is all that a
    // single wrap can bring back.
    s.boat_psi = intwrap(inttrunc_lim(10.0f * env.boat_psi[0], -3600, 7199), 0, 3599) * 10000 +
                 intwrap(inttrunc_lim(10.0f * env.boat_psi[1], -3600, 7199), 0, 3599);

    for (int e = 0; e < FLT_ENGN_DIM; ++e) {
        // The added 0.5 rounds the throttle to the nearest hundredth before truncation. Throttle
        // 0.75 with a rotation speed of 120.5 gives 75120.5, which recall_engines splits again at
        // the thousand.
        s.thro_omega[e] = float(inttrunc_lim(f.ENGN_thro[e] * 100.0f + 0.5f, 0, k_snap_thro_max) * 1000) +
                          fltlim(f.POINT_tacrad[e], 0.0f, k_snap_omega_max);
        // The offset of 5000 keeps the lower four digits positive for DVinc from -5000 to 4999.
        // Failure state 2 with a DVinc of -30 is stored as 24970, and 24970 - 20000 - 5000 gives
        // back -30.
        s.fail_dv[e] = f.fail_stat[43 + e] * 10000 + inttrunc_lim(f.DVinc[e] + 5000.0f, 0, 9999);
    }
    *out = s;
}

namespace {

// A digit group of a snapshot word: (v / div) % mod.
float snap_group(int32_t v, int32_t div, int32_t mod) { return float((v / div) % mod); }

// 1. a's position into this station's region frame
void recall_region_place(const snap_struct& a, float& ax, float& ay, float& az)
{
    const int32_t code = a.latlonrefcode;
    const int32_t rest = code % 1000000;
    float lat_used = float(rest / 10000) * ((code / 1000000) == 2 ? 1.0f : -1.0f);
    float lon_used = float(rest % 1000) * (((rest % 10000) / 1000) == 2 ? 1.0f : -1.0f);
    ax = a.pln_loc[0];
    ay = a.pln_loc[1];
    az = a.pln_loc[2];
    // Converts the place in a from the sender's reference point, passed as whole degrees, by
    // changing ax, ay and az in place. The record itself stays unconverted, so later steps must
    // use these three values for a's position.
    update_xyz_from_ref(&ax, &ay, &az, &lat_used, &lon_used);
}

// 2. flags, from the top one down
void recall_flags(flit_struct& f, int32_t sum)
{
    // Taking flags off by size works only from the highest bit down, with each flag larger than
    // the sum of all below it. A stray bit above the top flag would make every test succeed, which
    // is why snap_recall masks network records first.
    auto take = [&sum](int32_t flag) {
        if (sum >= flag) {
            sum -= flag;
            return 1;
        }
        return 0;
    };
    f.sbrkrqst = take(SNAP_SIT_SPEED_BRAKE) ? 1.0f : 0.0f;
    f.str_lite = take(SNAP_SIT_STR_LITE);
    f.lan_lite = take(SNAP_SIT_LAN_LITE);
    f.bea_lite = take(SNAP_SIT_BEA_LITE);
    f.nav_lite = take(SNAP_SIT_NAV_LITE);
    // Engines are taken from the last to the first because the flag grows with e; counting upwards
    // would let engine 0 claim the bits of the others.
    for (int e = FLT_ENGN_DIM - 1; e >= 0; --e) f.ENGN_aburning[e] = take(SNAP_SIT_ABURNING << e);
    for (int e = FLT_ENGN_DIM - 1; e >= 0; --e) f.ENGN_running[e] = take(SNAP_SIT_RUNNING << e);
    f.smoking = take(SNAP_SIT_SMOKE);
    f.onground_any = take(SNAP_SIT_GROUND);
}

// 3. attitude at the fraction
struct snap_attitude {
    float the, psi, phi;
};

// Each angle is blended the short way round and then wrapped into its own range. A heading going
// from 350 to 10 at rat 0.75 becomes 350 + 15 = 365 and is stored as 5. The result is used only in
// replay.
snap_attitude recall_attitude(const snap_struct& a, const snap_struct& b, float rat)
{
    const float the = fltwrap(lerp_angle(a.pln_loc[6], b.pln_loc[6], rat), -180.0f, 180.0f);
    const float psi = fltwrap(lerp_angle(a.pln_loc[7], b.pln_loc[7], rat), 0.0f, 360.0f);
    const float phi = fltwrap(lerp_angle(a.pln_loc[8], b.pln_loc[8], rat), -180.0f, 180.0f);
    return {the, psi, phi};
}

// 4. position: replay moves, the network moves the user's aircraft and steers the others
void recall_motion(flit_struct& f, const snap_struct& a, const snap_struct& b, float rat, int32_t mode, int32_t p,
                   float ax, float ay, float az, const snap_attitude& att)
{
    // Replay sets the full state, clock included, to the blend of both records, so the aircraft
    // stands exactly where the recording puts it at that fraction.
    if (mode == 4) {
        f.the = att.the;
        f.psi = att.psi;
        f.phi = att.phi;
        mnw.net_time = lerp(a.net_time, b.net_time, rat);
        f.x = lerp(ax, b.pln_loc[0], rat);
        f.y = lerp(ay, b.pln_loc[1], rat);
        f.z = lerp(az, b.pln_loc[2], rat);
        f.vx = lerp(a.pln_loc[3], b.pln_loc[3], rat);
        f.vy = lerp(a.pln_loc[4], b.pln_loc[4], rat);
        f.vz = lerp(a.pln_loc[5], b.pln_loc[5], rat);
    } else if (p == 0) {
        // The user's aircraft on a network takes the place and attitude of record a unblended, and
        // its velocities are left as they are.
        mnw.net_time = a.net_time;
        f.the = a.pln_loc[6];
        f.psi = a.pln_loc[7];
        f.phi = a.pln_loc[8];
        f.x = ax;
        f.y = ay;
        f.z = az;
    } else {
        // Other aircraft are steered rather than placed, which avoids visible jumps: the rates and
        // speeds are set to close the gap, and position and attitude are not written. With a
        // recorded vx of 50 and a place 10 ahead, vx becomes 55. The clock moves 1 percent of the
        // way per call, so one late record hardly disturbs it.
        mnw.net_time += 0.01f * (a.net_time - mnw.net_time);
        f.Q = 0.5f * fltwrap(a.pln_loc[6] - f.the, -180.0f, 180.0f);
        f.R = 0.5f * fltwrap(a.pln_loc[7] - f.psi, -180.0f, 180.0f);
        f.P = 0.5f * fltwrap(a.pln_loc[8] - f.phi, -180.0f, 180.0f);
        f.vx = a.pln_loc[3] + 0.5f * (ax - f.x);
        f.vy = a.pln_loc[4] + 0.5f * (ay - f.y);
        f.vz = a.pln_loc[5] + 0.5f * (az - f.z);
    }
}

// 5. controls
void recall_controls(flit_struct& f, const snap_struct& a, const snap_struct& b, float rat)
{
    // Each group is cut out of its word before blending; blending whole words would carry
    // fractions of one control into its neighbour. Groups 75 and 85 at rat 0.5 give 80, which is a
    // deflection of 0.6.
    auto ctrl = [&](int32_t va, int32_t vb, int32_t div) {
        return (lerp(snap_group(va, div, 100), snap_group(vb, div, 100), rat) - 50.0f) * 0.02f;
    };
    f.FC_ptch = ctrl(a.con_defs1, b.con_defs1, 1000000);
    f.FC_roll = ctrl(a.con_defs1, b.con_defs1, 10000);
    f.FC_hdng = ctrl(a.con_defs1, b.con_defs1, 100);
    f.flaprat = ctrl(a.con_defs1, b.con_defs1, 1);
    f.swdi = ctrl(a.con_defs2, b.con_defs2, 1000000);
    f.elv_trim = ctrl(a.con_defs2, b.con_defs2, 10000);
    // held to the field's digits, 0 .. 99 (the sender's load as snap_save
    // writes it): the digits of a record from the network are not checked,
    // and a negative word gives negative digits
    f.m_jettison = fltlim(lerp(snap_group(a.con_defs2, 100, 100), snap_group(b.con_defs2, 100, 100), rat), 0.0f,
                          k_snap_jettison_max);
    f.nosewheel_steer = lerp(snap_group(a.con_defs2, 1, 100), snap_group(b.con_defs2, 1, 100), rat) - 50.0f;
}

// 6. thrust lines and rotor tilts; engines and rotors 2 to 7 follow index 0
void recall_thrust_lines(flit_struct& f, acft_struct& pl, const snap_struct& a, const snap_struct& b, float rat)
{
    // Index e selects the thrust lines in con_defs3[e] and the rotor tilts in con_defs3[2 + e].
    // The tilts are wrapped back to -180..180, since snap_save stored a tilt of -5 as 355; the
    // cant angles are left as blended.
    for (int e = 0; e < 2; ++e) {
        pl.vertcant[e] =
            lerp_angle(snap_group(a.con_defs3[e], 1000, 1000), snap_group(b.con_defs3[e], 1000, 1000), rat);
        pl.sidecant[e] = lerp_angle(snap_group(a.con_defs3[e], 1, 1000), snap_group(b.con_defs3[e], 1, 1000), rat);
        f.cyclic_elev_disc_tilt[e] = fltwrap(lerp_angle(snap_group(a.con_defs3[2 + e], 1000, 1000),
                                                        snap_group(b.con_defs3[2 + e], 1000, 1000), rat),
                                             -180.0f, 180.0f);
        f.cyclic_ailn_disc_tilt[e] = fltwrap(
            lerp_angle(snap_group(a.con_defs3[2 + e], 1, 1000), snap_group(b.con_defs3[2 + e], 1, 1000), rat),
            -180.0f, 180.0f);
    }
    for (int e = 2; e < FLT_ENGN_DIM; ++e) {
        pl.vertcant[e] = pl.vertcant[0];
        pl.sidecant[e] = pl.sidecant[0];
        f.cyclic_elev_disc_tilt[e] = f.cyclic_elev_disc_tilt[0];
        f.cyclic_ailn_disc_tilt[e] = f.cyclic_ailn_disc_tilt[0];
    }
}

// 7. gear
void recall_gear(flit_struct& f, acft_struct& pl, const snap_struct& a, const snap_struct& b, float rat)
{
    for (int k = 0; k < FLT_GEAR_DIM; ++k) {
        const int part = FLT_GEAR_FIRST + k;
        // The lock is a switch and is taken from a alone, while deployment and deflection are
        // blended. The factors undo the hundredths and thousandths of snap_save.
        f.tire_locked[part] = a.gear_sit[k] / 1000000000;
        pl.gear_deploy[part] =
            lerp(snap_group(a.gear_sit[k], 1000000, 1000), snap_group(b.gear_sit[k], 1000000, 1000), rat) * 0.01f;
        pl.gear_def[part] =
            lerp(snap_group(a.gear_sit[k], 1, 1000000), snap_group(b.gear_sit[k], 1, 1000000), rat) * 0.001f;
    }
}

// 8, 9. indications; the wheels turn with the nosewheel speed
void recall_indications(flit_struct& f, const snap_struct& a, const snap_struct& b, float rat, int32_t p)
{
    f.v_ind = lerp(snap_group(a.indications, 100000, 100000), snap_group(b.indications, 100000, 100000), rat);
    f.nosewheel_speed =
        lerp(snap_group(a.indications, 10000, 10), snap_group(b.indications, 10000, 10), rat) * 10.0f;
    // Reverses snap_mapped over the same -55..55 span; the limits here and in snap_save must be
    // changed together, and likewise for the slip below.
    f.turnrate_roll =
        lerp(snap_group(a.indications, 100, 100), snap_group(b.indications, 100, 100), rat) / 99.0f * 110.0f - 55.0f;
    f.slip = lerp(snap_group(a.indications, 1, 100), snap_group(b.indications, 1, 100), rat) / 99.0f * 30.0f - 15.0f;
    for (int part = FLT_GEAR_FIRST; part < FLT_GEAR_FIRST + FLT_GEAR_DIM; ++part)
        if (have_this_part(p, part, 4)) f.tire_speed_term[part] = f.nosewheel_speed;
}

// 10. radios of the user's aircraft
void recall_radios(const snap_struct& a, int32_t p)
{
    // nav holds a single set of radios, that of the user, so a record for another aircraft must
    // not retune them. The values come from a without blending, because a frequency between two
    // settings would be meaningless: 11170210 gives 11170 and 210.
    if (p == 0) {
        nav.rad_freq[0] = a.radio[0] / 1000;
        nav.rad_freq[2] = a.radio[0] % 1000;
        nav.rad_freq[1] = a.radio[1] / 1000;
        nav.rad_freq[3] = a.radio[1] % 1000;
    }
}

// 11. ships (headings in tenths, interpolated straight)
void recall_ships(const snap_struct& a, const snap_struct& b, float rat, int32_t mode)
{
    env.boat_psi[0] = lerp(snap_group(a.boat_psi, 10000, 1000000), snap_group(b.boat_psi, 10000, 1000000), rat) * 0.1f;
    env.boat_psi[1] = lerp(snap_group(a.boat_psi, 1, 10000), snap_group(b.boat_psi, 1, 10000), rat) * 0.1f;
    for (int k = 0; k < 2; ++k) {
        const float bx = lerp(a.boat_xz[2 * k], b.boat_xz[2 * k], rat);
        const float bz = lerp(a.boat_xz[2 * k + 1], b.boat_xz[2 * k + 1], rat);
        // Replay puts the ships in place and zeroes their speeds so that they do not drift off the
        // recorded track. Otherwise only the speed is set, to a tenth of the gap: a ship 20 short
        // of its place gets 2, and slows as it closes in.
        if (mode == 4) {
            env.boat_x[k] = bx;
            env.boat_z[k] = bz;
            env.boat_vx[k] = 0.0f;
            env.boat_vz[k] = 0.0f;
        } else {
            env.boat_vx[k] = 0.1f * (bx - env.boat_x[k]);
            env.boat_vz[k] = 0.1f * (bz - env.boat_z[k]);
        }
    }
}

// 12. engines: throttle in the thousands, rotation speed below them
void recall_engines(flit_struct& f, const snap_struct& a, const snap_struct& b, float rat, int32_t mode)
{
    for (int e = 0; e < FLT_ENGN_DIM; ++e) {
        // The thousands are split off in each record before blending. Splitting a blended word
        // would mix fractions of the throttle into the rotation speed.
        const float thr_a = std::floor(a.thro_omega[e] / 1000.0f);
        const float thr_b = std::floor(b.thro_omega[e] / 1000.0f);
        f.ENGN_thro[e] = fltlim(lerp(thr_a, thr_b, rat) * 0.01f, 0.0f, 0.01f * float(k_snap_thro_max));
        // held to the field's range: in a word so large that its float
        // steps pass a thousand, the word less its thousands is any number
        const float omega_a = fltlim(a.thro_omega[e] - 1000.0f * thr_a, 0.0f, k_snap_omega_max);
        const float omega_b = fltlim(b.thro_omega[e] - 1000.0f * thr_b, 0.0f, k_snap_omega_max);
        f.ENGN_tacrad[e] = f.POINT_tacrad[e] = lerp(omega_a, omega_b, rat);
        // While window 19 is on top, the failure states and DVinc keep their present values;
        // throttle and rotation speed are still taken from the records.
        if (mnw.top_win != 19) {
            int32_t fail_a = a.fail_dv[e] / 10000;
            const int32_t fail_b = b.fail_dv[e] / 10000;
            const float dv_a = float(a.fail_dv[e] - 10000 * fail_a - 5000);
            const float dv_b = float(b.fail_dv[e] - 10000 * fail_b - 5000);
            // Limited only after dv_a has been worked out, because that subtraction needs the
            // unlimited quotient. For a word of 94970 the quotient 9 gives -30, whereas the
            // limited 6 would give 29970.
            if (mode != 4) fail_a = intlim(fail_a, 0, 6);
            // With use_ip[9] on, this station keeps its own failure states. The state comes from a
            // without blending, as it is a code and not a quantity.
            if (!net.use_ip[9]) f.fail_stat[43 + e] = fail_a;
            f.DVinc[e] = lerp(dv_a, dv_b, rat);
        }
    }
}

}  // namespace

// The records are taken by value, so the masking and range limits below do not alter the caller's
// copies. rat is the fraction of the way from a to b. Mode 4 is replay and any other mode is
// treated as network; flags, lock digits, radios and failure states follow a.
void snap_recall(snap_struct a, snap_struct b, float rat, int32_t mode, int32_t p)
{
    if (p < 0 || p >= FLT_PLN_DIM) return;
    if (mode != 4) {
        // a record from the network is checked before it touches the state
        if (!finite_record(a) || !finite_record(b) || !std::isfinite(rat)) {
            xer << "A network snapshot holding a number that is not finite was dropped!\n";
            xer.flush();
            return;
        }
        // Drops bits above the known flags, as recall_flags requires.
        a.int_sit &= (1 << SNAP_SIT_BITS) - 1;
        b.int_sit &= (1 << SNAP_SIT_BITS) - 1;
    }
    snap_hold_place(a);
    snap_hold_place(b);
    flit_struct& f = flt[p];
    acft_struct& pl = pln[p];

    float ax, ay, az;
    // Steps 1 and 3 must come before 4, which uses their results. The remaining steps write
    // separate fields and do not depend on one another.
    recall_region_place(a, ax, ay, az);                              // 1
    recall_flags(f, a.int_sit);                                      // 2
    const snap_attitude att = recall_attitude(a, b, rat);            // 3
    recall_motion(f, a, b, rat, mode, p, ax, ay, az, att);           // 4
    recall_controls(f, a, b, rat);                                   // 5
    recall_thrust_lines(f, pl, a, b, rat);                           // 6
    recall_gear(f, pl, a, b, rat);                                   // 7
    recall_indications(f, a, b, rat, p);                             // 8, 9
    recall_radios(a, p);                                             // 10
    recall_ships(a, b, rat, mode);                                   // 11
    recall_engines(f, a, b, rat, mode);                              // 12
}
