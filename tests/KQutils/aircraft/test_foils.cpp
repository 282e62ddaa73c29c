// Airfoils: the curve functions and the tables built from them, the airfoil
// file written and read back in every accepted version, and the refusals of
// files that cannot be found or read: the user's design given up (not the
// program ended) and another aircraft's slot left empty, the reason named.
#include "KQ_FILE_acf.h"
#include "KQ_FOILS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace testkit;

namespace {

// Aircraft-wide parameters of the default airfoil, then slot [part][i][j]'s.
void default_params(int p, int part, int i, int j)
{
    // The defaults are built in slot [0][0][0] of aircraft 0, which is the source for both copies
    // below, so this call wipes whatever a test had set there.
    reset_to_default();
    airf_struct& a = afl[0];
    // For aircraft 0 source and target would be the same memory, which memcpy does not allow. The
    // copy stops where the cl table begins, so the target's tables keep their old contents until
    // generate_cl_cd_cm is called.
    if (p != 0) {
        std::memcpy(&afl[p], &afl[0], offsetof(airf_struct, cl));
    }
    // These five values are held per slot, so the copy above leaves them at [0][0][0], and they
    // have to be carried to the slot under test by hand.
    afl[p].re_num[part][i][j] = a.re_num[0][0][0];
    afl[p].t_rat[part][i][j] = a.t_rat[0][0][0];
    afl[p].mach_div[part][i][j] = a.mach_div[0][0][0];
    afl[p].clM[part][i][j] = a.clM[0][0][0];
    afl[p].clB[part][i][j] = a.clB[0][0][0];
}

void write_text(const std::string& path, const std::string& text)
{
    // Binary mode keeps "\r\n" and "\n" exactly as the test spelled them on any platform, and
    // trunc lets a test reuse one name such as bad.afl for a series of texts.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
}

// The default airfoil with a laminar bucket, so that every parameter differs.
void busy_foil()
{
    // The tables are rebuilt after the bucket is set. Without that they would still be the default
    // curve, and the comparisons with tables made from a file's parameters would fail.
    reset_to_default();
    afl[0].Bloc = 0.3f;
    afl[0].Bwidth = 0.25f;
    afl[0].Bdepth = 0.0015f;
    afl[0].Bpower = 1.5f;
    generate_cl_cd_cm(0, 0, 0, 0);
}

// Parameters of slot [part][i][j] of aircraft p and the aircraft-wide ones,
// in the file's order.
std::vector<float> params_of(int p, int part, int i, int j)
{
    // Tests address this list by position: index 2 is mach_div and index 6 is Lstall, so a change
    // of order must be followed there. It has 26 entries; a version 650 file has 29 numbers
    // because DminCL, Dal10 and Dpow (11 to 13 here) are repeated after Dpow.
    const airf_struct& a = afl[p];
    return {a.re_num[part][i][j], a.t_rat[part][i][j], a.mach_div[part][i][j], a.clM[part][i][j],
            a.clB[part][i][j], a.Lpow, a.Lstall, a.Ldrop1, a.Lpowstl, a.Ldrop2, a.Dmin, a.DminCL, a.Dal10,
            a.Dpow, a.Bloc, a.Bwidth, a.Bdepth, a.Bpower, a.cmal2, a.cmal3, a.cm1, a.cm2, a.cm3, a.cm4,
            a.almin, a.almax};
}

void expect_tables_near(int p1, int part1, int i1, int j1, int p2, int part2, int i2, int j2, float tol)
{
    // A failed ASSERT leaves only this helper, at the first bad row, and the calling test goes on.
    // Callers pass 0.51e-5 when one side went through a file, since five decimals round by up to
    // 0.5e-5, and 0 when both sides must agree exactly.
    for (int n = 0; n < AFL_ALPHA_DIM; ++n) {
        ASSERT_NEAR(afl[p1].cl[part1][i1][j1][n], afl[p2].cl[part2][i2][j2][n], tol) << "cl row " << n;
        ASSERT_NEAR(afl[p1].cd[part1][i1][j1][n], afl[p2].cd[part2][i2][j2][n], tol) << "cd row " << n;
        ASSERT_NEAR(afl[p1].cm[part1][i1][j1][n], afl[p2].cm[part2][i2][j2][n], tol) << "cm row " << n;
    }
}

// An old-format file: version 363 or 613 with the parameters of slot
// [0][0][0] of aircraft 0 in the old order.
std::string old_file(int version, const char* eol = "\n")
{
    // The old order differs from params_of: t_rat stands before re_num, clB before clM, and the
    // angle limits come early. The 25 numbers run over two lines and are followed by words the
    // reader has to ignore. No tables follow, so a reader must build them from the curves.
    const airf_struct& a = afl[0];
    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(6);
    o << "I" << eol << version << " version" << eol << "1234 device type code" << eol;
    o << "OLDFOIL " << a.t_rat[0][0][0] << " " << a.re_num[0][0][0] << " " << a.almin << " " << a.almax << " "
      << a.clB[0][0][0] << " " << a.clM[0][0][0] << " " << a.Lpow << " " << a.Lstall << " " << a.Ldrop1 << eol
      << a.Ldrop2 << " " << a.Lpowstl << " " << a.DminCL << " " << a.Dmin << " " << a.Dal10 << " " << a.Dpow
      << " " << a.cmal2 << " " << a.cmal3 << " " << a.cm1 << " " << a.cm2 << " " << a.cm3 << " " << a.cm4
      << " " << a.Bwidth << " " << a.Bdepth << " " << a.Bpower << " " << a.Bloc << " trailing words" << eol;
    // Only 613 carries mach_div, on a line of its own. The value 0.82 differs from the 0.75
    // expected for 363, so a reader that ignored this line would be noticed.
    if (version == 613) o << "0.820000" << eol;
    return o.str();
}

int row_of(float alpha)
{
    // The closest rows are 0.1 degree apart, so a tolerance of 0.01 can match one row at most.
    // Callers use the result as an index without checking for -1, so they must ask for an angle
    // that has a row: whole degrees, or tenths between -20 and 20.
    for (int n = 0; n < AFL_ALPHA_DIM; ++n)
        if (std::fabs(ret_alpha(n) - alpha) < 0.01f) return n;
    return -1;
}

}  // namespace

