// The airport, navaid and fix lists of both planets, written with the
// program's own line routines. Earth: the home field KSBD with its runway
// 06/24, an ILS for runway 06, a VOR, an NDB, fixes, a few neighbouring
// fields of our own and the dry-lake test centre KEDW to the north; Mars:
// the one field MAR1.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include "KQ_FILE.h"
#include "KQ_FILE_nav.h"
#include "KQ_STR_FUN.h"
#include "datakit.h"

namespace {

constexpr double k_m_per_deg_lat = 111320.0;

// A point d metres along heading h (degrees true) and e metres to its right
// from (lat, lon).
void offset(double lat, double lon, double h, double d, double e, float* out_lat, float* out_lon)
{
    const double r = h * std::numbers::pi / 180.0;
    const double north = d * std::cos(r) - e * std::sin(r);
    const double east = d * std::sin(r) + e * std::cos(r);
    *out_lat = float(lat + north / k_m_per_deg_lat);
    *out_lon = float(lon + east / (k_m_per_deg_lat * std::cos(lat * std::numbers::pi / 180.0)));
}

struct field {
    const char* id;    // four characters
    const char* name;
    float elev_ft;
    int twr, bld;
};

struct runway {
    double lat, lon;
    const char* num;  // three characters
    float hdng, len_ft, disp, blast, width_ft;
    int code;
};

void write_field(const field& f)
{
    float h = f.elev_ft;
    int twr = f.twr, bld = f.bld;
    char id[5], name[40];
    std::snprintf(id, sizeof id, "%s", f.id);
    std::snprintf(name, sizeof name, "%s", f.name);
    fio_apt_line(&h, &twr, &bld, id, name, 0);
}

void write_runway(const runway& r)
{
    float lat = float(r.lat), lon = float(r.lon);
    float hdng = r.hdng, len = r.len_ft, disp = r.disp, blast = r.blast, width = r.width_ft;
    int code = r.code;
    char num[4];
    std::memcpy(num, r.num, 3);
    num[3] = 0;
    fio_rwy_line(&lat, &lon, num, &hdng, &len, &disp, &blast, &width, &code, 0);
}

void write_tower(double lat, double lon, float dy)
{
    float la = float(lat), lo = float(lon);
    fio_tower_line(&la, &lo, &dy, 0);
}

void write_start(double lat, double lon, float hdng)
{
    float la = float(lat), lo = float(lon);
    fio_start_line(&la, &lo, &hdng, 0);
}

void write_nav(int type, float lat, float lon, float elev_ft, int frq, float hdng, const char* id, const char* name)
{
    char i[5], n[40];
    std::snprintf(i, sizeof i, "%s", id);
    std::snprintf(n, sizeof n, "%s", name);
    fio_nav_line(&type, &lat, &lon, &elev_ft, &frq, &hdng, i, n, 0);
}

// Opens a list for writing with the file layer (use 21 airports, 22
// navaids, 0 fixes).
bool open_list(const std::string& path, int use)
{
    char C_path[str_dim];
    if (!dk_c_path(path, C_path, 0)) return false;
    if (ouf_open(C_path, use, APT_NAV_VERSION)) return true;
    std::fprintf(stderr, "datakit: cannot write %s\n", path.c_str());
    return false;
}

bool close_list(const std::string& path)
{
    ouf << "99\n";
    if (ouf_close()) return true;
    std::fprintf(stderr, "datakit: cannot write %s\n", path.c_str());
    return false;
}

// ------------------------------------------------------------ Earth

constexpr double k_sbd_lat = 34.0954, k_sbd_lon = -117.2348;
constexpr float k_sbd_elev_ft = 1159.0f;
constexpr float k_sbd_hdng = 58.0f;             // runway 06, degrees true
constexpr double k_sbd_len_m = 3048.0, k_sbd_width_m = 61.0;
constexpr double k_ft = 0.3048;

bool earth_airports(const std::string& folder)
{
    const std::string path = folder + "apt.dat";
    std::snprintf(copyright_apt, sizeof copyright_apt, "%s", "Quenmark default airports, version 600.");
    if (!open_list(path, 21)) return false;

    // the home field: asphalt; at both ends PAPI, touchdown-zone, centre-line
    // and edge lights and a full approach light system; the region load
    // generates its parallel taxiway, connectors and apron, which take blue
    // edge lights from the runway's lit ends (an own taxiway record here
    // would stop that)
    write_field({"KSBD", "Quenmark Valley Regional", k_sbd_elev_ft, 1, 1});
    int vasi[2] = {2, 2}, lights[2] = {4, 4}, appr[2] = {3, 3};
    const int sbd_code = lgts_to_code(RWY_TEX_ASPHALT, vasi, lights, appr);
    write_runway({k_sbd_lat, k_sbd_lon, "06x", k_sbd_hdng, float(k_sbd_len_m / k_ft), 0.0f, 0.0f,
                  float(k_sbd_width_m / k_ft), sbd_code});
    float la, lo;
    offset(k_sbd_lat, k_sbd_lon, k_sbd_hdng, 300.0, -420.0, &la, &lo);
    write_tower(la, lo, 32.0f);
    offset(k_sbd_lat, k_sbd_lon, k_sbd_hdng, -200.0, -330.0, &la, &lo);
    write_start(la, lo, 148.0f);

    // a concrete field with two runways, no tower or ramp records
    write_field({"QM01", "Cedar Flats Municipal", 2210.0f, 0, 1});
    int v0[2] = {0, 0}, l0[2] = {0, 0}, a0[2] = {0, 0};
    write_runway({34.2105, -117.0412, "08x", 81.0f, 5200.0f, 300.0300f, 0.0f, 100.0f,
                  lgts_to_code(RWY_TEX_CONCRETE, v0, l0, a0)});
    write_runway({34.2121, -117.0430, "15x", 147.0f, 3100.0f, 0.0f, 150.0150f, 75.0f,
                  lgts_to_code(RWY_TEX_CONCRETE, v0, l0, a0)});

    // a short strip (no generated taxiways)
    write_field({"QM2 ", "Orchard Strip", 1460.0f, 0, 0});
    write_runway({33.9710, -117.4015, "12x", 118.0f, 1800.0f, 0.0f, 0.0f, 50.0f,
                  lgts_to_code(RWY_TEX_ASPHALT, v0, l0, a0)});

    // a grass field (no generated taxiways) with an asphalt helipad of 60 by
    // 60 ft 150 m right of the strip's middle; having no tower or ramp
    // records, the field takes both from the pad, its last record
    write_field({"QM03", "Juniper Meadow Glider Field", 3050.0f, 0, 0});
    write_runway({34.3380, -117.5120, "03x", 28.0f, 3600.0f, 0.0f, 0.0f, 120.0f,
                  lgts_to_code(114, v0, l0, a0)});
    offset(34.3380, -117.5120, 28.0, 0.0, 150.0, &la, &lo);
    write_runway({la, lo, "H1x", 28.0f, 60.0f, 0.0f, 0.0f, 60.0f, lgts_to_code(117, v0, l0, a0)});

    // a field that brings its own taxiway, with blue edge lights
    write_field({"QM04", "Lakeview Airpark", 1280.0f, 1, 1});
    write_runway({33.8890, -116.9980, "17x", 168.0f, 4500.0f, 0.0f, 0.0f, 75.0f,
                  lgts_to_code(RWY_TEX_ASPHALT, v0, l0, a0)});
    int taxi_lights[2] = {5, 5};  // blue edge lights
    write_runway({33.8893, -116.9972, "xxx", 168.0f, 4500.0f, 0.0f, 0.0f, 40.0f,
                  lgts_to_code(RWY_TEX_TAXI_1, v0, taxi_lights, a0)});
    write_start(33.8880, -116.9970, 348.0f);

    // the desert test centre on its dry lake: four lakebed strips, two paved
    // runways and, seventh, the long main runway whose record carries 22
    // (the re-entries land on it)
    write_field({"KEDW", "Quenmark Dry Lake Test Centre", 2302.0f, 1, 1});
    const int lake = lgts_to_code(116, v0, l0, a0);
    write_runway({34.9300, -117.8550, "18x", 180.0f, 12000.0f, 0.0f, 0.0f, 300.0f, lake});
    write_runway({34.9200, -117.8300, "06x", 62.0f, 11000.0f, 0.0f, 0.0f, 300.0f, lake});
    write_runway({34.9400, -117.8100, "15x", 152.0f, 10000.0f, 0.0f, 0.0f, 300.0f, lake});
    write_runway({34.9500, -117.8400, "09x", 92.0f, 9000.0f, 0.0f, 0.0f, 300.0f, lake});
    write_runway({34.8950, -117.8950, "07x", 70.0f, 6000.0f, 0.0f, 0.0f, 150.0f,
                  lgts_to_code(RWY_TEX_CONCRETE, v0, l0, a0)});
    write_runway({34.9100, -117.8700, "17x", 170.0f, 4800.0f, 0.0f, 0.0f, 100.0f,
                  lgts_to_code(RWY_TEX_ASPHALT, v0, l0, a0)});
    int edw_vasi[2] = {2, 2}, edw_lights[2] = {1, 1}, edw_appr[2] = {0, 0};
    write_runway({34.9050, -117.8840, "22x", 237.0f, 15000.0f, 0.0f, 0.0f, 300.0f,
                  lgts_to_code(RWY_TEX_CONCRETE, edw_vasi, edw_lights, edw_appr)});
    return close_list(path);
}

bool earth_navaids(const std::string& folder)
{
    const std::string path = folder + "nav.dat";
    std::snprintf(copyright_nav, sizeof copyright_nav, "%s", "Quenmark default navaids, version 600.");
    if (!open_list(path, 22)) return false;

    const double half = k_sbd_len_m / 2.0;
    float la, lo;
    // ILS of runway 06: localizer beyond the far end on the runway heading,
    // glide slope beside the touchdown zone (3.00 degrees, course 058), its
    // DME, outer and middle markers on the approach
    offset(k_sbd_lat, k_sbd_lon, k_sbd_hdng, half + 300.0, 0.0, &la, &lo);
    write_nav(4, la, lo, k_sbd_elev_ft, 10970, k_sbd_hdng, "IQSB", "KSBD 06 ILS-cat-I");
    offset(k_sbd_lat, k_sbd_lon, k_sbd_hdng, -half + 300.0, 150.0, &la, &lo);
    write_nav(6, la, lo, k_sbd_elev_ft, 10970, float(300000 + int(k_sbd_hdng)), "IQSB", "KSBD 06 GS");
    write_nav(12, la, lo, k_sbd_elev_ft, 10970, 0.0f, "IQSB", "KSBD 06 DME-ILS");
    offset(k_sbd_lat, k_sbd_lon, k_sbd_hdng, -half - 4.5 * 1852.0, 0.0, &la, &lo);
    write_nav(7, la, lo, 1010.0f, 0, k_sbd_hdng, "IQSB", "KSBD 06 OM");
    offset(k_sbd_lat, k_sbd_lon, k_sbd_hdng, -half - 0.5 * 1852.0, 0.0, &la, &lo);
    write_nav(8, la, lo, 1130.0f, 0, k_sbd_hdng, "IQSB", "KSBD 06 MM");

    // a VOR with its DME and an NDB near the field
    write_nav(3, 34.0512f, -117.1733f, 1210.0f, 11420, 13.0f, "QMV ", "QUENMARK VALLEY VORTAC");
    write_nav(12, 34.0512f, -117.1733f, 1210.0f, 11420, 0.0f, "QMV ", "QUENMARK VALLEY VORTAC DME");
    write_nav(2, 34.1320f, -117.3105f, 1400.0f, 338, 0.0f, "QB  ", "CEDAR HILL NDB");
    return close_list(path);
}

bool earth_fixes(const std::string& folder)
{
    const std::string path = folder + "fix.dat";
    if (!open_list(path, 0)) return false;
    struct fix { float lat, lon; const char* name; };
    const fix fixes[] = {
        {34.0484f, -117.3255f, "QOMIX"},  // outer marker of runway 06
        {33.9620f, -117.4850f, "VALLY"},
        {34.2540f, -117.2010f, "CEDRA"},
        {33.8700f, -117.0400f, "LAKEO"},
        {34.4100f, -117.6300f, "JUNPR"},
    };
    for (const fix& f : fixes) {
        const std::streamsize keep = ouf.precision(6);
        ouf << f.lat << ' ' << f.lon << ' ' << f.name << '\n';
        ouf.precision(keep);
    }
    return close_list(path);
}

// ------------------------------------------------------------ Mars

bool mars_lists(const std::string& folder)
{
    std::snprintf(copyright_apt, sizeof copyright_apt, "%s", "Quenmark Mars airports, version 600.");
    std::string path = folder + "apt.dat";
    if (!open_list(path, 21)) return false;
    write_field({"MAR1", "Quenmark Mars Landing Field", -8500.0f, 0, 0});
    int v0[2] = {0, 0}, l0[2] = {0, 0}, a0[2] = {0, 0};
    write_runway({12.5000, -30.2500, "09x", 90.0f, 15000.0f, 0.0f, 0.0f, 300.0f,
                  lgts_to_code(RWY_TEX_CONCRETE, v0, l0, a0)});
    if (!close_list(path)) return false;

    std::snprintf(copyright_nav, sizeof copyright_nav, "%s", "Quenmark Mars navaids, version 600.");
    path = folder + "nav.dat";
    if (!open_list(path, 22) || !close_list(path)) return false;
    path = folder + "fix.dat";
    return open_list(path, 0) && close_list(path);
}

}  // namespace

bool dk_navdata(const std::string& root)
{
    const std::string earth = root + "Resources/Earth nav data/";
    const std::string mars = root + "Resources/Mars nav data/";
    if (!dk_make_dir(earth) || !dk_make_dir(mars)) return false;
    return earth_airports(earth) && earth_navaids(earth) && earth_fixes(earth) && mars_lists(mars);
}
