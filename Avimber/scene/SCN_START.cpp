// The 3-D scene of every frame: the camera, the frame's visibility, the culling cone, projection and layers.
#include "SCN_START.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "GENWRLD.h"
#include "KQ_BITMAP.h"
#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_PARTS.h"
#include "KQ_TERRAIN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "KQ_VIEW_CONE.h"
#include "Kq_MNW.h"
#include "ZQPluginGlue.h"
#include "platform.h"

namespace {

constexpr float k_pi = float(kq_pi);
constexpr float k_d2r = float(kq_degtorad);

// Memory kept from frame to frame for the whole run (never reset: the
// first frames of an orbit view swing out from the target).
float circle_dist = 0.0f;       // smoothed orbit radius, m
float freeview_psi_rad = 0.0f;  // smoothed orbit azimuth and elevation, rad
float freeview_the_rad = 0.0f;
// the culling-cone bounds of the last nearest-airport search, local m
float terr_view_xlo = 0.0f, terr_view_xhi = 0.0f, terr_view_zlo = 0.0f, terr_view_zhi = 0.0f;

scn_frame_flags flags;
// the window rows, from the bottom, that the pavement's depth hides whole
// in this frame (0 for none): the ground is not sent there
int pavement_rows = 0;

int planet_index() { return mnw.planet == 1 ? 1 : 0; }
float planet_radius() { return con.planet_rad[planet_index()]; }

// An angle brought into min..max (a span of 360 degrees or 2 pi) however far
// outside it lies.
float wrap_full(float in, float min, float max)
{
    const float span = max - min;
    if (in >= min && in <= max) return in;
    float r = std::fmod(in - min, span);
    if (r < 0.0f) r += span;
    return r + min;
}

// What the camera follows this frame: the user's aircraft or a fired weapon.
struct cam_target {
    float x, y, z, the, psi, phi, hpath, vpath, v;
};

cam_target camera_target()
{
    cam_target t{};
    if (scn.wpn_track >= 0 && scn.wpn_track < ACF_HARDPOINT_DIM) {
        const wepn_struct& w = wpn[0][scn.wpn_track];
        const float vh = pythag(w.vx, w.vz);
        t = {w.x, w.y, w.z, w.the, w.psi, w.phi, float(std::atan2(w.vx, -w.vz)) / k_d2r,
             float(std::atan2(w.vy, vh)) / k_d2r, pythag(w.vx, w.vy, w.vz)};
    } else {
        const flit_struct& f = flt[0];
        t = {f.x, f.y, f.z, f.the, f.psi, f.phi, f.hpath, f.vpath, f.v};
    }
    return t;
}

// Look offsets (pitch, heading) of each view type, degrees.
void look_offsets(int view, float* the, float* psi)
{
    *the = 0.0f;
    *psi = 0.0f;
    switch (view) {
    case 600:
    case 622:
    case 623:
        *the = scn.FOV_offdeg_vrt;
        *psi = scn.FOV_offdeg_lat;
        break;
    case 601: *the = -4.0f; break;
    case 602: *the = -8.0f; break;
    case 604: *psi = -45.0f; break;
    case 605: *psi = 45.0f; break;
    case 606: *psi = -90.0f; break;
    case 607: *psi = 90.0f; break;
    case 608: *psi = -135.0f; break;
    case 609: *psi = 135.0f; break;
    case 610: *psi = 180.0f; break;
    case 611: *psi = -45.0f; break;
    case 612: *psi = 45.0f; break;
    default: break;
    }
}

bool apt_in_table(int a) { return a >= 0 && a <= apt_wrl_max && a < APT_WRL_DIM; }
bool rwy_in_table(int r) { return r >= 0 && r <= rwy_wrl_max && r < RWY_WRL_DIM; }

// The first light of runway r's light set, when the region built one.
bool runway_first_light(int r, float* x, float* z)
{
    const int g = rwy_geo_ind[r];
    if (g < 0 || g >= GEO_RWY_DIM) return false;
    const int lo = geo_lo_lit[g], hi = geo_hi_lit[g];
    if (lo < 0 || lo > hi || hi > ram.runway_lights_used || hi >= GEO_LIT_DIM) return false;
    *x = geo_litxyz[lo][0];
    *z = geo_litxyz[lo][2];
    return true;
}

// Tower view 614: toward the current airport's tower when its runway is
// nearer than the carrier, else onto the carrier's island. The runway is
// measured at its first light, or at its threshold when it has none; with
// the current airport or runway outside the tables the eye stays.
void tower_eye(const cam_target& t)
{
    const int a = msc.loc_apt_wrl, r = msc.loc_rwy_wrl;
    if (!apt_in_table(a) || !rwy_in_table(r)) return;
    float lx, lz;
    if (!runway_first_light(r, &lx, &lz)) {
        float ly;
        scn_runway_end_point(a, r, 0, 0.5f * rwy_len[r], &lx, &ly, &lz);
    }
    const float d_rwy = pythag(lx - t.x, lz - t.z);
    const float d_carr = pythag(env.boat_x[0] - t.x, env.boat_z[0] - t.z);
    if (d_rwy < d_carr) {
        float tx, ty, tz;
        xyz_with_latlonel(&tx, &ty, &tz, apt_twr_lat[a], apt_twr_lon[a], apt_h[a] + apt_twr_dy[a]);
        con.view_xyz[0] += (tx - con.view_xyz[0]) * mnw.prd;
        con.view_xyz[1] += (ty - con.view_xyz[1]) * mnw.prd;
        con.view_xyz[2] += (tz - con.view_xyz[2]) * mnw.prd;
    } else {
        const float psi = env.boat_psi[0] * k_d2r;
        const float c = std::cos(psi), s = std::sin(psi);
        con.view_xyz[0] = env.boat_x[0] + 28.0f * c - 11.0f * s;
        con.view_xyz[1] = env.boat_y[0] + 35.0f;
        con.view_xyz[2] = env.boat_z[0] + 28.0f * s + 11.0f * c;
    }
}

// One smoothed orbit angle moved toward its request.
void smooth_orbit_angle(float* smoothed, float requested)
{
    const float req = wrap_full(requested, -k_pi, k_pi);
    const float diff = wrap_full(req - *smoothed, -k_pi, k_pi);
    *smoothed = wrap_full(*smoothed + 4.0f * mnw.prd * diff, -k_pi, k_pi);
}

// The chase view's heading or pitch: the target's own up to 10 m/s, its
// flight path's from 20 m/s, between them blended across the shorter way.
float chase_blend(float own, float path, float v)
{
    const float o = wrap_full(own, -180.0f, 180.0f), p = wrap_full(path, -180.0f, 180.0f);
    const float rat = interp(10.0f, 0.0f, 20.0f, 1.0f, v, 0);
    return wrap_full(o + rat * wrap_full(p - o, -180.0f, 180.0f), -180.0f, 180.0f);
}

void orbit_eye(const cam_target& t)
{
    const float r = circle_dist;
    if (con.view_type == 617) {
        const float psi = chase_blend(t.psi, t.hpath, t.v) * k_d2r + freeview_psi_rad;
        const float the = chase_blend(t.the, t.vpath, t.v) * k_d2r - freeview_the_rad;
        con.view_xyz[0] = t.x - r * std::sin(psi) * std::cos(the);
        con.view_xyz[1] = t.y - r * std::sin(the);
        con.view_xyz[2] = t.z + r * std::cos(psi) * std::cos(the);
    } else if (con.view_type == 618 || con.view_type == 619) {
        con.view_xyz[0] = t.x - r * std::sin(freeview_psi_rad) * std::cos(freeview_the_rad);
        con.view_xyz[1] = t.y + r * std::sin(freeview_the_rad);
        con.view_xyz[2] = t.z + r * std::cos(freeview_psi_rad) * std::cos(freeview_the_rad);
    }
}

// External views look from the eye at the target, turning smoothly.
void external_look(const cam_target& t, float prev_ele)
{
    con.view_xyz[1] = fltmax2(con.view_xyz[1], env.local_y_vp + 1.7f);
    const float dx = con.view_xyz[0] - t.x, dy = con.view_xyz[1] - t.y, dz = con.view_xyz[2] - t.z;
    const float want_the = -float(std::atan2(dy, pythag(dx, dz))) / k_d2r;
    const float want_psi = -float(std::atan2(dx, dz)) / k_d2r;
    float want_phi = (con.view_type == 617) ? t.phi : 0.0f;
    if (prev_ele > 50000.0f) want_phi = -flt[0].lat;
    const float k = 6.0f * mnw.prd;
    con.view_the += k * wrap_full(want_the - con.view_the, -180.0f, 180.0f);
    con.view_psi += k * wrap_full(want_psi - con.view_psi, -180.0f, 180.0f);
    con.view_phi += k * wrap_full(want_phi - con.view_phi, -180.0f, 180.0f);
    con.view_the = wrap_full(con.view_the, -180.0f, 180.0f);
    con.view_phi = wrap_full(con.view_phi, -180.0f, 180.0f);
    con.view_psi = wrap_full(con.view_psi, 0.0f, 360.0f);
}

// Eye latitude, longitude and elevation, and the terrain or deck height
// and grid cell under the eye.
void eye_geodesy()
{
    latlonel_with_xyz(&con.view_lat, &con.view_lon, &con.view_ele, con.view_xyz[0], con.view_xyz[1],
                      con.view_xyz[2]);
    const int p = planet_index();
    const float lon0 = env.lon_ref, lat0 = env.lat_ref;
    const bool inside = con.view_lon > lon0 + lon_buff[p] && con.view_lon < lon0 + float(lon_secs[p]) - lon_buff[p] &&
                        con.view_lat > lat0 + lat_buff[p] && con.view_lat < lat0 + float(lat_secs[p]) - lat_buff[p];
    if (inside) {
        // the terrain under the eye, or the deck of the ship the user's
        // aircraft stands on; never the rest of the aircraft's own contact
        // surface (the object top it stands on holds where it stands, not
        // under an eye far from it: the runway's height there, taken under
        // the eye at the far end, put the eye below the pavement)
        float vx, vy, vz;
        const int deck = (env.on_carr || env.on_frig) ? 1 : 0;
        env.local_y_vp = find_local_y(con.view_xyz[0], con.view_xyz[2], &vx, &vy, &vz, &mnw.ic_plot, &mnw.jc_plot,
                                      deck, "update_scene_3d local_y_vp");
        return;
    }
    if ((con.view_type == 618 || con.view_type == 619) && con.circ_dist > planet_radius())
        env.local_y_vp = -con.circ_dist;
    const float fi = (con.view_lon - lon0) / float(lon_secs[p]) * float(regn_imax[p]);
    const float fj = (con.view_lat - lat0) / float(lat_secs[p]) * float(regn_jmax[p]);
    mnw.ic_plot = int(fltlim(fi, 0.0f, float(regn_imax[p])));
    mnw.jc_plot = int(fltlim(fj, 0.0f, float(regn_jmax[p])));
}

// Pitch beyond the vertical folds over: the heading turns round and the roll
// flips.
void normalise_angles()
{
    con.view_the = wrap_full(con.view_the, -180.0f, 180.0f);
    con.view_psi = wrap_full(con.view_psi, 0.0f, 360.0f);
    con.view_phi = wrap_full(con.view_phi, -180.0f, 180.0f);
    if (con.view_the > 90.0f || con.view_the < -90.0f) {
        con.view_the = (con.view_the > 90.0f) ? 180.0f - con.view_the : -180.0f - con.view_the;
        con.view_psi = wrap_full(con.view_psi + 180.0f, 0.0f, 360.0f);
        con.view_phi = wrap_full(180.0f - con.view_phi, 0.0f, 360.0f);
    }
}

}  // namespace