TEST(FoilCurves, RowAngles)
{
    // Rows go by whole degrees up to -20 (row 160), by tenths up to +20 (row 560), then by whole
    // degrees again to row 720. Row 359, for example, is -20 + 199 * 0.1 = -0.1, while row 561 is
    // already 21.
    struct { int n; float alpha; } rows[] = {
        {0, -180}, {1, -179}, {159, -21}, {160, -20}, {161, -19.9f}, {360, 0},
        {359, -0.1f}, {560, 20}, {561, 21}, {719, 179}, {720, 180},
    };
    for (auto r : rows) EXPECT_NEAR(ret_alpha(r.n), r.alpha, 1e-5f) << "row " << r.n;
}

TEST(FoilCurves, ValuesAtNamedAngles)
{
    reset_to_default();
    airf_struct& a = afl[0];
    const float clB = a.clB[0][0][0], clM = a.clM[0][0][0];
    const float* cl = a.cl[0][0][0];
    const float* cd = a.cd[0][0][0];
    const float cd10 = ret_cd(10.0f, 0, 0, 0, 0);
    const float cdm20 = ret_cd(-20.0f, 0, 0, 0, 0);
    // Least drag is given as a lift coefficient, not an angle. Solving clB + a * clM = DminCL for
    // a gives the angle at which ret_cd has to return Dmin.
    const float a0 = (a.DminCL - clB) / clM;
    // ret_cl, ret_cd and ret_cm are called directly for angles within the fine band of -20 to 20
    // degrees; lift and moment outside it are expected to be exactly 0. Values further out are
    // therefore taken from the finished tables, which generate_cl_cd_cm fills there by other
    // formulas.
    struct Case { const char* what; float got, want, tol; } cases[] = {
        {"table lift at 0 is the intercept", cl[row_of(0)], clB, 1e-6f},
        {"lift on the straight line at 5", ret_cl(5, 0, 0, 0, 0), clB + 5 * clM, 1e-6f},
        {"lift at +90 is zero", cl[row_of(90)], 0, 1e-5f},
        {"lift at -90 is zero", cl[row_of(-90)], 0, 1e-5f},
        {"drag at +90 is 1.28", cd[row_of(90)], 1.28f, 1e-5f},
        {"drag at -90 is 1.28", cd[row_of(-90)], 1.28f, 1e-5f},
        {"lift at +45", cl[row_of(45)], 1.17f, 1e-5f},
        {"lift at -135", cl[row_of(-135)], 1.17f, 1e-5f},
        {"lift at -45", cl[row_of(-45)], -1.17f, 1e-5f},
        {"lift at +135", cl[row_of(135)], -1.17f, 1e-5f},
        {"lift peak just below almax", ret_cl(a.almax - 0.0001f, 0, 0, 0, 0), a.Lstall, 1e-3f},
        {"lift at almax takes the drop", ret_cl(a.almax, 0, 0, 0, 0), a.Lstall - a.Ldrop1, 1e-6f},
        {"lift at almin is the mirrored peak", ret_cl(a.almin, 0, 0, 0, 0), 2 * clB - a.Lstall, 1e-6f},
        {"lift at +20", ret_cl(20, 0, 0, 0, 0), a.Lstall - a.Ldrop1 - a.Ldrop2, 1e-6f},
        {"lift outside the fine band", ret_cl(25, 0, 0, 0, 0), 0, 0},
        {"least drag at its angle", ret_cd(a0, 0, 0, 0, 0), a.Dmin, 1e-7f},
        {"drag at +10 is Dal10", cd10, a.Dal10, 1e-7f},
        {"drag at +170 is four times that at +10", cd[row_of(170)], 4 * cd10, 1e-6f},
        {"drag at -180 is four times that at 0", cd[row_of(-180)], 4 * ret_cd(0, 0, 0, 0, 0), 1e-6f},
        {"drag at -100 folds to -80 with the factor 4",
         cd[row_of(-100)],
         [&] {
             // Angle -100 is folded to -(180 - 100) = -80. B rises with the square of the way from
             // -20 to -90, here (60 / 70) squared or about 0.73, from four times the drag at -20
             // towards 1.28.
             const float B = 4 * cdm20 + (1.28f - 4 * cdm20) * sqr((-80.0f + 20.0f) / 70.0f);
             // B is then blended into 1.28 sin 80 with a weight of 60 / 70. At -90 the weight is 1
             // and both terms are 1.28, which is why the drag there is exactly 1.28.
             return B + (1.28f * std::sin(80.0f * 3.14159265f / 180.0f) - B) * 60.0f / 70.0f;
         }(),
         1e-5f},
        {"moment at -20", ret_cm(-20, 0), a.cm1, 1e-7f},
        {"moment at cmal2", ret_cm(a.cmal2, 0), a.cm2, 1e-7f},
        {"moment at cmal3", ret_cm(a.cmal3, 0), a.cm3, 1e-7f},
        {"moment at +20", ret_cm(20, 0), a.cm4, 1e-7f},
        {"moment half-way to cmal2", ret_cm(-15, 0), 0.5f * (a.cm1 + a.cm2), 1e-7f},
        {"moment outside the fine band", ret_cm(30, 0), 0, 0},
        {"moment from 45 on is -0.25 cd sin a", a.cm[0][0][0][row_of(100)],
         -0.25f * cd[row_of(100)] * std::sin(100.0f * 3.14159265f / 180.0f), 1e-6f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, c.tol) << c.what;
}

TEST(FoilCurves, LaminarBucketOnlyWithAllThreeParameters)
{
    reset_to_default();
    airf_struct& a = afl[0];
    const float clM = a.clM[0][0][0], clB = a.clB[0][0][0];
    // Taken before the bucket is set, as the reference for the checks below: the default airfoil
    // has to have no bucket for them to hold.
    const float plain = ret_cd(2.0f, 0, 0, 0, 0);
    // Bloc is a lift coefficient too, so the centre at 2 degrees is written as the lift of the
    // straight line at that angle.
    a.Bloc = clB + 2.0f * clM;  // bucket centred on 2 degrees
    a.Bwidth = 0.3f;
    a.Bdepth = 0.002f;
    a.Bpower = 2.0f;
    EXPECT_NEAR(ret_cd(2.0f, 0, 0, 0, 0), plain - a.Bdepth, 1e-7f);
    // Bwidth is also measured in lift; dividing by the slope clM turns it into degrees. So h is
    // the distance at which lift has changed by 0.15 and w the one at which it has changed by the
    // full 0.3.
    const float h = 0.5f * a.Bwidth / clM, w = a.Bwidth / clM;
    a.Bdepth = 0;  // any of the three at zero: no bucket
    EXPECT_FLOAT_EQ(ret_cd(2.0f, 0, 0, 0, 0), plain);
    a.Bdepth = 0.002f;
    a.Bpower = -1;
    EXPECT_FLOAT_EQ(ret_cd(2.0f, 0, 0, 0, 0), plain);
    a.Bpower = 2;
    a.Bwidth = 0;
    EXPECT_FLOAT_EQ(ret_cd(2.0f, 0, 0, 0, 0), plain);
    // half depth at distance h, none from w on
    a.Bwidth = 0.3f;
    // The drag without a bucket changes with the angle as well, so the value at 2 degrees cannot
    // serve as reference here. The depth is set to 0 to read the plain curve at the same angles
    // and then restored for the last check. At h the 0.002 has shrunk to 0.001.
    const float at_h = ret_cd(2.0f + h, 0, 0, 0, 0);
    a.Bdepth = 0;
    const float plain_h = ret_cd(2.0f + h, 0, 0, 0, 0), plain_w = ret_cd(2.0f + w, 0, 0, 0, 0);
    a.Bdepth = 0.002f;
    EXPECT_NEAR(at_h, plain_h - 0.001f, 2e-6f);
    EXPECT_NEAR(ret_cd(2.0f + w, 0, 0, 0, 0), plain_w, 1e-7f);
}

TEST(FoilCurves, TablesAreContinuousAndFinite)
{
    reset_to_default();
    const airf_struct& a = afl[0];
    for (int n = 0; n < AFL_ALPHA_DIM; ++n) {
        ASSERT_TRUE(std::isfinite(a.cl[0][0][0][n]) && std::isfinite(a.cd[0][0][0][n]) &&
                    std::isfinite(a.cm[0][0][0][n]))
            << "row " << n;
        EXPECT_GT(a.cd[0][0][0][n], 0.0f) << "row " << n;
    }
    // the bands meet: no jump at +-20, +-45, +-135, +-160 larger than a step
    for (float at : {-160.f, -135.f, -45.f, -20.f, 20.f, 45.f, 135.f, 160.f}) {
        // The two neighbours are 2 degrees apart at 45, 135 and 160, but 1.1 at 20, where row 559
        // is 19.9 and row 561 is 21. The stall at almax is left out of the list because lift
        // really does step down there, by Ldrop1.
        const int n = row_of(at);
        EXPECT_LT(std::fabs(a.cl[0][0][0][n + 1] - a.cl[0][0][0][n - 1]), 0.2f) << "lift at " << at;
        EXPECT_LT(std::fabs(a.cd[0][0][0][n + 1] - a.cd[0][0][0][n - 1]), 0.2f) << "drag at " << at;
    }
}

TEST(FoilCurves, GenerationTouchesOnlyItsSlot)
{
    default_params(3, 12, 1, 1);
    // The neighbouring slot is cleared and given a 7 at row 5 as a marker. If the generation wrote
    // to slot [12][0][1] as well, the marker would be replaced by a lift value.
    std::memset(afl[3].cl[12][0][1], 0, sizeof(float) * AFL_ALPHA_DIM);
    afl[3].cl[12][0][1][5] = 7.0f;
    generate_cl_cd_cm(3, 12, 1, 1);
    EXPECT_FLOAT_EQ(afl[3].cl[12][1][1][row_of(0)], afl[3].clB[12][1][1]);
    EXPECT_FLOAT_EQ(afl[3].cl[12][0][1][5], 7.0f);
    generate_cl_cd_cm(8, 0, 0, 0);     // out of range: nothing happens
    generate_cl_cd_cm(0, 57, 0, 0);
    generate_cl_cd_cm(0, 0, 2, 0);
}

TEST(FoilFile, Version650WrittenAndReadBack)
{
    busy_foil();
    auto want = params_of(0, 0, 0, 0);
    char path[500];
    // The path goes into a writable buffer because write_out_foil changes it in place: the ending
    // .AFL comes back as .afl, and the buffer then names the file that was really written.
    std::snprintf(path, sizeof path, "%s", here("rt.AFL").c_str());
    ASSERT_EQ(write_out_foil(path, 0, 0, 0, 0), 1);
    EXPECT_EQ(std::string(path), here("rt.afl"));
    auto lines = read_lines(path);
    // Five heading lines and 721 table rows. Row n of the tables is therefore lines[5 + n], which
    // the checks below use.
    ASSERT_EQ(lines.size(), 726u);
    EXPECT_EQ(lines[0], "I");
    EXPECT_EQ(lines[1], "650 version");
    EXPECT_EQ(lines[2], "1234 device type code");
    std::istringstream l4(lines[3]);
    std::vector<float> nums;
    for (float v; l4 >> v;) nums.push_back(v);
    // The 26 parameters plus the repeated three. The repeats sit at 14 to 16, so the bucket
    // parameters start at 17 in the file but at 14 in params_of.
    ASSERT_EQ(nums.size(), 29u);
    EXPECT_FLOAT_EQ(nums[14], afl[0].DminCL) << "DminCL, Dal10, Dpow written twice";
    EXPECT_FLOAT_EQ(nums[16], afl[0].Dpow);
    EXPECT_EQ(lines[4], "alpha cl cd cm:");
    EXPECT_EQ(lines[5 + 159].substr(0, 7), " -21.0 ");
    EXPECT_EQ(lines[5 + 160].substr(0, 7), " -20.0 ");
    EXPECT_EQ(lines[5 + 560].substr(0, 7), "  20.0 ");
    EXPECT_EQ(lines[5 + 561].substr(0, 7), "  21.0 ");
    // The angle takes 6 columns and cl, cd and cm take 9 each, 33 in all. The test that edits a
    // row in place counts on these widths.
    EXPECT_EQ(lines[5 + 720].size(), 6u + 3 * 9);

    // The record is cleared so that a value found in it afterwards can only come from the file.
    // The slot differs from the one written, which shows that a file is not tied to the slot it
    // came from.
    std::memset(&afl[2], 0, sizeof afl[2]);
    float alpha_max = 0;
    ASSERT_EQ(read_in_foil(path, 2, 9, 1, 0, &alpha_max), 1);
    EXPECT_FLOAT_EQ(alpha_max, afl[0].almax);
    auto got = params_of(2, 9, 1, 0);
    for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-6f) << "parameter " << k;
    expect_tables_near(2, 9, 1, 0, 0, 0, 0, 0, 0.51e-5f);
    EXPECT_EQ(afl[2].cl[9][0][0][360], 0.0f) << "the other slots are untouched";
}

