// An alert whose first line is too long for one row, as a user meets it in
// the aircraft editor: the line wraps below the separator of the alert's
// title, so the title's band shows the title alone. The alert screen (400 x
// 220, centred: its lower-left corner at 312, 274) has its separator at 172
// of its height, the title band above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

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
        // the lines are there, below the band: pixels unlike the most
        // common one of their row
        int below = 0;
        for (int y = 274 + 60; y <= 274 + 165; ++y) {
            std::map<std::vector<int>, int> count;
            for (int x = 312 + 10; x <= 312 + 380; ++x) ++count[im.at(x, y)];
            int most = 0;
            for (const auto& [colour, n] : count) most = std::max(most, n);
            below += 371 - most;
        }
        EXPECT_GT(below, 500);
    }
    if (!HasFailure()) std::filesystem::remove_all(root);
}
