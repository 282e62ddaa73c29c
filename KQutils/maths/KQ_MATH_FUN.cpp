// Small numeric helpers: tests, clamps, wraps, rounding, interpolation, the clock and random numbers.
#include "KQ_MATH_FUN.h"

#include <cmath>

#include "Kq_MNW.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "platform.h"

namespace {

// Holds the numeric helpers of the program, the force and moment sums of the aircraft, the
// rotations between body and world axes and the quaternion attitude. The random functions share
// one generator state, while the seeded ones read a table filled from it at start-up and so repeat
// their answers. The force functions add to running totals in flt that nothing here clears. The
// clamps and wraps at the top are used further down, where the attitude step relies on them to
// keep its angles in range.
uint32_t g_rand_state = 1;

// The C standard's example generator: 0 to 32767.
int rand_draw()
{
    // Unsigned arithmetic wraps at 2^32, which the generator depends on. From state 1 the first
    // draw is 16838.
    g_rand_state = g_rand_state * 1103515245u + 12345u;
    return int((g_rand_state >> 16) & 0x7FFFu);
}

// The top of 0.9999 keeps every entry below 1, so that int_seedrand cannot step past its max.
struct rand_rat_filler {
    rand_rat_filler()
    {
        for (int k = 0; k < rand_rat_dim; ++k) rand_rat[k] = fltrand(0.0f, 0.9999f);
    }
};

}  // namespace

float rand_rat[rand_rat_dim];
// Exists for its constructor, which fills the table during static initialisation. That uses up
// rand_rat_dim draws, so later random numbers start that far into the sequence.
static rand_rat_filler s_rand_rat_filler;

// Restarts the draws only; rand_rat keeps the values it was filled with.
void rand_reseed_for_tests(uint32_t state) { g_rand_state = state; }
uint32_t rand_state_for_tests() { return g_rand_state; }

int intrand(int min, int max)
{
    // the product can pass 2^31 for wide ranges: work in 64 bits
    int64_t r = rand_draw();
    // Both ends can come up: for 1 to 6, a draw of 0 gives 1 and 32767 gives 1 + 196602 / 32768 =
    // 6.
    return int(min + (r * (int64_t(max) - min + 1)) / 32768);
}

float fltrand(float min, float max)
{
    int r = rand_draw();
    // Dividing by 32767, the largest draw, lets the result reach max as well as min.
    return min + float(r) * (max - min) / 32767.0f;
}

static int seed_index(int seed)
{
    // The remainder of a negative seed is negative, so -1 is moved to the last entry. Seeds
    // rand_rat_dim apart share an entry.
    int s = seed % rand_rat_dim;
    return s < 0 ? s + rand_rat_dim : s;
}

float flt_seedrand(float min, float max, int seed)
{
    return min + (max - min) * rand_rat[seed_index(seed)];
}

