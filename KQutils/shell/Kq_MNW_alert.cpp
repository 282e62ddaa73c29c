// The alerts: a problem told to the user (a system message box until the
// interface can draw it, then the alert screen), the about box, the language
// picker, and a companion program's save-changes question.
#include "Kq_MNW.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "KQ_BITMAP.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW_internal.h"

int32_t MACIBM_auto_answer(int32_t answers) { return (answers == 1 && plat_auto_ok()) ? 1 : 0; }

// The about box's text; the caller's fourth line stays.
const char* const about_text[3] = {
    "Quenmark 6.51: the flight simulator Avimber with Frameforge, Terraforge, Meteoforge and Camberforge, "
    "written by the Quenmark team.",
    "Contact: the Quenmark team, at the address that came with your copy of the program.",
    "Updates: new versions come from the same place as your copy of the program.",
};

const char* about_line(int k)
{
    if (k < 0 || k > 2) return "";
    const char* t = interface_text(k_about_text_first + k);
    return t[0] ? t : about_text[k];
}

uint64_t events_handled = 0;  // the window's events taken so far

namespace {

bool fatal_under_way = false;

// The interface atlas (texture 300) holds every letter and button the alert
// screen draws; until it is loaded, alerts are system message boxes.
bool interface_atlas_loaded() { return ram.vram[300] > 0; }

// The alert as screen 996 of the interface: it runs the frame itself until
// its button or Return is pressed, then opens close_to (kind 16 leaves the
// loop for the shut-down with the screen still open). A quit request (the
// window's close) answers it with its one button, and the quit goes on.
void MACIBM_alert_screen(int32_t close_to, char line[4][str_dim], int32_t type)
{
    static const struct { const char* label; float y; } langs[6] = {
        {"|English", 170}, {"|French", 150}, {"|German", 130}, {"|Italian", 110}, {"|Spanish", 90}, {"|Korean", 70},
    };
    const float keep_mx = mnw.mx, keep_my = mnw.my;
    MACIBM_startwind(996, "from alert open");
    char title[str_dim];
    C_to_C(mnw.wind_name, title);
    // at rest the alert keeps its picture on show until the next input
    for (int frame = 0; mnw.top_win == 996; ++frame) {
        const bool draw = !frame_keeps_picture();
        int32_t ok = 0;
        if (draw) {
            OGL_plot_background();
            BTN_frame2(3, 0, 0, mnw.win_dx, mnw.win_dy, (type == 12 && frame > 0) ? "Language:" : title);
            const char* button = mnw.text[602];
            if (type == 12) {
                for (int k = 0; k < 6; ++k) BTN_is_int(mnw.win_dx / 2.0f - 25.0f, langs[k].y, &mnw.lang, k, langs[k].label, "");
                button = "Accept";
            } else {
                // a line too long for one row wraps downwards: a first line
                // that wraps starts below the title's separator, and a line
                // starts below the rows of the one before it, half a row
                // apart from its last row, so that the two read as two
                const float ys[4] = {180, 140, 100, 60}, w = mnw.win_dx - 20.0f;
                float below = ys[0];
                for (int k = 0; k < 4; ++k) {
                    const int32_t rows = OGL_string_rows(line[k], w, 103);
                    float y = fltmin2(ys[k], below);
                    if (k == 0 && rows > 1) y = 160.0f;
                    OGL_string(0, 10, y, line[k], w, 103);
                    if (rows > 1) below = y - 10.0f * float(rows) - 5.0f;
                    else if (rows > 0) below = y - 10.0f;
                }
            }
            ok = BTN_bool_action(mnw.win_dx / 2.0f, 25, 0, 1, button);
        }
        if (MACIBM_auto_answer(1) || gdone) ok = 1;
        if (ok || return_hit || escape_hit) {
            return_hit = 0;
            escape_hit = 0;
            if (type == 16) return;
            MACIBM_startwind(close_to, "from alert close");
            mnw.mx = keep_mx;
            mnw.my = keep_my;
        }
        if (mnw.top_win == 996) modal_frame_end(draw);
    }
}

}  // namespace

