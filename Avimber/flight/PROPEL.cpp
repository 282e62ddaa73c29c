// Propulsion sections of the force loop of the user's aircraft (slot 0 of
// pln and flt): propeller and rotor blade elements, shaft engines with their
// gearbox, clutch and drive modes, jets and rockets, and the section that
// puts every thrust, line and load into the loop.
#include "PROPEL.h"

#include <cmath>
#include <cstdio>

#include "FLTCALC.h"
#include "FLTUTIL.h"
#include "GENWRLD.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PARTS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"

namespace {

// Lagged effective throttle of each shaft engine, kept for the whole run.
float old_eff_throttle[FLT_ENGN_DIM];
// Reel-in speed of the winch for the next half step, m/s.
float winch_reel_speed = 20.0f;

// Failure slots are compared with this exact value, so any other state in fail_stat counts as
// working here. A blade strike in disc_rings writes the same value.
constexpr int k_failed = 6;

inline bool failed(int slot) { return flt[0].fail_stat[slot] == k_failed; }

// The counts are clamped to the array size because the loops below index arrays of FLT_ENGN_DIM
// with them directly; a negative count becomes 0 and the loops do nothing.
inline int engines() { return intlim(pln[0].num_engines, 0, FLT_ENGN_DIM); }
inline int thrustpoints() { return intlim(pln[0].num_thrustpoints, 0, FLT_ENGN_DIM); }
// This is a range test, so it relies on the shaft engine types standing next to one another in the
// enumeration. A new type placed between these two ends would be treated as a shaft engine.
inline bool shaft_type(int t) { return t >= EN_TYPE_RECIP_CARB && t <= EN_TYPE_TURBINE_DIRECT; }

// Lift fans among the engines; they share the power the jets bleed off.
int lift_fans()
{
    int fans = 0;
    // props_lift_fans runs over the same engines, so whenever it meets a fan this count is at
    // least 1 and its division by the count holds.
    for (int e = 0; e < engines(); ++e)
        if (pln[0].en_type[e] == EN_TYPE_LIFT_FAN) ++fans;
    return fans;
}

// Thrust T (N) of engine e along its vectored axis: kept as the engine's
// force in force_XYZ[e][0] and added with its moments at the thrust point.
void thrust_along_axis(int e, float T)
{
    flit_struct& f = flt[0];
    float* F = f.force_XYZ[e][0];
    // The third axis points aft, so forward thrust goes in as -T. The rotated parts then act at
    // the thrust point, each force being passed with the two coordinates that give it a lever.
    xfrm3d_vec(0, 0, -T, &F[0], &F[1], &F[2], 0, e);
    const float X = f.POINT_XYZ[e][0], Y = f.POINT_XYZ[e][1], Z = f.POINT_XYZ[e][2];
    addFsprop(0, F[0], Y, Z);
    addFnprop(0, F[1], X, Z);
    addFaprop(0, F[2], X, Y);
}

// A propeller or rotor with cyclic pitch: the main disc of its aircraft with
// any cyclic travel or rotor trim.
bool disc_has_cyclic(int i)
{
    const acft_struct& a = pln[0];
    // Aircraft type 0 lets each disc have cyclic, type 1 just disc 0 and type 2 just disc 1. The
    // tail rotor of a type 1 aircraft, disc 1, therefore returns false and goes through
    // disc_gyroscopic instead of disc_flapping.
    const bool main_disc = a.ac_type == 0 || (a.ac_type == 1 && i == 0) || (a.ac_type == 2 && i == 1);
    if (!main_disc) return false;
    // The rotor trims are compared with zero in both directions because a forward limit and an aft
    // limit can have opposite signs; the cyclic travels count when positive.
    return a.cyclic_elev > 0.0f || a.cyclic_ailn > 0.0f || a.diff_cycl_with_hdng_lon > 0.0f ||
           a.diff_cycl_with_hdng_lat > 0.0f || a.rotor_trim_max_fwd != 0.0f || a.rotor_trim_max_aft != 0.0f;
}

// ---------------------------------------------------------------- report
// Three bullets, the part name in 11 characters, then text and bullets.
void rep_part_title(int i)
{
    char name[12];
    // The format both pads and cuts to 11 characters, which with the terminating null fills the 12
    // bytes exactly and keeps the bullets after it in line.
    std::snprintf(name, sizeof name, "%-11.11s", partname[i]);
    rep_bullets(3);
    cyc << name;
}

void rep_axis(const char* label, const float v[3])
{
    cyc << label;
    for (int n = 0; n < 3; ++n) {
        if (n) cyc << ' ';
        rep_num(v[n], 7, 4);
    }
    cyc << ".\n";
}

void rep_prop_head(int i, float D, float R, const float right[3], const float up[3], const float aft[3],
                   const float u[3], float va, float vx, float vy)
{
    const acft_struct& a = pln[0];
    const flit_struct& f = flt[0];
    cyc << '\n';
    rep_rule();
    rep_rule();
    rep_part_title(i);
    rep_bullets(86);
    cyc << '\n';
    rep_rule();
    rep_rule();
    cyc << "   The prop is turning " << (a.prop_dir[i] > 0.0f ? "clockwise" : "counter-clockwise") << " at ";
    rep_num(f.POINT_tacrad[i], 7, 2);
    cyc << " rad per sec.\n";
    cyc << '\n';
    rep_line("   Dirty air factor=", D, 7, 4, "\n");
    rep_line("   Randomization in propwash from settling with power=", R, 7, 4, "\n");
    cyc << '\n';
    rep_line("   X location of the pivot-point of the thrust vector  :", a.Xarm[i], 7, 2, " m.\n");
    rep_line("   Y location of the pivot-point of the thrust vector  :", a.Yarm[i], 7, 2, " m.\n");
    rep_line("   Z location of the pivot-point of the thrust vector  :", a.Zarm[i], 7, 2, " m.\n");
    cyc << '\n';
    rep_line("   X location of the prop hub                          :", f.POINT_XYZ[i][0], 7, 2, " m.\n");
    rep_line("   Y location of the prop hub                          :", f.POINT_XYZ[i][1], 7, 2, " m.\n");
    rep_line("   Z location of the prop hub                          :", f.POINT_XYZ[i][2], 7, 2, " m.\n");
    cyc << '\n';
    rep_line("   flt[0].vx_air_on_acf                                :", f.vx_air_on_acf, 7, 2, " m/s.\n");
    rep_line("   flt[0].vy_air_on_acf                                :", f.vy_air_on_acf, 7, 2, " m/s.\n");
    rep_line("   flt[0].vz_air_on_acf                                :", f.vz_air_on_acf, 7, 2, " m/s.\n");
    cyc << '\n';
    rep_axis("   X/Y/Z prop orientation ratio right                  :", right);
    rep_axis("   X/Y/Z prop orientation ratio up                     :", up);
    rep_axis("   X/Y/Z prop orientation ratio aft                    :", aft);
    cyc << '\n';
    rep_line("   vx air acting on prop in prop coord sys             :", u[0], 7, 2, " m/s.\n");
    rep_line("   vy air acting on prop in prop coord sys             :", u[1], 7, 2, " m/s.\n");
    rep_line("   vz air acting on prop in prop coord sys             :", u[2], 7, 2, " m/s.\n");
    cyc << '\n';
    rep_line("   flt[0].Prad                                         :", f.Prad, 7, 2, " deg/s/s.\n");
    rep_line("   flt[0].Qrad                                         :", f.Qrad, 7, 2, " deg/s/s.\n");
    rep_line("   flt[0].Rrad                                         :", f.Rrad, 7, 2, " deg/s/s.\n");
    cyc << '\n';
    rep_line("   Geometric Vz (air into the disc)                    :", va, 7, 2, " m/s.\n");
    rep_line("   Geometric Vx (air attacking to the right)           :", vx, 7, 2, " m/s.\n");
    rep_line("   Geometric Vy (air attacking up from below)          :", vy, 7, 2, " m/s.\n");
    rep_line("   Total 'mixed' propwash INCREASE in speed behind prop:", f.DVinc[i], 7, 2,
             " m/s, pos in from ahead.\n");
}

void rep_ring_head(int i, int e, int els)
{
    cyc << "\n\n";
    rep_rule();
    rep_part_title(i);
    cyc << " BLADES ALL 4 LOCATIONS (12/3/6/9 O-CLOCK), RADIAL ELEMENT ";
    // Rings are counted from 0 in the loops and from 1 in the report.
    rep_num(float(e + 1), 2, 0);
    cyc << " of ";
    rep_num(float(els), 2, 0);
    rep_bullets(19);
    cyc << '\n';
    rep_rule();
    cyc << '\n';
}

void rep_disc_moments(float Mp, float Np)
{
    // disc_flapping prints this twice: first with the moments summed over the rings, then with
    // what remains once the gyroscopic part has been taken off.
    rep_line("   pitch-moment of prop on aircraft, as seen looking along axis of prop from behind: ", Mp, 10, 2,
             " n-m, positive pitch up.\n");
    rep_line("   yaw  -moment of prop on aircraft, as seen looking along axis of prop from behind: ", Np, 10, 2,
             " n-m, positive yaw right.\n");
}

// A title line "ENGINE #", "JET ENGINE #" or "ROCKET ENGINE #" with the
// engine number, framed by rules.
void rep_engine_title(const char* title, int i)
{
    char text[40];
    std::snprintf(text, sizeof text, "%s%2d", title, i + 1);
    cyc << '\n';
    rep_rule();
    rep_banner(text);
    rep_rule();
}

// ---------------------------------------------------------------- blade elements

// The dirty-air factor of the air reaching the disc: 1.5 at low speed
// falling to 1 from 55 kt, less in edgewise flow.
float dirty_air(float vx, float vy, float va, float dv)
{
    // Air coming through the disc from behind (va below 0) adds nothing to this speed, so a disc
    // sinking straight down still counts as slow. At 17.5 kt the factor is halfway between 1.5 and
    // 1.25, or 1.375; neighbouring bands agree at their shared ends.
    const float kt = pythag(vx, vy, fltmax2(va, 0.0f)) * con.msctokts;
    float D = 1.0f;
    if (kt <= 15.0f)
        D = 1.5f;
    else if (kt <= 20.0f)
        D = interp(15.0f, 1.5f, 20.0f, 1.25f, kt, 0);
    else if (kt <= 55.0f)
        D = interp(20.0f, 1.25f, 55.0f, 1.0f, kt, 0);
    // The angle is that between the flow and the disc axis. Purely axial flow keeps all of D, flow
    // at 45 degrees keeps about 0.85 of it, purely edgewise flow half, and flow straight back
    // through the disc brings it to 0.
    return D * (0.5f + 0.5f * std::cos(std::atan2(pythag(vx, vy), va + dv)));
}

// Strength 0..1 of settling with power: a disc at low speed sinking into
// its own wake at 0.9 to 2.1 times 0.6 of its slipstream speed-up.
float settling_strength(float vx, float vy, float va, float dv)
{
    const float kt = pythag(vx, vy, fltmax2(va, 0.0f)) * con.msctokts;
    // d is the speed at which the disc sinks along its axis. With dv = 10 m/s, w is 6 m/s: the
    // effect starts at 5.4, is full from 6.6 to 11.4 and is gone at 12.6. At d = 6 the strength is
    // 0.5.
    const float w = 0.6f * dv, d = -va;
    // The condition is written as a negated whole so that a value that is not a number also ends
    // in 0. As d must be positive, va is negative here and kt holds just the edgewise speed.
    if (!(kt < 10.0f && d > 0.0f && w > 0.0f && d >= 0.9f * w && d <= 2.1f * w)) return 0.0f;
    if (d < 1.1f * w) return interp(0.9f * w, 0.0f, 1.1f * w, 1.0f, d, 0);
    if (d <= 1.9f * w) return 1.0f;
    return interp(1.9f * w, 1.0f, 2.1f * w, 0.0f, d, 0);
}

// Moments of a force (side Fx, normal Fy, axial Fz) at (X, Y, Z) added into
// L, M, N as the accumulators would add them.
inline void moment_of(float Fx, float Fy, float Fz, float X, float Y, float Z, float& L, float& M, float& N)
{
    // M is the x part of the cross product of place and force, while N and L are its y and z parts
    // with the sign turned. disc_gyroscopic depends on these signs when it takes out the axial
    // part, so change both together.
    L += Y * Fx - X * Fy;
    M += Y * Fz - Z * Fy;
    N += X * Fz - Z * Fx;
}

}  // namespace

