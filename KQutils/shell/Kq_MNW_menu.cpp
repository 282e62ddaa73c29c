// The menus: the menu bar and the open menu drawn, the menu files read in
// the interface language, the layout of each menu, and a press on a title
// or an item.
#include "Kq_MNW.h"

#include <cmath>
#include <cstring>

#include "KQ_FILE.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_JOY.h"
#include "Kq_MNW_internal.h"

float m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;

namespace {

constexpr int lang_dim = 6;
const char* const lang_folder[lang_dim] = {"english:", "french:", "german:", "italian:", "spanish:", "korean:"};

// The folder of an interface language; a language outside the six is read
// as English.
const char* lang_folder_of(int32_t lang) { return (lang >= 0 && lang < lang_dim) ? lang_folder[lang] : lang_folder[0]; }

}  // namespace

// A file of a language: base folder + language folder + name.
void lang_file(const char* base, int32_t lang, const char* name, char* path)
{
    C_plus_C(base, lang_folder_of(lang), path);
    app_C(path, name);
}

bool is_korean_lang() { return mnw.lang == 5; }

namespace {

float bar_x = 12.0f;  // where the next title goes on the menu bar

bool item_is(const char* t, const char* what) { return std::strcmp(t, what) == 0; }
// An item that can be picked: it has a text that is neither a separator
// nor hidden.
bool item_pickable(const char* t) { return t[0] && !item_is(t, "-") && !item_is(t, "="); }

bool in_box(float x1, float y1, float x2, float y2) { return fltbox(mnw.mx, mnw.my, x1, y1, x2, y2) != 0; }

// The width of a stored menu text at chr a character: in two-byte Korean
// text a Latin character takes the Latin font's width, as it is drawn.
float text_width(const char* t, int32_t korean, float chr)
{
    if (korean) return OGL_korean_width(t, chr);
    return float(strnlen(t, MNW_NAME_LEN)) * chr;
}

void empty_menus()
{
    for (int m = 0; m < MNW_MENU_DIM; ++m) {
        mnw.menu_name[m][0] = 0;
        mnw.menu_prnt[m] = -1;
        mnw.menux1[m] = mnw.menuy1[m] = mnw.menux2[m] = mnw.menuy2[m] = -9999.0f;
        for (int i = 0; i < MNW_ITEM_DIM; ++i) {
            mnw.item_name[m][i][0] = 0;
            mnw.item_code[m][i] = 0;
            mnw.is_korean[m][i] = 0;
            mnw.itemx1[m][i] = mnw.itemy1[m][i] = mnw.itemx2[m][i] = mnw.itemy2[m][i] = -9999.0f;
        }
    }
    mnw.menu_up = -1;
}

// Lays menu m out with the row height and character width given.
void layout_menu(int32_t m, float row, float chr)
{
    float W = 0;
    for (int j = 0; j < MNW_ITEM_DIM; ++j) {
        const char* t = mnw.item_name[m][j];
        if (!t[0]) continue;
        W = fltmax2(W, text_width(t, mnw.is_korean[m][j], chr) + 35.0f);
    }
    // the simulator's first twenty menus stop above its bottom bar
    const float low_edge = (m < 20 && !MACIBM_is_editor()) ? 45.0f : 15.0f;
    int first = -1, prev = -1;
    for (int j = 0; j < MNW_ITEM_DIM; ++j) {
        const char* t = mnw.item_name[m][j];
        if (!t[0]) continue;
        const float step = item_is(t, "-") ? 2.0f : (item_is(t, "=") ? 0.0f : row);
        float x1, top, bottom;
        if (first < 0) {
            // the first item: under the title on the bar, level with the
            // item it hangs from for a submenu
            first = j;
            x1 = mnw.menux1[m];
            if (mnw.menu_prnt[m] == -1) {
                top = mnw.menuy1[m];
                bottom = top - step;
            } else {
                top = mnw.menuy2[m];
                bottom = mnw.menuy1[m];
            }
        } else {
            x1 = mnw.itemx1[m][prev];
            top = mnw.itemy1[m][prev];
            if (top < low_edge) {
                // a new column, starting again at the rows of the first item
                x1 += W;
                top = mnw.itemy2[m][first];
            }
            bottom = top - step;
        }
        mnw.itemx1[m][j] = x1;
        mnw.itemx2[m][j] = x1 + W;
        mnw.itemy1[m][j] = bottom;
        mnw.itemy2[m][j] = top;
        prev = j;
    }
}

}  // namespace