int scn_view_is_external(int view_type)
{
    return (view_type == 614 || view_type == 615 || (view_type >= 617 && view_type <= 620)) ? 1 : 0;
}

void scn_runway_end_point(int apt, int rwy, int e, float back, float* x, float* y, float* z)
{
    xyz_with_latlonel(x, y, z, rwy_lat[rwy], rwy_lon[rwy], apt_h[apt]);
    const float h = (rwy_hdng[rwy] + 180.0f * float(e)) * k_d2r;
    *x -= std::sin(h) * back;
    *z += std::cos(h) * back;
}

void scn_place_camera(scn_camera_hook_fn camera_hook)
{
    const float prd = mnw.prd;
    const float prev_ele = con.view_ele;

    // 1. the followed weapon: the last loaded, released and firing one
    scn.wpn_track = -1;
    if (con.track_wpn) {
        for (int w = 0; w < ACF_HARDPOINT_DIM; ++w)
            if (have_this_wepn(0, w + ACF_WPN_BODY_PART) && !wpn[0][w].is_locked && wpn[0][w].is_firing)
                scn.wpn_track = w;
    }
    // 2. the target
    const cam_target t = camera_target();
    // 3. zoom, at most 4 x prd of itself per frame
    const float step = 4.0f * prd * con.zoom_act;
    con.zoom_act = fltlim(con.zoom_act + fltlim(con.zoom_req - con.zoom_act, -step, step), 1.0f, 400.0f);
    // 4. orbit radius
    con.circ_dist = fltlim(con.circ_dist, 1.5f * pythag(pln[0].size_x, pln[0].size_z), 3.0f * planet_radius());
    // 5. follower stations keep their view
    if (net.use_ip[6] && con.view_type != 623) APPLICATION_handlemenu(623);
    if (net.use_ip[7] && con.view_type != 600) APPLICATION_handlemenu(600);
    // 6. look offsets
    look_offsets(con.view_type, &con.cock_the, &con.cock_psi);
    // 7. head angles of the internal views
    if (!net.getting_camera && !con.view_is_external) {
        con.view_the = t.the;
        con.view_psi = t.psi;
        con.view_phi = t.phi;
    }
    // 8. tower, 9. spot
    if (con.view_type == 614) tower_eye(t);
    if (con.view_type == 620) {
        const float closure = fltlim(4.0f * prd * con.zoom_act, 0.0f, 1.0f - prd);
        con.view_xyz[0] += (con.spot_x - con.view_xyz[0]) * closure;
        con.view_xyz[1] += (con.spot_y - con.view_xyz[1]) * closure;
        con.view_xyz[2] += (con.spot_z - con.view_xyz[2]) * closure;
    }
    // 10. a camera from the network or from a plugin is left alone
    bool own_camera = !net.getting_camera;
    if (own_camera && camera_hook)
        own_camera = camera_hook(&con.view_xyz[0], &con.view_xyz[1], &con.view_xyz[2], &con.view_the, &con.view_psi,
                                 &con.view_phi, &con.zoom_act) != 0;
    if (own_camera) {
        // 11. orbit smoothing
        circle_dist += (con.circ_dist - circle_dist) * prd;
        smooth_orbit_angle(&freeview_psi_rad, con.circ_psi_rad);
        smooth_orbit_angle(&freeview_the_rad, con.circ_the_rad);
        // 12. orbit positions, 13. external look
        orbit_eye(t);
        if (con.view_is_external) {
            external_look(t, prev_ele);
        } else if (scn.wpn_track >= 0) {
            // 14. internal views: at the weapon or at the pilot's eye
            con.view_xyz[0] = t.x;
            con.view_xyz[1] = t.y;
            con.view_xyz[2] = t.z;
        } else {
            float ex, ey, ez;
            lcl_to_wrl(pln[0].peX, pln[0].peY, pln[0].peZ, &ex, &ey, &ez, 0);
            con.view_xyz[0] = t.x + ex;
            con.view_xyz[1] = t.y + ey;
            con.view_xyz[2] = t.z + ez;
        }
    }
    // 15. geodesy, 16. angles
    eye_geodesy();
    normalise_angles();
}

