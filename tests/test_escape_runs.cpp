// Escape in the five programs, as a user meets it: each program started
// under the test display with no alert answered by itself, a table of its
// windows opened one after the other by the user's menus and keys, Escape
// pressed over each. A window is open in the picture taken before Escape
// and gone in the one after, which shows what lay beneath it before it
// opened; a dialog that saves saved nothing; the aircraft editor's
// save-changes question answers Cancel and keeps the changes (it comes back
// at the next New).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "KQ_FILE.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "runkit.h"
#include "shellkit.h"
#include "testkit.h"

using namespace testkit;
namespace fs = std::filesystem;

namespace {

// A box of the design space, from the bottom left, edges included.
struct box {
    int x1, y1, x2, y2;
    int area() const { return (x2 - x1 + 1) * (y2 - y1 + 1); }
};

// A window of w x h design units centred as the shell centres it.
box centred(int w, int h)
{
    const int x = int(std::lround((1024 - w) / 2.0)), y = int(std::lround((768 - h) / 2.0));
    return {x, y, x + w - 1, y + h - 1};
}

// One window of the table: the script lines that open it (frames counted
// from the step's first), the frames until it is drawn, the box it covers.
// A window with no picture beneath it to come back (the first ones of a
// start) is checked only for going. A reference step opens nothing: its
// one picture is what the next window opens over.
struct window_step {
    std::string name;
    std::vector<std::pair<int, std::string>> open;
    int wait;
    box where;
    bool beneath_known = true;
    bool reference = false;
};

// The centres of the bar titles and items of a program's menus, by
// command code, from its English menu file laid out by the shell; the
// simulator's and the editors' menus lie alike once read.
struct menu_points {
    std::map<int, std::pair<menu_point, menu_point>> at;
    std::vector<std::pair<int, std::string>> pick(int code) const
    {
        const auto it = at.find(code);
        if (it == at.end()) return {};
        const menu_point t = it->second.first, i = it->second.second;
        return {{0, "click " + std::to_string(t.x) + " " + std::to_string(t.y)},
                {2, "click " + std::to_string(i.x) + " " + std::to_string(i.y)}};
    }
};

menu_points points_of(int32_t program)
{
    menu_points p;
    mnw_program = program;
    if (!open_english_shell()) return p;
    MACIBM_read_menus(MACIBM_program_file());
    for (int m = 0; m < MNW_MENU_DIM; ++m) {
        if (mnw.menu_prnt[m] != -1) continue;
        for (int i = 0; i < MNW_ITEM_DIM; ++i) {
            const char* t = mnw.item_name[m][i];
            if (!t[0] || !std::strcmp(t, "-") || !std::strcmp(t, "=") || p.at.count(mnw.item_code[m][i])) continue;
            p.at[mnw.item_code[m][i]] = {
                {int(0.5f * (mnw.menux1[m] + mnw.menux2[m])), int(0.5f * (mnw.menuy1[m] + mnw.menuy2[m]))},
                {int(0.5f * (mnw.itemx1[m][i] + mnw.itemx2[m][i])), int(0.5f * (mnw.itemy1[m][i] + mnw.itemy2[m][i]))}};
        }
    }
    mnw_program = MNW_AVIMBER;
    return p;
}

// A program's run: its script around the table of windows, the frame of
// each window's pictures.
struct program_run {
    std::string name, dir, script;
    std::vector<window_step> steps;
    std::vector<int> open_frame;
    int next = 0;  // the first frame free for the next step

    void line(int frame, const std::string& what) { script += std::to_string(frame) + " " + what + "\n"; }
    std::string shot(const std::string& what, size_t k) const { return dir + "/" + what + std::to_string(k) + ".bmp"; }