// A whole number written with an optional sign; false for anything else.
bool parse_int(const char* t, int32_t* out)
{
    int64_t v = 0;
    size_t k = 0;
    bool neg = false;
    if (t[k] == '-' || t[k] == '+') neg = t[k++] == '-';
    if (!t[k]) return false;
    for (; t[k]; ++k) {
        if (t[k] < '0' || t[k] > '9') return false;
        v = v * 10 + (t[k] - '0');
        if (v > 2000000000) return false;
    }
    *out = int32_t(neg ? -v : v);
    return true;
}

// Splits a menu line into its number and its text: the number ends at the
// first blank, the text follows the blanks after it.
bool split_menu_line(char* line, int32_t* number, const char** text)
{
    char* p = line;
    while (*p && *p != ' ' && *p != '\t') ++p;
    char* rest = p;
    if (*p) {
        *p = 0;
        rest = p + 1;
        while (*rest == ' ' || *rest == '\t') ++rest;
    }
    *text = rest;
    return parse_int(line, number);
}

namespace {

void open_menu(int32_t m)
{
    mnw.menu_up = m;
    m_x1 = 999;
    m_y1 = 999;
    m_x2 = 0;
    m_y2 = 0;
    bool any = false;
    for (int i = 0; i < MNW_ITEM_DIM; ++i) {
        if (!mnw.item_name[m][i][0]) continue;
        any = true;
        m_x1 = fltmin2(m_x1, mnw.itemx1[m][i]);
        m_y1 = fltmin2(m_y1, mnw.itemy1[m][i]);
        m_x2 = fltmax2(m_x2, mnw.itemx2[m][i]);
        m_y2 = fltmax2(m_y2, mnw.itemy2[m][i]);
    }
    if (!any) m_x1 = m_y1 = m_x2 = m_y2 = 0;
}

// The simulator's own check mark of a menu item: -1 none, 0 box, 1 checked.
int32_t menu_check_state(int32_t code)
{
    if (code >= 600 && code <= 623) return code == con.view_type ? 1 : 0;
    switch (code) {
    case 628: return set.panel_see_thru ? 1 : 0;
    case 629: return flt[0].smoking ? 1 : 0;
    case 630: return set.replay_mode != 0 ? 1 : 0;
    case 631: return set.show_path ? 1 : 0;
    case 216: return mnw.planet == 0 ? 1 : 0;
    case 217: return mnw.planet == 1 ? 1 : 0;
    case 713: return msc.txt_vis ? 1 : 0;
    case 716: return msc.chk_vis ? 1 : 0;
    case 718: return msc.auto_fly ? 1 : 0;
    case 719: return msc.auto_views ? 1 : 0;
    case 635: return con.track_wpn ? 1 : 0;
    default: return -1;
    }
}

}  // namespace

