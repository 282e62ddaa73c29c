// The simulator's weapon reading: a weapon file written in the design's
// units comes back in SI units relative to the weapon's centre of gravity,
// with its areas, centroid and radii of gyration, and the user's aircraft
// reports it; a fixed weapon (type 3) hangs at its attachment point; bad
// slots, modes and files read nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "INITPLN.h"
#include "KQ_FILE_acf.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "WPN.h"
#include "testkit.h"

namespace {

// Checks how a weapon file is read for flight. Each test has write_weapon fill slot 24 of aircraft
// 0 with foot, pound and inch values and save them, then reads the file into another slot through
// read_write_wpn and compares the result with hand-converted figures. The fields land in the
// global wpn table, while the outline lands in pln as body part slot + 8, so slot 5 uses part 13.
// Printed output is checked by noting the position in the cyc stream before the read and fetching
// only what was added to Avimber.out after it.
std::string folder() { return (std::filesystem::current_path() / "Weapons").string() + "/"; }

// Flushes first, because text still buffered in cyc would be absent from the file and a report
// would look shorter than it is, or empty.
std::string report_from(std::streamoff from)
{
    cyc.flush();
    return testkit::file_from("Avimber.out", from);
}

// A tube of radius 2 ft along z from 0 to 11 ft (the default weapon), in
// slot 24 of aircraft 0, with a value in feet, pounds or inches in every
// converted field; written to `name`.
void write_weapon(const char* name, int type)
{
    // The defaults go in first, since they supply the outline and the fields not assigned below;
    // called later, they could overwrite the values set here.
    setup_base_wpn(24);
    wepn_struct& w = wpn[0][24];
    w.type = type;
    w.cgY = 0.5f;
    w.cgZ = 4;
    w.Xwpn_att = 3;
    w.Ywpn_att = -1;
    w.Zwpn_att = 6;
    w.las_range = 1000;
    w.conv_range = 2000;
    w.bul_muzzle_speed = 3000;
    // In square inches: 144 make one square foot, which the read should turn into 0.0929 square
    // meters.
    w.bul_area = 144;
    w.added_mass = 10;
    w.weapon_mass = 200;
    w.warhead_mass = 50;
    w.mis_drag_chute_S = 5;
    w.mis_thrust[0] = w.mis_thrust[1] = w.mis_thrust[2] = 1000;
    for (int f = 0; f < 4; ++f) {
        w.mis_fin_z[f] = 10;
        w.mis_fin_cr[f] = 1;
        w.mis_fin_ct[f] = 0.5f;
        w.mis_fin_semilen[f] = 0.75f;
    }
    // Marker areas no real calculation would give for this tube. A type 8 read must replace them
    // with computed ones, a type 3 read must keep them.
    w.s_frn = 7;
    w.s_sid = 8;
    w.s_top = 9;
    // A failed ASSERT in a helper leaves only the helper, so the calling test still runs on to its
    // own read.
    ASSERT_EQ(wpn_write_raw(0, 24, name), 1);
}

class WpnSim : public ::testing::Test {
protected:
    void SetUp() override
    {
        init_con_constants();
        std::filesystem::create_directories(folder());
        // File names given to the reader are relative to this path, and the report's title repeats
        // it, so it must equal folder() with its closing slash.
        std::snprintf(wpn_path, sizeof wpn_path, "%s", folder().c_str());
        MACIBM_open_streams();
        setup_base_acf();
    }
};

}  // namespace

