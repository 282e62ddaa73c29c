// The panel frame drawn in the shell's window and read back: each warning
// line at its own place and colour, none while an instructor flies this
// station; the network needles, handles and texts for their second; the
// tail number at its slot; the vacuum timers and the master caution re-arm;
// the interface background taking the cockpit picture of the view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "KQ_BITMAP.h"
#include "KQ_GRAPH.h"
#include "KQ_NET.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UPDATE.h"
#include "P_UTILS.h"
#include "panelkit.h"
#include "shellkit.h"

using namespace panelkit;

namespace {

const float k_texel = 1.0f / 512.0f;

// The colour palette entry `col` as the quads of the frame carry it.
corner colour_of(int col)
{
    const auto q = capture([col] { OGL_2dquad(0, col, 1.0f, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 6, 9); });
    return q.at(0).c.at(0);
}

bool same_colour(const corner& a, const corner& b)
{
    return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f;
}

class PanelFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        pln[0] = acft_struct{};
        for (int s = 0; s < ACF_INS_DIM; ++s) pln[0].ins_type[s] = -1;
        pln[0].num_engines = 1;
        std::memset(flt, 0, sizeof flt);
        std::memset(set.net_need, 0, sizeof set.net_need);
        std::memset(set.net_text, 0, sizeof set.net_text);
        std::memset(net.use_ip, 0, sizeof net.use_ip);
        set.warn_text = 0;
        set.dat_file_on = 0;
        set.battery_on = 0;
        net.getting_annuns = 0;
        mnw.track_net = 0;
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.elapsed_time = 10.0f;
        set.master_caution_timeout = 100.0f;
        flt[0].vacuum = 1.0f;
    }
};

}  // namespace

TEST_F(PanelFrame, WarningLinesEachAtItsPlace)
{
    struct line {
        const char* what;
        void (*on)();
        float y;
        int text, colour;
    };
    const line lines[] = {
        {"data file", [] { set.dat_file_on = 1; }, 738, 378, 66},
        {"airframe ice", [] { flt[0].frm_ice = 0.2f; }, 728, 379, 85},
        {"over g", [] { flt[0].over_g = 1; }, 718, 380, 85},
        {"over Vne", [] { flt[0].over_vne = 1; }, 708, 381, 85},
        {"over Vfe", [] { flt[0].over_vfe = 1; }, 698, 382, 85},
        {"over Vle", [] { flt[0].over_vle = 1; }, 688, 383, 85},
        {"carburettor ice", [] { flt[0].ENGN_crbice[0] = 0.02f; }, 678, 384, 85},
        {"blown tyre", [] { pln[0].part_eq[53] = 1; flt[0].fail_stat[30] = 6; }, 668, 385, 85},
        {"network trace", [] { mnw.track_net = 1; }, 658, 517, 85},
    };
    for (const line& l : lines) {
        SetUp();
        set.warn_text = 1;
        l.on();
        const std::string text = mnw.text[l.text];
        ASSERT_FALSE(text.empty()) << l.what;
        const corner want = colour_of(l.colour);
        const auto q = capture([] { update_panel(); });
        // the cells past the window's right edge are clipped away
        ASSERT_GT(q.size(), 0u) << l.what;
        ASSERT_LE(q.size(), text.size()) << l.what;
        for (const shape& s : q) {
            if (s.hi(0) > 1000) continue;  // cut at the edge
            EXPECT_NEAR(s.lo(1), l.y - 2, 0.01f) << l.what;
            EXPECT_TRUE(same_colour(s.c[0], want)) << l.what;
        }
        EXPECT_NEAR(q[0].lo(0), 898, 0.01f) << l.what;
        // the option off, or an instructor's console flying this station:
        // nothing
        set.warn_text = 0;
        EXPECT_TRUE(capture([] { update_panel(); }).empty()) << l.what;
        set.warn_text = 1;
        net.use_ip[10] = 1;
        EXPECT_TRUE(capture([] { update_panel(); }).empty()) << l.what;
    }
    // a little carburettor ice, or ice on an engine the aircraft lacks: none
    SetUp();
    set.warn_text = 1;
    flt[0].ENGN_crbice[0] = 0.01f;
    flt[0].ENGN_crbice[1] = 0.5f;
    // the tyre of a gear the aircraft lacks
    flt[0].fail_stat[31] = 6;
    EXPECT_TRUE(capture([] { update_panel(); }).empty());
}

