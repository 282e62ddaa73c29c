// Geodesy and the local frame: heading rotations, normals, local and
// geographic coordinates both ways, moving the reference, the region test,
// scenery file names, runway end names and the identifier lookup.
#include "KQ_GEO.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

float rx3d(float x, float z, float hdng)
{
    const float h = float(hdng * kq_degtorad);
    return x * std::cos(h) - z * std::sin(h);
}

float rz3d(float x, float z, float hdng)
{
    const float h = float(hdng * kq_degtorad);
    return x * std::sin(h) + z * std::cos(h);
}

void find_normal_vects(const float a[3], const float b[3], float n[3])
{
    const float cx = a[1] * b[2] - a[2] * b[1];
    const float cy = a[2] * b[0] - a[0] * b[2];
    const float cz = a[0] * b[1] - a[1] * b[0];
    const float len = std::sqrt(cx * cx + cy * cy + cz * cz);
    if (len == 0.0f) {
        n[0] = 0.0f;
        n[1] = 1.0f;
        n[2] = 0.0f;
        return;
    }
    n[0] = cx / len;
    n[1] = cy / len;
    n[2] = cz / len;
}

void return_latlon_str_ENV(int lat_file, int lon_file, char* lookup_name)
{
    // keep the square on the planet so that the name keeps its fixed width
    if (lon_file > 180) lon_file -= 360;
    if (lon_file < -180) lon_file += 360;
    lat_file = intlim(lat_file, -90, 90);
    lon_file = intlim(lon_file, -180, 180);
    const int lat_fldr = ((lat_file + 90) / 10) * 10 - 90;
    const int lon_fldr = ((lon_file + 180) / 10) * 10 - 180;
    // sign and a fixed number of digits of the magnitude
    char* out = lookup_name;
    auto put = [&out](int v, int digits) {
        *out++ = v >= 0 ? '+' : '-';
        int mag = v < 0 ? -v : v;
        for (int k = digits - 1; k >= 0; --k) {
            out[k] = char('0' + mag % 10);
            mag /= 10;
        }
        out += digits;
    };
    put(lat_fldr, 2);
    put(lon_fldr, 3);
    *out++ = '\\';
    put(lat_file, 2);
    put(lon_file, 3);
    std::memcpy(out, ".env", 5);
}

void get_rway_strings(int rwy_wrl, char* str1, char* str2)
{
    str1[0] = 0;
    str2[0] = 0;
    if (rwy_wrl < 0 || rwy_wrl >= RWY_WRL_DIM) return;
    const char* num = rwy_numstr[rwy_wrl];
    char c[3] = {num[0], 0, 0};
    if (c[0]) c[1] = num[1];
    if (c[1]) c[2] = num[2];

    // the editors write the designators without blanks: the record's three
    // characters and the other end's number and side
    const bool plain = MACIBM_is_editor();
    if (plain) {
        std::memcpy(str1, c, 3);
        str1[3] = 0;
    } else {
        str1[0] = c[0];
        str1[1] = ' ';
        str1[2] = c[1];
        str1[3] = ' ';
        str1[4] = c[2];
        str1[5] = 0;
    }

    if (c[0] == 'x') {
        C_to_C("xxx", str2);
        return;
    }
    const char two[3] = {c[0], c[1], 0};
    const int n = intwrap(str_to_int(two) + 18, 1, 36);
    char side = 0;
    if (c[2] == 'L') side = 'R';
    else if (c[2] == 'R') side = 'L';
    else if (c[2] == 'C' || c[2] == 'x') side = c[2];
    if (plain) {
        str2[0] = char('0' + n / 10);
        str2[1] = char('0' + n % 10);
        str2[2] = side;
        str2[3] = 0;
        return;
    }
    str2[0] = char('0' + n / 10);
    str2[1] = ' ';
    str2[2] = char('0' + n % 10);
    str2[3] = ' ';
    str2[4] = side;
    str2[5] = 0;
}

namespace {
// An airport identifier as typed ("QM2") against one as stored, blank-filled
// to four characters ("QM2 "): the blanks after the last letter match the
// typed text's end.
bool apt_id_match(const char* typed, const char* stored)
{
    for (int k = 0; k < 4; ++k) {
        const char t = typed[k], s = stored[k];
        if (t == 0) {
            for (int j = k; j < 4 && stored[j]; ++j)
                if (stored[j] != ' ') return false;
            return k > 0;
        }
        if (t != s) return false;
    }
    return true;
}
}  // namespace

