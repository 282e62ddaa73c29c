// Terraforge: the scenery file writer (version 650), the position code and
// the node-mesh clean-up.
//
// File layout: 'i', int32 650; the nodes (j outer, i inner), 10 bytes each:
// int32 position code, elevation code high byte, low byte, int32 state; the
// objects, closed by int32 99; the six linear-feature lists in the order
// roads, trails, railroads, power lines, taxi lines, rivers, each closed by
// its end marker; the custom texture names, 150 bytes each, up to the last
// slot in use.
#include "WRL_PROCS.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "KQ_BITMAP.h"
#include "KQ_FILE.h"
#include "KQ_FILE_nav.h"
#include "KQ_FILE_obj.h"
#include "KQ_GEO.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"
#include "platform.h"

static_assert(WRL_I_DIM == file_imax[0] + 1 && WRL_J_DIM == file_jmax[0] + 1, "the editor's grid holds an Earth square");
static_assert(WRL_I_DIM <= REGN_I_DIM && WRL_J_DIM <= REGN_J_DIM, "the square lies in the region grids");

namespace {

// End markers of the object records and the linear-feature lists.
constexpr int32_t xint_end_group = 99;
constexpr float   xflt_end_group = 99.0f;
constexpr char    xchr_end_group = 'g';
constexpr char    xchr_end_chain = 'e';
constexpr char    xchr_con_chain = 'c';

constexpr int32_t env_version = 650;
constexpr int32_t env_file_use = 19;       // binary header
constexpr int32_t elev_code_max = 65025;   // 255 x 255
constexpr int32_t taxi_list = 4;           // the list written as floats and characters

// The six linear-feature lists in file order, with their slot counts.
struct geo_list {
    float (*rec)[GEO_REC_LEN];
    int32_t slots;
};
const geo_list k_lists[6] = {
    {geo_roads, GEO_ROADS_DIM},       {geo_trails, GEO_TRAILS_DIM},       {geo_railroads, GEO_RAILROADS_DIM},
    {geo_powerlines, GEO_POWERLINES_DIM}, {geo_taxilines, GEO_TAXILINES_DIM}, {geo_rivers, GEO_RIVERS_DIM},
};

// A linear-feature record: [0] latitude, [1] longitude, [8] chain flag
// (magnitude 0.5 or less: empty slot; below 0: last point of its chain).
bool slot_used(const float* r) { return r[8] > 0.5f || r[8] < -0.5f; }
bool slot_ends_chain(const float* r) { return r[8] < 0.0f; }

const char k_untitled[] = "Untitled";

void log_line(const char* text)
{
    if (!xer.is_open()) return;
    xer << text << "\n";
    xer.flush();
    xer.clear();
}

// Every used linear-feature point must lie in the square; a point of a coded
// list whose code would be read as the list's end (99) or a chain end whose
// code cannot carry the negation (0) moves one code step east. False (with
// the alert) when a point lies outside: nothing may be written then.
bool check_linear_points(float lat0, float lon0)
{
    for (int list = 0; list < 6; ++list) {
        const geo_list& g = k_lists[list];
        for (int32_t k = 0; k < g.slots; ++k) {
            float* r = g.rec[k];
            if (!slot_used(r)) continue;
            if (!fltbox(r[0], r[1], lat0, lon0, lat0 + 1.0f, lon0 + 1.0f)) {
                MACIBM_alert(0, "Lat lon out of range for linear segment!", "", "", "", 15);
                return false;
            }
        }
    }
    for (int list = 0; list < 6; ++list) {
        if (list == taxi_list) continue;
        const geo_list& g = k_lists[list];
        for (int32_t k = 0; k < g.slots; ++k) {
            float* r = g.rec[k];
            if (!slot_used(r)) continue;
            const int32_t code = lat_lon_to_code(r[0], r[1], lat0, lon0);
            const bool end = slot_ends_chain(r);
            if (!(code == xint_end_group && !end) && !(code == 0 && end)) continue;
            const int32_t moved = code + 1;
            r[1] = lon0 + float(moved % 10000) * float(1.0 / 9999.0);
            char line[str_dim];
            std::snprintf(line, sizeof line,
                          "Moved linear-feature point %d of list %d one step east: its code %d cannot be written.",
                          int(k), list, int(code));
            log_line(line);
        }
    }
    return true;
}

// The texture rotation digit from the s coordinates of the quad's corners.
int32_t rotation_of(const float st[4][2])
{
    const float s0 = st[0][0], s1 = st[1][0], s3 = st[3][0];
    if (s3 - s0 > 0.05f) return 4;
    if (s0 - s1 > 0.05f) return 3;
    if (s0 - s3 > 0.05f) return 2;
    return 1;
}

// Elevation in metres + 10000, truncated and limited to 0 .. 65025.
int32_t elevation_code(float elev)
{
    const float e = 10000.0f + elev;
    if (e >= float(elev_code_max)) return elev_code_max;
    if (e > 0.0f) return int32_t(e);
    return 0;  // at or below -10000 m, or not a number
}

void write_nodes(float lat0, float lon0, int32_t imax, int32_t jmax)
{
    for (int32_t j = 0; j <= jmax; ++j)
        for (int32_t i = 0; i <= imax; ++i) {
            int32_t code = lat_lon_to_code(terraforge::planelat[i][j], terraforge::planelon[i][j], lat0, lon0);
            xint_io(1, &code, FILE_OPR_WRITE);
            const int32_t v = elevation_code(planexyz[i][j][1]);
            char hi = char(v / 256), lo = char(v % 256);
            xchr_io(1, &hi, FILE_OPR_WRITE);
            xchr_io(1, &lo, FILE_OPR_WRITE);

            const int32_t ii = terraforge::i_in[i][j], jj = terraforge::j_in[i][j], tp = terraforge::tex_polys[i][j];
            const int32_t body = ter_body_id[i][j];
            if ((ii > 0 || jj > 0 || tp > 0) && body > 0)
                MACIBM_alert(0,
                             "Have the leading 3 digits of the code set by both custom-application size AND non-custom "
                             "body ID!",
                             "This is not possible!", "These digits may be used for one purpose but not the other!", "",
                             15);
            const int64_t sum = int64_t(ii) * 100000000 + int64_t(jj) * 10000000 + int64_t(tp) * 1000000 +
                                int64_t(body) * 1000000 + int64_t(rotation_of(planest[i][j])) * 100000 + landuse[i][j];
            int32_t state = int32_t(sum);
            xint_io(1, &state, FILE_OPR_WRITE);
        }
}

void write_objects(float lat0, float lon0)
{
    const int32_t last = intlim(mnw.mas_max, -1, MAS_WRL_DIM - 1);
    for (int32_t k = 0; k <= last; ++k) {
        const int32_t obj = mas_obj[k];
        if (obj < 0 || obj >= OBJ_WRL_DIM) continue;
        int32_t type = obj_typ[obj];
        if (type < 2 || type > 8) continue;
        float lon = mas_xyzpsi[k][0], lat = mas_xyzpsi[k][2], value = mas_xyzpsi[k][3];
        if (!fltbox(lat, lon, lat0 - 0.1f, lon0 - 0.1f, lat0 + 1.1f, lon0 + 1.1f)) {
            MACIBM_alert(0, "Object latitude and longitude out of the scenery file area!", "", "", "", 15);
            continue;
        }
        xint_io(1, &type, FILE_OPR_WRITE);
        xflt_io(1, &lat, FILE_OPR_WRITE);
        xflt_io(1, &lon, FILE_OPR_WRITE);
        xflt_io(1, &value, FILE_OPR_WRITE);
        if (type == 8) {
            char rel[FILE_CUSTOM_REL_LEN] = {};
            char abs[OBJ_PATH_LEN];
            std::memcpy(abs, obj_path[obj], OBJ_PATH_LEN);
            abs[OBJ_PATH_LEN - 1] = 0;
            rel_abs_custom_file_path(13, rel, abs, 0);
            xstr_io(1, rel, FILE_OPR_WRITE, FILE_CUSTOM_REL_LEN);
        }
    }
    int32_t end = xint_end_group;
    xint_io(1, &end, FILE_OPR_WRITE);
}

void write_linear_lists(float lat0, float lon0)
{
    for (int list = 0; list < 6; ++list) {
        const geo_list& g = k_lists[list];
        for (int32_t k = 0; k < g.slots; ++k) {
            const float* r = g.rec[k];
            if (!slot_used(r)) continue;
            if (list == taxi_list) {
                float lat = r[0], lon = r[1];
                char c = slot_ends_chain(r) ? xchr_end_chain : xchr_con_chain;
                xflt_io(1, &lat, FILE_OPR_WRITE);
                xflt_io(1, &lon, FILE_OPR_WRITE);
                xchr_io(1, &c, FILE_OPR_WRITE);
            } else {
                int32_t code = lat_lon_to_code(r[0], r[1], lat0, lon0);
                if (slot_ends_chain(r)) code = -code;
                xint_io(1, &code, FILE_OPR_WRITE);
            }
        }
        if (list == taxi_list) {
            float end = xflt_end_group;
            char g_end = xchr_end_group;
            xflt_io(1, &end, FILE_OPR_WRITE);
            xflt_io(1, &end, FILE_OPR_WRITE);
            xchr_io(1, &g_end, FILE_OPR_WRITE);
        } else {
            int32_t end = xint_end_group;
            xint_io(1, &end, FILE_OPR_WRITE);
        }
    }
}

// Slots no node uses become "Untitled" (in memory too); then every slot up
// to the last one holding another name is written, 150 bytes each.
void write_texture_names(int32_t imax, int32_t jmax)
{
    bool used[WRL_SET_TEXPATHS] = {};
    for (int32_t i = 0; i <= imax; ++i)
        for (int32_t j = 0; j <= jmax; ++j) {
            const int32_t slot = landuse[i][j] - 1000;
            if (slot >= 0 && slot < WRL_SET_TEXPATHS) used[slot] = true;
        }
    int32_t last = -1;
    for (int32_t k = 0; k < WRL_SET_TEXPATHS; ++k) {
        char* name = terraforge::set.texpath[k];
        if (!used[k]) {
            std::memset(name, 0, WRL_SET_TEXPATH_LEN);
            std::memcpy(name, k_untitled, sizeof k_untitled);
        }
        name[WRL_SET_TEXPATH_LEN - 1] = 0;
        if (std::strcmp(name, k_untitled) != 0) last = k;
    }
    for (int32_t k = 0; k <= last; ++k) {
        char field[WRL_SET_TEXPATH_LEN] = {};
        std::memcpy(field, terraforge::set.texpath[k], strnlen(terraforge::set.texpath[k], WRL_SET_TEXPATH_LEN - 1));
        xstr_io(1, field, FILE_OPR_WRITE, WRL_SET_TEXPATH_LEN);
    }
}

void save_failed(const char* path)
{
    MACIBM_alert(0, "Could not save the file!", "Could you be missing the folder that this ENV file must sit inside?",
                 path, "", 15);
}

}  // namespace

