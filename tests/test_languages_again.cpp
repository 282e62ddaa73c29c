// The data kit run a second time writes the same files of the other
// interface languages, the same Korean glyph atlas and intro pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "testkit.h"

using namespace testkit;

namespace {
// Runs the data kit into an emptied scratch folder and compares what it writes with the copies in
// the program folder. Text files are checked for each program in each language but English, and
// pictures for all six languages, so the order of k_langs matters: English must stay at index 0.
const char* const k_programs[5] = {"Avimber", "Frameforge", "Terraforge", "Meteoforge", "Camberforge"};
const char* const k_langs[6] = {"english", "french", "german", "italian", "spanish", "korean"};
}  // namespace

TEST(LanguageFiles, ASecondRunOfTheDataKitWritesTheSameLanguageFiles)
{
    const std::string kit = std::string(QUENMARK_PROGRAM_FOLDER) + "../datakit";
    ASSERT_TRUE(std::filesystem::exists(kit)) << "no data kit beside the program folder";
    const std::string again = here("datakit_again");
    // Leftovers from an earlier run would otherwise be compared in place of files this run failed
    // to write.
    std::filesystem::remove_all(again);
    std::filesystem::create_directories(again);
    // Leak reports would turn the exit status nonzero and fail the check below. The log lies
    // beside the scratch folder, so it outlives the final remove_all.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" + kit + "' '" + again + "' > '" + again + ".log' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << get_file(again + ".log");
    int compared = 0;
    for (const char* base : {"Resources/menus/", "Resources/text/"})
        for (int lang = 1; lang < 6; ++lang)
            for (const char* p : k_programs) {
                const std::string name = std::string(base) + k_langs[lang] + "/" + p + ".txt";
                EXPECT_EQ(get_file(again + "/" + name), get_file(std::string(QUENMARK_PROGRAM_FOLDER) + name)) << name;
                ++compared;
            }
    std::vector<std::string> pictures = {"Resources/menus/korean/menu_text.BMP"};
    for (const char* lang : k_langs) pictures.push_back(std::string("Resources/bitmaps/intro/") + lang + ".BMP");
    for (const std::string& p : pictures)
        EXPECT_TRUE(read_file(again + "/" + p) == read_file(std::string(QUENMARK_PROGRAM_FOLDER) + p)) << p;
    // Two folders times five languages times five programs: 2 * 5 * 5 = 50.
    EXPECT_EQ(compared, 50);
    std::filesystem::remove_all(again);
}
