// The request list over the fixture world, drawn in the shell's test window
// and read back: the main page's rows by situation (shown, hidden, the
// suggested step highlighted), the actions of its rows, the place pages with
// their columns, the mouse and the keys, and the pictures of the main page
// and the vectors page (kept as "atc_list_main.bmp" and "atc_list_page6.bmp").
// Palette entry 54 pulses green while the program runs; here it is set to
// red so that a highlighted row stands apart from the green (66) ones.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "KQ_GRAPH.h"
#include "atc_fixture.h"
#include "glkit.h"
#include "shellkit.h"

using namespace atc_fixture;

namespace {

const std::string us = "Cessna one two ";

struct picture : glkit::picture {
    float s = 1.0f, ox = 0.0f, oy = 0.0f;
    // the pixel under design point (x, y)
    const unsigned char* at(float x, float y) const { return pixel(int((x + ox) * s), int((y + oy) * s)); }
    static bool red(const unsigned char* p) { return p && p[0] > 100 && p[1] < 70; }
    static bool green(const unsigned char* p) { return p && p[1] > 100 && p[0] < 70; }
    // pixels of the kind in the design box x1..x2, y1..y2
    int count(bool (*kind)(const unsigned char*), float x1, float y1, float x2, float y2) const
    {
        int n = 0;
        for (float y = y1; y <= y2; y += 0.5f / s)
            for (float x = x1; x <= x2; x += 0.5f / s) n += kind(at(x, y));
        return n;
    }
    // the glyph band of main-page row r: its text starts at 728 - 10 r
    int row_red(int r) const { return count(red, 30, 729.5f - 10 * r, 380, 734.5f - 10 * r); }
    int row_green(int r) const { return count(green, 30, 729.5f - 10 * r, 380, 734.5f - 10 * r); }
    // the rightmost design x with a green pixel in the band, 0 for none
    float right_end(float x1, float x2, float y1, float y2) const
    {
        float e = 0.0f;
        for (float y = y1; y <= y2; y += 0.5f)
            for (float x = x1; x <= x2; x += 0.5f)
                if (green(at(x, y))) e = x;
        return e;
    }
};

class List : public AtcWorld {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        AtcWorld::SetUp();
        mnw.win_x = mnw.win_y = 0;
        mnw.top_win = 0;
        atc.menu_up = 1;
        atc.menu_level = 0;
        place(apt_point(ALPHA), 0.0f, 0.0f, 0.0f, 90.0f, 0.0f);
        flt[0].onground_all = 1;
        fpl.cruise_alt = 8000;
        atc.plan_apt_wrl = BRAVO;
        point(300, 900);
    }
    // The mouse at design point (x, y).
    static void point(float x, float y)
    {
        mnw.mx = x;
        mnw.my = y;
    }
    // The mouse on main-page row r.
    static void point_row(int r) { point(100.0f, 731.0f - 10.0f * float(r)); }
    // The mouse on a page's cell.
    static void point_cell(int col, int row) { point(100.0f + 245.0f * float(col), 731.0f - 10.0f * float(row)); }
    static picture draw()
    {
        OGL_assigncolor(54, 1.0f, 0.0f, 0.0f);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        plot_atc_options(0);
        picture p{glkit::grab(1024, 768)};
        p.s = mnw.xy_scale;
        p.ox = mnw.xoff;
        p.oy = mnw.yoff;
        return p;
    }
    static std::string click()
    {
        mnw.verbal_string[0] = 0;
        plot_atc_options(1);
        return mnw.verbal_string;
    }
    static std::vector<int> states()
    {
        std::vector<int> s;
        for (int r = 0; r < 23; ++r) s.push_back(atc_row_state(r));
        return s;
    }
};

}  // namespace

