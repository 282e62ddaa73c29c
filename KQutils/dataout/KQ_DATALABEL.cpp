// Data output labels (item names, short names and units from the interface
// texts), which positions of an item have a value for the aircraft, and the
// live table of the blade elements.
#include <cstdint>
#include <cstring>
#include <fstream>

#include "KQ_DATAOUT.h"
#include "KQ_GRAPH.h"
#include "KQ_PARTS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"

namespace {

// Use type of items 0..102 (the item table); the entries from 103 on have no item.
constexpr int32_t k_use_type[DAT_ITEM_DIM] = {
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,  // 0..19
    6, 6, 6, 0, 0, 4, 4, 4, 0, 4, 1, 3, 1, 0, 4, 4, 3, 1, 0, 2,  // 20..39
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 6, 5, 5, 6, 4, 6, 6,  // 40..59
    6, 6, 6, 3, 3, 3, 3, 4, 4, 6, 6, 7, 7, 8, 8, 4, 4, 7, 7, 8,  // 60..79
    8, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,  // 80..99
    6, 6, 6};                                                    // 100..102

}  // namespace

// Filled from the item table at start-up, so that the network channel can
// run before any label has been cut.
int32_t g_use_type[DAT_USE_DIM];

namespace {
// The constructor does its work during static initialisation; the constant object below it exists
// only to run it.
struct use_type_fill {
    use_type_fill()
    {
        // Entries past the item table get 6, a type with no case of its own in usedat, so their
        // eight positions count as used.
        for (int i = 0; i < DAT_USE_DIM; ++i) g_use_type[i] = i < DAT_ITEM_DIM ? k_use_type[i] : 6;
    }
} const use_type_filled;
}  // namespace

// Tells whether position k of an item has a value for aircraft 0, by turning k into the part
// number which that item's array is read from. Item 54 has use type 5, so its position k = 2 asks
// for part 54, the same part whose force it sends.
int usedat(int item, int k)
{
    // The bound on k also keeps en_type[k] in range for type 2.
    if (item < 0 || item >= DAT_USE_DIM || k < 0 || k > 7) return 0;
    switch (g_use_type[item]) {
    case 0: return have_this_part(0, k, 0) ? 1 : 0;
    case 1: return have_this_part(0, k, 1) ? 1 : 0;
    case 2:
        return (have_this_part(0, k, 2) && (pln[0].en_type[k] == EN_TYPE_JET || pln[0].en_type[k] == EN_TYPE_FAN_JET))
                   ? 1
                   : 0;
    case 3: return have_this_part(0, k, 3) ? 1 : 0;
    case 4: return have_this_part(0, k, 4) ? 1 : 0;
    // Positions 5 to 7 ask for parts 57 to 59, which lie outside the part table and so answer 0;
    // that leaves the five parts 52 to 56.
    case 5: return have_this_part(0, 52 + k, 5) ? 1 : 0;
    case 7: return have_this_part(0, 8 + k, 7) ? 1 : 0;
    // The condition groups as (k >= 4 or the part is there): positions 0 to 3 ask for parts 16 to
    // 19, the rest count as used unasked.
    case 8: return k >= 4 || have_this_part(0, 16 + k, 8) ? 1 : 0;
    default: return 1;
    }
}

namespace {

// Text line of an item (items 33 and 45 have later lines).
int label_line(int item)
{
    if (item <= 32) return 409 + item;
    if (item == 33) return 522;
    if (item <= 44) return 408 + item;
    if (item == 45) return 519;
    return 407 + item;
}

// Colour of each position's name and unit in the graph legend of mode 3.
constexpr int k_colour[8] = {89, 86, 66, 61, 92, 72, 81, 87};

}  // namespace