float dv_total(float dv, float thrust, float area, float v)
{
    // Momentum balance: thrust = density x area x flow x speed-up, with the flow taken as the old
    // speed-up plus the oncoming speed. For 1000 N, 2 m2, 1.2 kg/m3, dv 10 and v 40 the target is
    // 1000 / (2 x 1.2 x 50) = 8.3 m/s. The floor of 1 m/s keeps a still disc from getting an
    // enormous target.
    const float m = fltmax2(fastfabs(dv) + fastfabs(v), 1.0f);
    const float target = per(thrust, area * atm.rho * m);
    // The target depends on dv itself, so the value closes in on the balance over successive half
    // steps instead of being solved in one go. Rings, whole discs and jets each keep their own dv
    // between steps for this.
    return closer_assymp(dv, target, mnw.prd);
}

namespace {

// A disc's axes in the aircraft's frame: to the right, up and aft of the disc.
struct disc_frame {
    // The same vectors serve both ways: as dot products to bring air into disc axes, and as
    // weights to bring blade forces back. That holds as long as they are of unit length and square
    // to one another.
    float right[3], up[3], aft[3];
};

// The hub's place and the air there, in aircraft axes (u) and in the
// disc's axes (vx right, vy up, va aft).
struct disc_air_at {
    float X, Y, Z;
    // u keeps the raw air at the hub for the report, while vx, vy and va may have been set to zero
    // for a lift fan, so the two need not agree.
    float u[3];
    float vx, vy, va;
};

// The disc's dirty-air factor, and the settling-with-power spread; cyclic:
// a rotor with a cyclic control.
struct disc_wash {
    bool cyclic;
    // D multiplies the induced speed of a ring and R sets the width of its random part. R stays 0
    // for a disc without cyclic, which takes the randomness out altogether.
    float D, R;
};

// Per blade position k (every quarter turn): edgewise air, cyclic pitch,
// in-plane drag direction and the lever in the disc plane (unit radius);
// p the turning sense, fvec the vectoring factor of the cyclic.
struct disc_blades {
    float p, fvec;
    // The index runs 12, 3, 6 and 9 o'clock as seen from behind, and the arrays share that order.
    // An entry moved in one has to move in the others.
    float edge[4], cyc_pitch[4], drag_x[4], drag_y[4], lever_x[4], lever_y[4];
};

// What the rings of blade elements sum: the disc's pitch and yaw moments
// (Mp, Np), the moments about the hub (Lh, Mh, Nh) and about the elements'
// own places (Le, Me, Ne); els the rings there are.
struct disc_moments {
    int els;
    // disc_rings fills this by position in a braced list, so the order of the members matters. Of
    // the two sets, disc_flapping passes the hub moments to the airframe and disc_gyroscopic the
    // element moments.
    float Mp, Np, Lh, Mh, Nh, Le, Me, Ne;
};

// 1. the disc's axes
disc_frame disc_axes(flit_struct& f, int i)
{
    f.disc_ang[i] = f.Alph + f.vertcant[i];
    // disc_rings adds the blade forces into this vector, so it has to be empty before the rings
    // run.
    f.force_XYZ[i][0][0] = f.force_XYZ[i][0][1] = f.force_XYZ[i][0][2] = 0.0f;
    disc_frame fr;
    xfrm3d_vec(1, 0, 0, &fr.right[0], &fr.right[1], &fr.right[2], 0, i);
    xfrm3d_vec(0, 1, 0, &fr.up[0], &fr.up[1], &fr.up[2], 0, i);
    xfrm3d_vec(0, 0, 1, &fr.aft[0], &fr.aft[1], &fr.aft[2], 0, i);
    return fr;
}

// 2. the air at the hub, aircraft then disc axes
disc_air_at disc_air(const acft_struct& a, const flit_struct& f, int i, const disc_frame& fr)
{
    disc_air_at h;
    h.X = f.POINT_XYZ[i][0], h.Y = f.POINT_XYZ[i][1], h.Z = f.POINT_XYZ[i][2];
    const float X = h.X, Y = h.Y, Z = h.Z;
    float* u = h.u;
    // The hub's own motion from the aircraft's rotation is taken off the air. With a pitch rate of
    // 0.1 rad/s and a hub 3 m ahead (Z = -3) the nose rises at 0.3 m/s, and u[1] gets -0.3 from
    // the Qrad term.
    u[0] = f.vx_air_on_acf - f.Prad * Y + f.Rrad * Z;
    u[1] = f.vy_air_on_acf + f.Qrad * Z + f.Prad * X;
    u[2] = f.vz_air_on_acf - f.Qrad * Y - f.Rrad * X;
    float vx = u[0] * fr.right[0] + u[1] * fr.right[1] + u[2] * fr.right[2];
    float vy = u[0] * fr.up[0] + u[1] * fr.up[1] + u[2] * fr.up[2];
    float va = u[0] * fr.aft[0] + u[1] * fr.aft[1] + u[2] * fr.aft[2];
    // A lift fan sees no edgewise air. If its own vertcant is 0, the axial air is dropped too,
    // leaving just its induced flow.
    if (a.en_type[i] == EN_TYPE_LIFT_FAN) {
        vx = vy = 0.0f;
        if (a.vertcant[i] == 0.0f) va = 0.0f;
    }
    h.vx = vx;
    h.vy = vy;
    h.va = va;
    return h;
}

// 3.-4. dirty air and settling with power
disc_wash disc_dirty_air(const flit_struct& f, int i, float vx, float vy, float va)
{
    disc_wash w;
    w.cyclic = disc_has_cyclic(i);
    w.D = dirty_air(vx, vy, va, f.DVinc[i]);
    w.R = 0.0f;
    if (w.cyclic) {
        // At full strength the induced speed is tripled and the random part can reach twice the
        // ring's induced speed; at half strength the factors are 2 and 1. DVinc here is still the
        // value from the half step before, as disc_slipstream runs after the rings.
        const float g = settling_strength(vx, vy, va, f.DVinc[i]);
        w.D *= 1.0f + 2.0f * g;
        w.R = 2.0f * g;
    }
    return w;
}

// 5. thrust and drag torque summed afresh over the rings below
void disc_sums_start(flit_struct& f, int i, bool dump, const disc_wash& w, const disc_frame& fr,
                     const disc_air_at& h)
{
    // The sums are cleared even if the aircraft has no rings, so that coning, efficiency and the
    // speed integration don't pick up the previous half step's thrust and drag.
    f.POINT_drag_TRQ[i] = 0.0f;
    f.POINT_thrust[i] = 0.0f;
    if (dump) rep_prop_head(i, w.D, w.R, fr.right, fr.up, fr.aft, h.u, h.va, h.vx, h.vy);
}

// 6. cyclic commands and the blade angles they give
disc_blades disc_cyclic(const acft_struct& a, flit_struct& f, int i, bool cyclic, float vx, float vy)
{
    const float d2r = con.degtorad, r2d = con.radtodeg;
    const float p = a.prop_dir[i];
    const bool cw = p >= 0.0f;
    float fvec = 1.0f;
    if (cyclic) {
        // Cyclic fades in as a vectoring disc tilts up: nothing at 0 degrees, about 0.71 at 30 and
        // all of it at 90. The trim added to the pitch command is not scaled by this factor.
        if (a.ac_type == 0 && a.vectEQ) fvec = signsqrt(std::sin(a.vertcant[i] * d2r));
        // The stick slides the trim between its forward limit at -1 and its aft limit at +1, which
        // gives their mean at centre, and rot_trim then scales the result.
        const float trim = interp(-1.0f, a.rotor_trim_max_fwd, 1.0f, a.rotor_trim_max_aft, f.FC_ptch, 1) * f.rot_trim;
        // For yaw, discs ahead of and behind the reference point lean to opposite sides, and discs
        // left and right of it lean opposite ways fore and aft. The signs of Zarm and Xarm pick
        // the direction.
        f.cyclic_ailn_command[i] =
            fvec * (a.cyclic_ailn * f.FC_roll - sign(a.Zarm[i]) * a.diff_cycl_with_hdng_lat * f.FC_hdng);
        f.cyclic_elev_command[i] =
            fvec * (a.cyclic_elev * f.FC_ptch + sign(a.Xarm[i]) * a.diff_cycl_with_hdng_lon * f.FC_hdng) + trim;
        // The blades get the command less the tilt the disc already has. Once disc_flapping has
        // brought the disc to the commanded tilt, the cyclic pitch is back at 0, which is what
        // stops the disc there.
        const float da = f.cyclic_ailn_command[i] - f.cyclic_ailn_disc_tilt[i];
        const float de = f.cyclic_elev_command[i] - f.cyclic_elev_disc_tilt[i];
        // without delta-3 there is no cross-coupling (and no 0 x tan(90))
        const float s3 = std::sin(a.delta3 * d2r);
        // The delta-3 hinge feeds the roll error into the pitch blade angle with a minus sign and
        // the pitch error into the roll blade angle with a plus sign.
        const float cross_e = s3 != 0.0f ? std::atan(s3 * std::tan(da * d2r)) * r2d : 0.0f;
        const float cross_a = s3 != 0.0f ? std::atan(s3 * std::tan(de * d2r)) * r2d : 0.0f;
        f.cyclic_elev_blad_alph[i] = de - cross_e;
        f.cyclic_ailn_blad_alph[i] = da + cross_a;
    }
    // Without cyclic the stored blade angles are not refreshed above, so zeros are used here and
    // not whatever they last held.
    const float c_ail = cyclic ? f.cyclic_ailn_blad_alph[i] : 0.0f;
    const float c_elv = cyclic ? f.cyclic_elev_blad_alph[i] : 0.0f;
    // a cyclic rotor's lever lags a quarter turn behind the blade
    const float s = cw ? 1.0f : -1.0f;
    // Edgewise air adds to the turning speed of a blade that moves against it. Clockwise with 5
    // m/s blowing to the right, the top blade moves with the air and gets -5 while the bottom one
    // gets +5.
    const float edge[4] = {-s * vx, s * vy, s * vx, -s * vy};
    // Pitch control changes the blades at 3 and 9 o'clock, not those at top and bottom, because
    // the response comes a quarter turn later. With the lagged lever the extra lift at 3 o'clock
    // on a clockwise rotor acts at 6 o'clock and pitches the aircraft up.
    const float cyc_pitch[4] = {-p * c_ail, p * c_elv, p * c_ail, -p * c_elv};
    const float drag_x[4] = {-s, 0.0f, s, 0.0f}, drag_y[4] = {0.0f, s, 0.0f, -s};
    static const float true_x[4] = {0, 1, 0, -1}, true_y[4] = {1, 0, -1, 0};
    const float lag_x[4] = {s, 0.0f, -s, 0.0f}, lag_y[4] = {0.0f, -s, 0.0f, s};
    disc_blades bl;
    bl.p = p;
    bl.fvec = fvec;
    for (int k = 0; k < 4; ++k) {
        bl.edge[k] = edge[k];
        bl.cyc_pitch[k] = cyc_pitch[k];
        bl.drag_x[k] = drag_x[k];
        bl.drag_y[k] = drag_y[k];
        bl.lever_x[k] = cyclic ? lag_x[k] : true_x[k];
        bl.lever_y[k] = cyclic ? lag_y[k] : true_y[k];
    }
    return bl;
}

// 7. the rings of blade elements
disc_moments disc_rings(const acft_struct& a, flit_struct& f, int i, bool dump, const disc_frame& fr,
                        const disc_air_at& h, const disc_wash& w, const disc_blades& bl)
{
    const float d2r = con.degtorad, r2d = con.radtodeg;
    const float* right = fr.right;
    const float* up = fr.up;
    const float* aft = fr.aft;
    const float X = h.X, Y = h.Y, Z = h.Z;
    const float va = h.va, D = w.D, R = w.R;
    const int els = intlim(a.els[i], 0, FLT_ELEM_DIM);
    // Four sampled positions stand for the whole disc, so each carries a quarter of the blades:
    // with 3 blades, each position's force counts 0.75 times.
    const float nb4 = a.num_blades[i] * 0.25f;
    // The seed changes twice a second, so the random inflow holds for half a second at a time and
    // does not flicker with each half step. Adding k gives the four positions different draws.
    const int seed = intround(mnw.elapsed_time * 2.0f);
    // over open water a blade tip touching the surface strikes nothing; a
    // cell off the loaded region's grid counts as dry
    const bool open_water = poly_is_wet(f.i, f.j) && !env.on_carr && !env.on_frig && !env.on_obj;
    float Mp = 0.0f, Np = 0.0f;
    float Lh = 0.0f, Mh = 0.0f, Nh = 0.0f, Le = 0.0f, Me = 0.0f, Ne = 0.0f;
    for (int e = 0; e < els; ++e) {
        if (dump) rep_ring_head(i, e, els);
        float Te = 0.0f;
        // Half of the final speed-up has been reached at the disc itself, the usual momentum
        // result; the dirty-air factor then scales it.
        const float ue = D * f.ringDVinc[i][e] * 0.5f;
        // The half places the sample in the middle of ring e. The tip radius used later is taken
        // with the ring count itself.
        const float rX = get_el_base_loc(0, i, float(e) + 0.5f, 'X');
        const float rZ = get_el_base_loc(0, i, float(e) + 0.5f, 'Z');
        const float b = a.bladesweep[i][e] * d2r;
        // Just the part of the turning speed that runs square across a swept blade makes force, so
        // the element's two coordinates are weighted with the cosine and sine of the sweep.
        const float t0 = f.POINT_tacrad[i] * pythag(std::cos(b) * rX, std::sin(b) * rZ);
        const float rlen = pythag(rX, rZ);
        for (int k = 0; k < FLT_BLADE_DIM; ++k) {
            const float n = flt_seedrand(0.0f, ue * R, seed + k);
            const float ax_ = va + ue + n;
            const float t = t0 + bl.edge[k];
            // Axial inflow lowers the blade's angle of attack. With 30 m/s into the disc and 100
            // m/s of turning speed it is -16.7 degrees, so a blade pitched 25 degrees meets the
            // air at 8.3.
            f.del_dir[i][e][k] = std::atan2(-ax_, t) * r2d;
            f.v_el[i][e][k] = pythag(ax_, t);
            f.alpha_el[i][e][k] = f.POINT_pitch_deg[i] + a.anginc[i][e] + bl.cyc_pitch[k] + f.del_dir[i][e][k];
            float nrm, axl, mom;
            // The call names the element by its indices, so the speed and angle of this blade
            // position have to be stored before it.
            F_el_force(0, 0, 0, &nrm, &axl, &mom, i, e, k);
            const float hn = nrm * nb4, q = axl * nb4;
            // disc axes: in-plane drag and thrust forward (negative aft)
            const float dx = q * bl.drag_x[k], dy = q * bl.drag_y[k], dz = -hn;
            const float Fx = dx * right[0] + dy * up[0] + dz * aft[0];
            const float Fy = dx * right[1] + dy * up[1] + dz * aft[1];
            const float Fz = dx * right[2] + dy * up[2] + dz * aft[2];
            // The forces go straight into the totals, with no moments attached. Their moments are
            // gathered separately below, because which set reaches the airframe depends on whether
            // the disc has cyclic.
            f.fside_prop += Fx;
            f.fnrml_prop += Fy;
            f.faxil_prop += Fz;
            f.force_XYZ[i][0][0] += Fx;
            f.force_XYZ[i][0][1] += Fy;
            f.force_XYZ[i][0][2] += Fz;
            Te += hn;
            f.POINT_thrust[i] += hn;
            f.POINT_drag_TRQ[i] += rlen * q;

            // The lever is lagged by a quarter turn for a cyclic rotor, so the element places, the
            // moments and the tip height below all follow from that shifted position.
            const float px = rX * bl.lever_x[k], py = rX * bl.lever_y[k];
            const float P[3] = {px * right[0] + py * up[0], px * right[1] + py * up[1], px * right[2] + py * up[2]};
            // dz is negative for thrust. 100 N at a place 2 m below the hub gives -100 x -2 = +200
            // N m, nose up; thrust on the left side gives a positive yaw moment in the same way.
            Mp += dz * py;
            Np += dz * px;
            moment_of(Fx, Fy, Fz, X, Y, Z, Lh, Mh, Nh);
            moment_of(Fx, Fy, Fz, X + P[0], Y + P[1], Z + P[2], Le, Me, Ne);

            // blade strike at the tip ring
            if (e == els - 1 && !open_water) {
                float wx, wy, wz;
                lcl_to_wrl(X + P[0], Y + P[1], Z + P[2], &wx, &wy, &wz, 0);
                // lcl_to_wrl gives a height relative to the aircraft, so f.y is added before
                // comparing it with the ground height, which is taken at the centre of gravity and
                // not under the blade.
                if (wy + f.y < env.local_y_cg) {
                    // Type 1 marks both rotors as failed whichever one struck, as they turn on one
                    // drive.
                    if (a.ac_type == 1) {
                        f.fail_stat[43] = f.fail_stat[44] = k_failed;
                    } else {
                        f.fail_stat[43 + i] = k_failed;
                    }
                    f.ENGN_tacrad[i] = 0.0f;
                    // t0 was worked out before this loop, so the remaining blade positions of the
                    // tip ring still use the old turning speed. The later steps of aprop read the
                    // zero.
                    f.POINT_tacrad[i] = 0.0f;
                }
            }
        }
        // The update waits until the four positions have used the old value, so they share one
        // inflow. The new speed-up takes effect in the next half step.
        f.ringDVinc[i][e] = dv_total(f.ringDVinc[i][e], Te, a.ringarea[i][e], va);
    }
    return {els, Mp, Np, Lh, Mh, Nh, Le, Me, Ne};
}

// 8. the slipstream's speed increment over the whole disc
void disc_slipstream(const acft_struct& a, flit_struct& f, int i, float va)
{
    // This must follow the rings, which supply the thrust. disc_efficiency uses the new value in
    // this same pass, the dirty-air step in the next.
    f.DVinc[i] = dv_total(f.DVinc[i], f.POINT_thrust[i], a.discarea[i], va);
}

// 9. flapping of the disc against the aircraft
void disc_flapping(const acft_struct& a, flit_struct& f, int i, bool dump, const float aft[3], float fvec,
                   const disc_moments& m)
{
    const float d2r = con.degtorad, r2d = con.radtodeg;
    // w is read after the rings, so a rotor stopped by a blade strike is already at 0 here.
    const float I = a.miprop_rpm[i], w = f.POINT_tacrad[i], vc = f.vertcant[i] * d2r;
    float Mp = m.Mp, Np = m.Np;
    const float Rt = get_el_base_loc(0, i, float(m.els), 'X');
    if (dump) rep_disc_moments(Mp, Np);
    // These are the airframe's own rotation rates as felt about the disc's pitch and yaw axes,
    // projected with the disc's aft axis.
    const float q = pythag(aft[1], aft[2]) * f.Qrad;
    const float r = pythag(aft[0], aft[1]) * f.Prad + pythag(aft[0], aft[2]) * f.Rrad;
    const float wdiv = fastfabs(fallout(w, -1.0f, 1.0f));
    // qb and rb are the flapping rates at which the gyroscopic moment balances the air moment.
    // With Mp = 2000 N m, I = 100, w = 40 and the airframe pitching at 0.1 rad/s, qb is 2000 /
    // 4000 - 0.1 = 0.4 rad/s.
    const float qb = per(Mp, I * wdiv) - q;
    const float rb = per(Np, I * wdiv) - r;
    // What remains is the unbalanced moment. In the same example a rotor already flapping at 0.4
    // rad/s gives (0.4 + 0.1) x 4000 = 2000, which uses up the whole air moment.
    Mp -= (f.Q_rotor_rad[i] + q) * I * w;
    Np -= (f.R_rotor_rad[i] + r) * I * w;
    Mp -= 0.01f * a.prop_mass[i] * Rt;
    Np -= 0.01f * a.prop_mass[i] * Rt;
    const float dq = per(Mp, I) * mnw.prd, dr = per(Np, I) * mnw.prd;
    // The rate may approach the balance but not pass it, since a heavy, fast rotor would otherwise
    // overshoot and swing from step to step. Starting from rest in the example, 1600 N m over 0.03
    // s would give 0.48 rad/s and is held at 0.4.
    if (qb >= 0.0f) f.Q_rotor_rad[i] = fltmin2(f.Q_rotor_rad[i] + dq, qb);
    if (qb <= 0.0f) f.Q_rotor_rad[i] = fltmax2(f.Q_rotor_rad[i] + dq, qb);
    if (rb >= 0.0f) f.R_rotor_rad[i] = fltmin2(f.R_rotor_rad[i] + dr, rb);
    if (rb <= 0.0f) f.R_rotor_rad[i] = fltmax2(f.R_rotor_rad[i] + dr, rb);
    // The rotor rates are in radians a second, the tilt in degrees. This tilt is what disc_cyclic
    // takes off the command in the next half step.
    f.cyclic_elev_disc_tilt[i] += f.Q_rotor_rad[i] * r2d * mnw.prd;
    f.cyclic_ailn_disc_tilt[i] += f.R_rotor_rad[i] * r2d * mnw.prd;
    if (dump) {
        rep_disc_moments(Mp, Np);
        rep_line("   pitch-rate   of prop on aircraft: ", f.Q_rotor_rad[i], 7, 2,
                 " rad/sec, plus any rotation rates of the aircraft.\n");
        rep_line("   yaw  -rate   of prop on aircraft: ", f.R_rotor_rad[i], 7, 2,
                 " rad/sec, plus any rotation rates of the aircraft.\n");
        rep_line("   new resultant cyclic tilt of prop for pitch: ", f.cyclic_elev_disc_tilt[i], 7, 2,
                 " deg, positive pitch up.\n");
        rep_line("   new resultant cyclic tilt of prop for roll:  ", f.cyclic_ailn_disc_tilt[i], 7, 2,
                 " deg, positive yaw or roll right.\n\n");
    }
    // the stops pass what is left of the moment into the airframe
    const float se = fastfabs(2.0f * a.cyclic_elev * fvec), sa = fastfabs(2.0f * a.cyclic_ailn * fvec);
    float& te = f.cyclic_elev_disc_tilt[i];
    float& ta = f.cyclic_ailn_disc_tilt[i];
    // A disc inside its stops is free and takes up the moment by tilting. Past a stop, a moment
    // that pushes further goes into the airframe. The test has to come before the tilt is clamped,
    // or it would not see the overrun.
    if ((te > se && Mp > 0.0f) || (te < -se && Mp < 0.0f)) f.M += Mp;
    if ((ta > sa && Np > 0.0f) || (ta < -sa && Np < 0.0f)) {
        // The disc's yaw moment becomes aircraft yaw when the axis points aft and aircraft roll
        // when it stands at 90 degrees.
        f.N += Np * std::cos(vc);
        f.L += Np * std::sin(vc);
    }
    te = fltlim(te, -se, se);
    ta = fltlim(ta, -sa, sa);
    // The hub moments are used and not the element ones: the moment about the hub has already gone
    // into flapping, and adding it here would count it twice.
    f.L += m.Lh;
    f.M += m.Mh;
    f.N += m.Nh;
    // hinge offset
    const float C = w * w * Rt * 0.7071f * a.prop_mass[i];
    // The centrifugal pull of the tilted blades acts through flap_arm, so with a flap_arm of 0 the
    // tilt itself passes no moment to the airframe. The tilt used is the one already held within
    // its stops.
    const float roll = std::sin(ta * d2r) * C * 0.7071f * a.flap_arm;
    f.M += std::sin(te * d2r) * C * 0.7071f * a.flap_arm;
    f.N += roll * std::cos(vc);
    f.L += roll * std::sin(vc);
}

// 10. gyroscopic moments
void disc_gyroscopic(const acft_struct& a, flit_struct& f, int i, const float aft[3], float p, const disc_moments& m)
{
    const float I = a.miprop_rpm[i], w = f.POINT_tacrad[i];
    const float sc = f.sidecant[i] * con.degtorad, vc = f.vertcant[i] * con.degtorad;
    const float Lh = m.Lh, Mh = m.Mh, Nh = m.Nh;
    float Le = m.Le, Me = m.Me, Ne = m.Ne;
    // A disc without cyclic can't flap, so its resistance to being turned goes straight into the
    // airframe. Each product is the projected airframe rate times the disc's angular momentum.
    const float gP = pythag(aft[0], aft[1]) * f.Prad * I * w;
    const float gQ = pythag(aft[1], aft[2]) * f.Qrad * I * w;
    const float gR = pythag(aft[0], aft[2]) * f.Rrad * I * w;
    // The blades' in-plane drag about the disc axis turns the propeller,
    // not the airframe: the airframe feels that torque through the shaft
    // reaction of the engine step. Take the element moments' component
    // along the disc axis (about the hub) out here so that it is felt
    // once; the off-centre thrust moments stay. (L, M, N) is the moment
    // vector (M, -N, -L) in the local x, y, z axes.
    const float dL = Le - Lh, dM = Me - Mh, dN = Ne - Nh;
    // With the disc facing straight ahead, aft is (0, 0, 1), axial is -dL, and the next line
    // brings Le back to Lh: the drag torque is gone and M and N are unchanged.
    const float axial = aft[0] * dM - aft[1] * dN - aft[2] * dL;
    Le += axial * aft[2];
    Me -= axial * aft[0];
    Ne += axial * aft[1];
    // The cross terms carry the turning sense, so an opposite propeller swings the nose the other
    // way. With no cant and a clockwise propeller, a right yaw worth gR = 50 adds -50 to pitch,
    // nose down.
    f.L += Le - gP - gR * p * std::sin(sc) + gQ * p * std::sin(vc);
    f.M += Me - gQ - gR * p * std::cos(sc);
    f.N += Ne - gR + gQ * p * std::cos(vc);
}

// 11. coning
void disc_coning(const acft_struct& a, flit_struct& f, int i, int els)
{
    const float d2r = con.degtorad, w = f.POINT_tacrad[i];
    if (a.prop_type[i] == PROP_TYPE_MAIN_ROTOR) {
        const float Rm = get_el_base_loc(0, i, float(els) * 0.5f, 'X');
        // The cone angle comes from lift against centrifugal pull at mid radius. Both are kept off
        // zero, so a stopped rotor doesn't divide by zero; its ratio becomes huge instead, and the
        // limit of 10 degrees holds it.
        const float lift = fallout(f.POINT_thrust[i] - a.prop_mass[i], -0.01f, 0.01f);
        const float cent = fallout(a.prop_mass[i] * w * w * Rm, -0.01f, 0.01f);
        const float cone = fltlim(std::atan(lift / cent), -10.0f * d2r, 10.0f * d2r);
        f.POINT_cone_rad[i] = closer_assymp(f.POINT_cone_rad[i], cone, mnw.prd);
    } else {
        f.POINT_cone_rad[i] = 0.0f;
    }
}

// 12. efficiency and swirl
void disc_efficiency(flit_struct& f, int i)
{
    // ENGN_power still holds the previous half step's value, because props_power runs after the
    // blades. The divisor is kept out of the band around zero for an engine giving no power.
    f.POINT_prop_eff[i] = f.POINT_thrust[i] * f.av / fallout(f.ENGN_power[i], -0.1f, 0.1f);
    const float half_dv = 0.5f * f.DVinc[i];
    // The lost share of the power appears as swirl. At an efficiency of 0.8 and a speed-up of 20
    // m/s this is 0.2 x 10 = 2 m/s; an efficiency below 0.5 counts as 0.5. The limits swap with
    // the sign of half_dv, so the swirl keeps that sign.
    f.POINT_side_wash[i] = fltlim((1.0f - fltlim(f.POINT_prop_eff[i], 0.5f, 1.0f)) * half_dv,
                                  fltmin2(0.0f, half_dv), fltmax2(0.0f, half_dv));
}

}  // namespace

