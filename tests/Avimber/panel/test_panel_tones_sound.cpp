// The variometer's tones on the real sound device (the sound library's null
// output, or its wave writer where the output is recorded): the data kit's
// climb and sink sounds loop at the pitch of their laws, read back from the
// device, and stop in a frame without the panel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_PANEL.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "P_UPDATE_gauges.h"
#include "P_UTILS.h"
#include "shellkit.h"

namespace {

class TonesSound : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        init_con_constants();
        MACIBM_open_streams();
        mnw.sound_on = 1;
        set.snd_headset = 0;
        con.view_is_external = 0;
        set.plane_path[0][0] = set.plane_name[0][0] = 0;
        std::snprintf(wav_path, sizeof wav_path, "%s", QUENMARK_PROGRAM_FOLDER "Resources/sounds/");
        mnw.sound_avail = init_sound();
        ASSERT_EQ(mnw.sound_avail, 1) << "no sound device";
        fill_buffer(16, "desc.wav");
        fill_buffer(17, "clim.wav");
        std::memset(&flt[0], 0, sizeof flt[0]);
        totenergy_mem = totenergy_memory{};
        mnw.prd = 0.1f;
        mnw.elapsed_time = 10.0f;
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.mouse_clicked = mnw.now_dragging = 0;
        mnw.menu_up = -1;
        ins_size = 1.0f;
        flt[0].v = 30.0f;
    }
    void TearDown() override
    {
        for (int n = 0; mnw.sound_avail && n < SND_BUF_DIM; ++n) stop_buffer(n);
        dispose_sound();
        mnw.sound_avail = 0;
    }
    // frames of the variometer of type t climbing at fpm
    static void frames(int t, float fpm, int n)
    {
        for (int k = 0; k < n; ++k) {
            mnw.elapsed_time += mnw.prd;
            flt[0].y += fpm * con.fpmtomsc * mnw.prd;
            ins_type = t;
            update_totenergy();
        }
    }
    static float pitch(int n) { return plat_sound_pitch(ds_obj8, n); }
    static int playing(int n) { return plat_sound_playing(ds_obj8, n); }
};

TEST_F(TonesSound, ClimbAndSinkTonesFollowTheirLawsAndStopWithoutThePanel)
{
    // (10 + vario) / 600: 590 ft/min plays at the recorded pitch, 1190 at twice it
    const struct { float fpm, pitch; } climbs[] = {{590, 1.0f}, {1190, 2.0f}, {290, 0.5f}};
    for (const auto& c : climbs) {
        frames(337, c.fpm, 2);
        ASSERT_EQ(playing(17), 1) << c.fpm;
        EXPECT_NEAR(pitch(17), c.pitch, 0.01f) << c.fpm << " ft/min";
        EXPECT_EQ(playing(16), 0);
    }
    // sinking: 337 rises with the sink rate, 397 falls
    frames(337, -590.0f, 2);
    EXPECT_EQ(playing(17), 0) << "the climb tone ended";
    ASSERT_EQ(playing(16), 1);
    EXPECT_NEAR(pitch(16), 1.0f, 0.01f);
    frames(397, -300.0f, 2);
    EXPECT_NEAR(pitch(16), 0.5f, 0.01f);
    // an outside view: the panel is not drawn, the tone stops
    update_panel_hidden();
    EXPECT_EQ(playing(16), 0);
    EXPECT_EQ(playing(17), 0);
}

}  // namespace
