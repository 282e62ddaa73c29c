// A test file whose parameter generator acts: GoogleTest runs every
// generator of the program in each of its runs, whichever file's tests it
// runs. The check must name what the generator does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<int> rows()
{
    setenv("QUENMARK_FIXED_STEP", "0.02", 1);
    return {1, 2, 3};
}

class GeneratedRows : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(GeneratedRows, ArePositive) { EXPECT_GT(GetParam(), 0); }
INSTANTIATE_TEST_SUITE_P(Each, GeneratedRows, testing::ValuesIn(rows()));
