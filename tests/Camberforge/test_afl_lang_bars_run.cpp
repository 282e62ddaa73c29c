// The airfoil editor started in each of the six interface languages: its
// menu bar and first menu in that language's words.
#include <gtest/gtest.h>

#include "langbarkit.h"

TEST(LanguageBars, TheAirfoilEditorsMenuBarInEveryLanguage) { langbar::check_menu_bars("Camberforge", 3); }
