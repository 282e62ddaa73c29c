// The transponder stepper for tests that link only the shared library (the
// simulator supplies the real one): one digit stepped, wrapped once within
// 0..7, never carried into its neighbour. Include from one source file of a
// test program.
#ifndef QUENMARK_STEPKIT_H
#define QUENMARK_STEPKIT_H

#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"

void XPNinc(int* code, int inc, int part)
{
    int d[4] = {(*code / 1000) % 10, (*code / 100) % 10, (*code / 10) % 10, *code % 10};
    if (part >= 1 && part <= 4) d[part - 1] = intwrap(d[part - 1] + inc, 0, 7);
    *code = d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3];
}

#endif
