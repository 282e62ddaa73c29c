// The moving-map family of glass displays, its overlay selector and the
// EFIS elements. Every map object goes through one projection: metres
// relative to the user's aircraft, turned so that the map's up heading points
// up, scaled so that the range reaches the compass arc.
#include "P_UPDATE_efis.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_PANEL.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "P_UTILS.h"
#include "P_UTILS_input.h"
#include "P_UTILS_tapes.h"
#include "ZQPluginGlue.h"

// Draws the glass map displays, handles their overlay buttons and shows the small EFIS readouts,
// working on whichever instrument ins_type currently selects. For a map, frame_of fixes rectangle,
// centre, scale and turn once, and the drawing helpers then place their objects from that frame.
// update_EFIS_mode flips the six overlay switches below, which the map code reads in later
// drawing. Panel state is global: the switches, the compact map's mode and the last traffic alert
// are shared by the displays rather than kept per instrument.
int EFIS_wxr = 1, EFIS_tcas = 1, EFIS_apt = 1, EFIS_wpt = 1, EFIS_vor = 1, EFIS_ndb = 1;
// Layout of the compact map (type 331), handed to frame_of: 0 is DP, 1 is EN, 2 is AR. The other
// maps pass 1 regardless of this value.
int arg_mode = 1;
// Alert result of the last map drawn, kept so that the sound starts only when the alert goes from
// 0 to 1.
int o_tcas_alert = 0;

namespace {

constexpr int k_failed = 6;
constexpr int k_fail_efis = 7;
constexpr int k_fail_nav_display = 8;
constexpr int k_font = 107;
// Turns texel positions on a 512-texel sheet into texture coordinates.
constexpr float k_texel = 1.0f / 512.0f;

bool in(int t, int lo, int hi) { return t >= lo && t <= hi; }
bool failed(int slot) { return flt[0].fail_stat[slot] == k_failed; }
// tall and short map displays (the ones with an HSI mode and failure 8)
bool tall_or_short(int t) { return in(t, 185, 187) || in(t, 371, 373); }

// The display rectangle, centre, radius, scale and turn of the current map.
struct efis_frame {
    // Corners are relative to the instrument's origin and already multiplied by the instrument
    // scale; the window offset mnw.win_x, mnw.win_y is not included.
    float sitx1, sity1, sitx2, sity2;
    float cx, cy;
    float R;                // pix_offset_y2: centre to compass arc
    float pix_per_meter;
    float psi_map;          // the heading that points up
    float psi_acf;          // the turn of the own symbol
    float map_range;        // nm
};

bool frame_of(int t, int layout, float u, efis_frame* f)
{
    struct geo { int type; float x0, y0, w, h; };
    static const geo k_geo[] = {
        {185, -95, -115, 190, 230}, {186, -95, -120, 190, 230}, {187, -95, -135, 190, 230},
        {371, -95, -75, 190, 160},  {372, -95, -80, 190, 160},  {373, -95, -95, 190, 160},
        {331, -40, -40, 63, 80},    {333, -43, -45, 86, 89},    {191, -111, -118, 222, 256},
    };
    const geo* g = nullptr;
    for (const geo& k : k_geo)
        if (k.type == t) g = &k;
    // A type missing from the table leaves the frame unfilled, so the caller must stop on false.
    if (!g) return false;
    const float x0 = g->x0 * u, y0 = g->y0 * u, w = g->w * u, h = g->h * u;
    f->sitx1 = x0;
    f->sity1 = y0;
    f->sitx2 = x0 + w;
    f->sity2 = y0 + h;
    f->cx = x0 + w / 2.0f;
    const float y1 = layout == 1 ? 0.15f * h : 0.5f * h;
    f->R = layout == 1 ? 0.85f * h : 0.5f * h;
    f->cy = y0 + y1;
    f->map_range = efis_map_range(set.EFIS_map_range_selector);
    f->pix_per_meter = f->R / (f->map_range * con.nmtomtrs);
    // Layout 2 is north-up: the map stays still and the own symbol turns with the heading. In the
    // others the map turns and the symbol stays upright, so exactly one of the two angles carries
    // psi.
    f->psi_map = layout == 2 ? 0.0f : flt[0].psi;
    f->psi_acf = layout == 2 ? flt[0].psi : 0.0f;
    return true;
}

// The map point of local (x, z), metres.
void project(const efis_frame& f, float x, float z, float* X, float* Y)
{
    // Local z grows southwards, which is why Y subtracts its term while X adds. Turning by 360
    // minus psi_map brings that heading to the top.
    const float dx = x - flt[0].x, dz = z - flt[0].z;
    *X = f.cx + f.pix_per_meter * rx3d(dx, dz, 360.0f - f.psi_map);
    *Y = f.cy - f.pix_per_meter * rz3d(dx, dz, 360.0f - f.psi_map);
}

void project_latlon(const efis_frame& f, float lat, float lon, float* X, float* Y)
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    // The aircraft's own height only serves the conversion; the resulting y is dropped because the
    // map is flat.
    xyz_with_latlonel(&x, &y, &z, lat, lon, flt[0].h);
    project(f, x, z, X, Y);
}