// Forces, moments and induced speeds of disc i for one half step. The numbered order matters: the
// air needs the axes, the rings need the old induced speed, and the whole-disc update, flapping
// and coning need the sums of the rings.
void aprop(int i)
{
    if (i < 0 || i >= FLT_ENGN_DIM) return;
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    const bool dump = set.dump_cycle != 0;
    const disc_frame fr = disc_axes(f, i);                                 // 1
    const disc_air_at h = disc_air(a, f, i, fr);                           // 2
    const disc_wash w = disc_dirty_air(f, i, h.vx, h.vy, h.va);           // 3, 4
    disc_sums_start(f, i, dump, w, fr, h);                                 // 5
    const disc_blades bl = disc_cyclic(a, f, i, w.cyclic, h.vx, h.vy);     // 6
    const disc_moments m = disc_rings(a, f, i, dump, fr, h, w, bl);        // 7
    disc_slipstream(a, f, i, h.va);                                        // 8
    // Exactly one of the two branches runs, and it is what brings the moments from the rings into
    // L, M and N. Running both would add the hub moments twice.
    if (w.cyclic)
        disc_flapping(a, f, i, dump, fr.aft, bl.fvec, m);                  // 9
    else
        disc_gyroscopic(a, f, i, fr.aft, bl.p, m);                         // 10
    if (dump) propforcerep();
    disc_coning(a, f, i, m.els);                                           // 11
    disc_efficiency(f, i);                                                 // 12
}

