// The map screens: layout, placement fields, the button column of the
// region map, pan and zoom, centring, the click that places the user's
// aircraft, and the airport map's approach profile.
#include "DO_MAPS.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "GENWRLD.h"
#include "KQ_BTN.h"
#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MAP_PLOT.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

namespace {

// Runs the map screens one frame at a time, with manage_map as the entry. It lays out the box,
// takes the placement fields and buttons, works pan, zoom and centring into one lower left corner
// (env.map_x, env.map_z) and a scale, draws the map from them, and only then looks at a click or
// draws the approach profile. The box limits must be set first, since view_w and view_h need them,
// and the profile must come last, since it overwrites them. This flag and the key below last
// between frames until map_reset_view clears them.
int32_t g_follow = 0;         // keep the user's aircraft in the middle
int32_t g_last_key = -999;    // the view last centred

int planet_index() { return mnw.planet == 1 ? 1 : 0; }

// A whole number limited to lo..hi, rounded half away from zero.
long long field_value(double v, double lo, double hi)
{
    if (std::isnan(v)) v = lo;
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return std::llround(v);
}

// The map box's width and height in metres at the current zoom.
float view_w() { return (mnw.map_bound_x2 - mnw.map_bound_x1) * con.pixtomtr / mnw.map_zoom; }
float view_h() { return (mnw.map_bound_y2 - mnw.map_bound_y1) * con.pixtomtr / mnw.map_zoom; }

const char* text_entry(int n) { return n >= 0 && n < MNW_TEXT_DIM ? mnw.text[n] : ""; }

// Heading, altitude and speed of the next placement.
void placement_fields()
{
    const float W = mnw.win_dx, H = mnw.win_dy;
    const float vmax = map_speed_limit_kts(set.start_ele);

    float psi = set.start_psi;
    BTN_float_range(66, W - 70.0f, H - 86.0f, &psi, 3, 0, 0.0f, 360.0f, text_entry(0),
                    "This is the heading that the aircraft will be placed at if you click on the map.");
    set.start_psi = psi;

    // The field works in feet on a copy, and metres are written back only after a change;
    // otherwise the conversion there and back could shift the stored altitude a little in every
    // frame.
    const float ft0 = set.start_ele * con.mtrstoft;
    float ft = ft0;
    BTN_float_range(66, W - 100.0f, H - 136.0f, &ft, 6, 0, 0.0f, 999999.0f, text_entry(1),
                    "This is the altitude that the aircraft will be placed at if you click on the map.");
    if (ft != ft0) set.start_ele = ft * con.fttomtrs;

    const float kt0 = set.start_v * con.msctokts;
    float kt = kt0;
    BTN_float_range(66, W - 90.0f, H - 186.0f, &kt, 5, 0, 0.0f, vmax, text_entry(2),
                    "This is the true groundspeed that the aircraft will be placed at if you click on the map.");
    if (kt != kt0) set.start_v = kt * con.ktstomsc;
}

// The column of buttons of the region map.
void screen_buttons()
{
    struct button { float y; const char* label; int32_t menu; };
    static const button k_buttons[] = {
        {550, "Internet Setup", 301}, {515, " Load Aircraft", 100}, {490, "Load Situation", 103},
        {455, " Go To Airport", 208}, {430, " Date and Time", 308}, {405, "Wxr Atmosphere", 310},
        {380, "     Wxr Water", 311}, {355, "   Set Weights", 313}, {330, "    Fail Panel", 317},
        {305, "Fail Equipment", 318}, {280, "  Fail Engines", 319},
    };
    const float x = mnw.win_dx - 83.0f;
    for (const button& b : k_buttons)
        if (BTN_bool_action(x, b.y, 0, 1, b.label)) APPLICATION_handlemenu(b.menu);
    if (BTN_bool_action(x, 245, mnw.paused, 1, "         Pause"))
        APPLICATION_handlekey(2, int32_t(static_cast<unsigned char>(set.key_map[0])));
    if (BTN_bool_action(x, 220, 0, 1, "Reset Flt Path")) APPLICATION_handlemenu(633);
    if (BTN_bool_action(x, 195, 0, 1, "      Quit ALL")) {
        if (net_slot_usable(9)) net_send("QNMK", 0, "quit           ", 15, 9);
        APPLICATION_handlemenu(108);
    }
    if (mnw.corbelle && BTN_bool_action(mnw.win_dx / 2.0f - 3.0f * 14.0f, 16, 0, 1, "Lower Platform")) send_corb();
}

void centre_on_airport(int32_t a)
{
    // The zoom comes first because view_w and view_h depend on it. The caller must have passed a
    // through map_airport_ok, as the index is used unchecked; the first runway stands for the
    // airport.
    mnw.map_zoom = 5.0f;
    const int32_t r = apt_lo_ind[a];
    xyz_with_latlonel(&env.map_x, &env.map_y, &env.map_z, rwy_lat[r], rwy_lon[r], 0.0);
    env.map_x -= view_w() / 2.0f;
    env.map_z += view_h() / 2.0f;
}

// The click into the map: the flight starts at the clicked point.
void place_by_click()
{
    float x, z;
    map_point_to_local(mnw.mx, mnw.my, &x, &z);
    float lat, lon, ele;
    latlonel_with_xyz(&lat, &lon, &ele, x, 0.0, z);
    // The height that comes back is ignored; altitude, heading and speed come from the placement
    // fields. All of them are in set before init_flt_0 is called.
    set.start_lat = lat;
    set.start_lon = lon;
    if (net.use_ip[9]) {
        char text[MAP_PLACEMENT_LEN + 1];
        map_placement_text(text, set.start_lat, set.start_lon, set.start_psi, set.start_ele, set.start_v);
        net_send("QNMK", 0, text, MAP_PLACEMENT_LEN, 9);
    }
    init_flt_0(402, 0);
    mnw.top_win = 1;
    MACIBM_startwind(0, "from map-click");
}

// The approach profile under the airport map, heights 15 times exaggerated.
void approach_profile(int32_t a)
{
    mnw.map_bound_y1 = 53.0f;
    mnw.map_bound_y2 = 243.0f;
    const float x1 = mnw.map_bound_x1, y1 = mnw.map_bound_y1, x2 = mnw.map_bound_x2, y2 = mnw.map_bound_y2;
    OGL_scissors(x1, y1, x2 - x1, y2 - y1);
    OGL_fillrect(61, 0.5f, x1, y1, x2 - x1, y2 - y1);

    float hd = 0.0f, aim[3];
    map_profile_aim(a, flt[0].psi, &hd, aim);
    const float sn = std::sin(hd * float(kq_degtorad)), cs = std::cos(hd * float(kq_degtorad));
    // East stays on the right, as on the map. For heading 270 a point 1000 m east of the aim has
    // along = 1000 and sign 1, so it is drawn to the right and the approach runs leftwards.
    const bool left_to_right = hd >= 180.0f && hd <= 360.0f;
    const float sign = left_to_right ? 1.0f : -1.0f;
    const float x0 = left_to_right ? x1 + 15.0f : x2 - 15.0f;
    const float ox = x0 - env.map_side_x * mnw.map_scale, oy = y1;
    const float exag = 15.0f;

    OGL_line(65, 1.0f, ox, oy, ox + sign * 190.0f, oy + std::sin(3.0f * float(kq_degtorad)) * 190.0f * exag);

    // The height lines follow the scale: at 0.02 pixels per metre n is 228, so the step is 200 ft,
    // about 18 pixels apart. The limit keeps a tiny scale from overflowing int.
    const int n = mnw.map_scale > 0.0f ? int(fltlim(exag * con.fttomtrs / mnw.map_scale, 0.0f, 1.0e6f)) : 0;
    const int step = n < 150 ? 100 : n < 350 ? 200 : n < 750 ? 500 : n < 1500 ? 1000 : n < 3000 ? 2000 : 5000;
    for (int A = step; A < 1000000; A += step) {
        const float y = y1 + float(A) * con.fttomtrs * exag * mnw.map_scale;
        if (!(y < y2)) break;
        const int digits = A >= 10000 ? 5 : A >= 1000 ? 4 : 3;
        OGL_number(65, x1 + 3.0f + float(5 - digits) * 5.0f, y - 3.0f, float(A), digits, 0, 0, 104);
        OGL_string(65, x1 + 33.0f, y - 3.0f, "AGL", 9999.0f, 104);
        OGL_line(65, 1.0f, x1 + 51.0f, y, x2, y);
    }

    for (int k = 0; k < PAT_SNAP_DIM; ++k) {
        const float* q = pat.snap[k].pln_loc;
        const float along = (sn * (aim[0] - q[0]) - cs * (aim[2] - q[2])) * mnw.map_scale;
        plot_path(k == 0, ox + sign * along, oy + (q[1] - aim[1]) * exag * mnw.map_scale, k, 1);
    }
    OGL_scissors_end();
}

}  // namespace

