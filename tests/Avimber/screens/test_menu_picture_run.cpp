// The picture behind an open menu over the flight, in the simulator run as a
// program from an empty preference folder (the first start's Quick Flight
// taken with Return) by a script: a menu opened from the menu bar after a
// view key shows over the view the key chose, and a view key pressed with
// the menu open changes the picture around the menu at once; never is the
// picture of the view before left behind it (the forward view's windshield
// and panel around a menu over the look-around view, or the other way
// round). The flight running and paused, at a fixed step and paced as a
// user's window runs (there a picture stands still between inputs).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "runkit.h"
#include "shellkit.h"

namespace fs = std::filesystem;
using namespace testkit;

namespace {

// Of the pixels below the menu bar and outside the open menu's box, the
// share that differ clearly between a and b.
double share_changed(const shot_image& a, const shot_image& b, const design_box& menu)
{
    return shot_share_changed_around(a, b, menu.x1, menu.y1, menu.x2, menu.y2);
}

// A step of the run: the look-around view chosen and the menu opened over it;
// with the menu still open the forward view chosen, and the menu closed.
// Shots (<name> and a word): "plain" the look-around view, "open" the menu
// over it, "keyed" the menu over the forward view just chosen, "after" the
// forward view with the menu closed.
struct view_step {
    std::string name;
    bool paused;
};

}  // namespace

TEST(MenuPictureRun, AMenuOverTheFlightShowsTheViewOnShowWhicheverCameFirst)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    // the Location menu: its title and the box its items cover when open
    menu_point title{};
    design_box menu{};
    ASSERT_TRUE(open_english_shell() && bar_menu_box(409, &title, &menu)) << "no Location menu " << window_failure();
    ASSERT_GT(title.y, 745);
    ASSERT_LT(menu.y1, 745);

    const std::vector<view_step> steps = {{"running", false}, {"paused", true}};
    const std::string menu_at = std::to_string(title.x) + " " + std::to_string(title.y);

    struct run_case {
        const char* name;
        std::string step;  // QUENMARK_FIXED_STEP; empty: paced
    };
    const run_case cases[] = {{"fixed step", "0.05"}, {"paced", ""}};
    std::vector<pid_t> pids;
    std::vector<std::string> dirs;
    for (const run_case& c : cases) {
        const std::string dir = here(std::string("menu picture ") + c.name);
        fs::remove_all(dir);
        fs::create_directories(dir + "/prefs");
        auto line = [](int frame, const std::string& what) { return std::to_string(frame) + " " + what + "\n"; };
        auto shot = [&](const std::string& name) { return "shot " + dir + "/" + name + ".bmp"; };
        // the licence notice answered, the Quick Flight screen's Return: the
        // forward view, the mouse away from every control
        std::string script = line(30, "key RETURN") + line(40, "move 980 720") + line(50, shot("start"));
        int f = 60;
        for (const view_step& s : steps) {
            if (s.paused) script += line(f - 4, "key P");
            script += line(f, "key OEM_5");  // the look-around view
            script += line(f + 10, shot(s.name + " plain"));
            script += line(f + 14, "move " + menu_at);
            script += line(f + 16, "click " + menu_at);
            script += line(f + 24, shot(s.name + " open"));
            script += line(f + 26, "key OEM_3");  // the forward view, the menu open
            script += line(f + 34, shot(s.name + " keyed"));
            script += line(f + 38, "key ESCAPE");
            script += line(f + 40, "move 980 720");
            script += line(f + 50, shot(s.name + " after"));
            f += 60;
        }
        script += line(f, "quit");
        write_file(dir + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
        const env_list env = {{"QUENMARK_SCRIPT", dir + "/script.txt"},
                              {"QUENMARK_PREFS", dir + "/prefs"},
                              {"QUENMARK_FIXED_STEP", c.step},
                              {"QUENMARK_AUTO_OK", "1"},
                              {"ALSOFT_DRIVERS", "null"},
                              {"ASAN_OPTIONS", "detect_leaks=0"}};
        pids.push_back(start(program("Avimber"), dir, env));
        dirs.push_back(dir);
    }
    const std::vector<run_result> results = wait_for(pids, dirs, 300);

    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].name);
        ASSERT_FALSE(results[k].killed) << results[k].waited_on;
        ASSERT_EQ(results[k].status, 0) << results[k].err;
        auto get = [&](const std::string& name, shot_image* im) {
            return read_shot(dirs[k] + "/" + name + ".bmp", im) && im->w == 1024 && im->h == 768;
        };
        shot_image before;
        ASSERT_TRUE(get("start", &before));
        for (const view_step& s : steps) {
            SCOPED_TRACE(s.name);
            shot_image plain, open, keyed, after;
            ASSERT_TRUE(get(s.name + " plain", &plain));
            ASSERT_TRUE(get(s.name + " open", &open));
            ASSERT_TRUE(get(s.name + " keyed", &keyed));
            ASSERT_TRUE(get(s.name + " after", &after));
            // the two views differ plainly: the forward view's panel fills
            // the lower half of the window, the look-around view shows ground
            const double look_change = share_changed(plain, before, menu);
            const double forward_change = share_changed(after, plain, menu);
            ASSERT_GT(look_change, 0.3);
            ASSERT_GT(forward_change, 0.3);
            // the menu opened after the view changed shows over the new view
            EXPECT_LT(share_changed(open, plain, menu), 0.05);
            EXPECT_GT(share_changed(open, before, menu), 0.5 * look_change);
            // the view changed under the open menu shows around it at once
            EXPECT_LT(share_changed(keyed, after, menu), 0.05);
            EXPECT_GT(share_changed(keyed, plain, menu), 0.5 * forward_change);
            before = after;
        }
    }
}
