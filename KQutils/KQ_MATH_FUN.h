// Small numeric helpers used everywhere: tests, clamps, wraps, rounding,
// interpolation, the edge test of clockwise regions, the seconds clock and
// the random numbers (fresh draws and the repeatable table rand_rat).
#ifndef KQ_MATH_FUN_H
#define KQ_MATH_FUN_H

#include <cstdint>

// Pi and the degree-radian factors in double precision (con.degtorad and
// con.radtodeg are their single-precision run-time copies).
constexpr double kq_pi = 3.14159265358979323846;
constexpr double kq_degtorad = kq_pi / 180.0;
constexpr double kq_radtodeg = 180.0 / kq_pi;

constexpr int rand_rat_dim = 1000;
extern float rand_rat[rand_rat_dim];

int   intrand(int min, int max);
float fltrand(float min, float max);
float flt_seedrand(float min, float max, int seed);
int   int_seedrand(int min, int max, int seed);
void  rand_reseed_for_tests(uint32_t state);  // tests only: puts the generator state back
uint32_t rand_state_for_tests();              // tests only: the generator state, to put back later

int intrange(int x, int x1, int x2);
int fltrange(float x, float x1, float x2);
int intbox(int x, int y, int x1, int y1, int x2, int y2);
int fltbox(float x, float y, float x1, float y1, float x2, float y2);

int   intlim(int in, int min, int max);
float fltlim(float in, float min, float max);
int   intwrap(int in, int min, int max);
float fltwrap(float in, float min, float max);

// Conversions of a float that may come from outside (a file, a packet, a
// console, a plugin): out-of-range values saturate at the int's ends, and
// not-a-number gives 0.
int   intround(float in);   // to the nearest
int   inttrunc(float in);   // toward zero
// The same held to min..max, for a value that is then scaled or used as an
// index (not-a-number gives 0 held to min..max).
int   intround_lim(float in, int min, int max);
int   inttrunc_lim(float in, int min, int max);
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

// ------------------------------------------------------------ forces, moments and frames
// Body axes: x right, y up, z aft, origin at the centre of gravity (m, N,
// N m). Axial force along z (positive aft: thrust is negative), side force
// along x, normal force along y. Moments: L roll (right wing down), M pitch
// (nose up), N yaw (nose right). A force (side, normal, axial) at (X, Y, Z)
// gives L = Y side - X normal, M = Y axial - Z normal, N = X axial - Z side.
// Each accumulator takes one force component with the two arms it turns
// about and adds into flt[w]: the force into its group's sum, the moment into
// the shared M, N, L. Nothing here clears the sums. An aircraft index
// outside 0..7 adds nothing.
void addFaprop(int w, float faxil, float X, float Y);
void addFsprop(int w, float fside, float Y, float Z);
void addFnprop(int w, float fnrml, float X, float Z);
void addFagear(int w, float faxil, float X, float Y);
void addFsgear(int w, float fside, float Y, float Z);
void addFngear(int w, float fnrml, float X, float Z);
// The same moments added into the caller's own variables.
void addFaprop_MOMENT_ONLY(float faxil, float X, float Y, float* M, float* N);
void addFsprop_MOMENT_ONLY(float fside, float Y, float Z, float* L, float* N);
void addFnprop_MOMENT_ONLY(float fnrml, float X, float Z, float* L, float* M);

// One aerodynamic force of the user's aircraft in flight-path axes: the
// path forces go unchanged into faxil_aero, fside_aero, fnrml_aero of flt[0],
// their moments (turned into body axes by Alph and Beta) into M, N, L; with
// en and el both in range the force is also kept in force_XYZ[en][el] as
// (side, normal, axial).
void addFaero(float faxil_path, float fside_path, float fnrml_path, float X, float Y, float Z, int en,
              int el);
// addFaero with the given flow angles into the caller's six sums (released
// stores).
void BOMB_addFaero(float sinalph, float cosalph, float sinbeta, float cosbeta, float faxil_path,
                   float fside_path, float fnrml_path, float X, float Y, float Z, float* faxil_aero,
                   float* fside_aero, float* fnrml_aero, float* L, float* M, float* N);

// A vector in the frame of thrust point en of aircraft p (turned by its side
// cant, then its vertical cant, flt[p].sidecant / vertcant in degrees) into
// body axes (no cant for an index outside the tables).
void xfrm3d_vec(float xi, float yi, float zi, float* xo, float* yo, float* zo, int p, int en);
// Body axes to the local world frame (x east, y up, z south) of aircraft w
// by roll, pitch, then heading, and the exact inverse. Both use the stored
// sines and cosines of flt[w]; an index outside 0..7 gives the zero vector.
void lcl_to_wrl(float x_lcl, float y_lcl, float z_lcl, float* x_psi, float* y_psi, float* z_psi, int w);
void wrl_to_lcl(float x_wrl, float y_wrl, float z_wrl, float* x_phi, float* y_phi, float* z_phi, int w);

// ------------------------------------------------------------ quaternion attitude
// q[0..3], scalar first: the turn from the local world frame to the body by
// heading psi, pitch theta, roll phi (degrees; psi clockwise from north).
void init_quaternion(float the, float psi, float phi, float* q);
// Advances q by one step of mnw.prd with the body rates (rad/s: roll, pitch,
// yaw), keeps it a unit quaternion and writes theta (-90..90), psi (0..360)
// and phi (-180..180). A quaternion that has lost its length (all zero, or
// not a number) starts again from the angles passed in.
void update_quaternion(float Prad, float Qrad, float Rrad, float* the, float* psi, float* phi, float* q);

#endif