int32_t lat_lon_to_code(float lat, float lon, float lat0, float lon0)
{
    const float a = (lat - lat0) * 9999.0f;
    const float b = (lon - lon0) * 9999.0f;
    return intround(a) * 10000 + intround(b);
}

void clean_terrain()
{
    using terraforge::planelat;
    using terraforge::planelon;
    const int32_t p = mnw.planet == 1 ? 1 : 0;
    const int32_t imax = file_imax[p], jmax = file_jmax[p];
    const float lat0 = terraforge::set.map_lat_file, lon0 = terraforge::set.map_lon_file;

    bool changed = false;
    for (int32_t i = 0; i <= imax; ++i)
        for (int32_t j = 0; j <= jmax; ++j) {
            if (i < imax && planelon[i + 1][j] <= planelon[i][j]) {
                planelon[i + 1][j] = planelon[i][j] + 0.0002f;
                changed = true;
            }
            if (j < jmax && planelat[i][j + 1] <= planelat[i][j]) {
                planelat[i][j + 1] = planelat[i][j] + 0.0002f;
                changed = true;
            }
            if (i > 0 && planelon[i - 1][j] >= planelon[i][j] - 0.0002f) {
                planelon[i - 1][j] = planelon[i][j] - 0.0004f;
                changed = true;
            }
            if (j > 0 && planelat[i][j - 1] >= planelat[i][j] - 0.0002f) {
                planelat[i][j - 1] = planelat[i][j] - 0.0004f;
                changed = true;
            }
        }

    for (int32_t j = 0; j <= jmax; ++j) {
        planelon[0][j] = lon0;
        planelon[imax][j] = lon0 + 1.0f;
    }
    for (int32_t i = 0; i <= imax; ++i) {
        planelat[i][0] = lat0;
        planelat[i][jmax] = lat0 + 1.0f;
    }

    if (changed)
        MACIBM_alert(0, "Bad file!", "",
                     "This file has nodes that are out of order! For example, a lower index has a higher latitude or "
                     "longitude!",
                     "See error.out for info!", 15);
}

// ------------------------------------------------------------ airport and navaid lists

