// The aircraft editor's procedures on the aircraft under edit and its aircraft and weapon files.
#include "PLN_PROCS.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "KQ_FILE_check.h"
#include "KQ_DRPLANE.h"
#include "KQ_FOILS.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_FILE.h"
#include "KQ_FILE_acf.h"
#include "KQ_PARTS.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"

int read_write_wpn(int p, int slot, const char* name, int mode)
{
    if (p < 0 || p >= ACF_PLN_DIM || slot < 0 || slot >= ACF_WPN_DIM) return 0;
    int done = 0;
    if (mode == WPN_MODE_READ) {
        done = wpn_read_raw(p, slot, name);
        // the flag is the weapon under edit's: a hard point's read leaves it
        if (done && slot == ACF_WPN_DIM - 1) frameforge::set.wpn_mod = 0;
    } else if (mode == WPN_MODE_WRITE) {
        // the name may be one of the hard points' own fields, which the
        // refresh below reads while the slots change
        char name_copy[ACF_TEXT_LEN];
        std::snprintf(name_copy, sizeof name_copy, "%s", name ? name : "");
        done = wpn_write_raw(p, slot, name_copy);
        if (done) {
            // every hard point carrying this weapon takes the new design
            for (int h = 0; h < ACF_HARDPOINT_DIM; ++h) {
                if (std::strncmp(pln[p].wpn_name[h], name_copy, ACF_TEXT_LEN) != 0) continue;
                read_write_wpn(p, h, name_copy, WPN_MODE_READ);
                load_plane_geo(1, 0, 0, 0);
            }
            if (slot == ACF_WPN_DIM - 1) frameforge::set.wpn_mod = 0;
        }
    }
    wpn_set_locked(p, slot);
    return done;
}

// The shared loaders (paint, panel, touch-up) find the files beside the
// aircraft file through the slot's path: it follows the editor's file.
void share_plane_path()
{
    const pln_set_struct& s = frameforge::set;
    std::snprintf(::set.plane_path[0], sizeof ::set.plane_path[0], "%.*s", PLN_SET_TEXT - 1, s.plane_path[0]);
    std::snprintf(::set.plane_name[0], sizeof ::set.plane_name[0], "%.*s", PLN_SET_TEXT - 1, s.plane_name[0]);
}

int write_acf(int ask)
{
    check_acf(0);
    pln_set_struct& s = frameforge::set;
    // the paint and panels go by the file's name: a new name takes copies
    char before[PLN_SET_TEXT];
    std::snprintf(before, sizeof before, "%.*s", PLN_SET_TEXT - 1, s.plane_path[0]);
    if (ask || !s.plane_name[0][0]) {
        if (!MACIBM_opensave(999, 3, s.plane_name[0], s.plane_path[0])) return 0;
    }
    const int done = write_acf_file(s.plane_path[0]);
    share_plane_path();
    if (done && before[0] && std::strcmp(before, s.plane_path[0]) != 0) {
        char failed[FILE_DIR_PATH_LEN];
        if (copy_plane_companions(before, s.plane_path[0], failed, sizeof failed) < 0)
            MACIBM_alert(mnw.top_win, "The aircraft is saved, but I could not copy its paint or panel bitmaps to:", failed,
                         "The new aircraft will fly with the default paint until you copy them beside it",
                         "under the new aircraft's name.", 15);
    }
    return done;
}

namespace {

// The weapon under edit (slot 24) with its shape (body part 32) belongs to
// the weapon's own file, not to the aircraft: it outlives the opening of an
// aircraft, which clears every weapon slot and the whole aircraft record.
// Otherwise its name and change flag would stay with an emptied weapon, and
// the next weapon save would overwrite its file with nothing.
struct weapon_under_edit {
    wepn_struct rec;
    float r;
    float X[ACF_STATION_DIM][ACF_POINT_DIM], Y[ACF_STATION_DIM][ACF_POINT_DIM], Z[ACF_STATION_DIM][ACF_POINT_DIM];
};
weapon_under_edit g_kept;

void keep_weapon_under_edit()
{
    const int slot = ACF_WPN_DIM - 1, part = ACF_WPN_BODY_PART + slot;
    g_kept.rec = wpn[0][slot];
    g_kept.r = pln[0].body_r[part];
    std::memcpy(g_kept.X, pln[0].body_X[part], sizeof g_kept.X);
    std::memcpy(g_kept.Y, pln[0].body_Y[part], sizeof g_kept.Y);
    std::memcpy(g_kept.Z, pln[0].body_Z[part], sizeof g_kept.Z);
}

void restore_weapon_under_edit()
{
    const int slot = ACF_WPN_DIM - 1, part = ACF_WPN_BODY_PART + slot;
    wpn[0][slot] = g_kept.rec;
    pln[0].body_r[part] = g_kept.r;
    std::memcpy(pln[0].body_X[part], g_kept.X, sizeof g_kept.X);
    std::memcpy(pln[0].body_Y[part], g_kept.Y, sizeof g_kept.Y);
    std::memcpy(pln[0].body_Z[part], g_kept.Z, sizeof g_kept.Z);
}

}  // namespace

