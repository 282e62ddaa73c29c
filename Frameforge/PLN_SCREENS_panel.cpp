// Frameforge's instrument panel editor (screen 201): the panel picture with
// the 200 instrument slots of pln[0] drawn over it, a movable palette that
// browses the instrument faces by folder, drops new instruments, moves and
// sizes them, restores the ready-made panel or copies another aircraft's;
// and the own limits of 24 round gauges (203) and digital readouts (204).
#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_BTN.h"
#include "KQ_FILE.h"
#include "KQ_FILE_acf.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"
#include "PLN_SCREENS.h"
#include "PLN_SCREENS_more.h"
#include "platform.h"

namespace frameforge {
// Starts zeroed, and the code relies on it: an empty ins_ref_path is how first_use knows that the
// two folder paths still have to be set. The state lives across frames, since screen_201 runs anew
// each frame and keeps its drags and palette choice here.
panel_state panel = {};

// Row i here goes with element i of the cus_rnd_ and cus_dig_ arrays, so reordering the names
// would put them on the wrong limits. Entries 24 to 49 are empty strings. limit_row_decimals finds
// its rows by comparing these texts, so a changed spelling there loses its decimals.
const char limit_row_name[50][500] = {
    "-ASI",   "-MACH",  "-VVI",   "-ALT",   "-TAC",   "-N1",    "-N2",    "-MPR",
    "-EPR",   "-TRQ",   "-FF",    "-ITT",   "-EGT",   "-OIL Q", "-OIL P", "-OIL T",
    "-HYD Q", "-HYD P", "-FUEL1", "-FUEL2", "-FUEL3", "-FUELT", "-FLAP",  "-VARIO",
};
}  // namespace frameforge

