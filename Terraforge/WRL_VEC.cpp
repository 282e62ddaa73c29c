// Terraforge's linear-feature panel: roads, trails, railroads, power lines,
// taxi lines and rivers as chains of point slots (element 0 latitude,
// element 1 longitude, element 8 the marker: 0 free, 1 a point followed by
// another of its chain, -999 a chain's last point).
#include <cstring>

#include "KQ_BTN.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "WRL_EDIT.h"
#include "WRL_MAIN.h"
#include "WRL_MAP.h"

using terraforge::set;

namespace terraforge {

namespace {

// Edits the square's linear features in place, inside six fixed tables of point slots. handle_vec
// draws the panel, lets a click create a chain or select the nearest point, and then adds, removes
// or drags at that selection, kept in set.vec_typ_sel and set.vec_ind_sel. Chains have no table of
// their own: slot order and the markers alone say which points belong together, so inserting or
// removing a point shifts the slots behind it.
constexpr float k_more = 1.0f, k_end = -999.0f;

bool mouse_in_map()
{
    return mnw.mx >= mnw.map_bound_x1 && mnw.mx <= mnw.map_bound_x2 && mnw.my >= mnw.map_bound_y1 &&
           mnw.my <= mnw.map_bound_y2;
}

// Zero counts as positive, so a click at exactly the point's longitude is taken as east of it.
int sign_of(float x) { return x < 0.0f ? -1 : 1; }

}  // namespace

// An unknown type gives a count of 0, which makes the callers' loops and range checks reject it
// before the null pointer is used.
vec_list_ref vec_list(int t)
{
    switch (t) {
    case 0: return {geo_roads, GEO_ROADS_DIM};
    case 1: return {geo_trails, GEO_TRAILS_DIM};
    case 2: return {geo_railroads, GEO_RAILROADS_DIM};
    case 3: return {geo_powerlines, GEO_POWERLINES_DIM};
    case 4: return {geo_taxilines, GEO_TAXILINES_DIM};
    case 5: return {geo_rivers, GEO_RIVERS_DIM};
    default: return {nullptr, 0};
    }
}

int vec_new_chain(int t, float lat, float lon)
{
    const vec_list_ref l = vec_list(t);
    int place = -1;
    // A new chain needs two free slots at the start of the list or right behind a chain's end, so
    // it cannot split a chain. The search runs on to the last such place; a list without one gives
    // -1.
    for (int s = 0; s <= l.count - 2; ++s)
        if (l.slots[s][8] == 0.0f && l.slots[s + 1][8] == 0.0f && (s == 0 || l.slots[s - 1][8] == k_end)) place = s;
    if (place < 0) return -1;
    // The chain starts as a short north-south line centred on the click: at latitude 47.5 its
    // points are 47.505 and 47.495.
    l.slots[place][0] = lat + 0.005f;
    l.slots[place][1] = lon;
    l.slots[place][8] = k_more;
    l.slots[place + 1][0] = lat - 0.005f;
    l.slots[place + 1][1] = lon;
    l.slots[place + 1][8] = k_end;
    return place;
}

// Compares squared distances on the map plot, so nearness is as seen at the present zoom. With no
// points in any list the old selection stays.
void vec_select(float x, float y)
{
    float best = 9.9e9f;
    for (int t = 0; t < 6; ++t) {
        const vec_list_ref l = vec_list(t);
        for (int s = 0; s < l.count; ++s) {
            const float* q = l.slots[s];
            if (q[8] == 0.0f) continue;
            const float dx = ret_x(q[1], q[0]) - x, dy = ret_y(q[0]) - y;
            const float d = dx * dx + dy * dy;
            if (d < best) {
                best = d;
                set.vec_typ_sel = t;
                set.vec_ind_sel = s;
            }
        }
    }
}

int vec_add_point(int t, int s, float lon)
{
    const vec_list_ref l = vec_list(t);
    if (s < 0 || s >= l.count - 1) return 0;
    float(*q)[GEO_REC_LEN] = l.slots;
    // The click's longitude chooses the neighbour: the new point goes towards the one on the same
    // side, east or west. If both lie there, the following point wins, as it is tested last.
    const int want = sign_of(lon - q[s][1]);
    int side = 0;
    // The previous slot counts only when its marker says its chain goes on; otherwise it belongs
    // to another chain.
    if (s >= 1 && q[s - 1][8] == k_more && sign_of(q[s - 1][1] - q[s][1]) == want) side = -1;
    if (q[s][8] == k_more && sign_of(q[s + 1][1] - q[s][1]) == want) side = 1;
    // the shift drops the list's last slot: refused while it holds a point
    if (side == 0 || q[l.count - 1][8] != 0.0f) return 0;
    const int from = side > 0 ? s : s - 1;
    // Slot from is now there twice, and the copy keeps the marker for a point with a follower,
    // which suits the new point. Averaging it with the next slot puts it halfway between the two
    // neighbours.
    std::memmove(q[from + 1], q[from], sizeof(q[0]) * size_t(l.count - 1 - from));
    const int n = side > 0 ? s + 1 : s;  // the new slot, between n and n + 1 of the shifted list
    q[n][0] = (q[n][0] + q[n + 1][0]) * 0.5f;
    q[n][1] = (q[n][1] + q[n + 1][1]) * 0.5f;
    return side;
}

void vec_remove_point(int t, int s)
{
    const vec_list_ref l = vec_list(t);
    if (s < 0 || s >= l.count) return;
    // Indices behind s drop by one, so s then names the slot that followed.
    std::memmove(l.slots[s], l.slots[s + 1], sizeof(l.slots[0]) * size_t(l.count - 1 - s));
}

void vec_drag(int t, int s, float lat, float lon)
{
    const vec_list_ref l = vec_list(t);
    if (s < 0 || s >= l.count) return;
    // Held within the one-degree square, because write_anything writes nothing when a point lies
    // outside it.
    l.slots[s][0] = fltlim(lat, set.map_lat_file, set.map_lat_file + 1.0f);
    l.slots[s][1] = fltlim(lon, set.map_lon_file, set.map_lon_file + 1.0f);
}

}  // namespace terraforge

