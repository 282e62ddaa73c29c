// The aircraft's drawing geometry built by load_plane_geo without a window:
// the airfoil section's hinge points by the moving surface's chord, the
// edge incidences, mirrored wing normals facing out, finite normals at a
// pointed nose, weapon normals only for loaded slots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "KQ_DRPLANE.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"

namespace {

constexpr float k_chord = 2.0f, k_trat = 0.1f, k_span = 6.0f;

class PlaneGeo : public ::testing::Test {
protected:
    void SetUp() override
    {
        init_con_constants();
        std::memset(&pln[0], 0, sizeof pln[0]);
        std::memset(&afl[0], 0, sizeof afl[0]);
        std::memset(&flt[0], 0, sizeof flt[0]);
        std::memset(wpn[0], 0, sizeof wpn[0]);
    }
    // A straight, flat wing of chord 2 m and span 6 m as part w.
    static void wing(int w, int els)
    {
        acft_struct& a = pln[0];
        a.part_eq[w] = 1;
        a.els[w] = els;
        a.Croot[w] = a.Ctip[w] = k_chord;
        a.semilen_SEG[w] = k_span;
        a.element_len[w] = k_span / float(els);
        a.Xarm[w] = (w & 1) ? 1.0f : -1.0f;
        a.Yarm[w] = 0.5f;
        a.Zarm[w] = 0.25f;
        afl[0].t_rat[w][0][0] = afl[0].t_rat[w][1][0] = k_trat;
    }
    static const float* pt(int part, int s, int j) { return a_xyz[0][part][s][j]; }
};

TEST_F(PlaneGeo, HingePointsFollowTheMovingSurfaceChord)
{
    struct row { const char* what; float ail, flap; bool has_ail, has_flap; float x, y; };
    const row rows[] = {
        {"no surface", 0.3f, 0.3f, false, false, 0.5f, 5.0f / 22.0f},
        {"aileron 0.25", 0.25f, 0.0f, true, false, 0.5f, 5.0f / 22.0f},
        {"aileron 0.4", 0.4f, 0.0f, true, false, 0.35f, 4.0f / 11.0f},
        {"flap wins over aileron", 0.25f, 0.4f, true, true, 0.35f, 4.0f / 11.0f},
        {"chord 0.7 extends the line", 0.7f, 0.0f, true, false, 0.05f, 0.5f * 0.7f / 0.55f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        wing(9, 1);
        pln[0].ail1_crat = r.ail;
        pln[0].flap_crat = r.flap;
        pln[0].ail1[9][0] = r.has_ail;
        pln[0].flap[9][0] = r.has_flap;
        load_plane_geo(1, 0, 0, 0);
        for (int s = 0; s < 2; ++s) {
            // the quarter-chord point is the element's base: arm plus span
            const float bz = 0.25f, by = 0.5f;
            EXPECT_NEAR(pt(9, s, 5)[2] - bz, r.x * k_chord, 1e-5f);
            EXPECT_NEAR(pt(9, s, 8)[2] - bz, r.x * k_chord, 1e-5f);
            EXPECT_NEAR(pt(9, s, 5)[1] - by, r.y * k_chord * k_trat, 1e-5f);
            EXPECT_NEAR(pt(9, s, 8)[1] - by, -r.y * k_chord * k_trat, 1e-5f);
            // leading and trailing edges stay put
            EXPECT_NEAR(pt(9, s, 0)[2] - bz, -0.25f * k_chord, 1e-5f);
            EXPECT_NEAR(pt(9, s, 6)[2] - bz, 0.75f * k_chord, 1e-5f);
        }
        EXPECT_NEAR(pt(9, 0, 0)[0], 1.0f, 1e-5f);
        EXPECT_NEAR(pt(9, 1, 0)[0], 1.0f + k_span, 1e-4f);
    }
}

TEST_F(PlaneGeo, EdgeIncidencesAverageNeighboursExceptOnASingleElement)
{
    // leading edge: C = -0.25 c cos a, T = 0.25 c sin a (nose up for a > 0)
    auto incidence_at = [](int s) {
        const float* le = pt(9, s, 0);
        const float* te = pt(9, s, 6);  // 0.75 c aft, T = -0.75 c sin a
        return std::atan2(le[1] - te[1], te[2] - le[2]) / 0.0174532925f;
    };
    wing(9, 1);
    pln[0].anginc[9][0] = 3.0f;
    load_plane_geo(1, 0, 0, 0);
    EXPECT_NEAR(incidence_at(0), 3.0f, 1e-3f);
    EXPECT_NEAR(incidence_at(1), 3.0f, 1e-3f);

    // two elements of 0 and 4 degrees: edges at -2, 2 | 2, 6
    wing(9, 2);
    pln[0].anginc[9][0] = 0.0f;
    pln[0].anginc[9][1] = 4.0f;
    load_plane_geo(1, 0, 0, 0);
    const float want[4] = {-2.0f, 2.0f, 2.0f, 6.0f};
    for (int s = 0; s < 4; ++s) EXPECT_NEAR(incidence_at(s), want[s], 1e-3f) << s;
}

TEST_F(PlaneGeo, LeftAndRightWingNormalsAreMirroredAndFaceOut)
{
    wing(8, 2);
    wing(9, 2);
    load_plane_geo(1, 0, 0, 0);
    for (int s = 0; s < 4; ++s)
        for (int j = 0; j < 14; ++j) {
            SCOPED_TRACE(testing::Message() << "station " << s << " point " << j);
            const float* l = n_xyz[0][8][s][j];
            const float* r = n_xyz[0][9][s][j];
            EXPECT_NEAR(l[0], -r[0], 1e-5f);
            EXPECT_NEAR(l[1], r[1], 1e-5f);
            EXPECT_NEAR(l[2], r[2], 1e-5f);
            EXPECT_NEAR(std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]), 1.0f, 1e-4f);
            if (j >= 1 && j <= 5) {
                EXPECT_GT(r[1], 0.0f);  // upper half
            }
            if (j >= 8 && j <= 12) {
                EXPECT_LT(r[1], 0.0f);  // lower half
            }
        }
}

