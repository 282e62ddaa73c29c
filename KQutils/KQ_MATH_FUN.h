// Small numeric helpers used everywhere: tests, clamps, wraps, rounding,
// interpolation, the edge test of clockwise regions, the seconds clock and
// the random numbers (fresh draws and the repeatable table rand_rat).
#ifndef KQ_MATH_FUN_H
#define KQ_MATH_FUN_H

#include <cstdint>

constexpr int rand_rat_dim = 1000;
extern float rand_rat[rand_rat_dim];

int   intrand(int min, int max);
float fltrand(float min, float max);
float flt_seedrand(float min, float max, int seed);
int   int_seedrand(int min, int max, int seed);
void  rand_reseed_for_tests(uint32_t state);  // tests only: puts the generator state back

int intrange(int x, int x1, int x2);
int fltrange(float x, float x1, float x2);
int intbox(int x, int y, int x1, int y1, int x2, int y2);
int fltbox(float x, float y, float x1, float y1, float x2, float y2);

int   intlim(int in, int min, int max);
float fltlim(float in, float min, float max);
int   intwrap(int in, int min, int max);
float fltwrap(float in, float min, float max);

int   intround(float in);
float fltnear(float in, float nearest);
int   intnear(int in, int nearest);
float fastfabs(float in);
float fast_abs(int in);
float sign(float in);
float sqr(float in);
float signsqr(float in);
float signsqrt(float in);
float pythag(float p, float q);
float pythag(float p, float q, float r);

int   intmin2(int a, int b);
int   intmax2(int a, int b);
float fltmin2(float a, float b);
float fltmax2(float a, float b);
float fltmin3(float a, float b, float c);
float fltmax3(float a, float b, float c);
float fltmin4(float a, float b, float c, float d);
float fltmax4(float a, float b, float c, float d);
float fltmin5(float a, float b, float c, float d, float e);
float fltmax5(float a, float b, float c, float d, float e);
void  int_switch(int& a, int& b);
void  flt_switch(float& a, float& b);
void  chr_switch(char& a, char& b);

float  interp(float x1, float y1, float x2, float y2, float x, int extrap);
double LD_interp(double x1, double y1, double x2, double y2, double x, int extrap);
float  fallout(float in, float lo, float hi);
float  closer_assymp(float nowval, float termval, float speedrat);
// A brightness 0..1 pulsing with simulation time (period pi/2 s); offset
// shifts the phase.
float  pulse(float offset);
int    inside_cw_reg(float x1, float z1, float x2, float z2, float x, float z, float dis);

// Seconds since the program started (monotonic, double precision).
double time_sec();

#endif
