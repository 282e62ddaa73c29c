// The settings screens in the shell's window: each drawn for a frame with
// its frame and title at the table's size, the graphics driver's strings
// on the rendering screen, and the rules the screens apply to what they
// edit (roads and cars, colour depth, frame rate, sound, waves, logbook).
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KQ_SOUND.h"
#include "WINDOWS.h"
#include "glkit.h"
#include "screen_fixture.h"
#include "shellkit.h"
#include "testkit.h"
#include "world_fixture.h"

namespace {

using screen_fixture::picture;

// One frame of screen n: a green background, then the screen.
void draw_screen(int n, void (*manage)(), picture* pic)
{
    MACIBM_startwind(n, "test");
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    manage();
    pic->grab();
}

class SettingsScreens : public screen_fixture::screens_test {};

TEST_F(SettingsScreens, EachScreenDrawsItsFrameAndTitleAtTheTableSize)
{
    struct row { int screen; void (*manage)(); int title; float dx, dy; };
    const row rows[] = {
        {6, manage_ren, 353, 840, 660},  {11, manage_spa, 358, 250, 153}, {13, manage_wat, 360, 245, 303},
        {21, manage_snd, 366, 620, 346}, {22, manage_wrn, 367, 374, 451}, {26, manage_log, 371, 835, 674},
        {29, manage_cre, 373, 700, 450},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.screen);
        picture pic;
        draw_screen(r.screen, r.manage, &pic);
        EXPECT_EQ(mnw.top_win, r.screen);
        EXPECT_EQ(mnw.win_dx, r.dx);
        EXPECT_EQ(mnw.win_dy, r.dy);
        EXPECT_EQ(mnw.win_x, float(std::lround((1024.0f - r.dx) / 2.0f)));
        EXPECT_EQ(mnw.win_y, float(std::lround((768.0f - r.dy) / 2.0f)));
        EXPECT_STREQ(mnw.wind_name, mnw.text[r.title]);
        ASSERT_NE(mnw.wind_name[0], 0);
        // the frame fills its corners; outside it the background shows
        EXPECT_FALSE(pic.is_clear(2, 2));
        EXPECT_FALSE(pic.is_clear(r.dx - 3, r.dy - 3));
        EXPECT_FALSE(pic.is_clear(2, r.dy - 3));
        EXPECT_FALSE(pic.is_clear(r.dx - 3, 2));
        if (r.dx < 1020) {
            EXPECT_TRUE(pic.is_clear(-3, r.dy / 2));
            EXPECT_TRUE(pic.is_clear(r.dx + 3, r.dy / 2));
        }
        if (r.dy < 760) {
            EXPECT_TRUE(pic.is_clear(r.dx / 2, r.dy + 3));
        }
        pic.save("screen_" + std::to_string(r.screen) + ".bmp");
    }
}