void draw_menu_bar()
{
    const int bar_font = is_korean_lang() ? 102 : 101;
    BTN_frame1(4, 512.0f, 768.0f + mnw.yoff - 9.0f, 1024.0f);
    for (int m = 0; m < MNW_MENU_DIM; ++m) {
        if (mnw.menu_prnt[m] != -1 || !mnw.menu_name[m][0]) continue;
        OGL_string(5, mnw.menux1[m], mnw.menuy1[m] + 5.0f, mnw.menu_name[m], 9999.0f, bar_font);
    }

    const int32_t m = mnw.menu_up;
    if (m < 0 || m >= MNW_MENU_DIM) return;

    int32_t enabled[MNW_ITEM_DIM];
    int hovered = -1;
    for (int i = 0; i < MNW_ITEM_DIM; ++i) {
        enabled[i] = 0;
        if (!item_pickable(mnw.item_name[m][i])) continue;
        // the companion programs' items are all enabled and unchecked
        enabled[i] = (MACIBM_is_editor() || ZQPMenuItemEnabled(m, i)) ? 1 : 0;
        if (enabled[i] && in_box(mnw.itemx1[m][i], mnw.itemy1[m][i], mnw.itemx2[m][i], mnw.itemy2[m][i] - 1.0f))
            hovered = i;
    }

    OGL_fillrect(38, 1.0f, m_x1, m_y1, m_x2 - m_x1, m_y2 - m_y1);
    if (hovered >= 0) {
        OGL_fillrect(36, 1.0f, mnw.itemx1[m][hovered], mnw.itemy1[m][hovered],
                     mnw.itemx2[m][hovered] - mnw.itemx1[m][hovered], mnw.itemy2[m][hovered] - mnw.itemy1[m][hovered]);
    }
    OGL_line(37, 1.0f, m_x1, m_y1 - 1.0f, m_x1, m_y2);
    OGL_line(37, 1.0f, m_x1, m_y2, m_x2, m_y2);
    OGL_line(39, 1.0f, m_x2, m_y2, m_x2, m_y1 - 1.0f);
    OGL_line(39, 1.0f, m_x2, m_y1 - 1.0f, m_x1, m_y1 - 1.0f);

    int prev = -1;
    for (int i = 0; i < MNW_ITEM_DIM; ++i) {
        const char* t = mnw.item_name[m][i];
        if (!t[0]) continue;
        const float x1 = mnw.itemx1[m][i], y1 = mnw.itemy1[m][i], x2 = mnw.itemx2[m][i];
        if (prev >= 0 && x1 != mnw.itemx1[m][prev]) {
            OGL_line(39, 1.0f, x1 - 1.0f, m_y1 - 1.0f, x1 - 1.0f, m_y2);
            OGL_line(37, 1.0f, x1, m_y1 - 1.0f, x1, m_y2);
        }
        prev = i;
        if (item_is(t, "-")) {
            OGL_line(39, 1.0f, x1, y1 + 1.0f, x2 - 1.0f, y1 + 1.0f);
            OGL_line(37, 1.0f, x1, y1, x2 - 1.0f, y1);
            continue;
        }
        if (item_is(t, "=")) continue;
        const int col = i == hovered ? 0 : (enabled[i] ? 5 : 15);
        OGL_string(col, x1 + 18.0f, y1 + (is_korean_lang() ? 3.0f : 2.0f), t, 9999.0f, mnw.is_korean[m][i] ? 102 : 101);

        int32_t state = -1;
        if (!MACIBM_is_editor() && ZQPCheckMenu(m, i, &state)) state = menu_check_state(mnw.item_code[m][i]);
        if (MACIBM_is_editor() && mnw_menu_check) state = mnw_menu_check(mnw.item_code[m][i]);
        if (state >= 0) BTN_atlas_sprite(407, 348, 0, x1 + 8.0f, y1 + 6.0f);
        if (state == 1) BTN_atlas_sprite(407, 371, 61, x1 + 8.0f, y1 + 6.0f);
    }

    for (int s = 0; s < MNW_MENU_DIM; ++s) {
        if (mnw.menu_prnt[s] == m) BTN_atlas_sprite(361, 348, 0, mnw.menux2[s] - 8.0f, mnw.menuy1[s] + 6.0f);
    }
}

// Sliding along the bar with a menu open opens the title under the mouse.
void menu_tracking()
{
    if (mnw.menu_up < 0) return;
    for (int m = 0; m < MNW_MENU_DIM; ++m) {
        if (mnw.menu_prnt[m] != -1 || m == mnw.menu_up) continue;
        if (in_box(mnw.menux1[m], mnw.menuy1[m], mnw.menux2[m], mnw.menuy2[m])) {
            MACIBM_handleclick(0);
            return;
        }
    }
}

