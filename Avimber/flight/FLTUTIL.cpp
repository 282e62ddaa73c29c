// Coefficients and forces of one foil element of the user's aircraft, the
// report stream's rules, banners and running-total blocks, the water contact
// of body points, and the force loop's sections for bodies, gear drag,
// speedbrakes and chutes, and for ground and water contact.
#include "FLTUTIL.h"

#include "FLTCALC.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iomanip>

#include "KQ_CONTACT.h"
#include "KQ_GRAPH.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_PARTS.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"

namespace {

constexpr int k_rule_len = 100;

// The coefficient functions zero their outputs before this test, so a part, element or blade index
// outside the tables yields zero coefficients instead of a read past an array.
inline bool el_ok(int part, int e, int k)
{
    return part >= 0 && part < ACF_PART_DIM && e >= 0 && e < ACF_ELEM_DIM && k >= 0 && k < FLT_BLADE_DIM;
}

// At most ACF_NAME_LEN characters are compared, so a name that fills its whole field needs no
// terminator.
inline bool same_name(const char* a, const char* b) { return std::strncmp(a, b, ACF_NAME_LEN) == 0; }

// One block of running totals: title, three forces and the moments.
void force_block(const char* title, float faxil, float fside, float fnrml)
{
    // The three moments come from the shared flight state and not from the arguments. All three
    // report blocks therefore show the same running moments, whichever forces they were handed.
    const flit_struct& f = flt[0];
    rep_rule();
    rep_banner(title);
    rep_rule();
    cyc << "   f_axil=";
    rep_num(faxil, 10, 2);
    cyc << " N, pos aft,      L=";
    rep_num(f.L, 10, 2);
    cyc << " N-m, pos right.\n";
    cyc << "   f_side=";
    rep_num(fside, 10, 2);
    cyc << " N, pos right,    M=";
    rep_num(f.M, 10, 2);
    cyc << " N-m, pos up.\n";
    cyc << "   f_nrml=";
    rep_num(fnrml, 10, 2);
    cyc << " N, pos up,       N=";
    rep_num(f.N, 10, 2);
    cyc << " N-m, pos right.\n";
    rep_rule();
    cyc << '\n';
}

}  // namespace

// ---------------------------------------------------------------- coefficients

void subsonic_co_lookup(float alpha, float* cl, float* cd, float* cm, int part, int i, int j, int e, int k)
{
    *cl = *cd = *cm = 0.0f;
    // Here i picks the root (0) or tip (1) airfoil and j the one at the first or second Reynolds
    // number, as the four calls in Fco_subsonic use them.
    if (!el_ok(part, e, k) || i < 0 || i > 1 || j < 0 || j > 1) return;
    const acft_struct& a = pln[0];
    const airf_struct& f = afl[0];
    flit_struct& fl = flt[0];

    // The slat factor grows with extension from 1 to the part's full effect: with a slat_effect of
    // 1.3 and slatrat at 0.5 it is 1.15.
    const bool slat = a.slat[part][e] != 0;
    const float slat_fac = slat ? 1.0f + (a.slat_effect[part] - 1.0f) * fl.slatrat : 1.0f;

    // A flat lift line has no zero-lift angle: scale about 0 then.
    const float clM = f.clM[part][i][j];
    const float a0 = std::fabs(clM) > 1.0e-6f ? -f.clB[part][i][j] / clM : 0.0f;
    // The angle is scaled about the zero-lift angle so that zero lift stays where the airfoil has
    // it. With a0 = -2, alpha = 8, a ratio of 0.8 and the other factors at 1, the result is -2 +
    // 10 * 0.8 = 6 degrees.
    const float ae = a0 + (alpha - a0) * a.al_D_al0[part] / slat_fac * fl.Q_centroid_MULT[part][k];
    // Up to 20 degrees the scaled angle applies; from there it moves over to the true angle,
    // reached at 90. The finite-wing correction thus fades out once the flow is far from attached.
    const float use = interp(20.0f, ae, 90.0f, alpha, std::fabs(alpha), 0);

    // Row of the table (the inverse of ret_alpha), each band held to its rows;
    // row 719 at most so that the row above exists. Comparisons written so
    // that a NaN angle lands on the band's first row.
    float x;
    // The table has one row per degree outside -20..20 and ten per degree inside it. An angle of
    // -90 lands on row 90, and 5.25 gives 160 + 252.5 = 412.5, halfway between rows 412 and 413.
    if (use < -20.0f) {
        x = use + 180.0f;
        x = x > 0.0f ? (x < 160.0f ? x : 160.0f) : 0.0f;
    } else if (use < 20.0f) {
        x = 160.0f + (use + 20.0f) * 10.0f;
        x = x > 160.0f ? (x < 560.0f ? x : 560.0f) : 160.0f;
    } else {
        x = 560.0f + (use - 20.0f);
        x = x > 560.0f ? (x < 719.0f ? x : 719.0f) : 560.0f;
    }
    // The row position is at least 0 here, so the cast rounds down, and the two weights add up to
    // 1.
    const int lo = int(x);
    const int hi = lo + 1;
    const float wlo = float(hi) - x, whi = x - float(lo);
    *cl = f.cl[part][i][j][lo] * wlo + f.cl[part][i][j][hi] * whi;
    *cd = f.cd[part][i][j][lo] * wlo + f.cd[part][i][j][hi] * whi;
    *cm = f.cm[part][i][j][lo] * wlo + f.cm[part][i][j][hi] * whi;
    // The angle was divided by this same factor above. In the linear range the two cancel and the
    // lift slope stays as it was, while the peak lift is raised and reached at a larger angle.
    if (slat) *cl *= slat_fac;
    // There is one flag for the whole part and each lookup writes it again, so it reflects the
    // last element and airfoil looked up.
    fl.stalled[part] = a.alpha_max[part] * slat_fac < use ? 1 : 0;
}

