// The programs themselves, started under the test display and driven by a
// script.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "KQ_FILE.h"
#include "KQ_STR_FUN.h"
#include "Kq_MNW.h"
#include "runkit.h"
#include "testkit.h"

using namespace testkit;

namespace {

// Starts a program with QUENMARK_SCRIPT set and a fixed frame step, and
// waits at most `limit` seconds.
run_result run_program(const char* prog, const std::string& cwd, const std::string& script, double limit)
{
    return run(program(prog), cwd, {{"QUENMARK_SCRIPT", script}, {"QUENMARK_FIXED_STEP", "0.05"}}, limit);
}

std::string work_dir(const char* name)
{
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return ".";
    std::string d = std::string(cwd) + "/" + name;
    mkdir(d.c_str(), 0755);
    return d;
}

void write_script(const std::string& path, const char* text)
{
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(text, f);
    std::fclose(f);
}

bool bmp_size(const std::string& path, int* w, int* h)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char b[54];
    size_t n = std::fread(b, 1, 54, f);
    std::fclose(f);
    if (n != 54 || b[0] != 'B' || b[1] != 'M' || b[28] != 24) return false;
    *w = b[18] | b[19] << 8 | b[20] << 16 | b[21] << 24;
    *h = b[22] | b[23] << 8 | b[24] << 16 | b[25] << 24;
    return true;
}

}  // namespace

// One run of the simulator serves the two checks below: a first start (an
// empty preference folder of its own) scripted to take a screenshot at
// frame 3 and another at frame 99, and to quit at frame 100.
class FirstStartRun : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!have_display()) return;
        const std::string dir = work_dir("avimber_first_start");
        shot3_ = dir + "/frame3.bmp";
        shot99_ = dir + "/frame99.bmp";
        std::remove(shot3_.c_str());
        std::remove(shot99_.c_str());
        write_script(dir + "/script.txt", ("3 shot " + shot3_ + "\n99 shot " + shot99_ + "\n100 quit\n").c_str());
        std::filesystem::remove_all(dir + "/prefs");
        run_ = run(program("Avimber"), dir,
                   {{"QUENMARK_SCRIPT", dir + "/script.txt"}, {"QUENMARK_FIXED_STEP", "0.05"}, {"QUENMARK_PREFS", dir + "/prefs"}},
                   300);
    }
    void SetUp() override
    {
        if (!have_display()) GTEST_SKIP() << "no display";
    }
    static inline run_result run_;
    static inline std::string shot3_, shot99_;
};

TEST_F(FirstStartRun, AvimberTakesAScreenshotAndQuitsWhenScripted)
{
    ASSERT_FALSE(run_.killed);
    EXPECT_TRUE(run_.exited);
    EXPECT_EQ(run_.status, 0);
    int w = 0, h = 0;
    ASSERT_TRUE(bmp_size(shot3_, &w, &h)) << shot3_;
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
}

// A first start (no preference files) opens the quick-flight screen: the
// frame shows the screens' background, not the flying view's cleared black.
TEST_F(FirstStartRun, AvimberRunsAHundredFramesOnItsFirstScreen)
{
    ASSERT_FALSE(run_.killed);
    EXPECT_EQ(run_.status, 0);
    FILE* f = std::fopen(shot99_.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<unsigned char> bytes;
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    ASSERT_EQ(bytes.size(), 54u + 1024u * 768u * 3u);
    size_t lit = 0;
    for (size_t k = 54; k < bytes.size(); ++k) lit += bytes[k] != 0;
    EXPECT_GT(lit, 0u) << "the first screen is drawn";
}

TEST(Programs, AScriptThatNeverQuitsIsEndedByTheTimeLimit)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    std::string dir = work_dir("avimber_forever");
    write_script(dir + "/script.txt", "2 key SPACE\n");
    run_result r = run_program("Avimber", dir, dir + "/script.txt", 3);
    EXPECT_TRUE(r.killed);
}

