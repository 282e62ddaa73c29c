// The weather briefing tool started in each of the six interface languages,
// with the simulator's general file for its flight: its menu bar and first
// menu in that language's words.
#include <gtest/gtest.h>

#include "KQ_FILE.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "langbarkit.h"

TEST(LanguageBars, TheBriefingToolsMenuBarInEveryLanguage)
{
    langbar::check_menu_bars("Meteoforge", 3, [](const std::string& prefs) {
        // the simulator's general file, written by its own routine
        char path[MNW_PATH_LEN];
        C_to_C((prefs + "/Quenmark 6 Avimber.prf").c_str(), path);
        mnw_program = MNW_AVIMBER;
        const int32_t written = handle_prefs(0, 8, path);
        mnw_program = MNW_METEOFORGE;
        ASSERT_EQ(written, 1);
    });
}