// ---------------------------------------------------------------- the frame's decisions

const scn_frame_flags& scn_flags() { return flags; }

float scn_fov() { return fltlim(scn.FOV, 15.0f, 160.0f); }
float scn_off_lat_rad() { return float(std::atan(std::tan(0.5f * scn_fov() * k_d2r) * scn.FOV_offrat_lat)); }
float scn_off_vrt_rad() { return float(std::atan(std::tan(0.5f * scn_fov() * k_d2r) * scn.FOV_offrat_vrt)); }

void scn_set_flags()
{
    const int p = planet_index();
    const float ele = con.view_ele;
    scn_frame_flags& f = flags;
    f.vis_atmostuff = ele < vis_max_ter_mtrs[p] ? 1 : 0;
    f.vis_orbitstuff = ele > h_vis_tran_1[p] ? 1 : 0;
    bool overcast_above = false, in_or_above_overcast_bottom = false;
    for (int k = 0; k < 2; ++k) {
        if (atm.cld_type[k] != 4) continue;
        if (h_zerovis_top[k] > ele) overcast_above = true;
        if (ele > h_zerovis_bot[k]) in_or_above_overcast_bottom = true;
    }
    f.vis_stars = overcast_above ? 0 : 1;
    f.vis_ground = (f.vis_atmostuff && flt[0].y_agl < atm.vis_rep * atm.vis_frm_rat && !in_or_above_overcast_bottom)
                       ? 1
                       : 0;
    f.vis_fire = (f.vis_ground && scn.fire_avail && atm.temp_sea_C > 0.0f && atm.rain == 0.0f) ? 1 : 0;
    f.vis_lightning = (!f.vis_stars && atm.vis_eff > 1000.0f && atm.bolt_vis) ? 1 : 0;
    f.prim = atm.cld_type[1] > atm.cld_type[0] ? 1 : 0;
    const float mid0 = 0.5f * (h_zerovis_top[0] + h_zerovis_bot[0]);
    const float mid1 = 0.5f * (h_zerovis_top[1] + h_zerovis_bot[1]);
    f.ner_cld = std::fabs(ele - mid0) < std::fabs(ele - mid1) ? 0 : 1;
    f.far_cld = 1 - f.ner_cld;
    f.plane_1_from_outside = con.view_is_external ? 0 : 1;
    f.plane_2_from_outside = (set.draw_planes && mnw.planet == 0) ? ZQP_planes_in_use() - 1 : 0;
    if (net.use_ip[0]) f.plane_2_from_outside = 1;
}