TEST(FoilFile, Version641AndTheSecondDragTriple)
{
    busy_foil();
    char path[500];
    std::snprintf(path, sizeof path, "%s", here("base.afl").c_str());
    ASSERT_EQ(write_out_foil(path, 0, 0, 0, 0), 1);
    auto lines = read_lines(path);

    // 641: one more number after mach_div, whatever it is
    std::istringstream l4(lines[3]);
    // The numbers are kept as text, so that the rebuilt line has the same digits as the written
    // one and differs only where the test changes it.
    std::vector<std::string> w;
    for (std::string t; l4 >> t;) w.push_back(t);
    std::string v641 = "I\n641 version\n" + lines[2] + "\n";
    // The extra number goes in after the third word, mach_div. A reader that did not skip it would
    // take 77.5 as clM and shift each later parameter by one place.
    for (size_t k = 0; k < w.size(); ++k) v641 += (k ? " " : "") + w[k] + (k == 2 ? " 77.5" : "");
    v641 += "\n";
    for (size_t k = 4; k < lines.size(); ++k) v641 += lines[k] + "\r\n";  // line ends of another system
    write_text(here("v641.afl"), v641);
    std::memset(&afl[1], 0, sizeof afl[1]);
    ASSERT_EQ(read_in_foil(here("v641.afl").c_str(), 1, 0, 0, 0, nullptr), 1);
    auto want = params_of(0, 0, 0, 0), got = params_of(1, 0, 0, 0);
    for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-6f) << "parameter " << k;
    expect_tables_near(1, 0, 0, 0, 0, 0, 0, 0, 0.51e-5f);

    // the second DminCL, Dal10 and Dpow stand
    w[14] = "0.333";
    w[15] = "0.0444";
    w[16] = "2.75";
    std::string edited = "I\n650 version\n" + lines[2] + "\n";
    for (size_t k = 0; k < w.size(); ++k) edited += (k ? " " : "") + w[k];
    edited += "\n";
    for (size_t k = 4; k < lines.size(); ++k) edited += lines[k] + "\n";
    write_text(here("second.afl"), edited);
    ASSERT_EQ(read_in_foil(here("second.afl").c_str(), 1, 0, 0, 0, nullptr), 1);
    EXPECT_FLOAT_EQ(afl[1].DminCL, 0.333f);
    EXPECT_FLOAT_EQ(afl[1].Dal10, 0.0444f);
    EXPECT_FLOAT_EQ(afl[1].Dpow, 2.75f);
}

