// The panel GPS: the destination kind, the destination chosen by scrolling
// the world tables or by typing its identifier, and the page with its name,
// bearing, distance, ground speed, time to go and course deviation. The
// panel calls it with 0 for slots of types 232 to 234; the cockpit console
// calls it with +-1 (one entry), +-2 (cursor) and +-3 (kind), which act
// once and draw nothing.
#include "P_UPDATE_gps.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "P_UTILS.h"
#include "P_UTILS_input.h"
#include "P_UTILS_tapes.h"

int scroll_mode = 0;

namespace {

constexpr int k_gps = 4;        // the GPS receiver's place in the nav arrays
constexpr int k_name_col = 61;  // names and identifier
constexpr int k_num_col = 63;   // numbers and units
constexpr int k_codes = 37;     // display codes 0..36: space, digits, letters

struct pos { float x, y; };

// The kinds in the order of the kind buttons and of the ring.
const int k_kinds[4] = {1, 3, 2, 11};

struct gps_face {
    pos kind[4];  // airport, VOR, NDB, intersection
    pos up, down, left, right;
    pos page;     // page offset, pixels
    int font;
};

const gps_face k_face[3] = {
    {{{64, 11}, {64, -4}, {64, -19}, {64, -34}}, {63, 40}, {63, 20}, {53, 30}, {73, 30}, {-7, -4}, 108},
    {{{-64, 25}, {-64, 10}, {-64, -5}, {-64, -20}}, {-25, -45}, {-5, -45}, {15, -45}, {35, -45}, {17, -6}, 108},
    {{{-50, -16}, {-25, -16}, {-50, -33}, {-25, -33}}, {25, -16}, {25, -33}, {0, -16}, {50, -16}, {10, -3}, 114},
};

int ring_place(int kind)
{
    for (int k = 0; k < 4; ++k)
        if (k_kinds[k] == kind) return k;
    return -1;
}

int* remembered_index(int kind)
{
    switch (kind) {
    case 1: return &nav.gps_apt_index;
    case 2: return &nav.gps_ndb_index;
    case 3: return &nav.gps_vor_index;
    case 11: return &nav.gps_fix_index;
    default: return nullptr;
    }
}

// The identifier of the entry, or "" when the index lies outside the used
// part of the kind's table.
void entry_id(int kind, int index, char* out, int len)
{
    const char* id = "";
    int n = 0;
    if (gps_entry_ok(kind, index)) {
        if (kind == 1) id = apt_id[index], n = APT_ID_LEN;
        else if (kind == 11) id = fix_name[index], n = FIX_NAME_LEN;
        else id = nav_id[index], n = NAV_WRL_ID_LEN;
    }
    int k = 0;
    for (; k < len - 1 && k < n && id[k]; ++k) out[k] = id[k];
    out[k] = 0;
}

void show_entry_id()
{
    char id[8];
    entry_id(nav.gps_dest_type, nav.gps_dest_index, id, 6);
    std::memset(nav.rad_id[k_gps], 0, NAV_ID_LEN);
    std::memcpy(nav.rad_id[k_gps], id, std::strlen(id));
}

void select_kind(int kind)
{
    nav.gps_dest_type = kind;
    if (int* r = remembered_index(kind)) nav.gps_dest_index = *r;
    show_entry_id();
}

long long modulo(long long a, long long n) { return ((a % n) + n) % n; }

// One step through the table of the destination's kind: airports and fixes
// move once; navaids move on until one of the kind comes up, at most once
// round the table, and stay where they were when none does.
void scroll_table(int step)
{
    const int kind = nav.gps_dest_type;
    const int last = gps_last_index(kind);
    if (last < 0) return;
    const long long n = last + 1;
    if (kind == 1 || kind == 11) {
        nav.gps_dest_index = int(modulo(nav.gps_dest_index + (long long)step, n));
        return;
    }
    // the step brought into 0..n-1 once: each move is then one add and wrap
    const long long d = modulo(step, n);
    long long i = modulo(nav.gps_dest_index, n);
    for (long long k = 0; k < n; ++k) {
        i += d;
        if (i >= n) i -= n;
        if (nav_type[i] == kind) {
            nav.gps_dest_index = int(i);
            return;
        }
    }
}

// Character scroll_mode (1..5) of the identifier stepped through the
// display codes; places up to it that the identifier does not reach count
// as spaces, and the text stays at most five characters.
void step_character(int step)
{
    char* id = nav.rad_id[k_gps];
    const int at = scroll_mode - 1;
    for (int k = 0; k <= at; ++k)
        if (id[k] == 0) id[k] = ' ';
    const int code = int(modulo(char_to_code(id[at]) + (long long)step, k_codes));
    id[at] = code_to_char(code);
    id[5] = 0;
}

bool clicked(pos p, float half)
{
    return bool_but(p.x, p.y, half, 0) || (mnw.delay_dragging && bool_but(p.x, p.y, half, 1));
}

// The step of the up or down button: one entry for the click, then
// trunc(frame time x 200) entries (1..200) every frame once held.
int button_step(pos p, int sign)
{
    if (bool_but(p.x, p.y, 6, 0)) return sign;
    if (mnw.delay_dragging && bool_but(p.x, p.y, 6, 1)) return sign * intlim(int(mnw.prd * 200.0f), 1, 200);
    return 0;
}

void text(int col, const gps_face& f, float x, float y, const char* s)
{
    OGL_string(col, f.page.x + x, f.page.y + y, s, 9999.0f, f.font);
}

void number(const gps_face& f, float x, float y, float v, int dig, int dec)
{
    OGL_number(k_num_col, f.page.x + x, f.page.y + y, panel_shown(v), dig, dec, 0, f.font);
}

void draw_page(int t, const gps_face& f)
{
    const int kind = nav.gps_dest_type;
    const int index = nav.gps_dest_index;
    char name[20] = "";
    if (kind == 13) {
        std::snprintf(name, sizeof name, "%s", "USer-Defined Fix");
    } else if (kind != 11 && gps_entry_ok(kind, index)) {
        const char* src = kind == 1 ? apt_name[index] : nav_name[index];
        const int len = kind == 1 ? APT_NAME_LEN : NAV_NAME_LEN;
        int k = 0;
        for (; k < 19 && k < len && src[k]; ++k) name[k] = src[k];
        name[k] = 0;
    }
    if (name[0]) text(k_name_col, f, -66, 20, name);
    char id[6];
    std::memcpy(id, nav.rad_id[k_gps], 5);
    id[5] = 0;
    text(k_name_col, f, -66, 10, id);
    if (scroll_mode == 0) text(k_name_col, f, -65, 18, "_");
    else text(k_name_col, f, -65.0f + 6.0f * float(scroll_mode - 1), 8, "_");

    const float v = panel_shown(flt[0].v);
    const float dis = panel_shown(nav.gps_dis);
    number(f, -36, 10, fltwrap(panel_shown(nav.gps_crs + mnw.mag_var), 0.0f, 360.0f), 3, 0);
    text(k_num_col, f, -18, 10, "mag");
    number(f, 6, 10, fltlim(dis * con.mtrstonm, 0.0f, 9999.0f), 5, 1);
    text(k_num_col, f, 36, 10, "nm");
    number(f, -66, 0, fltlim(v * con.msctokts, 0.0f, 9999.0f), 4, 0);
    text(k_num_col, f, -42, 0, "kt");
    number(f, 6, 0, gps_time_to_go(dis, v), 3, 0);
    text(k_num_col, f, 24, 0, "min");

    if (t == 234) return;
    for (float x : {-25.0f, 0.0f, 25.0f}) text(k_num_col, f, x, -10, "|");
    text(k_num_col, f, fltlim(panel_shown(nav.hdef_dot[k_gps]) * 5.0f, -25.0f, 25.0f), -10, "o");
}

}  // namespace

