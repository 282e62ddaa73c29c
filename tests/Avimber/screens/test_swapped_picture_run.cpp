// Every picture the simulator shows is drawn whole since the last one it
// showed: the linker sends this program's swaps to the marking ones of
// markkit.h, which leave a marker colour in the back buffer after each swap
// (as a driver that exchanges the buffers leaves an older frame there), and
// no picture shown may hold a marker pixel.
//
// The simulator runs as a user runs it, from an empty preference folder
// (the first start's Quick Flight taken with Return), in a child process of
// this program, driven by a script: views changed by the key map's keys and
// by the View menu, the Location menu opened over each by a click and by a
// press held over frames, a view key pressed with the menu open, a settings
// screen opened from the Settings menu and closed by Escape and by Return,
// running and paused, at a fixed step and paced as a user's window runs
// (there a picture at rest stands still, or boxes of it are drawn anew: shown
// alone, or, where the window system cannot show boxes alone, swapped in
// with the rest of the picture put back from its copy).
// The region around an open menu shows the view on show.
//
// Link-time wrap: _Z9plat_swapv _Z17plat_swap_at_oncev _Z15plat_show_boxesPA4_Kii _Z19plat_can_show_boxesv
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "markkit.h"
#include "platform.h"
#include "runkit.h"
#include "shellkit.h"

int WinMain();

namespace fs = std::filesystem;
using namespace testkit;

namespace {

// The child's marking: on in the simulator's child process alone.
markkit::marking g_marking;
bool g_no_box_show = false;  // the window system answers that it cannot show boxes alone

}  // namespace

MARKKIT_SWAP_WRAPS(g_marking)
extern "C" int __real__Z19plat_can_show_boxesv();
extern "C" int __wrap__Z19plat_can_show_boxesv() { return g_no_box_show ? 0 : __real__Z19plat_can_show_boxesv(); }

namespace {

// Where the script clicks: the titles and items of the bar menus, and the
// box the Location menu's items cover when it is open.
struct menu_places {
    menu_point location, view, look_back, settings, sound;
    design_box location_items;
};

// The menus as the shell lays them out, found in a child process (this
// process opens no window: the simulator's children are forked from it).
bool find_menu_places(const std::string& dir, menu_places* out)
{
    const std::string file = dir + "/menus.bin";
    fs::remove(file);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        menu_places p{};
        const bool ok = open_english_shell() && bar_menu_box(409, &p.location, &p.location_items) &&
                        bar_menu_points(610, &p.view, &p.look_back) && bar_menu_points(322, &p.settings, &p.sound);
        if (!ok) std::fprintf(stderr, "no menus: %s\n", window_failure().c_str());
        if (ok) write_file(file, std::vector<unsigned char>((const unsigned char*)&p, (const unsigned char*)(&p + 1)));
        std::fflush(nullptr);
        _exit(ok ? 0 : 1);
    }
    int status = -1;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    const std::vector<unsigned char> bytes = read_file(file);
    if (bytes.size() != sizeof *out) return false;
    std::memcpy(out, bytes.data(), sizeof *out);
    return true;
}

// The simulator started in a child process of this program (its swaps the
// marking ones), in the working folder dir with env applied, its standard
// error in dir + "/stderr.txt"; as the programs start, paced to the display
// unless a fixed step is set; no_box_show: the window system answers that
// it cannot show boxes alone.
pid_t start_simulator(const std::string& dir, const env_list& env, bool no_box_show)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    for (const auto& [name, value] : env) {
        if (value.empty()) unsetenv(name.c_str());
        else setenv(name.c_str(), value.c_str(), 1);
    }
    if (chdir(dir.c_str()) != 0 || !std::freopen((dir + "/stderr.txt").c_str(), "w", stderr)) _exit(120);
    ::signal(SIGXFSZ, SIG_IGN);
    g_marking.on = true;
    g_marking.dir = dir;
    g_no_box_show = no_box_show;
    plat_set_paced(1);
    const int status = WinMain();
    std::fflush(nullptr);
    _exit(status);
}

}  // namespace

