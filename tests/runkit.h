// Running the programs as a user starts them: a child process in its own
// working folder with its own environment, standard error kept in a file,
// ended by force when it has spent its budget of CPU time, or when it has
// stopped using CPU time altogether for a long stretch: it waits on
// something that will not come (then the test's output says what). Both
// count the child's CPU time, not the clock's, so a loaded machine slows a
// run down without failing it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "testkit.h"

extern char** environ;

namespace testkit {

struct run_result {
    bool exited = false;    // ended by itself
    int status = -1;        // its exit status when it did
    bool killed = false;    // ended by force: its CPU budget spent, or it stopped using CPU time
    bool capped = false;    // of those, the second: it waited on something (see waited_on)
    double cpu = 0.0;       // CPU seconds it used, its threads and reaped children counted
    std::string err;        // what it wrote to standard error
    std::string waited_on;  // when killed: its state, wait channels and last lines of output
};

// Environment changes for the child: an empty value removes the variable.
using env_list = std::vector<std::pair<std::string, std::string>>;

// How many looks in a row (one after each pause of 20 ms) may find a run's
// CPU time unchanged before it is taken to wait forever: at least five
// minutes. A running program, even one idling on a screen, draws frames and
// uses CPU time all along; a loaded machine only lengthens the pauses.
inline constexpr long k_idle_looks = 15000;

// A program of the build's program folder.
inline std::string program(const char* name)
{
    std::string path(QUENMARK_PROGRAM_FOLDER);
    path += name;
    return path;
}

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

// A program folder of a test's own under the working folder: the program
// copied in, the build's data folders linked but for the named ones (made
// empty, for the program to write), and a preference folder with the
// resolution and language file. Answers the folder's path.
inline std::string own_program_folder(const std::string& name, const char* program,
                                      const std::vector<std::string>& own = {})
{
    namespace fs = std::filesystem;
    const fs::path root = fs::current_path() / name;
    fs::remove_all(root);
    fs::create_directories(root / "prefs");
    for (const std::string& o : own) fs::create_directories(root / o);
    const fs::path real(QUENMARK_PROGRAM_FOLDER);
    fs::copy_file(real / program, root / program);
    for (const auto& e : fs::directory_iterator(real)) {
        const std::string leaf = e.path().filename().string();
        if (fs::exists(root / leaf) || !e.is_directory()) continue;
        fs::create_directory_symlink(e.path(), root / leaf);
    }
    write_res_file((root / "prefs" / "Quenmark 6 Language & Res.prf").string());
    return root.string();
}

// CPU seconds the process has used, user and system, its threads and its
// reaped children counted (from /proc/<pid>/stat); -1 when it cannot be read.
inline double cpu_seconds(pid_t pid)
{
    const std::string stat = get_file("/proc/" + std::to_string(pid) + "/stat");
    const size_t at = stat.rfind(')');
    if (at == std::string::npos) return -1.0;
    std::istringstream in(stat.substr(at + 1));
    char state = 0;
    unsigned long long skip = 0, utime = 0, stime = 0;
    long long cutime = 0, cstime = 0;
    in >> state;
    for (int k = 4; k <= 13; ++k) in >> skip;  // ppid .. cmajflt
    in >> utime >> stime >> cutime >> cstime;
    if (!in) return -1.0;
    return double(utime + stime + (unsigned long long)(cutime + cstime)) / double(sysconf(_SC_CLK_TCK));
}

// The last n lines of a text, each indented.
inline std::string last_lines(const std::string& text, size_t n)
{
    size_t at = text.size();
    if (at > 0 && text[at - 1] == '\n') --at;
    for (size_t k = 0; k < n && at > 0; ++k) {
        const size_t nl = text.rfind('\n', at - 1);
        if (nl == std::string::npos) {
            at = 0;
            break;
        }
        at = nl;
    }
    std::string out;
    std::istringstream in(text.substr(at));
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) out += "    " + l + "\n";
    return out;
}