void MACIBM_create_menu(int32_t m, int32_t i, const char* C_string)
{
    const char* title = C_string ? C_string : "";
    if (m < 0 || m >= MNW_MENU_DIM) {
        MACIBM_alert(0, "Menu index out of range in append_menu!", "", "", title, 16);
        return;
    }
    if (i == 0) i = -1;
    // the title must fit its field whatever the language
    const int32_t bytes = int32_t(strnlen(title, str_dim));
    if (bytes >= MNW_NAME_LEN) {
        MACIBM_alert(0, "menu name too long in MACIBM_create_menu!", "", "", title, 16);
        return;
    }
    int32_t parent = -1, item = 0;
    if (i > 0) {
        // a submenu hangs from an item that exists
        parent = i / 100;
        item = i % 100;
        if (parent >= MNW_MENU_DIM || parent == m || !mnw.menu_name[parent][0] || !mnw.item_name[parent][item][0]) {
            if (xer.is_open()) {
                xer << "A submenu was refused: its parent item does not exist.\n" << title << "\n";
                xer.flush();
            }
            return;
        }
    }

    C_to_C(title, mnw.menu_name[m]);
    if (parent < 0) {
        if (m == 0) bar_x = 12.0f;
        const float w = is_korean_lang() ? OGL_korean_width(title, 14.0f) : float(bytes) * 7.0f;
        mnw.menu_prnt[m] = -1;
        mnw.menux1[m] = bar_x;
        mnw.menux2[m] = bar_x + w;
        mnw.menuy1[m] = 750.0f + mnw.yoff;
        mnw.menuy2[m] = 768.0f + mnw.yoff;
        bar_x += w + 12.0f;
    } else {
        mnw.menu_prnt[m] = parent;
        mnw.menux1[m] = mnw.itemx1[parent][item];
        mnw.menuy1[m] = mnw.itemy1[parent][item];
        mnw.menux2[m] = mnw.itemx2[parent][item];
        mnw.menuy2[m] = mnw.itemy2[parent][item];
    }
}

void MACIBM_append_menu(int32_t m, int32_t i, int32_t code, const char* C_string, int32_t is_name)
{
    const char* text = C_string ? C_string : "";
    if (m < 0 || m >= MNW_MENU_DIM) {
        MACIBM_alert(0, "Menu index out of range in append_menu!", "", "", text, 16);
        return;
    }
    if (i < 0 || i >= MNW_ITEM_DIM) {
        MACIBM_alert(0, "Item index out of range in append_menu!", "", "", text, 16);
        return;
    }
    if (strnlen(text, str_dim) >= size_t(MNW_NAME_LEN)) {
        MACIBM_alert(0, "Menu name too long in append_menu!", "", "", text, 16);
        return;
    }
    C_to_C(text, mnw.item_name[m][i]);
    mnw.item_code[m][i] = code;
    mnw.is_korean[m][i] = (is_korean_lang() && !is_name) ? 1 : 0;
    if (mnw.is_korean[m][i]) layout_menu(m, 13.0f, 13.0f);
    else layout_menu(m, 12.0f, 7.0f);
}

int32_t MACIBM_menu_item_hidden(int32_t code) { return (code == 314 || code == 634 || code == 635) ? 1 : 0; }

void MACIBM_read_menus(const char* name)
{
    empty_menus();

    char path[str_dim];
    lang_file(men_path, mnw.lang, name, path);
    char open_path[str_dim];
    C_to_C(path, open_path);
    if (!inf_open(open_path, 0, 1, 1)) {
        inf_close();
        MACIBM_alert(0, "Cannot open file!", path, "Trash this copy and re-install Avimber.", "", 16);
        return;
    }
    rln(path);

    auto bad_line = [&]() { MACIBM_alert(0, "File-scanning error!", "", "file:", path, 16); };
    char line[str_dim];
    int32_t m = 0;
    bool more = true;
    while (more) {
        // a title line; an empty line or the end of the file ends the menus
        if (!strscan(line, str_dim) || !line[0]) break;
        int32_t at = 0;
        const char* title = nullptr;
        if (!split_menu_line(line, &at, &title)) {
            bad_line();
            return;
        }
        if (m >= MNW_MENU_DIM) {
            MACIBM_alert(0, "Menu index out of range in append_menu!", "", "", title, 16);
            return;
        }
        char text[str_dim];
        C_to_C(title, text);
        if (is_korean_lang()) char_string_to_int_string(text);
        if (at > 0) {
            const int32_t parent = at / 100, item = at % 100;
            if (parent >= m || !mnw.item_name[parent][item][0]) {
                MACIBM_alert(0, "Menu index out of range in append_menu!", "", "", text, 16);
                return;
            }
        }
        MACIBM_create_menu(m, at, text);

        // its items, up to an empty line
        for (int32_t item = 0;; ++item) {
            if (!strscan(line, str_dim)) {
                more = false;
                break;
            }
            if (!line[0]) break;
            int32_t code = 0;
            const char* item_text = nullptr;
            if (!split_menu_line(line, &code, &item_text)) {
                bad_line();
                return;
            }
            C_to_C(item_text, text);
            if (!MACIBM_is_editor() && MACIBM_menu_item_hidden(code)) C_to_C("=", text);
            else if (is_korean_lang()) char_string_to_int_string(text);
            MACIBM_append_menu(m, item, code, text, 0);
        }
        ++m;
    }
    inf_close();
}

