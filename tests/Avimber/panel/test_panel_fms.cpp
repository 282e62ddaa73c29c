// The flight-plan head drawn in the shell's window over a small world: the
// latitude/longitude entry with its sign key and the places stepped over,
// the identifier cursor wrapping after four characters, the distance and
// time along the plan on the 1-Hz tick, the plan keys (clear, previous,
// next, empty, activate) and the kind keys, both sizes' key places, and
// plan indices and altitude cursors from outside that lie past their
// arrays.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "KQ_GRAPH.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "P_UPDATE_fms.h"
#include "P_UTILS.h"
#include "panel_start.h"
#include "panelkit.h"
#include "shellkit.h"

using namespace panelkit;

namespace {

const float k_ox = 400.0f, k_oy = 300.0f;

struct pt { float x, y; };

// Key places of the full-size head (type 374) from its layout values.
pt pad(int col, int row) { return {float(col) * 17.0f - 55.0f - 5.0f, -26.0f - float(row) * 15.0f}; }
const pt k_sign{7 * 17 - 55 - 5, -22 + 15};
pt plan_key(int k) { return {-56.0f + 23.0f * float(k), 12.0f}; }
pt kind_key(int k) { return {-56.0f + 23.0f * float(k), -6.0f}; }
const pt k_alt_select{76, 41 - 2}, k_id_select{-76, 61 - 2};

// The keypad place of a character.
pt key_of(char c)
{
    static const char* rows[5] = {"123ABCDE", "456FGHIJ", "789KLMNO", "\x01" "0 PQRST", "\x02\x03UVWXYZ"};
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 8; ++i)
            if (rows[j][i] == c) return pad(i, j);
    return {1000, 1000};
}

class Fms : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        init_con_constants();
        avionics_panel_start(k_ox, k_oy);
        mnw.planet = 0;
        mnw.puff1 = 0;
        flt[0].lat = 34.0f;
        flt[0].lon = -117.0f;
        fhm = {0, 0, 0.0f, 0, 0};
        for (int e = 0; e < NAV_FMS_DIM; ++e) std::snprintf(nav.fms_idstr[e], NAV_FMS_ID_LEN, "     ");

        std::snprintf(apt_id[0], APT_ID_LEN, "KAAA");
        std::snprintf(apt_name[0], APT_NAME_LEN, "Alpha Field");
        std::snprintf(apt_id[1], APT_ID_LEN, "KBBB");
        std::snprintf(apt_name[1], APT_NAME_LEN, "Bravo International Airport");
        for (int a = 0; a < 2; ++a) {
            apt_lo_ind[a] = apt_hi_ind[a] = a;
            rwy_lat[a] = 34.0f + 0.25f * float(a + 1);
            rwy_lon[a] = -117.0f;
        }
        apt_wrl_max = rwy_wrl_max = 1;
        nav_wrl_max = fix_wrl_max = -1;
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.mouse_clicked = mnw.now_dragging = 0;
        mnw.puff1 = 0;
        set.battery_on = set.avionics_on = 0;
        apt_wrl_max = rwy_wrl_max = -1;
    }
    static std::vector<shape> frame(int t = 374, bool tick = false)
    {
        ins_type = t;
        mnw.puff1 = tick ? 1 : 0;
        auto q = capture([] { update_FMS(); });
        mnw.puff1 = 0;
        return q;
    }
    static void press(pt p, int t = 374)
    {
        ins_type = t;
        mnw.mx = k_ox + p.x * ins_size;
        mnw.my = k_oy + p.y * ins_size;
        mnw.mouse_clicked = mnw.now_dragging = 1;
        capture([] { update_FMS(); });
        mnw.mouse_clicked = mnw.now_dragging = 0;
    }
    static void type(const char* s)
    {
        for (; *s; ++s) press(key_of(*s));
    }
    static std::string id(int e) { return std::string(nav.fms_idstr[e]); }
    static std::vector<shape> number(float x, float y, float v, int dig, int dec)
    {
        return capture([&] { OGL_number(63, x, y, v, dig, dec, 0, 114); });
    }
    static std::vector<shape> text(float x, float y, const char* s)
    {
        return capture([&] { OGL_string(63, x, y, s, 9999.0f, 114); });
    }
};

