// The audio selector panel, the marker lamps and the DME heads drawn in the
// shell's window: the exclusive source selection and the marker switch, a
// dead bus that shows nothing and takes no click while the marker lamps still
// follow their flags, the DME texts with leading zeros and dashes, the unit
// labels, the slaved head's selector and the stand-alone head's own receiver.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "KQ_GRAPH.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "P_UTILS.h"
#include "panelkit.h"
#include "panel_start.h"
#include "shellkit.h"

using namespace panelkit;

namespace {

const float k_ox = 400.0f, k_oy = 300.0f;

struct pos_t { float x, y; };
struct text_t { const char* s; pos_t p; int k; float dx; };

class AudioDme : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        avionics_panel_start(k_ox, k_oy);
        nav.audio_panel = 10;
        nav.marker_panel = 1;
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.mouse_clicked = mnw.now_dragging = 0;
        set.battery_on = set.avionics_on = 0;
    }
    static std::vector<shape> frame(int t, void (*f)(), bool click = false, float x = 0.0f, float y = 0.0f)
    {
        return instrument_frame(t, f, click, x, y);
    }
    // what sprites k (of type t) at the given unit positions look like
    static std::vector<shape> sprites(int t, std::vector<std::pair<int, pos_t>> list)
    {
        ins_type = t;
        return capture([&] {
            for (auto& [k, p] : list) plot_INS_handle(p.x * ins_size, p.y * ins_size, k);
        });
    }
    // the DME head as it should look: the lit sprite first, then each text
    // at p in colour 61 and the font, its unit label k at p + (dx, 3)
    static std::vector<shape> dme_look(int t, int font, std::vector<text_t> texts, bool lit = false, pos_t lp = {})
    {
        ins_type = t;
        return capture([&] {
            if (lit) plot_INS_handle(lp.x, lp.y, 0);
            for (const text_t& x : texts) {
                OGL_string(61, x.p.x, x.p.y, x.s, 9999.0f, font);
                plot_INS_handle(x.p.x + x.dx, x.p.y + 3.0f, x.k);
            }
        });
    }
};

TEST_F(AudioDme, AudioPanelSelectsOneSourceAndFlipsTheMarkerSwitch)
{
    nav.audio_panel = 3;  // adf2
    auto q = frame(211, update_rad_audiopanel);
    ASSERT_EQ(q.size(), 2u) << "two lit buttons";
    EXPECT_TRUE(same_quads(q, sprites(211, {{5, {37, -6}}, {7, {64, -6}}})));
    frame(211, update_rad_audiopanel, true, 10, 6);  // nav1
    EXPECT_EQ(nav.audio_panel, 0);
    q = frame(211, update_rad_audiopanel);
    EXPECT_TRUE(same_quads(q, sprites(211, {{2, {10, 6}}, {7, {64, -6}}}))) << "nav1 lit, adf2 dark";
    // the marker switch flips and unlights
    frame(211, update_rad_audiopanel, true, 64, -6);
    EXPECT_EQ(nav.marker_panel, 0);
    q = frame(211, update_rad_audiopanel);
    EXPECT_TRUE(same_quads(q, sprites(211, {{2, {10, 6}}})));
    frame(211, update_rad_audiopanel, true, 64, -6);
    EXPECT_EQ(nav.marker_panel, 1);
    // the one-row face: DME at (54, 2), com2 at (-56, 2)
    const struct { float x, y; int value; } row[] = {{54, 2, 5}, {-56, 2, 11}, {-78, 2, 10}, {32, 2, 3}};
    for (const auto& r : row) {
        frame(212, update_rad_audiopanel, true, r.x, r.y);
        EXPECT_EQ(nav.audio_panel, r.value);
    }
}

TEST_F(AudioDme, DeadBusShowsNoButtonWhileMarkerLampsFollowTheirFlags)
{
    set.battery_on = 0;
    flt[0].ENGN_bat_volt[0] = 0.0f;
    ASSERT_EQ(esys_working(), 0);
    nav.audio_panel = 3;
    auto q = frame(211, update_rad_audiopanel, true, 10, 6);
    EXPECT_EQ(nav.audio_panel, 3);
    EXPECT_TRUE(q.empty());
    nav.om_lit = 1;
    nav.im_lit = 1;
    q = frame(213, update_markers);
    EXPECT_TRUE(same_quads(q, sprites(213, {{0, {-11, 0}}, {2, {11, 0}}})));
    nav.om_lit = nav.im_lit = 0;
    nav.mm_lit = 1;
    q = frame(214, update_markers);
    EXPECT_TRUE(same_quads(q, sprites(214, {{1, {0, 0}}})));
}

