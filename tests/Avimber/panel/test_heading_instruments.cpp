// The heading and course instruments drawn in the shell's window and read
// back: the HSI's source selector (GPS and a bad value), the heading tape's
// bug window, the magnetic compass's acceleration error, the ADF needle's
// 45 degrees per second, conventional and slaved cards, the semi-circle
// element, the vacuum gyro running down and a failed gyro, the mechanical
// needles centring without avionics, and the course routine's bad type.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UPDATE_heading.h"
#include "P_UTILS.h"
#include "P_UTILS_tapes.h"
#include "instrument_fixture.h"
#include "panelkit.h"
#include "shellkit.h"

using namespace panelkit;
using testing::HasSubstr;

namespace {

const float k_pi = 3.14159265f;

class HeadingInstruments : public instrument_fixture {
protected:
    void SetUp() override
    {
        instrument_fixture::SetUp();
        std::memset(&nav, 0, sizeof nav);
        mnw.mag_var = 0.0f;
        nav.vac_ok_time = 2000.0f;  // the vacuum works
        pln[0].num_engines = 1;
        flt[0].ENGN_bat_volt[0] = 24.0f;
        set.battery_on = set.avionics_on = 1;
        env.lat_ref = 34.0f;
        him = heading_ins_memory{};
    }
    void TearDown() override
    {
        instrument_fixture::TearDown();
        set.battery_on = set.avionics_on = 0;
    }
    static bool has(const std::vector<shape>& q, const shape& n) { return has_within(q, n, 0.05f); }
    // whether any quad of q uses the texture corner of needle sprite id
    static bool has_sprite(const std::vector<shape>& q, int id)
    {
        const shape n = needle(0, 0, 0, id);
        for (const shape& s : q)
            if (s.c.size() == n.c.size() && std::fabs(s.lo(2) - n.lo(2)) < 1e-5f && std::fabs(s.lo(3) - n.lo(3)) < 1e-5f &&
                std::fabs(s.hi(2) - n.hi(2)) < 1e-5f && std::fabs(s.hi(3) - n.hi(3)) < 1e-5f)
                return true;
        return false;
    }
};

}  // namespace

TEST_F(HeadingInstruments, HsiSourceSelector)
{
    flt[0].magpsi = 0.0f;
    nav.obs[0] = 200.0f;
    nav.obs[4] = 30.0f;
    nav.hdef_dot[0] = -2.0f;
    nav.hdef_dot[4] = 1.0f;
    nav.vdef_dot[4] = 0.5f;
    nav.fromto[0] = nav.fromto[4] = 1;
    // HSI12GPS (116) on GPS: a = 0 - 30, arrow turned 30, bar 9 units across
    nav.hsi_sel = 2;
    auto q = run(116, [] { update_DG_HSI(0); });
    const float a = -30.0f * k_pi / 180.0f;
    EXPECT_TRUE(has(q, needle(0, 0, 30, 44)));
    EXPECT_TRUE(has(q, needle(9 * std::cos(a), 9 * std::sin(a), 30, 46)));
    EXPECT_TRUE(has(q, needle(60, -4.2f, 0, 42))) << "glide slope from the GPS deviation";
    EXPECT_TRUE(has(q, needle(15 * (std::cos(a) - std::sin(a)), 15 * (std::sin(a) + std::cos(a)), 30, 38)));
    // a selector value a plugin made up counts as NAV 1
    for (int bad : {3, -1, 1000000}) {
        nav.hsi_sel = bad;
        q = run(116, [] { update_DG_HSI(0); });
        const float b = 160.0f * k_pi / 180.0f;  // wrap180(0 - 200)
        EXPECT_TRUE(has(q, needle(0, 0, -160, 44))) << bad;
        EXPECT_TRUE(has(q, needle(-18 * std::cos(b), -18 * std::sin(b), -160, 46))) << bad;
    }
    // without avionics the mechanical bar and pointers centre, the card still turns
    set.avionics_on = 0;
    flt[0].magpsi = 10.0f;
    nav.hsi_sel = 0;
    q = run(116, [] { update_DG_HSI(0); });
    EXPECT_NEAR(him.n_psi[0], 10.0f, 1e-4f);
    EXPECT_TRUE(has(q, needle(0, 0, -170, 46)));
    EXPECT_TRUE(has(q, needle(60, 0, 0, 42)));
    // the glass HSI vanishes
    EXPECT_TRUE(run(119, [] { update_DG_HSI(0); }).empty());
}

