// The cockpit panel's instrument routines, one per instrument type.
#include "KQ_PANEL.h"

#include "KQ_MATH_FUN.h"

// Do-nothing defaults: the simulator supplies each routine with its instrument.

// The joystick and hardware commands of the shared library reach these
// three from every program's frame; the simulator's panel supplies them, the
// programs without a panel keep these.
__attribute__((weak)) void update_dashbool(int joy_sel, int en) { (void)joy_sel; (void)en; }
__attribute__((weak)) void update_trims(int joy_button) { (void)joy_button; }
__attribute__((weak)) void update_rocket(int p, int joy_sel, float dt) { (void)p; (void)joy_sel; (void)dt; }
// The shared map screen draws the weather-radar picture in every program;
// the simulator supplies it (the picture is built by its weather step).
__attribute__((weak)) void plot_radar_tex(float x1_clip, float y1_clip, float x2_clip, float y2_clip, float x1_text,
                                          float y1_text, float x2_text, float y2_text, float x3_text, float y3_text,
                                          float x4_text, float y4_text, float alpha)
{
    (void)x1_clip, (void)y1_clip, (void)x2_clip, (void)y2_clip, (void)x1_text, (void)y1_text, (void)x2_text;
    (void)y2_text, (void)x3_text, (void)y3_text, (void)x4_text, (void)y4_text, (void)alpha;
}

// The frequency steppers are the one definition of a legal step for the
// radio heads, the keys and the cockpit hardware of every program. Each part
// is wrapped once and never carries into its neighbour.
namespace {
void step_mhz_hundredths(int* freq, int inc, int part, int lo, int hi)
{
    int mhz = *freq / 100, hundredths = *freq % 100;
    if (part == 1) mhz = intwrap(mhz + inc, lo, hi);
    if (part == 2) hundredths = intwrap(hundredths + inc, 0, 99);
    *freq = mhz * 100 + hundredths;
}
}  // namespace

void NAVinc(int* freq, int inc, int part) { step_mhz_hundredths(freq, inc, part, 108, 117); }
void COMinc(int* freq, int inc, int part) { step_mhz_hundredths(freq, inc, part, 118, 136); }
void ADFinc(int* freq, int inc, int part)
{
    // three decimal digits: any thousands digit of the old value is dropped
    int d[3] = {(*freq / 100) % 10, (*freq / 10) % 10, *freq % 10};
    if (part >= 1 && part <= 3) d[part - 1] = intwrap(d[part - 1] + inc, 0, 9);
    *freq = d[0] * 100 + d[1] * 10 + d[2];
}

void XPNinc(int* code, int inc, int part)
{
    // four octal digits written as a decimal number; only the stepped digit is
    // brought into 0..7, so a code holding an 8 or 9 keeps it elsewhere
    int d[4] = {(*code / 1000) % 10, (*code / 100) % 10, (*code / 10) % 10, *code % 10};
    if (part >= 1 && part <= 4) d[part - 1] = intwrap(d[part - 1] + inc, 0, 7);
    *code = d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3];
}
__attribute__((weak)) void update_GPS(int command) { (void)command; }
__attribute__((weak)) void update_xpndr(int ident) { (void)ident; }
// The joystick's and the cockpit hardware's stopwatch commands reach the
// stopwatch from every program; the simulator's panel supplies it.
__attribute__((weak)) void update_timer(int manual_toggle, int manual_reset) { (void)manual_toggle; (void)manual_reset; }
