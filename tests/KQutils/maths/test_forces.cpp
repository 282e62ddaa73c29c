// Force and moment accumulation in body axes and the frame transforms:
// the sign of every moment against the cross product, the aerodynamic force
// turned by the flow angles, the thrust cants, and body/world round trips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

void clear_sums(int w)
{
    flit_struct& f = flt[w];
    f.faxil_prop = f.fside_prop = f.fnrml_prop = 0;
    f.faxil_aero = f.fside_aero = f.fnrml_aero = 0;
    f.faxil_gear = f.fside_gear = f.fnrml_gear = 0;
    f.L = f.M = f.N = 0;
}

// The stored sines and cosines of an attitude, as the integrator keeps them.
void set_attitude(int w, double the, double psi, double phi)
{
    flit_struct& f = flt[w];
    f.sinthe = float(std::sin(the * kDeg));
    f.costhe = float(std::cos(the * kDeg));
    f.sinpsi = float(std::sin(psi * kDeg));
    f.cospsi = float(std::cos(psi * kDeg));
    f.sinphi = float(std::sin(phi * kDeg));
    f.cosphi = float(std::cos(phi * kDeg));
}

void set_flow(double alpha, double beta)
{
    flt[0].sinalph = float(std::sin(alpha * kDeg));
    flt[0].cosalph = float(std::cos(alpha * kDeg));
    flt[0].sinbeta = float(std::sin(beta * kDeg));
    flt[0].cosbeta = float(std::cos(beta * kDeg));
}

struct sums {
    float faxil_prop, fside_prop, fnrml_prop, faxil_gear, fside_gear, fnrml_gear, L, M, N;
};

sums take(int w)
{
    const flit_struct& f = flt[w];
    return {f.faxil_prop, f.fside_prop, f.fnrml_prop, f.faxil_gear, f.fside_gear, f.fnrml_gear, f.L, f.M, f.N};
}

}  // namespace

