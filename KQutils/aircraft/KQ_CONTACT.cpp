// Ground contact: the spring, damper and tyre friction of each point of an
// aircraft that can touch the ground.
#include "KQ_CONTACT.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iomanip>

#include "KQ_HOOKS.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PARTS.h"
#include "KQ_PUFFS.h"
#include "KQ_TERRAIN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"

float terr_normal[3] = {0.0f, 1.0f, 0.0f};

namespace {

// Kept for the whole run, per part (only the user's aircraft comes here).
float cp_wheel_ang[ACF_GEAR_DIM];  // rotation of each gear wheel, 0..360 degrees
float cp_fric_gain[ACF_PART_DIM];  // slip-adaptive friction gain
float cp_side_rat[ACF_PART_DIM];   // side-friction ratio of the previous call

// The point's block of the one-cycle report.
void cp_report(int en, const acft_struct& a, float y_surf, float y_point, float fx, float fy, float fz)
{
    rep_bullets(3);
    cyc << "GROUND-CONTACT ON ";
    cyc.write(partname[en], (std::streamsize)strnlen(partname[en], ACF_NAME_LEN));
    cyc << ':';
    rep_bullets(67);
    cyc << '\n';
    cyc << std::setprecision(2);
    cyc << "   elev of terrain under this part of aircraft=" << std::setw(7) << y_surf << " m.\n";
    cyc << "   vertical location of  this part of aircraft=" << std::setw(7) << y_point << " m.\n";
    cyc << "   deflection                                 =" << std::setw(7) << a.gear_def[en] << " m.\n";
    cyc << "   axilforce=" << std::setw(10) << fz << " N pos aft.\n";
    cyc << "   sideforce=" << std::setw(10) << fx << " N pos right.\n";
    cyc << "   nrmlforce=" << std::setw(10) << fy << " N pos up.\n\n";
    gearforcerep();
}

}  // namespace

void contact_reset_for_tests()
{
    std::memset(cp_wheel_ang, 0, sizeof cp_wheel_ang);
    std::memset(cp_fric_gain, 0, sizeof cp_fric_gain);
    std::memset(cp_side_rat, 0, sizeof cp_side_rat);
}

