// Runway strips, markings, wind socks and the on-runway test; runway lights.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "SCN_AIRPORTS.h"
#include "runway_fixture.h"

using namespace runway_fixture;

namespace {

// Builds small airports from runway specifications and checks the pavement pieces, corners, wind
// socks, lights and on-runway test that result. A test sets up one runway with single(), or
// several with airport(), runway() and build() in that order, then reads the shared geo_ arrays,
// which the next build fills again. The helpers copy one slot's range of those arrays into a
// vector, so expectations can index from the runway's first end. The closing tests need no built
// airport: they call the drawing rules directly for light direction, slope colours, flasher timing
// and sign numbers.
std::vector<int> textures(int geo)
{
    std::vector<int> t;
    // The upper bound is included, so the vector holds one entry more than there are pieces: the
    // last belongs to the row of corners that closes the strip.
    for (int p = geo_lo_run[geo]; p <= geo_hi_run[geo]; ++p) t.push_back(geo_runtex[p]);
    return t;
}

// N pieces need N + 1 rows of corners, so the difference of the inclusive bounds is the piece
// count. The last real piece is therefore t[N - 1].
int pieces(int geo) { return geo_hi_run[geo] - geo_lo_run[geo]; }

// Counts only the entries below last; passing pieces() keeps the closing row out of the count.
int count_of(const std::vector<int>& t, int code, int last)
{
    int n = 0;
    for (int k = 0; k < last; ++k) n += t[k] == code;
    return n;
}

// number piece: tens and units halves, asphalt
constexpr int num_piece(int n) { return (72 + 2 * (n / 10)) * 1000 + 80 + 2 * (n % 10); }
// The far end is seen turned round, so the units half comes first: 27 gives (80 + 14) * 1000 + 72
// + 4 = 94076, while num_piece(27) would give 76094.
constexpr int far_piece(int n) { return (80 + 2 * (n % 10)) * 1000 + 72 + 2 * (n / 10); }

}  // namespace

TEST(RunwayGeo, ClassByLength)
{
    // The lengths sit on either side of the class limits: 1500 m still has no threshold bars and
    // 1501 m has them. A count of 2 means one piece at each end.
    struct row {
        float len;
        int thresh, dist, td3;
    } rows[] = {{1500, 0, 0, 0}, {1501, 2, 2, 0}, {2501, 2, 2, 2}};
    for (const row& r : rows) {
        rwy_spec s;
        s.len = r.len;
        single(s);
        const auto t = textures(0);
        const int N = pieces(0);
        // Pieces are nominally 45 m long and the count is rounded: 2501 / 45 = 55.6 gives 56,
        // while 1500 and 1501 both give 33, so only the markings tell those two apart.
        EXPECT_EQ(N, int(std::lround(r.len / 45))) << r.len;
        EXPECT_EQ(count_of(t, 62, N), r.thresh) << r.len;
        EXPECT_EQ(count_of(t, 100, N), r.dist) << r.len;
        EXPECT_EQ(count_of(t, 106, N), r.td3) << r.len;
        EXPECT_EQ(count_of(t, num_piece(9), N), 1) << r.len;
        EXPECT_EQ(count_of(t, far_piece(27), N), 1) << r.len;
        if (r.len == 1500) {
            EXPECT_EQ(t[0], num_piece(9));
            EXPECT_EQ(t[N - 1], far_piece(27));
            EXPECT_EQ(t[1], 112);
        }
        if (r.len == 2501) {
            // threshold, number, 3-bar marks, centre, distance marker, ..., 2-bar at 6 and 8, 1-bar at 10, 12
            EXPECT_EQ(t[0], 62);
            EXPECT_EQ(t[1], num_piece(9));
            EXPECT_EQ(t[2], 106);
            EXPECT_EQ(t[4], 100);
            EXPECT_EQ(t[6], 104);
            EXPECT_EQ(t[8], 104);
            EXPECT_EQ(t[10], 102);
            EXPECT_EQ(t[12], 102);
            // The far end mirrors the first: piece 2 counted back from N - 1 is N - 3.
            EXPECT_EQ(t[N - 3], 106);
        }
    }
}