TEST_F(SettingsScreens, RenderingScreenShowsTheGraphicsDriver)
{
    picture pic;
    draw_screen(6, manage_ren, &pic);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(renderer, nullptr);
    // vendor at (200, 165), renderer at (200, 155), version at (400, 155)
    const int vendor_px = pic.drawn(200, 162, 260, 172);
    const int renderer_px = pic.drawn(200, 152, 260, 160);
    const int version_px = pic.drawn(400, 152, 460, 160);
    // the same rows on a screen drawn without the strings: the panels alone
    const picture with = pic;
    draw_screen(29, manage_cre, &pic);
    EXPECT_GT(vendor_px, 20);
    EXPECT_GT(renderer_px, 20);
    EXPECT_GT(version_px, 20);
    const bool generic = win_renderer_is_generic(renderer);
    draw_screen(6, manage_ren, &pic);
    const int notice_px = pic.drawn(50, 142, 400, 150);
    if (generic) {
        EXPECT_GT(notice_px, 50) << renderer;
    }
    with.save("screen_6_driver.bmp");
    EXPECT_TRUE(win_renderer_is_generic("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(win_renderer_is_generic("softpipe"));
    EXPECT_FALSE(win_renderer_is_generic("Some Card 3000/PCIe"));
}

TEST_F(SettingsScreens, RenderingScreenRules)
{
    picture pic;
    set.draw_roads = 0;
    set.draw_cars = 1;
    mnw.cres_req = 24.0f;
    mnw.prd_max = 1.0f / 12.5f;
    draw_screen(6, manage_ren, &pic);
    EXPECT_EQ(set.draw_cars, 0) << "no cars without roads";
    EXPECT_EQ(mnw.cres_req, 16.0f);
    EXPECT_FLOAT_EQ(mnw.prd_max, 0.08f);
    mnw.cres_req = 32.0f;
    mnw.prd_max = 1.0f / 99.9f;
    set.draw_roads = 1;
    set.draw_cars = 1;
    manage_ren();
    EXPECT_EQ(set.draw_cars, 1);
    EXPECT_EQ(mnw.cres_req, 32.0f);
    EXPECT_NEAR(mnw.prd_max, 0.01f, 0.0002f);
    // a frame rate outside the field's range is brought into it
    mnw.prd_max = 1.0f;
    manage_ren();
    EXPECT_FLOAT_EQ(mnw.prd_max, 0.08f);
}

// Each label of the rendering screen keeps clear of the other labels and of
// every switch and number field at its place on the screen, in every
// language whose texts the data kit writes (Korean reads the English). A
// label's pixels are what drawing it adds to the screen drawn with every
// label empty.
TEST_F(SettingsScreens, RenderingScreenLabelsKeepClearOfEachOtherAndOfTheFields)
{
    const int labels[] = {119, 120, 121, 122, 124, 125, 126, 127, 128, 129, 130, 131, 132,
                          133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 214};
    struct box { float x1, y1, x2, y2; };
    std::vector<box> widgets;
    // switches: the box drawn about (x, y + 4)
    const float switches[][2] = {{650, 573}, {50, 444}, {50, 404}, {50, 364}, {160, 444}, {160, 404},
                                 {270, 444}, {270, 404}, {380, 444}, {380, 404}, {490, 444}, {490, 404},
                                 {700, 454}, {700, 434}, {700, 414}, {700, 394}, {700, 374}, {700, 354},
                                 {700, 282}, {700, 232}};
    for (const auto& w : switches) widgets.push_back({w[0] - 6, w[1] - 2, w[0] + 6, w[1] + 10});
    // number fields of n digits at (x, y): the digits from x on, 10 apart
    const float fields[][3] = {{112, 514, 4}, {175, 514, 4}, {150, 364, 2}, {260, 364, 2}, {110, 282, 4},
                               {120, 232, 3}, {370, 282, 3}, {420, 282, 3}, {370, 232, 3}, {420, 232, 3}};
    for (const auto& f : fields) widgets.push_back({f[0] - 6, f[1] - 2, f[0] + 10 * f[2] + 4, f[1] + 9});
    const float x1 = 30, y1 = 210, x2 = 810, y2 = 600;  // the panels that hold them

    for (int lang = 0; lang < 5; ++lang) {
        SCOPED_TRACE("language " + std::to_string(lang));
        mnw.lang = lang;
        MACIBM_setupforlang(0);
        ASSERT_EQ(mnw.lang, lang) << "the language's files are read";
        char kept[std::size(labels)][MNW_STR_LEN];
        for (size_t k = 0; k < std::size(labels); ++k) {
            std::memcpy(kept[k], mnw.text[labels[k]], MNW_STR_LEN);
            mnw.text[labels[k]][0] = 0;
        }
        picture bare;
        draw_screen(6, manage_ren, &bare);
        // the pixels each label adds
        std::vector<std::set<std::pair<int, int>>> drawn(std::size(labels));
        for (size_t k = 0; k < std::size(labels); ++k) {
            std::memcpy(mnw.text[labels[k]], kept[k], MNW_STR_LEN);
            picture pic;
            draw_screen(6, manage_ren, &pic);
            mnw.text[labels[k]][0] = 0;
            for (float y = y1; y <= y2; y += 1.0f)
                for (float x = x1; x <= x2; x += 1.0f) {
                    const unsigned char *a = pic.at(x, y), *b = bare.at(x, y);
                    if (a && b && std::memcmp(a, b, 3) != 0) drawn[k].insert({int(x), int(y)});
                }
        }
        for (size_t k = 0; k < std::size(labels); ++k) std::memcpy(mnw.text[labels[k]], kept[k], MNW_STR_LEN);

        for (size_t k = 0; k < std::size(labels); ++k) {
            const std::string what = std::to_string(labels[k]) + " \"" + kept[k] + "\"";
            EXPECT_FALSE(drawn[k].empty()) << what << " is drawn";
            int over_widget = 0;
            for (const auto& [x, y] : drawn[k])
                for (const box& b : widgets)
                    if (x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2) ++over_widget;
            EXPECT_EQ(over_widget, 0) << what << " runs over a switch or a field";
            for (size_t j = k + 1; j < std::size(labels); ++j) {
                int touching = 0;
                for (const auto& [x, y] : drawn[k])
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) touching += drawn[j].count({x + dx, y + dy}) ? 1 : 0;
                EXPECT_EQ(touching, 0) << what << " runs into " << labels[j] << " \"" << kept[j] << "\"";
            }
        }
        picture all;
        draw_screen(6, manage_ren, &all);
        all.save("screen_6_language_" + std::to_string(lang) + ".bmp");
    }
    mnw.lang = 0;
    MACIBM_setupforlang(0);
}

// The renderer's tables under the rendering screen: each row's name (at x
// 50) ends before its count (at x 194), in every language whose texts the
// data kit writes. The names' pixels are what drawing them adds.
TEST_F(SettingsScreens, RenderingScreenTableNamesEndBeforeTheirCounts)
{
    const int names[] = {146, 147, 148, 149, 512, 521};
    for (int lang = 0; lang < 5; ++lang) {
        SCOPED_TRACE("language " + std::to_string(lang));
        mnw.lang = lang;
        MACIBM_setupforlang(0);
        ASSERT_EQ(mnw.lang, lang) << "the language's files are read";
        char kept[std::size(names)][MNW_STR_LEN];
        picture with, without;
        draw_screen(6, manage_ren, &with);
        for (size_t k = 0; k < std::size(names); ++k) {
            std::memcpy(kept[k], mnw.text[names[k]], MNW_STR_LEN);
            mnw.text[names[k]][0] = 0;
        }
        draw_screen(6, manage_ren, &without);
        for (size_t k = 0; k < std::size(names); ++k) std::memcpy(mnw.text[names[k]], kept[k], MNW_STR_LEN);
        int drawn = 0, late = 0;
        for (float y = 50; y <= 115; y += 1.0f)
            for (float x = 40; x <= 260; x += 1.0f) {
                const unsigned char *a = with.at(x, y), *b = without.at(x, y);
                ASSERT_TRUE(a && b);
                if (std::memcmp(a, b, 3) == 0) continue;
                ++drawn;
                if (x >= 191.0f) ++late;
            }
        EXPECT_GT(drawn, 100) << "the names are drawn";
        EXPECT_EQ(late, 0) << "a name runs into its count";
    }
    mnw.lang = 0;
    MACIBM_setupforlang(0);
}

TEST_F(SettingsScreens, WavesFollowTheirHeight)
{
    picture pic;
    struct row { float ft, length_ft, speed_kt; };
    const row rows[] = {{10.0f, 120.0f, 1.34f * std::sqrt(120.0f)}, {0.0f, 0.0f, 0.0f}};
    for (const row& r : rows) {
        atm.wave_amp = r.ft * 0.3048f;
        draw_screen(13, manage_wat, &pic);
        EXPECT_NEAR(atm.wave_length / 0.3048f, r.length_ft, 0.01f);
        EXPECT_NEAR(atm.wave_speed / 0.514444f, r.speed_kt, 0.01f);
    }
    EXPECT_NEAR(1.34f * std::sqrt(120.0f), 14.7f, 0.05f);
}

TEST_F(SettingsScreens, SoundOffStopsTheEngineSoundAtOnce)
{
    std::snprintf(wav_path, sizeof wav_path, "%s", QUENMARK_PROGRAM_FOLDER "Resources:sounds:");
    std::snprintf(app_path, sizeof app_path, "%s", QUENMARK_PROGRAM_FOLDER);
    std::snprintf(afl_path, sizeof afl_path, "%s", QUENMARK_PROGRAM_FOLDER "Airfoils/");
    mnw.sound_avail = init_sound();
    ASSERT_EQ(mnw.sound_avail, 1);
    mnw.sound_on = 1;
    world_fixture::load_trainer();
    play_engine_wind_rain(1);
    ASSERT_EQ(plat_sound_playing(ds_obj8, 0), 1);
    picture pic;
    draw_screen(21, manage_snd, &pic);
    EXPECT_EQ(plat_sound_playing(ds_obj8, 0), 1);
    mnw.sound_on = 0;  // the switch turned off
    manage_snd();
    EXPECT_EQ(plat_sound_playing(ds_obj8, 0), 0) << "the engine stops in the same frame";
    EXPECT_EQ(mnw.top_win, 21);
    mnw.sound_on = 1;
    manage_snd();
    EXPECT_EQ(plat_sound_playing(ds_obj8, 0), 1);
    play_engine_wind_rain(0);
    dispose_sound();
}

TEST_F(SettingsScreens, LogbookRowsDatesAndTotals)
{
    int32_t y, m, d;
    win_log_date(30419, &y, &m, &d);  // 19 April 2003
    EXPECT_EQ(y, 3);
    EXPECT_EQ(m, 4);
    EXPECT_EQ(d, 19);

    msc.log_num = 99;
    for (int i = 0; i <= 99; ++i) {
        msc.log_date[i] = 30419;
        msc.log_ldg[i] = 1;
        msc.log_tot[i] = 1.5f;
        msc.log_ngt[i] = 0.5f;
        msc.log_ins[i] = 0.25f;
        msc.log_xct[i] = 1.0f;
        std::snprintf(msc.log_tail[i], sizeof msc.log_tail[i], "N%03d", i);
    }
    win_log_view v;
    win_log_view_of(60, &v);
    ASSERT_EQ(v.rows, 40);
    EXPECT_EQ(v.entry[0], 60);
    EXPECT_EQ(v.entry[39], 99);
    for (int k = 0; k < 39; ++k) EXPECT_EQ(v.colour[k], 66);
    EXPECT_EQ(v.colour[39], 68);
    // totals over all 100 entries, not only those shown
    EXPECT_EQ(v.landings, 100);
    EXPECT_NEAR(v.tot, 150.0f, 1e-3f);
    EXPECT_NEAR(v.ngt, 50.0f, 1e-3f);
    EXPECT_NEAR(v.ins, 25.0f, 1e-3f);
    EXPECT_NEAR(v.xct, 100.0f, 1e-3f);
    // a count from a file past the table is held to the table
    msc.log_num = MSC_LOG_DIM + 50;
    win_log_view_of(MSC_LOG_DIM - 1, &v);
    EXPECT_EQ(v.rows, 1);
    EXPECT_EQ(v.colour[0], 68);
    msc.log_num = 99;
    picture pic;
    draw_screen(26, manage_log, &pic);
    // the list's rows are drawn in the box, the totals below it
    EXPECT_GT(pic.drawn(52, 535, 150, 545), 20);
    EXPECT_GT(pic.drawn(478, 55, 560, 65), 10);
    msc.log_num = 0;
}

TEST_F(SettingsScreens, KoreanScreensShowTheEnglishTitlesAndLabels)
{
    // The Korean menus are drawn in Hangul with their own font; the screens
    // draw their texts with the ASCII fonts, so in Korean they read the
    // English words: each screen, pixel for pixel, as in English.
    struct row { int screen; void (*manage)(); int title; };
    const row rows[] = {{22, manage_wrn, 367}, {21, manage_snd, 366}, {29, manage_cre, 373}};
    picture english[3], korean[3], untitled[3];
    std::string titles[3];
    for (size_t k = 0; k < 3; ++k) {
        draw_screen(rows[k].screen, rows[k].manage, &english[k]);
        titles[k] = mnw.wind_name;
    }
    mnw.lang = 5;
    MACIBM_setupforlang(0);
    const int32_t taken = mnw.lang;
    for (size_t k = 0; k < 3; ++k) {
        if (taken != 5) break;
        draw_screen(rows[k].screen, rows[k].manage, &korean[k]);
        EXPECT_EQ(std::string(mnw.wind_name), titles[k]) << rows[k].screen;
        // the same frame without its title, to see the title's letters
        mnw.wind_name[0] = 0;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        rows[k].manage();
        untitled[k].grab();
    }
    mnw.lang = 0;
    MACIBM_setupforlang(0);
    ASSERT_EQ(taken, 5) << "the Korean files are read";
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(rows[k].screen);
        MACIBM_startwind(rows[k].screen, "test");  // the window's place, for the design points
        const float dx = mnw.win_dx, dy = mnw.win_dy;
        int differ = 0, title = 0;
        for (float y = 0; y < dy; y += 1.0f)
            for (float x = 0; x < dx; x += 1.0f) {
                const unsigned char *a = english[k].at(x, y), *b = korean[k].at(x, y), *c = untitled[k].at(x, y);
                differ += (a && b && std::memcmp(a, b, 3) != 0) ? 1 : 0;
                title += (b && c && std::memcmp(b, c, 3) != 0) ? 1 : 0;
            }
        EXPECT_GT(title, 50) << "the title " << titles[k] << " is drawn";
        EXPECT_EQ(differ, 0) << "pixels that differ from the English screen";
        korean[k].save("screen_" + std::to_string(rows[k].screen) + "_korean.bmp");
    }
}

