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

#include "testkit.h"

namespace {

struct run_result {
    bool exited = false;  // ended by itself
    int status = -1;      // its exit status when it did
    bool killed = false;  // ended by the time limit
};

// How a program is started: its script, standard error sent to a file,
// the display variables removed, single-answer alerts answered.
struct start_opts {
    std::string script;
    std::string err_file;
    bool no_display = false;
    bool auto_ok = false;
    std::string prefs;  // a preference folder of its own when not empty
};

// Starts a program of the program folder in the working folder `cwd`.
pid_t start_program(const char* prog, const std::string& cwd, const start_opts& o)
{
    std::string exe = std::string(QUENMARK_PROGRAM_FOLDER) + prog;
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(cwd.c_str()) != 0) _exit(126);
        if (!o.script.empty()) setenv("QUENMARK_SCRIPT", o.script.c_str(), 1);
        setenv("QUENMARK_FIXED_STEP", "0.05", 1);
        if (o.auto_ok) setenv("QUENMARK_AUTO_OK", "1", 1);
        if (!o.prefs.empty()) setenv("QUENMARK_PREFS", o.prefs.c_str(), 1);
        if (o.no_display) {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
        }
        if (!o.err_file.empty()) {
            int fd = open(o.err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0) _exit(125);
            dup2(fd, 2);
            close(fd);
        }
        execl(exe.c_str(), exe.c_str(), (char*)nullptr);
        _exit(127);
    }
    return pid;
}

// Waits at most `limit` seconds for the program to end; kills it after.
run_result wait_program(pid_t pid, double limit)
{
    run_result r;
    auto t0 = std::chrono::steady_clock::now();
    for (;;) {
        int st = 0;
        pid_t w = waitpid(pid, &st, WNOHANG);
        if (w == pid) {
            r.exited = WIFEXITED(st);
            r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
            return r;
        }
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() > limit) {
            kill(pid, SIGKILL);
            waitpid(pid, &st, 0);
            r.killed = true;
            return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Starts a program with QUENMARK_SCRIPT set and waits at most `limit`
// seconds.
run_result run_program(const char* prog, const std::string& cwd, const std::string& script, double limit)
{
    start_opts o;
    o.script = script;
    return wait_program(start_program(prog, cwd, o), limit);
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

bool have_display()
{
    const char* d = std::getenv("DISPLAY");
    return d && d[0];
}

}  // namespace

TEST(Programs, AvimberTakesAScreenshotAndQuitsWhenScripted)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    std::string dir = work_dir("avimber_shot");
    std::string shot = dir + "/frame3.bmp";
    std::remove(shot.c_str());
    write_script(dir + "/script.txt", ("3 shot " + shot + "\n5 quit\n").c_str());
    run_result r = run_program("Avimber", dir, dir + "/script.txt", 120);
    ASSERT_FALSE(r.killed);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0);
    int w = 0, h = 0;
    ASSERT_TRUE(bmp_size(shot, &w, &h)) << shot;
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
}

TEST(Programs, AvimberRunsAHundredFramesAndShowsTheClearedFrame)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    std::string dir = work_dir("avimber_hundred");
    std::string shot = dir + "/frame99.bmp";
    std::remove(shot.c_str());
    write_script(dir + "/script.txt", ("99 shot " + shot + "\n100 quit\n").c_str());
    run_result r = run_program("Avimber", dir, dir + "/script.txt", 300);
    ASSERT_FALSE(r.killed);
    EXPECT_EQ(r.status, 0);
    FILE* f = std::fopen(shot.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<unsigned char> bytes;
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    ASSERT_EQ(bytes.size(), 54u + 1024u * 768u * 3u);
    size_t lit = 0;
    for (size_t k = 54; k < bytes.size(); ++k) lit += bytes[k] != 0;
    EXPECT_EQ(lit, 0u) << "the frame is cleared to black";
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
        start_opts o;
        o.err_file = dir + "/stderr.txt";
        o.no_display = true;
        o.prefs = dir + "/new prefs/Quenmark";
        std::filesystem::remove_all(dir + "/new prefs");
        run_result r = wait_program(start_program(prog, dir, o), 60);
        EXPECT_FALSE(r.killed) << prog << " still running with no display";
        EXPECT_TRUE(r.exited) << prog;
        EXPECT_EQ(r.status, 1) << prog;
        const std::string err = testkit::get_file(o.err_file);
        EXPECT_NE(err.find("I could not set up the graphics for Avimber!"), std::string::npos) << prog << "\n" << err;
        EXPECT_EQ(err.find("I could not save the file!"), std::string::npos) << prog << "\n" << err;
        EXPECT_TRUE(std::filesystem::exists(o.prefs + "/Quenmark 6 Language & Res.prf")) << prog;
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
        start_opts o;
        o.script = dir + "/script.txt";
        o.auto_ok = true;  // the language picker of a first start
        pid_t pid = start_program(c.prog, dir, o);
        // running: the shot of frame 5 is written
        bool running = false;
        for (int k = 0; k < 6000 && !running; ++k) {
            running = access(shot.c_str(), F_OK) == 0;
            if (!running) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!running) {
            wait_program(pid, 0);
            ADD_FAILURE() << what << ": frame 5 never came";
            continue;
        }
        ASSERT_EQ(kill(pid, c.sig), 0);
        run_result r = wait_program(pid, 60);
        EXPECT_FALSE(r.killed) << what << " ignored";
        EXPECT_TRUE(r.exited) << what;
        EXPECT_EQ(r.status, 0) << what;
    }
}
