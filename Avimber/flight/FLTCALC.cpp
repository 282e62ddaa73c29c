// The force and moment loop of the user's aircraft and its one-cycle report.
#include "FLTCALC.h"

#include <cmath>
#include <cstdio>

#include "FLTUTIL.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PARTS.h"
#include "KQ_RANGE.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"

float A_use, B_use, P_use, Q_use, R_use;

namespace {

// Kept from the previous half step for the rate prediction; zero at start.
float prev_Alph, prev_Beta, prev_Prad, prev_Qrad, prev_Rrad;
// Phases of the tow bumps about the roll, pitch and yaw axes, radians.
float tow_phase[3];

constexpr float k_two_pi = 6.28318530718f;

// ---------------------------------------------------------------- report
void rep_header()
{
    const flit_struct& f = flt[0];
    char title[64];
    std::snprintf(title, sizeof title, "AT TIME COUNTER %6d", int(mnw.cntr));
    cyc << '\n';
    rep_rule();
    rep_rule();
    rep_banner(title);
    rep_rule();
    rep_rule();
    rep_line("h       =", f.y, 7, 2, " meters.\n");
    rep_line("rho     =", atm.rho, 7, 4, " kg/cubic meter, density ratio=");
    rep_num(atm.sigma, 7, 4);
    cyc << ".\n";
    cyc << "vx      =" << f.vx << '\n';
    cyc << "vy      =" << f.vy << '\n';
    cyc << "vz      =" << f.vz << '\n';
    cyc << "vh      =" << f.vh_ind << '\n';
    rep_line("mach-1  =", atm.spd_snd, 7, 2, " m/s\n");
    rep_line("airspeed=", f.av, 7, 2, " m/s\n");
    rep_line("mach    =", f.machno, 7, 4, ".\n");
    cyc << '\n';
    rep_line("flight control ptch=", f.FC_ptch, 7, 4, " ratio.\n");
    rep_line("flight control hdng=", f.FC_hdng, 7, 4, " ratio.\n");
    rep_line("flight control roll=", f.FC_roll, 7, 4, " ratio.\n");
    cyc << '\n';
    rep_line("psi=", f.psi, 7, 2, " deg.\n");
    rep_line("the=", f.the, 7, 2, " deg.\n");
    rep_line("phi=", f.phi, 7, 2, " deg.\n");
    cyc << '\n';
    rep_line("alpha=", f.Alph, 7, 2, " deg.\n");
    rep_line("beta =", f.Beta, 7, 2, " deg.\n");
    cyc << '\n';
    rep_line("P=", f.Prad * con.radtodeg, 7, 2, " deg/second.\n");
    rep_line("Q=", f.Qrad * con.radtodeg, 7, 2, " deg/second.\n");
    rep_line("R=", f.Rrad * con.radtodeg, 7, 2, " deg/second.\n");
    cyc << '\n';
    rep_line("y-value of terrain under aircraft      =", env.local_y_cg, 7, 2, " m.\n");
    rep_line("resting height of aircraft above ground=", pln[0].h_eqlbm, 7, 2, " m.\n");
    cyc << '\n';
    const int points = intlim(pln[0].num_thrustpoints, 0, FLT_ENGN_DIM);
    for (int e = 0; e < points; ++e) {
        cyc << "current vertcant[" << e << "]=";
        rep_num(f.vertcant[e], 7, 2);
        cyc << " deg.\n";
        cyc << "current sidecant[" << e << "]=";
        rep_num(f.sidecant[e], 7, 2);
        cyc << " deg.\n";
    }
    rep_line("alpha_use (after prediction)=", A_use, 7, 2, " deg.\n");
    rep_line("beta_use  (after prediction)=", B_use, 7, 2, " deg.\n");
    cyc << '\n';
    rep_line("P_use (after prediction)=", P_use * con.radtodeg, 7, 2, " deg/second.\n");
    rep_line("Q_use (after prediction)=", Q_use * con.radtodeg, 7, 2, " deg/second.\n");
    rep_line("R_use (after prediction)=", R_use * con.radtodeg, 7, 2, " deg/second.\n");
    cyc.flush();
}

void rep_three(const char* const labels[3], const float v[3], int width, const char* tail)
{
    for (int n = 0; n < 3; ++n) rep_line(labels[n], v[n], width, 2, tail);
}

void rep_acf_axes()
{
    const flit_struct& f = flt[0];
    static const char* const fsn[3] = {"f_axial =", "f_side  =", "f_normal="};
    static const char* const gear[3] = {"f_axial   =", "f_side    =", "f_vertical="};
    cyc << '\n';
    rep_rule();
    rep_banner("GRAND TOTALS AT END OF FORCE AND MOMENT BUILD-UP");
    rep_rule();
    const float prop[3] = {f.faxil_prop, f.fside_prop, f.fnrml_prop};
    const float grf[3] = {f.faxil_gear, f.fside_gear, f.fnrml_gear};
    const float aero[3] = {f.faxil_aero, f.fside_aero, f.fnrml_aero};
    cyc << '\n';
    rep_banner("FINAL PROPULSIVE (ENGINE) FORCES, ALONG AIRCRAFT AXIS (pos forward/back/up)");
    rep_three(fsn, prop, 10, " N.\n");
    cyc << '\n';
    rep_banner("FINAL GEAR FORCES, ALONG AIRCRAFT AXIS (pos forward/back/up)");
    rep_three(gear, grf, 10, " N.\n");
    cyc << '\n';
    rep_banner("FINAL AERODYNAMIC FORCES, ALONG FLIGHT PATH AXIS (pos forward/back/up)");
    rep_three(fsn, aero, 10, " N.\n");
}

// World components east, south, up of the three groups.
void rep_world_axes(const float prop[3], const float gear[3], const float aero[3])
{
    static const char* const esu[3] = {"f_east =", "f_south=", "f_up   ="};
    const char* const titles[3] = {"FINAL PROPULSIVE (ENGINE) FORCES, ALONG GLOBAL AXIS",
                                   "FINAL GEAR FORCES, ALONG GLOBAL AXIS", "FINAL AERODYNAMIC FORCES, ALONG GLOBAL AXIS"};
    const float* const groups[3] = {prop, gear, aero};
    for (int g = 0; g < 3; ++g) {
        cyc << '\n';
        rep_banner(titles[g]);
        rep_three(esu, groups[g], 10, " N.\n");
    }
    cyc << '\n';
    rep_banner("FORCE TO ACCELERATION");
    cyc << "aircraft mass is " << flt[0].m_total << " kg.\n";
    cyc << "local gravity is " << atm.grav << " m/s.\n";
}

void rep_moments(bool after)
{
    const flit_struct& f = flt[0];
    rep_rule();
    rep_banner(after ? "MOMENT TOTALS, AIRCRAFT AXIS SYSTEM, AFTER ASSYMETRIC FUEL/ENGINE MASS EFFECTS"
                     : "MOMENT TOTALS, AIRCRAFT AXIS SYSTEM, BEFORE ASSYMETRIC FUEL/ENGINE MASS EFFECTS");
    rep_rule();
    rep_line("   L=", f.L, 10, 2, " N-m, pos right.\n");
    rep_line("   M=", f.M, 10, 2, " N-m, pos up.\n");
    rep_line("   N=", f.N, 10, 2, " N-m, pos right.\n");
    rep_rule();
    cyc << '\n';
}

void rep_final(float east, float up, float south)
{
    const flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    cyc << '\n';
    rep_banner("FINAL TOTAL FORCES, ALONG GLOBAL AXIS");
    rep_line("f_east =", east, 10, 2, " N.\n");
    rep_line("f_up   =", up, 10, 2, " N.\n");
    rep_line("f_south=", south, 10, 2, " N.\n");
    cyc << '\n';
    rep_banner("FINAL TOTAL TOTAL MOMENTS, ABOUT AIRCRAFT AXIS (pos right/up/right)");
    rep_line("L (roll) =", f.L, 10, 2, " N-m.\n");
    rep_line("M (pitch)=", f.M, 10, 2, " N-m.\n");
    rep_line("N (yaw)  =", f.N, 10, 2, " N-m.\n");
    cyc << '\n';
    rep_banner("MASSES TO GET FROM FORCES TO ACCELERATIONS");
    rep_line("mass    =", f.m_total, 10, 2,
             " kg (ice accretion will change mass and MI if present! ice accretion mass ratio is ");
    cyc << f.frm_ice << " now)\n";
    const char* const mi_tail = " kg-m-m... M/mi=accel in RADIANS per sec.\n";
    rep_line("roll  MI=", a.Jzz_unitmass * f.m_total, 10, 2, mi_tail);
    rep_line("pitch MI=", a.Jxx_unitmass * f.m_total, 10, 2, mi_tail);
    rep_line("yaw   MI=", a.Jyy_unitmass * f.m_total, 10, 2, mi_tail);
    cyc << '\n';
    rep_banner("FINAL TOTAL LINEAR ACCELS, ALONG GLOBAL AXIS (pos north/east/up)");
    rep_line("a_x=", f.ax, 7, 2, " m/ss.\n");
    rep_line("a_y=", f.ay, 7, 2, " m/ss.\n");
    rep_line("a_z=", f.az, 7, 2, " m/ss.\n");
    cyc << '\n';
    rep_banner("FINAL TOTAL ANGULAR ACCELS, ABOUT AIRCRAFT AXIS (pos right/up/right)");
    rep_line("Pdot (roll) =", f.Pdot, 7, 2, " deg/ss.\n");
    rep_line("Qdot (pitch)=", f.Qdot, 7, 2, " deg/ss.\n");
    rep_line("Rdot (yaw)  =", f.Rdot, 7, 2, " deg/ss.\n");
    cyc << '\n';
    rep_banner("FINAL TOTAL LINEAR VELOCITIES, ALONG GLOBAL AXIS (pos north/east/up)");
    rep_line("v_x=", f.vx, 7, 2, " m/s.\n");
    rep_line("v_y=", f.vy, 7, 2, " m/s.\n");
    rep_line("v_z=", f.vz, 7, 2, " m/s.\n\n");
    cyc.flush();
}

// The pitching (or, for the yaw test, yawing) moment after the one-degree
// offset as a coefficient on the wings' area and mean chord.
void rep_stability()
{
    const flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    float Sref = 0.0f, chord_sum = 0.0f;
    int wings = 0;
    for (int p = 8; p <= 15; ++p) {
        if (!have_this_part(0, p, 4)) continue;
        const float chord = (a.Croot[p] + a.Ctip[p]) * 0.5f;
        Sref += std::cos(a.sweepnow[p] * con.degtorad) * chord * a.semilen_SEG[p];
        chord_sum += chord;
        ++wings;
    }
    const float Cref = wings > 0 ? chord_sum / float(wings) : 0.0f;
    const bool pitch = msc.stab_test_pitch == 1, yaw = msc.stab_test_yaw == 1;
    const float moment = yaw ? f.N : f.M;
    const float den = Sref * Cref * f.Qstatic;
    // Without wings or without dynamic pressure there is no coefficient.
    const float Cm = std::fabs(den) > 0.0f ? moment / den : 0.0f;

    cyc << '\n';
    rep_rule();
    const char* const offset[2] = {"OK I have offset the pitch by exactly 1 degree up (at ",
                                   "OK I have offset the heading by exactly 1 degree up (at "};
    for (int t = 0; t < 2; ++t) {
        if (!(t == 0 ? pitch : yaw)) continue;
        rep_line(offset[t], f.v_ind, 7, 2, " KIAS, CG=");
        rep_num(f.cgz_ref_to_default, 7, 2);
        cyc << " m from ref, pos aft) to find the stability derivative!\n";
    }
    cyc << '\n';
    cyc << "The moment M is: M  = Cm * (Sref * Cref * Q).\n";
    cyc << "Therefore:       Cm =  M / (Sref * Cref * Q).\n";
    cyc << '\n';
    rep_line("   M   =", moment, 10, 2, " N*m.     (moment when offset by 1 degree)\n");
    rep_line("   Sref=", Sref, 10, 2, " m*m.     (total wing area of craft, based on all wings, but not stabs)\n");
    rep_line("   Cref=", Cref, 10, 2, " m.       (average chord   of craft, based on all wings, but not stabs)\n");
    rep_line("   Q   =", f.Qstatic, 10, 2, " N/(m*m). (dynamic pressure at current flight condition)\n");
    rep_line("so Cm  =", Cm, 10, 5,
             "          (coefficient of moment on craft when deflected 1 degree from your trimmed flight)\n");
    cyc << '\n';
    rep_line("Since the stability derivative is the coefficient of moment per degree, our stability derivative is ",
             Cm, 10, 5, "/degree! (or ");
    rep_num(Cm * con.radtodeg, 10, 5);
    cyc << "/radian).\n";
    rep_rule();
    cyc << '\n';
    cyc.flush();
}

// Ground-effect factors of every part: 1 in free air; for wings and
// horizontal stabilisers within a span of the ground, and lifting rotors
// within two, lift up to 1.5 and drag down to 0.5 times.
void ground_effect()
{
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    for (int p = 0; p < FLT_PART_DIM; ++p) f.CL_grndeffect[p] = f.CD_grndeffect[p] = 1.0f;
    const float above = f.y - env.local_y_cg;
    for (int p = 0; p <= 17; ++p) {
        if (!have_this_part(0, p, 4)) continue;
        float reach = 0.0f;
        if (p >= 8)
            reach = 1.0f;
        else if (f.vertcant[p] > 45.0f && std::fabs(f.sidecant[p]) < 45.0f)
            reach = 2.0f;
        if (reach <= 0.01f) continue;
        const float span2 = 2.0f * a.semilen_JND[p];
        if (!(span2 > 0.0f)) continue;
        const float h = (a.Yarm[p] * f.costhe + above - a.Zarm[p] * f.sinthe) / span2;
        const float r = std::pow(fltlim(h, 0.0f, reach) / reach, 0.25f);
        f.CL_grndeffect[p] = 1.5f - 0.5f * r;
        f.CD_grndeffect[p] = 0.5f + 0.5f * r;
    }
}

// The catapult's pull along the carrier's track and its heading hold.
void catapult(float* gear_east, float* gear_south)
{
    flit_struct& f = flt[0];
    const float d2r = con.degtorad;
    const float sps = std::sin(env.boat_psi[0] * d2r), cps = std::cos(env.boat_psi[0] * d2r);
    const float sth = std::sin(env.boat_the[0] * d2r);
    const float sph = std::sin(env.boat_phi[0] * d2r);
    if (set.cat_ready) set.cat_time = mnw.elapsed_time;
    const float c = fltlim((mnw.elapsed_time - set.cat_time) * 0.5f, 0.0f, 1.0f);
    const float deck_x = 21.0f * (sph * cps - sth * sps) + env.boat_x[0];
    const float deck_z = 21.0f * (sph * sps + sth * cps) + env.boat_z[0];
    const float ax0 = -12.5f, bz0 = -60.0f, ax1 = -9.1f, bz1 = -152.0f;
    const float x0 = deck_x + ax0 * cps - bz0 * sps, z0 = deck_z + ax0 * sps + bz0 * cps;
    const float x1 = deck_x + ax1 * cps - bz1 * sps, z1 = deck_z + ax1 * sps + bz1 * cps;
    const float want_x = x0 + (x1 - x0) * c, want_z = z0 + (z1 - z0) * c;
    *gear_east += 5.0f * f.m_total * (want_x - f.x);
    *gear_south += 5.0f * f.m_total * (want_z - f.z);
    float err = (env.boat_psi[0] + 2.0f) - f.psi - 0.1f * (f.R - env.boat_R[0]);
    err = fltlim(fltwrap(err, -180.0f, 180.0f), -10.0f, 10.0f);
    f.N += 5.0f * err * pln[0].Jyy_unitmass * f.m_total;
}

// Moments of the masses that sit off the centre of gravity under the load
// factors: fuel tanks, separated engines (their load taken away), weight
// shift, and the shift of the centre of gravity.
void mass_moments()
{
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    const float ga = f.g_axil * con.g, gs = f.g_side * con.g, gn = f.g_nrml * con.g;
    auto add = [&](float x, float y, float z, float m, float sgn) {
        f.M -= sgn * ga * y * m;
        f.N -= sgn * ga * x * m;
        f.L -= sgn * gs * y * m;
        f.N += sgn * gs * z * m;
        f.L += sgn * gn * x * m;
        f.M += sgn * gn * z * m;
    };
    const int tanks = intlim(a.num_tanks, 0, FLT_TANK_DIM);
    for (int t = 0; t < tanks; ++t) {
        const float* xyz = t < 2 ? a.tank_xyz12[t] : a.tank_xyz3;
        add(xyz[0], xyz[1], xyz[2], f.m_fuel[t], 1.0f);
    }
    const int points = intlim(a.num_thrustpoints, 0, FLT_ENGN_DIM);
    for (int e = 0; e < points; ++e)
        if (f.fail_stat[51 + e] == 6) add(a.Xarm[e], a.Yarm[e], a.Zarm[e], a.eng_mass[e], -1.0f);
    const float sx = a.mass_shift_dx * f.FC_roll, sz = a.mass_shift_dz * f.FC_ptch, sm = a.mass_shift;
    f.N -= ga * sx * sm;
    f.N += gs * sz * sm;
    f.L += gn * sx * sm;
    f.M += gn * sz * sm;
    f.N += gs * f.cgz_ref_to_default * f.m_total;
    f.M += gn * f.cgz_ref_to_default * f.m_total;
}

// The random buffeting of a glider in the tug's wake.
void tow_bumps()
{
    flit_struct& f = flt[0];
    const flit_struct& tug = flt[1];
    if (!set.tow_on || f.onground_all) return;
    if (!(std::fabs(env.line_the - f.the + tug.the) < 4.0f && std::fabs(-env.line_psi - f.psi + tug.psi) < 4.0f))
        return;
    float* const acc[3] = {&f.Pdot, &f.Qdot, &f.Rdot};
    for (int n = 0; n < 3; ++n) {
        tow_phase[n] = fltwrap(tow_phase[n] + fltrand(1.0f, 4.0f) * mnw.prd, 0.0f, k_two_pi);
        *acc[n] += std::sin(10.0f * tow_phase[n]) * fltrand(50.0f, 100.0f);
    }
}

// Rotation about the yaw axis held: a rotor pre-rotating on the brakes, or a
// craft standing on its skids.
bool yaw_held()
{
    const flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    if (set.pre_rotating && f.onground_all && f.parkbrake > 0.5f) return true;
    if (!(f.v < 1.0f)) return false;
    float load = 0.0f;
    for (int g = 52; g <= 55; ++g) {
        if (a.gear_type[g] != 1) return false;
        load += f.nrml_force[g];
    }
    return load > 0.5f * f.m_total * con.g;
}

}  // namespace