// ---------------------------------------------------------------- nearest airport

int scn_view_octant(float psi)
{
    for (int k = 1; k < 8; ++k)
        if (psi < 45.0f * float(k)) return k;
    return 8;
}

void scn_nearest_airport()
{
    const bool moved = std::fabs(x_lo_cone - terr_view_xlo) > 1000.0f || std::fabs(x_hi_cone - terr_view_xhi) > 1000.0f ||
                       std::fabs(z_lo_cone - terr_view_zlo) > 1000.0f || std::fabs(z_hi_cone - terr_view_zhi) > 1000.0f;
    if (!moved && mnw.cntr >= 10) return;
    terr_view_xlo = x_lo_cone;
    terr_view_xhi = x_hi_cone;
    terr_view_zlo = z_lo_cone;
    terr_view_zhi = z_hi_cone;
    std::memset(apt_inrange, 0, sizeof apt_inrange);

    float best = 9.9e9f;
    const int last = intmin2(apt_lcl_max, APT_LCL_DIM - 1);
    for (int k = 0; k <= last; ++k) {
        const int a = apt_lcl_to_wrl[k];
        if (!apt_in_table(a) || !rwy_in_table(apt_lo_ind[a])) continue;
        const int r = apt_lo_ind[a];
        // the runway's centre is the midpoint of its two ends
        float cx, cy, cz;
        xyz_with_latlonel(&cx, &cy, &cz, rwy_lat[r], rwy_lon[r], apt_h[a]);
        if (in_cone(cx, cz)) apt_inrange[k] = 1;
        const float d = sqr(rwy_lon[r] - flt[0].lon) + sqr(rwy_lat[r] - flt[0].lat);
        if (d < best) {
            best = d;
            msc.loc_apt_wrl = a;
            msc.loc_apt_lcl = k;
            msc.loc_rwy_wrl = r;
            std::memcpy(msc.loc_apt_id, apt_id[a], 4);
            msc.loc_apt_id[4] = 0;
        }
    }
    scn.view_oct_VIEW = scn_view_octant(con.view_psi);
    msc.act_apt_wrl = msc.loc_apt_wrl;
    if (apt_in_table(msc.act_apt_wrl)) {
        int has_ils = 0, nav = 0;
        get_active_rway(msc.act_apt_wrl, &msc.act_rwy_wrl, &msc.act_rwy_end, &has_ils, &nav, 0);
    }
    if (msc.loc_apt_lcl >= 0 && msc.loc_apt_lcl < APT_LCL_DIM) apt_inrange[msc.loc_apt_lcl] = 1;
}

// ---------------------------------------------------------------- projection

void scn_rectangles(scn_rects* r)
{
    r->pix_x1 = -mnw.xoff;
    r->pix_x2 = 1024.0f + mnw.xoff;
    r->pix_y1 = 0.0f;
    r->pix_y2 = 768.0f + mnw.yoff;
    const int v = con.view_type;
    if ((v >= 600 && v <= 610) || v == 619) {
        r->HUD_lft = pln[0].HUD_cntrx - pln[0].HUD_delx;
        r->HUD_rgt = pln[0].HUD_cntrx + pln[0].HUD_delx;
        r->HUD_bot = pln[0].HUD_cntry - pln[0].HUD_dely;
        r->HUD_top = pln[0].HUD_cntry + pln[0].HUD_dely;
    } else {
        r->HUD_lft = 200.0f;
        r->HUD_rgt = 824.0f;
        r->HUD_bot = 0.5f * mnw.yoff + 50.0f;
        r->HUD_top = 0.5f * mnw.yoff + 718.0f;
    }
}