TEST_F(AudioDme, SlavedHeadTexts)
{
    const struct {
        int has;
        float dist, spd, tim;
        const char *d, *s, *t;
    } cases[] = {
        {1, 7.25f, 45.7f, 9.6f, "007.2", "045", "009"},
        {1, 1000.0f, 2000.0f, 5000.0f, "999.9", "999", "999"},
        {1, -3.0f, -1.0f, -1.0f, "000.0", "000", "000"},
        {0, 7.25f, 45.7f, 9.6f, "-----", "---", "---"},
    };
    for (const auto& c : cases) {
        nav.has_dme[0] = c.has;
        nav.dme_dist[0] = c.dist, nav.dme_spd[0] = c.spd, nav.dme_time[0] = c.tim;
        auto q = frame(237, update_DME);
        EXPECT_GE(q.size(), 3u + 11u) << "three labels and at least eleven characters";
        EXPECT_TRUE(same_quads(q, dme_look(237, 112, {{c.d, {-76, -1}, 2, 38}, {c.s, {-30, -1}, 3, 26}, {c.t, {0, -1}, 4, 26}})))
            << c.d;
        q = frame(238, update_DME);
        EXPECT_TRUE(same_quads(q, dme_look(238, 113, {{c.d, {-35, 20}, 2, 38}, {c.s, {-35, 10}, 3, 26}, {c.t, {0, 10}, 4, 26}})))
            << c.d;
    }
}

TEST_F(AudioDme, SlavedHeadSwitchesToNav2AndChecksItsSelector)
{
    nav.has_dme[0] = 1, nav.dme_dist[0] = 12.34f, nav.dme_spd[0] = 100.0f, nav.dme_time[0] = 7.0f;
    nav.has_dme[1] = 1, nav.dme_dist[1] = 45.6f, nav.dme_spd[1] = 120.0f, nav.dme_time[1] = 22.0f;
    nav.has_dme[5] = 1, nav.dme_dist[5] = 3.0f, nav.dme_spd[5] = 90.0f, nav.dme_time[5] = 2.0f;
    frame(237, update_DME, true, 60, 0);
    EXPECT_EQ(nav.dme_sel, 1);
    auto q = frame(237, update_DME);
    EXPECT_TRUE(same_quads(q, dme_look(237, 112, {{"045.6", {-76, -1}, 2, 38}, {"120", {-30, -1}, 3, 26}, {"022", {0, -1}, 4, 26}},
                                 true, {60, -1})));
    frame(238, update_DME, true, 22, -20);
    EXPECT_EQ(nav.dme_sel, 0);
    // a selector set from outside: 5 shows the stand-alone receiver, 9 dashes,
    // and the button gives 0 from anything but 0
    nav.dme_sel = 5;
    q = frame(238, update_DME);
    EXPECT_TRUE(same_quads(q, dme_look(238, 113, {{"003.0", {-35, 20}, 2, 38}, {"090", {-35, 10}, 3, 26}, {"002", {0, 10}, 4, 26}})));
    nav.dme_sel = 9;
    q = frame(238, update_DME);
    EXPECT_TRUE(same_quads(q, dme_look(238, 113, {{"-----", {-35, 20}, 2, 38}, {"---", {-35, 10}, 3, 26}, {"---", {0, 10}, 4, 26}})));
    frame(238, update_DME, true, 22, -20);
    EXPECT_EQ(nav.dme_sel, 0);
}

TEST_F(AudioDme, StandAloneHeadTunesItsOwnReceiver)
{
    nav.rad_freq[0] = 11170, nav.rad_freq[1] = 11700, nav.rad_freq[5] = 11390;
    nav.has_dme[5] = 1, nav.dme_dist[5] = 7.25f, nav.dme_spd[5] = 45.0f, nav.dme_time[5] = 9.0f;
    frame(235, update_DME, true, 66, -5);  // inner knob of (63, -8): +5 hundredths
    EXPECT_EQ(nav.rad_freq[5], 11395);
    frame(236, update_DME, true, 27, -12);  // outer ring of (17, -22): +1 MHz
    EXPECT_EQ(nav.rad_freq[5], 11495);
    EXPECT_EQ(nav.rad_freq[0], 11170);
    EXPECT_EQ(nav.rad_freq[1], 11700);
    auto q = frame(235, update_DME);
    EXPECT_TRUE(same_quads(q, dme_look(235, 112, {{"114.95", {-76, -1}, 1, 44}, {"007.2", {-22, -1}, 2, 38}})));
    // the page button shows speed and time (lit on the GA face)
    frame(235, update_DME, true, 37, -1);
    EXPECT_EQ(nav.dme_dis_tim, 1);
    q = frame(235, update_DME);
    EXPECT_TRUE(same_quads(q, dme_look(235, 112, {{"045", {-76, -1}, 3, 26}, {"009", {-22, -1}, 4, 26}}, true, {37, -1})));
    q = frame(236, update_DME);
    EXPECT_TRUE(same_quads(q, dme_look(236, 113, {{"045", {-35, 20}, 3, 26}, {"009", {-35, 10}, 4, 26}})));
    // out of range the frequency stays
    nav.has_dme[5] = 0;
    nav.dme_dis_tim = 0;
    q = frame(236, update_DME);
    EXPECT_TRUE(same_quads(q, dme_look(236, 113, {{"114.95", {-35, 20}, 1, 44}, {"-----", {-35, 10}, 2, 38}})));
    // no avionics: nothing drawn, no click taken
    set.avionics_on = 0;
    q = frame(235, update_DME, true, 37, -1);
    EXPECT_TRUE(q.empty());
    EXPECT_EQ(nav.dme_dis_tim, 0);
}

}  // namespace