void MACIBM_alert(int32_t close_to, const char* C_string1, const char* C_string2,
                  const char* C_string3, const char* C_string4, int32_t type)
{
    (void)close_to;  // the screen to open after OK: used by the alert screen
    const char* in[4] = {C_string1, C_string2, C_string3, C_string4};
    char line[4][str_dim];
    for (int k = 0; k < 4; ++k) {
        line[k][0] = 0;
        if (in[k]) C_to_C(in[k], line[k]);
    }

    // what a peer asked that cannot be done opens nothing inside the network
    // drain (a fatal alert still ends the program)
    if (type != 14 && type != 16 && net_defer_alert(line)) return;

    if (type == 14) {
        for (int k = 0; k < 3; ++k) C_to_C(about_line(k), line[k]);
    } else {
        open_stream(xer, "Error.out", xer_created);
        for (int k = 0; k < 4; ++k) xer << line[k] << '\n';
        xer.flush();
        xer.clear();  // a failing log write is ignored
    }

    if (ogl_ready && interface_atlas_loaded()) {
        MACIBM_alert_screen(close_to, line, type);
    } else {
        std::string text = std::string(line[0]) + "\n\n" + line[1] + "\n\n" + line[2] + "\n\n" + line[3];
        plat_beep();
        plat_message_box("Quenmark Message", text.c_str());
    }

    if (type == 16) {
        gdone = 1;
        // A second serious problem during the shut-down ends at once.
        if (!fatal_under_way) {
            fatal_under_way = true;
            MACIBM_finishup();
        }
        plat_exit(1);
    }
}

int32_t MACIBM_nuke_alert(const char* name, int32_t allow_cancel)
{
    if (!name) name = "";
    // the question stays within one string: a very long name shows its end
    char shown[str_dim];
    const size_t n = strnlen(name, str_dim - 1);
    if (n >= 477) std::snprintf(shown, sizeof shown, "...%s", name + n - 60);
    else C_to_C(name, shown);
    // at most 476 + 22 characters
    return MACIBM_save_question((std::string("Save changes to ") + shown + " first?").c_str(), allow_cancel);
}

int32_t MACIBM_save_question(const char* text, int32_t allow_cancel)
{
    MACIBM_startwind(997, "from MACIBM_nuke_alert");
    const std::string question = text ? text : "";
    // the question stands in the title's band, under the title; one that
    // wraps downwards starts a row higher, so that its second row keeps
    // above the band's separator
    const float w = mnw.win_dx - 40.0f;
    const float y = OGL_string_rows(question.c_str(), w, 100) > 1 ? 95.0f : 85.0f;
    // at rest the question keeps its picture on show until the next input
    while (mnw.top_win == 997 && !gdone) {
        const bool draw = !frame_keeps_picture();
        int32_t answer = 0;
        if (draw) {
            OGL_plot_background();
            BTN_frame2(3, 0, 0, mnw.win_dx, mnw.win_dy, mnw.wind_name);
            OGL_string(0, 20, y, question.c_str(), w, 100);
            if (BTN_bool_action(80, 60, 0, 1, mnw.text[607])) answer = 1;
            if (BTN_bool_action(80, 25, 0, 1, mnw.text[608])) answer = 2;
            if (allow_cancel && BTN_bool_action(mnw.win_dx - 80.0f, 25, 0, 1, mnw.text[609])) answer = 3;
        }
        // Escape is Cancel; without one it answers nothing
        if (allow_cancel && escape_hit) {
            escape_hit = 0;
            answer = 3;
        }
        if (answer) {
            MACIBM_startwind(0, "from MACIBM_nuke_alert");
            return answer;
        }
        modal_frame_end(draw);
    }
    return 3;
}