void scn_frustum_values(const scn_rects& r, scn_frustum* f)
{
    const int p = planet_index();
    const float fov = scn_fov();
    const float H = r.pix_y2 - r.pix_y1;
    const float cy = 0.5f * (r.HUD_bot + r.HUD_top);
    const float k = fov / 90.0f;
    f->rat_lft = (scn.FOV_offrat_lat - 1.0f) * k;
    f->rat_rgt = (scn.FOV_offrat_lat + 1.0f) * k;
    f->rat_top = (2.0f * (r.pix_y2 - cy) / H + scn.FOV_offrat_vrt) * k;
    f->rat_bot = (2.0f * (r.pix_y1 - cy) / H + scn.FOV_offrat_vrt) * k;

    // near clip: the nearest thing drawn, within 2 m and a ceiling that
    // grows with altitude
    const float ex = con.view_xyz[0], ey = con.view_xyz[1], ez = con.view_xyz[2];
    const float start = 0.25f * ((con.view_ele > 30000.0f) ? con.view_ele : ey - env.local_y_vp);
    float near_clip = start;
    const int p1 = intmax2(flags.plane_1_from_outside, 0);
    const int p2 = intmin2(flags.plane_2_from_outside, FLT_PLN_DIM - 1);
    for (int a = p1; a <= p2; ++a)
        near_clip = fltmin2(near_clip, pythag(flt[a].x - ex, flt[a].y - ey, flt[a].z - ez) -
                                           1.25f * pythag(pln[a].size_x, pln[a].size_z));
    if (scn.wpn_track >= 0 && scn.wpn_track < ACF_HARDPOINT_DIM) {
        const wepn_struct& w = wpn[0][scn.wpn_track];
        near_clip = fltmin2(near_clip, pythag(w.x - ex, w.y - ey, w.z - ez) - 10.0f);
    }
    // landable object tops in range
    float obj_dis = 9.9e9f;
    const int mas_last = intmin2(mnw.mas_max, MAS_WRL_DIM - 1);
    for (int m = 0; m <= mas_last; ++m) {
        if (!mas_inrange[m]) continue;
        const int o = mas_obj[m];
        if (o < 0 || o > mnw.obj_max || o >= OBJ_WRL_DIM) continue;
        const float c = std::cos(mas_xyzpsi[m][3] * k_d2r), s = std::sin(mas_xyzpsi[m][3] * k_d2r);
        const int lo = intmax2(obj_lo_ind[o], 0), hi = intmin2(obj_hi_ind[o], POL_WRL_DIM - 1);
        for (int q = lo; q <= hi; ++q) {
            if (pol_typ[q] != 5) continue;
            const float* v[4] = {pol_xyz[q][0][0], pol_xyz[q][0][1], pol_xyz[q][1][1], pol_xyz[q][1][0]};
            for (const float* pt : v) {
                const float wx = mas_xyzpsi[m][0] + pt[0] * c - pt[2] * s;
                const float wz = mas_xyzpsi[m][2] + pt[0] * s + pt[2] * c;
                obj_dis = fltmin2(obj_dis, pythag(wx - ex, wz - ez));
            }
        }
    }
    near_clip = fltmin2(near_clip, fltmin2(0.25f * obj_dis, 0.25f * start));
    const float near_max = interp(h_vis_tran_1[p], 100.0f, h_vis_tran_2[p], 1000.0f, con.view_ele, 0);
    near_clip = fltlim(near_clip, 2.0f, near_max);
    if (net.use_ip[1] && pln[0].ac_type == 1) near_clip *= 0.1f;
    f->near_clip = near_clip;

    f->dome_rad = fltmax2(1.25f * std::sqrt(2.0f) * atm.vis_eff, 1655.0f);
    const float pushback = 1.0f + std::sin(scn_off_lat_rad()) * std::sin(0.5f * fov * k_d2r);
    f->far_clip = f->dome_rad * pushback * 1.15f;
}

// ---------------------------------------------------------------- the frame

namespace {

void timed_clouds(int layer)
{
    const double t = plat_layer_begin();
    plot_clouds(layer);
    plat_layer_end("clouds", t);
}

void world_layers(const scn_frame_flags& f)
{
    const bool roads = set.draw_roads || set.draw_taxilines;
    if (f.vis_atmostuff) {
        if (set.draw_cars || set.autogen_density) car_reset();
        if (ZQPDoDrawingHook(2)) {
            if (f.vis_ground) {
                double t = plat_layer_begin();
                apt_above_rows(pavement_rows);
                terrain_grid_2d_3d(planexyz, mnw.i1_plot, mnw.j1_plot, mnw.i2_plot - 1, mnw.j2_plot - 1, mnw.ic_plot,
                                   mnw.jc_plot, 3, 2000.0f, 1);
                apt_above_rows_end(pavement_rows);
                plat_layer_end("terrain", t);
                OGL_layer_done();
                if (roads) plot_vectors1();
                t = plat_layer_begin();
                plot_airports();
                plat_layer_end("airports", t);
                OGL_layer_done();
                if (roads) plot_vectors2();
            }
        }
        ZQPDoDrawingHook(3);
        const float therm_top = atm.therm_alt * con.fttomtrs + env.local_y_vp;
        if (view_over_cld[f.far_cld] < 0.0f && atm.cld_type[f.far_cld] != 0) timed_clouds(f.far_cld);
        if (view_over_cld[f.ner_cld] < 0.0f && atm.cld_type[f.ner_cld] != 0) timed_clouds(f.ner_cld);
        if (therm_top > con.view_ele) plot_thermals();
        if (ZQPDoDrawingHook(8)) {
            if (f.vis_ground && (set.draw_objects || set.autogen_density)) plot_cus_spec();
            if (f.vis_ground) plot_ships();
            if (f.vis_ground && (set.draw_cars || set.autogen_density)) plot_cars();
            if (f.vis_fire && set.draw_fires) plot_fires();
            if (f.vis_lightning) plot_lightning();
        }
        OGL_layer_done();
        ZQPDoDrawingHook(9);
        if (view_over_cld[f.far_cld] >= 0.0f && atm.cld_type[f.far_cld] != 0) timed_clouds(f.far_cld);
        if (view_over_cld[f.ner_cld] >= 0.0f && atm.cld_type[f.ner_cld] != 0) timed_clouds(f.ner_cld);
        if (therm_top <= con.view_ele) plot_thermals();
    }
    OGL_layer_done();
    plot_planes_ext(f.plane_1_from_outside, f.plane_2_from_outside);
    OGL_layer_done();
    const double t_smoke = plat_layer_begin();
    plot_puffs();
    plat_layer_end("smoke", t_smoke);
    if (scn.vis_math_level == 5) plot_contrails();
    if (f.vis_atmostuff && f.vis_ground) plot_fence();
    manage_weapons();
}

// Whether the frame draws the airports' pavement into the depth buffer
// first: when it draws the ground over the whole window (the cockpit picture
// of the cockpit views hides the most of it, and there the pass costs more
// than it saves), and no plugin draws between the layers.
bool pavement_first(const scn_frame_flags& f)
{
    return !ZQPHasDrawingHook() && f.vis_atmostuff && f.vis_ground && !MACIBM_draws_back_buff(con.view_type);
}

bool cockpit_pass_wanted()
{
    const int v = con.view_type;
    const acft_struct& a = pln[0];
    const bool internal = !con.view_is_external;
    if (v >= 600 && v <= 602 && a.draw_geo_frnt_views) return true;
    if (v >= 604 && v <= 612 && a.draw_geo_side_views) return true;
    if (internal && std::fabs(scn.FOV_offdeg_lat) > 0.01f && a.draw_geo_side_views) return true;
    if (internal && std::fabs(scn.FOV_offrat_lat) > 0.01f && a.draw_geo_side_views) return true;
    return false;
}

bool hud_view(int v) { return v == 600 || v == 601 || v == 602 || v == 622; }

}  // namespace

