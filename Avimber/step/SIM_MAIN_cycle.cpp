// The cycle of one aircraft in the application step: position, updater,
// wheels, puffs, propellers, and the user's sounds and call-outs.
#include <cmath>
#include <cstring>

#include "DO_ATC.h"
#include "FUNCT.h"
#include "GENWRLD.h"
#include "KQ_FILE_acf.h"
#include "KQ_GEO.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PARTS.h"
#include "KQ_PUFFS.h"
#include "KQ_SOUND.h"
#include "KQ_TERRAIN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "P_UTILS.h"
#include "SIM_MAIN_step.h"

namespace {

constexpr float k_ft = 0.3048f;
constexpr float k_radtodeg = float(kq_radtodeg);
constexpr float k_pi = float(kq_pi);
constexpr int k_call_dim = 11;
// Heights fall in step with the sound numbers: entry k plays buffer 31 + k, so 1000 ft plays 31
// and 10 ft plays 41. Inserting or reordering a height shifts the call-outs of the others.
constexpr float k_call_ft[k_call_dim] = {1000, 500, 400, 300, 200, 100, 50, 40, 30, 20, 10};

// What the cycle keeps between calls.
struct cycle_state {
    // Starts at zero, so a mass of zero or more can't look like a drop on an aircraft's first
    // step.
    float o_m_jettison[FLT_PLN_DIM] = {};  // jettisonable mass at each aircraft's previous step
    int32_t o_replay_mode = 0;             // replay state at the previous call
    int32_t o_lit[3] = {};                 // marker lamps at the previous 10 Hz tick
    int32_t o_warn = 0, o_rain = 0;        // warning horn and rain sound at the previous tick
    bool chatter_set = false;              // the first chatter time has been drawn
    float next_chatter = 0.0f;             // msc.time_run of the next chatter
    float next_gpws = 0.0f;                // msc.time_run of the next ground-proximity call
    int32_t o_below[k_call_dim] = {};      // below each call height at the previous call
};
cycle_state cs;

// Index into the latitude and longitude offset tables. Every planet value other than 1 uses entry
// 0.
int planet_index() { return mnw.planet == 1 ? 1 : 0; }

// 0..360 whatever the size of the step.
float wrap360(float a)
{
    // fmod keeps the sign of its input, so -370 gives -10 here and the next line turns that into
    // 350.
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

// ------------------------------------------------------------ 1, 2. position
void position(int p)
{
    flit_struct& f = flt[p];
    // Latitude, longitude and height follow from the scene coordinates for every aircraft. What
    // comes after the return below also writes env and nav, which the whole program shares, and so
    // belongs to the user's aircraft alone.
    latlonel_with_xyz(&f.lat, &f.lon, &f.h, f.x, f.y, f.z);
    if (p != 0) return;

    const int pl = planet_index();
    f.lat = fltwrap(f.lat, -90.0f, 90.0f);
    f.lon = fltwrap(f.lon, -180.0f, 180.0f);
    // The scene velocities are copied first because shift_axis_location changes them through
    // pointers, using the aircraft's offset from the reference point. f.vx, f.vy and f.vz keep
    // their values, and the vertical result ends up in vh_ind.
    f.ve = f.vx;
    f.vs = f.vz;
    float vy = f.vy;
    const float dlat = fltwrap(f.lat - env.lat_ref - lat_secs_os[pl], -90.0f, 90.0f);
    const float dlon = fltwrap(f.lon - env.lon_ref - lon_secs_os[pl], -180.0f, 180.0f);
    shift_axis_location(dlat, dlon, &f.ve, &vy, &f.vs, 1);
    f.vh_ind = vy;

    // Altimeter rule of 1000 ft per inch of mercury: a setting 0.20 above the sea-level pressure
    // reads 200 ft, or 60.96 m, too high.
    f.h_ind = f.h + (nav.baro_set - atm.sea_press_HG) * 1000.0f * k_ft;
    check_for_shift(f.lat, f.lon);

    float vx_deck, vy_deck, vz_deck;
    // The call also fills f.i and f.j, which cell_is_wet reads later in the cycle. The ground
    // height stored in env serves the puffs and the height above ground below.
    env.local_y_cg =
        find_local_y(f.x, f.z, &vx_deck, &vy_deck, &vz_deck, &f.i, &f.j, 1, "update_scene_3d local_y_cg");
    // Taking off h_eqlbm makes the height zero when the aircraft rests at that distance above the
    // ground: y 103, h_eqlbm 3 and ground 100 give 0. ground_proximity works from this value.
    f.y_agl = f.y - pln[p].h_eqlbm - env.local_y_cg;
}

// ------------------------------------------------------------ 3. updater
void updater(int p)
{
    // Network data wins over every other source, even for the user's aircraft and during a replay.
    // Other traffic that isn't on the network gets no update here while a replay runs.
    const bool replaying = set.replay_mode != 0;
    if (loc_from_net(p))
        update_with_net(p);
    else if (p == 0 && !replaying)
        update_with_fullsim1(p);
    else if (p == 0)
        update_with_replay(p);
    else if (!replaying)
        update_with_AI(p);
}

// ------------------------------------------------------------ 6. wheels
void wheels(int p)
{
    flit_struct& f = flt[p];
    const acft_struct& a = pln[p];
    for (int g = FLT_GEAR_FIRST; g < FLT_GEAR_FIRST + FLT_GEAR_DIM; ++g) {
        if (!have_this_part(p, g, 4)) continue;
        const bool touching = a.gear_def[g] > 0.0f;
        float& now = f.tire_speed_now[g];
        if (touching) {
            // The tyre spins up at 150 m/s per second and the limit stops it overshooting the
            // ground speed: with a 0.02 s step it gains 3 m/s a step and matches 60 m/s after 20
            // steps. When the ground speed falls, the limit pulls the tyre down at once.
            const float term = f.tire_speed_term[g];
            now += sign(term) * 150.0f * mnw.prd;
            now = fltlim(now, -fastfabs(term), fastfabs(term));
        } else {
            // Off the ground the wheel loses 5 m/s each second, so 60 m/s takes 12 s to run down.
            now = fltmax2(now - 5.0f * mnw.prd, 0.0f);
        }
        // Comes after the spin-up so that a locked wheel has no speed at all, and tyre_smoke then
        // sees the full ground speed as skid.
        if (f.tire_locked[g]) now = 0.0f;
        // Speed over radius is rad/s, turned into degrees for this step; the test avoids a
        // division by zero. The array is shared with propellers(), which keeps its angles at the
        // engine indices.
        if (a.gear_tirrad[g] > 0.0f) f.tire_prop_rot[g] = wrap360(f.tire_prop_rot[g] + now / a.gear_tirrad[g] * k_radtodeg * mnw.prd);
        if (touching && f.tire_locked[g]) {
            // Adds up the metres slid with the wheel locked; beyond 100 the failure state is set,
            // and nothing here clears it.
            f.tire_drag_dis[g] += mnw.prd * f.tire_speed_term[g];
            if (f.tire_drag_dis[g] > 100.0f) f.fail_stat[g - 23] = 6;
        }
        // The slide distance fades by a tenth each second, so short lock-ups far apart don't add
        // up to a failure. A steady slide levels off at ten times its speed, so 10 m/s or less
        // never passes the 100 m limit, while 50 m/s does in a little over 2 s.
        f.tire_drag_dis[g] *= 1.0f - 0.1f * mnw.prd;
    }
}

// ------------------------------------------------------------ 7. exhaust
bool cell_is_wet(const flit_struct& f) { return poly_is_wet(f.i, f.j); }

void exhaust(int p)
{
    flit_struct& f = flt[p];
    const acft_struct& a = pln[p];
    const float speed = pythag(f.vx, f.vy, f.vz);
    const float c_snd = fltmax2(atm.spd_snd, 1.0f);
    const int n = intlim(a.num_thrustpoints, 0, FLT_ENGN_DIM);
    for (int e = 0; e < n; ++e) {
        if ((a.ac_type == 1 || a.ac_type == 2) && e == 1) continue;
        const int type = a.en_type[e];
        if (type == EN_TYPE_TIP_ROCKET || f.fail_stat[51 + e] == 6) continue;

        float ox, oy, oz, bx, by, bz, vx, vy, vz;
        lcl_to_wrl(a.Xarm[e], a.Yarm[e], a.Zarm[e], &ox, &oy, &oz, p);
        // The puff's velocity is DVinc along the thrust point's own z axis, turned first by that
        // point's transform and then into world axes.
        xfrm3d_vec(0.0f, 0.0f, f.DVinc[e], &bx, &by, &bz, p, e);
        lcl_to_wrl(bx, by, bz, &vx, &vy, &vz, p);
        const float x = f.x + ox + vx * mnw.prd;
        const float y = f.y + oy + vy * mnw.prd;
        const float z = f.z + oz + vz * mnw.prd;

        // s1 sizes the spray and s2 the exhaust puff. A kind of -1 means no exhaust: the propeller
        // and lift-fan types keep it unless cold air, smoke or fire sets one below.
        float s1 = -1.0f, s2 = -1.0f, alpha = 0.0f;
        int kind = -1;
        // Scales the size with exhaust plus flight speed as a share of the speed of sound, held to
        // 0.25..1. For example, 30 + 40 m/s at 340 m/s with factor 4 gives 0.82.
        auto r_of = [&](float factor) { return fltlim((fastfabs(f.DVinc[e]) + speed) / c_snd * factor, 0.25f, 1.0f); };
        if (type == EN_TYPE_RECIP_CARB || type == EN_TYPE_RECIP_INJECTED || type == EN_TYPE_TURBINE ||
            type == EN_TYPE_TURBINE_DIRECT || type == EN_TYPE_LIFT_FAN) {
            s1 = s2 = std::sqrt(fltmax2(a.discarea[e], 0.0f) / k_pi) * r_of(4.0f);
        } else if (type == EN_TYPE_JET) {
            s1 = s2 = 2.5f * std::sqrt(fltmax2(a.face_jet, 0.0f) / k_pi) * r_of(1.5f);
            kind = 24;
            alpha = f.ENGN_thro[e] * atm.sigma * 0.12f;
        } else if (type == EN_TYPE_FAN_JET) {
            s1 = 2.5f * std::sqrt(fltmax2(a.face_jet, 0.0f) / k_pi) * r_of(2.0f);
            s2 = s1 / 2.0f;
            kind = 24;
            alpha = f.ENGN_thro[e] * atm.sigma * 0.04f;
        } else if (type == EN_TYPE_ROCKET) {
            // Size grows with the root of the thrust: 10000 gives 2 and 1000000 gives 20.
            s1 = s2 = 0.02f * std::sqrt(fastfabs(f.POINT_thrust[e]));
            kind = 0;
            alpha = 1.0f;
        }
        if (type != EN_TYPE_TURBINE_DIRECT && type != EN_TYPE_ROCKET) {
            // condensation in cold air: none at 240 K, full at 220 K
            const float t_k = find_temp_cel(f.y) + 273.0f;
            const float c = fltlim((240.0f - t_k) / 20.0f, 0.0f, 1.0f);
            // At 237 K c is 0.15, which beats a jet's full-throttle 0.12 but not a colder-air
            // value already higher. The throttle is applied only after the comparison, and a fan
            // jet's puff widens from half to full size.
            if (c > alpha) {
                s2 = s1;
                kind = 0;
                alpha = c * f.ENGN_thro[e];
            }
        }
        const bool engine_fire = f.fail_stat[43 + e] == 6;
        if (f.smoking) {
            kind = 0;
            alpha = 1.0f;
        }
        // Tested after the smoke so that fire decides the puff when both are present.
        if (engine_fire) {
            kind = 21;
            alpha = 1.0f;
        }
        const int rev = f.ENGN_rev_rat[e] > 0.0f ? 1 : 0;
        // s2 may still be its starting -1 for an engine type without a branch above, and a
        // negative root would spoil the puff and contrail arguments.
        const float size = fltmax2(s2, 0.0f);
        if ((f.ENGN_running[e] || f.smoking || engine_fire) && kind >= 0)
            spawn_puff(x, y, z, vx, vy, vz, env.local_y_cg, s2, 4.0f, 7.5f * std::sqrt(size), kind, alpha, rev);
        if (scn.vis_math_level == 5 && p == 0)
            spawn_contrail(x, y, z, vx, vy, vz, s2, s2 / 2.0f, 15.0f * std::sqrt(size), p, e);
        // Spray needs either water below without a deck or object in between, or a runway
        // condition above zero. It uses s1 and doesn't depend on the engine running.
        if ((cell_is_wet(f) && !env.on_carr && !env.on_frig && !env.on_obj) || atm.rwy_cond > 0)
            spawn_puff(x, y, z, vx, vy, vz, env.local_y_cg, s1, 4.0f, 5.0f, 35, 1.0f, rev);
    }
}

// ------------------------------------------------------------ 8. tyre smoke and rolling sound
void tyre_smoke(int p)
{
    flit_struct& f = flt[p];
    const acft_struct& a = pln[p];
    const float speed = pythag(f.vx, f.vy, f.vz);
    const bool terrain = env.surf_type <= 49;
    for (int g = FLT_GEAR_FIRST; g < FLT_GEAR_FIRST + FLT_GEAR_DIM; ++g) {
        if (!have_this_part(p, g, 4) || !(a.gear_def[g] > 0.0f)) continue;
        float cx, cy, cz;
        lcl_to_wrl(a.gear_xnodef[g], a.gear_ynodef[g], a.gear_znodef[g], &cx, &cy, &cz, p);
        cx += f.x;
        cy += f.y;
        cz += f.z;
        // skid1 drives the puff and skid2 the sound. On a runway condition above zero the puff
        // follows the full rolling speed, so a wheel turning freely at 30 m/s still throws one,
        // while the sound still needs real slip. On terrain both follow the rolling speed. The
        // slip relies on wheels() having run first in this cycle.
        float skid1 = fastfabs(f.tire_speed_term[g] - f.tire_speed_now[g]);
        float skid2 = skid1;
        if (atm.rwy_cond > 0) skid1 = f.tire_speed_term[g];
        if (terrain) skid1 = skid2 = f.tire_speed_term[g];
        const float size = fltlim(skid1 / 50.0f, 0.0f, 1.0f) * 4.0f * a.gear_tirrad[g];
        // Raising the centre by half the size rests the puff on the contact point instead of
        // burying half of it.
        if (skid1 > 10.0f)
            spawn_puff(cx, cy + size / 2.0f, cz, 0.0f, 0.0f, 0.0f, env.local_y_cg - size / 2.0f, size, 1.0f, 3.0f, 33,
                       1.0f, 0);
        if (p == 0 && (skid2 > 10.0f || terrain) && !cell_is_wet(f)) {
            int buf = atm.rwy_cond > 0 ? 20 : 19;
            const int st = env.surf_type;
            if (st == 114 || st == 115 || st == 116 || st == 119 || st == 120 || terrain) buf = 21;
            // Later choices override earlier ones, so sinking faster than 2.54 m/s, which is 500
            // ft/min, wins over the surface sounds.
            if (f.vy < -2.54f) buf = 23;
            play_buffer(buf, 0, 1.0f, fltlim(0.2f * speed + 0.2f * fastfabs(f.vy), 0.0f, 1.0f));
        }
    }
}

// ------------------------------------------------------------ 9. take-off rockets
void jato(int p)
{
    if (p != 0 || !mnw.puff20 || !set.jato_on) return;
    const flit_struct& f = flt[p];
    const acft_struct& a = pln[p];
    float ox, oy, oz, vx, vy, vz;
    lcl_to_wrl(0.0f, a.jato_Y, a.jato_Z, &ox, &oy, &oz, p);
    const float c = atm.spd_snd;
    const float th = a.jato_theta * float(kq_degtorad);
    // The plume leaves at four times the speed of sound, tilted down by the angle: 0 degrees sends
    // it straight along +z, 30 degrees puts half of it downward.
    lcl_to_wrl(0.0f, -4.0f * c * std::sin(th), 4.0f * c * std::cos(th), &vx, &vy, &vz, p);
    spawn_puff(f.x + ox, f.y + oy, f.z + oz, vx, vy, vz, env.local_y_cg,
               0.005f * std::sqrt(fltmax2(a.jato_thrust, 0.0f)), 5.0f, 10.0f, 10, 1.0f, 0);
}

// ------------------------------------------------------------ 10. jettison cloud
void jettison(int p)
{
    flit_struct& f = flt[p];
    const acft_struct& a = pln[p];
    // A fall in mass since the last step starts a four-second cloud. The other two tests keep a
    // change of mass at the start of a flight, or on entering or leaving a replay, from counting
    // as a drop.
    if (msc.time_flt > 0.1f && f.m_jettison < cs.o_m_jettison[p] && set.replay_mode == cs.o_replay_mode)
        f.time_jett_over = mnw.elapsed_time + 4.0f;
    // Stored after the comparison and on every call, so one release triggers the timer once.
    cs.o_m_jettison[p] = f.m_jettison;
    cs.o_replay_mode = set.replay_mode;
    if (!a.jett_is_slung && mnw.puff20 && mnw.elapsed_time < f.time_jett_over) {
        float ox, oy, oz;
        lcl_to_wrl(0.0f, a.body_Y[36][6][8], 0.0f, &ox, &oy, &oz, p);
        spawn_puff(f.x + ox, f.y + oy, f.z + oz, f.vx, f.vy, f.vz, -99999.0f, 1.0f, 15.0f, 10.0f, 17, 1.0f, 0);
    }
}

// ------------------------------------------------------------ 11. propellers
void propellers(int p)
{
    flit_struct& f = flt[p];
    const acft_struct& a = pln[p];
    for (int e = 0; e < FLT_ENGN_DIM; ++e) {
        // Below 15 rad/s, about 143 rpm, the drawn propeller turns at its true rate; from there on
        // it turns at a steady 180 degrees a second.
        const float rate = f.POINT_tacrad[e] < 15.0f ? f.POINT_tacrad[e] * k_radtodeg : 180.0f;
        f.tire_prop_rot[e] = wrap360(f.tire_prop_rot[e] - mnw.prd * a.prop_dir[e] * rate);
    }
}

// ------------------------------------------------------------ 13. markers, horn and rain
void play_once(int buf) { play_buffer(buf, 0, 1.0f, 1.0f); }

void markers()
{
    const flit_struct& f = flt[0];
    // The lamps are cleared on every tick and lit again below only in their flashing phase, which
    // makes them blink.
    nav.om_lit = nav.mm_lit = nav.im_lit = 0;
    bool in_om = false, in_mm = false, in_im = false;
    if (!f.onground_all) {
        // nav_wrl_max is the last index in use, not a count, so the loop includes it; the cap
        // keeps it inside the arrays.
        const int last = intmin2(nav_wrl_max, NAV_WRL_DIM - 1);
        for (int n = 0; n <= last; ++n) {
            if (!nav_inreg[n]) continue;
            const int t = nav_type[n];
            if (t < 7 || t > 9) continue;
            // Half-widths in degrees: 0.008 of latitude is about 890 m, 0.004 about 445 m and
            // 0.002 about 220 m. East to west the box narrows towards the poles. The longitude
            // wrap below lets it span the 180 degree line.
            const float lim = t == 7 ? 0.008f : (t == 8 ? 0.004f : 0.002f);
            if (fastfabs(nav_lat[n] - f.lat) < lim && fastfabs(fltwrap(nav_lon[n] - f.lon, -180.0f, 180.0f)) < lim) {
                if (t == 7) in_om = true;
                if (t == 8) in_mm = true;
                if (t == 9) in_im = true;
            }
        }
    }
    // Phase within the second, in tenths: a net_time of 12.34 gives 123 and so phase 3. A negative
    // time would leave a negative remainder, hence the correction.
    int k = intround(mnw.net_time * 10.0f) % 10;
    if (k < 0) k += 10;
    const bool audible = nav.marker_panel && nav.beacon_aud;
    // One five-tenths flash a second. Here and below the sound starts only on the tick where the
    // lamp comes on, by comparison with o_lit.
    if (in_om && k <= 4) {
        nav.om_lit = 1;
        if (!cs.o_lit[0] && audible) play_once(43);
    }
    // A short flash, then a long one in each second, with buffer 42 for the short and 43 for the
    // long.
    if (in_mm && (k <= 1 || (k >= 4 && k <= 8))) {
        nav.mm_lit = 1;
        if (!cs.o_lit[1] && audible) play_once(k <= 1 ? 42 : 43);
    }
    // Three short flashes in each second, at phases 0, 3 and 6.
    if (in_im && (k <= 1 || k == 3 || k == 4 || k == 6 || k == 7)) {
        nav.im_lit = 1;
        if (!cs.o_lit[2] && audible) play_once(42);
    }
    // Sound cut while over a marker stays cut until the aircraft is clear of all three kinds, then
    // comes back for the next one.
    if (!in_om && !in_mm && !in_im) nav.beacon_aud = 1;
    cs.o_lit[0] = nav.om_lit;
    cs.o_lit[1] = nav.mm_lit;
    cs.o_lit[2] = nav.im_lit;
}

void horn_and_rain()
{
    const flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    const bool gear_cond = a.gearhornEQ && a.gear_retract && f.ENGN_thro[0] < 0.01f && set.gear_handle == 0;
    // Re-arms the horn once its condition ends, so a horn that was silenced stays quiet only for
    // the present case.
    if (!gear_cond) nav.gear_horn = 1;
    // Stall and gear warnings share buffer 13. Merging them first means a change from one to the
    // other neither restarts nor stops the sound.
    const int warn = (f.stallwarning || (gear_cond && nav.gear_horn)) ? 1 : 0;
    const int rain = (atm.temp_sea_C > 0.0f && atm.precip_now > 0.01f) ? 1 : 0;
    if ((a.has_stallwarn || a.gearhornEQ) && warn != cs.o_warn) {
        if (warn)
            play_buffer(13, 1, 1.0f, 1.0f);
        else
            stop_buffer(13);
    }
    if (rain != cs.o_rain) {
        if (rain)
            play_buffer(11, 1, 1.0f, 0.0f);
        else
            stop_buffer(11);
    }
    cs.o_warn = warn;
    cs.o_rain = rain;
}

// ------------------------------------------------------------ 15. radio chatter
void chatter()
{
    if (!set.atc_chatter || mnw.planet != 0 || mnw.elapsed_time < mnw.verbal_timeout) return;
    if (fpl.onfile || fpl.activated || atc.vectors_in_progress) return;
    if (!cs.chatter_set) {
        cs.chatter_set = true;
        cs.next_chatter = fltrand(5.0f, 30.0f);
    }
    if (msc.time_run <= cs.next_chatter) return;
    const int b = intlim(intrand(45, 94), 45, SND_BUF_DIM - 1);
    // The wait counts from the end of this clip: density 1 leaves a gap of 1 to 4 s, density 0 one
    // of 30 to 120 s.
    cs.next_chatter = msc.time_run + sound_duration[b] + (60.0f - 58.0f * msc.atc_density) * fltrand(0.5f, 2.0f);
    play_once(b);
}

// ------------------------------------------------------------ 17. ground proximity and altitude calls
void ground_proximity()
{
    const flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    if (!(a.warn1EQ || a.warn2EQ) || !set.snd_warnings) return;
    const float h = f.y_agl / k_ft;
    if (h < 2500.0f && msc.time_run > cs.next_gpws) {
        // The two-second spacing runs from each check, whether or not a warning sounds.
        cs.next_gpws = msc.time_run + 2.0f;
        const float v = f.vy / k_ft * 60.0f;  // ft/min
        const float h_top = a.warn2EQ ? 1000.0f : 2500.0f;
        // The allowed descent grows with height. At 500 ft with warn2EQ the limits are 3000 and
        // 4250 ft/min; without it they are 1800 and 2600, so warnings come sooner. The steeper
        // limit is tested first because passing it means passing the other as well.
        const float sink = interp(0.0f, -1000.0f, h_top, -5000.0f, h, 1);
        const float pull = interp(0.0f, -1500.0f, h_top, -7000.0f, h, 1);
        if (v < pull)
            play_once(25);
        else if (v < sink)
            play_once(24);
        else if (set.gear_handle == 0 && h < 500.0f && f.vy < 0.0f && f.v_ind < a.Vfe)
            play_once(26);
    }
    for (int k = 0; k < k_call_dim; ++k) {
        const int below = h < k_call_ft[k] ? 1 : 0;
        // Speaks only on the call where the height is first found below the mark: going from 105
        // to 95 ft plays buffer 36. Climbing back through a mark arms it again.
        if (!f.onground_all && below && !cs.o_below[k]) play_once(31 + k);
        cs.o_below[k] = below;
    }
}

void user_sounds()
{
    maintain_sounds();
    // Sound upkeep above runs regardless, but the warnings, calls and radio below need working
    // avionics.
    if (!avio_working()) return;
    if (mnw.puff10) {
        markers();        // 13.1
        horn_and_rain();  // 13.2
    }
    const flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    if (a.ac_type == 1 && f.POINT_pitch_deg[0] > a.minpitch[0] + 1.0f && f.POINT_tacrad[0] < a.RSC_mingreen_prp &&
        mnw.puff02)
        play_once(30);  // 14
    chatter();          // 15
    if (mnw.puff1) {    // 16
        if (fpl.onfile && fpl.activated) handle_plan(0);
        if (atc.vectors_in_progress) controller_respond(atc.command_string);
    }
    if (mnw.puff02) LSO_respond();
    if (mnw.puff1) ground_proximity();  // 17
}

}  // namespace

void update_plane_cycle(int p)
{
    // an empty slot (a design that could not be built) stays parked
    if (p < 0 || p >= FLT_PLN_DIM || acf_slot_empty(p)) return;
    // Runs before the updater, so it works from the coordinates left by the previous step, and
    // gives the later steps the ground height and grid cell.
    position(p);                                          // 1, 2
    updater(p);                                           // 3
    update_def_angles(p);                                 // 4
    if (p == 0 && set.replay_mode == 0) update_with_fullsim2(p);  // 5
    // Must come before tyre_smoke, which compares the wheel speeds set here with the ground speed.
    wheels(p);                                            // 6
    if (mnw.puff20) exhaust(p);                           // 7
    tyre_smoke(p);                                        // 8
    jato(p);                                              // 9
    jettison(p);                                          // 10
    propellers(p);                                        // 11
    if (p == 0) user_sounds();                            // 12 to 17
}