// ---------------------------------------------------------------- sections

// Wings, stabilisers and pylons, and the downwash and dynamic-pressure
// centroids; the thrust and body and contact sections live with the
// propulsion (PROPEL) and the element utilities (FLTUTIL).

float downwash_source[57];

void set_con_eff(int en, int con_type, float rat, float def, float* al_inc_tot, float* cl_inc_tot,
                 float* cd_inc_tot, float* cm_inc_tot, const char* str)
{
    (void)en;
    (void)str;
    if (def == 0.0f) return;
    float mult = 1.0f;
    switch (pln[0].con_smooth) {
    case 0: mult = 0.7f; break;
    case 1: mult = 0.85f; break;
    case 3: mult = 1.5f; break;
    default: break;
    }
    if (con_type == 1) {
        *cd_inc_tot += 1.23f * rat * std::sin(def * con.degtorad);
    } else if (con_type == 2) {
        *cd_inc_tot += 2.0f * 1.23f * rat * std::sin(def * con.degtorad);
    } else {
        const float al = -def * std::pow(fltmax2(rat, 0.0f), 0.9f) * mult;
        const float cl = 0.09f * al;
        *al_inc_tot += al;
        *cl_inc_tot += cl;
        *cd_inc_tot += 1.5e-5f * rat * def * def;
        *cm_inc_tot += -0.5f * cl;
    }
}