TEST(RunwayGeo, SideLetterShiftsTheNumber)
{
    rwy_spec s;
    s.num = "09L";
    single(s);
    const auto t = textures(0);
    const int N = pieces(0);
    ASSERT_EQ(N, 27);  // 1200 / 45
    // The letter takes the outermost piece and pushes the number one piece inward. Seen from the
    // far end left becomes right, so 66 here pairs with 70 there, while a C keeps 68 at both ends.
    EXPECT_EQ(t[0], 66);
    EXPECT_EQ(t[1], num_piece(9));
    EXPECT_EQ(t[N - 1], 70);
    EXPECT_EQ(t[N - 2], far_piece(27));
    s.num = "09C";
    single(s);
    EXPECT_EQ(textures(0)[0], 68);
    EXPECT_EQ(textures(0)[pieces(0) - 1], 68);
}

TEST(RunwayGeo, ReciprocalNumbersAndConcrete)
{
    struct row {
        const char* num;
        // The far number is 18 away, kept within 1 to 36: 20 gives 02, hence 84072 with a zero
        // tens digit, and 36 gives 18. On concrete both halves are one higher than on asphalt, so
        // 72098 becomes 73099.
        int tex, first, far;
    } rows[] = {{"18x", RWY_TEX_ASPHALT, 74096, 92078},
                {"20x", RWY_TEX_ASPHALT, 76080, 84072},
                {"36x", RWY_TEX_ASPHALT, 78092, 96074},
                {"09x", RWY_TEX_CONCRETE, 73099, 95077}};
    for (const row& r : rows) {
        rwy_spec s;
        s.num = r.num;
        s.tex = r.tex;
        single(s);
        const auto t = textures(0);
        EXPECT_EQ(t[0], r.first) << r.num;
        EXPECT_EQ(t[pieces(0) - 1], r.far) << r.num;
        EXPECT_EQ(t[1], r.tex == RWY_TEX_CONCRETE ? 113 : 112) << r.num;
    }
}

TEST(RunwayGeo, SurfacesGrassHelipadLakebed)
{
    rwy_spec s;
    s.tex = 114;
    single(s);
    auto t = textures(0);
    int N = pieces(0);
    // Runs to N inclusive to cover the closing row too, which carries the plain 114; the end
    // texture 122 sits on the first and last real pieces.
    for (int k = 0; k <= N; ++k) EXPECT_EQ(t[k], k == 0 || k == N - 1 ? 122 : 114) << k;
    s.tex = 117;
    single(s);
    EXPECT_EQ(pieces(0), 1);
    EXPECT_EQ(textures(0)[0], 117);
    s.tex = 121;
    single(s);
    t = textures(0);
    for (int v : t) EXPECT_EQ(v, 121);
}

TEST(RunwayGeo, WidthRules)
{
    rwy_spec s;
    s.len = 3000;
    s.width = 50;  // exactly 50 m: plain bars
    single(s);
    EXPECT_EQ(textures(0)[0], 62);
    s.width = 51;
    single(s);
    EXPECT_EQ(textures(0)[0], 64);
    // wider than twice the length, a connector of no width: one piece each
    for (float w : {30.0f, 0.0f}) {
        // 10 / 45 rounds to 0, so the single piece expected here cannot come from the rounding
        // alone.
        s.len = 10;
        s.width = w;
        single(s);
        EXPECT_EQ(pieces(0), 1) << w;
    }
}

TEST(RunwayGeo, OverrunsAndDisplacedAreas)
{
    rwy_spec s;
    s.len = 3000;
    s.blast = 20;  // 20 ft before the first end
    single(s);
    auto t = textures(0);
    EXPECT_EQ(t[0], 54);
    EXPECT_EQ(count_of(t, 54, pieces(0)), 1);
    EXPECT_EQ(count_of(t, 62, pieces(0)), 2);  // both thresholds keep their bars

    // 300 ft displaced at the first end of 1200 m: two pieces, first and last ends
    s = rwy_spec{};
    // 300 ft is 91.4 m, about two 45 m pieces, and the runway number moves in behind them.
    s.disp = 300;
    single(s);
    t = textures(0);
    EXPECT_EQ(t[0], 56);
    EXPECT_EQ(t[1], 60);
    EXPECT_EQ(t[2], num_piece(9));
    // 50 ft: one piece, shown as the last piece
    s.disp = 50;
    // 50 ft is 15.2 m, which would round to no piece at all, yet a displaced area still gets one.
    single(s);
    t = textures(0);
    EXPECT_EQ(t[0], 60);
    EXPECT_EQ(t[1], num_piece(9));
}

