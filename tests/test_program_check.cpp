// The check of the test programs (tests/check_test_program.sh, run as each
// of them is built), run on three programs of files made to break its rules
// (tests/program_check/): each breach is named with its file, and the plain
// file beside them never is.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "testkit.h"

namespace {

struct check_result {
    int status = -1;  // the check's exit status
    std::string out;  // what it wrote
};

// The check of the fixture program `name` (tests/checks/<name>, with its lists).
check_result check(const std::string& name)
{
    const std::string program = std::string(QUENMARK_CHECK_FOLDER) + name;
    const std::string out = testkit::here(name + ".txt");
    const std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 '") + QUENMARK_TEST_SOURCE +
                            "check_test_program.sh' '" + program + "' '" + program + "' >'" + out + "' 2>&1";
    const int st = std::system(cmd.c_str());
    return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, testkit::get_file(out)};
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The indented lines the check wrote under its line that begins with `head`
// ("" when it wrote no such line).
std::string block(const std::string& out, const std::string& head)
{
    size_t at = out.find(head);
    if (at == std::string::npos) return "";
    at = out.find('\n', at);
    std::string lines;
    while (at != std::string::npos && out.compare(at + 1, 4, "    ") == 0) {
        const size_t end = out.find('\n', at + 1);
        lines += out.substr(at + 1, end == std::string::npos ? std::string::npos : end - at);
        at = end;
    }
    return lines;
}

}  // namespace

TEST(TestProgramCheck, StartUpCodeThatActsAndATestDoubleAreNamedWithTheirFile)
{
    const check_result r = check("check_acts");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(has(r.out, "program_check/acts.cpp: start-up code that acts in every run of check_acts"))
        << r.out;
    for (const char* use : {
             "calls setenv",                          // by a lambda run
             "uses snd_watch",                        // a watch of the program's set
             "calls remove",                          // by a file-level value's constructor
             "calls std::basic_ofstream",             // a file opened for writing
             "calls unsetenv",                        // by a function run at start-up
             "calls testing::AddGlobalTestEnvironment",  // an environment for every file's run
         })
        EXPECT_TRUE(has(r.out, std::string("    ") + use)) << use << "\n" << r.out;
    EXPECT_TRUE(has(r.out, "program_check/acts.cpp: replaces what the libraries define")) << r.out;
    EXPECT_TRUE(has(r.out, "    APPLICATION_update()\n")) << r.out;
    EXPECT_FALSE(has(r.out, "plain.cpp")) << r.out;
    // the program, whose start-up code acts, is not run
    EXPECT_FALSE(has(r.out, "no test")) << r.out;
}

TEST(TestProgramCheck, ANameTwoFilesDefineAndTestsOfNoFileAreNamed)
{
    const check_result r = check("check_clash");
    EXPECT_EQ(r.status, 1) << r.out;
    const size_t at = r.out.find("\"clash_row\" is defined at global scope by more than one file");
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_TRUE(has(r.out.substr(at), "program_check/clash_one.cpp\n")) << r.out;
    EXPECT_TRUE(has(r.out.substr(at), "program_check/clash_two.cpp\n")) << r.out;
    EXPECT_TRUE(has(r.out, "check_clash holds tests written outside its files")) << r.out;
    EXPECT_TRUE(has(r.out, "program_check/stray_tests.h\tIsWrittenInAHeader")) << r.out;
    EXPECT_TRUE(has(r.out, "program_check/stray.cpp: check_clash lists no test of this file")) << r.out;
    EXPECT_FALSE(has(r.out, "start-up code")) << r.out;
    EXPECT_FALSE(has(r.out, "plain.cpp")) << r.out;
}

TEST(TestProgramCheck, StartUpWorkHandedOnAndReplacementsOfEveryKindAreNamedWithTheirFile)
{
    const check_result r = check("check_shapes");
    EXPECT_EQ(r.status, 1) << r.out;
    struct shape {
        const char* file;  // the fixture
        const char* rule;  // the rule it breaks, as the check begins its line
        const char* use;   // what the check names below it
    };
    const shape shapes[] = {
        // a lambda std::for_each runs at start-up
        {"program_check/for_each.cpp", "start-up code that acts", "    calls remove\n"},
        // a parameter generator, which GoogleTest runs in every run
        {"program_check/generator.cpp", "start-up code that acts", "    calls setenv\n"},
        // a file-level value's destructor, registered at start-up
        {"program_check/destructor.cpp", "start-up code that acts", "    calls unlink\n"},
        // a constructor with a priority, in a start-up section of its own
        {"program_check/priority.cpp", "start-up code that acts", "    calls setenv\n"},
        // an entry of the loader's list run before every initialiser
        {"program_check/preinit.cpp", "start-up code that acts", "    calls unlink\n"},
        // a function run at the end of every run by attribute
        {"program_check/at_end.cpp", "start-up code that acts", "    calls remove\n"},
        // a weak definition of the library's weak default
        {"program_check/weak.cpp", "replaces what the libraries define", "    gen_wx_for_sec(int, int)\n"},
        // a function of the C library
        {"program_check/c_name.cpp", "replaces what the libraries define", "    rand\n"},
    };
    for (const shape& s : shapes) {
        SCOPED_TRACE(s.file);
        const std::string lines = block(r.out, std::string(s.file) + ": " + s.rule);
        EXPECT_TRUE(has(lines, s.use)) << r.out;
    }
    EXPECT_FALSE(has(r.out, "plain.cpp")) << r.out;
    EXPECT_FALSE(has(r.out, "no test")) << r.out;
}