void map_placement_text(char out[MAP_PLACEMENT_LEN + 1], float lat, float lon, float psi, float ele_m, float v_msc)
{
    // a value that is not a number reads as its field's lowest
    const double lon_d = std::isnan(lon) ? -180.0 : std::fmin(std::fmax(double(lon), -180.0), 180.0);
    const double lat_d = std::isnan(lat) ? -90.0 : std::fmin(std::fmax(double(lat), -90.0), 90.0);
    // Adding 500 makes both angles positive and seven digits long: longitude -122.5 becomes
    // 3775000, in steps of 0.0001 degree. The limits hold the other numbers to their width, so the
    // text keeps its fixed columns; an altitude below 0 is sent as 0.
    const long long lo = field_value((lon_d + 500.0) * 10000.0, 0.0, 9999999.0);
    const long long la = field_value((lat_d + 500.0) * 10000.0, 0.0, 9999999.0);
    const long long h = field_value(psi, 0.0, 360.0);
    const long long e = field_value(ele_m, 0.0, 999999.0);
    const long long v = field_value(v_msc, 0.0, 99999.0);
    std::snprintf(out, MAP_PLACEMENT_LEN + 1, "Map Placement  %07lld%07lld%03lld%06lld%05lld", lo, la, h, e, v);
}

