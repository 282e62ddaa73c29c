// A test file whose start-up code hands a lambda to std::for_each, which
// runs it on every name of a table: the check must name what the lambda
// does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> k_leftovers = {"for_each_one.tmp", "for_each_two.tmp"};

const bool g_cleared = [] {
    std::for_each(k_leftovers.begin(), k_leftovers.end(), [](const std::string& n) { std::remove(n.c_str()); });
    return true;
}();

}  // namespace

TEST(ForEachAtStartUp, ClearsItsFiles) { EXPECT_TRUE(g_cleared); }