void handle_vec()
{
    using namespace terraforge;
    if (check_if_custom()) return;
    const bool in_map = mouse_in_map();
    const bool click = mnw.mouse_clicked && in_map;
    if (click) set.map_dirty = 1;

    struct mode_row {
        int mode, y, line;
        const char* help;
    };
    static const mode_row rows[] = {
        {7, 580, 0, "Use this option to drag nodes around to edit scenery."},
        {8, 540, 1, "Use this option to add more nodes to get finer curves on the roads and railroads, etc."},
        {9, 500, 2, "Use this option to remove nodes to get simpler lines on the roads and railroads, etc."},
        {10, 420, 73, ""}, {11, 380, 74, ""}, {12, 340, 75, ""}, {13, 300, 76, ""}, {14, 260, 77, ""},
        {15, 220, 78, ""},
    };
    for (const mode_row& r : rows) BTN_is_int(46, float(r.y), &set.vec_mode, r.mode, mnw.text[r.line], r.help);
    BTN_frame2(5, 40, 120, 228, 76, "");
    const int info[6] = {3, 4, 5, 6, 79, 80};
    for (int k = 0; k < 6; ++k) OGL_string(62, 50, 180.0f - 10.0f * float(k), mnw.text[info[k]], 9999.0f, 104);

    const float lat = ret_lat(mnw.my), lon = ret_lon(mnw.mx, mnw.my);
    // Modes 10..15 map to lists 0..5. Only the slot is stored here, not the list.
    if (click && set.vec_mode >= 10 && set.vec_mode <= 15) set.vec_ind_sel = vec_new_chain(set.vec_mode - 10, lat, lon);
    // Must follow the creation, as it sets list and slot together to the point nearest the click,
    // which can be one just made.
    if (click) vec_select(mnw.mx, mnw.my);

    if (set.vec_typ_sel < 0 || set.vec_typ_sel > 5) {
        MACIBM_alert(0, "Bad typ sel type!", "", "", "", 16);
        return;
    }
    const int t = set.vec_typ_sel, s = set.vec_ind_sel;
    // Catches the -1 left when no chain could be made and no point exists to select.
    if (s < 0 || s >= vec_list(t).count) return;
    if (click && set.vec_mode == 8) vec_add_point(t, s, lon);
    if (click && set.vec_mode == 9) vec_remove_point(t, s);
    // Runs on each call of a drag, while selection needs a click, so the same point follows the
    // mouse even past others.
    if (set.vec_mode == 7 && mnw.now_dragging && in_map) vec_drag(t, s, lat, lon);
}