// A fixed-size identifier as a terminated text.
template <size_t N> void copy_id(char (&out)[N], const char* in, size_t len)
{
    // At most N - 1 characters are copied, leaving room for the terminator. An identifier that
    // fills its field without a zero is read no further than len, and loses its last character
    // when len equals N.
    const size_t n = strnlen(in, len < N ? len : N - 1);
    std::memcpy(out, in, n);
    out[n] = 0;
}

// ------------------------------------------------------------ map parts
void compact_map_buttons(float u)
{
    // Button centres are unscaled panel offsets, while the boxes drawn below are multiplied by u.
    // The pairs must move together: the DP box spans 23 to 35, centred on the button's 29.
    if (bool_but(38, 29, 7, 0)) arg_mode = 0;
    if (bool_but(38, 14, 7, 0)) arg_mode = 1;
    if (bool_but(38, -1, 7, 0)) arg_mode = 2;
    int& sel = set.EFIS_map_range_selector;
    // Clamping to 0..6 keeps the selector inside efis_map_range's table, so pressing past either
    // end changes nothing.
    if (bool_but(38, -18, 7, 0)) sel = intlim(sel - 1, 0, 6);
    if (bool_but(38, -32, 7, 0)) sel = intlim(sel + 1, 0, 6);
    static const char* const k_label[3] = {"DP", "EN", "AR"};
    static const float k_y[3] = {23, 8, -7};
    for (int m = 0; m < 3; ++m) {
        const bool now = m == arg_mode;
        OGL_fillrect(now ? 68 : 71, 1.0f, 32.0f * u, k_y[m] * u, 13.0f * u, 12.0f * u);
        OGL_string(now ? 66 : 68, 34.0f * u, k_y[m] * u + 2.0f, k_label[m], 9999.0f, k_font);
    }
}

void weather_picture(const efis_frame& f)
{
    float x[4], y[4];
    // The corners are projected one by one so the picture turns and scales with the map. On a
    // north-up map they run lower left, upper left, upper right, lower right, because hiz is the
    // southern edge.
    project(f, mnw.lox, mnw.hiz, &x[0], &y[0]);
    project(f, mnw.lox, mnw.loz, &x[1], &y[1]);
    project(f, mnw.hix, mnw.loz, &x[2], &y[2]);
    project(f, mnw.hix, mnw.hiz, &x[3], &y[3]);
    plot_radar_tex(f.sitx1, f.sity1, f.sitx2, f.sity2, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], 1.0f);
}