namespace {

using frameforge::panel;

// Type t uses texture k_face_tex + t, for instance 362 for type 12, and the size tables are read
// at the same index.
constexpr int k_face_tex = 350;       // texture of instrument type 0
// Used both for the hit test in screen_201 and for drawing in palette; the two must agree or a
// press would miss the face shown.
constexpr float k_preview_x = -279.0f, k_preview_y = -41.0f;  // preview from the palette origin
// Also the bound for ins_ref_path, which has the same size.
constexpr size_t k_path = sizeof panel.ins_wrk_path;

const char* text_of(int32_t n) { return n >= 0 && n < MNW_TEXT_DIM ? mnw.text[n] : ""; }

// An empty slot holds -1 and so is not a valid type.
bool valid_type(int32_t t) { return t >= 0 && t < INS_TYPE_DIM; }

// Gives 0 for an invalid type instead of reading beside the type's entry in the size tables.
float face_w(int32_t t) { return valid_type(t) ? frameforge::set.dx_use[k_face_tex + t] : 0.0f; }
float face_h(int32_t t) { return valid_type(t) ? frameforge::set.dy_use[k_face_tex + t] : 0.0f; }

// The face of type t as a rectangle centred on (x, y), scaled.
void draw_face(int32_t t, float x, float y, float size, int32_t colour)
{
    const pln_set_struct& s = frameforge::set;
    const int tex = k_face_tex + t;
    const float w = face_w(t) * size, h = face_h(t) * size;
    // The picture may fill just part of its texture, so the coordinates stop at the used share:
    // 200 used of 256 gives 0.78. A total of 0 falls back to 1 and avoids the division.
    const float su = s.dx_tot[tex] > 0.0f ? s.dx_use[tex] / s.dx_tot[tex] : 1.0f;
    const float sv = s.dy_tot[tex] > 0.0f ? s.dy_use[tex] / s.dy_tot[tex] : 1.0f;
    // flat on the panel: no depth test against what the frame drew before
    OGL_setstate(0, 1, 0, 7, 8, 11, 13);
    OGL_bindtex(tex, 1);
    OGL_setcolorINDEX(colour, 1.0f);
    // clockwise, the frame's front face
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(x - w / 2, y - h / 2);
    glTexCoord2f(0, sv);
    glVertex2f(x - w / 2, y + h / 2);
    glTexCoord2f(su, sv);
    glVertex2f(x + w / 2, y + h / 2);
    glTexCoord2f(su, 0);
    glVertex2f(x + w / 2, y - h / 2);
    glEnd();
}

// The root of the instrument faces and the folder listed, on first use, in
// the spelling found on disk.
void first_use()
{
    // A filled root path marks the work as done, so calling this at the start of each frame costs
    // next to nothing.
    if (panel.ins_ref_path[0]) return;
    char root[MNW_PATH_LEN + 32];
    // The precision cuts app_path so that the 26 characters of the folder part still fit in root.
    std::snprintf(root, sizeof root, "%.*sresources:bitmaps:cockpit:", MNW_PATH_LEN - 1, app_path);
    // When the path can't be resolved the unresolved spelling is kept, so the root is never left
    // empty and this isn't tried again each frame.
    if (!plat_resolve(root, panel.ins_ref_path, k_path)) std::snprintf(panel.ins_ref_path, k_path, "%.*s", int(k_path) - 1, root);
    set_dir_chars(panel.ins_ref_path);
    const size_t n = std::strlen(panel.ins_ref_path);
    // The root must end in a separator: palette appends folder names straight to the working path,
    // and panel_folder_up counts on the root's last character being one.
    if (n == 0 || panel.ins_ref_path[n - 1] != '/') std::snprintf(panel.ins_ref_path + n, k_path - n, "/");
    std::snprintf(panel.ins_wrk_path, k_path, "%s", panel.ins_ref_path);
}

// The face bitmap of type t as found on disk (empty when it does not fit).
void face_file(int32_t t, char* out, size_t dim)
{
    char p[MNW_PATH_LEN + INS_PATH_LEN + 8];
    std::snprintf(p, sizeof p, "%.*s%.*s.bmp", MNW_PATH_LEN - 1, bmp_path, INS_PATH_LEN - 1, ins_path[t]);
    // An empty result marks a face without a file; palette_to_type and type_of_entry both leave
    // such entries out.
    if (!plat_resolve(p, out, dim)) out[0] = 0;
}

// The on-disk paths of the 449 faces, found once.
const char (*face_files())[MNW_PATH_LEN]
{
    // Indexed by instrument type. Being static, the table is filled on the first call and kept for
    // the run, so faces added to the disk later aren't noticed.
    static char files[INS_TYPE_DIM][MNW_PATH_LEN];
    static bool done = false;
    if (!done) {
        for (int32_t t = 0; t < INS_TYPE_DIM; ++t) face_file(t, files[t], sizeof files[t]);
        done = true;
    }
    return files;
}

bool same_file(const char* a, const char* b)
{
    // Compares the resolved spellings, so two ways of writing one path match. A path that can't be
    // resolved matches nothing, not even itself.
    char ra[MNW_PATH_LEN], rb[MNW_PATH_LEN];
    if (!plat_resolve(a, ra, sizeof ra) || !plat_resolve(b, rb, sizeof rb)) return false;
    return std::strcmp(ra, rb) == 0;
}

// Lists the palette's folder into the g_ tables; the ".bmp" endings are cut
// from the names shown.
int32_t list_folder()
{
    // GetDirItems takes no path, so the folder is handed over in the global wrk_path, whose former
    // content is lost.
    std::snprintf(wrk_path, sizeof wrk_path, "%s", panel.ins_wrk_path);
    const int32_t n = GetDirItems(16);
    for (int32_t k = 0; k < n; ++k) {
        const size_t len = strnlen(g_file[k], FILE_DIR_NAME_LEN);
        // "asi.bmp" has length 7 and is cut at index 3, leaving "asi". Folder names stay whole
        // because palette appends them to the path, and g_path isn't touched, so file comparisons
        // still see the full name.
        if (!g_is_folder[k] && len >= 4 && LOcase_strcmp(g_file[k] + len - 4, ".bmp") == 0) g_file[k][len - 4] = 0;
    }
    panel.listed = n;
    return n;
}

// The palette jumps to the folder of type t with its face chosen.
void palette_to_type(int32_t t)
{
    // t must be a valid type, as it indexes the table unchecked; screen_201 passes the type of a
    // slot it has already limited.
    const char* file = face_files()[t];
    const char* sep = std::strrchr(file, '/');
    // Without a resolved file, or with a folder part shorter than the root, the palette stays
    // where it is.
    if (!file[0] || !sep || size_t(sep - file) + 1 < std::strlen(panel.ins_ref_path)) return;
    // Copies up to and including the last separator: for "/a/b/c.bmp" it stands at 4, so five
    // characters, "/a/b/", are taken.
    std::snprintf(panel.ins_wrk_path, k_path, "%.*s", int(sep - file) + 1, file);
    const int32_t n = list_folder();
    for (int32_t k = 0; k < n; ++k)
        if (!g_is_folder[k] && same_file(g_path[k], file)) {
            panel.ins_ind_loc = k;
            break;
        }
}

// The type of the chosen entry of the palette: the first whose face is that
// file, else 0. Found again only when the entry changes.
void type_of_entry(int32_t n)
{
    // Remembers the path last looked up, since this runs each frame the palette shows a listing
    // without entering a folder. While the entry stays the same, the search is skipped and
    // ins_ind_glo keeps its value.
    static char last[MNW_PATH_LEN] = "";
    const int32_t k = panel.ins_ind_loc;
    // A folder or an index outside the listing leaves the chosen type alone, so the preview keeps
    // its last face.
    if (k < 0 || k >= n || g_is_folder[k]) return;
    if (std::strcmp(last, g_path[k]) == 0) return;
    std::snprintf(last, sizeof last, "%s", g_path[k]);
    char mine[MNW_PATH_LEN];
    if (!plat_resolve(g_path[k], mine, sizeof mine)) mine[0] = 0;
    // Type 0 stands when no face matches. The test on mine[0] below is needed because faces
    // without a file are empty strings too and would equal an unresolved entry.
    panel.ins_ind_glo = 0;
    for (int32_t t = 0; t < INS_TYPE_DIM; ++t)
        if (mine[0] && std::strcmp(face_files()[t], mine) == 0) {
            panel.ins_ind_glo = t;
            break;
        }
}

// Draws the palette around its origin (ix, iy) and handles its fields, list and buttons. The
// caller must have limited ins_sel and set up the folder paths, since sel indexes the record
// directly and list_folder reads ins_wrk_path.
void palette(float ix, float iy)
{
    acft_struct& a = pln[0];
    pln_set_struct& s = frameforge::set;
    const int32_t sel = s.ins_sel;
    const float pw = face_w(panel.ins_ind_glo);
    // The background grows to the left with the preview face: a face 100 wide starts it at ix -
    // 330 with width 501, so the right edge stays at ix + 171.
    OGL_fillrect(63, 0.7f, ix - 280.0f - pw / 2.0f, iy - 200.0f, 280.0f + pw / 2.0f + 171.0f, 319.0f);
    BTN_float_range(66, ix - 125.0f, iy + 90.0f, &a.ins_size[sel], 3, 2, 0.25f, 4.0f, text_of(34),
                    "This is the size of the instrument compared to the default size of 1. NOT ALL INSTRUMENTS CAN "
                    "HAVE THEIR SIZE CONTROLLED, THOUGH.");
    BTN_float(66, ix - 70.0f, iy + 90.0f, &a.ins_x[sel], 4, 0, 0, text_of(35),
              "This is the x-location of the instrument on the panel in pixels, measured from the left.");
    BTN_float(66, ix + 15.0f, iy + 90.0f, &a.ins_y[sel], 4, 0, 0, text_of(36),
              "This is the y-location of the instrument on the panel in pixels, measured from the bottom.");
    // Listed anew each frame, so a folder changed by panel_folder_up or by a pick in the list
    // shows up without further notice.
    const int32_t n = list_folder();
    if (n > 0) {
        const int32_t hit = BTN_big_name_list(ix - 148.0f, iy - 65.0f, g_file, g_id, &panel.ins_ind_loc, 0, n - 1, 0,
                                              g_cs_input, &panel.entry_field);
        // Read after the list call, which is given the index by pointer and may change it.
        const int32_t k = panel.ins_ind_loc;
        if (hit && k >= 0 && k < n && g_is_folder[k]) {
            // into the folder picked
            const size_t len = std::strlen(panel.ins_wrk_path);
            // Room is needed for the name, the "/" and the terminating zero. With 490 characters
            // and a name of 8 the sum is 500, which is refused, and the palette stays in its
            // folder.
            if (len + std::strlen(g_file[k]) + 2 < k_path) {
                std::snprintf(panel.ins_wrk_path + len, k_path - len, "%s/", g_file[k]);
                // The old index belonged to the folder being left; the new one is listed on the
                // next frame.
                panel.ins_ind_loc = 0;
            }
        } else {
            type_of_entry(n);
        }
    }
    // the row keeps its buttons' places, a longer label pushing the
    // buttons after it to the right
    float edge = -9999.0f;
    // Each BTN_row_keep call in this row shares edge, so the buttons have to be handled from left
    // to right.
    if (BTN_bool_action(BTN_row_keep(&edge, ix - 110.0f, text_of(289)), iy + 53.0f, 0, 1, text_of(289)))
        set_default_instruments();
    // The order of the conditions matters: the file dialog opens on a press, and the panel is
    // copied when the dialog reports success.
    if (BTN_bool_action(BTN_row_keep(&edge, ix - 55.0f, text_of(320)), iy + 53.0f, 0, 1, text_of(320)) &&
        MACIBM_opensave(998, 3, s.plane_name[1], s.plane_path[1]))
        frameforge::copy_panel_from(s.plane_path[1]);
    if (BTN_bool_action(BTN_row_keep(&edge, ix, text_of(290)), iy + 53.0f, 0, 1, text_of(290)))
        MACIBM_startwind(0, "panel editor closed");
    if (BTN_bool_action(BTN_row_keep(&edge, ix + 69.0f, text_of(291)), iy + 53.0f, s.show_panel, 1, text_of(291)))
        s.show_panel = s.show_panel ? 0 : 1;
    if (BTN_bool_action(ix + 54.0f, iy - 181.0f, 0, 1, text_of(323))) frameforge::panel_folder_up();
    if (BTN_bool_action(ix - 66.0f, iy - 181.0f, panel.int_dragging, 1, text_of(292))) {
        // The offsets nearly equal the button's own place in the palette, so it stays under the
        // mouse: at mx = 400 the origin becomes 465 and the button sits at 399. Instrument drags
        // use the same two offset fields.
        panel.int_dragging = 1;
        panel.sel_osx = -65;
        panel.sel_osy = -182;
    }
    if (valid_type(panel.ins_ind_glo)) draw_face(panel.ins_ind_glo, ix + k_preview_x, iy + k_preview_y, 1.0f, 0);
}

void screen_201()
{
    acft_struct& a = pln[0];
    pln_set_struct& s = frameforge::set;
    first_use();
    // what the file may hold and the fields allow, every frame
    for (int32_t i = 0; i < ACF_INS_DIM; ++i) {
        // Done before any type is used as an index. An unknown type becomes -1, an empty slot,
        // rather than some other instrument.
        if (a.ins_type[i] < -1 || a.ins_type[i] >= INS_TYPE_DIM) a.ins_type[i] = -1;
        a.ins_size[i] = fltlim(a.ins_size[i], 0.25f, 4.0f);
    }
    s.ins_sel = intlim(s.ins_sel, 0, ACF_INS_DIM - 1);
    if (!valid_type(panel.ins_ind_glo)) panel.ins_ind_glo = 0;
    // The position from the last frame, which is where the user saw the preview being pressed.
    // Both are read again once the drag has moved the palette.
    float ix = s.interface_x, iy = s.interface_y;
    const float mx = mnw.mx, my = mnw.my;
    // 1. a press on the preview drops a new instrument of the chosen type
    const float pw = face_w(panel.ins_ind_glo), ph = face_h(panel.ins_ind_glo);
    if (mnw.mouse_clicked && !panel.sel_dragging && !panel.int_dragging &&
        std::fabs(mx - (ix + k_preview_x)) <= pw / 2.0f && std::fabs(my - (iy + k_preview_y)) <= ph / 2.0f) {
        int32_t slot = -1;
        // Takes the lowest empty slot; the loop ends as soon as one is found.
        for (int32_t i = 0; i < ACF_INS_DIM && slot < 0; ++i)
            if (a.ins_type[i] == -1) slot = i;
        if (slot >= 0) s.ins_sel = slot;  // none empty: the selected one is reused
        a.ins_type[s.ins_sel] = panel.ins_ind_glo;
        a.ins_size[s.ins_sel] = 1.0f;
        a.ins_x[s.ins_sel] = mx;
        a.ins_y[s.ins_sel] = my;
        // The new instrument is dragged at once, and zero offsets keep its centre under the mouse.
        panel.sel_dragging = 1;
        panel.sel_osx = panel.sel_osy = 0;
    }
    // 2. the drags
    if (panel.int_dragging && mnw.now_dragging) {
        s.interface_x = mx - float(panel.sel_osx);
        s.interface_y = my - float(panel.sel_osy);
    }
    // Unlike the palette, an instrument moves only when delay_dragging is set as well, so a press
    // that merely picks one need not shift it.
    if (panel.sel_dragging && mnw.now_dragging && mnw.delay_dragging) {
        a.ins_x[s.ins_sel] = mx - float(panel.sel_osx);
        a.ins_y[s.ins_sel] = my - float(panel.sel_osy);
    }
    // Testing mouse_clicked too keeps a drag that was begun by this frame's press, even if
    // now_dragging isn't set yet.
    if (!mnw.now_dragging && !mnw.mouse_clicked) panel.sel_dragging = panel.int_dragging = 0;
    // Keeps the palette within reach: at 165 the left edge of the area excluded from picking lies
    // at 0, and at 857 its right edge lies at 1022.
    s.interface_x = fltlim(s.interface_x, 165.0f, 857.0f);
    s.interface_y = fltlim(s.interface_y, 196.0f, 654.0f);
    ix = s.interface_x;
    iy = s.interface_y;
    // 3. the panel picture hidden on request
    if (!s.show_panel) OGL_fillrect(34, 1.0f, 0, 0, 1024, 750);
    // 4. the slots: sizes, drops off the panel, the nearest picked, drawn
    const bool pick = mnw.mouse_clicked && !(mx >= ix - 165.0f && mx <= ix + 165.0f && my >= iy - 195.0f && my <= iy + 115.0f);
    int32_t nearest = -1;
    float best = 9999.9f;
    for (int32_t i = 0; i < ACF_INS_DIM; ++i) {
        const int32_t t = a.ins_type[i];
        if (t < 0) continue;
        // The unscaled face size is written back to the record; ins_size is applied separately
        // when drawing.
        a.ins_delx[i] = face_w(t);
        a.ins_dely[i] = face_h(t);
        // Waits for the button to be up, so an instrument may cross the edge during a drag and
        // come back. Positions typed in the palette or read from a file are caught as well.
        // Because the test is a negated "inside", a NaN coordinate also counts as off the panel.
        if (!mnw.now_dragging && !mnw.mouse_clicked &&
            !(a.ins_x[i] >= 1.0f && a.ins_x[i] <= 1023.0f && a.ins_y[i] >= 1.0f && a.ins_y[i] <= 749.0f)) {
            a.ins_type[i] = -1;  // dropped off the panel
            continue;
        }
        // Distance is measured to the centre with no upper limit of face size, so a press beside
        // an instrument still picks the nearest. On a tie the lower slot wins. An instrument just
        // dropped from the preview lies at distance 0.
        if (pick) {
            const float d = std::hypot(mx - a.ins_x[i], my - a.ins_y[i]);
            if (d < best) {
                best = d;
                nearest = i;
            }
        }
    }
    if (nearest >= 0) {
        s.ins_sel = nearest;
        panel.ins_ind_glo = a.ins_type[nearest];
        // Keeps the point that was grabbed: pressing at 410 on an instrument at 400 stores 10, and
        // moving the mouse to 450 puts it at 440.
        panel.sel_osx = int32_t(mx - a.ins_x[nearest]);
        panel.sel_osy = int32_t(my - a.ins_y[nearest]);
        panel.sel_dragging = 1;
    }
    // A loop of its own after the pick, so the highlight colour already follows the new selection
    // in this frame. Higher slots are drawn over lower ones.
    for (int32_t i = 0; i < ACF_INS_DIM; ++i)
        if (a.ins_type[i] >= 0) draw_face(a.ins_type[i], a.ins_x[i], a.ins_y[i], a.ins_size[i], i == s.ins_sel ? 56 : 0);
    // 5. the palette follows the instrument picked
    if (nearest >= 0) palette_to_type(a.ins_type[nearest]);
    // 6. and ignores the mouse while an instrument is dragged
    const int32_t clicked = mnw.mouse_clicked, held = mnw.now_dragging, delayed = mnw.delay_dragging;
    // The mouse state is shared through mnw, so it is blanked just for the palette's controls and
    // put back afterwards for whatever reads it later in the frame.
    if (panel.sel_dragging) mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
    palette(ix, iy);
    if (panel.sel_dragging) {
        mnw.mouse_clicked = clicked;
        mnw.now_dragging = held;
        mnw.delay_dragging = delayed;
    }
}

// ================================================================ screens 203 and 204

void screen_limits(bool round)
{
    // One layout serves both screens: round edits the cus_rnd_ fields, otherwise the cus_dig_
    // fields.
    acft_struct& a = pln[0];
    BTN_frame2(2, 26, 36, 479, mnw.win_dy - 89.0f, "CUSTOM INDICATION LIMITS");
    BTN_frame2(2, 515, 36, 479, mnw.win_dy - 89.0f, "CUSTOM INDICATION LIMITS");
    const char* const use_help =
        "Manually set limits for this instrument. Don't want to? OK. Let Avimber assign good defaults. IMPORTANT: THE "
        "ASI AND VVI SETTINGS ONLY APPLY TO THE ADAPTIVE ASI AND VVI INSTRUMENTS, NOT ALL THE ASI AND VVI "
        "INSTRUMENTS.";
    const char* const ang_help =
        " You can wrap from 0 to 720 for 2 rotations, or 0 to NEGATIVE 360 to go backwards once, for example! Enter "
        "any angles you like, even negative ones, and even values well greater than 360. Zero is obviously the top of "
        "the instrument.";
    char lo_ang[600], hi_ang[600];
    std::snprintf(lo_ang, sizeof lo_ang, "This is the angle of the lowest value we can display.%s", ang_help);
    std::snprintf(hi_ang, sizeof hi_ang, "This is the angle of the highest value we can display.%s", ang_help);
    for (int32_t i = 0; i < 24; ++i) {
        // Two columns of twelve rows: i = 13 gives column 1 and row 1, so x = 570 and y = 595.
        const float x = 70.0f + 500.0f * float(i / 12), y = 645.0f - 50.0f * float(i % 12);
        const int32_t dec = frameforge::limit_row_decimals(i);
        const char* name = frameforge::limit_row_name[i];
        if (round) {
            BTN_boolean(x, y, &a.cus_rnd_use[i], name, use_help);
            // A row that is switched off shows just its switch; its stored limits are kept and
            // return when it is switched on again.
            if (!a.cus_rnd_use[i]) continue;
            BTN_float(66, x + 55, y, &a.cus_rnd_lo_val[i], 6, dec, 1, "value", "This is the lowest value we can display.");
            BTN_float(66, x + 135, y, &a.cus_rnd_hi_val[i], 6, dec, 1, "", "This is the highest value we can display.");
            BTN_float(66, x + 250, y, &a.cus_rnd_lo_ang[i], 4, 0, 1, "angle", lo_ang);
            BTN_float(66, x + 310, y, &a.cus_rnd_hi_ang[i], 4, 0, 1, "", hi_ang);
            BTN_boolean(x + 370, y + 10, &a.cus_rnd_mirror[i], "|mirror", "Mirror the indication left/right on multi-engine planes.");
            BTN_boolean(x + 370, y - 10, &a.cus_rnd_label[i], "|label", "Label the indicator. Some indicators have no labels.");
        } else {
            BTN_boolean(x, y, &a.cus_dig_use[i], name, use_help);
            if (!a.cus_dig_use[i]) continue;
            BTN_float(66, x + 70, y, &a.cus_dig_offset[i], 6, 3, 1, "offset",
                      "This is the offset of the number from default. (For example, 32 to go from a default reading of "
                      "0.0->1.0 to degrees Fahrenheit).");
            BTN_float(66, x + 190, y, &a.cus_dig_scale[i], 6, 3, 1, "scale",
                      "This is the scale of the number from default. (For example, 180 to go from a default reading of "
                      "0.0->1.0 to degrees Fahrenheit).");
            BTN_int_range(66, x + 320, y, &a.cus_dig_dig[i], 1, 1, 6, "digits",
                          "This is how many digits the readout shows in all, decimals included.");
            BTN_int_range(66, x + 345, y, &a.cus_dig_dec[i], 1, 0, 6, "|decimals",
                          "This is how many of the readout's digits come after the decimal point.");
        }
    }
}

}  // namespace