TEST(RunwayGeo, DesignatorNotANumber)
{
    // Letters, 00 and 37 all fall outside 1 to 36, so no number is painted and each piece stays
    // plain asphalt.
    for (const char* n : {"H1 ", "N  ", "00x", "37x"}) {
        rwy_spec s;
        s.num = n;
        single(s);
        const auto t = textures(0);
        for (int k = 0; k < pieces(0); ++k) EXPECT_EQ(t[k], 112) << n << " " << k;
    }
}

TEST(RunwayGeo, StripCornersAndSocks)
{
    rwy_spec s;  // heading 90: the first end lies west, the left side north (-z)
    single(s);
    float cx, cz;
    centre(0, &cx, &cz);
    const int lo = geo_lo_run[0], hi = geo_hi_run[0];
    // The indices are row, side (0 left, 1 right) and coordinate, with x growing east and z
    // growing south.
    EXPECT_NEAR(geo_runxyz[lo][0][0], cx - 600, 0.5f);
    EXPECT_NEAR(geo_runxyz[lo][0][2], cz - 22.5f, 0.5f);
    EXPECT_NEAR(geo_runxyz[lo][1][2], cz + 22.5f, 0.5f);
    EXPECT_NEAR(geo_runxyz[hi][1][0], cx + 600, 0.5f);
    // socks 33.75 m right (south), 67.5 m inside each end
    EXPECT_NEAR(geo_wsock[0][0][0], cx + 600 - 67.5f, 0.5f);
    // The sock order is the reverse of the strip's: index 0 stands near the far end and index 1
    // near the first.
    EXPECT_NEAR(geo_wsock[0][1][0], cx - 600 + 67.5f, 0.5f);
    EXPECT_NEAR(geo_wsock[0][1][2], cz + 33.75f, 0.5f);
    // A hidden sock is put at height -9999, so anything above -999 means it is shown.
    EXPECT_GT(geo_wsock[0][1][1], -999.0f);
}

TEST(RunwayGeo, InRunwayMargins)
{
    airport(2);
    rwy_spec s;
    runway(0, s);
    rwy_spec t;
    t.num = "xxx";  // a taxiway 300 m north
    t.north_m = 300;
    t.width = 20;
    runway(1, t);
    build(2);
    float cx, cz;
    centre(0, &cx, &cz);
    // The second argument is a slot to leave out, -1 for none. The third decides whether taxiways
    // count: the last two taxiway calls differ only in it.
    EXPECT_EQ(in_runway(0, -1, 0, cx, cz), 1);
    // The margin is 5 m on the sides and at the ends: 4 m beyond the edge still counts as on the
    // runway, 6 m does not.
    EXPECT_EQ(in_runway(0, -1, 0, cx + 100, cz + 22.5f + 4), 1);
    EXPECT_EQ(in_runway(0, -1, 0, cx + 100, cz + 22.5f + 6), 0);
    EXPECT_EQ(in_runway(0, -1, 0, cx + 604, cz), 1);
    EXPECT_EQ(in_runway(0, -1, 0, cx + 606, cz), 0);
    EXPECT_EQ(in_runway(0, 0, 1, cx, cz), 0);  // its own slot skipped
    EXPECT_EQ(in_runway(0, -1, 0, cx, cz - 300), 0);
    EXPECT_EQ(in_runway(0, -1, 1, cx, cz - 300), 1);
    // a record without a slot is skipped
    rwy_geo_ind[0] = -1;
    EXPECT_EQ(in_runway(0, -1, 0, cx, cz), 0);
}

// ------------------------------------------------------------ lights

namespace {

struct lite {
    float x, y, z;
    int code;
};

std::vector<lite> lights(int geo)
{
    std::vector<lite> v;
    // Here the upper bound is itself a light, unlike the closing row of a strip, so the vector's
    // size is the number of lights.
    for (int n = geo_lo_lit[geo]; n <= geo_hi_lit[geo]; ++n)
        v.push_back({geo_litxyz[n][0], geo_litxyz[n][1], geo_litxyz[n][2], geo_litcol[n]});
    return v;
}

int count_code(const std::vector<lite>& v, int code)
{
    int n = 0;
    for (const lite& l : v) n += l.code == code;
    return n;
}

std::vector<lite> with_code(const std::vector<lite>& v, int code)
{
    std::vector<lite> out;
    for (const lite& l : v)
        if (l.code == code) out.push_back(l);
    return out;
}

}  // namespace

