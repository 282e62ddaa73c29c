// A test file with an entry in ".preinit_array": the program's loader runs
// it before any initialiser, in every run of the program. The check must
// name what it does.
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

int g_ran = 0;

void before_everything()
{
    unlink("preinit.tmp");
    g_ran = 1;
}

__attribute__((section(".preinit_array"), used)) void (*const g_before)() = before_everything;

}  // namespace

TEST(PreinitAtStartUp, HasRun) { EXPECT_EQ(g_ran, 1); }