TEST_F(WpnSim, ReadInSIUnitsAboutItsCentreOfGravity)
{
    write_weapon("tube.wpn", 8);
    cyc.flush();
    // Taken after the flush and before the read, so output from earlier tests stays out of the
    // exact comparison at the end.
    const std::streamoff from = cyc.tellp();
    ASSERT_EQ(read_write_wpn(0, 5, "tube.wpn", 998), 1);
    const wepn_struct& w = wpn[0][5];
    const float ft = 0.3048f, cgY = 0.5f * ft, cgZ = 4 * ft;
    EXPECT_NEAR(w.cgY, cgY, 1e-5);
    EXPECT_NEAR(w.cgZ, cgZ, 1e-5);
    EXPECT_NEAR(w.Xwpn_att, 3 * ft, 1e-5);
    // Attachment points are converted and then measured from the centre of gravity: -1 - 0.5 =
    // -1.5 ft, or -0.457 m. Along z it is 6 - 4 = 2 ft, or 0.610 m.
    EXPECT_NEAR(w.Ywpn_att, -1 * ft - cgY, 1e-5);
    EXPECT_NEAR(w.Zwpn_att, 6 * ft - cgZ, 1e-5);
    EXPECT_NEAR(w.las_range, 1000 * ft, 1e-2);
    EXPECT_NEAR(w.conv_range, 2000 * ft, 1e-2);
    EXPECT_NEAR(w.bul_muzzle_speed, 3000 * ft, 1e-2);
    EXPECT_NEAR(w.bul_area, ft * ft, 1e-5) << "144 square inches";
    EXPECT_NEAR(w.weapon_mass, 200 * 0.45359237f, 1e-3);
    EXPECT_NEAR(w.added_mass, 10 * 0.45359237f, 1e-4);
    EXPECT_NEAR(w.warhead_mass, 50 * 0.45359237f, 1e-4);
    EXPECT_NEAR(w.mis_drag_chute_S, 5 * ft * ft, 1e-5);
    EXPECT_NEAR(w.mis_thrust[2], 1000 * con.lbstontn, 0.05);
    // Pins the factor itself, as the thrust check above uses the same constant and would pass with
    // a wrong one.
    EXPECT_NEAR(con.lbstontn, 4.45f, 0.01f);
    EXPECT_NEAR(w.mis_fin_z[3], 10 * ft - cgZ, 1e-5);
    EXPECT_NEAR(w.mis_fin_cr[0], ft, 1e-6);
    EXPECT_NEAR(w.mis_fin_ct[1], 0.5f * ft, 1e-6);
    EXPECT_NEAR(w.mis_fin_semilen[2], 0.75f * ft, 1e-6);
    // the shape in part 13, about the centre of gravity; body_r as stored
    const acft_struct& a = pln[0];
    EXPECT_FLOAT_EQ(a.body_r[13], 2.0f);
    // Point 4 of 16 is a quarter turn round, where the sine is 1, so x is the full radius of 0.610
    // m. X has no offset to subtract, unlike y and z.
    EXPECT_NEAR(a.body_X[13][3][4], 2 * std::sin(2 * 3.14159265f * 0.0625f * 4) * ft, 1e-5);
    EXPECT_NEAR(a.body_Y[13][3][0], 2 * ft - cgY, 1e-5);
    EXPECT_NEAR(a.body_Z[13][7][2], 7 * ft - cgZ, 1e-5);

    // a 16-sided tube of radius 0.61 m, 3.35 m long, its area centroid
    // halfway along it
    const float r = 2 * ft, len = 11 * ft;
    // Area of a regular 16-sided polygon, 16/2 * r² * sin(2π/16), about 1.138 square meters; a
    // true circle would give 1.167 and fail.
    EXPECT_NEAR(w.s_frn, 8 * r * r * std::sin(3.14159265f / 8), 1e-3);
    EXPECT_NEAR(w.s_sid, 2 * r * len, 0.05f * 2 * r * len);
    EXPECT_NEAR(w.s_top, 2 * r * len, 0.05f * 2 * r * len);
    // The middle of the tube is at 5.5 ft and the centre of gravity at 4 ft, which leaves 1.5 ft,
    // or 0.457 m.
    EXPECT_NEAR(w.Z_body_aero, len / 2 - cgZ, 1e-3);
    EXPECT_NEAR(w.Y_body_aero, -cgY, 1e-3);
    EXPECT_NEAR(w.X_body_aero, 0, 1e-6);
    // roll: every point of the shell at about r from the axis
    EXPECT_NEAR(std::sqrt(w.Jzz_unitmass), r, 0.05f * r);
    EXPECT_GT(w.Jxx_unitmass, w.Jzz_unitmass) << "a long tube pitches harder than it rolls";
    // The centre of gravity is off the tube's axis in y only, so pitch and yaw need not agree
    // exactly; 2 * cgY * cgY, about 0.046, allows for that.
    EXPECT_NEAR(w.Jxx_unitmass, w.Jyy_unitmass, 0.02f * w.Jxx_unitmass + 2 * cgY * cgY);
    EXPECT_EQ(w.is_locked, 0);

    char num[9][16];
    // In the order of the report's lines, which is z, x, y for the centroid and Jzz, Jxx, Jyy for
    // roll, pitch and yaw.
    const float v[9] = {w.s_frn,
                        w.s_sid,
                        w.s_top,
                        w.Z_body_aero,
                        w.X_body_aero,
                        w.Y_body_aero,
                        std::sqrt(w.Jzz_unitmass),
                        std::sqrt(w.Jxx_unitmass),
                        std::sqrt(w.Jyy_unitmass)};
    for (int k = 0; k < 9; ++k) std::snprintf(num[k], sizeof num[k], "%7.2f", double(v[k]));
    const std::string rule = testkit::bullets(100);
    const std::string want = "\n" + rule + "\nWeaapon " + folder() + "tube.wpn:\n" + rule + "\n" +
                             "The frontal area                is " + num[0] + " square meters.\n" +
                             "The side area                   is " + num[1] + " square meters.\n" +
                             "The top area                    is " + num[2] + " square meters.\n" +
                             "The longitudinal centroid       is " + num[3] + " meters from the CG.\n" +
                             "The lateral      centroid       is " + num[4] + " meters from the CG.\n" +
                             "The vertical     centroid       is " + num[5] + " meters from the CG.\n" +
                             "The radius of gyration in roll  is " + num[6] + " meters.\n" +
                             "The radius of gyration in pitch is " + num[7] + " meters.\n" +
                             "The radius of gyration in yaw   is " + num[8] + " meters.\n\n";
    EXPECT_EQ(report_from(from), want);
}