TEST(RunwayLights, TaxiwayOutline)
{
    airport(2);
    runway(0, rwy_spec{});  // the first record takes the beacon
    rwy_spec t;
    t.num = "xxx";
    t.north_m = 300;
    t.len = 600;
    t.width = 20;
    t.lights[1] = 5;
    runway(1, t);
    build(2);
    const auto v = lights(1);
    // 21 along each side (600 / 30), 4 across each end (at least 3 steps)
    EXPECT_EQ(int(v.size()), 2 * 21 + 2 * 4);
    EXPECT_EQ(count_code(v, 91), int(v.size()));
    EXPECT_EQ(count_code(lights(0), 108), 1);
}

TEST(RunwayLights, MirlEdgeRowsTwiceWithCautionZone)
{
    rwy_spec s;
    s.len = 3000;
    s.lights[0] = s.lights[1] = 1;
    single(s);
    const auto v = lights(0);
    // beacon, then 2 x 101 edge lights for each end
    ASSERT_EQ(int(v.size()), 1 + 4 * 101);
    // The beacon comes first in the list, which is why the indices further down start from 1.
    EXPECT_EQ(v[0].code, 108);
    // Codes in the 1000s belong to the first end's pass and those in the 2000s to the other end's.
    // With 30 m spacing, k = 80 has exactly 600 m left and stays 1095; k = 81, with 570 m left, is
    // the first amber.
    EXPECT_EQ(count_code(v, 1074), 40);  // k 81..100 both rows
    EXPECT_EQ(count_code(v, 2074), 40);  // k 0..19 both rows
    EXPECT_EQ(count_code(v, 1095), 2 * 81);
    // the first end's pass: rows left and right alternate, k = 81 is the first amber
    EXPECT_EQ(v[1 + 2 * 80].code, 1095);
    // Each station adds two lights, one for each row, so station k starts at 1 + 2 * k.
    EXPECT_EQ(v[1 + 2 * 81].code, 1074);
    EXPECT_EQ(count_code(v, 1068) + count_code(v, 1073), 0);
}

TEST(RunwayLights, CentreLineRedParts)
{
    rwy_spec s;
    s.len = 3000;
    s.lights[0] = 3;
    single(s);
    std::vector<int> first;
    for (const lite& l : lights(0))
        if (l.code == 1110 || l.code == 1111) first.push_back(l.code);
    // 30 m steps over 3000 m give stations 0 to 100; the two ends carry no centre light, which
    // leaves 99.
    ASSERT_EQ(int(first.size()), 99);
    for (int k = 1; k <= 99; ++k) {
        // Station k has 3000 - 30 * k metres left: red and white alternate from 960 m at k = 68,
        // and from 480 m at k = 84 all are red.
        const bool red = (k >= 68 && k <= 82 && k % 2 == 0) || k >= 84;
        EXPECT_EQ(first[k - 1], red ? 1111 : 1110) << k;
    }
}

TEST(RunwayLights, ThresholdRowsAndStrobes)
{
    for (int appr : {0, 1}) {
        rwy_spec s;
        s.lights[0] = 2;
        s.appr[0] = appr;
        single(s);
        const auto v = lights(0);
        // An approach system doubles the rows from 8 to 16 lights, at the far end as well.
        const int row = appr ? 16 : 8;
        EXPECT_EQ(count_code(v, 1068), row) << appr;
        EXPECT_EQ(count_code(v, 1073), row) << appr;
        EXPECT_EQ(count_code(v, 1109), 2) << appr;
        // Only the first end was given lights, so the other direction must add no green row.
        EXPECT_EQ(count_code(v, 2068), 0) << appr;
        // green 6 m before the first threshold (west), red 2 m beyond the far one
        float cx, cz;
        centre(0, &cx, &cz);
        for (const lite& l : with_code(v, 1068)) EXPECT_NEAR(l.x, cx - 606, 0.5f);
        for (const lite& l : with_code(v, 1073)) EXPECT_NEAR(l.x, cx + 602, 0.5f);
    }
}

TEST(RunwayLights, ApproachSystemAndFlasher)
{
    rwy_spec s;
    s.appr[0] = 4;  // ALSF2
    single(s);
    const auto v = lights(0);
    // 41 pairs at 25 m spacing reach 1025 m, where the flasher is expected too; 8 more lights of
    // the same code make 90.
    EXPECT_EQ(count_code(v, 1096), 41 * 2 + 8);
    // The 16 are the red row beyond the far end; the other 48 come with this approach system.
    EXPECT_EQ(count_code(v, 1073), 16 + 48);
    const auto f = with_code(v, 1107);
    ASSERT_EQ(f.size(), 1u);
    float cx, cz;
    centre(0, &cx, &cz);
    EXPECT_NEAR(f[0].x, cx - 600 - 1025, 1.0f);
    EXPECT_NEAR(f[0].z, cz, 1.0f);
    EXPECT_NEAR(f[0].y, k_el + 2, 0.3f);
    s.appr[0] = 5;  // ODALS: flasher only, at 525 m
    single(s);
    const auto o = lights(0);
    EXPECT_EQ(count_code(o, 1096), 0);
    ASSERT_EQ(count_code(o, 1107), 1);
    EXPECT_NEAR(with_code(o, 1107)[0].x, cx - 600 - 525, 1.0f);
}

