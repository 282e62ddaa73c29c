// Terraforge's object panel: the objects placed in the edited square
// (building blocks, radio towers, cooling towers, smoke stacks with a
// height in feet; custom objects from object files with a heading),
// selected, moved, deleted and added by clicks in the map.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_BTN.h"
#include "KQ_FILE.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"
#include "WRL_MAP.h"
#include "WRL_PANELS.h"
#include "WRL_PROCS.h"

using terraforge::set;

namespace terraforge {

namespace {

// The one object type whose key in obj_path is an object file's path; obs_add gives its other
// types their number as text instead.
constexpr int32_t k_custom = 8;

void tables_full()
{
    MACIBM_alert(0, "There is no room for another object in this scenery file!",
                 "The object tables are full, so nothing was added.", "", "", 15);
}

// mas_max is the last used index, -1 with no masters, so a selection of -1 fails here as well as
// one past the end.
bool master_ok(int32_t m) { return m >= 0 && m <= mnw.mas_max && m < MAS_WRL_DIM; }

// The object index master m links to, or -1 when either the master or its link is out of range, so
// callers need only test the sign before they index obj_typ or obj_path.
int32_t object_of(int32_t m)
{
    if (!master_ok(m)) return -1;
    const int32_t o = mas_obj[m];
    return o >= 0 && o <= mnw.obj_max && o < OBJ_WRL_DIM ? o : -1;
}

// Whether the object builder has room for one more object under this key
// (a key already built needs no new object or polygons).
bool room_for_object(const char* key)
{
    for (int32_t o = 0; o <= mnw.obj_max && o < OBJ_WRL_DIM; ++o)
        if (std::strncmp(obj_path[o], key, OBJ_PATH_LEN) == 0) return true;
    // a new object needs an object slot and polygons to build its shape
    constexpr int32_t k_shape_polygons = 200;
    // Both counters hold the last used index, so obj_max + 1 is the slot build_obs would take
    // next.
    return mnw.obj_max + 1 < OBJ_WRL_DIM && mnw.pol_max + k_shape_polygons < POL_WRL_DIM;
}

}  // namespace

// Edges count as inside. The navaid panel uses this test for its map clicks too.
bool mouse_in_map_box()
{
    return mnw.mx >= mnw.map_bound_x1 && mnw.mx <= mnw.map_bound_x2 && mnw.my >= mnw.map_bound_y1 &&
           mnw.my <= mnw.map_bound_y2;
}

int32_t obs_nearest(float lat, float lon)
{
    float best = 9999.0f;
    int32_t found = -1;
    const int32_t last = intmin2(mnw.mas_max, MAS_WRL_DIM - 1);
    for (int32_t m = 0; m <= last; ++m) {
        // A master's row holds longitude in [0], latitude in [2], and in [3] the height in feet
        // or, for a custom object, the heading.
        const float dlon = mas_xyzpsi[m][0] - lon, dlat = mas_xyzpsi[m][2] - lat;
        const float d = std::sqrt(dlon * dlon + dlat * dlat);
        if (d < best) {
            best = d;
            found = m;
        }
    }
    return found;
}

void obs_delete(int32_t m)
{
    if (!master_ok(m)) return;
    const int32_t last = intmin2(mnw.mas_max, MAS_WRL_DIM - 1);
    // Closing the gap keeps the masters in the order they were placed, which obs_add relies on to
    // find the latest one. With masters 0 to 4 and m = 2, rows 3 and 4 move to 2 and 3, row 4 is
    // zeroed and mas_max becomes 3.
    for (int32_t k = m; k < last; ++k) {
        std::memcpy(mas_xyzpsi[k], mas_xyzpsi[k + 1], sizeof mas_xyzpsi[k]);
        mas_obj[k] = mas_obj[k + 1];
    }
    mas_xyzpsi[last][0] = mas_xyzpsi[last][1] = mas_xyzpsi[last][2] = mas_xyzpsi[last][3] = 0.0f;
    // Zero is itself a valid object index, so it is the lowered mas_max that marks this row as
    // unused. The object entry stays, since other masters may link to it.
    mas_obj[last] = 0;
    --mnw.mas_max;
    // the same number names the next object; past the end, the last one
    set.mas_index = intmin2(set.mas_index, mnw.mas_max);
}

int32_t obs_add(int32_t type, float lat, float lon)
{
    // These are the types build_obs makes a shape for or reads from a file; any other is turned
    // away without an alert.
    if (type != 2 && type != 3 && type != 5 && type != 6 && type != k_custom) return -1;
    char name[OBJ_PATH_LEN];
    float value = 0.0f;
    if (type == k_custom) {
        // the model of the most recently placed custom object
        std::snprintf(name, sizeof name, "un-selected");
        for (int32_t m = intmin2(mnw.mas_max, MAS_WRL_DIM - 1); m >= 0; --m) {
            const int32_t o = object_of(m);
            if (o < 0 || obj_typ[o] != k_custom) continue;
            std::snprintf(name, sizeof name, "%.*s", OBJ_PATH_LEN - 1, obj_path[o]);
            break;
        }
    } else {
        // the height of the most recently placed object
        if (master_ok(mnw.mas_max)) value = mas_xyzpsi[mnw.mas_max][3];
        // With the height argument of build_obs left at 0 the key is just the type number, such as
        // "2", so objects of one type added here share one shape and each keeps its own height in
        // its master.
        std::snprintf(name, sizeof name, "%d", int(type));
    }
    // build_obs tests the master and object slots itself but not the polygon margin, so that has
    // to be checked before the call.
    if (mnw.mas_max + 1 >= MAS_WRL_DIM || !room_for_object(name)) {
        tables_full();
        return -1;
    }
    if (build_obs(lon, lat, value, 0.0f, name, type, 0, 0) < 0) {
        tables_full();
        return -1;
    }
    // build_obs appends the new master at the end, so mas_max is now its index.
    set.mas_index = mnw.mas_max;
    return mnw.mas_max;
}

int32_t obs_set_custom_file(int32_t m, const char* path)
{
    if (!master_ok(m) || !path) return 0;
    // the scenery file keeps a custom object by its name inside the custom
    // objects folder: a file elsewhere could not be written back
    char abs[str_dim], rel[FILE_CUSTOM_REL_LEN];
    std::snprintf(abs, sizeof abs, "%s", path);
    if (!rel_abs_custom_file_path(13, rel, abs, 0) || !rel[0]) {
        MACIBM_alert(0, "This object file is not in the custom objects folder of this scenery!",
                     "Custom objects must sit in the 'custom objects' folder of the scenery they are used in.", abs,
                     "", 15);
        return 0;
    }
    if (!room_for_object(abs)) {
        tables_full();
        return 0;
    }
    // The last argument makes build_obs find or build the object without adding a master. The link
    // changes only after that succeeds, so a failure leaves the old model in place.
    const int32_t o = build_obs(mas_xyzpsi[m][0], mas_xyzpsi[m][2], mas_xyzpsi[m][3], 0.0f, abs, k_custom, 0, 1);
    if (o < 0) {
        tables_full();
        return 0;
    }
    mas_obj[m] = o;
    return 1;
}

}  // namespace terraforge

