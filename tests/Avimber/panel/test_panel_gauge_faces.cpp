// The data kit's faces of the supplementary gauges print their scales where
// the needles point: a major tick at the angle the needle law gives for a
// value (degrees clockwise from twelve o'clock about the face's centre),
// bare dial a little either side; the knob, switch and buttons sit where
// their routines take the clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "KQ_PANEL_LAWS.h"
#include "KQ_TYPES_acft.h"
#include "runkit.h"

using namespace testkit;

namespace {

const std::string k_faces = QUENMARK_PROGRAM_FOLDER "Resources/bitmaps/cockpit/supplement/";

// The brightest of the four pixels about the point at radius rad and angle a
// (degrees clockwise from up) from the face's centre.
int bright(const shot_image& im, double rad, double a)
{
    const double q = a * M_PI / 180, x = im.w / 2.0 + rad * std::sin(q), y = im.h / 2.0 + rad * std::cos(q);
    int best = 0;
    for (int dx = 0; dx <= 1; ++dx)
        for (int dy = 0; dy <= 1; ++dy) {
            const std::vector<int> p = im.at(int(std::floor(x - 0.5)) + dx, int(std::floor(y - 0.5)) + dy);
            best = std::max(best, std::min({p[0], p[1], p[2]}));
        }
    return best;
}

TEST(GaugeFaces, PrintedScalesFollowTheNeedleLaws)
{
    const struct { const char* face; double rad, angle, gap; } cases[] = {
        {"radioalt_round", 61, radalt_needle_angle(500), 8},  // 165 degrees
        {"radioalt_round", 61, radalt_needle_angle(2000), 8},  // 239
        {"radioalt_round", 61, radalt_needle_angle(0), 8},
        {"gmeter_rnd", 61, gmeter_needle_angle(2), 8},
        {"gmeter_rnd", 61, gmeter_needle_angle(-2), 8},
        {"totalenergy_inc", 41, vario_needle_angle(400), 8},
        {"totalenergy_dec", 41, vario_needle_angle(-600), 8},
        {"Suction_GA", 26, suction_needle_angle(0.8f), 10},
    };
    for (const auto& k : cases) {
        shot_image im;
        ASSERT_TRUE(read_shot(k_faces + k.face + ".BMP", &im)) << k.face;
        EXPECT_GT(bright(im, k.rad, k.angle), 150) << k.face << " at " << k.angle;
        EXPECT_LT(bright(im, k.rad, k.angle - k.gap), 90) << k.face << " at " << k.angle - k.gap;
        EXPECT_LT(bright(im, k.rad, k.angle + k.gap), 90) << k.face << " at " << k.angle + k.gap;
    }
}

// The dials whose scale the panel draws live keep their number ring clear:
// within the scale's sweep, between the inner edge of its numbers and the
// outer end of its ticks, the face is bare dial (the airspeed and vertical
// speed dials: numbers about radius 35, 11 high, ticks from 42 to 57; the
// round engine dials: ticks from 15 to 25, numbers about radius 27, to 32.5;
// sweeps 0 to 330 degrees, 110 to 440, -135 to 135).
TEST(GaugeFaces, LiveScaleRingsCarryNoFaceText)
{
    const struct { int lo, hi; double r0, r1, a0, a1; } dials[] = {
        {80, 86, 29.5, 57, 0, 330}, {440, 440, 29.5, 57, 110, 440}, {294, 300, 15, 32.5, -135, 135},
    };
    int faces = 0;
    for (const auto& d : dials)
        for (int t = d.lo; t <= d.hi; ++t) {
            std::string file = std::string(QUENMARK_PROGRAM_FOLDER) + "Resources/bitmaps/" + ins_path[t] + ".BMP";
            for (char& c : file)
                if (c == ':') c = '/';
            shot_image im;
            ASSERT_TRUE(read_shot(file, &im)) << file;
            ++faces;
            int ink = 0;
            for (int x = 0; x < im.w; ++x)
                for (int y = 0; y < im.h; ++y) {
                    const double dx = x + 0.5 - im.w / 2.0, dy = y + 0.5 - im.h / 2.0, r = std::hypot(dx, dy);
                    if (r < d.r0 || r > d.r1) continue;
                    double a = std::atan2(dx, dy) * 180 / M_PI;  // clockwise from up
                    while (a < d.a0 - 2) a += 360;
                    if (a > d.a1 + 2) continue;
                    const std::vector<int> p = im.at(x, y);
                    ink += (p[0] + p[1] + p[2]) / 3 > 60;
                }
            EXPECT_EQ(ink, 0) << ins_path[t] << ": face ink in the number ring";
        }
    EXPECT_EQ(faces, 7 + 1 + 7);
}

TEST(GaugeFaces, ControlsWhereTheRoutinesClick)
{
    // the dark key of each knob or button (0.20, 0.21, 0.23) lies within the
    // face around the point its routine takes the clicks at
    const struct { const char* face; double x, y; } controls[] = {
        {"radioalt_round", 44, -47},       // decision-height knob
        {"totalenergy_inc", 44, -45},      // tone switch
        {"totalenergy_dec", 44, -45},
        {"timer_GA", 15, -10},             // stopwatch buttons
        {"timer_GA", -15, -10},
        {"clock_date_timer_GA", 15, -25},  // the lower row
        {"clock_date_timer_BC", -15, -25},
        {"thermo_dig", 25, 0},             // unit button
    };
    for (const auto& c : controls) {
        shot_image im;
        ASSERT_TRUE(read_shot(k_faces + std::string(c.face) + ".BMP", &im)) << c.face;
        for (int sx : {-5, 5})
            for (int sy : {-5, 5}) {
                const int x = int(std::floor(im.w / 2.0 + c.x + sx)), y = int(std::floor(im.h / 2.0 + c.y + sy));
                ASSERT_TRUE(x >= 0 && x < im.w && y >= 0 && y < im.h) << c.face << " too small for its control";
                if (sy > 0) continue;  // the key's name may be written above its middle
                const std::vector<int> p = im.at(x, y);
                EXPECT_NEAR(p[0], 51, 4) << c.face << " at " << c.x + sx << ", " << c.y + sy;
                EXPECT_NEAR(p[1], 54, 4) << c.face;
                EXPECT_NEAR(p[2], 59, 4) << c.face;
            }
    }
}

}  // namespace