// One row per accumulator: the force at its arms and the sums it must change.
TEST(Forces, SignTableOfTheAccumulators)
{
    struct row {
        const char* what;
        std::function<void()> add;
        sums want;
    };
    const row table[] = {
        // a thrust at the right wing yaws the nose left, no pitch
        {"thrust -1000 N at X 2", [] { addFaprop(3, -1000, 2, 0); }, {-1000, 0, 0, 0, 0, 0, 0, 0, -2000}},
        // an aft force above the centre of gravity pitches the nose up
        {"axial 100 N at Y 1.5", [] { addFaprop(3, 100, 0, 1.5f); }, {100, 0, 0, 0, 0, 0, 0, 150, 0}},
        // lift aft of the centre of gravity pitches the nose down
        {"lift 1000 N at Z 1", [] { addFnprop(3, 1000, 0, 1); }, {0, 0, 1000, 0, 0, 0, 0, -1000, 0}},
        // lift on the right wing rolls the left wing down
        {"lift 1000 N at X 3", [] { addFnprop(3, 1000, 3, 0); }, {0, 0, 1000, 0, 0, 0, -3000, 0, 0}},
        // a force to the right above the centre rolls right; aft of it yaws the nose left
        {"side 500 N at Y 2, Z 4", [] { addFsprop(3, 500, 2, 4); }, {0, 500, 0, 0, 0, 0, 1000, 0, -2000}},
        {"gear drag 800 N at X -1, Y -2", [] { addFagear(3, 800, -1, -2); }, {0, 0, 0, 800, 0, 0, 0, -1600, -800}},
        {"gear side -300 N at Y -2, Z -3", [] { addFsgear(3, -300, -2, -3); }, {0, 0, 0, 0, -300, 0, 600, 0, -900}},
        {"gear up 5000 N at X 1, Z -2", [] { addFngear(3, 5000, 1, -2); }, {0, 0, 0, 0, 0, 5000, -5000, 10000, 0}},
        {"index 8 adds nothing", [] { addFaprop(8, 1, 1, 1); addFngear(-1, 1, 1, 1); }, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const row& r : table) {
        clear_sums(3);
        r.add();
        const sums g = take(3);
        EXPECT_FLOAT_EQ(g.faxil_prop, r.want.faxil_prop) << r.what;
        EXPECT_FLOAT_EQ(g.fside_prop, r.want.fside_prop) << r.what;
        EXPECT_FLOAT_EQ(g.fnrml_prop, r.want.fnrml_prop) << r.what;
        EXPECT_FLOAT_EQ(g.faxil_gear, r.want.faxil_gear) << r.what;
        EXPECT_FLOAT_EQ(g.fside_gear, r.want.fside_gear) << r.what;
        EXPECT_FLOAT_EQ(g.fnrml_gear, r.want.fnrml_gear) << r.what;
        EXPECT_FLOAT_EQ(g.L, r.want.L) << r.what;
        EXPECT_FLOAT_EQ(g.M, r.want.M) << r.what;
        EXPECT_FLOAT_EQ(g.N, r.want.N) << r.what;
    }
}

// The three components of any force at any point give the moment r x F of
// mechanics, read in the aircraft's senses: M about +x (right), N about -y
// (down), L about -z (forward).
TEST(Forces, ComponentsAddUpToTheCrossProduct)
{
    const float pts[][6] = {
        {120, -340, 55, 1.5f, -0.7f, 3.2f}, {-10, 2000, -400, -6, 0.3f, -1.1f}, {0.5f, 0.25f, -7, 0, 2, 0}};
    for (const auto& t : pts) {
        const float side = t[0], nrml = t[1], axil = t[2], X = t[3], Y = t[4], Z = t[5];
        clear_sums(1);
        addFsprop(1, side, Y, Z);
        addFnprop(1, nrml, X, Z);
        addFaprop(1, axil, X, Y);
        const double mx = double(Y) * axil - double(Z) * nrml;
        const double my = double(Z) * side - double(X) * axil;
        const double mz = double(X) * nrml - double(Y) * side;
        EXPECT_NEAR(flt[1].M, mx, 1e-3);
        EXPECT_NEAR(flt[1].N, -my, 1e-3);
        EXPECT_NEAR(flt[1].L, -mz, 1e-3);

        // the moment-only forms add the same moments into the caller's variables
        float L = 0, M = 0, N = 0;
        addFsprop_MOMENT_ONLY(side, Y, Z, &L, &N);
        addFnprop_MOMENT_ONLY(nrml, X, Z, &L, &M);
        addFaprop_MOMENT_ONLY(axil, X, Y, &M, &N);
        EXPECT_FLOAT_EQ(L, flt[1].L);
        EXPECT_FLOAT_EQ(M, flt[1].M);
        EXPECT_FLOAT_EQ(N, flt[1].N);
    }
}

TEST(Forces, AerodynamicForceIsTurnedByTheFlowAngles)
{
    struct row {
        const char* what;
        double alpha, beta;
        float faxil, fside, fnrml, X, Y, Z;
        float L, M, N;
    };
    const row table[] = {
        // with no flow angles the path forces act as body forces
        {"lift aft", 0, 0, 0, 0, 1000, 0, 0, 2, 0, -2000, 0},
        {"drag on the right wing", 0, 0, 200, 0, 0, 4, 0, 0, 0, 0, 800},
        {"side force on the fin", 0, 0, 0, 300, 0, 0, 2, 5, 600, 0, -1500},
        // at 90 degrees of attack the drag pushes up through the body
        {"drag at alpha 90", 90, 0, 100, 0, 0, 0, 0, 3, 0, -300, 0},
        // at 90 degrees of sideslip the drag is a side force
        {"drag at beta 90", 0, 90, 100, 0, 0, 0, 1, 2, 100, 0, -200},
    };
    for (const row& r : table) {
        clear_sums(0);
        set_flow(r.alpha, r.beta);
        addFaero(r.faxil, r.fside, r.fnrml, r.X, r.Y, r.Z, -1, 0);
        // the sums keep the path axes
        EXPECT_FLOAT_EQ(flt[0].faxil_aero, r.faxil) << r.what;
        EXPECT_FLOAT_EQ(flt[0].fside_aero, r.fside) << r.what;
        EXPECT_FLOAT_EQ(flt[0].fnrml_aero, r.fnrml) << r.what;
        EXPECT_NEAR(flt[0].L, r.L, 1e-3) << r.what;
        EXPECT_NEAR(flt[0].M, r.M, 1e-3) << r.what;
        EXPECT_NEAR(flt[0].N, r.N, 1e-3) << r.what;
    }

    // at zero flow angles the moments equal those of the body accumulators
    set_flow(0, 0);
    clear_sums(0);
    addFaero(-150, 70, 900, 1.2f, -0.4f, 2.5f, -1, -1);
    const float L = flt[0].L, M = flt[0].M, N = flt[0].N;
    clear_sums(0);
    addFaprop(0, -150, 1.2f, -0.4f);
    addFsprop(0, 70, -0.4f, 2.5f);
    addFnprop(0, 900, 1.2f, 2.5f);
    EXPECT_FLOAT_EQ(L, flt[0].L);
    EXPECT_FLOAT_EQ(M, flt[0].M);
    EXPECT_FLOAT_EQ(N, flt[0].N);
}

TEST(Forces, ElementForceIsKeptOnlyForAnElementInRange)
{
    set_flow(5, 2);
    std::memset(flt[0].force_XYZ, 0, sizeof flt[0].force_XYZ);
    clear_sums(0);
    addFaero(-3, 4, 5, 0, 0, 0, 12, 9);
    EXPECT_EQ(flt[0].force_XYZ[12][9][0], 4.0f);  // side
    EXPECT_EQ(flt[0].force_XYZ[12][9][1], 5.0f);  // normal
    EXPECT_EQ(flt[0].force_XYZ[12][9][2], -3.0f); // axial

    const float before[3] = {flt[0].force_XYZ[56][9][0], flt[0].force_XYZ[56][9][1], flt[0].force_XYZ[56][9][2]};
    const int bad[][2] = {{-1, 3}, {3, -1}, {57, 0}, {0, 10}};
    for (const auto& b : bad) {
        clear_sums(0);
        addFaero(10, 20, 30, 1, 1, 1, b[0], b[1]);
        // the force still counts
        EXPECT_EQ(flt[0].faxil_aero, 10.0f);
        EXPECT_NE(flt[0].M, 0.0f);
    }
    EXPECT_EQ(flt[0].force_XYZ[56][9][0], before[0]);
    EXPECT_EQ(flt[0].force_XYZ[56][9][1], before[1]);
    EXPECT_EQ(flt[0].force_XYZ[56][9][2], before[2]);
    float rest = 0;
    for (int en = 0; en < FLT_PART_DIM; ++en)
        for (int el = 0; el < FLT_ELEM_DIM; ++el)
            if (en != 12 || el != 9) rest += std::fabs(flt[0].force_XYZ[en][el][0]) + std::fabs(flt[0].force_XYZ[en][el][2]);
    EXPECT_EQ(rest, 0.0f);
}

TEST(Forces, ReleasedStoresAddIntoTheirOwnSums)
{
    std::memset(&flt[0], 0, sizeof flt[0]);
    float fa = 1, fs = 2, fn = 3, L = 0, M = 0, N = 0;
    const float sa = float(std::sin(90 * kDeg)), ca = float(std::cos(90 * kDeg));
    BOMB_addFaero(sa, ca, 0, 1, 100, 0, 0, 0, 0, 3, &fa, &fs, &fn, &L, &M, &N);
    EXPECT_FLOAT_EQ(fa, 101);
    EXPECT_FLOAT_EQ(fs, 2);
    EXPECT_FLOAT_EQ(fn, 3);
    EXPECT_NEAR(M, -300, 1e-3);
    EXPECT_EQ(flt[0].faxil_aero, 0.0f);
    EXPECT_EQ(flt[0].M, 0.0f);
}

TEST(Frames, ThrustCantsTurnTheThrustLine)
{
    struct row {
        float side, vert;
        float x, y, z;  // (0, 0, -1000) in body axes
    };
    const row table[] = {
        {0, 0, 0, 0, -1000},
        {90, 0, 1000, 0, 0},        // canted fully right
        {0, 90, 0, 1000, 0},        // canted fully up: a lift engine
        {30, 0, 500, 0, -866.025f},
        {0, -10, 0, -173.648f, -984.808f},
    };
    for (const row& r : table) {
        flt[2].sidecant[5] = r.side;
        flt[2].vertcant[5] = r.vert;
        float x, y, z;
        xfrm3d_vec(0, 0, -1000, &x, &y, &z, 2, 5);
        EXPECT_NEAR(x, r.x, 0.01) << r.side << " " << r.vert;
        EXPECT_NEAR(y, r.y, 0.01) << r.side << " " << r.vert;
        EXPECT_NEAR(z, r.z, 0.01) << r.side << " " << r.vert;
    }
    // both cants: the length is kept
    flt[2].sidecant[5] = 17;
    flt[2].vertcant[5] = -41;
    float x, y, z;
    xfrm3d_vec(3, -4, 12, &x, &y, &z, 2, 5);
    EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 13.0, 1e-4);
    // indices outside the tables: no cant
    xfrm3d_vec(3, -4, 12, &x, &y, &z, 2, 8);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(y, -4.0f);
    EXPECT_EQ(z, 12.0f);
}