// Compass card, lubber line, range marks, heading bug and bearing pointers,
// about the map centre.
void compass_arc(const efis_frame& f, int C)
{
    const float u = ins_size, R = f.R;
    // The card and pointers are drawn about the window origin, so the origin is moved to the map
    // centre for this routine. It must be restored before returning, or later drawing would be
    // displaced.
    const float save_x = mnw.win_x, save_y = mnw.win_y;
    mnw.win_x += f.cx;
    mnw.win_y += f.cy;
    if (mnw.tres >= 3) plot_DG(f.psi_map + mnw.mag_var, R, 3, 1);
    OGL_line(61, 1.0f, 0.0f, 0.0f, 0.0f, R);
    OGL_string(C, -2.0f, 0.75f * R - 3.0f, "-", 9999.0f, k_font);
    OGL_string(C, -2.0f, 0.5f * R - 3.0f, "-   nm", 9999.0f, k_font);
    OGL_number(C, 4.0f, 0.5f * R - 3.0f, f.map_range * 0.5f, 3, 0, 0, k_font);
    OGL_string(C, -2.0f, 0.25f * R - 3.0f, "-", 9999.0f, k_font);

    // The angle runs clockwise from straight up, hence sine for x and cosine for y: 90 degrees to
    // the right gives (R, 0).
    const float b = (nav.ap_hdg - flt[0].psi) * float(kq_degtorad);
    OGL_line(72, 0.75f, 0.0f, 0.0f, R * std::sin(b), R * std::cos(b));

    // Selector value 2 shows radios 0 and 1, value 1 shows radios 2 and 3, the same pairing
    // dme_readout uses. Head and tail are the symbols for the two ends of one pointer.
    struct pointer { int w; const int* sel; int value, head, tail; };
    const pointer k_ptr[4] = {{0, &nav.efis_dme1_sel, 2, 82, 83},
                              {1, &nav.efis_dme2_sel, 2, 84, 85},
                              {2, &nav.efis_dme1_sel, 1, 86, 87},
                              {3, &nav.efis_dme2_sel, 1, 88, 89}};
    // plot_INS_needle is given unscaled positions, so the radius is divided by u first.
    const float r = R / u;
    for (const pointer& p : k_ptr) {
        if (nav.rad_type[p.w] == 0 || *p.sel != p.value) continue;
        // atan2(dx, -dz) is the bearing clockwise from north; taking off the heading makes it
        // relative to the nose. A station due east with the heading at 30 gives 60 degrees to the
        // right.
        const float a = std::atan2(nav.rad_x[p.w] - flt[0].x, flt[0].z - nav.rad_z[p.w]) -
                        flt[0].psi * float(kq_degtorad);
        const float deg = a * float(kq_radtodeg);
        plot_INS_needle(r * std::sin(a), r * std::cos(a), deg, p.head);
        plot_INS_needle(-r * std::sin(a), -r * std::cos(a), deg, p.tail);
    }
    mnw.win_x = save_x;
    mnw.win_y = save_y;
}

void route(const efis_frame& f)
{
    // An entry counts only if it has a type and both coordinates are more than 0.01 degrees from
    // zero, which screens out blank positions.
    auto used = [](int i) {
        return nav.fms_type[i] != 0 && std::fabs(nav.fms_lat[i]) > 0.01f && std::fabs(nav.fms_lon[i]) > 0.01f;
    };
    // The loop stops one short because it reads entry i + 1. An unused entry breaks the line
    // instead of being bridged: with entry 2 blank, 1 to 3 is not joined.
    for (int i = 0; i < NAV_FMS_DIM - 1; ++i) {
        if (!used(i) || !used(i + 1)) continue;
        float x1, y1, x2, y2;
        project_latlon(f, nav.fms_lat[i], nav.fms_lon[i], &x1, &y1);
        project_latlon(f, nav.fms_lat[i + 1], nav.fms_lon[i + 1], &x2, &y2);
        OGL_line(73, 1.0f, x1, y1, x2, y2);
    }
}

// The GPS destination's world index of kind `kind` when the destination is
// of that kind and its index lies in the table (last index in use), else -1.
int gps_dest_of(int kind, int index, int last)
{
    // The -1 result can never equal a loop index, so callers compare against it without a separate
    // test.
    if (nav.gps_dest_type != kind) return -1;
    if (index < 0 || index > last) return -1;
    return index;
}