// ---------------------------------------------------------------- engines and propeller speeds

namespace {

// The clutch's torque limits, as shares of the engine's torque at the shaft.
struct clutch_limits {
    // A negative low limit lets a turning propeller drive its engine; a low limit of 0 makes the
    // coupling a freewheel.
    float low, high;
};

// 1. propellers and tip rockets; prop_here[i]: a propeller or rotor at thrust point i
void props_blades(int ne, int np, bool prop_here[FLT_ENGN_DIM])
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    const bool rotorcraft = a.ac_type == 1 || a.ac_type == 2;
    for (int i = 0; i < np; ++i) {
        // The answer is kept for the later steps, which use it to leave missing propellers out of
        // the speeds and the reaction torque.
        prop_here[i] = have_this_part(0, i, 4) != 0;
        if (!prop_here[i]) continue;
        // Just the blade elements are skipped for a hidden propeller; it still counts as present,
        // so its speed goes on being integrated.
        if (!(a.hide_prop_at_90_vect && a.vertcant[i] >= 90.0f)) aprop(i);
        const bool tip_rockets =
            a.en_type[i] == EN_TYPE_TIP_ROCKET && ((a.ac_type == 0 && i < ne) || (rotorcraft && i == 0));
        if (tip_rockets) {
            // Each blade carries a rocket. Blade pitch splits the thrust: 400 N at 30 degrees
            // gives 200 N along the axis and 346 N that turns the rotor at the tip radius. That
            // torque is used by the power and speed steps.
            const float T = get_rocket_thrust(i) * a.num_blades[i];
            const float pr = f.POINT_pitch_deg[i] * con.degtorad;
            float x, y, z;
            xfrm3d_vec(0, 0, -T * std::sin(pr), &x, &y, &z, 0, i);
            f.faxil_prop += z;
            f.POINT_rock_TRQ[i] = T * std::cos(pr) * get_el_base_loc(0, i, float(a.els[i]), 'X');
        }
    }
}