    // The step's window opened, its picture, Escape, the picture after.
    void add(const window_step& s)
    {
        const int f = next;
        if (s.reference) {
            line(f, "shot " + shot("gone", steps.size()));
            next = f + 2;
            steps.push_back(s);
            return;
        }
        for (const auto& [at, what] : s.open) line(f + at, what);
        line(f + s.wait, "shot " + shot("open", steps.size()));
        line(f + s.wait + 2, "key ESCAPE");
        line(f + s.wait + 8, "shot " + shot("gone", steps.size()));
        next = f + s.wait + 10;
        steps.push_back(s);
    }
};

void write_text(const std::string& path, const std::string& text)
{
    std::ofstream f(path, std::ios::trunc);
    f << text;
}

std::string quit_from(int frame)
{
    std::string s;
    for (int k = frame; k < frame + 6; ++k) s += std::to_string(k) + " quit\n";
    return s;
}

// Checks each window of a finished run: open over what lay beneath, then
// gone with that back.
void check_steps(const program_run& p, int beneath_tolerance)
{
    shot_image before;
    bool have_before = false;
    for (size_t k = 0; k < p.steps.size(); ++k) {
        const window_step& s = p.steps[k];
        SCOPED_TRACE(p.name + ": " + s.name);
        shot_image open, gone;
        ASSERT_TRUE(read_shot(p.shot("gone", k), &gone));
        if (s.reference) {
            before = gone;
            have_before = true;
            continue;
        }
        ASSERT_TRUE(read_shot(p.shot("open", k), &open));
        const box& b = s.where;
        const int went = shot_changes(open, gone, b.x1, b.y1, b.x2, b.y2);
        EXPECT_GT(went, b.area() / 5) << "the window went with Escape";
        if (s.beneath_known && have_before) {
            EXPECT_GT(shot_changes(open, before, b.x1, b.y1, b.x2, b.y2), b.area() / 5) << "the window opened";
            EXPECT_LE(shot_changes(gone, before, 0, 0, 1023, 767), beneath_tolerance)
                << "what lay beneath it is back";
        }
        before = gone;
        have_before = true;
    }
}

}  // namespace