// Builds the element's coefficients in a fixed order: table lookup and blending, control
// increments, induced drag, finite-wing factors, ground effect, compressibility, drag rise, moment
// shift and ice. Several steps use the lift as the steps before left it, so moving one changes the
// result.
void Fco_subsonic(float mach_div, float mach, float dcl, float dcd, float dcm, float* cl, float* cd, float* cm,
                  int part, int e, int k)
{
    *cl = *cd = *cm = 0.0f;
    if (!el_ok(part, e, k)) return;
    const acft_struct& a = pln[0];
    const airf_struct& f = afl[0];
    const flit_struct& fl = flt[0];

    // F_el_force chooses this function by the aircraft's Mach number, so the element's own may be
    // near or above 1. The limit keeps the root further down real and holds the compressibility
    // factor to 1 / 0.6 = 1.67.
    const float M = fltlim(mach, 0.0f, 0.8f);
    const float alpha = fl.alpha_el[part][e][k];

    // The four tables, each looked up only when its airfoil differs.
    float rl[3], th[3], tl[3], thh[3];
    // The root result must be found first: the later tables copy it, or the tip result, when the
    // airfoil names match.
    subsonic_co_lookup(alpha, &rl[0], &rl[1], &rl[2], part, 0, 0, e, k);
    if (!same_name(a.Tafl0[part], a.Rafl0[part]))
        subsonic_co_lookup(alpha, &tl[0], &tl[1], &tl[2], part, 1, 0, e, k);
    else
        for (int n = 0; n < 3; ++n) tl[n] = rl[n];
    if (!same_name(a.Rafl1[part], a.Rafl0[part]))
        subsonic_co_lookup(alpha, &th[0], &th[1], &th[2], part, 0, 1, e, k);
    else
        for (int n = 0; n < 3; ++n) th[n] = rl[n];
    if (!same_name(a.Tafl1[part], a.Tafl0[part]))
        subsonic_co_lookup(alpha, &thh[0], &thh[1], &thh[2], part, 1, 1, e, k);
    else
        for (int n = 0; n < 3; ++n) thh[n] = tl[n];

    // Reynolds number in millions, then the blends over Reynolds number at
    // root and tip and along the span to the element's middle.
    const float Re = atm.rho * fl.v_el[part][e][k] * a.mac[part][e] / con.muair * 0.000001f;
    // Elements are sampled at their middle: of four elements the first lies at 0.5 / 4 of the span
    // and takes 87.5 percent of the root value and 12.5 percent of the tip's.
    const float span = float(a.els[part]);
    const float pos = float(e) + 0.5f;
    float c[3];
    for (int n = 0; n < 3; ++n) {
        const float root = interp(f.re_num[part][0][0], rl[n], f.re_num[part][0][1], th[n], Re, 0);
        const float tip = interp(f.re_num[part][1][0], tl[n], f.re_num[part][1][1], thh[n], Re, 0);
        c[n] = span > 0.0f ? interp(0.0f, root, span, tip, pos, 0) : root;
    }
    // Control and flap increments join before the induced drag is worked out, so the lift they add
    // also costs induced drag.
    float l = c[0] + dcl, d = c[1] + dcd, m = c[2] + dcm;

    // Induced drag on the effective aspect ratio: sideslip takes a wing or
    // horizontal stabiliser towards the reciprocal of its aspect ratio.
    float A = a.AR[part];
    // An aspect ratio of 8 at 60 degrees of sideslip, with a cosine of 0.5, becomes the mean of 8
    // and 0.125, about 4.06.
    if (part >= 8 && part <= 17 && A > 0.0f) A = interp(1.0f, A, 0.0f, 1.0f / A, std::fabs(fl.cosbeta), 0);
    const float qm = fl.Q_centroid_MULT[part][k];
    // Lift squared over pi, efficiency and aspect ratio: a lift coefficient of 0.8 with e = 0.8, A
    // = 8 and qm = 1 adds 0.64 / 20.1 = 0.032. The limits on qm keep an extreme pressure
    // distribution from blowing the term up or wiping it out, and a part with no aspect ratio or
    // efficiency skips it.
    const float ind = con.pi * a.e[part] * A * fltlim(qm, 0.5f, 2.0f);
    if (ind > 0.0f) d += l * l / ind;

    // Lift and moment are reduced to finite-wing values only after the induced drag has used the
    // section lift.
    l *= a.cl_D_cl0[part] * qm;
    m *= a.cm_D_cm0[part] * qm;

    // Ground effect touches lift and drag only while the element lifts upward; at zero or negative
    // lift both keep their values.
    if (l > 0.0f) {
        l *= fl.CL_grndeffect[part];
        d *= fl.CD_grndeffect[part];
    }

    // The Prandtl-Glauert factor applies to lift and moment. Drag gets its compressibility from
    // the drag rise below instead.
    const float comp = 1.0f / std::sqrt(1.0f - M * M);
    l *= comp;
    m *= comp;

    // Lift brings the drag rise on earlier. With mach_div = 0.75 and a lift coefficient of 0.5 it
    // starts at 0.65, and at M = 0.8 it adds 2.5 * 0.15 * 0.15 = 0.056. Since M stops at 0.8, so
    // does this growth.
    const float Mc = mach_div - 0.2f * std::fabs(l);
    if (M > Mc) d += 2.5f * (M - Mc) * (M - Mc);

    // With delta_fac at 1 this equals moving the lift a quarter chord aft.
    m -= 0.25f * a.delta_fac[part] * l;

    // Ice of 0.5 divides lift by 1.25 and triples drag; the moment is left as it is.
    if (fl.frm_ice > 0.0f) {
        l /= 1.0f + 0.5f * fl.frm_ice;
        d *= 1.0f + 4.0f * fl.frm_ice;
    }
    *cl = l;
    *cd = d;
    *cm = m;

    if (set.dump_cycle) {
        cyc << "   FINAL LOCAL-VELOCITY COEFFICIENTS: cl=";
        rep_num(l, 10, 5);
        cyc << ", cd=";
        rep_num(d, 10, 5);
        cyc << ", cm=";
        rep_num(m, 10, 5);
        cyc << ".\n";
    }
}

// Adds one surface's share to the caller's totals, which must therefore start at 0. The pressure
// follows linear supersonic theory, 2 * angle / sqrt(M * M - 1), resolved into lift and drag by
// the surface's angle. The floor of 0.21 is the value of the root's argument at Mach 1.1, so the
// divisor cannot reach zero.
void supersonic_flatplate(float alpha, float* cl, float* cd, float mach, float weight)
{
    const float r = alpha * con.degtorad;
    const float c = 2.0f * r / std::sqrt(fltmax2(mach * mach - 1.0f, 0.21f));
    *cl += std::cos(r) * c * weight;
    *cd += std::sin(r) * c * weight;
}