TEST_F(HeadingInstruments, TapeBugWithinFortyOneDegrees)
{
    flt[0].magpsi = 100.0f;
    nav.obs[0] = 100.0f;
    struct c { float bug; bool shown; };
    const c cases[] = {{140, true}, {60, true}, {142, false}, {58, false}, {100, true}, {300, false}};
    for (const c& k : cases) {
        nav.ap_hdg = k.bug;
        auto q = run(167, [] { update_DG_HSI(0); });
        const float x = -1.2f * (100.0f - k.bug);
        EXPECT_EQ(has(q, needle(x, -10, 0, 37)), k.shown) << k.bug;
        EXPECT_EQ(has_sprite(q, 37), k.shown) << k.bug;
        EXPECT_TRUE(has(q, needle(0, -10, 0, 64))) << "course pointer on the heading";
        EXPECT_FALSE(has_sprite(q, 45)) << "no course arrow on the tape";
    }
}

TEST_F(HeadingInstruments, SemiCircleShowsCardBugAndReadoutOnly)
{
    flt[0].magpsi = 50.0f;
    nav.ap_hdg = 80.0f;
    nav.fromto[0] = 1;
    auto q = run(168, [] { update_DG_HSI(0); });
    EXPECT_FLOAT_EQ(mnw.win_y, k_oy) << "origin put back";
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    mnw.win_y -= 30.0f;
    const float a = 30.0f * k_pi / 180.0f;
    EXPECT_TRUE(has(q, needle(std::sin(a) * 51, std::cos(a) * 51, 30, 37)));
    mnw.win_y = k_oy;
    for (int id : {38, 39, 41, 43, 45, 47, 49}) EXPECT_FALSE(has_sprite(q, id)) << id;
    // the full circle draws the course needles too
    q = run(169, [] { update_DG_HSI(0); });
    EXPECT_TRUE(has_sprite(q, 45));
    EXPECT_TRUE(has_sprite(q, 47));
}

TEST_F(HeadingInstruments, CompassAccelerationError)
{
    struct c { float psi, magpsi, ax, settles; };
    const c cases[] = {
        {0, 355, 2, 355}, {180, 175, 2, 175}, {0, 5, -3, 5}, {90, 85, 1.5f, 58}, {270, 265, -1, 283},
    };
    for (const c& k : cases) {
        him.compass = 0.0f;
        flt[0].psi = k.psi;
        flt[0].magpsi = k.magpsi;
        flt[0].ax = k.ax;
        flt[0].cospsi = std::cos(k.psi * k_pi / 180.0f);
        flt[0].sinphi = 0.0f;
        for (int i = 0; i < 300; ++i) run(106, [] { update_compass(); });
        EXPECT_NEAR(him.compass, k.settles, 0.01f) << k.psi;
    }
    // the one-second lag swings the short way round: 0 toward 350 goes through 359
    him.compass = 0.0f;
    flt[0].psi = 0.0f;
    flt[0].magpsi = 350.0f;
    flt[0].ax = 0.0f;
    run(107, [] { update_compass(); });
    EXPECT_NEAR(him.compass, 359.0f, 1e-3f);
}

TEST_F(HeadingInstruments, AdfNeedleAndCards)
{
    // an ADF needle swings 180 degrees in 4 s at most 45 degrees per second
    nav.rad_dir[2] = 180.0f;
    for (int i = 0; i < 20; ++i) run(133, [] { update_RMI_ADF(); });
    EXPECT_NEAR(him.vis_def2, 90.0f, 0.01f);
    auto q = run(133, [] { update_RMI_ADF(); });
    EXPECT_TRUE(has(q, needle(0, 0, 94.5f, 31)));
    // 4.5 degrees a frame until within 45 degrees: 135 after 3 s, then the lag
    for (int i = 0; i < 9; ++i) run(133, [] { update_RMI_ADF(); });
    EXPECT_NEAR(him.vis_def2, 135.0f, 0.01f);
    run(133, [] { update_RMI_ADF(); });
    EXPECT_NEAR(him.vis_def2, 139.5f, 0.01f);
    EXPECT_FLOAT_EQ(him.vis_def3, 0.0f) << "no ADF 2 needle on this dial";

    // a conventional card keeps its heading, a slaved card shows the magnetic heading
    flt[0].magpsi = 200.0f;
    nav.card_hdg[2] = 77.0f;
    nav.card_hdg[0] = 5.0f;
    q = run(133, [] { update_RMI_ADF(); });
    EXPECT_FLOAT_EQ(nav.card_hdg[2], 77.0f);
    EXPECT_FLOAT_EQ(nav.card_hdg[0], 5.0f);
    auto card = capture([] { plot_DG(77.0f, 55.0f, 0, 0); });
    ASSERT_FALSE(card.empty());
    EXPECT_TRUE(has(q, card[0]));
    run(142, [] { update_RMI_ADF(); });
    EXPECT_FLOAT_EQ(nav.card_hdg[0], 200.0f);

    // an RMI's NAV needle moves only while its receiver gets a VOR
    nav.rad_dir[0] = 90.0f;
    nav.rad_type[0] = 4;
    nav.rmi_sel = 0;
    run(151, [] { update_RMI_ADF(); });
    EXPECT_FLOAT_EQ(him.vis_def0, 0.0f);
    nav.rad_type[0] = 3;
    run(151, [] { update_RMI_ADF(); });
    EXPECT_NEAR(him.vis_def0, 4.5f, 1e-4f);
    // a made-up RMI selector shows NAV 1 too
    nav.rmi_sel = 77;
    run(151, [] { update_RMI_ADF(); });
    EXPECT_NEAR(him.vis_def0, 9.0f, 1e-4f);
    EXPECT_FLOAT_EQ(him.vis_def4, 0.0f);
}