int get_index_from_id(const char* id_req, int type_req, int* navapt_wrl_use)
{
    // the editors search airports only, nearest to latitude 0, longitude 0
    const bool editor = MACIBM_is_editor();
    if (editor && type_req != 1) return 0;
    if (type_req == 13) {
        *navapt_wrl_use = 0;
        return 1;
    }
    const float lat0 = editor ? 0.0f : flt[0].lat, lon0 = editor ? 0.0f : flt[0].lon;
    float best = 999.9f;
    int found = -1;
    auto consider = [&](int index, float lat, float lon) {
        const float d = std::sqrt((lat - lat0) * (lat - lat0) + (lon - lon0) * (lon - lon0));
        if (d < best) {
            best = d;
            found = index;
        }
    };
    if (type_req == 1) {
        const int last = intmin2(apt_wrl_max, APT_WRL_DIM - 1);
        for (int a = 0; a <= last; ++a) {
            if (!apt_id_match(id_req, apt_id[a])) continue;
            const int r = apt_lo_ind[a];
            if (r < 0 || r >= RWY_WRL_DIM) continue;
            consider(a, rwy_lat[r], rwy_lon[r]);
        }
    } else if (type_req == 11) {
        const int last = intmin2(fix_wrl_max, FIX_WRL_DIM - 1);
        for (int f = 0; f <= last; ++f)
            if (std::strncmp(id_req, fix_name[f], 5) == 0) consider(f, fix_lat[f], fix_lon[f]);
    } else {
        const int last = intmin2(nav_wrl_max, NAV_WRL_DIM - 1);
        for (int n = 0; n <= last; ++n)
            if (nav_type[n] == type_req && std::strncmp(id_req, nav_id[n], 4) == 0)
                consider(n, nav_lat[n], nav_lon[n]);
    }
    if (found < 0) return 0;
    *navapt_wrl_use = found;
    return 1;
}

int geo_planet() { return mnw.planet == 1 ? 1 : 0; }

geo_frame geo_frame_now()
{
    if (mnw.planet != 0 && mnw.planet != 1) {
        MACIBM_alert(0, "Bad planet type!", "Only Earth and Mars supported now!", "", "", 16);
        plat_exit(1);
    }
    const int p = mnw.planet;
    geo_frame f;
    f.R = con.planet_rad[p];
    f.phi0 = (double(env.lat_ref) + lat_secs_os[p]) * kq_degtorad;
    f.lam0_deg = double(env.lon_ref) + lon_secs_os[p];
    f.lam0 = f.lam0_deg * kq_degtorad;
    f.s0 = std::sin(f.phi0);
    f.c0 = std::cos(f.phi0);
    return f;
}

namespace {

inline double geo_clamp1(double v) { return v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v); }

// Points closer than this to a pole's axis, m, lie on the pole.
constexpr double geo_pole_radius = 1.0;

}  // namespace

// Local to geographic in double precision.
void geo_to_latlon(const geo_frame& f, double x, double y, double z, double* lat, double* lon, double* ele)
{
    const double ye = z * f.s0 + y * f.c0 + f.R * f.c0;
    const double ze = z * f.c0 - y * f.s0 - f.R * f.s0;
    const double xe = x;
    const double rad = std::sqrt(xe * xe + ye * ye + ze * ze);
    *ele = rad - f.R;
    if (!(rad > 0.0)) {  // the planet's centre: no direction
        *lat = f.phi0 / kq_degtorad;
        *lon = f.lam0_deg;
        return;
    }
    *lat = std::asin(geo_clamp1(-ze / rad)) / kq_degtorad;
    // The longitude from both of its components, east (xe) and along the
    // frame's meridian (ye): every longitude comes out whole. An arcsine of
    // xe over the distance from the polar axis cannot tell a point beyond a
    // pole, or more than a quarter turn from the frame's meridian, from its
    // mirror image (a region around a pole holds both), and the distance
    // taken from a latitude rounded to single precision is off by up to a
    // metre there: the longitude of a point a metre or two from a pole came
    // out tens of degrees off, and the region was loaded anew every step.
    // At a pole every meridian meets: the frame's own is taken, so that the
    // aircraft's longitude does not spin with every millimetre it moves.
    const double den = std::sqrt(xe * xe + ye * ye);
    *lon = (den > geo_pole_radius ? std::atan2(xe, ye) / kq_degtorad : 0.0) + f.lam0_deg;
}