TEST_F(Fms, LatLonEntrySignKeyAndDigitsGiveTheLatitudeOnTheTick)
{
    press(kind_key(4));  // L/L
    EXPECT_EQ(nav.fms_type[0], 13);
    auto q = frame();
    EXPECT_EQ(id(0).substr(0, 14), "+  .   +   .  ") << "forced into its fixed form";
    EXPECT_EQ(id(0).size(), 14u);
    EXPECT_TRUE(contains_quads(q, text(-60, 48, "    ---lat ----lon")));
    press(k_sign);
    EXPECT_EQ(id(0)[0], '-');
    EXPECT_EQ(fhm.entry_char, 1) << "on to the first degree digit";
    type("3762");
    EXPECT_EQ(fhm.entry_char, 7) << "the point and the blank stepped over";
    EXPECT_EQ(id(0).substr(0, 7), "-37.62 ");
    frame();
    EXPECT_FLOAT_EQ(nav.fms_lat[0], 0.0f) << "read on the tick only";
    frame(374, true);
    EXPECT_NEAR(nav.fms_lat[0], -37.62f, 1e-4f);
    // the longitude: sign key on place 7, then 1, 2, 2, 3, 8
    press(k_sign);
    type("12238");
    frame(374, true);
    EXPECT_EQ(id(0), "-37.62 -122.38");
    EXPECT_NEAR(nav.fms_lon[0], -122.38f, 1e-4f);
    EXPECT_EQ(fhm.entry_char, 0) << "wrapped after the last place";
    // back key steps over the fixed places too
    fhm.entry_char = 4;
    press(key_of('\x01'));
    EXPECT_EQ(fhm.entry_char, 2);
}

TEST_F(Fms, AirportIdentifierWrapsAfterFourCharacters)
{
    press(kind_key(0));  // APT
    EXPECT_EQ(nav.fms_type[0], 1);
    type("KBBB");
    EXPECT_EQ(fhm.entry_char, 0);
    EXPECT_EQ(id(0).substr(0, 4), "KBBB");
    frame(374, true);
    EXPECT_EQ(nav.fms_index[0], 1);
    EXPECT_FLOAT_EQ(nav.fms_lat[0], rwy_lat[1]) << "the first runway's position";
    auto q = frame();
    EXPECT_TRUE(contains_quads(q, text(-60, 48, "Bravo International"))) << "cut to 19 characters";
    type("X");
    EXPECT_EQ(id(0).substr(0, 4), "XBBB") << "the fifth character lands on the first";
    // fixes take five characters
    press(kind_key(3));
    fhm.entry_char = 0;
    type("ABCDE");
    EXPECT_EQ(fhm.entry_char, 0);
    EXPECT_EQ(id(0).substr(0, 5), "ABCDE");
}

TEST_F(Fms, DistanceAndTimeAlongThePlan)
{
    // two legs: 0.25 degrees north, then 0.5 east at latitude 34.25
    nav.fms_type[0] = nav.fms_type[1] = 13;
    nav.fms_lat[0] = 34.25f;
    nav.fms_lon[0] = -117.0f;
    nav.fms_lat[1] = 34.25f;
    nav.fms_lon[1] = -116.5f;
    nav.fms_next = 0;
    nav.fms_disp = 1;
    std::snprintf(nav.fms_idstr[1], NAV_FMS_ID_LEN, "+34.25 -116.50");
    const double k = 2.0 * M_PI * double(con.planet_rad[0]) / 360.0;
    const double want = 0.25 * k + 0.5 * k * std::cos(34.25 * M_PI / 180.0);
    flt[0].v = 0.0f;
    frame(374, true);
    EXPECT_NEAR(fhm.dis_nrt, want, want * 1e-5);
    EXPECT_EQ(fhm.ete_hrs, 99) << "standing still: 0.01 m/s, at most 99 h 59 min";
    EXPECT_EQ(fhm.ete_min, 59);
    auto q = frame();
    EXPECT_TRUE(contains_quads(q, number(30, 28, 99, 2, 0)));
    EXPECT_TRUE(contains_quads(q, number(48, 28, 59, 2, 0)));
    EXPECT_TRUE(contains_quads(q, number(-36, 28, float(want / 1852.0), 6, 1)));
    // moving: the time to go is the distance over the speed
    flt[0].v = float(want / 5430.0);  // 1 h 30 min 30 s
    frame(374, true);
    EXPECT_EQ(fhm.ete_hrs, 1);
    EXPECT_EQ(fhm.ete_min, 30);
    // standing still over 630 m: 63000 s
    nav.fms_disp = 0;
    nav.fms_lat[0] = flt[0].lat + float(630.0 / k);
    nav.fms_lon[0] = flt[0].lon;
    flt[0].v = 0.0f;
    frame(374, true);
    EXPECT_EQ(fhm.ete_hrs, 17);
    EXPECT_EQ(fhm.ete_min, 30);
    // the shown entry lies before the active one: distance 0
    nav.fms_next = 1;
    nav.fms_disp = 0;
    frame(374, true);
    EXPECT_FLOAT_EQ(fhm.dis_nrt, 0.0f);
}

