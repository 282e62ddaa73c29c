// The aircraft editor's derived design values: which parts exist, the gear
// springs for the weight, skids, the resting height without gear, the
// propellers' pitch limits and twist, engine speeds, and the relaxations of
// the resting height and pitch, on small designs built in the test and on
// the data kit's trainer.
#include "KQ_FILE_acf.h"
#include "KQ_PARTS.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"
#include "PLN_PROCS.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace testkit;

namespace {

// An empty design: no parts, no engines.
acft_struct& empty_design()
{
    std::memset(static_cast<void*>(&pln[0]), 0, sizeof pln[0]);
    std::memset(static_cast<void*>(&frameforge::set), 0, sizeof frameforge::set);
    init_con_constants();
    mnw_program = MNW_FRAMEFORGE;
    mnw.prd = 0.05f;
    mnw.cntr = 1;
    return pln[0];
}

// The static deflection the gear is sized for at weight W (lb): 0.1 ft at
// 1 lb rising evenly to 1 ft at 100,000 lb.
float deflection(float W) { return std::fmin(std::fmax(0.1f + 0.9f * (W - 1.0f) / 99999.0f, 0.1f), 1.0f); }

void wheel(acft_struct& a, int p, float x, float z, float tyre, int type = 2)
{
    a.gear_type[p] = type;
    a.Xarm[p] = x;
    a.Zarm[p] = z;
    a.gear_tirrad[p] = tyre;
}

}  // namespace

TEST(PlnDerived, WingsExistFromAFlyingLength)
{
    for (auto [len, exists] : {std::pair{0.05f, 0}, {0.06f, 1}}) {
        acft_struct& a = empty_design();
        a.semilen_SEG[8] = a.semilen_SEG[9] = len;
        a.els[9] = 4;
        update_plane_specs();
        EXPECT_EQ(a.part_eq[9], exists) << len;
        if (exists) {
            EXPECT_FLOAT_EQ(a.element_len[9], len / 4.0f);
        }
    }
}

TEST(PlnDerived, AHelicopterWithFourEnginesHasTwoThrustPoints)
{
    acft_struct& a = empty_design();
    a.ac_type = 1;
    a.num_engines = 4;
    for (int p = 20; p <= 44; ++p) {
        a.part_eq[p] = 1;
        a.semilen_SEG[p] = 1.0f;
    }
    update_plane_specs();
    EXPECT_EQ(a.num_thrustpoints, 2);
    for (int p = 20; p <= 44; ++p) {
        if (p == 36) continue;  // the fuselage keeps what it had
        const bool kept = p == 20 || p == 21 || p == 28 || p == 29 || p == 37 || p == 38;
        EXPECT_EQ(a.part_eq[p], kept ? 1 : 0) << p;
    }
}

TEST(PlnDerived, GearSpringsFollowTheWeight)
{
    struct weight_case {
        float W;
        float d;
    };
    for (weight_case c : {weight_case{1.0f, 0.1f}, weight_case{200000.0f, 1.0f}}) {
        acft_struct& a = empty_design();
        a.m_empty = a.m_max = c.W;
        wheel(a, 52, 0.0f, 2.0f, 1.0f);
        update_plane_specs();
        EXPECT_NEAR(a.gearcon[52], 0.5f * c.W / c.d, 1e-4f * c.W) << c.W;
        EXPECT_NEAR(a.geardmp[52], 0.05f * c.W / c.d, 1e-5f * c.W) << c.W;
    }
    // 1 lb on one gear: 5 lb/ft
    acft_struct& a = empty_design();
    a.m_empty = a.m_max = 1.0f;
    wheel(a, 52, 0.0f, 2.0f, 1.0f);
    update_plane_specs();
    EXPECT_FLOAT_EQ(a.gearcon[52], 5.0f);
}

