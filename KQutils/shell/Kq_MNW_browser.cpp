// The program's file dialog: the open and save browser over the folders of
// each file use, run as a modal screen until it is answered.
#include "Kq_MNW.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "KQ_FILE.h"
#include "KQ_FILE_acf.h"
#include "KQ_GRAPH.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW_internal.h"
#include "platform.h"

namespace {

int32_t g_entry_field = 0;  // the name list's text-field selector, kept between dialogs

constexpr size_t k_save_name_len = 30;  // characters the save dialog's name field takes

bool browser_sep(char c) { return c == '/' || c == ':' || c == '\\'; }

// Bounded copy of a 500-byte text: at most 499 characters and the zero.
void browser_copy(const char* from, char* to)
{
    const size_t n = strnlen(from, MNW_PATH_LEN - 1);
    std::memmove(to, from, n);
    to[n] = 0;
}

// wrk_path and the length it may not be cut below, for file use `use`.
// Paths are kept with the platform's separators from here on.
int32_t browser_start(int32_t use)
{
    char folder[MNW_PATH_LEN];
    const char* start = app_path;
    bool up_to_program = true;
    switch (use) {
    case 1: start = afl_path; break;
    case 2: start = wpn_path; up_to_program = false; break;
    case 3: start = acf_path; break;
    case 4: start = sit_path; up_to_program = false; break;
    case 5: start = mov_path; up_to_program = false; break;
    case 6: start = log_path; up_to_program = false; break;
    case 7: start = fms_path; up_to_program = false; break;
    case 13:
    case 14: {
        // the custom scenery in use; the program's own folder of it when
        // none is chosen yet
        const char* base = mnw.custom_scene_path[0] ? mnw.custom_scene_path : cus_path;
        const char* sub = use == 13 ? "custom objects:" : "custom terrain textures:";
        const size_t nb = strnlen(base, MNW_PATH_LEN), ns = std::strlen(sub);
        if (nb + ns < size_t(MNW_PATH_LEN)) {
            std::memcpy(folder, base, nb);
            std::memcpy(folder + nb, sub, ns + 1);
            start = folder;
            up_to_program = false;
        }
        break;
    }
    default: {
        // where the last browsing left off, when that is a folder
        const size_t n = strnlen(wrk_path, MNW_PATH_LEN);
        if (n > 0 && n < size_t(MNW_PATH_LEN) && browser_sep(wrk_path[n - 1])) start = wrk_path;
        break;
    }
    }
    browser_copy(start, wrk_path);
    set_dir_chars(wrk_path);
    if (!up_to_program) return int32_t(std::strlen(wrk_path));
    char top[MNW_PATH_LEN];
    browser_copy(app_path, top);
    return set_dir_chars(top);
}

// Cuts the last folder name from wrk_path, never below top_len characters.
void browser_up(int32_t top_len)
{
    int32_t n = int32_t(std::strlen(wrk_path));
    if (n > 0 && browser_sep(wrk_path[n - 1])) --n;
    while (n > 0 && !browser_sep(wrk_path[n - 1])) --n;
    if (n < top_len) n = top_len;
    if (n < int32_t(std::strlen(wrk_path))) wrk_path[n] = 0;
}

// Each folder of wrk_path on a line of its own, one level further right.
void browser_draw_folders()
{
    float x = 25.0f, y = 410.0f;
    char part[MNW_PATH_LEN];
    size_t len = 0;
    for (size_t k = 0; k < size_t(MNW_PATH_LEN) && wrk_path[k]; ++k) {
        if (!browser_sep(wrk_path[k])) {
            part[len++] = wrk_path[k];
            continue;
        }
        if (len == 0) continue;
        part[len] = 0;
        OGL_string(85, x, y, part, 9999.0f, 104);
        x += 10.0f;
        y -= 10.0f;
        len = 0;
    }
}

// A save dialog starts in the folder of the file it saves, when that file
// has one within the dialog's reach (top_len characters of wrk_path are
// the top it may not go above).
void browser_start_at_file(const char* path, size_t top_len)
{
    char folder[MNW_PATH_LEN];
    browser_copy(path, folder);
    set_dir_chars(folder);
    size_t n = std::strlen(folder);
    while (n > 0 && !browser_sep(folder[n - 1])) --n;
    folder[n] = 0;
    if (n <= top_len || std::strncmp(folder, wrk_path, top_len) != 0) return;
    if (!plat_is_dir(folder)) return;
    browser_copy(folder, wrk_path);
}

// A file of the chosen name (an aircraft's with the extension its writer
// adds) is there in folder.
bool browser_file_there(const char* folder, const char* name, int32_t use)
{
    char full[2 * MNW_PATH_LEN + 8];
    std::snprintf(full, sizeof full, "%s%s", folder, name);
    if (plat_exists(full) && !plat_is_dir(full)) return true;
    const size_t n = std::strlen(name);
    const bool has_ext =
        n >= 4 && name[n - 4] == '.' && (std::strcmp(name + n - 3, "acf") == 0 || std::strcmp(name + n - 3, "ACF") == 0);
    if (use != 3 || has_ext) return false;
    std::snprintf(full, sizeof full, "%s%s.acf", folder, name);
    return plat_exists(full) && !plat_is_dir(full);
}

// The user is asked before a save writes over a file that is there; the
// dialog is open again afterwards with the typed name. True to save over it.
bool browser_replace_asked(int32_t mode, const char* name)
{
    char typed[MNW_PATH_LEN];
    browser_copy(g_cs_input, typed);
    char question[MNW_PATH_LEN + 80];
    std::snprintf(question, sizeof question, "There is already a file called %s here. Save over it?", name);
    const int32_t answer = MACIBM_save_question(question, 1);
    MACIBM_startwind(mode, "from opensave replace");
    browser_copy(typed, g_cs_input);
    return answer == 1;
}

}  // namespace