TEST_F(PanelFrame, NetworkNeedlesHandlesAndTextsForTheirSecond)
{
    need_struct& n = set.net_need[3];
    n = {3, 200.0f, 300.0f, 0.0f, 1.0f, 10.5f};
    need_struct& h = set.net_need[7];
    h = {12, 400.0f, 100.0f, 0.0f, 1.0f, 10.5f};
    set.net_need[9] = {27, 10.0f, 10.0f, 0.0f, 1.0f, 10.5f};  // no such kind
    auto q = capture([] { update_panel(); });
    ASSERT_EQ(q.size(), 2u);
    // kind 3 is needle sprite 77
    EXPECT_NEAR(q[0].lo(2), 456 * k_texel, 1e-6f);
    EXPECT_NEAR(q[0].hi(2), 466 * k_texel, 1e-6f);
    // kind 12: 40 x 9 from its texel corner of the table, its corner at the
    // position, colour 61
    const float u = net_handle_uv[12 - NET_HANDLE_FIRST][0], v = net_handle_uv[12 - NET_HANDLE_FIRST][1];
    EXPECT_NEAR(q[1].lo(0), 400, 0.01f);
    EXPECT_NEAR(q[1].hi(0), 440, 0.01f);
    EXPECT_NEAR(q[1].lo(1), 100, 0.01f);
    EXPECT_NEAR(q[1].hi(1), 109, 0.01f);
    EXPECT_NEAR(q[1].lo(2), u * k_texel, 1e-6f);
    EXPECT_NEAR(q[1].hi(2), (u + 40) * k_texel, 1e-6f);
    EXPECT_NEAR(q[1].lo(3), v * k_texel, 1e-6f);
    EXPECT_NEAR(q[1].hi(3), (v + 9) * k_texel, 1e-6f);
    EXPECT_TRUE(same_colour(q[1].c[0], colour_of(61)));
    // a needle that is not a number is left out
    n.a = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(capture([] { update_panel(); }).size(), 1u);
    // a second later they are gone
    mnw.elapsed_time = 10.6f;
    EXPECT_TRUE(capture([] { update_panel(); }).empty());

    // texts: fonts 104 to 114 in colour 61, the others in colour 0
    mnw.elapsed_time = 10.0f;
    std::memset(set.net_need, 0, sizeof set.net_need);
    set.net_text[0] = {110, 50.0f, 60.0f, {}, 10.5f};
    std::snprintf(set.net_text[0].text, sizeof set.net_text[0].text, "12");
    set.net_text[1] = {103, 50.0f, 80.0f, {}, 10.5f};
    std::snprintf(set.net_text[1].text, sizeof set.net_text[1].text, "AB");
    q = capture([] { update_panel(); });
    ASSERT_EQ(q.size(), 4u);
    EXPECT_TRUE(same_colour(q[0].c[0], colour_of(61)));
    EXPECT_TRUE(same_colour(q[2].c[0], colour_of(0)));
    EXPECT_NEAR(q[2].lo(1), 78, 0.01f);
    // a text without its end is read to its last byte only
    std::memset(set.net_text[1].text, 'A', sizeof set.net_text[1].text);
    q = capture([] { update_panel(); });
    EXPECT_EQ(q.size(), 2u + sizeof set.net_text[1].text - 1);
}