TEST_F(PlaneGeo, APointedNoseKeepsFiniteNormalsAndEmptyWeaponSlotsAreLeftAlone)
{
    acft_struct& a = pln[0];
    a.part_eq[36] = 1;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 18; ++j) {
            // a cone: station 0 a single point, then rings of growing radius
            const float ang = (j <= 8 ? float(j) : float(17 - j)) * 22.5f * 0.0174532925f;
            const float side = j <= 8 ? 1.0f : -1.0f;
            const float rad = 0.1f * float(i);
            a.body_X[36][i][j] = side * rad * std::sin(ang);
            a.body_Y[36][i][j] = rad * std::cos(ang);
            a.body_Z[36][i][j] = float(i) - 5.0f;
        }
    // weapon slot 0 loaded (same cone), slot 1 empty with a marker
    wpn[0][0].type = 3;
    std::memcpy(a.body_X[8], a.body_X[36], sizeof a.body_X[8]);
    std::memcpy(a.body_Y[8], a.body_Y[36], sizeof a.body_Y[8]);
    std::memcpy(a.body_Z[8], a.body_Z[36], sizeof a.body_Z[8]);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 18; ++j)
            for (int x = 0; x < 3; ++x) wpn_n_xyz[0][9][i][j][x] = 7.0f;
    load_plane_geo(1, 0, 0, 0);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 18; ++j) {
            for (const float* n : {n_xyz[0][36][i][j], wpn_n_xyz[0][8][i][j]}) {
                ASSERT_TRUE(std::isfinite(n[0]) && std::isfinite(n[1]) && std::isfinite(n[2])) << i << " " << j;
                EXPECT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1.0f, 1e-4f);
            }
            for (int x = 0; x < 3; ++x) EXPECT_EQ(wpn_n_xyz[0][9][i][j][x], 7.0f);
        }
    // the nose normals lie along the cone's axis side, the sides point out
    EXPECT_GT(n_xyz[0][36][5][0][1], 0.5f);   // top of the ring: up
    EXPECT_LT(n_xyz[0][36][5][8][1], -0.5f);  // bottom: down
}

TEST_F(PlaneGeo, ABodyFlatInHeightOrLengthKeepsFiniteCoordinatesAndNormals)
{
    // all points at one height and at one z: the paint coordinates take the
    // middle of their range where the range is zero
    acft_struct& a = pln[0];
    a.part_eq[45] = 1;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 18; ++j) {
            a.body_X[45][i][j] = 0.1f * float(i) + 0.01f * float(j);
            a.body_Y[45][i][j] = 1.0f;
            a.body_Z[45][i][j] = 2.0f;
        }
    load_plane_geo(1, 0, 0, 0);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 18; ++j) {
            const float* s = st[0][45][i][j];
            const float* n = n_xyz[0][45][i][j];
            ASSERT_TRUE(std::isfinite(s[0]) && std::isfinite(s[1])) << i << " " << j;
            ASSERT_TRUE(std::isfinite(n[0]) && std::isfinite(n[1]) && std::isfinite(n[2])) << i << " " << j;
            // the misc body box: 522..772 along, 395..520 around
            EXPECT_FLOAT_EQ(s[0], (522.0f + 0.5f * 250.0f) / 1024.0f);
            EXPECT_FLOAT_EQ(s[1], (395.0f + 0.5f * 125.0f) / 1024.0f);
        }
}

}  // namespace