TEST(Frames, BodyAxesInTheWorld)
{
    struct row {
        const char* what;
        double the, psi, phi;
        float bx, by, bz;  // body vector
        float wx, wy, wz;  // the same in the world: x east, y up, z south
    };
    const row table[] = {
        {"level north, forward", 0, 0, 0, 0, 0, -1, 0, 0, -1},
        {"heading 90, forward points east", 0, 90, 0, 0, 0, -1, 1, 0, 0},
        {"heading 180, right wing points west", 0, 180, 0, 1, 0, 0, -1, 0, 0},
        {"pitch 90, forward points up", 90, 0, 0, 0, 0, -1, 0, 1, 0},
        {"pitch 90, up points south", 90, 0, 0, 0, 1, 0, 0, 0, 1},
        {"roll 90, right wing points down", 0, 0, 90, 1, 0, 0, 0, -1, 0},
        {"roll 90 heading 90, up points south", 0, 90, 90, 0, 1, 0, 0, 0, 1},
        {"pitch 30 heading 270, forward", 30, 270, 0, 0, 0, -1, -0.866025f, 0.5f, 0},
    };
    for (const row& r : table) {
        set_attitude(4, r.the, r.psi, r.phi);
        float x, y, z;
        lcl_to_wrl(r.bx, r.by, r.bz, &x, &y, &z, 4);
        EXPECT_NEAR(x, r.wx, 1e-5) << r.what;
        EXPECT_NEAR(y, r.wy, 1e-5) << r.what;
        EXPECT_NEAR(z, r.wz, 1e-5) << r.what;
        // and back
        float bx, by, bz;
        wrl_to_lcl(r.wx, r.wy, r.wz, &bx, &by, &bz, 4);
        EXPECT_NEAR(bx, r.bx, 1e-5) << r.what;
        EXPECT_NEAR(by, r.by, 1e-5) << r.what;
        EXPECT_NEAR(bz, r.bz, 1e-5) << r.what;
    }
}

