// The main of every test program.
//
// A program may hold the test files of a whole folder. QUENMARK_TEST_FILE
// (set by each file's ctest test) names the file whose tests a run runs: the
// tests written in any other file are left out, and a filter given on the
// command line still applies within the file's tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A test's file as the compiler named it, from the folder "tests/" on: the
// compiler may have been handed the file by a path relative to the build
// (a compiler cache that shares objects between folders does so).
std::string from_tests(const char* path)
{
    const std::string p = path;
    for (size_t end = p.size(); end > 0;) {
        const size_t at = p.rfind("tests/", end - 1);
        if (at == std::string::npos) break;
        if (at == 0 || p[at - 1] == '/') return p.substr(at);
        end = at;
    }
    return p;
}

// The patterns of the tests written in `file` (own) or elsewhere: a suite
// whose tests are all on one side is one pattern "<suite>.*", else each test
// is named.
std::string patterns_of(const char* file, bool own)
{
    std::string out;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        std::string names;
        int on_side = 0;
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            if ((from_tests(test.file()) == from_tests(file)) != own) continue;
            ++on_side;
            names += std::string(":") + suite.name() + "." + test.name();
        }
        if (on_side == suite.total_test_count()) out += std::string(":") + suite.name() + ".*";
        else out += names;
    }
    return out.empty() ? out : out.substr(1);
}

// The filter that keeps to `file` within `filter`: the file's tests when no
// filter was given, else the filter with the other files' tests added to
// its negative patterns.
std::string filter_of_file(const std::string& filter, const char* file)
{
    if (filter == "*") {
        const std::string own = patterns_of(file, true);
        // no test of the file: a pattern that matches none
        return own.empty() ? "-*" : own;
    }
    const std::string others = patterns_of(file, false);
    if (others.empty()) return filter;
    return filter + (filter.find('-') == std::string::npos ? "-" : ":") + others;
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const char* file = std::getenv("QUENMARK_TEST_FILE");
    if (file && *file) GTEST_FLAG_SET(filter, filter_of_file(GTEST_FLAG_GET(filter), file));
    return RUN_ALL_TESTS();
}