int gps_last_index(int kind)
{
    if (kind == 1) return intmin2(apt_wrl_max, APT_WRL_DIM - 1);
    if (kind == 11) return intmin2(fix_wrl_max, FIX_WRL_DIM - 1);
    return intmin2(nav_wrl_max, NAV_WRL_DIM - 1);
}

bool gps_entry_ok(int kind, int index)
{
    if (kind == 13) return false;
    return index >= 0 && index <= gps_last_index(kind);
}

float gps_time_to_go(float dis, float v)
{
    return fltlim(dis / fltlim(v, 1.0f, 999999.875f) / 60.0f, 0.0f, 999.0f);
}

void update_GPS(int input)
{
    if (!avio_working()) return;
    const int t = ins_type;
    const bool drawn = input == 0;
    if (drawn && (t < 232 || t > 234)) return;
    const gps_face& f = k_face[drawn ? t - 232 : 0];
    const float u = ins_size;

    // kind: a button, or one step round the ring from the kind at the start
    const int start = nav.gps_dest_type;
    if (drawn) {
        for (int k = 0; k < 4; ++k)
            if (bool_but(f.kind[k].x, f.kind[k].y, 8, 0)) select_kind(k_kinds[k]);
    } else if (input == 3 || input == -3) {
        const int r = ring_place(start);
        if (r >= 0) select_kind(k_kinds[intwrap(r + (input > 0 ? 1 : -1), 0, 3)]);
    }

    // cursor, within 0..4 (four-character identifiers) or 1..5 (fixes)
    const int lo = nav.gps_dest_type == 11 ? 1 : 0, hi = lo + 4;
    int move = 0;
    if (input == -2 || (drawn && clicked(f.left, 6))) move -= 1;
    if (input == 2 || (drawn && clicked(f.right, 6))) move += 1;
    scroll_mode = intlim(scroll_mode, 0, 5);
    if (move != 0) scroll_mode = intwrap(intlim(scroll_mode + move, lo - 1, hi + 1), lo, hi);

    int step = 0;
    if (input == -1) step = 1;
    if (input == 1) step = -1;
    if (drawn) step += button_step(f.down, 1) + button_step(f.up, -1);
    if (step != 0) {
        if (scroll_mode == 0) scroll_table(step);
        else step_character(step);
    }
    if (!drawn) return;

    if (scroll_mode == 0) {
        show_entry_id();
    } else if (mnw.puff1) {
        int found = nav.gps_dest_index;
        if (get_index_from_id(nav.rad_id[k_gps], nav.gps_dest_type, &found)) nav.gps_dest_index = found;
    }
    if (int* r = remembered_index(nav.gps_dest_type)) *r = nav.gps_dest_index;

    const int kind_place = ring_place(nav.gps_dest_type);
    if (kind_place >= 0) {
        if (t == 234) plot_INS_handle(-40.0f, 28.0f, kind_place);
        else plot_INS_handle(f.kind[kind_place].x * u, f.kind[kind_place].y * u, kind_place);
    }
    draw_page(t, f);
}