void scn_frame_open(scn_frame_flags* flags_out, scn_rects* rects_out, scn_frustum* frustum_out)
{
    // 1. camera
    scn_place_camera(ZQPCameraHook);
    // 2. cloud bands, terrain visibility and the frame's decisions; 3. visibility
    sky_cloud_bands();
    scn_set_flags();
    const scn_frame_flags f = flags;
    sky_effective_visibility(f.prim);
    // 4. culling cone
    get_viewing_cone(scn_fov(), scn_off_lat_rad(), scn_off_vrt_rad(), atm.vis_ter, atm.vis_ter,
                     con.view_xyz[1] - env.local_y_vp, f.vis_atmostuff);
    set_cone(7500.0f);
    // 5. nearest airport, 6. sun, moon, colours and light
    scn_nearest_airport();
    sky_sun_and_colors(f.vis_stars);
    // the part of the window the cockpit picture leaves visible
    MACIBM_scene_clip();
    // 7. rectangles, 8. projection
    scn_rects r;
    scn_rectangles(&r);
    scn_frustum fr;
    scn_frustum_values(r, &fr);
    OGL_viewport(3, fr.rat_lft, fr.rat_bot, fr.rat_rgt, fr.rat_top, r.pix_x1, r.pix_y1, r.pix_x2, r.pix_y2,
                 fr.near_clip, fr.far_clip, con.zoom_act);
    // 9. dome, fog and light; stars; landing lights. The airports' pavement
    // covers the sky and the ground behind it: its depth goes first, so that
    // neither is coloured there for nothing (the picture is the same); not
    // while a plugin may draw between the layers (it would find the
    // pavement's depth before the pavement)
    const double t_sky = plat_layer_begin();
    pavement_rows = 0;
    if (pavement_first(f)) pavement_rows = sky_dome_light_fog_over(fr.dome_rad, plot_airports_depth);
    else sky_dome_light_fog(fr.dome_rad);
    plat_layer_end("sky", t_sky);
    if (f.vis_stars) {
        const float rho0 = find_standard_rho(0.0f);
        const float sig = rho0 > 0.0f ? std::sqrt(fltmax2(find_standard_rho(con.view_ele) / rho0, 0.0f)) : 1.0f;
        plot_stars(con.rgb_sky[7][0] * sig, con.rgb_sky[7][1] * sig, con.rgb_sky[7][2] * sig, r.pix_x1, r.pix_y1,
                   r.pix_x2, r.pix_y2);
    }
    sky_landing_lights();
    // 10. contact flags, set again by the layers that draw the surfaces
    env.on_rwy_wrl = -999;
    env.surf_type = 49;
    env.on_carr = env.on_frig = env.on_obj = 0;
    *flags_out = f;
    *rects_out = r;
    *frustum_out = fr;
}

int scn_pavement_rows() { return pavement_rows; }

void update_scene_3d()
{
    // 1 to 10. camera, decisions, projection, sky and light
    scn_frame_flags f;
    scn_rects r;
    scn_frustum fr;
    scn_frame_open(&f, &r, &fr);
    // the sky, and each big layer after it as it is finished, goes to the
    // renderer at once: a renderer filling the window on threads of its own
    // fills one layer while the next is prepared (the picture is the same)
    OGL_layer_done();
    // 11. planet sphere, 12. world layers, 13. path, tows and refuelling
    if (f.vis_orbitstuff) sky_planet_sphere();
    world_layers(f);
    plot_path_tow_refuel();
    // 14. synthetic-vision HUD
    const int v = con.view_type;
    if (pln[0].HUD_type == 2 && set.HUD_on && hud_view(v)) {
        OGL_scissors(r.HUD_lft, r.HUD_bot, r.HUD_rgt - r.HUD_lft, r.HUD_top - r.HUD_bot);
        plot_cool_hud(0);
        OGL_scissors_end();
    }
    // 15. the own aircraft seen from the cockpit, over a fresh depth buffer
    if (cockpit_pass_wanted()) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glPushMatrix();
        OGL_viewport(3, fr.rat_lft, fr.rat_bot, fr.rat_rgt, fr.rat_top, r.pix_x1, r.pix_y1, r.pix_x2, r.pix_y2, 0.1f,
                     200.0f, con.zoom_act);
        glRotatef(con.cock_the, -1.0f, 0.0f, 0.0f);
        glRotatef(con.cock_psi, 0.0f, 1.0f, 0.0f);
        glTranslatef(-pln[0].peX, -pln[0].peY, -pln[0].peZ);
        plot_plane_3D(0, 1);
        glPopMatrix();
    }
    // 16. the 2-D design projection; windscreen precipitation
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    plot_window_precip(r.pix_x1, r.pix_y1, r.pix_x2, r.pix_y2, f.prim);
    // 17. HUD
    if (hud_view(v) && ((pln[0].HUD_type != 0 && set.HUD_on) || v == 622))
        plot_nrml_hud(r.HUD_lft, r.HUD_bot, r.HUD_rgt, r.HUD_top, 0);
    // 18. yaw string
    if (flt[0].v > 1.0f && pln[0].yawstringx > 0.0f && pln[0].yawstringy > 0.0f && v >= 600 && v <= 602)
        OGL_line(15, 1.0f, pln[0].yawstringx, pln[0].yawstringy, pln[0].yawstringx + 50.0f * flt[0].sinbeta,
                 pln[0].yawstringy + 50.0f * flt[0].cosbeta);
}