TEST(FoilFile, OldVersionsThroughTheCurves)
{
    busy_foil();
    write_text(here("v363.afl"), old_file(363));
    write_text(here("v613.afl"), old_file(613, "\r\n"));
    // A 363 file has no mach_div, so 0.75 is the value the reader has to supply itself.
    struct { const char* file; float mach_div; } cases[] = {{"v363.afl", 0.75f}, {"v613.afl", 0.82f}};
    for (auto c : cases) {
        std::memset(&afl[5], 0, sizeof afl[5]);
        float alpha_max = 0;
        ASSERT_EQ(read_in_foil(here(c.file).c_str(), 5, 20, 1, 1, &alpha_max), 1) << c.file;
        EXPECT_FLOAT_EQ(afl[5].mach_div[20][1][1], c.mach_div) << c.file;
        EXPECT_FLOAT_EQ(alpha_max, afl[0].almax);
        auto want = params_of(0, 0, 0, 0), got = params_of(5, 20, 1, 1);
        for (size_t k = 0; k < want.size(); ++k) {
            if (k == 2) continue;  // mach_div: checked above
            EXPECT_NEAR(got[k], want[k], 1e-6f) << c.file << " parameter " << k;
        }
        // the tables are those the curves give for the same parameters
        std::memcpy(&afl[6], &afl[5], offsetof(airf_struct, cl));
        // Only the parameters were copied to aircraft 6, so its tables come from this call alone.
        // Both sides start from the same floats, hence the tolerance of 0 in the comparison.
        generate_cl_cd_cm(6, 20, 1, 1);
        expect_tables_near(5, 20, 1, 1, 6, 20, 1, 1, 0.0f);
        // Row 360 is 0 degrees, where lift is the intercept. This check ties the result to the
        // original airfoil, since two tables that were wrong in the same way would still agree
        // with each other.
        EXPECT_NEAR(afl[5].cl[20][1][1][360], afl[0].clB[0][0][0], 1e-6f);
    }
}

