// The attitude quaternion: set from angles and read back, heading wrap,
// integration of constant body rates, a loop through the vertical, the
// length kept over a long flight, and agreement with the body/world frame.
#include <gtest/gtest.h>

#include <cmath>

#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

double norm(const float* q)
{
    return std::sqrt(double(q[0]) * q[0] + double(q[1]) * q[1] + double(q[2]) * q[2] + double(q[3]) * q[3]);
}

// The angles of the quaternion, read after one step with no rotation.
void angles_of(float* q, float* the, float* psi, float* phi)
{
    const float keep = mnw.prd;
    mnw.prd = 0.02f;
    update_quaternion(0, 0, 0, the, psi, phi, q);
    mnw.prd = keep;
}

// Difference of two headings, -180..180.
double dpsi(double a, double b)
{
    double d = std::fmod(a - b, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

TEST(Quaternion, IdentityStaysPut)
{
    float q[4] = {9, 9, 9, 9};
    init_quaternion(0, 0, 0, q);
    EXPECT_EQ(q[0], 1.0f);
    EXPECT_EQ(q[1], 0.0f);
    EXPECT_EQ(q[2], 0.0f);
    EXPECT_EQ(q[3], 0.0f);
    float the = 5, psi = 5, phi = 5;
    mnw.prd = 0.05f;
    for (int k = 0; k < 100; ++k) update_quaternion(0, 0, 0, &the, &psi, &phi, q);
    EXPECT_EQ(q[0], 1.0f);
    EXPECT_EQ(q[1], 0.0f);
    EXPECT_EQ(q[2], 0.0f);
    EXPECT_EQ(q[3], 0.0f);
    EXPECT_EQ(the, 0.0f);
    EXPECT_EQ(psi, 0.0f);
    EXPECT_EQ(phi, 0.0f);
}

TEST(Quaternion, AnglesComeBack)
{
    struct row {
        float the, psi, phi;     // set
        float rthe, rpsi, rphi;  // read back
    };
    const row table[] = {
        {10, 250, -30, 10, 250, -30},
        {0, -90, 0, 0, 270, 0},    // heading wraps into 0..360
        {0, 360, 0, 0, 0, 0},
        {-45, 10, 170, -45, 10, 170},
        {60, 359.5f, -179, 60, 359.5f, -179},
        {-89, 123, 45, -89, 123, 45},
        {20, 90, 200, 20, 90, -160},  // roll wraps into -180..180
    };
    for (const row& r : table) {
        float q[4];
        init_quaternion(r.the, r.psi, r.phi, q);
        EXPECT_NEAR(norm(q), 1.0, 1e-6);
        float the, psi, phi;
        angles_of(q, &the, &psi, &phi);
        EXPECT_NEAR(the, r.rthe, 2e-3) << r.the << " " << r.psi << " " << r.phi;
        EXPECT_NEAR(dpsi(psi, r.rpsi), 0.0, 2e-3) << r.the << " " << r.psi << " " << r.phi;
        EXPECT_GE(psi, 0.0f);
        EXPECT_LE(psi, 360.0f);
        EXPECT_NEAR(phi, r.rphi, 2e-3) << r.the << " " << r.psi << " " << r.phi;
    }
}

TEST(Quaternion, ConstantRatesIntegrate)
{
    struct row {
        const char* what;
        float the0, psi0, phi0;
        float P, Q, R;
        float the1, psi1, phi1;  // after 1 s in 100 steps
        float tol;
    };
    const row table[] = {
        // 0.1 rad/s for a second: 5.73 degrees
        {"pitch up", 0, 0, 0, 0, 0.1f, 0, 5.7296f, 0, 0, 0.01f},
        {"pitch up on a heading", 0, 30, 0, 0, 0.1f, 0, 5.7296f, 30, 0, 0.01f},
        {"roll right", 0, 0, 0, 0.2f, 0, 0, 0, 0, 11.459f, 0.01f},
        {"roll left from a bank", 0, 200, 10, -0.2f, 0, 0, 0, 200, -1.459f, 0.01f},
        // the heading wraps through north
        {"yaw right across north", 0, 355, 0, 0, 0, 0.2f, 0, 6.459f, 0, 0.01f},
        {"yaw left across north", 0, 5, 0, 0, 0, -0.2f, 0, 353.541f, 0, 0.01f},
        // a body yaw rate in a 90 degree bank pitches the nose down
        {"yaw in a knife edge", 0, 0, 90, 0, 0, 0.1f, -5.7296f, 0, 90, 0.02f},
    };
    mnw.prd = 0.01f;
    for (const row& r : table) {
        float q[4];
        init_quaternion(r.the0, r.psi0, r.phi0, q);
        float the = r.the0, psi = r.psi0, phi = r.phi0;
        for (int k = 0; k < 100; ++k) update_quaternion(r.P, r.Q, r.R, &the, &psi, &phi, q);
        EXPECT_NEAR(the, r.the1, r.tol) << r.what;
        EXPECT_NEAR(dpsi(psi, r.psi1), 0.0, r.tol) << r.what;
        EXPECT_GE(psi, 0.0f) << r.what;
        EXPECT_LE(psi, 360.0f) << r.what;
        EXPECT_NEAR(phi, r.phi1, r.tol) << r.what;
    }
}

TEST(Quaternion, ALoopPassesTheVertical)
{
    float q[4];
    init_quaternion(0, 40, 0, q);
    float the = 0, psi = 40, phi = 0;
    mnw.prd = 0.002f;
    float top = -100;
    bool over = false;
    // half a loop at 1 rad/s: pi seconds
    for (int k = 0; k < 1571; ++k) {
        update_quaternion(0, 1, 0, &the, &psi, &phi, q);
        ASSERT_NEAR(norm(q), 1.0, 1e-5) << k;
        ASSERT_GE(the, -90.0f);
        ASSERT_LE(the, 90.0f);
        top = std::fmax(top, the);
        if (k > 800 && the < 80) over = true;
    }
    EXPECT_GT(top, 89.5f);
    ASSERT_TRUE(over);
    // inverted, heading the other way: psi and phi flipped by 180
    EXPECT_NEAR(the, 0.0f, 0.2f);
    EXPECT_NEAR(dpsi(psi, 220), 0.0, 0.2);
    EXPECT_NEAR(std::fabs(phi), 180.0f, 0.2f);
}

TEST(Quaternion, StaysAUnitQuaternionOverALongFlight)
{
    float q[4];
    init_quaternion(5, 100, -20, q);
    float the = 5, psi = 100, phi = -20;
    mnw.prd = 0.025f;
    for (int k = 0; k < 200000; ++k) {
        const float t = 0.001f * float(k);
        update_quaternion(0.8f * std::sin(t), 0.3f + 0.2f * std::cos(0.7f * t), -0.5f * std::sin(1.3f * t), &the, &psi,
                          &phi, q);
    }
    EXPECT_NEAR(norm(q), 1.0, 1e-5);
    EXPECT_TRUE(std::isfinite(the) && std::isfinite(psi) && std::isfinite(phi));
}

TEST(Quaternion, ALostQuaternionStartsAgainFromTheAngles)
{
    float q[4] = {0, 0, 0, 0};  // a store's record before its first start
    float the = 12, psi = 300, phi = -7;
    mnw.prd = 0.02f;
    update_quaternion(0, 0, 0, &the, &psi, &phi, q);
    EXPECT_NEAR(norm(q), 1.0, 1e-6);
    EXPECT_NEAR(the, 12, 1e-3);
    EXPECT_NEAR(psi, 300, 1e-3);
    EXPECT_NEAR(phi, -7, 1e-3);

    float nq[4] = {NAN, 0, 0, 0};
    update_quaternion(0.1f, 0, 0, &the, &psi, &phi, nq);
    EXPECT_TRUE(std::isfinite(nq[0]));
    EXPECT_NEAR(psi, 300, 0.1);
}

// The quaternion's body axes and the body/world transform agree: the
// direction cosines (north, east, down to forward, right, down) give the same
// world directions as lcl_to_wrl of the same angles.
TEST(Quaternion, AgreesWithTheBodyFrame)
{
    const float att[][3] = {{0, 0, 0}, {10, 250, -30}, {-60, 45, 120}, {80, 300, 10}};
    for (const auto& a : att) {
        float q[4];
        init_quaternion(a[0], a[1], a[2], q);
        const double q0 = q[0], q1 = q[1], q2 = q[2], q3 = q[3];
        // rows of the direction-cosine matrix: forward and right in north, east, down
        const double fwd[3] = {q0 * q0 + q1 * q1 - q2 * q2 - q3 * q3, 2 * (q1 * q2 + q0 * q3), 2 * (q1 * q3 - q0 * q2)};
        const double rgt[3] = {2 * (q1 * q2 - q0 * q3), q0 * q0 - q1 * q1 + q2 * q2 - q3 * q3, 2 * (q2 * q3 + q0 * q1)};

        flit_struct& f = flt[5];
        f.sinthe = float(std::sin(a[0] * kDeg));
        f.costhe = float(std::cos(a[0] * kDeg));
        f.sinpsi = float(std::sin(a[1] * kDeg));
        f.cospsi = float(std::cos(a[1] * kDeg));
        f.sinphi = float(std::sin(a[2] * kDeg));
        f.cosphi = float(std::cos(a[2] * kDeg));
        float x, y, z;
        lcl_to_wrl(0, 0, -1, &x, &y, &z, 5);  // forward; world east, up, south
        EXPECT_NEAR(x, fwd[1], 1e-5);
        EXPECT_NEAR(y, -fwd[2], 1e-5);
        EXPECT_NEAR(z, -fwd[0], 1e-5);
        lcl_to_wrl(1, 0, 0, &x, &y, &z, 5);  // right wing
        EXPECT_NEAR(x, rgt[1], 1e-5);
        EXPECT_NEAR(y, -rgt[2], 1e-5);
        EXPECT_NEAR(z, -rgt[0], 1e-5);
    }
}