namespace {

// The slipstream of the propellers on one element at c (body axes): the
// axial speed-up into *u and the swirl into *w, both in the part's plane.
// dih is the part's dihedral (deg), cos_d its cosine.
void element_slipstream(int p, int e, const float c[3], float dih, float cos_d, float* u, float* w)
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    const int points = intlim(a.num_thrustpoints, 0, FLT_ENGN_DIM);
    for (int k = 0; k < points; ++k) {
        if (k == 1 && (a.ac_type == 1 || a.ac_type == 2)) continue;
        if (a.en_type[k] > EN_TYPE_TURBINE_DIRECT || !(std::fabs(f.DVinc[k]) > 0.01f)) continue;
        float inc[3];
        xfrm3d_vec(0.0f, 0.0f, f.DVinc[k], &inc[0], &inc[1], &inc[2], 0, k);
        const float g[3] = {c[0] - f.POINT_XYZ[k][0], c[1] - f.POINT_XYZ[k][1], c[2] - f.POINT_XYZ[k][2]};
        const float W[3] = {f.vx_air_on_acf + inc[0], f.vy_air_on_acf + inc[1], f.vz_air_on_acf + inc[2]};
        const float Wlen = pythag(W[0], W[1], W[2]);
        if (!(Wlen > 0.0f)) continue;  // no flow, no slipstream axis
        const float dist = pythag(g[1] * W[2] - g[2] * W[1], g[2] * W[0] - g[0] * W[2], g[0] * W[1] - g[1] * W[0]) / Wlen;
        const float radius = 1.25f * a.semilen_SEG[k];
        if (!(dist < radius) || (g[2] < 0.0f) != (W[2] < 0.0f)) continue;
        const float rat = interp(0.5f * radius, 1.0f, radius, 0.0f, dist, 0);
        f.propwash_rat[p][e] = rat;
        *u += inc[2] * rat;

        // the swirl turns about the axis; its sense on this element from
        // where the element lies off the axis
        const float glen = pythag(g[0], g[1], g[2]);
        const float along = std::sqrt(fltmax2(glen * glen - dist * dist, 0.0f)) / Wlen;
        const float off_x = g[0] - W[0] * along, off_y = g[1] - W[1] * along;
        float swirl = f.POINT_side_wash[k] * dist / a.semilen_SEG[k];
        if (std::fabs(dih) < 45.0f ? off_x * cos_d > 0.0f : off_y * cos_d < 0.0f) swirl = -swirl;
        if (a.prop_dir[k] < 0.0f) swirl = -swirl;
        *w += swirl;
    }
}