TEST(RunwayLights, ShortRunways)
{
    rwy_spec s;
    s.len = 150;
    s.lights[0] = 1;
    single(s);
    float cx, cz;
    centre(0, &cx, &cz);
    for (const lite& l : lights(0)) {
        if (l.code == 1074) {
            // 600 m of amber would cover the whole 150 m, so it is held to the far half: k = 2 at
            // 60 m stays 1095 and k = 3 at 90 m turns amber.
            EXPECT_GT(l.x, cx + 0.1f);  // the far half
        }
        if (l.code == 1095) {
            EXPECT_LT(l.x, cx + 0.1f);
        }
    }
    // The loop above would also pass with no amber lights, so their number is checked as well.
    EXPECT_EQ(count_code(lights(0), 1074), 6);  // k 3..5 of 5
    s.len = 90;  // 3 m spacing: 30 steps
    single(s);
    EXPECT_EQ(count_code(lights(0), 1095) + count_code(lights(0), 1074), 2 * 31);
}

TEST(RunwayLights, BeaconLeavesCrossingRunway)
{
    airport(2);
    runway(0, rwy_spec{});
    rwy_spec x;
    x.num = "36x";
    x.hdng = 0;
    x.north_m = 180;  // through the point 4 widths north of runway 0's middle
    runway(1, x);
    build(2);
    float cx, cz;
    centre(0, &cx, &cz);
    const auto b = with_code(lights(0), 108);
    ASSERT_EQ(b.size(), 1u);
    // The usual spot, 180 m north of the middle, lies on the crossing runway's centre line. The
    // beacon moves 45 m along runway 0, past the 22.5 m half width, and keeps its distance north.
    EXPECT_NEAR(b[0].x, cx + 45, 0.5f);
    EXPECT_NEAR(b[0].z, cz - 180, 0.5f);
    EXPECT_EQ(count_code(lights(1), 108), 0);
}

TEST(RunwayLights, CheckedLightsLeaveCrossingPavement)
{
    airport(2);
    rwy_spec a;
    a.appr[0] = 1;
    a.lights[0] = 2;
    runway(0, a);
    rwy_spec x;  // a north-south runway 200 m west of the first end, under the approach
    x.num = "36x";
    x.hdng = 0;
    x.east_m = -800;
    runway(1, x);
    build(2);
    float cx, cz;
    centre(0, &cx, &cz);
    const auto ap = with_code(lights(0), 1096);
    // The crossing strip with its 5 m margin spans 172.5 to 227.5 m before the threshold, so the
    // pairs at 150 and 250 m remain.
    EXPECT_EQ(int(ap.size()), 42 + 8 - 6);  // the pairs 175, 200 and 225 m back fall on the crossing runway
    for (const lite& l : ap) EXPECT_EQ(in_runway(0, 0, 1, l.x, l.z), 0);

    // a threshold row on crossing pavement stays
    airport(2);
    runway(0, a);
    // 606 m west puts the crossing centre line right under the green row, which stands 6 m before
    // the threshold.
    x.east_m = -606;
    runway(1, x);
    build(2);
    EXPECT_EQ(count_code(lights(0), 1068), 16);
}

TEST(RunwayLights, SlopeIndicatorsOnTheLandingLeft)
{
    rwy_spec s;
    s.vasi[0] = s.vasi[1] = 2;
    single(s);
    float cx, cz;
    centre(0, &cx, &cz);
    const auto v = lights(0);
    // Each unit has its own code, 99 farthest from the runway edge (34 m) and 102 nearest (10 m).
    // Left is taken facing the landing direction, so it is north for the first end and south for
    // the other.
    for (int c : {99, 100, 101, 102}) {
        const auto a = with_code(v, 1000 + c), b = with_code(v, 2000 + c);
        ASSERT_EQ(a.size(), 1u);
        ASSERT_EQ(b.size(), 1u);
        EXPECT_LT(a[0].z, cz - 22.5f);  // north
        EXPECT_GT(b[0].z, cz + 22.5f);  // south
        EXPECT_NEAR(a[0].x, cx - 600 + 200, 0.5f);
        EXPECT_NEAR(b[0].x, cx + 600 - 200, 0.5f);
    }
    EXPECT_NEAR(with_code(v, 1099)[0].z, cz - 22.5f - 34, 0.5f);
    EXPECT_NEAR(with_code(v, 1102)[0].z, cz - 22.5f - 10, 0.5f);
}