// Treats the element as a diamond section with four flat faces, each inclined by the angle of
// attack plus or minus the wedge angle. The lift slope does not come from the airfoil tables,
// which are used below Mach 1.
void Fco_supersonic(float t_rat, float mach, float dcl, float dcd, float dcm, float* cl, float* cd, float* cm,
                    int part, int e, int k)
{
    *cl = *cd = *cm = 0.0f;
    if (!el_ok(part, e, k)) return;
    const float M = fltlim(mach, 1.1f, 3.0f);
    // A diamond rises half its thickness over half its chord, so the thickness ratio is the
    // tangent of the face angle: 0.05 gives 2.86 degrees.
    const float th = std::atan(t_rat) * con.radtodeg;
    const float alpha = flt[0].alpha_el[part][e][k];
    float l = 0.0f, d = 0.0f;
    // At zero angle of attack the faces' lifts cancel in pairs, while their drags add up because
    // each is a product of the angle and its sine. That leaves the wave drag of thickness. The
    // weights of 0.5 sum to 2, one for each side of the foil.
    supersonic_flatplate(alpha - th, &l, &d, M, 0.5f);
    supersonic_flatplate(alpha + th, &l, &d, M, 0.5f);
    supersonic_flatplate(alpha + th, &l, &d, M, 0.5f);
    supersonic_flatplate(alpha - th, &l, &d, M, 0.5f);
    // This part of the drag does not depend on angle, thickness or Mach number.
    d += 0.0046f;
    *cl = l + dcl;
    *cd = d + dcd;
    *cm = -0.24f * l + dcm;
}

// ---------------------------------------------------------------- element force

float F_el_force(float dcl, float dcd, float dcm, float* lift, float* drag, float* moment, int part, int e, int k)
{
    *lift = *drag = *moment = 0.0f;
    if (!el_ok(part, e, k)) return 0.0f;
    const acft_struct& a = pln[0];
    const airf_struct& f = afl[0];
    const flit_struct& fl = flt[0];

    const float V = fl.v_el[part][e][k];
    // Without a valid speed of sound the Mach number is taken as 0 and no division takes place.
    const float mach = atm.spd_snd > 0.0f ? V / atm.spd_snd : 0.0f;
    const float span = float(a.els[part]);
    const float pos = float(e) + 0.5f;
    const float t_rat = span > 0.0f ? interp(0.0f, f.t_rat[part][0][0], span, f.t_rat[part][1][0], pos, 0)
                                    : f.t_rat[part][0][0];
    const float m_div = span > 0.0f ? interp(0.0f, f.mach_div[part][0][0], span, f.mach_div[part][1][0], pos, 0)
                                    : f.mach_div[part][0][0];

    float cl, cd, cm;
    // The aircraft's Mach number decides, not the element's, so all elements of a half step use
    // the same theory. Both functions then limit the element's own Mach number to their range.
    if (fl.machno < 1.0f)
        Fco_subsonic(m_div, mach, dcl, dcd, dcm, &cl, &cd, &cm, part, e, k);
    else
        Fco_supersonic(t_rat, mach, dcl, dcd, dcm, &cl, &cd, &cm, part, e, k);

    // Turns the coefficients from the element's local flow by del_dir. With cl = 1, cd = 0.05 and
    // 5 degrees the lift becomes 1.0006 and the drag 0.0498 - 0.0872 = -0.037: local lift tilted
    // forward can pull the element ahead.
    const float d = fl.del_dir[part][e][k] * con.degtorad;
    const float sd = std::sin(d), cdir = std::cos(d);
    const float cn = cd * sd + cl * cdir;
    const float ca = cd * cdir - cl * sd;
    const float S = a.s[part][e];
    const float qS = V * V * S * atm.rho * 0.5f;
    *lift = cn * qS;
    *drag = ca * qS;
    *moment = cm * qS * a.mac[part][e];

    if (set.dump_cycle) {
        const float coef[3] = {cn, ca, cm};
        const float out[3] = {*lift, *drag, *moment};
        const char* const head[3] = {"   lift=", "   drag=", "   momt="};
        cyc << "   force=coeff*S*V*V*rho/2.0\n";
        for (int n = 0; n < 3; ++n) {
            cyc << head[n];
            rep_num(coef[n], 10, 5);
            cyc << "* ";
            rep_num(S, 7, 2);
            cyc << "* sqr(";
            rep_num(V, 7, 2);
            cyc << ") * ";
            rep_num(atm.rho, 7, 4);
            if (n < 2) {
                cyc << " / 2          =";
                rep_num(out[n], 10, 2);
                cyc << " N.\n";
            } else {
                cyc << " / 2 * ";
                rep_num(a.mac[part][e], 7, 2);
                cyc << "=";
                rep_num(out[n], 10, 2);
                cyc << " N-m.\n\n";
            }
        }
    }
    // The lift coefficient handed back is the one in the local flow, before the turn by del_dir,
    // and so differs from the one behind *lift.
    return cl;
}

// ---------------------------------------------------------------- report stream

void rep_rule()
{
    rep_bullets(k_rule_len);
    cyc << '\n';
}

void rep_banner(const char* title)
{
    // Cutting the title to 97 characters keeps the bullet count below from going negative; 3 + len
    // + (97 - len) makes each banner 100 wide, the same as the rules.
    const int len = int(strnlen(title, k_rule_len - 3));
    rep_bullets(3);
    cyc.write(title, len);
    rep_bullets(k_rule_len - 3 - len);
    cyc << '\n';
}

void rep_num(float value, int width, int prec)
{
    // The precision stays set on the stream after this call, while the width holds for this one
    // value only.
    cyc << std::setprecision(prec) << std::setw(width) << value;
}

void rep_line(const char* label, float value, int width, int prec, const char* tail)
{
    cyc << label;
    rep_num(value, width, prec);
    cyc << tail;
}

// These sums are in flight-path axes, whereas the propulsive and gear blocks are in aircraft axes.
// Figures from different blocks cannot be added without a turn by path_to_acf_axes.
void aeroforcerep()
{
    const flit_struct& f = flt[0];
    force_block("RUNNING AERODYNAMIC FORCE AND TOTAL MOMENT TOTALS, FLIGHT-PATH AXIS SYSTEM", f.faxil_aero,
                f.fside_aero, f.fnrml_aero);
}

void propforcerep()
{
    const flit_struct& f = flt[0];
    force_block("RUNNING PROPULSIVE FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM", f.faxil_prop,
                f.fside_prop, f.fnrml_prop);
}

void gearforcerep()
{
    const flit_struct& f = flt[0];
    force_block("RUNNING GEAR FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM", f.faxil_gear, f.fside_gear,
                f.fnrml_gear);
}

// ---------------------------------------------------------------- water contact

float wave_h(float x, float z)
{
    // Level water is the starting height; waves of up to a tenth of a foot are ignored.
    float h = env.local_y_cg;
    // a wave without a length has no phase: the surface stays level
    if (atm.wave_amp * con.mtrstoft > 0.1f && atm.wave_length > 0.0f) {
        // A C++ remainder keeps the sign of a negative direction, so 360 is added and taken out
        // again: -30 becomes 330, a valid index into the degree tables.
        const int w = ((atm.wave_dir % 360) + 360) % 360;
        const float sw = lookup_sin[w], cw = lookup_cos[w];
        const float d = atm.wave_speed * msc.time_run;
        // This reduces to (z * cw - x * sw - d) / wave_length, the number of wavelengths along the
        // direction of travel. Direction 0 moves crests towards +z, that is south, so wave_dir is
        // where the waves come from.
        const float s = ((z - d * cw) * cw - (x + d * sw) * sw) / atm.wave_length;
        // wave_amp is the height from trough to crest: a value of 2 m moves the surface 1 m up and
        // 1 m down.
        h += 0.5f * atm.wave_amp * std::sin(2.0f * con.pi * s);
    }
    return h;
}