int read_acf_file()
{
    pln_set_struct& s = frameforge::set;
    // read into the spare slot first: a file that cannot be read leaves the
    // aircraft under edit as it was
    const int spare = ACF_PLN_DIM - 1;
    if (!read_acf_struct(spare, s.plane_path[0])) {
        std::memset(static_cast<void*>(&pln[spare]), 0, sizeof pln[spare]);
        return 0;
    }
    keep_weapon_under_edit();
    pln[0] = pln[spare];
    std::memcpy(static_cast<void*>(wpn[0]), wpn[spare], sizeof wpn[0]);
    std::memset(static_cast<void*>(&pln[spare]), 0, sizeof pln[spare]);
    std::memset(static_cast<void*>(wpn[spare]), 0, sizeof wpn[spare]);
    restore_weapon_under_edit();
    for (int h = 0; h < ACF_HARDPOINT_DIM; ++h)
        if (pln[0].wpn_name[h][0]) read_write_wpn(0, h, pln[0].wpn_name[h], WPN_MODE_READ);
    share_plane_path();
    load_plane_geo(1, 0, 0, 0);
    s.acf_mod = 0;
    return 1;
}

void read_acf_failed()
{
    MACIBM_alert(0, "I could not open this airplane!", "Perhaps it is an old version?", frameforge::set.plane_path[0],
                 "", 15);
}

void read_acf(int alert)
{
    if (!read_acf_file() && alert) read_acf_failed();
}


// ================================================================ design check