TEST(EscapeRuns, EscapeClosesEachWindowAndAnswersEachAlertInEveryProgram)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const menu_points sim = points_of(MNW_AVIMBER), ff = points_of(MNW_FRAMEFORGE), tf = points_of(MNW_TERRAFORGE),
                      mf = points_of(MNW_METEOFORGE), cf = points_of(MNW_CAMBERFORGE);
    ASSERT_FALSE(sim.at.empty()) << window_failure();
    auto menu = [](const menu_points& m, int code, const char* name, box where, int wait = 8) {
        window_step s{name, m.pick(code), wait, where};
        EXPECT_FALSE(s.open.empty()) << "no menu item " << code << " for " << name;
        return s;
    };
    const box alert = centred(400, 220), open_dialog = centred(350, 457), save_dialog = centred(353, 457),
              question = centred(300, 125);

    std::vector<program_run> runs(5);
    // ---- the simulator: the first start's licence notice, the quick-flight
    // screen, then paused in flight its screens, maps, dialogs, a help
    // notice and the request list to the controllers
    program_run& a = runs[0];
    a.name = "Avimber";
    a.dir = own_program_folder("escape_Avimber", "Avimber", {"Output/situations", "Output/logbooks"});
    a.next = 20;
    a.add({"the licence notice", {}, 0, alert, false});
    a.add({"Quick Flight Setup", {}, 0, centred(1020, 765), false});
    a.line(a.next, "key P");  // paused: the flight's picture stands still
    a.next += 10;
    a.add({"in flight, paused", {}, 0, {}, true, true});
    a.add(menu(sim, 1, "Credits", centred(700, 450)));
    a.add(menu(sim, 208, "Select Airport and Runway", centred(787, 485)));
    a.add(menu(sim, 300, "Data Output", centred(1024, 757)));
    a.add(menu(sim, 313, "Weight and Fuel", centred(700, 650)));
    a.add(menu(sim, 308, "Date and Time", centred(600, 280)));
    a.add(menu(sim, 304, "Joystick and Equipment", centred(1000, 753)));
    a.add(menu(sim, 322, "Sound", centred(620, 346)));
    a.add(menu(sim, 411, "Logbook", centred(835, 674)));
    a.add(menu(sim, 409, "Select Region on the Globe", centred(1020, 750)));
    a.add(menu(sim, 326, "Local Map", centred(300, 300)));
    a.add(menu(sim, 700, "Help > How to Fly", alert));
    a.add(menu(sim, 103, "Open Situation", open_dialog));
    a.add(menu(sim, 102, "Save Situation", save_dialog));
    a.add({"the request list to the controllers", {{0, "key RETURN"}}, 6, {22, 480, 430, 736}});

    // ---- the aircraft editor: a help box, screens, the panel editor, the
    // open dialog; then a change and the save-changes question
    program_run& f = runs[1];
    f.name = "Frameforge";
    f.dir = own_program_folder("escape_Frameforge", "Frameforge", {"Aircraft"});  // nothing to save over
    f.next = 5;
    // a new design to work on, which has all a save needs
    for (const auto& [at, what] : ff.pick(100)) f.line(f.next + at, what);
    f.next += 8;
    f.add({"a new design", {}, 0, {}, true, true});
    f.add(menu(ff, 0, "About", alert));
    f.add(menu(ff, 208, "Systems", centred(417, 277)));
    f.add(menu(ff, 237, "Weight and Balance", centred(1006, 613)));
    f.add(menu(ff, 201, "Instrument Panel", centred(400, 300)));
    f.add(menu(ff, 600, "Weapon Design", centred(1020, 765)));
    f.add(menu(ff, 101, "Open Aircraft", open_dialog));
    // a press on a screen changes the design; Escape closes the screen
    window_step change = menu(ff, 208, "Systems, pressed", centred(417, 277));
    change.open.push_back({6, "click 512 514"});  // on its title bar
    change.wait = 10;
    f.add(change);
    f.add(menu(ff, 100, "New Aircraft: the save-changes question", question));

    // ---- the world editor: its help box and its rendering options
    program_run& t = runs[2];
    t.name = "Terraforge";
    t.dir = own_program_folder("escape_Terraforge", "Terraforge");
    t.next = 30;
    t.add(menu(tf, 0, "About", alert));
    t.add(menu(tf, 300, "Rendering Options", centred(600, 312)));

    // ---- the weather briefing: its help box
    program_run& m = runs[3];
    m.name = "Meteoforge";
    m.dir = own_program_folder("escape_Meteoforge", "Meteoforge");
    m.next = 10;
    m.add(menu(mf, 0, "About", alert));

    // ---- the airfoil editor: its help box and file dialogs
    program_run& c = runs[4];
    c.name = "Camberforge";
    c.dir = own_program_folder("escape_Camberforge", "Camberforge", {"Airfoils"});
    c.next = 5;
    c.add(menu(cf, 0, "About", alert));
    c.add(menu(cf, 101, "Open Airfoil", open_dialog));
    c.add(menu(cf, 103, "Save Airfoil As", save_dialog));

    // The aircraft editor's question again: the changes were kept, so New
    // asks once more; this time it is answered Don't Save.
    const int again = f.next;
    for (const auto& [at, what] : ff.pick(100)) f.line(again + at, what);
    f.line(again + 8, "shot " + f.dir + "/again.bmp");
    f.line(again + 10, "click 442 347");
    f.next = again + 14;

    std::vector<pid_t> pids;
    std::vector<std::string> dirs;
    for (program_run& p : runs) {
        p.script += quit_from(p.next);
        write_text(p.dir + "/script.txt", p.script);
        if (p.name == "Meteoforge") {
            // the simulator's general file, which the briefing reads its weather from
            char path[MNW_PATH_LEN];
            C_to_C((p.dir + "/prefs/Quenmark 6 Avimber.prf").c_str(), path);
            ASSERT_EQ(handle_prefs(0, 8, path), 1);
        }
        const env_list env = {{"QUENMARK_SCRIPT", p.dir + "/script.txt"},
                              {"QUENMARK_PREFS", p.dir + "/prefs"},
                              {"QUENMARK_FIXED_STEP", "0.05"},
                              {"QUENMARK_AUTO_OK", ""},
                              {"ALSOFT_DRIVERS", "null"},
                              {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=0"}};
        pids.push_back(start(p.dir + "/" + p.name, p.dir, env));
        dirs.push_back(p.dir);
    }
    const std::vector<run_result> results = wait_for(pids, dirs, 300);
    for (size_t k = 0; k < runs.size(); ++k) {
        SCOPED_TRACE(runs[k].name);
        ASSERT_FALSE(results[k].killed) << "a window left open?\n" << results[k].waited_on;
        EXPECT_EQ(results[k].status, 0) << results[k].err;
        // in flight a few pixels change by themselves (the panel's lamps)
        check_steps(runs[k], runs[k].name == "Avimber" ? 1000 : 500);
    }

    // Escape saved nothing from a save dialog
    EXPECT_TRUE(fs::is_empty(a.dir + "/Output/situations"));
    EXPECT_TRUE(fs::is_empty(c.dir + "/Airfoils"));
    // the question came back at the second New: Escape had kept the changes
    shot_image asked, again_shot;
    ASSERT_TRUE(read_shot(f.shot("open", f.steps.size() - 1), &asked));
    ASSERT_TRUE(read_shot(f.dir + "/again.bmp", &again_shot));
    EXPECT_LT(shot_changes(again_shot, asked, question.x1, question.y1, question.x2, question.y2), question.area() / 50)
        << "the question again";

    if (!HasFailure())
        for (const program_run& p : runs) fs::remove_all(p.dir);
}