namespace {

constexpr int32_t apt_exchange = APT_WRL_DIM - 1;  // 17999
constexpr int32_t rwy_exchange = RWY_WRL_DIM - 1;  // 159999
constexpr int32_t nav_read_max = NAV_WRL_DIM - 3;  // 24997 navaids as read

void list_path(const char* name, char* path) { C_plus_C(mnw.planet == 1 ? mar_path : ear_path, name, path); }

// A tower viewpoint or ramp start is written when both its coordinates lie
// more than 0.01 degree from 0.
bool position_written(float lat, float lon) { return std::fabs(lat) > 0.01f && std::fabs(lon) > 0.01f; }

// The airports sorted by their lower-case names (byte order, equal names in
// table order), the runway table rebuilt in the new airport order so every
// airport's runways stay one consecutive range.
void sort_airports()
{
    const int32_t n = intlim(apt_wrl_max + 1, 0, apt_exchange);
    static char lo_name[APT_WRL_DIM][APT_NAME_LEN];
    for (int32_t a = 0; a < n; ++a) {
        const size_t len = strnlen(apt_name[a], APT_NAME_LEN - 1);
        for (size_t k = 0; k < len; ++k) lo_name[a][k] = char(std::tolower((unsigned char)apt_name[a][k]));
        lo_name[a][len] = 0;
    }
    std::vector<int32_t> order(static_cast<size_t>(n));
    for (int32_t a = 0; a < n; ++a) order[size_t(a)] = a;
    std::stable_sort(order.begin(), order.end(),
                     [](int32_t x, int32_t y) { return std::strcmp(lo_name[x], lo_name[y]) < 0; });

    struct apt_rec {
        float h, twr_lat, twr_lon, twr_dy, sta_lat, sta_lon, sta_psi;
        int32_t twr, bld, lo, hi;
        char id[APT_ID_LEN], name[APT_NAME_LEN];
    };
    struct rwy_rec {
        float lat, lon, hdng, len, disp, blast, width;
        int32_t code;
        char num[RWY_NUM_LEN];
    };
    std::vector<apt_rec> apts(static_cast<size_t>(n));
    for (int32_t a = 0; a < n; ++a) {
        apt_rec& r = apts[size_t(a)];
        r = {apt_h[a], apt_twr_lat[a], apt_twr_lon[a], apt_twr_dy[a], apt_sta_lat[a], apt_sta_lon[a], apt_sta_psi[a],
             apt_twr[a], apt_bld[a], apt_lo_ind[a], apt_hi_ind[a], {}, {}};
        std::memcpy(r.id, apt_id[a], APT_ID_LEN);
        std::memcpy(r.name, apt_name[a], APT_NAME_LEN);
    }
    const int32_t rn = intlim(rwy_wrl_max + 1, 0, rwy_exchange);
    std::vector<rwy_rec> rwys(static_cast<size_t>(rn));
    for (int32_t k = 0; k < rn; ++k) {
        rwy_rec& r = rwys[size_t(k)];
        r = {rwy_lat[k], rwy_lon[k], rwy_hdng[k], rwy_len[k], rwy_disp[k], rwy_blast[k], rwy_width[k], rwy_code[k], {}};
        std::memcpy(r.num, rwy_numstr[k], RWY_NUM_LEN);
    }

    // the selected airport and runway stay selected in their new places
    wrl_set_struct& s = terraforge::set;
    const int32_t sel_apt = s.apt_index, sel_rwy = s.rwy_index;
    int32_t next_rwy = 0;
    for (int32_t a = 0; a < n; ++a) {
        if (order[size_t(a)] == sel_apt) s.apt_index = a;
        const apt_rec& r = apts[size_t(order[size_t(a)])];
        apt_h[a] = r.h;
        apt_twr_lat[a] = r.twr_lat;
        apt_twr_lon[a] = r.twr_lon;
        apt_twr_dy[a] = r.twr_dy;
        apt_sta_lat[a] = r.sta_lat;
        apt_sta_lon[a] = r.sta_lon;
        apt_sta_psi[a] = r.sta_psi;
        apt_twr[a] = r.twr;
        apt_bld[a] = r.bld;
        std::memcpy(apt_id[a], r.id, APT_ID_LEN);
        std::memcpy(apt_name[a], r.name, APT_NAME_LEN);
        apt_lo_ind[a] = next_rwy;
        const int32_t lo = intmax2(r.lo, 0), hi = intmin2(r.hi, rn - 1);
        for (int32_t k = lo; k <= hi; ++k) {
            const rwy_rec& w = rwys[size_t(k)];
            const int32_t d = next_rwy++;
            if (k == sel_rwy) s.rwy_index = d;
            rwy_lat[d] = w.lat;
            rwy_lon[d] = w.lon;
            rwy_hdng[d] = w.hdng;
            rwy_len[d] = w.len;
            rwy_disp[d] = w.disp;
            rwy_blast[d] = w.blast;
            rwy_width[d] = w.width;
            rwy_code[d] = w.code;
            std::memcpy(rwy_numstr[d], w.num, RWY_NUM_LEN);
        }
        apt_hi_ind[a] = next_rwy - 1;
    }
    if (n > 0) rwy_wrl_max = next_rwy - 1;
}

// 1 when the record's identifier holds a character other than a blank; a
// record without one is named in an alert ("This airport has no
// identifier:"), its list not written: the reader would take the next
// words as the identifier and the list would no longer read.
bool has_id(const char* kind, const char* id, int id_dim, const char* name, int name_dim)
{
    for (int c = 0; c < id_dim - 1 && id[c]; ++c)
        if (id[c] != ' ' && id[c] != '\t') return true;
    char what[64], shown[str_dim], again[96], list[64];
    std::snprintf(what, sizeof what, "This %s has no identifier:", kind);
    std::snprintf(shown, sizeof shown, "%.*s", name_dim - 1, name);
    std::snprintf(again, sizeof again, "Give it an identifier, then save the %s list again.", kind);
    std::snprintf(list, sizeof list, "The %s list was not saved.", kind);
    MACIBM_alert(0, what, shown, again, list, 0);
    return false;
}

// An airport written without an identifier: as for navaids. The identifier
// a new airport starts with, "0000", is no airport's: a second new airport
// would have it too, and it is refused as no identifier is.
bool airports_have_ids(int32_t n)
{
    static const char blank[APT_ID_LEN] = "";
    for (int32_t a = 0; a < n; ++a) {
        const bool placeholder = std::strncmp(apt_id[a], "0000", APT_ID_LEN) == 0;
        if (!has_id("airport", placeholder ? blank : apt_id[a], APT_ID_LEN, apt_name[a], APT_NAME_LEN)) return false;
    }
    return true;
}

void write_airports()
{
    char path[str_dim];
    list_path("apt.dat", path);
    if (!airports_have_ids(intlim(apt_wrl_max + 1, 0, apt_exchange))) return;
    if (!ouf_open(path, 21, APT_NAV_VERSION)) return;
    sort_airports();
    const int32_t n = intlim(apt_wrl_max + 1, 0, apt_exchange);
    for (int32_t a = 0; a < n; ++a) {
        ouf << '\n';
        fio_apt_line(&apt_h[a], &apt_twr[a], &apt_bld[a], apt_id[a], apt_name[a], 0);
        const int32_t lo = intmax2(apt_lo_ind[a], 0), hi = intmin2(apt_hi_ind[a], rwy_exchange - 1);
        for (int32_t r = lo; r <= hi; ++r)
            fio_rwy_line(&rwy_lat[r], &rwy_lon[r], rwy_numstr[r], &rwy_hdng[r], &rwy_len[r], &rwy_disp[r],
                         &rwy_blast[r], &rwy_width[r], &rwy_code[r], 0);
        if (position_written(apt_twr_lat[a], apt_twr_lon[a]))
            fio_tower_line(&apt_twr_lat[a], &apt_twr_lon[a], &apt_twr_dy[a], 0);
        if (position_written(apt_sta_lat[a], apt_sta_lon[a]))
            fio_start_line(&apt_sta_lat[a], &apt_sta_lon[a], &apt_sta_psi[a], 0);
    }
    ouf << "99\n";
    if (!ouf_close()) return;
    terraforge::set.apt_dirty = 0;
}

bool nav_written(int32_t type) { return (type >= 2 && type <= 9) || type == 12; }

// Ids and names compared over their fields, terminated within them.
bool same_field(const char* a, const char* b, size_t n) { return std::strncmp(a, b, n) == 0; }

// Identical navaids (type, frequency, id and name) are named in "Error.out",
// each once for every other slot it equals, in slot order; the number of
// such lines.
int32_t report_duplicate_navs(int32_t n)
{
    struct key_hash {
        size_t operator()(int32_t k) const
        {
            std::string s = std::to_string(nav_type[k]) + '/' + std::to_string(nav_frq[k]) + '/' +
                            std::string(nav_id[k], strnlen(nav_id[k], NAV_WRL_ID_LEN - 1)) + '/' +
                            std::string(nav_name[k], strnlen(nav_name[k], NAV_NAME_LEN - 1));
            return std::hash<std::string>()(s);
        }
    };
    struct key_eq {
        bool operator()(int32_t a, int32_t b) const
        {
            return nav_type[a] == nav_type[b] && nav_frq[a] == nav_frq[b] &&
                   same_field(nav_id[a], nav_id[b], NAV_WRL_ID_LEN - 1) &&
                   same_field(nav_name[a], nav_name[b], NAV_NAME_LEN - 1);
        }
    };
    std::unordered_map<int32_t, int32_t, key_hash, key_eq> count;
    count.reserve(size_t(n) * 2);
    for (int32_t k = 0; k < n; ++k)
        if (nav_type[k] != 0) ++count[k];
    int32_t lines = 0;
    for (int32_t k = 0; k < n; ++k) {
        if (nav_type[k] == 0) continue;
        const int32_t others = count[k] - 1;
        for (int32_t d = 0; d < others; ++d) {
            char id[NAV_WRL_ID_LEN], name[NAV_NAME_LEN];
            std::snprintf(id, sizeof id, "%.*s", NAV_WRL_ID_LEN - 1, nav_id[k]);
            std::snprintf(name, sizeof name, "%.*s", NAV_NAME_LEN - 1, nav_name[k]);
            char line[str_dim];
            std::snprintf(line, sizeof line, "duplicate NAVAID ID %s found! (type=%d, nav_frq=%d, nav_name=%s)", id,
                          int(nav_type[k]), int(nav_frq[k]), name);
            log_line(line);
            ++lines;
        }
    }
    return lines;
}

// The navaids 0 .. nav_wrl_max sorted by type, then name (byte order), equal
// keys in table order; the selection moves with its navaid.
void sort_navaids(int32_t n)
{
    std::vector<int32_t> order(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k) order[size_t(k)] = k;
    std::stable_sort(order.begin(), order.end(), [](int32_t a, int32_t b) {
        if (nav_type[a] != nav_type[b]) return nav_type[a] < nav_type[b];
        return std::strncmp(nav_name[a], nav_name[b], NAV_NAME_LEN - 1) < 0;
    });
    struct nav_rec {
        int32_t type, frq;
        float lat, lon, h, hdng;
        char id[NAV_WRL_ID_LEN], name[NAV_NAME_LEN];
    };
    std::vector<nav_rec> recs(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k) {
        nav_rec& r = recs[size_t(k)];
        r = {nav_type[k], nav_frq[k], nav_lat[k], nav_lon[k], nav_h[k], nav_hdng[k], {}, {}};
        std::memcpy(r.id, nav_id[k], NAV_WRL_ID_LEN);
        std::memcpy(r.name, nav_name[k], NAV_NAME_LEN);
    }
    // the selected navaid stays selected in its new place: the panel's
    // name and identifier fields being typed write into it, not into the
    // navaid the sort moved under them
    wrl_set_struct& s = terraforge::set;
    const int32_t sel = s.nav_index;
    for (int32_t k = 0; k < n; ++k) {
        if (order[size_t(k)] == sel) s.nav_index = k;
        const nav_rec& r = recs[size_t(order[size_t(k)])];
        nav_type[k] = r.type;
        nav_frq[k] = r.frq;
        nav_lat[k] = r.lat;
        nav_lon[k] = r.lon;
        nav_h[k] = r.h;
        nav_hdng[k] = r.hdng;
        std::memcpy(nav_id[k], r.id, NAV_WRL_ID_LEN);
        std::memcpy(nav_name[k], r.name, NAV_NAME_LEN);
    }
}

// A navaid written without an identifier would read back with the first
// letters of its name as its identifier: the first such navaid is named in
// an alert and the list is not written (the old file and the table stay).
bool navaids_have_ids(int32_t n)
{
    for (int32_t k = 0; k < n; ++k)
        if (nav_written(nav_type[k]) && !has_id("navaid", nav_id[k], NAV_WRL_ID_LEN, nav_name[k], NAV_NAME_LEN))
            return false;
    return true;
}

void write_navaids()
{
    char path[str_dim];
    list_path("nav.dat", path);
    const int32_t n = intlim(nav_wrl_max + 1, 0, NAV_WRL_DIM - 1);
    if (!navaids_have_ids(n)) return;
    if (!ouf_open(path, 22, APT_NAV_VERSION)) return;
    const int32_t duplicates = report_duplicate_navs(n);
    sort_navaids(n);
    for (int32_t k = 0; k < n; ++k) {
        if (!nav_written(nav_type[k])) continue;
        fio_nav_line(&nav_type[k], &nav_lat[k], &nav_lon[k], &nav_h[k], &nav_frq[k], &nav_hdng[k], nav_id[k],
                     nav_name[k], 0);
    }
    ouf << "99\n";
    if (!ouf_close()) return;
    terraforge::set.nav_dirty = 0;
    if (duplicates > 0)
        MACIBM_alert(0, "Found duplicate NAVAIDs!", "See the file error.out for a list of ID's!",
                     "You should delete whicehver ones are the copies you do not want!", "", 15);
}

void list_log(const char* what, const char* path)
{
    log_line(what);
    log_line(path);
}

// Names of the lists longer than the characters a list keeps, read since the
// planet's lists were last read.
int32_t g_names_cut = 0;

// A name the line just read has cut: logged with its record's identifier.
void note_cut_name(const char* what, const char* id, const char* name)
{
    if (!fio_name_cut()) return;
    ++g_names_cut;
    char line[str_dim];
    std::snprintf(line, sizeof line, "This %s name is longer than %d characters and is kept as: %.4s %.*s", what,
                  FIO_NAME_KEPT, id, FIO_NAME_KEPT, name);
    log_line(line);
}

void open_list(char* path, int32_t use, const char* what)
{
    char shown[str_dim];
    C_to_C(path, shown);
    if (inf_open(path, use, APT_NAV_VERSION, 1)) return;
    MACIBM_alert(0, what, "The path I am looking at is as follows:", shown, "", 16);
}

// A runway, tower or ramp start record before the list's first airport
// record belongs to no airport: the list is garbled (its header line runs on
// into the first airport's line, say), and is refused as a header that runs
// on over a line end is. Read on, the list would lose those records at the
// next save.
void refuse_before_first_airport(const char* kind)
{
    char what[96], place[str_dim + 64];
    std::snprintf(what, sizeof what, "This airport list is garbled: a %s record stands before its first airport.", kind);
    inf_place(place, sizeof place);
    inf_alert(what, place, "Its header line may run on into the first airport's line:",
              "give each record a line of its own, then start again.");
}

// A tower viewpoint or ramp start within 0.04 degree of the airport's first
// runway's centre.
void near_first_runway(int32_t a, float* lat, float* lon)
{
    const int32_t r = apt_lo_ind[a];
    if (r < 0 || r > apt_hi_ind[a] || r > rwy_wrl_max) return;
    *lat = fltlim(*lat, rwy_lat[r] - 0.04f, rwy_lat[r] + 0.04f);
    *lon = fltlim(*lon, rwy_lon[r] - 0.04f, rwy_lon[r] + 0.04f);
}

}  // namespace

