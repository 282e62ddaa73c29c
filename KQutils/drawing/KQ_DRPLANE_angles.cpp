// Poses an aircraft slot from its control inputs: landing gear and doors,
// thrust vectors, flaps, ailerons, spoilers, elevators, rudders, sweep and
// dihedral. The simulator and the aircraft editor run the same routine; the
// editor has no failures, so a failed flap never stays up there.
#include "KQ_DRPLANE.h"

#include <cmath>
#include <cstring>

#include "KQ_MATH_FUN.h"
#include "KQ_PARTS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"

namespace {

// The left wing-type parts are the even ones 8..16.
inline bool left_part(int en) { return (en & 1) == 0; }

// Legs come before doors, but a door reads only gear_deploy, so it follows the leg's deploy ratio
// rather than the angles blended here.
void gear_and_doors(int p)
{
    acft_struct& a = pln[p];
    for (int g = ACF_GEAR_FIRST; g < ACF_GEAR_FIRST + ACF_GEAR_DIM; ++g) {
        if (!have_this_part(p, g, 4)) continue;
        const float d = a.gear_deploy[g];
        // Deploy 0 gives the R angle and 1 the E angle; with R 90, E 0 and d 0.25 the leg stands
        // at 67.5.
        a.gear_latN[g] = a.gear_latR[g] + (a.gear_latE[g] - a.gear_latR[g]) * d;
        a.gear_lonN[g] = a.gear_lonR[g] + (a.gear_lonE[g] - a.gear_lonR[g]) * d;
        a.gear_axiN[g] = a.gear_axiR[g] + (a.gear_axiE[g] - a.gear_axiR[g]) * d;
        a.gear_xnodef[g] = ret_gear_xnodef(p, g);
        a.gear_ynodef[g] = ret_gear_ynodef(p, g);
        a.gear_znodef[g] = ret_gear_znodef(p, g);
    }

    for (int n = 0; n < ACF_DOOR_DIM; ++n) {
        const int type = a.gear_door_typ[n];
        if (type == 0) continue;
        // the door works with the nearest gear leg in plan view
        int near = ACF_GEAR_FIRST;
        // Starts above any real distance so the first leg present wins; a tie keeps the lower
        // index, and with no leg at all near stays at ACF_GEAR_FIRST.
        float best = 9.9e9f;
        for (int g = ACF_GEAR_FIRST; g < ACF_GEAR_FIRST + ACF_GEAR_DIM; ++g) {
            if (!have_this_part(p, g, 4)) continue;
            const float dis = pythag(a.Xarm[g] - a.gear_door_loc[n][0], a.Zarm[g] - a.gear_door_loc[n][2]);
            if (dis < best) {
                best = dis;
                near = g;
            }
        }
        const float d = a.gear_deploy[near];
        const float ret = a.gear_door_ret_ang[n], ext = a.gear_door_ext_ang[n];
        float ang = ret;
        // Type 1 reaches its extended angle at 0.2 deploy. Type 2 moves along with the leg, so d
        // 0.5 is half way. Type 3 opens like type 1, then past half deploy uses the closing ramp,
        // back at ret when d is 1. Other types stay at ret.
        if (type == 1 || (type == 3 && d <= 0.5f))
            ang = interp(0.0f, ret, 0.2f, ext, d, 0);
        else if (type == 2)
            ang = interp(0.0f, ret, 1.0f, ext, d, 0);
        else if (type == 3)
            ang = interp(0.8f, ext, 1.0f, ret, d, 0);
        a.gear_door_ang_now[n] = ang;
    }
}

void thrust_vectors(int p)
{
    const acft_struct& a = pln[p];
    flit_struct& f = flt[p];
    for (int e = 0; e < ACF_ENGN_DIM; ++e) {
        if (!have_this_part(p, e, 3)) continue;
        float V = 0.0f, S = 0.0f;
        // A lift fan takes no control mixing; it keeps its set cant plus the cyclic tilt.
        if (a.en_type[e] != EN_TYPE_LIFT_FAN) {
            // The cosine and sine share the mixing between the two blocks below: at cant 0 only
            // the first acts, at 90 only the second, at 45 both at about 0.71.
            const float cv = std::cos(a.vertcant[e] * con.degtorad);
            const float sv = std::sin(a.vertcant[e] * con.degtorad);
            // The signs of the engine's position make engines on opposite sides move opposite
            // ways: tvec_ptch 10 with FC_ptch 0.5 at cant 0 gives -5 for positive z and +5 for
            // negative z.
            const float sx = sign(f.POINT_XYZ[e][0]), sy = sign(f.POINT_XYZ[e][1]), sz = sign(f.POINT_XYZ[e][2]);
            if (!a.phase_tvect_out_at_00) {
                V -= sz * a.tvec_ptch * f.FC_ptch * cv;
                V -= sx * a.tvec_roll * f.FC_roll * cv;
                S -= sz * a.tvec_hdng * f.FC_hdng * cv;
            }
            if (!a.phase_tvect_out_at_90) {
                V += sy * a.tvec_ptch * f.FC_ptch * sv;
                S += sy * a.tvec_roll * f.FC_roll * sv;
                V += sx * a.tvec_hdng * f.FC_hdng * sv;
            }
        }
        f.vertcant[e] = V + a.vertcant[e] + f.cyclic_elev_disc_tilt[e];
        f.sidecant[e] = S + a.sidecant[e] + f.cyclic_ailn_disc_tilt[e];
    }

    const int engines = intlim(a.num_engines, 0, ACF_ENGN_DIM);
    for (int e = 0; e < engines; ++e) {
        // A full change of the flame ratio takes 2 units of mnw.prd; a step of 0.02 moves it by
        // 0.01.
        const float step = 0.5f * mnw.prd;
        f.ENGN_burn_rat[e] = fltlim(f.ENGN_burn_rat[e] + (f.ENGN_aburning[e] ? step : -step), 0.0f, 1.0f);
    }
}

void flaps_ailerons_spoilers(int p)
{
    const acft_struct& a = pln[p];
    flit_struct& f = flt[p];
    const int last = intlim(a.flap_detents, 0, ACF_FLAP_DN_DIM - 1);
    const float up0 = a.flap_dn[0], full = a.flap_dn[last];
    for (int en = 8; en <= 17; ++en) {
        if (!have_this_part(p, en, 4)) continue;
        float def = up0 + (full - up0) * f.flaprat;
        def -= lat_sign(p, en) * a.flap_roll * f.FC_roll;
        def -= sign(a.Zarm[en]) * a.flap_ptch * f.FC_ptch;
        // The limits are sorted because the last detent may lie below the first. Mixing cannot
        // push a flap past either end: with flaps at up0, only the part towards full has any
        // effect.
        def = fltlim(def, fltmin2(up0, full), fltmax2(up0, full));
        // Entry 18 serves the left flaps and 19 the right. It comes after the limit, so the angle
        // is 0 even when up0 is not.
        if (!MACIBM_is_editor() && f.fail_stat[left_part(en) ? 18 : 19] == 6) def = 0.0f;
        f.flap_def[en] = def;
    }

    // one aileron pair: up on the side the stick goes to, then the elevon
    // and flaperon mixing, held to the travel
    auto pair = [&f](float up, float dn, float pitch, float flaps, float* l, float* r) {
        // Positive is up. Roll -0.5 with up 20 and dn 10 gives left +10 and right -5.
        if (f.FC_roll < 0.0f) {
            *l = -f.FC_roll * up;
            *r = f.FC_roll * dn;
        } else {
            *l = -f.FC_roll * dn;
            *r = f.FC_roll * up;
        }
        const float mix = pitch * f.FC_ptch - flaps * f.flaprat;
        // The travel is widened so the mixing is not cut off at the plain aileron limits: up 20,
        // dn 10, flaps 15 and pitch 5 allow -20 to 25.
        const float lo = -(fltmax2(dn, flaps) + std::fabs(pitch)), hi = fltmax2(up, flaps) + std::fabs(pitch);
        *l = fltlim(*l + mix, lo, hi);
        *r = fltlim(*r + mix, lo, hi);
    };
    pair(a.ail1_up, a.ail1_dn, a.ail1pitch, a.ail1flaps, &f.lail1def, &f.rail1def);
    pair(a.ail2_up, a.ail2_dn, a.ail2pitch, a.ail2flaps, &f.lail2def, &f.rail2def);
    // Above ail2vmax the second pair is centred after mixing, so its elevon and flaperon shares go
    // too.
    if (f.v_ind > a.ail2vmax) f.lail2def = f.rail2def = 0.0f;

    if (f.FC_roll < 0.0f) {
        f.lsplrdef = -f.FC_roll * a.splr_up;
        f.rsplrdef = 0.0f;
    } else {
        f.rsplrdef = f.FC_roll * a.splr_up;
        f.lsplrdef = 0.0f;
    }
    // Only the side yawed towards opens: FC_hdng 0.5 with drud_ud 40 gives right 20, left 0.
    f.ldruddef = fltmax2(-f.FC_hdng * a.drud_ud, 0.0f);
    f.rdruddef = fltmax2(f.FC_hdng * a.drud_ud, 0.0f);
}

void elevators_rudders(int p)
{
    const acft_struct& a = pln[p];
    flit_struct& f = flt[p];
    for (int en = 8; en <= 17; ++en) {
        if (!have_this_part(p, en, 4)) continue;
        // a surface ahead of the centre of gravity (a canard) works the
        // other way round
        bool rev = false, trim_rev = false;
        // With delta_fac 0 this tests the quarter chord: Croot 4 and Zarm -3 give -2, so the
        // surface counts as ahead.
        if ((0.25f + 0.25f * a.delta_fac[en]) * a.Croot[en] + a.Zarm[en] < 0.0f) {
            // The control reverses only if some element carries an elevator or the stabiliser
            // moves as a whole; trim reverses on 16 and 17 regardless.
            for (int e = 0; e < ACF_ELEM_DIM && !rev; ++e) rev = a.elev[en][e] != 0;
            if ((en == 16 || en == 17) && a.hstabtype == 1) rev = true;
            trim_rev = en == 16 || en == 17;
        }
        float E;
        // Reversing swaps the travel limits as well as the sign: with up 20 and dn 15, FC_ptch 0.5
        // gives +10 normally and -7.5 reversed.
        if (f.FC_ptch > 0.0f)
            E = f.FC_ptch * (rev ? -a.elev_dn : a.elev_up);
        else
            E = f.FC_ptch * (rev ? -a.elev_up : a.elev_dn);
        const float diff = f.FC_roll * a.stabroll - f.FC_hdng * a.stabhdng;
        E += left_part(en) ? -diff : diff;
        E += (rev ? -1.0f : 1.0f) * a.elevflaps * f.flaprat;
        f.elev_cont_def[en] = E;

        float trim = 0.0f;
        // Trim is an incidence, so its sign runs against the elevator's: elv_trim -1 with
        // hstb_trim_dn 4 gives +4. geometry() applies it to parts 16 and 17 only.
        if (f.elv_trim < 0.0f)
            trim = f.elv_trim * (trim_rev ? a.hstb_trim_up : -a.hstb_trim_dn);
        else if (f.elv_trim > 0.0f)
            trim = f.elv_trim * (trim_rev ? a.hstb_trim_dn : -a.hstb_trim_up);
        f.elev_trim_def[en] = trim;
    }

    for (int en = 8; en <= 19; ++en) f.rudd_cont_def[en] = -sign(a.dihednow[en]) * f.FC_hdng * a.rudd_lr;

    // The turning direction of rotor 0 mirrors the pedal mapping. With lo -10 and hi 20, centred
    // pedals give 5 either way; rotor 0 at mid pitch then adds half of tail_with_coll.
    if (a.prop_type[1] == PROP_TYPE_TAIL_ROTOR) {
        const float lo = a.minpitch[1], hi = a.maxpitch[1];
        float pitch = a.prop_dir[0] > 0.0f ? interp(-1.0f, hi, 1.0f, lo, f.FC_hdng, 0)
                                           : interp(-1.0f, lo, 1.0f, hi, f.FC_hdng, 0);
        pitch += interp(a.minpitch[0], 0.0f, a.maxpitch[0], a.tail_with_coll, f.POINT_pitch_deg[0], 0);
        f.POINT_pitch_deg[1] = pitch;
    }
}

// Runs last because it turns this call's trim, elevator, rudder and aileron angles into incidence
// offsets.
void geometry(int p)
{
    acft_struct& a = pln[p];
    flit_struct& f = flt[p];

    // all engines vectored with the first
    if (a.ac_type == 0 && a.vectEQ) {
        const int points = intlim(a.num_thrustpoints, 0, ACF_ENGN_DIM);
        for (int e = 1; e < points; ++e)
            if (a.en_type[e] != EN_TYPE_LIFT_FAN) a.vertcant[e] = a.vertcant[0];
    }

    for (int en = 8; en <= 19; ++en) {
        a.sweepnow[en] = a.sweep1[en];
        // The wrapped difference takes the short way round: from 170 to -170 is +20, not -340, so
        // swdi 0.5 gives 180.
        if (a.varsweepEQ[en]) a.sweepnow[en] += fltwrap(a.sweep2[en] - a.sweep1[en], -180.0f, 180.0f) * f.swdi;
        a.dihednow[en] = a.dihed1[en];
        if (a.vardihedEQ[en]) a.dihednow[en] += fltwrap(a.dihed2[en] - a.dihed1[en], -180.0f, 180.0f) * f.swdi;
    }

    // Closes a fraction k of the gap each call: with mnw.prd 0.05, k is 0.2 and a full request
    // gives 0.2, then 0.36. The limit holds the ratio in 0..1 when a long step makes k exceed 1.
    const float k = 4.0f * mnw.prd;
    f.sbrkrat = fltlim(f.sbrkrqst * k + f.sbrkrat * (1.0f - k), 0.0f, 1.0f);

    // Everything below accumulates with += and -=, so without this clearing the offsets would grow
    // from call to call.
    for (int en = 0; en < FLT_PART_DIM; ++en) {
        f.foil_swe[en] = f.foil_dih[en] = f.foil_inc[en] = 0.0f;
        for (int e = 0; e < FLT_ELEM_DIM; ++e) f.elem_inc[en][e] = 0.0f;
    }
    // stabiliser incidence scheduled with airspeed (none without a Vne)
    const float vne_sched = a.Vne != 0.0f ? a.stab_delinc_to_Vne * f.v_ind / a.Vne : 0.0f;
    for (int en = 8; en <= 35; ++en) {
        if (!have_this_part(p, en, 4)) continue;
        const float side = lat_sign(p, en);
        // Parts 20..27 and 28..35 each map to engines 0..7, so parts 22 and 30 both follow engine
        // 2.
        if (en >= 20 && en <= 27) f.foil_swe[en] += a.vertcant[en - 20];
        if (en >= 28) f.foil_swe[en] += a.vertcant[en - 28];
        if (en <= 17 && a.varsweepEQ[en]) f.foil_swe[en] -= side * (a.sweepnow[en] - a.sweep1[en]);
        if ((en == 18 || en == 19) && a.varsweepEQ[en]) f.foil_swe[en] += a.sweepnow[en] - a.sweep1[en];
        if (en <= 19 && a.vardihedEQ[en]) f.foil_dih[en] += side * (a.dihednow[en] - a.dihed1[en]);
        if (en <= 15) {
            f.foil_dih[en] -= f.wing_tilt_roll;
            f.foil_inc[en] += f.wing_tilt_ptch;
        }
        if (en == 16 || en == 17) {
            f.foil_inc[en] += f.elev_trim_def[en] + vne_sched;
            // An all-moving stabiliser takes the elevator angle as incidence with the sign turned:
            // elevator +10 lowers the incidence by 10.
            if (a.hstabtype == 1) f.foil_inc[en] -= f.elev_cont_def[en];
        }
        if ((en == 18 || en == 19) && a.vstabtype == 1) f.foil_inc[en] -= f.rudd_cont_def[en];
        const float ail = left_part(en) ? f.lail1def : f.rail1def;
        for (int e = 0; e < ACF_ELEM_DIM; ++e) {
            // Marked elements follow the first aileron pair only, again with the sign turned;
            // inc_vec elements follow the cant of engine 0.
            if (a.inc_ail[en][e]) f.elem_inc[en][e] -= ail;
            if (a.inc_vec[en][e]) f.elem_inc[en][e] += a.vertcant[0];
        }
    }
}

}  // namespace

void update_def_angles(int p)
{
    if (p < 0 || p >= FLT_PLN_DIM) return;
    flit_struct& f = flt[p];
    gear_and_doors(p);
    const float d2r = con.degtorad;
    f.sinthe = std::sin(f.the * d2r);
    f.costhe = std::cos(f.the * d2r);
    f.sinpsi = std::sin(f.psi * d2r);
    f.cospsi = std::cos(f.psi * d2r);
    f.sinphi = std::sin(f.phi * d2r);
    f.cosphi = std::cos(f.phi * d2r);
    thrust_vectors(p);
    flaps_ailerons_spoilers(p);
    elevators_rudders(p);
    geometry(p);
}