// Returns 1 when the point is at or below the surface and its forces have been added, and 0 when
// it is above or its indices are refused. The caller turns a 1 into the on-ground flags.
int handle_float_point(int i, int j, int k, float x, float y, float z)
{
    // The panel reads station j + 1 and points k - 1 and k + 1, so the last station and the first
    // and last point are shut out.
    if (i < 0 || i >= ACF_PART_DIM || j < 0 || j > ACF_STATION_DIM - 2 || k < 1 || k > ACF_POINT_DIM - 2) return 0;
    const flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    const float rho = con.rho_h20;

    // 1. the point's velocity and position in the world
    float vx, vy, vz, px, py, pz;
    // The speed from rotation is the cross product of the body rates (rad/s) and the point's arm,
    // formed in aircraft axes and turned into the world before the aircraft's own velocity is
    // added.
    lcl_to_wrl(y * f.Prad - z * f.Rrad, -x * f.Prad - z * f.Qrad, y * f.Qrad + x * f.Rrad, &vx, &vy, &vz, 0);
    vx += f.vx;
    vy += f.vy;
    vz += f.vz;
    lcl_to_wrl(x, y, z, &px, &py, &pz, 0);
    px += f.x;
    py += f.y;
    pz += f.z;

    // 2. depth below the surface
    const float D = wave_h(px, pz) - py;
    // Written as a negated comparison so that a depth that is not a number also counts as no
    // contact.
    if (!(D >= 0.0f)) return 0;

    // 3. track, drift and speed
    float t = std::atan2(vx, -vz) * con.radtodeg;
    if (t < 0.0f) t += 360.0f;
    // Drift is positive with the nose right of the track. Wrapping matters around north: heading
    // 10 and track 350 differ by -340, which becomes 20.
    const float b = fltwrap(f.psi - t, -180.0f, 180.0f);
    const float V = pythag(vx, vy, vz);

    // 4. the panel from this point to the next station
    const float w = 0.5f * (a.body_X[i][j][k - 1] - a.body_X[i][j][k + 1]);
    const float dy = a.body_Y[i][j + 1][k] - a.body_Y[i][j][k];
    const float dz = a.body_Z[i][j + 1][k] - a.body_Z[i][j][k];
    const float h_v = dy * f.costhe - dz * f.sinthe;
    const float h_h = dz * f.costhe + dy * f.sinthe;
    // h_v and h_h are the panel's rise and length after the pitch turn; bank does not enter them.
    // Widths and rises may have either sign, so the areas take magnitudes.
    const float A_p = std::fabs(dz * w), A_f = std::fabs(w * h_v), A_s = std::fabs(h_h * h_v);

    // 5. slope of the bottom into the flow: only a bottom rising forward planes
    const float m = fltlim(h_v / fallout(h_h, -0.01f, 0.01f), -2.0f, 0.0f);

    // 6. forces
    const float q = 0.5f * rho * V * V;
    // Buoyancy is the weight of the water column over the panel: 0.2 m of depth on 0.5 square
    // metres displaces 0.1 cubic metres.
    const float F_b = D * A_p * rho * con.g;
    // Multiplying by the magnitude instead of squaring keeps the sign, so this force opposes both
    // sinking and rising.
    const float F_d = -vy * std::fabs(vy) * A_p * rho;
    // The slope m is 0 or negative, which makes planing lift upward or nil. A next station 0.1 m
    // lower and 1 m further aft gives m = -0.1.
    const float F_pl = -V * std::fabs(V) * m * A_f * rho;
    // Both factors change sign together, so this comes out as drag, at most 5 percent of the
    // planing lift.
    const float F_pd = -F_pl * fltlim(m, -0.05f, 0.05f);
    const float F_s = q * A_p * 0.0016f;
    const float F_y = std::sin(b * con.degtorad) * q * A_s * 0.5f;
    const float F_v = F_b + F_d + F_pl;
    const float F_x = F_pd + F_s;

    // 7. into the world, each component no more than the weight
    const float st = std::sin(t * con.degtorad), ct = std::cos(t * con.degtorad);
    // The limit holds for each point separately, so a deep or fast entry cannot throw the aircraft
    // with an unbounded force at one point.
    const float cap = f.m_total * con.g;
    // F_x acts against the track and F_y to its right. On a track of 90 degrees F_x pushes west
    // and F_y south.
    const float east = fltlim(F_y * ct - F_x * st, -cap, cap);
    const float up = fltlim(F_v, -cap, cap);
    const float south = fltlim(F_y * st + F_x * ct, -cap, cap);

    // 8. at the point, in aircraft axes
    float fs, fn, fa;
    wrl_to_lcl(east, up, south, &fs, &fn, &fa, 0);
    // Water forces enter through the same gear sums that ground contact uses.
    addFsgear(0, fs, y, z);
    addFngear(0, fn, x, z);
    addFagear(0, fa, x, y);

    // 9. the water rudder of the floats, or of the hull of a flying boat
    const bool floats = have_this_part(0, 45, 4) || have_this_part(0, 46, 4);
    // This runs for each wetted point, so the rudder force builds up with the number of points in
    // the water and is nil once the hull is clear.
    if (i == 45 || i == 46 || (i == 36 && !floats)) {
        const float in = (mnw.eq_ped_nobrk || mnw.eq_ped_wibrk) ? mnw.YK_hdng : mnw.YK_roll;
        // The rudder works on the difference between the commanded angle and the drift and is
        // fully effective at 40 degrees: a command of 30 with a drift of 10 gives 20 * 0.025 =
        // 0.5.
        const float c = fltlim((a.water_rud_maxdef * in - b) * 0.025f, -1.0f, 1.0f);
        const float lim = 0.01f * a.m_empty;
        const float F = fltlim(c * a.water_rud_area * q, -lim, lim);
        addFsgear(0, -F, 0.0f, a.water_rud_longarm);
    }
    return 1;
}

// ---------------------------------------------------------------- bodies, gear drag, speedbrakes, chutes

