// The simulator started in each of the six interface languages, flying the
// trainer start: its menu bar and first menu in that language's words.
#include <gtest/gtest.h>

#include "langbarkit.h"
#include "trainer_start.h"

TEST(LanguageBars, TheSimulatorsMenuBarInEveryLanguage)
{
    langbar::check_menu_bars("Avimber", 8, [](const std::string& prefs) {
        ASSERT_FALSE(trainer_start::write(prefs, 20.0f * 3600.0f).empty());
    });
}
