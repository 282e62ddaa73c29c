// The aircraft editor's body smoothing and copying tools on bodies drawn in
// the test: a fair body is a fixed point, a flat side turns elliptic, the
// second mode keeps the size, the grid holds every point, and a mirrored wing
// differs from its source only in its side.
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"
#include "PLN_PROCS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

constexpr int Q = 36;                // the fuselage: 12 stations of 18 points
constexpr int S = 12, N = 18;
constexpr float k_pi = 3.14159265358979f;

// Point k of 18 around a section: 0 on top, 8 and 9 at the bottom, 17 back
// on top.
float angle(int k) { return k < N / 2 ? 2 * k_pi * k / (N - 2) : 2 * k_pi * (k - 1) / (N - 2); }

acft_struct& clear_record()
{
    std::memset(static_cast<void*>(&pln[0]), 0, sizeof pln[0]);
    pln[0].body_r[Q] = 10.0f;
    return pln[0];
}

// Section j: an ellipse of half-width w and half-height h about height c, in
// the plane z.
void ellipse(acft_struct& a, int j, float w, float h, float c, float z)
{
    for (int k = 0; k < N; ++k) {
        a.body_X[Q][j][k] = w * std::sin(angle(k));
        a.body_Y[Q][j][k] = h * std::cos(angle(k)) + c;
        a.body_Z[Q][j][k] = z;
    }
}

float max_gap(const acft_struct& a, const acft_struct& b)
{
    float gap = 0;
    for (int j = 0; j < S; ++j)
        for (int k = 0; k < N; ++k) {
            gap = std::fmax(gap, std::fabs(a.body_X[Q][j][k] - b.body_X[Q][j][k]));
            gap = std::fmax(gap, std::fabs(a.body_Y[Q][j][k] - b.body_Y[Q][j][k]));
            gap = std::fmax(gap, std::fabs(a.body_Z[Q][j][k] - b.body_Z[Q][j][k]));
        }
    return gap;
}

acft_struct g_before;  // too large for the stack

}  // namespace

TEST(PlnSmooth, AFairBodyIsLeftAsItIs)
{
    acft_struct& a = clear_record();
    for (int j = 0; j < S; ++j) ellipse(a, j, 1.0f + 0.2f * j, 1.5f, 0.3f, 2.0f * j);
    g_before = a;
    smoothit_main(Q, 0, 0);
    EXPECT_LT(max_gap(a, g_before), 1e-5f);
}

TEST(PlnSmooth, AFlatSideBecomesTheEllipseOfItsHalfWidthAndHeight)
{
    acft_struct& a = clear_record();
    // a box 2 wide and 3 high about height 0.5: every side point out at 1
    for (int j = 0; j < S; ++j)
        for (int k = 0; k < N; ++k) {
            const float ang = angle(k);
            a.body_X[Q][j][k] = (k == 0 || k == 8 || k == 9 || k == 17) ? 0.0f : 1.0f;
            a.body_Y[Q][j][k] = 0.5f + 1.5f * (std::fabs(std::cos(ang)) < 0.3f ? std::cos(ang)
                                                                                : (std::cos(ang) > 0 ? 1.0f : -1.0f));
            a.body_Z[Q][j][k] = float(j);
        }
    for (int step = 0; step < 100; ++step) smoothit_main(Q, 0, 0);
    acft_struct& fair = g_before;
    fair = a;
    for (int j = 0; j < S; ++j) ellipse(fair, j, 1.0f, 1.5f, 0.5f, float(j));
    EXPECT_LT(max_gap(a, fair), 1e-3f);
}

TEST(PlnSmooth, TheSecondModeKeepsTheMeanRadius)
{
    acft_struct& a = clear_record();
    // a lumpy body, growing and shrinking along its length
    for (int j = 0; j < S; ++j) {
        ellipse(a, j, 1.0f + 0.4f * std::sin(0.7f * j), 1.2f, 0.0f, 1.5f * j);
        for (int k = 0; k < N; k += 3) a.body_X[Q][j][k] *= 1.3f;
    }
    const float R = smoothit_ret_ave_rad(Q, S, N);
    for (int step = 0; step < 100; ++step) smoothit_main(Q, 1, 0);
    EXPECT_NEAR(smoothit_ret_ave_rad(Q, S, N), R, 1e-3f * R);
}

TEST(PlnSmooth, OnlyStationsInOrderAreSmoothedAlongTheBody)
{
    struct order_case {
        float dz;       // station spacing
        bool changes;   // the sizes along the body are pulled together
    };
    for (order_case c : {order_case{1.0f, true}, order_case{0.0f, false}, order_case{-1.0f, false}}) {
        acft_struct& a = clear_record();
        // fair sections, the middle one twice as wide as its neighbours
        for (int j = 0; j < S; ++j) ellipse(a, j, j == 5 ? 2.0f : 1.0f, 1.0f, 0.0f, c.dz * j);
        smoothit_main(Q, 1, 0);
        const float middle = a.body_X[Q][5][4], neighbour = a.body_X[Q][4][4];
        if (c.changes) {
            EXPECT_LT(middle / neighbour, 2.0f - 1e-3f) << c.dz;
        } else {
            EXPECT_NEAR(middle / neighbour, 2.0f, 1e-5f) << c.dz;
        }
    }
}

