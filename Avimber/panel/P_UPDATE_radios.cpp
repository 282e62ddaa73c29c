// The panel's nav, com and ADF tuning heads.
#include "P_UPDATE_radios.h"

#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_sim.h"
#include "P_UTILS.h"
#include "P_UTILS_input.h"

// Each call serves one head for one frame: it reads the head's knobs and buttons, changes the
// frequencies held in nav and draws the digits. update_navcomadf chooses the head from its flags.
// Flip-flop and combined heads tune the standby frequency and exchange it with the active one on a
// click, while the plain heads tune the active frequency directly. The selected receiver and the
// ADF digit cursors live in rhm, because they must survive from one frame to the next.
radio_head_memory rhm{0, 1, 1};

namespace {

constexpr int k_color = 61;

struct pos { float x, y; };

// A nav or com frequency in hundredths of a MHz as 111.70, at (x, y) units.
void draw_mhz(pos p, int freq, int font)
{
    // The text calls take offsets that are already scaled, unlike the knob and button calls, which
    // are given plain units.
    const float u = ins_size;
    OGL_number(k_color, p.x * u, p.y * u, float(freq) / 100.0f, 5, 2, 0, font);
}

// An ADF frequency in kHz as a three-digit integer, at (x, y) units.
void draw_khz(pos p, int freq, int font)
{
    const float u = ins_size;
    OGL_number(k_color, p.x * u, p.y * u, float(freq), 3, 0, 0, font);
}

void draw_mark(pos p, const char* s, int font)
{
    const float u = ins_size;
    OGL_string(k_color, p.x * u, p.y * u, s, 9999.0f, font);
}

// A nested knob's turn on a nav or com frequency: the outer ring (+-1) the
// whole MHz, the inner knob (+-5) the hundredths.
void tune_mhz(int* freq, int inc, void (*step)(int*, int, int))
{
    // An increment of 0 matches neither branch, so an untouched knob leaves the frequency alone.
    if (inc == 1 || inc == -1) step(freq, inc, 1);
    else if (inc == 5 || inc == -5) step(freq, inc, 2);
}

// A nested knob's turn on an ADF frequency: the outer ring moves the digit
// cursor (1..3, wrapping), the inner knob steps the selected digit by one.
void tune_khz(int* freq, int inc, int* digit)
{
    *digit = intlim(*digit, 1, 3);
    // Wrapping takes digit 3 turned by +1 back to 1. Below, the inner knob's 5 is divided down to
    // a single step.
    if (inc == 1 || inc == -1) *digit = intwrap(*digit + inc, 1, 3);
    else if (inc == 5 || inc == -5) ADFinc(freq, inc / 5, *digit);
}

void nav_com_head(int w, bool is_nav, bool is_com, bool ff, int font)
{
    // nav.rad_freq holds nav in slots 0 and 1 and ADF in 2 and 3, so this clamp keeps a nav head
    // off the ADF entries.
    w = intlim(w, 0, 1);
    const bool both = is_nav && is_com;
    pos nav_knob, com_knob, nav_dig, com_dig;
    if (both) {
        nav_knob = ff ? pos{56, -22} : pos{51, -15};
        com_knob = ff ? pos{-24, -22} : pos{-31, -15};
        nav_dig = ff ? pos{10, 23} : pos{25, 8};
        com_dig = ff ? pos{-70, 23} : pos{-57, 8};
    } else {
        // Exactly one service uses these positions, so both names can share them.
        nav_knob = com_knob = ff ? pos{15, -22} : pos{10, -15};
        nav_dig = com_dig = ff ? pos{-31, 23} : pos{-16, 8};
    }
    int* nav_tuned = ff ? &nav.rad_stby[w] : &nav.rad_freq[w];
    int* com_tuned = ff ? &nav.com_stby[w] : &nav.com_freq[w];
    if (is_nav) tune_mhz(nav_tuned, scroll_nested_but(nav_knob.x, nav_knob.y), NAVinc);
    if (is_com) tune_mhz(com_tuned, scroll_nested_but(com_knob.x, com_knob.y), COMinc);

    if (is_nav) {
        draw_mhz(nav_dig, nav.rad_freq[w], font);
        if (ff) draw_mhz({nav_dig.x, nav_dig.y - 10}, nav.rad_stby[w], font);
    }
    if (is_com) {
        draw_mhz(com_dig, nav.com_freq[w], font);
        if (ff) draw_mhz({com_dig.x, com_dig.y - 10}, nav.com_stby[w], font);
    }
    if (!ff) return;
    // swapped after drawing: the new active frequency shows next frame
    if (is_nav && bool_but(nav_knob.x + 9, nav_knob.y + 42, 6, 0)) int_switch(nav.rad_freq[w], nav.rad_stby[w]);
    if (is_com && bool_but(com_knob.x + 9, com_knob.y + 42, 6, 0)) int_switch(nav.com_freq[w], nav.com_stby[w]);
}

void adf_head(int w, bool ff, int font)
{
    w = intlim(w, 2, 3);
    if (!ff) {
        const pos knob[3] = {{-18, -10}, {0, -10}, {18, -10}};
        for (int d = 0; d < 3; ++d) {
            // Each of the three knobs steps its own digit, left to right 1 to 3, so no cursor is
            // needed here.
            const int inc = int(scroll_but(knob[d].x, knob[d].y, 8, 1, 1, 0));
            if (inc != 0) ADFinc(&nav.rad_freq[w], inc, d + 1);
        }
        draw_khz({-10, 2}, nav.rad_freq[w], font);
        return;
    }
    int& digit = rhm.digit_to_change_ff;
    tune_khz(&nav.rad_stby[w], scroll_nested_but(16, -21), &digit);
    draw_khz({-15, 23}, nav.rad_freq[w], font);
    draw_khz({-15, 13}, nav.rad_stby[w], font);
    // Digit 1 puts the mark at -15, under the first figure of the standby number, and digit 3 at
    // 5.
    draw_mark({-25.0f + 10.0f * float(digit), 10}, "_", font);
    if (bool_but(25, 18, 5, 0)) int_switch(nav.rad_freq[w], nav.rad_stby[w]);
}

void combined_head(int font)
{
    static const pos button[6] = {{-45, -7}, {-45, -27}, {-18, -7}, {-18, -27}, {9, -7}, {9, -27}};
    const float u = ins_size;
    for (int k = 0; k < 6; ++k)
        if (bool_but(button[k].x, button[k].y, 10, 0)) rhm.mode = k;
    // Clicks were taken above, so a new selection already applies to this frame's tuning and
    // drawing. The clamp keeps the array indexes below in range.
    const int k = intlim(rhm.mode, 0, 5);
    rhm.mode = k;
    plot_INS_handle(button[k].x * u, button[k].y * u, k);
    plot_INS_handle(button[k].x * u, (button[k].y + 9) * u, 10 + k);

    const int inc = scroll_nested_but(54, -18);
    int* active = nullptr;
    int* standby = nullptr;
    if (k <= 1) {
        active = &nav.rad_freq[k];
        standby = &nav.rad_stby[k];
        tune_mhz(standby, inc, NAVinc);
    } else if (k <= 3) {
        active = &nav.com_freq[k - 2];
        standby = &nav.com_stby[k - 2];
        tune_mhz(standby, inc, COMinc);
    } else {
        // Modes 4 and 5 become radio slots 2 and 3, the ADF entries.
        active = &nav.rad_freq[k - 2];
        standby = &nav.rad_stby[k - 2];
        tune_khz(standby, inc, &rhm.digit_to_change_combined);
    }
    if (k <= 3) {
        draw_mhz({-64, 15}, *active, font);
        draw_mhz({20, 15}, *standby, font);
    } else {
        draw_khz({-64, 15}, *active, font);
        draw_mark({-34, 15}, "  ", font);
        draw_khz({20, 15}, *standby, font);
        draw_mark({50, 15}, "  ", font);
        draw_mark({10.0f + 10.0f * float(rhm.digit_to_change_combined), 13}, "_", font);
    }
    // Every mode sets both pointers, so neither is null here. The exchange shows next frame, as
    // the digits are already drawn.
    if (bool_but(0, 18, 8, 0)) int_switch(*active, *standby);
}

}  // namespace

// With the avionics down, nothing is drawn and no click is read. The combined head ignores w and
// is_ff, and ADF together with just one of nav or com matches no head and draws nothing.
void update_navcomadf(int w, int is_nav, int is_com, int is_adf, int is_ff)
{
    if (!avio_working()) return;
    const bool ff = is_ff != 0;
    const bool combined = is_nav && is_com && is_adf;
    const int font = combined ? 111 : ff ? 110 : 109;
    if (combined) combined_head(font);
    else if (is_adf && !is_nav && !is_com) adf_head(w, ff, font);
    else if (!is_adf) nav_com_head(w, is_nav != 0, is_com != 0, ff, font);
}