namespace {

// The mesh of body part p: stations and points around each, within the tables.
inline int body_stations(int p) { return intlim(f_body_s_DIM(0, p, 0), 0, ACF_STATION_DIM); }
inline int body_points(int p) { return intlim(f_body_r_DIM(p, 0), 0, ACF_POINT_DIM); }

void part_name(int p) { cyc.write(partname[p], std::streamsize(strnlen(partname[p], ACF_NAME_LEN))); }

// Vertical, side and drag coefficients of body p at Mach 1 and above from
// its panels, with half the body's angle of attack and sideslip (degrees).
void body_panels(int p, float alpha, float beta, float mach, float* cv, float* cs, float* cd)
{
    const acft_struct& a = pln[0];
    const auto& X = a.body_X[p];
    const auto& Y = a.body_Y[p];
    const auto& Z = a.body_Z[p];
    const float ah = 0.5f * alpha * con.degtorad, bh = 0.5f * beta * con.degtorad;
    const float M = fltlim(mach, 1.1f, 3.0f);
    const float F = 2.0f / std::sqrt(M * M - 1.0f);
    const int S = body_stations(p), R = body_points(p);
    float A = 0.0f, sv = 0.0f, ss = 0.0f, sd = 0.0f;
    for (int s = 0; s + 1 < S; ++s) {
        for (int r = 0; r + 1 < R; ++r) {
            const float width = pythag(X[s][r + 1] - X[s][r], Y[s][r + 1] - Y[s][r]);
            const float dx = 0.5f * ((X[s + 1][r] - X[s][r]) + (X[s + 1][r + 1] - X[s][r + 1]));
            const float dy = 0.5f * ((Y[s + 1][r] - Y[s][r]) + (Y[s + 1][r + 1] - Y[s][r + 1]));
            // The floor keeps the slopes below finite where two stations coincide or run
            // backwards.
            const float dz = fltmax2(0.5f * ((Z[s + 1][r] - Z[s][r]) + (Z[s + 1][r + 1] - Z[s][r + 1])), 0.001f);
            const float al = ah - std::atan(dy / dz);
            const float be = bh - std::atan(dx / dz);
            const float ga = std::sqrt(al * al + be * be);
            const float area = width * dz;
            A += area;
            sv += std::cos(al) * al * F * area * 0.5f;
            ss += std::cos(be) * be * F * area * 0.5f;
            sd += std::sin(ga) * ga * F * area;
        }
    }
    // a mesh without panels has only the friction
    *cv = A > 0.0f ? sv / A : 0.0f;
    *cs = A > 0.0f ? ss / A : 0.0f;
    *cd = (A > 0.0f ? sd / A : 0.0f) + 0.0023f;
}

// Works out the air on the body including propeller wash, picks the coefficients by the body's own
// Mach number, and adds the force at the body's aerodynamic centre. Unlike the wing elements, a
// body in fast slipstream may use the supersonic branch while the aircraft is below Mach 1.
void body_force(int p)
{
    const flit_struct& f = flt[0];
    const acft_struct& a = pln[0];

    // a. drag at zero angle; a nacelle by its engine
    float cd0 = a.fuse_cd;
    // Parts 37..44 are the nacelles of engines 0..7. Reciprocating engines double the drag, and
    // types from jet to rocket have none at zero angle.
    if (p >= 37 && p <= 44) {
        const int t = a.en_type[p - 37];
        if (t == EN_TYPE_RECIP_CARB || t == EN_TYPE_RECIP_INJECTED) cd0 = 2.0f * a.fuse_cd;
        else if (t >= EN_TYPE_JET && t <= EN_TYPE_ROCKET) cd0 = 0.0f;
    }

    // b. the air on the body, with the slipstream of the propellers that reach it
    float bx = f.vx_air_on_acf, by = f.vy_air_on_acf, bz = f.vz_air_on_acf;
    const int points = intlim(a.num_thrustpoints, 0, ACF_ENGN_DIM);
    for (int k = 0; k < points; ++k) {
        // Relies on the order of the engine type constants: the types that drive propellers must
        // not be numbered above EN_TYPE_TURBINE_DIRECT.
        if (a.en_type[k] > EN_TYPE_TURBINE_DIRECT) continue;
        bool washed;
        // Type 1 aircraft bathe each body in the wash of propeller 0, and type 2 let only
        // propeller 0 count. Otherwise the body's centre must lie behind the propeller and within
        // its blade length, and the wash is then taken whole: with 1 m blades a body 0.8 m off the
        // axis gets all of it, one at 1.1 m none.
        if (a.ac_type == 1) {
            washed = k == 0;
        } else if (a.ac_type == 2 && k != 0) {
            washed = false;
        } else {
            const float dx = a.X_body_aero[p] - a.Xarm[k], dy = a.Y_body_aero[p] - a.Yarm[k],
                        dz = a.Z_body_aero[p] - a.Zarm[k];
            washed = dz > 0.0f && pythag(dx, dy) < a.semilen_SEG[k];
        }
        if (!washed) continue;
        float wx, wy, wz;
        xfrm3d_vec(0.0f, 0.0f, f.DVinc[k], &wx, &wy, &wz, 0, k);
        bx += wx;
        by += wy;
        bz += wz;
    }

    // c. speed and angles
    const float V = pythag(bx, by, bz);
    // The magnitude of bz keeps this angle within 0..90, the range the drag blend below covers, so
    // air from behind counts like air from ahead.
    const float total = std::atan2(pythag(bx, by), std::fabs(bz)) * con.radtodeg;
    const float alpha = std::atan2(by, bz) * con.radtodeg;
    const float beta = std::atan2(bx, bz) * con.radtodeg;
    const float mach = atm.spd_snd > 0.0f ? V / atm.spd_snd : 0.0f;

    float cv, cs, cd;
    // The linear share of lift and side force stops growing at 15 degrees while the sine share
    // goes on. At 10 degrees the coefficient is (0.1 + 0.047) * 0.5 = 0.073.
    if (mach < 1.0f) {
        // d. slender body below the speed of sound
        cv = (0.01f * fltlim(alpha, -15.0f, 15.0f) + 0.27f * std::sin(alpha * con.degtorad)) * 0.5f;
        cs = (0.01f * fltlim(beta, -15.0f, 15.0f) + 0.27f * std::sin(beta * con.degtorad)) * 0.5f;
        cd = interp(0.0f, cd0, 90.0f, 0.27f, total, 0);
        const float M = fltlim(mach, 0.0f, 0.8f);
        const float pg = 1.0f / std::sqrt(1.0f - M * M);
        cv *= pg;
        cs *= pg;
        cd *= pg;
        // The drag rise takes the unlimited Mach number and comes after the compressibility
        // factor, so it is not scaled by it: Mach 0.95 adds 2.5 * 0.2 * 0.2 = 0.1.
        if (mach > 0.75f) cd += 2.5f * (mach - 0.75f) * (mach - 0.75f);
    } else {
        // e.
        body_panels(p, alpha, beta, mach, &cv, &cs, &cd);
    }

    // f.
    const float qv = V * V * atm.rho * 0.5f;
    const float drag = cd * a.s[p][0] * qv;
    const float side = cs * a.s[p][1] * qv;
    const float lift = cv * a.s[p][2] * qv;
    addFaero(drag, side, lift, a.X_body_aero[p], a.Y_body_aero[p], a.Z_body_aero[p], p, 0);

    // The force has been added by now; what follows, the exposed area included, serves the report
    // alone.
    if (!set.dump_cycle) return;
    const float ar = alpha * con.degtorad, br = beta * con.degtorad;
    const float exposed = std::fabs(std::sin(br)) * a.s[p][1] + std::fabs(std::cos(ar) * std::cos(br)) * a.s[p][0] +
                          std::fabs(std::sin(ar)) * a.s[p][2];
    cyc << '\n';
    part_name(p);
    cyc << ":\n";
    rep_line("   air attacking aft from ahead            =", f.vz_air_on_acf, 7, 2, " m/s.\n");
    rep_line("   air attacking up from below             =", f.vy_air_on_acf, 7, 2, " m/s.\n");
    rep_line("   air attacking to the right              =", f.vx_air_on_acf, 7, 2, " m/s.\n");
    cyc << '\n';
    rep_line("   post-prowash (if any) air aft from ahead=", bz, 7, 2, " m/s.\n");
    rep_line("   post-prowash (if any) air up from below =", by, 7, 2, " m/s.\n");
    rep_line("   post-prowash (if any) air to the  right =", bx, 7, 2, " m/s.\n");
    cyc << '\n';
    rep_line("   resultant total speed of air on body    =", V, 7, 2, " m/s.\n");
    rep_line("   angle of attack of body                 =", alpha, 7, 2, " deg.\n");
    rep_line("   sideslip        of body                 =", beta, 7, 2, " deg.\n");
    rep_line("   total angle of body from streamlined    =", total, 7, 2, " deg.\n");
    rep_line("   body mach number                        =", mach, 7, 4, " mach.\n");
    cyc << '\n';
    rep_line("   body front   area                       =", a.s[p][0], 7, 2, " square meters.\n");
    rep_line("   body side    area for side force        =", a.s[p][1], 7, 2, " square meters.\n");
    rep_line("   body top     area for lift force        =", a.s[p][2], 7, 2, " square meters.\n");
    rep_line("   body exposed area for drag force        =", exposed, 7, 2, " square meters.\n");
    cyc << '\n';
    rep_line("   body cd                                 =", cd, 10, 5, ".\n");
    rep_line("   body side     CL (positive right)       =", cs, 10, 5, ".\n");
    rep_line("   body vertical CL (positive up)          =", cv, 10, 5, ".\n");
    cyc << '\n';
    rep_line("   body drag force                         =", drag, 10, 2, " N.\n");
    rep_line("   body side force                         =", side, 10, 2, " N.\n");
    rep_line("   body lift force                         =", lift, 10, 2, " N.\n\n");
    aeroforcerep();
}

// Splits a leg into strut, tyres and doors, each with its own coefficient and area, in the
// aircraft's free-stream dynamic pressure. Propeller wash is not counted here.
void gear_drag(int p)
{
    const flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    const bool retract = a.gear_retract != 0;
    const float r = a.gear_tirrad[p];
    float strut_cd = retract ? 0.3f : 0.05f, strut_area = a.gear_leglen[p] * r * 0.5f;
    const float tire_cd = 0.25f;
    float tire_area = 0.7f * r * 2.0f * r;
    // The door area is a quarter of the bare strut's, so it must be taken before the next line
    // enlarges the strut.
    const float door_cd = retract ? 0.5f : 0.0f, door_area = retract ? strut_area * 0.25f : 0.0f;
    if (retract) strut_area *= 1.5f;  // the actuating struts
    if (!retract && a.part_eq[p - 5]) tire_area *= 0.1f;  // behind its fairing
    // The factors scale the area of a single tyre, already cut to a tenth behind a fairing. With a
    // radius of 0.3 m that area is 0.126 square metres, and type 7 makes it 0.504.
    switch (a.gear_type[p]) {
    case 3: tire_area *= 2.0f; break;
    case 4: tire_area *= 1.2f; break;
    case 5: tire_area *= 2.4f; break;
    case 6: tire_area *= 2.8f; break;
    case 7: tire_area *= 4.0f; break;
    default: break;
    }
    const float area[3] = {strut_area, tire_area, door_area};
    const float co[3] = {strut_cd, tire_cd, door_cd};
    float drag[3];
    for (int n = 0; n < 3; ++n) {
        drag[n] = co[n] * area[n] * f.Qstatic;
        addFaero(drag[n], 0.0f, 0.0f, a.gear_xnodef[p], a.gear_ynodef[p], a.gear_znodef[p], p, 0);
    }

    if (!set.dump_cycle) return;
    cyc << "Landing gear #" << (p - 52) << ":\n";
    rep_line("   STRUT area exposed (including actuating struts if retract)=", area[0], 7, 2, " square meters.\n");
    rep_line("   TIRES area exposed (tire may be largely hidden by fairing)=", area[1], 7, 2, " square meters.\n");
    rep_line("   DOORS area exposed (all gear doors, 0 for fixed-gear)     =", area[2], 7, 2, " square meters.\n");
    rep_line("   STRUT Cd                                                  =", co[0], 10, 5, ".\n");
    rep_line("   TIRES Cd                                                  =", co[1], 10, 5, ".\n");
    rep_line("   DOORS Cd                                                  =", co[2], 10, 5, ".\n");
    rep_line("   drag of exposed STRUT                                     =", drag[0], 10, 2, " N.\n");
    rep_line("   drag of exposed TIRES                                     =", drag[1], 10, 2, " N.\n");
    rep_line("   drag of exposed DOORS                                     =", drag[2], 10, 2, " N.\n");
    cyc << "   X/Y/Z  =";
    rep_num(a.gear_xnodef[p], 7, 2);
    cyc << ' ';
    rep_num(a.gear_ynodef[p], 7, 2);
    cyc << ' ';
    rep_num(a.gear_znodef[p], 7, 2);
    cyc << " m.\n\n";
}

}  // namespace

