// Weapons of the simulator's aircraft: weapon files, their mass and report, and weapons in flight.
#include "WPN.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "GENWRLD.h"
#include "KQ_DRPLANE.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_sim.h"

#include "FLTUTIL.h"
#include "INITPLN.h"
#include "KQ_FILE_acf.h"
#include "KQ_GEO.h"
#include "KQ_PUFFS.h"
#include "KQ_STR_FUN.h"
#include "KQ_TERRAIN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"

namespace {

// Feet to metres and every position relative to the weapon's own centre of
// gravity.
void wp_convert(int p, int slot)
{
    wepn_struct& w = wpn[p][slot];
    acft_struct& a = pln[p];
    const int part = ACF_WPN_BODY_PART + slot;
    const float ft = con.fttomtrs;

    w.cgY *= ft;
    w.cgZ *= ft;
    w.Xwpn_att *= ft;
    w.Ywpn_att = w.Ywpn_att * ft - w.cgY;
    w.Zwpn_att = w.Zwpn_att * ft - w.cgZ;
    w.las_range *= ft;
    w.conv_range *= ft;
    w.bul_muzzle_speed *= con.fpmtomsc * 60.0f;
    w.bul_area *= con.sftosmtr / 144.0f;
    w.added_mass *= con.lbstokgs;
    w.weapon_mass *= con.lbstokgs;
    w.warhead_mass *= con.lbstokgs;
    w.mis_drag_chute_S *= con.sftosmtr;
    for (float& t : w.mis_thrust) t *= con.lbstontn;
    for (int f = 0; f < 4; ++f) {
        w.mis_fin_z[f] = w.mis_fin_z[f] * ft - w.cgZ;
        w.mis_fin_cr[f] *= ft;
        w.mis_fin_ct[f] *= ft;
        w.mis_fin_semilen[f] *= ft;
    }
    for (int s = 0; s < ACF_STATION_DIM; ++s) {
        for (int r = 0; r < ACF_POINT_DIM; ++r) {
            a.body_X[part][s][r] *= ft;
            a.body_Y[part][s][r] = a.body_Y[part][s][r] * ft - w.cgY;
            a.body_Z[part][s][r] = a.body_Z[part][s][r] * ft - w.cgZ;
        }
    }
}

// Areas, area centroid and radii of gyration per unit mass of the weapon's
// shape. A weapon of type 3 keeps the areas of its file and has no radii.
// 1 when they were computed.
int wp_mass_properties(int p, int slot)
{
    wepn_struct& w = wpn[p][slot];
    w.Jxx_unitmass = w.Jyy_unitmass = w.Jzz_unitmass = 0.0f;
    float total = 0.0f;
    if (w.type == 3) return 0;
    w.s_frn = w.s_sid = w.s_top = 0.0f;
    get_MI_S_body(p, ACF_WPN_BODY_PART + slot, 1, 0.0f, 0.0f, 0.0f, &w.s_frn, &w.s_sid, &w.s_top, &w.X_body_aero,
                  &w.Y_body_aero, &w.Z_body_aero, &w.Jxx_unitmass, &w.Jyy_unitmass, &w.Jzz_unitmass, &total);
    // a shape without any area has no radii of gyration to spread over it
    if (total > 0.0f) {
        w.Jxx_unitmass /= total;
        w.Jyy_unitmass /= total;
        w.Jzz_unitmass /= total;
    } else {
        w.Jxx_unitmass = w.Jyy_unitmass = w.Jzz_unitmass = 0.0f;
    }
    return 1;
}

void wp_report(int p, int slot, const char* name)
{
    const wepn_struct& w = wpn[p][slot];
    char path[str_dim];
    if (!wpn_file_path(name, path, sizeof path)) return;
    auto num = [](float v) {
        static char s[64];
        std::snprintf(s, sizeof s, "%7.2f", double(v));
        return s;
    };
    cyc << "\n";
    rep_rule();
    cyc << "Weaapon " << path << ":\n";
    rep_rule();
    cyc << "The frontal area                is " << num(w.s_frn) << " square meters.\n";
    cyc << "The side area                   is " << num(w.s_sid) << " square meters.\n";
    cyc << "The top area                    is " << num(w.s_top) << " square meters.\n";
    cyc << "The longitudinal centroid       is " << num(w.Z_body_aero) << " meters from the CG.\n";
    cyc << "The lateral      centroid       is " << num(w.X_body_aero) << " meters from the CG.\n";
    cyc << "The vertical     centroid       is " << num(w.Y_body_aero) << " meters from the CG.\n";
    cyc << "The radius of gyration in roll  is " << num(std::sqrt(std::fmax(w.Jzz_unitmass, 0.0f)))
        << " meters.\n";
    cyc << "The radius of gyration in pitch is " << num(std::sqrt(std::fmax(w.Jxx_unitmass, 0.0f)))
        << " meters.\n";
    cyc << "The radius of gyration in yaw   is " << num(std::sqrt(std::fmax(w.Jyy_unitmass, 0.0f)))
        << " meters.\n\n";
}

}  // namespace