void symbols(const efis_frame& f, int t, int C)
{
    // The *_wrl_max values are treated as last indices, not counts, and are capped at the table
    // size so the loops below stay in bounds.
    const int nav_last = intmin2(nav_wrl_max, NAV_WRL_DIM - 1);
    const int fix_last = intmin2(fix_wrl_max, FIX_WRL_DIM - 1);
    const int apt_last = intmin2(apt_wrl_max, APT_WRL_DIM - 1);
    const int dest_fix = gps_dest_of(11, nav.gps_fix_index, fix_last);
    const int dest_vor = gps_dest_of(3, nav.gps_vor_index, nav_last);
    const int dest_ndb = gps_dest_of(2, nav.gps_ndb_index, nav_last);
    const int dest_apt = gps_dest_of(1, nav.gps_apt_index, apt_last);
    auto sym = [&](int kind, int n, float lat, float lon) {
        plot_nav(kind, n, lat, lon, f.cx, f.cy, f.sitx1, f.sity1, f.sitx2, f.sity2, f.psi_map, f.map_range,
                 f.pix_per_meter);
    };

    // State, texture and colour are set before glBegin because OpenGL forbids state and texture
    // binding changes inside a begin/end pair. plot_nav is called within the pair and adds its
    // quads to the batch.
    OGL_setstate(3, 1, 5, 6, 9, 11, 13);
    OGL_bindtex(near_tex(), 1);
    OGL_setcolorINDEX(C, 1.0f);
    glBegin(GL_QUADS);
    // The destination fix is drawn even when it is outside the loaded region; the compact map
    // leaves fixes out altogether.
    if (EFIS_wpt && t != 331)
        for (int i = 0; i <= fix_last; ++i)
            if (fix_inreg[i] || i == dest_fix) sym(11, i, fix_lat[i], fix_lon[i]);
    for (int i = 0; i <= nav_last; ++i) {
        // A destination VOR or NDB passes this region test too, but still obeys its overlay switch
        // below.
        if (!nav_inreg[i] && i != dest_vor && i != dest_ndb) continue;
        const int k = nav_type[i];
        if ((k == 3 && EFIS_vor) || (k == 2 && EFIS_ndb)) sym(k, i, nav_lat[i], nav_lon[i]);
    }
    if (EFIS_apt)
        for (int l = 0; l <= intmin2(apt_lcl_max, APT_LCL_DIM - 1); ++l) {
            const int a = apt_lcl_to_wrl[l];
            // The destination airport is skipped here because destination_runway draws it with its
            // own symbol.
            if (a < 0 || a > apt_last || a == dest_apt) continue;
            // An airport is placed at the position of its first runway, so one without a valid
            // runway index is not drawn.
            const int r = apt_lo_ind[a];
            if (r < 0 || r >= RWY_WRL_DIM) continue;
            sym(1, a, rwy_lat[r], rwy_lon[r]);
        }
    glEnd();
}

// The GPS destination airport's runway symbol, the extended centre line of
// the runway in use and the airport's identifier.
void destination_runway(const efis_frame& f)
{
    const int detail_apt_wrl = gps_dest_of(1, nav.gps_apt_index, intmin2(apt_wrl_max, APT_WRL_DIM - 1));
    if (detail_apt_wrl < 0) return;
    const int r = apt_lo_ind[detail_apt_wrl];
    if (r < 0 || r >= RWY_WRL_DIM) return;
    float px = 0.0f, py = 0.0f, pz = 0.0f;
    xyz_with_latlonel(&px, &py, &pz, rwy_lat[r], rwy_lon[r], flt[0].h);
    const float h = rwy_hdng[r];
    // the flight plan's form stores 0 (the first end) or 1 (the other)
    const float h2 = (h + (atc.plan_rwy_dir != 0 ? 180.0f : 0.0f)) * float(kq_degtorad);
    // The line runs 20 km backwards along the landing heading, towards the approach side. For
    // heading 90 and direction 0, q lies 20 km west of p.
    const float qx = px - 20000.0f * std::sin(h2), qz = pz + 20000.0f * std::cos(h2);
    float X1, Y1, X2, Y2;
    project(f, px, pz, &X1, &Y1);
    project(f, qx, qz, &X2, &Y2);
    const float u = ins_size;
    plot_INS_needle(X1 / u, Y1 / u, h - f.psi_map, 62);
    OGL_line(61, 0.5f, X1, Y1, X2, Y2);
    char id[APT_ID_LEN];
    copy_id(id, apt_id[detail_apt_wrl], APT_ID_LEN);
    OGL_string(61, X1 - 11.0f, Y1 - 15.0f, id, 9999.0f, k_font);
}

