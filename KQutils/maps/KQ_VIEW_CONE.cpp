// The viewing cone: the ground area the camera can see, and the terrain
// cells to draw.
#include "KQ_VIEW_CONE.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_GEO.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_TERRAIN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

// Builds a four-cornered patch of ground from the camera in con and tells whether points lie in
// it. get_viewing_cone runs first: it turns the head angles into a final heading and pitch, places
// the corners and picks the cell range. set_cone then derives the widened box from those corners,
// and in_cone reads corners, box and margin together, so moved corners need a new set_cone before
// points are tested. The results live in globals, with the corners in clockwise order for the edge
// tests.
float x0_cone, z0_cone, x1_cone, z1_cone, x2_cone, z2_cone, x3_cone, z3_cone;
float cone_buffer;
float x_lo_cone, x_hi_cone, z_lo_cone, z_hi_cone;
float view_the_pre_cockpit_rot, view_psi_pre_cockpit_rot, view_phi_pre_cockpit_rot;

namespace {

// Runs before the head rotation, which needs the camera's own angles, and again after it, because
// the ground rectangle reads the sine and cosine of the new heading.
void cone_store_view_trig()
{
    const double the = con.view_the * kq_degtorad, psi = con.view_psi * kq_degtorad,
                 phi = con.view_phi * kq_degtorad;
    con.sin_view_the = float(std::sin(the));
    con.cos_view_the = float(std::cos(the));
    con.sin_view_psi = float(std::sin(psi));
    con.cos_view_psi = float(std::cos(psi));
    con.sin_view_phi = float(std::sin(phi));
    con.cos_view_phi = float(std::cos(phi));
}

// The cell of one geographic corner of the cone's box, kept 0.05 degree
// inside the region; (i, j) is the hint going in and the cell coming out.
void cone_corner_cell(float x, float z, int* i, int* j)
{
    const int p = geo_planet();
    float lat, lon, ele;
    latlonel_with_xyz(&lat, &lon, &ele, x, 0.0, z);
    // The longitude arrives unwrapped, so it compares directly with the region's corner; a point
    // past the edge is moved to the nearest place inside.
    lat = fltlim(lat, env.lat_ref + 0.05f, env.lat_ref + float(lat_secs[p]) - 0.05f);
    lon = fltlim(lon, env.lon_ref + 0.05f, env.lon_ref + float(lon_secs[p]) - 0.05f);
    float cx, cy, cz;
    xyz_with_latlonel(&cx, &cy, &cz, lat, lon, 0.0);
    float vx, vy, vz;
    find_local_y(cx, cz, &vx, &vy, &vz, i, j, 0, "viewing cone");
}

}  // namespace

