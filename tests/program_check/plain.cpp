// A plain test file: its file-level values only hold values (of the
// standard library and of a struct of its own, some computed by functions of
// its own or by a lambda a standard algorithm runs), one of its own with a
// destructor that only forgets its values, its work before the tests is in
// SetUpTestSuite, and a parameterised suite takes its values from a
// function. The check must not name it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

struct kept_values {
    std::string name;
    std::vector<int> counts;
    std::map<std::string, int> by_name;
};
kept_values g_kept;
const std::string k_name = std::string("plain") + ".txt";
const std::vector<std::string> k_words = {"one", "two"};
const float k_root_two = std::sqrt(2.0f);

// a table of cases with a figure computed for each
double arc_km(double d_m) { return 6371000.0 * std::atan(d_m / 6371000.0) / 1000.0; }
struct arc_case {
    const char* what;
    double km;
};
const arc_case k_arcs[] = {{"near", arc_km(1.0e3)}, {"far", arc_km(1.0e6)}};

std::vector<int> steps() { return {1, 2, 3}; }

// a sum over a table, by a lambda
const int k_steps_sum = [] {
    const std::vector<int> s = steps();
    int sum = 0;
    std::for_each(s.begin(), s.end(), [&sum](int v) { sum += v; });
    return sum;
}();

// a value whose destructor forgets its values
struct forgetful {
    std::vector<std::string> held = {"a", "b"};
    ~forgetful() { held.clear(); }
} g_forgetful;

class Plain : public testing::Test {
protected:
    static void SetUpTestSuite() { setenv("QUENMARK_FIXED_STEP", "0.05", 1); }
    static void TearDownTestSuite() { unsetenv("QUENMARK_FIXED_STEP"); }
    static kept_values suite_values;
};
kept_values Plain::suite_values;

class PlainSteps : public testing::TestWithParam<int> {};

}  // namespace

TEST_F(Plain, HoldsItsValues)
{
    EXPECT_EQ(k_name, "plain.txt");
    EXPECT_EQ(k_steps_sum, 6);
    EXPECT_EQ(g_forgetful.held.size(), 2u);
    EXPECT_LT(k_arcs[1].km, 1000.0);
}

TEST_P(PlainSteps, ArePositive) { EXPECT_GT(GetParam(), 0); }
INSTANTIATE_TEST_SUITE_P(Each, PlainSteps, testing::ValuesIn(steps()));