void read_airports()
{
    char path[str_dim];
    list_path("apt.dat", path);
    open_list(path, 21, "I am unable to access the airport data file!");
    apt_wrl_max = rwy_wrl_max = -1;
    std::memset(apt_twr_lat, 0, sizeof apt_twr_lat);
    std::memset(apt_twr_lon, 0, sizeof apt_twr_lon);
    std::memset(apt_twr_dy, 0, sizeof apt_twr_dy);
    std::memset(apt_sta_lat, 0, sizeof apt_sta_lat);
    std::memset(apt_sta_lon, 0, sizeof apt_sta_lon);
    std::memset(apt_sta_psi, 0, sizeof apt_sta_psi);
    int32_t cur = -1;
    for (;;) {
        const int32_t code = intscan("apt.dat");
        if (code == 99) break;
        if (code == 1) {
            const int32_t a = apt_wrl_max + 1;
            if (a >= apt_exchange) MACIBM_alert(0, "Too many airports in apt.dat file!", "", "", "", 16);
            if (a % 4000 == 0) MACIBM_showinit("Scanning airports.");
            apt_wrl_max = cur = a;
            fio_apt_line(&apt_h[a], &apt_twr[a], &apt_bld[a], apt_id[a], apt_name[a], 1);
            note_cut_name("airport", apt_id[a], apt_name[a]);
            apt_lo_ind[a] = rwy_wrl_max + 1;
            apt_hi_ind[a] = rwy_wrl_max;
        } else if (code == 10) {
            float lat, lon, hdng, len, disp, blast, width;
            char num[RWY_NUM_LEN];
            int code_r;
            if (cur < 0) {  // the refusal ends the read: no airport to hang it on
                refuse_before_first_airport("runway");
                break;
            }
            fio_rwy_line(&lat, &lon, num, &hdng, &len, &disp, &blast, &width, &code_r, 1);
            const int32_t r = rwy_wrl_max + 1;
            if (r >= rwy_exchange) MACIBM_alert(0, "Too many runways in apt.dat file!", "", "", "", 16);
            if (r % 4000 == 0) MACIBM_showinit("Scanning airports.");
            rwy_wrl_max = r;
            rwy_store(r, lat, lon, num, hdng, len, disp, blast, width, code_r);
            apt_hi_ind[cur] = r;
        } else if (code == 14 || code == 15) {
            float lat, lon, v;
            if (cur < 0) {
                refuse_before_first_airport(code == 14 ? "tower" : "ramp start");
                break;
            }
            if (code == 14) fio_tower_line(&lat, &lon, &v, 1);
            else fio_start_line(&lat, &lon, &v, 1);
            near_first_runway(cur, &lat, &lon);
            (code == 14 ? apt_twr_lat : apt_sta_lat)[cur] = lat;
            (code == 14 ? apt_twr_lon : apt_sta_lon)[cur] = lon;
            (code == 14 ? apt_twr_dy : apt_sta_psi)[cur] = v;
        } else {
            char what[100];
            std::snprintf(what, sizeof what, "A record of unknown type %d is left out:", int(code));
            list_log(what, path);
            rln("apt.dat");
        }
    }
    inf_close();
}