void rep_element_head(int p, int e, const float c[3])
{
    char title[80];
    std::snprintf(title, sizeof title, "%.*s ELEMENT #%2d", ACF_NAME_LEN, partname[p], e + 1);
    cyc << '\n';
    rep_rule();
    rep_banner(title);
    rep_rule();
    rep_line("   element x=", c[0], 7, 2, " m, pos right from CG\n");
    rep_line("   element y=", c[1], 7, 2, " m, pos up    from CG\n");
    rep_line("   element z=", c[2], 7, 2, " m, pos aft   from CG\n");
}

void rep_incidence(float change, float alpha)
{
    rep_line("   Alpha-inc from incidence-change=", change, 7, 2, " deg to ");
    rep_num(alpha, 7, 2);
    cyc << ".\n";
}

}  // namespace

void vel_wing_elements()
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    const bool dump = set.dump_cycle != 0;
    const float d2r = con.degtorad, r2d = con.radtodeg;
    const int last_detent = intlim(a.flap_detents, 0, ACF_FLAP_DN_DIM - 1);
    const float flap_full = a.flap_dn[last_detent];
    for (int p = 0; p < FLT_PART_DIM; ++p) downwash_source[p] = 0.0f;

    for (int p = 8; p <= 35; ++p) {
        if (!have_this_part(0, p, 4)) continue;
        const float s = lat_sign(0, p);  // -1 on the left, 1 on the right
        const bool left = s < 0.0f;
        float dih = a.dihednow[p];
        if (p <= 15) dih -= s * f.wing_tilt_roll;
        const float sin_d = s * std::sin(dih * d2r), cos_d = std::cos(dih * d2r);

        // speed in the plane of the part: sideslip sweeps one side more
        const float sweep = s * B_use * cos_d + a.sweepnow[p];
        const float cs = std::cos(sweep * d2r);
        const float Vin = std::fabs(f.av * interp(0.0f, cs, 1.0f, 1.0f, a.delta_fac[p], 0));

        const bool lpart = p == 8 || p == 10 || p == 12 || p == 14;
        const int fail_flap = (p <= 17) ? ((p & 1) ? 21 : 20) : -1;
        const bool flap_failed = fail_flap >= 0 && f.fail_stat[fail_flap] == 6;
        const int els = intlim(a.els[p], 0, ACF_ELEM_DIM);
        for (int e = 0; e < els; ++e) {
            const float c[3] = {get_el_base_loc(0, p, float(e) + 0.5f, 'X'), get_el_base_loc(0, p, float(e) + 0.5f, 'Y'),
                                get_el_base_loc(0, p, float(e) + 0.5f, 'Z')};
            if (dump) rep_element_head(p, e, c);

            const float alpha = A_use * cos_d + a.anginc[p][e] - B_use * sin_d;
            const float sa = std::sin(alpha * d2r), ca = std::cos(alpha * d2r);
            float u = ca * Vin - Q_use * c[1] - R_use * c[0];
            float w = sa * Vin + (P_use * c[0] + Q_use * c[2]) * cos_d + (P_use * c[1] - R_use * c[2]) * sin_d;

            f.propwash_rat[p][e] = 0.0f;
            element_slipstream(p, e, c, dih, cos_d, &u, &w);

            if (a.blown_flap_add_speed > 0.0f && f.blown_flap_engage_rat > 0.0f && f.ENGN_rev_rat[0] < 0.01f &&
                (a.flap[p][e] ||
                 (a.blow_all_controls && (a.ail1[p][e] || a.ail2[p][e] || a.elev[p][e] || a.rudd[p][e]))))
                u += a.blown_flap_add_speed * f.blown_flap_engage_rat * f.ENGN_thro[0];

            float& al = f.alpha_el[p][e][0];
            f.v_el[p][e][0] = pythag(u, w);
            al = std::atan2(w, u) * r2d + f.downwash_deg[p][e];
            f.del_dir[p][e][0] = al - alpha;

            if (std::fabs(f.foil_inc[p]) > 0.01f) {
                al += f.foil_inc[p];
                if (dump) rep_incidence(f.foil_inc[p], al);
            }
            if (std::fabs(f.elem_inc[p][e]) > 0.01f) {
                al += f.elem_inc[p][e];
                if (dump) rep_incidence(f.elem_inc[p][e], al);
            }

            float al_tot = 0.0f, cl_tot = 0.0f, cd_tot = 0.0f, cm_tot = 0.0f;
            if (a.splr[p][e])
                set_con_eff(p, 0, a.splr_crat, lpart ? f.lsplrdef : f.rsplrdef, &al_tot, &cl_tot, &cd_tot, &cm_tot,
                            "spoiler");
            if (a.sbrk[p][e])
                set_con_eff(p, 1, a.sbrk_crat, f.sbrkrat * a.sbrk_up, &al_tot, &cl_tot, &cd_tot, &cm_tot, "speedbrake");
            if (a.drud[p][e])
                set_con_eff(p, 2, a.drud_crat, lpart ? f.ldruddef : f.rdruddef, &al_tot, &cl_tot, &cd_tot, &cm_tot,
                            "drag rudder");
            if (a.ail1[p][e])
                set_con_eff(p, 0, a.ail1_crat, lpart ? f.lail1def : f.rail1def, &al_tot, &cl_tot, &cd_tot, &cm_tot,
                            "aileron 1");
            if (a.ail2[p][e])
                set_con_eff(p, 0, a.ail2_crat, lpart ? f.lail2def : f.rail2def, &al_tot, &cl_tot, &cd_tot, &cm_tot,
                            "aileron 2");
            if (a.elev[p][e])
                set_con_eff(p, 0, a.elev_crat, f.elev_cont_def[p], &al_tot, &cl_tot, &cd_tot, &cm_tot, "elevator");
            if (a.rudd[p][e])
                set_con_eff(p, 0, a.rudd_crat, f.rudd_cont_def[p], &al_tot, &cl_tot, &cd_tot, &cm_tot, "rudder");
            if (a.flap[p][e]) {
                float dl, dd, dm;
                if (flap_failed) {
                    // a failed flap floats with the local flow
                    dl = -0.2f * a.flap_crat * al;
                    dd = afl[0].t_rat[p][0][0];
                    dm = -(0.75f - 0.5f * a.flap_crat) * dl;
                } else {
                    // no flap travel in the design: no flap effect
                    const float r = std::fabs(flap_full) >= 0.01f ? f.flap_def[p] / flap_full : 0.0f;
                    dl = signsqrt(r) * a.flap_cl;
                    dd = signsqr(r) * a.flap_cd;
                    dm = signsqrt(r) * a.flap_cm;
                }
                cl_tot += dl;
                cd_tot += dd;
                cm_tot += dm;
            }
            al += al_tot;

            float lift, drag, moment;
            const float c_l = F_el_force(cl_tot, cd_tot, cm_tot, &lift, &drag, &moment, p, e, 0);
            f.nrml_force[p] += lift;
            f.axil_force[p] += drag;
            const float side = -lift * sin_d, up = lift * cos_d;
            addFaero(drag, side, up, c[0], c[1], c[2], p, e);
            if (dump) {
                rep_line("   drag=", drag, 10, 2, " N aft, lift=");
                rep_num(lift, 10, 2);
                rep_line(" N on dihed=", dih, 7, 2, left ? " deg (on left side) for right=" : " deg (on right side) for right=");
                rep_num(side, 10, 2);
                rep_line(" N, up=", up, 10, 2, " N.\n\n");
            }
            f.M += moment * cos_d;
            f.N -= moment * sin_d;
            if (dump) aeroforcerep();

            // a stalled part sheds a pulsing wake
            const float pulse_fac = f.stalled[p] ? std::fabs(std::sin(10.0f * msc.time_run)) : 1.0f;
            downwash_source[p] += c_l * a.spec_wash[p] / float(els) * pulse_fac;
        }
    }
}