TEST_F(HeadingInstruments, GyroRunsDownAndFreezes)
{
    struct c { float since_ok; float want; };
    // vacuum gone 90 s: part done 0.5, the card moves a quarter of the way;
    // gone 180 s and more: it stops
    const c cases[] = {{-10, 40}, {90, 10}, {180, 0}, {400, 0}};
    for (const c& k : cases) {
        him.n_psi[1] = 0.0f;
        flt[0].magpsi = 40.0f;
        nav.vac_ok_time = msc.time_run - k.since_ok;
        run(109, [] { update_DG_HSI(1); });
        EXPECT_NEAR(him.n_psi[1], k.want, 1e-3f) << k.since_ok;
        EXPECT_FLOAT_EQ(him.n_psi[0], 0.0f) << "the other gyro keeps its own heading";
    }
    // a failed gyro freezes its card
    nav.vac_ok_time = 2000.0f;
    him.n_psi[0] = 123.0f;
    flt[0].fail_stat[5] = 6;
    run(110, [] { update_DG_HSI(0); });
    EXPECT_FLOAT_EQ(him.n_psi[0], 123.0f);
}

TEST_F(HeadingInstruments, HeadingKnobTurnsTheBug)
{
    // DG knob at (50, -55): a click up-right adds a degree, wrapping past 360
    nav.ap_hdg = 359.5f;
    mnw.mx = k_ox + 53;
    mnw.my = k_oy - 52;
    mnw.mouse_clicked = mnw.now_dragging = 1;
    run(109, [] { update_DG_HSI(0); });
    mnw.mouse_clicked = mnw.now_dragging = 0;
    EXPECT_NEAR(nav.ap_hdg, 0.5f, 1e-4f);
    // the course knob of NAV 2's HSI at (-55, -72) below its diagonal
    nav.obs[1] = 10.0f;
    mnw.mx = k_ox - 58;
    mnw.my = k_oy - 75;
    mnw.mouse_clicked = mnw.now_dragging = 1;
    run(115, [] { update_DG_HSI(0); });
    mnw.mouse_clicked = mnw.now_dragging = 0;
    EXPECT_NEAR(nav.obs[1], 9.0f, 1e-4f);
}

TEST_F(HeadingInstruments, VorIndicatorWithoutAvionicsClearsFlag)
{
    nav.fromto[0] = 1;
    nav.hdef_dot[0] = 1.0f;
    auto q = run(131, [] { update_VOR_GS(0); });
    EXPECT_TRUE(has(q, needle(9, -34, 0, 63)));
    EXPECT_EQ(ins_type, 131) << "the slot's type put back after the course knob";
    EXPECT_FLOAT_EQ(mnw.win_x, k_ox);
    set.avionics_on = 0;
    q = run(131, [] { update_VOR_GS(0); });
    EXPECT_EQ(nav.fromto[0], 0);
    EXPECT_TRUE(has(q, needle(0, -34, 0, 63)));
}

using HeadingInstrumentsDeathTest = HeadingInstruments;

TEST_F(HeadingInstrumentsDeathTest, BadCourseTypeEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::filesystem::remove("Error.out");
    ins_type = 109;
    EXPECT_EXIT(update_loc_gls(0.0f), testing::ExitedWithCode(1), "");
    std::ifstream in("Error.out");
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_THAT(s.str(), HasSubstr("Bad update_loc_gls ins_type!"));
}
