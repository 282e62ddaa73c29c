#include "KQ_BIG_FUN.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iomanip>

#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "platform.h"

char C_s[str_dim];

namespace {

// Length of a string, looking at no more than str_dim bytes.
size_t bounded_len(const char* s) { return strnlen(s, str_dim); }

[[noreturn]] void too_long(const char* cut)
{
    MACIBM_alert(0, "String too long!",
                 "I can not repeat this entire string or I will overflow the alert procedure!",
                 "Here is the first part of the string, though:", cut, 16);
    plat_exit(1);  // the serious-problem alert does not come back
}

}  // namespace

// Guards a source the routine may not change: an overlong one raises the
// alert with its first 499 characters.
void checklen_const(const char* cs)
{
    if (bounded_len(cs) < str_dim) return;
    char cut[str_dim];
    const size_t n = strnlen(cs, str_dim - 1);
    std::memcpy(cut, cs, n);
    cut[n] = 0;
    too_long(cut);
}

void checklen(char* cs)
{
    if (bounded_len(cs) < str_dim) return;
    cs[str_dim - 1] = 0;
    too_long(cs);
}

void C_to_C(const char* C1, char* C2)
{
    if (!C1) return;
    checklen_const(C1);
    std::memmove(C2, C1, bounded_len(C1) + 1);
}

namespace {

// The bytes a UTF-8 character with lead byte c takes: 2 to 4, 1 for a byte
// that leads none.
int utf8_lead_len(unsigned char c)
{
    return c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 1;
}

}  // namespace

int utf8_char_len(const char* s)
{
    const int n = utf8_lead_len((unsigned char)s[0]);
    for (int k = 1; k < n; ++k)
        if (((unsigned char)s[k] & 0xC0) != 0x80) return 1;
    return n;
}

int utf8_whole_len(const char* s, int n)
{
    if (n <= 0) return 0;
    const int len = int(strnlen(s, size_t(n)));
    if (len < n) return len;  // not cut
    // the last character that starts before the cut, and whether it ends
    // after it
    int at = len - 1;
    while (at > 0 && len - at < 4 && ((unsigned char)s[at] & 0xC0) == 0x80) --at;
    const int want = utf8_lead_len((unsigned char)s[at]);
    if (want == 1 || at + want <= len) return len;
    for (int k = at + 1; k < len; ++k)
        if (((unsigned char)s[k] & 0xC0) != 0x80) return len;
    return at;
}

void C_plus_C(const char* C1, const char* C2, char* C3)
{
    checklen_const(C1);
    checklen_const(C2);
    char joined[str_dim];
    size_t n1 = bounded_len(C1), n2 = bounded_len(C2);
    if (n1 + n2 >= str_dim) {
        std::memcpy(joined, C1, n1);
        std::memcpy(joined + n1, C2, str_dim - 1 - n1);
        joined[str_dim - 1] = 0;
        std::memcpy(C3, joined, str_dim);
        too_long(C3);
    }
    std::memcpy(joined, C1, n1);
    std::memcpy(joined + n1, C2, n2);
    joined[n1 + n2] = 0;
    std::memcpy(C3, joined, n1 + n2 + 1);
}

void app_C(char* C1, const char* C2) { C_plus_C(C1, C2, C1); }

void str_switch(char* a, char* b)
{
    C_to_C(a, C_s);
    C_to_C(b, a);
    C_to_C(C_s, b);
}

void get_name_with_path(char* name, const char* path)
{
    const char* start = path;
    for (const char* p = path; *p && p < path + str_dim; ++p)
        if (*p == '\\' || *p == ':' || *p == '/') start = p + 1;
    C_to_C(start, name);
}

int LOcase_strcmp(const char* upp_str1, const char* upp_str2)
{
    char a[str_dim], b[str_dim];
    const char* src[2] = {upp_str1, upp_str2};
    char* dst[2] = {a, b};
    for (int k = 0; k < 2; ++k) {
        size_t n = bounded_len(src[k]);
        if (n >= str_dim) {
            char cut[str_dim];
            std::memcpy(cut, src[k], str_dim - 1);
            cut[str_dim - 1] = 0;
            MACIBM_alert(0, "Opps! String too long!", cut, "", "", 16);
            plat_exit(1);
        }
        for (size_t i = 0; i <= n; ++i) {
            dst[k][i] = src[k][i];
            xchr_to_lower(&dst[k][i]);
        }
    }
    return std::strcmp(a, b);
}

int find_str(const char* look_for, const char* source_str)
{
    size_t nl = bounded_len(look_for), ns = bounded_len(source_str);
    if (nl > ns) return 0;
    for (size_t i = 0; i + nl <= ns; ++i)
        if (std::memcmp(source_str + i, look_for, nl) == 0) return 1;
    return 0;
}

void xchr_to_lower(char* chr)
{
    if (*chr >= 'A' && *chr <= 'Z') *chr = char(*chr - 'A' + 'a');
}

void xchr_to_upper(char* chr)
{
    if (*chr >= 'a' && *chr <= 'z') *chr = char(*chr - 'a' + 'A');
}

bool char_is_int(char c) { return c >= '0' && c <= '9'; }

bool str_is_int(const char* str)
{
    size_t n = bounded_len(str);
    if (n == 0) return false;
    for (size_t i = 0; i < n; ++i)
        if (!char_is_int(str[i]) && str[i] != '+' && str[i] != '-') return false;
    return true;
}

int char_to_int(char input)
{
    if (char_is_int(input)) return input - '0';
    if (input == '+') return 1;
    if (input == '-') return -1;
    return 0;
}

char int_to_char(int input)
{
    if (input >= 1 && input <= 9) return char('0' + input);
    return '0';
}