void read_navaids()
{
    std::memset(nav_type, 0, sizeof nav_type);
    char path[str_dim];
    list_path("nav.dat", path);
    open_list(path, 22, "I am unable to access the nav data file!");
    nav_wrl_max = -1;
    for (;;) {
        int type = intscan("nav.dat");
        if (type == 99) break;
        if (!nav_written(type)) {
            char what[100];
            std::snprintf(what, sizeof what, "A navaid of unknown type %d is left out:", type);
            list_log(what, path);
            rln("nav.dat");
            continue;
        }
        const int32_t n = nav_wrl_max + 1;
        if (n % 4000 == 0) MACIBM_showinit("Scanning navaids.");
        if (n >= nav_read_max) MACIBM_alert(0, "Too many navs in nav.dat file!", "", "", "", 16);
        nav_wrl_max = n;
        nav_type[n] = type;
        fio_nav_line(&type, &nav_lat[n], &nav_lon[n], &nav_h[n], &nav_frq[n], &nav_hdng[n], nav_id[n], nav_name[n],
                     1);
        note_cut_name("navaid", nav_id[n], nav_name[n]);
    }
    inf_close();
}

void init_planet()
{
    read_terrain(1);
    g_names_cut = 0;
    read_airports();
    read_navaids();
    // the lists keep what they can of a longer name, and a save writes that:
    // said before it happens
    if (g_names_cut > 0) {
        char first[str_dim];
        std::snprintf(first, sizeof first, "Some names in the airport or navaid list are longer than %d characters!",
                      FIO_NAME_KEPT);
        MACIBM_alert(0, first, "They are kept cut, and saving the list writes them so.",
                     "See the file error.out for a list of them!", "", 15);
    }
}

int32_t handle_save(int32_t what, int32_t dirty, int32_t allow_cancel)
{
    if (!dirty) return 1;
    const char* label = what == 200 ? "Terrain file" : what == 204 ? "Airport file" : "Navaid file";
    const int32_t answer = MACIBM_nuke_alert(label, allow_cancel);
    if (answer == 1) {
        write_anything(what);
        // a save that failed keeps the changes: stay
        const int32_t still = what == 200 ? terraforge::set.map_dirty
                              : what == 204 ? terraforge::set.apt_dirty
                                            : terraforge::set.nav_dirty;
        return still ? 0 : 1;
    }
    if (answer == 2) return 1;
    return 0;
}

void cop_aptrwynav(int32_t kind, int32_t dst, int32_t src)
{
    if (kind == 1) {
        if (dst < 0 || src < 0 || dst >= APT_WRL_DIM || src >= APT_WRL_DIM) return;
        apt_h[dst] = apt_h[src];
        apt_twr[dst] = apt_twr[src];
        apt_bld[dst] = apt_bld[src];
        apt_lo_ind[dst] = apt_lo_ind[src];
        apt_hi_ind[dst] = apt_hi_ind[src];
        std::memcpy(apt_id[dst], apt_id[src], APT_ID_LEN);
        std::memcpy(apt_name[dst], apt_name[src], APT_NAME_LEN);
        apt_twr_lat[dst] = apt_twr_lat[src];
        apt_twr_lon[dst] = apt_twr_lon[src];
        apt_twr_dy[dst] = apt_twr_dy[src];
        apt_sta_lat[dst] = apt_sta_lat[src];
        apt_sta_lon[dst] = apt_sta_lon[src];
        apt_sta_psi[dst] = apt_sta_psi[src];
    } else if (kind == 10) {
        if (dst < 0 || src < 0 || dst >= RWY_WRL_DIM || src >= RWY_WRL_DIM) return;
        rwy_lat[dst] = rwy_lat[src];
        rwy_lon[dst] = rwy_lon[src];
        std::memcpy(rwy_numstr[dst], rwy_numstr[src], RWY_NUM_LEN);
        rwy_hdng[dst] = rwy_hdng[src];
        rwy_len[dst] = rwy_len[src];
        rwy_disp[dst] = rwy_disp[src];
        rwy_blast[dst] = rwy_blast[src];
        rwy_width[dst] = rwy_width[src];
        rwy_code[dst] = rwy_code[src];
    } else if (kind == 0) {
        if (dst < 0 || src < 0 || dst >= NAV_WRL_DIM || src >= NAV_WRL_DIM) return;
        nav_type[dst] = nav_type[src];
        nav_lat[dst] = nav_lat[src];
        nav_lon[dst] = nav_lon[src];
        nav_h[dst] = nav_h[src];
        nav_frq[dst] = nav_frq[src];
        nav_hdng[dst] = nav_hdng[src];
        std::memcpy(nav_id[dst], nav_id[src], NAV_WRL_ID_LEN);
        std::memcpy(nav_name[dst], nav_name[src], NAV_NAME_LEN);
    }
}

