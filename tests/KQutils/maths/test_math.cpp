// Numeric helpers and the random numbers.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_sim.h"

// Pins exact results of the random number, range, rounding, interpolation and geometry helpers,
// mostly as rows of inputs with hand-worked answers. The random tests share one generator whose
// state moves on with every draw, so a test that expects particular values reseeds it with 1 first
// and then draws in a fixed order. Seeded values bypass that state and read the rand_rat table
// instead. The pulse test drives the shared simulation clock msc.time_run by hand and sets it back
// to 0 at the end.
TEST(RandomTable, HoldsTheFirstThousandDrawsOfTheGenerator)
{
    EXPECT_NEAR(rand_rat[0], 0.51382f, 5e-5f);
    EXPECT_NEAR(rand_rat[1], 0.17571f, 5e-5f);
    EXPECT_NEAR(rand_rat[2], 0.30860f, 5e-5f);
    EXPECT_FLOAT_EQ(rand_rat[0], 16838.0f * 0.9999f / 32767.0f);
    // replaying the generator from its seed gives the table back, draw for draw
    rand_reseed_for_tests(1);
    // The comparison is exact, so fltrand must do the same float arithmetic that filled the table,
    // and no other draw may come between the reseed and this loop.
    for (int k = 0; k < rand_rat_dim; ++k) ASSERT_EQ(rand_rat[k], fltrand(0.0f, 0.9999f)) << k;
    for (int k = 0; k < rand_rat_dim; ++k) {
        ASSERT_GE(rand_rat[k], 0.0f);
        ASSERT_LE(rand_rat[k], 0.9999f);
    }
}

TEST(Random, FreshDrawsFollowTheGenerator)
{
    rand_reseed_for_tests(1);
    // first draws from seed 1: 16838, 5758, 10113
    EXPECT_EQ(intrand(0, 32767), 16838);
    EXPECT_EQ(intrand(0, 32767), 5758);
    EXPECT_EQ(intrand(0, 32767), 10113);
    rand_reseed_for_tests(1);
    // 16838 * 6 / 32768 is 3 in whole numbers, so the result is 4. Dividing by 32768 rather than
    // 32767 keeps the largest draw at 5, so the upper limit 6 is reached but not passed.
    EXPECT_EQ(intrand(1, 6), 1 + (16838 * 6) / 32768);
    for (int k = 0; k < 2000; ++k) {
        EXPECT_EQ(intrand(0, 0), 0);
        EXPECT_EQ(fltrand(2, 2), 2.0f);
        int v = intrand(-3, 3);
        ASSERT_TRUE(v >= -3 && v <= 3);
        float f = fltrand(-1.0f, 1.0f);
        ASSERT_TRUE(f >= -1.0f && f <= 1.0f);
    }
    // a range so wide that its product passes 32 bits stays inside
    for (int k = 0; k < 100; ++k) {
        // The span of 4000000001 values is already too big for an int, before it is multiplied by
        // a draw of up to 32767.
        int v = intrand(-2000000000, 2000000000);
        ASSERT_TRUE(v >= -2000000000 && v <= 2000000000);
    }
}

TEST(Random, SeededValuesRepeatAndWrapAtAThousand)
{
    for (int seed = 0; seed < 3000; seed += 7) {
        // The value depends on the seed alone: the table entry at seed modulo 1000 is scaled to
        // the range. Entries stop at 0.9999, so 10 * entry truncates to 9 at most and the result
        // to 10.
        int v = int_seedrand(1, 10, seed);
        ASSERT_TRUE(v >= 1 && v <= 10);
        ASSERT_EQ(v, int_seedrand(1, 10, seed));
        ASSERT_EQ(v, int_seedrand(1, 10, seed % 1000));
    }
    EXPECT_EQ(int_seedrand(1, 10, 1000), int_seedrand(1, 10, 0));
    EXPECT_EQ(int_seedrand(1, 10, 0), 1 + int(10.0f * rand_rat[0]));
    EXPECT_FLOAT_EQ(flt_seedrand(10, 20, 1), 10 + 10 * rand_rat[1]);
    EXPECT_FLOAT_EQ(flt_seedrand(10, 20, 1001), flt_seedrand(10, 20, 1));
}