// Cuts one text line into eight names and units, then writes them to the data file (2), the graph
// legend (3) or a screen row (4); mode 5 draws just the item name. The meaning of slot changes
// with the mode: an x coordinate in 3, a row in 4, a packed position in 5.
void sub_out_label(int mode, int item, int slot, int use_type, const char* text)
{
    if (item < 0 || item >= DAT_USE_DIM) return;
    // Must come before the cutting below, because usedat looks the type up in this table;
    // out_value later depends on it too.
    g_use_type[item] = use_type;

    // the name before the last '|', the label area after it (from the
    // second character when there is none)
    const size_t len = strnlen(text, MNW_STR_LEN);
    // Ends on the last bar, so a name may itself contain one.
    size_t bar = 0;
    for (size_t i = 0; i < len; ++i)
        if (text[i] == '|') bar = i;
    if (mode == 5) {
        char name[MNW_STR_LEN];
        std::memcpy(name, text, bar);
        name[bar] = 0;
        // One integer carries both coordinates: slot 300450 draws at x = 300, y = 450.
        OGL_string(0, float(slot / 1000), float(slot % 1000), name, 9999.0f, 103);
        return;
    }
    const char* area = text + bar + 1;
    // The test keeps the unsigned subtraction from wrapping when the line is empty.
    const size_t area_len = bar + 1 <= len ? len - bar - 1 : 0;
    // missing characters of a short line count as spaces
    auto at = [&](size_t i) { return i < area_len ? area[i] : ' '; };

    char name[8][6], unit[8][6];
    for (int k = 0; k < 8; ++k) {
        for (int c = 0; c < 5; ++c) {
            // Each position takes 12 characters: five of name, one between, five of unit, one
            // between. For k = 2 the name is characters 24 to 28 and the unit 30 to 34.
            name[k][c] = at(size_t(12 * k + c));
            unit[k][c] = at(size_t(12 * k + 6 + c));
        }
        name[k][5] = unit[k][5] = 0;
        // A blank fifth character means no label, so names must be set flush right in the text. A
        // zero first character is the mark the modes below skip on.
        if (name[k][4] == ' ' || !usedat(item, k)) name[k][0] = 0;
    }

    switch (mode) {
    case 2:
        for (int k = 0; k < 8; ++k) {
            if (!name[k][0]) continue;
            for (int c = 0; c < 5; ++c) {
                if (name[k][c] == ' ') name[k][c] = '_';
                if (unit[k][c] == ' ') unit[k][c] = '_';
            }
            // Each column is 16 characters wide, the same as the "%13.5g | " of sub_out_dat, so
            // the headings stand over their values.
            dat << "  " << name[k] << "," << unit[k] << " | ";
        }
        break;
    case 3:
        for (int k = 0; k < 8; ++k) {
            if (!name[k][0]) continue;
            const float y = 124.0f - 10.0f * float(k);
            OGL_string(k_colour[k], float(slot), y, name[k], 9999.0f, 104);
            OGL_string(k_colour[k], float(slot) + 84.0f, y, unit[k], 9999.0f, 104);
        }
        break;
    case 4: {
        if (slot < 0 || slot >= 16) return;
        float x0, y0;
        dat_row_origin(slot, &x0, &y0);
        OGL_grayrect(x0 - 2.0f, y0 - 12.0f, x0 + 283.0f, y0 + 19.0f, 0.5f);
        for (int k = 0; k < 8; ++k) {
            if (!name[k][0]) continue;
            OGL_string(66, x0 + 36.0f * float(k), y0 + 10.0f, name[k], 9999.0f, 104);
            OGL_string(66, x0 + 36.0f * float(k), y0 - 10.0f, unit[k], 9999.0f, 104);
        }
        break;
    }
    default: break;
    }
}

// Rows 0 to 7 fill the left column and later ones the right, 38 units apart. Row 10 is the third
// on the right, 76 below the top. Labels and values both start from here, which keeps them
// together.
void dat_row_origin(int row, float* x0, float* y0)
{
    *x0 = row < 8 ? 3.0f - mnw.xoff : 740.0f + mnw.xoff;
    *y0 = mnw.yoff + 725.0f - 38.0f * float(row < 8 ? row : row - 8);
}

void out_label(int mode, int item, int slot)
{
    // A tighter bound than in sub_out_label, since k_use_type ends at DAT_ITEM_DIM.
    if (item < 0 || item >= DAT_ITEM_DIM) return;
    sub_out_label(mode, item, slot, k_use_type[item], mnw.text[label_line(item)]);
}

// ------------------------------------------------------------ element report

namespace {
// The height of the next text line and that of the last line drawn; both outlive the call, so that
// successive groups stack down the screen.
float rep_y = 0.0f, rep_last = 0.0f;
int32_t rep_cntr = 0;
bool rep_started = false;
}  // namespace