TEST(PlnSmooth, APointBeyondTheGridComesBackToItsEdge)
{
    acft_struct& a = clear_record();
    a.body_r[Q] = 2.0f;
    for (int j = 0; j < S; ++j) ellipse(a, j, 1.0f, 1.0f, 0.0f, float(j));
    a.body_X[Q][6][4] = 5.0f;   // dragged out sideways
    a.body_Y[Q][3][0] = 7.0f;   // and up
    smoothit_main(Q, 0, 0);
    EXPECT_EQ(a.body_X[Q][6][4], 2.0f);
    EXPECT_EQ(a.body_Y[Q][3][0], 2.0f);
    for (int j = 0; j < S; ++j)
        for (int k = 0; k < N; ++k) {
            EXPECT_LE(std::fabs(a.body_X[Q][j][k]), 2.0f);
            EXPECT_LE(std::fabs(a.body_Y[Q][j][k]), 2.0f);
        }
}

TEST(PlnSmooth, AMirroredWingDiffersOnlyInItsSide)
{
    acft_struct& a = clear_record();
    std::snprintf(a.Rafl0[9], 40, "root.afl");
    std::snprintf(a.Rafl1[9], 40, "root2.afl");
    std::snprintf(a.Tafl0[9], 40, "tip.afl");
    std::snprintf(a.Tafl1[9], 40, "tip2.afl");
    a.sweep1[9] = 12;
    a.sweep2[9] = 40;
    a.dihed1[9] = 5;
    a.dihed2[9] = 7;
    a.semilen_SEG[9] = 16;
    a.Croot[9] = 6;
    a.Ctip[9] = 4;
    a.Xarm[9] = 2.5f;
    a.Yarm[9] = -1;
    a.Zarm[9] = 3;
    afl[0].t_rat[9][0][0] = 0.15f;
    afl[0].t_rat[9][1][0] = 0.12f;
    a.varsweepEQ[9] = 1;
    a.vardihedEQ[9] = 1;
    a.els[9] = 6;
    for (int i = 0; i < 6; ++i) {
        a.anginc[9][i] = 2.0f - 0.3f * i;
        a.ail1[9][i] = i >= 4;
        a.ail2[9][i] = i == 3;
        a.splr[9][i] = i == 2;
        a.flap[9][i] = i < 2;
        a.slat[9][i] = 1;
        a.sbrk[9][i] = i == 1;
        a.drud[9][i] = i == 5;
        a.elev[9][i] = i == 0;
        a.rudd[9][i] = i == 4;
        a.inc_ail[9][i] = i == 3;
        a.inc_vec[9][i] = i == 2;
    }
    copy_foil(9, 8, 1);
    EXPECT_EQ(a.Xarm[8], -2.5f);
    EXPECT_STREQ(a.Rafl0[8], "root.afl");
    EXPECT_STREQ(a.Rafl1[8], "root2.afl");
    EXPECT_STREQ(a.Tafl0[8], "tip.afl");
    EXPECT_STREQ(a.Tafl1[8], "tip2.afl");
    EXPECT_EQ(a.sweep1[8], 12);
    EXPECT_EQ(a.sweep2[8], 40);
    EXPECT_EQ(a.dihed1[8], 5);
    EXPECT_EQ(a.dihed2[8], 7);
    EXPECT_EQ(a.semilen_SEG[8], 16);
    EXPECT_EQ(a.Croot[8], 6);
    EXPECT_EQ(a.Ctip[8], 4);
    EXPECT_EQ(a.Yarm[8], -1);
    EXPECT_EQ(a.Zarm[8], 3);
    EXPECT_EQ(afl[0].t_rat[8][0][0], 0.15f);
    EXPECT_EQ(afl[0].t_rat[8][1][0], 0.12f);
    EXPECT_EQ(a.varsweepEQ[8], 1);
    EXPECT_EQ(a.vardihedEQ[8], 1);
    EXPECT_EQ(a.els[8], 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(a.anginc[8][i], a.anginc[9][i]) << i;
        EXPECT_EQ(a.ail1[8][i], a.ail1[9][i]) << i;
        EXPECT_EQ(a.ail2[8][i], a.ail2[9][i]) << i;
        EXPECT_EQ(a.splr[8][i], a.splr[9][i]) << i;
        EXPECT_EQ(a.flap[8][i], a.flap[9][i]) << i;
        EXPECT_EQ(a.slat[8][i], a.slat[9][i]) << i;
        EXPECT_EQ(a.sbrk[8][i], a.sbrk[9][i]) << i;
        EXPECT_EQ(a.drud[8][i], a.drud[9][i]) << i;
        EXPECT_EQ(a.elev[8][i], a.elev[9][i]) << i;
        EXPECT_EQ(a.rudd[8][i], a.rudd[9][i]) << i;
        EXPECT_EQ(a.inc_ail[8][i], a.inc_ail[9][i]) << i;
        EXPECT_EQ(a.inc_vec[8][i], a.inc_vec[9][i]) << i;
    }
    // without mirroring the side is kept
    copy_foil(9, 10, 0);
    EXPECT_EQ(a.Xarm[10], 2.5f);
}