TEST(LogbookFiles, OpeningAndStartingALogbookWriteTheCurrentOneFirst)
{
    // the logbook folder in the working folder, with "Other.txt" holding
    // one flight of the tail OTHER
    const std::filesystem::path dir = std::filesystem::current_path() / "logbooks";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::snprintf(log_path, sizeof log_path, "%s/", dir.c_str());
    std::ofstream(dir / "Other.txt") << "I\n1 version\n2    30415  KSBD  KSBD   1   1.2   0.0   0.0   0.0  OTHER  Trainer\n99\n";
    auto text_of = [&](const char* name) {
        std::ifstream in(dir / name);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };

    // opening: the current table goes to the old file, then the new one is read
    std::snprintf(msc.log_name, sizeof msc.log_name, "%s", "Old.txt");
    msc.log_num = 0;
    std::snprintf(msc.log_tail[0], sizeof msc.log_tail[0], "%s", "OLD1");
    win_log_open("Other.txt");
    EXPECT_NE(text_of("Old.txt").find("OLD1"), std::string::npos) << "the old logbook was written";
    ASSERT_EQ(msc.log_num, 0);
    EXPECT_STREQ(msc.log_tail[0], "OTHER") << "then the chosen one read";
    EXPECT_STREQ(msc.log_name, "Other.txt");

    // starting a new one: the current table goes to its file, then the table
    // is cleared under the new name (cut to the record), nothing written yet
    std::snprintf(msc.log_tail[0], sizeof msc.log_tail[0], "%s", "MOD");
    win_log_new("A name far longer than the logbook record keeps.txt");
    EXPECT_NE(text_of("Other.txt").find("  MOD  "), std::string::npos) << "the current logbook was written";
    EXPECT_EQ(std::strlen(msc.log_name), size_t(MSC_LOG_NAME_LEN - 1));
    EXPECT_STREQ(msc.log_name, "A name far longer than the logbook reco");
    EXPECT_EQ(msc.log_num, 0) << "cleared: one entry";
    EXPECT_EQ(msc.log_tot[0], 0.0f);
    EXPECT_FALSE(std::filesystem::exists(dir / msc.log_name));
}

TEST(InterfaceTexts, EveryTextTheseScreensNameIsThere)
{
    NEED_WINDOW(testkit::open_english_shell());
    std::vector<int> need;
    for (int n = 118; n <= 149; ++n) need.push_back(n);
    for (int n = 191; n <= 206; ++n) need.push_back(n);
    for (int n = 350; n <= 376; ++n) need.push_back(n);  // the screens' titles
    for (int n : {170, 171, 187, 188, 214, 281, 282, 284, 285, 287, 289, 290, 291, 397, 398, 400, 401, 402, 511, 512,
                  514, 515, 516, 521})
        need.push_back(n);
    for (int n : need) EXPECT_NE(mnw.text[n][0], 0) << "text " << n;
}

}  // namespace