namespace {

// Runway ranges of airport a and every later airport move by d; the
// airport's own last runway moves too.
void shift_runway_ranges(int32_t a, int32_t d)
{
    if (a < 0 || a > apt_wrl_max) return;
    apt_hi_ind[a] += d;
    for (int32_t k = a + 1; k <= apt_wrl_max; ++k) {
        apt_lo_ind[k] += d;
        apt_hi_ind[k] += d;
    }
}

void runway_insert(int32_t nested)
{
    auto& s = terraforge::set;
    const int32_t a = s.apt_index;
    if (a < 0 || a > apt_wrl_max) return;
    if (rwy_wrl_max + 1 >= rwy_exchange) return;  // the table is full
    (void)nested;
    const int32_t at = intlim(s.rwy_index, 0, rwy_wrl_max + 1);
    s.rwy_index = at;
    rwy_wrl_max += 1;
    for (int32_t k = rwy_wrl_max; k >= at + 1; --k) cop_aptrwynav(10, k, k - 1);
    shift_runway_ranges(a, 1);
    // the new runway: where the one that moved up lies
    if (at + 1 > rwy_wrl_max) {
        rwy_lat[at] = at > 0 ? rwy_lat[at - 1] : 0.0f;
        rwy_lon[at] = at > 0 ? rwy_lon[at - 1] : 0.0f;
    }
    std::memcpy(rwy_numstr[at], "xxx", RWY_NUM_LEN);
    rwy_hdng[at] = 0.0f;
    rwy_len[at] = 2000.0f;
    rwy_disp[at] = 0.0f;
    rwy_blast[at] = 0.0f;
    rwy_width[at] = 100.0f;
    int one[2] = {1, 1}, two[2] = {1, 1}, three[2] = {1, 1};
    rwy_code[at] = lgts_to_code(RWY_TEX_ASPHALT, one, two, three);
}

void runway_delete(int32_t nested)
{
    auto& s = terraforge::set;
    const int32_t a = s.apt_index;
    if (a < 0 || a > apt_wrl_max) return;
    if (!nested && apt_hi_ind[a] <= apt_lo_ind[a]) return;  // an airport's only runway stays
    const int32_t at = s.rwy_index;
    if (at < 0 || at > rwy_wrl_max || rwy_wrl_max < 0) return;
    rwy_wrl_max = intmax2(rwy_wrl_max - 1, 0);
    for (int32_t k = at; k <= rwy_wrl_max; ++k) cop_aptrwynav(10, k, k + 1);
    shift_runway_ranges(a, -1);
}

void airport_insert()
{
    auto& s = terraforge::set;
    if (apt_wrl_max + 1 >= apt_exchange) return;  // 17999 airports
    const int32_t at = intlim(s.apt_index, 0, apt_wrl_max + 1);
    s.apt_index = at;
    apt_wrl_max += 1;
    for (int32_t k = apt_wrl_max; k >= at + 1; --k) cop_aptrwynav(1, k, k - 1);
    const int32_t prev_hi = at > 0 ? apt_hi_ind[at - 1] : -1;
    apt_h[at] = 0.0f;
    apt_twr[at] = apt_bld[at] = 0;
    apt_lo_ind[at] = prev_hi + 1;
    apt_hi_ind[at] = prev_hi;
    std::memcpy(apt_id[at], "0000", 5);
    std::memset(apt_name[at], 0, APT_NAME_LEN);
    std::memcpy(apt_name[at], "Untitled", 9);
    apt_twr_lat[at] = apt_twr_lon[at] = apt_twr_dy[at] = 0.0f;
    apt_sta_lat[at] = apt_sta_lon[at] = apt_sta_psi[at] = 0.0f;
    s.rwy_index = apt_lo_ind[at];
    adddel_aptrwy(10, 1, 1);
}

void airport_delete()
{
    auto& s = terraforge::set;
    const int32_t at = s.apt_index;
    if (at < 0 || at > apt_wrl_max) return;
    while (apt_hi_ind[at] >= apt_lo_ind[at] && rwy_wrl_max >= 0) {
        s.rwy_index = apt_lo_ind[at];
        const int32_t before = rwy_wrl_max;
        const int32_t hi_before = apt_hi_ind[at];
        adddel_aptrwy(10, 0, 1);
        if (apt_hi_ind[at] == hi_before && rwy_wrl_max == before) break;  // nothing moved
        if (before == 0) {
            // the last runway of the table: the counter stays at 0
            apt_hi_ind[at] = apt_lo_ind[at] - 1;
            break;
        }
    }
    apt_wrl_max = intmax2(apt_wrl_max - 1, 0);
    for (int32_t k = at; k <= apt_wrl_max; ++k) cop_aptrwynav(1, k, k + 1);
}

}  // namespace

void adddel_aptrwy(int32_t kind, int32_t add, int32_t nested)
{
    if (kind == 1) {
        if (add) airport_insert();
        else airport_delete();
    } else if (kind == 10) {
        if (add) runway_insert(nested);
        else runway_delete(nested);
    }
}

// ------------------------------------------------------------ reading a square