int handle_contact_point(int w, int en, int c, float x_glo_ctr, float vx_glo_ctr, float x_veh, float vx_veh,
                         float y_glo_ctr, float vy_glo_ctr, float y_veh, float vy_veh, float* def_y_veh,
                         float z_glo_ctr, float vz_glo_ctr, float z_veh, float vz_veh, float spr_con,
                         float spr_dmp, float fco_lat, float fco_lon, float* tire_steering, float tire_blown_fac,
                         float tire_rad, float* tire_speed_rotation)
{
    (void)c;
    if (!pq_aircraft(w) || !pq_part(en)) return 0;
    flit_struct& f = flt[w];
    const acft_struct& a = pln[w];
    const bool gear = en >= ACF_GEAR_FIRST;

    // 1. a blown tyre: the rim rides lower and bumps and drags as it turns
    if (tire_blown_fac > 0.0f && gear) {
        float& ang = cp_wheel_ang[en - ACF_GEAR_FIRST];
        if (tire_rad > 0.0f) {
            const float turned = ang + *tire_speed_rotation / tire_rad * float(kq_radtodeg) * mnw.prd;
            if (std::isfinite(turned)) {
                ang = std::fmod(turned, 360.0f);
                if (ang < 0.0f) ang += 360.0f;
            }
        }
        const double r = ang * kq_degtorad;
        const float q = 0.45f + 0.2f * float(std::cos(r) + std::sin(r) + std::sin(2.0 * r) + std::cos(2.0 * r));
        fco_lon += q * tire_blown_fac;
        y_veh += (0.8f - 0.4f * q) * tire_rad * tire_blown_fac;
    }

    // 2. the point's velocity from the body rates
    vx_veh += y_veh * f.Prad - z_veh * f.Rrad;
    vy_veh += -x_veh * f.Prad - z_veh * f.Qrad;
    vz_veh += y_veh * f.Qrad + x_veh * f.Rrad;

    // 3. into the world
    float xw, yw, zw, vxw, vyw, vzw;
    lcl_to_wrl(x_veh, y_veh, z_veh, &xw, &yw, &zw, w);
    lcl_to_wrl(vx_veh, vy_veh, vz_veh, &vxw, &vyw, &vzw, w);
    xw += x_glo_ctr;
    yw += y_glo_ctr;
    zw += z_glo_ctr;
    vxw += vx_glo_ctr;
    vyw += vy_glo_ctr;
    vzw += vz_glo_ctr;

    // 4. the surface under it, and the point's velocity relative to it
    float svx, svy, svz;
    const float y_surf = find_local_y(xw, zw, &svx, &svy, &svz, &f.i, &f.j, 1, "handle_contact_point");
    vxw -= svx;
    vyw -= svy;
    vzw -= svz;

    // 5. penetration and compression speed
    const float d = y_surf - yw;
    const float vs = -(vxw * terr_normal[0] + vyw * terr_normal[1] + vzw * terr_normal[2]);

    // 6. spring and damper along the normal, and the compression in body axes
    const float F_max = fltmax2(10.0f * con.g * a.m_max, 0.0f);
    const float F = fltlim(spr_con * d + spr_dmp * vs, 0.0f, F_max);
    const float dd = fltmin2(fltmax2(d, 0.0f), 999.9f);
    float dx_b, dy_b, dz_b;
    wrl_to_lcl(dd * terr_normal[0], dd * terr_normal[1], dd * terr_normal[2], &dx_b, &dy_b, &dz_b, w);
    *def_y_veh = dy_b;

    // 7, 8. in contact, or held by an armed catapult
    const bool catapult = (set.cat_ready || set.cat_launch) && gear && z_veh < 0.0f;
    if (!catapult && !(d >= 0.0f)) return 0;

    // 9, 10. slip direction, castering
    const bool caster = *tire_steering > 90.0f;
    if (caster) *tire_steering = 0.0f;
    float vx, vy, vz;
    wrl_to_lcl(vxw, vyw, vzw, &vx, &vy, &vz, w);
    *tire_speed_rotation = -vz;
    // (0 - v rather than -v: a point at rest has no slip direction, not one
    // of 180 degrees from the signs of zero)
    float b = float(std::atan2(0.0f - vx, 0.0f - vz) * kq_radtodeg);
    const float v_horz = pythag(vxw, vzw);
    if (caster) {
        *tire_steering = -b * fltmin2(fltmax2(v_horz, 0.0f), 1.0f);
        b = 0.0f;
    } else {
        b += *tire_steering;
    }

    // 11. friction ratios with the part's slip-adaptive gain
    const float v = pythag(vx, vy, vz);
    const float g = fltlim(cp_fric_gain[en], 1.0f, 50.0f);
    const double br = b * kq_degtorad;
    const float rs = fltlim(float(std::sin(br)) * v * g, -1.0f, 1.0f);
    const float ra = fltlim(float(std::cos(br)) * v * g, -1.0f, 1.0f);
    cp_fric_gain[en] = (sign(rs) == sign(cp_side_rat[en])) ? g * 1.5f : g * 0.5f;
    cp_side_rat[en] = rs;

    // 12. less grip under heavy load and at low step rates
    const float gl = interp(0.0f, 1.0f, F_max, 0.1f, F, 0);
    const float fr = mnw.prd > 0.0f ? interp(20.0f, 1.0f, 10.0f, 0.5f, 1.0f / mnw.prd, 0) : 1.0f;

    // 13. friction in body axes
    float fs = F * fco_lat;
    if (fastfabs(*tire_steering) > 0.01f && a.nosewheel_k > 0.01f) {
        const float lim = fastfabs(b) * a.nosewheel_k;
        fs = fltlim(fs, -lim, lim);
    }
    fs = rs * gl * fr * fs;
    const float fa = F * fco_lon * ra;

    // 14. the total in the world, back into body axes, at the raised point
    float fxw, fyw, fzw;
    lcl_to_wrl(fs, 0.0f, fa, &fxw, &fyw, &fzw, w);
    fxw += F * terr_normal[0];
    fyw += F * terr_normal[1];
    fzw += F * terr_normal[2];
    float fx, fy, fz;
    wrl_to_lcl(fxw, fyw, fzw, &fx, &fy, &fz, w);
    addFsgear(w, fx, y_veh + d, z_veh);
    addFngear(w, fy, x_veh, z_veh);
    addFagear(w, fz, x_veh, y_veh + d);

    // 15. dust from scraping wings, stabilisers and bodies
    if (mnw.puff20 && ((en >= 8 && en <= 19) || (en >= 36 && en <= 46))) {
        const float s = interp(0.0f, 0.0f, 50.0f, 0.1f * a.size_z, v_horz, 0);
        spawn_puff(xw, yw + 0.5f * s, zw, 0.0f, 0.0f, 0.0f, yw - 0.5f * s, s, 1.0f, 3.0f, 0, 1.0f, 0);
    }

    if (set.dump_cycle) cp_report(en, a, y_surf, yw, fx, fy, fz);

    // 16.
    f.nrml_force[en] = F;
    return 1;
}