TEST_F(WpnSim, OtherAircraftDoNotReport)
{
    write_weapon("tube.wpn", 8);
    cyc.flush();
    const std::streamoff from = cyc.tellp();
    // Slot 23 maps to part 31, the last before part 32, which holds the outline of slot 24.
    ASSERT_EQ(read_write_wpn(4, 23, "tube.wpn", 998), 1);
    EXPECT_EQ(report_from(from), "");
    EXPECT_NEAR(wpn[4][23].Z_body_aero, 11 * 0.3048f / 2 - 4 * 0.3048f, 1e-3) << "shape in part 31";
}

TEST_F(WpnSim, FixedWeaponHangsAtItsAttachmentPoint)
{
    write_weapon("gun.wpn", 3);
    cyc.flush();
    const std::streamoff from = cyc.tellp();
    ASSERT_EQ(read_write_wpn(0, 0, "gun.wpn", 998), 1);
    const wepn_struct& w = wpn[0][0];
    // For type 3 the attachment point in the file, -1 and 6 ft, replaces the stored centre of
    // gravity of 0.5 and 4 ft. The offsets from it are therefore zero.
    EXPECT_NEAR(w.cgY, -1 * 0.3048f, 1e-5);
    EXPECT_NEAR(w.cgZ, 6 * 0.3048f, 1e-5);
    EXPECT_FLOAT_EQ(w.Ywpn_att, 0);
    EXPECT_FLOAT_EQ(w.Zwpn_att, 0);
    EXPECT_FLOAT_EQ(w.Jxx_unitmass, 0);
    EXPECT_FLOAT_EQ(w.Jyy_unitmass, 0);
    EXPECT_FLOAT_EQ(w.Jzz_unitmass, 0);
    EXPECT_FLOAT_EQ(w.s_frn, 7) << "the areas of the file";
    EXPECT_FLOAT_EQ(w.s_top, 9);
    EXPECT_EQ(w.is_locked, 1);
    EXPECT_EQ(report_from(from), "") << "no report";
}

