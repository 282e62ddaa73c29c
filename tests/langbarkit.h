// The menu bar of a program started in each of the six interface languages
// (the resolution-and-language file written by the test): the first menu
// opened by a scripted click and kept as a screenshot in the test folder,
// each language's picture compared with the English one.
#ifndef QUENMARK_LANGBARKIT_H
#define QUENMARK_LANGBARKIT_H

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runkit.h"
#include "testkit.h"

namespace langbar {

inline const char* const k_langs[6] = {"english", "french", "german", "italian", "spanish", "korean"};

// Pixels of the bar's title strip (rows 752 to 765 from the bottom, x 12 to
// 500) that differ from the bar itself at the same row beyond the titles
// (x 1010): the titles' letters.
inline int title_pixels(const testkit::shot_image& im)
{
    int n = 0;
    for (int y = 752; y <= 765; ++y) {
        const std::vector<int> bar = im.at(1010, y);
        for (int x = 12; x <= 500; ++x) {
            const std::vector<int> p = im.at(x, y);
            n += (std::abs(p[0] - bar[0]) + std::abs(p[1] - bar[1]) + std::abs(p[2] - bar[2]) > 60) ? 1 : 0;
        }
    }
    return n;
}

// Starts prog once per language, the six side by side, each with its
// preference folder made by prepare and a working folder of its own; from
// frame `first` on each moves the mouse to the bar, opens the first menu
// and takes the screenshot "<prog>_<language>.bmp" in the folder
// "menu_bars_<prog>" of the test.
inline void check_menu_bars(const char* prog, int first, const std::function<void(const std::string&)>& prepare = {})
{
    namespace fs = std::filesystem;
    using namespace testkit;
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = here(std::string("menu_bars_") + prog);
    fs::remove_all(dir);
    std::vector<pid_t> pids;
    std::vector<std::string> works;
    for (int lang = 0; lang < 6; ++lang) {
        const std::string work = dir + "/" + k_langs[lang], prefs = work + "/prefs";
        fs::create_directories(prefs);
        if (prepare) prepare(prefs);
        write_res_file(prefs + "/Quenmark 6 Language & Res.prf", 1024, 768, lang);
        const std::string shot = dir + "/" + prog + "_" + k_langs[lang] + ".bmp";
        std::string script = std::to_string(first) + " move 20 760\n" + std::to_string(first + 2) +
                             " click 20 759\n" + std::to_string(first + 6) + " shot " + shot + "\n";
        for (int k = first + 8; k < first + 14; ++k) script += std::to_string(k) + " quit\n";
        write_file(work + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
        works.push_back(work);
        pids.push_back(start(program(prog), work,
                             {{"QUENMARK_SCRIPT", work + "/script.txt"}, {"QUENMARK_PREFS", prefs},
                              {"QUENMARK_FIXED_STEP", "0.02"}, {"QUENMARK_AUTO_OK", "1"}, {"ALSOFT_DRIVERS", "null"},
                              // the leak check at exit is not what these runs test: its thread
                              // tracer trips over the driver's thread-local storage now and then
                              {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=0"}}));
    }
    const std::vector<run_result> runs = wait_for(pids, works, 240);
    shot_image shots[6];
    for (int lang = 0; lang < 6; ++lang) {
        SCOPED_TRACE(std::string(prog) + " in " + k_langs[lang]);
        const std::string work = dir + "/" + k_langs[lang];
        const run_result& r = runs[size_t(lang)];
        ASSERT_FALSE(r.killed) << r.waited_on;
        ASSERT_TRUE(r.exited) << r.err;
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(get_file(work + "/Error.out").find("not taken"), std::string::npos) << "the language's files are read";
        const std::string shot = dir + "/" + prog + "_" + k_langs[lang] + ".bmp";
        ASSERT_TRUE(read_shot(shot, &shots[lang])) << shot;
        EXPECT_GT(title_pixels(shots[lang]), 40) << "titles on the bar";
        if (lang == 0) continue;
        // the bar and the open menu (rows 600 up, x up to 600) are in other words
        EXPECT_GT(shot_changes(shots[lang], shots[0], 0, 600, 600, 767), 100);
    }
    // the Korean bar is drawn with the Korean font: its titles differ from
    // the English ones
    EXPECT_GT(shot_changes(shots[5], shots[0], 12, 752, 500, 765), 100);
}

}  // namespace langbar

#endif