int32_t MACIBM_opensave(int32_t mode, int32_t use, char* name, char* path)
{
    if ((mode != 998 && mode != 999) || !name || !path || !ogl_ready) return 0;
    const bool saving = mode == 999;

    // 1. the screen to go back to, the folder of this use, its listing
    const int32_t back_to = mnw.top_win;
    const int32_t top_len = browser_start(use);
    const size_t start_len = std::strlen(wrk_path);
    if (start_len == 0 || !browser_sep(wrk_path[start_len - 1])) return 0;  // the folders are not set up
    if (saving) browser_start_at_file(path, size_t(top_len));
    int32_t count = GetDirItems(use);
    int32_t selected = count / 2;

    // 2. the dialog, offering the caller's name; the name field takes 30
    // typed characters, and an offered name longer than that whole (cut
    // down it would save under another name than the one the user opened)
    MACIBM_startwind(mode, "from opensave");
    browser_copy(name, g_cs_input);
    const size_t field = std::max<size_t>(k_save_name_len, std::strlen(g_cs_input));

    // 3. one pass per frame while the dialog is open
    while (mnw.top_win == mode && !gdone) {
        OGL_plot_background();
        BTN_frame2(3, 0, 0, mnw.win_dx, mnw.win_dy, mnw.wind_name);
        BTN_frame2(5, 12, 308, 302, 120, "");

        count = GetDirItems(use);
        const int32_t list_clicked =
            BTN_big_name_list(28, 168, g_file, g_id, &selected, 0, count - 1, mode, g_cs_input, &g_entry_field);
        const bool have_entry = selected >= 0 && selected < count;

        BTN_frame1(3, 164, 20, 305);
        if (saving) {
            g_cs_input[utf8_whole_len(g_cs_input, int(field))] = 0;
            OGL_string(66, 20, 17, g_cs_input, 9999.0f, 104);
            const float cx = 20.0f + 6.0f * float(OGL_string_cells(g_cs_input));
            OGL_line(55, 1.0f, cx, 16.0f, cx + 5.0f, 16.0f);
        } else if (have_entry) {
            OGL_string(66, 20, 17, g_file[selected], 9999.0f, 104);
        }

        browser_draw_folders();

        if (int32_t(std::strlen(wrk_path)) > top_len + 2 && BTN_bool_action(163, 287, 0, 1, interface_text(605))) {
            browser_up(top_len);
            count = GetDirItems(use);
            selected = count / 2;
        }

        if (BTN_bool_action(163, 52, 0, 1, interface_text(606)) || escape_hit) {
            escape_hit = 0;
            MACIBM_startwind(back_to, "from opensave Cancel");
            return 0;
        }

        if (saving && return_hit) {
            // a file is saved in the folder shown, under a single name that
            // fits: nothing under an empty name, a name that would leave
            // the folder, or a path too long
            const size_t nw = std::strlen(wrk_path), nn = std::strlen(g_cs_input);
            return_hit = 0;
            if (acf_name_is_file(g_cs_input, MNW_PATH_LEN) && nw + nn < size_t(MNW_PATH_LEN) &&
                (!browser_file_there(wrk_path, g_cs_input, use) || browser_replace_asked(mode, g_cs_input))) {
                char chosen[MNW_PATH_LEN];
                browser_copy(g_cs_input, chosen);
                std::memcpy(path, wrk_path, nw);
                std::memcpy(path + nw, chosen, nn + 1);
                std::memcpy(name, chosen, nn + 1);
                MACIBM_startwind(back_to, "from opensave win_save return_hit");
                return 1;
            }
        }

        if ((list_clicked || (!saving && return_hit)) && have_entry) {
            return_hit = 0;
            if (g_is_folder[selected]) {
                // the folder's path is the shown one, its whole name and the separator
                browser_copy(g_path[selected], wrk_path);
                count = GetDirItems(use);
                selected = count / 2;
            } else if (!saving) {
                // the whole name, which the list may show cut
                const char* whole = g_path[selected] + strnlen(g_path[selected], MNW_PATH_LEN - 1);
                while (whole > g_path[selected] && !browser_sep(whole[-1])) --whole;
                browser_copy(whole, name);
                browser_copy(g_path[selected], path);
                MACIBM_startwind(back_to, "from opensave win_open return_hit");
                return 1;
            }
        }

        MACIBM_event_proc();
    }
    return 0;
}