void ships(const efis_frame& f)
{
    static const char* const k_name[2] = {"CARRIER", "FRIGATE"};
    for (int s = 0; s < 2; ++s) {
        float X, Y;
        project(f, env.boat_x[s], env.boat_z[s], &X, &Y);
        // Whole-pixel positions keep the 14-texel symbol on a 14-pixel quad, one texel to a pixel.
        X = std::round(X);
        Y = std::round(Y);
        if (!in_efis(f.sitx1, f.sity1, f.sitx2, f.sity2, X, Y)) continue;
        OGL_string(68, X - 21.0f, Y - 13.0f, k_name[s], 9999.0f, k_font);
        const float s1 = 7.0f * k_texel, s2 = 21.0f * k_texel, t1 = 91.0f * k_texel, t2 = 105.0f * k_texel;
        OGL_2dquad(lin_tex(), 61, 1.0f, X - 7.0f, Y - 7.0f, s1, t1, X - 7.0f, Y + 7.0f, s1, t2, X + 7.0f, Y + 7.0f, s2,
                   t2, X + 7.0f, Y - 7.0f, s2, t1, 1, 6, 9);
    }
}

// Other aircraft with their relative altitude; 1 when one is close enough
// for the aural alert.
int traffic(const efis_frame& f)
{
    // Aircraft 0 is the user's, so the last index is the count minus one, capped at the table. The
    // next two tests override it in order: planet 1 wins and shows no traffic.
    int p_max = intlim(ZQPGetNumberPlanesToHandle(8, 0) - 1, 0, FLT_PLN_DIM - 1);
    if (net.use_ip[0]) p_max = 1;
    if (mnw.planet == 1) p_max = 0;
    int tcas_alert = 0;
    for (int i = 1; i <= p_max; ++i) {
        float X, Y;
        project(f, flt[i].x, flt[i].z, &X, &Y);
        // Aircraft outside the visible map area are neither drawn nor able to raise the alert.
        if (!in_efis(f.sitx1, f.sity1, f.sitx2, f.sity2, X, Y)) continue;
        const float dh = (flt[i].y - flt[0].y) * con.mtrstoft;
        const float d = pythag(flt[i].x - flt[0].x, flt[i].z - flt[0].z) * con.mtrstonm;
        // Later tests overwrite earlier ones, so they must run from loose to tight. At 400 ft and
        // 3 nm the colour ends as 73; at 400 ft and 6 nm it stays 85.
        int col = 61;
        if (std::fabs(dh) < 1000.0f && d < 8.0f) col = 85;
        if (std::fabs(dh) < 500.0f && d < 4.0f) col = 73;
        if (std::fabs(dh) < 100.0f && d < 1.0f && flt[0].onground_any == 0) tcas_alert = 1;
        OGL_string(col, X - 2.0f, Y - 2.0f, "o", 9999.0f, k_font);
        // Relative altitude is shown in hundreds of feet: 1200 ft above reads 12.
        OGL_number(col, X - 8.0f, Y - 10.0f, dh * 0.01f, 3, 0, 1, k_font);
    }
    return tcas_alert;
}

// ------------------------------------------------------------ elements
void wind_readout()
{
    const flit_struct& f = flt[0];
    // The signs give the direction the wind comes from: air moving due east gives -90, wrapped to
    // 270 before any magnetic correction.
    float dir = fltwrap(std::atan2(-atm.wind_vx, atm.wind_vz) * float(kq_radtodeg) + mnw.mag_var, 0.0f, 360.0f);
    // The limit follows panel_shown so that the number fits its two digits whatever that call
    // returns.
    const float mag = fltlim(panel_shown(pythag(atm.wind_vx, atm.wind_vz) * con.msctokts), 0.0f, 99.0f);
    if (mag < 0.01f) dir = 0.0f;
    OGL_number(61, -19, 9, panel_shown(f.v * con.msctokts), 3, 0, 0, k_font);
    OGL_number(61, 13, 9, panel_shown(f.av * con.msctokts), 3, 0, 0, k_font);
    OGL_number(61, -28, 0, panel_shown(dir), 3, 0, 0, k_font);
    OGL_number(61, 0, 0, mag, 2, 0, 0, k_font);
    // Adding 180 makes the arrow point where the wind is going. Wind from 270 with heading 270
    // gives 180, an arrow pointing down for a headwind.
    const float rel_dir = fltwrap(dir - f.magpsi + 180.0f, 0.0f, 360.0f);
    plot_INS_needle(-19, -12, panel_shown(rel_dir), 61);
}