TEST(Frames, RoundTripsOverManyAttitudes)
{
    const float v[3] = {3.5f, -120.25f, 47};
    for (int the = -90; the <= 90; the += 15)
        for (int psi = 0; psi < 360; psi += 37)
            for (int phi = -180; phi <= 180; phi += 45) {
                set_attitude(6, the, psi, phi);
                float x, y, z, bx, by, bz;
                lcl_to_wrl(v[0], v[1], v[2], &x, &y, &z, 6);
                // a turn keeps lengths
                ASSERT_NEAR(std::sqrt(x * x + y * y + z * z), std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 1e-3);
                wrl_to_lcl(x, y, z, &bx, &by, &bz, 6);
                ASSERT_NEAR(bx, v[0], 1e-3) << the << " " << psi << " " << phi;
                ASSERT_NEAR(by, v[1], 1e-3) << the << " " << psi << " " << phi;
                ASSERT_NEAR(bz, v[2], 1e-3) << the << " " << psi << " " << phi;
            }
    // an aircraft index outside the table gives the zero vector
    float x = 9, y = 9, z = 9;
    lcl_to_wrl(1, 2, 3, &x, &y, &z, 8);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(z, 0.0f);
    wrl_to_lcl(1, 2, 3, &x, &y, &z, -1);
    EXPECT_EQ(x, 0.0f);
}
