// The radio frequency steppers: one part stepped, wrapped once within its
// range and never carried into its neighbour; a part outside the list only
// re-composes the value.
#include <gtest/gtest.h>

#include "KQ_PANEL.h"

namespace {

struct step_case {
    void (*step)(int*, int, int);
    const char* name;
    int before, inc, part, after;
};

TEST(RadioSteppers, OnePartWrapsWithoutCarry)
{
    const step_case cases[] = {
        {NAVinc, "nav hundredths past 95", 11795, 5, 2, 11700},
        {NAVinc, "nav MHz past 117", 11795, 1, 1, 10895},
        {NAVinc, "nav MHz below 108", 10800, -1, 1, 11700},
        {NAVinc, "nav hundredths below 00", 10800, -5, 2, 10895},
        {NAVinc, "nav part outside the list", 11795, 1, 3, 11795},
        {NAVinc, "nav out of range, part 0", 5012, 5, 0, 5012},
        {NAVinc, "nav out of range: one wrap only, hundredths kept", 5012, 1, 1, 6112},
        {COMinc, "com MHz past 136", 13697, 1, 1, 11897},
        {COMinc, "com hundredths below 00", 11800, -5, 2, 11895},
        {COMinc, "com MHz 121 to 122", 12190, 1, 1, 12290},
        {ADFinc, "adf thousands dropped, part 0", 1250, 0, 0, 250},
        {ADFinc, "adf thousands dropped, part 1", 1250, 0, 1, 250},
        {ADFinc, "adf thousands dropped, part 2", 1250, 0, 2, 250},
        {ADFinc, "adf thousands dropped, part 3", 1250, 0, 3, 250},
        {ADFinc, "adf thousands dropped, part 9", 1250, 1, 9, 250},
        {ADFinc, "adf units past 9", 399, 1, 3, 390},
        {ADFinc, "adf hundreds below 0", 99, -1, 1, 999},
        {ADFinc, "adf tens up", 210, 1, 2, 220},
        {XPNinc, "transponder units past 7", 7777, 1, 4, 7770},
        {XPNinc, "transponder thousands below 0", 200, -1, 1, 7200},
        {XPNinc, "transponder thousands down to 0", 1200, -1, 1, 200},
        {XPNinc, "transponder 8 and 9 kept", 1289, 1, 1, 2289},
        {XPNinc, "transponder tens up", 1200, 1, 3, 1210},
        {XPNinc, "transponder part outside the list", 7700, 1, 5, 7700},
    };
    for (const step_case& c : cases) {
        int v = c.before;
        c.step(&v, c.inc, c.part);
        EXPECT_EQ(v, c.after) << c.name;
    }
}

TEST(RadioSteppers, KeyStepsRunTheWholeRange)
{
    // twenty key presses of +5 bring the hundredths round to where they were,
    // ten of +1 the nav MHz, nineteen the com MHz; no neighbour moves
    int nav = 11170, com = 12190, adf = 215;
    for (int i = 0; i < 20; ++i) NAVinc(&nav, 5, 2);
    EXPECT_EQ(nav, 11170);
    for (int i = 0; i < 10; ++i) NAVinc(&nav, 1, 1);
    EXPECT_EQ(nav, 11170);
    for (int i = 0; i < 19; ++i) COMinc(&com, -1, 1);
    EXPECT_EQ(com, 12190);
    for (int i = 0; i < 10; ++i) ADFinc(&adf, 1, 2);
    EXPECT_EQ(adf, 215);
}

}  // namespace
