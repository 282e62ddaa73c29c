// Timing whole program runs for the benchmarks: a program started as a user
// starts it (its own working folder and environment, standard error in a
// file), its wall time and the CPU time of all its threads, and the load of
// the machine while it ran.
#ifndef QUENMARK_PROGRAM_RUNS_H
#define QUENMARK_PROGRAM_RUNS_H

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace program_runs {

// Environment changes for the child: an empty value removes the variable.
using env_list = std::vector<std::pair<std::string, std::string>>;

struct timing {
    bool ok = false;      // ended by itself with status 0
    int status = -1;      // exit status, -1 when killed or signalled
    double wall = 0.0;    // s
    double cpu = 0.0;     // s, user and system, every thread
    long faults = 0;      // minor page faults
};

inline double seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; }

// The environment of this process with the changes in env applied, as
// "NAME=VALUE" strings.
inline std::vector<std::string> environment_with(const env_list& env)
{
    std::vector<std::string> out;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool changed = false;
        for (const auto& change : env) changed = changed || change.first == name;
        if (!changed) out.push_back(entry);
    }
    for (const auto& [name, value] : env)
        if (!value.empty()) out.push_back(name + "=" + value);
    return out;
}

// Runs exe in cwd with env applied; a run past limit seconds is killed.
// With one_core the program and all its threads run on the CPU this process
// is on. The program is spawned, not forked: a fork marks every page of
// this process copy-on-write, and a benchmark that draws in this process
// after it (a layer beside the program's time of it) was measured about
// twice as slow for the rest of its run.
inline timing run(const std::string& exe, const std::string& cwd, const env_list& env, double limit = 300.0,
                  bool one_core = false)
{
    timing t;
    std::vector<std::string> env_strings = environment_with(env);
    std::vector<char*> envp;
    for (std::string& e : env_strings) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = exe;
    char* argv[] = {arg0.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, (cwd + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    // the child takes the spawning thread's CPUs
    cpu_set_t was;
    CPU_ZERO(&was);
    const int cpu = sched_getcpu();
    const bool pinned = one_core && cpu >= 0 && sched_getaffinity(0, sizeof was, &was) == 0;
    if (pinned) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(cpu, &set);
        sched_setaffinity(0, sizeof set, &set);
    }
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int err = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
    if (pinned) sched_setaffinity(0, sizeof was, &was);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) return t;
    int st = 0;
    rusage ru{};
    for (;;) {
        const pid_t w = wait4(pid, &st, WNOHANG, &ru);
        if (w == pid) break;
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() > limit) {
            kill(pid, SIGKILL);
            wait4(pid, &st, 0, &ru);
            st = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    t.cpu = seconds(ru.ru_utime) + seconds(ru.ru_stime);
    t.faults = ru.ru_minflt;
    t.status = (st != -1 && WIFEXITED(st)) ? WEXITSTATUS(st) : -1;
    t.ok = t.status == 0;
    return t;
}

// The one-minute load average of the machine; -1 when unknown.
inline double load()
{
    double l = -1.0;
    return getloadavg(&l, 1) == 1 ? l : -1.0;
}

// The lowest of each figure over several timings of the same thing (the
// runs least disturbed by the rest of the machine).
inline timing least(const std::vector<timing>& ts)
{
    timing m;
    bool first = true;
    for (const timing& t : ts) {
        if (!t.ok) continue;
        if (first) {
            m = t;
            first = false;
            continue;
        }
        if (t.wall < m.wall) m.wall = t.wall;
        if (t.cpu < m.cpu) m.cpu = t.cpu;
        if (t.faults < m.faults) m.faults = t.faults;
    }
    return m;
}

}  // namespace program_runs

#endif
