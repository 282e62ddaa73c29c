// The other test file with a struct of that name at global scope.
#include <gtest/gtest.h>

#include <string>
#include <vector>

struct clash_row {
    std::string label;
};

TEST(ClashTwo, KeepsLabels)
{
    std::vector<clash_row> rows;
    rows.push_back({"a label"});
    EXPECT_EQ(rows.back().label, "a label");
}
