// The interface language: its menus, texts and start defaults loaded, a
// language's files checked before they are taken; and the start-up progress
// screen.
#include "Kq_MNW.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "KQ_BITMAP.h"
#include "KQ_FILE.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW_internal.h"

namespace {

// Reads the interface texts of the language: "index text" lines in any
// order, ended by a negative index.
void read_interface_texts()
{
    for (auto& t : mnw.text) t[0] = 0;

    char path[str_dim];
    lang_file(txt_path, mnw.lang, MACIBM_program_file(), path);
    char open_path[str_dim];
    C_to_C(path, open_path);
    if (!inf_open(open_path, 0, 1, 1)) {
        inf_close();
        MACIBM_alert(0, "Could not open text file!", path, "", "", 16);
        return;
    }
    for (;;) {
        const int32_t index = intscan(path);
        if (index < 0) break;
        if (index >= MNW_TEXT_DIM) {
            MACIBM_alert(0, "Too many text strings!", "", "", path, 16);
            return;
        }
        if (mnw.text[index][0]) {
            MACIBM_alert(0, "Duplicate string readin!", "I already have:", mnw.text[index], path, 16);
            return;
        }
        strscan(mnw.text[index], MNW_STR_LEN);
    }
    inf_close();
}

// ---- checking a language's files before they are taken

// The lines of a text file of the program's format, its header checked: the
// letter 'I' or 'A', then the version 1. False for a file that cannot be
// read, is larger than any language file or has another header.
bool lang_file_lines(const char* path, std::vector<std::string>& lines)
{
    lines.clear();
    FILE* f = plat_fopen(path, "rb");
    if (!f) return false;
    std::string all;
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && all.size() < 4000000) all.append(buf, n);
    std::fclose(f);
    if (all.size() >= 4000000 || all.size() < 2 || (all[0] != 'I' && all[0] != 'A')) return false;
    const char eol = all[1];
    std::string cur;
    for (size_t k = 2; k < all.size(); ++k) {
        if (all[k] == eol || all[k] == '\n') {
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += all[k];
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    int32_t version = 0;
    if (lines.empty()) return false;
    std::string head = lines[0];
    const size_t blank = head.find_first_of(" \t");
    if (!parse_int(head.substr(0, blank).c_str(), &version) || version != 1) return false;
    lines.erase(lines.begin());
    return true;
}

std::string without_leading_blanks(const std::string& l)
{
    const size_t k = l.find_first_not_of(" \t");
    return k == std::string::npos ? std::string() : l.substr(k);
}

// The interface text file reads without a fatal alert: every entry's index
// lies in the table and is given once, and a negative index ends the list.
bool texts_sound(const char* path)
{
    std::vector<std::string> lines;
    if (!lang_file_lines(path, lines)) return false;
    std::vector<bool> given(MNW_TEXT_DIM, false);
    for (const std::string& raw : lines) {
        const std::string l = without_leading_blanks(raw);
        if (l.empty()) continue;
        const size_t end = l.find_first_of(" \t");
        int32_t index = 0;
        if (!parse_int(l.substr(0, end).c_str(), &index)) return false;
        if (index < 0) return true;
        if (index >= MNW_TEXT_DIM || given[size_t(index)]) return false;
        given[size_t(index)] = true;
    }
    return false;  // no end line
}

// A menu file's blocks: each menu's title number and its items' codes;
// false when a line would stop the menu reader (not a number, a menu or
// item past the tables, a text too long for its field, a submenu hanging
// from nothing, a Korean line that does not decode).
bool menu_shape(const char* path, bool korean, std::vector<std::vector<int32_t>>& shape)
{
    shape.clear();
    std::vector<std::string> lines;
    if (!lang_file_lines(path, lines) || lines.empty()) return false;
    lines.erase(lines.begin());  // the comment line
    auto text_fits = [&](const char* t) {
        if (std::strlen(t) >= size_t(str_dim) - 1) return false;
        char c[str_dim];
        C_to_C(t, c);
        if (korean && c[0] != '-' && c[0] != '=') {
            int numbers = 0;
            for (const char* p = c; *p;) {
                while (*p == ' ') ++p;
                if (!*p) break;
                ++numbers;
                for (int d = 0; d < 3 && *p && *p != ' '; ++d) ++p;
            }
            if (numbers > 249) return false;
            char_string_to_int_string(c);
        }
        return std::strlen(c) < size_t(MNW_NAME_LEN);
    };
    size_t k = 0;
    while (k < lines.size()) {
        std::string title = without_leading_blanks(lines[k++]);
        if (title.empty()) break;
        char line[str_dim];
        if (title.size() >= size_t(str_dim)) return false;
        C_to_C(title.c_str(), line);
        int32_t at = 0;
        const char* text = nullptr;
        if (!split_menu_line(line, &at, &text) || !text_fits(text)) return false;
        if (shape.size() >= size_t(MNW_MENU_DIM)) return false;
        if (at > 0 && (size_t(at / 100) >= shape.size() || size_t(at % 100) + 1 >= shape[size_t(at / 100)].size()))
            return false;
        std::vector<int32_t> menu{at};
        for (; k < lines.size(); ++k) {
            const std::string item = without_leading_blanks(lines[k]);
            if (item.empty()) {
                ++k;
                break;
            }
            if (item.size() >= size_t(str_dim) || menu.size() > size_t(MNW_ITEM_DIM)) return false;
            C_to_C(item.c_str(), line);
            int32_t code = 0;
            if (!split_menu_line(line, &code, &text) || !text_fits(text)) return false;
            menu.push_back(code);
        }
        shape.push_back(menu);
    }
    return true;
}

// A language's files are sound when its text file reads and its menu file
// reads with the same menus, submenus and item codes as the English one.
// The file at fault goes into `bad`.
bool lang_files_sound(int32_t lang, char* bad)
{
    char path[str_dim], english[str_dim];
    lang_file(men_path, lang, MACIBM_program_file(), path);
    lang_file(men_path, 0, MACIBM_program_file(), english);
    set_dir_chars(path);
    set_dir_chars(english);
    std::vector<std::vector<int32_t>> ours, theirs;
    if (!menu_shape(path, lang == 5, ours) || (menu_shape(english, false, theirs) && ours != theirs)) {
        C_to_C(path, bad);
        return false;
    }
    lang_file(txt_path, lang, MACIBM_program_file(), path);
    set_dir_chars(path);
    if (!texts_sound(path)) {
        C_to_C(path, bad);
        return false;
    }
    return true;
}

}  // namespace

int32_t MACIBM_lang_installed(int32_t lang, char* missing)
{
    const char* base[2] = {men_path, txt_path};
    for (const char* b : base) {
        char path[str_dim];
        lang_file(b, lang, MACIBM_program_file(), path);
        if (FILE* f = plat_fopen(path, "rb")) {
            std::fclose(f);
            continue;
        }
        if (missing) {
            C_to_C(path, missing);
            set_dir_chars(missing);
        }
        return 0;
    }
    if (missing) missing[0] = 0;
    return 1;
}

void MACIBM_setupforlang(int32_t hard_reset)
{
    // a language whose menus or texts are missing is not taken: the
    // interface stays usable in English (whose own files must be there)
    char missing[str_dim];
    if (mnw.lang != 0 && !MACIBM_lang_installed(mnw.lang, missing)) {
        mnw.lang = 0;
        open_stream(xer, "Error.out", xer_created);
        xer << "A language whose files are missing was not taken; the interface is in English. Missing file: " << missing
            << '\n';
        xer.flush();
        xer.clear();
    } else if (mnw.lang != 0 && !lang_files_sound(mnw.lang, missing)) {
        // a damaged or cut-short file of another language would stop the
        // program in its reader: English is read instead
        mnw.lang = 0;
        open_stream(xer, "Error.out", xer_created);
        xer << "A language whose files are damaged was not taken; the interface is in English. Damaged file: " << missing
            << '\n';
        xer.flush();
        xer.clear();
    }

    // the companion programs have no start airport and no aircraft to load
    if (!MACIBM_is_editor()) {
        C_to_C("KSBD", set.dflt_apt_id);
        C_to_C("Aircraft:Heavy Metal:Quenmark Airliner:Airliner.acf", set.dflt_plane_path);
        C_to_C("Airliner.acf", set.dflt_plane_name);
    }

    if (hard_reset && !MACIBM_is_editor()) {
        set.plane_name[0][0] = 0;
        set.plane_path[0][0] = 0;
        load_plane(0);
    }
    if (is_korean_lang()) {
        char path[str_dim];
        C_plus_C(men_path, "Korean:menu_text", path);
        int dx = 0, dy = 0;
        OGL_texbmp(BMP_MAKE_TEXTURE, 301, BMP_KEY_LINEAR, path, &dx, &dy);
    }
    MACIBM_read_menus(MACIBM_program_file());
    read_interface_texts();
}

// ---------------------------------------------------------------- progress screen

int32_t plot_init_lights = 0;

namespace {

// The header of the progress screen.
const char* const init_version = "Quenmark 6.51: the flight simulator Avimber.";
const char* const init_joystick =
    "A joystick or yoke with rudder pedals gives the best flying; the mouse flies the aircraft when you have none.";
const char* const init_card =
    "Avimber draws everything with OpenGL: a 3-D accelerator card with up-to-date OpenGL drivers keeps the frame "
    "rate smooth.";
const char* const init_home = "The home version of Avimber is the same simulator for your own computer.";

int32_t counter_active = 0;    // the lamp that is lit
float   prev_call_time = 0.0f;  // elapsed_time of the previous call

// What the last progress picture was drawn from, and the frame count after
// it: a call that would draw the same picture again as the very next frame
// (the whole row lit, the same lines and background) shows it still.
// The picture but for the lit lamps and the message is kept off screen
// while it stays the same (still_key): a run of calls copies it and draws
// only the lamp row's light and the message over it.
struct progress_picture {
    long long frames_after = -1;
    char      key[1024] = {};
    char      still_key[1024] = {};
};
progress_picture last_progress;

}  // namespace

void MACIBM_showinit(const char* init_string)
{
    if (!plot_init_lights || !ogl_ready) return;
    const int keep_to_array = to_array;
    to_array = 0;
    // positions are absolute: the screen origin that every call adds is
    // taken off first
    const float ox = mnw.win_x, oy = mnw.win_y;

    struct line { int col; float y; const char* text; };
    line head[4];
    // the companion programs always show the ordinary build's lines
    if (mnw.resetting && !MACIBM_is_editor()) {
        head[0] = {85, 215, "This is Avimber."};
        head[1] = {62, 195, init_home};
        head[2] = {62, 165, about_line(1)};
        head[3] = {0, 0, nullptr};
    } else if (mnw.corbelle && !MACIBM_is_editor()) {
        head[0] = {85, 215, init_version};
        head[1] = {85, 185, "This is Avimber, special Corbelle 'Pilotline' build."};
        head[2] = {62, 155, init_home};
        head[3] = {62, 125, about_line(1)};
    } else {
        head[0] = {85, 215, init_version};
        head[1] = {85, 195, about_line(2)};
        head[2] = {62, 165, init_joystick};
        head[3] = {62, 115, init_card};
    }

    // the lamp row: calls in quick succession light one lamp after another
    if (mnw.elapsed_time - prev_call_time > 0.1f) counter_active = 0;
    prev_call_time = mnw.elapsed_time;
    const char* message = init_string ? init_string : "";

    // the same picture as the frame on show: a still frame, unless a script
    // wants this frame's picture. The progress screen shows work under way:
    // neither a still picture nor a new one waits for the display
    char key[sizeof last_progress.key];
    const int key_len =
        std::snprintf(key, sizeof key, "%d %d %g %g %g %g %g %g %g %d\n%s\n%s\n%s\n%s\n%s",
                      int(intmin2(counter_active, 100)), int(mnw.top_win), double(ox), double(oy), double(mnw.xoff),
                      double(mnw.yoff), double(r_back), double(g_back), double(b_back), back_tex_generation, message,
                      head[0].text ? head[0].text : "", head[1].text ? head[1].text : "",
                      head[2].text ? head[2].text : "", head[3].text ? head[3].text : "");
    const bool comparable = key_len > 0 && size_t(key_len) < sizeof key;  // a cut key never matches
    if (!comparable) key[0] = 0;
    if (comparable && counter_active >= 100 && last_progress.frames_after == plat_frame_count() &&
        std::strcmp(key, last_progress.key) == 0 && !plat_script_shot_due()) {
        if (counter_active < 1000) ++counter_active;
        plat_still_frame(1);
        last_progress.frames_after = plat_frame_count();
        to_array = keep_to_array;
        return;
    }

    // the picture but for the lit lamps and the message: background, frame,
    // header and every unlit lamp (drawn before the lit ones: two drawing
    // states for the row instead of two per lit lamp. The picture is the
    // same, since a lamp sprite's outer six columns are see-through and a
    // lit lamp's light stays within 4 pixels of its middle, 10 pixels from
    // the next lamp's)
    const float y = 15.0f - oy;
    auto draw_still_part = [&]() {
        if (mnw.top_win == -1) {
            OGL_plot_background();
        } else {
            OGL_plot_back_colour(1);
        }
        BTN_frame2(6, 8.0f - ox, 30.0f - oy, 310.0f, 206.0f, "");
        for (const line& l : head) {
            if (l.text) OGL_string(l.col, 22.0f - ox, l.y - oy, l.text, 280.0f, 104);
        }
        for (int k = 0; k <= 100; ++k) BTN_atlas_sprite(499, 302, 0, 12.0f + 10.0f * float(k) - ox, y);
    };
    // the key above without the lamp and the message; kept from the frame
    // before only, so nothing drawn since can have changed what it shows
    char still_key[sizeof last_progress.still_key];
    const char* still = comparable ? std::strchr(key, ' ') : nullptr;
    const char* still_end = comparable ? std::strchr(key, '\n') : nullptr;
    const char* head_text = still_end ? std::strchr(still_end + 1, '\n') : nullptr;
    still_key[0] = 0;
    if (still && still_end && head_text)
        std::snprintf(still_key, sizeof still_key, "%.*s%s", int(still_end - still), still, head_text);
    const bool same_still = still_key[0] && last_progress.frames_after == plat_frame_count() &&
                            std::strcmp(still_key, last_progress.still_key) == 0;
    if (!same_still || !OGL_kept_picture_show()) {
        OGL_kept_picture_forget();
        last_progress.still_key[0] = 0;
        bool drawn = false;
        if (still_key[0] && OGL_kept_picture_begin()) {
            draw_still_part();
            OGL_kept_picture_end();
            drawn = OGL_kept_picture_show();
            if (drawn) std::memcpy(last_progress.still_key, still_key, sizeof still_key);
        }
        if (!drawn) draw_still_part();
    }
    for (int k = 0; k <= 100; ++k) {
        if (k != counter_active && counter_active < 100) continue;
        const float x = 12.0f + 10.0f * float(k) - ox;
        const float r = float(k) / 100.0f;
        float s1, a1, s2, a2;
        if (r < 0.5f) {
            s1 = 491; a1 = 1.0f - 2.0f * r; s2 = 499; a2 = 2.0f * r;
        } else {
            s1 = 499; a1 = 2.0f - 2.0f * r; s2 = 507; a2 = 2.0f * r - 1.0f;
        }
        const float s[2] = {s1, s2}, a[2] = {a1, a2};
        for (int q = 0; q < 2; ++q)
            BTN_atlas_quad(s[q] - 4.0f, 314, 8, 22, x - 4.0f, y - 11.0f, 8, 22, 61, a[q], true);
    }
    if (counter_active < 1000) ++counter_active;

    OGL_string(66, 22.0f - ox, 65.0f - oy, message, 280.0f, 104);
    OGL_sbuf(1);
    std::memcpy(last_progress.key, key, sizeof key);
    last_progress.frames_after = plat_frame_count();
    to_array = keep_to_array;
}