void get_viewing_cone(float FOV, float off_lat_rad, float off_vrt_rad, float vis_dis_horz,
                      float vis_dis_vert, float y_agl, int terrain_vis)
{
    if (mnw.planet != 0 && mnw.planet != 1) {
        MACIBM_alert(0, "Planet out of range!", "Must be Earth or Mars!", "", "", 16);
        plat_exit(1);
    }
    const int p = mnw.planet;
    // never a negative reach, even with the eye far below the ground
    vis_dis_vert = fltlim(vis_dis_vert, 0.0f, fltmax2(y_agl + 100.0f, 0.0f));

    // the diagonal field of view of the window
    const float w = 1024.0f + 2.0f * mnw.xoff;
    const float h = 768.0f + mnw.yoff;
    // A 1024 by 768 window has a diagonal of 1280, so a FOV of 60 gives 75. The limit of 160 keeps
    // the half angle within 80 degrees, where the cosine and tangent used below stay finite.
    const float F = fltlim(FOV * std::sqrt(w * w + h * h) / w, 0.0f, 160.0f);

    // the look direction: head angles in the camera's frame, then the
    // camera's roll, pitch and heading
    cone_store_view_trig();
    const double a = con.cock_the * kq_degtorad + off_vrt_rad;
    const double b = con.cock_psi * kq_degtorad + off_lat_rad;
    // Both angles zero give (0, 0, -1), straight ahead. A camera pitch of 30 then makes y2 0.5 and
    // z2 -0.866, and a heading of 90 turns that into lx 0.866, lz 0.
    const float dx = float(std::sin(b) * std::cos(a)), dy = float(std::sin(a)),
                dz = float(-std::cos(b) * std::cos(a));
    const float x1 = dx * con.cos_view_phi + dy * con.sin_view_phi;
    const float y1 = dy * con.cos_view_phi - dx * con.sin_view_phi;
    const float z1 = dz;
    const float y2 = y1 * con.cos_view_the - z1 * con.sin_view_the;
    const float z2 = y1 * con.sin_view_the + z1 * con.cos_view_the;
    const float lx = x1 * con.cos_view_psi - z2 * con.sin_view_psi;
    const float lz = x1 * con.sin_view_psi + z2 * con.cos_view_psi;
    const float ly = y2;

    view_the_pre_cockpit_rot = con.view_the;
    view_psi_pre_cockpit_rot = con.view_psi;
    view_phi_pre_cockpit_rot = con.view_phi;
    if (!net.getting_camera) {  // a camera received from the network keeps its angles
        // A look due west (lx -1, lz 0) comes out of atan2 as -90 and wraps to 270. The roll stays
        // as it was.
        con.view_psi = fltwrap(float(std::atan2(lx, -lz) / kq_degtorad), 0.0f, 360.0f);
        con.view_the = float(std::atan2(ly, std::sqrt(lx * lx + lz * lz)) / kq_degtorad);
    }
    cone_store_view_trig();

    // the wedge of a level view, relative to the eye
    const double L = (con.view_psi - F * 0.5) * kq_degtorad;
    const double R = (con.view_psi + F * 0.5) * kq_degtorad;
    // The side edges are longer than the reach so that the far edge lies vis_dis_horz ahead: F 75
    // and 10000 m give about 12605 m.
    const double s = vis_dis_horz / std::cos(F * 0.5 * kq_degtorad);
    // The near corners stand 1 m from the eye, not on it: an edge of no length would make
    // inside_cw_reg refuse every point.
    const float wx[4] = {float(std::sin(L)), float(s * std::sin(L)), float(s * std::sin(R)), float(std::sin(R))};
    const float wz[4] = {float(-std::cos(L)), float(-s * std::cos(L)), float(-s * std::cos(R)), float(-std::cos(R))};

    // the rectangle under a view straight down
    const float n = float(std::tan(F * 0.5 * kq_degtorad)) * vis_dis_vert;
    const float m = n * w / h;
    const float sp = con.sin_view_psi, cp = con.cos_view_psi;
    // Same corner order as the wedge, so that the blend pairs matching corners: at heading 0 they
    // are (-m, n), (-m, -n), (m, -n) and (m, n).
    const float rx[4] = {-m * cp - n * sp, n * sp - m * cp, m * cp + n * sp, m * cp - n * sp};
    const float rz[4] = {n * cp - m * sp, -m * sp - n * cp, m * sp - n * cp, n * cp + m * sp};

    // blend by the view's pitch below the horizon
    const float t = float(std::cos(fltlim(con.view_the, -90.0f, 0.0f) * kq_degtorad));
    float cx[4], cz[4];
    for (int k = 0; k < 4; ++k) {
        cx[k] = t * wx[k] + (1.0f - t) * rx[k] + con.view_xyz[0];
        cz[k] = t * wz[k] + (1.0f - t) * rz[k] + con.view_xyz[2];
    }
    x0_cone = cx[0];
    z0_cone = cz[0];
    x1_cone = cx[1];
    z1_cone = cz[1];
    x2_cone = cx[2];
    z2_cone = cz[2];
    x3_cone = cx[3];
    z3_cone = cz[3];

    // the terrain cells to draw
    if (!terrain_vis) {
        mnw.i1_plot = mnw.i2_plot = regn_imax[p] / 2;
        mnw.j1_plot = mnw.j2_plot = regn_jmax[p] / 2;
    } else {
        const float xlo = fltmin4(cx[0], cx[1], cx[2], cx[3]), xhi = fltmax4(cx[0], cx[1], cx[2], cx[3]);
        const float zlo = fltmin4(cz[0], cz[1], cz[2], cz[3]), zhi = fltmax4(cz[0], cz[1], cz[2], cz[3]);
        // The indices left by the previous call go in as the search hint.
        cone_corner_cell(xlo, zhi, &mnw.i1_plot, &mnw.j1_plot);  // south-west
        cone_corner_cell(xhi, zlo, &mnw.i2_plot, &mnw.j2_plot);  // north-east
    }
    // Taking in ic_plot and jc_plot keeps each range in ascending order and around that cell: with
    // both ends at 10, ic_plot 4 and regn_imax 20 it runs from 2 to 12.
    mnw.i1_plot = intlim(intmin2(mnw.i1_plot, mnw.ic_plot) - 2, 0, regn_imax[p]);
    mnw.i2_plot = intlim(intmax2(mnw.i2_plot, mnw.ic_plot) + 2, 0, regn_imax[p]);
    mnw.j1_plot = intlim(intmin2(mnw.j1_plot, mnw.jc_plot) - 2, 0, regn_jmax[p]);
    mnw.j2_plot = intlim(intmax2(mnw.j2_plot, mnw.jc_plot) + 2, 0, regn_jmax[p]);
}

void set_cone(float buffer)
{
    cone_buffer = buffer;
    // The box is cut to the mnw limits, so in_cone refuses points beyond them even where the
    // corners reach further.
    x_lo_cone = fltlim(fltmin4(x0_cone, x1_cone, x2_cone, x3_cone) - buffer, mnw.lox, mnw.hix);
    x_hi_cone = fltlim(fltmax4(x0_cone, x1_cone, x2_cone, x3_cone) + buffer, mnw.lox, mnw.hix);
    z_lo_cone = fltlim(fltmin4(z0_cone, z1_cone, z2_cone, z3_cone) - buffer, mnw.loz, mnw.hiz);
    z_hi_cone = fltlim(fltmax4(z0_cone, z1_cone, z2_cone, z3_cone) + buffer, mnw.loz, mnw.hiz);
}

int in_cone(float x, float z)
{
    // The cheap box test comes first; a point that passes must also lie on the inner side of all
    // four edges.
    if (x < x_lo_cone || x > x_hi_cone || z < z_lo_cone || z > z_hi_cone) return 0;
    return (inside_cw_reg(x0_cone, z0_cone, x1_cone, z1_cone, x, z, cone_buffer) &&
            inside_cw_reg(x1_cone, z1_cone, x2_cone, z2_cone, x, z, cone_buffer) &&
            inside_cw_reg(x2_cone, z2_cone, x3_cone, z3_cone, x, z, cone_buffer) &&
            inside_cw_reg(x3_cone, z3_cone, x0_cone, z0_cone, x, z, cone_buffer))
               ? 1
               : 0;
}
