// The radio frequency and transponder steppers for tests that link only the
// shared library (the simulator supplies the real ones): one part stepped,
// wrapped once within its range, never carried into its neighbour. Include
// from one source file of a test program.
#ifndef QUENMARK_STEPKIT_H
#define QUENMARK_STEPKIT_H

#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"

namespace stepkit {
inline void step_freq(int* f, int inc, int part, int lo, int hi)
{
    int mhz = *f / 100, hund = *f % 100;
    if (part == 1) mhz = intwrap(mhz + inc, lo, hi);
    if (part == 2) hund = intwrap(hund + inc, 0, 99);
    *f = mhz * 100 + hund;
}
}  // namespace stepkit

void NAVinc(int* f, int inc, int part) { stepkit::step_freq(f, inc, part, 108, 117); }
void COMinc(int* f, int inc, int part) { stepkit::step_freq(f, inc, part, 118, 136); }
void XPNinc(int* code, int inc, int part)
{
    int d[4] = {(*code / 1000) % 10, (*code / 100) % 10, (*code / 10) % 10, *code % 10};
    if (part >= 1 && part <= 4) d[part - 1] = intwrap(d[part - 1] + inc, 0, 7);
    *code = d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3];
}

#endif