int read_write_wpn(int p, int slot, const char* name, int mode)
{
    // the hard points only: slot 24 is the aircraft editor's weapon under edit
    if (p < 0 || p >= ACF_PLN_DIM || slot < 0 || slot >= ACF_HARDPOINT_DIM) return 0;
    int opened = 0;
    if (mode == WPN_MODE_READ) opened = wpn_read_raw(p, slot, name);
    if (opened) {
        wepn_struct& w = wpn[p][slot];
        // a fixed weapon has its centre of gravity at its attachment point
        if (w.type == 3) {
            w.cgY = w.Ywpn_att;
            w.cgZ = w.Zwpn_att;
        }
        wp_convert(p, slot);
        if (wp_mass_properties(p, slot) && p == 0) wp_report(p, slot, name);
    }
    wpn_set_locked(p, slot);
    return opened;
}

// ---------------------------------------------------------------- weapons in flight

int32_t next_br = 0;
wpn_pass_struct wpn_pass;

float ripple_delay()
{
    switch (set.firing_rate) {
    case 0: return 1.0f;
    case 1: return 0.5f;
    case 2: return 0.2f;
    case 3: return 0.1f;
    default: return 0.0f;
    }
}

namespace {

constexpr float wf_d2r = float(kq_degtorad);
constexpr float wf_r2d = float(kq_radtodeg);

bool wf_guided_bomb(int type) { return type == 15 || type == 19 || type == 20 || type == 22; }
bool wf_released(const wepn_struct& w) { return w.is_firing && !w.is_locked; }

// The nose direction of aircraft p (x east, y up, z south).
void wf_nose(int p, float* dx, float* dy, float* dz)
{
    const flit_struct& f = flt[p];
    const float st = std::sin(f.the * wf_d2r), ct = std::cos(f.the * wf_d2r);
    const float sp = std::sin(f.psi * wf_d2r), cp = std::cos(f.psi * wf_d2r);
    *dx = sp * ct;
    *dy = st;
    *dz = -cp * ct;
}

// Body axes (x right, y up, z aft) to local axes by heading, pitch and roll
// in degrees, the way the aircraft turn theirs; and back.
struct wf_attitude {
    float sthe, cthe, spsi, cpsi, sphi, cphi;
    wf_attitude(float the, float psi, float phi)
        : sthe(std::sin(the * wf_d2r)), cthe(std::cos(the * wf_d2r)), spsi(std::sin(psi * wf_d2r)),
          cpsi(std::cos(psi * wf_d2r)), sphi(std::sin(phi * wf_d2r)), cphi(std::cos(phi * wf_d2r))
    {
    }
    void to_local(float x, float y, float z, float* X, float* Y, float* Z) const
    {
        const float x1 = x * cphi + y * sphi, y1 = y * cphi - x * sphi;
        const float y2 = y1 * cthe - z * sthe, z2 = y1 * sthe + z * cthe;
        *X = x1 * cpsi - z2 * spsi;
        *Z = x1 * spsi + z2 * cpsi;
        *Y = y2;
    }
    void to_body(float X, float Y, float Z, float* x, float* y, float* z) const
    {
        const float x2 = X * cpsi + Z * spsi, z2 = Z * cpsi - X * spsi;
        const float y1 = Y * cthe + z2 * sthe, z1 = z2 * cthe - Y * sthe;
        *x = x2 * cphi - y1 * sphi;
        *y = y1 * cphi + x2 * sphi;
        *z = z1;
    }
};

// 1 and 2: the fire key and the armament switches of the user's aircraft.
void wf_fire()
{
    const int down = mnw.fire_key_is_down != 0;
    const bool pressed = down && !wpn_pass.fire_was_down;
    const bool held = down;
    wpn_pass.fire_was_down = down;
    for (int w = 0; w < WPN_SLOTS; ++w)
        if (wpn[0][w].type >= 1 && wpn[0][w].type <= 3) wpn[0][w].is_firing = 0;
    if (!pressed && !held) return;

    bool missile_done = false, b14_done = false, b21_done = false, first_done = false, ripple_done = false;
    const float now = mnw.elapsed_time;
    for (int w = 0; w < WPN_SLOTS; ++w) {
        wepn_struct& wp = wpn[0][w];
        const int t = wp.type;
        if (t == 0 || wf_released(wp)) continue;
        if (t >= 1 && t <= 3) {
            if (set.guns_armed && held) wp.is_firing = 1;
        } else if (t == 4) {
            if (set.rockets_armed && pressed) wp.is_firing = 1;
        } else if (t == 8 || t == 9 || t == 10) {
            if (set.missiles_armed && pressed && !missile_done) wp.is_firing = missile_done = true;
        } else if (t == 14 || t == 21) {
            bool& done = t == 14 ? b14_done : b21_done;
            if (set.bombs_armed && pressed && !done) wp.is_firing = done = true;
        } else if (wf_guided_bomb(t) && set.bombs_armed && held) {
            switch (set.firing_mode) {
            case 3:
                if (pressed) wp.is_firing = 1;
                break;
            case 0:
                if (pressed && !first_done) wp.is_firing = first_done = true;
                break;
            case 1:
                if (pressed && !first_done) {
                    wp.is_firing = first_done = true;
                    // its mirror images on the other side
                    const acft_struct& a = pln[0];
                    for (int m = 0; m < WPN_SLOTS; ++m) {
                        wepn_struct& mw = wpn[0][m];
                        if (m == w || mw.type != t || wf_released(mw)) continue;
                        if (std::fabs(a.Xwpn_att[m] + a.Xwpn_att[w]) < 0.001f &&
                            std::fabs(a.Ywpn_att[m] - a.Ywpn_att[w]) < 0.001f &&
                            std::fabs(a.Zwpn_att[m] - a.Zwpn_att[w]) < 0.001f)
                            mw.is_firing = 1;
                    }
                }
                break;
            case 2:
                if (pressed && !first_done) {
                    wp.is_firing = first_done = ripple_done = true;
                    wpn_pass.next_ripple = now + ripple_delay();
                } else if (!pressed && !ripple_done && now >= wpn_pass.next_ripple) {
                    wp.is_firing = ripple_done = true;
                    wpn_pass.next_ripple = now + ripple_delay();
                }
                // the next of the ripple goes by the clock, also while paused
                MACIBM_picture_changes_at(wpn_pass.next_ripple);
                break;
            default: break;
            }
        }
    }
}

// 3: a firing beam weapon's line along its aircraft's nose.
void wf_beam(int p, const wepn_struct& wp)
{
    float dx, dy, dz;
    wf_nose(p, &dx, &dy, &dz);
    OGL_setstate(0, 0, 0, 0, 0, 10, 0);
    OGL_setcolorINDEX(61, 1.0f);
    glBegin(GL_LINES);
    glVertex3f(wp.x, wp.y, wp.z);
    glVertex3f(wp.x + dx * wp.las_range, wp.y + dy * wp.las_range, wp.z + dz * wp.las_range);
    glEnd();
}

// 4: one bullet or rocket into the ring. A full ring takes the entry its
// index reaches anyway: that entry's shot ends.
void wf_launch(int p, const wepn_struct& wp)
{
    if (next_br < 0 || next_br >= BRO_DIM) next_br = 0;
    buro_struct& b = bro[next_br];
    float dx, dy, dz;
    wf_nose(p, &dx, &dy, &dz);
    b.type = wp.type;
    b.i = flt[p].i;
    b.j = flt[p].j;
    b.S = wp.bul_area;
    b.mass = wp.weapon_mass;
    for (int s = 0; s < 3; ++s) {
        b.burn_duration[s] = wp.mis_duration[s];
        b.burn_thrust[s] = wp.mis_thrust[s];
    }
    b.ratx = dx;
    b.raty = dy;
    b.ratz = dz;
    b.vx = dx * wp.bul_muzzle_speed + wp.vx;
    b.vy = dy * wp.bul_muzzle_speed + wp.vy;
    b.vz = dz * wp.bul_muzzle_speed + wp.vz;
    b.x = wp.x;
    b.y = wp.y;
    b.z = wp.z;
    if (b.type == 3)
        spawn_puff(b.x, b.y, b.z, b.vx * 0.25f, b.vy * 0.25f, b.vz * 0.25f, -9999.9f,
                   2.0f * std::sqrt(fltmax2(b.mass, 0.0f)), 1.0f, 3.0f, 0, 1.0f, 0);
    next_br = (next_br + 1) % BRO_DIM;
    if (bro[next_br].type != 0 && !wpn_pass.overflow_logged) {
        wpn_pass.overflow_logged = 1;
        xer << "manage_weapons: the ring of shots in flight is full; the oldest shots end early\n";
    }
}

// 5: one shot moved, ended or drawn.
void wf_shot(buro_struct& b)
{
    const float dt = mnw.prd;
    const float V = fltmax2(pythag(b.vx, b.vy, b.vz), 1.0f);
    const float D = 0.5f * atm.sigma * V * V * 0.1f * b.S;
    float T = 0.0f;
    for (int s = 0; s < 3; ++s)
        if (b.burn_duration[s] > 0.0f) {
            b.burn_duration[s] -= dt;
            T = b.burn_thrust[s];
            break;
        }
    const float m = b.mass > 0.0f ? b.mass : 1.0f;
    b.vx += (T * b.ratx - D * b.vx / V) / m * dt;
    b.vy += ((T * b.raty - D * b.vy / V) / m - con.g) * dt;
    b.vz += (T * b.ratz - D * b.vz / V) / m * dt;
    b.x += b.vx * dt;
    b.y += b.vy * dt;
    b.z += b.vz * dt;
    float gvx, gvy, gvz;
    if (find_local_y(b.x, b.z, &gvx, &gvy, &gvz, &b.i, &b.j, 0, "shots") > b.y ||
        (b.type == 3 && pythag(b.vx, b.vy, b.vz) < 400.0f)) {
        b.type = 0;
        return;
    }
    glPushMatrix();
    glTranslatef(b.x, b.y, b.z);
    glRotatef(-con.view_psi, 0.0f, 1.0f, 0.0f);
    glRotatef(-con.view_the, -1.0f, 0.0f, 0.0f);
    glRotatef(-con.view_phi, 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-1.5f, -1.5f, 0.0f);
    glTexCoord2f(0.5f, 0.0f);
    glVertex3f(1.5f, -1.5f, 0.0f);
    glTexCoord2f(0.5f, 0.5f);
    glVertex3f(1.5f, 1.5f, 0.0f);
    glTexCoord2f(0.0f, 0.5f);
    glVertex3f(-1.5f, 1.5f, 0.0f);
    glEnd();
    glPopMatrix();
    if (T != 0.0f)
        spawn_puff(b.x, b.y, b.z, b.vx, b.vy, b.vz, -9999.9f, 0.25f * std::sqrt(fltmax2(b.mass, 0.0f)), 1.0f, 3.0f, 15,
                   1.0f, 0);
}

// 6.4: steering toward the target aircraft's aim point.
void wf_guide(wepn_struct& w)
{
    const int t = set.plane_target_index;
    if (t < 0 || t >= FLT_PLN_DIM) return;
    const flit_struct& tg = flt[t];
    const float ax = tg.x + tg.vx * w.time_point, ay = tg.y + tg.vy * w.time_point, az = tg.z + tg.vz * w.time_point;
    const float dx = ax - w.x, dy = ay - w.y, dz = az - w.z;
    w.dist_point = pythag(dx, dy, dz);
    w.time_point = fltlim(w.dist_point / fltmax2(w.v, 1.0f), 0.0f, 10.0f);
    const float bearing = std::atan2(dx, -dz) * wf_r2d;
    const float elevation = std::atan(dy / fltmax2(std::sqrt(dx * dx + dz * dz), 0.001f)) * wf_r2d;
    w.del_psi = fltwrap(bearing - w.psi, -180.0f, 180.0f);
    w.del_the = fltwrap(elevation - w.the, -180.0f, 180.0f);
    w.elev_rat = fltlim(w.del_the * w.mis_crat_per_deg_bore - w.Qrad * wf_r2d * w.mis_crat_per_degpersec, -1.0f, 1.0f);
    w.rudd_rat = fltlim(w.del_psi * w.mis_crat_per_deg_bore - w.Rrad * wf_r2d * w.mis_crat_per_degpersec, -1.0f, 1.0f);
    w.dist_targ = pythag(tg.x - w.x, tg.y - w.y, tg.z - w.z);
}

// 6: a released store flown for one frame; false when it met the ground.
bool wf_store(wepn_struct& w)
{
    const float dt = mnw.prd;
    float lat, lon, ele;
    latlonel_with_xyz(&lat, &lon, &ele, double(w.x), double(w.y), double(w.z));
    float gvx, gvy, gvz;
    if (w.y < find_local_y(w.x, w.z, &gvx, &gvy, &gvz, &w.i, &w.j, 0, "stores")) {
        w.type = 0;
        return false;
    }

    // 2: the flow on the store in body axes
    const wf_attitude att(w.the, w.psi, w.phi);
    const float airx = w.vx - atm.wind_vx, airy = w.vy - atm.wind_vy, airz = w.vz - atm.wind_vz;
    float bx, by, bz;
    att.to_body(-airx, -airy, -airz, &bx, &by, &bz);  // the air flowing onto the store, nose to tail
    const float u = bz;
    const float alpha = std::atan2(by, u), beta = std::atan2(bx, u);
    const float sa = std::sin(alpha), ca = std::cos(alpha), sb = std::sin(beta), cb = std::cos(beta);
    w.v = pythag(w.vx, w.vy, w.vz);
    w.av = pythag(airx, airy, airz);
    const float rho = find_current_rho_rat() * find_standard_rho(ele);
    const float q = 0.5f * rho * w.av * w.av;

    // 3: the body
    float fa = 0.0f, fs = 0.0f, fn = 0.0f, L = 0.0f, M = 0.0f, N = 0.0f;
    BOMB_addFaero(sa, ca, sb, cb, w.mis_drag_co * w.s_frn * q, 0.5f * w.s_sid * q * sb, 0.5f * w.s_top * q * sa,
                  w.X_body_aero, w.Y_body_aero, w.Z_body_aero, &fa, &fs, &fn, &L, &M, &N);

    // 4
    if (w.type == 8 || w.type == 9 || w.type == 10 || w.type == 15 || w.type == 19 || w.type == 20) wf_guide(w);

    // 5: the fins; the left half (0) and the right half (1) see the
    // sideways flow and give their side force with opposite signs, so that
    // a V or X of fins lifts together and steers sideways together, and the
    // side force of every half pushes against the sideslip. Below 0.1 m/s
    // of forward air speed the fins give nothing.
    if (u >= 0.1f) {
        const float qf = 0.5f * rho * u * u;
        for (int k = 0; k < 4; ++k) {
            const float semi = w.mis_fin_semilen[k], cr = w.mis_fin_cr[k], ct = w.mis_fin_ct[k];
            if (!(semi > 0.01f && (cr > 0.01f || ct > 0.01f))) continue;
            const float A = 0.5f * (cr + ct) * semi * std::cos(w.mis_fin_sweep[k] * wf_d2r);
            const float aq = std::atan(w.Qrad * w.mis_fin_z[k] / u), ar = std::atan(w.Rrad * w.mis_fin_z[k] / u);
            const float zs = w.mis_fin_z[k] > 0.0f ? 1.0f : w.mis_fin_z[k] < 0.0f ? -1.0f : 0.0f;
            for (int h = 0; h < 2; ++h) {
                const float s = h == 0 ? -1.0f : 1.0f;
                const float sd = std::sin(w.mis_fin_dihed[k][h] * wf_d2r), cd = std::cos(w.mis_fin_dihed[k][h] * wf_d2r);
                const float ang = ((beta + ar) * sd * s + (alpha + aq) * cd) * wf_r2d;
                const float def = w.mis_fin_steer[k] * zs * (-w.rudd_rat * sd * s - w.elev_rat * cd);
                const float lift = (0.05f * ang + 0.025f * def) * A * qf;
                const float drag = 0.001f * ang * ang * A * qf;
                BOMB_addFaero(sa, ca, sb, cb, drag, lift * sd * s, lift * cd, 0.0f, 0.0f, w.mis_fin_z[k], &fa, &fs, &fn,
                              &L, &M, &N);
            }
        }
    }

    // 6: thrust, the totals into local axes, accelerations
    float thrust = 0.0f;
    for (int s = 0; s < 3; ++s)
        if (w.mis_duration[s] > 0.0f) {
            w.mis_duration[s] -= dt;
            thrust = w.mis_thrust[s];
            break;
        }
    const float fy_a = fa * sa + fn * ca, fz_a = fa * ca - fn * sa;
    const float fx_b = fz_a * sb + fs * cb, fy_b = fy_a, fz_b = fz_a * cb - fs * sb - thrust;
    float FX, FY, FZ;
    att.to_local(fx_b, fy_b, fz_b, &FX, &FY, &FZ);
    const float m = w.weapon_mass > 0.0f ? w.weapon_mass : 1.0f;
    auto per = [m](float moment, float j) { return j * m > 0.0f ? moment / (j * m) : 0.0f; };

    // 7
    w.vx += FX / m * dt;
    w.vy += (FY / m - con.g) * dt;
    w.vz += FZ / m * dt;
    w.x += w.vx * dt;
    w.y += w.vy * dt;
    w.z += w.vz * dt;
    w.Prad += per(L, w.Jzz_unitmass) * dt;
    w.Qrad += per(M, w.Jxx_unitmass) * dt;
    w.Rrad += per(N, w.Jyy_unitmass) * dt;
    w.Prad = fltlim(-0.01f * w.phi, -30.0f, 30.0f);
    if (thrust != 0.0f)
        spawn_puff(w.x, w.y, w.z, w.vx, w.vy, w.vz, -9999.9f, 0.25f * std::sqrt(m), 1.0f, 3.0f, 0, 1.0f, 0);
    return true;
}

// 7: a carried weapon fixed to its aircraft.
void wf_carried(int p, int slot)
{
    wepn_struct& w = wpn[p][slot];
    const flit_struct& f = flt[p];
    const acft_struct& a = pln[p];
    float ox, oy, oz;
    lcl_to_wrl(a.Xwpn_att[slot] - w.Xwpn_att, a.Ywpn_att[slot] - w.Ywpn_att, a.Zwpn_att[slot] - w.Zwpn_att, &ox, &oy,
               &oz, p);
    w.x = f.x + ox;
    w.y = f.y + oy;
    w.z = f.z + oz;
    w.vx = f.vx;
    w.vy = f.vy;
    w.vz = f.vz;
    w.Prad = f.Prad;
    w.Qrad = f.Qrad;
    w.Rrad = f.Rrad;
    w.i = f.i;
    w.j = f.j;
    w.the = f.the;
    w.psi = f.psi;
    w.phi = f.phi;
    if (p == 0 && w.type == 3 && set.guns_armed) {
        // the yoke aims the gun
        w.the += mnw.YK_ptch * w.gun_del_the;
        w.psi += mnw.YK_roll * w.gun_del_psi;
    }
    init_quaternion(w.the, w.psi, w.phi, w.q);
}

}  // namespace