void vel_bodies_gear_drag()
{
    const flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    const bool dump = set.dump_cycle != 0;

    for (int p = 36; p <= 51; ++p)
        if (have_this_part(0, p, 4)) body_force(p);

    // Deployment acts as a switch: past 1 percent the leg has its full drag, since gear_drag does
    // not scale by it.
    for (int p = ACF_GEAR_FIRST; p < ACF_GEAR_FIRST + ACF_GEAR_DIM; ++p)
        if (have_this_part(0, p, 4) && a.gear_deploy[p] > 0.01f) gear_drag(p);
    if (dump) aeroforcerep();

    if (a.brake_area > 0.0f && f.sbrkrat > 0.0f) {
        // Drag follows the extension in proportion, so half-open brakes give half the drag.
        const float drag = f.Qstatic * 1.23f * a.brake_area * f.sbrkrat;
        addFaero(drag, 0.0f, 0.0f, 0.0f, a.brake_Y, a.brake_Z, -1, -1);
        if (dump) {
            rep_line("   Fuselage-mounted speedbrakes adding ", drag, 10, 2, " N of drag.\n");
            aeroforcerep();
        }
    }
    if (a.chute_area > 0.0f && set.parachute_on) {
        // No coefficient appears, so chute_area is in effect a drag area.
        const float drag = f.Qstatic * a.chute_area;
        addFaero(drag, 0.0f, 0.0f, 0.0f, a.chute_Y, a.chute_Z, -1, -1);
        if (dump) {
            rep_line("   Chutes adding ", drag, 10, 2, " N of drag.\n");
            aeroforcerep();
        }
    }
}

