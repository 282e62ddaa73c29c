// The simulator run as a user runs it, driven by a test that reacts to what
// the program reports: the script is a pipe, and each batch of lines the test
// writes ends with a sync line. When the program reaches that frame it
// flushes "Data.out", tells the test the frame through a second pipe and
// waits for the next batch; the test reads the new rows of "Data.out",
// decides, and writes the keys and clicks of the frames to come (as the
// window's events reach the program, nothing else) with the next sync.
//
//     live_run::program p;
//     if (!p.start(dir, prefs, {{"QUENMARK_CLOCK_START", "37"}})) ...;  // p.why says why
//     p.line(5, "key RETURN");
//     while (p.sync(p.frame + 2)) {           // run on to that frame
//         p.data.read_new();                  // the rows written so far
//         if (...) p.line(p.frame, "key NUMPAD3");
//     }
//     p.finish(p.frame + 5);                  // quit, and wait for the end
//
// The program's CPU time is limited like runkit's runs (a budget, and a
// long stretch of no CPU time at all while the test waits for it); the test
// itself never reads a clock.
#ifndef LIVE_RUN_H
#define LIVE_RUN_H

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data_out.h"
#include "runkit.h"
#include "testkit.h"

namespace live_run {

// "Data.out" read as it grows: the column labels of the latest header line
// and every whole row since, each a vector of numbers in column order.
struct data_file {
    std::string path;
    size_t offset = 0;     // bytes read so far
    std::string partial;   // a line not yet ended
    std::vector<std::string> labels;
    int headers = 0;       // header lines read
    std::vector<std::vector<double>> rows;  // the rows after the latest header
    size_t first_new = 0;  // the first row the last read_new added

    // The fields of a line: the text between " | " marks, trimmed.
    static std::vector<std::string> fields(const std::string& line) { return data_out::fields(line); }

    // Reads the lines added since the last call; answers how many rows came.
    // A new header starts the rows afresh.
    int read_new()
    {
        first_new = rows.size();
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return 0;
        std::fseek(f, long(offset), SEEK_SET);
        char buf[65536];
        size_t n;
        int added = 0;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
            offset += n;
            partial.append(buf, n);
            size_t at;
            while ((at = partial.find('\n')) != std::string::npos) {
                const std::string line = partial.substr(0, at);
                partial.erase(0, at + 1);
                const std::vector<std::string> fl = fields(line);
                if (fl.empty()) continue;
                // a label holds a comma, a number never
                if (fl[0].find(',') != std::string::npos) {
                    labels = fl;
                    ++headers;
                    rows.clear();
                    first_new = 0;
                    added = 0;
                    continue;
                }
                if (labels.empty() || fl.size() != labels.size()) continue;
                std::vector<double> r(fl.size());
                for (size_t k = 0; k < fl.size(); ++k) r[k] = std::strtod(fl[k].c_str(), nullptr);
                rows.push_back(r);
                ++added;
            }
        }
        std::fclose(f);
        return added;
    }

    int column(const std::string& label) const
    {
        for (size_t k = 0; k < labels.size(); ++k)
            if (labels[k] == label) return int(k);
        return -1;
    }
};

class program {
public:
    std::string dir;     // its working folder
    std::string why;     // what went wrong, when a call answered false
    int frame = 0;       // the frame the last sync reached
    double cpu = 0.0;    // CPU seconds it used (when it ended)
    data_file data;

    program() = default;
    program(const program&) = delete;
    program& operator=(const program&) = delete;
    ~program() { stop(); }

