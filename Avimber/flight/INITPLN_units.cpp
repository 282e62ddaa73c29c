// The record read from the aircraft file into the flying model's units and
// frame (set_plane_SI_units), and the estimated stall speed.
#include "INITPLN.h"

#include <cmath>

#include "INITPLN_internal.h"
#include "KQ_FILE_acf.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PARTS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"

namespace {

inline bool ip_gear(int en) { return en >= ACF_GEAR_FIRST && en < ACF_GEAR_FIRST + ACF_GEAR_DIM; }

inline bool ip_skid(const acft_struct& a, int en) { return a.gear_type[en] == 1; }

template <int N>
void ip_scale(float (&v)[N], float k)
{
    for (int i = 0; i < N; ++i) v[i] *= k;
}

template <int N, int M>
void ip_scale(float (&v)[N][M], float k)
{
    for (int i = 0; i < N; ++i) ip_scale(v[i], k);
}

// Step A: every field into SI units.
void ip_convert(int p)
{
    acft_struct& a = pln[p];
    const float ft = con.fttomtrs;

    // lengths
    a.peX *= ft;
    a.peY *= ft;
    a.peZ *= ft;
    a.critalt *= ft;
    a.h_opt *= ft;
    a.lanlite1X *= ft;
    a.lanlite1Y *= ft;
    a.lanlite1Z *= ft;
    a.lanlite2X *= ft;
    a.lanlite2Y *= ft;
    a.lanlite2Z *= ft;
    a.lanlite3X *= ft;
    a.lanlite3Y *= ft;
    a.lanlite3Z *= ft;
    a.fuserb1X *= ft;
    a.fuserb1Y *= ft;
    a.fuserb1Z *= ft;
    a.fuserb2X *= ft;
    a.fuserb2Y *= ft;
    a.fuserb2Z *= ft;
    a.tailliteX *= ft;
    a.tailliteY *= ft;
    a.tailliteZ *= ft;
    a.refuel_X *= ft;
    a.refuel_Y *= ft;
    a.refuel_Z *= ft;
    ip_scale(a.tank_xyz12, ft);
    ip_scale(a.tank_xyz3, ft);
    ip_scale(a.jett_xyz, ft);
    ip_scale(a.Xarm, ft);
    ip_scale(a.Yarm, ft);
    ip_scale(a.Zarm, ft);
    ip_scale(a.Croot, ft);
    ip_scale(a.Ctip, ft);
    ip_scale(a.semilen_SEG, ft);
    ip_scale(a.semilen_JND, ft);
    for (int en = 0; en < ACF_PART_DIM; ++en) {
        ip_scale(a.body_X[en], ft);
        ip_scale(a.body_Y[en], ft);
        ip_scale(a.body_Z[en], ft);
    }
    ip_scale(a.gear_leglen, ft);
    ip_scale(a.gear_tirrad, ft);
    ip_scale(a.gearstatdef, ft);
    for (int d = 0; d < ACF_DOOR_DIM; ++d) {
        ip_scale(a.gear_door_geo[d], ft);
        ip_scale(a.gear_door_loc[d], ft);
    }
    a.cgZ_fwd *= ft;
    a.cgZ_aft *= ft;
    a.cgY *= ft;
    a.cgZ *= ft;
    a.jato_Y *= ft;
    a.jato_Z *= ft;
    a.brake_Y *= ft;
    a.brake_Z *= ft;
    a.chute_Y *= ft;
    a.chute_Z *= ft;
    a.tow_hook_Y *= ft;
    a.tow_hook_Z *= ft;
    a.win_hook_Y *= ft;
    a.win_hook_Z *= ft;
    a.mass_shift_dx *= ft;
    a.mass_shift_dz *= ft;
    a.flap_arm *= ft;
    a.water_rud_longarm *= ft;
    a.h_eqlbm *= ft;
    a.vectarmY *= ft;
    a.vectarmZ *= ft;
    ip_scale(a.Xwpn_att, ft);
    ip_scale(a.Ywpn_att, ft);
    ip_scale(a.Zwpn_att, ft);

    // power, speeds of rotation, forces, areas, masses, speeds, moments, pressure
    a.pmax *= con.hptowatt;
    a.RSC_idlespeed_eng *= con.rpmtorsc;
    a.RSC_redline_eng *= con.rpmtorsc;
    a.RSC_mingreen_eng *= con.rpmtorsc;
    a.RSC_maxgreen_eng *= con.rpmtorsc;
    a.tmax *= con.lbstontn;
    a.fmax_sl *= con.lbstontn;
    a.fmax_opt *= con.lbstontn;
    a.fmax_vac *= con.lbstontn;
    a.burnerinc *= con.lbstontn;
    a.puffX *= con.lbstontn;
    a.puffY *= con.lbstontn;
    a.puffZ *= con.lbstontn;
    a.jato_thrust *= con.lbstontn;
    a.nosewheel_k *= con.lbstontn;
    a.face_jet *= con.sftosmtr;
    a.face_rocket *= con.sftosmtr;
    a.water_rud_area *= con.sftosmtr;
    a.brake_area *= con.sftosmtr;
    a.chute_area *= con.sftosmtr;
    a.m_empty *= con.lbstokgs;
    a.m_displaced *= con.lbstokgs;
    a.m_max *= con.lbstokgs;
    a.m_fuel_tot *= con.lbstokgs;
    a.m_jettison *= con.lbstokgs;
    a.mass_shift *= con.lbstokgs;
    a.tip_weight *= con.lbstokgs;
    a.nw_cutoff_speed *= con.ktstomsc;
    a.blown_flap_add_speed *= con.ktstomsc;
    a.puffL *= con.ftlbtonm;
    a.puffM *= con.ftlbtonm;
    a.puffN *= con.ftlbtonm;
    a.max_press_diff *= con.enptomep * 144.0f;
    const float spring = con.lbstokgs * con.g / con.fttomtrs;  // pounds per foot to newtons per metre
    ip_scale(a.gearcon, spring);
    ip_scale(a.geardmp, spring);

    // propeller speeds and torque limits; no drive ratio gives no propeller
    // speeds, no red line no torque limit
    const bool geared = fastfabs(a.gear_rat) >= 0.001f;
    a.RSC_idlespeed_prp = geared ? a.RSC_idlespeed_eng / a.gear_rat : 0.0f;
    a.RSC_redline_prp = geared ? a.RSC_redline_eng / a.gear_rat : 0.0f;
    a.RSC_mingreen_prp = geared ? a.RSC_mingreen_eng / a.gear_rat : 0.0f;
    a.RSC_maxgreen_prp = geared ? a.RSC_maxgreen_eng / a.gear_rat : 0.0f;
    a.trq_max_eng = fastfabs(a.RSC_redline_eng) >= 0.001f ? a.pmax / a.RSC_redline_eng : 0.0f;
    a.trq_max_prp = a.trq_max_eng * a.gear_rat;

    for (int en = 0; en < ACF_PART_DIM; ++en) {
        a.sweep1[en] = fltwrap(a.sweep1[en], -180.0f, 180.0f);
        a.sweep2[en] = fltwrap(a.sweep2[en], -180.0f, 180.0f);
        a.dihed1[en] = fltwrap(a.dihed1[en], -180.0f, 180.0f);
        a.dihed2[en] = fltwrap(a.dihed2[en], -180.0f, 180.0f);
    }

    // the contact springs of wing tips, bodies and every other part but the
    // gear are softer
    const float soft = a.ac_type == 1 ? 0.15f : 0.25f;
    for (int en = 0; en < ACF_PART_DIM; ++en) {
        if (ip_gear(en)) continue;
        a.gearcon[en] *= soft;
        a.geardmp[en] *= soft;
    }

    // smaller tyres get softer springs; without any tyre radius they stay
    float largest = 0.0f;
    for (int en = ACF_GEAR_FIRST; en < ACF_GEAR_FIRST + ACF_GEAR_DIM; ++en)
        if (have_this_part(p, en, 4)) largest = fltmax2(largest, a.gear_tirrad[en]);
    if (largest > 0.0f) {
        for (int en = ACF_GEAR_FIRST; en < ACF_GEAR_FIRST + ACF_GEAR_DIM; ++en)
            if (have_this_part(p, en, 4) && !ip_skid(a, en))
                a.gearcon[en] *= fltlim(sqr(a.gear_tirrad[en] / largest), 0.0f, 1.0f);
    }

    // specific fuel consumption: per horsepower-hour or per pound-hour of
    // thrust, to per watt-second or per newton-second
    for (int e = 0; e < ACF_ENGN_DIM; ++e) {
        if (a.en_type[e] >= EN_TYPE_RECIP_CARB && a.en_type[e] <= EN_TYPE_TURBINE)
            a.SFC[e] *= con.lbstokgs * con.watttohp;
        else
            a.SFC[e] /= con.g;
        a.SFC[e] /= 3600.0f;
    }
}

// Step B: defaults, and every position taken relative to the centre of
// gravity.
void ip_defaults(int p)
{
    acft_struct& a = pln[p];

    // 1. an unset centre-of-gravity range: 15 % of the first wing's root chord each way
    if (!acf_cg_limits_given(a)) {
        a.cgZ_fwd = a.cgZ - 0.15f * a.Croot[8];
        a.cgZ_aft = a.cgZ + 0.15f * a.Croot[8];
    }

    // 2, 3. the centre of gravity becomes the origin
    a.m_displaced_y = -a.cgY;
    const float cy = a.cgY, cz = a.cgZ;
    for (int en = 0; en < ACF_PART_DIM; ++en) {
        a.Yarm[en] -= cy;
        a.Zarm[en] -= cz;
    }
    for (int d = 0; d < ACF_DOOR_DIM; ++d) {
        a.gear_door_loc[d][1] -= cy;
        a.gear_door_loc[d][2] -= cz;
    }
    for (int h = 0; h < ACF_HARDPOINT_DIM; ++h) {
        a.Ywpn_att[h] -= cy;
        a.Zwpn_att[h] -= cz;
    }
    a.peY -= cy;
    a.peZ -= cz;
    a.lanlite1Y -= cy;
    a.lanlite1Z -= cz;
    a.lanlite2Y -= cy;
    a.lanlite2Z -= cz;
    a.lanlite3Y -= cy;
    a.lanlite3Z -= cz;
    a.fuserb1Y -= cy;
    a.fuserb1Z -= cz;
    a.fuserb2Y -= cy;
    a.fuserb2Z -= cz;
    a.tailliteY -= cy;
    a.tailliteZ -= cz;
    a.refuel_Y -= cy;
    a.refuel_Z -= cz;
    a.jato_Y -= cy;
    a.jato_Z -= cz;
    a.brake_Y -= cy;
    a.brake_Z -= cz;
    a.chute_Y -= cy;
    a.chute_Z -= cz;
    a.tow_hook_Y -= cy;
    a.tow_hook_Z -= cz;
    a.win_hook_Y -= cy;
    a.win_hook_Z -= cz;
    for (int t = 0; t < 2; ++t) {
        a.tank_xyz12[t][1] -= cy;
        a.tank_xyz12[t][2] -= cz;
    }
    a.tank_xyz3[1] -= cy;
    a.tank_xyz3[2] -= cz;
    a.jett_xyz[1] -= cy;
    a.jett_xyz[2] -= cz;
    a.cgZ_fwd -= cz;
    a.cgZ_aft -= cz;
    a.cgY = 0.0f;
    a.cgZ = 0.0f;
    // the design speed of the blades, converted here once
    ip_scale(a.des_rpm_prp, con.rpmtorsc);

    // 4. tanks: none gives one at the centre of gravity; shares that do not
    // add up to 1 are spread evenly
    if (a.num_tanks <= 0) {
        a.num_tanks = 1;
        a.tank_xyz12[0][0] = a.tank_xyz12[0][1] = a.tank_xyz12[0][2] = 0.0f;
        a.tank_rat[0] = 1.0f;
    } else {
        const int n = intmin2(a.num_tanks, ACF_TANK_DIM);
        float sum = 0.0f;
        for (int t = 0; t < n; ++t) sum += a.tank_rat[t];
        if (!fltrange(sum, 0.995f, 1.005f))
            for (int t = 0; t < n; ++t) a.tank_rat[t] = 1.0f / float(n);
    }

    // 5. element lengths
    set_element_lengths(p);

    // 6. the user's aircraft sets the scene's force-vector scale; without a
    // maximum mass to divide by the scale stays as it was
    if (p == 0) {
        const float weight = con.g * a.m_max;
        if (weight > 0.0f) scn.vis_scale = 2.0f * pythag(a.size_x, a.size_z) / weight;
    }

    // 7. the head-up display's centre follows the design space's top margin
    a.HUD_cntry += 0.5f * mnw.yoff;

    // 8, 9.
    a.spooltime_prop = fltlim(a.spooltime_prop, 0.001f, 100.0f);
    if (fastfabs(a.feathered_pitch) < 0.01f) a.feathered_pitch = 80.0f;

    // 10, 11. landing gear: extended, steering wheels, hybrid gear
    bool skid = false, wheel = false;
    for (int en = ACF_GEAR_FIRST; en < ACF_GEAR_FIRST + ACF_GEAR_DIM; ++en) {
        if (!have_this_part(p, en, 4)) continue;
        a.gear_latN[en] = a.gear_latE[en];
        a.gear_lonN[en] = a.gear_lonE[en];
        a.gear_axiN[en] = a.gear_axiE[en];
        const float z = ret_gear_znodef(p, en);
        const bool steers = !ip_skid(a, en) && (a.is_taildragger ? z > 0.0f : z < 0.0f);
        a.gear_steers[en] = steers ? 1 : 0;
        if (ip_skid(a, en))
            skid = true;
        else
            wheel = true;
    }
    a.hybrid_gear = (skid && wheel) ? 1 : 0;
}

}  // namespace

void set_plane_SI_units(int p)
{
    if (!ip_aircraft(p)) return;
    ip_convert(p);
    ip_defaults(p);
}

void set_plane_est_Vs(int p)
{
    if (!ip_aircraft(p)) return;
    acft_struct& a = pln[p];
    if (a.ac_type != 0) {
        a.est_Vs = 50.0f * con.ktstomsc;
        return;
    }
    float S = 0.0f;
    for (int en = 8; en <= 16; en += 2)
        if (have_this_part(p, en, 4)) S += (a.Croot[en] + a.Ctip[en]) * a.semilen_SEG[en];
    // no area (or a negative one from a broken design) flies as no wing at
    // all; no mass as no weight
    const float area = fltmax2(S, 0.0f) + 0.01f;
    const float weight = fltmax2(a.m_max, 0.0f) * con.g;
    a.est_Vs = std::sqrt(2.0f * weight / (area * con.rhoSL));
    a.est_Vs = fltmin2(a.est_Vs, 250.0f * con.ktstomsc);
    if (a.m_displaced > 0.5f * a.m_max) a.est_Vs = 40.0f * con.ktstomsc;
}