int str_to_int(const char* str)
{
    if (!str_is_int(str)) return -1;
    size_t n = bounded_len(str);
    if (n > 7) return -1;
    int val = 0;
    for (size_t i = 0; i < n; ++i) val = val * 10 + char_to_int(str[i]);
    return val;
}

void int_to_str(int input, char* C_string, int min_len)
{
    // the magnitude in 64 bits so that the most negative value has one
    int64_t mag = input < 0 ? -int64_t(input) : int64_t(input);
    char digits[16];
    int nd = 0;
    do {
        digits[nd++] = char('0' + mag % 10);
        mag /= 10;
    } while (mag > 0);
    if (min_len > 10) min_len = 10;
    while (nd < min_len) digits[nd++] = '0';
    int k = 0;
    if (input < 0) C_string[k++] = '-';
    while (nd > 0) C_string[k++] = digits[--nd];
    C_string[k] = 0;
}

int dec_needed(float val)
{
    float a = val < 0 ? -val : val;
    if (a >= 10000) return 0;
    if (a >= 1000) return 1;
    if (a >= 100) return 2;
    if (a >= 10) return 3;
    return 4;
}

void sec_to_hrs_min(float sec, int& hrs, int& min)
{
    int t = int(sec);
    hrs = t / 3600;
    min = t / 60 - 60 * hrs;
}

char code_to_char(int icode)
{
    if (icode == 0) return ' ';
    if (icode >= 1 && icode <= 10) return char('0' + icode - 1);
    if (icode >= 11 && icode <= 36) return char('A' + icode - 11);
    if (icode == 37) return '-';
    return '0';
}

int char_to_code(char ccode)
{
    if (ccode == ' ') return 0;
    if (ccode >= '0' && ccode <= '9') return ccode - '0' + 1;
    if (ccode >= 'A' && ccode <= 'Z') return ccode - 'A' + 11;
    if (ccode == '-') return 37;
    return 1;
}

void char_string_to_int_string(char* menu_str)
{
    if (menu_str[0] == '-' || menu_str[0] == '=') return;
    char buf[str_dim];
    std::memset(buf, 0, sizeof buf);
    int nb = 0, numbers = 0, i = 0;
    auto at = [&](int k) -> char {
        if (k >= str_dim) {
            MACIBM_alert(0, "Too many characters in a line!", "", "", "", 16);
            plat_exit(1);
        }
        return menu_str[k];
    };
    for (;;) {
        while (at(i) == ' ') ++i;
        if (at(i) == 0) break;
        int n = 0;
        for (int d = 0; d < 3 && at(i) != ' ' && at(i) != 0; ++d, ++i) n = n * 10 + char_to_int(at(i));
        if (++numbers > 249) {
            MACIBM_alert(0, "Too many numbers in a line!", "", "", "", 16);
            plat_exit(1);
        }
        buf[nb++] = char(n / 127 + 1);
        buf[nb++] = char(n % 127 + 1);
    }
    C_to_C(buf, menu_str);
}

// ------------------------------------------------------------ geodesy and the local frame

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

namespace {

// The planet index for the per-planet tables; anything but Mars reads
// Earth's values (the conversions refuse other planets first).
inline int geo_planet() { return mnw.planet == 1 ? 1 : 0; }

// The frame of the current reference: radius, origin latitude and longitude
// in radians and degrees, and the sine and cosine of the origin latitude.
struct geo_frame {
    double R, phi0, lam0, lam0_deg, s0, c0;
};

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

inline double geo_clamp1(double v) { return v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v); }

// Points closer than this to a pole's axis, m, lie on the pole.
constexpr double geo_pole_radius = 1.0;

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

// ------------------------------------------------------------ terrain height