// Shots, launchers and stores move on by a step in every frame drawn (also
// while paused) and not at all in a frame that keeps its picture: they keep
// no picture awake by themselves. What goes by the clock does: a gun's next
// round and a ripple's next bomb.
void manage_weapons()
{
    wf_fire();

    const int old_texes = num_texes;
    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT | GL_LINE_BIT);

    // 3, 4
    for (int p = 0; p < ACF_PLN_DIM; ++p)
        for (int w = 0; w < WPN_SLOTS; ++w) {
            const wepn_struct& wp = wpn[p][w];
            if (!wp.is_firing) continue;
            if (wp.type == 1 || wp.type == 2) wf_beam(p, wp);
            if (wp.type == 4) wf_launch(p, wp);
            if (wp.type == 3 && mnw.elapsed_time >= wpn_pass.next_gun) {
                wf_launch(p, wp);
                wpn_pass.next_gun = mnw.elapsed_time + (wp.bul_rounds_per_sec > 0.0f ? 1.0f / wp.bul_rounds_per_sec : 0.0f);
            }
            // a gun fires its next round by the clock, also while paused
            if (wp.type == 3) MACIBM_picture_changes_at(wpn_pass.next_gun);
        }

    // 5
    OGL_setstate(2, 1, 0, 0, 8, 10, 0);
    OGL_bindtex(141, 1);
    OGL_setcolorINDEX(61, 1.0f);
    for (buro_struct& b : bro)
        if (b.type != 0) wf_shot(b);

    // 6: a store that meets the ground ends the whole pass for this frame
    for (int p = 0; p < ACF_PLN_DIM; ++p)
        for (int w = 0; w < WPN_SLOTS; ++w) {
            wepn_struct& wp = wpn[p][w];
            if (wp.type != 0 && wf_released(wp) && !wf_store(wp)) {
                glPopAttrib();
                num_texes = old_texes;
                return;
            }
        }

    // 7, 8
    for (int p = 0; p < ACF_PLN_DIM; ++p)
        for (int w = 0; w < WPN_SLOTS; ++w)
            if (wpn[p][w].type != 0 && !wf_released(wpn[p][w])) wf_carried(p, w);
    for (int p = 0; p < ACF_PLN_DIM; ++p)
        for (int w = 0; w < WPN_SLOTS; ++w) {
            wepn_struct& wp = wpn[p][w];
            if (wp.type == 0) continue;
            update_quaternion(wp.Prad, wp.Qrad, wp.Rrad, &wp.the, &wp.psi, &wp.phi, wp.q);
            plot_weapon(p, w);
        }

    glPopAttrib();
    num_texes = old_texes;
}
