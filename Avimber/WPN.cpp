#include "WPN.h"

#include <cmath>
#include <cstdio>

#include "FLTUTIL.h"
#include "INITPLN.h"
#include "KQ_BIG_FUN.h"
#include "KQ_FILE_acf.h"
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