int32_t frameforge::limit_row_decimals(int32_t i)
{
    // The bound is the size of the name table, not the 24 rows in use; the empty names beyond them
    // match nothing and give 0.
    if (i < 0 || i >= 50) return 0;
    const char* n = limit_row_name[i];
    if (std::strcmp(n, "-MACH") == 0) return 3;
    if (std::strcmp(n, "-MPR") == 0) return 1;
    if (std::strcmp(n, "-EPR") == 0 || std::strcmp(n, "-FLAP") == 0) return 2;
    return 0;
}

void frameforge::panel_folder_up()
{
    // Sets the paths if the screen hasn't run yet, so this can be called on its own.
    first_use();
    char* w = panel.ins_wrk_path;
    const int32_t len = int32_t(strnlen(w, k_path));
    const int32_t root = int32_t(strnlen(panel.ins_ref_path, k_path));
    // back from the second-to-last character to the separator that ends the
    // root, never above it
    for (int32_t k = len - 2; k >= root - 1 && k >= 0; --k)
        if (w[k] == '/' || w[k] == ':' || w[k] == '\\') {
            // Cuts just after the separator, so the path still ends in one. With root "/c/" and
            // path "/c/ab/" the scan runs from index 4 down to 2 and leaves "/c/". At the root
            // itself it would start at 1, below the limit of 2, so nothing changes.
            w[k + 1] = 0;
            panel.ins_ind_loc = 0;
            return;
        }
}

