// The main of every test program.
//
// A program may hold the test files of a whole folder. QUENMARK_TEST_FILE
// (set by each file's ctest test) names the file whose tests a run runs: the
// tests written in any other file are left out, and a filter given on the
// command line still applies within the file's tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Whether a test written in `test_file` (the path the compiler gave it,
// which a compiler cache or a prefix map may have made relative to the
// build folder) is the file `file` (the absolute path ctest gives): the
// same path, or `file` ending in the test's path after its leading "./"
// and "../" steps.
bool same_file(const char* test_file, const char* file)
{
    if (std::strcmp(test_file, file) == 0) return true;
    const char* tail = test_file;
    for (;;) {
        if (std::strncmp(tail, "./", 2) == 0) tail += 2;
        else if (std::strncmp(tail, "../", 3) == 0) tail += 3;
        else break;
    }
    if (*tail == '\0' || *tail == '/') return false;
    const size_t n = std::strlen(file), k = std::strlen(tail);
    return k < n && file[n - k - 1] == '/' && std::strcmp(file + n - k, tail) == 0;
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
            if (same_file(test.file(), file) != own) continue;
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
    if (filter == "*") return patterns_of(file, true);
    const std::string others = patterns_of(file, false);
    if (others.empty()) return filter;
    return filter + (filter.find('-') == std::string::npos ? "-" : ":") + others;
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const char* file = std::getenv("QUENMARK_TEST_FILE");
    if (file && *file) {
        // a file whose tests this program does not hold would pass having
        // run nothing: say so and fail
        if (patterns_of(file, true).empty()) {
            std::fprintf(stderr, "No test of %s is in this program.\n", file);
            return 1;
        }
        GTEST_FLAG_SET(filter, filter_of_file(GTEST_FLAG_GET(filter), file));
    }
    return RUN_ALL_TESTS();
}