TEST_F(List, TheMainPageByTheSituation)
{
    // no plan, on the ground at towered ALPHA: only the flight-plan form is
    // suggested; taxi and take-off offered; no message yet to repeat
    draw();
    EXPECT_EQ(states(), (std::vector<int>{2, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1}));
    // a plan on file, not picked up, waiting for a check-in, a message shown
    fpl.onfile = 1;
    atc.waiting_new_frq = 1;
    atc.plan_phase = 3;
    std::snprintf(mnw.verbal_string, sizeof mnw.verbal_string, "last words");
    draw();
    EXPECT_EQ(states(), (std::vector<int>{0, 1, 1, 1, 0, 2, 0, 2, 1, 0, 2, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1}));
    // picked up and flying
    fpl.activated = 1;
    atc.waiting_new_frq = 0;
    flt[0].onground_all = 0;
    draw();
    EXPECT_EQ(states(), (std::vector<int>{0, 1, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 1}));
    // waiting without a plan: shown, not suggested
    fpl.onfile = fpl.activated = 0;
    atc.waiting_new_frq = 1;
    draw();
    EXPECT_EQ(atc_row_state(7), 1);
    // on the ground at CHARLIE (no tower), or at an airport index outside
    // the table: no taxi, no take-off
    flt[0].onground_all = 1;
    for (int loc : {CHARLIE, -1, APT_WRL_DIM, apt_wrl_max + 1}) {
        msc.loc_apt_wrl = loc;
        draw();
        EXPECT_EQ(atc_row_state(10), 0) << loc;
        EXPECT_EQ(atc_row_state(11), 0) << loc;
    }
}

TEST_F(List, TheMainPageDrawnAndFramed)
{
    // row 0 highlighted (red), the other rows green, the frame on row 0 red
    point_row(0);
    const picture p = draw();
    p.save("atc_list_main.bmp");
    EXPECT_GT(p.row_red(0), 20);
    EXPECT_EQ(p.row_green(0), 0);
    for (int r : {2, 3, 10, 11, 18, 22}) {
        EXPECT_GT(p.row_green(r), 20) << r;
        EXPECT_EQ(p.row_red(r), 0) << r;
    }
    for (int r : {1, 4, 5, 6, 7, 8, 9, 12, 16, 19, 20, 21}) EXPECT_EQ(p.row_green(r) + p.row_red(r), 0) << r;
    // the frame: 400 x 10 from (22, 726), red on a highlighted row
    EXPECT_GT(p.count(picture::red, 21.5f, 728, 22.5f, 734), 2);
    EXPECT_GT(p.count(picture::red, 421.5f, 728, 422.5f, 734), 2);
    EXPECT_EQ(p.count(picture::red, 424, 720, 500, 740), 0);
    // on row 2 it is green
    point_row(2);
    const picture q = draw();
    EXPECT_GT(q.count(picture::green, 21.5f, 708, 22.5f, 714), 2);
    EXPECT_GT(q.count(picture::green, 421.5f, 708, 422.5f, 714), 2);
    EXPECT_EQ(q.count(picture::red, 0, 700, 500, 720), 0);
}