// ---------------------------------------------------------------- aircraft seen from outside

void plot_planes_ext(int plane_1_from_outside, int plane_2_from_outside)
{
    // the user's shadow at the ground under it, never depth-tested: fog on,
    // one unit, unlit, no alpha test, blending on, no depth test or writes
    OGL_setstate(2, 1, 3, 5, 8, 9, 11);
    OGL_bindtex(52, 1);
    OGL_setcolorINDEX(24, fltlim(0.2f * (r_manual_lighting + g_manual_lighting + b_manual_lighting), 0.0f, 0.75f));
    const float X = pln[0].size_x * std::fabs(flt[0].cosphi), Z = pln[0].size_z * std::fabs(flt[0].costhe);
    glPushMatrix();
    glTranslatef(flt[0].x, env.local_y_cg, flt[0].z);
    glRotatef(-flt[0].psi, 0.0f, 1.0f, 0.0f);
    // clockwise seen from above: a front face in the scene's winding
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-X, 0.0f, Z);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-X, 0.0f, -Z);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(X, 0.0f, -Z);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(X, 0.0f, Z);
    glEnd();
    glPopMatrix();

    const float ex = con.view_xyz[0], ey = con.view_xyz[1], ez = con.view_xyz[2];
    const int first = intmax2(plane_1_from_outside, 0), last = intmin2(plane_2_from_outside, FLT_PLN_DIM - 1);
    for (int p = first; p <= last; ++p) {
        const flit_struct& f = flt[p];
        if (!(pythag(f.x - ex, f.z - ez) < atm.vis_eff)) continue;
        glPushMatrix();
        glTranslatef(f.x, f.y, f.z);
        glRotatef(-f.psi, 0.0f, 1.0f, 0.0f);
        glRotatef(-f.the, -1.0f, 0.0f, 0.0f);
        glRotatef(-f.phi, 0.0f, 0.0f, 1.0f);
        // the simple geometry beyond 100 apparent sizes
        const int geo_vis =
            pythag(pln[p].size_x, pln[p].size_z) * con.zoom_act > 0.01f * pythag(f.x - ex, f.y - ey, f.z - ez) ? 1 : 0;
        plot_plane_3D(p, geo_vis);
        glPopMatrix();
    }
}

// ---------------------------------------------------------------- scene textures