// What a running process waits on: the state and wait channel of each of
// its threads, and the last lines of its standard error and of the log in
// its working folder.
inline std::string what_it_waits_on(pid_t pid, const std::string& cwd)
{
    namespace fs = std::filesystem;
    const std::string proc = "/proc/" + std::to_string(pid);
    std::string out;
    std::error_code ec;
    for (const auto& t : fs::directory_iterator(proc + "/task", ec)) {
        const std::string task = t.path().string();
        std::string comm = get_file(task + "/comm");
        if (!comm.empty() && comm.back() == '\n') comm.pop_back();
        const std::string stat = get_file(task + "/stat");
        const size_t at = stat.rfind(')');
        const char state = at != std::string::npos && at + 2 < stat.size() ? stat[at + 2] : '?';
        std::string wchan = get_file(task + "/wchan");
        if (wchan.empty() || wchan == "0") wchan = "-";
        out += "  thread " + t.path().filename().string() + " (" + comm + "): state " + state + ", waiting in " +
               wchan + "\n";
    }
    out += "  its standard error ends:\n" + last_lines(get_file(cwd + "/stderr.txt"), 12);
    const std::string log = get_file(cwd + "/Error.out");
    if (!log.empty()) out += "  its Error.out ends:\n" + last_lines(log, 12);
    return out;
}

// This process's environment with env applied, for a child.
inline std::vector<std::string> child_environment(const env_list& env)
{
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        bool changed = false;
        for (const auto& [name, value] : env) changed = changed || v.rfind(name + "=", 0) == 0;
        if (!changed) vars.push_back(v);
    }
    for (const auto& [name, value] : env)
        if (!value.empty()) vars.push_back(name + "=" + value);
    return vars;
}

// Starts the executable exe in the working folder cwd with env applied, its
// standard error in cwd + "/stderr.txt"; answers the child's id, or -1. The
// child is spawned rather than forked, so several can start side by side.
inline pid_t start(const std::string& exe, const std::string& cwd, const env_list& env)
{
    std::vector<std::string> vars = child_environment(env);
    std::vector<char*> envp;
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string prog = exe;
    char* argv[] = {prog.data(), nullptr};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
    posix_spawn_file_actions_addopen(&fa, 2, (cwd + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : -1;
}

// Starts exe as start() does, with every file it writes limited to `bytes`:
// the child sets the limit on itself before it becomes the program, with
// the file-size signal at its default action (as a shell's "ulimit -f"
// leaves it), so a write past the limit ends the program unless the program
// itself ignores the signal. Answers the child's id, or -1.
inline pid_t start_size_limited(const std::string& exe, const std::string& cwd, const env_list& env, rlim_t bytes)
{
    std::vector<std::string> vars = child_environment(env);
    std::vector<char*> envp;
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string prog = exe;
    char* argv[] = {prog.data(), nullptr};
    const std::string err = cwd + "/stderr.txt";
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = bytes;
    // between fork and exec only calls that are safe in a child of a
    // process with threads
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (::chdir(cwd.c_str()) != 0) ::_exit(126);
        const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::dup2(fd, 2) < 0) ::_exit(126);
        struct sigaction dfl{};
        dfl.sa_handler = SIG_DFL;
        sigemptyset(&dfl.sa_mask);
        ::sigaction(SIGXFSZ, &dfl, nullptr);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        ::execve(exe.c_str(), argv, envp.data());
        ::_exit(127);
    }
    return pid;
}

