// The data kit's faces of the warning lights, audio panels, marker lamps,
// DME heads and transponders, read back from the written bitmaps: each dark
// lamp carries its word, each control sits where its routine takes the
// clicks or draws its text, and the lit sprites on the nearest-filtered
// panel sheet are brighter than the dark faces they light.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KQ_GRAPH.h"
#include "runkit.h"

using namespace testkit;

namespace {

const std::string k_bitmaps = QUENMARK_PROGRAM_FOLDER "Resources/bitmaps/";

int lum(const std::vector<int>& p) { return (p[0] + p[1] + p[2]) / 3; }
bool magenta(const std::vector<int>& p) { return p[0] == 255 && p[1] == 0 && p[2] == 255; }

bool face(const std::string& path, shot_image* im) { return read_shot(k_bitmaps + "cockpit/" + path + ".BMP", im); }

const shot_image& sheet()
{
    static shot_image im;
    static const bool ok = read_shot(k_bitmaps + "panel_test_nearest.BMP", &im);
    (void)ok;
    return im;
}

// The pixel at (x, y) instrument units from the face's centre.
std::vector<int> at_unit(const shot_image& im, double x, double y)
{
    return im.at(int(std::floor(im.w / 2.0 + x)), int(std::floor(im.h / 2.0 + y)));
}

// How many pixels of the box (x0..x1, y0..y1, units from the centre) stand
// out from the plain plate (33, 33, 36) the faces are drawn on.
int marked(const shot_image& im, double x0, double y0, double x1, double y1)
{
    int n = 0;
    for (double y = y0; y <= y1; ++y)
        for (double x = x0; x <= x1; ++x) {
            const std::vector<int> p = at_unit(im, x, y);
            if (std::abs(p[0] - 33) + std::abs(p[1] - 33) + std::abs(p[2] - 36) > 25) ++n;
        }
    return n;
}

struct control { double x, y, half; };

// A tuning head's face: a black window under the first cell of each text
// (lower left corners `texts`), and each control square marked on the plate.
struct head {
    const char* face;
    std::vector<std::pair<double, double>> texts;
    std::vector<control> controls;
};

void check_head(const head& h, shot_image* im)
{
    ASSERT_TRUE(face(h.face, im)) << h.face;
    for (const auto& t : h.texts)
        for (double y = 0; y <= 10; y += 2) EXPECT_LT(lum(at_unit(*im, t.first + 2, t.second + y)), 12) << h.face;
    for (const control& c : h.controls) {
        ASSERT_LE(std::fabs(c.y) + c.half, im->h / 2.0 + 0.5) << h.face << ": the face is too small for its control";
        EXPECT_GE(marked(*im, c.x - c.half + 1, c.y - c.half + 1, c.x + c.half - 1, c.y + c.half - 1),
                  int(c.half * c.half))
            << h.face << " control at " << c.x << ", " << c.y;
    }
}

const struct { int type; const char* face; } k_lamps[] = {
    {355, "ann_master_caution"}, {356, "ann_AP_discon"},    {357, "ann_low_vacuum"},     {358, "ann_low_voltage"},
    {359, "ann_fuel_quantity"},  {360, "ann_fuel_press"},   {361, "ann_oil_press"},      {362, "ann_oil_temp"},
    {363, "ann_inverter"},       {364, "ann_generator"},    {365, "ann_chip_detect"},    {366, "ann_engine_fire"},
    {367, "ann_hydraulic_press"}, {376, "ann_master_accept"}, {386, "ann_auto_ignition"},
};

TEST(LampFaces, DarkLampsCarryTheirWordsAndLightBrighter)
{
    const shot_image& sh = sheet();
    ASSERT_EQ(sh.w, 512);
    for (const auto& l : k_lamps) {
        shot_image im;
        ASSERT_TRUE(face(std::string("annunciators/") + l.face, &im)) << l.face;
        ASSERT_EQ(im.w, 40);
        ASSERT_EQ(im.h, 10);
        // the word: pixels of the lens well above its dark brown
        const ins_handle_def d = ins_handle_of(l.type, 0);
        ASSERT_EQ(d.ds * 2, im.w) << l.face << ": the lit sprite covers the face";
        ASSERT_EQ(d.dt * 2, im.h) << l.face;
        const int s0 = int(d.s - d.ds), t0 = int(d.t - d.dt);
        int word = 0, lit_sum = 0, dark_sum = 0;
        for (int y = 1; y < im.h - 1; ++y)
            for (int x = 1; x < im.w - 1; ++x) {
                const std::vector<int> p = im.at(x, y);
                const std::vector<int> q = sh.at(s0 + x, t0 + y);
                ASSERT_FALSE(magenta(q)) << l.face << " lit sprite at " << x << ", " << y;
                if (lum(p) < 60) continue;
                ++word;
                dark_sum += lum(p);
                lit_sum += lum(q);
            }
        EXPECT_GE(word, 12) << l.face << ": no word on the dark lamp";
        if (word > 0) {
            EXPECT_GT(lit_sum / word, dark_sum / word + 60) << l.face << ": the lit word is no brighter";
        }
    }
}

TEST(LampFaces, TestButtonAudioPanelsAndMarkers)
{
    shot_image im;
    ASSERT_TRUE(face("buttons/but_ann_test", &im));
    EXPECT_GE(marked(im, -9, -9, 9, 9), 40) << "the test button (half size 10 at the centre)";

    // the eight buttons at the audio routine's centres, each with its name
    const double ga[8][2] = {{-17, 6}, {-17, -6}, {10, 6}, {10, -6}, {37, 6}, {37, -6}, {64, 6}, {64, -6}};
    const double bc[8][2] = {{-78, 2}, {-56, 2}, {-34, 2}, {-12, 2}, {10, 2}, {32, 2}, {54, 2}, {76, 2}};
    for (int type : {211, 212}) {
        ASSERT_TRUE(face(type == 211 ? "radios/rad_audiopanel_GA" : "radios/rad_audiopanel_BC", &im));
        for (int k = 0; k < 8; ++k) {
            const double* c = type == 211 ? ga[k] : bc[k];
            int letters = 0;
            for (double y = -3; y <= 3; ++y)
                for (double x = -7; x <= 7; ++x) letters += lum(at_unit(im, c[0] + x, c[1] + y)) > 150 ? 1 : 0;
            EXPECT_GE(letters, 6) << type << " button " << k;
            // the lit sprite: amber with a dark name
            const ins_handle_def d = ins_handle_of(type, k);
            int bright = 0, dark = 0;
            for (int y = int(d.t - d.dt); y < int(d.t + d.dt); ++y)
                for (int x = int(d.s - d.ds); x < int(d.s + d.ds); ++x) {
                    const std::vector<int> q = sheet().at(x, y);
                    ASSERT_FALSE(magenta(q)) << type << " sprite " << k;
                    bright += lum(q) > 120 ? 1 : 0;
                    dark += lum(q) < 60 ? 1 : 0;
                }
            EXPECT_GT(bright, dark) << type << " sprite " << k;
            EXPECT_GE(dark, 6) << type << " sprite " << k << ": no name";
        }
    }
    // the marker lamps O, M, I at x -11, 0, 11 and their lit sprites
    for (const char* f : {"radios/rad_markers_GA", "radios/rad_markers_BC"}) {
        ASSERT_TRUE(face(f, &im));
        for (double x : {-11.0, 0.0, 11.0}) {
            int letter = 0;
            for (double y = -3; y <= 3; ++y)
                for (double dx = -3; dx <= 3; ++dx) letter += lum(at_unit(im, x + dx, y)) > 150 ? 1 : 0;
            EXPECT_GE(letter, 4) << f << " lamp at " << x;
        }
    }
    for (int k = 0; k < 3; ++k) {
        const ins_handle_def d = ins_handle_of(213, k);
        EXPECT_GT(lum(sheet().at(int(d.s - d.ds) + 1, int(d.t - d.dt) + 1)), 120) << "marker sprite " << k;
    }
}

TEST(LampFaces, DmeHeadsWindowsControlsAndUnitLabels)
{
    const head heads[] = {
        {"radios/rad_DME_frq_GA", {{-76, -1}, {-22, -1}}, {{37, -1, 10}, {63, -8, 14}}},
        {"radios/rad_DME_frqff_BC", {{-35, 20}, {-35, 10}}, {{24, 20, 10}, {17, -22, 14}}},
        {"radios/rad_DME_n12_GA", {{-76, -1}, {-30, -1}, {0, -1}}, {{60, 0, 10}}},
        {"radios/rad_DME_n12ff_BC", {{-35, 20}, {-35, 10}, {0, 10}}, {{22, -20, 10}}},
    };
    for (const head& h : heads) {
        shot_image im;
        check_head(h, &im);
        ASSERT_FALSE(HasFatalFailure());
    }
    // the unit labels (states 1 to 4 of each DME type): light letters on black
    for (int type = 235; type <= 238; ++type)
        for (int k = 1; k <= 4; ++k) {
            const ins_handle_def d = ins_handle_of(type, k);
            ASSERT_GT(d.ds, 0) << type << " unit " << k;
            int light = 0, black = 0;
            for (int y = int(d.t - d.dt); y < int(d.t + d.dt); ++y)
                for (int x = int(d.s - d.ds); x < int(d.s + d.ds); ++x) {
                    const std::vector<int> q = sheet().at(x, y);
                    ASSERT_FALSE(magenta(q)) << type << " unit " << k;
                    light += lum(q) > 128 ? 1 : 0;
                    black += lum(q) < 20 ? 1 : 0;
                }
            EXPECT_GE(light, 6) << type << " unit " << k << ": an empty label";
            EXPECT_GE(black, 40) << type << " unit " << k;
        }
}

TEST(LampFaces, TransponderControlsAndReplyLight)
{
    const head heads[] = {
        {"radios/rad_transponder_GA", {{-38, 5}, {-15, 5}, {8, 5}, {31, 5}},
         {{-68, 8, 8}, {-37, -11, 8}, {-14, -11, 8}, {9, -11, 8}, {32, -11, 8}}},
        {"radios/rad_transponder_BC", {{-25, 17}, {-15, 17}, {-5, 17}, {5, 17}}, {{-3, -12, 8}, {16, -21, 12}}},
        {"radios/rad_transponder_HM", {{27, 8}, {35, 8}, {43, 8}, {51, 8}},
         {{17, -15, 8}, {-30, 11, 7}, {-16, 11, 7}, {-2, 11, 7}, {-30, -4, 7}, {-16, -4, 7}, {-2, -4, 7},
          {-30, -19, 6}, {-16, -19, 6}, {-2, -19, 6}}},
    };
    const double reply[3][2] = {{-66, -6}, {-34, -31}, {-16, 21}};
    for (int k = 0; k < 3; ++k) {
        shot_image im;
        check_head(heads[k], &im);
        ASSERT_FALSE(HasFatalFailure());
        // the dark reply lamp under the 8 by 8 light
        EXPECT_GE(marked(im, reply[k][0] - 3, reply[k][1] - 3, reply[k][0] + 3, reply[k][1] + 3), 30) << heads[k].face;
    }
    // the keypad keys carry their digits: 1 to 7 and 0
    shot_image im;
    ASSERT_TRUE(face("radios/rad_transponder_HM", &im));
    for (const auto& key : std::vector<std::pair<double, double>>{{-30, 11}, {-16, 11}, {-2, 11}, {-30, -4}, {-16, -4},
                                                                  {-2, -4}, {-30, -19}, {-16, -19}, {-2, -19}}) {
        int ink = 0;
        for (double y = -3; y <= 3; ++y)
            for (double x = -3; x <= 3; ++x) ink += lum(at_unit(im, key.first + x, key.second + y)) > 150 ? 1 : 0;
        EXPECT_GE(ink, 3) << "key at " << key.first << ", " << key.second;
    }

    // the reply light: texture s 0.3125..0.328125, t 0.634765625..0.650390625
    // of the 512-texel sheet, all of it opaque and bright
    const shot_image& sh = sheet();
    ASSERT_EQ(sh.h, 512);
    const int s0 = int(std::lround(0.3125 * 512)), s1 = int(std::lround(0.328125 * 512));
    const int t0 = int(std::lround(0.634765625 * 512)), t1 = int(std::lround(0.650390625 * 512));
    ASSERT_EQ(s1 - s0, 8);
    ASSERT_EQ(t1 - t0, 8);
    for (int y = t0; y < t1; ++y)
        for (int x = s0; x < s1; ++x) {
            const std::vector<int> q = sh.at(x, y);
            EXPECT_FALSE(magenta(q)) << x << ", " << y;
            EXPECT_GT(lum(q), 150) << x << ", " << y;
        }
}

}  // namespace
