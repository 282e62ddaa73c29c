// Terraforge's navaid panel: the planet's navaids one type at a time, with
// each navaid's name, identifier, position, elevation, heading (a VOR's
// offset, a glide slope's angle) and frequency. The table is kept packed:
// navaids occupy slots 0 .. nav_wrl_max, the navaids of one type one run
// of slots, and the slots above are empty.
#include <cmath>
#include <cstring>

#include "KQ_BTN.h"
#include "KQ_FILE_nav.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"
#include "WRL_MAP.h"
#include "WRL_PANELS.h"
#include "WRL_PROCS.h"

using terraforge::set;

namespace terraforge {

int32_t nav_typ = 2;

namespace {

constexpr int32_t nav_exchange = NAV_WRL_DIM - 1;  // the list writer's exchange slot
constexpr int32_t nav_last = NAV_WRL_DIM - 2;      // the last slot a navaid may hold

// Entry-field state of the list and its two text fields (2 name, 3
// identifier).
int32_t entry_field = -1;

void clear_navaid(int32_t n)
{
    nav_type[n] = 0;
    nav_lat[n] = nav_lon[n] = nav_h[n] = nav_hdng[n] = 0.0f;
    nav_frq[n] = 0;
    std::memset(nav_id[n], 0, NAV_WRL_ID_LEN);
    std::memset(nav_name[n], 0, NAV_NAME_LEN);
}

}  // namespace

void nav_run(int32_t type, int32_t* lo, int32_t* hi)
{
    *lo = *hi = -1;
    for (int32_t n = 0; n < NAV_WRL_DIM; ++n) {
        if (nav_type[n] != type) continue;
        if (*lo < 0) *lo = n;
        *hi = n;
    }
}

int32_t nav_add(int32_t type)
{
    int32_t lo = 0, hi = 0;
    nav_run(type, &lo, &hi);
    const int32_t p = intmax2(hi, 0);
    // every navaid above p moves up one slot: refused when that would push
    // one into the exchange slot
    const int32_t top = intmin2(nav_wrl_max, nav_exchange);
    if (top >= nav_last || p + 1 > nav_last || nav_type[nav_last] != 0) {
        MACIBM_alert(0, "There is no room for another NAVAID!", "The NAVAID table is full, so nothing was added.", "",
                     "", 15);
        return -1;
    }
    for (int32_t k = top; k >= p + 1; --k) cop_aptrwynav(0, k + 1, k);
    const int32_t n = p + 1;
    clear_navaid(n);
    nav_type[n] = type;
    std::memcpy(nav_id[n], "    ", 5);
    std::memcpy(nav_name[n], "Untitled", 9);
    nav_wrl_max = intmax2(nav_wrl_max + 1, n);
    clear_navaid(nav_exchange);
    set.nav_index = n;
    return n;
}

void nav_delete(int32_t n)
{
    if (n < 0 || n > nav_wrl_max || n > nav_last) return;
    const int32_t top = intmin2(nav_wrl_max, nav_last);
    for (int32_t k = n; k < top; ++k) cop_aptrwynav(0, k, k + 1);
    // the freed slot and the exchange slot keep no copy
    clear_navaid(top);
    clear_navaid(nav_exchange);
    nav_wrl_max = top - 1;
    // the same number names the next navaid; past the end, the last one
    set.nav_index = intlim(set.nav_index, 0, intmax2(nav_wrl_max, 0));
}

int32_t nav_pick(float lat, float lon)
{
    const float lat0 = set.map_lat_file, lon0 = set.map_lon_file;
    float best = 9999.0f;
    int32_t found = -1;
    const int32_t last = intmin2(nav_wrl_max, nav_last);
    for (int32_t n = 0; n <= last; ++n) {
        if (nav_type[n] == 0) continue;
        if (nav_lon[n] < lon0 || nav_lon[n] > lon0 + 1.0f || nav_lat[n] < lat0 || nav_lat[n] > lat0 + 1.0f) continue;
        const float dlon = nav_lon[n] - lon, dlat = nav_lat[n] - lat;
        const float d = std::sqrt(dlon * dlon + dlat * dlat);
        if (d < best) {
            best = d;
            found = n;
        }
    }
    return found;
}

void nav_gs_split(float packed, float* hdng, float* angle)
{
    const int32_t v = intround(packed);
    *hdng = float(v % 1000);
    *angle = float(v / 1000) * 0.01f;
}

// The angle is kept to two decimals, so 2.50 degrees packs to exactly
// 250000.
float nav_gs_pack(float hdng, float angle) { return hdng + float(intround(angle * 100.0f)) * 1000.0f; }

}  // namespace terraforge