int int_seedrand(int min, int max, int seed)
{
    // For 1 to 6 the largest entry gives 5.9994, cut to 5, and so 6.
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
// A NaN fails both comparisons and comes back unchanged.
float fltlim(float in, float min, float max) { return in < min ? min : (in > max ? max : in); }

// Both ends are separate values, hence the + 1: in 1 to 36, 37 becomes 1 and 0 becomes 36. Only
// one span is added or taken off, so the input may lie at most one span outside.
int intwrap(int in, int min, int max)
{
    if (in < min) return in + (max - min + 1);
    if (in > max) return in - (max - min + 1);
    return in;
}

// Here the ends are the same point of the circle, so the span is max - min: -10 in 0 to 360
// becomes 350. An input equal to either end is returned as it is, and one span is the most it
// corrects.
float fltwrap(float in, float min, float max)
{
    if (in < min) return in + (max - min);
    if (in > max) return in - (max - min);
    return in;
}

int inttrunc(float in)
{
    // Only a NaN differs from itself. It and values beyond the int range are caught first because
    // converting them is undefined in C++.
    if (!(in == in)) return 0;
    if (in >= 2147483647.0f) return 2147483647;  // 2^31 and up
    if (in <= -2147483648.0f) return -2147483647 - 1;
    return int(in);
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int intround(float in) { return inttrunc(in >= 0.0f ? in + 0.5f : in - 0.5f); }
int intround_lim(float in, int min, int max) { return intlim(intround(in), min, max); }
int inttrunc_lim(float in, int min, int max) { return intlim(inttrunc(in), min, max); }
// 37 to the nearest 5: 7.4 rounds to 7, giving 35. A nearest of 0 yields 0, as inttrunc turns the
// infinite or NaN quotient into a finite number.
float fltnear(float in, float nearest) { return float(intround(in / nearest)) * nearest; }
int intnear(int in, int nearest) { return int(fltnear(float(in), float(nearest))); }
float fastfabs(float in) { return in < 0.0f ? -in : in; }
// Converting before negating avoids the overflow that negating the lowest int would cause.
float fast_abs(int in) { return in < 0 ? -float(in) : float(in); }
// Zero counts as positive, so the result is never 0.
float sign(float in) { return in < 0.0f ? -1.0f : 1.0f; }
float sqr(float in) { return in * in; }
float signsqr(float in) { return in * fastfabs(in); }
// Undoes signsqr: -3 squares to -9, and -9 comes back as -3.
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
    // Two points at one x have no slope; the mean of their values is returned instead of dividing
    // by zero.
    if (x1 == x2) return (y1 + y2) * 0.5f;
    float y = y1 + (y2 - y1) * (x - x1) / (x2 - x1);
    if (!extrap) {
        // Sorting the ends makes the clamp work for falling lines too. From (0, 10) to (10, 20), x
        // 15 gives 25, held to 20.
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
        // The clamp works in single precision, so without extrap the result carries about seven
        // digits even between the points.
        float yf = float(y), a = float(y1), b = float(y2);
        float lo = fltmin2(a, b), hi = fltmax2(a, b);
        return double(fltlim(yf, lo, hi));
    }
    return y;
}

// Pushes a value out of the band to its nearer edge: for -1 to 1, -0.2 becomes -1 and 0.2 becomes
// 1. The exact middle goes to hi.
float fallout(float in, float lo, float hi)
{
    if (in < lo || in > hi) return in;
    return (in < (lo + hi) * 0.5f) ? lo : hi;
}

// Covers the fraction speedrat of the remaining gap: from 100 towards 0 at 0.25 come 75, then
// 56.25. A speedrat above 1 overshoots.
float closer_assymp(float nowval, float termval, float speedrat)
{
    return nowval * (1.0f - speedrat) + termval * speedrat;
}

// The aircraft editor shows flashing lights steady.
float pulse(float offset)
{
    if (mnw_program == MNW_FRAMEFORGE) return 1.0f;
    // Swings between 0 and 1 about every 1.57 units of time_run; offset shifts the phase.
    return 0.5f + 0.5f * std::sin(4.0f * (msc.time_run + offset));
}

// Tells whether (x, z) lies right of the line from point 1 to point 2, seen from above with z
// south. The line has no ends, so a closed region needs every edge tested. The margin dis is
// measured along x or z, not square to the line; on a 45 degree edge it widens the region by only
// about 0.71 dis.
int inside_cw_reg(float x1, float z1, float x2, float z2, float x, float z, float dis)
{
    float dx = x2 - x1;
    float dz = z2 - z1;
    // Solving along the longer component keeps the slope within 1 and the divisor away from zero.
    // For an edge running north from (0, 0), xl is 0, and a point at x -3 with dis 5 passes since
    // 2 > 0.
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

// ------------------------------------------------------------ forces, moments and frames

namespace {

// The flight record of aircraft w; nothing for an index out of the table.
inline flit_struct* mf_flt(int w) { return (unsigned)w < (unsigned)FLT_PLN_DIM ? &flt[w] : nullptr; }

}  // namespace

// The three moment helpers together form the cross product of the arm (X, Y, Z) and the force
// (fside, fnrml, faxil): M is its x part, N its y part negated and L its z part negated. A changed
// sign in one breaks the match with the others and with BOMB_addFaero.
void addFaprop_MOMENT_ONLY(float faxil, float X, float Y, float* M, float* N)
{
    *M += faxil * Y;
    *N += faxil * X;
}

void addFsprop_MOMENT_ONLY(float fside, float Y, float Z, float* L, float* N)
{
    *L += fside * Y;
    *N -= fside * Z;
}

void addFnprop_MOMENT_ONLY(float fnrml, float X, float Z, float* L, float* M)
{
    *L -= fnrml * X;
    *M -= fnrml * Z;
}

void addFaprop(int w, float faxil, float X, float Y)
{
    // The unsigned comparison also rejects negative indices; then neither force nor moment is
    // added.
    flit_struct* f = mf_flt(w);
    if (!f) return;
    f->faxil_prop += faxil;
    addFaprop_MOMENT_ONLY(faxil, X, Y, &f->M, &f->N);
}

void addFsprop(int w, float fside, float Y, float Z)
{
    flit_struct* f = mf_flt(w);
    if (!f) return;
    f->fside_prop += fside;
    addFsprop_MOMENT_ONLY(fside, Y, Z, &f->L, &f->N);
}

void addFnprop(int w, float fnrml, float X, float Z)
{
    flit_struct* f = mf_flt(w);
    if (!f) return;
    f->fnrml_prop += fnrml;
    addFnprop_MOMENT_ONLY(fnrml, X, Z, &f->L, &f->M);
}

// Gear forces have totals of their own but share L, M and N with the propeller and aerodynamic
// forces.
void addFagear(int w, float faxil, float X, float Y)
{
    flit_struct* f = mf_flt(w);
    if (!f) return;
    f->faxil_gear += faxil;
    addFaprop_MOMENT_ONLY(faxil, X, Y, &f->M, &f->N);
}

void addFsgear(int w, float fside, float Y, float Z)
{
    flit_struct* f = mf_flt(w);
    if (!f) return;
    f->fside_gear += fside;
    addFsprop_MOMENT_ONLY(fside, Y, Z, &f->L, &f->N);
}

void addFngear(int w, float fnrml, float X, float Z)
{
    flit_struct* f = mf_flt(w);
    if (!f) return;
    f->fnrml_gear += fnrml;
    addFnprop_MOMENT_ONLY(fnrml, X, Z, &f->L, &f->M);
}

void BOMB_addFaero(float sinalph, float cosalph, float sinbeta, float cosbeta, float faxil_path,
                   float fside_path, float fnrml_path, float X, float Y, float Z, float* faxil_aero,
                   float* fside_aero, float* fnrml_aero, float* L, float* M, float* N)
{
    *faxil_aero += faxil_path;
    *fside_aero += fside_path;
    *fnrml_aero += fnrml_path;
    // into body axes for the moments: by the angle of attack, then by the
    // sideslip (whose side term takes the path-axis axial force)
    const float faxil_alph = faxil_path * cosalph - fnrml_path * sinalph;
    // At sinalph 0.1 and cosalph 0.995, an axial 100 and a normal 1000 give 99.5 - 100 = -0.5
    // above and 10 + 995 = 1005 here.
    const float fnrml_alph = faxil_path * sinalph + fnrml_path * cosalph;
    const float faxil_beta = faxil_alph * cosbeta - fside_path * sinbeta;
    const float fside_beta = faxil_path * sinbeta + fside_path * cosbeta;
    const float fnrml_beta = fnrml_alph;
    *L += fside_beta * Y - fnrml_beta * X;
    *M += faxil_beta * Y - fnrml_beta * Z;
    *N += faxil_beta * X - fside_beta * Z;
}

void addFaero(float faxil_path, float fside_path, float fnrml_path, float X, float Y, float Z, int en, int el)
{
    flit_struct& f = flt[0];
    // The indices guard only this record, which is overwritten, not summed; the force counts in
    // the totals of aircraft 0 even when they are out of range.
    if ((unsigned)en < (unsigned)FLT_PART_DIM && (unsigned)el < (unsigned)FLT_ELEM_DIM) {
        f.force_XYZ[en][el][0] = fside_path;
        f.force_XYZ[en][el][1] = fnrml_path;
        f.force_XYZ[en][el][2] = faxil_path;
    }
    BOMB_addFaero(f.sinalph, f.cosalph, f.sinbeta, f.cosbeta, faxil_path, fside_path, fnrml_path, X, Y, Z,
                  &f.faxil_aero, &f.fside_aero, &f.fnrml_aero, &f.L, &f.M, &f.N);
}

void xfrm3d_vec(float xi, float yi, float zi, float* xo, float* yo, float* zo, int p, int en)
{
    // An index out of range leaves both cants at zero, and the vector passes through unchanged.
    float sc = 0.0f, vc = 0.0f;
    if ((unsigned)p < (unsigned)FLT_PLN_DIM && (unsigned)en < (unsigned)FLT_ENGN_DIM) {
        sc = float(flt[p].sidecant[en] * kq_degtorad);
        vc = float(flt[p].vertcant[en] * kq_degtorad);
    }
    const float ssc = std::sin(sc), csc = std::cos(sc);
    const float svc = std::sin(vc), cvc = std::cos(vc);
    // about y by the side cant
    const float xs = xi * csc - zi * ssc;
    const float ys = yi;
    const float zs = xi * ssc + zi * csc;
    // about x by the vertical cant
    *xo = xs;
    *yo = ys * cvc - zs * svc;
    *zo = ys * svc + zs * cvc;
}

// Rotates without adding a position, using the sines and cosines stored in the record, which must
// match its angles. At heading 90, level, the nose (0, 0, -1) comes out as (1, 0, 0), east.
void lcl_to_wrl(float x_lcl, float y_lcl, float z_lcl, float* x_psi, float* y_psi, float* z_psi, int w)
{
    const flit_struct* f = mf_flt(w);
    if (!f) {
        *x_psi = *y_psi = *z_psi = 0.0f;
        return;
    }
    // roll
    const float x1 = x_lcl * f->cosphi + y_lcl * f->sinphi;
    const float y1 = y_lcl * f->cosphi - x_lcl * f->sinphi;
    const float z1 = z_lcl;
    // pitch
    const float y2 = y1 * f->costhe - z1 * f->sinthe;
    const float z2 = y1 * f->sinthe + z1 * f->costhe;
    const float x2 = x1;
    // heading
    *x_psi = x2 * f->cospsi - z2 * f->sinpsi;
    *z_psi = x2 * f->sinpsi + z2 * f->cospsi;
    *y_psi = y2;
}

// The inverse of lcl_to_wrl: the same turns undone in reverse order, so a change to one needs its
// mirror in the other.
void wrl_to_lcl(float x_wrl, float y_wrl, float z_wrl, float* x_phi, float* y_phi, float* z_phi, int w)
{
    const flit_struct* f = mf_flt(w);
    if (!f) {
        *x_phi = *y_phi = *z_phi = 0.0f;
        return;
    }
    // heading
    const float x1 = x_wrl * f->cospsi + z_wrl * f->sinpsi;
    const float z1 = z_wrl * f->cospsi - x_wrl * f->sinpsi;
    const float y1 = y_wrl;
    // pitch
    const float y2 = y1 * f->costhe + z1 * f->sinthe;
    const float z2 = z1 * f->costhe - y1 * f->sinthe;
    const float x2 = x1;
    // roll
    *x_phi = x2 * f->cosphi - y2 * f->sinphi;
    *y_phi = x2 * f->sinphi + y2 * f->cosphi;
    *z_phi = z2;
}

// ------------------------------------------------------------ quaternion attitude

void init_quaternion(float the, float psi, float phi, float* q)
{
    // Converts degrees to radians and halves them in one factor. Heading 90 alone gives q =
    // (0.707, 0, 0, 0.707), of unit length.
    const double h = 0.5 * kq_degtorad;
    const float sth = float(std::sin(the * h)), cth = float(std::cos(the * h));
    const float sps = float(std::sin(psi * h)), cps = float(std::cos(psi * h));
    const float sph = float(std::sin(phi * h)), cph = float(std::cos(phi * h));
    q[0] = cph * cth * cps + sph * sth * sps;
    q[1] = sph * cth * cps - cph * sth * sps;
    q[2] = cph * sth * cps + sph * cth * sps;
    q[3] = cph * cth * sps - sph * sth * cps;
}

namespace {

inline float quat_norm2(const float* q) { return q[1] * q[1] + q[0] * q[0] + q[2] * q[2] + q[3] * q[3]; }

inline bool quat_usable(float m) { return m > 0.0f && m < 3.0e38f; }  // false for NaN and infinity too

}  // namespace

// q carries the attitude from step to step; the three angles are outputs, read only when q has to
// be rebuilt. From q = (1, 0, 0, 0), Rrad 1 and a step of 0.02 make q[3] 0.01 and turn the heading
// by about 0.02 radians, 1.15 degrees.
void update_quaternion(float Prad, float Qrad, float Rrad, float* the, float* psi, float* phi, float* q)
{
    const float h = 0.5f * mnw.prd;
    // one forward step, in place: each component sees those already advanced
    q[0] += h * (-Prad * q[1] - Qrad * q[2] - Rrad * q[3]);
    q[1] += h * (Prad * q[0] + Rrad * q[2] - Qrad * q[3]);
    q[2] += h * (Qrad * q[0] - Rrad * q[1] + Prad * q[3]);
    q[3] += h * (Rrad * q[0] + Qrad * q[1] - Prad * q[2]);

    float m = quat_norm2(q);
    if (!quat_usable(m)) {
        // no attitude left in it: start again from the angles as they stand
        init_quaternion(*the, *psi, *phi, q);
        m = quat_norm2(q);
        // The angles may be unusable too; then level flight at heading 0 is the last resort.
        if (!quat_usable(m)) {
            q[0] = 1.0f;
            q[1] = q[2] = q[3] = 0.0f;
            m = 1.0f;
        }
    }
    // The step does not preserve length, and the terms below are a rotation only for a unit
    // quaternion.
    const float k = float(std::sqrt(double(1.0f / m)));
    q[0] *= k;
    q[1] *= k;
    q[2] *= k;
    q[3] *= k;

    const float b11 = q[0] * q[0] + q[1] * q[1] - q[2] * q[2] - q[3] * q[3];
    const float b12 = 2.0f * (q[1] * q[2] + q[0] * q[3]);
    // This is minus the sine of the pitch, so the pitch stays within 90 degrees either way.
    // Rounding can carry it just past 1, where asin would return NaN, hence the clamp below.
    const float b13 = 2.0f * (q[1] * q[3] - q[0] * q[2]);
    const float b23 = 2.0f * (q[0] * q[1] + q[2] * q[3]);
    const float b33 = q[0] * q[0] - q[1] * q[1] - q[2] * q[2] + q[3] * q[3];

    *psi = fltwrap(float(std::atan2(b12, b11) * kq_radtodeg), 0.0f, 360.0f);
    *the = fltwrap(float(-std::asin(fltlim(b13, -1.0f, 1.0f)) * kq_radtodeg), -180.0f, 180.0f);
    *phi = fltwrap(float(std::atan2(b23, b33) * kq_radtodeg), -180.0f, 180.0f);
}