// 2. shaft engines
void props_shaft_engines(int ne, bool dump)
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    // The density ratio is raised so that full power holds up to the critical altitude. If the
    // density there is 0.7 of sea level, crit is 0.3: a sigma of 0.8 is capped at 1, and one of
    // 0.6 gives 0.9.
    const float crit = con.rhoSL > 0.0f ? 1.0f - find_standard_rho(a.critalt) / con.rhoSL : 0.0f;
    const float idle = a.RSC_idlespeed_eng;
    for (int i = 0; i < ne; ++i) {
        const int type = a.en_type[i];
        if (!shaft_type(type)) continue;
        const bool recip = type == EN_TYPE_RECIP_CARB || type == EN_TYPE_RECIP_INJECTED;
        float sig = fltlim(atm.sigma + crit, 0.0f, 1.0f);
        // Full carburettor heat costs a tenth of the charge, while an ice value of 1 cuts it off
        // completely.
        if (type == EN_TYPE_RECIP_CARB) sig *= (1.0f - 0.1f * f.ENGN_heat[i]) * (1.0f - f.ENGN_crbice[i]);
        if (failed(59 + i)) sig *= rel.oil_rat[i];
        // Running on one magneto, setting 1 or 2, costs 15 percent. It has no effect on turbines.
        if (recip && (set.magnetos[i] == 1 || set.magnetos[i] == 2)) sig *= 0.85f;
        f.ENGN_sigma[i] = sig;

        const float r = per(f.ENGN_tacrad[i], a.RSC_redline_eng);
        // The torque factor climbs to 1 at red line and falls off as far beyond it: at 1.2 times
        // red line it is 0.8, and from twice red line it is 0.
        const float fr = fltlim(r < 1.0f ? r : 2.0f - r, 0.0f, 99.9f);

        const bool run = f.ENGN_running[i] != 0;
        float e = 0.0f;
        if (run) {
            const float idle_share =
                recip ? 0.04f : (type == EN_TYPE_TURBINE ? (set.idle_speed[i] == 1 ? 0.2f : 0.1f) : 0.0f);
            // The root makes the lever act strongly at low settings. A piston engine at a quarter
            // throttle gets 0.04 + 0.96 x 0.5 = 0.52, before mixture.
            const float lever = signsqrt(f.ENGN_thro[i]);
            e = (type == EN_TYPE_TURBINE_DIRECT ? lever : idle_share + (1.0f - idle_share) * lever) *
                f.ENGN_mixt_pow_rat[i];
            // This works as an idle governor: with an idle of 100 rad/s and the engine at 90, it
            // adds 0.2.
            if (a.drive_by_wire && f.ENGN_tacrad[i] < idle) e += 2.0f * per(idle - f.ENGN_tacrad[i], idle);
            // (the loader keeps the spool time positive; without one there is no lag)
            float lag = e - old_eff_throttle[i];
            if (a.spooltime_prop > 0.0f) {
                // The effective throttle needs spooltime_prop seconds for a full sweep from 0 to
                // 1. With 2 s and a half step of 0.01 s it moves at most 0.005.
                const float step = mnw.prd / a.spooltime_prop;
                lag = fltlim(lag, -step, step);
            }
            e = old_eff_throttle[i] + lag;
            old_eff_throttle[i] = e;
        }

        const float runf = run ? 1.0f : 0.0f;
        float drive = 0.0f, friction = 0.0f, starter = 0.0f;
        if (recip) {
            // The constants balance at red line: full throttle and full density give 1.75 + 0.25 -
            // 0.75 - 0.25 = 1, which is exactly trq_max_eng. When the engine stops running the
            // constant 0.25 goes too, and friction drags it down.
            drive = 1.75f * signsqrt(fr) * sig * e + 0.25f * sig * runf;
            friction = 0.75f * r * r * sig + 0.25f * sig;
            // Below a quarter of idle speed combustion gives nothing, so the engine has to be
            // brought up by the starter or by a propeller that drives it. The turbine has the same
            // rule at a tenth of idle.
            if (f.ENGN_tacrad[i] < 0.25f * idle) drive = 0.0f;
        } else if (type == EN_TYPE_TURBINE) {
            // At red line with full throttle and density this gives 2 - 1 = 1 in net torque, as
            // for the piston engine.
            drive = 2.0f * signsqrt(fr) * sig * e;
            friction = r * r * sig;
            if (f.ENGN_tacrad[i] < 0.1f * idle) drive = 0.0f;
        } else {
            // A direct turbine's torque depends on neither speed nor density, and it has no
            // friction term of its own.
            drive = 1.005f * e;
        }
        if (set.starter_time[i] > 0.01f) {
            if (recip) starter += 0.46f * f.ENGN_bat_volt[i];
            if (type == EN_TYPE_TURBINE) starter += 0.08f * f.ENGN_bat_volt[i];
            if (a.ac_type == 1) starter += 0.06f * f.ENGN_bat_volt[i];
        }
        // The report prints this value, left from the previous half step, because props_power
        // works out the new one later.
        const float power_before = f.ENGN_power[i];
        f.ENGN_TRQ[i] = (drive - friction + starter) * a.trq_max_eng;

        // Manifold pressure runs from 30 percent at closed throttle to all of mpmax at full
        // throttle, and is up to 1.4 times higher at low speed. A stopped engine shows outside
        // pressure, scaled by the same density factor.
        const float mp = run ? a.mpmax * interp(0.0f, 0.3f, a.throtmax_FWD, 1.0f, f.ENGN_thro[i], 0) *
                                   interp(0.0f, 1.4f, a.RSC_redline_eng, 1.0f, f.ENGN_tacrad[i], 0) * sig
                             : atm.sea_press_HG * sig;
        f.ENGN_MPR[i] = closer_assymp(f.ENGN_MPR[i], mp, mnw.prd);
        // Speed makes up 85 points and net torque 15, so full torque at red line reads 100. At 0.8
        // of red line with a net torque of 0.6 it tends to 68 + 9 = 77.
        f.ENGN_N1_[i] = fltmax2(closer_assymp(f.ENGN_N1_[i], (drive - friction) * 15.0f + r * 85.0f, mnw.prd), 0.0f);

        if (dump) {
            cyc << '\n';
            rep_rule();
            rep_bullets(3);
            cyc << "ENGINE #";
            rep_num(float(i + 1), 2, 0);
            rep_bullets(87);
            cyc << '\n';
            rep_rule();
            rep_line("   throttle=", f.ENGN_thro[i], 7, 4, " ratio.\n");
            rep_line("   omega   =", f.ENGN_tacrad[i], 7, 2, " rad/sec.\n");
            rep_line("   torque  =", f.ENGN_TRQ[i], 10, 2, " N-m.\n");
            rep_line("   power   =", power_before, 10, 2, " W.\n");
        }
    }
}

// 3. lift fans share the power bled from the jets
void props_lift_fans(int ne)
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    const int fans = lift_fans();
    for (int i = 0; i < ne; ++i) {
        if (a.en_type[i] != EN_TYPE_LIFT_FAN) continue;
        // Torque is power over speed. 300 kW shared by two fans at 200 rad/s gives 750 N m each;
        // the floor of 10 rad/s limits the torque of a fan that is starting. The jets must have
        // run before this, as they fill the power pool.
        f.ENGN_TRQ[i] = (f.lift_fan_total_power / float(fans)) / fltmax2(f.ENGN_tacrad[i], 10.0f);
        f.ENGN_N1_[i] = 100.0f * per(f.ENGN_tacrad[i], a.RSC_redline_eng);
    }
}

// 4. power
void props_power(int ne)
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    for (int i = 0; i < ne; ++i) {
        const int t = a.en_type[i];
        // These types set their own power in do_a_jet and rocket_engine.
        if (t == EN_TYPE_JET || t == EN_TYPE_FAN_JET || t == EN_TYPE_ROCKET) continue;
        // Rotorcraft engines share one drive, so the speed of the first stands for them all.
        const int k = a.ac_type == 0 ? i : 0;
        f.ENGN_power[i] = f.POINT_rock_TRQ[i] * f.POINT_tacrad[k] + f.ENGN_TRQ[i] * f.ENGN_tacrad[k];
    }
}

