// The runner of each test (tests/run_test.sh) on the endings a test program
// can have, played by a small script: a crash of the leak checker's tracer
// after every test passed counts as a pass, but not after a run of no
// tests, nor after a failed test; a file's run that ran none of its tests
// fails.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "testkit.h"

namespace {

// run_test.sh on a program that prints `lines` and ends with `status`:
// its exit status.
int runner_status(const std::string& lines, int status, bool file_run)
{
    const std::string out = testkit::here("run_test_ending.txt");
    testkit::write_file(out, std::vector<unsigned char>(lines.begin(), lines.end()));
    const std::string cmd = std::string(file_run ? "QUENMARK_TEST_FILE=some_test.cpp " : "env -u QUENMARK_TEST_FILE ") +
                            "'" + QUENMARK_TEST_SOURCE + "run_test.sh' sh -c 'cat \"$0\"; exit " +
                            std::to_string(status) + "' '" + out + "' >/dev/null 2>&1";
    const int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

const std::string k_tracer_crash =
    "Tracer caught signal 11: addr=0x0 pc=0x0 sp=0x0\n"
    "==1==LeakSanitizer has encountered a fatal error.\n";

}  // namespace

TEST(RunTest, ATracerCrashCountsAsAPassOnlyAfterTestsThatAllPassed)
{
    struct ending {
        const char* what;
        std::string lines;
        int status;
        bool file_run;
        bool passes;
    };
    const ending endings[] = {
        {"three tests passed, then the tracer crashed",
         "[==========] 3 tests from 1 test suite ran.\n[  PASSED  ] 3 tests.\n" + k_tracer_crash, 1, true, true},
        {"one test passed, then the tracer crashed",
         "[==========] 1 test from 1 test suite ran.\n[  PASSED  ] 1 test.\n" + k_tracer_crash, 1, true, true},
        {"no test ran, then the tracer crashed",
         "[==========] 0 tests from 0 test suites ran.\n[  PASSED  ] 0 tests.\n" + k_tracer_crash, 1, false, false},
        {"a test failed, then the tracer crashed",
         "[  PASSED  ] 2 tests.\n[  FAILED  ] 1 test, listed below:\n" + k_tracer_crash, 1, true, false},
        {"a sanitizer's report, then the tracer crashed",
         "[  PASSED  ] 2 tests.\nfile.cpp:3:5: runtime error: signed integer overflow\n" + k_tracer_crash, 1, true,
         false},
        {"a file's run that ran none of its tests",
         "[==========] 0 tests from 0 test suites ran.\n[  PASSED  ] 0 tests.\n", 0, true, false},
        {"a run that passed", "[==========] 2 tests from 1 test suite ran.\n[  PASSED  ] 2 tests.\n", 0, true, true},
    };
    for (const ending& e : endings) {
        SCOPED_TRACE(e.what);
        const int st = runner_status(e.lines, e.status, e.file_run);
        if (e.passes)
            EXPECT_EQ(st, 0);
        else
            EXPECT_NE(st, 0);
    }
}
