// Shared set-up of the contact tests: a flat region grid at height 0, the
// gear posed down as the deflection update poses it every step, and a small
// hand-made aircraft whose bodies are round tubes.
#ifndef CONTACT_FIXTURE_H
#define CONTACT_FIXTURE_H

#include <cmath>
#include <cstring>

#include "KQ_PARTS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "flight_setup.h"

// Every record the force loop reads back to zero, with still standard air.
inline void fixture_clear()
{
    flight_clear();
    atm.grav = con.g;
    atm.rho = 1.225f;
    atm.sigma = 1.0f;
    atm.spd_snd = 340.0f;
    atm.temp_sea_C = 15.0f;
    mnw.prd = 0.04f;
    mnw.elapsed_time = 10.0f;
    mnw.puff20 = 0;
    mnw.joy_sens_rat[2] = 1.0f;
    flt[0].displace_rat = 1.0f;
}

// Flat ground at height 0 over the whole region grid (100 m cells), land use
// `use` everywhere (15: sea).
inline void fixture_flat_region(int use)
{
    mnw.planet = 0;
    const int ni = regn_imax[0], nj = regn_jmax[0];
    const float cell = 100.0f;
    mnw.lox = -0.5f * ni * cell;
    mnw.hix = 0.5f * ni * cell;
    mnw.loz = -0.5f * nj * cell;
    mnw.hiz = 0.5f * nj * cell;
    for (int i = 0; i <= ni; ++i)
        for (int j = 0; j <= nj; ++j) {
            planexyz[i][j][0] = mnw.lox + i * cell;
            planexyz[i][j][1] = 0.0f;
            planexyz[i][j][2] = mnw.hiz - j * cell;
            landuse[i][j] = use;
        }
    env.local_y_cg = 0.0f;
    env.surf_type = 112;  // a runway: no roughness of its own
    flt[0].i = ni / 2;
    flt[0].j = nj / 2;
}

// Gear parts 52..56 down: the undeflected wheel points of the extended gear.
inline void fixture_gear_down()
{
    acft_struct& a = pln[0];
    for (int g = ACF_GEAR_FIRST; g < ACF_GEAR_FIRST + ACF_GEAR_DIM; ++g) {
        a.gear_deploy[g] = 1.0f;
        a.gear_latN[g] = a.gear_latE[g];
        a.gear_lonN[g] = a.gear_lonE[g];
        a.gear_xnodef[g] = ret_gear_xnodef(0, g);
        a.gear_ynodef[g] = ret_gear_ynodef(0, g);
        a.gear_znodef[g] = ret_gear_znodef(0, g);
    }
}

// Body part p as a round tube of radius rad from z0 to z1 (12 stations of 18
// points; 8 of 10 for a wheel fairing), its arm at (x, y, z). Point 0 on top,
// the middle point at the bottom, the right side first.
inline void fixture_tube(int p, float x, float y, float z, float rad, float z0, float z1)
{
    acft_struct& a = pln[0];
    a.part_eq[p] = 1;
    a.Xarm[p] = x;
    a.Yarm[p] = y;
    a.Zarm[p] = z;
    const int S = f_body_s_DIM(0, p, 0), R = f_body_r_DIM(p, 0);
    for (int s = 0; s < S; ++s)
        for (int r = 0; r < R; ++r) {
            const double ang = 2.0 * 3.14159265358979323846 * r / R;
            a.body_X[p][s][r] = float(rad * std::sin(ang));
            a.body_Y[p][s][r] = float(rad * std::cos(ang));
            a.body_Z[p][s][r] = z0 + (z1 - z0) * float(s) / float(S - 1);
        }
}

#endif
