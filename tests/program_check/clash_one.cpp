// One of two test files that each define a struct of one name at global
// scope, with layouts of their own: the check must name the name and both.
#include <gtest/gtest.h>

#include <vector>

struct clash_row {
    int kind;
    float height;
};

TEST(ClashOne, KeepsRows)
{
    std::vector<clash_row> rows;
    rows.push_back({1, 2.0f});
    EXPECT_EQ(rows.size(), 1u);
}
