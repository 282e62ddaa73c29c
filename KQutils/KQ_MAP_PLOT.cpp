// The 2-D map of the loaded region.
#include "KQ_MAP_PLOT.h"

#include <cmath>

#include "KQ_BIG_FUN.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"

void set_region_map_frame()
{
    const int p = mnw.planet == 1 ? 1 : 0;
    const float lat0 = env.lat_ref, lat1 = env.lat_ref + float(lat_secs[p]);
    const float phi = fltmin2(std::fabs(lat0), std::fabs(lat1));
    const float k = con.planet_rad[p] / con.planet_rad[0];
    mnw.hix = lon_secs_os[p] * 60.15f * k * con.nmtomtrs * float(std::cos(phi * kq_degtorad));
    mnw.lox = -mnw.hix;
    mnw.hiz = lat_secs_os[p] * 61.15f * k * con.nmtomtrs;
    mnw.loz = -mnw.hiz;
    con.mtrtopix = fltmin2((mnw.hix - mnw.lox) / 835.0f, (mnw.hiz - mnw.loz) / 645.0f);
    con.pixtomtr = 1.0f / con.mtrtopix;
}

void plot_build_rwy(int apt, int rwy, float lat[4], float lon[4], float ele[4], int draw)
{
    (void)draw;  // the map's outline comes with the map screen
    if (apt < 0 || apt >= APT_WRL_DIM || rwy < 0 || rwy >= RWY_WRL_DIM) return;
    float cx, cy, cz;
    xyz_with_latlonel(&cx, &cy, &cz, rwy_lat[rwy], rwy_lon[rwy], apt_h[apt]);
    const float psi = rwy_hdng[rwy] + z_north_os(rwy_lat[rwy], rwy_lon[rwy]);

    // overruns of the first end in the whole part, of the far end x 10000
    // in the fraction, feet
    const float blast = rwy_blast[rwy];
    const float e1 = std::trunc(blast);
    const float e2 = (blast - e1) * 10000.0f;
    const float w = rwy_width[rwy] * 0.5f;
    const float L1 = e1 * con.fttomtrs + rwy_len[rwy] * 0.5f;
    const float L2 = e2 * con.fttomtrs + rwy_len[rwy] * 0.5f;

    // (across, along); along points against the heading
    const float corner[4][2] = {{-w, L1}, {w, L1}, {-w, -L2}, {w, -L2}};
    for (int k = 0; k < 4; ++k) {
        const float x = cx + rx3d(corner[k][0], corner[k][1], psi);
        const float z = cz + rz3d(corner[k][0], corner[k][1], psi);
        latlonel_with_xyz(&lat[k], &lon[k], &ele[k], x, cy, z);
    }
}