// Waits for the children started by start() in the working folders cwds.
// A child that has used more than cpu_limit seconds of CPU is killed; one
// whose CPU time stays the same for idle_looks looks in a row is killed
// too, and what it was waiting on goes to the test's output (and to its
// result). watch, when given, is called with each running child's id about
// every 20 ms.
inline std::vector<run_result> wait_for(const std::vector<pid_t>& pids, const std::vector<std::string>& cwds,
                                        double cpu_limit, const std::function<void(pid_t)>& watch = {},
                                        long idle_looks = k_idle_looks)
{
    const size_t n = pids.size();
    std::vector<run_result> r(n);
    std::vector<bool> done(n, false);
    std::vector<int> fds(n, -1);
    for (size_t i = 0; i < n; ++i) {
        if (pids[i] <= 0) {
            done[i] = true;
            r[i].err = "could not be started";
            continue;
        }
        fds[i] = int(syscall(SYS_pidfd_open, pids[i], 0));
    }
    auto reap = [&](size_t i, int st) {
        r[i].exited = WIFEXITED(st);
        r[i].status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        done[i] = true;
    };
    auto kill_child = [&](size_t i) {
        kill(pids[i], SIGKILL);
        int st = 0;
        waitpid(pids[i], &st, 0);
        r[i].killed = true;
        done[i] = true;
    };
    std::vector<double> last_cpu(n, -1.0);
    std::vector<long> idle(n, 0);
    for (;;) {
        std::vector<pollfd> wait_on;
        for (size_t i = 0; i < n; ++i)
            if (!done[i] && fds[i] >= 0) wait_on.push_back({fds[i], POLLIN, 0});
        // an exit ends the wait at once; else the budgets are looked at
        // every 20 ms
        if (!wait_on.empty()) poll(wait_on.data(), nfds_t(wait_on.size()), 20);
        else poll(nullptr, 0, 20);
        bool all = true;
        for (size_t i = 0; i < n; ++i) {
            if (done[i]) continue;
            int st = 0;
            rusage use{};
            if (wait4(pids[i], &st, WNOHANG, &use) == pids[i]) {
                r[i].cpu = double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                           1e-6 * double(use.ru_utime.tv_usec + use.ru_stime.tv_usec);
                reap(i, st);
                continue;
            }
            const double cpu = cpu_seconds(pids[i]);
            if (cpu >= 0) r[i].cpu = cpu;
            if (cpu > cpu_limit) {
                r[i].waited_on = "  it used its budget of " + std::to_string(cpu_limit) + " CPU seconds\n" +
                                 what_it_waits_on(pids[i], cwds[i]);
                std::fprintf(stderr, "%s in %s: killed after %.1f CPU seconds (its budget):\n%s", "a program run",
                             cwds[i].c_str(), cpu, r[i].waited_on.c_str());
                kill_child(i);
                continue;
            }
            if (cpu > last_cpu[i]) {
                last_cpu[i] = cpu;
                idle[i] = 0;
            } else if (++idle[i] > idle_looks) {
                r[i].capped = true;
                r[i].waited_on = what_it_waits_on(pids[i], cwds[i]);
                std::fprintf(stderr, "%s in %s: no CPU time used over %ld looks, %.1f CPU seconds in all: it waits:\n%s",
                             "a program run", cwds[i].c_str(), idle_looks, cpu, r[i].waited_on.c_str());
                kill_child(i);
                continue;
            }
            if (watch) watch(pids[i]);
            all = false;
        }
        if (all) break;
    }
    for (size_t i = 0; i < n; ++i) {
        if (fds[i] >= 0) close(fds[i]);
        if (pids[i] <= 0) continue;
        r[i].err = get_file(cwds[i] + "/stderr.txt");
        std::printf("[ run      ] %s: %.1f CPU s\n", cwds[i].c_str(), r[i].cpu);
    }
    return r;
}

// Runs the executable exe in the working folder cwd with env applied, its
// standard error in cwd + "/stderr.txt", on a budget of cpu_limit CPU
// seconds (see wait_for). watch, when given, is called with the child's id
// about every 20 ms while it runs.
inline run_result run(const std::string& exe, const std::string& cwd, const env_list& env, double cpu_limit = 120,
                      const std::function<void(pid_t)>& watch = {}, long idle_looks = k_idle_looks)
{
    return wait_for({start(exe, cwd, env)}, {cwd}, cpu_limit, watch, idle_looks)[0];
}

// A 24-bit screenshot written by the script's "shot" line.
struct shot_image {
    int w = 0, h = 0;
    std::vector<unsigned char> bytes;
    size_t off = 0;
    // (r, g, b) at x, y counted from the bottom left, as the design space;
    // (-1, -1, -1), which no check accepts, outside the picture
    std::vector<int> at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= w || y >= h) return {-1, -1, -1};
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
                                 const env_list& more = {}, double cpu_limit = 300)
{
    write_file(dir + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
    env_list env = {{"QUENMARK_SCRIPT", dir + "/script.txt"}, {"QUENMARK_FIXED_STEP", "0.02"}, {"QUENMARK_PREFS", prefs}};
    env.insert(env.end(), more.begin(), more.end());
    return run(program("Avimber"), dir, env, cpu_limit);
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

// Of the pixels of a 1024 x 768 screenshot below the menu bar and outside
// the box (x1, y1)-(x2, y2) (an open menu's), every other one each way, the
// share that differ clearly between a and b.
inline double shot_share_changed_around(const shot_image& a, const shot_image& b, int x1, int y1, int x2, int y2)
{
    int n = 0, changed = 0;
    for (int y = 0; y < 745; y += 2)
        for (int x = 0; x < 1024; x += 2) {
            if (x >= x1 && x <= x2 && y >= y1 && y <= y2) continue;
            const std::vector<int> p = a.at(x, y), q = b.at(x, y);
            ++n;
            changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30;
        }
    return n ? double(changed) / double(n) : 1.0;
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