namespace {

constexpr float ter_margin = 10.0f;  // widening of the triangle test, m

// Triangle A of cell (i, j): south-west, north-west, south-east; triangle B:
// north-west, north-east, south-east; edges clockwise seen from above.
inline bool ter_in_A(int i, int j, float x, float z)
{
    const float* sw = planexyz[i][j];
    const float* nw = planexyz[i][j + 1];
    const float* se = planexyz[i + 1][j];
    return inside_cw_reg(sw[0], sw[2], nw[0], nw[2], x, z, ter_margin) &&
           inside_cw_reg(nw[0], nw[2], se[0], se[2], x, z, ter_margin) &&
           inside_cw_reg(se[0], se[2], sw[0], sw[2], x, z, ter_margin);
}

inline bool ter_in_B(int i, int j, float x, float z)
{
    const float* nw = planexyz[i][j + 1];
    const float* ne = planexyz[i + 1][j + 1];
    const float* se = planexyz[i + 1][j];
    return inside_cw_reg(nw[0], nw[2], ne[0], ne[2], x, z, ter_margin) &&
           inside_cw_reg(ne[0], ne[2], se[0], se[2], x, z, ter_margin) &&
           inside_cw_reg(se[0], se[2], nw[0], nw[2], x, z, ter_margin);
}

// 1 for triangle A, 2 for B, 0 when the point is in neither.
inline int ter_cell_hit(int i, int j, float x, float z)
{
    if (ter_in_A(i, j, x, z)) return 1;
    if (ter_in_B(i, j, x, z)) return 2;
    return 0;
}

// The height at (x, z) of the plane through three nodes; a triangle with
// (almost) no area gives its first node's height.
float ter_plane_y(const float* p1, const float* p2, const float* p3, float x, float z)
{
    const float dx12 = p2[0] - p1[0], dz12 = p2[2] - p1[2];
    const float dx13 = p3[0] - p1[0], dz13 = p3[2] - p1[2];
    const float r = dx13 * dz12 - dx12 * dz13;
    if (fastfabs(r) < 1.0f) return p1[1];
    const float dy12 = p2[1] - p1[1], dy13 = p3[1] - p1[1];
    const float mx = (dy13 * dz12 - dy12 * dz13) / r;
    const float mz = (dy13 * dx12 - dy12 * dx13) / -r;
    return p1[1] + (x - p1[0]) * mx + (z - p1[2]) * mz;
}

float ter_tri_y(int tri, int i, int j, float x, float z)
{
    if (tri == 2) return ter_plane_y(planexyz[i + 1][j + 1], planexyz[i][j + 1], planexyz[i + 1][j], x, z);
    return ter_plane_y(planexyz[i][j], planexyz[i + 1][j], planexyz[i][j + 1], x, z);
}

// A fractional cell position to a cell index within 0..top (NaN gives 0).
inline int ter_cell_of(float f, int top)
{
    if (!(f >= 0.0f)) return 0;
    return intlim(int(f), 0, top);
}

// The cell (limited to the grid) at the point's share of the grid's
// extent, west to east and north to south.
void ter_cell_of_extent(float x, float z, int itop, int jtop, int* i, int* j)
{
    const int p = geo_planet();
    *i = ter_cell_of(interp(mnw.lox, 0.0f, mnw.hix, float(regn_imax[p]), x, 0), itop);
    *j = ter_cell_of(interp(mnw.hiz, 0.0f, mnw.loz, float(regn_jmax[p]), z, 0), jtop);
}

// The cell (limited to the grid) whose corners' latitudes and longitudes
// enclose those of the ground under (x, z): the grid's nodes stand at even
// steps of the region's degrees. The ground is taken on the planet's sphere
// (heights move a node by metres in x and z). A region reaching over a
// pole holds the places beyond it on the far meridian, with the latitude
// counted on past the pole. False for a planet without a frame.
bool ter_cell_of_place(float x, float z, int itop, int jtop, int* i, int* j)
{
    if (mnw.planet != 0 && mnw.planet != 1) return false;
    const int p = mnw.planet;
    const geo_frame f = geo_frame_now();
    const double d2 = double(x) * x + double(z) * z;
    const double y = d2 < f.R * f.R ? std::sqrt(f.R * f.R - d2) - f.R : -f.R;
    double lat, lon, ele;
    geo_to_latlon(f, x, y, z, &lat, &lon, &ele);
    const double lat0 = env.lat_ref, lon0 = env.lon_ref;
    const double dlat_deg = lat_secs[p], dlon_deg = lon_secs[p];
    double dlat = lat - lat0;
    double dlon = std::remainder(lon - lon0, 360.0);
    const bool over_north = lat0 + dlat_deg > 90.0, over_south = lat0 < -90.0;
    if ((over_north || over_south) && (dlon < 0.0 || dlon > dlon_deg)) {
        // beyond the pole: 180 degrees round, the latitude mirrored
        const double far_lon = std::remainder(lon + 180.0 - lon0, 360.0);
        const double far_lat = over_north ? 180.0 - lat : -180.0 - lat;
        if (far_lon >= 0.0 && far_lon <= dlon_deg) {
            dlon = far_lon;
            dlat = far_lat - lat0;
        }
    }
    *i = ter_cell_of(float(dlon / dlon_deg * regn_imax[p]), itop);
    *j = ter_cell_of(float(dlat / dlat_deg * regn_jmax[p]), jtop);
    return true;
}

// Rings of cells searched around each of the cells a search starts from
// (the hint, the cell of the point's latitude and longitude, the cell at its
// share of the grid's extent): a search that gives up costs at most three
// such boxes. A point on no triangle, off the grid (round a pole, past the
// region's edge), searched the whole grid: about half a million edge tests
// for each height.
constexpr int ter_rings = 4;

// The first triangle holding (x, z) in cell (ic, jc), then in square rings
// of cells around it out to `rings` rings (each ring only the cells the box
// before it did not hold, in order of i, then j; limited to the grid up to
// itop, jtop): 1 triangle A, 2 B, 0 none. *fi, *fj take the cell found.
int ter_ring_search(int ic, int jc, int rings, int itop, int jtop, float x, float z, int* fi, int* fj)
{
    int tri = ter_cell_hit(ic, jc, x, z);
    if (tri) {
        *fi = ic;
        *fj = jc;
        return tri;
    }
    int pilo = ic, pihi = ic, pjlo = jc, pjhi = jc;
    for (int ring = 1; ring <= rings; ++ring) {
        const int ilo = intmax2(ic - ring, 0), ihi = intmin2(ic + ring, itop);
        const int jlo = intmax2(jc - ring, 0), jhi = intmin2(jc + ring, jtop);
        if (ilo == pilo && ihi == pihi && jlo == pjlo && jhi == pjhi) break;  // whole grid done
        for (int ii = ilo; ii <= ihi; ++ii) {
            const bool new_column = ii < pilo || ii > pihi;
            for (int jj = jlo; jj <= jhi; ++jj) {
                if (!new_column && jj == pjlo) jj = pjhi + 1;  // skip the old box
                if (jj > jhi) break;
                tri = ter_cell_hit(ii, jj, x, z);
                if (tri) {
                    *fi = ii;
                    *fj = jj;
                    return tri;
                }
            }
        }
        pilo = ilo;
        pihi = ihi;
        pjlo = jlo;
        pjhi = jhi;
    }
    return 0;
}

// One bump term, computed in double precision and added in single.
inline float bump(double amp, double sum) { return float(amp * sum); }

// The deck of ship s under (x, z): height, and the deck's velocity there.
float ter_deck_y(int s, float x, float z, float* vx, float* vy, float* vz)
{
    const double h = s == 0 ? 21.0 : 7.0;   // deck above the ship's reference point, m
    const double v = s == 0 ? 15.0 : 10.0;  // speed along the heading, m/s
    const double the = env.boat_the[s] * kq_degtorad;
    const double psi = env.boat_psi[s] * kq_degtorad;
    const double phi = env.boat_phi[s] * kq_degtorad;
    const double P = env.boat_P[s] * kq_degtorad;
    const double Q = env.boat_Q[s] * kq_degtorad;
    const double R = env.boat_R[s] * kq_degtorad;
    const double sps = std::sin(psi), cps = std::cos(psi);
    const double xd = env.boat_x[s] + h * (std::sin(phi) * cps - std::sin(the) * sps);
    const double zd = env.boat_z[s] + h * (std::sin(the) * cps + std::sin(phi) * sps);
    const double dx = x - xd, dz = z - zd;
    const double d = std::sqrt(dx * dx + dz * dz);
    const double a = std::atan2(dx, -dz);  // bearing from the deck centre, clockwise from north
    const double b = a - psi;
    const double dxs = d * std::sin(b);    // to starboard
    const double dzs = -d * std::cos(b);   // aft
    *vx = float(v * sps + env.boat_vx[s] + R * d * std::cos(a) + (P * cps - Q * sps) * h);
    *vz = float(-v * cps + env.boat_vz[s] + R * d * std::sin(a) + (P * sps + Q * cps) * h);
    *vy = float(-(dxs * P + dzs * Q));
    return float(env.boat_y[s] + h * std::cos(phi) * std::cos(the) - std::tan(the) * dzs -
                 std::tan(phi) * std::cos(the) * dxs);
}

}  // namespace