void vel_downwash_centroids()
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    const float d2r = con.degtorad;

    for (int q = 8; q <= 17; ++q) {
        const int els = intlim(a.els[q], 0, ACF_ELEM_DIM);
        for (int e = 0; e < els; ++e) {
            float dw = 0.0f;
            if (f.machno < 1.0f)
                for (int r = 8; r <= 17; ++r)
                    if (a.in_downwash[q][r][e])
                        dw -= std::cos((a.dihednow[r] - a.dihednow[q]) * d2r) * downwash_source[r];
            f.downwash_deg[q][e] = dw;
        }
    }

    for (int p = 0; p < FLT_PART_DIM; ++p) {
        if (!have_this_part(0, p, 4)) continue;
        const int els = intlim(a.els[p], 0, ACF_ELEM_DIM);
        if (els < 1) continue;
        const float mean_chord = (a.Croot[p] + a.Ctip[p]) * 0.5f;
        const float t = mean_chord != 0.0f ? a.Ctip[p] / mean_chord : 0.0f;
        const int blades = p < FLT_ENGN_DIM ? FLT_BLADE_DIM : 1;
        for (int b = 0; b < blades; ++b) {
            float sum = 0.0f, moment = 0.0f;
            for (int e = 0; e < els; ++e) {
                const float v = f.v_el[p][e][b] + 0.001f;
                sum += v * v;
                moment += v * v * (float(e) + 0.5f);
            }
            const float loc = sum > 0.0f ? moment / (float(els) * sum) : 0.5f;
            f.Q_centroid_loc[p][b] = loc;
            f.Q_centroid_MULT[p][b] = 1.0f + (0.5f - loc) * t;
        }
    }
}