TEST(FoilFile, FilesThatDoNotParseAreFailedReads)
{
    busy_foil();
    char path[500];
    std::snprintf(path, sizeof path, "%s", here("good.afl").c_str());
    ASSERT_EQ(write_out_foil(path, 0, 0, 0, 0), 1);
    const std::string good = get_file(path);
    auto replace_once = [&good](const std::string& from, const std::string& to) {
        std::string s = good;
        // If the text is not found the good file comes back unchanged. It then reads successfully
        // and the case fails, so an edit that no longer matches the file format cannot go
        // unnoticed.
        size_t at = s.find(from);
        if (at != std::string::npos) s.replace(at, from.size(), to);
        return s;
    };
    std::string old = old_file(613);
    // Some cuts depend on the layout. Taking 12 characters off the end removes the last 9-column
    // number and part of the one before it. In the 363 file, the 9 characters before " trailing"
    // are a space and "0.300000", the Bloc of busy_foil, which leaves 24 of the 25 numbers.
    struct { const char* what; std::string text; } cases[] = {
        {"a row missing", good.substr(0, good.rfind(" 180.0"))},
        {"the table cut in the middle of a row", good.substr(0, good.size() - 12)},
        {"a word among the parameters", replace_once("0.102000", "abc")},
        {"a word in a row", replace_once("  0.0 ", "  x.x ")},
        {"no tables at all", good.substr(0, good.find("alpha cl cd cm:"))},
        {"version 613 without mach_div", old.substr(0, old.rfind("0.820000"))},
        {"version 363 short of numbers", old_file(363).substr(0, old_file(363).find(" trailing") - 9)},
        {"an empty file", ""},
        {"another version", replace_once("650 version", "700 version")},
    };
    for (auto& c : cases) {
        write_text(here("bad.afl"), c.text);
        // The values 9 and 5 are markers in the very slot being read. They survive only if the
        // reader stores nothing until the whole file has parsed, which matters most for the cases
        // where just the last row is bad.
        std::memset(&afl[4], 0, sizeof afl[4]);
        afl[4].Lstall = 9.0f;
        afl[4].cl[3][0][1][100] = 5.0f;
        float alpha_max = -1;
        EXPECT_EQ(read_in_foil(here("bad.afl").c_str(), 4, 3, 0, 1, &alpha_max), 0) << c.what;
        EXPECT_EQ(afl[4].Lstall, 9.0f) << c.what << ": the record is unchanged";
        EXPECT_EQ(afl[4].cl[3][0][1][100], 5.0f) << c.what;
        EXPECT_EQ(alpha_max, -1.0f) << c.what;
    }
    EXPECT_EQ(read_in_foil(here("missing.afl").c_str(), 0, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(read_in_foil("", 0, 0, 0, 0, nullptr), 0);
    // The path is the good file written above, so part 57 is the only reason left for the refusal.
    EXPECT_EQ(read_in_foil(path, 0, 57, 0, 0, nullptr), 0) << "slot out of range";
}

// A file read again is read as it is now: rewritten in place to the same
// length with other numbers, then back to its first bytes, each read gives
// that file's own numbers (a read may take an earlier read's numbers only
// for the same bytes), the first and third read alike and into any slot.
TEST(FoilFile, ReadAgainAfterTheFileChangedInPlace)
{
    busy_foil();
    const auto want = params_of(0, 0, 0, 0);
    char path[500];
    std::snprintf(path, sizeof path, "%s", here("again.afl").c_str());
    ASSERT_EQ(write_out_foil(path, 0, 0, 0, 0), 1);
    const std::string first = get_file(path);
    // Lstall on the parameter line and cl at 0 degrees (row 360), each to
    // another number of the same length
    std::string changed = first;
    // The search starts at the parameter line, past the newline of the device line. The blanks
    // around the number make it match a whole field, not the tail of a longer number.
    const size_t params = changed.find('\n', changed.find("1234 device type code")) + 1;
    const std::string lstall = " 1.600000 ";
    const size_t at = changed.find(lstall, params);
    ASSERT_NE(at, std::string::npos) << "the default Lstall of 1.6";
    changed.replace(at, lstall.size(), " 1.234500 ");
    // The 1 steps over the newline to the start of the row. A failed find gives npos, which wraps
    // to 0 when 1 is added, so the assertion compares with npos + 1.
    const size_t row = changed.find("\n   0.0 ") + 1;
    ASSERT_NE(row, std::string::npos + 1);
    // Columns 0 to 5 hold the angle and column 6 is the blank that starts the 9-column cl field,
    // so the 8 characters of the new number go in at 7.
    changed.replace(row + 7, 8, "-0.98765");
    ASSERT_EQ(changed.size(), first.size());

    const std::string texts[3] = {first, changed, first};
    const int slots[3] = {2, 3, 4};
    for (int k = 0; k < 3; ++k) {
        // Emptying the file and writing into it keeps it the same file under the same name, and
        // its length ends up the same too. Only the contents tell the three versions apart.
        std::filesystem::resize_file(path, 0);
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);  // the same file, in place
        f << texts[k];
        // The text must have left the stream's buffer before read_in_foil opens the file by its
        // path.
        f.close();
        std::memset(&afl[slots[k]], 0, sizeof afl[slots[k]]);
        float alpha_max = 0;
        ASSERT_EQ(read_in_foil(path, slots[k], 7, 0, 1, &alpha_max), 1) << "read " << k;
        EXPECT_FLOAT_EQ(alpha_max, afl[0].almax);
        auto got = params_of(slots[k], 7, 0, 1);
        for (size_t n = 0; n < want.size(); ++n) {
            // Parameter 6 is Lstall in the order of params_of; it is the only one edited, and only
            // in the second read.
            const float w = (k == 1 && n == 6) ? 1.2345f : want[n];
            EXPECT_NEAR(got[n], w, 1e-6f) << "read " << k << " parameter " << n;
        }
        const float cl0 = afl[slots[k]].cl[7][0][1][360];
        if (k == 1) EXPECT_FLOAT_EQ(cl0, -0.98765f);
        else EXPECT_NEAR(cl0, afl[0].cl[0][0][0][360], 0.51e-5f);
    }
    // Slots 2 and 4 took the first and the third read. The bytes were the same, so the tables must
    // match exactly, not just within rounding.
    expect_tables_near(2, 7, 0, 1, 4, 7, 0, 1, 0.0f);
}

TEST(FoilFileDeathTest, NotAnAirfoilEndsTheProgram)
{
    // The version line is a good one and only the device code is wrong, so it is the code that is
    // refused. Read directly, such a file ends the program with status 1; through
    // load_foil_for_part, in the next test, it only costs the aircraft.
    write_text(here("device.afl"), "I\n650 version\n4321 device type code\n");
    // EXPECT_EXIT runs its statement in a child process, and the log is read here afterwards.
    // Removing an older log first makes the line count below that of this one refusal.
    std::remove("Error.out");
    EXPECT_EXIT(read_in_foil(here("device.afl").c_str(), 0, 0, 0, 0, nullptr), testing::ExitedWithCode(1), "");
    auto log = read_lines("Error.out");
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], "This does not appear to be a valid Airfoil for Camberforge!");
    EXPECT_EQ(log[1], "");
}