float find_local_y(float x, float z, float* vx, float* vy, float* vz, int* i, int* j, int fullcheck,
                   const char* message)
{
    (void)message;
    const int p = geo_planet();
    const int itop = regn_imax[p] - 1, jtop = regn_jmax[p] - 1;  // last cell
    float y = 0.0f;
    if (!(mnw.hix > mnw.lox) || !(mnw.hiz > mnw.loz)) {
        // no region loaded: no grid to search
        *i = 0;
        *j = 0;
    } else {
        // the start cell: the hint, or with none the cell at the point's
        // share of the grid's extent
        const bool hinted = *i != 0 || *j != 0;
        int ei = 0, ej = 0;
        if (!hinted) ter_cell_of_extent(x, z, itop, jtop, &ei, &ej);
        const int ic = hinted ? intlim(*i, 0, itop) : ei, jc = hinted ? intlim(*j, 0, jtop) : ej;
        int fi = ic, fj = jc;
        // a point that is not a number lies in no triangle: only the start
        // cell is tested
        const bool finite = std::isfinite(x) && std::isfinite(z);
        int tri = ter_ring_search(ic, jc, finite ? ter_rings : 0, itop, jtop, x, z, &fi, &fj);
        // Not near the start cell (a hint left far behind, a grid bent by
        // the planet's curve or round a pole, or a point off the grid): the
        // rings around the cell of the point's own latitude and longitude,
        // then around the cell at its share of the extent.
        int pi = ic, pj = jc;
        if (!tri && finite && ter_cell_of_place(x, z, itop, jtop, &pi, &pj) && (pi != ic || pj != jc))
            tri = ter_ring_search(pi, pj, ter_rings, itop, jtop, x, z, &fi, &fj);
        if (!tri && finite && hinted) {
            ter_cell_of_extent(x, z, itop, jtop, &ei, &ej);
            if ((ei != ic || ej != jc) && (ei != pi || ej != pj))
                tri = ter_ring_search(ei, ej, ter_rings, itop, jtop, x, z, &fi, &fj);
        }
        // not found: the plane of triangle A of the start cell, extended
        if (!tri) {
            fi = ic;
            fj = jc;
        }
        y = ter_tri_y(tri, fi, fj, x, z);
        *i = fi;
        *j = fj;
    }

    if (!fullcheck) return y;

    *vx = 0.0f;
    *vy = 0.0f;
    *vz = 0.0f;
    if (env.on_obj) y = env.obj_y_top;
    if (env.on_carr) return ter_deck_y(0, x, z, vx, vy, vz);
    if (env.on_frig) return ter_deck_y(1, x, z, vx, vy, vz);

    const double xd = x, zd = z;
    y += bump(0.003, std::cos(5.0 * zd) + std::sin(5.0 * xd));
    const int st = env.surf_type;
    if (st <= 49) y += bump(0.025, std::cos(zd) + std::sin(xd) + std::sin(4.0 * xd) + std::cos(4.0 * zd));
    else if (st == 114 || st == 119)
        y += bump(0.01, std::cos(zd) + std::sin(xd) + std::sin(4.0 * xd) + std::cos(4.0 * zd));
    else if (st == 115 || st == 120)
        y += bump(0.02, std::cos(2.0 * zd) + std::sin(2.0 * xd) + std::sin(4.0 * xd) + std::cos(4.0 * zd));
    else if (st == 116) y += bump(0.02, std::cos(4.0 * zd) + std::sin(4.0 * xd));
    else if (st == 121) y += bump(0.005, std::cos(4.0 * zd) + std::sin(4.0 * xd));
    return y;
}

// ------------------------------------------------------------ viewing cone

float x0_cone, z0_cone, x1_cone, z1_cone, x2_cone, z2_cone, x3_cone, z3_cone;
float cone_buffer;
float x_lo_cone, x_hi_cone, z_lo_cone, z_hi_cone;
float view_the_pre_cockpit_rot, view_psi_pre_cockpit_rot, view_phi_pre_cockpit_rot;

namespace {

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
    const float F = fltlim(FOV * std::sqrt(w * w + h * h) / w, 0.0f, 160.0f);