void dme_readout(int side)
{
    const int sel = side == 1 ? nav.efis_dme1_sel : nav.efis_dme2_sel;
    int state = 0, w = 0, col = 0;
    if (sel == 2) state = 1, w = side == 1 ? 0 : 1, col = 66;
    else if (sel == 1) state = 0, w = side == 1 ? 2 : 3, col = 89;
    else return;
    plot_INS_handle(0, 6, state);
    if (!nav.has_dme[w]) {
        OGL_string(col, -12, -5, "---", 9999.0f, k_font);
        return;
    }
    char id[NAV_ID_LEN];
    copy_id(id, nav.rad_id[w], NAV_ID_LEN);
    OGL_string(col, -12, -5, id, 9999.0f, k_font);
    OGL_number(col, -12, -15, panel_shown(nav.dme_dist[w]), 4, 1, 0, k_font);
}

void waypoint_readout()
{
    const float v = flt[0].v;
    // Seconds to go. The starting value stands when the speed is zero, which also avoids the
    // division.
    float ete = 999.0f;
    if (v > 0.0f) ete = nav.gps_dis / v;
    if (!(ete >= 0.0f)) ete = 0.0f;  // NaN as well
    ete = fltmin2(ete, 999.0f);
    // Wrapping at 86400 carries an arrival past midnight into the next day: 86000 + 600 becomes
    // 200.
    const float eta = fltwrap(panel_shown(msc.time_zulu) + ete, 0.0f, 86400.0f);
    const float hours = std::trunc(eta / 3600.0f);
    // Despite the name, this holds whole seconds past the hour. An eta of 45296 gives 12 hours and
    // 2096 here, divided by 60 only when drawn.
    const float minutes = std::trunc(eta - 3600.0f * hours);
    char id[NAV_ID_LEN];
    copy_id(id, nav.rad_id[4], NAV_ID_LEN);
    OGL_string(61, 0, 6, id, 9999.0f, k_font);
    OGL_string(61, 0, -3, "  :  z", 9999.0f, k_font);
    OGL_number(61, 0, -3, hours, 2, 0, 0, k_font);
    OGL_number(61, 18, -3, minutes / 60.0f, 2, 0, 0, k_font);
    OGL_string(61, 0, -12, "     nm", 9999.0f, k_font);
    OGL_number(61, 0, -12, panel_shown(nav.gps_dis * con.mtrstonm), 5, 1, 0, k_font);
}

void gear_indication()
{
    // A symbol appears only when all three agree, fully up or fully down; in transit or with mixed
    // positions nothing is drawn.
    const float* g = pln[0].gear_deploy;
    if (g[52] < 0.01f && g[53] < 0.01f && g[54] < 0.01f) plot_INS_handle(0, 0, 0);
    else if (g[52] > 0.99f && g[53] > 0.99f && g[54] > 0.99f) plot_INS_handle(0, 0, 1);
}

}  // namespace

float efis_map_range(int sel)
{
    static const float k_range[7] = {10, 20, 40, 80, 160, 320, 640};
    return (sel >= 0 && sel <= 6) ? k_range[sel] : 10.0f;
}

int in_efis(float x1, float y1, float x2, float y2, float x, float y)
{
    if (x < x1 || x > x2 || y < y1 || y > y2) return 0;
    if (::ins_type == 331) return 1;
    // Keeps points inside a 90-degree wedge opening upwards from the bottom edge at x = 0. With y1
    // = -115, the point (20, -80) is inside since 35 exceeds 20, but (50, -80) is not. The compact
    // map uses the plain rectangle.
    return (y > y1 + x && y > y1 - x) ? 1 : 0;
}