namespace {

const int32_t k_env_versions[4] = {650, 631, 61, 6};

// The square read last was damaged: it is open for viewing only, and a
// save would replace a file with the part of it that could be read (the
// planet's square, whichever folder the damaged file came from). The
// damaged file, for the refusal.
bool g_view_only = false;
char g_damaged_path[str_dim] = "";

// What went wrong while a square was read; any of it opens the square
// view-only with one information alert.
struct read_damage {
    bool any = false;
    char path[str_dim] = {};
    void note(const char* what)
    {
        any = true;
        log_line(what);
        log_line(path);
    }
};

// Opens the square's file from the first custom scenery folder (by name)
// that holds it, else from the planet's folder; its version, or 0. The
// custom folders hold Earth's squares ("Earth nav data") only.
int32_t open_square(const char* name, char* path)
{
    static char folders[FILE_DIR_DIM][FILE_DIR_PATH_LEN];
    int32_t count = 0;
    if (mnw.planet == 0 && cus_path[0] && plat_is_dir(cus_path)) {
        char keep_wrk[sizeof wrk_path];
        std::memcpy(keep_wrk, wrk_path, sizeof wrk_path);
        C_to_C(cus_path, wrk_path);
        const int32_t n = GetDirItems(19);
        for (int32_t k = 0; k < n; ++k)
            if (g_is_folder[k]) std::memcpy(folders[count++], g_path[k], FILE_DIR_PATH_LEN);
        std::memcpy(wrk_path, keep_wrk, sizeof wrk_path);
    }
    inf_use = 0;
    for (int32_t k = 0; k < count; ++k) {
        folders[k][FILE_DIR_PATH_LEN - 1] = 0;
        const int len = std::snprintf(path, str_dim, "%sEarth nav data:%s", folders[k], name);
        if (len < 0 || len >= str_dim) continue;
        // a square of the custom scenery that is there but cannot be read is
        // passed over with its line; the search goes on
        char label[str_dim + 32];
        std::snprintf(label, sizeof label, "the custom scenery square %.*s", str_dim - 1, path);
        inf_outside(label);
        const int32_t v = inf_open_versions(path, 19, k_env_versions, 4);
        inf_outside_end();
        if (v) {
            C_to_C(folders[k], mnw.custom_scene_path);
            return v;
        }
    }
    C_plus_C(mnw.planet == 1 ? mar_path : ear_path, name, path);
    if (const int32_t v = inf_open_versions(path, 19, k_env_versions, 4)) return v;
    inf_close();
    return 0;
}

bool use_readable(int32_t use) { return (use >= 0 && use <= 96) || (use >= 1000 && use < 1000 + WRL_SET_TEXPATHS); }

void flat_node(int32_t i, int32_t j, float lat0, float lon0, int32_t imax, int32_t jmax)
{
    terraforge::planelat[i][j] = interp(0.0f, lat0, float(jmax), lat0 + 1.0f, float(j), 0);
    terraforge::planelon[i][j] = interp(0.0f, lon0, float(imax), lon0 + 1.0f, float(i), 0);
    planexyz[i][j][0] = planexyz[i][j][2] = 0.0f;
    planexyz[i][j][1] = 0.0f;
    landuse[i][j] = 15;
    const float st[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::memcpy(planest[i][j], st, sizeof st);
    terraforge::tex_polys[i][j] = terraforge::i_in[i][j] = terraforge::j_in[i][j] = 0;
    ter_body_id[i][j] = 0;
}

// The nodes; false when the file ended early (the rest stay flat sea).
bool read_nodes(int32_t version, float lat0, float lon0, int32_t imax, int32_t jmax, read_damage& dmg)
{
    bool cut = false;
    bool bad_use = false;
    for (int32_t j = 0; j <= jmax; ++j)
        for (int32_t i = 0; i <= imax; ++i) {
            if (version == 0 || cut) {
                flat_node(i, j, lat0, lon0, imax, jmax);
                continue;
            }
            float lat = 0, lon = 0, elev = 0;
            int32_t state = 0;
            bool ok;
            if (version == 6) {
                ok = xflt_io(1, &lat, FILE_OPR_READ) && xflt_io(1, &lon, FILE_OPR_READ) &&
                     xflt_io(1, &elev, FILE_OPR_READ) && xint_io(1, &state, FILE_OPR_READ);
            } else {
                int32_t code = 0;
                char b0 = 0, b1 = 0;
                ok = xint_io(1, &code, FILE_OPR_READ) && xchr_io(1, &b0, FILE_OPR_READ) &&
                     xchr_io(1, &b1, FILE_OPR_READ) && xint_io(1, &state, FILE_OPR_READ);
                code_to_lat_lon(code, &lat, &lon, lat0, lon0);
                elev = float(int32_t((unsigned char)b0) * 256 + int32_t((unsigned char)b1) - 10000);
            }
            if (!ok) {
                cut = true;
                dmg.note("This scenery file ends before its last node:");
                flat_node(i, j, lat0, lon0, imax, jmax);
                continue;
            }
            terraforge::planelat[i][j] = lat;
            terraforge::planelon[i][j] = lon;
            planexyz[i][j][0] = planexyz[i][j][2] = 0.0f;
            planexyz[i][j][1] = elev;
            int use = 15, C = 0, A = 0, B = 0, body = 0;
            code_to_state(&use, planest[i][j], &C, &A, &B, &body, state, version);
            if (!use_readable(use)) {
                if (!bad_use) dmg.note("A land use outside the known ones was read as sea in:");
                bad_use = true;
                use = 15;
            }
            landuse[i][j] = use;
            terraforge::tex_polys[i][j] = C;
            terraforge::i_in[i][j] = A;
            terraforge::j_in[i][j] = B;
            ter_body_id[i][j] = body;
        }
    return !cut;
}

// The objects until type 99; false when the file ended early.
bool read_objects(read_damage& dmg)
{
    for (;;) {
        int32_t type = 0;
        if (!xint_io(1, &type, FILE_OPR_READ)) return false;
        if (type == 99) return true;
        if (type < 1 || type > 8) continue;  // not an object record: read on
        float lat = 0, lon = 0, value = 0;
        if (!xflt_io(1, &lat, FILE_OPR_READ) || !xflt_io(1, &lon, FILE_OPR_READ) || !xflt_io(1, &value, FILE_OPR_READ))
            return false;
        if (type == 1 || type == 4) continue;
        char name[FILE_CUSTOM_REL_LEN] = {};
        if (type == 8) {
            if (inf_read_bytes(name, FILE_CUSTOM_REL_LEN) < FILE_CUSTOM_REL_LEN) return false;
            if (!std::memchr(name, 0, FILE_CUSTOM_REL_LEN)) {
                dmg.note("An object name that does not end within its 150 bytes was cut in:");
                name[FILE_CUSTOM_REL_LEN - 1] = 0;
            }
        } else {
            std::snprintf(name, sizeof name, "%d", int(type));
        }
        char path[str_dim];
        if (!rel_abs_custom_file_path(13, name, path, 1)) {
            dmg.note("An object name that leaves its folder was left out in:");
            continue;
        }
        if (mnw.mas_max + 1 >= MAS_WRL_DIM) {
            dmg.note("An object beyond the object tables was left out in:");
            continue;
        }
        if (build_obs(lon, lat, value, 0.0f, path, type, 0, 0) < 0) dmg.note("An object beyond the object tables was left out in:");
    }
}

struct list_def {
    float (*rec)[GEO_REC_LEN];
    int32_t slots;
};

// One linear-feature list until its end marker; false when the file ended
// early.
bool read_list(int32_t list, float lat0, float lon0, read_damage& dmg)
{
    static const list_def lists[6] = {
        {geo_roads, GEO_ROADS_DIM},           {geo_trails, GEO_TRAILS_DIM},       {geo_railroads, GEO_RAILROADS_DIM},
        {geo_powerlines, GEO_POWERLINES_DIM}, {geo_taxilines, GEO_TAXILINES_DIM}, {geo_rivers, GEO_RIVERS_DIM},
    };
    const list_def& L = lists[list];
    int32_t slot = 0;
    bool told_full = false, told_out = false;
    for (;;) {
        float lat = 0, lon = 0, flag = 1.0f;
        if (list == taxi_list) {
            char c = 0;
            if (!xflt_io(1, &lat, FILE_OPR_READ) || !xflt_io(1, &lon, FILE_OPR_READ) || !xchr_io(1, &c, FILE_OPR_READ))
                return false;
            if (c == xchr_end_group) return true;
            flag = c == xchr_end_chain ? -999.0f : 1.0f;
        } else {
            int32_t code = 0;
            if (!xint_io(1, &code, FILE_OPR_READ)) return false;
            if (code == xint_end_group) return true;
            if (code < 0) {
                flag = -999.0f;
                code = code == INT32_MIN ? INT32_MAX : -code;
            }
            code_to_lat_lon(code, &lat, &lon, lat0, lon0);
        }
        if (!fltbox(lat, lon, lat0, lon0, lat0 + 1.0f, lon0 + 1.0f)) {
            if (!told_out) dmg.note("A linear-feature point outside the square was left out in:");
            told_out = true;
            continue;
        }
        if (slot >= L.slots) {
            if (!told_full) dmg.note("Linear-feature points beyond their list's slots were left out in:");
            told_full = true;
            continue;
        }
        float* r = L.rec[slot++];
        std::memset(r, 0, sizeof(float) * GEO_REC_LEN);
        r[0] = lat;
        r[1] = lon;
        r[8] = flag;
    }
}

// The custom texture names, 150 bytes each while the file holds them.
void read_texture_names(read_damage& dmg)
{
    auto& s = terraforge::set;
    bool more = true;
    for (int32_t k = 0; k < WRL_SET_TEXPATHS; ++k) {
        char* name = s.texpath[k];
        std::memset(name, 0, WRL_SET_TEXPATH_LEN);
        std::memcpy(name, k_untitled, sizeof k_untitled);
        if (!more) continue;
        char field[WRL_SET_TEXPATH_LEN];
        if (inf_read_bytes(field, WRL_SET_TEXPATH_LEN) < WRL_SET_TEXPATH_LEN) {
            more = false;
            continue;
        }
        field[WRL_SET_TEXPATH_LEN - 1] = 0;
        if (std::strcmp(field, k_untitled) == 0) continue;
        char path[str_dim];
        if (!rel_abs_custom_file_path(14, field, path, 1)) {
            dmg.note("A texture name that leaves its folder was left out in:");
            continue;
        }
        std::memcpy(name, field, WRL_SET_TEXPATH_LEN);
        int dx = 0, dy = 0;
        OGL_texbmp(BMP_MAKE_TEXTURE, 1000 + k, BMP_RGB_MIPMAP, path, &dx, &dy);
    }
}

void clear_square_tables()
{
    std::memset(geo_roads, 0, sizeof geo_roads);
    std::memset(geo_trails, 0, sizeof geo_trails);
    std::memset(geo_railroads, 0, sizeof geo_railroads);
    std::memset(geo_powerlines, 0, sizeof geo_powerlines);
    std::memset(geo_taxilines, 0, sizeof geo_taxilines);
    std::memset(geo_rivers, 0, sizeof geo_rivers);
    std::memset(mas_obj, 0, sizeof mas_obj);
    std::memset(mas_xyzpsi, 0, sizeof mas_xyzpsi);
    std::memset(obj_path, 0, sizeof obj_path);
    std::memset(obj_typ, 0, sizeof obj_typ);
}

}  // namespace

const char* square_damaged_path() { return g_view_only ? g_damaged_path : nullptr; }

int32_t read_terrain(char all)
{
    auto& s = terraforge::set;
    s.map_dirty = 0;
    clear_square_tables();
    mnw.custom_scene_path[0] = 0;

    const float lat0 = float(int(s.map_lat_file)), lon0 = float(int(s.map_lon_file));
    const int32_t p = mnw.planet == 1 ? 1 : 0;
    const int32_t imax = file_imax[p], jmax = file_jmax[p];
    // the region is the square: its corner, so the map's geodesy works
    // around the square's centre
    env.lat_ref = lat0;
    env.lon_ref = lon0;

    char name[str_dim];
    return_latlon_str_ENV(int(lat0), int(lon0), name);
    read_damage dmg;
    const int32_t version = open_square(name, dmg.path);

    bool whole = read_nodes(version, lat0, lon0, imax, jmax, dmg);
    clean_terrain();
    mnw.mas_max = mnw.obj_max = mnw.pol_max = -1;
    if (version && all && whole) {
        whole = read_objects(dmg);
        const int32_t lists = version == 650 ? 6 : version == 631 ? 5 : version == 61 ? 4 : 0;
        for (int32_t k = 0; k < lists && whole; ++k) whole = read_list(k, lat0, lon0, dmg);
        if (!whole) dmg.note("This scenery file ends before its last record:");
        if (whole) read_texture_names(dmg);
    }
    if (version) inf_close();

    g_view_only = dmg.any;
    C_to_C(dmg.path, g_damaged_path);
    if (dmg.any) {
        // a partial copy must never replace the file: view only
        mnw.custom_scene_path[0] = 0;
        MACIBM_alert(0, "This scenery file is damaged, so it opens for viewing only.",
                     "What could be read is shown; the file itself is left as it is.", "See error.out for info!",
                     dmg.path, 15);
    }

    mnw.map_zoom = 1.0f;
    mnw.map_os_z = lat0;
    mnw.map_os_x = lon0;
    s.map_tex_app = -49;
    s.vec_typ_sel = 0;
    s.vec_ind_sel = 0;
    return version ? 1 : 0;
}

// ------------------------------------------------------------ objects and water

int build_obs(float lon, float lat, float value, float height, const char* path, int type, int reuse_master,
              int no_master)
{
    int32_t m = -1;
    if (!no_master) {
        if (!reuse_master) {
            if (mnw.mas_max + 1 >= MAS_WRL_DIM) {
                log_line("The object tables are full: an object master was left out.");
                return -1;
            }
            ++mnw.mas_max;
        }
        m = intlim(mnw.mas_max, 0, MAS_WRL_DIM - 1);
        mas_xyzpsi[m][0] = lon;
        mas_xyzpsi[m][1] = 0.0f;
        mas_xyzpsi[m][2] = lat;
        mas_xyzpsi[m][3] = value;
    }
    char key[OBJ_PATH_LEN];
    if (height > 0.0f) std::snprintf(key, sizeof key, "%.*s%d", OBJ_PATH_LEN - 12, path, int(height * 0.1f));
    else std::snprintf(key, sizeof key, "%.*s", OBJ_PATH_LEN - 1, path);
    for (int32_t o = 0; o <= mnw.obj_max && o < OBJ_WRL_DIM; ++o) {
        if (std::strcmp(obj_path[o], key) != 0) continue;
        if (m >= 0) mas_obj[m] = o;
        return o;
    }
    if (mnw.obj_max + 1 >= OBJ_WRL_DIM) {
        log_line("The object tables are full: an object was left out.");
        if (m >= 0 && !reuse_master) --mnw.mas_max;
        return -1;
    }
    const int32_t o = ++mnw.obj_max;
    std::memcpy(obj_path[o], key, sizeof key);
    obj_typ[o] = type;
    obj_has_point[o] = obj_has_line[o] = obj_has_poly[o] = obj_has_strip[o] = 0;
    obj_tex1[o] = obj_tex2[o] = 0;
    obj_lo_ind[o] = mnw.pol_max + 1;
    obj_hi_ind[o] = mnw.pol_max;
    if (m >= 0) mas_obj[m] = o;
    if (type == 8) {
        // without its file the object stays, without geometry, and is
        // written back with its name
        const int32_t pol_before = mnw.pol_max;
        if (!obj_read_file(path, 0, 0)) mnw.pol_max = pol_before;
    } else if (type == 2 || type == 3 || type == 5 || type == 6) {
        obj_build_builtin(type, height, path, &mnw.pol_max);
    }
    obj_typ[o] = type;  // the shapes' own type is the simulator's
    obj_hi_ind[o] = mnw.pol_max;
    return o;
}

int32_t flatten_water()
{
    const int32_t p = mnw.planet == 1 ? 1 : 0;
    const int32_t imax = file_imax[p], jmax = file_jmax[p];
    int32_t lowered = 0;
    for (int32_t pass = 0; pass < 4; ++pass)
        for (int32_t i = pass / 2; i < imax; i += 2)
            for (int32_t j = pass % 2; j < jmax; j += 2) {
                if (!poly_is_wet(i, j)) continue;
                float* c[4] = {&planexyz[i][j][1], &planexyz[i][j + 1][1], &planexyz[i + 1][j][1],
                               &planexyz[i + 1][j + 1][1]};
                const float low = fltmin4(*c[0], *c[1], *c[2], *c[3]);
                for (float* e : c)
                    if (*e > low) {
                        *e = low;
                        lowered = 1;
                    }
            }
    return lowered;
}

namespace {

// The square's file: the ten-degree folder and the square, each named by
// its south-west corner, in the custom folder it came from, else in the
// planet's folder.
void square_path(char* path)
{
    const float lat0 = terraforge::set.map_lat_file, lon0 = terraforge::set.map_lon_file;
    char name[str_dim];
    return_latlon_str_ENV(int(lat0), int(lon0), name);
    if (mnw.custom_scene_path[0]) {
        char folder[str_dim];
        C_plus_C(mnw.custom_scene_path, "Earth Nav Data:", folder);
        C_plus_C(folder, name, path);
    } else {
        C_plus_C(mnw.planet == 1 ? mar_path : ear_path, name, path);
    }
}

void write_square()
{
    const float lat0 = terraforge::set.map_lat_file, lon0 = terraforge::set.map_lon_file;
    char path[str_dim];
    square_path(path);
    const int32_t p = mnw.planet == 1 ? 1 : 0;
    const int32_t imax = file_imax[p], jmax = file_jmax[p];

    if (g_view_only) {
        // the changes stay, unsaved
        MACIBM_alert(0, "This damaged scenery file is open for viewing only:", g_damaged_path,
                     "I have not saved it: the file itself is left as it is.", "", 15);
        return;
    }
    if (!check_linear_points(lat0, lon0)) return;
    if (!ouf_open(path, env_file_use, env_version)) {
        save_failed(path);
        return;
    }
    clean_terrain();
    write_nodes(lat0, lon0, imax, jmax);
    write_objects(lat0, lon0);
    write_linear_lists(lat0, lon0);
    write_texture_names(imax, jmax);
    // a write the system refused (a full disk, a file-size limit) has been
    // told with the system's reason by the close; the file is as it was
    if (!ouf_close()) return;
    terraforge::set.map_dirty = 0;
}

}  // namespace

void write_anything(int32_t what)
{
    if (what == 200) write_square();
    if (what == 204) write_airports();
    if (what == 205) write_navaids();
}