    // Starts the simulator in dir (made afresh) with the preference folder
    // prefs and any further variables of more, at a fixed step of `step` s,
    // alerts with one answer answered; false when it could not be started.
    bool start(const std::string& folder, const std::string& prefs, const testkit::env_list& more, double step,
               double cpu_limit)
    {
        namespace fs = std::filesystem;
        dir = folder;
        limit_ = cpu_limit;
        script_ = dir + "/script.pipe";
        ack_ = dir + "/sync.pipe";
        data.path = dir + "/Data.out";
        ::unlink(script_.c_str());
        ::unlink(ack_.c_str());
        if (::mkfifo(script_.c_str(), 0600) != 0 || ::mkfifo(ack_.c_str(), 0600) != 0) {
            why = "the pipes could not be made in " + dir;
            return false;
        }
        // both ends held here: the program's opening never waits, and the
        // pipes end only when this side closes them
        script_fd_ = ::open(script_.c_str(), O_RDWR | O_CLOEXEC);
        ack_fd_ = ::open(ack_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (script_fd_ < 0 || ack_fd_ < 0) {
            why = "the pipes could not be opened";
            return false;
        }
        char s[32];
        std::snprintf(s, sizeof s, "%g", step);
        testkit::env_list env = {{"QUENMARK_SCRIPT", script_}, {"QUENMARK_FIXED_STEP", s},
                                 {"QUENMARK_PREFS", prefs},    {"QUENMARK_AUTO_OK", "1"},
                                 {"ALSOFT_DRIVERS", "null"}};
        env.insert(env.end(), more.begin(), more.end());
        pid_ = testkit::start(testkit::program("Avimber"), dir, env);
        if (pid_ <= 0) {
            why = "the simulator could not be started";
            return false;
        }
        return true;
    }

    // A line of the script for a frame after the last sync.
    void line(int at, const std::string& what) { batch_ += std::to_string(at) + " " + what + "\n"; }

    // Sends the lines given since the last sync with a sync at frame `at`,
    // and waits until the program has reached it; false when the program
    // ended or was stopped first (why says which).
    bool sync(int at)
    {
        if (pid_ <= 0) return false;
        batch_ += std::to_string(at) + " sync " + ack_ + "\n";
        if (!send()) return false;
        std::string got;
        double last_cpu = -1.0;
        long idle = 0;
        for (;;) {
            pollfd p{ack_fd_, POLLIN, 0};
            ::poll(&p, 1, 20);
            char buf[64];
            const ssize_t n = ::read(ack_fd_, buf, sizeof buf);
            if (n > 0) got.append(buf, size_t(n));
            if (!got.empty() && got.back() == '\n') {
                frame = std::atoi(got.c_str());
                return true;
            }
            int st = 0;
            if (::waitpid(pid_, &st, WNOHANG) == pid_) {
                pid_ = -1;
                why = "the simulator ended before frame " + std::to_string(at) + " (" +
                      (WIFEXITED(st) ? "status " + std::to_string(WEXITSTATUS(st)) : std::string("a signal")) +
                      "): " + testkit::get_file(dir + "/stderr.txt");
                return false;
            }
            const double c = testkit::cpu_seconds(pid_);
            if (c > limit_) return kill_with("it used its budget of " + std::to_string(limit_) + " CPU seconds");
            if (c > last_cpu) {
                last_cpu = c;
                idle = 0;
            } else if (++idle > testkit::k_idle_looks) {
                return kill_with("it used no CPU time over a long stretch");
            }
            if (c >= 0) cpu = c;
        }
    }

    // The lines given since the last sync, then quit at frame `at`; waits for
    // the program's end. True when it ended by itself with status 0.
    bool finish(int at)
    {
        if (pid_ <= 0) return false;
        line(at, "quit");
        send();
        // the script ends here: the program reads to its end
        ::close(script_fd_);
        script_fd_ = -1;
        const std::vector<testkit::run_result> r = testkit::wait_for({pid_}, {dir}, limit_);
        pid_ = -1;
        cpu = r[0].cpu;
        if (r[0].killed || !r[0].exited || r[0].status != 0) {
            why = "the simulator did not end normally: " + r[0].err + r[0].waited_on;
            return false;
        }
        return true;
    }

private:
    pid_t pid_ = -1;
    int script_fd_ = -1, ack_fd_ = -1;
    std::string script_, ack_, batch_;
    double limit_ = 600.0;

    bool send()
    {
        size_t done = 0;
        while (done < batch_.size()) {
            const ssize_t n = ::write(script_fd_, batch_.data() + done, batch_.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                why = "the script could not be written";
                return false;
            }
            done += size_t(n);
        }
        batch_.clear();
        return true;
    }

    bool kill_with(const std::string& what)
    {
        why = what + "; it waits:\n" + testkit::what_it_waits_on(pid_, dir);
        ::kill(pid_, SIGKILL);
        int st = 0;
        ::waitpid(pid_, &st, 0);
        pid_ = -1;
        return false;
    }

    void stop()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int st = 0;
            ::waitpid(pid_, &st, 0);
            pid_ = -1;
        }
        if (script_fd_ >= 0) ::close(script_fd_);
        if (ack_fd_ >= 0) ::close(ack_fd_);
        script_fd_ = ack_fd_ = -1;
    }
};

}  // namespace live_run

#endif