// Here ins_type is the kind of map object and hides the global of that name, which in_efis still
// reads. Call it only between glBegin(GL_QUADS) and glEnd with the symbol texture bound, since it
// emits bare vertices.
void plot_nav(int ins_type, int n, float lat, float lon, float mapx, float mapy, float mapx1, float mapy1, float mapx2,
              float mapy2, float map_psi, float map_ran, float pix_per_meter)
{
    // the symbol's lower-left texel and the label of each kind
    int s = 0, t = 0;
    const char* name = nullptr;
    size_t len = 0;
    bool label = false;
    switch (ins_type) {
    case 1:
        if (n < 0 || n >= APT_WRL_DIM) return;
        s = 56, t = 215, name = apt_id[n], len = APT_ID_LEN, label = true;
        break;
    case 2:
    case 3:
        if (n < 0 || n >= NAV_WRL_DIM) return;
        s = ins_type == 2 ? 56 : 41, t = ins_type == 2 ? 231 : 215;
        // Labels thin out as the range grows: navaids lose theirs from 80 nm, fixes from 40 nm,
        // airports keep them.
        name = nav_id[n], len = NAV_WRL_ID_LEN, label = map_ran < 80.0f;
        break;
    case 11:
        if (n < 0 || n >= FIX_WRL_DIM) return;
        s = 41, t = 231, name = fix_name[n], len = FIX_NAME_LEN, label = map_ran < 40.0f;
        break;
    default: return;
    }
    float x = 0.0f, y = 0.0f, z = 0.0f;
    xyz_with_latlonel(&x, &y, &z, lat, lon, 0.0);
    const float dx = x - flt[0].x, dz = z - flt[0].z;
    const float X = mapx + pix_per_meter * rx3d(dx, dz, 360.0f - map_psi);
    const float Y = mapy - pix_per_meter * rz3d(dx, dz, 360.0f - map_psi);
    if (X < mapx1 || X > mapx2 || !in_efis(mapx1, mapy1, mapx2, mapy2, X, Y)) return;

    // Raw GL vertices bypass the window offset, so it is added here; rounding comes after it so
    // the final position falls on whole pixels.
    const float wx = std::round(X + mnw.win_x), wy = std::round(Y + mnw.win_y);
    const float s1 = float(s) * k_texel, s2 = float(s + 14) * k_texel;
    const float t1 = float(t) * k_texel, t2 = float(t + 14) * k_texel;
    glTexCoord2f(s1, t1);
    glVertex2f(wx - 7.0f, wy - 7.0f);
    glTexCoord2f(s1, t2);
    glVertex2f(wx - 7.0f, wy + 7.0f);
    glTexCoord2f(s2, t2);
    glVertex2f(wx + 7.0f, wy + 7.0f);
    glTexCoord2f(s2, t1);
    glVertex2f(wx + 7.0f, wy - 7.0f);
    if (!label) return;
    const size_t k = strnlen(name, len);
    // Characters are 6 pixels apart, so half the text width is 3 per character: a four-letter name
    // starts 12 pixels left.
    const float x0 = wx - 3.0f * float(k);
    for (size_t c = 0; c < k; ++c)
        OGL_char(x0 + 6.0f * float(c), wy - 15.0f, int(static_cast<unsigned char>(name[c])), k_font);
}

void update_EFIS_mode()
{
    if (!avio_working()) return;
    static const float k_x[6] = {-51, -31, -11, 9, 29, 49};
    int* const sw[6] = {&EFIS_wxr, &EFIS_tcas, &EFIS_apt, &EFIS_wpt, &EFIS_vor, &EFIS_ndb};
    // Presses are handled before the marks are drawn, so a change shows in the same call.
    for (int k = 0; k < 6; ++k)
        if (bool_but(k_x[k], -2, 7, 0)) *sw[k] = *sw[k] ? 0 : 1;
    const float u = ins_size;
    for (int k = 0; k < 6; ++k)
        if (*sw[k]) plot_INS_handle(k_x[k] * u, -2.0f * u, 0);
}