    // the look direction: head angles in the camera's frame, then the
    // camera's roll, pitch and heading
    cone_store_view_trig();
    const double a = con.cock_the * kq_degtorad + off_vrt_rad;
    const double b = con.cock_psi * kq_degtorad + off_lat_rad;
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
        con.view_psi = fltwrap(float(std::atan2(lx, -lz) / kq_degtorad), 0.0f, 360.0f);
        con.view_the = float(std::atan2(ly, std::sqrt(lx * lx + lz * lz)) / kq_degtorad);
    }
    cone_store_view_trig();

    // the wedge of a level view, relative to the eye
    const double L = (con.view_psi - F * 0.5) * kq_degtorad;
    const double R = (con.view_psi + F * 0.5) * kq_degtorad;
    const double s = vis_dis_horz / std::cos(F * 0.5 * kq_degtorad);
    const float wx[4] = {float(std::sin(L)), float(s * std::sin(L)), float(s * std::sin(R)), float(std::sin(R))};
    const float wz[4] = {float(-std::cos(L)), float(-s * std::cos(L)), float(-s * std::cos(R)), float(-std::cos(R))};

    // the rectangle under a view straight down
    const float n = float(std::tan(F * 0.5 * kq_degtorad)) * vis_dis_vert;
    const float m = n * w / h;
    const float sp = con.sin_view_psi, cp = con.cos_view_psi;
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
        cone_corner_cell(xlo, zhi, &mnw.i1_plot, &mnw.j1_plot);  // south-west
        cone_corner_cell(xhi, zlo, &mnw.i2_plot, &mnw.j2_plot);  // north-east
    }
    mnw.i1_plot = intlim(intmin2(mnw.i1_plot, mnw.ic_plot) - 2, 0, regn_imax[p]);
    mnw.i2_plot = intlim(intmax2(mnw.i2_plot, mnw.ic_plot) + 2, 0, regn_imax[p]);
    mnw.j1_plot = intlim(intmin2(mnw.j1_plot, mnw.jc_plot) - 2, 0, regn_jmax[p]);
    mnw.j2_plot = intlim(intmax2(mnw.j2_plot, mnw.jc_plot) + 2, 0, regn_jmax[p]);
}

void set_cone(float buffer)
{
    cone_buffer = buffer;
    x_lo_cone = fltlim(fltmin4(x0_cone, x1_cone, x2_cone, x3_cone) - buffer, mnw.lox, mnw.hix);
    x_hi_cone = fltlim(fltmax4(x0_cone, x1_cone, x2_cone, x3_cone) + buffer, mnw.lox, mnw.hix);
    z_lo_cone = fltlim(fltmin4(z0_cone, z1_cone, z2_cone, z3_cone) - buffer, mnw.loz, mnw.hiz);
    z_hi_cone = fltlim(fltmax4(z0_cone, z1_cone, z2_cone, z3_cone) + buffer, mnw.loz, mnw.hiz);
}

int in_cone(float x, float z)
{
    if (x < x_lo_cone || x > x_hi_cone || z < z_lo_cone || z > z_hi_cone) return 0;
    return (inside_cw_reg(x0_cone, z0_cone, x1_cone, z1_cone, x, z, cone_buffer) &&
            inside_cw_reg(x1_cone, z1_cone, x2_cone, z2_cone, x, z, cone_buffer) &&
            inside_cw_reg(x2_cone, z2_cone, x3_cone, z3_cone, x, z, cone_buffer) &&
            inside_cw_reg(x3_cone, z3_cone, x0_cone, z0_cone, x, z, cone_buffer))
               ? 1
               : 0;
}

// ------------------------------------------------------------ aircraft part and weapon queries

namespace {

constexpr int pq_failed = 6;  // failure state of a part that has come off

inline bool pq_aircraft(int p) { return (unsigned)p < (unsigned)ACF_PLN_DIM; }
inline bool pq_part(int en) { return (unsigned)en < (unsigned)ACF_PART_DIM; }
// The companion programs have no failures: every part the aircraft
// defines is there.
inline bool pq_off(int p, int slot) { return !MACIBM_is_editor() && flt[p].fail_stat[slot] == pq_failed; }
inline bool pq_jet_or_rocket(int t) { return t == 4 || t == 5 || t == 6; }

// Elements of part en within the element table.
inline int pq_els(const acft_struct& a, int en) { return intlim(a.els[en], 0, ACF_ELEM_DIM); }

}  // namespace

int have_this_part(int p, int en, int type_search)
{
    if (!pq_aircraft(p) || !pq_part(en)) return 0;
    const acft_struct& a = pln[p];
    if (en < ACF_ENGN_DIM) {
        if (pq_off(p, 51 + en)) return 0;
        const bool engine = en < a.num_engines;
        const bool point = en < a.num_thrustpoints;
        switch (type_search) {
        case 0: return engine ? 1 : 0;
        case 1: return (engine && !pq_jet_or_rocket(a.en_type[en])) ? 1 : 0;
        case 2: return (engine && (a.en_type[en] == 4 || a.en_type[en] == 5)) ? 1 : 0;
        case 3: return point ? 1 : 0;
        case 4:
            if (a.ac_type == 1 || a.ac_type == 2) return point ? 1 : 0;
            if (a.ac_type == 0) return (point && !pq_jet_or_rocket(a.en_type[en])) ? 1 : 0;
            return 0;
        default: return 0;
        }
    }
    if (en >= 20 && en <= 27 && pq_off(p, en + 31)) return 0;
    if (en >= 28 && en <= 35 && pq_off(p, en + 23)) return 0;
    if (en >= 37 && en <= 44 && pq_off(p, en + 14)) return 0;
    if (en <= 46 && pq_off(p, en + 83)) return 0;
    return a.part_eq[en] ? 1 : 0;
}

int have_this_wepn(int p, int en)
{
    if (!pq_aircraft(p) || en < ACF_WPN_BODY_PART || en > ACF_WPN_BODY_PART + ACF_HARDPOINT_DIM - 1) return 0;
    return wpn[p][en - ACF_WPN_BODY_PART].type != 0 ? 1 : 0;
}