namespace {

// The runway-marking kinds in index order: asphalt at 54 + 2k, concrete one
// higher.
const char* const k_rway_kinds[30] = {
    "rway_blas",         "rway_dis1",         "rway_dis2",         "rway_dis3",         "rway_thr1",
    "rway_thr2",         "numbers:rway_L",    "numbers:rway_C",    "numbers:rway_R",    "numbers:rway_0L",
    "numbers:rway_1L",   "numbers:rway_2L",   "numbers:rway_3L",   "numbers:rway_0R",   "numbers:rway_1R",
    "numbers:rway_2R",   "numbers:rway_3R",   "numbers:rway_4R",   "numbers:rway_5R",   "numbers:rway_6R",
    "numbers:rway_7R",   "numbers:rway_8R",   "numbers:rway_9R",   "rway_fdmk",         "rway_tdz1",
    "rway_tdz2",         "rway_tdz3",         "rway_turn",         "rway_pave",         "rway_line",
};

struct tex_file {
    int index;
    const char* file;
    int filter;
};

// The other scene textures before the clouds, and after them up to the
// roads; the clouds, moon, riverbank, trees and planet are loaded apart.
const tex_file k_scene_before_clouds[] = {
    {53, "runways:skids", BMP_BRIGHT_LINEAR},
    {114, "runways:grass:rway_line", BMP_KEY_LINEAR},
    {115, "runways:dirt:rway_line", BMP_KEY_LINEAR},
    {116, "runways:grav:rway_line", BMP_KEY_LINEAR},
    {117, "runways:asphalt:helipad", BMP_RGB_LINEAR},
    {118, "runways:concrete:helipad", BMP_RGB_LINEAR},
    {119, "runways:grass:helipad", BMP_KEY_LINEAR},
    {120, "runways:dirt:helipad", BMP_KEY_LINEAR},
    {121, "runways:lakebed:rway_lakebed", BMP_KEY_LINEAR},
    {122, "runways:grass:rway_thr1", BMP_KEY_LINEAR},
    {123, "runways:dirt:rway_thr1", BMP_KEY_LINEAR},
    {124, "runways:grav:rway_thr1", BMP_KEY_LINEAR},
    {192, "runways:taxiline", BMP_RGB_LINEAR},
    {125, "world:buildings:buildings", BMP_RGB_MIPMAP},
    {126, "world:buildings:buildings_LIT", BMP_RGB_MIPMAP},
    {127, "world:buildings:deck", BMP_RGB_LINEAR},
    {128, "world:buildings:surfaces", BMP_RGB_LINEAR},
    {129, "world:roads:cars", BMP_RGB_LINEAR},
    {130, "world:HITS1", BMP_RGB_MIPMAP},
    {131, "world:HITS2", BMP_RGB_MIPMAP},
    {310, "world:no_litemap", BMP_RGB_LINEAR},
};

const tex_file k_scene_after_clouds[] = {
    {133, "world:clouds:cld_cumulus", BMP_BRIGHT_LINEAR},
    {134, "world:fire:fire", BMP_BRIGHT_LINEAR},
    {135, "world:fire:flame_burner_fast", BMP_BRIGHT_LINEAR},
    {136, "world:fire:flame_burner_slow", BMP_BRIGHT_LINEAR},
    {137, "world:fire:flame_rocket_liq", BMP_BRIGHT_LINEAR},
    {138, "world:fire:flame_rocket_sol", BMP_BRIGHT_LINEAR},
    {139, "world:overlays:bsnow", BMP_BRIGHT_LINEAR},
    {140, "world:overlays:fence", BMP_BRIGHT_MIPMAP},
    {141, "world:overlays:lights", BMP_BRIGHT_LINEAR},
    {142, "world:overlays:prop_disc", BMP_BRIGHT_LINEAR},
    {143, "world:overlays:smoke", BMP_BRIGHT_LINEAR},
    {145, "world:overlays:wake", BMP_BRIGHT_LINEAR},
};

const tex_file k_scene_roads[] = {
    {185, "world:movie", BMP_RGB_MIPMAP},
    {186, "world:roads:highway", BMP_KEY_MIPMAP},
    {187, "world:roads:highway_bridge", BMP_KEY_MIPMAP},
    {188, "world:roads:trail", BMP_KEY_MIPMAP},
    {189, "world:roads:trail_bridge", BMP_KEY_MIPMAP},
    {190, "world:roads:railroad", BMP_KEY_MIPMAP},
    {191, "world:roads:railroad_bridge", BMP_KEY_MIPMAP},
};

constexpr int k_riverbank_max = 256;
unsigned char riverbank_mask[k_riverbank_max * k_riverbank_max];

void load_one(int index, const char* file, int filter)
{
    int dx = 0, dy = 0;
    OGL_texbmp(BMP_MAKE_TEXTURE, index, filter, file, &dx, &dy);
}

void load_table(const tex_file* t, size_t n)
{
    for (size_t k = 0; k < n; ++k) load_one(t[k].index, t[k].file, t[k].filter);
}

// The riverbank's brightness as an alpha-only mask with its mipmaps: the
// border drawn along the land-use edges.
void load_riverbank()
{
    int dx = 0, dy = 0;
    OGL_texbmp(BMP_MAKE_TEXTURE, 193, BMP_BRIGHT_LINEAR, "world:roads:riverbank", &dx, &dy);
    if (dx > k_riverbank_max || dy > k_riverbank_max || dx < 1 || dy < 1) {
        MACIBM_alert(0, "Oops!", "Riverbank texture cannot exceeed 256x256!", "", "", 16);
        return;
    }
    const int n = dx * dy;
    for (int p = 0; p < n; ++p) riverbank_mask[p] = scratch_array[size_t(p) * 4 + 3];
    OGL_load_tex("land-use border", 193, 0, GL_ALPHA, dx, dy, riverbank_mask);
    OGL_mini_me("land-use border", 193, BMP_RGB_MIPMAP, GL_ALPHA, dx, dy, riverbank_mask);
}

void load_scene_textures()
{
    char path[64];
    for (int surf = 0; surf < 2; ++surf)
        for (int k = 0; k < 30; ++k) {
            std::snprintf(path, sizeof path, "runways:%s:%s", surf == 0 ? "asphalt" : "concrete", k_rway_kinds[k]);
            load_one(54 + 2 * k + surf, path, BMP_RGB_LINEAR);
        }
    load_table(k_scene_before_clouds, std::size(k_scene_before_clouds));
    std::snprintf(path, sizeof path, "world:clouds:cld_cirrus%d", intrand(1, 4));
    load_one(132, path, BMP_BRIGHT_LINEAR);
    load_table(k_scene_after_clouds, std::size(k_scene_after_clouds));
    for (int n = 1; n <= 23; ++n) {
        std::snprintf(path, sizeof path, "world:moon:moon%02d", n);
        load_one(145 + n, path, BMP_BRIGHT_LINEAR);
    }
    load_table(k_scene_roads, std::size(k_scene_roads));
    load_riverbank();
}

void load_trees()
{
    load_one(198, "world:trees:tree_side", BMP_BRIGHT_MIPMAP);
    load_one(199, "world:trees:Tree1_0_0", BMP_BRIGHT_MIPMAP);
    char path[64];
    for (int n = 1; n <= 5; ++n) {
        std::snprintf(path, sizeof path, "world:trees:Tree1_%d_0", n);
        load_one(199 + n, path, BMP_KEY_MIPMAP);
    }
}

}  // namespace

void texture_update()
{
    static int last_planet = -99, last_tres = -99;
    static bool started = false;
    static int prev_tres = 0;
    if (!started) {
        started = true;
        prev_tres = mnw.tres;
    }

    // 1. a new resolution setting: the aircraft paint and shadows depend on
    // it, so every aircraft reloads and the flight restarts on the runway
    if (mnw.tres != prev_tres) {
        for (int p = 0; p < 8; ++p) load_plane(p);
        MACIBM_startwind(0, "texture_update");
        load_region(1, "texture_update");
        init_flt_0(208, 201);
    }
    // 2. the planet's two halves
    if (mnw.tres != last_tres || mnw.planet != last_planet) {
        load_one(205, mnw.planet == 1 ? "mars1" : "earth1", BMP_RGB_LINEAR);
        load_one(206, mnw.planet == 1 ? "mars2" : "earth2", BMP_RGB_LINEAR);
    }
    // 3, 4. everything else but the trees
    if (mnw.tres != last_tres) load_scene_textures();
    // 5. the trees
    if (mnw.planet != last_planet || mnw.tres != last_tres) load_trees();
    // 6.
    last_planet = mnw.planet;
    last_tres = mnw.tres;
    prev_tres = mnw.tres;
}