TEST(RunwayLights, SocksOnPavementHidden)
{
    airport(2);
    runway(0, rwy_spec{});
    rwy_spec x;  // a parallel runway over runway 0's socks, 33.75 m south
    x.num = "09R";
    // The parallel strip covers 17.5 to 62.5 m south of runway 0's centre line, which takes in the
    // socks at 33.75 m. Its own socks, 73.75 m south, stay clear.
    x.north_m = -40;
    runway(1, x);
    build(2);
    EXPECT_EQ(geo_wsock[0][0][1], -9999.0f);
    EXPECT_EQ(geo_wsock[0][1][1], -9999.0f);
    EXPECT_GT(geo_wsock[1][0][1], -999.0f);
}

// ------------------------------------------------------------ what the scene shows

TEST(AirportDrawing, DirectionalLightsByViewingSide)
{
    struct row {
        float view, hdng;
        int side;
    } rows[] = {{90, 90, 0}, {179, 90, 0}, {1, 90, 0}, {180, 90, 1}, {0, 90, 1}, {270, 90, 1}, {350, 20, 0}, {290, 20, 1}};
    // Side 0 needs a difference of less than 90 degrees: 179 against 90 passes, 180 does not. The
    // difference wraps through north, so 350 against 20 counts as 30.
    for (const row& r : rows) EXPECT_EQ(apt_light_side(r.view, r.hdng), r.side) << r.view << " " << r.hdng;
}

TEST(AirportDrawing, SlopeIndicatorsFromThreeDegrees)
{
    EXPECT_EQ(apt_slope_unit_white(97, 3.0f), 1);  // VASI near bar white
    EXPECT_EQ(apt_slope_unit_white(98, 3.0f), 0);  // far bar red
    EXPECT_EQ(apt_slope_unit_white(99, 3.0f), 1);  // PAPI: two white ...
    EXPECT_EQ(apt_slope_unit_white(100, 3.0f), 1);
    EXPECT_EQ(apt_slope_unit_white(101, 3.0f), 0);  // ... two red
    EXPECT_EQ(apt_slope_unit_white(102, 3.0f), 0);
    EXPECT_EQ(apt_slope_unit_white(103, 18.0f), 1);  // steep approach: 17, 19, 21, 23
    EXPECT_EQ(apt_slope_unit_white(104, 18.0f), 0);
    // The limit itself counts as white: exactly 23 degrees turns the 23 degree unit white.
    EXPECT_EQ(apt_slope_unit_white(106, 23.0f), 1);
}

TEST(AirportDrawing, FlasherStepsEveryTenthOfASecond)
{
    // Ten steps make a one-second cycle. A float holds 100.1 as slightly less than 100.1, so the
    // step must not drop back by one from rounding.
    for (int k = 0; k < 25; ++k) EXPECT_EQ(apt_flasher_step(100.0f + 0.1f * float(k)), k % 10) << k;
}

TEST(AirportDrawing, DesignationSigns)
{
    struct row {
        const char* num;
        int e, shown, glyph;
    } rows[] = {{"09L", 1, 9, 10}, {"09L", 0, 27, 11}, {"09R", 1, 9, 11}, {"09R", 0, 27, 10},
                {"18C", 0, 36, 15}, {"36x", 0, 18, 15}, {"H1 ", 0, 0, 15}};
    // e = 1 shows the number as written and e = 0 the reciprocal with its letter swapped, so 09L
    // becomes 27 with the glyph for R. C and no letter both give 15.
    for (const row& r : rows) {
        std::snprintf(rwy_numstr[0], RWY_NUM_LEN, "%s", r.num);
        // Starts at -1, a value no row expects, so the glyph must be written even when the number
        // shown is 0.
        int g = -1;
        EXPECT_EQ(apt_sign_number(0, r.e, &g), r.shown) << r.num << " " << r.e;
        EXPECT_EQ(g, r.glyph) << r.num << " " << r.e;
    }
}
