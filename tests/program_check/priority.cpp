// A test file with a start-up function given a priority: the compiler puts
// it in a section of its own (".init_array.00150"), and it runs before the
// plain constructors in every run of the program. The check must name what
// it does.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

int g_ran = 0;

__attribute__((constructor(150))) void early_with_priority()
{
    setenv("QUENMARK_FIXED_STEP", "0.05", 1);
    g_ran = 1;
}

}  // namespace

TEST(PriorityAtStartUp, HasRun) { EXPECT_EQ(g_ran, 1); }
