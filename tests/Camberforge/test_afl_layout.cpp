// The airfoil editor's screen drawn with a stock airfoil of the longest
// name, in each of the six languages: no label, read-out or number field
// overlaps another, leaves the window or its panel, or runs into a field.
//
// Link-time wrap: _Z10OGL_stringiffPKcfi _Z10OGL_numberifffiiii
// Link-time wrap: _Z10OGL_2dquadiifffffffffffffffffiii _Z10BTN_frame2iffffPKc
#include "AFL_MAIN.h"
#include "KQ_FOILS.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "layoutkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

LAYOUTKIT_RECORDERS

namespace {
// What the screens are known to show, each with its reason: in English
// (and in the other languages, reaching no further than the English text)
// the words and places the screens are given.
const char* const k_given = "the words and places the screen is given: English shows it too";
const layoutkit::known_fault k_known[] = {
    {"the airfoil", -1, "crosses the frame of the panel at 38, 110 to 368, 172", k_given},
};
}  // namespace

using namespace testkit;

TEST(AflLayout, NoTextOverlapsAnotherOrLeavesTheWindow)
{
    mnw_program = MNW_CAMBERFORGE;
    NEED_WINDOW(open_english_shell());
    init_con_constants();
    // the data kit's airfoil with the longest file name
    std::string longest;
    for (const auto& e : std::filesystem::directory_iterator(std::string(QUENMARK_PROGRAM_FOLDER) + "Airfoils"))
        if (e.path().filename().string().size() > longest.size()) longest = e.path().filename().string();
    ASSERT_FALSE(longest.empty());
    const std::string path = std::string(QUENMARK_PROGRAM_FOLDER) + "Airfoils/" + longest;
    ASSERT_EQ(read_in_foil(path.c_str(), 0, 0, 0, 0, nullptr), 1);
    std::snprintf(camberforge::set.C_file, sizeof camberforge::set.C_file, "%s", longest.c_str());
    mnw.mouse_clicked = 0;
    mnw.mx = mnw.my = -100.0f;
    for (int lang = 0; lang < 6; ++lang) {
        mnw.lang = lang;
        MACIBM_setupforlang(0);
        ASSERT_EQ(mnw.lang, lang) << "the language's files are read";
        MACIBM_startwind(0, "test");
        APPLICATION_update();
        layoutkit::record_frame(APPLICATION_update);
        const std::string all = layoutkit::fault_text(mnw.win_dx, mnw.win_dy, "the airfoil", lang, k_known, std::size(k_known));
        EXPECT_TRUE(all.empty()) << longest << " in " << layoutkit::language_name(lang) << ":\n" << all;
        EXPECT_GE(layoutkit::g_controls.size(), 26u) << "the fields are drawn";
    }
    mnw.lang = 0;
    MACIBM_setupforlang(0);
}