void update_EFIS_map()
{
    const int t = ins_type;
    // HSI mode is handed over before the avionics and failure tests below, which therefore do not
    // apply to it here.
    if (tall_or_short(t) && set.EFIS_map_mode == 0) {
        update_DG_HSI(0);
        return;
    }
    if (!avio_working()) return;
    if (tall_or_short(t) && failed(k_fail_nav_display)) return;
    const float u = ins_size;
    if (t == 331) compact_map_buttons(u);

    efis_frame f{};
    if (!frame_of(t, t == 331 ? arg_mode : 1, u, &f)) return;
    const int C = t == 331 ? 66 : 61;
    // Type 333 is a weather-only display and ignores the overlay switch; the compact map never
    // shows weather.
    const bool shows_wx = t == 333 || ((tall_or_short(t) || t == 191) && EFIS_wxr);
    if (atm.rain > 0.0f && shows_wx) weather_picture(f);

    if (t != 333) {
        // Clipping stays on until OGL_scissors_end, so no return may be added in between.
        OGL_scissors(f.sitx1, f.sity1, f.sitx2 - f.sitx1, f.sity2 - f.sity1);
        if (t != 331) {
            compass_arc(f, C);
            route(f);
        }
        symbols(f, t, C);
        if (EFIS_apt) destination_runway(f);
        if (EFIS_apt && set.draw_ships) ships(f);
        int tcas_alert = 0;
        if (EFIS_tcas && (tall_or_short(t) || t == 191)) tcas_alert = traffic(f);
        if (tcas_alert && !o_tcas_alert) play_buffer(44, 0, 1.0f, 1.0f);
        // Stored even when zero, so that a later alert sounds again.
        o_tcas_alert = tcas_alert;
        OGL_scissors_end();

        if (tall_or_short(t) || t == 191) {
            plot_INS_handle(1, f.sity2 + 6.0f, 1);
            const flit_struct& a = flt[0];
            // At very low speed the flight path angle means little, so the readout moves from
            // heading at 0 m/s to path at 10 m/s.
            const float trk = fltwrap(interp(0.0f, a.psi, 10.0f, a.hpath, a.v, 0) + mnw.mag_var, 0.0f, 360.0f);
            OGL_number(C, -8, f.sity2 + 4.0f, panel_shown(trk), 3, 0, 0, k_font);
        }
    }
    // Drawn last so that the own symbol lies on top of the map.
    plot_INS_needle(f.cx / u, f.cy / u, f.psi_acf, t == 331 ? 59 : 60);
}

void update_EFIS_element()
{
    // This gate covers all the elements; types 179 and 183 also go blank on the nav display
    // failure.
    if (!avio_working() || failed(k_fail_efis)) return;
    const int t = ins_type;
    const flit_struct& f = flt[0];
    switch (t) {
    case 166: update_arthoriz(0); break;
    case 167: case 168: case 169: update_DG_HSI(0); break;
    case 170: update_airspeed(); break;
    case 171: update_altitude(); break;
    case 172: case 181: update_VVI(); break;
    case 173: case 174: update_loc_gls(f.magpsi); break;
    case 175: wind_readout(); break;
    case 176: dme_readout(1); break;
    case 177: dme_readout(2); break;
    case 178: waypoint_readout(); break;
    case 179:
        if (!failed(k_fail_nav_display))
            OGL_number(61, -9, -4, panel_shown(pythag(f.vx_acf_axis, f.vz_acf_axis) * con.msctokts), 3, 0, 0, k_font);
        break;
    case 180: OGL_number(61, -6, -4, panel_shown(f.machno), 5, 3, 0, k_font); break;
    case 182: OGL_number(61, -4, -4, panel_shown(nav.radalt_dh), 4, 0, 0, k_font); break;
    case 183:
        if (!failed(k_fail_nav_display)) {
            // Limiting to 0..1 keeps the bar within its 35 units. It hangs from y = 14: at 0.4 it
            // is 14 long and ends at 0.
            const float fl = fltlim(panel_shown(f.flaprat), 0.0f, 1.0f);
            OGL_fillrect(62, 1.0f, -5.0f, 14.0f - 35.0f * fl, 9.0f, 35.0f * fl);
        }
        break;
    case 184: gear_indication(); break;
    default: break;
    }
}