// Draws a block of element data for each part of the group that aircraft 0 has: 0 the propellers,
// 1 parts 8 to 15, 2 parts 16 to 19.
void part_rep(int group)
{
    if (group < 0 || group > 2) return;
    if (!rep_started) {
        rep_started = true;
        rep_y = rep_last = mnw.yoff + 735.0f;
        rep_cntr = 0;
    }
    // A changed counter starts again at the top; calls under the same counter value go on below
    // the previous block.
    if (mnw.cntr != rep_cntr) rep_y = mnw.yoff + 735.0f;
    rep_cntr = mnw.cntr;

    const int first = group == 0 ? 0 : group == 1 ? 8 : 16;
    const int last = group == 0 ? 7 : group == 1 ? 15 : 19;
    const flit_struct& f = flt[0];
    const float kts = con.msctokts;

    // Drawn first so that the text lies over it. The height of this call's text is not known yet,
    // so the lower edge comes from the block drawn before.
    OGL_grayrect(287.0f, rep_last - 2.0f, 737.0f, rep_y + 9.0f, 0.5f);
    for (int p = first; p <= last; ++p) {
        if (!have_this_part(0, p, 4)) continue;
        int n = pln[0].els[p];
        // Both limits keep j inside the element arrays.
        if (n < 0) n = 0;
        if (n > FLT_ELEM_DIM) n = FLT_ELEM_DIM;
        // A reference, so each step down also moves the start of the next part and the next call.
        float& y = rep_y;
        OGL_string(66, 289.0f, y, partname[p], 9999.0f, 104);
        if (group == 0)
            OGL_string(66, 352.0f, y, "(blade at 9 O'Clock looking along direction of thrust)", 9999.0f, 104);
        y -= 10.0f;
        OGL_string(66, 289.0f, y, "Element:         ", 9999.0f, 104);
        for (int j = 0; j < n; ++j) OGL_number(66, 406.0f + 36.0f * float(j), y, float(j), 1, 0, 0, 104);
        y -= 10.0f;
        OGL_string(66, 289.0f, y, "V         (KTAS):", 9999.0f, 104);
        for (int j = 0; j < n; ++j) OGL_number(66, 388.0f + 36.0f * float(j), y, f.v_el[p][j][0] * kts, 4, 0, 0, 104);
        y -= 10.0f;
        OGL_string(66, 289.0f, y, "Alpha     ( deg):", 9999.0f, 104);
        for (int j = 0; j < n; ++j) OGL_number(66, 388.0f + 36.0f * float(j), y, f.alpha_el[p][j][0], 4, 1, 1, 104);
        y -= 10.0f;
        OGL_string(66, 289.0f, y, "Flow Dir  ( deg):", 9999.0f, 104);
        for (int j = 0; j < n; ++j) OGL_number(66, 388.0f + 36.0f * float(j), y, f.del_dir[p][j][0], 4, 1, 1, 104);
        if (group != 0) {
            y -= 10.0f;
            OGL_string(66, 289.0f, y, "Downwash  ( deg):", 9999.0f, 104);
            for (int j = 0; j < n; ++j)
                OGL_number(66, 388.0f + 36.0f * float(j), y, f.downwash_deg[p][j], 4, 1, 1, 104);
            y -= 10.0f;
            OGL_string(66, 289.0f, y, "Propwash  (part):", 9999.0f, 104);
            for (int j = 0; j < n; ++j)
                OGL_number(66, 394.0f + 36.0f * float(j), y, f.propwash_rat[p][j], 3, 2, 1, 104);
        } else {
            y -= 10.0f;
            OGL_string(66, 289.0f, y, "Propwash  (KTAS):", 9999.0f, 104);
            for (int j = 0; j < n; ++j)
                OGL_number(66, 394.0f + 36.0f * float(j), y, f.ringDVinc[p][j] * kts, 3, 0, 1, 104);
            y -= 10.0f;
            OGL_string(66, 289.0f, y, "Tip Speed (Mach):", 9999.0f, 104);
            // The tip is element n - 1, which exists only when the part has elements.
            if (n > 0)
                for (int c = 0; c < FLT_BLADE_DIM; ++c)
                    OGL_number(66, 388.0f + 36.0f * float(c), y, f.v_el[p][n - 1][c] / atm.spd_snd, 4, 3, 1, 104);
            OGL_string(66, 540.0f, y, "(data at 4 clock positions)", 9999.0f, 104);
        }
        y -= 10.0f;
        OGL_string(66, 289.0f, y, "Q center  (span):", 9999.0f, 104);
        if (group == 0)
            for (int c = 0; c < FLT_BLADE_DIM; ++c)
                OGL_number(66, 388.0f + 36.0f * float(c), y, f.Q_centroid_loc[p][c], 4, 3, 1, 104);
        else
            OGL_number(66, 388.0f, y, f.Q_centroid_loc[p][0], 4, 3, 1, 104);
        // Eight lines at 10 apart put this 70 below the part's name; the next name follows 20
        // lower, so parts repeat every 90 units.
        rep_last = y;
        y -= 20.0f;
    }
}
