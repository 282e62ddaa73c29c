// The aircraft that the flight model does not fly: the other traffic around
// the user (a kinematic model of cruisers, circuit traffic, the tow plane and
// the drop plane), the aircraft driven from the network, and the user's
// aircraft driven from the replay ring.
#include <cmath>

#include "GENWRLD.h"
#include "INITPLN.h"
#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_PARTS.h"
#include "KQ_TERRAIN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "SIM_MAIN_traffic.h"

namespace {

// The tow plane's drift side while on the rope (1 right, 0 left), drawn
// each frame until it is fast enough; the last draw holds.
int32_t g_tow_drift_side = 0;

inline float deg_sin(float deg) { return std::sin(deg * con.degtorad); }
inline float deg_cos(float deg) { return std::cos(deg * con.degtorad); }

// The terrain height under (x, z) for a traffic aircraft, 0 outside the
// loaded region; i, j take the cell found.
float traffic_ground(float x, float z, int32_t* i, int32_t* j, const char* who)
{
    // Returns before the search, so i and j keep their old values outside the region; respawn
    // clears the cell before it calls.
    if (!xyz_inregion(x, 0.0f, z, 0.0f)) return 0.0f;
    float vx, vy, vz;
    return find_local_y(x, z, &vx, &vy, &vz, i, j, 0, who);
}

// Adds one frame of the velocity already in f, so callers must set vx, vy and vz first.
void position_step(flit_struct& f)
{
    const float prd = mnw.prd;
    f.x += f.vx * prd;
    f.y += f.vy * prd;
    f.z += f.vz * prd;
}

// Aircraft p back on the edge of the traffic square (anywhere within it in
// the first second of a flight), flying roughly toward the user.
void respawn(int32_t p)
{
    const flit_struct& u = flt[0];
    const float R1 = 12.0f * con.nmtomtrs;
    const int32_t a = intrand(0, 359);
    const float d = (msc.time_flt < 1.0f) ? fltrand(0.0f, R1) : R1;
    // The centre of the ring lies slightly ahead of the user: at 12 nautical miles (22224 m) the
    // lead is 222 m along the heading. North is -z, hence the minus signs in z below.
    const float lead = 0.01f * d;
    const float x = fltlim(u.x + lead * u.sinpsi + d * lookup_sin[a], 0.9f * mnw.lox, 0.9f * mnw.hix);
    const float z = fltlim(u.z - lead * u.cospsi - d * lookup_cos[a], 0.9f * mnw.loz, 0.9f * mnw.hiz);

    flit_struct& f = flt[p];
    f.i = 0;
    f.j = 0;
    float y = traffic_ground(x, z, &f.i, &f.j, "other traffic init");

    const acft_struct& pl = pln[p];
    if (p >= 3) {
        y += fltrand(400.0f, 1200.0f);
    } else {
        // separate tests, one after the other: their draws add up
        const int32_t t = pl.en_type[0];
        // A slot 1 or 2 aircraft with no engines whose first type is also one of the next three
        // passes both tests and starts 2000 to 6000 m above the ground.
        if (pl.num_engines == 0) y += fltrand(1000.0f, 3000.0f);
        if (t == EN_TYPE_RECIP_CARB || t == EN_TYPE_RECIP_INJECTED || t == EN_TYPE_TIP_ROCKET)
            y += fltrand(1000.0f, 3000.0f);
        if (t == EN_TYPE_TURBINE) y += fltrand(3000.0f, 6000.0f);
        if (t >= EN_TYPE_TURBINE_DIRECT && t <= EN_TYPE_ROCKET) y += fltrand(9000.0f, 12000.0f);
    }
    // Brings traffic near the user's level closer still: with the user at 3000 m, a draw of 4500 m
    // becomes one between 2500 and 3500 m.
    if (fastfabs(y - u.y) < 2000.0f) y = u.y + fltrand(-500.0f, 500.0f);

    // Thinner air needs a higher true speed for the same lift: at a quarter of sea-level density
    // the root is 0.5 and the speed doubles.
    const float v = 1.7f * pl.est_Vs / std::sqrt(find_standard_rho(y) / con.rhoSL);
    // The bearing a points from the user outward, so the opposite course leads back: a = 350 gives
    // 530, wrapped to 170, give or take 10 degrees.
    const float heading = fltwrap(float(a) + 180.0f + fltrand(-10.0f, 10.0f), 0.0f, 360.0f);
    init_flt_p(p, 0.0f, heading, 0.0f, x, y, z, v);
    flt[p].ai_app_mode = (p >= 3) ? intrand(1, 2) : 0;
    // the placement cleared the geographic position that the model goes on
    // with in this call (the elevation decides the touchdown): found again
    // from the new place
    latlonel_with_xyz(&f.lat, &f.lon, &f.h, x, y, z);
}

void tow_plane(flit_struct& f)
{
    const float prd = mnw.prd;
    // Acceleration is capped at 2 m/s² up to 30 m/s and then fades: 0.4 m/s² at 34. The lower
    // limit of 0 means it is never slowed here.
    if (set.tow_on) f.v += fltlim(0.4f * (35.0f - f.v), 0.0f, 2.0f) * prd;
    f.vx = f.v * f.sinpsi;
    f.vz = -f.v * f.cospsi;
    // Climb grows with speed, 5 m/s at 35 m/s. Below 25 m/s vy keeps the value it had.
    if (f.v > 25.0f) f.vy = 0.5f * (f.v - 25.0f);
    if (f.v > 34.9f) {
        if (set.tow_on) {
            if (fastfabs(f.phi) < 15.0f) f.phi += (g_tow_drift_side == 1 ? 1.0f : -1.0f) * prd;
        } else if (f.phi > -45.0f) {
            // Once the rope is off, it rolls left at 10 degrees per second to about 45 degrees of
            // bank and so turns away.
            f.phi -= 10.0f * prd;
        }
        // Turn rate is g·sin(bank)/v, turned into degrees: 15 degrees of bank at 35 m/s gives
        // about 4 degrees per second.
        f.psi = fltwrap(f.psi + (360.0f / (2.0f * con.pi)) * con.g * deg_sin(f.phi) / f.v * prd, 0.0f, 360.0f);
    } else {
        g_tow_drift_side = (fltrand(0.0f, 1.0f) < 0.5f) ? 1 : 0;
    }
    position_step(f);
}

// The circuit's runway and airport, when both lie in their tables and the
// runway belongs to the airport.
bool circuit_runway_ok(int32_t a, int32_t r)
{
    // Both the last used index and the array size are checked, and before a is used to index the
    // airport's runway range.
    if (a < 0 || a > apt_wrl_max || a >= APT_WRL_DIM) return false;
    if (r < 0 || r > rwy_wrl_max || r >= RWY_WRL_DIM) return false;
    return r >= apt_lo_ind[a] && r <= apt_hi_ind[a];
}

// Targets of one frame of the main model.
struct targets {
    // Angles in degrees, turn_rate in degrees per second. circuit uses heading only to work out
    // the bank; main_model flies the other three.
    float heading, pitch, bank, turn_rate;
};

// Modes 1 and 2: the circuit of the active runway.
void circuit(int32_t p, float vl, float ground, targets& t)
{
    flit_struct& f = flt[p];
    acft_struct& pl = pln[p];
    const float prd = mnw.prd;
    const int32_t a = msc.act_apt_wrl, r = msc.act_rwy_wrl;
    const float R2 = 6.0f * con.nmtomtrs;
    const int32_t mode = f.ai_app_mode;

    float Rx, Ry, Rz;
    xyz_with_latlonel(&Rx, &Ry, &Rz, rwy_lat[r], rwy_lon[r], apt_h[a]);
    const bool on_rwy = r == env.on_rwy_wrl && flt[0].onground_any != 0;
    const bool low = mode == 1 && f.h - apt_h[a] < 200.0f;

    const float H = (msc.act_rwy_end < 0) ? rwy_hdng[r] + 180.0f : rwy_hdng[r];
    // The aim point lies back along the landing course from the runway's position. For a 2000 m
    // runway that is 900 m in mode 2 and 12012 m in mode 1.
    const float o = 0.45f * rwy_len[r] + (mode == 1 ? R2 : 0.0f);
    float xA = Rx - o * deg_sin(H), zA = Rz + o * deg_cos(H);
    // With the user on this runway the aim point moves 100 m to the right of the course, and the
    // height target below is kept off the ground.
    if (on_rwy) {
        xA += 100.0f * deg_cos(H);
        zA += 100.0f * deg_sin(H);
    }
    const float dx = xA - f.x, dn = f.z - zA;
    const float dist = pythag(dx, dn);
    const float B = fltwrap(std::atan2(dx, dn) * con.radtodeg, -180.0f, 180.0f);

    float gh = fltlim(0.052f * dist, 0.0f, 3000.0f);
    if (mode == 1) gh = fltmax2(gh, 400.0f);
    if (on_rwy && gh < 50.0f) gh = 100.0f;
    float T = gh + apt_h[a];
    // Terrain sets a floor of 300 m clearance beyond 3.5 miles and bare ground height beyond 1
    // mile. Closer in, the slope alone counts, so that the descent can reach the runway.
    if (dist > 3.5f * con.nmtomtrs) T = fltmax2(T, ground + 300.0f);
    if (dist > 1.0f * con.nmtomtrs) T = fltmax2(T, ground);

    // Mode 2 doubles the angle off the runway course to close on the centreline: with H = 90 and
    // the aim point at 80, it steers 70.
    t.heading = (mode == 1) ? B
                            : fltwrap(H + fltlim(2.0f * fltwrap(B - H, -180.0f, 180.0f), -90.0f, 90.0f), -180.0f,
                                      180.0f);

    float v_target = 1.7f * pl.est_Vs;
    if (mode == 2) v_target = (dist > 0.1f * R2) ? 1.3f * pl.est_Vs : pl.est_Vs;
    const float dv = fltlim(0.1f * fastfabs(f.v - v_target), 0.0f, 0.5f) * prd;
    if (f.v < v_target) f.v += dv;
    else if (f.v > v_target) f.v -= dv;

    // Angle of attack falls with the square of speed: 15.5 degrees at est_Vs, about 3.7 at 1.7
    // times it.
    f.Alph = 18.0f * sqr(pl.est_Vs) / sqr(vl) - 2.5f;

    // Bank is held off zero because a level wing would give a zero tangent and no finite radius.
    // The radius keeps the sign of the bank, so turn_rate does too.
    const float rad = sqr(vl) / (con.g * std::tan(fallout(f.phi, -0.01f, 0.01f) * con.degtorad));
    t.turn_rate = 360.0f * vl / (2.0f * con.pi * rad);
    const float D = fltmax2(sqr(1.7f * pl.est_Vs) / (con.g * std::tan(30.0f * con.degtorad)), 1500.0f);

    // Alph is added because main_model subtracts it again to get the flight path; the limited term
    // is thus the climb angle aimed for.
    t.pitch = fltlim(100.0f * (T - f.h) / vl, -7.0f, 7.0f) + f.Alph;
    t.bank = low ? 0.0f : fltlim(2.0f * fltwrap(t.heading - f.psi, -180.0f, 180.0f), -30.0f, 30.0f);

    // gear and flaps
    const float gear_target = (mode == 2 || low || pl.gear_retract == 0) ? 1.0f : 0.0f;
    const float flap_target = (mode == 2) ? 1.0f : 0.0f;
    if (pl.gear_retract != 0) {
        for (int g = 52; g <= 56; ++g) {
            if (!have_this_part(p, g, 4)) continue;
            const float cyc = pl.gear_cyc_time[g - 52];
            const float step = cyc > 0.0f ? prd / cyc : 1.0f;
            float& gd = pl.gear_deploy[g];
            // A step may pass the target, but the targets are 0 and 1, so the limits stop it
            // exactly there.
            gd = fltlim(gd < gear_target ? gd + step : (gd > gear_target ? gd - step : gd), 0.0f, 1.0f);
        }
    }
    {
        const float step = pl.flap_deftime > 0.0f ? prd / pl.flap_deftime : 1.0f;
        float& fr = f.flaprat;
        fr = fltlim(fr < flap_target ? fr + step : (fr > flap_target ? fr - step : fr), 0.0f, 1.0f);
    }

    // mode changes, in this order
    if (fastfabs(fltwrap(B - f.psi, -180.0f, 180.0f)) > 90.0f && dist < D) {
        // The aim point is now behind and within a turn's reach, so the leg is over: outbound
        // becomes approach, and a passed runway sends it out again. The else keeps one frame from
        // switching twice here.
        if (f.ai_app_mode == 1) f.ai_app_mode = 2;
        else if (f.ai_app_mode == 2) f.ai_app_mode = 1;
    }
    // Can undo the switch just made: an aircraft still heading away from the runway course stays
    // in mode 1.
    if (f.ai_app_mode == 2 && fastfabs(fltwrap(f.psi - H, -180.0f, 180.0f)) > 135.0f) f.ai_app_mode = 1;
    if (f.ai_app_mode == 2 && pl.num_engines > 1 &&
        (pl.en_type[0] == EN_TYPE_JET || pl.en_type[0] == EN_TYPE_FAN_JET) && rwy_len[r] < 2000.0f)
        f.ai_app_mode = 1;
    for (int32_t k = 0; k < FLT_PLN_DIM; ++k) {
        if (k == p) continue;
        const flit_struct& o_f = flt[k];
        if (pythag(o_f.x - f.x, o_f.y - f.y, o_f.z - f.z) >= 500.0f) continue;
        if (k == 0) {
            const float to_user = std::atan2(o_f.x - f.x, f.z - o_f.z) * con.radtodeg;
            if (fastfabs(fltwrap(f.psi - to_user, -180.0f, 180.0f)) <= 45.0f && o_f.onground_all == 0)
                f.ai_app_mode = 1;
        } else {
            // Of two close aircraft the lower slot goes out, whichever is being updated, so the
            // pair splits. This also draws a cruiser in mode 0 into the circuit.
            flt[intmin2(p, k)].ai_app_mode = 1;
        }
    }

    // touchdown: no ground roll of its own, it rolls on until sent round
    if (f.h + f.vy * prd < apt_h[a] + pl.h_eqlbm) {
        f.vy = 0.0f;
        float gx, gy, gz;
        xyz_with_latlonel(&gx, &gy, &gz, f.lat, f.lon, apt_h[a]);
        f.y = gy + pl.h_eqlbm;
    }
}

// Works in a fixed order: targets, limited rates, angles, then velocity from the new angles, then
// position. Speed itself changes only in circuit.
void main_model(int32_t p)
{
    flit_struct& f = flt[p];
    const float prd = mnw.prd;
    targets t = {f.psi, 0.0f, 0.0f, 0.0f};
    const float vl = fltlim(f.v, 1.0f, 9999.9f);
    const float ground = traffic_ground(f.x, f.z, &f.i, &f.j, "other traffic update");

    const bool circuit_mode = intrange(f.ai_app_mode, 1, 2) != 0;
    if (circuit_mode && circuit_runway_ok(msc.act_apt_wrl, msc.act_rwy_wrl)) {
        circuit(p, vl, ground, t);
    } else {
        // cruise: straight, wings level, keeping its angle of attack
        const float deficit = ground + 500.0f - f.y;
        // Pitches up only below 500 m above the ground: 10 m short at 100 m/s asks for 5 degrees.
        if (deficit > 0.0f) t.pitch = fltlim(50.0f * deficit / vl, -7.0f, 7.0f);
    }

    // Rates ask for 2 degrees per second per degree of error, so errors beyond 7.5 degrees meet
    // the limit of 15.
    const float roll_rate_target = fltlim(2.0f * (t.bank - f.phi), -15.0f, 15.0f);
    const float pitch_rate_target = fltlim(2.0f * (t.pitch - f.the), -15.0f, 15.0f);
    f.P = closer_assymp(f.P, roll_rate_target, prd);
    f.Q = closer_assymp(f.Q, pitch_rate_target, 5.0f * prd);
    f.phi += f.P * prd;
    f.the += f.Q * prd;
    f.psi = fltwrap(f.psi + t.turn_rate * prd, 0.0f, 360.0f);

    const float gamma = f.the - f.Alph;
    f.vx = f.v * deg_sin(f.psi) * deg_cos(gamma);
    f.vy = f.v * deg_sin(gamma);
    f.vz = -f.v * deg_cos(f.psi) * deg_cos(gamma);
    position_step(f);
}

}  // namespace

