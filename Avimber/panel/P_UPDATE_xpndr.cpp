// The transponder heads: the four-digit squawk in nav.trans_code (each digit
// 0..7), the IDENT button and the reply light that winks as if interrogated.
// Called with 0 by the panel for each slot of types 239..241, and with 1 by
// the key handler and the cockpit console to start IDENT without drawing.
#include <cmath>

#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UTILS.h"
#include "P_UTILS_input.h"

namespace {

constexpr int k_color = 61;

struct pos { float x, y; };

struct xpndr_face {
    pos ident;      // IDENT button centre
    pos light;      // reply light centre
    pos digit[4];   // digit positions, thousands first
    int font;
};

const xpndr_face k_face[3] = {
    {{-68, 8}, {-66, -6}, {{-38, 5}, {-15, 5}, {8, 5}, {31, 5}}, 109},
    {{-3, -12}, {-34, -31}, {{-25, 17}, {-15, 17}, {-5, 17}, {5, 17}}, 110},
    {{17, -15}, {-16, 21}, {{27, 8}, {35, 8}, {43, 8}, {51, 8}}, 111},
};

// The wink state and the cursors are shared by every transponder slot.
float wink_time = 0.0f;  // running-time instant of a reply wink's peak, s
float wink_dur = 0.0f;   // half-length of that wink, s
int knob_cursor = 0;     // digit cursor of the nested-knob head, 0..3
int pad_cursor = 0;      // digit cursor of the keypad head, 0..3

void draw_digit(pos p, int d, int font)
{
    const float u = ins_size;
    OGL_number(k_color, p.x * u, p.y * u, float(d), 1, 0, 0, font);
}

// The four knobs of the GA head, each stepping its digit of the code.
void knob_head(const xpndr_face& f, const int* d)
{
    static const pos knob[4] = {{-37, -11}, {-14, -11}, {9, -11}, {32, -11}};
    for (int k = 0; k < 4; ++k) {
        const int inc = int(scroll_but(knob[k].x, knob[k].y, 10, 1, 1, 0));
        if (inc != 0) XPNinc(&nav.trans_code, inc, k + 1);
        draw_digit(f.digit[k], d[k], f.font);
    }
}

// The nested knob: the outer ring moves the cursor, the inner knob steps the
// digit under it.
void nested_head(const xpndr_face& f, const int* d)
{
    const int inc = scroll_nested_but(16, -21);
    knob_cursor = intlim(knob_cursor, 0, 3);
    if (inc == 1 || inc == -1) knob_cursor = intwrap(knob_cursor + inc, 0, 3);
    else if (inc == 5 || inc == -5) XPNinc(&nav.trans_code, inc / 5, knob_cursor + 1);
    for (int k = 0; k < 4; ++k) draw_digit(f.digit[k], d[k], f.font);
    const float u = ins_size;
    OGL_string(k_color, (-25.0f + 10.0f * float(knob_cursor)) * u, 15.0f * u, "_", 9999.0f, f.font);
}

// The keypad: keys 1..7 and 0 write at the cursor and move it on; the ninth
// key puts the cursor back on the first digit. The code is rebuilt from the
// four digits every frame.
void keypad_head(const xpndr_face& f, int* d)
{
    struct key { pos p; int digit; };  // digit -1: the cursor-reset key
    static const key keys[9] = {{{-30, 11}, 1}, {{-16, 11}, 2}, {{-2, 11}, 3},
                                {{-30, -4}, 4}, {{-16, -4}, 5}, {{-2, -4}, 6},
                                {{-30, -19}, 7}, {{-16, -19}, 0}, {{-2, -19}, -1}};
    pad_cursor = intlim(pad_cursor, 0, 3);
    for (const key& k : keys) {
        if (!bool_but(k.p.x, k.p.y, 7, 0)) continue;
        if (k.digit < 0) {
            pad_cursor = 0;
        } else {
            d[pad_cursor] = k.digit;
            pad_cursor = (pad_cursor + 1) % 4;
        }
    }
    for (int k = 0; k < 4; ++k) draw_digit(f.digit[k], d[k], f.font);
    nav.trans_code = d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3];
}

}  // namespace

void update_xpndr(int manual_press)
{
    const float now = msc.time_run;
    // a new reply now and then: about one per second of frames
    if (now > wink_time && fltrand(0.0f, 1.0f) < mnw.prd) {
        wink_dur = fltrand(0.0f, 0.5f);
        wink_time = now + wink_dur;
    }

    const int t = ins_type;
    const bool drawn = manual_press == 0 && t >= 239 && t <= 241;
    const xpndr_face& f = k_face[drawn ? t - 239 : 0];
    if (manual_press != 0 || (drawn && bool_but(f.ident.x, f.ident.y, 8, 0))) {
        wink_time = wink_dur = now + 2.5f;
        set.transponder_id = 1;
    }
    if (!drawn || !avio_working()) return;

    const int c = nav.trans_code;
    int d[4] = {(c / 1000) % 10, (c / 100) % 10, (c / 10) % 10, c % 10};
    if (t == 239) knob_head(f, d);
    else if (t == 240) nested_head(f, d);
    else keypad_head(f, d);

    const float bright = fltlim((wink_dur - std::fabs(now - wink_time)) * 4.0f, 0.0f, 1.0f);
    set.xpndr_lit = bright > 0.0f ? 1 : 0;
    if (bright <= 0.0f) {
        set.transponder_id = 0;
        return;
    }
    const float u = ins_size;
    const float x1 = f.light.x * u - 4.0f, x2 = f.light.x * u + 4.0f;
    const float y1 = f.light.y * u - 4.0f, y2 = f.light.y * u + 4.0f;
    const float s1 = 0.3125f, s2 = 0.328125f, t1 = 0.634765625f, t2 = 0.650390625f;
    OGL_2dquad(near_tex(), k_color, bright, x1, y1, s1, t1, x1, y2, s1, t2, x2, y2, s2, t2, x2, y1, s2, t1, 1, 7, 8);
}