// ---------------------------------------------------------------- the loop

void path_to_acf_axes(float faxil, float fside, float fnrml, float* x, float* y, float* z)
{
    const flit_struct& f = flt[0];
    const float fx = fside;
    const float fy = faxil * f.sinalph + fnrml * f.cosalph;
    const float fz = faxil * f.cosalph - fnrml * f.sinalph;
    *x = fz * f.sinbeta + fx * f.cosbeta;
    *y = fy;
    *z = fz * f.cosbeta - fx * f.sinbeta;
}

void clear_rate_prediction()
{
    prev_Alph = prev_Beta = prev_Prad = prev_Qrad = prev_Rrad = 0.0f;
}

namespace {

// 1. the flow of the previous half step carried forward
void vel_flow_forward(const flit_struct& f)
{
    A_use = f.Alph + 0.75f * (f.Alph - prev_Alph);
    B_use = f.Beta + 0.75f * (f.Beta - prev_Beta);
    P_use = f.Prad + 0.75f * (f.Prad - prev_Prad);
    Q_use = f.Qrad + 0.75f * (f.Qrad - prev_Qrad);
    R_use = f.Rrad + 0.75f * (f.Rrad - prev_Rrad);
    prev_Alph = f.Alph;
    prev_Beta = f.Beta;
    prev_Prad = f.Prad;
    prev_Qrad = f.Qrad;
    prev_Rrad = f.Rrad;
}

// 2. per-part sums
void vel_part_sums_clear(acft_struct& a, flit_struct& f)
{
    for (int p = 0; p < FLT_PART_DIM; ++p) {
        a.gear_def[p] = 0.0f;
        f.nrml_force[p] = 0.0f;
        f.axil_force[p] = 0.0f;
    }
}

// 5, 6. the accumulators, the blown flaps' share and the lift fans' power
void vel_accumulators_clear(const acft_struct& a, flit_struct& f)
{
    f.faxil_prop = f.fside_prop = f.fnrml_prop = 0.0f;
    f.faxil_gear = f.fside_gear = f.fnrml_gear = 0.0f;
    f.faxil_aero = f.fside_aero = f.fnrml_aero = 0.0f;
    f.L = f.M = f.N = 0.0f;
    f.blown_flap_engage_rat = interp(a.blown_flap_min_engag, 0.0f, 1.0f, 1.0f, f.flaprat, 0);
    f.lift_fan_total_power = 0.0f;
}

// 13. total mass
void vel_total_mass(const acft_struct& a, flit_struct& f)
{
    f.m_total = (1.0f + f.frm_ice) * a.m_empty + f.m_fixed + f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2] +
                (a.jett_is_slung ? 0.0f : f.m_jettison) + f.jato_left * a.jato_thrust * a.jato_sfc / 3600.0f / con.g;
}

