// The derived values of an aircraft design, those the designer does not enter.
#include "KQ_DESIGN.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "KQ_MATH_FUN.h"
#include "KQ_PARTS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"

void copy_foil(int from, int to, int mirror)
{
    if (from < 0 || from >= ACF_PART_DIM || to < 0 || to >= ACF_PART_DIM || from == to) return;
    acft_struct& a = pln[0];
    std::memcpy(a.Rafl0[to], a.Rafl0[from], sizeof a.Rafl0[to]);
    std::memcpy(a.Rafl1[to], a.Rafl1[from], sizeof a.Rafl1[to]);
    std::memcpy(a.Tafl0[to], a.Tafl0[from], sizeof a.Tafl0[to]);
    std::memcpy(a.Tafl1[to], a.Tafl1[from], sizeof a.Tafl1[to]);
    a.sweep1[to] = a.sweep1[from];
    a.sweep2[to] = a.sweep2[from];
    a.dihed1[to] = a.dihed1[from];
    a.dihed2[to] = a.dihed2[from];
    a.semilen_SEG[to] = a.semilen_SEG[from];
    a.Croot[to] = a.Croot[from];
    a.Ctip[to] = a.Ctip[from];
    a.Xarm[to] = mirror ? -a.Xarm[from] : a.Xarm[from];
    a.Yarm[to] = a.Yarm[from];
    a.Zarm[to] = a.Zarm[from];
    afl[0].t_rat[to][0][0] = afl[0].t_rat[from][0][0];
    afl[0].t_rat[to][1][0] = afl[0].t_rat[from][1][0];
    a.varsweepEQ[to] = a.varsweepEQ[from];
    a.vardihedEQ[to] = a.vardihedEQ[from];
    a.els[to] = a.els[from];
    const int els = intlim(a.els[from], 0, ACF_ELEM_DIM);
    for (int i = 0; i < els; ++i) {
        a.anginc[to][i] = a.anginc[from][i];
        a.ail1[to][i] = a.ail1[from][i];
        a.ail2[to][i] = a.ail2[from][i];
        a.splr[to][i] = a.splr[from][i];
        a.flap[to][i] = a.flap[from][i];
        a.slat[to][i] = a.slat[from][i];
        a.sbrk[to][i] = a.sbrk[from][i];
        a.drud[to][i] = a.drud[from][i];
        a.elev[to][i] = a.elev[from][i];
        a.rudd[to][i] = a.rudd[from][i];
        a.inc_ail[to][i] = a.inc_ail[from][i];
        a.inc_vec[to][i] = a.inc_vec[from][i];
    }
}

void copy_body(int from, int to)
{
    if (from < 0 || from >= ACF_PART_DIM || to < 0 || to >= ACF_PART_DIM || from == to) return;
    acft_struct& a = pln[0];
    a.body_r[to] = a.body_r[from];
    const int S = intmin2(f_body_s_DIM(0, from, 0), ACF_STATION_DIM);
    const int n = intmin2(f_body_r_DIM(from, 0), ACF_POINT_DIM);
    for (int j = 0; j < S; ++j)
        for (int k = 0; k < n; ++k) {
            a.body_X[to][j][k] = a.body_X[from][j][k];
            a.body_Y[to][j][k] = a.body_Y[from][j][k];
            a.body_Z[to][j][k] = a.body_Z[from][j][k];
        }
}

namespace {

inline float deg_sin(float d) { return std::sin(d * con.degtorad); }
inline float deg_cos(float d) { return std::cos(d * con.degtorad); }
inline bool other_side(const acft_struct& a, int k) { return a.Xarm[k] * a.Xarm[0] < 0.0f; }
constexpr float k_rest_step = 1e-4f;  // [ft], [deg]

inline bool has(int part) { return have_this_part(0, part, 4) != 0; }

}  // namespace

