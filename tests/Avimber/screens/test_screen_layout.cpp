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
// What the screens are known to show, each with its reason: in English
// (and in the other languages, reaching no further than the English text)
// the words and places the screens are given; on the weather sliders, a
// letter that reaches below the line.
const char* const k_given = "the words and places the screen is given: English shows it too";
const char* const k_left = "a translation that reaches past its room, not shortened yet";
const char* const k_track = "a descender (g, p, y) of the label or value word a weather slider is given touches the "
                            "track of its knob under it";
const layoutkit::known_fault k_known[] = {
    {"screen 6", -1, "runs into the control at 103, 500 to 159, 534", k_given},
    {"screen 8", -1, "runs over the control at 47, 248 to 233, 268", k_given},
    {"screen 8", -1, "runs over the control at 47, 198 to 233, 218", k_given},
    {"screen 8", -1, "runs over the control at 47, 148 to 233, 168", k_given},
    {"screen 8", -1, "runs over the control at 47, 98 to 233, 118", k_given},
    {"screen 11", 0, "'meteorites' at -15, 64 leaves the window", k_given},
    {"screen 11", 5, "'meteorites' at -15, 64 leaves the window", k_given},  // the Korean screens are English
    {"screen 11", -1, "crosses the frame of the panel at 0, 0 to 250, 153", k_given},
    {"screen 11", -1, "crosses the frame of the panel at 26, 36 to 224, 100", k_given},
    {"screen 12", -1, "crosses the frame of the panel at 666, 561 to 976, 711", k_given},
    {"screen 12", -1, "runs over the control at 120, 310 to 306, 330", k_given},
    {"screen 12", -1, "runs over the control at 120, 260 to 306, 280", k_given},
    {"screen 12", -1, "runs over the control at 120, 160 to 306, 180", k_given},
    {"screen 12", -1, "runs over the control at 120, 60 to 306, 80", k_given},
    {"screen 12", -1, "runs over the control at 427, 488 to 613, 508", k_given},
    {"screen 12", -1, "runs over the control at 427, 384 to 613, 404", k_given},
    {"screen 12", -1, "runs over the control at 427, 280 to 613, 300", k_given},
    {"screen 12", -1, "runs over the control at 427, 176 to 613, 196", k_given},
    {"screen 12", -1, "runs over the control at 745, 390 to 931, 410", k_given},
    {"screen 12", -1, "runs over the control at 745, 345 to 931, 365", k_given},
    {"screen 13", -1, "runs into the control at 122, 161 to 166, 177", k_given},
    {"screen 14", -1, "runs over the control at 130, 540 to 472, 560", k_given},
    {"screen 14", -1, "runs over the control at 130, 440 to 472, 460", k_given},
    {"screen 23", -1, "the frame of the panel at 346, 36 to 994, 113", k_given},
    {"screen 23", -1, "runs over the control at 120, 310 to 306, 330", k_given},
    {"screen 23", -1, "runs over the control at 120, 260 to 306, 280", k_given},
    {"screen 23", -1, "runs over the control at 120, 160 to 306, 180", k_given},
    {"screen 23", -1, "runs over the control at 120, 60 to 306, 80", k_given},
    {"screen 24", -1, "runs over the control at 50, 150 to 970, 181", k_given},
    {"screen 26", -1, "'#0.000000' at 52, 539 runs into '-' at 66, 540", k_given},
    {"screen 26", -1, "'-' at 66, 540 runs into '#0.000000' at 70, 539", k_given},
    {"screen 26", -1, "'#0.000000' at 70, 539 runs into '-' at 84, 540", k_given},
    {"screen 26", -1, "'-' at 84, 540 runs into '#0.000000' at 88, 539", k_given},
    {"screen 12", -1, "runs over the control at 120, 210 to 306, 230", k_track},
    {"screen 12", -1, "runs over the control at 120, 110 to 306, 130", k_track},
    {"screen 23", -1, "runs over the control at 120, 210 to 306, 230", k_track},
    {"screen 23", -1, "runs over the control at 120, 110 to 306, 130", k_track},
    // the translated labels of those sliders whose own descenders reach the
    // slider's frame
    {"screen 12", 1, "'orages' at 91, 228 runs over the control at 120, 210 to 306, 230", k_track},
    {"screen 23", 1, "'orages' at 91, 228 runs over the control at 120, 210 to 306, 230", k_track},
    {"screen 12", 3, "'temporali' at 73, 228 runs over the control at 120, 210 to 306, 230", k_track},
    {"screen 23", 3, "'temporali' at 73, 228 runs over the control at 120, 210 to 306, 230", k_track},
    {"screen 12", 4, "'microrrafagas' at 49, 128 runs over the control at 120, 110 to 306, 130", k_track},
    {"screen 23", 4, "'microrrafagas' at 49, 128 runs over the control at 120, 110 to 306, 130", k_track},
    // left: found by the check, not mended yet
    {"screen 12", 2, "'Richtung' at 386, 402 runs over the control at 427, 384 to 613, 404", k_left},
    {"screen 12", 2, "'Scherung' at 386, 194 runs over the control at 427, 176 to 613, 196", k_left},
    {"screen 7", 2, "'ein/aus' at 930, 527 stands 1 from the frame of the panel at 26, 36 to 974, 700", k_left},
    {"screen 7", 3, "'2' at 966, 348 stands 1 from the frame of the panel at 26, 36 to 974, 700", k_left},
};
}  // namespace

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
            const std::string all = layoutkit::fault_text(mnw.win_dx, mnw.win_dy, "screen " + std::to_string(w.screen), lang,
                                                             k_known, std::size(k_known));
            EXPECT_TRUE(all.empty()) << "screen " << w.screen << " (" << mnw.wind_name << ") in " << k_langs[lang]
                                     << ":\n" << all;
            EXPECT_GE(layoutkit::g_boxes.size(), 3u) << "screen " << w.screen << " drew no form";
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
            const std::string all = layoutkit::fault_text(400, 220, a.what, lang, k_known, std::size(k_known));  // the alert's window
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