TEST_F(WpnSim, ShapeWithoutAreaHasNoRadii)
{
    write_weapon("flat.wpn", 8);
    // every point on the axis: no area to divide by
    std::memset(wpn[0][24].mis_afl, 0, sizeof wpn[0][24].mis_afl);
    // Part 32 is the outline of slot 24. Only x and y are cleared, so the stations keep their z
    // but each cross-section shrinks to a point.
    for (int s = 0; s < ACF_STATION_DIM; ++s)
        for (int k = 0; k < ACF_POINT_DIM; ++k) pln[0].body_X[32][s][k] = pln[0].body_Y[32][s][k] = 0;
    // Written a second time because the first file still holds the full tube.
    ASSERT_EQ(wpn_write_raw(0, 24, "flat.wpn"), 1);
    ASSERT_EQ(read_write_wpn(2, 1, "flat.wpn", 998), 1);
    EXPECT_FLOAT_EQ(wpn[2][1].Jxx_unitmass, 0);
    EXPECT_FLOAT_EQ(wpn[2][1].Jzz_unitmass, 0);
    // A centroid divided by a zero area would come out as NaN or infinity.
    EXPECT_TRUE(std::isfinite(wpn[2][1].Z_body_aero));
}

TEST_F(WpnSim, NothingReadFromBadSlotsModesOrFiles)
{
    write_weapon("tube.wpn", 2);
    struct call {
        const char* what;
        int p, slot;
        const char* name;
        int mode;
    };
    // Apart from the first two rows, each name is either the file just written or null, so a
    // refusal must come from the slot, aircraft, mode or null name.
    const call table[] = {
        {"missing file", 0, 3, "none.wpn", 998},   {"name leaving the folder", 0, 3, "../tube.wpn", 998},
        {"write mode", 0, 3, "tube.wpn", 999},     {"other mode", 0, 3, "tube.wpn", 0},
        {"editor's slot", 0, 24, "tube.wpn", 998}, {"slot past the end", 0, 25, "tube.wpn", 998},
        {"negative slot", 0, -1, "tube.wpn", 998}, {"aircraft past the end", 8, 3, "tube.wpn", 998},
        {"no name", 0, 3, nullptr, 998},
    };
    for (const call& c : table) {
        // Cleared before each call so that a mass or a lock flag left by the previous row cannot
        // decide the result; type 2 is put back because the clearing wipes it.
        std::memset(&wpn[0][3], 0, sizeof(wepn_struct));
        wpn[0][3].type = 2;
        // Part 11 belongs to slot 3, so one of its points shows whether a refused read touched the
        // outline.
        const float mesh = pln[0].body_Z[11][5][5];
        EXPECT_EQ(read_write_wpn(c.p, c.slot, c.name, c.mode), 0) << c.what;
        EXPECT_EQ(wpn[0][3].weapon_mass, 0) << c.what;
        EXPECT_EQ(pln[0].body_Z[11][5][5], mesh) << c.what;
        // The other rows name a different slot or aircraft, so they say nothing about the flag of
        // this one.
        if (c.slot == 3 && c.p == 0) {
            EXPECT_EQ(wpn[0][3].is_locked, 1) << c.what << ": the flag is set anyway";
        }
    }
    EXPECT_FALSE(std::filesystem::exists(folder() + "none.wpn")) << "the simulator never writes";
    // Still 200 pounds as set by write_weapon, so neither saving nor the refused reads converted
    // the slot to kilograms.
    EXPECT_EQ(wpn[0][24].weapon_mass, 200) << "the editor's slot untouched";
}