TEST_F(List, RowActions)
{
    // a hidden row only closes the list
    draw();
    const auto before_fpl = fpl;
    for (int r : {1, 4, 5, 6, 7, 8, 9, 12, 17, 19, 20, 21}) {
        atc.menu_up = 1;
        point_row(r);
        EXPECT_EQ(click(), "") << r;
        EXPECT_EQ(atc.menu_up, 0) << r;
        EXPECT_EQ(atc.menu_level, 0);
        EXPECT_EQ(std::memcmp(&fpl, &before_fpl, sizeof fpl), 0);
        EXPECT_EQ(mnw.top_win, 0);
    }
    // the flight-plan form with the local identifier
    std::memset(fpl.dep_id_str, 'Z', sizeof fpl.dep_id_str);
    atc.menu_up = 1;
    point_row(0);
    EXPECT_EQ(click(), "");
    EXPECT_EQ(mnw.top_win, 28);
    EXPECT_EQ(std::string(fpl.dep_id_str, strnlen(fpl.dep_id_str, sizeof fpl.dep_id_str)), "KAAA");
    EXPECT_EQ(fpl.dep_id_str[4], 0);
    EXPECT_EQ(atc.menu_up, 0);
    mnw.top_win = 0;

    // file, pick up, check in, close
    fpl.onfile = 1;
    atc.menu_up = 1;
    draw();
    point_row(5);
    click();
    EXPECT_EQ(fpl.activated, 1);
    EXPECT_EQ(atc.plan_phase, 0);
    EXPECT_EQ(atc.menu_up, 0);
    atc.plan_phase = 4;
    atc.waiting_new_frq = 1;
    draw();
    point_row(7);
    EXPECT_EQ(click(), us + "radar contact. Climb to 8000 approved, proceed on course to BRAVO FIELD.");
    EXPECT_EQ(atc.waiting_new_frq, 0);
    draw();
    point_row(8);  // the last message again
    mnw.verbal_timeout = 0.0f;
    plot_atc_options(1);
    EXPECT_EQ(std::string(mnw.verbal_string), us + "radar contact. Climb to 8000 approved, proceed on course to BRAVO FIELD.");
    EXPECT_GT(mnw.verbal_timeout, mnw.elapsed_time);
    atc.vectors_in_progress = 1;
    draw();
    point_row(6);
    EXPECT_EQ(click(), "N12 flight plan closed. Squawk 1 2 0 0. Good day.");
    EXPECT_EQ(fpl.onfile + fpl.activated + atc.vectors_in_progress, 0);

    // taxi and wind
    draw();
    point_row(10);
    EXPECT_EQ(click(), us + "taxi runway 0 9.");
    draw();
    point_row(18);
    EXPECT_EQ(click(), us + "Wind 2 7 0 at 10.");

    // in the air the place requests open their pages and end the plan
    flt[0].onground_all = 0;
    for (int r = 12; r <= 16; ++r) {
        fpl.onfile = fpl.activated = 1;
        atc.vectors_in_progress = 1;
        atc.menu_up = 1;
        atc.menu_level = 0;
        draw();
        point_row(r);
        EXPECT_EQ(click(), "");
        EXPECT_EQ(atc.menu_up, 1);
        EXPECT_EQ(atc.menu_level, r - 6);
        EXPECT_EQ(fpl.onfile + fpl.activated + atc.vectors_in_progress, 0);
    }
    atc.menu_level = 0;
    draw();
    point_row(19);
    EXPECT_EQ(click(), us + "understand missed approach. Hold as published. Say intentions when able.");
}

TEST_F(List, PlacePagesCarryTheFullNameAndTheIndex)
{
    flt[0].onground_all = 0;
    place(apt_point(TWIN_2), 0.0f, 8.0f * nm, 3000.0f, 90.0f);
    // vectors: every airport of the region in table order; the second TWIN
    // FIELD is the fifth entry
    atc.menu_level = 6;
    point_cell(0, 4);
    EXPECT_EQ(click(), us + "turn left heading 3 6 0 vectors TWIN FIELD. They are about 8 miles from your current position.");
    EXPECT_EQ(atc.menu_up, 0);
    // landing: towered airports only (CHARLIE and OUTSIDE left out)
    atc.menu_level = 7;
    point_cell(0, 0);
    EXPECT_EQ(click(), us + "Wind 2 7 0 at 10, cleared to land runway 0 9 ALPHA FIELD.");
    // an empty cell closes the list in silence
    atc.menu_up = 1;
    atc.menu_level = 7;
    point_cell(1, 0);
    EXPECT_EQ(click(), "");
    EXPECT_EQ(atc.menu_up, 0);
    // AWOS: the one airport without a tower
    atc.menu_level = 2;
    point_cell(0, 0);
    EXPECT_EQ(click().rfind("CHARLIE STRIP information ", 0), 0u);

    // precision radar: 8 characters shown, the full name requested
    atc.menu_level = 10;
    const picture full = draw();
    point_cell(0, 0);
    const std::string s = click();
    EXPECT_NE(s.find(" vectors ALPHA GL, if you would like"), std::string::npos) << s;
    EXPECT_STREQ(atc.command_string, "request PARALPHA GLIDE SLOPE 09");
    EXPECT_EQ(atc.vectors_in_progress, 1);
    std::strncpy(nav_name[GS], "ALPHA GL", sizeof nav_name[GS]);
    atc.menu_level = 10;
    const picture cut = draw();
    const float end_full = full.right_end(25, 240, 729.5f, 734.5f), end_cut = cut.right_end(25, 240, 729.5f, 734.5f);
    EXPECT_GT(end_full, 60.0f);
    EXPECT_EQ(end_full, end_cut);
    // the ILS page draws the full name, further right
    atc.menu_level = 8;
    EXPECT_GT(draw().right_end(25, 240, 729.5f, 734.5f), end_full + 10.0f);
}