TEST(Numeric, RangesBoxesAndLimits)
{
    // Both ends belong to the range, and the answer is 1 or 0. The box checks take the point
    // first, then the low corner, then the high corner, and a point on the corner counts as
    // inside.
    EXPECT_EQ(intrange(1, 1, 3), 1);
    EXPECT_EQ(intrange(3, 1, 3), 1);
    EXPECT_EQ(intrange(4, 1, 3), 0);
    EXPECT_EQ(fltrange(0.5f, 0, 1), 1);
    EXPECT_EQ(fltrange(-0.01f, 0, 1), 0);
    EXPECT_EQ(intbox(5, 5, 0, 0, 10, 10), 1);
    EXPECT_EQ(intbox(5, 11, 0, 0, 10, 10), 0);
    EXPECT_EQ(fltbox(10, 0, 0, 0, 10, 10), 1);
    EXPECT_EQ(intlim(-5, 0, 10), 0);
    EXPECT_EQ(intlim(15, 0, 10), 10);
    EXPECT_EQ(intlim(5, 0, 10), 5);
    EXPECT_FLOAT_EQ(fltlim(1.5f, -1, 1), 1.0f);
}

TEST(Numeric, WrapsAddOrSubtractOneSpan)
{
    // The whole-number span counts both ends: 1 to 36 is 36 values, so 0 becomes 36 and 37 becomes
    // 1. Just one span is applied, so 80 becomes 44 and is still out of range.
    struct { int in, lo, hi, out; } ints[] = {
        {0, 1, 36, 36}, {37, 1, 36, 1}, {18, 1, 36, 18}, {80, 1, 36, 44},
    };
    for (auto& c : ints) EXPECT_EQ(intwrap(c.in, c.lo, c.hi), c.out) << c.in;
    // Here the span is hi - lo, and a value equal to either end stays as it is: -180 and 180 are
    // both kept although they are the same heading. 800 loses 360 once and stays at 440.
    struct { float in, lo, hi, out; } flts[] = {
        {370, 0, 360, 10}, {-190, -180, 180, 170}, {180, -180, 180, 180},
        {-180, -180, 180, -180}, {-10, 0, 360, 350}, {800, 0, 360, 440},
    };
    for (auto& c : flts) EXPECT_FLOAT_EQ(fltwrap(c.in, c.lo, c.hi), c.out) << c.in;
}

TEST(Numeric, RoundingAndMagnitudes)
{
    // Halves round away from zero on both sides, so -2.5 gives -3.
    struct { float in; int out; } r[] = {
        {0.5f, 1}, {-0.5f, -1}, {0.49f, 0}, {2.5f, 3}, {-2.5f, -3}, {-0.49f, 0}, {7.0f, 7},
    };
    for (auto& c : r) EXPECT_EQ(intround(c.in), c.out) << c.in;
    EXPECT_FLOAT_EQ(fltnear(17.0f, 5.0f), 15.0f);
    // 17.5 / 5 is 3.5, which rounds up to 4 steps of 5. For -1250 in steps of 100, -12.5 rounds
    // away from zero to -13.
    EXPECT_FLOAT_EQ(fltnear(17.5f, 5.0f), 20.0f);
    EXPECT_EQ(intnear(1234, 100), 1200);
    EXPECT_EQ(intnear(-1250, 100), -1300);
    EXPECT_FLOAT_EQ(fastfabs(-3.5f), 3.5f);
    EXPECT_FLOAT_EQ(fast_abs(-7), 7.0f);
    // Zero counts as positive, so sign never yields 0 here and can be used as a factor.
    EXPECT_FLOAT_EQ(sign(0), 1.0f);
    EXPECT_FLOAT_EQ(sign(-0.1f), -1.0f);
    EXPECT_FLOAT_EQ(sqr(-3), 9.0f);
    // The signed forms work on the magnitude and put the sign back, which is why signsqrt accepts
    // -9.
    EXPECT_FLOAT_EQ(signsqr(-3), -9.0f);
    EXPECT_FLOAT_EQ(signsqrt(-9), -3.0f);
    EXPECT_FLOAT_EQ(signsqrt(16), 4.0f);
    EXPECT_FLOAT_EQ(pythag(3, 4), 5.0f);
    EXPECT_FLOAT_EQ(pythag(2, 3, 6), 7.0f);
}