TEST_F(Fms, PlanKeysClearStepEmptyAndActivate)
{
    msc.loc_apt_wrl = 1;
    nav.fms_type[5] = 3;
    std::snprintf(nav.fms_altstr[5], NAV_FMS_ALT_LEN, "12000");
    press(plan_key(0));  // clear
    EXPECT_EQ(nav.fms_type[0], 1);
    EXPECT_EQ(id(0), "KBBB");
    EXPECT_FLOAT_EQ(nav.fms_lat[0], rwy_lat[1]);
    EXPECT_EQ(nav.fms_type[5], 0);
    EXPECT_EQ(id(5), "          ") << "ten blanks";
    EXPECT_EQ(std::string(nav.fms_altstr[5]), "");
    EXPECT_EQ(nav.fms_next, 0);
    EXPECT_EQ(nav.fms_disp, 1);
    auto q = frame();
    EXPECT_TRUE(contains_quads(q, text(-45, 68, "Plan Segment: ")));
    EXPECT_TRUE(contains_quads(q, number(39, 68, 2, 2, 0)));
    EXPECT_TRUE(contains_quads(q, text(-60, 58, "???")));
    // previous, not below 0; next, not above 99
    press(plan_key(1));
    press(plan_key(1));
    EXPECT_EQ(nav.fms_disp, 0);
    nav.fms_disp = 99;
    press(plan_key(2));
    EXPECT_EQ(nav.fms_disp, 99);
    // empty the shown entry: five blanks; make it the active one
    nav.fms_type[99] = 2;
    press(plan_key(3));
    EXPECT_EQ(nav.fms_type[99], 0);
    EXPECT_EQ(id(99), "     ");
    press(plan_key(4));
    EXPECT_EQ(nav.fms_next, 99);
    // the kind keys keep the text
    std::snprintf(nav.fms_idstr[99], NAV_FMS_ID_LEN, "KAAA");
    const int kinds[5] = {1, 3, 2, 11, 13};
    for (int k = 0; k < 5; ++k) {
        press(kind_key(k));
        EXPECT_EQ(nav.fms_type[99], kinds[k]);
    }
    // the small head: its plan row at y 2, half-size 6, scaled by ins_size
    ins_size = 2.0f;
    press({-33, 2}, 390);
    EXPECT_EQ(nav.fms_disp, 98);
    press({-10, 2 + 7}, 390);
    EXPECT_EQ(nav.fms_disp, 98) << "outside the half-size 6";
}

TEST_F(Fms, AltitudeTypedDigitsOnlyAndNeverPastItsFifthPlace)
{
    nav.fms_type[0] = 1;
    press(k_alt_select);
    EXPECT_EQ(fhm.entry_alt, 1);
    type("A1");
    EXPECT_EQ(std::string(nav.fms_altstr[0]), " 1") << "a letter writes nothing but moves on";
    type("2345");
    EXPECT_EQ(std::string(nav.fms_altstr[0]), "51234") << "five places, then back to the first";
    // on a latitude/longitude entry the cursor may run past the fifth place
    nav.fms_type[0] = 13;
    fhm.entry_char = 8;
    type("9");
    EXPECT_EQ(std::string(nav.fms_altstr[0]), "51234");
    press(k_sign);
    EXPECT_EQ(nav.fms_altstr[0][5], 0);
    EXPECT_EQ(std::string(nav.fms_altstr[0]), "51234");
    // back to the identifier
    press(k_id_select);
    EXPECT_EQ(fhm.entry_alt, 0);
    EXPECT_EQ(fhm.entry_char, 0);
}

TEST_F(Fms, IndicesFromOutsideAreKeptInsideThePlan)
{
    // as a data reference or a plan file may leave them
    nav.fms_disp = 500;
    nav.fms_next = -7;
    nav.fms_type[99] = 77;
    std::memset(nav.fms_idstr[99], 'X', NAV_FMS_ID_LEN);
    std::memset(nav.fms_altstr[99], '9', NAV_FMS_ALT_LEN);
    fhm.entry_char = 400;
    auto q = frame(374, true);
    EXPECT_EQ(nav.fms_disp, 99);
    EXPECT_EQ(nav.fms_next, 0);
    EXPECT_TRUE(contains_quads(q, text(-60, 58, "???"))) << "an unknown kind counts as empty";
    type("K");
    EXPECT_EQ(std::strlen(nav.fms_altstr[99]), 5u);
    // no avionics: nothing drawn, nothing pressed
    set.avionics_on = 0;
    EXPECT_TRUE(frame().empty());
    press(plan_key(1));
    EXPECT_EQ(nav.fms_disp, 99);
}

}  // namespace