TEST_F(PanelFrame, SlotsRunAtTheirPlaceAndTheOriginComesBack)
{
    std::snprintf(pln[0].tailnum, sizeof pln[0].tailnum, "N12");
    pln[0].ins_type[5] = 0;
    pln[0].ins_x[5] = 300;
    pln[0].ins_y[5] = 400;
    pln[0].ins_size[5] = 2.0f;
    mnw.win_x = 7.0f;
    const auto q = capture([] { update_panel(); });
    ASSERT_EQ(q.size(), 3u);
    EXPECT_NEAR(q[0].lo(0), 7 + 300 - 16, 0.01f) << "unscaled, at the slot";
    EXPECT_NEAR(q[0].lo(1), 400 - 4 - 2, 0.01f);
    EXPECT_TRUE(same_colour(q[0].c[0], colour_of(8)));
    EXPECT_EQ(mnw.win_x, 7.0f);
    EXPECT_EQ(mnw.win_y, 0.0f);
    EXPECT_EQ(ins_type, 0);
    EXPECT_EQ(ins_size, 2.0f);
    // a slot that is not a number runs nothing
    pln[0].ins_y[5] = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(capture([] { update_panel(); }).empty());
}

TEST_F(PanelFrame, VacuumTimersAndMasterCautionReArm)
{
    msc.time_run = 50.0f;
    nav.vac_off_time = nav.vac_ok_time = -1.0f;
    flt[0].vacuum = 0.1f;
    update_panel();
    EXPECT_EQ(nav.vac_off_time, 50.0f);
    EXPECT_EQ(nav.vac_ok_time, -1.0f);
    msc.time_run = 51.0f;
    flt[0].vacuum = 0.25f;
    update_panel();
    EXPECT_EQ(nav.vac_off_time, 50.0f) << "exactly 0.25: neither";
    EXPECT_EQ(nav.vac_ok_time, -1.0f);
    flt[0].vacuum = 0.5f;
    update_panel();
    EXPECT_EQ(nav.vac_ok_time, 51.0f);
    msc.time_run = 52.0f;
    flt[0].fail_stat[0] = 6;
    update_panel();
    EXPECT_EQ(nav.vac_off_time, 52.0f) << "the vacuum system failed";
    EXPECT_EQ(nav.vac_ok_time, 51.0f);

    // the frame's own re-arm, seen on a station that receives its lights
    // (the computation would re-arm or renew the timeout itself)
    net.getting_annuns = 1;
    set.master_accept_on = set.master_caution_on = 0;
    set.master_caution_timeout = 9.5f;
    mnw.elapsed_time = 10.5f;
    update_panel();
    EXPECT_EQ(set.master_caution_on, 0) << "one second after, not more";
    mnw.elapsed_time = 10.6f;
    update_panel();
    EXPECT_EQ(set.master_caution_on, 1);
    EXPECT_EQ(set.master_accept_on, 1);
    net.getting_annuns = 0;
}

TEST_F(PanelFrame, TheBackgroundTakesThePictureOfTheView)
{
    // a mark in each picture, and what the background image gets from it
    for (int v = 0; v < COCKPIT_VIEW_DIM; ++v) cockpit_array[v][0] = (unsigned char)(10 + v);
    const struct { int view, lights, lit_panel, picture; } cases[] = {
        {600, 0, 1, 0}, {619, 0, 0, 0}, {601, 1, 1, 8}, {602, 1, 0, 0}, {605, 1, 1, 1}, {607, 0, 0, 2},
        {609, 0, 0, 3}, {610, 0, 0, 4},  {608, 0, 0, 5}, {606, 0, 0, 6}, {604, 0, 0, 7}, {617, 0, 0, -1},
    };
    const int top = mnw.top_win, view = con.view_type;
    mnw.top_win = 0;
    for (const auto& c : cases) {
        scratch_array[0] = 200;
        con.view_type = c.view;
        set.cockpit_lights_on = c.lights;
        set.has_panel[8] = c.lit_panel;
        MACIBM_update_back_texes();
        EXPECT_EQ(scratch_array[0], c.picture < 0 ? 200 : 10 + c.picture) << "view " << c.view;
    }
    // with a screen open the image is the screen's own
    mnw.top_win = 3;
    con.view_type = 600;
    scratch_array[0] = 200;
    MACIBM_update_back_texes();
    EXPECT_EQ(scratch_array[0], 200);
    mnw.top_win = top;
    con.view_type = view;
}