TEST_F(List, ManyAirportsRunIntoColumnsBeyondTheSelectableFour)
{
    // 120 more airports of the region: 125 entries on the vectors page, the
    // fifth column beyond the box
    for (int k = 0; k < 120; ++k) {
        char id[8], name[16];
        std::snprintf(id, sizeof id, "X%03d", k);
        std::snprintf(name, sizeof name, "EXTRA %03d", k);
        airport(id, name, k % 2, 0.0f, lat0 + 0.01f * float(k), lon0 - 1.0f, "09 ", 90, 2000);
    }
    atc.menu_level = 6;
    flt[0].onground_all = 0;
    point_cell(0, 0);
    const picture p = draw();
    p.save("atc_list_page6.bmp");
    // the frame 243 wide at (22, 726), in green
    EXPECT_GT(p.count(picture::green, 21.5f, 728, 22.5f, 734), 2);
    EXPECT_GT(p.count(picture::green, 264.5f, 728, 265.5f, 734), 2);
    // names in all five columns, row 24 of the fourth, row 0 of the fifth
    for (int col = 0; col < 5; ++col)
        EXPECT_GT(p.count(picture::green, 30 + 245.0f * col, 729.5f, std::fmin(1020.0f, 200 + 245.0f * col), 734.5f), 5)
            << col;
    EXPECT_GT(p.count(picture::green, 30 + 245.0f * 3, 489.5f, 200 + 245.0f * 3, 494.5f), 5);

    // the mouse far right selects the fourth column at most
    point(1015, 731);
    draw();
    EXPECT_EQ(atc.sel_i, 3);
    EXPECT_EQ(atc.sel_j, 0);
    // entry 76 (column 3, row 0) is EXTRA 070 (table index 76)
    const std::string s = click();
    EXPECT_NE(s.find(" vectors EXTRA 070. They are about "), std::string::npos) << s;
}

TEST_F(List, TheMouseOverridesTheKeysOnlyWhenItMoves)
{
    point_row(3);
    draw();
    EXPECT_EQ(atc.sel_j, 3);
    atc.sel_j = 9;  // the down key, several times
    draw();
    EXPECT_EQ(atc.sel_j, 9);
    point(mnw.mx + 0.4f, mnw.my - 0.4f);
    draw();
    EXPECT_EQ(atc.sel_j, 9);
    point(mnw.mx, mnw.my - 0.6f);  // 1.0 below the row-3 point: still row 3
    draw();
    EXPECT_EQ(atc.sel_j, 3);
    // the keys past the ends are held to the page
    atc.sel_j = 40;
    draw();
    EXPECT_EQ(atc.sel_j, 22);
    atc.sel_j = -5;
    draw();
    EXPECT_EQ(atc.sel_j, 0);
    atc.menu_level = 6;
    atc.sel_i = 9;
    atc.sel_j = 30;
    draw();
    EXPECT_EQ(atc.sel_i, 3);
    EXPECT_EQ(atc.sel_j, 24);
    atc.sel_i = -2;
    draw();
    EXPECT_EQ(atc.sel_i, 0);
}
