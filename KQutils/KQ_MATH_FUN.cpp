/*
 * Supplies small numeric helpers and two kinds of random number. Fresh draws advance the single
 * state g_rand_state, so a result depends on the draws before it. Seeded draws read the table
 * rand_rat, filled once at start-up, and leave the generator alone. The rest work from their
 * arguments, save pulse, which reads msc.time_run, and time_sec, which asks the platform clock.
 */
#include "KQ_MATH_FUN.h"

#include <cmath>

#include "KQ_TYPES_sim.h"
#include "platform.h"

namespace {

uint32_t g_rand_state = 1;

// The C standard's example generator: 0 to 32767.
int rand_draw()
{
    // Unsigned arithmetic wraps modulo 2^32, which the recurrence relies on. State 1 becomes
    // 1103527590, whose bits 16 to 30 give 16838.
    g_rand_state = g_rand_state * 1103515245u + 12345u;
    return int((g_rand_state >> 16) & 0x7FFFu);
}

struct rand_rat_filler {
    rand_rat_filler()
    {
        // The limit below 1 keeps int_seedrand from passing its max: for 1 to 6 the largest result
        // is 1 + int(5.9994) = 6.
        for (int k = 0; k < rand_rat_dim; ++k) rand_rat[k] = fltrand(0.0f, 0.9999f);
    }
};

}  // namespace

float rand_rat[rand_rat_dim];
// Constructing this object fills the table at start-up; a later reseed does not refill it.
static rand_rat_filler s_rand_rat_filler;

void rand_reseed_for_tests(uint32_t state) { g_rand_state = state; }

int intrand(int min, int max)
{
    // the product can pass 2^31 for wide ranges: work in 64 bits
    int64_t r = rand_draw();
    // Both ends can come up: for 1 to 6 a draw of 32767 gives 1 + 196602 / 32768 = 6.
    return int(min + (r * (int64_t(max) - min + 1)) / 32768);
}

float fltrand(float min, float max)
{
    int r = rand_draw();
    return min + float(r) * (max - min) / 32767.0f;
}

static int seed_index(int seed)
{
    // The remainder keeps the sign of seed, so -3 gives -3 and is moved to 997. Seeds 1000 apart
    // share a table entry.
    int s = seed % rand_rat_dim;
    return s < 0 ? s + rand_rat_dim : s;
}

float flt_seedrand(float min, float max, int seed)
{
    return min + (max - min) * rand_rat[seed_index(seed)];
}

int int_seedrand(int min, int max, int seed)
{
    return min + int(float(max - min + 1) * rand_rat[seed_index(seed)]);
}

int intrange(int x, int x1, int x2) { return (x1 <= x && x <= x2) ? 1 : 0; }
int fltrange(float x, float x1, float x2) { return (x1 <= x && x <= x2) ? 1 : 0; }
int intbox(int x, int y, int x1, int y1, int x2, int y2)
{
    return (x1 <= x && x <= x2 && y1 <= y && y <= y2) ? 1 : 0;
}
int fltbox(float x, float y, float x1, float y1, float x2, float y2)
{
    return (x1 <= x && x <= x2 && y1 <= y && y <= y2) ? 1 : 0;
}

int intlim(int in, int min, int max) { return in < min ? min : (in > max ? max : in); }
float fltlim(float in, float min, float max) { return in < min ? min : (in > max ? max : in); }

int intwrap(int in, int min, int max)
{
    // Shifts by one span at most, so an input further out stays outside. With 0 to 10, 11 gives 0.
    if (in < min) return in + (max - min + 1);
    if (in > max) return in - (max - min + 1);
    return in;
}

