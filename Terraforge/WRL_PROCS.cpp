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

#include <cstdio>
#include <cstring>

#include "KQ_BIG_FUN.h"
#include "KQ_FILE.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"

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

void write_anything(int32_t what)
{
    // the square's file: the ten-degree folder and the square, each named by
    // its south-west corner
    const float lat0 = terraforge::set.map_lat_file, lon0 = terraforge::set.map_lon_file;
    char name[str_dim];
    return_latlon_str_ENV(int(lat0), int(lon0), name);
    char path[str_dim];
    if (mnw.custom_scene_path[0]) {
        char folder[str_dim];
        C_plus_C(mnw.custom_scene_path, "Earth Nav Data:", folder);
        C_plus_C(folder, name, path);
    } else {
        C_plus_C(mnw.planet == 1 ? mar_path : ear_path, name, path);
    }

    if (what != 200) return;  // the airport and navaid lists: not written yet

    const int32_t p = mnw.planet == 1 ? 1 : 0;
    const int32_t imax = file_imax[p], jmax = file_jmax[p];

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
    if (!ouf_close()) {
        save_failed(path);
        return;
    }
    terraforge::set.map_dirty = 0;
}