TEST(FoilFileDeathTest, FindingThePartsAirfoil)
{
    // the aircraft's own "airfoils" folder first, then the airfoil folder
    std::filesystem::create_directories(here("plane/airfoils"));
    std::filesystem::create_directories(here("foils"));
    // The aircraft's own airfoil folder follows from this path: plane/test.acf leads to
    // plane/airfoils.
    std::snprintf(set.plane_path[0], sizeof set.plane_path[0], "%s", here("plane/test.acf").c_str());
    std::snprintf(set.plane_name[0], sizeof set.plane_name[0], "%s", "test.acf");
    std::snprintf(afl_path, sizeof afl_path, "%s", (here("foils") + "/").c_str());
    busy_foil();
    char path[500];
    std::snprintf(path, sizeof path, "%s", here("foils/both.afl").c_str());
    ASSERT_EQ(write_out_foil(path, 0, 0, 0, 0), 1);
    std::snprintf(path, sizeof path, "%s", here("foils/shared.afl").c_str());
    ASSERT_EQ(write_out_foil(path, 0, 0, 0, 0), 1);
    // Each copy gets its own almax, and the alpha_max handed back tells which file was read: 17.5
    // for the aircraft's copy of both.afl against the default 15 in the airfoil folder.
    afl[0].almax = 17.5f;
    std::snprintf(path, sizeof path, "%s", here("plane/airfoils/both.afl").c_str());
    ASSERT_EQ(write_out_foil(path, 0, 0, 0, 0), 1);
    // Three numbers where 29 belong, under a valid heading. The good copy of the same name in the
    // airfoil folder has 12.5, so that value shows the search went on.
    write_text(here("plane/airfoils/broken.afl"), "I\n650 version\n1234 device type code\n1 2 3\n");
    std::snprintf(path, sizeof path, "%s", here("foils/broken.afl").c_str());
    afl[0].almax = 12.5f;
    ASSERT_EQ(write_out_foil(path, 0, 0, 0, 0), 1);

    float alpha_max = 0;
    load_foil_for_part("both.afl", 0, 10, 0, 1, &alpha_max);
    EXPECT_FLOAT_EQ(alpha_max, 17.5f) << "the aircraft's own copy wins";
    load_foil_for_part("shared.afl", 0, 10, 0, 1, &alpha_max);
    EXPECT_FLOAT_EQ(alpha_max, 15.0f) << "found in the airfoil folder";
    load_foil_for_part("broken.afl", 0, 10, 0, 1, &alpha_max);
    EXPECT_FLOAT_EQ(alpha_max, 12.5f) << "a copy that does not parse is passed over";
    write_text(here("plane/airfoils/garbled.afl"), "I\nabc version\n");
    std::snprintf(path, sizeof path, "%s", here("foils/garbled.afl").c_str());
    afl[0].almax = 13.5f;
    ASSERT_EQ(write_out_foil(path, 0, 0, 0, 0), 1);
    load_foil_for_part("garbled.afl", 0, 10, 0, 1, &alpha_max);
    EXPECT_FLOAT_EQ(alpha_max, 13.5f) << "a copy whose version does not read is passed over";

    // whatever keeps an airfoil from being read, the design is given up
    // with the reason named: the user's in an alert (the simulator then
    // flies the default aircraft: the load returns, here with exit status
    // 3), another aircraft's in one log line, its slot left empty
    write_text(here("plane/airfoils/unreadable.afl"), "I\n650 version\n1234 device type code\nx\n");
    write_text(here("foils/unreadable.afl"), "I\n650 version\n1234 device type code\n1 2\n");
    write_text(here("plane/airfoils/device.afl"), "I\n650 version\n4321 device type code\n");
    write_text(here("foils/newer.afl"), "I\n700 version\n1234 device type code\n");
    // Aircraft 1 gets the same path as aircraft 0, so the same files are tried for both and one
    // list of expected lines serves the two.
    std::snprintf(set.plane_path[1], sizeof set.plane_path[1], "%s", set.plane_path[0]);
    const std::string plane = "The plane in question is: " + here("plane/test.acf");
    const std::string instead = "I will try the default plane now to see if I can get you flying instead.";
    const std::string not_found = "An airfoil file could not be found! The airfoil paths I checked are:";
    const std::string not_airfoil = "This does not appear to be a valid Airfoil for Camberforge!";
    struct refusal {
        const char* name;
        std::vector<std::string> lines;  // the user's alert; another aircraft's log line joins them
    };
    // The rows differ in what is reported. When a file was found but refused, its path is named,
    // and for unreadable.afl, bad in both folders, that is the aircraft's own copy. When none was
    // found, both places tried are listed, then the part.
    const refusal refusals[] = {
        {"unreadable.afl",
         {"This airfoil file does not parse:", here("plane/airfoils/unreadable.afl"), plane, instead}},
        {"device.afl", {not_airfoil, here("plane/airfoils/device.afl"), plane, instead}},
        {"newer.afl", {not_airfoil, here("foils/newer.afl"), plane, instead}},
        {"nowhere.afl", {not_found, here("plane/airfoils/nowhere.afl"), here("foils/nowhere.afl"), "LEFT WING 1"}},
        // a name that leaves its folder is not tried
        {"../foils/shared.afl", {not_found, "", "", "LEFT WING 1"}},
    };
    for (const refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        std::remove("Error.out");
        // The load runs in a child process, so the emptying of aircraft 0 does not reach the next
        // row. Status 3 means the load returned and left the slot empty, 4 that it returned with
        // the aircraft still there; a load that ended the program itself would show another
        // status.
        EXPECT_EXIT(
            {
                load_foil_for_part(r.name, 0, 8, 1, 0, &alpha_max);
                std::exit(acf_slot_empty(0) ? 3 : 4);
            },
            testing::ExitedWithCode(3), "");
        EXPECT_EQ(read_lines("Error.out"), r.lines);

        std::remove("Error.out");
        // The row before left aircraft 1 empty, so a field is set again to give this load
        // something to clear.
        pln[1].flap_detents = 1;
        load_foil_for_part(r.name, 1, 8, 1, 0, &alpha_max);
        EXPECT_TRUE(acf_slot_empty(1));
        std::string line = "Aircraft 1 left empty (" + here("plane/test.acf") + "):";
        const bool found = r.lines[0] != not_found;
        // The log line joins the reason, the path or paths and the part with single blanks. For
        // device.afl that is the reason, one path and LEFT WING 1; for nowhere.afl the reason, two
        // paths and LEFT WING 1. The empty strings of the last row are dropped so that they leave
        // no double blanks.
        for (const std::string& l : {r.lines[0], r.lines[1], found ? std::string("LEFT WING 1") : r.lines[2],
                                     found ? std::string() : r.lines[3]})
            if (!l.empty()) line += " " + l;
        EXPECT_EQ(read_lines("Error.out"), std::vector<std::string>{line});
    }
}