namespace {

constexpr const char* k_save_anyway =
    "I WILL SAVE THE FILE THIS TIME, but you must fix this before you can fly this aircraft in Avimber!";

bool ck_has_any(const acft_struct& a, std::initializer_list<int> types)
{
    for (int t : types)
        if (ck_panel_has(a, t, t)) return true;
    return false;
}

// 1 when some element of a part the aircraft has carries the flag.
bool ck_existing_element(int p, const int32_t (&of)[ACF_PART_DIM][ACF_ELEM_DIM])
{
    for (int en = 0; en < ACF_FOIL_PART_DIM; ++en)
        if (have_this_part(p, en, 4) && ck_any_element(pln[p], en, of)) return true;
    return false;
}

// One item of the cockpit's controls against the aircraft's equipment.
struct ck_agreement {
    const char* what;
    bool equipment;
    bool control;
    bool one_way;  // only a control without its equipment fails
};

constexpr const char* k_agree_line2 = "Make sure the cockpit controls are consistent with the actual aircraft equipment!";

void ck_report(const char* s1, const char* s2, const char* s3)
{
    MACIBM_alert(0, s1, s2, s3, k_save_anyway, 15);
}

// Tests 35 to 56 of the aircraft under edit; true when one failed (and was
// reported).
bool ck_panel_tests(int p)
{
    const acft_struct& a = pln[p];
    const bool sbrk = a.brake_area > 0.0f || ck_existing_element(p, a.sbrk);
    const bool flaps = a.ail1flaps > 0.01f || a.ail2flaps > 0.01f || ck_existing_element(p, a.flap);
    bool sweep = false;
    for (int en = 0; en < ACF_PART_DIM; ++en)
        sweep = sweep || (have_this_part(p, en, 4) && (a.varsweepEQ[en] || a.vardihedEQ[en]));
    const ck_agreement items[] = {
        {"Chute disagree between cockpit control and actual equipment on the craft!", a.chute_area > 0.0f,
         ck_has_any(a, {13}), false},
        {"MANUAL DEPLOY SPEED-brake disagree between cockpit control and actual equipment on the craft!",
         !a.autosbrkEQ && sbrk, ck_has_any(a, {56}), false},
        {"AUTOMATIC DEPLOY SPEED-brake disagree between cockpit control and actual equipment on the craft!",
         a.autosbrkEQ && sbrk, ck_has_any(a, {57}), false},
        {"Flaps disagree between cockpit control and actual equipment on the craft!", flaps,
         ck_panel_has(a, 62, 65) || (flaps && (a.flaps_with_gearEQ || a.flaps_with_vecEQ)), false},
        {"Thrust-vector disagree between cockpit control and actual equipment on the craft!", a.vectEQ != 0,
         ck_has_any(a, {59}), false},
        {"Wing-sweep/dihedral disagree between cockpit control and actual equipment on the craft!", sweep,
         ck_has_any(a, {58}), false},
        {"HUD disagree between cockpit control and actual equipment on the craft!", a.HUD_type != 0,
         ck_has_any(a, {2, 40}), false},
        {"Navlight disagree between cockpit control and actual equipment on the craft!", a.has_navlites != 0,
         ck_has_any(a, {387}), true},
        {"Rotating Beacon disagree between cockpit control and actual equipment on the craft!",
         a.has_navlites || a.has_fuserb1 || a.has_fuserb2, ck_has_any(a, {388}), true},
        {"Strobe light disagree between cockpit control and actual equipment on the craft!", a.has_navlites != 0,
         ck_has_any(a, {436}), true},
        {"Landing light disagree between cockpit control and actual equipment on the craft!",
         a.has_lanlite1 || a.has_lanlite2 || a.has_lanlite3, ck_has_any(a, {1}), false},
        {"Load Jettison disagree between cockpit control and actual equipment on the craft!", a.m_jettison > 0.0f,
         ck_has_any(a, {11}), false},
        {"Arresting Gear disagree between cockpit control and actual equipment on the craft!", a.arrestingEQ != 0,
         ck_has_any(a, {10}), false},
        {"JATO disagree between cockpit control and actual equipment on the craft!", a.jato_dur > 0.0f,
         ck_has_any(a, {14}), false},
        {"Landing gear Retract disagree between cockpit control and actual equipment on the craft!",
         a.gear_retract != 0, ck_has_any(a, {20, 21}), false},
        {"Auto-WHEEL-Brake disagree between cockpit control and actual equipment on the craft!", a.autofbrkEQ != 0,
         ck_has_any(a, {5}), false},
    };
    for (const ck_agreement& it : items) {
        if (it.equipment == it.control) continue;
        if (it.one_way && !it.control) continue;
        ck_report(it.what, k_agree_line2,
                  it.control ? "I DO have the instrument, but not the equipment."
                             : "I DO have the equipment, but not the instrument.");
        return true;
    }

    // 51, 52: EFIS DME elements and their selectors
    if (ck_has_any(a, {176}) != ck_has_any(a, {369})) {
        ck_report("You have selected an EFIS DME VOR/ADF 1 Display Element without a VOR/ADF display selector #1 to "
                  "control it, or vice versa!",
                  "If you have this EFIS DME display element, then you need the VOR/ADF display selector from near the "
                  "end of the list to control it!",
                  "");
        return true;
    }
    if (ck_has_any(a, {177}) != ck_has_any(a, {370})) {
        ck_report("You have selected an EFIS DME VOR/ADF 2 Display Element without a VOR/ADF display selector #2 to "
                  "control it, or vice versa!",
                  "If you have this EFIS DME display element, then you need the VOR/ADF display selector from near the "
                  "end of the list to control it!",
                  "");
        return true;
    }
    // 53, 54: an HSI on Nav 1 or 2 and its selector
    const bool hsi = ck_panel_has(a, 116, 121) || ck_panel_has(a, 167, 169) || ck_has_any(a, {188, 191, 415});
    const bool selector = ck_has_any(a, {24, 25});
    if (hsi && !selector) {
        ck_report("You have an HSI that connects to Nav 1 or 2, but you have no HSI Nav 1 or 2 selector!", "", "");
        return true;
    }
    if (selector && !hsi) {
        ck_report("You have an HSI Nav 1 or 2 selector, but you have no HSI that connects to Nav 1 or 2!", "", "");
        return true;
    }
    // 55: round engine instruments on an ECAM have room for two engines
    if (a.num_engines > 2 && ck_has_any(a, {194, 196, 198, 200, 202})) {
        ck_report("You have selected an ECAM that has ROUND instruments on this plane. This plane has more than 2 "
                  "engines, though.",
                  "For space constraints, ECAMS with ROUND engine instruments can only be used with up to 2 engines.",
                  "Use an ECAM with LINEAR engine instrumentation.");
        return true;
    }
    // 56
    if (ck_tanks_fail(a)) {
        ck_report(ck_text[CK_TANKS].s1, ck_text[CK_TANKS].s2, ck_text[CK_TANKS].s3);
        return true;
    }
    return false;
}

}  // namespace

