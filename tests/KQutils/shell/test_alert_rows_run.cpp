// An alert whose first line is too long for one row, as a user meets it in
// the aircraft editor: the line wraps below the separator of the alert's
// title, so the title's band shows the title alone. The alert screen (400 x
// 220, centred: its lower-left corner at 312, 274) has its separator at 172
// of its height, the title band above it. And the save-changes question
// about a design with a long name, whose question takes two rows: both stay
// above the separator of its band.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Frameforge/editor_prefs.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "runkit.h"
#include "shellkit.h"
#include "testkit.h"

using namespace testkit;

namespace {

// Pixels of the alert's title band below its title (the screen's rows 168
// to 203, columns 40 to 355) that differ from the band's own colour in
// their row (taken at column 355: the band is shaded from top to bottom).
int band_pixels_written(const shot_image& im)
{
    int n = 0;
    for (int y = 274 + 168; y <= 274 + 203; ++y) {
        const std::vector<int> band = im.at(312 + 355, y);
        for (int x = 312 + 40; x <= 312 + 355; ++x) n += im.at(x, y) != band ? 1 : 0;
    }
    return n;
}

// Pixels of row y from x0 to x1 unlike the most common one of them.
int unlike_their_row(const shot_image& im, int y, int x0, int x1)
{
    std::map<std::vector<int>, int> count;
    for (int x = x0; x <= x1; ++x) ++count[im.at(x, y)];
    int most = 0;
    for (const auto& [colour, n] : count) most = std::max(most, n);
    return x1 - x0 + 1 - most;
}

}  // namespace

// File > Re-save Old Aircraft without an "Old Aircraft" folder: its
// information alert, then the alert that there is no such folder, both of
// whose first lines take two rows.
TEST(AlertRowsRun, AFirstLineThatWrapsStaysBelowTheTitle)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    menu_point title{}, item{};
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 520, &title, &item))
        << "no Re-save Old Aircraft in the menus " << window_failure();
    const std::string root = own_program_folder("alert_rows_run", "Frameforge");
    const std::string script = "10 click " + std::to_string(title.x) + " " + std::to_string(title.y) + "\n12 click " +
                               std::to_string(item.x) + " " + std::to_string(item.y) +
                               "\n20 shot told.bmp\n22 click 512 299\n30 shot none.bmp\n32 click 512 299\n40 quit\n";
    write_file(root + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
    const run_result r = run(root + "/Frameforge", root,
                             {{"QUENMARK_PREFS", root + "/prefs"},
                              {"QUENMARK_SCRIPT", root + "/script.txt"},
                              {"QUENMARK_FIXED_STEP", "0.05"},
                              {"QUENMARK_AUTO_OK", ""},
                              {"ASAN_OPTIONS", "detect_leaks=0"}},
                             60);
    ASSERT_FALSE(r.killed) << "still running: an alert left open?\n" << r.waited_on;
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string log = get_file(root + "/Error.out");
    ASSERT_NE(log.find("I could not find a directory called 'Old Aircraft'"), std::string::npos) << log;
    for (const char* shot : {"told.bmp", "none.bmp"}) {
        SCOPED_TRACE(shot);
        shot_image im;
        ASSERT_TRUE(read_shot(root + "/" + shot, &im));
        EXPECT_EQ(band_pixels_written(im), 0) << "the first line is drawn over the title's separator";
        // the lines are there, below the band
        int below = 0;
        for (int y = 274 + 60; y <= 274 + 165; ++y) below += unlike_their_row(im, y, 312 + 10, 312 + 380);
        EXPECT_GT(below, 500);
    }
    if (!HasFailure()) std::filesystem::remove_all(root);
}

// Quit after a change (F1 smooths the fuselage) to a design of a 40-character
// name: "Save changes to <name> first?" takes two rows of its 260. The
// question screen (300 x 125, its lower-left corner at 362, 322) has the
// separator of its title's band at 77 of its height; the rows just below it,
// down to the Save button's top at 70, show nothing but the screen.
TEST(AlertRowsRun, AQuestionThatWrapsStaysAboveTheSeparator)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string root = own_program_folder("question_rows_run", "Frameforge", {"Aircraft"});
    const std::string name = "Quenmark Trainer with a long name 40.acf";
    const std::string acf = root + "/Aircraft/" + name;
    std::filesystem::copy_file(QUENMARK_PROGRAM_FOLDER "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf", acf);
    write_editor_prefs(root + "/prefs", acf, name);
    const std::string script = "20 key F1\n30 quit\n40 shot asked.bmp\n42 click 442 347\n";
    write_file(root + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
    const run_result r = run(root + "/Frameforge", root,
                             {{"QUENMARK_PREFS", root + "/prefs"},
                              {"QUENMARK_SCRIPT", root + "/script.txt"},
                              {"QUENMARK_FIXED_STEP", "0.05"},
                              {"ASAN_OPTIONS", "detect_leaks=0"}},
                             60);
    ASSERT_FALSE(r.killed) << "still running: the question left open?\n" << r.waited_on;
    EXPECT_EQ(r.status, 0) << r.err;
    shot_image im;
    ASSERT_TRUE(read_shot(root + "/asked.bmp", &im));
    int written = 0, above = 0;
    for (int y = 322 + 71; y <= 322 + 76; ++y) written += unlike_their_row(im, y, 362 + 20, 362 + 265);
    // the question's two rows in the band, under the title
    for (int y = 322 + 80; y <= 322 + 105; ++y) above += unlike_their_row(im, y, 362 + 20, 362 + 265);
    EXPECT_EQ(written, 0) << "the question's second row is drawn over the separator";
    EXPECT_GT(above, 300);
    if (!HasFailure()) std::filesystem::remove_all(root);
}