int32_t traffic_tow_drift_side() { return g_tow_drift_side; }
// Stored as 0 or 1 because tow_plane compares the side with 1.
void traffic_set_tow_drift_side(int32_t side) { g_tow_drift_side = side ? 1 : 0; }

void update_with_AI(int32_t p)
{
    if (p < 1 || p >= FLT_PLN_DIM) return;
    // Slot 1 is exempt from the respawn while it serves as tow or drop plane, since a jump would
    // take it from the user. With both set, the tow plane model wins.
    const bool special = p == 1 && (set.drop_ready || set.tow_plane_on);
    if (!special) {
        const float R1 = 12.0f * con.nmtomtrs;
        const float ux = flt[0].x, uz = flt[0].z;
        if (!fltbox(flt[p].x, flt[p].z, ux - R1, uz - R1, ux + R1, uz + R1)) respawn(p);
    }
    if (p == 1 && set.tow_plane_on) {
        tow_plane(flt[p]);
        return;
    }
    if (p == 1 && set.drop_ready) {
        position_step(flt[p]);
        return;
    }
    main_model(p);
}

// ------------------------------------------------------------ network aircraft
int32_t loc_from_net_is_hard(int32_t p)
{
    const int32_t got = (p >= 0 && p < FLT_PLN_DIM) ? net.getting_loc[p] : 0;
    // The use_ip switches hold for every slot, even one out of range; getting_loc is per aircraft.
    return (net.use_ip[6] || net.use_ip[7] || net.use_ip[8] || net.use_ip[9] || got) ? 1 : 0;
}