// ---------------------------------------------------------------- ground and water contact

namespace {

// Time of the last splash sound on the elapsed-time clock.
float last_splash_time = 0.0f;

// The contact of one point of part p at (x, y, z), aircraft axes; the
// compression goes to gear_def of p.
int touch(int p, float x, float y, float z, float spr, float dmp, float lat, float lon, float* steer, float blown,
          float rad, float* speed)
{
    flit_struct& f = flt[0];
    return handle_contact_point(0, p, 0, f.x, f.vx, x, 0.0f, f.y, f.vy, y, 0.0f, &pln[0].gear_def[p], f.z, f.vz, z,
                                0.0f, spr, dmp, lat, lon, steer, blown, rad, speed);
}

void nosewheel_steering()
{
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    // A nosewheel without steering range casters. It gets this angle from the sideslip first, and
    // ground_contact replaces it while the wheel is on the ground.
    if (a.nw_steerdeg1 < 0.01f) {
        f.nosewheel_steer = -f.Beta;
        return;
    }
    // Pedals or a raw joystick steer by the yaw axis, otherwise the roll axis does. Dividing by
    // the sensitivity means that 0.5 doubles the input.
    float in = (mnw.eq_ped_nobrk || mnw.eq_ped_wibrk || net.getting_rawjoy) ? mnw.YK_hdng : mnw.YK_roll;
    // a sensitivity set to nothing would steer without end
    in /= fltmax2(mnw.joy_sens_rat[2], 0.01f);
    in *= f.nosewheel_speed < a.nw_cutoff_speed ? a.nw_steerdeg1 : a.nw_steerdeg2;
    // A taildragger's steered wheel sits behind the main gear and must turn the other way for the
    // same turn.
    f.nosewheel_steer = a.is_taildragger ? -in : in;
}

void ground_contact()
{
    flit_struct& f = flt[0];
    acft_struct& a = pln[0];
    float r, b, m;
    ground_friction_co(&r, &b, &m);

    // c. wing tips
    for (int p = 8; p <= 19; ++p) {
        if (!have_this_part(0, p, 4)) continue;
        // The element count used as a position lies just past the last element, which is the tip.
        // The tip scrapes with the same friction in both directions.
        const float e = float(a.els[p]);
        float steer = 0.0f, speed = 0.0f;
        touch(p, get_el_base_loc(0, p, e, 'X'), get_el_base_loc(0, p, e, 'Y'), get_el_base_loc(0, p, e, 'Z'),
              a.gearcon[p], a.geardmp[p], m, m, &steer, 0.0f, 0.0f, &speed);
    }

    // d. bodies: the bottom and top line of every station
    for (int p = 36; p <= 46; ++p) {
        if (!have_this_part(0, p, 4)) continue;
        // Spring and damper are softened together, which keeps their ratio.
        const float soft = ((p == 37 || p == 38) && a.ac_type != 0) ? 0.25f : 1.0f;
        const int S = body_stations(p), c = body_points(p) / 2;
        for (int s = 0; s < S; ++s) {
            for (int k : {c, 0}) {
                float steer = 0.0f, speed = 0.0f;
                touch(p, a.Xarm[p] + a.body_X[p][s][k], a.Yarm[p] + a.body_Y[p][s][k], a.Zarm[p] + a.body_Z[p][s][k],
                      a.gearcon[p] * soft, a.geardmp[p] * soft, m, m, &steer, 0.0f, 0.0f, &speed);
            }
        }
    }

    // e. landing gear
    const bool castering = a.nw_steerdeg1 < 0.01f;
    bool present[ACF_GEAR_DIM] = {}, on[ACF_GEAR_DIM] = {};
    for (int g = ACF_GEAR_FIRST; g < ACF_GEAR_FIRST + ACF_GEAR_DIM; ++g) {
        if (!have_this_part(0, g, 4)) continue;
        const int n = g - ACF_GEAR_FIRST;
        present[n] = true;
        const int type = a.gear_type[g];
        const bool skid = type == 1;
        const bool steers = a.gear_steers[g] != 0;
        const float x = a.gear_xnodef[g];

        float blown = 0.0f;
        if (f.fail_stat[g - 23] == 6) {
            // The share of tyre lost depends on the gear type: type 2 loses all of it, type 3
            // half, type 7 a quarter, and a skid (type 1) nothing.
            static const float by_type[8] = {0.0f, 0.0f, 1.0f, 0.5f, 0.75f, 0.35f, 0.2f, 0.25f};
            if (type >= 0 && type < 8) blown = by_type[type];
        }
        // The 99.9 stands in for an angle when the wheel casters; the angle to use is then read
        // back from steer after the contact call.
        float steer = steers ? (castering ? 99.9f : f.nosewheel_steer) : 0.0f;

        // Steered wheels keep these values and so roll without brakes. Skids scrape in both
        // directions, and the other wheels get a braked value below.
        float lat = b, lon = r;
        if (skid) {
            lat = lon = m;
        } else if (!steers) {
            float brake = f.parkbrake;
            if (x < -0.05f) brake += f.l_brake_add;
            if (x > 0.05f) brake += f.r_brake_add;
            // With r = 0.02, b = 0.6 and a brake setting of 0.5 the wheel resists with 0.31. Gear
            // within 0.05 m of the centre line gets the parking brake only.
            lon = interp(0.0f, r, 1.0f, b, brake, 0);
        }

        on[n] = touch(g, x, a.gear_ynodef[g] - a.gear_tirrad[g], a.gear_znodef[g], a.gearcon[g], a.geardmp[g], lat,
                      lon, &steer, blown, a.gear_tirrad[g], &f.tire_speed_term[g]) != 0;
        if (on[n] && steers) {
            // The caster angle fades to 0 as the wheel stops, where its direction has no meaning:
            // a speed term of 0.005 leaves half of it.
            if (castering) f.nosewheel_steer = steer * fltmin2(std::fabs(100.0f * f.tire_speed_term[g]), 1.0f);
            f.nosewheel_speed = f.tire_speed_term[g];
        }
        if (!on[n]) f.tire_speed_term[g] = 0.0f;

        if (steers) continue;
        // tyre locks: a brake let go frees the wheel; a held brake locks a
        // wheel that carries nothing and stands still
        const bool left = x < 0.05f, right = x > 0.05f;
        if (f.parkbrake < 0.5f &&
            ((left && f.l_brake_add < 0.5f) || (right && f.r_brake_add < 0.5f) || std::fabs(x) <= 0.05f)) {
            f.tire_locked[g] = 0;
            f.tire_drag_dis[g] = 0.0f;
        }
        const float side = left ? f.l_brake_add : (right ? f.r_brake_add : 0.0f);
        // With automatic brakes fitted and set, a wheel is never locked here.
        const bool anti_skid = a.autofbrkEQ && set.auto_break_settings > 0;
        if (f.nrml_force[g] < 0.01f && std::fabs(f.tire_speed_now[g]) < 0.01f && !anti_skid &&
            (side > 0.5f || f.parkbrake > 0.5f))
            f.tire_locked[g] = 1;
    }

    // f. on-ground flags
    for (int n = 0; n < 3; ++n)
        if (present[n] && on[n]) f.onground_any = f.onground_all = 1;
    // The first pass sets both flags if one of the first three legs touches; this one takes
    // onground_all back for a leg still in the air. Main wheels down with the nose up leaves any =
    // 1 and all = 0. Skids of hybrid gear are not waited for.
    for (int n = 0; n < ACF_GEAR_DIM; ++n)
        if (present[n] && !on[n] && !(a.hybrid_gear && a.gear_type[ACF_GEAR_FIRST + n] == 1)) f.onground_all = 0;
}

void water_contact()
{
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    for (int p = 36; p <= 51; ++p) {
        if (!have_this_part(0, p, 4)) continue;
        if (set.dump_cycle) {
            cyc << '\n';
            rep_rule();
            char title[ACF_NAME_LEN + 16];
            std::snprintf(title, sizeof title, "%.*s WATER-CONTACT", ACF_NAME_LEN, partname[p]);
            rep_banner(title);
            rep_rule();
        }
        const int S = body_stations(p), R = body_points(p), c = R / 2;
        // Six strips around the bottom line are tested: with 18 points c is 9 and the range 6..11.
        // The limits keep a neighbour on both sides, as handle_float_point requires.
        const int r_lo = intmax2(c - 3, 1), r_hi = intmin2(c + 2, R - 2);
        for (int s = 0; s + 1 < S; ++s) {
            for (int r = r_lo; r <= r_hi; ++r) {
                const float x = a.Xarm[p] + 0.5f * (a.body_X[p][s][r] + a.body_X[p][s + 1][r]);
                const float y = a.Yarm[p] + 0.5f * (a.body_Y[p][s][r] + a.body_Y[p][s + 1][r]);
                const float z = a.Zarm[p] + 0.5f * (a.body_Z[p][s][r] + a.body_Z[p][s + 1][r]);
                // One wet point is enough for both flags; there is no partial contact on water.
                if (handle_float_point(p, s, r, x, y, z)) f.onground_any = f.onground_all = 1;
            }
        }
    }
    // The time gap keeps a hull skipping over waves from restarting the sound each half step. The
    // two sound values reach 1 at 20 and 50 m/s.
    if (f.onground_any && mnw.elapsed_time - last_splash_time > 1.5f) {
        play_buffer(22, 0, fltlim(0.05f * f.v, 0.0f, 1.0f), fltlim(0.02f * f.v, 0.0f, 1.0f));
        last_splash_time = mnw.elapsed_time;
    }
}

}  // namespace

