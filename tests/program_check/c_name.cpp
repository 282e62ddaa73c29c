// A test file that defines a function of the C library: the program's calls
// of rand, every file's, reach it. The check must name it.
#include <gtest/gtest.h>

extern "C" int rand(void)
{
    return 4;
}

TEST(CName, IsFixed) { EXPECT_EQ(rand(), 4); }