// The forces of the propellers, the gear and the air in world axes: east,
// up, south of each group.
struct world_forces {
    float prop[3], gear[3], aero[3];
};

// 15.-17. the groups' forces in world axes, the catapult's added to the gear's
world_forces vel_world_forces(const flit_struct& f, bool dump)
{
    world_forces w;
    lcl_to_wrl(f.fside_prop, f.fnrml_prop, f.faxil_prop, &w.prop[0], &w.prop[1], &w.prop[2], 0);
    lcl_to_wrl(f.fside_gear, f.fnrml_gear, f.faxil_gear, &w.gear[0], &w.gear[1], &w.gear[2], 0);
    float ax_, ay_, az_;
    path_to_acf_axes(f.faxil_aero, f.fside_aero, f.fnrml_aero, &ax_, &ay_, &az_);
    lcl_to_wrl(ax_, ay_, az_, &w.aero[0], &w.aero[1], &w.aero[2], 0);

    // 16.
    if (set.cat_ready || set.cat_launch) catapult(&w.gear[0], &w.gear[2]);

    // 17. (the report lists east, south, up)
    if (dump) {
        const float p3[3] = {w.prop[0], w.prop[2], w.prop[1]};
        const float g3[3] = {w.gear[0], w.gear[2], w.gear[1]};
        const float a3[3] = {w.aero[0], w.aero[2], w.aero[1]};
        rep_world_axes(p3, g3, a3);
    }
    return w;
}

// The whole force in world axes.
struct world_sum {
    float east, up, south;
};

