// A test file whose start-up code acts: each of its file-level values does
// something in every run of a program that links it, and it replaces a hook
// of the shell. The check must name each.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "KQ_SOUND.h"

namespace {

void record_play(int, int, float, float) {}

// a script named from a lambda
const bool g_script_set = [] { return setenv("QUENMARK_SCRIPT", "script.txt", 1) == 0; }();

// a watch of the program's set
const bool g_watching = (snd_watch.play = record_play, true);

// a file-level value whose constructor acts
struct hooks {
    hooks() { std::remove("acts.tmp"); }
} g_hooks;

// a file opened for writing
std::ofstream g_log("acts.log");

// a function run at start-up by attribute
__attribute__((constructor)) void early_hook() { unsetenv("QUENMARK_PREFS"); }

// an environment whose SetUp would run in every file's run
class Environment : public testing::Environment {};
testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

// a test double
void APPLICATION_update() {}

TEST(Acts, Something) { EXPECT_TRUE(g_script_set && g_watching); }