TEST(SwappedPictureRun, EveryPictureShownIsDrawnWholeAndAMenuShowsOverTheViewOnShow)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string top = here("swapped picture");
    fs::remove_all(top);
    fs::create_directories(top);
    menu_places at{};
    ASSERT_TRUE(find_menu_places(top, &at)) << "the menus could not be laid out";
    ASSERT_GT(at.location.y, 745);
    ASSERT_LT(at.location_items.y1, 745);

    struct run_case {
        const char* name;
        std::string step;  // QUENMARK_FIXED_STEP; empty: paced
        bool no_box_show;
    };
    const run_case cases[] = {
        {"fixed step", "0.05", false}, {"paced", "", false}, {"paced, no boxes alone", "", true}};
    auto xy = [](const menu_point& p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
    const std::string away = "980 720";

    // The shots compared: a view plain, then with the Location menu open
    // over it (the view's name and " open").
    struct view_shot {
        std::string plain, open;
    };
    std::vector<view_shot> compared;
    std::vector<pid_t> pids;
    std::vector<std::string> dirs;
    for (const run_case& c : cases) {
        const std::string dir = top + "/" + c.name;
        fs::create_directories(dir + "/prefs");
        std::string script;
        auto line = [&](int frame, const std::string& what) { script += std::to_string(frame) + " " + what + "\n"; };
        auto shot = [&](int frame, const std::string& name) { line(frame, "shot " + dir + "/" + name + ".bmp"); };
        // the Location menu opened over the view on show, by a click or by
        // a press held over frames, and shot; the menu left open
        auto open_location = [&](int f, const std::string& name, bool held) {
            line(f, "move " + xy(at.location));
            if (held) {
                line(f + 2, "down " + xy(at.location));
                line(f + 5, "up " + xy(at.location));
            } else {
                line(f + 2, "click " + xy(at.location));
            }
            shot(f + 10, name + " open");
        };
        // the licence notice answered, the Quick Flight screen's Return
        line(30, "key RETURN");
        line(40, "move " + away);
        int f = 50;
        compared.clear();
        for (const bool paused : {false, true}) {
            const std::string phase = paused ? "paused " : "running ";
            if (paused) line(f++, "key P");
            // the look-around view by its key, the menu over it; with the
            // menu open the forward view by its key
            line(f, "key OEM_5");
            shot(f + 10, phase + "look");
            open_location(f + 12, phase + "look", false);
            line(f + 24, "key OEM_3");
            shot(f + 32, phase + "forward open");
            line(f + 34, "key ESCAPE");
            line(f + 36, "move " + away);
            shot(f + 46, phase + "forward");
            compared.push_back({phase + "look", phase + "look open"});
            compared.push_back({phase + "forward", phase + "forward open"});
            f += 50;
            // Look Back from the View menu, the menu over it opened by a press
            line(f, "move " + xy(at.view));
            line(f + 2, "click " + xy(at.view));
            line(f + 8, "move " + xy(at.look_back));
            line(f + 10, "click " + xy(at.look_back));
            line(f + 12, "move " + away);
            shot(f + 22, phase + "back");
            open_location(f + 24, phase + "back", true);
            line(f + 36, "key ESCAPE");
            compared.push_back({phase + "back", phase + "back open"});
            f += 40;
            // the tower view by its key (a capital), the menu over it
            line(f, "char P");
            line(f + 2, "move " + away);
            shot(f + 12, phase + "tower");
            open_location(f + 14, phase + "tower", false);
            compared.push_back({phase + "tower", phase + "tower open"});
            // the Location menu closed by a click on its title
            line(f + 26, "click " + xy(at.location));
            f += 30;
            // the Sound screen from the Settings menu, closed by Escape, and
            // again, closed by Return
            for (const char* close : {"ESCAPE", "RETURN"}) {
                line(f, "move " + xy(at.settings));
                line(f + 2, "click " + xy(at.settings));
                line(f + 8, "move " + xy(at.sound));
                line(f + 10, "click " + xy(at.sound));
                line(f + 12, "move " + away);
                line(f + 22, std::string("key ") + close);
                f += 34;
            }
            // back to the forward view for the next phase
            line(f, "key OEM_3");
            f += 12;
        }
        line(f, "quit");
        write_file(dir + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
        const env_list env = {{"QUENMARK_SCRIPT", dir + "/script.txt"},
                              {"QUENMARK_PREFS", dir + "/prefs"},
                              {"QUENMARK_FIXED_STEP", c.step},
                              {"QUENMARK_AUTO_OK", "1"},
                              {"ALSOFT_DRIVERS", "null"}};
        pids.push_back(start_simulator(dir, env, c.no_box_show));
        dirs.push_back(dir);
    }
    const std::vector<run_result> results = wait_for(pids, dirs, 400);

    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].name);
        ASSERT_FALSE(results[k].killed) << results[k].waited_on;
        ASSERT_EQ(results[k].status, 0) << results[k].err;
        // no picture shown held a part left from before the last swap
        const std::vector<unsigned char> marked = read_file(dirs[k] + "/marked.txt");
        EXPECT_TRUE(marked.empty()) << "pictures shown with parts not drawn since the last swap "
                                    << "(frame, how shown, pixels; the first in \"" << dirs[k] << "/marked 0.bmp\"):\n"
                                    << std::string(marked.begin(), marked.end());
        auto get = [&](const std::string& name, shot_image* im) {
            return read_shot(dirs[k] + "/" + name + ".bmp", im) && im->w == 1024 && im->h == 768;
        };
        const design_box& menu = at.location_items;
        for (size_t s = 0; s < compared.size(); ++s) {
            SCOPED_TRACE(compared[s].open);
            shot_image plain, open;
            ASSERT_TRUE(get(compared[s].plain, &plain));
            ASSERT_TRUE(get(compared[s].open, &open));
            // around the open menu, the view on show
            EXPECT_LT(shot_share_changed_around(open, plain, menu.x1, menu.y1, menu.x2, menu.y2), 0.05);
            // and the views differ from the one before them
            if (s > 0) {
                shot_image before;
                ASSERT_TRUE(get(compared[s - 1].plain, &before));
                EXPECT_GT(shot_share_changed_around(plain, before, menu.x1, menu.y1, menu.x2, menu.y2), 0.3);
            }
        }
    }
}