// 18. sums, buoyancy, accelerations and load factors
world_sum vel_accelerations(const acft_struct& a, flit_struct& f, const world_forces& w)
{
    const float east = w.prop[0] + w.gear[0] + w.aero[0];
    const float south = w.prop[2] + w.gear[2] + w.aero[2];
    float up = w.prop[1] + w.gear[1] + w.aero[1];
    const float buoy = a.m_displaced * f.displace_rat * con.g * atm.sigma;
    up += buoy;
    f.L -= buoy * f.sinphi * a.m_displaced_y;
    f.M -= buoy * f.sinthe * a.m_displaced_y;
    f.ax = per(east, f.m_total);
    f.ay = per(up, f.m_total) - atm.grav;
    f.az = per(south, f.m_total);
    const float weight = f.m_total * con.g;
    f.g_nrml = per(f.fnrml_prop + f.fnrml_aero + f.fnrml_gear, weight);
    f.g_axil = per(f.faxil_prop + f.faxil_aero + f.faxil_gear, weight);
    f.g_side = per(f.fside_prop + f.fside_aero + f.fside_gear, weight);
    return {east, up, south};
}

// 22. total load and the blackout, over the step dt
void vel_load_blackout(flit_struct& f, float dt)
{
    f.g_total = pythag(f.ax, f.ay + atm.grav, f.az) / con.g;
    const float target = fltlim(interp(7.0f, 1.0f, 10.0f, 0.0f, f.g_nrml, 0), 0.0f, 1.0f);
    rgb_gload = set.draw_blackout ? closer_assymp(rgb_gload, target, dt) : 1.0f;
}

// 23. angular accelerations, deg/s^2
void vel_angular_accelerations(const acft_struct& a, flit_struct& f)
{
    f.Pdot = per(f.L, a.Jzz_unitmass * f.m_total) * con.radtodeg;
    f.Qdot = per(f.M, a.Jxx_unitmass * f.m_total) * con.radtodeg;
    f.Rdot = per(f.N, a.Jyy_unitmass * f.m_total) * con.radtodeg;
}

// 24. carried under the drop aircraft
void vel_carried(flit_struct& f)
{
    if (set.drop_ready) {
        f.ax = f.ay = f.az = 0.0f;
        f.P = f.Q = f.R = 0.0f;
        f.Prad = f.Qrad = f.Rrad = 0.0f;
        f.Pdot = f.Qdot = f.Rdot = 0.0f;
        f.vx = flt[1].vx;
        f.vy = flt[1].vy;
        f.vz = flt[1].vz;
    }
}

// 27.-29. the rates and speeds integrated over the step dt
void vel_integrate(flit_struct& f, float dt)
{
    // 27. integration with the artificial damping
    const float damp = set.art_damp * dt;
    f.P = (1.0f - 6.0f * damp) * (f.P + f.Pdot * dt);
    f.Q = (1.0f - 6.0f * damp) * (f.Q + f.Qdot * dt);
    f.R = (1.0f - 3.0f * damp) * (f.R + f.Rdot * dt);
    f.vx += f.ax * dt;
    f.vy += f.ay * dt;
    f.vz += f.az * dt;
    // Held to what any aircraft can turn and fly: a surface that appears far
    // above the aircraft (an object top or helideck under an aircraft below
    // it) gives every contact point its largest force in the same step, and
    // the rates it gave (tens of thousands of degrees a second, more each
    // step) overflowed the attitude to infinity and every force to not a
    // number. Held, the aircraft is thrown out onto the surface and settles.
    f.P = range_hold(range_rate, f.P);
    f.Q = range_hold(range_rate, f.Q);
    f.R = range_hold(range_rate, f.R);
    f.vx = range_hold(range_speed, f.vx);
    f.vy = range_hold(range_speed, f.vy);
    f.vz = range_hold(range_speed, f.vz);

    // 28. sinking below a hard surface
    if (mnw.elapsed_time < msc.sink_time) {
        const float k = 1.0f - 5.0f * dt;
        f.P *= k;
        f.Q *= k;
        f.R *= k;
        f.vx *= k;
        f.vy *= k;
        f.vz *= k;
    }

    // 29.
    f.Prad = f.P * con.degtorad;
    f.Qrad = f.Q * con.degtorad;
    f.Rrad = f.R * con.degtorad;
}

}  // namespace

void set_vel_flight()
{
    flit_struct& f = flt[0];
    acft_struct& a = pln[0];
    const float dt = mnw.prd;
    const bool dump = set.dump_cycle != 0;

    vel_flow_forward(f);           // 1
    vel_part_sums_clear(a, f);     // 2
    if (dump) rep_header();        // 3
    ground_effect();               // 4
    vel_accumulators_clear(a, f);  // 5, 6

    // 7.-12. the sections
    vel_thrust_lines_loads();
    vel_wing_elements();
    vel_downwash_centroids();
    vel_bodies_gear_drag();
    vel_ground_water_contact();
    vel_prop_torque_trim();

    vel_total_mass(a, f);                                  // 13
    if (dump) rep_acf_axes();                              // 14
    const world_forces w = vel_world_forces(f, dump);      // 15-17
    const world_sum sum = vel_accelerations(a, f, w);      // 18

    // 19.-21.
    if (dump) rep_moments(false);
    mass_moments();
    if (dump) rep_moments(true);

    vel_load_blackout(f, dt);                      // 22
    vel_angular_accelerations(a, f);               // 23
    vel_carried(f);                                // 24
    tow_bumps();                                   // 25
    if (yaw_held()) f.Rdot = f.R = f.Rrad = 0.0f;  // 26
    vel_integrate(f, dt);                          // 27-29

    // 30.
    if (dump) rep_final(sum.east, sum.up, sum.south);
    if (msc.stab_test_pitch == 1 || msc.stab_test_yaw == 1) {
        rep_stability();
        msc.stab_test_pitch = 0;
        msc.stab_test_yaw = 0;
    }
}