float lat_sign(int p, int en)
{
    if (!pq_aircraft(p) || !pq_part(en)) return 1.0f;
    if (en < ACF_ENGN_DIM || (en >= 20 && en <= 35)) return pln[p].Xarm[en] < -0.01f ? -1.0f : 1.0f;
    if (en >= 8 && en <= 17) return (en & 1) ? 1.0f : -1.0f;
    return 1.0f;
}

void set_element_lengths(int p)
{
    if (p < 0 || p >= ACF_PLN_DIM) return;
    acft_struct& a = pln[p];
    for (int en = 0; en < ACF_FOIL_PART_DIM; ++en) {
        if (!have_this_part(p, en, 4)) continue;
        // a part without elements has no element length
        a.element_len[en] = a.els[en] > 0 ? a.semilen_SEG[en] / float(a.els[en]) : 0.0f;
    }
}

float get_el_base_loc(int p, int en, float el, char axis)
{
    if (!pq_aircraft(p) || !pq_part(en)) return 0.0f;
    const acft_struct& a = pln[p];
    if (en < ACF_ENGN_DIM) {
        // along the blade, element by element, each along its own sweep
        if (axis == 'Y' || !(el >= 0.0f)) return 0.0f;
        const int last = el < float(ACF_ELEM_DIM) ? intmin2(int(el), pq_els(a, en) - 1) : pq_els(a, en) - 1;
        float sum = 0.0f;
        for (int i = 0; i <= last; ++i) {
            const float f = fltlim(el - float(i), 0.0f, 1.0f);
            const float sw = a.bladesweep[en][i] * con.degtorad;
            sum += f * a.element_len[en] * (axis == 'X' ? std::cos(sw) : std::sin(sw));
        }
        return sum;
    }
    float dih = a.dihednow[en];
    if (en >= 8 && en <= 15) dih -= lat_sign(p, en) * flt[p].wing_tilt_roll;
    const float D = dih * con.degtorad, S = a.sweepnow[en] * con.degtorad;
    const float len = el * a.element_len[en];
    if (axis == 'X') return a.Xarm[en] + lat_sign(p, en) * len * std::cos(S) * std::cos(D);
    if (axis == 'Y') return a.Yarm[en] + len * std::cos(S) * std::sin(D);
    return a.Zarm[en] + len * std::sin(S);
}

float ret_gear_xnodef(int p, int en)
{
    if (!pq_aircraft(p) || !pq_part(en)) return 0.0f;
    const acft_struct& a = pln[p];
    return a.Xarm[en] + a.gear_leglen[en] * std::sin(a.gear_latN[en] * con.degtorad) *
                            std::cos(a.gear_lonN[en] * con.degtorad);
}

float ret_gear_ynodef(int p, int en)
{
    if (!pq_aircraft(p) || !pq_part(en)) return 0.0f;
    const acft_struct& a = pln[p];
    // the aircraft editor hangs the wheel on its undeflected leg: its resting
    // height derivation finds the deflection from there
    const float deflected = mnw_program == MNW_FRAMEFORGE ? 0.0f : a.gearstatdef[en] * a.gear_deploy[en];
    return a.Yarm[en] -
           a.gear_leglen[en] * std::cos(a.gear_latN[en] * con.degtorad) * std::cos(a.gear_lonN[en] * con.degtorad) -
           deflected;
}

float ret_gear_znodef(int p, int en)
{
    if (!pq_aircraft(p) || !pq_part(en)) return 0.0f;
    const acft_struct& a = pln[p];
    return a.Zarm[en] - a.gear_leglen[en] * std::sin(a.gear_lonN[en] * con.degtorad);
}

int f_body_s_DIM(int p, int en, int is_wpn)
{
    if (is_wpn) return 12;
    if (en < 0) return 0;
    if (en < ACF_FOIL_PART_DIM) return pq_aircraft(p) ? 2 * pq_els(pln[p], en) : 0;
    if (en <= 46) return 12;
    if (en <= 51) return 8;
    return 0;
}

int f_body_r_DIM(int en, int is_wpn)
{
    if (is_wpn) return 18;
    if (en < 0) return 0;
    if (en < ACF_FOIL_PART_DIM) return 14;
    if (en <= 46) return 18;
    if (en <= 51) return 10;
    return 0;
}

// ------------------------------------------------------------ ground contact points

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

// ------------------------------------------------------------ smoke puffs
// One puff into the scene's shared pool of 8000. The cursor moves on before
// each test, so the first puff of a run takes slot 1; with every slot alive
// the slot two beyond the cursor's start is overwritten.
void spawn_puff(float x, float y, float z, float vx, float vy, float vz, float miny, float size1, float efac,
                float agemax, int color, float alpha, int isrev)
{
    static int s = 0;
    constexpr int last = SCN_PUFF_DIM - 1;
    const int start = s;
    for (;;) {
        s = intwrap(s + 1, 0, last);
        if (scn.s_age[s] >= scn.s_agemax[s]) break;
        if (s == start) {
            s = intwrap(start + 2, 0, last);
            break;
        }
    }
    const float r = fltrand(0.85f, 1.15f);
    scn.s_x[s] = x;
    scn.s_y[s] = y;
    scn.s_z[s] = z;
    scn.s_vx[s] = r * vx;
    scn.s_vy[s] = r * vy;
    scn.s_vz[s] = r * vz;
    scn.s_miny[s] = miny;
    scn.s_size[s] = fltrand(0.85f, 1.15f) * size1;
    scn.s_dsize[s] = fltrand(0.1f, 0.2f) * size1 * efac;
    scn.s_agemax[s] = fltrand(0.85f, 1.15f) * agemax;
    scn.s_color[s] = color;
    scn.s_alpha[s] = alpha;
    scn.s_rot[s] = fltrand(0.0f, 360.0f);
    scn.s_age[s] = 0.01f;
    scn.s_isrev[s] = isrev;
}

// ------------------------------------------------------------ the simulator's hooks
// The flight model's reports define this in the simulator; elsewhere it
// does nothing.