void ground_friction_co(float* r, float* b, float* m)
{
    static const float warm[3] = {1.0f, 0.75f, 0.5f}, icy[3] = {0.8f, 0.4f, 0.2f};
    const int cond = intlim(atm.rwy_cond, 0, 2);
    // Temperature selects the row and runway condition the column: the worst runway leaves half
    // the grip above freezing and a fifth at or below it. Rolling resistance is not affected.
    const float fac = atm.temp_sea_C > 0.0f ? warm[cond] : icy[cond];
    const acft_struct& a = pln[0];
    float rr = a.roll_co, bb = a.brake_co * fac, mm = 0.4f * fac;
    const int st = env.surf_type;
    // Surface codes in this group roll four times as hard: a roll_co of 0.02 becomes 0.08.
    // Scraping friction doubles while braking loses a quarter.
    if (st <= 49 || st == 115 || st == 120 || st == 116) {
        rr *= 4.0f;
        bb *= 0.75f;
        mm *= 2.0f;
    } else if (st == 114 || st == 119) {
        rr *= 2.0f;
        bb *= 0.75f;
        mm *= 0.5f;
    } else if (st == 121) {
        bb *= 0.75f;
    }
    *r = rr;
    *b = bb;
    *m = mm;
}

void vel_ground_water_contact()
{
    flit_struct& f = flt[0];
    // Steering must come first: it compares nosewheel_speed with the cutoff, and that still holds
    // the value of the last half step until it is reset below.
    nosewheel_steering();
    f.onground_any = f.onground_all = 0;
    f.nosewheel_speed = f.v;

    if (f.y_agl < 50.0f) {
        // A ship or other object over water has a deck to stand on, so it is handled as ground.
        const bool wet = poly_is_wet(f.i, f.j) && !env.on_carr && !env.on_frig && !env.on_obj;
        if (wet)
            water_contact();
        else
            ground_contact();
    }

    // the arresting hook holds at any height
    if (set.hook_caught) {
        // The cable pulls with mass times deceleration: 10000 kg at 20 m/s2 gives 200 kN. The
        // moments act through a 3 m arm and vanish when the aircraft is aligned with its path; a
        // positive angle of attack brings the nose down.
        const float pull = f.m_total * set.hook_decel;
        f.faxil_aero = pull;
        f.M -= 3.0f * pull * f.sinalph;
        f.N -= 3.0f * pull * f.sinbeta;
    }
}