void design_derive_parts()
{
    acft_struct& a = pln[0];
    // 0. the parts stand at their set sweep and dihedral
    for (int p = 0; p < ACF_PART_DIM; ++p) {
        if (!has(p)) continue;
        a.sweepnow[p] = a.sweep1[p];
        a.dihednow[p] = a.dihed1[p];
    }
    const int engines = intlim(a.num_engines, 0, ACF_ENGN_DIM);

    // 1. thrust points: a helicopter's or autogyro's rotor and tail rotor
    a.num_thrustpoints = (a.ac_type == 1 || a.ac_type == 2) ? 2 : engines;
    const int points = intlim(a.num_thrustpoints, 0, ACF_ENGN_DIM);

    // 2. the parts the design has
    for (int p = 0; p < ACF_PART_DIM; ++p) {
        if (p < 8)
            a.part_eq[p] = (p < engines && (a.en_type[p] == EN_TYPE_RECIP_CARB ||
                                            a.en_type[p] == EN_TYPE_RECIP_INJECTED)) ? 1 : 0;
        else if (p <= 19)
            a.part_eq[p] = a.semilen_SEG[p] > 0.05f ? 1 : 0;
        else if (p <= 35)
            a.part_eq[p] = (a.part_eq[p] == 1 && (p - 20) % 8 < points && a.semilen_SEG[p] > 0.05f) ? 1 : 0;
        else if (p >= 37 && p <= 44)
            a.part_eq[p] = (a.part_eq[p] == 1 && p - 37 < points) ? 1 : 0;
        else if (p >= ACF_GEAR_FIRST)
            a.part_eq[p] = a.gear_type[p] != 0 ? 1 : 0;
    }

    // 3. element lengths
    set_element_lengths(0);

    // 4. flaps, slats and speedbrakes
    a.flapEQ = a.slatEQ = 0;
    a.sbrkEQ = a.brake_area > 0.1f ? 1 : 0;
    for (int p = 0; p <= 17; ++p) {
        if (!has(p)) continue;
        const int els = intlim(a.els[p], 0, ACF_ELEM_DIM);
        for (int j = 0; j < els; ++j) {
            if (a.flap[p][j] || (a.ail1[p][j] && a.ail1flaps > 0.01f) || (a.ail2[p][j] && a.ail2flaps > 0.01f))
                a.flapEQ = 1;
            if (a.slat[p][j]) a.slatEQ = 1;
            if (a.sbrk[p][j]) a.sbrkEQ = 1;
        }
    }
}