__attribute__((weak)) void gearforcerep() {}

// ---------------------------------------------------------------- real weather

namespace {

constexpr int metar_word_dim = 40;  // words of a report that are decoded
constexpr int metar_word_len = 64;  // a longer word is cut (no group is that long)

struct metar_words {
    int  n = 0;
    char w[metar_word_dim][metar_word_len];
    int  len[metar_word_dim];
};

void metar_split(const char* line, metar_words& mw)
{
    mw.n = 0;
    const char* c = line;
    while (*c && mw.n < metar_word_dim) {
        while (*c == ' ' || *c == '\t') ++c;
        if (!*c) break;
        int k = 0;
        while (*c && *c != ' ' && *c != '\t') {
            if (k < metar_word_len - 1) mw.w[mw.n][k++] = *c;
            ++c;
        }
        mw.w[mw.n][k] = 0;
        mw.len[mw.n] = k;
        ++mw.n;
    }
}

// Digit k of a word (0-based), 0 for any other character (signs included)
// or past the end.
int metar_digit(const char* w, int len, int k) { return (k >= 0 && k < len && char_is_int(w[k])) ? w[k] - '0' : 0; }

bool metar_all_digits(const char* w, int len)
{
    for (int k = 0; k < len; ++k)
        if (!char_is_int(w[k])) return false;
    return len > 0;
}

// Characters that end a speed: 'K', 'T', 'G' (for the wind speed) or the end.
bool metar_speed_char(const char* w, int len, int k, bool stop_at_g)
{
    if (k >= len) return false;
    const char ch = w[k];
    return !(ch == 'K' || ch == 'T' || (stop_at_g && ch == 'G'));
}

// A speed whose first digit is at k, followed by up to two more digits
// until a 'K', 'T' (or 'G') or the end.
int metar_speed(const char* w, int len, int k, bool stop_at_g)
{
    int v = metar_digit(w, len, k);
    for (int m = k + 1; m <= k + 2 && metar_speed_char(w, len, m, stop_at_g); ++m) v = v * 10 + metar_digit(w, len, m);
    return v;
}

// DD/DD, DD/MDD, MDD/DD or MDD/MDD: the two numbers, negative after 'M'.
bool metar_temps(const char* w, int len, int* t, int* d)
{
    const char* slash = static_cast<const char*>(std::memchr(w, '/', size_t(len)));
    if (!slash) return false;
    const int a_len = int(slash - w), b_len = len - a_len - 1;
    auto part = [](const char* q, int n, int* out) {
        bool neg = false;
        if (n == 3 && q[0] == 'M') { neg = true; ++q; n = 2; }
        if (n != 2 || !char_is_int(q[0]) || !char_is_int(q[1])) return false;
        *out = (q[0] - '0') * 10 + (q[1] - '0');
        if (neg) *out = -*out;
        return true;
    };
    return part(w, a_len, t) && part(slash + 1, b_len, d);
}

}  // namespace