int32_t loc_from_net(int32_t p)
{
    return ((net.use_ip[0] && p > 0) || loc_from_net_is_hard(p)) ? 1 : 0;
}

void update_with_net(int32_t p)
{
    if (p < 0 || p >= FLT_PLN_DIM) return;
    // The received state is followed as it stands; extrapolating it as well would add motion that
    // was not sent.
    if (loc_from_net_is_hard(p)) return;
    flit_struct& f = flt[p];
    const float prd = mnw.prd;
    f.the = fltwrap(f.the + f.Q * prd, -180.0f, 180.0f);
    f.psi = fltwrap(f.psi + f.R * prd, 0.0f, 360.0f);
    f.phi = fltwrap(f.phi + f.P * prd, -180.0f, 180.0f);
    position_step(f);
}

// ------------------------------------------------------------ replay
void update_with_replay(int32_t p)
{
    if (p < 0 || p >= FLT_PLN_DIM) return;
    const float prd = mnw.prd;
    // The clock moves on every call, so the playback rate holds only with one call per frame.
    // Modes not listed leave it still.
    switch (set.replay_mode) {
    case 2: mnw.net_time -= 5.0f * prd; break;
    case 3: mnw.net_time -= prd; break;
    case 4: mnw.net_time -= 0.2f * prd; break;
    case 6: mnw.net_time += 0.2f * prd; break;
    case 7: mnw.net_time += prd; break;
    case 8: mnw.net_time += 5.0f * prd; break;
    default: break;
    }

    // Start values are reversed so that an empty ring leaves tmax below tmin and the final limit
    // is skipped.
    float tmin = 999999.9f, tmax = -999999.9f;
    bool found = false;
    for (int32_t j = 0; j < PAT_SNAP_DIM; ++j) {
        // The last entry pairs with the first because the ring wraps. Where the newest entry meets
        // the oldest, ta is above tb and the time test rejects the pair.
        const int32_t a = j, b = intwrap(j + 1, 0, PAT_SNAP_DIM - 1);
        const float tj = pat.snap[j].net_time;
        if (tj > 0.01f) {
            if (tj < tmin) tmin = tj;
            if (tj > tmax) tmax = tj;
        }
        if (set.replay_mode == 1) mnw.net_time = tmin;
        if (set.replay_mode == 9) mnw.net_time = tmax;
        const float ta = pat.snap[a].net_time, tb = pat.snap[b].net_time;
        if (ta > 0.01f && tb > 0.01f && ta <= mnw.net_time && mnw.net_time <= tb) {
            // The clock's share of the way between the two snapshots: 10.5 between 10 and 12 gives
            // 0.25.
            const float rat = interp(ta, 0.0f, tb, 1.0f, mnw.net_time, 1);
            snap_recall(pat.snap[a], pat.snap[b], rat, 4, p);
            found = true;
        }
    }
    // Running past either end finds no pair: playback stops in mode 5, and the clock is pulled
    // back to the recorded span.
    if (!found) set.replay_mode = 5;
    if (tmax > tmin) mnw.net_time = fltlim(mnw.net_time, tmin, tmax);
}