float map_speed_limit_kts(float ele_m)
{
    const int p = planet_index();
    const float r_orbit = ele_m + con.planet_rad[p];
    // The top speed is that of a circular orbit at this height. Where the density ratio is above
    // 0.01 a second limit applies, 1.5 Vne turned into true speed: ratio 0.25 gives 3 Vne.
    float vmax = r_orbit > 0.0f ? std::sqrt(con.planet_mu[p] / r_orbit) * con.msctokts : 0.0f;
    const float r = con.rhoSL > 0.0f ? fltlim(find_standard_rho(ele_m) / con.rhoSL, 0.01f, 1.0f) : 0.01f;
    if (r > 0.01f) vmax = fltmin2(vmax, 1.5f * pln[0].Vne / std::sqrt(r));
    return vmax;
}

bool map_airport_ok(int32_t a)
{
    // The index is checked before the tables are read with it. Both counters are highest indices,
    // not sizes, hence the > here and the <= below.
    if (a < 0 || a >= APT_WRL_DIM || a > apt_wrl_max) return false;
    const int32_t lo = apt_lo_ind[a], hi = apt_hi_ind[a];
    return lo >= 0 && lo <= hi && hi < RWY_WRL_DIM && hi <= rwy_wrl_max;
}

void map_profile_aim(int32_t a, float psi, float* aim_hdng, float aim[3])
{
    *aim_hdng = 0.0f;
    aim[0] = aim[1] = aim[2] = 0.0f;
    if (!map_airport_ok(a)) return;
    float best = 99999.0f;
    for (int32_t r = apt_lo_ind[a]; r <= apt_hi_ind[a]; ++r) {
        if (rwy_numstr[r][0] == 'x') continue;
        for (int end = 0; end < 2; ++end) {
            const float hd = rwy_hdng[r] + (end ? 180.0f : 0.0f);
            // The wrapped difference copes with north: psi 350 against 10 gives 340, wrapped to
            // -20, so 20 degrees. On a tie the first end found stays.
            const float d = std::fabs(fltwrap(psi - hd, -180.0f, 180.0f));
            if (!(d < best)) continue;
            best = d;
            *aim_hdng = fltwrap(hd, 0.0f, 360.0f);
            float cx, cy, cz;
            xyz_with_latlonel(&cx, &cy, &cz, rwy_lat[r], rwy_lon[r], apt_h[a]);
            // The aim lies 900 ft, about 274 m, past the threshold. On a 3000 m runway that is
            // 1226 m back from the middle, against the landing heading.
            const float back = rwy_len[r] * 0.5f - 900.0f * con.fttomtrs;
            aim[0] = cx - std::sin(hd * float(kq_degtorad)) * back;
            aim[1] = cy;
            aim[2] = cz + std::cos(hd * float(kq_degtorad)) * back;
        }
    }
}

// Inverts ret_x and ret_y by asking where the region's edges fall on the screen and interpolating
// between them. With edges at pixels 100 and 1100 for 0 and 100000 m, pixel 350 gives 25000 m.
void map_point_to_local(float mx, float my, float* x, float* z)
{
    *x = interp(ret_x(mnw.lox), mnw.lox, ret_x(mnw.hix), mnw.hix, mx, 1);
    *z = interp(ret_y(mnw.hiz), mnw.hiz, ret_y(mnw.loz), mnw.loz, my, 1);
}

void map_reset_view()
{
    g_follow = 0;
    g_last_key = -999;
}