int32_t frameforge::copy_panel_from(const char* path)
{
    // A null path is refused before the read. Reading goes into slot 1, so whatever that slot held
    // is replaced, while pln[0] is untouched on failure.
    if (!path || !read_acf_struct(1, path)) {
        MACIBM_alert(mnw.top_win, "I could not open this airplane!", "Its panel was not copied.", path ? path : "", "", 15);
        return 0;
    }
    acft_struct& to = pln[0];
    const acft_struct& from = pln[1];
    to.HUD_type = from.HUD_type;
    to.asi_kts = from.asi_kts;
    to.cockpit_type = from.cockpit_type;
    to.yawstringx = from.yawstringx;
    to.yawstringy = from.yawstringy;
    to.HUD_cntrx = from.HUD_cntrx;
    to.HUD_cntry = from.HUD_cntry;
    to.HUD_delx = from.HUD_delx;
    to.HUD_dely = from.HUD_dely;
    // The slot arrays are copied whole, empty slots included, so the former instruments are
    // replaced and not merged. Types out of range are sorted out by screen_201 on its next frame.
    std::memcpy(to.ins_type, from.ins_type, sizeof to.ins_type);
    std::memcpy(to.ins_size, from.ins_size, sizeof to.ins_size);
    std::memcpy(to.ins_x, from.ins_x, sizeof to.ins_x);
    std::memcpy(to.ins_y, from.ins_y, sizeof to.ins_y);
    std::memcpy(to.ins_delx, from.ins_delx, sizeof to.ins_delx);
    std::memcpy(to.ins_dely, from.ins_dely, sizeof to.ins_dely);
    // opened again, the screen loads the panel picture of the new cockpit
    MACIBM_startwind(201, "panel copied");
    return 1;
}

void pln_screens_panel(int32_t win)
{
    // A number outside these three does nothing, which lets pln_screens_more pass on a screen of
    // another family.
    if (win == 201) screen_201();
    if (win == 203) screen_limits(true);
    if (win == 204) screen_limits(false);
}