void check_acf(int p)
{
    if (p < 0 || p >= ACF_PLN_DIM) return;
    acft_struct& a = pln[p];
    const pln_set_struct& s = frameforge::set;
    // the panel slots take the size of their instrument's face
    for (int k = 0; k < ACF_INS_DIM; ++k) {
        const int t = a.ins_type[k];
        if (t < 0 || t >= ACF_INS_TYPE_DIM) continue;
        a.ins_delx[k] = s.dx_use[t + 350];
        a.ins_dely[k] = s.dy_use[t + 350];
    }
    if (p == 0) ck_cockpit_type(a);

    if (const int failed = ck_design_failure(p)) {
        ck_report(ck_text[failed].s1, ck_text[failed].s2, ck_text[failed].s3);
        return;
    }
    if (p != 0) return;
    ck_equipment(a);
    if (ck_mixed_adf(a)) {
        ck_report(ck_text[34].s1, ck_text[34].s2, ck_text[34].s3);
        return;
    }
    ck_panel_tests(p);
}

// ================================================================ smoothing and copying

namespace {

// The angle of point k of a ring of n points: 0 on top, pi at the bottom,
// the two halves each closing on their own end point.
float sm_angle(int k, int n)
{
    const float two_pi = 6.28318530717959f;
    const int m = n - 2 > 0 ? n - 2 : 1;
    return k < n / 2 ? two_pi * float(k) / float(m) : two_pi * float(k - 1) / float(m);
}

}  // namespace

float smoothit_ret_y_center(int q, int j, int n)
{
    if (q < 0 || q >= ACF_PART_DIM || j < 0 || j >= ACF_STATION_DIM || n <= 0) return 0.0f;
    n = intmin2(n, ACF_POINT_DIM);
    float sum = 0.0f;
    for (int k = 0; k < n; ++k) sum += pln[0].body_Y[q][j][k];
    return sum / float(n);
}

float smoothit_ret_ave_rad(int q, int S, int n)
{
    if (q < 0 || q >= ACF_PART_DIM) return 0.01f;
    S = intmin2(S, ACF_STATION_DIM);
    n = intmin2(n, ACF_POINT_DIM);
    const acft_struct& a = pln[0];
    float sum = 0.0f;
    int count = 0;
    for (int j = 1; j <= S - 2; ++j) {
        const float c = smoothit_ret_y_center(q, j, n);
        for (int k = 0; k < n; ++k) {
            const float dy = a.body_Y[q][j][k] - c;
            sum += std::sqrt(a.body_X[q][j][k] * a.body_X[q][j][k] + dy * dy);
            ++count;
        }
    }
    return fltlim(count ? sum / float(count) : 0.0f, 0.01f, 9.9e9f);
}