TEST(Programs, EveryCompanionProgramOpensAndQuits)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    for (const char* prog : {"Frameforge", "Terraforge", "Meteoforge", "Camberforge"}) {
        std::string dir = work_dir(prog);
        write_script(dir + "/script.txt", "1 quit\n");
        if (std::strcmp(prog, "Meteoforge") == 0) {
            // its weather: the simulator's general file, as the simulator writes it
            const char* prefs = std::getenv("QUENMARK_PREFS");
            ASSERT_NE(prefs, nullptr);
            char path[MNW_PATH_LEN];
            C_to_C((std::string(prefs) + "/Quenmark 6 Avimber.prf").c_str(), path);
            ASSERT_EQ(handle_prefs(0, 8, path), 1);
        }
        run_result r = run_program(prog, dir, dir + "/script.txt", 120);
        EXPECT_FALSE(r.killed) << prog;
        EXPECT_EQ(r.status, 0) << prog;
    }
}

// With no display a program does not run unseen on an off-screen driver:
// its graphics alert goes to standard error and it ends with status 1. On a
// first start the preference folder does not exist yet: marking the
// resolution file invalid makes it, with no failed save on the way.
TEST(Programs, WithNoDisplayEachProgramSaysSoAndEndsWithOne)
{
    for (const char* prog : {"Avimber", "Frameforge", "Terraforge", "Meteoforge", "Camberforge"}) {
        std::string dir = work_dir((std::string(prog) + "_no_display").c_str());
        const std::string prefs = dir + "/new prefs/Quenmark";
        std::filesystem::remove_all(dir + "/new prefs");
        run_result r = run(program(prog), dir,
                           {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}, {"QUENMARK_PREFS", prefs}}, 60);
        EXPECT_FALSE(r.killed) << prog << " still running with no display";
        EXPECT_TRUE(r.exited) << prog;
        EXPECT_EQ(r.status, 1) << prog;
        const std::string& err = r.err;
        EXPECT_NE(err.find("I could not set up the graphics for Avimber!"), std::string::npos) << prog << "\n" << err;
        EXPECT_EQ(err.find("I could not save the file!"), std::string::npos) << prog << "\n" << err;
        EXPECT_TRUE(std::filesystem::exists(prefs + "/Quenmark 6 Language & Res.prf")) << prog;
        // the log says which step failed, with the platform's reason
        EXPECT_NE(get_file(dir + "/Error.out").find("The window could not be opened (no display to draw on: "),
                  std::string::npos)
            << prog << "\n" << get_file(dir + "/Error.out");
    }
}

// SIGTERM and SIGINT are the window's close request: the program runs its
// own quit and ends with status 0.
TEST(Programs, ATerminationSignalQuitsTheRunningProgram)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    struct sig_case { const char* prog; int sig; };
    // the simulator and an editor; the others share the same shell
    const sig_case cases[] = {{"Avimber", SIGTERM}, {"Avimber", SIGINT}, {"Frameforge", SIGTERM}};
    for (const sig_case& c : cases) {
        const std::string what = std::string(c.prog) + (c.sig == SIGTERM ? " SIGTERM" : " SIGINT");
        std::string dir = work_dir((std::string(c.prog) + (c.sig == SIGTERM ? "_sigterm" : "_sigint")).c_str());
        std::string shot = dir + "/running.bmp";
        std::remove(shot.c_str());
        write_script(dir + "/script.txt", ("5 shot " + shot + "\n").c_str());
        // the signal once the shot of frame 5 shows the program running;
        // the language picker of a first start is answered by the hook
        bool sent = false;
        run_result r = run(program(c.prog), dir,
                           {{"QUENMARK_SCRIPT", dir + "/script.txt"}, {"QUENMARK_FIXED_STEP", "0.05"}, {"QUENMARK_AUTO_OK", "1"}},
                           120, [&](pid_t pid) {
                               if (!sent && access(shot.c_str(), F_OK) == 0) sent = kill(pid, c.sig) == 0;
                           });
        EXPECT_TRUE(sent) << what << ": frame 5 never came";
        EXPECT_FALSE(r.killed) << what << " ignored";
        EXPECT_TRUE(r.exited) << what;
        EXPECT_EQ(r.status, 0) << what;
    }
}