// 5. drive mode (0 each engine its own propeller, 1 a helicopter's linked
// rotors, 2 an autogyro's pre-rotator, 3 linked propellers) and the clutch
int props_drive_mode()
{
    const acft_struct& a = pln[0];
    const flit_struct& f = flt[0];
    const float idle = a.RSC_idlespeed_eng;
    int mode = (a.ac_type == 1 || a.ac_type == 2) ? a.ac_type : 0;
    if (a.ac_type == 0 && a.props_linked) mode = 3;
    // With the drive failed, the helicopter is handled like an autogyro without pre-rotation: the
    // second rotor gets no shaft torque and runs on at its own speed under its own drag.
    if (a.ac_type == 1 && failed(41)) {
        mode = 2;
        set.pre_rotating = 0;
    }
    // Without a clutch control the coupling works by itself: it engages above twice idle speed and
    // lets go again below it, so a piston engine can be started without the rotor's load.
    if (a.ac_type == 1 && (a.en_type[0] == EN_TYPE_RECIP_CARB || a.en_type[0] == EN_TYPE_RECIP_INJECTED) &&
        !a.has_clutch)
        set.clutch_on = f.ENGN_tacrad[0] > 2.0f * idle ? 1 : 0;
    return mode;
}

// 5. the clutch's torque limits in that mode
clutch_limits props_clutch_limits(int mode)
{
    clutch_limits c{-2.0f, 2.0f};
    // Helicopters and linked propellers get a freewheel, so a dead engine doesn't hold the rotors
    // back. The aircraft type is tested and not the mode, which keeps the freewheel after a drive
    // failure has changed the mode to 2.
    if (pln[0].ac_type == 1 || mode == 3) c.low = 0.0f;
    // An open clutch passes nothing either way, and this has to come last to override the limits
    // above.
    if (!set.clutch_on) c.low = c.high = 0.0f;
    return c;
}

// 6. engine side of the clutch; shaft_trq[i]: the torque each shaft passes on
void props_clutch(int mode, clutch_limits lim, float shaft_trq[FLT_ENGN_DIM])
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    const float low = lim.low, high = lim.high;
    const float g = a.gear_rat;
    for (int i = 0; i < FLT_ENGN_DIM; ++i) {
        if (!have_this_part(0, i, 1)) continue;
        const int k = mode == 0 ? i : 0;
        const float Q = a.en_type[i] == EN_TYPE_LIFT_FAN
                            ? per(a.tmax * a.lift_fan_rat * 340.0f, a.RSC_redline_eng) * 1.5f
                            : a.trq_max_eng;
        // without a gear ratio or a propeller red line the clutch slips freely
        const float slip = g > 0.0f ? per(f.ENGN_tacrad[i] / g - f.POINT_tacrad[k], a.RSC_redline_prp) : 0.0f;
        // The shaft passes on the geared engine torque plus a stiff pull against slip. With a gear
        // ratio of 2, engine 200 and propeller 95 rad/s and a red line of 250, slip is 5 / 250 =
        // 0.02; with 400 N m and Q = 500 the shaft gets 800 + 200 = 1000 N m.
        shaft_trq[i] = fltlim(f.ENGN_TRQ[i] * g + slip * 10.0f * Q * g, low * Q * g, high * Q * g);
        // The engine side is given 0.2 of the propeller's inertia and props_speeds uses the other
        // 0.8, so the shares should be changed together.
        const float acc = per(f.ENGN_TRQ[i] * g - shaft_trq[i], 0.2f * a.miprop_rpm[k]) * g;
        f.ENGN_tacrad[i] += acc * mnw.prd;
        // This is the engine speed at which the clutch has no slip. An engine that passes it in
        // the direction it is accelerating is set exactly on it, provided the clutch can carry
        // torque that way; this keeps the stiff coupling from oscillating.
        const float wlock = f.POINT_tacrad[k] * g;
        if ((acc > 0.0f && f.ENGN_tacrad[i] > wlock && high > 0.0f) ||
            (acc < 0.0f && f.ENGN_tacrad[i] < wlock && low < 0.0f))
            f.ENGN_tacrad[i] = wlock;
    }
}

// 7. shaft total less the transmission drag
float props_shaft_total(int ne, const float shaft_trq[FLT_ENGN_DIM])
{
    const acft_struct& a = pln[0];
    const flit_struct& f = flt[0];
    float S = 0.0f;
    for (int i = 0; i < ne; ++i) S += shaft_trq[i];
    float c = 0.0f;
    // The first engine's type decides the transmission loss for the whole aircraft. Two turbines
    // cost 0.03 x 2, or 6 percent of trq_max_prp, taken against the direction of turning.
    switch (a.en_type[0]) {
    case EN_TYPE_RECIP_CARB:
    case EN_TYPE_RECIP_INJECTED: c = 0.04f; break;
    case EN_TYPE_TURBINE: c = ne >= 2 ? 0.03f : 0.02f; break;
    case EN_TYPE_TURBINE_DIRECT: c = 0.02f; break;
    default: break;
    }
    S -= sign(f.POINT_tacrad[0]) * c * a.trq_max_prp * float(ne);
    // The total matters to modes 1 to 3. In mode 0 props_speeds uses the separate shaft torques,
    // so this loss does not reach the propellers there.
    return S;
}

// 8. the pre-rotator's share
void props_pre_rotator(int mode, float S, float shaft_trq[FLT_ENGN_DIM])
{
    const flit_struct& f = flt[0];
    const float ratio = pln[0].tail_or_main_omegarat;
    if (mode == 2) {
        float h = 0.0f;
        if (set.pre_rotating) {
            // t measures how far the rotor lags behind its drive. With the propeller at 250 rad/s,
            // a ratio of 0.15 and the rotor at 37.6, t is 0.75 and the lower level caps h at 0.5.
            const float t = f.POINT_tacrad[0] * ratio - f.POINT_tacrad[1] + 0.85f;
            const float lim = set.pre_rotate_level == 1 ? 1.5f : 0.5f;
            h = fltlim(t, -lim, lim);
        }
        // In that example S = 300 N m leaves 150 for the propeller and sends 150 / 0.15 = 1000 to
        // the slower rotor. At the higher level h can exceed 1, which makes the propeller give up
        // speed to the rotor. Without pre-rotation h is 0 and the propeller gets everything.
        shaft_trq[0] = (1.0f - h) * S;
        shaft_trq[1] = per(fastfabs(S) * h, ratio);
    }
}

// 9. propeller speeds
void props_speeds(int np, int mode, float S, const bool prop_here[FLT_ENGN_DIM], float shaft_trq[FLT_ENGN_DIM])
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    const float ratio = a.tail_or_main_omegarat;
    if (mode == 1 || mode == 3) {
        float rock = 0.0f, drag = 0.0f, mi = 0.0f;
        float wj[FLT_ENGN_DIM];
        for (int j = 0; j < np; ++j) {
            // The drag of each linked disc is referred to disc 0 by its speed ratio: 100 N m on a
            // tail rotor turning 5 times as fast counts as 500 at the main rotor.
            wj[j] = (mode == 1 && j == 1) ? ratio : 1.0f;
            if (!prop_here[j]) continue;
            rock += wj[j] * f.POINT_rock_TRQ[j];
            drag += wj[j] * f.POINT_drag_TRQ[j];
            mi += wj[j] * a.miprop_rpm[j];
        }
        f.POINT_omegadot[0] = per(S + rock - drag, 0.8f * mi);
        f.POINT_tacrad[0] += f.POINT_omegadot[0] * mnw.prd;
        for (int j = 1; j < np; ++j) {
            if (!prop_here[j]) continue;
            f.POINT_omegadot[j] = wj[j] * f.POINT_omegadot[0];
            // The other discs take their speed from disc 0 and are not integrated separately, so
            // linked discs can't drift apart.
            f.POINT_tacrad[j] = wj[j] * f.POINT_tacrad[0];
        }
        // The torques are rewritten for the reaction step. In mode 1 the main rotor takes the
        // whole reaction; in mode 3 equal shares let propellers of opposite sense cancel.
        for (int j = 0; j < np; ++j) shaft_trq[j] = mode == 1 ? (j == 0 ? S : 0.0f) : S / float(np);
    } else {
        for (int j = 0; j < np; ++j) {
            if (!prop_here[j]) continue;
            // In modes 0 and 2 each disc has its own balance of rocket, shaft and drag torque.
            f.POINT_omegadot[j] =
                per(f.POINT_rock_TRQ[j] + shaft_trq[j] - f.POINT_drag_TRQ[j], 0.8f * a.miprop_rpm[j]);
            f.POINT_tacrad[j] += f.POINT_omegadot[j] * mnw.prd;
        }
    }
}

// 10. reaction torque of the shafts
void props_reaction(int np, bool dump, const bool prop_here[FLT_ENGN_DIM], const float shaft_trq[FLT_ENGN_DIM])
{
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    for (int j = 0; j < np; ++j) {
        if (!prop_here[j]) continue;
        const float vc = f.vertcant[j] * con.degtorad;
        // The airframe is turned against the propeller: 300 N m on a clockwise propeller gives
        // -300 in roll with the axis aft and +300 in yaw with the axis at 90 degrees. This is the
        // torque that disc_gyroscopic leaves out of the blade moments.
        f.L -= std::cos(vc) * a.prop_dir[j] * shaft_trq[j];
        f.N += std::sin(vc) * a.prop_dir[j] * shaft_trq[j];
        if (dump) {
            cyc << "prop torque application #" << j << ", shaft_trq[en]=" << shaft_trq[j]
                << ", pln[0].prop_dir[en]=" << a.prop_dir[j] << ", flt[0].vertcant[en]=" << f.vertcant[j] << "\n";
            cyc << "prop torque application #" << j << ", flt[0].L=" << f.L << "\n";
            cyc << "prop torque application #" << j << ", flt[0].N=" << f.N << "\n\n";
        }
    }
}

// 11. nothing turns backwards
void props_no_reverse()
{
    flit_struct& f = flt[0];
    for (int j = 0; j < FLT_ENGN_DIM; ++j) {
        // The whole arrays are covered, not just the parts in use. It comes last, so the next half
        // step's blades and clutch start from speeds of 0 or more.
        if (f.POINT_tacrad[j] < 0.0f) f.POINT_tacrad[j] = 0.0f;
        if (f.ENGN_tacrad[j] < 0.0f) f.ENGN_tacrad[j] = 0.0f;
    }
}

}  // namespace

