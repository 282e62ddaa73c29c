// Running the programs as a user starts them: a child process in its own
// working folder with its own environment, standard error kept in a file,
// ended by force when it outlives its limit.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "testkit.h"

namespace testkit {

struct run_result {
    bool exited = false;  // ended by itself
    int status = -1;      // its exit status when it did
    bool killed = false;  // still running at the limit
    std::string err;      // what it wrote to standard error
};

// Environment changes for the child: an empty value removes the variable.
using env_list = std::vector<std::pair<std::string, std::string>>;

// A program of the build's program folder.
inline std::string program(const char* name) { return std::string(QUENMARK_PROGRAM_FOLDER) + name; }

// The resolution-and-language file an earlier start leaves: 'i', version 3,
// width, height, depth 32, setres 0 and the language (0 English ... 5
// Korean; a stored language opens no language picker).
inline void write_res_file(const std::string& path, float w = 1024, float h = 768, int32_t lang = 0)
{
    std::vector<unsigned char> b(25, 0);
    b[0] = 'i';
    const int32_t version = 3, setres = 0;
    const float depth = 32;
    std::memcpy(&b[1], &version, 4);
    std::memcpy(&b[5], &w, 4);
    std::memcpy(&b[9], &h, 4);
    std::memcpy(&b[13], &depth, 4);
    std::memcpy(&b[17], &setres, 4);
    std::memcpy(&b[21], &lang, 4);
    write_file(path, b);
}

inline bool have_display()
{
    const char* d = std::getenv("DISPLAY");
    return d && d[0];
}

// Runs the executable exe in the working folder cwd with env applied, its
// standard error in cwd + "/stderr.txt". A program still running after
// about limit seconds (counted in polls, not read from a clock) is killed.
// watch, when given, is called with the child's id at every poll.
inline run_result run(const std::string& exe, const std::string& cwd, const env_list& env, double limit = 120,
                      const std::function<void(pid_t)>& watch = {})
{
    run_result r;
    const std::string err_file = cwd + "/stderr.txt";
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(cwd.c_str()) != 0) _exit(126);
        for (auto& [name, value] : env) {
            if (value.empty()) unsetenv(name.c_str());
            else setenv(name.c_str(), value.c_str(), 1);
        }
        int fd = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) dup2(fd, 2);
        execl(exe.c_str(), exe.c_str(), (char*)nullptr);
        _exit(127);
    }
    const long polls = long(limit / 0.02) + 1;
    for (long k = 0;; ++k) {
        int st = 0;
        if (waitpid(pid, &st, WNOHANG) == pid) {
            r.exited = WIFEXITED(st);
            r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
            break;
        }
        if (k >= polls) {
            kill(pid, SIGKILL);
            waitpid(pid, &st, 0);
            r.killed = true;
            break;
        }
        if (watch) watch(pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    r.err = get_file(err_file);
    return r;
}

// A 24-bit screenshot written by the script's "shot" line.
struct shot_image {
    int w = 0, h = 0;
    std::vector<unsigned char> bytes;
    size_t off = 0;
    // (r, g, b) at x, y counted from the bottom left, as the design space
    std::vector<int> at(int x, int y) const
    {
        const size_t row = (size_t(w) * 3 + 3) & ~size_t(3);
        const size_t i = off + size_t(y) * row + size_t(x) * 3;
        return {bytes[i + 2], bytes[i + 1], bytes[i]};
    }
    // (r, g, b) at x, y counted from the top left, as the screen
    std::vector<int> at_top(int x, int y) const { return at(x, h - 1 - y); }
};

// Runs the simulator in the working folder dir on the script text (written
// to dir + "/script.txt") in fixed steps of 0.02 s with the preference
// folder prefs, and any further variables of more.
inline run_result run_sim_script(const std::string& dir, const std::string& script, const std::string& prefs,
                                 const env_list& more = {}, double limit = 300)
{
    write_file(dir + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
    env_list env = {{"QUENMARK_SCRIPT", dir + "/script.txt"}, {"QUENMARK_FIXED_STEP", "0.02"}, {"QUENMARK_PREFS", prefs}};
    env.insert(env.end(), more.begin(), more.end());
    return run(program("Avimber"), dir, env, limit);
}

inline bool read_shot(const std::string& path, shot_image* im)
{
    im->bytes = read_file(path);
    if (im->bytes.size() < 54 || im->bytes[0] != 'B' || im->bytes[1] != 'M' || im->bytes[28] != 24) return false;
    int32_t off = 0;
    std::memcpy(&off, &im->bytes[10], 4);
    std::memcpy(&im->w, &im->bytes[18], 4);
    std::memcpy(&im->h, &im->bytes[22], 4);
    im->off = size_t(off);
    return off >= 54 && im->w > 0 && im->h > 0 &&
           im->bytes.size() >= im->off + size_t(im->h) * ((size_t(im->w) * 3 + 3) & ~size_t(3));
}

// Pixels of the box (x1, y1)-(x2, y2) (from the bottom left) that differ
// clearly between two screenshots of the same size.
inline int shot_changes(const shot_image& a, const shot_image& b, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int j = y1; j <= y2; ++j)
        for (int i = x1; i <= x2; ++i) {
            const std::vector<int> p = a.at(i, j), q = b.at(i, j);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30) ++n;
        }
    return n;
}

// What a simulator's "Error.out" holds after the display report that opens
// it: the alerts of the run.
inline std::string alerts_in(const std::string& log)
{
    const std::string last = "num_tex_units    :";
    size_t at = log.find(last);
    if (at == std::string::npos) return "no display report:\n" + log;
    at += last.size();
    while (at < log.size() && log[at] >= '0' && log[at] <= '9') at++;
    if (at < log.size() && log[at] == '\n') at++;  // the report's line end
    return log.substr(at);
}

}  // namespace testkit