namespace {

// The wheels, skids and floats a design has, and their tyres' mean radius.
struct gear_count {
    int gears;
    float r_avg;
};

// 6. the weight the gear is sized for: the empty craft with half its fuel
// and half its droppable load, within its maximum
float design_gear_weight(const acft_struct& a)
{
    return fltmax2(fltmin2(a.m_empty + 0.5f * a.m_fuel_tot + 0.5f * a.m_jettison, a.m_max), 0.01f);
}

// 6. gear springs and dampers for the weight W on them
gear_count design_gear_springs(acft_struct& a, float W)
{
    const float d = fltlim(0.1f + 0.9f * (W - 1.0f) / 99999.0f, 0.1f, 1.0f);
    int gears = 0;
    float r_avg = 0.0f;
    for (int p = 0; p < ACF_PART_DIM; ++p) {
        if (!has(p)) continue;
        a.gearcon[p] = 0.5f * W / d;
        a.geardmp[p] = 0.05f * W / d;
        if (p >= 8 && p <= 17) {
            a.gearcon[p] *= 0.2f;
            a.geardmp[p] *= 0.2f;
        } else if (p >= 18 && p <= 51) {
            a.gearcon[p] *= 0.5f;
            a.geardmp[p] *= 0.5f;
        }
        if (p >= ACF_GEAR_FIRST) {
            ++gears;
            r_avg += a.gear_tirrad[p];
        }
    }
    if (gears) r_avg /= float(gears);
    return {gears, r_avg};
}

// 6. the gear extended for the balance below, and a craft standing on its
// tail (its wheels spread more up and down than fore and aft); answers the
// wheels' mean distance fore or aft of the centre of gravity
float design_gear_stance(acft_struct& a, int gears)
{
    float z_lo = 9.9e9f, z_hi = -9.9e9f, y_lo = 9.9e9f, y_hi = -9.9e9f, arm_avg = 0.0f;
    for (int p = ACF_GEAR_FIRST; p < ACF_PART_DIM; ++p) {
        if (!has(p)) continue;
        a.gear_latN[p] = a.gear_latE[p];
        a.gear_lonN[p] = a.gear_lonE[p];
        a.gear_axiN[p] = a.gear_axiE[p];
        const float z = ret_gear_znodef(0, p);
        z_lo = fltmin2(z_lo, z);
        z_hi = fltmax2(z_hi, z);
        y_lo = fltmin2(y_lo, a.Yarm[p]);
        y_hi = fltmax2(y_hi, a.Yarm[p]);
        arm_avg += fastfabs(z - a.cgZ);
    }
    if (gears) {
        // a craft standing on its tail
        if (y_hi - y_lo > z_hi - z_lo) {
            a.h_eqlbm = z_hi - a.cgZ;
            a.the_eqlbm = 90.0f;
        }
        arm_avg /= float(gears);
    }
    return arm_avg;
}

// 6. softer springs for the smaller wheels off the centre line, a centre
// wheel farther fore or aft than the mean (r_avg: the tyres' mean radius,
// arm_avg: the wheels' mean distance) and a rotorcraft's skids
void design_gear_soften(acft_struct& a, float r_avg, float arm_avg)
{
    for (int p = ACF_GEAR_FIRST; p < ACF_PART_DIM; ++p) {
        if (!has(p)) continue;
        const float arm = ret_gear_znodef(0, p) - a.cgZ;
        const bool skid = a.gear_type[p] == 1;
        const bool centre = fastfabs(a.Xarm[p]) < 0.1f;
        int halve = 0;
        if (!skid && fastfabs(a.Xarm[p]) > 0.1f && a.gear_tirrad[p] < 0.99f * r_avg) ++halve;
        if (!skid && centre && arm > arm_avg) ++halve;
        if (skid && a.ac_type != 0) ++halve;
        for (int h = 0; h < halve; ++h) {
            a.gearcon[p] *= 0.5f;
            a.geardmp[p] *= 0.5f;
        }
    }
}

// 7. resting height and pitch: one step towards balance under the weight W
void design_rest(acft_struct& a, float W, int gears)
{
    int skids = 0;
    for (int p = ACF_GEAR_FIRST; p < ACF_PART_DIM; ++p) skids += (has(p) && a.gear_type[p] == 1) ? 1 : 0;
    const bool special = gears > 3 && skids == 1;
    float F = 0.0f, M = 0.0f, m_lo = 999.0f, m_hi = -999.0f;
    for (int p = ACF_GEAR_FIRST; p < ACF_PART_DIM; ++p) {
        if (!has(p)) continue;
        const float s = deg_sin(a.the_eqlbm), c = deg_cos(a.the_eqlbm);
        const float y = ret_gear_ynodef(0, p), z = ret_gear_znodef(0, p);
        const float h_w = a.h_eqlbm + (y - a.cgY) * c - (z - a.cgZ) * s;
        a.gearstatdef[p] = fltmax2(a.gear_tirrad[p] - h_w, 0.0f);
        const float m = (z - a.cgZ) * c + (y - a.cgY) * s;
        F += a.gearstatdef[p] * a.gearcon[p];
        M += a.gearstatdef[p] * a.gearcon[p] * m;
        if (!special) {
            m_lo = fltmin2(m_lo, m);
            m_hi = fltmax2(m_hi, m);
        }
    }
    a.is_taildragger = fastfabs(m_hi) > fastfabs(m_lo) ? 1 : 0;
    // a step below a ten-thousandth of a foot or a degree is not taken: the
    // craft comes to rest there, and a design opened and saved unchanged
    // keeps its resting height and pitch to the last digit
    const float step_h = fltlim((F - W) / W * 0.05f, -0.05f, 0.05f);
    const float step_the = fltlim(M / W * 0.05f, -0.05f, 0.05f);
    if (fastfabs(step_h) >= k_rest_step) a.h_eqlbm += step_h;
    if (fastfabs(step_the) >= k_rest_step) a.the_eqlbm -= step_the;
    a.the_eqlbm = fltlim(a.the_eqlbm, -30.0f, 30.0f);
    if (fastfabs(a.the_eqlbm) > 29.9f) a.the_eqlbm = 0.0f;
    if (!(a.h_eqlbm >= -100.0f && a.h_eqlbm <= 100.0f)) a.h_eqlbm = 0.0f;
    if (!(a.the_eqlbm >= -100.0f && a.the_eqlbm <= 100.0f)) a.the_eqlbm = 0.0f;
}

// 8. skids: four skids are two tubes
void design_skids(acft_struct& a)
{
    const bool four_skids = a.gear_type[52] == 1 && a.gear_type[53] == 1 && a.gear_type[54] == 1 && a.gear_type[55] == 1;
    a.gear_is_skid = 0;
    if (four_skids) {
        for (int p = 52; p <= 55; ++p) a.gearstatdef[p] = 0.0f;
        a.gear_is_skid = 1;
        a.part_eq[47] = a.part_eq[48] = 1;
        a.part_eq[49] = a.part_eq[50] = 0;
        const float L = ret_gear_znodef(0, 54) - ret_gear_znodef(0, 52);
        static const float profile[8][3] = {{-0.6f, 0.048f, 0.0f}, {-0.58f, 0.03f, 1.0f}, {-0.55f, 0.013f, 1.0f},
                                            {-0.52f, 0.005f, 1.0f}, {-0.48f, 0.0f, 1.0f},  {0.5f, 0.0f, 1.0f},
                                            {1.18f, 0.0f, 1.0f},    {1.2f, 0.0f, 0.0f}};
        for (int q = 47; q <= 48; ++q) {
            const float R = a.gear_tirrad[q + 5];
            for (int j = 0; j < 8; ++j) {
                const float r = profile[j][2] * R;
                for (int k = 0; k < 10; ++k) {
                    const float ang = 6.28318530717959f * float(k) / 9.0f;
                    a.body_X[q][j][k] = r * std::sin(ang);
                    a.body_Y[q][j][k] = r * std::cos(ang) + profile[j][1] * L;
                    a.body_Z[q][j][k] = profile[j][0] * L;
                }
            }
        }
    }
}

// 9. no gear: resting on the lowest body point
void design_rest_on_body(acft_struct& a)
{
    a.h_eqlbm = a.the_eqlbm = 0.0f;
    for (int p = 0; p < ACF_PART_DIM; ++p) {
        if (!has(p)) continue;
        for (int j = 0; j < ACF_STATION_DIM; ++j)
            for (int k = 0; k < ACF_POINT_DIM; ++k) a.h_eqlbm = fltmax2(a.h_eqlbm, -a.body_Y[p][j][k]);
    }
}

// 10. propellers like the first engine's take its design
void design_prop_copies(acft_struct& a)
{
    for (int i = 1; i < ACF_ENGN_DIM; ++i) {
        if (i == 1 && (a.ac_type == 1 || a.ac_type == 2)) continue;  // the tail rotor
        if (a.en_type[i] != a.en_type[0] || a.prop_type[i] != a.prop_type[0]) continue;
        a.num_blades[i] = a.num_blades[0];
        a.minpitch[i] = a.minpitch[0];
        a.maxpitch[i] = a.maxpitch[0];
        a.reversed_pitch[i] = a.reversed_pitch[0];
        a.des_rpm_prp[i] = a.des_rpm_prp[0];
        a.des_kts_prp[i] = a.des_kts_prp[0];
        a.des_kts_acf[i] = a.des_kts_acf[0];
        a.semilen_SEG[i] = a.semilen_SEG[0];
        a.Croot[i] = a.Croot[0];
        a.Ctip[i] = a.Ctip[0];
    }
}

// 11. blades: swept back where the tip would pass its speed limit,
// twisted to meet the air at the design speed
void design_blades(acft_struct& a)
{
    for (int i = 0; i < ACF_ENGN_DIM; ++i) {
        if (!has(i)) continue;
        if (a.prop_type[i] == PROP_TYPE_FIXED) a.minpitch[i] = a.maxpitch[i] = 0.0f;
        a.els[i] = ACF_ELEM_DIM;
        const float w = a.des_rpm_prp[i] * con.rpmtorsc;
        const float V_max = a.des_kts_prp[i] * con.ktstomsc;
        const float V_c = a.des_kts_acf[i] * con.ktstomsc;
        for (int j = 0; j < ACF_ELEM_DIM; ++j) {
            const float x = get_el_base_loc(0, i, float(j) + 0.5f, 'X') * con.fttomtrs;
            const float z = get_el_base_loc(0, i, float(j) + 0.5f, 'Z') * con.fttomtrs;
            float& sweep = a.bladesweep[i][j];
            const float r = deg_cos(sweep) * x + deg_sin(sweep) * z;
            const float v = w * r;
            const float V = std::sqrt(v * v + V_c * V_c);
            if (V > V_max) sweep += 5.0f * mnw.prd;
            if (V < V_max) sweep -= 5.0f * mnw.prd;
            sweep = fltlim(sweep, 0.0f, 90.0f);
            // a blade element at the hub meets the air head on
            a.anginc[i][j] = v != 0.0f ? std::atan(V_c / v) * con.radtodeg : (V_c != 0.0f ? 90.0f : 0.0f);
        }
        if (a.prop_type[i] != PROP_TYPE_FIXED)
            for (int j = 0; j < ACF_ELEM_DIM; ++j) a.anginc[i][j] -= a.anginc[i][ACF_ELEM_DIM - 1];
    }
}

// 12. engine speeds in order
void design_engine_speeds(acft_struct& a)
{
    a.RSC_maxgreen_eng = fltmax2(a.RSC_maxgreen_eng, a.RSC_mingreen_eng + 1.0f);
    a.RSC_redline_eng = fltmax2(a.RSC_redline_eng, a.RSC_maxgreen_eng);
    a.RSC_redline_eng = fltmax2(a.RSC_redline_eng, a.RSC_idlespeed_eng + 1.0f);
}

// 13. the left-hand wings and stabiliser mirror the right-hand ones;
// the pylons repeat the first engine's, the bodies their first
void design_copies(const acft_struct& a)
{
    for (int p = 9; p <= 17; p += 2) copy_foil(p, p - 1, 1);
    for (int k = 1; k < ACF_ENGN_DIM; ++k) {
        copy_foil(20, 20 + k, other_side(a, k) ? 1 : 0);
        copy_foil(28, 28 + k, other_side(a, k) ? 1 : 0);
    }
    copy_body(45, 46);
    for (int p = 48; p <= 51; ++p) copy_body(47, p);
}

// 14. pylons placed about their engines as the first engine's are
void design_pylons(acft_struct& a)
{
    for (int base : {20, 28}) {
        const float dx = a.Xarm[base] - a.Xarm[0], dy = a.Yarm[base] - a.Yarm[0], dz = a.Zarm[base] - a.Zarm[0];
        for (int k = 1; k < ACF_ENGN_DIM; ++k) {
            if (!has(base + k)) continue;
            a.Xarm[base + k] = a.Xarm[k] + (other_side(a, k) ? -dx : dx);
            a.Yarm[base + k] = a.Yarm[k] + dy;
            a.Zarm[base + k] = a.Zarm[k] + dz;
        }
    }
}

// 15. nacelles on their engines
void design_nacelles(acft_struct& a)
{
    for (int k = 0; k < ACF_ENGN_DIM; ++k) {
        a.Xarm[37 + k] = a.Xarm[k];
        a.Yarm[37 + k] = a.Yarm[k];
        a.Zarm[37 + k] = a.Zarm[k];
    }
}

// 16. gear down, and the wheel fairings on their wheels
void design_gear_down(acft_struct& a)
{
    for (int p = ACF_GEAR_FIRST; p < ACF_PART_DIM; ++p) {
        a.gear_latN[p] = a.gear_latE[p];
        a.gear_lonN[p] = a.gear_lonE[p];
        a.gear_deploy[p] = 1.0f;
        a.Xarm[p - 5] = ret_gear_xnodef(0, p);
        a.Yarm[p - 5] = ret_gear_ynodef(0, p) + a.gearstatdef[p];
        a.Zarm[p - 5] = ret_gear_znodef(0, p);
    }
}

}  // namespace

void design_derive_values()
{
    acft_struct& a = pln[0];
    const float W = design_gear_weight(a);                  // 6
    const gear_count g = design_gear_springs(a, W);
    const float arm_avg = design_gear_stance(a, g.gears);
    design_gear_soften(a, g.r_avg, arm_avg);
    design_rest(a, W, g.gears);                             // 7
    design_skids(a);                                        // 8
    if (!g.gears) design_rest_on_body(a);                   // 9
    design_prop_copies(a);                                  // 10
    design_blades(a);                                       // 11
    design_engine_speeds(a);                                // 12
    design_copies(a);                                       // 13
    design_pylons(a);                                       // 14
    design_nacelles(a);                                     // 15
    design_gear_down(a);                                    // 16
}