TEST(PlnDerived, ASmallOffCentreTyreAndATailWheelTakeHalfTheSpring)
{
    acft_struct& a = empty_design();
    a.m_empty = a.m_max = 1000.0f;
    wheel(a, 52, -5.0f, 1.0f, 1.0f);   // left main
    wheel(a, 53, 5.0f, 1.0f, 1.0f);    // right main
    wheel(a, 54, 3.0f, 1.0f, 0.5f);    // a small tyre off the centre line
    wheel(a, 55, 0.0f, 20.0f, 1.0f);   // a tail wheel, far behind the average arm
    update_plane_specs();
    const float full = 0.5f * 1000.0f / deflection(1000.0f);
    EXPECT_NEAR(a.gearcon[52], full, 1e-3f * full);
    EXPECT_NEAR(a.gearcon[53], full, 1e-3f * full);
    EXPECT_NEAR(a.gearcon[54], full / 2, 1e-3f * full);
    EXPECT_NEAR(a.gearcon[55], full / 2, 1e-3f * full);
    EXPECT_EQ(a.is_taildragger, 1);
}

TEST(PlnDerived, FourSkidsMakeTwoSkidTubes)
{
    acft_struct& a = empty_design();
    a.m_empty = a.m_max = 3000.0f;
    wheel(a, 52, -3.0f, -4.0f, 0.2f, 1);
    wheel(a, 53, 3.0f, -4.0f, 0.2f, 1);
    wheel(a, 54, -3.0f, 4.0f, 0.2f, 1);
    wheel(a, 55, 3.0f, 4.0f, 0.2f, 1);
    a.part_eq[49] = a.part_eq[50] = 1;
    update_plane_specs();
    EXPECT_EQ(a.gear_is_skid, 1);
    EXPECT_EQ(a.part_eq[47], 1);
    EXPECT_EQ(a.part_eq[48], 1);
    EXPECT_EQ(a.part_eq[49], 0);
    EXPECT_EQ(a.part_eq[50], 0);
    for (int p = 52; p <= 55; ++p) EXPECT_EQ(a.gearstatdef[p], 0.0f) << p;
    // skid length 8 ft: the tube's straight run at radius 0.2 from -3.84 to
    // 9.44 ft, its nose closed and curled up at -4.8 ft
    const float L = 8.0f;
    EXPECT_FLOAT_EQ(a.body_Z[47][0][0], -0.6f * L);
    EXPECT_FLOAT_EQ(a.body_Y[47][0][0], 0.048f * L);
    EXPECT_FLOAT_EQ(a.body_Z[47][4][3], -0.48f * L);
    EXPECT_NEAR(a.body_Y[47][4][0], 0.2f, 1e-6f);
    EXPECT_NEAR(a.body_X[47][5][2], 0.2f * std::sin(2.0f * 3.14159265f * 2.0f / 9.0f), 1e-6f);
    EXPECT_FLOAT_EQ(a.body_Z[47][7][5], 1.2f * L);
    EXPECT_EQ(a.body_X[47][7][5], 0.0f);

    // three skids and a wheel: no tubes
    acft_struct& b = empty_design();
    b.m_empty = b.m_max = 3000.0f;
    wheel(b, 52, -3.0f, -4.0f, 0.2f, 1);
    wheel(b, 53, 3.0f, -4.0f, 0.2f, 1);
    wheel(b, 54, -3.0f, 4.0f, 0.2f, 1);
    wheel(b, 55, 3.0f, 4.0f, 0.2f, 2);
    update_plane_specs();
    EXPECT_EQ(b.gear_is_skid, 0);
    for (int p = 47; p <= 50; ++p) EXPECT_EQ(b.part_eq[p], 0) << p;
}

TEST(PlnDerived, WithoutGearTheCraftRestsOnItsLowestBodyPoint)
{
    acft_struct& a = empty_design();
    a.m_empty = a.m_max = 500.0f;
    a.part_eq[36] = 1;
    for (int j = 0; j < 12; ++j)
        for (int k = 0; k < 18; ++k) a.body_Y[36][j][k] = -1.0f;
    a.body_Y[36][6][8] = -3.25f;
    a.the_eqlbm = 4.0f;
    update_plane_specs();
    EXPECT_FLOAT_EQ(a.h_eqlbm, 3.25f);
    EXPECT_EQ(a.the_eqlbm, 0.0f);
}