// One half step of the drive train, from blade drag to shaft speeds. Clutch torques need the
// engine torques of steps 2 and 3, and steps 8 and 9 rewrite shaft_trq, so the reaction in step 10
// must come after them.
void do_all_props()
{
    const bool dump = set.dump_cycle != 0;
    const int ne = engines(), np = thrustpoints();
    // Both arrays start cleared, so a missing engine adds no torque to the total and a missing
    // propeller is skipped.
    bool prop_here[FLT_ENGN_DIM] = {};
    float shaft_trq[FLT_ENGN_DIM] = {};
    props_blades(ne, np, prop_here);                          // 1
    props_shaft_engines(ne, dump);                            // 2
    props_lift_fans(ne);                                      // 3
    props_power(ne);                                          // 4
    const int mode = props_drive_mode();                      // 5
    props_clutch(mode, props_clutch_limits(mode), shaft_trq); // 6
    const float S = props_shaft_total(ne, shaft_trq);         // 7
    props_pre_rotator(mode, S, shaft_trq);                    // 8
    props_speeds(np, mode, S, prop_here, shaft_trq);          // 9
    props_reaction(np, dump, prop_here, shaft_trq);           // 10
    props_no_reverse();                                       // 11
}

// ---------------------------------------------------------------- jets and rockets

void do_a_jet(int i)
{
    if (i < 0 || i >= FLT_ENGN_DIM) return;
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    const int type = a.en_type[i];
    if (type != EN_TYPE_JET && type != EN_TYPE_FAN_JET) return;
    // Idle and span add up to 1, so full throttle commands 100 percent N1 for both types; closed
    // throttle commands 50 percent for a jet and 25 for a fan jet.
    const float idle_cmd = type == EN_TYPE_JET ? 0.5f : 0.25f;
    const float span = type == EN_TYPE_JET ? 0.5f : 0.75f;
    const float boost = type == EN_TYPE_JET ? 0.1f : 0.05f;
    const bool oil_out = failed(59 + i);

    // 1. N1 towards the command
    float m = f.ENGN_rev_rat[i] > 0.0f ? a.throtmax_REV : a.throtmax_FWD;
    // A maximum throttle of zero would divide by zero in the command, so 1 takes its place.
    if (!(m > 0.0f)) m = 1.0f;
    const float cmd = idle_cmd + span * f.ENGN_thro[i] / m;
    const float n = f.ENGN_N1_[i] * 0.01f;
    // Fuel grows with N1 and demand with its square, so the speed settles close to the command. A
    // fan jet at half throttle has a command of 0.625 and settles near 62 percent.
    float fuel = cmd * n;
    // Below half of idle the engine can't keep itself going. The starter's boost alone would
    // settle a jet near 31 percent and a fan jet near 21, both above that threshold, so a start
    // can take over.
    if (n < idle_cmd * 0.5f || !f.ENGN_running[i]) fuel = 0.0f;
    if (set.starter_time[i] > 0.01f) fuel += boost;
    const float demand = 0.995f * n * n + 0.005f;
    const float spool = fltmax2(a.spooltime_jet, 0.1f);
    f.ENGN_N1_[i] = fltmax2(f.ENGN_N1_[i] + (fuel - demand) * 500.0f * span / spool * mnw.prd, 0.0f);

    // 2. effective density ratio
    const float M = f.machno;
    float sig = atm.sigma;
    // The fan loses thrust with speed: at sigma 0.5 and Mach 0.8 it drops by 0.1 to 0.4. A plain
    // jet gains with speed instead, up to 0.15 at Mach 1.
    if (type == EN_TYPE_FAN_JET) sig -= 0.5f * M * atm.sigma * atm.sigma;
    if (type == EN_TYPE_JET) sig += 0.15f * fltlim(M, 0.0f, 1.0f);
    // This is the density rise across a normal shock in air. It equals 1 at Mach 1, so nothing
    // jumps there, and about 2.67 at Mach 2.
    if (M > 1.0f) sig *= 2.4f * M * M / (2.0f + 0.4f * M * M);
    // Past the most efficient Mach number the ratio falls by 0.4 for each tenth, and the limit
    // below stops it at 0.
    if (M > a.max_mach_eff) sig -= 4.0f * (M - a.max_mach_eff);
    sig = fltlim(sig, 0.0f, 2.0f);
    f.ENGN_sigma[i] = sig;

    // 3. thrust at the new N1
    const float n1 = f.ENGN_N1_[i] * 0.01f;
    const float Tf = a.tmax * sig;
    // An engine that isn't turning has ram drag, so the thrust curve starts below zero. With Tf =
    // 10000 and T0 = -500 N, 50 percent N1 gives -500 + 10500 x 0.19, about 1490 N.
    const float T0 = -0.3f * f.Qstatic * a.face_jet;
    float Tc = T0 + (Tf - T0) * std::pow(n1, 2.4f);
    if (oil_out) Tc *= rel.oil_rat[i];

    // 4.-5. bleeds and afterburner
    const float k = (f.blown_flap_engage_rat > 0.0f && a.blown_flap_add_speed > 0.0f)
                        ? a.blown_flap_throt_red * f.blown_flap_engage_rat
                        : 0.0f;
    const int fans = lift_fans();
    // The share sent to the lift fans follows the vectoring angle of engine 0. Two fans with a
    // ratio of 0.2 take 0.4 of the thrust at 90 degrees and nothing at 0.
    const float sv = std::sin(a.vertcant[0] * con.degtorad);
    const float l = float(fans) * sv * sv * a.lift_fan_rat;
    // Afterburner thrust is added whole: neither the flap bleed nor the fan share reduces it.
    const float A = f.ENGN_aburning[i] ? a.burnerinc * sig : 0.0f;
    f.POINT_thrust[i] = (1.0f - k) * Tc * (1.0f - l) + A;
    const float B = (1.0f - k) * Tc * l;

    // 6. exhaust, power, lift-fan power, pressure ratio (ram drag gives no
    // power to a fan)
    f.DVinc[i] = dv_total(f.DVinc[i], f.POINT_thrust[i], a.face_jet, f.v);
    // Power and exhaust speed are taken before the reverser acts, so reverse thrust does not turn
    // them negative.
    f.ENGN_power[i] = f.POINT_thrust[i] * f.DVinc[i];
    // The root is the jet speed that this thrust and inlet area imply. If it is 300 m/s and B is
    // 20000 N, the fans get 0.75 x 20000 x 300 = 4.5 MW. The sum runs over the jets, and a
    // negative Tc counts as 0 to keep the root defined.
    f.lift_fan_total_power += 0.75f * B * std::sqrt(per(fltmax2(Tc, 0.0f), a.face_jet * con.rhoSL));
    const int planet = intlim(mnw.planet, 0, CON_PLANET_DIM - 1);
    f.ENGN_EPR[i] = 1.0f + per(per(f.POINT_thrust[i], a.face_jet), con.planet_Psl[planet] * atm.sigma);

    // 7.
    if (oil_out) f.ENGN_N1_[i] *= rel.oil_rat[i];

    // 8. reverser
    f.POINT_thrust[i] *= fltlim(1.0f - 1.5f * f.ENGN_rev_rat[i], -0.5f, 1.0f);

    // 9. along the engine's (vectored) axis
    thrust_along_axis(i, f.POINT_thrust[i]);
    const float* F = f.force_XYZ[i][0];

    // 10.
    if (set.dump_cycle) {
        rep_engine_title("JET ENGINE #", i);
        rep_line("   longitudinal thrust vector=", f.vertcant[i], 7, 2, " deg (0=full aft)\n");
        rep_line("   lateral      thrust vector=", f.sidecant[i], 7, 2, " deg (0=full aft)\n");
        rep_line("   thrust=", f.POINT_thrust[i], 10, 2, " N.\n");
        rep_line("   x=", a.Xarm[i], 7, 2, " m.\n");
        rep_line("   y=", a.Yarm[i], 7, 2, " m.\n");
        rep_line("   z=", a.Zarm[i], 7, 2, " m.\n");
        rep_line("   f-axil=", F[2], 10, 2, " N.\n");
        rep_line("   f-nrml=", F[1], 10, 2, " N.\n");
        rep_line("   f-side=", F[0], 10, 2, " N.\n");
        propforcerep();
    }
    f.POINT_tacrad[i] = f.ENGN_N1_[i] * con.rpmtorsc;
    f.ENGN_TRQ[i] = 4.0f * f.POINT_thrust[i];
}

float get_rocket_thrust(int i)
{
    if (i < 0 || i >= FLT_ENGN_DIM) return 0.0f;
    const acft_struct& a = pln[0];
    const flit_struct& f = flt[0];
    // A stopped engine gives 0, for a rocket engine and for blade tip rockets alike, as both get
    // their thrust here.
    if (!f.ENGN_running[i]) return 0.0f;
    const float rho_opt = find_standard_rho(a.h_opt);
    const float rho = atm.rho;
    // Thrust is linear in air density on two stretches that meet at the design altitude: sea level
    // to design, and design to vacuum. At half the design density it is the mean of fmax_vac and
    // fmax_opt.
    const float T = rho > rho_opt ? interp(con.rhoSL, a.fmax_sl, rho_opt, a.fmax_opt, rho, 1)
                                  : interp(0.0f, a.fmax_vac, rho_opt, a.fmax_opt, rho, 1);
    return T * f.ENGN_thro[i] * f.ENGN_mixt_pow_rat[i];
}

// ---------------------------------------------------------------- lines

void line_getlenang(float x1, float x2, float y1, float y2, float z1, float z2, float* dx, float* dy, float* dz,
                    float* len, float* ang)
{
    *dx = x2 - x1;
    *dy = y2 - y1;
    *dz = z2 - z1;
    *len = pythag(*dx, *dy, *dz);
    // atan(-dy / horizontal), defined for a vertical line too
    *ang = std::atan2(-*dy, pythag(*dx, *dz)) * con.radtodeg;
}

void line_getforces(float ten, float len, float x, float y, float z, float dx, float dy, float dz, float* fxt,
                    float* fyt, float* fzt)
{
    const flit_struct& f = flt[0];
    // Multiplying by dx, dy, dz gives the tension along the line. Below 1 m the length is held at
    // 1, so the pull fades to 0 as the ends meet and there is no division by zero.
    const float k = ten / fltlim(len, 1.0f, 9.9e9f);
    const float fx = k * dx, fy = k * dy, fz = k * dz;
    // The pull is turned by heading, then pitch, then roll, and the order can't be changed. With a
    // heading of 90 degrees zh becomes -fx, so a pull towards positive x points forward.
    const float xh = fz * f.sinpsi + fx * f.cospsi;
    const float zh = fz * f.cospsi - fx * f.sinpsi;
    const float yp = zh * f.sinthe + fy * f.costhe;
    *fxt = xh * f.cosphi - yp * f.sinphi;
    *fzt = zh * f.costhe - fy * f.sinthe;
    *fyt = xh * f.sinphi + yp * f.cosphi;
    // Each part is applied at the hook with its two levers, so the caller needs the returned
    // forces just for display or not at all.
    addFaprop(0, *fzt, x, y);
    addFsprop(0, *fxt, y, z);
    addFnprop(0, *fyt, x, z);
}

