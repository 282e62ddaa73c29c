// The default scenery around the home field KSBD: the twenty one-degree
// squares of latitude 32 to 35 and longitude -120 to -116 in the ten-degree
// folder "+30-120" of "Resources/Earth nav data", each written by the world
// editor's own scenery writer.
//
// Everything comes from the procedures below, seeded and without any outside
// elevation or map data: a coast running from the south-east to the
// north-west with sea to its south-west, a coastal plain rising inland to a
// valley floor at the field's elevation, a mountain range north of the
// valley with high desert behind it, the fields of the airport list on level
// ground, a lake, towns, objects, roads, a trail, a railway, a power line, a
// river and KSBD's taxi lines.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"
#include "WRL_PROCS.h"
#include "datakit.h"
#include "platform.h"

namespace {

constexpr int k_imax = 150, k_jmax = 200;  // Earth square: nodes 0..150 west to east, 0..200 south to north
constexpr double k_ft = 0.3048;
constexpr double k_deg = 3.14159265358979323846 / 180.0;
constexpr double k_m_per_deg_lat = 1852.0 * 60.0;

// ------------------------------------------------------------ noise
double hash01(int x, int y, int seed)
{
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u + unsigned(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

double smoothstep(double a, double b, double x)
{
    if (x <= a) return 0.0;
    if (x >= b) return 1.0;
    return smooth((x - a) / (b - a));
}

// Value noise on a lattice of `freq` cells per degree, 0..1.
double value_noise(double lat, double lon, double freq, int seed)
{
    const double x = (lon + 180.0) * freq, y = (lat + 90.0) * freq;
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    const double fx = smooth(x - xi), fy = smooth(y - yi);
    const double a = hash01(xi, yi, seed), b = hash01(xi + 1, yi, seed);
    const double c = hash01(xi, yi + 1, seed), d = hash01(xi + 1, yi + 1, seed);
    return (a + (b - a) * fx) * (1.0 - fy) + (c + (d - c) * fx) * fy;
}

// Four octaves, -1..1.
double fbm(double lat, double lon, int seed)
{
    double sum = 0.0, amp = 0.5, freq = 6.0;
    for (int o = 0; o < 4; ++o) {
        sum += amp * (2.0 * value_noise(lat, lon, freq, seed + o) - 1.0);
        amp *= 0.5;
        freq *= 2.13;
    }
    return sum / 0.9375;
}

// ------------------------------------------------------------ the land
struct geo { double lat, lon; };

// The coast, south to north: sea lies west of it.
const geo k_coast[] = {
    {31.5, -117.00}, {32.0, -117.12}, {32.7, -117.25}, {33.2, -117.42}, {33.6, -117.90},
    {33.75, -118.30}, {34.0, -118.50}, {34.05, -118.80}, {34.1, -119.30}, {34.4, -119.90}, {36.0, -120.60},
};

double coast_lon(double lat)
{
    const int n = int(sizeof k_coast / sizeof k_coast[0]);
    double lon = k_coast[n - 1].lon;
    if (lat <= k_coast[0].lat) lon = k_coast[0].lon;
    for (int k = 0; k + 1 < n; ++k)
        if (lat >= k_coast[k].lat && lat < k_coast[k + 1].lat) {
            const double t = (lat - k_coast[k].lat) / (k_coast[k + 1].lat - k_coast[k].lat);
            lon = k_coast[k].lon + t * (k_coast[k + 1].lon - k_coast[k].lon);
        }
    return lon + 0.03 * fbm(lat, 0.0, 11);
}

// Degrees of longitude inland of the coast; below 0 at sea.
double inland(double lat, double lon) { return lon - coast_lon(lat); }

// The ridge of the range north of the valley and how strong the range is
// at that longitude (0 outside it).
double ridge_lat(double lon) { return 34.30 + 0.04 * std::sin(lon * 9.0) + 0.03 * (lon + 117.3); }
double range_strength(double lon) { return smoothstep(-118.45, -118.05, lon) * (1.0 - smoothstep(-116.75, -116.35, lon)); }

// Fields of the airport list, on level ground at their elevations.
struct field { double lat, lon, elev_ft, flat, blend; };
const field k_fields[] = {
    {34.0954, -117.2348, 1159.0, 0.035, 0.10},  // KSBD
    {34.2105, -117.0412, 2210.0, 0.020, 0.06},
    {33.9710, -117.4015, 1460.0, 0.012, 0.05},
    {34.3380, -117.5120, 3050.0, 0.020, 0.06},
    {33.8890, -116.9980, 1280.0, 0.020, 0.06},
    {34.9050, -117.8600, 2302.0, 0.060, 0.10},  // KEDW and its dry lake
};

// An inland lake: centre, radius (degrees) and surface elevation (m).
constexpr geo k_lake = {33.665, -117.345};
constexpr double k_lake_r = 0.03, k_lake_elev = 380.0;

double dist_deg(double lat, double lon, const geo& g)
{
    const double dy = lat - g.lat, dx = (lon - g.lon) * std::cos(g.lat * k_deg);
    return std::sqrt(dx * dx + dy * dy);
}

// Elevation of the land (no sea test), metres.
double land_elevation(double lat, double lon)
{
    const double d = inland(lat, lon);
    double h = 353.26 * smoothstep(0.0, 1.2, d) + 40.0 * fbm(lat, lon, 3) * smoothstep(0.0, 0.3, d);
    h += 420.0 * smoothstep(-117.0, -116.2, lon);                           // rising desert east
    const double s = range_strength(lon), r = lat - ridge_lat(lon);
    const double width = 0.09 + 0.05 * value_noise(0.0, lon, 4.0, 7);      // degrees
    const double peak = 1200.0 + 1500.0 * value_noise(0.0, lon, 3.0, 9);    // metres
    const double ridge = std::exp(-(r / width) * (r / width));
    h += s * ridge * (peak * (0.8 + 0.4 * value_noise(lat, lon, 14.0, 13)) + 350.0 * fbm(lat, lon, 5));
    h += s * 560.0 * smoothstep(0.0, 0.25, r);                              // high desert behind the range
    h += 180.0 * smoothstep(0.0, 0.25, r) * (1.0 - s) * smoothstep(-118.8, -118.4, lon);
    for (const field& f : k_fields) {
        const double k = 1.0 - smoothstep(f.flat, f.flat + f.blend, dist_deg(lat, lon, {f.lat, f.lon}));
        h += (f.elev_ft * k_ft - h) * k;
    }
    const double lk = 1.0 - smoothstep(k_lake_r, k_lake_r + 0.04, dist_deg(lat, lon, k_lake));
    h += (k_lake_elev + 4.0 - h) * lk;
    return h;
}

bool is_sea(double lat, double lon) { return inland(lat, lon) < 0.0; }

// Towns: centre and radius (degrees).
struct town { double lat, lon, r; };
const town k_towns[] = {
    {34.05, -118.25, 0.30}, {34.105, -117.29, 0.09}, {33.95, -117.40, 0.10}, {34.06, -117.65, 0.12},
    {32.75, -117.15, 0.18}, {33.75, -117.87, 0.20}, {34.10, -117.24, 0.03},
};

// Land use of the quad whose centre is at (lat, lon), with its elevation.
int land_use_at(double lat, double lon, double elev)
{
    if (is_sea(lat, lon)) return 15;
    if (dist_deg(lat, lon, k_lake) < k_lake_r) return 14;
    for (const town& t : k_towns)
        if (dist_deg(lat, lon, {t.lat, t.lon}) < t.r * (0.85 + 0.3 * value_noise(lat, lon, 20.0, 17))) return 1;
    if (elev > 2950.0) return 72;                       // snow and ice
    if (elev > 2200.0) return 68;                       // bare rock
    const double r = lat - ridge_lat(lon);
    if (range_strength(lon) > 0.3 && elev > 900.0 && r < 0.12) return 40 + int(value_noise(lat, lon, 30.0, 23) * 3.99);
    // the desert east and behind the range, with a ragged edge
    const double desert = smoothstep(-117.0, -116.6, lon) + smoothstep(0.04, 0.2, r) * smoothstep(-118.7, -118.1, lon);
    if (desert + 0.5 * (value_noise(lat, lon, 9.0, 43) - 0.5) > 0.5) return 64 + int(value_noise(lat, lon, 25.0, 29) * 3.99);
    if (value_noise(lat, lon, 40.0, 31) > 0.62) return 48 + int(value_noise(lat, lon, 60.0, 37) * 3.99);
    return int(value_noise(lat, lon, 35.0, 41) * 9.99);  // grass and scrub
}

// ------------------------------------------------------------ features
struct master { double lat, lon; int obj; float value; };
// objects by type: 0 block (2), 1 radio tower (3), 2 cooling tower (5), 3 stacks (6)
const int k_obj_types[] = {2, 3, 5, 6};
const char* const k_obj_keys[] = {"block", "radio tower", "cooling tower", "stacks"};

std::vector<master> masters()
{
    std::vector<master> out;
    // city blocks, heights in feet from the seeded noise
    struct cluster { double lat, lon, spread; int count; float lo, hi; int seed; };
    const cluster blocks[] = {
        {34.050, -118.252, 0.012, 14, 180.0f, 950.0f, 101},
        {34.105, -117.289, 0.008, 7, 60.0f, 260.0f, 102},
        {33.981, -117.374, 0.007, 5, 50.0f, 200.0f, 103},
        {32.716, -117.160, 0.008, 8, 120.0f, 500.0f, 104},
    };
    for (const cluster& c : blocks)
        for (int k = 0; k < c.count; ++k) {
            const double u = hash01(k, 1, c.seed) * 2.0 - 1.0, v = hash01(k, 2, c.seed) * 2.0 - 1.0;
            const float h = c.lo + float(hash01(k, 3, c.seed)) * (c.hi - c.lo);
            out.push_back({c.lat + u * c.spread, c.lon + v * c.spread, 0, std::floor(h)});
        }
    // a tower block of 900 ft (taller than 250 m: its roof carries a helipad)
    // in the town west of the field
    out.push_back({34.1120, -117.3000, 0, 900.0f});
    // radio towers on the range and on a hill west of the field
    out.push_back({34.2236, -118.0617, 1, 480.0f});
    out.push_back({34.2251, -118.0596, 1, 420.0f});
    out.push_back({34.2262, -118.0640, 1, 360.0f});
    out.push_back({34.1350, -117.3350, 1, 250.0f});
    // a power station: cooling tower and stacks
    out.push_back({34.0405, -117.4950, 2, 450.0f});
    out.push_back({34.0430, -117.5010, 3, 300.0f});
    out.push_back({33.7700, -118.2000, 3, 250.0f});
    return out;
}

// Lines of the six lists, as turning points (degrees).
struct line { int list; std::vector<geo> pts; };

std::vector<line> lines()
{
    return {
        // roads
        {0, {{34.05, -118.25}, {34.06, -117.90}, {34.07, -117.60}, {34.08, -117.40}, {34.07, -117.20},
             {34.03, -116.95}, {33.92, -116.55}, {33.80, -115.50}}},
        {0, {{32.72, -117.12}, {33.00, -117.08}, {33.45, -117.15}, {33.90, -117.45}, {34.10, -117.45},
             {34.30, -117.47}, {34.50, -117.35}, {35.00, -116.90}, {35.60, -116.20}}},
        {0, {{32.55, -117.05}, {32.75, -117.17}, {33.20, -117.36}, {33.45, -117.65}, {33.70, -117.85},
             {34.05, -118.23}, {34.40, -118.55}, {34.90, -118.90}, {35.40, -119.10}}},
        {0, {{34.105, -117.29}, {34.100, -117.262}, {34.0935, -117.2480}}},  // into the field
        // a trail over the range
        {1, {{34.14, -117.60}, {34.20, -117.62}, {34.26, -117.66}, {34.32, -117.70}}},
        // the railway through the valley and over the pass
        {2, {{34.05, -118.23}, {34.06, -117.75}, {34.08, -117.45}, {34.10, -117.30}, {34.18, -117.36},
             {34.32, -117.45}, {34.55, -117.30}, {34.90, -117.00}, {35.20, -116.60}}},
        // the power line from the station to the city and north over the range
        {3, {{34.04, -117.50}, {34.035, -117.90}, {34.03, -118.20}}},
        {3, {{34.04, -117.50}, {34.30, -117.44}, {34.80, -117.20}}},
        // the river from the range through the valley to the sea
        {5, {{34.15, -116.95}, {34.10, -117.10}, {34.06, -117.26}, {33.97, -117.45}, {33.88, -117.65},
             {33.75, -117.85}, {33.63, -117.96}, {33.58, -118.00}}},
    };
}

// A point `along` metres on the runway heading and `right` metres to its
// right of the runway centre.
geo at_runway(double along, double right)
{
    const double lat0 = 34.0954, lon0 = -117.2348, h = 58.0 * k_deg;
    const double east = along * std::sin(h) + right * std::cos(h);
    const double north = along * std::cos(h) - right * std::sin(h);
    return {lat0 + north / k_m_per_deg_lat, lon0 + east / (k_m_per_deg_lat * std::cos(lat0 * k_deg))};
}

// KSBD's taxi lines: the parallel taxiway on the terminal side, its three
// connectors to the runway (3048 m long, 61 m wide) and the apron line.
std::vector<line> taxi_lines()
{
    const double half = 3048.0 / 2.0, edge = -61.0 / 2.0 - 10.0, par = -180.0, apron = -330.0;
    return {
        {4, {at_runway(-half, par), at_runway(-half / 2, par), at_runway(0, par), at_runway(half / 2, par),
             at_runway(half, par)}},
        {4, {at_runway(-half, par), at_runway(-half, edge)}},
        {4, {at_runway(0, par), at_runway(0, edge)}},
        {4, {at_runway(half, par), at_runway(half, edge)}},
        {4, {at_runway(0, par), at_runway(0, apron)}},
        {4, {at_runway(-320, apron), at_runway(320, apron)}},
    };
}

struct list_fill {
    float (*rec)[GEO_REC_LEN];
    int dim;
    int used;
};

void add_point(list_fill& l, float lat, float lon)
{
    if (l.used >= l.dim) return;
    std::memset(l.rec[l.used], 0, sizeof l.rec[l.used]);
    l.rec[l.used][0] = lat;
    l.rec[l.used][1] = lon;
    l.rec[l.used][8] = 1.0f;
    ++l.used;
}

void end_chain(list_fill& l)
{
    if (l.used > 0) l.rec[l.used - 1][8] = -999.0f;
}

// The parts of a line inside the square, as chains (Liang-Barsky clipping
// of each leg, the turning points subdivided to at most 0.02 degree legs).
void clip_line(const line& ln, int lat0, int lon0, list_fill& l)
{
    std::vector<geo> pts;
    for (size_t k = 0; k + 1 < ln.pts.size(); ++k) {
        const geo a = ln.pts[k], b = ln.pts[k + 1];
        const int n = int(std::ceil(std::fmax(std::fabs(b.lat - a.lat), std::fabs(b.lon - a.lon)) / 0.02));
        for (int s = 0; s < n; ++s)
            pts.push_back({a.lat + (b.lat - a.lat) * s / n, a.lon + (b.lon - a.lon) * s / n});
    }
    pts.push_back(ln.pts.back());

    const float flat0 = float(lat0), flon0 = float(lon0);
    auto in_square = [&](double v, float lo) { return std::fmin(std::fmax(float(v), lo), lo + 1.0f); };
    bool open = false;
    for (size_t k = 0; k + 1 < pts.size(); ++k) {
        const geo a = pts[k], b = pts[k + 1];
        const double d[2] = {b.lat - a.lat, b.lon - a.lon};
        const double p0[2] = {a.lat, a.lon}, lo[2] = {double(lat0), double(lon0)};
        double t0 = 0.0, t1 = 1.0;
        bool hit = true;
        for (int ax = 0; ax < 2 && hit; ++ax) {
            if (d[ax] == 0.0) {
                if (p0[ax] < lo[ax] || p0[ax] > lo[ax] + 1.0) hit = false;
                continue;
            }
            double ta = (lo[ax] - p0[ax]) / d[ax], tb = (lo[ax] + 1.0 - p0[ax]) / d[ax];
            if (ta > tb) std::swap(ta, tb);
            t0 = std::fmax(t0, ta);
            t1 = std::fmin(t1, tb);
            if (t0 >= t1) hit = false;
        }
        if (!hit) {
            if (open) end_chain(l);
            open = false;
            continue;
        }
        if (open && t0 > 0.0) {
            end_chain(l);
            open = false;
        }
        if (!open) {
            add_point(l, in_square(a.lat + d[0] * t0, flat0), in_square(a.lon + d[1] * t0, flon0));
            open = true;
        }
        add_point(l, in_square(a.lat + d[0] * t1, flat0), in_square(a.lon + d[1] * t1, flon0));
        if (t1 < 1.0) {
            end_chain(l);
            open = false;
        }
    }
    if (open) end_chain(l);
}

void clear_lists()
{
    std::memset(geo_roads, 0, sizeof geo_roads);
    std::memset(geo_trails, 0, sizeof geo_trails);
    std::memset(geo_railroads, 0, sizeof geo_railroads);
    std::memset(geo_powerlines, 0, sizeof geo_powerlines);
    std::memset(geo_taxilines, 0, sizeof geo_taxilines);
    std::memset(geo_rivers, 0, sizeof geo_rivers);
}

// Fills the editor's tables with the square at (lat0, lon0).
void fill_square(int lat0, int lon0, const std::vector<master>& all, const std::vector<line>& features)
{
    wrl_set_struct& es = terraforge::set;
    es.map_lat_file = float(lat0);
    es.map_lon_file = float(lon0);
    std::memset(es.texpath, 0, sizeof es.texpath);

    const float st[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // whole texture, unturned
    for (int i = 0; i <= k_imax; ++i)
        for (int j = 0; j <= k_jmax; ++j) {
            const float lat = float(lat0) + float(j) / float(k_jmax);
            const float lon = float(lon0) + float(i) / float(k_imax);
            terraforge::planelat[i][j] = lat;
            terraforge::planelon[i][j] = lon;
            const double elev = is_sea(lat, lon) ? 0.0 : std::fmax(land_elevation(lat, lon), 1.0);
            planexyz[i][j][0] = planexyz[i][j][2] = 0.0f;
            planexyz[i][j][1] = float(elev);
            std::memcpy(planest[i][j], st, sizeof st);
            const double clat = lat + 0.5 / k_jmax, clon = lon + 0.5 / k_imax;
            const int use = land_use_at(clat, clon, elev);
            landuse[i][j] = use;
            ter_body_id[i][j] = use == 15 ? 1 : use == 14 ? 2 : 0;
            terraforge::i_in[i][j] = terraforge::j_in[i][j] = terraforge::tex_polys[i][j] = 0;
        }
    // the lake's shore nodes sit at its surface
    for (int i = 0; i <= k_imax; ++i)
        for (int j = 0; j <= k_jmax; ++j)
            if (landuse[i][j] == 14) planexyz[i][j][1] = float(k_lake_elev);

    mnw.mas_max = -1;
    for (const master& m : all) {
        if (m.lat < lat0 || m.lat >= lat0 + 1 || m.lon < lon0 || m.lon >= lon0 + 1) continue;
        if (mnw.mas_max + 1 >= MAS_WRL_DIM) break;
        const int k = ++mnw.mas_max;
        mas_obj[k] = m.obj;
        mas_xyzpsi[k][0] = float(m.lon);
        mas_xyzpsi[k][1] = 0.0f;
        mas_xyzpsi[k][2] = float(m.lat);
        mas_xyzpsi[k][3] = m.value;
    }

    clear_lists();
    list_fill fills[6] = {{geo_roads, GEO_ROADS_DIM, 0},       {geo_trails, GEO_TRAILS_DIM, 0},
                          {geo_railroads, GEO_RAILROADS_DIM, 0}, {geo_powerlines, GEO_POWERLINES_DIM, 0},
                          {geo_taxilines, GEO_TAXILINES_DIM, 0}, {geo_rivers, GEO_RIVERS_DIM, 0}};
    for (const line& ln : features) clip_line(ln, lat0, lon0, fills[ln.list]);
    mnw.road_max = fills[0].used - 1;
    mnw.trail_max = fills[1].used - 1;
    mnw.railroad_max = fills[2].used - 1;
    mnw.powerline_max = fills[3].used - 1;
    mnw.taxiline_max = fills[4].used - 1;
    mnw.river_max = fills[5].used - 1;
}

}  // namespace

namespace {

// The sample custom scenery folder: the home field's square with one custom
// object (a hangar, with its texture) by the field and a custom terrain
// texture on the quads of the field's apron.
constexpr const char* k_sample_folder = "Custom Scenery/San Bernardino Example/";
constexpr int k_sample_lat = 34, k_sample_lon = -118;
constexpr double k_hangar_lat = 34.0915, k_hangar_lon = -117.2415;

bool sample_bitmap(const std::string& path, int size, double r0, double g0, double b0, int seed)
{
    std::vector<unsigned char> rgb(size_t(size) * size_t(size) * 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double v = 0.85 + 0.15 * hash01(x, y, seed) - ((x % 16 == 0 || y % 16 == 0) ? 0.2 : 0.0);
            unsigned char* px = &rgb[(size_t(y) * size_t(size) + size_t(x)) * 3];
            px[0] = (unsigned char)std::lround(std::fmin(r0 * v, 1.0) * 255.0);
            px[1] = (unsigned char)std::lround(std::fmin(g0 * v, 1.0) * 255.0);
            px[2] = (unsigned char)std::lround(std::fmin(b0 * v, 1.0) * 255.0);
        }
    if (plat_write_bmp24(path.c_str(), size, size, rgb.data())) return true;
    std::fprintf(stderr, "datakit: cannot write %s\n", path.c_str());
    return false;
}

// A hangar: four walls and a roof, 30 m by 20 m, 8 m high.
std::string hangar_object()
{
    return "I\n2 version\n"
           "ksbd_hangar\n"
           "4 0.0 1.0 0.0 1.0\n-15 0 10\n15 0 10\n15 8 10\n-15 8 10\n"
           "4 0.0 1.0 0.0 1.0\n15 0 10\n15 0 -10\n15 8 -10\n15 8 10\n"
           "4 0.0 1.0 0.0 1.0\n15 0 -10\n-15 0 -10\n-15 8 -10\n15 8 -10\n"
           "4 0.0 1.0 0.0 1.0\n-15 0 -10\n-15 0 10\n-15 8 10\n-15 8 -10\n"
           "4 0.0 1.0 0.0 1.0\n-15 8 10\n15 8 10\n15 8 -10\n-15 8 -10\n"
           "99\n";
}

bool sample_custom_scenery(const std::string& root, const std::vector<master>& all, const std::vector<line>& features)
{
    const std::string folder = root + k_sample_folder;
    if (!dk_make_dir(folder + "Earth nav data/+30-120") || !dk_make_dir(folder + "custom objects") ||
        !dk_make_dir(folder + "custom object textures") || !dk_make_dir(folder + "custom terrain textures"))
        return false;
    if (!dk_write_text(folder + "custom objects/ksbd_hangar.obj", hangar_object())) return false;
    if (!sample_bitmap(folder + "custom object textures/ksbd_hangar.bmp", 64, 0.75, 0.75, 0.72, 7)) return false;
    if (!sample_bitmap(folder + "custom terrain textures/ksbd_apron.bmp", 128, 0.62, 0.60, 0.56, 9)) return false;

    fill_square(k_sample_lat, k_sample_lon, all, features);
    if (!dk_c_path(folder, mnw.custom_scene_path, 64)) return false;

    // the hangar: an object of its own, placed by the field
    const int o = ++mnw.obj_max;
    obj_typ[o] = 8;
    const std::string hangar = std::string(mnw.custom_scene_path) + "custom objects/ksbd_hangar.obj";
    if (hangar.size() >= size_t(OBJ_PATH_LEN)) return false;
    std::memcpy(obj_path[o], hangar.c_str(), hangar.size() + 1);
    if (mnw.mas_max + 1 < MAS_WRL_DIM) {
        const int k = ++mnw.mas_max;
        mas_obj[k] = o;
        mas_xyzpsi[k][0] = float(k_hangar_lon);
        mas_xyzpsi[k][1] = 0.0f;
        mas_xyzpsi[k][2] = float(k_hangar_lat);
        mas_xyzpsi[k][3] = 58.0f;  // heading, along the runway
    }

    // the apron texture on a few quads south of the runway
    std::snprintf(terraforge::set.texpath[0], WRL_SET_TEXPATH_LEN, "%s", "ksbd_apron");
    const int i0 = int((k_hangar_lon - k_sample_lon) * k_imax), j0 = int((k_hangar_lat - k_sample_lat) * k_jmax);
    for (int i = i0 - 1; i <= i0 + 1; ++i)
        for (int j = j0 - 1; j <= j0; ++j) {
            landuse[i][j] = 1000;
            ter_body_id[i][j] = 0;
        }

    terraforge::set.map_dirty = 1;
    write_anything(200);
    mnw.custom_scene_path[0] = 0;
    --mnw.obj_max;
    obj_path[o][0] = 0;
    if (terraforge::set.map_dirty) {
        std::fprintf(stderr, "datakit: cannot write the sample custom scenery square\n");
        return false;
    }
    return true;
}

}  // namespace

bool dk_scenery(const std::string& root)
{
    const std::string folder = root + "Resources/Earth nav data/";
    if (!dk_make_dir(folder + "+30-120")) return false;
    if (!dk_c_path(folder, ear_path, 32)) return false;
    mnw.planet = 0;
    mnw.custom_scene_path[0] = 0;

    const int n_obj = int(sizeof k_obj_types / sizeof k_obj_types[0]);
    for (int k = 0; k < n_obj; ++k) {
        obj_typ[k] = k_obj_types[k];
        std::snprintf(obj_path[k], OBJ_PATH_LEN, "%s", k_obj_keys[k]);
    }
    mnw.obj_max = n_obj - 1;

    const std::vector<master> all = masters();
    std::vector<line> features = lines();
    for (line& t : taxi_lines()) features.push_back(t);

    for (int lat0 = 32; lat0 <= 35; ++lat0)
        for (int lon0 = -120; lon0 <= -116; ++lon0) {
            fill_square(lat0, lon0, all, features);
            terraforge::set.map_dirty = 1;
            write_anything(200);
            if (terraforge::set.map_dirty) {
                std::fprintf(stderr, "datakit: cannot write the scenery square %d %d\n", lat0, lon0);
                return false;
            }
        }
    return sample_custom_scenery(root, all, features);
}