TEST(PlnDerived, PropellerPitchAndTwist)
{
    for (int prop_type : {0, 1}) {
        acft_struct& a = empty_design();
        a.num_engines = 1;
        a.en_type[0] = 0;
        a.prop_type[0] = prop_type;
        a.minpitch[0] = 12.0f;
        a.maxpitch[0] = 30.0f;
        a.semilen_SEG[0] = 3.0f;
        a.els[0] = 10;  // as a file holds it
        a.Croot[0] = a.Ctip[0] = 0.5f;
        a.des_rpm_prp[0] = 2400.0f;
        a.des_kts_prp[0] = 600.0f;
        a.des_kts_acf[0] = 110.0f;
        update_plane_specs();
        EXPECT_EQ(a.els[0], 10);
        if (prop_type == 0) {
            EXPECT_EQ(a.minpitch[0], 0.0f);
            EXPECT_EQ(a.maxpitch[0], 0.0f);
            // the blade meets the air at atan(cruise / rotation): steep at
            // the hub, flat at the tip
            EXPECT_GT(a.anginc[0][0], a.anginc[0][9]);
            EXPECT_GT(a.anginc[0][9], 0.0f);
        } else {
            EXPECT_EQ(a.minpitch[0], 12.0f);
            EXPECT_EQ(a.anginc[0][9], 0.0f) << "twist relative to the tip";
            EXPECT_GT(a.anginc[0][0], 0.0f);
        }
    }
}

TEST(PlnDerived, EngineSpeedsComeInOrder)
{
    acft_struct& a = empty_design();
    a.RSC_idlespeed_eng = 2500.0f;
    a.RSC_mingreen_eng = 2000.0f;
    a.RSC_maxgreen_eng = 1500.0f;
    a.RSC_redline_eng = 1000.0f;
    update_plane_specs();
    EXPECT_EQ(a.RSC_maxgreen_eng, 2001.0f);
    EXPECT_EQ(a.RSC_redline_eng, 2501.0f);
}

// A craft standing on its tail is first set at 90 degrees and its step's
// pitch limit takes that back in the same call: it ends level, at the height
// of its highest wheel (plus one full step up, its tyres being compressed).
TEST(PlnDerived, ATailSitterIsSetAndUndoneInOneCall)
{
    acft_struct& a = empty_design();
    a.m_empty = a.m_max = 1000.0f;
    wheel(a, 52, 0.0f, 6.0f, 1.0f);
    wheel(a, 53, 0.0f, 6.0f, 1.0f);
    a.Yarm[52] = -10.0f;
    a.Yarm[53] = 0.0f;
    update_plane_specs();
    EXPECT_EQ(a.the_eqlbm, 0.0f);
    EXPECT_FLOAT_EQ(a.h_eqlbm, 6.0f + 0.05f);
}

TEST(PlnDerived, TheTrainerSettlesOnItsGear)
{
    empty_design();
    const std::string trainer =
        std::string(QUENMARK_PROGRAM_FOLDER) + "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Airfoils:", afl_path);
    std::snprintf(frameforge::set.plane_path[0], PLN_SET_TEXT, "%s", trainer.c_str());
    ASSERT_EQ(read_acf_struct(0, trainer.c_str()), 1);
    acft_struct& a = pln[0];
    a.h_eqlbm = a.the_eqlbm = 0.0f;
    float h = 0, the = 0;
    int settled = -1;
    for (int k = 0; k < 2000 && settled < 0; ++k) {
        update_plane_specs();
        if (k > 0 && std::fabs(a.h_eqlbm - h) < 1e-5f && std::fabs(a.the_eqlbm - the) < 1e-4f) settled = k;
        h = a.h_eqlbm;
        the = a.the_eqlbm;
    }
    ASSERT_GE(settled, 0) << "h " << a.h_eqlbm << " the " << a.the_eqlbm;
    EXPECT_GT(a.h_eqlbm, 0.01f) << "the centre of gravity above the ground";
    EXPECT_LT(std::fabs(a.the_eqlbm), 15.0f);
    // at rest the gear carries the weight
    float F = 0;
    for (int p = 52; p <= 56; ++p)
        if (have_this_part(0, p, 4)) F += a.gearstatdef[p] * a.gearcon[p];
    const float W = std::fmin(a.m_empty + 0.5f * a.m_fuel_tot + 0.5f * a.m_jettison, a.m_max);
    EXPECT_NEAR(F, W, 0.02f * W);
}