void handle_nav()
{
    using namespace terraforge;
    if (mnw.mouse_clicked && mnw.menu_up < 0) set.nav_dirty = 1;
    set.nav_index = intlim(set.nav_index, 0, nav_last);
    int32_t n = set.nav_index;
    move_to_right_file(n, nav_lat[n], nav_lon[n]);

    static const int32_t types[9] = {2, 3, 4, 5, 6, 7, 8, 9, 12};
    for (int k = 0; k < 9; ++k)
        BTN_is_int(46, 340.0f - 20.0f * float(k), &nav_typ, types[k], mnw.text[47 + k],
                   "View only NAVAIDs of this type for editing.");

    int32_t lo = 0, hi = 0;
    nav_run(nav_typ, &lo, &hi);
    if (lo >= 0) {
        // a click in the list ends the editing of the name or identifier
        if (mnw.mouse_clicked && mnw.mx >= 53.0f && mnw.mx <= 323.0f && mnw.my >= 467.0f && mnw.my <= 677.0f)
            entry_field = -1;
        const bool editing = entry_field == 2 || entry_field == 3;
        BTN_big_name_list(53, 572, nav_name, nav_id, &set.nav_index, editing ? n : lo, editing ? n : hi, 0, g_cs_input,
                          &entry_field);
        n = set.nav_index;
        OGL_string(0, 60, 395, "Click above to SEARCH, click below to EDIT.", 9999.0f, 104);
        // the name takes what the list keeps of it, so a save writes what
        // was typed and reads back the same
        BTN_enterstring(50, 370, nav_name[n], FIO_NAME_KEPT + 1, 66, 2, &entry_field, "");
        BTN_enterstring(300, 370, nav_id[n], NAV_WRL_ID_LEN, 66, 3, &entry_field, "");
        nav_id[n][4] = 0;
    }

    BTN_float(66, 295, 330, &nav_lat[n], 7, 5, 1, mnw.text[57], "This is the latitude of the NAVAID.");
    BTN_float(66, 285, 280, &nav_lon[n], 8, 5, 1, mnw.text[58], "This is the longitude of the NAVAID.");
    BTN_float(66, 315, 230, &nav_h[n], 5, 0, 1, mnw.text[59],
              "This is the elevation of the NAVAID in feet above mean sea level.");
    float h = nav_hdng[n], angle = 0.0f;
    if (nav_typ == 6) nav_gs_split(nav_hdng[n], &h, &angle);
    // the fields follow the filter, which may differ from the navaid's own
    // type: the stored values change only when a field was used, so a
    // field's limits never cut a value it was not made for
    int32_t turned = 0;
    if (nav_typ != 2 && nav_typ != 3)
        turned |= BTN_float(66, 315, 180, &h, 5, 2, 1, mnw.text[60],
                            "This is the heading of the NAVAID in degrees true (not magnetic).");
    if (nav_typ == 3)
        turned |= BTN_float(66, 315, 180, &h, 5, 2, 1, mnw.text[61],
                            "This is the heading offset of the the VOR from the local magnetic variation. This number "
                            "should typically be zero, since VOR's are aligned with the magnetic variation.");
    if (nav_typ == 6)
        turned |= BTN_float(66, 325, 130, &angle, 4, 2, 1, mnw.text[62],
                            "This is the glideslope of the NAVAID, used only for glideslopes.");
    float frq = float(nav_frq[n]);
    const int32_t tuned =
        BTN_float(66, 315, 80, &frq, 5, 0, 0, mnw.text[63],
                  "This is the frequency of the NAVAID. Use the right 3 digits for ADFs (the first 2 should be zero) "
                  "and run the primary 3 and secondary 2 digits together into one big 5-digit number for ILS's and "
                  "VOR's.");
    if (turned) nav_hdng[n] = nav_typ == 6 ? nav_gs_pack(h, angle) : h;
    if (tuned) nav_frq[n] = int32_t(frq);

    if (BTN_bool_action(110, 690, 0, 1, mnw.text[64])) nav_add(nav_typ);
    if (BTN_bool_action(250, 690, 0, 1, mnw.text[65])) nav_delete(set.nav_index);

    if (mnw.mouse_clicked && mouse_in_map_box()) {
        const int32_t pick = nav_pick(ret_lat(mnw.my), ret_lon(mnw.mx, mnw.my));
        if (pick >= 0) {
            set.nav_index = pick;
            nav_typ = nav_type[pick];
        }
    }
}