TEST(Numeric, MinimaMaximaAndExchange)
{
    EXPECT_EQ(intmin2(3, -2), -2);
    EXPECT_EQ(intmax2(3, -2), 3);
    EXPECT_FLOAT_EQ(fltmin5(5, 4, -3, 2, 1), -3.0f);
    EXPECT_FLOAT_EQ(fltmax5(5, 4, -3, 2, 9), 9.0f);
    EXPECT_FLOAT_EQ(fltmin4(5, 4, 3, 2), 2.0f);
    EXPECT_FLOAT_EQ(fltmax3(1, 3, 2), 3.0f);
    int a = 1, b = 2;
    int_switch(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    float f = 0.1f, g = -7.25f;
    flt_switch(f, g);
    // Exact comparison: the exchange has to move the values unchanged, with no rounding from
    // arithmetic on them.
    EXPECT_EQ(f, -7.25f);
    EXPECT_EQ(g, 0.1f);
    char c = 'x', d = 'y';
    chr_switch(c, d);
    EXPECT_EQ(c, 'y');
}

TEST(Numeric, InterpolationAndShaping)
{
    // With ex 0 the result is held at the y of the nearer end; with ex 1 the line runs on, so x =
    // 15 gives 25. Two points with the same x have no slope, and the mean of their y values, (1 +
    // 3) / 2 = 2, is returned in both modes.
    struct { float x1, y1, x2, y2, x; int ex; float out; } cases[] = {
        {0, 10, 10, 20, 15, 0, 20}, {0, 10, 10, 20, 15, 1, 25}, {5, 1, 5, 3, 99, 0, 2},
        {5, 1, 5, 3, 99, 1, 2}, {0, 10, 10, 20, -5, 0, 10}, {0, 10, 10, 20, 5, 0, 15},
        {0, 20, 10, 10, 15, 0, 10}, {0, 20, 10, 10, -5, 1, 25},
    };
    for (auto& c : cases)
        EXPECT_FLOAT_EQ(interp(c.x1, c.y1, c.x2, c.y2, c.x, c.ex), c.out) << c.x << " " << c.ex;
    EXPECT_DOUBLE_EQ(LD_interp(0, 10, 10, 20, 15, 1), 25.0);
    EXPECT_DOUBLE_EQ(LD_interp(0, 10, 10, 20, 15, 0), 20.0);
    // limited results are rounded to single precision
    double v = LD_interp(0, 0, 3, 1, 1, 0);
    EXPECT_EQ(v, double(float(1.0 / 3.0)));
    // A value between the limits is pushed out to the nearer one, and the midpoint 0.5 goes to the
    // upper. Values already outside pass through unchanged.
    EXPECT_FLOAT_EQ(fallout(0.4f, 0, 1), 0.0f);
    EXPECT_FLOAT_EQ(fallout(0.5f, 0, 1), 1.0f);
    EXPECT_FLOAT_EQ(fallout(-2, 0, 1), -2.0f);
    EXPECT_FLOAT_EQ(fallout(3, 0, 1), 3.0f);
    // The third argument is the share of the gap to close: 10 + 0.25 * (20 - 10) = 12.5.
    EXPECT_FLOAT_EQ(closer_assymp(10, 20, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(closer_assymp(10, 20, 0), 10.0f);
    EXPECT_FLOAT_EQ(closer_assymp(10, 20, 1), 20.0f);
}

TEST(Numeric, InsideClockwiseRegionEdgeByEdge)
{
    const float sq[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    auto edge = [&](int e, float x, float z, float dis) {
        // The modulo closes the outline, so edge 3 runs from corner 3 back to corner 0.
        int n = (e + 1) % 4;
        return inside_cw_reg(sq[e][0], sq[e][1], sq[n][0], sq[n][1], x, z, dis);
    };
    for (int e = 0; e < 4; ++e) EXPECT_EQ(edge(e, 0, 0, 0), 1) << e;
    // The point lies half a unit beyond the edge z = -1. A margin of 1 moves the limit out to -2
    // and takes it in; a negative margin moves the limit inwards instead.
    EXPECT_EQ(edge(0, 0, -1.5f, 0), 0);
    EXPECT_EQ(edge(0, 0, -1.5f, 1), 1);
    EXPECT_EQ(edge(1, 1.5f, 0, 0), 0);   // steep edge, outside to the east
    EXPECT_EQ(edge(1, 1.5f, 0, 1), 1);
    EXPECT_EQ(edge(3, -0.5f, 0, -1), 0); // narrowed
    // the edge itself is not inside: comparisons are strict
    EXPECT_EQ(edge(0, 0, -1, 0), 0);
    // An edge of no length has no inner side, so the answer is 0 even with a wide margin.
    EXPECT_EQ(inside_cw_reg(2, 2, 2, 2, 2, 2, 5), 0);
}

TEST(Numeric, PulseRepeatsEveryQuarterTurnOfSimulationTime)
{
    msc.time_run = 0;
    EXPECT_FLOAT_EQ(pulse(0), 0.5f);
    EXPECT_NEAR(pulse(3.14159265f / 8), 1.0f, 1e-6f);  // sin(pi/2)
    msc.time_run = 10.0f;
    float a = pulse(0.3f);
    // The values fit 0.5 + 0.5 * sin(4 * (time + offset)), which repeats after pi / 2 seconds.
    msc.time_run = 10.0f + 3.14159265f / 2;
    EXPECT_NEAR(pulse(0.3f), a, 1e-4f);
    msc.time_run = 10.3f;
    EXPECT_NEAR(pulse(0), a, 1e-5f);  // the offset shifts the phase
    for (float t = 0; t < 20; t += 0.37f) {
        msc.time_run = t;
        float p = pulse(0);
        ASSERT_TRUE(p >= 0 && p <= 1);
    }
    // The clock is shared by the whole program, so later tests must not inherit the last time set
    // here.
    msc.time_run = 0;
}

TEST(Clock, SecondsSinceStartAreMonotonic)
{
    double a = time_sec();
    double b = time_sec();
    EXPECT_GE(a, 0.0);
    EXPECT_GE(b, a);
    // The upper bound tells a count from a recent start apart from one that begins at a distant
    // epoch.
    EXPECT_LT(b, 3600.0);
}

// Conversions of outside values: a float past an int's range saturates at its
// end, not a number gives 0 (on x86 a plain conversion gives INT_MIN for all).
TEST(Conversion, OutsideValuesSaturate)
{
    // Not a number fails every ordered comparison, so limit checks alone do not catch it and it
    // needs a case of its own.
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct row { float in; int round, trunc; };
    // 2147483648 is one past INT_MAX and saturates, while -2147483648 is exactly INT_MIN. Floats
    // just below 2^31 are 128 apart, so 2147483520 must come through both conversions unchanged.
    const row rows[] = {
        {0.0f, 0, 0},           {2.5f, 3, 2},         {-2.5f, -3, -2},        {-0.4f, 0, 0},
        {1e30f, INT_MAX, INT_MAX}, {-1e30f, INT_MIN, INT_MIN}, {inf, INT_MAX, INT_MAX}, {-inf, INT_MIN, INT_MIN},
        {nan, 0, 0},            {2147483648.0f, INT_MAX, INT_MAX}, {-2147483648.0f, INT_MIN, INT_MIN},
        {2147483520.0f, 2147483520, 2147483520},  // the largest float below 2^31
    };
    for (const row& r : rows) {
        EXPECT_EQ(intround(r.in), r.round) << r.in;
        EXPECT_EQ(inttrunc(r.in), r.trunc) << r.in;
    }
}