// An airfoil the record names that cannot be read (missing, or not a single
// file name) is reported once per name and part, as information, and leaves the
// part's tables as they were; one that is there but does not parse, or is no
// airfoil, is named with that reason; one that can be read fills them.
TEST(PlnDerived, AnAirfoilThatCannotBeReadIsReportedOnce)
{
    acft_struct& a = empty_design();
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Airfoils:", afl_path);
    std::snprintf(frameforge::set.plane_path[0], PLN_SET_TEXT, "%s", here("Design.acf").c_str());
    a.semilen_SEG[9] = 10.0f;
    a.els[9] = 4;
    std::snprintf(a.Rafl0[9], sizeof a.Rafl0[9], "%s", "no such foil.afl");
    std::snprintf(a.Tafl0[9], sizeof a.Tafl0[9], "%s", "../Airfoils/escape.afl");
    afl[0].t_rat[9][0][0] = 0.123f;
    afl[0].t_rat[9][1][0] = 0.321f;
    MACIBM_open_streams();
    const size_t before = read_lines("Error.out").size();
    for (int k = 0; k < 3; ++k) update_plane_specs();
    xer.flush();
    const auto log = read_lines("Error.out");
    int reports = 0;
    for (size_t k = before; k < log.size(); ++k)
        reports += log[k] == "An airfoil file could not be found! The airfoil paths I checked are:" ? 1 : 0;
    // the two names, on the right wing and on the left one that mirrors it
    EXPECT_EQ(reports, 4);
    EXPECT_EQ(afl[0].t_rat[9][0][0], 0.123f);
    EXPECT_EQ(afl[0].t_rat[9][1][0], 0.321f);

    // a file that is there but is not read is named with the reason
    std::filesystem::create_directories(here("airfoils"));
    {
        std::ofstream(here("airfoils/cut.afl")) << "I\n650 version\n1234 device type code\n0.1 0.2\n";
        std::ofstream(here("airfoils/junk.afl")) << "I\n650 version\n4321 device type code\n";
    }
    std::snprintf(a.Rafl0[9], sizeof a.Rafl0[9], "%s", "cut.afl");
    std::snprintf(a.Tafl0[9], sizeof a.Tafl0[9], "%s", "junk.afl");
    const size_t from = read_lines("Error.out").size();
    update_plane_specs();
    xer.flush();
    const auto after = read_lines("Error.out");
    const std::vector<std::string> seen(after.begin() + long(std::min(from, after.size())), after.end());
    auto reported = [&](const std::vector<std::string>& lines) {
        for (size_t k = 0; k + lines.size() <= seen.size(); ++k)
            if (std::equal(lines.begin(), lines.end(), seen.begin() + long(k))) return true;
        return false;
    };
    EXPECT_TRUE(reported({"This airfoil file does not parse:", here("airfoils/cut.afl"), "cut.afl (RIGT WING 1)", ""}));
    EXPECT_TRUE(reported({"This does not appear to be a valid Airfoil for Camberforge!", here("airfoils/junk.afl"),
                          "junk.afl (RIGT WING 1)", ""}));
    for (const std::string& l : seen) EXPECT_EQ(l.find("could not be found"), std::string::npos) << l;
    EXPECT_EQ(afl[0].t_rat[9][0][0], 0.123f);
    EXPECT_EQ(afl[0].t_rat[9][1][0], 0.321f);

    // a name that can be read is loaded (thickness of the section)
    std::snprintf(a.Rafl0[9], sizeof a.Rafl0[9], "%s", "NACA 2412 (popular).afl");
    update_plane_specs();
    EXPECT_NE(afl[0].t_rat[9][0][0], 0.123f);
}