void close_open_screen()
{
    // the close boxes shown pressed over the picture on show, from its copy:
    // what the back buffer holds after a swap is undefined (an older frame,
    // with a driver that exchanges the buffers)
    screen_close_boxes_pressed();
    MACIBM_startwind(0, "MACIBM_handleclick, close the window");
}

void MACIBM_handleclick(int32_t enter_close)
{
    // a settings screen closes by its close boxes or by Return, and takes
    // no other press
    if (mnw.top_win != 0 && !(mnw.top_win >= 996 && mnw.top_win <= 999)) {
        const bool in_y = mnw.my >= mnw.win_dy - 20.0f && mnw.my <= mnw.win_dy;
        const bool left = mnw.mx >= 5.0f && mnw.mx <= 25.0f;
        const bool right = mnw.mx >= mnw.win_dx - 25.0f && mnw.mx <= mnw.win_dx - 5.0f;
        if (enter_close || (in_y && (left || right))) close_open_screen();
        return;
    }

    // Return is no press of the mouse: it opens no menu and picks no item,
    // wherever the pointer rests
    if (mnw.top_win == 0 && !enter_close) {
        // titles on the bar and those of the open menu's submenus
        for (int m = 0; m < MNW_MENU_DIM; ++m) {
            const bool on_bar = mnw.menu_prnt[m] == -1;
            const bool submenu = mnw.menu_up >= 0 && mnw.menu_prnt[m] == mnw.menu_up;
            if (!on_bar && !submenu) continue;
            if (!in_box(mnw.menux1[m], mnw.menuy1[m], mnw.menux2[m], mnw.menuy2[m])) continue;
            if (m == mnw.menu_up) mnw.menu_up = -1;
            else open_menu(m);
            return;
        }
        // an item of the open menu; disabled items can be picked too
        const int32_t m = mnw.menu_up;
        if (m >= 0 && m < MNW_MENU_DIM) {
            for (int i = 0; i < MNW_ITEM_DIM; ++i) {
                if (!item_pickable(mnw.item_name[m][i])) continue;
                if (!in_box(mnw.itemx1[m][i], mnw.itemy1[m][i], mnw.itemx2[m][i], mnw.itemy2[m][i])) continue;
                const int32_t code = mnw.item_code[m][i];
                mnw.menu_up = -1;
                if (MACIBM_is_editor() || ZQPHandleMenu(code)) APPLICATION_handlemenu(code);
                mnw.menu_up = -1;
                mnw.mouse_clicked = 0;
                mnw.now_dragging = 0;
                return;
            }
        }
    }
    // anywhere else the open menu closes, and that is all the press does:
    // the screen, the panel and mouse flying under it never see it
    const bool menu_was_open = mnw.menu_up >= 0;
    mnw.menu_up = -1;
    if (menu_was_open && !enter_close) {
        mnw.mouse_clicked = 0;
        mnw.now_dragging = 0;
        return;
    }

    // while flying, a press within 100 units of the head-up display's centre
    // takes the mouse up as the stick or puts it down; a stick, a console or
    // a remote station that flies the aircraft keeps it down
    if (mnw.top_win != 0 || enter_close || MACIBM_is_editor()) return;
    const acft_struct& a = pln[0];
    if (!atc.menu_up && std::fabs(mnw.mx - a.HUD_cntrx) <= 100.0f && std::fabs(mnw.my - a.HUD_cntry) <= 100.0f)
        mnw.mouse_is_joy = mnw.mouse_is_joy ? 0 : 1;
    if (JOY_other_device_flies()) mnw.mouse_is_joy = 0;
}