namespace {

void geo_to_xyz(const geo_frame& f, double lat, double lon, double ele, float* x, float* y, float* z)
{
    const double r = f.R + ele;
    const double phi = lat * kq_degtorad;
    double d = lon * kq_degtorad - f.lam0;
    if (d < -kq_pi) d += 2.0 * kq_pi;
    else if (d > kq_pi) d -= 2.0 * kq_pi;
    const double cphi = std::cos(phi);
    const double xe = r * cphi * std::sin(d);
    const double ye = r * cphi * std::cos(d) - f.R * f.c0;
    const double ze = f.R * f.s0 - r * std::sin(phi);
    *x = float(xe);
    *y = float(ye * f.c0 - ze * f.s0);
    *z = float(ye * f.s0 + ze * f.c0);
}

}  // namespace

void xyz_with_latlonel(float* x, float* y, float* z, double lat, double lon, double ele)
{
    geo_to_xyz(geo_frame_now(), lat, lon, ele, x, y, z);
}

void latlonel_with_xyz(float* lat, float* lon, float* ele, double x, double y, double z)
{
    double la, lo, el;
    geo_to_latlon(geo_frame_now(), x, y, z, &la, &lo, &el);
    *lat = float(la);
    *lon = float(lo);
    *ele = float(el);
}

void shift_axis_location(float dlat, float dlon, float* x, float* y, float* z, int is_v)
{
    const int p = geo_planet();
    // the point in the old frame; its geographic position is kept in double
    // precision so that the move itself adds no rounding
    env.lon_ref -= dlon;
    env.lat_ref -= dlat;
    double lat, lon, ele;
    geo_to_latlon(geo_frame_now(), *x, *y, *z, &lat, &lon, &ele);
    env.lon_ref = float(intround(env.lon_ref + dlon));
    env.lat_ref = float(intround(env.lat_ref + dlat));
    const geo_frame f = geo_frame_now();
    geo_to_xyz(f, lat, lon, ele, x, y, z);
    if (is_v) {
        // a velocity is the vector from the old origin to its tip
        float ox, oy, oz;
        geo_to_xyz(f, double(env.lat_ref) + lat_secs_os[p] - dlat, double(env.lon_ref) + lon_secs_os[p] - dlon,
                   0.0, &ox, &oy, &oz);
        *x -= ox;
        *y -= oy;
        *z -= oz;
    }
}

float z_north_os(float lat, float lon)
{
    const int p = geo_planet();
    // the longitude difference is taken the short way round the planet
    const float dlon = fltwrap(env.lon_ref + lon_secs_os[p] - lon, -180.0f, 180.0f);
    return float(std::sin(lat * kq_degtorad)) * dlon;
}

int xyz_inregion(float x, float y, float z, float buffer_deg)
{
    const int p = geo_planet();
    float lat, lon, ele;
    latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
    return (lat >= env.lat_ref + buffer_deg && lat <= env.lat_ref + float(lat_secs[p]) - buffer_deg &&
            lon >= env.lon_ref + buffer_deg && lon <= env.lon_ref + float(lon_secs[p]) - buffer_deg)
               ? 1
               : 0;
}

namespace {

// The cap around each pole, degrees of latitude, inside which the region is
// not moved for the aircraft's longitude (about 5.6 km on Earth): an aircraft
// crossing it at 300 m/s turns its longitude by less than the shift margin
// per step at its edge.
constexpr float polar_cap_deg = 0.05f;

}  // namespace

int region_move_for(float lat, float lon)
{
    const int p = geo_planet();
    const float dlon = fltwrap(lon - env.lon_ref, -180.0f, 180.0f);
    // Latitudes do not wrap: 180 degrees from the reference is the other
    // pole, not the region (wrapped, a start at one pole from a region at
    // the other came out inside it, and a shift south from the south pole's
    // region took the reference to the north pole).
    const float dlat = lat - env.lat_ref;
    // Near a pole a few metres of flight turn the longitude by degrees:
    // within a small cap around it the region, whose centre lies on the pole
    // or beside it, is kept whatever the longitude, instead of being loaded
    // anew around every longitude the aircraft passes.
    const bool polar = std::fabs(lat) > 90.0f - polar_cap_deg;
    const bool lon_far = dlon < lon_buff[p] - 1.0f || dlon > float(lon_secs[p]) - lon_buff[p] + 1.0f;
    const bool lat_far = dlat < lat_buff[p] - 1.0f || dlat > float(lat_secs[p]) - lat_buff[p] + 1.0f;
    if ((lon_far && !polar) || lat_far) return 1;
    if (!polar && dlon < lon_buff[p]) return 2;
    if (!polar && dlon > float(lon_secs[p]) - lon_buff[p]) return 3;
    if (dlat < lat_buff[p]) return 5;
    if (dlat > float(lat_secs[p]) - lat_buff[p]) return 4;
    return 0;
}
