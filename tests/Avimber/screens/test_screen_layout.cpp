// Every window of the simulator that has fixed labels (the set-up and
// settings screens, the data screens) and the shell's alerts (a message, the
// about box, the language picker), drawn in each of the six languages as a
// user who picks it reads them: no label, read-out or number field overlaps
// another, leaves the window or its panel, or runs into a control.
//
// Link-time wrap: _Z10OGL_stringiffPKcfi _Z10OGL_numberifffiiii
// Link-time wrap: _Z10OGL_2dquadiifffffffffffffffffiii _Z10BTN_frame2iffffPKc
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "layoutkit.h"
#include "screen_fixture.h"
#include "shellkit.h"
#include "testkit.h"
#include "world_fixture.h"

LAYOUTKIT_RECORDERS

namespace {

const char* const k_langs[6] = {"English", "French", "German", "Italian", "Spanish", "Korean"};

struct window_row {
    int screen;
    void (*manage)();
};

// The windows with fixed labels: the maps (1, 27) and the globe (2) draw
// their pictures under the scissor, the weapons' loading (15) has none.
const window_row k_windows[] = {
    {3, manage_apt},       {4, manage_dat},  {5, manage_net},  {6, manage_ren},  {7, manage_joy},
    {8, manage_eqp},       {10, manage_tim}, {11, manage_spa}, {12, manage_atm}, {13, manage_wat},
    {14, manage_wgt},      {16, manage_fail_rel}, {17, manage_fail_eqp}, {21, manage_snd},
    {22, manage_wrn},      {23, manage_qfl}, {24, manage_grf}, {25, manage_thr}, {26, manage_log},
    {28, manage_pln},      {29, manage_cre},
};

class ScreenLayout : public screen_fixture::screens_test {
protected:
    void TearDown() override
    {
        if (shell) {
            mnw.lang = 0;
            MACIBM_setupforlang(0);
        }
        screen_fixture::screens_test::TearDown();
    }
    static void pick(int lang)
    {
        mnw.lang = lang;
        MACIBM_setupforlang(0);
    }
};

TEST_F(ScreenLayout, EveryWindowInEveryLanguage)
{
    for (int lang = 0; lang < 6; ++lang) {
        pick(lang);
        ASSERT_EQ(mnw.lang, lang) << "the language's files are read";
        for (const window_row& w : k_windows) {
            MACIBM_startwind(w.screen, "test");
            w.manage();  // the screen's derived values settle
            layoutkit::record_frame(w.manage);
            const std::string all = layoutkit::fault_text(mnw.win_dx, mnw.win_dy);
            EXPECT_TRUE(all.empty()) << "screen " << w.screen << " (" << mnw.wind_name << ") in " << k_langs[lang]
                                     << ":\n" << all;
            EXPECT_GT(layoutkit::g_boxes.size(), 3u) << "screen " << w.screen << " drew no form";
        }
        MACIBM_startwind(0, "test");
    }
}

TEST_F(ScreenLayout, TheAlertsInEveryLanguage)
{
    struct alert_row {
        const char* what;
        int type;
        const char* lines[4];
    };
    const alert_row alerts[] = {
        {"the about box", 14, {"", "", "", ""}},
        {"the language picker", 12, {"", "", "", ""}},
        {"a message of four lines",
         15,
         {"A message long enough to be wrapped onto a second line of the alert, as the longer ones are.",
          "Its second line.", "Its third line.", "Its fourth line."}},
    };
    for (int lang = 0; lang < 6; ++lang) {
        for (const alert_row& a : alerts) {
            pick(lang);
            ASSERT_EQ(mnw.lang, lang);
            // the alert draws its first frame and answers itself
            layoutkit::record_frame([&] { MACIBM_alert(0, a.lines[0], a.lines[1], a.lines[2], a.lines[3], a.type); });
            const std::string all = layoutkit::fault_text(400, 220);  // the alert's window
            EXPECT_TRUE(all.empty()) << a.what << " in " << k_langs[lang] << ":\n" << all;
            EXPECT_GT(layoutkit::g_boxes.size(), 3u) << a.what << " drew no text";
        }
    }
}

// The cockpit's notice that the data output goes to 'Data.out' starts at
// x 898 of the 1024-unit design space: its letters, 6 units each, end
// within it in every language.
TEST_F(ScreenLayout, TheDataFileNoticeEndsWithinTheScreen)
{
    for (int lang = 0; lang < 6; ++lang) {
        pick(lang);
        ASSERT_EQ(mnw.lang, lang);
        const std::string notice = mnw.text[378];
        EXPECT_NE(notice.find("Data.out"), std::string::npos) << k_langs[lang] << ": " << notice;
        EXPECT_LE(898.0f + 6.0f * float(notice.size()), 1024.0f) << k_langs[lang] << ": " << notice;
    }
}

}  // namespace