void smoothit_main(int q, int mode, int w)
{
    if (q < 0 || q >= ACF_PART_DIM) return;
    acft_struct& a = pln[0];
    const int S = intmin2(f_body_s_DIM(0, q, w), ACF_STATION_DIM);
    const int n = intmin2(f_body_r_DIM(q, w), ACF_POINT_DIM);
    if (S <= 0 || n < 4) return;
    auto& X = a.body_X[q];
    auto& Y = a.body_Y[q];
    auto& Z = a.body_Z[q];
    const float R1 = smoothit_ret_ave_rad(q, S, n);

    // along the body: each point a tenth of the way to the line between its
    // neighbours fore and aft, where the stations run in order
    if (mode == 1) {
        for (int j = 1; j <= S - 2; ++j)
            for (int k = 0; k < n; ++k) {
                const float z0 = Z[j - 1][k], z1 = Z[j][k], z2 = Z[j + 1][k];
                if (!(z0 < z1 && z1 < z2)) continue;
                const float den = fallout(z2 - z0, -0.01f, 0.01f);
                const float xi = ((z1 - z0) * X[j + 1][k] + (z2 - z1) * X[j - 1][k]) / den;
                const float yi = ((z1 - z0) * Y[j + 1][k] + (z2 - z1) * Y[j - 1][k]) / den;
                X[j][k] += 0.1f * (xi - X[j][k]);
                Y[j][k] += 0.1f * (yi - Y[j][k]);
            }
    }

    // each section a fifth of the way to the ellipse of its half-width and
    // half-height
    for (int j = 0; j < S; ++j) {
        const float c = smoothit_ret_y_center(q, j, n);
        const float half_w = X[j][(n - 2) / 4];
        const float half_h = (Y[j][0] - Y[j][(n - 2) / 2]) / 2.0f;
        for (int k = 0; k < n; ++k) {
            const float ang = sm_angle(k, n);
            X[j][k] = 0.2f * half_w * std::sin(ang) + 0.8f * X[j][k];
            Y[j][k] = 0.2f * (half_h * std::cos(ang) + c) + 0.8f * Y[j][k];
        }
    }

    // the body keeps its mean size
    if (mode == 1) {
        const float R2 = smoothit_ret_ave_rad(q, S, n);
        const float k_size = R1 / R2;
        for (int j = 0; j < S; ++j) {
            const float c = smoothit_ret_y_center(q, j, n);
            for (int k = 0; k < n; ++k) {
                Y[j][k] = c + (Y[j][k] - c) * k_size;
                X[j][k] = X[j][k] * k_size;
            }
        }
    }

    // each section a fifth of the way to the plane through its top and bottom
    const int m = n / 2;
    for (int j = 0; j < S; ++j) {
        const float z_top = Z[j][0], z_bot = Z[j][m];
        for (int k = 0; k < n; ++k) {
            const float line = k <= m ? z_top + (z_bot - z_top) * float(k) / float(m)
                                      : z_bot + (z_top - z_bot) * float(k - m) / float(n - m);
            Z[j][k] = 0.2f * line + 0.8f * Z[j][k];
        }
    }

    // nothing beyond the editing grid
    const float r = fastfabs(a.body_r[q]);
    for (int j = 0; j < S; ++j)
        for (int k = 0; k < n; ++k) {
            X[j][k] = fltlim(X[j][k], -r, r);
            Y[j][k] = fltlim(Y[j][k], -r, r);
        }
}

// ================================================================ derived design values

namespace {

// The airfoil names last loaded per part and root (0) or tip (1).
char g_foil_loaded[ACF_FOIL_PART_DIM][2][ACF_NAME_LEN];
int32_t g_foil_frame = -1;  // mnw.cntr of the last call

// Loads the root or tip airfoil of part `part` when its name changed. A
// name that cannot be read is reported once and leaves the tables alone.
void ups_airfoil(int part, int tip)
{
    const acft_struct& a = pln[0];
    const char* name = tip ? a.Tafl0[part] : a.Rafl0[part];
    char* loaded = g_foil_loaded[part][tip];
    if (std::strncmp(name, loaded, ACF_NAME_LEN) == 0) return;
    std::memcpy(loaded, name, ACF_NAME_LEN);
    loaded[ACF_NAME_LEN - 1] = 0;
    char first[str_dim], second[str_dim], bad[str_dim];
    int why = FOIL_MISSING;
    float alpha_max = 0.0f;
    if (find_foil_for_part(name, frameforge::set.plane_path[0], 0, part, tip, 0, &alpha_max, 1, first, second, bad,
                           &why))
        return;
    char shown[ACF_NAME_LEN + 64];
    std::snprintf(shown, sizeof shown, "%.*s (%.*s)", ACF_NAME_LEN, loaded, ACF_NAME_LEN, partname[part]);
    // a file that is there is named with the reason it was not read
    if (why == FOIL_MISSING) MACIBM_alert(0, foil_fault_text(why), first, second, shown, 15);
    else MACIBM_alert(0, foil_fault_text(why), bad, shown, "", 15);
}

}  // namespace

void update_plane_specs()
{
    design_derive_parts();
    const auto has = [](int part) { return have_this_part(0, part, 4) != 0; };

    // 5. airfoils, remembered from the program's first frame on
    if (mnw.cntr == 0 && g_foil_frame != 0) std::memset(g_foil_loaded, 0, sizeof g_foil_loaded);
    g_foil_frame = mnw.cntr;
    for (int p = 0; p < ACF_FOIL_PART_DIM; ++p) {
        if (!has(p)) continue;
        ups_airfoil(p, 0);
        ups_airfoil(p, 1);
    }

    design_derive_values();
}