void handle_obs()
{
    using namespace terraforge;
    if (check_if_custom()) return;

    // Mode -2 deletes, -1 moves and 0 selects; a positive mode is the object type itself and goes
    // to obs_add unchanged. The line field indexes mnw.text for the label.
    struct mode_row {
        int32_t mode;
        float x, y;
        int32_t line;
        const char* help;
    };
    static const char* const k_add_help = "Click on the map to add one of these.";
    static const mode_row rows[] = {
        {-2, 46, 580, 16,
         "Click on the map and you will delete whatever obstacle you click closest to if this mode is selected."},
        {-1, 46, 540, 17,
         "Click on the map and you will move whatever obstacle you click closest to if this mode is selected."},
        {0, 46, 500, 18,
         "Click on the map and you will simply select whatever obstacle you click closest to if this mode is "
         "selected. Then the changes you make below will apply to that selected obstacle."},
        {2, 60, 400, 19, k_add_help},
        {3, 60, 380, 20, k_add_help},
        {5, 60, 360, 22, k_add_help},
        {6, 60, 340, 23, k_add_help},
        {8, 60, 320, 24, k_add_help},
    };
    for (const mode_row& r : rows) {
        BTN_is_int(r.x, r.y, &set.obj_mode, r.mode, mnw.text[r.line], r.help);
        if (r.mode > 0) plot_thing(40, r.y + 6.0f, 0, 0, r.mode, -1);
    }

    const float lat = ret_lat(mnw.my), lon = ret_lon(mnw.mx, mnw.my);
    const bool in_map = mouse_in_map_box();
    const bool click = mnw.mouse_clicked && in_map;
    bool found = false;
    if (click) {
        set.map_dirty = 1;
        if (set.obj_mode <= 0) {
            const int32_t m = obs_nearest(lat, lon);
            if (m >= 0) {
                set.mas_index = m;
                found = true;
            }
        }
    }

    // Read after the click is handled, so the fields below already belong to the object just
    // clicked. With no selection the type is 0 and neither field is drawn.
    const int32_t m = set.mas_index;
    const int32_t o = object_of(m);
    const int32_t type = o >= 0 ? obj_typ[o] : 0;
    if (type >= 1 && type <= 6) {
        float& value = mas_xyzpsi[m][3];
        if (set.units == 425) {
            BTN_float(66, 110, 250, &value, 4, 0, 0, mnw.text[25], "This is the HEIGHT of this obstacle, in feet.");
        } else {
            // The table stays in feet. The converted copy is written back only when the field was
            // used, so merely showing 1000 ft as about 304.8 m never rounds the stored height.
            float metres = value * con.fttomtrs;
            if (BTN_float(66, 110, 250, &metres, 4, 0, 0, mnw.text[26],
                          "This is the HEIGHT of this obstacle, in meters."))
                value = metres * con.mtrstoft;
        }
    }
    if (type == k_custom) {
        char abs[str_dim], rel[FILE_CUSTOM_REL_LEN];
        std::snprintf(abs, sizeof abs, "%s", obj_path[o]);
        rel_abs_custom_file_path(13, rel, abs, 0);
        BTN_frame1(3, 150, 200, 200);
        OGL_string(66, 55, 197, rel, 9999.0f, 104);
        BTN_float_range(66, 140, 250, &mas_xyzpsi[m][3], 3, 0, 0.0f, 360.0f, mnw.text[27],
                        "This is the HEADING of this obstacle, in degrees. Enter zero to not rotate the custom "
                        "obstacle at all.");
        if (BTN_bool_action(150, 180, 0, 1, mnw.text[28])) {
            char name[MNW_PATH_LEN] = {}, path[MNW_PATH_LEN] = {};
            if (MACIBM_opensave(998, 13, name, path)) obs_set_custom_file(m, path);
        }
    }

    // The selection changes only on the click that starts the drag, so the object follows the
    // mouse past its neighbours without switching to them. Outside the map box it stays at its
    // last place.
    if (set.obj_mode == -1 && mnw.now_dragging && mnw.menu_up < 0 && in_map && master_ok(set.mas_index)) {
        mas_xyzpsi[set.mas_index][0] = lon;
        mas_xyzpsi[set.mas_index][2] = lat;
    }
    // Deletion comes after the fields because it shifts the rows, and m and o would then name
    // another object. The found flag keeps a click with no masters from deleting anything.
    if (click && set.obj_mode == -2 && found) obs_delete(set.mas_index);
    if (click && set.obj_mode >= 2) obs_add(set.obj_mode, lat, lon);
}