float fltwrap(float in, float min, float max)
{
    // The span has no + 1 here, and both ends stay as they are: in 0 to 360, 370 gives 10 but 360
    // stays 360.
    if (in < min) return in + (max - min);
    if (in > max) return in - (max - min);
    return in;
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int intround(float in) { return in >= 0.0f ? int(in + 0.5f) : int(in - 0.5f); }
float fltnear(float in, float nearest) { return float(intround(in / nearest)) * nearest; }
int intnear(int in, int nearest) { return int(fltnear(float(in), float(nearest))); }
float fastfabs(float in) { return in < 0.0f ? -in : in; }
float fast_abs(int in) { return in < 0 ? -float(in) : float(in); }
float sign(float in) { return in < 0.0f ? -1.0f : 1.0f; }
float sqr(float in) { return in * in; }
float signsqr(float in) { return in * fastfabs(in); }
float signsqrt(float in) { return in < 0.0f ? -std::sqrt(-in) : std::sqrt(in); }
float pythag(float p, float q) { return std::sqrt(p * p + q * q); }
float pythag(float p, float q, float r) { return std::sqrt(p * p + q * q + r * r); }

int intmin2(int a, int b) { return a < b ? a : b; }
int intmax2(int a, int b) { return a > b ? a : b; }
float fltmin2(float a, float b) { return a < b ? a : b; }
float fltmax2(float a, float b) { return a > b ? a : b; }
float fltmin3(float a, float b, float c) { return fltmin2(fltmin2(a, b), c); }
float fltmax3(float a, float b, float c) { return fltmax2(fltmax2(a, b), c); }
float fltmin4(float a, float b, float c, float d) { return fltmin2(fltmin3(a, b, c), d); }
float fltmax4(float a, float b, float c, float d) { return fltmax2(fltmax3(a, b, c), d); }
float fltmin5(float a, float b, float c, float d, float e) { return fltmin2(fltmin4(a, b, c, d), e); }
float fltmax5(float a, float b, float c, float d, float e) { return fltmax2(fltmax4(a, b, c, d), e); }

void int_switch(int& a, int& b) { int t = a; a = b; b = t; }
void flt_switch(float& a, float& b) { float t = a; a = b; b = t; }
void chr_switch(char& a, char& b) { char t = a; a = b; b = t; }

float interp(float x1, float y1, float x2, float y2, float x, int extrap)
{
    // A zero-width interval would divide by zero, so it gives the mean of the two values.
    if (x1 == x2) return (y1 + y2) * 0.5f;
    float y = y1 + (y2 - y1) * (x - x1) / (x2 - x1);
    if (!extrap) {
        float lo = fltmin2(y1, y2), hi = fltmax2(y1, y2);
        y = fltlim(y, lo, hi);
    }
    return y;
}

double LD_interp(double x1, double y1, double x2, double y2, double x, int extrap)
{
    if (x1 == x2) return (y1 + y2) * 0.5;
    double y = y1 + (y2 - y1) * (x - x1) / (x2 - x1);
    if (!extrap) {
        // The held result passes through float; only the extrap path keeps double precision.
        float yf = float(y), a = float(y1), b = float(y2);
        float lo = fltmin2(a, b), hi = fltmax2(a, b);
        return double(fltlim(yf, lo, hi));
    }
    return y;
}

float fallout(float in, float lo, float hi)
{
    // Values inside the band jump to the nearer edge, the exact middle to hi: with 2 to 4, 2.5
    // gives 2 and 3 gives 4.
    if (in < lo || in > hi) return in;
    return (in < (lo + hi) * 0.5f) ? lo : hi;
}

float closer_assymp(float nowval, float termval, float speedrat)
{
    return nowval * (1.0f - speedrat) + termval * speedrat;
}

float pulse(float offset) { return 0.5f + 0.5f * std::sin(4.0f * (msc.time_run + offset)); }

int inside_cw_reg(float x1, float z1, float x2, float z2, float x, float z, float dis)
{
    float dx = x2 - x1;
    float dz = z2 - z1;
    // Dividing by the larger difference keeps the divisor off zero. The sign of that difference
    // tells which side is inside, and dis widens that side along x or z, not square to the edge. A
    // zero-length edge gives 0.
    if (fastfabs(dz) > fastfabs(dx)) {
        float xl = x1 + dx / dz * (z - z1);
        if (dz > 0.0f) return (x - dis < xl) ? 1 : 0;
        return (x + dis > xl) ? 1 : 0;
    }
    if (dx != 0.0f) {
        float zl = z1 + dz / dx * (x - x1);
        if (dx > 0.0f) return (z + dis > zl) ? 1 : 0;
        return (z - dis < zl) ? 1 : 0;
    }
    return 0;
}

double time_sec() { return plat_time_sec(); }