int get_METAR(float lat_des, float lon_des, float* z_time, int32_t* cld_type, float* cld_base, float* cld_tops,
              float* vis, int32_t* obs_vis, int32_t* obs_den, float* temp_SL, float* dewp_SL, float* wnd_dir,
              float* wnd_spd, float* wnd_gus, float* baro_inhg)
{
    // The briefing tool's reading: every airport of the table is a
    // candidate, cloud bases stay above the station and the temperature is
    // the one reported.
    const bool briefing = mnw_program == MNW_METEOFORGE;

    // the airports of the region, and their distances, once for all lines
    static int reg_apt[APT_WRL_DIM];
    static float reg_dist[APT_WRL_DIM];
    int reg_n = 0;
    const int apt_max = intmin2(apt_wrl_max, APT_WRL_DIM - 1);
    for (int a = 0; a <= apt_max; ++a) {
        const int r = apt_lo_ind[a];
        if ((!apt_inreg[a] && !briefing) || r < 0 || r >= RWY_WRL_DIM) continue;
        reg_apt[reg_n] = a;
        reg_dist[reg_n] = pythag(lat_des - rwy_lat[r], lon_des - rwy_lon[r]);
        ++reg_n;
    }
    if (reg_n == 0) return -1;

    char path[str_dim];
    C_plus_C(app_path, "metar.rwx", path);
    FILE* f = plat_fopen(path, "rb");
    if (!f) return -1;

    // the nearest airport of the region with a report; of several lines of
    // one airport the first
    static char line[str_dim], best_line[str_dim];
    int best_apt = -1;
    float best_dist = 0, best_elev = 0;
    for (;;) {
        int len = 0, ch = 0;
        bool any = false;
        while ((ch = std::fgetc(f)) != EOF) {
            any = true;
            if (ch == '\r' || ch == '\n') break;
            if (len < str_dim - 1) line[len++] = char(ch);
        }
        line[len] = 0;
        if (!any && ch == EOF) break;
        if (len > 10) {
            const bool named = !std::strncmp(line, "METAR", 5) || !std::strncmp(line, "SPECI", 5);
            const char* id = named ? line + 6 : line;
            for (int k = 0; k < reg_n; ++k) {
                const int a = reg_apt[k];
                if (std::strncmp(id, apt_id[a], 4) != 0) continue;
                const float dist = reg_dist[k];
                if (best_apt < 0 || dist < best_dist) {
                    best_apt = a;
                    best_dist = dist;
                    best_elev = apt_h[a];
                    std::memcpy(best_line, line, size_t(len) + 1);
                }
            }
        }
        if (ch == EOF) break;
    }
    std::fclose(f);
    if (best_apt < 0) return -1;

    static metar_words mw;
    metar_split(best_line, mw);

    for (int l = 0; l < 2; ++l) {
        cld_type[l] = 0;
        cld_base[l] = 99999.0f * con.fttomtrs;
        cld_tops[l] = 0;
    }
    *obs_vis = 0;
    *obs_den = 0;
    int layers = 0, wind_word = -99, vis_word = -99;

    for (int k = 0; k < mw.n; ++k) {
        const char* w = mw.w[k];
        const int len = mw.len[k];
        if (!std::strcmp(w, "RMK")) break;

        // time of the observation: DDHHMMZ (a time of day, or no time group)
        if (len == 7 && w[6] == 'Z') {
            const int hh = metar_digit(w, len, 2) * 10 + metar_digit(w, len, 3);
            const int mm = metar_digit(w, len, 4) * 10 + metar_digit(w, len, 5);
            if (hh < 24 && mm < 60) *z_time = float(hh * 3600 + mm * 60);
        }

        // wind: dddssKT, dddssGggKT, VRBssKT (a direction past 360 degrees
        // makes no wind group)
        const bool vrb = !std::strncmp(w, "VRB", 3);
        const int dir = metar_digit(w, len, 0) * 100 + metar_digit(w, len, 1) * 10 + metar_digit(w, len, 2);
        if (len >= 5 && w[len - 2] == 'K' && w[len - 1] == 'T' && std::strncmp(w, "WS", 2) != 0 &&
            (vrb || dir <= 360)) {
            *wnd_dir = vrb ? fltrand(0, 360) : float(dir);
            *wnd_spd = float(metar_speed(w, len, 3, true));
            *wnd_gus = 0;
            const char* g = static_cast<const char*>(std::memchr(w + 3, 'G', size_t(len - 3)));
            if (g) *wnd_gus = fltmax2(float(metar_speed(w, len, int(g - w) + 1, false)) - *wnd_spd, 0.0f);
            wind_word = k;
        }

        // wind shear: WSxxx/...ssKT
        if (len >= 10 && !std::strncmp(w, "WS", 2) && w[5] == '/') {
            *wnd_gus = fltmax2(float(metar_speed(w, len, 9, false)) - *wnd_spd, 0.0f);
            wind_word = k;
        }

        // visibility in statute miles: 10SM, 5SM, 1/2SM
        if (len >= 3 && w[len - 2] == 'S' && w[len - 1] == 'M') {
            float sm = float(metar_digit(w, len, len - 3));
            if (len > 3) sm += 10.0f * float(metar_digit(w, len, len - 4));
            bool ok = true;
            if (len > 2 && w[1] == '/') {
                const int den = metar_digit(w, len, 2);
                if (den == 0) ok = false;  // "1/0SM" and the like: no visibility group
                else sm = float(metar_digit(w, len, 0)) / float(den);
            }
            if (ok) {
                *vis = sm * con.sm_to_nm * con.nmtomtrs;
                vis_word = k;
            }
        }

        if (!std::strcmp(w, "9999")) {
            *vis = 10.0f * con.nmtomtrs;
            vis_word = k;
        }

        // visibility in metres, right after the wind
        if (k == wind_word + 1 && len <= 4 && metar_all_digits(w, len)) {
            *vis = float(str_to_int(w));
            vis_word = k;
        }

        // present weather, the word right after the visibility
        if (k == vis_word + 1) {
            struct code { const char* c; int v, d; };
            static const code codes[] = {
                {"FG", 1, 1}, {"HZ", 1, 1}, {"BR", 1, 1}, {"DZ", 1, 1}, {"RA", 1, 3}, {"SG", 1, 2},
                {"SN", 1, 3}, {"GS", 2, 2}, {"GR", 2, 3}, {"SQ", 2, 3}, {"TS", 2, 3},
            };
            for (const code& c : codes) {
                if (!find_str(c.c, w)) continue;
                *obs_vis = intmax2(*obs_vis, c.v);
                *obs_den = intmax2(*obs_den, c.d);
            }
        }

        // clouds: FEWhhh, SCThhh, BKNhhh, OVChhh
        if (layers < 2 && len == 6) {
            int type = 0;
            if (!std::strncmp(w, "FEW", 3) || !std::strncmp(w, "SCT", 3)) type = 2;
            else if (!std::strncmp(w, "BKN", 3)) type = 3;
            else if (!std::strncmp(w, "OVC", 3)) type = 4;
            if (type) {
                const float h_ft = float(metar_digit(w, len, 3) * 100 + metar_digit(w, len, 4) * 10 +
                                         metar_digit(w, len, 5)) * 100.0f;
                const float field = briefing ? 0.0f : best_elev;
                cld_base[layers] = fltmin2(field + h_ft * con.fttomtrs, 99999.0f * con.fttomtrs);
                cld_tops[layers] = cld_base[layers] + 304.8f * con.mtrstoft;
                cld_type[layers] = (type == 2 && cld_base[layers] > 3000.0f) ? 1 : type;
                ++layers;
            }
        }

        // altimeter: A2992 (inches), Q1013 (hectopascals); a setting outside
        // 25 to 35 inches (847 to 1185 hPa) is no reading
        if (len == 5 && (w[0] == 'A' || w[0] == 'Q') && metar_all_digits(w + 1, 4)) {
            const int v = metar_digit(w, len, 1) * 1000 + metar_digit(w, len, 2) * 100 + metar_digit(w, len, 3) * 10 +
                          metar_digit(w, len, 4);
            const float inhg = w[0] == 'A' ? float(v) / 100.0f : float(v) * 29.92f * 0.0009869232667160128f;
            if (inhg >= 25.0f && inhg <= 35.0f) *baro_inhg = inhg;
        }

        // temperature and dew point
        int t = 0, d = 0;
        if (metar_temps(w, len, &t, &d)) {
            *temp_SL = briefing ? float(t) : float(t) + 2.0f * best_elev * con.mtrstoft / 1000.0f;
            *dewp_SL = float(d);
        }
    }
    return best_apt;
}