namespace {

void rocket_engine(int e)
{
    flit_struct& f = flt[0];
    const float T = get_rocket_thrust(e);
    f.POINT_thrust[e] = T;
    f.ENGN_power[e] = T * f.v;
    thrust_along_axis(e, T);
    // Thrust over fuel flow is the exhaust speed; the divisor is kept off zero for an engine that
    // burns nothing.
    f.DVinc[e] = T / fallout(f.ENGN_FF_[e], -0.01f, 0.01f);
    f.ENGN_N1_[e] = f.ENGN_running[e] ? 100.0f * signsqrt(f.ENGN_thro[e]) : 0.0f;
    if (set.dump_cycle) {
        rep_engine_title("ROCKET ENGINE #", e);
        rep_line("   Thrust=", f.POINT_thrust[e], 10, 2, " N.\n");
        rep_line("   Exhaust speed (based on thrust and fuel-flow)=", f.DVinc[e], 7, 2, " m/s.\n");
        propforcerep();
    }
}

void rep_after(const char* what)
{
    if (!set.dump_cycle) return;
    cyc << what;
    propforcerep();
}

void manoeuvring_rockets()
{
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    // The thrusters go on firing until the simulation clock reaches the timeout.
    if (!(f.rocket_timeout > mnw.elapsed_time)) return;
    switch (f.rocket_mode) {
    // The codes come in opposite pairs for the three axes. The levers are 0, so these pushes move
    // the aircraft without turning it. Positive axial force points aft.
    case 380: addFaprop(0, a.puffZ, 0, 0); break;
    case 381: addFaprop(0, -a.puffZ, 0, 0); break;
    case 382: addFsprop(0, a.puffX, 0, 0); break;
    case 383: addFsprop(0, -a.puffX, 0, 0); break;
    case 384: addFnprop(0, a.puffY, 0, 0); break;
    case 385: addFnprop(0, -a.puffY, 0, 0); break;
    default: break;
    }
    rep_after("After manuevering rockets:\n");
}

void tow_or_winch()
{
    const flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    const bool towing = set.tow_ready || set.tow_on;
    const bool winching = set.winch_ready || set.winch_on;
    if (!towing && !winching) return;
    float want = 0.0f, speed = 0.0f;
    if (towing) {
        want = 50.0f;
        speed = flt[1].v;
    }
    // If both a tow and a winch are set, the winch's length and speed replace the tow's and the
    // line force is applied at both hooks.
    if (winching) {
        want = set.winch_len;
        // The line shortens just while the winch is on. A winch that is merely ready holds its
        // length and still pulls.
        if (set.winch_on) set.winch_len -= winch_reel_speed * mnw.prd;
        speed = winch_reel_speed * mnw.prd;
    }
    float dx, dy, dz, len, ang;
    line_getlenang(env.tow_hook[0], env.tow_anchor[0], env.tow_hook[1], env.tow_anchor[1], env.tow_hook[2],
                   env.tow_anchor[2], &dx, &dy, &dz, &len, &ang);
    // Tension is 1 N per kilogram of aircraft for each metre of stretch, less the speed
    // difference. A 400 kg glider with 3 m of stretch and no difference is pulled with 1200 N. The
    // floor of 1 leaves a pull of 400 N on a slack line, so it does not push.
    const float ten = f.m_total * fltlim((len - want) - (f.v - speed), 1.0f, 9.9e9f);
    float fx = 0.0f, fy = 0.0f, fz = 0.0f;
    if (towing) line_getforces(ten, len, 0, a.tow_hook_Y, a.tow_hook_Z, dx, dy, dz, &fx, &fy, &fz);
    if (winching) line_getforces(ten, len, 0, a.win_hook_Y, a.win_hook_Z, dx, dy, dz, &fx, &fy, &fz);
    // a line straight across the aircraft's axis stands at 90 degrees
    const float fzd = fz != 0.0f ? fz : 1.0e-20f;
    env.line_the = std::atan(fy / fzd) * con.radtodeg;
    env.line_psi = std::atan(fx / fzd) * con.radtodeg;
    // A steep line is reeled in at half speed. The value is set after its use above, so it counts
    // from the next half step, and past 60 degrees the reeling stops.
    winch_reel_speed = ang > 45.0f ? 15.0f : 30.0f;
    if (ang > 60.0f) set.winch_on = 0;
}

void slung_load()
{
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    const float m = f.m_jettison;
    if (!a.jett_is_slung || !(m > 0.01f)) return;
    float dx, dy, dz, len, ang;
    line_getlenang(env.load_hook[0], env.load_pos[0], env.load_hook[1], env.load_pos[1], env.load_hook[2],
                   env.load_pos[2], &dx, &dy, &dz, &len, &ang);
    const float weight = m * con.g;
    // The line carries the load's weight at 0.25 m of stretch, since 4 x 0.25 = 1. Beyond 0.5 m
    // the pull stays at twice the weight, which limits the jolt on the aircraft, and a slack line
    // keeps 1 N.
    const float ten = fltlim(4.0f * (len - f.jett_len) * weight, 1.0f, 2.0f * weight);
    // the same 1 m floor on the length as the aircraft's end of the line
    const float k = ten / fltlim(len, 1.0f, 9.9e9f);
    // This is the pull on the aircraft towards the load; the load gets the same force with the
    // sign turned, so the two ends balance.
    const float pull[3] = {k * dx, k * dy, k * dz};
    float fxt, fyt, fzt;
    line_getforces(ten, len, a.jett_xyz[0], a.jett_xyz[1], a.jett_xyz[2], dx, dy, dz, &fxt, &fyt, &fzt);

    // The load is treated as a cube whose edge follows the root of its mass: 2000 lb gives about
    // 1.22 m. The edge sets the drag area and the height at which it rests.
    f.jett_size = std::sqrt(1.5f * m / (2000.0f * con.lbstokgs));
    const float area = f.jett_size * f.jett_size;
    float acc[3];
    for (int n = 0; n < 3; ++n) {
        const float v = env.load_vel[n];
        // Speed times its own magnitude keeps the drag pointing against the motion on each axis.
        // The division by m holds because loads up to 0.01 kg have returned above.
        acc[n] = (-pull[n] - 0.5f * atm.rho * area * v * fastfabs(v)) / m;
    }
    const float floor_y = env.local_y_cg + 0.5f * f.jett_size;
    if (env.load_pos[1] < floor_y) {
        env.load_pos[1] = floor_y;
        env.load_vel[1] = 0.0f;
        // This cancels the gravity taken off below, so the load resting on the ground keeps a
        // vertical speed of 0.
        acc[1] = atm.grav;
        for (int n : {0, 2}) {
            const float v = env.load_vel[n];
            // Ground friction decelerates the load at one g, fading below 1 m/s so that it does
            // not push a nearly still load back and forth.
            acc[n] -= atm.grav * fltmin2(fastfabs(v), 1.0f) * sign(v);
        }
    }
    env.load_vel[0] += acc[0] * mnw.prd;
    env.load_vel[1] += (acc[1] - atm.grav) * mnw.prd;
    env.load_vel[2] += acc[2] * mnw.prd;
}

}  // namespace

// ---------------------------------------------------------------- force-loop sections

void vel_thrust_lines_loads()
{
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];

    // jets while there is air; rockets always
    for (int e = 0; e < engines(); ++e) {
        const int t = a.en_type[e];
        // The jets run before do_all_props because they add to the power its lift fans draw on.
        // Without air neither is called, while rockets still work in vacuum.
        if ((t == EN_TYPE_JET || t == EN_TYPE_FAN_JET) && atm.rho > 0.0f) do_a_jet(e);
        if (t == EN_TYPE_ROCKET) rocket_engine(e);
    }
    if (atm.rho > 0.0f) {
        do_all_props();
        rep_after("After all props:\n");
    }

    manoeuvring_rockets();

    if (set.jato_on) {
        const float th = a.jato_theta * con.degtorad;
        // The angle tilts the thrust from straight ahead at 0 degrees to straight up at 90. Each
        // part gets its own lever, jato_Y for the axial one and jato_Z for the normal one.
        addFaprop(0, -a.jato_thrust * std::cos(th), 0, a.jato_Y);
        addFnprop(0, a.jato_thrust * std::sin(th), 0, a.jato_Z);
        // The time is counted down after the thrust is applied, so the half step in which it runs
        // out still gets full thrust.
        f.jato_left -= mnw.prd;
        if (f.jato_left < 0.0f) set.jato_on = 0;
        rep_after("After JATO:\n");
    }

    if (a.puffL > 0.0f || a.puffM > 0.0f || a.puffN > 0.0f) {
        // The puffers give pure moments in proportion to the control positions, with no net force.
        f.L += a.puffL * f.FC_roll;
        f.M += a.puffM * f.FC_ptch;
        f.N += a.puffN * f.FC_hdng;
        rep_after("After puffers:\n");
    }

    tow_or_winch();
    slung_load();
}

void vel_prop_torque_trim()
{
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    // Built-in roll trim against propeller torque, for aircraft of type 0 with one shaft engine or
    // with two whose propellers turn the same way. Two that turn opposite ways cancel their
    // reactions and need none.
    if (a.ac_type != 0) return;
    const bool single = a.num_engines == 1 && shaft_type(a.en_type[0]);
    const bool twin = a.num_engines == 2 && shaft_type(a.en_type[0]) && shaft_type(a.en_type[1]) &&
                      a.prop_dir[0] == a.prop_dir[1];
    if (!single && !twin) return;
    const float r = per(f.v_ind, a.Vne);
    // The trim has the opposite sign to the roll in props_reaction and grows with the square of
    // speed. At half of Vne a single engine gets 2 x 0.25 x 0.75, or 37.5 percent of trq_max_prp;
    // the full 75 percent is reached at about 0.71 of Vne.
    f.L += 2.0f * r * r * (0.75f * float(a.num_engines) * a.trq_max_prp) * a.prop_dir[0];
}
