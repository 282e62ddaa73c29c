// The aircraft editor drops no work and replaces no file without a
// question. Re-save Old Aircraft with a changed design under edit asks the
// save question first; answered "Don't Save", the batch re-saves what it
// can read, shows its count while it runs, names at its end the file it
// left as it was, and gives the changed design back: File > Save then
// writes it into its own file, not into the last file of the batch. Save As
// opens in the design's own folder, asks before writing over the design's
// file ("Don't Save" writes nothing) and writes a new name there.
#include "Frameforge/editor_prefs.h"
#include "KQ_TYPES_acft.h"
#include "Kq_MNW.h"
#include "runkit.h"
#include "scriptkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace testkit;

namespace {

namespace fs = std::filesystem;

const char* const k_trainer = "General Aviation/Quenmark Trainer";
const char* const k_dont_save = "click 442 347";  // the save question's second answer

float vne_of(const std::vector<unsigned char>& file)
{
    float v = 0;
    if (file.size() >= 5 + offsetof(acft_struct, Vne) + 4) std::memcpy(&v, &file[5 + offsetof(acft_struct, Vne)], 4);
    return v;
}

std::string click(int frame, menu_point p)
{
    return std::to_string(frame) + " click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

}  // namespace

TEST(PlnKeepRun, TheBatchAsksFirstCountsNamesWhatItLeftAndGivesTheDesignBack)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    menu_point file_title{}, resave{}, save{}, aircraft_title{}, general{};
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 520, &file_title, &resave)) << window_failure();
    ASSERT_TRUE(bar_menu_points(102, &file_title, &save));
    ASSERT_TRUE(bar_menu_points(200, &aircraft_title, &general));

    const std::string root = own_program_folder("pln_keep_batch_run", "Frameforge", {"Aircraft", "Old Aircraft"});
    const fs::path kit = fs::path(QUENMARK_PROGRAM_FOLDER) / "Aircraft";
    const fs::path mine = fs::path(root) / "Aircraft" / k_trainer, old = fs::path(root) / "Old Aircraft";
    fs::create_directories(mine);
    fs::copy(kit / k_trainer, mine, fs::copy_options::recursive);
    fs::create_directories(old / "Quenmark Twin");
    fs::copy(kit / "General Aviation/Quenmark Twin", old / "Quenmark Twin", fs::copy_options::recursive);
    write_file((old / "Broken.acf").string(), std::vector<unsigned char>(100, 7));
    write_editor_prefs(root + "/prefs", (mine / "Trainer.acf").string(), "Trainer.acf");

    std::string script;
    // General: one click on the last digit of Vne (88, 215 in the 930 x 737
    // screen centred at 47, 16) changes the design
    script += click(10, aircraft_title) + click(12, general);
    script += "20 click 160 237\n24 key RETURN\n";
    script += "28 shot " + root + "/before.bmp\n";
    script += click(30, file_title) + click(32, resave);
    script += "36 shot " + root + "/asked.bmp\n";
    script += std::string("40 ") + k_dont_save + "\n";
    script += "100 shot " + root + "/during.bmp\n";
    script += click(260, file_title) + click(262, save);
    script += "270 shot " + root + "/after.bmp\n";
    script += "280 quit\n";
    script += std::string("290 ") + k_dont_save + "\n";
    const run_result r = run_editor_script(root, script, 300);
    ASSERT_FALSE(r.killed) << r.waited_on;
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string log = get_file(root + "/Error.out");

    // the batch re-saved the twin as it was, not the trainer over it
    EXPECT_TRUE(read_file((old / "Quenmark Twin/Twin.acf").string()) ==
                read_file((kit / "General Aviation/Quenmark Twin/Twin.acf").string()))
        << log;
    EXPECT_EQ(fs::file_size(old / "Broken.acf"), 100u);
    // the changed trainer came back and was saved into its own file
    const auto trainer = read_file((mine / "Trainer.acf").string());
    const auto kit_trainer = read_file((kit / k_trainer / "Trainer.acf").string());
    ASSERT_EQ(trainer.size(), kit_trainer.size());
    EXPECT_NE(vne_of(trainer), vne_of(kit_trainer)) << "the change to the design was lost\n" << log;
    // the end names the file left as it was
    EXPECT_NE(log.find("I have re-saved 1 of the 2 airplanes in 'Old Aircraft'.\n"
                       "I could not open or save these, so I left them as they were:\nBroken.acf.\n"),
              std::string::npos)
        << log;
    // the count shows while it runs, above the design
    shot_image before, during;
    ASSERT_TRUE(read_shot(root + "/before.bmp", &before));
    ASSERT_TRUE(read_shot(root + "/during.bmp", &during));
    EXPECT_GT(shot_changes(before, during, 16, 724, 300, 738), 20) << "no count on show";
    if (!HasFailure()) fs::remove_all(root);
}

TEST(PlnKeepRun, SaveAsOpensInTheDesignsFolderAndAsksBeforeWritingOverAFile)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    menu_point file_title{}, save_as{};
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 103, &file_title, &save_as)) << window_failure();

    const std::string root = own_program_folder("pln_keep_save_as_run", "Frameforge", {"Aircraft"});
    const fs::path kit = fs::path(QUENMARK_PROGRAM_FOLDER) / "Aircraft";
    const fs::path mine = fs::path(root) / "Aircraft" / k_trainer;
    fs::create_directories(mine);
    fs::copy(kit / k_trainer, mine, fs::copy_options::recursive);
    write_editor_prefs(root + "/prefs", (mine / "Trainer.acf").string(), "Trainer.acf");
    fs::last_write_time(mine / "Trainer.acf", fs::file_time_type::clock::now() - std::chrono::hours(1));
    const auto stamp = fs::last_write_time(mine / "Trainer.acf");

    std::string script;
    // the offered name, the design's own: asked, Don't Save, then Cancel
    script += click(10, file_title) + click(12, save_as);
    script += "16 shot " + root + "/dialog.bmp\n20 key RETURN\n";
    script += "24 shot " + root + "/asked.bmp\n";
    script += std::string("28 ") + k_dont_save + "\n";
    script += "32 shot " + root + "/back.bmp\n36 click 500 208\n";
    // a new name: written beside it without a question
    script += click(44, file_title) + click(46, save_as);
    for (int k = 0; k < 12; ++k) script += "50 key BACK\n";
    for (char c : std::string("Copy")) script += std::string("52 char ") + c + "\n";
    script += "54 key RETURN\n60 quit\n";
    script += std::string("70 ") + k_dont_save + "\n";
    const run_result r = run_editor_script(root, script, 120);
    ASSERT_FALSE(r.killed) << r.waited_on;
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string log = get_file(root + "/Error.out");

    EXPECT_EQ(fs::last_write_time(mine / "Trainer.acf"), stamp) << "written over without a yes";
    EXPECT_TRUE(fs::exists(mine / "Copy.acf")) << "the new name is not beside the design\n" << log;
    EXPECT_FALSE(fs::exists(fs::path(root) / "Aircraft" / "Trainer.acf"));
    EXPECT_FALSE(fs::exists(fs::path(root) / "Aircraft" / "Copy.acf"));
    if (!HasFailure()) fs::remove_all(root);
}
