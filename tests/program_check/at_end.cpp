// A test file with a function run at the end of every run of the program
// by attribute (an entry of ".fini_array"). The check must name what it
// does.
#include <gtest/gtest.h>

#include <cstdio>

namespace {

int g_tests = 0;

__attribute__((destructor)) void at_the_end() { std::remove("at_end.tmp"); }

}  // namespace

TEST(FunctionAtTheEnd, IsThere) { EXPECT_EQ(++g_tests, 1); }