void manage_map(int32_t command)
{
    const bool apt_map = mnw.map_type == MAP_AIRPORT;
    const bool apt_ok = apt_map && map_airport_ok(msc.map_apt_wrl);
    const float W = mnw.win_dx, H = mnw.win_dy;

    // layout
    const float k = apt_map ? 210.0f : 0.0f;
    mnw.map_bound_x1 = 44.0f;
    mnw.map_bound_y1 = 53.0f + k;
    mnw.map_bound_x2 = W - 145.0f;
    mnw.map_bound_y2 = H - 70.0f;
    BTN_frame2(1, 0, 0, W, H, mnw.wind_name);
    BTN_frame2(2, 26, 36, W - 52.0f, H - 89.0f, "");
    BTN_frame2(5, 38, 48.0f + k, W - 178.0f, H - 113.0f - k, "");
    if (apt_map) BTN_frame2(5, 38, 48, W - 178.0f, 200, "");

    placement_fields();
    if (mnw.map_type == MAP_REGION) screen_buttons();

    // pan and zoom
    mnw.map_zoom = fltlim(mnw.map_zoom, 1.0f, 10000.0f);
    // A pan step is a twentieth of the region's width plus depth, divided by the zoom: 100 km by
    // 100 km gives 10 km at zoom 1 and 1 km at zoom 10.
    const float s = (mnw.hix + mnw.hiz - mnw.lox - mnw.loz) * 0.05f / mnw.map_zoom;
    // Without slot 9 in use, following is dropped in every frame, so a press of the button centres
    // the aircraft just once.
    if (!net.use_ip[9]) g_follow = 0;
    const float Y = apt_map ? 329.0f : 131.0f;
    float h = -999.0f, zoom = 1.0f, h2 = -999.0f, zoom2 = 1.0f;
    BTN_translate(W - 85.0f, Y, &h, &zoom);
    if (apt_map) BTN_translate(W - 85.0f, Y - 124.0f, &h2, &zoom2);
    if (command == 0) h = 0.0f;
    if (command == 1) h = 180.0f;
    if (command == 2) h = h2 = 270.0f;
    if (command == 3) h = h2 = 90.0f;
    if (h2 >= 0.0f) env.map_side_x += std::sin(h2 * float(kq_degtorad)) * s;
    if (h >= 0.0f) {
        env.map_x += std::sin(h * float(kq_degtorad)) * s;
        env.map_z -= std::cos(h * float(kq_degtorad)) * s;
        g_follow = 0;
    }
    if ((zoom > 1.1f || command == 4) && mnw.map_zoom < 10000.0f) {
        // The middle of the view stays put: from 60 km wide to 40 km the left edge must move 10
        // km, a quarter of the new width, so the zoom changes first. Zooming out needs a quarter
        // of the old width, so there the shift comes first.
        mnw.map_zoom *= 1.5f;
        env.map_x += view_w() / 4.0f;
        env.map_z -= view_h() / 4.0f;
    } else if ((zoom < 0.9f || command == 5) && mnw.map_zoom > 1.0f) {
        env.map_x -= view_w() / 4.0f;
        env.map_z += view_h() / 4.0f;
        mnw.map_zoom /= 1.5f;
    }

    if (BTN_bool_action(W - 85.0f, Y - 75.0f, g_follow, 1, "center on acft")) g_follow = g_follow ? 0 : 1;

    // a new kind or airport centres once
    const int32_t key = mnw.map_type + (apt_map ? msc.map_apt_wrl : 0);
    if (key != g_last_key) {
        g_last_key = key;
        if (apt_ok) centre_on_airport(msc.map_apt_wrl);
        else if (apt_map) mnw.map_zoom = 1.0f;
        else g_follow = 1;
    }
    if (g_follow && mnw.map_zoom > 1.01f) {
        env.map_x = flt[0].x - view_w() / 2.0f;
        env.map_z = flt[0].z + view_h() / 2.0f;
    }
    // At zoom 1 the whole region shows, so its corner replaces whatever panning or following set.
    if (mnw.map_zoom < 1.01f) {
        env.map_x = mnw.lox;
        env.map_z = mnw.hiz;
    }

    mnw.map_zoom = fltlim(mnw.map_zoom, 1.0f, 10000.0f);
    mnw.map_os_x = env.map_x;
    mnw.map_os_z = env.map_z;
    mnw.map_scale = con.mtrtopix * mnw.map_zoom;
    plot_2d_map(0);

    // The click is tested against the map's box before approach_profile overwrites the limits;
    // after a placement the profile is not drawn.
    if (mnw.mouse_clicked && mnw.mx >= mnw.map_bound_x1 && mnw.mx <= mnw.map_bound_x2 &&
        mnw.my >= mnw.map_bound_y1 && mnw.my <= mnw.map_bound_y2) {
        place_by_click();
        return;
    }
    if (apt_ok) approach_profile(msc.map_apt_wrl);
}
