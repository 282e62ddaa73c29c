// The cockpit rows and the element report drawn in the shell's test window
// with the trainer, read back (kept as "dataout_rows.bmp" and
// "dataout_part_rep.bmp"): sixteen rows hanging at the two window edges with
// their dark boxes and numbers, the three report groups stacked from the
// top, a ten-element wing filling its ten columns and a missing part
// leaving no gap.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>
#include <string>
#include <vector>

#include "KQ_DATAOUT.h"
#include "KQ_GRAPH.h"
#include "KQ_PARTS.h"
#include "flight_setup.h"
#include "glkit.h"
#include "shellkit.h"

namespace {

struct picture : glkit::picture {
    float s = 1.0f, ox = 0.0f, oy = 0.0f;
    const unsigned char* at(float x, float y) const { return pixel(int((x + ox) * s), int((y + oy) * s)); }
    static bool green(const unsigned char* p) { return p && p[1] > 100 && p[0] < 90 && p[2] < 90; }
    // the box over the light grey background
    static bool dark(const unsigned char* p) { return p && p[0] < 110 && p[1] < 110 && p[2] < 110; }
    static bool light(const unsigned char* p) { return p && p[0] > 180 && p[1] > 180 && p[2] > 180; }
    int count(bool (*kind)(const unsigned char*), float x1, float y1, float x2, float y2) const
    {
        int n = 0;
        for (float y = y1; y <= y2; y += 0.5f / s)
            for (float x = x1; x <= x2; x += 0.5f / s) n += kind(at(x, y));
        return n;
    }
    // the lowest design y with a green pixel in x1..x2
    float lowest_green(float x1, float x2) const
    {
        for (float y = -oy; y < 768.0f; y += 0.5f)
            for (float x = x1; x <= x2; x += 0.5f)
                if (green(at(x, y))) return y;
        return 9999.0f;
    }
};

class DataOutDraw : public ::testing::Test {
protected:
    static bool loaded;
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        if (!loaded) {
            flight_clear();
            ASSERT_TRUE(flight_load(k_trainer_acf));
            loaded = true;
        }
        mnw.prd = 0.05f;
        mnw.rtrat = 1.0f;
    }
    static void begin()
    {
        OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
        glClearColor(0.8f, 0.8f, 0.8f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    static picture read()
    {
        picture p{glkit::grab(1024, 768)};
        p.s = mnw.xy_scale;
        p.ox = mnw.xoff;
        p.oy = mnw.yoff;
        return p;
    }
};
bool DataOutDraw::loaded = false;

}  // namespace

TEST_F(DataOutDraw, SixteenCockpitRows)
{
    begin();
    flt[0].the = -12.5f;
    for (int row = 0; row < 17; ++row) {  // the 17th finds no place
        out_label(4, 17, row);
        in_out_dat(4, 17, row);
    }
    const picture p = read();
    p.save("dataout_rows.bmp");
    for (int row = 0; row < 16; ++row) {
        SCOPED_TRACE(row);
        const float x0 = row < 8 ? 3.0f - mnw.xoff : 740.0f + mnw.xoff;
        const float y0 = mnw.yoff + 725.0f - 38.0f * float(row % 8);
        // the dark box from x0 - 2 to x0 + 283, y0 - 12 to y0 + 19
        EXPECT_TRUE(picture::dark(p.at(x0 + 270.0f, y0 + 17.0f)));
        EXPECT_TRUE(picture::dark(p.at(x0 - 1.0f, y0 - 11.0f)));
        EXPECT_TRUE(picture::light(p.at(x0 + 140.0f, y0 - 16.0f)));  // the gap to the next row
        // names above, numbers in the middle, units below
        EXPECT_GT(p.count(picture::green, x0, y0 + 10.0f, x0 + 30.0f, y0 + 17.0f), 0);
        EXPECT_GT(p.count(picture::green, x0, y0, x0 + 30.0f, y0 + 7.0f), 0);
        EXPECT_GT(p.count(picture::green, x0, y0 - 10.0f, x0 + 30.0f, y0 - 3.0f), 0);
        // six positions: nothing in the seventh and eighth columns
        EXPECT_EQ(p.count(picture::green, x0 + 36.0f * 6, y0 - 12.0f, x0 + 280.0f, y0 + 19.0f), 0);
    }
    // the left column hangs at the window's left edge, the right one ends
    // at the right edge
    EXPECT_TRUE(picture::dark(p.at(-mnw.xoff + 1.5f, mnw.yoff + 740.0f)));
    EXPECT_TRUE(picture::dark(p.at(1024.0f + mnw.xoff - 1.5f, mnw.yoff + 740.0f)));
    EXPECT_TRUE(picture::light(p.at(600.0f, mnw.yoff + 740.0f)));
    // below the eighth row nothing was drawn (no 17th row)
    EXPECT_EQ(p.count(picture::dark, 0.0f, 400.0f, 1023.0f, mnw.yoff + 725.0f - 38.0f * 7 - 14.0f), 0);
}

TEST_F(DataOutDraw, ElementReportGroupsStacked)
{
    pln[0].els[8] = 10;
    for (int j = 0; j < 10; ++j) flt[0].v_el[8][j][0] = 50.0f;
    for (int g = 0; g < 3; ++g) set.dat_part_rep[g] = 1;

    auto draw = [](int frame, int first, int last) {
        begin();
        mnw.cntr = frame;
        for (int g = first; g <= last; ++g) part_rep(g);
        return read();
    };
    const picture all = draw(1, 0, 2);
    all.save("dataout_part_rep.bmp");
    // the first part's name on the top line, at mnw.yoff + 735
    EXPECT_GT(all.count(picture::green, 289.0f, mnw.yoff + 735.0f, 340.0f, mnw.yoff + 742.0f), 0);
    EXPECT_TRUE(picture::dark(all.at(736.0f, mnw.yoff + 743.0f)));
    EXPECT_TRUE(picture::light(all.at(740.0f, mnw.yoff + 743.0f)));
    // the ten-element wing: values out to the tenth column at x 712
    EXPECT_GT(all.count(picture::green, 712.0f, 0.0f, 736.0f, 768.0f), 0);
    EXPECT_EQ(all.count(picture::green, 745.0f, 0.0f, 1023.0f, 768.0f), 0);

    // the wings alone, then without one wing: one block (eight lines and
    // the gap) less
    const float low_all = draw(2, 1, 1).lowest_green(287.0f, 737.0f);
    // a wing the aircraft lacks: one block (eight lines and the gap) less
    int wing = -1;
    for (int p = 9; p < 16; ++p)
        if (have_this_part(0, p, 4)) {
            wing = p;
            break;
        }
    ASSERT_GE(wing, 0);
    pln[0].part_eq[wing] = 0;
    const picture fewer = draw(3, 1, 1);
    pln[0].part_eq[wing] = 1;
    EXPECT_NEAR(fewer.lowest_green(287.0f, 737.0f) - low_all, 90.0f, 1.5f);
}