TEST(FoilFile, DataKitAirfoils)
{
    const char* names[] = {"Clark-Y (good propeller).afl", "NACA 2412 (popular).afl", "NACA 4415 (high lift).afl",
                           "NACA 0009 (symmetrical).afl"};
    for (const char* n : names) {
        const std::string path = std::string(QUENMARK_PROGRAM_FOLDER) + "Airfoils/" + n;
        float alpha_max = 0;
        ASSERT_EQ(read_in_foil(path.c_str(), 7, 0, 0, 0, &alpha_max), 1) << n;
        // The stall angles must lie between 10 and 20 degrees on either side, inside the fine
        // band, which ends at 20.
        EXPECT_GT(alpha_max, 10.0f);
        EXPECT_LT(alpha_max, 20.0f);
        EXPECT_LT(afl[7].almin, -10.0f);
        EXPECT_GT(afl[7].almin, -20.0f);
        // the tables are what the curves give for the file's parameters
        std::memcpy(&afl[6], &afl[7], offsetof(airf_struct, cl));
        generate_cl_cd_cm(6, 0, 0, 0);
        // The file's tables were rounded to five decimals while those of aircraft 6 are fresh from
        // the curves, so half a unit of the last decimal is allowed.
        expect_tables_near(7, 0, 0, 0, 6, 0, 0, 0, 0.51e-5f);
    }
}

TEST(FoilFile, DataKitWritesTheSameFilesTwice)
{
    const std::string kit = std::string(QUENMARK_PROGRAM_FOLDER) + "../datakit";
    ASSERT_TRUE(std::filesystem::exists(kit));
    for (const char* run : {"kit1", "kit2"}) {
        // Output of an earlier test run is removed, so that the files compared and counted below
        // were written by this one.
        std::filesystem::remove_all(here(run));
        // Leak detection is switched off because a leak report would change the exit status, which
        // the next line requires to be 0. The quotes keep paths with blanks in one piece.
        const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" + kit + "' '" + here(run) + "/' > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(here("kit1/Airfoils"))) {
        const std::string name = e.path().filename().string();
        EXPECT_EQ(get_file(e.path().string()), get_file(here("kit2/Airfoils/") + name)) << name;
        ++files;
    }
    // The count guards the loop above, which would pass without comparing anything if the folder
    // were empty.
    EXPECT_EQ(files, 4);
}
